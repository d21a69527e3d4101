/*
 * Builds the zone list from computed heart rate limits and keeps the calculation dialog's
 * percentages in descending order. EnterZoneLowerPercent checks one entry and, if it is accepted,
 * lets CascadeZoneRows push the rows below down. Zones are stored lowest first but listed highest
 * first, so the two index orders run in opposite directions.
 */
#include "workouts/items/TrainingZoneRules.h"

#include <algorithm>

#include "core/profile/TrainingZones.h"

namespace {

// Rounds to the nearest multiple of five: 142 gives 140, 143 gives 145.
int FiveBeat(int bpm) { return (bpm + 2) / 5 * 5; }

}  // namespace

std::vector<SZoneListRow> MakeZoneListRows(CTrainingZones& zones, int maxHeartRate, bool percent,
                                           bool fiveBeat) {
  zones.ComputeLimits(maxHeartRate);
  std::vector<SZoneListRow> rows;
  const int count = zones.GetZoneCount();
  for (int i = count - 1; i >= 0; --i) {
    const STRAININGZONE& zone = zones.m_zones[static_cast<std::size_t>(i)];
    const bool top = i == count - 1;
    const STRAININGZONE* above = top ? nullptr : &zones.m_zones[static_cast<std::size_t>(i + 1)];
    SZoneListRow row;
    row.zone = i + 1;
    row.name = zone.strName;
    if (percent) {
      row.min = zone.nPercent;
      row.max = top ? 100 : std::max(above->nPercent - 1, 0);
    } else if (fiveBeat) {
      row.min = FiveBeat(zone.nLow);
      // The upper end is the next zone's rounded lower limit, so neighbouring rows meet at the
      // same number.
      row.max = top ? FiveBeat(zone.nHigh) : FiveBeat(above->nLow);
    } else {
      row.min = zone.nLow;
      row.max = zone.nHigh;
    }
    rows.push_back(row);
  }
  return rows;
}

// Here n carries the lower percent of the row above. With rows (lower, upper) of (80, 100), (70,
// 79), (60, 69) and 65 entered in row 0, row 1 becomes (63, 64) and row 2 (60, 62), where the
// cascade ends.
void CascadeZoneRows(std::vector<SZoneCalcRow>& rows, int count, int r, int n) {
  const int last = std::min(count, static_cast<int>(rows.size()));
  for (int k = r + 1; k < last; ++k) {
    SZoneCalcRow& row = rows[static_cast<std::size_t>(k)];
    if (n == row.upper + 1) return;
    n = std::max(n - 1, 0);
    row.upper = n;
    if (row.lower <= n) return;
    n = std::max(n - 1, 0);
    row.lower = n;
  }
}

SZoneEntryResult EnterZoneLowerPercent(std::vector<SZoneCalcRow>& rows, int count, int r, int value) {
  SZoneEntryResult result;
  if (r < 0 || r >= static_cast<int>(rows.size())) return result;
  const int upper = r == 0 ? 100 : rows[static_cast<std::size_t>(r)].upper;
  result.limit = upper - 1;
  // Handled before the range check, which also guarantees std::clamp a valid range further down.
  if (upper - 1 <= 0) {
    result.outcome = EZoneEntry::AboveMissing;
    result.value = -1;
  } else if (value >= 0 && value <= upper - 1) {
    result.value = value;
    CascadeZoneRows(rows, count, r, value);
  } else {
    result.outcome = EZoneEntry::OutOfRange;
    result.value = std::clamp(value, 0, upper - 1);
  }
  rows[static_cast<std::size_t>(r)].lower = result.value;
  return result;
}
