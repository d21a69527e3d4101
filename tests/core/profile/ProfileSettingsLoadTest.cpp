// Loading and saving the current profile's settings: the defaults, the value
// names, the personal block and its row in the diary, and "LastUse".
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "tests/core/ProfileTest.h"

namespace {

// Every value below a key, as "section\name" -> value; sections one level
// deep.
std::map<std::string, RegValue> AllValues(const std::string& path) {
  std::map<std::string, RegValue> values;
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, path, key, false) != 0) return values;
  std::string section;
  for (DWORD s = 0; RegEnumKey(key, s, section) == 0; ++s) {
    HKEY sub;
    if (RegOpenKey(key, section, sub, false) != 0) continue;
    std::string name;
    for (DWORD v = 0; RegEnumValue(sub, v, name) == 0; ++v)
      RegQueryValue(sub, name, values[section + "\\" + name]);
  }
  return values;
}

std::vector<BYTE> LittleEndianWords(std::initializer_list<std::uint32_t> words) {
  std::vector<BYTE> bytes;
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(w >> (8 * i)));
  return bytes;
}

std::uint32_t FloatBits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

}  // namespace

class ProfileSettingsLoad : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    SetClockForTest(CTime(2024, 3, 10, 9, 30, 0).GetTime());
    ASSERT_TRUE(profile().CreateProfile("Ann"));  // id 1, the data layer's profile
  }
  void AddPersonalRow(const std::vector<BYTE>& blob) {
    CTypedName row(kTypeProfile);
    row.Id = kPersonalRowId;
    row.Name = "Profile";
    row.Local = "Ann";
    row.Blob = BLOBEX(blob.data(), blob.size());
    ASSERT_TRUE(db().StampAndAddTypedName(row));
  }
};

TEST_F(ProfileSettingsLoad, NothingStoredGivesTheDefaults) {
  profile().LoadSettings();
  const CUserProfile& p = profile();
  struct Case {
    const char* name;
    long long actual, expected;
  } const cases[] = {
      {"Gender", p.Gender, -1},
      {"Year", p.Year, 0},
      {"ActivityLevel", p.ActivityLevel, 0},
      {"PrefUnits", p.PrefUnits, 1},
      {"PrefFirstWeekday", p.PrefFirstWeekday, 1},
      {"UsePrevSets", p.UsePrevSets, 1},
      {"UpdateMaxWeight", p.UpdateMaxWeight, 1},
      {"Use3DEffect", p.Use3DEffect, 1},
      {"ShowAvg", p.ShowAvg, 1},
      {"ShowBpClass", p.ShowBpClass, 1},
      {"ShowTotalWeigthStrength", p.ShowTotalWeigthStrength, 0},
      {"PaceGraphUnit", p.PaceGraphUnit, -1},
      {"DefaultStartupImage", p.DefaultStartupImage, 1},
      {"ColorScheme", p.ColorScheme, 13},
      {"CustomColor1", p.CustomColor1, 0xE0D0C0},
      {"CustomColor2", p.CustomColor2, 0x3898FF},
      {"Detailed", p.Detailed, 1},
      {"LastUse", p.LastUse, 0},
      {"ExerciseCol0", p.ExerciseCol[0], 180},
      {"ExerciseCol3", p.ExerciseCol[3], 60},
      {"ExerciseCol entry 4", p.ExerciseCol[4], 40},
      {"ExerciseCol entry 5", p.ExerciseCol[5], -1},
      {"IntervalCol2", p.IntervalCol[2], 40},
      {"IntervalCol4", p.IntervalCol[4], -1},
      {"ReportCol0", p.ReportCol[0], 120},
      {"ReportCol7", p.ReportCol[7], 32},
      {"ReportCol10", p.ReportCol[10], -1},
      {"TrainingSummary", p.PeriodTrainingSummary, 8},
      {"MyHealth", p.PeriodMyHealth, 8},
      {"Graphs", p.PeriodGraphs, 8},
      {"Report", p.PeriodReport, 8},
      {"SummaryLayouts", p.SummaryLayouts[0], 4},
      {"SummaryLayout1", p.SummaryLayouts[1], 6},
      {"SummaryLayout2", p.SummaryLayouts[2], 7},
      {"SummaryLayout3", p.SummaryLayouts[3], 4},
      {"SummaryLayout4", p.SummaryLayouts[4], 2},
      {"SummaryLayout5", p.SummaryLayouts[5], -1},
      {"SummaryLayout6", p.SummaryLayouts[6], -1},
      {"JournalView", p.JournalView, 15},
      {"DailyNutrient", p.DailyNutrient, 2},
      {"CalendarView", p.CalendarView, 150},
      {"ReportView", p.ReportView, -1},
      {"GraphView", p.GraphView, -1},
      {"PrefNutrients", p.PrefNutrients, 15},
      {"PrefMarkers", p.PrefMarkers, 3},
      {"HrColor", p.HrColor, 192},
      {"Goal Type", p.Goal.Type, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual) << c.name;
  EXPECT_EQ(0.0f, p.Height);
  EXPECT_EQ(0.0f, p.Weight);
  EXPECT_EQ("", p.StartupImage);

  // The unit default follows the locale's measurement system.
  SetMeasurement(EMeasurement::US);
  profile().LoadSettings();
  EXPECT_EQ(0, profile().PrefUnits);
  profile().ResetPersonalData();
  EXPECT_EQ(0, profile().PrefUnits);
}

TEST_F(ProfileSettingsLoad, WithoutAKeyEverySettingTakesItsDefault) {
  profile().CloseKey();
  profile().Id = 5;  // no key stored
  profile().CalendarView = 3;
  profile().ShowAvg = 0;
  profile().LoadSettings();
  EXPECT_EQ(150, profile().CalendarView);
  EXPECT_EQ(1, profile().ShowAvg);
}

TEST_F(ProfileSettingsLoad, AStoredZeroCountsAsMissingOnlyInCoords) {
  SetDword(1, "Coords", "ReportCol0", 0);
  SetDword(1, "Coords", "ReportCol1", 75);
  SetDword(1, "Profile", "ShowAvg", 0);
  SetDword(1, "Runtime", "CalendarView", 0);
  profile().LoadSettings();
  EXPECT_EQ(120, profile().ReportCol[0]);
  EXPECT_EQ(75, profile().ReportCol[1]);
  EXPECT_EQ(0, profile().ShowAvg);
  EXPECT_EQ(0, profile().CalendarView);
}

TEST_F(ProfileSettingsLoad, ExerciseColumnsFourAndFiveSwapTheirNames) {
  SetDword(1, "Coords", "ExerciseCol4", 77);
  SetDword(1, "Coords", "ExerciseCol5", 55);
  profile().LoadSettings();
  EXPECT_EQ(55, profile().ExerciseCol[4]);
  EXPECT_EQ(77, profile().ExerciseCol[5]);

  profile().ExerciseCol[4] = 41;
  profile().ExerciseCol[5] = 42;
  profile().SaveSettings();
  EXPECT_EQ(41u, Dword(1, "Coords", "ExerciseCol5"));
  EXPECT_EQ(42u, Dword(1, "Coords", "ExerciseCol4"));
}

TEST_F(ProfileSettingsLoad, HeightAndWeightAreStoredInHundredths) {
  profile().Height = 175.5f;
  profile().Weight = 80.25f;
  profile().SaveSettings();
  EXPECT_EQ(17550u, Dword(1, "Profile", "Height"));
  EXPECT_EQ(8025u, Dword(1, "Profile", "Weight"));

  // Values that are not exact in binary still round to the nearest hundredth.
  profile().Height = 175.49f;
  profile().Weight = 72.35f;
  profile().SaveSettings();
  EXPECT_EQ(17549u, Dword(1, "Profile", "Height"));
  EXPECT_EQ(7235u, Dword(1, "Profile", "Weight"));

  ASSERT_EQ(0, Exec("DELETE FROM Typed_Name WHERE Id=25007"));
  SetDword(1, "Profile", "Height", 17549);
  SetDword(1, "Profile", "Weight", 6001);
  profile().LoadSettings();
  EXPECT_FLOAT_EQ(175.49f, profile().Height);
  EXPECT_FLOAT_EQ(60.01f, profile().Weight);
}

// Every value the saver writes is read back by the loader under the same
// name, so a save after a load changes nothing but "LastUse".
TEST_F(ProfileSettingsLoad, EveryStoredValueRoundTrips) {
  profile().SaveSettings();
  const std::string path = GetProfileKeyPath(1);
  std::map<std::string, RegValue> values = AllValues(path);
  EXPECT_EQ(101u, values.size());
  for (const char* name :
       {"Profile\\ShowTotalWeigthStrength", "Profile\\Use1DecWithBodyWeight",
        "TrainingZones\\MaxHR", "TrainingZones\\ShowZonesPct", "Runtime\\LastUse",
        "Coords\\ReportCol10", "Layout\\SummaryLayout6", "HRM\\HRM Files", "HRM\\HrColor",
        "Goal\\End", "Diet\\Page", "Food\\LastFoodItem", "Period\\MyHealth"})
    EXPECT_EQ(1u, values.count(name)) << name;

  // A distinct value in each, then load and save again.
  DWORD n = 1000;
  for (auto& [name, value] : values) {
    const auto slash = name.find('\\');
    HKEY key;
    ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, path + "\\" + name.substr(0, slash), key, true));
    if (value.type == REG_SZ) {
      ASSERT_EQ(0, RegSetString(key, name.substr(slash + 1), "text " + std::to_string(n)));
    } else {
      ASSERT_EQ(REG_DWORD, value.type) << name;
      ASSERT_EQ(0, RegSetDword(key, name.substr(slash + 1), n));
    }
    ++n;
  }
  const std::map<std::string, RegValue> stored = AllValues(path);
  ASSERT_EQ(0, Exec("DELETE FROM Typed_Name WHERE Id=25007"));
  profile() = CUserProfile();
  ASSERT_TRUE(profile().OpenProfile(1));
  profile().LoadSettings();
  SetClockForTest(ClockNow() + 3600);
  profile().SaveSettings();
  const std::map<std::string, RegValue> saved = AllValues(path);
  ASSERT_EQ(stored.size(), saved.size());
  for (const auto& [name, value] : stored) {
    if (name == "Runtime\\LastUse") continue;
    EXPECT_TRUE(value.type == saved.at(name).type && value.data == saved.at(name).data) << name;
  }
}

// The viewer shares the profile's key: a value another program wrote while
// the diary ran survives the diary's save unless the diary changed that
// value itself; a value the key lost is written again.
TEST_F(ProfileSettingsLoad, ASaveWritesOnlyWhatThisProgramChanged) {
  profile().LoadSettings();  // the defaults, which the key lacks: all written
  profile().SaveSettings();
  ASSERT_EQ(8u, Dword(1, "Period", "Graphs"));
  SetDword(1, "HRM", "HrColor", 0x112233);    // the viewer's new colour
  SetDword(1, "Runtime", "CalendarView", 7);  // changed elsewhere and here
  profile().CalendarView = 200;
  HKEY period;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(1) + "\\Period", period, true));
  ASSERT_EQ(0, RegDeleteValue(period, "Graphs"));
  SetClockForTest(ClockNow() + 60);
  profile().SaveSettings();
  EXPECT_EQ(0x112233u, Dword(1, "HRM", "HrColor"));
  EXPECT_EQ(200u, Dword(1, "Runtime", "CalendarView"));
  EXPECT_EQ(8u, Dword(1, "Period", "Graphs"));
  EXPECT_EQ(static_cast<DWORD>(ClockNow()), Dword(1, "Runtime", "LastUse"));

  // The diary's own change of the colour is written once; a later change by
  // the viewer is kept by the next save.
  profile().HrColor = 0x445566;
  profile().SaveSettings();
  EXPECT_EQ(0x445566u, Dword(1, "HRM", "HrColor"));
  SetDword(1, "HRM", "HrColor", 0x778899);
  profile().SaveSettings();
  EXPECT_EQ(0x778899u, Dword(1, "HRM", "HrColor"));
}

TEST_F(ProfileSettingsLoad, SavingWritesLastUseAsNowAndNothingWithoutAProfile) {
  profile().LastUse = 12345;
  profile().SaveSettings();
  EXPECT_EQ(static_cast<DWORD>(ClockNow()), Dword(1, "Runtime", "LastUse"));
  EXPECT_EQ(1u, ProfilesDword("ProfileID"));
  SetDword(1, "Runtime", "LastUse", 777);
  profile().LoadSettings();
  EXPECT_EQ(777, profile().LastUse);

  // No profile: not even "ProfileID", and no row.
  ASSERT_EQ(0, Exec("DELETE FROM Typed_Name"));
  const std::string hive = ReadWholeFile(home().UserHive());
  profile().CloseKey();
  profile().SaveSettings();
  EXPECT_EQ(hive, ReadWholeFile(home().UserHive()));
  EXPECT_EQ(0, RowCount("Typed_Name"));
}

TEST_F(ProfileSettingsLoad, AProfileWithoutItsKeyGetsItOnTheNextSave) {
  profile().CloseKey();
  EXPECT_FALSE(profile().OpenProfile(3));
  profile().LoadSettings();
  EXPECT_EQ(150, profile().CalendarView);
  profile().SaveSettings();
  EXPECT_TRUE(KeyExists(GetProfileKeyPath(3)));
  EXPECT_EQ(150u, Dword(3, "Runtime", "CalendarView"));
  EXPECT_EQ(3u, ProfilesDword("ProfileID"));
}

TEST_F(ProfileSettingsLoad, SaveAddsThePersonalRowOnceWithTheElevenFields) {
  CUserProfile& p = profile();
  p.Gender = 1;
  p.Height = 180.5f;
  p.Year = 1984;
  p.ActivityLevel = 2;
  p.MaxHR = 187;
  p.Weight = 80.25f;
  p.WeightDate = 1700000000;
  p.PrefUnits = 0;
  p.EnergyUnit = 1;
  p.Use1DecWithBodyWeight = 1;
  p.PrefFirstWeekday = 2;
  p.SaveSettings();

  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25007"));
  EXPECT_EQ("Profile", QueryText("SELECT Name FROM Typed_Name WHERE Id=25007"));
  EXPECT_EQ("Ann", QueryText("SELECT Local FROM Typed_Name WHERE Id=25007"));
  const std::vector<BYTE> expected = LittleEndianWords(
      {1, FloatBits(180.5f), 1984, 2, 187, FloatBits(80.25f), 1700000000, 0, 1, 1, 2});
  EXPECT_EQ(std::string(expected.begin(), expected.end()), PersonalBlob());
  const auto stamp = QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25007");

  // Nothing changed: the row is not written again.
  SetClockForTest(ClockNow() + 86400);
  p.SaveSettings();
  EXPECT_EQ(stamp, QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25007"));

  // A change updates the same row.
  p.Weight = 79.5f;
  p.SaveSettings();
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25007"));
  EXPECT_NE(stamp, QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25007"));
  EXPECT_EQ(7950u, Dword(1, "Profile", "Weight"));
}

TEST_F(ProfileSettingsLoad, ThePersonalRowOverridesTheStoreAndIsWrittenBack) {
  for (const char* name : {"Gender", "Year", "ActivityLevel", "WeightDate", "PrefUnits",
                           "EnergyUnit", "Use1DecWithBodyWeight", "PrefFirstWeekday"})
    SetDword(1, "Profile", name, 99);
  SetDword(1, "Profile", "Height", 10000);
  SetDword(1, "Profile", "Weight", 10000);
  SetDword(1, "TrainingZones", "MaxHR", 99);
  std::vector<BYTE> blob = LittleEndianWords(
      {0, FloatBits(165.0f), 1990, 1, 0, FloatBits(58.5f), 0, 1, 0, 0, 1});
  blob.push_back(0xEE);  // a longer blob counts by its first 44 bytes
  AddPersonalRow(blob);

  profile().LoadSettings();
  const CUserProfile& p = profile();
  EXPECT_EQ(0, p.Gender);
  EXPECT_FLOAT_EQ(165.0f, p.Height);
  EXPECT_EQ(1990, p.Year);
  EXPECT_EQ(1, p.ActivityLevel);
  EXPECT_EQ(0, p.MaxHR);
  EXPECT_FLOAT_EQ(58.5f, p.Weight);
  EXPECT_EQ(1, p.PrefUnits);
  EXPECT_EQ(0, p.EnergyUnit);
  EXPECT_EQ(1, p.PrefFirstWeekday);
  ASSERT_TRUE(p.PersonalRow);
  EXPECT_EQ(kPersonalRowId, p.PersonalRow->Id);

  const auto stamp = QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25007");
  SetClockForTest(ClockNow() + 86400);
  profile().SaveSettings();
  EXPECT_EQ(stamp, QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25007"));
  EXPECT_EQ(0u, Dword(1, "Profile", "Gender"));
  EXPECT_EQ(16500u, Dword(1, "Profile", "Height"));
  EXPECT_EQ(1990u, Dword(1, "Profile", "Year"));
  EXPECT_EQ(0u, Dword(1, "TrainingZones", "MaxHR"));
  EXPECT_EQ(5850u, Dword(1, "Profile", "Weight"));
  EXPECT_EQ(1u, Dword(1, "Profile", "PrefFirstWeekday"));
}

// A row whose blob is too short is not taken, but its Id is kept: the next
// save updates it instead of failing to add a second row with the same Id.
TEST_F(ProfileSettingsLoad, AShortPersonalRowIsReplacedOnTheNextSave) {
  SetDword(1, "Profile", "Year", 1975);
  AddPersonalRow(std::vector<BYTE>(20, 0x11));
  EXPECT_FALSE(profile().LoadPersonalData());
  profile().LoadSettings();
  EXPECT_EQ(1975, profile().Year);

  profile().SaveSettings();
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25007"));
  const std::string blob = PersonalBlob();
  ASSERT_EQ(44u, blob.size());
  EXPECT_EQ(1975, static_cast<unsigned char>(blob[8]) | static_cast<unsigned char>(blob[9]) << 8);
}

// A write of the personal row that fails is tried again by the next save;
// otherwise the row would keep the old block, which the next load prefers to
// the store.
TEST_F(ProfileSettingsLoad, AFailedPersonalRowWriteIsRetriedByTheNextSave) {
  const auto refuse = [this](const char* when) {
    ASSERT_EQ(0, Exec(std::string("CREATE TRIGGER refuse BEFORE ") + when +
                      " ON Typed_Name BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  };
  const auto allow = [this] { ASSERT_EQ(0, Exec("DROP TRIGGER refuse")); };

  profile().Year = 1980;
  refuse("INSERT");
  profile().SaveSettings();
  EXPECT_EQ(0, RowCount("Typed_Name", "Id=25007"));
  allow();
  profile().SaveSettings();
  ASSERT_EQ(44u, PersonalBlob().size());

  profile().Year = 1985;
  refuse("UPDATE");
  profile().SaveSettings();
  allow();
  profile().SaveSettings();
  profile().Year = 0;
  profile().LoadSettings();
  EXPECT_EQ(1985, profile().Year);
}

// The settings rows in the diary belong to the profile its data layer is on:
// another profile's personal block is neither read from them nor written
// into them.
TEST_F(ProfileSettingsLoad, ThePersonalRowFollowsTheDataLayersProfile) {
  AddPersonalRow(LittleEndianWords({1, FloatBits(170.0f), 1980, 1, 0, FloatBits(70.0f), 0, 1,
                                    0, 0, 1}));
  g_currentProfileId = 2;
  profile().LoadSettings();
  EXPECT_EQ(-1, profile().Gender);
  profile().Year = 2001;
  profile().SaveSettings();
  g_currentProfileId = 1;
  EXPECT_TRUE(profile().LoadPersonalData());
  EXPECT_EQ(1980, profile().Year);

  // Without a diary the store alone holds the block.
  SetDiaryDatabase(nullptr);
  profile().LoadSettings();
  EXPECT_EQ(2001, profile().Year);
  EXPECT_FALSE(profile().PersonalRow);
}

TEST_F(ProfileSettingsLoad, StartupImageSettingsAloneLoadBeforeTheWindow) {
  SetDword(1, "Profile", "DefaultStartupImage", 0);
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(1) + "\\Profile", key));
  ASSERT_EQ(0, RegSetString(key, "StartupImage", "/pictures/run.png"));
  profile().CalendarView = 0;
  LoadStartupImageSettings();
  EXPECT_EQ(0, profile().DefaultStartupImage);
  EXPECT_EQ("/pictures/run.png", profile().StartupImage);
  EXPECT_EQ(0, profile().CalendarView);

  ASSERT_EQ(0, RegDeleteValue(key, "DefaultStartupImage"));
  LoadStartupImageSettings();
  EXPECT_EQ(1, profile().DefaultStartupImage);
}

TEST_F(ProfileSettingsLoad, PersonalBlockPacksFieldByField) {
  CUserProfile p;
  p.Gender = -1;
  p.Height = 1.5f;
  p.Year = 0x01020304;
  p.PrefFirstWeekday = 7;
  const auto block = p.PackPersonalBlock();
  const std::vector<BYTE> expected =
      LittleEndianWords({0xFFFFFFFF, FloatBits(1.5f), 0x01020304, 0, 0, 0, 0, 0, 0, 0, 7});
  EXPECT_EQ(expected, std::vector<BYTE>(block.begin(), block.end()));
  CUserProfile q;
  q.UnpackPersonalBlock(block.data());
  EXPECT_EQ(block, q.PackPersonalBlock());
}
