#include "charts/PolylineColumns.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

std::vector<SChartPoint> MergeColumnRuns(const std::vector<SChartPoint>& points) {
  std::vector<SChartPoint> out;
  out.reserve(points.size());
  std::size_t start = 0;
  while (start < points.size()) {
    std::size_t end = start + 1;
    std::size_t low = start, high = start;
    while (end < points.size() && points[end].x == points[start].x) {
      if (points[end].y < points[low].y) low = end;
      if (points[end].y > points[high].y) high = end;
      ++end;
    }
    // The kept points in their order, each once: the path stays a part of
    // the original one.
    std::size_t kept[] = {start, low, high, end - 1};
    std::sort(std::begin(kept), std::end(kept));
    for (std::size_t k = 0; k < std::size(kept); ++k)
      if (k == 0 || kept[k] != kept[k - 1]) out.push_back(points[kept[k]]);
    start = end;
  }
  return out;
}

std::vector<SChartPoint> CutToColumns(const std::vector<SChartPoint>& points, int left, int right) {
  auto outside = [&](const SChartPoint& a, const SChartPoint& b) {
    return (a.x < left && b.x < left) || (a.x > right && b.x > right);
  };
  std::size_t first = 0;
  while (first + 1 < points.size() && outside(points[first], points[first + 1])) ++first;
  std::size_t last = points.size();
  while (last > first + 1 && outside(points[last - 2], points[last - 1])) --last;
  return std::vector<SChartPoint>(points.begin() + static_cast<std::ptrdiff_t>(first),
                                  points.begin() + static_cast<std::ptrdiff_t>(last));
}

bool RunsLeftToRight(const std::vector<SChartPoint>& points) {
  return std::is_sorted(points.begin(), points.end(),
                        [](const SChartPoint& a, const SChartPoint& b) { return a.x < b.x; });
}

std::vector<SChartPoint> CloseToBottom(std::vector<SChartPoint> line, int bottom) {
  if (line.empty()) return line;
  const int lastX = line.back().x;
  const int firstX = line.front().x;
  line.push_back({lastX, bottom});
  line.push_back({firstX, bottom});
  return line;
}
