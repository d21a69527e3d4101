// A static control painted by the program: the background in one of the
// colour-scheme styles (or black, grey or white by its type), a text with an
// optional shadow or "..." ellipsis, or an icon, and an optional small
// triangle in the bottom-right corner. Captions, colour swatches, tip lines
// and message texts are made of it.
//
// The static types keep their classic names and values as style flags of
// ours (GetStaticStyle). Members are set directly; call Redraw() after
// changing them. A new text repaints at once.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <functional>

#include "core/gui/GdiCompat.h"
#include "platform/gui/CachedLook.h"

// Static types (the low five bits) and flags.
inline constexpr DWORD SS_LEFT = 0x00;
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr DWORD SS_OWNERDRAW = 0x0D;
inline constexpr DWORD SS_BITMAP = 0x0E;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
inline constexpr DWORD SS_NOPREFIX = 0x80;
inline constexpr DWORD SS_CENTERIMAGE = 0x200;

// Bits of CStaticEx::m_flags.
inline constexpr DWORD kStaticSingleLine = 0x2;  // one line, centred vertically
inline constexpr DWORD kStaticShadow = 0x4;      // text shadow in the inverse colour
inline constexpr DWORD kStaticEllipsis = 0x8000; // shorten the text with "..." to fit

class CStaticEx : public CCachedLook<wxControl> {
 public:
  // Lets the owner change the text colour and font of the DC for one paint
  // (what the parent's answer to a static's colour request did).
  using CtlColorHandler = std::function<void(CStaticEx& control, wxDC& dc)>;

  CStaticEx();
  CStaticEx(wxWindow* parent, wxWindowID id, const wxString& label,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            DWORD staticStyle = SS_LEFT);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              DWORD staticStyle = SS_LEFT);

  // The text; the control repaints at once.
  void SetLabel(const wxString& label) override;

  DWORD GetStaticStyle() const { return m_dwStyle; }
  void SetStaticStyle(DWORD style);

  // The 16 x 16 tip icon (resource 400) becomes the icon and both text
  // offsets go back to 0; repaints at once. Returns the previous icon.
  wxBitmap LoadTipIcon();
  // Invalidates the whole control and repaints it at once.
  void Redraw();
  // A wrapped text's least size: `width`, and the height of its lines
  // wrapped there in the control's font of the time.
  void FitHeightToText(int width);

  void SetCtlColorHandler(CtlColorHandler handler) { m_ctlColor = std::move(handler); }

  // Paints the control on dc at its client size: the background (when
  // m_drawBackground), then the text or the icon.
  void Draw(wxDC& dc);
  void DrawBackground(wxDC& dc, const wxRect& rect);
  void DrawContent(wxDC& dc, const wxRect& rect);

  DWORD m_flags = 0;          // kStaticSingleLine | kStaticShadow | kStaticEllipsis
  wxBitmap m_hIcon;           // shown instead of the text (SS_ICON, SS_OWNERDRAW)
  BOOL m_showCorner = FALSE;  // draw the corner triangle
  COLORREF m_cornerColor = 0;
  COLORREF m_textColor;        // COLOR_WINDOWTEXT
  COLORREF m_backColor;        // COLOR_BTNFACE
  int m_backStyle = 1;         // FillStyledBackground style
  int m_iconWidth = 0;         // 0: the icon's own size at the top left
  int m_iconHeight = 0;
  int m_textOffsetX = 0;       // moves the text right
  int m_textOffsetY = 0;       // moves the text down
  bool m_drawBackground = true;  // off: the parent's background shows

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void Init();
  void OnPaint(wxPaintEvent& event);
  void DrawIcon(wxDC& dc, const wxRect& rect);
  void DrawLabel(wxDC& dc, const wxRect& rect, DWORD type);

  DWORD m_dwStyle = SS_LEFT;
  CtlColorHandler m_ctlColor;
};
