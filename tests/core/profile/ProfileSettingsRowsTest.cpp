#include "core/profile/ProfileSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/db/DiaryAccess.h"
#include "core/system/GlobalState.h"
#include "core/profile/TrainingZones.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/core/DiaryTest.h"

namespace {

std::vector<std::int32_t> Words(const BLOBEX& blob) {
  std::vector<std::int32_t> words(blob.size() / 4);
  if (!words.empty()) std::memcpy(words.data(), blob.data(), words.size() * 4);
  return words;
}

BLOBEX BlobOfWords(const std::vector<std::int32_t>& words) {
  std::vector<BYTE> bytes;
  CByteWriter writer(bytes);
  for (std::int32_t word : words) writer.WriteI32(word);
  return BLOBEX(bytes);
}

void ResetSettingsObjects() {
  g_trainingZonesRecord = CTypedName(kTypeTrainingZones);
  g_favoriteFoodRecord = CTypedName(kTypeFavouriteFoods);
  g_dietGoalsRecord = CTypedName(kTypeDietGoals);
  g_dietPlanRecord = CTypedName(kTypeDietPlan);
  g_mealScheduleRecord = CTypedName(kTypeMealSchedule);
  g_activityFilterRecord = CTypedName(kTypeActivityFilter);
}

class ProfileSettingsRowsTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    SetDiaryDatabase(&db());
    SetClockForTest(CTime(2010, 6, 15, 12, 0, 0).GetTime());
    ResetSettingsObjects();
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = kProfile;
    g_currentProfile.Name = "Ann";
    g_currentProfile.Year = 1970;  // maximum heart rate 180 in 2010
  }
  void TearDown() override {
    g_currentProfile = CUserProfile();
    ResetSettingsObjects();
    UpdateNutrientDailyValues();  // back to the default plan's daily values
    g_syncJournalProfileId = -1;
    g_syncJournalKey = HKEY();
    g_syncJournalEnabled = true;
    SetDiaryDatabase(nullptr);
    DiaryTest::TearDown();
  }

  // Adds a settings row as an older program or another profile left it.
  void StoreRow(WORD id, WORD type, const BLOBEX& blob, LONG nameDataEx = 0) {
    CTypedName row(type);
    row.Id = id;
    row.Name = "Stored";
    row.Blob = blob;
    row.Name_Data_Ex = nameDataEx;
    ASSERT_TRUE(db().StampAndAddTypedName(row));
  }
  CTypedName ReadRow(WORD id) {
    CTypedName row;
    CTypedNameRS rs(db());
    EXPECT_TRUE(rs.FindExactTypedName(id, 0, row)) << id;
    return row;
  }
  // Every write to Typed_Name fails until AllowWrites.
  void FailWrites() {
    ASSERT_EQ(0, Exec("CREATE TRIGGER no_add BEFORE INSERT ON Typed_Name "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_EQ(0, Exec("CREATE TRIGGER no_update BEFORE UPDATE ON Typed_Name "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  void AllowWrites() {
    ASSERT_EQ(0, Exec("DROP TRIGGER no_add"));
    ASSERT_EQ(0, Exec("DROP TRIGGER no_update"));
  }
};

}  // namespace

TEST_F(ProfileSettingsRowsTest, ProfileWithoutRowsGetsDefaultsAndNothingIsWritten) {
  const std::int64_t rowsBefore = RowCount("Typed_Name");
  g_favoriteFoodRecord.Id = 25001;
  g_trainingZonesRecord.Id = 25000;
  ASSERT_TRUE(g_currentProfile.GetKey());
  ReloadProfileSettings();

  EXPECT_EQ(kProfile, g_syncJournalProfileId);
  EXPECT_EQ(g_currentProfile.Key.Path(), g_syncJournalKey.Path());
  EXPECT_EQ(0, g_favoriteFoodRecord.Id);
  EXPECT_EQ(0, g_trainingZonesRecord.Id);

  ASSERT_EQ(276u, g_dietPlanRecord.Blob.size());
  std::vector<std::int32_t> plan(69, 0);
  plan[0] = 1, plan[1] = 60, plan[2] = 10, plan[3] = 30, plan[32] = 2000;
  EXPECT_EQ(plan, Words(g_dietPlanRecord.Blob));
  EXPECT_EQ("Diet Plan", g_dietPlanRecord.Name);
  EXPECT_EQ((std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}), Words(g_dietGoalsRecord.Blob));
  EXPECT_EQ((std::vector<std::int32_t>{0, 360, 40, 1, 720, 30, 2, 1080, 30}),
            Words(g_mealScheduleRecord.Blob));
  EXPECT_EQ((std::vector<std::int32_t>{-1, 0, 0}), Words(g_activityFilterRecord.Blob));
  for (const CTypedName* row :
       {&g_dietPlanRecord, &g_dietGoalsRecord, &g_mealScheduleRecord, &g_activityFilterRecord})
    EXPECT_EQ(0, row->Id) << row->Name;
  EXPECT_EQ(kTypeDietGoals, g_dietGoalsRecord.Type);
  EXPECT_EQ(kTypeMealSchedule, g_mealScheduleRecord.Type);
  EXPECT_EQ(kTypeActivityFilter, g_activityFilterRecord.Type);
  EXPECT_EQ(rowsBefore, RowCount("Typed_Name"));
}

TEST_F(ProfileSettingsRowsTest, OlderDietPlanIsWidenedAndSavedWithTheProfileId) {
  std::vector<std::int32_t> words(33);
  for (int i = 0; i < 33; ++i) words[static_cast<std::size_t>(i)] = 100 + i;
  StoreRow(25003, kTypeDietPlan, BlobOfWords(words), 0x00070005);
  LoadDietPlan();
  EXPECT_EQ(25003, g_dietPlanRecord.Id);
  std::vector<std::int32_t> widened = words;
  widened.resize(69, 0);
  EXPECT_EQ(widened, Words(g_dietPlanRecord.Blob));

  ASSERT_TRUE(SaveDietPlan());
  EXPECT_EQ(276, QueryInt("SELECT length(Blob) FROM Typed_Name WHERE Id=25003"));
  EXPECT_EQ((0x0007 << 16) | kProfile,
            QueryInt("SELECT Name_Data_Ex FROM Typed_Name WHERE Id=25003"));
  EXPECT_EQ(widened, Words(ReadRow(25003).Blob));
}

TEST_F(ProfileSettingsRowsTest, ActivityFilterWithNoActivityShowsAll) {
  StoreRow(25005, kTypeActivityFilter, BlobOfWords({0, 7, 9}));
  LoadActivityFilter();
  EXPECT_EQ(25005, g_activityFilterRecord.Id);
  EXPECT_EQ((std::vector<std::int32_t>{-1, 7, 9}), Words(g_activityFilterRecord.Blob));
}

TEST_F(ProfileSettingsRowsTest, SaveAddsOnceThenUpdates) {
  LoadDietGoals();
  ASSERT_TRUE(SaveDietGoals());
  EXPECT_EQ(25002, g_dietGoalsRecord.Id);
  const CTypedName added = ReadRow(25002);
  EXPECT_EQ(kTypeDietGoals, added.Type);
  EXPECT_EQ("Diet Goals", added.Name);
  EXPECT_EQ(24u, added.Blob.size());

  SDIETGOALS goals = GetDietGoals();
  goals.nMode = 0;
  goals.fStartWeight = 82.5f;
  WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  ASSERT_TRUE(SaveDietGoals());
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25002"));
  EXPECT_EQ(g_dietGoalsRecord.Blob, ReadRow(25002).Blob);

  // The meal schedule and activity filter save the caller's copy and make
  // it the one in use.
  LoadMealSchedule();
  CTypedName schedule = g_mealScheduleRecord;
  WriteMealScheduleEntries({{0, 420, 50}, {2, 1140, 50}}, schedule.Blob);
  ASSERT_TRUE(SaveMealSchedule(schedule));
  EXPECT_EQ(25006, schedule.Id);
  EXPECT_EQ(25006, g_mealScheduleRecord.Id);
  EXPECT_EQ(24, QueryInt("SELECT length(Blob) FROM Typed_Name WHERE Id=25006"));
  EXPECT_EQ(2u, ReadMealScheduleEntries(g_mealScheduleRecord.Blob).size());
  ASSERT_TRUE(SaveMealSchedule(g_mealScheduleRecord));
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25006"));
}

TEST_F(ProfileSettingsRowsTest, RowOfUnexpectedSizeLoadsDefaultsAndIsUpdatedOnSave) {
  const struct {
    const char* what;
    WORD id, type;
    std::size_t storedSize, defaultSize;
    std::function<void()> load;
    std::function<BOOL()> save;
  } cases[] = {
      {"goals", 25002, kTypeDietGoals, 20, 24, LoadDietGoals, SaveDietGoals},
      {"plan", 25003, kTypeDietPlan, 100, 276, LoadDietPlan, SaveDietPlan},
      {"schedule", 25006, kTypeMealSchedule, 8, 36, LoadMealSchedule,
       [] { return SaveMealSchedule(g_mealScheduleRecord); }},
      {"filter", 25005, kTypeActivityFilter, 4, 12, LoadActivityFilter,
       [] { return SaveActivityFilter(g_activityFilterRecord); }},
  };
  for (const auto& c : cases) {
    StoreRow(c.id, c.type, BLOBEX(std::vector<BYTE>(c.storedSize, 0x5A)));
    c.load();
    const CTypedName& object = c.id == 25002   ? g_dietGoalsRecord
                               : c.id == 25003 ? g_dietPlanRecord
                               : c.id == 25006 ? g_mealScheduleRecord
                                               : g_activityFilterRecord;
    EXPECT_EQ(c.defaultSize, object.Blob.size()) << c.what;
    EXPECT_EQ(c.id, object.Id) << c.what;  // the found row is kept
    EXPECT_TRUE(c.save()) << c.what;
    EXPECT_EQ(1, RowCount("Typed_Name", "Id=" + std::to_string(c.id))) << c.what;
    EXPECT_EQ(static_cast<std::int64_t>(c.defaultSize),
              QueryInt("SELECT length(Blob) FROM Typed_Name WHERE Id=" + std::to_string(c.id)))
        << c.what;
  }
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(ProfileSettingsRowsTest, FailedSaveShowsItsMessageAndTheNextSaveWritesIt) {
  ReloadProfileSettings();
  const struct {
    const char* text;
    WORD id;
    std::function<BOOL()> save;
    CTypedName* object;
  } cases[] = {
      {"The diet plan could not be updated due to a database error.", 25003, SaveDietPlan,
       &g_dietPlanRecord},
      {"The diet goals could not be updated due to a database error.", 25002, SaveDietGoals,
       &g_dietGoalsRecord},
      {"The meal schedule could not be updated due to a database error.", 25006,
       [] { return SaveMealSchedule(g_mealScheduleRecord); }, &g_mealScheduleRecord},
      {"The information could not be updated due to an unexpected database error.", 25005,
       [] { return SaveActivityFilter(g_activityFilterRecord); }, &g_activityFilterRecord},
  };
  for (const auto& c : cases) {
    ui().boxes.clear();
    c.object->Blob[4] = 0x11;  // the user's change
    FailWrites();
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(c.save()) << c.text;
    ASSERT_EQ(1u, ui().boxes.size()) << c.text;
    EXPECT_EQ(c.text, ui().boxes[0].text);
    EXPECT_EQ(MB_ICONERROR, ui().boxes[0].flags & MB_ICONERROR);
    EXPECT_EQ(0, c.object->Id) << c.text;  // the add did not happen
    EXPECT_EQ(0x11, c.object->Blob[4]) << c.text;
    AllowWrites();
    ASSERT_TRUE(c.save()) << c.text;
    EXPECT_EQ(0x11, static_cast<unsigned char>(ReadRow(c.id).Blob[4])) << c.text;

    // A failing update leaves the row as it was, and the next save updates it.
    c.object->Blob[4] = 0x22;
    FailWrites();
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(c.save()) << c.text;
    EXPECT_EQ(c.id, c.object->Id) << c.text;
    AllowWrites();
    ASSERT_TRUE(c.save()) << c.text;
    EXPECT_EQ(0x22, static_cast<unsigned char>(ReadRow(c.id).Blob[4])) << c.text;
  }

  CTrainingZones zones;
  GetTrainingZones(zones);
  FailWrites();
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(SaveTrainingZones(zones));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The training zones could not be updated due to a database error.", ui().boxes[0].text);
  AllowWrites();
  EXPECT_TRUE(SaveTrainingZones(zones));
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25000"));
}

TEST_F(ProfileSettingsRowsTest, DietGoalIsSetOnlyWhenCompleteAndInUse) {
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 180;
  g_currentProfile.Weight = 80;
  EXPECT_FALSE(IsDietGoalSet());  // no goals loaded
  EXPECT_FALSE(GetDietPlanStartDate());
  LoadDietGoals();
  EXPECT_FALSE(IsDietGoalSet());

  const CTime start(2010, 6, 1, 0, 0, 0);
  SDIETGOALS complete;
  complete.nMode = 1;
  complete.fStartWeight = 80;
  complete.fGoalWeight = 75;
  complete.nDailyEnergy = -500;
  complete.nStartDate = static_cast<std::int32_t>(start.GetTime());
  complete.nEndDate = complete.nStartDate + 60 * 86400;
  WriteDietGoals(complete, g_dietGoalsRecord.Blob);
  EXPECT_TRUE(IsDietGoalSet());
  CTime date;
  EXPECT_FALSE(GetDietPlanStartDate(&date));  // mode 1: not in use

  complete.nMode = 0;
  WriteDietGoals(complete, g_dietGoalsRecord.Blob);
  ASSERT_TRUE(GetDietPlanStartDate(&date));
  EXPECT_EQ(start, date);
  EXPECT_TRUE(GetDietPlanStartDate(nullptr));

  const std::vector<std::function<void(SDIETGOALS&)>> incomplete = {
      [](SDIETGOALS& g) { g.fStartWeight = 0; }, [](SDIETGOALS& g) { g.fGoalWeight = 0; },
      [](SDIETGOALS& g) { g.nDailyEnergy = 0; }, [](SDIETGOALS& g) { g.nStartDate = 0; },
      [](SDIETGOALS& g) { g.nEndDate = 0; },
  };
  for (std::size_t i = 0; i < incomplete.size(); ++i) {
    SDIETGOALS goals = complete;
    incomplete[i](goals);
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
    EXPECT_FALSE(IsDietGoalSet()) << i;
    EXPECT_FALSE(GetDietPlanStartDate()) << i;
  }
  WriteDietGoals(complete, g_dietGoalsRecord.Blob);
  g_currentProfile.Gender = -1;  // the profile's body data is part of it
  EXPECT_FALSE(GetDietPlanStartDate());
}

TEST_F(ProfileSettingsRowsTest, ReloadScalesDailyValuesToThePlan) {
  std::vector<std::int32_t> words(69, 0);
  words[0] = 1, words[1] = 60, words[2] = 10, words[3] = 30, words[32] = 1500;
  StoreRow(25003, kTypeDietPlan, BlobOfWords(words));
  ReloadProfileSettings();
  EXPECT_EQ(1500, GetDietPlanEnergyTarget());
  EXPECT_EQ(49, g_nutrientTable[2].dailyValue);  // fat: 65 g at 2000 kcal
}

// The rows in Typed_Name are those of the profile the data layer is on (as
// for the personal row): while that is another profile, its rows are neither
// loaded as the current profile's nor overwritten by them.
TEST_F(ProfileSettingsRowsTest, RowsOfTheDataLayersOtherProfileAreLeftAlone) {
  std::vector<std::int32_t> words(69, 0);
  words[0] = 1, words[32] = 1500;
  StoreRow(25003, kTypeDietPlan, BlobOfWords(words));
  g_currentProfile.Id = 2;  // the data layer stays on profile 1
  ReloadProfileSettings();
  EXPECT_EQ(0, g_dietPlanRecord.Id);
  EXPECT_EQ(2000, GetDietPlanEnergyTarget());

  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(SaveDietPlan());
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(1500, Words(ReadRow(25003).Blob)[32]);
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25003"));
}

TEST_F(ProfileSettingsRowsTest, TrainingZonesAreReadOnFirstUseAfterAProfileChange) {
  ReloadProfileSettings();
  CTrainingZones zones;
  GetTrainingZones(zones);  // no row: the defaults for the profile's maximum
  ASSERT_EQ(5, zones.GetZoneCount());
  EXPECT_EQ("Recovery", zones.m_zones[0].strName);
  EXPECT_EQ(99, zones.m_zones[0].nLow);  // 55 % of 180
  EXPECT_EQ(180, zones.m_zones[4].nHigh);
  EXPECT_EQ(0, g_trainingZonesRecord.Id);

  zones.m_zones[0].strName = "Easy";
  ASSERT_TRUE(SaveTrainingZones(zones));
  const CTypedName added = ReadRow(25000);
  EXPECT_EQ(kTypeTrainingZones, added.Type);
  EXPECT_EQ("Training Zones", added.Name);
  EXPECT_EQ(5, added.Name_Data);
  zones.m_zones[0].nPercent = 50;
  ASSERT_TRUE(SaveTrainingZones(zones));
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25000"));
  EXPECT_NE(std::string::npos, ReadRow(25000).Notes.find("\"Easy\",50,"));

  // Another program's change is seen only after the profile changes, and
  // then on the next use, not at once.
  ASSERT_EQ(
      0, Exec("UPDATE Typed_Name SET Notes='\"Top\",90,\"Low\",60,', Name_Data=2 WHERE Id=25000"));
  CTrainingZones cached;
  GetTrainingZones(cached);
  EXPECT_EQ(5, cached.GetZoneCount());
  ReloadProfileSettings();
  EXPECT_EQ(0, g_trainingZonesRecord.Id);
  CTrainingZones reread;
  GetTrainingZones(reread);
  ASSERT_EQ(2, reread.GetZoneCount());
  EXPECT_EQ("Low", reread.m_zones[0].strName);
  EXPECT_EQ(108, reread.m_zones[0].nLow);  // 60 % of 180

  // A save right after a profile change updates the existing row.
  ReloadProfileSettings();
  ASSERT_TRUE(SaveTrainingZones(zones));
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=25000"));
}

TEST_F(ProfileSettingsRowsTest, DamagedTrainingZonesRowGetsDefaultsAndIsRepaired) {
  CTypedName row(kTypeTrainingZones);
  row.Id = 25000;
  row.Name = "Training Zones";
  row.Name_Data = 5000000;
  row.Notes = "\"A\",1,";
  ASSERT_TRUE(db().StampAndAddTypedName(row));
  CTrainingZones zones;
  GetTrainingZones(zones);
  ASSERT_EQ(5, zones.GetZoneCount());
  EXPECT_EQ("Exhausting", zones.m_zones[4].strName);
  EXPECT_EQ(25000, g_trainingZonesRecord.Id);
  ASSERT_TRUE(SaveTrainingZones(zones));
  EXPECT_EQ(5, QueryInt("SELECT Name_Data FROM Typed_Name WHERE Id=25000"));
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(ProfileSettingsRowsTest, PayloadLayouts) {
  SDIETGOALS goals;
  goals.nMode = 0;
  goals.fStartWeight = 1.5f;
  goals.nDailyEnergy = -250;
  goals.nEndDate = 0x01020304;
  BLOBEX blob;
  WriteDietGoals(goals, blob);
  ASSERT_EQ(24u, blob.size());
  EXPECT_EQ(0x3F, blob[7]);  // 1.5f = 0x3FC00000, little-endian
  EXPECT_EQ(0x04, blob[20]);
  EXPECT_EQ(-250, Words(blob)[3]);
  SDIETGOALS back;
  ASSERT_TRUE(ReadDietGoals(blob, back));
  EXPECT_EQ(1.5f, back.fStartWeight);
  EXPECT_EQ(-250, back.nDailyEnergy);
  blob.SetSize(23);
  EXPECT_FALSE(ReadDietGoals(blob, back));

  SDIETPLAN plan;
  plan.afValues4[17] = 2.0f;
  WriteDietPlan(plan, blob);
  ASSERT_EQ(276u, blob.size());
  EXPECT_EQ(2000, Words(blob)[32]);
  SDIETPLAN planBack;
  ASSERT_TRUE(ReadDietPlan(blob, planBack));
  EXPECT_EQ(2.0f, planBack.afValues4[17]);
}

TEST_F(ProfileSettingsRowsTest, PlanNeverLoadedIsSavedAsTheDefaultPlan) {
  ASSERT_TRUE(g_dietPlanRecord.Blob.empty());
  ASSERT_TRUE(SaveDietPlan());
  const std::vector<std::int32_t> words = Words(ReadRow(25003).Blob);
  ASSERT_EQ(69u, words.size());
  EXPECT_EQ(1, words[0]);
  EXPECT_EQ(2000, words[32]);
  EXPECT_EQ(kProfile, QueryInt("SELECT Name_Data_Ex FROM Typed_Name WHERE Id=25003"));
}
