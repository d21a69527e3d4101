/*
 * Runs the queries on the Workout and Workout_Set tables for the current profile and copies their
 * rows into records. Each find formats a statement, opens it and reads the first row; the next
 * call then takes a further row from that same open query, so the find's ORDER BY decides which
 * way a walk goes. A new find on the same recordset ends the walk before it. Dates are compared as
 * day numbers whose fraction is the time of day.
 */
#include "core/WorkoutRS.h"

#include <cstdint>
#include <iterator>

#include "core/TraceLog.h"

namespace {

// The width of a SELECT * row, not the number of fields read: the list below names 40 columns.
// Template, for one, is tested in the queries but never copied into the record.
constexpr int kWorkoutColumns = 42;
// CWorkoutSetRS::ReadRow takes 25 of these 28 columns.
constexpr int kWorkoutSetColumns = 28;

// The columns a workout row reads, looked up once per statement; the slots
// name them (in a namespace of their own: other recordsets' slots share a
// grouped build's file with these).
namespace workout_slot {
// The values count from 0 and index kRowColumns, so both lists must keep the same order: kDistance
// is 7 and kRowColumns[7] is "Distance". An entry put in the middle of one list alone would make
// the later fields read a neighbour's column, and the compiler would not notice.
enum : std::size_t {
  kProfileId,
  kDate,
  kWorkoutData,
  kDuration,
  kActivity,
  kCalories,
  kFat,
  kDistance,
  kDistanceUnit,
  kPace,
  kPaceUnit,
  kCourse,
  kAscent,
  kWeather,
  kDurationWarmup,
  kDurationCooldown,
  kHR,
  kHRMax,
  kHRMin,
  kZone,
  kPct,
  kGearID1,
  kGearID2,
  kGearID3,
  kGearID4,
  kFieldInt1,
  kFieldInt2,
  kFieldInt3,
  kFieldInt4,
  kFieldDouble1,
  kFieldDouble2,
  kFieldDouble3,
  kFieldDouble4,
  kWorkoutSetCount,
  kExertion,
  kRating,
  kNotes,
  kLastModified,
  kPalmRecID,
  kPalmRecAttrib,
};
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
}  // namespace workout_slot

// The statements print the id with %u, which needs an unsigned argument. An id of -1 becomes
// 4294967295 here and so does not match rows stored under -1.
unsigned CurrentProfile() { return static_cast<unsigned>(g_currentProfileId); }

// Durations are stored with "%u": a value above 0x7FFFFFFF (a set's seconds
// per repetition in the top byte) must not come back negative.
CTimeSpan SpanOf(int stored) {
  // The step through 32 unsigned bits must come before the widening, which would otherwise copy
  // the sign. A stored 0x8000003C arrives as -2147483588 and leaves as 2147483708 seconds.
  return CTimeSpan(static_cast<std::int64_t>(static_cast<std::uint32_t>(stored)));
}
// The same conversion for a column read by name, as the set rows are.
CTimeSpan ReadSpan(const CZynRecordset& rs, const char* column) {
  return SpanOf(rs.ReadIntColumn(column));
}

}  // namespace

// ---------------------------------------------------------------------------
// CWorkoutRS

CWorkoutRS::CWorkoutRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kWorkoutColumns);
  // Registers the names behind the slots; ReadRow passes only slot numbers, so this has to be done
  // before a row is read.
  SetColumnList(workout_slot::kRowColumns, std::size(workout_slot::kRowColumns));
}

// Fills the record from the current row by slot. A new field needs an enum entry, a name at the
// same place in kRowColumns and a line here.
void CWorkoutRS::ReadRow(CWorkout& r) const {
  ReadIntAt(workout_slot::kProfileId, r.ProfileId);
  r.Date = ReadDateAt(workout_slot::kDate);
  ReadIntAt(workout_slot::kWorkoutData, r.Workout_Data);
  // Only the main duration becomes a time span; warm-up and cool-down below are stored as plain
  // integers.
  r.Duration = SpanOf(ReadIntAt(workout_slot::kDuration));
  ReadIntAt(workout_slot::kActivity, r.Activity);
  ReadIntAt(workout_slot::kCalories, r.Calories);
  r.Fat = ReadFloatAt(workout_slot::kFat);
  r.Distance = ReadFloatAt(workout_slot::kDistance);
  ReadIntAt(workout_slot::kDistanceUnit, r.Distance_Unit);
  r.Pace = ReadFloatAt(workout_slot::kPace);
  ReadIntAt(workout_slot::kPaceUnit, r.Pace_Unit);
  ReadIntAt(workout_slot::kCourse, r.Course);
  ReadIntAt(workout_slot::kAscent, r.Ascent);
  ReadIntAt(workout_slot::kWeather, r.Weather);
  ReadIntAt(workout_slot::kDurationWarmup, r.Duration_Warmup);
  ReadIntAt(workout_slot::kDurationCooldown, r.Duration_Cooldown);
  ReadIntAt(workout_slot::kHR, r.HR);
  ReadIntAt(workout_slot::kHRMax, r.HR_Max);
  ReadIntAt(workout_slot::kHRMin, r.HR_Min);
  ReadIntAt(workout_slot::kZone, r.Zone);
  r.Pct = ReadFloatAt(workout_slot::kPct);
  ReadIntAt(workout_slot::kGearID1, r.Gear_ID_1);
  ReadIntAt(workout_slot::kGearID2, r.Gear_ID_2);
  ReadIntAt(workout_slot::kGearID3, r.Gear_ID_3);
  ReadIntAt(workout_slot::kGearID4, r.Gear_ID_4);
  ReadIntAt(workout_slot::kFieldInt1, r.Field_Int_1);
  ReadIntAt(workout_slot::kFieldInt2, r.Field_Int_2);
  ReadIntAt(workout_slot::kFieldInt3, r.Field_Int_3);
  ReadIntAt(workout_slot::kFieldInt4, r.Field_Int_4);
  r.Field_Double_1 = ReadFloatAt(workout_slot::kFieldDouble1);
  r.Field_Double_2 = ReadFloatAt(workout_slot::kFieldDouble2);
  r.Field_Double_3 = ReadFloatAt(workout_slot::kFieldDouble3);
  r.Field_Double_4 = ReadFloatAt(workout_slot::kFieldDouble4);
  ReadIntAt(workout_slot::kWorkoutSetCount, r.Workout_Set_Count);
  ReadIntAt(workout_slot::kExertion, r.Exertion);
  r.SetRatingFromColumn(ReadIntAt(workout_slot::kRating));
  r.Notes = ReadTextAt(workout_slot::kNotes);
  r.Last_Modified = ReadTimeAt(workout_slot::kLastModified);
  ReadIntAt(workout_slot::kPalmRecID, r.Palm_Rec_ID);
  ReadIntAt(workout_slot::kPalmRecAttrib, r.Palm_Rec_Attrib);
}

// Starts a walk at the profile's oldest workout, with templates left out; ReadWorkoutByDateNext
// continues it towards newer ones.
BOOL CWorkoutRS::FindFirstWorkout(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkout\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 ORDER BY Date", CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

// Matches the full date and time, not just the day.
BOOL CWorkoutRS::FindExactWorkout(const CTime& time, CWorkout& record) {
  return FindWorkoutOnDate(COleDateTime(time), record);
}

// Unlike the walks, this has no Template=0 condition, so a template row with that date is found as
// well. The date is compared for equality as text with six decimals: 08:00 on day 45356 is sought
// as 45356.333333, and the stored value must equal that.
BOOL CWorkoutRS::FindWorkoutOnDate(const COleDateTime& date, CWorkout& record) {
  CStatementText sql;
  const int length = FormatStatement(sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Date=%f",
                                     CurrentProfile(), static_cast<double>(date));
  return OpenAndRead(length, sql, record, true);
}

// Takes any time within the day: the call it forwards to goes back to midnight. An invalid time
// returns 0 and leaves the record as it was.
BOOL CWorkoutRS::FindFirstWorkoutFromDay(const CTime& time, CWorkout& record) {
  if (!time.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  return FindFirstWorkoutFromDate(COleDateTime(time), record);
}

// Starts an ascending walk at midnight of the given day. For 5 March 2024, 18:30, the bound is
// 45356.000000 rather than 45356.770833, so a workout at 07:00 that morning is still included.
BOOL CWorkoutRS::FindFirstWorkoutFromDate(const COleDateTime& date, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutFromDate\r\n");
  const COleDateTime dayStart(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
  // Both values are tested because the day start is built from the parts of the date; neither may
  // reach the statement when invalid.
  if (!date.IsValid() || !dayStart.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>=%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(dayStart));
  return OpenAndRead(length, sql, record, false);
}

// The bound keeps its time of day: from 18:30, a workout at 18:30 is included and one at 07:00 the
// same day is not. Use FindFirstWorkoutFromDay for whole days.
BOOL CWorkoutRS::FindFirstWorkoutFromDateTime(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutFromDateTime\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>=%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

// Strictly later than the given time, so passing a workout's own date yields the one after it and
// not the same workout again.
BOOL CWorkoutRS::FindFirstWorkoutAfterDate(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutAfterDate\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

// Finds the newest workout strictly before the time. The descending order means that each further
// read goes back to an older one.
BOOL CWorkoutRS::FindLastWorkoutFromDate(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutFromDate\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date<%f ORDER BY Date DESC",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

// The activity comes first in this statement, so the arguments are in the opposite order to the
// other queries here, which begin with the profile.
BOOL CWorkoutRS::FindLastWorkoutByActivity(int activity, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutByActivity\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout WHERE Activity=%d AND Template=0 AND ProfileID=%u ORDER BY Date DESC",
      activity, CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

// Starts at the profile's newest workout, whatever its activity; FindPrevWorkoutByDate goes on
// from there to older ones.
BOOL CWorkoutRS::FindLastWorkoutByDate(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutByDate\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 ORDER BY Date DESC",
      CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

// Meant for walks opened in ascending order. It holds no date of its own and just takes the next
// row of the open query.
BOOL CWorkoutRS::ReadWorkoutByDateNext(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::ReadWorkoutByDateNext\r\n");
  return ReadNext(record);
}

// Does the same as ReadWorkoutByDateNext: the row is an earlier workout only if the walk was
// opened by a find that sorts by Date DESC. After an ascending find it would return a later one.
BOOL CWorkoutRS::FindPrevWorkoutByDate(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindPrevWorkoutByDate\r\n");
  return ReadNext(record);
}

// ---------------------------------------------------------------------------
// CWorkoutSetRS

CWorkoutSetRS::CWorkoutSetRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kWorkoutSetColumns);
}

// Reads by column name, so no slot list has to be kept in step with these lines.
void CWorkoutSetRS::ReadRow(CWorkoutSet& r) const {
  ReadIntColumn("ProfileID", r.ProfileID);
  r.Date = ReadDateColumn("Date");
  ReadIntColumn("Set_Index", r.Set_Index);
  ReadIntColumn("ID", r.ID);
  ReadIntColumn("Field_Int_2", r.Field_Int_2);
  ReadIntColumn("Field_Int_3", r.Field_Int_3);
  ReadIntColumn("Sets", r.Sets);
  // Repetitions are spread over two columns, Reps and Field_Int_1, and are handed over together;
  // Field_Int_1 is therefore not copied as a field of its own.
  r.SetRepsFromColumns(ReadIntColumn("Reps"), ReadIntColumn("Field_Int_1"));
  // The five weights come from Weight and Field_Double_1 to Field_Double_4, so index n above 0
  // belongs to Field_Double_n. Field_Double_5 and 6 are not weights and keep their own fields
  // below.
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

// A set carries the date and time of its workout, which is the link between the two tables. All
// rows found share one Date, so Set_Index alone decides their order.
BOOL CWorkoutSetRS::FindWorkoutSets(const CTime& workoutDate, CWorkoutSet& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout_Set WHERE ProfileID=%u AND Date=%f ORDER BY Date, Set_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(workoutDate)));
  return OpenAndRead(length, sql, record);
}

// Workouts come newest first, but the sets inside each one still run upwards: sets 0 and 1 of day
// 10, then sets 0 and 1 of day 8.
BOOL CWorkoutSetRS::FindWorkoutSetsBeforeDate(const CTime& time, CWorkoutSet& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout_Set WHERE ProfileID=%u AND Date<%f ORDER BY Date DESC, Set_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record);
}

// Fetches the sets of a whole range of workouts with one query, both ends included. Sorting by
// Date keeps each workout's sets together, so a caller can pair them with workouts walked in
// ascending order. If the first date is later than the last, no row matches.
BOOL CWorkoutSetRS::FindWorkoutSetsOfWorkouts(const CTime& firstWorkout, const CTime& lastWorkout,
                                              CWorkoutSet& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout_Set WHERE ProfileID=%u AND Date>=%f AND Date<=%f ORDER BY Date, Set_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(firstWorkout)),
      static_cast<double>(COleDateTime(lastWorkout)));
  return OpenAndRead(length, sql, record);
}

// Continues whichever of the three set queries above was opened last, in that query's order.
BOOL CWorkoutSetRS::ReadWorkoutSetNext(CWorkoutSet& record) { return ReadNext(record); }
