#include "workouts/editor/PctCalculatorDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/LocaleFormat.h"
#include "core/UserProfile.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/editor/DailyWorkoutDlg.h"

CPctCalculatorDlg::CPctCalculatorDlg(wxWindow* parent) : CDialogEx(IDD, parent) {
  SetTitle("Percentage Calculator");
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  m_wndTotal = new wxTextCtrl(this, kIdTotal, wxString(), wxDefaultPosition, wxSize(90, -1));
  m_wndZone = new wxTextCtrl(this, kIdZone, wxString(), wxDefaultPosition, wxSize(90, -1));
  grid->Add(new wxStaticText(this, wxID_ANY, "Total &workout time:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndTotal);
  grid->Add(new wxStaticText(this, wxID_ANY, "Time in training &zone:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndZone);
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(this, kIdPattern, "HH:MM:SS"));
  top->Add(grid, 0, wxALL, 10);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  top->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_OK);
}

bool CPctCalculatorDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  FindWindow(kIdPattern)->SetLabel(ToWx(GetTimeFieldPattern(g_currentProfile.UseSeconds != 0)));
  m_wndTotal->ChangeValue(ToWx(CDailyWorkoutDlg::FormatDuration(m_nTotalSeconds)));
  m_wndZone->ChangeValue(ToWx(CDailyWorkoutDlg::FormatDuration(m_nZoneSeconds)));
  Layout();
  return true;
}

void CPctCalculatorDlg::OnClose() {
  std::int64_t total = 0, zone = 0;
  const std::string pattern = GetTimeFieldPattern(g_currentProfile.UseSeconds != 0);
  for (auto [box, value] : {std::pair{m_wndTotal, &total}, std::pair{m_wndZone, &zone}}) {
    if (!CDailyWorkoutDlg::ParseDuration(FromWx(box->GetValue()), *value)) {
      UiMessageBox("Please enter a duration as " + pattern + ".", MB_OK | MB_ICONEXCLAMATION, "", this);
      box->SetFocus();
      return;
    }
  }
  if (zone > total) {
    UiMessageBox(LoadResString(IDS_PCT_ZONE_TOO_LONG), MB_OK | MB_ICONERROR, "", this);
    m_wndZone->SetFocus();
    return;
  }
  m_nTotalSeconds = total;
  m_nZoneSeconds = zone;
  CloseDialog(IDOK);
}

int CPctCalculatorDlg::ComputePercent(std::int64_t zoneSeconds, std::int64_t totalSeconds) {
  if (totalSeconds <= 0) return 0;
  return static_cast<int>(static_cast<double>(zoneSeconds) / static_cast<double>(totalSeconds) * 100.0 + 0.5);
}
