// The user profiles: the profile store below the application key
// ("Profiles", one numbered key per profile), the current profile's record
// with all its settings and their defaults, its personal-data row in the
// diary, and its data folder under the user's documents folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/db/TypedName.h"
#include "platform/Registry.h"
#include "platform/WinTypes.h"

// The personal block: members 1-11 as eleven little-endian 4-byte fields.
constexpr std::size_t kPersonalBlockSize = 44;
// The personal-data row of the diary (Typed_Name Type 7).
constexpr WORD kPersonalRowId = 25007;

// The profile's goal ("Goal" section).
struct SPROFILEGOAL {
  std::int32_t Type = 0;
  std::int32_t Value = 0;
  std::int32_t ValueType = 0;
  std::int32_t Period = 0;
  std::int64_t Start = 0;  // seconds since 1970; stored as a DWORD
  std::int64_t End = 0;
};

class CUserProfile {
 public:
  // --- The personal block (members 1-11, in this order). An initial record
  // holds 0 in every number; LoadSettings gives each member its default. ---
  std::int32_t Gender = 0;          // -1 not given, 1 male, else female
  float Height = 0;                 // cm
  std::int32_t Year = 0;            // birth year, 0 not given
  std::int32_t ActivityLevel = 0;
  std::int32_t MaxHR = 0;           // bpm as stored; see GetMaxHeartRate
  float Weight = 0;                 // kg
  std::int32_t WeightDate = 0;      // time value
  std::int32_t PrefUnits = 0;       // 1 metric, 0 US units
  std::int32_t EnergyUnit = 0;      // 1 kJ, else kcal
  std::int32_t Use1DecWithBodyWeight = 0;
  std::int32_t PrefFirstWeekday = 0;

  // --- The store. ---
  HKEY Key;                         // "Profiles\%04d", null when not open
  int Id = -1;                      // -1: no profile
  std::string Name;

  // --- The other settings, in table order. ---
  std::int32_t BMR = 0;
  std::int32_t OptionPage = 0;
  std::int32_t UseSeconds = 0;
  std::int32_t UsePrevSets = 0;
  std::int32_t Use2DecWithDist = 0;
  std::int32_t UpdateMaxWeight = 0;
  std::int32_t UseBMR = 0;
  std::int32_t BMRAdjustment = 0;      // percent added to the basal rate
  std::int32_t WorkoutAdjustment = 0;
  std::int32_t AdjustBMR = 0;
  std::int32_t Use3DEffect = 0;
  std::int32_t UseEmoticons = 0;
  std::int32_t ZoomGraphs = 0;
  std::int32_t ShowAvg = 0;
  std::int32_t ShowNamesDaily = 0;
  std::int32_t ShowBMI = 0;
  std::int32_t ShowBpClass = 0;
  std::int32_t QuickGarminDownload = 0;
  std::int32_t ShowTotalTimeCardio = 0;
  std::int32_t ShowTotalWeigthStrength = 0;
  std::int32_t PaceGraphUnit = 0;
  std::int32_t DefaultStartupImage = 0;
  std::string StartupImage;
  std::int32_t ColorScheme = 0;
  COLORREF CustomColor1 = 0;
  COLORREF CustomColor2 = 0;
  std::int32_t SoundTheme = 0;
  std::int32_t Detailed = 0;
  std::int32_t ApplyFilterOnNew = 0;
  std::int64_t LastUse = 0;            // seconds since 1970
  std::int32_t ShowZonesPct = 0;
  std::int32_t Use5BeatIncr = 0;
  // Column widths. ExerciseCol[4] is stored as "ExerciseCol5" and
  // ExerciseCol[5] as "ExerciseCol4".
  std::array<std::int32_t, 6> ExerciseCol{};
  std::array<std::int32_t, 5> IntervalCol{};
  std::array<std::int32_t, 11> ReportCol{};
  // Period codes.
  std::int32_t PeriodTrainingSummary = 0;
  std::int32_t PeriodMyHealth = 0;
  std::int32_t PeriodGraphs = 0;
  std::int32_t PeriodReport = 0;
  std::int32_t SummaryView = 0;
  std::string SummaryImage;
  // [0] the number of summary layouts ("SummaryLayouts"), [1]-[6] the layouts.
  std::array<std::int32_t, 7> SummaryLayouts{};
  std::int32_t JournalView = 0;
  std::int32_t DailyNutrient = 0;
  std::int32_t CalendarView = 0;
  std::int32_t ReportView = 0;
  std::int32_t GraphView = 0;
  std::int32_t HrmModel = 0;
  std::int32_t HrmInterface = 0;
  std::string HrmPort;
  std::string HrmFiles;                // heart-rate files folder ("HRM Files")
  SPROFILEGOAL Goal;
  std::int32_t DietPage = 0;
  std::int32_t LastFoodItem = 0;
  std::int32_t PrefNutrients = 0;      // bit set
  std::int32_t UsePctDV = 0;
  std::int32_t PrefMarkers = 0;        // bit set
  std::int32_t UsePoints = 0;
  std::int32_t DailyPoints = 0;
  COLORREF HrColor = 0;
  // The personal-data row as last loaded (kept so that the next save updates
  // it); empty until a load or save.
  std::optional<CTypedName> PersonalRow;
  // Each setting ("section\name") as this program last read or wrote it in
  // the key of profile SettingsReadFor: a save writes only the settings that
  // differ from it (or that the key lacks), so that a value the viewer wrote
  // meanwhile is not overwritten by a stale copy.
  // (Sorted by name; a vector, so that the global profile is constant-
  // initialised.)
  using SettingsForms = std::vector<std::pair<std::string, std::string>>;
  SettingsForms SettingsAsRead;
  int SettingsReadFor = -1;

  // --- The store. Every BOOL is nonzero on success. ---

  // Makes a new profile current: the next id from "NextID", its key and
  // "Name", and its data folder. Refuses a name that cannot be a folder
  // name or is too long (IsValidProfileName) without writing anything.
  // Settings are not reset: the caller loads them.
  BOOL CreateProfile(const std::string& name);
  // Makes a profile current; -1 opens the one named by "ProfileID". A missing
  // subkey returns 0 but keeps the id, so the settings take their defaults
  // and the next save creates the key.
  BOOL OpenProfile(int id);
  // Closes the key; the id becomes -1 (only when the key was open).
  void CloseKey();
  // Deletes the profile's key with its subtree (data folder and rows stay).
  BOOL DeleteProfile(int id);
  // Writes the stored name; refuses a name IsValidProfileName refuses.
  BOOL RenameProfile(const std::string& name, int id);
  // The profile key, created when not open; null when there is no profile
  // or the key cannot be created. The handle stays owned by the record.
  HKEY GetKey();

  // The documents folder + "Quorvel" + the name, created when missing.
  // 0 when the stored name cannot be a folder name.
  BOOL EnsureDataFolder() const;
  // The same path without creating anything; "" for a name that cannot be
  // a folder name. A longer name stored by an older program keeps its folder.
  std::string GetDataFolder() const;
  // A REG_SZ value of a section of the profile's key; "" when there is no
  // profile, or the key, section or value is missing or not a string.
  std::string GetString(const std::string& valueName, const std::string& section) const;

  // --- Settings. ---

  // Members 1-11 as after opening a profile (activity level -1, the locale's
  // preferred units).
  void ResetPersonalData();
  // Members 1-11 from the diary's personal row (Type 7, Id 25007) when it
  // holds at least 44 bytes: 1. Otherwise 0, with PersonalRow empty, or
  // holding a row with a short blob so that the next save updates it. The
  // row is read (and written) only while the diary's data layer is on this
  // profile (g_currentProfileId == Id): the settings rows are that profile's.
  BOOL LoadPersonalData();
  // Adds or updates the personal row when its blob differs from members 1-11.
  void SavePersonalData();
  // Every member from the profile key with its default (members 1-11 from the
  // personal row when it exists).
  void LoadSettings();
  // Every member the program changed since it read or last wrote it (and
  // every one the key lacks) to the profile key in one write of the store,
  // "LastUse" as now; nothing at all when there is no profile. `alongside`
  // makes writes of its own in that same write of the store.
  void SaveSettings(const std::function<void()>& alongside = {});

  // The stored maximum heart rate when within 30-240, else 185 for a birth
  // year of 1900 or before or not before this year, else 220 - age.
  int GetMaxHeartRate() const;
  // The profile has a sex, a height, a weight and a birth year.
  BOOL HasBodyData() const;
  // The gender as the index of the "Female", "Male" choices: -1 (none) when
  // not given, 1 for male, 0 for every other stored value (female).
  int GenderChoice() const { return Gender == -1 ? -1 : Gender == 1 ? 1 : 0; }

  // Members 1-11 packed field by field, little-endian, and back.
  std::array<BYTE, kPersonalBlockSize> PackPersonalBlock() const;
  void UnpackPersonalBlock(const BYTE* data);  // kPersonalBlockSize bytes
};

// The longest profile name, in bytes of UTF-8: GetProfileName reads back no
// longer one.
constexpr std::size_t kMaxProfileNameBytes = 31;
// True for a name that can be the last component of the data folder (not
// empty, not "." or "..", without "/", "\" or a zero byte) and that
// GetProfileName reads back (at most kMaxProfileNameBytes bytes).
bool IsValidProfileName(std::string_view name);
// What IsValidProfileName refuses in name, as a message for the user; ""
// when the name can be a profile name.
std::string DescribeProfileNameProblem(std::string_view name);

// The profile's key below HKEY_CURRENT_USER: "Software\Quorvel\ZOLM\Profiles\"
// and the id in four digits ("0001"; a negative id keeps its minus sign first).
std::string GetProfileKeyPath(int profileId);

// "Profiles" under the application key, created when missing; null on
// failure. The caller closes it.
HKEY OpenProfilesKey();
// The stored name of a profile; 0 when the key or the name is missing, or the
// name is 32 bytes or longer.
BOOL GetProfileName(int id, std::string& name);
// Only "DefaultStartupImage" and "StartupImage" of the current profile, for
// the splash before the main window.
void LoadStartupImageSettings();
// The maximum heart rate of a profile: the stored value when within 30-240,
// else 185 for a birth year of 1900 or before or not before the current
// year, else 220 - age. The diary's profile and the viewer both use it.
int ComputeMaxHeartRate(int storedMaxHR, int birthYear, int currentYear);
// The "PrefUnits" default: 1 when the locale measures in metric units.
std::int32_t GetDefaultPrefUnits();

// The one current profile (defined with the other process-wide objects in
// core/system/GlobalState.cpp).
extern CUserProfile g_currentProfile;
