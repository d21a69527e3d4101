/*
 * Turns the weights of a period into the pixel positions a weight chart is drawn from. SetPeriod
 * or SetDietPlan comes first, because every day number counts from m_start; then PrepareWeights
 * collects the weights, fills in a plan's ends, and sets the trend and the value axis.
 * PrepareLayout follows and fixes m_plotRect, from which the date axis, plan line, goal area,
 * weights and trend all take their x and y. The two PrepareWeights overloads meet in
 * CompleteWeights, so diary weights and given weights are treated alike.
 */
#include "charts/DietChartModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/text/CalendarMath.h"
#include "core/db/DiaryAccess.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/text/Units.h"

namespace {

constexpr int kPlotRightGap = 18;

int DayCount(const CTime& start, const CTime& end) {
  // At least one day, also for an end before the start: the pixel width of
  // a day must stay positive.
  return std::max(1, DaysBetween(start, end));
}

// 23:59:59 on the day of the time.
CTime EndOfDay(const CTime& time) {
  return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 23, 59, 59);
}

// Month arithmetic of the date axis: the month moved on by `months`, the
// year carried.
void AddMonths(int& year, int& month, int months) {
  // Months count from zero in the index, so the division carries the year: November 2023 plus 3
  // gives 2023 * 12 + 10 + 3 = 24289, which is year 2024, remainder 1, February.
  const int index = year * 12 + (month - 1) + months;
  year = index / 12;
  month = index % 12 + 1;
}

}  // namespace

EDateUnit PickDateUnit(int days, double& interval) {
  // Ordered from short to long, as the first match wins. Months, quarters and years use average
  // lengths in days.
  static constexpr std::array<std::pair<EDateUnit, double>, 5> kUnits = {{
      {EDateUnit::Days, 1.0},
      {EDateUnit::Weeks, 7.0},
      {EDateUnit::Months, 30.4375},
      {EDateUnit::Quarters, 91.3125},
      {EDateUnit::Years, 365.25},
  }};
  // 52 days make 7.4 weeks, rounded to 7, so weeks are chosen; 53 days make 7.6, rounded to 8, and
  // fall through to months.
  for (const auto& [unit, length] : kUnits) {
    if (RoundPixel(days / length) <= 7) {
      interval = length;
      return unit;
    }
  }
  // Periods too long for even seven years still get years, with more labels.
  interval = kUnits.back().second;
  return kUnits.back().first;
}

CDietChartModel::CDietChartModel() { m_margins = {40, 8, 4, 6}; }

void CDietChartModel::SetPeriod(const CTime& start, const CTime& end) {
  m_showPlan = 0;
  m_start = start;
  m_end = end;
  m_days = DayCount(start, end);
}

void CDietChartModel::SetDietPlan(const CTime& start, const CTime& end, float startWeight,
                                  float goalWeight) {
  m_showPlan = 1;
  m_start = start;
  m_end = end;
  m_days = DayCount(start, end);
  m_startWeight = startWeight;
  m_goalWeight = goalWeight;
}

float CDietChartModel::ToDisplayWeight(float kilograms) {
  // The same test as in DisplayWeightUnit, so that numbers and unit name agree.
  return g_currentProfile.PrefUnits == 1 ? kilograms : kilograms * kPoundsPerKilogram;
}

BOOL CDietChartModel::PrepareWeights(const CTime& upTo) {
  std::vector<SDAILYWEIGHT> weights;
  if (CZynDatabase* database = GetDiaryDatabase(); database != nullptr) {
    const CTime limit = EndOfDay(upTo);
    CHealthRS health(*database);
    CHealth record;
    // Stops at the first record past the limit, and compares only with the last point for
    // duplicates; both rely on records arriving in date order.
    for (BOOL found = health.FindFirstHealthFromDay(m_start, record);
         found && limit.IsValid() && record.Date <= limit;
         found = health.ReadHealthByDateNext(record)) {
      // A health record without a weight is skipped but does not end the reading.
      if (record.Weight == 0) continue;
      const SDAILYWEIGHT point{DaysBetween(m_start, record.Date), ToDisplayWeight(record.Weight)};
      // The later record of a day wins.
      if (!weights.empty() && weights.back().m_day == point.m_day)
        weights.back().m_weight = point.m_weight;
      else
        weights.push_back(point);
    }
    health.Close();
  }
  // Also reached without an open database: the list is then empty, and a plan can still be shown.
  return PrepareWeights(upTo, weights);
}

std::string CDietChartModel::DisplayWeightUnit() {
  return GetWeightUnitText(g_currentProfile.PrefUnits == 1 ? kWeightKilograms : kWeightPounds);
}

BOOL CDietChartModel::PrepareWeights(const CTime& upTo, const std::vector<SDAILYWEIGHT>& weights) {
  // The axis reads in the unit the weights are given in.
  m_valueUnit = DisplayWeightUnit();
  // Extremes that the first weight replaces: a single 80 makes both 80. With neither plan nor
  // weights they go unused, as CompleteWeights returns before the axis is computed.
  float low = 1000, high = 0;
  if (m_showPlan) {
    high = std::max(m_startWeight, m_goalWeight);
    low = std::min(m_startWeight, m_goalWeight);
  }
  m_weights = weights;
  for (const SDAILYWEIGHT& point : m_weights) {
    low = std::min(low, point.m_weight);
    high = std::max(high, point.m_weight);
  }
  return CompleteWeights(upTo, low, high);
}

BOOL CDietChartModel::CompleteWeights(const CTime& upTo, float low, float high) {
  m_lastDay = upTo;
  const int n = DaysBetween(m_start, upTo);
  if (m_showPlan) {
    // A plan's line runs from day 0 to upTo. With a start weight of 90, weights of 88 on day 3 and
    // 87 on day 5, and upTo on day 10, the points become (0, 90), (3, 88), (5, 87), (10, 87).
    if (!m_weights.empty()) {
      if (m_weights.back().m_day < n) m_weights.push_back({n, m_weights.back().m_weight});
      if (m_weights.front().m_day > 0) m_weights.insert(m_weights.begin(), {0, m_startWeight});
    } else {
      // With no weight recorded, the profile's weight gives a level line.
      const float weight = ToDisplayWeight(g_currentProfile.Weight);
      m_weights.push_back({0, weight});
      if (n > 0) m_weights.push_back({n, weight});
    }
  } else if (m_weights.empty()) {
    m_trend.clear();
    return FALSE;
  }
  m_trend = BuildTrend(m_weights, n);
  CalcWeightAxis(low, high, m_bottom, m_top, m_step);
  return TRUE;
}

std::vector<SDAILYWEIGHT> CDietChartModel::BuildTrend(const std::vector<SDAILYWEIGHT>& points,
                                                      int lastDay) {
  // A negative lastDay must not reach the array size below.
  if (points.size() <= 2 || lastDay < 0) return points;
  // Zero marks a day without a weight, which the averaging skips.
  std::vector<float> byDay(static_cast<size_t>(lastDay) + 1, 0.0f);
  for (const SDAILYWEIGHT& point : points)
    if (point.m_day >= 0 && point.m_day <= lastDay)
      byDay[static_cast<size_t>(point.m_day)] = point.m_weight;
  const int h = points.size() < 8 ? 1 : 3;
  std::vector<SDAILYWEIGHT> trend;
  for (int j = 0; j <= lastDay; ++j) {
    double sum = 0;
    int count = 0;
    // The window is cut at both ends. With h = 1 and weights 80, 82 and 84 on days 0, 1 and 3, the
    // trend is 81, 81, 83, 84: day 2 gets a value from its neighbours.
    for (int k = std::max(0, j - h); k <= std::min(lastDay, j + h); ++k) {
      const float weight = byDay[static_cast<size_t>(k)];
      if (weight == 0) continue;
      sum += weight;
      ++count;
    }
    if (count > 0) trend.push_back({j, static_cast<float>(sum / count)});
  }
  return trend;
}

void CDietChartModel::CalcWeightAxis(float low, float high, int& bottom, int& top, int& step) {
  double axisStep = 0;
  CalcAxisRange(RoundPixel(low), RoundPixel(high), bottom, top, axisStep, false);
  // Ten divisions would crowd a small chart: one nice step up when the
  // range holds more than five.
  if (axisStep > 0 && (top - bottom) / axisStep > 5) axisStep = GetNextNiceStep(axisStep);
  // The cast drops any fraction, so NormalizeScale has to run after it, on the whole step.
  step = static_cast<int>(axisStep);
  NormalizeScale(bottom, top, step);
}

bool CDietChartModel::PrepareLayout() {
  CalcPlotRect(TRUE);
  m_plotRect.right -= kPlotRightGap;
  return HasScale() && !m_plotRect.IsEmpty();
}

int CDietChartModel::GridStep() const {
  // A step of 1 is kept, since halving it would give 0; 5 becomes 2.
  return m_alternateLayout && m_step >= 2 ? m_step / 2 : m_step;
}

double CDietChartModel::PixelsPerDay() const {
  // The 1 taken off keeps the last day inside the plot, whose right edge is exclusive: from 40 to
  // 341 over 30 days is 10 pixels a day, and day 30 lands on 340.
  return static_cast<double>(m_plotRect.right - m_plotRect.left - 1) / std::max(1, m_days);
}

int CDietChartModel::DayToX(double day) const {
  return m_plotRect.left + RoundPixel(day * PixelsPerDay());
}

bool CDietChartModel::TodayX(int& x) const {
  // x is set even when the result is false.
  x = DayToX(DaysBetween(m_start, m_lastDay));
  return m_plotRect.left <= x && x < m_plotRect.right;
}

std::vector<SDateLabel> CDietChartModel::PlanDateAxis() const {
  std::vector<SDateLabel> labels;
  auto place = [&](int x, std::string text) {
    SDateLabel label;
    label.x = x;
    label.drawn = x >= m_plotRect.left;
    label.text = std::move(text);
    label.textRect = {x - 30, m_plotRect.bottom + 3, x + 30, m_clientRect.bottom};
    labels.push_back(label);
  };
  if (!m_start.IsValid()) return labels;
  if (m_days == 1) {
    place((m_plotRect.left + m_plotRect.right) / 2,
          FormatDayMonth(m_start.GetDay(), m_start.GetMonth()));
    return labels;
  }

  double interval = 1;
  const EDateUnit unit = PickDateUnit(m_days, interval);
  CTime date = m_start;  // days and weeks
  int year = m_start.GetYear(), month = m_start.GetMonth();  // months and longer
  // Longer units start at the beginning of the unit holding m_start, so the first label may lie
  // left of the plot and is then kept with drawn false.
  switch (unit) {
    case EDateUnit::Days: break;
    case EDateUnit::Weeks: date = GetStartOfWeek(m_start); break;
    case EDateUnit::Months: date = GetMonthStart(year, month); break;
    case EDateUnit::Quarters:
      // Back to the quarter's first month: August gives 7 / 3 * 3 + 1 = 7, July.
      month = (month - 1) / 3 * 3 + 1;
      date = GetMonthStart(year, month);
      break;
    case EDateUnit::Years:
      month = 1;
      date = GetMonthStart(year, month);
      break;
  }
  if (!date.IsValid()) return labels;
  const double px = PixelsPerDay();
  const double firstX = m_plotRect.left + DaysBetween(m_start, date) * px;
  const int k = RoundPixel(m_days / interval);
  // One label beyond k makes up for a first one left of the plot; the break drops what passes the
  // right edge.
  for (int i = 0; i <= k + 1; ++i) {
    // Labels stand evenly by the average interval, while their texts step by the calendar.
    const int x = RoundPixel(firstX + i * interval * px);
    if (x > m_plotRect.right) break;
    std::string text;
    switch (unit) {
      case EDateUnit::Days:
        text = FormatDayMonth(date.GetDay(), date.GetMonth());
        AddDays(date, 1);
        break;
      case EDateUnit::Weeks:
        text = FormatDayMonthName(date.GetDay(), date.GetMonth());
        AddDays(date, 7);
        break;
      case EDateUnit::Months:
        text = GetMonthName(month, false);
        AddMonths(year, month, 1);
        break;
      case EDateUnit::Quarters:
        text = FormatMonthNameYear(month, year);
        AddMonths(year, month, 3);
        break;
      case EDateUnit::Years: {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d", year % 10000);
        text = buffer;
        ++year;
        break;
      }
    }
    place(x, std::move(text));
  }
  return labels;
}

std::vector<SChartPoint> CDietChartModel::GoalArea() const {
  // The upper edge has the same ends as PlanLine, so area and line meet.
  return {{m_plotRect.left, FloatValueToY(m_startWeight)},
          {m_plotRect.right, FloatValueToY(m_goalWeight)},
          {m_plotRect.right, m_plotRect.bottom},
          {m_plotRect.left, m_plotRect.bottom}};
}

void CDietChartModel::PlanLine(SChartPoint& from, SChartPoint& to) const {
  from = {m_plotRect.left, FloatValueToY(m_startWeight)};
  to = {m_plotRect.right, FloatValueToY(m_goalWeight)};
}

std::vector<SChartPoint> CDietChartModel::WeightPoints() const {
  std::vector<SChartPoint> points;
  for (const SDAILYWEIGHT& weight : m_weights)
    points.push_back({DayToX(weight.m_day), FloatValueToY(weight.m_weight)});
  // A lone weight of a one-day period stands in the middle, above the label PlanDateAxis centres
  // there.
  if (points.size() == 1 && !m_showPlan && m_days <= 1)
    points.front().x = (m_plotRect.left + m_plotRect.right) / 2;
  return points;
}

std::vector<SChartPoint> CDietChartModel::TrendPoints() const {
  std::vector<SChartPoint> points;
  for (const SDAILYWEIGHT& weight : m_trend)
    points.push_back({DayToX(weight.m_day), FloatValueToY(weight.m_weight)});
  return points;
}
