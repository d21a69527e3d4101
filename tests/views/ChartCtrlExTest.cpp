// The extended chart drawn into a bitmap: a 500 x 300 chart with the default
// margins (plot 48, 34 to 474, 274, height 240) on white, probed at the
// centres of filled areas.
#include "views/ChartCtrlEx.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/records/ActivityImages.h"
#include "core/food/DietPlanValues.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// The colour of untouched ground, and also what a probe outside the picture returns.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Keeps a finished drawing and answers colour questions about it. In the range checks right and
// bottom are exclusive, so an empty range contains no colour and counts as all white.
class CPicture {
 public:
  explicit CPicture(const wxImage& image) : m_image(image) {}
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_image.GetWidth() || y >= m_image.GetHeight()) {
      // Reports a mistaken coordinate as a test failure and carries on, instead of reading outside
      // the image.
      ADD_FAILURE() << "probe outside the picture: " << x << ", " << y;
      return kWhite;
    }
    return RGB(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
  }
  bool Contains(COLORREF color, int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  bool AllWhite(int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (At(x, y) != kWhite) return false;
    return true;
  }

 private:
  wxImage m_image;
};

}  // namespace

// Draws a chart without a window: the layout is computed for 500 x 300 and the axis is fixed at 0
// to 100, so one unit is 2.4 pixels high. Tests change the chart's fields and call Draw() to get a
// picture.
class ChartCtrlExTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    chart = std::make_unique<CChartCtrlEx>();
    chart->m_backColor = kWhite;
    chart->RecalcLayout(500, 300);
    Axis(0, 100, 25);
  }
  void TearDown() override {
    chart.reset();
    // The plan record is a global that the energy test fills, so it is replaced by an empty one
    // for the tests that follow.
    g_dietPlanRecord = CTypedName(kTypeDietPlan);
    ZolmTest::TearDown();
  }
  // Turns the automatic range off together with setting the numbers, as the expected pixels are
  // worked out from exactly these limits.
  void Axis(double min, double max, double step) {
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = min;
    chart->m_yAxis.m_max = max;
    chart->m_yAxis.m_step = step;
  }
  void Series(int index, const std::vector<double>& values, COLORREF color = kChartAutoColor,
              const char* name = "") {
    // The list of series only grows here, so series set earlier stay in the chart when a later
    // call passes a lower index.
    if (chart->m_series.GetSize() <= index) chart->m_series.SetSize(index + 1);
    CDataSeries& series = chart->m_series[index];
    series.m_color = color;
    series.m_name.SetText(name);
    series.m_points.SetSize(static_cast<int>(values.size()));
    // Only the values are written; a point's m_flags are left alone, and tests set them
    // separately.
    for (int i = 0; i < series.m_points.GetSize(); ++i)
      series.m_points[i].m_value = values[static_cast<size_t>(i)];
  }
  // Background and chart into a white bitmap; `during` runs on the DC after.
  CPicture Draw(const std::function<void(wxDC&)>& during = {},
               const std::function<void(wxDC&)>& before = {}) {
    // The chart's data is brought up to date before drawing, so changes to its fields since the
    // last picture take effect.
    chart->UpdateChart(FALSE);
    // A depth of 24 bits keeps the colours exact for comparisons by equality.
    wxBitmap bitmap(500, 300, 24);
    {
      wxMemoryDC dc(bitmap);
      FillSolidRect(dc, wxRect(0, 0, 500, 300), kWhite);
      // Lets a test prepare the DC, for instance by selecting a font, before the chart touches it.
      if (before) before(dc);
      chart->DrawBackground(dc);
      chart->DrawChart(dc);
      if (during) during(dc);
    }
    return CPicture(bitmap.ConvertToImage());
  }
  // Measures with the fonts of the machine running the test, so expected positions follow the real
  // text widths instead of fixed numbers.
  int TextWidth(const wxFont& font, const char* text) {
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text).x;
  }
  std::unique_ptr<CChartCtrlEx> chart;
};

// Covers the mapping from value to pixel row and the two setters that may widen the axis or refuse
// a value.
TEST_F(ChartCtrlExTest, ValueToYAndTheLineValues) {
  // Half of the 240 pixel height above the bottom: 274 - 120 = 154. For 33.3 it is 274 - 79.92,
  // rounded to 194.
  EXPECT_EQ(154, chart->ValueToY(50));
  EXPECT_EQ(194, chart->ValueToY(33.3));
  EXPECT_EQ(34, chart->ValueToY(100));
  // Values outside the axis are held at the plot's edges.
  EXPECT_EQ(34, chart->ValueToY(150));
  EXPECT_EQ(274, chart->ValueToY(0));
  EXPECT_EQ(274, chart->ValueToY(-5));
  // With equal limits the height would be divided by 0; a value at the limit goes to the top and
  // one below it to the bottom.
  Axis(40, 40, 1);  // flat: no division
  EXPECT_EQ(34, chart->ValueToY(40));
  EXPECT_EQ(274, chart->ValueToY(39));

  Axis(0, 250, 50);
  // The maximum of 300 lies above the axis and raises it from 250; the minimum of 20 is inside, so
  // the axis still starts at 0.
  chart->SetMinMaxLines(20, 300);
  EXPECT_EQ(300, chart->m_yAxis.m_max);
  EXPECT_EQ(0, chart->m_yAxis.m_min);
  EXPECT_EQ(20, chart->m_fMinimumLine);
  chart->SetMinMaxLines(-10, 50);
  // A minimum below the axis lowers its start in the same way.
  EXPECT_EQ(-10, chart->m_yAxis.m_min);

  Series(0, {0, 40, 0});
  chart->m_series[0].m_points[2].m_flags = kMissingPointFlags;
  // The 7 is a marker: finding it again shows that the call left the line alone.
  chart->m_fAverageLine = 7;
  chart->SetAverageLine(40);
  // Only one point, 40, has a value above 0, the others being 0 and missing, and the average is
  // not taken over. With 30 and 40 present it is.
  EXPECT_EQ(7, chart->m_fAverageLine);
  Series(0, {30, 40, 0});
  chart->SetAverageLine(35);
  EXPECT_EQ(35, chart->m_fAverageLine);
}

// Probes the three lines in the gap between bars, across a bar and at the markers on the right,
// then checks the cases in which no line is drawn.
TEST_F(ChartCtrlExTest, ReferenceLines) {
  // The first bar is tall enough to cross all three lines, and the other two stay below them,
  // leaving clear ground to probe.
  Series(0, {100, 10, 10}, RGB(0, 128, 255));
  chart->m_fMaximumLine = 50;
  chart->m_fAverageLine = 75;
  chart->m_fMinimumLine = 25;
  // The update has to come before GetGroupedBars, which supplies the bar rectangles for the probe
  // positions.
  chart->UpdateChart(FALSE);
  const std::vector<SChartBar> bars = chart->GetGroupedBars();
  ASSERT_FALSE(bars.empty());
  const int barX = (bars[0].rect.left + bars[0].rect.right) / 2;
  // A font unlike the chart's own, so that a forgotten restore would show in the comparison.
  const wxFont before(wxFontInfo(13).FaceName("DejaVu Serif"));
  wxFont after;
  const CPicture picture = Draw([&](wxDC& dc) { after = dc.GetFont(); },
                                [&](wxDC& dc) { dc.SetFont(before); });
  EXPECT_TRUE(after == before);  // the chart's font is back after the lines
  // The "Max" line along y 154 to x 476, ANDed over the bar.
  const int freeX = (bars[1].rect.right + bars[2].rect.left) / 2;
  EXPECT_EQ(kMaximumLineColor, picture.At(freeX, 154));
  EXPECT_EQ(kMaximumLineColor, picture.At(476, 154));
  // The bar's 0, 128, 255 and the line's colour are combined bit by bit; what remains is 0, 0, 64.
  EXPECT_EQ(RGB(0, 0, 64), picture.At(barX, 154));
  EXPECT_EQ(kMaximumLineColor, picture.At(478, 154));  // inside the triangle
  // Four rows above the line the triangle has not yet widened as far as this column.
  EXPECT_EQ(kWhite, picture.At(478, 150));
  EXPECT_TRUE(picture.Contains(kMaximumLineColor, 482, 149, 500, 161));  // "Max"
  // "Min" solid blue at y 214; "Avg" dashed grey at y 94.
  EXPECT_EQ(kMinimumLineColor, picture.At(freeX, 214));
  int grey = 0, white = 0;
  // Counts line and background pixels over 140 columns; a dashed line must show plenty of both,
  // whatever the phase of its dashes.
  for (int x = 300; x < 440; ++x) (picture.At(x, 94) == kAverageLineColor ? grey : white) += 1;
  EXPECT_GT(grey, 20);
  EXPECT_GT(white, 20);
  EXPECT_EQ(kAverageLineColor, picture.At(478, 94));  // its triangle is solid

  // A line value of 0 or below draws nothing; a flat axis draws no line.
  chart->m_fAverageLine = chart->m_fMinimumLine = 0;
  chart->m_fMaximumLine = -5;
  const CPicture none = Draw();
  EXPECT_FALSE(none.Contains(kMaximumLineColor, 300, 34, 480, 274));
  // The narrow range is where the triangles stand, so a marker without its line would be noticed
  // too.
  EXPECT_FALSE(none.Contains(kAverageLineColor, 477, 34, 481, 274));
  chart->m_fMaximumLine = 10;
  // Equal axis limits leave no range to divide by, and drawing has to cope with that.
  Axis(10, 10, 1);
  chart->m_yAxis.m_auto = 0;
  EXPECT_NO_THROW(Draw());
}

// Entries are set out from the right edge of the plot, all as wide as the widest one, so the
// positions are derived from measured text.
TEST_F(ChartCtrlExTest, Legend) {
  Series(0, {50, 60});
  chart->m_legend = {{RGB(0, 160, 0), "Workouts"}, {RGB(200, 0, 0), "Need"}};
  const wxFont& font = chart->GetLegendFont();
  wxBitmap scratch(10, 10, 24);
  int width = 0;
  {
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    // The widest text, one average character and 28 pixels for the square and the gaps.
    width = std::max(dc.GetTextExtent("Workouts").x, dc.GetTextExtent("Need").x) +
            dc.GetCharWidth() + 28;
  }
  const CPicture picture = Draw();
  // Two entries of equal width end at the plot's right edge, 474.
  const int first = 474 - 2 * width;
  EXPECT_EQ(RGB(0, 160, 0), picture.At(first + 8, 17));
  EXPECT_EQ(RGB(0, 160, 0), picture.At(first + 1, 10));
  EXPECT_EQ(kWhite, picture.At(first + 8, 7));  // squares from y 9 to 25
  EXPECT_EQ(kWhite, picture.At(first + 8, 26));
  EXPECT_EQ(kWhite, picture.At(first - 2, 17));
  EXPECT_EQ(RGB(200, 0, 0), picture.At(first + width + 8, 17));
  EXPECT_FALSE(picture.AllWhite(first + 20, 9, first + 40, 25));  // its text
  // Four clear pixels separate the 16 pixel square from its text.
  EXPECT_TRUE(picture.AllWhite(first + 16, 9, first + 20, 25));

  chart->m_legend.clear();
  // Without entries the strip above the plot stays empty.
  EXPECT_TRUE(Draw().AllWhite(0, 0, 500, 30));
}

// Draws two overlays over the same chart: bands at fixed values behind the plot, and bars that
// grow up or down from zero.
TEST_F(ChartCtrlExTest, BmiBandsAndBalanceBars) {
  chart->m_nOverlay = kOverlayBmiBands;
  chart->m_chartType = kChartUserSeries;
  Axis(20, 28, 2);
  Series(0, {24, 25});
  const CPicture bands = Draw();
  // One unit is 240 / 8 = 30 pixels, so the value 25 lies at y 124. Row 79 stands for 26.5 and row
  // 200 for about 22.5, one on each side of that border.
  EXPECT_EQ(RGB(252, 214, 144), bands.At(100, 79));
  EXPECT_EQ(RGB(248, 244, 147), bands.At(100, 200));
  // The third band's colour must not appear, as the axis ends at 28.
  EXPECT_FALSE(bands.Contains(RGB(245, 157, 146), 48, 34, 474, 274));
  EXPECT_TRUE(bands.Contains(RGB(128, 128, 128), 300, 36, 470, 60));   // the label
  EXPECT_TRUE(bands.Contains(RGB(128, 128, 128), 300, 126, 470, 150));

  chart->m_nOverlay = kOverlayBalanceBars;
  // Zero is in the middle at y 154 and 100 units are 30 pixels, so 200 reaches up to y 94 and -200
  // down to y 214.
  Axis(-400, 400, 100);
  Series(0, {200, -200, 0});
  const CPicture balance = Draw();
  // The positions are filled in by the drawing; their number is checked before they are indexed.
  ASSERT_EQ(3u, chart->m_positions[0].size());
  const int x0 = chart->m_positions[0][0].x, x1 = chart->m_positions[0][1].x;
  const int x2 = chart->m_positions[0][2].x;
  // Halfway along the bar; the probe at y 90 lies just beyond its end at y 94.
  EXPECT_EQ(kBalanceAboveColor, balance.At(x0, 124));
  EXPECT_EQ(kWhite, balance.At(x0, 90));
  EXPECT_EQ(kBalanceBelowColor, balance.At(x1, 184));
  EXPECT_EQ(kWhite, balance.At(x1, 218));
  // A value of 0 leaves only black on the zero line, with nothing above it.
  EXPECT_EQ(RGB(0, 0, 0), balance.At(x2, 154));
  EXPECT_EQ(kWhite, balance.At(x2, 150));
}

// Computes the rows of both share overlays from measured text and compares each bar with the
// planned share, including a plan that reaches beyond its bar.
TEST_F(ChartCtrlExTest, EnergyBreakdownAndMealScheduleAgainstThePlan) {
  chart->m_chartType = kChartUserChart;
  chart->m_nOverlay = kOverlayEnergyBreakdown;
  Series(0, {48}, RGB(0, 0, 255), "Carbs");
  Series(1, {16}, RGB(0, 160, 0), "Protein");
  Series(2, {36}, RGB(200, 0, 0), "Fat");
  SDIETPLAN plan;
  plan.nDietType = 3;  // "Low Carb": 40/30/30
  // The chart takes the plan from this global record, so writing its blob is enough to make
  // planned shares appear.
  WriteDietPlan(plan, g_dietPlanRecord.Blob);
  const CPicture picture = Draw();
  // The names stand in a column of 40 pixels or the widest name's and 4
  // more; the bars start at the plot's left or right of that column.
  const int column = std::max(40, TextWidth(chart->GetBoldLegendFont(), "Protein") + 4);
  // With the smallest column of 40 the bars start at 48 and the width is 474 - 12 - 48 = 414.
  const int left = std::max(48, 8 + column);
  const int width = 474 - 12 - left;
  for (int row = 0; row < 3; ++row) {
    // Rows are 26 apart, so the protein row starts at y 48.
    const int top = 22 + 26 * row;
    const double p[] = {48, 16, 36};
    const COLORREF colors[] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(200, 0, 0)};
    // The length is cut down to whole pixels: for a width of 414, 48 percent is 198.72 and counts
    // as 198.
    const int right = left + 2 + static_cast<int>(p[row] / 100 * width);
    EXPECT_EQ(colors[row], picture.At((left + 1 + right) / 2, top + 11)) << row;
    EXPECT_EQ(kWhite, picture.At(right + 3, top + 2)) << row;
    EXPECT_EQ(kWhite, picture.At(left - 2, top + 11)) << row;  // no name runs into its bar
  }
  // The planned 30 % of protein lies beyond its 16 % bar: a dotted outline.
  const int plannedRight = left + 2 + static_cast<int>(0.30 * width) - 1;
  int dots = 0;
  for (int y = 48; y < 70; ++y) dots += picture.At(plannedRight, y) == RGB(0, 0, 0);
  // The column covers 22 rows. A dotted line blackens only part of them, so a solid line fails the
  // upper limit and a missing one the lower.
  EXPECT_GT(dots, 5);
  EXPECT_LT(dots, 16);
  // Its "16 %" stands right of the outline, not across its line.
  const int proteinRight = left + 2 + static_cast<int>(0.16 * width);
  EXPECT_TRUE(picture.AllWhite(proteinRight + 3, 48 + 6, plannedRight - 2, 48 + 16));
  int text = 0;
  // Counts black pixels in the area right of the outline, as the exact shapes of the digits depend
  // on the font.
  for (int x = plannedRight + 2; x < plannedRight + 40; ++x)
    for (int y = 48 + 6; y < 48 + 18; ++y) text += picture.At(x, y) == RGB(0, 0, 0);
  EXPECT_GT(text, 10);
  // An empty blob means no plan, and the outline must disappear with it.
  g_dietPlanRecord.Blob.clear();
  const CPicture noPlan = Draw();
  EXPECT_TRUE(noPlan.AllWhite(plannedRight, 50, plannedRight + 1, 66));

  chart->m_nOverlay = kOverlayMealSchedule;
  Series(0, {50}, RGB(0, 0, 255), "Breakfast");
  Series(1, {30}, RGB(0, 160, 0), "Lunch");
  Series(2, {20}, RGB(200, 0, 0), "Dinner");
  // In this overlay the point's m_flags hold the planned share in percent, unlike in the line
  // tests, where they mark a missing value.
  chart->m_series[0].m_points[0].m_flags = 40;
  chart->m_series[1].m_points[0].m_flags = 30;
  // "Breakfast" is the longest of the three names and sets where the bars start.
  const int a = 0 + TextWidth(chart->GetBoldLegendFont(), "Breakfast") + 16;
  // Room for the text "100 %" is kept on the right, so even a full bar has its share beside it.
  const int length = 500 - TextWidth(chart->GetLegendFont(), "100 %") - 16 - a;
  const CPicture schedule = Draw();
  // Lengths are rounded here, not cut as in the breakdown: half of 301 pixels is 150.5 and becomes
  // 151.
  const int right0 = a + 1 + static_cast<int>(std::floor(0.5 * length + 0.5));
  EXPECT_EQ(RGB(0, 0, 255), schedule.At((a + 1 + right0) / 2, 22 + 11));
  EXPECT_EQ(kWhite, schedule.At(right0 + 2, 22 + 2));
  // Lunch's planned 30 % equals its bar; Breakfast's 40 % lies inside its
  // 50 % bar: the share stands right of the bar. A plan beyond the bar puts
  // it right of the outline.
  chart->m_series[2].m_points[0].m_flags = 60;
  const CPicture beyond = Draw();
  // The plan of 60 percent against a bar of 20 percent leaves a wide gap, which must stay free of
  // text.
  const int planned2 = a + 1 + static_cast<int>(std::floor(0.6 * length + 0.5));
  const int bar2 = a + 1 + static_cast<int>(std::floor(0.2 * length + 0.5));
  EXPECT_TRUE(beyond.AllWhite(bar2 + 3, 74 + 6, planned2 - 2, 74 + 16));
  chart->m_series[2].m_points[0].m_flags = 0;
  // Dinner has no planned share: nothing beyond its bar but its text.
  const int right2 = a + 1 + static_cast<int>(std::floor(0.2 * length + 0.5));
  // Uses the picture drawn before Dinner was given its 60 percent.
  EXPECT_TRUE(schedule.AllWhite(right2 + 1, 74, right2 + 5, 96));

  // A series without its point leaves its row out and draws the rest.
  chart->m_series[1].m_points.RemoveAll();
  chart->m_nOverlay = kOverlayEnergyBreakdown;
  EXPECT_NO_THROW(Draw());
  chart->m_nOverlay = kOverlayMealSchedule;
  EXPECT_NO_THROW(Draw());
}

// Checks two limits of the activity bars: fewer labels than values, and an axis whose maximum is
// 0.
TEST_F(ChartCtrlExTest, ActivityBarsWithoutLabelsOrAxisMaximum) {
  chart->m_chartType = kChartUserChart;
  chart->m_nOverlay = kOverlayActivityBars;
  Series(0, {12.5, 5, 0});
  chart->m_labels.SetSize(1);  // fewer labels than rows
  chart->m_labels[0].m_hIcon = 1;
  Axis(0, 12.5, 2.5);
  const int w = 500, n = w / 5;
  // The longest bar leaves room for the name column, a fifth of the width, and for the widest
  // number on the right.
  const int widest = w - TextWidth(chart->GetLegendFont(), "99999.9") - n - 56;
  const CPicture picture = Draw();
  // 12.5 equals the axis maximum, so the first bar takes the full length.
  const int barRight = 10 + n + 11 + widest;
  EXPECT_EQ(kBuiltinActivityColor, picture.At(barRight - 3, 34 + 8));
  EXPECT_EQ(kWhite, picture.At(barRight + 3, 34 + 8));
  // The first row is 22 pixels high, and values without a label get no row below it.
  EXPECT_TRUE(picture.AllWhite(0, 34 + 22, 500, 300));  // no label, no row

  // The bar length is a share of the axis maximum, so a maximum of 0 must give no bar instead of a
  // division by 0.
  Axis(0, 0, 1);  // all durations 0
  chart->m_labels.SetSize(3);
  const CPicture flat = Draw();
  EXPECT_EQ(kWhite, flat.At(10 + n + 14, 34 + 8));
}

// Activity bars over a diary: the names and colours the document gives, a
// user activity among the built-in ones.
class ActivityBarsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
  }
};

TEST_F(ActivityBarsTest, RowsTakeTheDocumentsNamesAndColours) {
  CTypedName rowing(kTypeActivity);
  rowing.Name = "Rowing";
  rowing.Name_Flags = 0x6;
  ASSERT_TRUE(doc().AddNewTypedName(rowing));
  // A user activity is referred to by its negated Id, while built-in ones use positive numbers, so
  // both kinds fit in one label field. The Id is read after the record has been added.
  const int user = -static_cast<int>(rowing.Id);
  CChartCtrlEx chart;
  // The document supplies the names and colours of the rows.
  chart.m_pDoc = &doc();
  chart.m_backColor = kWhite;
  chart.RecalcLayout(500, 300);
  chart.m_chartType = kChartUserChart;
  chart.m_nOverlay = kOverlayActivityBars;
  chart.m_series.SetSize(1);
  // The user activity stands between two built-in ones, so a mistake in its row would also show
  // against its neighbours.
  const int activities[] = {1, user, 40};
  for (int activity : activities) {
    CDataPoint point;
    point.m_value = 2;
    chart.m_series[0].m_points.Add(point);
    CLabel label;
    label.m_hIcon = activity;
    chart.m_labels.Add(label);
  }
  // A value of 2 on an axis to 4 gives every row a bar of half length.
  chart.m_yAxis.SetRange(0, 4, 1);
  chart.UpdateChart(FALSE);
  chart.m_hasData = TRUE;
  wxBitmap bitmap(500, 300, 24);
  {
    wxMemoryDC dc(bitmap);
    FillSolidRect(dc, wxRect(0, 0, 500, 300), kWhite);
    chart.DrawChart(dc);
  }
  const CPicture picture(bitmap.ConvertToImage());
  const int n = 100;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    COLORREF color = 0;
    // The expected colour is asked from the document, so the test does not depend on particular
    // activity colours.
    doc().GetActivityImage(activities[row], &color);
    // Rows follow each other every 22 pixels from the top of the plot: 34, 56 and 78.
    const int y = 34 + 22 * row;
    EXPECT_EQ(color, picture.At(10 + n + 12, y + 8));  // the bar's start
    EXPECT_FALSE(picture.AllWhite(36, y, 10 + n, y + 16));  // the name
  }
  EXPECT_EQ("Rowing", doc().GetActivityName(user));
  // With true the value is taken as hours and shown as a duration: 1.5 hours are 5400 seconds.
  // With false it stays a plain number.
  EXPECT_EQ(FormatDuration(CTimeSpan(5400), true), CChartCtrlEx::FormatActivityValue(1.5, true));
  EXPECT_EQ("12.5", CChartCtrlEx::FormatActivityValue(12.5, false));
}
