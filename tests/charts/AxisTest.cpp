#include "charts/Axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/text/DrawTextFlags.h"
#include "tests/charts/ChartTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// The plot of a 500 x 300 client with the margins 48, 34, 26, 26.
constexpr SChartRect kClient{0, 0, 500, 300};
constexpr SChartRect kPlot{48, 34, 474, 274};

std::vector<int> Positions(const std::vector<SChartTick>& ticks) {
  std::vector<int> out;
  for (const SChartTick& t : ticks) out.push_back(t.pos);
  return out;
}

}  // namespace

class AxisTest : public ChartTest {};

TEST_F(AxisTest, TickCountFollowsRangeStepAndZoom) {
  struct Case {
    double min, max, step;
    int zoom;
    int ticks;
  };
  const Case cases[] = {
      {0, 250, 50, 100, 6},
      {0, 250, 50, 250, 11},  // 250 % divides the step by 2 (integers)
      {0, 250, 50, 50, 6},    // 100 or less: no zoom
      {0, 2, 0.5, 200, 9},
      {0, 250, 0, 100, 0},    // a step of 0 gives no ticks
      {0, 250, -50, 100, 0},  // nor does a negative one
      {250, 0, 50, 100, 0},   // a reversed range gives none rather than a negative count
      {0, 1e9, 1e-3, 100, 10000},  // bounded
      {1e12, 0, 1, 100, 0},        // far reversed: no count beyond the int range
  };
  for (const Case& c : cases) {
    CAxisX axis;
    axis.m_min = c.min;
    axis.m_max = c.max;
    axis.m_step = c.step;
    axis.m_zoom = c.zoom;
    axis.CalcTickCount();
    EXPECT_EQ(axis.m_tickCount, c.ticks) << c.min << ".." << c.max << " by " << c.step << " at "
                                         << c.zoom;
  }
}

TEST_F(AxisTest, NumericLabelsAccumulateFromTheMinimum) {
  CAxisY axis;
  axis.m_min = 0;
  axis.m_max = 250;
  axis.m_step = 50;
  axis.CalcTickCount();
  axis.MakeTickLabels();
  EXPECT_EQ(Texts(axis.m_ownLabels), (Strings{"0", "50", "100", "150", "200", "250"}));
  EXPECT_EQ(axis.m_pTickLabels, &axis.m_ownLabels);

  axis.m_originLabel = 0;
  axis.MakeTickLabels();
  EXPECT_EQ(Texts(axis.m_ownLabels), (Strings{"", "50", "100", "150", "200", "250"}));

  // A step of 0 or less: no ticks and no labels, and nothing throws.
  axis.m_step = 0;
  axis.CalcTickCount();
  axis.MakeTickLabels();
  EXPECT_EQ(axis.m_tickCount, 0);
  EXPECT_EQ(axis.m_ownLabels.GetSize(), 0);
  axis.m_tickCount = 4;  // set by hand with a bad step
  axis.MakeTickLabels();
  EXPECT_EQ(axis.m_tickCount, 0);
  EXPECT_EQ(axis.m_ownLabels.GetSize(), 0);
}

TEST_F(AxisTest, LabelForms) {
  struct Case {
    const char* form;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"kilo", 5000, "5000"},       {"kilo", 12000, "12K"},       {"kilo", 2500000, "2.5M"},
      {"kilo", -2500000, "-2.5M"},  {"kilo", -12000, "-12K"},     {"duration", 90.5, "1:30:30"},
      {"duration", 12.25, "12:15"}, {"hm", 6.5, "6:30"},          {"hm", 0.25, "0:15"},
      {"hms", 1.5, "1:30:00"},      {"plain", 2.5, "2.5"},        {"plain", 12000, "12000"},
  };
  for (const Case& c : cases) {
    CAxisX axis;
    const std::string form = c.form;
    axis.m_kiloLabels = form == "kilo";
    axis.m_durationLabels = form == "duration";
    axis.m_hmLabels = form == "hm";
    axis.m_hmsLabels = form == "hms";
    EXPECT_EQ(axis.FormatTickValue(c.value), c.text) << c.form << " " << c.value;
  }
  // The first switch that is on wins.
  CAxisX axis;
  axis.m_hmsLabels = axis.m_hmLabels = 1;
  EXPECT_EQ(axis.FormatTickValue(1.5), "1:30:00");

  UseHourLeadingZero(true);
  CAxisX hm;
  hm.m_hmLabels = 1;
  EXPECT_EQ(hm.FormatTickValue(6.5), "06:30");
}

TEST_F(AxisTest, TextLabelsRunFromBottomToTop) {
  CAxisY axis;
  axis.m_originLabel = 0;
  axis.Layout(kPlot, kClient);
  const Strings days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  axis.SetTextLabels(days);
  EXPECT_EQ(axis.m_min, 0);
  EXPECT_EQ(axis.m_max, 7);
  EXPECT_EQ(axis.m_auto, 0);
  EXPECT_EQ(axis.m_originLabel, 1);
  axis.MakeTickLabels();
  EXPECT_EQ(axis.m_tickCount, 7);
  EXPECT_EQ(Texts(axis.m_ownLabels), days);

  CRecordingCanvas canvas;
  axis.DrawTicks(canvas);
  const SRecordedText* first = canvas.FindText("Mon");
  const SRecordedText* last = canvas.FindText("Sun");
  ASSERT_TRUE(first && last);
  // Right-aligned before the tick mark, with room between: the marks start
  // 3 pixels left of the line (48), the text ends 3 before them.
  EXPECT_EQ(first->rect, (SChartRect{axis.m_titleRect.left, 273 - 8, 42, 273 + 8}));
  for (const SRecordedLine& tick : canvas.lines)
    if (tick.from.y == tick.to.y && tick.to.x == axis.m_lineStart.x)
      EXPECT_GE(std::min(tick.from.x, tick.to.x) - first->rect.right, 3);
  EXPECT_EQ(last->rect.top, kPlot.top - 8);  // the top tick is raised to the plot top
  EXPECT_EQ(first->format, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

TEST_F(AxisTest, LayoutAlongThePlot) {
  CAxisX x;
  x.Layout(kPlot, kClient);
  EXPECT_EQ(x.m_lineStart, (SChartPoint{48, 274}));
  EXPECT_EQ(x.m_lineEnd, (SChartPoint{473, 274}));
  EXPECT_EQ(x.m_titleRect, (SChartRect{48, 278, 496, 298}));  // 2 px above the frame, 4 left of it
  CAxisY y;
  y.Layout(kPlot, kClient);
  EXPECT_EQ(y.m_lineStart, (SChartPoint{48, 34}));
  EXPECT_EQ(y.m_lineEnd, (SChartPoint{48, 273}));
  EXPECT_EQ(y.m_titleRect, (SChartRect{2, 14, 474, 34}));
  // A small top margin: the title band starts one pixel below the client top.
  y.Layout({48, 10, 474, 274}, kClient);
  EXPECT_EQ(y.m_titleRect.top, 1);
}

class AxisXTicksTest : public AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    axis_.Layout(kPlot, kClient);
    for (const char* text : {"A", "B", "C", "D", "E"}) {
      CLabel label;
      label.SetText(text);
      labels_.Add(label);
    }
    axis_.m_tickCount = labels_.GetSize();
    axis_.m_pTickLabels = &labels_;
  }

  CAxisX axis_;
  CLabelColl labels_;
};

TEST_F(AxisXTicksTest, SlotTicksSitInTheMiddleOfEachSlot) {
  axis_.m_spreadLabels = 0;
  const SAxisXTickGeometry g = axis_.ComputeTickGeometry();
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{91, 176, 261, 346, 431}));
  EXPECT_TRUE(g.unclipped.empty());
  EXPECT_EQ(g.half, 42);
  EXPECT_EQ(g.clipBand, (SChartRect{48, 274, 473, 290}));
  EXPECT_EQ(axis_.TickLabelRect(91, g.half), (SChartRect{49, 277, 133, 292}));
}

TEST_F(AxisXTicksTest, SpreadTicksRunEndToEndAndDrawTheEndsInTheMargins) {
  axis_.m_spreadLabels = 1;
  SAxisXTickGeometry g = axis_.ComputeTickGeometry();
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{48, 154, 261, 367, 473}));
  EXPECT_EQ(g.unclipped, (std::vector<SChartTick>{{0, 48}, {4, 473}}));

  // Each label once, whole, centred on its tick: the ends' halves lie in
  // the margins.
  CRecordingCanvas canvas;
  axis_.DrawTicks(canvas);
  EXPECT_TRUE(canvas.clips.empty());
  ASSERT_EQ(canvas.texts.size(), 5u);
  for (const SRecordedText& t : canvas.texts) {
    EXPECT_EQ(t.clipDepth, 0) << t.text;
    EXPECT_EQ(t.format, DT_CENTER) << t.text;
  }
  EXPECT_EQ(canvas.FindText("A")->rect, (SChartRect{45, 277, 51, 290}));
  EXPECT_EQ(canvas.FindText("E")->rect, (SChartRect{470, 277, 476, 290}));

  // Scrolled: no unclipped first tick; only ticks within the line's ends
  // plus or minus half a spacing.
  axis_.m_scroll = 100;
  g = axis_.ComputeTickGeometry();
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{54, 161, 267, 373}));  // -52 is dropped
  EXPECT_TRUE(g.unclipped.empty());

  // Zoom 200 doubles the length.
  axis_.m_scroll = 0;
  axis_.m_zoom = 200;
  g = axis_.ComputeTickGeometry();
  EXPECT_DOUBLE_EQ(g.spacing, 850.0 / 4);
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{48, 261, 473}));  // 686 and 898 lie beyond
  EXPECT_EQ(g.unclipped, (std::vector<SChartTick>{{0, 48}}));
}

// Clock-time labels, 42 pixels wide on the recording canvas, on nine ticks
// spread over the line and scrolled as a zoomed chart scrolls them.
class AxisXTimeLabelsTest : public AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    axis_.Layout(kPlot, kClient);
    for (int i = 0; i < 9; ++i) {
      CLabel label;
      label.SetText("0:0" + std::to_string(i) + ":00");
      labels_.Add(label);
    }
    axis_.m_tickCount = labels_.GetSize();
    axis_.m_pTickLabels = &labels_;
  }
  // The left edge of each label drawn, by text.
  std::vector<std::pair<std::string, int>> DrawnAt(int zoom, int scroll) {
    axis_.m_zoom = zoom;
    axis_.m_scroll = scroll;
    CRecordingCanvas canvas;
    axis_.DrawTicks(canvas);
    std::vector<std::pair<std::string, int>> out;
    for (const SRecordedText& t : canvas.texts) out.emplace_back(t.text, t.rect.left);
    return out;
  }

  CAxisX axis_;
  CLabelColl labels_;
};

// Near either end of the line a label moves inside it rather than being
// cut; one that would then meet its neighbour is left out, as is the label
// of a tick scrolled off the line.
TEST_F(AxisXTimeLabelsTest, LabelsNearTheEndsMoveInsideOrAreLeftOut) {
  using Drawn = std::vector<std::pair<std::string, int>>;
  struct Case {
    const char* name;
    int zoom, scroll;
    Drawn first, last;  // the first and last labels drawn
    const char* missing;
  };
  const Case cases[] = {
      // Ticks at 54, 161, ... 373; the next one, at 479, lies past the line.
      {"the first moves right", 200, 100, {{"0:01:00", 48}}, {{"0:04:00", 352}}, "0:05:00"},
      // Ticks at 56, 109, ...: the first, moved to 48, would meet the second.
      {"the first gives way", 100, 45, {{"0:02:00", 88}}, {{"0:08:00", 407}}, "0:01:00"},
      // Ticks at 43 (before the line), 149, 256, 362, 468.
      {"the last moves left", 200, 5, {{"0:01:00", 128}}, {{"0:04:00", 432}}, "0:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn drawn = DrawnAt(c.zoom, c.scroll);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(Drawn{drawn.front()}, c.first);
    EXPECT_EQ(Drawn{drawn.back()}, c.last);
    for (const auto& label : drawn) EXPECT_NE(label.first, c.missing);
  }
}

// Over every scroll position of two zooms: each label drawn once, whole and
// unclipped, within the line (the ends' own labels within the client area),
// none over another, and every label that fits centred on its tick drawn
// there.
TEST_F(AxisXTimeLabelsTest, NoScrollPositionCutsOrOverlapsALabel) {
  for (int zoom : {200, 400}) {
    const int range = (kPlot.right - kPlot.left - 1) * (zoom / 100 - 1);
    for (int scroll = 0; scroll <= range; scroll += 3) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + " scroll " + std::to_string(scroll));
      axis_.m_zoom = zoom;
      axis_.m_scroll = scroll;
      CRecordingCanvas canvas;
      axis_.DrawTicks(canvas);
      const SAxisXTickGeometry g = axis_.ComputeTickGeometry();
      for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
        const SRecordedText& t = canvas.texts[i];
        EXPECT_EQ(t.clipDepth, 0) << t.text;
        EXPECT_EQ(t.rect.right - t.rect.left, 42) << t.text;
        const bool end = std::any_of(g.unclipped.begin(), g.unclipped.end(), [&](const SChartTick& u) {
          return labels_[u.index].GetText() == t.text;
        });
        const SChartRect within = end ? kClient : SChartRect{kPlot.left, 0, kPlot.right, 0};
        EXPECT_GE(t.rect.left, within.left) << t.text;
        EXPECT_LE(t.rect.right, within.right) << t.text;
        for (std::size_t j = i + 1; j < canvas.texts.size(); ++j)
          EXPECT_TRUE(canvas.texts[j].rect.left >= t.rect.right || t.rect.left >= canvas.texts[j].rect.right)
              << t.text << " meets " << canvas.texts[j].text;
      }
      for (const SChartTick& tick : g.ticks) {
        if (tick.pos - 21 < kPlot.left || tick.pos + 21 > kPlot.right) continue;
        const SRecordedText* t = canvas.FindText(labels_[tick.index].GetText());
        ASSERT_TRUE(t) << labels_[tick.index].GetText();
        EXPECT_EQ(t->rect.left, tick.pos - 21);
      }
    }
  }
}

TEST_F(AxisXTicksTest, OneTickStandsAtTheStartWithTheWholeLength) {
  axis_.m_spreadLabels = 1;
  axis_.m_tickCount = 1;
  const SAxisXTickGeometry g = axis_.ComputeTickGeometry();
  EXPECT_DOUBLE_EQ(g.spacing, 425.0);
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{48}));
  CRecordingCanvas canvas;
  EXPECT_NO_THROW(axis_.Draw(canvas));
}

TEST_F(AxisXTicksTest, ExtremeZoomAndOffsetGiveDefinedPixels) {
  axis_.m_spreadLabels = 1;
  axis_.m_zoom = INT_MAX;  // the spacing lies far beyond the int range
  SAxisXTickGeometry g = axis_.ComputeTickGeometry();
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{48}));
  EXPECT_GT(g.half, 0);

  axis_.m_zoom = 100;
  axis_.m_startOffset = NAN;
  g = axis_.ComputeTickGeometry();
  EXPECT_EQ(g.half, 0);
  CRecordingCanvas canvas;
  EXPECT_NO_THROW(axis_.Draw(canvas));
}

TEST_F(AxisXTicksTest, TicksWithoutLabelsShowNone) {
  axis_.m_spreadLabels = 0;
  axis_.m_tickCount = 7;  // two ticks more than labels
  CRecordingCanvas canvas;
  EXPECT_NO_THROW(axis_.DrawTicks(canvas));
  EXPECT_EQ(canvas.texts.size(), 5u);
  EXPECT_EQ(canvas.LinesOf(0).size(), 7u);  // but every tick mark
}

TEST_F(AxisTest, YBottomTickHasALabelButNoGridLine) {
  CAxisY axis;
  axis.Layout(kPlot, kClient);
  axis.m_min = 0;
  axis.m_max = 100;
  axis.m_step = 25;
  axis.m_showGrid = 1;
  axis.CalcTickCount();
  axis.MakeTickLabels();

  const SAxisYTickGeometry g = axis.ComputeTickGeometry();
  EXPECT_TRUE(g.hasOrigin);
  EXPECT_EQ(g.bottomY, 273);
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{213, 153, 93, 34}));

  CRecordingCanvas canvas;
  axis.Draw(canvas);
  std::vector<int> gridY;
  for (const SRecordedLine& line : canvas.LinesOf(kChartGridColor)) {
    EXPECT_EQ(line.from.x, kPlot.left);
    EXPECT_EQ(line.to.x, kPlot.right);
    gridY.push_back(line.from.y);
  }
  EXPECT_EQ(gridY, (std::vector<int>{213, 153, 93, 34}));
  const SRecordedText* zero = canvas.FindText("0");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->rect, (SChartRect{2, 265, 42, 281}));
  // The axis line with its end pixel, and the five tick marks.
  EXPECT_EQ(canvas.pixels, (std::vector<SChartPoint>{{48, 273}}));
  EXPECT_EQ(canvas.LinesOf(0).size(), 6u);

  // Without the origin label the bottom tick has neither mark nor label.
  axis.m_originLabel = 0;
  axis.MakeTickLabels();
  CRecordingCanvas bare;
  axis.DrawTicks(bare);
  EXPECT_EQ(bare.LinesOf(0).size(), 4u);
  EXPECT_EQ(bare.texts.size(), 4u);

  // A start offset draws from index 0, the bottom tick with a grid line.
  axis.m_startOffset = 0.5f;
  const SAxisYTickGeometry offset = axis.ComputeTickGeometry();
  EXPECT_FALSE(offset.hasOrigin);
  EXPECT_EQ(Positions(offset.ticks), (std::vector<int>{153, 123, 93, 63, 34}));
}

TEST_F(AxisTest, OneYTickAndNoTicks) {
  CAxisY axis;
  axis.Layout(kPlot, kClient);
  axis.m_tickCount = 1;
  axis.m_startOffset = 0.25f;
  SAxisYTickGeometry g = axis.ComputeTickGeometry();
  EXPECT_DOUBLE_EQ(g.spacing, 180.0);
  EXPECT_EQ(Positions(g.ticks), (std::vector<int>{213}));

  axis.m_tickCount = 0;
  g = axis.ComputeTickGeometry();
  EXPECT_TRUE(g.ticks.empty());
  CRecordingCanvas canvas;
  axis.Draw(canvas);
  EXPECT_EQ(canvas.lines.size(), 1u);  // the axis line alone
}

// A larger font: the value axis's title rises above the top tick's label,
// which is centred on the plot's top edge, as far as the window allows.
TEST_F(AxisTest, AValueTitleInALargerFontStandsAboveTheTopLabel) {
  struct CTallTextCanvas : CRecordingCanvas {
    int height = 0;
    SChartPoint TextExtent(std::string_view text, const wxFont*) override {
      return {static_cast<int>(text.size()) * 8, height};
    }
  };
  struct Case {
    int textHeight, plotTop, titleTop;
  };
  const Case cases[] = {
      {13, 34, 14},  // the designed band holds it: unchanged
      {18, 34, 7},   // 34 - 9 - 18: its last row meets the label's first
      {18, 20, 1},   // too little room: as high as the window allows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textHeight);
    CAxisY y;
    y.Layout({48, c.plotTop, 474, 274}, kClient);
    y.m_title.SetText("Heart Rate (bpm)");
    CTallTextCanvas canvas;
    canvas.height = c.textHeight;
    y.DrawTitle(canvas);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].rect.top, c.titleTop);
    EXPECT_EQ(canvas.texts[0].rect.bottom, c.plotTop);
  }
}

// The heart-rate chart's lap numbers stand right above the plot: the value
// title rises above the room they take, as far as the window allows.
TEST_F(AxisTest, AValueTitleStandsAboveTheLapNumbers) {
  struct Case {
    int clearance, titleTop;
  };
  const Case cases[] = {
      {0, 14},   // no numbers: the designed band
      {15, 6},   // 34 - 15 - 13
      {40, 1},   // more than there is: the window's top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clearance);
    CAxisY y;
    y.Layout({48, 34, 474, 274}, kClient);
    y.m_title.SetText("Heart Rate (bpm)");
    y.m_titleClearance = c.clearance;
    CRecordingCanvas canvas;
    y.DrawTitle(canvas);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].rect.top, c.titleTop);
  }
}

// The time axis's title ("Date") ends above the chart's frame, at the
// client's bottom edge, rather than on it.
TEST_F(AxisTest, TheTimeTitleKeepsClearOfTheFrame) {
  CAxisX x;
  x.Layout(kPlot, kClient);
  x.m_title.SetText("Date");
  CRecordingCanvas canvas;
  x.DrawTitle(canvas);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].rect.bottom, kClient.bottom - CAxisX::kTitleFrameGap);
  EXPECT_GT(CAxisX::kTitleFrameGap, 0);
}

TEST_F(AxisTest, TitlesAlignByTheCentredSwitch) {
  CAxisX x;
  x.Layout(kPlot, kClient);
  x.m_title.SetText("Time");
  CAxisY y;
  y.Layout(kPlot, kClient);
  y.m_title.SetText("bpm");
  CRecordingCanvas canvas;
  x.DrawTitle(canvas);
  y.DrawTitle(canvas);
  x.m_titleCentered = y.m_titleCentered = 1;
  x.DrawTitle(canvas);
  y.DrawTitle(canvas);
  ASSERT_EQ(canvas.texts.size(), 4u);
  EXPECT_EQ(canvas.texts[0].format, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  EXPECT_EQ(canvas.texts[0].rect, x.m_titleRect);
  EXPECT_EQ(canvas.texts[1].format, DT_LEFT | DT_TOP);
  EXPECT_EQ(canvas.texts[1].rect, (SChartRect{2, 14, 474, 34}));
  EXPECT_EQ(canvas.texts[2].format, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  EXPECT_EQ(canvas.texts[3].format, DT_CENTER);
  EXPECT_EQ(canvas.texts[0].color, 0x404040u);
  EXPECT_FALSE(canvas.texts[0].bold);  // no axis font: the canvas's own
}

// The X title keeps clear of the tick labels' texts: where the margin below
// the plot gives the labels a row of their own, the title stays at the
// band's bottom right; where it does not, the title moves left past the
// labels it meets, and is drawn where its box says. A 300 x 190 chart with
// the margins 56, 34, 34 and the bottom margin of the case, h:mm:ss labels.
TEST_F(AxisTest, XTitleKeepsClearOfTheTickLabels) {
  struct Case {
    const char* name;
    int bottomMargin;
    double step;
    bool moved;
  };
  const Case cases[] = {{"a row of their own", 34, 0.125, false},
                        {"no row, room left of the last label", 26, 0.25, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SChartRect client{0, 0, 300, 190};
    const SChartRect plot{56, 34, 300 - 34, 190 - c.bottomMargin};
    CAxisX x;
    x.m_auto = 0;
    x.m_min = 0;
    x.m_max = 0.5;
    x.m_step = c.step;
    x.m_hmsLabels = 1;
    x.CalcTickCount();
    x.MakeTickLabels();
    x.Layout(plot, client);
    x.m_title.SetText("Elapsed");
    CRecordingCanvas canvas;
    const std::vector<SChartRect> labels = x.TickLabelTextRects(canvas);
    ASSERT_EQ(labels.size(), static_cast<size_t>(x.m_tickCount));
    const SChartRect title = x.TitleTextRect(canvas);
    ASSERT_EQ(title.right - title.left, 42);
    // Clear of every label, and beside one by more than a character's width
    // (6 here), or the two read as one text.
    for (const SChartRect& label : labels) {
      EXPECT_FALSE(title.left < label.right && label.left < title.right &&
                   title.top < label.bottom && label.top < title.bottom)
          << "label " << label.left << ".." << label.right << " title " << title.left << ".."
          << title.right;
      if (title.top < label.bottom && label.top < title.bottom) {
        EXPECT_GE(std::max(label.left - title.right, title.left - label.right), 10)
            << "label " << label.left << ".." << label.right;
      }
    }
    EXPECT_EQ(title.bottom, client.bottom - CAxisX::kTitleFrameGap);
    EXPECT_EQ(title.right == x.m_titleRect.right, !c.moved);
    x.DrawTitle(canvas);
    const SRecordedText* drawn = canvas.FindText("Elapsed");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->rect.right, title.right);
    EXPECT_LE(drawn->rect.left, title.left);
    EXPECT_EQ(drawn->format, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  }
}
