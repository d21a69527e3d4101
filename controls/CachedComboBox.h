// A drop-down list that keeps a block of recently used entries at its top
// (items 0 .. m_nCachedCount - 1), drawn on light blue and closed by a line,
// with the other entries below it in sorted order. The block is saved as the
// multi-string "CachedItems" under "Settings\<cache name>" of a root key and
// restored by matching texts. Owners fill the list, call CacheItem when an
// entry is used and save the block when their window closes.
//
// Items are moved with their text and their item data (untyped client data,
// as core/gui/ControlHelpers.h keeps it). The selected entry stays selected
// while items are inserted, deleted or moved.
//
// Typing finds an entry as a tree view's search does: a letter typed in the
// closed box opens the list, and while the list is open the letters add up
// to one search text, however long the pauses between them, shown in the
// box (in place of the chosen entry) with a caret; the first entry whose
// text starts with it, case aside, is chosen and highlighted at once (as
// the toolkit's own search chose), and Enter or a click closes the list on
// it. Backspace takes back the last letter; closing the list ends
// the search. Escape closes the open list and nothing else: the dialog
// around it stays.
#pragma once

#include <wx/odcombo.h>

#include <string>

#include "core/text/Colors.h"
#include "platform/Registry.h"

class CCachedComboBox : public wxOwnerDrawnComboBox {
 public:
  // The block's background and the line under its last entry.
  static constexpr COLORREF kBlockColor = RGB(221, 237, 254);
  static constexpr COLORREF kSeparatorColor = RGB(172, 168, 153);
  static constexpr COLORREF kNoneColor = RGB(192, 192, 192);

  // rootKey null: the application's user key. The cache name is kept in
  // capitals.
  CCachedComboBox(const HKEY& rootKey, const std::string& cacheName, int maxCached);
  CCachedComboBox(wxWindow* parent, wxWindowID id, const HKEY& rootKey,
                  const std::string& cacheName, int maxCached,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0);
  // Always a list to choose from: the field cannot be typed in.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // Rebuilds the block from the saved texts, in their order, up to the
  // maximum; texts that are no longer items are dropped. Nothing changes
  // when nothing is saved.
  void LoadCachedItems();
  // Writes the block's texts, or deletes the subkey when the block is empty.
  void SaveCachedItems();
  // Moves item index to the top of the block; a full block sends its last
  // entry back to its sorted place first. Nothing for item 0 of a non-empty
  // block. The selected entry stays on its item (also one sent back from
  // the block); with nothing selected, item 0 becomes selected.
  void CacheItem(int index);
  // Sends the block entry at index back below the block, before the first
  // entry whose text is not smaller (byte order), or to the end.
  void UncacheLastItem(int index);
  // Inserts below the block before the first entry whose text is not
  // smaller (byte order), or at the end; the new index.
  int InsertSortedString(const std::string& text);

  // The search: a letter (UTF-8) added to the search text; the entry it
  // finds, chosen (with wxEVT_COMBOBOX when it changes), or -1 when no
  // entry starts with the text (the choice stays where it was).
  int TypeSearchText(const std::string& letter);
  // Backspace in the search: the last letter taken back, the highlight on
  // the first entry the shorter text finds.
  void BackspaceSearchText();
  void ClearSearchText();
  const std::string& GetSearchText() const { return m_strSearch; }
  // The first entry whose text starts with prefix, case aside; -1 when none.
  int FindPrefix(const std::string& prefix) const;

  // Draws one entry: nothing for item -1. flags: wxODCB_PAINTING_CONTROL
  // for the selection field, wxODCB_PAINTING_SELECTED for the selected
  // look. The DC's font is used as it is, so a subclass can choose one and
  // call this.
  virtual void DrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const;

  // The drop-down list's least width: the widest text measured + the
  // vertical scroll bar + 6.
  int GetDroppedWidth() const { return m_widthMinPopup; }
  // The subkey of the root key the block is saved under.
  std::string GetCacheSubkey() const { return "Settings\\" + m_strCacheName; }

  bool m_bShowNone = false;   // an empty entry reads "None" in grey in the list
  HKEY m_hRootKey;            // null: the application's user key
  std::string m_strCacheName; // in capitals
  int m_nWidestText = 0;      // widest item text measured so far, in pixels
  int m_nMaxCached;           // most entries in the block
  int m_nCachedCount = 0;     // entries now in the block

 protected:
  int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                    wxClientDataType type) override;
  void DoDeleteOneItem(unsigned int n) override;
  void DoClear() override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

 private:
  // Chooses the entry (none for -1), with its event when it changes.
  void HighlightEntry(int index);
  std::string m_strSearch;  // typed while the list is open
  // Moves an item with its text and data from one index to another.
  void MoveItem(int from, int to);
  std::string ItemText(int index) const;
};
