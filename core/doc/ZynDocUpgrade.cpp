// The upgrades of a diary file by version. Each step runs inside one
// SAVEPOINT together with the version row it reaches: a step either
// completes and is recorded as done in the same commit, or leaves the file
// as it was. A step that failed (a full disk, a busy file) or a program
// killed between two steps leaves the row at the last step kept, so the
// next start runs the rest once, never a kept step a second time.
#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/doc/DiaryLeftovers.h"
#include "core/records/ByteStream.h"
#include "core/profile/GearUsage.h"
#include "core/records/HealthBlobs.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/profile/ProfileRecord.h"
#include "core/profile/UserProfile.h"
#include "core/system/TraceLog.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "platform/OleDateTime.h"
#include "platform/Registry.h"
#include "platform/TextConv.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr char kLabel[] = "CZynDoc::CheckForUpdates()";
constexpr char kSavepoint[] = "DiaryUpgrade";
constexpr char kConfigName[] = "ZOLM Config";
constexpr char kProfUisKey[] = "Software\\Quorvel\\ZOLM\\ProfUIS262";
constexpr char kProfilesKey[] = "Software\\Quorvel\\ZOLM\\Profiles";
constexpr std::size_t kMaxSubkeyName = 64;
constexpr std::size_t kMaxProfileName = 50;
constexpr WORD kProfileRowId = 25007;
constexpr int kMaskBlob = 0x100;
constexpr int kMaskAll = 0xFFFF;
constexpr DWORD kDishHoldsItems = 0x20;
constexpr int kMealItemColumns = 16;
constexpr std::size_t kFoodGroupOffset = 30;  // in a packed meal item's header
constexpr float kSecondsPerHour = 3600.0f;
constexpr int kWorkoutStrength = 0x01;  // Workout_Data: exercise sets
constexpr int kWorkoutLaps = 0x40;      // Workout_Data: a cardio workout's sets are laps

enum class EColumn { Added, Existed, Failed };

// A column that a conversion or an earlier run already added counts as
// done; only a real failure of the ALTER fails the step.
EColumn AddColumn(CZynDatabase& db, const char* label, const char* table, const char* column,
                  const char* sql) {
  if (db.HasColumn(table, column)) {
    g_traceLog.Trace("%s: %s.%s exists\r\n", label, table, column);
    return EColumn::Existed;
  }
  return db.ExecuteSQL(label, sql) ? EColumn::Added : EColumn::Failed;
}

// The walk of step 3.20 over the meal items of every profile.
class CAllMealItemsRS : public CZynRecordset {
 public:
  explicit CAllMealItemsRS(CZynDatabase& db) : CZynRecordset(db) {
    SetExpectedColumnCount(kMealItemColumns);
  }
};

struct SFoodGroupFix {
  unsigned profileId;
  double date;
  int itemIndex;
  int group;
};

BOOL MoveToPredefinedId(CZynDoc& doc, WORD type, WORD id) {
  CZynDatabase& db = doc.m_Database;
  char condition[kShortTextSize];
  FormatShortText(condition, "Type = %d", int{type});
  const int count = db.GetRecordCount("Typed_Name", condition);
  if (count <= 0) return TRUE;
  BOOL ok = TRUE;
  CTypedName record;
  if (!doc.m_TypedNameRS.FindExactTypedName(id, 0, record) &&
      doc.m_TypedNameRS.FindFirstTypedNameByType(type, nullptr, record) && record.Id != id) {
    doc.m_TypedNameRS.Close();
    ok = db.EraseTypedName(record);
    if (ok) {
      record.Id = id;
      ok = db.StampAndAddTypedName(record);
    }
  }
  doc.m_TypedNameRS.Close();
  if (ok && count > 1) {
    char sql[kStatementSize];
    FormatStatement(sql, "DELETE FROM Typed_Name WHERE Type = %d AND ID <> %d", int{type},
                    int{id});
    ok = db.ExecuteSQL("CZynDoc::MoveTypedNameToPredefID", sql);
  }
  return ok;
}

// The profile id a subkey name stands for: its decimal number ("0012" is
// 12). A name that is not a 16-bit profile id is no profile key.
bool ParseProfileId(const std::string& name, int& id) {
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, id);
  return ec == std::errc() && ptr == end && !name.empty() && id >= 0 && id <= 0x7FFF;
}

BOOL MoveProfilesIntoDiary(CZynDatabase& db) {
  // Only read here: a settings store that cannot be written must not keep
  // the profiles out of the file.
  HKEY profiles;
  if (RegOpenKey(HKEY_CURRENT_USER, kProfilesKey, profiles, false) != 0) {
    g_traceLog.Trace("%s: no profiles to move\r\n", kLabel);
    return TRUE;
  }
  DWORD count = 0;
  for (std::string name; RegEnumKey(profiles, count, name) == 0;) ++count;
  for (DWORD index = 0; index < count; ++index) {
    std::string subkey;
    int id = 0;
    if (RegEnumKey(profiles, index, subkey) != 0 || subkey.size() > kMaxSubkeyName) continue;
    if (!ParseProfileId(subkey, id)) {
      g_traceLog.Trace("%s: Profiles\\%s is no profile; skipped\r\n", kLabel, subkey.c_str());
      continue;
    }
    HKEY key;
    if (RegOpenKey(profiles, subkey, key, false) != 0) continue;
    char condition[kShortTextSize];
    FormatShortText(condition, "ProfileID=%d AND Id=%d", id, int{kProfileRowId});
    // A file that already holds the profile's record keeps it.
    if (db.GetRecordCount("Typed_Name_Local", condition) > 0) continue;

    std::string name;
    if (RegGetString(key, "Name", name) != RegRead::Ok) name.clear();
    CTypedName record(kTypeProfile);
    record.Id = kProfileRowId;
    record.Name = "Profile";
    record.Local = Utf8Left(name, kMaxProfileName);
    const std::vector<std::uint8_t> block = ReadProfileRecord(key).Pack();
    record.Blob = BLOBEX(block);
    db.AddLocalTypedName(record, id);
    if (db.GetRecordCount("Typed_Name_Local", condition) <= 0) return FALSE;
  }
  return TRUE;
}

BOOL ConvertGears(CZynDoc& doc) {
  CZynDatabase& db = doc.m_Database;
  const CTime now = CTime::GetCurrentTime();
  const auto now32 = static_cast<std::uint32_t>(now.GetTime());
  std::vector<CTypedName> gears;
  CTypedName record;
  for (BOOL found = doc.m_TypedNameRS.FindFirstTypedNameByType(kTypeGear, nullptr, record); found;
       found = doc.m_TypedNameRS.FindNextTypedName(record)) {
    if (record.Blob.size() == kOldGearDataSize) gears.push_back(record);
  }
  doc.m_TypedNameRS.Close();

  for (CTypedName& gear : gears) {
    std::vector<std::uint8_t> converted;
    SGEARDATA data;
    if (!ConvertOldGearBlob(gear.Blob, converted) ||
        !data.Unpack(converted.data(), converted.size()))
      return FALSE;
    gear.Blob = BLOBEX(converted);
    // Without a profile no workout can be counted: moving the start to now
    // would drop the usage collected since the old start.
    float usage = 0;
    if (g_currentProfileId != -1 && ComputeGearUsage(db, usage, gear, now)) {
      data.CachedUsage = 0.0f;
      data.CacheTime = 0;
      data.Start = now32;
      // The base amount is in hours for a gear counted in duration.
      data.BaseAmount += data.TracksDuration() ? usage / kSecondsPerHour : usage;
      gear.Blob = BLOBEX(data.Pack());
    }
    if (!db.StampAndUpdateTypedName(gear, kMaskBlob)) return FALSE;
  }
  return TRUE;
}

// Every so many rows the long copy below lets the wait window show and
// paint; it processes no events otherwise.
constexpr std::size_t kRowsPerWaitUpdate = 256;
constexpr const char* kWaitText = "Please wait...";

BOOL CopyMealItemFoodGroups(CZynDoc& doc, int wait) {
  CZynDatabase& db = doc.m_Database;
  std::size_t rows = 0;
  const auto keepWaiting = [&] {
    if (++rows % kRowsPerWaitUpdate == 0) Ui().UpdateWaitWindow(wait, kWaitText, "");
  };
  std::vector<SFoodGroupFix> fixes;
  {
    CAllMealItemsRS rs(db);
    char sql[kStatementSize];
    const int length =
        FormatStatement(sql, "SELECT * FROM Meal_Item ORDER BY ProfileID, Date, Item_Index");
    for (BOOL row = rs.OpenFirstRow(length, sql); row; row = rs.MoveNext()) {
      keepWaiting();
      const int dbn = rs.ReadIntColumn("DBN_No");
      if (dbn < 0) continue;
      const SFOODENTRY* food = doc.m_FoodDB.FindFood(dbn);
      if (!food) continue;
      fixes.push_back({static_cast<std::uint16_t>(rs.ReadIntColumn("ProfileID")),
                       rs.ReadDoubleColumn("Date"),
                       static_cast<std::int16_t>(rs.ReadIntColumn("Item_Index")),
                       int{food->FoodGroup()}});
    }
    rs.Close();
  }
  for (const SFoodGroupFix& fix : fixes) {
    keepWaiting();
    char sql[kStatementSize];
    FormatStatement(sql,
                    "UPDATE Meal_Item Set Food_Grp = %d WHERE ProfileID=%u AND Date=%f AND "
                    "Item_Index=%d",
                    fix.group, fix.profileId, fix.date, fix.itemIndex);
    if (!db.ExecuteSQL(kLabel, sql)) return FALSE;
  }
  return TRUE;
}

// Corrects the food groups of the items packed in a dish's Blob in place:
// only the group byte of an item's header changes, so the Blob keeps its
// size. A Blob that does not hold the items its count claims stays as it is.
bool CorrectDishBlob(const CFoodDB& foods, WORD dishId, BLOBEX& blob, bool& changed) {
  changed = false;
  CByteReader in(blob.data(), blob.size());
  std::uint32_t count = 0;
  if (!in.ReadU32(count) || count == 0) return true;
  BLOBEX corrected = blob;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t start = in.Position();
    std::uint32_t headerSize = 0;
    CByteReader probe = in;
    CMealItem item;
    if (!probe.ReadU32(headerSize) || !item.Unpack(in)) {
      g_traceLog.Trace("%s: dish %u holds %u of %u items; left as it is\r\n", kLabel,
                       unsigned{dishId}, i, count);
      return false;
    }
    // A header too short to hold the group leaves the item's group unset.
    if (headerSize <= kFoodGroupOffset) continue;
    if (item.UpdateFoodGroup(foods)) {
      corrected[start + kFoodGroupOffset] = item.Food_Grp;
      changed = true;
    }
  }
  if (changed) blob = std::move(corrected);
  return true;
}

BOOL CorrectDishFoodGroups(CZynDoc& doc) {
  CZynDatabase& db = doc.m_Database;
  std::vector<CTypedName> dishes;
  CTypedName record;
  for (BOOL found = doc.m_TypedNameRS.FindFirstTypedNameByType(kTypeDish, nullptr, record); found;
       found = doc.m_TypedNameRS.FindNextTypedName(record)) {
    if (record.Name_Flags & kDishHoldsItems) dishes.push_back(record);
  }
  doc.m_TypedNameRS.Close();
  for (CTypedName& dish : dishes) {
    bool changed = false;
    if (!CorrectDishBlob(doc.m_FoodDB, dish.Id, dish.Blob, changed) || !changed) continue;
    if (!db.StampAndUpdateTypedName(dish, kMaskBlob)) return FALSE;
  }
  return TRUE;
}

// The ALTERs of step 3.50, in order.
struct SColumnAdd {
  const char* table;
  const char* column;
  const char* sql;
};
constexpr SColumnAdd kColumns350[] = {
    {"Meal", "Custom_Field_1", "ALTER TABLE Meal ADD Custom_Field_1 INTEGER"},
    {"Meal", "Custom_Field_2", "ALTER TABLE Meal ADD Custom_Field_2 INTEGER"},
    {"Meal", "Custom_Field_3", "ALTER TABLE Meal ADD Custom_Field_3 INTEGER"},
    {"Meal", "Custom_Field_4", "ALTER TABLE Meal ADD Custom_Field_4 INTEGER"},
    {"Meal", "Custom_Value_1", "ALTER TABLE Meal ADD Custom_Value_1 REAL"},
    {"Meal", "Custom_Value_2", "ALTER TABLE Meal ADD Custom_Value_2 REAL"},
    {"Meal", "Custom_Value_3", "ALTER TABLE Meal ADD Custom_Value_3 REAL"},
    {"Meal", "Custom_Value_4", "ALTER TABLE Meal ADD Custom_Value_4 REAL"},
    {"Workout_Set", "Custom_Field_1", "ALTER TABLE Workout_Set ADD Custom_Field_1 INTEGER"},
    {"Workout_Set", "Custom_Field_2", "ALTER TABLE Workout_Set ADD Custom_Field_2 INTEGER"},
};

BOOL Step210(CZynDoc& doc) {
  CZynDatabase& db = doc.m_Database;
  const char* label = "CZynDoc::CheckForUpdates(2.10)";
  return db.ExecuteSQL(label, "UPDATE Meal SET Palm_Rec_Id = 0, Palm_Rec_Attrib = 8") &&
         db.ExecuteSQL(label, "UPDATE Meal_Item SET Palm_Rec_Id = 0, Palm_Rec_Attrib = 8") &&
         MoveToPredefinedId(doc, kTypeFavouriteFoods, 25001) &&
         MoveToPredefinedId(doc, kTypeDietPlan, 25003) &&
         MoveToPredefinedId(doc, kTypeDietGoals, 25002);
}

BOOL Step300(CZynDoc& doc) {
  // State of a user-interface library older versions used; nothing to keep.
  const int rc = RegDeleteTree(HKEY_CURRENT_USER, kProfUisKey);
  if (rc != 0 && rc != ENOENT)
    g_traceLog.Trace("%s: %s could not be deleted (%d)\r\n", kLabel, kProfUisKey, rc);
  return MoveToPredefinedId(doc, kTypeFoodFilter, 25008) &&
         MoveToPredefinedId(doc, kTypeActivityFilter, 25005) &&
         MoveProfilesIntoDiary(doc.m_Database) && ConvertGears(doc);
}

BOOL Step304(CZynDoc& doc) {
  return doc.m_Database.ExecuteSQL(
      "CZynDoc::CheckForUpdates(3.04)",
      "UPDATE Workout SET Gear_ID_1=0, Gear_ID_2=0, Gear_ID_3=0, Gear_ID_4=0 WHERE Gear_ID_1 IS "
      "NULL");
}

BOOL Step311(CZynDoc& doc) {
  const char* label = "CZynDoc::CheckForUpdates(3.11)";
  switch (AddColumn(doc.m_Database, label, "Workout", "Template",
                    "ALTER TABLE Workout ADD COLUMN Template INTEGER")) {
    case EColumn::Added:
      return doc.m_Database.ExecuteSQL(label, "UPDATE Workout SET Template = 0");
    case EColumn::Existed:
      // Templates that a conversion inserted keep their flag.
      return TRUE;
    case EColumn::Failed:
      break;
  }
  return FALSE;
}

BOOL Step320(CZynDoc& doc) {
  const int wait = Ui().OpenWaitWindow("", kWaitText, "");
  const BOOL ok = CopyMealItemFoodGroups(doc, wait);
  Ui().CloseWaitWindow(wait);
  return ok;
}

BOOL Step321(CZynDoc& doc) {
  char sql[kStatementSize];
  FormatStatement(sql, "DELETE FROM Typed_Name WHERE Type=%d", int{kTypeFoodFilter});
  if (!doc.m_Database.ExecuteSQL(kLabel, sql)) return FALSE;
  FormatStatement(sql, "DELETE FROM Typed_Name_Local WHERE Type=%d", int{kTypeFoodFilter});
  return doc.m_Database.ExecuteSQL(kLabel, sql);
}

BOOL Step322(CZynDoc& doc) { return CorrectDishFoodGroups(doc); }

BOOL Step350(CZynDoc& doc) {
  for (const SColumnAdd& add : kColumns350) {
    if (AddColumn(doc.m_Database, kLabel, add.table, add.column, add.sql) == EColumn::Failed)
      return FALSE;
  }
  return TRUE;
}

// The walk of step 3.74 over the body measurements not yet in centimetres.
class CTypedMeasurementsRS : public CZynRecordset {
 public:
  explicit CTypedMeasurementsRS(CZynDatabase& db) : CZynRecordset(db) { SetExpectedColumnCount(3); }
};

struct STypedMeasurements {
  std::int64_t row;
  BLOBEX blob;
};

// The length unit a profile kept its settings in: 1 metric, 0 English (the
// locale's default where the profile has no key).
bool ProfileIsMetric(int profileId) {
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(profileId), key, false) != 0)
    return GetDefaultPrefUnits() == 1;
  return ReadProfileRecord(key).PrefUnits == 1;
}

// Body measurements written before their unit was kept (leading value 0)
// hold the numbers as typed, in the profile's unit of the time. The best
// guess of that unit is the profile's unit now, before the user can change
// it again: converted once, here, every blob is in centimetres, and no later
// edit in another unit scales values that were never typed in it.
BOOL Step374(CZynDoc& doc) {
  CZynDatabase& db = doc.m_Database;
  std::vector<std::pair<int, STypedMeasurements>> typed;
  {
    CTypedMeasurementsRS rs(db);
    char sql[kStatementSize];
    const int length = FormatStatement(sql,
                                       "SELECT rowid, ProfileID, Body_Measurements FROM Health WHERE "
                                       "length(Body_Measurements) >= 4 AND "
                                       "substr(Body_Measurements, 1, 4) = x'00000000'");
    for (BOOL row = rs.OpenFirstRow(length, sql); row; row = rs.MoveNext()) {
      std::vector<BYTE> bytes;
      rs.ReadBlobColumn("Body_Measurements", bytes);
      typed.push_back({rs.ReadIntColumn("ProfileID"), {rs.ReadIntColumn("rowid"), BLOBEX(bytes)}});
    }
    rs.Close();
  }
  std::map<int, bool> metric;
  for (auto& [profileId, record] : typed) {
    if (!metric.count(profileId)) metric[profileId] = ProfileIsMetric(profileId);
    MarkBodyMeasurementsInCentimetres(record.blob, metric[profileId]);
    char sql[kStatementSize];
    FormatStatement(sql, "UPDATE Health SET Body_Measurements = ? WHERE rowid = %lld",
                    static_cast<long long>(record.row));
    db.AddBlobParameter(record.blob.GetData(), record.blob.size());
    if (!db.ExecuteSQL(kLabel, sql)) return FALSE;
  }
  if (!typed.empty())
    g_traceLog.Trace("%s: %u body measurements put in centimetres\r\n", kLabel,
                     static_cast<unsigned>(typed.size()));
  return TRUE;
}

// The walks of step 3.75: the profiles that have workouts, and the lap rows
// of a profile's workouts with laps.
class CWorkoutProfilesRS : public CZynRecordset {
 public:
  explicit CWorkoutProfilesRS(CZynDatabase& db) : CZynRecordset(db) { SetExpectedColumnCount(1); }
};

// Those profiles of the diary that have workouts.
std::vector<int> WorkoutProfiles(CZynDatabase& db) {
  std::vector<int> profiles;
  CWorkoutProfilesRS rs(db);
  char sql[kStatementSize];
  const int length = FormatStatement(sql, "SELECT DISTINCT ProfileID FROM Workout");
  for (BOOL row = rs.OpenFirstRow(length, sql); row; row = rs.MoveNext())
    profiles.push_back(rs.ReadIntColumn("ProfileID"));
  rs.Close();
  return profiles;
}

class CLapHeightsRS : public CZynRecordset {
 public:
  explicit CLapHeightsRS(CZynDatabase& db) : CZynRecordset(db) { SetExpectedColumnCount(5); }
};

struct SLapHeights {
  std::int64_t row;
  CWorkoutSet set;
};

// The walk of a profile's workouts that hold an ascent (step 3.75) or a
// temperature (step 3.76).
class CWorkoutValuesRS : public CZynRecordset {
 public:
  explicit CWorkoutValuesRS(CZynDatabase& db) : CZynRecordset(db) { SetExpectedColumnCount(4); }
};

struct SWorkoutValues {
  std::int64_t row;
  CWorkout workout;
};

// The profile's workouts whose `condition` holds, with the columns both
// steps change.
bool ReadWorkoutValues(CZynDatabase& db, int profileId, const char* condition, std::vector<SWorkoutValues>& rows) {
  CWorkoutValuesRS rs(db);
  char sql[kStatementSize];
  const int length = FormatStatement(
      sql, "SELECT rowid, Workout_Data, Ascent, Weather FROM Workout WHERE ProfileID = %d AND %s", profileId,
      condition);
  if (length < 0) return false;
  for (BOOL row = rs.OpenFirstRow(length, sql); row; row = rs.MoveNext()) {
    SWorkoutValues values{rs.ReadIntColumn("rowid"), {}};
    values.workout.Workout_Data = static_cast<DWORD>(rs.ReadIntColumn("Workout_Data"));
    values.workout.Ascent = static_cast<std::int16_t>(rs.ReadIntColumn("Ascent"));
    values.workout.Weather = static_cast<DWORD>(rs.ReadIntColumn("Weather"));
    rows.push_back(values);
  }
  rs.Close();
  return true;
}

bool WriteWorkoutValues(CZynDatabase& db, const SWorkoutValues& values) {
  char sql[kStatementSize];
  FormatStatement(sql, "UPDATE Workout SET Workout_Data = %u, Ascent = %d, Weather = %d WHERE rowid = %lld",
                  static_cast<unsigned>(values.workout.Workout_Data), int{values.workout.Ascent},
                  static_cast<int>(values.workout.Weather), static_cast<long long>(values.row));
  return db.ExecuteSQL(kLabel, sql) != FALSE;
}

// A lap's height in feet, in metres with their fraction: it reads back as
// the same feet.
double FeetToMetres(int feet) { return feet * 0.3048; }

// A workout's ascent and its laps' altitude and ascent were kept in the
// profile's unit of the time, feet for a profile in English units, until
// they were kept in metres in either unit system. The best guess of that
// unit is the profile's unit now, as for the body measurements: a profile in
// English units has its heights turned from feet to metres once, here, each
// kept so that it reads back as the same feet (an ascent as whole metres and
// its feet step, a lap's heights with their fraction).
BOOL Step375(CZynDoc& doc) {
  CZynDatabase& db = doc.m_Database;
  for (const int profileId : WorkoutProfiles(db)) {
    if (ProfileIsMetric(profileId)) continue;
    char sql[kStatementSize];
    std::vector<SWorkoutValues> ascents;
    if (!ReadWorkoutValues(db, profileId, "Ascent <> 0", ascents)) return FALSE;
    for (SWorkoutValues& values : ascents) {
      values.workout.SetKeptAscent(HeightFromFeet(values.workout.Ascent));
      if (!WriteWorkoutValues(db, values)) return FALSE;
    }

    // Lap rows: only the sets of a cardio workout with laps hold heights.
    std::vector<SLapHeights> laps;
    {
      CLapHeightsRS rs(db);
      const int length = FormatStatement(
          sql,
          "SELECT s.rowid, s.Reps, s.Field_Int_1, s.Field_Double_2, s.Field_Double_3 "
          "FROM Workout_Set s JOIN Workout w ON w.ProfileID = s.ProfileID AND "
          "w.Date = s.Date WHERE s.ProfileID = %d AND (w.Workout_Data & %d) = %d",
          profileId, kWorkoutStrength | kWorkoutLaps, kWorkoutLaps);
      for (BOOL row = rs.OpenFirstRow(length, sql); row; row = rs.MoveNext()) {
        // Read by the table's own column names, as the recordset knows them.
        SLapHeights lap{rs.ReadIntColumn("rowid"), {}};
        lap.set.SetRepsFromColumns(rs.ReadIntColumn("Reps"), rs.ReadIntColumn("Field_Int_1"));
        lap.set.Weights[2] = rs.ReadFloatColumn("Field_Double_2");
        lap.set.Weights[3] = rs.ReadFloatColumn("Field_Double_3");
        if (LapAltitudeOf(lap.set) != 0 || LapAscentOf(lap.set) != 0) laps.push_back(lap);
      }
      rs.Close();
    }
    for (SLapHeights& lap : laps) {
      SetLapHeights(lap.set, FeetToMetres(LapAltitudeOf(lap.set)), FeetToMetres(LapAscentOf(lap.set)));
      FormatStatement(sql,
                      "UPDATE Workout_Set SET Field_Int_1 = %d, Field_Double_2 = %f, Field_Double_3 = %f "
                      "WHERE rowid = %lld",
                      static_cast<int>(lap.set.GetFieldInt1Column()), double{lap.set.Weights[2]},
                      double{lap.set.Weights[3]}, static_cast<long long>(lap.row));
      if (!db.ExecuteSQL(kLabel, sql)) return FALSE;
    }
    g_traceLog.Trace("%s: profile %d: %u ascents and %u laps' heights put in metres\r\n", kLabel, profileId,
                     static_cast<unsigned>(ascents.size()), static_cast<unsigned>(laps.size()));
  }
  return TRUE;
}

// A workout's temperature (the top byte of Weather) was kept as typed or
// imported in the profile's unit of the time, degrees Fahrenheit for a
// profile in English units, until it was kept in degrees Celsius in either
// unit system. The best guess of that unit is the profile's unit now, as
// for the heights of step 3.75: a profile in English units has its
// temperatures turned from Fahrenheit to Celsius once, here, each kept so
// that it reads back as the same Fahrenheit (32 F is freezing, not none);
// 0 (none) stays.
BOOL Step376(CZynDoc& doc) {
  CZynDatabase& db = doc.m_Database;
  for (const int profileId : WorkoutProfiles(db)) {
    if (ProfileIsMetric(profileId)) continue;
    std::vector<SWorkoutValues> rows;
    if (!ReadWorkoutValues(db, profileId, "((Weather >> 24) & 255) <> 0", rows)) return FALSE;
    for (SWorkoutValues& values : rows) {
      values.workout.SetKeptTemperature(TemperatureFromFahrenheit(values.workout.GetTemperature()));
      if (!WriteWorkoutValues(db, values)) return FALSE;
    }
    g_traceLog.Trace("%s: profile %d: %u temperatures put in degrees Celsius\r\n", kLabel, profileId,
                     static_cast<unsigned>(rows.size()));
  }
  return TRUE;
}

struct SUpgradeStep {
  int version;
  BOOL (*run)(CZynDoc&);
};
constexpr SUpgradeStep kSteps[] = {
    {0x20A, Step210}, {0x300, Step300}, {0x304, Step304}, {0x30B, Step311},
    {0x314, Step320}, {0x315, Step321}, {0x316, Step322}, {0x332, Step350},
    {0x34A, Step374}, {0x34B, Step375}, {0x34C, Step376},
};

// Writes the diary's version row (added when the file has none).
bool StoreDiaryVersion(CZynDoc& doc, int version) {
  CTypedName config;
  const bool hasRow = doc.m_TypedNameRS.FindExactTypedName(kConfigRowId, kTypeConfiguration, config);
  doc.m_TypedNameRS.Close();
  if (hasRow) {
    if (config.Name_Data == version) return true;
    config.Name_Data = version;
    return doc.m_Database.StampAndUpdateTypedName(config, kMaskAll);
  }
  CTypedName row(kTypeConfiguration);
  row.Id = kConfigRowId;
  row.Name = kConfigName;
  row.Name_Data = version;
  return doc.m_Database.StampAndAddTypedName(row);
}

// Runs one step inside its savepoint with the version row it reaches: kept
// whole when it completed, rolled back whole otherwise. Outside a
// transaction the release is the commit, so the step's writes and its
// version are on the disk together or not at all.
bool RunStep(CZynDoc& doc, const SUpgradeStep& step) {
  CZynDatabase& db = doc.m_Database;
  char sql[kShortTextSize];
  const bool outermost = db.GetHandle() && sqlite3_get_autocommit(db.GetHandle());
  FormatShortText(sql, "SAVEPOINT %s", kSavepoint);
  if (!db.ExecuteSQL(kLabel, sql)) return false;
  bool ok = step.run(doc);
  doc.CloseAllRecordsets();
  if (ok) ok = StoreDiaryVersion(doc, step.version);
  // A restore upgrades its file before it takes the diary's place: a test
  // sees the step's writes there, not yet kept.
  if (ok) RestoreStepReached("upgrade step written");
  if (ok) {
    FormatShortText(sql, "RELEASE %s", kSavepoint);
    ok = db.ExecuteSQL(kLabel, sql);
    if (ok) return true;
  }
  FormatShortText(sql, "ROLLBACK TO %s", kSavepoint);
  const bool rolledBack = db.ExecuteSQL(kLabel, sql);
  FormatShortText(sql, "RELEASE %s", kSavepoint);
  if (!rolledBack || !db.ExecuteSQL(kLabel, sql)) {
    // Never leave half a step behind in a transaction of our own.
    if (outermost && !sqlite3_get_autocommit(db.GetHandle())) db.RollbackTransaction();
  }
  return false;
}

}  // namespace

void CZynDoc::MoveTypedNameToPredefID(WORD type, WORD id) { MoveToPredefinedId(*this, type, id); }

void CZynDoc::CheckForUpdates(int* versionOut) {
  CTypedName config;
  const bool hasRow = m_TypedNameRS.FindExactTypedName(kConfigRowId, kTypeConfiguration, config);
  m_TypedNameRS.Close();
  const int found = hasRow ? static_cast<int>(config.Name_Data) : GetPreviousProgramVersion();
  if (versionOut) *versionOut = found;
  g_traceLog.Trace("DB %d.%d\r\n", (found >> 8) & 0xFF, found & 0xFF);

  int reached = kCurrentDiaryVersion;
  bool failed = false;
  int completed = found;
  for (const SUpgradeStep& step : kSteps) {
    if (found >= step.version) continue;
    g_traceLog.Trace("CZynDoc::CheckForUpdates(%d.%d)...\r\n", (step.version >> 8) & 0xFF,
                     step.version & 0xFF);
    if (!RunStep(*this, step)) {
      g_traceLog.Trace("CZynDoc::CheckForUpdates(%d.%d) failed\r\n", (step.version >> 8) & 0xFF,
                       step.version & 0xFF);
      failed = true;
      break;
    }
    completed = step.version;
  }
  // A failed step is not recorded as done: the row keeps the last step
  // that completed (or the version found), so the next start retries it
  // rather than falling back to the previous program version.
  if (failed) reached = completed;
  // Each step kept the version it reached; this adds the row to a file
  // that has none and records a version found beyond the last step.
  StoreDiaryVersion(*this, reached);
  if (failed) UiMessageBox(LoadResString(IDS_ERR_UPGRADE_DB), MB_OK | MB_ICONHAND);
}
