/*
 * Paints and lays out a stack of pages: the selected page's panes on top, the page buttons and
 * icon strip anchored at the bottom. m_selected and m_expanded drive the geometry; whatever
 * changes them runs RecalcLayout, which places the pane windows, and Draw reads the same
 * rectangles. Panes added with a maker get their window through MakePane, from layout, a getter or
 * the fitting of the buttons, so even const methods can create windows. Mouse clicks go through
 * HitTest to ClickPage, which notifies, while SelectPage doesn't.
 */
#include "shell/navigator/PageNavigatorEx.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/text/DrawTextFlags.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "shell/frame/Themes.h"

namespace {

// The palette of the installed theme; the system's colours before any.
struct NavColors {
  wxColour back, button, selected, text, frame, caption;
};

// Read anew at each Draw, so a change of palette shows at the next repaint. The braces fill
// NavColors by position, so their order must match its fields.
NavColors CurrentColors() {
  if (const CPaintManager* theme = GetPaintManager()) {
    const ThemePalette& p = theme->GetPalette();
    return {ToWxColour(p.navigatorBack), ToWxColour(p.navigatorButton),
            ToWxColour(p.navigatorSelected), ToWxColour(p.navigatorText),
            ToWxColour(p.frame), ToWxColour(p.captionFace)};
  }
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  return {face, face, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), text,
          wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), face};
}

void FrameRect(wxDC& dc, const wxRect& rect, const wxColour& colour) {
  dc.SetPen(wxPen(colour));
  // The transparent brush leaves the fill beneath the outline intact; callers fill first and frame
  // afterwards.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(rect);
}

}  // namespace

CPageNavigatorEx::CPageNavigatorEx(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN) {
  // wxAutoBufferedPaintDC needs this style. Nothing erases the background beforehand, so Draw has
  // to cover the whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_SIZE, &CPageNavigatorEx::OnSize, this);
  Bind(wxEVT_PAINT, &CPageNavigatorEx::OnPaint, this);
  // The hook gets the same Draw that OnPaint uses, so both produce the same texts.
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_LEFT_DOWN, &CPageNavigatorEx::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CPageNavigatorEx::OnMouse, this);
  Bind(wxEVT_MOTION, &CPageNavigatorEx::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPageNavigatorEx::OnCaptureLost, this);
}

int CPageNavigatorEx::AddPage(const std::string& caption, int largeIconId, int smallIconId) {
  Page page;
  page.caption = caption;
  page.largeIcon = largeIconId;
  page.smallIcon = smallIconId;
  m_pages.push_back(std::move(page));
  // The first page added becomes the selected one, without a notification.
  if (m_selected < 0) m_selected = 0;
  // Adding a page shows all pages as full buttons again, so a count set earlier is replaced. Set
  // the count after the last AddPage.
  m_expanded = GetPageCount();
  RecalcLayout();
  return GetPageCount() - 1;
}

const wxBitmap& CPageNavigatorEx::PageIcon(const Page& page, bool large) {
  std::optional<wxBitmap>& icon = large ? page.large : page.small;
  // The optional records that loading was tried: a bitmap that came back invalid is kept too and
  // not loaded again, which is why Draw tests IsOk. The reference points into the page and doesn't
  // outlive a growth of m_pages.
  if (!icon)
    icon = large ? LoadIconResource(page.largeIcon, wxSize(24, 24))
                 : LoadIconResource(page.smallIcon, wxSize(16, 16));
  return *icon;
}

void CPageNavigatorEx::AddPane(int page, wxWindow* window, const std::string& caption,
                               int height) {
  if (page < 0 || page >= GetPageCount() || !window) return;
  // The values fill Pane by position, so a field added in the middle of the struct shifts them.
  // The empty make marks a pane that needs no making.
  m_pages[page].panes.push_back(Pane{window, caption, height, {}, {}, {}, 0});
  RecalcLayout();
}

void CPageNavigatorEx::AddLatePane(int page, PaneMaker make, const std::string& caption,
                                   PaneMeasure measure, int leastHeight) {
  if (page < 0 || page >= GetPageCount() || !make) return;
  Pane pane;
  pane.caption = caption;
  pane.make = std::move(make);
  pane.measure = std::move(measure);
  pane.leastHeight = std::max(0, leastHeight);
  m_pages[page].panes.push_back(std::move(pane));
  // If the page is the selected one, this layout makes the window at once; on other pages the
  // maker waits. Height stays kAutoHeight until MakePane measures it.
  RecalcLayout();
}

CPageNavigatorEx::Pane& CPageNavigatorEx::MakePane(int page, int pane) const {
  Pane& made = m_pages.at(page).panes.at(pane);
  if (made.window || !made.make) return made;
  const PaneMaker make = std::move(made.make);
  // Cleared before the call, because making a window can resize the navigator and lead back here
  // through RecalcLayout. The inner call then finds no maker and returns the pane as it is. The
  // maker must not add pages or panes, since made refers into vectors that may move when they
  // grow. One that returns null isn't asked again.
  made.make = nullptr;
  made.window = make();
  if (made.window) {
    made.height = made.measure ? made.measure(made.window) : kAutoHeight;
    // Shown when its page is laid out.
    made.window->Hide();
    // Tab runs down the page, whichever pane was made first.
    const std::vector<Pane>& panes = m_pages.at(page).panes;
    // Looks for the nearest later pane that already has a window. With panes 0 and 3 made, pane 1
    // goes before pane 3. If no later one exists, the new window stays where its creation put it,
    // after its older siblings.
    for (size_t next = static_cast<size_t>(pane) + 1; next < panes.size(); ++next) {
      if (!panes[next].window) continue;
      made.window->MoveBeforeInTabOrder(panes[next].window);
      break;
    }
  }
  made.measure = nullptr;
  return made;
}

bool CPageNavigatorEx::IsAutomatic(const Pane& pane) {
  // A late pane with a measure still holds kAutoHeight before it is made, yet will get a fixed
  // height, so the height alone can't decide. A pane whose maker returned null isn't automatic
  // here either.
  return pane.height == kAutoHeight && (pane.window || (pane.make && !pane.measure));
}

void CPageNavigatorEx::MakePanes(int page) const {
  for (int pane = 0; pane < static_cast<int>(m_pages.at(page).panes.size()); ++pane)
    MakePane(page, pane);
}

wxRect CPageNavigatorEx::GetPaneRect(int page, int pane) const {
  // Rectangles exist for the selected page only, so other pages and bad page numbers give an empty
  // one. A bad pane number on the selected page throws from at().
  if (page != m_selected || page < 0 || page >= GetPageCount()) return {};
  return m_pages[page].panes.at(pane).rect;
}

void CPageNavigatorEx::SelectPage(int page) {
  if (page < 0 || page >= GetPageCount() || page == m_selected) return;
  m_selected = page;
  RecalcLayout();
  Refresh(false);
}

void CPageNavigatorEx::SetExpandedCount(int count) {
  // Fitting ends here and not in ApplyExpandedCount, because SetFitExpandedCount uses that method
  // too and must stay on.
  m_fitting = false;
  ApplyExpandedCount(count);
}

void CPageNavigatorEx::SetFitExpandedCount(bool on) {
  m_fitting = on;
  if (on) ApplyExpandedCount(ExpandedCountFitting(GetClientSize().y));
}

int CPageNavigatorEx::ExpandedCountFitting(int clientHeight) const {
  auto fits = [&](int expanded) {
    // At a height of 400 with 4 buttons, 400 - 28 - 128 - 7 - 24 leaves 213 for panes. With a
    // fixed pane of 100, two automatic ones get 113 / 2 = 56 each, or 36 for the window below a
    // caption bar.
    const int room = clientHeight - kStripHeight - expanded * kButtonHeight - kHandleHeight - kCaptionHeight;
    for (int p = 0; p < GetPageCount(); ++p) {
      const Page& page = m_pages[p];
      // A late pane not made yet is automatic when it has no measure: the
      // page's count of automatic ones tells whether the heights are needed.
      int autos = 0;
      for (const Pane& pane : page.panes)
        if (IsAutomatic(pane)) ++autos;
      // A page without automatic panes sets no limit on the buttons. Leaving here also spares its
      // late panes from being made, and keeps autos above zero for the division below.
      if (autos == 0) continue;
      // The fixed late panes are made for their heights; an automatic one
      // not made yet asks for the least height it was given.
      for (int pane = 0; pane < static_cast<int>(page.panes.size()); ++pane)
        if (page.panes[pane].measure) MakePane(p, pane);
      int fixed = 0;
      for (const Pane& pane : page.panes)
        if (pane.height != kAutoHeight) fixed += pane.height;
      // Rounded down, while RecalcLayout hands the odd pixels to the first panes, so the test uses
      // the smallest share a pane can get.
      const int each = std::max(0, room - fixed) / autos;
      for (const Pane& pane : page.panes) {
        if (!IsAutomatic(pane)) continue;
        const int captionHeight = pane.caption.empty() ? 0 : kPaneCaptionHeight;
        // GetMinSize gives -1 for a height that was never set; that counts as no demand.
        const int least = pane.window ? std::max(0, pane.window->GetMinSize().y) : pane.leastHeight;
        if (each - captionHeight < least) return false;
      }
    }
    return true;
  };
  // More buttons leave less room, so counting down from all pages stops at the largest count that
  // fits. Zero is returned untested.
  int count = GetPageCount();
  while (count > 0 && !fits(count)) --count;
  return count;
}

void CPageNavigatorEx::ApplyExpandedCount(int count) {
  count = std::clamp(count, 0, GetPageCount());
  // A handle drag calls this for each mouse event, and most of them leave the count as it was;
  // stopping here avoids a layout and repaint.
  if (count == m_expanded) return;
  m_expanded = count;
  RecalcLayout();
  Refresh(false);
}

int CPageNavigatorEx::ButtonsTop() const {
  // At a height of 600 with 4 full buttons this is 600 - 28 - 128 = 444. The handle then starts at
  // 437, and the button of page 2 at 508.
  return GetClientSize().y - kStripHeight - m_expanded * kButtonHeight;
}

wxRect CPageNavigatorEx::GetHandleRect() const {
  const int width = GetClientSize().x;
  return wxRect(0, ButtonsTop() - kHandleHeight, width, kHandleHeight);
}

wxRect CPageNavigatorEx::GetButtonRect(int page) const {
  if (page < 0 || page >= GetPageCount()) return {};
  const wxSize client = GetClientSize();
  if (page < m_expanded) return wxRect(0, ButtonsTop() + page * kButtonHeight, client.x, kButtonHeight);
  // The strip holds the other pages' small icons, right-aligned in page order.
  const int inStrip = GetPageCount() - m_expanded;
  // With a width of 200 and 5 pages, 3 of them expanded, two icons are in the strip: page 3 at 200
  // - 48 = 152 and page 4 at 176.
  const int x = client.x - (inStrip - (page - m_expanded)) * kStripIconWidth;
  return wxRect(x, client.y - kStripHeight, kStripIconWidth, kStripHeight);
}

CPageNavigatorEx::HitResult CPageNavigatorEx::HitTest(const wxPoint& point) const {
  const wxSize client = GetClientSize();
  if (point.x < 0 || point.y < 0 || point.x >= client.x || point.y >= client.y) return {};
  // Buttons come first because the strip icons lie inside the strip; Hit::Strip is thus its empty
  // part. Testing the handle before the caption lets it win where a low window makes them overlap.
  for (int page = 0; page < GetPageCount(); ++page) {
    if (GetButtonRect(page).Contains(point))
      return {page < m_expanded ? Hit::Button : Hit::StripIcon, page};
  }
  if (point.y >= client.y - kStripHeight) return {Hit::Strip, -1};
  if (GetHandleRect().Contains(point)) return {Hit::Handle, -1};
  if (point.y < kCaptionHeight) return {Hit::Caption, -1};
  return {Hit::Pane, -1};
}

void CPageNavigatorEx::RecalcLayout() {
  // The shown page's panes first: a panel made now may widen the column,
  // and so this window, before the panes are placed at its width.
  if (m_selected >= 0 && m_selected < GetPageCount()) MakePanes(m_selected);
  const wxSize client = GetClientSize();
  const int top = kCaptionHeight;
  // In a window too low for everything the handle rises above the caption's lower edge. The max
  // then makes the pane area empty rather than negative.
  const int bottom = std::max(top, GetHandleRect().y);
  for (int p = 0; p < GetPageCount(); ++p) {
    Page& page = m_pages[p];
    const bool shown = p == m_selected;
    if (!shown) {
      for (Pane& pane : page.panes) {
        pane.rect = {};
        if (pane.window) pane.window->Hide();
      }
      continue;
    }
    // Fixed panes keep their height; the automatic ones share what is left.
    int fixed = 0, autos = 0;
    for (const Pane& pane : page.panes) {
      if (pane.height == kAutoHeight) ++autos;
      else fixed += pane.height;
    }
    const int room = std::max(0, bottom - top - fixed);
    int y = top, autoIndex = 0;
    for (Pane& pane : page.panes) {
      int height = pane.height;
      if (height == kAutoHeight) {
        // A room of 100 for three panes gives 34, 33 and 33, so no pixel row is left over.
        height = room / autos + (autoIndex < room % autos ? 1 : 0);
        ++autoIndex;
      }
      // Fixed panes that together exceed the area are cut at its bottom, and those after them get
      // height 0. This keeps y from passing bottom.
      height = std::max(0, std::min(height, bottom - y));
      pane.rect = wxRect(0, y, client.x, height);
      const int captionHeight = pane.caption.empty() ? 0 : kPaneCaptionHeight;
      const int windowHeight = std::max(0, height - captionHeight);
      if (pane.window) {
        pane.window->SetSize(0, y + captionHeight, client.x, windowHeight);
        // Also brings back the windows hidden while another page was selected. One without any
        // height left is hidden.
        pane.window->Show(windowHeight > 0);
      }
      y += height;
    }
  }
}

void CPageNavigatorEx::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const NavColors colors = CurrentColors();
  const wxSize client = GetClientSize();
  // Later parts are painted over earlier ones, so in a low window the handle, buttons and strip
  // cover the captions.
  FillSolidRect(dc, wxRect(client), colors.back);

  wxFont font = GetFont();
  wxFont bold;
  CreateBoldFont(bold, font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(colors.text);

  // The selected page's caption.
  const wxRect caption(0, 0, client.x, kCaptionHeight);
  FillSolidRect(dc, caption, colors.caption);
  FrameRect(dc, caption, colors.frame);
  if (m_selected >= 0) {
    dc.SetFont(bold);
    DrawText(dc, m_pages[m_selected].caption, wxRect(6, 0, client.x - 12, kCaptionHeight),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }

  // Pane captions of the selected page.
  dc.SetFont(font);
  if (m_selected >= 0) {
    for (const Pane& pane : m_pages[m_selected].panes) {
      if (pane.caption.empty() || pane.rect.IsEmpty()) continue;
      const wxRect bar(pane.rect.x, pane.rect.y, pane.rect.width,
                       std::min(kPaneCaptionHeight, pane.rect.height));
      FillSolidRect(dc, bar, colors.button);
      FrameRect(dc, bar, colors.frame);
      DrawText(dc, pane.caption, wxRect(bar.x + 6, bar.y, bar.width - 12, bar.height),
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }

  // The handle: a few dots in the middle.
  const wxRect handle = GetHandleRect();
  FillSolidRect(dc, handle, colors.button);
  FrameRect(dc, handle, colors.frame);
  // Five dots, 4 pixels apart: at a width of 200 they start at x = 92, 96, 100, 104 and 108.
  for (int i = -2; i <= 2; ++i)
    FillSolidRect(dc, wxRect(handle.x + handle.width / 2 + i * 4, handle.y + 2, 2, 2), colors.frame);

  // Full page buttons.
  dc.SetFont(bold);
  for (int page = 0; page < m_expanded; ++page) {
    const wxRect rect = GetButtonRect(page);
    FillSolidRect(dc, rect, page == m_selected ? colors.selected : colors.button);
    FrameRect(dc, rect, colors.frame);
    const wxBitmap& icon = PageIcon(m_pages[page], true);
    if (icon.IsOk()) dc.DrawBitmap(icon, rect.x + 6, rect.y + (rect.height - 24) / 2, true);
    // The text starts at 36, which is the 6 pixel margin, the 24 pixel icon and 6 more; the width
    // less 40 leaves 4 pixels free on the right.
    DrawText(dc, m_pages[page].caption, wxRect(rect.x + 36, rect.y, rect.width - 40, rect.height),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }

  // The strip of small icons.
  const wxRect strip(0, client.y - kStripHeight, client.x, kStripHeight);
  FillSolidRect(dc, strip, colors.button);
  FrameRect(dc, strip, colors.frame);
  for (int page = m_expanded; page < GetPageCount(); ++page) {
    const wxRect rect = GetButtonRect(page);
    // One pixel smaller on each side, so the strip's frame, drawn just before, stays visible
    // around the highlight.
    if (page == m_selected) FillSolidRect(dc, wxRect(rect).Deflate(1), colors.selected);
    const wxBitmap& icon = PageIcon(m_pages[page], false);
    if (icon.IsOk())
      dc.DrawBitmap(icon, rect.x + (rect.width - 16) / 2, rect.y + (rect.height - 16) / 2, true);
  }
}

void CPageNavigatorEx::ClickPage(int page) {
  const int old = m_selected;
  if (page == old) {
    // The selected page clicked again: its view is shown anew.
    if (m_notify) m_notify(true, page, page);
    return;
  }
  // Sent while m_selected still holds the old page. The second call comes after the layout, when
  // the new page's windows are made and placed, so a listener can use them.
  if (m_notify) m_notify(false, page, old);
  m_selected = page;
  RecalcLayout();
  Refresh(false);
  if (m_notify) m_notify(true, page, old);
}

void CPageNavigatorEx::OnSize(wxSizeEvent& event) {
  // Set directly, as the layout and repaint that ApplyExpandedCount would do follow anyway. They
  // are needed even with the same count, because the lower parts hang on the bottom edge.
  if (m_fitting) m_expanded = ExpandedCountFitting(GetClientSize().y);
  RecalcLayout();
  Refresh(false);
  event.Skip();
}

void CPageNavigatorEx::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CPageNavigatorEx::OnMouse(wxMouseEvent& event) {
  const wxPoint pt = event.GetPosition();
  if (m_dragging) {
    // As many buttons as fit between the pointer and the strip.
    const int below = GetClientSize().y - kStripHeight - pt.y;
    // Adding half a button rounds to the nearest count: at a height of 600 with the pointer at
    // 480, below is 92 and (92 + 16) / 32 gives 3. Counts below zero or above the page count are
    // clamped later. The release event takes this path too.
    SetExpandedCount((below + kButtonHeight / 2) / kButtonHeight);  // the user's count
    if (event.LeftUp()) {
      m_dragging = false;
      if (HasCapture()) ReleaseMouse();
    }
    return;
  }
  const HitResult hit = HitTest(pt);
  if (event.LeftDown()) {
    if (hit.hit == Hit::Handle) {
      m_dragging = true;
      CaptureMouse();
      return;
    }
    m_pressed = (hit.hit == Hit::Button || hit.hit == Hit::StripIcon) ? hit.page : -1;
    return;
  }
  if (event.LeftUp()) {
    const int pressed = m_pressed;
    // Cleared before ClickPage, whose listeners may run other code. The click counts only if the
    // release lands on the page where the press began.
    m_pressed = -1;
    if (pressed >= 0 && hit.page == pressed) ClickPage(pressed);
    return;
  }
  SetCursor(hit.hit == Hit::Handle ? wxCursor(wxCURSOR_SIZENS) : wxNullCursor);
  event.Skip();
}

// The count reached so far stays; only the drag ends.
void CPageNavigatorEx::OnCaptureLost(wxMouseCaptureLostEvent&) { m_dragging = false; }
