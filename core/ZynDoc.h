// The diary document: the program's one owner of the diary file, its
// connection and recordsets, the built-in food table and the display-name
// lists of the diary's coded fields. OnNewDocument is the data start-up:
// load the food table, then open (or create, seed, convert and upgrade) the
// diary file. The main frame holds the document as a member; nothing here
// needs a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FoodDB.h"
#include "core/Health.h"
#include "core/MealRS.h"
#include "core/TypedName.h"
#include "core/TypedNameRS.h"
#include "core/WorkoutRS.h"
#include "core/ZynDatabase.h"
#include "platform/WinTypes.h"

class CZynDoc;

// Muscle names, index = bit of an exercise's muscle mask (18 entries), and
// meal-type names, index = a meal's Type (16 entries). Filled by the
// document's constructor.
extern std::vector<std::string> g_muscleNames;
extern std::vector<std::string> g_mealTypeNames;

// The program version the last run recorded (256 when none was recorded, 0
// when no profile was stored). The start-up sets it; the upgrades start from
// it when a diary file carries no version row.
int GetPreviousProgramVersion();
void SetPreviousProgramVersion(int version);

// The conversion of a legacy database into a just-created diary file: given
// the document and the version variable of the open, 1 when rows were
// copied, 0 when there was nothing to convert or it failed. The default
// answers 0; the legacy converter and tests install their own.
using ConvertDatabaseHook = std::function<int(CZynDoc& document, int& version)>;
void SetConvertDatabaseHook(ConvertDatabaseHook hook);  // empty: the default

// Tests only: called right after OpenDatabase has opened the connection and
// found it a database, before anything is created or written (a test installs
// an SQLite authorizer there to make a write fail). Empty: none.
void SetDiaryOpenedHookForTest(std::function<void(CZynDatabase& database)> hook);

// The id of the version row and the version this program writes.
inline constexpr WORD kConfigRowId = 25100;
inline constexpr int kCurrentDiaryVersion = 0x349;  // 3.73

class CZynDoc {
 public:
  // Builds the members in order and fills the name lists; opens nothing.
  CZynDoc();
  ~CZynDoc();
  CZynDoc(const CZynDoc&) = delete;
  CZynDoc& operator=(const CZynDoc&) = delete;

  // TRUE when the food table and the diary file are open.
  BOOL OnNewDocument();
  // Frees the food table, closes the eight recordsets and the connection.
  void OnCloseDocument();

  // 1 when the diary file is open and upgraded, 0 on failure. version
  // receives the file's version before the upgrade; pass it in as 0.
  int OpenDatabase(int& version);
  // Closes the recordsets and the connection (the food table stays); TRUE
  // when the connection is closed afterwards (also when it already was),
  // FALSE with the diary left open when a statement elsewhere still uses it.
  BOOL CloseDatabase();
  // Ends the connection's current statement and closes the eight recordsets;
  // the connection stays open.
  void CloseAllRecordsets();
  // Creates the eight tables when Typed_Name is missing; created is 1 then.
  // FALSE only when the tables were missing and could not be created.
  BOOL CreateTablesIfMissing(int& created);
  std::string GetDataFolder() const { return m_strDataFolder; }
  std::string GetDatabasePath() const { return m_Database.GetPath(); }
  std::string GetFoodDBPath() const { return m_strFoodDBPath; }

  // Gives the record the next free user Id and adds it to Typed_Name.
  BOOL AddNewTypedName(CTypedName& record);

  // The seed of a new file (core/PredefinedExercises.cpp): nothing when a
  // row with the first Id exists; otherwise every row, FALSE when an insert
  // failed (the caller rolls the seed back).
  BOOL AddDefaultExercises();
  BOOL AddDefaultWorkoutTypes();

  // Upgrades by version (core/ZynDocUpgrade.cpp). versionOut, when given,
  // receives the version found before any step ran.
  void CheckForUpdates(int* versionOut);
  // Makes the Typed_Name row of `type` carry Id `id` and removes the other
  // rows of that type.
  void MoveTypedNameToPredefID(WORD type, WORD id);

  // Backup and restore (core/ZynDocBackup.cpp). BackupDatabase copies the
  // diary into the folder as "zolmdb_YYYY-MM-DD.db"; non-zero on success.
  BOOL BackupDatabase(const std::string& folder);
  // Puts a backup (or a legacy ".mdb" that the next open converts) in place
  // of the diary file and reopens it; 1 on success. profileId receives the
  // profile to select afterwards.
  int RestoreDatabase(const std::string& source, int& profileId);

  // The legacy conversion through the installed hook; the result is kept.
  int ODBC_ConvertDatabase(int& version);
  // The result of the last conversion call of OpenDatabase (0 when the last
  // open created nothing).
  int GetLastConvertResult() const { return m_nLastConvertResult; }

  // Name lists, indexed directly by the screens.
  std::string m_strDataFolder;
  std::string m_strFoodDBPath;
  std::vector<std::string> m_astrActivityNames;      // 31: [0] "", 1-30
  std::vector<std::string> m_astrDistanceUnitNames;  // 5
  std::vector<std::string> m_astrPaceUnitNames;      // 9
  std::vector<std::string> m_astrEffortNames;        // 5
  std::vector<std::string> m_astrRatingNames;        // 5
  std::vector<std::string> m_astrEnergyLevelNames;   // 5
  std::vector<std::string> m_astrSleepQualityNames;  // 5
  std::vector<std::string> m_astrMoodNames;          // 9
  std::vector<std::string> m_astrActivityLevelNames; // 4
  std::vector<std::string> m_astrWeatherNames;       // 8: [0] ""
  std::vector<std::string> m_astrWindNames;          // 5: [0] ""
  std::vector<std::string> m_astrHumidityNames;      // 5: [0] ""
  std::string m_strPersonalBest;
  int m_nStrengthTrainingActivity = 0;

  CZynDatabase m_Database;
  CMealRS m_MealRS;
  CMealItemRS m_MealItemRS;
  CWorkoutRS m_WorkoutRS;
  CWorkoutSetRS m_WorkoutSetRS;
  CHealthRS m_HealthRS;
  CTypedNameRS m_TypedNameRS;
  CTypedNameLocalRS m_TypedNameLocalRS;
  CCustomFoodRS m_CustomFoodRS;
  CFoodDB m_FoodDB;

 private:
  void FillNameLists();
  // Sets or clears the record helpers' view of the open diary.
  void PublishDiaryAccess(bool open);
  // The predefined rows of a new file in one transaction; on a failure
  // nothing is kept and the new tables are dropped again. TRUE when seeded.
  BOOL SeedNewFile();

  int m_nLastConvertResult = 0;
};
