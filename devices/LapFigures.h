// A lap's figures (its time, distance, speed, heart rates and ascent),
// worked out once, by one rule, for every reader that shows or stores them:
// the diary's import of a .hrm file and the monitor's save (both through
// `CHrmFile::FillWorkout`), the GPS run saved as a workout
// (`BuildRunLapRows`), and the viewer's laps of both kinds of file. None of
// them works a lap's figure out by a rule of its own.
//
// The rule, for both kinds of file:
//   time      the lap's end less the previous lap's end (the first lap: its
//             end), both counted from the recording's start;
//   samples   a .hrm sample belongs to the lap whose time it falls in;
//             samples after the last lap's end belong to no lap (they count
//             for the workout only); a GPS point to the lap the file starts
//             before it (`RunLapPointRanges`), so a lap that holds a pause
//             keeps its points;
//   distance  what the file itself measured for the lap: a GPS lap's own
//             distance, 0 m too (a swim's rest) where another lap of the
//             run states one (where none does, the 0s stand for none, as
//             files written before held it), else its points' distance at
//             its end less the last before it; a .hrm lap row's distance (running totals taken
//             apart, a figure the file's total rules out clipped or left
//             empty), else its samples' own distance (each speed for its own
//             time); 0 when the file has none;
//   speed     the distance over the time; without a distance the mean of
//             the lap's speed samples, else the row's own speed;
//   heart     the lap's own average and maximum when the file gives sound
//             ones (a .hrm row whose minimum, average and maximum are in
//             order; a GPS lap's non-zero ones), else its samples' (the
//             average rounded, halves up); the minimum is the row's where it
//             has one, else the samples';
//   ascent    a .hrm row's ascent when not 0, else its samples' rises (a
//             GPS lap: always its points'), counted as the viewer counts
//             them (`SRises`: a sample read as missing, or a point without
//             an altitude, climbs nothing, to it or from it);
//   altitude  a .hrm row's own; a GPS lap's last point's, as drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CHrmFile;
struct SGARMINLAP;
struct SGARMINRUN;
struct SGARMINSAMPLE;

// How a .hrm lap row's distance (element 17) was read: in metres, in
// thousandths of a mile (the unit its own samples, else the rows' sum
// against the file's total, match), or not at all: its samples' distance,
// where they match it in neither unit.
enum class ELapRowReading { kMetres, kThousandthsOfAMile, kSamples };

struct SLapFigures {
  std::int64_t endTenths = 0;  // the lap's end, tenths of a second from the start
  std::int64_t tenths = 0;     // its time, tenths of a second
  double distance = 0;         // .hrm: km (mi for a file in US units); GPS: m; 0 = none
  double speed = 0;            // .hrm: km/h (mph); GPS: m/s; 0 = none
  int avgHR = 0;               // bpm; 0 = none
  int maxHR = 0;
  int minHR = 0;
  int ascent = 0;              // .hrm: m (ft); GPS: m
  int altitude = 0;            // at the lap's end: a .hrm row's own; GPS: its last point's (m)
  ELapRowReading rowReading = ELapRowReading::kMetres;  // a .hrm row's element 17
};

// One entry per lap row of the file, in the file's own units.
std::vector<SLapFigures> HrmLapFigures(const CHrmFile& file);
// What the import says of lap rows not read in metres: those read as
// thousandths of a mile, and those that took their samples' distance, one
// sentence each; "" for none.
std::string DescribeLapRowReadings(const CHrmFile& file);

// The points of each lap of a GPS run, [first, end) of `points`. A point
// belongs to the lap whose own start it is at or after, the first lap
// taking any before it: a lap that holds a pause keeps the points after
// it. Where the laps' starts cannot cut the track (one missing, or not
// after the one before), the running sum of the laps' times since the
// first point does. The last lap takes the rest; together the ranges hold
// every point once, in order.
struct SLapPoints {
  std::size_t first = 0;
  std::size_t end = 0;
};
std::vector<SLapPoints> RunLapPointRanges(const SGARMINLAP* laps, std::size_t lapCount,
                                          const SGARMINSAMPLE* points, std::size_t pointCount);

// One entry per lap of a GPS run: `laps` and `points` are the run's own.
// Lap ends are the running sum of the laps' times (hundredths) rounded to
// tenths; each lap's points are those RunLapPointRanges gives it.
std::vector<SLapFigures> RunLapFigures(const SGARMINLAP* laps, std::size_t lapCount,
                                       const SGARMINSAMPLE* points, std::size_t pointCount);

// A whole run's average speed (m/s): its distance over its time in whole
// seconds (the workout's duration), the diary's pace of the saved run and
// the viewer's average speed of its track alike. Never the mean of the
// points' speeds: the points lie at uneven steps, and a few seconds'
// jumps would count as much as minutes of running. 0 without a distance
// or a time.
double RunAverageSpeed(const SGARMINRUN& run);

// A track point stored without an altitude: kNoAltitude, a value that is
// no number, or a time-only point (a pause or resume mark: altitude 0 and
// no position).
bool PointHasNoAltitude(const SGARMINSAMPLE& point);
// The altitude each point is drawn at, whole metres: its own, else the last
// one known before it; points before the first with an altitude are drawn
// at that one (all 0 when no point has one).
std::vector<std::int16_t> PointAltitudes(const SGARMINSAMPLE* points, std::size_t count);
// The rises from each point that holds an altitude to the next one that
// does, in [first, end), in whole metres: what the viewer shows as a
// stretch's ascent. A point without one neither climbs nor falls.
std::int64_t AscentOfPoints(const SGARMINSAMPLE* points, std::size_t first, std::size_t end);
// A whole run's ascent (m) from its points, as the viewer shows it.
int RunAscentOfPoints(const SGARMINSAMPLE* points, std::size_t count);

// The distance (m) the points first..last (inclusive, of the run's own
// points) cover, each point standing for the step into it: the running
// distance at the last point that holds one up to `last`, less the one at
// the last point before `first` that holds one or, where none before it
// does (a track whose distances start late, a watch that counted on from
// an earlier run), at the first point from `first` on that holds one. 0
// where the stretch holds no distance. Every point (a run without points
// too) is the whole run: its
// own distance, the laps' sum the diary stores and the viewer's header
// shows, whatever its points add up to. A point holds a distance above 0,
// or a measured 0 with a position before any point had more.
double RunRangeDistance(const SGARMINRUN& run, const SGARMINSAMPLE* points, std::size_t count,
                        std::size_t first, std::size_t last);
