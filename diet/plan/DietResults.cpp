/*
 * Turns a diet's goals, weights and workout totals into four texts and two ratings.
 * ReadDietResultsInput gathers the inputs from the goals, the profile and the diary, and
 * ComputeResults works from that struct alone. Inside it the rounded weight change yields a daily
 * energy balance, which sets the eating rating, while the workouts scaled to a week set the
 * exercise rating. The closing advice is chosen from both ratings, so it has to come last. A diet
 * with no full day behind it skips the averages, which would divide by zero.
 */
#include "diet/plan/DietResults.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/text/CalendarMath.h"
#include "core/food/EnergyNeed.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// Weights arrive in kilograms and are converted only for display, for the comparison with the plan
// and for the energy sum.
constexpr double kPoundsPerKg = 2.20459;
constexpr double kKjPerCal = 4.184;
constexpr char kMoreOften[] = " Consider exercising more often (3 or more times per week)";

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  // vsnprintf cuts a longer text at 511 characters instead of overrunning the buffer, and the
  // format attribute above lets the compiler check the arguments.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A body weight in the profile's unit: whole, or to one decimal.
std::string FormatWeight(double kg, const SDietResultsInput& in) {
  // The argument is kilograms whatever the profile; a value already turned into pounds would be
  // converted twice.
  const bool metric = in.prefUnits == 1;
  const double value = metric ? kg : kg * kPoundsPerKg;
  const std::string label = LoadResString(metric ? IDS_WEIGHT_KG : IDS_BODY_WEIGHT_LB);
  if (in.oneDecimal) return FormatLocaleNumber(value, -1) + " " + label;
  return std::to_string(RoundToInt(value)) + " " + label;
}

// A change of weight per day, where a whole kilogram or pound reads 0: in
// grams for a metric profile ("100 g"), else in pounds to the hundredth
// ("0.22 lb").
std::string FormatDailyWeight(double kg, const SDietResultsInput& in) {
  if (in.prefUnits == 1) return std::to_string(RoundToInt(kg * 1000.0)) + " g";
  return FormatLocaleNumber(kg * kPoundsPerKg, 2) + " " + LoadResString(IDS_BODY_WEIGHT_LB);
}

// Rounds as the weights are shown: 72.46 becomes 72.5 with one decimal and 72 without.
double RoundWeight(double value, bool oneDecimal) {
  return oneDecimal ? RoundToInt(value * 10.0) / 10.0 : RoundToInt(value);
}

}  // namespace

SDietResults ComputeResults(const SDietResultsInput& in) {
  SDietResults out;
  const SDIETGOALS& goals = in.goals;
  const CTime start(static_cast<std::int64_t>(goals.nStartDate));
  // Zero on the first day; each later division by days is guarded against that.
  const int days = DaysBetween(start, in.now);
  const bool metric = in.prefUnits == 1;
  double current = in.currentKg;
  // The change stays in kilograms even for a pound profile, because FormatWeight and the energy
  // sum below convert it themselves.
  double change = static_cast<double>(in.currentKg) - goals.fStartWeight;
  double planned = in.plannedKg;
  if (!metric) {
    current *= kPoundsPerKg;
    planned *= kPoundsPerKg;
  }
  current = RoundWeight(current, in.oneDecimal);
  planned = RoundWeight(planned, in.oneDecimal);
  // Rounding comes before the zero test, so with whole numbers a loss of 0.4 kg counts as no
  // change, both in the weight text and in the energy balance.
  change = RoundWeight(change, in.oneDecimal);

  // As of today.
  if (change == 0.0)
    out.weight = "There is no weight change since you started your diet. ";
  else if (change < 0.0)
    out.weight = Printf("You have lost %s since you started your diet. ", FormatWeight(-change, in).c_str());
  else
    out.weight = Printf("You have gained %s since you started your diet. ", FormatWeight(change, in).c_str());
  const int goal = goals.nDailyEnergy;
  // The position against the plan needs a direction to judge by, so it is left out on the first
  // day and when no goal is set.
  if (days > 0 && goal != 0) {
    const double v = current;
    const double p = planned;
    // A negative goal means losing weight. With a planned 80 the limits are 79.6, 80.4 and 80.8:
    // 79 is ahead, 80.2 on track, 80.5 a little over and 81 over.
    if (goal < 0) {
      if (v < 0.995 * p)
        out.weight += "You are ahead of your goal, but make sure to eat enough.";
      else if (v <= 1.005 * p)
        out.weight += "Congratulations! You are on track with your goal.";
      else if (v <= 1.01 * p)
        out.weight += "You are just a little over your target weight, but not by much.";
      else
        out.weight += "You are over your target weight.";
    } else {
      // The same bands mirrored for gaining, where a weight above the plan is the one that is
      // ahead.
      if (v > 1.005 * p)
        out.weight += "You are ahead of your goal, but make sure not to eat too much.";
      else if (v >= 0.995 * p)
        out.weight += "Congratulations! You are on track with your goal.";
      else if (v >= 0.99 * p)
        out.weight += "You are just a little under your target weight, but not by much.";
      else
        out.weight += "You are under your target weight.";
    }
  }

  // About eating.
  double d = 0.0;
  double perDay = 0.0;
  if (change != 0.0 && days > 0) {
    // Each pound counts as 3500 Cal. A loss of 2 kg in 14 days gives -2 x 2.20459 x 3500 / 14,
    // about -1102 Cal a day, and perDay is about -0.143 kg, shown as 143 g.
    d = change * kPoundsPerKg * 3500.0 / days;
    perDay = change / days;
  }
  const bool kj = in.energyUnit == 1;
  // Only the shown figures go to kilojoules (-500 Cal reads as 2092 kJ to lose); goal and d stay
  // in Cal, so the rating does not depend on the chosen unit.
  const int shownGoal = kj ? RoundToInt(goal * kKjPerCal) : goal;
  const double shownBalance = kj ? d * kKjPerCal : d;
  const std::string unit = LoadResString(kj ? IDS_ENERGY_KJ : IDS_ENERGY_CAL);
  int e = 0;
  // The word carries the direction, so both the energy and the weight are printed without a sign.
  auto average = [&](bool lost) {
    return Printf(" On average, you %s %d %s (%s) per day", lost ? "lost" : "gained",
                  std::abs(RoundToInt(shownBalance)), unit.c_str(), FormatDailyWeight(std::fabs(perDay), in).c_str());
  };
  // Having no goal rates as 2, so the closing advice finds no fault with the eating and turns on
  // exercise alone.
  if (shownGoal == 0) {
    out.eating = "There is no goal set.";
    e = 2;
  } else if (goal < 0) {
    out.eating = Printf("To reach your goal, you must lose %d %s daily.", -shownGoal, unit.c_str());
    // On the first day the rating stays 0, which the advice below takes as nothing known about
    // eating.
    if (days > 0) {
      // A balance of exactly zero reads as lost 0 here and as gained 0 under a gaining goal,
      // following the goal's direction.
      out.eating += average(shownBalance <= 0.0);
      // The bands are fixed amounts of Cal, whatever the size of the goal, and the order of the
      // tests matters since each one relies on those before it. The -1102 of the example passes
      // the first test and stops at the second, rating 2; exactly -500 still rates 3.
      if (d < -1250) {
        out.eating += " which may not be healthy (you should eat more).";
        e = 1;
      } else if (d <= -1000) {
        out.eating += " which is good (you can even consume a little more food).";
        e = 2;
      } else if (d <= -500) {
        out.eating += " which is very good.";
        e = 3;
      } else if (d <= -250) {
        out.eating += " which is good.";
        e = 2;
      } else if (d < 0) {
        out.eating += " which may not be enough to reach your goal.";
        e = 1;
      } else {
        out.eating += " which is not good.";
        e = 1;
      }
    }
  } else {
    out.eating = Printf("To reach your goal, you must gain %d %s daily.", shownGoal, unit.c_str());
    if (days > 0) {
      out.eating += average(shownBalance < 0.0);
      // The losing bands with the sign turned round: 1250 itself still rates 2, and anything above
      // it rates 1.
      if (d > 1250) {
        out.eating += " which is not healthy (you should eat less).";
        e = 1;
      } else if (d >= 1000) {
        out.eating += " which is good (you can consume a little less food).";
        e = 2;
      } else if (d >= 500) {
        out.eating += " which is very good.";
        e = 3;
      } else if (d >= 250) {
        out.eating += " which is good.";
        e = 2;
      } else if (d > 0) {
        out.eating += " which may not be enough to reach your goal.";
        e = 1;
      } else {
        out.eating += " which is not good.";
        e = 1;
      }
    }
  }

  // About exercising.
  double perWeek = 0.0;
  std::int64_t weekly = 0;
  // From a week on the totals are scaled to seven days: 6 workouts of an hour in 14 days become 3
  // a week and 10800 seconds. A shorter diet uses the plain totals, since scaling would turn one
  // workout on the first day into seven a week.
  if (days >= 7) {
    perWeek = static_cast<double>(in.workouts) / days * 7.0;
    weekly = RoundToInt(static_cast<double>(in.workoutSeconds) / days * 7.0);
  } else if (days >= 1) {
    perWeek = in.workouts;
    weekly = in.workoutSeconds;
  }
  const int times = RoundToInt(perWeek);
  // Hours are rounded before they are judged, so 2.6 hours a week already counts as 3.
  const int hours = RoundToInt(static_cast<double>(weekly) / 3600.0);
  const std::string duration = FormatDurationInWords(CTimeSpan(weekly));
  int x = 0;
  if (times >= 3) {
    out.exercising = Printf("You exercise about %d times per week for %s, ", times, duration.c_str());
    if (hours >= 5) {
      out.exercising += "which is excellent.";
      x = 3;
    } else if (hours >= 3) {
      out.exercising += "which is good.";
      x = 3;
    } else {
      out.exercising += "which is good but consider longer workouts.";
      x = 2;
    }
  } else if (times == 2) {
    // Once the diet is long enough to advise exercising more often, the habit
    // needs change: what to do says so too rather than calling it ok.
    out.exercising = Printf("You exercise about twice a week for %s.", duration.c_str());
    const bool advised = days > 5;
    if (advised) out.exercising += std::string(kMoreOften) + ".";
    x = advised ? 1 : 2;
  } else if (times == 1) {
    out.exercising = Printf("You exercise about once a week for %s.", duration.c_str());
    // Training once a week is judged sooner than twice a week: from the fourth day rather than the
    // sixth.
    const bool advised = days > 3;
    if (advised) out.exercising += kMoreOften;
    x = advised ? 1 : 2;
  } else {
    out.exercising =
        "Exercising promotes healthy lifestyle. Aim to exercise weekly for 3 or more hours, over 3 or more days.";
    // Also reached when workouts are so rare that they round to none, such as 1 in 20 days. Before
    // the third day the rating is 0, too early to judge.
    x = days >= 3 ? 1 : 0;
  }

  // What to do.
  if (e >= 2) {
    out.whatToDo = x >= 2   ? "Your eating and exercising habits are ok. Continue what you have been doing."
                   : x == 1 ? "Your eating habits are ok, but consider exercising more."
                            : "Your eating habits are ok. Continue what you have been doing.";
  } else if (e == 1) {
    // A rating of 1 can mean too much or too little, so the balance decides the word. When losing,
    // -1300 asks for more food and -100 for less; with a gaining goal of 500 the limit is 450, so
    // 200 asks for more and 1300 for less.
    const bool more = goal < 0 ? d < -1000 : d < 0.9 * goal;
    const char* word = more ? "more" : "less";
    if (x >= 2)
      out.whatToDo = Printf("Your exercising habits are ok, but consider eating %s.", word);
    else if (x == 1)
      out.whatToDo = Printf("Consider eating %s and exercising more. You should also review your goal.", word);
    else
      out.whatToDo = Printf("Consider eating %s.", word);
  } else {
    out.whatToDo = x >= 2   ? "Your exercising habits are ok. Continue what you have been doing."
                   : x == 1 ? "Consider exercising more."
                            : "There is not enough data to make any recommendation at the moment.";
  }
  out.eatingRating = e;
  out.exerciseRating = x;
  return out;
}

SDietResultsInput ReadDietResultsInput(CZynDoc& document, const CTime& now) {
  SDietResultsInput in;
  in.goals = GetDietGoals();
  in.now = now;
  in.prefUnits = g_currentProfile.PrefUnits;
  in.oneDecimal = g_currentProfile.Use1DecWithBodyWeight != 0;
  in.energyUnit = g_currentProfile.EnergyUnit;
  const CTime start(static_cast<std::int64_t>(in.goals.nStartDate));
  const CTime end(static_cast<std::int64_t>(in.goals.nEndDate));
  // This weight is taken over the whole diet period, while the planned one below is for the given
  // moment.
  in.currentKg = GetWeightForPeriod(start, end);
  in.plannedKg = GetDietGoalWeightOnDate(now);
  // Only workouts that happened: the days counted are the days divided by,
  // from the start to now.
  CWorkout workout;
  // The loop ends at the first workout past the end date or still to come instead of skipping it,
  // so it relies on the workouts being read in date order.
  for (BOOL found = document.m_WorkoutRS.FindFirstWorkoutFromDay(start, workout);
       found && workout.Date <= end && HasWorkoutHappened(workout.Date, now);
       found = document.m_WorkoutRS.ReadWorkoutByDateNext(workout)) {
    ++in.workouts;
    in.workoutSeconds += workout.Duration.GetTotalSeconds();
  }
  // Reached however the loop ended, so the document's workout set is not left open after an early
  // stop.
  document.m_WorkoutRS.Close();
  return in;
}
