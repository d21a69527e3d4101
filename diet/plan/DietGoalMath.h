// The numbers behind the diet goals: the body-weight checks, the range of
// safe diet durations, the daily energy change and its summary, the goal's
// day bounds, and the BMI chart's scale. No window: the diet wizard's pages
// and the BMI chart show what these compute.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Time.h"

struct SDIETGOALS;

inline constexpr double kKcalPerPound = 3500.0;
// A daily change is healthy when its size stays below this many kcal.
inline constexpr int kHealthyDailyChange = 1000;

// --- Body weight ---

// Checks a body weight typed in the preferred unit (kg when metric, else lb):
// 0 gives the text of emptyMessageId; a weight outside 35-225 kg or 75-500 lb
// the range message. On success kg is the weight in kilograms rounded to two
// decimals and error is empty.
bool CheckBodyWeight(double typed, bool metric, unsigned emptyMessageId, float& kg, std::string& error);

// The target must differ from the initial weight by at least 1 kg or 2 lb
// (typed values); the refusal text, or "" when accepted.
std::string CheckWeightDifference(double initial, double target, bool metric);

// A weight of the BMI scale as the ideal-weight text and the BMI chart's
// limits write it: to the tenth with one decimal ("53.5", "72.0"), else whole.
std::string FormatScaleWeight(double weight, bool oneDecimal);
// The ideal-weight text for the normal range, given and shown in kg
// (`metric`) or lb, with the unit: "... between 57 and 77 kg."
std::string DescribeIdealWeight(double low, double high, bool oneDecimal, bool metric);

// --- Duration ---

struct SDietDurationRange {
  int shortest = 0;  // at 1000 kcal a day
  int longest = 0;   // at 500 kcal a day
  bool weeks = false;
};

// The range for a change from initial to target weight in the preferred
// unit; counts in weeks when the shortest is above 15 days.
SDietDurationRange GetDietDurationRange(double initial, double target, bool metric);
// "It will take between …" for the range and target.
std::string DescribeDietDuration(const SDietDurationRange& range, double target, bool metric, bool oneDecimal);

// A duration typed into the "In" field: digits only, at least 1 and small
// enough that the end day stays within 32-bit times. -1 when refused.
int ParseDietDuration(const std::string& text);

// --- Goal days ---

// The local 00:00:00 and 23:59:59 of a time's day as 32-bit times; false
// (and goals untouched) when the day lies outside their range.
bool SetDayStart(SDIETGOALS& goals, const CTime& day);
bool SetDayEnd(SDIETGOALS& goals, const CTime& day);
// The last day the goal dates can hold: 18 January 2038.
CTime GetLastGoalDay();

// --- Summary ---

struct SDietSummary {
  int dailyEnergyChange = 0;  // kcal, negative for a loss
  bool healthy = false;
  std::string text;           // with its font tag, for an HTML label
};

// The daily change for going from initial to target weight (preferred
// unit) over the goal's days, and the summary text in the energy unit.
SDietSummary ComputeDietSummary(double initial, double target, int days, bool metric, bool kilojoules,
                                bool oneDecimal);

// --- BMI chart scale ---

struct SBmiScale {
  double heightSquared = 0;  // m²
  double minWeight = 0;      // at BMI 14, in the chart's unit
  double maxWeight = 0;      // at BMI 36
  bool metric = false;

  // From a height in metres.
  void SetHeight(double heightMetres, bool metricUnits);
  bool HasScale() const { return maxWeight > minWeight; }
  // Normal weights (BMI 18.5 to 25) in the chart's unit.
  void GetNormalWeightRange(double& low, double& high) const;
  // x of a BMI for a drawing width w (client width minus 1).
  static int BmiToX(double bmi, int w);
  // x of a weight in the chart's unit; 0 without a scale.
  int WeightToX(double weight, int w) const;
  // The weight at a BMI, in the chart's unit.
  double WeightAt(double bmi) const;
  // The weight shown at a category limit (18.5, 25 or 30), written as the
  // ideal-weight text writes the normal range (FormatScaleWeight).
  std::string LimitLabel(double bmi, bool oneDecimal) const;
};
