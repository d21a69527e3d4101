// Paste wherever Copy works: each view that lists meals or workouts takes
// what the Journal and the Calendar copy, twice in a row, and its Paste To
// dialog opens on the view's own day (the Journal's shown day, the
// Calendar's right-clicked day), not on today.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/DateField.h"
#include "controls/EGridTimeEdit.h"
#include "controls/MonthGrid.h"
#include "core/db/MealRS.h"
#include "core/db/WorkoutRS.h"
#include "core/records/Health.h"
#include "core/gui/ActivityImageList.h"
#include "core/profile/UserProfile.h"
#include "core/records/Meal.h"
#include "core/records/Workout.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/MainFrame.h"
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

// Seconds are fixed at 0, so two times built from the same parts compare equal, as the exact-time
// lookups below need. Without hour and minute the result is midnight, the form FindDay compares
// with a cell's date.
CTime DayTime(int year, int month, int day, int hour = 0, int minute = 0) {
  return CTime(year, month, day, hour, minute, 0);
}

// Both views work on one document and one clipboard, so a record copied in one can be pasted in
// the other. The helpers leave a view active with a record or a day chosen, and the test then
// calls that view's Can and Do methods.
class PasteTargetsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The profile is a global and the lines below overwrite some of its fields, so the whole of it
    // is kept for TearDown to put back.
    saved_ = g_currentProfile;
    // Today is pinned to 20 June 2026, noon. The paste days in the case tables differ from it, so
    // a dialog that opened on today would show the wrong day and fail the test.
    SetClockForTest(DayTime(2026, 6, 20, 12).GetTime());
    SetClipboardService(&clipboard_);
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.JournalView = 15;
    g_currentProfile.CalendarView = kCalendarDefaultOptions;
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    // Record popups are answered with 0 at once instead of waiting for a user, so a right click
    // returns straight to the test.
    SetRecordPopupRunnerForTest([](wxWindow&, wxMenu&, const wxPoint&) { return 0; });
    host_ = new CQuickViewHostFrame("Paste", wxPoint(20, 20), wxSize(760, 560), wxSize(600, 400));
    host_->Show();
    journal_ = static_cast<CQVJournal*>(CreateQVJournal(&doc(), nullptr, nullptr));
    journalView_ = std::make_unique<CQuickView>(journal_, "Journal", FALSE);
    calendar_ = static_cast<CQVCalendar*>(CreateQVCalendar(&doc(), nullptr));
    calendarView_ = std::make_unique<CQuickView>(calendar_, "Calendar", FALSE);
  }
  void TearDown() override {
    // The views go before their host frame. Destroy on a wx frame only queues the deletion, and
    // the idle pass after it carries it out before the next test starts.
    journalView_.reset();
    calendarView_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    SetRecordPopupRunnerForTest({});
    // The clipboard is a member of this fixture, so it is unregistered before the fixture goes
    // away.
    SetClipboardService(nullptr);
    ResetClock();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }

  // The Journal on `day`, the record of `focus` stored at `time` selected
  // and copied.
  void CopyInJournal(const CTime& day, int focus, const CTime& time) {
    journalView_->Activate();
    // The day is set first, because the record to select is one of the shown day's.
    journal_->SetDate(day);
    journal_->SelectRecord(focus, time);
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on with
    // whatever the clipboard held before.
    ASSERT_TRUE(journal_->CanCopy());
    journal_->DoCopy();
  }
  // The Calendar on the month of `time`, its workout there right-clicked
  // and copied.
  void CopyInCalendar(const CTime& time) {
    calendarView_->Activate();
    calendar_->ShowMonth(time.GetMonth(), time.GetYear());
    CWorkoutCalendar* grid = calendar_->GetGrid();
    // The hour and minute are dropped for the search: a workout at 18:00 on 11 June is found under
    // 11 June, 00:00.
    const SCALENDARDAY* cell = FindDay(*grid, DayTime(time.GetYear(), time.GetMonth(), time.GetDay()));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->workouts.empty());
    const SCalRect inner = grid->GetLayout().GetInnerRect(cell->nColumn, cell->nRow);
    // The click point is a fixed offset from the cell's inner corner and has to land on the
    // workout, so it depends on the grid's layout.
    grid->OnRightDown(wxPoint(inner.left + 30, inner.top + 22));
    ASSERT_TRUE(calendar_->CanCopy());
    calendar_->DoCopy();
  }
  // A right click on the row of `kind` (kHitMeals, kHitHealth) of `day`
  // in the Calendar; the popup of the row's records, when it opens, is
  // answered with `choice` and its labels kept in `choices`.
  void RightClickCalendarRow(const CTime& day, int kind, int choice = 0, std::vector<std::string>* choices = nullptr) {
    calendarView_->Activate();
    calendar_->ShowMonth(day.GetMonth(), day.GetYear());
    CWorkoutCalendar* grid = calendar_->GetGrid();
    const SCALENDARDAY* cell = FindDay(*grid, day);
    ASSERT_TRUE(cell);
    const SCalRect inner = grid->GetLayout().GetInnerRect(cell->nColumn, cell->nRow);
    // Probes downwards one pixel at a time, at the same x as the later click, until the hit test
    // reports the wanted kind. Reaching the bottom edge means the cell has no such row.
    int y = inner.top;
    while (y < inner.bottom && grid->HitTest(wxPoint(inner.left + 30, y)).nKind != kind) ++y;
    ASSERT_LT(y, inner.bottom) << "no row of kind " << kind;
    // The lambda holds this call's parameters by reference, so the plain runner is put back before
    // the helper returns. One click may bring up two menus, the row's list of records and the
    // record menu; only the first is answered with the given choice.
    SetRecordPopupRunnerForTest([&](wxWindow&, wxMenu& menu, const wxPoint&) {
      if (menu.FindItem(ID_RECORD_EDIT)) return 0;  // the record menu: the test chooses
      if (choices)
        for (wxMenuItem* item : menu.GetMenuItems()) choices->push_back(item->GetItemLabelText().ToStdString());
      return choice;
    });
    grid->OnRightDown(wxPoint(inner.left + 30, y));
    SetRecordPopupRunnerForTest([](wxWindow&, wxMenu&, const wxPoint&) { return 0; });
  }
  // A right click on empty space of `day` in the Calendar.
  void RightClickCalendarDay(const CTime& day) {
    calendarView_->Activate();
    calendar_->ShowMonth(day.GetMonth(), day.GetYear());
    CWorkoutCalendar* grid = calendar_->GetGrid();
    const SCALENDARDAY* cell = FindDay(*grid, day);
    ASSERT_TRUE(cell);
    const SCalRect inner = grid->GetLayout().GetInnerRect(cell->nColumn, cell->nRow);
    // Three pixels above the cell's bottom edge is taken as empty space, which holds while the
    // day's rows do not reach that far down. The check after it proves that the click chose this
    // day.
    grid->OnRightDown(wxPoint(inner.left + 30, inner.bottom - 3));
    ASSERT_EQ(day, calendar_->GetSelectedDay());
  }
  // Returns a pointer into the grid's own month, or null when the day is not among its cells. The
  // dates are compared exactly, so the day must be given at midnight.
  static const SCALENDARDAY* FindDay(const CWorkoutCalendar& grid, const CTime& day) {
    for (int i = 0; i < kCalendarDays; ++i)
      if (grid.GetMonth().Day(i).date == day) return &grid.GetMonth().Day(i);
    return nullptr;
  }
  // Asks the database and not a view, so it proves what was stored. The record set belongs to the
  // document, and it is closed again whether or not a meal was found.
  bool HasMeal(const CTime& time) {
    CMeal meal;
    const bool found = doc().m_MealRS.FindMealAtTime(time, meal) != 0;
    doc().m_MealRS.Close();
    return found;
  }
  // Also hands back the record found, for tests that compare its contents.
  bool FindHealth(const CTime& time, CHealth& record) {
    const bool found = doc().m_HealthRS.FindHealthAtTime(time, record) != 0;
    doc().m_HealthRS.Close();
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
  // Each case pastes onto a day of its own, so a record left by an earlier case cannot satisfy a
  // later check.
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
    // The target is set up after the copy, because copying in the Journal moves it to the source
    // record's day and it must then be moved to the day of the paste.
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
    // The second round pastes without copying again, so both the clipboard's content and the
    // view's day have to outlast the first paste. The case for 15 June ends with meals at 9:00 and
    // 13:00.
    for (int hour : {9, 13}) {
      SCOPED_TRACE(hour);
      ASSERT_TRUE(target->CanPaste());
      std::vector<SGridDay> shownDays;
      std::vector<bool> onDate;
      // Stands in for the user while DoPaste runs its dialog: it notes what the dialog opened
      // with, changes only the hour and confirms. A dialog of another class gets wxID_NONE.
      CAnswerDialogs answer([&](wxDialog* dialog) {
        auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
        if (!paste) return static_cast<int>(wxID_NONE);
        paste->Show();
        // With no day selected nothing is added, and the comparison after the paste fails on an
        // empty list instead of reading an empty optional.
        if (const auto selected = paste->m_wndCalendar->GetSelectedDay()) shownDays.push_back(*selected);
        onDate.push_back(paste->m_wndOnDate->GetValue());
        paste->m_wndTime->SetTime(hour, 0);
        paste->OnOK();
        paste->Hide();
        return static_cast<int>(IDOK);
      });
      target->DoPaste();
      // Exactly one dialog may appear for each paste, so an additional question or message would
      // fail here.
      EXPECT_EQ(1, answer.calls);
      EXPECT_EQ((std::vector<SGridDay>{{2026, 6, c.day}}), shownDays);
      EXPECT_EQ(std::vector<bool>{true}, onDate);
      const CTime pasted = DayTime(2026, 6, c.day, hour);
      EXPECT_TRUE(c.meal ? HasMeal(pasted) : HasWorkout(pasted));
    }
  }
}

// The ribbon's Paste and Ctrl+V ask the Journal's CanPaste: a meal on the
// clipboard is offered on a day without records (no tree focused) and right
// after a Cut, and Paste To starts at the copied record's own time, in the
// Journal and in the Calendar.
TEST_F(PasteTargetsTest, PasteIsOfferedWithoutAFocusAndStartsAtTheCopiedTime) {
  const CTime mealTime = DayTime(2026, 6, 10, 8, 15), workoutTime = DayTime(2026, 6, 11, 18, 40);
  StoreMeal(mealTime, 0, 2);
  StoreWorkout(workoutTime, 0, 2);
  const struct {
    const char* name;
    bool cut, meal, toCalendar;
    int day;
  } cases[] = {
      {"a copied meal onto an empty day", false, true, false, 15},
      {"a cut meal onto an empty day", true, true, false, 16},
      {"a cut workout onto an empty day", true, false, false, 17},
      {"a copied meal in the Calendar", false, true, true, 18},
      {"a copied workout in the Calendar", false, false, true, 19},
  };
  // These follow each record from case to case, since a cut removes the place it was taken from.
  // The meal goes from 10 June to 15, 16 and 18, the workout from 11 June to 17 and 19, and both
  // keep their time of day.
  CTime meal = mealTime, workout = workoutTime;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CTime source = c.meal ? meal : workout;
    CopyInJournal(DayTime(2026, 6, source.GetDay()), c.meal ? CQVJournal::kFocusMeals : CQVJournal::kFocusWorkouts,
                  source);
    if (c.cut) {
      // The record is still selected from the copy, so the cut takes the same one. The checks
      // after it run before the day changes, while the Journal is left without a focused list.
      journal_->DoCut();
      ASSERT_FALSE(c.meal ? HasMeal(source) : HasWorkout(source));
      EXPECT_EQ(CQVJournal::kFocusNone, journal_->GetFocusList());
      EXPECT_TRUE(journal_->CanPaste());
    }
    const CTime day = DayTime(2026, 6, c.day);
    CQVBaseWnd* target = journal_;
    if (c.toCalendar) {
      RightClickCalendarDay(day);
      target = calendar_;
    } else {
      journalView_->Activate();
      journal_->SetDate(day);  // no record there: no tree has the focus
      // The case means something only on a day without meals and workouts, so a leftover record
      // stops the test here.
      ASSERT_EQ(0, journal_->GetMealCount() + journal_->GetWorkoutCount());
      EXPECT_EQ(CQVJournal::kFocusNone, journal_->GetFocusList());
    }
    ASSERT_TRUE(target->CanPaste());
    std::vector<std::pair<int, int>> shown;
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
      if (!paste) return static_cast<int>(wxID_NONE);
      paste->Show();
      // The time is read and left alone, so the paste must land on the time the dialog opened
      // with, such as 18:40 for the workout.
      shown.emplace_back(paste->m_wndTime->GetHours(), paste->m_wndTime->GetMinutes());
      paste->OnOK();
      paste->Hide();
      return static_cast<int>(IDOK);
    });
    target->DoPaste();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{source.GetHour(), source.GetMinute()}}), shown);
    const CTime pasted = DayTime(2026, 6, c.day, source.GetHour(), source.GetMinute());
    EXPECT_TRUE(c.meal ? HasMeal(pasted) : HasWorkout(pasted));
    (c.meal ? meal : workout) = pasted;
  }
}

// Weighings are cut, copied and pasted like meals and workouts, in the
// Journal and in the Calendar; the Calendar offers on a day's meals and
// health rows what the Journal offers on a meal or a weighing, a row of
// several meals asking which one by its time and type.
TEST_F(PasteTargetsTest, EveryKindOfRecordIsCutCopiedAndPastedInBothViews) {
  CHealth weighing;
  weighing.Date = DayTime(2026, 6, 1, 7, 5);
  weighing.Weight = 81.5f;
  weighing.SetEnteredWeight(81.5f, TRUE);
  ASSERT_TRUE(db().AddHealth(weighing));
  StoreMeal(DayTime(2026, 6, 2, 8, 0), 0, 2);  // type 1, lunch
  // The second meal gets another type and is written back, so that the two meals of 2 June differ
  // in both time and type in the popup.
  CMeal dinner = StoreMeal(DayTime(2026, 6, 2, 19, 30), 0, 1);
  dinner.Type = 2;
  ASSERT_TRUE(db().UpdateMeal(dinner));

  enum { kJournalHealth, kCalendarHealth, kCalendarDinner };
  const struct {
    const char* name;
    int copy;
    bool cut, toCalendar;
    int day;  // of June
  } cases[] = {
      {"a weighing copied in the Journal, pasted there", kJournalHealth, false, false, 3},
      {"a weighing cut in the Journal, pasted in the Calendar", kJournalHealth, true, true, 4},
      {"a weighing copied in the Calendar, pasted in the Journal", kCalendarHealth, false, false, 5},
      {"a dinner copied in the Calendar, pasted there", kCalendarDinner, false, true, 6},
      {"a dinner cut in the Calendar, pasted in the Journal", kCalendarDinner, true, false, 7},
  };
  // As the records move, these hold where each one was last pasted: the weighing goes from 1 June
  // to 3, 4 and 5, the dinner from 2 June to 6 and 7.
  CTime health = weighing.Date, meal = dinner.Date;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CQVBaseWnd* source = calendar_;
    std::vector<std::string> choices;
    switch (c.copy) {
      case kJournalHealth:
        journalView_->Activate();
        journal_->SetDate(DayTime(2026, 6, health.GetDay()));
        journal_->SelectRecord(CQVJournal::kFocusHealth, health);
        source = journal_;
        break;
      case kCalendarHealth: RightClickCalendarRow(DayTime(2026, 6, health.GetDay()), kHitHealth); break;
      default:
        // Choice 2 is the second entry of the popup, the dinner at 19:30. The check of the context
        // record's time below proves that this meal was picked and not the lunch.
        RightClickCalendarRow(DayTime(2026, 6, meal.GetDay()), kHitMeals, 2, &choices);
        // Only 2 June holds two meals. When the dinner is taken from 6 June it is alone there, so
        // the list of choices is not checked.
        if (meal.GetDay() == 2) {
          EXPECT_EQ((std::vector<std::string>{"08:00  Lunch", "19:30  Dinner"}), choices);
        }
        EXPECT_EQ(meal, calendar_->GetContextRecordTime());
        break;
    }
    EXPECT_TRUE(source->CanEdit());
    EXPECT_TRUE(source->CanDelete());
    ASSERT_TRUE(source->CanCut());
    ASSERT_TRUE(source->CanCopy());
    const bool isMeal = c.copy == kCalendarDinner;
    const CTime from = isMeal ? meal : health;
    if (c.cut) {
      source->DoCut();
      // FindHealth needs a record to fill; this one is not looked at, as the lookup is expected to
      // fail.
      CHealth gone;
      EXPECT_FALSE(isMeal ? HasMeal(from) : FindHealth(from, gone));
    } else {
      source->DoCopy();
    }
    const CTime day = DayTime(2026, 6, c.day);
    CQVBaseWnd* target = journal_;
    if (c.toCalendar) {
      RightClickCalendarDay(day);
      target = calendar_;
    } else {
      journalView_->Activate();
      journal_->SetDate(day);
    }
    ASSERT_TRUE(target->CanPaste());
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
      if (!paste) return static_cast<int>(wxID_NONE);
      // The dialog is confirmed as it opened, so both the day and the time checked below are its
      // own proposals.
      paste->Show();
      paste->OnOK();
      paste->Hide();
      return static_cast<int>(IDOK);
    });
    target->DoPaste();
    EXPECT_EQ(1, answer.calls);
    const CTime pasted = DayTime(2026, 6, c.day, from.GetHour(), from.GetMinute());
    if (isMeal) {
      EXPECT_TRUE(HasMeal(pasted));
      meal = pasted;
    } else {
      CHealth back;
      ASSERT_TRUE(FindHealth(pasted, back));
      // 81.5 has an exact binary form, so comparing the floats for equality holds.
      EXPECT_EQ(81.5f, back.Weight);
      // The comparison is with the first weighing, not the last copy, so anything lost on an
      // earlier trip over the clipboard shows up in the later cases too.
      EXPECT_EQ(weighing.Health_Data, back.Health_Data);
      health = pasted;
    }
  }
}

// A health record pasted onto the moment of a stored one is refused; a
// workout at that moment does not refuse it.
TEST_F(PasteTargetsTest, PasteToRefusesAHealthRecordOntoAStoredOne) {
  const CTime time = DayTime(2026, 6, 10, 7, 0);
  CHealth record = StoreHealth(time);
  StoreWorkout(DayTime(2026, 6, 10, 7, 1));
  // Copied by the record itself, without a view, so this test depends only on the paste side.
  ASSERT_TRUE(record.CopyToClipboard());
  journalView_->Activate();
  journal_->SetDate(DayTime(2026, 6, 10));
  std::vector<std::string> refusals;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
    if (!paste) return static_cast<int>(wxID_NONE);
    paste->Show();
    // Both tries happen in one open dialog: 7:00 is taken by the health record and must be
    // refused, while 7:01 holds only a workout and must go through.
    for (int minute : {0, 1}) {
      // A refusal shows itself as one more message box than before the try. The answer is queued
      // beforehand because the box would come up inside OnOK.
      const size_t boxes = ui().boxes.size();
      ui().QueueAnswer(IDOK);
      paste->m_wndTime->SetTime(7, minute);
      paste->OnOK();
      if (ui().boxes.size() == boxes + 1) refusals.push_back(ui().boxes.back().text);
    }
    paste->Hide();
    return static_cast<int>(IDOK);
  });
  journal_->DoPaste();
  EXPECT_EQ((std::vector<std::string>{"A health record already exists at the exact same date and time. Please enter "
                                      "a different date and/or time."}),
            refusals);
  CHealth back;
  EXPECT_TRUE(FindHealth(DayTime(2026, 6, 10, 7, 1), back));
  // After the paste the Journal's focus is on the health list, the kind of record just pasted.
  EXPECT_EQ(CQVJournal::kFocusHealth, journal_->GetFocusList());
}

// A meal pasted onto the moment of a stored meal would mix its items with
// that meal's: Paste To refuses the moment, as it does a workout's.
TEST_F(PasteTargetsTest, PasteToRefusesAMealOntoAStoredMeal) {
  const CTime mealTime = DayTime(2026, 6, 10, 8, 15);
  StoreMeal(mealTime, 0, 2);
  CopyInJournal(DayTime(2026, 6, 10), CQVJournal::kFocusMeals, mealTime);
  int refused = 0;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
    if (!paste) return static_cast<int>(wxID_NONE);
    paste->Show();
    const size_t boxes = ui().boxes.size();
    ui().QueueAnswer(IDOK);
    paste->OnOK();  // the copied meal's own moment, on its own day
    if (ui().boxes.size() == boxes + 1) ++refused;
    EXPECT_EQ("A meal already exists at the exact same date and time. Please enter a different date and/or time.",
              ui().boxes.back().text);
    // One minute later is a free moment, so the same dialog accepts the paste after its refusal.
    paste->m_wndTime->SetTime(8, 16);
    paste->OnOK();
    paste->Hide();
    return static_cast<int>(IDOK);
  });
  journal_->DoPaste();
  EXPECT_EQ(1, refused);
  EXPECT_TRUE(HasMeal(DayTime(2026, 6, 10, 8, 16)));
}

// Paste To on today's day opens on "Today"; a view without a day as well.
TEST_F(PasteTargetsTest, PasteToOnTodayChoosesToday) {
  // The first day is today at 7:00 while the clock stands at 12:00, so the choice of "Today" must
  // go by the date alone. The default CTime stands for a view that has no day.
  for (const CTime& day : {DayTime(2026, 6, 20, 7), CTime()}) {
    CPasteToDlg dlg(&doc());
    dlg.SetTargetDay(day);
    dlg.Show();
    EXPECT_TRUE(dlg.m_wndToday->GetValue());
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(dlg.m_wndCalendar->GetSelectedDay());
    EXPECT_EQ((SGridDay{2026, 6, 20}), *dlg.m_wndCalendar->GetSelectedDay());
    dlg.Hide();
  }
}

}  // namespace
