// The meal's printed body: date, time and energy, the energy breakdown with
// its bars, the items, the extra servings beside the nutrients, and the notes.
// Item lines and the rows of the two columns continue on a new page when
// they would reach the footer.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "views/PrintHelper.h"

namespace {

// Heights on the page are negative and fall towards the bottom, so moving down a row subtracts
// this. Bands and bars are 40 high, which leaves a gap of 10 before the next row.
constexpr int kRow = 50;
constexpr int kFoodWidth = 1550;  // the food's name is fitted to this width
constexpr int kBarLength = 650;   // a bar of the whole energy
constexpr COLORREF kBarColour = RGB(128, 128, 128);
// The nutrients in the order the diary lists them.
constexpr int kNutrientOrder[] = {0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10};

// Both columns are collected as finished text first, so their lengths are known before anything of
// them is drawn.
struct SRow {
  std::string label;
  std::string value;
};

std::string EnergyUnitWord() {
  return LoadResString(g_currentProfile.EnergyUnit == 1 ? IDS_ENERGY_KJ : IDS_ENERGY_CAL);
}

}  // namespace

CMealPrintHelper::CMealPrintHelper(CZynDoc* pDoc) : CPrintHelper(pDoc) {}

// Only the food's name is fitted; the amount and energy follow it uncut, so the whole line can be
// wider than kFoodWidth. The number and its unit word both depend on the profile's energy unit and
// must stay in step.
std::string CMealPrintHelper::FormatItemLine(const CMealItem& item, CPrintCanvas& canvas) const {
  const std::string food = canvas.FitTextToWidth(item.GetFoodText(), kFoodWidth);
  char energy[32];
  std::snprintf(energy, sizeof energy, "%d", KcalToEnergyUnitRounded(item.Calories));
  return food + " - " + item.GetAmountText() + " - " + energy + " " + EnergyUnitWord();
}

// Without a meal it returns before BeginBody, so BeginBody and EndBody stay paired. From the items
// on, y carries the print position from one section to the next, and a page break may change it.
void CMealPrintHelper::PrintBody() {
  const CMeal* meal = GetMeal();
  if (meal == nullptr) return;
  const int W = PageWidth();
  const int half = W / 2;
  const std::vector<CMealItem>* items = GetMealItems();

  // The totals of what is printed: the meal's servings and the items given.
  CMeal copy = *meal;
  // Works on the copy because the meal is const here. A null item list counts as empty, and the
  // totals must be computed before the two getters below read them.
  copy.ComputeTotals(items ? *items : std::vector<CMealItem>());
  int energy = 0, points = 0;
  copy.GetEnergyBreakdown(&energy, nullptr, nullptr, nullptr, &points,
                          g_currentProfile.EnergyUnit == 1 ? 1 : 0);
  float nutrients[kMealNutrientCount];
  copy.GetTotalNutrients(nutrients);
  const std::string unit = EnergyUnitWord();
  const bool usePoints = g_currentProfile.UsePoints != 0;

  BeginBody();

  // Meal.
  DrawLabelBand(100, -200, half - 50, -240, "Meal");
  const int valueX = W / 4;
  m_pDC->TextOut(100, -250, "Date:");
  m_pDC->TextOut(valueX, -250, FormatShortDate(meal->Date));
  m_pDC->TextOut(100, -300, "Time:");
  std::string time = FormatTimeOfDayShort(meal->Date);
  // The lower bound is tested before the cast, as a negative type would turn into a huge index. A
  // type without a name prints the time alone.
  if (meal->Type >= 0 && meal->Type < kMealTypeCount &&
      static_cast<std::size_t>(meal->Type) < g_mealTypeNames.size()) {
    time += " (" + g_mealTypeNames[static_cast<std::size_t>(meal->Type)] + ")";
  }
  m_pDC->TextOut(valueX, -300, time);
  m_pDC->TextOut(100, -350, "Energy:");
  char text[64];
  std::snprintf(text, sizeof text, "%d %s", energy, unit.c_str());
  m_pDC->TextOut(valueX, -350, text);
  if (usePoints) {
    m_pDC->TextOut(100, -400, "Points:");
    std::snprintf(text, sizeof text, "%d", points);
    m_pDC->TextOut(valueX, -400, text);
  }

  // Energy breakdown.
  DrawLabelBand(half, -200, W - 100, -240, "Energy Breakdown");
  const SMacroShares macros =
      CalcMacroShares(nutrients[kNutrientCarbs], nutrients[kNutrientProtein], nutrients[kNutrientFat]);
  if (macros.kcal == 0) {
    m_pDC->TextOut(half, -300, "There is no data to display");
  } else {
    const char* labels[] = {"Carbs", "Proteins", "Fat"};
    const double percents[] = {macros.carbs, macros.protein, macros.fat};
    int y = -300;
    for (int i = 0; i < 3; ++i, y -= kRow) {
      // A share of 40 percent becomes 0.4, a bar 260 wide and the text "40%". Each figure is
      // rounded on its own, so the three need not add up to 100.
      const double share = percents[i] / 100;
      m_pDC->TextOut(half, y, labels[i]);
      const int barLeft = half + 225;
      const int barRight = barLeft + RoundToInt(kBarLength * share);
      m_pDC->FillSolidRect(PrintRect{barLeft, y, barRight, y - 40}, kBarColour);
      std::snprintf(text, sizeof text, "%d%%", RoundToInt(100 * share));
      m_pDC->TextOut(barRight + 25, y, text);
    }
  }

  // Items.
  int y = -500;
  // A null list leaves out the whole section and keeps y at -500; an empty one still prints its
  // band and moves y to -600.
  if (items != nullptr) {
    DrawLabelBand(100, y, W - 100, y - 40, "Meal Items");
    y -= kRow;
    for (const CMealItem& item : *items) {
      NewPageBeforeRow(y);
      m_pDC->TextOut(100, y, FormatItemLine(item, *m_pDC));
      y -= kRow;
    }
    y -= kRow;
  }

  // Extra servings beside the nutrients, row by row.
  std::vector<SRow> extras;
  const std::pair<std::string, float> servings[] = {
      {unit, meal->Extra},           {"Water", meal->Water}, {"Starch", meal->Starch},
      {"Protein", meal->Protein},    {"Fruit", meal->Fruit}, {"Vegetable", meal->Vegetable},
      {"Dairy", meal->Dairy},        {"Fats", meal->Fats}};
  for (const auto& [label, value] : servings) {
    if (value != 0) extras.push_back(SRow{label, FormatLocaleNumber(value, -1)});
  }
  std::vector<SRow> shown;
  for (int n : kNutrientOrder) {
    // The mask bit is the nutrient's index, not its place in the print order: the fourth entry,
    // 12, tests bit 12. A selected nutrient with a zero amount gets no row.
    if ((g_currentProfile.PrefNutrients & (1 << n)) == 0 || nutrients[n] == 0) continue;
    shown.push_back(SRow{g_nutrientTable[n].longName, FormatNutrientAmount(n, nutrients[n])});
  }

  // The bands stay with their first rows.
  const std::size_t rows = std::max(extras.size(), shown.size());
  // Tests the row below the bands, using a copy of the position: with y at -700 it asks about
  // -750. Only if a page was started does y take the new position; otherwise the bands stay at
  // -700.
  if (int first = rows > 0 ? y - kRow : y; NewPageBeforeRow(first)) y = first;
  DrawLabelBand(100, y, half - 50, y - 40, "Extra Servings");
  DrawLabelBand(half, y, W - 100, y - 40, "Nutrients");
  y -= kRow;
  for (std::size_t r = 0; r < rows; ++r) {
    NewPageBeforeRow(y);
    // The columns can differ in length; the shorter one leaves its half blank while y still
    // advances for both.
    if (r < extras.size()) {
      m_pDC->TextOut(100, y, extras[r].label);
      m_pDC->TextOut(325, y, extras[r].value);
    }
    if (r < shown.size()) {
      m_pDC->TextOut(half, y, shown[r].label);
      m_pDC->TextOut(half + 225, y, shown[r].value);
    }
    y -= kRow;
  }

  // y is already past the last row, so the extra step leaves one row empty above the notes.
  PrintNotes(y - kRow, meal->Notes);
  EndBody();
}
