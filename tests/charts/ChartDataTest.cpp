/*
 * Checks the chart's points, series, collections and labels as plain values, with no window. The
 * first test runs a table of named cases, and each case builds its own objects, so no state passes
 * between them and their order is free. The second test draws two labels on one recording canvas
 * and reads back the calls it received.
 */
#include "charts/ChartData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <stdexcept>

#include "core/text/DrawTextFlags.h"
#include "tests/charts/ChartTestSupport.h"

// The window-less part and its tests build without the toolkit: none of its
// definitions may reach this program.
#if defined(__WXGTK__) || defined(WXUSINGDLL)
#error "the headless chart tests must not see wxWidgets"
#endif

namespace {

// The check returns void because gtest's ASSERT macros leave the enclosing function with a plain
// return. A failed ASSERT thus ends only its own case, and the loop goes on with the next.
struct SDataCase {
  const char* name;
  std::function<void()> check;
};

}  // namespace

TEST(ChartDataTest, Cases) {
  const SDataCase cases[] = {
      {"average skips missing points and zeros",
       [] {
         // Two of the four points count: (4 + 8) / 2 = 6, where dividing by all four would give 3.
         const CDataSeries s = MakeSeries({0, 4, kMissing, 8});
         int count = -1;
         EXPECT_DOUBLE_EQ(s.m_points.GetAverage(&count), 6.0);
         EXPECT_EQ(count, 2);
         EXPECT_DOUBLE_EQ(s.m_points.GetAverage(), 6.0);  // count pointer optional
       }},
      {"average of nothing is 0 with count 0",
       [] {
         const CDataSeries s = MakeSeries({0, kMissing});
         // Starting at -1 shows that the 0 is really written, not just left over.
         int count = -1;
         EXPECT_DOUBLE_EQ(s.m_points.GetAverage(&count), 0.0);
         EXPECT_EQ(count, 0);
       }},
      {"min and max of all-missing points stay as they were",
       [] {
         const CDataSeries s = MakeSeries({kMissing, kMissing});
         // The reversed extremes let the first real value replace both bounds; if they come back
         // unchanged, there was no value.
         double min = DBL_MAX, max = -DBL_MAX;
         s.m_points.GetMinMax(min, max);
         EXPECT_EQ(min, DBL_MAX);
         EXPECT_EQ(max, -DBL_MAX);
         // 3 and 4 lie inside 1 to 9, so both bounds have to move.
         min = 3;
         max = 4;
         MakeSeries({1, kMissing, 9}).m_points.GetMinMax(min, max);
         EXPECT_EQ(min, 1);
         EXPECT_EQ(max, 9);
       }},
      {"other flag bits: no missing point for scaling and averages",
       [] {
         CDataSeries s = MakeSeries({2, 10});
         // Sets bits 31, 1 and 0. The extra bit 1 makes IsMissing false, so the 10 still counts:
         // (2 + 10) / 2 = 6.
         s.m_points[1].m_flags = 0x80000003;
         EXPECT_FALSE(s.m_points[1].IsMissing());
         EXPECT_TRUE(s.m_points[1].HasMissingBits());  // but it gets no position
         int count = 0;
         EXPECT_DOUBLE_EQ(s.m_points.GetAverage(&count), 6.0);
         EXPECT_EQ(count, 2);
         double min = DBL_MAX, max = -DBL_MAX;
         s.m_points.GetMinMax(min, max);
         EXPECT_EQ(max, 10);
       }},
      {"AlignInRect by the flags",
       [] {
         const SChartRect rect{0, 0, 21, 21};
         // The spare 21 - 16 = 5 pixels are halved and rounded down to 2; right and bottom
         // alignment use all 5.
         EXPECT_EQ(CLabel::AlignInRect(rect, 16, 16, DT_CENTER | DT_VCENTER), (SChartPoint{2, 2}));
         EXPECT_EQ(CLabel::AlignInRect(rect, 16, 16, DT_RIGHT | DT_BOTTOM), (SChartPoint{5, 5}));
         EXPECT_EQ(CLabel::AlignInRect({10, 20, 31, 41}, 16, 16, DT_LEFT | DT_TOP),
                   (SChartPoint{10, 20}));
         // DT_RIGHT wins over DT_CENTER, DT_BOTTOM over DT_VCENTER.
         EXPECT_EQ(CLabel::AlignInRect(rect, 16, 16, DT_RIGHT | DT_CENTER | DT_BOTTOM | DT_VCENTER),
                   (SChartPoint{5, 5}));
       }},
      {"resizing gives points of value 0 and flags 0",
       [] {
         CDataSeries s = MakeSeries({kMissing});
         s.m_points[0].m_value = 7;
         s.m_points.SetSize(3);
         // Must stop here on failure, since the loop below indexes up to 2.
         ASSERT_EQ(s.m_points.GetSize(), 3);
         EXPECT_EQ(s.m_points[0].m_flags, kMissingPointFlags);  // kept
         for (int i = 1; i < 3; ++i) {
           EXPECT_EQ(s.m_points[i].m_value, 0.0);
           EXPECT_EQ(s.m_points[i].m_flags, 0u);
         }
         s.m_points.SetSize(1);
         EXPECT_EQ(s.m_points.GetSize(), 1);
       }},
      {"the icon field carries an integer unchanged",
       [] {
         CLabel label;
         label.m_hIcon = 123456789;
         // Differs from the default kind 1, so the check after SetText proves that it switches the
         // label back to text.
         label.m_kind = 2;
         const CLabel copy = label;
         EXPECT_EQ(copy.m_hIcon, 123456789);
         label.SetText("Run");
         EXPECT_EQ(label.m_kind, 1);
         EXPECT_EQ(label.GetText(), "Run");
         EXPECT_EQ(label.m_hIcon, 123456789);
       }},
      {"defaults of labels, points and series",
       [] {
         const CLabel label;
         EXPECT_EQ(label.m_kind, 1);
         EXPECT_EQ(label.m_color, 0x404040u);
         const CDataSeries s;
         EXPECT_EQ(s.m_visible, 1);
         EXPECT_EQ(s.m_color, 0xFF000000u);
         EXPECT_EQ(s.m_fillColor, 0xFF000000u);
         EXPECT_EQ(s.m_showAverage, 0);
         EXPECT_EQ(s.m_averageY, 0);
       }},
      {"reading or writing outside a collection throws out_of_range",
       [] {
         CDataSeriesColl series;
         series.SetSize(2);
         EXPECT_THROW(series[2], std::out_of_range);
         EXPECT_THROW(series[-1], std::out_of_range);
         // Series 0 exists after SetSize(2), but it has no points, so even index 0 is outside.
         EXPECT_THROW(series[0].m_points.GetAt(0), std::out_of_range);
         const CLabelColl labels;
         EXPECT_THROW(labels[0], std::out_of_range);
         EXPECT_THROW(series.SetSize(-1), std::out_of_range);
         // Only one element is left from index 1 on, so removing two is refused as a whole.
         EXPECT_THROW(series.RemoveAt(1, 2), std::out_of_range);
         EXPECT_EQ(series.GetSize(), 2);  // nothing lost by the refused calls
       }},
  };
  for (const SDataCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(ChartDataTest, LabelDrawsTextOrIconOnTheCanvas) {
  CRecordingCanvas canvas;
  CLabel text;
  text.SetText("Pulse");
  text.m_color = 0x123456;
  text.Draw(canvas, {0, 0, 50, 20}, DT_CENTER);
  // Guards the texts[0] reads below, which are undefined on an empty vector.
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "Pulse");
  EXPECT_EQ(canvas.texts[0].color, 0x123456u);
  EXPECT_EQ(canvas.texts[0].format, DT_CENTER);

  CLabel icon;
  // Kind 0 selects the icon; the text label above kept the default 1.
  icon.m_kind = 0;
  icon.m_hIcon = 42;
  icon.m_iconWidth = icon.m_iconHeight = 16;
  icon.Draw(canvas, {0, 0, 21, 21}, DT_CENTER | DT_VCENTER);
  ASSERT_EQ(canvas.icons.size(), 1u);
  EXPECT_EQ(canvas.icons[0].handle, 42);
  EXPECT_EQ(canvas.icons[0].at, (SChartPoint{2, 2}));
  EXPECT_EQ(canvas.texts.size(), 1u);  // an icon label draws no text
}
