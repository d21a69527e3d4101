// The day journal's arithmetic without a window: where its header buttons,
// caption and four boxes lie for a header band and body, and the texts of
// the boxes' coloured bands.
#pragma once

#include <string>

// A rectangle as (left, top)-(right, bottom).
struct SJournalRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SJournalRect&) const = default;
};

// "JournalView" bits.
inline constexpr int kJournalShowMeals = 0x01;
inline constexpr int kJournalShowWorkouts = 0x02;
inline constexpr int kJournalShowHealth = 0x04;
inline constexpr int kJournalShowSummary = 0x08;
inline constexpr int kJournalBoxMask = 0x0F;
inline constexpr int kJournalCompact = 0x10;
inline constexpr int kJournalBandHeight = 20;

struct SJournalLayout {
  SJournalRect previous, next, today, caption;
  // The height of the boxes' coloured bands (their trees and the summary's
  // tabs lie below).
  int band = kJournalBandHeight;
  // A box that is not shown is empty (all 0) and its flag false.
  SJournalRect meals, workouts, health, summary, tabArea;
  bool showMeals = false, showWorkouts = false, showHealth = false, showSummary = false;
};

// `band`: the bands' height, the designed one or a line of their text where
// that is higher.
SJournalLayout ComputeJournalLayout(const SJournalRect& header, const SJournalRect& body, int viewFlags,
                                    int band = kJournalBandHeight);

// The bands' texts; energies in kcal unless said, the label "kJ" or
// "Calories" by the profile's energy unit.
std::string GetMealsBandTitle(int count);
// mealEnergy in the profile's unit; "" for 0.
std::string GetMealsBandEnergy(int mealEnergy, bool usePoints, int points);
std::string GetWorkoutsBandTitle(int count);
std::string GetWorkoutsBandEnergy(int workoutEnergyKcal);
std::string GetHealthBandTitle(int count);
// need (the energy need) in the profile's unit; "" without body data or for 0.
std::string GetHealthBandEnergy(int need, bool hasBodyData);
