// The diary document: the program's one owner of the diary file, its
// connection and recordsets, the built-in food table and the display-name
// lists of the diary's coded fields. OnNewDocument is the data start-up:
// load the food table, then open (or create, seed, convert and upgrade) the
// diary file. The main frame holds the document as a member; nothing here
// needs a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records/ActivityImages.h"
#include "core/food/FoodDB.h"
#include "core/records/Health.h"
#include "core/db/MealRS.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/db/WorkoutRS.h"
#include "core/db/ZynDatabase.h"
#include "platform/WinTypes.h"

class CZynDoc;

// --- Legacy conversion: the legacy recordsets (core/legacy/LegacyRecordsets.h) ---
class CODBC_Custom_Food;
class CODBC_Health;
class CODBC_Meal;
class CODBC_Meal_Item;
class CODBC_Typed_Name;
class CODBC_Typed_Name_Local;
class CODBC_Workout;
class CODBC_Workout_Set;
// --- end legacy conversion ---

// Muscle names, index = bit of an exercise's muscle mask (18 entries), and
// meal-type names, index = a meal's Type (16 entries). Filled by the
// document's constructor.
extern std::vector<std::string> g_muscleNames;
extern std::vector<std::string> g_mealTypeNames;
// The meal types in the order the meal lists offer them: 6, 0, 7, 1, 8, 2,
// 9, 3, 5, 10-15, then 4 ("Other...").
inline constexpr int kMealTypeCount = 16;
extern const int g_mealTypeOrder[kMealTypeCount];

// The program version the last run recorded (256 when none was recorded, 0
// when no profile was stored). The start-up sets it; the upgrades start from
// it when a diary file carries no version row.
int GetPreviousProgramVersion();
void SetPreviousProgramVersion(int version);

// The conversion of a legacy database into a just-created diary file: given
// the document and the version variable of the open, 1 when rows were
// copied, 0 when there was nothing to convert or it failed. Without a hook
// the legacy conversion runs (ConvertLegacyDatabase); tests install their own.
using ConvertDatabaseHook = std::function<int(CZynDoc& document, int& version)>;
void SetConvertDatabaseHook(ConvertDatabaseHook hook);  // empty: the default

// Tests only: called right after OpenDatabase has opened the connection and
// found it a database, before anything is created or written (a test installs
// an SQLite authorizer there to make a write fail). Empty: none.
void SetDiaryOpenedHookForTest(std::function<void(CZynDatabase& database)> hook);
// Tests: the room left in a folder in bytes, in place of the file system's
// own figure (nullptr: the file system's).
void SetFolderRoomForTest(std::function<std::uint64_t(const std::string& folder)> room);

// The id of the version row and the version this program writes.
inline constexpr WORD kConfigRowId = 25100;
// 3.74 (0x34A): every body-measurement blob is in centimetres (the
// program itself is 3.73; the settings store keeps 841).
// 3.75 (0x34B): every workout's ascent and lap's heights are in metres.
// 3.76 (0x34C): every workout's temperature is in degrees Celsius.
inline constexpr int kCurrentDiaryVersion = 0x34C;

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

  // The seed of a new file (core/records/PredefinedExercises.cpp): nothing when a
  // row with the first Id exists; otherwise every row, FALSE when an insert
  // failed (the caller rolls the seed back).
  BOOL AddDefaultExercises();
  BOOL AddDefaultWorkoutTypes();

  // Upgrades by version (core/doc/ZynDocUpgrade.cpp). versionOut, when given,
  // receives the version found before any step ran.
  void CheckForUpdates(int* versionOut);
  // Makes the Typed_Name row of `type` carry Id `id` and removes the other
  // rows of that type.
  void MoveTypedNameToPredefID(WORD type, WORD id);

  // Backup and restore (core/doc/ZynDocBackup.cpp). BackupDatabase copies the
  // diary into the folder as "zolmdb_YYYY-MM-DD.db"; non-zero on success.
  BOOL BackupDatabase(const std::string& folder);
  // Puts a backup (or a legacy ".mdb" that the next open converts) in place
  // of the diary file and reopens it; 1 on success. profileId receives the
  // profile to select afterwards.
  int RestoreDatabase(const std::string& source, int& profileId);
  // Makes the restored diary whole at path, under its temporary name:
  // converted from the legacy file in place (legacy: path is a new empty
  // file) or as copied, then upgraded, closed with its journal gone, checked
  // page by page and flushed. version receives the file's version before
  // the upgrade. TRUE, or FALSE with the text for the user in message.
  BOOL PrepareRestoredDiary(const std::string& path, bool legacy, int& version,
                            std::string& message);

  // The legacy conversion through the installed hook; the result is kept.
  int ODBC_ConvertDatabase(int& version);
  // The result of the last conversion call of OpenDatabase (0 when the last
  // open created nothing).
  int GetLastConvertResult() const { return m_nLastConvertResult; }

  // --- GetEffortName (added with the quick-view host) ---
  // The name of workout effort level 0-4; "" for any other level.
  std::string GetEffortName(int level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= m_astrEffortNames.size()) return {};
    return m_astrEffortNames[static_cast<std::size_t>(level)];
  }
  // --- end GetEffortName ---

  // --- Name lookups of the views (core/doc/ZynDocLookups.cpp) ---
  // Each gives "" for an index outside its list.
  std::string GetMoodText(int index) const;         // 0 "Sparkling" .. 8 "Injured"
  std::string GetEnergyLevelText(int level) const;  // 1-based: 1 "Very energetic" .. 5 "None!"
  // "Personal Best" when Workout_Data has 0x80, else the rating's name (0-4).
  std::string GetWorkoutRatingText(const CWorkout& workout) const;
  std::string GetActivityLevelText(int index) const;  // 0-3
  std::string GetWeatherText(int index) const;        // 0 "", 1 "Clear" .. 7 "Snow"
  std::string GetWindText(int index) const;           // 0 "", 1 "None" .. 4 "Strong"
  std::string GetHumidityText(int index) const;       // 0 "", 1 "Dry" .. 4 "Very humid"
  std::string GetDistanceUnitText(int unit) const;    // 0 "mi", 1 "km", 2 "m", 3 "f", 4 "yd"
  std::string GetPaceUnitText(int index) const;       // 0 "mi/h" .. 8 "per 500m"
  // --- end name lookups ---

  // --- Data operations (core/doc/ZynDocData.cpp) ---
  // Activities: 1-30 built-in (an index into m_astrActivityNames), 0 and
  // below custom (the activity typed name with Id -activity).
  // 1-31: the activity filter's mask bit; custom: Name_Flags & 2 (0 when not
  // found); 32 and above: 0.
  BOOL IsActivityInFilter(int activity);
  // Built-in: sets or clears bit (activity & 31), stored when `save` is set;
  // custom: shows (flags | 6) or hides (flags & ~2) the typed name.
  void SetActivityInFilter(BOOL save, int activity, BOOL on);
  BOOL IsStrengthTrainingActivity(int activity);
  // The built-in name, the typed name's Name, or "(Unknown)".
  std::string GetActivityName(int activity);
  // Sleep quality (low byte) and hours (second byte) as text.
  std::string FormatSleep(int value) const;
  // The energy of `seconds` of the activity at effort 0-4 (Exhausting ..
  // Light); another effort counts as 2, an activity above 30 as row 0.
  float EstimateActivityCalories(int activity, std::int64_t seconds, int effort);
  // The items of a typed-name combo box: the in-use rows of the type (text
  // Name, data Id) in table order, after an empty item with data 0 when
  // asked. The GUI fills and sorts the control (core/gui/TypedNameCombo.h).
  struct STypedNameComboItem {
    std::string text;
    std::intptr_t data = 0;
  };
  std::vector<STypedNameComboItem> GetTypedNameComboItems(WORD type, bool addEmpty);

  // Moves a record to another time, all or nothing: on any failure the
  // diary, the HotSync log and the journals are as before, the record in
  // memory too, and 0 is returned. The deletion records of the old time are
  // written after the move.
  BOOL ChangeHealthDate(CHealth& record, const CTime& newTime);
  BOOL ChangeMealDate(CMeal& record, const CTime& newTime);
  // Also moves the sets and the personal-best key, and copies the attached
  // files to the new time's names; a heart-rate (.hrm) name taken by another
  // workout on the new day gives the workout the day's first free number
  // (the move fails when none is free).
  BOOL ChangeWorkoutDate(CWorkout& record, const CTime& newTime);
  // Stamped writes that keep the personal-best list in step with bit 0x80.
  BOOL AddWorkout(CWorkout& record);
  BOOL UpdateWorkout(CWorkout& record);
  // Copies the attached files of the workout's old time to the names of its
  // new time (old files stay, nothing is copied onto itself). A .hrm name
  // taken by another file gets the day's first free number, stored in the
  // workout and its row. 0 when a file could not be copied.
  BOOL CopyWorkoutFiles(const CTime& oldTime, CWorkout& workout, const CTime& newTime);
  // The row with its sets and journal; with `deleteFiles` its attached
  // files; then its personal-best key. 0 (files kept) when the delete fails.
  BOOL DeleteWorkout(CWorkout& record, BOOL deleteFiles);
  // The newest non-template workout of the activity; the recordset closed.
  BOOL GetLastWorkoutOfActivity(int activity, CWorkout& out);
  // The workout an exercise starting at `a` (and running past `b`) belongs
  // to: the latest before `a` ending at most 3600 s before it, else the
  // earliest after `b` starting within 3600 s. Templates never match.
  BOOL FindMatchingWorkout(const CTime& a, const CTime& b, CWorkout& out);
  // The workout's sets, each at its Set_Index (gaps hold reset sets; a
  // negative index is skipped and traced). The array's size.
  int LoadWorkoutSets(const CWorkout& workout, std::vector<CWorkoutSet>& sets);
  // LoadWorkoutSets of every workout of a period at once, one array each in
  // the workouts' order, from one walk over their sets.
  void LoadWorkoutSetsOfWorkouts(const std::vector<CWorkout>& workouts,
                                 std::vector<std::vector<CWorkoutSet>>& sets);
  // LoadWorkoutSets, and Workout_Set_Count becomes the count. 1.
  BOOL ReloadWorkoutSets(CWorkout& workout, std::vector<CWorkoutSet>& sets);
  // Icons: image indexes of the installed image list; colour (may be null)
  // receives the icon's COLORREF.
  int GetActivityImage(int activity, COLORREF* color);
  int GetTypedNameImage(const CTypedName& record, COLORREF* color);
  BOOL GetTypedNameFlags(WORD id, DWORD& flags);
  // Deletes the current profile's rows older than `time`; the HotSync log
  // and journal records of the deleted rows are written only when the purge
  // succeeded. The purge's result.
  BOOL PurgeOldData(const CTime& time);
  // The GUI's image lists (core/records/ActivityImages.h); the built-in strip is
  // added at once.
  void InstallActivityImageList(std::unique_ptr<IActivityImageList> list) {
    m_activityImages.Install(std::move(list));
  }
  CActivityImages m_activityImages;
  // --- end data operations ---

  // --- Legacy conversion (core/legacy/LegacyConversion.cpp) ---
  // 0 when the legacy database is there: the data folder holds "zolmdb.mdb"
  // and the data source of the legacy settings is defined; -1 when not; an
  // errno when the data folder cannot be determined.
  int FindLegacyDatabase();
  // The legacy file's path in the data folder.
  std::string GetLegacyDatabasePath() const;
  // The conversion itself, which ODBC_ConvertDatabase runs unless a hook is
  // installed: 1 when the rows were copied (rows that could not be copied are
  // counted and reported to the user), 0 when there was nothing to convert
  // or it stopped. version receives the legacy version row's Name_Data.
  int ConvertLegacyDatabase(int& version);
  // One legacy row into the diary, with its own ProfileID and handheld
  // fields; a one-byte 0xFF array is written as an empty one.
  BOOL ODBC_Add(CODBC_Meal& Meal);
  BOOL ODBC_Add(CODBC_Meal_Item& Meal_Item);
  BOOL ODBC_Add(CODBC_Workout& Workout);
  BOOL ODBC_Add(CODBC_Workout_Set& Workout_Set);
  BOOL ODBC_Add(CODBC_Health& Health);
  BOOL ODBC_Add(CODBC_Typed_Name& Typed_Name);
  BOOL ODBC_Add(CODBC_Typed_Name_Local& Typed_Name_Local);
  BOOL ODBC_Add(CODBC_Custom_Food& Custom_Food);
  // --- end legacy conversion ---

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
