// A line chart of 100 000 points drawn into a 1000 x 400 bitmap: the chart
// (UpdateChart, then DrawChart), beside it the same polyline drawn with the
// toolkit's own DrawLines (the chart's positions, the same pen, bitmap and
// antialiasing), and the chart with the workout viewer's settings
// (smoothing over 11 points and a fill under the line). Needs a display
// (xvfb-run -a); without one it says so and measures nothing.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "charts/gui/ChartCtrl.h"
#include "core/gui/GdiCompat.h"
#include "bench/GuiBenchMain.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kWidth = 1000;
constexpr int kHeight = 400;

// A heart-rate-like curve: slow waves with a fast ripple, fixed, so every
// run draws the same picture.
double SampleValue(int i) {
  return 130.0 + 40.0 * std::sin(i / 2500.0) + 8.0 * std::sin(i / 37.0) + (i % 7) - 3;
}

// The benchmark's chart: type 3, one series, no window; laid out to the
// bitmap's size.
std::unique_ptr<CChartCtrl> MakeChart(bool viewerSettings) {
  auto chart = std::make_unique<CChartCtrl>();
  chart->RecalcLayout(kWidth, kHeight);
  chart->m_chartType = kChartLines;
  chart->m_lineWidth = 1;
  chart->m_markerSize = 0;
  chart->m_title.m_label.SetText("Heart rate");
  chart->m_xAxis.m_auto = 0;
  chart->m_xAxis.m_min = 0;
  chart->m_xAxis.m_max = 2;
  chart->m_xAxis.m_step = 0.25;
  chart->m_xAxis.m_hmLabels = 1;
  chart->m_yAxis.m_showGrid = 1;
  chart->m_series.SetSize(1);
  CDataSeries& series = chart->m_series[0];
  series.m_color = RGB(255, 0, 0);
  series.m_points.SetSize(kPoints);
  for (int i = 0; i < kPoints; ++i) series.m_points[i].m_value = SampleValue(i);
  if (viewerSettings) {
    chart->m_smoothing = 11;
    series.m_fillColor = RGB(255, 160, 160);
  }
  return chart;
}

struct SCanvas {
  SCanvas() : bitmap(kWidth, kHeight, 24), dc(bitmap) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
  }
  wxBitmap bitmap;
  wxMemoryDC dc;
};

void DrawChartCase(benchmark::State& state, bool viewerSettings) {
  std::unique_ptr<CChartCtrl> chart = MakeChart(viewerSettings);
  SCanvas canvas;
  for (auto _ : state) {
    chart->UpdateChart(FALSE);
    chart->DrawChart(canvas.dc);
  }
  state.counters["positions"] = static_cast<double>(chart->m_positions.at(0).size());
}

void BM_ChartLine100k(benchmark::State& state) { DrawChartCase(state, false); }
BENCHMARK(BM_ChartLine100k)->Unit(benchmark::kMillisecond);

// The reference: the chart's own positions as one polyline, with the
// chart's pen, antialiasing off as the chart draws.
void BM_ReferencePolyline100k(benchmark::State& state) {
  std::unique_ptr<CChartCtrl> chart = MakeChart(false);
  chart->UpdateChart(FALSE);
  std::vector<wxPoint> points;
  for (const SChartPoint& p : chart->m_positions.at(0)) points.emplace_back(p.x, p.y);
  const wxPen pen = chart->CreateSeriesPen(0);
  SCanvas canvas;
  CAliasingOff aliasing(canvas.dc);
  for (auto _ : state) {
    canvas.dc.SetPen(pen);
    canvas.dc.DrawLines(static_cast<int>(points.size()), points.data());
  }
  state.counters["positions"] = static_cast<double>(points.size());
}
BENCHMARK(BM_ReferencePolyline100k)->Unit(benchmark::kMillisecond);

void BM_ChartLine100kViewerSettings(benchmark::State& state) { DrawChartCase(state, true); }
BENCHMARK(BM_ChartLine100kViewerSettings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, "bench_chart_line", {}, {},
                          {{"BM_ChartLine100k", {"BM_ReferencePolyline100k"}, "chart_line_100k_vs_drawlines"},
                           {"BM_ChartLine100kViewerSettings", {"BM_ReferencePolyline100k"}}});
}
