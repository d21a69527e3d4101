// Workouts and sets with every packed field set to a value of its own, and
// comparisons of what the packed forms carry, for the packing and clipboard
// tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"

// Supplies filled-in records and gtest checks that compare sets field by field. The fractions,
// such as 10.25 and -4.5, are exact in binary, so values that pass through a float unchanged can
// be compared with plain equality. A new fraction should keep to that, or the exact comparisons
// below may fail on rounding alone.
inline CWorkout SampleWorkout() {
  CWorkout w;
  w.ProfileId = 2;
  w.Date = CTime(2009, 4, 5, 10, 0, 0);
  w.Workout_Data = 0x0110FF97;
  w.Activity = -10005;
  w.Duration = CTimeSpan(3725);
  w.Calories = 650;
  w.Fat = 12.5f;
  w.Distance = 10.25f;
  w.Distance_Unit = 1;
  w.Pace = 5.5f;
  w.Pace_Unit = 2;
  w.Course = 7;
  w.HR = 150;
  w.Zone = 3;
  w.Pct = 72.5f;
  w.Exertion = 2;
  w.Rating = -1;
  w.HR_Min = 90;
  w.HR_Max = 181;
  w.Energy_Level = 4;
  w.Field_Int_1 = 11;
  w.Field_Double_1 = 1.25f;
  w.Duration_Warmup = 300;
  w.Duration_Cooldown = 600;
  w.Ascent = 420;
  w.Weather = 0x00020003;
  w.Field_Int_2 = 12;
  w.Field_Int_3 = 13;
  w.Field_Int_4 = 14;
  w.Field_Double_2 = 2.5f;
  w.Field_Double_3 = 3.75f;
  w.Field_Double_4 = -4.5f;
  w.Gear_ID_1 = 21;
  w.Gear_ID_2 = 22;
  w.Gear_ID_3 = 23;
  w.Gear_ID_4 = 24;
  w.Notes = "abc";
  return w;
}

// The index also shifts the ID, so sets made in a row differ: index 0 gives ID 30 and index 2
// gives 32. Sets out of order therefore show up in both fields.
inline CWorkoutSet SampleSet(std::int16_t index) {
  CWorkoutSet s;
  s.ProfileID = 2;
  s.Date = CTime(2009, 4, 5, 10, 0, 0);
  s.Set_Index = index;
  s.ID = static_cast<std::int16_t>(30 + index);
  s.Field_Int_2 = 0x0003000A;
  s.Field_Int_3 = 0x03010200;
  s.Sets = 5;
  s.Reps = {10, 8, 6, 4, 2};
  s.Weights = {50, 55, 60, 62.5f, 65};
  s.Weight_Unit = 1;
  // 0x85000000 is 2231369728 seconds, above the signed 32-bit limit of 2147483647, so a form that
  // reads it back as signed would return a negative span.
  s.Duration = CTimeSpan(0x85000000LL);
  s.Recovery = CTimeSpan(90);
  s.Custom_Field_1 = 41;
  s.Custom_Field_2 = 42;
  s.Field_Double_5 = 5.5f;
  s.Field_Double_6 = -6.25f;
  s.Notes = "ab";
  return s;
}

// Every field the packed form carries.
inline void ExpectSameSet(const CWorkoutSet& a, const CWorkoutSet& b) {
  // ProfileID is left out, so two sets that differ only in their owner still pass.
  EXPECT_EQ(a.Date, b.Date);
  EXPECT_EQ(a.Set_Index, b.Set_Index);
  EXPECT_EQ(a.ID, b.ID);
  EXPECT_EQ(a.Field_Int_2, b.Field_Int_2);
  EXPECT_EQ(a.Field_Int_3, b.Field_Int_3);
  EXPECT_EQ(a.Sets, b.Sets);
  EXPECT_EQ(a.Reps, b.Reps);
  EXPECT_EQ(a.Weights, b.Weights);
  EXPECT_EQ(a.Weight_Unit, b.Weight_Unit);
  EXPECT_EQ(a.Duration, b.Duration);
  EXPECT_EQ(a.Recovery, b.Recovery);
  EXPECT_EQ(a.Notes, b.Notes);
  EXPECT_EQ(a.Custom_Field_1, b.Custom_Field_1);
  EXPECT_EQ(a.Custom_Field_2, b.Custom_Field_2);
  EXPECT_EQ(a.Field_Double_5, b.Field_Double_5);
  EXPECT_EQ(a.Field_Double_6, b.Field_Double_6);
}

inline void ExpectSameSets(const std::vector<CWorkoutSet>& a, const std::vector<CWorkoutSet>& b) {
  // A size mismatch must end the helper here, since the loop indexes b by the size of a. The
  // assertion leaves only this function, and the calling test runs on.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("set " + std::to_string(i));
    ExpectSameSet(a[i], b[i]);
  }
}
