// The current profile's side of the heart-rate files: where they are kept
// and what the writer takes from the profile. The only part of devices/ that
// reads the current profile, so the viewer can link the readers without it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Full path of the first free .hrm name for the date (yyyymmdd) in the
// profile's heart-rate year folder: "<year folder>/yymmddNN.hrm". number is
// NN (1-99), or -1 when 99 names are taken (the name then has three digits
// and is not to be used).
std::string GetNextHrmFileName(int date, int& number);

// One training zone's heart-rate bounds, in bpm.
struct SHrmZoneBounds {
  int Low = 0;
  int High = 0;
};

// The current profile's training zones, lowest zone first.
std::vector<SHrmZoneBounds> GetProfileHrmZones();

// What an .hrm written for the profile takes from it: the weight in kg and
// the training zones, lowest first.
struct SHrmProfileValues {
  float WeightKg = 0;
  std::vector<SHrmZoneBounds> Zones;
};

// The current profile's values. Reads the diary and the profile's cached
// rows, so it runs on the user-interface thread; a worker is handed the
// values read before it starts.
SHrmProfileValues GetProfileHrmValues();

// Tests: a source that answers GetProfileHrmZones instead of the profile
// (an empty function goes back to the profile).
void SetProfileHrmZonesSourceForTesting(std::function<std::vector<SHrmZoneBounds>()> source);

// Whether the current profile shows distances, heights and temperatures in
// US units (miles, feet, degrees Fahrenheit) rather than metric ones.
bool ProfileUsesUsUnits();

// The ten [HRZones] values for the zones (highest zone first, see
// WriteHrmForProfile).
std::vector<unsigned> BuildHrmZoneLimits(const std::vector<SHrmZoneBounds>& zones);
