/*
 * Turns the current profile's weight and training zones into the fields an .hrm file is written
 * with. GetProfileHrmValues takes a snapshot of the profile, and WriteHrmFor works from that
 * snapshot alone before it calls WriteHrm. Tests can replace the zones through a function held in
 * a static.
 */
#include "devices/HrmProfile.h"

#include <utility>

#include "core/profile/HrmFolders.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmFile.h"

namespace {

constexpr double kPoundsPerKg = 2.20459;
// [HRZones] values the profile fills; the writer pads them to eleven lines.
constexpr std::size_t kProfileZoneLimits = 10;

std::function<std::vector<SHrmZoneBounds>()>& ZonesSource() {
  static std::function<std::vector<SHrmZoneBounds>()> source;
  return source;
}

}  // namespace

std::vector<SHrmZoneBounds> GetProfileHrmZones() {
  if (ZonesSource()) return ZonesSource()();
  CTrainingZones zones;
  GetTrainingZones(zones);
  std::vector<SHrmZoneBounds> bounds;
  for (const STRAININGZONE& zone : zones.m_zones) bounds.push_back({zone.nLow, zone.nHigh});
  return bounds;
}

SHrmProfileValues GetProfileHrmValues() {
  SHrmProfileValues values;
  values.WeightKg = g_currentProfile.Weight;
  values.Zones = GetProfileHrmZones();
  return values;
}

void SetProfileHrmZonesSourceForTesting(std::function<std::vector<SHrmZoneBounds>()> source) {
  ZonesSource() = std::move(source);
}

bool ProfileUsesUsUnits() { return g_currentProfile.PrefUnits == 0; }

// Lists the upper bounds from the highest zone down and closes with the lowest zone's lower bound:
// zones 100-120 and 120-140 give 140, 120, 100 and seven zeros. Ten or more zones fill the list
// with upper bounds, and no lower bound is added.
std::vector<unsigned> BuildHrmZoneLimits(const std::vector<SHrmZoneBounds>& zones) {
  std::vector<unsigned> limits;
  for (auto it = zones.rbegin(); it != zones.rend() && limits.size() < kProfileZoneLimits; ++it)
    limits.push_back(static_cast<unsigned>(it->High));
  if (!zones.empty() && limits.size() < kProfileZoneLimits)
    limits.push_back(static_cast<unsigned>(zones.front().Low));
  limits.resize(kProfileZoneLimits, 0);
  return limits;
}

bool CHrmFile::WriteHrmForProfile() { return WriteHrmFor(GetProfileHrmValues()); }

bool CHrmFile::WriteHrmFor(const SHrmProfileValues& profile) {
  // The unit comes from the file object's own flag, not from the profile, so m_bUSUnits has to be
  // set before this call; 70 kg then becomes 154.
  const double factor = m_bUSUnits ? kPoundsPerKg : 1.0;
  m_nWeight = RoundToInt(static_cast<double>(profile.WeightKg) * factor);
  const std::vector<unsigned> limits = BuildHrmZoneLimits(profile.Zones);
  m_zoneLimits.assign(limits.begin(), limits.end());
  return WriteHrm();
}

std::string GetNextHrmFileName(int date, int& number) { return FindFreeHrmFileName(date, number); }
