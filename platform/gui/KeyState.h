// Whether the left or right Ctrl key is held down at this moment: the
// program's start-up switches and the About box's support mail read it.
// The keys are read from the X server's keymap; where the display is not
// X11 (or there is none) they count as not held.
#pragma once

#include <functional>

enum class CtrlKey { Left, Right };

bool IsCtrlKeyDown(CtrlKey key);

// Tests replace the reading; an empty function restores the real one.
void SetKeyStateForTest(std::function<bool(CtrlKey)> reader);
