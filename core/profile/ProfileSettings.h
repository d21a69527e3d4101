// The current profile's settings rows in the diary: training zones, diet
// plan, diet goals, meal schedule and activity filter. Each lives in one
// global typed name (core/system/GlobalState.h) that is loaded when a profile becomes
// current and written back by its editor's save. Payloads are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/food/MealSchedule.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class BLOBEX;
class CTypedName;
class CZynDatabase;
class CTrainingZones;

// Fixed Ids of the settings rows.
enum : WORD {
  kTrainingZonesRowId = 25000,
  kFavoriteFoodRowId = 25001,
  kDietGoalsRowId = 25002,
  kDietPlanRowId = 25003,
  kPersonalBestRowId = 25004,
  kActivityFilterRowId = 25005,
  kMealScheduleRowId = 25006,
  kPersonalDataRowId = 25007,
  kFoodFilterRowId = 25008,
};

// The diet goal (24 bytes).
struct SDIETGOALS {
  int32_t nMode = 1;          // 0 while the goal is in use
  float fStartWeight = 0.0f;  // kg
  float fGoalWeight = 0.0f;   // kg
  int32_t nDailyEnergy = 0;   // the goal's daily energy (signed change, kcal)
  int32_t nStartDate = 0;     // seconds since 1970 (32-bit CTime)
  int32_t nEndDate = 0;
};
inline constexpr std::size_t kDietGoalsSize = 24;

// The diet plan (276 bytes, 69 words; the older form holds words 0-32).
struct SDIETPLAN {
  int32_t nDietType = 1;
  int32_t nCarbPercent = 60;
  int32_t nProteinPercent = 10;
  int32_t nFatPercent = 30;
  std::array<float, 14> afValues1{};
  std::array<float, 14> afValues2{};
  int32_t nDailyEnergy = 2000;  // word 32, kcal
  std::array<float, 18> afValues3{};
  std::array<float, 18> afValues4{};
};
inline constexpr std::size_t kDietPlanSize = 276;
inline constexpr std::size_t kDietPlanOldSize = 132;
inline constexpr std::size_t kDietPlanEnergyOffset = 128;

// The activity filter (12 bytes).
struct SACTIVITYFILTER {
  int32_t nMask = -1;  // bit per built-in activity shown; -1 all
  int32_t nReserved1 = 0;
  int32_t nReserved2 = 0;
};
inline constexpr std::size_t kActivityFilterSize = 12;

// --- Payloads ---
// Readers take the blob's bytes as they are (false when too short); writers
// size the blob to the layout.
bool ReadDietGoals(const BLOBEX& blob, SDIETGOALS& goals);
void WriteDietGoals(const SDIETGOALS& goals, BLOBEX& blob);
bool ReadDietPlan(const BLOBEX& blob, SDIETPLAN& plan);  // 132 bytes or more
void WriteDietPlan(const SDIETPLAN& plan, BLOBEX& blob);
bool ReadActivityFilter(const BLOBEX& blob, SACTIVITYFILTER& filter);
// Writes the first 12 bytes; bytes after them (a saved custom filter) stay.
void WriteActivityFilter(const SACTIVITYFILTER& filter, BLOBEX& blob);
std::vector<SMEALSCHEDULEENTRY> ReadMealScheduleEntries(const BLOBEX& blob);
void WriteMealScheduleEntries(const std::vector<SMEALSCHEDULEENTRY>& entries, BLOBEX& blob);
// {0, 360, 40}, {1, 720, 30}, {2, 1080, 30}.
std::vector<SMEALSCHEDULEENTRY> GetDefaultMealSchedule();

// The diet goals / diet plan held by the settings objects; the defaults when
// their blob is too short.
SDIETGOALS GetDietGoals();
SDIETPLAN GetDietPlan();

// --- Loading and saving ---

// The open diary while its data layer is on the current profile, else null.
// The settings rows (and the personal-best list) in Typed_Name are that
// profile's rows: another profile's are neither loaded nor overwritten.
CZynDatabase* GetSettingsRowsDiary();
// Writes a settings row to that diary: updates it when row has an Id, else
// adds it with the fixed id, type and name. An add that fails leaves the Id
// at 0, so the next save adds again instead of updating a row that does not
// exist. FALSE when there is no such diary or the write failed.
BOOL StoreSettingsRow(CTypedName& row, WORD id, WORD type, const char* name);

// After the current profile changed: points the sync change journal at the
// profile, marks the training zones and favourite foods for a fresh read,
// loads the rows and rescales the nutrients' daily values.
void ReloadProfileSettings();

// Fills zones from the stored row (read on first use after a profile change)
// with limits for the profile's maximum heart rate; the defaults when there
// is no usable row.
void GetTrainingZones(CTrainingZones& zones);
// The save functions add the row with its fixed Id when the object has Id 0
// and update it otherwise; a failure shows the row's message and keeps the
// object changed in memory. TRUE on success. The rows are read and written
// only while the diary's data layer is on the current profile
// (g_currentProfileId == g_currentProfile.Id): otherwise loads give the
// defaults and saves fail.
BOOL SaveTrainingZones(const CTrainingZones& zones);

// The loaders replace a missing or unusable payload with the defaults in
// memory. A found row keeps its Id even then, so the next save updates it.
void LoadDietPlan();
BOOL SaveDietPlan();
void LoadDietGoals();
BOOL SaveDietGoals();
void LoadMealSchedule();
// Saves the caller's edited copy; on success the settings object becomes
// that copy (with its Id).
BOOL SaveMealSchedule(CTypedName& record);
// Before the first profile exists (g_currentProfile.Id is -1: the first
// start's welcome wizard), the save functions keep the row in memory and
// return TRUE: there is no profile to write it for yet. Once the first start
// has created the profile, this writes the rows the wizard edited: the diet
// plan and goals, and the meal schedule when it was saved meanwhile. FALSE
// when a write failed (its message shown) or there is still no profile.
BOOL StoreFirstStartSettingsRows();
void LoadActivityFilter();
BOOL SaveActivityFilter(CTypedName& record);

// True, with the goal's start date, when the diet goal is in use (mode 0)
// and complete (IsDietGoalSet). startDate may be null.
bool GetDietPlanStartDate(CTime* startDate = nullptr);
// The diet goal's row exists, the profile has its body data, and the goal's
// start weight, goal weight, energy value, start date and end date are not 0.
bool IsDietGoalSet();
// The diet goal is in use (mode 0), set (IsDietGoalSet) and the time's day
// lies between the goal's start and end days, both included.
bool IsDietGoalActiveOn(const CTime& time);
// The diet goal is in use (mode 0), set (IsDietGoalSet) and the time lies
// between the goal's start and end times, both included: the diet results
// are offered then.
bool IsDietGoalRunningAt(const CTime& time);

// Steps of ReloadProfileSettings that other parts of the program provide
// (core/profile/ProfileSettingsHooks.cpp): the favourite-food list, the food filter
// and the personal bests.
void LoadFavoriteFoodsForProfile();
void LoadFoodFilterForProfile();
void LoadPersonalBestsForProfile();
