/*
 * Turns stored chart data into pixel geometry: scales, plot rectangles, ticks, bars, markers and
 * labels, without drawing anything. A chart first stores its data, which picks a scale.
 * PrepareLayout then sizes the plot, and the planning methods convert values through FloatValueToY
 * or DurationToX. The order matters because label texts depend on the scale, margins depend on the
 * measured labels, and pixel positions depend on the finished plot rectangle. The daily and
 * duration models share the scale, client and plot fields of their common base, so a change to
 * those fields needs a new layout before the geometry is read again.
 */
#include "charts/BaseChartGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"

namespace {

struct SDailyScaleRow {
  int top;
  int coarseStep;
  int fineStep;
};

// Tops must stay in ascending order, since PickDailyScaleRow takes the first one above the value.
// Steps divide their row's top, so ticks counted down from the top land on 0; the fine step of row
// 2 does so with the separate top below.
constexpr std::array<SDailyScaleRow, kDailyScaleRows> kDailyScale = {{
    {5, 1, 1},
    {10, 2, 1},
    {25, 5, 2},
    {50, 10, 5},
    {100, 20, 10},
    {250, 50, 25},
    {500, 100, 50},
    {1000, 200, 100},
    {1500, 250, 100},
    {2000, 500, 200},
    {2500, 500, 250},
    {3000, 500, 250},
    {4000, 1000, 250},
    {5000, 1000, 500},
    {10000, 2000, 1000},
    {20000, 5000, 2000},
    {25000, 5000, 2500},
    {30000, 5000, 2500},
    {40000, 10000, 2500},
    {50000, 10000, 10000},
    {100000, 20000, 10000},
    {200000, 50000, 20000},
    {250000, 50000, 25000},
    {300000, 50000, 25000},
    {400000, 100000, 25000},
    {500000, 100000, 50000},
    {1000000, 200000, 100000},
}};
// The fine table differs in one top: row 2 ends at 20, in steps of 2.
constexpr int kFineRow2Top = 20;

// Both FirstBarLeft and EnergyBars use this gap; they must agree or the pair of bars is no longer
// centred.
constexpr int kBarGap = 6;

}  // namespace

// The step is repaired first because the new top is built from it: bottom 5, top 5, step 0 becomes
// step 1 and top 6.
void NormalizeScale(int& bottom, int& top, int& step) {
  if (step < 1) step = 1;
  if (top <= bottom) top = bottom + step;
}

// The value serves as its own largest, so 9999 stays "9999" and 10000 becomes "10K".
std::string FormatValueLabel(int value) { return FormatValueLabel(value, value); }

std::string FormatValueLabel(int value, int largest) {
  // The K form depends on the axis' largest value, not on this one: 7500 reads "7.5K" on an axis
  // to 10000 but "7500" on an axis to 8000. %g drops trailing zeros, so 20000 gives "20K".
  char text[32];
  // Thousands with their fraction: 12500 on a scale in steps of 2500 is
  // 12.5K, not 12K beside 15K.
  if (largest >= 10000 && value != 0)
    std::snprintf(text, sizeof text, "%gK", value / 1000.0);
  else
    std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// --- CBaseChartModel ---------------------------------------------------------

int CBaseChartModel::FloatValueToY(float v) const {
  // An empty range would divide by zero below.
  if (m_top == m_bottom) return m_plotRect.bottom;
  // The share is 0 at the top of the scale and 1 at its bottom. With a scale of 0 to 100, a plot
  // top of 10 and a height of 200, the value 25 has share 0.75 and lands on y 160. Nothing is
  // clamped: a value above m_top lands above the plot.
  const double share = (static_cast<double>(m_top) - v) / (m_top - m_bottom);
  return m_plotRect.top + RoundPixel(share * m_plotHeight);
}

// Reads the scale, so m_top, m_bottom and m_step must be set before the plot is laid out. The
// texts come from the virtual ValueLabel, so a chart with its own label form is measured in that
// form.
int CBaseChartModel::ValueLabelsMargin(int designed) const {
  if (!m_measureLabel || !HasScale()) return designed;
  // A label ends kValueLabelInset pixels left of the plot; one more keeps it
  // off the edge.
  int widest = 0;
  for (int value = m_bottom; value <= m_top; value += m_step)
    widest = std::max(widest, m_measureLabel(ValueLabel(value)).width);
  // With a designed margin of 40, a widest label of 38 pixels needs 38 + 5 + 1 = 44.
  return std::max(designed, widest + kValueLabelInset + 1);
}

int CBaseChartModel::MeasuredLabelHeight() const {
  return m_measureLabel ? m_measureLabel("0").height : 0;
}

int CBaseChartModel::ValueLabelHeight() const { return std::max(16, MeasuredLabelHeight()); }

// Needs m_clientRect and the scale to be set, because the left margin is measured from the scale's
// labels.
void CBaseChartModel::CalcPlotRect(BOOL extraBottom) {
  const SChartMargins& m = m_alternateLayout ? m_margins2 : m_margins;
  // A designed bottom margin of 4 grows to 14; with labels 20 pixels high it becomes 23, the 3
  // pixel gap plus the label.
  const int bottom = extraBottom ? std::max(m.bottom + 10, 3 + MeasuredLabelHeight()) : m.bottom;
  int top = std::max(m.top, ValueLabelHeight() / 2);
  // The unit's row above the top label, which is centred on the plot's top.
  if (!m_valueUnit.empty()) top = std::max(top, ValueUnitRect().Height() + ValueLabelHeight() / 2);
  m_plotRect = {m_clientRect.left + ValueLabelsMargin(m.left), m_clientRect.top + top,
                m_clientRect.right - m.right, m_clientRect.bottom - bottom};
  // FloatValueToY scales by this stored height, so it must be renewed whenever m_plotRect changes.
  m_plotHeight = static_cast<float>(m_plotRect.bottom - m_plotRect.top);
}

SChartRect CBaseChartModel::ValueUnitRect() const {
  // The rectangle has neither width nor height but still sits at the client's corner.
  if (m_valueUnit.empty()) return {m_clientRect.left, m_clientRect.top, m_clientRect.left, m_clientRect.top};
  const int height = m_measureLabel ? m_measureLabel(m_valueUnit).height : 12;
  return {m_clientRect.left + 2, m_clientRect.top, m_clientRect.right, m_clientRect.top + height};
}

SValueTick CBaseChartModel::MakeValueTick(int value, bool grid, int y) const {
  SValueTick tick;
  tick.value = value;
  tick.y = y;
  tick.grid = grid;
  tick.text = ValueLabel(value);
  const int height = ValueLabelHeight();
  // The bottom is the top plus the full height, so an odd height loses no pixel to the halving:
  // height 17 at y 100 gives 92 to 109.
  tick.labelRect = {m_clientRect.left, y - height / 2, m_plotRect.left - kValueLabelInset, y - height / 2 + height};
  return tick;
}

std::vector<SValueTick> CBaseChartModel::PlanValueAxis(BOOL bottomLabel) const {
  std::vector<SValueTick> ticks;
  if (!HasScale()) return ticks;
  // Counts whole steps. For 0 to 100 by 30 that is 3, giving ticks at 100, 70 and 40; the bottom
  // value is left to bottomLabel. HasScale has already ruled out a step of 0. A step larger than
  // the range gives no ticks, not even the bottom one.
  const int n = (m_top - m_bottom) / m_step;
  if (n <= 0) return ticks;
  // Each tick where a bar of its value ends (FloatValueToY), also where the
  // range is not a whole number of steps.
  for (int i = 0; i < n; ++i) ticks.push_back(MakeValueTick(m_top - i * m_step, true, ValueToY(m_top - i * m_step)));
  if (bottomLabel) ticks.push_back(MakeValueTick(m_bottom, false, m_plotRect.bottom));
  return ticks;
}

// The chart must be laid out already, since y comes from its plot and the text runs to its
// client's right edge. The triangles' tips touch the line's ends and their bases lie 3 pixels
// outside, which leaves 3 more pixels before the text.
SValueMarker MakeValueMarker(const CBaseChartModel& chart, float value, int left, int right,
                             COLORREF color, const std::string& text) {
  SValueMarker marker;
  const int y = chart.FloatValueToY(value);
  marker.y = y;
  marker.lineFrom = {left - 1, y};
  marker.lineTo = {right, y};
  marker.leftTriangle[0] = {left - 4, y - 3};
  marker.leftTriangle[1] = {left - 1, y};
  marker.leftTriangle[2] = {left - 4, y + 3};
  marker.rightTriangle[0] = {right + 3, y - 3};
  marker.rightTriangle[1] = {right, y};
  marker.rightTriangle[2] = {right + 3, y + 3};
  marker.color = color;
  marker.text = text;
  // 12 pixels high, or the label's height in the axes' font where that is
  // more, centred on the line.
  const int height = std::max(12, chart.MeasuredLabelHeight());
  marker.textRect = {right + 6, y - height / 2, chart.m_clientRect.right, y - height / 2 + height};
  return marker;
}

// --- The daily chart ---------------------------------------------------------

int PickDailyScaleRow(double value) {
  // Written as a negation so that NaN also ends here, as it fails every comparison.
  if (!(value >= 1)) return -1;
  // The comparison is strict, so a value equal to a top moves on: 100 takes the row ending at 250,
  // and its bar stays below the plot's top edge.
  for (int row = 0; row < kDailyScaleRows; ++row)
    if (kDailyScale[static_cast<size_t>(row)].top > value) return row;
  return kDailyScaleRows - 1;
}

// On false, top and step keep what the caller put in them.
bool GetDailyScale(int row, bool fine, int& top, int& step) {
  if (row < 0 || row >= kDailyScaleRows) return false;
  const SDailyScaleRow& r = kDailyScale[static_cast<size_t>(row)];
  top = fine && row == 2 ? kFineRow2Top : r.top;
  step = fine ? r.fineStep : r.coarseStep;
  return true;
}

void CDailyChartModel::StoreEnergyBalance(int goal, int eaten, int need, int workouts) {
  m_mode = 1;
  // The energies are in the profile's unit.
  m_valueUnit = GetEnergyUnitLabel();
  m_eaten = eaten;
  m_need = need;
  m_workouts = workouts;
  // A goal of 0 means no allowance, and AllowanceMarker tests for that 0. A goal of -500 with a
  // need of 2000 and workouts of 300 allows 1800.
  m_allowance = goal != 0 ? goal + need + workouts : 0;
  // Need and workouts count together because their bars are stacked. A stack of 2300 against 2100
  // eaten picks the row ending at 2500. With nothing above 0 the row is -1 and PrepareLayout
  // refuses to draw.
  const double largest =
      std::max({static_cast<double>(need) + workouts, static_cast<double>(eaten),
                static_cast<double>(m_allowance)});
  m_scaleIndex = PickDailyScaleRow(largest);
}

void CDailyChartModel::StoreNutrientData(const char* name, float amount, float min, float max,
                                         int dailyValue, COLORREF color) {
  m_mode = 2;
  // A std::string must not be built from a null pointer, so null becomes an empty name.
  m_nutrientName = name != nullptr ? name : "";
  m_amount = amount;
  m_min = min;
  m_max = max;
  m_dailyValue = dailyValue;
  m_barColor = color;
  // A small amount still counts as 1, so that its bar gets a scale.
  const double largest = std::max({std::max(1.0, static_cast<double>(RoundPixel(amount))),
                                   static_cast<double>(RoundPixel(min)),
                                   static_cast<double>(RoundPixel(max)),
                                   static_cast<double>(dailyValue)});
  m_scaleIndex = PickDailyScaleRow(largest);
}

bool CDailyChartModel::PrepareLayout() {
  // The loop below leaves m_scaleIndex alone, so a later layout, say after a resize, starts again
  // from the row picked for the data.
  if (m_mode == 0 || m_scaleIndex == -1) return false;
  // A label that stands over its bar (the bar too small to hold it) stays
  // inside the client: a total just under a row's top takes the next row,
  // which leaves room above the bar.
  for (int row = m_scaleIndex; row < kDailyScaleRows; ++row) {
    int top = 0, step = 0;
    if (!GetDailyScale(row, m_alternateLayout != 0, top, step)) return false;
    m_top = top;
    m_step = step;
    m_bottom = 0;
    // Must follow the new scale and precede the label test: the margins are measured from this
    // row's labels, and the bars are placed in the resulting plot.
    CalcPlotRect(FALSE);
    if (!HasScale() || !LabelRisesAboveClient()) break;
  }
  return HasScale();
}

// Works on the current scale and plot, so PrepareLayout calls it after CalcPlotRect for the row
// being tried.
bool CDailyChartModel::LabelRisesAboveClient() const {
  if (!m_measureLabel) return false;
  const std::vector<SDailyBar> bars = m_mode == 1 ? EnergyBars() : std::vector<SDailyBar>{NutrientBar()};
  for (const SDailyBar& bar : bars) {
    const SLabelExtent extent = m_measureLabel(bar.label);
    bool inside = true;
    // PlaceBarLabel sets inside during the left operand, which && finishes before reading inside
    // on the right.
    if (PlaceBarLabel(bar.rect, extent.width, extent.height, inside).top < m_clientRect.top && !inside)
      return true;
  }
  return false;
}

int CDailyChartModel::BarWidth() const {
  // Two such bars and the 6 pixel gap leave 18 pixels of the plot free. A plot 200 wide gives bars
  // of 88 starting 9 pixels in; one 400 wide would give 188, capped at 120 by default. A cap of 0
  // or less is ignored.
  int width = m_plotRect.Width() / 2 - 12;
  if (m_maxBarWidth > 0 && m_maxBarWidth < width) width = m_maxBarWidth;
  return width;
}

int CDailyChartModel::FirstBarLeft() const {
  return (m_plotRect.Width() - 2 * BarWidth() - kBarGap) / 2 + m_plotRect.left;
}

SChartRect PlaceBarLabel(const SChartRect& bar, int width, int height, bool& inside) {
  // One pixel of the bar on each side of the text.
  inside = width + 2 <= bar.Width() && height + 2 <= bar.Height();
  if (inside) return bar;
  const int centre = bar.left + bar.Width() / 2;
  // Rounds the half width up and adds one pixel of padding. Text 30 wide and 12 high over a bar 40
  // wide and 10 high fails the height test, so its box starts 4 pixels in from the bar's left, is
  // 32 wide and ends on the bar's top.
  const int left = centre - (width + 1) / 2 - 1;
  return {left, bar.top - height - 2, left + width + 2, bar.top};
}

std::vector<SDailyBar> CDailyChartModel::EnergyBars() const {
  std::vector<SDailyBar> bars;
  const int d = BarWidth();
  const int x1 = FirstBarLeft();
  bars.push_back({{x1, ValueToY(m_eaten), x1 + d, m_plotRect.bottom}, kMealsBarColor, "Meals"});
  const int x2 = x1 + d + kBarGap;
  // This edge is shared: the workouts bar ends where the BMR bar starts. Its top is converted from
  // the sum, so rounding opens no gap between the two and the stack's top agrees with the axis.
  const int bmrTop = ValueToY(m_need);
  bars.push_back({{x2, bmrTop, x2 + d, m_plotRect.bottom}, kBmrBarColor, "BMR"});
  if (m_workouts > 0)
    bars.push_back({{x2, ValueToY(m_need + m_workouts), x2 + d, bmrTop}, kWorkoutsBarColor,
                    "Workouts"});
  return bars;
}

bool CDailyChartModel::AllowanceMarker(SValueMarker& marker) const {
  // The marker is left untouched when there is no allowance.
  if (m_allowance == 0) return false;
  const int x1 = FirstBarLeft();
  marker = MakeValueMarker(*this, static_cast<float>(m_allowance), x1, x1 + BarWidth(),
                           kAllowanceColor, "");
  return true;
}

SDailyBar CDailyChartModel::NutrientBar() const {
  const int w = m_plotRect.Width();
  // The bar takes the middle half of the plot: in a plot 200 wide it starts 50 pixels in and is
  // 100 wide.
  const int left = m_plotRect.left + w / 4;
  SDailyBar bar;
  bar.rect = {left, FloatValueToY(m_amount), left + w / 2, m_plotRect.bottom};
  bar.color = m_barColor;
  bar.label = m_nutrientName;
  return bar;
}

std::vector<SValueMarker> CDailyChartModel::NutrientMarkers() const {
  std::vector<SValueMarker> markers;
  const SChartRect bar = NutrientBar().rect;
  const int left = bar.left - 5;
  const int right = bar.right + 8;
  if (m_max > 0)
    markers.push_back(MakeValueMarker(*this, m_max, left, right, kMaxMarkerColor, "Max"));
  if (m_min > 0)
    markers.push_back(MakeValueMarker(*this, m_min, left, right, kMinMarkerColor, "Min"));
  if (m_dailyValue > 0)
    markers.push_back(MakeValueMarker(*this, static_cast<float>(m_dailyValue), left, right,
                                      kDailyValueMarkerColor, "DV"));
  // Labels of near values would be written over each other: from the top
  // down, each starts where the one above ends, the first below the
  // client's top (the lines stay at their values).
  std::vector<SValueMarker*> byHeight;
  // These pointers refer to elements of markers, so nothing may be added to that vector from here
  // on.
  for (SValueMarker& marker : markers) byHeight.push_back(&marker);
  // A stable sort keeps markers at the same height in the order Max, Min, DV.
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [](const SValueMarker* a, const SValueMarker* b) { return a->y < b->y; });
  // With 12 pixel labels, lines at y 50 and 54 give texts at 44 to 56 and 48 to 60; the second
  // moves down to 56 to 68.
  for (size_t i = 0; i < byHeight.size(); ++i) {
    SChartRect& text = byHeight[i]->textRect;
    const int above = i == 0 ? m_clientRect.top : byHeight[i - 1]->textRect.bottom;
    if (text.top < above) {
      const int height = text.Height();
      text.top = above;
      text.bottom = above + height;
    }
  }
  // Those pushed past the client's bottom come back up, each above the one
  // below it.
  int below = m_clientRect.bottom;
  // The index is unsigned, so it is tested before being decremented. Continuing the example with a
  // client bottom of 60, the lower text returns to 48 to 60 and the upper one to 36 to 48.
  for (size_t i = byHeight.size(); i-- > 0;) {
    SChartRect& text = byHeight[i]->textRect;
    if (text.bottom > below) {
      const int height = text.Height();
      text.bottom = below;
      text.top = below - height;
    }
    below = text.top;
  }
  return markers;
}

// --- The diet duration chart -----------------------------------------------

int CalcValueRangeStep(int bottom, int top) {
  // Widened first, as the difference of two ints can overflow an int.
  const long long range = static_cast<long long>(top) - bottom;
  long long step = 1;
  if (range > 4) {
    // Moves from divisor to divisor: a range of 12 tries 2 (six parts), then 3 (four parts) and
    // stops. A prime range such as 7 ends at 7, a single part. The search ends because the range
    // divides itself.
    do {
      long long next = step + 1;
      while (range % next != 0) ++next;
      step = next;
    } while (range / step > 4);
  }
  return static_cast<int>(step);
}

void CDurationChartModel::StoreValueRange(int bottom, int top) {
  m_top = top;
  m_bottom = bottom;
  // Taken from the range as given; equal ends yield step 1, and NormalizeScale then lifts the top
  // by one.
  m_step = CalcValueRangeStep(bottom, top);
  NormalizeScale(m_bottom, m_top, m_step);
}

void CDurationChartModel::StoreWeightRange(int fromTenths, int toTenths, bool oneDecimal) {
  // The direction must be noted before the two weights are sorted into bottom and top.
  m_weightRises = toTenths > fromTenths;
  const int bottom = std::min(fromTenths, toTenths), top = std::max(fromTenths, toTenths);
  StoreValueRange(bottom, top);
  // From 650 to 710 tenths, the plain search finds 15, or 1.5 units. Searching 65 to 71 instead
  // finds 2, stored as 20 tenths. The top > bottom test leaves the normalised step alone when both
  // weights are equal.
  if (bottom % 10 == 0 && top % 10 == 0 && top > bottom) m_step = CalcValueRangeStep(bottom / 10, top / 10) * 10;
  bool tenths = oneDecimal;
  // One line off a whole unit is enough to give every label its tenth. When the flag stays false,
  // the labelled values are multiples of 10, so the integer division below is exact.
  for (int value = m_bottom; value <= m_top && !tenths; value += m_step) tenths = value % 10 != 0;
  m_valueLabel = [tenths](int value) {
    return tenths ? FormatLocaleNumber(value / 10.0, 1) : std::to_string(value / 10);
  };
}

std::string CDurationChartModel::ValueLabel(int value) const {
  return m_valueLabel ? m_valueLabel(value) : CBaseChartModel::ValueLabel(value);
}

void CDurationChartModel::StoreDurationRange(int shortest, int longest) {
  m_shortest = shortest;
  m_longest = longest;
  StoreDurationAxis();
}

void CDurationChartModel::StoreChoice(double choice) {
  // Either setter may come first: both rebuild the axis from the stored range and choice together.
  m_choice = choice;
  StoreDurationAxis();
}

void CDurationChartModel::StoreDurationAxis() {
  // From 0: the triangle and the choice line start at the plot's left
  // edge, day or week 0, so a duration is drawn at its length. A plan
  // longer than the range offered stretches the axis to its end (a part
  // of a week rounds the axis up), so its line ends within the plot.
  int end = std::max(m_longest, 0);
  // A choice of 9 2/7 weeks beyond a longest of 8 ends the axis at 10 or later. The cap is applied
  // before the conversion, so a huge choice cannot overflow the int.
  if (m_choice > end) end = static_cast<int>(std::ceil(std::min(m_choice, double{kLongestChartDuration})));
  int bottom = 0, top = 0;
  double step = 0;
  CalcAxisRange(0, end, bottom, top, step, true);
  m_durationBottom = bottom;
  m_durationTop = top;
  // The axis works in whole units: a step of 0.4 rounds to 0, and NormalizeScale raises it to 1.
  m_durationStep = RoundPixel(step);
  NormalizeScale(m_durationBottom, m_durationTop, m_durationStep);
}

bool CDurationChartModel::PrepareLayout() {
  SChartMargins margins{20, 5, 6, 15};
  // Both fields restart from their designed values, so growth from an earlier layout with longer
  // labels does not linger.
  m_durationRightInset = 7;
  m_durationLabelHeight = 12;
  const auto titleHeight = [&](const std::string& title) {
    if (title.empty()) return 0;
    return m_measureLabel ? m_measureLabel(title).height : m_durationLabelHeight;
  };
  m_valueTitleHeight = titleHeight(m_valueTitle);
  m_durationTitleHeight = titleHeight(m_durationTitle);
  const bool drawable = HasScale() && HasDurationAxis();
  if (drawable && m_measureLabel) {
    // A weight label is right-aligned kValueLabelInset pixels left of the
    // plot and centred on its tick; a duration label is centred on its
    // tick, 3 pixels below the plot.
    margins.left = ValueLabelsMargin(margins.left);
    margins.top = std::max(margins.top, ValueLabelHeight() / 2);
    // Taken without positions, because the positions depend on the margins being worked out here.
    std::vector<SDurationTick> ticks = DurationLabels();
    int height = 0;
    for (const SDurationTick& tick : ticks) height = std::max(height, m_measureLabel(tick.text).height);
    m_durationLabelHeight = std::max(m_durationLabelHeight, height);
    margins.bottom = std::max(margins.bottom, 3 + m_durationLabelHeight);
    if (!ticks.empty())
      m_durationRightInset =
          std::max(m_durationRightInset, (m_measureLabel(ticks.back().text).width + 1) / 2 + 1);
  }
  // The titles' rows: the weight's above the top label (centred on the
  // plot's top edge), the duration's below the duration labels.
  if (m_valueTitleHeight > 0) margins.top = std::max(margins.top, m_valueTitleHeight + ValueLabelHeight() / 2);
  // Comes after the label height has grown, since the title stands below the labels. Unmeasured,
  // the title needs 3 + 12 + 12 = 27 pixels.
  if (m_durationTitleHeight > 0)
    margins.bottom = std::max(margins.bottom, 3 + m_durationLabelHeight + m_durationTitleHeight);
  // Set even when nothing can be drawn, so the rectangles stay usable for the background.
  m_plotRect = {m_clientRect.left + margins.left, m_clientRect.top + margins.top,
                m_clientRect.right - margins.right, m_clientRect.bottom - margins.bottom};
  m_plotHeight = static_cast<float>(m_plotRect.Height());
  return drawable;
}

SChartRect CDurationChartModel::ValueTitleRect() const {
  return {m_clientRect.left + 2, m_clientRect.top, m_clientRect.right, m_clientRect.top + m_valueTitleHeight};
}

SChartRect CDurationChartModel::DurationTitleRect() const {
  const int top = m_plotRect.bottom + 3 + m_durationLabelHeight;
  return {m_plotRect.left, top, m_clientRect.right - 2, top + m_durationTitleHeight};
}

int CDurationChartModel::DurationWidth() const {
  // Measured from the client's right edge, not the plot's. With the designed inset of 7 and right
  // margin of 6, the last tick falls one pixel inside the plot; a wide last label moves it further
  // left.
  return m_clientRect.right - m_plotRect.left - m_durationRightInset;
}

int CDurationChartModel::DurationToX(double duration) const {
  if (!HasDurationAxis()) return m_plotRect.left;
  // Not clamped: a duration past the axis' top falls to the right of the last tick, so ChoiceLine
  // limits its own end.
  const double share = (duration - m_durationBottom) / (m_durationTop - m_durationBottom);
  return m_plotRect.left + RoundPixel(share * DurationWidth());
}

std::vector<SChartPoint> CDurationChartModel::Triangle() const {
  const int start = m_weightRises ? m_plotRect.bottom : m_plotRect.top;
  const int target = m_weightRises ? m_plotRect.top : m_plotRect.bottom;
  // ChoiceLine relies on this order: the start corner first, then a point at the target's height.
  return {{m_plotRect.left + 1, start}, {DurationToX(m_shortest), target}, {DurationToX(m_longest), target}};
}

std::vector<SDurationTick> CDurationChartModel::DurationLabels() const {
  std::vector<SDurationTick> ticks;
  if (!HasDurationAxis()) return ticks;
  const int n = (m_durationTop - m_durationBottom) / m_durationStep;
  // Gives either no ticks or at least two, because both ends are counted: 0 to 10 by 2 makes six.
  for (int i = 0; i <= n && n > 0; ++i) {
    SDurationTick tick;
    char text[24];
    std::snprintf(text, sizeof text, "%d", m_durationBottom + i * m_durationStep);
    tick.text = text;
    ticks.push_back(tick);
  }
  return ticks;
}

std::vector<SDurationTick> CDurationChartModel::PlanDurationAxis() const {
  std::vector<SDurationTick> ticks = DurationLabels();
  // Without labels n is -1 and the loop is skipped; otherwise it is at least 1, so the division
  // below is sound.
  const int n = static_cast<int>(ticks.size()) - 1;
  const int width = DurationWidth();
  for (int i = 0; i <= n; ++i) {
    SDurationTick& tick = ticks[i];
    tick.x = m_plotRect.left + RoundPixel(static_cast<double>(i) / n * width);
    tick.labelRect = {tick.x - 20, m_plotRect.bottom + 3, tick.x + 20,
                      m_plotRect.bottom + 3 + m_durationLabelHeight};
  }
  return ticks;
}

bool CDurationChartModel::ChoiceLine(SChartPoint& from, SChartPoint& to) const {
  // Also rejects NaN, and leaves both points untouched.
  if (!(m_choice > 0)) return false;
  const std::vector<SChartPoint> triangle = Triangle();
  from = triangle[0];
  // A plan capped by kLongestChartDuration would run past the plot, so its end is held at the
  // right edge while still reaching the target's height.
  to = {std::min(DurationToX(m_choice), m_plotRect.right), triangle[1].y};
  return true;
}
