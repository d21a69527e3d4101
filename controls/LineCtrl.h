// A horizontal line, or a filled bar showing a share of the control's width
// (the diet plan's shares). Owners set the members directly and refresh.
#pragma once

#include <wx/window.h>

#include "platform/WinTypes.h"

class wxDC;

class CLineCtrl : public wxWindow {
 public:
  static constexpr int kBarMode = -1;  // m_nWidth value: a filled bar

  CLineCtrl();
  CLineCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Paints the control on dc at the window's client size.
  void Draw(wxDC& dc);
  // The length of the line or bar in a client area of that width.
  int Length(int width) const;

  COLORREF m_clrBack;       // background
  COLORREF m_clrLine = 0;   // line or bar colour
  int m_nWidth = 1;         // pen width in pixels, or kBarMode
  int m_nPercent = 100;     // length as a share of the client width

 private:
  void OnPaint(wxPaintEvent& event);
};
