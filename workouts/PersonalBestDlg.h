// The "Personal Best" dialog: the current profile's personal-best workouts
// (the program-wide list of core/profile/PersonalBests.h, read only), sortable by
// any header; a click on a row opens that workout in the workout editor of
// the active view, and the rows are read again afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ReportList.h"
#include "controls/ResizableDialog.h"
#include "core/records/Workout.h"

class CPersonalBestDlg;
class CZynDoc;

// The list of the dialog: its rows are painted by the dialog; it keeps the
// sort column and direction.
class CPersonalBestList : public CReportList {
 public:
  using CReportList::CReportList;

  int m_nSortAscending = 0;  // 1 ascending
  int m_nSortColumn = 0;
  CPersonalBestDlg* m_pOwner = nullptr;

 protected:
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
};

// Rows of two workouts by column: 0 the date, 1 the duration, 2 the
// energy, 3 the distance in metres; below 0 when a comes first ascending.
int ComparePersonalBests(const CWorkout& a, const CWorkout& b, int column);

class CPersonalBestDlg : public CResizableDialog {
 public:
  enum { IDD = 2105 };
  static constexpr int kIdList = 1048;
  static constexpr char kPlacementKey[] = "{2D347C04-CE32-4c68-AAB3-F921FE53DF6A}";
  static constexpr char kEmptyMessageKey[] = "{B91EDCFB-9D57-4003-B05E-FBB7382B4177}";
  // Column 0: the icon 2 pixels in, the day name 18 pixels after it, the
  // date after the widest day name and 2 pixels; nothing within 3 pixels of
  // column 1.
  static constexpr int kIconIndent = 2;
  static constexpr int kDayNameOffset = 18;
  static constexpr int kDateGap = 2;
  static constexpr int kColumnGap = 3;

  CPersonalBestDlg(CZynDoc* doc, wxWindow* parent);
  ~CPersonalBestDlg() override;

  bool OnInitDialog() override;

  // Frees the rows and reads them again from the list's keys.
  void FillList();
  // The header click on a column: sort by it.
  void OnHeaderClick(int column);
  // Opens the row's workout in the editor (through m_showRecord) and fills
  // the list again afterwards. False for no such row.
  bool OpenRow(int item);
  // Paints one row.
  void DrawRow(DRAWITEMSTRUCT* dis);

  // The row's workout (null for no such row).
  const CWorkout* GetRowWorkout(int item) const;
  int GetWidestDayNameWidth() const { return m_cxWidestDayName; }

  // Opens a workout in the editor; by default the main frame's
  // WM_APP_SHOWRECORD operation with kind 2. Tests replace it.
  std::function<long(const CWorkout& workout)> m_showRecord;

  CPersonalBestList* m_wndList = nullptr;

 private:
  void SetRowTexts(int item, const CWorkout& workout);
  void ShowEmptyMessage();

  CZynDoc* m_pDoc;
  std::vector<std::unique_ptr<CWorkout>> m_rows;
  wxImageList* m_pImages = nullptr;
  int m_cxWidestDayName = 0;
  bool m_bUserSorted = false;  // a header was clicked
};
