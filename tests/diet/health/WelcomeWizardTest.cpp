// The welcome wizard driven page by page without its modal loop: order and
// buttons, the refusal of Cancel, the profile name, the personal checks,
// food points and the workout preferences.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "core/food/EnergyNeed.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/gui/WizardPictures.h"
#include "diet/health/HealthFeatures.h"
#include "diet/health/WelcomeWizard.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

class WelcomeWizardTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedProfile_ = g_currentProfile;
    savedGoals_ = g_dietGoalsRecord;
    g_currentProfile = CUserProfile();
    g_currentProfile.Gender = -1;
    WriteDietGoals(SDIETGOALS{}, g_dietGoalsRecord.Blob);
  }
  void TearDown() override {
    if (wizard_) wizard_->Destroy();
    PumpIdle();
    g_dietGoalsRecord = savedGoals_;
    g_currentProfile = savedProfile_;
    ZolmTest::TearDown();
  }
  CWelcomeWizard* Open(bool firstRun) {
    if (wizard_) wizard_->Destroy();
    wizard_ = new CWelcomeWizard(nullptr, firstRun);
    wizard_->Show();
    wizard_->StartPages();
    PumpIdle();
    return wizard_;
  }
  std::string TakeBox() {
    if (ui().boxes.empty()) return "";
    std::string text = ui().boxes.back().text;
    ui().boxes.clear();
    return text;
  }
  void Next(int answer = 0) {
    if (answer) ui().QueueAnswer(answer);
    wizard_->PressNext();
  }
  // Fills the personal page with valid metric values.
  void FillPersonal() {
    CWelcomePersonalInfo* p = wizard_->m_pPersonal;
    p->m_wndGender->SetSelection(1);
    p->m_wndYear->SetValue(wxString::Format("%d", CTime::GetCurrentTime().GetYear() - 40));
    p->m_wndWeight->SetValue("80");
    p->m_wndHeightMajor->SetValue("1");
    p->m_wndHeightMinor->SetValue("80");
    p->m_wndActivity->SetSelection(1);
  }
  CWelcomeWizard* wizard_ = nullptr;
  CUserProfile savedProfile_;
  CTypedName savedGoals_;
};

}  // namespace

TEST_F(WelcomeWizardTest, FirstRunWalksEveryPageWithItsButtonsAndCannotBeCancelled) {
  CWelcomeWizard* w = Open(true);
  EXPECT_EQ("Welcome to Halvetra", FromWx(w->GetTitle()));
  // The welcome page's picture (222) at its left.
  auto* picture = dynamic_cast<wxStaticBitmap*>(w->m_pWelcome->FindWindow(CWelcomeToZyn::IDC_PICTURE));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(kWelcomePictureWidth, kWelcomePictureHeight));
  EXPECT_FALSE(w->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(w->HasFlag(wxSYSTEM_MENU));
  EXPECT_FALSE(w->GetCancelButton()->IsShown());
  struct Step {
    CWizardPage* page;
    unsigned buttons;
  };
  const unsigned backNext = kWizardBack | kWizardNext;
  const std::vector<Step> steps = {
      {w->m_pWelcome, kWizardNext}, {w->m_pProfile, backNext},  {w->m_pUnits, backNext},
      {w->m_pPersonal, backNext},   {w->m_pUsage, backNext},    {w->m_pWeightGoal, backNext},
      {w->m_pDuration, backNext},   {w->m_pSummary, backNext},  {w->m_pPlan, backNext},
      {w->m_pPoints, backNext},     {w->m_pWorkouts, kWizardBack | kWizardFinishButton},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(steps[i].page, w->GetActivePage()) << TakeBox();
    EXPECT_EQ(steps[i].buttons, w->GetWizardButtons());
    // Return goes on from every page: no button of the page holds the
    // focus, which would take Return as a click on it.
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_TRUE(focus);
    EXPECT_FALSE(steps[i].page->IsDescendant(focus) &&
                 (dynamic_cast<wxButton*>(focus) || dynamic_cast<CButtonEx*>(focus)))
        << FromWx(focus->GetLabel());
    w->PressCancel();
    EXPECT_FALSE(w->IsEnded());
    if (steps[i].page == w->m_pProfile) w->m_pProfile->m_wndName->SetValue("Ann");
    if (steps[i].page == w->m_pUnits) w->m_pUnits->m_wndMetric->SetValue(true);
    if (steps[i].page == w->m_pPersonal) FillPersonal();
    if (steps[i].page == w->m_pUsage) w->m_pUsage->m_wndFollow->SetValue(true);
    if (steps[i].page == w->m_pWeightGoal) {
      EXPECT_EQ("80", FromWx(w->m_pWeightGoal->m_wndInitial->GetValue()));  // from the personal page
      w->m_pWeightGoal->m_wndTarget->SetValue("75");
    }
    if (steps[i].page == w->m_pDuration) {
      w->m_pDuration->m_wndIn->SetValue(true);
      w->m_pDuration->OnRadio();
      w->m_pDuration->m_wndDuration->SetValue("10");
    }
    if (i + 1 < steps.size()) Next();
  }
  w->m_pWorkouts->m_wndFirstDay->SetSelection(2);
  w->m_pWorkouts->m_wndSeconds->SetValue(true);
  Next();
  EXPECT_EQ(kWizardFinish, w->GetResult());
  const CUserProfile& p = g_currentProfile;
  EXPECT_EQ("Ann", p.Name);
  EXPECT_EQ(1, p.PrefUnits);
  EXPECT_EQ(1, p.Gender);
  EXPECT_FLOAT_EQ(80.0f, p.Weight);
  EXPECT_FLOAT_EQ(180.0f, p.Height);
  EXPECT_EQ(1, p.ActivityLevel);
  EXPECT_EQ(2335, p.BMR);
  // The calculators and the Journal show the figure the wizard stored.
  EXPECT_EQ(2335, GetProfileBmr());
  EXPECT_EQ(2335, CalcDailyEnergyNeedOnDate(CTime::GetCurrentTime()));
  EXPECT_EQ(180, p.MaxHR);
  EXPECT_EQ(2, p.PrefFirstWeekday);
  EXPECT_EQ(1, p.UseSeconds);
  EXPECT_EQ(-551, GetDietGoals().nDailyEnergy);
  EXPECT_FALSE(w->m_bSyncDevice);
}

TEST_F(WelcomeWizardTest, AnAddedProfileStartsOnUnitsAndBackNeverChecks) {
  CWelcomeWizard* w = Open(false);
  EXPECT_EQ(nullptr, w->m_pWelcome);
  EXPECT_EQ(w->m_pUnits, w->GetActivePage());
  EXPECT_EQ(unsigned{kWizardNext}, w->GetWizardButtons());
  Next();
  ASSERT_EQ(w->m_pPersonal, w->GetActivePage());
  w->PressBack();  // empty fields: no message
  EXPECT_EQ(w->m_pUnits, w->GetActivePage());
  EXPECT_TRUE(ui().boxes.empty());
}

// An added profile's wizard is left by Cancel, Escape or the close box on
// every page; once something was entered, it asks first.
TEST_F(WelcomeWizardTest, AnAddedProfileCanBeLeftOnEveryPageAndAsksOnceSomethingWasEntered) {
  const std::vector<std::string> ways = {"cancel", "escape", "close"};
  const auto leave = [](CWelcomeWizard* w, const std::string& way) {
    if (way == "cancel") {
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(w->GetCancelButton());
      w->GetCancelButton()->GetEventHandler()->ProcessEvent(click);
    } else if (way == "escape") {
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = WXK_ESCAPE;
      key.SetEventObject(w);
      w->GetEventHandler()->ProcessEvent(key);
    } else {
      w->Close();
    }
  };
  CWelcomeWizard* w = Open(false);
  EXPECT_TRUE(w->HasFlag(wxCLOSE_BOX));
  EXPECT_TRUE(w->GetCancelButton()->IsShown());
  EXPECT_TRUE(w->GetCancelButton()->IsEnabled());
  const std::size_t count = w->GetPages().size();
  for (std::size_t i = 0; i < count; ++i) {
    for (const std::string& way : ways) {
      SCOPED_TRACE(std::to_string(i) + " " + way);
      w = Open(false);
      // Walking to a page as it opens enters nothing.
      w->SetActivePage(w->GetPages()[i]);
      leave(w, way);
      EXPECT_TRUE(w->IsEnded());
      EXPECT_EQ(IDCANCEL, w->GetResult());
      EXPECT_TRUE(ui().boxes.empty()) << TakeBox();
    }
  }

  // A weight typed: Cancel asks; No keeps the wizard with what was typed.
  w = Open(false);
  Next();
  ASSERT_EQ(w->m_pPersonal, w->GetActivePage());
  w->m_pPersonal->m_wndWeight->SetValue("80");
  ui().QueueAnswer(IDNO);
  leave(w, "escape");
  EXPECT_FALSE(w->IsEnded());
  EXPECT_EQ("Stop adding this profile? What you entered is not kept, and the profile is not added.",
            TakeBox());
  EXPECT_EQ("80", FromWx(w->m_pPersonal->m_wndWeight->GetValue()));
  ui().QueueAnswer(IDYES);
  leave(w, "close");
  EXPECT_TRUE(w->IsEnded());
  EXPECT_EQ(IDCANCEL, w->GetResult());
  EXPECT_FALSE(TakeBox().empty());
}

// The first start's wizard refuses Cancel and Escape, but its close box,
// which a window manager may draw whatever the style, is never a dead
// button: it ends the wizard (and the program) at once while nothing was
// entered, and asks first once something was.
TEST_F(WelcomeWizardTest, TheFirstStartsCloseBoxEndsTheWizardAndAsksOnceSomethingWasEntered) {
  CWelcomeWizard* w = Open(true);
  w->Close();
  EXPECT_TRUE(w->IsEnded());
  EXPECT_EQ(IDCANCEL, w->GetResult());
  EXPECT_TRUE(ui().boxes.empty()) << TakeBox();

  w = Open(true);
  Next();
  ASSERT_EQ(w->m_pProfile, w->GetActivePage());
  w->m_pProfile->m_wndName->SetValue("Ann");
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(key);
  EXPECT_FALSE(w->IsEnded());
  EXPECT_TRUE(ui().boxes.empty()) << TakeBox();
  ui().QueueAnswer(IDNO);
  w->Close();
  EXPECT_FALSE(w->IsEnded());
  EXPECT_EQ("Quit Halvetra without creating your profile? What you entered is not kept.", TakeBox());
  EXPECT_EQ("Ann", FromWx(w->m_pProfile->m_wndName->GetValue()));
  ui().QueueAnswer(IDYES);
  w->Close();
  EXPECT_TRUE(w->IsEnded());
  EXPECT_EQ(IDCANCEL, w->GetResult());
  EXPECT_FALSE(TakeBox().empty());
}

// A weight typed with a decimal the profile does not show (72.5 kg without
// "Use 1 decimal", shown "73" when the page is seen again), or shown in
// pounds after the units changed, is the weight typed when the page is left
// again untouched, not its rounding read back.
TEST_F(WelcomeWizardTest, AWeightShownRoundedOrInPoundsIsKeptWhenThePageIsLeftAsShown) {
  const struct {
    bool english;       // the units switched to English on the way back
    const char* shown;  // the weight field on the page seen again
  } cases[] = {{false, "73"}, {true, "160"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    g_currentProfile = CUserProfile();
    g_currentProfile.Gender = -1;
    CWelcomeWizard* w = Open(false);
    w->m_pUnits->m_wndMetric->SetValue(true);
    Next();
    ASSERT_EQ(w->m_pPersonal, w->GetActivePage());
    FillPersonal();
    w->m_pPersonal->m_wndWeight->SetValue("72.5");
    Next();
    ASSERT_EQ(w->m_pUsage, w->GetActivePage()) << TakeBox();
    EXPECT_FLOAT_EQ(72.5f, g_currentProfile.Weight);
    w->PressBack();
    if (c.english) {
      w->PressBack();
      ASSERT_EQ(w->m_pUnits, w->GetActivePage());
      w->m_pUnits->m_wndEnglish->SetValue(true);
      Next();
    }
    ASSERT_EQ(w->m_pPersonal, w->GetActivePage());
    EXPECT_EQ(c.shown, FromWx(w->m_pPersonal->m_wndWeight->GetValue()));
    Next();
    ASSERT_EQ(w->m_pUsage, w->GetActivePage()) << TakeBox();
    EXPECT_FLOAT_EQ(72.5f, g_currentProfile.Weight);
  }
  // Ticking the decimal then shows the weight typed, not the rounding.
  CWelcomeWizard* w = Open(false);
  w->m_pUnits->m_wndMetric->SetValue(true);
  Next();
  FillPersonal();
  w->m_pPersonal->m_wndWeight->SetValue("72.5");
  Next();
  w->PressBack();
  ASSERT_EQ("73", FromWx(w->m_pPersonal->m_wndWeight->GetValue()));
  w->m_pPersonal->m_wndOneDecimal->SetValue(true);
  w->m_pPersonal->OnOneDecimal();
  EXPECT_EQ("72.5", FromWx(w->m_pPersonal->m_wndWeight->GetValue()));
}

TEST_F(WelcomeWizardTest, ProfileNameIsRequiredAndFollowsTheNameRule) {
  CWelcomeWizard* w = Open(true);
  Next();
  ASSERT_EQ(w->m_pProfile, w->GetActivePage());
  EXPECT_FALSE(w->m_pProfile->m_wndSync->IsShown());  // no handheld manager
  EXPECT_FALSE(w->m_pProfile->m_wndSyncPicture->IsShown());
  const struct {
    const char* name;
    std::string says;
  } cases[] = {
      {"", "Please enter a profile in order to use Halvetra"},
      {"..", DescribeProfileNameProblem("..")},
      {"a/b", DescribeProfileNameProblem("a/b")},
  };
  for (const auto& c : cases) {
    w->m_pProfile->m_wndName->SetValue(c.name);
    Next(IDOK);
    EXPECT_EQ(w->m_pProfile, w->GetActivePage()) << c.name;
    EXPECT_EQ(c.says, TakeBox());
  }
  w->m_pProfile->m_wndName->SetValue("Ann");
  Next();
  EXPECT_EQ(w->m_pUnits, w->GetActivePage());
}

TEST_F(WelcomeWizardTest, HandheldSyncOptionShowsWithTheManagerAndIsReturned) {
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows CE Services", key));
  CWelcomeWizard* w = Open(true);
  Next();
  ASSERT_EQ(w->m_pProfile, w->GetActivePage());
  EXPECT_TRUE(w->m_pProfile->m_wndSync->IsShown());
  // The picture of the synchronisation (bitmap 1347) shows with its text.
  ASSERT_TRUE(w->m_pProfile->m_wndSyncPicture);
  EXPECT_TRUE(w->m_pProfile->m_wndSyncPicture->IsShown());
  EXPECT_EQ(w->m_pProfile->m_wndSyncPicture->GetBitmap().GetSize(),
            wxSize(kDeviceSyncWidth, kDeviceSyncHeight));
  EXPECT_TRUE(w->m_pProfile->m_wndSync->GetValue());  // no sync id and no profile id: both -1
  w->m_pProfile->m_wndName->SetValue("Ann");
  Next();
  EXPECT_TRUE(w->m_bSyncDevice);
  wizard_->Destroy();
  wizard_ = nullptr;

  // Through the run function, with Finish pressed by the dialog's script.
  bool sync = false;
  CAnswerDialogs hook([](wxDialog* dialog) {
    auto* wizard = dynamic_cast<CWelcomeWizard*>(dialog);
    if (!wizard) return static_cast<int>(wxID_NONE);
    wizard->m_bSyncDevice = true;
    wizard->SetActivePage(wizard->m_pWorkouts);
    wizard->PressNext();
    return wizard->GetResult();
  });
  EXPECT_EQ(kWizardFinish, RunWelcomeWizard(nullptr, true, &sync));
  EXPECT_TRUE(sync);
  EXPECT_EQ(kWizardFinish, RunWelcomeWizard(nullptr, false, nullptr));  // no out-parameter
}

TEST_F(WelcomeWizardTest, PersonalChecksRefuseAndKeepThePage) {
  CWelcomeWizard* w = Open(false);
  CWelcomePersonalInfo* p = w->m_pPersonal;
  const int thisYear = CTime::GetCurrentTime().GetYear();
  struct Case {
    bool metric;
    std::string field, value, says;
  };
  const std::vector<Case> cases = {
      {true, "gender", "", "Please specify your gender."},
      {true, "year", "", "Please enter your birth year."},
      {true, "year", "0", "Please enter your birth year."},
      {true, "year", "abc", "Please enter an integer."},
      {true, "year", "1850", "Please enter a valid year."},
      {true, "year", std::to_string(thisYear + 1), "Please enter a valid year."},
      {false, "weight", "74.9", "Please enter a weight between 75 and 500 lb."},
      {false, "height", "5/13", "Please specify your height (between 4' and 8')"},
      {false, "height", "3/11", "Please specify your height (between 4' and 8')"},
      {true, "weight", "34", "Please enter a weight between 35 and 225 kg."},
      {true, "height", "1/29", "Please specify your height (between 1m 30cm and 2m 60cm)"},
      {true, "height", "2/61", "Please specify your height (between 1m 30cm and 2m 60cm)"},
      {true, "activity", "", "Please specify your activity level."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says + " " + c.value);
    g_currentProfile.PrefUnits = c.metric ? 1 : 0;
    w->SetActivePage(p);
    FillPersonal();
    if (!c.metric) {
      p->m_wndWeight->SetValue("180");
      p->m_wndHeightMajor->SetValue("6");
      p->m_wndHeightMinor->SetValue("0");
    }
    if (c.field == "gender") p->m_wndGender->SetSelection(wxNOT_FOUND);
    if (c.field == "year") p->m_wndYear->SetValue(c.value);
    if (c.field == "weight") p->m_wndWeight->SetValue(c.value);
    if (c.field == "height") {
      const auto slash = c.value.find('/');
      p->m_wndHeightMajor->SetValue(c.value.substr(0, slash));
      p->m_wndHeightMinor->SetValue(c.value.substr(slash + 1));
    }
    if (c.field == "activity") p->m_wndActivity->SetSelection(wxNOT_FOUND);
    Next(IDOK);
    EXPECT_EQ(p, w->GetActivePage());
    EXPECT_EQ(c.says, TakeBox());
  }

  // Accepted values and how they are stored.
  g_currentProfile.PrefUnits = 0;
  w->SetActivePage(p);
  FillPersonal();
  p->m_wndYear->SetValue("72");
  p->m_wndWeight->SetValue("500");
  p->m_wndHeightMajor->SetValue("8");
  p->m_wndHeightMinor->SetValue("0");
  Next();
  EXPECT_EQ(w->m_pUsage, w->GetActivePage()) << TakeBox();
  EXPECT_EQ(1972, g_currentProfile.Year);
  EXPECT_NEAR(226.80, g_currentProfile.Weight, 0.005);
  EXPECT_NEAR(243.84, g_currentProfile.Height, 0.001);

  // Filling from a profile: 175.5 cm in American units shows 5 ft 9 in.
  g_currentProfile.Height = 175.5f;
  w->SetActivePage(p);
  EXPECT_EQ("5", FromWx(p->m_wndHeightMajor->GetValue()));
  EXPECT_EQ("9", FromWx(p->m_wndHeightMinor->GetValue()));
  g_currentProfile.Height = 0;
  w->SetActivePage(p);
  EXPECT_EQ("", FromWx(p->m_wndHeightMajor->GetValue()));
  EXPECT_EQ("", FromWx(p->m_wndHeightMinor->GetValue()));

  // The one-decimal box, its examples written as weights are; it rewrites
  // the weight.
  EXPECT_EQ("Use 1 &decimal for body weight (e.g. 135.5 lb or 58.4 kg)", FromWx(p->m_wndOneDecimal->GetLabel()));
  p->m_wndOneDecimal->SetValue(true);
  p->OnOneDecimal();
  p->m_wndWeight->SetValue("135.6");
  p->m_wndOneDecimal->SetValue(false);
  p->OnOneDecimal();
  EXPECT_EQ("136", FromWx(p->m_wndWeight->GetValue()));
}

TEST_F(WelcomeWizardTest, PointsTargetIsAskedForAndWorkoutDaysAreListed) {
  CWelcomeWizard* w = Open(false);
  w->SetActivePage(w->m_pPoints);
  w->SetWizardButtons(kWizardBack | kWizardNext);  // as the plan page leaves them
  CWelcomePoints* page = w->m_pPoints;
  EXPECT_FALSE(page->m_wndPoints->IsEnabled());
  page->m_wndUsePoints->SetValue(true);
  page->EnableTarget();
  EXPECT_TRUE(page->m_wndPoints->IsEnabled());
  EXPECT_TRUE(page->m_wndLabel->IsEnabled());
  Next(IDYES);
  EXPECT_EQ(page, w->GetActivePage());
  EXPECT_EQ("Do you want to enter your daily points target?", TakeBox());
  ui().QueueAnswer(IDYES);
  w->PressBack();  // Back asks as well
  EXPECT_EQ(page, w->GetActivePage());
  EXPECT_EQ("Do you want to enter your daily points target?", TakeBox());
  Next(IDNO);
  EXPECT_EQ(w->m_pWorkouts, w->GetActivePage());
  EXPECT_EQ(1, g_currentProfile.UsePoints);
  EXPECT_EQ(0, g_currentProfile.DailyPoints);

  wxChoice* days = w->m_pWorkouts->m_wndFirstDay;
  ASSERT_EQ(3u, days->GetCount());
  EXPECT_EQ("Saturday", FromWx(days->GetString(0)));
  EXPECT_EQ("Sunday", FromWx(days->GetString(1)));
  EXPECT_EQ("Monday", FromWx(days->GetString(2)));
}

// The last page's check boxes tick with a click, as a user reaches the page
// through the whole first run, the diet's pages included.
TEST_F(WelcomeWizardTest, TheWorkoutPreferencesTickWithTheMouse) {
  CWelcomeWizard* w = Open(true);
  while (w->GetActivePage() != w->m_pWorkouts) {
    CWizardPage* page = w->GetActivePage();
    if (page == w->m_pProfile) w->m_pProfile->m_wndName->SetValue("Ann");
    if (page == w->m_pUnits) w->m_pUnits->m_wndMetric->SetValue(true);
    if (page == w->m_pPersonal) FillPersonal();
    if (page == w->m_pUsage) w->m_pUsage->m_wndFollow->SetValue(true);
    if (page == w->m_pWeightGoal) w->m_pWeightGoal->m_wndTarget->SetValue("75");
    if (page == w->m_pDuration) {
      w->m_pDuration->m_wndIn->SetValue(true);
      w->m_pDuration->OnRadio();
      w->m_pDuration->m_wndDuration->SetValue("10");
    }
    Next();
    ASSERT_NE(page, w->GetActivePage()) << TakeBox();
  }
  PumpShown(w);
  w->Raise();
  PumpIdle();
  CTestInput sim;
  for (wxCheckBox* box : {w->m_pWorkouts->m_wndSeconds, w->m_pWorkouts->m_wndTwoDecimals}) {
    SCOPED_TRACE(FromWx(box->GetLabel()));
    ASSERT_FALSE(box->GetValue());
    const wxPoint at = box->ClientToScreen(wxPoint(box->GetSize().x / 4, box->GetSize().y / 2));
    // Nothing lies over the box where the pointer is.
    EXPECT_EQ(box, wxFindWindowAtPoint(at));
    ASSERT_TRUE(sim.MouseMove(at));
    PumpIdle();
    ASSERT_TRUE(sim.MouseClick());
    PumpIdle();
    EXPECT_TRUE(box->GetValue());
  }
}
