// The current profile's record. Only what the code reads so far is here: the
// profile's id and name, the display settings the unit and amount texts
// follow, and the profile's data folder and settings strings. Loading and
// saving the settings come with the profile store.
#pragma once

#include <string>

class CUserProfile {
 public:
  int Id = -1;       // -1: no profile open
  std::string Name;

  // Display settings, all 0 until a profile's settings are loaded.
  int PrefUnits = 0;              // 1 metric, 0 US units
  int EnergyUnit = 0;             // 1 kJ, else kcal
  int Use1DecWithBodyWeight = 0;  // body weight with one decimal
  int Use2DecWithDist = 0;        // distances with two decimals
  int UseSeconds = 0;             // durations with seconds
  int UsePctDV = 0;               // nutrients with their share of the daily value

  // The documents folder + "/Quorvel/" + the profile name. Nothing is
  // created.
  std::string GetDataFolder() const;
  // A REG_SZ value of a section of the profile's key; "" when there is no
  // profile, or the key, section or value is missing or not a string.
  std::string GetString(const std::string& valueName, const std::string& section) const;
};

// The profile's key below HKEY_CURRENT_USER: "Software\Quorvel\ZOLM\Profiles\"
// and the id in four digits ("0001"; a negative id keeps its minus sign first).
std::string GetProfileKeyPath(int profileId);

// The one current profile (defined with the other process-wide objects in
// core/GlobalState.cpp).
extern CUserProfile g_currentProfile;
