#include "controls/ListCtrlEx.h"

#include <algorithm>
#include <vector>

#include "core/gui/Drawing.h"

namespace {

// One guard for every list of the process: re-sizing columns can change the
// client size again, and a second list resized from a handler must not
// start its own round meanwhile.
bool g_resizingColumns = false;

constexpr int kTextIndent = 6;
constexpr int kImageIndent = 2;
// What a header item's sort arrow takes beside its title.
constexpr int kSortArrowRoom = 16;

}  // namespace

CListCtrlEx::CListCtrlEx() { Bind(EVT_ZOLM_LIST_ITEMCHANGED, &CListCtrlEx::OnItemChanged, this); }

CListCtrlEx::CListCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         DWORD listStyle, long style)
    : CReportList(parent, id, pos, size, listStyle, style) {
  Bind(EVT_ZOLM_LIST_ITEMCHANGED, &CListCtrlEx::OnItemChanged, this);
}

BOOL CListCtrlEx::GetCellRect(int nItem, int nColumn, int nArea, wxRect& rect) const {
  if (!GetSubItemRect(nItem, nColumn, nArea, rect)) return FALSE;
  if (nColumn == 0 && nArea == LVIR_BOUNDS && GetColumnCount() > 1) {
    rect.width = GetColumnLeft(1) - rect.x;
  }
  if (nArea == LVIR_LABEL) {
    rect = RectLTRB(rect.x + kTextIndent, rect.y, RectRight(rect) - kTextIndent, RectBottom(rect));
  }
  return TRUE;
}

int CListCtrlEx::SelectSingleItem(int nItem) {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  for (int i = first; i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
    if (i != nItem) SetItemState(i, 0, LVIS_SELECTED);
  }
  if (nItem >= 0 && nItem < GetItemCount()) {
    SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  return first;
}

void CListCtrlEx::DrawItem(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const int item = dis->itemID;
  wxRect rect = dis->rcItem;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const bool focused = IsFocusWindow();

  int style = m_nFillStyle;
  COLORREF back = GetItemBkColor(item, &style);
  COLORREF text = GetItemTextColor(item);
  if (!IsEnabled()) {
    style = 1;
    back = GetSysColor(COLOR_WINDOW);
    text = GetSysColor(COLOR_GRAYTEXT);
  } else if (selected && focused) {
    style = 1;
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (selected && (GetListStyle() & LVS_SHOWSELALWAYS) != 0) {
    style = 1;
    back = RGB(224, 224, 224);
    text = GetSysColor(COLOR_WINDOWTEXT);
  }

  // An image list without images only gives the rows their height: its
  // area is the cells', and takes the selection's colour with them (a text
  // drawn there in the selection's text colour would vanish otherwise).
  if (wxImageList* images = GetImageList(LVSIL_SMALL); images && images->GetImageCount() > 0) {
    // The image keeps the row's own colour, never the selection's.
    const wxSize size = images->GetSize();
    int ownStyle = m_nFillStyle;
    const COLORREF own = GetItemBkColor(item, &ownStyle);
    FillStyledBackground(m_nFillStyle, wxRect(rect.GetTopLeft(), size), dc, own);
    rect = RectLTRB(rect.x + size.x + 4, rect.y, RectRight(rect), RectBottom(rect));
  }
  FillStyledBackground(style, rect, dc, back);
  if (selected && focused) DrawFocusRect(dc, rect);

  dc.SetTextForeground(ToWxColour(text));
  for (int column = 0; column < GetColumnCount(); ++column) {
    DrawSubItem(dc, item, column, dis->itemState);
  }
}

void CListCtrlEx::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT /*itemState*/) {
  wxRect rect;
  if (!GetSubItemRect(nItem, nColumn, LVIR_BOUNDS, rect)) return;
  UINT align = DT_LEFT;
  if (nColumn == 0) {
    if (GetColumnCount() > 1) rect.width = GetColumnLeft(1) - rect.x;
    wxImageList* images = GetImageList(LVSIL_SMALL);
    if (images != nullptr && images->GetImageCount() > 0) {
      const wxSize size = images->GetSize();
      const int image = GetItemImage(nItem);
      if (image >= 0 && image < images->GetImageCount()) {
        images->Draw(image, dc, rect.x + kImageIndent, rect.y + (rect.height - size.y) / 2,
                     wxIMAGELIST_DRAW_TRANSPARENT);
      }
      // The image keeps 4 pixels clear of the text: 2 + image + 6.
      rect = RectLTRB(rect.x + kImageIndent + size.x, rect.y, RectRight(rect), RectBottom(rect));
    }
  } else if (GetColumnFormat(nColumn) == LVCFMT_RIGHT) {
    align = DT_RIGHT;
  } else if (GetColumnFormat(nColumn) == LVCFMT_CENTER) {
    align = DT_CENTER;
  }
  rect = RectLTRB(rect.x + kTextIndent, rect.y, RectRight(rect), RectBottom(rect));
  if (rect.width <= 0) return;
  // A text cut by its column ends in "...".
  DrawText(dc, GetItemText(nItem, nColumn), rect,
           align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CListCtrlEx::WidenColumnsToContent(int first, int last) {
  if (last < 0 || last >= GetItemCount()) last = GetItemCount() - 1;
  for (int column = 0; column < GetColumnCount(); ++column) {
    int width = HeadingWidth(column);
    for (int row = std::max(first, 0); row <= last; ++row) width = std::max(width, MeasureCell(row, column));
    WidenColumn(column, width);
  }
}

int CListCtrlEx::MeasureCell(int nItem, int nColumn) const {
  int width = 2 * kTextIndent + TextWidth(GetItemText(nItem, nColumn));
  if (nColumn == 0) {
    wxImageList* images = GetImageList(LVSIL_SMALL);
    if (images != nullptr && images->GetImageCount() > 0) width += kImageIndent + images->GetSize().x;
  }
  return width;
}

int CListCtrlEx::HeadingWidth(int nColumn) const {
  if (nColumn < 0 || nColumn >= GetColumnCount()) return 0;
  const wxWindow* header = GetHeaderCtrl();
  const wxWindow* measurer = header != nullptr ? header : this;
  const int text = measurer->GetTextExtent(wxString::FromUTF8(GetColumnText(nColumn))).x;
  // The header button's margins on both sides and its sort arrow.
  return text + 2 * kTextIndent + kSortArrowRoom;
}

void CListCtrlEx::WidenColumn(int nColumn, int width) {
  if (nColumn >= 0 && nColumn < GetColumnCount() && width > GetColumnWidth(nColumn))
    SetColumnWidth(nColumn, width);
}

int CListCtrlEx::TextWidth(const std::string& text, const wxFont* font) const {
  if (text.empty()) return 0;
  int width = 0, height = 0;
  GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr,
                font != nullptr && font->IsOk() ? font : nullptr);
  return width;
}

COLORREF CListCtrlEx::GetItemBkColor(int nItem, int* pnFillStyle) {
  if (pnFillStyle != nullptr) *pnFillStyle = m_nFillStyle;
  if (m_clrAltRow != 0 && nItem % 2 == 1) return m_clrAltRow;
  return GetBkColor();
}

COLORREF CListCtrlEx::GetItemTextColor(int /*nItem*/) { return GetSysColor(COLOR_WINDOWTEXT); }

void CListCtrlEx::OnSize(wxSizeEvent& event) {
  if (g_resizingColumns) return;
  g_resizingColumns = true;
  const int cx = GetClientSize().x;
  // A list shrunk to no width has no proportions left to keep: scaling to 0
  // would lose every column's share for good.
  if (m_bProportional && cx != m_cxLastWidth && cx > 0) {
    if (m_cxLastWidth > 0) {
      SetRedraw(false);
      const int columns = GetColumnCount();
      std::vector<float> shares(columns);
      for (int i = 0; i < columns; ++i) {
        shares[i] = static_cast<float>(GetColumnWidth(i)) / static_cast<float>(m_cxLastWidth);
      }
      for (int i = 0; i < columns; ++i) {
        SetColumnWidth(i, static_cast<int>(shares[i] * static_cast<float>(cx) + 0.5f));
      }
      SetRedraw(true);
    }
    // Without a width to compare with (0), the first width is only
    // recorded: a share of 0 pixels has no meaning.
    m_cxLastWidth = cx;
  }
  g_resizingColumns = false;
  CReportList::OnSize(event);
}

void CListCtrlEx::OnItemChanged(CListViewEvent& event) {
  if (m_bNotifySelect && (event.uOldState & LVIS_SELECTED) == 0 &&
      (event.uNewState & LVIS_SELECTED) != 0) {
    CListViewEvent selected(EVT_ZOLM_LIST_ITEMSELECTED, GetId(), kNotifyItemSelected);
    selected.iItem = event.iItem;
    selected.iSubItem = event.iSubItem;
    selected.uNewState = event.uNewState;
    selected.uOldState = event.uOldState;
    selected.uChanged = event.uChanged;
    selected.ptAction = event.ptAction;
    selected.lParam = event.lParam;
    SendListEvent(selected);
  }
  event.Skip();  // the owner receives the item-changed event too
}
