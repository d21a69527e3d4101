// Window-less rectangles and points of the chart library. They follow the
// classic rectangle rule: right and bottom lie just outside the rectangle.
// The window part turns them into the toolkit's types with one helper each.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/NumberHelpers.h"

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
// waiting for the one before). The sum is multiplied by the count's
// reciprocal: a mean that is not a half lies 1/(2 count) or more from every
// half, far beyond the product's error (at most about 2^-21 for such
// means), and the 2^-20 added to the half carries an exact half over
// whatever that error, so truncating gives the rounded integer.
class CPixelMeans {
 public:
  static constexpr int kLargest = 1 << 16;

  explicit CPixelMeans(int largest) {
    const int last = std::clamp(largest, 1, kLargest);
    m_reciprocals.resize(static_cast<std::size_t>(last) + 1, 0.0);
    for (int count = 1; count <= last; ++count)
      m_reciprocals[static_cast<std::size_t>(count)] = 1.0 / count;
  }
  int operator()(std::int64_t sum, int count) const {
    return static_cast<int>(static_cast<double>(sum) * m_reciprocals[static_cast<std::size_t>(count)] +
                            kHalf);
  }

 private:
  static constexpr double kHalf = 0.5 + 1.0 / (1 << 20);
  std::vector<double> m_reciprocals;
};

// The integer part.
inline int TruncatePixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kChartPixelLimit, kChartPixelLimit));
}
