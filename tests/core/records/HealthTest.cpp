#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "tests/core/DiaryTest.h"

namespace {

constexpr std::int64_t kNow = 1700000000;  // 2023-11-14 23:13:20 CET

class HealthTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    SetClockForTest(kNow);
  }

  // A bare row written by hand, as older versions left them.
  void InsertRow(int profile, const CTime& date, std::int64_t healthData, int sleep,
                 int sleepHours) {
    char sql[256];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO Health (ProfileID,Date,Health_Data,Sleep,Sleep_Hours) VALUES "
                  "(%d,%f,%lld,%d,%d)",
                  profile, static_cast<double>(COleDateTime(date)),
                  static_cast<long long>(healthData), sleep, sleepHours);
    ASSERT_EQ(SQLITE_OK, Exec(sql)) << sql;
  }

  static CHealth Filled(const CTime& date) {
    CHealth r;
    r.Date = date;
    r.Health_Data = 0x8A5C0003;
    r.Weight = 81.5f;
    r.Body_Fat = 21.25f;
    r.Calorie_Intake = 2100;
    r.BP_Systolic = 121;
    r.BP_Diastolic = 79;
    r.Mood = 3;
    r.Activity_Level = 2;
    r.BPM = 58;
    r.Polar_OwnIndex = 47;
    r.Field_Int_1 = 10001;
    r.Field_Double_1 = 1.5f;
    r.Field_Int_4 = 10004;
    r.Field_Double_4 = -2.25f;
    r.Notes = "Zürich, \"quoted\" 'text'";
    r.Blood_Markers = BLOBEX(std::vector<BYTE>{1, 0, 2, 0xFF});
    r.Body_Measurements = BLOBEX(std::vector<BYTE>{9, 8, 7});
    r.Sleep = 4;
    r.Sleep_Hours = 455;
    return r;
  }

  std::vector<std::int64_t> Walk(CHealthRS& rs, bool found, bool (*next)(CHealthRS&, CHealth&),
                                 CHealth& r) {
    std::vector<std::int64_t> times;
    for (bool ok = found; ok; ok = next(rs, r)) {
      EXPECT_EQ(kProfile, r.ProfileId);
      times.push_back(r.Date.GetTime());
    }
    return times;
  }
};

bool NextByDate(CHealthRS& rs, CHealth& r) { return rs.ReadHealthByDateNext(r); }
bool PrevByDate(CHealthRS& rs, CHealth& r) { return rs.FindPrevHealthByDate(r); }

// The older packed sleep form is converted on reading; the current form is
// taken as it is, an out-of-range quality becoming "none". Every bit of
// Health_Data above bit 0 is kept.
TEST_F(HealthTest, ReadingConvertsTheSleepFields) {
  struct Case {
    std::int64_t healthData;
    int sleep, sleepHours;
    DWORD expectedData;
    int expectedSleep, expectedMinutes;
  };
  const Case cases[] = {
      {0, 0x0803, 99, 1, 3, 480},
      {0, 0x19FF, 99, 1, -1, 0},  // 25 hours is no duration
      {0, 0x1805, 0, 1, 5, 1440},
      {1, 300, 45, 1, -1, 45},
      {1, -1, 0, 1, -1, 0},
      {1, 7, 420, 1, 7, 420},
      {0x8A5C0003, 5, 30, 0x8A5C0003u, 5, 30},
      {0x8A5C0000, 0x0203, 0, 0x8A5C0001u, 3, 120},
  };
  CTime date(2009, 4, 5, 10, 0, 0);
  for (const Case& c : cases) {
    date += CTimeSpan(60);
    InsertRow(kProfile, date, c.healthData, c.sleep, c.sleepHours);
    CHealthRS rs(db());
    CHealth r;
    ASSERT_TRUE(rs.FindHealthAtTime(date, r)) << c.sleep;
    EXPECT_EQ(c.expectedData, r.Health_Data) << c.sleep;
    EXPECT_EQ(c.expectedSleep, r.Sleep) << c.sleep;
    EXPECT_EQ(c.expectedMinutes, r.Sleep_Hours) << c.sleep;
  }
}

// A record still in the older form is written in the current form and
// says so in Health_Data, so that its hours survive the next read.
TEST_F(HealthTest, OlderFormRecordIsWrittenInTheCurrentForm) {
  CHealth r;
  r.Date = CTime(2009, 4, 5, 7, 0, 0);
  r.Health_Data = 0x8A5C0000;  // bit 0 clear, editor bits in use
  r.Sleep = 0x0803;
  ASSERT_TRUE(db().AddHealth(r));
  EXPECT_EQ(3, QueryInt("SELECT Sleep FROM Health"));
  EXPECT_EQ(480, QueryInt("SELECT Sleep_Hours FROM Health"));
  EXPECT_EQ(0x8A5C0001u, static_cast<std::uint32_t>(QueryInt("SELECT Health_Data FROM Health")));

  CHealthRS rs(db());
  CHealth back;
  ASSERT_TRUE(rs.FindHealthAtTime(r.Date, back));
  EXPECT_EQ(3, back.Sleep);
  EXPECT_EQ(480, back.Sleep_Hours);
  EXPECT_EQ(0x8A5C0001u, back.Health_Data);

  // The update writes the same way.
  r.Sleep = 0x0602;
  ASSERT_TRUE(db().UpdateHealth(r));
  ASSERT_TRUE(rs.FindHealthAtTime(r.Date, back));
  EXPECT_EQ(2, back.Sleep);
  EXPECT_EQ(360, back.Sleep_Hours);
  EXPECT_EQ(0x8A5C0001u, back.Health_Data);
}

TEST_F(HealthTest, BloodPressureCategory) {
  struct Case {
    int systolic, diastolic, category;
  };
  const Case cases[] = {{110, 70, 1}, {125, 70, 2}, {118, 92, 3}, {165, 85, 4}, {85, 70, 0},
                        {119, 59, 0}, {120, 79, 2}, {139, 89, 2}, {140, 60, 3}, {159, 99, 3},
                        {100, 100, 4}, {260, 80, -1}, {120, 25, -1}, {250, 30, 4}, {29, 60, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(c.category, GetBloodPressureCategory(c.systolic, c.diastolic))
        << c.systolic << "/" << c.diastolic;
}

TEST_F(HealthTest, ResetIsEmptyAndIsEqual) {
  CHealth r = Filled(CTime(2009, 4, 5, 7, 0, 0));
  r.Reset();
  EXPECT_EQ(1u, r.Health_Data);
  EXPECT_EQ(-1, r.Sleep);
  EXPECT_EQ(-1, r.Mood);
  EXPECT_EQ(-1, r.Activity_Level);
  EXPECT_TRUE(r.Notes.empty());
  EXPECT_TRUE(r.Blood_Markers.empty());
  EXPECT_TRUE(r.IsEmpty(FALSE));
  EXPECT_TRUE(r.IsEmpty(TRUE));

  // The intake counts unless it is to be ignored and not marked entered.
  r.Calorie_Intake = 2000;
  EXPECT_FALSE(r.IsEmpty(FALSE));
  EXPECT_TRUE(r.IsEmpty(TRUE));
  r.Health_Data |= kHealthIntakeEntered;
  EXPECT_FALSE(r.IsEmpty(TRUE));

  // Any one entered value makes the record non-empty.
  const std::vector<void (*)(CHealth&)> entries = {
      [](CHealth& h) { h.Sleep = 0; },          [](CHealth& h) { h.Sleep_Hours = 30; },
      [](CHealth& h) { h.Mood = 0; },           [](CHealth& h) { h.BP_Diastolic = 70; },
      [](CHealth& h) { h.Field_Int_3 = 5; },    [](CHealth& h) { h.Body_Measurements = BLOBEX(std::vector<BYTE>{0}); },
      [](CHealth& h) { h.Notes = "x"; },        [](CHealth& h) { h.Polar_OwnIndex = 1; },
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    CHealth e;
    entries[i](e);
    EXPECT_FALSE(e.IsEmpty(TRUE)) << i;
    EXPECT_FALSE(e.IsEqual(CHealth())) << i;
  }

  // Custom-field values count only where a field is chosen.
  CHealth a = Filled(CTime(2009, 4, 5, 7, 0, 0));
  CHealth b = a;
  b.ProfileId = 9;
  b.Last_Modified = CTime(5);
  b.Palm_Rec_ID = 3;
  b.Palm_Rec_Attrib = 4;
  b.Field_Double_2 = 99.0f;  // Field_Int_2 is 0
  EXPECT_TRUE(a.IsEqual(b));
  b.Field_Double_1 = 99.0f;  // Field_Int_1 is set
  EXPECT_FALSE(a.IsEqual(b));
  a.Field_Int_2 = b.Field_Int_2 = 3;
  b.Field_Double_1 = a.Field_Double_1;
  EXPECT_FALSE(a.IsEqual(b));
  b.Blood_Markers.push_back(0);
  b.Field_Double_2 = a.Field_Double_2;
  EXPECT_FALSE(a.IsEqual(b));
}

// A stamped add writes the current profile and the handheld fields of a new
// row; the row reads back equal, to the second, and a single-row find
// leaves the recordset closed.
TEST(HealthEnteredWeightTest, PacksTheTypedWeightAboveTheFlagsOfTheLowWord) {
  const struct {
    const char* name;
    float weight;
    BOOL kilograms;
    DWORD before;
    DWORD after;
  } cases[] = {
      {"pounds, rounded up", 154.35f, FALSE, 0x80000003u, (1544u << 16) | 3u},
      {"kilograms", 70.0f, TRUE, 0x00000001u, 0x80000000u | (700u << 16) | 1u},
      {"a new value replaces the old", 80.04f, TRUE, (1234u << 16) | 0xFFFFu,
       0x80000000u | (800u << 16) | 0xFFFFu},
      {"too large for 15 bits", 5000.0f, FALSE, 0u, 0x7FFFu << 16},
      {"negative", -3.0f, TRUE, 2u, 0x80000000u | 2u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHealth health;
    health.Health_Data = c.before;
    health.SetEnteredWeight(c.weight, c.kilograms);
    EXPECT_EQ(c.after, health.Health_Data);
  }
}

TEST_F(HealthTest, StampAndAddThenFindAtTime) {
  g_currentProfileId = 3;
  for (const CTime& date : {CTime(2009, 4, 5, 10, 0, 0), CTime(2009, 4, 5, 10, 0, 1)}) {
    CHealth r = Filled(date);
    r.ProfileId = 7;
    r.Palm_Rec_ID = 55;
    r.Palm_Rec_Attrib = 1;
    ASSERT_TRUE(db().StampAndAddHealth(r));
    EXPECT_EQ(3, r.ProfileId);
    EXPECT_EQ(0u, r.Palm_Rec_ID);
    EXPECT_EQ(8u, r.Palm_Rec_Attrib);
    EXPECT_EQ(kNow, r.Last_Modified.GetTime());

    CHealthRS rs(db());
    CHealth back;
    ASSERT_TRUE(rs.FindHealthAtTime(date, back));
    EXPECT_TRUE(back.IsEqual(r));
    EXPECT_EQ(3, back.ProfileId);
    EXPECT_EQ(0u, back.Palm_Rec_ID);
    EXPECT_EQ(8u, back.Palm_Rec_Attrib);
    EXPECT_EQ(kNow, back.Last_Modified.GetTime());
    EXPECT_EQ(r.Notes, back.Notes);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(rs.ReadHealthByDateNext(back));
  }
  EXPECT_EQ(2, RowCount("Health", "ProfileID=3"));
}

// A health record travels through the clipboard whole: every value the
// user entered comes back, at the offsets the packed form gives, and the
// pasted record belongs to the current profile.
TEST_F(HealthTest, PackedFormCarriesEveryEnteredValue) {
  const CHealth r = Filled(CTime(2009, 4, 5, 7, 30, 0));
  const std::vector<BYTE> bytes = r.Pack();
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
  ASSERT_EQ(64u + (4 + 4) + (4 + 4) + (4 + 24), bytes.size());  // header, two blobs, notes
  EXPECT_EQ(64u, u32(0));
  EXPECT_EQ(static_cast<std::uint32_t>(CTime(2009, 4, 5, 7, 30, 0).GetTime()), u32(4));
  EXPECT_EQ(0x8A5C0003u, u32(8));
  EXPECT_EQ(0x42A30000u, u32(12));  // 81.5
  EXPECT_EQ(2100u, u16(20));
  EXPECT_EQ(121u, u16(22));
  EXPECT_EQ(79u, u16(24));
  EXPECT_EQ(455u, u16(36));
  EXPECT_EQ(10001u, u16(38));
  EXPECT_EQ(0xC0100000u, u32(60));  // -2.25
  EXPECT_EQ(4u, u32(64));           // the blood markers' four bytes
  EXPECT_EQ(0xFFu, bytes[71]);
  EXPECT_EQ(3u, u32(72));           // the measurements' three, padded to 4
  EXPECT_EQ(24u, u32(80));          // the notes' UTF-8 bytes

  g_currentProfileId = 5;
  CHealth back;
  ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size()));
  EXPECT_TRUE(back.IsEqual(r));
  EXPECT_EQ(r.Notes, back.Notes);
  EXPECT_EQ(r.Body_Measurements, back.Body_Measurements);
  EXPECT_EQ(5, back.ProfileId);

  // Through the clipboard; a meal there is no health record.
  ASSERT_TRUE(r.CopyToClipboard());
  CHealth pasted;
  ASSERT_TRUE(pasted.PasteFromClipboard());
  EXPECT_TRUE(pasted.IsEqual(r));
  ASSERT_TRUE(CMeal().CopyToClipboard({}));
  EXPECT_FALSE(pasted.PasteFromClipboard());
  EXPECT_TRUE(pasted.IsEqual(r));
}

// Data cut short anywhere, a header below its size or a blob longer than
// the data is refused and changes nothing.
TEST_F(HealthTest, MalformedPackedFormIsRefused) {
  const std::vector<BYTE> bytes = Filled(CTime(2009, 4, 5, 7, 30, 0)).Pack();
  const CHealth before = Filled(CTime(2001, 1, 1, 9, 0, 0));
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    CHealth target = before;
    EXPECT_FALSE(target.Unpack(bytes.data(), size)) << size;
    EXPECT_TRUE(target.IsEqual(before)) << size;
  }
  const struct {
    const char* name;
    std::size_t at;
    BYTE value;
  } forged[] = {{"a header of 60 bytes", 0, 60}, {"a header past the end", 1, 1}, {"markers past the end", 66, 1}};
  for (const auto& f : forged) {
    SCOPED_TRACE(f.name);
    std::vector<BYTE> bad = bytes;
    bad[f.at] = f.value;
    CHealth target = before;
    EXPECT_FALSE(target.Unpack(bad.data(), bad.size()));
    EXPECT_TRUE(target.IsEqual(before));
  }
}

TEST_F(HealthTest, AddAndUpdateResults) {
  CHealth r = Filled(CTime(2009, 4, 5, 10, 0, 0));
  r.Last_Modified = CTime(1234567890);
  ASSERT_TRUE(db().AddHealth(r));
  EXPECT_EQ(1234567890, QueryInt("SELECT Last_Modified FROM Health"));
  CHealth twin = Filled(r.Date);
  EXPECT_FALSE(db().AddHealth(twin));  // same profile and Date
  EXPECT_EQ(1, RowCount("Health"));

  r.Weight = 80.0f;
  ASSERT_TRUE(db().StampAndUpdateHealth(r));
  EXPECT_EQ(12, QueryInt("SELECT Palm_Rec_Attrib FROM Health"));
  EXPECT_EQ(kNow, QueryInt("SELECT Last_Modified FROM Health"));
  EXPECT_EQ(80, QueryInt("SELECT Weight FROM Health"));

  // Nothing at that Date: no row changes, nothing is inserted.
  CHealth absent = Filled(CTime(2009, 4, 6, 10, 0, 0));
  EXPECT_FALSE(db().UpdateHealth(absent));
  EXPECT_EQ(4u, absent.Palm_Rec_Attrib & 4u);
  EXPECT_EQ(1, RowCount("Health"));
  // Another profile's row at the same Date is not this profile's.
  g_currentProfileId = 2;
  EXPECT_FALSE(db().UpdateHealth(r));
  EXPECT_EQ(80, QueryInt("SELECT Weight FROM Health"));
}

// Day finds: from 00:00:00 on, and up to 23:59:59 newest first; the walks
// never show another profile's rows.
TEST_F(HealthTest, FindsByDayAndWalks) {
  const CTime before(2009, 4, 4, 23, 59, 59);
  const CTime first(2009, 4, 5, 0, 0, 0);
  const CTime last(2009, 4, 5, 23, 59, 59);
  const CTime after(2009, 4, 6, 0, 0, 0);
  for (const CTime& t : {last, after, first, before}) {
    InsertRow(kProfile, t, 1, -1, 0);
    InsertRow(2, t, 1, -1, 0);
  }
  InsertRow(2, CTime(2009, 4, 5, 12, 0, 0), 1, -1, 0);
  const CTime noon(2009, 4, 5, 12, 0, 0);
  CHealthRS rs(db());
  CHealth r;

  EXPECT_EQ((std::vector<std::int64_t>{first.GetTime(), last.GetTime(), after.GetTime()}),
            Walk(rs, rs.FindFirstHealthFromDay(noon, r), NextByDate, r));
  EXPECT_EQ((std::vector<std::int64_t>{first.GetTime(), last.GetTime(), after.GetTime()}),
            Walk(rs, rs.FindFirstHealthFromDate(COleDateTime(noon), r), NextByDate, r));
  EXPECT_EQ((std::vector<std::int64_t>{last.GetTime(), first.GetTime(), before.GetTime()}),
            Walk(rs, rs.FindHealthUpToDate(noon, r), PrevByDate, r));
  EXPECT_EQ((std::vector<std::int64_t>{after.GetTime(), last.GetTime(), first.GetTime(),
                                       before.GetTime()}),
            Walk(rs, rs.FindLastHealthByDate(r), PrevByDate, r));
  EXPECT_EQ((std::vector<std::int64_t>{before.GetTime(), first.GetTime(), last.GetTime(),
                                       after.GetTime()}),
            Walk(rs, rs.FindFirstHealth(r), NextByDate, r));
  EXPECT_FALSE(rs.FindHealthAtTime(noon, r));  // only profile 2 has a row then
  EXPECT_FALSE(rs.FindFirstHealthFromDay(CTime(2009, 4, 7, 0, 0, 0), r));
}

TEST_F(HealthTest, FindsTraceTheirNames) {
  InsertRow(kProfile, CTime(2009, 4, 5, 8, 0, 0), 1, -1, 0);
  StartTrace();
  CHealthRS rs(db());
  CHealth r;
  const CTime day(2009, 4, 5, 12, 0, 0);
  rs.FindFirstHealth(r);
  rs.ReadHealthByDateNext(r);
  rs.FindHealthAtTime(day, r);
  rs.FindFirstHealthFromDay(day, r);
  rs.FindHealthUpToDate(day, r);
  rs.FindPrevHealthByDate(r);
  rs.FindLastHealthByDate(r);
  const std::string trace = TraceText();
  for (const char* line :
       {"CHealthRS::FindFirstHealth\r\n", "CHealthRS::ReadHealthByDateNext()\r\n",
        "CHealthRS::FindHealthOnDate()\r\n", "CHealthRS::FindFirstHealthFromDate()\r\n",
        "CHealthRS::FindHealthUpToDate()\r\n", "CHealthRS::FindPrevHealthByDate\r\n",
        "CHealthRS::FindLastHealthByDate\r\n"})
    EXPECT_NE(std::string::npos, trace.find(line)) << line;

  // A time without a calendar day finds nothing and says why.
  ClearTrace();
  EXPECT_FALSE(rs.FindHealthUpToDate(CTime::Invalid(), r));
  EXPECT_FALSE(rs.FindFirstHealthFromDay(CTime::Invalid(), r));
  EXPECT_NE(std::string::npos, TraceText().find("SplitDate (-1) failed\r\n"));
  EXPECT_FALSE(rs.IsOpen());
}

}  // namespace
