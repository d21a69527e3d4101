// The viewer's settings: the diary's current profile, the chart values with
// their defaults, the write-back of the viewer's own values only, and the
// training zones from the legacy data source with the built-in fallback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/legacy/LegacySettings.h"
#include "platform/Folders.h"
#include "tests/core/LegacyFixture.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/HRMDoc.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerState.h"

namespace {

// Every value of the table as (name, value), in the table's order.
std::vector<std::pair<std::string, long long>> Values(const CViewerProfile& p) {
  // Height and weight are compared in hundredths, as they are stored (17550 for 175.5), so the
  // whole table fits one integer type. The cast cuts off rather than rounds, which does not matter
  // for the zeros expected where this is used.
  return {{"Gender", p.m_nGender},
          {"BMR", p.m_nBMR},
          {"Height", static_cast<long long>(p.m_fHeight * 100)},
          {"Weight", static_cast<long long>(p.m_fWeight * 100)},
          {"WeightDate", p.m_nWeightDate},
          {"Year", p.m_nYear},
          {"ActivityLevel", p.m_nActivityLevel},
          {"PrefUnits", p.m_nPrefUnits},
          {"EnergyUnit", p.m_nEnergyUnit},
          {"PrefFirstWeekday", p.m_nPrefFirstWeekday},
          {"Use2DecWithDist", p.m_bUse2DecWithDist},
          {"MaxHR", p.m_nMaxHR},
          {"HrColor", p.m_clrHR},
          {"CorrectCurves", p.m_bCorrectCurves},
          {"ShowLaps", p.m_bShowLaps},
          {"Background", p.m_nBackground},
          {"CurveToFill", p.m_nCurveToFill},
          {"HRinPct", p.m_bHRinPct},
          {"SpeedScaleMax", p.m_nSpeedScaleMax},
          {"AltScaleMax", p.m_nAltScaleMax},
          {"PowerScaleMax", p.m_nPowerScaleMax},
          {"SpeedColor", p.m_clrSpeed},
          {"CadenceColor", p.m_clrCadence},
          {"AltitudeColor", p.m_clrAltitude},
          {"PowerColor", p.m_clrPower},
          {"PowerIndexColor", p.m_clrPowerIndex},
          {"LRBalColor", p.m_clrLRBal},
          {"UseThickLines", p.m_bUseThickLines}};
}

// What Values gives for a profile with nothing stored. The two lists are compared pair by pair, so
// a new setting has to be added to both at the same place. PrefUnits is the one value passed in,
// because its default follows the locale: 0 for the United States, 1 for a metric country.
std::vector<std::pair<std::string, long long>> Defaults(int prefUnits) {
  return {{"Gender", -1},          {"BMR", 0},
          {"Height", 0},           {"Weight", 0},
          {"WeightDate", 0},       {"Year", 0},
          {"ActivityLevel", 0},    {"PrefUnits", prefUnits},
          {"EnergyUnit", 0},       {"PrefFirstWeekday", 1},
          {"Use2DecWithDist", 0},
          {"MaxHR", 0},            {"HrColor", 0x0000C0},
          {"CorrectCurves", 0},    {"ShowLaps", 1},
          {"Background", 0},       {"CurveToFill", -1},
          {"HRinPct", 0},          {"SpeedScaleMax", 2500},
          {"AltScaleMax", 1000},   {"PowerScaleMax", 1000},
          {"SpeedColor", 0x000000}, {"CadenceColor", 0xA05000},
          {"AltitudeColor", 0x208000}, {"PowerColor", 0x5C5C44},
          {"PowerIndexColor", 0x808060}, {"LRBalColor", 0xACAC8D},
          {"UseThickLines", 0}};
}

using ViewerSettings = ViewerTest;

TEST_F(ViewerSettings, WithoutAProfileEveryValueIsItsDefault) {
  for (bool us : {false, true}) {
    SCOPED_TRACE(us ? "US locale" : "metric locale");
    CFixedLocaleProvider locale(us ? SLocaleAnswers::UnitedStates() : SLocaleAnswers::Germany());
    // Put in place before the profile exists, so whichever step asks for the units gets this
    // locale.
    SetLocaleProvider(&locale);
    CViewerProfile profile;
    // -1 asks for the current profile. There is none here, so the load fails and the id stays -1.
    EXPECT_FALSE(profile.Load(-1));
    EXPECT_EQ(-1, profile.m_nId);
    profile.ReadSettings();
    EXPECT_EQ(Defaults(us ? 0 : 1), Values(profile));
    profile.SaveSettings();
    // Without a profile a save must write nothing. Had it written the default colour, 0x0000C0
    // would read back as 192.
    EXPECT_EQ(-12345, StoredValue(-1, "HRM", "HrColor"));
    // The provider is handed over as a pointer to a local of this loop. The fixture's own one goes
    // back in before that local is destroyed.
    SetLocaleProvider(&locale_);
  }
}

TEST_F(ViewerSettings, LoadsTheCurrentProfileAndItsFolder) {
  MakeAnn();
  SetValue(3, "Profile", "Height", 17550);
  SetValue(3, "HRM", "SpeedScaleMax", 833);
  SetValue(3, "Profile", "Use2DecWithDist", 1);  // the diary's "two decimals with distance"
  CViewerProfile profile;
  EXPECT_TRUE(profile.Load(-1));
  // The id asked for was -1; after the load it is the current profile's real one, which the later
  // reads and saves go by.
  EXPECT_EQ(3, profile.m_nId);
  EXPECT_EQ("Ann", profile.m_strName);
  const std::string folder = home().DocumentsDir() + "/Quorvel/Ann";
  // Loading alone creates the folder named after the profile, before any setting is read.
  EXPECT_TRUE(IsDirectory(folder));
  EXPECT_EQ(folder, profile.GetDataFolder());
  // Reading the values is a step of its own after Load, which has settled whose values they are.
  profile.ReadSettings();
  EXPECT_FLOAT_EQ(175.5f, profile.m_fHeight);
  EXPECT_EQ(833, profile.m_nSpeedScaleMax);
  EXPECT_EQ(1, profile.m_bUse2DecWithDist);
}

// The charts divide by the scales: a stored 0 or below is not taken.
TEST_F(ViewerSettings, ScalesOfZeroOrBelowReadAsDefaults) {
  MakeAnn();
  // Stored values are unsigned but taken as signed: 0xFFFFFFFF is -1 and 0x80000000 the lowest
  // int, so both give the default. 1 is the smallest scale that is kept.
  const struct {
    const char* name;
    DWORD stored;
    int expected;
  } cases[] = {{"SpeedScaleMax", 0, 2500},           {"AltScaleMax", 0, 1000},
               {"PowerScaleMax", 0, 1000},           {"SpeedScaleMax", 0xFFFFFFFF, 2500},
               {"AltScaleMax", 0x80000000u, 1000},   {"PowerScaleMax", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.stored);
    SetValue(3, "HRM", c.name, c.stored);
    // A new profile for each case, so no scale read in an earlier one can stand in for this one's.
    CViewerProfile profile;
    profile.Load(-1);
    profile.ReadSettings();
    const int read = std::string(c.name) == "SpeedScaleMax" ? profile.m_nSpeedScaleMax
                     : std::string(c.name) == "AltScaleMax" ? profile.m_nAltScaleMax
                                                            : profile.m_nPowerScaleMax;
    EXPECT_EQ(c.expected, read);
  }
}

TEST_F(ViewerSettings, ANameThatCannotBeAFolderMakesNone) {
  SetCurrentProfile(3);
  // As a folder name this would climb out of the parent folder and land beside it.
  RegSetString(ProfileKey(3), "Name", "../x");
  CViewerProfile profile;
  EXPECT_FALSE(profile.Load(-1));
  EXPECT_EQ("", profile.GetDataFolder());
  // The place "../x" would lead to if it were simply joined to the parent folder.
  EXPECT_FALSE(PathExists(home().DocumentsDir() + "/x"));
  // This path resolves only if the parent folder exists, so it shows that not even that one was
  // made.
  EXPECT_FALSE(PathExists(home().DocumentsDir() + "/Quorvel/.."));
}

TEST_F(ViewerSettings, AMissingProfileKeyIsCreatedWithTheViewersValuesOnly) {
  // Makes 7 the current profile without storing anything for it.
  SetCurrentProfile(7);
  CViewerProfile profile;
  EXPECT_FALSE(profile.Load(-1));
  // The load reports failure but keeps the id, unlike the case with no current profile. The save
  // below needs it to know where to write.
  EXPECT_EQ(7, profile.m_nId);
  profile.ReadSettings();
  EXPECT_EQ(Defaults(1), Values(profile));
  profile.SaveSettings();
  // Stored although the viewer did not change it: leaving an unchanged colour to the diary matters
  // where the diary has one stored.
  EXPECT_EQ(0x0000C0, StoredValue(7, "HRM", "HrColor"));
  EXPECT_EQ(2500, StoredValue(7, "HRM", "SpeedScaleMax"));
  HKEY section;
  // A result other than 0 means the section cannot be opened. These two hold the diary's values,
  // so the viewer's save must not create them.
  EXPECT_NE(0, RegOpenKey(ProfileKey(7), "Profile", section));
  EXPECT_NE(0, RegOpenKey(ProfileKey(7), "TrainingZones", section));
}

// The diary's changes made while the viewer runs survive the viewer's save.
TEST_F(ViewerSettings, SaveKeepsTheDiarysValues) {
  MakeAnn();
  SetValue(3, "Profile", "Weight", 6000);
  SetValue(3, "TrainingZones", "MaxHR", 180);
  CViewerProfile profile;
  profile.Load(-1);
  profile.ReadSettings();
  // Changed after ReadSettings, so the profile object still holds 6000 and 180. A save that wrote
  // everything it had read would put those old values back.
  SetValue(3, "Profile", "Weight", 7000);
  SetValue(3, "TrainingZones", "MaxHR", 190);
  profile.m_clrHR = 0x112233;
  profile.m_bUseThickLines = 1;
  profile.m_nCurveToFill = 2;
  profile.SaveSettings();
  EXPECT_EQ(7000, StoredValue(3, "Profile", "Weight"));
  EXPECT_EQ(190, StoredValue(3, "TrainingZones", "MaxHR"));
  EXPECT_EQ(0x112233, StoredValue(3, "HRM", "HrColor"));
  EXPECT_EQ(1, StoredValue(3, "HRM", "UseThickLines"));
  EXPECT_EQ(2, StoredValue(3, "HRM", "CurveToFill"));
  // The viewer's own values are written whether or not they were changed.
  EXPECT_EQ(1, StoredValue(3, "HRM", "ShowLaps"));
}

// The heart-rate colour is the diary's setting too: the viewer's save
// writes it only when the viewer changed it, so the diary's new colour
// survives a save of the viewer's other options.
TEST_F(ViewerSettings, SaveKeepsTheDiarysColourUnlessTheViewerChangedIt) {
  MakeAnn();
  SetValue(3, "HRM", "HrColor", 0x0000C0);
  CViewerProfile profile;
  profile.Load(-1);
  profile.ReadSettings();
  // The diary's change comes after the viewer read 0x0000C0. The viewer's copy is now out of date
  // but unchanged by the viewer, and must not be written.
  SetValue(3, "HRM", "HrColor", 0x445566);
  profile.m_clrSpeed = 0x010203;
  profile.SaveSettings();
  EXPECT_EQ(0x445566, StoredValue(3, "HRM", "HrColor"));
  EXPECT_EQ(0x010203, StoredValue(3, "HRM", "SpeedColor"));
  // Now the viewer itself differs from what it read, so its colour replaces the diary's 0x445566.
  profile.m_clrHR = 0x112233;
  profile.SaveSettings();
  EXPECT_EQ(0x112233, StoredValue(3, "HRM", "HrColor"));
}

// --- Zones -----------------------------------------------------------------

std::vector<std::string> Names(const CTrainingZones& z) {
  // This helper and the three after it each take one column of the zone table, lowest zone first,
  // so a whole set can be compared at once.
  std::vector<std::string> v;
  for (const auto& zone : z.m_zones) v.push_back(zone.strName);
  return v;
}
std::vector<int> Percents(const CTrainingZones& z) {
  std::vector<int> v;
  for (const auto& zone : z.m_zones) v.push_back(zone.nPercent);
  return v;
}
std::vector<int> Lows(const CTrainingZones& z) {
  std::vector<int> v;
  for (const auto& zone : z.m_zones) v.push_back(zone.nLow);
  return v;
}
std::vector<int> Highs(const CTrainingZones& z) {
  std::vector<int> v;
  for (const auto& zone : z.m_zones) v.push_back(zone.nHigh);
  return v;
}

// Builds small SQLite files that take the place of the legacy database, so the zones are read
// through ODBC as they are from a real one. MakeLegacyFile has to run before LoadZones, which
// reads whatever the file holds at that moment. Its default id, 25000, is the row the zones are
// taken from.
class ViewerZones : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a missing driver is reported
    // as such and not as wrong zones.
    ASSERT_FALSE(FindSqliteOdbcDriver().empty()) << "libsqliteodbc is not installed";
    file_ = home().Root() + "/legacy.mdb";
    MakeAnn();
  }
  // A legacy file with the Typed_Name table, and the row when given.
  void MakeLegacyFile(bool withTable, long long nameData, const std::string& notes,
                      long long id = 25000) {
    CLegacyDbBuilder builder(file_);
    if (withTable) {
      builder.CreateTable("Typed_Name");
      // An id of 0 leaves the table without a row.
      if (id != 0)
        builder.Insert("Typed_Name", {{"Id", id},
                                      {"In_Use", 1LL},
                                      {"Type", 12LL},
                                      {"Name", std::string("zones")},
                                      {"Name_Flags", 0LL},
                                      {"Name_Data", nameData},
                                      {"Name_Data_Ex", 0LL},
                                      {"Notes", notes},
                                      {"Last_Modified", 0LL},
                                      {"Palm_Rec_Id", 0LL},
                                      {"Palm_Rec_Attrib", 0LL}});
    } else {
      // Some other table, so the file is a readable database that merely lacks Typed_Name.
      builder.CreateTable("Workout");
    }
    builder.Close();
  }
  CTrainingZones& LoadZones() {
    // The profile comes first, because the zone limits depend on its maximum heart rate. The
    // result is a reference to the one shared set, so a later call changes what an earlier one
    // returned.
    ViewerState().LoadProfile();
    ViewerState().LoadTrainingZones();
    return ViewerState().Zones();
  }

  std::string file_;
};

const std::vector<std::string> kDefaultNames = {"Recovery", "Moderate", "Sustained", "Strenuous",
                                                "Exhausting"};

TEST_F(ViewerZones, WithoutTheDataSourceTheBuiltInZones) {
  HKEY legacy;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kLegacySettingsKey, legacy));
  // Names a data source that is not set up, so connecting fails and the built-in zones have to do.
  RegSetString(legacy, "DataSource", "ZOLM_UNDEFINED");
  SetValue(3, "TrainingZones", "MaxHR", 190);
  const CTrainingZones& zones = LoadZones();
  EXPECT_EQ(kDefaultNames, Names(zones));
  EXPECT_EQ((std::vector<int>{55, 65, 75, 85, 92}), Percents(zones));
  // Each low is its percentage of the maximum, rounded: 55 % of 190 is 104.5, so 105. Each high is
  // one below the next zone's low, and the last one is the maximum itself.
  EXPECT_EQ((std::vector<int>{105, 124, 143, 162, 175}), Lows(zones));
  EXPECT_EQ((std::vector<int>{123, 142, 161, 174, 190}), Highs(zones));
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(ViewerZones, TheProfilesZonesFromTheLegacyRow) {
  // The notes list the hardest zone first while the set runs from the easiest, so the order is
  // turned round on reading. The 3 is the number of zones to read.
  MakeLegacyFile(true, 3, "\"Hard\",80,\"Mid\",70,\"Easy\",60,");
  SetValue(3, "TrainingZones", "MaxHR", 200);
  const CTrainingZones& zones = LoadZones();
  EXPECT_EQ((std::vector<std::string>{"Easy", "Mid", "Hard"}), Names(zones));
  EXPECT_EQ((std::vector<int>{60, 70, 80}), Percents(zones));
  EXPECT_EQ((std::vector<int>{120, 140, 160}), Lows(zones));
  // Mid begins at 70 % of 200, which is 140, so Easy ends at 139. Hard runs on to the maximum, not
  // to a percentage.
  EXPECT_EQ((std::vector<int>{139, 159, 200}), Highs(zones));
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(ViewerZones, RowsThatCannotBeReadGiveTheBuiltInZones) {
  // Each case spoils one thing: a zone count of 0 or 11, names without their quotes, a row under
  // the wrong id, or no table to read from.
  const struct {
    const char* what;
    bool table;
    long long nameData;
    std::string notes;
    long long id;
  } cases[] = {
      {"no zones", true, 0, "\"Hard\",80,", 25000},
      {"eleven zones", true, 11, "\"Hard\",80,", 25000},
      {"notes without a quote", true, 3, "Hard,80,Mid,70,Easy,60,", 25000},
      {"another row only", true, 3, "\"Hard\",80,\"Mid\",70,\"Easy\",60,", 24999},
      {"no Typed_Name table", false, 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeLegacyFile(c.table, c.nameData, c.notes, c.id);
    // The names are enough to tell the sets apart, since no row here uses a built-in name.
    EXPECT_EQ(kDefaultNames, Names(LoadZones()));
  }
  EXPECT_TRUE(ui().boxes.empty());
}

// The set is one object: a document opened after the diary changed the
// maximum heart rate changes the limits every view reads.
// The legacy password is never shown.
TEST_F(ViewerZones, ThePasswordIsNeitherTracedNorShown) {
  HKEY legacy;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kLegacySettingsKey, legacy));
  // The semicolon matters: it separates the parts of an ODBC connection string, so this password
  // also tests how the string is put together.
  RegSetString(legacy, "Password", "s3;cret");
  MakeLegacyFile(true, 0, "");
  EXPECT_EQ(kDefaultNames, Names(LoadZones()));
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(ViewerZones, EveryDocumentRebuildsTheOneSet) {
  ViewerState().LoadProfile();
  // Kept to show that later documents refill this same object instead of replacing it.
  const CTrainingZones* shared = &ViewerState().Zones();
  // With neither a maximum nor a year stored, the limits are built on the default maximum of 185.
  SetValue(3, "TrainingZones", "MaxHR", 0);
  SetValue(3, "Profile", "Year", 0);
  // Constructing a document is enough to rebuild the zones; no recording has to be opened.
  auto first = std::make_unique<CHRMDoc>();
  EXPECT_EQ(185, shared->m_zones.back().nHigh);
  SetValue(3, "TrainingZones", "MaxHR", 200);
  // The first document is still alive, and it too now sees limits that end at 200.
  auto second = std::make_unique<CHRMDoc>();
  EXPECT_EQ(shared, &ViewerState().Zones());
  EXPECT_EQ(200, shared->m_zones.back().nHigh);
}

}  // namespace
