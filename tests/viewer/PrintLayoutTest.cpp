// The printed page as draw operations: where the title, the chart, the
// facts, the statistics rows, "Notes:" and the footer go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/ChartMath.h"
#include "viewer/PrintLayout.h"

namespace viewer {
namespace {

// A page 2100 wide, drawing area down to -2920, with the given curves shown.
SPrintPage MakePage(int shownCurves) {
  SPrintPage page;
  page.name = "Ann";
  page.date = "20.11.2002";
  page.time = "14:07:44";
  page.duration = "1:13:15.0";
  page.curves = MakeCurveTable();
  // Sized for every curve and all false, so the loop below only has to tick the first ones.
  page.shown.assign(kCurveCount, false);
  for (int kind = 0; kind < kCurveCount; ++kind) {
    SCURVEPARAMS& curve = page.curves[static_cast<size_t>(kind)];
    // A different colour for each curve, so a row's colour proves which curve it was drawn for.
    curve.clrColor = static_cast<COLORREF>(0x10 + kind);
    // All curves get the same raw figures, so a difference in the printed text comes from the
    // curve's own format: 300 prints as "300" for heart rate and as "30.0" for speed.
    curve.nMin = 10;
    curve.nMax = 300;
    curve.nAvg = 155;
    curve.nCount = 5;
    if (kind < shownCurves) {
      curve.nRow = kind;
      page.shown[static_cast<size_t>(kind)] = true;
    }
  }
  page.pageWidth = 2100;
  page.drawBottom = -2920;
  page.footerHeight = 28;
  // Stands for the measured width of the web address, which is centred with it: (2100 - 500) / 2
  // puts it at 800.
  page.webWidth = 500;
  return page;
}

// Gives the first text operation with exactly this text, or null when there is none. The pointer
// leads into the caller's vector, so the list must be kept in a variable for as long as the result
// is used.
const SPrintOp* Find(const std::vector<SPrintOp>& ops, const std::string& text) {
  for (const SPrintOp& op : ops)
    if (op.kind == SPrintOp::EKind::Text && op.text == text) return &op;
  return nullptr;
}

TEST(PrintLayoutTest, FixedPlaces) {
  // y grows more negative down the page. The footer is counted up from the bottom of the drawing
  // area: -2920 + 28 + 100 is -2792.
  const std::vector<SPrintOp> ops = LayoutPrintPage(MakePage(1));
  struct Place {
    const char* text;
    int x, y;
    EPrintFont font;
  } places[] = {{"Quorvel\xC2\xAE Viewer", 100, -100, EPrintFont::Bold},
                {"Min", 1200, -1250, EPrintFont::Bold},
                {"Max", 1300, -1250, EPrintFont::Bold},
                {"Avg", 1400, -1250, EPrintFont::Bold},
                {"Name:", 175, -1300, EPrintFont::Bold},
                {"Date:", 175, -1350, EPrintFont::Bold},
                {"Time:", 175, -1400, EPrintFont::Bold},
                {"Duration:", 175, -1450, EPrintFont::Bold},
                {"Ann", 375, -1300, EPrintFont::Regular},
                {"20.11.2002", 375, -1350, EPrintFont::Regular},
                {"14:07:44", 375, -1400, EPrintFont::Regular},
                {"1:13:15.0", 375, -1450, EPrintFont::Regular},
                {kViewerNotice, 100, -2920 + 28 + 100, EPrintFont::Regular},
                {kViewerWebAddress, (2100 - 500) / 2, -2920 + 28 + 100, EPrintFont::Regular}};
  for (const Place& p : places) {
    const SPrintOp* op = Find(ops, p.text);
    ASSERT_NE(op, nullptr) << p.text;
    EXPECT_EQ(op->x, p.x) << p.text;
    EXPECT_EQ(op->y, p.y) << p.text;
    EXPECT_EQ(op->font, p.font) << p.text;
  }
  // The chart carries no text to look up, so it is found by its kind.
  const SPrintOp* chart = nullptr;
  for (const SPrintOp& op : ops)
    if (op.kind == SPrintOp::EKind::Chart) chart = &op;
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->x, 100);
  EXPECT_EQ(chart->y, -225);
  // The page's 2100 less a margin of 100 on either side.
  EXPECT_EQ(chart->cx, 1900);
  EXPECT_EQ(chart->cy, 1000);
}

TEST(PrintLayoutTest, StatisticsRowsAndNotes) {
  // "Notes:" stands 100 below whichever block ends lower, the facts or the rows. The facts end at
  // -1450, as do four rows, which gives -1550; the seventh row is at -1600, which gives -1700.
  const struct {
    int shown;
    int notesY;
  } cases[] = {{1, -1550}, {4, -1550}, {7, -1700}};
  for (const auto& c : cases) {
    const std::vector<SPrintOp> ops = LayoutPrintPage(MakePage(c.shown));
    EXPECT_EQ(Find(ops, "Notes:")->y, c.notesY) << c.shown;
    const std::vector<SCURVEPARAMS> table = MakeCurveTable();
    for (int kind = 0; kind < kCurveCount; ++kind) {
      const SPrintOp* row = Find(ops, CurveLabel(table[static_cast<size_t>(kind)], true));
      // A curve that is not shown must have no row at all, so there is no position to check.
      if (kind >= c.shown) {
        EXPECT_EQ(row, nullptr) << kind;
        continue;
      }
      ASSERT_NE(row, nullptr) << kind;
      EXPECT_EQ(row->x, 1000);
      EXPECT_EQ(row->y, -1300 - 50 * kind);
      EXPECT_EQ(row->colour, static_cast<COLORREF>(0x10 + kind));
    }
  }
  // Speed's figures are tenths; the row's figures stand under their columns.
  const std::vector<SPrintOp> ops = LayoutPrintPage(MakePage(2));
  // Speed's minimum of 10 prints as "1.0" while heart rate's prints as "10", so this text picks
  // out the speed row, the second one at -1350.
  const SPrintOp* min = Find(ops, "1.0");
  ASSERT_NE(min, nullptr);
  EXPECT_EQ(min->x, 1200);
  EXPECT_EQ(min->y, -1350);
  EXPECT_EQ(Find(ops, "30.0")->x, 1300);
  EXPECT_EQ(Find(ops, "15.5")->x, 1400);
  EXPECT_EQ(Find(ops, "300")->x, 1300);

  // A curve unticked in the list is not listed.
  SPrintPage unticked = MakePage(3);
  unticked.shown[1] = false;
  const std::vector<SPrintOp> some = LayoutPrintPage(unticked);
  EXPECT_EQ(Find(some, "Speed (km/h)"), nullptr);
  // Cadence has the third place in the table but moves up to the second line: rows are placed by
  // how many are listed before them, and an unticked curve leaves no gap.
  EXPECT_EQ(Find(some, "Cadence (rpm)")->y, -1350);
}

// The figures' columns keep their designed places while the widest name
// leaves room before them, and move right past a wider one.
TEST(PrintLayoutTest, FiguresStandClearOfTheWidestName) {
  // Names start at 1000 and need 25 clear after them: 1000 + 175 + 25 is just 1200, the designed
  // place. One unit more moves the column to 1201, and 260 moves it to 1285.
  const struct {
    int labelWidth;
    int min;
  } cases[] = {{0, 1200}, {175, 1200}, {176, 1201}, {260, 1285}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labelWidth);
    SPrintPage page = MakePage(2);
    page.labelWidth = c.labelWidth;
    const std::vector<SPrintOp> ops = LayoutPrintPage(page);
    EXPECT_EQ(Find(ops, "Min")->x, c.min);
    // All three columns move by the same amount, so they stay 100 apart.
    EXPECT_EQ(Find(ops, "Max")->x, c.min + 100);
    EXPECT_EQ(Find(ops, "Avg")->x, c.min + 200);
    // The speed row's figures (1.0, 30.0, 15.5) under their headings.
    EXPECT_EQ(Find(ops, "1.0")->x, c.min);
    EXPECT_EQ(Find(ops, "30.0")->x, c.min + 100);
    EXPECT_EQ(Find(ops, "15.5")->x, c.min + 200);
  }
}

// Each row names its figures' unit as the statistics list on the screen
// does, in the units the document shows.
TEST(PrintLayoutTest, StatisticsRowsNameTheirUnits) {
  // Only speed and altitude change their names with the units. The names are in row order, so the
  // index also gives the line each is expected on.
  const struct {
    bool metric;
    std::vector<std::string> names;
  } cases[] = {
      {true, {"HR (bpm)", "Speed (km/h)", "Cadence (rpm)", "Altitude (m)", "Power (W)"}},
      {false, {"HR (bpm)", "Speed (mi/h)", "Cadence (rpm)", "Altitude (ft)", "Power (W)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metric ? "metric" : "English");
    SPrintPage page = MakePage(5);
    page.metric = c.metric;
    const std::vector<SPrintOp> ops = LayoutPrintPage(page);
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      const SPrintOp* row = Find(ops, c.names[i]);
      ASSERT_NE(row, nullptr) << c.names[i];
      EXPECT_EQ(row->y, -1300 - 50 * static_cast<int>(i));
    }
  }
}

}  // namespace
}  // namespace viewer
