// The workout viewer's chart on a long recording (10 hours at 1-second
// samples of heart rate, speed, cadence, altitude and power, a lap every
// 10 minutes): the view's full update, and the chart drawn into a 1000 x 400
// bitmap with the fill under the heart rate, the training-zone bands and the
// lap marks, as the user waits for it
//   - after a resize or a zoom step (the view resized as its size event
//     does, or zoomed in or out as its command does; every series placed
//     again),
//   - after the smoothing was switched on or off as the property pane does
//     (every point placed, and smoothed when on), and
//   - after a scroll or an expose of the same size and zoom (the positions
//     found in place),
// each beside a direct draw of the same picture (the bands, the axes with
// their ticks and labels, the lap marks and numbers, the fill and the curves)
// from the values with no more work than it needs (its smoothed values kept
// for a resize or a zoom, smoothed again when the smoothing changes; the texts
// placed and measured beforehand, drawn as they are), and the chart's own positions
// of every drawn series as the toolkit's DrawLines with the chart's pens.
// Three RATIO lines: the redraw after a resize or zoom, the draw after new
// values and the redraw of an unchanged view. The subjects stop with an
// error when their draw did not place (a later shortcut would otherwise turn
// them silently into another line). Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/GuiBenchMain.h"
#include "bench/LongRecording.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/text/DrawTextFlags.h"
#include "core/gui/GdiCompat.h"
#include "devices/HrmFile.h"
#include "viewer/HRMDoc.h"
#include "viewer/ViewerState.h"
#include "viewer/ChartMath.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/ViewerIds.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 400;
// The other size the resize alternates with: narrower and lower, so the
// rows and the columns both move.
constexpr int kOtherWidth = 940;
constexpr int kOtherHeight = 370;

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
    Resize(kWidth, kHeight);
    view->SetSmoothCurves(true);
    view->SetFillCurve(viewer::kCurveHR);
    view->SetBackground(viewer::CHRChartCtrl::kBackgroundZones);
    view->SetShowLaps(true);
  }
  ~SBench() { frame->Destroy(); }

  // The view sized so that its chart is width x height; the toolkit sends
  // it its size event, which lays the chart out.
  void Resize(int width, int height) {
    const int bar = view->GetScrollBar()->GetBestSize().y;
    view->SetSize(0, 0, width, height + bar);
  }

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

int VisibleSeries(const viewer::CHRChartCtrl& chart) {
  int visible = 0;
  for (const CDataSeries& series : chart.m_series)
    if (series.m_visible && series.m_points.GetSize() > 0) ++visible;
  return visible;
}

// Stops the benchmark when its draws placed fewer series than `each` per
// iteration: it would be timing a shortcut instead of its own change.
void ExpectPlaced(benchmark::State& state, const viewer::CHRChartCtrl& chart, long before, int each) {
  const long placed = chart.GetPlacingCount() - before;
  state.counters["placed_per_draw"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
  if (placed < static_cast<long>(each) * static_cast<long>(state.iterations()))
    state.SkipWithError("the draws did not place every series again");
}

void BM_ViewUpdate(benchmark::State& state) {
  for (auto _ : state) g_bench->view->OnUpdate(0);
  state.counters["samples"] = g_bench->document->GetSampleCount();
}
BENCHMARK(BM_ViewUpdate)->Unit(benchmark::kMillisecond);

// A redraw of the same size and zoom (an expose, or a scroll at 100 %): the
// placed positions stand.
void BM_RedrawUnchanged(benchmark::State& state) {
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
BENCHMARK(BM_RedrawUnchanged)->Unit(benchmark::kMillisecond);

// The four views the resize-or-zoom redraw goes round: resized, zoomed in,
// resized back, zoomed out; each step moves every series.
enum class EStep { Shrink, ZoomIn, Grow, ZoomOut };
constexpr EStep kSteps[] = {EStep::Shrink, EStep::ZoomIn, EStep::Grow, EStep::ZoomOut};

void TakeStep(EStep step) {
  viewer::CFileView& view = *g_bench->view;
  switch (step) {
    case EStep::Shrink: g_bench->Resize(kOtherWidth, kOtherHeight); break;
    case EStep::ZoomIn: view.OnCommand(viewer::ID_ZOOM_IN); break;
    case EStep::Grow: g_bench->Resize(kWidth, kHeight); break;
    case EStep::ZoomOut: view.OnCommand(viewer::ID_ZOOM_OUT); break;
  }
}

// The draw just after a resize or a zoom step, each iteration the next step:
// the view's own handling (the chart's back buffer drawn as it does it) and
// the paint that follows.
void BM_RedrawAfterResizeOrZoom(benchmark::State& state) {
  viewer::CHRChartCtrl& chart = *g_bench->view->GetChart();
  SCanvas canvas;
  const long before = chart.GetPlacingCount();
  std::size_t step = 0;
  for (auto _ : state) {
    TakeStep(kSteps[step]);
    step = (step + 1) % std::size(kSteps);
    chart.PaintTo(canvas.dc);
  }
  ExpectPlaced(state, chart, before, VisibleSeries(chart));
  // Back to the first view for the benchmarks after this one.
  while (step != 0) {
    TakeStep(kSteps[step]);
    step = (step + 1) % std::size(kSteps);
  }
}
BENCHMARK(BM_RedrawAfterResizeOrZoom)->Unit(benchmark::kMillisecond);

// The draw just after the smoothing was switched off or on, as the property
// pane switches it (every point placed again, and smoothed when on), and the
// paint that follows.
void BM_DrawChartNewValues(benchmark::State& state) {
  viewer::CFileView& view = *g_bench->view;
  viewer::CHRChartCtrl& chart = *view.GetChart();
  SCanvas canvas;
  const long before = chart.GetPlacingCount();
  for (auto _ : state) {
    view.SetSmoothCurves(!view.GetSmoothCurves());
    chart.PaintTo(canvas.dc);
  }
  ExpectPlaced(state, chart, before, VisibleSeries(chart));
  view.SetSmoothCurves(true);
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

// The direct picture of the chart: what the chart shows, its series computed
// from the values with no more work than the picture needs. It keeps its
// smoothed values between draws until the smoothing or the values change
// (a resize or a zoom places and draws them again); a draw after new values
// smooths them first.
struct SDirectSeries {
  std::vector<double> values;  // 0 = missing
  std::vector<double> smooth;  // over 11 points, 0 = none
  wxPen pen;
  bool fill = false;
  COLORREF fillColor = 0;
};

// A text of the picture at its place, measured once, and a line of it.
struct SDirectText {
  wxString text;
  wxPoint at;
  wxFont font;
};
struct SDirectLine {
  wxPoint from, to;
  wxColour colour;
};

struct SDirectChart {
  std::vector<SDirectSeries> series;
  wxRect plot;
  int zoom = 100;   // percent of the plot's width the whole recording takes
  int scroll = 0;   // pixels of it left of the plot
  std::vector<std::pair<wxRect, COLORREF>> bands;
  // The axes, their ticks and labels, the lap marks and their numbers: the
  // texts and lines the picture has besides its series, as they stand.
  std::vector<SDirectText> texts;
  std::vector<SDirectLine> lines;
  std::vector<wxPoint> line, polygon;
};

// Where a text of that extent stands in its rectangle under DT_ flags.
wxPoint PlaceText(const SChartRect& rect, UINT format, const wxSize& extent) {
  int x = rect.left, y = rect.top;
  if (format & DT_CENTER) x = (rect.left + rect.right - extent.x) / 2;
  else if (format & DT_RIGHT) x = rect.right - extent.x;
  if (format & DT_VCENTER) y = (rect.top + rect.bottom - extent.y) / 2;
  else if (format & DT_BOTTOM) y = rect.bottom - extent.y;
  return {x, y};
}

// Takes down the texts and lines the axes draw, each text placed once.
class CRecordingCanvas : public CWxChartCanvas {
 public:
  CRecordingCanvas(wxDC& dc, SDirectChart& direct) : CWxChartCanvas(dc), m_direct(direct) {}
  void SetPen(COLORREF color, int, EChartPenStyle) override { m_colour = ToWxColour(color); }
  void Line(SChartPoint from, SChartPoint to) override {
    m_direct.lines.push_back({ToWxPoint(from), ToWxPoint(to), m_colour});
  }
  void SetPixel(SChartPoint point, COLORREF color) override {
    m_direct.lines.push_back({ToWxPoint(point), {point.x + 1, point.y}, ToWxColour(color)});
  }
  void Text(std::string_view text, const SChartRect& rect, UINT format, COLORREF, const wxFont* font,
            bool) override {
    if (text.empty()) return;
    const SChartPoint extent = TextExtent(text, font);
    m_direct.texts.push_back({wxString::FromUTF8(text.data(), text.size()),
                              PlaceText(rect, format, {extent.x, extent.y}),
                              font != nullptr && font->IsOk() ? *font : dc().GetFont()});
  }

 private:
  SDirectChart& m_direct;
  wxColour m_colour;
};

// The chart's series and layout as they stand.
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
  direct.zoom = chart.m_xZoom;
  direct.scroll = chart.m_scrollX;
  if (chart.m_pZones != nullptr)
    for (int zone = 0; zone < chart.m_pZones->GetZoneCount(); ++zone)
      direct.bands.push_back({ToWxRect(chart.GetZoneRect(zone)).Intersect(direct.plot),
                              chart.m_pZones->m_zones[static_cast<size_t>(zone)].clrZone});
  // The axes and the lap marks as they stand, measured on a bitmap's DC as
  // the chart's own are.
  SCanvas canvas;
  canvas.dc.SetFont(chart.GetFont());
  CRecordingCanvas recorder(canvas.dc, direct);
  chart.m_xAxis.Draw(recorder);
  chart.m_yAxis.Draw(recorder);
  const viewer::SLapTextSize size = chart.LapTextSize(canvas.dc);
  const std::vector<viewer::SLapMark> marks =
      viewer::PlaceLapMarks(chart.Frame(), chart.m_lapEndTimes, chart.m_nTotalTime, size);
  canvas.dc.SetFont(chart.m_lapFont);
  auto lapText = [&](const std::string& text, const SChartRect& rect, UINT format) {
    direct.texts.push_back({text, PlaceText(rect, format, canvas.dc.GetTextExtent(text)), chart.m_lapFont});
  };
  for (const viewer::SLapMark& mark : marks) {
    if (mark.line)
      direct.lines.push_back({{mark.x, direct.plot.y}, {mark.x, direct.plot.GetBottom() + 1},
                              ToWxColour(viewer::kLapMarkColor)});
    if (mark.numbered) lapText(std::to_string(mark.number), mark.textRect, DT_CENTER);
  }
  lapText("Laps", viewer::LapsCaptionRect(chart.m_plotRect, marks, size), DT_LEFT);
  return direct;
}

// Running sums of the values present and of their count; switched off, the
// values themselves.
void SmoothDirect(SDirectChart& direct, bool on = true) {
  constexpr int kHalf = 5;  // smoothing over 11 points
  for (SDirectSeries& d : direct.series) {
    if (!on) {
      d.smooth = d.values;
      continue;
    }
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

// Places the smoothed values that reach the plot (each pixel column's
// minimum and maximum) and draws the bands, the fill and the lines.
void DrawDirect(SDirectChart& direct, wxMemoryDC& dc) {
  const wxRect& plot = direct.plot;
  std::vector<wxPoint>& line = direct.line;
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  CAliasingOff aliasing(dc);
  // The lines, a pen per colour; the texts straight through the graphics
  // context (the DC would measure each once more after drawing it), a font
  // set when it changes.
  const wxColour* colour = nullptr;
  for (const SDirectLine& l : direct.lines) {
    if (colour == nullptr || *colour != l.colour) dc.SetPen(wxPen(l.colour));
    colour = &l.colour;
    dc.DrawLine(l.from, l.to);
  }
  wxGraphicsContext& context = *dc.GetGraphicsContext();
  const wxFont* font = nullptr;
  for (const SDirectText& t : direct.texts) {
    if (font == nullptr || !(*font == t.font)) context.SetFont(t.font, *wxBLACK);
    font = &t.font;
    context.DrawText(t.text, t.at.x, t.at.y);
  }
  wxDCClipper plotClip(dc, plot);
  for (const auto& [rect, color] : direct.bands) FillSolidRect(dc, rect, color);
  const long long width = static_cast<long long>(plot.width) * direct.zoom / 100;
  for (const SDirectSeries& d : direct.series) {
    const int n = static_cast<int>(d.smooth.size());
    if (n < 2) continue;
    // The samples of the columns shown, a column to spare either side.
    const int first = std::max(0, static_cast<int>((direct.scroll - 2) * static_cast<long long>(n) / width));
    const int last = std::min(n, static_cast<int>((direct.scroll + plot.width + 2) * static_cast<long long>(n) / width) + 1);
    line.clear();
    int column = -1;
    int low = 0, high = 0;
    for (int k = first; k < last; ++k) {
      if (d.smooth[k] <= 0) continue;
      const int x = plot.x + static_cast<int>(k * width / n) - direct.scroll;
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

// The redraw of an unchanged view, as BM_RedrawUnchanged: the smoothed
// values kept from before.
void BM_DirectRedraw(benchmark::State& state) {
  SDirectChart direct = MakeDirectChart(*g_bench->view->GetChart());
  SmoothDirect(direct);
  SCanvas canvas;
  for (auto _ : state) DrawDirect(direct, canvas.dc);
  state.counters["series"] = static_cast<double>(direct.series.size());
}
BENCHMARK(BM_DirectRedraw)->Unit(benchmark::kMillisecond);

// The draws of BM_RedrawAfterResizeOrZoom at the same sizes and zooms, in
// the same order: the smoothed values kept, only placed and drawn.
void BM_DirectRedrawResizeOrZoom(benchmark::State& state) {
  std::vector<SDirectChart> views;
  for (EStep step : kSteps) {
    TakeStep(step);
    views.push_back(MakeDirectChart(*g_bench->view->GetChart()));
    SmoothDirect(views.back());
  }
  SCanvas canvas;
  std::size_t step = 0;
  for (auto _ : state) {
    DrawDirect(views[step], canvas.dc);
    step = (step + 1) % views.size();
  }
}
BENCHMARK(BM_DirectRedrawResizeOrZoom)->Unit(benchmark::kMillisecond);

// The draw after new values, as BM_DrawChartNewValues: the values smoothed
// again, or taken as they are, before each draw.
void BM_DirectDrawNewValues(benchmark::State& state) {
  SDirectChart direct = MakeDirectChart(*g_bench->view->GetChart());
  SCanvas canvas;
  bool smooth = false;
  for (auto _ : state) {
    SmoothDirect(direct, smooth);
    smooth = !smooth;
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
      {{"BM_RedrawAfterResizeOrZoom", {"BM_DirectRedrawResizeOrZoom"}, "viewer_redraw_10h_vs_direct"},
       {"BM_DrawChartNewValues", {"BM_DirectDrawNewValues"}, "viewer_draw_10h_new_values_vs_direct"},
       {"BM_RedrawUnchanged", {"BM_DirectRedraw", "BM_ReferencePolylines"},
        "viewer_redraw_unchanged_10h_vs_direct"}});
}
