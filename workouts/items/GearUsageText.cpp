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

constexpr char kCurrentDuration[] = "<font color=\"#000080\">Current: %s</font>";
constexpr char kCurrentDistance[] = "<font color=\"#000080\">Current: %" PRId64 " %s</font>";
constexpr char kRemainingRed[] = "<br><font color=\"red\">Remaining: %s</font>";
constexpr char kRemainingGreen[] = "<br><font color=\"green\">Remaining: %s</font>";

std::string Printf(const char* format, const char* a) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

std::string Printf(const char* format, std::int64_t value, const char* unit) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, value, unit);
  return buffer;
}

// Rounded half away from zero, in 64 bits.
std::int64_t Round64(double value) { return static_cast<std::int64_t>(std::llround(value)); }

std::string DistanceText(std::int64_t value, const std::string& unit) {
  return Printf("%" PRId64 " %s", value, unit.c_str());
}

bool ReadGear(const CTypedName& gear, SGEARDATA& data) {
  return data.Unpack(gear.Blob.data(), gear.Blob.size());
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
    text = Printf(kCurrentDuration, FormatDurationHours(CTimeSpan(current)).c_str());
    if (lifespan == 0) return;
    const std::int64_t remaining = lifespan * 3600 - current;
    if (remaining < 1)
      text += Printf(kRemainingRed, FormatDurationHours(CTimeSpan(0)).c_str());
    else
      text += Printf(kRemainingGreen, FormatDurationHours(CTimeSpan(remaining)).c_str());
    return;
  }

  const std::string unit = GetDistanceUnitText();
  const double distance =
      workout.Distance != 0 ? ConvertDistanceToPreferredUnit(workout.Distance_Unit, workout.Distance) : 0;
  const std::int64_t current =
      Round64(distance + static_cast<double>(usage) + static_cast<double>(data.BaseAmount));
  text = Printf(kCurrentDistance, current, unit.c_str());
  if (lifespan == 0) return;
  const std::int64_t remaining = lifespan - current;
  if (remaining < 1)
    text += Printf(kRemainingRed, "0");
  else
    text += Printf(kRemainingGreen, DistanceText(remaining, unit).c_str());
}

SGearRowTexts MakeGearRowTexts(const CTypedName& gear, float usage) {
  SGearRowTexts row;
  SGEARDATA data;
  if (!ReadGear(gear, data)) return row;
  const bool duration = data.TracksDuration();
  const double base = duration ? static_cast<double>(data.BaseAmount) * 3600.0 : data.BaseAmount;
  const std::int64_t current = Round64(static_cast<double>(usage) + base);
  const std::string unit = duration ? std::string() : GetDistanceUnitText();
  auto show = [&](std::int64_t value) {
    return duration ? FormatDurationHours(CTimeSpan(value)) : DistanceText(value, unit);
  };
  row.current = show(current);
  if (data.Lifespan == 0) return row;
  const std::int64_t lifespan = static_cast<std::int64_t>(data.Lifespan) * (duration ? 3600 : 1);
  row.remainingValue = lifespan > current ? lifespan - current : 0;
  row.remaining = show(row.remainingValue);
  return row;
}
