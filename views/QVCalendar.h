// The Calendar (view kind 3): the month grid of the workout calendar under a
// header band with the previous-month, month-caption, next-month and today
// buttons. The caption opens "Choose Month"; the navigator panel's boxes set
// the calendar option word the grid reads; the record commands act on the
// record the grid's last right click chose (a workout, or a meal or health
// record of the day's meals or health row: the row's only one, else the one
// picked from a popup of the row's records by time), and a click on a day's item
// opens the workout or shows the day in the journal. The month prints on
// one page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Time.h"
#include "shell/frame/QVBaseWnd.h"

class CHealth;
class CMeal;
class CNoBorderButton;
class CPNCalendarCurViewDlg;
class CWorkoutCalendar;
class CWorkout;

// The month `delta` months from month (1-12) of year.
void ShiftCalendarMonth(int delta, int& year, int& month);
// The calendar option word after the panel's control `id` (1593-1600) was
// set (checked) or cleared: bit id - 1593, and choosing one of a pair of
// radio buttons clears the other's bit. Other ids change nothing.
int ApplyCalendarOption(int options, int id, bool checked);

class CQVCalendar : public CQVBaseWnd {
 public:
  // Control ids.
  static constexpr int kIdGrid = 2;
  static constexpr int kIdPrevious = 103;
  static constexpr int kIdCaption = 104;
  static constexpr int kIdNext = 1003;
  static constexpr int kIdToday = 106;
  static constexpr int kIdFirstOption = 1593;
  static constexpr int kIdLastOption = 1600;

  CQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel);
  ~CQVCalendar() override;

  void Refresh() override;
  void ApplyColors() override;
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
  BOOL CanPrint() override { return TRUE; }
  // Lays the grid out at the body's size, draws it into the printer's DC
  // over the body's device rectangle and lays it out again at its window's
  // size; the window keeps its size. Nothing on a canvas without a DC.
  void PrintPageBody(CPrintCanvas* pDC, int left, int top, int right, int bottom) override;

  // Pastes the clipboard's record, whatever its kind, through the paste dialog
  // opened on the selected day; on success the selected day becomes the
  // pasted day's midnight and the shown month is read again. TRUE when a
  // record was pasted.
  BOOL PasteFromClipboard();

  // Shows month (1-12) of year; a month the time type cannot hold leaves the
  // view as it was (false).
  bool ShowMonth(int month, int year);
  // The header buttons: previous (-1) and next (1) month, today's month (0).
  void MoveMonth(int delta);
  // "Choose Month" on the shown month; OK shows the chosen one.
  void ChooseMonth();
  // A panel control: sets the option word, stores it and reloads the month.
  void OnOption(int id, bool checked);
  // The grid's notices: code 1 (a day right-clicked: the record commands'
  // meal or health record is chosen then) and 2 (an item or empty space
  // activated; kind 2 a workout, given in `workout`).
  void OnCalendarNotice(int code, const CTime& day, int kind, const CWorkout* workout);
  // The time of the meal or health record the record commands act on
  // (invalid when the last right click chose none).
  const CTime& GetContextRecordTime() const { return m_contextRecord; }

  const CTime& GetShownMonth() const { return m_month; }
  const CTime& GetSelectedDay() const { return m_selectedDay; }
  int GetOptions() const { return m_options; }
  std::string GetCaption() const;
  CWorkoutCalendar* GetGrid() const { return m_wndCalendar; }
  CNoBorderButton* GetButton(int id) const;
  const wxRect& GetGridRect() const { return m_rcGrid; }

  // What asks the main frame to show a day in the journal (tests replace
  // it; an empty function puts the main frame's back).
  using ShowJournalDayFn = std::function<void(std::int64_t time)>;
  static void SetShowJournalDayForTest(ShowJournalDayFn fn);

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;

 private:
  void RecalcLayout();
  // The caption button's width: the widest month's caption at the title font.
  int CaptionWidth() const;
  void OnSizeEvent(wxSizeEvent& event);
  void ShowJournalDay(const CTime& day);
  // The selected day becomes the grid's selected cell (after a left click).
  void FollowGridSelection();
  // The meal or health record under the grid's right click, asked for when
  // its row stands for several.
  void ChooseContextRecord();
  // The record the commands act on, read again from the diary; false when
  // the right click chose none of that kind or it is gone.
  bool FindContextMeal(CMeal& meal);
  bool FindContextHealth(CHealth& record);

  CWorkoutCalendar* m_wndCalendar = nullptr;
  CNoBorderButton* m_wndPrevious = nullptr;
  CNoBorderButton* m_wndCaption = nullptr;
  CNoBorderButton* m_wndNext = nullptr;
  CNoBorderButton* m_wndToday = nullptr;
  CPNCalendarCurViewDlg* m_pPanel;
  CTime m_month;        // the shown month's 1st at 12:00
  CTime m_selectedDay;  // midnight of the selected day
  CTime m_contextRecord = CTime::Invalid();  // see GetContextRecordTime
  int m_options;
  wxRect m_rcGrid, m_rcPrevious, m_rcCaption, m_rcNext, m_rcToday;
};
