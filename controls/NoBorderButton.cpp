/*
 * Paints a flat push button entirely by itself and turns raw mouse events into clicks. The mouse
 * handlers change three shared flags, m_hot, m_tracking and m_pushed, and ask for a repaint; Draw
 * then picks face, frame and caption from those flags and the stored colours. A press runs from
 * OnLeftDown through SetState to OnLeftUp, which ends the tracking and queues the click. The mouse
 * capture goes with m_tracking: OnMotion takes both, and EndTracking, DoEnable or a lost capture
 * drops both.
 */
#include "controls/NoBorderButton.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <string>

#include "controls/DrawnTexts.h"
#include "core/gui/Drawing.h"
#include "platform/gui/WxText.h"

namespace {

// A frame one pixel wide: top and left edges in topLeft, right and bottom in
// bottomRight (which also takes the two corners they share).
void Draw3dFrame(wxDC& dc, const wxRect& rect, COLORREF topLeft, COLORREF bottomRight) {
  const int x = rect.x, y = rect.y, cx = rect.width, cy = rect.height;
  FillSolidRect(dc, wxRect(x, y, cx - 1, 1), topLeft);
  FillSolidRect(dc, wxRect(x, y, 1, cy - 1), topLeft);
  FillSolidRect(dc, wxRect(x + cx - 1, y, 1, cy), bottomRight);
  FillSolidRect(dc, wxRect(x, y + cy - 1, cx, 1), bottomRight);
}

}  // namespace

CNoBorderButton::CNoBorderButton() { Init(); }

CNoBorderButton::CNoBorderButton(const wxString& caption, DWORD buttonStyle, const wxRect& rect,
                                 wxWindow* parent, wxWindowID id) {
  // Colours come first, so that a paint during or after Create finds them set.
  Init();
  Create(caption, buttonStyle, rect, parent, id);
}

void CNoBorderButton::Init() {
  // Readable before any owner colours it: the button face and its shades.
  m_textColor = GetSysColor(COLOR_BTNTEXT);
  m_normalColor1 = GetSysColor(COLOR_BTNFACE);
  m_normalColor2 = GetDarkerShade(m_normalColor1, 64);
  m_normalLight = GetLighterShade(m_normalColor1, 128);
  m_normalDark = GetDarkerShade(m_normalColor2, 128);
}

bool CNoBorderButton::Create(const wxString& caption, DWORD buttonStyle, const wxRect& rect,
                             wxWindow* parent, wxWindowID id) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; it also keeps the toolkit from erasing the
  // background before each paint, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The caption is centred and a gradient spans the whole face, so a resize must repaint
  // everything, not just the uncovered strip.
  if (!wxControl::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                         wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator,
                         "CNoBorderButton"))
    return false;
  m_dwStyle = buttonStyle;
  wxControl::SetLabel(caption);
  // Any default (-1) part of the size is filled from the best size, which is measured from the
  // label, so the label has to be set before this.
  SetInitialSize(rect.GetSize());
  Bind(wxEVT_PAINT, &CNoBorderButton::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_MOTION, &CNoBorderButton::OnMotion, this);
  Bind(wxEVT_LEFT_DOWN, &CNoBorderButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CNoBorderButton::OnLeftDown, this);  // a second press is a press
  Bind(wxEVT_LEFT_UP, &CNoBorderButton::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CNoBorderButton::OnCaptureLost, this);
  return true;
}

void CNoBorderButton::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  // The toolkit caches the best size, and DoGetBestClientSize derives it from the label.
  InvalidateBestSize();
  Refresh();
}

void CNoBorderButton::SetBaseColors(COLORREF normal, COLORREF hot) {
  m_backStyle = 16;
  m_normalColor1 = normal;
  m_hotColor1 = hot;
  // The second colours come before the frame colours because the dark frame shades are derived
  // from them.
  m_normalColor2 = GetDarkerShade(normal, 64);
  m_hotColor2 = GetDarkerShade(hot, 64);
  m_normalLight = GetLighterShade(m_normalColor1, 128);
  m_normalDark = GetDarkerShade(m_normalColor2, 128);
  m_hotLight = GetLighterShade(m_hotColor1, 128);
  m_hotDark = GetDarkerShade(m_hotColor2, 128);
  Refresh();
}

void CNoBorderButton::SetGradientColors(COLORREF normal1, COLORREF normal2, COLORREF hot1,
                                        COLORREF hot2) {
  m_backStyle = 0;
  m_normalColor1 = normal1;
  m_normalColor2 = normal2;
  m_hotColor1 = hot1;
  m_hotColor2 = hot2;
  m_normalLight = GetLighterShade(normal1, 128);
  m_normalDark = GetDarkerShade(normal2, 128);
  m_hotLight = GetLighterShade(hot1, 128);
  m_hotDark = GetDarkerShade(hot2, 128);
  Refresh();
}

void CNoBorderButton::SetState(bool pushed) {
  if (m_pushed == pushed) return;
  m_pushed = pushed;
  Refresh(false);
}

// --- Painting -----------------------------------------------------------------

void CNoBorderButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CNoBorderButton::Draw(wxDC& dc) {
  CAliasingOff aliasing(dc);
  const wxRect rect(GetClientSize());
  DrawFace(dc, rect);
  DrawCaption(dc, rect);
}

void CNoBorderButton::DrawFace(wxDC& dc, const wxRect& rect) {
  // A pushed button that is not hot is drawn as a normal one; the sunken look needs both flags.
  const bool pressed = m_hot && m_pushed;
  if (m_backStyle == 0) {
    if (!m_hot) {
      FillGradientRect(m_normalColor2, m_normalColor1, rect, dc, GRADIENT_FILL_RECT_V);
    } else if (pressed) {
      // Pressing swaps the two gradient colours and also the light and dark frame edges, which
      // turns the raised look into a sunken one.
      FillGradientRect(m_hotColor1, m_hotColor2, rect, dc, GRADIENT_FILL_RECT_V);
      Draw3dFrame(dc, rect, m_hotDark, m_hotLight);
    } else {
      FillGradientRect(m_hotColor2, m_hotColor1, rect, dc, GRADIENT_FILL_RECT_V);
      Draw3dFrame(dc, rect, m_hotLight, m_hotDark);
    }
    return;
  }
  if (!m_hot) {
    FillStyledBackground(m_backStyle, rect, dc, m_normalColor1);
    return;
  }
  // With both hot colours 0 the hot state borrows the normal colours, so a button nobody coloured
  // still gets its frame. A hot pair of pure black therefore counts as not set.
  const bool hotSet = m_hotColor1 != 0 || m_hotColor2 != 0;
  const COLORREF light = hotSet ? m_hotLight : m_normalLight;
  const COLORREF dark = hotSet ? m_hotDark : m_normalDark;
  if (pressed) {
    FillStyledBackground(m_backStyle, rect, dc, hotSet ? m_hotColor2 : m_normalColor2);
    Draw3dFrame(dc, rect, dark, light);
  } else {
    FillStyledBackground(m_backStyle, rect, dc, hotSet ? m_hotColor1 : m_normalColor1);
    Draw3dFrame(dc, rect, light, dark);
  }
}

void CNoBorderButton::DrawIcon(wxDC& dc, int x, int y) const {
  wxBitmap icon = m_hIcon;
  // The scaled or greyed icon is a local result made anew at each paint; m_hIcon keeps its
  // original pixels.
  if (m_iconWidth > 0 && m_iconHeight > 0 && icon.GetSize() != wxSize(m_iconWidth, m_iconHeight))
    icon = wxBitmap(icon.ConvertToImage().Scale(m_iconWidth, m_iconHeight, wxIMAGE_QUALITY_HIGH));
  if (!IsEnabled()) icon = icon.ConvertToDisabled();
  dc.DrawBitmap(icon, x, y, true);
}

// Icon, gap and text are centred as one group. In a button 120 wide with a 16 pixel icon and 50
// pixel text, x is (120 - 16 - 50 - 4) / 2 = 25: the icon starts at 25 and the text at 45, or with
// kIconRight the text at 25 and the icon at 79.
void CNoBorderButton::DrawCaption(wxDC& dc, const wxRect& rect) {
  const wxFont font = GetFont();
  dc.SetFont(font.IsOk() ? font : GetDefaultGuiFont());
  dc.SetTextForeground(ToWxColour(m_textColor));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const std::string text = FromWx(GetLabel());
  const UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

  if (!m_hIcon.IsOk()) {
    if (!text.empty()) DrawText(dc, text, rect, format | DT_CENTER);
    return;
  }
  const int iconW = m_iconWidth > 0 ? m_iconWidth : m_hIcon.GetWidth();
  const int iconH = m_iconHeight > 0 ? m_iconHeight : m_hIcon.GetHeight();
  const int iconY = rect.y + (rect.height - iconH) / 2;
  if (text.empty()) {
    DrawIcon(dc, rect.x + (rect.width - iconW) / 2, iconY);
    return;
  }
  const int textW = dc.GetTextExtent(GetLabel()).x;
  const int x = rect.x + (rect.width - iconW - textW - kIconGap) / 2;
  if (m_iconPos == kIconRight) {
    DrawText(dc, text, RectLTRB(x, rect.y, RectRight(rect), RectBottom(rect)), format);
    DrawIcon(dc, x + textW + kIconGap, iconY);
  } else {
    DrawIcon(dc, x, iconY);
    DrawText(dc, text, RectLTRB(x + iconW + kIconGap, rect.y, RectRight(rect), RectBottom(rect)),
             format);
  }
}

wxSize CNoBorderButton::DoGetBestClientSize() const {
  const wxFont font = GetFont().IsOk() ? GetFont() : GetDefaultGuiFont();
  int width = 0, height = 0;
  // An empty label is measured as "M" to get the height of a text line; its width is dropped again
  // below.
  GetTextExtent(GetLabel().empty() ? wxString("M") : GetLabel(), &width, &height, nullptr, nullptr,
                &font);
  if (GetLabel().empty()) width = 0;
  if (m_hIcon.IsOk()) {
    width += m_iconWidth + (GetLabel().empty() ? 0 : kIconGap);
    height = std::max(height, m_iconHeight);
  }
  // The margins are 6 pixels left and right and 4 above and below. Text of 50 x 15 with a 16 x 16
  // icon gives 50 + 16 + 4 + 12 = 82 by 16 + 8 = 24.
  return wxSize(width + 12, height + 8);
}

// --- Mouse ----------------------------------------------------------------------

void CNoBorderButton::OnMotion(wxMouseEvent& event) {
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  if (!m_tracking) {
    if (!inside) return;
    m_hot = TRUE;
    Refresh(false);
    // From here on motion events arrive even when the pointer is outside, which is how the leave
    // is noticed below.
    if (!HasCapture()) CaptureMouse();
    m_tracking = TRUE;
    return;
  }
  if (m_pushed) return;  // a press keeps the button hot until the release
  if (!inside) EndTracking();
}

void CNoBorderButton::EndTracking() {
  m_hot = FALSE;
  m_tracking = FALSE;
  Refresh(false);
  // The check matters because the toolkit asserts when a window releases a capture it does not
  // hold, as after a release without tracking.
  if (HasCapture()) ReleaseMouse();
}

void CNoBorderButton::OnLeftDown(wxMouseEvent&) {
  // No default handling: the button does not take the focus.
  SetState(true);
}

void CNoBorderButton::OnLeftUp(wxMouseEvent& event) {
  // The flag is copied before it is cleared, since the click depends on it. Clearing it directly
  // instead of through SetState saves a repaint that EndTracking asks for anyway. A release
  // outside the button cancels the click.
  const bool wasPushed = m_pushed;
  m_pushed = false;
  EndTracking();
  if (!wasPushed || !wxRect(GetClientSize()).Contains(event.GetPosition())) return;
  auto* click = new wxCommandEvent(wxEVT_BUTTON, GetId());
  click->SetEventObject(this);
  // The queue takes ownership of the event. The handler runs after this method has returned, so it
  // may open a dialog or destroy the button.
  wxQueueEvent(GetEventHandler(), click);
}

// The capture is already gone here, so it must not be released again. The toolkit requires a
// window that captures the mouse to handle this event.
void CNoBorderButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_hot = FALSE;
  m_tracking = FALSE;
  m_pushed = false;
  Refresh(false);
}

void CNoBorderButton::DoEnable(bool enable) {
  wxControl::DoEnable(enable);
  if (!enable) {
    // A disabled window gets no mouse input, so neither OnMotion nor OnLeftUp would end the
    // tracking later.
    if (HasCapture()) ReleaseMouse();
    m_hot = FALSE;
    m_tracking = FALSE;
    m_pushed = false;
  }
  Refresh();
}
