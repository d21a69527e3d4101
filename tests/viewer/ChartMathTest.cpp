// The workout chart's arithmetic: time axis and fillers, drawn values and
// statistics, colours, zoom and scrolling, the chart's sample geometry,
// zone bands and lap marks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/text/Colors.h"
#include "tests/viewer/FakeDoc.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/ChartMath.h"
#include "viewer/HRMDoc.h"

using namespace viewer;

namespace {

CDataSeriesColl SevenSeries() {
  CDataSeriesColl series;
  series.SetSize(kCurveCount);
  return series;
}

bool Missing(const CDataSeries& series, int i) { return series.m_points[i].IsMissing(); }

}  // namespace

class ChartMathTest : public ViewerTest {};

TEST_F(ChartMathTest, GridIntervalFollowsTheWorkoutLength) {
  const std::pair<int, int> cases[] = {{599, 30},   {600, 60},    {1799, 60},   {1800, 300},
                                       {3599, 300}, {3600, 600},  {7199, 600},  {7200, 900},
                                       {14399, 900}, {14400, 1800}};
  for (auto [duration, grid] : cases) EXPECT_EQ(GetGridInterval(duration), grid) << duration;
}

TEST_F(ChartMathTest, TimeAxisDivisionsAndFillers) {
  struct Case {
    std::int64_t duration;
    int samples, grid, total, fillers, divisions, step;
    bool seconds;
  };
  const Case cases[] = {
      {540, 540, 30, 540, 0, 9, 60, true},
      {10800, 100, 900, 10800, 0, 12, 900, false},
      {18000, 100, 1800, 18000, 0, 10, 1800, false},
      {36000, 100, 1800, 36000, 0, 10, 3600, false},
      {4395, 294, 600, 4800, 27, 8, 600, false},
      {3500, 1000, 300, 3600, 28, 12, 300, false},
      // A workout of no length: no fillers, an axis from 0 to 0, no division.
      {0, 50, 30, 0, 0, 0, 30, true},
  };
  for (const Case& c : cases) {
    const STimeAxis axis = ComputeTimeAxis(c.duration, c.samples);
    EXPECT_EQ(axis.grid, c.grid) << c.duration;
    EXPECT_EQ(axis.total, c.total) << c.duration;
    EXPECT_EQ(axis.fillers, c.fillers) << c.duration;
    EXPECT_EQ(axis.divisions, c.divisions) << c.duration;
    EXPECT_EQ(axis.step, c.step) << c.duration;
    EXPECT_EQ(axis.seconds, c.seconds) << c.duration;
    EXPECT_DOUBLE_EQ(axis.maxHours, c.divisions * c.step / 3600.0) << c.duration;
  }
  EXPECT_DOUBLE_EQ(ComputeTimeAxis(540, 1).stepHours, 1.0 / 60);

  // A file cut short: 100 samples of 15 s on an axis of 4395 s (4800 s in
  // whole grid intervals) take 1500 s of it; the fillers hold the rest.
  // Samples that cover the duration, or more, spread over it as before.
  EXPECT_EQ(ComputeTimeAxis(4395, 100, 1500).fillers, 220);
  EXPECT_EQ(ComputeTimeAxis(4395, 294, 4410).fillers, 27);
  // A length far beyond a cut file's samples: no more points than a chart
  // holds.
  EXPECT_EQ(ComputeTimeAxis(200000000, 10, 10).fillers, 2000000 - 10);
}

// The axis ends at the first tick at or past the workout's end, and the
// points fill it to that tick: 306 samples of 100 s (8.5 hours) on a 9-hour
// axis of hourly ticks take 306 of its 324 slots.
TEST_F(ChartMathTest, TimeAxisReachesTheEndOfTheData) {
  struct Case {
    const char* name;
    std::int64_t duration;
    int samples;
    std::int64_t end;  // seconds: the last tick
    int step;
    int points;
  };
  const Case cases[] = {
      {"111:06:40 in 8-hour ticks", 400000, 4000, 112 * 3600, 8 * 3600, 4032},
      {"100 hours in 8-hour ticks", 360000, 3600, 104 * 3600, 8 * 3600, 3744},
      {"8.5 hours in hourly ticks", 30600, 306, 9 * 3600, 3600, 324},
      {"4.5 hours in half hours", 16200, 162, 16200, 1800, 162},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const STimeAxis axis = ComputeTimeAxis(c.duration, c.samples);
    EXPECT_EQ(axis.total, c.end);
    EXPECT_EQ(axis.step, c.step);
    EXPECT_DOUBLE_EQ(axis.maxHours * 3600, static_cast<double>(c.end));
    EXPECT_EQ(c.samples + axis.fillers, c.points);
  }
}

// A tick's label shows what its step needs: h:mm while the ticks, zoomed
// in, stay whole minutes apart, h:mm:ss once they do not.
TEST_F(ChartMathTest, TimeLabelsShowSecondsWhenTheZoomedStepNeedsThem) {
  struct Case {
    int step;  // seconds, unzoomed
    int zoom;  // percent
    bool seconds;
  };
  const Case cases[] = {
      {1800, 100, false}, {1800, 200, false},  {1800, 800, false},  // 300 s, not 225
      {1800, 3200, false},                                         // 60 s, not 56.25
      {28800, 3200, false},                                        // 15 minutes
      {3600, 400, false},  {120, 400, true},   {120, 200, false},   // 30 s, 1 minute
      {600, 1600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + " s at " + std::to_string(c.zoom) + "%");
    STimeAxis axis;
    axis.step = c.step;
    EXPECT_EQ(TimeLabelsNeedSeconds(axis, c.zoom), c.seconds);
  }
  // A workout under 10 minutes always has its seconds.
  EXPECT_TRUE(TimeLabelsNeedSeconds(ComputeTimeAxis(540, 1), 100));
}

// Zoomed in, the ticks stand at steps a clock reads, each dividing the
// axis' end: a 4:30 ride (16200 s, ticks every 30 minutes) at 1600% is
// labelled every 2 minutes (4:52:00, 4:54:00, 4:56:00), not every 112.5 s
// (4:52:30, 4:54:23, 4:56:15).
TEST_F(ChartMathTest, ZoomedTimeStepsAreOnesAClockReads) {
  const struct {
    std::int64_t duration;
    int zoom;
    double step;  // seconds
  } cases[] = {
      {16200, 100, 1800},  {16200, 200, 900},  {16200, 400, 600},  {16200, 800, 300},
      {16200, 1600, 120},  {16200, 3200, 60},  {3300, 800, 30},    {540, 3200, 2},
      {400000, 3200, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.zoom) + "%");
    const STimeAxis axis = ComputeTimeAxis(c.duration, 100);
    const double step = ZoomedTimeStep(axis, c.zoom);
    EXPECT_EQ(step, c.step);
    // The last tick stays at the axis' end.
    EXPECT_EQ(std::fmod(static_cast<double>(axis.total), step), 0.0);
    // Every label is a whole second.
    EXPECT_EQ(step, std::floor(step));
  }
}

TEST_F(ChartMathTest, DrawnValuesAndStatistics) {
  CFakeDoc doc;
  doc.speed = doc.altitude = doc.power = TRUE;
  doc.duration = 5;
  auto sample = [](int hr, int speed, int alt, int power, int index, int balance) {
    SSAMPLE s;
    s.HR = static_cast<std::uint8_t>(hr);
    s.Speed = static_cast<std::uint16_t>(speed);
    s.Altitude = static_cast<std::int16_t>(alt);
    s.Power = static_cast<std::uint16_t>(power);
    s.PedallingIndex = static_cast<std::uint8_t>(index);
    s.Balance = static_cast<std::uint8_t>(balance);
    return s;
  };
  doc.samples = {sample(0, 4, -5, 1000, 0, 0), sample(251, 100, 100, 200, 50, 60),
                 sample(120, 200, 300, 400, 0, 40), sample(141, 0, 0, 0, 0, 0)};
  CViewerProfile profile;
  profile.m_nSpeedScaleMax = 833;
  profile.m_nAltScaleMax = 500;
  profile.m_nPowerScaleMax = 1000;
  auto curves = MakeCurveTable();
  CDataSeriesColl series = SevenSeries();
  ComputeCurves(doc, profile, 2, curves, series);

  for (int kind = 0; kind < kCurveCount; ++kind) ASSERT_EQ(series[kind].m_points.GetSize(), 6);
  // Heart rates 0 and 251 are gaps, outside the statistics.
  EXPECT_TRUE(Missing(series[kCurveHR], 0));
  EXPECT_TRUE(Missing(series[kCurveHR], 1));
  EXPECT_DOUBLE_EQ(series[kCurveHR].m_points[2].m_value, 120);
  EXPECT_EQ(curves[kCurveHR].nMin, 120);
  EXPECT_EQ(curves[kCurveHR].nMax, 141);
  EXPECT_EQ(curves[kCurveHR].nAvg, 131);  // 261 / 2 = 130.5, halves up
  // Speeds of 4 tenths and of 0 are values: drawn and counted.
  EXPECT_FALSE(Missing(series[kCurveSpeed], 0));
  EXPECT_DOUBLE_EQ(series[kCurveSpeed].m_points[0].m_value, 0.4 * 2500.0 / 833);
  EXPECT_DOUBLE_EQ(series[kCurveSpeed].m_points[1].m_value, 10 * 2500.0 / 833);
  EXPECT_FALSE(Missing(series[kCurveSpeed], 3));
  EXPECT_DOUBLE_EQ(series[kCurveSpeed].m_points[3].m_value, 0);
  EXPECT_EQ(curves[kCurveSpeed].nMin, 0);
  EXPECT_EQ(curves[kCurveSpeed].nCount, 4);
  EXPECT_EQ(curves[kCurveSpeed].nAvg, 76);  // 304 / 4
  // A negative altitude is drawn at 0 but counts.
  EXPECT_DOUBLE_EQ(series[kCurveAltitude].m_points[0].m_value, 0);
  EXPECT_FALSE(Missing(series[kCurveAltitude], 0));
  EXPECT_DOUBLE_EQ(series[kCurveAltitude].m_points[2].m_value, 300 * 250.0 / 500);
  EXPECT_EQ(curves[kCurveAltitude].nMin, -5);
  // Power 1000 and 0 are gaps; index 0 is a gap; balance is drawn always.
  EXPECT_TRUE(Missing(series[kCurvePower], 0));
  EXPECT_DOUBLE_EQ(series[kCurvePower].m_points[1].m_value, 200 * 0.25);
  EXPECT_EQ(curves[kCurvePower].nCount, 2);
  EXPECT_TRUE(Missing(series[kCurvePowerIndex], 0));
  EXPECT_DOUBLE_EQ(series[kCurvePowerIndex].m_points[1].m_value, 50);
  EXPECT_FALSE(Missing(series[kCurveBalance], 0));
  EXPECT_EQ(curves[kCurveBalance].nCount, 4);
  // Cadence is absent: no row, no visible series, no counted sample.
  EXPECT_EQ(curves[kCurveCadence].nRow, -1);
  EXPECT_FALSE(series[kCurveCadence].m_visible);
  EXPECT_EQ(curves[kCurveCadence].nAvg, 0);
  // The fillers are missing in every series.
  for (int kind = 0; kind < kCurveCount; ++kind) {
    EXPECT_TRUE(Missing(series[kind], 4)) << kind;
    EXPECT_TRUE(Missing(series[kind], 5)) << kind;
  }
}

// A stop in a recording of speed and cadence: its zeros are drawn, so the
// curves fall to 0 instead of running straight across it.
TEST_F(ChartMathTest, AStopIsDrawnAtZero) {
  CFakeDoc doc;
  doc.speed = doc.cadence = TRUE;
  doc.duration = 5;
  const struct {
    int speed, cadence;
    bool cadenceDrawn;
  } rows[] = {{200, 85, true}, {0, 0, true}, {0, 0, true}, {180, 80, true}, {100, 255, false}};
  for (const auto& row : rows) {
    SSAMPLE s;
    s.HR = 120;
    s.Speed = static_cast<std::uint16_t>(row.speed);
    s.Cadence = static_cast<std::uint8_t>(row.cadence);
    doc.samples.push_back(s);
  }
  CViewerProfile profile;
  profile.m_nSpeedScaleMax = 250;  // 10 per km/h: drawn as the tenths
  auto curves = MakeCurveTable();
  CDataSeriesColl series = SevenSeries();
  ComputeCurves(doc, profile, 0, curves, series);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Missing(series[kCurveSpeed], i));
    EXPECT_DOUBLE_EQ(series[kCurveSpeed].m_points[i].m_value, rows[i].speed);
    EXPECT_EQ(Missing(series[kCurveCadence], i), !rows[i].cadenceDrawn);
    if (rows[i].cadenceDrawn) {
      EXPECT_DOUBLE_EQ(series[kCurveCadence].m_points[i].m_value, rows[i].cadence);
    }
  }
  EXPECT_EQ(curves[kCurveSpeed].nMin, 0);
  EXPECT_EQ(curves[kCurveSpeed].nCount, 5);
  EXPECT_EQ(curves[kCurveCadence].nMin, 0);
  EXPECT_EQ(curves[kCurveCadence].nCount, 4);
  EXPECT_EQ(curves[kCurveCadence].nAvg, 41);  // 165 / 4
}

TEST_F(ChartMathTest, RowsFollowTheChannelsTheWorkoutHas) {
  CFakeDoc doc;
  doc.power = TRUE;  // heart rate and power, no index, no balance
  doc.samples.resize(3);
  auto curves = MakeCurveTable();
  CDataSeriesColl series = SevenSeries();
  ComputeCurves(doc, CViewerProfile(), 0, curves, series);
  EXPECT_EQ(curves[kCurveHR].nRow, 0);
  EXPECT_EQ(curves[kCurvePower].nRow, 1);
  for (int kind : {kCurveSpeed, kCurveCadence, kCurveAltitude, kCurvePowerIndex, kCurveBalance})
    EXPECT_EQ(curves[kind].nRow, -1) << kind;
  EXPECT_TRUE(series[kCurvePowerIndex].m_visible);
  EXPECT_TRUE(series[kCurveBalance].m_visible);
  EXPECT_FALSE(series[kCurveSpeed].m_visible);
}

TEST_F(ChartMathTest, PublicSamplesStatistics) {
  struct Case {
    const char* file;
    std::vector<std::vector<std::string>> rows;  // name, min, max, avg in row order
  };
  const Case cases[] = {
      // Averages rounded to the nearest: 134.93 bpm, 24.76 km/h, 253.74 m
      // and 147.76 bpm in the files' samples.
      {"s710-cycling-metric.hrm",
       {{"HR", "101", "218", "135"}, {"Speed", "0,0", "96,9", "24,8"}, {"Altitude", "215", "300", "254"}}},
      {"s410-sample.hrm", {{"HR", "72", "178", "148"}}},
      // A line of text and an altitude of 99999 read as missing: gaps, in
      // no figure (the file's altitudes that hold a value: 100 to 137, mean
      // 120.8; its heart rates 120 to 140 by 2).
      {"missing-text-and-altitude.hrm", {{"HR", "120", "140", "130"}, {"Altitude", "100", "137", "121"}}},
  };
  for (const Case& c : cases) {
    CHRMDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(SamplePath(c.file)));
    const STimeAxis axis = ComputeTimeAxis(doc.GetDuration(), doc.GetSampleCount());
    auto curves = MakeCurveTable();
    CDataSeriesColl series = SevenSeries();
    ComputeCurves(doc, ViewerState().Profile(), axis.fillers, curves, series);
    std::vector<std::vector<std::string>> rows(c.rows.size());
    for (const SCURVEPARAMS& curve : curves) {
      if (curve.nRow < 0) continue;
      ASSERT_LT(curve.nRow, static_cast<int>(rows.size())) << c.file << " " << curve.strName;
      rows[curve.nRow] = {curve.strName};
      for (const std::string& text : FormatCurveStats(curve)) rows[curve.nRow].push_back(text);
    }
    EXPECT_EQ(rows, c.rows) << c.file;
    if (std::string(c.file) == "missing-text-and-altitude.hrm") {
      for (int i = 0; i < doc.GetSampleCount(); ++i)
        EXPECT_EQ(i == 3 || i == 5, Missing(series[kCurveAltitude], i)) << i;
    }
  }
  // The s710 ride: 4395 s in 294 samples fill a 4800 s axis with 321 points.
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  const STimeAxis axis = ComputeTimeAxis(doc.GetDuration(), doc.GetSampleCount());
  EXPECT_EQ(doc.GetDuration(), 4395);
  EXPECT_EQ(axis.grid, 600);
  EXPECT_EQ(axis.total, 4800);
  EXPECT_EQ(doc.GetSampleCount() + axis.fillers, 321);
}

TEST_F(ChartMathTest, RowTexts) {
  SCURVEPARAMS speed = MakeCurveTable()[kCurveSpeed];
  speed.nMin = 52;
  speed.nMax = 301;
  speed.nAvg = 187;
  speed.nCount = 3;
  // With the user's separator (a German desktop here), as the distance
  // beside them: "24,8" beside "29,9 km", never "24.8".
  EXPECT_EQ(FormatCurveStats(speed), (std::vector<std::string>{"5,2", "30,1", "18,7"}));
  SCURVEPARAMS hr = MakeCurveTable()[kCurveHR];
  hr.nMin = 90;
  hr.nMax = 180;
  hr.nAvg = 135;
  hr.nCount = 2;
  EXPECT_EQ(FormatCurveStats(hr), (std::vector<std::string>{"90", "180", "135"}));
  // No counted sample: empty cells, not the largest int.
  EXPECT_EQ(FormatCurveStats(MakeCurveTable()[kCurveHR]), (std::vector<std::string>{"", "", ""}));

  SSAMPLE s;
  s.Speed = 187;
  s.Altitude = -5;
  s.PedallingIndex = 0x40;
  s.Balance = 0x32;
  EXPECT_EQ(FormatCurrentValue(kCurveSpeed, s), "18,7");
  EXPECT_EQ(FormatCurrentValue(kCurveAltitude, s), "-5");
  EXPECT_EQ(FormatCurrentValue(kCurvePowerIndex, s), "64");
  EXPECT_EQ(FormatCurrentValue(kCurveBalance, s), "50");
  EXPECT_EQ(FormatCurrentValue(kCurveHR, s), "");
}

TEST_F(ChartMathTest, LightenColor) {
  EXPECT_EQ(LightenColor(RGB(0, 100, 200)), RGB(160, 228, 255));
  EXPECT_EQ(LightenColor(RGB(126, 127, 255)), RGB(254, 255, 255));
  EXPECT_EQ(LightenColor(RGB(1, 0, 0)), RGB(129, 160, 160));
}

TEST_F(ChartMathTest, ZoomAndScroll) {
  CZoomScroll zoom;
  zoom.SetWidth(400);
  EXPECT_FALSE(zoom.CanZoomOut());
  EXPECT_FALSE(zoom.BarEnabled());
  zoom.ZoomIn();
  EXPECT_EQ(zoom.Level(), 1);
  EXPECT_EQ(zoom.Position(), 200);
  EXPECT_FLOAT_EQ(zoom.Fraction(), 0.5f);
  EXPECT_EQ(zoom.ZoomPercent(), 200);
  EXPECT_TRUE(zoom.BarEnabled());
  EXPECT_EQ(zoom.BarRange(), 800);
  EXPECT_EQ(zoom.MaxPosition(), 400);
  zoom.ZoomOut();
  EXPECT_EQ(zoom.Position(), 0);
  EXPECT_EQ(zoom.Level(), 0);
  EXPECT_FALSE(zoom.BarEnabled());
  for (int i = 0; i < 7; ++i) zoom.ZoomIn();
  EXPECT_EQ(zoom.Level(), 5);
  EXPECT_FALSE(zoom.CanZoomIn());
  EXPECT_EQ(zoom.ZoomPercent(), 3200);

  CZoomScroll bar;
  bar.SetWidth(400);
  bar.ZoomIn();
  bar.ZoomIn();  // level 2: M = 1200
  using S = CZoomScroll::EScroll;
  struct Step {
    S code;
    int thumb;
    int expected;
  };
  const Step steps[] = {
      {S::LeftEnd, 0, 0},     {S::LineRight, 0, 2},    {S::LineLeft, 0, 0},
      {S::Thumb, 2, 2},       {S::LineLeft, 0, 0},     {S::PageRight, 0, 360},
      {S::PageLeft, 0, 0},    {S::PageLeft, 0, 0},     {S::RightEnd, 0, 1200},
      {S::LineRight, 0, 1200}, {S::PageRight, 0, 1200}, {S::Thumb, 5000, 1200},
      {S::Thumb, 600, 600},   {S::Other, 0, 600},
  };
  for (const Step& step : steps) {
    bar.Scroll(step.code, step.thumb);
    EXPECT_EQ(bar.Position(), step.expected) << static_cast<int>(step.code);
  }
  // A resize keeps the same part in view.
  EXPECT_FLOAT_EQ(bar.Fraction(), 0.5f);
  bar.Resize(600);
  EXPECT_EQ(bar.Position(), 900);
  bar.Resize(0);
  EXPECT_EQ(bar.Position(), 0);
  bar.Resize(400);
  EXPECT_EQ(bar.Position(), 600);
}

TEST_F(ChartMathTest, SampleGeometry) {
  struct Case {
    int zoom, scroll, points, x, sample;
  };
  const Case cases[] = {{200, 100, 1000, 230, 375}, {100, 0, 1000, 230, 500}};
  for (const Case& c : cases) {
    const SChartFrame frame{{30, 15, 430, 265}, c.zoom, c.scroll, c.points};
    EXPECT_EQ(SampleFromX(frame, c.x), c.sample);
    EXPECT_EQ(XFromSample(frame, c.sample), c.x);
  }
  // No points, or a plot without width: no index, nothing divided by zero.
  EXPECT_EQ(SampleFromX({{30, 15, 430, 265}, 100, 0, 0}, 230), -1);
  EXPECT_EQ(XFromSample({{30, 15, 430, 265}, 100, 0, 0}, 5), 30);
  EXPECT_EQ(SampleFromX({{30, 15, 30, 265}, 100, 0, 1000}, 230), -1);
}

TEST_F(ChartMathTest, ZoneBand) {
  const SChartRect band = GetZoneRect({30, 15, 430, 265}, 120, 139);
  EXPECT_EQ(band.top, 125);
  EXPECT_EQ(band.bottom, 145);
  EXPECT_EQ(band.left, 30);
  EXPECT_EQ(band.right, 430);
}

TEST_F(ChartMathTest, LapMarks) {
  const SChartRect plot{30, 15, 430, 265};
  struct Case {
    int zoom, scroll;
    std::vector<unsigned> ends;
    std::int64_t total;
    std::vector<SLapMark> marks;
  };
  const Case cases[] = {
      {100, 0, {18000, 36000}, 3600,
       {{1, 230, true, {220, 3, 240, 14}}, {2, 430, false, {420, 3, 440, 14}}}},
      {200, 100, {18000, 36000}, 3600, {{1, 330, true, {320, 3, 340, 14}}}},
      {100, 0, {18000}, 3600, {}},
      {100, 0, {18000, 36000}, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceLapMarks({plot, c.zoom, c.scroll, 1000}, c.ends, c.total), c.marks)
        << c.zoom << " " << c.ends.size() << " " << c.total;
  const SChartRect caption = LapsCaptionRect(plot);
  EXPECT_EQ(caption.left, 430);
  EXPECT_EQ(caption.top, 3);
  EXPECT_EQ(caption.bottom, 15);
  // The last lap ends with the recording: its number sits over the plot's
  // right edge, and the caption starts after it instead of under it.
  const std::vector<SLapMark> marks = PlaceLapMarks({plot, 100, 0, 1000}, {18000, 36000}, 3600);
  ASSERT_EQ(marks.size(), 2u);
  const SChartRect after = LapsCaptionRect(plot, marks);
  EXPECT_GT(after.left, marks.back().textRect.right);
  EXPECT_EQ(after.right - after.left, 40);
  // Marks within the plot leave it at the edge.
  EXPECT_EQ(LapsCaptionRect(plot, {marks.front()}).left, 430);
}

// The lap numbers and the caption in a larger font: their boxes grow from
// the designed ones, and the margins grown for them hold the caption after
// the number of a lap ending with the recording and the band over the plot.
TEST_F(ChartMathTest, LapTextsGrowWithTheirFont) {
  const SChartRect designed{30, 15, 30, 20};
  struct Case {
    SLapTextSize text;
    SChartRect margins;
  };
  const Case cases[] = {
      {{}, {30, 15, 30, 20}},             // nothing measured: as designed
      {{12, 22, 11}, {30, 15, 36, 20}},   // a small font: only the caption after the edge
      {{14, 28, 16}, {30, 17, 42, 20}},   // 1.25 times larger
      {{25, 40, 20}, {30, 21, 57, 20}},   // numbers wider than the designed box
  };
  for (const Case& c : cases) {
    const SChartRect margins = LapBandMargins(designed, c.text);
    EXPECT_EQ(margins, c.margins) << c.text.height;
    // A chart of 460 x 285 pixels with those margins, laps at its middle
    // and at its end.
    const SChartRect plot{margins.left, margins.top, 460 - margins.right, 285 - margins.bottom};
    const std::vector<SLapMark> marks =
        PlaceLapMarks({plot, 100, 0, 1000}, {18000, 36000}, 3600, c.text);
    ASSERT_EQ(marks.size(), 2u);
    for (const SLapMark& mark : marks) {
      EXPECT_GE(mark.textRect.top, 0);
      EXPECT_EQ(mark.textRect.bottom, plot.top - 1);
      EXPECT_GE(mark.textRect.bottom - mark.textRect.top, std::max(11, c.text.height));
      EXPECT_GE(mark.textRect.right - mark.textRect.left, std::max(20, c.text.numberWidth));
    }
    const SChartRect caption = LapsCaptionRect(plot, marks, c.text);
    EXPECT_GT(caption.left, marks.back().textRect.right);
    EXPECT_GE(caption.top, 0);
    EXPECT_GE(caption.bottom - caption.top, c.text.height);
    EXPECT_LE(caption.left + c.text.captionWidth, 460);
  }
}

// Laps ending a few seconds apart: a number is moved left of the next one
// only as far as its digits stay over its own line; one that would go
// further is left out, and every line stays. s710-cycling-metric.hrm's laps 4
// and 5 end 29 s apart in 1:13:34: their lines stand a few pixels apart,
// and their numbers moved side by side read "4 5", as one.
TEST_F(ChartMathTest, LapNumbersTooCloseAreMovedApartOrLeftOut) {
  const SChartRect plot{30, 17, 430, 265};
  const SLapTextSize text{14, 28, 16, 7};
  auto centre = [](const SLapMark& mark) { return (mark.textRect.left + mark.textRect.right) / 2; };
  const struct {
    const char* what;
    std::vector<unsigned> ends;
    std::vector<int> centres;  // 0: left out
  } cases[] = {
      // Lines 9 pixels apart: lap 1's number moves 2 pixels left, still over its line.
      {"nine pixels apart", {18000, 18810, 36000}, {228, 239, 430}},
      // Three within 40 seconds, 2 pixels apart: the last of them is numbered.
      {"three within 40 seconds", {18000, 18200, 18400, 36000}, {0, 0, 234, 430}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SLapMark> marks = PlaceLapMarks({plot, 100, 0, 1000}, c.ends, 3600, text);
    ASSERT_EQ(marks.size(), c.centres.size());
    for (size_t i = 0; i < marks.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(marks[i].line || marks[i].x == plot.right);
      EXPECT_EQ(marks[i].numbered, c.centres[i] != 0);
      if (marks[i].numbered) {
        EXPECT_EQ(centre(marks[i]), c.centres[i]);
      }
    }
    // Digits not measured: every number on its lap, as designed.
    for (const SLapMark& mark : PlaceLapMarks({plot, 100, 0, 1000}, c.ends, 3600)) {
      EXPECT_TRUE(mark.numbered);
      EXPECT_EQ(centre(mark), mark.x);
    }
  }

  // The file's own laps on the chart the viewer draws for it: each number
  // written stands over its line, a gap from the next.
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  const STimeAxis axis = ComputeTimeAxis(doc.GetDuration(), doc.GetSampleCount());
  const std::vector<SLapMark> marks = PlaceLapMarks({plot, 100, 0, 1000}, *doc.GetLapEndTimes(), axis.total, text);
  ASSERT_EQ(marks.size(), 5u);
  EXPECT_LT(marks[4].x - marks[3].x, text.digitWidth);
  EXPECT_FALSE(marks[3].numbered);
  const SLapMark* left = nullptr;
  for (const SLapMark& mark : marks) {
    if (!mark.numbered) continue;
    const int half = text.digitWidth / 2;  // one digit each
    EXPECT_LE(centre(mark) - half, mark.x) << mark.number;
    EXPECT_GE(centre(mark) + half, mark.x) << mark.number;
    if (left) {
      EXPECT_GE(centre(mark) - centre(*left), text.digitWidth + 4) << mark.number;
    }
    left = &mark;
  }
}

// Ten hours of 10-minute laps in a 580-pixel plot: the lines are about 10
// pixels apart, clearly apart, and two numbers need 11 to 18. Each number
// written stands nearer its own line than any other lap's, apart from the
// next; the others are left out, their lines stay. Moving every number left
// of the next pushed lap 19's number over lap 1's line.
TEST_F(ChartMathTest, LapNumbersOfManyLapsStayByTheirLines) {
  const SChartRect plot{30, 17, 610, 265};
  const SLapTextSize text{14, 28, 16, 7};
  std::vector<unsigned> ends;
  for (unsigned lap = 1; lap <= 60; ++lap) ends.push_back(lap * 6000);
  auto centre = [](const SLapMark& mark) { return (mark.textRect.left + mark.textRect.right) / 2; };
  auto digits = [](const SLapMark& mark) { return static_cast<int>(std::to_string(mark.number).size()) * 7; };
  for (const int zoom : {100, 400}) {
    SCOPED_TRACE(zoom);
    const std::vector<SLapMark> marks = PlaceLapMarks({plot, zoom, 0, 1000}, ends, 36000, text);
    ASSERT_FALSE(marks.empty());
    int written = 0;
    const SLapMark* left = nullptr;
    for (const SLapMark& mark : marks) {
      SCOPED_TRACE(mark.number);
      EXPECT_TRUE(mark.line || mark.x == plot.right);
      if (!mark.numbered) continue;
      ++written;
      for (const SLapMark& other : marks) {
        if (&other != &mark) {
          EXPECT_LT(std::abs(centre(mark) - mark.x), std::abs(centre(mark) - other.x)) << other.number;
        }
      }
      if (left) {
        EXPECT_GE(centre(mark) - digits(mark) / 2 - (centre(*left) + digits(*left) / 2), 4);
      }
      left = &mark;
    }
    EXPECT_TRUE(marks.back().numbered);
    // At least every other number; zoomed in four times, every one in view.
    EXPECT_GE(2 * written, static_cast<int>(marks.size()));
    if (zoom == 400) {
      EXPECT_EQ(written, static_cast<int>(marks.size()));
    }
  }
}
