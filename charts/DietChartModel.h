// The weight chart without its window: the daily weights of a period read
// from the diary's health records, the smoothed trend, the value axis, the
// date axis and the positions of the plan, its goal area and the current
// day. Weights are in the display unit: kilograms for metric users, pounds
// (kilograms x 2.20459) otherwise.
#pragma once

#include <string>
#include <vector>

#include "charts/BaseChartGeometry.h"
#include "platform/Time.h"

struct SDAILYWEIGHT {
  int m_day = -1;  // days from the chart's start
  float m_weight = 0;

  friend bool operator==(const SDAILYWEIGHT&, const SDAILYWEIGHT&) = default;
};

inline constexpr COLORREF kPlanLineColor = 0x80A0B8;
inline constexpr COLORREF kGoalAreaColor = 0xEEF0F2;
inline constexpr COLORREF kWeightLineColor = 0x6000FF;
inline constexpr COLORREF kTodayColor = 0xE04C30;
inline constexpr COLORREF kTrendColor = 0xA04020;
inline constexpr COLORREF kDateLabelColor = 0x404040;

// One label of the date axis: its x, whether it lies within the plot (only
// those get a tick and their text), its text and the rectangle it is
// centred in.
struct SDateLabel {
  int x = 0;
  bool drawn = false;
  std::string text;
  SChartRect textRect;
};

// The unit of the date axis labels.
enum class EDateUnit { Days, Weeks, Months, Quarters, Years };

// The first of days, weeks, months, quarters and years for which
// round(days / interval) is at most 7; the interval in days.
EDateUnit PickDateUnit(int days, double& interval);

class CDietChartModel : public virtual CBaseChartModel {
 public:
  CDietChartModel();

  CTime m_start;
  float m_startWeight = 0;
  CTime m_end;
  float m_goalWeight = 0;
  int m_days = 1;
  CTime m_lastDay;
  std::vector<SDAILYWEIGHT> m_weights;
  std::vector<SDAILYWEIGHT> m_trend;
  BOOL m_showPlan = 1;

  // A period without a plan, or a plan with its start and goal weights.
  // The day count is at least 1, also for an end before the start.
  void SetPeriod(const CTime& start, const CTime& end);
  void SetDietPlan(const CTime& start, const CTime& end, float startWeight, float goalWeight);

  // Reads the current profile's weights from the open diary up to 23:59:59
  // of upTo, completes them for a plan, builds the trend and the value
  // axis; FALSE when there is nothing to show (no plan and no weight).
  BOOL PrepareWeights(const CTime& upTo);
  // The same over weights given in the display unit (one per day, in day
  // order), as if read from the diary.
  BOOL PrepareWeights(const CTime& upTo, const std::vector<SDAILYWEIGHT>& weights);

  // The trend of points over days 0 .. lastDay: the points themselves for
  // two or fewer, else for each day the mean of the weights within 1 day
  // (3 days from eight points on), days without any left out.
  static std::vector<SDAILYWEIGHT> BuildTrend(const std::vector<SDAILYWEIGHT>& points, int lastDay);
  // Round bounds of at most about five steps, a whole step of at least 1.
  static void CalcWeightAxis(float low, float high, int& bottom, int& top, int& step);
  // Kilograms in the current profile's display unit, and that unit's name
  // ("kg", "lb"), which the value axis shows.
  static float ToDisplayWeight(float kilograms);
  static std::string DisplayWeightUnit();

  // --- Layout over m_clientRect ---

  // Plot with room for the dates and 18 pixels on the right; false while
  // there is no scale (the chart then shows its background only).
  bool PrepareLayout();
  double PixelsPerDay() const;
  int DayToX(double day) const;
  // The x of the current day when it lies within the plot.
  bool TodayX(int& x) const;
  std::vector<SDateLabel> PlanDateAxis() const;
  std::vector<SChartPoint> GoalArea() const;
  void PlanLine(SChartPoint& from, SChartPoint& to) const;
  std::vector<SChartPoint> WeightPoints() const;
  std::vector<SChartPoint> TrendPoints() const;
  // The step the grid uses (half of one of 2 or more in the alternate layout).
  int GridStep() const;

 private:
  BOOL CompleteWeights(const CTime& upTo, float low, float high);
};
