// The Purge dialog: the period check, the cut-off month, the "nothing to
// purge" case and the question's two answers, on a real diary.
#include <gtest/gtest.h>

#include <string>

#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/PurgeDlg.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Drives a real CPurgeDlg over the fixture's diary: a test stores rows, queues the answers its
// message boxes will get, types a period and presses Purge, then compares the recorded boxes, the
// return code and the rows left. The clock is pinned before the dialog is made, so a period of 3
// puts the cut-off at 1 December 2008. Answers have to be queued before Purge, because the boxes
// open inside OnOK. GetPurgeCutOff is also checked by itself against a table of dates.
constexpr char kPeriodMessage[] = "Please specify a period between 1 and 36 months.";
constexpr char kNothingMessage[] = "There is no record to purge.";
constexpr char kQuestion[] =
    "You are about to delete some records.\n\nIf you choose Yes, you won't be able to recover "
    "them. Are you sure you want to delete them?";

class PurgeDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // 15 March 2009, noon: a cut-off of 3 months is 1 December 2008.
    SetClockForTest(CTime(2009, 3, 15, 12, 0, 0).GetTime());
    // Shown modelessly, so the test can call OnOK directly and look at the dialog afterwards.
    dlg_ = new CPurgeDlg(&doc());
    dlg_->Show();
  }
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    // Destroy defers the deletion of a top-level window, so events are pumped before the base
    // TearDown: the dialog was built on the fixture's document.
    wxYield();
    DocDataTest::TearDown();
  }

  // Types the period and presses Purge.
  void Purge(const std::string& period) {
    // SetValue can enter text that the list does not offer, such as "37" or "2a", which the period
    // check has to catch.
    dlg_->m_wndPeriod->SetValue(ToWx(period));
    dlg_->OnOK();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : const_cast<PurgeDlgTest*>(this)->ui().boxes) texts.push_back(box.text);
    return texts;
  }
  // Counts the rows of the fixture's own profile only; rows stored under another id do not show.
  int Rows(const char* table) { return RowCount(table, kProfile); }

  CPurgeDlg* dlg_ = nullptr;
};

TEST_F(PurgeDlgTest, OpensWithTheEightPeriodsAndNoneChosen) {
  ASSERT_EQ(8u, dlg_->m_wndPeriod->GetCount());
  const char* expected[] = {"1", "2", "3", "6", "12", "18", "24", "36"};
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(expected[i], FromWx(dlg_->m_wndPeriod->GetString(i)));
  // No selection and empty text go together, and the empty period is refused, so pressing Purge
  // straight away deletes nothing.
  EXPECT_EQ(wxNOT_FOUND, dlg_->m_wndPeriod->GetSelection());
  EXPECT_EQ("", FromWx(dlg_->m_wndPeriod->GetValue()));
  EXPECT_EQ("Purge", FromWx(dlg_->GetTitle()));
}

TEST_F(PurgeDlgTest, RefusesPeriodsOutsideOneToThirtySixAndKeepsTheDialog) {
  // 0 and 37 lie just outside the range. "2a" and "00000036x" would pass as 2 and 36 if parsing
  // stopped at the first non-digit, " 3" if leading blanks were skipped, and 99999999999 does not
  // fit in 32 bits.
  for (const char* period : {"", "0", "37", "2a", "-3", " 3", "00000036x", "99999999999"}) {
    SCOPED_TRACE(period);
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    // One dialog serves the whole loop, so the code is cleared each time; still 0 afterwards means
    // that the refusal set no result.
    dlg_->SetReturnCode(0);
    Purge(period);
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(kPeriodMessage, ui().boxes[0].text);
    EXPECT_TRUE(dlg_->IsShown());
    EXPECT_EQ(0, dlg_->GetReturnCode());
  }
  // The focus goes back to the period.
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg_->m_wndPeriod ||
                                     (wxWindow::FindFocus() != nullptr &&
                                      wxWindow::FindFocus()->GetParent() == dlg_->m_wndPeriod); },
                        std::chrono::seconds(2)));
}

TEST_F(PurgeDlgTest, AcceptsOneAndThirtySix) {
  // The diary is empty, so a period that passes the check ends at the "nothing to purge" box. "03"
  // shows that a leading zero is accepted.
  for (const char* period : {"1", "36", "03"}) {
    SCOPED_TRACE(period);
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    Purge(period);
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(kNothingMessage, ui().boxes[0].text);  // past the period check
  }
}

// The test environment pins the time zone (and puts it back afterwards).
class PurgeCutOffTest : public ZolmTest {};

TEST_F(PurgeCutOffTest, FirstDayOfTheMonthSoManyMonthsBack) {
  // The day and the time of day are dropped and whole months counted back, over the year's end if
  // need be: 20 March 2009 less 3 is 1 December 2008, and 31 January 2010 less 1 is 1 December
  // 2009.
  struct Case {
    CTime now;
    int months;
    CTime cutOff;
  } cases[] = {
      {CTime(2009, 3, 20, 15, 30, 0), 3, CTime(2008, 12, 1, 0, 0, 0)},
      {CTime(2010, 1, 1, 0, 0, 0), 12, CTime(2009, 1, 1, 0, 0, 0)},
      {CTime(2010, 1, 31, 23, 59, 59), 1, CTime(2009, 12, 1, 0, 0, 0)},
      {CTime(2010, 5, 10, 8, 0, 0), 36, CTime(2007, 5, 1, 0, 0, 0)},
      {CTime(2010, 12, 1, 0, 0, 0), 11, CTime(2010, 1, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.GetTime());
    EXPECT_EQ(c.cutOff.GetTime(), GetPurgeCutOff(c.now, c.months).GetTime());
  }
}

TEST_F(PurgeDlgTest, NothingOlderThanTheCutOffSaysSoAndStays) {
  const CTime cutOff(2008, 12, 1, 0, 0, 0);
  // Exactly at the cut-off is not older.
  StoreMeal(cutOff, 0, 1);
  StoreWorkout(cutOff, 0, 1);
  StoreHealth(cutOff);
  // Another profile's old rows are not this profile's.
  g_currentProfileId = 2;
  StoreMeal(cutOff - CTimeSpan(86400), 0, 1);
  // Put back before Purge, so that the search for old rows runs for the fixture's profile again.
  g_currentProfileId = kProfile;

  ui().QueueAnswer(IDOK);
  Purge("3");
  EXPECT_EQ(std::vector<std::string>{kNothingMessage}, BoxTexts());
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui().boxes[0].flags & MB_ICONMASK);
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_EQ(1, Rows("Meal"));
}

TEST_F(PurgeDlgTest, EachKindOfOldRecordCounts) {
  // One second before the cut-off, 30 November 2008 at 23:59:59: the latest moment that still
  // counts as older.
  const CTime older = CTime(2008, 12, 1, 0, 0, 0) - CTimeSpan(1);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    // The answer is No, so the last pass's row is still there; without this it could raise the
    // question in place of the kind under test.
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Meal; DELETE FROM Meal_Item; DELETE FROM Workout; "
                              "DELETE FROM Workout_Set; DELETE FROM Health;"));
    if (kind == 0) StoreMeal(older, 0, 1);
    if (kind == 1) StoreWorkout(older, 0, 1);
    if (kind == 2) StoreHealth(older);
    ui().boxes.clear();
    ui().QueueAnswer(IDNO);
    Purge("3");
    EXPECT_EQ(std::vector<std::string>{kQuestion}, BoxTexts());
    // Answering No hid the dialog; the next pass needs it open again.
    dlg_->Show();
  }
}

TEST_F(PurgeDlgTest, NoClosesWithCancelAndDeletesNothing) {
  StoreMeal(CTime(2008, 11, 30, 23, 59, 59), 0, 2);
  const std::string before = DumpDiary();
  ui().QueueAnswer(IDNO);
  Purge("3");
  ASSERT_EQ(std::vector<std::string>{kQuestion}, BoxTexts());
  // The mask leaves just the button bits, so the icon plays no part in this comparison.
  EXPECT_EQ(static_cast<UINT>(MB_YESNO), ui().boxes[0].flags & MB_TYPEMASK);
  EXPECT_EQ(IDCANCEL, dlg_->GetReturnCode());
  EXPECT_FALSE(dlg_->IsShown());
  EXPECT_EQ(before, DumpDiary());
}

TEST_F(PurgeDlgTest, YesPurgesOlderRowsAndClosesWithOk) {
  StoreMeal(CTime(2008, 11, 30, 23, 59, 59), 0, 2);
  StoreWorkout(CTime(2008, 6, 1, 10, 0, 0), 0, 1);
  StoreHealth(CTime(2008, 12, 1, 0, 0, 0));
  ui().QueueAnswer(IDYES);
  // Answers the closing report. Both answers are queued up front because both boxes open within
  // the one OnOK.
  ui().QueueAnswer(IDOK);
  Purge("3");
  EXPECT_EQ((std::vector<std::string>{kQuestion, "Purge completed."}), BoxTexts());
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(0, Rows("Meal"));
  // Items must go with their meal, or they would stay behind without a parent.
  EXPECT_EQ(0, Rows("Meal_Item"));
  EXPECT_EQ(0, Rows("Workout"));
  EXPECT_EQ(1, Rows("Health"));  // at the cut-off: kept
}

TEST_F(PurgeDlgTest, AFailedPurgeSaysSoAndStillClosesWithOk) {
  StoreMeal(CTime(2008, 11, 30, 23, 59, 59), 0, 2);
  // Makes the delete from Meal fail, so the old meal has to be there still at the end.
  FailOn("DELETE", "Meal");
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  Purge("3");
  EXPECT_EQ((std::vector<std::string>{
                kQuestion,
                "The purge could not be completed successfully, and some old data might still exist."}),
            BoxTexts());
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui().boxes[1].flags & MB_ICONMASK);
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(1, Rows("Meal"));
}

}  // namespace
