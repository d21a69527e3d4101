/*
 * Lists the downloaded runs, charts the heart rate of the selected one, and lets the user save it
 * as a workout or view its route. FillList runs at each activation and stores every run's index in
 * its row; GetSelectedRun turns the selection back into that index for ShowRun, OnView and OnSave.
 * ShowRun rebuilds the chart from scratch and decides which buttons are enabled. Runs refer to the
 * shared sample and lap arrays by first and last index, both inclusive, and these are checked
 * before the arrays are read.
 */
#include "devices/gui/GarminExercisePage.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/sizer.h>

#include "controls/ControlEvents.h"
#include "controls/HtmlStaticFit.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/records/Workout.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/GarminRunSave.h"
#include "devices/gui/GarminViewDlg.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

std::string FormatGarminRunCount(std::size_t count) {
  if (count == 0) return "There is no run stored in the Garmin device.";
  if (count == 1) return "There is 1 run stored in the Garmin device.";
  return "There are " + std::to_string(count) + " runs stored in the Garmin device.";
}

// Prefers the time of the run's first sample, converted to Unix time. Without a usable sample
// range, such as first 0 and last -1, the run's own start time is returned as stored. FillList
// uses the result both for the date and time shown and as the key for finding the workout in the
// diary, so a change here affects both.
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
  // The selected run's heart rate over the training zones.
  GetTrainingZones(m_zones);
  m_chartFont = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
  m_wndChart = new diary::CHRChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(420, 170));
  m_wndChart->SetFont(m_chartFont);
  // The chart's title and axes hold pointers to this font, so it is a member of the page and not a
  // local of the constructor.
  m_wndChart->m_title.m_pFont = &m_chartFont;
  m_wndChart->m_xAxis.m_pFont = &m_chartFont;
  m_wndChart->m_yAxis.m_pFont = &m_chartFont;
  // The bottom margin holds the time labels.
  m_wndChart->SetMargins(25, 30, 5, m_wndChart->GetCharHeight() + 8);
  m_wndChart->SetTrainingZones(&m_zones.m_zones);
  m_wndChart->m_chartType = kChartLines;
  m_wndChart->m_lineWidth = 1;
  m_wndChart->m_markerSize = 0;
  m_wndChart->m_title.m_label.SetText(LoadResString(IDS_HEART_RATE_TITLE));
  m_wndChart->m_noDataLabel.SetText(LoadResString(IDS_NO_HEART_RATE_DATA));
  // Automatic scaling is off because ShowRun sets the range and step from each run's duration.
  m_wndChart->m_xAxis.m_auto = 0;
  // The time axis runs in minutes, labelled as durations (m:ss, h:mm:ss).
  m_wndChart->m_xAxis.m_durationLabels = 1;
  m_wndChart->m_yAxis.m_auto = 0;
  // The zone bands are drawn on 0-250 bpm: the curve on the same scale.
  m_wndChart->m_yAxis.m_min = 0;
  m_wndChart->m_yAxis.m_max = 250;
  m_wndChart->m_yAxis.m_step = 50;
  top->Add(m_wndChart, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* hints = new wxBoxSizer(wxVERTICAL);
  m_btnSave = new wxButton(this, kIdSave, "&Save");
  m_btnView = new wxButton(this, kIdView, "&View");
  // The hints wrap in what the list's width leaves beside the two buttons,
  // each as tall as its lines there.
  const int hintWidth =
      std::max(120, 420 - m_btnSave->GetBestSize().x - m_btnView->GetBestSize().x - 2 * 8);
  // The width is 420 less both buttons and their two gaps of 8: with buttons 80 wide it is 420 -
  // 160 - 16 = 244, and it never falls below 120. The height of 1 is only a start, replaced by the
  // fit below.
  m_wndViewHint = new CHtmlStatic(this, kIdViewHint, ToWx(GarminViewHint(true)),
                                  wxDefaultPosition, wxSize(hintWidth, 1));
  m_wndSaveHint = new CHtmlStatic(this, kIdSaveHint,
                                  "Click <b>Save</b> to save the selected run as a workout.",
                                  wxDefaultPosition, wxSize(hintWidth, 1));
  FitHtmlHeightToText(*m_wndViewHint);
  FitHtmlHeightToText(*m_wndSaveHint);
  hints->Add(m_wndViewHint, 0, wxEXPAND);
  hints->Add(m_wndSaveHint, 0, wxEXPAND | wxTOP, 4);
  row->Add(hints, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(m_btnSave, 0, wxLEFT, 8);
  row->Add(m_btnView, 0, wxLEFT, 8);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  SetSizer(top);
  m_btnSave->Disable();
  m_btnView->Disable();

  m_btnSave->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
  m_btnView->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnView(); });
  m_wndList->Bind(EVT_ZOLM_LIST_ITEMCHANGED, [this](CListViewEvent& event) {
    event.Skip();
    OnSelectionChanged();
  });
  m_wndList->Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent& event) {
    event.Skip();
    if (event.iItem >= 0) OnView();
  });

  m_wndList->SetBkColor(GetSysColor(COLOR_WINDOW));
  if (m_pDoc) {
    // Rows get activity icons only when the document's image list is of this type; otherwise the
    // list works without them.
    if (auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList())) {
      m_wndList->SetImageList(&images->GetList(), LVSIL_SMALL);
    }
  }
  // Three equal columns that leave room for the vertical scroll bar, so that they still fit when
  // it appears: with a bar 15 wide, (420 - 15) / 3 = 135 each.
  const int width = (420 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)) / 3;
  m_wndList->InsertColumn(0, "Date", LVCFMT_LEFT, width);
  m_wndList->InsertColumn(1, "Time", LVCFMT_LEFT, width);
  m_wndList->InsertColumn(2, "Duration", LVCFMT_LEFT, width);
}

// A bound of zero counts as unset, and one such bound is enough to say that the run has no route.
bool GarminRunHasRoute(const SGARMINRUN& run) {
  return run.minLatitude != 0 && run.minLongitude != 0 && run.maxLatitude != 0 && run.maxLongitude != 0;
}

std::string GarminViewHint(bool routeShown) {
  if (routeShown) return "Click <b>View</b> to see the route of the selected run on a map.";
  return "<b>View</b> is not available: the selected run has no GPS positions to show on a map.";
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

// Looks up the diary's workout for this start time and returns its activity's icon, which marks
// the runs already in the diary. Gives -1, no icon, when there is no document, no open database or
// no match.
int CGarminExercisePage::FindRunImage(std::int64_t start) {
  if (!m_pDoc || !m_pDoc->m_Database.IsOpen()) return -1;
  CWorkoutRS rs(m_pDoc->m_Database);
  CWorkout workout;
  if (!rs.FindExactWorkout(CTime(start), workout)) return -1;
  return m_pDoc->GetActivityImage(workout.Activity, nullptr);
}

void CGarminExercisePage::FillList() {
  m_wndList->DeleteAllItems();
  // The count wraps in the list's width rather than lose its end.
  m_wndCount->SetLabel(ToWx(FormatGarminRunCount(m_pData->m_arrRuns.size())));
  m_wndCount->Wrap(m_wndList->GetSize().x);
  for (std::size_t i = 0; i < m_pData->m_arrRuns.size(); ++i) {
    const SGARMINRUN& run = m_pData->m_arrRuns[i];
    const CTime start(GetGarminRunStart(*m_pData, run));
    const int row = m_wndList->InsertItem(0, FormatShortDate(start), FindRunImage(start.GetTime()));
    m_wndList->SetItemText(row, 1, FormatTimeOfDay(start, true));
    // The run's total time is in hundredths of a second: 183460 becomes 1834.6, rounded to 1835
    // seconds.
    m_wndList->SetItemText(row, 2, FormatTimeSpan(RoundToInt(run.totalTime / 100.0), true));
    // Selection goes by this index and not by the row's number, so the two needn't agree.
    m_wndList->SetItemData(row, static_cast<LPARAM>(i));
  }
  if (m_wndList->GetItemCount() > 0) {
    m_wndList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Called explicitly because an empty list selects nothing; the chart must still be cleared and
  // the buttons greyed.
  OnSelectionChanged();
  Layout();
}

// Returns the selected run's index, or -1 when nothing is selected or the stored index doesn't fit
// the current runs, so callers need only test for a negative value.
int CGarminExercisePage::GetSelectedRun() const {
  const int item = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  if (item < 0) return -1;
  const auto run = static_cast<int>(m_wndList->GetItemData(item));
  return run >= 0 && static_cast<std::size_t>(run) < m_pData->m_arrRuns.size() ? run : -1;
}

void CGarminExercisePage::OnSelectionChanged() { ShowRun(GetSelectedRun()); }

void CGarminExercisePage::ShowRun(int runIndex) {
  diary::CHRChartCtrl& chart = *m_wndChart;
  // Everything left from the previous run goes first, since a run without samples or laps fills
  // none of it in again.
  chart.m_series.SetSize(0);
  chart.m_markers.clear();
  chart.m_markerTotal = 0;
  chart.m_showMarkers = 0;
  if (runIndex < 0 || static_cast<std::size_t>(runIndex) >= m_pData->m_arrRuns.size()) {
    m_btnSave->Disable();
    m_btnView->Disable();
    // With no run selected the general hint is shown, as the other one speaks of a selected run
    // without positions.
    ShowViewHint(true);
    chart.UpdateChart(TRUE);
    return;
  }
  const SGARMINRUN& run = m_pData->m_arrRuns[runIndex];
  const auto& samples = m_pData->m_arrSamples;
  const auto& laps = m_pData->m_arrLaps;
  const bool hasSamples = run.firstSample >= 0 && run.lastSample >= run.firstSample &&
                          static_cast<std::size_t>(run.lastSample) < samples.size();
  if (hasSamples) {
    chart.m_series.SetSize(1);
    CDataSeries& series = chart.m_series[0];
    // Both ends are inclusive: samples 10 to 14 give 5 points, with sample 10 at index 0.
    series.m_points.SetSize(run.lastSample - run.firstSample + 1);
    for (int i = run.firstSample; i <= run.lastSample; ++i) {
      CDataPoint& point = series.m_points[i - run.firstSample];
      point.m_value = samples[i].heartRate;
      // No heart rate: a gap in the curve.
      if (samples[i].heartRate == 0) point.m_flags = kMissingPointFlags;
    }
    const bool hasLaps = run.firstLap >= 0 && run.lastLap >= run.firstLap &&
                         static_cast<std::size_t>(run.lastLap) < laps.size();
    // Markers need at least two laps; a single lap's end would only mark the end of the run.
    if (hasLaps && run.lastLap - run.firstLap >= 1) {
      std::uint64_t elapsed = 0;
      for (int i = run.firstLap; i <= run.lastLap; ++i) {
        // Hundredths are summed and only each marker is rounded, so rounding errors don't add up:
        // two laps of 10040 put the markers at 100 and 201 seconds, where rounding each lap first
        // would give 200.
        elapsed += laps[i].totalTime;
        chart.m_markers.push_back(static_cast<UINT>(RoundToInt(elapsed / 100.0)));
      }
      chart.m_showMarkers = 1;
    }
  }
  const int seconds = RoundToInt(run.totalTime / 100.0);
  chart.m_markerTotal = seconds;
  chart.m_xAxis.m_min = 0;
  chart.m_xAxis.m_max = seconds / 60.0;
  // Four steps over the run: 1800 seconds give a maximum of 30 minutes and a step of 7.5. A run of
  // no duration gets 1, as a step of zero would not advance.
  chart.m_xAxis.m_step = seconds > 0 ? seconds / 60.0 / 4.0 : 1;
  chart.UpdateChart(TRUE);

  // A run without samples can be saved too; only "View" depends on the run's contents.
  m_btnSave->Enable();
  // A map needs the run's bounds; without them the hint says why View is greyed.
  const bool route = GarminRunHasRoute(run);
  m_btnView->Enable(route);
  ShowViewHint(route);
}

void CGarminExercisePage::ShowViewHint(bool routeShown) {
  const wxString hint = ToWx(GarminViewHint(routeShown));
  // An unchanged hint returns early, which spares a new layout at each selection. A changed one
  // may wrap to another number of lines, so its height is fitted again before the layout.
  if (m_wndViewHint->GetLabel() == hint) return;
  m_wndViewHint->SetLabel(hint);
  FitHtmlHeightToText(*m_wndViewHint);
  Layout();
}

void CGarminExercisePage::OnView() {
  const int run = GetSelectedRun();
  if (run < 0) return;
  CGarminViewDlg dialog(run, *m_pData, this);
  dialog.ShowModal();
}

void CGarminExercisePage::OnSave() {
  const int run = GetSelectedRun();
  if (run < 0 || !m_pDoc) return;
  // The row is noted before the save, so the icon goes to the run that was saved even if the
  // selection has moved since.
  const int item = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  SImportOptions context;
  context.several = 0;
  context.activity = 0;
  context.noReview = 0;
  CWorkout workout;
  // When nothing was saved, the row keeps its icon and the chart stays as it is.
  if (!SaveGarminRunAsWorkout(context, *m_pData, run, workout, *m_pDoc)) return;
  // The row takes the icon of the activity the workout was saved with, as FillList would find it
  // at the next activation.
  m_wndList->SetItemImage(item, m_pDoc->GetActivityImage(workout.Activity, nullptr));
  ShowRun(run);
}
