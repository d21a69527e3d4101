// An edit box that tells its parent about clicks: a left click queues
// EVT_ZOLM_EDIT_CLICK (code 0x1000) and a double click
// EVT_ZOLM_EDIT_DBLCLICK (0x1001), each with the control's id, after the
// toolkit has handled the click, so the handler reads the new insertion
// point. A read-only box shows grey RGB(128,128,128) text on white.
#pragma once

#include <wx/textctrl.h>

class CEditEx : public wxTextCtrl {
 public:
  CEditEx() = default;
  CEditEx(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);

  // Switching read-only also switches the grey colours on or off.
  void SetEditable(bool editable) override;

 private:
  void ApplyColours();
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
};
