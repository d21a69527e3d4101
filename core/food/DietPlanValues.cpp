/*
 * Reads energy shares and daily nutrient limits out of a raw diet-plan blob at fixed byte offsets.
 * The blob must first be long enough to count as a plan, and a missing value travels up as an
 * empty optional. Shares come from the blob itself for type 0 and from the shared plan table
 * otherwise.
 */
#include "core/food/DietPlanValues.h"

#include <cstddef>
#include <cstdint>

#include "core/records/ByteStream.h"
#include "core/food/DietPlanTable.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"

namespace {

// GetPredefinedPlanShares checks a type against one constant and indexes a table sized by the
// other, so the two must stay equal.
static_assert(kPredefinedDietPlanCount == kDietPlanCount);

constexpr std::size_t kMinimumOffset = 16;
constexpr std::size_t kMaximumOffset = 72;
constexpr std::size_t kWaterMinimumOffset = 200;
constexpr std::size_t kWaterMaximumOffset = 272;
constexpr int kWaterNutrient = 31;

bool HasPlan(const BLOBEX& plan) { return plan.size() >= kDietPlanOldSize; }

std::optional<std::int32_t> ReadIntAt(const BLOBEX& blob, std::size_t offset) {
  CByteReader reader(blob);
  std::int32_t value = 0;
  if (!reader.Seek(offset) || !reader.ReadI32(value)) return std::nullopt;
  return value;
}

// Nutrient 13 has its minimum at 16 + 4 * 13 = 68, right before the maximums begin at 72; water
// lies outside both runs and needs its own offset.
std::optional<float> ReadLimit(const BLOBEX& plan, int nutrient, std::size_t base,
                               std::size_t waterOffset) {
  if (!HasPlan(plan)) return std::nullopt;
  std::size_t offset = 0;
  if (nutrient >= 0 && nutrient <= 13)
    offset = base + 4 * static_cast<std::size_t>(nutrient);
  else if (nutrient == kWaterNutrient)
    offset = waterOffset;
  else
    return std::nullopt;
  CByteReader reader(plan);
  float value = 0.0f;
  // Written as a negated comparison so that NaN is refused along with zero and negative limits.
  if (!reader.Seek(offset) || !reader.ReadF32(value) || !(value > 0.0f)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SPlannedShares> GetPredefinedPlanShares(int type) {
  if (type < 1 || type >= kPredefinedDietPlanCount) return std::nullopt;
  // Row 0 (the custom plan) takes the user's own shares.
  const SDIETPLANROW& row = g_dietPlanTable[type];
  return SPlannedShares{row.Carbs, row.Protein, row.Fat};
}

std::optional<int> GetDietPlanType(const BLOBEX& plan) {
  if (!HasPlan(plan)) return std::nullopt;
  return ReadIntAt(plan, 0);
}

std::optional<SPlannedShares> GetPlannedShares(const BLOBEX& plan) {
  const std::optional<int> type = GetDietPlanType(plan);
  if (!type) return std::nullopt;
  // An unknown type such as 7 ends as no shares here, unlike GetDietPlanRow, which falls back to
  // the pyramid row.
  if (*type != 0) return GetPredefinedPlanShares(*type);
  const auto carbs = ReadIntAt(plan, 4), protein = ReadIntAt(plan, 8), fat = ReadIntAt(plan, 12);
  if (!carbs || !protein || !fat) return std::nullopt;
  return SPlannedShares{*carbs, *protein, *fat};
}

std::optional<float> GetNutrientMinimum(const BLOBEX& plan, int nutrient) {
  return ReadLimit(plan, nutrient, kMinimumOffset, kWaterMinimumOffset);
}

std::optional<float> GetNutrientMaximum(const BLOBEX& plan, int nutrient) {
  return ReadLimit(plan, nutrient, kMaximumOffset, kWaterMaximumOffset);
}

std::optional<SPlannedShares> GetCurrentPlannedShares() {
  return GetPlannedShares(g_dietPlanRecord.Blob);
}
