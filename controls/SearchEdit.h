// The edit box of the search fields: Enter asks the owner to search. The
// notification EVT_ZOLM_SEARCH_ENTER (code 0x501, the control's id) is
// queued to the owner, or to the parent when there is no owner, after the
// key has been handled; Enter inserts nothing and does not press the
// dialog's default button. Every other key goes into the field.
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

class CSearchEdit : public wxTextCtrl {
 public:
  CSearchEdit() = default;
  CSearchEdit(wxWindow* parent, int id, const wxString& value = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);
  // Enter reaches the control only with wxTE_PROCESS_ENTER, which is always
  // added: without it GTK hands Enter to the default button.
  bool Create(wxWindow* parent, int id, const wxString& value = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);

  // The window that receives the notification instead of the parent.
  void SetOwner(wxWindow* owner) { m_owner = owner; }
  wxWindow* GetOwner() const { return m_owner.get(); }

 protected:
  void OnChar(wxKeyEvent& event);

 private:
  wxWeakRef<wxWindow> m_owner;
};
