// The program's report list: a header of resizable, clickable columns with
// sort arrows over rows that the program paints itself, one virtual call per
// visible row. GTK's list control cannot be painted by the program, so this
// one is ours; its operations keep the names and the classic flag values of
// the list view the owner-drawn lists were written against, so that those
// lists read as they were designed.
//
// Coordinates are client coordinates of the list: the rows start under the
// header (at 0 when the header is hidden) and move left by the horizontal
// scroll offset. Rows scroll by whole rows, the columns by pixels. In list
// mode (LVS_LIST) the items stand in columns of the client height and only
// the horizontal offset scrolls.
//
// Every state change, by the user or by program, goes to the owner as an
// item-changing event (which the owner may veto) and then an item-changed
// event, sent at once, not queued: the veto must come before the change.
// The events are command events of the list (its id, the list as event
// object) and travel up to its parent.
#pragma once

#include <wx/control.h>
#include <wx/event.h>
#include <wx/headercol.h>
#include <wx/headerctrl.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/OwnerDraw.h"
#include "core/gui/GdiCompat.h"
#include "platform/WinTypes.h"

using LPARAM = std::intptr_t;

// --- Styles -----------------------------------------------------------------
// Kept apart from the wx style (GetListStyle), with their classic values.
inline constexpr DWORD LVS_REPORT = 0x0001;
// List mode: no header; the items' column-0 cells flow top to bottom, then
// into the next column, every column as wide as the widest cell (at least
// column 0's width), scrolling sideways. Other columns are not shown.
inline constexpr DWORD LVS_LIST = 0x0003;
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
// Extended style.
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;

// --- Columns and header items ---------------------------------------------
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr int LVCFMT_JUSTIFYMASK = 3;
// Header item format: the alignment above and the sort arrows.
inline constexpr int HDF_LEFT = 0;
inline constexpr int HDF_RIGHT = 1;
inline constexpr int HDF_CENTER = 2;
inline constexpr int HDF_SORTDOWN = 0x0200;
inline constexpr int HDF_SORTUP = 0x0400;

// --- Items ------------------------------------------------------------------
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// The state image in the state bits: 1 an unchecked box, 2 a checked one.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }
constexpr UINT STATEIMAGEMASKTOINDEX(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

// GetNextItem flags.
inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;

// Rectangle codes of GetItemRect and GetSubItemRect.
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;

// Hit-test flags.
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_ABOVE = 0x0008;  // the classic value; shared with the state icon
inline constexpr UINT LVHT_BELOW = 0x0010;
inline constexpr UINT LVHT_TORIGHT = 0x0020;
inline constexpr UINT LVHT_TOLEFT = 0x0040;

// Image lists.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

// Owner-draw item states: controls/OwnerDraw.h.

// Notification codes the events carry (GetCode), with their classic values.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_SETFOCUS = -7;
inline constexpr int NM_KILLFOCUS = -8;
inline constexpr int LVN_ITEMCHANGING = -100;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_KEYDOWN = -155;
inline constexpr int LVN_BEGINLABELEDIT = -105;
inline constexpr int LVN_ENDLABELEDIT = -106;
inline constexpr int HDN_ITEMCLICK = -302;

// The width of the check box at the left of column 0 (LVS_EX_CHECKBOXES).
inline constexpr int kStateIconWidth = 16;

// An item read or written whole. The mask says which fields count. Reading a
// text gives at most cchTextMax - 1 characters (never cut inside one) when
// cchTextMax is above 0, the whole text otherwise. Reading the state gives
// only the bits of stateMask; writing it changes only those bits.
struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  std::string pszText;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

// The hit test's question (pt) and answer (flags, item, column).
struct LVHITTESTINFO {
  wxPoint pt;
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

class CReportList;

// One row to paint: its index, ODS_ state, rectangle (the whole row, all
// columns, in client coordinates of the list), the device context and the
// item data.
struct DRAWITEMSTRUCT {
  UINT itemAction = ODA_DRAWENTIRE;
  int itemID = -1;
  UINT itemState = 0;
  CReportList* hwndItem = nullptr;
  wxDC* hDC = nullptr;
  wxRect rcItem;
  LPARAM itemData = 0;
};

// The list's notification, with the fields of the classic list record:
// item and column, old and new state and what changed (item changing and
// changed), the point (clicks), the key (key down: the wx key code in
// wVKey) and the item data. GetCode() gives the classic code; the
// selection news of the owner-drawn list gives -200. Veto() on item changing
// keeps the state as it was.
class CListViewEvent : public wxNotifyEvent {
 public:
  CListViewEvent(wxEventType type = wxEVT_NULL, int id = 0, int code = 0)
      : wxNotifyEvent(type, id), m_code(code) {}
  wxEvent* Clone() const override { return new CListViewEvent(*this); }

  int GetCode() const { return m_code; }
  void SetCode(int code) { m_code = code; }

  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  wxPoint ptAction;
  LPARAM lParam = 0;
  int wVKey = 0;
  // Label edits: the text typed, and whether the edit was cancelled.
  std::string pszText;
  bool bEditCancelled = false;

 private:
  int m_code;
};

// The compare function of SortItems: the two items' data and the caller's
// value; below 0 when the first comes first.
using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

class CReportList : public wxControl {
 public:
  CReportList() = default;
  CReportList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, DWORD listStyle = LVS_REPORT,
              long style = wxBORDER_SUNKEN);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, DWORD listStyle = LVS_REPORT,
              long style = wxBORDER_SUNKEN);
  ~CReportList() override;
  CReportList(const CReportList&) = delete;
  CReportList& operator=(const CReportList&) = delete;

  // --- Columns (the header's items) ---
  // Inserts a column at nCol (clamped to the end); its index, -1 on failure.
  // A width below 0 gives 100 pixels.
  int InsertColumn(int nCol, const std::string& heading, int format = LVCFMT_LEFT,
                   int width = -1);
  bool DeleteColumn(int nCol);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  // 0 for a column that does not exist. In list mode column 0's width is
  // that of every column of items: the width set, or the widest item's.
  int GetColumnWidth(int nCol) const;
  bool SetColumnWidth(int nCol, int width);
  std::string GetColumnText(int nCol) const;
  bool SetColumnText(int nCol, const std::string& heading);
  // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER; -1 for no such column.
  int GetColumnFormat(int nCol) const;
  // The header item's format: the alignment and HDF_SORTUP/HDF_SORTDOWN.
  int GetHeaderItemFormat(int nCol) const;  // -1 for no such column
  bool SetHeaderItemFormat(int nCol, int format);
  // A value the owner keeps per column (the header item's lParam).
  LPARAM GetHeaderItemParam(int nCol) const;  // 0 for no such column
  bool SetHeaderItemParam(int nCol, LPARAM value);
  // A picture the header shows in the column beside its title (none: an
  // invalid bitmap).
  wxBitmap GetColumnBitmap(int nCol) const;  // invalid for no such column
  bool SetColumnBitmap(int nCol, const wxBitmap& bitmap);
  // The left edge of a column in client coordinates (scroll offset applied).
  int GetColumnLeft(int nCol) const;
  int GetTotalColumnWidth() const;
  wxHeaderCtrl* GetHeaderCtrl() const;
  // The column as the header shows it (title, width, alignment, sort arrow);
  // an empty column for one that does not exist.
  const wxHeaderColumn& GetHeaderColumn(int nCol) const;
  // The header's height; 0 when it is hidden.
  int GetHeaderHeight() const;

  // --- Items ---
  // Inserts at nItem (clamped to the count); the new index, -1 on failure.
  int InsertItem(const LVITEM& item);
  int InsertItem(int nItem, const std::string& text);
  int InsertItem(int nItem, const std::string& text, int image);
  int InsertItem(UINT mask, int nItem, const std::string& text, UINT state, UINT stateMask,
                 int image, LPARAM lParam);
  bool DeleteItem(int nItem);
  bool DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }

  std::string GetItemText(int nItem, int nSubItem) const;  // "" when out of range
  bool SetItemText(int nItem, int nSubItem, const std::string& text);
  LPARAM GetItemData(int nItem) const;  // 0 when out of range
  bool SetItemData(int nItem, LPARAM data);
  int GetItemImage(int nItem) const;  // -1 when out of range
  bool SetItemImage(int nItem, int image);
  // Reads iItem's fields named by the mask (text of iSubItem).
  bool GetItem(LVITEM& item) const;
  // Writes them; a state change goes through the item events.
  bool SetItem(const LVITEM& item);

  // State bits of the mask. SetItemState of item -1 applies to every item.
  // False when out of range or when the owner vetoed the change.
  UINT GetItemState(int nItem, UINT mask) const;
  bool SetItemState(int nItem, UINT state, UINT mask);
  // Check boxes: state image 2 is checked, anything else is not.
  bool GetCheck(int nItem) const;
  bool SetCheck(int nItem, bool check = true);

  // The next item after nStart (-1: from the first) with every state the
  // flags name; LVNI_ALL the next item at all. -1 when none.
  int GetNextItem(int nStart, int flags) const;
  int GetSelectedCount() const;
  // Stable sort by the compare function over the items' data; texts,
  // images, data and states move together.
  bool SortItems(PFNLVCOMPARE compare, LPARAM lParamSort);

  // --- In-place label editing (the text of column 0) ---
  // Opens a text field over the item's label, holding its text, once the
  // owner let the begin-edit event pass (a veto refuses the edit). Enter or
  // leaving the field ends the edit, Esc cancels it; scrolling ends it too.
  // The field, or null when refused or out of range.
  wxTextCtrl* EditLabel(int nItem);
  // The open field and its item (null and -1 when no edit is open).
  wxTextCtrl* GetEditControl() const { return m_editor; }
  int GetEditItem() const { return m_editItem; }
  // Ends an open edit: the end-edit event carries the text and whether it
  // was cancelled; unless it was cancelled or the owner vetoed it, the item
  // takes the text. An owner that deletes the item in its handler vetoes.
  void EndEditLabel(bool cancel);

  // --- Geometry ---
  bool GetItemRect(int nItem, wxRect& rect, int code) const;
  bool GetSubItemRect(int nItem, int nSubItem, int code, wxRect& rect) const;
  // The item at the point and LVHT_ flags; -1 when none.
  int HitTest(const wxPoint& point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO& info) const;
  // Fills item, column and flags; returns the item (-1 when none).
  int SubItemHitTest(LVHITTESTINFO& info) const;
  // Scrolls until the row (in list mode the item's column) shows whole
  // (partly when partialOK).
  bool EnsureVisible(int nItem, bool partialOK);
  int GetTopIndex() const { return m_topIndex; }
  // Rows that show whole in the row area (at least 1); in list mode the
  // items of the columns that show whole (at least one column's).
  int GetCountPerPage() const;
  // List mode: whether it is on, and the items a column holds (at least 1).
  bool IsListMode() const { return (m_listStyle & LVS_TYPEMASK) == LVS_LIST; }
  int GetItemsPerColumn() const;
  // The width item nItem's column-0 cell needs as the row painter draws it:
  // its text between 6-pixel margins after the check box and the image.
  // A painter that draws the label otherwise (another font) overrides it.
  virtual int GetLabelExtent(int nItem) const;
  int GetRowHeight() const { return m_rowHeight; }
  int GetScrollOffsetX() const { return m_xOffset; }
  // Scrolls by dx pixels and by dy pixels rounded to rows.
  bool Scroll(const wxSize& size);
  // Scrolls the row area to top row and horizontal offset (clamped).
  void ScrollTo(int topIndex, int xOffset);
  // Sets a bar as the base does, but none while the window is too short
  // (or narrow) for one.
  void SetScrollbar(int orientation, int position, int thumb, int range, bool refresh = true) override;
  // The area under the header.
  wxRect GetRowAreaRect() const;

  // --- Looks ---
  DWORD GetListStyle() const { return m_listStyle; }
  void ModifyListStyle(DWORD remove, DWORD add);
  DWORD GetExtendedStyle() const { return m_exStyle; }
  DWORD SetExtendedStyle(DWORD exStyle);  // returns the previous one
  // Not owned; returns the previous list.
  wxImageList* SetImageList(wxImageList* list, int which);
  wxImageList* GetImageList(int which) const;
  COLORREF GetBkColor() const { return m_clrBk; }
  bool SetBkColor(COLORREF clr);
  bool SetFont(const wxFont& font) override;
  bool Enable(bool enable = true) override;
  // Redraw off (Freeze) and on (Thaw and repaint) around bulk changes.
  void SetRedraw(bool redraw);
  bool RedrawItems(int first, int last);
  // Whether the list is the keyboard focus window.
  bool IsFocusWindow() const;

  // Paints the row area (rows and the background below them) on dc, as the
  // window paints itself; the header is a window of its own.
  void Draw(wxDC& dc);
  // Paints the rows that meet `area`, and the background of the area.
  void DrawRows(wxDC& dc, const wxRect& area);

  // Input, as the window takes it; public so that tests and owners can
  // replay it. Subclasses override them and call the base.
  virtual void OnLButtonDown(wxMouseEvent& event);
  virtual void OnLButtonUp(wxMouseEvent& event);
  virtual void OnLButtonDblClk(wxMouseEvent& event);
  virtual void OnRButtonDown(wxMouseEvent& event);
  virtual void OnRButtonUp(wxMouseEvent& event);
  virtual void OnMouseWheel(wxMouseEvent& event);
  virtual void OnKeyDown(wxKeyEvent& event);
  virtual void OnChar(wxKeyEvent& event);
  virtual void OnSetFocus(wxFocusEvent& event);
  virtual void OnKillFocus(wxFocusEvent& event);
  virtual void OnSize(wxSizeEvent& event);
  virtual void OnScrollWin(wxScrollWinEvent& event);

 protected:
  // Keeps a scroll bar off while the list is too small for it.
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
  // The row painter: paints one whole row. The base is the plain painter
  // (selection colours, check box, image of column 0, texts by column).
  virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
  // Called before any scroll of the rows or columns (bar, wheel, keys,
  // EnsureVisible, Scroll), so that a subclass can close what sits over a
  // cell first.
  virtual void OnBeforeScroll() {}
  // The focus rectangle of the toolkit's renderer around rect.
  void DrawFocusRect(wxDC& dc, const wxRect& rect);

  // Sends event (its id, object and code filled) to the list's handlers
  // and its parent; false when vetoed.
  bool SendListEvent(CListViewEvent& event);
  // Moves the focus state to nItem and makes the selection nItem alone
  // (keyboard and plain click semantics).
  void SelectOnly(int nItem);

 private:
  struct Column {
    std::string heading;
    int format = HDF_LEFT;  // alignment and sort arrows
    int width = 100;
    LPARAM param = 0;
    wxBitmap bitmap;
  };
  struct Item {
    std::vector<std::string> texts;  // by column; missing ones are ""
    int image = -1;
    LPARAM data = 0;
    UINT state = 0;
  };
  class CHeader;

  void Init();
  void BindEvents();
  bool ValidItem(int nItem) const { return nItem >= 0 && nItem < GetItemCount(); }
  // The state change with its two events; false when vetoed or unchanged.
  bool ChangeState(int nItem, UINT state, UINT mask);
  void SelectRange(int first, int last, bool keepOthers);
  void MoveFocusTo(int nItem, bool shift, bool ctrl);
  void UpdateRowHeight();
  // Keeps the top row in range and the scroll bars true after items came or went.
  void AfterItemsChanged();
  void UpdateScrollbars();
  // Repaints the header after a column's title, width or format changed.
  void UpdateHeader();
  void LayoutHeader();
  int MaxTopIndex() const;
  // The width the horizontal scrolling runs over: the columns', or in list
  // mode the columns of items.
  int GetContentWidth() const;
  void UpdateListColumnWidth();
  // The item a key moves the focus to in list mode; false for a key that
  // moves as in the report.
  bool ListModeKeyTarget(int keyCode, int focus, int& target) const;
  bool ShowsHeader() const;
  void ScrollRows(int topIndex);
  void ScrollColumns(int xOffset);
  void RefreshItem(int nItem);
  void SendMouseEvent(wxEventType type, int code, const wxPoint& point);
  void OnPaint(wxPaintEvent& event);
  void OnHeaderClick(wxHeaderCtrlEvent& event);
  void OnHeaderResizing(wxHeaderCtrlEvent& event);
  void OnHeaderEndResize(wxHeaderCtrlEvent& event);

  DWORD m_listStyle = LVS_REPORT;
  DWORD m_exStyle = 0;
  COLORREF m_clrBk = 0;
  wxImageList* m_smallImages = nullptr;
  wxImageList* m_stateImages = nullptr;
  CHeader* m_header = nullptr;
  std::vector<Column> m_columns;
  std::vector<Item> m_items;
  int m_rowHeight = 16;
  int m_listColumnWidth = 0;  // list mode: the width of every column of items
  int m_topIndex = 0;
  int m_xOffset = 0;
  int m_anchor = -1;       // start of a Shift range
  int m_pressedItem = -1;  // where the left button went down (-1: not on the list)
  bool m_leftDown = false;
  bool m_redrawOff = false;
  int m_wheelRest = 0;  // wheel rotation not yet turned into rows
  wxTextCtrl* m_editor = nullptr;  // the open label field
  int m_editItem = -1;
};
