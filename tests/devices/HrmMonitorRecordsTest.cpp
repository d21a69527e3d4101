/*
 * Checks how monitor settings and exercise sets are kept in INI files, which entered values are
 * refused, how a set is summed up in words, and how dates and times convert. The file tests fill
 * the global g_hrmState, save it, clear it and load it again, so that what they compare can come
 * only from the file. Others write the text by hand to try values that are too long, unknown or
 * absent. The fixture installs a fixed locale, so times and decimals in the expected texts do not
 * depend on the machine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmExerciseSets.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmSettingsMirror.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

namespace {

// Starts from the German answers and changes three of them, which gives times such as "0:03:00",
// without a leading zero in the hour, and decimals such as "1.5".
SLocaleAnswers RecordsLocale() {
  SLocaleAnswers a = SLocaleAnswers::Germany();
  a.timeSeparator = ":";
  a.hourLeadingZero = false;
  a.decimalSeparator = ".";
  return a;
}

class HrmMonitorRecordsTest : public ZolmTest {
 protected:
  // The provider is installed before InitLocaleFormats so that the formats come from it.
  // g_hrmState is replaced because the tests share it and would otherwise see each other's
  // records. If the data folder cannot be made, the fatal failure here keeps the test body from
  // running.
  void SetUp() override {
    ZolmTest::SetUp();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    g_hrmState = CHrmMonitorState();
    g_currentProfile.Name = "Ann";
    ASSERT_TRUE(g_currentProfile.EnsureDataFolder());
  }
  // Undoes SetUp before the fixture goes away: the global provider pointer refers to the member
  // locale_ and would otherwise dangle.
  void TearDown() override {
    g_currentProfile = CUserProfile();
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }
  static std::string Read(const std::string& path) { return ReadWholeFile(path); }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // caller reads it. Binary mode keeps line ends as given.
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  CFixedLocaleProvider locale_{RecordsLocale()};
};

TEST_F(HrmMonitorRecordsTest, SettingsMirrorRoundTripsInItsOwnLayout) {
  // A reference to the global records, so assigning to r further down clears what the reader is
  // about to fill.
  SHrmSettingsRecords& r = g_hrmState.Settings;
  r.User.DateOfBirth = 19750612;
  r.User.MaxHR = 187;
  r.User.HeightFt = 5;
  r.User.HeightInches = 11;
  r.User.WeightLbs = 160;
  r.User.US_Units = 1;
  r.User.OnlineRecording = 3;
  // The last argument limits the characters, not the bytes of the field: a user name holds at most
  // 7, a bike name 4.
  CopyRecordText(r.User.Name, sizeof r.User.Name, "ANN", 7);
  r.Watch.Time1 = 3600;
  r.Watch.Time1HourMode = 1;
  r.Watch.Time2HourMode = 1;
  r.Watch.AlarmTime = 25200;
  r.Bikes.BikeInUse = 1;
  CopyRecordText(r.Bikes.Bike[1].BikeID, 8, "MTB", 4);
  r.Bikes.Bike[1].WheelSize = 2050;
  r.Bikes.Bike[1].ChainLength = 1400;
  r.Bikes.Bike[2].WheelSize = 1999;  // the third is not written
  // Taken before the global records are cleared, as the reference for the comparison after
  // reading.
  const SHrmSettingsRecords written = r;
  ASSERT_TRUE(WriteSettingsMirror());

  const std::string text = Read(GetSettingsMirrorPath());
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test.
  EXPECT_EQ(text.rfind("[User]\r\nDateOfBirth=19750612\r\n", 0), 0u) << text;
  // Fragments begin with a line end so that they match whole lines in their order, not the tail of
  // a longer key.
  EXPECT_NE(text.find("\r\nHeightInches=11\r\nName=ANN\r\nMonitorID=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\n[Watch]\r\nTime1=3600\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\n[Bikes]\r\nBikeInUse=1\r\n\r\n[Bike 0]\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\n[Bike 1]\r\nBikeID=MTB\r\nWheelSize=2050\r\n"), std::string::npos);
  // Two bikes are written although the third has a wheel size, and reminders are not written at
  // all.
  EXPECT_EQ(text.find("[Bike 2]"), std::string::npos);
  EXPECT_EQ(text.find("Reminder"), std::string::npos);
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);
  // Walks through the line feeds and demands a carriage return before each one, so a single bare
  // line feed fails the test.
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ASSERT_EQ(text[i - 1], '\r') << i;

  r = SHrmSettingsRecords{};
  ASSERT_TRUE(ReadSettingsMirror());
  // Comparing raw memory also covers the Size fields and the bytes behind the end of the names,
  // which a field by field check would pass over.
  EXPECT_EQ(std::memcmp(&r.User, &written.User, sizeof r.User), 0);
  EXPECT_EQ(std::memcmp(&r.Watch, &written.Watch, sizeof r.Watch), 0);
  // The range stops after two bikes, because the third differs on purpose: 1999 in the copy, 0
  // after reading.
  EXPECT_EQ(std::memcmp(&r.Bikes.Bike[0], &written.Bikes.Bike[0], 2 * sizeof(SHRMBIKE)), 0);
  EXPECT_EQ(r.Bikes.BikeInUse, 1);
  EXPECT_EQ(r.Bikes.Bike[2].WheelSize, 0);
}

TEST_F(HrmMonitorRecordsTest, HandWrittenMirrorsAreReadSafely) {
  // Plain line feeds are accepted. The name of 12 letters is cut to 7, the bike name to 4, and
  // section "Bike 7" must not be stored, as it has no record. A [Reminder] section is read
  // although the writer leaves it out, and "x,y" as a number gives 0.
  Write(GetSettingsMirrorPath(),
        "[User]\nName=ABCDEFGHIJKL\nMaxHR=180\n\n[Bike 0]\nBikeID=LONGNAME more\n"
        "WheelSize=2096\n\n[Bike 7]\nWheelSize=5\n\n[Reminder]\nNumber=2\nActive=x,y\n"
        "Date=20200301\nTime=600\nRepeat=2\nExercise=1\nText=Zähne putzen\n");
  // The text has no [Watch] section, so this value survives only if the reader forgets to clear
  // the records first.
  g_hrmState.Settings.Watch.Time1 = 99;
  ASSERT_TRUE(ReadSettingsMirror());
  const SHrmSettingsRecords& r = g_hrmState.Settings;
  EXPECT_STREQ(r.User.Name, "ABCDEFG");
  EXPECT_EQ(r.User.MaxHR, 180);
  EXPECT_STREQ(r.Bikes.Bike[0].BikeID, "LONG");
  EXPECT_EQ(r.Bikes.Bike[0].WheelSize, 2096);
  EXPECT_EQ(r.Watch.Time1, 0);
  EXPECT_EQ(r.Reminders[0].Number, 2);
  EXPECT_EQ(r.Reminders[0].Active, 0);
  EXPECT_EQ(r.Reminders[0].Date, 20200301);
  EXPECT_EQ(r.Reminders[0].Repeat, 2);
  EXPECT_EQ(r.Reminders[0].Exercise, 1);
  // Seven characters would take 8 bytes with the terminating zero: one fewer.
  EXPECT_STREQ(r.Reminders[0].Text, "Zähne ");
}

// Without a file the reader returns false but still clears the records, so old values such as the
// maximum heart rate 200 are gone.
TEST_F(HrmMonitorRecordsTest, AMissingMirrorLeavesRecordsResetWithTheirSizes) {
  g_hrmState.Settings.User.MaxHR = 200;
  g_hrmState.Settings.Reminders[3].Date = 5;
  EXPECT_FALSE(ReadSettingsMirror());
  const SHrmSettingsRecords& r = g_hrmState.Settings;
  // Cleared records are not all zero: User, Watch, Bikes and the first reminder carry their sizes,
  // while the second reminder has size 0.
  EXPECT_EQ(r.User.Size, 136);
  EXPECT_EQ(r.Watch.Size, 36);
  EXPECT_EQ(r.Bikes.Size, 160);
  EXPECT_EQ(r.Reminders[0].Size, 36);
  EXPECT_EQ(r.Reminders[1].Size, 0);
  EXPECT_EQ(r.User.MaxHR, 0);
  EXPECT_EQ(r.Reminders[3].Date, 0);
}

// Sections count from 1 and the array from 0: Sets[0] is written as [ExerciseSet 1] and Sets[4] as
// [ExerciseSet 5].
TEST_F(HrmMonitorRecordsTest, ExercisesIniWritesItsSetsInOrderAndReadsThemBack) {
  SHRMEXERCISESET& s = g_hrmState.Sets[0];
  CopyRecordText(s.Name, sizeof s.Name, "TEMPO", 7);
  s.Timer1Enabled = 1;
  s.Timer1 = 600;
  s.RecoveryDistMiles = 8;
  g_hrmState.Sets[4].IntervalCount = 12;
  // The argument is stored as SetInUse and also limits how many sets are written: 5 writes all
  // five here, 1 writes just the first further down.
  ASSERT_TRUE(SaveExercisesIni(5));
  const std::string text = Read(GetExercisesIniPath());
  // One long prefix fixes the names, the order and the line ends of the keys together; a new or
  // moved key has to be entered here as well.
  EXPECT_EQ(text.rfind(
                "[Exercises]\r\nSetInUse=5\r\n\r\n[ExerciseSet 1]\r\nActiveSet=0\r\nName=TEMPO\r\n"
                "Timer1Enabled=1\r\nTimer1=600\r\nTimer2Enabled=0\r\nTimer2=0\r\nTimer3Enabled=0\r\n"
                "Timer3=0\r\nHRLimit1Enabled=0\r\nHRLimit1Upper=0\r\nHRLimit1Lower=0\r\n"
                "HRLimit2Enabled=0\r\nHRLimit2Upper=0\r\nHRLimit2Lower=0\r\nHRLimit3Enabled=0\r\n"
                "HRLimit3Upper=0\r\nHRLimit3Lower=0\r\nMaxHRInUse=0\r\nMaxHR=0\r\n"
                "IntervalsEnabled=0\r\nIntervalType=0\r\nIntervalCount=0\r\nIntervalEndHR=0\r\n"
                "IntervalDistKm=0\r\nIntervalDistMiles=0\r\nRecoveryEnabled=0\r\nRecoveryType=0\r\n"
                "RecoveryTime=0\r\nRecoveryHR=0\r\nRecoveryDistKm=0\r\nRecoveryDistMiles=8\r\n"
                "\r\n[ExerciseSet 2]\r\n",
                0),
            0u)
      << text;
  EXPECT_NE(text.find("[ExerciseSet 5]"), std::string::npos);

  // Clears the sets in memory, so the values below must have come from the file.
  g_hrmState.ResetExerciseSets();
  ASSERT_TRUE(LoadExercisesIni());
  EXPECT_STREQ(g_hrmState.Sets[0].Name, "TEMPO");
  EXPECT_EQ(g_hrmState.Sets[0].Timer1, 600);
  EXPECT_EQ(g_hrmState.Sets[0].RecoveryDistMiles, 8);
  EXPECT_EQ(g_hrmState.Sets[4].IntervalCount, 12);

  // One set written; the others load as zero with their sizes.
  ASSERT_TRUE(SaveExercisesIni(1));
  EXPECT_EQ(Read(GetExercisesIniPath()).find("[ExerciseSet 2]"), std::string::npos);
  ASSERT_TRUE(LoadExercisesIni());
  EXPECT_EQ(g_hrmState.Sets[0].Timer1, 600);
  // Memory still held 12 from the load before. That it is 0 now shows that loading clears the sets
  // missing from the file instead of keeping them.
  EXPECT_EQ(g_hrmState.Sets[4].IntervalCount, 0);
  for (const auto& set : g_hrmState.Sets) EXPECT_EQ(set.Size, 216);
}

TEST_F(HrmMonitorRecordsTest, ExercisesIniCutsNamesAndSkipsUnknownSets) {
  // Only numbers 1 to 5 have a record. Sets 6 and 0 lie just outside on both sides, and their
  // timers 77 and 66 must not turn up in a neighbouring set.
  Write(GetExercisesIniPath(),
        "[Exercises]\nSetInUse=5\n\n[ExerciseSet 2]\nName=ABCDEFGHIJ\nTimer2=90\n\n"
        "[ExerciseSet 6]\nTimer2=77\n\n[ExerciseSet 0]\nTimer2=66\n");
  ASSERT_TRUE(LoadExercisesIni());
  EXPECT_STREQ(g_hrmState.Sets[1].Name, "ABCDEFG");
  EXPECT_EQ(g_hrmState.Sets[1].Timer2, 90);
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(g_hrmState.Sets[i].Timer2, 0) << i;
  // With the file gone, loading returns false, yet the sets are cleared and keep their size of
  // 216.
  std::remove(GetExercisesIniPath().c_str());
  EXPECT_FALSE(LoadExercisesIni());
  EXPECT_EQ(g_hrmState.Sets[1].Timer2, 0);
  EXPECT_EQ(g_hrmState.Sets[1].Size, 216);
}

// Each check returns true silently, or shows one box and hands the focus to the control at fault.
// The table tries the values on both sides of the limits.
TEST_F(HrmMonitorRecordsTest, ValueChecksRefuseWithTheirMessageAndFocus) {
  struct Case {
    const char* name;
    // Takes two controls so that all checks fit one signature; those for a single value ignore the
    // second.
    std::function<bool(const HrmFocusControl&, const HrmFocusControl&)> check;
    bool accepted;
    const char* message;
    const char* focused;  // "lower", "upper" or "" for the one control
    bool selected;
  };
  using F = const HrmFocusControl&;
  // Durations and timers are in seconds: 5999 (1:39:59) passes and 6000 (1:40:00) is refused.
  // Distances are in tenths, so 1 is 0.1 and 999 is 99.9. A pair of limits needs the lower one
  // strictly below the upper, so 150-150 is refused with the focus on the lower one, while 150-250
  // puts it on the upper one, which is out of range. An interval count of 0 passes.
  const Case cases[] = {
      {"duration 6000", [](F c, F) { return ValidateExerciseDuration(6000, c); }, false,
       "The duration must be between 0:00:05 and 1:40:00.", "one", false},
      {"duration 5", [](F c, F) { return ValidateExerciseDuration(5, c); }, true, "", "", false},
      {"duration 5999", [](F c, F) { return ValidateExerciseDuration(5999, c); }, true, "", "", false},
      {"duration 4", [](F c, F) { return ValidateExerciseDuration(4, c); }, false,
       "The duration must be between 0:00:05 and 1:40:00.", "one", false},
      {"timer 6000", [](F c, F) { return ValidateTimer(2, 6000, c); }, false,
       "The timer 2 must be less than 1:40:00.", "one", false},
      {"timer 5999", [](F c, F) { return ValidateTimer(2, 5999, c); }, true, "", "", false},
      {"limit 29", [](F c, F) { return ValidateHeartRateLimit(29, c); }, false,
       "Heart rate limits must be between 30 and 240 bpm.", "one", true},
      {"limit 241", [](F c, F) { return ValidateHeartRateLimit(241, c); }, false,
       "Heart rate limits must be between 30 and 240 bpm.", "one", true},
      {"limit 240", [](F c, F) { return ValidateHeartRateLimit(240, c); }, true, "", "", false},
      {"limits 150-150", [](F l, F u) { return ValidateHeartRateLimits(150, 150, l, u); }, false,
       "The lower heart limit must be less than the upper limit.", "lower", true},
      {"limits upper 250", [](F l, F u) { return ValidateHeartRateLimits(150, 250, l, u); }, false,
       "Heart rate limits must be between 30 and 240 bpm.", "upper", true},
      {"limits 120-150", [](F l, F u) { return ValidateHeartRateLimits(120, 150, l, u); }, true, "",
       "", false},
      {"distance 0", [](F c, F) { return ValidateDistance(0, c); }, false,
       "The distance must be between 0.1 and 99.9.", "one", false},
      {"distance 1000", [](F c, F) { return ValidateDistance(1000, c); }, false,
       "The distance must be between 0.1 and 99.9.", "one", false},
      {"distance 1", [](F c, F) { return ValidateDistance(1, c); }, true, "", "", false},
      {"distance 999", [](F c, F) { return ValidateDistance(999, c); }, true, "", "", false},
      {"count 0", [](F c, F) { return ValidateIntervalCount(0, c); }, true, "", "", false},
      {"count 31", [](F c, F) { return ValidateIntervalCount(31, c); }, false,
       "The interval count must be between 1 and 30.", "one", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list of boxes is shared by the cases and has to be empty for the count below.
    ui().boxes.clear();
    std::string focused;
    bool selected = false;
    auto one = [&](bool sel) { focused = "one", selected = sel; };
    auto upper = [&](bool sel) { focused = "upper", selected = sel; };
    std::string name = c.name;
    // The name of the case has a meaning here: "limits" with an s marks a pair, whose first
    // control reports "lower" instead of "one". Renaming a case can change which control is
    // expected.
    bool pair = name.starts_with("limits");
    HrmFocusControl first = pair ? HrmFocusControl([&](bool sel) { focused = "lower", selected = sel; })
                                 : HrmFocusControl(one);
    if (!c.accepted) ui().QueueAnswer(IDOK);
    EXPECT_EQ(c.check(first, upper), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(ui().boxes.empty());
      EXPECT_EQ(focused, "");
      continue;
    }
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, c.message);
    // The low four bits of the message box flags hold the buttons; masking leaves the icon out of
    // the comparison.
    EXPECT_EQ(ui().boxes[0].flags & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(selected, c.selected);
  }
}

// Basis that each summary case edits. Unchanged it reads "5 * 0:03:00 (150-170 bpm) / 120 bpm":
// 180 seconds of work from Timer2, its limits, then recovery down to a heart rate. Timer 1 and
// timer 3 are off, so warm-up and cooldown read "manual".
SHRMEXERCISESET IntervalSet() {
  SHRMEXERCISESET s;
  s.IntervalsEnabled = 1;
  s.IntervalCount = 5;
  s.IntervalType = 1;
  s.Timer2 = 180;
  s.HRLimit2Enabled = 1;
  s.HRLimit2Lower = 150;
  s.HRLimit2Upper = 170;
  s.RecoveryEnabled = 1;
  s.RecoveryType = 1;
  s.RecoveryHR = 120;
  return s;
}

// The cases show how the type fields select the value. IntervalType 1 takes Timer2, 2 the end
// heart rate and 3 a distance; RecoveryType 1 takes the heart rate and 2 a distance.
TEST_F(HrmMonitorRecordsTest, ExerciseSetSummaries) {
  struct Case {
    const char* name;
    std::function<void(SHRMEXERCISESET&)> edit;
    bool interval;
    const char* expected;
  };
  const Case cases[] = {
      {"intervals by timer", [](SHRMEXERCISESET&) {}, true,
       "Warmup: manual, 5 * 0:03:00 (150-170 bpm) / 120 bpm, Cooldown: manual"},
      {"timed warm-up, work to a heart rate, recovery by distance",
       [](SHRMEXERCISESET& s) {
         // In an interval set timer 1 with limits 1 is the warm-up, so 600 seconds become "0:10:00
         // (120-140 bpm)"; timer 3 is the cooldown.
         s.Timer1Enabled = 1, s.Timer1 = 600, s.HRLimit1Enabled = 1, s.HRLimit1Lower = 120,
         s.HRLimit1Upper = 140;
         s.IntervalType = 2, s.IntervalEndHR = 175, s.HRLimit2Enabled = 0;
         // Distances are kept in tenths, so 15 is written as 1.5 km.
         s.RecoveryType = 2, s.RecoveryDistKm = 15;
         s.Timer3Enabled = 1, s.Timer3 = 300;
       },
       true, "Warmup: 0:10:00 (120-140 bpm), 5 * 175 bpm / 1.5 km, Cooldown: 0:05:00"},
      {"distances in miles",
       [](SHRMEXERCISESET& s) {
         s.IntervalType = 3, s.IntervalDistMiles = 8, s.HRLimit2Enabled = 0;
         // A count of 0 drops the "5 * " in front. The distances come out in miles, as just the
         // mile fields are filled.
         s.RecoveryType = 2, s.RecoveryDistMiles = 3, s.IntervalCount = 0;
       },
       true, "Warmup: manual, 0.8 mi / 0.3 mi, Cooldown: manual"},
      {"continuous with timers 1 and 2",
       [](SHRMEXERCISESET& s) {
         // Starting from an empty set turns the intervals off, and the same timers are then listed
         // by number instead of as warm-up and work.
         s = SHRMEXERCISESET{};
         s.Timer1Enabled = 1, s.Timer1 = 1200, s.HRLimit1Enabled = 1, s.HRLimit1Lower = 130,
         s.HRLimit1Upper = 150, s.Timer2Enabled = 1, s.Timer2 = 600;
       },
       false, "Timer 1: 0:20:00 (130-150 bpm), Timer 2: 0:10:00"},
      {"continuous with a timed recovery",
       [](SHRMEXERCISESET& s) {
         s = SHRMEXERCISESET{};
         s.Timer1Enabled = 1, s.Timer1 = 1200, s.HRLimit1Enabled = 1, s.HRLimit1Lower = 130,
         s.HRLimit1Upper = 150, s.Timer2Enabled = 1, s.Timer2 = 600, s.RecoveryEnabled = 1,
         s.RecoveryTime = 120;
       },
       false, "Timer 1: 0:20:00 (130-150 bpm), Timer 2: 0:10:00, Recovery: 0:02:00"},
      {"continuous without timer 1",
       [](SHRMEXERCISESET& s) {
         s = SHRMEXERCISESET{};
         // Limits without their timer stand alone, with neither a label nor brackets.
         s.HRLimit1Enabled = 1, s.HRLimit1Lower = 130, s.HRLimit1Upper = 150;
       },
       false, "130-150 bpm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case edits its own fresh copy, so changes do not add up.
    SHRMEXERCISESET s = IntervalSet();
    c.edit(s);
    EXPECT_EQ(FormatExerciseSetSummary(s), c.expected);
  }
}

// Dates are numbers of the form year, month, day, and times are seconds since midnight: 45296 is
// 12 * 3600 + 34 * 60 + 56, or 12:34:56. The dates include the leap day of 2024.
TEST_F(HrmMonitorRecordsTest, DatesAndTimesRoundTrip) {
  for (int date : {20000101, 20201231, 20240229}) {
    SCOPED_TRACE(date);
    int y, m, d;
    ASSERT_TRUE(HrmDateToParts(date, y, m, d));
    EXPECT_EQ(HrmDateFromParts(y, m, d), date);
    CTime t = HrmDateTimeToCTime(date, 45296);
    EXPECT_EQ(HrmDateFromCTime(t), date);
    EXPECT_EQ(HrmTimeFromCTime(t), 45296);
  }
  int y, m, d;
  // 2023 has no 29 February, so the parts are refused, and a date of 0 gives an invalid CTime
  // rather than some default day.
  EXPECT_FALSE(HrmDateToParts(20230229, y, m, d));
  EXPECT_FALSE(HrmDateTimeToCTime(0, 0).IsValid());
  // The first two seconds and the last one of a day, 86399 being 23:59:59, must not slip into
  // another day.
  for (int seconds : {0, 1, 86399}) {
    SCOPED_TRACE(seconds);
    int h, mi, s;
    HrmTimeToParts(seconds, h, mi, s);
    EXPECT_EQ(HrmTimeFromParts(h, mi, s), seconds);
    EXPECT_EQ(HrmTimeFromCTime(HrmDateTimeToCTime(20200101, seconds)), seconds);
  }
}

}  // namespace
