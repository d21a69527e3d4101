// The warning sounds of the controls: the toolkit's bell, through a seam
// that tests replace to count the beeps.
#pragma once

#include <functional>

#include "platform/WinTypes.h"

// The simple beep of refused input.
inline constexpr UINT kSimpleBeep = 0xFFFFFFFF;

// Sounds the bell. type is kSimpleBeep or the icon bits of a message box
// (MB_ICONHAND ... MB_ICONASTERISK), which the toolkit cannot tell apart.
void MessageBeep(UINT type);

// Tests receive every beep instead of the bell; an empty hook restores it.
using BeepHook = std::function<void(UINT type)>;
void SetBeepHookForTest(BeepHook hook);

// Plays a tone of `frequency` Hz for `duration` ms: a generated sine tone
// where a sound device exists, else the bell. It returns at once.
void Beep(UINT frequency, UINT duration);

// Tests receive every tone instead of the sound; an empty hook restores it.
using ToneHook = std::function<void(UINT frequency, UINT duration)>;
void SetToneHookForTest(ToneHook hook);
