// The nutrient choice list of the views: 15 rows of name, lower-case name,
// unit text and nutrient index. Rows 0 "Calories" and 1 "Points" have no
// index (-1); rows 2-13 are the nutrients of the nutrient table in display
// order and row 14 is water (nutrient number 31). Row numbers are stored
// ("DailyNutrient", the daily-nutrient chart's id): keep them.
#pragma once

struct SNutrientChoice {
  const char* name;
  const char* lowerName;
  const char* unit;
  int nutrient;  // -1: none
};

inline constexpr int kNutrientChoiceCount = 15;
inline constexpr SNutrientChoice kNutrientChoices[kNutrientChoiceCount] = {
    {"Calories", "calories", "", -1},
    {"Points", "points", "", -1},
    {"Total Carbs", "total carbs", "g", 0},
    {"Protein", "protein", "g", 1},
    {"Total Fat", "total fat", "g", 2},
    {"Calcium", "calcium", "mg", 12},
    {"Cholesterol", "cholesterol", "mg", 6},
    {"Fiber", "fiber", "g", 9},
    {"Iron", "iron", "mg", 13},
    {"Phosphorus", "phosphorus", "mg", 7},
    {"Potassium", "potassium", "mg", 8},
    {"Saturated Fat", "saturated fat", "g", 3},
    {"Sodium", "sodium", "mg", 11},
    {"Sugars", "sugars", "g", 10},
    {"Water", "water", "glasses", 31},
};
