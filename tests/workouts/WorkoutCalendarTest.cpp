// The workout calendar in a test frame on a diary the test fills: the day
// colours and rows by pixel probes into its bitmap, the mouse and its
// notifications, the record menu, printing into a PostScript context, and
// painting that reads nothing from the diary.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/cmndata.h>
#include <wx/dcps.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/text/Colors.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clock.h"
#include "shell/frame/RecordPopupMenus.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/tracking/WorkoutCalendar.h"

namespace {

class WorkoutCalendarTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile.PrefFirstWeekday = 1;
    g_currentProfile.UseEmoticons = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.CalendarView = kCalendarDefaultOptions;
    SetClockForTest(CTime(2026, 3, 20, 12, 0, 0).GetTime());
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    frame_ = new wxFrame(nullptr, wxID_ANY, "Calendar", wxDefaultPosition, wxSize(900, 700));
    calendar_ = new CWorkoutCalendar();
    ASSERT_TRUE(calendar_->Create(&doc(), frame_, 4242, wxPoint(0, 0), wxSize(716, 614)));
    calendar_->Bind(EVT_WORKOUT_CALENDAR, [this](CWorkoutCalendarEvent& e) { events_.push_back(e); });
  }
  void TearDown() override {
    SetRecordPopupRunnerForTest({});
    if (frame_) frame_->Destroy();
    wxYield();
    g_currentProfile = saved_;
    ResetClock();
    DocDataTest::TearDown();
  }
  CWorkout AddWorkout(const CTime& date, int activity, int seconds, int exertion = -1, int zone = 0) {
    CWorkout w;
    w.Date = date;
    w.Activity = static_cast<std::int16_t>(activity);
    w.Duration = CTimeSpan(seconds);
    w.Exertion = static_cast<std::int16_t>(exertion);
    w.Zone = static_cast<std::int16_t>(zone);
    EXPECT_TRUE(db().AddWorkout(w));
    return w;
  }
  int IndexOf(const CTime& day) const {
    for (int i = 0; i < kCalendarDays; ++i)
      if (calendar_->GetMonth().Day(i).date == day) return i;
    return -1;
  }
  // A point low in the day's cell, below its rows.
  wxPoint Low(const CTime& day) const {
    const SCALENDARDAY& d = calendar_->GetMonth().Day(IndexOf(day));
    const SCalRect inner = calendar_->GetLayout().GetInnerRect(d.nColumn, d.nRow);
    return wxPoint((inner.left + inner.right) / 2, inner.bottom - 4);
  }
  // The inner rectangle of a day.
  SCalRect Inner(const CTime& day) const {
    const SCALENDARDAY& d = calendar_->GetMonth().Day(IndexOf(day));
    return calendar_->GetLayout().GetInnerRect(d.nColumn, d.nRow);
  }
  COLORREF Pixel(const wxPoint& p) {
    const wxImage image = calendar_->GetBitmap().ConvertToImage();
    return RGB(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
  }
  static CTime Day(int month, int day) { return CTime(2026, month, day, 0, 0, 0); }

  CUserProfile saved_;
  wxFrame* frame_ = nullptr;
  CWorkoutCalendar* calendar_ = nullptr;
  std::vector<CWorkoutCalendarEvent> events_;
};

TEST_F(WorkoutCalendarTest, DayColoursAndRows) {
  CTrainingZones zones;
  GetTrainingZones(zones);
  ASSERT_GE(zones.GetZoneCount(), 3);
  AddWorkout(CTime(2026, 3, 10, 7, 0, 0), 1, 600, 4);
  AddWorkout(CTime(2026, 3, 10, 9, 0, 0), 1, 3600, 0);  // the longest, exertion 0
  AddWorkout(CTime(2026, 3, 11, 9, 0, 0), 1, 3600, 4);
  AddWorkout(CTime(2026, 3, 12, 9, 0, 0), 1, 3600, -1, 3);
  for (int hour = 6; hour < 16; ++hour) AddWorkout(CTime(2026, 3, 17, hour, 0, 0), 1, 600);
  CHealth sick;
  sick.Date = CTime(2026, 3, 18, 8, 0, 0);
  sick.Mood = kMoodSick;
  ASSERT_TRUE(db().AddHealth(sick));
  CMeal meal;
  meal.Date = CTime(2026, 3, 19, 12, 0, 0);
  meal.Type = 1;
  meal.Extra = 640;
  ASSERT_TRUE(db().AddMeal(meal));
  g_currentProfile.CalendarView = kCalEffortColors | kCalLongestWorkouts | kCalWeeklySummary | kCalWorkoutDuration;
  calendar_->LoadMonth(CTime(2026, 3, 5, 0, 0, 0));

  EXPECT_EQ(RGB(255, 51, 0), Pixel(Low(Day(3, 10))));
  EXPECT_EQ(RGB(255, 255, 153), Pixel(Low(Day(3, 11))));
  EXPECT_EQ(zones.GetZoneByNumber(3)->clrZone, Pixel(Low(Day(3, 12))));
  EXPECT_EQ(RGB(255, 204, 204), Pixel(Low(Day(3, 15))));  // a Sunday
  EXPECT_EQ(RGB(204, 204, 255), Pixel(Low(Day(3, 14))));  // a Saturday
  EXPECT_EQ(RGB(224, 224, 224), Pixel(Low(Day(3, 18))));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), Pixel(Low(Day(3, 16))));
  // The weekly summary strip along the right edge; five weeks drawn.
  EXPECT_EQ(RGB(204, 255, 204), Pixel(wxPoint(716 - 3, 614 - 3)));
  EXPECT_EQ(5, calendar_->GetLayout().nRows);
  // A day with more workouts than fit shows the "more" icon at its top right.
  const SCalRect busy = Inner(Day(3, 17));
  bool marked = false;
  for (int x = busy.right - 16; x < busy.right; ++x)
    for (int y = busy.top; y < busy.top + 16; ++y)
      if (Pixel(wxPoint(x, y)) == RGB(0x28, 0x28, 0x28)) marked = true;  // its dots
  EXPECT_TRUE(marked);
  EXPECT_EQ(6000, calendar_->GetMonth().Day(IndexOf(Day(3, 17))).nDuration);

  // The selected day takes the highlight colour; clicking elsewhere moves it.
  calendar_->OnLeftDown(Low(Day(3, 16)));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Pixel(Low(Day(3, 16))));
  calendar_->OnLeftDown(Low(Day(3, 11)));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), Pixel(Low(Day(3, 16))));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Pixel(Low(Day(3, 11))));
  EXPECT_TRUE(events_.empty());  // nothing under the point

  // A workout of another month shows its plain icon on grey.
  AddWorkout(CTime(2026, 4, 2, 9, 0, 0), 1, 600);
  calendar_->LoadMonth(CTime(2026, 3, 5, 0, 0, 0));
  const SCalRect april = Inner(Day(4, 2));
  int grey = 0;
  for (int x = april.left + 1; x < april.left + 17; ++x)
    for (int y = april.top + 17; y < april.top + 33; ++y) grey += Pixel(wxPoint(x, y)) == RGB(128, 128, 128);
  EXPECT_GT(grey, 0);

  // Without the effort colours the day keeps its weekday colour.
  g_currentProfile.CalendarView = kCalSixWeeks;
  calendar_->LoadMonth(CTime(2026, 3, 5, 0, 0, 0));
  EXPECT_EQ(6, calendar_->GetLayout().nRows);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), Pixel(Low(Day(3, 10))));
}

TEST_F(WorkoutCalendarTest, MouseNotifiesAndOpensTheRecordMenu) {
  AddWorkout(CTime(2026, 3, 10, 7, 0, 0), 1, 600);
  CMeal meal;
  meal.Date = CTime(2026, 3, 10, 12, 0, 0);
  meal.Type = 1;
  ASSERT_TRUE(db().AddMeal(meal));
  calendar_->LoadMonth(CTime(2026, 3, 5, 0, 0, 0));
  const SCalRect inner = Inner(Day(3, 10));
  const wxPoint meals(inner.left + 30, inner.top + 16 + 5);
  const wxPoint workout(inner.left + 30, inner.top + 16 + 20 + 5);
  const wxPoint empty(inner.left + 30, inner.bottom - 3);

  calendar_->OnLeftDown(workout);
  ASSERT_EQ(1u, events_.size());
  EXPECT_EQ(4242, events_[0].GetId());
  EXPECT_EQ(CWorkoutCalendarEvent::kCodeItemClicked, events_[0].m_nCode);
  EXPECT_EQ(kHitWorkout, events_[0].m_nKind);
  ASSERT_NE(nullptr, events_[0].m_pItem);
  EXPECT_EQ(CTime(2026, 3, 10, 7, 0, 0), events_[0].m_pItem->Date);
  EXPECT_EQ(Day(3, 10), events_[0].m_date);
  EXPECT_EQ(Day(3, 10), calendar_->GetSelectedCell()->date);
  calendar_->OnLeftDown(meals);
  EXPECT_EQ(kHitMeals, events_.back().m_nKind);
  EXPECT_EQ(nullptr, events_.back().m_pItem);
  // A double click on nothing asks for a new record; on an item it does not.
  events_.clear();
  calendar_->OnLeftDClick(workout);
  EXPECT_TRUE(events_.empty());
  calendar_->OnLeftDClick(empty);
  ASSERT_EQ(1u, events_.size());
  EXPECT_EQ(kHitNothing, events_[0].m_nKind);
  EXPECT_EQ(nullptr, events_[0].m_pItem);
  EXPECT_TRUE(calendar_->OnMouseMove(workout));
  EXPECT_FALSE(calendar_->OnMouseMove(empty));
  // The header is no day.
  events_.clear();
  calendar_->OnLeftDClick(wxPoint(20, 2));
  EXPECT_TRUE(events_.empty());

  // A right click: the day, the context workout and the menu, whose choice
  // goes to the main frame.
  std::vector<std::string> labels;
  SetRecordPopupRunnerForTest([&](wxWindow&, wxMenu& menu, const wxPoint&) {
    for (wxMenuItem* item : menu.GetMenuItems())
      if (!item->IsSeparator()) labels.push_back(item->GetItemLabel().ToStdString() + "=" + std::to_string(item->GetId()));
    return 10007;
  });
  int commands = 0;
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { commands += e.GetId() == 10007; }, 10007);
  const wxPoint other(Inner(Day(3, 12)).left + 30, Inner(Day(3, 12)).bottom - 3);
  calendar_->OnRightDown(workout);
  ASSERT_EQ(1u, events_.size());
  EXPECT_EQ(CWorkoutCalendarEvent::kCodeDayRightClicked, events_[0].m_nCode);
  EXPECT_EQ(kHitNothing, events_[0].m_nKind);
  ASSERT_NE(nullptr, calendar_->GetContextWorkout());
  EXPECT_EQ(CTime(2026, 3, 10, 7, 0, 0), calendar_->GetContextWorkout()->Date);
  EXPECT_EQ(nullptr, calendar_->GetContextHealth());
  EXPECT_EQ((std::vector<std::string>{"&New=57600", "&Edit=10007", "Cu&t=57635", "&Copy=57634", "&Paste=57637",
                                      "&Delete=10014"}),
            labels);
  EXPECT_EQ(1, commands);
  calendar_->OnRightDown(other);
  EXPECT_EQ(nullptr, calendar_->GetContextWorkout());
  EXPECT_EQ(Day(3, 12), calendar_->GetSelectedCell()->date);
}

// A day with more workouts than its cell shows: the arrow at its top right
// lists them all, and the one chosen opens as a click on its row does, the
// ones the cell leaves out too. Eight workouts of 20 pixels a row never fit a
// cell of about 120 pixels.
TEST_F(WorkoutCalendarTest, EveryWorkoutOfABusyDayOpensFromTheArrow) {
  constexpr int kWorkouts = 8;
  for (int i = 0; i < kWorkouts; ++i) AddWorkout(CTime(2026, 3, 10, 6 + i, 0, 0), 1, 600 * (i + 1));
  calendar_->LoadMonth(CTime(2026, 3, 5, 0, 0, 0));
  const SCalRect inner = Inner(Day(3, 10));
  const wxPoint arrow(inner.right - 8, inner.top + 8);
  EXPECT_EQ(kHitMore, calendar_->HitTest(arrow).nKind);
  EXPECT_TRUE(calendar_->OnMouseMove(arrow));
  // A day whose workouts all show has no arrow there.
  EXPECT_EQ(kHitNothing, calendar_->HitTest(wxPoint(Inner(Day(3, 11)).right - 8, Inner(Day(3, 11)).top + 8)).nKind);

  std::vector<std::string> labels;
  int choice = kWorkouts;  // the last, which the cell leaves out
  SetRecordPopupRunnerForTest([&](wxWindow&, wxMenu& menu, const wxPoint&) {
    labels.clear();
    for (wxMenuItem* item : menu.GetMenuItems()) labels.push_back(item->GetItemLabelText().ToStdString());
    return choice == 0 ? 0 : menu.GetMenuItems()[choice - 1]->GetId();
  });
  calendar_->OnLeftDown(arrow);
  EXPECT_EQ(static_cast<std::size_t>(kWorkouts), labels.size());
  ASSERT_EQ(1u, events_.size());
  EXPECT_EQ(CWorkoutCalendarEvent::kCodeItemClicked, events_[0].m_nCode);
  EXPECT_EQ(kHitWorkout, events_[0].m_nKind);
  ASSERT_NE(nullptr, events_[0].m_pItem);
  EXPECT_EQ(CTime(2026, 3, 10, 13, 0, 0), events_[0].m_pItem->Date);
  EXPECT_EQ(CTimeSpan(4800), events_[0].m_pItem->Duration);
  EXPECT_EQ(Day(3, 10), calendar_->GetSelectedCell()->date);
  // Nothing chosen opens nothing.
  events_.clear();
  choice = 0;
  calendar_->OnLeftDown(arrow);
  EXPECT_TRUE(events_.empty());
}

TEST_F(WorkoutCalendarTest, PrintsAndPaintsWithoutReadingTheDiary) {
  AddWorkout(CTime(2026, 3, 10, 7, 0, 0), 1, 600);
  calendar_->LoadMonth(CTime(2026, 3, 5, 0, 0, 0));
  frame_->Show();
  PumpShown(calendar_);

  // Painting copies the bitmap: no statement reaches the diary.
  int statements = 0;
  sqlite3_trace_v2(
      db().GetHandle(), SQLITE_TRACE_STMT,
      [](unsigned, void* count, void*, void*) {
        ++*static_cast<int*>(count);
        return 0;
      },
      &statements);
  calendar_->Refresh();
  calendar_->Update();
  PumpIdle();
  sqlite3_trace_v2(db().GetHandle(), 0, nullptr, nullptr);
  EXPECT_EQ(0, statements);

  // Printing: the full day names, laid out in the control's rectangle.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "calendar-print.ps";
  {
    wxPrintData print;
    print.SetFilename(file.string());
    print.SetPrintMode(wxPRINT_MODE_FILE);
    wxPostScriptDC dc(print);
    ASSERT_TRUE(dc.IsOk());
    ASSERT_TRUE(dc.StartDoc("calendar"));
    dc.StartPage();
    calendar_->Draw(dc);
    dc.EndPage();
    dc.EndDoc();
  }
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  EXPECT_NE(std::string::npos, text.find("Wednesday"));
  EXPECT_NE(std::string::npos, text.find("Sunday"));
}

}  // namespace
