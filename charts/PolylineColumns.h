// A long polyline in fewer points, for pens drawn without antialiasing.
#pragma once

#include <span>
#include <vector>

#include "charts/ChartGeometry.h"

// A solid polyline through whole-pixel points, stroked without antialiasing,
// covers within each run of consecutive points on one column exactly the
// column from the run's lowest to its highest point, and its first and last
// points join it to the runs beside it. Each run keeps its first point, its
// lowest and highest (the first of equal ones) and its last point, in their
// order and each once, and nothing else, so the stroke covers the same
// pixels with far fewer segments (a recording of hours draws thousands of
// points into each column). Not for dashed pens: their pattern runs along
// the path's length.
std::vector<SChartPoint> MergeColumnRuns(std::span<const SChartPoint> points);

// The polyline without its leading and trailing points whose segments lie
// wholly left of `left` or wholly right of `right` (a chart scrolled along a
// long recording holds most of its points outside the plot): the rest
// starts with the last point before the shown columns and ends with the
// first one after them, so every segment that reaches them stays. Solid
// pens only: a dash pattern starts where the path does. The rest is a view
// into `points`, not a copy.
std::span<const SChartPoint> CutToColumns(std::span<const SChartPoint> points, int left, int right);

// Whether no point lies left of the one before it.
bool RunsLeftToRight(const std::vector<SChartPoint>& points);

// The area under a line down to the row `bottom`: the line, then the
// bottom below its last and below its first point.
std::vector<SChartPoint> CloseToBottom(std::vector<SChartPoint> line, int bottom);
