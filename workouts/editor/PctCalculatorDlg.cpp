/*
 * Takes a total time and a zone time and hands both back in seconds through public members. The
 * caller sets these before the dialog runs, OnInitDialog copies them into the fields, and OnClose
 * writes them back when the zone time fits the total. ComputePercent is static and works without a
 * dialog.
 */
#include "workouts/editor/PctCalculatorDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/EGridTimeEdit.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/items/SetRules.h"

CPctCalculatorDlg::CPctCalculatorDlg(wxWindow* parent) : CDialogEx(IDD, parent) {
  SetTitle("Percentage Calculator");
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  m_wndTotal = new CEGridTimeEdit(this, kIdTotal, wxDefaultPosition, wxSize(90, -1));
  m_wndZone = new CEGridTimeEdit(this, kIdZone, wxDefaultPosition, wxSize(90, -1));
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
  // The pattern and the fields follow the same profile setting, so the hint matches what the
  // fields show.
  FindWindow(kIdPattern)->SetLabel(ToWx(GetTimeFieldPattern(g_currentProfile.UseSeconds != 0)));
  for (auto [field, seconds] : {std::pair{m_wndTotal, m_nTotalSeconds}, std::pair{m_wndZone, m_nZoneSeconds}}) {
    field->SetShowSeconds(g_currentProfile.UseSeconds != 0);
    field->SetTotalSeconds(SpanAsTimeOfDay(seconds));
  }
  Layout();
  return true;
}

void CPctCalculatorDlg::OnClose() {
  const std::int64_t total = m_wndTotal->GetTotalSeconds();
  const std::int64_t zone = m_wndZone->GetTotalSeconds();
  // Equal times pass, as 100 percent. A refusal returns before the members change.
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
  // Adding 0.5 before the cast rounds to the nearest whole: 1200 of 3600 seconds gives 33.8, so
  // 33, and 2400 gives 67.2, so 67.
  return static_cast<int>(static_cast<double>(zoneSeconds) / static_cast<double>(totalSeconds) * 100.0 + 0.5);
}
