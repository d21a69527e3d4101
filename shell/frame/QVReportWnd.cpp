#include "shell/frame/QVReportWnd.h"

#include <wx/dc.h>

#include <algorithm>
#include <cstring>

#include "controls/NoBorderButton.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/Themes.h"

namespace {

void SetInt(std::array<std::uint8_t, kReportFilterSize>& block, int index, std::int32_t value) {
  std::memcpy(block.data() + 4 * index, &value, sizeof value);
}

constexpr int kPrintLeft = 100;
constexpr int kColumnHeadersTop = -250;

}  // namespace

CQVReportWnd::CQVReportWnd(CZynDoc* document, const CPeriod& period, int kind,
                           const SREPORTINFO& report, const void* filterBlock)
    : CQVBaseWnd(document, kind), m_report(report), m_period(period) {
  if (filterBlock)
    std::memcpy(m_filter.data(), filterBlock, kReportFilterSize);
  else
    ResetFilter();
}

CQVReportWnd::~CQVReportWnd() { m_pPrintFontItalic.reset(); }

void CQVReportWnd::ResetFilter() {
  SetInt(m_filter, 1, 1);
  SetInt(m_filter, 2, 0);
  SetInt(m_filter, 3, 0);
}

void CQVReportWnd::SetReport(const CPeriod& period, const void* filterBlock) {
  m_period.type = period.type;
  m_period.from = period.from;
  m_period.to = period.to;
  m_period.caption = period.caption;
  m_period.Compute();
  if (filterBlock) {
    std::memcpy(m_filter.data(), filterBlock, kReportFilterSize);
  } else {
    SetInt(m_filter, 3, 0);
    SetInt(m_filter, 1, 1);
  }
  ShowPeriodCaption();
}

void CQVReportWnd::ShowPeriodCaption() {
  if (!m_wndPeriod) return;
  m_wndPeriod->SetLabel(ToWx(m_period.caption));
  // A longer caption widens the button (and moves it to stay centred).
  RecalcLayout();
  m_wndPeriod->SetSize(m_rcPeriod);
  Repaint();
}

bool CQVReportWnd::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  RecalcLayout();
  m_wndPeriod = new CNoBorderButton(ToWx(m_period.caption), 0, m_rcPeriod, this, kIdPeriodButton);
  m_wndPeriod->SetFont(GetTitleFont());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVReportWnd::OnPeriodButton", [this] { OnPeriodButton(); });
  }, kIdPeriodButton);
  RecordCommandId(kIdPeriodButton);
  Bind(wxEVT_SIZE, &CQVReportWnd::OnSizeEvent, this);
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == this) ClearList();
  });
  if (!CreateList()) return false;
  Refresh();
  return true;
}

void CQVReportWnd::OnSizeEvent(wxSizeEvent& event) {
  CQVBaseWnd::OnSize(event);
  RecalcLayout();
  if (m_wndPeriod) m_wndPeriod->SetSize(m_rcPeriod);
  if (CReportList* list = GetListCtrl()) list->SetSize(m_rcList);
  Repaint();
}

void CQVReportWnd::RecalcLayout() {
  RecalcHeaderLayout();
  m_rcHeaderCopy = m_rcHeader;
  const int left = m_rcHeader.x;
  const int top = m_rcHeader.y;
  const int bottom = RectBottom(m_rcHeader);
  // The period button is 220 pixels at least, and as wide as its caption
  // (a custom period's two dates in the title font at a larger desktop
  // font) with a margin each side.
  int captionWidth = 0, captionHeight = 0;
  GetTextExtent(ToWx(m_period.caption), &captionWidth, &captionHeight, nullptr, nullptr, &GetTitleFont());
  const int periodWidth = std::max(kPeriodButtonWidth, captionWidth + 2 * kPeriodCaptionMargin);
  const int periodLeft = left + (m_rcHeader.width - periodWidth) / 2;
  // 104 pixels at least; a longer title takes the band up to the period
  // button (what still does not fit ends in "...").
  int titleWidth = 0, titleHeight = 0;
  GetTextExtent(ToWx(m_report.strTitle), &titleWidth, &titleHeight, nullptr, nullptr, &GetTextFontBold());
  const int titleRight = std::max(left + 105, std::min(left + 1 + titleWidth + 4, periodLeft - 4));
  m_rcTitle = RectLTRB(left + 1, top + 2, titleRight, bottom - 1);
  m_rcPeriod = RectLTRB(periodLeft, top + 2, periodLeft + periodWidth, bottom - 1);
  m_rcList = m_rcBody;
}

int CQVReportWnd::RunPeriodChooser(int& type, CTime& from, CTime& to) {
  IQuickViewHost* host = GetQuickViewHost();
  CPeriodDlg dlg(host ? host->GetMainWindow() : this);
  dlg.m_nType = type;
  dlg.m_from = from;
  dlg.m_to = to;
  dlg.m_bOfferByWeek = FALSE;
  const int result = dlg.ShowModal();
  if (result == IDOK) {
    type = dlg.m_nType;
    from = dlg.m_from;
    to = dlg.m_to;
  }
  return result;
}

void CQVReportWnd::OnPeriodButton() {
  int type = m_period.type;
  CTime from = m_period.from;
  CTime to = m_period.to;
  if (RunPeriodChooser(type, from, to) != IDOK) return;
  m_period.type = type;
  m_period.from = from;
  m_period.to = to;
  m_period.Compute();
  // Reports opened later start from this period.
  g_currentProfile.PeriodReport = type;
  if (HKEY key = g_currentProfile.GetKey(); key) {
    HKEY section;
    if (RegCreateKey(key, "Period", section) == 0)
      RegSetDword(section, "Report", static_cast<DWORD>(type));
  }
  ShowPeriodCaption();
  // The open report comes back with this period, even after a kill.
  if (CMainFrame* frame = FindMainFrame()) frame->StoreSavedViews();
  Refresh();
}

void CQVReportWnd::ApplyColors() {
  if (!m_wndPeriod) return;
  m_wndPeriod->SetGradientColors(GetThemeColor(kThemeColorLightCaption),
                                 GetThemeColor(3029), GetThemeColor(3006), GetThemeColor(3007));
  m_wndPeriod->m_textColor = GetThemeColor(kThemeColorWindowText);
  m_wndPeriod->Refresh(false);
}

BOOL CQVReportWnd::CanPrint() { return m_nRowCount > 0 ? TRUE : FALSE; }

std::string CQVReportWnd::GetSubtitle() { return m_report.strTitle + " - " + m_period.caption; }

void CQVReportWnd::DrawView(wxDC& dc) {
  // The report's title at the left of the header band.
  const wxFont oldFont = dc.GetFont();
  dc.SetFont(GetTextFontBold());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorWindowText)));
  DrawTextEllipsis(dc, m_report.strTitle, m_rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (oldFont.IsOk()) dc.SetFont(oldFont);
  if (m_nRowCount <= 0) {
    DrawEmptyMessage(IDS_NO_DATA_ADD, dc);
    return;
  }
  CAliasingOff exact(dc);
  // A 3-pixel shadow below and right of the list, fading into the background.
  const wxRect frame = wxRect(m_rcList).Inflate(1);
  const COLORREF back = GetThemeColor(kThemeColorClientBack);
  for (int i = 3; i >= 1; --i) {
    const int percent = 75 + (3 - i) * 25 / 3;
    const COLORREF shade = RGB(GetRValue(back) * percent / 100, GetGValue(back) * percent / 100,
                               GetBValue(back) * percent / 100);
    FillSolidRect(dc, wxRect(RectRight(frame), frame.y + i, i, frame.height), shade);
    FillSolidRect(dc, wxRect(frame.x + i, RectBottom(frame), frame.width, i), shade);
  }
  dc.SetPen(wxPen(ToWxColour(GetThemeColor(kThemeColorFrame))));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRoundedRectangle(frame, 2);
}

// ---- printing ----------------------------------------------------------------

BOOL CQVReportWnd::OnPreparePrinting(CPrintInfo* pInfo) {
  m_bLastRowPrinted = false;
  // No page range: the pages are known only as the rows are printed.
  if (pInfo) pInfo->m_bNoPageNums = true;
  return TRUE;
}

void CQVReportWnd::OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo*) {
  if (pDC == nullptr) return;
  DeletePrintFonts();
  m_pPrintFont = pDC->CreatePointFont(90, "MS Sans Serif");
  m_pPrintFontItalic = m_pPrintFont->Derive(FW_NORMAL, true);
  m_pPrintFontBold = m_pPrintFont->Derive(FW_BOLD, false);
  m_pPrintHeaderFont = pDC->CreatePointFont(115, "MS Sans Serif");
  m_pPrintHeaderFontBold = m_pPrintHeaderFont->Derive(FW_BOLD, false);
  const CPrintFont* old = pDC->SelectFont(m_pPrintFont.get());
  const int height = pDC->GetTextExtent("A").cy;
  pDC->SelectFont(old);
  m_nLineHeight = height + height / 2;
  m_nPageLimit = (pDC->GetPageSizeMM().cy - 30) * 10;
  m_nNextRow = 0;
}

void CQVReportWnd::OnPrepareDC(CPrintCanvas*, CPrintInfo* pInfo) {
  if (pInfo) pInfo->m_bContinuePrinting = !m_bLastRowPrinted;
}

bool CQVReportWnd::ReadPrintItem(int index, LVITEM& item) {
  CReportList* list = GetListCtrl();
  if (list == nullptr) return false;
  item = LVITEM{};
  item.mask = LVIF_IMAGE | LVIF_PARAM;
  item.iItem = index;
  return list->GetItem(item);
}

void CQVReportWnd::OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr) return;
  SetPrintInfo(pInfo);
  m_bLastRowPrinted = false;
  PrintPageHeader(pDC);

  const CPrintFont* old = pDC->SelectFont(m_pPrintFontBold.get());
  pDC->SetTextColor(RGB(0, 0, 0));
  int y = kColumnHeadersTop;
  PrintColumnHeaders(pDC, kPrintLeft, &y);
  y -= m_nLineHeight;

  pDC->SelectFont(m_pPrintFont.get());
  CReportList* list = GetListCtrl();
  const int count = list ? list->GetItemCount() : 0;
  while (m_nNextRow < count) {
    LVITEM item;
    const bool read = ReadPrintItem(m_nNextRow, item);
    ++m_nNextRow;
    if (read) {
      PrintRow(pDC, kPrintLeft, &y, &item);
      y -= m_nLineHeight;
    }
    if (-y >= m_nPageLimit) break;
  }
  if (m_nNextRow >= count) {
    m_bLastRowPrinted = true;
    pDC->SelectFont(m_pPrintFontBold.get());
    PrintTotals(pDC, kPrintLeft, &y);
  }
  pDC->SelectFont(old);
  PrintPageFooter(pDC);
}

void CQVReportWnd::OnEndPrinting(CPrintCanvas*, CPrintInfo*) {
  DeletePrintFonts();
  m_pPrintFontItalic.reset();
}
