#include "core/text/NumberHelpers.h"

#include <charconv>
#include <cfloat>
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

// The digits of |value| in fixed notation, the shortest that read back as
// the same number: as a float when the value is exactly one (a figure kept
// in single precision is the decimal the user typed, not its binary
// widening), else as a double.
std::string ShortestFixedDigits(double value) {
  char text[400];
  const double size = std::fabs(value);
  const float asFloat = size <= FLT_MAX ? static_cast<float>(size) : 0.0f;
  const auto end = static_cast<double>(asFloat) == size
                       ? std::to_chars(text, text + sizeof text, asFloat, std::chars_format::fixed).ptr
                       : std::to_chars(text, text + sizeof text, size, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

}  // namespace

std::string FormatFixedDecimals(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }
  std::string digits = ShortestFixedDigits(value);
  std::size_t point = digits.find('.');
  if (point == std::string::npos) {
    point = digits.size();
    digits += '.';
  }
  const std::size_t wanted = point + 1 + static_cast<std::size_t>(decimals);
  const bool up = digits.size() > wanted && digits[wanted] >= '5';
  digits.resize(wanted, '0');
  if (up) {
    // Carry from the last kept digit leftwards, over the point.
    std::size_t at = digits.size();
    bool carry = true;
    while (carry && at-- > 0) {
      if (digits[at] == '.') continue;
      if (digits[at] == '9') {
        digits[at] = '0';
      } else {
        ++digits[at];
        carry = false;
      }
    }
    if (carry) digits.insert(digits.begin(), '1');
  }
  if (decimals == 0) digits.pop_back();  // the point
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return value < 0 && !zero ? "-" + digits : digits;
}

double RoundToDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const std::string text = FormatFixedDecimals(value, decimals);
  double rounded = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return rounded;
}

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
