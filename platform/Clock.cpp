#include "platform/Clock.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace {

// One atomic word, so a reader never sees a half-set clock; the lowest value
// stands for "not set".
constexpr std::int64_t kNotSet = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> g_setTime{kNotSet};

}  // namespace

std::int64_t ClockNow() {
  const std::int64_t set = g_setTime.load(std::memory_order_relaxed);
  if (set != kNotSet) return set;
  return static_cast<std::int64_t>(std::time(nullptr));
}

void SetClockForTest(std::int64_t secondsSince1970) {
  g_setTime.store(secondsSince1970, std::memory_order_relaxed);
}

void ResetClock() { g_setTime.store(kNotSet, std::memory_order_relaxed); }
