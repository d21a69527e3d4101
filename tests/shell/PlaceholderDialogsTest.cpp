// The welcome wizard's one-page name prompt, and the cancelled stand-ins of
// the later folders' dialogs.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "core/UserProfile.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"
#include "platform/gui/WxText.h"
#include "shell/BuiltInViews.h"
#include "shell/placeholders/WelcomeWizard.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/TestEnv.h"

namespace {

class PlaceholderDialogs : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedName_ = g_currentProfile.Name;
    g_currentProfile.Name = "Bea";
  }
  void TearDown() override {
    g_currentProfile.Name = savedName_;
    ZolmTest::TearDown();
  }

 private:
  std::string savedName_;
};

}  // namespace

TEST_F(PlaceholderDialogs, NamePromptStartsWithTheCurrentNameAndFinishesWithTheNewOne) {
  CWelcomeWizard wizard(nullptr);
  wizard.m_bHandheldSync = true;
  wizard.Show();
  EXPECT_EQ(FromWx(wizard.GetNameEdit()->GetValue()), "Bea");
  EXPECT_TRUE(wizard.GetFinishButton()->IsThisEnabled());
  EXPECT_EQ(wizard.GetAffirmativeId(), wxID_OK);  // Enter finishes
  EXPECT_FALSE(wizard.m_bHandheldSync);           // the option stays off

  wizard.GetNameEdit()->ChangeValue("Ann");
  wizard.OnFinish();
  EXPECT_EQ(wizard.GetReturnCode(), kWizardFinish);
  EXPECT_FALSE(wizard.IsShown());
  EXPECT_EQ(g_currentProfile.Name, "Ann");
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(PlaceholderDialogs, NamePromptExplainsARefusedNameAndStays) {
  struct Case {
    std::string name, says;
  };
  const std::vector<Case> cases = {
      {"", "Please enter a name for the profile."},
      {".", "cannot be \".\" or \"..\""},
      {"..", "cannot be \".\" or \"..\""},
      {"Ann/Lee", "cannot contain \"/\" or \"\\\""},
      {"Ann\\Lee", "cannot contain \"/\" or \"\\\""},
  };
  CWelcomeWizard wizard(nullptr);
  wizard.Show();
  for (const Case& c : cases) {
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    wizard.SetReturnCode(0);
    wizard.GetNameEdit()->ChangeValue(ToWx(c.name));
    wizard.OnFinish();
    ASSERT_EQ(ui().boxes.size(), 1u) << c.name;
    EXPECT_NE(ui().boxes[0].text.find(c.says), std::string::npos) << ui().boxes[0].text;
    EXPECT_EQ(ui().boxes[0].text.find("system error"), std::string::npos);
    EXPECT_TRUE(wizard.IsShown()) << c.name;
    EXPECT_EQ(wizard.GetReturnCode(), 0) << c.name;
    EXPECT_EQ(g_currentProfile.Name, "Bea") << c.name;
  }
  // A name GetProfileName could not read back is refused as well.
  EXPECT_NE(CWelcomeWizard::CheckName(std::string(32, 'x')).find("too long"), std::string::npos);
  for (const char* good : {"Ann", "Ann Lee", "x", "\xc3\x89lo\xc3\xafse", "...a"})
    EXPECT_EQ(CWelcomeWizard::CheckName(good), "") << good;
  EXPECT_EQ(CWelcomeWizard::CheckName(std::string(31, 'x')), "");
  wizard.Hide();
}

TEST_F(PlaceholderDialogs, NamePromptCancelsByButtonAndCloseBoxLeavingTheName) {
  for (bool closeBox : {false, true}) {
    CWelcomeWizard wizard(nullptr);
    wizard.Show();
    wizard.GetNameEdit()->ChangeValue("Ann");
    if (closeBox)
      wizard.Close();
    else
      wizard.OnCancel();
    EXPECT_EQ(wizard.GetReturnCode(), IDCANCEL) << closeBox;
    EXPECT_FALSE(wizard.IsShown());
    EXPECT_EQ(g_currentProfile.Name, "Bea");
  }
}

TEST_F(PlaceholderDialogs, RunWelcomeWizardGivesTheWizardsResults) {
  struct Case {
    bool finish;
    int result;
    std::string name;
  };
  for (const Case& c : {Case{true, kWizardFinish, "Ann"}, Case{false, IDCANCEL, "Bea"}}) {
    g_currentProfile.Name = "Bea";
    bool firstRunSeen = false;
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* wizard = dynamic_cast<CWelcomeWizard*>(dialog);
      if (!wizard) return int(wxID_NONE);
      firstRunSeen = wizard->m_bFirstRun;
      wizard->Show();
      wizard->GetNameEdit()->ChangeValue("Ann");
      if (c.finish)
        wizard->OnFinish();
      else
        wizard->OnCancel();
      return wizard->GetReturnCode();
    });
    bool handheldSync = true;
    EXPECT_EQ(RunWelcomeWizard(nullptr, true, &handheldSync), c.result);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(firstRunSeen);
    EXPECT_FALSE(handheldSync);
    EXPECT_EQ(g_currentProfile.Name, c.name);
    EXPECT_EQ(RunWelcomeWizard(nullptr, false, nullptr), c.result);  // no out-parameter
    EXPECT_FALSE(firstRunSeen);
  }
}

TEST_F(PlaceholderDialogs, LaterFoldersDialogsAreCancelledAndLeaveTheirOutputs) {
  CAnswerDialogs none([](wxDialog*) { return int(wxID_NONE); });  // none may show
  const CTime now(2009, 3, 14, 10, 0, 0);
  std::int16_t activity = 7;
  BOOL flag = 5;
  int option = 9;
  std::string folder = "/out";
  std::vector<std::string> paths{"kept"};
  SActivityEditFields fields;
  fields.name = "Rowing";
  EXPECT_EQ(RunNewActivityDlg(nullptr, fields), IDCANCEL);
  EXPECT_EQ(RunDeleteWorkoutDlg(nullptr, nullptr, nullptr, &flag), IDCANCEL);
  EXPECT_EQ(RunDailyHealthDlg(nullptr, now), IDCANCEL);
  EXPECT_EQ(RunDietWizard(nullptr), IDCANCEL);
  EXPECT_EQ(RunImportWizard(nullptr, nullptr, &activity, &option), IDCANCEL);
  EXPECT_EQ(RunHrb2HrmDialog(nullptr, folder, &flag, &paths), IDCANCEL);
  EXPECT_EQ(none.calls, 0);
  EXPECT_EQ(activity, 7);
  EXPECT_EQ(flag, 5);
  EXPECT_EQ(option, 9);
  EXPECT_EQ(folder, "/out");
  EXPECT_EQ(paths, std::vector<std::string>{"kept"});
  EXPECT_EQ(fields.name, "Rowing");
  EXPECT_EQ(fields.iconColor, 0xFF0000u);
}
