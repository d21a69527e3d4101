// What the diary's windows draw with, installed once at start-up: the
// icons of chart labels come from the program's own icon painters.
#pragma once

#include <cstdint>

#include <wx/bitmap.h>

// The program's icon of a chart label's icon handle (an icon id); invalid
// for a handle that names no icon of the program.
wxBitmap ResolveProgramChartIcon(std::intptr_t handle);

// Installs the resolvers above for every chart of the run; Uninstall
// restores the charts' own state (icons draw nothing).
void InstallProgramDrawing();
void UninstallProgramDrawing();
