// The texts of the food browser's details area: the serving line and the
// information markup, the nutrient cells, and the diet plan's warning about
// a food.
#pragma once

#include <array>
#include <string>

struct SFOODENTRY;

inline constexpr int kNutrientCellCount = 8;

// The nutrient display mode the browser and the custom food editor share for
// the program's run: 1 percentages of the daily values, 0 amounts.
extern int g_nutrientsInPercent;

// "75 cal per serving of 30 g (1 cup)": the energy of one serving, then the
// serving in grams and the measure text (`measureText`, the food's measure
// of the serving's weight, may be empty) — grams first for a metric
// profile, the measure first otherwise; the measure is left out when it is
// empty or reads exactly as the grams. A food numbered with bit 27 set
// (0x08000000) reads "75 cal per serving".
std::string FormatServingLine(const SFOODENTRY& food, const std::string& measureText, int energy,
                              const std::string& unitLabel, bool metric);
// An amount of a food as every window writes it, its weight (`gramText`,
// "244 g") with the measure it is (`measureText`, "1 cup"): the grams first
// for a metric profile ("244 g (1 cup)"), the measure first otherwise
// ("1 cup (244 g)"); the weight alone where the measure is empty or reads
// exactly as the weight. The serving line and the Nutrition Facts amount
// both write it so.
std::string FormatAmountWithMeasure(const std::string& gramText, const std::string& measureText, bool metric);
// <font color="#404040">header<br>serving line</font> ("<br>" only after a
// header).
std::string FormatFoodInfoMarkup(const std::string& header, const std::string& servingLine);
// The cells of the nutrients chosen by bit in `prefNutrients`, in table
// order, at most eight: "Carbs: 1.2 g", or in percent mode "Carbs: 3%" for a
// nutrient with a daily value. Cells left over are empty.
std::array<std::string, kNutrientCellCount> MakeNutrientCells(const float (&values)[14],
                                                              int prefNutrients, bool percent);
// The chart's caption when the food's energy shares go against the plan
// ("High fat" under Low Fat...); empty otherwise.
std::string GetFoodDietWarning(int planType, const SFOODENTRY& food);
