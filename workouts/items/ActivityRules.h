// What the activity editor and the Activity Organizer decide without a
// window: the calorie factor of a custom activity from the user's energy
// statement and back, and the saved custom activity filter.
//
// A custom activity stores the factor x 10, truncated, in the low 16 bits of
// its Name_Data_Ex; a factor whose tenfold does not fit there is refused.
//
// The activity filter row's Blob (little-endian): int32 at 0 the current
// filter of built-in activities, int32 at 4 the saved custom filter's
// built-in mask, int32 at 8 its count n of custom activities, and from 12
// their n int16 activity identifiers (minus the typed-name Id).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

class BLOBEX;

// Intensity of an energy statement ("Low", "Medium", "High").
enum : int { kIntensityLow = 0, kIntensityMedium = 1, kIntensityHigh = 2 };

// The factor of "I burn `energy` (kJ when `kilojoules`, else kcal) when I
// exercise for `minutes` at `intensity`" for a body weight in kg: 0 for a
// weight of 0 or less. Products are formed in extended precision and the
// result kept as a float, as the stored factors always were.
float ComputeActivityFactor(long energy, long minutes, int intensity, bool kilojoules,
                            float weightKg);
// Whether the factor x 10 fits the 16 bits it is stored in.
bool IsStorableActivityFactor(float factor);
// The stored form of a factor: x 10, truncated toward zero, in 16 bits.
LONG ActivityFactorTenths(float factor);
// The factor of a stored Name_Data_Ex.
float ActivityFactorFromData(LONG nameDataEx);
// The energy of 30 minutes at `factor` for the current profile (without
// its adjustment), in its energy unit, rounded: what the editor shows.
int ComputeActivityEnergyShown(float factor, bool kilojoules);

// The saved custom filter: the built-in mask and the custom identifiers.
struct SCustomActivityFilter {
  std::uint32_t builtInMask = 0;
  std::vector<std::int16_t> activities;
};
// Writes it into the filter Blob: 12 + 2n bytes, the first 4 kept (a
// shorter Blob is padded with zeros).
void WriteCustomActivityFilter(const SCustomActivityFilter& filter, BLOBEX& blob);
// Reads it; a count beyond the Blob's end reads only the identifiers that
// are there, a negative count none. False for a Blob under 12 bytes.
bool ReadCustomActivityFilter(const BLOBEX& blob, SCustomActivityFilter& filter);
