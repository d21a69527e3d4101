/*
 * Packs a set's effort into its flag word and maps efforts and time spans to what the editors
 * show.
 */
#include "workouts/items/SetRules.h"

namespace {
constexpr LONG kEffortMask = 0x1F << 16;
}  // namespace

int GetSetEffort(LONG fieldInt2) { return static_cast<int>((static_cast<DWORD>(fieldInt2) >> 16) & 0x1F); }

// Replaces just the effort bits: 18 is stored as 0x120000 and the other flags stay.
LONG SetSetEffort(LONG fieldInt2, int effort) {
  return static_cast<LONG>((static_cast<DWORD>(fieldInt2) & ~static_cast<DWORD>(kEffortMask)) |
                           (static_cast<DWORD>(effort & 0x1F) << 16));
}

int EffortIndexOf(int effort) {
  for (int i = 0; i < kEffortLevelCount; ++i)
    if (kEffortScale[i].value == effort) return i;
  return 0;
}

// 90000 seconds (25 hours) become 3600, shown as 1:00:00.
std::int64_t SpanAsTimeOfDay(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return seconds % 86400;
}

