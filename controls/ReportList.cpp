/*
 * Draws a list control by hand on a wxControl, with the items, states, styles and notifications of
 * the Windows list view. Rows and columns are vectors, and positions on screen are computed from
 * the first visible row, the horizontal offset, the row height and, in list mode, the width of a
 * column of items. Painting and hit testing share that geometry, so they agree on where a cell is.
 * Mouse and keys become state changes, which ask the owner first and report afterwards. The
 * owner's handlers run inside these calls and may delete rows, so indexes are checked again after
 * an event.
 */
#include "controls/ReportList.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

#include "controls/ScrollbarRoom.h"
#include "platform/gui/ScrollBars.h"
#include "core/gui/Drawing.h"
#include "platform/TextConv.h"

// The header: the list's columns seen through the toolkit's header control,
// which draws them with the native renderer (sort arrows included) and
// reports clicks and divider drags. It never takes the focus from the list.
class CReportList::CHeader : public wxHeaderCtrl {
 public:
  CHeader(CReportList* owner) : m_owner(owner) {}

  // Fills the one m_column object from the owner's column and returns a reference to it, so the
  // result holds only until the next call. An index past the last column makes at() throw;
  // GetHeaderColumn checks the index before it comes here.
  const wxHeaderColumn& GetColumn(unsigned int idx) const override {
    const Column& column = m_owner->m_columns.at(idx);
    m_column.SetTitle(wxString::FromUTF8(column.heading));
    m_column.SetWidth(column.width);
    // A divider can be dragged until the column is closed, which agrees with SetColumnWidth
    // accepting 0.
    m_column.SetMinWidth(0);
    // The format also carries the sort arrow bits; masking them off lets a right-aligned column
    // with an arrow still match LVCFMT_RIGHT.
    switch (column.format & LVCFMT_JUSTIFYMASK) {
      case LVCFMT_RIGHT: m_column.SetAlignment(wxALIGN_RIGHT); break;
      case LVCFMT_CENTER: m_column.SetAlignment(wxALIGN_CENTRE); break;
      default: m_column.SetAlignment(wxALIGN_LEFT); break;
    }
    m_column.SetFlags(wxCOL_RESIZABLE);
    m_column.SetBitmap(column.bitmap);
    if ((column.format & HDF_SORTUP) != 0) {
      m_column.SetSortOrder(true);
    } else if ((column.format & HDF_SORTDOWN) != 0) {
      m_column.SetSortOrder(false);
    } else {
      // The object is reused from column to column, so the sort mark of the column asked for
      // before has to be taken off, or its arrow would show here too.
      m_column.UnsetAsSortKey();
    }
    return m_column;
  }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  // Not owned: the header is a child window of this list and reads the columns from it.
  CReportList* m_owner;
  mutable wxHeaderColumnSimple m_column{wxString()};
};

namespace {

// True when at least one bit of `flag` is set; a mask of several bits need not match whole.
inline bool Has(UINT bits, UINT flag) { return (bits & flag) != 0; }

// Horizontal scroll step of the arrow keys and the scroll bar's arrows.
constexpr int kColumnScrollStep = 16;

// Sorts the items stably by `less`, bottom-up: runs of 1, 2, 4 ... items are
// merged into a buffer and back. Every comparison is between two items of
// the vector whatever `less` answers, and an item is taken from the right
// run only when it is less than the left one, so equal items keep their
// order.
template <class T, class Less>
void MergeSortStable(std::vector<T>& items, Less less) {
  const std::size_t count = items.size();
  if (count < 2) return;
  // Moves need a second place of the same size, so T must be default constructible.
  std::vector<T> buffer(count);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  // Each pass doubles the length of the sorted runs. Five items take three passes, with widths 1,
  // 2 and 4; at 8 the width has reached the count and the loop ends.
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t low = 0; low < count; low += 2 * width) {
      // Both ends are cut to the count. With five items and width 2, the last round starts at 4
      // and gets middle 5 and high 5: its right run is empty and the lone item is just moved
      // across.
      const std::size_t middle = std::min(low + width, count);
      const std::size_t high = std::min(middle + width, count);
      std::size_t left = low;
      std::size_t right = middle;
      std::size_t out = low;
      while (left < middle && right < high) {
        if (less((*from)[right], (*from)[left])) {
          (*to)[out++] = std::move((*from)[right++]);
        } else {
          (*to)[out++] = std::move((*from)[left++]);
        }
      }
      while (left < middle) (*to)[out++] = std::move((*from)[left++]);
      while (right < high) (*to)[out++] = std::move((*from)[right++]);
    }
    std::swap(from, to);
  }
  // The pointers trade places after each pass, so after an odd number of passes, as with five
  // items, the sorted result lies in the buffer and is swapped into the caller's vector.
  if (from != &items) items.swap(*from);
}

}  // namespace

// --- Creation ---------------------------------------------------------------

CReportList::CReportList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         DWORD listStyle, long style) {
  Create(parent, id, pos, size, listStyle, style);
}

// The order matters: the header is a child and needs the window, BindEvents binds to the header,
// and the row height and scroll bars need the font and client size. Until m_header is set,
// LayoutHeader and UpdateScrollbars return at once, so a size or font change arriving during
// creation does no harm.
bool CReportList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         DWORD listStyle, long style) {
  // wxAutoBufferedPaintDC in OnPaint requires this style. The toolkit then does not erase the
  // background, and DrawRows has to fill it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, pos, size, style | wxVSCROLL | wxHSCROLL)) {
    return false;
  }
  // Columns past the right edge (or rows past the bottom) show a bar in
  // sight, not an indicator that appears only while the pointer moves.
  KeepScrollBarsInSight(*this);
  m_listStyle = listStyle;
  m_clrBk = GetSysColor(COLOR_WINDOW);
  m_header = new CHeader(this);
  m_header->Create(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, 0);
  m_header->Show(ShowsHeader());
  BindEvents();
  UpdateRowHeight();
  LayoutHeader();
  UpdateScrollbars();
  return true;
}

CReportList::~CReportList() {
  // A list destroyed between SetRedraw(false) and SetRedraw(true) still holds the Freeze taken
  // there; this gives it back.
  if (m_redrawOff && IsFrozen()) Thaw();
}

// Called once, from Create, when the header exists. A second call would bind each handler twice,
// and a click would then be handled two times.
void CReportList::BindEvents() {
  Bind(wxEVT_PAINT, &CReportList::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnLButtonDown(e); });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { OnLButtonUp(e); });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { OnLButtonDblClk(e); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { OnRButtonDown(e); });
  Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) { OnRButtonUp(e); });
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) { OnMouseWheel(e); });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnKeyDown(e); });
  Bind(wxEVT_CHAR, [this](wxKeyEvent& e) { OnChar(e); });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { OnSetFocus(e); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { OnKillFocus(e); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { OnSize(e); });
  // These share one handler, which tells them apart by event type.
  for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                           wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                           wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                           wxEVT_SCROLLWIN_THUMBRELEASE}) {
    Bind(type, [this](wxScrollWinEvent& e) { OnScrollWin(e); });
  }
  m_header->Bind(wxEVT_HEADER_CLICK, &CReportList::OnHeaderClick, this);
  m_header->Bind(wxEVT_HEADER_RESIZING, &CReportList::OnHeaderResizing, this);
  m_header->Bind(wxEVT_HEADER_END_RESIZE, &CReportList::OnHeaderEndResize, this);
}

// --- Columns ------------------------------------------------------------------

int CReportList::InsertColumn(int nCol, const std::string& heading, int format, int width) {
  if (nCol < 0) return -1;
  // A position past the end appends: 9 in a list of three columns becomes 3, and that is the index
  // returned.
  nCol = std::min(nCol, GetColumnCount());
  Column column;
  column.heading = heading;
  // Sort arrows are not accepted here; SetHeaderItemFormat sets them.
  column.format = format & LVCFMT_JUSTIFYMASK;
  // A negative width means the default of 100 pixels, while 0 is kept as a closed column.
  column.width = width < 0 ? 100 : width;
  m_columns.insert(m_columns.begin() + nCol, column);
  for (Item& item : m_items) {
    // Cell texts move along with their columns. A row holding {a, b} becomes {a, "", b} for an
    // insert at 1. For an insert at 2 nothing is stored, since a text missing from the end of a
    // row already reads as empty.
    if (static_cast<int>(item.texts.size()) > nCol) item.texts.insert(item.texts.begin() + nCol, "");
  }
  // Columns may be added before Create has made the header.
  if (m_header != nullptr) m_header->SetColumnCount(m_columns.size());
  UpdateScrollbars();
  Refresh();
  return nCol;
}

bool CReportList::DeleteColumn(int nCol) {
  if (nCol < 0 || nCol >= GetColumnCount()) return false;
  // The column goes before the header is told the new count, because the header reads the columns
  // back through GetColumn.
  m_columns.erase(m_columns.begin() + nCol);
  for (Item& item : m_items) {
    if (static_cast<int>(item.texts.size()) > nCol) item.texts.erase(item.texts.begin() + nCol);
  }
  m_header->SetColumnCount(m_columns.size());
  UpdateScrollbars();
  ScrollColumns(m_xOffset);
  Refresh();
  return true;
}

int CReportList::GetColumnWidth(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return 0;
  // In list mode column 0 reports the computed width of a column of items. The stored width is
  // then only the least value, taken up in UpdateListColumnWidth.
  if (nCol == 0 && IsListMode()) return m_listColumnWidth;
  return m_columns[nCol].width;
}

bool CReportList::SetColumnWidth(int nCol, int width) {
  if (nCol < 0 || nCol >= GetColumnCount()) return false;
  width = std::max(width, 0);
  // Both the drag and the end of the drag come here from the header, so the same width may arrive
  // twice; the repeat costs no repaint.
  if (m_columns[nCol].width == width) return true;
  m_columns[nCol].width = width;
  UpdateHeader();
  UpdateScrollbars();
  ScrollColumns(m_xOffset);  // keeps the offset within the new total width
  Refresh();
  return true;
}

void CReportList::UpdateHeader() {
  // The header's own column update repaints from the column's start to its
  // right edge, an area of negative width when the column starts past that
  // edge (a list narrower than its columns, or not sized yet), which the
  // drawing library rejects with a warning. The whole header repaints.
  m_header->InvalidateBestSize();
  m_header->Refresh(false);
}

std::string CReportList::GetColumnText(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return {};
  return m_columns[nCol].heading;
}

bool CReportList::SetColumnText(int nCol, const std::string& heading) {
  if (nCol < 0 || nCol >= GetColumnCount()) return false;
  m_columns[nCol].heading = heading;
  UpdateHeader();
  return true;
}

// The alignment alone, without the sort arrows. A missing column gives -1, as 0 is a real answer:
// left-aligned.
int CReportList::GetColumnFormat(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return -1;
  return m_columns[nCol].format & LVCFMT_JUSTIFYMASK;
}

// The stored format whole, sort arrows included.
int CReportList::GetHeaderItemFormat(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return -1;
  return m_columns[nCol].format;
}

// Replaces the whole format. To change just the arrow, a caller takes the value from
// GetHeaderItemFormat, changes the arrow bits and passes the rest back, or the alignment is lost.
bool CReportList::SetHeaderItemFormat(int nCol, int format) {
  if (nCol < 0 || nCol >= GetColumnCount()) return false;
  // One arrow at most: up wins, as the header draws only one.
  if ((format & HDF_SORTUP) != 0) format &= ~HDF_SORTDOWN;
  m_columns[nCol].format = format;
  UpdateHeader();
  // The cells are aligned by the same format, so the rows repaint as well as the header.
  Refresh();
  return true;
}

// The value is kept for the caller. A missing column answers 0, which looks the same as a stored
// 0.
LPARAM CReportList::GetHeaderItemParam(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return 0;
  return m_columns[nCol].param;
}

bool CReportList::SetHeaderItemParam(int nCol, LPARAM value) {
  if (nCol < 0 || nCol >= GetColumnCount()) return false;
  m_columns[nCol].param = value;
  return true;
}

wxBitmap CReportList::GetColumnBitmap(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return wxBitmap();
  return m_columns[nCol].bitmap;
}

bool CReportList::SetColumnBitmap(int nCol, const wxBitmap& bitmap) {
  if (nCol < 0 || nCol >= GetColumnCount()) return false;
  m_columns[nCol].bitmap = bitmap;
  UpdateHeader();
  return true;
}

// Left edge in client coordinates, negative when scrolled out. With widths 100 and 50 and an
// offset of 30, column 2 starts at 120. An index past the last column gives the right edge of the
// last one.
int CReportList::GetColumnLeft(int nCol) const {
  int x = -m_xOffset;
  for (int i = 0; i < nCol && i < GetColumnCount(); ++i) x += m_columns[i].width;
  return x;
}

int CReportList::GetTotalColumnWidth() const {
  int total = 0;
  for (const Column& column : m_columns) total += column.width;
  return total;
}

wxHeaderCtrl* CReportList::GetHeaderCtrl() const { return m_header; }

// A bad index gets a shared empty column. A good one gets the header's reused object, so what is
// needed from it must be read before another column is asked for.
const wxHeaderColumn& CReportList::GetHeaderColumn(int nCol) const {
  static const wxHeaderColumnSimple none{wxString()};
  if (nCol < 0 || nCol >= GetColumnCount()) return none;
  return m_header->GetColumn(static_cast<unsigned>(nCol));
}

bool CReportList::ShowsHeader() const {
  return !Has(m_listStyle, LVS_NOCOLUMNHEADER) && !IsListMode();
}

// Zero when the header is hidden or not made yet, so that the row area then starts at the top of
// the window.
int CReportList::GetHeaderHeight() const {
  if (m_header == nullptr || !ShowsHeader()) return 0;
  return m_header->GetBestSize().y;
}

// --- Items --------------------------------------------------------------------

int CReportList::InsertItem(const LVITEM& lvItem) {
  // Rows are inserted whole, through column 0; a description of another cell or a negative index
  // is refused with -1. An index past the end appends.
  if (lvItem.iItem < 0 || lvItem.iSubItem != 0) return -1;
  const int index = std::min(lvItem.iItem, GetItemCount());
  Item item;
  if (Has(lvItem.mask, LVIF_TEXT)) item.texts.push_back(lvItem.pszText);
  item.image = Has(lvItem.mask, LVIF_IMAGE) ? lvItem.iImage : 0;
  if (Has(lvItem.mask, LVIF_PARAM)) item.data = lvItem.lParam;
  // Bits outside the state mask are dropped, so a caller must set both fields to insert a selected
  // row.
  if (Has(lvItem.mask, LVIF_STATE)) item.state = lvItem.state & lvItem.stateMask;
  // State image 0 means no box, 1 an empty box and 2 a ticked one. With check boxes on, a row
  // given no state image starts unticked; one inserted as ticked keeps its tick.
  if (Has(m_exStyle, LVS_EX_CHECKBOXES) && STATEIMAGEMASKTOINDEX(item.state) == 0) {
    item.state |= INDEXTOSTATEIMAGEMASK(1);
  }
  // An inserted item takes its state quietly; only one item keeps the focus,
  // and a single-selection list keeps one selected item.
  if (Has(item.state, LVIS_FOCUSED)) {
    for (Item& other : m_items) other.state &= ~LVIS_FOCUSED;
  }
  if (Has(item.state, LVIS_SELECTED) && Has(m_listStyle, LVS_SINGLESEL)) {
    for (Item& other : m_items) other.state &= ~LVIS_SELECTED;
  }
  // The new row goes in after the others lost their focus or selection, so the loops above cannot
  // clear it.
  m_items.insert(m_items.begin() + index, std::move(item));
  // Remembered indexes keep naming the same row: an anchor at 4 becomes 5 after an insert at 2. An
  // unset anchor of -1 is below any valid index and stays.
  if (m_anchor >= index) ++m_anchor;
  if (m_pressedItem >= index) ++m_pressedItem;
  AfterItemsChanged();
  return index;
}

int CReportList::InsertItem(int nItem, const std::string& text) {
  LVITEM item;
  item.mask = LVIF_TEXT;
  item.iItem = nItem;
  item.pszText = text;
  return InsertItem(item);
}

int CReportList::InsertItem(int nItem, const std::string& text, int image) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = nItem;
  item.pszText = text;
  item.iImage = image;
  return InsertItem(item);
}

int CReportList::InsertItem(UINT mask, int nItem, const std::string& text, UINT state,
                            UINT stateMask, int image, LPARAM lParam) {
  LVITEM item;
  item.mask = mask;
  item.iItem = nItem;
  item.pszText = text;
  item.state = state;
  item.stateMask = stateMask;
  item.iImage = image;
  item.lParam = lParam;
  return InsertItem(item);
}

bool CReportList::DeleteItem(int nItem) {
  if (!ValidItem(nItem)) return false;
  // An open edit of this row is cancelled while the row still exists, because ending it sends the
  // owner an event with the row's data.
  if (m_editItem == nItem) EndEditLabel(true);
  else if (m_editItem > nItem) --m_editItem;
  m_items.erase(m_items.begin() + nItem);
  // If the anchor itself goes, it is unset, and the next Shift click starts a range at the row
  // clicked. An anchor below the deleted row moves up with it: 5 becomes 4 when row 2 goes. A
  // selected row is deleted without a state event.
  if (m_anchor == nItem) m_anchor = -1;
  else if (m_anchor > nItem) --m_anchor;
  if (m_pressedItem == nItem) m_pressedItem = -1;
  else if (m_pressedItem > nItem) --m_pressedItem;
  AfterItemsChanged();
  return true;
}

bool CReportList::DeleteAllItems() {
  // Must come before the clear, for the same reason as in DeleteItem: the end event needs the row.
  if (m_editItem >= 0) EndEditLabel(true);
  m_items.clear();
  m_anchor = -1;
  m_pressedItem = -1;
  m_topIndex = 0;
  AfterItemsChanged();
  return true;
}

void CReportList::AfterItemsChanged() {
  // Done even with redraw off, since rectangles and hit tests use m_topIndex at any time. With 10
  // rows to a page and the top at 90, shrinking from 100 rows to 50 brings the top back to 40.
  m_topIndex = std::min(m_topIndex, MaxTopIndex());
  // With redraw off, the scroll bars wait for redraw on: bulk fills stay fast.
  if (m_redrawOff) return;
  UpdateScrollbars();
  Refresh();
}

std::string CReportList::GetItemText(int nItem, int nSubItem) const {
  if (!ValidItem(nItem) || nSubItem < 0) return {};
  const auto& texts = m_items[nItem].texts;
  // Rows store texts only as far as one was set, so a column beyond the stored ones reads as
  // empty.
  return nSubItem < static_cast<int>(texts.size()) ? texts[nSubItem] : std::string();
}

bool CReportList::SetItemText(int nItem, int nSubItem, const std::string& text) {
  if (!ValidItem(nItem) || nSubItem < 0) return false;
  // Column 0 is accepted even in a list with no columns; later ones must exist.
  if (nSubItem > 0 && nSubItem >= GetColumnCount()) return false;
  auto& texts = m_items[nItem].texts;
  // Grows the row just far enough; the cells skipped over become empty texts.
  if (static_cast<int>(texts.size()) <= nSubItem) texts.resize(nSubItem + 1);
  texts[nSubItem] = text;
  if (nSubItem == 0 && IsListMode()) {
    // The text may widen every column of items.
    UpdateScrollbars();
    Refresh();
  } else {
    RefreshItem(nItem);
  }
  return true;
}

LPARAM CReportList::GetItemData(int nItem) const {
  return ValidItem(nItem) ? m_items[nItem].data : 0;
}

bool CReportList::SetItemData(int nItem, LPARAM data) {
  if (!ValidItem(nItem)) return false;
  m_items[nItem].data = data;
  // A painter may draw the label by its data (another font).
  if (IsListMode()) UpdateScrollbars();
  return true;
}

int CReportList::GetItemImage(int nItem) const {
  return ValidItem(nItem) ? m_items[nItem].image : -1;
}

bool CReportList::SetItemImage(int nItem, int image) {
  if (!ValidItem(nItem)) return false;
  m_items[nItem].image = image;
  RefreshItem(nItem);
  return true;
}

// Fills only the fields named in the mask and leaves the others of the caller's structure as they
// were.
bool CReportList::GetItem(LVITEM& lvItem) const {
  if (!ValidItem(lvItem.iItem)) return false;
  const Item& item = m_items[lvItem.iItem];
  if (Has(lvItem.mask, LVIF_TEXT)) {
    std::string text = GetItemText(lvItem.iItem, lvItem.iSubItem);
    // The limit counts a closing zero, as in the Windows call: a cchTextMax of 5 asks Utf8Left for
    // 4. Zero or less means no limit.
    if (lvItem.cchTextMax > 0) text = Utf8Left(text, static_cast<std::size_t>(lvItem.cchTextMax - 1));
    lvItem.pszText = std::move(text);
  }
  if (Has(lvItem.mask, LVIF_IMAGE)) lvItem.iImage = item.image;
  if (Has(lvItem.mask, LVIF_PARAM)) lvItem.lParam = item.data;
  if (Has(lvItem.mask, LVIF_STATE)) lvItem.state = item.state & lvItem.stateMask;
  return true;
}

// Applies the fields one after the other. A refused text stops the rest, but when the owner
// refuses the state, false is returned with the text, image and data already stored.
bool CReportList::SetItem(const LVITEM& lvItem) {
  if (!ValidItem(lvItem.iItem)) return false;
  if (Has(lvItem.mask, LVIF_TEXT) && !SetItemText(lvItem.iItem, lvItem.iSubItem, lvItem.pszText)) {
    return false;
  }
  if (Has(lvItem.mask, LVIF_IMAGE)) SetItemImage(lvItem.iItem, lvItem.iImage);
  if (Has(lvItem.mask, LVIF_PARAM)) SetItemData(lvItem.iItem, lvItem.lParam);
  if (Has(lvItem.mask, LVIF_STATE)) return ChangeState(lvItem.iItem, lvItem.state, lvItem.stateMask);
  return true;
}

UINT CReportList::GetItemState(int nItem, UINT mask) const {
  return ValidItem(nItem) ? (m_items[nItem].state & mask) : 0;
}

bool CReportList::SetItemState(int nItem, UINT state, UINT mask) {
  if (nItem == -1) {
    // ChangeState stands before `&& all` in the loop, so one refusal makes the answer false
    // without keeping the later rows from their change.
    bool all = true;
    // By index: a handler may delete items while the events go out.
    for (int i = 0; i < GetItemCount(); ++i) all = ChangeState(i, state, mask) && all;
    return all;
  }
  return ChangeState(nItem, state, mask);
}

bool CReportList::GetCheck(int nItem) const {
  // The state image index sits in its own bits of the state, apart from selection and focus. A row
  // that does not exist has state 0 and so counts as unticked.
  return STATEIMAGEMASKTOINDEX(GetItemState(nItem, LVIS_STATEIMAGEMASK)) == 2;
}

bool CReportList::SetCheck(int nItem, bool check) {
  // Goes through ChangeState, so the owner is asked and told about a tick as about a selection. An
  // index of -1 ticks or clears all rows.
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// Searches after nStart, so -1 starts at the first row and passing the last result walks on
// through the matches. With both flags a row must be focused and selected; with neither, the next
// row of any state matches.
int CReportList::GetNextItem(int nStart, int flags) const {
  const UINT wanted = (Has(flags, LVNI_FOCUSED) ? LVIS_FOCUSED : 0) |
                      (Has(flags, LVNI_SELECTED) ? LVIS_SELECTED : 0);
  for (int i = std::max(nStart + 1, 0); i < GetItemCount(); ++i) {
    if ((m_items[i].state & wanted) == wanted) return i;
  }
  return -1;
}

int CReportList::GetSelectedCount() const {
  // Counted afresh on each call by walking all rows; there is no running total to keep in step.
  return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& item) {
    return Has(item.state, LVIS_SELECTED);
  }));
}

bool CReportList::SortItems(PFNLVCOMPARE compare, LPARAM lParamSort) {
  if (compare == nullptr) return false;
  // Our own merge sort, not a standard one: the lists' compare functions
  // need not be orderings (one that calls values less than 1 apart equal is
  // not), and a standard sort given such a function may read outside the
  // range. This one only ever compares items inside it, so whatever the
  // function answers every row stays, and equal rows keep their order.
  MergeSortStable(m_items, [&](const Item& a, const Item& b) {
    // The compare function sees the rows' data values, not their indexes or texts. Text, image and
    // state travel inside the item, so selection follows its row.
    return compare(a.data, b.data, lParamSort) < 0;
  });
  // After the sort these indexes would name other rows, so they are dropped.
  m_anchor = -1;
  m_pressedItem = -1;
  Refresh();
  return true;
}

// --- State changes ------------------------------------------------------------

bool CReportList::ChangeState(int nItem, UINT state, UINT mask) {
  // Asks the owner with an ITEMCHANGING event, stores the state, then reports it with ITEMCHANGED.
  // False means a missing row or a refusal.
  if (!ValidItem(nItem)) return false;
  const UINT oldState = m_items[nItem].state;
  // Only masked bits change. A selected row given state FOCUSED with mask SELECTED and FOCUSED
  // ends focused and unselected, while its check box bits stay.
  const UINT newState = (oldState & ~mask) | (state & mask);
  // A state that is already there counts as success and sends nothing, so the loops of SelectOnly
  // and SelectRange raise events just for rows that really change.
  if (newState == oldState) return true;
  // The rules of the list first: one focused item, and one selected item in
  // a single-selection list. Each of these changes has its own events.
  if (Has(newState, LVIS_FOCUSED) && !Has(oldState, LVIS_FOCUSED)) {
    // The inner calls clear bits and never set them, so the recursion goes one level deep.
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != nItem && Has(m_items[i].state, LVIS_FOCUSED)) ChangeState(i, 0, LVIS_FOCUSED);
    }
  }
  if (Has(newState, LVIS_SELECTED) && !Has(oldState, LVIS_SELECTED) &&
      Has(m_listStyle, LVS_SINGLESEL)) {
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != nItem && Has(m_items[i].state, LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
    }
  }
  // The events of the inner calls may have led the owner to delete rows.
  if (!ValidItem(nItem)) return false;

  CListViewEvent changing(EVT_ZOLM_LIST_ITEMCHANGING, GetId(), LVN_ITEMCHANGING);
  changing.iItem = nItem;
  // Read again instead of using oldState: a handler may have changed this row while the others
  // lost their focus or selection.
  changing.uOldState = m_items[nItem].state;
  changing.uNewState = (changing.uOldState & ~mask) | (state & mask);
  changing.uChanged = LVIF_STATE;
  changing.lParam = m_items[nItem].data;
  // Such a handler may also have made this very change already; then nothing is left to announce.
  if (changing.uNewState == changing.uOldState) return true;
  if (!SendListEvent(changing)) return false;
  if (!ValidItem(nItem)) return false;  // the owner deleted it meanwhile

  CListViewEvent changed(EVT_ZOLM_LIST_ITEMCHANGED, GetId(), LVN_ITEMCHANGED);
  changed.iItem = nItem;
  // Read once more, so that bits changed by the ITEMCHANGING handler are kept and the event
  // reports the state truly replaced.
  changed.uOldState = m_items[nItem].state;
  m_items[nItem].state = (changed.uOldState & ~mask) | (state & mask);
  changed.uNewState = m_items[nItem].state;
  changed.uChanged = LVIF_STATE;
  changed.lParam = m_items[nItem].data;
  RefreshItem(nItem);
  // The last use of the row: its handler may delete it, so nothing after this touches nItem.
  SendListEvent(changed);
  return true;
}

// The other rows are cleared before nItem is set, and each row changes selection and focus in a
// single event. An index of -1 leaves no row selected or focused unless the owner refuses.
void CReportList::SelectOnly(int nItem) {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != nItem) ChangeState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  }
  if (ValidItem(nItem)) ChangeState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CReportList::SelectRange(int first, int last, bool keepOthers) {
  // The range may be given upwards, as when the anchor lies below the row clicked. Focus is left
  // to the caller.
  if (first > last) std::swap(first, last);
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i >= first && i <= last) {
      ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
    } else if (!keepOthers) {
      ChangeState(i, 0, LVIS_SELECTED);
    }
  }
}

// Applies a keyboard move. Plain keys select the target alone and set the anchor there; Ctrl moves
// the focus and leaves the selection; Shift selects from the anchor. A single-selection list
// treats all three as plain.
void CReportList::MoveFocusTo(int nItem, bool shift, bool ctrl) {
  if (!ValidItem(nItem)) return;
  EnsureVisible(nItem, false);
  const bool multi = !Has(m_listStyle, LVS_SINGLESEL);
  if (shift && multi) {
    // Without an anchor the range starts at the row focused before the move, or at row 0. The
    // anchor then stays put: from 3, Shift+Down to 5 selects 3 to 5, and a Shift+Up after it 3 to
    // 4.
    if (!ValidItem(m_anchor)) m_anchor = std::max(GetNextItem(-1, LVNI_FOCUSED), 0);
    SelectRange(m_anchor, nItem, false);
    ChangeState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (ctrl && multi) {
    ChangeState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    SelectOnly(nItem);
    m_anchor = nItem;
  }
}

// --- Geometry -----------------------------------------------------------------

wxRect CReportList::GetRowAreaRect() const {
  const wxSize client = GetClientSize();
  const int top = GetHeaderHeight();
  // A window lower than its header has an empty row area, not one of negative height.
  return wxRect(0, top, client.x, std::max(client.y - top, 0));
}

// Counts whole rows only: 205 pixels at 20 a row give 10. List mode multiplies by the whole
// columns in sight, so 3 columns of 10 rows make a page of 30. The result is at least 1, which
// keeps the page keys moving in a tiny window.
int CReportList::GetCountPerPage() const {
  if (IsListMode()) {
    const int columns = GetClientSize().x / std::max(m_listColumnWidth, 1);
    return GetItemsPerColumn() * std::max(columns, 1);
  }
  return std::max(GetRowAreaRect().height / std::max(m_rowHeight, 1), 1);
}

int CReportList::GetItemsPerColumn() const {
  // At least 1, because GetContentWidth and GetSubItemRect divide by it.
  return std::max(GetRowAreaRect().height / std::max(m_rowHeight, 1), 1);
}

int CReportList::GetLabelExtent(int nItem) const {
  // The 2 * 6 is the margin DrawItem takes off both sides of a label; the two must change together
  // or the longest label is cut.
  int extent = GetTextExtent(wxString::FromUTF8(GetItemText(nItem, 0))).x + 2 * 6;
  if (Has(m_exStyle, LVS_EX_CHECKBOXES)) extent += kStateIconWidth;
  if (m_smallImages != nullptr) extent += m_smallImages->GetSize().x;
  return extent;
}

int CReportList::MaxTopIndex() const {
  if (IsListMode()) return 0;  // list mode scrolls sideways only
  // The top row at which the last page is full: 25 rows at 10 a page give 15. When all rows fit it
  // is 0.
  return std::max(GetItemCount() - GetCountPerPage(), 0);
}

int CReportList::GetContentWidth() const {
  if (!IsListMode()) return GetTotalColumnWidth();
  const int rows = GetItemsPerColumn();
  // Rounds up to whole columns of items: 25 items at 10 to a column take 3, and an empty list
  // takes none.
  return (GetItemCount() + rows - 1) / rows * m_listColumnWidth;
}

// Measures the text of every row each time, as all columns of items share the width of the longest
// label. Column 0's stored width is the lower limit, and 1 the least, since the width is used as a
// divisor.
void CReportList::UpdateListColumnWidth() {
  if (!IsListMode()) {
    m_listColumnWidth = 0;
    return;
  }
  int width = m_columns.empty() ? 0 : m_columns[0].width;
  for (int i = 0; i < GetItemCount(); ++i) width = std::max(width, GetLabelExtent(i));
  m_listColumnWidth = std::max(width, 1);
}

bool CReportList::GetItemRect(int nItem, wxRect& rect, int code) const {
  if (!ValidItem(nItem)) return false;
  // Icon and label joined, without the check box before them.
  if (code == LVIR_SELECTBOUNDS) {
    wxRect icon, label;
    GetSubItemRect(nItem, 0, LVIR_ICON, icon);
    GetSubItemRect(nItem, 0, LVIR_LABEL, label);
    rect = RectLTRB(icon.x, icon.y, RectRight(label), RectBottom(label));
    return true;
  }
  return GetSubItemRect(nItem, 0, code, rect);
}

// Works for any existing row, in sight or not; a row scrolled out gets a rectangle outside the
// client area. The part codes are compared as a range from LVIR_BOUNDS to LVIR_LABEL, so
// LVIR_SELECTBOUNDS is answered by GetItemRect alone.
bool CReportList::GetSubItemRect(int nItem, int nSubItem, int code, wxRect& rect) const {
  if (!ValidItem(nItem) || nSubItem < 0) return false;
  if (nSubItem > 0 && nSubItem >= GetColumnCount()) return false;
  if (code < LVIR_BOUNDS || code > LVIR_LABEL) return false;
  wxRect cell;
  if (IsListMode()) {
    if (nSubItem != 0) return false;  // list mode shows column 0 only
    const int rows = GetItemsPerColumn();
    // Items run down a column and then on to the next. With 10 rows, columns 120 wide and rows 18
    // high, item 23 is in column 2 at row 3: x 240 less the offset, y 54, as list mode has no
    // header.
    cell = wxRect(nItem / rows * m_listColumnWidth - m_xOffset,
                  GetHeaderHeight() + nItem % rows * m_rowHeight, m_listColumnWidth, m_rowHeight);
    if (code == LVIR_BOUNDS) {
      rect = cell;
      return true;
    }
  } else {
    // With a header of 20, rows 18 high and row 5 on top, row 7 starts at 56. Rows above the top
    // come out above the header's lower edge.
    const int top = GetHeaderHeight() + (nItem - m_topIndex) * m_rowHeight;
    if (nSubItem == 0 && code == LVIR_BOUNDS) {
      // Column 0's bounds are the whole row, as the list view gives them.
      rect = wxRect(-m_xOffset, top, GetTotalColumnWidth(), m_rowHeight);
      return true;
    }
    cell = wxRect(GetColumnLeft(nSubItem), top, GetColumnWidth(nSubItem), m_rowHeight);
    if (nSubItem > 0) {
      // Icons exist in column 0 only. Elsewhere the icon part has no width and the label is the
      // whole cell.
      rect = code == LVIR_ICON ? wxRect(cell.x, top, 0, m_rowHeight) : cell;
      return true;
    }
  }
  const int top = cell.y;
  // Column 0 is split from left to right into check box, icon and label, each cut at the cell's
  // right edge. A 16 pixel icon in a cell 10 wide, with no check box, gets 10 pixels and leaves an
  // empty label.
  int x = cell.x + (Has(m_exStyle, LVS_EX_CHECKBOXES) ? kStateIconWidth : 0);
  const int iconWidth = m_smallImages != nullptr ? m_smallImages->GetSize().x : 0;
  const int right = RectRight(cell);
  x = std::min(x, right);
  const int iconRight = std::min(x + iconWidth, right);
  rect = code == LVIR_ICON ? RectLTRB(x, top, iconRight, top + m_rowHeight)
                           : RectLTRB(iconRight, top, right, top + m_rowHeight);
  return true;
}

int CReportList::HitTest(const wxPoint& point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int item = HitTest(info);
  if (flags != nullptr) *flags = info.flags;
  return item;
}

int CReportList::HitTest(LVHITTESTINFO& info) const {
  SubItemHitTest(info);
  return info.iItem;
}

// Answers with the row, or -1 with flags telling why. Outside the client area the flags give the
// directions, which may combine, such as left and above; inside it exactly one flag is set, so
// callers may compare with ==.
int CReportList::SubItemHitTest(LVHITTESTINFO& info) const {
  info.flags = 0;
  info.iItem = -1;
  info.iSubItem = -1;
  const wxSize client = GetClientSize();
  const wxPoint& pt = info.pt;
  if (pt.x < 0) info.flags |= LVHT_TOLEFT;
  if (pt.x >= client.x) info.flags |= LVHT_TORIGHT;
  if (pt.y < 0) info.flags |= LVHT_ABOVE;
  if (pt.y >= client.y) info.flags |= LVHT_BELOW;
  if (info.flags != 0) return -1;
  const wxRect area = GetRowAreaRect();
  const int x = pt.x + m_xOffset;  // in column space
  // The header, and the blank space right of the last column, belong to no row.
  if (pt.y < area.y || x >= GetContentWidth()) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  // Whole rows below the header are added to the top row: with row 5 on top, a header of 20 and
  // rows 18 high, y 60 gives 5 + 40 / 18 = 7.
  int row = m_topIndex + (pt.y - area.y) / std::max(m_rowHeight, 1);
  if (IsListMode()) {
    // The item of the column of items under x, at the row under y.
    const int rows = GetItemsPerColumn();
    // With columns 120 wide and 10 rows, x 250 at row 3 gives 2 * 10 + 3 = 23. A strip left below
    // the last whole row holds no item, so the count is used there to fail the next test.
    row = row < rows ? x / std::max(m_listColumnWidth, 1) * rows + row : GetItemCount();
  }
  if (row >= GetItemCount()) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  int column = 0;
  // Adds widths until x falls inside: with 100 and 50, x 120 is in column 1. A column of width 0
  // can never match. List mode skips the loop and stays at column 0.
  for (int left = 0; column < GetColumnCount() && !IsListMode(); ++column) {
    left += m_columns[column].width;
    if (x < left) break;
  }
  info.iItem = row;
  info.iSubItem = column;
  info.flags = LVHT_ONITEMLABEL;
  if (column == 0) {
    wxRect bounds;
    GetSubItemRect(row, 0, LVIR_BOUNDS, bounds);
    const int cellLeft = bounds.x;
    wxRect icon;
    GetSubItemRect(row, 0, LVIR_ICON, icon);
    // The check box is tested before the icon; what is neither stays label.
    if (Has(m_exStyle, LVS_EX_CHECKBOXES) && pt.x < cellLeft + kStateIconWidth) {
      info.flags = LVHT_ONITEMSTATEICON;
    } else if (pt.x >= icon.x && pt.x < RectRight(icon)) {
      info.flags = LVHT_ONITEMICON;
    }
  }
  return row;
}

bool CReportList::EnsureVisible(int nItem, bool partialOK) {
  if (!ValidItem(nItem)) return false;
  if (IsListMode()) {
    // The item's column whole (its left edge first when wider than the list).
    wxRect cell;
    GetItemRect(nItem, cell, LVIR_BOUNDS);
    const int width = GetClientSize().x;
    // A column cut on the left moves right until its edge is at 0.
    if (cell.x < 0) {
      ScrollColumns(m_xOffset + cell.x);
    } else if (RectRight(cell) > width && !(partialOK && cell.x < width)) {
      // Brings the right edge into view, but not so far that the left one leaves it. With a width
      // of 150, a cell from 80 to 200 scrolls by 50, and one from 40 to 240 by 40 instead of 90.
      ScrollColumns(m_xOffset + std::min(RectRight(cell) - width, cell.x));
    }
    return true;
  }
  const int perPage = GetCountPerPage();
  // A row above becomes the top row, and one below the last whole row: row 30 at 10 a page puts 21
  // on top.
  if (nItem < m_topIndex) {
    ScrollRows(nItem);
  } else if (nItem >= m_topIndex + perPage) {
    // A partly shown row under the last whole one is enough when allowed.
    const bool partlyShown = nItem == m_topIndex + perPage &&
                             GetRowAreaRect().height > perPage * m_rowHeight;
    if (!(partialOK && partlyShown)) ScrollRows(nItem - perPage + 1);
  }
  return true;
}

// Takes pixels, but rows scroll whole, so the height is rounded to the nearest row. At 18 a row,
// 25 pixels move one row and 27 move two. The half takes the sign of the distance because integer
// division cuts towards zero.
bool CReportList::Scroll(const wxSize& size) {
  if (size.x != 0) ScrollColumns(m_xOffset + size.x);
  if (size.y != 0) {
    const int rowHeight = std::max(m_rowHeight, 1);
    const int half = size.y > 0 ? rowHeight / 2 : -(rowHeight / 2);
    ScrollRows(m_topIndex + (size.y + half) / rowHeight);
  }
  return true;
}

void CReportList::ScrollTo(int topIndex, int xOffset) {
  ScrollRows(topIndex);
  ScrollColumns(xOffset);
}

void CReportList::ScrollRows(int topIndex) {
  // Callers may pass any number; it is held between the first row and the last full page here.
  topIndex = std::clamp(topIndex, 0, MaxTopIndex());
  if (topIndex == m_topIndex) return;
  // The edit field sits at the pixels of its row and would be left behind, so it is closed first
  // and its text offered to the owner.
  if (m_editor) EndEditLabel(false);
  // Called while the offset still has its old value, and not at all when nothing would move.
  OnBeforeScroll();
  m_topIndex = topIndex;
  SetScrollPos(wxVERTICAL, m_topIndex);
  Refresh();
}

void CReportList::ScrollColumns(int xOffset) {
  const int maxOffset = std::max(GetContentWidth() - GetClientSize().x, 0);
  xOffset = std::clamp(xOffset, 0, maxOffset);
  if (xOffset == m_xOffset) return;
  if (m_editor) EndEditLabel(false);
  OnBeforeScroll();
  // The header moves by the same distance as the cells, or headings would no longer stand over
  // their columns. Going from offset 0 to 30 shifts it by -30, to the left.
  m_header->ScrollWindow(m_xOffset - xOffset, 0);
  m_xOffset = xOffset;
  SetScrollPos(wxHORIZONTAL, m_xOffset);
  Refresh();
}

// --- Looks --------------------------------------------------------------------

void CReportList::ModifyListStyle(DWORD remove, DWORD add) {
  // Removal comes first, so a bit named in both ends up set.
  m_listStyle = (m_listStyle & ~remove) | add;
  m_header->Show(ShowsHeader());
  if (Has(m_listStyle, LVS_SINGLESEL)) {
    // Keep the first selected item only.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // Going through ChangeState tells the owner about each row that loses its selection. The test
    // of `first` ends the loop at once when none was selected.
    for (int i = first + 1; first >= 0 && i < GetItemCount(); ++i) ChangeState(i, 0, LVIS_SELECTED);
  }
  LayoutHeader();
  UpdateScrollbars();
  Refresh();
}

DWORD CReportList::SetExtendedStyle(DWORD exStyle) {
  const DWORD previous = m_exStyle;
  m_exStyle = exStyle;
  if (Has(exStyle, LVS_EX_CHECKBOXES) && !Has(previous, LVS_EX_CHECKBOXES)) {
    // Every item gets an unchecked box.
    for (Item& item : m_items) {
      // Set directly, without events. Switching check boxes off leaves these bits in the rows, so
      // earlier ticks come back when the style is set again.
      if (STATEIMAGEMASKTOINDEX(item.state) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);
    }
  }
  if (IsListMode()) UpdateScrollbars();  // a check box widens the columns of items
  Refresh();
  return previous;
}

// The list is not deleted or copied here: the one set before is handed back, and the pointer given
// must outlive its use. Only the small images affect the row height.
wxImageList* CReportList::SetImageList(wxImageList* list, int which) {
  wxImageList* previous = GetImageList(which);
  if (which == LVSIL_SMALL) {
    m_smallImages = list;
    UpdateRowHeight();
  } else if (which == LVSIL_STATE) {
    m_stateImages = list;
  }
  return previous;
}

wxImageList* CReportList::GetImageList(int which) const {
  if (which == LVSIL_SMALL) return m_smallImages;
  if (which == LVSIL_STATE) return m_stateImages;
  return nullptr;
}

bool CReportList::SetBkColor(COLORREF clr) {
  m_clrBk = clr;
  Refresh();
  return true;
}

bool CReportList::SetFont(const wxFont& font) {
  // False also when the font is the one already set, and then nothing needs measuring again.
  if (!wxControl::SetFont(font)) return false;
  if (m_header != nullptr) {
    m_header->SetFont(font);
    LayoutHeader();
  }
  UpdateRowHeight();
  return true;
}

bool CReportList::Enable(bool enable) {
  const bool changed = wxControl::Enable(enable);
  Refresh();
  return changed;
}

// Calls do not nest: however often redraw is turned off, one Freeze is held and one call with true
// ends it.
void CReportList::SetRedraw(bool redraw) {
  if (!redraw && !m_redrawOff) {
    m_redrawOff = true;
    Freeze();
  } else if (redraw && m_redrawOff) {
    m_redrawOff = false;
    Thaw();
    // Catches up on what AfterItemsChanged put off. The flag is cleared before this, as
    // RefreshItem does nothing while it is set.
    UpdateScrollbars();
    Refresh();
  }
}

bool CReportList::RedrawItems(int first, int last) {
  if (first > last || !ValidItem(first)) return false;
  // `last` may lie past the end; the rows that exist are repainted.
  for (int i = first; i <= last && i < GetItemCount(); ++i) RefreshItem(i);
  return true;
}

bool CReportList::IsFocusWindow() const { return wxWindow::FindFocus() == this; }

void CReportList::UpdateRowHeight() {
  // A row is as high as the text or the small images, whichever is higher, so this runs after each
  // change of either.
  int height = GetCharHeight();
  if (m_smallImages != nullptr) height = std::max(height, m_smallImages->GetSize().y);
  m_rowHeight = std::max(height, 1);
  m_topIndex = std::min(m_topIndex, MaxTopIndex());
  UpdateScrollbars();
  Refresh();
}

void CReportList::LayoutHeader() {
  if (m_header == nullptr) return;
  const int height = GetHeaderHeight();
  // A hidden header has height 0 and keeps its old size until it is shown and laid out again.
  if (height > 0) m_header->SetSize(0, 0, GetClientSize().x, height);
}

// Brings the bars and both offsets in line with the rows, columns and window size. It has to run
// after any change to these.
void CReportList::UpdateScrollbars() {
  if (m_header == nullptr) return;  // not created yet
  // First, because the page size and content width of list mode are computed from this width.
  UpdateListColumnWidth();
  const int perPage = GetCountPerPage();
  m_topIndex = std::clamp(m_topIndex, 0, MaxTopIndex());
  const bool rowsScroll = !IsListMode() && GetItemCount() > perPage;
  // The bar counts rows, not pixels: 25 rows at 10 a page give thumb 10 and range 25. A range of 0
  // means there is nothing to scroll.
  SetScrollbar(wxVERTICAL, m_topIndex, perPage, rowsScroll ? GetItemCount() : 0);
  const int width = GetClientSize().x;
  const int total = GetContentWidth();
  const int maxOffset = std::max(total - width, 0);
  // A wider window or narrower columns can leave the offset too far right. With 500 of content in
  // 450 the most is 50, so an offset of 80 drops to 50 and the header moves back by 30.
  if (m_xOffset > maxOffset) {
    m_header->ScrollWindow(m_xOffset - maxOffset, 0);
    m_xOffset = maxOffset;
  }
  SetScrollbar(wxHORIZONTAL, m_xOffset, width, total > width ? total : 0);
}

void CReportList::RefreshItem(int nItem) {
  wxRect rect;
  if (!m_redrawOff && IsListMode()) {
    if (GetItemRect(nItem, rect, LVIR_BOUNDS)) RefreshRect(rect);
  } else if (!m_redrawOff && GetItemRect(nItem, rect, LVIR_BOUNDS)) {
    // The repaint spans the full client width, with the blank part right of the last column.
    rect.width = std::max(rect.width + m_xOffset, GetClientSize().x);
    rect.x = 0;
    RefreshRect(rect);
  }
}

// --- Painting -----------------------------------------------------------------

void CReportList::OnPaint(wxPaintEvent&) {
  // Created even when no row needs drawing, since a paint event has to be answered with a paint DC
  // or the system may keep sending it.
  wxAutoBufferedPaintDC dc(this);
  wxRect area = GetUpdateRegion().GetBox().Intersect(GetRowAreaRect());
  if (!area.IsEmpty()) DrawRows(dc, area);
}

void CReportList::Draw(wxDC& dc) { DrawRows(dc, GetRowAreaRect()); }

// Fills the area first, as the rows may not cover it, then draws just the rows that meet it.
void CReportList::DrawRows(wxDC& dc, const wxRect& area) {
  {
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, area, m_clrBk);
  }
  const wxRect rows = GetRowAreaRect();
  const int rowHeight = std::max(m_rowHeight, 1);
  // `first` rounds down and `last`, which is not drawn, rounds up. With a header of 20, rows 18
  // high and row 0 on top, an area from y 50 to 100 gives 1 and 5: rows 1 to 4.
  int first = m_topIndex + std::max(area.y - rows.y, 0) / rowHeight;
  int last = m_topIndex + (std::max(RectBottom(area) - rows.y, 0) + rowHeight - 1) / rowHeight;
  if (IsListMode()) {
    // The columns of items that meet the area.
    const int columnWidth = std::max(m_listColumnWidth, 1);
    // Whole columns of items are taken. With columns 120 wide, 10 rows and no offset, an area from
    // x 130 to 250 gives items 10 to 29; those above or below it are skipped in the loop.
    first = std::max(area.x + m_xOffset, 0) / columnWidth * GetItemsPerColumn();
    last = (std::max(RectRight(area) + m_xOffset, 0) / columnWidth + 1) * GetItemsPerColumn();
  }
  const bool focused = IsFocusWindow();
  dc.SetClippingRegion(area);
  for (int i = first; i < last && i < GetItemCount(); ++i) {
    DRAWITEMSTRUCT dis;
    dis.itemID = i;
    dis.hwndItem = this;
    dis.hDC = &dc;
    GetItemRect(i, dis.rcItem, LVIR_BOUNDS);
    if (IsListMode() && !dis.rcItem.Intersects(area)) continue;
    dis.itemData = m_items[i].data;
    if (Has(m_items[i].state, LVIS_SELECTED)) dis.itemState |= ODS_SELECTED;
    // The focused row keeps its state while another window has the keyboard, but shows the frame
    // only while the list has it.
    if (Has(m_items[i].state, LVIS_FOCUSED) && focused) dis.itemState |= ODS_FOCUS;
    if (!IsEnabled()) dis.itemState |= ODS_DISABLED;
    // Set again for each row, because DrawItem changes the text colour of the same DC.
    dc.SetFont(GetFont());
    dc.SetTextForeground(ToWxColour(GetSysColor(COLOR_WINDOWTEXT)));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawItem(&dis);
  }
  dc.DestroyClippingRegion();
}

void CReportList::DrawItem(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const int item = dis->itemID;
  COLORREF back = m_clrBk;
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const bool selected = Has(dis->itemState, ODS_SELECTED);
  // Disabled comes first, so a disabled list shows grey text and no selection. A selected row is
  // highlighted while the list has the focus; without it, the row shows in the button colour if
  // LVS_SHOWSELALWAYS is set and otherwise looks unselected.
  if (!IsEnabled()) {
    text = GetSysColor(COLOR_GRAYTEXT);
  } else if (selected && IsFocusWindow()) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (selected && Has(m_listStyle, LVS_SHOWSELALWAYS)) {
    back = GetSysColor(COLOR_BTNFACE);
  }
  {
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, dis->rcItem, back);
  }
  dc.SetTextForeground(ToWxColour(text));
  // At least one round, so list mode shows its labels even when no column was inserted.
  // GetSubItemRect refuses the later columns in list mode, and they are passed over.
  for (int column = 0; column < std::max(GetColumnCount(), 1); ++column) {
    wxRect label;
    if (!GetSubItemRect(item, column, LVIR_LABEL, label)) continue;
    UINT align = DT_LEFT;
    if (column == 0) {
      wxRect cell;
      GetSubItemRect(item, 0, LVIR_BOUNDS, cell);
      if (Has(m_exStyle, LVS_EX_CHECKBOXES)) {
        const wxRect box(cell.x, cell.y + (cell.height - kStateIconWidth) / 2, kStateIconWidth,
                         kStateIconWidth);
        DrawThemedCheckBox(this, dc, box, GetCheck(item));
      }
      wxRect icon;
      GetSubItemRect(item, 0, LVIR_ICON, icon);
      const int image = m_items[item].image;
      // An index outside the image list, such as -1, draws nothing, but the label still starts
      // after the icon's room.
      if (m_smallImages != nullptr && image >= 0 && image < m_smallImages->GetImageCount()) {
        const int y = icon.y + (icon.height - m_smallImages->GetSize().y) / 2;
        m_smallImages->Draw(image, dc, icon.x, y, wxIMAGELIST_DRAW_TRANSPARENT);
      }
    } else if (GetColumnFormat(column) == LVCFMT_RIGHT) {
      align = DT_RIGHT;
    } else if (GetColumnFormat(column) == LVCFMT_CENTER) {
      align = DT_CENTER;
    }
    // The margin counted in GetLabelExtent. A label of 12 pixels or less has no room left and its
    // text is not drawn.
    label.Deflate(6, 0);
    if (label.width > 0) {
      DrawText(dc, GetItemText(item, column), label,
               align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
  if (Has(dis->itemState, ODS_FOCUS)) DrawFocusRect(dc, dis->rcItem);
}

void CReportList::DrawFocusRect(wxDC& dc, const wxRect& rect) {
  wxRendererNative::Get().DrawFocusRect(this, dc, rect);
}

// --- Events to the owner ------------------------------------------------------

bool CReportList::SendListEvent(CListViewEvent& event) {
  // A focus change while the window (or its dialog) is being destroyed
  // must not reach handlers of an owner that is half gone.
  if (IsBeingDeleted()) return true;
  event.SetEventObject(this);
  event.SetId(GetId());
  // The handlers run before this returns, so a row index held by the caller may be out of date
  // afterwards. An event nobody handles counts as allowed.
  GetEventHandler()->ProcessEvent(event);
  return event.IsAllowed();
}

void CReportList::SendMouseEvent(wxEventType type, int code, const wxPoint& point) {
  LVHITTESTINFO hit;
  hit.pt = point;
  SubItemHitTest(hit);
  CListViewEvent event(type, GetId(), code);
  // A click on empty space is reported too, with iItem -1 and iSubItem 0.
  event.iItem = hit.iItem;
  event.iSubItem = hit.iItem >= 0 ? hit.iSubItem : 0;
  event.ptAction = point;
  if (hit.iItem >= 0) event.lParam = m_items[hit.iItem].data;
  SendListEvent(event);
}

// --- Input --------------------------------------------------------------------

void CReportList::OnLButtonDown(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  if (!IsFocusWindow()) SetFocus();
  // Lets OnLButtonUp tell a click begun here from a release whose press went elsewhere.
  m_leftDown = true;
  const wxPoint point = event.GetPosition();
  UINT hitFlags = 0;
  const int item = HitTest(point, &hitFlags);
  m_pressedItem = item;
  // A press on a row's check box ticks or clears it, as Space does.
  if (item >= 0 && Has(m_exStyle, LVS_EX_CHECKBOXES) && hitFlags == LVHT_ONITEMSTATEICON)
    SetCheck(item, !GetCheck(item));
  const bool multi = !Has(m_listStyle, LVS_SINGLESEL);
  const bool ctrl = event.ControlDown();
  const bool shift = event.ShiftDown() && multi;
  if (item < 0) {
    // A plain press on empty space clears the selection; the focused row keeps its focus.
    if (!ctrl && !shift) SetItemState(-1, 0, LVIS_SELECTED);
  } else if (shift) {
    // A first Shift click starts the range at the row itself. The anchor does not move with later
    // ones, so they stretch or shrink the same range; Ctrl keeps the rows outside it selected.
    if (!ValidItem(m_anchor)) m_anchor = item;
    SelectRange(m_anchor, item, ctrl);
    ChangeState(item, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (ctrl) {
    // Ctrl turns the selection of this row over and gives it the focus in one change, leaving the
    // others alone unless the list takes a single selection.
    const bool select = !Has(GetItemState(item, LVIS_SELECTED), LVIS_SELECTED);
    ChangeState(item, (select ? LVIS_SELECTED : 0) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_anchor = item;
  } else {
    SelectOnly(item);
    m_anchor = item;
  }
  // Checked again, since the owner may have deleted rows during the events above.
  if (ValidItem(item)) EnsureVisible(item, false);
}

void CReportList::OnLButtonUp(wxMouseEvent& event) {
  if (!m_leftDown) return;
  m_leftDown = false;
  if (!IsEnabled()) return;
  // The event names the row under the release point, which may differ from the row pressed.
  SendMouseEvent(EVT_ZOLM_LIST_CLICK, NM_CLICK, event.GetPosition());
}

void CReportList::OnLButtonDblClk(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  // The second press of a quick pair on a check box ticks or clears it too.
  UINT hitFlags = 0;
  const int item = HitTest(event.GetPosition(), &hitFlags);
  if (item >= 0 && Has(m_exStyle, LVS_EX_CHECKBOXES) && hitFlags == LVHT_ONITEMSTATEICON)
    SetCheck(item, !GetCheck(item));
  m_leftDown = false;  // the release that follows is no click of its own
  SendMouseEvent(EVT_ZOLM_LIST_DBLCLK, NM_DBLCLK, event.GetPosition());
}

void CReportList::OnRButtonDown(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  if (!IsFocusWindow()) SetFocus();
  const int item = HitTest(event.GetPosition());
  if (ValidItem(item)) {
    // A right press inside a selection keeps it, so that a command can act on all the selected
    // rows; only the focus moves. On an unselected row it selects that row alone, and on empty
    // space it changes nothing.
    if (Has(GetItemState(item, LVIS_SELECTED), LVIS_SELECTED)) {
      ChangeState(item, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
      SelectOnly(item);
      m_anchor = item;
    }
  }
}

void CReportList::OnRButtonUp(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  SendMouseEvent(EVT_ZOLM_LIST_RCLICK, NM_RCLICK, event.GetPosition());
}

void CReportList::OnMouseWheel(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  const int delta = std::max(event.GetWheelDelta(), 1);
  // Fine wheels send parts of a notch, which are saved up. With a delta of 120, three turns of 50
  // give no notch, no notch, then one with 30 left over. Division cuts towards zero, so turning
  // back works alike.
  m_wheelRest += event.GetWheelRotation();
  const int notches = m_wheelRest / delta;
  m_wheelRest -= notches * delta;
  if (notches == 0) return;
  const int lines = std::max(event.GetLinesPerAction(), 1);
  if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
    // A horizontal turn to the right is positive and adds to the offset, while a vertical turn
    // away from the user is positive and goes up, hence the minus in the other branches. One notch
    // of 3 lines moves 48 pixels.
    ScrollColumns(m_xOffset + notches * lines * kColumnScrollStep);
  } else if (IsListMode()) {
    ScrollColumns(m_xOffset - notches * m_listColumnWidth);  // a column of items a notch
  } else {
    ScrollRows(m_topIndex - notches * lines);
  }
}

void CReportList::OnKeyDown(wxKeyEvent& event) {
  if (!IsEnabled()) return;
  CListViewEvent keyDown(EVT_ZOLM_LIST_KEYDOWN, GetId(), LVN_KEYDOWN);
  keyDown.wVKey = event.GetKeyCode();
  // Sent before the count and focus are read, because the owner may delete rows or move the focus
  // in answer. Its answer does not stop the key from being handled.
  SendListEvent(keyDown);

  const int count = GetItemCount();
  const int focus = GetNextItem(-1, LVNI_FOCUSED);
  const int perPage = GetCountPerPage();
  const bool shift = event.ShiftDown();
  const bool ctrl = event.ControlDown();
  int target = -1;
  if (IsListMode() && ListModeKeyTarget(event.GetKeyCode(), focus, target)) {
    if (count > 0) MoveFocusTo(target, shift, ctrl);
    return;
  }
  switch (event.GetKeyCode()) {
    case WXK_UP:
      // With no focused row, focus is -1, and both Up and Down then land on row 0.
      target = std::max(focus - 1, 0);
      break;
    case WXK_DOWN:
      target = std::min(focus + 1, count - 1);
      break;
    case WXK_HOME:
      target = 0;
      break;
    case WXK_END:
      target = count - 1;
      break;
    case WXK_PAGEUP:
      // To the top row of the page first, then a page up.
      target = focus != m_topIndex ? m_topIndex : focus - (perPage - 1);
      target = std::clamp(target, 0, std::max(count - 1, 0));
      break;
    case WXK_PAGEDOWN: {
      // The mirror of Page Up: from a page of 20 to 29 the first press goes to 29 and the next to
      // 38. In a list with few rows the bottom is the last row.
      const int bottom = std::min(m_topIndex + perPage - 1, count - 1);
      target = focus != bottom ? bottom : focus + (perPage - 1);
      target = std::clamp(target, 0, std::max(count - 1, 0));
      break;
    }
    case WXK_LEFT:
      ScrollColumns(m_xOffset - kColumnScrollStep);
      return;
    case WXK_RIGHT:
      ScrollColumns(m_xOffset + kColumnScrollStep);
      return;
    case WXK_SPACE:
      if (ValidItem(focus)) {
        // With check boxes on, Space ticks and leaves the selection alone, with or without Ctrl.
        if (Has(m_exStyle, LVS_EX_CHECKBOXES)) {
          SetCheck(focus, !GetCheck(focus));
        } else if (ctrl) {
          const bool select = !Has(GetItemState(focus, LVIS_SELECTED), LVIS_SELECTED);
          ChangeState(focus, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
        } else {
          ChangeState(focus, LVIS_SELECTED, LVIS_SELECTED);
        }
      }
      return;
    default:
      // Keys not used here go on, so that they can become character events or reach other
      // handlers.
      event.Skip();
      return;
  }
  // An empty list has no row to move to, and End would give -1.
  if (count > 0) MoveFocusTo(target, shift, ctrl);
}

// True means the key was taken and target is set. In an empty list target becomes 0, so the caller
// checks the count before moving.
bool CReportList::ListModeKeyTarget(int keyCode, int focus, int& target) const {
  const int count = GetItemCount();
  const int rows = GetItemsPerColumn();
  const int last = std::max(count - 1, 0);
  switch (keyCode) {
    case WXK_LEFT:
      // The same row of the column before; the first column stays.
      target = focus < 0 ? 0 : (focus >= rows ? focus - rows : focus);
      return true;
    case WXK_RIGHT:
      // The same row of the next column, or its last item when it is shorter.
      if (focus < 0) target = 0;
      else if (focus / rows < last / rows) target = std::min(focus + rows, last);
      else target = focus;
      return true;
    case WXK_PAGEUP:
      target = std::clamp(focus - GetCountPerPage(), 0, last);
      return true;
    case WXK_PAGEDOWN:
      target = std::clamp(focus + GetCountPerPage(), 0, last);
      return true;
    default:
      return false;  // Up, Down, Home and End move as in the report
  }
}

void CReportList::OnChar(wxKeyEvent& event) {
  // Space was taken on key down; other characters belong to the owner.
  if (event.GetKeyCode() == WXK_SPACE) return;
  event.Skip();
}

void CReportList::OnSetFocus(wxFocusEvent& event) {
  // The colour of selected rows and the focus frame depend on the focus, so the rows repaint when
  // it comes, and again when it goes.
  Refresh();
  CListViewEvent focus(EVT_ZOLM_LIST_SETFOCUS, GetId(), NM_SETFOCUS);
  SendListEvent(focus);
  event.Skip();
}

void CReportList::OnKillFocus(wxFocusEvent& event) {
  Refresh();
  CListViewEvent focus(EVT_ZOLM_LIST_KILLFOCUS, GetId(), NM_KILLFOCUS);
  SendListEvent(focus);
  event.Skip();
}

void CReportList::SetScrollbar(int orientation, int position, int thumb, int range, bool refresh) {
  // Catches the calls made in this class too, so the range handed to the toolkit is the one
  // ScrollRangeForRoom answers, not always the one asked for.
  wxControl::SetScrollbar(orientation, position, thumb, ScrollRangeForRoom(*this, orientation, range),
                   refresh);
}

void CReportList::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
  // Before the new size is applied, as it is given the size to come.
  HideScrollbarsWithoutRoom(*this, wxSize(width, height));
  wxControl::DoSetSize(x, y, width, height, sizeFlags);
}

void CReportList::OnSize(wxSizeEvent& event) {
  LayoutHeader();
  // A larger window holds more rows and columns, so this may pull both offsets back to the new
  // limits.
  UpdateScrollbars();
  Refresh();
  event.Skip();
}

void CReportList::OnScrollWin(wxScrollWinEvent& event) {
  if (!IsEnabled()) return;
  const bool vertical = event.GetOrientation() == wxVERTICAL;
  // Positions are rows vertically and pixels horizontally, the same units UpdateScrollbars gives
  // the bars, so a thumb position can be used as it is.
  const int position = vertical ? m_topIndex : m_xOffset;
  const int line = vertical ? 1 : kColumnScrollStep;
  const int page = vertical ? GetCountPerPage() : std::max(GetClientSize().x, 1);
  int target = position;
  const wxEventType type = event.GetEventType();
  // The targets may run past either end, as the item count does for the bottom; ScrollRows and
  // ScrollColumns bring them into range.
  if (type == wxEVT_SCROLLWIN_TOP) target = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM) target = vertical ? GetItemCount() : GetContentWidth();
  else if (type == wxEVT_SCROLLWIN_LINEUP) target = position - line;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) target = position + line;
  else if (type == wxEVT_SCROLLWIN_PAGEUP) target = position - page;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) target = position + page;
  else target = event.GetPosition();  // thumb track and release
  if (vertical) {
    ScrollRows(target);
  } else {
    ScrollColumns(target);
  }
}

void CReportList::OnHeaderClick(wxHeaderCtrlEvent& event) {
  if (!IsEnabled()) return;
  CListViewEvent click(EVT_ZOLM_LIST_HEADER_CLICK, GetId(), HDN_ITEMCLICK);
  // Both fields hold the column, as no row is involved. The list sorts nothing by itself; that is
  // left to the owner.
  click.iItem = event.GetColumn();
  click.iSubItem = event.GetColumn();
  SendListEvent(click);
}

void CReportList::OnHeaderResizing(wxHeaderCtrlEvent& event) {
  // Applied during the drag, so the cells follow the divider as it moves.
  SetColumnWidth(event.GetColumn(), event.GetWidth());
}

void CReportList::OnHeaderEndResize(wxHeaderCtrlEvent& event) {
  SetColumnWidth(event.GetColumn(), event.GetWidth());
}

// --- In-place label editing ------------------------------------------------------

wxTextCtrl* CReportList::EditLabel(int nItem) {
  // One edit at a time: an open one is ended first with its text offered to the owner, as if Enter
  // had been pressed.
  if (m_editor) EndEditLabel(false);
  if (!ValidItem(nItem) || GetColumnCount() == 0) return nullptr;
  CListViewEvent begin(EVT_ZOLM_LIST_BEGINLABELEDIT, GetId(), LVN_BEGINLABELEDIT);
  begin.iItem = nItem;
  begin.lParam = GetItemData(nItem);
  begin.pszText = GetItemText(nItem, 0);
  // The owner may refuse the edit, or delete the row while being asked.
  if (!SendListEvent(begin) || !ValidItem(nItem)) return nullptr;
  // Before the rectangle is read, since scrolling moves the row, and before m_editor is set, since
  // a scroll ends an open edit.
  EnsureVisible(nItem, false);
  wxRect rect;
  GetSubItemRect(nItem, 0, LVIR_LABEL, rect);
  // The text is read again, as the handler may have changed it. The field is at least 60 pixels
  // wide, so a narrow column can still be edited.
  auto* editor = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(GetItemText(nItem, 0)),
                                rect.GetPosition(), wxSize(std::max(rect.width, 60), -1),
                                wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
  editor->SetFont(GetFont());
  m_editor = editor;
  m_editItem = nItem;
  editor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndEditLabel(false); });
  // The hook sees Escape before a surrounding dialog does, which would otherwise close on it.
  editor->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      EndEditLabel(true);
      return;
    }
    event.Skip();
  });
  editor->Bind(wxEVT_KILL_FOCUS, [this, editor](wxFocusEvent& event) {
    event.Skip();
    // Hiding the field in EndEditLabel can take its focus away and bring this event again;
    // m_editor is empty by then, so the edit does not end twice.
    if (m_editor == editor) EndEditLabel(false);
  });
  editor->SetFocus();
  editor->SelectAll();
  return editor;
}

void CReportList::EndEditLabel(bool cancel) {
  wxTextCtrl* editor = m_editor;
  if (!editor) return;
  // Taken before the members are cleared below, as the event still needs the row.
  const int item = m_editItem;
  const std::string text(editor->GetValue().utf8_str().data());
  // Closed first: the handler below may open another edit or delete rows.
  m_editor = nullptr;
  m_editItem = -1;
  editor->Hide();
  // The field is destroyed once its own event is done.
  CallAfter([editor] { editor->Destroy(); });
  if (ValidItem(item)) {
    CListViewEvent end(EVT_ZOLM_LIST_ENDLABELEDIT, GetId(), LVN_ENDLABELEDIT);
    end.iItem = item;
    end.lParam = GetItemData(item);
    end.pszText = text;
    // A cancelled edit is reported as well, so the owner gets an end for each edit whose row still
    // exists.
    end.bEditCancelled = cancel;
    const bool taken = SendListEvent(end);
    // The text is stored only when the owner allows it and the edit was not cancelled. The row is
    // checked again because the handler may have deleted it.
    if (taken && !cancel && ValidItem(item))
      SetItemText(item, 0, text);
  }
  // The keyboard returns to the list, so the arrow keys work at once after an edit.
  if (!IsBeingDeleted()) SetFocus();
}
