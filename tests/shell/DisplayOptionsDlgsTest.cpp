// The display and calculation options: each check box against its setting,
// the points target, the energy adjustments and the pace unit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gui/WxText.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "tests/shell/OptionsTestFixture.h"

namespace {

// Opens the options dialogs, works their controls and compares the outcome with the profile. A
// case sets the profile first, since the opened dialog shows its values, then edits, closes with
// OK or Cancel and reads the profile again. Message boxes are answered from a queue, so an answer
// goes in before the OnOK that raises the box, and TakeBoxes returns the texts shown. A return
// code of 0 means the dialog has not closed.
class DisplayOptionsDlgsTest : public OptionsTest {};

// Ties a check box's label to the setting it edits. The box is found by a function because the
// loop makes new dialogs; that function casts the base pointer down without a check, so a binding
// may only be used with the dialog class it is listed under.
struct CheckBinding {
  const char* text;
  std::function<wxCheckBox*(CDialogEx*)> box;
  std::int32_t CUserProfile::*setting;
};

}  // namespace

TEST_F(DisplayOptionsDlgsTest, CheckBoxesFollowTheirSettingsOkStoresCancelDoesNot) {
  using W = CWktOptionsDlg;
  using H = CHltOptionsDlg;
  using C = CDisplayOptionsDlg;
  const struct {
    std::function<CDialogEx*()> make;
    std::vector<CheckBinding> checks;
  } dialogs[] = {
      {[] { return new W(nullptr); },
       {{"Use &seconds with workout duration", [](CDialogEx* d) { return static_cast<W*>(d)->m_wndUseSeconds; }, &CUserProfile::UseSeconds},
        {"Copy the exercises/intervals of the previous workout when adding a workout.", [](CDialogEx* d) { return static_cast<W*>(d)->m_wndUsePrevSets; }, &CUserProfile::UsePrevSets},
        {"Use 2 &decimals with distance (e.g. 1.75 mi - 2.25 km)", [](CDialogEx* d) { return static_cast<W*>(d)->m_wndUse2Dec; }, &CUserProfile::Use2DecWithDist},
        {"Show &activity names on activity lists", [](CDialogEx* d) { return static_cast<W*>(d)->m_wndShowNames; }, &CUserProfile::ShowNamesDaily}}},
      {[] { return new H(nullptr); },
       {{"Show Body Mass Index (BMI) next to weight.", [](CDialogEx* d) { return static_cast<H*>(d)->m_wndShowBMI; }, &CUserProfile::ShowBMI},
        {"Show blood pressure assessment.", [](CDialogEx* d) { return static_cast<H*>(d)->m_wndShowBpClass; }, &CUserProfile::ShowBpClass},
        {"Show &emoticons", [](CDialogEx* d) { return static_cast<H*>(d)->m_wndEmoticons; }, &CUserProfile::UseEmoticons}}},
      {[] { return new C(nullptr); },
       {{"Use enhanced &graphics", [](CDialogEx* d) { return static_cast<C*>(d)->m_wnd3DEffect; }, &CUserProfile::Use3DEffect},
        {"&Zoom graphics", [](CDialogEx* d) { return static_cast<C*>(d)->m_wndZoom; }, &CUserProfile::ZoomGraphs},
        {"Show average when applicable", [](CDialogEx* d) { return static_cast<C*>(d)->m_wndShowAvg; }, &CUserProfile::ShowAvg}}},
  };
  for (const auto& d : dialogs) {
    for (const CheckBinding& check : d.checks) {
      SCOPED_TRACE(check.text);
      // Both starting values are needed to show that the box follows the setting. With 0 the box
      // opens clear and is ticked, Cancel leaves 0 and OK stores 1; with 1 it runs the other way.
      for (int value : {0, 1}) {
        profile().*check.setting = value;
        CDialogEx* dlg = Open(d.make());
        wxCheckBox* box = check.box(dlg);
        EXPECT_EQ(check.text, FromWx(box->GetLabel()));
        EXPECT_EQ(value != 0, box->GetValue());
        box->SetValue(value == 0);
        dlg->CloseDialog(IDCANCEL);
        EXPECT_EQ(value, profile().*check.setting);
        // The first dialog has closed, and Cancel left the setting alone, so a second one starts
        // from the same value and repeats the flip, this time to be stored.
        dlg = Open(d.make());
        check.box(dlg)->SetValue(value == 0);
        // The button's event is sent instead of calling OnOK, so the path from the button to the
        // stored setting is covered too.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg->ProcessWindowEvent(ok);
        EXPECT_EQ(IDOK, dlg->GetReturnCode());
        EXPECT_EQ(value == 0 ? 1 : 0, profile().*check.setting);
      }
    }
  }
}

TEST_F(DisplayOptionsDlgsTest, WeeksStartOnTheLocalesSaturdaySundayOrMonday) {
  for (int day : {0, 1, 2}) {
    SCOPED_TRACE(day);
    profile().PrefFirstWeekday = day;
    auto* dlg = Open(new CWktOptionsDlg(nullptr));
    ASSERT_EQ(3u, dlg->m_wndFirstWeekday->GetCount());
    EXPECT_EQ("Saturday", FromWx(dlg->m_wndFirstWeekday->GetString(0)));
    EXPECT_EQ("Sunday", FromWx(dlg->m_wndFirstWeekday->GetString(1)));
    EXPECT_EQ("Monday", FromWx(dlg->m_wndFirstWeekday->GetString(2)));
    EXPECT_EQ(day, dlg->m_wndFirstWeekday->GetSelection());
    // The next entry, wrapping at the end, differs from the stored one: 0 gives 1, 1 gives 2 and 2
    // gives 0. The setting holds the list index itself.
    dlg->m_wndFirstWeekday->SetSelection((day + 1) % 3);
    dlg->OnOK();
    EXPECT_EQ((day + 1) % 3, profile().PrefFirstWeekday);
  }
  auto* charts = Open(new CDisplayOptionsDlg(nullptr));
  EXPECT_EQ("Some options do not apply to all charts.", FromWx(charts->m_wndNote->GetLabel()));
  EXPECT_EQ(wxColour(0x40, 0x40, 0x40), charts->m_wndNote->GetForegroundColour());
}

TEST_F(DisplayOptionsDlgsTest, PointsTargetFollowsItsBoxAndIsAskedForWhenZero) {
  profile().UsePoints = 0;
  profile().DailyPoints = 0;
  auto* dlg = Open(new CMealOptionsDlg(nullptr));
  EXPECT_EQ(100, dlg->m_wndTargetSpin->GetMax());
  EXPECT_EQ(0, dlg->m_wndTargetSpin->GetMin());
  EXPECT_FALSE(dlg->m_wndTarget->IsEnabled());
  EXPECT_FALSE(dlg->m_wndTargetLabel->IsEnabled());
  EXPECT_FALSE(dlg->m_wndTargetSpin->IsEnabled());
  // SetValue on a check box sends no event, so the click handler that enables the target's
  // controls is called by hand.
  dlg->m_wndUsePoints->SetValue(true);
  dlg->OnUsePointsClicked();
  EXPECT_TRUE(dlg->m_wndTarget->IsEnabled());
  EXPECT_TRUE(dlg->m_wndTargetSpin->IsEnabled());

  for (const char* empty : {"0", ""}) {
    SCOPED_TRACE(empty);
    dlg->m_wndTarget->ChangeValue(empty);
    ui().QueueAnswer(IDYES);
    // Clears the code so that the 0 checked below shows that this OnOK left the dialog open.
    dlg->SetReturnCode(0);
    dlg->OnOK();
    EXPECT_EQ(std::vector<std::string>{"Do you want to enter your daily points target?"}, TakeBoxes());
    EXPECT_EQ(0, dlg->GetReturnCode());
    EXPECT_EQ(0, profile().UsePoints);
  }
  // No accepts a target of zero. The field is still empty from the loop's last pass, so the points
  // are switched on with 0 stored.
  ui().QueueAnswer(IDNO);
  dlg->OnOK();
  EXPECT_EQ(1u, TakeBoxes().size());
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(1, profile().UsePoints);
  EXPECT_EQ(0, profile().DailyPoints);

  dlg = Open(new CMealOptionsDlg(nullptr));
  EXPECT_TRUE(dlg->m_wndTarget->IsEnabled());
  dlg->m_wndTarget->ChangeValue("25");
  dlg->OnOK();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(25, profile().DailyPoints);
}

TEST_F(DisplayOptionsDlgsTest, EnergyAdjustmentsStayWithinAHundredPercent) {
  const char* kBmr = "The BMR adjustment must be between -100 and 100";
  const char* kWorkout = "The workout adjustment must be between -100 and 100";
  // The BMR value is checked and stored before the workout value. So 101 stops at the first
  // message and keeps the old 7 and 8, while 10 with -101 stores the 10 and keeps only the 8. The
  // limits themselves are allowed, and an empty field counts as 0.
  const struct {
    const char *bmr, *workouts;
    const char* message;
    int storedBmr, storedWorkouts;
  } cases[] = {
      {"-100", "100", "", -100, 100}, {"101", "0", kBmr, 7, 8}, {"10", "-101", kWorkout, 10, 8},
      {"", "", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bmr) + " " + c.workouts);
    profile().BMRAdjustment = 7;
    profile().WorkoutAdjustment = 8;
    auto* dlg = Open(new CEnergyCalcOptionsDlg(nullptr));
    EXPECT_EQ("7", FromWx(dlg->m_wndBmr->GetValue()));
    EXPECT_EQ(-100, dlg->m_wndBmrSpin->GetMin());
    EXPECT_EQ(100, dlg->m_wndWorkoutsSpin->GetMax());
    EXPECT_FALSE(dlg->m_wndBmr->m_bAllowDecimals);
    EXPECT_FALSE(dlg->m_wndWorkouts->m_bAllowDecimals);
    dlg->m_wndBmr->ChangeValue(c.bmr);
    dlg->m_wndWorkouts->ChangeValue(c.workouts);
    if (*c.message) ui().QueueAnswer(IDOK);
    dlg->OnOK();
    EXPECT_EQ(*c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}, TakeBoxes());
    EXPECT_EQ(*c.message ? 0 : IDOK, dlg->GetReturnCode());
    EXPECT_EQ(c.storedBmr, profile().BMRAdjustment);
    EXPECT_EQ(c.storedWorkouts, profile().WorkoutAdjustment);
  }
}

TEST_F(DisplayOptionsDlgsTest, PaceUnitsComeFromTheCaller) {
  const std::vector<std::string> units = {"mi/h", "km/h", "per mi", "per km"};
  auto* dlg = new CPaceOptionsDlg(units, nullptr);
  // The choice is handed over in m_nSelected before the dialog opens, and the same field carries
  // the new index back after OK.
  dlg->m_nSelected = 2;
  Open(dlg);
  ASSERT_EQ(4u, dlg->m_wndUnit->GetCount());
  EXPECT_EQ("per km", FromWx(dlg->m_wndUnit->GetString(3)));
  EXPECT_EQ(2, dlg->m_wndUnit->GetSelection());
  EXPECT_EQ(nullptr, dlg->GetParent());
  dlg->m_wndUnit->SetSelection(1);
  dlg->OnOK();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(1, dlg->m_nSelected);
}
