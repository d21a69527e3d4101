#include "controls/SearchEdit.h"

#include "controls/ControlEvents.h"

CSearchEdit::CSearchEdit(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style) {
  Create(parent, id, value, pos, size, style);
}

bool CSearchEdit::Create(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style) {
  if (!wxTextCtrl::Create(parent, id, value, pos, size, style | wxTE_PROCESS_ENTER)) return false;
  Bind(wxEVT_CHAR, &CSearchEdit::OnChar, this);
  // The toolkit turns an unhandled Enter into this event; the key handler
  // has already answered it.
  Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
  return true;
}

void CSearchEdit::OnChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
    event.Skip();
    return;
  }
  wxWindow* target = m_owner.get() != nullptr ? m_owner.get() : GetParent();
  QueueControlNotification(target, this, EVT_ZOLM_SEARCH_ENTER);
}
