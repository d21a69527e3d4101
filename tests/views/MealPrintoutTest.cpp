// The meal's printed body on the recording canvas: the meal block, the
// energy bars, the item lines, the extra servings beside the nutrients, the
// notes, and the pages a long meal continues on.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

#include "charts/ChartModel.h"
#include "charts/EnergyBreakdownLayout.h"
#include "core/db/MealRS.h"
#include "core/profile/ProfileSettings.h"
#include "core/food/FoodHelpers.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Period.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/DialogPreview.h"
#include "core/gui/PrintCanvas.h"
#include "diet/meals/MealSummary.h"
#include "shell/frame/ReportInfo.h"
#include "tests/core/StoredRows.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/views/RecordBodyFixture.h"
#include "views/chart/ChartHelper.h"
#include "views/chart/ChartKinds.h"
#include "views/chart/SummaryFigures.h"

// Prints made-up meals through CMealPrintHelper and compares what lands on the fixture's recording
// canvas with exact positions, or, in the later tests, goes through the toolkit's printer, print
// dialog and preview. The helpers build custom foods, items and a breakfast sharing one date, and
// Print picks the call with or without items. Positions follow one grid: y falls by 50 a row from
// the first band at -200, the left column starts at x = 100 and the right one at 1000. Each test
// sets the profile fields it depends on before printing, because the printout follows them. Tests
// that take the canvas away put it back before they end.
class MealPrintoutTest : public RecordBodyTest {
 protected:
  void SetUp() override {
    RecordBodyTest::SetUp();
    date_ = CTime(2026, 3, 14, 7, 30, 0);
  }

  // A custom food of the diary; its number for meal items.
  LONG AddFood(const std::string& name) {
    // Each call raises foods_ before using it, so the first food gets Id 10001 and the next 10002.
    // Two foods in one test therefore never share an Id. The returned number, not the Id, is what
    // an item's DBN_No takes.
    CTypedName food(kTypeCustomFood);
    food.Id = static_cast<WORD>(10000 + ++foods_);
    food.Name = name;
    food.Name_Flags = kNewCustomFoodFlags;
    food.Name_Data = static_cast<LONG>((1u << 24) | 1000u);  // 100 g servings
    EXPECT_TRUE(db().AddCustomFood(food));
    return CustomFoodNumber(food.Id);
  }
  // The energy and the grams are set independently, so they need not agree. The first item of
  // TwoItems stores 150 kcal while its 20, 5 and 5 g make 80 + 20 + 45 = 145. The second stores
  // 100 against 105, and together both sums come to 250.
  CMealItem Item(LONG food, int kcal, float carbs, float protein, float fat) {
    CMealItem item;
    item.Date = date_;
    item.DBN_No = food;
    item.Serv_Unit = kServingUnitGram;
    item.Serv_Qty = 100;
    item.Calories = static_cast<WORD>(kcal);
    float values[kMealNutrientCount] = {};
    values[kNutrientCarbs] = carbs;
    values[kNutrientProtein] = protein;
    values[kNutrientFat] = fat;
    SetNutrientValues(item.Nutrients, values);
    return item;
  }
  // Water is the one extra serving set here, so a test that adds no others gets a single row under
  // "Extra Servings". The notes make the "Notes" band appear, whose position shows where the
  // blocks above it ended.
  CMeal Breakfast() {
    CMeal meal;
    meal.Date = date_;
    meal.Type = 0;
    meal.Water = 1.5f;
    meal.Notes = "Slow morning";
    return meal;
  }
  // Two items of 30 g carbohydrate, 10 g protein and 10 g fat together.
  std::vector<CMealItem> TwoItems() {
    return {Item(AddFood("Oat porridge"), 150, 20, 5, 5), Item(AddFood("Apple"), 100, 10, 5, 5)};
  }

  // A null pointer, not an empty vector, selects PrintRecord. An empty vector would still go
  // through PrintRecordWithDetails.
  void Print(const CMeal& meal, const std::vector<CMealItem>* items) {
    CMealPrintHelper helper(&doc());
    if (items) {
      helper.PrintRecordWithDetails(meal, *items);
    } else {
      helper.PrintRecord(meal);
    }
  }
  // Picks out the energy bars by their grey and keeps them in the order they were drawn; fills of
  // another colour are passed over.
  std::vector<CRecordingPrintCanvas::Fill> Bars() {
    std::vector<CRecordingPrintCanvas::Fill> bars;
    for (const auto& fill : canvas().fillRects)
      if (fill.colour == RGB(128, 128, 128)) bars.push_back(fill);
    return bars;
  }

  CTime date_;
  // Number of foods added so far, from which AddFood makes the next Id.
  int foods_ = 0;
};

TEST_F(MealPrintoutTest, MealWithItemsPrintsEveryBlockAtItsPlace) {
  g_currentProfile.PrefNutrients = 0x7;  // carbohydrate, protein, fat
  const std::vector<CMealItem> items = TwoItems();
  Print(Breakfast(), &items);

  // The two bands share a row and their columns run down side by side. The breakdown's third row,
  // at -400, is the lowest, so the next band comes at -500: one row on to -450, then a gap of 50.
  EXPECT_EQ(-200, BandY("Meal", 100));
  EXPECT_EQ(-200, BandY("Energy Breakdown", 1000));
  EXPECT_TRUE(Drawn("Date:", 100, -250));
  EXPECT_TRUE(Drawn(FormatShortDate(date_), 500, -250));
  EXPECT_TRUE(Drawn("Time:", 100, -300));
  EXPECT_TRUE(Drawn("7:30 (Breakfast)", 500, -300));
  EXPECT_TRUE(Drawn("Energy:", 100, -350));
  EXPECT_TRUE(Drawn("250 cal", 500, -350));
  EXPECT_TRUE(All("Points:").empty());

  // 120, 40 and 90 kcal of 250.
  EXPECT_EQ(Cells({{100, "Time:"}, {500, "7:30 (Breakfast)"}, {1000, "Carbs"}, {1562, "48%"}}),
            Row(-300));
  // Row takes the cells of both columns at that height, so the comparison also fails on an extra
  // or missing cell. The percentage stands 25 right of its bar's end: 1329 + 25 = 1354.
  EXPECT_EQ(Cells({{100, "Energy:"}, {500, "250 cal"}, {1000, "Proteins"}, {1354, "16%"}}), Row(-350));
  EXPECT_EQ(Cells({{1000, "Fat"}, {1484, "36%"}}), Row(-400));
  const auto bars = Bars();
  ASSERT_EQ(3u, bars.size());
  // Bars start at x = 1225, are 40 high and grow 6.5 units per percent: 48 % gives 312 and ends at
  // 1537, 16 % gives 104, and 36 % gives 234.
  EXPECT_EQ((PrintRect{1225, -300, 1537, -340}), bars[0].rect);
  EXPECT_EQ((PrintRect{1225, -350, 1329, -390}), bars[1].rect);
  EXPECT_EQ((PrintRect{1225, -400, 1459, -440}), bars[2].rect);

  // The items start below the longer of the two columns above. The last item line is at -600, so
  // the next pair of bands falls at -700.
  EXPECT_EQ(-500, BandY("Meal Items", 100));
  EXPECT_TRUE(Drawn(items[0].GetFoodText() + " - 100 g - 150 cal", 100, -550));
  EXPECT_TRUE(Drawn(items[1].GetFoodText() + " - 100 g - 100 cal", 100, -600));

  EXPECT_EQ(-700, BandY("Extra Servings", 100));
  EXPECT_EQ(-700, BandY("Nutrients", 1000));
  EXPECT_EQ(Cells({{100, "Water"}, {325, "1.5"}, {1000, "Total Carbs"},
                   {1225, FormatNutrientAmount(0, 30)}}),
            Row(-750));
  EXPECT_EQ(Cells({{1000, "Protein"}, {1225, FormatNutrientAmount(1, 10)}}), Row(-800));
  EXPECT_EQ(Cells({{1000, "Total Fat"}, {1225, FormatNutrientAmount(2, 10)}}), Row(-850));
  // 50 below the lower column's next row.
  EXPECT_EQ(-950, BandY("Notes", 100));
  EXPECT_TRUE(Drawn("Slow morning", 100, -1000));
  EXPECT_EQ(1, canvas().pagesStarted);
}

// The editor's pie, the printout, the Summary's breakdown and the "Total
// Carbs-Prot-Fat %" chart give one meal the same shares: those of its grams
// at 4, 4 and 9 kcal, servings included, whatever energy shares its items
// carry.
TEST_F(MealPrintoutTest, OneMealHasTheSameSharesEverywhere) {
  // A starch serving (17 g carbohydrate, 2 g protein and 2 g fat as whole
  // grams) and an item of 20, 5 and 5 g whose stored energy shares say
  // otherwise: 37, 7 and 7 g make 148, 28 and 63 kcal of 239, so 62, 12 and
  // 26 %, the pie's slices 223, 42 and the remaining 95 degrees.
  CMeal meal = Breakfast();
  meal.Starch = 1;
  CMealItem item = Item(AddFood("Oat porridge"), 150, 20, 5, 5);
  // These shares add up to the item's 150 kcal but give protein 90 of them, or 60 %. A view that
  // used them instead of the grams would miss the expected 12 % by far.
  item.Cals_From_Carbs = 30;
  item.Cals_From_Prot = 90;
  item.Cals_From_Fat = 30;
  const std::vector<CMealItem> items{item};
  // The whole stored item is replaced, so the index it already had is saved first and put back;
  // the copy's own index would otherwise overwrite it.
  StoreWithItems(db(), meal, 1, [&item](CMealItem& stored) {
    const std::int16_t index = stored.Item_Index;
    stored = item;
    stored.Item_Index = index;
  });
  const int expected[3] = {62, 12, 26};

  const SMealSummary editor = ComputeMealSummary(meal, items, SDIETPLAN{}, false);
  CEnergyBreakdownModel pie;
  pie.SetNutrientGrams(-1, 1, editor.energy, editor.carbGrams, editor.protGrams, editor.fatGrams);
  // Of 360 degrees, 148 / 239 gives 222.9 and 28 / 239 gives 42.2, rounded to 223 and 42. The last
  // slice takes what is left, so the three close the circle.
  EXPECT_EQ((std::vector<int>{223, 42, 95}), pie.SliceSweeps());

  Print(meal, &items);
  // The bar's length comes from the unrounded share, not from the printed percentage. Protein is
  // 11.7 %, and 11.7 x 6.5 gives 76, where the printed 12 would give 78.
  EXPECT_TRUE(Drawn("62%", 1225 + 403 + 25, -300));
  EXPECT_TRUE(Drawn("12%", 1225 + 76 + 25, -350));
  EXPECT_TRUE(Drawn("26%", 1225 + 171 + 25, -400));

  std::vector<CMeal> stored;
  CMealRS rs(db());
  CMeal read;
  // Reads on from midnight until no further meal is found. The size check below then makes sure
  // that the summary is worked out from this one meal.
  for (BOOL ok = rs.FindFirstMealFromDay(CTime(2026, 3, 14, 0, 0, 0), read); ok; ok = rs.ReadMealByDateNext(read))
    stored.push_back(read);
  rs.Close();
  ASSERT_EQ(1u, stored.size());
  const SDailyEnergyBreakdown summary = CalcDailyEnergyBreakdown(GetMealEnergies(stored, 0), false);
  ASSERT_TRUE(summary.shown);
  const float summaryShares[3] = {summary.carbsPercent, summary.protPercent, summary.fatPercent};

  CChartModel model;
  // The period spans the whole day to its last second, so the meal at 7:30 falls inside it and
  // gives each series its first point.
  CPeriod day;
  day.type = kPeriodCustom;
  day.from = CTime(2026, 3, 14, 0, 0, 0);
  day.to = CTime(2026, 3, 14, 23, 59, 59);
  CChartHelper chart(&doc(), &model, day, nullptr);
  SCHARTINFO shares;
  shares.nChart = 6;
  SChartDecor decor;
  ASSERT_TRUE(BuildChartKind(chart, shares, nullptr, decor, {}));
  ASSERT_EQ(3, model.m_series.GetSize());

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The summary and the chart hold unrounded shares, so they are rounded here before being
    // compared with the whole percentages that are printed.
    EXPECT_EQ(expected[i], RoundFloatToInt(summaryShares[i]));
    EXPECT_EQ(expected[i], RoundFloatToInt(static_cast<float>(model.m_series[i].m_points[0].m_value)));
  }
}

TEST_F(MealPrintoutTest, PointsDailyValuesAndEnergyUnitFollowTheProfile) {
  g_currentProfile.UsePoints = 1;
  g_currentProfile.UsePctDV = 1;
  g_currentProfile.PrefNutrients = 0x1;
  g_currentProfile.EnergyUnit = 1;
  std::vector<CMealItem> items = TwoItems();
  items[0].Points = 3;
  items[1].Points = 2;
  CMeal meal = Breakfast();
  meal.Extra = 150;  // as typed, in kJ
  Print(meal, &items);

  // The points, 3 + 2, take the row below the energy. The breakdown beside them already reaches
  // -400, so the item lines still start at -550.
  EXPECT_TRUE(Drawn("Points:", 100, -400));
  EXPECT_TRUE(Drawn("5", 500, -400));
  // (250 kcal x 4.184) + 150 kJ as stored.
  EXPECT_TRUE(Drawn("1196 kJ", 500, -350));
  // An item's energy is converted for printing: 150 x 4.184 = 627.6, shown as 628. The extra
  // energy below is printed as the 150 that was entered, with the unit as its label.
  EXPECT_TRUE(Drawn(items[0].GetFoodText() + " - 100 g - 628 kJ", 100, -550));
  EXPECT_EQ(Cells({{100, "kJ"}, {325, "150"}, {1000, "Total Carbs"},
                   {1225, FormatNutrientAmount(0, 30)}}),
            Row(-750));
  EXPECT_NE(std::string::npos, FormatNutrientAmount(0, 30).find("% DV)"));
  EXPECT_EQ(Cells({{100, "Water"}, {325, "1.5"}}), Row(-800));
}

TEST_F(MealPrintoutTest, ExtraServingsAndNutrientsKeepTheirOrder) {
  g_currentProfile.PrefNutrients = 0x3FFF & ~(1 << 4);  // all but Mono. Fat
  float all[kMealNutrientCount];
  // Every nutrient gets its own amount, its index plus one, so a value printed beside the wrong
  // name is noticed.
  for (int n = 0; n < kMealNutrientCount; ++n) all[n] = static_cast<float>(n + 1);
  CMealItem item = Item(AddFood("Stew"), 300, 1, 2, 3);
  SetNutrientValues(item.Nutrients, all);
  CMeal meal;
  meal.Date = date_;
  meal.Type = -1;
  meal.Extra = 40;
  meal.Water = 1;
  meal.Starch = 2;
  meal.Protein = 1.5f;
  meal.Fruit = 1;
  meal.Vegetable = 2;
  meal.Dairy = 0.5f;
  meal.Fats = 1;
  const std::vector<CMealItem> items = {item};
  Print(meal, &items);

  EXPECT_TRUE(Drawn("7:30", 500, -300));  // no meal type, no seconds
  // One item: the columns start at -600 - 50.
  EXPECT_EQ(-650, BandY("Extra Servings", 100));
  const int first = -700;
  const char* extras[] = {"cal", "Water", "Starch", "Protein", "Fruit", "Vegetable", "Dairy", "Fats"};
  const char* values[] = {"40", "1", "2", "1.5", "1", "2", "0.5", "1"};
  // The servings are listed in this fixed order with the extra energy first, and fractions such as
  // 1.5 and 0.5 are kept.
  for (int r = 0; r < 8; ++r) {
    EXPECT_TRUE(Drawn(extras[r], 100, first - 50 * r)) << r;
    EXPECT_TRUE(Drawn(values[r], 325, first - 50 * r)) << r;
  }
  // The display order; the servings add to carbohydrate, protein and fat.
  const int order[] = {0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10};
  for (int r = 0; r < 12; ++r) {
    const int n = order[r];
    EXPECT_TRUE(Drawn(g_nutrientTable[n].longName, 1000, first - 50 * r)) << n;
    if (n > 2) {
      EXPECT_TRUE(Drawn(FormatNutrientAmount(n, static_cast<float>(n + 1)), 1225, first - 50 * r)) << n;
    }
  }
  EXPECT_TRUE(All("Poly. Fat").empty());  // never in the list
  EXPECT_TRUE(All("Mono. Fat").empty());
  // The twelve nutrient rows outlast the eight servings and decide where the notes go: the last is
  // at -1250, the next row would be -1300, and the band stands 50 below that.
  EXPECT_EQ(first - 50 * 12 - 50, BandY("Notes", 100));
}

TEST_F(MealPrintoutTest, MealWithoutItemsOrMacrosLeavesTheirBlocksOut) {
  g_currentProfile.PrefNutrients = 0x3FFF;
  CMeal meal = Breakfast();
  Print(meal, nullptr);

  EXPECT_TRUE(All("Meal Items").empty());
  // Without items the two lower bands move up to where "Meal Items" would have been.
  EXPECT_EQ(-500, BandY("Extra Servings", 100));
  EXPECT_EQ(-500, BandY("Nutrients", 1000));
  EXPECT_TRUE(Drawn("There is no data to display", 1000, -300));
  EXPECT_TRUE(All("Carbs").empty());
  EXPECT_TRUE(Bars().empty());
  // The nutrients band is drawn though no nutrient has an amount, and no row follows under it
  // despite the profile asking for them. Water alone fills this row, and the notes come 100 below
  // it.
  EXPECT_EQ(Cells({{100, "Water"}, {325, "1.5"}}), Row(-550));
  EXPECT_EQ(-650, BandY("Notes", 100));
}

TEST_F(MealPrintoutTest, LongFoodNamesEndInAnEllipsisBeforeTheAmount) {
  const std::vector<CMealItem> items = {Item(AddFood(std::string(120, 'w')), 80, 0, 0, 0)};
  Print(Breakfast(), &items);

  // A single cell in the row shows that the name was cut rather than run on into another cell.
  const auto line = Row(-550);
  ASSERT_EQ(1u, line.size());
  const std::string suffix = " - 100 g - 80 cal";
  const std::string& text = line[0].second;
  ASSERT_GT(text.size(), suffix.size());
  EXPECT_EQ(suffix, text.substr(text.size() - suffix.size()));
  const std::string food = text.substr(0, text.size() - suffix.size());
  EXPECT_EQ("...", food.substr(food.size() - 3));
  EXPECT_LT(canvas().GetTextExtent(food).cx, 1550);
  // Without its three dots, the printed name must be an unchanged beginning of the full one.
  EXPECT_EQ(0u, items[0].GetFoodText().find(food.substr(0, food.size() - 3)));
}

TEST_F(MealPrintoutTest, LongMealsContinueOnTheNextPage) {
  g_currentProfile.PrefNutrients = 0x3FFF;
  const LONG food = AddFood("Rice");
  // Item lines start at -550 and the last row on a page is at -2550, which makes 41 lines. Of 60
  // items 19 go on from -200 on page 2, ending at -1100, so the bands come at -1200. With 38 items
  // the bands still fit at -2500, but the notes move to page 2.
  struct Case {
    int items;
    int onFirst;  // the item lines on page 1
    int bandsPage, bandsY;
    int pages;
  } const cases[] = {
      {10, 10, 1, -600 - 50 * 10, 1},
      {60, 41, 2, -200 - 50 * 19 - 50, 2},
      // The bands would start below the break line: they move with their rows.
      {41, 41, 2, -200, 2},
      {38, 38, 1, -2500, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // Each case needs an empty canvas, or the texts and started pages of the case before would be
    // counted again.
    NewCanvas();
    std::vector<CMealItem> items(static_cast<std::size_t>(c.items), Item(food, 100, 10, 2, 1));
    Print(Breakfast(), &items);

    int onFirst = 0, onSecond = 0;
    for (const auto& t : canvas().texts)
      if (t.pageX == 100 && t.text.find(" - 100 g - 100 cal") != std::string::npos) {
        ++(t.page == 1 ? onFirst : onSecond);
      }
    EXPECT_EQ(c.onFirst, onFirst);
    EXPECT_EQ(c.items - c.onFirst, onSecond);
    // Lines carried over begin at the top row of page 2 with no band above them. With exactly 41
    // items that place belongs to the bands instead.
    if (c.items > 41) {
      EXPECT_EQ(1u, TextsAt(100, -200, 2).size());
    }
    EXPECT_EQ(c.bandsY, BandY("Extra Servings", 100, c.bandsPage));
    EXPECT_EQ(c.bandsY, BandY("Nutrients", 1000, c.bandsPage));
    EXPECT_EQ(c.pages, All("Notes").back()->page);
    EXPECT_EQ(c.pages, canvas().pagesStarted);
  }
}

TEST_F(MealPrintoutTest, BothColumnsContinueFromTheSameRowOnTheNextPage) {
  g_currentProfile.PrefNutrients = 0x3FFF;
  const LONG food = AddFood("Rice");
  float all[kMealNutrientCount];
  for (int n = 0; n < kMealNutrientCount; ++n) all[n] = 1;
  CMealItem item = Item(food, 100, 1, 1, 1);
  SetNutrientValues(item.Nutrients, all);
  std::vector<CMealItem> items(36, item);
  CMeal meal = Breakfast();
  meal.Starch = 1;
  meal.Fruit = 2;
  meal.Dairy = 3;
  meal.Fats = 4;
  Print(meal, &items);

  // Items end at -2300; the bands at -2400, rows at -2450 to -2550, then page 2.
  EXPECT_EQ(-2400, BandY("Extra Servings", 100));
  EXPECT_EQ(-2400, BandY("Nutrients", 1000));
  EXPECT_TRUE(Drawn("Water", 100, -2450));
  EXPECT_TRUE(Drawn("Total Carbs", 1000, -2450));
  EXPECT_TRUE(Drawn("Fruit", 100, -2550));
  // The fourth row of both columns opens page 2 together, so the servings and nutrients stay side
  // by side. Each of the 36 items adds 1 g, which gives the amount of 36.
  EXPECT_EQ(Cells({{100, "Dairy"}, {325, "3"}, {1000, g_nutrientTable[12].longName},
                   {1225, FormatNutrientAmount(12, 36)}}),
            Row(-200, 2));
  EXPECT_EQ(Cells({{100, "Fats"}, {325, "4"}, {1000, g_nutrientTable[6].longName},
                   {1225, FormatNutrientAmount(6, 36)}}),
            Row(-250, 2));
  // The band's title is not repeated where its rows continue.
  EXPECT_EQ(1u, All("Extra Servings").size());
  // Twelve nutrient rows: three on page 1, nine on page 2 from -200.
  EXPECT_EQ(-200 - 50 * 9 - 50, BandY("Notes", 100, 2));
}

TEST_F(MealPrintoutTest, PrintsToAFileThroughTheToolkitsPrinter) {
  g_currentProfile.PrefNutrients = 0x7;
  const LONG rice = AddFood("Rice");
  std::vector<CMealItem> items(60, Item(rice, 100, 10, 2, 1));
  // The last of the 60 items gets a different name, so finding it in the text of page 2 shows that
  // the item list ran on to its end there.
  items.back() = Item(AddFood("Green tea"), 2, 0.5f, 0, 0);
  CMeal meal = Breakfast();
  meal.Notes = "Slow morning";
  const std::string pdf =
      PrintToPdf([&] { CMealPrintHelper(&doc()).PrintRecordWithDetails(meal, items); }, "meal");
  EXPECT_EQ(2, PdfPages(pdf));
  const std::string first = PdfText(pdf, 1);
  for (const char* expected : {"Halvetra", "Ann", "Meal", "Energy Breakdown", "Carbs", "Meal Items", "Rice"})
    EXPECT_NE(std::string::npos, first.find(expected)) << expected << "\n" << first;
  const std::string second = PdfText(pdf, 2);
  for (const char* expected : {"Green tea", "Extra Servings", "Nutrients", "Water", "Total Carbs", "Notes",
                               "Slow morning"})
    EXPECT_NE(std::string::npos, second.find(expected)) << expected << "\n" << second;
  EXPECT_EQ(std::string::npos, first.find("Extra Servings"));
  EXPECT_TRUE(ui().boxes.empty());
}

// The toolkit's print dialog cancelled: no file, no message.
TEST_F(MealPrintoutTest, ACancelledPrintDialogWritesNothingAndSaysNothing) {
  const std::vector<CMealItem> items = TwoItems();
  const std::string path = home().Root() + "/cancelled.pdf";
  const wxPrintDialogData saved = GetPrintDialogData();
  // File mode with a known name means that a print going ahead in spite of the cancelling would
  // leave a file for the check below to find.
  GetPrintDialogData().GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
  GetPrintDialogData().GetPrintData().SetFilename(wxString::FromUTF8(path));
  // An empty target takes the recording canvas away, so that printing goes through the toolkit and
  // opens its dialog.
  CPrintHelper::SetPrintTargetForTest({});
  int answered = 0;
  {
    CCancelPrintDialog cancel;
    Print(Breakfast(), &items);
    answered = cancel.Answered();
  }
  // The print target and the dialog data outlive this test's local objects, so both are put back
  // for whatever prints next.
  CPrintHelper::SetPrintTargetForTest([this] { return &canvas(); });
  GetPrintDialogData() = saved;
  EXPECT_EQ(1, answered);
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(path)));
  EXPECT_TRUE(ui().boxes.empty());
}

// Preview pressed in GTK's print dialog: the program's own preview shows the
// printout's pages, and nothing is printed.
TEST_F(MealPrintoutTest, ThePrintDialogsPreviewShowsThePagesInTheProgramsPreview) {
  g_currentProfile.PrefNutrients = 0x7;
  std::vector<CMealItem> items(60, Item(AddFood("Rice"), 100, 10, 2, 1));
  CPrintHelper::SetPrintTargetForTest({});
  int pages = -1;
  wxString title;
  // The hook runs while the preview is open. It records what it sees in the locals above and then
  // closes the frame itself, as nobody else will; pages stays at -1 if it is never called.
  PreviewShownHookForTest() = [&](wxPreviewFrame* frame) {
    wxYield();  // the first page is drawn: the preview knows the pages
    pages = frame->GetControlBar()->GetPrintPreview()->GetMaxPage();
    title = frame->GetTitle();
    // Its Print proposes the file named after the meal, as the dialog did.
    EXPECT_EQ(home().DocumentsDir() + "/Meal 2026-03-14.pdf",
              ProposedOutputPath(frame->GetControlBar()->GetPrintPreview()->GetPrintDialogData().GetPrintData()));
    EXPECT_TRUE(frame->IsShown());
    frame->Close(true);
  };
  int answered = 0;
  {
    CPrintDialogAnswer preview(CPrintDialogAnswer::EAnswer::Preview);
    CMealPrintHelper(&doc()).PrintRecordWithDetails(Breakfast(), items);
    answered = preview.Answered();
  }
  // The hook holds references to this test's locals, so it has to be removed before they go out of
  // scope.
  PreviewShownHookForTest() = nullptr;
  CPrintHelper::SetPrintTargetForTest([this] { return &canvas(); });
  EXPECT_EQ(1, answered);
  EXPECT_EQ(2, pages);  // laid out as printed: the long meal goes on over a page
  EXPECT_FALSE(title.empty());
  EXPECT_TRUE(ui().boxes.empty());  // a preview is no failed print
}
