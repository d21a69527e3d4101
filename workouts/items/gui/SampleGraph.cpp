/*
 * Draws a small sample chart from five random points, as columns or as a line with markers.
 * ComputePoints sets the points and their spacing, and Draw only reads them, so a new colour or
 * style repaints the same values while a resize picks new ones.
 */
#include "workouts/items/gui/SampleGraph.h"

#include <wx/dcbuffer.h>

#include <chrono>

#include "core/profile/UserProfile.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

namespace {
constexpr int kInset = 6;
constexpr int kPoints = 5;
const wxColour kGridColour(0xC0, 0xC0, 0xC0);
}  // namespace

CSampleGraph::CSampleGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE),
      m_random(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
  // wxAutoBufferedPaintDC requires this style, which also leaves the background to Draw.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  // Uses the generator seeded in the initialiser list. Calling Seed later doesn't move the points
  // until this runs again.
  ComputePoints(size);
  Bind(wxEVT_PAINT, &CSampleGraph::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    ComputePoints(event.GetSize());
    Refresh();
    event.Skip();
  });
}

void CSampleGraph::ComputePoints(const wxSize& client) {
  const wxRect rect = wxRect(client).Deflate(kInset);
  // Six steps put the five points inside the margins: a client width of 132 leaves 120, a step of
  // 20, and x at 26, 46, 66, 86 and 106.
  m_nStep = rect.width / 6;
  for (int i = 0; i < kPoints; ++i) {
    const int random = static_cast<int>(m_random() % 32768);
    m_points[i] = wxPoint(rect.x + m_nStep * (i + 1),
                          rect.y + static_cast<int>(random / 32767.0 * rect.height + 1));
  }
}

void CSampleGraph::SetColor(COLORREF color) {
  m_crColor = color;
  Refresh();
}

void CSampleGraph::SetColumns(bool columns) {
  m_bColumns = columns ? 1 : 0;
  Refresh();
}

void CSampleGraph::Draw(wxDC& dc, const wxSize& client) {
  CAliasingOff aliasing(dc);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, client.x, client.y);
  const wxRect rect = wxRect(client).Deflate(kInset);
  // GetRight and GetBottom name the last pixel inside, hence the + 1.
  const int left = rect.x, top = rect.y, right = rect.GetRight() + 1, bottom = rect.GetBottom() + 1;
  dc.SetPen(wxPen(kGridColour, 1));
  for (int i = 0; i < 5; ++i) {
    // The lines stand at 0 to 4 fifths of the height; the axis drawn below takes the last place.
    const int y = top + i * rect.height / 5;
    dc.DrawLine(left + 1, y, right + 1, y);
  }
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(left, top, left, bottom);
  dc.DrawLine(left, bottom, right, bottom);
  const wxColour colour = ToWxColour(m_crColor);
  if (m_bColumns) {
    const int width = m_nStep - 6;
    for (const wxPoint& point : m_points) {
      const wxRect bar(point.x - width / 2, point.y, width, bottom - point.y);
      // A step of 6 or less leaves no width, and a point at the largest random value lies one
      // pixel below the axis.
      if (bar.width <= 0 || bar.height <= 0) continue;
      if (g_currentProfile.Use3DEffect) {
        DrawBevelBox(m_crColor, dc, bar);
      } else {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(bar);
      }
    }
  } else {
    dc.SetPen(wxPen(colour, 2));
    for (int i = 1; i < kPoints; ++i) dc.DrawLine(m_points[i - 1], m_points[i]);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    // Drawn after the line so that the 6 x 6 markers cover its joints.
    for (const wxPoint& point : m_points) dc.DrawRectangle(point.x - 3, point.y - 3, 6, 6);
  }
}

void CSampleGraph::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, GetClientSize());
}
