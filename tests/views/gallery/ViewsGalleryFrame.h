// The views' chart gallery: the diary's chart window (CChartCtrlEx) with its
// legend, reference lines and overlays, filled by the chart series builder
// from a diary it generates in a temporary home (twelve weeks of workouts,
// meals and weighed health records up to a fixed day). Header only: the
// gallery program and its test both build the frame.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/text/CalendarMath.h"
#include "core/db/DiaryAccess.h"
#include "core/system/GlobalState.h"
#include "core/records/Meal.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "platform/Clock.h"
#include "tests/charts/gallery/ChartGalleryFrame.h"
#include "tests/support/TempHome.h"
#include "views/ChartCtrlEx.h"
#include "views/chart/ChartHelper.h"

namespace views_gallery {

// The day the generated diary ends on (a Saturday), as "today".
inline CTime GalleryToday() { return CTime(2026, 3, 14, 12, 0, 0); }

// The constructor opens a generated diary and then adds six charts, each taking the next cell of
// the grid. The caller runs ShowAll, which sizes the frame from the number of charts, and then
// Capture. The frame changes process-wide state (profile, diet plan record, clock) and puts
// defaults back when destroyed, so two such frames must not live at the same time.
class CViewsGalleryFrame : public wxFrame {
 public:
  // Two columns of three rows fit the test's 1280 x 1024 screen; the
  // overlays' sentences need the width.
  static constexpr int kCellWidth = 620;
  // With three rows the client area comes to 10 + 2 * 630 = 1270 by 10 + 3 * 300 = 910 pixels.
  static constexpr int kCellHeight = 290;
  static constexpr int kColumns = 2;
  static constexpr int kGap = 10;

  // The resize border is taken off because the charts sit at fixed positions and do not follow the
  // frame's size.
  CViewsGalleryFrame()
      : wxFrame(nullptr, wxID_ANY, "Views chart gallery", wxPoint(0, 0), wxDefaultSize,
                wxDEFAULT_FRAME_STYLE & ~wxRESIZE_BORDER),
        m_titleFont(chart_gallery::GalleryFont(-13, FW_BOLD)) {
    m_panel = new wxPanel(this);
    m_panel->SetFont(chart_gallery::GalleryFont());
    m_panel->SetBackgroundColour(wxColour(236, 236, 236));
    // Comes before the charts, which read the open diary while they are being added.
    // AddEnergyBreakdown in turn has to precede AddMealSchedule, which draws the shares it leaves
    // in m_slotShares.
    OpenDiary();
    AddWorkoutHours();
    AddNetEnergy();
    AddBmi();
    AddActivityBars();
    AddEnergyBreakdown();
    AddMealSchedule();
  }
  // The document is closed while the temporary home still exists, since members are destroyed
  // after this body. The globals go back to default values, not to those they had before the frame
  // was built.
  ~CViewsGalleryFrame() override {
    m_doc.OnCloseDocument();
    g_currentProfile = CUserProfile();
    g_dietPlanRecord = CTypedName(kTypeDietPlan);
    ResetClock();
  }

  void ShowAll() {
    // Rounds up, so that a half-filled last row still gets its space: six charts give (6 + 1) / 2
    // = 3 rows.
    const int rows = (m_count + kColumns - 1) / kColumns;
    SetClientSize(kGap + kColumns * (kCellWidth + kGap), kGap + rows * (kCellHeight + kGap));
    // The panel is given the client size explicitly, so it covers the whole grid before the frame
    // is shown.
    m_panel->SetSize(GetClientSize());
    Show();
    Raise();
  }
  // The picture is taken from the screen, so ShowAll must have run and no other window may cover
  // the frame. Update carries out pending repaints first; without it stale content could be
  // captured.
  wxImage Capture() {
    Update();
    return chart_gallery::CaptureScreen(GetClientScreenRect());
  }
  wxRect GetClientScreenRect() const { return wxRect(ClientToScreen(wxPoint(0, 0)), GetClientSize()); }
  // Looks a chart up by the short name given to AddChart, such as "hours" or "bmi", not by its
  // title. An unknown name gives null. The panel owns the chart, so the caller must not delete it.
  CChartCtrlEx* GetChart(const std::string& name) const {
    const auto found = m_charts.find(name);
    return found == m_charts.end() ? nullptr : found->second;
  }
  // The builder's record count of each chart's run.
  int GetRecords(const std::string& name) const {
    // The breakdown and schedule charts store no count, so they give 0 just as an unknown name
    // does.
    const auto found = m_records.find(name);
    return found == m_records.end() ? 0 : found->second;
  }

 private:
  // Creates an empty chart in the next free cell, filling the grid row by row. Index 3, for
  // example, lands in column 1 of row 1, at x = 10 + 630 = 640 and y = 10 + 300 = 310. The panel,
  // as parent, deletes the chart.
  CChartCtrlEx* AddChart(const std::string& name, const char* title) {
    // The same counter later tells ShowAll how many rows to make room for.
    const int index = m_count++;
    const wxRect cell(kGap + (index % kColumns) * (kCellWidth + kGap),
                      kGap + (index / kColumns) * (kCellHeight + kGap), kCellWidth, kCellHeight);
    auto* chart = new CChartCtrlEx(m_panel, wxID_ANY, cell.GetPosition(), cell.GetSize());
    chart->m_pDoc = &m_doc;
    chart->m_backColor = chart_gallery::kWhite;
    chart->m_title.m_backColor = chart_gallery::kWhite;
    chart->m_title.m_label.SetText(title);
    // The charts share the frame's one title font through a pointer.
    chart->m_title.m_pFont = &m_titleFont;
    m_charts[name] = chart;
    return chart;
  }

  // Sets up names, clock, conversion hook and profile before the database is opened, so that
  // opening already sees them. Generate comes last because it writes into the open database.
  void OpenDiary() {
    SetAppRegistryNames("Quorvel", "ZOLM");
    // Holds "today" at the diary's last day, so the picture does not depend on when the program
    // runs.
    SetClockForTest(GalleryToday().GetTime());
    SetPreviousProgramVersion(0);
    // Replaces the database conversion by one that does nothing and returns 0.
    SetConvertDatabaseHook([](CZynDoc&, int&) { return 0; });
    // Starts from a default profile, so nothing of an earlier one mixes with the values below.
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Gallery";
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 178;
    g_currentProfile.Weight = 84;
    g_currentProfile.Year = 1980;
    g_currentProfile.ActivityLevel = 1;
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.PrefFirstWeekday = 1;
    int version = 0;
    m_doc.OpenDatabase(version);
    // The document takes over ownership of the image list.
    m_doc.InstallActivityImageList(std::make_unique<CActivityImageList>());
    SDIETPLAN plan;
    plan.nDietType = 3;  // Low Carb: 40/30/30
    // The plan goes into the global record, where code that draws or computes can find it without
    // the frame passing it on.
    WriteDietPlan(plan, g_dietPlanRecord.Blob);
    Generate();
  }

  // Twelve weeks up to today: a workout on most days (running, cycling or
  // swimming), three meals a day and a weighed health record each morning.
  void Generate() {
    CZynDatabase& db = m_doc.m_Database;
    const CTime today = GalleryToday();
    // Runs from the oldest day to today, so index counts 0 to 83 while back falls from 83 to 0.
    // The values below derive from index by remainders, which makes the diary varied yet the same
    // on each run.
    for (int back = 83; back >= 0; --back) {
      CTime day(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0);
      // Steps the date in place by calendar days, starting from midnight of today.
      AddDays(day, -back);
      const int index = 83 - back;
      CHealth health;
      health.Date = day + CTimeSpan(7 * 3600);
      // A slow fall with a five-day ripple: 86.0 on the first day and 86 - 4.98 + 0.6 = 81.62 on
      // the last.
      health.Weight = 86.0f - index * 0.06f + (index % 5) * 0.2f;
      health.Mood = 1;
      db.AddHealth(health);
      // Leaves out one day in seven, so 72 of the 84 days have a workout and the charts also meet
      // days without one.
      if (index % 7 != 3) {
        CWorkout workout;
        workout.Date = day + CTimeSpan(18 * 3600);
        const int activities[] = {1, 2, 3};
        workout.Activity = static_cast<std::int16_t>(activities[index % 3]);
        // Between 1800 and 5999 seconds, that is from half an hour to just under 100 minutes.
        workout.Duration = CTimeSpan(1800 + (index * 577) % 4200);
        // Stays between 200 and 799, well inside the 16-bit field.
        workout.Calories = static_cast<std::int16_t>(200 + (index * 37) % 600);
        workout.Distance = 5.0f + (index % 9);
        workout.Distance_Unit = 1;
        db.AddWorkout(workout);
      }
      const int hours[] = {8, 13, 19};
      const float energy[] = {500.0f + (index % 4) * 60, 800.0f + (index % 3) * 90,
                              700.0f + (index % 5) * 80};
      for (int m = 0; m < 3; ++m) {
        CMeal meal;
        meal.Date = day + CTimeSpan(hours[m] * 3600);
        // The types 0, 1 and 2 match the slots AddEnergyBreakdown sums and the order of the names
        // in AddMealSchedule.
        meal.Type = static_cast<std::int16_t>(m);
        meal.Starch = 2 + m;
        meal.Protein = 1 + (index + m) % 2;
        // Only part of the energy is entered here; the servings above supply the rest. The first
        // breakfast gets 500 * 0.5 = 250 extra, the one on the following light day 560 * 0.05 =
        // 28.
        meal.Fats = 1;
        // Every third day is a light one, below the day's need.
        meal.Extra = energy[m] * (index % 3 == 1 ? 0.05f : 0.5f);
        db.AddMeal(meal);
      }
    }
  }

  // Covers whole days and includes today, hence days - 1. Custom(14) runs from 1 March 0:00 to 14
  // March 23:59:59, and Custom(84) reaches back to 21 December, the first generated day.
  CPeriod Custom(int days) const {
    CPeriod period;
    period.type = kPeriodCustom;
    CTime to = GalleryToday();
    period.to = CTime(to.GetYear(), to.GetMonth(), to.GetDay(), 23, 59, 59);
    CTime from(to.GetYear(), to.GetMonth(), to.GetDay(), 0, 0, 0);
    period.from = AddDays(from, -(days - 1));
    return period;
  }

  void AddWorkoutHours() {
    CChartCtrlEx* chart = AddChart("hours", "Workout hours by week");
    // The series has to exist before the helper fills it by index.
    chart->m_series.SetSize(1);
    chart->m_series[0].m_color = RGB(0, 160, 0);
    CChartHelper helper(&m_doc, chart, Custom(84), nullptr);
    helper.ClearSeries();
    helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0);
    // Needs the points built above, because the scale is derived from them.
    helper.ScaleValueAxis();
    // The legend does not take its colour from the series, so a change of one must be repeated in
    // the other.
    chart->m_legend = {{RGB(0, 160, 0), "Hours"}};
    chart->m_series[0].m_points.GetAverage();
    chart->SetAverageLine(static_cast<float>(chart->m_series[0].m_points.GetAverage()));
    // The helper is local, so its record count is kept before it goes out of scope.
    m_records["hours"] = helper.m_nRecords;
    chart->UpdateChart(TRUE);
  }

  void AddNetEnergy() {
    CChartCtrlEx* chart = AddChart("balance", "Net energy per day");
    chart->m_chartType = kChartUserSeries;
    chart->m_nOverlay = kOverlayBalanceBars;
    // The second series is scratch space: it takes the energy need and the workouts, is subtracted
    // from the first and is then dropped.
    chart->m_series.SetSize(2);
    CChartHelper helper(&m_doc, chart, Custom(14), nullptr);
    helper.ClearSeries();
    helper.BuildMealSeries(0, &CChartHelper::CollectMealEnergy, kChartFlagPerDay, 0);
    helper.BuildWorkoutSeries(1, &CChartHelper::CollectWorkoutEnergy,
                              kChartFlagEnergyNeed | kChartFlagPerDay);
    // The balance: eaten less burnt, one series.
    CDataPointColl& eaten = chart->m_series[0].m_points;
    const CDataPointColl& burnt = chart->m_series[1].m_points;
    // Pairs the two series by position, as both were built over the same period, and stops at the
    // shorter one.
    for (int i = 0; i < eaten.GetSize() && i < burnt.GetSize(); ++i) {
      // A missing side counts as 0, so a day without meals shows its full burn as a negative
      // balance. 1900 eaten and 2300 burnt give -400.
      eaten[i].m_value = (eaten[i].IsMissing() ? 0 : eaten[i].m_value) -
                         (burnt[i].IsMissing() ? 0 : burnt[i].m_value);
      // The flags described the eaten energy; the point now holds a balance of its own.
      eaten[i].m_flags = 0;
    }
    // Drops the scratch series before scaling, so that the burnt energy does not stretch the axis.
    // The reference to its points must not be used after this.
    chart->m_series.SetSize(1);
    chart->AutoScaleValueAxis();
    int low = 0, high = 0;
    double step = 0;
    CalcAxisRange(static_cast<int>(chart->m_yAxis.m_min), static_cast<int>(chart->m_yAxis.m_max),
                  low, high, step, false);
    // Makes the axis symmetric, which puts zero in the middle. A range of -1500 to 500 becomes
    // -1500 to 1500 with a grid step of 750.
    const int bound = std::max(std::abs(low), std::abs(high));
    chart->m_yAxis.SetRange(-bound, bound, bound / 2.0);
    chart->m_yAxis.m_originLabel = 1;
    m_records["balance"] = helper.m_nRecords;
    chart->UpdateChart(TRUE);
  }

  void AddBmi() {
    CChartCtrlEx* chart = AddChart("bmi", "Body mass index");
    chart->m_chartType = kChartUserSeries;
    chart->m_nOverlay = kOverlayBmiBands;
    chart->m_series.SetSize(1);
    chart->m_series[0].m_color = RGB(0, 0, 160);
    CChartHelper helper(&m_doc, chart, Custom(84), nullptr);
    helper.ClearSeries();
    helper.BuildHealthSeries(0, &CChartHelper::CollectBMI, 0);
    // A fixed range that holds the generated data: at a height of 178 cm the weights of 81.2 to
    // 86.56 kg give an index of about 25.6 to 27.3.
    chart->m_yAxis.SetRange(22, 30, 2);
    chart->m_yAxis.m_originLabel = 1;
    m_records["bmi"] = helper.m_nRecords;
    chart->UpdateChart(TRUE);
  }

  void AddActivityBars() {
    CChartCtrlEx* chart = AddChart("activities", "Hours per activity");
    chart->m_chartType = kChartUserChart;
    chart->m_nOverlay = kOverlayActivityBars;
    chart->m_series.SetSize(1);
    // One row per activity: the hours of each, as the per-activity chart
    // kind sums them.
    std::map<int, double> hours;
    CWorkout workout;
    // Walks the workouts of the whole diary by date, with no period applied.
    for (BOOL found = m_doc.m_WorkoutRS.FindFirstWorkout(workout); found;
         found = m_doc.m_WorkoutRS.ReadWorkoutByDateNext(workout))
      hours[workout.Activity] += workout.Duration.GetTotalSeconds() / 3600.0;
    // Closed after the walk, so the record set is not left open for later readers.
    m_doc.m_WorkoutRS.Close();
    double most = 0;
    // The map is ordered by activity number. Point and label are added in the same pass, which
    // keeps each label at the index of its bar.
    for (const auto& [activity, value] : hours) {
      CDataPoint point;
      point.m_value = value;
      chart->m_series[0].m_points.Add(point);
      CLabel label;
      label.m_hIcon = activity;
      chart->m_labels.Add(label);
      most = std::max(most, value);
    }
    // The longest bar fills the axis, divided into quarters. The generated diary has workouts, so
    // the range is not empty.
    chart->m_yAxis.SetRange(0, most, most / 4);
    chart->m_yAxis.m_hmLabels = 1;
    m_records["activities"] = static_cast<int>(hours.size());
    // No series builder ran for this chart, so the flag is set by hand.
    chart->m_hasData = TRUE;
    chart->Refresh();
  }

  // Fills a chart with one series per row, each holding a single point. Names and shares run in
  // parallel and must be of equal length; planned is either empty or just as long.
  void AddShareRows(CChartCtrlEx* chart, const std::vector<const char*>& names,
                    const std::vector<double>& shares, const std::vector<int>& planned) {
    chart->m_chartType = kChartUserChart;
    chart->m_series.SetSize(static_cast<int>(names.size()));
    const COLORREF colors[] = {RGB(0, 112, 192), RGB(0, 160, 0), RGB(230, 120, 0)};
    for (int i = 0; i < chart->m_series.GetSize(); ++i) {
      CDataSeries& series = chart->m_series[i];
      series.m_name.SetText(names[static_cast<size_t>(i)]);
      series.m_color = colors[i % 3];
      CDataPoint point;
      point.m_value = shares[static_cast<size_t>(i)];
      // The point's flags carry the planned percentage here as a plain number, not as a set of
      // bits.
      if (!planned.empty()) point.m_flags = static_cast<DWORD>(planned[static_cast<size_t>(i)]);
      series.m_points.Add(point);
    }
    chart->m_hasData = TRUE;
    chart->Refresh();
  }

  // The energy breakdown of the meals of the last four weeks.
  void AddEnergyBreakdown() {
    // The overlay writes its own sentence where the title would be.
    CChartCtrlEx* chart = AddChart("breakdown", "");
    chart->m_nOverlay = kOverlayEnergyBreakdown;
    double carbs = 0, protein = 0, fat = 0;
    double slots[3] = {};
    CMeal meal;
    // The walk has no date limit, so the 252 meals of the twelve weeks are summed.
    for (BOOL found = m_doc.m_MealRS.FindFirstMeal(meal); found;
         found = m_doc.m_MealRS.ReadMealByDateNext(meal)) {
      int energy = 0, c = 0, p = 0, f = 0;
      meal.GetEnergyBreakdown(&energy, &c, &p, &f, nullptr, 0);
      carbs += c;
      protein += p;
      fat += f;
      // The check keeps a meal of another type from indexing past the three slots; its nutrients
      // still count in the shares above.
      if (meal.Type >= 0 && meal.Type < 3) slots[meal.Type] += energy;
    }
    m_doc.m_MealRS.Close();
    // At least 1, so that a diary without energy gives shares of 0 instead of a division by zero.
    const double sum = std::max(1.0, carbs + protein + fat);
    AddShareRows(chart, {"Carbs", "Protein", "Fat"},
                 {100 * carbs / sum, 100 * protein / sum, 100 * fat / sum}, {});
    const double total = std::max(1.0, slots[0] + slots[1] + slots[2]);
    // Kept for AddMealSchedule; the three shares add up to 100 as long as the meals have energy.
    m_slotShares = {100 * slots[0] / total, 100 * slots[1] / total, 100 * slots[2] / total};
  }

  void AddMealSchedule() {
    CChartCtrlEx* chart = AddChart("schedule", "");
    chart->m_nOverlay = kOverlayMealSchedule;
    // The planned shares of 40, 30 and 30 percent go beside the actual ones, in the order of the
    // names.
    AddShareRows(chart, {"Breakfast", "Lunch", "Dinner"}, m_slotShares, {40, 30, 30});
  }

  CTempHome m_home;  // the generated diary lives here, never in the user's folders
  // Declared after the temporary home, so it is constructed later and destroyed earlier, while the
  // folder still exists.
  CZynDoc m_doc;
  wxFont m_titleFont;
  wxPanel* m_panel = nullptr;
  int m_count = 0;
  // Pointers for lookup only; the panel owns the charts.
  std::map<std::string, CChartCtrlEx*> m_charts;
  std::map<std::string, int> m_records;
  std::vector<double> m_slotShares;
};

}  // namespace views_gallery
