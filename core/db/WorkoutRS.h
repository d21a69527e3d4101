// The recordsets of the Workout and Workout_Set tables. Every find reads
// the current profile's rows only, reads the first row into the caller's
// record and returns 1, or 0 (nothing read, recordset closed). Workout
// templates (Template = 1) are found only by their exact time.
#pragma once

#include <cstdint>

#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynRecordset.h"
#include "platform/OleDateTime.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CWorkoutRS : public CRecordsetOf<CWorkoutRS, CWorkout> {
 public:
  // The columns a row reads, in the order of its reads; a set of them is a
  // mask of their bits (ColumnBit).
  enum Column : unsigned {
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
    kColumnCount
  };
  static constexpr std::uint64_t ColumnBit(Column column) { return std::uint64_t{1} << column; }
  static constexpr std::uint64_t kAllColumns = (std::uint64_t{1} << kColumnCount) - 1;

  explicit CWorkoutRS(CZynDatabase& database);

  // Every field from the column of its name; the Rating column carries
  // Rating (low byte) and Energy_Level (bits 8-15). The Template column is
  // not read: Workout_Data carries the same bit. After a find of some
  // columns only the fields of those columns are written.
  void ReadRow(CWorkout& record) const;

  // All workouts by Date; stays open for ReadWorkoutByDateNext.
  BOOL FindFirstWorkout(CWorkout& record);
  // Every row of every profile, templates too, by Date; stays open for
  // ReadWorkoutByDateNext. (What names a file of a folder profiles share.)
  BOOL FindFirstWorkoutOfAnyProfile(CWorkout& record);
  // The workout or template at exactly this moment; closed afterwards.
  BOOL FindExactWorkout(const CTime& time, CWorkout& record);
  BOOL FindWorkoutOnDate(const COleDateTime& date, CWorkout& record);
  // Workouts from 00:00:00 of the time's day, resp. of the date's calendar
  // day, by Date; stay open for ReadWorkoutByDateNext.
  BOOL FindFirstWorkoutFromDay(const CTime& time, CWorkout& record);
  BOOL FindFirstWorkoutFromDate(const COleDateTime& date, CWorkout& record);
  // The same rows in the same order as FindFirstWorkoutFromDay, reading only
  // the columns of the mask and Date and Workout_Data (a long period's walk
  // that needs a few fields of many rows); the record's other fields keep
  // what they held. Like every find, nothing is read from a table of another
  // shape. Stays open for ReadWorkoutByDateNext.
  BOOL FindFirstWorkoutFromDay(const CTime& time, std::uint64_t columns, CWorkout& record);
  // Workouts from this exact moment on (it included), resp. after it.
  BOOL FindFirstWorkoutFromDateTime(const CTime& time, CWorkout& record);
  BOOL FindFirstWorkoutAfterDate(const CTime& time, CWorkout& record);
  // Newest first: before this moment, of one activity, or all; they stay
  // open for FindPrevWorkoutByDate.
  BOOL FindLastWorkoutFromDate(const CTime& time, CWorkout& record);
  BOOL FindLastWorkoutByActivity(int activity, CWorkout& record);
  BOOL FindLastWorkoutByDate(CWorkout& record);

  // The next row of the open walk (in the walk's order).
  BOOL ReadWorkoutByDateNext(CWorkout& record);
  BOOL FindPrevWorkoutByDate(CWorkout& record);

 private:
  // The walk from 00:00:00 of the date's calendar day, of the mask's columns.
  BOOL FindFromDayOf(const COleDateTime& date, std::uint64_t columns, CWorkout& record);
  // Every following find reads all columns, resp. those of the mask.
  void ReadColumns(std::uint64_t columns);
  bool HasColumn(Column column) const { return (m_columns & ColumnBit(column)) != 0; }

  std::uint64_t m_columns = kAllColumns;
};

class CWorkoutSetRS : public CRecordsetOf<CWorkoutSetRS, CWorkoutSet> {
 public:
  explicit CWorkoutSetRS(CZynDatabase& database);

  // Every field from its column; the repetition counts from Reps (sub-sets
  // 1-2) and Field_Int_1 (3-5), the weights from Weight and
  // Field_Double_1..4. Duration and Recovery read as unsigned 32 bits.
  void ReadRow(CWorkoutSet& record) const;

  // The sets of the workout at this moment, by Set_Index; stays open for
  // ReadWorkoutSetNext.
  BOOL FindWorkoutSets(const CTime& workoutDate, CWorkoutSet& record);
  // The sets of the workouts before this moment, newest workout first and
  // each workout's sets by Set_Index.
  BOOL FindWorkoutSetsBeforeDate(const CTime& time, CWorkoutSet& record);
  // The sets of the workouts from `firstWorkout` to `lastWorkout` (both
  // moments included) in one walk, by Date and Set_Index.
  BOOL FindWorkoutSetsOfWorkouts(const CTime& firstWorkout, const CTime& lastWorkout,
                                 CWorkoutSet& record);
  BOOL ReadWorkoutSetNext(CWorkoutSet& record);

 private:
};
