// The list of activities every activity picker shows: one row per activity
// with its icon (and a check box when the owner switches them on), built-in
// and custom activities sorted by name without regard to case, "Strength
// Training" on top, and, for the pickers that want it, the recently used
// activities above everything (saved per profile when the window goes).
//
// A row's item data is its only link to the activity:
//   low word   the activity id as a signed 16-bit value: 1-30 built-in, a
//              custom activity minus its typed-name Id (so bit 15 marks one);
//   high word  1 for "Strength Training", a custom activity's Name_Flags &
//              0xFFFF; bit 16 therefore marks a strength activity of either
//              kind.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/CachedListCtrl.h"
#include "shell/frame/FeatureTable.h"

class CTypedName;
class CZynDoc;
class wxImageList;

// The item data of a built-in activity's row.
constexpr DWORD MakeBuiltInActivityData(int index, WORD highWord) {
  return (static_cast<DWORD>(highWord) << 16) | (static_cast<DWORD>(index) & 0xFFFF);
}
// The item data of a custom activity's row.
DWORD MakeCustomActivityData(const CTypedName& activity);
// The activity id a row's item data carries (negative for a custom one).
constexpr std::int16_t ActivityFromItemData(DWORD data) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(data & 0xFFFF));
}
constexpr bool IsStrengthItemData(DWORD data) { return (data & 0x10000) != 0; }

// A disabled list's icon: the picture of the masked list (where its mask
// colour lies) in `grey`, its black background left out. Invalid for no
// such image.
wxBitmap MakeDisabledActivityIcon(wxImageList* masked, int index, const wxColour& grey);

// Type-ahead: the first row from `from` on (wrapping round to the top)
// whose text starts with `prefix`, without regard to case; -1 when none.
int FindRowByPrefix(const std::vector<std::string>& texts, const std::string& prefix, int from);

class CActivityListCtrl : public CCachedListCtrl, public IActivityList {
 public:
  static constexpr int kStrengthTraining = 8;  // the built-in strength activity
  static constexpr int kIconSize = 16;
  static constexpr int kStrengthIconId = 403;
  static constexpr int kCheckedIconId = 251;
  static constexpr int kUncheckedIconId = 252;
  static constexpr DWORD kDefaultListStyle =
      LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED;

  // recentFirst: the recently used block is loaded at each fill and saved
  // when the window goes, under the current profile's key.
  explicit CActivityListCtrl(BOOL recentFirst);
  ~CActivityListCtrl() override;

  // Makes the window (set m_pDoc and m_bShowAll first), then attaches it:
  // bold font, the document's image list, the one column, the rows, and the
  // height fitted to whole rows.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, DWORD listStyle = kDefaultListStyle,
              long style = wxBORDER_SUNKEN);

  // Refills the whole list (show-all flag, custom activities in use, the
  // recently used block).
  void LoadActivities() override;
  // Inserts a built-in activity: position -1 in its sorted place, any other
  // value at the top. Its row, -1 when the filter hides it.
  int AddBuiltInActivity(int index, int position, const std::string& name, WORD highWord);
  // Inserts a custom activity in its sorted place; its row, -1 when hidden.
  int AddCustomActivity(const CTypedName& activity) override;
  // Rewrites the row's text, image and item data from the edited activity.
  int UpdateActivityItem(const CTypedName& activity, int row) override;
  // The first row carrying the activity id; -1 when none.
  int FindActivityItem(std::int16_t activity) const;
  // Moves selection and focus to the row alone, scrolled into view; a row
  // that does not exist only takes them from the selected row.
  void SelectItem(int row) override;
  // Shrinks the window so that its rows area shows whole rows only; an empty
  // list keeps its height.
  void FitHeightToRows();

  // The picker interface of the shell's Add dialog.
  wxWindow* GetWindow() override { return this; }
  void SetShowAll(BOOL showAll) override { m_bShowAll = showAll; }
  int CacheItem(int row) override { return CCachedListCtrl::CacheItem(row); }
  int GetSelectedRow() const override { return GetNextItem(-1, LVNI_SELECTED); }
  int GetRowCount() const override { return GetItemCount(); }
  DWORD GetRowData(int row) const override { return static_cast<DWORD>(GetItemData(row)); }
  std::string GetRowText(int row) const override { return GetItemText(row, 0); }
  void DeleteRow(int row) override { DeleteItem(row); }

  // A press on a row's check box toggles it (the report list does that), then
  // selects as usual; a double click on a row, or Enter with a row selected,
  // also sends wxEVT_LIST_ITEM_ACTIVATED, as the toolkit's list does.
  void OnLButtonDblClk(wxMouseEvent& event) override;
  void OnKeyDown(wxKeyEvent& event) override;
  // Typing selects by name, as the toolkit's lists do: the letters typed
  // within a second of each other make the name's start; the same letter
  // again steps to the next name starting with it.
  void OnChar(wxKeyEvent& event) override;
  void OnSize(wxSizeEvent& event) override;

  BOOL m_bRecentFirst;
  BOOL m_bShowAll = TRUE;
  wxFont m_fontBold;
  CZynDoc* m_pDoc = nullptr;
  wxBitmap m_bmpStrength;

 protected:
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

 private:
  std::string m_typed;       // the name's start typed so far
  long m_lastTyped = 0;      // the time stamp of its last key
  // The attach step of Create.
  void PreSubclassWindow();
  bool IsBuiltInShown(int index) const;
  // The document's two image lists (null while none is installed).
  wxImageList* GetImages(bool masked) const;
  void SendActivated(int row);
  // Tells owners written for the toolkit's list about selection changes.
  void OnItemChanged(CListViewEvent& event);
};
