#include "charts/gui/ChartCtrl.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "charts/PolylineColumns.h"
#include "charts/gui/MaskPen.h"
#include "charts/gui/WxChartCanvas.h"
#include "controls/DrawnTexts.h"
#include "core/system/TraceLog.h"
#include "core/gui/GdiCompat.h"

namespace {

// Keeps a DC's font across a drawing and restores it.
class CSaveFont {
 public:
  explicit CSaveFont(wxDC& dc) : m_dc(dc), m_font(dc.GetFont()) {}
  ~CSaveFont() {
    if (m_font.IsOk()) m_dc.SetFont(m_font);
  }
  CSaveFont(const CSaveFont&) = delete;
  CSaveFont& operator=(const CSaveFont&) = delete;

 private:
  wxDC& m_dc;
  wxFont m_font;
};

// Frees the colour table when a painter ends, also by an exception.
class CColorTableScope {
 public:
  explicit CColorTableScope(CChartCtrl& chart) : m_chart(chart) {}
  ~CColorTableScope() { m_chart.FreeSeriesColors(); }
  CColorTableScope(const CColorTableScope&) = delete;
  CColorTableScope& operator=(const CColorTableScope&) = delete;

 private:
  CChartCtrl& m_chart;
};

std::vector<wxPoint> ToWxPoints(const std::vector<SChartPoint>& points) {
  std::vector<wxPoint> out;
  out.reserve(points.size());
  for (const SChartPoint& p : points) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

CChartCtrl::CChartCtrl() { Init(); }

CChartCtrl::CChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style) {
  Init();
  Create(parent, id, pos, size, style);
}

CChartCtrl::~CChartCtrl() {
  m_memDC.SelectObject(wxNullBitmap);
  FreeSeriesColors();
}

void CChartCtrl::Init() {
  m_backColor = GetSysColor(COLOR_WINDOW);
  m_title.m_backColor = GetSysColor(COLOR_WINDOW);
}

bool CChartCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style) {
  // The paint handler draws the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, style)) return false;
  wxFont font = parent != nullptr ? parent->GetFont() : wxFont();
  if (!font.IsOk()) font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  SetFont(font);
  // The plot makes room for the labels in the fonts they are drawn in.
  m_measureText = [this](std::string_view text, const wxFont* labelFont) {
    const wxSize size = m_windowTextExtents.Size(*this, wxString::FromUTF8(text.data(), text.size()),
                                                 labelFont != nullptr && labelFont->IsOk() ? labelFont : nullptr);
    return SChartPoint{size.x, size.y};
  };

  const wxSize client = GetClientSize();
  RecalcLayout(client.x, client.y);
  m_useBackBuffer = (style & kChartStyleBackBuffer) != 0;
  CreateBackBuffer();
  if (HasBackBuffer()) Guarded("background", [&] { DrawBackground(m_memDC); });

  Bind(wxEVT_SIZE, &CChartCtrl::OnSize, this);
  Bind(wxEVT_PAINT, &CChartCtrl::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) {
    DrawBackground(dc);
    DrawChart(dc);
  });
  return true;
}

template <class F>
void CChartCtrl::Guarded(const char* what, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    g_traceLog.Trace("Chart: drawing the %s failed: %s\r\n", what, e.what());
  } catch (...) {
    g_traceLog.Trace("Chart: drawing the %s failed\r\n", what);
  }
}

void CChartCtrl::CreateBackBuffer() {
  const wxSize size = GetClientSize();
  // A buffer that covers the client is kept: only its top left part is
  // drawn and copied, so a window made smaller, or larger again up to the
  // largest size it had, draws into the same pixels instead of new ones.
  if (m_useBackBuffer && HasBackBuffer() && m_backBitmap.GetWidth() >= size.x &&
      m_backBitmap.GetHeight() >= size.y)
    return;
  const wxSize kept = HasBackBuffer() ? m_backBitmap.GetSize() : wxSize();
  m_memDC.SelectObject(wxNullBitmap);
  m_backBitmap = wxNullBitmap;
  if (!m_useBackBuffer) return;
  // The toolkit refuses a bitmap of no pixels: no buffer while the client is empty.
  if (size.x <= 0 || size.y <= 0) return;
  wxBitmap bitmap(std::max(size.x, kept.x), std::max(size.y, kept.y), 24);
  if (!bitmap.IsOk()) {
    m_useBackBuffer = 0;  // draw directly instead
    return;
  }
  m_backBitmap = bitmap;
  m_memDC.SelectObject(m_backBitmap);
  if (!m_memDC.IsOk()) {
    m_memDC.SelectObject(wxNullBitmap);
    m_backBitmap = wxNullBitmap;
    m_useBackBuffer = 0;
  }
}

void CChartCtrl::RedrawBackBuffer() {
  if (!HasBackBuffer()) return;
  ++m_bufferDraws;
  Guarded("chart", [&] {
    DrawBackground(m_memDC);
    DrawChart(m_memDC);
  });
}

void CChartCtrl::SetMargins(int left, int top, int right, int bottom) {
  CChartModel::SetMargins(left, top, right, bottom);
  if (GetHandle() != nullptr && !m_useBackBuffer) Refresh(true);
}

void CChartCtrl::UpdateChart(BOOL redraw) {
  ComputeChart();
  if (m_useBackBuffer) RedrawBackBuffer();
  if (redraw && GetHandle() != nullptr) {
    Refresh(false);
    Update();
  }
}

void CChartCtrl::SetScrollX(int pixels, BOOL redraw) {
  CChartModel::SetScrollX(pixels, FALSE);
  if (!redraw) return;
  if (m_useBackBuffer) RedrawBackBuffer();
  if (GetHandle() != nullptr) {
    Refresh(false);
    Update();
  }
}

void CChartCtrl::HandleSize() {
  const wxSize client = GetClientSize();
  RecalcLayout(client.x, client.y);
  // The buffer grows with the client: a larger window would otherwise copy
  // unpainted pixels into its new area.
  if (m_useBackBuffer) CreateBackBuffer();
  UpdateChart(TRUE);
}

void CChartCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  HandleSize();
}

void CChartCtrl::PaintTo(wxDC& dc) {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (HasBackBuffer()) {
    dc.Blit(0, 0, size.x, size.y, &m_memDC, 0, 0);
    return;
  }
  // Drawn through a bitmap of our own, so that fills that combine with
  // what lies under them can read it back; kept as far as it got when a
  // step fails.
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC memory(bitmap);
    Guarded("chart", [&] {
      DrawBackground(memory);
      DrawChart(memory);
    });
  }
  dc.DrawBitmap(bitmap, 0, 0);
}

void CChartCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Guarded("window", [&] { PaintTo(dc); });
}

const wxFont& CChartCtrl::GetTitleFont() {
  if (m_title.m_pFont != nullptr && m_title.m_pFont->IsOk()) return *m_title.m_pFont;
  if (!m_defaultTitleFont.IsOk()) m_defaultTitleFont = GetDefaultGuiFont();
  return m_defaultTitleFont;
}

void CChartCtrl::DrawBackground(wxDC& dc) {
  const SChartRect& client = m_clientRect;
  if (m_title.m_backStyle == 0) {
    FillStyledBackground(m_backStyle, ToWxRect(client), dc, m_backColor);
    return;
  }
  const int titleBottom = m_title.m_rect.bottom;
  FillStyledBackground(m_title.m_backStyle,
                       ToWxRect({client.left, client.top, client.right, titleBottom}), dc,
                       m_title.m_backColor);
  FillStyledBackground(m_backStyle,
                       ToWxRect({client.left, titleBottom, client.right, client.bottom}), dc,
                       m_backColor);
}

void CChartCtrl::DrawChart(wxDC& dc) {
  CAliasingOff aliasing(dc);
  CSaveFont savedFont(dc);
  const wxFont font = GetHandle() != nullptr ? GetFont() : wxFont();
  if (font.IsOk()) dc.SetFont(font);
  if (!dc.GetFont().IsOk()) dc.SetFont(GetDefaultGuiFont());

  CWxChartCanvas canvas(dc, &m_textExtents);
  m_title.m_label.Draw(canvas, m_title.m_rect, DT_CENTER, &GetTitleFont());

  if (!m_hasData) {
    m_noDataLabel.Draw(canvas, m_clientRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (m_chartType == kChartUserChart) {
    DrawUserChart(dc);
    return;
  }
  if (m_chartType >= kChartUserSeriesOnly) {
    DrawUserSeries(dc);
    return;
  }

  m_xAxis.Draw(canvas);
  m_yAxis.Draw(canvas);

  // The series within the plot, moved left by the scroll position; the
  // origin composes with the caller's own scale and origin.
  canvas.PushClip(m_plotRect);
  const wxPoint origin = dc.GetLogicalOrigin();
  dc.SetLogicalOrigin(origin.x + m_scrollX, origin.y);
  try {
    switch (m_chartType) {
      case kChartGroupedBars: DrawGroupedBars(dc); break;
      case kChartStackedBars: DrawStackedBars(dc); break;
      case kChartRangeBars: DrawRangeBars(dc); break;
      case kChartLines: DrawLineSeries(dc); break;
      case kChartUserSeries: DrawUserSeries(dc); break;
      default: break;
    }
  } catch (...) {
    dc.SetLogicalOrigin(origin.x, origin.y);
    canvas.PopClip();
    throw;
  }
  dc.SetLogicalOrigin(origin.x, origin.y);
  canvas.PopClip();
}

void CChartCtrl::DrawUserSeries(wxDC&) {}

void CChartCtrl::DrawUserChart(wxDC&) {}

void CChartCtrl::PrepareSeriesColors(wxDC&, int count, const CDataSeriesColl& series) {
  m_drawTable.assign(count > 0 ? static_cast<size_t>(count) : 0, CBevelSet());
  for (int i = 0; i < count; ++i) {
    COLORREF color = i < series.GetSize() ? series[i].m_color : kChartAutoColor;
    if (color == kChartAutoColor) color = GetPaletteColor(i);
    if (m_monochrome) color = ToGrayColor(color);
    SetBevelColor(m_drawTable[static_cast<size_t>(i)], color);
  }
}

void CChartCtrl::FreeSeriesColors() { m_drawTable.clear(); }

void CChartCtrl::DrawBar(wxDC& dc, const SChartRect& rect, COLORREF color) {
  if (m_barStyle == 0)
    FillSolidRect(dc, ToWxRect(rect), color);
  else
    DrawShadedBar(ToWxRect(rect), dc, color, 2);
}

void CChartCtrl::DrawGroupedBars(wxDC& dc) {
  CColorTableScope scope(*this);
  PrepareSeriesColors(dc, static_cast<int>(m_positions.size()), m_series);
  for (const SChartBar& bar : GetGroupedBars())
    DrawBar(dc, bar.rect, m_drawTable.at(static_cast<size_t>(bar.series)).m_clr);
  for (int i = 0; i < m_series.GetSize() && i < static_cast<int>(m_drawTable.size()); ++i) {
    const CDataSeries& series = m_series[i];
    if (series.m_showAverage && series.m_averageY > 0)
      DrawAverageLine(dc, i, m_drawTable[static_cast<size_t>(i)].m_clr);
  }
}

void CChartCtrl::DrawStackedBars(wxDC& dc) {
  CColorTableScope scope(*this);
  PrepareSeriesColors(dc, static_cast<int>(m_positions.size()), m_series);
  for (const SChartBar& bar : GetStackedBars())
    DrawBar(dc, bar.rect, m_drawTable.at(static_cast<size_t>(bar.series)).m_clr);
}

void CChartCtrl::DrawRangeBars(wxDC& dc) {
  CColorTableScope scope(*this);
  PrepareSeriesColors(dc, static_cast<int>(m_positions.size()), m_series);
  for (const SChartBar& bar : GetRangeBars())
    DrawBar(dc, bar.rect, m_drawTable.at(static_cast<size_t>(bar.series)).m_clr);
}

wxPen CChartCtrl::CreateSeriesPen(int series) const {
  return MakeChartPen(GetSeriesColor(series), m_lineWidth, GetSeriesPenStyle(series));
}

void CChartCtrl::DrawAverageLine(wxDC& dc, int series, COLORREF color) {
  const int y = m_series[series].m_averageY;
  LineTo(dc, AtLeastADevicePixel(dc, wxPen(ToWxColour(color), 1, wxPENSTYLE_DOT)), wxPoint(m_plotRect.left, y),
         wxPoint(GetAverageLineRight(), y));
}

void CChartCtrl::DrawLineSeries(wxDC& dc) {
  CAliasingOff aliasing(dc);
  const wxPen previousPen = dc.GetPen();
  const wxBrush previousBrush = dc.GetBrush();
  const int count = std::min(m_series.GetSize(), static_cast<int>(m_positions.size()));
  for (int i = 0; i < count; ++i) {
    const CDataSeries& series = m_series[i];
    const std::vector<SChartPoint>& positions = m_positions[static_cast<size_t>(i)];
    if (!series.m_visible || positions.empty()) continue;
    const COLORREF color = GetSeriesColor(i);
    const wxPen pen = AtLeastADevicePixel(dc, CreateSeriesPen(i));
    // Drawn without antialiasing, a solid line covers the same pixels with
    // only the points that reach the plot's columns (a stroke's width to
    // spare), each column's run merged to its ends and extremes.
    const bool solid = pen.GetStyle() == wxPENSTYLE_SOLID;
    std::vector<SChartPoint> line;
    if (solid) {
      const int spare = std::max(pen.GetWidth(), 1) + std::abs(dc.DeviceToLogicalXRel(2)) + 2;
      line = MergeColumnRuns(CutToColumns(positions, m_plotRect.left + m_scrollX - spare,
                                          m_plotRect.right + m_scrollX + spare));
    }
    const std::vector<wxPoint> points = ToWxPoints(solid ? line : positions);
    auto polyline = [&] {
      if (points.size() < 2) return;
      dc.SetPen(pen);
      dc.DrawLines(static_cast<int>(points.size()), points.data());
    };
    polyline();

    if (series.m_fillColor != kChartAutoColor) {
      // Under a line from left to right the cut and merged one bounds the
      // same area within the plot (a column's run adds no width).
      const std::vector<wxPoint> polygon =
          ToWxPoints(solid && RunsLeftToRight(positions) ? CloseToBottom(line, m_plotRect.bottom)
                                                         : GetFillPolygon(i));
      // Where the surface cannot be read back the fill is opaque; the line
      // is drawn again so that it stays above it.
      if (!MaskPenPolygon(dc, polygon, series.m_fillColor)) polyline();
    }
    if (series.m_showAverage && series.m_averageY > 0) DrawAverageLine(dc, i, color);
    if (m_markerSize > 1) {
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(wxBrush(ToWxColour(color)));
      for (const SChartPoint& p : positions) {
        // The outline is stroked on the path, half a pixel either side:
        // one pixel less keeps the circle inside its box, as the classic
        // call drew it.
        const SChartRect box = GetMarkerRect(p);
        dc.DrawEllipse(box.left, box.top, box.Width() - 1, box.Height() - 1);
      }
    }
  }
  dc.SetPen(previousPen.IsOk() ? previousPen : *wxBLACK_PEN);
  dc.SetBrush(previousBrush.IsOk() ? previousBrush : *wxWHITE_BRUSH);
}
