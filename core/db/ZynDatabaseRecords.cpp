// The writes of the diary records (Health, Workout, Workout_Set), their
// variants that feed the handheld synchronisation, and the HotSync deletion
// log "ZOLMHS.dat".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/records/Health.h"
#include "core/db/RecordInserts.h"
#include "core/db/SyncJournal.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/FileIo.h"
#include "platform/OleDateTime.h"

namespace {

constexpr int kAttribNew = 8;      // Palm_Rec_Attrib of a row made here
constexpr int kAttribChanged = 4;  // ORed in by every update
constexpr std::uint32_t kHotSyncLogHeader = 256;
const char kDeleteWorkoutSavepoint[] = "DeleteWorkout";

// Last_Modified and the other 32-bit times as stored.
unsigned Stamp(const CTime& t) { return static_cast<std::uint32_t>(t.GetTime()); }
double OleDate(const CTime& t) { return static_cast<double>(COleDateTime(t)); }
unsigned ProfileU() { return static_cast<unsigned>(g_currentProfileId); }
int ProfileD() { return g_currentProfileId; }
// A 16-bit field written with "%u" keeps its 16 bits.
unsigned U16(std::int16_t v) { return static_cast<WORD>(v); }
unsigned Low32(const CTimeSpan& span) { return static_cast<std::uint32_t>(span.GetTimeSpan()); }

// The Sleep and Sleep_Hours values and the Health_Data written. A record in
// the older form (bit 0 clear: quality in the low byte of Sleep, hours in
// the second) is written in the current form; the row then says so, or the
// reader would take it for the older form again and lose the hours.
struct SSleepColumns {
  int sleep;
  int sleepHours;
  DWORD healthData;
};

SSleepColumns SleepColumns(const CHealth& r) {
  if (r.Health_Data & kHealthSleepCurrentForm) return {r.Sleep, r.Sleep_Hours, r.Health_Data};
  const auto packed = static_cast<WORD>(r.Sleep);
  const int hours = packed >> 8;
  // As the reader takes such a value: more than 24 hours is no duration.
  return {static_cast<std::int8_t>(packed & 0xFF), hours <= 24 ? hours * 60 : 0,
          r.Health_Data | kHealthSleepCurrentForm};
}

}  // namespace

// ---------------------------------------------------------------------------
// HotSync deletion log

BOOL CZynDatabase::LogHotSyncDeletion(WORD kind, DWORD palmRecId) {
  if (!g_hotSyncEnabled || g_hotSyncLogPath.empty()) return 0;
  const int fd = ::open(g_hotSyncLogPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  // A file made just now (or left empty) gets its header first; header and
  // record go out in one write.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size == 0) out.WriteU32(kHotSyncLogHeader);
  out.WriteU16(kind);
  out.WriteU32(palmRecId);
  const int rc = WriteAll(fd, bytes.data(), bytes.size());
  ::close(fd);
  return rc == 0;
}

void CZynDatabase::LogDeletion(WORD kind, DWORD palmRecId) {
  // Rows made here (id 0) are unknown to the handheld.
  if (!g_hotSyncEnabled || palmRecId == 0) return;
  if (CSyncRecordHold* hold = CSyncRecordHold::Active())
    hold->HoldHotSyncDeletion(kind, palmRecId);
  else
    LogHotSyncDeletion(kind, palmRecId);
}

void CZynDatabase::JournalRecordDeletion(const CTime& date, SyncJournalKind kind) {
  const auto time = static_cast<std::uint32_t>(date.GetTime());
  if (CSyncRecordHold* hold = CSyncRecordHold::Active())
    hold->HoldJournalDeletion(time, kind);
  else
    JournalDeletion(time, kind);
}

// ---------------------------------------------------------------------------
// Health

namespace {

const char kHealthUpdate[] =
    "UPDATE Health SET Health_Data=%d,Sleep=%d,Sleep_Hours=%d,Activity_Level=%d,Mood=%d,"
    "Polar_OwnIndex=%d,BPM=%u,Weight=%f,Body_Fat=%f,Calorie_Intake=%u,BP_Systolic=%u,"
    "BP_Diastolic=%u,Field_Int_1=%d,Field_Double_1=%f,Field_Int_2=%d,Field_Double_2=%f,"
    "Field_Int_3=%d,Field_Double_3=%f,Field_Int_4=%d,Field_Double_4=%f,Notes=?,"
    "Blood_Markers=?,Body_Measurements=?,Palm_Rec_ID=%d,Palm_Rec_Attrib=%d,Last_Modified=%u "
    "WHERE ProfileID=%u AND Date=%f";

}  // namespace

BOOL CZynDatabase::AddHealth(CHealth& r) {
  r.ProfileId = g_currentProfileId;
  r.Palm_Rec_ID = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  const SSleepColumns sleep = SleepColumns(r);
  CStatementText sql;
  if (FormatStatement(sql, kHealthInsert, ProfileU(), OleDate(r.Date), int(sleep.healthData),
                      sleep.sleep, sleep.sleepHours, int{r.Activity_Level}, int{r.Mood},
                      int{r.Polar_OwnIndex}, unsigned{r.BPM}, TypedDecimal(r.Weight),
                      TypedDecimal(r.Body_Fat), unsigned{r.Calorie_Intake}, unsigned{r.BP_Systolic},
                      unsigned{r.BP_Diastolic}, int{r.Field_Int_1}, TypedDecimal(r.Field_Double_1),
                      int{r.Field_Int_2}, TypedDecimal(r.Field_Double_2), int{r.Field_Int_3},
                      TypedDecimal(r.Field_Double_3), int{r.Field_Int_4}, TypedDecimal(r.Field_Double_4),
                      int(r.Palm_Rec_ID), int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified)) < 0)
    return 0;
  AddTextParameter(r.Notes);
  AddBlobParameter(r.Blood_Markers.GetData(), r.Blood_Markers.size());
  AddBlobParameter(r.Body_Measurements.GetData(), r.Body_Measurements.size());
  return ExecuteSQL("CZynDatabase::AddHealth", sql);
}

BOOL CZynDatabase::StampAndAddHealth(CHealth& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return AddHealth(r);
}

BOOL CZynDatabase::UpdateHealth(CHealth& r) {
  r.Palm_Rec_Attrib |= kAttribChanged;
  const SSleepColumns sleep = SleepColumns(r);
  CStatementText sql;
  if (FormatStatement(sql, kHealthUpdate, int(sleep.healthData), sleep.sleep, sleep.sleepHours,
                      int{r.Activity_Level}, int{r.Mood}, int{r.Polar_OwnIndex}, unsigned{r.BPM},
                      TypedDecimal(r.Weight), TypedDecimal(r.Body_Fat), unsigned{r.Calorie_Intake},
                      unsigned{r.BP_Systolic}, unsigned{r.BP_Diastolic}, int{r.Field_Int_1},
                      TypedDecimal(r.Field_Double_1), int{r.Field_Int_2}, TypedDecimal(r.Field_Double_2),
                      int{r.Field_Int_3}, TypedDecimal(r.Field_Double_3), int{r.Field_Int_4},
                      TypedDecimal(r.Field_Double_4), int(r.Palm_Rec_ID), int(r.Palm_Rec_Attrib),
                      Stamp(r.Last_Modified), ProfileU(), OleDate(r.Date)) < 0)
    return 0;
  AddTextParameter(r.Notes);
  AddBlobParameter(r.Blood_Markers.GetData(), r.Blood_Markers.size());
  AddBlobParameter(r.Body_Measurements.GetData(), r.Body_Measurements.size());
  return ExecuteSQL("CZynDatabase::UpdateHealth", sql) && GetChanges() > 0;
}

BOOL CZynDatabase::StampAndUpdateHealth(CHealth& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return UpdateHealth(r);
}

BOOL CZynDatabase::DeleteHealth(CHealth& r) {
  CStatementText sql;
  if (FormatStatement(sql, "DELETE FROM Health WHERE ProfileID=%u AND Date=%f", ProfileU(),
                      OleDate(r.Date)) < 0)
    return 0;
  if (!ExecuteSQL("CZynDatabase::DeleteHealth", sql)) return 0;
  LogDeletion(kHotSyncHealth, r.Palm_Rec_ID);
  return 1;
}

BOOL CZynDatabase::DeleteHealthAndJournal(CHealth& r) {
  if (!DeleteHealth(r)) return 0;
  JournalRecordDeletion(r.Date, SyncJournalKind::Health);
  return 1;
}

// ---------------------------------------------------------------------------
// Workouts

namespace {

const char kWorkoutUpdate[] =
    "UPDATE Workout SET Workout_Data=%u,Template=%d,Activity=%d,Duration=%u,Calories=%u,"
    "Fat=%f,Distance=%f,Distance_Unit=%d,Ascent=%d,Pace=%f,Pace_Unit=%d,Course=%d,"
    "Duration_Warmup=%u,Duration_Cooldown=%u,HR=%u,HR_Min=%u,HR_Max=%u,Zone=%u,Pct=%f,"
    "Workout_Set_Count=%u,Exertion=%d,Rating=%d,Weather=%d,Gear_ID_1=%d,Gear_ID_2=%d,"
    "Gear_ID_3=%d,Gear_ID_4=%d,Field_Int_1=%d,Field_Double_1=%f,Field_Int_2=%d,"
    "Field_Double_2=%f,Field_Int_3=%d,Field_Double_3=%f,Field_Int_4=%d,Field_Double_4=%f,"
    "Notes=?,Palm_Rec_ID=%d,Palm_Rec_Attrib=%d,Last_Modified=%u WHERE ProfileID=%u AND "
    "Date=%f";

int TemplateColumn(const CWorkout& r) { return (r.Workout_Data & kWorkoutTemplate) ? 1 : 0; }

}  // namespace

BOOL CZynDatabase::AddWorkout(CWorkout& r) {
  r.ProfileId = g_currentProfileId;
  r.Palm_Rec_ID = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  CStatementText sql;
  if (FormatStatement(
          sql, kWorkoutInsert, ProfileU(), OleDate(r.Date), unsigned{r.Workout_Data},
          TemplateColumn(r), int{r.Activity}, Low32(r.Duration), U16(r.Calories), TypedDecimal(r.Fat),
          TypedDecimal(r.Distance), int{r.Distance_Unit}, int{r.Ascent}, TypedDecimal(r.Pace),
          int{r.Pace_Unit}, int{r.Course}, unsigned{r.Duration_Warmup},
          unsigned{r.Duration_Cooldown}, U16(r.HR), U16(r.HR_Min), U16(r.HR_Max), U16(r.Zone),
          TypedDecimal(r.Pct), U16(r.Workout_Set_Count), int{r.Exertion}, int(r.GetRatingColumn()),
          int(r.Weather), int{r.Gear_ID_1}, int{r.Gear_ID_2}, int{r.Gear_ID_3}, int{r.Gear_ID_4},
          int{r.Field_Int_1}, TypedDecimal(r.Field_Double_1), int{r.Field_Int_2},
          TypedDecimal(r.Field_Double_2), int{r.Field_Int_3}, TypedDecimal(r.Field_Double_3),
          int{r.Field_Int_4}, TypedDecimal(r.Field_Double_4), int(r.Palm_Rec_ID),
          int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified)) < 0)
    return 0;
  AddTextParameter(r.Notes);
  return ExecuteSQL("CZynDatabase::AddWorkout", sql);
}

BOOL CZynDatabase::StampAndAddWorkout(CWorkout& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return AddWorkout(r);
}

BOOL CZynDatabase::UpdateWorkout(CWorkout& r) {
  r.Palm_Rec_Attrib |= kAttribChanged;
  CStatementText sql;
  if (FormatStatement(
          sql, kWorkoutUpdate, unsigned{r.Workout_Data}, TemplateColumn(r), int{r.Activity},
          Low32(r.Duration), U16(r.Calories), TypedDecimal(r.Fat), TypedDecimal(r.Distance),
          int{r.Distance_Unit}, int{r.Ascent}, TypedDecimal(r.Pace), int{r.Pace_Unit}, int{r.Course},
          unsigned{r.Duration_Warmup}, unsigned{r.Duration_Cooldown}, U16(r.HR), U16(r.HR_Min),
          U16(r.HR_Max), U16(r.Zone), TypedDecimal(r.Pct), U16(r.Workout_Set_Count), int{r.Exertion},
          int(r.GetRatingColumn()), int(r.Weather), int{r.Gear_ID_1}, int{r.Gear_ID_2},
          int{r.Gear_ID_3}, int{r.Gear_ID_4}, int{r.Field_Int_1}, TypedDecimal(r.Field_Double_1),
          int{r.Field_Int_2}, TypedDecimal(r.Field_Double_2), int{r.Field_Int_3},
          TypedDecimal(r.Field_Double_3), int{r.Field_Int_4}, TypedDecimal(r.Field_Double_4),
          int(r.Palm_Rec_ID), int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified), ProfileU(),
          OleDate(r.Date)) < 0)
    return 0;
  AddTextParameter(r.Notes);
  return ExecuteSQL("CZynDatabase::UpdateWorkout", sql) && GetChanges() > 0;
}

BOOL CZynDatabase::StampAndUpdateWorkout(CWorkout& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return UpdateWorkout(r);
}

// The sets go with their workout or not at all: deleting them first and
// then failing on the row would leave the workout without its exercises.
BOOL CZynDatabase::DeleteWorkout(CWorkout& r) {
  const double date = OleDate(r.Date);
  CStatementText sets;
  CStatementText row;
  if (FormatStatement(sets, "DELETE FROM Workout_Set WHERE ProfileID=%d AND Date=%f",
                      ProfileD(), date) < 0 ||
      FormatStatement(row, "DELETE FROM Workout WHERE ProfileID=%d AND Date=%f", ProfileD(),
                      date) < 0)
    return 0;
  const BOOL deleted =
      r.Workout_Set_Count != 0
          ? RunInSavepoint(kDeleteWorkoutSavepoint, "CZynDatabase::DeleteWorkout",
                           {{"CZynDatabase::DeleteWorkout (set)", nullptr, &sets},
                            {"CZynDatabase::DeleteWorkout", nullptr, &row}})
          : ExecuteSQL("CZynDatabase::DeleteWorkout", row);
  if (!deleted) return 0;
  LogDeletion(kHotSyncWorkout, r.Palm_Rec_ID);
  return 1;
}

BOOL CZynDatabase::DeleteWorkoutAndJournal(CWorkout& r) {
  if (!DeleteWorkout(r)) return 0;
  JournalRecordDeletion(r.Date, SyncJournalKind::Workout);
  return 1;
}

// ---------------------------------------------------------------------------
// Workout sets

namespace {

const char kWorkoutSetInsert[] =
    "INSERT INTO Workout_Set (ProfileID,Date,Set_Index,Id,Field_Int_2,Field_Int_3,Sets,Reps,"
    "Field_Int_1,Weight,Field_Double_1,Field_Double_2,Field_Double_3,Field_Double_4,"
    "Weight_Unit,Duration,Recovery,Custom_Field_1,Field_Double_5,Custom_Field_2,"
    "Field_Double_6,Notes,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES "
    "(%d,%f,%d,%u,%u,%u,%u,%u,%u,%f,%f,%f,%f,%f,%d,%u,%u,%d,%f,%d,%f,?,%d,%d,%u)";

}  // namespace

BOOL CZynDatabase::AddWorkoutSet(CWorkoutSet& r) {
  r.ProfileID = g_currentProfileId;
  r.Palm_Rec_ID = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  CStatementText sql;
  if (FormatStatement(
          sql, kWorkoutSetInsert, ProfileD(), OleDate(r.Date), int{r.Set_Index}, U16(r.ID),
          static_cast<unsigned>(r.Field_Int_2), static_cast<unsigned>(r.Field_Int_3),
          unsigned{r.Sets}, static_cast<unsigned>(r.GetRepsColumn()),
          static_cast<unsigned>(r.GetFieldInt1Column()), TypedDecimal(r.Weights[0]),
          TypedDecimal(r.Weights[1]), TypedDecimal(r.Weights[2]), TypedDecimal(r.Weights[3]), TypedDecimal(r.Weights[4]),
          int{r.Weight_Unit}, Low32(r.Duration), Low32(r.Recovery), int{r.Custom_Field_1},
          TypedDecimal(r.Field_Double_5), int{r.Custom_Field_2}, TypedDecimal(r.Field_Double_6),
          int(r.Palm_Rec_ID), int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified)) < 0)
    return 0;
  AddTextParameter(r.Notes);
  return ExecuteSQL("CZynDatabase::AddWorkoutSet", sql);
}

BOOL CZynDatabase::StampAndAddWorkoutSet(CWorkoutSet& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return AddWorkoutSet(r);
}

BOOL CZynDatabase::DeleteWorkoutSets(const CTime& date) {
  CStatementText sql;
  if (FormatStatement(sql, "DELETE FROM Workout_Set WHERE ProfileID=%d AND Date=%f", ProfileD(),
                      OleDate(date)) < 0)
    return 0;
  return ExecuteSQL("CZynDatabase::DeleteWorkoutSets", sql);
}

BOOL CZynDatabase::DeleteWorkoutSetsAndLog(const CTime& date, const std::vector<DWORD>& ids) {
  if (!DeleteWorkoutSets(date)) return 0;
  for (const DWORD id : ids) LogDeletion(kHotSyncWorkoutSet, id);
  return 1;
}
