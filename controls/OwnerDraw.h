// What an owner-drawn list hands its painter: the action and the item's state
// bits, with the values the program's painters have always compared.
#pragma once

#include "platform/WinTypes.h"

inline constexpr UINT ODA_DRAWENTIRE = 0x0001;  // paint the whole item

inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;
