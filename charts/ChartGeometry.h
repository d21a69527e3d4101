// Window-less rectangles and points of the chart library. They follow the
// classic rectangle rule: right and bottom lie just outside the rectangle.
// The window part turns them into the toolkit's types with one helper each.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text/NumberHelpers.h"

struct SChartPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const SChartPoint&, const SChartPoint&) = default;
};

struct SChartRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  SChartPoint TopLeft() const { return {left, top}; }
  SChartPoint BottomRight() const { return {right, bottom}; }

  friend bool operator==(const SChartRect&, const SChartRect&) = default;
};

// Pixels from computed values. They are held within a range any device
// takes (a point far off the value range, an extreme zoom), so that neither
// the conversion nor the few pixels added afterwards can overflow; NaN
// gives 0.
inline constexpr double kChartPixelLimit = 1e8;

// Half away from zero.
inline int RoundPixel(double value) {
  if (std::isnan(value)) return 0;
  return RoundToInt(std::clamp(value, -kChartPixelLimit, kChartPixelLimit));
}

// The nearest pixel, halves upwards.
inline int NearestPixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::floor(std::clamp(value, -kChartPixelLimit, kChartPixelLimit) + 0.5));
}

// Means of 1 to `largest` (at most kLargest) whole pixels that sum to 0 to
// 2^51, with the mean within the int range, rounded half up to the integer
// RoundToInt(sum / double(count)) gives, with neither a division nor libm's
// round per mean (a long recording's smoothing takes one per point, each
// waiting for the one before).
// Sums below 2^45 (any window of pixels on a device) are exact integers:
// the mean rounded half up is floor((2 sum + count) / (2 count)), the high
// half of the 128-bit product of the numerator and ceil(2^64 / (2 count)).
// That product's excess over numerator / (2 count) is below numerator /
// 2^64, less than 2^-17 and so than the 1 / (2 count) between a quotient's
// fraction and the next integer: the floor is exact. And for a mean within
// the int range a double quotient is within 2^-21 of the true one, so
// RoundToInt rounds it to the same integer.
// Larger sums are multiplied by the count's reciprocal: a mean that is not
// a half lies 1/(2 count) or more from every half, far beyond the
// product's error (at most about 2^-21 for such means), and the 2^-20
// added to the half carries an exact half over whatever that error, so
// truncating gives the rounded integer.
class CPixelMeans {
 public:
  static constexpr int kLargest = 1 << 16;
  // Sums below this take the integer path.
  static constexpr std::int64_t kExactSums = std::int64_t{1} << 45;

  explicit CPixelMeans(int largest) {
    const int last = std::clamp(largest, 1, kLargest);
    m_reciprocals.resize(static_cast<std::size_t>(last) + 1, 0.0);
    m_magic.resize(static_cast<std::size_t>(last) + 1, 0);
    for (int count = 1; count <= last; ++count) {
      m_reciprocals[static_cast<std::size_t>(count)] = 1.0 / count;
      // ceil(2^64 / (2 count)) is floor((2^64 - 1) / (2 count)) + 1,
      // whether or not 2 count divides 2^64.
      m_magic[static_cast<std::size_t>(count)] = ~std::uint64_t{0} / (2 * static_cast<std::uint64_t>(count)) + 1;
    }
  }
  int operator()(std::int64_t sum, int count) const {
    const auto slot = static_cast<std::size_t>(count);
#ifdef __SIZEOF_INT128__
    if (sum >= 0 && sum < kExactSums) {
      const auto numerator = static_cast<std::uint64_t>(2 * sum + count);
      return static_cast<int>((static_cast<unsigned __int128>(numerator) * m_magic[slot]) >> 64);
    }
#endif
    return static_cast<int>(static_cast<double>(sum) * m_reciprocals[slot] + kHalf);
  }

 private:
  static constexpr double kHalf = 0.5 + 1.0 / (1 << 20);
  std::vector<double> m_reciprocals;
  std::vector<std::uint64_t> m_magic;
};

// The integer part.
inline int TruncatePixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kChartPixelLimit, kChartPixelLimit));
}
