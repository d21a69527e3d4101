/*
 * Turns an energy statement into a calorie factor, packs it as 16-bit tenths, and stores or loads
 * the custom activity filter in a Blob. A computed factor goes through ActivityFactorTenths, which
 * applies the range check itself, and comes back through ActivityFactorFromData for
 * ComputeActivityEnergyShown. The functions share no state beyond constants.
 */
#include "workouts/items/ActivityRules.h"

#include <algorithm>
#include <cmath>

#include "core/records/ActivityEnergy.h"
#include "core/records/ByteStream.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedName.h"

namespace {

constexpr float kPoundsPerKg = 2.20459f;
constexpr float kCaloriesPerKilojoule = 0.239f;
constexpr float kJoulesPerCalorie = 4.184f;
constexpr float kIntensityStep = 1.16f;
constexpr std::size_t kCustomFilterHeader = 12;

}  // namespace

// 300 kcal in 30 minutes at 70 kg and medium intensity gives about 154.32 pounds, a divisor near
// 0.551 and a factor near 544.
float ComputeActivityFactor(long energy, long minutes, int intensity, bool kilojoules,
                            float weightKg) {
  float calories = static_cast<float>(energy);
  if (kilojoules) calories = static_cast<float>(static_cast<long double>(energy) * kCaloriesPerKilojoule);
  const float pounds = weightKg * kPoundsPerKg;
  // The negated comparison also catches a NaN weight; both tests together keep the divisor above
  // zero.
  if (!(pounds > 0) || minutes <= 0) return 0.0f;
  const long double divisor = static_cast<long double>(pounds) * minutes * 0.0071428L * 0.0166666L;
  float factor = static_cast<float>(calories / divisor);
  if (intensity == kIntensityLow) factor = static_cast<float>(factor * static_cast<long double>(kIntensityStep));
  if (intensity == kIntensityHigh) factor = static_cast<float>(factor / static_cast<long double>(kIntensityStep));
  return factor;
}

bool IsStorableActivityFactor(float factor) {
  const double tenths = static_cast<double>(factor) * 10.0;
  return std::isfinite(tenths) && tenths >= 0.0 && std::trunc(tenths) <= 65535.0;
}

LONG ActivityFactorTenths(float factor) {
  if (!IsStorableActivityFactor(factor)) return 0;
  return static_cast<LONG>(factor * 10.0f) & 0xFFFF;
}

float ActivityFactorFromData(LONG nameDataEx) {
  return static_cast<float>(static_cast<DWORD>(nameDataEx) & 0xFFFF) / 10.0f;
}

int ComputeActivityEnergyShown(float factor, bool kilojoules) {
  float energy = ComputeActivityCalories(factor, 1800, false);
  if (kilojoules) energy *= kJoulesPerCalorie;
  return RoundFloatToInt(energy);
}

void WriteCustomActivityFilter(const SCustomActivityFilter& filter, BLOBEX& blob) {
  std::vector<BYTE> bytes(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(blob.size(), 4)));
  bytes.resize(4, 0);
  CByteWriter writer(bytes);
  writer.WriteU32(filter.builtInMask);
  writer.WriteI32(static_cast<std::int32_t>(filter.activities.size()));
  for (std::int16_t activity : filter.activities) writer.WriteI16(activity);
  blob = BLOBEX(bytes);
}

bool ReadCustomActivityFilter(const BLOBEX& blob, SCustomActivityFilter& filter) {
  if (blob.size() < kCustomFilterHeader) return false;
  CByteReader reader(blob);
  std::int32_t count = 0;
  reader.Seek(4);
  reader.ReadU32(filter.builtInMask);
  reader.ReadI32(count);
  const std::size_t available = (blob.size() - kCustomFilterHeader) / 2;
  // The sign is tested before the cast, because a negative count would become a huge unsigned one.
  // A 17-byte Blob with count 5 yields 2 identifiers.
  const std::size_t wanted = count > 0 ? std::min<std::size_t>(static_cast<std::size_t>(count), available) : 0;
  filter.activities.clear();
  for (std::size_t i = 0; i < wanted; ++i) {
    std::int16_t activity = 0;
    if (!reader.ReadI16(activity)) break;
    filter.activities.push_back(activity);
  }
  return true;
}
