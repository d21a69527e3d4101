#include "core/gui/ProgramIcons.h"

IconPainter FindProgramIconPainter(int) { return nullptr; }
