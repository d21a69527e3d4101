#include "charts/BaseChartGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

class DailyChartGeometry : public ZolmTest {};
class DurationChartGeometry : public ZolmTest {};
class BaseChartGeometry : public ZolmTest {};

struct SEnergyCase {
  int goal, eaten, need, workouts;
  int row, top, step, allowance;
};

TEST_F(DailyChartGeometry, EnergyBalancePicksTheFirstRowAboveTheLargestValue) {
  const SEnergyCase cases[] = {
      {0, 1800, 1500, 400, 9, 2000, 500, 0},
      {0, 2000, 1500, 400, 10, 2500, 500, 0},  // the top must lie above the value
      {300, 2000, 1500, 400, 10, 2500, 500, 2200},
      {-500, 1000, 1500, 0, 9, 2000, 500, 1000},
      {0, 1000000, 0, 0, 26, 1000000, 200000, 0},
      {0, 5000000, 0, 0, 26, 1000000, 200000, 0},
      {0, 1, 0, 0, 0, 5, 1, 0},
  };
  for (const SEnergyCase& c : cases) {
    CDailyChartModel chart;
    chart.StoreEnergyBalance(c.goal, c.eaten, c.need, c.workouts);
    EXPECT_EQ(chart.m_mode, 1);
    EXPECT_EQ(chart.m_scaleIndex, c.row) << c.eaten;
    EXPECT_EQ(chart.m_allowance, c.allowance) << c.eaten;
    chart.m_clientRect = {0, 0, 200, 150};
    ASSERT_TRUE(chart.PrepareLayout()) << c.eaten;
    EXPECT_EQ(chart.m_top, c.top) << c.eaten;
    EXPECT_EQ(chart.m_step, c.step) << c.eaten;
    EXPECT_EQ(chart.m_bottom, 0);
  }
}

// A day's energy in kilojoules reaches past 10000: every label of the axis
// is then read in thousands, as the top one is (never "10K" over "5000").
TEST_F(DailyChartGeometry, AnAxisReadsAllItsLabelsInOneForm) {
  const struct {
    int eaten;
    bool fine;
    std::vector<std::string> labels;  // from the top down, 0 at the bottom
  } cases[] = {
      {12000, false, {"20K", "15K", "10K", "5K", "0"}},
      {9000, false, {"10K", "8K", "6K", "4K", "2K", "0"}},
      {22000, true, {"25K", "22.5K", "20K", "17.5K", "15K", "12.5K", "10K", "7.5K", "5K", "2.5K", "0"}},
      {4500, false, {"5000", "4000", "3000", "2000", "1000", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eaten);
    CDailyChartModel chart;
    chart.m_alternateLayout = c.fine;
    chart.StoreEnergyBalance(0, c.eaten, 1500, 0);
    chart.m_clientRect = {0, 0, 200, 300};
    ASSERT_TRUE(chart.PrepareLayout());
    std::vector<std::string> labels;
    for (const SValueTick& tick : chart.PlanValueAxis(TRUE)) labels.push_back(tick.text);
    EXPECT_EQ(labels, c.labels);
  }
}

// A bar too thin to hold its label has it over its top: when the total lies
// so close under the row's top that the label would rise above the client,
// the next row's scale leaves it room; with room, the row stays. Labels of
// 7 pixels a letter, 16 high, on a 200 x 150 client.
TEST_F(DailyChartGeometry, ALabelOverTheTopBarStaysInsideTheClient) {
  struct Case {
    const char* name;
    int eaten, need, workouts;
    int top;
  } const cases[] = {
      {"workouts just under 2000", 800, 1720, 220, 2500},
      {"workouts with room above", 800, 1500, 100, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDailyChartModel chart;
    chart.StoreEnergyBalance(0, c.eaten, c.need, c.workouts);
    // The plot without the unit's row above it (that row is drawn and checked in
    // the summary charts' paint test): the label's room is the client's top.
    chart.m_valueUnit.clear();
    chart.m_clientRect = {0, 0, 200, 150};
    chart.m_measureLabel = [](const std::string& text) {
      return SLabelExtent{7 * static_cast<int>(text.size()), 16};
    };
    ASSERT_TRUE(chart.PrepareLayout());
    EXPECT_EQ(chart.m_top, c.top);
    const std::vector<SDailyBar> bars = chart.EnergyBars();
    ASSERT_EQ(bars.size(), 3u);
    bool inside = true;
    const SChartRect label = PlaceBarLabel(bars[2].rect, 7 * 8, 16, inside);
    EXPECT_FALSE(inside);  // "Workouts" stands over its bar
    EXPECT_GE(label.top, chart.m_clientRect.top);
  }
}

// A nutrient's bar read against the ticks as a person reads them: its top
// between the two ticks around it, in proportion, on every row of the
// scale and in both layouts of its steps.
TEST_F(DailyChartGeometry, ABarReadsItsValueAgainstTheTicksOnEveryScale) {
  for (BOOL fine : {FALSE, TRUE}) {
    for (float amount : {3.0f, 7.0f, 18.0f, 37.0f, 73.0f, 180.0f, 420.0f, 730.0f, 1230.0f, 1730.0f, 2270.0f,
                         2780.0f, 4400.0f}) {
      SCOPED_TRACE(testing::Message() << amount << (fine ? " fine" : " coarse"));
      CDailyChartModel chart;
      chart.m_alternateLayout = fine;
      chart.StoreNutrientData("Sodium", amount, 0, 0, 0, 0);
      chart.m_clientRect = {0, 0, 200, 300};
      ASSERT_TRUE(chart.PrepareLayout());
      const int top = chart.NutrientBar().rect.top;
      std::vector<SValueTick> ticks = chart.PlanValueAxis(TRUE);
      ASSERT_GE(ticks.size(), 2u);
      std::sort(ticks.begin(), ticks.end(), [](const SValueTick& a, const SValueTick& b) { return a.value < b.value; });
      std::size_t upper = 1;
      while (upper + 1 < ticks.size() && ticks[upper].value < amount) ++upper;
      const SValueTick& low = ticks[upper - 1];
      const SValueTick& high = ticks[upper];
      ASSERT_NE(low.y, high.y);
      const double perPixel = static_cast<double>(high.value - low.value) / (low.y - high.y);
      const double read = low.value + (low.y - top) * perPixel;
      EXPECT_NEAR(amount, read, 1.5 * perPixel) << "read between " << low.value << " and " << high.value;
    }
  }
}

TEST_F(DailyChartGeometry, NothingBelowOneAndModeZeroDrawNoScale) {
  CDailyChartModel chart;
  chart.m_clientRect = {0, 0, 200, 150};
  EXPECT_FALSE(chart.PrepareLayout());  // mode 0
  EXPECT_EQ(chart.m_step, 0);
  chart.StoreEnergyBalance(0, 0, 0, 0);
  EXPECT_EQ(chart.m_scaleIndex, -1);
  EXPECT_FALSE(chart.PrepareLayout());
  EXPECT_TRUE(chart.PlanValueAxis(TRUE).empty());
  EXPECT_EQ(PickDailyScaleRow(0.99), -1);
  EXPECT_EQ(PickDailyScaleRow(-5), -1);
}

TEST_F(DailyChartGeometry, FineTableDiffersInRowTwoOnly) {
  int top = 0, step = 0;
  ASSERT_TRUE(GetDailyScale(2, true, top, step));
  EXPECT_EQ(top, 20);
  EXPECT_EQ(step, 2);
  ASSERT_TRUE(GetDailyScale(2, false, top, step));
  EXPECT_EQ(top, 25);
  EXPECT_EQ(step, 5);
  ASSERT_TRUE(GetDailyScale(19, true, top, step));
  EXPECT_EQ(top, 50000);
  EXPECT_EQ(step, 10000);
  EXPECT_FALSE(GetDailyScale(27, false, top, step));
  EXPECT_FALSE(GetDailyScale(-1, true, top, step));
  // Every row of both tables divides into whole steps.
  for (int row = 0; row < kDailyScaleRows; ++row)
    for (bool fine : {false, true}) {
      ASSERT_TRUE(GetDailyScale(row, fine, top, step));
      EXPECT_GE(step, 1);
      EXPECT_GT(top, 0);
    }

  // The alternate layout's chart takes the fine step of the coarse row.
  CDailyChartModel chart;
  chart.m_alternateLayout = 1;
  chart.m_clientRect = {0, 0, 200, 150};
  chart.StoreNutrientData("Fat", 18, 0, 0, 0, 0);  // row 2 by the coarse tops
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_top, 20);
  EXPECT_EQ(chart.m_step, 2);
  EXPECT_EQ(chart.m_plotRect.top, chart.m_margins2.top);
}

TEST_F(DailyChartGeometry, EnergyBarsTicksAndPlotOnASmallClient) {
  CDailyChartModel chart;
  chart.StoreEnergyBalance(0, 1800, 1500, 400);
  chart.m_valueUnit.clear();  // the plot's places without the unit's row above it
  chart.m_clientRect = {0, 0, 200, 150};
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_plotRect, (SChartRect{40, 8, 196, 146}));
  const std::vector<SDailyBar> bars = chart.EnergyBars();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].rect, (SChartRect{49, 22, 115, 146}));
  EXPECT_EQ(bars[0].label, "Meals");
  EXPECT_EQ(bars[0].color, kMealsBarColor);
  EXPECT_EQ(bars[1].rect, (SChartRect{121, 43, 187, 146}));
  EXPECT_EQ(bars[1].label, "BMR");
  EXPECT_EQ(bars[2].rect, (SChartRect{121, 15, 187, 43}));
  EXPECT_EQ(bars[2].label, "Workouts");
  SValueMarker marker;
  EXPECT_FALSE(chart.AllowanceMarker(marker));

  const std::vector<SValueTick> ticks = chart.PlanValueAxis(FALSE);
  ASSERT_EQ(ticks.size(), 4u);
  const int ys[] = {8, 43, 77, 112};
  const char* texts[] = {"2000", "1500", "1000", "500"};
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].y, ys[i]);
    EXPECT_EQ(ticks[i].text, texts[i]);
    EXPECT_TRUE(ticks[i].grid);
    // Ending 3 pixels clear of the tick mark, which starts at 38.
    EXPECT_EQ(ticks[i].labelRect, (SChartRect{0, ys[i] - 8, 35, ys[i] + 8}));
  }
  // With the bottom label, 0 at the plot bottom without a grid line.
  const std::vector<SValueTick> withBottom = chart.PlanValueAxis(TRUE);
  ASSERT_EQ(withBottom.size(), 5u);
  EXPECT_EQ(withBottom.back().y, 146);
  EXPECT_EQ(withBottom.back().text, "0");
  EXPECT_FALSE(withBottom.back().grid);

  // No workouts: no third bar; a narrow bar limit centres narrower bars.
  chart.StoreEnergyBalance(300, 2000, 1500, 0);
  chart.m_maxBarWidth = 30;
  ASSERT_TRUE(chart.PrepareLayout());
  const std::vector<SDailyBar> narrow = chart.EnergyBars();
  ASSERT_EQ(narrow.size(), 2u);
  EXPECT_EQ(narrow[0].rect.Width(), 30);
  EXPECT_EQ(narrow[0].rect.left, (156 - 66) / 2 + 40);
  ASSERT_TRUE(chart.AllowanceMarker(marker));
  EXPECT_EQ(marker.y, chart.ValueToY(1800));
  EXPECT_EQ(marker.lineFrom, (SChartPoint{narrow[0].rect.left - 1, marker.y}));
  EXPECT_EQ(marker.lineTo, (SChartPoint{narrow[0].rect.right, marker.y}));
  EXPECT_EQ(marker.color, kAllowanceColor);
  EXPECT_TRUE(marker.text.empty());
}

// With its labels measured, the energy chart's plot leaves room for the
// widest value label left of it; labels that fit the designed 40 pixels
// leave the plot where it was. A label taller than the designed 16 pixels
// gets its height.
TEST_F(DailyChartGeometry, MeasuredValueLabelsLieInsideTheClient) {
  struct Case {
    const char* name;
    int charWidth, height;
    int plotLeft, plotTop;
  } const cases[] = {
      // The plot's top stands below the unit's row ("Calories", as high as a label)
      // and half the top value label (16 pixels the least), which is centred on it.
      {"small labels", 5, 12, 40, 12 + 8},
      {"labels of a large font", 10, 12, 46, 12 + 8},  // "2000": 40 pixels, 5 to the plot, 1 spare
      {"labels taller than 16 pixels", 5, 21, 40, 21 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDailyChartModel chart;
    chart.StoreEnergyBalance(0, 1800, 1500, 400);
    chart.m_clientRect = {0, 0, 200, 150};
    chart.m_measureLabel = [&](const std::string& text) {
      return SLabelExtent{c.charWidth * static_cast<int>(text.size()), c.height};
    };
    ASSERT_TRUE(chart.PrepareLayout());
    EXPECT_EQ(chart.m_plotRect, (SChartRect{c.plotLeft, c.plotTop, 196, 146}));
    const std::vector<SValueTick> ticks = chart.PlanValueAxis(TRUE);
    ASSERT_EQ(ticks.front().text, "2000");
    for (const SValueTick& tick : ticks) {
      EXPECT_GE(tick.labelRect.right - c.charWidth * static_cast<int>(tick.text.size()), 0) << tick.text;
      EXPECT_LE(tick.labelRect.right, chart.m_plotRect.left - 2 - 3) << tick.text;  // clear of its tick
      EXPECT_GE(tick.labelRect.top, 0) << tick.text;
      EXPECT_GE(tick.labelRect.Height(), c.height) << tick.text;
      EXPECT_EQ(tick.labelRect.top, tick.y - tick.labelRect.Height() / 2) << tick.text;  // centred
    }
  }
}

TEST_F(DailyChartGeometry, NutrientBarAndItsMarkers) {
  CDailyChartModel chart;
  chart.m_clientRect = {0, 0, 200, 150};
  chart.StoreNutrientData("Fiber", 0.4f, 0, 0, 0, 0x00FF00);
  EXPECT_EQ(chart.m_mode, 2);
  EXPECT_EQ(chart.m_scaleIndex, 0);
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_top, 5);
  EXPECT_EQ(chart.m_step, 1);
  SDailyBar bar = chart.NutrientBar();
  EXPECT_EQ(bar.label, "Fiber");
  EXPECT_FALSE(bar.rect.IsEmpty());  // 0.4 g is real data: a bar of its own
  EXPECT_TRUE(chart.NutrientMarkers().empty());

  chart.StoreNutrientData("Sodium", 1800, 500, 2300, 2400, 0x123456);
  EXPECT_EQ(chart.m_scaleIndex, 10);  // 2400 is the largest
  ASSERT_TRUE(chart.PrepareLayout());
  bar = chart.NutrientBar();
  EXPECT_EQ(bar.rect, (SChartRect{40 + 39, chart.ValueToY(1800), 40 + 39 + 78, 146}));
  const std::vector<SValueMarker> markers = chart.NutrientMarkers();
  ASSERT_EQ(markers.size(), 3u);
  const char* texts[] = {"Max", "Min", "DV"};
  const COLORREF colors[] = {0x4000FF, 0xFF8000, 0x0080FF};
  const int values[] = {2300, 500, 2400};
  for (size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i].text, texts[i]);
    EXPECT_EQ(markers[i].color, colors[i]);
    EXPECT_EQ(markers[i].y, chart.ValueToY(values[i]));
    EXPECT_EQ(markers[i].lineFrom.x, bar.rect.left - 5 - 1);
    EXPECT_EQ(markers[i].lineTo.x, bar.rect.right + 8);
    EXPECT_EQ(markers[i].textRect.left, bar.rect.right + 8 + 6);
    EXPECT_EQ(markers[i].textRect.right, 200);
  }
  // Inward triangles at both ends.
  const SValueMarker& m = markers[0];
  EXPECT_EQ(m.leftTriangle[1], (SChartPoint{bar.rect.left - 6, m.y}));
  EXPECT_EQ(m.leftTriangle[0], (SChartPoint{bar.rect.left - 9, m.y - 3}));
  EXPECT_EQ(m.rightTriangle[1], (SChartPoint{bar.rect.right + 8, m.y}));
  EXPECT_EQ(m.rightTriangle[2], (SChartPoint{bar.rect.right + 11, m.y + 3}));

  // Labels of near values stand apart, in the order of their values; far
  // ones stay centred on their lines.
  struct Near {
    float min, max;
    int dv;
  };
  for (const Near& near : {Near{500, 2300, 2310}, Near{2290, 2300, 2300}, Near{0, 2300, 2301}}) {
    SCOPED_TRACE(near.dv);
    chart.StoreNutrientData("Sodium", 1800, near.min, near.max, near.dv, 0x123456);
    ASSERT_TRUE(chart.PrepareLayout());
    std::vector<SValueMarker> close = chart.NutrientMarkers();
    for (size_t i = 0; i < close.size(); ++i)
      for (size_t j = i + 1; j < close.size(); ++j) {
        const SChartRect& a = close[i].textRect;
        const SChartRect& b = close[j].textRect;
        EXPECT_TRUE(a.bottom <= b.top || b.bottom <= a.top) << close[i].text << " " << close[j].text;
        EXPECT_EQ(a.Height(), b.Height());
        if (close[i].y < close[j].y) {
          EXPECT_LT(a.top, b.top);
        }
      }
  }
  chart.StoreNutrientData("Sodium", 1800, 500, 2300, 2400, 0x123456);
  ASSERT_TRUE(chart.PrepareLayout());
  for (const SValueMarker& far : chart.NutrientMarkers()) {
    if (far.text == "Min") {
      EXPECT_EQ(far.textRect.top, far.y - 6);
    }
  }

  // Labels measured in a larger font are as high as their text, still
  // centred on their lines.
  chart.m_measureLabel = [](const std::string& text) { return SLabelExtent{8 * static_cast<int>(text.size()), 16}; };
  ASSERT_TRUE(chart.PrepareLayout());
  for (const SValueMarker& marker : chart.NutrientMarkers()) {
    EXPECT_EQ(marker.textRect.Height(), 16) << marker.text;
    if (marker.text == "Min") {
      EXPECT_EQ(marker.textRect.top, marker.y - 8);
    }
  }
  chart.m_measureLabel = nullptr;

  // A zero amount: no bar height, only the label.
  chart.StoreNutrientData("Iron", 0, 0, 0, 0, 0);
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.NutrientBar().rect.Height(), 0);
}

// The names of the nutrient's lines are as high as a line of their font
// (12 pixels the least), centred on their lines, apart from each other and
// inside the chart: a minimum near 0 puts its line at the plot's bottom, 4
// pixels above the chart's, and its name stays above the chart's bottom.
TEST_F(DailyChartGeometry, MarkerNamesAsHighAsTheirFontInsideTheChart) {
  struct Case {
    const char* name;
    int labelHeight;  // measured; 0: not measured
    float min;
    int height;  // of each name's rectangle
  } const cases[] = {
      {"designed", 0, 500, 12},
      {"small font", 11, 500, 12},
      {"large font", 17, 500, 17},
      {"designed, minimum near 0", 0, 10, 12},
      {"large font, minimum near 0", 17, 10, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDailyChartModel chart;
    chart.m_clientRect = {0, 0, 200, 150};
    if (c.labelHeight > 0)
      chart.m_measureLabel = [&](const std::string& text) {
        return SLabelExtent{6 * static_cast<int>(text.size()), c.labelHeight};
      };
    chart.StoreNutrientData("Sodium", 1800, c.min, 2300, 2400, 0x123456);
    ASSERT_TRUE(chart.PrepareLayout());
    const std::vector<SValueMarker> markers = chart.NutrientMarkers();
    ASSERT_EQ(markers.size(), 3u);
    for (const SValueMarker& marker : markers) {
      SCOPED_TRACE(marker.text);
      EXPECT_EQ(marker.textRect.Height(), c.height);
      EXPECT_GE(marker.textRect.top, 0);
      EXPECT_LE(marker.textRect.bottom, 150);
    }
    const SValueMarker& minimum = markers[1];
    ASSERT_EQ(minimum.text, "Min");
    if (minimum.y - c.height / 2 + c.height <= 150) {
      EXPECT_EQ(minimum.textRect.top, minimum.y - c.height / 2);  // centred
    } else {
      EXPECT_EQ(minimum.textRect.bottom, 150);  // as low as the chart lets it
    }
  }
}

TEST_F(BaseChartGeometry, ValueLabelsAndEmptyScales) {
  const std::pair<int, const char*> labels[] = {
      {0, "0"}, {500, "500"}, {9999, "9999"}, {10000, "10K"}, {12000, "12K"}, {12500, "12.5K"},
      {1000000, "1000K"}};
  for (const auto& [value, text] : labels) EXPECT_EQ(FormatValueLabel(value), text);

  // A chart that was never given a scale: no ticks and no division.
  CBaseChartModel chart;
  chart.m_clientRect = {0, 0, 100, 80};
  chart.CalcPlotRect(TRUE);
  EXPECT_EQ(chart.m_plotRect, (SChartRect{40, 8, 96, 66}));
  EXPECT_FALSE(chart.HasScale());
  EXPECT_TRUE(chart.PlanValueAxis(TRUE).empty());
  EXPECT_EQ(chart.ValueToY(5), chart.m_plotRect.bottom);

  int bottom = 0, top = 0, step = 0;
  NormalizeScale(bottom, top, step);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(top, 1);
  bottom = 80, top = 70, step = 2;
  NormalizeScale(bottom, top, step);
  EXPECT_EQ(top, 82);
}

TEST_F(DurationChartGeometry, ValueStepDividesTheRangeIntoAtMostFourParts) {
  const struct {
    int bottom, top, step;
  } cases[] = {{60, 72, 3}, {70, 73, 1}, {70, 74, 1}, {70, 75, 5}, {60, 80, 5}, {0, 13, 13},
               {50, 50, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CalcValueRangeStep(c.bottom, c.top), c.step) << c.bottom << ".." << c.top;
    CDurationChartModel chart;
    chart.StoreValueRange(c.bottom, c.top);
    EXPECT_TRUE(chart.HasScale());
    EXPECT_LE((chart.m_top - chart.m_bottom) / chart.m_step, 4);
  }
}

TEST_F(DurationChartGeometry, DurationAxisAndPositions) {
  CDurationChartModel chart;
  chart.m_clientRect = {0, 0, 200, 100};
  EXPECT_FALSE(chart.PrepareLayout());  // no ranges yet: background only
  chart.StoreValueRange(60, 72);
  EXPECT_FALSE(chart.PrepareLayout());
  chart.StoreDurationRange(10, 30);
  EXPECT_EQ(chart.m_durationBottom, 0);
  EXPECT_EQ(chart.m_durationTop, 30);
  EXPECT_GE(chart.m_durationStep, 1);
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_plotRect, (SChartRect{20, 5, 194, 85}));
  EXPECT_EQ(chart.m_plotHeight, 80);
  EXPECT_EQ(chart.DurationWidth(), 173);
  // 173 x 10 / 30 = 57.7 and 173 x 20 / 30 = 115.3 right of the origin.
  EXPECT_EQ(chart.DurationToX(0), 20);
  EXPECT_EQ(chart.DurationToX(10), 78);
  EXPECT_EQ(chart.DurationToX(20), 135);
  EXPECT_EQ(chart.DurationToX(30), 193);
  EXPECT_EQ(chart.Triangle(), (std::vector<SChartPoint>{{21, 5}, {78, 85}, {193, 85}}));

  const std::vector<SDurationTick> ticks = chart.PlanDurationAxis();
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks.front().x, 20);
  EXPECT_EQ(ticks.front().text, "0");
  EXPECT_EQ(ticks.back().x, 193);
  EXPECT_EQ(ticks.back().text, "30");
  EXPECT_EQ(ticks.front().labelRect, (SChartRect{0, 88, 40, 100}));
}

// The chosen plan's line runs from the start weight at 0 to the target at
// the plan's end, a part of a week kept, whether the end lies within the
// range offered or not; the axis reaches it. Over a client of 200 x 100
// the plot is (20, 5)-(194, 85) and W = 173; 7 to 13 weeks give the axis
// 0 to 20 by 5. The longest plan the date fields allow runs from
// 1 January 1971 (their first year) to 18 January 2038 (the last goal
// day): 24489 days, 3498 3/7 weeks.
TEST_F(DurationChartGeometry, TheChoiceLineEndsAtThePlansEnd) {
  struct Case {
    const char* name;
    int shortest, longest;
    double choice;
    int axisTop, axisStep;
    int endX;  // 20 + 173 x choice / axisTop, rounded
  };
  const Case cases[] = {
      {"9 weeks", 7, 13, 9, 20, 5, 98},                  // 77.85
      {"65 days", 7, 13, 65 / 7.0, 20, 5, 100},          // 80.32, not 9 weeks' 98
      {"3 weeks, shorter than offered", 7, 13, 3, 20, 5, 46},  // 25.95
      {"13 weeks, the longest offered", 7, 13, 13, 20, 5, 132},  // 112.45
      {"100 days, past 13 weeks", 7, 13, 100 / 7.0, 20, 5, 144},  // 123.57
      {"185 days", 7, 13, 185 / 7.0, 30, 10, 172},       // 152.41
      {"the longest allowed, in weeks", 7, 13, 24489 / 7.0, 4000, 1000, 171},  // 151.31
      {"the longest allowed, in days", 8, 15, 24489, 25000, 5000, 189},        // 169.46
  };
  for (const bool rises : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (rises ? ", a gain" : ", a loss"));
      CDurationChartModel chart;
      chart.m_clientRect = {0, 0, 200, 100};
      chart.m_weightRises = rises;
      chart.StoreValueRange(60, 72);
      chart.StoreDurationRange(c.shortest, c.longest);
      chart.StoreChoice(c.choice);
      ASSERT_TRUE(chart.PrepareLayout());
      EXPECT_EQ(chart.m_durationTop, c.axisTop);
      EXPECT_EQ(chart.m_durationStep, c.axisStep);
      SChartPoint from, to;
      ASSERT_TRUE(chart.ChoiceLine(from, to));
      // A loss falls from the top left corner, a gain rises from the bottom.
      EXPECT_EQ(from, (SChartPoint{21, rises ? 85 : 5}));
      EXPECT_EQ(to, (SChartPoint{c.endX, rises ? 5 : 85}));
      EXPECT_EQ(chart.Triangle()[0], from);
      EXPECT_EQ(chart.Triangle()[2].y, to.y);
      const std::vector<SDurationTick> ticks = chart.PlanDurationAxis();
      EXPECT_EQ(ticks.back().text, std::to_string(c.axisTop));
      EXPECT_LE(to.x, ticks.back().x);
      EXPECT_LE(ticks.back().x, chart.m_plotRect.right);
    }
  }
  // No plan, no line; and the axis goes back to the range offered.
  CDurationChartModel chart;
  chart.m_clientRect = {0, 0, 200, 100};
  chart.StoreValueRange(60, 72);
  chart.StoreDurationRange(7, 13);
  chart.StoreChoice(100);
  chart.StoreChoice(0);
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_durationTop, 20);
  SChartPoint from, to;
  EXPECT_FALSE(chart.ChoiceLine(from, to));
}

// The triangle starts at the plot's left edge, so the axis starts at 0
// there: a duration's x is its length over the axis' length, however short
// the shortest duration is against the longest.
TEST_F(DurationChartGeometry, ADurationIsDrawnAtItsLengthFromTheOrigin) {
  struct {
    int shortest, longest;
  } cases[] = {{10, 30}, {5, 9}, {16, 40}, {75, 150}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shortest) + "-" + std::to_string(c.longest));
    CDurationChartModel chart;
    chart.m_clientRect = {0, 0, 200, 100};
    chart.StoreValueRange(60, 72);
    chart.StoreDurationRange(c.shortest, c.longest);
    ASSERT_TRUE(chart.PrepareLayout());
    EXPECT_EQ(0, chart.m_durationBottom);
    EXPECT_GE(chart.m_durationTop, c.longest);
    const int left = chart.m_plotRect.left;
    EXPECT_EQ(left, chart.DurationToX(0));
    const double perUnit = static_cast<double>(chart.DurationWidth()) / chart.m_durationTop;
    EXPECT_NEAR(c.shortest * perUnit, chart.Triangle()[1].x - left, 0.5);
    EXPECT_NEAR(c.longest * perUnit, chart.Triangle()[2].x - left, 0.5);
    EXPECT_EQ("0", chart.PlanDurationAxis().front().text);
  }
}

TEST_F(DurationChartGeometry, EmptyDurationRangeKeepsAnAxis) {
  CDurationChartModel chart;
  chart.StoreDurationRange(0, 0);
  EXPECT_GE(chart.m_durationStep, 1);
  EXPECT_GT(chart.m_durationTop, chart.m_durationBottom);
  chart.StoreValueRange(0, 0);
  chart.m_clientRect = {0, 0, 200, 100};
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.DurationToX(0), 20);
  EXPECT_FALSE(chart.PlanDurationAxis().empty());
}

// With its labels measured, the duration chart keeps each of them inside
// its client: the weight labels (right-aligned left of the plot, hanging
// from 8 pixels above their tick), the duration labels (centred below the
// plot) and the last of them at the right edge. Labels as small as the
// designed margins allow leave the plot where it was, but for the top
// weight label, which the designed plot cut.
TEST_F(DurationChartGeometry, MeasuredLabelsLieInsideTheClient) {
  struct Case {
    const char* name;
    int charWidth, height;
    SChartRect plot;
    int width;  // W
  };
  const Case cases[] = {
      {"small labels", 4, 12, {20, 8, 394, 185}, 373},
      {"large labels", 9, 18, {24, 9, 394, 179}, 361},  // "68": 18 pixels, 5 to the plot, 1 spare
      {"labels taller than 16 pixels", 5, 22, {20, 11, 394, 175}, 371},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDurationChartModel chart;
    chart.m_clientRect = {0, 0, 400, 200};
    chart.StoreValueRange(63, 68);
    chart.StoreDurationRange(75, 150);
    chart.m_measureLabel = [&](const std::string& text) {
      return SLabelExtent{c.charWidth * static_cast<int>(text.size()), c.height};
    };
    ASSERT_TRUE(chart.PrepareLayout());
    EXPECT_EQ(chart.m_plotRect, c.plot);
    EXPECT_EQ(chart.DurationWidth(), c.width);
    const auto inside = [&](const std::string& text, int left, int top) {
      const int width = c.charWidth * static_cast<int>(text.size());
      EXPECT_GE(left, 0) << text;
      EXPECT_GE(top, 0) << text;
      EXPECT_LE(left + width, 400) << text;
      EXPECT_LE(top + c.height, 200) << text;
    };
    const std::vector<SValueTick> values = chart.PlanValueAxis(TRUE);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front().text, "68");
    EXPECT_EQ(values.back().text, "63");
    for (const SValueTick& tick : values) {
      inside(tick.text, tick.labelRect.right - c.charWidth * static_cast<int>(tick.text.size()),
             tick.labelRect.top);
      EXPECT_LE(tick.labelRect.right, chart.m_plotRect.left) << tick.text;
    }
    const std::vector<SDurationTick> durations = chart.PlanDurationAxis();
    ASSERT_FALSE(durations.empty());
    EXPECT_EQ(durations.back().text, "150");  // the axis runs 0 to 150
    for (const SDurationTick& tick : durations) {
      inside(tick.text, tick.x - c.charWidth * static_cast<int>(tick.text.size()) / 2, tick.labelRect.top);
      EXPECT_GE(tick.labelRect.Height(), c.height) << tick.text;
    }
  }
}

// A bar's label never crosses the bar's edge: inside it when the text fits
// with a pixel each side, else whole above it, centred over it.
TEST_F(DailyChartGeometry, BarLabelsLieInsideTheirBarOrWholeAboveIt) {
  struct Case {
    const char* name;
    SChartRect bar;
    int width, height;
    bool inside;
  };
  const Case cases[] = {
      {"fits", {40, 100, 100, 250}, 34, 13, true},
      {"fits exactly", {40, 100, 76, 115}, 34, 13, true},
      {"too low (a small meal)", {40, 240, 100, 250}, 34, 13, false},
      {"too narrow", {40, 100, 60, 250}, 34, 13, false},
      {"empty bar", {40, 250, 100, 250}, 34, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool inside = !c.inside;
    const SChartRect place = PlaceBarLabel(c.bar, c.width, c.height, inside);
    EXPECT_EQ(inside, c.inside);
    EXPECT_GE(place.Width(), c.width);
    EXPECT_GE(place.Height(), c.height);
    if (inside) {
      EXPECT_EQ(place, c.bar);
    } else {
      EXPECT_LE(place.bottom, c.bar.top);
      EXPECT_LE(std::abs((place.left + place.right) - (c.bar.left + c.bar.right)), 2);
    }
  }
}

}  // namespace
