/*
 * Stores workouts and sets through the database object and reads them back through the record sets
 * CWorkoutRS and CWorkoutSetRS, checking raw columns with plain SQL along the way. Rows belong to
 * the profile in the global g_currentProfileId, which the helpers switch for the length of one
 * insert. A walking find fills the caller's record and leaves a query open for the next or
 * previous call to step through; FindExactWorkout closes its query itself. Tests that compare
 * stamped times fix the clock before they store anything.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/Workout.h"
#include "core/db/WorkoutRS.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "tests/core/DiaryTest.h"

namespace {

class WorkoutFindTest : public DiaryTest {
 protected:
  // A workout of the current profile; profile 0 means the fixture's.
  CWorkout AddWorkoutAt(const CTime& date, int activity = 4, DWORD data = 0, int profile = 0) {
    // The switch comes before the record is built and is undone after the insert, so the row gets
    // the requested profile while later finds run under the fixture's.
    const std::int16_t saved = g_currentProfileId;
    if (profile) g_currentProfileId = static_cast<std::int16_t>(profile);
    CWorkout w;
    w.Date = date;
    w.Activity = static_cast<std::int16_t>(activity);
    w.Workout_Data = data;
    w.Duration = CTimeSpan(1800);
    // A fatal assertion would not compile in a function that returns a value, and would leave
    // before the profile is put back; EXPECT lets the helper finish.
    EXPECT_TRUE(db().AddWorkout(w));
    g_currentProfileId = saved;
    return w;
  }

  CWorkoutSet AddSetAt(const CTime& date, int index, int profile = 0) {
    const std::int16_t saved = g_currentProfileId;
    if (profile) g_currentProfileId = static_cast<std::int16_t>(profile);
    CWorkoutSet s;
    s.Date = date;
    s.Set_Index = static_cast<std::int16_t>(index);
    s.ID = static_cast<std::int16_t>(20200 + index);
    EXPECT_TRUE(db().AddWorkoutSet(s));
    g_currentProfileId = saved;
    return s;
  }

  using Next = BOOL (CWorkoutRS::*)(CWorkout&);
  // Collects the times of a whole walk. The caller passes the result of the first find, which has
  // already filled w, so the loop records the current row before it steps on; a find without a hit
  // gives an empty list.
  static std::vector<std::int64_t> Walk(CWorkoutRS& rs, BOOL found, Next next, CWorkout& w) {
    std::vector<std::int64_t> times;
    for (BOOL ok = found; ok; ok = (rs.*next)(w)) {
      EXPECT_EQ(kProfile, w.ProfileId);
      EXPECT_EQ(0u, w.Workout_Data & kWorkoutTemplate);
      times.push_back(w.Date.GetTime());
    }
    return times;
  }
};

// The Rating column holds the energy level above the rating's byte;
// Template mirrors bit 0x100000 of Workout_Data; user activities are
// negative.
TEST_F(WorkoutFindTest, SplitAndMirroredColumns) {
  // ratingColumn is energy * 256 plus the rating's unsigned byte: rating -128 is 0x80 and with
  // energy 5 gives 0x0580. Rating -1 with energy 0 gives 255, which must come back as -1. For
  // templateColumn, 0x0110FF97 contains bit 0x100000 and gives 1, while 0x00EFFFFF has all of its
  // low 24 bits set except that one and gives 0.
  struct Case {
    int rating, energy;
    DWORD data;
    int activity;
    std::int64_t ratingColumn, templateColumn;
  };
  const Case cases[] = {
      {3, 2, 0, 4, 0x0203, 0},
      {-1, 0, 0x100000, 4, 255, 1},
      {-128, 5, 0x0110FF97, -10005, 0x0580, 1},
      {0x7F, 1, 0x00EFFFFF, -1, 0x017F, 0},
  };
  CTime date(2009, 4, 5, 10, 0, 0);
  for (const Case& c : cases) {
    // Profile and date form the table's key, so each case needs a time of its own; the raw queries
    // below also pick their row by it.
    date += CTimeSpan(60);
    CWorkout w;
    w.Date = date;
    w.Rating = static_cast<std::int8_t>(c.rating);
    w.Energy_Level = static_cast<BYTE>(c.energy);
    w.Workout_Data = c.data;
    w.Activity = static_cast<std::int16_t>(c.activity);
    ASSERT_TRUE(db().AddWorkout(w));
    const std::string where = " FROM Workout WHERE Date=" + std::to_string(COleDateTime(date).m_dt);
    EXPECT_EQ(c.ratingColumn, QueryInt("SELECT Rating" + where)) << c.rating;
    EXPECT_EQ(c.templateColumn, QueryInt("SELECT Template" + where)) << c.rating;

    CWorkoutRS rs(db());
    CWorkout back;
    ASSERT_TRUE(rs.FindExactWorkout(date, back));
    EXPECT_EQ(c.rating, back.Rating);
    EXPECT_EQ(c.energy, back.Energy_Level);
    EXPECT_EQ(c.data, back.Workout_Data);
    EXPECT_EQ(c.activity, back.Activity);
  }
}

// Every field survives the row; durations come back as unsigned 32 bits.
// Upgraded files have their columns in another order: rows are read by
// column name, so such a table reads the same.
TEST_F(WorkoutFindTest, RowReadsBackEqual) {
  SetClockForTest(1700000000);
  CWorkout w;
  w.Date = CTime(2009, 7, 5, 18, 30, 15);
  w.Workout_Data = 0x01000314;
  // 0x90000000 is 2415919104, more than a signed 32-bit number can hold; read as signed it would
  // come back negative. Weather and Duration_Warmup below have their top bit set too.
  w.Duration = CTimeSpan(std::int64_t{0x90000000});
  w.Activity = -10005;
  w.Calories = 812;
  w.Fat = 12.5f;
  w.Distance = 10.25f;
  w.Distance_Unit = 1;
  w.Pace = 5.5f;
  w.Pace_Unit = 6;
  w.Course = 10002;
  w.Ascent = 350;
  w.Weather = 0x80010203;
  w.Duration_Warmup = 0xFFFFFFF0;
  w.Duration_Cooldown = 300;
  w.HR = 151;
  w.HR_Max = 182;
  w.HR_Min = 95;
  w.Zone = 3;
  w.Pct = 78.5f;
  w.Gear_ID_1 = 10010;
  w.Gear_ID_4 = 10011;
  w.Field_Int_1 = 10020;
  w.Field_Double_1 = 1.25f;
  w.Field_Int_3 = 10021;
  w.Field_Double_3 = -3.5f;
  w.Workout_Set_Count = 2;
  w.Exertion = 3;
  w.Rating = 4;
  w.Energy_Level = 5;
  w.Notes = "Lauf am Rhein, 'quoted'";
  const std::string reversed =
      "CREATE TABLE Workout (Gear_ID_4 INTEGER, Gear_ID_3 INTEGER, Gear_ID_2 INTEGER, "
      "Gear_ID_1 INTEGER, Field_Int_4 INTEGER, Field_Int_3 INTEGER, Field_Double_4 REAL, "
      "Field_Double_3 REAL, Ascent INTEGER, Palm_Rec_Attrib INTEGER, Palm_Rec_Id INTEGER, "
      "Last_Modified INTEGER, Field_Int_2 INTEGER, Field_Int_1 INTEGER, Field_Double_2 REAL, "
      "Field_Double_1 REAL, Weather INTEGER, Template INTEGER, Workout_Data INTEGER, "
      "Workout_Set_Count INTEGER, Pace_Unit INTEGER, Pace REAL, Speed_Max REAL, Course INTEGER, "
      "Notes TEXT, Pct REAL, Zone INTEGER, HR_Max INTEGER, HR_Min INTEGER, HR INTEGER, Fat REAL, "
      "Calories INTEGER, Rating INTEGER, Exertion INTEGER, Distance_Unit INTEGER, Distance REAL, "
      "Duration_Cooldown INTEGER, Duration_Warmup INTEGER, Duration INTEGER, Activity INTEGER, "
      "Date REAL, ProfileId INTEGER, PRIMARY KEY (ProfileId, Date))";
  // The first pass uses the fixture's table, the second a replacement with the columns in another
  // order. Dropping the table also removes the first pass's row; otherwise the second insert would
  // collide on profile and date.
  for (const bool upgraded : {false, true}) {
    SCOPED_TRACE(upgraded ? "columns in another order" : "columns as created");
    if (upgraded) {
      ASSERT_EQ(0, Exec("DROP TABLE Workout"));
      ASSERT_EQ(0, Exec(reversed));
    }
    ASSERT_TRUE(db().StampAndAddWorkout(w));
    EXPECT_EQ(1700000000, w.Last_Modified.GetTime());

    CWorkoutRS rs(db());
    CWorkout back;
    ASSERT_TRUE(rs.FindExactWorkout(w.Date, back));
    EXPECT_TRUE(back.IsEqual(w));
    EXPECT_EQ(std::int64_t{0x90000000}, back.Duration.GetTimeSpan());
    EXPECT_EQ(0xFFFFFFF0u, back.Duration_Warmup);
    EXPECT_EQ(0x80010203u, back.Weather);
    EXPECT_EQ(kProfile, back.ProfileId);
    EXPECT_EQ(8u, back.Palm_Rec_Attrib);
    EXPECT_EQ(1700000000, back.Last_Modified.GetTime());
    EXPECT_FALSE(rs.IsOpen());
  }
}

// Around a workout at t: from t includes it, after t does not, the last
// before t is the one before; templates and other profiles never show,
// except a template through the exact find.
TEST_F(WorkoutFindTest, FindsAroundAMoment) {
  // Times on 5 April: morning 00:00, t 10:00 and later 11:00; dayBefore is 10:00 on the 4th. They
  // are stored out of order, so the order of each walk has to come from the query.
  const CTime t(2009, 4, 5, 10, 0, 0);
  const CTime dayBefore = t - CTimeSpan(86400);
  const CTime later = t + CTimeSpan(3600);
  const CTime morning(2009, 4, 5, 0, 0, 0);
  AddWorkoutAt(later, 7);
  AddWorkoutAt(t, 4);
  AddWorkoutAt(dayBefore, 7);
  AddWorkoutAt(morning, 4);
  AddWorkoutAt(t + CTimeSpan(7200), 7, kWorkoutTemplate);  // newest of activity 7
  // This template at 09:59 and the other profile's rows at 09:30 and 10:30 lie nearer to t than
  // its expected neighbours, so a find that missed a filter would return one of them first.
  AddWorkoutAt(t - CTimeSpan(60), 4, kWorkoutTemplate);
  AddWorkoutAt(t + CTimeSpan(1800), 7, 0, 2);
  AddWorkoutAt(t - CTimeSpan(1800), 7, 0, 2);

  CWorkoutRS rs(db());
  CWorkout w;
  const auto next = &CWorkoutRS::ReadWorkoutByDateNext;
  const auto prev = &CWorkoutRS::FindPrevWorkoutByDate;
  using V = std::vector<std::int64_t>;
  EXPECT_EQ((V{t.GetTime(), later.GetTime()}), Walk(rs, rs.FindFirstWorkoutFromDateTime(t, w), next, w));
  EXPECT_EQ((V{later.GetTime()}), Walk(rs, rs.FindFirstWorkoutAfterDate(t, w), next, w));
  EXPECT_EQ((V{morning.GetTime(), dayBefore.GetTime()}),
            Walk(rs, rs.FindLastWorkoutFromDate(t, w), prev, w));
  // The search starts at midnight of t's day and includes it: morning, at exactly 00:00, is found
  // although it is ten hours before t.
  EXPECT_EQ((V{morning.GetTime(), t.GetTime(), later.GetTime()}),
            Walk(rs, rs.FindFirstWorkoutFromDay(t, w), next, w));
  // The time of day in the argument is dropped: 11:00 on the 5th still starts the walk at 00:00.
  EXPECT_EQ((V{morning.GetTime(), t.GetTime(), later.GetTime()}),
            Walk(rs, rs.FindFirstWorkoutFromDate(COleDateTime(later), w), next, w));
  EXPECT_EQ((V{dayBefore.GetTime(), morning.GetTime(), t.GetTime(), later.GetTime()}),
            Walk(rs, rs.FindFirstWorkout(w), next, w));
  EXPECT_EQ((V{later.GetTime(), t.GetTime(), morning.GetTime(), dayBefore.GetTime()}),
            Walk(rs, rs.FindLastWorkoutByDate(w), prev, w));
  // Stepping back keeps the activity filter of the find that opened the query: t and morning, both
  // activity 4, are passed over.
  EXPECT_EQ((V{later.GetTime(), dayBefore.GetTime()}),
            Walk(rs, rs.FindLastWorkoutByActivity(7, w), prev, w));
  EXPECT_FALSE(rs.FindLastWorkoutByActivity(99, w));

  // Templates are found by their exact time only; another profile's
  // workout not even so.
  ASSERT_TRUE(rs.FindExactWorkout(t + CTimeSpan(7200), w));
  EXPECT_EQ(kWorkoutTemplate, w.Workout_Data);
  EXPECT_FALSE(rs.FindExactWorkout(t + CTimeSpan(1800), w));
  EXPECT_FALSE(rs.IsOpen());
}

// A find of some columns walks the rows the find of every column walks,
// writes only the fields of its columns and Date and Workout_Data, and the
// next find of every column reads every field again; a table of another
// shape is read by neither.
TEST_F(WorkoutFindTest, FindOfSomeColumns) {
  SetClockForTest(1700000000);
  const CTime t(2009, 4, 5, 10, 0, 0);
  CWorkout w;
  w.Date = t;
  w.Workout_Data = 1;
  w.Activity = 7;
  w.Duration = CTimeSpan(std::int64_t{0x90000000});
  w.Calories = 812;
  w.Distance = 10.25f;
  w.Distance_Unit = 1;
  w.Rating = 4;
  w.Energy_Level = 5;
  w.Notes = "Lauf am Rhein";
  ASSERT_TRUE(db().StampAndAddWorkout(w));
  AddWorkoutAt(t - CTimeSpan(86400));
  AddWorkoutAt(t + CTimeSpan(1800), 4, 0, 2);
  AddWorkoutAt(t + CTimeSpan(3600), 4, kWorkoutTemplate);
  AddWorkoutAt(t + CTimeSpan(86400));

  using RS = CWorkoutRS;
  // Walk compares ProfileId, so its column is asked for too. kRating stands for the column shared
  // by rating and energy level, so this one bit fills both fields.
  const std::uint64_t columns =
      RS::ColumnBit(RS::kProfileId) | RS::ColumnBit(RS::kDuration) | RS::ColumnBit(RS::kRating);
  CWorkoutRS rs(db());
  CWorkout some;
  some.Activity = -2;
  some.Calories = -3;
  some.Distance = -4;
  some.Notes = "kept";
  ASSERT_TRUE(rs.FindFirstWorkoutFromDay(t, columns, some));
  EXPECT_EQ(t.GetTime(), some.Date.GetTime());
  EXPECT_EQ(1u, some.Workout_Data);
  EXPECT_EQ(std::int64_t{0x90000000}, some.Duration.GetTimeSpan());
  EXPECT_EQ(4, some.Rating);
  EXPECT_EQ(5, some.Energy_Level);
  EXPECT_EQ(-2, some.Activity);
  EXPECT_EQ(-3, some.Calories);
  EXPECT_EQ(-4.0f, some.Distance);
  EXPECT_EQ("kept", some.Notes);

  const auto next = &CWorkoutRS::ReadWorkoutByDateNext;
  CWorkout whole;
  const std::vector<std::int64_t> rows = Walk(rs, rs.FindFirstWorkoutFromDay(t, whole), next, whole);
  EXPECT_EQ((std::vector<std::int64_t>{t.GetTime(), (t + CTimeSpan(86400)).GetTime()}), rows);
  EXPECT_EQ(rows, Walk(rs, rs.FindFirstWorkoutFromDay(t, columns, some), next, some));

  ASSERT_TRUE(rs.FindFirstWorkoutFromDay(t, columns, some));  // left open
  // The exact find runs on a record set whose query for some columns is still open. Were that
  // narrower selection kept, whole would not get every field of w and the comparison would fail.
  ASSERT_TRUE(rs.FindExactWorkout(t, whole));
  EXPECT_TRUE(whole.IsEqual(w));

  // One added column is enough to make the finds return FALSE and leave nothing open instead of
  // reading the rows.
  ASSERT_EQ(0, Exec("ALTER TABLE Workout ADD COLUMN Extra INTEGER"));
  EXPECT_FALSE(rs.FindFirstWorkoutFromDay(t, whole));
  EXPECT_FALSE(rs.FindFirstWorkoutFromDay(t, columns, some));
  EXPECT_FALSE(rs.IsOpen());
}

// The return values are ignored since only the trace counts. With a single workout stored, the
// search after t finds nothing and still has to write its line.
TEST_F(WorkoutFindTest, FindsTraceTheirNames) {
  const CTime t(2009, 4, 5, 10, 0, 0);
  AddWorkoutAt(t);
  StartTrace();
  CWorkoutRS rs(db());
  CWorkout w;
  rs.FindFirstWorkout(w);
  rs.ReadWorkoutByDateNext(w);
  rs.FindFirstWorkoutFromDay(t, w);
  rs.FindFirstWorkoutFromDateTime(t, w);
  rs.FindFirstWorkoutAfterDate(t, w);
  rs.FindLastWorkoutFromDate(t, w);
  rs.FindLastWorkoutByActivity(4, w);
  rs.FindPrevWorkoutByDate(w);
  rs.FindLastWorkoutByDate(w);
  const std::string trace = TraceText();
  // The line end is part of each search text: without it FindFirstWorkoutFromDate would also match
  // inside FindFirstWorkoutFromDateTime. The call to FindFirstWorkoutFromDay is expected under the
  // name FindFirstWorkoutFromDate.
  for (const char* line :
       {"CWorkoutRS::FindFirstWorkout\r\n", "CWorkoutRS::ReadWorkoutByDateNext\r\n",
        "CWorkoutRS::FindFirstWorkoutFromDate\r\n", "CWorkoutRS::FindFirstWorkoutFromDateTime\r\n",
        "CWorkoutRS::FindFirstWorkoutAfterDate\r\n", "CWorkoutRS::FindLastWorkoutFromDate\r\n",
        "CWorkoutRS::FindLastWorkoutByActivity\r\n", "CWorkoutRS::FindPrevWorkoutByDate\r\n",
        "CWorkoutRS::FindLastWorkoutByDate\r\n"})
    EXPECT_NE(std::string::npos, trace.find(line)) << line;
}

TEST_F(WorkoutFindTest, UpdateAndSecondAdd) {
  SetClockForTest(1700000000);
  CWorkout w = AddWorkoutAt(CTime(2009, 4, 5, 10, 0, 0));
  CWorkout twin = w;
  EXPECT_FALSE(db().AddWorkout(twin));

  w.Notes = "changed";
  w.Workout_Data = kWorkoutTemplate;
  ASSERT_TRUE(db().StampAndUpdateWorkout(w));
  // The value after an insert is 8; the update adds bit 4, giving 12. The queries here have no
  // WHERE clause and rely on the table holding one row.
  EXPECT_EQ(12, QueryInt("SELECT Palm_Rec_Attrib FROM Workout"));
  EXPECT_EQ(1, QueryInt("SELECT Template FROM Workout"));
  EXPECT_EQ(1700000000, QueryInt("SELECT Last_Modified FROM Workout"));

  const std::string before = QueryText(
      "SELECT group_concat(quote(Date) || quote(Notes) || quote(Palm_Rec_Attrib)) FROM Workout");
  // An update whose key matches no row has to report failure, neither inserting the record nor
  // touching the stored one. The row count at the end covers the refused twin as well.
  CWorkout absent = w;
  absent.Date = CTime(2009, 4, 6, 10, 0, 0);
  absent.Notes = "never";
  EXPECT_FALSE(db().UpdateWorkout(absent));
  EXPECT_EQ(before, QueryText("SELECT group_concat(quote(Date) || quote(Notes) || "
                              "quote(Palm_Rec_Attrib)) FROM Workout"));
  EXPECT_EQ(1, RowCount("Workout"));
}

// Five sub-sets in two columns, the tempo and a duration whose top byte
// (seconds per repetition) is above 0x7F.
TEST_F(WorkoutFindTest, SetColumnsRoundTrip) {
  CWorkoutSet s;
  s.Date = CTime(2009, 4, 5, 10, 0, 0);
  s.Set_Index = 0;
  s.ID = 20201;
  s.Sets = 3;
  // The first two counts share the Reps column, the first in the low byte: 10 and 8 give 0x080A.
  // The third starts Field_Int_1, which reads 6 because the counts after it are zero.
  s.Reps = {10, 8, 6, 0, 0};
  s.Weights = {50.0f, 55.0f, 60.0f, 0.0f, 0.0f};
  s.Field_Int_2 = kSetFlagTempo;
  // Read from the top byte down this is 3, 1, 2, 0; the first three give the text 3-1-2 checked at
  // the end.
  s.Field_Int_3 = 0x03010200;
  s.Weight_Unit = 2;
  s.Duration = CTimeSpan(std::int64_t{0x85000000});
  s.Recovery = CTimeSpan(std::int64_t{0xF0000001});
  s.Custom_Field_1 = 10030;
  s.Field_Double_5 = 2.5f;
  s.Custom_Field_2 = 10031;
  s.Field_Double_6 = -1.0f;
  s.Notes = "slow";
  s.Last_Modified = CTime(1234567890);
  ASSERT_TRUE(db().AddWorkoutSet(s));
  EXPECT_EQ(0x080A, QueryInt("SELECT Reps FROM Workout_Set"));
  EXPECT_EQ(6, QueryInt("SELECT Field_Int_1 FROM Workout_Set"));
  EXPECT_EQ(0x03010200, QueryInt("SELECT Field_Int_3 FROM Workout_Set"));
  // The column holds the unsigned value 2231369728; a negative number here would mean the top byte
  // was taken as a sign.
  EXPECT_EQ(0x85000000, QueryInt("SELECT Duration FROM Workout_Set"));

  CWorkoutSetRS rs(db());
  CWorkoutSet back;
  ASSERT_TRUE(rs.FindWorkoutSets(s.Date, back));
  EXPECT_EQ(kProfile, back.ProfileID);
  EXPECT_EQ(s.Date, back.Date);
  EXPECT_EQ(0, back.Set_Index);
  EXPECT_EQ(20201, back.ID);
  EXPECT_EQ(3, back.Sets);
  EXPECT_EQ(s.Reps, back.Reps);
  EXPECT_EQ(s.Weights, back.Weights);
  EXPECT_EQ(kSetFlagTempo, back.Field_Int_2);
  EXPECT_EQ(0x03010200, back.Field_Int_3);
  EXPECT_EQ(2, back.Weight_Unit);
  EXPECT_EQ(std::int64_t{0x85000000}, back.Duration.GetTimeSpan());
  EXPECT_EQ(std::int64_t{0xF0000001}, back.Recovery.GetTimeSpan());
  EXPECT_EQ(10030, back.Custom_Field_1);
  EXPECT_EQ(2.5f, back.Field_Double_5);
  EXPECT_EQ(10031, back.Custom_Field_2);
  EXPECT_EQ(-1.0f, back.Field_Double_6);
  EXPECT_EQ("slow", back.Notes);
  EXPECT_EQ(1234567890, back.Last_Modified.GetTime());
  EXPECT_EQ(0u, back.Palm_Rec_ID);
  EXPECT_EQ(8u, back.Palm_Rec_Attrib);
  EXPECT_EQ("3-1-2", back.GetRepTimingText());
  EXPECT_FALSE(rs.ReadWorkoutSetNext(back));
}

TEST_F(WorkoutFindTest, SetFindsOrder) {
  const CTime older(2009, 4, 4, 10, 0, 0);
  const CTime newer(2009, 4, 5, 10, 0, 0);
  const CTime latest(2009, 4, 6, 10, 0, 0);
  for (int index : {2, 0, 1}) AddSetAt(newer, index);
  for (int index : {1, 0}) AddSetAt(older, index);
  AddSetAt(latest, 0);
  AddSetAt(newer, 5, 2);  // another profile's

  CWorkoutSetRS rs(db());
  CWorkoutSet s;
  std::vector<std::string> seen;
  for (BOOL ok = rs.FindWorkoutSets(newer, s); ok; ok = rs.ReadWorkoutSetNext(s))
    seen.push_back(std::to_string(s.Date.GetDay()) + ":" + std::to_string(s.Set_Index));
  EXPECT_EQ((std::vector<std::string>{"5:0", "5:1", "5:2"}), seen);

  seen.clear();
  // The date itself is excluded, so latest does not appear. One walk covers all earlier workouts,
  // the newest first, while the indexes inside each still ascend.
  for (BOOL ok = rs.FindWorkoutSetsBeforeDate(latest, s); ok; ok = rs.ReadWorkoutSetNext(s))
    seen.push_back(std::to_string(s.Date.GetDay()) + ":" + std::to_string(s.Set_Index));
  EXPECT_EQ((std::vector<std::string>{"5:0", "5:1", "5:2", "4:0", "4:1"}), seen);
}

}  // namespace
