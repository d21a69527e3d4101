// What the laps, snapshot and time-in-zones windows show, computed without
// a window: the laps table's rows, the figures of a selected range, the
// time spent in each training zone, and where each window was left.
#pragma once

#include <string>
#include <vector>

class CFileDoc;
class CSampleSetStats;
class CTrainingZones;

namespace viewer {

// The seconds one sample stands for: the duration over the sample count for
// an R-R recording (interval 238) and for a GPS run, whose points may lie
// seconds apart; otherwise the document's interval. 0 without samples.
double SecondsPerSample(const CFileDoc& document);

// A time in tenths of a second as "h:mm:ss.t".
std::string FormatTenths(long long tenths);

// The laps table's column headings, the figures' units as the document
// shows them (km or mi, km/h or mi/h, m or ft), as the diary names them:
// "#", "Lap Time", "Split Time", "HR (bpm)", "Speed (km/h)", "Distance (km)",
// "Cadence (rpm)", "Ascent (m)".
std::vector<std::string> LapHeadings(bool metric);

// The laps table's columns a document has figures for: speed and distance
// where it has speeds (a GPS run's points' distances, a .hrm file's speed
// samples), ascent where it has altitudes. In those a lap's 0 is a figure
// (a swim's rest of 0 m, a flat lap), shown as the diary shows it.
struct SLapColumns {
  bool distance = false;  // and speed
  bool ascent = false;
};
SLapColumns LapColumnsOf(const CFileDoc& document);

// A row of the laps table: "#", lap time, split time, HR, speed, distance,
// cadence, ascent. HR and cadence are empty when 0; speed, distance and
// ascent are empty where the document has no such column, else shown, 0
// too. The distance by FormatViewerDistance, with the profile's decimals,
// and the speed to its tenth, both with the user's decimal separator.
std::vector<std::string> FormatLapRow(int index, const CSampleSetStats& lap, unsigned endTime,
                                      const SLapColumns& columns);

// The snapshot window's six texts, each with its unit ("129 bpm", "38 m").
struct SSnapshotTexts {
  std::string duration, distance, ascent, minHR, maxHR, avgHR;
};
// The figures of the samples from start to end (either order, both
// included; indexes past the last sample are the last sample).
SSnapshotTexts ComputeSnapshot(const CFileDoc& document, int start, int end);

// Seconds and shares per zone number 1..count (index 0 the time below the
// first zone, count + 1 the time above the top zone); the tables have
// count + 2 entries. Samples with a heart rate of 0 count in no zone and not
// in the whole the shares are of; those below the first zone count in the
// whole, never in zone 1.
struct STimeInZones {
  std::vector<int> seconds;
  std::vector<float> shares;
};
STimeInZones ComputeTimeInZones(const CFileDoc& document, const CTrainingZones& zones);
// A zone row's text: "h:mm (p%)".
std::string FormatZoneRow(int seconds, float share);
// A zone's bounds as the zones table gives them: "120-139 bpm".
std::string FormatZoneBounds(int low, int high);

// A window's stored top-left corner ("x", "y" under the section of the
// viewer's key; -1 each when missing), and writing it.
struct SStoredPosition {
  int x = -1, y = -1;
  bool IsSet() const { return x != -1 && y != -1; }
};
SStoredPosition LoadWindowPosition(const std::string& section);
void SaveWindowPosition(const std::string& section, int x, int y);

// A rectangle on the screen, in pixels.
struct SScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool Overlaps(const SScreenRect& other) const {
    return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
  }
};

// The gap left between two tool windows placed side by side.
inline constexpr int kToolWindowGap = 8;

// Where a tool window opens when nothing is stored: centred over the view
// (`over`) when that covers none of the view's other open windows; else the
// place nearest that centre beside one of them (right, left, below or
// above, kToolWindowGap apart, level with the centre on the other axis)
// that lies on the work area and covers none of them; else, where the
// work area has no such room, centred and stepped down and right by the
// count of open windows. Always kept on the work area, its top-left corner
// first. Returns the window's rectangle.
SScreenRect PlaceToolWindow(const SScreenRect& over, const SScreenRect& work, int width, int height,
                            const std::vector<SScreenRect>& open);

}  // namespace viewer
