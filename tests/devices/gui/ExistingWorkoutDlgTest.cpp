// "Existing Workout" for a run and the runs page's chart and buttons, over a
// diary of the test's own.
#include "devices/gui/ExistingWorkoutDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "charts/ChartGeometry.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "devices/gui/GarminExercisePage.h"
#include "devices/gui/GarminPropertySheet.h"
#include "devices/gui/HrmImport.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "tests/core/DocDataFixture.h"

namespace {

class ExistingWorkoutDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
  }
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    dlg_ = nullptr;
    wxYield();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  void Add(int hour, int minute, std::int16_t activity = 4) {
    CWorkout workout;
    workout.ProfileId = kProfile;
    workout.Date = CTime(2009, 6, 1, hour, minute, 0);
    workout.Activity = activity;
    workout.Duration = CTimeSpan(1800);
    ASSERT_TRUE(doc().AddWorkout(workout));
  }
  CExistingWorkoutDlg& Open() {
    dlg_ = new CExistingWorkoutDlg(CTime(2009, 6, 1, 10, 0, 0), &doc());
    dlg_->OnInitDialog();
    return *dlg_;
  }
  int Checked() {
    for (int i = 0; i < 3; ++i)
      if (dlg_->m_wndChoices[i]->GetValue()) return i;
    return -1;
  }

  CFixedLocaleProvider locale_;
  CExistingWorkoutDlg* dlg_ = nullptr;
};

TEST_F(ExistingWorkoutDlgTest, PreselectsAWorkoutWithinFiveMinutes) {
  Add(10, 4);
  Add(9, 0);
  Add(23, 59);
  Add(0, 0);
  // Another day is not listed.
  CWorkout other;
  other.ProfileId = kProfile;
  other.Date = CTime(2009, 6, 2, 0, 0, 0);
  ASSERT_TRUE(doc().AddWorkout(other));
  CExistingWorkoutDlg& dlg = Open();
  ASSERT_EQ(4, dlg.m_wndList->GetItemCount());
  EXPECT_EQ(1, Checked());
  const int selected = dlg.m_wndList->GetNextItem(-1, LVNI_SELECTED);
  EXPECT_EQ("10:04", dlg.m_wndList->GetItemText(selected, 1));
  // The label wraps at blanks.
  std::string label = FromWx(dlg.m_wndLabel->GetLabel());
  for (char& c : label)
    if (c == '\n') c = ' ';
  EXPECT_EQ("There are 4 workouts on the same day.  You can add the data to a new workout or "
            "update an existing workout. Click Cancel to close this window without making any "
            "change.",
            label);
  dlg.OnOK();
  EXPECT_EQ(1, dlg.m_nChoice);
  EXPECT_EQ(CTime(2009, 6, 1, 10, 4, 0), dlg.m_resultWorkout.Date);
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
}

TEST_F(ExistingWorkoutDlgTest, WorkoutBeyondFiveMinutesIsOnlyListed) {
  Add(10, 6);
  CExistingWorkoutDlg& dlg = Open();
  ASSERT_EQ(1, dlg.m_wndList->GetItemCount());
  EXPECT_EQ(0, Checked());
  // The choices explained for one workout as for several.
  std::string label = FromWx(dlg.m_wndLabel->GetLabel());
  for (char& c : label)
    if (c == '\n') c = ' ';
  EXPECT_EQ("There is 1 workout on the same day.  You can add the data to a new workout or "
            "update an existing workout. Click Cancel to close this window without making any "
            "change.",
            label);

  // Attach only without a row: the dialog stays. (A radio group on GTK
  // always holds a choice, so "Please make a selection." cannot come here.)
  dlg.m_wndList->SetItemState(-1, 0, LVIS_SELECTED);
  dlg.m_wndChoices[2]->SetValue(true);
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Please select a workout.", ui().boxes[0].text);
  EXPECT_NE(IDOK, dlg.GetReturnCode());
}

// A workout at the run's very start leaves no room for a new one: "Add a new
// workout." is not offered (the editor's OK would refuse the time), the
// workout at the start is chosen for the update even beside one closer
// than five minutes.
TEST_F(ExistingWorkoutDlgTest, AWorkoutAtTheSameStartOffersNoNewWorkout) {
  Add(9, 58);
  Add(10, 0);
  Add(10, 2);
  CExistingWorkoutDlg& dlg = Open();
  ASSERT_EQ(3, dlg.m_wndList->GetItemCount());
  EXPECT_FALSE(dlg.m_wndChoices[0]->IsEnabled());
  // The greyed choice says why, in sight.
  ASSERT_TRUE(dlg.m_wndNoNewReason->IsShown());
  std::string reason = FromWx(dlg.m_wndNoNewReason->GetLabel());
  std::replace(reason.begin(), reason.end(), '\n', ' ');  // wrapped to the list's width
  EXPECT_EQ("A workout already starts at that second: the file can update it or be attached to it.", reason);
  EXPECT_GT(dlg.m_wndNoNewReason->GetPosition().y, dlg.m_wndChoices[0]->GetPosition().y);
  EXPECT_LT(dlg.m_wndNoNewReason->GetPosition().y, dlg.m_wndChoices[1]->GetPosition().y);
  EXPECT_TRUE(dlg.m_wndChoices[1]->IsEnabled());
  EXPECT_EQ(1, Checked());
  const int selected = dlg.m_wndList->GetNextItem(-1, LVNI_SELECTED);
  EXPECT_EQ("10:00", dlg.m_wndList->GetItemText(selected, 1));
  // Chosen anyway (a radio set by code): refused, the dialog stays.
  dlg.m_wndChoices[0]->SetValue(true);
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(kRunSameTimeMessage, ui().boxes[0].text);
  EXPECT_NE(IDOK, dlg.GetReturnCode());
  EXPECT_TRUE(HasWorkoutAtSameTime(doc(), CTime(2009, 6, 1, 10, 0, 0)));
  EXPECT_FALSE(HasWorkoutAtSameTime(doc(), CTime(2009, 6, 1, 10, 0, 1)));
}

TEST_F(ExistingWorkoutDlgTest, AWorkoutCloseToTheStartLeavesANewWorkoutOffered) {
  Add(10, 1);
  CExistingWorkoutDlg& dlg = Open();
  EXPECT_TRUE(dlg.m_wndChoices[0]->IsEnabled());
  EXPECT_FALSE(dlg.m_wndNoNewReason->IsShown());
  EXPECT_EQ(1, Checked());
}

TEST_F(ExistingWorkoutDlgTest, EmptyDayAnswersAddWithoutAWindow) {
  Add(10, 0);  // another day's search must not see it
  int choice = -1;
  CWorkout chosen;
  EXPECT_EQ(IDOK, RunExistingWorkoutDlg(nullptr, doc(), CTime(2009, 6, 2, 10, 0, 0), choice, chosen));
  EXPECT_EQ(0, choice);
  EXPECT_FALSE(HasWorkoutOnDay(doc(), CTime(2009, 6, 2, 10, 0, 0)));
  EXPECT_TRUE(HasWorkoutOnDay(doc(), CTime(2009, 6, 1, 23, 0, 0)));
}

// The runs page over a container of the test's own.
class GarminRunsPageTest : public ExistingWorkoutDlgTest {
 protected:
  void TearDown() override {
    if (sheet_) sheet_->Destroy();
    sheet_ = nullptr;
    ExistingWorkoutDlgTest::TearDown();
  }
  CGarminExercisePage& Page(CGarminData& data) {
    sheet_ = new CGarminPropertySheet(nullptr, &doc());
    page_ = new CGarminExercisePage(sheet_, &data, &doc());
    return *page_;
  }
  CGarminPropertySheet* sheet_ = nullptr;
  CGarminExercisePage* page_ = nullptr;
};

void AddRun(CGarminData& data, int samples, int laps, bool positions) {
  SGARMINRUN run;
  run.firstLap = static_cast<int>(data.m_arrLaps.size());
  run.firstSample = static_cast<int>(data.m_arrSamples.size());
  for (int i = 0; i < laps; ++i) {
    SGARMINLAP lap;
    lap.totalTime = i == 0 ? 180000 : 185050;
    data.m_arrLaps.push_back(lap);
    run.totalTime += lap.totalTime;
  }
  for (int i = 0; i < samples; ++i) {
    SGARMINSAMPLE sample;
    sample.time = 612784800u + i;
    sample.heartRate = i % 365 == 7 ? 0 : 140;
    data.m_arrSamples.push_back(sample);
  }
  run.lastLap = static_cast<int>(data.m_arrLaps.size()) - 1;
  run.lastSample = static_cast<int>(data.m_arrSamples.size()) - 1;
  if (positions) {
    run.minLatitude = 50;
    run.maxLatitude = 51;
    run.minLongitude = 7;
    run.maxLongitude = 8;
  }
  data.m_arrRuns.push_back(run);
}

TEST_F(GarminRunsPageTest, ShowsTheSelectedRunsHeartRateAndLaps) {
  CGarminData data;
  AddRun(data, 3651, 2, true);
  AddRun(data, 100, 1, false);
  AddRun(data, 0, 1, true);
  CGarminExercisePage& page = Page(data);
  diary::CHRChartCtrl& chart = *page.m_wndChart;
  EXPECT_EQ(LoadResString(IDS_HEART_RATE_TITLE), chart.m_title.m_label.GetText());
  EXPECT_EQ(LoadResString(IDS_NO_HEART_RATE_DATA), chart.m_noDataLabel.GetText());
  EXPECT_EQ(0, chart.m_yAxis.m_min);
  EXPECT_EQ(250, chart.m_yAxis.m_max);
  // A heart rate lies in the band of its zone: the curve's scale is the
  // bands' one.
  const SChartRect plot{0, 0, 400, 250};
  STRAININGZONE zone;
  zone.nLow = 130;
  zone.nHigh = 149;
  const SChartRect band = chart.ZoneBandRect(plot, zone);
  const double span = chart.m_yAxis.m_max - chart.m_yAxis.m_min;
  for (int bpm : {130, 140, 149}) {
    const int y = plot.bottom - static_cast<int>((bpm - chart.m_yAxis.m_min) / span * plot.Height());
    EXPECT_GE(y, band.top) << bpm;
    EXPECT_LE(y, band.bottom) << bpm;
  }

  page.ShowRun(0);
  ASSERT_EQ(1, chart.m_series.GetSize());
  ASSERT_EQ(3651, chart.m_series[0].m_points.GetSize());
  int gaps = 0;
  for (int i = 0; i < 3651; ++i) gaps += chart.m_series[0].m_points[i].IsMissing() ? 1 : 0;
  EXPECT_EQ(10, gaps);
  EXPECT_EQ((std::vector<UINT>{1800, 3651}), chart.m_markers);
  EXPECT_EQ(3651, chart.m_markerTotal);
  // The time axis in minutes, its ticks labelled as times of the run, with
  // room for them under the plot.
  EXPECT_DOUBLE_EQ(3651 / 60.0, chart.m_xAxis.m_max);
  EXPECT_TRUE(chart.m_xAxis.m_showTicks);
  EXPECT_TRUE(chart.m_xAxis.m_showTickLabels);
  EXPECT_EQ("1:00:51", chart.m_xAxis.FormatTickValue(chart.m_xAxis.m_max));
  EXPECT_EQ("15:13", chart.m_xAxis.FormatTickValue(chart.m_xAxis.m_step));
  EXPECT_GE(chart.GetClientSize().y - chart.m_xAxis.m_rect.bottom, chart.GetCharHeight());
  EXPECT_TRUE(page.m_btnSave->IsEnabled());
  EXPECT_TRUE(page.m_btnView->IsEnabled());
  const std::string viewHint = "Click <b>View</b> to see the route of the selected run on a map.";
  EXPECT_EQ(viewHint, FromWx(page.m_wndViewHint->GetLabel()));

  page.ShowRun(1);  // one lap, no position
  EXPECT_TRUE(chart.m_markers.empty());
  EXPECT_FALSE(chart.m_showMarkers);
  EXPECT_TRUE(page.m_btnSave->IsEnabled());
  EXPECT_FALSE(page.m_btnView->IsEnabled());
  // A greyed View under a hint that says to click it: the hint says why.
  EXPECT_EQ("<b>View</b> is not available: the selected run has no GPS positions to show on a map.",
            FromWx(page.m_wndViewHint->GetLabel()));
  page.ShowRun(0);
  EXPECT_EQ(viewHint, FromWx(page.m_wndViewHint->GetLabel()));
  page.ShowRun(1);

  page.ShowRun(2);  // no samples
  EXPECT_EQ(0, chart.m_series.GetSize());
  EXPECT_FALSE(chart.m_hasData);

  // The list's selection drives it; none disables both buttons.
  page.OnSetActive();
  EXPECT_EQ(2, page.GetSelectedRun());  // the last run comes first
  page.m_wndList->SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(-1, page.GetSelectedRun());
  EXPECT_FALSE(page.m_btnSave->IsEnabled());
  EXPECT_FALSE(page.m_btnView->IsEnabled());
  page.m_wndList->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(0, page.GetSelectedRun());
  EXPECT_EQ(3651, chart.m_series[0].m_points.GetSize());
}

}  // namespace
