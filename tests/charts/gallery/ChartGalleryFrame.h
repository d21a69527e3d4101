// The charts' gallery: one frame with every chart type drawn from fixed
// data, in a grid of cells. The gallery program shows it; a test builds it
// in its own process, reads it back from the screen and keeps the picture.
// Later charts join it through AddChart, other windows through AddWindow.
// Header only, so that both can use it without a library.
#pragma once

#include <dlfcn.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "charts/gui/ChartCtrl.h"
#include "core/text/CalendarMath.h"
#include "core/gui/GdiCompat.h"
#include "tests/charts/gallery/SmallChartsGallery.h"
#include "tests/charts/gallery/SummaryChartsGallery.h"
#include "tests/support/GalleryApp.h"

namespace chart_gallery {

using gallery_support::PumpEvents;
using gallery_support::SavePng;

using gallery_support::CaptureScreen;

// The dialogs' font from the face-name table, so that the gallery looks the
// same whatever the desktop's settings.
inline wxFont GalleryFont(int height = -11, int weight = FW_NORMAL) {
  LogFont font;
  font.height = height;
  font.weight = weight;
  font.faceName = "MS Sans Serif";
  return CreateFontIndirect(font);
}

// Fixed data of the gallery.
inline constexpr COLORREF kFillColor = 0x80FFFF;  // light yellow under the line
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fills a series with values; NaN stands for a missing point.
inline void SetValues(CDataSeries& series, const std::vector<double>& values) {
  series.m_points.SetSize(static_cast<int>(values.size()));
  for (int i = 0; i < series.m_points.GetSize(); ++i) {
    const double value = values[static_cast<size_t>(i)];
    if (value != value)
      series.m_points[i].m_flags = kMissingPointFlags;
    else
      series.m_points[i].m_value = value;
  }
}

inline void SetLabels(CLabelColl& labels, const std::vector<const char*>& texts) {
  labels.RemoveAll();
  for (const char* text : texts) {
    CLabel label;
    label.SetText(text);
    labels.Add(label);
  }
}

// A manual value axis from 0 (or `low`) to a round maximum, as the views
// pick theirs.
inline void ScaleValueAxis(CAxis& axis, double maximum, bool coarse = false) {
  double low = 0, high = 0, step = 0;
  GetAxisScale(maximum, low, high, step, coarse);
  axis.m_auto = 0;
  axis.m_min = low;
  axis.m_max = high;
  axis.m_step = step;
}
inline void RangeValueAxis(CAxis& axis, int minimum, int maximum) {
  int low = 0, high = 0;
  double step = 0;
  CalcAxisRange(minimum, maximum, low, high, step, true);
  axis.m_auto = 0;
  axis.m_min = low;
  axis.m_max = high;
  axis.m_step = step;
}

class CChartGalleryFrame : public wxFrame {
 public:
  // Four columns of five rows fit the test's 1280 x 1024 screen, which the
  // screenshot is read from; a lower screen shows fewer rows at a time.
  static constexpr int kCellWidth = 300;
  static constexpr int kCellHeight = 190;
  static constexpr int kColumns = 4;
  static constexpr int kGap = 10;

  CChartGalleryFrame()
      : wxFrame(nullptr, wxID_ANY, "Charts gallery", wxPoint(0, 0), wxDefaultSize,
                wxDEFAULT_FRAME_STYLE & ~wxRESIZE_BORDER),
        m_titleFont(GalleryFont(-13, FW_BOLD)) {
    m_panel = new wxPanel(this);
    m_panel->SetFont(GalleryFont());
    m_panel->SetBackgroundColour(wxColour(236, 236, 236));
    AddGroupedBars();
    AddShadedGroupedBars();
    AddStackedBars();
    AddShadedStackedBars();
    AddRangeBars();
    AddShadedRangeBars();
    AddLineWithFill();
    AddLines();
    AddNoData();
    AddPieHeartRateAndBreakdownCharts(*this);
    AddSummaryAndWeightCharts(*this);
  }

  // A new chart in the next cell, with the gallery's look; the caller fills
  // it and calls UpdateChart. `name` finds it again (GetChart).
  template <class Chart = CChartCtrl>
  Chart* AddChart(const std::string& name, const char* title, long style = 0) {
    const wxRect cell = CellRect(m_cellCount++);
    auto* chart = new Chart(m_panel, wxID_ANY, cell.GetPosition(), cell.GetSize(), style);
    chart->m_backColor = kWhite;
    chart->m_title.m_backColor = kWhite;
    chart->m_title.m_label.SetText(title);
    chart->m_title.m_pFont = &m_titleFont;
    m_charts.push_back(chart);
    m_names[name] = chart;
    m_windows[name] = chart;
    return chart;
  }

  // A window that is not a chart control in the next cell, under a caption
  // strip with the title: constructed as W(parent, id, position, size,
  // args...). The caller may resize it within the cell. `name` finds it
  // again (GetWindow).
  template <class W, class... A>
  W* AddWindow(const std::string& name, const char* title, A&&... args) {
    const wxRect cell = CellRect(m_cellCount++);
    auto* caption = new wxStaticText(m_panel, wxID_ANY, wxString::FromUTF8(title),
                                     cell.GetPosition(), wxSize(cell.width, kCaptionHeight));
    caption->SetFont(m_titleFont);
    const wxPoint position(cell.x, cell.y + kCaptionHeight);
    const wxSize size(cell.width, cell.height - kCaptionHeight);
    auto* window = new W(m_panel, wxID_ANY, position, size, std::forward<A>(args)...);
    m_windows[name] = window;
    return window;
  }

  // The cell with this index, in the panel's coordinates.
  static wxRect CellRect(int index) {
    return wxRect(kGap + (index % kColumns) * (kCellWidth + kGap),
                  kGap + (index / kColumns) * (kCellHeight + kGap), kCellWidth, kCellHeight);
  }

  // Sizes the frame to its cells, or (on a screen too low for them) to the
  // whole rows the screen's work area holds below the window manager's
  // title, then shows it and lets every chart lay out. The panel always has
  // every cell; the frame's client area shows its top.
  void ShowAll() {
    m_panel->SetSize(GetCellsSize());
    SetClientSize(FittedClientSize());
    Show();
    Raise();
  }

  // Every cell as the screen shows it. When the frame shows only the top
  // rows, the panel is moved up a frameful at a time and each part read
  // where the screen shows it; the panel goes back to its place after.
  wxImage Capture() {
    // The window manager's frame is known now that the frame is shown.
    const wxSize fitted = FittedClientSize();
    if (GetClientSize() != fitted) {
      SetClientSize(fitted);
      PumpEvents(500);
    }
    Update();
    const wxSize cells = GetCellsSize();
    const int shown = GetClientSize().y;
    if (shown >= cells.y) return CaptureOnScreen(cells);
    wxImage whole(cells.x, cells.y);
    for (int top = 0; top < cells.y; top += shown) {
      const int offset = std::min(top, cells.y - shown);
      MovePanel(-offset);
      whole.Paste(CaptureOnScreen(wxSize(cells.x, shown)), 0, offset);
    }
    MovePanel(0);
    return whole;
  }

  // The size every cell needs.
  wxSize GetCellsSize() const {
    const int rows = (m_cellCount + kColumns - 1) / kColumns;
    return wxSize(kGap + kColumns * (kCellWidth + kGap), kGap + rows * (kCellHeight + kGap));
  }
  wxRect GetClientScreenRect() const {
    return wxRect(ClientToScreen(wxPoint(0, 0)), GetClientSize());
  }

  CChartCtrl* GetChart(const std::string& name) const {
    const auto found = m_names.find(name);
    return found == m_names.end() ? nullptr : found->second;
  }
  const std::vector<CChartCtrl*>& GetCharts() const { return m_charts; }
  // Any window added by AddChart or AddWindow, or null.
  wxWindow* GetWindow(const std::string& name) const {
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : found->second;
  }
  template <class W>
  W* GetWindowAs(const std::string& name) const {
    return dynamic_cast<W*>(GetWindow(name));
  }
  int GetCellCount() const { return m_cellCount; }
  // Height of the title strip above a window added by AddWindow.
  static constexpr int kCaptionHeight = 20;

 private:
  // Room for the window manager's title and borders while they are not
  // known (before the frame is first shown).
  static constexpr int kFrameGuess = 40;

  // Moves the panel to `y` in the client area and waits until the screen
  // shows it there: the toolkit places a moved window at its next frame and
  // repaints the charts then, after the events a plain pump waits for.
  void MovePanel(int y) {
    int paints = 0;
    auto count = [&paints](wxPaintEvent& event) {
      ++paints;
      event.Skip();
    };
    for (CChartCtrl* chart : m_charts) chart->Bind(wxEVT_PAINT, count);
    // The frame sizes its only child to the client area; the panel keeps
    // every cell.
    const wxSize cells = GetCellsSize();
    m_panel->SetSize(0, y, cells.x, cells.y);
    m_panel->Refresh();
    PumpUntil([&] { return paints > 0; }, std::chrono::seconds(2));
    PumpEvents(500);
    for (CChartCtrl* chart : m_charts) chart->Unbind(wxEVT_PAINT, count);
  }

  // The client size ShowAll gives: every cell, or the whole rows of cells
  // the work area holds inside the window manager's frame.
  wxSize FittedClientSize() const {
    const wxSize cells = GetCellsSize();
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxSize frame = GetSize() - GetClientSize();
    const int room = area.height - std::max(frame.y, kFrameGuess);
    if (room >= cells.y) return cells;
    const int rows = std::max(1, (room - kGap) / (kCellHeight + kGap));
    return wxSize(cells.x, kGap + rows * (kCellHeight + kGap));
  }

  // The client area's top `size` as the screen shows it; what lies beyond
  // the screen's edge (which has nothing to read there) stays black.
  wxImage CaptureOnScreen(const wxSize& size) const {
    const wxRect wanted(ClientToScreen(wxPoint(0, 0)), size);
    const wxRect visible = wanted.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    wxImage image(size.x, size.y);
    if (!visible.IsEmpty()) {
      image.Paste(CaptureScreen(visible), visible.x - wanted.x, visible.y - wanted.y);
    }
    return image;
  }

  void Titles(CChartCtrl* chart, const char* x, const char* y) {
    chart->m_xAxis.m_title.SetText(x);
    chart->m_yAxis.m_title.SetText(y);
  }

  // Three series side by side, flat, plain numbers and grid lines.
  void AddGroupedBars() {
    CChartCtrl* chart = AddChart("grouped", "Grouped bars");
    chart->m_chartType = kChartGroupedBars;
    SetLabels(chart->m_labels, {"Mon", "Tue", "Wed", "Thu", "Fri"});
    chart->m_series.SetSize(3);
    SetValues(chart->m_series[0], {30, 45, 28, 60, 52});
    SetValues(chart->m_series[1], {20, 35, 40, 25, 48});
    SetValues(chart->m_series[2], {10, 22, 18, 30, 26});
    RangeValueAxis(chart->m_yAxis, 0, 60);
    chart->m_yAxis.m_showGrid = 1;
    Titles(chart, "Day", "Minutes");
    chart->UpdateChart(TRUE);
  }

  // Shaded bars with an average line, thousands as K, a title band of its own.
  void AddShadedGroupedBars() {
    CChartCtrl* chart = AddChart("grouped3d", "Shaded bars, average, K", kChartStyleBackBuffer);
    chart->m_chartType = kChartGroupedBars;
    chart->m_barStyle = 1;
    chart->m_title.m_backStyle = 2;
    chart->m_title.m_backColor = RGB(200, 220, 255);
    SetLabels(chart->m_labels, {"Q1", "Q2", "Q3", "Q4"});
    chart->m_series.SetSize(2);
    SetValues(chart->m_series[0], {12000, 18500, 9000, 24000});
    SetValues(chart->m_series[1], {15000, 21000, 17500, 11000});
    chart->m_series[0].m_showAverage = 1;
    chart->m_series[1].m_color = RGB(0, 128, 192);
    ScaleValueAxis(chart->m_yAxis, 24000, true);
    chart->m_yAxis.m_kiloLabels = 1;
    chart->m_yAxis.m_showGrid = 1;
    Titles(chart, "Quarter", "kJ");
    chart->UpdateChart(TRUE);
  }

  // Cumulative series stacked from the bottom; minutes as m:ss.
  void AddStackedBars() {
    CChartCtrl* chart = AddChart("stacked", "Stacked bars, m:ss");
    chart->m_chartType = kChartStackedBars;
    SetLabels(chart->m_labels, {"W1", "W2", "W3", "W4", "W5", "W6"});
    const std::vector<double> a = {10, 12, 8, 15, 9, 11}, b = {5, 7, 6, 4, 8, 6},
                              c = {3, 4, 2, 5, 3, 6};
    std::vector<double> ab, abc;
    for (size_t i = 0; i < a.size(); ++i) {
      ab.push_back(a[i] + b[i]);
      abc.push_back(a[i] + b[i] + c[i]);
    }
    chart->m_series.SetSize(3);
    SetValues(chart->m_series[0], a);
    SetValues(chart->m_series[1], ab);
    SetValues(chart->m_series[2], abc);
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = 0;
    chart->m_yAxis.m_max = 30;
    chart->m_yAxis.m_step = 7.5;
    chart->m_yAxis.m_durationLabels = 1;
    chart->m_yAxis.m_showGrid = 1;
    Titles(chart, "Week", "Time");
    chart->UpdateChart(TRUE);
  }

  // Shaded stacked bars; durations over an hour as h:mm:ss.
  void AddShadedStackedBars() {
    CChartCtrl* chart = AddChart("stacked3d", "Shaded stacked bars, durations");
    chart->m_chartType = kChartStackedBars;
    chart->m_barStyle = 1;
    SetLabels(chart->m_labels, {"Jan", "Feb", "Mar", "Apr"});
    chart->m_series.SetSize(2);
    SetValues(chart->m_series[0], {40, 65, 50, 90});
    SetValues(chart->m_series[1], {70, 120, 95, 150});
    chart->m_series[0].m_color = RGB(0, 150, 0);
    chart->m_series[1].m_color = RGB(255, 190, 60);
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = 0;
    chart->m_yAxis.m_max = 180;
    chart->m_yAxis.m_step = 45;
    chart->m_yAxis.m_durationLabels = 1;
    chart->m_maxBarWidth = 40;
    Titles(chart, "Month", "Duration");
    chart->UpdateChart(TRUE);
  }

  // One pair: each bar runs from the first value up to the second.
  void AddRangeBars() {
    CChartCtrl* chart = AddChart("range", "Range bars");
    chart->m_chartType = kChartRangeBars;
    SetLabels(chart->m_labels, {"1", "2", "3", "4", "5", "6", "7"});
    chart->m_series.SetSize(2);
    SetValues(chart->m_series[0], {70, 75, 72, 80, 78, 74, 76});
    SetValues(chart->m_series[1], {120, 128, 118, 135, 130, 125, 122});
    RangeValueAxis(chart->m_yAxis, 60, 140);
    chart->m_yAxis.m_showGrid = 1;
    Titles(chart, "Day", "mmHg");
    chart->UpdateChart(TRUE);
  }

  // Two shaded pairs over a value axis with given texts.
  void AddShadedRangeBars() {
    CChartCtrl* chart = AddChart("range3d", "Shaded range bars, texts", kChartStyleBackBuffer);
    chart->m_chartType = kChartRangeBars;
    chart->m_barStyle = 1;
    SetLabels(chart->m_labels, {"Run", "Bike", "Swim"});
    chart->m_series.SetSize(4);
    SetValues(chart->m_series[0], {1, 2, 0.5});
    SetValues(chart->m_series[1], {5, 6, 3});
    SetValues(chart->m_series[2], {3, 1, 2});
    SetValues(chart->m_series[3], {7, 4, 4.5});
    chart->m_series[2].m_color = RGB(0, 160, 160);
    chart->m_yAxis.SetTextLabels({"Rest", "Easy", "Light", "Steady", "Tempo", "Hard", "Max"});
    chart->m_yAxis.m_showGrid = 1;
    chart->SetMargins(56, 34, 26, 26);
    Titles(chart, "Sport", "Effort");
    chart->UpdateChart(TRUE);
  }

  // A smoothed line with a fill under it (ANDed over the grid), markers and
  // a dotted average; time of day as h:mm.
  void AddLineWithFill() {
    CChartCtrl* chart = AddChart("line", "Line: fill, markers, average");
    chart->m_chartType = kChartLines;
    chart->m_smoothing = 3;
    chart->m_markerSize = 6;
    chart->m_series.SetSize(1);
    SetValues(chart->m_series[0], {92, 110, 125, 138, 131, 146, 152, 140, 158, 149, 162, 155,
                                   141, 128, 135, 120, 112, 104});
    chart->m_series[0].m_fillColor = kFillColor;
    chart->m_series[0].m_showAverage = 1;
    chart->m_xAxis.m_auto = 0;
    chart->m_xAxis.m_min = 0;
    chart->m_xAxis.m_max = 2;
    chart->m_xAxis.m_step = 0.5;
    chart->m_xAxis.m_hmLabels = 1;
    chart->m_xAxis.m_showGrid = 1;
    RangeValueAxis(chart->m_yAxis, 80, 170);
    chart->m_yAxis.m_showGrid = 1;
    Titles(chart, "Time", "bpm");
    chart->UpdateChart(TRUE);
  }

  // Two lines without markers, a gap in one; h:mm:ss and millions.
  void AddLines() {
    CChartCtrl* chart = AddChart("lines", "Lines, h:mm:ss and M");
    chart->m_chartType = kChartLines;
    chart->m_markerSize = 1;
    chart->m_series.SetSize(2);
    const double gap = std::numeric_limits<double>::quiet_NaN();
    SetValues(chart->m_series[0], {200000, 650000, 900000, 1400000, 1250000, 1900000, 2300000});
    SetValues(chart->m_series[1], {100000, 300000, gap, 800000, 1100000, 950000, 1500000});
    chart->m_xAxis.m_auto = 0;
    chart->m_xAxis.m_min = 0;
    chart->m_xAxis.m_max = 0.5;
    chart->m_xAxis.m_step = 0.125;
    chart->m_xAxis.m_hmsLabels = 1;
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = 0;
    chart->m_yAxis.m_max = 2500000;
    chart->m_yAxis.m_step = 500000;
    chart->m_yAxis.m_kiloLabels = 1;
    chart->m_yAxis.m_showGrid = 1;
    // Room below the plot for a row of h:mm:ss labels and the title under it.
    chart->SetMargins(56, 34, 34, 34);
    Titles(chart, "Elapsed", "Steps");
    chart->UpdateChart(TRUE);
  }

  // Nothing to chart: the title and the no-data text only.
  void AddNoData() {
    CChartCtrl* chart = AddChart("nodata", "No data");
    chart->m_noDataLabel.SetText("Nothing to show for this period");
    chart->m_series.SetSize(2);
    chart->UpdateChart(TRUE);
  }

  wxPanel* m_panel = nullptr;
  wxFont m_titleFont;
  std::vector<CChartCtrl*> m_charts;
  std::map<std::string, CChartCtrl*> m_names;
  std::map<std::string, wxWindow*> m_windows;
  int m_cellCount = 0;
};

}  // namespace chart_gallery
