// The flat button of the views (period, navigation and command buttons):
// no frame until the mouse is over it, then a raised frame, a sunken one
// while pressed; a gradient or styled background; an optional icon left or
// right of the caption. A press and release inside sends wxEVT_BUTTON with
// the control's id (queued); a press never takes the keyboard focus.
//
// Hot tracking holds the mouse capture while the pointer is over the button,
// so the button sees the pointer leave even when it moves straight into
// another window.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include "core/gui/GdiCompat.h"
#include "platform/gui/CachedLook.h"

class CNoBorderButton : public CCachedLook<wxControl> {
 public:
  // m_iconPos value that puts the icon right of the caption.
  static constexpr int kIconRight = 2;
  // Pixels between the icon and the caption.
  static constexpr int kIconGap = 4;

  CNoBorderButton();
  // buttonStyle is kept for the owner (GetButtonStyle); the button always
  // paints itself.
  CNoBorderButton(const wxString& caption, DWORD buttonStyle, const wxRect& rect,
                  wxWindow* parent, wxWindowID id);
  bool Create(const wxString& caption, DWORD buttonStyle, const wxRect& rect, wxWindow* parent,
              wxWindowID id);

  void SetLabel(const wxString& label) override;
  DWORD GetButtonStyle() const { return m_dwStyle; }

  // Background style 16 with normal and hot base colours: the second colours
  // are their shades darker by 64, the light frame colours the first colours
  // lighter by 128, the dark ones the second colours darker by 128.
  void SetBaseColors(COLORREF normal, COLORREF hot);
  // Background style 0 (vertical gradients, top colour first); frame colours
  // from colour 1 lighter by 128 and colour 2 darker by 128 of each state.
  void SetGradientColors(COLORREF normal1, COLORREF normal2, COLORREF hot1, COLORREF hot2);

  // The pushed state (the left button is down over the button).
  bool IsPushed() const { return m_pushed; }
  void SetState(bool pushed);

  // Paints the button on dc at its client size, in its current state.
  void Draw(wxDC& dc);

  COLORREF m_textColor;     // COLOR_BTNTEXT
  COLORREF m_normalColor1;  // COLOR_BTNFACE
  COLORREF m_normalColor2;  // its shade darker by 64
  COLORREF m_normalLight;
  COLORREF m_normalDark;
  COLORREF m_hotColor1 = 0;  // 0: not set, the hot state uses the normal colours
  COLORREF m_hotColor2 = 0;
  COLORREF m_hotLight = 0;
  COLORREF m_hotDark = 0;
  int m_backStyle = 1;  // 0 gradient; else a FillStyledBackground style
  BOOL m_hot = FALSE;   // the mouse is over the button
  BOOL m_tracking = FALSE;  // the mouse is captured for hot tracking
  wxBitmap m_hIcon;
  int m_iconWidth = 16;
  int m_iconHeight = 16;
  int m_iconPos = 0;  // kIconRight: icon right of the text; else left

 protected:
  wxSize DoGetBestClientSize() const override;
  void DoEnable(bool enable) override;

 private:
  void Init();
  void DrawFace(wxDC& dc, const wxRect& rect);
  void DrawCaption(wxDC& dc, const wxRect& rect);
  void DrawIcon(wxDC& dc, int x, int y) const;
  void EndTracking();

  void OnPaint(wxPaintEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  DWORD m_dwStyle = 0;
  bool m_pushed = false;
};
