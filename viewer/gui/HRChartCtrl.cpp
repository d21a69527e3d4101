#include "viewer/gui/HRChartCtrl.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>
#include <string>

#include "charts/gui/WxChartCanvas.h"
#include "core/text/DrawTextFlags.h"
#include "core/gui/GdiCompat.h"

namespace viewer {

namespace {

// The two drag cursors, drawn here: a thin cross (136) and a cross with a
// bracket on each side (137), each with its hot spot at the centre.
wxCursor MakeCursor(bool snapshot) {
  constexpr int kSize = 32;
  constexpr int kCentre = 15;
  wxImage image(kSize, kSize);
  image.InitAlpha();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) image.SetAlpha(x, y, 0);
  auto dot = [&](int x, int y) {
    image.SetRGB(x, y, 0, 0, 0);
    image.SetAlpha(x, y, 255);
  };
  for (int i = 4; i < 28; ++i) {
    if (i >= kCentre - 2 && i <= kCentre + 2) continue;
    dot(i, kCentre);
    dot(kCentre, i);
  }
  if (snapshot) {
    for (int y = 8; y <= 22; ++y) {
      dot(6, y);
      dot(24, y);
    }
    for (int x = 6; x <= 9; ++x) {
      dot(x, 8);
      dot(x, 22);
      dot(30 - x, 8);
      dot(30 - x, 22);
    }
  }
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, kCentre);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, kCentre);
  return wxCursor(image);
}

wxRect ToRect(const SChartRect& r) { return RectLTRB(r.left, r.top, r.right, r.bottom); }

}  // namespace

CHRChartCtrl::CHRChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
    : CChartCtrl(parent, id, pos, size, style),
      m_lapPen(ToWxColour(kLapMarkColor), 1, wxPENSTYLE_SOLID),
      m_lapBrush(ToWxColour(kLapMarkColor)),
      m_lapFont(wxFontInfo(8).FaceName(MapFaceName("Arial"))),
      m_dragCursor(MakeCursor(false)),
      m_snapshotCursor(MakeCursor(true)) {
  // The value labels keep one pixel before their ticks: the plot stays at
  // its designed 30-pixel margin, beside three-digit heart rates, where the
  // samples, laps and selections are placed by pixel.
  m_yAxis.m_tickLabelGap = 1;
  // Bound after the chart control's own paint handler, so this one runs
  // and draws the cross-hair or the selection over the copied buffer.
  Bind(wxEVT_PAINT, &CHRChartCtrl::OnPaint, this);
  // The chart control's hook answers for what this chart paints, its lap
  // numbers and "Laps" (DrawChart) with the axes' labels.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { HandleButtonDown(e.GetPosition()); });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { HandleMouseMove(e.GetPosition()); });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { HandleButtonUp(e.GetPosition()); });
  // A capture taken away (another window, a grab) ends the drag like a release.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    if (m_bDragging) HandleButtonUp(m_ptCurrent);
  });
}

void CHRChartCtrl::SetTrainingZones(const CTrainingZones* zones) {
  m_pZones = zones;
  m_clrZoneBand = 0xFFFF80;
  m_clrZoneLine = 0x0000FF;
  m_clrZoneLabel = 0x80FFFF;
}

void CHRChartCtrl::SetSnapshotMode(BOOL on) {
  if (on) {
    m_ptStart = m_ptCurrent = wxPoint(0, 0);
    m_bSnapshotMode = TRUE;
    m_savedCursor = GetCursor();
    SetCursor(m_snapshotCursor);
  } else {
    m_bSnapshotMode = FALSE;
    SetCursor(m_savedCursor.IsOk() ? m_savedCursor : wxNullCursor);
    m_ptStart = m_ptCurrent = wxPoint(0, 0);
  }
  Refresh(false);
}

SChartFrame CHRChartCtrl::Frame() const {
  const int points = m_series.GetSize() > 0 ? m_series[0].m_points.GetSize() : 0;
  return SChartFrame{m_plotRect, m_xZoom, m_scrollX, points};
}

int CHRChartCtrl::SampleFromX(int x) const { return viewer::SampleFromX(Frame(), x); }

int CHRChartCtrl::XFromSample(int index) const { return viewer::XFromSample(Frame(), index); }

SChartRect CHRChartCtrl::GetZoneRect(int zone) const {
  const STRAININGZONE& z = m_pZones->m_zones.at(static_cast<size_t>(zone));
  return viewer::GetZoneRect(m_plotRect, z.nLow, z.nHigh);
}

bool CHRChartCtrl::HasSelection() const {
  return m_bSnapshotMode && m_ptStart != wxPoint(0, 0);
}

void CHRChartCtrl::DrawChart(wxDC& dc) {
  {
    CAliasingOff aliasing(dc);
    m_yAxis.m_showGrid = m_nBackground == kBackgroundLines ? 1 : 0;
    if (m_nBackground == kBackgroundZones && m_pZones != nullptr && m_hasData) {
      const wxRect plot = ToRect(m_plotRect);
      for (int zone = 0; zone < m_pZones->GetZoneCount(); ++zone) {
        const wxRect band = ToRect(GetZoneRect(zone)).Intersect(plot);
        if (band.width > 0 && band.height > 0)
          FillSolidRect(dc, band, m_pZones->m_zones[static_cast<size_t>(zone)].clrZone);
      }
    }
    if (m_hasData) DrawLapMarks(dc);
  }
  CChartCtrl::DrawChart(dc);
}

wxSize CHRChartCtrl::LapTextExtent(const std::string& text) const {
  int width = 0, height = 0;
  GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr, &m_lapFont);
  return {width, height};
}

SLapTextSize CHRChartCtrl::LapTextSize() const {
  const size_t digits = std::max<size_t>(2, std::to_string(m_lapEndTimes.size()).size());
  const double scale = GetContentScaleFactor();
  if (digits == m_lapTextDigits && scale == m_lapTextScale) return m_lapTextSize;
  const wxSize number = LapTextExtent(std::string(digits, '0'));
  const wxSize caption = LapTextExtent("Laps");
  m_lapTextSize = {number.x, caption.x, std::max(number.y, caption.y), LapTextExtent("0").x};
  m_lapTextDigits = digits;
  m_lapTextScale = scale;
  return m_lapTextSize;
}

SLapTextSize CHRChartCtrl::LapTextSize(wxDC& dc) const {
  const size_t digits = std::max<size_t>(2, std::to_string(m_lapEndTimes.size()).size());
  // Kept per DC kind and scale: a redraw of the back buffer measures nothing.
  const wxSize number = m_textExtents.Size(dc, wxString(digits, '0'), &m_lapFont);
  const wxSize caption = m_textExtents.Size(dc, "Laps", &m_lapFont);
  return {number.x, caption.x, std::max(number.y, caption.y), m_textExtents.Size(dc, "0", &m_lapFont).x};
}

void CHRChartCtrl::DrawLapMarks(wxDC& dc) {
  if (!m_bShowLaps) return;
  // Measured where drawn: on the screen as the window measures, on paper as
  // the printer writes.
  const SLapTextSize size = LapTextSize(dc);
  const std::vector<SLapMark> marks = PlaceLapMarks(Frame(), m_lapEndTimes, m_nTotalTime, size);
  if (m_lapEndTimes.size() < 2 || m_nTotalTime <= 0) return;
  const wxFont oldFont = dc.GetFont();
  // A device pixel wide at least, or a shrunk page loses the line.
  dc.SetPen(AtLeastADevicePixel(dc, m_lapPen));
  dc.SetBrush(m_lapBrush);
  dc.SetFont(m_lapFont);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  for (const SLapMark& mark : marks) {
    if (mark.line) dc.DrawLine(mark.x, m_plotRect.top, mark.x, m_plotRect.bottom);
    if (mark.numbered)
      DrawText(dc, std::to_string(mark.number), ToRect(mark.textRect),
               DT_CENTER | DT_SINGLELINE | DT_NOPREFIX, &m_textExtents);
  }
  DrawText(dc, "Laps", ToRect(LapsCaptionRect(m_plotRect, marks, size)),
           DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, &m_textExtents);
  if (oldFont.IsOk()) dc.SetFont(oldFont);
}

void CHRChartCtrl::PaintWithOverlay(wxDC& dc) {
  PaintTo(dc);
  if (m_bSnapshotMode) {
    if (HasSelection()) DrawSelection(dc, XFromSample(m_nStartIndex), XFromSample(m_nCurrentIndex));
  } else if (m_bDragging) {
    DrawCrossHair(dc, m_ptCurrent.x, m_ptCurrent.y);
  }
}

void CHRChartCtrl::DrawSelection(wxDC& dc, int x1, int x2) {
  CAliasingOff aliasing(dc);
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  wxDCClipper clip(dc, RectLTRB(m_plotRect.left, m_plotRect.top, m_plotRect.right + 1,
                                m_plotRect.bottom + 1));
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(left, m_plotRect.top, right - left + 1, m_plotRect.bottom - m_plotRect.top + 1);
}

void CHRChartCtrl::DrawCrossHair(wxDC& dc, int x, int y) {
  CAliasingOff aliasing(dc);
  dc.SetPen(*wxBLACK_PEN);
  if (y - 6 > m_plotRect.top) dc.DrawLine(x, m_plotRect.top, x, y - 6);
  if (y + 7 < m_plotRect.bottom) dc.DrawLine(x, y + 7, x, m_plotRect.bottom);
  if (x - 6 > m_plotRect.left) dc.DrawLine(m_plotRect.left, y, x - 6, y);
  if (x + 7 < m_plotRect.right) dc.DrawLine(x + 7, y, m_plotRect.right, y);
}

void CHRChartCtrl::Send(int index, int phase) {
  IChartCursorSink* sink = m_sink ? m_sink : dynamic_cast<IChartCursorSink*>(GetParent());
  if (sink) sink->OnChartCursor(index, phase);
}

void CHRChartCtrl::HandleButtonDown(wxPoint point) {
  const SChartRect& plot = m_plotRect;
  const bool inside = point.x >= plot.left && point.x < plot.right && point.y >= plot.top &&
                      point.y < plot.bottom;
  if (!inside || m_bDragging) return;
  if (point.x <= plot.left) point.x = plot.left + 1;
  // Without points or plot width there is no sample to read.
  const int index = SampleFromX(point.x);
  if (index < 0) return;
  if (!m_bSnapshotMode) {
    m_savedCursor = GetCursor();
    SetCursor(m_dragCursor);
  }
  m_ptStart = m_ptCurrent = point;
  m_nStartIndex = m_nCurrentIndex = index;
  m_bDragging = TRUE;
  if (GetHandle() != nullptr && !HasCapture()) CaptureMouse();
  Refresh(false);
  Send(index, kCursorDown);
}

void CHRChartCtrl::HandleMouseMove(wxPoint point) {
  if (m_bSnapshotMode) SetCursor(m_snapshotCursor);
  if (!m_bDragging) return;
  // The pointer cannot be confined here: the point is held in the plot.
  point.x = std::clamp(point.x, m_plotRect.left + 1, std::max(m_plotRect.right, m_plotRect.left + 1));
  point.y = std::clamp(point.y, m_plotRect.top, std::max(m_plotRect.bottom - 1, m_plotRect.top));
  if (!m_bSnapshotMode) SetCursor(m_dragCursor);
  m_ptCurrent = point;
  m_nCurrentIndex = SampleFromX(point.x);
  Refresh(false);
  Send(m_nCurrentIndex, kCursorDrag);
}

void CHRChartCtrl::HandleButtonUp(wxPoint point) {
  if (!m_bDragging) return;
  SetCursor(m_savedCursor.IsOk() ? m_savedCursor : wxNullCursor);
  point.x = std::clamp(point.x, m_plotRect.left + 1, std::max(m_plotRect.right, m_plotRect.left + 1));
  point.y = std::clamp(point.y, m_plotRect.top, std::max(m_plotRect.bottom - 1, m_plotRect.top));
  m_ptCurrent = point;
  m_nCurrentIndex = SampleFromX(point.x);
  m_bDragging = FALSE;
  if (GetHandle() != nullptr && HasCapture()) ReleaseMouse();
  Refresh(false);
  Send(-1, kCursorUp);
}

void CHRChartCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PaintWithOverlay(dc);
}

}  // namespace viewer
