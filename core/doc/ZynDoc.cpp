#include "core/doc/ZynDoc.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>

#include <filesystem>
#include <string>
#include <utility>

#include "core/system/AppFolders.h"
#include "core/system/SystemError.h"
#include "core/db/DiaryAccess.h"
#include "core/doc/DiaryLeftovers.h"
#include "core/doc/DiaryPrecheck.h"
#include "core/legacy/LegacyConversion.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

std::vector<std::string> g_muscleNames;
std::vector<std::string> g_mealTypeNames;
const int g_mealTypeOrder[kMealTypeCount] = {6, 0, 7, 1, 8, 2, 9, 3, 5, 10, 11, 12, 13, 14, 15, 4};

namespace {

const char* const kFoodDBFileName = "KwoFoodDB5.dat";
const char* const kLegacyFileName = "zolmdb.mdb";

int g_previousProgramVersion = 256;
ConvertDatabaseHook g_convertHook;
std::function<void(CZynDatabase&)> g_openedHook;

// The eight tables of a diary file, dropped again when a new file's seed
// fails so that the next open starts from an empty file.
const char* const kDropNewTables[] = {
    "DROP TABLE IF EXISTS Workout",          "DROP TABLE IF EXISTS Workout_Set",
    "DROP TABLE IF EXISTS Health",           "DROP TABLE IF EXISTS Meal",
    "DROP TABLE IF EXISTS Meal_Item",        "DROP TABLE IF EXISTS Typed_Name",
    "DROP TABLE IF EXISTS Typed_Name_Local", "DROP TABLE IF EXISTS Custom_Food",
};

// Drops the tables of a file just created, all or none.
void DropNewTables(CZynDatabase& database) {
  if (!database.BeginTransaction()) return;
  bool dropped = true;
  for (const char* sql : kDropNewTables)
    dropped = database.ExecuteSQL("CZynDoc::OpenDatabase()", sql) && dropped;
  if (dropped)
    database.CommitTransaction();
  else
    database.RollbackTransaction();
}

// After a conversion that failed: whether the user starts on a new, empty
// diary now (the legacy file is then not converted again) rather than
// leaving the conversion for the next start. No is the default: Return keeps
// the old file to convert, and only Yes gives it up. A restore reports the
// failure itself and puts the diary back.
bool StartDespiteFailedConversion() {
  if (ConversionFailureReportedByCaller()) return true;
  std::string folder;
  const std::string legacy = ::GetDataFolder(folder) ? JoinPath(folder, kLegacyFileName) : "";
  const std::string text =
      LoadResString(IDS_ERR_CONVERT_DB) + " It was kept as it is:\n" + legacy +
      "\n\nSelect Yes to start with a new, empty diary now; the old database is then not "
      "converted again.\n\nSelect No to close Halvetra; the conversion is tried again the next "
      "time Halvetra starts.";
  return Ui().MessageBox(text, "", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, nullptr) == IDYES;
}

// Whether path is a regular file of 0 bytes.
bool DiaryFileIsZeroBytes(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

// A diary file that is there but holds nothing (a full disk, a copy cut at
// 0 bytes) is no first start: SQLite would take it for a new database and
// the diary would begin again without a word. The user is told and asked;
// the file stays as it is unless the answer is Yes.
bool StartOnEmptyDiaryFile(const std::string& path) {
  const std::string text =
      "The diary file \"" + path +
      "\" is empty (0 bytes) and was left as it is. A full disk or an interrupted copy can "
      "leave a file like this.\n\nSelect Yes to start with a new, empty diary in this file; you "
      "can then restore a backup (Home > Data > Restore).\n\nSelect No to close Halvetra and "
      "look after the file first.";
  return Ui().MessageBox(text, "", MB_YESNO | MB_ICONEXCLAMATION, nullptr) == IDYES;
}

// The texts of the ids, in order (a missing string gives "").
std::vector<std::string> Texts(std::initializer_list<unsigned> ids) {
  std::vector<std::string> list;
  list.reserve(ids.size());
  for (unsigned id : ids) list.push_back(LoadResString(id));
  return list;
}

// The texts of count consecutive ids, after `leading` empty entries.
std::vector<std::string> TextRange(unsigned first, unsigned count, unsigned leading = 0) {
  std::vector<std::string> list(leading);
  for (unsigned i = 0; i < count; ++i) list.push_back(LoadResString(first + i));
  return list;
}

enum class EIntegrity { Sound, Damaged, Unreadable };

// SQLite opens any file; the first read of the schema tells whether it is a
// database at all. A file cut short, or one that is no database, reads as
// damaged; other failures say nothing about the file itself.
EIntegrity CheckSchemaReadable(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (rc == SQLITE_OK) return EIntegrity::Sound;
  g_traceLog.Trace("CZynDoc::OpenDatabase(): not a database (%d)\r\n", rc);
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? EIntegrity::Damaged
                                                                : EIntegrity::Unreadable;
}

// "The database could not be opened.", with the damaged-diary sentence
// naming the file when the file itself is at fault.
void ShowOpenFailure(EIntegrity integrity, const std::string& path) {
  std::string text = LoadResString(IDS_ERR_OPEN_DB);
  if (integrity == EIntegrity::Damaged) {
    std::string line = LoadResString(IDS_ERR_DIARY_DAMAGED);
    const std::size_t at = line.find("%s");
    if (at != std::string::npos) line.replace(at, 2, path);
    text += "\n" + line;
  }
  Ui().MessageBox(text, "", MB_OK | MB_ICONHAND, nullptr);
}

// Whether every page of the diary reads back as SQLite wrote it. The schema
// check reads only the first page: a file damaged further in would open and
// fail later, on a read or, worse, on a write. The check reads the file and
// writes nothing, so a damaged file stays exactly as it was.
EIntegrity CheckIntegrity(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string first;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      first = text ? text : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  const int primary = rc & 0xff;
  if (rc == SQLITE_OK && first == "ok") return EIntegrity::Sound;
  if (rc == SQLITE_OK || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    g_traceLog.Trace("CZynDoc::OpenDatabase(): the file is damaged (%d: %s)\r\n", rc,
                     first.c_str());
    return EIntegrity::Damaged;
  }
  // Busy, out of memory, an I/O error: no verdict on the file itself.
  g_traceLog.Trace("CZynDoc::OpenDatabase(): the file could not be checked (%d)\r\n", rc);
  return EIntegrity::Unreadable;
}

// The food table's path, or, when no place holds it, the message naming the
// places looked in.
std::string ResolveFoodDBPath(std::string& missingText) {
  std::vector<std::string> places;
  std::string path = FindFoodTableFile(kFoodDBFileName, GetProgramFolder(), places);
  if (!path.empty()) return path;
  missingText = LoadResString(IDS_ERR_FOOD_DB_MISSING) + "\n\nLooked for " + kFoodDBFileName + " in:";
  for (const std::string& place : places) missingText += "\n" + place;
  return places.empty() ? std::string(kFoodDBFileName) : places.front();
}

}  // namespace

int GetPreviousProgramVersion() { return g_previousProgramVersion; }
void SetPreviousProgramVersion(int version) { g_previousProgramVersion = version; }

void SetConvertDatabaseHook(ConvertDatabaseHook hook) { g_convertHook = std::move(hook); }

void SetDiaryOpenedHookForTest(std::function<void(CZynDatabase&)> hook) {
  g_openedHook = std::move(hook);
}

CZynDoc::CZynDoc()
    : m_MealRS(m_Database),
      m_MealItemRS(m_Database),
      m_WorkoutRS(m_Database),
      m_WorkoutSetRS(m_Database),
      m_HealthRS(m_Database),
      m_TypedNameRS(m_Database),
      m_TypedNameLocalRS(m_Database),
      m_CustomFoodRS(m_Database) {
  FillNameLists();
}

CZynDoc::~CZynDoc() {
  PublishDiaryAccess(false);
  CloseAllRecordsets();
}

void CZynDoc::FillNameLists() {
  m_astrActivityNames = TextRange(IDS_ACTIVITY_FIRST, 30, 1);
  // "Strength Training" is the eighth built-in activity.
  m_nStrengthTrainingActivity = 8;
  m_astrDistanceUnitNames =
      Texts({IDS_DISTANCE_MI, IDS_DISTANCE_KM, IDS_DISTANCE_M, IDS_DISTANCE_FT, IDS_DISTANCE_YD});
  m_astrPaceUnitNames = TextRange(IDS_PACE_UNIT_FIRST, 9);
  m_astrEffortNames = TextRange(IDS_EFFORT_FIRST, 5);
  m_astrRatingNames = TextRange(IDS_RATING_FIRST, 5);
  m_astrEnergyLevelNames = TextRange(IDS_ENERGY_LEVEL_FIRST, 5);
  m_astrSleepQualityNames = TextRange(IDS_SLEEP_QUALITY_FIRST, 5);
  m_astrMoodNames = TextRange(IDS_MOOD_FIRST, 9);
  m_astrActivityLevelNames = {"Light (mostly seated)", "Moderate (mostly standing)",
                              "Active (mostly walking)", "Intense (manual labor)"};
  m_astrWeatherNames = TextRange(IDS_WEATHER_FIRST, 7, 1);
  // "Moderate" is the effort name's text, shared.
  m_astrWindNames = Texts({IDS_WIND_NONE, IDS_WIND_LIGHT, IDS_EFFORT_FIRST + 3, IDS_WIND_STRONG});
  m_astrWindNames.insert(m_astrWindNames.begin(), "");
  m_astrHumidityNames = TextRange(IDS_HUMIDITY_FIRST, 4, 1);
  m_strPersonalBest = LoadResString(IDS_PERSONAL_BEST);

  // Bit i of a muscle mask is entry i: Adductors is bit 16, Hip Flexors 17.
  g_muscleNames = TextRange(IDS_MUSCLE_FIRST, 16);
  g_muscleNames.push_back(LoadResString(IDS_MUSCLE_ADDUCTORS));
  g_muscleNames.push_back(LoadResString(IDS_MUSCLE_HIP_FLEXORS));

  // Index = meal Type; type 4 is "Other", whose text stands elsewhere: the
  // lists' "Other..." (a choice that asks for more). A meal's type asks
  // nothing, so it goes without the ellipsis.
  g_mealTypeNames = TextRange(IDS_MEAL_TYPE_FIRST, 4);
  std::string other = LoadResString(IDS_MEAL_TYPE_OTHER);
  if (other.size() > 3 && other.compare(other.size() - 3, 3, "...") == 0) other.resize(other.size() - 3);
  g_mealTypeNames.push_back(other);
  const std::vector<std::string> later = TextRange(IDS_MEAL_TYPE_SUPPLEMENT, 11);
  g_mealTypeNames.insert(g_mealTypeNames.end(), later.begin(), later.end());
}

void CZynDoc::PublishDiaryAccess(bool open) {
  if (open) {
    SetDiaryDatabase(&m_Database);
    if (m_FoodDB.IsOpen()) SetFoodDatabase(&m_FoodDB);
    return;
  }
  // Only what this document published: a test may have set its own.
  if (GetDiaryDatabase() == &m_Database) SetDiaryDatabase(nullptr);
  if (GetFoodDatabase() == &m_FoodDB) SetFoodDatabase(nullptr);
}

namespace {

std::function<std::uint64_t(const std::string& folder)>& FolderRoomOverride() {
  static std::function<std::uint64_t(const std::string&)> room;
  return room;
}

// Below this a store cannot even write its journal beside the diary: the
// folder counts as full.
constexpr std::uint64_t kFullFolderRoom = 256 * 1024;

// The room left for this user in the folder's file system, in bytes (the
// most there is when it cannot be told).
std::uint64_t FolderRoom(const std::string& folder) {
  if (FolderRoomOverride()) return FolderRoomOverride()(folder);
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

// A diary whose folder or file cannot be written, or whose disk is full,
// still opens, but nothing entered could be stored: the start says so
// once, naming the folder.
void WarnWhenDiaryCannotBeWritten(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  int error = 0;
  if (::access(folder.c_str(), W_OK) != 0)
    error = errno;
  else if (::access(path.c_str(), W_OK) != 0)
    error = errno;
  else if (FolderRoom(folder) < kFullFolderRoom)
    error = ENOSPC;
  if (error == ENOSPC) {
    g_traceLog.Trace("OnNewDocument(): %s is full\r\n", folder.c_str());
    Ui().MessageBox("The diary's folder is full:\n" + folder + "\n\n" + SystemErrorText(error) +
                        "\n\nThe diary opens, but nothing you enter can be stored until there is "
                        "room on its disk again.",
                    "", MB_OK | MB_ICONEXCLAMATION, nullptr);
    return;
  }
  if (error != EACCES && error != EROFS && error != EPERM) return;
  g_traceLog.Trace("OnNewDocument(): %s cannot be written: %d\r\n", folder.c_str(), error);
  Ui().MessageBox("The diary's folder cannot be written to:\n" + folder + "\n\n" +
                      SystemErrorText(error) +
                      "\n\nThe diary opens, but nothing you enter can be stored until the "
                      "folder can be written to.",
                  "", MB_OK | MB_ICONEXCLAMATION, nullptr);
}

}  // namespace

void SetFolderRoomForTest(std::function<std::uint64_t(const std::string& folder)> room) {
  FolderRoomOverride() = std::move(room);
}

BOOL CZynDoc::OnNewDocument() {
  std::string missingText = LoadResString(IDS_ERR_FOOD_DB_MISSING);
  m_strFoodDBPath = ResolveFoodDBPath(missingText);
  if (m_FoodDB.Open(m_strFoodDBPath) != 1) {
    g_traceLog.Trace("OnNewDocument(): m_FoodDB.Open(\"%s\") failed\r\n", m_strFoodDBPath.c_str());
    Ui().MessageBox(missingText, "", MB_OK | MB_ICONHAND, nullptr);
    return FALSE;
  }
  // A restore cut short may have left the diary as it was before it aside.
  std::string folder;
  if (::GetDataFolder(folder)) TidyDiaryLeftoversAtStart(JoinPath(folder, kDatabaseFileName));
  int version = 0;
  if (OpenDatabase(version)) {
    WarnWhenDiaryCannotBeWritten(m_Database.GetPath());
    return TRUE;
  }
  g_traceLog.Trace("OnNewDocument(): OpenDatabase() failed\r\n");
  if (GetFoodDatabase() == &m_FoodDB) SetFoodDatabase(nullptr);
  m_FoodDB.Close();
  return FALSE;
}

void CZynDoc::OnCloseDocument() {
  PublishDiaryAccess(false);
  m_FoodDB.Close();
  if (!CloseDatabase()) {
    // At the end nothing may keep using the diary: a statement still open
    // elsewhere keeps the file only until it is finalised.
    g_traceLog.Trace("CZynDoc::OnCloseDocument(): a statement was still open\r\n");
    m_Database.Close();
  }
}

int CZynDoc::OpenDatabase(int& version) {
  g_traceLog.Trace("CZynDoc::OpenDatabase()...");
  std::string folder;
  if (!::GetDataFolder(folder)) {
    g_traceLog.Trace("failed\r\n");
    return 0;
  }
  m_strDataFolder = folder;
  if (const std::string path = JoinPath(folder, kDatabaseFileName);
      DiaryFileIsZeroBytes(path) && !StartOnEmptyDiaryFile(path)) {
    g_traceLog.Trace("CZynDoc::OpenDatabase(): the diary file is empty and was left\r\n");
    return 0;
  }
  // Never repaired or recreated here: the user's records may still be read
  // from the file, and a backup restored over it.
  EIntegrity integrity = EIntegrity::Unreadable;
  if (m_Database.Open(folder)) {
    integrity = CheckSchemaReadable(m_Database.GetHandle());
    // The start may have read the whole file ahead, beside the window's
    // building; a file not found sound there is checked here again.
    const bool soundAhead = TakeSoundDiaryPrecheck(m_Database.GetPath());
    if (integrity == EIntegrity::Sound && !soundAhead)
      integrity = CheckIntegrity(m_Database.GetHandle());
  }
  if (integrity != EIntegrity::Sound) {
    const std::string path = m_Database.GetPath();
    m_Database.Close();
    g_traceLog.Trace("CZynDoc::OpenDatabase() failed\r\n");
    ShowOpenFailure(integrity, path);
    return 0;
  }
  if (g_openedHook) g_openedHook(m_Database);
  PublishDiaryAccess(true);
  // The conversion and the upgrades read the current profile's workouts
  // (the gear usage of step 3.00), so the profile is set before them.
  g_currentProfileId = static_cast<std::int16_t>(g_currentProfile.Id);

  int created = 0;
  if (!CreateTablesIfMissing(created)) {
    m_Database.Close();
    PublishDiaryAccess(false);
    g_traceLog.Trace("CZynDoc::OpenDatabase(): the tables could not be created\r\n");
    Ui().MessageBox(LoadResString(IDS_ERR_OPEN_DB), "", MB_OK | MB_ICONHAND, nullptr);
    return 0;
  }
  m_nLastConvertResult = 0;
  if (created) {
    m_nLastConvertResult = ODBC_ConvertDatabase(version);
    if (m_nLastConvertResult < 0 && !StartDespiteFailedConversion()) {
      // Without the tables the next start finds a new file again and
      // converts then.
      DropNewTables(m_Database);
      m_Database.Close();
      PublishDiaryAccess(false);
      g_traceLog.Trace("CZynDoc::OpenDatabase(): the conversion is left for the next start\r\n");
      return 0;
    }
    if (m_nLastConvertResult <= 0 && !SeedNewFile()) {
      m_Database.Close();
      PublishDiaryAccess(false);
      Ui().MessageBox(LoadResString(IDS_ERR_OPEN_DB), "", MB_OK | MB_ICONHAND, nullptr);
      return 0;
    }
  }
  CheckForUpdates(&version);
  g_traceLog.Trace("done\r\n");
  return 1;
}

BOOL CZynDoc::PrepareRestoredDiary(const std::string& path, bool legacy, int& version,
                                   std::string& message) {
  message = LoadResString(IDS_ERR_NOT_DIARY_DB);
  if (!m_Database.OpenFile(path) || CheckSchemaReadable(m_Database.GetHandle()) != EIntegrity::Sound) {
    m_Database.Close();
    return FALSE;
  }
  PublishDiaryAccess(true);
  // The conversion and the upgrades read the current profile's workouts.
  g_currentProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  int created = 0;
  bool whole = CreateTablesIfMissing(created) != 0 && created == (legacy ? 1 : 0);
  m_nLastConvertResult = 0;
  if (whole && legacy) {
    CConversionFailureReportedByCaller reportedHere;
    m_nLastConvertResult = ODBC_ConvertDatabase(version);
    if (m_nLastConvertResult != 1) {
      message = LoadResString(IDS_ERR_CONVERT_DB);
      whole = false;
    }
  }
  if (whole) CheckForUpdates(&version);
  if (!CloseDatabase()) m_Database.Close();
  // Closed, the file holds every change and SQLite has deleted its journal;
  // a journal still there would be played into whatever file took the name.
  std::error_code ec;
  if (whole && (std::filesystem::exists(path + "-journal", ec) || !IsDiaryFile(path))) {
    message = LoadResString(IDS_ERR_NOT_DIARY_DB);
    whole = false;
  }
  if (whole && SyncFile(path) != 0) {
    message = LoadResString(IDS_ERR_OPEN_DB);
    whole = false;
  }
  if (whole) message.clear();
  return whole ? TRUE : FALSE;
}

BOOL CZynDoc::SeedNewFile() {
  if (!m_Database.BeginTransaction()) return FALSE;
  if (AddDefaultExercises() && AddDefaultWorkoutTypes() && m_Database.CommitTransaction())
    return TRUE;
  // A partial seed would never be completed (the seed tests only the first
  // Id), so none of it is kept; without the tables the next open starts
  // from an empty file again and seeds it whole.
  m_Database.RollbackTransaction();
  g_traceLog.Trace("CZynDoc::OpenDatabase(): the new file could not be seeded\r\n");
  DropNewTables(m_Database);
  return FALSE;
}

BOOL CZynDoc::CloseDatabase() {
  CloseAllRecordsets();
  sqlite3* handle = m_Database.GetHandle();
  // A statement left open somewhere (outside the document's recordsets)
  // would keep the file open after Close: the caller must not copy or
  // replace it then. The diary stays open, and reachable, as it was.
  if (handle && sqlite3_next_stmt(handle, nullptr) != nullptr) {
    g_traceLog.Trace("CZynDoc::CloseDatabase(): a statement is still open\r\n");
    return FALSE;
  }
  PublishDiaryAccess(false);
  m_Database.Close();
  return TRUE;
}

void CZynDoc::CloseAllRecordsets() {
  m_Database.FinalizeStatement();
  m_MealRS.Close();
  m_MealItemRS.Close();
  m_WorkoutRS.Close();
  m_WorkoutSetRS.Close();
  m_HealthRS.Close();
  m_TypedNameRS.Close();
  m_TypedNameLocalRS.Close();
  m_CustomFoodRS.Close();
  // The recordsets gave their statements back to the cache: none stays.
  m_Database.ClearStatementCache();
}

BOOL CZynDoc::CreateTablesIfMissing(int& created) {
  created = 0;
  if (m_Database.TypedNameTableExists() != 0) return TRUE;
  if (!m_Database.CreateAllTables()) return FALSE;
  created = 1;
  return TRUE;
}

BOOL CZynDoc::AddNewTypedName(CTypedName& record) { return ::AddNewTypedName(m_Database, record); }

int CZynDoc::ODBC_ConvertDatabase(int& version) {
  return g_convertHook ? g_convertHook(*this, version) : ConvertLegacyDatabase(version);
}
