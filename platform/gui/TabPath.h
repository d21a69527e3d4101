// Controls a keyboard user tabs through. GTK gives some controls parts that
// are Tab stops of their own: the arrow of an editable drop-down box takes
// the focus after its entry, so that a digit typed after Tab lands on the
// arrow and is lost.
#pragma once

class wxWindow;

// Takes the buttons inside a native control (the drop-down arrow of an
// editable combo box) out of the Tab path: Tab from its entry goes on to the
// next control. The arrow still opens the list for the mouse, and Alt+Down
// in the entry opens it from the keyboard. Nothing for a control without
// such parts.
void KeepInnerButtonsOutOfTabPath(wxWindow& control);

// Moves `control` right after `after` in the Tab path, out of the order the
// controls stand in, on purpose: a window's own buttons that follow its
// fields so that the digits typed after Tab land in a field. The window
// remembers it for as long as it lives, so that a check of the Tab order
// against the places (IsMovedInTabPathOnPurpose) takes it as meant.
void MoveInTabPathOnPurpose(wxWindow& control, wxWindow& after);
bool IsMovedInTabPathOnPurpose(const wxWindow& control);
