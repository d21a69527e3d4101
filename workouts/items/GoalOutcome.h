// The workout and weight goal without a window: the sentence that says
// whether the goal is met, the goal line's points, and the one function
// through which the goal dialog has its period charted (defined beside the
// chart series builder in views/chart, which workouts/ may not include).
#pragma once

#include <string>
#include <vector>

class CChartModel;
class CPeriod;
class CZynDoc;

enum : int { kGoalWeightLoss = 0, kGoalWeightGain = 1, kGoalDuration = 2, kGoalDistance = 3 };

struct SGoalOutcome {
  std::string text;
  bool success = false;
};

// The outcome for the goal G and the last value L: unitText is the weight
// unit ("kg"/"lb") or the distance unit in lower case; durationUnit 0 hours,
// 1 minutes. A weight's difference reads to the profile's body-weight
// decimals (FormatBodyWeightNumber), a distance's to a tenth.
SGoalOutcome GetGoalOutcome(int type, float goal, float last, const std::string& unitText, int durationUnit);

// The label of the goal's value for its type: "Target weight:" for the
// weight goals, "Total duration:" and "Total distance:" for the period's
// totals.
const char* GetGoalValueLabel(int type);

// A goal dialog opened before any fitness goal was kept starts from the
// diet's target weight: true, with the type (loss when the target lies
// below the diet's start weight, else gain) and the target in the profile's
// weight unit (kg, or lb rounded to one decimal when english), when the diet
// goal is set (dietSet) with a target above 0; false otherwise.
struct SDIETGOALS;
bool GetGoalFromDiet(const SDIETGOALS& diet, bool dietSet, bool english, int& type, float& value);

// n points from the first value to the goal in equal steps (one point: the
// first value).
std::vector<double> GetGoalLine(float first, float goal, int count);

struct SGoalSeries {
  int records = 0;    // records the collector used
  float first = 0;    // the first weight, or the first non-zero running total
  float last = 0;     // the last weight, or the final total
};

// Charts the period for the goal type into the chart: two series, 0 the
// goal line (left for the caller to fill) in RGB(208, 224, 224) and 1 the
// values (weights RGB(224, 92, 0); the running total of durations, in hours
// for unit 0 or minutes for 1, in blue; the running total of distances in
// the distance unit given, RGB(0, 128, 32)). The period is computed.
SGoalSeries BuildGoalSeries(CZynDoc* doc, CChartModel& chart, const CPeriod& period, int type, int unit);
