#include "workouts/items/GearUsageText.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "core/profile/GearUsage.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/records/Workout.h"
#include "platform/Time.h"

namespace {

constexpr char kCurrent[] = "<font color=\"#000080\">Current: %s</font>";
constexpr char kRemainingRed[] = "<br><font color=\"red\">Remaining: %s</font>";
constexpr char kRemainingGreen[] = "<br><font color=\"green\">Remaining: %s</font>";

std::string Printf(const char* format, const char* a) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

// Rounded half away from zero, in 64 bits.
std::int64_t Round64(double value) { return static_cast<std::int64_t>(std::llround(value)); }

// A distance in the profile's unit with the profile's decimals: "120.5 km".
std::string DistanceText(double value) {
  return FormatDistance(-1, value, -1) + " " + GetDistanceUnitText();
}

bool ReadGear(const CTypedName& gear, SGEARDATA& data) {
  return data.Unpack(gear.Blob.data(), gear.Blob.size());
}

// A distance gear's base amount or lifespan in the profile's unit: the
// workouts' distances are converted to it, so are the gear's own figures.
double InPreferredUnit(const SGEARDATA& data, double value) {
  const int unit = data.AmountUnit();
  if (unit < 0 || value == 0) return value;
  return ConvertDistanceToPreferredUnit(unit, static_cast<float>(value));
}

}  // namespace

void FormatGearUsageHtml(const CWorkout& workout, std::string& text, const CTypedName& gear,
                         float usage) {
  text.clear();
  SGEARDATA data;
  if (!ReadGear(gear, data)) return;
  if (static_cast<std::int64_t>(data.Start) > workout.Date.GetTime()) return;

  const std::int64_t lifespan = data.Lifespan;
  if (data.TracksDuration()) {
    const std::int64_t current =
        Round64(static_cast<double>(usage) + static_cast<double>(data.BaseAmount) * 3600.0 +
                static_cast<double>(workout.Duration.GetTotalSeconds()));
    text = Printf(kCurrent, FormatDurationHours(CTimeSpan(current)).c_str());
    if (lifespan == 0) return;
    const std::int64_t remaining = lifespan * 3600 - current;
    if (remaining < 1)
      text += Printf(kRemainingRed, FormatDurationHours(CTimeSpan(0)).c_str());
    else
      text += Printf(kRemainingGreen, FormatDurationHours(CTimeSpan(remaining)).c_str());
    return;
  }

  // What is left is worked out from the distance itself, before either is
  // rounded for its text: 120.5 of 800 km leave 679.5 km, not 679.
  const double distance =
      workout.Distance != 0 ? ConvertDistanceToPreferredUnit(workout.Distance_Unit, workout.Distance) : 0;
  const double current =
      distance + static_cast<double>(usage) + InPreferredUnit(data, static_cast<double>(data.BaseAmount));
  text = Printf(kCurrent, DistanceText(current).c_str());
  if (lifespan == 0) return;
  const double remaining = InPreferredUnit(data, static_cast<double>(lifespan)) - current;
  if (remaining <= 0)
    text += Printf(kRemainingRed, "0");
  else
    text += Printf(kRemainingGreen, DistanceText(remaining).c_str());
}

SGearRowTexts MakeGearRowTexts(const CTypedName& gear, float usage) {
  SGearRowTexts row;
  SGEARDATA data;
  if (!ReadGear(gear, data)) return row;
  const bool duration = data.TracksDuration();
  const double base = duration ? static_cast<double>(data.BaseAmount) * 3600.0 : data.BaseAmount;
  if (duration) {
    const std::int64_t current = Round64(static_cast<double>(usage) + base);
    row.current = FormatDurationHours(CTimeSpan(current));
    if (data.Lifespan == 0) return row;
    const std::int64_t lifespan = static_cast<std::int64_t>(data.Lifespan) * 3600;
    row.remainingValue = lifespan > current ? lifespan - current : 0;
    row.remaining = FormatDurationHours(CTimeSpan(row.remainingValue));
    return row;
  }
  // A distance is worked out whole and rounded only for its text.
  const double current = static_cast<double>(usage) + InPreferredUnit(data, base);
  row.current = DistanceText(current);
  if (data.Lifespan == 0) return row;
  const double remaining =
      std::max(0.0, InPreferredUnit(data, static_cast<double>(data.Lifespan)) - current);
  row.remainingValue = static_cast<std::int64_t>(std::ceil(remaining));
  row.remaining = DistanceText(remaining);
  return row;
}
