// The Calendar view in a host frame over a diary the tests make: the header
// buttons' places and the months they show, "Choose Month", the panel's
// option word, the grid's notices, the record commands on the grid's chosen
// record, and printing into a bitmap and to a file.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/NoBorderButton.h"
#include "core/system/AppSettings.h"
#include "core/text/DayStart.h"
#include "core/system/GlobalState.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "shell/dialogs/ChooseMonthDlg.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/RecordPopupMenus.h"
#include "shell/frame/Themes.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/FilePrint.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "views/QVCalendar.h"
#include "views/ViewFeatures.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/tracking/WorkoutCalendar.h"

namespace {

// Seconds are fixed at 0 and the hour defaults to midnight, so Local(2010, 1, 20) equals a plain
// day value while Local(2010, 1, 1, 12) gives the noon form used for shown months.
CTime Local(int year, int month, int day, int hour = 0, int minute = 0) {
  return CTime(year, month, day, hour, minute, 0);
}

// Packs the three channels into a COLORREF so that a pixel compares with == against the RGB
// constants.
COLORREF Pixel(const wxImage& image, int x, int y) {
  return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The bounding box of a colour's pixels (empty when absent).
wxRect Extent(const wxImage& image, COLORREF colour) {
  // The box starts inside out: the first match pulls every side to itself, and right stays -1 if
  // no pixel matches.
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (Pixel(image, x, y) == colour) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Both ends are inclusive, hence the + 1: matches from x 3 to x 5 give a width of 3.
  return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

// Installed as a theme colour in SetUp, so the printing test can find the grid's area by searching
// the picture for this colour.
constexpr COLORREF kGridFace = RGB(10, 200, 30);  // the grid's background

}  // namespace

// Runs each test with a fixed clock, an in-memory clipboard and known profile options, and puts
// those globals back afterwards. A test stores its records first and then calls Show(), so that
// the first reading of the month already holds them.
class CalendarViewTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The copy must be taken before the options below are overwritten, since TearDown restores the
    // profile from it.
    saved_ = g_currentProfile;
    // Today is 20 January 2010, 15:00, for all tests; the expected months, captions and selected
    // days are counted from it.
    SetClockForTest(Local(2010, 1, 20, 15).GetTime());
    SetClipboardService(&clipboard_);
    g_currentProfile.CalendarView = kCalendarDefaultOptions;
    // The first weekday decides how many week rows a month needs, so it is pinned here for the row
    // counts.
    g_currentProfile.PrefFirstWeekday = 1;
    g_currentProfile.EnergyUnit = 0;
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    SetThemeColor(kThemeColorLightCaption2, kGridFace);
    // The last size is the area the view gets: the header test expects a client size of 600 x 400.
    host_ = new CQuickViewHostFrame("Calendar", wxPoint(20, 20), wxSize(760, 560), wxSize(600, 400));
    host_->Show();
  }
  void TearDown() override {
    // The view goes before the frame that hosts it. Destroy() only schedules a top-level window
    // for deletion, and the idle pass after it carries that out.
    view_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    // The hooks and services are process-wide, so one left in place would reach into the next
    // test. The clipboard service points at a member of this fixture and must be unset before the
    // fixture dies.
    CQVCalendar::SetShowJournalDayForTest({});
    SetRecordPopupRunnerForTest({});
    SetWorkoutEditorDocument(nullptr);
    SetClipboardService(nullptr);
    ResetThemeColors();
    ResetClock();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  // Creates the calendar over the fixture's diary and activates it inside a quick view kept in
  // view_. The returned pointer is for use within the test body; TearDown drops the view.
  CQVCalendar* Show() {
    auto* calendar = static_cast<CQVCalendar*>(CreateQVCalendar(&doc(), nullptr));
    view_ = std::make_unique<CQuickView>(calendar, "Calendar", FALSE);
    view_->Activate();
    EXPECT_TRUE(calendar->IsCreated());
    return calendar;
  }
  CWorkout StoreWorkout(const CTime& date) {
    CWorkout w;
    w.Date = date;
    w.Activity = 1;
    // CTimeSpan takes seconds here, so this is 45 minutes.
    w.Duration = CTimeSpan(45 * 60);
    EXPECT_TRUE(db().AddWorkout(w));
    return w;
  }
  // Searches the cells of the grid for an exact date, so the day must be given at midnight.
  // Returns null if the shown month's grid does not hold it. The result points into the grid's
  // month, so look it up again after the month has been read anew.
  static const SCALENDARDAY* FindDay(const CWorkoutCalendar& grid, const CTime& day) {
    for (int i = 0; i < kCalendarDays; ++i)
      if (grid.GetMonth().Day(i).date == day) return &grid.GetMonth().Day(i);
    return nullptr;
  }
  // Right-clicks the first workout row of a day (the record menu answered
  // with nothing).
  void RightClickWorkout(CWorkoutCalendar& grid, const CTime& day) {
    // The caller installs a popup runner first, as the click asks for the record menu. A failing
    // ASSERT leaves only this helper, not the calling test.
    const SCALENDARDAY* cell = FindDay(grid, day);
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->workouts.empty());
    const SCalRect inner = grid.GetLayout().GetInnerRect(cell->nColumn, cell->nRow);
    // The point is an offset from the cell's inner corner that falls on its first workout row; it
    // depends on the grid's row layout.
    grid.OnRightDown(wxPoint(inner.left + 30, inner.top + 22));
  }

  // The profile as it was before SetUp changed it.
  CUserProfile saved_;
  CMemoryClipboard clipboard_;
  // A plain pointer, because wxWidgets windows are ended with Destroy() and not with delete.
  CQuickViewHostFrame* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

// Checks the two free functions without any window: month shifting with its year carry, and the
// option word's bit changes.
TEST_F(CalendarViewTest, ShiftAndOptionArithmetic) {
  struct SShift {
    int year, month, delta, wantYear, wantMonth;
  };
  // The shifts cross the year in both directions and by more than twelve months: May 2010 less 17
  // months is December 2008, and plus 20 months is January 2012. A delta of 0 changes nothing.
  for (const SShift& s : {SShift{2010, 1, -1, 2009, 12}, SShift{2009, 12, 1, 2010, 1}, SShift{2010, 5, -17, 2008, 12},
                          SShift{2010, 5, 20, 2012, 1}, SShift{2010, 5, 0, 2010, 5}}) {
    SCOPED_TRACE(testing::Message() << s.year << "-" << s.month << " " << s.delta);
    int year = s.year, month = s.month;
    // Year and month are changed in place, so the loop works on copies of the table's values.
    ShiftCalendarMonth(s.delta, year, month);
    EXPECT_EQ(s.wantYear, year);
    EXPECT_EQ(s.wantMonth, month);
  }
  struct SOption {
    int options, id;
    bool checked;
    int want;
  };
  // 1599 and 1600 swap bits 0x40 and 0x80 (0x96 becomes 0x56 and back), 1596 and 1597 swap 0x08
  // and 0x10, while 1593, 1594 and 1598 set or clear 0x01, 0x02 and 0x20 alone. The ids 1592 and
  // 1601 leave the word as it is.
  for (const SOption& o : {SOption{0x96, 1599, true, 0x56}, SOption{0x56, 1600, true, 0x96},
                           SOption{0x96, 1596, true, 0x8E}, SOption{0x8E, 1597, true, 0x96},
                           SOption{0x96, 1593, true, 0x97}, SOption{0x97, 1593, false, 0x96},
                           SOption{0x96, 1598, true, 0xB6}, SOption{0x96, 1594, false, 0x94},
                           SOption{0x96, 1601, true, 0x96}, SOption{0x96, 1592, true, 0x96}}) {
    SCOPED_TRACE(o.id);
    EXPECT_EQ(o.want, ApplyCalendarOption(o.options, o.id, o.checked));
  }
}

// Follows one view through relative moves, the month dialog, refused months and a resize. The
// steps build on each other, so each expected month depends on the moves before it.
TEST_F(CalendarViewTest, HeaderButtonsAndMonths) {
  CQVCalendar* calendar = Show();
  ASSERT_EQ(wxSize(600, 400), calendar->GetClientSize());
  // The three small buttons are 24 wide and start 26 apart, which leaves 2 pixels between them.
  EXPECT_EQ(wxRect(1, 2, 24, 25), calendar->GetButton(CQVCalendar::kIdPrevious)->GetRect());
  EXPECT_EQ(wxRect(27, 2, 24, 25), calendar->GetButton(CQVCalendar::kIdNext)->GetRect());
  EXPECT_EQ(wxRect(53, 2, 24, 25), calendar->GetButton(CQVCalendar::kIdToday)->GetRect());
  // The caption is 200 wide and centred: (600 - 200) / 2 = 200.
  EXPECT_EQ(wxRect(200, 2, 200, 25), calendar->GetButton(CQVCalendar::kIdCaption)->GetRect());
  EXPECT_EQ(calendar->BodyRect(), calendar->GetGridRect());
  EXPECT_EQ(calendar->GetGridRect(), calendar->GetGrid()->GetRect());
  EXPECT_EQ(CQVCalendar::kIdGrid, calendar->GetGrid()->GetId());

  // Today's month at noon on its 1st, and today as the selected day.
  EXPECT_EQ(Local(2010, 1, 1, 12), calendar->GetShownMonth());
  EXPECT_EQ(Local(2010, 1, 20), calendar->GetSelectedDay());
  // The free function must agree with the view's own selected day.
  EXPECT_EQ(Local(2010, 1, 20), CalendarGetSelectedDate(calendar));
  EXPECT_EQ(Local(2010, 1, 1, 12), calendar->GetGrid()->GetMonth().GetShownDate());
  EXPECT_EQ("January 2010", calendar->GetCaption());
  EXPECT_EQ("January 2010", calendar->GetButton(CQVCalendar::kIdCaption)->GetLabel().utf8_string());

  // One month back from January also has to carry the year.
  calendar->MoveMonth(-1);
  EXPECT_EQ(Local(2009, 12, 1, 12), calendar->GetShownMonth());
  EXPECT_EQ("December 2009", calendar->GetButton(CQVCalendar::kIdCaption)->GetLabel().utf8_string());
  calendar->MoveMonth(1);
  EXPECT_EQ(Local(2010, 1, 1, 12), calendar->GetShownMonth());
  calendar->MoveMonth(1);
  calendar->MoveMonth(1);
  EXPECT_EQ("March 2010", calendar->GetCaption());
  // A refresh reads the same month again.
  calendar->Refresh();
  // The grid's own month is checked, not just the view's, as the two hold the date separately.
  EXPECT_EQ(Local(2010, 3, 1, 12), calendar->GetGrid()->GetMonth().GetShownDate());
  // A delta of 0 means today's month, not "stay": the view goes from March back to January 2010,
  // the month of the fixed clock.
  calendar->MoveMonth(0);
  EXPECT_EQ(Local(2010, 1, 1, 12), calendar->GetShownMonth());

  // "Choose Month" opens over the calendar on the shown month; OK shows the
  // chosen one, Cancel nothing.
  {
    CAnswerDialogs answer([calendar](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CChooseMonthDlg*>(dialog);
      // Any other dialog is answered with wxID_NONE. The casts give all returns the type int,
      // which a lambda without a declared return type needs.
      if (!chooser) return static_cast<int>(wxID_NONE);
      EXPECT_EQ(static_cast<wxWindow*>(calendar), chooser->GetParent());
      // The dialog counts months from 0, so 0 is January; the 6 set below comes out as July.
      EXPECT_EQ(0, chooser->m_nMonth);
      EXPECT_EQ(2010, chooser->m_nYear);
      chooser->m_nMonth = 6;
      chooser->m_nYear = 2012;
      return static_cast<int>(IDOK);
    });
    calendar->ChooseMonth();
    // The count proves that the dialog really opened; without it the checks inside the lambda
    // could be skipped unnoticed.
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(Local(2012, 7, 1, 12), calendar->GetShownMonth());
  EXPECT_EQ("July 2012", calendar->GetCaption());
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CChooseMonthDlg*>(dialog);
      // The field is changed before cancelling, so the test fails if the view reads the dialog
      // without looking at its result.
      if (chooser) chooser->m_nMonth = 2;
      return static_cast<int>(IDCANCEL);
    });
    calendar->ChooseMonth();
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(Local(2012, 7, 1, 12), calendar->GetShownMonth());

  // A month the time type cannot hold leaves the view as it was.
  EXPECT_FALSE(calendar->ShowMonth(1, 3001));
  // Month 13 is refused and not carried into January 2011, unlike ShiftCalendarMonth, which
  // carries by design.
  EXPECT_FALSE(calendar->ShowMonth(13, 2010));
  EXPECT_EQ(Local(2012, 7, 1, 12), calendar->GetShownMonth());
  EXPECT_EQ("July 2012", calendar->GetButton(CQVCalendar::kIdCaption)->GetLabel().utf8_string());

  // The grid lies in the body after a resize.
  host_->area->SetSize(700, 450);
  // Both the hosting area and the view get the new size; the pending events are then run before
  // the places are read.
  calendar->SetSize(700, 450);
  wxTheApp->ProcessPendingEvents();
  // Centred again in the new width: (700 - 200) / 2 = 250.
  EXPECT_EQ(wxRect(250, 2, 200, 25), calendar->GetButton(CQVCalendar::kIdCaption)->GetRect());
  EXPECT_EQ(calendar->BodyRect(), calendar->GetGrid()->GetRect());
}

// An option change has to arrive in four places: the view's word, the profile in memory, the
// stored "CalendarView" value and the grid's layout.
TEST_F(CalendarViewTest, PanelOptionsAreStoredAndReloadTheMonth) {
  CQVCalendar* calendar = Show();
  EXPECT_EQ(0x96, calendar->GetOptions());
  const int rows = calendar->GetGrid()->GetLayout().nRows;
  // January 2010 begins on a Friday, so with weeks from Monday there are 4 leading days and 31 of
  // its own: 35 cells, exactly five rows.
  EXPECT_EQ(5, rows);
  // The panel's click reaches the view as the toolkit's event.
  wxCommandEvent radio(wxEVT_RADIOBUTTON, 1599);
  // The event's int carries the checked state of the button.
  radio.SetInt(1);
  calendar->GetEventHandler()->ProcessEvent(radio);
  // From 0x96, bit 0x80 is replaced by 0x40, which gives 0x56.
  EXPECT_EQ(0x56, calendar->GetOptions());
  EXPECT_EQ(0x56, g_currentProfile.CalendarView);
  EXPECT_EQ(0x56u, ReadRegistryDword(g_currentProfile.GetKey(), "Runtime", "CalendarView", 0));
  // "Show 6 weeks": the grid reads the new word at once.
  wxCommandEvent box(wxEVT_CHECKBOX, 1598);
  box.SetInt(1);
  calendar->GetEventHandler()->ProcessEvent(box);
  // 0x56 with bit 0x20 added is 0x76; the option chosen before is kept.
  EXPECT_EQ(0x76, calendar->GetOptions());
  EXPECT_EQ(6, calendar->GetGrid()->GetLayout().nRows);
  // Called directly this time, with the box unchecked: bit 0x20 goes and the word returns to 0x56,
  // in the store as well.
  calendar->OnOption(1598, false);
  EXPECT_EQ(0x56, calendar->GetOptions());
  EXPECT_EQ(0x56u, ReadRegistryDword(g_currentProfile.GetKey(), "Runtime", "CalendarView", 0));
}

// First sends the notices by hand, then produces them with clicks on the grid, and checks after
// each step which day is selected and whether the editor or the journal was asked for.
TEST_F(CalendarViewTest, NoticesSelectTheDayAndOpenTheWorkoutOrTheJournal) {
  const CWorkout stored = StoreWorkout(Local(2010, 1, 12, 18));
  // The workout editor takes its document from this global, so it is set before a notice can open
  // the editor; TearDown clears it.
  SetWorkoutEditorDocument(&doc());
  CQVCalendar* calendar = Show();
  std::vector<std::int64_t> journalDays;
  // Records the requested days in place of showing a journal. The lambda refers to a local vector,
  // so it may only be called while this test body runs.
  CQVCalendar::SetShowJournalDayForTest([&](std::int64_t time) { journalDays.push_back(time); });

  // Notice 1: the selected day, which New reads.
  calendar->OnCalendarNotice(1, Local(2010, 1, 5), -1, nullptr);
  EXPECT_EQ(Local(2010, 1, 5), CalendarGetSelectedDate(calendar));
  EXPECT_TRUE(journalDays.empty());
  EXPECT_FALSE(calendar->CanNew());

  // Notice 2 on a workout: its editor; on meals, health or empty space: the
  // journal at that day.
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      EXPECT_TRUE(dynamic_cast<CDailyWorkoutDlg*>(dialog));
      return static_cast<int>(wxID_CANCEL);
    });
    // The hit kind selects the target, and the workout's address tells which record to edit.
    calendar->OnCalendarNotice(2, Local(2010, 1, 12), kHitWorkout, &stored);
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(Local(2010, 1, 12), calendar->GetSelectedDay());
  EXPECT_TRUE(journalDays.empty());
  for (int kind : {kHitMeals, kHitHealth, kHitNothing}) {
    SCOPED_TRACE(kind);
    // Cleared on each pass, so that the count of 1 below belongs to this kind alone. The last pass
    // leaves one entry, which the later check for 1 relies on.
    journalDays.clear();
    calendar->OnCalendarNotice(2, Local(2010, 1, 14), kind, nullptr);
    ASSERT_EQ(1u, journalDays.size());
    // The journal receives the day as a time value at midnight.
    EXPECT_EQ(Local(2010, 1, 14).GetTime(), journalDays[0]);
    EXPECT_EQ(Local(2010, 1, 14), calendar->GetSelectedDay());
  }

  // Through the grid: a click on the workout row opens the editor once the
  // click is over.
  CWorkoutCalendar* grid = calendar->GetGrid();
  const SCALENDARDAY* day = FindDay(*grid, Local(2010, 1, 12));
  ASSERT_TRUE(day);
  const SCalRect inner = grid->GetLayout().GetInnerRect(day->nColumn, day->nRow);
  {
    CAnswerDialogs answer([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
    // The same offsets as in RightClickWorkout, so the click lands on the stored workout's row.
    grid->OnLeftDown(wxPoint(inner.left + 30, inner.top + 22));
    EXPECT_EQ(Local(2010, 1, 12), calendar->GetSelectedDay());
    // The day changes within the click, but the dialog does not open yet; it waits in the event
    // queue until the pending events are run.
    EXPECT_EQ(0, answer.calls);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(1, answer.calls);
  }
  // A left click on empty space selects its day without a notice: the
  // view's day follows the grid's.
  const SCalRect emptyInner = grid->GetLayout().GetInnerRect((day->nColumn + 2) % 7, day->nRow);
  // Sent through the event handler instead of calling OnLeftDown, so that handlers bound to the
  // grid's mouse event run too. That matters here because no notice tells the view about the day.
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  // Two columns further on in the same week is a day without records, and 3 pixels above its lower
  // edge is empty space.
  down.SetPosition(wxPoint(emptyInner.left + 20, emptyInner.bottom - 3));
  down.SetEventObject(grid);
  grid->GetEventHandler()->ProcessEvent(down);
  wxTheApp->ProcessPendingEvents();
  ASSERT_TRUE(grid->GetSelectedCell());
  EXPECT_NE(Local(2010, 1, 12), grid->GetSelectedCell()->date);
  EXPECT_EQ(grid->GetSelectedCell()->date, calendar->GetSelectedDay());
  // Still the single entry from the loop's last pass: a left click on empty space opens no
  // journal.
  EXPECT_EQ(1u, journalDays.size());

  // A right click selects its day at once.
  SetRecordPopupRunnerForTest([](wxWindow&, wxMenu&, const wxPoint&) { return 0; });
  RightClickWorkout(*grid, Local(2010, 1, 12));
  // Moves the selection away from the 12th first; otherwise the right click below would find that
  // day already selected and prove nothing.
  calendar->OnCalendarNotice(1, Local(2010, 1, 3), -1, nullptr);
  grid->OnRightDown(wxPoint(inner.left + 30, inner.bottom - 3));
  // No pending events are run before this check, so the selection has to change inside OnRightDown
  // itself.
  EXPECT_EQ(Local(2010, 1, 12), calendar->GetSelectedDay());
}

// The commands work on the workout that a right click has chosen in the grid. Reading the month
// again drops that choice, so the test clicks again before deleting.
TEST_F(CalendarViewTest, RecordCommandsActOnTheGridsChosenWorkout) {
  StoreWorkout(Local(2010, 1, 12, 18));
  SetWorkoutEditorDocument(&doc());
  SetRecordPopupRunnerForTest([](wxWindow&, wxMenu&, const wxPoint&) { return 0; });
  CQVCalendar* calendar = Show();
  CWorkoutCalendar* grid = calendar->GetGrid();
  EXPECT_FALSE(calendar->CanEdit());
  EXPECT_FALSE(calendar->CanDelete());
  EXPECT_FALSE(calendar->CanCut());
  // The in-memory clipboard starts out empty, so there is nothing to paste.
  EXPECT_FALSE(calendar->CanPaste());
  {
    CAnswerDialogs answer([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
    calendar->DoEdit();
    calendar->DoDelete();
    // Without a chosen workout both commands return without opening a dialog.
    EXPECT_EQ(0, answer.calls);
  }

  RightClickWorkout(*grid, Local(2010, 1, 12));
  ASSERT_TRUE(grid->GetContextWorkout());
  EXPECT_TRUE(calendar->CanEdit());
  EXPECT_TRUE(calendar->CanDelete());
  EXPECT_TRUE(calendar->CanCut());
  EXPECT_TRUE(calendar->CanCopy());
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      EXPECT_TRUE(dynamic_cast<CDailyWorkoutDlg*>(dialog));
      return static_cast<int>(wxID_CANCEL);
    });
    calendar->DoEdit();
    EXPECT_EQ(1, answer.calls);
  }
  calendar->DoCopy();
  // The copy went to the fixture's clipboard, which turns CanPaste from false to true.
  EXPECT_TRUE(calendar->CanPaste());

  // A cancelled paste changes nothing.
  calendar->OnCalendarNotice(1, Local(2010, 1, 12), -1, nullptr);
  {
    CAnswerDialogs answer([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
    // The result is false if the dialog is cancelled, and true below once a record has been
    // pasted.
    EXPECT_FALSE(calendar->PasteFromClipboard());
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(Local(2010, 1, 12), calendar->GetSelectedDay());

  // Pasted into March: the selected day moves there, the shown month stays
  // and is read again.
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* paste = dynamic_cast<CPasteToDlg*>(dialog);
      if (!paste) return static_cast<int>(wxID_NONE);
      // Stands in for the user's choice of the target time, 9 March at 7:30.
      paste->m_time = Local(2010, 3, 9, 7, 30);
      return static_cast<int>(IDOK);
    });
    EXPECT_TRUE(calendar->PasteFromClipboard());
  }
  // Only the date is kept: the pasted record's 7:30 does not show in the selected day.
  EXPECT_EQ(Local(2010, 3, 9), calendar->GetSelectedDay());
  EXPECT_EQ(Local(2010, 1, 1, 12), calendar->GetShownMonth());
  EXPECT_FALSE(grid->GetContextWorkout());  // the month was read again
  // Counts from the shown January, not from the selected day in March, so two months lead to
  // March.
  calendar->MoveMonth(2);
  const SCALENDARDAY* march9 = FindDay(*grid, Local(2010, 3, 9));
  ASSERT_TRUE(march9);
  EXPECT_EQ(1u, march9->workouts.size());

  // Delete asks and removes the chosen workout.
  calendar->MoveMonth(-2);
  // The choice made earlier was lost when the month was read again, so the workout is chosen anew.
  RightClickWorkout(*grid, Local(2010, 1, 12));
  {
    CAnswerDialogs answer([](wxDialog*) { return static_cast<int>(IDOK); });
    calendar->DoDelete();
    EXPECT_EQ(1, answer.calls);
  }
  // Looked up only after the deletion, as the month's cells have been read again by then.
  const SCALENDARDAY* january12 = FindDay(*grid, Local(2010, 1, 12));
  ASSERT_TRUE(january12);
  EXPECT_TRUE(january12->workouts.empty());
  EXPECT_FALSE(calendar->CanEdit());
}

// Printing lays the grid out for the page, so the test compares the window's rectangle and layout
// size before and after, besides measuring the printed picture.
TEST_F(CalendarViewTest, PrintsTheGridLaidOutAtTheBodyAndKeepsTheWindow) {
  CQVCalendar* calendar = Show();
  CWorkoutCalendar* grid = calendar->GetGrid();
  const wxRect before = grid->GetRect();
  const wxSize layout = grid->GetLayoutSize();
  EXPECT_EQ(grid->GetClientSize(), layout);
  EXPECT_TRUE(calendar->CanPrint());

  // On a canvas without a printer DC nothing is drawn and nothing fails.
  CRecordingPrintCanvas recording;
  calendar->PrintPageBody(&recording, 0, 0, 800, 400);
  EXPECT_TRUE(recording.texts.empty());

  // The base page's mapping: the 800 x 400 body stretched over 1900 x 1000
  // page units from (100, -225); at 127 dots per inch a pixel is 0.2 mm. A
  // preview draws the same dots through a DC scaled down to the screen.
  for (const double scale : {1.0, 0.5}) {
    SCOPED_TRACE(scale);
    // 127 dots per inch are 5 dots per millimetre, so the page of 210 x 140 mm is 1050 x 700
    // pixels.
    wxBitmap bitmap(1050, 700);
    {
      wxMemoryDC dc(bitmap);
      // The page is made white first; the margin probes at the end rely on it.
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetUserScale(scale, scale);
      CWxPrintCanvas canvas(dc, wxSize(127, 127), PrintSize{210, 140}, wxSize(1050, 700));
      // The page units are tenths of a millimetre, half a pixel each, with y growing upwards. So
      // 100 becomes x 50, -225 becomes y 112, and the size 1900 x 1000 becomes 950 x 500 pixels.
      canvas.SetStretchedMapping(100, -225, PrintSize{800, 400}, PrintSize{1900, 1000});
      calendar->PrintPageBody(&canvas, 0, 0, 800, 400);
      canvas.ResetMapping();
      // The bitmap has to be released from the DC before it is converted to an image.
      dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The grid fills the body's device rectangle (50, 112)-(1000, 612).
    const wxRect face = Extent(image, kGridFace);
    // The tolerances of 2 and 3 pixels absorb rounding. At scale 0.5 the expected left edge is 25
    // and the right edge 500.
    EXPECT_NEAR(50 * scale, face.x, 2);
    EXPECT_NEAR(112 * scale, face.y, 2);
    EXPECT_NEAR(1000 * scale, face.x + face.width, 3);
    EXPECT_NEAR(612 * scale, face.y + face.height, 3);
    // The weekly summary strip: 16 of the 800 body pixels at its right.
    const wxRect strip = Extent(image, RGB(204, 255, 204));
    ASSERT_FALSE(strip.IsEmpty());
    // 16 body pixels widen to 16 * 950 / 800 = 19 device pixels, so the strip starts at 981, or
    // about 490 in the half-size preview.
    EXPECT_NEAR((1000 - 16 * 950 / 800) * scale, strip.x, 3);
    // One probe left of the body and one below it: the grid must not paint into the page's
    // margins.
    EXPECT_EQ(RGB(255, 255, 255), Pixel(image, static_cast<int>(20 * scale), static_cast<int>(300 * scale)));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(image, static_cast<int>(500 * scale), static_cast<int>(650 * scale)));
  }
  // The window and its layout are as they were.
  EXPECT_EQ(before, grid->GetRect());
  EXPECT_EQ(layout, grid->GetLayoutSize());
}

// Takes the whole way from the view's print command to a PostScript file and checks that one page
// comes out.
TEST_F(CalendarViewTest, FilePrintWritesTheMonthOnOnePage) {
  StoreWorkout(Local(2010, 1, 12, 18));
  Show();
  const wxString path = wxFileName(wxString::FromUTF8(home().Root()), "calendar.ps").GetFullPath();
  const SFilePrint file = PrintThroughFilePrinter([&] { return view_->FilePrint(false); }, path, 1, 1);
  ASSERT_TRUE(file.printed);
  ASSERT_FALSE(file.text.empty()) << path;
  EXPECT_EQ(1u, file.pages);
  // The fonts made for the print job must all be released once it is over.
  EXPECT_EQ(0, CPrintFont::GetLiveCount());
}
