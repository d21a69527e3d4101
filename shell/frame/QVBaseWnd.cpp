#include "shell/frame/QVBaseWnd.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "controls/DrawnTexts.h"
#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ControlHelpers.h"
#include "platform/Time.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/Themes.h"

namespace {

// Logical size of the printed body and where it sits on the page, in
// tenths of a millimetre.
constexpr PrintSize kPrintBodySize{800, 400};
constexpr int kPrintMargin = 100;
constexpr int kPrintBodyTop = -225;
constexpr int kPrintBodyHeight = 1000;
constexpr int kPrintNotesTop = -1300;
constexpr int kPrintTitleTop = -100;
constexpr int kPrintSubtitleTop = -150;

// "Arial" 10 point on the screen (96 dots per inch).
constexpr int kTextFontHeight = -13;
// The heading: the bold character height whose cell is 20 pixels at the
// default font. A character height, as the text's, so that the heading grows
// with a larger font as the text does (a cell height is held to its pixels and
// comes out smaller than the text at a larger font).
constexpr int kTitleFontHeight = -17;
constexpr int kTitleCellHeight = 20;

}  // namespace

CQVBaseWnd::CQVBaseWnd(CZynDoc* document, int kind) : m_nViewKind(kind), m_pDoc(document) {
  m_fontTitle = CreateFontIndirect(LogFont{kTitleFontHeight, FW_BOLD, false, false, "Arial"});
  m_fontText = CreateFontIndirect(LogFont{kTextFontHeight, FW_NORMAL, false, false, "Arial"});
  m_fontTextBold = CreateFontIndirect(LogFont{kTextFontHeight, FW_BOLD, false, false, "Arial"});
}

CQVBaseWnd::~CQVBaseWnd() { DeletePrintFonts(); }

bool CQVBaseWnd::CreateInViewArea(const char* name) {
  if (m_bCreated) return true;
  IQuickViewHost* host = GetQuickViewHost();
  wxWindow* area = host ? host->GetViewArea() : nullptr;
  if (area == nullptr) return false;
  const wxString label = wxString::FromUTF8(name ? name : "");
  // The background is painted by us, all of it at every size.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(area, host->NextChildId(), wxPoint(0, 0), area->GetClientSize(),
                        wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, label))
    return false;
  m_bCreated = true;
  SetLabel(label);
  Bind(wxEVT_PAINT, &CQVBaseWnd::OnPaintEvent, this);
  // What the view paints (its empty message, its title) answers the layout
  // check; a view that paints more installs its own hook as it is created.
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_MENU_OPEN, &CQVBaseWnd::OnMenuOpen, this);
  if (!OnCreate()) {
    m_bCreated = false;
    wxWindow::Destroy();
    return false;
  }
  return true;
}

bool CQVBaseWnd::OnCreate() {
  // Commands of child controls travel up through the parents to the frame,
  // so no owner needs setting.
  RecalcHeaderLayout();
  return true;
}

void CQVBaseWnd::RecalcHeaderLayout() {
  const wxSize size = GetClientSize();
  m_rcClient = wxRect(0, 0, size.x, size.y);
  // The header holds the heading with the margins it has at the default font.
  int width = 0, height = 0;
  GetTextExtent(wxS("Ay"), &width, &height, nullptr, nullptr, &m_fontTitle);
  const int headerHeight = std::max(kHeaderHeight, height + kHeaderHeight - kTitleCellHeight);
  m_rcHeader = RectLTRB(m_rcClient.x, m_rcClient.y, RectRight(m_rcClient),
                        m_rcClient.y + headerHeight);
  m_rcBody = RectLTRB(m_rcClient.x + kBodyInset, RectBottom(m_rcHeader) + kBodyInset,
                      RectRight(m_rcClient) - kBodyInset, RectBottom(m_rcClient) - kBodyInset);
}

void CQVBaseWnd::OnSize(wxSizeEvent& event) {
  event.Skip();
  RecalcHeaderLayout();
}

// ---- the virtual interface's base behaviour --------------------------------

void CQVBaseWnd::Refresh() {}
void CQVBaseWnd::ApplyColors() {}
void CQVBaseWnd::Reload() { Refresh(); }
BOOL CQVBaseWnd::CanNew() { return FALSE; }
void CQVBaseWnd::DoNew() {}
BOOL CQVBaseWnd::CanEdit() { return FALSE; }
void CQVBaseWnd::DoEdit() {}
BOOL CQVBaseWnd::CanCut() { return FALSE; }
void CQVBaseWnd::DoCut() {}
BOOL CQVBaseWnd::CanCopy() { return FALSE; }
void CQVBaseWnd::DoCopy() {}
BOOL CQVBaseWnd::CanPaste() { return FALSE; }
void CQVBaseWnd::DoPaste() {}
BOOL CQVBaseWnd::CanDelete() { return FALSE; }
void CQVBaseWnd::DoDelete() {}
BOOL CQVBaseWnd::CanPrint() { return FALSE; }
void CQVBaseWnd::OnPrepareDC(CPrintCanvas*, CPrintInfo*) {}
void CQVBaseWnd::PrintPageBody(CPrintCanvas*, int, int, int, int) {}
std::string CQVBaseWnd::GetSubtitle() { return {}; }
void CQVBaseWnd::DrawView(wxDC&) {}

// ---- printing ----------------------------------------------------------------

BOOL CQVBaseWnd::OnPreparePrinting(CPrintInfo* pInfo) {
  if (pInfo) pInfo->SetMaxPage(1);
  return TRUE;
}

void CQVBaseWnd::OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo*) {
  if (pDC == nullptr) return;
  m_sizePrintPage = kPrintBodySize;
  // The page width less 2 cm by 10 cm.
  m_sizePrintViewport = PrintSize{pDC->GetPageSizeMM().cx * 10 - 2 * kPrintMargin, kPrintBodyHeight};
  DeletePrintFonts();
  m_pPrintFont = pDC->CreatePointFont(90, "MS Sans Serif");
  m_pPrintFontBold = m_pPrintFont->Derive(FW_BOLD, false);
  m_pPrintHeaderFont = pDC->CreatePointFont(100, "MS Sans Serif");
  m_pPrintHeaderFontBold = m_pPrintHeaderFont->Derive(FW_BOLD, false);
}

void CQVBaseWnd::OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr) return;
  m_pPrintInfo = pInfo;
  PrintPageHeader(pDC);

  // The body's own space, stretched over the page below the header.
  pDC->SetStretchedMapping(kPrintMargin, kPrintBodyTop, m_sizePrintPage, m_sizePrintViewport);
  PrintPageBody(pDC, 0, 0, m_sizePrintPage.cx, m_sizePrintPage.cy);
  pDC->ResetMapping();

  const CPrintFont* old = pDC->SelectFont(m_pPrintHeaderFont.get());
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->TextOut(kPrintMargin, kPrintNotesTop, "Notes:");
  pDC->SelectFont(old);

  PrintPageFooter(pDC);
}

void CQVBaseWnd::OnEndPrinting(CPrintCanvas*, CPrintInfo*) { DeletePrintFonts(); }

void CQVBaseWnd::PrintPageHeader(CPrintCanvas* pDC) {
  if (pDC == nullptr) return;
  const CPrintFont* old = pDC->SelectFont(m_pPrintHeaderFontBold.get());
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->TextOut(kPrintMargin, kPrintTitleTop,
               LoadResString(IDS_APP_TITLE) + " - " + g_currentProfile.Name);

  pDC->SelectFont(m_pPrintHeaderFont.get());
  const std::string today = FormatShortDate(CTime::GetCurrentTime());
  const PrintRect draw = m_pPrintInfo ? m_pPrintInfo->m_rectDraw : pDC->GetDrawRect();
  pDC->TextOut(draw.right - kPrintMargin - pDC->GetTextExtent(today).cx, kPrintTitleTop, today);

  const std::string subtitle = GetSubtitle();
  if (!subtitle.empty()) pDC->TextOut(kPrintMargin, kPrintSubtitleTop, subtitle);
  pDC->SelectFont(old);
}

void CQVBaseWnd::PrintPageFooter(CPrintCanvas* pDC) {
  if (pDC == nullptr) return;
  const CPrintFont* old = pDC->SelectFont(m_pPrintHeaderFont.get());
  pDC->SetTextColor(RGB(0, 0, 0));
  const PrintRect draw = m_pPrintInfo ? m_pPrintInfo->m_rectDraw : pDC->GetDrawRect();
  const std::string web = LoadResString(IDS_WEB_ADDRESS);
  const PrintSize webSize = pDC->GetTextExtent(web);
  const int y = draw.bottom + webSize.cy + kPrintMargin;
  const int page = m_pPrintInfo ? m_pPrintInfo->m_nCurPage : 1;
  PrintFooterTexts(*pDC, draw.left, draw.right, kPrintMargin, y, LoadResString(IDS_LEGAL_NOTICE), web,
                   page);
  pDC->SelectFont(old);
}

void CQVBaseWnd::DeletePrintFonts() {
  m_pPrintFont.reset();
  m_pPrintFontBold.reset();
  m_pPrintHeaderFont.reset();
  m_pPrintHeaderFontBold.reset();
}

// ---- painting ----------------------------------------------------------------

void CQVBaseWnd::DrawBackground(wxDC& dc) {
  CAliasingOff exact(dc);
  FillSolidRect(dc, m_rcClient, GetThemeColor(kThemeColorClientBack));
  const wxPen framePen(ToWxColour(GetThemeColor(kThemeColorFrame)));
  // The caption face inside the header band's frame: one pixel in at the
  // left, top and right, the frame's bottom line below it.
  const wxRect face = RectLTRB(m_rcHeader.x + 1, m_rcHeader.y + 1, RectRight(m_rcHeader) - 1,
                               RectBottom(m_rcHeader));
  if (face.width > 0 && face.height > 0)
    FillGradientRect(GetThemeColor(kThemeColorLightCaption2), GetThemeColor(kThemeColorLightCaption),
                     face, dc, GRADIENT_FILL_RECT_V);
  DrawRectangle(dc, m_rcClient, framePen, *wxTRANSPARENT_BRUSH);
  DrawRectangle(dc, m_rcHeader, framePen, *wxTRANSPARENT_BRUSH);
}

void CQVBaseWnd::DrawEmptyMessage(UINT textId, wxDC& dc) {
  const wxFont oldFont = dc.GetFont();
  dc.SetFont(m_fontText);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorWindowText)));
  DrawText(dc, LoadResString(textId), m_rcClient, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (oldFont.IsOk()) dc.SetFont(oldFont);
}

void CQVBaseWnd::OnPaintEvent(wxPaintEvent&) {
  wxPaintDC dc(this);
  // No exception may leave an event handler: the toolkit would end the run.
  RunTracingExceptions("CQVBaseWnd::OnPaint", [&] { Draw(dc); });
}

void CQVBaseWnd::Draw(wxDC& dc) {
  DrawBackground(dc);
  DrawView(dc);
}

// ---- popup menus -------------------------------------------------------------

void CQVBaseWnd::UpdatePopupMenu(wxMenu& popup) {
  std::set<int> handled = m_commandIds;
  IQuickViewHost* host = GetQuickViewHost();
  for (wxMenuItem* item : popup.GetMenuItems()) {
    const int id = item->GetId();
    if (item->IsSeparator() || item->IsSubMenu() || id == 0 || handled.count(id)) continue;
    if (host && host->HandlesCommand(id)) {
      handled.insert(id);
      continue;
    }
    // An update handler anywhere up the routing shows by handling its event.
    wxUpdateUIEvent probe(id);
    probe.SetEventObject(this);
    if (GetEventHandler()->ProcessEvent(probe)) handled.insert(id);
  }
  UpdatePopupMenuItems(*this, popup, handled);
}

void CQVBaseWnd::OnMenuOpen(wxMenuEvent& event) {
  if (event.GetMenu() != nullptr && event.IsPopup()) UpdatePopupMenu(*event.GetMenu());
  event.Skip();
}
