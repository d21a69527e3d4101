// The chart's two axes: value range and step, tick labels (numbers, clock
// times, durations, abbreviated thousands or given texts), layout along the
// plot rectangle and drawing. The tick geometry is computed window-less and
// then drawn on an IChartCanvas.
#pragma once

#include <string>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/ChartData.h"
#include "charts/ChartGeometry.h"

class wxFont;

// The colour of the grid lines (solid, 1 pixel).
inline constexpr COLORREF kChartGridColor = 0xC0C0C0;

// One tick to draw: its index (and label index) and its pixel along the axis
// (x for the X axis, y for the Y axis).
struct SChartTick {
  int index = 0;
  int pos = 0;

  friend bool operator==(const SChartTick&, const SChartTick&) = default;
};

class CAxis {
 public:
  explicit CAxis(int orientation);
  virtual ~CAxis() = default;
  // m_pTickLabels may point into the axis or its chart: no copies.
  CAxis(const CAxis&) = delete;
  CAxis& operator=(const CAxis&) = delete;

  // Stores the range and step, switches the automatic scale off, empties
  // the value axis' text labels and hides the label of the lowest tick (text
  // labels show it; the owner sets m_originLabel again when it wants it).
  void SetRange(double min, double max, double step);

  // m_tickCount from the range and the zoomed step; a step of 0 or less (or
  // a range that gives none) gives no ticks.
  void CalcTickCount();
  // Numeric labels for m_tickCount ticks into m_ownLabels.
  virtual void MakeTickLabels();
  // The step at the current zoom (m_step / (m_zoom / 100 in integers)).
  double GetZoomedStep() const;
  // The text of a numeric label by the label switches.
  std::string FormatTickValue(double value) const;

  // Ticks (with labels and grid lines), the line, then the title.
  virtual void Draw(IChartCanvas& canvas);
  virtual void DrawTicks(IChartCanvas& canvas) = 0;
  virtual void DrawTitle(IChartCanvas& canvas) = 0;
  virtual void Layout(const SChartRect& plot, const SChartRect& client) = 0;

  int m_orientation;                  // 0 horizontal (X), 1 vertical (Y)
  const wxFont* m_pFont = nullptr;    // tick labels; title in bold; null: canvas font
  SChartRect m_rect;                  // the plot rectangle
  SChartPoint m_lineStart, m_lineEnd;
  SChartRect m_titleRect;
  const CLabelColl* m_pTickLabels = nullptr;  // the labels the X ticks show
  int m_tickCount = 4;
  int m_auto = 1;  // X: category labels; Y: range scaled from the data
  CLabelColl m_ownLabels;
  int m_zoom = 100;  // percent; over 100 zooms
  int m_scroll = 0;  // pixels (X only)
  CLabel m_title;
  int m_titleCentered = 0;
  double m_min = 0;
  double m_max = 100;
  double m_step = 25;
  int m_showTicks = 1;
  int m_showTickLabels = 1;
  float m_startOffset = 0;  // fraction of the length left before the first tick
  int m_showGrid = 0;
  int m_hmsLabels = 0;       // hours as h:mm:ss
  int m_hmLabels = 0;        // hours as h:mm
  int m_durationLabels = 0;  // minutes as m:ss or h:mm:ss
  int m_kiloLabels = 0;      // 10000 and more as K or M
  int m_originLabel = 1;     // the tick at the minimum has a label
};

// Where the X ticks go: those whose marks are drawn inside the clip band,
// and those drawn again without it (the first at the line start, the last on
// the line end).
struct SAxisXTickGeometry {
  double spacing = 0;
  int half = 0;  // half the whole-pixel spacing: the label's half width
  SChartRect clipBand;
  std::vector<SChartTick> ticks;
  std::vector<SChartTick> unclipped;
};

// A tick label as the X axis draws it: the label's index and the box its
// text (or icon) takes, drawn whole, never clipped.
struct SAxisXLabel {
  int index = 0;
  SChartRect box;

  friend bool operator==(const SAxisXLabel&, const SAxisXLabel&) = default;
};

class CAxisX : public CAxis {
 public:
  CAxisX();
  // Pixels between the title's band and the client's bottom edge, where
  // the chart's frame is drawn.
  static constexpr int kTitleFrameGap = 2;
  // Pixels between the band and the client's right edge, the frame just
  // past it: a right-aligned title's last letter runs to the band's edge,
  // where no descent leaves room as it does below.
  static constexpr int kTitleRightGap = 4;

  SAxisXTickGeometry ComputeTickGeometry() const;
  // The label rectangle of a tick at px.
  SChartRect TickLabelRect(int px, int half) const;

  void DrawTicks(IChartCanvas& canvas) override;
  void DrawTitle(IChartCanvas& canvas) override;
  void Layout(const SChartRect& plot, const SChartRect& client) override;

  // The tick labels as DrawTicks draws them, left to right: each text
  // centred on its tick, at the top of its label rectangle. A label that
  // would run past the axis line's ends moves inside them (the labels of the
  // ends themselves, drawn in the margins, keep inside the client area); one
  // so moved that then meets a neighbour's text is left out, as is the label
  // of a tick outside the line (scrolled or zoomed out of the plot).
  std::vector<SAxisXLabel> PlaceTickLabels(IChartCanvas& canvas) const;
  // The boxes of PlaceTickLabels.
  std::vector<SChartRect> TickLabelTextRects(IChartCanvas& canvas) const;
  // The box the title's text takes: at the bottom of the title band, at its
  // right (or centred). When that box meets a tick label's text (margins
  // too small for a row of their own), the title moves left, past each
  // label it meets, to the first place that clears them all; where the
  // band has no such place it stays.
  SChartRect TitleTextRect(IChartCanvas& canvas) const;

  int m_spreadLabels = 1;  // ticks spread from end to end instead of slot middles
  SChartRect m_clientRect;  // the chart's client area, as laid out

 private:
  // A tick's mark and grid line.
  void DrawTickMark(IChartCanvas& canvas, int px) const;
};

// Where the Y ticks go. With a start offset of 0 the bottom tick is special:
// no grid line, and its mark and label only with m_originLabel.
struct SAxisYTickGeometry {
  double spacing = 0;
  int bottomY = 0;         // the first tick's y
  bool hasOrigin = false;  // the bottom tick's mark and label 0 are drawn
  std::vector<SChartTick> ticks;  // the others, index = label index
};

class CAxisY : public CAxis {
 public:
  CAxisY();

  // Text labels: range 0 to the number of texts, manual, origin label on.
  void SetTextLabels(const std::vector<std::string>& texts);
  // The text labels when there are any, else the numeric ones.
  void MakeTickLabels() override;

  SAxisYTickGeometry ComputeTickGeometry() const;
  // The label rectangle of a tick at y, centred on it, ending
  // m_tickLabelGap pixels before the tick mark.
  SChartRect TickLabelRect(int y, int height = 16) const;

  void DrawTicks(IChartCanvas& canvas) override;
  void DrawTitle(IChartCanvas& canvas) override;
  void Layout(const SChartRect& plot, const SChartRect& client) override;

  std::vector<std::string> m_textLabels;
  // Pixels between a label's text and the start of its tick mark (3 long):
  // the digits of today's fonts fill their boxes to the edge, and one pixel
  // reads as a label touching its tick. The plot fitted to its labels
  // (CChartModel::FitPlotToLabels) leaves this room.
  int m_tickLabelGap = 3;
  // Pixels right above the plot that the title keeps clear of, besides the
  // top tick label's upper half: the heart-rate chart's lap numbers stand
  // there. The title rises above them as far as the window's top allows.
  int m_titleClearance = 0;

 private:
  int m_clientTop = 1;  // the highest a title may stand (the client's top + 1)
};
