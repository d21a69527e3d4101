/*
 * Takes a replacement for a displayed value and checks it when the user presses Close. The caller
 * names the value and its unit, then passes the actual value through the integer or the decimal
 * setter; the setter called last fixes the mode. That mode picks the parser in OnOK and the member
 * that receives the result, which counts only after IDOK.
 */
#include "shell/dialogs/NewValueDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "controls/Beep.h"
#include "core/text/LocaleFormat.h"
#include "platform/gui/WxText.h"

CNewValueDlg::CNewValueDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Value Override") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  m_wndActualLabel = new wxStaticText(this, wxID_ANY, "Actual value:");
  grid->Add(m_wndActualLabel, 0, wxALIGN_CENTER_VERTICAL);
  m_wndActual = new wxStaticText(this, kIdActual, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
  grid->Add(m_wndActual, 0, wxALIGN_CENTER_VERTICAL);
  m_wndActualUnit = new wxStaticText(this, wxID_ANY, wxEmptyString);
  grid->Add(m_wndActualUnit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, wxID_ANY, "New &value:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndNewValue = new wxTextCtrl(this, kIdNewValue, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
  grid->Add(m_wndNewValue, 0, wxALIGN_CENTER_VERTICAL);
  m_wndNewUnit = new wxStaticText(this, wxID_ANY, wxEmptyString);
  grid->Add(m_wndNewUnit, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(grid, 0, wxALL, 10);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  top->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  // With no Cancel button, wxWidgets would by default turn Esc into the OK button and so run OnOK
  // on the typed text; an explicit escape id rules that out.
  SetEscapeId(wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
}

// Both unit labels get the same text because the typed number is stored as entered, without
// conversion.
void CNewValueDlg::SetValueName(const std::string& name, const std::string& unit) {
  m_wndActualLabel->SetLabel(ToWx("Actual " + name + ":"));
  m_wndActualUnit->SetLabel(ToWx(unit));
  m_wndNewUnit->SetLabel(ToWx(unit));
  // The labels' new widths.
  GetSizer()->SetSizeHints(this);
}

void CNewValueDlg::SetIntValue(int value) {
  m_bIntegerMode = true;
  m_wndActual->SetLabel(ToWx(std::to_string(value)));
}

void CNewValueDlg::SetDecimalValue(float value, int decimals) {
  m_bIntegerMode = false;
  m_wndActual->SetLabel(ToWx(FormatLocaleNumber(value, decimals)));
}

void CNewValueDlg::OnOK() {
  const std::string text = FromWx(m_wndNewValue->GetValue());
  if (text.empty()) {
    CloseDialog(IDCANCEL);
    return;
  }
  bool ok = false;
  // The parsers fill a local first, so text that fails to parse leaves the result member as it
  // was.
  if (m_bIntegerMode) {
    int value = 0;
    ok = ParseInteger(text, value);
    if (ok) m_nNewValue = value;
  } else {
    double value = 0;
    ok = ParseLocaleDouble(text, value);
    if (ok) m_fNewValue = static_cast<float>(value);
  }
  if (!ok) {
    MessageBeep(kSimpleBeep);
    // The rejected text stays in the field, ready to be corrected.
    m_wndNewValue->SetFocus();
    return;
  }
  CloseDialog(IDOK);
}
