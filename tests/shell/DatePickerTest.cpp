// The Journal page's date picker: its grid follows the profile's first
// weekday and the current-month-last switch, picks go to the owner, days with
// the profile's records are bold, and each rebuild reads only the days not
// yet loaded.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/Workout.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "tests/core/DocTest.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Counts the picker's repaint requests.
class CCountingPicker : public CPNDatePickerWnd {
 public:
  using CPNDatePickerWnd::CPNDatePickerWnd;
  void Refresh(bool erase = true, const wxRect* rect = nullptr) override {
    ++refreshes;
    CPNDatePickerWnd::Refresh(erase, rect);
  }
  int refreshes = 0;
};

// A window that records the picks it receives.
class CPickSink : public wxFrame {
 public:
  CPickSink() : wxFrame(nullptr, wxID_ANY, "Picker", wxPoint(30, 30), wxSize(300, 800)) {
    Bind(EVT_ZOLM_DATE_PICKED, [this](CMonthGridEvent& e) { picks.push_back(e.GetDay()); });
  }
  std::vector<SGridDay> picks;
};

class CPickOwner : public wxWindow {
 public:
  explicit CPickOwner(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
    Bind(EVT_ZOLM_DATE_PICKED, [this](CMonthGridEvent& e) { picks.push_back(e.GetDay()); });
  }
  std::vector<SGridDay> picks;
};

// A record source that serves fixed records and remembers what was asked.
class CRecordingSource : public IPickerRecordSource {
 public:
  struct Ask {
    Kind kind;
    SGridDay first, last;
    bool operator==(const Ask&) const = default;
  };

  bool FindFirstFromDate(Kind kind, const COleDateTime& first, const COleDateTime& last,
                         SPickerRecord& record) override {
    asks.push_back({kind, SGridDay::FromOleDate(first), SGridDay::FromOleDate(last)});
    pos_[kind] = 0;
    // The finds start at 00:00 of the first day.
    const COleDateTime from = SGridDay::FromOleDate(first).ToOleDate();
    while (pos_[kind] < records[kind].size() && records[kind][pos_[kind]].date < from) ++pos_[kind];
    return ReadNext(kind, record);
  }
  bool ReadNext(Kind kind, SPickerRecord& record) override {
    if (pos_[kind] >= records[kind].size()) return false;
    record = records[kind][pos_[kind]++];
    return true;
  }
  void Close(Kind /*kind*/) override { ++closes; }
  bool IsActivityInFilter(int activity) override { return activity != 40; }

  std::vector<SPickerRecord> records[3];
  std::vector<Ask> asks;
  int closes = 0;

 private:
  std::size_t pos_[3] = {0, 0, 0};
};

COleDateTime Noon(int y, int m, int d) { return COleDateTime(y, m, d, 12, 0, 0); }

// The days of the visible range drawn with the bold font.
std::set<SGridDay> BoldDays(const CPNDatePickerWnd& picker) {
  std::set<SGridDay> bold;
  for (SGridDay d = picker.GetFirstVisibleDay(); d <= picker.GetLastVisibleDay();
       d = AddGridDays(d, 1))
    if (picker.GetDayFont(d).GetWeight() == picker.GetBoldFont().GetWeight()) bold.insert(d);
  return bold;
}

}  // namespace

// --- The grid -----------------------------------------------------------------

class DatePickerGridTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_currentProfile.PrefFirstWeekday;
    frame_ = new CPickSink;
    picker_ = new CCountingPicker(frame_, 2300, wxPoint(0, 0), wxSize(220, 600));
    picker_->SetMonthCountRange(3, 3);
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    g_currentProfile.PrefFirstWeekday = saved_;
    ZolmTest::TearDown();
  }

  std::int32_t saved_ = 0;
  CPickSink* frame_ = nullptr;
  CCountingPicker* picker_ = nullptr;
};

TEST_F(DatePickerGridTest, FirstWeekdayFollowsTheProfile) {
  // The setting counts 0 Saturday, 1 Sunday, 2 Monday; the grid 0 Monday.
  const int expected[3] = {5, 6, 0};
  for (int setting = 0; setting < 3; ++setting) {
    g_currentProfile.PrefFirstWeekday = setting;
    picker_->RebuildMonths();
    EXPECT_EQ(expected[setting], picker_->GetFirstDayOfWeek());
    EXPECT_EQ(expected[setting], picker_->GetLayout().WeekdayOfColumn(0));
  }
  // Saturday 4 April 2026 opens a row when Saturday is first.
  g_currentProfile.PrefFirstWeekday = 0;
  picker_->SetAnchorMonth({2026, 6});
  const CMonthGridLayout& layout = picker_->GetLayout();
  EXPECT_EQ(layout.MonthRect(0).x, layout.DayRect({2026, 4, 4}).x);
}

TEST_F(DatePickerGridTest, CurrentMonthLastDecidesTheMonthsShown) {
  EXPECT_EQ(1, picker_->m_nCurrentMonthLast);
  picker_->SetAnchorMonth({2026, 6});
  EXPECT_EQ(3, picker_->GetMonthCount());
  EXPECT_EQ((SGridDay{2026, 4, 1}), picker_->GetFirstVisibleDay());
  EXPECT_EQ((SGridDay{2026, 6, 30}), picker_->GetLastVisibleDay());

  picker_->m_nCurrentMonthLast = 0;
  picker_->SetAnchorMonth({9999, 11});
  EXPECT_EQ((SGridDay{9999, 10, 1}), picker_->GetFirstVisibleDay());
  EXPECT_EQ((SGridDay{9999, 12, 31}), picker_->GetLastVisibleDay());

  // Scrolling to a day makes its month the first one shown.
  picker_->m_nCurrentMonthLast = 1;
  picker_->ScrollToFirstDay(Noon(2025, 11, 20));
  EXPECT_EQ((SGridDay{2025, 11, 1}), picker_->GetFirstVisibleDay());
  EXPECT_EQ((SGridDay{2026, 1, 31}), picker_->GetLastVisibleDay());
}

TEST_F(DatePickerGridTest, MonthCountFollowsThePaneHeight) {
  picker_->SetMonthCountRange(1, 12);
  const SMonthGridMetrics& m = picker_->GetLayout().Metrics();
  for (int months : {1, 4, 12}) {
    picker_->SetSize(220, 2 * m.margin + months * m.MonthHeight() + (months - 1) * m.gap);
    EXPECT_EQ(months, picker_->GetMonthCount());
  }
  picker_->SetSize(220, 10);
  EXPECT_EQ(1, picker_->GetMonthCount());
  picker_->SetSize(220, 30000);
  EXPECT_EQ(12, picker_->GetMonthCount());
}

// The navigator's column takes the month column's width, and the buttons'
// fitting its one-month height, before the picker is made: measured on the
// parent, they are the made picker's best size, whatever the parent's font.
TEST_F(DatePickerGridTest, TheColumnIsMeasuredWithoutThePickerAsTheMadePickerMeasuresIt) {
  auto* plain = new wxWindow(frame_, wxID_ANY, wxPoint(230, 0), wxSize(60, 60));
  auto* large = new wxWindow(frame_, wxID_ANY, wxPoint(230, 100), wxSize(60, 60));
  large->SetFont(wxFontInfo(20).Bold());
  for (wxWindow* parent : {static_cast<wxWindow*>(frame_), plain, large}) {
    for (int months : {1, 2, 5, 12}) {
      SCOPED_TRACE(testing::Message() << "months " << months << ", parent font "
                                      << parent->GetFont().GetPointSize());
      auto* picker = new CPNDatePickerWnd(parent, wxID_ANY);
      picker->SetMonthCountRange(months, 12);
      const wxSize measured = CMonthGrid::MeasureBestClientSize(*parent, months);
      EXPECT_EQ(measured.x, picker->GetBestSize().x);
      EXPECT_EQ(measured.y, picker->GetBestSize().y);
      picker->Destroy();
    }
  }
}

TEST_F(DatePickerGridTest, PicksGoToTheOwnerOrElseTheParent) {
  picker_->SetAnchorMonth({2026, 6});
  picker_->PickDay({2026, 5, 14});
  ASSERT_TRUE(PumpUntil([&] { return frame_->picks.size() == 1; }));
  EXPECT_EQ((SGridDay{2026, 5, 14}), frame_->picks[0]);

  auto* owner = new CPickOwner(frame_);
  picker_->SetOwner(owner);
  EXPECT_EQ(owner, picker_->GetNotifyTarget());
  const wxRect cell = picker_->GetLayout().DayRect({2026, 6, 2});
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
  picker_->GetEventHandler()->ProcessEvent(down);
  ASSERT_TRUE(PumpUntil([&] { return owner->picks.size() == 1; }));
  EXPECT_EQ((SGridDay{2026, 6, 2}), owner->picks[0]);
  EXPECT_EQ(1u, frame_->picks.size());
}

TEST_F(DatePickerGridTest, BackgroundIsWhite) {
  wxBitmap bitmap(picker_->GetClientSize());
  {
    wxMemoryDC dc(bitmap);
    picker_->Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(255, image.GetRed(1, 1));
  EXPECT_EQ(255, image.GetGreen(1, 1));
  EXPECT_EQ(255, image.GetBlue(1, 1));
}

// --- Asked ranges, through the recording source --------------------------------

class DatePickerRangesTest : public DatePickerGridTest {
 protected:
  using Ask = CRecordingSource::Ask;
  void SetUp() override {
    DatePickerGridTest::SetUp();
    picker_->SetRecordSource(&source_);
    picker_->SetAnchorMonth({2026, 6});  // April to June 2026
  }
  // The asks since the last call, for the meals only (every kind in the
  // filter is asked the same range).
  std::vector<Ask> TakeAsks(IPickerRecordSource::Kind kind = IPickerRecordSource::kMeals) {
    std::vector<Ask> out;
    for (const Ask& a : source_.asks)
      if (a.kind == kind) out.push_back(a);
    source_.asks.clear();
    return out;
  }

  CRecordingSource source_;
};

TEST_F(DatePickerRangesTest, EachRebuildAsksOnlyForNewDays) {
  using K = IPickerRecordSource;
  picker_->SetRecordFilter(7);
  EXPECT_TRUE(source_.asks.empty());  // marking still off
  picker_->EnableMarking();
  ASSERT_EQ(3u, source_.asks.size());
  EXPECT_EQ((std::vector<Ask>{{K::kMeals, {2026, 4, 1}, {2026, 6, 30}},
                              {K::kWorkouts, {2026, 4, 1}, {2026, 6, 30}},
                              {K::kHealth, {2026, 4, 1}, {2026, 6, 30}}}),
            source_.asks);
  source_.asks.clear();

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<Ask> expected;
  };
  const std::vector<Step> steps = {
      {"back one month", [&] { picker_->ScrollMonths(-1); },
       {{K::kMeals, {2026, 3, 1}, {2026, 4, 1}}}},
      {"forward inside the loaded range", [&] { picker_->ScrollMonths(1); }, {}},
      {"forward one month", [&] { picker_->ScrollMonths(1); },
       {{K::kMeals, {2026, 6, 30}, {2026, 7, 31}}}},
      {"jump elsewhere", [&] { picker_->SetAnchorMonth({2027, 12}); },
       {{K::kMeals, {2027, 10, 1}, {2027, 12, 31}}}},
      {"rebuild, same range", [&] { picker_->RebuildMonths(); }, {}},
      {"two more months before the loaded ones", [&] { picker_->SetMonthCountRange(5, 5); },
       {{K::kMeals, {2027, 8, 1}, {2027, 10, 1}}}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(step.expected, TakeAsks()) << step.what;
  }
  EXPECT_EQ((SGridDay{2027, 8, 1}), SGridDay::FromOleDate(picker_->m_dtLoadedFirst));
  EXPECT_EQ((SGridDay{2027, 12, 31}), SGridDay::FromOleDate(picker_->m_dtLoadedLast));
}

TEST_F(DatePickerRangesTest, FilterChangesReloadOnlyWhenTheLowBitsDiffer) {
  using K = IPickerRecordSource;
  source_.records[K::kMeals] = {{Noon(2026, 5, 3), 0}};
  source_.records[K::kWorkouts] = {{Noon(2026, 5, 4), 4}, {Noon(2026, 5, 6), 40}};
  picker_->EnableMarking();  // filter -1 still: every kind read
  source_.asks.clear();
  source_.closes = 0;
  picker_->SetRecordFilter(7);
  EXPECT_EQ(3u, source_.asks.size());
  source_.asks.clear();
  EXPECT_EQ((std::set<SGridDay>{{2026, 5, 3}, {2026, 5, 4}}), BoldDays(*picker_));

  // 15 has the same low three bits as 7: nothing read or repainted, the
  // marks kept.
  picker_->refreshes = 0;
  picker_->SetRecordFilter(15);
  EXPECT_TRUE(source_.asks.empty());
  EXPECT_EQ(0, picker_->refreshes);
  EXPECT_EQ(7, picker_->GetRecordFilter());
  EXPECT_EQ(2u, picker_->m_mapMarkedDays.size());

  // A new value empties the map, reads the visible range and repaints.
  picker_->SetRecordFilter(2);
  EXPECT_GE(picker_->refreshes, 1);
  EXPECT_EQ((std::vector<Ask>{{K::kWorkouts, {2026, 4, 1}, {2026, 6, 30}}}), source_.asks);
  EXPECT_EQ((std::set<SGridDay>{{2026, 5, 4}}), BoldDays(*picker_));
  source_.asks.clear();

  picker_->SetRecordFilter(0);
  EXPECT_TRUE(source_.asks.empty());
  EXPECT_TRUE(picker_->m_mapMarkedDays.empty());
  EXPECT_TRUE(BoldDays(*picker_).empty());
  EXPECT_EQ(4, source_.closes);  // each walk closed
}

// Marking off: the filter is kept but nothing is read, and nothing counts as
// loaded; turning marking on marks the visible range.
TEST_F(DatePickerRangesTest, MarkingOffReadsNothingAndLoadsNothing) {
  source_.records[IPickerRecordSource::kHealth] = {{Noon(2026, 6, 9), 0}};
  EXPECT_FALSE(picker_->IsMarkingEnabled());
  picker_->SetRecordFilter(4);
  picker_->ScrollMonths(-1);
  picker_->ScrollMonths(1);
  EXPECT_TRUE(source_.asks.empty());
  EXPECT_FALSE(picker_->m_dtLoadedFirst.IsValid());
  EXPECT_FALSE(picker_->m_dtLoadedLast.IsValid());
  EXPECT_TRUE(BoldDays(*picker_).empty());

  picker_->EnableMarking();
  EXPECT_EQ((std::vector<Ask>{{IPickerRecordSource::kHealth, {2026, 4, 1}, {2026, 6, 30}}}),
            source_.asks);
  EXPECT_EQ((std::set<SGridDay>{{2026, 6, 9}}), BoldDays(*picker_));
}

// --- Marking on a diary file ----------------------------------------------------

class DatePickerMarkingTest : public DocTest {
 protected:
  static constexpr int kOtherProfile = 2;

  void SetUp() override {
    DocTest::SetUp();
    ASSERT_TRUE(doc().OnNewDocument());
    g_currentProfileId = kProfile;
    AddMeal(2026, 4, 2);
    AddMeal(2026, 5, 20);
    AddMeal(2026, 6, 11);  // also holds a filtered-out workout
    AddWorkout(2026, 4, 15, 4);
    AddWorkout(2026, 6, 11, 40);  // activity outside the filter
    AddWorkout(2026, 6, 12, 40);  // alone on its day
    AddWorkout(2026, 6, 13, 4, kWorkoutTemplate);
    AddHealth(2026, 5, 1);
    AddHealth(2026, 6, 30);
    AddMeal(2026, 7, 1);  // after the visible range
    AddMeal(2026, 4, 25, kOtherProfile);
    AddWorkout(2026, 4, 26, 4, 0, kOtherProfile);
    AddHealth(2026, 4, 27, kOtherProfile);

    frame_ = new wxFrame(nullptr, wxID_ANY, "Picker", wxPoint(30, 30), wxSize(300, 800));
    picker_ = new CPNDatePickerWnd(frame_, 2300, wxPoint(0, 0), wxSize(220, 600));
    picker_->SetMonthCountRange(3, 3);
    picker_->SetDocument(&doc());
    picker_->SetAnchorMonth({2026, 6});
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    DocTest::TearDown();
  }

  template <class Add>
  void AsProfile(int profile, Add add) {
    const std::int16_t saved = g_currentProfileId;
    g_currentProfileId = static_cast<std::int16_t>(profile ? profile : kProfile);
    add();
    g_currentProfileId = saved;
  }
  void AddMeal(int y, int m, int d, int profile = 0) {
    AsProfile(profile, [&] {
      CMeal meal;
      meal.Date = CTime(y, m, d, 8, 0, 0);
      ASSERT_TRUE(doc().m_Database.AddMeal(meal));
    });
  }
  void AddWorkout(int y, int m, int d, int activity, DWORD data = 0, int profile = 0) {
    AsProfile(profile, [&] {
      CWorkout workout;
      workout.Date = CTime(y, m, d, 18, 0, 0);
      workout.Activity = static_cast<std::int16_t>(activity);
      workout.Workout_Data = data;
      ASSERT_TRUE(doc().m_Database.AddWorkout(workout));
    });
  }
  void AddHealth(int y, int m, int d, int profile = 0) {
    AsProfile(profile, [&] {
      CHealth health;
      health.Date = CTime(y, m, d, 7, 0, 0);
      ASSERT_TRUE(doc().m_Database.AddHealth(health));
    });
  }

  wxFrame* frame_ = nullptr;
  CPNDatePickerWnd* picker_ = nullptr;
};

TEST_F(DatePickerMarkingTest, FilterDecidesWhichDaysAreBold) {
  ASSERT_FALSE(doc().IsActivityInFilter(40));
  picker_->EnableMarking();
  struct Case {
    int filter;
    std::set<SGridDay> bold;
  };
  const Case cases[] = {
      {7, {{2026, 4, 2}, {2026, 4, 15}, {2026, 5, 1}, {2026, 5, 20}, {2026, 6, 11}, {2026, 6, 30}}},
      {2, {{2026, 4, 15}}},  // meal-only days stay plain
      {1, {{2026, 4, 2}, {2026, 5, 20}, {2026, 6, 11}}},
      {4, {{2026, 5, 1}, {2026, 6, 30}}},
      {0, {}},  // and the earlier marks are gone
  };
  for (const Case& c : cases) {
    picker_->SetRecordFilter(c.filter);
    EXPECT_EQ(c.bold, BoldDays(*picker_)) << "filter " << c.filter;
  }
  // The walks leave the recordsets closed.
  EXPECT_FALSE(doc().m_MealRS.IsOpen());
  EXPECT_FALSE(doc().m_WorkoutRS.IsOpen());
  EXPECT_FALSE(doc().m_HealthRS.IsOpen());
}

// The frame applies the profile's filter before the diary is open; the
// picker must still mark the first months once marking is switched on.
TEST_F(DatePickerMarkingTest, FilterSetBeforeMarkingStillMarksTheFirstMonths) {
  picker_->SetRecordFilter(7);
  EXPECT_TRUE(BoldDays(*picker_).empty());
  picker_->EnableMarking();
  EXPECT_EQ(6u, BoldDays(*picker_).size());
  EXPECT_TRUE(picker_->IsDayMarked(Noon(2026, 4, 2)));
}

// Marks are loaded once per day: a record added on a loaded day shows only
// after the filter changes (documented behaviour).
TEST_F(DatePickerMarkingTest, RecordOnALoadedDayWaitsForAFilterChange) {
  picker_->EnableMarking();
  picker_->SetRecordFilter(7);
  AddHealth(2026, 5, 9);
  picker_->RebuildMonths();
  EXPECT_FALSE(picker_->IsDayMarked(Noon(2026, 5, 9)));
  picker_->SetRecordFilter(4);
  EXPECT_TRUE(picker_->IsDayMarked(Noon(2026, 5, 9)));
}

// A picture of the marked picker for a developer to look at.
TEST_F(DatePickerMarkingTest, PictureOfTheMarkedMonths) {
  picker_->EnableMarking();
  picker_->SetRecordFilter(7);
  picker_->SetSelectedDay(SGridDay{2026, 5, 20});
  wxBitmap bitmap(picker_->GetLayout().TotalSize());
  {
    wxMemoryDC dc(bitmap);
    picker_->Draw(dc);
  }
  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  EXPECT_TRUE(gallery_support::SavePng(bitmap.ConvertToImage(), folder + "/date_picker.png"));
}
