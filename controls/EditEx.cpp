/*
 * Queues a parent notification for each left click or double click and keeps the text colours in
 * step with whether the box can be edited. Create binds the mouse handlers and sets the first
 * colours; SetEditable refreshes them after the toolkit has changed state, because ApplyColours
 * reads that state back.
 */
#include "controls/EditEx.h"

#include "controls/ControlEvents.h"
#include "core/gui/GdiCompat.h"

CEditEx::CEditEx(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                 const wxSize& size, long style) {
  Create(parent, id, value, pos, size, style);
}

bool CEditEx::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                     const wxSize& size, long style) {
  // A failed creation returns before anything is bound or coloured.
  if (!wxTextCtrl::Create(parent, id, value, pos, size, style)) return false;
  Bind(wxEVT_LEFT_DOWN, &CEditEx::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CEditEx::OnLeftDClick, this);
  ApplyColours();
  return true;
}

void CEditEx::SetEditable(bool editable) {
  wxTextCtrl::SetEditable(editable);
  ApplyColours();
}

void CEditEx::ApplyColours() {
  if (!IsEditable()) {
    SetForegroundColour(ToWxColour(RGB(128, 128, 128)));
    SetBackgroundColour(*wxWHITE);
  } else {
    // The toolkit's (and so the parent's) colours apply again.
    SetForegroundColour(wxNullColour);
    SetBackgroundColour(wxNullColour);
  }
  Refresh();
}

// The toolkit moves the caret after this handler returns; the queued
// notification arrives after that.
void CEditEx::OnLeftDown(wxMouseEvent& event) {
  // Skip passes the click on to the toolkit, which would otherwise not move the caret.
  event.Skip();
  QueueControlNotification(GetParent(), this, EVT_ZOLM_EDIT_CLICK);
}

void CEditEx::OnLeftDClick(wxMouseEvent& event) {
  event.Skip();
  QueueControlNotification(GetParent(), this, EVT_ZOLM_EDIT_DBLCLICK);
}
