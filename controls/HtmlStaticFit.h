// The room a CHtmlStatic's text takes, for dialogs that size a label to
// its text (and for the layout check of the tests).
#pragma once

#include <wx/gdicmn.h>

class CHtmlStatic;

// The text laid out in a width: the right end of its widest line with the
// layout's right margin, and the bottom of its last line.
wxSize GetHtmlLaidOutSize(const CHtmlStatic& label, int width);
// The height of `lines` lines of text in the label's font, as it lays
// them out: for a label sized for a number of lines.
int GetHtmlLinesHeight(const CHtmlStatic& label, int lines);
// Makes the label's least height that of its text laid out in its current
// width (never lower than the least height it had).
void FitHtmlHeightToText(CHtmlStatic& label);
