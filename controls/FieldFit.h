// Edit fields as wide as their text at their own font. A field's width is
// its text's extent, a little room for the caret after the last character,
// and what the toolkit draws around the text (the entry's padding and frame,
// a spin control's buttons), so that it holds its widest value whole at any
// desktop font. A width given in pixels when the field was made stays its
// least.
#pragma once

#include <wx/string.h>

class wxChoice;
class wxTextCtrl;
class wxControl;

// The width `field` (a text control, a spin control) needs to show `text`
// whole.
int FieldWidthForText(const wxControl& field, const wxString& text);

// The widest text a number field shows for values in lower..upper with
// `decimals` decimals (the user's decimal separator, a sign where lower is
// negative): every digit tried in each place, as a font's digits may differ
// in width.
wxString WidestNumberText(const wxControl& field, double lower, double upper, int decimals);

// Makes the field at least as wide as `widest` needs (its least width, and
// its width when narrower).
void FitFieldToText(wxControl& field, const wxString& widest);
// FitFieldToText for the range's widest number.
void FitNumberField(wxControl& field, double lower, double upper, int decimals);

// Makes a choice or combo box at least as wide as its own best size with
// `text` in the place of its widest item: what it needs to show `text`
// chosen or typed. Call it once its items are in.
void FitChoiceToText(wxChoice& box, const wxString& text);

// A field that shows a value of any length, a folder path or a name: sets
// its value, widens the field toward the text as far as its window may grow
// on its screen (an open window grows with it, controls/TreeFit.h,
// `WidenPaneWithItsWindow`; one still to open makes room as it opens), and, for a
// text longer than that, shows the text's end (what tells one folder from
// another) with the whole text as the field's tooltip. Call it for each
// new value. Never narrows the field.
void ShowTextWhole(wxTextCtrl& field, const wxString& text);
