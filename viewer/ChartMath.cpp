/*
 * Turns a workout's samples into chart geometry: curve points with their statistics, a time axis,
 * and pixel positions under zoom and scroll. ComputeTimeAxis comes first, because its filler count
 * goes into ComputeCurves, which appends that many missing points so that the samples end at their
 * true time on a rounded-up axis. Points are scaled for drawing, while the statistics keep the
 * stored units. CZoomScroll holds the zoom level and scroll position in pixels; the conversions
 * between samples, laps and pixels take a frame with zoom and scroll and share one formula, plot
 * width times whole zoom factor, less the scroll.
 */
#include "viewer/ChartMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "charts/LapNumbers.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "devices/HrmFile.h"
#include "viewer/FileDoc.h"
#include "viewer/ViewerProfile.h"

namespace viewer {

namespace {

struct SCurveDefinition {
  const char* name;
  int divisor;
};

// Indexed by curve kind, so the order must match the kCurve constants. Speed is stored in tenths,
// hence its divisor: 253 reads as 25.3.
constexpr SCurveDefinition kCurves[kCurveCount] = {
    {"HR", 1},    {"Speed", 10}, {"Cadence", 1},     {"Altitude", 1},
    {"Power", 1}, {"Power Index", 1}, {"Power L-R", 1},
};

// Counts a value into a curve's minimum, maximum and count, and its sum.
void Take(SCURVEPARAMS& curve, std::int64_t& sum, int value) {
  curve.nMin = std::min(curve.nMin, value);
  curve.nMax = std::max(curve.nMax, value);
  sum += value;
  ++curve.nCount;
}

// A missing point is stored as 0 with the missing flags, whatever value is passed. The series must
// already be sized beyond the index.
void SetPoint(CDataSeries& series, int index, bool drawn, double value) {
  CDataPoint& point = series.m_points[index];
  point.m_flags = drawn ? 0 : kMissingPointFlags;
  point.m_value = drawn ? value : 0.0;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

std::vector<SCURVEPARAMS> MakeCurveTable() {
  std::vector<SCURVEPARAMS> table(kCurveCount);
  for (int kind = 0; kind < kCurveCount; ++kind) {
    table[kind].nKind = kind;
    table[kind].strName = kCurves[kind].name;
    table[kind].nDivisor = kCurves[kind].divisor;
  }
  return table;
}

// Only speed and altitude change unit with the metric setting. Kinds without a unit, such as the
// power index, show the bare name with no empty brackets.
std::string CurveLabel(const SCURVEPARAMS& curve, bool metric) {
  std::string unit;
  switch (curve.nKind) {
    case kCurveHR: unit = "bpm"; break;
    case kCurveSpeed: unit = GetSpeedUnitName(metric ? 1 : 0); break;
    case kCurveCadence: unit = "rpm"; break;
    case kCurveAltitude: unit = metric ? "m" : "ft"; break;
    case kCurvePower: unit = "W"; break;
    default: break;
  }
  return unit.empty() ? curve.strName : curve.strName + " (" + unit + ")";
}

COLORREF CurveColorSetting(const CViewerProfile& profile, int kind) {
  switch (kind) {
    case kCurveHR: return profile.m_clrHR;
    case kCurveSpeed: return profile.m_clrSpeed;
    case kCurveCadence: return profile.m_clrCadence;
    case kCurveAltitude: return profile.m_clrAltitude;
    case kCurvePower: return profile.m_clrPower;
    case kCurvePowerIndex: return profile.m_clrPowerIndex;
    case kCurveBalance: return profile.m_clrLRBal;
    default: return 0;
  }
}

// Takes and returns seconds. The limits are exclusive: 599 gives 30 but 600 gives 60. Up to 30
// divisions can result just below 1800 s, which ComputeTimeAxis then thins out.
int GetGridInterval(std::int64_t duration) {
  if (duration < 600) return 30;
  if (duration < 1800) return 60;
  if (duration < 3600) return 300;
  if (duration < 7200) return 600;
  if (duration < 14400) return 900;
  return 1800;
}

// Rounds the duration up to whole grid steps and works out how many filler points keep the samples
// in proportion. For 5000 s and 1000 samples covering all of it, the grid is 600, nine divisions
// make 5400 s, and 1000 * 5400 / 5000 = 1080 points leave 80 fillers.
STimeAxis ComputeTimeAxis(std::int64_t duration, int samples, std::int64_t sampleSeconds) {
  STimeAxis axis;
  duration = std::max<std::int64_t>(duration, 0);
  axis.grid = GetGridInterval(duration);
  axis.seconds = duration < 600;
  // Halving the divisions rounds up: an odd one left out would end the axis
  // short of the data (a 111:06:40 workout at 104:00).
  std::int64_t divisions = (duration + axis.grid - 1) / axis.grid;
  std::int64_t step = axis.grid;
  // For 400,000 s the 223 divisions go to 112, 56, 28 and 14 while the step grows from 1800 to
  // 28,800 s, so the axis ends at 403,200 s, past the data.
  while (divisions > 15) {
    divisions = (divisions + 1) / 2;
    step *= 2;
  }
  // The points fill the whole axis, so a time stands at its own label.
  axis.total = divisions * step;
  // A workout of no length gets no filler and an axis from 0 to 0.
  if (duration > 0 && samples > 0) {
    // Samples covering less time than the duration need more fillers: 1000 samples over 2500 s of
    // a 5400 s axis make 2160 points. A negative or too long sample time falls back to the
    // duration, and the minimum of 1 prevents a division by zero.
    const std::int64_t span =
        sampleSeconds >= 0 && sampleSeconds < duration ? std::max<std::int64_t>(sampleSeconds, 1) : duration;
    // A header's length far beyond its few samples gets no more points than
    // a chart can hold.
    constexpr std::int64_t kMaxPoints = 2'000'000;
    // The limit is never below the sample count, so it cuts fillers and not recorded samples.
    const std::int64_t scaled = std::min(static_cast<std::int64_t>(samples) * axis.total / span,
                                         std::max<std::int64_t>(samples, kMaxPoints));
    axis.fillers = static_cast<int>(std::max<std::int64_t>(scaled - samples, 0));
  }
  axis.divisions = static_cast<int>(divisions);
  axis.step = static_cast<int>(step);
  axis.maxHours = static_cast<double>(divisions * step) / 3600.0;
  axis.stepHours = static_cast<double>(step) / 3600.0;
  return axis;
}

// Finds the label step whose ratio to the step divided by the zoom is nearest 1. With step 600,
// total 5400 and 400%, the target is 150 and the result 120. Zoom counts in whole factors, so 250%
// works as 2.
double ZoomedTimeStep(const STimeAxis& axis, int zoomPercent) {
  const int zoom = std::max(zoomPercent, 100) / 100;
  if (zoom <= 1 || axis.step <= 0) return axis.step;
  const double target = static_cast<double>(axis.step) / zoom;
  static constexpr int kReadable[] = {1,    2,    5,    10,   15,    20,    30,    60,
                                      120,  300,  600,  900,  1200,  1800,  3600,  7200,
                                      10800, 14400, 21600, 28800, 43200, 86400};
  double best = target;
  double bestDistance = 0;
  bool found = false;
  for (int step : kReadable) {
    // A step that does not divide the axis would leave no tick at its end.
    if (axis.total > 0 && axis.total % step != 0) continue;
    // The logarithm compares ratios, so half the target and twice the target are equally far from
    // it.
    const double distance = std::fabs(std::log(step / target));
    // Among two as near, the wider step: fewer labels to read.
    if (!found || distance < bestDistance - 1e-9 ||
        (std::fabs(distance - bestDistance) <= 1e-9 && step > best)) {
      best = step;
      bestDistance = distance;
      found = true;
    }
  }
  return best;
}

bool TimeLabelsNeedSeconds(const STimeAxis& axis, int zoomPercent) {
  if (axis.seconds) return true;
  // The step drawn at this zoom is whole minutes or not: ticks 30 s apart
  // written as h:mm would repeat a minute.
  return std::fmod(ZoomedTimeStep(axis, zoomPercent), 60.0) != 0.0;
}

// Lightens each channel by itself: 0 becomes 160, 1 to 126 gain 128, and the rest become 255. Pure
// red (255, 0, 0) turns into (255, 160, 160). COLORREF keeps red in the lowest byte.
COLORREF LightenColor(COLORREF color) {
  auto lighten = [](unsigned value) -> unsigned {
    if (value == 0) return 160;
    if (value <= 126) return value + 128;
    return 255;
  };
  const unsigned red = lighten(color & 0xFF);
  const unsigned green = lighten((color >> 8) & 0xFF);
  const unsigned blue = lighten((color >> 16) & 0xFF);
  return red | (green << 8) | (blue << 16);
}

// Fills one point per sample and kind, then the fillers, and recomputes the statistics from
// scratch. Both the curve table and the series collection must already hold kCurveCount entries;
// the table's names and divisors are left alone.
void ComputeCurves(const CFileDoc& document, const CViewerProfile& profile, int fillers,
                   std::vector<SCURVEPARAMS>& curves, CDataSeriesColl& series) {
  const int samples = std::max(document.GetSampleCount(), 0);
  fillers = std::max(fillers, 0);
  const int points = samples + fillers;
  for (int kind = 0; kind < kCurveCount; ++kind) series[kind].m_points.SetSize(points);

  BOOL hasIndex = FALSE;
  BOOL hasBalance = FALSE;
  // Lists the first five kinds in kCurve order; the last two start false and take their state from
  // power below.
  const bool present[kCurveCount] = {
      document.HasHeartRate() != FALSE, document.HasSpeed() != FALSE,
      document.HasCadence() != FALSE,   document.HasAltitude() != FALSE,
      document.HasPower(&hasIndex, &hasBalance) != FALSE,
  };
  bool has[kCurveCount];
  std::copy(present, present + 5, has);
  has[kCurvePowerIndex] = has[kCurvePower];
  has[kCurveBalance] = has[kCurvePower];
  // The index and balance series are computed whenever there is power, but they get a table row
  // only if the file really has those channels.
  const bool listed[kCurveCount] = {has[0], has[1], has[2], has[3], has[4],
                                    has[4] && hasIndex, has[4] && hasBalance};

  int row = 0;
  for (int kind = 0; kind < kCurveCount; ++kind) {
    SCURVEPARAMS& curve = curves[kind];
    // Rows are numbered without gaps: with only heart rate and cadence they are 0 and 1, and the
    // other kinds get -1.
    curve.nRow = listed[kind] ? row++ : -1;
    // Any first value replaces this. If none comes, the count stays 0 and FormatCurveStats shows
    // blanks, so the start value is not displayed.
    curve.nMin = INT32_MAX;
    curve.nMax = 0;
    curve.nAvg = 0;
    curve.nCount = 0;
    series[kind].m_visible = has[kind] ? TRUE : FALSE;
  }

  // The stored scales are never 0 or below (the profile replaces them).
  const double speedFactor = 2500.0 / std::max(profile.m_nSpeedScaleMax, 1);
  // Maps the scale's maximum to 250: with a maximum of 2000, an altitude of 1000 is drawn at 125.
  // Heart rate and cadence are drawn unscaled.
  const double altitudeFactor = 250.0 / std::max(profile.m_nAltScaleMax, 1);
  const double powerFactor = 250.0 / std::max(profile.m_nPowerScaleMax, 1);

  // Sums in 64 bits: a long workout of large values would overflow an int.
  std::int64_t sums[kCurveCount] = {};
  SSAMPLE sample;
  for (int i = 0; i < samples; ++i) {
    document.GetSample(i, sample);
    if (has[kCurveHR]) {
      const int h = sample.HR;
      // Readings outside 30 to 250 become gaps and stay out of the minimum, maximum and average.
      const bool drawn = h >= 30 && h <= 250;
      SetPoint(series[kCurveHR], i, drawn, h);
      if (drawn) Take(curves[kCurveHR], sums[kCurveHR], h);
    }
    if (has[kCurveSpeed]) {
      // A stop is drawn at 0, not bridged: only a speed the file does not
      // have is missing.
      const int s = sample.Speed;
      const bool drawn = document.HasSpeedAt(i);
      SetPoint(series[kCurveSpeed], i, drawn, s / 10.0 * speedFactor);
      if (drawn) Take(curves[kCurveSpeed], sums[kCurveSpeed], s);
    }
    if (has[kCurveCadence]) {
      const int c = sample.Cadence;
      const bool drawn = c <= 254 && document.HasCadenceAt(i);
      SetPoint(series[kCurveCadence], i, drawn, c);
      if (drawn) Take(curves[kCurveCadence], sums[kCurveCadence], c);
    }
    if (has[kCurveAltitude]) {
      const int a = sample.Altitude;
      const bool drawn = document.HasAltitudeAt(i);
      // Heights below zero are drawn on the base line, yet the statistics take the real value: -12
      // is drawn at 0 and can still be the minimum.
      SetPoint(series[kCurveAltitude], i, drawn, std::max(a, 0) * altitudeFactor);
      if (drawn) Take(curves[kCurveAltitude], sums[kCurveAltitude], a);
    }
    if (has[kCurvePower]) {
      const int p = sample.Power;
      // Zero power is a gap and not a value, so the average covers only samples with power: 0, 200
      // and 300 average 250, not 167.
      const bool drawn = p >= 1 && p <= 999;
      SetPoint(series[kCurvePower], i, drawn, p * powerFactor);
      if (drawn) Take(curves[kCurvePower], sums[kCurvePower], p);
      const int index = sample.PedallingIndex;
      const bool indexDrawn = index >= 1 && index <= 100;
      SetPoint(series[kCurvePowerIndex], i, indexDrawn, index);
      if (indexDrawn) Take(curves[kCurvePowerIndex], sums[kCurvePowerIndex], index);
      const int balance = sample.Balance;
      // Balance has no missing value here: every sample, zeros included, is drawn and counted.
      SetPoint(series[kCurveBalance], i, true, balance);
      Take(curves[kCurveBalance], sums[kCurveBalance], balance);
    }
  }
  for (int kind = 0; kind < kCurveCount; ++kind) {
    SCURVEPARAMS& curve = curves[kind];
    curve.nAvg = RoundedAverage(sums[kind], curve.nCount);
    // A GPS run's average speed is its distance over its time, as the
    // diary's pace says, not the mean of its unevenly spaced points.
    if (kind == kCurveSpeed && curve.nCount > 0)
      if (const std::optional<int> average = document.GetAverageSpeed()) curve.nAvg = *average;
    // Fillers are missing points, so the curves stop where the recording does although the axis
    // runs on.
    for (int i = samples; i < points; ++i) SetPoint(series[kind], i, false, 0);
    // A series of a channel the workout lacks keeps no stale points.
    if (!has[kind])
      for (int i = 0; i < samples; ++i) SetPoint(series[kind], i, false, 0);
  }
}

// Returns minimum, maximum and average in that order, and three blanks for a curve without values,
// so the result has three entries either way.
std::vector<std::string> FormatCurveStats(const SCURVEPARAMS& curve) {
  if (curve.nCount <= 0) return {"", "", ""};
  std::vector<std::string> out;
  // Tenths with the user's separator, as every number of the viewer.
  for (int value : {curve.nMin, curve.nMax, curve.nAvg}) {
    if (curve.nDivisor < 2)
      out.push_back(std::to_string(value));
    else
      out.push_back(FormatViewerNumber(static_cast<double>(value) / curve.nDivisor, 1));
  }
  return out;
}

// A zero reads as blank for every kind, including a speed of 0 that the curve does draw.
std::string FormatCurrentValue(int kind, const SSAMPLE& sample) {
  // The speed to its tenth, as the statistics beside it show it.
  if (kind == kCurveSpeed)
    return sample.Speed == 0 ? std::string() : FormatViewerNumber(sample.Speed / 10.0, 1);
  int value = 0;
  switch (kind) {
    case kCurveHR: value = sample.HR; break;
    case kCurveSpeed: value = sample.Speed / 10; break;
    case kCurveCadence: value = sample.Cadence; break;
    case kCurveAltitude: value = sample.Altitude; break;
    case kCurvePower: value = sample.Power; break;
    case kCurvePowerIndex: value = sample.PedallingIndex; break;
    case kCurveBalance: value = sample.Balance; break;
    default: break;
  }
  return value == 0 ? std::string() : std::to_string(value);
}

// The zoomed chart is the width times 2 to the level, less the one width in view: width 400 at
// level 2 can scroll by 1200.
int CZoomScroll::MaxPosition() const { return ((1 << m_level) - 1) * m_width; }

// Also records the position as a fraction of the range, which Resize uses to find the same place
// at another width.
void CZoomScroll::SetPosition(int position) {
  m_position = std::clamp(position, 0, std::max(MaxPosition(), 0));
  const int max = MaxPosition();
  m_fraction = max > 0 ? static_cast<float>(m_position) / static_cast<float>(max) : 0.0f;
}

void CZoomScroll::ZoomIn() {
  if (!CanZoomIn()) return;
  ++m_level;
  // Keeps the middle of the view in place: at width 400 and position 100 the middle is 300,
  // doubles to 600, and the new position is 400. The level must rise first, because SetPosition
  // clamps to the range of the current level.
  SetPosition(m_width / 2 + 2 * m_position);
}

void CZoomScroll::ZoomOut() {
  if (!CanZoomOut()) return;
  --m_level;
  // The inverse of ZoomIn: 400 goes back to (400 - 200) / 2 = 100. Near the left end the result
  // can be negative and is clamped to 0.
  SetPosition((m_position - m_width / 2) / 2);
}

void CZoomScroll::Scroll(EScroll code, int thumb) {
  const int max = MaxPosition();
  // A page moves nine tenths of the width, so a tenth of the old view stays visible: 360 of 400
  // pixels.
  const int page = Round(0.9 * m_width);
  switch (code) {
    case EScroll::LineLeft: SetPosition(m_position <= 2 ? 0 : m_position - 2); break;
    case EScroll::LineRight: SetPosition(std::min(m_position + 2, max)); break;
    case EScroll::PageLeft: SetPosition(m_position - page); break;
    case EScroll::PageRight: SetPosition(m_position + page); break;
    case EScroll::LeftEnd: SetPosition(0); break;
    case EScroll::RightEnd: SetPosition(max); break;
    case EScroll::Thumb: SetPosition(std::min(thumb, max)); break;
    case EScroll::Other: break;
  }
}

// Sets the position directly because SetPosition would recompute the fraction from a rounded
// pixel, and repeated resizing would drift. The fraction also survives a width of 0, so the view
// returns to its place when the window grows again.
void CZoomScroll::Resize(int width) {
  m_width = std::max(width, 0);
  const float fraction = m_fraction;
  m_position = std::clamp(Round(fraction * MaxPosition()), 0, std::max(MaxPosition(), 0));
  m_fraction = fraction;
}

// With a plot 500 wide, 200% zoom, 1000 points and scroll 100, a pixel 50 right of the plot's edge
// gives (150 / 1000) * 1000 = 150. Returns -1 without points or width; otherwise the index is not
// clamped, so an x outside the plot can give one out of range.
int SampleFromX(const SChartFrame& frame, int x) {
  const int width = frame.plot.right - frame.plot.left;
  const int zoom = frame.zoomPercent / 100;
  const long long span = static_cast<long long>(width) * zoom;
  if (frame.points <= 0 || span <= 0) return -1;
  const double offset = static_cast<double>(frame.scroll + x - frame.plot.left);
  return Round(offset / static_cast<double>(span) * frame.points);
}

// The inverse of SampleFromX: in the same frame, index 150 lands 50 pixels right of the plot's
// left edge. The result may lie outside the plot when scrolled.
int XFromSample(const SChartFrame& frame, int index) {
  const int width = frame.plot.right - frame.plot.left;
  const int zoom = frame.zoomPercent / 100;
  if (frame.points <= 0) return frame.plot.left;
  return Round(static_cast<double>(index) / frame.points * width * zoom) + frame.plot.left -
         frame.scroll;
}

SChartRect GetZoneRect(const SChartRect& plot, int low, int high) {
  const double height = plot.bottom - plot.top;
  SChartRect band;
  band.left = plot.left;
  band.right = plot.right;
  // Uses high + 1 so that neighbouring zones meet: 100 to 119 ends at the height where 120 to 139
  // begins. Pixel rows grow downwards, hence the subtraction from the bottom.
  band.top = plot.bottom - Round(height * (high + 1) / kChartValueMax);
  band.bottom = plot.bottom - Round(height * low / kChartValueMax);
  return band;
}

namespace {

// Half the width of a lap number's box, its height, and the caption band's height.
int LapNumberHalf(const SLapTextSize& text) { return std::max(10, (text.numberWidth + 1) / 2); }
int LapNumberHeight(const SLapTextSize& text) { return std::max(11, text.height); }
// One pixel more than the number's box, which PlaceLapMarks ends a pixel above the plot.
int LapBandHeight(const SLapTextSize& text) { return std::max(12, text.height + 1); }
// The gap between the last lap number and the caption after it.
constexpr int kLapCaptionGap = 3;
// The least gap between two lap numbers, as wide as a space.
constexpr int kLapNumberGap = 4;

}  // namespace

// Lap ends are in tenths of a second and the total in seconds. An end of 3004 rounds to 300 s,
// which on a total of 600 and a plot 400 wide stands at pixel 200. Fewer than two laps give no
// marks.
std::vector<SLapMark> PlaceLapMarks(const SChartFrame& frame, const std::vector<unsigned>& ends,
                                    std::int64_t total, const SLapTextSize& text) {
  std::vector<SLapMark> marks;
  if (ends.size() < 2 || total <= 0) return marks;
  const SChartRect& plot = frame.plot;
  const int width = plot.right - plot.left;
  const int zoom = frame.zoomPercent > 100 ? frame.zoomPercent / 100 : 1;
  const int half = LapNumberHalf(text);
  const int height = LapNumberHeight(text);
  int number = 0;
  for (unsigned end : ends) {
    // Counted before any lap is skipped, so laps scrolled out of view keep their numbers.
    ++number;
    const std::int64_t seconds = std::min<std::int64_t>((static_cast<std::int64_t>(end) + 5) / 10,
                                                        total);
    const int x = Round(static_cast<double>(seconds) / static_cast<double>(total) * width * zoom) +
                  plot.left - frame.scroll;
    // Rounding may put a lap a pixel outside the plot, so it is still kept there; the line itself
    // is drawn only strictly inside.
    if (x <= plot.left - 2 || x >= plot.right + 2) continue;
    SLapMark mark;
    mark.number = number;
    mark.x = x;
    mark.line = plot.left < x && x < plot.right;
    mark.textRect = {x - half, plot.top - 1 - height, x + half, plot.top - 1};
    marks.push_back(mark);
  }
  if (text.digitWidth > 0) {
    // Numbers too close to read apart, by the rule the diary's heart-rate
    // chart shares (charts/LapNumbers.h); a number is as wide as its digits.
    std::vector<SLapNumber> numbers;
    numbers.reserve(marks.size());
    for (const SLapMark& mark : marks)
      numbers.push_back({mark.x, (mark.textRect.left + mark.textRect.right) / 2,
                         static_cast<int>(std::to_string(mark.number).size()) * text.digitWidth});
    SpreadLapNumbers(numbers, plot.left, kLapNumberGap);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      // Moves both edges by the same amount, so the box keeps its width. Entry i of the numbers
      // belongs to mark i, so both lists must keep one order.
      const int shift = numbers[i].centre - (marks[i].textRect.left + marks[i].textRect.right) / 2;
      marks[i].textRect.left += shift;
      marks[i].textRect.right += shift;
      marks[i].numbered = numbers[i].numbered;
    }
  }
  return marks;
}

// Starts at the plot's right edge unless a shown number reaches past it: with the edge at 500 and
// a box ending at 509, the caption starts at 512.
SChartRect LapsCaptionRect(const SChartRect& plot, const std::vector<SLapMark>& marks,
                           const SLapTextSize& text) {
  int left = plot.right;
  for (const SLapMark& mark : marks)
    if (mark.numbered && mark.textRect.right > plot.right) left = std::max(left, mark.textRect.right + kLapCaptionGap);
  return {left, plot.top - LapBandHeight(text), left + std::max(40, text.captionWidth), plot.top};
}

// Margins only grow from the designed ones. A half width of 10 and a caption of 40 need 1 + 10 + 3
// + 40 = 54 pixels on the right.
SChartRect LapBandMargins(const SChartRect& designed, const SLapTextSize& text) {
  SChartRect margins = designed;
  margins.top = std::max(designed.top, LapBandHeight(text));
  // A lap ending with the recording is numbered over the plot's right edge
  // (up to a pixel past it), the caption after it.
  margins.right = std::max(designed.right, 1 + LapNumberHalf(text) + kLapCaptionGap + text.captionWidth);
  return margins;
}

}  // namespace viewer
