/*
 * Shows items as slices of a circle and answers the mouse over them. SetItem fills the items and
 * their running total; drawing, hit testing and tooltip texts all work from these two and, for the
 * first two, the stored layout, so what is hit matches what is drawn. The layout follows the
 * client size. Mouse events pass through small handlers that take a plain point and can be called
 * directly.
 */
#include "charts/gui/PieCtrl.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>


#include "charts/gui/WxChartCanvas.h"
#include "core/system/TraceLog.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

wxDEFINE_EVENT(EVT_PIE_CLICK, CPieClickEvent);

// The index is also stored as the command event's integer, so a handler that takes a plain
// wxCommandEvent can read it with GetInt.
CPieClickEvent::CPieClickEvent(wxEventType type, int id, int item)
    : wxCommandEvent(type, id), nItem(item) {
  SetInt(item);
}

CPieCtrl::CPieCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style) {
  Create(parent, id, pos, size, style);
}

bool CPieCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style) {
  if (!wxWindow::Create(parent, id, pos, size, style)) return false;
  // The size handler is bound further down, so the first layout is made here.
  const wxSize client = GetClientSize();
  LayoutPie(client.x, client.y);
  Bind(wxEVT_SIZE, &CPieCtrl::OnSize, this);
  Bind(wxEVT_PAINT, &CPieCtrl::OnPaint, this);
  Bind(wxEVT_MOTION, &CPieCtrl::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CPieCtrl::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CPieCtrl::OnLeftDown, this);
  return true;
}

void CPieCtrl::SetItem(const char* label, int index, float value, COLORREF color) {
  // Must come before the casts: -1 as size_t is the largest value, adding 1 wraps to 0, and the
  // resize would empty the items.
  if (index < 0) return;
  // Indexes may arrive with gaps: index 2 on an empty pie makes three items, of which 0 and 1 keep
  // their default contents until set.
  if (static_cast<size_t>(index) >= m_items.size()) m_items.resize(static_cast<size_t>(index) + 1);
  SPIEITEM& item = m_items[static_cast<size_t>(index)];
  item.m_label = label != nullptr ? label : "";
  item.m_value = value;
  item.m_color = color;
  m_total += value;
  // The texts change with the total: the next move sets the tip again or,
  // off the slices, removes it.
  m_tipItem = kTipStale;
  if (GetHandle() != nullptr) Refresh(false);
}

int CPieCtrl::HitTest(const wxPoint& point) const {
  return PieHitTest(GetLayout(), m_items, m_total, {point.x, point.y});
}

void CPieCtrl::LayoutPie(int width, int height) {
  const SPieLayout layout = CalcPieLayout(width, height);
  m_pieRect = layout.pieRect;
  m_radius = layout.radius;
}

void CPieCtrl::Draw(wxDC& dc) const {
  CAliasingOff aliasing(dc);
  const wxPen previousPen = dc.GetPen();
  const wxBrush previousBrush = dc.GetBrush();
  const wxRect square = ToWxRect(m_pieRect);
  const SPiePlan plan = PlanPieSlices(GetLayout(), m_items, m_total);
  // The outline is white or, with m_whiteOutline off, the slice's own colour, which leaves no
  // visible border.
  auto outline = [&](COLORREF color) {
    return wxPen(m_whiteOutline ? *wxWHITE : ToWxColour(color), 1, wxPENSTYLE_SOLID);
  };
  switch (plan.fill) {
    case EPieFill::Empty:
      dc.SetPen(*wxWHITE_PEN);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawEllipse(square);
      break;
    case EPieFill::Single: {
      const COLORREF color = m_items[static_cast<size_t>(plan.singleItem)].m_color;
      dc.SetPen(outline(color));
      dc.SetBrush(wxBrush(ToWxColour(color)));
      dc.DrawEllipse(square);
      break;
    }
    case EPieFill::Slices: {
      // The integer midpoint of the pie's square: left 10 and right 110 give 60.
      const wxPoint centre((m_pieRect.left + m_pieRect.right) / 2,
                           (m_pieRect.top + m_pieRect.bottom) / 2);
      for (const SPieSlice& slice : plan.slices) {
        const COLORREF color = m_items[static_cast<size_t>(slice.item)].m_color;
        dc.SetPen(outline(color));
        dc.SetBrush(wxBrush(ToWxColour(color)));
        // Counter-clockwise from start to end, filled to the centre; equal
        // points give the whole circle.
        dc.DrawArc(ToWxPoint(slice.start), ToWxPoint(slice.end), centre);
      }
      break;
    }
  }
  // A DC may have had no valid pen or brush before; the stock ones then replace those used for the
  // slices.
  dc.SetPen(previousPen.IsOk() ? previousPen : *wxBLACK_PEN);
  dc.SetBrush(previousBrush.IsOk() ? previousBrush : *wxWHITE_BRUSH);
}

void CPieCtrl::HandleMouseMove(const wxPoint& point) {
  const int item = HitTest(point);
  // Moves within one slice, or off the pie, change nothing. kTipStale is -2, which equals neither
  // a slice index nor the -1 for no slice, so the first move after SetItem gets past this test.
  if (item == m_tipItem) return;
  m_tipItem = item;
  if (item < 0) {
    UnsetToolTip();
    return;
  }
  SetToolTip(ToWx(PieTooltipText(m_items[static_cast<size_t>(item)], m_total)));
}

void CPieCtrl::HandleLeftDown(const wxPoint& point) {
  const int item = HitTest(point);
  if (item < 0) return;
  CPieClickEvent event(EVT_PIE_CLICK, GetId(), item);
  event.SetEventObject(this);
  // Handlers run before this returns, so the event can live on the stack.
  ProcessWindowEvent(event);
}

void CPieCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize client = GetClientSize();
  LayoutPie(client.x, client.y);
  // The background is erased too: Draw paints just the circle, and the old one would stay visible
  // around a smaller or moved pie.
  Refresh(true);
}

void CPieCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  RunTracingExceptions("Pie: drawing failed", [&] { Draw(dc); });
}

void CPieCtrl::OnMotion(wxMouseEvent& event) {
  event.Skip();
  HandleMouseMove(event.GetPosition());
}

void CPieCtrl::OnLeave(wxMouseEvent& event) {
  event.Skip();
  // A stale tip, -2, also passes this test and is removed.
  if (m_tipItem != -1) {
    m_tipItem = -1;
    UnsetToolTip();
  }
}

void CPieCtrl::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  HandleLeftDown(event.GetPosition());
}
