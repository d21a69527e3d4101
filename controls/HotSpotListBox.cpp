/*
 * Keeps rows of text and item data over wxVListBox and turns presses on small areas of a row into
 * notifications. A press selects the row, fixes the hot spot's rectangle and captures the mouse;
 * motion is tested against that rectangle, and the release decides whether a notification is
 * queued. State changes come before each redraw, because the draw callback can read the public
 * tracking fields.
 */
#include "controls/HotSpotListBox.h"

#include <wx/dc.h>

#include "controls/ControlEvents.h"

// A stored spot's height spans two different row edges and may be negative. The spot (-20, 2, -4,
// -2) is stored as x -20, y 2, width 16, height -4; on row (0, 32, 200, 16) it becomes x 180, y
// 34, width 16, height 12.
wxRect PlaceHotSpot(const wxRect& spot, const wxRect& row) {
  const int right = row.x + row.width, bottom = row.y + row.height;
  const int left = right + spot.x, top = row.y + spot.y;
  return wxRect(left, top, (right + spot.x + spot.width) - left, (bottom + spot.y + spot.height) - top);
}

CHotSpotListBox::CHotSpotListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style) {
  Create(parent, id, pos, size, style);
}

bool CHotSpotListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style) {
  if (!wxVListBox::Create(parent, id, pos, size, style)) return false;
  Bind(wxEVT_LEFT_DOWN, &CHotSpotListBox::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CHotSpotListBox::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CHotSpotListBox::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CHotSpotListBox::OnCaptureLost, this);
  return true;
}

// --- Rows -----------------------------------------------------------------------

int CHotSpotListBox::AddString(const wxString& text) {
  m_items.push_back({text, 0});
  SetItemCount(m_items.size());
  return GetCount() - 1;
}

void CHotSpotListBox::ResetContent() {
  m_items.clear();
  SetItemCount(0);
}

wxString CHotSpotListBox::GetText(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].text : wxString();
}

void CHotSpotListBox::SetItemData(int index, std::intptr_t data) {
  if (index >= 0 && index < GetCount()) m_items[index].data = data;
}

std::intptr_t CHotSpotListBox::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].data : 0;
}

void CHotSpotListBox::SetItemHeight(int height) {
  // At least 1, because OnLeftDown divides by it.
  m_itemHeight = height > 0 ? height : 1;
  RefreshAll();
}

wxCoord CHotSpotListBox::OnMeasureItem(size_t) const { return m_itemHeight; }

// --- Drawing ----------------------------------------------------------------------

void CHotSpotListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  // The owner draws whole rows, selection included.
  if (!m_drawItem) wxVListBox::OnDrawBackground(dc, rect, n);
}

void CHotSpotListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  const int row = static_cast<int>(n);
  if (!m_drawItem) {
    dc.DrawText(GetText(row), rect.x + 2, rect.y + 1);
    return;
  }
  // The item refers to dc, so it is valid only during the callback. The control goes out non-const
  // because GetHotSpotRect writes m_itemRect.
  const SListBoxDrawItem item{GetId(),
                              row,
                              ODA_DRAWENTIRE,
                              IsSelected(n) ? ODS_SELECTED : 0u,
                              const_cast<CHotSpotListBox*>(this),
                              dc,
                              rect,
                              GetItemData(row)};
  m_drawItem(item);
}

bool CHotSpotListBox::GetHotSpotRect(int index, wxRect* out) {
  const int selection = GetSelection();
  if (index < 0 || index >= static_cast<int>(m_hotSpots.size()) || selection == wxNOT_FOUND)
    return false;
  // With row 5 selected, row 3 first in view and a height of 16, top is 32; a row scrolled off
  // above gives a negative top.
  const int top = m_itemHeight * (selection - static_cast<int>(GetVisibleRowsBegin()));
  m_itemRect = wxRect(0, top, GetClientSize().x, m_itemHeight);
  if (out != nullptr) *out = PlaceHotSpot(m_hotSpots[index], m_itemRect);
  return true;
}

void CHotSpotListBox::RedrawSelected() {
  const int selection = GetSelection();
  if (selection == wxNOT_FOUND) return;
  RefreshRow(selection);
  if (IsShownOnScreen()) Update();
}

// --- Mouse ----------------------------------------------------------------------

void CHotSpotListBox::OnLeftDown(wxMouseEvent& event) {
  // Without hot spots the base class handles the click; once a row is hit below, the event is not
  // skipped.
  if (m_hotSpots.empty()) {
    event.Skip();
    return;
  }
  const wxPoint point = event.GetPosition();
  const int row = VirtualHitTest(point.y);
  if (row == wxNOT_FOUND) {
    event.Skip();
    return;
  }
  // Selected first, as a plain click would.
  if (CanAcceptFocus()) SetFocus();
  if (GetSelection() != row) {
    SetSelection(row);
    SendSelectedEvent();
  }
  // The band of the row under the point.
  const wxRect band(0, m_itemHeight * (point.y / m_itemHeight), GetClientSize().x, m_itemHeight);
  for (size_t i = 0; i < m_hotSpots.size(); ++i) {
    const wxRect spot = PlaceHotSpot(m_hotSpots[i], band);
    if (!spot.Contains(point)) continue;
    m_pressedHotSpot = static_cast<int>(i);
    // A press at y 37 with a height of 16 gives 16 * (37 / 16) = 32 as the band's top.
    m_itemRect = band;
    m_hotSpotRect = spot;
    m_tracking = TRUE;
    m_pressedInside = TRUE;
    RedrawSelected();
    if (!HasCapture()) CaptureMouse();
    return;
  }
}

void CHotSpotListBox::OnMotion(wxMouseEvent& event) {
  if (!m_tracking) {
    event.Skip();
    return;
  }
  const BOOL inside = m_hotSpotRect.Contains(event.GetPosition()) ? TRUE : FALSE;
  if (inside == m_pressedInside) return;
  m_pressedInside = inside;
  RedrawSelected();
}

void CHotSpotListBox::EndTracking() {
  // ReleaseMouse may only be called while the capture is held. m_hotSpotRect stays set, as
  // OnLeftUp still tests the release point against it.
  if (HasCapture()) ReleaseMouse();
  m_tracking = FALSE;
  m_pressedInside = FALSE;
  RedrawSelected();
}

void CHotSpotListBox::OnLeftUp(wxMouseEvent& event) {
  if (!m_tracking) {
    event.Skip();
    return;
  }
  EndTracking();
  if (!m_hotSpotRect.Contains(event.GetPosition())) return;
  // The weak reference turns null when the owner window is destroyed, and the parent is notified
  // instead.
  wxWindow* target = m_owner.get() != nullptr ? m_owner.get() : GetParent();
  QueueControlNotification(target, this, EVT_ZOLM_HOTSPOT);
}

// wxWidgets requires a window that captures the mouse to handle this event. The capture is already
// gone, so nothing is released, and the press ends without a notification.
void CHotSpotListBox::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_tracking = FALSE;
  m_pressedInside = FALSE;
  RedrawSelected();
}
