// Window-less geometry of the small summary charts (energy balance, nutrient
// bar, diet duration and the weight chart): the plot rectangle, the value
// axis with its ticks, value-to-pixel conversion, the daily chart's scale
// rows, bars and markers, and the duration chart's axes. The window part
// (charts/gui/BaseChart.h) draws what these describe.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "charts/ChartGeometry.h"
#include "core/text/Colors.h"
#include "platform/WinTypes.h"

struct SChartMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A value label's rectangle ends this many pixels left of the plot: 3 clear
// of its tick mark, which starts 2 left of the plot (the digits of today's
// fonts fill their boxes to the edge, and a narrower gap reads as a label
// touching its tick).
inline constexpr int kValueLabelInset = 5;

// One tick of the value axis: the value, its row, whether a grid line runs
// across the plot, the label's text and the rectangle it is right-aligned in
// (centred on the row: 16 pixels high, or a measured label's height where
// that is more).
struct SValueTick {
  int value = 0;
  int y = 0;
  bool grid = false;
  std::string text;
  SChartRect labelRect;
};

// Keeps a scale drawable: a step of at least 1 and a top above the bottom
// (top = bottom + step when they meet or cross).
void NormalizeScale(int& bottom, int& top, int& step);
// A value axis label in one form for the whole axis, so that a user reads
// 20K, 15K, 10K, 5K rather than 20K, 15K, 10K, 5000: thousands with a K
// ("12K", "2.5K") on an axis whose largest value is 10000 or more, 0 as
// "0"; "%d" on one whose values all lie below 10000.
std::string FormatValueLabel(int value, int largest);
// The label of a value on an axis that reaches no further than it.
std::string FormatValueLabel(int value);

// A label's text measured in the font it is drawn in.
struct SLabelExtent {
  int width = 0;
  int height = 0;
};

// The members every summary chart shares, and what follows from them.
class CBaseChartModel {
 public:
  virtual ~CBaseChartModel() = default;

  float m_plotHeight = 0;
  BOOL m_alternateLayout = 0;
  SChartMargins m_margins{40, 8, 4, 4};
  // Room above the plot for the weight chart's current-day date, which is
  // drawn from the plot top - 16.
  SChartMargins m_margins2{40, 20, 4, 4};
  SChartRect m_clientRect;
  SChartRect m_plotRect;
  // Measures an axis label in the axes' font (the window sets it). With it,
  // the plot's left margin grows past the designed one where a value label,
  // right-aligned kValueLabelInset pixels left of the plot, would reach out
  // of the client.
  // Without it the designed margins hold.
  std::function<SLabelExtent(const std::string&)> m_measureLabel;
  // The unit the value axis reads in ("kg", "Calories", "mg"): written
  // left-aligned in the client's top row, above the top label, which the
  // plot leaves it (CalcPlotRect). Empty: no unit, no row.
  std::string m_valueUnit;
  int m_top = 0;
  int m_bottom = 0;
  int m_step = 0;

  // Plot top + (m_top - v) / (m_top - m_bottom) x m_plotHeight, rounded half
  // away from zero; the plot bottom while the scale is empty.
  int ValueToY(int v) const { return FloatValueToY(static_cast<float>(v)); }
  int FloatValueToY(float v) const;
  // The plot: the client less the margins of the layout, the top one at
  // least half a value label's height (the top label is centred on the
  // plot's top edge); extraBottom raises
  // its bottom for labels below it, 3 pixels under the plot: by 10 more
  // pixels, or to a measured label's height where that needs more.
  void CalcPlotRect(BOOL extraBottom);
  // The left margin that shows the value labels whole: `designed`, or the
  // widest measured label and its gap where that is more.
  int ValueLabelsMargin(int designed) const;
  // The height of a line of the axis labels' font, 0 while unmeasured.
  int MeasuredLabelHeight() const;
  // The height of a value label's rectangle: 16, or a measured label's.
  int ValueLabelHeight() const;
  // Where the value axis' unit is written: the client's top row, as high as
  // the unit's text (12 pixels unmeasured); empty without a unit.
  SChartRect ValueUnitRect() const;
  // True when a value axis can be drawn (step of at least 1, top above bottom).
  bool HasScale() const { return m_step >= 1 && m_top > m_bottom; }
  // The ticks from the top down, every m_step; with bottomLabel also that of
  // m_bottom at the plot bottom, without a grid line. Empty without a scale.
  std::vector<SValueTick> PlanValueAxis(BOOL bottomLabel) const;
  SValueTick MakeValueTick(int value, bool grid, int y) const;
  // The text of a value axis label: FormatValueLabel on this scale, unless a
  // chart reads its scale otherwise.
  virtual std::string ValueLabel(int value) const { return FormatValueLabel(value, ScaleLargest()); }
  // The value of the scale farthest from 0.
  int ScaleLargest() const { return std::max(std::abs(m_top), std::abs(m_bottom)); }
};

// A marker across a bar at one value: its line from (lineFrom, y) up to
// lineTo (left out), the triangles pointing inwards at both ends, and the
// text, left-aligned in textRect.
struct SValueMarker {
  int y = 0;
  SChartPoint lineFrom, lineTo;
  SChartPoint leftTriangle[3];
  SChartPoint rightTriangle[3];
  COLORREF color = 0;
  std::string text;
  SChartRect textRect;
};
SValueMarker MakeValueMarker(const CBaseChartModel& chart, float value, int left, int right,
                             COLORREF color, const std::string& text);

// --- The daily chart ---------------------------------------------------------

inline constexpr int kDailyScaleRows = 27;
// The row whose top is the first above the value; -1 below 1, the last row
// from 1000000 on.
int PickDailyScaleRow(double value);
// Top and step of a row, from the fine table (alternate layout) or the
// coarse one; false for a row outside the table.
bool GetDailyScale(int row, bool fine, int& top, int& step);

inline constexpr COLORREF kMealsBarColor = 0x0850E4;
inline constexpr COLORREF kBmrBarColor = 0x800000;
inline constexpr COLORREF kWorkoutsBarColor = 0xE04C30;
inline constexpr COLORREF kAllowanceColor = 0x4000FF;
inline constexpr COLORREF kMaxMarkerColor = 0x4000FF;
inline constexpr COLORREF kMinMarkerColor = 0xFF8000;
inline constexpr COLORREF kDailyValueMarkerColor = 0x0080FF;

struct SDailyBar {
  SChartRect rect;
  COLORREF color = 0;
  std::string label;
};

// Where a bar's label of width x height goes: centred in the bar when it
// fits there (inside: white on the bar); else centred over the bar, just
// above its top (outside: in the chart's text colour), so that no bar edge
// cuts it.
SChartRect PlaceBarLabel(const SChartRect& bar, int width, int height, bool& inside);

// What the day's chart holds, and its layout over the base's plot.
class CDailyChartModel : public virtual CBaseChartModel {
 public:
  int m_mode = 0;  // 0 nothing, 1 energy balance, 2 nutrient
  BOOL m_shadowLabels = 1;
  int m_eaten = 0;
  int m_workouts = 0;
  int m_need = 0;
  std::string m_nutrientName;
  float m_amount = 0;
  float m_min = 0;
  float m_max = 0;
  int m_allowance = 0;
  int m_dailyValue = 0;
  COLORREF m_barColor = 0;
  int m_scaleIndex = -1;
  int m_maxBarWidth = 120;

  // The data of the two modes and their scale row; nothing is drawn yet.
  void StoreEnergyBalance(int goal, int eaten, int need, int workouts);
  void StoreNutrientData(const char* name, float amount, float min, float max, int dailyValue,
                         COLORREF color);

  // Takes the scale of the row and lays the plot out over the client (set
  // m_clientRect first); false when there is nothing to draw. With the
  // labels measured, a bar's label that would stand above the client takes
  // the next row's scale.
  bool PrepareLayout();
  // Energy balance: "Meals", "BMR" and, with workouts, "Workouts" stacked on
  // the BMR bar; the allowance marker across the meals bar when set.
  std::vector<SDailyBar> EnergyBars() const;
  bool AllowanceMarker(SValueMarker& marker) const;
  // Nutrient: the bar (no height when the amount is 0) and the
  // markers "Max", "Min" and "DV" that are set.
  SDailyBar NutrientBar() const;
  std::vector<SValueMarker> NutrientMarkers() const;

 private:
  int BarWidth() const;
  int FirstBarLeft() const;
  // Whether a bar's label, measured, would stand above the client.
  bool LabelRisesAboveClient() const;
};

// --- The diet duration chart -----------------------------------------------

inline constexpr COLORREF kDurationFillColor = 0x60CAFF;
inline constexpr COLORREF kDurationOutlineColor = 0x00A0E0;
inline constexpr COLORREF kDurationChoiceColor = 0x0000FF;

// The duration axis reaches no further than this many days or weeks, well
// past any plan the goal dates can hold (1971 to 2038 is under 25000 days);
// a longer plan's line ends at the plot's right edge.
inline constexpr int kLongestChartDuration = 100000;

struct SDurationTick {
  int x = 0;
  std::string text;
  SChartRect labelRect;
};

class CDurationChartModel : public virtual CBaseChartModel {
 public:
  // With the labels measured (m_measureLabel), the margins grow past the
  // designed ones where a label would otherwise reach out of the client:
  // the weight labels left of the plot, the top one above it, the duration
  // labels below it and the last one at the right.
  int m_shortest = 0;
  int m_longest = 0;
  int m_durationTop = 0;
  int m_durationBottom = 0;
  int m_durationStep = 0;
  // The chosen plan's length in the axis' unit, a part of a week kept
  // (65 days are 9 2/7 weeks); 0 for none. Set it through StoreChoice, so
  // that the axis reaches it.
  double m_choice = 0;
  // The plan gains weight: its start is the weight axis' bottom, so the
  // triangle and the choice line rise from the plot's bottom left corner
  // to its top; a loss falls from the top left corner to the bottom.
  bool m_weightRises = false;
  // The weight axis' labels from its scale values, where the scale is not
  // in whole units (the wizard's is in tenths): FormatValueLabel without.
  std::function<std::string(int)> m_valueLabel;
  // The units the axes are read in ("kg", "weeks"): the weight's above its
  // labels at the top left, the duration's below its labels at the right;
  // the plot leaves them a row each. Empty: no title, no row.
  std::string m_valueTitle;
  std::string m_durationTitle;

  // The weight axis: the smallest step that divides the range into at most
  // four parts.
  void StoreValueRange(int bottom, int top);
  // The weight axis from one body weight to the other, both in tenths of
  // the unit: ends in whole units take a step in whole units (71 to 65 kg
  // by 2, never by 1.5), and every label reads the value at its line, with
  // its tenth where the setting asks for it (oneDecimal) or where a line
  // does not fall on a whole unit (82.4, 78.7, 75.0), all alike.
  void StoreWeightRange(int fromTenths, int toTenths, bool oneDecimal);
  std::string ValueLabel(int value) const override;
  // The duration axis from 0 by CalcAxisRange with five divisions, a whole
  // step of at least 1, up to the longest duration offered or the chosen
  // plan's end where that lies further.
  void StoreDurationRange(int shortest, int longest);
  void StoreChoice(double choice);

  bool HasDurationAxis() const {
    return m_durationStep >= 1 && m_durationTop > m_durationBottom;
  }
  // Plot and width W over the client (set m_clientRect first); false when a
  // range is missing, so that only the background is drawn.
  bool PrepareLayout();
  int DurationWidth() const;
  int DurationToX(double duration) const;
  // The filled triangle from the start weight at the plot's left edge to
  // the target at the shortest and the longest duration.
  std::vector<SChartPoint> Triangle() const;
  std::vector<SDurationTick> PlanDurationAxis() const;
  // The chosen plan from the start weight at 0 to the target at its end,
  // whether or not that lies within the offered range; false without a
  // plan.
  bool ChoiceLine(SChartPoint& from, SChartPoint& to) const;
  // Where the axis titles are drawn: the weight's left-aligned in the
  // client's top row, the duration's right-aligned in the row below the
  // duration labels. Laid out by PrepareLayout.
  SChartRect ValueTitleRect() const;
  SChartRect DurationTitleRect() const;

 private:
  void StoreDurationAxis();
  // The duration axis' labels, without their places.
  std::vector<SDurationTick> DurationLabels() const;
  // What W leaves free at the client's right edge, and the height of the
  // duration labels' rectangles.
  int m_durationRightInset = 7;
  int m_durationLabelHeight = 12;
  // The height of a title's row (0 without the title).
  int m_valueTitleHeight = 0;
  int m_durationTitleHeight = 0;
};

// The smallest divisor of the range above the current step until the range
// holds at most four steps; 1 for a range of 4 or less.
int CalcValueRangeStep(int bottom, int top);
