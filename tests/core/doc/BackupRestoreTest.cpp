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
#include <functional>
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
    if (!added) {
      ASSERT_EQ(0, ::link(it->second.c_str(), target.c_str()));
    } else {
      fs::copy_file(entry.path(), target);
    }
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
  // The restore's moments, each as a kill there leaves the data folder
  // (under at/<its number>), in order.
  void SnapshotAt(const std::string& step) {
    steps_.push_back(step);
    CopyFolderKeepingLinks(DataFolder(), home().Root() + "/at/" + std::to_string(steps_.size()));
  }
  const std::vector<std::string>& steps() const { return steps_; }
  void ClearSteps() { steps_.clear(); }
  // The moments without the upgrade's steps, which the file's version decides.
  std::vector<std::string> StepsBesideTheUpgrade() const {
    std::vector<std::string> list;
    for (const std::string& step : steps_)
      if (step != "upgrade step written") list.push_back(step);
    return list;
  }
  // The next start after a kill at each moment: no question, the files
  // `names` in the folder, the user's own files (`usersOwn` bytes under the
  // names of kUsersOwnFiles) untouched, and `check` told whether the kill
  // came after the restored diary took the diary's place.
  void StartAfterEachKill(const std::function<std::set<std::string>(bool replaced)>& names,
                          const std::string& usersOwn,
                          const std::function<void(bool replaced)>& check);
  void ExpectOneBox(const std::string& text, const std::string& caption, UINT icon) {
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(text, ui().boxes[0].text);
    EXPECT_EQ(caption, ui().boxes[0].caption);
    EXPECT_EQ(icon, ui().boxes[0].flags & MB_ICONMASK);
    ui().boxes.clear();
  }

 private:
  std::string backupFolder_;
  std::vector<std::string> steps_;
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
  ExpectOneBox("Today's backup already exists:\n" + BackupPath() +
                   "\n\nDo you want to replace it with a backup of the diary as it is now?\n\n"
                   "Select Yes to replace it.\n\nSelect No to keep it; no new backup is made.",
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
  // A folder named like the legacy file can be neither kept aside nor
  // replaced by a file.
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
  ExpectOneBox("The restore failed because of the following error:\n\nIs a directory",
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

// Files of the user's own beside the diary, named like what restores keep
// and make: never offered, never removed.
const char* const kUsersOwnFiles[] = {"ZOLMDB.db.old-backup",     "ZOLMDB.db.old-Xy12Zw",
                                      "ZOLMDB.db.restore-Ab12Cd", "zolmdb.mdb.old-Qr56St",
                                      "ZOLMDB.db.new-mine",       "ZOLMDB.db.new-mine01",
                                      "zolmdb.mdb.new-mine01"};

void BackupRestoreTest::StartAfterEachKill(
    const std::function<std::set<std::string>(bool replaced)>& names, const std::string& usersOwn,
                                           const std::function<void(bool replaced)>& check) {
  bool replaced = false;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    SCOPED_TRACE(steps_[i] + " " + std::to_string(i + 1));
    replaced = replaced || steps_[i] == "replaced";
    StartAfterAKillAt(std::to_string(i + 1), 0);
    if (HasFatalFailure()) return;
    check(replaced);
    EXPECT_EQ(names(replaced), FolderNames(DataFolder()));
    for (const char* name : kUsersOwnFiles)
      EXPECT_EQ(usersOwn, ReadWholeFile(DataFolder() + "/" + name)) << name;
  }
}

// A kill at any moment of a restore of an older backup - while it copies,
// upgrades its copy, keeps the diary aside, renames, opens - leaves the
// user's diary or the backup's whole in place, and the next start asks
// nothing and leaves nothing of the restore behind.
TEST_F(BackupRestoreTest, ARestoreCutShortAtAnyMomentLeavesOneWholeDiary) {
  const std::string source = home().Root() + "/source";
  ASSERT_EQ(0, MakeFolders(source, 0700));
  {
    // An older version: the restore upgrades it.
    CLegacyDiary file(source, EDiaryLayout::Current, 0x2FF);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.Exec("INSERT INTO Typed_Name (Id, Type, Name) VALUES (30001, 9, 'The backup')"));
  }
  SetMarkRow("The old diary");
  const std::string usersOwn = ReadWholeFile(DbPath());
  for (const char* name : kUsersOwnFiles) WriteFile(DataFolder() + "/" + name, usersOwn);

  bool journalSeen = false;  // a kill in the middle of an upgrade step's writes
  SetRestoreStepHookForTest([&](const char* step) {
    if (std::string(step) != "upgrade step written") return SnapshotAt(step);
    // More of the step's writes, past what the cache holds, in a savepoint
    // of their own that is undone after the copy.
    sqlite3* db = doc().m_Database.GetHandle();
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
                                      "PRAGMA cache_size=2; SAVEPOINT more; CREATE TABLE Filler "
                                      "(b); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 "
                                      "FROM n WHERE i<300) INSERT INTO Filler SELECT zeroblob(900) "
                                      "FROM n",
                                      nullptr, nullptr, nullptr));
    for (const std::string& file : FolderNames(DataFolder()))
      journalSeen = journalSeen || file.find("-journal") != std::string::npos;
    SnapshotAt(step);
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "ROLLBACK TO more; RELEASE more; PRAGMA cache_size=-2000",
                                      nullptr, nullptr, nullptr));
  });
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  ASSERT_EQ(1, doc().RestoreDatabase(source + "/ZOLMDB.db", profileOut));
  SetRestoreStepHookForTest(nullptr);
  EXPECT_TRUE(journalSeen);
  EXPECT_EQ((std::vector<std::string>{"copied", "prepared", "kept aside", "replaced", "opened"}),
            StepsBesideTheUpgrade());
  ASSERT_GT(steps().size(), 5u);
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE name='Filler'"));

  std::set<std::string> names{"ZOLMDB.db"};
  for (const char* name : kUsersOwnFiles) names.insert(name);
  EXPECT_EQ(names, FolderNames(DataFolder()));
  StartAfterEachKill([&](bool) { return names; }, usersOwn, [this](bool replaced) {
    EXPECT_EQ(replaced ? "The backup" : "The old diary", MarkRow());
  });
}

// A legacy restore converts into a new file beside the diary while the
// legacy copy stands at the legacy file's name; killed at any moment, also
// in the middle of the conversion's writes, the next start has the user's
// diary with the legacy file as it was (none where the user had none), or
// the converted diary whole, and asks nothing.
TEST_F(BackupRestoreTest, ALegacyRestoreCutShortAtAnyMomentLeavesOneWholeDiary) {
  SetMarkRow("The old diary");
  const std::string source = home().Root() + "/Old.mdb";
  WriteFile(source, "legacy database bytes");
  const std::string legacy = DataFolder() + "/zolmdb.mdb";
  const std::string usersOwn = ReadWholeFile(DbPath());
  for (const char* name : kUsersOwnFiles) WriteFile(DataFolder() + "/" + name, usersOwn);
  const std::string diary = ReadWholeFile(DbPath());

  for (const bool usersLegacy : {true, false}) {
    SCOPED_TRACE(usersLegacy ? "with the user's legacy file" : "with no legacy file");
    if (usersLegacy)
      WriteFile(legacy, "an older legacy file");
    else
      ::unlink(legacy.c_str());
    auto snapshot = [this](const char* step) { SnapshotAt(step); };
    SetConvertDatabaseHook([&](CZynDoc& document, int&) {
      sqlite3* db = document.m_Database.GetHandle();
      EXPECT_EQ(SQLITE_OK, sqlite3_exec(db,
                                        "BEGIN; INSERT INTO Typed_Name (Id, Type, Name) VALUES "
                                        "(30001, 9, 'Converted')",
                                        nullptr, nullptr, nullptr));
      snapshot("converting");
      return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : 0;
    });
    SetRestoreStepHookForTest(snapshot);
    ui().QueueAnswer(IDOK);
    int profileOut = 0;
    ASSERT_EQ(1, doc().RestoreDatabase(source, profileOut));
    SetRestoreStepHookForTest(nullptr);
    SetConvertDatabaseHook(nullptr);
    ASSERT_EQ((std::vector<std::string>{"copied", "legacy kept aside", "legacy placed",
                                        "converting", "prepared", "kept aside", "replaced",
                                        "opened"}),
              StepsBesideTheUpgrade());
    EXPECT_EQ("Converted", MarkRow());

    std::set<std::string> names{"ZOLMDB.db", "zolmdb.mdb"};
    for (const char* name : kUsersOwnFiles) names.insert(name);
    EXPECT_EQ(names, FolderNames(DataFolder()));
    StartAfterEachKill(
        [&](bool replaced) {
          std::set<std::string> left = names;
          if (!replaced && !usersLegacy) left.erase("zolmdb.mdb");
          return left;
        },
        usersOwn, [&](bool replaced) {
          EXPECT_EQ(replaced ? "Converted" : "The old diary", MarkRow());
          if (replaced || usersLegacy) {
            EXPECT_EQ(replaced ? "legacy database bytes" : "an older legacy file",
                      ReadWholeFile(legacy));
          }
        });
    if (HasFatalFailure()) return;
    // The next round restores onto the old diary again.
    doc().OnCloseDocument();
    WriteFile(DbPath(), diary);
    ResetDoc();
    ASSERT_TRUE(doc().OnNewDocument());
    ClearSteps();
  }
}

// On a file system without hard links the diary and the legacy file are
// kept as copies: killed while a copy is made, before its last byte is
// written, the next start takes neither half copy for the file it keeps. The
// user's diary and legacy file stay whole, or the converted diary with the
// restored legacy file, and nothing is asked or left behind.
TEST_F(BackupRestoreTest, WithoutHardLinksAKilledKeepingLeavesTheFilesWhole) {
  SetHardLinksRefusedForTest(true);
  SetMarkRow("The old diary");
  const std::string source = home().Root() + "/Old.mdb";
  WriteFile(source, "legacy database bytes");
  const std::string legacy = DataFolder() + "/zolmdb.mdb";
  WriteFile(legacy, "an older legacy file");
  const std::string usersOwn = ReadWholeFile(DbPath());
  for (const char* name : kUsersOwnFiles) WriteFile(DataFolder() + "/" + name, usersOwn);
  SetConvertDatabaseHook([](CZynDoc& document, int&) {
    return sqlite3_exec(document.m_Database.GetHandle(),
                        "INSERT INTO Typed_Name (Id, Type, Name) VALUES (30001, 9, 'Converted')",
                        nullptr, nullptr, nullptr) == SQLITE_OK
               ? 1
               : 0;
  });
  // A kill as a copy begins leaves it empty, one before its rename whole.
  SetRestoreStepHookForTest([this](const char* step) { SnapshotAt(step); });
  ui().QueueAnswer(IDOK);
  int profileOut = 0;
  const int restored = doc().RestoreDatabase(source, profileOut);
  SetRestoreStepHookForTest(nullptr);
  SetConvertDatabaseHook(nullptr);
  SetHardLinksRefusedForTest(false);
  ASSERT_EQ(1, restored);
  ASSERT_EQ((std::vector<std::string>{"copied", "kept copy begun", "kept copy written",
                                      "legacy kept aside", "legacy placed", "prepared",
                                      "kept copy begun", "kept copy written", "kept aside",
                                      "replaced", "opened"}),
            StepsBesideTheUpgrade());

  std::set<std::string> names{"ZOLMDB.db", "zolmdb.mdb"};
  for (const char* name : kUsersOwnFiles) names.insert(name);
  EXPECT_EQ(names, FolderNames(DataFolder()));
  StartAfterEachKill([&](bool) { return names; }, usersOwn, [&](bool replaced) {
    EXPECT_EQ(replaced ? "Converted" : "The old diary", MarkRow());
    EXPECT_EQ(replaced ? "legacy database bytes" : "an older legacy file", ReadWholeFile(legacy));
  });
}

// What an interrupted restore left, as an earlier version or a damaged disk
// may leave it: the kept diary is offered back only when the file in place
// is no sound diary, a journal beside that file is never played into the
// kept diary, and refused, the kept diary stays where it is.
TEST_F(BackupRestoreTest, AKeptDiaryIsOfferedOnlyInPlaceOfAFileThatIsNoSoundDiary) {
  SetMarkRow("The old diary");
  doc().OnCloseDocument();
  const std::string diary = ReadWholeFile(DbPath());
  // Another diary's write cut short: its changed pages in the file, the
  // journal that undoes them beside it.
  const std::string other = home().Root() + "/other";
  ASSERT_EQ(0, MakeFolders(other, 0700));
  fs::copy_file(DbPath(), other + "/ZOLMDB.db");
  std::string otherFile, otherJournal;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((other + "/ZOLMDB.db").c_str(), &db));
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(db,
                           "UPDATE Typed_Name SET Name='Another' WHERE Id=30001; "
                           "PRAGMA cache_size=2; BEGIN; CREATE TABLE Filler (b); WITH RECURSIVE "
                           "n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) INSERT INTO "
                           "Filler SELECT zeroblob(900) FROM n; UPDATE Typed_Name SET Name='Half "
                           "written' WHERE Id=30001",
                           nullptr, nullptr, nullptr));
    otherFile = ReadWholeFile(other + "/ZOLMDB.db");
    otherJournal = ReadWholeFile(other + "/ZOLMDB.db-journal");
    ASSERT_FALSE(otherJournal.empty());
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string emptySchema;
  {
    const std::string path = other + "/empty.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr));
    sqlite3_close(db);
    emptySchema = ReadWholeFile(path);
  }
  const std::string note = DbPath() + ".restore-Kp4Lm2";
  const std::string kept = note + ".db";
  // Writes the restore's note as the restore writes it.
  auto writeNote = [&] {
    const std::string written = WriteRestoreNote(DbPath());
    ASSERT_FALSE(written.empty());
    ASSERT_EQ(0, ::rename(written.c_str(), note.c_str()));
  };

  struct Case {
    const char* what;
    std::string inPlace;  // the file at ZOLMDB.db
    std::string journal;  // beside it
    std::string keptBytes;
    int answer;           // 0: no question
    const char* diary;    // the rows the start opens
    bool keptStays;
  };
  const Case cases[] = {
      {"a sound diary half written", otherFile, otherJournal, diary, 0, "Another", false},
      {"0 bytes with a stray journal", "", otherJournal, diary, IDYES, "The old diary", false},
      {"a cut file with a stray journal", otherFile.substr(0, 8192), otherJournal, diary, IDYES,
       "The old diary", false},
      {"an empty schema, refused", emptySchema, "", diary, IDNO, "<none>", true},
      {"an empty kept file", emptySchema, "", "", 0, "<none>", true},
      {"a kept file of another kind", emptySchema, "", "some notes\n", 0, "<none>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeNote();
    if (HasFatalFailure()) return;
    WriteFile(kept, c.keptBytes);
    WriteFile(DbPath(), c.inPlace);
    if (!c.journal.empty()) WriteFile(DbPath() + "-journal", c.journal);
    ResetDoc();
    ui().boxes.clear();
    if (c.answer) ui().QueueAnswer(c.answer);
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_EQ(c.answer ? 1u : 0u, ui().boxes.size());
    if (c.answer) {
      EXPECT_NE(std::string::npos, ui().boxes[0].text.find("kept as:\n" + kept + "\n"));
      EXPECT_NE(std::string::npos, ui().boxes[0].text.find("not a sound diary:\n" + DbPath()));
    }
    EXPECT_EQ(c.diary, MarkRow());
    if (c.answer == IDYES) {
      doc().OnCloseDocument();
      EXPECT_EQ(diary, ReadWholeFile(DbPath()));  // byte for byte: no other file's pages
    }
    EXPECT_FALSE(PathExists(note));
    EXPECT_EQ(c.keptStays, PathExists(kept));
    if (c.keptStays) {
      EXPECT_EQ(c.keptBytes, ReadWholeFile(kept));
    }
    doc().OnCloseDocument();
    ::unlink(kept.c_str());
    ::unlink((DbPath() + "-journal").c_str());
    ResetDoc();
  }

  // With no file in place the kept diary is offered; refused, it stays and
  // is not asked about again.
  ::unlink(DbPath().c_str());
  writeNote();
  WriteFile(kept, diary);
  for (int answer : {IDNO, 0}) {
    ResetDoc();
    ui().boxes.clear();
    if (answer) ui().QueueAnswer(answer);
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_EQ(answer ? 1u : 0u, ui().boxes.size());
    EXPECT_EQ("<none>", MarkRow());
    EXPECT_EQ(diary, ReadWholeFile(kept));
    doc().OnCloseDocument();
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
