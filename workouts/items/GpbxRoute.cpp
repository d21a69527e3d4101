/*
 * Checks a .gpbx file held in memory against the lap and point counts in its own header, and hands
 * it over as a route only when it is long enough for them.
 */
#include "workouts/items/GpbxRoute.h"

#include "core/records/ByteStream.h"

namespace {

// An inclusive last index as a count: 0 when negative.
std::size_t CountFrom(std::int32_t last) { return last < 0 ? 0 : static_cast<std::size_t>(last) + 1; }

}  // namespace

EGpbxCheck CheckGpbxFile(std::vector<std::uint8_t> bytes, SGpbxRoute& route) {
  route = SGpbxRoute();
  if (bytes.empty()) return EGpbxCheck::kEmpty;
  CByteReader in(bytes);
  std::int32_t lastLap = 0, lastPoint = 0;
  float bounds[4] = {};
  if (bytes.size() < SGpbxRoute::kHeaderEnd || !in.Seek(SGpbxRoute::kRunOffset + 8) || !in.ReadI32(lastLap) ||
      !in.Seek(SGpbxRoute::kRunOffset + 16) || !in.ReadI32(lastPoint))
    return EGpbxCheck::kDamaged;
  // No seek is needed: reading lastPoint at file offset 20 leaves the reader at 24, where the
  // bounds begin.
  for (float& bound : bounds)
    if (!in.ReadF32(bound)) return EGpbxCheck::kDamaged;
  const std::size_t laps = CountFrom(lastLap), points = CountFrom(lastPoint);
  // In 64 bits: the counts come from the file and stay below 2^31 each.
  const std::uint64_t needed = SGpbxRoute::kHeaderEnd + std::uint64_t{SGpbxRoute::kLapSize} * laps +
                               std::uint64_t{SGpbxRoute::kPointSize} * points;
  // One lap and ten points need 68 + 40 + 320 = 428 bytes; a longer file is accepted.
  if (needed > bytes.size()) return EGpbxCheck::kDamaged;
  route.file = std::move(bytes);
  route.laps = laps;
  route.points = points;
  for (int i = 0; i < 4; ++i) route.bounds[i] = bounds[i];
  return EGpbxCheck::kOk;
}
