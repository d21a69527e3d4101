#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "charts/gui/BaseChart.h"
#include "charts/gui/DietChart.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "platform/LocaleProvider.h"
#include "tests/charts/ChartTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

// A drawing read back after its DC was released.
class CDrawn {
 public:
  explicit CDrawn(const wxImage& image) : m_image(image) {}
  COLORREF At(int x, int y) const {
    return RGB(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
  }
  bool Contains(COLORREF color, const SChartRect& area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  // Whether only the one colour covers the area.
  bool Only(COLORREF color, const SChartRect& area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (At(x, y) != color) return false;
    return true;
  }

 private:
  wxImage m_image;
};

// The charts on a hidden frame, drawn into a bitmap of their client size,
// with the 3-D effect off unless a test turns it on; the profile is
// restored afterwards.
class SummaryChartPaint : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    settings_.emplace();
    g_currentProfile.Use3DEffect = 0;
    frame_ = new wxFrame(nullptr, wxID_ANY, "charts", wxPoint(0, 0), wxSize(600, 400));
  }
  void TearDown() override {
    frame_->Destroy();
    settings_.reset();
    ZolmTest::TearDown();
  }
  template <class Chart>
  Chart* Make(int width, int height) {
    return new Chart(frame_, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
  }
  static CDrawn Render(CBaseChart& chart) {
    const wxSize size = chart.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      FillSolidRect(dc, wxRect(0, 0, size.x, size.y), RGB(1, 2, 3));
      chart.Draw(dc);
    }
    return CDrawn(bitmap.ConvertToImage());
  }
  static COLORREF Window() { return GetSysColor(COLOR_WINDOW); }

  wxFrame* frame_ = nullptr;

 private:
  std::optional<CSummaryChartSettings> settings_;
};

TEST_F(SummaryChartPaint, EnergyBalanceBarsAllowanceAndAxis) {
  auto* chart = Make<CDailyChart>(200, 150);
  chart->SetEnergyBalance(300, 1800, 1500, 400);  // allowance 2200
  const CDrawn drawn = Render(*chart);
  const std::vector<SDailyBar> bars = chart->EnergyBars();
  ASSERT_EQ(bars.size(), 3u);
  // Near each bar's lower left corner, away from the labels.
  EXPECT_EQ(drawn.At(bars[0].rect.left + 2, bars[0].rect.bottom - 2), COLORREF(0x0850E4));
  EXPECT_EQ(drawn.At(bars[1].rect.left + 2, bars[1].rect.bottom - 2), COLORREF(0x800000));
  EXPECT_EQ(drawn.At(bars[2].rect.left + 2, bars[2].rect.bottom - 2), COLORREF(0xE04C30));

  SValueMarker marker;
  ASSERT_TRUE(chart->AllowanceMarker(marker));
  EXPECT_EQ(drawn.At(bars[0].rect.left + 2, marker.y), COLORREF(0x4000FF));
  // The triangles point inwards: their tips lie on the line, their bases 3 pixels out.
  EXPECT_EQ(drawn.At(bars[0].rect.left - 3, marker.y), COLORREF(0x4000FF));
  EXPECT_EQ(drawn.At(bars[0].rect.right + 2, marker.y), COLORREF(0x4000FF));

  // The axis in black, the grid in light grey across the plot, the
  // background in the window colour.
  EXPECT_EQ(drawn.At(40, 100), RGB(0, 0, 0));
  EXPECT_EQ(drawn.At(100, 146), RGB(0, 0, 0));
  EXPECT_EQ(drawn.At(42, chart->ValueToY(1000)), COLORREF(0xC0C0C0));
  EXPECT_EQ(drawn.At(198, 2), Window());
  // Labels left of the axis.
  EXPECT_TRUE(drawn.Contains(RGB(0, 0, 0), {0, 0, 36, 16}));
}

TEST_F(SummaryChartPaint, NutrientBarWithMaxMinAndDailyValue) {
  auto* chart = Make<CDailyChart>(240, 150);
  chart->SetNutrientData("Sodium", 1800, 500, 2300, 2400, RGB(0, 160, 0));
  const CDrawn drawn = Render(*chart);
  const SDailyBar bar = chart->NutrientBar();
  EXPECT_EQ(drawn.At(bar.rect.left + 2, bar.rect.bottom - 2), RGB(0, 160, 0));
  const std::vector<SValueMarker> markers = chart->NutrientMarkers();
  ASSERT_EQ(markers.size(), 3u);
  for (const SValueMarker& marker : markers) {
    // From the bar's left - 5 to its right + 8, with the text right of it.
    EXPECT_EQ(drawn.At(bar.rect.left - 5, marker.y), marker.color) << marker.text;
    EXPECT_EQ(drawn.At(bar.rect.right + 7, marker.y), marker.color) << marker.text;
    EXPECT_TRUE(drawn.Contains(marker.color, marker.textRect)) << marker.text;
  }

  // 0.4 g of fiber: a bar of its own colour and its label, no marker.
  chart->SetNutrientData("Fiber", 0.4f, 0, 0, 0, RGB(0, 160, 0));
  const CDrawn fiber = Render(*chart);
  EXPECT_EQ(chart->m_top, 5);
  const SDailyBar small = chart->NutrientBar();
  ASSERT_GT(small.rect.Height(), 2);
  EXPECT_EQ(fiber.At(small.rect.left + 1, small.rect.bottom - 1), RGB(0, 160, 0));
  EXPECT_FALSE(fiber.Contains(0x4000FF, {0, 0, 240, 150}));
  EXPECT_FALSE(fiber.Contains(0xFF8000, {0, 0, 240, 150}));
  // A bar this low cannot hold its label: the label is drawn whole above
  // it, in the chart's text colour, not in white over the bar.
  EXPECT_FALSE(fiber.Contains(RGB(255, 255, 255), small.rect));
}

TEST_F(SummaryChartPaint, ThreeDEffectShadesTheBars) {
  g_currentProfile.Use3DEffect = 1;
  auto* chart = Make<CDailyChart>(200, 150);
  chart->SetEnergyBalance(0, 1800, 1500, 0);
  const CDrawn drawn = Render(*chart);
  const SDailyBar meals = chart->EnergyBars()[0];
  const int y = meals.rect.bottom - 3;
  bool other = false;
  for (int x = meals.rect.left + 1; x < meals.rect.right - 1; ++x)
    other = other || drawn.At(x, y) != COLORREF(0x0850E4);
  EXPECT_TRUE(other);  // not one solid colour across the bar
}

TEST_F(SummaryChartPaint, ChartsWithoutDataShowOnlyTheirBackground) {
  auto* daily = Make<CDailyChart>(200, 150);
  EXPECT_TRUE(Render(*daily).Only(Window(), {0, 0, 200, 150}));
  daily->SetEnergyBalance(0, 0, 0, 0);
  EXPECT_TRUE(Render(*daily).Only(Window(), {0, 0, 200, 150}));

  auto* duration = Make<CDietDurationChart>(200, 100);
  EXPECT_TRUE(Render(*duration).Only(GetSysColor(COLOR_BTNFACE), {0, 0, 200, 100}));

  auto* weight = Make<CDietChart>(300, 200);
  EXPECT_TRUE(Render(*weight).Only(Window(), {0, 0, 300, 200}));
  weight->SetPeriod(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 1, 31, 0, 0, 0));
  EXPECT_FALSE(weight->LoadWeights(CTime(2024, 1, 10, 0, 0, 0)));  // no diary, no weight
  EXPECT_TRUE(Render(*weight).Only(Window(), {0, 0, 300, 200}));
}

TEST_F(SummaryChartPaint, DurationTriangleMaskedGridAndChoiceLine) {
  auto* chart = Make<CDietDurationChart>(200, 100);
  chart->SetValueRange(60, 72);
  chart->SetDurationRange(10, 30);
  // No plan chosen: no line.
  CDrawn drawn = Render(*chart);
  EXPECT_FALSE(drawn.Contains(0x0000FF, {21, 5, 194, 85}));
  // Inside the triangle near its bottom, off the grid rows.
  const int gridY = chart->ValueToY(63);  // a grid row crossing the triangle
  ASSERT_EQ(gridY, 65);
  // The axis starts at 0: the triangle's corners at x 78 (10) and 193 (30).
  EXPECT_EQ(drawn.At(120, 80), COLORREF(0x60CAFF));
  EXPECT_EQ(drawn.At(120, gridY), COLORREF(0x40C0C0));  // grid AND fill
  EXPECT_NE(drawn.At(60, 80), COLORREF(0x60CAFF));  // left of its short edge
  // Right of the triangle's long edge the grid keeps its own colour.
  EXPECT_EQ(drawn.At(190, chart->ValueToY(69)), COLORREF(0xC0C0C0));
  // Its outline along the bottom edge.
  EXPECT_TRUE(drawn.Contains(0x00A0E0, {150, 70, 194, 85}));

  chart->SetChoice(20);
  drawn = Render(*chart);
  EXPECT_TRUE(drawn.Contains(0x0000FF, {115, 75, 140, 85}));  // ends at x 135

  // A plan of 45, past the longest offered: the axis runs to 50 (step 10),
  // and the line ends at 173 x 45 / 50 = 155.7 right of the origin, x 176.
  chart->SetChoice(45);
  drawn = Render(*chart);
  EXPECT_TRUE(drawn.Contains(0x0000FF, {165, 80, 177, 86}));
  EXPECT_FALSE(drawn.Contains(0x0000FF, {178, 5, 200, 100}));
}

// Every summary chart names the unit its value axis reads in, written whole
// above the top label, clear of it and of the plot: the energy balance in
// the profile's energy unit, the weight chart in its weight unit (both unit
// systems), a nutrient's bar in the unit its owner gives.
TEST_F(SummaryChartPaint, EveryChartNamesTheUnitOfItsValueAxis) {
  const auto unitDrawn = [](CBaseChart& chart, const std::string& unit) {
    const CDrawn drawn = Render(chart);
    if (chart.m_valueUnit != unit) return testing::AssertionFailure() << "the unit is \"" << chart.m_valueUnit << "\"";
    const SChartRect box = chart.ValueUnitRect();
    const SLabelExtent need = chart.m_measureLabel(unit);
    if (box.right - box.left < need.width || box.Height() < need.height)
      return testing::AssertionFailure() << "\"" << unit << "\" cut";
    if (!drawn.Contains(RGB(0, 0, 0), box)) return testing::AssertionFailure() << "\"" << unit << "\" not drawn";
    const SValueTick top = chart.MakeValueTick(chart.m_top, true, chart.m_plotRect.top);
    if (box.bottom > top.labelRect.top || box.bottom > chart.m_plotRect.top)
      return testing::AssertionFailure() << "\"" << unit << "\" reaches the top label or the plot";
    return testing::AssertionSuccess();
  };
  for (const auto& [energyUnit, unit] : {std::pair{0, "Calories"}, std::pair{1, "kJ"}}) {
    SCOPED_TRACE(unit);
    g_currentProfile.EnergyUnit = energyUnit;
    auto* chart = Make<CDailyChart>(200, 150);
    chart->SetEnergyBalance(300, 1800, 1500, 400);
    EXPECT_TRUE(unitDrawn(*chart, unit));
    chart->Destroy();
  }
  g_currentProfile.EnergyUnit = 0;
  for (const auto& [units, unit] : {std::pair{1, "kg"}, std::pair{0, "lb"}}) {
    SCOPED_TRACE(unit);
    g_currentProfile.PrefUnits = units;
    auto* chart = Make<CDietChart>(400, 200);
    ASSERT_TRUE(chart->LoadWeights(CTime(2024, 1, 13, 0, 0, 0), {{0, 70.0f}, {6, 69.0f}, {12, 68.5f}}));
    EXPECT_TRUE(unitDrawn(*chart, unit));
    chart->Destroy();
  }
  auto* nutrient = Make<CDailyChart>(240, 150);
  nutrient->SetValueUnit("mg");
  nutrient->SetNutrientData("Sodium", 1800, 500, 2300, 2400, RGB(0, 160, 0));
  EXPECT_TRUE(unitDrawn(*nutrient, "mg"));
}

TEST_F(SummaryChartPaint, WeightChartPlanGoalAreaTrendAndToday) {
  auto* chart = Make<CDietChart>(400, 200);
  chart->SetDietPlan(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 1, 31, 0, 0, 0), 80, 75);
  std::vector<SDAILYWEIGHT> weights;
  for (int d = 0; d <= 12; d += 2) weights.push_back({d, 79.8f - d * 0.15f});
  ASSERT_TRUE(chart->LoadWeights(CTime(2024, 1, 13, 0, 0, 0), weights));
  const CDrawn drawn = Render(*chart);

  // The goal area: window colour AND 0xEEF0F2, the grid unchanged inside it.
  const COLORREF goal = Window() & 0xEEF0F2;
  const int gridY = chart->ValueToY(72);
  EXPECT_EQ(drawn.At(360, gridY + 4), goal);
  EXPECT_EQ(drawn.At(360, gridY), COLORREF(0xC0C0C0));
  // Above the plan line the window colour stays.
  EXPECT_EQ(drawn.At(360, chart->ValueToY(79) - 2), Window());

  // The plan line at its right end.
  SChartPoint from, to;
  chart->PlanLine(from, to);
  EXPECT_TRUE(drawn.Contains(0x80A0B8, {to.x - 8, to.y - 2, to.x, to.y + 2}));

  // The current day's line (above the goal area, which darkens it) and
  // its triangle above the plot.
  int x = 0;
  ASSERT_TRUE(chart->TodayX(x));
  EXPECT_EQ(drawn.At(x, chart->m_plotRect.top + 6), COLORREF(0xE04C30));
  EXPECT_EQ(drawn.At(x, chart->m_plotRect.top - 2), COLORREF(0xE04C30));

  // The weight squares, 5 x 5 from (x - 3, y - 3), partly under the trend.
  for (SChartPoint p : chart->WeightPoints())
    EXPECT_TRUE(drawn.Contains(0x6000FF, {p.x - 3, p.y - 3, p.x + 2, p.y + 2})) << p.x;

  // The trend: 2 pixels wide in its colour.
  const std::vector<SChartPoint> trend = chart->TrendPoints();
  ASSERT_GE(trend.size(), 2u);
  const SChartPoint t = trend[3];
  EXPECT_TRUE(drawn.Contains(0xA04020, {t.x - 1, t.y - 2, t.x + 2, t.y + 2}));

  // No date above the marker in the normal layout; the alternate one shows
  // the current day's short date there, in the marker's colour.
  EXPECT_FALSE(drawn.Contains(0xE04C30, {x - 40, 0, x - 5, chart->m_plotRect.top}));
  chart->m_alternateLayout = 1;
  const CDrawn alternate = Render(*chart);
  ASSERT_TRUE(chart->TodayX(x));
  // The plot leaves the date its 20 pixels, and the weight unit its row.
  EXPECT_GE(chart->m_plotRect.top, 20);
  EXPECT_GE(chart->m_plotRect.top, chart->ValueUnitRect().bottom);
  EXPECT_TRUE(alternate.Contains(0xE04C30, {x - 40, 4, x - 5, 19}));
}

TEST_F(SummaryChartPaint, WeightChartTrendWidthAndSinglePoint) {
  auto* chart = Make<CDietChart>(400, 200);
  chart->SetPeriod(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 1, 31, 0, 0, 0));
  // A flat trend along one row: count its rows in one column.
  ASSERT_TRUE(chart->LoadWeights(CTime(2024, 1, 31, 0, 0, 0),
                                 {{0, 78}, {10, 78}, {11, 78}, {12, 78}, {30, 78}}));
  auto rowsOf = [&](const CDrawn& drawn, int x) {
    int rows = 0;
    for (int y = 0; y < 200; ++y) rows += drawn.At(x, y) == COLORREF(0xA04020);
    return rows;
  };
  const CDrawn normal = Render(*chart);
  EXPECT_EQ(rowsOf(normal, chart->DayToX(10.5)), 2);
  chart->m_alternateLayout = 1;
  EXPECT_EQ(rowsOf(Render(*chart), chart->DayToX(10.5)), 3);

  // One weight of a one-day period: its square alone, in the middle.
  chart->m_alternateLayout = 0;
  chart->SetPeriod(CTime(2024, 1, 10, 0, 0, 0), CTime(2024, 1, 10, 0, 0, 0));
  ASSERT_TRUE(chart->LoadWeights(CTime(2024, 1, 10, 0, 0, 0), {{0, 78}}));
  const CDrawn one = Render(*chart);
  const int middle = (chart->m_plotRect.left + chart->m_plotRect.right) / 2;
  const int y = chart->FloatValueToY(78);
  EXPECT_TRUE(one.Only(0x6000FF, {middle - 3, y - 3, middle + 2, y + 2}));
  EXPECT_FALSE(one.Contains(0x6000FF, {chart->m_plotRect.left, 0, middle - 4, 200}));
  EXPECT_FALSE(one.Contains(0xA04020, {0, 0, 400, 200}));
}

}  // namespace
