// The pie chart without its window: the square the circle fills, the points
// on its rim, the slices to draw, which slice lies under a point and the
// tooltip text of a slice. Angles run clockwise from 12 o'clock in degrees.
#pragma once

#include <string>
#include <vector>

#include "charts/ChartGeometry.h"
#include "platform/WinTypes.h"

// One slice of the pie; a new, unset item is white, unnamed and worth 0.
struct SPIEITEM {
  std::string m_label;
  float m_value = 0;
  COLORREF m_color = 0xFFFFFF;
};

// The largest centred square of a client area and half its side.
struct SPieLayout {
  SChartRect pieRect;
  int radius = 0;
};
SPieLayout CalcPieLayout(int width, int height);

// The rim point at `degrees`. Each offset from the centre is the integer
// part of (value + 0.5), so the points left of and below the centre lie one
// pixel nearer to it than those right of and above it.
SChartPoint PieRimPoint(const SPieLayout& layout, double degrees);

// What the painter draws: a white circle (no items, or a total of 0), one
// item's full circle, or slices.
enum class EPieFill { Empty, Single, Slices };

// A wedge drawn counter-clockwise from the radial through `start` to the
// one through `end`; the same point on both means the whole circle.
struct SPieSlice {
  int item = 0;
  SChartPoint start;
  SChartPoint end;

  friend bool operator==(const SPieSlice&, const SPieSlice&) = default;
};

struct SPiePlan {
  EPieFill fill = EPieFill::Empty;
  int singleItem = 0;             // EPieFill::Single
  std::vector<SPieSlice> slices;  // EPieFill::Slices, in drawing order
};

// The slices from the last item to the first, counter-clockwise from 12
// o'clock, so that item 0 comes first clockwise. Items of value 0 are left
// out, and so is a slice below 1 % that would not reach the next pixel.
SPiePlan PlanPieSlices(const SPieLayout& layout, const std::vector<SPIEITEM>& items, float total);

// The item under a client point, or -1: outside the circle, on the centre's
// row (where the angle has no value) or on an item worth nothing.
int PieHitTest(const SPieLayout& layout, const std::vector<SPIEITEM>& items, float total,
               SChartPoint point);

// "<label> (<share>%)", the share's integer part after adding 0.5.
std::string PieTooltipText(const SPIEITEM& item, float total);
