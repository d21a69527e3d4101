// Trackable gear: the 28-byte gear block of a Type 29 typed name, the
// conversion of the 36-byte block of older files, and the usage a gear
// collected from the workouts that name it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Time.h"
#include "platform/WinTypes.h"

class CTypedName;
class CZynDatabase;

inline constexpr std::size_t kGearDataSize = 28;
inline constexpr std::size_t kOldGearDataSize = 36;
// Flags bit 0: the usage is counted in duration, else in distance.
inline constexpr std::uint32_t kGearTracksDuration = 0x1;
// Flags bit 2: the base amount and lifespan of a distance gear say their
// unit, bit 1: miles, else kilometres. Without bit 2 (a gear stored before
// they said it) they are taken in the profile's unit.
inline constexpr std::uint32_t kGearInMiles = 0x2;
inline constexpr std::uint32_t kGearUnitKnown = 0x4;

// Seven little-endian 32-bit fields. Times are the low 32 bits of a time
// value; the base amount and the lifespan are in the distance unit they were
// typed in (flags bits 1 and 2), or in hours for a gear counted in duration.
struct SGEARDATA {
  std::uint32_t Flags = 0;
  std::uint32_t Start = 0;  // midnight of the first day counted
  float BaseAmount = 0;     // usage before the start
  std::int32_t Lifespan = 0;
  std::uint32_t Reserved = 0;
  std::uint32_t CacheTime = 0;  // 0: no cache
  float CachedUsage = 0;

  bool TracksDuration() const { return (Flags & kGearTracksDuration) != 0; }
  // The distance unit code (core/text/Units.h: 0 mi, 1 km) of the base
  // amount and the lifespan; -1 when the gear does not say (the profile's).
  int AmountUnit() const;
  // Marks the base amount and the lifespan as typed in that unit (miles, or
  // else kilometres).
  void SetAmountUnit(int unit);

  std::vector<std::uint8_t> Pack() const;
  // Exactly kGearDataSize bytes; false (record unchanged) otherwise.
  bool Unpack(const std::uint8_t* data, std::size_t size);
};

// The 36-byte block of nine fields o0..o8 as the 28-byte block
// [o0, o1, o3, o4, o5, o6, o8], every field copied bit for bit. False (out
// unchanged) for a block of any other size.
bool ConvertOldGearBlob(const std::vector<std::uint8_t>& old, std::vector<std::uint8_t>& out);

// The usage of the gear from the workouts of the current profile before
// `date` (a workout at exactly `date` does not count): seconds for a gear
// counted in duration, else the distance in the preferred unit. Not the
// base amount. 1 when the usage is valid; 0 (usage 0) when `date` lies
// before the gear's start. A record that is not a 28-byte gear gives usage
// 0 and 1. Reads the Workout table by column name, so it also counts the
// workouts of a file whose Workout table has no Template column yet.
BOOL ComputeGearUsage(CZynDatabase& database, float& usage, const CTypedName& gear,
                      const CTime& date);
// The same on the open diary (core/db/DiaryAccess.h); with none open, nothing
// is counted.
BOOL ComputeGearUsage(float& usage, const CTypedName& gear, const CTime& date);
