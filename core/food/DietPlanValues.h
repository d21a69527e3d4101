// The values of the current diet plan that the charts and views read, over
// the plan's 276-byte settings blob (g_dietPlanRecord): the plan type
// (byte 0), the three custom energy shares (bytes 4, 8, 12), and each
// nutrient's daily minimum and maximum (nutrients 0-13 at 16 + 4n and
// 72 + 4n; water, number 31, at 200 and 272). A missing or short blob is
// "no plan" and gives no limits.
#pragma once

#include <optional>

class BLOBEX;

// The planned carbohydrate, protein and fat shares of the energy, in percent.
struct SPlannedShares {
  int carbs = 0;
  int protein = 0;
  int fat = 0;
};

// The predefined plans 1-6 (type 0 is the user's own shares): 60/10/30,
// 65/15/20, 40/30/30, 45/30/25, 65/10/25, 60/25/15.
inline constexpr int kPredefinedDietPlanCount = 7;
std::optional<SPlannedShares> GetPredefinedPlanShares(int type);

// Over a plan blob.
std::optional<int> GetDietPlanType(const BLOBEX& plan);
// Type 0: the blob's own three shares; types 1-6: their row of the table.
std::optional<SPlannedShares> GetPlannedShares(const BLOBEX& plan);
// A limit above 0 of nutrient 0-13 or water (31); none otherwise.
std::optional<float> GetNutrientMinimum(const BLOBEX& plan, int nutrient);
std::optional<float> GetNutrientMaximum(const BLOBEX& plan, int nutrient);

// The same over the current profile's plan (g_dietPlanRecord's blob).
std::optional<SPlannedShares> GetCurrentPlannedShares();
