#include "charts/PieGeometry.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

class PieGeometry : public ZolmTest {
 protected:
  static std::vector<SPIEITEM> Items(std::initializer_list<float> values) {
    std::vector<SPIEITEM> items;
    int n = 0;
    for (float value : values) items.push_back({"Item " + std::to_string(n++), value, 0x123456});
    return items;
  }
  static float Total(const std::vector<SPIEITEM>& items) {
    float total = 0;
    for (const SPIEITEM& item : items) total += item.m_value;
    return total;
  }
  SPieLayout layout = CalcPieLayout(200, 100);
};

TEST_F(PieGeometry, LayoutIsTheLargestCentredSquare) {
  EXPECT_EQ(layout.pieRect, (SChartRect{50, 0, 150, 100}));
  EXPECT_EQ(layout.radius, 50);
  const SPieLayout tall = CalcPieLayout(81, 121);
  EXPECT_EQ(tall.pieRect, (SChartRect{0, 20, 81, 101}));
  EXPECT_EQ(tall.radius, 40);
  EXPECT_EQ(CalcPieLayout(0, 0).radius, 0);
  EXPECT_EQ(CalcPieLayout(-5, 40).pieRect, (SChartRect{0, 20, 0, 20}));
}

TEST_F(PieGeometry, RimPointsTruncateAfterAddingAHalf) {
  // Right of and above the centre the offset is whole; left and below it
  // comes one pixel short, as the classic control placed them.
  const struct {
    double degrees;
    SChartPoint point;
  } cases[] = {{0, {100, 0}}, {90, {150, 50}}, {180, {100, 99}}, {270, {51, 50}}, {360, {100, 0}}};
  for (const auto& c : cases) EXPECT_EQ(PieRimPoint(layout, c.degrees), c.point) << c.degrees;
}

TEST_F(PieGeometry, HitTestFollowsTheItemsClockwiseFromNoon) {
  const std::vector<SPIEITEM> items = Items({30, 10});
  const struct {
    SChartPoint point;
    int item;
  } cases[] = {
      {{120, 30}, 0},                    // 1:30
      {{80, 30}, 1},                     // 10:30
      {{100, 90}, 0},                    // 6 o'clock
      {{100, 10}, 0},                    // just right of noon is the first item's start
      {{60, 60}, 0},                     // 8 o'clock: item 0 runs to 9 o'clock
      {{60, 40}, 1},                     // 10 o'clock
      {{100, 50}, -1},                   // the centre
      {{130, 50}, -1},                   // level with the centre: no angle
      {{70, 50}, -1},  {{140, 10}, -1},  // inside the square, outside the circle
      {{10, 50}, -1},                    // outside the square
  };
  for (const auto& c : cases)
    EXPECT_EQ(PieHitTest(layout, items, Total(items), c.point), c.item)
        << c.point.x << "," << c.point.y;
}

TEST_F(PieGeometry, ItemWorthNothingNeverWins) {
  // A zero item first, in the middle and last; noon (h = 0) and the end of
  // each slice are the edges where it could.
  for (const auto& values :
       {std::initializer_list<float>{0, 30, 10}, std::initializer_list<float>{30, 0, 10},
        std::initializer_list<float>{30, 10, 0}}) {
    const std::vector<SPIEITEM> items = Items(values);
    for (SChartPoint p : {SChartPoint{100, 10}, SChartPoint{120, 30}, SChartPoint{60, 60},
                          SChartPoint{80, 30}, SChartPoint{100, 90}}) {
      const int hit = PieHitTest(layout, items, Total(items), p);
      ASSERT_GE(hit, 0);
      EXPECT_NE(items[static_cast<size_t>(hit)].m_value, 0.0f) << p.x << "," << p.y;
    }
  }
  const std::vector<SPIEITEM> nothing = Items({0, 0});
  EXPECT_EQ(PieHitTest(layout, nothing, 0, {120, 30}), -1);
}

TEST_F(PieGeometry, TooltipNamesTheSliceAndItsRoundedShare) {
  const std::vector<SPIEITEM> items = Items({30, 10});
  EXPECT_EQ(PieTooltipText(items[0], 40), "Item 0 (75%)");
  EXPECT_EQ(PieTooltipText(items[1], 40), "Item 1 (25%)");
  EXPECT_EQ(PieTooltipText({"Run", 1, 0}, 3), "Run (33%)");
  EXPECT_EQ(PieTooltipText({"Swim", 2, 0}, 3), "Swim (67%)");
  // A long label is kept whole.
  const std::string label(200, 'x');
  EXPECT_EQ(PieTooltipText({label, 1, 0}, 1), label + " (100%)");
}

TEST_F(PieGeometry, SlicesRunFromTheLastItemCounterClockwise) {
  const std::vector<SPIEITEM> items = Items({30, 10});
  const SPiePlan plan = PlanPieSlices(layout, items, 40);
  ASSERT_EQ(plan.fill, EPieFill::Slices);
  const SChartPoint noon{100, 0}, nine{51, 50};
  EXPECT_EQ(plan.slices, (std::vector<SPieSlice>{{1, noon, nine}, {0, nine, noon}}));
}

TEST_F(PieGeometry, PlanOfEmptySingleZeroAndTinyItems) {
  EXPECT_EQ(PlanPieSlices(layout, {}, 0).fill, EPieFill::Empty);
  EXPECT_EQ(PlanPieSlices(layout, Items({0, 0}), 0).fill, EPieFill::Empty);
  const SPiePlan single = PlanPieSlices(layout, Items({0.25f}), 0.25f);
  EXPECT_EQ(single.fill, EPieFill::Single);
  EXPECT_EQ(single.singleItem, 0);

  // A zero item gets no slice.
  const SPiePlan zero = PlanPieSlices(layout, Items({30, 0, 10}), 40);
  ASSERT_EQ(zero.slices.size(), 2u);
  EXPECT_EQ(zero.slices[0].item, 2);
  EXPECT_EQ(zero.slices[1].item, 0);

  // 1 of 1001 does not reach the next pixel: skipped, and the big item's
  // wedge starts and ends at noon, which draws the whole circle.
  const SPiePlan tiny = PlanPieSlices(layout, Items({1000, 1}), 1001);
  ASSERT_EQ(tiny.slices.size(), 1u);
  EXPECT_EQ(tiny.slices[0].item, 0);
  EXPECT_EQ(tiny.slices[0].start, tiny.slices[0].end);
}

}  // namespace
