/*
 * Paints a link label and turns a mouse click into one of two outcomes. Create prepares the font,
 * the cursor and the handlers, and painting runs through Draw, both for paint events and for the
 * painted-text hook. In notify-only mode the press queues an event to the owner and the release
 * opens nothing; otherwise the press is passed on and the release calls Open, which picks the
 * browser or the default application by how the target begins.
 */
#include "controls/IExploreCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include <cctype>

#include "controls/ControlEvents.h"
#include "controls/DrawnTexts.h"
#include "controls/StaticEx.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/Launcher.h"
#include "platform/TextConv.h"
#include "platform/gui/WxText.h"

namespace {

CIExploreCtrl::BrowserHook& BrowserHookSlot() {
  static CIExploreCtrl::BrowserHook hook;
  return hook;
}

// Lowers text alone, so prefix must be given in lower case. The cast keeps std::tolower defined
// for bytes above 127, which UTF-8 text can hold.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://") ||
         StartsWithNoCase(text, "ftp://") || StartsWithNoCase(text, "www.");
}

void CIExploreCtrl::SetBrowserHookForTest(BrowserHook hook) { BrowserHookSlot() = std::move(hook); }

CIExploreCtrl::CIExploreCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                             const wxPoint& pos, const wxSize& size, DWORD staticStyle) {
  Create(parent, id, text, pos, size, staticStyle);
}

bool CIExploreCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& text,
                           const wxPoint& pos, const wxSize& size, DWORD staticStyle) {
  // wxAutoBufferedPaintDC in OnPaint requires this background style; Draw then has to cover the
  // whole client area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  m_dwStyle = staticStyle;
  m_font = parent->GetFont().IsOk() ? parent->GetFont() : GetDefaultGuiFont();
  // wxFont copies on write, so the underline stays out of the parent's font.
  m_font.SetUnderlined(true);
  SetCursor(wxCursor(wxCURSOR_HAND));
  wxControl::SetLabel(text);
  Bind(wxEVT_PAINT, &CIExploreCtrl::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_LEFT_DOWN, &CIExploreCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CIExploreCtrl::OnLeftUp, this);
  return true;
}

void CIExploreCtrl::SetLabel(const wxString& text) {
  wxControl::SetLabel(text);
  // wxWidgets caches the best size; without this a sizer would go on using the width of the old
  // text.
  InvalidateBestSize();
  Refresh();
}

wxSize CIExploreCtrl::DoGetBestClientSize() const {
  // Cut as in Draw, so the size is that of the text painted. An empty label is measured as "Ag":
  // it keeps the height of a line but asks for no width.
  const wxString text = ToWx(Utf8Left(FromWx(GetLabel()), kMaxText));
  int width = 0, height = 0;
  GetTextExtent(text.empty() ? wxString("Ag") : text, &width, &height, nullptr, nullptr, &m_font);
  return {text.empty() ? 0 : width + 1, height};
}

void CIExploreCtrl::SetStaticStyle(DWORD style) {
  m_dwStyle = style;
  Refresh();
}

void CIExploreCtrl::Draw(wxDC& dc) {
  const wxRect client(GetClientSize());
  {
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
  }
  UINT format = DT_NOPREFIX;
  // A value other than centre or right leaves the text at the left, as DT_LEFT is 0.
  switch (m_dwStyle & 0x3) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: break;
  }
  dc.SetFont(m_font);
  dc.SetTextForeground(wxColour(0, 0, 255));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawText(dc, Utf8Left(FromWx(GetLabel()), kMaxText), client, format);
}

void CIExploreCtrl::Open() {
  const std::string target =
      m_strTarget.empty() ? Utf8Left(FromWx(GetLabel()), kMaxText) : m_strTarget;
  if (target.empty()) return;
  wxBusyCursor wait;
  if (IsWebAddress(target)) {
    if (BrowserHookSlot()) BrowserHookSlot()(target);
    else wxLaunchDefaultBrowser(ToWx(target));
    return;
  }
  LaunchDefault(target);
}

void CIExploreCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CIExploreCtrl::OnLeftDown(wxMouseEvent& event) {
  if (m_bNotifyOnly) {
    auto* notice = new wxCommandEvent(EVT_ZOLM_LINK_CLICKED, GetId());
    notice->SetEventObject(this);
    notice->SetInt(kNotifyLinkClicked);
    wxWindow* target = m_owner.get() != nullptr ? m_owner.get() : GetParent();
    // Queued, so the handler runs after this mouse event is done and may even close the dialog.
    // The queue takes over the notice and deletes it.
    wxQueueEvent(target, notice);
    return;
  }
  event.Skip();
}

void CIExploreCtrl::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_bNotifyOnly) Open();
}
