#include "core/db/WorkoutRS.h"

#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/system/TraceLog.h"

namespace {

constexpr int kWorkoutColumns = 42;
constexpr int kWorkoutSetColumns = 28;

// The names of a workout row's columns, in the order of CWorkoutRS::Column;
// they are looked up once per statement.
constexpr const char* kRowColumns[] = {
    "ProfileId",
    "Date",
    "Workout_Data",
    "Duration",
    "Activity",
    "Calories",
    "Fat",
    "Distance",
    "Distance_Unit",
    "Pace",
    "Pace_Unit",
    "Course",
    "Ascent",
    "Weather",
    "Duration_Warmup",
    "Duration_Cooldown",
    "HR",
    "HR_Max",
    "HR_Min",
    "Zone",
    "Pct",
    "Gear_ID_1",
    "Gear_ID_2",
    "Gear_ID_3",
    "Gear_ID_4",
    "Field_Int_1",
    "Field_Int_2",
    "Field_Int_3",
    "Field_Int_4",
    "Field_Double_1",
    "Field_Double_2",
    "Field_Double_3",
    "Field_Double_4",
    "Workout_Set_Count",
    "Exertion",
    "Rating",
    "Notes",
    "Last_Modified",
    "Palm_Rec_ID",
    "Palm_Rec_Attrib",
};

static_assert(std::size(kRowColumns) == CWorkoutRS::kColumnCount);

unsigned CurrentProfile() { return static_cast<unsigned>(g_currentProfileId); }

// Durations are stored with "%u": a value above 0x7FFFFFFF (a set's seconds
// per repetition in the top byte) must not come back negative.
CTimeSpan SpanOf(int stored) {
  return CTimeSpan(static_cast<std::int64_t>(static_cast<std::uint32_t>(stored)));
}
CTimeSpan ReadSpan(const CZynRecordset& rs, const char* column) {
  return SpanOf(rs.ReadIntColumn(column));
}

}  // namespace

// ---------------------------------------------------------------------------
// CWorkoutRS

CWorkoutRS::CWorkoutRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kWorkoutColumns);
  SetColumnList(kRowColumns, std::size(kRowColumns));
}

void CWorkoutRS::ReadRow(CWorkout& r) const {
  if (HasColumn(kProfileId)) ReadIntAt(kProfileId, r.ProfileId);
  if (HasColumn(kDate)) r.Date = ReadDateAt(kDate);
  if (HasColumn(kWorkoutData)) ReadIntAt(kWorkoutData, r.Workout_Data);
  if (HasColumn(kDuration)) r.Duration = SpanOf(ReadIntAt(kDuration));
  if (HasColumn(kActivity)) ReadIntAt(kActivity, r.Activity);
  if (HasColumn(kCalories)) ReadIntAt(kCalories, r.Calories);
  if (HasColumn(kFat)) r.Fat = ReadFloatAt(kFat);
  if (HasColumn(kDistance)) r.Distance = ReadFloatAt(kDistance);
  if (HasColumn(kDistanceUnit)) ReadIntAt(kDistanceUnit, r.Distance_Unit);
  if (HasColumn(kPace)) r.Pace = ReadFloatAt(kPace);
  if (HasColumn(kPaceUnit)) ReadIntAt(kPaceUnit, r.Pace_Unit);
  if (HasColumn(kCourse)) ReadIntAt(kCourse, r.Course);
  if (HasColumn(kAscent)) ReadIntAt(kAscent, r.Ascent);
  if (HasColumn(kWeather)) ReadIntAt(kWeather, r.Weather);
  if (HasColumn(kDurationWarmup)) ReadIntAt(kDurationWarmup, r.Duration_Warmup);
  if (HasColumn(kDurationCooldown)) ReadIntAt(kDurationCooldown, r.Duration_Cooldown);
  if (HasColumn(kHR)) ReadIntAt(kHR, r.HR);
  if (HasColumn(kHRMax)) ReadIntAt(kHRMax, r.HR_Max);
  if (HasColumn(kHRMin)) ReadIntAt(kHRMin, r.HR_Min);
  if (HasColumn(kZone)) ReadIntAt(kZone, r.Zone);
  if (HasColumn(kPct)) r.Pct = ReadFloatAt(kPct);
  if (HasColumn(kGearID1)) ReadIntAt(kGearID1, r.Gear_ID_1);
  if (HasColumn(kGearID2)) ReadIntAt(kGearID2, r.Gear_ID_2);
  if (HasColumn(kGearID3)) ReadIntAt(kGearID3, r.Gear_ID_3);
  if (HasColumn(kGearID4)) ReadIntAt(kGearID4, r.Gear_ID_4);
  if (HasColumn(kFieldInt1)) ReadIntAt(kFieldInt1, r.Field_Int_1);
  if (HasColumn(kFieldInt2)) ReadIntAt(kFieldInt2, r.Field_Int_2);
  if (HasColumn(kFieldInt3)) ReadIntAt(kFieldInt3, r.Field_Int_3);
  if (HasColumn(kFieldInt4)) ReadIntAt(kFieldInt4, r.Field_Int_4);
  if (HasColumn(kFieldDouble1)) r.Field_Double_1 = ReadFloatAt(kFieldDouble1);
  if (HasColumn(kFieldDouble2)) r.Field_Double_2 = ReadFloatAt(kFieldDouble2);
  if (HasColumn(kFieldDouble3)) r.Field_Double_3 = ReadFloatAt(kFieldDouble3);
  if (HasColumn(kFieldDouble4)) r.Field_Double_4 = ReadFloatAt(kFieldDouble4);
  if (HasColumn(kWorkoutSetCount)) ReadIntAt(kWorkoutSetCount, r.Workout_Set_Count);
  if (HasColumn(kExertion)) ReadIntAt(kExertion, r.Exertion);
  if (HasColumn(kRating)) r.SetRatingFromColumn(ReadIntAt(kRating));
  if (HasColumn(kNotes)) r.Notes = ReadTextAt(kNotes);
  if (HasColumn(kLastModified)) r.Last_Modified = ReadTimeAt(kLastModified);
  if (HasColumn(kPalmRecID)) ReadIntAt(kPalmRecID, r.Palm_Rec_ID);
  if (HasColumn(kPalmRecAttrib)) ReadIntAt(kPalmRecAttrib, r.Palm_Rec_Attrib);
}

BOOL CWorkoutRS::FindFirstWorkout(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkout\r\n");
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 ORDER BY Date", CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindFirstWorkoutOfAnyProfile(CWorkout& record) {
  ReadColumns(kAllColumns);
  static const char sql[] = "SELECT * FROM Workout ORDER BY Date";
  return OpenAndRead(static_cast<int>(sizeof sql - 1), sql, record, false);
}

BOOL CWorkoutRS::FindExactWorkout(const CTime& time, CWorkout& record) {
  return FindWorkoutOnDate(COleDateTime(time), record);
}

BOOL CWorkoutRS::FindWorkoutOnDate(const COleDateTime& date, CWorkout& record) {
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Date=%f",
                                     CurrentProfile(), static_cast<double>(date));
  return OpenAndRead(length, sql, record, true);
}

BOOL CWorkoutRS::FindFirstWorkoutFromDay(const CTime& time, CWorkout& record) {
  return FindFirstWorkoutFromDay(time, kAllColumns, record);
}

BOOL CWorkoutRS::FindFirstWorkoutFromDay(const CTime& time, std::uint64_t columns,
                                         CWorkout& record) {
  if (!time.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  return FindFromDayOf(COleDateTime(time), columns, record);
}

BOOL CWorkoutRS::FindFirstWorkoutFromDate(const COleDateTime& date, CWorkout& record) {
  return FindFromDayOf(date, kAllColumns, record);
}

BOOL CWorkoutRS::FindFromDayOf(const COleDateTime& date, std::uint64_t columns, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutFromDate\r\n");
  const COleDateTime dayStart(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
  if (!date.IsValid() || !dayStart.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  columns = (columns & kAllColumns) | ColumnBit(kDate) | ColumnBit(kWorkoutData);
  std::string list = "*";
  if (columns != kAllColumns) {
    // A statement that names its columns would read a table of another
    // shape, which the finds of every column refuse: the shape is checked
    // on a statement of every column, prepared anew (a kept one may still
    // count the columns of the schema it was prepared on).
    Close();
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(GetDatabase().GetHandle(), "SELECT * FROM Workout", -1, &all, nullptr);
    const bool expectedShape = all && sqlite3_column_count(all) == kWorkoutColumns;
    sqlite3_finalize(all);
    if (!expectedShape) return 0;
    list.clear();
    for (unsigned column = 0; column < kColumnCount; ++column) {
      if (!(columns & ColumnBit(static_cast<Column>(column)))) continue;
      if (!list.empty()) list += ',';
      list += kRowColumns[column];
    }
  }
  ReadColumns(columns);
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT %s FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>=%f ORDER BY Date",
      list.c_str(), CurrentProfile(), static_cast<double>(dayStart));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindFirstWorkoutFromDateTime(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutFromDateTime\r\n");
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>=%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindFirstWorkoutAfterDate(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutAfterDate\r\n");
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindLastWorkoutFromDate(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutFromDate\r\n");
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date<%f ORDER BY Date DESC",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindLastWorkoutByActivity(int activity, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutByActivity\r\n");
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout WHERE Activity=%d AND Template=0 AND ProfileID=%u ORDER BY Date DESC",
      activity, CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindLastWorkoutByDate(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutByDate\r\n");
  ReadColumns(kAllColumns);
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 ORDER BY Date DESC",
      CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::ReadWorkoutByDateNext(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::ReadWorkoutByDateNext\r\n");
  return ReadNext(record);
}

BOOL CWorkoutRS::FindPrevWorkoutByDate(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindPrevWorkoutByDate\r\n");
  return ReadNext(record);
}

void CWorkoutRS::ReadColumns(std::uint64_t columns) {
  m_columns = columns;
  // All of them: "SELECT *", the table's every column (Template among them).
  SetExpectedColumnCount(columns == kAllColumns ? kWorkoutColumns : std::popcount(columns));
}

// ---------------------------------------------------------------------------
// CWorkoutSetRS

CWorkoutSetRS::CWorkoutSetRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kWorkoutSetColumns);
}

void CWorkoutSetRS::ReadRow(CWorkoutSet& r) const {
  ReadIntColumn("ProfileID", r.ProfileID);
  r.Date = ReadDateColumn("Date");
  ReadIntColumn("Set_Index", r.Set_Index);
  ReadIntColumn("ID", r.ID);
  ReadIntColumn("Field_Int_2", r.Field_Int_2);
  ReadIntColumn("Field_Int_3", r.Field_Int_3);
  ReadIntColumn("Sets", r.Sets);
  r.SetRepsFromColumns(ReadIntColumn("Reps"), ReadIntColumn("Field_Int_1"));
  r.Weights[0] = ReadFloatColumn("Weight");
  r.Weights[1] = ReadFloatColumn("Field_Double_1");
  r.Weights[2] = ReadFloatColumn("Field_Double_2");
  r.Weights[3] = ReadFloatColumn("Field_Double_3");
  r.Weights[4] = ReadFloatColumn("Field_Double_4");
  ReadIntColumn("Weight_Unit", r.Weight_Unit);
  r.Duration = ReadSpan(*this, "Duration");
  r.Recovery = ReadSpan(*this, "Recovery");
  r.Notes = ReadTextColumn("Notes");
  ReadIntColumn("Custom_Field_1", r.Custom_Field_1);
  ReadIntColumn("Custom_Field_2", r.Custom_Field_2);
  r.Field_Double_5 = ReadFloatColumn("Field_Double_5");
  r.Field_Double_6 = ReadFloatColumn("Field_Double_6");
  r.Last_Modified = ReadLastModified();
  ReadIntColumn("Palm_Rec_ID", r.Palm_Rec_ID);
  ReadIntColumn("Palm_Rec_Attrib", r.Palm_Rec_Attrib);
}

BOOL CWorkoutSetRS::FindWorkoutSets(const CTime& workoutDate, CWorkoutSet& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout_Set WHERE ProfileID=%u AND Date=%f ORDER BY Date, Set_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(workoutDate)));
  return OpenAndRead(length, sql, record);
}

BOOL CWorkoutSetRS::FindWorkoutSetsBeforeDate(const CTime& time, CWorkoutSet& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout_Set WHERE ProfileID=%u AND Date<%f ORDER BY Date DESC, Set_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record);
}

BOOL CWorkoutSetRS::FindWorkoutSetsOfWorkouts(const CTime& firstWorkout, const CTime& lastWorkout,
                                              CWorkoutSet& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout_Set WHERE ProfileID=%u AND Date>=%f AND Date<=%f ORDER BY Date, Set_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(firstWorkout)),
      static_cast<double>(COleDateTime(lastWorkout)));
  return OpenAndRead(length, sql, record);
}

BOOL CWorkoutSetRS::ReadWorkoutSetNext(CWorkoutSet& record) { return ReadNext(record); }
