// The main window's backup and restore: the weekly reminder at the close and
// the backup that follows it, the Backup command's bookkeeping of
// "LastBackup", and Restore's file, question, order and failure. Then the
// sync signals with the status bar's animation and the reload, the sync
// program, and the private messages. The diary is a temporary file opened
// through the frame's document.
#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/gui/Hrb2HrmDialog.h"
#include "devices/gui/HrmImport.h"
#include "devices/gui/ImportWizard.h"
#include "diet/health/DailyHealthDlg.h"
#include "platform/Folders.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "shell/frame/HrbConversion.h"
#include "shell/frame/ImportProgressWnd.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/ReportInfo.h"
#include "tests/platform/gui/ModalHook.h"
#include "views/ViewFeatures.h"
#include <sqlite3.h>
#include "core/profile/HrmFolders.h"
#include "core/profile/ProfileSecurity.h"
#include "core/text/Period.h"
#include "core/text/ViewDescriptors.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/AppValues.h"
#include "tests/core/DocTest.h"
#include "tests/shell/RecordingMainFrame.h"
#include "tests/support/GuiPump.h"
#include "tests/support/ImportUiStandIn.h"
#include "tests/platform/gui/ModalHook.h"
#include "workouts/editor/DailyWorkoutDlg.h"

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
      "No to cancel the operation (the current data will be left intact).",
      ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), ui().boxes[0].flags);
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
  EXPECT_EQ((Calls{"SaveSavedViews", "DestroyBuiltinViews", "SaveSettings", "CloseKey",
                   "OpenProfile(1)", "LoadSettings", "ReloadProfileSettings",
                   "CheckProfileComplete", "LoadSavedViews", "CreateBuiltinViews",
                   "ActivateActiveView"}),
            frame_->calls);
  EXPECT_EQ(1, g_currentProfile.Id);
  EXPECT_EQ("Ann", g_currentProfile.Name);
  EXPECT_TRUE(frame_->GetDocument().m_Database.IsOpen());
  EXPECT_EQ(frame_->GetBuiltinView(kViewSummary), frame_->GetActiveView());
  EXPECT_EQ(title, FromWx(frame_->GetTitle()));
  EXPECT_EQ(0, frame_->quits);
}

// The reports and charts open before a restore are in their lists after it,
// and still there at the next start: the close saves what the lists hold.
TEST_F(MainFrameFileTest, RestoreKeepsTheOpenReportsAndCharts) {
  Start();
  CPeriod period;
  period.type = kPeriodPast30Days;
  period.Compute();
  SREPORTINFO meals;
  meals.nSection = kSectionDiet;
  meals.nReport = 1;
  meals.strTitle = "Meals";
  SCHARTINFO weight;
  weight.nSection = kSectionHealth;
  weight.nChart = 20;
  weight.strTitle = "Weight";
  SCHARTINFO pulse = weight;
  pulse.nChart = 21;
  pulse.strTitle = "Resting pulse";
  frame_->OpenReportView(meals, period, nullptr);
  frame_->OpenChartView(weight, period, nullptr);
  frame_->OpenChartView(pulse, period, nullptr);
  const auto titles = [this](wxTreeCtrl* tree) {
    std::vector<std::string> found;
    std::vector<wxTreeItemId> items{tree->GetRootItem()};
    while (!items.empty()) {
      const wxTreeItemId item = items.back();
      items.pop_back();
      if (GetTreeItemView(*tree, item)) found.push_back(FromWx(tree->GetItemText(item)));
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
           child = tree->GetNextChild(item, cookie))
        items.push_back(child);
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> reports{"Meals"};
  const std::vector<std::string> charts{"Resting pulse", "Weight"};
  ASSERT_EQ(reports, titles(frame_->GetReportTree()));
  ASSERT_EQ(charts, titles(frame_->GetChartTree()));

  const std::string folder = home().Root() + "/copies";
  std::filesystem::create_directory(folder);
  ui().QueueAnswer(IDOK);  // "Backup completed"
  ASSERT_TRUE(frame_->GetDocument().BackupDatabase(folder));
  ui().QueueFiles({folder + "/zolmdb_" + CTime(kNow).Format("%Y-%m-%d") + ".db"});
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);  // "Restore completed"
  frame_->OnRestore();
  ASSERT_EQ(0, frame_->quits);
  EXPECT_EQ(reports, titles(frame_->GetReportTree()));
  EXPECT_EQ(charts, titles(frame_->GetChartTree()));

  // The close saves the lists; the next start's frame reads them back.
  SetLastBackup(kNow);
  frame_->OnClose();
  CRecordingMainFrame::Dispose(frame_);
  g_currentProfile = CUserProfile();
  ASSERT_TRUE(g_currentProfile.OpenProfile(1));
  g_currentProfile.LoadSettings();
  frame_ = CRecordingMainFrame::Make();
  ASSERT_TRUE(frame_);
  frame_->CreateBuiltinViews();
  frame_->LoadSavedViews();
  EXPECT_EQ(reports, titles(frame_->GetReportTree()));
  EXPECT_EQ(charts, titles(frame_->GetChartTree()));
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

// --- Sync signals ----------------------------------------------------------------

TEST_F(MainFrameFileTest, HandheldSyncAnimatesThePaneAndEndReloadsKeepingTheEdits) {
  Start();
  // The synced personal row holds 170 cm; the user had changed it to 180.
  g_currentProfile.Height = 170;
  g_currentProfile.ActivityLevel = 2;
  g_currentProfile.SavePersonalData();
  g_currentProfile.Height = 180;
  g_currentProfile.ActivityLevel = 4;
  CWorkout workout;
  frame_->GetDocument().m_WorkoutRS.FindFirstWorkout(workout);  // a statement in use

  EXPECT_TRUE(frame_->HandleSyncRequest("WM_ZOLM_SYNC_BEGIN"));
  sqlite3* db = frame_->GetDocument().m_Database.GetHandle();
  ASSERT_NE(nullptr, db);
  EXPECT_EQ(nullptr, sqlite3_next_stmt(db, nullptr));
  EXPECT_TRUE(frame_->IsSyncAnimationRunning());
  EXPECT_EQ(kAnimationMilliseconds, frame_->GetSyncAnimationInterval());
  std::vector<int> frames{frame_->GetSyncAnimationFrame()};
  for (int i = 0; i < 16; ++i) {
    frame_->StepSyncAnimation();
    frames.push_back(frame_->GetSyncAnimationFrame());
  }
  std::vector<int> expected;
  for (int i = 0; i < 16; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(expected, frames);
  frame_->StepSyncAnimation();
  EXPECT_TRUE(frame_->HandleSyncRequest("WM_ZOLM_SYNC_BEGIN"));  // restarts at frame 0
  EXPECT_EQ(0, frame_->GetSyncAnimationFrame());

  ui().QueueAnswer(IDOK);  // should the reload find the profile incomplete
  EXPECT_TRUE(frame_->HandleSyncRequest("WM_ZOLM_SYNC_END"));
  EXPECT_FALSE(frame_->IsSyncAnimationRunning());
  EXPECT_EQ(-1, frame_->GetSyncAnimationFrame());
  EXPECT_EQ(180, g_currentProfile.Height);
  EXPECT_EQ(4, g_currentProfile.ActivityLevel);
  EXPECT_TRUE(frame_->GetDocument().m_Database.IsOpen());

  // An end with no begin since the last end puts nothing back.
  g_currentProfile.Height = 190;
  EXPECT_TRUE(frame_->HandleSyncRequest("WM_ZOLM_SYNC_END"));
  EXPECT_EQ(170, g_currentProfile.Height);
  EXPECT_EQ(2, g_currentProfile.ActivityLevel);
  EXPECT_FALSE(frame_->HandleSyncRequest("WM_SOMETHING_ELSE"));
}

TEST_F(MainFrameFileTest, NetworkSyncShowsNoAnimationAndRefreshesThePartnershipsFlag) {
  Start();
  g_syncJournalEnabled = true;  // no partnership is stored
  EXPECT_TRUE(frame_->HandleSyncRequest("WM_TANDREL_BEGIN"));
  EXPECT_FALSE(frame_->IsSyncAnimationRunning());
  EXPECT_EQ(-1, frame_->GetSyncAnimationFrame());
  frame_->calls.clear();
  EXPECT_TRUE(frame_->HandleSyncRequest("WM_TANDREL_END"));
  EXPECT_EQ((Calls{"ReloadProfileSettings", "CheckProfileComplete"}), frame_->calls);
  EXPECT_FALSE(g_syncJournalEnabled);
}

TEST_F(MainFrameFileTest, SyncProgramStartsByItsFullPathAndOnlyThenWritesItsRunEntry) {
  Start();
  const std::string program = JoinPath(GetProgramFolder(), "ZOLMTandrel");
  // The launch's errno: 0 started; a missing file says where it was looked
  // for, any other failure asks for a re-install.
  const struct {
    int error;
    int command;
    const char* message;
  } cases[] = {
      {0, ID_SYNC_ANDROID, nullptr},
      {ENOENT, ID_SYNC_IPHONE, nullptr},
      {EACCES, ID_SYNC_BLACKBERRY, "Quorvel Tandrel could not be opened. Please re-install Halvetra."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::vector<std::string>> launches;
    SetLaunchHookForTest([&](const std::string& path, const std::vector<std::string>& args, int* error) {
      std::vector<std::string> launch{path};
      launch.insert(launch.end(), args.begin(), args.end());
      launches.push_back(launch);
      if (c.error && error) *error = c.error;
      return c.error == 0;
    });
    ui().boxes.clear();
    if (c.error) ui().QueueAnswer(IDOK);
    RegDeleteTree(HKEY_CURRENT_USER, "Software\\Microsoft");
    frame_->RouteCommand(c.command);
    SetLaunchHookForTest(nullptr);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{program, "/show"}}), launches);
    if (c.error == 0) {
      EXPECT_TRUE(ui().boxes.empty());
    } else {
      ASSERT_EQ(1u, ui().boxes.size());
      const std::string expected =
          c.message ? c.message
                    : "The synchronization program Quorvel Tandrel is not installed. It was looked for as\n" +
                          program;
      EXPECT_EQ(expected, ui().boxes[0].text);
      EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), ui().boxes[0].flags);
    }
    // Registered to start with the session only when it started.
    HKEY run;
    std::string value;
    const bool registered =
        RegOpenKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", run) == 0 &&
        RegGetString(run, "Quorvel Tandrel", value) == RegRead::Ok;
    EXPECT_EQ(c.error == 0, registered);
    if (c.error == 0) {
      EXPECT_EQ("\"" + program + "\"", value);
    }
  }
  for (int id : {ID_SYNC_IPHONE, ID_SYNC_ANDROID, ID_SYNC_BLACKBERRY})
    EXPECT_TRUE(frame_->IsCommandEnabled(id));
}

// --- Private messages ----------------------------------------------------------------

TEST_F(MainFrameFileTest, PrivateMessagesOpenTheWorkoutEditorAndTheJournalsDay) {
  Start();
  CWorkout workout;
  workout.Date = CTime(kNow);
  int opened = 0;
  std::vector<int> answers{IDCANCEL, IDOK, IDCANCEL};
  std::vector<bool> isNew;
  SetWorkoutEditorDocument(&frame_->GetDocument());
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyWorkoutDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      EXPECT_EQ(workout.Date, editor->GetWorkout().Date);
      isNew.push_back(editor->GetModel().isNew);
      return answers[static_cast<std::size_t>(opened++)];
    });
    EXPECT_EQ(0, frame_->EditWorkoutMessage(workout, FALSE));
    EXPECT_EQ(1, frame_->EditWorkoutMessage(workout, TRUE));
    std::vector<CWorkoutSet> sets(2);
    EXPECT_EQ(0, frame_->EditWorkoutExMessage({&workout, &sets, TRUE}));
  }
  SetWorkoutEditorDocument(nullptr);
  EXPECT_EQ((std::vector<bool>{false, true, true}), isNew);
  EXPECT_EQ(0, frame_->ShowRecord(1, &workout));

  EXPECT_EQ(0, frame_->ShowJournalDay(0xFFFFFFFFu));
  EXPECT_EQ(frame_->GetBuiltinView(kViewJournal), frame_->GetActiveView());
}

TEST_F(MainFrameFileTest, ADayAfterJanuary2038ReachesTheJournal) {
  Start();
  // Past 2^31 seconds: a 32-bit time value would wrap to December 1901.
  const CTime late(2040, 3, 1, 9, 30, 0);
  ASSERT_GT(late.GetTime(), std::int64_t{0x7FFFFFFF});
  EXPECT_EQ(0, frame_->ShowJournalDay(late.GetTime()));
  CQuickView* journal = frame_->GetBuiltinView(kViewJournal);
  ASSERT_NE(nullptr, journal);
  EXPECT_EQ(journal, frame_->GetActiveView());
  ASSERT_NE(nullptr, journal->GetWindow());
  CTime shown = JournalGetDate(journal->GetWindow());
  EXPECT_EQ(2040, shown.GetYear());
  EXPECT_EQ(3, shown.GetMonth());
  EXPECT_EQ(1, shown.GetDay());

  // The posted form, from a view's click, arrives once the event is done.
  const CTime later(2045, 7, 14, 12, 0, 0);
  frame_->PostShowJournalDay(later.GetTime());
  EXPECT_TRUE(PumpUntil([&] { return JournalGetDate(journal->GetWindow()).GetYear() == 2045; }));
  shown = JournalGetDate(journal->GetWindow());
  EXPECT_EQ(7, shown.GetMonth());
  EXPECT_EQ(14, shown.GetDay());
}

// --- A profile added through New --------------------------------------------------------

TEST_F(MainFrameFileTest, AddedProfileStartsWithTheDefaultsInTheTransitionsOrder) {
  Start();
  g_currentProfile.CalendarView = 7;
  g_currentProfile.PrefNutrients = 3;
  // Ann's diet rows are stored: Bob gets rows of his own, not hers.
  ASSERT_TRUE(SaveDietPlan());
  ASSERT_TRUE(SaveDietGoals());
  std::string wizardSaw, titleInWizard;
  frame_->welcome = [&](bool, bool&) {
    wizardSaw = g_currentProfile.Name;
    titleInWizard = FromWx(frame_->GetTitle());
    return kWizardFinish;
  };
  EXPECT_EQ(2, frame_->AddUserProfile("Bob"));
  EXPECT_EQ((Calls{"SaveSavedViews", "DestroyBuiltinViews", "SaveSettings", "CloseKey",
                   "SaveSettings", "CloseKey", "SwitchUserProfile(2)", "LoadSettings",
                   "ReloadProfileSettings", "ApplyProfileSettings", "RunWelcome(added)", "UpdateTitle", "SaveSettings",
                   "CreateBuiltinViews", "ApplyProfileSettings", "ActivateActiveView"}),
            frame_->calls);
  EXPECT_EQ("Bob", wizardSaw);
  // The window is named after Bob only once his wizard is finished.
  EXPECT_EQ("Halvetra - Ann", titleInWizard);
  EXPECT_EQ(2, g_currentProfile.Id);
  EXPECT_EQ("Halvetra - Bob", FromWx(frame_->GetTitle()));
  EXPECT_EQ(150, g_currentProfile.CalendarView);
  EXPECT_EQ(15, g_currentProfile.PrefNutrients);
  HKEY bob;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0002", bob));
  std::string name;
  EXPECT_EQ(RegRead::Ok, RegGetString(bob, "Name", name));
  EXPECT_EQ("Bob", name);
  EXPECT_EQ(frame_->GetBuiltinView(kViewSummary), frame_->GetActiveView());
  EXPECT_TRUE(ui().boxes.empty());
  // The current profile's rows are Typed_Name's: Bob's plan, marked as his.
  EXPECT_EQ(2, QueryFileInt(frame_->GetDocument().GetDatabasePath(),
                            "SELECT Name_Data_Ex & 65535 FROM Typed_Name WHERE Type=" +
                                std::to_string(kTypeDietPlan)));
}

// A user who leaves the added profile's wizard half-way gets the profile
// left back, and no trace of the other: no key, no settings rows, no folder.
TEST_F(MainFrameFileTest, AddedProfileLeftInItsWizardLeavesNothingBehind) {
  Start();
  ASSERT_TRUE(SaveDietPlan());
  CUserProfile named;
  named.Name = "Bob";
  const std::filesystem::path bobFolder = std::filesystem::u8path(named.GetDataFolder());
  frame_->welcome = [&](bool, bool&) {
    // The plan page saves the plan it edits at once, as Bob's.
    EXPECT_EQ(2, g_currentProfile.Id);
    EXPECT_TRUE(std::filesystem::is_directory(bobFolder));
    EXPECT_TRUE(SaveDietPlan());
    return IDCANCEL;
  };
  EXPECT_EQ(-1, frame_->AddUserProfile("Bob"));
  EXPECT_NE(std::find(frame_->calls.begin(), frame_->calls.end(), "DeleteProfile(2)"),
            frame_->calls.end());
  EXPECT_EQ(std::find(frame_->calls.begin(), frame_->calls.end(), "SwitchUserProfile(1)"),
            frame_->calls.end());  // Bob's rows are not saved on the way back
  EXPECT_EQ(1, g_currentProfile.Id);
  EXPECT_EQ("Ann", g_currentProfile.Name);
  EXPECT_EQ("Halvetra - Ann", FromWx(frame_->GetTitle()));
  EXPECT_EQ(frame_->GetBuiltinView(kViewSummary), frame_->GetActiveView());
  HKEY bob;
  EXPECT_NE(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0002", bob, false));
  EXPECT_FALSE(std::filesystem::exists(bobFolder));
  // The plan row in use is Ann's again, and no row of Bob's is kept aside.
  const std::string path = frame_->GetDocument().GetDatabasePath();
  EXPECT_EQ(1, QueryFileInt(path, "SELECT Name_Data_Ex & 65535 FROM Typed_Name WHERE Type=" +
                                      std::to_string(kTypeDietPlan)));
  EXPECT_EQ(0, QueryFileInt(path, "SELECT COUNT(*) FROM Typed_Name_Local WHERE ProfileID=2"));
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(MainFrameFileTest, ProfileThatCannotBeMadeBringsBackTheOneLeft) {
  Start();
  ui().QueueAnswer(IDOK);  // the store's message
  EXPECT_EQ(-1, frame_->AddUserProfile("a/b"));
  ASSERT_FALSE(ui().boxes.empty());
  EXPECT_EQ(LoadResString(IDS_ERR_STORE_FAILED), ui().boxes.back().text);
  EXPECT_EQ(1, g_currentProfile.Id);
  EXPECT_EQ("Ann", g_currentProfile.Name);
  EXPECT_EQ("Halvetra - Ann", FromWx(frame_->GetTitle()));
  EXPECT_TRUE(g_currentProfile.GetKey());
  EXPECT_EQ(frame_->GetBuiltinView(kViewSummary), frame_->GetActiveView());
  for (const std::string& call : frame_->calls) EXPECT_NE("RunWelcome(added)", call);
}

}  // namespace

// --- New, the imports and the conversion ------------------------------------------------

namespace {

class MainFrameNewTest : public MainFrameFileTest {
 protected:
  static std::string Sample(const std::string& name) {
    return std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + name;
  }
  // Imports path through command, with OK to its message: the message says
  // what was left out, and the editor gets the other samples' heart rates,
  // 120 to 160 by 10.
  void ExpectLeftOutAndTold(int command, const std::string& path, const std::string& told);
};

TEST_F(MainFrameNewTest, NewAddsWhatTheAddDialogChose) {
  Start();
  std::vector<std::string> added;
  std::int64_t when = 0;
  // One hook answers both editors: every registered hook sees every dialog.
  SetWorkoutEditorDocument(&frame_->GetDocument());
  auto answerEditor = std::make_unique<CAnswerDialogs>([&](wxDialog* dialog) {
    if (auto* health = dynamic_cast<CDailyHealthDlg*>(dialog)) {
      added.push_back("health");
      when = health->GetRecord().Date.GetTime();
      return static_cast<int>(IDCANCEL);
    }
    auto* editor = dynamic_cast<CDailyWorkoutDlg*>(dialog);
    if (!editor) return static_cast<int>(wxID_NONE);
    added.push_back("workout " + std::to_string(editor->GetWorkout().Activity));
    when = editor->GetWorkout().Date.GetTime();
    return static_cast<int>(IDCANCEL);
  });
  const struct {
    int choice;
    int activity;
    const char* added;
  } cases[] = {{2, -1, "health"}, {1, 0x0003D8F0, "workout -10000"}, {1, 4, "workout 4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    added.clear();
    frame_->calls.clear();
    frame_->newDlg = [&](int& choice, int& activity, std::string&) {
      choice = c.choice;
      activity = c.activity;
      return IDOK;
    };
    frame_->OnNew();
    // The Summary is active: Meal is the dialog's first choice.
    ASSERT_FALSE(frame_->calls.empty());
    EXPECT_EQ("CNewDlg(0)", frame_->calls.front());
    EXPECT_EQ((std::vector<std::string>{c.added}), added);
    EXPECT_EQ(kNow, when);
  }
  answerEditor.reset();
  SetWorkoutEditorDocument(nullptr);

  // Cancel adds nothing.
  added.clear();
  frame_->newDlg = [](int& choice, int&, std::string&) {
    choice = 2;
    return IDCANCEL;
  };
  frame_->OnNew();
  EXPECT_TRUE(added.empty());

  // Profile: the profile is added, with its welcome in added-profile mode.
  frame_->calls.clear();
  frame_->newDlg = [](int& choice, int&, std::string& name) {
    choice = 3;
    name = "Bob";
    return IDOK;
  };
  frame_->OnNew();
  EXPECT_EQ(2, g_currentProfile.Id);
  EXPECT_EQ("Bob", g_currentProfile.Name);
  EXPECT_NE(std::find(frame_->calls.begin(), frame_->calls.end(), "RunWelcome(added)"),
            frame_->calls.end());
}

// A view window whose own New serves the command, or of a chosen kind.
class CNewView : public CQVBaseWnd {
 public:
  CNewView(CZynDoc* doc, int kind, bool canNew) : CQVBaseWnd(doc, kind), m_bCanNew(canNew) {}
  BOOL CanNew() override { return m_bCanNew; }
  void DoNew() override { ++doNew; }
  int doNew = 0;

 private:
  bool m_bCanNew;
};

TEST_F(MainFrameNewTest, TheActiveViewsOwnNewComesFirstAndItsKindPresetsTheChoice) {
  Start();
  const struct {
    bool canNew;
    int kind;
    const char* dialog;
  } cases[] = {{true, kQVKindSummary, nullptr}, {false, 6, "CNewDlg(1)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CNewView* view = nullptr;
    frame_->viewWindow = [&](int index) {
      auto* made = new CNewView(&frame_->GetDocument(), c.kind, c.canNew);
      if (index == kViewSummary) view = made;
      return made;
    };
    frame_->DestroyBuiltinViews();
    frame_->CreateBuiltinViews();
    frame_->ActivateActiveView();
    frame_->calls.clear();
    frame_->OnNew();
    ASSERT_TRUE(view);
    EXPECT_EQ(c.canNew ? 1 : 0, view->doNew);
    EXPECT_EQ(c.dialog ? Calls{c.dialog} : Calls{}, frame_->calls);
  }
  frame_->viewWindow = nullptr;
}

// Answers the exercise import's questions: the activity question with a
// fixed activity, the editor (the workout handed over) with Cancel unless
// told; every handover is recorded.
class CImportAnswers : public CImportUiStandIn {
 public:
  CImportAnswers() { SetHrmImportUiForTesting(this); }
  ~CImportAnswers() override { SetHrmImportUiForTesting(nullptr); }
  bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int&) override {
    ++activityQuestions;
    activity = 4;
    return true;
  }
  long EditWorkout(const CWorkout& workout, BOOL) override { return Edit(workout, 0); }
  long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets, BOOL) override {
    return Edit(workout, sets.size());
  }
  long Edit(const CWorkout& workout, std::size_t sets) {
    edited.push_back(workout);
    lapSets.push_back(sets);
    if (onEdit) onEdit();
    return editAnswer;
  }
  int activityQuestions = 0;
  long editAnswer = 0;
  std::function<void()> onEdit;
  std::vector<CWorkout> edited;
  std::vector<std::size_t> lapSets;
};

void MainFrameNewTest::ExpectLeftOutAndTold(int command, const std::string& path, const std::string& told) {
  CImportAnswers answers;
  answers.editAnswer = 1;
  ui().QueueFiles({path});
  ui().QueueAnswer(IDOK);
  frame_->OnImportFiles(command);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(path + "\n\n" + told, ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONWARNING, ui().boxes[0].flags);
  ASSERT_EQ(1u, answers.edited.size());
  EXPECT_EQ(140, answers.edited[0].HR);
  EXPECT_EQ(120, answers.edited[0].HR_Min);
  EXPECT_EQ(160, answers.edited[0].HR_Max);
}

TEST_F(MainFrameNewTest, OneHrmFileIsReadAndHandedToTheImporterAlone) {
  Start();
  CImportAnswers answers;
  bool wizard = false;
  CAnswerDialogs dialogs([&](wxDialog* dialog) {
    wizard = dynamic_cast<CImportWizard*>(dialog) != nullptr;
    return int(IDCANCEL);
  });
  ui().QueueFiles({Sample("s410-sample.hrm")});
  frame_->OnImportFiles(ID_IMPORT_HRM);
  EXPECT_FALSE(wizard);
  // One file: the activity is asked and the workout goes to the editor.
  EXPECT_EQ(1, answers.activityQuestions);
  ASSERT_EQ(1u, answers.edited.size());
  EXPECT_EQ(4, answers.edited[0].Activity);
  EXPECT_GT(answers.edited[0].HR, 0);
  ASSERT_EQ(1u, ui().pickers.size());
  EXPECT_EQ("Import HRM Polar File(s)", ui().pickers[0].title);
  EXPECT_EQ(ConvertFileFilter("Polar HRM Files (*.hrm)|*.hrm|All Files (*.*)|*.*||"),
            ui().pickers[0].filter);
  EXPECT_EQ(".hrm", ui().pickers[0].defaultExtension);
  EXPECT_EQ(GetDocumentsFolder(), ui().pickers[0].initialFolder);
  EXPECT_TRUE(ui().pickers[0].multiple);

  // Later in the run the picker starts in its own default; the other
  // commands have their own first time.
  ui().QueuePickerCancel();
  frame_->OnImportFiles(ID_IMPORT_HRM);
  ui().QueuePickerCancel();
  frame_->OnImportFiles(ID_IMPORT_XML);
  ui().QueuePickerCancel();
  frame_->OnImportFiles(ID_IMPORT_TCX);
  ASSERT_EQ(4u, ui().pickers.size());
  EXPECT_EQ("", ui().pickers[1].initialFolder);
  EXPECT_EQ("Import Polar XML File(s)", ui().pickers[2].title);
  EXPECT_EQ(ConvertFileFilter("Polar XML Files (*.xml)|*.xml|All Files (*.*)|*.*||"),
            ui().pickers[2].filter);
  EXPECT_EQ(".tcx", ui().pickers[2].defaultExtension);
  EXPECT_EQ(GetDocumentsFolder(), ui().pickers[2].initialFolder);
  EXPECT_EQ("Import TCX Garmin File(s)", ui().pickers[3].title);
  EXPECT_EQ(ConvertFileFilter("Garmin TCX Files (*.tcx)|*.tcx|All Files (*.*)|*.*||"),
            ui().pickers[3].filter);
  EXPECT_EQ(GetDocumentsFolder(), ui().pickers[3].initialFolder);
}

TEST_F(MainFrameNewTest, HrmFilesThatFailAreReportedAndTheUserDecidesWhetherToGoOn) {
  Start();
  const std::string missing = home().Root() + "/missing.hrm";
  const std::string junk = home().Root() + "/junk.hrm";
  WriteFile(junk, "not a heart-rate file\r\n");
  CImportAnswers answers;
  answers.editAnswer = 1;
  const std::string unopened = missing + "\n\nThe file cannot be opened.";
  const std::string unread = junk +
                             "\n\nThe file could not be analyzed.\n\nThe file is not a heart-rate "
                             "file (.hrm): it has no [Params] section.";
  // A file cut inside its samples: no workout of the header's length with
  // the heart rates of its first minutes.
  const std::string cut = Sample("s410-cut.hrm");
  const std::string incomplete = cut +
                                 "\n\nThe file is incomplete: its samples end before the length of "
                                 "the exercise. It was not imported.";
  for (const std::string& path : {missing, junk, cut}) {
    ui().QueueFiles({path});
    ui().QueueAnswer(IDOK);
    frame_->OnImportFiles(ID_IMPORT_HRM);
  }
  ASSERT_EQ(3u, ui().boxes.size());
  EXPECT_EQ(unopened, ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[0].flags);
  EXPECT_EQ(unread, ui().boxes[1].text);
  EXPECT_EQ(incomplete, ui().boxes[2].text);
  EXPECT_TRUE(answers.edited.empty());

  // Three files: the wizard's Cancel imports nothing. The wizard is answered
  // as it opens: Cancel, or Finish with activity 4 and the review page's Yes.
  const std::string good = Sample("s410-sample.hrm");
  bool finish = false;
  CAnswerDialogs dialogs([&](wxDialog* dialog) {
    auto* wizard = dynamic_cast<CImportWizard*>(dialog);
    if (!wizard) return int(wxID_NONE);
    if (!finish) return int(IDCANCEL);
    wizard->m_pActivityPage->m_nActivity = 4;
    wizard->m_pEditPage->m_nChoice = 0;
    return int(kWizardSheetFinish);
  });
  ui().QueueFiles({good, good, good});
  frame_->OnImportFiles(ID_IMPORT_HRM);
  EXPECT_TRUE(answers.edited.empty());

  // Activity 4 with the review page on; a failure asks, No stops.
  finish = true;
  ui().boxes.clear();
  ui().QueueFiles({good, missing, good, good});
  ui().QueueAnswer(IDOK);  // cannot be opened
  ui().QueueAnswer(IDNO);  // go on?
  frame_->OnImportFiles(ID_IMPORT_HRM);
  // The wizard's activity, no activity question, and the editor (review).
  ASSERT_EQ(1u, answers.edited.size());
  EXPECT_EQ(4, answers.edited[0].Activity);
  EXPECT_EQ(0, answers.activityQuestions);
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ(LoadResString(IDS_IMPORT_CONTINUE), ui().boxes[1].text);
  EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, ui().boxes[1].flags);

  // Cancel in the progress window stops before the next file.
  answers.edited.clear();
  answers.onEdit = [&] {
    EXPECT_NE(nullptr, frame_->GetImportProgress());
    if (frame_->GetImportProgress()) frame_->GetImportProgress()->OnCancel();
  };
  ui().QueueFiles({good, good, good});
  frame_->OnImportFiles(ID_IMPORT_HRM);
  EXPECT_EQ(1u, answers.edited.size());
  EXPECT_EQ(nullptr, frame_->GetImportProgress());
}

TEST_F(MainFrameNewTest, XmlAndTcxFilesSaveEveryRunAndRefusalsSayWhy) {
  Start();
  CImportAnswers answers;
  answers.editAnswer = 1;
  auto write = [&](const std::string& name, const std::string& text) {
    const std::string path = home().Root() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  const std::string exercise =
      "<exercise><time>2009-06-0%d 10:00:00.0</time><result><duration>00:30:00.0</duration>"
      "</result></exercise>";
  std::string two = "<polar-exercise-data><calendar-items>";
  for (int day : {1, 2}) {
    std::string one = exercise;
    one.replace(one.find("%d"), 2, std::to_string(day));
    two += one;
  }
  two += "</calendar-items></polar-exercise-data>";
  ui().QueueFiles({write("two.xml", two)});
  frame_->OnImportFiles(ID_IMPORT_XML);
  ASSERT_EQ(2u, answers.edited.size());
  EXPECT_EQ(1, answers.edited[0].Date.GetDay());
  EXPECT_EQ(2, answers.edited[1].Date.GetDay());

  // A TCX file of two activities and one without laps: both runs, and the
  // one left out is counted.
  answers.edited.clear();
  std::string activities;
  for (const char* day : {"01", "02"})
    activities += std::string("<Activity><Lap StartTime=\"2009-07-") + day +
                  "T10:00:00Z\"><TotalTimeSeconds>60</TotalTimeSeconds></Lap></Activity>";
  const std::string tcx = write("two.tcx", "<TrainingCenterDatabase><Activities>" + activities +
                                               "<Activity/></Activities></TrainingCenterDatabase>");
  ui().QueueFiles({tcx});
  ui().QueueAnswer(IDOK);
  frame_->OnImportFiles(ID_IMPORT_TCX);
  ASSERT_EQ(2u, answers.edited.size());
  EXPECT_EQ(1, answers.edited[0].Date.GetDay());
  EXPECT_EQ(2, answers.edited[1].Date.GetDay());
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(tcx + "\n\n1 of the 3 activities in the file were not imported: they hold no lap.",
            ui().boxes[0].text);

  // A refused file: what it is not, after the lead.
  answers.edited.clear();
  ui().boxes.clear();
  const std::string bad = write("bad.tcx", "not xml");
  ui().QueueFiles({bad});
  ui().QueueAnswer(IDOK);
  frame_->OnImportFiles(ID_IMPORT_TCX);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(bad + "\n\nThe file could not be analyzed.\n\nThe file is not an XML file.",
            ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[0].flags);
  EXPECT_TRUE(answers.edited.empty());
}

namespace {

// A TCX of one 10-second lap whose points hold 120, 130, 140, 150 and 160
// bpm, each followed by one of 999999 bpm; `lapFigures` go before its track.
std::string WriteStrapTcx(const std::string& path, const std::string& lapFigures = "") {
  std::string points;
  const int rates[] = {120, 999999, 130, 999999, 140, 999999, 150, 999999, 160, 999999};
  for (int i = 0; i < 10; ++i)
    points += "<Trackpoint><Time>2009-07-01T10:00:0" + std::to_string(i) +
              "Z</Time><HeartRateBpm><Value>" + std::to_string(rates[i]) +
              "</Value></HeartRateBpm></Trackpoint>";
  std::ofstream(path, std::ios::binary)
      << "<TrainingCenterDatabase><Activities><Activity><Lap StartTime=\"2009-07-01T10:00:00Z\">"
         "<TotalTimeSeconds>10</TotalTimeSeconds>" + lapFigures + "<Track>" + points +
             "</Track></Lap></Activity></Activities></TrainingCenterDatabase>";
  return path;
}

}  // namespace

// A TCX whose points hold heart rates no workout accepts (999999 bpm): the
// import says how many it left out before the editor shows the workout,
// whose heart rates are those of the other points, so it can be saved.
TEST_F(MainFrameNewTest, ATcxsImpossibleHeartRatesAreLeftOutAndCounted) {
  Start();
  const std::string path = WriteStrapTcx(home().Root() + "/strap.tcx");
  ExpectLeftOutAndTold(ID_IMPORT_TCX, path,
                       "5 heart rates of the file lie outside 30 to 240 bpm: they were read as "
                       "missing and count in no average.");
}

// The same file whose lap also writes an average of 999999 bpm: one box for
// the file names both, the lap's average worked out from its points.
TEST_F(MainFrameNewTest, ATcxsLeftOutAndSetAsideValuesAreToldInOneBox) {
  Start();
  const std::string path =
      WriteStrapTcx(home().Root() + "/strap.tcx",
                    "<AverageHeartRateBpm><Value>999999</Value></AverageHeartRateBpm>");
  ExpectLeftOutAndTold(ID_IMPORT_TCX, path,
                       "5 heart rates of the file lie outside 30 to 240 bpm: they were read as "
                       "missing and count in no average.\n\nFigures of the file that cannot be "
                       "right were set aside:\nActivity 1, lap 1: average heart rate \"999999\", "
                       "140 from its points used instead.");
}

// An .hrm whose samples hold 999 bpm and 900 rpm, values their columns
// cannot hold: read as missing, not wrapped to 231 bpm and 132 rpm, and said
// before the editor shows the workout, whose figures are the other samples'.
TEST_F(MainFrameNewTest, AnHrmsValuesPastTheirRangeAreLeftOutAndCounted) {
  Start();
  std::string samples;
  const int rates[] = {120, 999, 130, 999, 140, 999, 150, 999, 160, 999};
  for (int i = 0; i < 10; ++i)
    samples += std::to_string(rates[i]) + "\t" + (i == 3 ? "900" : "80") + "\r\n";
  const std::string path = home().Root() + "/strap.hrm";
  WriteFile(path,
            "[Params]\r\nVersion=106\r\nMonitor=12\r\nSMode=01000000\r\nDate=20090701\r\n"
            "StartTime=10:00:00.0\r\nLength=0:00:50.0\r\nInterval=5\r\n\r\n[HRData]\r\n" +
                samples);
  ExpectLeftOutAndTold(ID_IMPORT_HRM, path,
                       "5 heart rates of the file lie outside 30 to 240 bpm: they were read as "
                       "missing and count in no average.\n1 sample value of the file lies outside "
                       "what its column can hold: it was read as missing.");
}

// A start no calendar has (tests/data's impossible-start.hrm: 25:61:00),
// an impossible date, or none at all is refused with the file and the field
// named: no workout of 30 Dec 1899 reaches the editor, no copy is kept.
TEST_F(MainFrameNewTest, AnHrmStartNoCalendarHasIsRefusedAndNothingKept) {
  Start();
  CImportAnswers answers;
  answers.editAnswer = 1;
  const std::string params = "[Params]\r\nVersion=106\r\nMonitor=12\r\nSMode=00000000\r\n";
  const std::string rest = "Length=0:01:00.0\r\nInterval=15\r\n\r\n[HRData]\r\n120\r\n121\r\n122\r\n123\r\n";
  const std::string lead = "\n\nThe file could not be analyzed.\n\n";
  const struct {
    const char* name;
    std::string text;  // empty: the file in tests/data
    std::string told;
  } cases[] = {
      {"impossible-start.hrm", "",
       lead + "The file's start time (StartTime=25:61:00.0) is not a time of day."},
      {"month-13.hrm", params + "Date=20141345\r\nStartTime=10:00:00.0\r\n" + rest,
       lead + "The file's start date (Date=20141345) is not a day of the calendar."},
      {"feb-29.hrm", params + "Date=20150229\r\nStartTime=10:00:00.0\r\n" + rest,
       lead + "The file's start date (Date=20150229) is not a day of the calendar."},
      {"no-date.hrm", params + "StartTime=10:00:00.0\r\n" + rest,
       "\n\nThe file has no start date (Date). It was not imported."},
      {"year-1850.hrm", params + "Date=18500704\r\nStartTime=10:00:00.0\r\n" + rest,
       "\n\nThe file's start date (Date=18500704) lies outside the years 1900 to 3000 the diary "
       "keeps. It was not imported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Sample(c.name);
    if (!c.text.empty()) {
      path = home().Root() + "/" + c.name;
      WriteFile(path, c.text);
    }
    ui().boxes.clear();
    ui().QueueFiles({path});
    ui().QueueAnswer(IDOK);
    frame_->OnImportFiles(ID_IMPORT_HRM);
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(path + c.told, ui().boxes[0].text);
    EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[0].flags);
  }
  EXPECT_TRUE(answers.edited.empty());
  EXPECT_EQ(0, answers.activityQuestions);
  std::vector<std::string> kept;
  if (std::filesystem::exists(GetHrmFolder()))
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GetHrmFolder()))
      if (entry.is_regular_file()) kept.push_back(entry.path().string());
  EXPECT_EQ(std::vector<std::string>{}, kept);
}

// A recording that runs on behind its header (tests/data's
// samples-past-length.hrm: five samples of 130 bpm at 15 s cover its
// 1:00, twenty of 170 bpm follow): the workout is the minute's, and the
// import says what it left out.
TEST_F(MainFrameNewTest, AnHrmsSamplesPastItsLengthCountInNoFigure) {
  Start();
  CImportAnswers answers;
  answers.editAnswer = 0;
  const std::string path = Sample("samples-past-length.hrm");
  ui().QueueFiles({path});
  ui().QueueAnswer(IDOK);
  frame_->OnImportFiles(ID_IMPORT_HRM);
  ASSERT_EQ(1u, ui().boxes.size());
  // Of its 25 samples of 15 s, four cover its minute: the fifth, from 1:00,
  // and the twenty after it lie past it.
  EXPECT_EQ(path + "\n\n21 samples of the file lie past its length (0:01:00.0): they count in "
                   "no figure of the workout.",
            ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONWARNING, ui().boxes[0].flags);
  ASSERT_EQ(1u, answers.edited.size());
  const CWorkout& w = answers.edited[0];
  EXPECT_EQ(60, w.Duration.GetTotalSeconds());
  EXPECT_EQ(130, w.HR);
  EXPECT_EQ(130, w.HR_Min);
  EXPECT_EQ(130, w.HR_Max);
  // The default zones' second (120-138 at a maximum of 185) holds them all.
  EXPECT_EQ(2, w.Zone);
}

// A recording of 400,000 samples, one a second (111:06:40, heart rates
// 130-149 in turn, 9.0-9.9 km/h): the editor gets the whole of it.
TEST_F(MainFrameNewTest, ALongOneSecondRecordingIsImportedWhole) {
  Start();
  CImportAnswers answers;
  answers.editAnswer = 1;
  std::string text =
      "[Params]\r\nVersion=106\r\nMonitor=12\r\nSMode=10000000\r\nDate=20090701\r\n"
      "StartTime=06:00:00.0\r\nLength=111:06:40.0\r\nInterval=1\r\n\r\n[HRData]\r\n";
  for (int i = 0; i < 400000; ++i)
    text += std::to_string(130 + i % 20) + "\t" + std::to_string(90 + i % 10) + "\r\n";
  const std::string path = home().Root() + "/long.hrm";
  WriteFile(path, text);
  ui().QueueFiles({path});
  frame_->OnImportFiles(ID_IMPORT_HRM);
  EXPECT_TRUE(ui().boxes.empty());
  ASSERT_EQ(1u, answers.edited.size());
  const CWorkout& w = answers.edited[0];
  EXPECT_EQ(400000, w.Duration.GetTotalSeconds());
  EXPECT_EQ(140, w.HR);  // 139.5, rounded halves up
  EXPECT_EQ(130, w.HR_Min);
  EXPECT_EQ(149, w.HR_Max);
  // 9.45 km/h on average for 400,000 s, in the profile's miles.
  EXPECT_NEAR(9.45 * 400000 / 3600 / 1.609344, w.Distance, 0.01);
  EXPECT_EQ(0, w.Distance_Unit);
}

TEST_F(MainFrameNewTest, ConversionKeepsItsOutputFolderAndRunsOnlyWithFiles) {
  Start();
  HKEY key = OpenAppUserKey();
  ASSERT_TRUE(key);
  ASSERT_EQ(0, WriteRegistryString("/old", "Runtime", key, "HrmOutputFolder"));
  std::string seen;
  std::vector<std::string> chosen;
  // The conversion dialog answered as it opens: the folder it was given
  // read, a new one and the files set as Convert leaves them.
  CAnswerDialogs answers([&](wxDialog* dialog) {
    auto* conversion = dynamic_cast<CHrb2HrmDialog*>(dialog);
    if (!conversion) return int(wxID_NONE);
    seen = conversion->m_strOutputFolder;
    conversion->m_strOutputFolder = "/new";
    conversion->m_bStopOnError = TRUE;
    conversion->m_paths = chosen;
    return int(IDOK);
  });
  frame_->OnConvertHrbFiles();
  EXPECT_EQ("/old", seen);
  EXPECT_EQ("/new", GetRegistryString(OpenAppUserKey(), "Runtime", "HrmOutputFolder"));
  EXPECT_TRUE(frame_->calls.empty());

  // The worker is handed the profile's weight and its saved zones, read
  // here before it starts: 50, 60, 70, 80 and 90 % of a maximum of 200 bpm.
  g_currentProfile.Weight = 64.2f;
  g_currentProfile.MaxHR = 200;
  CTrainingZones zones;
  zones.m_nMethod = kZoneMethodMaxHr;
  for (const int percent : {50, 60, 70, 80, 90}) {
    STRAININGZONE zone;
    zone.nPercent = percent;
    zones.m_zones.push_back(zone);
  }
  ASSERT_TRUE(SaveTrainingZones(zones));
  chosen = {"/in/a.hrb", "/in/b.hrb"};
  SHrbConversion ran;
  frame_->conversion = [&](SHrbConversion& conversion) {
    ran = conversion;
    return IDOK;
  };
  frame_->OnConvertHrbFiles();
  EXPECT_EQ((Calls{"CProgressDlg"}), frame_->calls);
  EXPECT_EQ("/new", ran.outputFolder);
  EXPECT_TRUE(ran.stopOnError);
  EXPECT_EQ(2u, ran.paths.size());
  EXPECT_EQ(64.2f, ran.profile.WeightKg);
  std::vector<std::pair<int, int>> bounds;
  for (const SHrmZoneBounds& zone : ran.profile.Zones) bounds.emplace_back(zone.Low, zone.High);
  EXPECT_EQ((std::vector<std::pair<int, int>>{
                {100, 119}, {120, 139}, {140, 159}, {160, 179}, {180, 200}}),
            bounds);
}

}  // namespace
