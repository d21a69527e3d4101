// A small pie chart window: one slice per item in its own colour, a tooltip
// per slice naming it with its share, and a click event to the parent that
// tells which slice was clicked. The parent fills the items with SetItem.
#pragma once

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "charts/PieGeometry.h"

// The click on a slice: a command event with the pie's id, sent to the pie
// and passed on to its parent before the click handler returns.
class CPieClickEvent : public wxCommandEvent {
 public:
  CPieClickEvent(wxEventType type = wxEVT_NULL, int id = 0, int item = -1);
  wxEvent* Clone() const override { return new CPieClickEvent(*this); }

  int GetItem() const { return nItem; }

  int nItem;  // the index of the clicked slice
};
wxDECLARE_EVENT(EVT_PIE_CLICK, CPieClickEvent);

class CPieCtrl : public wxWindow {
 public:
  // Prepares the members only; Create makes the window.
  CPieCtrl() = default;
  CPieCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // Stores the item at index (growing the items when needed), adds the
  // value to m_total and repaints. A replaced item's value is not taken
  // off: to refill, clear m_items and m_total first, then set 0, 1, 2 ...
  // A negative index is refused.
  void SetItem(const char* label, int index, float value, COLORREF color);
  // The slice under a client point, or -1.
  int HitTest(const wxPoint& point) const;

  // The pie on any DC, with antialiasing off.
  void Draw(wxDC& dc) const;
  // Largest centred square of the client area.
  void LayoutPie(int width, int height);
  // What the mouse handlers do: the tooltip of the slice under the point
  // (none off the slices), and the click event for a slice.
  void HandleMouseMove(const wxPoint& point);
  void HandleLeftDown(const wxPoint& point);

  std::vector<SPIEITEM> m_items;
  float m_total = 0;
  SChartRect m_pieRect;
  int m_radius = 0;
  BOOL m_whiteOutline = 1;

 private:
  SPieLayout GetLayout() const { return {m_pieRect, m_radius}; }
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  static constexpr int kTipStale = -2;  // the tooltip's text may be out of date
  int m_tipItem = -1;  // the slice whose text the tooltip shows
};
