// The goal dialog on a real diary: its lists and type rules, the refusals
// and the no-data message, the outcome with its icon and chart, and the
// choices kept on Close (not on Escape).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "charts/gui/ChartCtrl.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/records/Health.h"
#include "core/system/GlobalState.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/tracking/GoalsDlg.h"

namespace {

class GoalsDialog : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    g_currentProfile.Goal = SPROFILEGOAL();
  }
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  CGoalsDlg* Open() {
    if (dlg_) dlg_->Destroy();
    dlg_ = new CGoalsDlg(&doc(), nullptr);
    dlg_->Show();
    return dlg_;
  }
  void AddWorkout(const CTime& date, int seconds) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(seconds);
    workout.Activity = 1;
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  static std::string Items(wxChoice* choice) {
    std::string text;
    for (unsigned i = 0; i < choice->GetCount(); ++i) text += FromWx(choice->GetString(i)) + "|";
    return text;
  }

  // The first and last day the dialog shows, "yyyy-mm-dd yyyy-mm-dd".
  static std::string Dates(CGoalsDlg* dlg) {
    auto day = [](const CTime& t) {
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay());
      return std::string(text);
    };
    return day(dlg->m_wndFrom->GetDate()) + " " + day(dlg->m_wndTo->GetDate());
  }

  CGoalsDlg* dlg_ = nullptr;
};

TEST_F(GoalsDialog, ListsTypesAndPeriods) {
  auto* dlg = Open();
  EXPECT_EQ("Goal", FromWx(dlg->GetTitle()));
  EXPECT_EQ("Weight (loss)|Weight (gain)|Duration|Distance|", Items(dlg->m_wndType));
  EXPECT_EQ("This week|This month|This year|Last week|Last month|Last year|Other...|", Items(dlg->m_wndPeriod));
  EXPECT_EQ(0, dlg->m_wndType->GetSelection());
  EXPECT_EQ("kg", FromWx(dlg->m_wndWeightUnit->GetLabel()));
  EXPECT_TRUE(dlg->m_wndWeightUnit->IsShown());
  EXPECT_FALSE(dlg->m_wndUnit->IsShown());
  EXPECT_EQ(0, dlg->GetOutcomeIcon());
  EXPECT_FALSE(dlg->m_wndFrom->IsEnabled());

  dlg->m_wndValue->ChangeValue("12");
  dlg->m_wndType->SetSelection(2);
  dlg->OnTypeChanged();
  EXPECT_EQ("Hours|Minutes|", Items(dlg->m_wndUnit));
  EXPECT_TRUE(dlg->m_wndUnit->IsShown());
  EXPECT_FALSE(dlg->m_wndWeightUnit->IsShown());
  EXPECT_EQ("", FromWx(dlg->m_wndValue->GetValue()));
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg->m_wndValue; }));
  dlg->m_wndType->SetSelection(3);
  dlg->OnTypeChanged();
  EXPECT_EQ("mi|km|m|f|yd|", Items(dlg->m_wndUnit));

  // Other... enables the dates; another period disables them and shows
  // its own; Other... again has its dates back.
  dlg->m_wndPeriod->SetSelection(CGoalsDlg::kOtherPeriod);
  dlg->OnPeriodChanged();
  EXPECT_TRUE(dlg->m_wndFrom->IsEnabled());
  dlg->m_wndFrom->SetDate(CTime(2024, 1, 2, 0, 0, 0));
  dlg->m_wndPeriod->SetSelection(1);
  dlg->OnPeriodChanged();
  EXPECT_FALSE(dlg->m_wndTo->IsEnabled());
  EXPECT_EQ("2024-05-01 2024-05-31", Dates(dlg));
  dlg->m_wndPeriod->SetSelection(CGoalsDlg::kOtherPeriod);
  dlg->OnPeriodChanged();
  EXPECT_EQ(CTime(2024, 1, 2, 0, 0, 0).GetTime(), dlg->m_wndFrom->GetDate().GetTime());
}

// Before a weight goal is kept, the dialog opens on the diet's target
// weight, charted over the period at once: not on "0" and a blank chart.
TEST_F(GoalsDialog, OpensOnTheDietsTargetWeightCharted) {
  const CTypedName savedGoals = g_dietGoalsRecord;
  const CUserProfile savedProfile = g_currentProfile;
  g_currentProfile.Gender = 0;
  g_currentProfile.Height = 165;
  g_currentProfile.Weight = 70;
  g_currentProfile.Year = 1990;
  SDIETGOALS goals;
  goals.nMode = 0;
  goals.fStartWeight = 70;
  goals.fGoalWeight = 63;
  goals.nDailyEnergy = -500;
  goals.nStartDate = static_cast<std::int32_t>(CTime(2024, 5, 1, 0, 0, 0).GetTime());
  goals.nEndDate = static_cast<std::int32_t>(CTime(2024, 8, 1, 0, 0, 0).GetTime());
  WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  CHealth weighed;
  weighed.Date = CTime(2024, 5, 6, 7, 0, 0);
  weighed.Weight = 68.5f;
  ASSERT_TRUE(db().AddHealth(weighed));
  g_currentProfile.Goal.Period = 1;  // this month
  auto* dlg = Open();
  EXPECT_EQ(0, dlg->m_wndType->GetSelection());  // a loss: 63 lies below 70
  EXPECT_EQ("63", FromWx(dlg->m_wndValue->GetValue()));
  EXPECT_EQ("kg", FromWx(dlg->m_wndWeightUnit->GetLabel()));
  ASSERT_EQ(2, dlg->m_wndChart->m_series.GetSize());
  EXPECT_FALSE(dlg->m_wndChart->m_series[1].m_points.GetSize() == 0);
  EXPECT_EQ(2, dlg->GetOutcomeIcon());  // not yet
  EXPECT_TRUE(ui().boxes.empty());
  dlg->Destroy();
  dlg_ = nullptr;
  // With body weights shown to their tenth, the target weight shows its
  // decimal as every other weight does.
  g_currentProfile.Use1DecWithBodyWeight = 1;
  dlg = Open();
  EXPECT_EQ(FormatLocaleNumber(63.0, 1), FromWx(dlg->m_wndValue->GetValue()));
  dlg->Destroy();
  dlg_ = nullptr;
  g_dietGoalsRecord = savedGoals;
  g_currentProfile = savedProfile;
}

// The value's label says what the value is for the goal's type, and each
// period shows its first and last day (Friday 10 May 2024, weeks from
// Monday).
TEST_F(GoalsDialog, TheValueIsNamedAndThePeriodShowsItsDays) {
  g_currentProfile.PrefFirstWeekday = 2;
  auto* dlg = Open();
  const char* labels[] = {"Target weight:", "Target weight:", "Total duration:", "Total distance:"};
  for (int type = 0; type < 4; ++type) {
    dlg->m_wndType->SetSelection(type);
    dlg->OnTypeChanged();
    EXPECT_EQ(labels[type], FromWx(dlg->m_wndValueLabel->GetLabel())) << type;
  }
  const char* periods[] = {"2024-05-06 2024-05-12", "2024-05-01 2024-05-31", "2024-01-01 2024-12-31",
                           "2024-04-29 2024-05-05", "2024-04-01 2024-04-30", "2023-01-01 2023-12-31"};
  for (int i = 0; i < 6; ++i) {
    dlg->m_wndPeriod->SetSelection(i);
    dlg->OnPeriodChanged();
    EXPECT_EQ(periods[i], Dates(dlg)) << i;
  }
}

TEST_F(GoalsDialog, UpdateChartsTheDurationAndClosingKeepsTheChoices) {
  auto* dlg = Open();
  dlg->m_wndType->SetSelection(2);
  dlg->OnTypeChanged();
  dlg->m_wndPeriod->SetSelection(1);  // this month
  dlg->OnPeriodChanged();
  ui().QueueAnswer(IDOK);
  dlg->OnUpdate();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Please enter a goal value.", ui().boxes[0].text);

  // No workouts this month: the message, the neutral icon, no series.
  dlg->m_wndValue->ChangeValue("10");
  ui().QueueAnswer(IDOK);
  dlg->OnUpdate();
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("There is no data to display for that period.", ui().boxes[1].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui().boxes[1].flags & MB_ICONMASK);
  EXPECT_EQ(0, dlg->GetOutcomeIcon());
  EXPECT_EQ(0, dlg->m_wndChart->m_series.GetSize());

  // 9 h 30 min of 10 hours.
  AddWorkout(CTime(2024, 5, 2, 9, 0, 0), 3 * 3600);
  AddWorkout(CTime(2024, 5, 6, 9, 0, 0), 3 * 3600);
  AddWorkout(CTime(2024, 5, 9, 9, 0, 0), 3 * 3600 + 1800);
  dlg->OnUpdate();
  EXPECT_EQ("You have completed 9:30 and need to add 0:30 to achieve your goal.",
            FromWx(dlg->m_wndOutcome->GetLabel()));
  EXPECT_EQ(2, dlg->GetOutcomeIcon());
  ASSERT_EQ(2, dlg->m_wndChart->m_series.GetSize());
  const CDataPointColl& line = dlg->m_wndChart->m_series[0].m_points;
  const int n = line.GetSize();
  ASSERT_GT(n, 1);
  EXPECT_DOUBLE_EQ(3, line[0].m_value);
  EXPECT_DOUBLE_EQ(10, line[n - 1].m_value);
  EXPECT_EQ(n, dlg->m_wndChart->m_series[1].m_points.GetSize());

  // Close keeps the choices: 72.55 is kept as 725 and shows as 72.5.
  dlg->m_wndValue->ChangeValue("72.55");
  dlg->m_wndUnit->SetSelection(1);
  dlg->OnClose();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  const SPROFILEGOAL& goal = g_currentProfile.Goal;
  EXPECT_EQ(2, goal.Type);
  EXPECT_EQ(725, goal.Value);
  EXPECT_EQ(1, goal.ValueType);
  EXPECT_EQ(1, goal.Period);
  EXPECT_NE(0, goal.Start);
  dlg = Open();
  EXPECT_EQ(2, dlg->m_wndType->GetSelection());
  EXPECT_EQ(FormatLocaleNumber(72.5, 0), FromWx(dlg->m_wndValue->GetValue()));
  EXPECT_EQ(1, dlg->m_wndUnit->GetSelection());
  EXPECT_EQ(1, dlg->m_wndPeriod->GetSelection());

  // Escape keeps nothing.
  dlg->m_wndType->SetSelection(0);
  dlg->OnTypeChanged();
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(dlg->m_wndValue);
  dlg->ProcessWindowEvent(escape);
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
  EXPECT_EQ(2, g_currentProfile.Goal.Type);
}

}  // namespace
