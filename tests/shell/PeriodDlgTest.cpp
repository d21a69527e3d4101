// The period chooser: which types it offers, when its date fields are
// enabled, the week its drop-down calendars start on, and what OK returns.
#include <gtest/gtest.h>
#include <wx/radiobut.h>

#include "controls/DateField.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "shell/dialogs/PeriodDlg.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

class PeriodDlgTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The current profile and the diet goals are global, so the tests start from blank ones. The
    // profile is put back afterwards, and the goals record is left blank again.
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
    SetClockForTest(CTime(2026, 3, 15, 10, 0, 0).GetTime());
  }
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    g_currentProfile = saved_;
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
    ResetClock();
    ZolmTest::TearDown();
  }
  // Destroys the previous dialog first, so a test may call it repeatedly. Globals such as the diet
  // goal or the first weekday must be set before the call for the new dialog to see them.
  CPeriodDlg* Open(int type, bool byWeek) {
    if (dlg_) dlg_->Destroy();
    dlg_ = new CPeriodDlg();
    dlg_->m_nType = type;
    dlg_->m_from = CTime(2026, 2, 1, 0, 0, 0);
    dlg_->m_to = CTime(2026, 2, 28, 23, 59, 59);
    dlg_->m_bOfferByWeek = byWeek ? TRUE : FALSE;
    dlg_->Show();
    return dlg_;
  }
  // Gives the type whose radio button is checked, or -1 if none is. It also records a failure when
  // more than one is checked.
  int Checked() const {
    int checked = -1;
    for (int type = 0; type < kPeriodTypeCount; ++type)
      if (dlg_->GetRadio(type)->GetValue()) {
        EXPECT_EQ(-1, checked) << "two radios checked";
        checked = type;
      }
    return checked;
  }
  // Fills in the body data and a goal that runs from 1 March to 1 June 2026, so the clock set in
  // SetUp, 15 March, falls inside it.
  static void SetDietGoal() {
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 170.0f;
    g_currentProfile.Weight = 70.0f;
    g_currentProfile.Year = 1980;
    SDIETGOALS goals;
    goals.nMode = 0;
    goals.fStartWeight = 80.0f;
    goals.fGoalWeight = 70.0f;
    goals.nDailyEnergy = -500;
    goals.nStartDate = static_cast<std::int32_t>(CTime(2026, 3, 1, 0, 0, 0).GetTime());
    goals.nEndDate = static_cast<std::int32_t>(CTime(2026, 6, 1, 0, 0, 0).GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }

  CPeriodDlg* dlg_ = nullptr;
  CUserProfile saved_;
};

TEST_F(PeriodDlgTest, OfferedTypesAndEnabledControls) {
  // Ids of the types above 10.
  EXPECT_EQ(1049, CPeriodDlg::RadioId(11));
  // The ids are not a fixed distance from the types: from 10 to 11 the id rises by one, but from
  // 11 to 14 it rises by five.
  EXPECT_EQ(1054, CPeriodDlg::RadioId(14));
  EXPECT_EQ(1056, CPeriodDlg::RadioId(16));
  EXPECT_EQ(1048, CPeriodDlg::RadioId(10));

  struct {
    const char* name;
    int type;
    bool byWeek;
    bool dietGoal;
    int checked;
  } cases[] = {
      {"a report forces past 30 days", 3, false, false, kPeriodPast30Days},
      {"a by-week type is kept where offered", 12, true, false, 12},
      {"custom", kPeriodCustom, true, false, kPeriodCustom},
      {"diet start without a goal checks nothing", kPeriodFromDietStart, true, false, -1},
      {"diet start with a goal", kPeriodFromDietStart, true, true, kPeriodFromDietStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The goal is global, so it is cleared for each case; otherwise one case's goal would carry
    // over into the next.
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
    if (c.dietGoal) SetDietGoal();
    Open(c.type, c.byWeek);
    EXPECT_EQ(c.checked, Checked());
    // The stored type must be corrected along with the radio buttons: asking for the diet start
    // without a goal leaves -1 in both.
    EXPECT_EQ(c.checked, dlg_->m_nType);
    for (int type = 11; type <= 14; ++type) EXPECT_EQ(c.byWeek, dlg_->GetRadio(type)->IsShown());
    EXPECT_EQ(c.dietGoal, dlg_->GetRadio(kPeriodFromDietStart)->IsEnabled());
    EXPECT_EQ(c.checked == kPeriodCustom, dlg_->m_wndFrom->IsEnabled());
    EXPECT_EQ(c.checked == kPeriodCustom, dlg_->m_wndTo->IsEnabled());
  }

  // With no type chosen OK does nothing; Cancel stays the way out.
  g_dietGoalsRecord = CTypedName(kTypeDietGoals);
  Open(kPeriodFromDietStart, true);
  ASSERT_EQ(-1, dlg_->m_nType);
  dlg_->OnOK();
  EXPECT_TRUE(dlg_->IsShown());
  // Clicking the custom radio enables the date fields, another disables them.
  dlg_->OnRadio(kPeriodCustom);
  EXPECT_TRUE(dlg_->m_wndFrom->IsEnabled());
  EXPECT_EQ(kPeriodCustom, Checked());
  dlg_->OnRadio(2);
  EXPECT_FALSE(dlg_->m_wndFrom->IsEnabled());
  EXPECT_FALSE(dlg_->m_wndTo->IsEnabled());
  EXPECT_EQ(2, Checked());
}

TEST_F(PeriodDlgTest, DropDownWeekAndOkReturnsTheChoice) {
  // The drop-down's first column: Saturday, Sunday, Monday (0 = Monday).
  const int expected[] = {5, 6, 0};
  // The setting counts from Saturday and the grid from Monday, so setting 0 becomes column day 5,
  // 1 becomes 6 and 2 becomes 0.
  for (int setting = 0; setting < 3; ++setting) {
    SCOPED_TRACE(setting);
    g_currentProfile.PrefFirstWeekday = setting;
    Open(kPeriodCustom, true);
    // The grid is fetched after the drop-down has been opened, and checked for null before it is
    // used.
    dlg_->m_wndFrom->OpenDropDown();
    CWeekStartMonthGrid* grid = dlg_->m_wndFrom->GetDropDownGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(expected[setting], grid->GetFirstWeekday());
    EXPECT_EQ(expected[setting], grid->GetLayout().FirstWeekday());
    dlg_->m_wndFrom->CloseDropDown();
  }

  // A day picked in the drop-down becomes the date, its time kept; from
  // after to is accepted.
  Open(kPeriodCustom, true);
  dlg_->m_wndTo->OpenDropDown();
  dlg_->m_wndTo->GetDropDownGrid()->PickDay(SGridDay{2026, 1, 10});
  // The picked day reaches the field through the event loop, so the test waits for it. The field
  // starts on the 28th, so a 10 can only come from the pick.
  PumpUntil([this] { return dlg_->m_wndTo->GetDate().GetDay() == 10; });
  dlg_->OnOK();
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(kPeriodCustom, dlg_->m_nType);
  EXPECT_EQ(CTime(2026, 2, 1, 0, 0, 0), dlg_->m_from);
  // The end was 28 February at 23:59:59. The pick replaces the day and month and keeps the time,
  // even though the end now lies before the start.
  EXPECT_EQ(CTime(2026, 1, 10, 23, 59, 59), dlg_->m_to);
}

}  // namespace
