// Stand-in for the activity list of the workouts folder: a plain one-column
// list of the document's built-in activities and its custom activities in
// use, sorted by name without regard to case, "Strength Training" on top.
// No icons and no remembered block; CacheItem only moves the row to the top.
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <string>

#include "core/TypedName.h"
#include "core/TypedNameRS.h"
#include "core/ZynDoc.h"
#include "platform/gui/WxText.h"
#include "shell/BuiltInViews.h"

namespace {

// Index of "Strength Training" in m_astrActivityNames. LoadActivities skips it in the sorted pass
// and adds it last, at row 0.
constexpr int kStrengthTraining = 8;

// Each row carries a DWORD: the low word identifies the activity, the high word holds flags. A
// built-in activity stores its plain index, "Strength Training" stores 0x10008, and a custom one
// stores what CustomData packs.
class CActivityListPlaceholder : public wxListCtrl, public IActivityList {
 public:
  CActivityListPlaceholder(wxWindow* parent, int id, CZynDoc* document, BOOL showAll)
      : wxListCtrl(parent, id, wxDefaultPosition, wxSize(220, 160),
                   wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
        m_pDoc(document),
        m_bShowAll(showAll) {
    AppendColumn("Activity", wxLIST_FORMAT_LEFT, 200);
    // The single column follows the client width. Skip passes the event on, so the list control
    // still does its own sizing.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      SetColumnWidth(0, GetClientSize().x);
      event.Skip();
    });
    LoadActivities();
  }

  wxWindow* GetWindow() override { return this; }
  // The rows grey out with the list, as a disabled list's should.
  bool Enable(bool enable = true) override {
    const bool changed = wxListCtrl::Enable(enable);
    SetTextColour(wxSystemSettings::GetColour(enable ? wxSYS_COLOUR_LISTBOXTEXT
                                                     : wxSYS_COLOUR_GRAYTEXT));
    wxListCtrl::Refresh();
    return changed;
  }
  // Takes effect at the next LoadActivities; rows already listed stay as they are.
  void SetShowAll(BOOL showAll) override { m_bShowAll = showAll; }

  void LoadActivities() override {
    Freeze();
    DeleteAllItems();
    if (m_pDoc) {
      const auto& names = m_pDoc->m_astrActivityNames;
      // Starts at 1, so entry 0 of the names is never listed.
      for (int i = 1; i < static_cast<int>(names.size()); ++i) {
        if (i == kStrengthTraining || !Shown(i)) continue;
        InsertSorted(names[i], static_cast<DWORD>(i));
      }
      CTypedNameRS rs(m_pDoc->m_Database);
      CTypedName record;
      if (rs.FindFirstTypedNameByType(kTypeActivity, nullptr, record)) {
        do {
          // Bit 4 is required in either mode, bit 2 only while m_bShowAll is off: flags 4 are
          // listed just with "show all", flags 6 in both modes.
          if ((record.Name_Flags & 4) && (m_bShowAll || (record.Name_Flags & 2)))
            InsertSorted(record.Name, CustomData(record));
        } while (rs.FindNextTypedName(record));
      }
      rs.Close();
      if (static_cast<int>(names.size()) > kStrengthTraining && Shown(kStrengthTraining))
        InsertAt(0, names[kStrengthTraining], (1u << 16) | kStrengthTraining);
    }
    Thaw();
  }

  // Returns the new row, or -1 when the current mode hides the activity and nothing was inserted.
  int AddCustomActivity(const CTypedName& activity) override {
    if (!m_bShowAll && !(activity.Name_Flags & 2)) return -1;
    return InsertSorted(activity.Name, CustomData(activity));
  }

  // The row keeps its position even if the new name sorts elsewhere; the next LoadActivities puts
  // it in order.
  int UpdateActivityItem(const CTypedName& activity, int row) override {
    SetItemText(row, ToWx(activity.Name));
    SetItemData(row, static_cast<long>(CustomData(activity)));
    return row;
  }

  // The old selection is cleared before the range check, so a row of -1 simply deselects.
  void SelectItem(int row) override {
    const int selected = GetSelectedRow();
    if (selected >= 0 && selected != row) SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row < 0 || row >= GetItemCount()) return;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
  }

  int CacheItem(int row) override {
    if (row <= 0 || row >= GetItemCount()) return 0;
    // Text and data are copied first, because DeleteItem discards both.
    const std::string text = GetRowText(row);
    const DWORD data = GetRowData(row);
    DeleteItem(row);
    InsertAt(0, text, data);
    SelectItem(0);
    return 0;
  }

  int GetSelectedRow() const override {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  }
  int GetRowCount() const override { return GetItemCount(); }
  DWORD GetRowData(int row) const override { return static_cast<DWORD>(GetItemData(row)); }
  std::string GetRowText(int row) const override { return FromWx(GetItemText(row)); }
  void DeleteRow(int row) override { DeleteItem(row); }

 private:
  // Reads m_pDoc when m_bShowAll is off, so LoadActivities calls it only after its null check.
  bool Shown(int builtIn) const { return m_bShowAll || m_pDoc->IsActivityInFilter(builtIn); }
  // Flags go to the high word, the negated Id to the low one: Id -3 with flags 6 gives 0x00060003.
  // The mask keeps the sign bits of a negative result out of the flags.
  static DWORD CustomData(const CTypedName& activity) {
    return ((activity.Name_Flags & 0xFFFF) << 16) | (static_cast<DWORD>(-int{activity.Id}) & 0xFFFF);
  }
  int InsertAt(int row, const std::string& text, DWORD data) {
    const long index = InsertItem(row, ToWx(text));
    SetItemData(index, static_cast<long>(data));
    return static_cast<int>(index);
  }
  // Before the first row below "Strength Training" whose text is not
  // smaller, without regard to case.
  int InsertSorted(const std::string& text, DWORD data) {
    const wxString name = ToWx(text);
    int row = 0;
    const int count = GetItemCount();
    // With "Strength Training", "Cycling" and "Running" listed, "hiking" passes the first by its
    // data and the second by name, and lands in row 2. A name equal to a listed one goes before
    // it.
    while (row < count && (GetRowData(row) == ((1u << 16) | kStrengthTraining) ||
                           GetItemText(row).CmpNoCase(name) < 0))
      ++row;
    return InsertAt(row, text, data);
  }

  CZynDoc* m_pDoc;
  BOOL m_bShowAll;
};

}  // namespace

// The unnamed BOOL is ignored. The parent window owns the list and destroys it with its other
// children.
IActivityList* CreateActivityListCtrl(wxWindow* parent, int id, CZynDoc* document, BOOL,
                                      BOOL showAll) {
  return new CActivityListPlaceholder(parent, id, document, showAll);
}
