/*
 * Shortens and shapes point lists before a line is stroked or an area filled. CutToColumns returns
 * a view that MergeColumnRuns can take directly, so a long line can be cut first and only the rest
 * copied; the points behind the view must outlive it.
 */
#include "charts/PolylineColumns.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>

std::vector<SChartPoint> MergeColumnRuns(std::span<const SChartPoint> points) {
  std::vector<SChartPoint> out;
  if (points.empty()) return out;
  // At most four points a column for a line from left to right; a hint only.
  const auto columns = static_cast<std::size_t>(std::abs(static_cast<long long>(points.back().x) - points.front().x)) + 1;
  out.reserve(std::min(points.size(), 4 * columns));
  std::size_t start = 0;
  while (start < points.size()) {
    const int x = points[start].x;
    std::size_t end = start + 1, low = start, high = start;
    int lowY = points[start].y, highY = lowY;
    for (; end < points.size() && points[end].x == x; ++end) {
      const int y = points[end].y;
      if (y < lowY) lowY = y, low = end;
      if (y > highY) highY = y, high = end;
    }
    // The kept points in their order, each once: the path stays a part of
    // the original one.
    const std::size_t first = std::min(low, high), second = std::max(low, high);
    // A run with the rows 5, 9, 2, 9, 4 keeps 5, 9, 2 and 4. In a run of one point all the indices
    // are equal and the point is written once.
    out.push_back(points[start]);
    if (first != start) out.push_back(points[first]);
    if (second != first) out.push_back(points[second]);
    if (end - 1 != second) out.push_back(points[end - 1]);
    start = end;
  }
  return out;
}

std::span<const SChartPoint> CutToColumns(std::span<const SChartPoint> points, int left, int right) {
  auto outside = [&](const SChartPoint& a, const SChartPoint& b) {
    // Both ends must lie on the same side, so a segment that jumps across the whole range is kept.
    return (a.x < left && b.x < left) || (a.x > right && b.x > right);
  };
  std::size_t first = 0;
  while (first + 1 < points.size() && outside(points[first], points[first + 1])) ++first;
  // At least one point of a non-empty line remains, even when every segment is outside.
  std::size_t last = points.size();
  while (last > first + 1 && outside(points[last - 2], points[last - 1])) --last;
  return points.subspan(first, last - first);
}

bool RunsLeftToRight(const std::vector<SChartPoint>& points) {
  // Equal neighbours count as sorted, so vertical steps pass, as do an empty list and a single
  // point.
  return std::is_sorted(points.begin(), points.end(),
                        [](const SChartPoint& a, const SChartPoint& b) { return a.x < b.x; });
}

std::vector<SChartPoint> CloseToBottom(std::vector<SChartPoint> line, int bottom) {
  if (line.empty()) return line;
  const int lastX = line.back().x;
  const int firstX = line.front().x;
  line.push_back({lastX, bottom});
  // The first point is not repeated; closing the outline is left to whoever fills it.
  line.push_back({firstX, bottom});
  return line;
}
