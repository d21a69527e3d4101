/*
 * Turns mouse, Space and Enter input into a single wxEVT_BUTTON, and draws the face that goes with
 * it. The input handlers only change flags and call Refresh; OnPaint later reads those flags
 * through Render, where IsPushed merges the mouse press with a held Space. Mouse, Space and both
 * Enter routes end in Click, which queues SendClick, so code after a Click call runs before a
 * parent has seen the event. Create has to succeed before the button reacts or shows its face,
 * because it sets the renderer and binds the handlers.
 */
#include "controls/ButtonEx.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <string>

#include "controls/ControlEvents.h"
#include "core/text/TextHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/ResourceImages.h"

namespace {

// The grey of the arrow's separator and of a disabled arrow.
constexpr COLORREF kArrowGrey = RGB(128, 128, 128);

bool IsEnterKey(int code) { return code == WXK_RETURN || code == WXK_NUMPAD_ENTER; }

// True when the focused window uses Enter itself, so that the window's
// default button must leave it alone.
bool FocusTakesEnter(const wxWindow* focus) {
  if (focus == nullptr) return false;
  if (dynamic_cast<const CButtonEx*>(focus) != nullptr) return true;  // clicks itself
  if (dynamic_cast<const wxButton*>(focus) != nullptr) return true;
  // A multi-line text needs Enter for its line breaks; a single-line one claims it only through
  // wxTE_PROCESS_ENTER.
  if (auto* text = dynamic_cast<const wxTextCtrl*>(focus))
    return text->HasFlag(wxTE_PROCESS_ENTER) || text->HasFlag(wxTE_MULTILINE);
  if (auto* combo = dynamic_cast<const wxComboBox*>(focus)) return combo->HasFlag(wxTE_PROCESS_ENTER);
  return false;
}

}  // namespace

CButtonEx::CButtonEx() { Init(); }

CButtonEx::CButtonEx(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, DWORD buttonStyle) {
  Init();
  Create(parent, id, label, pos, size, buttonStyle);
}

// Runs before Create, which leaves both colours alone, so an owner may change them at any time
// after construction.
void CButtonEx::Init() {
  m_clrText = GetSysColor(COLOR_WINDOWTEXT);
  m_clrBack = GetSysColor(COLOR_BTNFACE);
}

bool CButtonEx::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, DWORD buttonStyle) {
  // With this style nothing is erased before a paint event, so the paint handler has to cover the
  // whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Icon and caption are centred, so a resize moves them and the whole area must be repainted, not
  // just the new strip.
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
                         wxDefaultValidator, "CButtonEx"))
    return false;
  m_dwStyle = buttonStyle;
  m_hTheme = &wxRendererNative::Get();
  SetLabel(label);
  // Fills the default parts of size from the best size, so the label and style must already be
  // set.
  SetInitialSize(size);

  Bind(wxEVT_PAINT, &CButtonEx::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CButtonEx::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CButtonEx::OnLeftDown, this);  // a second press is a press
  Bind(wxEVT_LEFT_UP, &CButtonEx::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CButtonEx::OnMotion, this);
  Bind(wxEVT_ENTER_WINDOW, &CButtonEx::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &CButtonEx::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CButtonEx::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &CButtonEx::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CButtonEx::OnKeyUp, this);
  Bind(wxEVT_SET_FOCUS, &CButtonEx::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CButtonEx::OnFocus, this);
  return true;
}

void CButtonEx::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  InvalidateBestSize();
  Refresh();
}

// An invalid bitmap keeps the old m_sizeIcon and still sets the flag; DrawContent then falls back
// to the centred caption. The left bit wins when both are set, so an icon on the right needs
// kButtonIconLeft cleared after this call.
wxBitmap CButtonEx::SetIcon(const wxBitmap& icon) {
  wxBitmap previous = m_hIcon;
  m_hIcon = icon;
  if (icon.IsOk()) m_sizeIcon = icon.GetSize();
  m_dwFlags |= kButtonIconLeft;
  InvalidateBestSize();
  Refresh();
  return previous;
}

wxBitmap CButtonEx::SetIconResource(int iconId) {
  wxBitmap previous = m_hIcon;
  m_sizeIcon = wxSize(16, 16);
  m_hIcon = LoadIconResource(iconId, m_sizeIcon);
  m_dwFlags |= kButtonIconLeft;
  InvalidateBestSize();
  Refresh();
  return previous;
}

void CButtonEx::SetButtonStyle(DWORD style) {
  m_dwStyle = style;
  Refresh();
}

// The hook is bound once and stays bound when another button becomes the default, which is why
// OnTopLevelCharHook asks the window for its current default item.
void CButtonEx::SetDefault() {
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (top == nullptr) return;
  top->SetDefaultItem(this);
  if (!m_bHookBound) {
    // Bound with this as the sink: the binding goes when the button does.
    top->Bind(wxEVT_CHAR_HOOK, &CButtonEx::OnTopLevelCharHook, this);
    m_bHookBound = true;
  }
  Refresh();
}

void CButtonEx::Click() {
  // The press notification is queued to the parent; the click goes through
  // the same queue so that the parent always sees the press first.
  wxWindow* parent = GetParent();
  // Without a parent no press notification was queued, so there is nothing to wait for.
  if (parent == nullptr) {
    SendClick();
    return;
  }
  // The button may be destroyed before the queue is worked off, for instance while the press is
  // handled; the reference is then null and the click is dropped.
  wxWeakRef<CButtonEx> self(this);
  parent->GetEventHandler()->CallAfter([self] {
    if (self) self->SendClick();
  });
}

void CButtonEx::SendClick() {
  // Tested on delivery, not when queued: a parent that disables the button while handling the
  // press gets no click.
  if (!IsEnabled()) return;
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  HandleWindowEvent(click);
}

// --- Painting -----------------------------------------------------------

wxFont CButtonEx::FontForDrawing() const {
  // Drawing and measuring share this choice, so the best size fits the text as painted.
  const wxFont font = GetFont();
  return font.IsOk() ? font : GetDefaultGuiFont();
}

void CButtonEx::Render(wxDC& dc) {
  CAliasingOff aliasing(dc);
  dc.SetFont(FontForDrawing());
  const wxRect rect(GetClientSize());
  DrawBackground(dc, rect);
  DrawContent(dc, rect);
  // The focus shows as a dotted frame inside the face: the theme's face
  // and a filled one look the same with the focus and without.
  if (HasFocus() && rect.width > 6 && rect.height > 6)
    wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(rect).Deflate(2));
}

void CButtonEx::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Render(dc);
}

void CButtonEx::DrawBackground(wxDC& dc, const wxRect& rect) {
  // A fill style is given no button state, so hover, press and disabling do not alter this
  // background.
  if (m_nFillStyle != 0) {
    FillStyledBackground(m_nFillStyle, rect, dc, m_clrBack);
    return;
  }
  if (m_hTheme == nullptr) return;
  // The face has rounded corners: what lies behind them is the parent's.
  const wxWindow* parent = GetParent();
  FillSolidRect(dc, rect, parent != nullptr ? parent->GetBackgroundColour()
                                            : GetSysWxColour(COLOR_BTNFACE));
  // The first match wins: a disabled button never looks pressed, and a focused one under the mouse
  // is drawn as the default, not as hovered.
  int flags = 0;
  if (!IsEnabled())
    flags = wxCONTROL_DISABLED;
  else if (IsPushed())
    flags = wxCONTROL_PRESSED;
  else if (HasFocus())
    flags = wxCONTROL_ISDEFAULT;
  else if (m_bHover)
    flags = wxCONTROL_CURRENT;
  m_hTheme->DrawPushButton(this, dc, rect, flags);
}

COLORREF CButtonEx::TextColor() const {
  if (m_nFillStyle != 0) return m_clrText;
  return GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void CButtonEx::DrawIcon(wxDC& dc, int x, int y) const {
  if (!m_hIcon.IsOk()) return;
  wxBitmap icon = m_hIcon;
  // Owners can change m_sizeIcon, so the scaling is done on a local copy at each draw and m_hIcon
  // keeps its full resolution. A size of zero or less cannot be scaled to and draws the bitmap as
  // it is.
  if (icon.GetSize() != m_sizeIcon && m_sizeIcon.x > 0 && m_sizeIcon.y > 0)
    icon = wxBitmap(icon.ConvertToImage().Scale(m_sizeIcon.x, m_sizeIcon.y, wxIMAGE_QUALITY_HIGH));
  if (!IsEnabled()) icon = icon.ConvertToDisabled();
  dc.DrawBitmap(icon, x, y, true);
}

void CButtonEx::DrawContent(wxDC& dc, const wxRect& rect) {
  const int left = rect.x;
  const int top = rect.y;
  int right = RectRight(rect);
  const int bottom = RectBottom(rect);
  const bool enabled = IsEnabled();
  const int iconW = m_sizeIcon.x;
  const int iconH = m_sizeIcon.y;

  if (m_dwStyle & BS_ICON) {
    int x, y;
    // BS_CENTER is both side bits together, so it reaches the default case just as no bit does.
    // With right at 75 and a 16 pixel icon, x is (75 - 16) / 2 = 29.
    switch (m_dwStyle & BS_CENTER) {
      case BS_LEFT: x = 0; break;
      case BS_RIGHT: x = right - iconW; break;
      default: x = (right - iconW - left) / 2; break;
    }
    switch (m_dwStyle & BS_VCENTER) {
      case BS_TOP: y = 0; break;
      case BS_BOTTOM: y = bottom - iconH; break;
      default: y = (bottom - iconH - top) / 2; break;
    }
    DrawIcon(dc, x, y);
    return;
  }

  const std::string caption(GetLabel().utf8_str());

  if (m_dwFlags & kButtonDropDown) {
    const int mid = top + (bottom - top) / 2;
    // An etched separator: grey with white to its right.
    LineTo(dc, GetGreyPen(), wxPoint(right - 13, top + 4), wxPoint(right - 13, bottom - 4));
    LineTo(dc, *wxWHITE_PEN, wxPoint(right - 12, top + 4), wxPoint(right - 12, bottom - 4));
    const wxPen& pen = enabled ? *wxBLACK_PEN : GetGreyPen();
    // With right at 75 and mid at 11 the corners are (65,10), (69,10) and (67,12). The outline
    // leaves only the pixel (67,11) open, which the fill below closes.
    const wxPoint a(right - 10, mid - 1), b(right - 6, mid - 1), c(right - 8, mid + 1);
    LineTo(dc, pen, a, b);
    LineTo(dc, pen, b, c);
    LineTo(dc, pen, c, a);
    FillSolidRect(dc, wxRect(right - 8, mid, 1, 1), enabled ? RGB(0, 0, 0) : kArrowGrey);
    // Icon and caption are centred in what remains, 61 of 75 pixels; OnLeftDown splits the button
    // by the same width.
    right -= kArrowWidth;
  }

  dc.SetTextForeground(ToWxColour(TextColor()));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const UINT format = DT_VCENTER | DT_SINGLELINE;

  if ((m_dwFlags & (kButtonIconLeft | kButtonIconRight)) && m_hIcon.IsOk()) {
    const int width = right - left;
    if (caption.empty()) {
      DrawIcon(dc, left + (width - iconW) / 2, top + (bottom - iconH - top) / 2);
      return;
    }
    // Measured without the mnemonic ampersands, which would otherwise push the group off centre.
    const int textW = dc.GetTextExtent(wxString::FromUTF8(StripAmpersands(caption))).x;
    const int total = textW + iconW + kIconGap;
    // In a width of 100, a 40 pixel text and a 16 pixel icon make a total of 60 and start at 20: a
    // left icon puts the text at 40, a right icon lands at 64. If the total exceeds the width,
    // start moves left of the rectangle.
    const int start = left + (width - total) / 2;
    if (m_dwFlags & kButtonIconLeft) {
      DrawIcon(dc, start, top + (bottom - iconH - top) / 2);
      DrawText(dc, caption, RectLTRB(start + iconW + kIconGap, top, right, bottom), format);
    } else {
      DrawText(dc, caption, RectLTRB(start, top, right, bottom), format);
      // The extra 1 rounds the offset up: in a height of 23 a 16 pixel icon sits at 4 here, but at
      // 3 on the left side.
      DrawIcon(dc, start + total - iconW, top + (bottom + 1 - iconH - top) / 2);
    }
    return;
  }
  if (!caption.empty())
    DrawText(dc, caption, RectLTRB(left, top, right, bottom), format | DT_CENTER);
}

wxSize CButtonEx::DoGetBestClientSize() const {
  const wxFont font = FontForDrawing();
  const wxString text = wxString::FromUTF8(StripAmpersands(std::string(GetLabel().utf8_str())));
  int width = 0, height = 0;
  // An empty caption is measured as "M" for its line height only; its width then counts as 0.
  GetTextExtent(text.empty() ? wxString("M") : text, &width, &height, nullptr, nullptr, &font);
  wxSize size(text.empty() ? 0 : width, height);
  if (m_hIcon.IsOk() && (m_dwFlags & (kButtonIconLeft | kButtonIconRight) || m_dwStyle & BS_ICON)) {
    size.x += m_sizeIcon.x + (text.empty() ? 0 : kIconGap);
    size.y = std::max(size.y, m_sizeIcon.y);
  }
  if (m_dwFlags & kButtonDropDown) size.x += kArrowWidth;
  // A 40 x 17 caption with a 16 pixel icon needs 60 + 16 = 76 by 17 + 8 = 25; smaller contents
  // still get 75 x 23.
  return wxSize(std::max(size.x + 16, 75), std::max(size.y + 8, 23));
}

// --- Input ----------------------------------------------------------------

void CButtonEx::OnLeftDown(wxMouseEvent& event) {
  // Set before the notification is queued, so the parent can read it there. In a client width of
  // 75 the arrow begins at x = 61.
  m_bArrowClicked =
      (m_dwFlags & kButtonDropDown) && event.GetX() >= GetClientSize().x - kArrowWidth;
  if (CanAcceptFocus()) SetFocus();
  m_bPushed = true;
  m_bTracking = true;
  // Captures stack in wxWidgets, and EndPress releases just one.
  if (!HasCapture()) CaptureMouse();
  Refresh();
  wxWindow* parent = GetParent();
  QueueControlNotification(parent != nullptr ? parent->GetEventHandler() : nullptr, this,
                           EVT_ZOLM_BUTTON_PRESSED);
}

void CButtonEx::OnLeftUp(wxMouseEvent&) {
  if (!m_bTracking) return;
  // Read before EndPress clears it. It is false when the pointer was dragged off the button, which
  // cancels the click.
  const bool click = m_bPushed;
  EndPress();
  if (click) Click();
}

void CButtonEx::EndPress() {
  m_bTracking = false;
  m_bPushed = false;
  if (HasCapture()) ReleaseMouse();
  Refresh();
}

void CButtonEx::OnMotion(wxMouseEvent& event) {
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  // The capture delivers motion from outside too, so the face rises when the pointer leaves and
  // sinks again when it returns.
  if (m_bTracking && inside != m_bPushed) {
    m_bPushed = inside;
    Refresh();
  }
  SetHover(inside);
  event.Skip();
}

void CButtonEx::OnEnter(wxMouseEvent& event) {
  SetHover(true);
  event.Skip();
}

void CButtonEx::OnLeave(wxMouseEvent& event) {
  // While a press holds the capture the motion events decide.
  if (!m_bTracking) SetHover(false);
  event.Skip();
}

void CButtonEx::SetHover(bool hover) {
  // Motion events come in quick succession; only a real change is worth a repaint.
  if (static_cast<bool>(m_bHover) == hover) return;
  m_bHover = hover ? TRUE : FALSE;
  Refresh();
}

// The capture is already gone, so nothing is released, and the press ends without a click.
// wxWidgets demands this handler of a window that captures the mouse.
void CButtonEx::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_bTracking = false;
  m_bPushed = false;
  m_bHover = FALSE;
  Refresh();
}

void CButtonEx::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (event.HasAnyModifiers()) {
    event.Skip();
  } else if (code == WXK_SPACE) {
    // A held key repeats its key-down event; only the first one changes the face.
    if (!m_bSpaceDown) {
      m_bSpaceDown = true;
      Refresh();
    }
  } else if (IsEnterKey(code)) {
    // Enter clicks on the way down, whereas Space waits for its release in OnKeyUp.
    Click();
  } else {
    // Tab must get through here, or keyboard navigation would stop at this button.
    event.Skip();
  }
}

void CButtonEx::OnKeyUp(wxKeyEvent& event) {
  // A release counts only if the press was seen here, so a Space begun in another control does not
  // click.
  if (event.GetKeyCode() == WXK_SPACE && m_bSpaceDown) {
    m_bSpaceDown = false;
    Refresh();
    Click();
    return;
  }
  event.Skip();
}

void CButtonEx::OnFocus(wxFocusEvent& event) {
  // The release will go to another window, so the button would otherwise stay pressed.
  if (event.GetEventType() == wxEVT_KILL_FOCUS) m_bSpaceDown = false;
  Refresh();
  event.Skip();
}

void CButtonEx::OnTopLevelCharHook(wxKeyEvent& event) {
  // Skipped in advance, so that each early return below leaves the key to its usual receiver.
  event.Skip();
  if (!IsEnterKey(event.GetKeyCode()) || event.HasAnyModifiers()) return;
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (top == nullptr || top->GetDefaultItem() != this) return;
  // A focused CButtonEx, this one included, counts as taking Enter: its own OnKeyDown clicks, and
  // acting here as well would click twice.
  if (!IsEnabled() || !IsShownOnScreen() || FocusTakesEnter(FindFocus())) return;
  event.Skip(false);
  Click();
}

void CButtonEx::DoEnable(bool enable) {
  wxControl::DoEnable(enable);
  // Ends any press without a click. The capture must go as well, since the release of the mouse
  // button may no longer arrive here.
  if (!enable) {
    if (HasCapture()) ReleaseMouse();
    m_bTracking = false;
    m_bPushed = false;
    m_bSpaceDown = false;
    m_bHover = FALSE;
  }
  // Redrawn at once in the new state.
  Refresh();
  Update();
}
