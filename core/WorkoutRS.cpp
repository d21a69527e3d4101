#include "core/WorkoutRS.h"

#include <cstdint>

#include "core/TraceLog.h"

namespace {

constexpr int kWorkoutColumns = 42;
constexpr int kWorkoutSetColumns = 28;

unsigned CurrentProfile() { return static_cast<unsigned>(g_currentProfileId); }

// Durations are stored with "%u": a value above 0x7FFFFFFF (a set's seconds
// per repetition in the top byte) must not come back negative.
CTimeSpan ReadSpan(const CZynRecordset& rs, const char* column) {
  return CTimeSpan(static_cast<std::int64_t>(static_cast<std::uint32_t>(rs.ReadIntColumn(column))));
}

}  // namespace

// ---------------------------------------------------------------------------
// CWorkoutRS

CWorkoutRS::CWorkoutRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kWorkoutColumns);
}

void CWorkoutRS::ReadRow(CWorkout& r) const {
  ReadIntColumn("ProfileId", r.ProfileId);
  r.Date = ReadDateColumn("Date");
  ReadIntColumn("Workout_Data", r.Workout_Data);
  r.Duration = ReadSpan(*this, "Duration");
  ReadIntColumn("Activity", r.Activity);
  ReadIntColumn("Calories", r.Calories);
  r.Fat = ReadFloatColumn("Fat");
  r.Distance = ReadFloatColumn("Distance");
  ReadIntColumn("Distance_Unit", r.Distance_Unit);
  r.Pace = ReadFloatColumn("Pace");
  ReadIntColumn("Pace_Unit", r.Pace_Unit);
  ReadIntColumn("Course", r.Course);
  ReadIntColumn("Ascent", r.Ascent);
  ReadIntColumn("Weather", r.Weather);
  ReadIntColumn("Duration_Warmup", r.Duration_Warmup);
  ReadIntColumn("Duration_Cooldown", r.Duration_Cooldown);
  ReadIntColumn("HR", r.HR);
  ReadIntColumn("HR_Max", r.HR_Max);
  ReadIntColumn("HR_Min", r.HR_Min);
  ReadIntColumn("Zone", r.Zone);
  r.Pct = ReadFloatColumn("Pct");
  ReadIntColumn("Gear_ID_1", r.Gear_ID_1);
  ReadIntColumn("Gear_ID_2", r.Gear_ID_2);
  ReadIntColumn("Gear_ID_3", r.Gear_ID_3);
  ReadIntColumn("Gear_ID_4", r.Gear_ID_4);
  ReadIntColumn("Field_Int_1", r.Field_Int_1);
  ReadIntColumn("Field_Int_2", r.Field_Int_2);
  ReadIntColumn("Field_Int_3", r.Field_Int_3);
  ReadIntColumn("Field_Int_4", r.Field_Int_4);
  r.Field_Double_1 = ReadFloatColumn("Field_Double_1");
  r.Field_Double_2 = ReadFloatColumn("Field_Double_2");
  r.Field_Double_3 = ReadFloatColumn("Field_Double_3");
  r.Field_Double_4 = ReadFloatColumn("Field_Double_4");
  ReadIntColumn("Workout_Set_Count", r.Workout_Set_Count);
  ReadIntColumn("Exertion", r.Exertion);
  r.SetRatingFromColumn(ReadIntColumn("Rating"));
  r.Notes = ReadTextColumn("Notes");
  r.Last_Modified = ReadLastModified();
  ReadIntColumn("Palm_Rec_ID", r.Palm_Rec_ID);
  ReadIntColumn("Palm_Rec_Attrib", r.Palm_Rec_Attrib);
}

BOOL CWorkoutRS::FindFirstWorkout(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkout\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 ORDER BY Date", CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindExactWorkout(const CTime& time, CWorkout& record) {
  return FindWorkoutOnDate(COleDateTime(time), record);
}

BOOL CWorkoutRS::FindWorkoutOnDate(const COleDateTime& date, CWorkout& record) {
  CStatementText sql;
  const int length = FormatStatement(sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Date=%f",
                                     CurrentProfile(), static_cast<double>(date));
  return OpenAndRead(length, sql, record, true);
}

BOOL CWorkoutRS::FindFirstWorkoutFromDay(const CTime& time, CWorkout& record) {
  if (!time.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  return FindFirstWorkoutFromDate(COleDateTime(time), record);
}

BOOL CWorkoutRS::FindFirstWorkoutFromDate(const COleDateTime& date, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutFromDate\r\n");
  const COleDateTime dayStart(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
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

BOOL CWorkoutRS::FindFirstWorkoutFromDateTime(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutFromDateTime\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>=%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindFirstWorkoutAfterDate(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindFirstWorkoutAfterDate\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date>%f ORDER BY Date",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindLastWorkoutFromDate(const CTime& time, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutFromDate\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout WHERE ProfileID=%u AND Template=0 AND Date<%f ORDER BY Date DESC",
      CurrentProfile(), static_cast<double>(COleDateTime(time)));
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindLastWorkoutByActivity(int activity, CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutByActivity\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql,
      "SELECT * FROM Workout WHERE Activity=%d AND Template=0 AND ProfileID=%u ORDER BY Date DESC",
      activity, CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

BOOL CWorkoutRS::FindLastWorkoutByDate(CWorkout& record) {
  g_traceLog.Trace("CWorkoutRS::FindLastWorkoutByDate\r\n");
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
