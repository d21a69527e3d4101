// What the training zones dialogs decide without a window: the rows of the
// zone list in its three modes, and the calculation dialog's check of a
// zone's lower percentage with the cascade into the zones below it.
//
// Rows of both dialogs run from the highest zone (row 0) down to zone 1.
#pragma once

#include <string>
#include <vector>

class CTrainingZones;

// One line of the zone list.
struct SZoneListRow {
  int zone = 0;  // 1-based
  std::string name;
  int min = 0;
  int max = 0;
};
// The list for a maximum heart rate: the zones' bpm limits, in five-beat
// steps, or (winning over five-beat) their percentages. `zones` gets its
// limits computed.
std::vector<SZoneListRow> MakeZoneListRows(CTrainingZones& zones, int maxHeartRate, bool percent,
                                           bool fiveBeat);

// A row of the calculation dialog: its lower percent (-1 while its edit is
// empty) and the upper value its label shows.
struct SZoneCalcRow {
  int lower = -1;
  int upper = 0;
};
// The outcome of entering `value` as row r's lower percent.
enum class EZoneEntry {
  Accepted,      // the rows below followed (CascadeZoneRows)
  AboveMissing,  // the row's upper value is 1 or less: the edit is emptied
  OutOfRange,    // clamped into 0 .. upper - 1
};
struct SZoneEntryResult {
  EZoneEntry outcome = EZoneEntry::Accepted;
  int value = 0;  // what the edit holds afterwards (-1: empty)
  int limit = 0;  // upper - 1, for the out-of-range message
};
// Checks row r's entry (row 0's upper value is 100), stores what the edit
// then holds as the row's lower percent and, when accepted, cascades into
// the rows below within `count`.
SZoneEntryResult EnterZoneLowerPercent(std::vector<SZoneCalcRow>& rows, int count, int r, int value);
// The rows below r follow a lower percent n of row r: each takes the value
// below the one above as its upper value, and its lower percent moves down
// when it is no longer below that; stops at the first row that fits.
void CascadeZoneRows(std::vector<SZoneCalcRow>& rows, int count, int r, int n);
