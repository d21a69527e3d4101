// What the diary's windows draw with, installed once at start-up: the
// icons of chart labels come from the program's own icon painters, and the
// UI service's wait windows are the program's painted ones
// (shell/frame/WaitWindows.h).
#pragma once

#include <cstdint>

#include <wx/bitmap.h>

// The program's icon of a chart label's icon handle (an icon id); invalid
// for a handle that names no icon of the program.
wxBitmap ResolveProgramChartIcon(std::intptr_t handle);

// Installs the resolvers above for every chart of the run and the wait
// windows; Uninstall restores the charts' own state (icons draw nothing)
// and the service's plain wait windows.
void InstallProgramDrawing();
void UninstallProgramDrawing();
