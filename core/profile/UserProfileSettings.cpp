// The current profile's settings: one table of every stored member with its
// section, value name and default, walked by the loader and by the saver;
// and the personal block with its row in the diary.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/db/DiaryAccess.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileRecord.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/Registry.h"

namespace {

constexpr char kProfile[] = "Profile";
constexpr char kTrainingZones[] = "TrainingZones";
constexpr char kRuntime[] = "Runtime";
constexpr char kCoords[] = "Coords";
constexpr char kPeriod[] = "Period";
constexpr char kLayout[] = "Layout";
constexpr char kGoal[] = "Goal";
constexpr char kDiet[] = "Diet";
constexpr char kFood[] = "Food";
constexpr char kHrm[] = "HRM";

// comctl32 6.0 or later gives the styled colour scheme by default.
constexpr DWORD kStyledSchemeComCtl = 0x00060000;
constexpr std::int32_t kStyledColorScheme = 13;

// One pass over the stored members: the loader reads each with its default,
// the saver writes it.
class ISettingsIo {
 public:
  virtual ~ISettingsIo() = default;
  virtual void Int(const char* section, const char* name, std::int32_t& value,
                   std::int32_t def) = 0;
  virtual void Color(const char* section, const char* name, COLORREF& value, COLORREF def) = 0;
  virtual void Text(const char* section, const char* name, std::string& value) = 0;
  // A time kept as a DWORD (high half 0). stampNow: written as now.
  virtual void Time(const char* section, const char* name, std::int64_t& value,
                    bool stampNow) = 0;
  // A float kept as a DWORD of hundredths.
  virtual void Hundredths(const char* section, const char* name, float& value) = 0;
  // A "Coords" value: a stored 0 counts as missing.
  virtual void Coord(const char* name, std::int32_t& value, std::int32_t def) = 0;
};

DWORD ToHundredths(float value) {
  const double scaled = std::floor(static_cast<double>(value) * 100.0 + 0.5);
  if (!(scaled > 0)) return 0;  // also NaN
  if (scaled >= 4294967295.0) return 0xFFFFFFFF;
  return static_cast<DWORD>(scaled);
}

// A setting's name in the record of what was read: "section\name".
std::string SettingId(const char* section, const char* name) {
  return std::string(section) + '\\' + name;
}
// The form noted for a setting, or null.
const std::string* FindForm(const CUserProfile::SettingsForms& forms, const std::string& id) {
  const auto it = std::lower_bound(forms.begin(), forms.end(), id,
                                   [](const auto& entry, const std::string& key) { return entry.first < key; });
  return it != forms.end() && it->first == id ? &it->second : nullptr;
}
void SetForm(CUserProfile::SettingsForms& forms, std::string id, std::string form) {
  const auto it = std::lower_bound(forms.begin(), forms.end(), id,
                                   [](const auto& entry, const std::string& key) { return entry.first < key; });
  if (it != forms.end() && it->first == id)
    it->second = std::move(form);
  else
    forms.insert(it, {std::move(id), std::move(form)});
}
void EraseForm(CUserProfile::SettingsForms& forms, const std::string& id) {
  std::erase_if(forms, [&](const auto& entry) { return entry.first == id; });
}

// A value as the store holds it, to tell whether it changed.
std::string StoredForm(DWORD value) { return "d" + std::to_string(value); }
std::string StoredForm(const std::string& text) { return "s" + text; }

// Each value read is noted as the program then holds it (the default where
// the store has none), so that a save can tell what the program changed.
class CSettingsLoader final : public ISettingsIo {
 public:
  CSettingsLoader(const HKEY& key, CUserProfile::SettingsForms& asRead)
      : key_(key), asRead_(asRead) {}

  void Int(const char* section, const char* name, std::int32_t& value,
           std::int32_t def) override {
    value = static_cast<std::int32_t>(
        ReadRegistryDword(key_, section, name, static_cast<DWORD>(def)));
    Note(section, name, StoredForm(static_cast<DWORD>(value)));
  }
  void Color(const char* section, const char* name, COLORREF& value, COLORREF def) override {
    value = ReadRegistryDword(key_, section, name, def);
    Note(section, name, StoredForm(value));
  }
  void Text(const char* section, const char* name, std::string& value) override {
    value = GetRegistryString(key_, section, name);
    Note(section, name, StoredForm(value));
  }
  void Time(const char* section, const char* name, std::int64_t& value, bool) override {
    value = ReadRegistryDword(key_, section, name, 0);
    Note(section, name, StoredForm(static_cast<DWORD>(value)));
  }
  void Hundredths(const char* section, const char* name, float& value) override {
    value = static_cast<float>(ReadRegistryDword(key_, section, name, 0) / 100.0);
    Note(section, name, StoredForm(ToHundredths(value)));
  }
  void Coord(const char* name, std::int32_t& value, std::int32_t def) override {
    const DWORD stored = ReadRegistryDword(key_, kCoords, name, 0);
    value = stored == 0 ? def : static_cast<std::int32_t>(stored);
    Note(kCoords, name, StoredForm(static_cast<DWORD>(value)));
  }

 private:
  void Note(const char* section, const char* name, std::string form) {
    SetForm(asRead_, SettingId(section, name), std::move(form));
  }

  const HKEY& key_;
  CUserProfile::SettingsForms& asRead_;
};

// Writes only what the program changed since it read or last wrote it, and
// what the store lacks: the diary and the viewer share the profile's key,
// and a stale copy written back would undo the other's change. Failed
// writes are ignored (the settings stay in memory) and tried again at the
// next save.
class CSettingsSaver final : public ISettingsIo {
 public:
  CSettingsSaver(const HKEY& key, CUserProfile::SettingsForms& asRead)
      : key_(key), asRead_(asRead) {}

  void Int(const char* section, const char* name, std::int32_t& value, std::int32_t) override {
    Dword(section, name, static_cast<DWORD>(value));
  }
  void Color(const char* section, const char* name, COLORREF& value, COLORREF) override {
    Dword(section, name, value);
  }
  void Text(const char* section, const char* name, std::string& value) override {
    if (!NeedsWrite(section, name, StoredForm(value))) return;
    if (WriteRegistryString(value, section, key_, name) == 0) Note(section, name, StoredForm(value));
  }
  void Time(const char* section, const char* name, std::int64_t& value, bool stampNow) override {
    // "LastUse" is this program's own stamp: written at every save.
    if (stampNow) EraseForm(asRead_, SettingId(section, name));
    Dword(section, name, static_cast<DWORD>(stampNow ? ClockNow() : value));
  }
  void Hundredths(const char* section, const char* name, float& value) override {
    Dword(section, name, ToHundredths(value));
  }
  void Coord(const char* name, std::int32_t& value, std::int32_t) override {
    Dword(kCoords, name, static_cast<DWORD>(value));
  }

 private:
  void Dword(const char* section, const char* name, DWORD value) {
    if (!NeedsWrite(section, name, StoredForm(value))) return;
    if (WriteRegistryDword(key_, section, name, value) == 0) Note(section, name, StoredForm(value));
  }
  bool NeedsWrite(const char* section, const char* name, const std::string& form) const {
    const std::string* noted = FindForm(asRead_, SettingId(section, name));
    if (!noted || *noted != form) return true;
    HKEY sub;
    RegValue stored;
    return RegOpenKey(key_, section, sub) != 0 || RegQueryValue(sub, name, stored) != 0;
  }
  void Note(const char* section, const char* name, std::string form) {
    SetForm(asRead_, SettingId(section, name), std::move(form));
  }

  const HKEY& key_;
  CUserProfile::SettingsForms& asRead_;
};

// Members 1-11.
void VisitPersonal(CUserProfile& p, ISettingsIo& io) {
  io.Int(kProfile, "Gender", p.Gender, -1);
  io.Hundredths(kProfile, "Height", p.Height);
  io.Int(kProfile, "Year", p.Year, 0);
  io.Int(kProfile, "ActivityLevel", p.ActivityLevel, 0);
  io.Int(kTrainingZones, "MaxHR", p.MaxHR, 0);
  io.Hundredths(kProfile, "Weight", p.Weight);
  io.Int(kProfile, "WeightDate", p.WeightDate, 0);
  io.Int(kProfile, "PrefUnits", p.PrefUnits, GetDefaultPrefUnits());
  io.Int(kProfile, "EnergyUnit", p.EnergyUnit, 0);
  io.Int(kProfile, "Use1DecWithBodyWeight", p.Use1DecWithBodyWeight, 0);
  io.Int(kProfile, "PrefFirstWeekday", p.PrefFirstWeekday, 1);
}

// Members 15-74, in table order. The viewer program reads some of these
// names: they and their types stay exactly as they are.
void VisitOthers(CUserProfile& p, ISettingsIo& io) {
  io.Int(kProfile, "BMR", p.BMR, 0);
  io.Int(kProfile, "OptionPage", p.OptionPage, 0);
  io.Int(kProfile, "UseSeconds", p.UseSeconds, 0);
  io.Int(kProfile, "UsePrevSets", p.UsePrevSets, 1);
  io.Int(kProfile, "Use2DecWithDist", p.Use2DecWithDist, 0);
  io.Int(kProfile, "UpdateMaxWeight", p.UpdateMaxWeight, 1);
  io.Int(kProfile, "UseBMR", p.UseBMR, 0);
  io.Int(kProfile, "BMRAdjustment", p.BMRAdjustment, 0);
  io.Int(kProfile, "WorkoutAdjustment", p.WorkoutAdjustment, 0);
  io.Int(kProfile, "AdjustBMR", p.AdjustBMR, 0);
  io.Int(kProfile, "Use3DEffect", p.Use3DEffect, 1);
  io.Int(kProfile, "UseEmoticons", p.UseEmoticons, 1);
  io.Int(kProfile, "ZoomGraphs", p.ZoomGraphs, 1);
  io.Int(kProfile, "ShowAvg", p.ShowAvg, 1);
  io.Int(kProfile, "ShowNamesDaily", p.ShowNamesDaily, 1);
  io.Int(kProfile, "ShowBMI", p.ShowBMI, 1);
  io.Int(kProfile, "ShowBpClass", p.ShowBpClass, 1);
  io.Int(kProfile, "QuickGarminDownload", p.QuickGarminDownload, 0);
  io.Int(kProfile, "ShowTotalTimeCardio", p.ShowTotalTimeCardio, 0);
  io.Int(kProfile, "ShowTotalWeigthStrength", p.ShowTotalWeigthStrength, 0);
  io.Int(kProfile, "PaceGraphUnit", p.PaceGraphUnit, -1);
  io.Int(kProfile, "DefaultStartupImage", p.DefaultStartupImage, 1);
  io.Text(kProfile, "StartupImage", p.StartupImage);
  io.Int(kProfile, "ColorScheme", p.ColorScheme,
         GetComCtlVersion() >= kStyledSchemeComCtl ? kStyledColorScheme : 0);
  io.Color(kProfile, "CustomColor1", p.CustomColor1, g_defaultCustomColor1);
  io.Color(kProfile, "CustomColor2", p.CustomColor2, g_defaultCustomColor2);
  io.Int(kProfile, "SoundTheme", p.SoundTheme, 0);
  io.Int(kRuntime, "Detailed", p.Detailed, 1);
  io.Int(kRuntime, "ApplyFilterOnNew", p.ApplyFilterOnNew, 0);
  io.Time(kRuntime, "LastUse", p.LastUse, true);
  io.Int(kTrainingZones, "ShowZonesPct", p.ShowZonesPct, 0);
  io.Int(kTrainingZones, "Use5BeatIncr", p.Use5BeatIncr, 0);

  io.Coord("ExerciseCol0", p.ExerciseCol[0], 180);
  io.Coord("ExerciseCol1", p.ExerciseCol[1], 30);
  io.Coord("ExerciseCol2", p.ExerciseCol[2], 30);
  io.Coord("ExerciseCol3", p.ExerciseCol[3], 60);
  io.Coord("ExerciseCol5", p.ExerciseCol[4], 40);  // entries 4 and 5 swap names
  io.Coord("ExerciseCol4", p.ExerciseCol[5], -1);
  static constexpr std::int32_t kIntervalCols[5] = {180, 30, 40, 40, -1};
  static constexpr const char* kIntervalNames[5] = {"IntervalCol0", "IntervalCol1",
                                                    "IntervalCol2", "IntervalCol3",
                                                    "IntervalCol4"};
  for (std::size_t i = 0; i < 5; ++i) io.Coord(kIntervalNames[i], p.IntervalCol[i], kIntervalCols[i]);
  static constexpr std::int32_t kReportCols[11] = {120, 60, 60, 60, 80, 80, 80, 32, 40, 36, -1};
  static constexpr const char* kReportNames[11] = {
      "ReportCol0", "ReportCol1", "ReportCol2", "ReportCol3", "ReportCol4", "ReportCol5",
      "ReportCol6", "ReportCol7", "ReportCol8", "ReportCol9", "ReportCol10"};
  for (std::size_t i = 0; i < 11; ++i) io.Coord(kReportNames[i], p.ReportCol[i], kReportCols[i]);

  io.Int(kPeriod, "TrainingSummary", p.PeriodTrainingSummary, 8);
  io.Int(kPeriod, "MyHealth", p.PeriodMyHealth, 8);
  io.Int(kPeriod, "Graphs", p.PeriodGraphs, 8);
  io.Int(kPeriod, "Report", p.PeriodReport, 8);
  io.Int(kRuntime, "SummaryView", p.SummaryView, 0);
  io.Text(kRuntime, "SummaryImage", p.SummaryImage);
  static constexpr std::int32_t kLayouts[7] = {4, 6, 7, 4, 2, -1, -1};
  static constexpr const char* kLayoutNames[7] = {"SummaryLayouts", "SummaryLayout1",
                                                  "SummaryLayout2", "SummaryLayout3",
                                                  "SummaryLayout4", "SummaryLayout5",
                                                  "SummaryLayout6"};
  for (std::size_t i = 0; i < 7; ++i) io.Int(kLayout, kLayoutNames[i], p.SummaryLayouts[i], kLayouts[i]);
  io.Int(kRuntime, "JournalView", p.JournalView, 15);
  io.Int(kRuntime, "DailyNutrient", p.DailyNutrient, 2);
  io.Int(kRuntime, "CalendarView", p.CalendarView, 150);
  io.Int(kRuntime, "ReportView", p.ReportView, -1);
  io.Int(kRuntime, "GraphView", p.GraphView, -1);
  io.Int(kHrm, "Model", p.HrmModel, 0);
  io.Int(kHrm, "Interface", p.HrmInterface, 0);
  io.Text(kHrm, "Port", p.HrmPort);
  io.Text(kHrm, "HRM Files", p.HrmFiles);
  io.Int(kGoal, "Type", p.Goal.Type, 0);
  io.Int(kGoal, "Value", p.Goal.Value, 0);
  io.Int(kGoal, "ValueType", p.Goal.ValueType, 0);
  io.Int(kGoal, "Period", p.Goal.Period, 0);
  io.Time(kGoal, "Start", p.Goal.Start, false);
  io.Time(kGoal, "End", p.Goal.End, false);
  io.Int(kDiet, "Page", p.DietPage, 0);
  io.Int(kFood, "LastFoodItem", p.LastFoodItem, 0);
  io.Int(kProfile, "PrefNutrients", p.PrefNutrients, 15);
  io.Int(kProfile, "UsePctDV", p.UsePctDV, 0);
  io.Int(kProfile, "PrefMarkers", p.PrefMarkers, 3);
  io.Int(kProfile, "UsePoints", p.UsePoints, 0);
  io.Int(kProfile, "DailyPoints", p.DailyPoints, 0);
  io.Color(kHrm, "HrColor", p.HrColor, 192);
}

// The personal row lives among the settings rows, which the diary keeps for
// the profile its data layer has switched to: it is read and written only
// while that is this profile, never into another profile's rows.
CZynDatabase* PersonalRowDiary(int profileId) {
  CZynDatabase* db = GetDiaryDatabase();
  if (!db || !db->IsOpen() || profileId == -1 || profileId != g_currentProfileId) return nullptr;
  return db;
}

}  // namespace

// The personal block has the layout of the upgrade's profile record.
static_assert(kPersonalBlockSize == kProfileRecordSize);

std::array<BYTE, kPersonalBlockSize> CUserProfile::PackPersonalBlock() const {
  SPROFILERECORD record;
  record.Gender = Gender;
  record.Height = Height;
  record.Year = Year;
  record.ActivityLevel = ActivityLevel;
  record.MaxHR = MaxHR;
  record.Weight = Weight;
  record.WeightDate = WeightDate;
  record.PrefUnits = PrefUnits;
  record.EnergyUnit = EnergyUnit;
  record.Use1DecWithBodyWeight = Use1DecWithBodyWeight;
  record.PrefFirstWeekday = PrefFirstWeekday;
  const std::vector<std::uint8_t> bytes = record.Pack();
  std::array<BYTE, kPersonalBlockSize> block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

void CUserProfile::UnpackPersonalBlock(const BYTE* data) {
  SPROFILERECORD record;
  record.Unpack(data, kPersonalBlockSize);
  Gender = record.Gender;
  Height = record.Height;
  Year = record.Year;
  ActivityLevel = record.ActivityLevel;
  MaxHR = record.MaxHR;
  Weight = record.Weight;
  WeightDate = record.WeightDate;
  PrefUnits = record.PrefUnits;
  EnergyUnit = record.EnergyUnit;
  Use1DecWithBodyWeight = record.Use1DecWithBodyWeight;
  PrefFirstWeekday = record.PrefFirstWeekday;
}

void CUserProfile::ResetPersonalData() {
  Gender = -1;
  Height = 0;
  Year = 0;
  ActivityLevel = -1;
  MaxHR = 0;
  Weight = 0;
  WeightDate = 0;
  PrefFirstWeekday = 1;
  EnergyUnit = 0;
  Use1DecWithBodyWeight = 0;
  PrefUnits = GetDefaultPrefUnits();
}

// A row with a short blob is kept (without taking its bytes), so that the
// next save updates it: adding a second row with the fixed Id would fail on
// every save.
BOOL CUserProfile::LoadPersonalData() {
  PersonalRow.reset();
  CZynDatabase* db = PersonalRowDiary(Id);
  if (!db) return FALSE;
  CTypedName row;
  CTypedNameRS rs(*db);
  if (!rs.FindExactTypedName(kPersonalRowId, kTypeProfile, row)) return FALSE;
  PersonalRow = row;
  if (row.Blob.GetSize() < kPersonalBlockSize) return FALSE;
  UnpackPersonalBlock(row.Blob.data());
  return TRUE;
}

void CUserProfile::SavePersonalData() {
  CZynDatabase* db = PersonalRowDiary(Id);
  if (!db) return;
  const auto block = PackPersonalBlock();
  if (!PersonalRow) PersonalRow.emplace();
  CTypedName& row = *PersonalRow;
  if (row.Blob.GetSize() >= kPersonalBlockSize &&
      std::memcmp(row.Blob.data(), block.data(), kPersonalBlockSize) == 0)
    return;
  row.Blob = BLOBEX(block.data(), block.size());
  // A write that fails leaves the blob empty, so the next save does not take
  // the row for written and tries again; the next load would otherwise
  // prefer the old row to the store.
  if (row.Id != 0) {
    if (!db->StampAndUpdateTypedName(row, -1)) row.Blob = BLOBEX();
    return;
  }
  row.Type = kTypeProfile;
  row.Id = kPersonalRowId;
  row.Name = "Profile";
  row.Local = Name;
  // Not added: the next save adds again instead of updating a row that
  // does not exist.
  if (!db->StampAndAddTypedName(row)) {
    row.Id = 0;
    row.Blob = BLOBEX();
  }
}

void CUserProfile::LoadSettings() {
  SettingsAsRead.clear();
  SettingsReadFor = Id;
  CSettingsLoader loader(Key, SettingsAsRead);
  // Members 1-11 read from the diary's row are written to the key at every
  // save, as before: the viewer reads them there.
  if (!LoadPersonalData()) VisitPersonal(*this, loader);
  VisitOthers(*this, loader);
}

void CUserProfile::SaveSettings(const std::function<void()>& alongside) {
  if (Id == -1) return;
  // The diary first, so that the store's lock is not held across SQL.
  SavePersonalData();
  CRegWriteBatch batch(RegRoot::CurrentUser);
  HKEY profiles = OpenProfilesKey();
  if (profiles) RegSetDword(profiles, "ProfileID", static_cast<DWORD>(Id));
  GetKey();
  // What was read for another profile says nothing about this one's key.
  if (SettingsReadFor != Id) SettingsAsRead.clear();
  SettingsReadFor = Id;
  CSettingsSaver saver(Key, SettingsAsRead);
  VisitPersonal(*this, saver);
  VisitOthers(*this, saver);
  if (alongside) alongside();
  batch.End();
}

void LoadStartupImageSettings() {
  CUserProfile& p = g_currentProfile;
  p.DefaultStartupImage =
      static_cast<std::int32_t>(ReadRegistryDword(p.Key, kProfile, "DefaultStartupImage", 1));
  p.StartupImage = GetRegistryString(p.Key, kProfile, "StartupImage");
}
