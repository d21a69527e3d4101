/*
 * Judges a weight, duration or distance goal against the last value reached and words the result,
 * and supplies a goal's value, label and chart line. The functions keep no state; the goal type
 * ties them together. GetGoalFromDiet derives a type and target from the diet, and GetGoalOutcome
 * uses the type to choose the direction of its comparison, the wording and the rounding. Weight
 * loss is the one type where ending below the goal is success.
 */
#include "workouts/items/GoalOutcome.h"

#include <cstdint>
#include <cstdio>

#include "core/profile/ProfileSettings.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/text/NumberHelpers.h"

namespace {

// A weight difference to the profile's body-weight decimals: 68.5 to 63 kg
// is "5.5 kg" with one decimal, "6 kg" without.
std::string FormatWeightChange(const char* format, float value, const std::string& unit) {
  const std::string number = FormatBodyWeightNumber(value);
  char text[256];
  std::snprintf(text, sizeof text, format, number.c_str(), unit.c_str());
  return text;
}

std::string FormatTenths(const char* format, float value, const std::string& unit) {
  // The locale's separator, as every number the user reads.
  std::string number = FormatLocaleNumber(value, 1);
  char text[256];
  std::snprintf(text, sizeof text, format, number.c_str(), unit.c_str());
  return text;
}

// Adds half a second and truncates, which rounds to the nearest second only for values not below
// 0; callers therefore pass differences in their positive direction.
std::string Span(double seconds) { return FormatTimeSpan(static_cast<std::int64_t>(seconds + 0.5), false); }

}  // namespace

SGoalOutcome GetGoalOutcome(int type, float goal, float last, const std::string& unitText, int durationUnit) {
  SGoalOutcome outcome;
  const float diff = last - goal;
  // A last value less than 0.1 from the goal on either side counts as met, in whatever unit was
  // passed: for a duration that is 6 minutes in hours but 6 seconds in minutes.
  if (diff > -0.1f && diff < 0.1f) {
    outcome.text = "Congratulations! You met your goal!";
    outcome.success = true;
    return outcome;
  }
  switch (type) {
    case kGoalWeightLoss:
      outcome.success = last < goal;
      outcome.text = outcome.success
                         ? FormatWeightChange("Congratulations! You exceeded your goal by %s %s!", goal - last, unitText)
                         : FormatWeightChange("You need to lose %s %s to achieve your goal.", last - goal, unitText);
      break;
    case kGoalWeightGain:
      outcome.success = last > goal;
      outcome.text = outcome.success
                         ? FormatWeightChange("Congratulations! You exceeded your goal by %s %s!", last - goal, unitText)
                         : FormatWeightChange("You need to gain %s %s to achieve your goal.", goal - last, unitText);
      break;
    case kGoalDuration: {
      // Brings both units to seconds: 8.5 of 10 hours gives 30600 seconds done and 5400 still to
      // add.
      const double scale = durationUnit == 1 ? 60.0 : 3600.0;
      const std::string done = Span(last * scale);
      outcome.success = last > goal;
      char text[256];
      if (outcome.success)
        std::snprintf(text, sizeof text, "Congratulations! You have completed %s and exceeded your goal by %s!",
                      done.c_str(), Span((last - goal) * scale).c_str());
      else
        std::snprintf(text, sizeof text, "You have completed %s and need to add %s to achieve your goal.",
                      done.c_str(), Span((goal - last) * scale).c_str());
      outcome.text = text;
      break;
    }
    // Distances land here, as does a type without its own case.
    default:
      outcome.success = last > goal;
      outcome.text = outcome.success
                         ? FormatTenths("Congratulations! You exceeded your goal by %s %s!", last - goal, unitText)
                         : FormatTenths("You need to add %s %s to achieve your goal.", goal - last, unitText);
      break;
  }
  return outcome;
}

bool GetGoalFromDiet(const SDIETGOALS& diet, bool dietSet, bool english, int& type, float& value) {
  // The negated comparison also refuses a NaN target. On false, type and value keep what the
  // caller had in them.
  if (!dietSet || !(diet.fGoalWeight > 0.0f)) return false;
  // A target equal to the start weight counts as a gain.
  type = diet.fGoalWeight < diet.fStartWeight ? kGoalWeightLoss : kGoalWeightGain;
  // Scaling by 10 around the rounding keeps one decimal: 63 kg becomes 138.9 lb.
  value = english ? static_cast<float>(RoundToInt(diet.fGoalWeight * kPoundsPerKilogram * 10.0) / 10.0)
                  : diet.fGoalWeight;
  return true;
}

const char* GetGoalValueLabel(int type) {
  switch (type) {
    case kGoalDuration: return "Total duration:";
    case kGoalDistance: return "Total distance:";
    default: return "Target weight:";
  }
}

std::vector<double> GetGoalLine(float first, float goal, int count) {
  std::vector<double> points;
  // From 70 to 64 with 4 points gives 70, 68, 66, 64. A single point is handled apart because
  // count - 1 would divide by 0; a count of 0 or less gives no points.
  for (int i = 0; i < count; ++i)
    points.push_back(count == 1 ? first : first + i * static_cast<double>(goal - first) / (count - 1));
  return points;
}
