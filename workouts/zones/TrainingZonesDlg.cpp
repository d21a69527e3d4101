/*
 * Shows a set of training zones as list rows worked out for a maximum heart rate, and recalculates
 * them as the controls change. OnInitDialog loads the zones and the profile's settings, then the
 * handlers bound in the constructor call FillList, which reads the controls back and rebuilds the
 * rows together with their colours. Changes are kept along two paths: OnCustomize saves the zones
 * at once, while the heart rate and the two check boxes reach the profile only through OnClose.
 * Cancelling therefore drops the second group but does not undo customized zones.
 */
#include "workouts/zones/TrainingZonesDlg.h"

#include "controls/ReportListExtents.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>

#include "controls/MsgBox.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/items/TrainingZoneRules.h"
#include "workouts/zones/TrainingZonesCalcDlg.h"

namespace {

constexpr unsigned kIdsZone = 181;
constexpr unsigned kIdsDescription = 182;
constexpr unsigned kIdsMin = 183;
constexpr unsigned kIdsMax = 184;
constexpr unsigned kIdsCustomizeWarning = 223;
// "Use effort colors based on:" of the calendar options.
constexpr std::int32_t kCalendarEffortColors = 4;

}  // namespace

// Rows are matched to m_rowColors by index. An empty vector, or an index past its end, falls
// through to the base class, which is how colours are switched off.
COLORREF CZoneListCtrl::GetItemBkColor(int nItem, int* pnFillStyle) {
  if (nItem >= 0 && nItem < static_cast<int>(m_rowColors.size())) {
    if (pnFillStyle) *pnFillStyle = 1;
    return m_rowColors[static_cast<std::size_t>(nItem)];
  }
  return CListCtrlEx::GetItemBkColor(nItem, pnFillStyle);
}

// The controls are created as children of this dialog, so wxWidgets destroys them with it and the
// raw member pointers must not be deleted.
CTrainingZonesDlg::CTrainingZonesDlg(CZynDoc* doc, wxWindow* parent)
    : CDialogEx(IDD, parent, "Training Zones"), m_pDoc(doc), m_nMaxHR(g_currentProfile.MaxHR) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* hrRow = new wxBoxSizer(wxHORIZONTAL);
  hrRow->Add(new wxStaticText(this, wxID_ANY, "&Maximum Heart Rate (MHR):"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndMaxHR = new wxTextCtrl(this, kIdMaxHr, "", wxDefaultPosition, wxSize(60, -1));
  m_wndMaxHR->SetMaxLength(3);
  m_wndMaxHRSpin = new CDecSpinButtonCtrl(this, kIdMaxHrSpin);
  m_wndMaxHRSpin->SetDecimalPlaces(0);
  m_wndMaxHRSpin->SetAccel({{0, 1}});
  m_wndMaxHRSpin->SetBuddy(m_wndMaxHR);
  hrRow->Add(m_wndMaxHR, 0, wxALIGN_CENTER_VERTICAL);
  hrRow->Add(m_wndMaxHRSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  hrRow->Add(new wxStaticText(this, wxID_ANY, "bpm"), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(hrRow, 0, wxALL, 10);
  m_wndPercent = new wxCheckBox(this, kIdPercent, "&Show values as percentage (%)");
  m_wndFiveBeat = new wxCheckBox(this, kIdFiveBeat, "&Use 5-beat increments");
  top->Add(m_wndPercent, 0, wxLEFT | wxRIGHT, 10);
  top->Add(m_wndFiveBeat, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(new wxStaticText(this, wxID_ANY, "Training Zones:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndList = new CZoneListCtrl(this, kIdList, wxDefaultPosition, wxSize(320, 190),
                                LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
  top->Add(m_wndList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdCustomize, "&Customize..."), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  auto* close = new wxButton(this, wxID_OK, "Close");
  // As the default button, Close also answers Enter, so Enter runs OnClose and saves.
  close->SetDefault();
  buttons->Add(close);
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("CTrainingZonesDlg::OnClose", [this] { OnClose(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  // Escape cancels: "Close" is the only button and must not run for it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // Other keys must be skipped on, or they would never reach the text box and buttons.
    if (event.GetKeyCode() == WXK_ESCAPE) CloseDialog(IDCANCEL);
    else event.Skip();
  });
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CTrainingZonesDlg::OnCustomize", [this] { OnCustomize(); }); },
       kIdCustomize);
  // The flag holds back text events raised while OnInitDialog is still setting up the columns and
  // check boxes. Afterwards each edit refills the list, so typing 185 passes through 1 and 18 on
  // the way.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_bInitialized) FillList();
  }, kIdMaxHr);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // Disabling leaves the five-beat tick as it was, so FillList still passes it on and OnClose
    // still stores it.
    m_wndFiveBeat->Enable(!m_wndPercent->GetValue());
    FillList();
  }, kIdPercent);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FillList(); }, kIdFiveBeat);
}

bool CTrainingZonesDlg::OnInitDialog() {
  m_bInitialized = false;
  GetTrainingZones(m_zones);
  CDialogEx::OnInitDialog();
  // ChangeValue, unlike SetValue, sends no text event.
  m_wndMaxHR->ChangeValue(wxString::Format("%d", m_nMaxHR));
  m_wndMaxHRSpin->SetRange32(30, 240);
  // Columns are added only once, even if initialization runs again on the same list.
  if (m_wndList->GetColumnCount() == 0) {
    m_wndList->InsertColumn(0, LoadResString(kIdsZone), LVCFMT_LEFT, 40);
    // 121 is the three other columns at 40 each plus 1. A client width of 300 gives 179; below 161
    // the minimum of 40 applies.
    m_wndList->InsertColumn(1, LoadResString(kIdsDescription), LVCFMT_LEFT,
                            std::max(m_wndList->GetClientSize().x - 121, 40));
    m_wndList->InsertColumn(2, LoadResString(kIdsMin), LVCFMT_CENTER, 40);
    m_wndList->InsertColumn(3, LoadResString(kIdsMax), LVCFMT_CENTER, 40);
  }
  m_wndFiveBeat->SetValue(g_currentProfile.Use5BeatIncr != 0);
  m_wndFiveBeat->Enable();
  // Setting a check box from code raises no event, so the five-beat box has to be disabled here by
  // hand.
  if (g_currentProfile.ShowZonesPct != 0) {
    m_wndPercent->SetValue(true);
    m_wndFiveBeat->Disable();
  }
  FillList();
  // The titles and values whole; the descriptions take the rest.
  FitReportColumns(*m_wndList, 1, 40);
  m_bInitialized = true;
  return true;
}

void CTrainingZonesDlg::FillList() {
  // Empty or non-numeric text reads as 0.
  m_nMaxHR = std::atoi(FromWx(m_wndMaxHR->GetValue()).substr(0, 31).c_str());
  const std::vector<SZoneListRow> rows =
      MakeZoneListRows(m_zones, m_nMaxHR, m_wndPercent->GetValue(), m_wndFiveBeat->GetValue());
  m_wndList->DeleteAllItems();
  m_wndList->m_rowColors.clear();
  // The setting is tested as one bit: a CalendarView of 6 turns colours on, 3 leaves them off.
  const bool colors = (g_currentProfile.CalendarView & kCalendarEffortColors) != 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int item = m_wndList->InsertItem(static_cast<int>(i), std::to_string(rows[i].zone));
    m_wndList->SetItemText(item, 1, rows[i].name);
    m_wndList->SetItemText(item, 2, std::to_string(rows[i].min));
    m_wndList->SetItemText(item, 3, std::to_string(rows[i].max));
    // Zone numbers start at 1 and the array at 0, so zone 3 takes its colour from element 2.
    // Pushing once per row keeps the vector in step with the list.
    if (colors) m_wndList->m_rowColors.push_back(m_zones.m_zones[static_cast<std::size_t>(rows[i].zone - 1)].clrZone);
  }
  m_wndList->Refresh();
}

// The calculation dialog gets the address of the caller's set, not a copy. Being virtual, this
// step can be replaced in a derived class.
int CTrainingZonesDlg::RunCalcDlg(CTrainingZones& zones) {
  CTrainingZonesCalcDlg dlg(&zones, this);
  return dlg.ShowModal();
}

void CTrainingZonesDlg::OnCustomize() {
  if (ShowMsgBox(kIdsCustomizeWarning, MB_OK | MB_ICONINFORMATION, kCustomizeKey, IDOK) != IDOK) return;
  if (RunCalcDlg(m_zones) != IDOK) return;
  SaveTrainingZones(m_zones);
  FillList();
}

// The profile fields must be set before SaveSettings. CloseDialog comes last, so an exception
// while saving leaves the dialog open.
void CTrainingZonesDlg::OnClose() {
  m_nMaxHR = std::atoi(FromWx(m_wndMaxHR->GetValue()).substr(0, 31).c_str());
  g_currentProfile.MaxHR = m_nMaxHR;
  g_currentProfile.Use5BeatIncr = m_wndFiveBeat->GetValue() ? 1 : 0;
  g_currentProfile.ShowZonesPct = m_wndPercent->GetValue() ? 1 : 0;
  g_currentProfile.SaveSettings();
  CloseDialog(IDOK);
}

int RunTrainingZonesDlg(wxWindow* parent, CZynDoc* document) {
  CTrainingZonesDlg dlg(document, parent);
  return dlg.ShowModal();
}
