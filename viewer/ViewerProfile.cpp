/*
 * Keeps the viewer's settings in fields and moves them between those and the registry key of one
 * profile. Load resets the fields, picks the profile and opens its key; ReadSettings then fills
 * the fields, and SaveSettings writes back the chart values that differ. The last two share
 * m_hrmAsRead, the record of what was last read or written, so ReadSettings has to run first for
 * SaveSettings to recognise unchanged values. The data folder and the maximum heart rate are
 * worked out by the shared profile code from the fields kept here.
 */
#include "viewer/ViewerProfile.h"

#include <cstdint>

#include "core/system/AppSettings.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/Time.h"

namespace {

constexpr char kProfile[] = "Profile";
constexpr char kTrainingZones[] = "TrainingZones";
constexpr char kHrm[] = "HRM";

// The profile-name rule of the diary, so that both agree on the folder.
CUserProfile NamedProfile(const std::string& name) {
  CUserProfile profile;
  profile.Name = name;
  return profile;
}

// The registry value is an unsigned 32-bit number, so a negative default passes through two casts:
// -1 goes in as 0xFFFFFFFF and comes back as -1.
int ReadInt(const HKEY& key, const char* section, const char* name, int def) {
  return static_cast<std::int32_t>(
      ReadRegistryDword(key, section, name, static_cast<DWORD>(def)));
}

// A divisor of the charts: a stored 0 or below is taken as not stored.
int ReadScale(const HKEY& key, const char* name, int def) {
  const int value = ReadInt(key, kHrm, name, def);
  return value > 0 ? value : def;
}

}  // namespace

CViewerProfile::CViewerProfile() { SetDefaults(); }

void CViewerProfile::SetDefaults() {
  m_nGender = -1;
  m_nBMR = 0;
  m_fHeight = m_fWeight = 0;
  m_nWeightDate = m_nYear = m_nActivityLevel = 0;
  m_nPrefUnits = GetDefaultPrefUnits();
  m_nEnergyUnit = 0;
  m_nPrefFirstWeekday = 1;
  m_bUse2DecWithDist = 0;
  m_nMaxHR = 0;
  m_clrHR = 0x0000C0;
  m_bCorrectCurves = 0;
  m_bShowLaps = 1;
  m_nBackground = 0;
  m_nCurveToFill = -1;
  m_bHRinPct = 0;
  m_nSpeedScaleMax = 2500;
  m_nAltScaleMax = 1000;
  m_nPowerScaleMax = 1000;
  m_clrSpeed = 0x000000;
  m_clrCadence = 0xA05000;
  m_clrAltitude = 0x208000;
  m_clrPower = 0x5C5C44;
  m_clrPowerIndex = 0x808060;
  m_clrLRBal = 0xACAC8D;
  m_bUseThickLines = 0;
}

BOOL CViewerProfile::Load(int id) {
  m_key.Close();
  // The reset comes before the early returns, so a failed load leaves no settings of the profile
  // loaded before.
  SetDefaults();
  m_hrmAsRead.clear();
  HKEY profiles = OpenProfilesKey();
  if (!profiles) return FALSE;
  if (id == -1) {
    DWORD stored = 0;
    if (RegGetDword(profiles, "ProfileID", stored) != RegRead::Ok) return FALSE;
    id = static_cast<std::int32_t>(stored);
  }
  // The id is set before the key is opened, so that with a missing key SaveSettings still knows
  // which one to create.
  m_nId = id;
  m_strName.clear();
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key, true) != 0) return FALSE;
  m_key = key;
  std::string name;
  if (RegGetString(m_key, "Name", name) == RegRead::Ok) m_strName = name;
  // A folder failure returns FALSE with the key already open, so ReadSettings can still read the
  // profile.
  return EnsureDataFolder();
}

void CViewerProfile::ReadSettings() {
  if (m_nId == -1) return;
  // Reads the existing key; a missing one leaves every default.
  HKEY key = m_key;
  // The key opened here is local: m_key stays empty, and SaveSettings creates the key when it
  // needs one.
  if (!key) key = HKEY(RegRoot::CurrentUser, GetProfileKeyPath(m_nId), false);
  m_nGender = ReadInt(key, kProfile, "Gender", -1);
  m_nBMR = ReadInt(key, kProfile, "BMR", 0);
  // Height and weight are stored as whole hundredths: 17850 reads as 178.5.
  m_fHeight = static_cast<float>(ReadInt(key, kProfile, "Height", 0) / 100.0);
  m_fWeight = static_cast<float>(ReadInt(key, kProfile, "Weight", 0) / 100.0);
  m_nWeightDate = ReadInt(key, kProfile, "WeightDate", 0);
  m_nYear = ReadInt(key, kProfile, "Year", 0);
  m_nActivityLevel = ReadInt(key, kProfile, "ActivityLevel", 0);
  m_nPrefUnits = ReadInt(key, kProfile, "PrefUnits", GetDefaultPrefUnits());
  m_nEnergyUnit = ReadInt(key, kProfile, "EnergyUnit", 0);
  m_nPrefFirstWeekday = ReadInt(key, kProfile, "PrefFirstWeekday", 1);
  m_bUse2DecWithDist = ReadInt(key, kProfile, "Use2DecWithDist", 0);
  m_nMaxHR = ReadInt(key, kTrainingZones, "MaxHR", 0);
  m_clrHR = static_cast<COLORREF>(ReadInt(key, kHrm, "HrColor", 0x0000C0));
  m_bCorrectCurves = ReadInt(key, kHrm, "CorrectCurves", 0);
  m_bShowLaps = ReadInt(key, kHrm, "ShowLaps", 1);
  m_nBackground = ReadInt(key, kHrm, "Background", 0);
  m_nCurveToFill = ReadInt(key, kHrm, "CurveToFill", -1);
  m_bHRinPct = ReadInt(key, kHrm, "HRinPct", 0);
  m_nSpeedScaleMax = ReadScale(key, "SpeedScaleMax", 2500);
  m_nAltScaleMax = ReadScale(key, "AltScaleMax", 1000);
  m_nPowerScaleMax = ReadScale(key, "PowerScaleMax", 1000);
  m_clrSpeed = static_cast<COLORREF>(ReadInt(key, kHrm, "SpeedColor", 0x000000));
  m_clrCadence = static_cast<COLORREF>(ReadInt(key, kHrm, "CadenceColor", 0xA05000));
  m_clrAltitude = static_cast<COLORREF>(ReadInt(key, kHrm, "AltitudeColor", 0x208000));
  m_clrPower = static_cast<COLORREF>(ReadInt(key, kHrm, "PowerColor", 0x5C5C44));
  m_clrPowerIndex = static_cast<COLORREF>(ReadInt(key, kHrm, "PowerIndexColor", 0x808060));
  m_clrLRBal = static_cast<COLORREF>(ReadInt(key, kHrm, "LRBalColor", 0xACAC8D));
  m_bUseThickLines = ReadInt(key, kHrm, "UseThickLines", 0);
  m_hrmAsRead.clear();
  // Recorded after ReadScale's correction: a stored SpeedScaleMax of 0 is remembered as 2500, so
  // SaveSettings leaves the 0 in the key until the scale is changed.
  for (const SHrmValue& v : HrmValues()) m_hrmAsRead[v.name] = v.value;
}

void CViewerProfile::SaveSettings() {
  if (m_nId == -1) return;
  if (!m_key) {
    HKEY key;
    if (RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(m_nId), key) != 0) return;
    m_key = key;
  }
  HKEY hrm;
  CRegWriteBatch batch;
  if (RegCreateKey(m_key, kHrm, hrm) != 0) return;
  // Only what the viewer changed since it read or wrote it, and what the key
  // lacks: the diary shares the key, and "HrColor" is its setting too.
  for (const SHrmValue& v : HrmValues()) {
    const auto known = m_hrmAsRead.find(v.name);
    DWORD stored = 0;
    if (known != m_hrmAsRead.end() && known->second == v.value &&
        RegGetDword(hrm, v.name, stored) == RegRead::Ok)
      continue;
    // Only a successful write updates the record, so a value that failed is tried again at the
    // next save.
    if (RegSetDword(hrm, v.name, v.value) == 0) m_hrmAsRead[v.name] = v.value;
  }
}

// One list serves both the record and the writing. A new chart setting needs its entry here as
// well as its lines in SetDefaults and ReadSettings, or it is never saved.
std::vector<CViewerProfile::SHrmValue> CViewerProfile::HrmValues() const {
  return {
      {"HrColor", m_clrHR},
      {"CorrectCurves", static_cast<DWORD>(m_bCorrectCurves)},
      {"ShowLaps", static_cast<DWORD>(m_bShowLaps)},
      {"Background", static_cast<DWORD>(m_nBackground)},
      {"CurveToFill", static_cast<DWORD>(m_nCurveToFill)},
      {"HRinPct", static_cast<DWORD>(m_bHRinPct)},
      {"SpeedScaleMax", static_cast<DWORD>(m_nSpeedScaleMax)},
      {"AltScaleMax", static_cast<DWORD>(m_nAltScaleMax)},
      {"PowerScaleMax", static_cast<DWORD>(m_nPowerScaleMax)},
      {"SpeedColor", m_clrSpeed},
      {"CadenceColor", m_clrCadence},
      {"AltitudeColor", m_clrAltitude},
      {"PowerColor", m_clrPower},
      {"PowerIndexColor", m_clrPowerIndex},
      {"LRBalColor", m_clrLRBal},
      {"UseThickLines", static_cast<DWORD>(m_bUseThickLines)},
  };
}

BOOL CViewerProfile::EnsureDataFolder() const { return NamedProfile(m_strName).EnsureDataFolder(); }

std::string CViewerProfile::GetDataFolder() const { return NamedProfile(m_strName).GetDataFolder(); }

int CViewerProfile::GetMaxHeartRate() const {
  return ComputeMaxHeartRate(m_nMaxHR, m_nYear, CTime(ClockNow()).GetYear());
}
