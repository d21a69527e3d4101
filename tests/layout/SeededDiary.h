// The diary the window table opens its windows on: profile 1 of a fresh
// diary with the program's own food table, a strength workout with three
// exercise sets of several sub-sets, a run, a meal of the foods with the
// longest names and a health record, all on the fixture's day.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "core/db/DiaryAccess.h"
#include "core/profile/PersonalBests.h"
#include "core/food/FoodDB.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "tests/core/StoredRows.h"
#include "tests/workouts/GearsFixture.h"

class SeededDiaryTest : public GearsTest {
 public:
  // The number of the food with the longest name.
  std::int32_t LongFood() const { return longFoods_.empty() ? 0 : longFoods_.front(); }

 protected:
  void SetUp() override {
    GearsTest::SetUp();
    g_currentProfile.Name = "Ann";
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 168;
    g_currentProfile.Weight = 68;
    g_currentProfile.Year = 1985;
    g_currentProfile.MaxHR = 185;
    g_currentProfile.EnergyUnit = 0;
    // A message box a window shows as it opens is answered at once.
    CMsgBox::SetAnswererForTest([](CMsgBox&) {});
    OpenFoodTable();
    SeedWorkouts();
    SeedMeal();
    SeedHealth();
  }
  void TearDown() override {
    CMsgBox::SetAnswererForTest(nullptr);
    if (GetFoodDatabase() == &food_) SetFoodDatabase(nullptr);
    food_.Close();
    GearsTest::TearDown();
  }

  CWorkout strength_, run_;
  std::vector<CWorkoutSet> strengthSets_;
  CMeal meal_;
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

  void SeedWorkouts() {
    const std::int16_t bench = StoreItem(kTypeExercise, "Barbell Bench Press (wide grip)");
    const std::int16_t squat = StoreItem(kTypeExercise, "Squat");
    strength_.Date = CTime(2024, 5, 10, 7, 15, 0);
    strength_.Activity = 8;
    strength_.Duration = CTimeSpan(2 * 3600 + 13 * 60 + 45);
    strength_.Calories = 421;
    strength_.Workout_Data = 0x01;
    StoreWithSets(db(), strength_, 3, [&](CWorkoutSet& s) {
      s.ID = s.Set_Index == 2 ? squat : bench;
      s.Sets = 3;
      s.Reps = {12, 10, 8, 0, 0};
      s.Weights = {80, 90, 100, 0, 0};
      s.Weight_Unit = 0;
      s.Recovery = CTimeSpan(90);
      s.Notes = "Slow on the way down, pause at the bottom";
      strengthSets_.push_back(s);
    });
    run_.Date = CTime(2024, 5, 10, 18, 5, 0);
    run_.Activity = 4;
    run_.Duration = CTimeSpan(3600 + 32 * 60 + 15);
    run_.Calories = 1238;
    run_.Distance = 16.25f;
    run_.Workout_Data = kWorkoutPersonalBest;
    StoreWithSets(db(), run_, 0);
    AddPersonalBest(run_.Date);
  }

  void SeedMeal() {
    meal_.Date = CTime(2024, 5, 10, 12, 30, 0);
    meal_.Type = 1;
    StoreWithItems(db(), meal_, static_cast<int>(longFoods_.size()), [&](CMealItem& item) {
      const SFOODENTRY* food = food_.FindFood(longFoods_[item.Item_Index]);
      if (food == nullptr) return;
      const SFOODMEASURE* measure = food_.GetFirstMeasure(food);
      item.DBN_No = food->Number();
      item.SetFromFood(measure != nullptr ? measure->Key() : 0, *food, 2.5f);
    });
  }

  void SeedHealth() {
    health_.Date = CTime(2024, 5, 10, 7, 0, 0);
    health_.SetEnteredWeight(68.4f, TRUE);
    health_.Body_Fat = 21.5f;
    health_.BP_Systolic = 120;
    health_.BP_Diastolic = 80;
    health_.BPM = 62;
    health_.Calorie_Intake = 2150;
    ASSERT_TRUE(db().AddHealth(health_));
  }

  CFoodDB food_;
};
