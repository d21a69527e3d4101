/*
 * Moves rows into and out of the block by reading a row as a record, deleting it and inserting it
 * elsewhere. m_nCachedCount is the border between the block and the sorted rows, so a move across
 * it must change the count too. CacheItem brings a row in and SendBack puts one back, while
 * loading and saving pass the block's texts through the store. The list must be filled before
 * loading, because saved texts are matched against existing rows. Drawing reads the same count.
 */
#include "controls/CachedListCtrl.h"

#include <wx/dc.h>

#include <algorithm>
#include <vector>

#include "controls/CachedItemsStore.h"
#include "controls/ListViewHelpers.h"
#include "core/gui/GdiCompat.h"
#include "platform/TextConv.h"
#include "platform/gui/WxText.h"

namespace {

// Lists that keep this name under the same root share one saved block.
const char kDefaultCacheName[] = "{1DD976DD-285B-4BBA-B1F7-136FC634A1D0}";

}  // namespace

CCachedListCtrl::CCachedListCtrl(const HKEY& rootKey)
    : m_penSeparator(ToWxColour(kSeparatorColor), 1),
      m_hRootKey(rootKey),
      m_strCacheName(kDefaultCacheName) {}

CCachedListCtrl::CCachedListCtrl(wxWindow* parent, wxWindowID id, const HKEY& rootKey,
                                 const wxPoint& pos, const wxSize& size, DWORD listStyle,
                                 long style)
    : CCachedListCtrl(rootKey) {
  Create(parent, id, pos, size, listStyle, style);
}

// Row texts are cut as SaveCachedItems cuts them, so a row longer than 63 characters still matches
// its saved text.
int CCachedListCtrl::FindItemText(int nStart, const std::string& text) const {
  for (int i = std::max(nStart, 0); i < GetItemCount(); ++i)
    if (Utf8Left(GetItemText(i, 0), kMaxTextChars) == text) return i;
  return -1;
}

void CCachedListCtrl::LoadCachedItems() {
  // Reset before the read, so the block is empty when nothing is saved.
  m_nCachedCount = 0;
  std::vector<std::string> texts;
  if (!ReadCachedTexts(m_hRootKey, m_strCacheName, texts)) return;
  for (const std::string& text : texts) {
    if (m_nCachedCount >= m_nMaxCached) break;
    // From the first row below the block: a row already placed must not be
    // found again when two rows share a text.
    const int index = FindItemText(m_nCachedCount, text);
    if (index < 0) continue;
    // Saved B, D over rows A B C D: B moves to 0 (B A C D), then D is found at 3 and moves to 1 (B
    // D A C).
    if (index != m_nCachedCount) MoveItem(index, m_nCachedCount);
    ++m_nCachedCount;
  }
}

void CCachedListCtrl::SaveCachedItems() {
  // Clamped so that a count larger than the list reads no row past its end.
  const int count = std::min(m_nCachedCount, GetItemCount());
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(Utf8Left(GetItemText(i, 0), kMaxTextChars));
  WriteCachedTexts(m_hRootKey, m_strCacheName, texts);
}

int CCachedListCtrl::MoveItem(int from, int to) {
  LVITEMEX item;
  item.iItem = from;
  if (!GetItem(item)) return -1;
  DeleteItem(from);
  // The target counts in the list without the moved row, so the end is one lower than before the
  // deletion.
  item.iItem = std::min(to, GetItemCount());
  return InsertItem(item);
}

// Rows moved as item records lose their states, so the selection is put
// back by hand: on the moved row when it was the selected one; on the
// selected row where the moves took it when it lay above the moved row (row
// 0, the moved one, when nothing was selected). A selected row below the
// moved one was never moved and kept its states.
int CCachedListCtrl::CacheItem(int nItem) {
  // A maximum of zero or less turns caching off.
  if (nItem < 0 || nItem >= GetItemCount() || m_nMaxCached <= 0) return 0;
  if (nItem == 0 && m_nCachedCount > 0) return 0;  // already first
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  int followed = selected;  // where the selected row goes

  LVITEMEX item;
  item.iItem = nItem;
  if (!GetItem(item)) return 0;
  DeleteItem(nItem);
  // From here `followed` is corrected after each deletion and insertion. Block X (maximum 1) over
  // A C Z, with C selected at 2 and Z cached: deleting Z leaves 2, sending X back to the end makes
  // it 1, inserting Z at 0 makes it 2, where C stands in Z A C X.
  if (followed > nItem) --followed;
  const bool below = nItem >= m_nCachedCount;
  if (below && m_nCachedCount >= m_nMaxCached) {
    const int last = m_nCachedCount - 1;
    const int at = SendBack(last);
    if (followed == last) {
      followed = at;
    } else if (followed > last) {
      --followed;
      if (followed >= at) ++followed;
    }
  }
  item.iItem = 0;
  InsertItem(item);
  if (followed >= 0) ++followed;
  // In a full block SendBack has already lowered the count, so 6 goes to 5 and back to 6. A row
  // from inside the block leaves it unchanged.
  if (below) ++m_nCachedCount;

  if (selected == nItem) {
    SetItemState(-1, 0, LVIS_SELECTED);
    SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  } else if (selected < nItem) {
    SelectItem(selected < 0 ? 0 : followed);
  }
  return 0;
}

void CCachedListCtrl::UncacheLastItem(int nItem) { SendBack(nItem); }

int CCachedListCtrl::SendBack(int nItem) {
  LVITEMEX item;
  item.iItem = nItem;
  if (nItem < 0 || !GetItem(item)) return -1;
  DeleteItem(nItem);
  if (m_nCachedCount > 0) --m_nCachedCount;
  // After the deletion this index holds the next row; for the block's last row that is the first
  // sorted one. C sent back over A B D passes A and B and lands before D.
  int at = nItem;
  const int count = GetItemCount();
  while (at < count && GetItemText(at, 0) < item.pszText) ++at;
  item.iItem = at;
  return InsertItem(item);
}

int CCachedListCtrl::InsertSortedItem(const LVITEM& item) {
  const int count = GetItemCount();
  int at = std::clamp(m_nCachedCount, 0, count);
  const wxString text = ToWx(item.pszText);
  while (at < count && ToWx(GetItemText(at, 0)).CmpNoCase(text) < 0) ++at;
  // The caller's record is left alone; its own iItem is ignored.
  LVITEM placed = item;
  placed.iItem = at;
  return InsertItem(placed);
}

void CCachedListCtrl::SelectItem(int nItem) {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  if (nItem == first) return;
  if (first >= 0) SetItemState(first, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CCachedListCtrl::DrawItemBackground(DRAWITEMSTRUCT* lpDrawItemStruct) {
  wxDC& dc = *lpDrawItemStruct->hDC;
  const bool inBlock = lpDrawItemStruct->itemID >= 0 && lpDrawItemStruct->itemID < m_nCachedCount;
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  COLORREF back = inBlock ? kBlockColor : GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  // The order decides: disabled beats selection, and the highlight needs the focus. Without focus
  // a selected row is marked only under LVS_SHOWSELALWAYS, and inside the block it keeps the
  // block's colour.
  if (!IsEnabled()) {
    back = GetSysColor(COLOR_WINDOW);
    text = GetSysColor(COLOR_GRAYTEXT);
  } else if (selected && IsFocusWindow()) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (selected && (GetListStyle() & LVS_SHOWSELALWAYS)) {
    back = inBlock ? kBlockColor : kInactiveSelColor;
  }
  CAliasingOff aliasing(dc);
  FillSolidRect(dc, lpDrawItemStruct->rcItem, back);
  dc.SetTextForeground(ToWxColour(text));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void CCachedListCtrl::DrawCacheSeparator(DRAWITEMSTRUCT* lpDrawItemStruct) {
  // True only for the block's last row: with 3 entries, for item 2. An empty block would need item
  // -1, so it gets no line.
  if (m_nCachedCount != lpDrawItemStruct->itemID + 1) return;
  const wxRect& rect = lpDrawItemStruct->rcItem;
  const int y = RectBottom(rect) - 1;
  wxDC& dc = *lpDrawItemStruct->hDC;
  CAliasingOff aliasing(dc);
  LineTo(dc, m_penSeparator, wxPoint(rect.x, y), wxPoint(RectRight(rect), y));
}
