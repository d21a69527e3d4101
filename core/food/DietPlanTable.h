// The diet plans a profile can follow: how the day's energy is split between
// carbohydrate, protein and fat. Row 0, the custom plan, takes its shares
// from the profile's diet-plan record (SDIETPLAN, core/profile/ProfileSettings.h);
// the other rows are fixed. The meal editor's warnings, the plan sheet and
// the views read it.
#pragma once

struct SDIETPLAN;

struct SDIETPLANROW {
  const char* Name;
  int Carbs;    // percent of the energy
  int Protein;
  int Fat;
  const char* Description;
};

inline constexpr int kDietPlanCount = 7;
enum : int {
  kPlanCustom = 0,
  kPlanFoodPyramid = 1,
  kPlanHighCarb = 2,
  kPlanLowCarb = 3,
  kPlanHighProtein = 4,
  kPlanLowProtein = 5,
  kPlanLowFat = 6,
};

// Row 0's shares are 0 here: ask GetDietPlanShares for a plan's shares.
extern const SDIETPLANROW g_dietPlanTable[kDietPlanCount];

// The plan's row with its shares (row 0: the record's custom shares); row 1
// for a plan type out of range.
SDIETPLANROW GetDietPlanRow(const SDIETPLAN& plan);
