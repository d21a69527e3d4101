// The day journal (view kind 9): one calendar day under a header band with
// the previous-day, next-day and today buttons and the day as a long date;
// below it up to four boxes: the day's meals, workouts and health records,
// each a tree with one root per record under a coloured band, and the
// "Summary" box with the journal's tabs. The journal panel's check boxes
// choose the boxes and the compact display; the navigator's date picker and
// the journal follow each other. Records are changed only through the
// record commands of CQVBaseWnd.
#pragma once

#include <wx/font.h>
#include <wx/imaglist.h>

#include <memory>
#include <string>

#include "controls/DrawnTreeCtrl.h"
#include "platform/Time.h"
#include "shell/frame/QVBaseWnd.h"
#include "views/journal/JournalLayout.h"
#include "views/journal/JournalTexts.h"

class CNoBorderButton;
class CPNDatePickerWnd;
class CPNJournalCurViewDlg;
class CMonthGridEvent;
class CQVJournal;

// One record tree of the journal. Its mouse handlers: a left click clears
// the selection, selects an item with children and toggles it when its icon
// was hit, then the tree's own handling; a double click only tells the
// parent; a right click clears the selection and selects a root item hit.
class CJournalTreeCtrl : public CDrawnTreeCtrl, public IJournalTreeSink {
 public:
  CJournalTreeCtrl(wxWindow* parent, wxWindowID id);

  JournalItem AppendItem(JournalItem parent, const std::string& text, int image,
                         std::int64_t data) override;
  void ExpandItem(JournalItem item) override { Expand(item); }
  void EnsureItemVisible(JournalItem item) override { EnsureVisible(item); }
  void DeleteItem(JournalItem item) override { CDrawnTreeCtrl::DeleteItem(item); }
  void SetItemText(JournalItem item, const std::string& text) override {
    CDrawnTreeCtrl::SetItemText(item, text);
  }

  // A record's root item is drawn in the bold font, its text without the
  // spaces at its end.
  void SetRootFont(const wxFont& font) { m_rootFont = font; }
  std::string GetItemLabel(Item item) const override;
  wxFont GetItemFont(Item item) const override;

 protected:
  void OnLeftDown(wxMouseEvent& event) override;
  void OnLeftDoubleClick(wxMouseEvent& event) override;
  void OnRightDown(wxMouseEvent& event) override;

 private:
  wxFont m_rootFont;
};

class CQVJournal : public CQVBaseWnd {
 public:
  // Control ids of the trees and command ids of the header buttons (the
  // buttons' numbers meet the trees'; their events are bound to the buttons).
  static constexpr int kIdMealTree = 101;
  static constexpr int kIdWorkoutTree = 102;
  static constexpr int kIdHealthTree = 103;
  static constexpr int kIdToday = 102;
  static constexpr int kIdPreviousDay = 103;
  static constexpr int kIdNextDay = 1003;
  static constexpr int kIdFirstBox = 1553;  // 1553-1556: meals, workouts, health, summary
  static constexpr int kIdCompact = 1557;
  static constexpr int kIdTabs = 104;  // the Summary box's tab window
  // focusList values.
  static constexpr int kFocusNone = -1, kFocusMeals = 0, kFocusWorkouts = 2, kFocusHealth = 3;

  CQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel, CPNDatePickerWnd* datePicker);
  ~CQVJournal() override;

  // Shows the day of `time` (any time of it): caption, date picker, trees
  // and tabs.
  void SetDate(const CTime& time);
  const CTime& GetDate() const { return m_date; }
  const std::string& GetCaption() const { return m_caption; }

  void Refresh() override;
  void ApplyColors() override;
  void Reload() override;
  BOOL CanNew() override;
  void DoNew() override;
  BOOL CanEdit() override;
  void DoEdit() override;
  BOOL CanCut() override;
  void DoCut() override;
  BOOL CanCopy() override;
  void DoCopy() override;
  BOOL CanPaste() override;
  void DoPaste() override;
  BOOL CanDelete() override;
  void DoDelete() override;
  BOOL CanPrint() override { return FALSE; }
  // The Journal is not printed: Print says how a record or several days are.
  std::string GetPrintHint() const override;

  // The panel's check boxes: 1553-1556 a box on or off, 1557 compact.
  void OnViewBox(int id, bool checked);
  // The Delete key in the tree of `focus`: its selected record is deleted
  // as by the ribbon's Delete (with its question); nothing selected, nothing.
  void OnDeleteKey(int focus);
  // The previous-day (-1), next-day (1) and today (0) buttons.
  void MoveDay(int days);

  // --- State, for the tests ---
  int GetViewFlags() const { return m_viewFlags; }
  int GetFocusList() const { return m_focusList; }
  void SetFocusList(int focus) { m_focusList = focus; }
  // Focuses a tree and selects its record stored at `time` (none found:
  // the tree is focused, nothing selected).
  void SelectRecord(int focus, const CTime& time);
  CDrawnTreeCtrl::Item GetContextItem() const { return m_contextItem; }
  int GetMealCount() const { return m_day.mealCount; }
  int GetWorkoutCount() const { return m_day.workoutCount; }
  int GetHealthCount() const { return m_day.healthCount; }
  const SJournalDayTotals& GetTotals() const { return m_day.totals; }
  const std::vector<CMeal>& GetDayMeals() const { return m_day.meals; }
  const SJournalLayout& GetLayout() const { return m_layout; }
  CJournalTreeCtrl* GetTree(int focus) const;
  CNoBorderButton* GetButton(int id) const;
  wxWindow* GetTabWindow() const { return m_tabWnd; }
  // The texts of a box's band (left and right).
  std::string GetBandTitle(int box) const;
  std::string GetBandEnergy(int box) const;

  // The tree events, as the trees send them (tests call them too).
  void OnTreeClick(int focus, CDrawnTreeCtrl::Item item);
  void OnTreeDoubleClick(int focus);
  // A right click at a point of a tree (its client coordinates), or of any
  // other window (tree null): the context menu.
  void OnContextMenu(CJournalTreeCtrl* tree, const wxPoint& point);
  // A day picked in the date picker.
  void OnDatePicked(const CMonthGridEvent& event);
  // Draws a root item of a tree (the tree's draw hook).
  bool DrawRootItem(int focus, SDrawnTreeItemDraw& draw);

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;

 private:
  void RecalcLayout();
  void MoveTrees(bool inset);
  void OnSizeEvent(wxSizeEvent& event);
  void SyncDatePicker();
  void CreateSummaryTabs();
  void UpdateSummaryTabs();
  void DrawBand(wxDC& dc, const SJournalRect& box, COLORREF color, const std::string& left,
                const std::string& right, COLORREF rightColor, bool centred);
  // The selected record of the focused tree: its root's date. False without one.
  bool GetSelectedRecordTime(CTime& time) const;
  bool FindSelectedMeal(CMeal& meal);
  bool FindSelectedWorkout(CWorkout& workout);
  bool FindSelectedHealth(CHealth& record);
  wxWindow* MainWindow();

  CTime m_date;
  std::string m_caption;
  CNoBorderButton* m_wndToday = nullptr;
  CNoBorderButton* m_wndPrevious = nullptr;
  CNoBorderButton* m_wndNext = nullptr;
  wxFont m_fontBold;
  SJournalLayout m_layout;
  wxBitmap m_mealIcon;
  wxBitmap m_healthIcon;
  CJournalTreeCtrl* m_wndMeals = nullptr;
  CJournalTreeCtrl* m_wndWorkouts = nullptr;
  CJournalTreeCtrl* m_wndHealth = nullptr;
  wxWindow* m_tabWnd = nullptr;
  SJournalDay m_day;
  std::unique_ptr<wxImageList> m_glyphImages;
  std::unique_ptr<wxImageList> m_mealImages;
  std::unique_ptr<wxImageList> m_workoutImages;
  std::unique_ptr<wxImageList> m_healthImages;
  int m_viewFlags = 15;
  CPNDatePickerWnd* m_pDatePicker;
  CPNJournalCurViewDlg* m_pPanel;
  int m_focusList = kFocusNone;
  CDrawnTreeCtrl::Item m_contextItem = 0;
};
