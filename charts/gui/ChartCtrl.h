// The XY chart window: draws what its model (CChartModel) computed, the
// bars, lines, axes, title and no-data text, into a window, a bitmap or a
// printer. Callers set the model's members, fill m_series and m_labels and
// call UpdateChart. Derived charts override the four drawing operations.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/window.h>

#include <vector>

#include "charts/ChartModel.h"
#include "core/gui/Drawing.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/gui/GdiCompat.h"

// Window style bit of the chart: draw through a back buffer, which
// UpdateChart fills once and paint events only copy.
inline constexpr long kChartStyleBackBuffer = 0x0001;

class CChartCtrl : public wxWindow, public CChartModel {
 public:
  // Prepares the members only; Create makes the window.
  CChartCtrl();
  CChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
  ~CChartCtrl() override;

  // The window, laid out to its client size; the font is the parent's (the
  // default GUI font when the parent has none).
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // The model's operations, then a repaint.
  void SetMargins(int left, int top, int right, int bottom) override;
  void UpdateChart(BOOL redraw) override;
  void SetScrollX(int pixels, BOOL redraw) override;

  // Title, axes and series, from the layout last computed, under the DC's
  // own scale and origin.
  virtual void DrawChart(wxDC& dc);
  // The background of the whole client area (and of the title band).
  virtual void DrawBackground(wxDC& dc);
  // The painter of chart types 5 and 6 and above; empty here.
  virtual void DrawUserSeries(wxDC& dc);
  // The painter of chart type 4; empty here.
  virtual void DrawUserChart(wxDC& dc);

  // Fills the colour table with `count` entries for the series (the series'
  // colour or the palette's; grey on a monochrome device).
  void PrepareSeriesColors(wxDC& dc, int count, const CDataSeriesColl& series);
  void FreeSeriesColors();
  // The line painter (type 3): polyline, fill, average line, markers.
  void DrawLineSeries(wxDC& dc);
  // The dotted average line of a series at its m_averageY.
  void DrawAverageLine(wxDC& dc, int series, COLORREF color);
  // Solid, m_lineWidth wide, in the series colour; styled by index on a
  // monochrome device.
  wxPen CreateSeriesPen(int series) const;

  // What a paint event does, on any DC: copy the back buffer, or draw the
  // background and the chart. Exceptions are written to the trace log.
  void PaintTo(wxDC& dc);
  // What a size event does: lay out again, grow the back buffer when the
  // client no longer fits in it and update the chart.
  void HandleSize();

  bool HasBackBuffer() const { return m_backBitmap.IsOk(); }
  // How many times the back buffer was drawn since the chart was made.
  long GetBufferDrawCount() const { return m_bufferDraws; }
  // The buffer: at least the client's size (the largest the client had),
  // of which the client's part is drawn and copied.
  const wxBitmap& GetBackBuffer() const { return m_backBitmap; }

  // The title's font when m_title.m_pFont is null: the default GUI font,
  // made on first use.
  const wxFont& GetTitleFont();

  std::vector<CBevelSet> m_drawTable;  // exists only while series are painted

 protected:
  void DrawGroupedBars(wxDC& dc);
  void DrawStackedBars(wxDC& dc);
  void DrawRangeBars(wxDC& dc);
  // One bar rectangle: flat or shaded by m_barStyle.
  void DrawBar(wxDC& dc, const SChartRect& rect, COLORREF color);

  // The sizes of the chart's label texts, which stay the same from one
  // draw to the next while fonts and texts do: as the DC drawn on measures
  // them (texts laid out, tick labels placed, lap texts), and as the window
  // measures them (the plot fitted to its labels).
  mutable CTextExtentCache m_textExtents;
  mutable CTextExtentCache m_windowTextExtents;

 private:
  void Init();
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  // Keeps a back buffer that covers the client, else makes one that covers
  // both it and the old one; none while the client is empty and no buffer
  // was made.
  void CreateBackBuffer();
  // Background and chart into the back buffer, exceptions caught.
  void RedrawBackBuffer();
  // Runs a drawing step; an exception is traced, not passed on.
  template <class F>
  void Guarded(const char* what, F&& step);

  wxMemoryDC m_memDC;
  wxBitmap m_backBitmap;
  long m_bufferDraws = 0;
  wxFont m_defaultTitleFont;
};
