// Backup and restore of the diary file: the dated copy, the question before
// overwriting, the failures, and a restore that keeps the current diary
// until its replacement has opened.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <map>
#include <set>
#include <string>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/doc/DiaryLeftovers.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "tests/core/DocTest.h"
#include "tests/core/LegacyLayouts.h"

namespace fs = std::filesystem;

namespace {

const char kBackupName[] = "zolmdb_2010-03-09.db";

std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

// Copies the files of a folder, keeping files that share one inode as links
// of one file, as a kill would leave them on the disk.
void CopyFolderKeepingLinks(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to);
  std::map<std::pair<dev_t, ino_t>, std::string> copied;
  for (const auto& entry : fs::directory_iterator(from)) {
    struct stat st {};
    ASSERT_EQ(0, ::stat(entry.path().c_str(), &st));
    const std::string target = to + "/" + entry.path().filename().string();
    const auto [it, added] = copied.emplace(std::pair{st.st_dev, st.st_ino}, target);
    if (!added)
      ASSERT_EQ(0, ::link(it->second.c_str(), target.c_str()));
    else
      fs::copy_file(entry.path(), target);
  }
}

std::optional<std::string> ProfileName(int id) {
  HKEY key;
  std::string name;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key, false) != 0 ||
      RegGetString(key, "Name", name) != RegRead::Ok)
    return std::nullopt;
  return name;
}

}  // namespace

class BackupRestoreTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    SetClockForTest(CTime(2010, 3, 9, 12, 0, 0).GetTime());
    backupFolder_ = home().Root() + "/backups";
    ASSERT_EQ(0, MakeFolders(backupFolder_, 0700));
    ASSERT_TRUE(doc().OnNewDocument());
  }

  const std::string& backupFolder() const { return backupFolder_; }
  std::string BackupPath() const { return backupFolder_ + "/" + kBackupName; }

  // A settings row in Typed_Name, as the current profile's editors leave it.
  void AddSettingsRow(WORD id, const std::string& name) {
    CTypedName row(kTypeFavouriteFoods);
    row.Id = id;
    row.Name = name;
    ASSERT_TRUE(doc().m_Database.StampAndAddTypedName(row));
  }
  // A row that tells which diary is open.
  void SetMarkRow(const std::string& name) {
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(doc().m_Database.GetHandle(),
                           ("DELETE FROM Typed_Name WHERE Id=30001; INSERT INTO Typed_Name (Id, "
                            "Type, Name) VALUES (30001, 9, '" + name + "')")
                               .c_str(),
                           nullptr, nullptr, nullptr));
  }
  std::string MarkRow() { return QueryText("SELECT Name FROM Typed_Name WHERE Id=30001"); }
  // The next start on the data folder as a kill at `step` left it, the
  // offer of a kept diary answered (0: none may be asked).
  void StartAfterAKillAt(const std::string& step, int answer) {
    doc().OnCloseDocument();
    CopyFolderKeepingLinks(home().Root() + "/at/" + step, DataFolder());
    ResetDoc();
    ui().boxes.clear();
    if (answer) ui().QueueAnswer(answer);
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_EQ(answer ? 1u : 0u, ui().boxes.size());
  }
  void ExpectOneBox(const std::string& text, const std::string& caption, UINT icon) {
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(text, ui().boxes[0].text);
    EXPECT_EQ(caption, ui().boxes[0].caption);
    EXPECT_EQ(icon, ui().boxes[0].flags & MB_ICONMASK);
    ui().boxes.clear();
  }

 private:
  std::string backupFolder_;
};

TEST_F(BackupRestoreTest, BackupCopiesTheDiaryWithTheProfilesSettingsUnderTheDate) {
  AddSettingsRow(25001, "Favourites");
  // A copy an interrupted backup left on its way in.
  WriteFile(BackupPath() + ".new-Zq81xY", "half a copy");
  ui().QueueAnswer(IDOK);
  EXPECT_NE(0, doc().BackupDatabase(backupFolder()));
  ExpectOneBox("Backup completed", "", MB_ICONINFORMATION);
  EXPECT_TRUE(doc().m_Database.IsOpen());
  EXPECT_EQ(&doc().m_Database, GetDiaryDatabase());
  EXPECT_EQ(ReadWholeFile(DbPath()), ReadWholeFile(BackupPath()));
  EXPECT_EQ(1, QueryFileInt(BackupPath(),
                            "SELECT COUNT(*) FROM Typed_Name_Local WHERE ProfileID=1 AND "
                            "Id=25001 AND Name='Favourites'"));
  // Only the backup itself: the temporary copies are gone.
  EXPECT_EQ(std::set<std::string>{kBackupName}, FolderNames(backupFolder()));
}

TEST_F(BackupRestoreTest, ASecondBackupOfTheDayAsksBeforeOverwriting) {
  ui().QueueAnswer(IDOK);
  ASSERT_NE(0, doc().BackupDatabase(backupFolder()));
  ui().boxes.clear();
  const std::string first = ReadWholeFile(BackupPath());
  AddSettingsRow(25001, "Changed since");

  // No: nothing happens, and the diary is not even closed.
  CTypedName row;
  ASSERT_TRUE(doc().m_TypedNameRS.FindFirstTypedNameByType(kTypeExercise, nullptr, row));
  ui().QueueAnswer(IDNO);
  EXPECT_EQ(0, doc().BackupDatabase(backupFolder()));
  ExpectOneBox("A backup already exists in " + backupFolder() +
                   ". Do you want to overwrite it?\n\nSelect Yes to override the previous backup "
                   "(recommended).\n\nSelect No to cancel the backup.",
               "", MB_ICONQUESTION);
  EXPECT_EQ(first, ReadWholeFile(BackupPath()));
  EXPECT_TRUE(doc().m_TypedNameRS.IsOpen());

  // Yes: the backup is replaced.
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  EXPECT_NE(0, doc().BackupDatabase(backupFolder()));
  EXPECT_EQ(ReadWholeFile(DbPath()), ReadWholeFile(BackupPath()));
  EXPECT_NE(first, ReadWholeFile(BackupPath()));
}

TEST_F(BackupRestoreTest, BackupFailuresShowTheSystemTextAndLeaveNothingBehind) {
  const std::string prefix = "The backup failed because of the following error:\n\n";
  {
    SCOPED_TRACE("missing folder");
    const std::string missing = home().Root() + "/no/such/folder";
    ui().QueueAnswer(IDOK);
    EXPECT_EQ(0, doc().BackupDatabase(missing));
    ExpectOneBox(prefix + "No such file or directory", "System Error", MB_ICONHAND);
    EXPECT_TRUE(doc().m_Database.IsOpen());
    EXPECT_FALSE(PathExists(missing));
  }
  {
    SCOPED_TRACE("target name taken by a folder");
    ASSERT_EQ(0, MakeFolders(BackupPath(), 0700));
    ui().QueueAnswer(IDYES);
    ui().QueueAnswer(IDOK);
    EXPECT_EQ(0, doc().BackupDatabase(backupFolder()));
    ASSERT_EQ(2u, ui().boxes.size());
    EXPECT_EQ(prefix + "Is a directory", ui().boxes[1].text);
    ui().boxes.clear();
    EXPECT_TRUE(doc().m_Database.IsOpen());
    EXPECT_EQ(std::set<std::string>{kBackupName}, FolderNames(backupFolder()));
    ::rmdir(BackupPath().c_str());
  }
  {
    SCOPED_TRACE("file in use");
    CTypedNameRS walk(doc().m_Database);
    CTypedName row;
    ASSERT_TRUE(walk.FindFirstTypedNameByType(kTypeExercise, nullptr, row));
    ui().QueueAnswer(IDOK);
    EXPECT_EQ(0, doc().BackupDatabase(backupFolder()));
    ExpectOneBox(prefix + "Device or resource busy", "System Error", MB_ICONHAND);
    EXPECT_TRUE(FolderNames(backupFolder()).empty());
    // Still open, so the record helpers still reach it.
    EXPECT_TRUE(doc().m_Database.IsOpen());
    EXPECT_EQ(&doc().m_Database, GetDiaryDatabase());
  }
}

TEST_F(BackupRestoreTest, ACopyThatFailsHalfWayKeepsTheEarlierBackupOfTheDay) {
  ui().QueueAnswer(IDOK);
  ASSERT_NE(0, doc().BackupDatabase(backupFolder()));
  ui().boxes.clear();
  const std::string first = ReadWholeFile(BackupPath());
  ASSERT_GT(first.size(), 8192u);

  // No profile: nothing is written to the diary, only the copy. A file-size
  // limit stops the copy half way, as a full disk would.
  g_currentProfile.Id = -1;
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = 4096;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  const BOOL result = doc().BackupDatabase(backupFolder());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(0, result);
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("The backup failed because of the following error:\n\nFile too large",
            ui().boxes[1].text);
  EXPECT_EQ(first, ReadWholeFile(BackupPath()));
  EXPECT_EQ(std::set<std::string>{kBackupName}, FolderNames(backupFolder()));
}

TEST_F(BackupRestoreTest, TheDefaultBackupFolderIsCreatedOnFirstUse) {
  std::string folder;
  ASSERT_TRUE(GetDefaultBackupFolder(folder));
  ASSERT_FALSE(PathExists(folder));
  ui().QueueAnswer(IDOK);
  EXPECT_NE(0, doc().BackupDatabase(folder));
  EXPECT_EQ(ReadWholeFile(DbPath()), ReadWholeFile(folder + "/" + kBackupName));
}

TEST_F(BackupRestoreTest, ABackupAfterTheDocumentClosedStillCarriesTheLatestSettings) {
  AddSettingsRow(25001, "Latest");
  doc().OnCloseDocument();
  ui().QueueAnswer(IDOK);
  EXPECT_NE(0, doc().BackupDatabase(backupFolder()));
  EXPECT_EQ(1, QueryFileInt(BackupPath(),
                            "SELECT COUNT(*) FROM Typed_Name_Local WHERE ProfileID=1 AND "
                            "Id=25001 AND Name='Latest'"));
  EXPECT_EQ(ReadWholeFile(DbPath()), ReadWholeFile(BackupPath()));
  // It was closed, and stays closed for the rest of the exit.
  EXPECT_FALSE(doc().m_Database.IsOpen());
  EXPECT_FALSE(PathExists(DbPath() + "-journal"));
}

TEST_F(BackupRestoreTest, RestoreRebuildsTheProfilesByTheFilesVersion) {
  struct Case {
    int version;
    int profileOut;
    bool keys;
    bool switched;  // SetUserProfileID ran: Typed_Name holds profile 3's rows
  };
  const Case cases[] = {
      {0x301, 3, true, false},
      {0x302, 3, true, true},
      {0x2FF, 1, false, false},
  };
  const std::string source = home().Root() + "/source";
  ASSERT_EQ(0, MakeFolders(source, 0700));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    HKEY app;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kAppKey, app));
    RegDeleteTree(app, "Profiles");
    {
      CLegacyDiary file(source, EDiaryLayout::Current, c.version);
      ASSERT_TRUE(file.ok());
      SFixtureTypedName profile;
      profile.id = 25007;
      profile.type = 7;
      profile.name = "Profile";
      profile.blob.assign(44, 0);
      for (auto [id, name] : {std::pair{5, "Cid"}, std::pair{3, "Bea"}, std::pair{0, "Nobody"}}) {
        profile.local = name;
        ASSERT_TRUE(file.AddLocalTypedName(id, profile));
      }
      SFixtureTypedName settings;
      settings.id = 25001;
      settings.type = 22;
      settings.name = "Bea's favourites";
      ASSERT_TRUE(file.AddLocalTypedName(3, settings));
      settings.name = "The file's own";
      ASSERT_TRUE(file.AddTypedName(settings));
    }
    g_currentProfileId = 9;
    ui().QueueAnswer(IDOK);
    int profileOut = -7;
    EXPECT_EQ(1, doc().RestoreDatabase(source + "/ZOLMDB.db", profileOut));
    ExpectOneBox("Restore completed", "", MB_ICONINFORMATION);
    EXPECT_EQ(c.profileOut, profileOut);
    EXPECT_EQ(c.profileOut, g_currentProfileId);
    EXPECT_EQ(c.keys ? std::optional<std::string>("Bea") : std::nullopt, ProfileName(3));
    EXPECT_EQ(c.keys ? std::optional<std::string>("Cid") : std::nullopt, ProfileName(5));
    EXPECT_EQ(std::nullopt, ProfileName(0));
    EXPECT_EQ(c.switched ? "Bea's favourites" : "The file's own",
              QueryText("SELECT Name FROM Typed_Name WHERE Id=25001"));
    EXPECT_EQ(std::set<std::string>{"ZOLMDB.db"}, FolderNames(DataFolder()));
  }
}

TEST_F(BackupRestoreTest, ALegacySourceIsConvertedOrTheOldDiaryComesBack) {
  const std::string source = home().Root() + "/Old.MDB";
  WriteFile(source, "legacy database bytes");
  const std::string legacy = DataFolder() + "/zolmdb.mdb";
  WriteFile(legacy, "an older legacy file");
  AddSettingsRow(25001, "The old diary");
  const std::string diary = ReadWholeFile(DbPath());

  {
    SCOPED_TRACE("conversion fails");
    int calls = 0;
    SetConvertDatabaseHook([&calls](CZynDoc& document, int&) {
      ++calls;
      EXPECT_EQ(0, document.m_Database.GetRecordCount("Typed_Name"));
      return 0;
    });
    ui().QueueAnswer(IDOK);
    int profileOut = 0;
    EXPECT_EQ(0, doc().RestoreDatabase(source, profileOut));
    EXPECT_EQ(1, calls);
    ExpectOneBox(
        "The restore failed because of the following error:\n\nThe old database could not be "
        "converted.",
        "System Error", MB_ICONHAND);
    EXPECT_TRUE(doc().m_Database.IsOpen());
    EXPECT_EQ(diary, ReadWholeFile(DbPath()));
    EXPECT_EQ("an older legacy file", ReadWholeFile(legacy));
    EXPECT_EQ((std::set<std::string>{"ZOLMDB.db", "zolmdb.mdb"}), FolderNames(DataFolder()));
  }
  {
    SCOPED_TRACE("conversion succeeds");
    SetConvertDatabaseHook([](CZynDoc& document, int&) {
      EXPECT_EQ(0, document.m_Database.GetRecordCount("Typed_Name"));
      CTypedName row(kTypeActivity);
      row.Id = 10001;
      row.Name = "Converted";
      document.m_Database.StampAndAddTypedName(row);
      return 1;
    });
    ui().QueueAnswer(IDOK);
    int profileOut = 0;
    EXPECT_EQ(1, doc().RestoreDatabase(source, profileOut));
    ExpectOneBox("Restore completed", "", MB_ICONINFORMATION);
    EXPECT_EQ("Converted", QueryText("SELECT Name FROM Typed_Name WHERE Id=10001"));
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25001"));
    EXPECT_EQ("legacy database bytes", ReadWholeFile(legacy));
    EXPECT_EQ((std::set<std::string>{"ZOLMDB.db", "zolmdb.mdb"}), FolderNames(DataFolder()));
  }
}

TEST_F(BackupRestoreTest, AReplaceThatFailsPutsTheDiaryBack) {
  // A folder named like the legacy file cannot be moved onto a file: the
  // diary is already aside when that step fails.
  const std::string source = home().Root() + "/Old.mdb";
  WriteFile(source, "legacy database bytes");
  ASSERT_EQ(0, MakeFolders(DataFolder() + "/zolmdb.mdb/inside", 0700));
  AddSettingsRow(25001, "The old diary");
  const std::string diary = ReadWholeFile(DbPath());
  int calls = 0;
  SetConvertDatabaseHook([&calls](CZynDoc&, int&) { return ++calls; });

  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  EXPECT_EQ(0, doc().RestoreDatabase(source, profileOut));
  ExpectOneBox("The restore failed because of the following error:\n\nNot a directory",
               "System Error", MB_ICONHAND);
  EXPECT_EQ(0, calls);
  EXPECT_TRUE(doc().m_Database.IsOpen());
  EXPECT_EQ("The old diary", QueryText("SELECT Name FROM Typed_Name WHERE Id=25001"));
  EXPECT_EQ(diary, ReadWholeFile(DbPath()));
  EXPECT_EQ((std::set<std::string>{"ZOLMDB.db", "zolmdb.mdb"}), FolderNames(DataFolder()));
}

TEST_F(BackupRestoreTest, ASourceThatIsNotADiaryChangesNothing) {
  // A real backup cut to half its length.
  ui().QueueAnswer(IDOK);
  ASSERT_NE(0, doc().BackupDatabase(backupFolder()));
  ui().boxes.clear();
  const std::string backup = ReadWholeFile(BackupPath());
  const std::string cut = home().Root() + "/cut.db";
  WriteFile(cut, backup.substr(0, backup.size() / 2));

  const std::string text = home().Root() + "/notes.db";
  WriteFile(text, "not a database at all\n");

  const std::string other = home().Root() + "/other.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(other.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE Other (a INTEGER); INSERT INTO Other "
                                          "VALUES (1)", nullptr, nullptr, nullptr));
    sqlite3_close(db);
  }

  const std::string diary = ReadWholeFile(DbPath());
  const std::set<std::string> names = FolderNames(DataFolder());
  for (const std::string& source : {text, other, cut}) {
    SCOPED_TRACE(source);
    ui().QueueAnswer(IDOK);
    int profileOut = 0;
    EXPECT_EQ(0, doc().RestoreDatabase(source, profileOut));
    ExpectOneBox(
        "The restore failed because of the following error:\n\nThe file is not a diary database.",
        "System Error", MB_ICONHAND);
    EXPECT_EQ(diary, ReadWholeFile(DbPath()));
    EXPECT_TRUE(doc().m_Database.IsOpen());
    EXPECT_EQ(names, FolderNames(DataFolder()));
    EXPECT_EQ(0, ui().closeMainWindowCalls);
  }
}

TEST_F(BackupRestoreTest, AnUnreadableSourceClosesTheProgramAndLeavesTheDiary) {
  const std::string diary = ReadWholeFile(DbPath());
  const std::set<std::string> names = FolderNames(DataFolder());
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  EXPECT_EQ(0, doc().RestoreDatabase(home().Root() + "/removed.db", profileOut));
  ExpectOneBox(
      "The restore failed because of the following error:\n\nNo such file or directory",
      "System Error", MB_ICONHAND);
  EXPECT_EQ(1, ui().closeMainWindowCalls);
  EXPECT_EQ(diary, ReadWholeFile(DbPath()));
  EXPECT_EQ(names, FolderNames(DataFolder()));
}

TEST_F(BackupRestoreTest, ASourceThatIsNoFileNamesItsOwnError) {
  const std::string diary = ReadWholeFile(DbPath());
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  errno = ENOTDIR;  // left over from an earlier call; it says nothing here
  EXPECT_EQ(0, doc().RestoreDatabase("/dev/null", profileOut));
  ExpectOneBox("The restore failed because of the following error:\n\nInvalid argument",
               "System Error", MB_ICONHAND);
  EXPECT_EQ(diary, ReadWholeFile(DbPath()));
}

TEST_F(BackupRestoreTest, RestoringTheDiaryOntoItselfKeepsIt) {
  AddSettingsRow(25001, "Still here");
  const std::string diary = ReadWholeFile(DbPath());
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  EXPECT_EQ(1, doc().RestoreDatabase(DbPath(), profileOut));
  ExpectOneBox("Restore completed", "", MB_ICONINFORMATION);
  EXPECT_TRUE(doc().m_Database.IsOpen());
  EXPECT_EQ("Still here", QueryText("SELECT Name FROM Typed_Name WHERE Id=25001"));
  EXPECT_EQ(diary, ReadWholeFile(DbPath()));
  EXPECT_EQ(std::set<std::string>{"ZOLMDB.db"}, FolderNames(DataFolder()));
}

// A kill at any moment of a restore leaves a diary the next start opens with
// the user's rows: the old diary's name never stands empty, copies on their
// way in are removed, and a diary kept aside is offered back.
TEST_F(BackupRestoreTest, ARestoreCutShortAtAnyMomentLosesNoDiary) {
  SetMarkRow("The backup");
  ui().QueueAnswer(IDOK);
  ASSERT_NE(0, doc().BackupDatabase(backupFolder()));
  ui().boxes.clear();
  SetMarkRow("The old diary");
  // An earlier restore's copy on its way in, left behind.
  WriteFile(DbPath() + ".new-Qx3Zab", "half a copy");

  std::vector<std::string> steps;
  SetRestoreStepHookForTest([&](const char* step) {
    steps.push_back(step);
    CopyFolderKeepingLinks(DataFolder(), home().Root() + "/at/" + step);
  });
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  ASSERT_EQ(1, doc().RestoreDatabase(BackupPath(), profileOut));
  SetRestoreStepHookForTest(nullptr);
  ASSERT_EQ((std::vector<std::string>{"copied", "kept aside", "replaced", "opened"}), steps);
  EXPECT_EQ(std::set<std::string>{"ZOLMDB.db"}, FolderNames(DataFolder()));

  struct Case {
    const char* step;
    int answer;            // to the offer of the kept diary; 0: none asked
    const char* diary;     // the rows the start opens
  };
  const Case cases[] = {
      {"copied", 0, "The old diary"},         {"kept aside", 0, "The old diary"},
      {"replaced", IDNO, "The backup"},       {"replaced", IDYES, "The old diary"},
      {"opened", IDNO, "The backup"},         {"opened", IDYES, "The old diary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + (c.answer == IDYES ? " yes" : c.answer ? " no" : ""));
    StartAfterAKillAt(c.step, c.answer);
    if (HasFatalFailure()) return;
    if (c.answer) {
      EXPECT_EQ(MB_ICONQUESTION, ui().boxes[0].flags & MB_ICONMASK);
      EXPECT_NE(std::string::npos, ui().boxes[0].text.find(DbPath() + ".old-"))
          << ui().boxes[0].text;
    }
    EXPECT_EQ(c.diary, MarkRow());
    EXPECT_EQ(std::set<std::string>{"ZOLMDB.db"}, FolderNames(DataFolder()));
  }
}

// A diary kept aside with no diary in its place (a legacy restore cut short
// while it converts, or an older version's gap) is offered back; refused, it
// stays where it is and the start begins a new diary.
TEST_F(BackupRestoreTest, AStartWithoutADiaryOffersTheOneKeptAside) {
  SetMarkRow("The old diary");
  doc().OnCloseDocument();
  const std::string kept = DbPath() + ".old-Ab12Cd";
  ASSERT_EQ(0, ::rename(DbPath().c_str(), kept.c_str()));
  const std::string bytes = ReadWholeFile(kept);
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    if (answer == IDYES) {
      doc().OnCloseDocument();
      ::unlink(DbPath().c_str());
    }
    ResetDoc();
    ui().boxes.clear();
    ui().QueueAnswer(answer);
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_NE(std::string::npos, ui().boxes[0].text.find("kept as:\n" + kept + "\n"));
    if (answer == IDNO) {
      EXPECT_EQ("<none>", MarkRow());
      EXPECT_EQ(bytes, ReadWholeFile(kept));
    } else {
      EXPECT_EQ("The old diary", MarkRow());
      EXPECT_EQ(std::set<std::string>{"ZOLMDB.db"}, FolderNames(DataFolder()));
    }
  }
}

// What a kill leaves beside the diary under a kept name is offered back only
// when it is another diary; an empty name, a cut copy, a file of another
// kind or the diary's own bytes go at the start without a question.
TEST_F(BackupRestoreTest, OnlyAKeptDiaryThatDiffersIsOfferedBack) {
  SetMarkRow("Another diary");
  doc().OnCloseDocument();
  const std::string another = ReadWholeFile(DbPath());
  ResetDoc();
  ASSERT_TRUE(doc().OnNewDocument());
  SetMarkRow("The diary");
  doc().OnCloseDocument();
  const std::string diary = ReadWholeFile(DbPath());
  ASSERT_NE(another, diary);

  struct Case {
    const char* what;
    std::string bytes;
    bool offered;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"cut copy", diary.substr(0, diary.size() / 2), false},
      {"not a database", "some other file\n", false},
      {"the same bytes", diary, false},
      {"another diary", another, true},
  };
  const std::string kept = DbPath() + ".old-Kp4Lm2";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(kept, c.bytes);
    ResetDoc();
    ui().boxes.clear();
    if (c.offered) ui().QueueAnswer(IDNO);
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_EQ(c.offered ? 1u : 0u, ui().boxes.size());
    if (c.offered) {
      EXPECT_NE(std::string::npos, ui().boxes[0].text.find("kept as:\n" + kept + "\n"));
    }
    EXPECT_EQ("The diary", MarkRow());
    EXPECT_EQ(std::set<std::string>{"ZOLMDB.db"}, FolderNames(DataFolder()));
    doc().OnCloseDocument();
  }

  // Without a diary in its place a cut copy is neither offered nor removed.
  ASSERT_EQ(0, ::unlink(DbPath().c_str()));
  WriteFile(kept, diary.substr(0, diary.size() / 2));
  ResetDoc();
  ui().boxes.clear();
  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ("<none>", MarkRow());
  EXPECT_EQ(diary.substr(0, diary.size() / 2), ReadWholeFile(kept));
}

// A legacy restore moves the diary aside; killed at any of its moments, the
// next start has the diary the user had (offered back where it is aside).
TEST_F(BackupRestoreTest, ALegacyRestoreCutShortAtAnyMomentLosesNoDiary) {
  SetMarkRow("The old diary");
  const std::string source = home().Root() + "/Old.mdb";
  WriteFile(source, "legacy database bytes");
  SetConvertDatabaseHook([](CZynDoc& document, int&) {
    return sqlite3_exec(document.m_Database.GetHandle(),
                        "INSERT INTO Typed_Name (Id, Type, Name) VALUES (30001, 9, 'Converted')",
                        nullptr, nullptr, nullptr) == SQLITE_OK
               ? 1
               : 0;
  });
  std::vector<std::string> steps;
  SetRestoreStepHookForTest([&](const char* step) {
    steps.push_back(step);
    CopyFolderKeepingLinks(DataFolder(), home().Root() + "/at/" + step);
  });
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  ASSERT_EQ(1, doc().RestoreDatabase(source, profileOut));
  SetRestoreStepHookForTest(nullptr);
  SetConvertDatabaseHook(nullptr);
  ASSERT_EQ(
      (std::vector<std::string>{"copied", "linked aside", "kept aside", "replaced", "opened"}),
      steps);
  EXPECT_EQ("Converted", MarkRow());

  struct Case {
    const char* step;
    int answer;         // to the offer of the kept diary; 0: none asked
    const char* diary;  // the rows the start opens
  };
  const Case cases[] = {
      {"copied", 0, "The old diary"},     {"linked aside", 0, "The old diary"},
      {"kept aside", IDYES, "The old diary"}, {"replaced", IDYES, "The old diary"},
      {"opened", IDYES, "The old diary"}, {"opened", IDNO, "Converted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + (c.answer == IDYES ? " yes" : c.answer ? " no" : ""));
    StartAfterAKillAt(c.step, c.answer);
    if (HasFatalFailure()) return;
    EXPECT_EQ(c.diary, MarkRow());
    for (const std::string& name : FolderNames(DataFolder()))
      EXPECT_EQ(std::string::npos, name.find("ZOLMDB.db.")) << name;
  }
}

// A backup cut short leaves its copy on its way in; the next start removes
// it from the chosen and the default backup folders, and nothing else.
TEST_F(BackupRestoreTest, TheStartRemovesTheCopiesOfBackupsCutShort) {
  std::string defaultFolder;
  ASSERT_TRUE(GetDefaultBackupFolder(defaultFolder));
  ASSERT_EQ(0, MakeFolders(defaultFolder, 0700));
  ASSERT_EQ(0, SetBackupPath(backupFolder()));
  const std::set<std::string> kept{kBackupName, "zolmdb_2010-03-08.db", "notes.txt.new-Ab12Cd",
                                   "zolmdb_2010-03-08.db.new-Ab12"};
  for (const std::string& folder : {backupFolder(), defaultFolder}) {
    for (const std::string& name : kept) WriteFile(folder + "/" + name, "the user's");
    WriteFile(folder + "/zolmdb_2010-03-09.db.new-Zq81xY", "half a copy");
  }
  doc().OnCloseDocument();
  ResetDoc();
  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(kept, FolderNames(backupFolder()));
  EXPECT_EQ(kept, FolderNames(defaultFolder));
}
