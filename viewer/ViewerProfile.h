// The viewer's settings: the diary's current profile (its key, name and the
// values the charts need) and the viewer's own chart settings, stored under
// the same profile key. The viewer has no profile of its own.
//
// Keys (HKEY_CURRENT_USER):
//   Software\Quorvel\ZOLM\Profiles            "ProfileID" (the diary's current profile)
//   Software\Quorvel\ZOLM\Profiles\<%04d id>  "Name"; sections "Profile", "TrainingZones", "HRM"
// The "Profile" and "TrainingZones" values and "HrColor" are the diary's;
// the other "HRM" values are the viewer's own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/WinTypes.h"

class CViewerProfile {
 public:
  CViewerProfile();

  // Loads profile id (-1: the diary's current one): false when there is no
  // current profile (the id stays -1), when the profile's key is missing
  // (the id is kept and every value keeps its default), or when its data
  // folder cannot be made (a stored name that cannot be a folder name
  // included). Every value goes back to its default first.
  BOOL Load(int id);
  // Every value of the table from the profile's key, with its default;
  // nothing when no profile is loaded. A scale of 0 or below reads as its
  // default, since the charts divide by it.
  void ReadSettings();
  // Writes the viewer's "HRM" values that changed since ReadSettings or the
  // last save (and those the key lacks) in one write of the store, creating
  // the profile's key when missing; nothing when no profile is loaded. The
  // diary's "Profile" and "TrainingZones" values are never written back, nor
  // an unchanged "HrColor", so a change the diary made meanwhile is kept.
  void SaveSettings();
  // The documents folder + "Quorvel" + the name, created when missing.
  BOOL EnsureDataFolder() const;
  // The same path without creating anything; "" for a name that cannot be a
  // folder name.
  std::string GetDataFolder() const;
  // The maximum heart rate by the profile rule (stored value, birth year,
  // the clock's year).
  int GetMaxHeartRate() const;

  // Every value back to the table's default (the id and name stay).
  void SetDefaults();

  // Fields, in the order of the table.
  HKEY m_key;  // the profile's key once loaded
  int m_nId = -1;
  std::string m_strName;
  int m_nGender = -1;
  int m_nBMR = 0;
  float m_fHeight = 0;  // stored x 100
  float m_fWeight = 0;  // stored x 100
  int m_nWeightDate = 0;
  int m_nYear = 0;
  int m_nActivityLevel = 0;
  int m_nPrefUnits = 1;  // 1 metric; the default follows the locale
  int m_nEnergyUnit = 0;
  int m_nPrefFirstWeekday = 1;
  int m_bUse2DecWithDist = 0;  // distances with two decimals (DistanceDecimals)
  int m_nMaxHR = 0;
  COLORREF m_clrHR = 0x0000C0;
  int m_bCorrectCurves = 0;
  int m_bShowLaps = 1;
  int m_nBackground = 0;  // 0 none, 1 grid lines, 2 zone bands
  int m_nCurveToFill = -1;
  int m_bHRinPct = 0;
  int m_nSpeedScaleMax = 2500;
  int m_nAltScaleMax = 1000;
  int m_nPowerScaleMax = 1000;
  COLORREF m_clrSpeed = 0x000000;
  COLORREF m_clrCadence = 0xA05000;
  COLORREF m_clrAltitude = 0x208000;
  COLORREF m_clrPower = 0x5C5C44;
  COLORREF m_clrPowerIndex = 0x808060;
  COLORREF m_clrLRBal = 0xACAC8D;
  int m_bUseThickLines = 0;

 private:
  struct SHrmValue {
    const char* name;
    DWORD value;
  };
  // The "HRM" values the viewer writes, by name, as they stand.
  std::vector<SHrmValue> HrmValues() const;
  // Each of them as last read or written.
  std::map<std::string, DWORD> m_hrmAsRead;
};
