#include "devices/gui/GarminExercisePage.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include "core/LocaleFormat.h"
#include "core/NumberHelpers.h"
#include "core/Workout.h"
#include "core/WorkoutRS.h"
#include "core/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

std::string FormatGarminRunCount(std::size_t count) {
  if (count == 0) return "There is no run stored in the Garmin device.";
  if (count == 1) return "There is 1 run stored in the Garmin device.";
  return "There are " + std::to_string(count) + " runs stored in the Garmin device.";
}

std::int64_t GetGarminRunStart(const CGarminData& data, const SGARMINRUN& run) {
  if (run.lastSample >= run.firstSample && run.firstSample >= 0 &&
      static_cast<std::size_t>(run.firstSample) < data.m_arrSamples.size()) {
    return GarminToUnixTime(data.m_arrSamples[run.firstSample].time);
  }
  return run.startTime;
}

CGarminExercisePage::CGarminExercisePage(CWizardSheet* sheet, CGarminData* data, CZynDoc* doc)
    : CWizardPage(IDD, sheet), m_pData(data), m_pDoc(doc) {
  m_strCaption = "Exercise Files";
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndCount = new wxStaticText(this, kIdCount, wxEmptyString);
  top->Add(m_wndCount, 0, wxEXPAND | wxALL, 8);
  m_wndList = new CReportList(this, kIdList, wxDefaultPosition, wxSize(420, 150));
  top->Add(m_wndList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // Room below the list for the run's heart-rate chart and its buttons.
  top->AddSpacer(150);
  SetSizer(top);

  m_wndList->SetBkColor(GetSysColor(COLOR_WINDOW));
  if (m_pDoc) {
    if (auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList())) {
      m_wndList->SetImageList(&images->GetList(), LVSIL_SMALL);
    }
  }
  const int width = (420 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)) / 3;
  m_wndList->InsertColumn(0, "Date", LVCFMT_LEFT, width);
  m_wndList->InsertColumn(1, "Time", LVCFMT_LEFT, width);
  m_wndList->InsertColumn(2, "Duration", LVCFMT_LEFT, width);
}

void CGarminExercisePage::OnSetActive() {
  GetSheet()->CancelToClose();
  GetSheet()->SetWizardButtons(kWizardFinishButton);
  if (m_wndCount->GetFont().IsOk()) {
    wxFont bold = m_wndCount->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_wndCount->SetFont(bold);
  }
  FillList();
}

int CGarminExercisePage::FindRunImage(std::int64_t start) {
  if (!m_pDoc || !m_pDoc->m_Database.IsOpen()) return -1;
  CWorkoutRS rs(m_pDoc->m_Database);
  CWorkout workout;
  if (!rs.FindExactWorkout(CTime(start), workout)) return -1;
  return m_pDoc->GetActivityImage(workout.Activity, nullptr);
}

void CGarminExercisePage::FillList() {
  m_wndList->DeleteAllItems();
  m_wndCount->SetLabel(ToWx(FormatGarminRunCount(m_pData->m_arrRuns.size())));
  for (std::size_t i = 0; i < m_pData->m_arrRuns.size(); ++i) {
    const SGARMINRUN& run = m_pData->m_arrRuns[i];
    const CTime start(GetGarminRunStart(*m_pData, run));
    const int row = m_wndList->InsertItem(0, FormatShortDate(start), FindRunImage(start.GetTime()));
    m_wndList->SetItemText(row, 1, FormatTimeOfDay(start, true));
    m_wndList->SetItemText(row, 2, FormatTimeSpan(RoundToInt(run.totalTime / 100.0), true));
    m_wndList->SetItemData(row, static_cast<LPARAM>(i));
  }
  if (m_wndList->GetItemCount() > 0) {
    m_wndList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  Layout();
}
