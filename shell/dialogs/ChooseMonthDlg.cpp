/*
 * Lets the user pick a month and a year, then hands both back through public members. The caller
 * fills in the month and year, OnInitDialog copies them into the controls, and OnOK checks the
 * year and copies them back before closing with IDOK. Cancel and the close box leave the members
 * untouched, so the result counts only after IDOK.
 */
#include "shell/dialogs/ChooseMonthDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "controls/DecSpinButtonCtrl.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

CChooseMonthDlg::CChooseMonthDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Choose Month") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndMonth = new wxChoice(this, kIdMonth, wxDefaultPosition, wxSize(130, -1));
  row->Add(m_wndMonth, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_wndYear = new wxTextCtrl(this, kIdYear, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  row->Add(m_wndYear, 0, wxALIGN_CENTER_VERTICAL);
  auto* spin = new CDecSpinButtonCtrl(this, kIdSpin);
  spin->SetBuddy(m_wndYear);  // steps the year shown by ones
  spin->SetDecimalPlaces(0);
  m_wndSpin = spin;
  m_wndSpin->SetRange(kFirstYear, kLastYear);
  row->Add(m_wndSpin, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxALL, 10);
  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CChooseMonthDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndMonth->Clear();
  // Entry 0 of the name table is skipped, so the name at index 1 becomes choice 0 and matches the
  // 0-11 count of m_nMonth.
  for (std::size_t i = 1; i < g_monthNames.size() && i <= 12; ++i)
    m_wndMonth->Append(ToWx(g_monthNames[i]));
  // A month outside the list, such as the initial -1, selects nothing; OnOK then stores
  // GetSelection's -1 again.
  if (m_nMonth >= 0 && m_nMonth < static_cast<int>(m_wndMonth->GetCount()))
    m_wndMonth->SetSelection(m_nMonth);
  m_wndYear->ChangeValue(ToWx(std::to_string(m_nYear)));
  return true;
}

void CChooseMonthDlg::OnOK() {
  int year = 0;
  if (!ParseInteger(FromWx(m_wndYear->GetValue()), year)) {
    UiMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndYear->SetFocus();
    return;
  }
  if (year < kFirstYear || year > kLastYear) {
    UiMessageBox("Enter a year between 1990 and 2030.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndYear->SetFocus();
    return;
  }
  // Stored only once the year has passed both checks, so a refused entry changes neither member.
  m_nYear = year;
  m_nMonth = m_wndMonth->GetSelection();
  CloseDialog(IDOK);
}
