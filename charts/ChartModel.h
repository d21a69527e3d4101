// The XY chart without its window: the settings callers fill, the layout of
// plot, title and axes, the axis scales and tick labels, the pixel position
// of every point, and the geometry of bars and lines. The chart window
// derives from it and draws what it computed.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "charts/Axis.h"
#include "charts/ChartCanvas.h"
#include "charts/ChartData.h"
#include "charts/ChartGeometry.h"

class wxFont;

// Chart types (m_chartType).
inline constexpr int kChartGroupedBars = 0;
inline constexpr int kChartStackedBars = 1;
inline constexpr int kChartRangeBars = 2;
inline constexpr int kChartLines = 3;
inline constexpr int kChartUserChart = 4;    // DrawUserChart alone
inline constexpr int kChartUserSeries = 5;   // DrawUserSeries in the plot, with axes
inline constexpr int kChartUserSeriesOnly = 6;  // and above: DrawUserSeries alone

// The title band above the plot.
class CChartTitle {
 public:
  CChartTitle();

  const wxFont* m_pFont = nullptr;  // null: the default GUI font
  SChartRect m_rect;
  CLabel m_label;
  COLORREF m_backColor = 0xFFFFFF;  // the window sets the system window colour
  int m_backStyle = 0;              // 0: no own background
};

// One bar rectangle and the series whose colour fills it.
struct SChartBar {
  int series = 0;
  SChartRect rect;

  friend bool operator==(const SChartBar&, const SChartBar&) = default;
};

class CChartModel {
 public:
  CChartModel();
  virtual ~CChartModel() = default;
  // The axes point at the model's own labels: no copies.
  CChartModel(const CChartModel&) = delete;
  CChartModel& operator=(const CChartModel&) = delete;

  // Stores the margins and lays the chart out again.
  virtual void SetMargins(int left, int top, int right, int bottom);
  // The default margins (48, 34, 26, 26), laid out again through SetMargins
  // (the window repaints).
  void ResetMargins();
  // Plot, title band and axes from m_clientRect and m_margins.
  void RecalcLayout();
  // The same for a client area of width x height at (0, 0).
  void RecalcLayout(int width, int height);

  // Recomputes the axes and positions (ComputeChart); the window repaints.
  virtual void UpdateChart(BOOL redraw);
  // Steps 1-6 of an update: tick counts and labels of both axes, the
  // automatic scale, the plot fitted to the labels, every position.
  // Returns m_hasData.
  BOOL ComputeChart();
  // With a measure, the plot laid out from the margins gives way to the
  // labels where the margins are too small for them in their fonts: its
  // left edge moves right of the widest value label (which ends 4 pixels
  // left of it, from 2 pixels inside the client), its bottom up above the
  // tick labels (which hang 3 pixels below it). Without one the margins
  // hold.
  void FitPlotToLabels();
  // Room a chart keeps right of its plot for texts it draws there (its
  // reference lines' names), from the client's right edge; 0: none. With a
  // measure the plot's right edge gives way to it.
  virtual int RightLabelsRoom() { return 0; }
  // Measures a single-line text in a font (null: the window's own); the
  // window sets it.
  std::function<SChartPoint(std::string_view text, const wxFont* font)> m_measureText;
  // m_yAxis' minimum and maximum from every point that is not missing.
  void AutoScaleValueAxis();
  // Positions of every series; the number of positions made.
  int ComputePositions();
  // Positions of one series' non-missing points, its average y and the slot
  // and bar widths; the number made.
  int ComputeSeriesPositions(CDataSeries& series, std::vector<SChartPoint>& positions);
  // Moving average of the positive y values, in place, left to right.
  void SmoothPositions(std::vector<SChartPoint>& positions) const;
  // For an owner that changes its series' points only before it calls
  // PlotValuesChanged (a long recording, drawn again on every resize,
  // scroll and zoom): the positions are then computed from a compact copy
  // of the points' values, made again after PlotValuesChanged or when a
  // series' number of points changes, instead of from the large points
  // themselves; and the rows of the points (smoothed, and their average)
  // are kept while the value axis' range, the plot's height and bottom
  // and the smoothing stay, so a scroll or zoom places only the columns.
  // Off by default: callers that change points and update the chart need
  // do nothing.
  void KeepPlotValues(bool keep);
  void PlotValuesChanged();
  // How many times a series' positions were made anew since the chart was
  // built (rows and columns, or the columns under kept rows); a redraw that
  // finds them in place adds nothing.
  long GetPlacingCount() const { return m_placings; }
  int GetTotalPointCount() const;

  // Zoom in percent, each at least 100 (smaller values are refused: false);
  // the chart is updated.
  virtual bool SetZoom(int xPercent, int yPercent, BOOL redraw);
  // Horizontal drawing origin of the series and X ticks, in pixels.
  virtual void SetScrollX(int pixels, BOOL redraw);

  // Colours and pens of the series.
  static COLORREF GetPaletteColor(int index);  // index modulo 8
  static COLORREF ToGrayColor(COLORREF color);
  // The series' own colour or the palette's; grey on a monochrome device.
  COLORREF GetSeriesColor(int index) const;
  // Colours of `count` series (PrepareSeriesColors' choice).
  std::vector<COLORREF> ChooseSeriesColors(int count) const;
  // Solid; on a monochrome device by index modulo 5.
  EChartPenStyle GetSeriesPenStyle(int index) const;

  // Geometry of the painters.
  std::vector<SChartBar> GetGroupedBars() const;
  std::vector<SChartBar> GetStackedBars() const;  // stops at the shorter series
  std::vector<SChartBar> GetRangeBars() const;    // stops at the shorter series
  // The right end of an average line (from the plot left).
  int GetAverageLineRight() const;
  // The polygon of the fill under a series' line: its positions, then down
  // to the plot bottom at the last and the first x. Empty without positions.
  std::vector<SChartPoint> GetFillPolygon(int series) const;
  // The marker circle's bounding box at a position.
  SChartRect GetMarkerRect(SChartPoint position) const;

  SChartRect m_clientRect;
  SChartRect m_plotRect;
  SChartRect m_margins{48, 34, 26, 26};  // left, top, right, bottom in pixels
  int m_xZoom = 100;
  int m_yZoom = 100;
  int m_scrollX = 0;
  std::vector<std::vector<SChartPoint>> m_positions;
  int m_barWidth = 0;
  float m_slotWidth = 0;  // of the last ComputeSeriesPositions
  BOOL m_useBackBuffer = 0;
  BOOL m_hasData = 0;
  CLabel m_noDataLabel;
  CChartTitle m_title;
  int m_chartType = kChartGroupedBars;
  CDataSeriesColl m_series;
  CLabelColl m_labels;
  CAxisX m_xAxis;
  CAxisY m_yAxis;
  int m_barStyle = 0;  // 0 flat, else shaded
  int m_smoothing = 0;
  COLORREF m_backColor = 0xFFFFFF;  // the window sets the system window colour
  int m_backStyle = 1;
  int m_maxBarWidth = -1;
  int m_lineWidth = 2;
  int m_markerSize = 8;
  BOOL m_monochrome = 0;  // a two-colour device: grey colours, styled pens

 private:
  // What a position needs of a point, read as a point reads.
  struct SPlotValue {
    bool HasMissingBits() const { return m_missing; }
    double m_value = 0.0;
    bool m_missing = false;
  };
  // The slot and bar widths, then the positions of the points' values;
  // `points` holds CDataPoint or SPlotValue.
  template <class Points>
  int PlaceSeries(CDataSeries& series, const Points& points, std::vector<SChartPoint>& positions);

  // A series' kept values and the rows last placed from them.
  struct SKeptSeries {
    std::vector<SPlotValue> values;
    bool current = false;  // values read since the last change
    bool placed = false;   // rows and average hold for the key below
    double min = 0, max = 0;
    int height = 0, bottom = 0, smoothing = 0;
    std::vector<int> rows;  // of the points not missing, in their order
    int averageY = 0;
    // The columns the positions were last placed at: a redraw of the same
    // layout finds them in place.
    int left = 0;
    float slot = 0;
  };
  // m_slotWidth and m_barWidth for `count` points (at least 1).
  void SetSlotAndBarWidths(int count);
  int PlaceKeptSeries(CDataSeries& series, SKeptSeries& kept, std::vector<SChartPoint>& positions);

  bool m_keepPlotValues = false;
  std::vector<SKeptSeries> m_plotValues;  // per series, while kept
  long m_placings = 0;
};
