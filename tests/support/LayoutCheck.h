// The layout check of the GUI tests: walks a shown window and its children
// and names every place where text does not fit or controls sit over each
// other. One line per fault, naming the control's class, its name or label
// and the fault; empty when the window is laid out for its text.
//
// It reports
// - a static text, button, check box, radio button, link or choice that is
//   narrower or lower than its best size (a static text made to ellipsize
//   aside);
// - a control partly outside its parent's client area (a frame's tool bar and
//   status bar, which lie around it, aside);
// - two shown sibling controls that overlap (a group box and the controls
//   laid out inside it, and the size grip in a resizable window's corner,
//   aside);
// - a section heading (CSeparatorCtrl) narrower or lower than its caption;
// - a label of the program's own (CHtmlStatic) whose text, laid out in its
//   width, runs past its bottom;
// - a month grid (the navigator's calendar) whose days run past its width;
// - a list box narrower than one of its items, and an owner-drawn list
//   box (wxVListBox) whose rows are lower than a line of its font (its
//   items' texts, drawn by the program, are painted texts: see below);
// - a report list's column narrower than its header's title or than the
//   widest cell of the rows that show (the toolkit's list control, and the
//   program's own lists through controls/ReportListExtents.h); a column
//   that cuts its texts on purpose, in "...", cutting one while the list
//   has room beside its columns or the window could grow on its screen to
//   show it, or without a tooltip showing it whole;
// - a list's item (a report list's cell of the rows that show) that its
//   pane cuts, past the client area's right edge, while the window could
//   grow on its screen to show it; and one ending in "..." whose tooltip
//   does not show it whole;
// - a text a window paints itself (controls/DrawnTexts.h) whose rectangle is
//   smaller than the text or runs past the window's client area;
// - a control past the inner area of the group box it lies in;
// - a wrapped text of the program's own (CStaticEx) whose last line runs
//   past its bottom, and one on a single line its width cuts;
// - a tree item whose text its tree's width cuts while the window could
//   grow on its screen to show it, and one ending in "..." whose tooltip
//   does not show it whole;
// - a combo box, the toolkit's or one the program draws, whose chosen or
//   typed text its text area cuts;
// - an edit field whose text its entry cuts: the toolkit's text control
//   on one line, spin control or search field, and the entry of a date
//   picker or an editable combo box, against the toolkit's own text area
//   (the client width less the entry's padding and frame, its icons and a
//   spin control's buttons) at the field's font; cut while its window could
//   grow on its screen to show it, or, where no width the screen allows
//   shows it (a long folder path), without showing its end and the whole
//   text in its tooltip;
// - a time field of the program's own whose text its text area (left of
//   its arrows) cuts;
// - a text ending in "..." (a label made to ellipsize, a painted heading or
//   list name drawn so) cut while its window could grow on its screen to
//   show it, or without a tooltip showing it whole.
// A pane kept in its window (controls/TreeFit.h) never could: its window's
// width is the user's, and its items are held to scrolling or to "..." with
// the whole text as tooltip.
// A warning or critical of the toolkit fails the running case anyway (the
// GUI programs' main, tests/support/gui_main.cpp).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

class wxWindow;

std::vector<std::string> FindLayoutFaults(wxWindow* top);

// Runs the event loop until the toolkit has placed every edit field under
// `top` at the width it was given (it does so at its next frame), so that
// the check reads each field's text area at its size; two seconds at most.
void PumpUntilEntriesPlaced(wxWindow* top);

// The faults as one text, a line each, for a test's failure message.
std::string JoinLayoutFaults(const std::vector<std::string>& faults);

// The check of a row of a table of windows, the window shown: first its
// picture to $ZOLM_SCREENSHOTS/<shot>.png when the variable is set, then the
// case fails on its faults or, with `pending` (what is known to be still
// wrong), prints them and is skipped.
void ExpectLaidOutForItsText(wxWindow* window, const std::string& shot, const char* pending);

// The check of a shown window the user can resize (any other window passes
// as it is): widened and heightened, then back at its least size (or the
// size it had), every control is still placed for its text and none lies
// over another. With `pending` its faults are printed and the case is
// skipped, as above.
void ExpectKeepsLayoutWhenResized(wxWindow* window, const std::string& name, const char* pending);

// The windows under `top` (itself included) that paint again and again while
// nothing happens: a paint handler that invalidates itself, its parent or a
// child repaints on every frame, burning a core and keeping the event loop
// from ever going quiet. Pumps the loop for `span` and names each window
// painted in three frames or more.
std::vector<std::string> FindWindowsRepaintingWhenIdle(wxWindow* top, int spanMs = 250);

// A table row's case name: its `name`, each character other than a letter or
// a digit as "_".
template <class Row>
std::string WindowCaseName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}
