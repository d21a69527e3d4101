// Energy estimates of workouts: the built-in energy factors of the activities
// by effort, and the energy of a duration at a factor for the current
// profile's body weight.
#pragma once

#include <cstdint>

// Rows: 0 a custom activity without its own factor, 1-30 the built-in
// activities. Columns: effort 0 Exhausting, 1 Strenuous, 2 Sustained,
// 3 Moderate, 4 Light.
inline constexpr int kEnergyTableRows = 31;
inline constexpr int kEnergyTableEfforts = 5;
// The effort taken when none (or no valid one) is given: Sustained.
inline constexpr int kDefaultEffort = 2;

// The table's factor; a row outside 0-30 reads row 0 and an effort outside
// 0-4 reads the default effort.
int GetActivityEnergyFactor(int row, int effort);

// Energy (kcal) of `seconds` at `factor`: the current profile's weight in
// pounds x minutes x factor x 0.0071428 x 0.0166666; with `adjust`, scaled by
// the profile's workout adjustment in percent.
float ComputeActivityCalories(float factor, std::int64_t seconds, bool adjust);
