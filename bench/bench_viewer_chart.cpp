// The workout viewer's chart on a long recording (10 hours at 1-second
// samples of heart rate, speed, cadence, altitude and power, a lap every
// 10 minutes): the view's full update, the chart drawn into a 1000 x 400
// bitmap with smoothing over 11 points, the fill under the heart rate, the
// training-zone bands and the lap marks, and as the reference the same
// computed positions of every drawn series as the toolkit's own DrawLines
// with the chart's pens and antialiasing. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/GuiBenchMain.h"
#include "bench/LongRecording.h"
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

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv, "bench_viewer_chart", [] { g_bench = new SBench(); },
      [] {
        delete g_bench;
        g_bench = nullptr;
      });
}
