// The 44-byte profile block that the 3.00 upgrade writes into each profile's
// record (Typed_Name_Local, Type 7, Id 25007), read from the profile's key
// of the settings store the way versions before 3.00 kept it there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Registry.h"

inline constexpr std::size_t kProfileRecordSize = 44;

// Eleven little-endian 32-bit fields, in this order.
struct SPROFILERECORD {
  std::int32_t Gender = -1;
  float Height = 0;  // cm
  std::int32_t Year = 0;
  std::int32_t ActivityLevel = 0;
  std::int32_t MaxHR = 0;
  float Weight = 0;  // kg
  std::int32_t WeightDate = 0;
  std::int32_t PrefUnits = 0;  // 1 metric, 0 US units
  std::int32_t EnergyUnit = 0;
  std::int32_t Use1DecWithBodyWeight = 0;
  std::int32_t PrefFirstWeekday = 1;

  std::vector<std::uint8_t> Pack() const;
  // Exactly kProfileRecordSize bytes; false (record unchanged) otherwise.
  bool Unpack(const std::uint8_t* data, std::size_t size);
};

// The block from a profile key ("Profiles\NNNN"): the DWORDs of its
// "Profile" and "TrainingZones" sections, each missing or mistyped value
// giving its default. Height and weight are kept in hundredths, read
// unsigned; PrefUnits defaults to the user's measurement system.
SPROFILERECORD ReadProfileRecord(const HKEY& profileKey);
