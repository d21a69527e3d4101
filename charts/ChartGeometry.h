// Window-less rectangles and points of the chart library. They follow the
// classic rectangle rule: right and bottom lie just outside the rectangle.
// The window part turns them into the toolkit's types with one helper each.
#pragma once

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
