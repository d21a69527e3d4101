// The workout viewer's chart on a long recording (10 hours at 1-second
// samples of heart rate, speed, cadence, altitude and power, a lap every
// 10 minutes): the view's full update, the chart drawn into a 1000 x 400
// bitmap with smoothing over 11 points, the fill under the heart rate, the
// training-zone bands and the lap marks (as a resize, scroll or zoom draws
// it, and once more just after the values changed), each beside a direct
// draw doing the same work (the smoothed values kept for a redraw, smoothed
// again after new values), and the same computed positions of every drawn
// series as the toolkit's own DrawLines with the chart's pens and
// antialiasing. Two RATIO lines: the redraw (after a scroll, resize or
// zoom) and the draw after new values. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <algorithm>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/GuiBenchMain.h"
#include "bench/LongRecording.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/gui/GdiCompat.h"
#include "devices/HrmFile.h"
#include "viewer/HRMDoc.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 400;

// One document in one view whose chart is exactly 1000 x 400.
struct SBench {
  SBench() {
    const char* home = std::getenv("HOME");
    path = std::string(home ? home : "/tmp") + "/long-viewer.hrm";
    WriteLongRecording(path);
    document = std::make_unique<CHRMDoc>();
    if (!document->OnOpenDocument(path)) std::abort();
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1100, 600));
    view = new viewer::CFileView(frame, document.get());
    const int bar = view->GetScrollBar()->GetBestSize().y;
    view->SetSize(0, 0, kWidth, kHeight + bar);
    view->LayoutChart();
    view->SetSmoothCurves(true);
    view->SetFillCurve(viewer::kCurveHR);
    view->SetBackground(viewer::CHRChartCtrl::kBackgroundZones);
    view->SetShowLaps(true);
  }
  ~SBench() { frame->Destroy(); }

  std::string path;
  std::unique_ptr<CHRMDoc> document;
  wxFrame* frame = nullptr;
  viewer::CFileView* view = nullptr;
};

SBench* g_bench = nullptr;

struct SCanvas {
  SCanvas() : bitmap(kWidth, kHeight, 24), dc(bitmap) {}
  wxBitmap bitmap;
  wxMemoryDC dc;
};

void BM_ViewUpdate(benchmark::State& state) {
  for (auto _ : state) g_bench->view->OnUpdate(0);
  state.counters["samples"] = g_bench->document->GetSampleCount();
}
BENCHMARK(BM_ViewUpdate)->Unit(benchmark::kMillisecond);

void BM_DrawChart(benchmark::State& state) {
  viewer::CHRChartCtrl& chart = *g_bench->view->GetChart();
  SCanvas canvas;
  for (auto _ : state) {
    chart.ComputeChart();
    chart.DrawBackground(canvas.dc);
    chart.DrawChart(canvas.dc);
  }
  std::size_t positions = 0;
  for (const auto& series : chart.m_positions) positions += series.size();
  state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond);

// The same draw just after the recording's values changed: the chart keeps
// its curves' placed rows between draws until then, so this is the draw
// that places and smooths every point again.
void BM_DrawChartNewValues(benchmark::State& state) {
  viewer::CHRChartCtrl& chart = *g_bench->view->GetChart();
  SCanvas canvas;
  for (auto _ : state) {
    chart.PlotValuesChanged();
    chart.ComputeChart();
    chart.DrawBackground(canvas.dc);
    chart.DrawChart(canvas.dc);
  }
}
BENCHMARK(BM_DrawChartNewValues)->Unit(benchmark::kMillisecond);

// The reference: the chart's own positions of every drawn series as one
// polyline each, with the chart's pens and antialiasing off as it draws.
void BM_ReferencePolylines(benchmark::State& state) {
  viewer::CHRChartCtrl& chart = *g_bench->view->GetChart();
  chart.ComputeChart();
  std::vector<std::vector<wxPoint>> lines;
  std::vector<wxPen> pens;
  for (int i = 0; i < chart.m_series.GetSize(); ++i) {
    if (!chart.m_series[i].m_visible || i >= static_cast<int>(chart.m_positions.size())) continue;
    std::vector<wxPoint> points;
    for (const SChartPoint& p : chart.m_positions[static_cast<size_t>(i)]) points.emplace_back(p.x, p.y);
    if (points.size() < 2) continue;
    lines.push_back(std::move(points));
    pens.push_back(chart.CreateSeriesPen(i));
  }
  SCanvas canvas;
  CAliasingOff aliasing(canvas.dc);
  for (auto _ : state) {
    for (size_t i = 0; i < lines.size(); ++i) {
      canvas.dc.SetPen(pens[i]);
      canvas.dc.DrawLines(static_cast<int>(lines[i].size()), lines[i].data());
    }
  }
  std::size_t positions = 0;
  for (const auto& line : lines) positions += line.size();
  state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_ReferencePolylines)->Unit(benchmark::kMillisecond);

// The direct picture of the chart's series: what the chart shows, computed
// from the values with no more work than the picture needs. Like the chart,
// it keeps its smoothed values between draws until the values change (the
// redraw after a scroll or a resize places and draws them again); a draw
// after new values smooths them first.
struct SDirectSeries {
  std::vector<double> values;  // 0 = missing
  std::vector<double> smooth;  // over 11 points, 0 = none
  wxPen pen;
  bool fill = false;
  COLORREF fillColor = 0;
};

struct SDirectChart {
  std::vector<SDirectSeries> series;
  wxRect plot;
  std::vector<std::pair<wxRect, COLORREF>> bands;
  std::vector<wxPoint> line, polygon;
};

SDirectChart MakeDirectChart(viewer::CHRChartCtrl& chart) {
  chart.ComputeChart();
  SDirectChart direct;
  for (int i = 0; i < chart.m_series.GetSize(); ++i) {
    const CDataSeries& s = chart.m_series[i];
    if (!s.m_visible) continue;
    SDirectSeries d;
    for (int k = 0; k < s.m_points.GetSize(); ++k)
      d.values.push_back(s.m_points[k].IsMissing() ? 0.0 : s.m_points[k].m_value);
    d.pen = chart.CreateSeriesPen(i);
    d.fill = s.m_fillColor != kChartAutoColor;
    d.fillColor = s.m_fillColor;
    direct.series.push_back(std::move(d));
  }
  direct.plot = ToWxRect(chart.m_plotRect);
  if (chart.m_pZones != nullptr)
    for (int zone = 0; zone < chart.m_pZones->GetZoneCount(); ++zone)
      direct.bands.push_back({ToWxRect(chart.GetZoneRect(zone)).Intersect(direct.plot),
                              chart.m_pZones->m_zones[static_cast<size_t>(zone)].clrZone});
  return direct;
}

// Running sums of the values present and of their count.
void SmoothDirect(SDirectChart& direct) {
  constexpr int kHalf = 5;  // smoothing over 11 points
  for (SDirectSeries& d : direct.series) {
    const int n = static_cast<int>(d.values.size());
    d.smooth.assign(d.values.size(), 0.0);
    double sum = 0;
    int used = 0;
    for (int k = 0; k < std::min(n, kHalf); ++k)
      if (d.values[k] > 0) sum += d.values[k], ++used;
    for (int k = 0; k < n; ++k) {
      const int in = k + kHalf, out = k - kHalf - 1;
      if (in < n && d.values[in] > 0) sum += d.values[in], ++used;
      if (out >= 0 && d.values[out] > 0) sum -= d.values[out], --used;
      d.smooth[k] = used ? sum / used : 0;
    }
  }
}

// Places the smoothed values (each pixel column's minimum and maximum) and
// draws the bands, the fill and the lines.
void DrawDirect(SDirectChart& direct, wxMemoryDC& dc) {
  const wxRect& plot = direct.plot;
  std::vector<wxPoint>& line = direct.line;
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  CAliasingOff aliasing(dc);
  for (const auto& [rect, color] : direct.bands) FillSolidRect(dc, rect, color);
  for (const SDirectSeries& d : direct.series) {
    const int n = static_cast<int>(d.smooth.size());
    if (n < 2) continue;
    line.clear();
    int column = -1;
    int low = 0, high = 0;
    for (int k = 0; k < n; ++k) {
      if (d.smooth[k] <= 0) continue;
      const int x = plot.x + static_cast<int>(static_cast<long long>(k) * plot.width / n);
      const int y = plot.GetBottom() - static_cast<int>(d.smooth[k] * plot.height / 250.0);
      if (x != column) {
        if (column >= 0) {
          line.emplace_back(column, low);
          if (high != low) line.emplace_back(column, high);
        }
        column = x;
        low = high = y;
      } else {
        low = std::min(low, y);
        high = std::max(high, y);
      }
    }
    if (column >= 0) line.emplace_back(column, low);
    if (line.size() < 2) continue;
    if (d.fill) {
      direct.polygon = line;
      direct.polygon.emplace_back(line.back().x, plot.GetBottom());
      direct.polygon.emplace_back(line.front().x, plot.GetBottom());
      dc.SetPen(*wxTRANSPARENT_PEN);
      for (const auto& [rect, color] : direct.bands) {
        wxDCClipper clip(dc, rect);
        dc.SetBrush(wxBrush(ToWxColour(color & d.fillColor)));
        dc.DrawPolygon(static_cast<int>(direct.polygon.size()), direct.polygon.data());
      }
    }
    dc.SetPen(d.pen);
    dc.DrawLines(static_cast<int>(line.size()), line.data());
  }
}

// The redraw, as BM_DrawChart: the smoothed values kept from before.
void BM_DirectRedraw(benchmark::State& state) {
  SDirectChart direct = MakeDirectChart(*g_bench->view->GetChart());
  SmoothDirect(direct);
  SCanvas canvas;
  for (auto _ : state) DrawDirect(direct, canvas.dc);
  state.counters["series"] = static_cast<double>(direct.series.size());
}
BENCHMARK(BM_DirectRedraw)->Unit(benchmark::kMillisecond);

// The draw after new values, as BM_DrawChartNewValues: smoothed again first.
void BM_DirectDrawNewValues(benchmark::State& state) {
  SDirectChart direct = MakeDirectChart(*g_bench->view->GetChart());
  SCanvas canvas;
  for (auto _ : state) {
    SmoothDirect(direct);
    DrawDirect(direct, canvas.dc);
  }
  state.counters["series"] = static_cast<double>(direct.series.size());
}
BENCHMARK(BM_DirectDrawNewValues)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv, "bench_viewer_chart", [] { g_bench = new SBench(); },
      [] {
        delete g_bench;
        g_bench = nullptr;
      },
      {{"BM_DrawChart", {"BM_DirectRedraw", "BM_ReferencePolylines"}, "viewer_redraw_10h_vs_direct"},
       {"BM_DrawChartNewValues", {"BM_DirectDrawNewValues"}, "viewer_draw_10h_new_values_vs_direct"}});
}
