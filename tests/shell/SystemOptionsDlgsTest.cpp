// The start-up image, synchronisation, security and heart-rate folder
// options: their states at opening, their refusals, and what they store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/system/AppSettings.h"
#include "core/profile/ProfileSecurity.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "shell/options/SystemOptionsDlgs.h"
#include "tests/shell/OptionsTestFixture.h"

namespace {

// These tests open each options dialog on a prepared profile, set its controls, call its handlers
// directly and compare the controls, message boxes and stored values with what is expected.
// Answers to message boxes and file pickers have to be queued before the handler that shows them
// runs. TakeBoxes returns the texts shown since its last call and empties the list, so each step
// sees its own boxes. The fixture also resets the state that outlives a dialog: the browse folder,
// the password table and the global security flag.
class SystemOptionsDlgsTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // The dialog class remembers across instances that Browse was used; without this reset the
    // first-time folder check would depend on which tests ran earlier.
    CStartupImageDlg::ResetBrowseFolderForTest();
    savedSecurity_ = g_securityEnabled;
    InitPasswordTable();
    // Keeps the password file inside the test's own home folder.
    g_passwordFilePath = home().Root() + "/M_962F9D94";
  }
  void TearDown() override {
    // The installed object is a local of the test body and is already destroyed here, so the
    // pointer must be dropped.
    SetProfileSecurityDialogs(nullptr);
    InitPasswordTable();
    g_securityEnabled = savedSecurity_;
    OptionsTest::TearDown();
  }
  std::string Picture() {
    const std::string path = home().Root() + "/sunrise.jpg";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // path is returned. Its three bytes are no real picture: the dialog accepts them, so OnOK does
    // not depend on decodable content.
    std::ofstream(path) << "jpg";
    return path;
  }
  bool savedSecurity_ = false;
};

// The security dialog with its password prompt scripted.
class CScriptedSecurityDlg : public CSecurityOptionsDlg {
 public:
  using CSecurityOptionsDlg::CSecurityOptionsDlg;
  int answer = IDCANCEL;
  int prompts = 0;

 protected:
  // Replaces the modal prompt. On IDOK it stores a password for the current profile first, so the
  // caller finds one in place when it sees the result; on any other answer the table stays as it
  // was.
  int RunPasswordPrompt() override {
    ++prompts;
    if (answer == IDOK) {
      EXPECT_TRUE(SetProfilePassword("secret", g_currentProfile.Id));
    }
    return answer;
  }
};

// Answers both access questions with one flag and ignores the profile arguments, so a test can
// switch from granted to refused between two clicks.
class CAccess : public IProfileSecurityDialogs {
 public:
  bool grant = true;
  bool LogIn(int, const std::string&) override { return grant; }
  bool CreatePassword(int, bool) override { return grant; }
};

}  // namespace

// Two profile fields encode the three states. DefaultStartupImage 1 selects the default picture, 0
// with a path selects the user's picture, and 0 with an empty path means no picture. In that last
// state the default radio is still selected, though both radios are disabled.
TEST_F(SystemOptionsDlgsTest, StartupImageOpensInOneOfThreeStates) {
  const std::string picture = Picture();
  const struct {
    int useDefault;
    std::string path;
    bool show, defaultRadio, userRadio, radiosEnabled, pathEnabled;
  } cases[] = {
      {1, "", true, true, false, true, false},
      {0, picture, true, false, true, true, true},
      {0, "", false, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    profile().DefaultStartupImage = c.useDefault;
    profile().StartupImage = c.path;
    auto* dlg = Open(new CStartupImageDlg(nullptr));
    EXPECT_EQ(c.show, dlg->m_wndShow->GetValue());
    EXPECT_EQ(c.defaultRadio, dlg->m_wndDefault->GetValue());
    EXPECT_EQ(c.userRadio, dlg->m_wndUser->GetValue());
    EXPECT_EQ(c.radiosEnabled, dlg->m_wndDefault->IsEnabled());
    EXPECT_EQ(c.radiosEnabled, dlg->m_wndUser->IsEnabled());
    EXPECT_EQ(c.pathEnabled, dlg->m_wndPath->IsEnabled());
    EXPECT_EQ(c.pathEnabled, dlg->m_wndBrowse->IsEnabled());
    EXPECT_EQ(c.path, FromWx(dlg->m_wndPath->GetValue()));
    EXPECT_EQ(kStartupImagePlacement, dlg->m_strSection);
    // Only the width may change.
    EXPECT_EQ(dlg->GetMinTrackSize().y, dlg->GetSize().y);
  }
}

TEST_F(SystemOptionsDlgsTest, StartupImageRefusesAMissingFileAndStoresOnlyOnOk) {
  profile().DefaultStartupImage = 1;
  profile().StartupImage = "";
  auto* dlg = Open(new CStartupImageDlg(nullptr));
  // Setting a wxWidgets radio button from code sends no click event, so the handler that enables
  // the path box has to be called by hand.
  dlg->m_wndUser->SetValue(true);
  dlg->OnUserClicked();
  EXPECT_TRUE(dlg->m_wndPath->IsEnabled());
  const struct {
    std::string path;
    const char* message;
    UINT icon;
  } refusals[] = {{"", "Please specify an image file.", MB_ICONEXCLAMATION},
                  {home().Root() + "/none.jpg",
                   "The specified image file does not exist. Please select an existing file.", MB_ICONERROR}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.path);
    dlg->m_wndPath->ChangeValue(ToWx(r.path));
    ui().QueueAnswer(IDOK);
    dlg->OnOK();
    ASSERT_EQ(1u, ui().boxes.size());
    // The mask keeps the icon bits of the flags, 0x30 for the exclamation mark and 0x10 for the
    // error sign, and drops the button set in the low four bits.
    EXPECT_EQ(r.icon, ui().boxes[0].flags & 0xF0);
    EXPECT_EQ(std::vector<std::string>{r.message}, TakeBoxes());
    // A return code of 0 shows that the refusal left the dialog open.
    EXPECT_EQ(0, dlg->GetReturnCode());
  }
  dlg->CloseDialog(IDCANCEL);
  EXPECT_EQ(1, profile().DefaultStartupImage);
  EXPECT_EQ("", profile().StartupImage);

  // Browse starts in the pictures folder the first time only.
  dlg = Open(new CStartupImageDlg(nullptr));
  const std::string picture = Picture();
  // The first OnBrowse receives the picture and the second is cancelled. The path checked
  // afterwards is still the picture, so a cancelled picker leaves the text alone.
  ui().QueueFiles({picture});
  ui().QueuePickerCancel();
  dlg->OnBrowse();
  dlg->OnBrowse();
  ASSERT_EQ(2u, ui().pickers.size());
  EXPECT_EQ(GetPicturesFolder(), ui().pickers[0].initialFolder);
  EXPECT_EQ("", ui().pickers[1].initialFolder);
  EXPECT_EQ(ConvertFileFilter(CStartupImageDlg::kFilter), ui().pickers[0].filter);
  EXPECT_TRUE(ui().pickers[0].mustExist);
  EXPECT_EQ(picture, FromWx(dlg->m_wndPath->GetValue()));
  dlg->m_wndUser->SetValue(true);
  dlg->OnOK();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(0, profile().DefaultStartupImage);
  EXPECT_EQ(picture, profile().StartupImage);

  // No image at all.
  dlg = Open(new CStartupImageDlg(nullptr));
  dlg->m_wndShow->SetValue(false);
  dlg->OnShowClicked();
  dlg->OnOK();
  // 0 with an empty path is the third state of the opening test; it differs from the default
  // picture only in this 0.
  EXPECT_EQ(0, profile().DefaultStartupImage);
  EXPECT_EQ("", profile().StartupImage);
}

TEST_F(SystemOptionsDlgsTest, SyncPeriodIsCheckedOnlyWithTheSyncSoftware) {
  // Without the software or partnerships the period controls stay hidden.
  auto* dlg = Open(new CSyncOptionsDlg(nullptr));
  EXPECT_EQ(nullptr, dlg->GetParent());
  EXPECT_FALSE(dlg->m_wndUseProfile->GetValue());
  EXPECT_FALSE(dlg->m_wndPastOnly->IsShown());
  dlg->m_wndUseProfile->SetValue(true);
  dlg->OnOK();
  EXPECT_EQ(1, GetActiveSyncId());
  // -1 stands for no period limit, the same value that clearing m_wndPastOnly stores further down.
  EXPECT_EQ(-1, GetSyncPeriod());

  HKEY key;
  // The key alone, without values, represents the installed software. It has to exist before the
  // next dialog is built, because the controls' visibility is checked right after opening.
  ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows CE Services", key));
  SetSyncPeriod(6);
  dlg = Open(new CSyncOptionsDlg(nullptr));
  EXPECT_TRUE(dlg->m_wndUseProfile->GetValue());
  EXPECT_TRUE(dlg->m_wndPastOnly->IsShown());
  EXPECT_TRUE(dlg->m_wndPastOnly->GetValue());
  EXPECT_EQ("6", FromWx(dlg->m_wndPeriod->GetValue()));
  EXPECT_TRUE(dlg->m_wndPeriod->IsEnabled());
  dlg->m_wndUseProfile->SetValue(false);
  dlg->UpdatePeriodControls();
  EXPECT_FALSE(dlg->m_wndPeriod->IsEnabled());
  EXPECT_FALSE(dlg->m_wndPastOnly->IsEnabled());
  dlg->m_wndUseProfile->SetValue(true);
  dlg->UpdatePeriodControls();

  // 5 is not this profile's id, so the 1 read back after OnOK proves that the id was written even
  // though the period was refused.
  SetActiveSyncId(5);
  // 0 and 37 lie just outside the range of 1 to 36. "1a" begins with a valid number, so a parser
  // that stops at the first letter would wrongly accept it as 1.
  for (const char* bad : {"0", "37", "1a"}) {
    SCOPED_TRACE(bad);
    dlg->m_wndPeriod->SetValue(bad);
    ui().QueueAnswer(IDOK);
    dlg->OnOK();
    EXPECT_EQ(std::vector<std::string>{"Please specify a synchronization period between 1 and 36 months."},
              TakeBoxes());
    EXPECT_EQ(1, GetActiveSyncId());  // written before the check
    EXPECT_EQ(6, GetSyncPeriod());
    // Restores the foreign id so that the next round can detect the write again.
    SetActiveSyncId(5);
  }
  dlg->m_wndPeriod->SetValue("36");
  dlg->OnOK();
  EXPECT_EQ(36, GetSyncPeriod());
  dlg = Open(new CSyncOptionsDlg(nullptr));
  dlg->m_wndPastOnly->SetValue(false);
  dlg->OnOK();
  EXPECT_EQ(-1, GetSyncPeriod());

  // Unchecked: the id goes back to -1 only when it named this profile.
  SetActiveSyncId(2);
  // With id 2 stored the box opens unticked for profile 1; had it been ticked, OK would have
  // written 1.
  dlg = Open(new CSyncOptionsDlg(nullptr));
  dlg->OnOK();
  EXPECT_EQ(2, GetActiveSyncId());
  SetActiveSyncId(1);
  dlg = Open(new CSyncOptionsDlg(nullptr));
  dlg->m_wndUseProfile->SetValue(false);
  dlg->OnOK();
  EXPECT_EQ(-1, GetActiveSyncId());
}

TEST_F(SystemOptionsDlgsTest, SecurityIsEnabledWithAPasswordAndDisabledByTheAdministrator) {
  g_securityEnabled = false;
  CAccess access;
  SetProfileSecurityDialogs(&access);
  auto* dlg = Open(new CScriptedSecurityDlg(nullptr));
  EXPECT_FALSE(dlg->m_wndEnable->GetValue());
  EXPECT_TRUE(dlg->m_wndEnable->IsEnabled());

  // Cancel of the password unchecks the box.
  dlg->m_wndEnable->SetValue(true);
  // The scripted answer is still IDCANCEL here, so this is the first of the two prompts counted at
  // the end.
  dlg->OnEnableClicked();
  EXPECT_FALSE(dlg->m_wndEnable->GetValue());
  EXPECT_FALSE(g_securityEnabled);

  dlg->answer = IDOK;
  // This answer is for the notice shown after enabling, not for the password prompt, which takes
  // its result from the answer field.
  ui().QueueAnswer(IDOK);
  dlg->m_wndEnable->SetValue(true);
  dlg->OnEnableClicked();
  EXPECT_TRUE(g_securityEnabled);
  EXPECT_EQ(1, GetAdminProfileId());
  EXPECT_EQ(std::vector<std::string>{"Security is now enabled. It can be disabled by using this profile "
                                     "only.\n\nPasswords are now required to access workout data. Your "
                                     "profile is now the Administrator profile."},
            TakeBoxes());

  // Another profile sees it checked and cannot change it.
  profile().Id = 2;
  // Changing the profile's id is enough to play another user, as the new dialog compares it with
  // the administrator's id 1. The first dialog stays open for the steps below.
  auto* other = Open(new CScriptedSecurityDlg(nullptr));
  EXPECT_TRUE(other->m_wndEnable->GetValue());
  EXPECT_FALSE(other->m_wndEnable->IsEnabled());
  profile().Id = 1;

  // Refused access checks the box again; granted access disables security.
  access.grant = false;
  // No answer is queued because a refusal shows no box; the later TakeBoxes, which finds the
  // disabling notice alone, confirms it.
  dlg->m_wndEnable->SetValue(false);
  dlg->OnEnableClicked();
  EXPECT_TRUE(dlg->m_wndEnable->GetValue());
  EXPECT_TRUE(g_securityEnabled);
  access.grant = true;
  ui().QueueAnswer(IDOK);
  dlg->m_wndEnable->SetValue(false);
  dlg->OnEnableClicked();
  EXPECT_FALSE(g_securityEnabled);
  EXPECT_EQ(std::vector<std::string>{"Security is now disabled.\n\nPasswords are no longer be required to "
                                     "access workout data, which is now accessible by anyone."},
            TakeBoxes());
  // One cancelled and one confirmed prompt, both while enabling. The two attempts to disable went
  // through the CAccess object instead.
  EXPECT_EQ(2, dlg->prompts);
}

TEST_F(SystemOptionsDlgsTest, HrmFolderIsCreatedOnRequestAndStoredOnlyOnOk) {
  profile().HrmFiles = "";
  auto* dlg = Open(new COptionsHrmFilesLocationDlg(nullptr));
  const std::string dataFolder = profile().GetDataFolder();
  EXPECT_EQ(dataFolder, FromWx(dlg->m_wndPath->GetValue()));
  // The empty setting has already become the data folder before any OK, which is why the check
  // after Cancel expects that folder and not an empty string.
  EXPECT_EQ(dataFolder, profile().HrmFiles);
  EXPECT_EQ(kHrmFilesPlacement, dlg->m_strSection);

  const std::string missing = home().Root() + "/hrm";
  const std::string ask = missing + "\n\nThe specified directory does not exist. Do you want to create it?";
  // No: refused, nothing stored, also after Cancel.
  dlg->m_wndPath->ChangeValue(ToWx(missing));
  // Answers are used in order: IDNO goes to the question about creating the folder, IDOK to the
  // refusal that follows it.
  ui().QueueAnswer(IDNO);
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ((std::vector<std::string>{ask,
                                      "A valid directory must be specified. You can also leave it blank "
                                      "for Halvetra to use a default directory."}),
            TakeBoxes());
  EXPECT_EQ(0, dlg->GetReturnCode());
  // A parent that is missing cannot be created in one level.
  const std::string deep = home().Root() + "/no/such";
  dlg->m_wndPath->ChangeValue(ToWx(deep));
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  // Only the last box is compared, since the creation question for this path comes before it.
  EXPECT_EQ("The directory could not be created. Please verify the spelling and the path location.",
            TakeBoxes().back());
  dlg->CloseDialog(IDCANCEL);
  EXPECT_EQ(dataFolder, profile().HrmFiles);
  EXPECT_FALSE(PathExists(missing));

  // Yes creates it.
  dlg = Open(new COptionsHrmFilesLocationDlg(nullptr));
  dlg->m_wndPath->ChangeValue(ToWx(missing));
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ((std::vector<std::string>{ask, "The directory was successfulyl created."}), TakeBoxes());
  EXPECT_TRUE(IsDirectory(missing));
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(missing, profile().HrmFiles);

  // An existing or empty path closes at once; Use Default puts the data folder back.
  for (const std::string& path : {dataFolder, std::string()}) {
    dlg = Open(new COptionsHrmFilesLocationDlg(nullptr));
    dlg->m_wndPath->ChangeValue(ToWx(path));
    dlg->OnOK();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(path, profile().HrmFiles);
  }
  dlg = Open(new COptionsHrmFilesLocationDlg(nullptr));
  // Any text that differs from the data folder will do; it is never confirmed with OK, so the
  // folder need not exist.
  dlg->m_wndPath->ChangeValue("elsewhere");
  dlg->OnUseDefault();
  EXPECT_EQ(dataFolder, FromWx(dlg->m_wndPath->GetValue()));
}
