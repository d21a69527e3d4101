// The record commands on a diary file: adding through the editors, cutting
// and copying through the clipboard, pasting through Paste To, deleting
// after the questions, and what each failure leaves.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/DateField.h"
#include "controls/EGridTimeEdit.h"
#include "core/food/EnergyNeed.h"
#include "core/profile/UserProfile.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/health/DailyHealthDlg.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/options/MyProfileDlg.h"
#include "shell/frame/QVBaseWnd.h"
#include "workouts/DeleteWorkoutDlg.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"

namespace {

constexpr char kClipboardFailed[] = "The record could not be placed on the clipboard.";
constexpr char kAddFailed[] = "The information could not be added due to an unexpected system error.";
constexpr char kDeleteFailed[] = "The information could not be deleted.";

// A quick view that counts its refreshes (its window is never made).
class CCountingView : public CQVBaseWnd {
 public:
  explicit CCountingView(CZynDoc* doc) : CQVBaseWnd(doc, kQVKindWorkoutList) {}
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

// A clipboard that cannot be filled.
class CBrokenClipboard : public CMemoryClipboard {
 public:
  bool SetData(UINT, const std::uint8_t*, std::size_t) override { return false; }
};

class RecordCommandsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(CTime(2026, 6, 20, 10, 30, 15).GetTime());
    static_cast<CMemoryClipboard&>(Clipboard()).Clear();
    view_ = std::make_unique<CCountingView>(&doc());
  }
  void TearDown() override {
    SetWorkoutEditorDocument(nullptr);
    SetClipboardService(nullptr);
    static_cast<CMemoryClipboard&>(Clipboard()).Clear();
    view_.reset();
    ResetClock();
    DocDataTest::TearDown();
  }

  CWorkout StoreWorkout(const CTime& time, DWORD data, int sets) {
    CWorkout workout;
    workout.Date = time;
    workout.Activity = 4;
    workout.Workout_Data = data;
    workout.Workout_Set_Count = static_cast<decltype(workout.Workout_Set_Count)>(sets);
    EXPECT_TRUE(db().StampAndAddWorkout(workout));
    for (int i = 0; i < sets; ++i) {
      CWorkoutSet set;
      set.Date = time;
      set.Set_Index = static_cast<std::int16_t>(i);
      EXPECT_TRUE(db().StampAndAddWorkoutSet(set));
    }
    return workout;
  }
  CMeal StoreMeal(const CTime& time, int items, int food) {
    CMeal meal;
    meal.Date = time;
    EXPECT_TRUE(db().StampAndAddMeal(meal));
    for (int i = 0; i < items; ++i) {
      CMealItem item;
      item.Date = time;
      item.Item_Index = static_cast<std::int16_t>(i);
      item.DBN_No = food + i;
      EXPECT_TRUE(db().StampAndAddMealItem(item));
    }
    return meal;
  }
  std::int64_t Count(const std::string& table, const CTime& time) {
    return ScalarInt("SELECT COUNT(*) FROM " + table + " WHERE Date=" + OleText(time));
  }
  std::int64_t ScalarInt(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db().GetHandle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
  }
  static std::string OleText(const CTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(COleDateTime(time)));
    return text;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }
  // Answers Paste To: "Today" (day 0) or a picked day, at hours:minutes.
  std::function<int(wxDialog*)> PasteAt(std::optional<SGridDay> day, int hours, int minutes) {
    return [=](wxDialog* dialog) {
      auto* dlg = dynamic_cast<CPasteToDlg*>(dialog);
      if (!dlg) return static_cast<int>(wxID_NONE);
      dlg->Show();
      if (day) {
        dlg->m_wndCalendar->SetSelectedDay(*day);
        dlg->OnDayPicked();
      }
      dlg->m_wndTime->SetTime(hours, minutes);
      dlg->OnOK();
      const int result = dlg->IsShown() && dlg->GetReturnCode() != IDOK ? IDCANCEL : IDOK;
      dlg->Hide();
      return result;
    };
  }

  std::unique_ptr<CCountingView> view_;
};

TEST_F(RecordCommandsTest, AddWorkoutAsksForTheActivityFirst) {
  int editors = 0;
  CTime editorTime;
  std::int16_t editorActivity = 0;
  SetWorkoutEditorDocument(&doc());
  // The workout editor, answered OK after noting what it was given.
  auto answerEditor = [&](wxDialog* dialog) {
    auto* editor = dynamic_cast<CDailyWorkoutDlg*>(dialog);
    if (!editor) return static_cast<int>(wxID_NONE);
    ++editors;
    editorTime = editor->GetWorkout().Date;
    editorActivity = editor->GetWorkout().Activity;
    return static_cast<int>(IDOK);
  };
  // The chooser cancelled: no editor, nothing added.
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      return dynamic_cast<CChooseActivityDlg*>(dialog) ? static_cast<int>(IDCANCEL)
                                                       : static_cast<int>(wxID_NONE);
    });
    EXPECT_FALSE(CQVBaseWnd::AddWorkout(0, CTime(2026, 6, 1, 0, 0, 0), view_.get()));
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(0, editors);
  EXPECT_EQ(0, view_->refreshes);

  {
    // "Running" chosen in the real chooser.
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CChooseActivityDlg*>(dialog);
      if (!chooser) return answerEditor(dialog);
      chooser->Show();
      chooser->m_wndList->SelectItem(chooser->m_wndList->FindActivityItem(4));
      chooser->OnOK();
      chooser->Hide();
      return chooser->GetReturnCode();
    });
    EXPECT_TRUE(CQVBaseWnd::AddWorkout(0, CTime(2026, 6, 1, 0, 0, 0), view_.get()));
  }
  EXPECT_EQ(1, editors);
  EXPECT_EQ(CTime(2026, 6, 1, 10, 30, 15), editorTime);  // the day at now's time of day
  EXPECT_EQ(4, editorActivity);
  EXPECT_EQ(1, view_->refreshes);
  SetWorkoutEditorDocument(nullptr);

  // The other editors: IDOK refreshes, Cancel does not.
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyHealthDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      editorTime = editor->GetRecord().Date;
      return static_cast<int>(IDCANCEL);
    });
    EXPECT_FALSE(CQVBaseWnd::AddHealth(CTime(2026, 6, 1, 0, 0, 0), view_.get()));
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(CTime(2026, 6, 1, 10, 30, 15), editorTime);
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyMealDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      editorTime = editor->GetMeal().Date;
      return static_cast<int>(IDOK);
    });
    EXPECT_TRUE(CQVBaseWnd::AddMeal(CTime(2026, 6, 2, 0, 0, 0), view_.get()));
  }
  EXPECT_EQ(CTime(2026, 6, 2, 10, 30, 15), editorTime);
  EXPECT_EQ(2, view_->refreshes);
}

TEST_F(RecordCommandsTest, CutAndCopyOfAWorkoutGoThroughTheClipboard) {
  const CTime when(2026, 6, 10, 8, 0, 0);
  CWorkout workout = StoreWorkout(when, kWorkoutHrbFile, 2);
  const UINT format = CWorkout::GetClipboardFormat();

  // Heart-rate data: No leaves everything as it was.
  ui().QueueAnswer(IDNO);
  EXPECT_FALSE(CQVBaseWnd::CutWorkout(workout, view_.get()));
  EXPECT_EQ(std::vector<std::string>{"The HRM data associated with the workout will be lost. Are "
                                     "you sure you want to cut the workout?"},
            Boxes());
  EXPECT_EQ(1, Count("Workout", when));
  EXPECT_EQ(2, Count("Workout_Set", when));
  EXPECT_FALSE(Clipboard().HasFormat(format));

  // A clipboard that cannot be filled: nothing is deleted.
  CBrokenClipboard broken;
  SetClipboardService(&broken);
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(CQVBaseWnd::CutWorkout(workout, view_.get()));
  EXPECT_EQ(kClipboardFailed, Boxes().back());
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes.back().flags);
  EXPECT_EQ(1, Count("Workout", when));
  SetClipboardService(nullptr);

  // Yes: on the clipboard, deleted with its sets, the view refreshed.
  ui().QueueAnswer(IDYES);
  EXPECT_TRUE(CQVBaseWnd::CutWorkout(workout, view_.get()));
  EXPECT_TRUE(Clipboard().HasFormat(format));
  EXPECT_EQ(0, Count("Workout", when));
  EXPECT_EQ(0, Count("Workout_Set", when));
  EXPECT_EQ(1, view_->refreshes);

  // Pasted elsewhere: the workout and its sets at the chosen moment, every
  // other value as copied, no attached-file marks.
  CAnswerDialogs answer(PasteAt(SGridDay{2026, 6, 12}, 7, 45));
  CWorkout pasted;
  EXPECT_TRUE(CQVBaseWnd::PasteWorkout(pasted, CTime(), view_.get()));
  const CTime target(2026, 6, 12, 7, 45, 0);
  EXPECT_EQ(target, pasted.Date);
  EXPECT_EQ(1, Count("Workout", target));
  EXPECT_EQ(2, Count("Workout_Set", target));
  EXPECT_EQ(0, ScalarInt("SELECT Workout_Data FROM Workout WHERE Date=" + OleText(target)));
  EXPECT_EQ(4, ScalarInt("SELECT Activity FROM Workout WHERE Date=" + OleText(target)));

  // Copying a workout with attached files says that they stay behind.
  CWorkout gps = StoreWorkout(CTime(2026, 6, 11, 8, 0, 0), kWorkoutGpsFile, 0);
  ui().QueueAnswer(IDOK);
  EXPECT_TRUE(CQVBaseWnd::CopyWorkout(gps, view_.get()));
  EXPECT_EQ("The exercise file(s) associated with this workout will not be copied.", Boxes().back());
  EXPECT_EQ(MB_OK | MB_ICONINFORMATION, ui().boxes.back().flags);
}

TEST_F(RecordCommandsTest, APasteIsStoredWholeOrNotAtAll) {
  const CTime occupied(2026, 6, 20, 9, 15, 0);
  StoreMeal(occupied, 2, 100);
  const std::int64_t before = ScalarInt(
      "SELECT SUM(DBN_No * 10 + Item_Index) FROM Meal_Item WHERE Date=" + OleText(occupied));
  CMeal other = StoreMeal(CTime(2026, 6, 1, 12, 0, 0), 3, 500);
  ASSERT_TRUE(CQVBaseWnd::CopyMeal(other, view_.get()));

  // Onto the occupied moment: refused before anything is stored, the meal
  // there untouched.
  {
    CAnswerDialogs answer(PasteAt(std::nullopt, 9, 15));
    ui().QueueAnswer(IDOK);
    CMeal pasted;
    EXPECT_FALSE(CQVBaseWnd::PasteMeal(pasted, CTime(), view_.get()));
    EXPECT_EQ("A meal already exists at the exact same date and time. Please enter a different "
              "date and/or time.",
              Boxes().back());
    EXPECT_EQ(2, Count("Meal_Item", occupied));
    EXPECT_EQ(1, Count("Meal", occupied));
    EXPECT_EQ(before, ScalarInt("SELECT SUM(DBN_No * 10 + Item_Index) FROM Meal_Item WHERE Date=" +
                                OleText(occupied)));
  }
  // At a free moment of today: the meal with its three items.
  {
    CAnswerDialogs answer(PasteAt(std::nullopt, 13, 5));
    CMeal pasted;
    EXPECT_TRUE(CQVBaseWnd::PasteMeal(pasted, CTime(), view_.get()));
    const CTime target(2026, 6, 20, 13, 5, 0);
    EXPECT_EQ(target, pasted.Date);
    EXPECT_EQ(1, Count("Meal", target));
    EXPECT_EQ(3, Count("Meal_Item", target));
    EXPECT_EQ(0, view_->refreshes);  // the caller refreshes
  }

  // A workout whose sets cannot all be stored leaves no orphan sets.
  CWorkout workout = StoreWorkout(CTime(2026, 6, 2, 8, 0, 0), 0, 2);
  ASSERT_TRUE(CQVBaseWnd::CopyWorkout(workout, view_.get()));
  const CTime clash(2026, 6, 20, 18, 0, 0);
  CWorkoutSet blocker;
  blocker.Date = clash;
  blocker.Set_Index = 1;
  ASSERT_TRUE(db().StampAndAddWorkoutSet(blocker));
  CAnswerDialogs answer(PasteAt(std::nullopt, 18, 0));
  ui().QueueAnswer(IDOK);
  CWorkout pasted;
  EXPECT_FALSE(CQVBaseWnd::PasteWorkout(pasted, CTime(), view_.get()));
  EXPECT_EQ(0, Count("Workout", clash));
  EXPECT_EQ(1, Count("Workout_Set", clash));
}

// A pasted weighing is a weighing: the profile's weight and the energy need
// the welcome wizard stored follow the newest one, as after the editor.
TEST_F(RecordCommandsTest, APastedWeighingBecomesTheProfilesWeight) {
  CUserProfile& p = g_currentProfile;
  p.Gender = 0;
  p.Height = 168;
  p.Year = 1990;
  p.ActivityLevel = 1;
  p.Weight = 72.0f;
  p.WeightDate = static_cast<std::int32_t>(CTime(2026, 5, 30, 8, 0, 0).GetTime());
  p.BMR = CalcDailyEnergyNeed(1, 72.0f);
  const int firstBmr = p.BMR;

  // Three weeks of weighings, pasted oldest first; then one older than the
  // profile's weight and a record without a weight, which change nothing.
  const struct {
    SGridDay day;
    float kg;     // 0: no weight in the record
    float after;  // the profile's weight after the paste
    int weightDay;
  } cases[] = {{{2026, 6, 6}, 71.4f, 71.4f, 6},   {{2026, 6, 13}, 70.8f, 70.8f, 13},
               {{2026, 6, 20}, 69.6f, 69.6f, 20}, {{2026, 6, 1}, 75.0f, 69.6f, 20},
               {{2026, 6, 19}, 0.0f, 69.6f, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day.day);
    CHealth copied;
    copied.Date = CTime(2026, 5, 2, 7, 0, 0);
    copied.Weight = c.kg;
    copied.Body_Fat = 22.5f;
    ASSERT_TRUE(CQVBaseWnd::CopyHealth(copied, view_.get()));
    CAnswerDialogs answer(PasteAt(c.day, 7, 30));
    CHealth pasted;
    ASSERT_TRUE(CQVBaseWnd::PasteHealth(pasted, CTime(), view_.get()));
    EXPECT_EQ(CTime(c.day.year, c.day.month, c.day.day, 7, 30, 0), pasted.Date);
    EXPECT_FLOAT_EQ(c.after, p.Weight);
    EXPECT_EQ(CTime(2026, 6, c.weightDay, 7, 30, 0).GetTime(), p.WeightDate);
  }
  EXPECT_NE(firstBmr, p.BMR);
  EXPECT_EQ(CalcDailyEnergyNeed(1, 69.6f), p.BMR);
  EXPECT_EQ(CalcDailyEnergyNeedOnDate(CTime::GetCurrentTime()), GetProfileBmr());
}

// Every action on a weighing leaves the profile's weight, its date and the
// need the welcome wizard stored at the newest stored weighing's, and My
// Profile, the Calculators and the Journal agree. The needs by hand: a woman
// of 168 cm, 36 in 2026, Harris-Benedict 797.564 + 9.563 kg, x 1.3 at the
// profile's level ("Moderate"), x 1.5 at a weighing's level 2.
TEST_F(RecordCommandsTest, TheProfilesWeightFollowsTheNewestWeighingThroughEveryAction) {
  CUserProfile& p = g_currentProfile;
  p.Gender = 0;
  p.Height = 168;
  p.Year = 1990;
  p.ActivityLevel = 1;
  p.PrefUnits = 1;
  p.Use1DecWithBodyWeight = 1;
  p.Weight = 72.0f;
  p.WeightDate = static_cast<std::int32_t>(CTime(2026, 5, 30, 8, 0, 0).GetTime());
  p.BMR = 1932;  // the wizard's need at 72 kg: 1486.1 x 1.3

  auto paste = [&](SGridDay day, int hours, float kg, int level) {
    CHealth copied;
    copied.Date = CTime(2026, 5, 2, 7, 0, 0);
    copied.Weight = kg;
    copied.Activity_Level = static_cast<std::int16_t>(level);
    copied.Body_Fat = 22.5f;
    ASSERT_TRUE(CQVBaseWnd::CopyHealth(copied, view_.get()));
    CAnswerDialogs answer(PasteAt(day, hours, 30));
    CHealth pasted;
    ASSERT_TRUE(CQVBaseWnd::PasteHealth(pasted, CTime(), view_.get()));
  };
  auto stored = [&](const CTime& at) {
    CHealth record;
    EXPECT_TRUE(doc().m_HealthRS.FindHealthAtTime(at, record));
    doc().m_HealthRS.Close();
    return record;
  };
  // The Journal's Delete, answered Yes.
  auto remove = [&](const CTime& at) {
    ui().QueueAnswer(IDYES);
    ASSERT_TRUE(CQVBaseWnd::DeleteHealth(stored(at), view_.get()));
  };
  // The health editor on the stored record (on this diary: no main window
  // holds it here): `edit` types, then OK, or Cancel answered No when `cancel`.
  auto editor = [&](const CTime& at, const std::function<void(CDailyHealthDlg&)>& edit, bool cancel = false) {
    auto* dlg = new CDailyHealthDlg(stored(at), nullptr, &doc());
    dlg->Show();
    edit(*dlg);
    if (cancel) {
      ui().QueueAnswer(IDNO);
      dlg->OnCancel();
    } else {
      dlg->OnOK();
    }
    EXPECT_NE(0, dlg->GetResult());
    dlg->Destroy();
    PumpIdle();
  };
  auto typeWeight = [](const char* kg) {
    return [kg](CDailyHealthDlg& dlg) { dlg.m_General.m_wndWeight->SetValue(kg); };
  };
  const CTime today(2026, 6, 20, 18, 30, 0);  // later today than the clock's 10:30
  const struct {
    const char* action;
    std::function<void()> run;
    float kg;
    CTime date;
    int bmr;
  } steps[] = {
      {"paste 71.2 kg", [&] { paste({2026, 6, 15}, 7, 71.2f, -1); }, 71.2f, CTime(2026, 6, 15, 7, 30, 0), 1922},
      {"paste 68.5 kg", [&] { paste({2026, 6, 19}, 7, 68.5f, -1); }, 68.5f, CTime(2026, 6, 19, 7, 30, 0), 1888},
      {"paste 69.6 kg later today", [&] { paste({2026, 6, 20}, 18, 69.6f, -1); }, 69.6f, today, 1902},
      {"delete the newest", [&] { remove(today); }, 68.5f, CTime(2026, 6, 19, 7, 30, 0), 1888},
      {"paste 69.6 kg at level 2", [&] { paste({2026, 6, 20}, 18, 69.6f, 2); }, 69.6f, today, 2195},
      {"cut the newest",
       [&] { ASSERT_TRUE(CQVBaseWnd::CutHealth(stored(today), view_.get())); },
       68.5f, CTime(2026, 6, 19, 7, 30, 0), 1888},
      {"paste an older one", [&] { paste({2026, 6, 1}, 7, 74.4f, -1); }, 68.5f, CTime(2026, 6, 19, 7, 30, 0), 1888},
      {"edit the newest's weight", [&] { editor(CTime(2026, 6, 19, 7, 30, 0), typeWeight("70.2")); },
       70.2f, CTime(2026, 6, 19, 7, 30, 0), 1910},
      {"type a weight, leave it, cancel",
       [&] {
         editor(CTime(2026, 6, 19, 7, 30, 0), [](CDailyHealthDlg& dlg) {
           dlg.m_General.m_wndWeight->SetValue("69.0");
           dlg.OnKillfocusWeight();
           EXPECT_FLOAT_EQ(69.0f, g_currentProfile.Weight);  // followed while typed
         }, true);
       },
       70.2f, CTime(2026, 6, 19, 7, 30, 0), 1910},
      {"move the newest back a week",
       [&] {
         editor(CTime(2026, 6, 19, 7, 30, 0),
                [](CDailyHealthDlg& dlg) { dlg.m_General.m_wndDate->SetDate(CTime(2026, 6, 12, 0, 0, 0)); });
       },
       71.2f, CTime(2026, 6, 15, 7, 30, 0), 1922},
      {"empty the newest's weight", [&] { editor(CTime(2026, 6, 15, 7, 30, 0), typeWeight("")); }, 70.2f,
       CTime(2026, 6, 12, 7, 30, 0), 1910},
      {"delete the newest again", [&] { remove(CTime(2026, 6, 12, 7, 30, 0)); }, 74.4f,
       CTime(2026, 6, 1, 7, 30, 0), 1962},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    step.run();
    EXPECT_FLOAT_EQ(step.kg, p.Weight);
    EXPECT_EQ(step.date.GetTime(), p.WeightDate);
    EXPECT_EQ(step.bmr, p.BMR);
    EXPECT_EQ(step.bmr, CalcDailyEnergyNeedOnDate(CTime::GetCurrentTime()));  // the Journal's
  }
  EXPECT_EQ(1, ScalarInt("SELECT COUNT(*) FROM Health WHERE Weight > 0"));

  // My Profile and the Calculators show it: 74.4 kg at 168 cm is a BMI of 26.36.
  {
    CMyProfileDlg profile(nullptr);
    profile.Show();
    EXPECT_EQ("74.4", profile.m_wndWeight->GetValue().utf8_string());
    profile.Hide();
  }
  {
    CCalculatorsDlg calculators(&doc(), nullptr);
    calculators.Show();
    EXPECT_EQ("1962", calculators.m_wndBmr->GetValue().utf8_string());
    EXPECT_EQ("Based on your weight and height, your BMI is <b>26.4 (Overweight)</b>.",
              calculators.m_wndBmiResult->GetLabel().utf8_string());
    calculators.Hide();
  }

  // The last weighing deleted: the profile keeps its weight.
  remove(CTime(2026, 6, 1, 7, 30, 0));
  EXPECT_FLOAT_EQ(74.4f, p.Weight);
  EXPECT_EQ(CTime(2026, 6, 1, 7, 30, 0).GetTime(), p.WeightDate);
  EXPECT_EQ(1962, p.BMR);
}

// The time field follows the locale's clock, as the editors' time fields.
TEST_F(RecordCommandsTest, PasteToShowsTheTimeInTheLocalesClock) {
  const struct {
    const char* name;
    SLocaleAnswers answers;
    const char* text;
  } cases[] = {
      {"12-hour clock", SLocaleAnswers::UnitedStates(), "10:30 AM"},
      {"24-hour clock", SLocaleAnswers::Germany(), "10:30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFixedLocaleProvider provider(c.answers);
    CLocaleProviderGuard guard(provider);
    InitLocaleFormats();
    CPasteToDlg dlg(&doc());
    dlg.Show();
    EXPECT_EQ(c.text, dlg.m_wndTime->GetText());
    dlg.m_wndTime->SetTime(19, 5);
    EXPECT_EQ(19, dlg.m_wndTime->GetHours());
  }
  ResetLocaleFormats();
}

TEST_F(RecordCommandsTest, PasteToChoosesTheDayAndRefusesAnOccupiedMoment) {
  g_currentProfile.PrefFirstWeekday = 0;
  StoreWorkout(CTime(2026, 6, 12, 7, 45, 0), 0, 0);
  CPasteToDlg dlg(&doc());
  dlg.m_nSelection = 0;
  dlg.Show();
  EXPECT_EQ(wxFONTWEIGHT_BOLD, dlg.m_wndDatePrompt->GetFont().GetWeight());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, dlg.m_wndTimePrompt->GetFont().GetWeight());
  EXPECT_EQ(5, dlg.m_wndCalendar->GetFirstWeekday());  // Saturday
  ASSERT_TRUE(dlg.m_wndCalendar->GetSelectedDay());
  EXPECT_EQ((SGridDay{2026, 6, 20}), *dlg.m_wndCalendar->GetSelectedDay());
  EXPECT_EQ(10, dlg.m_wndTime->GetHours());
  EXPECT_EQ(30, dlg.m_wndTime->GetMinutes());
  EXPECT_TRUE(dlg.m_wndToday->GetValue());

  // A day picked in the calendar switches to "On this date:".
  dlg.m_wndCalendar->PickDay(SGridDay{2026, 6, 12});
  PumpUntil([&] { return dlg.m_wndOnDate->GetValue(); });
  EXPECT_FALSE(dlg.m_wndToday->GetValue());
  dlg.m_wndTime->SetTime(7, 45);
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  EXPECT_EQ(std::vector<std::string>{"A workout already exists at the exact same date and time. "
                                     "Please enter a different date and/or time."},
            Boxes());
  EXPECT_TRUE(dlg.IsShown());

  // "Today" afterwards pastes to today, whatever day the calendar shows.
  dlg.SelectRadio(0);
  dlg.OnOK();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(CTime(2026, 6, 20, 7, 45, 0), dlg.m_time);
}

TEST_F(RecordCommandsTest, DeletesAskFirstAndReportFailures) {
  const CTime lunch(2026, 6, 20, 12, 5, 30);
  CMeal meal = StoreMeal(lunch, 1, 100);
  const std::string question = "Do you want to delete the meal on " + FormatShortDate(lunch) +
                               " at " + FormatTimeOfDayShort(lunch) + "?";
  ui().QueueAnswer(IDNO);
  EXPECT_FALSE(CQVBaseWnd::DeleteMeal(meal, view_.get()));
  EXPECT_EQ(question, Boxes().back());
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2), ui().boxes.back().flags);
  EXPECT_EQ(1, Count("Meal", lunch));
  ui().QueueAnswer(IDYES);
  EXPECT_TRUE(CQVBaseWnd::DeleteMeal(meal, view_.get()));
  EXPECT_EQ(0, Count("Meal", lunch));
  EXPECT_EQ(1, view_->refreshes);

  // The workout's confirmation decides about its files: No deletes nothing,
  // Yes with the box ticked deletes the workout with its GPS track.
  CWorkout workout = StoreWorkout(CTime(2026, 6, 19, 7, 0, 0), kWorkoutGpsFile, 1);
  std::string track;
  workout.BuildAttachedFilePath(2, track);
  std::filesystem::create_directories(std::filesystem::path(track).parent_path());
  std::ofstream(track) << "track";
  ASSERT_TRUE(std::filesystem::exists(track));
  int answer = IDCANCEL;
  std::string asked;
  {
    CAnswerDialogs confirm([&](wxDialog* dialog) {
      auto* dlg = dynamic_cast<CDeleteWorkoutDlg*>(dialog);
      if (!dlg) return int(wxID_NONE);
      dlg->OnInitDialog();
      asked = dlg->m_strQuestion;
      EXPECT_TRUE(dlg->m_wndDeleteFiles->IsShown());
      dlg->m_wndDeleteFiles->SetValue(true);
      if (answer == IDCANCEL) return int(IDCANCEL);
      dlg->OnYes();
      return dlg->GetReturnCode();
    });
    EXPECT_FALSE(CQVBaseWnd::DeleteWorkout(workout, view_.get()));
    EXPECT_EQ(1, Count("Workout", workout.Date));
    EXPECT_TRUE(std::filesystem::exists(track));
    answer = IDOK;
    EXPECT_TRUE(CQVBaseWnd::DeleteWorkout(workout, view_.get()));
    EXPECT_EQ(2, confirm.calls);
  }
  EXPECT_EQ(LoadResString(IDS_DELETE_WORKOUT), asked);
  EXPECT_EQ(0, Count("Workout", workout.Date));
  EXPECT_EQ(0, Count("Workout_Set", workout.Date));
  EXPECT_FALSE(std::filesystem::exists(track));

  // A health record: the question, then a delete that fails.
  CHealth health;
  health.Date = CTime(2026, 6, 18, 7, 0, 0);
  health.Weight = 70.0f;
  ASSERT_TRUE(db().StampAndAddHealth(health));
  ASSERT_EQ(0, Exec("DROP TABLE Health"));
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(CQVBaseWnd::DeleteHealth(health, view_.get()));
  const size_t n = ui().boxes.size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ("Are you sure you want to delete this health record?", ui().boxes[n - 2].text);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), ui().boxes[n - 2].flags);
  EXPECT_EQ(kDeleteFailed, ui().boxes[n - 1].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), ui().boxes[n - 1].flags);
  EXPECT_EQ(2, view_->refreshes);
}

}  // namespace
