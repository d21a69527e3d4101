// The gear manager ("Gears"): the profile's gears with their current usage
// and what remains of their lifespan; gears are added, edited and deleted
// here through the gear editor.
#pragma once

#include <wx/stattext.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ListCtrlEx.h"
#include "controls/ResizableDialog.h"
#include "core/db/TypedName.h"

class CZynDoc;
class wxMenu;

// The list of gears: column 2 ("Remaining") in green while some of the
// lifespan remains, in red once it is used up.
class CGearListCtrl : public CListCtrlEx {
 public:
  static constexpr COLORREF kRemainingColor = 0x208000;  // RGB(0, 128, 32)
  static constexpr COLORREF kUsedUpColor = 0x0000FF;     // RGB(255, 0, 0)

  using CListCtrlEx::CListCtrlEx;

  // The colour of a cell: column 2 by the remaining amount of the row's
  // gear (its item data indexes m_remaining), the others the row's text.
  COLORREF GetCellTextColor(int nItem, int nColumn);

  // The remaining amount of each gear of the dialog's array, by index
  // (seconds or distance units, 64 bits: long lifespans in seconds pass
  // 32 bits).
  std::vector<std::int64_t> m_remaining;

 protected:
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override;
};

class CTrackableGearsDlg : public CResizableDialog {
 public:
  enum { IDD = 2113 };
  static constexpr int kIdList = 1048;
  static constexpr int kIdAdd = 10099;
  static constexpr int kIdEdit = 10100;
  static constexpr int kIdDelete = 10101;
  static constexpr char kPlacementKey[] = "{8378C916-2171-4144-B2F2-AA1189FE4FF4}";

  CTrackableGearsDlg(CZynDoc* doc, wxWindow* parent);

  bool OnInitDialog() override;

  void OnAdd();
  void OnEdit();
  void OnDelete();
  // The "Gears" menu (New, Edit, Delete) built for a right click; the
  // caller owns it.
  wxMenu* CreateGearsMenu();

  // The gear editor run by Add and Edit; tests replace it. IDOK when the
  // editor stored `gear` (for Add: a new one).
  std::function<int(CTypedName& gear, bool isNew)> m_runEditor;

  std::vector<CTypedName> m_gears;
  CGearListCtrl* m_wndList = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  wxStaticText* m_wndHint = nullptr;  // says how to add a gear while there is none

 private:
  void FillList();
  // The hint and the Edit and Delete buttons by whether a gear is listed.
  void ShowGearCount();
  // Widens the columns and the list to the rows' texts.
  void FitColumns();
  // The row's texts and remaining amount from its gear.
  void SetRowValues(int item);
  int GetSelectedItem() const;
  int RunEditor(CTypedName& gear, bool isNew);
  void OnRightClick(CListViewEvent& event);

  CZynDoc* m_pDoc;
};
