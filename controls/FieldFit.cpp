#include "controls/FieldFit.h"

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>

#include "controls/NumEdit.h"
#include "controls/TreeFit.h"

namespace {

// Room for the caret after the last character.
constexpr int kCaretRoom = 2;

// The tooltip follows what the user types over a long text.
void TipFollowsText(wxCommandEvent& event) {
  event.Skip();
  if (auto* field = wxDynamicCast(event.GetEventObject(), wxTextCtrl)) field->SetToolTip(field->GetValue());
}

}  // namespace

int FieldWidthForText(const wxControl& field, const wxString& text) {
  return field.GetSizeFromTextSize(field.GetTextExtent(text).x + kCaretRoom).x;
}

wxString WidestNumberText(const wxControl& field, double lower, double upper, int decimals) {
  const double largest = std::max(std::fabs(lower), std::fabs(upper));
  int places = 1;
  for (double bound = 10; bound <= largest && places < 16; bound *= 10) ++places;
  wxString decimal;
  decimal << wxUniChar(static_cast<wxUniChar::value_type>(GetUserDecimalChar()));
  wxString widest;
  int widestWidth = -1;
  for (wxChar digit = '0'; digit <= '9'; ++digit) {
    wxString candidate(lower < 0 ? "-" : "");
    candidate.append(static_cast<size_t>(places), digit);
    if (decimals > 0) candidate << decimal << wxString(static_cast<size_t>(decimals), digit);
    const int width = field.GetTextExtent(candidate).x;
    if (width > widestWidth) {
      widestWidth = width;
      widest = candidate;
    }
  }
  return widest;
}

void FitFieldToText(wxControl& field, const wxString& widest) {
  const int need = FieldWidthForText(field, widest);
  if (field.GetMinSize().x < need) field.SetMinSize(wxSize(need, field.GetMinSize().y));
  if (field.GetSize().x < need) field.SetSize(wxSize(need, field.GetSize().y));
}

void FitNumberField(wxControl& field, double lower, double upper, int decimals) {
  FitFieldToText(field, WidestNumberText(field, lower, upper, decimals));
}

void FitChoiceToText(wxChoice& box, const wxString& text) {
  const auto fit = [&box, text] {
    int widest = 0;
    for (unsigned int i = 0; i < box.GetCount(); ++i)
      widest = std::max(widest, box.GetTextExtent(box.GetString(i)).x);
    box.InvalidateBestSize();
    const int need = box.GetBestSize().x - widest + box.GetTextExtent(text).x;
    if (box.GetMinSize().x < need) box.SetMinSize(wxSize(need, box.GetMinSize().y));
    if (box.GetSize().x >= need) return false;
    box.SetSize(wxSize(need, box.GetSize().y));
    return true;
  };
  fit();
  // The toolkit measures a box's frame and arrow in full only once it is
  // realised (it comes out a few pixels wider): measured again then, before
  // its window grows to its content.
  box.Bind(wxEVT_CREATE, [&box, fit](wxWindowCreateEvent& event) {
    event.Skip();
    // Its neighbours move over for the wider box.
    if (event.GetWindow() == &box && fit() && box.GetParent() != nullptr) box.GetParent()->Layout();
  });
}

void ShowTextWhole(wxTextCtrl& field, const wxString& text) {
  field.ChangeValue(text);
  const int need = FieldWidthForText(field, text);
  wxWindow* top = wxGetTopLevelParent(&field);
  if (top != nullptr && top->IsShown()) {
    WidenPaneWithItsWindow(field, need);
  } else if (top != nullptr) {
    // Before the window opens: the field's least width, as far as the
    // window laid out for it still fits the screen; the window makes room
    // for its content as it opens.
    const int display = wxDisplay::GetFromWindow(top);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    int width = top->GetSize().x;
    if (top->GetSizer() != nullptr)
      width = std::max(width, top->GetSizer()->GetMinSize().x + top->GetSize().x - top->GetClientSize().x);
    const int now = std::max(field.GetSize().x, field.GetMinSize().x);
    const int grow = std::min(need - now, area.width - width);
    if (grow > 0) field.SetMinSize(wxSize(now + grow, field.GetMinSize().y));
  }
  field.SetToolTip(text);
  field.Unbind(wxEVT_TEXT, &TipFollowsText);
  field.Bind(wxEVT_TEXT, &TipFollowsText);
  // Scrolled to its end: the folder or file itself rather than the
  // folders above it.
  field.SetInsertionPointEnd();
}
