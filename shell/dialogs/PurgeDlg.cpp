/*
 * Deletes diary records from before a cut-off month. OnOK parses the period, derives the cut-off,
 * looks for older records and asks before it purges, using the same cut-off for the search and the
 * purge. A bad period or nothing to delete leaves the dialog open, while No closes it.
 */
#include "shell/dialogs/PurgeDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

int ParsePurgePeriod(const std::string& text) {
  // Two digits at most can be in range; longer texts cannot overflow here.
  if (text.empty() || text.size() > 7) return 0;
  int value = 0;
  for (const char c : text) {
    // Signs and spaces are refused too, so " 12" gives 0, while leading zeros pass: "007" gives 7.
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 36 ? value : 0;
}

CTime GetPurgeCutOff(const CTime& now, int months) {
  int year = now.GetYear();
  int month = now.GetMonth() - months;
  // Borrows years until the month is valid. Six months back from March 2024 is 3 - 6 = -3, which
  // becomes 9 in 2023, so the cut-off is 1 September 2023. The current month is kept on top of the
  // full months asked for.
  while (month < 1) {
    month += 12;
    --year;
  }
  return CTime(year, month, 1, 0, 0, 0);
}

CPurgeDlg::CPurgeDlg(CZynDoc* doc, wxWindow* parent)
    : CDialogEx(IDD, parent, "Purge"), m_pDoc(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            "You can delete old data (health records, workouts and meals) if you "
                            "no longer want to track it."),
           0, wxALL, 10);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Keep data for the past"), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndPeriod = new wxComboBox(this, kIdPeriod, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  row->Add(m_wndPeriod, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(new wxStaticText(this, wxID_ANY, "months only."), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxLEFT | wxRIGHT, 10);

  m_wndNote = new CHtmlStatic(this, kIdNote,
                              "Once the data is removed, <b>it cannot be recovered</b>. If you "
                              "synchronize with a mobile device, that data will also be deleted on it.",
                              wxDefaultPosition, wxSize(360, 40));
  top->Add(m_wndNote, 0, wxEXPAND | wxALL, 10);

  auto* buttons = MakeOkCancelRow("Purge");
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CPurgeDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndPeriod->Clear();
  for (const char* item : {"1", "2", "3", "6", "12", "18", "24", "36"}) m_wndPeriod->Append(item);
  // No period is preselected, so the user has to pick one or type another number from 1 to 36.
  m_wndPeriod->SetSelection(wxNOT_FOUND);
  m_wndPeriod->SetValue(wxEmptyString);
  return true;
}

bool CPurgeDlg::HasRecordsBefore(const CTime& cutOff) {
  // This also protects OnOK: without a document it stops at the "nothing" message and does not
  // reach the purge call.
  if (m_pDoc == nullptr) return false;
  bool found = false;
  CMeal meal;
  // Looking at one record per kind relies on the find returning the earliest. The comparison is
  // strict, so a record exactly at the cut-off does not count as old.
  if (m_pDoc->m_MealRS.FindFirstMeal(meal) && meal.Date < cutOff) found = true;
  m_pDoc->m_MealRS.Close();
  CWorkout workout;
  if (m_pDoc->m_WorkoutRS.FindFirstWorkout(workout) && workout.Date < cutOff) found = true;
  m_pDoc->m_WorkoutRS.Close();
  CHealth health;
  if (m_pDoc->m_HealthRS.FindFirstHealth(health) && health.Date < cutOff) found = true;
  m_pDoc->m_HealthRS.Close();
  return found;
}

void CPurgeDlg::OnOK() {
  const int months = ParsePurgePeriod(FromWx(m_wndPeriod->GetValue()));
  if (months == 0) {
    UiMessageBox(LoadResString(IDS_PURGE_PERIOD), MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndPeriod->SetFocus();
    return;
  }
  const CTime cutOff = GetPurgeCutOff(CTime::GetCurrentTime(), months);
  if (!HasRecordsBefore(cutOff)) {
    UiMessageBox(LoadResString(IDS_PURGE_NOTHING), MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  // MB_DEFBUTTON2 makes No the default button, so pressing Enter by habit deletes nothing.
  if (UiMessageBox(LoadResString(IDS_PURGE_CONFIRM), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) {
    CloseDialog(IDCANCEL);
    return;
  }
  if (m_pDoc->PurgeOldData(cutOff))
    UiMessageBox(LoadResString(IDS_PURGE_DONE), MB_OK | MB_ICONINFORMATION, "", this);
  else
    UiMessageBox(LoadResString(IDS_PURGE_FAILED), MB_OK | MB_ICONERROR, "", this);
  // Reached after a failed purge as well, so IDOK tells the caller that a purge was tried, not
  // that it worked.
  CloseDialog(IDOK);
}
