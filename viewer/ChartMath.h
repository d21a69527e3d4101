// The workout chart's arithmetic without a window: the time axis and its
// grid, the filler points after the last sample, the curve table with the
// values drawn and the statistics of every curve, the colours, zoom and
// scrolling, and the geometry of the heart-rate chart (samples under the
// mouse, zone bands, lap marks). The chart view and its chart window draw
// what these compute; tests check them headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/ChartData.h"
#include "charts/ChartGeometry.h"
#include "platform/WinTypes.h"

class CFileDoc;
class CViewerProfile;
struct SSAMPLE;

namespace viewer {

// The chart's value scale: 0 to 250, heart rate in beats per minute.
inline constexpr int kChartValueMax = 250;

// The seven curves, in table order; a curve's kind is also the index of the
// chart series that draws it.
enum : int {
  kCurveHR = 0,
  kCurveSpeed = 1,
  kCurveCadence = 2,
  kCurveAltitude = 3,
  kCurvePower = 4,
  kCurvePowerIndex = 5,
  kCurveBalance = 6,
  kCurveCount = 7,
};

// One curve of a view: where it is listed, its colour and its statistics.
struct SCURVEPARAMS {
  int nRow = -1;   // row of the statistics list; -1 not listed
  int nKind = -1;  // the curve kind and series index
  std::string strName;
  COLORREF clrColor = 0;
  int nDivisor = 1;  // shown divided by it when 2 or more
  int nMin = INT32_MAX;
  int nMax = 0;
  int nAvg = 0;  // sum / count in integers, 0 without a counted sample
  int nCount = 0;
};

// The table of a new view: names, kinds and divisors; colours unset.
std::vector<SCURVEPARAMS> MakeCurveTable();
// A curve's name with the unit its figures are shown in, as the statistics
// list heads its row: "HR (bpm)", "Speed (km/h)" or "Speed (mi/h)",
// "Cadence (rpm)", "Altitude (m)" or "Altitude (ft)", "Power (W)"; the
// power index and the left-right balance have none.
std::string CurveLabel(const SCURVEPARAMS& curve, bool metric);
// A curve's colour setting in the profile.
COLORREF CurveColorSetting(const CViewerProfile& profile, int kind);

// The grid interval in seconds of a workout of `duration` seconds.
int GetGridInterval(std::int64_t duration);

// The time axis of a workout: its grid, the whole grid intervals it covers,
// the filler points after the last sample and the axis in hours.
struct STimeAxis {
  int grid = 0;             // G, seconds
  std::int64_t total = 0;   // the axis' end, P x Q: the duration or more
  int fillers = 0;          // e
  int divisions = 0;        // P
  int step = 0;             // Q, seconds
  double maxHours = 0;      // P x Q / 3600
  double stepHours = 0;     // Q / 3600
  bool seconds = false;     // labels with seconds (short workouts)
};
// sampleSeconds: the seconds the samples cover when that is less than the
// duration (a file cut short); they then fill their own share of the axis
// and the fillers the rest. -1: the samples spread over the duration.
STimeAxis ComputeTimeAxis(std::int64_t duration, int samples, std::int64_t sampleSeconds = -1);
// The seconds between two ticks of the time axis at a zoom of
// `zoomPercent`: unzoomed the axis' step; zoomed in, the step a clock reads
// (1, 2, 5, 10, 15, 20 or 30 seconds or minutes, whole hours) nearest to the
// step divided by the zoom, among those that divide the axis' total, so
// the last tick stays at the axis' end: 1800 s at 1600% is 120 s, never
// 112.5 s labelled 4:52:30, 4:54:23, 4:56:15.
double ZoomedTimeStep(const STimeAxis& axis, int zoomPercent);
// Whether the time axis' labels need their seconds (h:mm:ss) at a zoom of
// `zoomPercent`: a short workout's always, and any whose ticks, zoomed in,
// stand less or other than whole minutes apart.
bool TimeLabelsNeedSeconds(const STimeAxis& axis, int zoomPercent);

// Each of red, green and blue alone: 0 becomes 160, 1-126 value + 128,
// 127-255 become 255.
COLORREF LightenColor(COLORREF color);

// Reads every sample of the document into the curve table's statistics and
// the series' points (scaled into 0-250, missing where not drawn), sizes
// every series to samples + fillers with the fillers missing, gives the
// curves their list rows and hides the series of channels the workout lacks.
// A curve's average is its samples' mean, except the speed of a document
// that gives its own (`GetAverageSpeed`: a GPS run's distance over its time).
// `series` must hold kCurveCount series.
void ComputeCurves(const CFileDoc& document, const CViewerProfile& profile, int fillers,
                   std::vector<SCURVEPARAMS>& curves, CDataSeriesColl& series);

// A statistics row's Min, Max and Avg texts: "%d", or "%.1f" of the value
// divided by a divisor of 2 or more; empty when no sample was counted.
std::vector<std::string> FormatCurveStats(const SCURVEPARAMS& curve);
// The "Cur" text of a curve kind for a sample: "" when the value is 0.
std::string FormatCurrentValue(int kind, const SSAMPLE& sample);

// Zoom level (0-5) and horizontal scroll position of the time axis. W is
// the plot width less one pixel; the largest position M = (2^level - 1) W.
class CZoomScroll {
 public:
  static constexpr int kMaxLevel = 5;
  enum class EScroll { LineLeft, LineRight, PageLeft, PageRight, LeftEnd, RightEnd, Thumb, Other };

  void SetWidth(int width) { m_width = width; }
  int Width() const { return m_width; }
  int Level() const { return m_level; }
  int Position() const { return m_position; }
  float Fraction() const { return m_fraction; }
  int MaxPosition() const;
  int ZoomPercent() const { return 100 << m_level; }
  bool CanZoomIn() const { return m_level < kMaxLevel; }
  bool CanZoomOut() const { return m_level > 0; }
  // The scroll bar: enabled above level 0, range 2^level x W, page W.
  bool BarEnabled() const { return m_level > 0; }
  int BarRange() const { return (1 << m_level) * m_width; }

  void ZoomIn();
  void ZoomOut();
  // A scroll bar code; thumb is the thumb's position for EScroll::Thumb.
  void Scroll(EScroll code, int thumb = 0);
  // A new plot width: the position follows the stored fraction.
  void Resize(int width);

 private:
  void SetPosition(int position);

  int m_width = 0;
  int m_level = 0;
  int m_position = 0;
  float m_fraction = 0;
};

// The heart-rate chart's geometry. L plot left, W = plot right - plot left,
// zoom percent, S scroll position, N points of the first series.
struct SChartFrame {
  SChartRect plot;
  int zoomPercent = 100;
  int scroll = 0;
  int points = 0;
};
// The sample under x; -1 when there are no points or the plot has no width.
int SampleFromX(const SChartFrame& frame, int x);
// The x of a sample; the plot's left edge when there are no points.
int XFromSample(const SChartFrame& frame, int index);
// A zone's band over the plot, on the 0-250 scale.
SChartRect GetZoneRect(const SChartRect& plot, int low, int high);

// One lap mark: its number, x, whether its line is drawn, the number's box
// and whether the number is written there.
struct SLapMark {
  int number = 0;
  int x = 0;
  bool line = false;
  SChartRect textRect;
  bool numbered = true;

  friend bool operator==(const SLapMark&, const SLapMark&) = default;
};
// The lap texts' extents in the lap font: the widest lap number, the "Laps"
// caption and the line height. Zero sizes keep the designed boxes: a number
// in 20 x 11 pixels centred on its mark, the caption in 40 x 12.
struct SLapTextSize {
  int numberWidth = 0;
  int captionWidth = 0;
  int height = 0;
  int digitWidth = 0;  // one digit; a number is as wide as its digits
};
// The marks of lap end times (tenths) over a time axis of `total` seconds;
// none with fewer than two end times or a total of 0. A number's box ends a
// pixel above the plot and is as wide and high as `text` needs, the designed
// box the least. Numbers of laps too close to read apart (their digits
// measured) are, from the last lap backwards, moved left of the next number
// written, 4 pixels apart, while their digits stay over their own line and
// they stay nearer it than the line of the lap before; a number that would
// go further is left out, so that none is read as another lap's or as one
// with the next. The lines all stay.
std::vector<SLapMark> PlaceLapMarks(const SChartFrame& frame, const std::vector<unsigned>& ends,
                                    std::int64_t total, const SLapTextSize& text = {});
// Where "Laps" is written: from the plot's right edge in the band over it,
// or after the last lap number reaching past that edge (a lap ending with
// the recording is numbered there), 3 pixels apart; the band is as high and
// the box as wide as `text` needs, the designed ones the least.
SChartRect LapsCaptionRect(const SChartRect& plot, const std::vector<SLapMark>& marks = {},
                           const SLapTextSize& text = {});
// The chart's margins (left, top, right, bottom) for its lap texts: the
// designed ones, the top grown to the band of the numbers and the right to
// the caption written after the number of a lap ending with the recording.
SChartRect LapBandMargins(const SChartRect& designed, const SLapTextSize& text);

}  // namespace viewer
