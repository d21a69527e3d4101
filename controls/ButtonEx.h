// The program's push button. It paints itself: the toolkit's button face or
// one of the background styles, a small icon left or right of the caption or
// an icon alone, and an optional drop-down arrow at the right end. Every left
// press is reported to the parent (EVT_ZOLM_BUTTON_PRESSED) before the click
// (wxEVT_BUTTON), so that the parent can open a menu from the arrow.
//
// GTK buttons cannot be painted by the program, so this is a control of our
// own that behaves as a push button: it takes the focus by Tab and by a
// click, clicks on Space (and on Enter while focused or as the window's
// default), and greys out when disabled.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include "core/gui/GdiCompat.h"

class wxRendererNative;

// Placement of the icon of an icon-only button (BS_ICON), with the classic
// values: BS_CENTER is BS_LEFT | BS_RIGHT, BS_VCENTER is BS_TOP | BS_BOTTOM.
inline constexpr DWORD BS_ICON = 0x40;
inline constexpr DWORD BS_LEFT = 0x100;
inline constexpr DWORD BS_RIGHT = 0x200;
inline constexpr DWORD BS_CENTER = 0x300;
inline constexpr DWORD BS_TOP = 0x400;
inline constexpr DWORD BS_BOTTOM = 0x800;
inline constexpr DWORD BS_VCENTER = 0xC00;

// Bits of CButtonEx::m_dwFlags.
inline constexpr DWORD kButtonIconLeft = 0x1;
inline constexpr DWORD kButtonIconRight = 0x2;
inline constexpr DWORD kButtonDropDown = 0x4;

class CButtonEx : public wxControl {
 public:
  // Width of the drop-down part at the right end, in pixels.
  static constexpr int kArrowWidth = 14;
  // Pixels between the icon and the caption.
  static constexpr int kIconGap = 4;

  CButtonEx();
  // buttonStyle holds the BS_ values above.
  CButtonEx(wxWindow* parent, wxWindowID id, const wxString& label,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            DWORD buttonStyle = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              DWORD buttonStyle = 0);

  // Gives the button an icon of its own size and sets kButtonIconLeft;
  // returns the previous icon.
  wxBitmap SetIcon(const wxBitmap& icon);
  // Gives the button the icon resource scaled to 16 x 16 and sets
  // kButtonIconLeft; returns the previous icon. An unknown id leaves no icon.
  wxBitmap SetIconResource(int iconId);
  const wxBitmap& GetIcon() const { return m_hIcon; }

  void SetLabel(const wxString& label) override;

  DWORD GetButtonStyle() const { return m_dwStyle; }
  void SetButtonStyle(DWORD style);

  // Makes the button the default one of its top-level window: Enter there
  // clicks it unless the focused control takes Enter itself.
  void SetDefault();
  // Sends the click (wxEVT_BUTTON with the control's id), queued behind any
  // press notification still on its way.
  void Click();

  // The state the face is drawn in.
  bool IsPushed() const { return m_bPushed || m_bSpaceDown; }

  // Paints the whole button on any device context: DrawBackground, then
  // DrawContent, over the client rectangle, in the button's font.
  void Render(wxDC& dc);
  // The button face: the toolkit's push button when m_nFillStyle is 0,
  // otherwise FillStyledBackground of that style in m_clrBack.
  virtual void DrawBackground(wxDC& dc, const wxRect& rect);
  // The drop-down arrow, the icon and the caption.
  virtual void DrawContent(wxDC& dc, const wxRect& rect);

  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }

  // Owners set these directly.
  wxRendererNative* m_hTheme = nullptr;  // draws the button face
  COLORREF m_clrText = 0;                // caption colour with a fill style
  COLORREF m_clrBack = 0;                // background colour with a fill style
  int m_nFillStyle = 0;                  // 0: the toolkit's face; else a background style
  DWORD m_dwFlags = 0;                   // kButtonIconLeft | kButtonIconRight | kButtonDropDown
  wxBitmap m_hIcon;
  wxSize m_sizeIcon{16, 16};
  BOOL m_bHover = FALSE;         // the mouse is over the button
  BOOL m_bArrowClicked = FALSE;  // the last left press was on the drop-down arrow

 protected:
  wxSize DoGetBestClientSize() const override;
  void DoEnable(bool enable) override;

 private:
  void Init();
  wxFont FontForDrawing() const;
  void DrawIcon(wxDC& dc, int x, int y) const;
  COLORREF TextColor() const;

  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnTopLevelCharHook(wxKeyEvent& event);
  void SetHover(bool hover);
  void SendClick();
  void EndPress();

  DWORD m_dwStyle = 0;
  bool m_bPushed = false;     // left button held down over the button
  bool m_bTracking = false;   // a left press holds the capture
  bool m_bSpaceDown = false;  // Space held while focused
  bool m_bHookBound = false;  // Enter hook of the top-level window bound
};
