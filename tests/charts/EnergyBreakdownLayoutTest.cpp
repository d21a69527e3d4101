/*
 * The tests give nutrient figures to a breakdown model and check the picture that its layout
 * returns: positions, colours, texts and pie slices, with no canvas involved. The caller passes in
 * the text measure, which makes pixel positions predictable. The figures and the style fields are
 * set first, and the layout then works from the model's state at that moment. The earlier tests
 * pin exact coordinates under a small measure; the last two use larger fonts and check only that
 * things stay apart.
 */
#include "charts/EnergyBreakdownLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/Units.h"
#include "tests/charts/ChartTestSupport.h"

namespace {

// Texts 6 pixels a character and 13 high; bold ones 7 and 14.
SChartPoint Measure(std::string_view text, bool bold) {
  // "51%" is 18 x 13, a bold "500" 21 x 14. The right-aligned positions expected below follow from
  // these widths.
  return {static_cast<int>(text.size()) * (bold ? 7 : 6), bold ? 14 : 13};
}

class EnergyBreakdownLayout : public ChartTest {
 protected:
  // Each call lays the model out afresh, so a test changes the model first and then asks again.
  // The default 300 x 100 gives two columns of 150 pixels.
  SEnergyBreakdownPicture Picture(int width = 300, int height = 100) const {
    return model.LayoutPicture(width, height, Measure);
  }
  // Returns the first exact match, or null. The pointer goes into the vector passed in, so the
  // picture must live as long as the result is used.
  static const SBreakdownText* Find(const std::vector<SBreakdownText>& texts,
                                    std::string_view text) {
    for (const SBreakdownText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  static std::vector<std::string> TextsOf(const std::vector<SBreakdownText>& texts) {
    std::vector<std::string> out;
    for (const SBreakdownText& t : texts) out.push_back(t.text);
    return out;
  }

  CEnergyBreakdownModel model;
};

TEST_F(EnergyBreakdownLayout, SharesOfTheEnergyPartsAndTheirSlices) {
  // The shares come from the grams, not from the energy argument, which is 0 here: 200 of 390 is
  // 51.28 %.
  model.SetNutrientGrams(-1, 1, 0, 50, 25, 10);  // energy parts 200, 100 and 90
  EXPECT_NEAR(model.m_carbsPct, 51.28, 0.01);
  EXPECT_NEAR(model.m_proteinPct, 25.64, 0.01);
  EXPECT_NEAR(model.m_fatPct, 23.08, 0.01);
  // Each share times 3.6, rounded: 184.6, 92.3 and 83.1 degrees become 185, 92 and 83, which still
  // add up to 360.
  EXPECT_EQ(model.SliceSweeps(), (std::vector<int>{185, 92, 83}));

  const SEnergyBreakdownPicture picture = Picture();
  for (const char* share : {"51%", "26%", "23%"})
    EXPECT_NE(Find(picture.legend, share), nullptr) << share;
  ASSERT_EQ(picture.slices.size(), 3u);
  // Each slice starts where the one before ends: 0, then 185, then 185 + 92 = 277. The last ends
  // at 277 + 83 = 360.
  const int starts[] = {0, 185, 277};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(picture.slices[i].start, starts[i]);
    EXPECT_EQ(picture.slices[i].color, kBreakdownNutrientColors[i]);
    EXPECT_FALSE(picture.slices[i].full);
  }
  // Square (29, 4, 121, 96): centre (75, 50), radius 46. The carbohydrate
  // wedge runs counter-clockwise from 185 degrees back to noon.
  EXPECT_EQ(picture.slices[0].centre, (SChartPoint{75, 50}));
  // Angles run clockwise from noon. At 185 degrees the point lies 46 * sin(5°) = 4 pixels left of
  // the centre and 46 pixels below it after rounding.
  EXPECT_EQ(picture.slices[0].first, (SChartPoint{71, 96}));
  EXPECT_EQ(picture.slices[0].second, (SChartPoint{75, 4}));
  EXPECT_EQ(picture.slices[2].first, picture.slices[0].second);  // fat closes the circle
}

TEST_F(EnergyBreakdownLayout, SharesGivenDirectlyShowNoAmounts) {
  model.SetNutrientGrams(-1, 1, 0, 50, 25, 10);
  // The second call replaces the first one's grams with 0, and the legend then has two texts a row
  // instead of three.
  model.SetNutrientPercents(1, -1, 0, 100, 0, 0);
  EXPECT_EQ(model.m_carbsGrams, 0.0f);
  EXPECT_EQ(model.m_proteinGrams, 0.0f);
  EXPECT_EQ(model.m_fatGrams, 0.0f);
  const SEnergyBreakdownPicture picture = Picture();
  EXPECT_EQ(TextsOf(picture.legend),
            (std::vector<std::string>{"Carbs", "100%", "Protein", "0%", "Fat", "0%"}));
  // 100 % alone: one slice, the whole circle.
  ASSERT_EQ(picture.slices.size(), 1u);
  // Both radials of a 360-degree wedge end in the same point, so the flag is what tells a whole
  // circle from an empty wedge.
  EXPECT_TRUE(picture.slices[0].full);
  EXPECT_EQ(picture.slices[0].sweep, 360);

  model.SetNutrientPercents(1, -1, 0, 0, 0, 100);
  ASSERT_EQ(Picture().slices.size(), 1u);
  EXPECT_TRUE(Picture().slices[0].full);
  // The index names the nutrient, not the place in the list: fat stays 2 although its slice is the
  // only one.
  EXPECT_EQ(Picture().slices[0].nutrient, 2);
}

TEST_F(EnergyBreakdownLayout, AmountsStand25PixelsLeftOfTheShares) {
  model.SetNutrientGrams(-1, 1, 0, 50, 25, 10);
  const SEnergyBreakdownPicture picture = Picture();
  // The expected text comes from the formatter itself, so this test pins where the amount stands
  // and not how it is written.
  const std::string carbs = FormatNutrientAmount(0, 50);
  ASSERT_FALSE(carbs.empty());
  const SBreakdownText* amount = Find(picture.legend, carbs);
  ASSERT_NE(amount, nullptr);
  // Amounts are right-aligned at 298 - 25 = 273. The share "51%" is right-aligned at 298 and
  // starts at 280, which leaves 7 pixels between them.
  EXPECT_EQ(amount->at, (SChartPoint{298 - 25 - static_cast<int>(carbs.size()) * 6, 28}));
  EXPECT_EQ(amount->color, kBreakdownTextColor);
  const SBreakdownText* share = Find(picture.legend, "51%");
  EXPECT_EQ(share->at, (SChartPoint{298 - 18, 28}));
  EXPECT_EQ(share->color, kBreakdownShareColor);
}

TEST_F(EnergyBreakdownLayout, ColumnsRowsAndPieSquare) {
  model.SetNutrientGrams(-1, 1, 0, 50, 25, 10);
  struct Case {
    BOOL compact, pieRight;
    int legendLeft;
    std::vector<int> rows;
    SChartRect pie;
  };
  // The pie is centred in its 150-pixel column: 100 less 4 above and below gives a side of 92, and
  // (150 - 92) / 2 = 29. With the pie on the right the same square moves by 150, to 179. The
  // compact style only lifts the rows by 2 pixels.
  const Case cases[] = {
      {0, 0, 150, {28, 44, 60}, {29, 4, 121, 96}},
      {1, 0, 150, {26, 42, 58}, {29, 4, 121, 96}},
      {0, 1, 2, {28, 44, 60}, {179, 4, 271, 96}},
  };
  for (const Case& c : cases) {
    model.m_compact = c.compact;
    model.m_pieRight = c.pieRight;
    const SEnergyBreakdownPicture picture = Picture();
    EXPECT_EQ(picture.legendLeft, c.legendLeft);
    EXPECT_EQ(picture.rowTops, c.rows);
    EXPECT_EQ(picture.pieSquare, c.pie);
    ASSERT_EQ(picture.squares.size(), 6u);
    // The squares come in pairs, the shadow before the coloured one. The order matters for
    // painting: the coloured square must cover all of the shadow but its right and bottom edge.
    for (size_t i = 0; i < 3; ++i) {
      const int x = c.legendLeft, y = c.rows[i];
      EXPECT_EQ(picture.squares[2 * i].rect, (SChartRect{x + 1, y + 1, x + 13, y + 13}));
      EXPECT_EQ(picture.squares[2 * i].color, kBreakdownShadowColor);
      EXPECT_EQ(picture.squares[2 * i + 1].rect, (SChartRect{x, y, x + 12, y + 12}));
      EXPECT_EQ(picture.squares[2 * i + 1].color, kBreakdownNutrientColors[i]);
    }
    // The name starts 5 pixels after the 12-pixel square.
    EXPECT_EQ(Find(picture.legend, "Carbs")->at, (SChartPoint{c.legendLeft + 17, c.rows[0]}));
    EXPECT_EQ(Find(picture.legend, "Fat")->at, (SChartPoint{c.legendLeft + 17, c.rows[2]}));
  }
  model.m_framed = 1;
  // The loop's last case left the pie on the right, which would put the legend in the left column.
  model.m_compact = model.m_pieRight = 0;
  const SEnergyBreakdownPicture framed = Picture();
  EXPECT_TRUE(framed.framed);
  EXPECT_EQ(framed.inner, (SChartRect{3, 3, 297, 97}));
  EXPECT_EQ(framed.legendLeft, 150);  // 3 + 294 / 2
}

TEST_F(EnergyBreakdownLayout, HeaderLinesInEachStyle) {
  struct Case {
    BOOL compact, kcal;
    int points;
    std::vector<std::pair<std::string, SChartPoint>> texts;
  };
  // The header column runs from 152 to 298; its first line's top is 0.
  const Case cases[] = {
      {0,
       1,
       12,
       {{"Calories", {152, 0}}, {"500", {277, 0}}, {"Points", {152, 14}}, {"12", {284, 14}}}},
      {0, 0, -1, {{"Kilojoules", {152, 0}}, {"2092", {270, 0}}}},
      {0, 1, 0, {{"Calories", {152, 0}}, {"500", {277, 0}}}},
      {1, 0, 12, {{"2092 ", {152, 0}}, {"kJ", {187, 0}}, {"12", {263, 0}}, {"pt", {284, 0}}}},
      {1, 1, -1, {{"500 ", {152, 0}}, {"cal", {180, 0}}}},
  };
  for (const Case& c : cases) {
    model.m_compact = c.compact;
    model.SetNutrientGrams(c.points, c.kcal, 500, 50, 25, 10);
    const SEnergyBreakdownPicture picture = Picture();
    // The size is asserted first, as the loop below indexes the header by the expected texts.
    ASSERT_EQ(picture.header.size(), c.texts.size()) << c.compact << c.kcal << c.points;
    for (size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(picture.header[i].text, c.texts[i].first);
      EXPECT_EQ(picture.header[i].at, c.texts[i].second) << c.texts[i].first;
      EXPECT_EQ(picture.header[i].color, kBreakdownTextColor);
      EXPECT_TRUE(picture.header[i].bold);
    }
  }
  // Pie right: the header takes the left column (2 to 148).
  model.m_compact = 0;
  model.m_pieRight = 1;
  model.SetNutrientGrams(12, 1, 500, 50, 25, 10);
  EXPECT_EQ(Find(Picture().header, "Calories")->at, (SChartPoint{2, 0}));
  // The same right alignment, now against the left column's edge at 148.
  EXPECT_EQ(Find(Picture().header, "500")->at, (SChartPoint{148 - 21, 0}));
}

TEST_F(EnergyBreakdownLayout, NoDataKeepsTheHeaderAndDropsTheRest) {
  model.m_caption = "Low carbs!";
  model.SetNutrientGrams(12, 1, 500, 0, 0, 0);
  // With no energy parts the total is 0. The shares must come out as 0 and not as 0 / 0: a NaN
  // would fail this comparison.
  EXPECT_EQ(model.m_carbsPct + model.m_proteinPct + model.m_fatPct, 0.0f);
  const SEnergyBreakdownPicture picture = Picture();
  EXPECT_TRUE(picture.noData);
  EXPECT_EQ(TextsOf(picture.header), (std::vector<std::string>{"Calories", "500", "Points", "12"}));
  EXPECT_TRUE(picture.squares.empty());
  EXPECT_TRUE(picture.legend.empty());
  EXPECT_TRUE(picture.slices.empty());
  // The caption set above is dropped too, though its text is not empty.
  EXPECT_FALSE(picture.hasCaption);
}

TEST_F(EnergyBreakdownLayout, CaptionBandAlongTheBottomOfTheLegendColumn) {
  model.SetNutrientGrams(-1, 1, 0, 50, 25, 10);
  model.m_caption = "High fat";  // 56 x 14 in bold
  SEnergyBreakdownPicture picture = Picture();
  ASSERT_TRUE(picture.hasCaption);
  // The band is as high as the bold text and ends 2 pixels above the bottom: 98 - 14 = 84.
  EXPECT_EQ(picture.captionBand.rect, (SChartRect{150, 84, 298, 98}));
  EXPECT_EQ(picture.captionBand.color, kBreakdownCaptionColor);
  // Centred in the band: (298 - 56 - 150) / 2 = 46, so the text starts at 196. It stands one pixel
  // above the band's top.
  EXPECT_EQ(picture.caption.at, (SChartPoint{150 + (298 - 56 - 150) / 2, 83}));
  EXPECT_EQ(picture.caption.color, COLORREF(0xFFFFFF));
  EXPECT_TRUE(picture.caption.bold);
  model.m_pieRight = 1;
  picture = Picture();
  EXPECT_EQ(picture.captionBand.rect, (SChartRect{2, 84, 150, 98}));
}

TEST_F(EnergyBreakdownLayout, WedgeWhoseRadialsMeetIsACircleOrNothing) {
  // On a 12-pixel pie the radials of 1 and of 359 degrees meet in one
  // pixel: the sliver is left out, the rest becomes the whole circle.
  model.SetNutrientPercents(1, -1, 0, 0.3f, 99.7f, 0);
  const SEnergyBreakdownPicture picture = Picture(60, 20);
  EXPECT_EQ(picture.pieSquare, (SChartRect{9, 4, 21, 16}));
  ASSERT_EQ(picture.slices.size(), 1u);
  EXPECT_EQ(picture.slices[0].nutrient, 1);
  EXPECT_TRUE(picture.slices[0].full);
  EXPECT_TRUE(Picture(0, 0).slices.empty());  // no room for a pie
}

}  // namespace

// The gallery's breakdowns in a font of the size the program uses (wider and
// taller than the tests' own measure): no text runs into another, whether
// header, legend or caption.
TEST_F(EnergyBreakdownLayout, NoTwoTextsOverlapAtTheUsualSize) {
  const BreakdownMeasure wide = [](std::string_view text, bool bold) {
    return SChartPoint{static_cast<int>(text.size()) * (bold ? 9 : 8), bold ? 17 : 15};
  };
  struct Case {
    const char* name;
    BOOL compact, framed, pieRight;
    // A function and not a row of numbers, because the cases use different setters, for grams or
    // for percentages.
    std::function<void(CEnergyBreakdownModel&)> fill;
    const char* caption;
  };
  const Case cases[] = {
      {"normal", 0, 0, 0, [](auto& m) { m.SetNutrientGrams(12, 1, 650, 80, 30, 20); }, ""},
      {"compact, kJ", 1, 0, 0, [](auto& m) { m.SetNutrientGrams(12, 0, 650, 80, 30, 20); }, ""},
      {"framed, pie right, caption", 0, 1, 1,
       [](auto& m) { m.SetNutrientPercents(1, -1, 820, 35, 15, 50); }, "High fat"},
      {"a full share", 0, 0, 0, [](auto& m) { m.SetNutrientGrams(120, 1, 1650, 400, 0, 0); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEnergyBreakdownModel m;
    m.m_compact = c.compact;
    m.m_framed = c.framed;
    m.m_pieRight = c.pieRight;
    m.m_caption = c.caption;
    c.fill(m);
    const SEnergyBreakdownPicture picture = m.LayoutPicture(300, 104, wide);
    std::vector<std::pair<std::string, SChartRect>> boxes;
    for (const auto* texts : {&picture.header, &picture.legend}) {
      for (const SBreakdownText& t : *texts) {
        const SChartPoint size = wide(t.text, t.bold);
        boxes.push_back({t.text, {t.at.x, t.at.y, t.at.x + size.x, t.at.y + size.y}});
      }
    }
    // The caption counts with its whole band, not just its text, so a legend row may not reach
    // into the band beside the words either.
    if (picture.hasCaption) boxes.push_back({picture.caption.text, picture.captionBand.rect});
    // Keeps the pair check from passing on a nearly empty picture. The captioned case has the
    // fewest boxes: two header texts, six in the legend and the caption.
    ASSERT_GE(boxes.size(), 9u);
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const SChartRect& a = boxes[i].second;
        const SChartRect& b = boxes[j].second;
        // Boxes that only touch count as apart. The compact header needs this, as its unit starts
        // exactly where the number's trailing blank ends.
        const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        EXPECT_TRUE(apart) << '"' << boxes[i].first << "\" and \"" << boxes[j].first << '"';
      }
  }
}

// The meal editor's breakdown (250 x 120) in fonts from the tests' own to
// one a quarter larger than the program's: on each legend row the name, the
// amount and the share stand apart with a visible gap, inside the legend,
// the rows stand apart as their font is high, and the legend stays clear of
// the pie.
TEST_F(EnergyBreakdownLayout, LegendColumnsKeepAGapAtTheMealEditorsSize) {
  struct Case {
    int charWidth, charHeight;
    BOOL pieRight;
  };
  const Case cases[] = {{6, 13, 0}, {8, 15, 0}, {10, 18, 0}, {10, 18, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.charWidth << " pixels a character, pie right "
                                    << c.pieRight);
    // Bold is one pixel wider a character and two higher than the case's plain font, so the header
    // grows along with the legend.
    const BreakdownMeasure measure = [&c](std::string_view text, bool bold) {
      return SChartPoint{static_cast<int>(text.size()) * (c.charWidth + (bold ? 1 : 0)),
                         c.charHeight + (bold ? 2 : 0)};
    };
    CEnergyBreakdownModel m;
    m.m_pieRight = c.pieRight;
    // Chosen for uneven columns: amounts with decimals, and shares from about 77 % down to half a
    // percent.
    m.SetNutrientGrams(-1, 1, 420, 120.5f, 0.8f, 15.2f);
    const SEnergyBreakdownPicture picture = m.LayoutPicture(250, 120, measure);
    ASSERT_EQ(picture.legend.size(), 9u);  // name, amount and share on each row
    for (size_t row = 0; row < 3; ++row) {
      // The legend is one flat list in row order, so row 1 starts at index 3. The size asserted
      // above keeps these indexes valid.
      const SBreakdownText* texts = &picture.legend[row * 3];
      for (int i = 0; i < 2; ++i) {
        const int right = texts[i].at.x + measure(texts[i].text, false).x;
        EXPECT_GE(texts[i + 1].at.x - right, 4)
            << '"' << texts[i].text << "\" runs into \"" << texts[i + 1].text << '"';
      }
      EXPECT_GE(texts[0].at.x, picture.legendLeft);
      EXPECT_LE(texts[2].at.x + measure(texts[2].text, false).x, picture.legendRight);
    }
    // The rows stand apart by a line and a gap, the last inside the picture.
    ASSERT_EQ(picture.rowTops.size(), 3u);
    // The distance must grow with the font: 13 pixels high needs 16 from row to row, 18 needs 21.
    // A fixed 16 would fail the larger cases.
    for (size_t row = 0; row + 1 < 3; ++row)
      EXPECT_GE(picture.rowTops[row + 1] - picture.rowTops[row], c.charHeight + 3) << "row " << row;
    EXPECT_LE(picture.rowTops[2] + c.charHeight, picture.inner.bottom);
    const bool clear = c.pieRight ? picture.legendRight <= picture.pieSquare.left
                                  : picture.pieSquare.right <= picture.legendLeft;
    EXPECT_TRUE(clear);
    // Without a least size the layout could meet all the checks above by shrinking the pie away.
    EXPECT_GE(picture.pieSquare.Width(), 32);
  }
}
