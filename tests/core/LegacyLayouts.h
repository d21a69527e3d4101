// Diary files of older program versions, written by plain SQL so that the
// upgrade code meets them as the old program left them. Three layouts:
//   Before311     Workout without Template (41 columns), Workout_Set without
//                 Custom_Field_1/2 (26), Meal without Custom_Field_1..4 and
//                 Custom_Value_1..4 (19);
//   From311To349  as Before311, with Template appended at the end of
//                 Workout (42), the way the upgrade's ALTER TABLE left it;
//   Current       the layout of a file made by this version.
// The other five tables are the same in every layout. Rows are added with
// the columns every layout has (and Template where there is one); the
// upgrade tests read them back through the recordsets.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Time.h"

enum class EDiaryLayout { Before311, From311To349, Current };

// The version row (Typed_Name Id 25100, Type 31, "ZOLM Config").
inline constexpr int kVersionRowId = 25100;

struct SFixtureWorkout {
  int profileId = 1;
  CTime date;
  int activity = 4;
  std::uint32_t durationSeconds = 0;
  double distance = 0;
  int distanceUnit = 1;  // km
  // std::nullopt writes NULL, as files before 3.04 hold.
  std::array<std::optional<int>, 4> gears{};
  std::uint32_t workoutData = 0;
  // Written only where the layout has the column; nullopt writes NULL.
  std::optional<int> templateFlag;
  std::string notes;
};

struct SFixtureWorkoutSet {
  int profileId = 1;
  CTime date;  // the workout's
  int setIndex = 0;
  int exerciseId = 20200;
  int sets = 1;
  int reps = 10;
  double weight = 0;
  std::uint32_t durationSeconds = 0;
  std::string notes;
};

struct SFixtureMeal {
  int profileId = 1;
  CTime date;
  std::string name;
  int itemCount = 0;
  int type = 0;
  std::string notes;
  int palmRecId = 77;
  int palmRecAttrib = 12;
};

struct SFixtureMealItem {
  int profileId = 1;
  CTime date;  // the meal's
  int itemIndex = 0;
  int dbnNo = 0;
  double servQty = 1;
  int servUnit = 0;
  double foodGrpServ = 0;
  int calories = 0;
  int foodGrp = 0;
  std::vector<std::uint8_t> nutrients;
  int palmRecId = 77;
  int palmRecAttrib = 12;
};

struct SFixtureTypedName {
  int id = 0;
  int type = 0;
  std::string name;
  std::uint32_t nameFlags = 4;
  std::int32_t nameData = 0;
  std::int32_t nameDataEx = 0;
  std::string notes;
  std::string local;
  std::vector<std::uint8_t> blob;
  std::uint32_t lastModified = 1000000000;
  int palmRecId = 0;
  int palmRecAttrib = 8;
};

// One diary file of a layout, open on its own connection while the object
// lives (or until Close). Every add returns true when the row was written.
class CLegacyDiary {
 public:
  // Creates <folder>/ZOLMDB.db (an older file is removed first) with the
  // eight tables of the layout, and the version row when one is given.
  CLegacyDiary(const std::string& folder, EDiaryLayout layout,
               std::optional<int> versionRow = std::nullopt);
  ~CLegacyDiary();
  CLegacyDiary(const CLegacyDiary&) = delete;
  CLegacyDiary& operator=(const CLegacyDiary&) = delete;

  // True when the file and all its tables were made.
  bool ok() const { return m_ok; }
  const std::string& path() const { return m_path; }
  EDiaryLayout layout() const { return m_layout; }
  sqlite3* handle() const { return m_db; }

  bool AddWorkout(const SFixtureWorkout& row);
  bool AddWorkoutSet(const SFixtureWorkoutSet& row);
  bool AddMeal(const SFixtureMeal& row);
  bool AddMealItem(const SFixtureMealItem& row);
  bool AddTypedName(const SFixtureTypedName& row);
  bool AddLocalTypedName(int profileId, const SFixtureTypedName& row);
  // Writes (or rewrites) the version row.
  bool SetVersionRow(int version);
  // Runs statements as they are; true on SQLITE_OK.
  bool Exec(const std::string& sql);
  // Ends the connection, so the document can open the file alone.
  void Close();

 private:
  bool AddTypedNameTo(const char* table, std::optional<int> profileId,
                      const SFixtureTypedName& row);

  std::string m_path;
  EDiaryLayout m_layout;
  sqlite3* m_db = nullptr;
  bool m_ok = false;
};

// The eight CREATE TABLE statements of a layout, in creation order.
std::vector<std::string> LegacyCreateStatements(EDiaryLayout layout);
// The column count of a table of an open connection (PRAGMA table_info);
// 0 when it does not exist.
int TableColumnCount(sqlite3* db, const std::string& table);
// The same on a file, opened read-only for the question.
int TableColumnCount(const std::string& file, const std::string& table);
// A CTime as the diary's "%f" OLE-date text.
std::string OleDateText(const CTime& time);
