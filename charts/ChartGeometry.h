// Window-less rectangles and points of the chart library. They follow the
// classic rectangle rule: right and bottom lie just outside the rectangle.
// The window part turns them into the toolkit's types with one helper each.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The mean of `count` (1 or more) whole pixels that sum to `sum` (0 to
// 2^51, the mean within the int range), rounded half up as RoundToInt
// rounds it. Such a quotient lies
// 1/(2 count) or more from every half it does not equal, far beyond the
// rounding errors of the division and of the half added, so truncating
// after adding the half gives RoundToInt's integer without the call to
// libm's round on every point of a long recording.
inline int MeanPixel(std::int64_t sum, int count) {
  return static_cast<int>(static_cast<double>(sum) / count + 0.5);
}

// The integer part.
inline int TruncatePixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kChartPixelLimit, kChartPixelLimit));
}
