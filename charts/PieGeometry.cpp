/*
 * Works out a pie chart in whole pixels, from the square it fills to the slice under a point.
 * PlanPieSlices and PieHitTest both take the layout of CalcPieLayout and must be given the same
 * items and total, or a hit would name another slice than the one drawn. Planning walks the items
 * backwards and hit testing forwards, yet both put item 0 first clockwise.
 */
#include "charts/PieGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

SChartPoint Centre(const SChartRect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

SPieLayout CalcPieLayout(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int side = std::min(width, height);
  const int left = (width - side) / 2;
  const int top = (height - side) / 2;
  return {{left, top, width - left, height - top}, side / 2};
}

SChartPoint PieRimPoint(const SPieLayout& layout, double degrees) {
  const SChartPoint centre = Centre(layout.pieRect);
  const double t = degrees * std::numbers::pi / 180.0;
  return {centre.x + TruncatePixel(layout.radius * std::sin(t) + 0.5),
          centre.y - TruncatePixel(layout.radius * std::cos(t) + 0.5)};
}

SPiePlan PlanPieSlices(const SPieLayout& layout, const std::vector<SPIEITEM>& items, float total) {
  SPiePlan plan;
  if (items.empty() || total == 0) return plan;
  if (items.size() == 1) {
    plan.fill = EPieFill::Single;
    return plan;
  }
  plan.fill = EPieFill::Slices;
  SChartPoint start = PieRimPoint(layout, 0);
  float remaining = total;
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const float value = items[static_cast<size_t>(i)].m_value;
    if (value == 0) continue;
    // A wedge ends at the angle of what is left of the total. Of 10, 30 and 60 in 100, the 60
    // comes first: 40 remain, so it ends at 144 degrees and covers the 216 degrees
    // counter-clockwise from 12 o'clock.
    remaining -= value;
    const SChartPoint end = PieRimPoint(layout, remaining / total * 360.0);
    // A sliver that ends on the pixel it starts from would be drawn as a
    // whole circle.
    if (end == start && value / total < 0.01f) continue;
    plan.slices.push_back({i, start, end});
    start = end;
  }
  return plan;
}

int PieHitTest(const SPieLayout& layout, const std::vector<SPIEITEM>& items, float total,
               SChartPoint point) {
  const SChartRect& rect = layout.pieRect;
  const SChartPoint centre = Centre(rect);
  const double c = centre.y - point.y;
  const double dx = point.x - centre.x;
  const double e = std::sqrt(c * c + dx * dx);
  if (e > (rect.right - rect.left) / 2) return -1;
  // Level with the centre the angle's formula divides by zero.
  if (c == 0) return -1;
  // Law of cosines: a point 30 right of and 40 above the centre has e = 50 and a cosine of 3200 /
  // 4000 = 0.8, about 37 degrees. The clamp keeps a rounding error from leaving the domain of
  // acos.
  const double cosine = std::clamp((e * e + c * c - dx * dx) / (2 * e * c), -1.0, 1.0);
  double f = std::acos(cosine) * 180.0 / std::numbers::pi;
  // acos ends at 180 degrees, so points left of the centre are mirrored into the other half.
  if (dx < 0) f = 360.0 - f;
  const float h = static_cast<float>(f / 360.0 * total);
  float sum = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    sum += items[i].m_value;
    // An item worth nothing has no slice: the point belongs to a drawn one.
    if (items[i].m_value == 0) continue;
    if (h <= sum) return static_cast<int>(i);
  }
  return -1;
}

std::string PieTooltipText(const SPIEITEM& item, float total) {
  const int percent = total != 0 ? TruncatePixel(item.m_value / total * 100.0 + 0.5) : 0;
  char number[32];
  std::snprintf(number, sizeof number, " (%d%%)", percent);
  return item.m_label + number;
}
