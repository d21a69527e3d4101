#include "diet/plan/DietGoalMath.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// A string of the table filled like printf.
std::string FormatRes(unsigned id, ...) {
  const std::string format = LoadResString(id);
  char buffer[512];
  va_list args;
  va_start(args, id);
  std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
  va_end(args);
  return buffer;
}

std::string WeightUnitText(bool metric) { return LoadResString(metric ? IDS_WEIGHT_KG : IDS_BODY_WEIGHT_LB); }

// The local time of day h:m:s on a time's day, when it fits 32 bits.
bool DayAt(const CTime& day, int h, int m, int s, int32_t& out) {
  if (!day.IsValid()) return false;
  const CTime at(day.GetYear(), day.GetMonth(), day.GetDay(), h, m, s);
  const std::int64_t t = at.GetTime();
  if (!at.IsValid() || t < 0 || t > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(t);
  return true;
}

}  // namespace

bool CheckBodyWeight(double typed, bool metric, unsigned emptyMessageId, float& kg, std::string& error) {
  error.clear();
  if (typed == 0) {
    error = LoadResString(emptyMessageId);
    return false;
  }
  const int low = metric ? 35 : 75, high = metric ? 225 : 500;
  if (!(typed >= low && typed <= high)) {
    error = FormatRes(IDS_WEIGHT_RANGE, low, high, WeightUnitText(metric).c_str());
    return false;
  }
  const double inKg = metric ? typed : typed / kPoundsPerKilogram;
  kg = static_cast<float>(std::round(inKg * 100.0) / 100.0);
  return true;
}

std::string CheckWeightDifference(double initial, double target, bool metric) {
  const double difference = std::fabs(initial - target);
  // Typed values with one decimal: compare in tenths so that 2.0 is not
  // refused for a rounding error.
  const long tenths = std::lround(difference * 10.0);
  if (metric) return tenths >= 10 ? std::string() : LoadResString(IDS_TARGET_DIFF_KG);
  return tenths >= 20 ? std::string() : LoadResString(IDS_TARGET_DIFF_LB);
}

std::string FormatScaleWeight(double weight, bool oneDecimal) {
  if (oneDecimal) return FormatLocaleNumber(RoundToInt(weight * 10.0) / 10.0, 1);
  return std::to_string(RoundToInt(weight));
}

std::string DescribeIdealWeight(double low, double high, bool oneDecimal, bool metric) {
  const std::string unit = WeightUnitText(metric);
  return FormatRes(IDS_IDEAL_WEIGHT_1DEC, FormatScaleWeight(low, oneDecimal).c_str(),
                   FormatScaleWeight(high, oneDecimal).c_str(), unit.c_str());
}

SDietDurationRange GetDietDurationRange(double initial, double target, bool metric) {
  double pounds = initial - target;
  if (metric) pounds *= kPoundsPerKilogram;
  const double energy = std::fabs(pounds * kKcalPerPound);
  SDietDurationRange range;
  range.shortest = RoundToInt(energy / 1000.0);
  range.longest = RoundToInt(energy / 500.0);
  if (range.shortest > 15) {
    range.weeks = true;
    range.shortest = RoundToInt(range.shortest / 7.0);
    range.longest = RoundToInt(range.longest / 7.0);
  }
  return range;
}

std::string DescribeDietDuration(const SDietDurationRange& range, double target, bool metric, bool oneDecimal) {
  const std::string period = LoadResString(range.weeks ? IDS_PERIOD_WEEKS : IDS_PERIOD_DAYS);
  const std::string unit = WeightUnitText(metric);
  if (oneDecimal)
    return FormatRes(IDS_DIET_DURATION_1DEC, range.shortest, range.longest, period.c_str(), RoundToDecimals(target, 1),
                     unit.c_str());
  return FormatRes(IDS_DIET_DURATION, range.shortest, range.longest, period.c_str(), RoundToInt(target),
                   unit.c_str());
}

int ParseDietDuration(const std::string& text) {
  if (text.empty() || text.size() > 6) return -1;  // a million days ends far past 2038
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  const int n = std::stoi(text);
  return n >= 1 ? n : -1;
}

bool SetDayStart(SDIETGOALS& goals, const CTime& day) {
  int32_t t = 0;
  if (!DayAt(day, 0, 0, 0, t)) return false;
  goals.nStartDate = t;
  return true;
}

bool SetDayEnd(SDIETGOALS& goals, const CTime& day) {
  int32_t t = 0;
  if (!DayAt(day, 23, 59, 59, t)) return false;
  goals.nEndDate = t;
  return true;
}

CTime GetLastGoalDay() { return CTime(2038, 1, 18, 0, 0, 0); }

SDietSummary ComputeDietSummary(double initial, double target, int days, bool metric, bool kilojoules,
                                bool oneDecimal) {
  SDietSummary summary;
  if (days < 1) days = 1;  // the duration page never lets less through
  const double change = target - initial;
  const double pounds = metric ? change * kPoundsPerKilogram : change;
  const double daily = pounds * kKcalPerPound / days;
  const double shown = kilojoules ? daily * 4.184 : daily;
  const std::string energy = LoadResString(kilojoules ? IDS_ENERGY_KILOJOULES_WORD : IDS_ENERGY_CALORIES_WORD);
  const std::string unit = WeightUnitText(metric);
  summary.dailyEnergyChange = RoundToInt(daily);
  if (daily < 0) {
    summary.text = oneDecimal ? FormatRes(IDS_DIET_LOSE_1DEC, RoundToDecimals(-change, 1), unit.c_str(), days, -RoundToInt(shown),
                                          energy.c_str())
                              : FormatRes(IDS_DIET_LOSE, RoundToInt(-change), unit.c_str(), days,
                                          -RoundToInt(shown), energy.c_str());
    summary.healthy = summary.dailyEnergyChange > -kHealthyDailyChange;
  } else {
    summary.text = oneDecimal ? FormatRes(IDS_DIET_GAIN_1DEC, RoundToDecimals(change, 1), unit.c_str(), days, RoundToInt(shown),
                                          energy.c_str())
                              : FormatRes(IDS_DIET_GAIN, RoundToInt(change), unit.c_str(), days, RoundToInt(shown),
                                          energy.c_str());
    summary.healthy = summary.dailyEnergyChange < kHealthyDailyChange;
  }
  summary.text += LoadResString(summary.healthy ? IDS_DIET_HEALTHY : IDS_DIET_UNHEALTHY);
  return summary;
}

void SBmiScale::SetHeight(double heightMetres, bool metricUnits) {
  metric = metricUnits;
  heightSquared = heightMetres * heightMetres;
  const double factor = metric ? 1.0 : kPoundsPerKilogram;
  minWeight = 14.0 * heightSquared * factor;
  maxWeight = 36.0 * heightSquared * factor;
}

void SBmiScale::GetNormalWeightRange(double& low, double& high) const {
  low = WeightAt(18.5);
  high = WeightAt(25.0);
}

double SBmiScale::WeightAt(double bmi) const {
  return bmi * heightSquared * (metric ? 1.0 : kPoundsPerKilogram);
}

int SBmiScale::BmiToX(double bmi, int w) { return RoundToInt((bmi - 14.0) / 22.0 * w); }

int SBmiScale::WeightToX(double weight, int w) const {
  if (!HasScale()) return 0;
  return RoundToInt((weight - minWeight) / (maxWeight - minWeight) * w);
}

std::string SBmiScale::LimitLabel(double bmi, bool oneDecimal) const {
  return FormatScaleWeight(WeightAt(bmi), oneDecimal);
}
