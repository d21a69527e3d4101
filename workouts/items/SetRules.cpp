#include "workouts/items/SetRules.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {
constexpr LONG kEffortMask = 0x1F << 16;
}  // namespace

int GetSetEffort(LONG fieldInt2) { return static_cast<int>((static_cast<DWORD>(fieldInt2) >> 16) & 0x1F); }

LONG SetSetEffort(LONG fieldInt2, int effort) {
  return static_cast<LONG>((static_cast<DWORD>(fieldInt2) & ~static_cast<DWORD>(kEffortMask)) |
                           (static_cast<DWORD>(effort & 0x1F) << 16));
}

int EffortIndexOf(int effort) {
  for (int i = 0; i < kEffortLevelCount; ++i)
    if (kEffortScale[i].value == effort) return i;
  return 0;
}

std::int64_t SpanAsTimeOfDay(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return seconds % 86400;
}

std::string FormatSpanField(std::int64_t seconds, const std::string& pattern) {
  const std::int64_t day = SpanAsTimeOfDay(seconds);
  const int h = static_cast<int>(day / 3600), m = static_cast<int>(day / 60 % 60), s = static_cast<int>(day % 60);
  std::string separator = ":";
  const auto mm = pattern.find("mm");
  const auto hEnd = pattern.find_first_not_of('H');
  if (mm != std::string::npos && hEnd != std::string::npos && mm > hEnd) separator = pattern.substr(hEnd, mm - hEnd);
  const bool leadingZero = pattern.rfind("HH", 0) == 0;
  char text[48];
  std::snprintf(text, sizeof text, leadingZero ? "%02d%s%02d%s%02d" : "%d%s%02d%s%02d", h, separator.c_str(), m,
                separator.c_str(), s);
  return text;
}

bool ParseSpanField(const std::string& raw, std::int64_t& seconds) {
  const auto first = raw.find_first_not_of(" \t");
  const std::string text = first == std::string::npos ? std::string() : raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
  std::vector<long> parts;
  bool inNumber = false, any = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (!inNumber) parts.push_back(0);
      inNumber = true;
      any = true;
      parts.back() = parts.back() * 10 + (c - '0');
      if (parts.back() > 100000) return false;
    } else {
      if (!inNumber) return false;  // a separator with no number before it
      inNumber = false;
    }
  }
  if (!any) {
    if (!text.empty()) return false;
    seconds = 0;
    return true;
  }
  if (!inNumber || parts.size() > 3) return false;
  long h = 0, m = 0, s = 0;
  if (parts.size() == 3) {
    h = parts[0], m = parts[1], s = parts[2];
    if (h > 23 || m > 59 || s > 59) return false;
  } else if (parts.size() == 2) {
    m = parts[0], s = parts[1];
    if (m > 59 || s > 59) return false;
  } else {
    s = parts[0];
    if (s >= 86400) return false;
  }
  seconds = h * 3600 + m * 60 + s;
  return true;
}
