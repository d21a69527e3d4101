/*
 * Shows health records as owner-drawn rows of two text lines, with a final Note column that takes
 * the client width the others leave. The item data of a row is the pointer to a heap copy of its
 * record, and this class frees that copy when the row or the list goes. AddRecord makes the copy,
 * finds its place and widens the columns. Painting and measuring both get their texts from
 * GetHealthCellText, so a change to what a cell draws needs the same change in MeasureCell. Create
 * has to run first, because it sets the document, fonts, icons and columns the rest relies on.
 */
#include "views/HealthList.h"

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

#include "controls/ListViewHelpers.h"
#include "controls/ReportListExtents.h"
#include "core/text/DrawTextFlags.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "shell/frame/RecordPopupMenus.h"
#include "views/report/HealthListRows.h"
#include "workouts/tracking/RecordListKeys.h"

namespace {

// DrawSubItem places text and icons with these offsets and MeasureCell adds up the same ones, so
// that a measured column fits what is painted.
constexpr int kDateIndent = 2;
constexpr int kDateOffset = 26;
constexpr int kTextIndent = 6;
constexpr int kIconSize = 16;
constexpr UINT kLineFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The item data is the owning pointer itself, cast to an integer; the list control knows nothing
// of its type and does not free it.
CHealth* RecordOf(LPARAM data) { return reinterpret_cast<CHealth*>(data); }

// A column dragged narrower than its indent puts right at or before left; such a line is skipped,
// as the rectangle would have no positive width.
void DrawLine(wxDC& dc, const std::string& text, int left, int right, int top, int height) {
  if (text.empty() || right <= left) return;
  DrawText(dc, text, wxRect(left, top, right - left, height), kLineFormat);
}

}  // namespace

CHealthList::CHealthList() = default;

CHealthList::~CHealthList() {
  for (int i = 0; i < GetItemCount(); ++i) delete RecordOf(GetItemData(i));
}

bool CHealthList::Create(long style, const wxRect& rect, wxWindow* parent, int id,
                         CZynDoc* document) {
  // Set before the window is made, because painting and measuring give up while the document is
  // null.
  m_pDoc = document;
  if (!CReportList::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                           LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                           style)) {
    return false;
  }
  // The list colour marks every other row; the area below the rows keeps
  // the window's colour, as any list's.
  m_clrAltRow = kListColor;
  // This reaches the override below, which also sets the row height. FitRowsToFont still follows
  // further down for the case where no bold font could be made.
  if (CreateBoldWindowFont(m_fontBold, this)) SetFont(m_fontBold);
  m_bmpMeasurements = LoadIconResource(kIconMeasurements, wxSize(kIconSize, kIconSize));
  m_bmpMarkers = LoadIconResource(kIconMarkers, wxSize(kIconSize, kIconSize));
  FitRowsToFont();
  for (int column = 0; column < kHealthColumnNote; ++column) {
    InsertColumn(column, GetHealthListHeading(column), LVCFMT_LEFT, kColumnWidth);
    WidenColumn(column, HeadingWidth(column));
  }
  // Inserted with no width and sized at once by FitNoteColumn, which does nothing until this last
  // column exists.
  InsertColumn(kHealthColumnNote, GetHealthListHeading(kHealthColumnNote), LVCFMT_LEFT, 0);
  FitNoteColumn();
  // Cells measured as the row painter draws them (the day's name and date,
  // no picture before them: the image list only gives the rows their
  // height); the note is cut on purpose, whole in its tooltip.
  SetReportCellHook(this, {[this](int row, int column) {
                             return column < kHealthColumnNote ? MeasureCell(row, column) : -1;
                           },
                           nullptr, [](int column) { return column == kHealthColumnNote; }});
  Bind(wxEVT_MOTION, &CHealthList::OnMotion, this);
  return true;
}

bool CHealthList::SetFont(const wxFont& font) {
  // The base must take the font first: the row height comes from GetCharHeight, which has to
  // measure the new font.
  if (!CListCtrlEx::SetFont(font)) return false;
  FitRowsToFont();
  return true;
}

void CHealthList::FitRowsToFont() {
  // A character height of 13 gives lines of 16 and rows of 32 pixels; one of 20 gives lines of 20
  // and rows of 40. The step stays at 16 or more, so GetNoteLines can divide by it.
  m_nLineHeight = std::max(kLineHeight, GetCharHeight());
  // An empty image list gives the rows their height: two lines of text.
  m_imlRowHeight.Create(kRowHeight, std::max(kRowHeight, 2 * m_nLineHeight), true, 0);
  SetImageList(&m_imlRowHeight, LVSIL_SMALL);
}

// Gives 0 for a missing record, a missing document or the Note column, which has no natural width
// of its own.
int CHealthList::MeasureCell(int row, int column) const {
  const CHealth* record = GetRecord(row);
  if (record == nullptr || m_pDoc == nullptr || column < 0 || column >= kHealthColumnNote) return 0;
  const SHealthCellText text = GetHealthCellText(*m_pDoc, *record, column);
  if (column == kHealthColumnDate) {
    const int day = TextWidth(text.line1);
    const int icons = kIconSize * (int{text.measurements} + int{text.markers});
    // The wider of the two lines counts. A day name of 20, a date of 60 and both icons give
    // max(max(26, 24) + 60, 32) = 86, and with the indents 2 + 86 + 6 = 94.
    return kDateIndent + std::max(std::max(kDateOffset, day + 4) + TextWidth(text.date), icons) + kTextIndent;
  }
  return 2 * kTextIndent + std::max(TextWidth(text.line1), TextWidth(text.line2));
}

void CHealthList::WidenColumnsFor(int row) {
  for (int column = 0; column < kHealthColumnNote; ++column) WidenColumn(column, MeasureCell(row, column));
  // Runs after the loop, since the note's share depends on the final widths of the other columns.
  FitNoteColumn();
}

void CHealthList::FitNoteColumn() {
  // Size events can arrive before Create has added the columns; there is nothing to fit then.
  if (GetColumnCount() <= kHealthColumnNote) return;
  int others = 0;
  for (int column = 0; column < kHealthColumnNote; ++column) others += GetColumnWidth(column);
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // Room for the scroll bar is kept even while none shows, so its appearance does not push the
  // note out of view. With a client width of 700, a bar of 17 and other columns of 400 in total,
  // the note gets 283, or its heading's width if that is more.
  const int note = std::max(HeadingWidth(kHealthColumnNote), GetClientSize().x - scrollBar - others);
  if (note != GetColumnWidth(kHealthColumnNote)) SetColumnWidth(kHealthColumnNote, note);
}

void CHealthList::OnSize(wxSizeEvent& event) {
  CListCtrlEx::OnSize(event);
  FitNoteColumn();
}

std::vector<std::string> CHealthList::GetNoteLines(int row, bool* cut) const {
  if (cut != nullptr) *cut = false;
  const CHealth* record = GetRecord(row);
  wxRect cell;
  if (record == nullptr || !GetCellRect(row, kHealthColumnNote, LVIR_BOUNDS, cell)) return {};
  const int width = cell.width - kTextIndent;
  // Whole lines that fit the row: 32 / 16 or 40 / 20 both give 2.
  const int count = cell.height / m_nLineHeight;
  std::vector<std::string> lines =
      WrapNoteLines(record->Notes, width, count, [this](const std::string& part) { return TextWidth(part); });
  if (cut != nullptr) {
    // Cut when the whole note needs more lines than the row shows.
    const int all = static_cast<int>(record->Notes.size()) + 1;
    *cut = WrapNoteLines(record->Notes, width, all, [this](const std::string& part) { return TextWidth(part); })
               .size() > lines.size();
  }
  return lines;
}

std::string CHealthList::GetToolTipAt(const wxPoint& point) const {
  LVHITTESTINFO hit;
  hit.pt = point;
  if (SubItemHitTest(hit) < 0 || hit.iSubItem != kHealthColumnNote) return {};
  bool cut = false;
  // Called for the flag alone; the lines themselves are dropped.
  GetNoteLines(hit.iItem, &cut);
  const CHealth* record = GetRecord(hit.iItem);
  return cut && record != nullptr ? record->Notes : std::string();
}

void CHealthList::OnMotion(wxMouseEvent& event) {
  // Lets the list's own mouse handling see the event as well.
  event.Skip();
  const wxString tip = wxString::FromUTF8(GetToolTipAt(event.GetPosition()));
  // Motion events come in a stream, so the tooltip is touched just when its text changes and is
  // not set anew under a resting pointer.
  if (tip != GetToolTipText()) {
    if (tip.empty())
      UnsetToolTip();
    else
      SetToolTip(tip);
  }
}

const CHealth* CHealthList::GetRecord(int row) const {
  return row >= 0 && row < GetItemCount() ? RecordOf(GetItemData(row)) : nullptr;
}

int CHealthList::AddRecord(const CHealth& record, int position) {
  if (position < 0) {
    // Any negative position asks for the place by date. The search gets the dates in row order,
    // with a default time standing in for a row without a record.
    std::vector<CTime> dates;
    dates.reserve(static_cast<std::size_t>(GetItemCount()));
    for (int i = 0; i < GetItemCount(); ++i) {
      const CHealth* row = GetRecord(i);
      dates.push_back(row ? row->Date : CTime());
    }
    position = FindHealthInsertIndex(dates, record.Date);
  }
  // The unique_ptr keeps the copy until the row exists. On success the row takes it over through
  // release; if the insert fails, the copy is freed on return.
  auto copy = std::make_unique<CHealth>(record);
  const int row = InsertItem(LVIF_TEXT | LVIF_PARAM, position, FormatShortDate(record.Date), 0, 0,
                             0, reinterpret_cast<LPARAM>(copy.get()));
  if (row >= 0) {
    copy.release();
    WidenColumnsFor(row);
  }
  return row;
}

int CHealthList::FindRowByDate(const CTime& date) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    const CHealth* row = GetRecord(i);
    // Relies on rows standing newest first: the first row not later than the date decides. With
    // rows of the 12th, 10th and 7th, the 10th is found at row 1, while the 9th stops at the 7th
    // and gives -1.
    if (row && !(date < row->Date)) return row->Date == date ? i : -1;
  }
  return -1;
}

void CHealthList::DeleteRow(int row) {
  CHealth* record = const_cast<CHealth*>(GetRecord(row));
  if (record == nullptr) return;
  // The pointer was read before this, as the index means another row afterwards. The record is
  // freed after its row is gone, so nothing drawn during the removal reads freed memory.
  DeleteItem(row);
  delete record;
}

void CHealthList::DeleteAllRows() {
  // The pointers are collected first because DeleteAllItems discards the item data that holds
  // them.
  std::vector<CHealth*> records;
  for (int i = 0; i < GetItemCount(); ++i) records.push_back(RecordOf(GetItemData(i)));
  DeleteAllItems();
  for (CHealth* record : records) delete record;
  // The widths fitted to the removed rows go back to the starting ones; the column count check
  // covers a list with no columns yet.
  for (int column = 0; column < kHealthColumnNote && column < GetColumnCount(); ++column)
    SetColumnWidth(column, std::max(kColumnWidth, HeadingWidth(column)));
  FitNoteColumn();
}

int CHealthList::CompareItems(LPARAM a, LPARAM b, LPARAM list) {
  const auto* self = reinterpret_cast<const CHealthList*>(list);
  const CHealth* first = RecordOf(a);
  const CHealth* second = RecordOf(b);
  // Rows without a record compare lower than rows with one in both directions, and two of them
  // compare equal.
  if (first == nullptr || second == nullptr) return (first != nullptr) - (second != nullptr);
  return CompareHealthRecords(*first, *second, self->m_nSortColumn, self->m_bAscending);
}

void CHealthList::SortByColumn(int column) {
  if (column < 0 || column >= kHealthListColumns) return;
  // The arrow has to leave the old column before m_nSortColumn changes. The list starts as column
  // 0 descending, so a first click on that column turns it to ascending.
  ClearHeaderSortArrow(*this, m_nSortColumn);
  if (column == m_nSortColumn) {
    m_bAscending = !m_bAscending;
  } else {
    m_nSortColumn = column;
    m_bAscending = true;
  }
  SetHeaderSortArrow(*this, m_bAscending, m_nSortColumn);
  // The report list's own sort: the Weight comparison is no ordering.
  SortItems(&CHealthList::CompareItems, reinterpret_cast<LPARAM>(this));
}

void CHealthList::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT /*itemState*/) {
  const CHealth* record = GetRecord(nItem);
  wxRect cell;
  if (record == nullptr || m_pDoc == nullptr || !GetCellRect(nItem, nColumn, LVIR_BOUNDS, cell)) {
    return;
  }
  const int top = cell.y;
  const int second = top + m_nLineHeight;
  const int right = RectRight(cell);
  const SHealthCellText text = GetHealthCellText(*m_pDoc, *record, nColumn);
  switch (nColumn) {
    case kHealthColumnDate: {
      const int x = cell.x + kDateIndent;
      DrawLine(dc, text.line1, x, right, top, m_nLineHeight);
      // The date 26 pixels after the day name, or further when this font's
      // day name is wider than that.
      const int dayWidth = dc.GetTextExtent(wxString::FromUTF8(text.line1)).x;
      DrawLine(dc, text.date, x + std::max(kDateOffset, dayWidth + 4), right, top, m_nLineHeight);
      // Icons fill the second line from the left: a marker icon alone starts at x, and beside
      // measurements it starts 16 pixels further, even if the first picture failed to load.
      int ix = x;
      if (text.measurements) {
        if (m_bmpMeasurements.IsOk()) dc.DrawBitmap(m_bmpMeasurements, ix, second, true);
        ix += kIconSize;
      }
      if (text.markers && m_bmpMarkers.IsOk()) dc.DrawBitmap(m_bmpMarkers, ix, second, true);
      return;
    }
    case kHealthColumnNote: {
      const int left = cell.x + kTextIndent;
      // Already wrapped to this cell's width and limited to the lines its height holds.
      const std::vector<std::string> lines = GetNoteLines(nItem);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawLine(dc, lines[i], left, right, top + static_cast<int>(i) * m_nLineHeight, m_nLineHeight);
      }
      return;
    }
    default:
      DrawLine(dc, text.line1, cell.x + kTextIndent, right, top, m_nLineHeight);
      DrawLine(dc, text.line2, cell.x + kTextIndent, right, second, m_nLineHeight);
      return;
  }
}

std::unique_ptr<wxMenu> CHealthList::CreateContextMenu() const {
  // Without a selection the search gives -1, for which GetRecord returns null.
  if (GetRecord(GetNextItem(-1, LVNI_SELECTED)) == nullptr) return nullptr;
  return CreateRecordPopupMenu(kPopupHealth);
}

void CHealthList::OnRButtonUp(wxMouseEvent& event) {
  // The base goes first, so the menu is made for the selection as it stands after the click.
  CListCtrlEx::OnRButtonUp(event);
  std::unique_ptr<wxMenu> menu = CreateContextMenu();
  if (menu) ShowRecordPopupMenu(*this, *menu, event.GetPosition(), GetParent());
}

void CHealthList::OnKeyDown(wxKeyEvent& event) {
  // A key the shared handler does not take goes on to the list's own handling.
  if (!HandleRecordListKey(*this, event.GetKeyCode(), GetParent())) CListCtrlEx::OnKeyDown(event);
}
