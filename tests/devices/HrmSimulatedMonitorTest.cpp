/*
 * Tests the simulated heart rate monitor, which answers the device calls from a folder holding an
 * ini file and HRM files. Most tests make such a folder, create a monitor on it, start a link and
 * then compare the records it fills with known values. Settings sent to one monitor must be found
 * by another opened on the same folder, and deleted exercises move to a subfolder. Other tests
 * cover the byte layout of the records, links that must be refused, injected failures, and the
 * choice of monitor from the registry.
 */
#include <cstring>

#include "core/system/AppSettings.h"
#include "devices/HrmIniFile.h"
#include "tests/devices/HrmMonitorTestSupport.h"

namespace {

class HrmSimulatedMonitorTest : public HrmMonitorTest {};

// Copies the four bytes with memcpy, so the offset needs no alignment and no int is read through a
// pointer of another type. Passing *bytes also works, as the address of that char is the start of
// the record.
template <class R>
std::int32_t IntAt(const R& record, std::size_t offset) {
  std::int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&record) + offset, sizeof v);
  return v;
}

// Pins sizes and byte offsets, because the records are checked here as raw memory: inserting,
// reordering or resizing a field shifts what follows it and fails the test.
TEST_F(HrmSimulatedMonitorTest, RecordFieldsLieAtTheirOffsets) {
  EXPECT_EQ(sizeof(SHRMLINK), 364u);
  EXPECT_EQ(sizeof(SHRMIDENT), 40u);
  EXPECT_EQ(sizeof(SHRMEXESUMMARY), 76u);
  EXPECT_EQ(sizeof(SHRMUSER), 136u);
  EXPECT_EQ(sizeof(SHRMUSER_A), 164u);
  EXPECT_EQ(sizeof(SHRMUSER_F55), 52u);
  EXPECT_EQ(sizeof(SHRMUSER_RSCS), 76u);
  EXPECT_EQ(sizeof(SHRMWATCH), 36u);
  EXPECT_EQ(sizeof(SHRMBIKES), 160u);
  EXPECT_EQ(sizeof(SHRMBIKE), 48u);
  EXPECT_EQ(sizeof(SHRMREMINDER), 36u);
  EXPECT_EQ(sizeof(SHRMEXERCISESET), 216u);

  // Every int field gets a distinct value through the struct, read back by offset.
  SHRMUSER u;
  // Entry i here belongs to entry i of userOffsets, so both lists must change together. VO2max is
  // entry 3, gets 1003 and must be found at offset 20. The jump from 44 to 72 leaves room for
  // Name, which starts at 48.
  std::int32_t* userFields[] = {&u.DateOfBirth, &u.ActivityLevel, &u.MaxHR,     &u.VO2max,
                                &u.UserSex,     &u.WeightKg,      &u.WeightLbs, &u.HeightCm,
                                &u.HeightFt,    &u.HeightInches,  &u.MonitorID, &u.OwnCal,
                                &u.HRMaxP,      &u.OwnIndex,      &u.Altimeter, &u.ButtonSound,
                                &u.OptionsLock, &u.Help,          &u.US_Units,  &u.SamplingRate,
                                &u.HeartTouch,  &u.RLXBaseLine,   &u.OnlineRecording};
  const std::size_t userOffsets[] = {4,  8,  12, 20, 24, 28,  32,  36,  40,  44,  72, 76,
                                     80, 84, 88, 92, 96, 100, 104, 112, 116, 120, 124};
  // All fields are written before any is read, so two fields sharing bytes would also show up.
  for (std::size_t i = 0; i < std::size(userFields); ++i) *userFields[i] = 1000 + int(i);
  for (std::size_t i = 0; i < std::size(userOffsets); ++i) {
    SCOPED_TRACE(userOffsets[i]);
    EXPECT_EQ(IntAt(u, userOffsets[i]), 1000 + int(i));
  }
  std::strcpy(u.Name, "ANN");
  EXPECT_STREQ(reinterpret_cast<const char*>(&u) + 48, "ANN");

  SHRMWATCH w;
  std::int32_t* watchFields[] = {&w.Time1,      &w.Time2, &w.Time1HourMode, &w.Time2HourMode,
                                 &w.ActiveTime, &w.Date,  &w.AlarmEnabled,  &w.AlarmTime};
  for (std::size_t i = 0; i < std::size(watchFields); ++i) *watchFields[i] = 200 + int(i);
  // The eight ints follow each other from offset 4; the last, AlarmTime, lies at 32 and ends at
  // the record's size of 36.
  for (std::size_t i = 0; i < std::size(watchFields); ++i) EXPECT_EQ(IntAt(w, 4 + 4 * i), 200 + int(i));

  SHRMBIKES b;
  b.BikeInUse = 2;
  // The second bike is used so that the spacing of the array is tested too: it starts at 16 + 48 =
  // 64, which puts its WheelSize at 72.
  SHRMBIKE& bike = b.Bike[1];
  std::int32_t* bikeFields[] = {&bike.WheelSize,   &bike.AutoStart,  &bike.SensorSpeed,
                                &bike.SensorCadence, &bike.SensorPower, &bike.ChainMass,
                                &bike.ChainLength, &bike.ChainWank};
  const std::size_t bikeOffsets[] = {8, 12, 24, 28, 32, 36, 40, 44};
  for (std::size_t i = 0; i < std::size(bikeFields); ++i) *bikeFields[i] = 300 + int(i);
  EXPECT_EQ(IntAt(b, 8), 2);
  for (std::size_t i = 0; i < std::size(bikeOffsets); ++i)
    EXPECT_EQ(IntAt(b, 16 + 48 + bikeOffsets[i]), 300 + int(i));
  std::strcpy(bike.BikeID, "ROAD");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b) + 16 + 48, "ROAD");

  SHRMREMINDER rem[7];
  rem[1].Number = 5;
  rem[1].Active = 1;
  rem[1].Date = 20200102;
  rem[1].Time = 3600;
  rem[1].Repeat = 3;
  rem[1].Exercise = 4;
  std::strcpy(rem[1].Text, "GYM");
  // Element 1 starts 36 bytes in, the size of one reminder, so the array has no gaps between its
  // elements.
  const char* bytes = reinterpret_cast<const char*>(rem) + 36;
  EXPECT_EQ(IntAt(*bytes, 4), 5);
  EXPECT_EQ(IntAt(*bytes, 8), 1);
  EXPECT_EQ(IntAt(*bytes, 12), 20200102);
  EXPECT_EQ(IntAt(*bytes, 16), 3600);
  EXPECT_EQ(IntAt(*bytes, 20), 3);
  EXPECT_EQ(IntAt(*bytes, 24), 4);
  EXPECT_STREQ(bytes + 28, "GYM");

  SHRMEXERCISESET s;
  std::int32_t* setFields[] = {
      &s.Timer1Enabled,   &s.Timer1,        &s.Timer2Enabled,   &s.Timer2,
      &s.Timer3Enabled,   &s.Timer3,        &s.HRLimit1Enabled, &s.HRLimit1Upper,
      &s.HRLimit1Lower,   &s.HRLimit2Enabled, &s.HRLimit2Upper, &s.HRLimit2Lower,
      &s.HRLimit3Enabled, &s.HRLimit3Upper, &s.HRLimit3Lower,   &s.MaxHRInUse,
      &s.MaxHR,           &s.IntervalsEnabled, &s.IntervalType, &s.IntervalCount,
      &s.IntervalEndHR,   &s.IntervalDistKm, &s.IntervalDistMiles, &s.RecoveryEnabled,
      &s.RecoveryType,    &s.RecoveryTime,  &s.RecoveryHR,      &s.RecoveryDistKm,
      &s.RecoveryDistMiles};
  s.ActiveSet = 7;
  for (std::size_t i = 0; i < std::size(setFields); ++i) *setFields[i] = 400 + int(i);
  EXPECT_EQ(IntAt(s, 8), 7);
  // The 29 ints run without a gap from offset 20 to 132, so their order in setFields is the order
  // in memory. Name has the eight bytes from 12 up to 20.
  for (std::size_t i = 0; i < std::size(setFields); ++i) EXPECT_EQ(IntAt(s, 20 + 4 * i), 400 + int(i));
  std::strcpy(s.Name, "RUN");
  EXPECT_STREQ(reinterpret_cast<const char*>(&s) + 12, "RUN");
}

// With an empty ini text and no exercises, every record must still be filled with usable defaults,
// and reading must not create the settings files.
TEST_F(HrmSimulatedMonitorTest, AnEmptyFolderIsAnS710WithDefaultsThatPassTheChecks) {
  CHrmSimulatedMonitor& m = Install(MakeFolder("empty", ""));
  SHRMLINK link = InfraredLink();
  SHRMIDENT ident;
  ASSERT_TRUE(m.StartIRCommunication(0x22, "IR"));
  ASSERT_TRUE(m.ReadMonitorInfo(&link, &ident));
  EXPECT_EQ(ident.Family, 12);
  EXPECT_EQ(ident.Variant, 34);
  EXPECT_EQ(ident.ExerciseCount, 0);

  SHRMUSER user;
  SHRMWATCH watch;
  SHRMBIKES bikes;
  ASSERT_TRUE(m.ReadUserSettings(&link, &user));
  ASSERT_TRUE(m.ReadWatchSettings(&link, &watch));
  ASSERT_TRUE(m.ReadBikesSettings(&link, &bikes));
  EXPECT_EQ(user.Size, 136);
  EXPECT_TRUE(m.CheckPolarCharString(user.Name));
  // Dates are packed as year, month and day in one number, so comparing them as ints also orders
  // them by time.
  EXPECT_GE(user.DateOfBirth, 19210101);
  EXPECT_LE(user.DateOfBirth, 20201231);
  EXPECT_TRUE(user.MaxHR >= 100 && user.MaxHR <= 240);
  EXPECT_TRUE(user.VO2max >= 10 && user.VO2max <= 95);
  EXPECT_TRUE(user.WeightKg >= 20 && user.WeightKg <= 199);
  EXPECT_TRUE(user.HeightCm >= 90 && user.HeightCm <= 211);
  EXPECT_TRUE(user.MonitorID >= 0 && user.MonitorID <= 99);
  EXPECT_EQ(watch.Time1HourMode, 0);
  EXPECT_EQ(watch.AlarmEnabled, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(m.CheckPolarCharString(bikes.Bike[i].BikeID));
    EXPECT_EQ(bikes.Bike[i].WheelSize, 2096);
    EXPECT_EQ(bikes.Bike[i].SensorPower, 0);
  }
  SHRMEXERCISESET set;
  ASSERT_TRUE(m.ReadExerciseSet(&link, 5, &set, 0));
  EXPECT_EQ(set.Size, 216);
  EXPECT_EQ(set.Timer1, 0);
  // Reading wrote nothing.
  EXPECT_FALSE(Exists(TempPath("empty/settings.ini")));
  EXPECT_FALSE(Exists(TempPath("empty/exercise-sets.ini")));
}

// Follows the exercises from listing through analysis and saving to deletion. The order matters,
// since a deletion renumbers the exercises that remain.
TEST_F(HrmSimulatedMonitorTest, ExercisesAnswerFromTheirFiles) {
  CHrmSimulatedMonitor& m = Install(MakeSampleFolder());
  SHRMLINK link = InfraredLink();
  SHRMIDENT ident;
  ASSERT_TRUE(m.StartIRCommunication(0x22, "IR"));
  ASSERT_TRUE(m.ReadMonitorInfo(&link, &ident));
  EXPECT_EQ(ident.ExerciseCount, 2);
  ASSERT_TRUE(m.ReadExercisesData(nullptr, 0));

  SHRMEXESUMMARY s;
  ASSERT_TRUE(m.GetExeFileInfo(0, &s));
  EXPECT_EQ(s.StartTime, 50864);
  EXPECT_EQ(s.Date, 20021120);
  EXPECT_EQ(s.Duration, 4395);
  EXPECT_EQ(s.HasSpeed, 1);
  EXPECT_EQ(s.HasAltitude, 1);
  EXPECT_EQ(s.HasCadence, 0);
  EXPECT_EQ(s.HasPower, 0);
  // Two exercises have the indexes 0 and 1, so 2 is the first one out of range.
  EXPECT_FALSE(m.GetExeFileInfo(2, &s));

  // Selects the exercise that the parameter, sample and lap calls below answer from; none of them
  // takes an exercise index.
  ASSERT_TRUE(m.AnalyzeFile(0, 0));
  // The same quantity can come back in another scale than in the summary: the start 50864 is
  // 508640 for id 10, and the duration 4395 is 4395000 for id 11. The unknown id 999 gives 0.
  const std::pair<int, int> params[] = {{9, 20021120}, {10, 508640}, {11, 4395000}, {12, 15},
                                        {13, 155},     {14, 120},    {36, 135},     {37, 218},
                                        {38, 299},     {39, 240},    {80, 0},       {81, 40},
                                        {999, 0}};
  for (auto [id, value] : params) {
    SCOPED_TRACE(id);
    EXPECT_EQ(m.GetRecParam(id), value);
  }
  ASSERT_EQ(m.GetNbrOfHRMSamples(), 294);
  EXPECT_EQ(m.GetHRMSamples(1, 0), 101);
  EXPECT_EQ(m.GetHRMSamples(2, 0), 42);
  EXPECT_EQ(m.GetHRMSamples(4, 0), 240);
  ASSERT_EQ(m.GetNbrOfIntTimes(), 5);
  // Lap times are in tenths of a second: 0:06:59.2 is 419.2 s, hence 4192.
  EXPECT_EQ(m.GetIntTimeData(0, 601), 4192);
  EXPECT_EQ(m.GetIntTimeData(0, 621), 40);
  EXPECT_EQ(m.GetIntTimeData(0, 612), 0);

  std::string copy = TempPath("copy.hrm");
  ASSERT_TRUE(m.SaveExerciseHRM(nullptr, copy.c_str(), 0));
  // The saved file must match the source byte for byte, so saving does not reformat it.
  EXPECT_EQ(ReadBytes(copy), ReadBytes(SamplePath("s710-cycling-metric.hrm")));
  // Saving fails when the target's folder does not exist.
  EXPECT_FALSE(m.SaveExerciseHRM(nullptr, TempPath("missing/x.hrm").c_str(), 0));

  // Deleting moves the file to the deleted folder and closes the gap: the exercise of 20040426
  // becomes index 0, and index 1 is then refused.
  ASSERT_TRUE(m.SendFileDeleteCommand(&link, 0, 0, 0, 0));
  EXPECT_TRUE(Exists(TempPath("monitor/deleted/a-s710.hrm")));
  ASSERT_TRUE(m.GetExeFileInfo(0, &s));
  EXPECT_EQ(s.Date, 20040426);
  EXPECT_FALSE(m.SendFileDeleteCommand(&link, 1, 0, 0, 0));
  // Index -1 deletes whatever exercises are left.
  ASSERT_TRUE(m.SendFileDeleteCommand(&link, -1, 0, 0, 0));
  EXPECT_TRUE(Exists(TempPath("monitor/deleted/b-s410.hrm")));
  EXPECT_EQ(m.GetFitnessFileCount(), 0);
  // Only deletions that succeeded are recorded; the refused index 1 is missing here.
  EXPECT_EQ(m.deleted, (std::vector<int>{0, -1}));
}

// Values in the section [Exercise 0] win over those of the file, for that exercise alone. No link
// is started, so exercise summaries and analysis do not depend on one.
TEST_F(HrmSimulatedMonitorTest, OverridesReplaceWhatTheFileGives) {
  CHrmSimulatedMonitor& m = Install(MakeSampleFolder(
      "[Monitor]\nFamily=12\n\n[Exercise 0]\nParam80=350\nParam133=1\nFlag10=1\n"));
  SHRMEXESUMMARY s;
  ASSERT_TRUE(m.GetExeFileInfoEx(0, 0, &s));
  // The same sample gives 0 here when nothing is overridden.
  EXPECT_EQ(s.HasCadence, 1);
  ASSERT_TRUE(m.AnalyzeFile_Fitness(0));
  EXPECT_EQ(m.GetRecParam(80), 350);
  EXPECT_EQ(m.GetRecParam(133), 1);
  ASSERT_TRUE(m.AnalyzeFile(1, 4));
  // Exercise 1 has no section, so the 350 set for exercise 0 must not carry over.
  EXPECT_EQ(m.GetRecParam(80), 0);
}

TEST_F(HrmSimulatedMonitorTest, WhatIsSentIsKeptForTheNextLink) {
  // Both kinds are needed: infrared for the exchanges and SonicLink for the sends near the end.
  std::string folder = MakeFolder("kept", "[Monitor]\nLinks=IrDA,SonicLink\n");
  SHRMLINK link = InfraredLink();
  {
    // This monitor is gone at the end of the block, so the second one can learn the settings only
    // from the folder.
    CHrmSimulatedMonitor m(folder);
    ASSERT_TRUE(m.StartIRCommunication(0x22, "IR"));
    SHRMUSER user = CHrmSimulatedMonitor::DefaultSettings().User;
    CopyRecordText(user.Name, sizeof user.Name, "ANN", 7);
    ASSERT_TRUE(m.SendUserSettings(&link, &user));
    SHRMBIKES bikes = CHrmSimulatedMonitor::DefaultSettings().Bikes;
    bikes.Bike[1].WheelSize = 2105;
    ASSERT_TRUE(m.SendBikesSettings(&link, &bikes));
    SHRMREMINDER rem;
    rem.Size = sizeof rem;
    rem.Number = 3;
    rem.Active = 1;
    CopyRecordText(rem.Text, sizeof rem.Text, "SWIM", 7);
    ASSERT_TRUE(m.SendReminder(&link, &rem));
    SHRMEXERCISESET set;
    // Reading the set first fills in its other fields, so only Timer1 and Name differ from what
    // the monitor held.
    ASSERT_TRUE(m.ReadExerciseSet(&link, 2, &set, 0));
    set.Timer1 = 600;
    CopyRecordText(set.Name, sizeof set.Name, "TEMPO", 7);
    ASSERT_TRUE(m.SendExerciseSet(&link, &set, 0));
    // The call log prints numbers in decimal, so 0x22 appears as 34. DefaultSettings leaves no
    // entry, which makes the user settings the second one.
    EXPECT_EQ(m.calls.front(), "StartIRCommunication(34, \"IR\")");
    EXPECT_EQ(m.calls[1], "SendUserSettings(\"ANN\")");
  }
  CHrmSimulatedMonitor second(folder);
  SHRMUSER user;
  EXPECT_FALSE(second.ReadUserSettings(&link, &user));  // no link yet
  ASSERT_TRUE(second.StartIRCommunication(0x22, "IR"));
  ASSERT_TRUE(second.ReadUserSettings(&link, &user));
  EXPECT_STREQ(user.Name, "ANN");
  SHRMBIKES bikes;
  ASSERT_TRUE(second.ReadBikesSettings(&link, &bikes));
  EXPECT_EQ(bikes.Bike[1].WheelSize, 2105);
  SHRMREMINDER rem;
  ASSERT_TRUE(second.ReadReminder(&link, 3, &rem));
  EXPECT_EQ(rem.Active, 1);
  EXPECT_STREQ(rem.Text, "SWIM");
  SHRMEXERCISESET set;
  ASSERT_TRUE(second.ReadExerciseSet(&link, 2, &set, 0));
  EXPECT_EQ(set.Timer1, 600);
  EXPECT_STREQ(set.Name, "TEMPO");
  // Set 1 was never sent and must keep its default, so sets are stored separately by number.
  ASSERT_TRUE(second.ReadExerciseSet(&link, 1, &set, 0));
  EXPECT_EQ(set.Timer1, 0);

  // Sends without a link go through only on a sound link block, and only
  // when the monitor speaks SonicLink.
  ASSERT_TRUE(second.EndIRCommunication(0));
  SHRMLINK sound;
  sound.Size = sizeof sound;
  sound.Sound = 1;
  // The link block is still the infrared one, and with the link ended the send is refused.
  EXPECT_FALSE(second.SendUserSettings(&link, &user));
  EXPECT_TRUE(second.SendUserSettings(&sound, &user));
  EXPECT_FALSE(second.ReadWatchSettings(&sound, nullptr));
  CHrmSimulatedMonitor noSound(MakeFolder("nosound", "[Monitor]\nLinks=IrDA\n"));
  EXPECT_FALSE(noSound.SendUserSettings(&sound, &user));
}

// Each call here needs StartIRCommunication first, and that includes loading the exercises and
// deleting one, even though the folder does hold exercises.
TEST_F(HrmSimulatedMonitorTest, ReadsFailWithoutAStartedLink) {
  CHrmSimulatedMonitor& m = Install(MakeSampleFolder());
  SHRMLINK link = InfraredLink();
  SHRMIDENT ident;
  SHRMUSER user;
  SHRMWATCH watch;
  SHRMREMINDER rem;
  SHRMEXERCISESET set;
  EXPECT_FALSE(m.ReadMonitorInfo(&link, &ident));
  EXPECT_FALSE(m.ReadUserSettings(&link, &user));
  EXPECT_FALSE(m.ReadWatchSettings(&link, &watch));
  EXPECT_FALSE(m.ReadReminder(&link, 0, &rem));
  EXPECT_FALSE(m.ReadExerciseSet(&link, 1, &set, 0));
  EXPECT_FALSE(m.ReadExercisesData(nullptr, 0));
  EXPECT_FALSE(m.SendFileDeleteCommand(&link, 0, 0, 0, 0));
}

// A start succeeds only if the kind, the port name and the monitor's Links agree. Kind 2 accepts
// "COM3:" with its colon but not "USB1", and listing SonicLink alone does not allow an infrared
// start.
TEST_F(HrmSimulatedMonitorTest, LinksStartOnlyOnTheKindsTheMonitorSpeaks) {
  struct Case {
    const char* links;
    int kind;
    const char* port;
    bool starts;
  } cases[] = {
      {"IrDA,USB,COM,SonicLink", 0x22, "IR", true}, {"IrDA", 0x22, "COM1", false},
      {"USB", 0x12, "USB1", true},                  {"IrDA", 0x12, "USB1", false},
      {"COM", 2, "COM3:", true},                    {"COM", 2, "USB1", false},
      {"SonicLink", 0x22, "IR", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.links) + " " + c.port);
    // The folder is made anew in each round, since the ini text carries the Links under test.
    CHrmSimulatedMonitor m(MakeFolder("links", std::string("[Monitor]\nLinks=") + c.links + "\n"));
    EXPECT_EQ(m.StartIRCommunication(c.kind, c.port) != 0, c.starts);
  }
  CHrmSimulatedMonitor usb(MakeFolder("usb", "[Monitor]\nLinks=USB\n"));
  EXPECT_EQ(usb.TestUSBPort(), 0);
  EXPECT_EQ(usb.IsIrDAConnected(), 0);
  // TestUSBPort in the ini sets the answer of the call with that name, here -10 in place of the 0
  // given by the monitor with USB.
  CHrmSimulatedMonitor noUsb(MakeFolder("nousb", "[Monitor]\nLinks=IrDA\nTestUSBPort=-10\n"));
  EXPECT_EQ(noUsb.TestUSBPort(), -10);
  EXPECT_EQ(noUsb.IsIrDAConnected(), 1);
}

// Lower case, digits, spaces and the listed signs pass, and so does an empty string. The accented
// letter, underscore and exclamation mark do not.
TEST_F(HrmSimulatedMonitorTest, CheckPolarCharStringAcceptsWhatAMonitorShows) {
  CHrmSimulatedMonitor m(MakeFolder("chars", ""));
  for (const char* ok : {"Run 10K", "A-1 (2)", "-%/()*+.:?", ""}) EXPECT_TRUE(m.CheckPolarCharString(ok)) << ok;
  for (const char* bad : {"é", "_", "!"}) EXPECT_FALSE(m.CheckPolarCharString(bad)) << bad;
}

TEST_F(HrmSimulatedMonitorTest, SonicLinkAnswersWaitingThenArrived) {
  CHrmSimulatedMonitor m(MakeFolder("sound", "[Monitor]\nFamily=9\nSonicLinkPolls=3\n",
                                    {{"s410-sample.hrm", "a.hrm"}}));
  std::vector<int> answers;
  // SonicLinkPolls=3 makes the first three calls answer 2, still waiting, and the fourth 1,
  // arrived.
  for (int i = 0; i < 4; ++i) answers.push_back(m.ReadSonicLinkData(nullptr, 9, 0, 1, 0));
  EXPECT_EQ(answers, (std::vector<int>{2, 2, 2, 1}));
  EXPECT_EQ(m.GetRecParam(9), 20040426);  // exercise 0 is analysed
  // The ini says Family=9, so asking for 12 gives 0 although the data has already arrived.
  EXPECT_EQ(m.ReadSonicLinkData(nullptr, 12, 0, 1, 0), 0);
  // The family matches this time, but Links lacks SonicLink, so the answer is again 0.
  CHrmSimulatedMonitor noSound(MakeFolder("nosound", "[Monitor]\nFamily=9\nLinks=IrDA\n"));
  EXPECT_EQ(noSound.ReadSonicLinkData(nullptr, 9, 0, 1, 0), 0);
}

// FailNext spoils a single call and FailAlways goes on failing. Script hands out its answers in
// order, -10 then 3, after which the usual answer 0 returns.
TEST_F(HrmSimulatedMonitorTest, InjectedFailuresAndScriptsTakeThePlaceOfAnswers) {
  CHrmSimulatedMonitor m(MakeFolder("inject", ""));
  m.FailNext("StartIRCommunication");
  EXPECT_FALSE(m.StartIRCommunication(0x22, "IR"));
  EXPECT_TRUE(m.StartIRCommunication(0x22, "IR"));
  m.FailAlways("ResetIRCommunication");
  EXPECT_FALSE(m.ResetIRCommunication(0));
  EXPECT_FALSE(m.ResetIRCommunication(0));
  m.Script("TestUSBPort", {-10, 3});
  EXPECT_EQ(m.TestUSBPort(), -10);
  EXPECT_EQ(m.TestUSBPort(), 3);
  EXPECT_EQ(m.TestUSBPort(), 0);
  m.SetComText(2, "Connecting...        ");
  // The text is recorded under its number with the trailing spaces kept.
  EXPECT_EQ(m.texts[2], std::vector<std::string>{"Connecting...        "});
}

TEST_F(HrmSimulatedMonitorTest, TheFactoryFindsNoMonitorWithoutAnExistingFolder) {
  // Must come first, as these names form the registry path under which the folder is looked up;
  // the key created below has to match them.
  SetAppRegistryNames("Quorvel", "ZOLM");
  HKEY root;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Devices", root), 0);
  // An empty value and a path to a folder that does not exist must both lead to the monitor that
  // answers every call with failure.
  for (const std::string& value : {std::string(), TempPath("missing")}) {
    SCOPED_TRACE(value);
    ASSERT_EQ(RegSetString(root, "MonitorFolder", value), 0);
    // Resetting before GetHrmCom makes the factory choose again, now with the value just stored.
    ResetHrmCom();
    IHrmCom& com = GetHrmCom();
    // A dynamic_cast on a pointer gives null for another type, so this tells which class the
    // factory picked.
    EXPECT_NE(dynamic_cast<CHrmNoMonitor*>(&com), nullptr);
    EXPECT_EQ(com.StartIRCommunication(0x22, "IR"), 0);
    EXPECT_EQ(com.IsIrDAConnected(), 0);
    EXPECT_EQ(com.TestUSBPort(), -1);
    EXPECT_EQ(com.ReadSonicLinkData(nullptr, 9, 0, 1, 0), 0);
  }
  ASSERT_EQ(RegSetString(root, "MonitorFolder", MakeFolder("real", "")), 0);
  ResetHrmCom();
  EXPECT_NE(dynamic_cast<CHrmSimulatedMonitor*>(&GetHrmCom()), nullptr);
  // Drops the monitor tied to this test's folder, so it is not left for a later test.
  ResetHrmCom();
}

}  // namespace
