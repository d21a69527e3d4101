// Paste wherever Copy works: each view that lists meals or workouts takes
// what the Journal and the Calendar copy, twice in a row, and its Paste To
// dialog opens on the view's own day (the Journal's shown day, the
// Calendar's right-clicked day), not on today.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/radiobut.h>

#include <memory>
#include <vector>

#include "controls/DateField.h"
#include "controls/EGridTimeEdit.h"
#include "controls/MonthGrid.h"
#include "core/db/MealRS.h"
#include "core/db/WorkoutRS.h"
#include "core/gui/ActivityImageList.h"
#include "core/profile/UserProfile.h"
#include "core/records/Meal.h"
#include "core/records/Workout.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/RecordPopupMenus.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/QuickViewHostFrame.h"
#include "views/QVCalendar.h"
#include "views/QVJournal.h"
#include "views/ViewFeatures.h"
#include "workouts/tracking/WorkoutCalendar.h"

namespace {

CTime DayTime(int year, int month, int day, int hour = 0, int minute = 0) {
  return CTime(year, month, day, hour, minute, 0);
}

class PasteTargetsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    saved_ = g_currentProfile;
    SetClockForTest(DayTime(2026, 6, 20, 12).GetTime());
    SetClipboardService(&clipboard_);
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.JournalView = 15;
    g_currentProfile.CalendarView = kCalendarDefaultOptions;
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    SetRecordPopupRunnerForTest([](wxWindow&, wxMenu&, const wxPoint&) { return 0; });
    host_ = new CQuickViewHostFrame("Paste", wxPoint(20, 20), wxSize(760, 560), wxSize(600, 400));
    host_->Show();
    journal_ = static_cast<CQVJournal*>(CreateQVJournal(&doc(), nullptr, nullptr));
    journalView_ = std::make_unique<CQuickView>(journal_, "Journal", FALSE);
    calendar_ = static_cast<CQVCalendar*>(CreateQVCalendar(&doc(), nullptr));
    calendarView_ = std::make_unique<CQuickView>(calendar_, "Calendar", FALSE);
  }
  void TearDown() override {
    journalView_.reset();
    calendarView_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    SetRecordPopupRunnerForTest({});
    SetClipboardService(nullptr);
    ResetClock();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }

  // The Journal on `day`, the record of `focus` stored at `time` selected
  // and copied.
  void CopyInJournal(const CTime& day, int focus, const CTime& time) {
    journalView_->Activate();
    journal_->SetDate(day);
    journal_->SelectRecord(focus, time);
    ASSERT_TRUE(journal_->CanCopy());
    journal_->DoCopy();
  }
  // The Calendar on the month of `time`, its workout there right-clicked
  // and copied.
  void CopyInCalendar(const CTime& time) {
    calendarView_->Activate();
    calendar_->ShowMonth(time.GetMonth(), time.GetYear());
    CWorkoutCalendar* grid = calendar_->GetGrid();
    const SCALENDARDAY* cell = FindDay(*grid, DayTime(time.GetYear(), time.GetMonth(), time.GetDay()));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->workouts.empty());
    const SCalRect inner = grid->GetLayout().GetInnerRect(cell->nColumn, cell->nRow);
    grid->OnRightDown(wxPoint(inner.left + 30, inner.top + 22));
    ASSERT_TRUE(calendar_->CanCopy());
    calendar_->DoCopy();
  }
  // A right click on empty space of `day` in the Calendar.
  void RightClickCalendarDay(const CTime& day) {
    calendarView_->Activate();
    calendar_->ShowMonth(day.GetMonth(), day.GetYear());
    CWorkoutCalendar* grid = calendar_->GetGrid();
    const SCALENDARDAY* cell = FindDay(*grid, day);
    ASSERT_TRUE(cell);
    const SCalRect inner = grid->GetLayout().GetInnerRect(cell->nColumn, cell->nRow);
    grid->OnRightDown(wxPoint(inner.left + 30, inner.bottom - 3));
    ASSERT_EQ(day, calendar_->GetSelectedDay());
  }
  static const SCALENDARDAY* FindDay(const CWorkoutCalendar& grid, const CTime& day) {
    for (int i = 0; i < kCalendarDays; ++i)
      if (grid.GetMonth().Day(i).date == day) return &grid.GetMonth().Day(i);
    return nullptr;
  }
  bool HasMeal(const CTime& time) {
    CMeal meal;
    const bool found = doc().m_MealRS.FindMealAtTime(time, meal) != 0;
    doc().m_MealRS.Close();
    return found;
  }
  bool HasWorkout(const CTime& time) {
    CWorkout workout;
    const bool found = doc().m_WorkoutRS.FindExactWorkout(time, workout) != 0;
    doc().m_WorkoutRS.Close();
    return found;
  }

  CUserProfile saved_;
  CMemoryClipboard clipboard_;
  CQuickViewHostFrame* host_ = nullptr;
  CQVJournal* journal_ = nullptr;
  CQVCalendar* calendar_ = nullptr;
  std::unique_ptr<CQuickView> journalView_, calendarView_;
};

TEST_F(PasteTargetsTest, EveryTargetTakesWhatItsViewsCopyTwiceOnTheViewsDay) {
  const CTime mealTime = DayTime(2026, 6, 10, 8), workoutTime = DayTime(2026, 6, 11, 18);
  StoreMeal(mealTime, 0, 2);
  StoreWorkout(workoutTime, 0, 2);
  enum { kJournalMeal, kJournalWorkout, kCalendarWorkout };
  enum { kToJournal, kToCalendar };
  const struct {
    const char* name;
    int copy, target;
    bool meal;
    int day;  // of June: the journal's day or the calendar's right-clicked day
  } cases[] = {
      {"a meal in the Journal", kJournalMeal, kToJournal, true, 15},
      {"a workout in the Journal", kJournalWorkout, kToJournal, false, 16},
      {"a workout in the Calendar", kCalendarWorkout, kToCalendar, false, 17},
      {"a meal from the Journal in the Calendar", kJournalMeal, kToCalendar, true, 18},
      {"a workout from the Journal in the Calendar", kJournalWorkout, kToCalendar, false, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.copy) {
      case kJournalMeal: CopyInJournal(DayTime(2026, 6, 10), CQVJournal::kFocusMeals, mealTime); break;
      case kJournalWorkout: CopyInJournal(DayTime(2026, 6, 11), CQVJournal::kFocusWorkouts, workoutTime); break;
      default: CopyInCalendar(workoutTime); break;
    }
    const CTime day = DayTime(2026, 6, c.day);
    CQVBaseWnd* target = nullptr;
    if (c.target == kToJournal) {
      journalView_->Activate();
      journal_->SetDate(day);
      journal_->SetFocusList(c.meal ? CQVJournal::kFocusMeals : CQVJournal::kFocusWorkouts);
      target = journal_;
    } else {
      RightClickCalendarDay(day);
      target = calendar_;
    }
    for (int hour : {9, 13}) {
      SCOPED_TRACE(hour);
      ASSERT_TRUE(target->CanPaste());
      std::vector<SGridDay> shownDays;
      std::vector<bool> onDate;
      CAnswerDialogs answer([&](wxDialog* dialog) {
        auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
        if (!paste) return static_cast<int>(wxID_NONE);
        paste->Show();
        if (const auto selected = paste->m_wndCalendar->GetSelectedDay()) shownDays.push_back(*selected);
        onDate.push_back(paste->m_wndOnDate->GetValue());
        paste->m_wndTime->SetTime(hour, 0);
        paste->OnOK();
        paste->Hide();
        return static_cast<int>(IDOK);
      });
      target->DoPaste();
      EXPECT_EQ(1, answer.calls);
      EXPECT_EQ((std::vector<SGridDay>{{2026, 6, c.day}}), shownDays);
      EXPECT_EQ(std::vector<bool>{true}, onDate);
      const CTime pasted = DayTime(2026, 6, c.day, hour);
      EXPECT_TRUE(c.meal ? HasMeal(pasted) : HasWorkout(pasted));
    }
  }
}

// Paste To on today's day opens on "Today"; a view without a day as well.
TEST_F(PasteTargetsTest, PasteToOnTodayChoosesToday) {
  for (const CTime& day : {DayTime(2026, 6, 20, 7), CTime()}) {
    CPasteToDlg dlg(&doc());
    dlg.SetTargetDay(day);
    dlg.Show();
    EXPECT_TRUE(dlg.m_wndToday->GetValue());
    ASSERT_TRUE(dlg.m_wndCalendar->GetSelectedDay());
    EXPECT_EQ((SGridDay{2026, 6, 20}), *dlg.m_wndCalendar->GetSelectedDay());
    dlg.Hide();
  }
}

}  // namespace
