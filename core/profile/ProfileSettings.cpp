/*
 * Loads, caches and saves the current profile's settings rows, such as the diet plan and the
 * training zones. Each row sits in global state with its payload packed as 32-bit values, which
 * the Read and Write functions convert to and from structs. A load searches the open diary and
 * falls back to a default payload; a save adds the row when its Id is 0 and updates it otherwise.
 * ReloadProfileSettings has to run after a profile change, since the getters and goal tests use
 * the cached rows. Before the first profile exists, saves change memory only, and
 * StoreFirstStartSettingsRows writes the diet rows later.
 */
#include "core/profile/ProfileSettings.h"

#include <string>

#include "core/records/ByteStream.h"
#include "core/text/DayStart.h"
#include "core/db/DiaryAccess.h"
#include "core/system/GlobalState.h"
#include "core/db/SyncJournal.h"
#include "core/profile/TrainingZones.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr int kAllColumns = -1;

// The row's failure message.
const char kTrainingZonesFailed[] =
    "The training zones could not be updated due to a database error.";
const char kDietPlanFailed[] = "The diet plan could not be updated due to a database error.";
const char kDietGoalsFailed[] = "The diet goals could not be updated due to a database error.";
const char kMealScheduleFailed[] =
    "The meal schedule could not be updated due to a database error.";

// The settings row with this Id and Type of the open diary; false when there
// is none (or no diary is open on the current profile).
bool FindSettingsRow(WORD id, WORD type, CTypedName& row) {
  CZynDatabase* database = GetSettingsRowsDiary();
  if (!database) return false;
  CTypedNameRS rs(*database);
  return rs.FindExactTypedName(id, type, row) != 0;
}

// A fresh settings object: Id 0, the row's Type and Name, no payload.
CTypedName NewSettingsRow(WORD type, const char* name) {
  CTypedName row(type);
  row.Name = name;
  return row;
}

// The meal schedule was saved while no profile existed yet.
bool g_mealScheduleHeld = false;

// No profile exists yet: the first start's welcome wizard edits the rows
// before it creates the profile they belong to.
bool BeforeFirstProfile() { return g_currentProfile.Id == -1; }

// StoreSettingsRow; failures show the row's message. Before the first
// profile exists the row stays in memory: StoreFirstStartSettingsRows
// writes it once the profile is made.
BOOL SaveSettingsRow(CTypedName& row, WORD id, WORD type, const char* name,
                     const std::string& failureText) {
  if (BeforeFirstProfile()) {
    // The schedule alone needs a flag: StoreFirstStartSettingsRows writes the plan and the goals
    // whether or not they were edited.
    if (id == kMealScheduleRowId) g_mealScheduleHeld = true;
    return TRUE;
  }
  const BOOL ok = StoreSettingsRow(row, id, type, name);
  if (!ok) UiMessageBox(failureText, MB_OK | MB_ICONERROR);
  return ok;
}

// A found row whose payload is unusable keeps its Id (and so its row) and
// gets the default payload; a missing row becomes a fresh object.
void UseDefaults(CTypedName& target, bool found, CTypedName&& foundRow, WORD type, const char* name,
                 BLOBEX&& defaults) {
  // The kept Id decides the next save: nonzero updates the stored row, while the 0 of a fresh
  // object adds one.
  if (found) {
    target = std::move(foundRow);
  } else {
    target = NewSettingsRow(type, name);
  }
  target.Blob = std::move(defaults);
}

BLOBEX DefaultDietPlanBlob() {
  BLOBEX blob;
  WriteDietPlan(SDIETPLAN{}, blob);
  return blob;
}

BLOBEX DefaultDietGoalsBlob() {
  BLOBEX blob;
  WriteDietGoals(SDIETGOALS{}, blob);
  return blob;
}

BLOBEX DefaultMealScheduleBlob() {
  BLOBEX blob;
  WriteMealScheduleEntries(GetDefaultMealSchedule(), blob);
  return blob;
}

BLOBEX DefaultActivityFilterBlob() {
  BLOBEX blob;
  WriteActivityFilter(SACTIVITYFILTER{}, blob);
  return blob;
}

template <std::size_t N>
void ReadFloats(CByteReader& reader, std::array<float, N>& values) {
  for (float& value : values) reader.ReadF32(value);
}

template <std::size_t N>
void WriteFloats(CByteWriter& writer, const std::array<float, N>& values) {
  for (float value : values) writer.WriteF32(value);
}

}  // namespace

CZynDatabase* GetSettingsRowsDiary() {
  CZynDatabase* database = GetDiaryDatabase();
  // The loaded profile and the current id must name the same profile. While they differ, the null
  // result makes a lookup find nothing and a store fail.
  if (!database || !database->IsOpen() || g_currentProfile.Id == -1 ||
      g_currentProfile.Id != g_currentProfileId)
    return nullptr;
  return database;
}

BOOL StoreSettingsRow(CTypedName& row, WORD id, WORD type, const char* name) {
  CZynDatabase* database = GetSettingsRowsDiary();
  if (!database) return FALSE;
  // An Id other than 0 means the row came from the diary or was added before, so it is updated;
  // Type and Name are then left as they are.
  if (row.Id != 0) return database->StampAndUpdateTypedName(row, kAllColumns);
  row.Id = id;
  row.Type = type;
  row.Name = name;
  const BOOL ok = database->StampAndAddTypedName(row);
  // Back to 0, so that the next save tries to add the row again instead of updating one that is
  // not there.
  if (!ok) row.Id = 0;
  return ok;
}

// --- Payloads ---

bool ReadDietGoals(const BLOBEX& blob, SDIETGOALS& goals) {
  // Checked before anything is read, so on false the caller's struct keeps its values;
  // GetDietGoals relies on this to return defaults.
  if (blob.size() < kDietGoalsSize) return false;
  CByteReader reader(blob);
  reader.ReadI32(goals.nMode);
  reader.ReadF32(goals.fStartWeight);
  reader.ReadF32(goals.fGoalWeight);
  reader.ReadI32(goals.nDailyEnergy);
  reader.ReadI32(goals.nStartDate);
  reader.ReadI32(goals.nEndDate);
  return true;
}

void WriteDietGoals(const SDIETGOALS& goals, BLOBEX& blob) {
  std::vector<BYTE> bytes;
  CByteWriter writer(bytes);
  writer.WriteI32(goals.nMode);
  writer.WriteF32(goals.fStartWeight);
  writer.WriteF32(goals.fGoalWeight);
  writer.WriteI32(goals.nDailyEnergy);
  writer.WriteI32(goals.nStartDate);
  writer.WriteI32(goals.nEndDate);
  blob = BLOBEX(bytes);
}

bool ReadDietPlan(const BLOBEX& blob, SDIETPLAN& plan) {
  if (blob.size() < kDietPlanOldSize) return false;
  CByteReader reader(blob);
  SDIETPLAN read;
  reader.ReadI32(read.nDietType);
  reader.ReadI32(read.nCarbPercent);
  reader.ReadI32(read.nProteinPercent);
  reader.ReadI32(read.nFatPercent);
  ReadFloats(reader, read.afValues1);
  ReadFloats(reader, read.afValues2);
  reader.ReadI32(read.nDailyEnergy);
  // The older plan ends here: the rest stays 0.
  read.afValues3.fill(0.0f);
  read.afValues4.fill(0.0f);
  // A payload between the two sizes counts as the older plan: its extra bytes are not read, and
  // the last two arrays stay 0.
  if (blob.size() >= kDietPlanSize) {
    ReadFloats(reader, read.afValues3);
    ReadFloats(reader, read.afValues4);
  }
  plan = read;
  return true;
}

void WriteDietPlan(const SDIETPLAN& plan, BLOBEX& blob) {
  std::vector<BYTE> bytes;
  CByteWriter writer(bytes);
  writer.WriteI32(plan.nDietType);
  writer.WriteI32(plan.nCarbPercent);
  writer.WriteI32(plan.nProteinPercent);
  writer.WriteI32(plan.nFatPercent);
  WriteFloats(writer, plan.afValues1);
  WriteFloats(writer, plan.afValues2);
  writer.WriteI32(plan.nDailyEnergy);
  WriteFloats(writer, plan.afValues3);
  WriteFloats(writer, plan.afValues4);
  blob = BLOBEX(bytes);
}

bool ReadActivityFilter(const BLOBEX& blob, SACTIVITYFILTER& filter) {
  if (blob.size() < kActivityFilterSize) return false;
  CByteReader reader(blob);
  reader.ReadI32(filter.nMask);
  reader.ReadI32(filter.nReserved1);
  reader.ReadI32(filter.nReserved2);
  return true;
}

void WriteActivityFilter(const SACTIVITYFILTER& filter, BLOBEX& blob) {
  std::vector<BYTE> bytes;
  CByteWriter writer(bytes);
  writer.WriteI32(filter.nMask);
  writer.WriteI32(filter.nReserved1);
  writer.WriteI32(filter.nReserved2);
  // The saved custom filter's identifiers follow the 12 bytes: kept.
  if (blob.size() > kActivityFilterSize)
    bytes.insert(bytes.end(), blob.begin() + kActivityFilterSize, blob.end());
  // Assigned last, since the tail copied above comes from the same blob. A 20-byte payload yields
  // 12 new bytes followed by its old bytes 12 to 19.
  blob = BLOBEX(bytes);
}

std::vector<SMEALSCHEDULEENTRY> ReadMealScheduleEntries(const BLOBEX& blob) {
  std::vector<SMEALSCHEDULEENTRY> entries;
  CByteReader reader(blob);
  SMEALSCHEDULEENTRY entry;
  // Each pass takes three 32-bit values, and a tail too short for a whole entry is ignored. An
  // empty payload gives an empty list.
  while (reader.Remaining() >= static_cast<std::size_t>(kMealScheduleEntrySize)) {
    reader.ReadI32(entry.nMealType);
    reader.ReadI32(entry.nMinutes);
    reader.ReadI32(entry.nPercent);
    entries.push_back(entry);
  }
  return entries;
}

void WriteMealScheduleEntries(const std::vector<SMEALSCHEDULEENTRY>& entries, BLOBEX& blob) {
  std::vector<BYTE> bytes;
  CByteWriter writer(bytes);
  for (const SMEALSCHEDULEENTRY& entry : entries) {
    writer.WriteI32(entry.nMealType);
    writer.WriteI32(entry.nMinutes);
    writer.WriteI32(entry.nPercent);
  }
  blob = BLOBEX(bytes);
}

std::vector<SMEALSCHEDULEENTRY> GetDefaultMealSchedule() {
  return {{0, 360, 40}, {1, 720, 30}, {2, 1080, 30}};
}

SDIETGOALS GetDietGoals() {
  SDIETGOALS goals;
  ReadDietGoals(g_dietGoalsRecord.Blob, goals);
  return goals;
}

SDIETPLAN GetDietPlan() {
  SDIETPLAN plan;
  ReadDietPlan(g_dietPlanRecord.Blob, plan);
  return plan;
}

// --- Loading and saving ---

void ReloadProfileSettings() {
  if (g_currentProfile.Id != -1) SetSyncJournalProfile(g_currentProfile.Id, g_currentProfile.Key);
  // Both are read again on their next use.
  g_favoriteFoodRecord.Id = 0;
  g_trainingZonesRecord.Id = 0;
  LoadDietPlan();
  LoadDietGoals();
  LoadMealSchedule();
  LoadActivityFilter();
  LoadFavoriteFoodsForProfile();
  LoadFoodFilterForProfile();
  LoadPersonalBestsForProfile();
  UpdateNutrientDailyValues();
}

namespace {

// Reads the cached training-zones row when it has not been read since the
// profile changed. Without a row the object starts afresh, so nothing of
// another profile's row is carried into the next add.
void EnsureTrainingZonesRow() {
  // The Id doubles as the has-been-read mark. When the diary has no such row it stays 0, so the
  // search is repeated on each call until a save adds the row.
  if (g_trainingZonesRecord.Id != 0) return;
  CTypedName row(kTypeTrainingZones);
  if (FindSettingsRow(kTrainingZonesRowId, kTypeTrainingZones, row))
    g_trainingZonesRecord = std::move(row);
  else
    g_trainingZonesRecord = CTypedName(kTypeTrainingZones);
}

}  // namespace

void GetTrainingZones(CTrainingZones& zones) {
  EnsureTrainingZonesRow();
  if (g_trainingZonesRecord.Id == 0 || !zones.ReadRecord(g_trainingZonesRecord))
    zones.SetDefaults();
  // Computed on each call after either branch, so the limits follow the profile's present maximum
  // heart rate.
  zones.ComputeLimits(g_currentProfile.GetMaxHeartRate());
}

BOOL SaveTrainingZones(const CTrainingZones& zones) {
  // A save before the first read would otherwise add a row that exists.
  EnsureTrainingZonesRow();
  // The cached row takes the new zones before the save, so they stay in use until the next reload
  // even if the diary write fails.
  zones.WriteRecord(g_trainingZonesRecord);
  return SaveSettingsRow(g_trainingZonesRecord, kTrainingZonesRowId, kTypeTrainingZones,
                         "Training Zones", kTrainingZonesFailed);
}

void LoadDietPlan() {
  CTypedName row(kTypeDietPlan);
  const bool found = FindSettingsRow(kDietPlanRowId, kTypeDietPlan, row);
  if (found && row.Blob.size() >= kDietPlanOldSize) {
    // The older plan keeps words 0-32; a longer one its first 69 words.
    if (row.Blob.size() < kDietPlanSize) row.Blob.SetSize(kDietPlanOldSize);
    // A payload of, say, 50 words is cut to 33 above before it grows to 69, so a partial tail is
    // not taken for plan values.
    row.Blob.SetSize(kDietPlanSize);
    g_dietPlanRecord = std::move(row);
    return;
  }
  UseDefaults(g_dietPlanRecord, found, std::move(row), kTypeDietPlan, "Diet Plan",
              DefaultDietPlanBlob());
}

BOOL SaveDietPlan() {
  CTypedName& row = g_dietPlanRecord;
  // A plan that was never loaded is saved as the default plan, not as zeros.
  if (row.Blob.size() < kDietPlanOldSize) WriteDietPlan(SDIETPLAN{}, row.Blob);
  if (row.Blob.size() < kDietPlanSize) row.Blob.SetSize(kDietPlanSize);
  // The low 16 bits take the profile's Id and the high ones are kept: 0x00050002 with profile 7
  // becomes 0x00050007. Before the first profile the Id of -1 puts 0xFFFF there, which the
  // repeated save in StoreFirstStartSettingsRows replaces.
  const auto profile = static_cast<std::uint32_t>(g_currentProfile.Id) & 0xFFFF;
  row.Name_Data_Ex =
      static_cast<LONG>((static_cast<std::uint32_t>(row.Name_Data_Ex) & 0xFFFF0000u) | profile);
  return SaveSettingsRow(row, kDietPlanRowId, kTypeDietPlan, "Diet Plan", kDietPlanFailed);
}

void LoadDietGoals() {
  CTypedName row(kTypeDietGoals);
  const bool found = FindSettingsRow(kDietGoalsRowId, kTypeDietGoals, row);
  // The goals have one size, so unlike the plan a longer payload is refused too and replaced by
  // the defaults.
  if (found && row.Blob.size() == kDietGoalsSize) {
    g_dietGoalsRecord = std::move(row);
    return;
  }
  UseDefaults(g_dietGoalsRecord, found, std::move(row), kTypeDietGoals, "Diet Goals",
              DefaultDietGoalsBlob());
}

BOOL SaveDietGoals() {
  return SaveSettingsRow(g_dietGoalsRecord, kDietGoalsRowId, kTypeDietGoals, "Diet Goals",
                         kDietGoalsFailed);
}

void LoadMealSchedule() {
  CTypedName row(kTypeMealSchedule);
  const bool found = FindSettingsRow(kMealScheduleRowId, kTypeMealSchedule, row);
  // One whole entry is enough. A schedule saved with none is therefore loaded as the default
  // schedule.
  if (found && row.Blob.size() >= static_cast<std::size_t>(kMealScheduleEntrySize)) {
    g_mealScheduleRecord = std::move(row);
    return;
  }
  UseDefaults(g_mealScheduleRecord, found, std::move(row), kTypeMealSchedule, "Meal Schedule",
              DefaultMealScheduleBlob());
}

BOOL SaveMealSchedule(CTypedName& record) {
  // For a separate record the copy below also carries over the Id a first save assigned, so the
  // next save updates the row rather than adding a second one.
  const BOOL ok = SaveSettingsRow(record, kMealScheduleRowId, kTypeMealSchedule, "Meal Schedule",
                                  kMealScheduleFailed);
  // The schedule in use is the one just edited, saved or not.
  if (&record != &g_mealScheduleRecord) g_mealScheduleRecord = record;
  return ok;
}

BOOL StoreFirstStartSettingsRows() {
  if (BeforeFirstProfile()) return FALSE;
  BOOL ok = SaveDietPlan();
  // The save stands before && so that it runs even when an earlier one failed; ok ends up true
  // only if each one succeeded.
  ok = SaveDietGoals() && ok;
  if (g_mealScheduleHeld) ok = SaveMealSchedule(g_mealScheduleRecord) && ok;
  g_mealScheduleHeld = false;
  return ok;
}

void LoadActivityFilter() {
  CTypedName row(kTypeActivityFilter);
  const bool found = FindSettingsRow(kActivityFilterRowId, kTypeActivityFilter, row);
  if (found && row.Blob.size() >= kActivityFilterSize) {
    SACTIVITYFILTER filter;
    ReadActivityFilter(row.Blob, filter);
    if (filter.nMask == 0) {
      // No activity shown at all is taken as all.
      std::vector<BYTE> bytes;
      // -1 sets each bit of the mask. Only the first four bytes are replaced, so the rest of the
      // payload, including any custom filter identifiers, is kept; the change reaches the diary
      // with the next save.
      CByteWriter(bytes).WriteI32(-1);
      std::copy(bytes.begin(), bytes.end(), row.Blob.begin());
    }
    g_activityFilterRecord = std::move(row);
    return;
  }
  UseDefaults(g_activityFilterRecord, found, std::move(row), kTypeActivityFilter, "Activity Filter",
              DefaultActivityFilterBlob());
}

BOOL SaveActivityFilter(CTypedName& record) {
  const BOOL ok = SaveSettingsRow(record, kActivityFilterRowId, kTypeActivityFilter,
                                  "Activity Filter", LoadResString(IDS_ERR_UPDATE_DB));
  if (&record != &g_activityFilterRecord) g_activityFilterRecord = record;
  return ok;
}

// nMode is not looked at here, so the callers below test it themselves. A zero in any of the five
// values means the goal is incomplete.
bool IsDietGoalSet() {
  if (g_dietGoalsRecord.Blob.size() < kDietGoalsSize) return false;
  if (!g_currentProfile.HasBodyData()) return false;
  const SDIETGOALS goals = GetDietGoals();
  return goals.fStartWeight != 0.0f && goals.fGoalWeight != 0.0f && goals.nDailyEnergy != 0 &&
         goals.nStartDate != 0 && goals.nEndDate != 0;
}

bool IsDietGoalActiveOn(const CTime& time) {
  if (g_dietGoalsRecord.Blob.size() < kDietGoalsSize) return false;
  const SDIETGOALS goals = GetDietGoals();
  if (goals.nMode != 0 || !IsDietGoalSet()) return false;
  // Whole days: the goal's dates may carry any time of day.
  const CTime day = GetDayStart(time);
  // Both ends count. A goal starting on the 3rd at 15:00 is already active on the 3rd at 08:00,
  // since both are cut to the day's start.
  return day >= GetDayStart(CTime(static_cast<std::int64_t>(goals.nStartDate))) &&
         day <= GetDayStart(CTime(static_cast<std::int64_t>(goals.nEndDate)));
}

bool IsDietGoalRunningAt(const CTime& time) {
  if (g_dietGoalsRecord.Blob.size() < kDietGoalsSize) return false;
  const SDIETGOALS goals = GetDietGoals();
  if (goals.nMode != 0 || !IsDietGoalSet()) return false;
  // Compares exact times, so for a goal starting at 15:00 the same morning is still too early;
  // both end points count.
  return time.GetTime() >= goals.nStartDate && time.GetTime() <= goals.nEndDate;
}

bool GetDietPlanStartDate(CTime* startDate) {
  if (g_dietGoalsRecord.Blob.size() < kDietGoalsSize) return false;
  const SDIETGOALS goals = GetDietGoals();
  if (goals.nMode != 0 || !IsDietGoalSet()) return false;
  // The stored time is passed on uncut, and a null pointer asks just for the yes or no. When the
  // result is false the target is left alone.
  if (startDate) *startDate = CTime(static_cast<std::int64_t>(goals.nStartDate));
  return true;
}
