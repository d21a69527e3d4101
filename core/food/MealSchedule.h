// The meal schedule: which meal type is eaten from which time of day, and its
// share of the day's energy. Stored as the Blob of the meal-schedule settings
// row (Type 28), one 12-byte little-endian entry per meal.
#pragma once

#include <cstdint>

struct SMEALSCHEDULEENTRY {
  int32_t nMealType = 0;  // meal type (0 breakfast, 1 lunch, 2 dinner, ...)
  int32_t nMinutes = 0;   // start, in minutes after midnight
  int32_t nPercent = 0;   // share of the day's energy, in percent
};

inline constexpr int kMealScheduleEntrySize = 12;
