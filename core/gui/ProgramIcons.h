// The painters of the program's further icons (the ribbon's, the navigator's
// and the other windows' icons), drawn at 32 x 32 on the transparent colour
// like the icons of ResourceImages.cpp.
#pragma once

#include <wx/dc.h>

#include <vector>

using IconPainter = void (*)(wxDC&);

// The painter of an icon id, or nullptr when the program has no such icon.
IconPainter FindProgramIconPainter(int id);
// The ids of the icons FindProgramIconPainter draws, in no order.
std::vector<int> GetProgramIconIds();
// The ids of every icon LoadIconResource (ResourceImages.h) draws, ascending.
std::vector<int> GetDrawnIconIds();
