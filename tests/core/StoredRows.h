// Stores a workout or a meal together with its child rows, dated with it and
// numbered from 0, as the program writes them; the fixtures give the rows
// whatever further values their tests look for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"

inline void StoreWithSets(CZynDatabase& db, CWorkout& w, int sets,
                          const std::function<void(CWorkoutSet&)>& fill = {}) {
  w.Workout_Set_Count = static_cast<std::int16_t>(sets);
  EXPECT_TRUE(db.AddWorkout(w));
  for (int i = 0; i < sets; ++i) {
    CWorkoutSet s;
    s.Date = w.Date;
    s.Set_Index = static_cast<std::int16_t>(i);
    if (fill) fill(s);
    EXPECT_TRUE(db.AddWorkoutSet(s));
  }
}

inline void StoreWithItems(CZynDatabase& db, CMeal& m, int items,
                           const std::function<void(CMealItem&)>& fill = {}) {
  m.Meal_Item_Count = static_cast<std::int16_t>(items);
  EXPECT_TRUE(db.AddMeal(m));
  for (int i = 0; i < items; ++i) {
    CMealItem item;
    item.Date = m.Date;
    item.Item_Index = static_cast<std::int16_t>(i);
    if (fill) fill(item);
    EXPECT_TRUE(db.AddMealItem(item));
  }
}
