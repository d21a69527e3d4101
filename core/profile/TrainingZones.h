// A profile's heart-rate training zones: one to ten zones, each with a name,
// a percentage of the method's reference, a colour and a range in bpm. The set
// is stored in the training-zones settings row (Type 12, Id 25000); colours and
// bpm limits are derived, never stored.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CTypedName;

struct STRAININGZONE {
  COLORREF clrZone = 0;  // from the zone count (ComputeZoneColors)
  std::string strName;
  int nPercent = 0;  // lower bound, percent of the reference (method 3: bpm)
  int nLow = 0;      // lower limit in bpm, inclusive
  int nHigh = 0;     // upper limit in bpm
};

// How the zones' percentages turn into heart rates.
enum : int {
  kZoneMethodNotSet = -1,
  kZoneMethodMaxHr = 0,    // percent of the maximum heart rate
  kZoneMethodReserve = 1,  // percent of (maximum - resting); parameter = resting rate
  kZoneMethodThreshold =
      2,               // percent of the anaerobic threshold; parameter = its percent of the maximum
  kZoneMethodBpm = 3,  // lows as entered
};

inline constexpr int kMaxTrainingZones = 10;
inline constexpr int kPaletteSize = 10;

class CTrainingZones {
 public:
  CTrainingZones() = default;

  // Blank zones are added, and surplus zones removed, at the bottom (index
  // 0); every colour is then reassigned. Nothing happens when the count is
  // unchanged. A count outside 0..10 is refused (nothing changes).
  void SetZoneCount(int count);
  int GetZoneCount() const { return static_cast<int>(m_zones.size()); }

  // Fills the set from a training-zones row; FALSE for a count outside 1..10
  // or Notes that do not start with a double quote (the caller then applies
  // the defaults). Never reads past the end of Notes.
  BOOL ReadRecord(const CTypedName& row);
  // Name_Data, Name_Data_Ex and Notes; Id, Type and Name stay the caller's.
  BOOL WriteRecord(CTypedName& row) const;

  // Method 0, the five default zones with their colours; limits not computed.
  void SetDefaults();
  // Fills every zone's low and high from the method and the maximum heart
  // rate. Does nothing on an empty set.
  void ComputeLimits(int maxHeartRate);
  // The 1-based zone of a heart rate: the first zone whose high is at or
  // above it (a zone holds its low and its high), else the top zone; 1 for
  // an empty set.
  int GetZoneOfHeartRate(int bpm) const;
  // The viewer's lookup: the 1-based number of the first zone whose high is
  // at or above the heart rate, the zone count + 1 when none is (the
  // time-in-zones table counts that as time above the zones).
  int FindZoneOfHeartRate(int bpm) const;
  // Zone n (1-based), clamped to 1..count; null for an empty set.
  const STRAININGZONE* GetZoneByNumber(int n) const;

  std::vector<STRAININGZONE> m_zones;  // index 0 = zone 1, the lowest
  int m_nMethod = kZoneMethodNotSet;
  int m_nParameter = 0;
};

// The ten zone colours, index 0 lightest; the top zone always takes index 9.
COLORREF GetZonePaletteColor(int index);
// The palette indexes that count zones (1..10) take, lowest zone first; empty
// for another count.
std::vector<int> ComputeZonePaletteIndexes(int count);
// The colours of count zones (1..10), lowest zone first.
std::vector<COLORREF> ComputeZoneColors(int count);
// Palette entry 2 x level - 1: zone level's colour in a five-zone set (levels
// 1..5; others are clamped).
COLORREF GetEffortColor(int level);

// The training-zone set the heart-rate monitor pages share (empty at start).
extern CTrainingZones g_trainingZones;
