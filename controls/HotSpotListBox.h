// An owner-drawn list box whose selected row carries clickable hot spots,
// small buttons the owner draws (open, filter, period). Pressing inside a
// hot spot of the selected row captures the mouse; releasing inside it
// queues EVT_ZOLM_HOTSPOT (code 100, the control's id) to the owner, or to
// the parent without one; releasing outside sends nothing. While a hot spot
// is pressed the selected row is drawn again each time the pointer crosses
// its edge, so the owner can draw it pressed or not.
//
// The owner draws every row through its drawing callback (the list cannot
// be painted by GTK's list box, so it is a wxVListBox).
#pragma once

#include <wx/vlbox.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/OwnerDraw.h"
#include "platform/WinTypes.h"

class CHotSpotListBox;

// What the owner draws: one row.
struct SListBoxDrawItem {
  int ctlId;
  int itemId;  // the row
  UINT itemAction;  // ODA_DRAWENTIRE
  UINT itemState;   // ODS_SELECTED for the selected row
  CHotSpotListBox* control;
  wxDC& dc;
  wxRect rcItem;
  std::intptr_t itemData;
};

class CHotSpotListBox : public wxVListBox {
 public:
  using DrawItemHandler = std::function<void(const SListBoxDrawItem& item)>;

  CHotSpotListBox() = default;
  CHotSpotListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // The rows: a text and item data each.
  int AddString(const wxString& text);
  void ResetContent();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  wxString GetText(int index) const;
  void SetItemData(int index, std::intptr_t data);
  std::intptr_t GetItemData(int index) const;
  void SetItemHeight(int height);
  int GetItemHeight() const { return m_itemHeight; }

  // The window that receives the notification and draws the rows; the
  // parent when none is set.
  void SetOwner(wxWindow* owner) { m_owner = owner; }
  void SetDrawItemHandler(DrawItemHandler handler) { m_drawItem = std::move(handler); }

  // The client rectangle of hot spot `index` on the selected row, for the
  // owner while it draws that row. False when the index is not below the
  // number of hot spots or nothing is selected; otherwise m_itemRect holds
  // the selected row's rectangle.
  bool GetHotSpotRect(int index, wxRect* out);

  // Hot spots relative to a row: left and right from its right edge, top
  // from its top, bottom from its bottom (given as left, top, right, bottom).
  std::vector<wxRect> m_hotSpots;
  int m_pressedHotSpot = -1;  // the hot spot last pressed; kept after the release
  BOOL m_tracking = FALSE;     // a hot spot is pressed (mouse captured)
  BOOL m_pressedInside = FALSE;  // the pointer is inside the pressed hot spot
  wxRect m_hotSpotRect;  // client rectangle of the pressed hot spot
  wxRect m_itemRect;     // client rectangle of the row under the press

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  struct Item {
    wxString text;
    std::intptr_t data = 0;
  };

  void RedrawSelected();
  void EndTracking();
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  std::vector<Item> m_items;
  int m_itemHeight = 16;
  wxWeakRef<wxWindow> m_owner;
  DrawItemHandler m_drawItem;
};

// A hot spot from its edges as the owners give them: (-20, 2, -4, -2).
inline wxRect HotSpot(int left, int top, int right, int bottom) {
  return wxRect(left, top, right - left, bottom - top);
}
// A hot spot placed on a row: its left and right from the row's right edge,
// its top from the row's top and its bottom from the row's bottom.
wxRect PlaceHotSpot(const wxRect& spot, const wxRect& row);
