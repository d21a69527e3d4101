// The main window's backup and restore: the weekly reminder at the close and
// the backup that follows it, the Backup command's bookkeeping of
// "LastBackup", and Restore's file, question, order and failure. The diary
// is a temporary file opened through the frame's document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "core/ProfileSecurity.h"
#include "core/UserProfile.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/AppValues.h"
#include "tests/core/DocTest.h"
#include "tests/shell/RecordingMainFrame.h"
#include "tests/support/GuiPump.h"

namespace {

using Calls = std::vector<std::string>;
constexpr std::int64_t kNow = 1'300'000'000;
constexpr std::int64_t kDay = 86400;

class MainFrameFileTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    savedValues_ = GetAppValues();
    savedSecurity_ = g_securityEnabled;
    GetAppValues() = SAppValues();
    g_securityEnabled = false;
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
    SetClockForTest(kNow);
  }
  void TearDown() override {
    CRecordingMainFrame::Dispose(frame_);
    GetAppValues() = savedValues_;
    g_securityEnabled = savedSecurity_;
    DocTest::TearDown();
  }

  // The diary open on a new complete profile "Ann", past the start.
  void Start() {
    CUserProfile profile;
    ASSERT_TRUE(profile.CreateProfile("Ann"));
    profile.SaveSettings();
    const int id = profile.Id;
    profile.CloseKey();
    g_currentProfile = CUserProfile();
    ASSERT_TRUE(g_currentProfile.OpenProfile(id));
    g_currentProfile.LoadSettings();
    GetAppValues().lastRunTime = 1000;
    frame_ = CRecordingMainFrame::Make();
    ASSERT_TRUE(frame_);
    ui().QueueAnswer(IDOK);  // the incomplete-profile message
    ASSERT_TRUE(frame_->PostCreateWindow());
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 180;
    g_currentProfile.Weight = 75;
    g_currentProfile.Year = 1980;
    frame_->calls.clear();
    ui().boxes.clear();
  }
  static std::int64_t LastBackup() { return GetLastBackupTime().GetTime(); }
  static void SetLastBackup(std::int64_t t) { SetLastBackupTime(CTime(t)); }

  CRecordingMainFrame* frame_ = nullptr;

 private:
  SAppValues savedValues_;
  bool savedSecurity_ = false;
};

// --- The close ----------------------------------------------------------------------

TEST_F(MainFrameFileTest, CloseRemindsWhenNoBackupIsRecentAndExitRecordsTheTime) {
  const struct {
    const char* name;
    std::int64_t last;
    bool reminded;
  } cases[] = {
      {"never", 0, true},
      {"6 days 23 hours ago", kNow - 7 * kDay + 3600, false},
      {"in the future", kNow + kDay, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastBackup(c.last);
    Start();
    frame_->OnClose();
    Calls expected{"SaveSavedViews", "SaveSettings", "CloseKey", "OnCloseDocument",
                   "DestroyBuiltinViews"};
    if (c.reminded) expected.insert(expected.begin(), "CAutoBackupDlg");
    EXPECT_EQ(expected, frame_->calls);
    // "Exit" records the time: the reminder waits another week.
    EXPECT_EQ(c.reminded ? kNow : c.last, LastBackup());
    CRecordingMainFrame::Dispose(frame_);
  }
}

TEST_F(MainFrameFileTest, BackupChosenAtTheCloseRunsOnceTheDiaryIsClosed) {
  const struct {
    const char* name;
    int result;
    BOOL succeeded;
    bool recorded;
  } cases[] = {
      {"backup made", IDOK, TRUE, true},
      {"backup failed", IDOK, FALSE, false},
      {"dialog cancelled", IDCANCEL, FALSE, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastBackup(0);
    Start();
    frame_->autoBackup = [] { return IDOK; };
    bool diaryOpen = true;
    frame_->backup = [&](BOOL& succeeded) {
      diaryOpen = frame_->GetDocument().m_Database.IsOpen();
      succeeded = c.succeeded;
      return c.result;
    };
    frame_->OnClose();
    EXPECT_EQ((Calls{"CAutoBackupDlg", "SaveSavedViews", "SaveSettings", "CloseKey",
                     "OnCloseDocument", "CBackupDlg", "DestroyBuiltinViews"}),
              frame_->calls);
    EXPECT_FALSE(diaryOpen);
    EXPECT_EQ(c.recorded ? kNow : 0, LastBackup());
    CRecordingMainFrame::Dispose(frame_);
  }
}

TEST_F(MainFrameFileTest, CloseWithoutAProfileAsksNothing) {
  frame_ = CRecordingMainFrame::Make();
  ASSERT_TRUE(frame_);
  frame_->welcome = [](bool, bool&) { return IDCANCEL; };
  EXPECT_FALSE(frame_->PostCreateWindow());
  frame_->calls.clear();
  frame_->OnClose();
  EXPECT_EQ(frame_->calls, (Calls{"SaveSavedViews", "SaveSettings", "CloseKey", "OnCloseDocument",
                                  "DestroyBuiltinViews"}));
  EXPECT_EQ(0, LastBackup());
}

// --- Backup command ---------------------------------------------------------------

TEST_F(MainFrameFileTest, BackupCommandRecordsTheTimeUnlessTheBackupFailed) {
  Start();
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_FILE_BACKUP));
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_FILE_RESTORE));
  const struct {
    const char* name;
    int result;
    BOOL succeeded;
    bool recorded;
  } cases[] = {
      {"failed", IDOK, FALSE, false},
      {"made", IDOK, TRUE, true},
      {"cancelled", IDCANCEL, FALSE, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastBackup(5);
    frame_->backup = [&](BOOL& succeeded) {
      succeeded = c.succeeded;
      return c.result;
    };
    frame_->calls.clear();
    frame_->RouteCommand(ID_FILE_BACKUP);
    EXPECT_EQ(Calls{"CBackupDlg"}, frame_->calls);
    EXPECT_EQ(c.recorded ? kNow : 5, LastBackup());
  }
}

// --- Restore ------------------------------------------------------------------------

TEST_F(MainFrameFileTest, RestoreAsksForAFileAndAConfirmationFirst) {
  Start();
  SetBackupPath("/where/backups/are");
  ui().QueuePickerCancel();
  frame_->OnRestore();
  ASSERT_EQ(1u, ui().pickers.size());
  EXPECT_EQ("files", ui().pickers[0].kind);
  EXPECT_EQ(ConvertFileFilter("Data Files (*.db,*.mdb)|*.db;*.mdb||"), ui().pickers[0].filter);
  EXPECT_EQ("db", ui().pickers[0].defaultExtension);
  EXPECT_EQ("/where/backups/are", ui().pickers[0].initialFolder);
  EXPECT_FALSE(ui().pickers[0].multiple);
  EXPECT_TRUE(frame_->calls.empty());

  ui().QueueFiles({home().Root() + "/some.db"});
  ui().QueueAnswer(IDNO);
  frame_->OnRestore();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(
      "You are about to restore a previous backup. The current data will be erased and replaced "
      "with the backup data. Do you want to continue?\n\nClick Yes to restore the backup.\nClick "
      "No to cancel to operation (the current data will be left intact).",
      ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), ui().boxes[0].flags);
  EXPECT_TRUE(frame_->calls.empty());
  EXPECT_TRUE(frame_->GetDocument().m_Database.IsOpen());
}

TEST_F(MainFrameFileTest, RestoreBringsBackTheBackupAndRebuildsTheViews) {
  Start();
  const std::string folder = home().Root() + "/copies";
  std::filesystem::create_directory(folder);
  ui().QueueAnswer(IDOK);  // "Backup completed"
  ASSERT_TRUE(frame_->GetDocument().BackupDatabase(folder));
  const std::string backup = folder + "/zolmdb_" + CTime(kNow).Format("%Y-%m-%d") + ".db";
  ASSERT_TRUE(std::filesystem::exists(backup));
  const std::string title = FromWx(frame_->GetTitle());

  ui().QueueFiles({backup});
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);  // "Restore completed"
  frame_->OnRestore();
  EXPECT_EQ((Calls{"DestroyBuiltinViews", "SaveSettings", "CloseKey", "OpenProfile(1)",
                   "LoadSettings", "ReloadProfileSettings", "CheckProfileComplete",
                   "CreateBuiltinViews", "ActivateActiveView"}),
            frame_->calls);
  EXPECT_EQ(1, g_currentProfile.Id);
  EXPECT_EQ("Ann", g_currentProfile.Name);
  EXPECT_TRUE(frame_->GetDocument().m_Database.IsOpen());
  EXPECT_EQ(frame_->GetBuiltinView(kViewSummary), frame_->GetActiveView());
  EXPECT_EQ(title, FromWx(frame_->GetTitle()));
  EXPECT_EQ(0, frame_->quits);
}

TEST_F(MainFrameFileTest, FailedRestoreEndsTheProgramWithoutTheCloseSteps) {
  Start();
  const std::string bad = home().Root() + "/not-a-diary.db";
  {
    std::ofstream out(bad);
    out << "this is not a diary";
  }
  ui().QueueFiles({bad});
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);  // the restore's own error
  frame_->OnRestore();
  EXPECT_EQ(1, frame_->quits);
  // No reminder (none was ever made) and no second save on the way out.
  for (const std::string& call : frame_->calls) EXPECT_NE("CAutoBackupDlg", call);
  frame_->calls.clear();
  frame_->OnClose();
  EXPECT_EQ((Calls{"CloseKey", "OnCloseDocument", "DestroyBuiltinViews"}), frame_->calls);
}

}  // namespace
