// A window raised with the windows open over it. Without a window manager
// nothing keeps a dialog over the window it was opened from: a window
// raised alone covers its dialogs and message boxes, and a modal box the
// user has to answer lies hidden under a window that takes no input.
#pragma once

class wxTopLevelWindow;

// Raises the window, then the shown windows that stand over it (transient
// for it, or for one that is), each over the one it stands over and the
// modal ones over the others.
void RaiseWithWindowsOver(wxTopLevelWindow& window);
