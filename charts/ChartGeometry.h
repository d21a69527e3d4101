// Window-less rectangles and points of the chart library. They follow the
// classic rectangle rule: right and bottom lie just outside the rectangle.
// The window part turns them into the toolkit's types with one helper each.
#pragma once

#include <algorithm>
#include <cmath>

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

// The integer part.
inline int TruncatePixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kChartPixelLimit, kChartPixelLimit));
}
