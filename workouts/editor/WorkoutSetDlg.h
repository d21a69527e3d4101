// The base of the exercise and interval editors: the item list (exercises
// or interval kinds, recently used on top) and its Add, Edit and Delete
// buttons, which open the named-item editors on the spot. The base never
// touches the set record; the editors built on it do.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "core/db/TypedName.h"
#include "workouts/editor/WorkoutSetCB.h"

class CZynDoc;
class CTypedNameDlg;
class wxFlexGridSizer;

class CWorkoutSetDlg : public CDialogEx {
 public:
  static constexpr int kIdItem = 1146;
  static constexpr int kIdEdit = 1109;
  static constexpr int kIdDelete = 1144;
  static constexpr int kIdAdd = 1021;

  // type 3 (exercises) or 4 (interval kinds); title "Exercise" or "Interval".
  CWorkoutSetDlg(UINT templateId, WORD type, const std::string& title, CZynDoc* doc, wxWindow* parent,
                 const wxString& caption);
  ~CWorkoutSetDlg() override;

  bool OnInitDialog() override;

  // The typed name of the chosen entry; FALSE for none, the empty entry or
  // a row that is gone.
  BOOL GetSelectedItem(CTypedName& item);
  // Selects the entry of that item's name (none when it has no name).
  void SelectItemById(int id);
  virtual void EnableItemButtons(BOOL enable);
  // After the chosen item changed.
  virtual void OnItemChanged() {}
  // The named-item editor of this list's type for an item (0: a new one).
  std::unique_ptr<CTypedNameDlg> CreateItemDlg(WORD id);

  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnSelChange();

  // Runs a named-item editor modally; tests replace it to answer it.
  std::function<int(CTypedNameDlg&)> m_runItemDlg;

  WORD m_nItemType;
  CZynDoc* m_pDoc;
  std::string m_strItemTitle;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CWorkoutSetCB* m_wndItem = nullptr;

 protected:
  // Rows the editors add below the item row, then OK and Cancel.
  void AddRow(const wxString& label, wxWindow* control, int flags = 0);
  void AddRow(const wxString& label, wxSizer* row);
  void FinishLayout();
  bool IsRealItemSelected() const;
  // Widens the item box to its widest entry.
  void FitItemBoxToEntries();

  wxFlexGridSizer* m_grid = nullptr;
  wxBoxSizer* m_top = nullptr;
};
