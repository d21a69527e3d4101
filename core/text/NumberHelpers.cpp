#include "core/text/NumberHelpers.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/TextConv.h"

namespace {

int ClampToInt(double rounded) {
  if (std::isnan(rounded)) return 0;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

int FormatInto(char* buffer, const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(buffer, kNumberTextSize, format, args);
  if (n < 0 || static_cast<std::size_t>(n) < kNumberTextSize) {
    va_end(again);
    if (n < 0) buffer[0] = '\0';
    return n < 0 ? 0 : n;
  }
  // Too long: cut the whole text at a character boundary, never leaving
  // half a character behind.
  std::string full(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(full.data(), full.size(), format, again);
  va_end(again);
  full.resize(static_cast<std::size_t>(n));
  const std::string_view kept = Utf8CutBytes(full, kNumberTextSize - 1);
  kept.copy(buffer, kept.size());
  buffer[kept.size()] = '\0';
  return static_cast<int>(kept.size());
}

}  // namespace

// std::round rather than "add 0.5 and truncate": the addition itself rounds,
// so 0.49999997f + 0.5f would give 1.
int RoundFloatToInt(float value) { return ClampToInt(std::round(static_cast<double>(value))); }

int RoundToInt(double value) { return ClampToInt(std::round(value)); }

int RoundedAverage(long long sum, long long count) {
  if (count <= 0) return 0;
  // floor(sum / count + 1/2) in whole numbers, exact for any sum a double
  // would round: (2 sum + count) / (2 count), floored.
  const long double twice = 2.0L * static_cast<long double>(sum) + static_cast<long double>(count);
  return ClampToInt(static_cast<double>(std::floor(twice / (2.0L * static_cast<long double>(count)))));
}

int FormatNumberText(char (&buffer)[kNumberTextSize], const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatInto(buffer, format, args);
  va_end(args);
  return n;
}

std::string FormatNumberText(const char* format, ...) {
  char buffer[kNumberTextSize];
  va_list args;
  va_start(args, format);
  const int n = FormatInto(buffer, format, args);
  va_end(args);
  return std::string(buffer, static_cast<std::size_t>(n));
}
