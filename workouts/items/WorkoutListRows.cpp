/*
 * Turns workouts into the texts, sums and order of a list without touching any window.
 * FillWorkoutRowNames looks up the names of a row once and keeps them in it; GetWorkoutCellText
 * and CompareWorkoutRows then read those kept names, so a row must be filled again after its
 * workout changes. The totals are a running sum that SWorkoutTotals::Add moves up or down, and
 * GetWorkoutTotalsText formats it. Column numbers tie the heading table, the two cell functions
 * and the comparison together. Units and decimals follow the current profile.
 */
#include "workouts/items/WorkoutListRows.h"

#include <cstdio>

#include "core/text/LocaleFormat.h"
#include "core/profile/PersonalBests.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "resources/StringTable.h"

namespace {

constexpr DWORD kStrengthWorkout = 0x1;
constexpr DWORD kLapWorkout = 0x40;
constexpr WORD kTypeCardioCourse = 2;
constexpr WORD kTypeStrengthPlace = 5;
constexpr WORD kTypeCustomField = 8;
constexpr float kPoundsPerKg = 2.20459f;

struct SColumn {
  const char* heading;
  int width;
};
// The position in the table is the column number that the switches below use, so moving an entry
// means changing them too. A missing entry would leave a null heading, which the compiler accepts.
constexpr SColumn kColumns[kWorkoutListColumns] = {
    {"Activity", 100},       {"Date", 100},           {"Duration", 100},
    {"Route/Location", 140}, {"Weather", 90},         {"Exertion/Rating", 90},
    {"Heart Rate", 90},      {"Sets", 90},            {"Custom Field 1", 100},
    {"Custom Field 2", 100}, {"Custom Field 3", 100}, {"Custom Field 4", 100},
};

// The format must take the int first and may then take one %s; a format without %s simply ignores
// the text. A result over 255 characters is cut off.
std::string Printf(const char* format, int value, const std::string& text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, value, text.c_str());
  return buffer;
}

// The conversion isn't told the unit: the caller's label has to agree with the unit
// KcalToEnergyUnitRounded converts to.
std::string EnergyText(int kcal, const std::string& unit) {
  return Printf("%d %s", KcalToEnergyUnitRounded(kcal), unit);
}

bool IsStrength(const CWorkout& w) { return (w.Workout_Data & kStrengthWorkout) != 0; }

// The index must be 0 to 3, as nothing checks it here. The cell stays empty when the workout has
// no field in that slot or the field's definition isn't found.
void CustomField(CZynDoc& doc, const CWorkout& w, int index, SWorkoutCellText& cell) {
  const std::int16_t ids[] = {w.Field_Int_1, w.Field_Int_2, w.Field_Int_3, w.Field_Int_4};
  const float values[] = {w.Field_Double_1, w.Field_Double_2, w.Field_Double_3, w.Field_Double_4};
  if (ids[index] == 0) return;
  CTypedName field;
  if (!doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(ids[index]), kTypeCustomField,
                                            field)) {
    return;
  }
  cell.line1 = field.Name + ":";
  cell.line2 = FormatCustomFieldText(field, values[index]);
}

// Case-blind, an empty name before any other.
int CompareNames(const std::string& a, const std::string& b) {
  // With "" and "Run" this gives 0 - 1 = -1, so the empty name comes first; two empty names give
  // 0.
  if (a.empty() || b.empty()) return (a.empty() ? 0 : 1) - (b.empty() ? 0 : 1);
  return CompareNoCase(a, b);
}

template <typename T>
int Sign(T a, T b) {
  // Needs no more than operator< of the type, so it serves times and numbers alike.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// The distance is converted before it is summed, so a workout has to be taken away under the same
// preferred unit it was added in.
void SWorkoutTotals::Add(const CWorkout& workout, int sign) {
  count += sign;
  duration += sign * workout.Duration.GetTotalSeconds();
  energy += sign * workout.Calories;
  distance += static_cast<float>(sign) *
              ConvertDistanceToPreferredUnit(workout.Distance_Unit, workout.Distance);
  // Taking away the last workout resets the sums, which also drops the rounding error that float
  // additions leave in the distance.
  if (count <= 0) *this = SWorkoutTotals{};
}

std::string FormatWorkoutDistance(const CWorkout& workout) {
  if (IsStrength(workout) || workout.Distance == 0) return {};
  return FormatShownDistance(workout.Distance, workout.Distance_Unit);
}

std::string FormatWorkoutTotalDistance(const SWorkoutTotals& totals) {
  // A sum left by workouts taken away may be a rounding error above 0.
  if (totals.distance <= 0.0005f) return {};
  return FormatDistance(-1, totals.distance, GetProfileDistanceUnit());
}

const char* GetWorkoutListHeading(int column) {
  // A column outside the table gives an empty heading here and a width of 0 below, so callers may
  // pass one.
  return column >= 0 && column < kWorkoutListColumns ? kColumns[column].heading : "";
}

int GetWorkoutListColumnWidth(int column) {
  return column >= 0 && column < kWorkoutListColumns ? kColumns[column].width : 0;
}

std::string GetWorkoutPlaceName(CZynDoc& doc, const CWorkout& workout, const std::string& missing) {
  if (workout.Course == 0) return {};
  CTypedName place;
  // Course holds an id for both kinds of workout, so the strength bit decides in which type the id
  // is looked up.
  const WORD type = IsStrength(workout) ? kTypeStrengthPlace : kTypeCardioCourse;
  if (doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(workout.Course), type, place)) {
    return place.Name;
  }
  return missing;
}

void FillWorkoutRowNames(CZynDoc& doc, SWorkoutRow& row, const std::string& missingPlace) {
  row.activity = doc.GetActivityName(row.workout.Activity);
  row.image = doc.GetActivityImage(row.workout.Activity, nullptr);
  row.place = GetWorkoutPlaceName(doc, row.workout, missingPlace);
}

SWorkoutCellText GetWorkoutCellText(CZynDoc& doc, const SWorkoutRow& row, int column,
                                    const std::string& energyUnit) {
  const CWorkout& w = row.workout;
  SWorkoutCellText cell;
  switch (column) {
    case 0:
      cell.line1 = row.activity;
      break;
    case 1:
      cell.line1 = FormatShortDate(w.Date);
      cell.line2 = "at " + FormatTimeOfDayShort(w.Date);
      break;
    case 2:
      cell.line1 = FormatWorkoutDuration(w.Duration);
      // The fat is nested under the energy: a workout with 0 calories shows neither.
      if (w.Calories != 0) {
        cell.line2 = EnergyText(w.Calories, energyUnit);
        if (w.Fat != 0) {
          const bool metric = g_currentProfile.PrefUnits != 0;
          // Fat is kept in kilograms: 0.5 is shown as 0.5 x 2.20459 = 1.10 lb unless the profile
          // is metric.
          cell.line2 += " (" + FormatLocaleNumber(metric ? w.Fat : w.Fat * kPoundsPerKg, 2) +
                        (metric ? " kg)" : " lb)");
        }
      }
      break;
    case 3:
      cell.line1 = row.place;
      // Strength workouts use the second line for warm-up and cool-down: 5 and 10 give "5 min/10
      // min", and a cool-down alone gives "10 min" without the slash.
      if (IsStrength(w)) {
        if (w.Duration_Warmup != 0) cell.line2 = Printf("%d min", int(w.Duration_Warmup), "");
        if (w.Duration_Cooldown != 0) {
          if (!cell.line2.empty()) cell.line2 += "/";
          cell.line2 += Printf("%d min", int(w.Duration_Cooldown), "");
        }
      } else {
        cell.line2 = FormatWorkoutDistance(w);
        if (w.Pace != 0 && w.Pace_Unit != -1) cell.line2 += ", " + FormatSpeed(ShownPaceUnit(w.Pace_Unit), w.Pace, true);
        if (const SKeptHeight ascent = w.GetKeptAscent(); ascent != SKeptHeight{})
          cell.line2 += ", " + FormatAscent(ascent);
      }
      break;
    case 4: {
      if (IsStrength(w)) break;
      // The low three bytes are condition, wind and humidity: 0x030201 gives condition 1, wind 2
      // and humidity 3.
      const int condition = static_cast<int>(w.Weather & 0xFF);
      const int wind = static_cast<int>((w.Weather >> 8) & 0xFF);
      const int humidity = static_cast<int>((w.Weather >> 16) & 0xFF);
      // Conditions 1 to 7 become pictures 0 to 6; any other value keeps -1, so no picture is
      // drawn.
      if (condition >= 1 && condition <= 7) cell.image = condition - 1;
      cell.line1 = FormatTemperature(w.GetKeptTemperature());
      if (humidity != 0) cell.line2 = doc.GetHumidityText(humidity);
      if (wind != 0) {
        if (!cell.line2.empty()) cell.line2 += ", ";
        // Wind 1 has its own wording, since adding " wind" to a name wouldn't read well for calm
        // air.
        cell.line2 += wind == 1 ? std::string("No wind") : doc.GetWindText(wind) + " wind";
      }
      break;
    }
    case 5:
      if (w.Exertion >= 0) cell.line1 = doc.GetEffortName(w.Exertion);
      // A personal best without a rating still needs its text, so the bit is tested beside the -1
      // of an unset rating.
      if (w.Rating != -1 || (w.Workout_Data & kWorkoutPersonalBest) != 0) {
        cell.line2 = doc.GetWorkoutRatingText(w);
      }
      break;
    case 6:
      // The average heart rate governs the whole cell: without it neither the maximum nor the zone
      // appears. 142 with a maximum of 171 gives "142/171", without one "142".
      if (w.HR > 0) {
        char buffer[64];
        if (w.HR_Max > 0) {
          std::snprintf(buffer, sizeof buffer, "%d/%d", int(w.HR), int(w.HR_Max));
        } else {
          std::snprintf(buffer, sizeof buffer, "%d", int(w.HR));
        }
        cell.line1 = buffer;
        if (w.Zone != 0) {
          cell.line2 = w.Pct != 0
                           ? Printf("Zone %d (%s%%)", w.Zone, FormatLocaleNumber(w.Pct, 1))
                           : Printf("Zone %d", w.Zone, "");
        }
      }
      break;
    case 7: {
      const int n = w.Workout_Set_Count;
      if (n <= 0) break;
      // The strength bit is tested before the lap bit, so a workout with both counts exercises.
      const char* noun = IsStrength(w) ? (n < 2 ? "exercise" : "exercises")
                         : (w.Workout_Data & kLapWorkout) ? (n < 2 ? "lap" : "laps")
                                                          : (n < 2 ? "interval" : "intervals");
      cell.line1 = Printf("%d %s", n, noun);
      break;
    }
    case 8:
    case 9:
    case 10:
    case 11:
      // Columns 8 to 11 become the indexes 0 to 3 that CustomField requires.
      CustomField(doc, w, column - kWorkoutListFirstCustomColumn, cell);
      break;
    default:
      break;
  }
  return cell;
}

SWorkoutCellText GetWorkoutTotalsText(const SWorkoutTotals& totals, int column,
                                      const std::string& energyUnit) {
  SWorkoutCellText cell;
  switch (column) {
    case 0:
      cell.line1 = "Total";
      break;
    case 1:
      cell.line1 = FormatWorkoutCount(totals.count);
      break;
    case 2:
      cell.line1 = FormatTimeSpan(totals.duration, g_currentProfile.UseSeconds != 0);
      // The kcal sum is converted once, so in kJ it can differ slightly from the sum of the
      // rounded numbers in the rows.
      cell.line2 = EnergyText(totals.energy, energyUnit);
      break;
    case 3:
      cell.line1 = FormatWorkoutTotalDistance(totals);
      break;
    default:
      break;
  }
  return cell;
}

std::string FormatWorkoutCount(int count) {
  return Printf(count < 2 ? "%d workout" : "%d workouts", count, "");
}

int CompareWorkoutRows(const SWorkoutRow* a, const SWorkoutRow* b, int column, bool ascending) {
  // Returning before the direction is applied keeps a null row last in both orders; two null rows
  // are equal.
  if (a == nullptr || b == nullptr) return (a == nullptr ? 1 : 0) - (b == nullptr ? 1 : 0);
  const CWorkout& x = a->workout;
  const CWorkout& y = b->workout;
  int result = 0;
  switch (column) {
    case 0: result = CompareNames(a->activity, b->activity); break;
    case 1: result = Sign(x.Date, y.Date); break;
    case 2: result = Sign(x.Duration.GetTotalSeconds(), y.Duration.GetTotalSeconds()); break;
    case 3: result = CompareNames(a->place, b->place); break;
    // Stored in °C in either unit system: the order of the shown values
    // (a step apart within one degree Celsius).
    case 4:
      result = Sign(x.GetTemperature(), y.GetTemperature());
      if (result == 0) result = Sign(x.GetKeptTemperature().fahrenheitStep, y.GetKeptTemperature().fahrenheitStep);
      break;
    case 5: {
      // 4 - exertion, an unset exertion counted as -1.
      const int ex = x.Exertion < 0 ? -1 : 4 - x.Exertion;
      const int ey = y.Exertion < 0 ? -1 : 4 - y.Exertion;
      result = Sign(ex, ey);
      break;
    }
    case 6: result = Sign(int(x.HR), int(y.HR)); break;
    // Columns from 7 up compare as equal, so they give a sort no order of their own.
    default: break;
  }
  // Descending flips everything above, so empty names and unset exertions move to the end.
  return ascending ? result : -result;
}
