// The program's version and addresses, as the About box, the start-up
// picture and the trace show them.
#pragma once

#include "core/system/ProgramInfo.h"

// The main window's class name: the single-instance lock and the local
// endpoint a second start talks to are named after it.
inline constexpr const char* kMainWindowClass = "ZOLM_Class";
