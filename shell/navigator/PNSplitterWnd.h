// The main window's two-column splitter: the page navigator on the left, the
// view area on the right, and between them a 4-pixel bar painted solid in the
// theme's face colour (colour number 1000). Dragging the bar sets the left
// column's width, never below its minimum.
#pragma once

#include <wx/window.h>

class wxDC;

class CPNSplitterWnd : public wxWindow {
 public:
  static constexpr int kBarWidth = 4;

  CPNSplitterWnd(wxWindow* parent, wxWindowID id);

  // The two panes (children of the splitter).
  void SetPanes(wxWindow* left, wxWindow* right);
  wxWindow* GetPane(int column) const { return column == 0 ? m_left : m_right; }
  // Column 0's width and minimum width.
  void SetColumnInfo(int width, int minWidth);
  int GetColumnWidth() const { return m_width; }
  int GetColumnMinWidth() const { return m_minWidth; }
  // Where the bar stands in the client area.
  wxRect GetBarRect() const;
  // Moves the panes to the columns.
  void RecalcLayout();
  // Paints the bar on dc.
  void DrawBar(wxDC& dc) const;

 private:
  int ClampWidth(int width) const;
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxWindow* m_left = nullptr;
  wxWindow* m_right = nullptr;
  int m_width = 0;
  int m_minWidth = 0;
  int m_dragOffset = -1;  // pointer x within the bar while dragging, -1 otherwise
};
