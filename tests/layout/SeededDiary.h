// The diary the window table opens its windows on: profile 1 of a fresh
// diary with the program's own food table, as a user has it after a month:
// a diet goal with a target weight, a strength workout with three exercise
// sets of several sub-sets weighed in pounds, a run with laps and notes (and
// one planned for the 17th), a meal of the foods
// with the longest names (the favourite foods since, the longest pinned), a
// dish, and health records with measurements and
// blood markers on the fixture's day (a weighing pasted to later that day
// and deleted again); a ride downloaded from a wrist monitor
// the evening before (its laps, and its exercise file in the heart-rate
// folder); a month of weighings, runs and meals before it, and a custom
// diet plan beside the goal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "devices/HrmFile.h"
#include "devices/gui/HrmImport.h"
#include "core/db/DiaryAccess.h"
#include "core/food/EnergyNeed.h"
#include "core/profile/PersonalBests.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/GlobalState.h"
#include "core/food/FavoriteFoods.h"
#include "core/food/FoodDB.h"
#include "core/records/Health.h"
#include "diet/plan/DietPlanEdits.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/text/Units.h"
#include "shell/frame/QVBaseWnd.h"
#include "tests/core/StoredRows.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/items/WorkoutEditModel.h"

class SeededDiaryTest : public GearsTest {
 public:
  // The number of the food with the longest name.
  std::int32_t LongFood() const { return longFoods_.empty() ? 0 : longFoods_.front(); }

 protected:
  void SetUp() override {
    GearsTest::SetUp();
    g_currentProfile.Name = "Ann";
    g_currentProfile.Gender = 0;  // female (1 is male)
    g_currentProfile.Height = 168;
    g_currentProfile.Weight = 68;
    g_currentProfile.Year = 1985;
    g_currentProfile.MaxHR = 185;
    g_currentProfile.EnergyUnit = 0;
    // Her weeks start on the day every new profile starts them (a profile
    // made only by its constructor would start them on Saturday).
    g_currentProfile.PrefFirstWeekday = 1;
    // A message box a window shows as it opens is answered at once.
    CMsgBox::SetAnswererForTest([](CMsgBox&) {});
    OpenFoodTable();
    SeedWorkouts();
    SeedDownload();
    SeedMeal();
    SeedFavorites();
    SeedHealth();
    SeedMonth();
    SeedGoals();
    SeedDietPlan();
    SeedDeletedWeighing();
  }
  void TearDown() override {
    CMsgBox::SetAnswererForTest(nullptr);
    g_favoriteFoods.clear();
    if (GetFoodDatabase() == &food_) SetFoodDatabase(nullptr);
    food_.Close();
    GearsTest::TearDown();
  }

  CWorkout strength_, run_, ride_, planned_;
  // The built-in blood markers of the day's health record: glucose,
  // cholesterol, HDL, LDL and triglyceride (their bits in "PrefMarkers").
  struct SSeededMarker {
    int bit;
    float value;
  };
  static constexpr SSeededMarker kSeededMarkers[] = {{0, 92.0f}, {1, 186.0f}, {2, 58.0f}, {3, 112.0f}, {4, 96.0f}};
  CTypedName shoes_{kTypeGear};
  std::vector<CWorkoutSet> strengthSets_;
  CMeal meal_;
  std::vector<CMealItem> mealItems_;
  CHealth health_;
  std::vector<std::int32_t> longFoods_;

 private:
  // The program's table, copied into the home: 7,907 foods, most names long.
  void OpenFoodTable() {
    const std::string path = home().Root() + "/KwoFoodDB5.dat";
    std::filesystem::copy_file(std::string(ZOLM_SOURCE_DIR) + "/data/KwoFoodDB5.dat", path,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(1, food_.Open(path));
    SetFoodDatabase(&food_);
    std::vector<std::pair<std::size_t, std::int32_t>> byLength;
    for (std::uint32_t i = 0; i < food_.GetFoodCount(); ++i) {
      const SFOODENTRY* food = food_.GetFood(i);
      byLength.emplace_back(food_.GetFoodDisplayName(food).size(), food->Number());
    }
    std::sort(byLength.rbegin(), byLength.rend());
    for (std::size_t i = 0; i < 4 && i < byLength.size(); ++i)
      longFoods_.push_back(byLength[i].second);
  }

  // A run as the workout editor stores one a user typed: a new workout's
  // units (the profile's distance and pace units), the typed duration and
  // distance, and the pace the editor works out from them.
  CWorkout TypedRun(const CTime& date, int seconds, float distance) {
    CWorkoutEditModel model(doc(), date, 4);
    CWorkout run = model.workout;
    run.Duration = CTimeSpan(seconds);
    run.Distance = distance;
    run.Pace = ComputePace(distance, run.Distance_Unit, seconds);
    return run;
  }

  // An exercise in pounds (unit 1) training the muscles of `muscles` (bit i:
  // g_muscleNames[i]).
  std::int16_t StoreExercise(const std::string& name, std::uint32_t muscles) {
    CTypedName item(kTypeExercise);
    item.Name = name;
    item.Name_Data = 1;
    item.Name_Data_Ex = static_cast<decltype(item.Name_Data_Ex)>(muscles);
    EXPECT_TRUE(doc().AddNewTypedName(item));
    return static_cast<std::int16_t>(item.Id);
  }

  void SeedWorkouts() {
    // The exercises as a user makes them: a weight unit (the editor asks
    // for one) and the muscles they train, as the program's own catalogue
    // ticks them for a bench press and a squat.
    const std::int16_t bench = StoreExercise("Barbell Bench Press (wide grip)", 0x83);
    const std::int16_t squat = StoreExercise("Squat", 0x620);
    strength_.Date = CTime(2024, 5, 10, 7, 15, 0);
    strength_.Activity = 8;
    strength_.Duration = CTimeSpan(2 * 3600 + 13 * 60 + 45);
    strength_.Calories = 421;
    strength_.Workout_Data = 0x01;
    StoreWithSets(db(), strength_, 3, [&](CWorkoutSet& s) {
      s.ID = s.Set_Index == 2 ? squat : bench;
      s.Sets = 3;
      s.Reps = {12, 10, 8, 0, 0};
      // In pounds, the unit of their exercise (her gym's plates are in
      // pounds): 65, 75 and 85 lb on the bench, 95, 115 and 135 lb in the
      // squat.
      const bool squatting = s.Set_Index == 2;
      s.Weights = squatting ? std::array<float, 5>{95, 115, 135, 0, 0} : std::array<float, 5>{65, 75, 85, 0, 0};
      s.Weight_Unit = static_cast<std::int16_t>(kWeightPounds - 1);
      s.Recovery = CTimeSpan(90);
      s.Notes = "Slow on the way down, pause at the bottom";
      strengthSets_.push_back(s);
    });
    // The run's shoes: a gear that counts distance, run in before the diary's
    // start and good for 800 km.
    shoes_ = StoreGear("Trail running shoes (blue)", false, 120, 800, CTime(2024, 4, 1, 0, 0, 0));
    run_ = TypedRun(CTime(2024, 5, 10, 18, 5, 0), 3600 + 32 * 60 + 15, 16.25f);
    run_.Gear_ID_1 = static_cast<std::int16_t>(shoes_.Id);
    run_.Calories = 1238;
    run_.Ascent = 85;
    run_.Workout_Data = kWorkoutPersonalBest | kWorkoutLaps;
    run_.Notes = "Easy first half along the river, tempo on the way back; calves tight after 12 km";
    // Laps of 5 km: time and heart rate.
    StoreWithSets(db(), run_, 3, [&](CWorkoutSet& s) {
      s.Duration = CTimeSpan(1680 + 60 * s.Set_Index);
      s.Reps[0] = static_cast<BYTE>(148 + 6 * s.Set_Index);
      s.Notes = s.Set_Index == 2 ? "Uphill into the wind" : "";
    });
    AddPersonalBest(run_.Date);
    // A long run planned for the next Friday, 17 May, as she typed it.
    planned_ = TypedRun(CTime(2024, 5, 17, 9, 0, 0), 2 * 3600 + 5 * 60, 21.1f);
    StoreWithSets(db(), planned_, 0);
  }

  // The monitor download's import answered as a user does: road cycling
  // for the activity, and OK in the workout editor, which stores the
  // workout with the laps the import handed it.
  class CDownloadAnswers : public IHrmImportUi {
   public:
    explicit CDownloadAnswers(CZynDoc& document) : document_(document) {}
    int AskExistingWorkout(CZynDoc&, const CWorkout&, const std::string& header, int&) override {
      ADD_FAILURE() << "the download asked: " << header;
      return IDCANCEL;
    }
    int AskBackToBack(CZynDoc&, const CWorkout&, int&, bool) override {
      ADD_FAILURE() << "the download asked whether it follows another workout";
      return IDCANCEL;
    }
    bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int&) override {
      activity = 3;  // Road cycling
      return true;
    }
    long EditWorkout(const CWorkout& workout, BOOL isNew) override {
      std::vector<CWorkoutSet> none;
      return EditWorkoutEx(workout, none, isNew);
    }
    // As the editor stores on OK: its model, given the import's laps.
    long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets, BOOL isNew) override {
      EXPECT_TRUE(isNew);
      CWorkoutEditModel model(document_, workout, isNew != FALSE, &sets);
      std::vector<CWorkoutSet> laps = model.LoadSets();
      return model.Store(laps) == EWorkoutStore::kStored ? 1 : 0;
    }

   private:
    CZynDoc& document_;
  };

  // The sample ride of a wrist monitor, recorded on 9 May at 17:40 and
  // downloaded through the monitor's import.
  void SeedDownload() {
    const std::string path = home().Root() + "/download.hrm";
    {
      std::ifstream in(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/s710-cycling-metric.hrm");
      std::ofstream out(path);
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("Date=", 0) == 0) line = "Date=20240509";
        else if (line.rfind("StartTime=", 0) == 0) line = "StartTime=17:40:00.0";
        out << line << "\n";
      }
    }
    CHrmFile file;
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path));
    ASSERT_TRUE(file.ReadExerciseFile());
    file.Close();
    CDownloadAnswers answers(doc());
    SetHrmImportUiForTesting(&answers);
    const int imported = ImportDownloadedFile(file, doc(), ride_);
    SetHrmImportUiForTesting(nullptr);
    ASSERT_EQ(kHrmImportImported, imported);
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(ride_.Date, ride_));
    doc().m_WorkoutRS.Close();
  }

  // A helping of about 150 g in the food's first measure: one cup or slice,
  // or as many of a small measure (grams) as make it.
  void EatHelping(CMealItem& item, const SFOODENTRY& food) {
    const SFOODMEASURE* measure = food_.GetFirstMeasure(&food);
    const int unit = measure != nullptr ? measure->Key() : 0;
    const float grams = ConvertServingToGrams(&food, unit, 1.0f);
    item.DBN_No = food.Number();
    item.SetFromFood(unit, food, grams >= 50.0f || grams <= 0.0f ? 1.0f : std::round(150.0f / grams));
  }

  void SeedMeal() {
    meal_.Date = CTime(2024, 5, 10, 12, 30, 0);
    meal_.Type = 1;
    StoreWithItems(db(), meal_, static_cast<int>(longFoods_.size()), [&](CMealItem& item) {
      const SFOODENTRY* food = food_.FindFood(longFoods_[item.Item_Index]);
      if (food == nullptr) return;
      EatHelping(item, *food);
      mealItems_.push_back(item);
    });
  }

  // The meal's foods, added through the food browser, newest first; the one
  // with the longest name pinned.
  void SeedFavorites() {
    g_favoriteFoods.clear();
    for (auto food = longFoods_.rbegin(); food != longFoods_.rend(); ++food)
      g_favoriteFoods.UseFood(static_cast<DWORD>(*food), TRUE);
    if (!g_favoriteFoods.empty()) g_favoriteFoods.front() |= kFavoritePinned;
  }

  void SeedHealth() {
    health_.Date = CTime(2024, 5, 10, 7, 0, 0);
    // As the editor stores a typed weight: in kg, and as typed.
    health_.Weight = 68.4f;
    health_.SetEnteredWeight(68.4f, TRUE);
    health_.Body_Fat = 21.5f;
    health_.BP_Systolic = 120;
    health_.BP_Diastolic = 80;
    health_.BPM = 62;
    health_.Calorie_Intake = 2150;
    health_.Notes = "Slept badly, a long day at work";
    // The night as the note tells it: disturbed, 5 hours 40 minutes.
    health_.Sleep = 2;
    health_.Sleep_Hours = 5 * 60 + 40;
    // Measurements (neck, biceps, forearm, wrist, chest, waist, ...) and
    // blood markers (glucose, cholesterol, ...), as the details page stores
    // them; the markers are the ones the profile tracks (Profile > Markers),
    // as a user ticks them before typing their values.
    std::vector<BYTE> measures(44, 0);
    const float sizes[] = {34.5f, 29.0f, 25.5f, 15.5f, 92.0f, 74.5f, 96.0f, 55.0f, 36.5f, 21.0f};
    for (int i = 0; i < 10; ++i) std::memcpy(&measures[4 + 4 * i], &sizes[i], 4);
    health_.Body_Measurements = BLOBEX(measures);
    // The markers she records, ticked under Profile > Markers as she did
    // before recording them (the charts list their charts).
    std::vector<BYTE> markers(132, 0);
    for (const SSeededMarker& marker : kSeededMarkers) {
      std::memcpy(&markers[4 + 4 * static_cast<std::size_t>(marker.bit)], &marker.value, 4);
      g_currentProfile.PrefMarkers = SetTrackedBit(g_currentProfile.PrefMarkers, marker.bit, true);
    }
    health_.Blood_Markers = BLOBEX(markers);
    ASSERT_TRUE(db().AddHealth(health_));
  }

  // The month before the fixture's day: a weighing every third day from
  // 70.8 kg down, a run every fourth evening, breakfast every day, and a
  // dish of the foods with the longest names.
  void SeedMonth() {
    for (int day = 30; day >= 3; --day) {
      const CTime date = CTime(2024, 5, 10, 0, 0, 0) - CTimeSpan(day * 86400);
      if (day % 3 == 0) {
        CHealth weighing;
        weighing.Date = date + CTimeSpan(7 * 3600);
        weighing.Weight = 68.4f + 0.08f * static_cast<float>(day);
        weighing.SetEnteredWeight(weighing.Weight, TRUE);
        weighing.BPM = static_cast<std::int16_t>(60 + day % 5);
        ASSERT_TRUE(db().AddHealth(weighing));
      }
      if (day % 4 == 0) {
        CWorkout run = TypedRun(date + CTimeSpan(18 * 3600 + 10 * 60), 2400 + 30 * day,
                                7.5f + 0.1f * static_cast<float>(day));
        run.Calories = 560 + 4 * day;
        StoreWithSets(db(), run, 0);
      }
      CMeal breakfast;
      breakfast.Date = date + CTimeSpan(7 * 3600 + 30 * 60);
      breakfast.Type = 0;
      StoreWithItems(db(), breakfast, 2, [&](CMealItem& item) {
        const SFOODENTRY* food = food_.FindFood(longFoods_[1 + item.Item_Index]);
        if (food == nullptr) return;
        EatHelping(item, *food);
      });
    }
    CTypedName dish(kTypeDish);
    dish.Name = "Grilled Chicken Salad with Roasted Vegetables and Feta";
    ASSERT_TRUE(doc().AddNewTypedName(dish));
  }

  // A diet goal in use: from 71 kg on 10 April to 65 kg by the end of July,
  // 500 kcal a day below the need.
  void SeedGoals() {
    LoadDietGoals();  // this diary's row, not one an earlier case left
    SDIETGOALS goals;
    goals.nMode = 0;
    goals.fStartWeight = 71.0f;
    goals.fGoalWeight = 65.0f;
    goals.nDailyEnergy = -500;
    goals.nStartDate = static_cast<std::int32_t>(CTime(2024, 4, 10, 0, 0, 0).GetTime());
    goals.nEndDate = static_cast<std::int32_t>(CTime(2024, 7, 31, 0, 0, 0).GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
    ASSERT_TRUE(SaveDietGoals());
  }

  // The Journal, whose Delete the weighing below goes through (no window).
  class CJournalCommands : public CQVBaseWnd {
   public:
    explicit CJournalCommands(CZynDoc* document) : CQVBaseWnd(document, kQVKindJournal) {}
    void Refresh() override {}
  };

  // A weighing of 69.6 kg pasted to 19:30 of the fixture's day became her
  // weight, and was deleted from the Journal again: her weight is the
  // morning's 68.4 kg once more, as of 07:00.
  void SeedDeletedWeighing() {
    CHealth later;
    later.Date = CTime(2024, 5, 10, 19, 30, 0);
    later.Weight = 69.6f;
    later.SetEnteredWeight(69.6f, TRUE);
    ASSERT_TRUE(db().StampAndAddHealth(later));
    FollowNewestWeighing({later.Date});  // as the paste follows it
    ASSERT_FLOAT_EQ(69.6f, g_currentProfile.Weight);
    CJournalCommands journal(&doc());
    ui().QueueAnswer(IDYES);
    ASSERT_TRUE(CQVBaseWnd::DeleteHealth(later, &journal));
    ASSERT_FLOAT_EQ(68.4f, g_currentProfile.Weight);
    ASSERT_EQ(health_.Date.GetTime(), g_currentProfile.WeightDate);
  }

  // The plan a user sets up beside the goal: a custom plan of 45 % carbs,
  // 30 % protein and 25 % fat, 1,850 kcal a day, and limits on the carbs,
  // the fiber, the sodium and the water.
  void SeedDietPlan() {
    LoadDietPlan();  // this diary's row
    SetDietPlanType(g_dietPlanRecord, 0);
    ASSERT_TRUE(SetCustomShares(g_dietPlanRecord, 45, 30, 25));
    SetDailyEnergy(g_dietPlanRecord, 1850);
    const struct {
      int row;
      float minimum, maximum;
    } limits[] = {{0, 180, 230}, {5, 25, 0}, {10, 0, 2300}, {12, 8, 0}};
    for (const auto& limit : limits) {
      SetNutrientLimit(g_dietPlanRecord, limit.row, false, limit.minimum);
      SetNutrientLimit(g_dietPlanRecord, limit.row, true, limit.maximum);
    }
    ASSERT_TRUE(SaveDietPlan());
  }

  CFoodDB food_;
};
