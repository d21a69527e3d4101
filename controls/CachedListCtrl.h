// A report list that keeps a block of recently used rows at its top (items
// 0 .. m_nCachedCount - 1), drawn on light blue and closed by a line, with
// the other rows below it in sorted order. The block is saved as the
// multi-string "CachedItems" under "Settings\<cache name>" of a root key and
// restored by matching texts. Subclasses fill the list, paint the rows
// (DrawItem, with DrawItemBackground and DrawCacheSeparator), call CacheItem
// when a row is used and save the block when their window closes.
//
// A row moves as an item record reads it (LVITEMEX): column 0's text (at
// most 63 characters), image and item data; its states (selection, check
// mark) stay behind.
#pragma once

#include <wx/pen.h>

#include <string>

#include "controls/ReportList.h"
#include "core/text/Colors.h"
#include "platform/Registry.h"

class CCachedListCtrl : public CReportList {
 public:
  static constexpr COLORREF kBlockColor = RGB(221, 237, 254);
  static constexpr COLORREF kSeparatorColor = RGB(172, 168, 153);
  // A selected row below the block in a list without the focus.
  static constexpr COLORREF kInactiveSelColor = RGB(224, 224, 224);
  static constexpr int kDefaultMaxCached = 6;
  // Texts of the block are saved and compared with at most this many
  // characters.
  static constexpr int kMaxTextChars = 63;

  // rootKey null: the application's user key.
  explicit CCachedListCtrl(const HKEY& rootKey = HKEY());
  CCachedListCtrl(wxWindow* parent, wxWindowID id, const HKEY& rootKey,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  DWORD listStyle = LVS_REPORT | LVS_OWNERDRAWFIXED, long style = wxBORDER_SUNKEN);

  // Rebuilds the block from the saved texts, in their order, up to the
  // maximum; texts without a row are dropped. Nothing moves when nothing is
  // saved.
  void LoadCachedItems();
  // Writes the block's texts (each cut to 63 characters), or deletes the
  // subkey when the block is empty.
  void SaveCachedItems();
  // Moves row nItem to the top of the block; a full block sends its last
  // row back to its sorted place first. Nothing for row 0 of a non-empty
  // block. Returns 0. The selection follows the rows: the moved row stays
  // selected (alone), with nothing selected the moved row becomes selected,
  // any other selected row keeps it where the moves took it, also a row
  // sent back from the block. Selected and focused go together.
  int CacheItem(int nItem);
  // Sends the block row at nItem back below the block, before the first row
  // whose text is not smaller (byte order), or to the end.
  void UncacheLastItem(int nItem);
  // Inserts below the block before the first row whose text is not smaller
  // without regard to case, or at the end; the new index.
  int InsertSortedItem(const LVITEM& item);
  // The first row at or after nStart (negative: 0) whose text, read as an
  // item record reads it, equals text; -1 when none.
  int FindItemText(int nStart, const std::string& text) const;
  // Moves the selected and focused states from the first selected row to
  // nItem, unless nItem is that row.
  void SelectItem(int nItem);

  // Fills the row and sets the DC's text colour and transparent mode.
  void DrawItemBackground(DRAWITEMSTRUCT* lpDrawItemStruct);
  // Under the block's last row: a line along the row's bottom pixel row.
  void DrawCacheSeparator(DRAWITEMSTRUCT* lpDrawItemStruct);

  // The subkey of the root key the block is saved under.
  std::string GetCacheSubkey() const { return "Settings\\" + m_strCacheName; }

  wxPen m_penSeparator;        // solid, 1 pixel, kSeparatorColor
  HKEY m_hRootKey;             // null: the application's user key
  std::string m_strCacheName;  // in capitals; subclasses may change it before loading
  int m_nMaxCached = kDefaultMaxCached;
  int m_nCachedCount = 0;

 protected:
  // Rows are painted by the subclass.
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override = 0;

 private:
  // Moves row `from` to `to` as an item record; the row's new index.
  int MoveItem(int from, int to);
  // UncacheLastItem; the row's new index (-1 when out of range).
  int SendBack(int nItem);
};
