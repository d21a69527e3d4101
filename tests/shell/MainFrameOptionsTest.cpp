// The main window's option commands: which dialog each opens and on what
// parent, the settings save and the view refresh after OK, their update
// state, and the incomplete-profile prompt reaching the real My Profile.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <typeinfo>

#include "core/system/AppSettings.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/UserProfile.h"
#include "platform/Registry.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "diet/gui/DietDlg.h"
#include "diet/health/DietWizard.h"
#include "shell/frame/AppValues.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "shell/options/MyProfileDlg.h"
#include "shell/options/OptionsPolarConnectionDlg.h"
#include "shell/options/SystemOptionsDlgs.h"
#include "shell/options/TrackedItemsDlgs.h"
#include "tests/core/DocTest.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/shell/RecordingMainFrame.h"

namespace {

// The recording frame with the frame's own My Profile step.
class CProfileFrame : public CRecordingMainFrame {
 public:
  // Creation takes two steps, and nullptr comes back when LoadFrame fails, so SetUp can stop on
  // its null check. The half-made window goes through wxFrame::Destroy by its qualified name,
  // bypassing any override in the frame classes.
  static CProfileFrame* Make() {
    auto* frame = new CProfileFrame;
    if (!frame->LoadFrame()) {
      frame->wxFrame::Destroy();
      return nullptr;
    }
    return frame;
  }
  // Logs the step, then calls CMainFrame's version by name, skipping the recording class. A real
  // dialog opens, so a test that gets here needs a CAnswerDialogs hook alive.
  void RunMyProfile() override {
    calls.push_back("RunMyProfile");
    CMainFrame::RunMyProfile();
  }
};

class MainFrameOptionsTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    savedValues_ = GetAppValues();
    GetAppValues() = SAppValues();
    g_securityEnabled = false;
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
    // A local object creates and stores the profile, then closes its key. The global profile opens
    // it again by id, as it would any stored one.
    CUserProfile profile;
    ASSERT_TRUE(profile.CreateProfile("Ann"));
    profile.SaveSettings();
    id_ = profile.Id;
    profile.CloseKey();
    ASSERT_TRUE(g_currentProfile.OpenProfile(id_));
    g_currentProfile.LoadSettings();
    // A nonzero last run time makes the start open the stored profile instead of running the
    // first-run wizard.
    GetAppValues().lastRunTime = 1000;
    frame_ = CProfileFrame::Make();
    ASSERT_NE(nullptr, frame_);
    ui().QueueAnswer(IDOK);  // the new profile is incomplete
    // The queued answer closes the message box; this hook cancels the My Profile dialog that
    // follows it. It must exist before PostCreateWindow runs.
    CAnswerDialogs cancel([](wxDialog*) { return IDCANCEL; });
    ASSERT_TRUE(frame_->PostCreateWindow());
    ui().boxes.clear();
    // These four fields make the profile complete, but only in memory: nothing is saved here. A
    // test can blank one of them to bring the prompt back.
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 180;
    g_currentProfile.Weight = 75;
    g_currentProfile.Year = 1980;
    frame_->calls.clear();
  }
  void TearDown() override {
    CRecordingMainFrame* frame = frame_;
    CRecordingMainFrame::Dispose(frame);
    GetAppValues() = savedValues_;
    DocTest::TearDown();
  }
  // Counts view activations in the call log. Tests compare a count taken before the command with
  // one after, so the log need not be cleared in between.
  int Refreshes() const {
    return static_cast<int>(std::count(frame_->calls.begin(), frame_->calls.end(), "ActivateActiveView"));
  }
  // The event is processed before this returns, so the hook's results and the refresh count can be
  // checked straight afterwards.
  void SendCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_);
    frame_->ProcessWindowEvent(event);
  }

  CProfileFrame* frame_ = nullptr;
  int id_ = -1;

 private:
  SAppValues savedValues_;
};

// Builds a test for one dialog class, hiding the type behind a common function signature so that a
// single table can hold them all. Classes derived from T match too.
template <class T>
std::function<bool(wxDialog*)> Is() {
  return [](wxDialog* dialog) { return dynamic_cast<T*>(dialog) != nullptr; };
}

}  // namespace

TEST_F(MainFrameOptionsTest, EachCommandOpensItsDialogAndRefreshesAfterOk) {
  const struct {
    int id;
    std::function<bool(wxDialog*)> is;
    bool onFrame, refreshes;
  } commands[] = {
      {10131, Is<CMyProfileDlg>(), true, true},
      {10132, Is<CNutrientsDlg>(), true, true},
      {10133, Is<CMarkersDlg>(), true, true},
      {10144, Is<CMealOptionsDlg>(), true, true},
      {10134, Is<CWktOptionsDlg>(), true, true},
      {10145, Is<CHltOptionsDlg>(), true, true},
      {10135, Is<CEnergyCalcOptionsDlg>(), true, true},
      {10137, Is<CDisplayOptionsDlg>(), true, true},
      {10041, Is<CCalculatorsDlg>(), true, false},
      {10138, Is<CStartupImageDlg>(), true, false},
      {10140, Is<CSecurityOptionsDlg>(), true, false},
      {10141, Is<CSyncOptionsDlg>(), true, false},
      {10142, Is<COptionsPolarConnectionDlg>(), true, false},
      {10143, Is<COptionsHrmFilesLocationDlg>(), true, false},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(frame_->IsCommandEnabled(c.id));
    // Cancel runs first and must never refresh. For 10131 the expected refreshes are 0, then 1;
    // for 10041 they are 0 both times.
    for (int answer : {IDCANCEL, IDOK}) {
      // A marker address that is never dereferenced. Being neither null nor the frame, it makes
      // the parent check fail if the hook does not run.
      wxWindow* parent = reinterpret_cast<wxWindow*>(1);
      bool right = false;
      CAnswerDialogs hook([&](wxDialog* dialog) {
        right = c.is(dialog);
        parent = dialog->GetParent();
        return answer;
      });
      const int before = Refreshes();
      SendCommand(c.id);
      EXPECT_EQ(1, hook.calls);
      EXPECT_TRUE(right);
      EXPECT_EQ(c.onFrame ? static_cast<wxWindow*>(frame_) : nullptr, parent);
      EXPECT_EQ(answer == IDOK && c.refreshes ? 1 : 0, Refreshes() - before);
    }
  }
}

TEST_F(MainFrameOptionsTest, MyProfileOkSavesTheSettings) {
  CAnswerDialogs hook([](wxDialog*) {
    // Plays the user's edit while the dialog is up. The check below reads the registry, since the
    // global holds 1977 whether or not OK saved it.
    g_currentProfile.Year = 1977;
    return IDOK;
  });
  SendCommand(10131);
  EXPECT_EQ(1977u, ReadRegistryDword(HKEY_CURRENT_USER, GetProfileKeyPath(id_) + "\\Profile", "Year", 0));
}

TEST_F(MainFrameOptionsTest, OptionsWaitForAProfileAndTheIncompletePromptOpensMyProfile) {
  g_currentProfile.Year = 0;
  ui().QueueAnswer(IDOK);
  bool myProfile = false;
  {
    // The message box takes the queued answer and the dialog takes this hook, so both must be
    // ready before the check runs.
    CAnswerDialogs hook([&](wxDialog* dialog) {
      myProfile = dynamic_cast<CMyProfileDlg*>(dialog) != nullptr;
      return IDCANCEL;
    });
    frame_->CheckProfileComplete();
    EXPECT_EQ(1, hook.calls);
  }
  EXPECT_TRUE(myProfile);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Your profile is incomplete. Please take a moment to complete it.", ui().boxes[0].text);

  const int id = g_currentProfile.Id;
  // An id of -1 means no profile is open, which must disable these commands. The real id is put
  // back before teardown.
  g_currentProfile.Id = -1;
  EXPECT_FALSE(frame_->IsCommandEnabled(10131));
  EXPECT_FALSE(frame_->IsCommandEnabled(10041));
  g_currentProfile.Id = id;
}

TEST_F(MainFrameOptionsTest, DietPlanSavesAndRefreshesOnlyAChangedPlan) {
  EXPECT_TRUE(frame_->IsCommandEnabled(10078));
  // OnPlanSelected is called by hand because setting the selection from code raises no event. An
  // unexpected dialog gets wxID_NONE, leaving the plan unchanged.
  auto chooseLowFat = [](wxDialog* dialog) {
    auto* sheet = dynamic_cast<CDietDlg*>(dialog);
    if (!sheet) return static_cast<int>(wxID_NONE);
    sheet->m_pPlan->m_wndPlan->SetSelection(6);
    sheet->m_pPlan->OnPlanSelected();
    return static_cast<int>(IDOK);
  };
  {
    CAnswerDialogs hook(chooseLowFat);
    const int before = Refreshes();
    SendCommand(10078);
    EXPECT_EQ(1, hook.calls);
    EXPECT_EQ(1, Refreshes() - before);
  }
  EXPECT_EQ(6, GetDietPlan().nDietType);
  EXPECT_EQ(276, QueryFileInt(DbPath(), "SELECT length(Blob) FROM Typed_Name WHERE Id=25003"));
  // Reads the blob's first byte as a character code, which gives the number itself for small
  // values: byte 6 yields 6.
  EXPECT_EQ(6, QueryFileInt(DbPath(), "SELECT unicode(substr(Blob, 1, 1)) FROM Typed_Name WHERE Id=25003"));
  const std::int64_t stamp = QueryFileInt(DbPath(), "SELECT Last_Modified FROM Typed_Name WHERE Id=25003");
  {
    // OK on an untouched sheet counts as no change: no refresh, and the row keeps its time stamp.
    CAnswerDialogs hook([](wxDialog*) { return static_cast<int>(IDOK); });
    const int before = Refreshes();
    SendCommand(10078);
    EXPECT_EQ(0, Refreshes() - before);
  }
  EXPECT_EQ(stamp, QueryFileInt(DbPath(), "SELECT Last_Modified FROM Typed_Name WHERE Id=25003"));
}

TEST_F(MainFrameOptionsTest, DietGoalsSavesAndRefreshesOnlyChangedGoals) {
  g_currentProfile.PrefUnits = 1;
  EXPECT_TRUE(frame_->IsCommandEnabled(10079));
  // Sums up the stored goals as "none" or as time stamp and length, such as "1000/24", so one
  // comparison shows a row added or rewritten.
  auto blob = [this] {
    return QueryFileInt(DbPath(), "SELECT count(*) FROM Typed_Name WHERE Id=25002") == 0
               ? std::string("none")
               : std::to_string(QueryFileInt(DbPath(), "SELECT Last_Modified FROM Typed_Name WHERE Id=25002")) +
                     "/" + std::to_string(QueryFileInt(DbPath(), "SELECT length(Blob) FROM Typed_Name WHERE Id=25002"));
  };
  const std::string before = blob();
  {
    // Cancel on the first page: nothing saved, nothing refreshed.
    CAnswerDialogs hook([](wxDialog* dialog) {
      auto* wizard = dynamic_cast<CDietWizard*>(dialog);
      if (!wizard) return static_cast<int>(wxID_NONE);
      EXPECT_TRUE(wizard->GetCancelButton()->IsEnabled());
      wizard->PressCancel();
      return static_cast<int>(IDCANCEL);
    });
    const int refreshes = Refreshes();
    SendCommand(10079);
    EXPECT_EQ(1, hook.calls);
    EXPECT_EQ(0, Refreshes() - refreshes);
  }
  EXPECT_EQ(before, blob());
  {
    CAnswerDialogs hook([](wxDialog* dialog) {
      auto* wizard = dynamic_cast<CDietWizard*>(dialog);
      if (!wizard) return static_cast<int>(wxID_NONE);
      // Each page is filled before PressNext leaves it. OnRadio is called by hand, as SetValue on
      // a radio button sends no event.
      wizard->m_pUsage->m_wndFollow->SetValue(true);
      wizard->PressNext();
      wizard->m_pWeightGoal->m_wndInitial->SetValue("75");
      wizard->m_pWeightGoal->m_wndTarget->SetValue("70");
      wizard->PressNext();
      wizard->m_pDuration->m_wndIn->SetValue(true);
      wizard->m_pDuration->OnRadio();
      wizard->m_pDuration->m_wndDuration->SetValue("10");
      wizard->PressNext();
      wizard->PressNext();  // Finish on the summary
      // Passes on the wizard's own result, so a page that refuses to advance cannot pass for a
      // finished run.
      return wizard->GetResult();
    });
    const int refreshes = Refreshes();
    SendCommand(10079);
    EXPECT_EQ(1, hook.calls);
    EXPECT_EQ(1, Refreshes() - refreshes);
  }
  EXPECT_EQ(24, QueryFileInt(DbPath(), "SELECT length(Blob) FROM Typed_Name WHERE Id=25002"));
  EXPECT_EQ(0, GetDietGoals().nMode);
  EXPECT_FLOAT_EQ(70.0f, GetDietGoals().fGoalWeight);
  // Negative because the target of 70 lies below the initial 75.
  EXPECT_EQ(-551, GetDietGoals().nDailyEnergy);
}
