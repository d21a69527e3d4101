#include "devices/LapFigures.h"

#include <algorithm>
#include <cmath>

#include "core/text/NumberHelpers.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/HrmWorkout.h"

namespace {

constexpr double kLapKmPerMile = 1.609344;
// How far a lap row's distance may pass what the file's other numbers allow
// before it is ruled out: the rows are whole metres of a monitor that
// measures otherwise, and the model keeps tenths of a km.
constexpr double kLapDistanceSlack = 0.05;       // of the bound
constexpr double kLapDistanceSlackTenths = 1.0;  // 100 m

// Whether `distance` (tenths of a km) passes `bound` by more than the slack.
bool PassesWithSlack(double distance, double bound) {
  return distance > bound * (1 + kLapDistanceSlack) + kLapDistanceSlackTenths;
}

// A lap row's distance (tenths of a km) as the file's own numbers allow it:
// with the laps before it past the file's total (`total`, 0 when unknown),
// it keeps what the total leaves; one the fastest sample (km/h, 0 when the
// file has no speeds) could not cover in the lap's time is left empty (0).
double CheckedLapDistance(double lap, double before, double total, double fastestKmh,
                          double seconds) {
  if (lap <= 0) return lap;
  if (total > 0 && PassesWithSlack(before + lap, total))
    lap = std::max(0.0, std::round(total - before));
  if (fastestKmh > 0 && PassesWithSlack(lap, fastestKmh * seconds / 360.0)) lap = 0;
  return lap;
}

// Lap rows whose distances are running totals: every row holds one, none
// is below the one before, and together they pass the file's total while
// the last alone does not. Each lap is then its row less the row before.
bool RowsHoldRunningTotals(const std::vector<SLAP>& laps, double total) {
  if (laps.size() < 2 || total <= 0) return false;
  double sum = 0;
  int previous = 0;
  for (const SLAP& lap : laps) {
    const int row = lap[SLAP::kDistance];
    if (row <= 0 || row < previous || lap[SLAP::kMonitorDistance] != 0) return false;
    previous = row;
    sum += row;
  }
  return PassesWithSlack(sum, total) && !PassesWithSlack(previous, total);
}

// What a lap's samples give: heart rates, rises, their own distance.
struct SSampleSums {
  long long heartSum = 0;
  long long heartCount = 0;
  int maxHR = 0;
  int minHR = 0;
  std::int64_t ascent = 0;
  double distance = 0;  // tenths of km/h (mph) times seconds

  void AddHeartRate(int hr) {
    if (hr <= 0) return;
    heartSum += hr;
    ++heartCount;
    maxHR = std::max(maxHR, hr);
    minHR = minHR == 0 ? hr : std::min(minHR, hr);
  }
};

// The lap's own heart rates where they are in order, else its samples'.
void TakeHeartRates(SLapFigures& figures, int rowMin, int rowAvg, int rowMax,
                    const SSampleSums& sums) {
  const bool sound = rowAvg > 0 && rowMax >= rowAvg && rowMax <= 255 && rowMin <= rowAvg;
  if (sound) {
    figures.avgHR = rowAvg;
    figures.maxHR = rowMax;
    figures.minHR = rowMin > 0 ? rowMin : sums.minHR;
  } else {
    figures.avgHR = RoundedAverage(sums.heartSum, sums.heartCount);
    figures.maxHR = sums.maxHR;
    figures.minHR = sums.minHR;
  }
}

}  // namespace

std::vector<SLapFigures> HrmLapFigures(const CHrmFile& file) {
  const std::vector<SLAP>& laps = file.m_laps;
  std::vector<SLapFigures> figures(laps.size());
  std::vector<SSampleSums> sums(laps.size());
  if (laps.empty()) return figures;

  std::int64_t previousEnd = 0;
  for (std::size_t i = 0; i < laps.size(); ++i) {
    figures[i].endTenths = laps[i][SLAP::kEndTime];
    figures[i].tenths = figures[i].endTenths - previousEnd;
    previousEnd = figures[i].endTenths;
  }

  // An R-R recording's clock is each beat's own interval; otherwise every
  // sample is "Interval" seconds long. Times compare in milliseconds.
  const bool rr = file.m_nInterval == CHrmFile::kRRInterval;
  std::int64_t clockMs = 0;
  std::size_t lap = 0;
  bool hasPrevious = false;
  int previousAltitude = 0;
  for (const SSAMPLE& s : file.m_samples) {
    while (lap < laps.size() && clockMs >= figures[lap].endTenths * 100) {
      ++lap;
      hasPrevious = false;
    }
    if (lap >= laps.size()) break;
    const std::int64_t stepMs =
        rr ? std::int64_t{s.RR} : std::int64_t{std::max(file.m_nInterval, 0)} * 1000;
    SSampleSums& sum = sums[lap];
    sum.AddHeartRate(s.HR);
    if (hasPrevious && s.Altitude > previousAltitude) sum.ascent += s.Altitude - previousAltitude;
    hasPrevious = true;
    previousAltitude = s.Altitude;
    // Each speed for its own time, within the lap.
    const std::int64_t withinMs = std::min(stepMs, figures[lap].endTenths * 100 - clockMs);
    sum.distance += s.Speed * (static_cast<double>(withinMs) / 1000.0);
    clockMs += stepMs;
  }

  // What a lap row's distance (tenths of a km) is checked against: the
  // file's total, from [Trip] or else its samples, and its fastest sample.
  const double fileUnit = file.m_bUSUnits ? kLapKmPerMile : 1.0;
  const double total =
      (file.m_nTripDistance != 0 ? file.m_nTripDistance : file.GetSamplesDistance() * 10.0) *
      fileUnit;
  int fastest = 0;
  for (const SSAMPLE& s : file.m_samples) fastest = std::max<int>(fastest, s.Speed);
  const double fastestKmh = fastest / 10.0 * fileUnit;
  const bool runningTotals = RowsHoldRunningTotals(laps, total);

  double before = 0;  // tenths of a km kept by the rows before
  int previousRow = 0;
  // The rows' own metres, where the file gave them: a lap row's tenths of a
  // km are rounded, and 64 m in 29 s would read as 100 m and 12 km/h.
  const bool haveMetres = file.m_lapMetres.size() == laps.size();
  int previousMetres = 0;
  for (std::size_t i = 0; i < laps.size(); ++i) {
    const SLAP& row = laps[i];
    SLapFigures& f = figures[i];
    const double seconds = f.tenths / 10.0;
    // Element 15 is in the monitor's unit (tenths of a mile in US units);
    // element 17 holds metres, kept in tenths of a km.
    if (row[SLAP::kMonitorDistance] != 0) {
      f.distance = row[SLAP::kMonitorDistance] / 10.0;
    } else if (row[SLAP::kDistance] != 0) {
      const double own = runningTotals ? row[SLAP::kDistance] - previousRow : row[SLAP::kDistance];
      previousRow = row[SLAP::kDistance];
      const double kept = CheckedLapDistance(own, before, total, fastestKmh, seconds);
      before += kept;
      f.distance = kept / 10.0 / fileUnit;
      if (haveMetres) {
        const int metres = file.m_lapMetres[i];
        const int ownMetres = runningTotals ? metres - previousMetres : metres;
        previousMetres = metres;
        // A row kept as the file gave it keeps its metres whole.
        if (kept == own && ownMetres > 0) f.distance = ownMetres / 1000.0 / fileUnit;
      }
    } else {
      f.distance = sums[i].distance / 3600.0 / 10.0;
    }
    if (f.distance > 0 && f.tenths > 0)
      f.speed = f.distance / (static_cast<double>(f.tenths) / 36000.0);
    else
      f.speed = row[SLAP::kSpeed] / 10.0;
    TakeHeartRates(f, row[SLAP::kMinHR], row[SLAP::kAvgHR], row[SLAP::kMaxHR], sums[i]);
    f.altitude = row[SLAP::kAltitude];
    f.ascent = row[SLAP::kAscent] != 0
                   ? row[SLAP::kAscent]
                   : static_cast<int>(std::min<std::int64_t>(sums[i].ascent, 1 << 30));
  }
  return figures;
}

double RunAverageSpeed(const SGARMINRUN& run) {
  const std::int64_t seconds = RoundedSeconds(run.totalTime, 100);
  if (seconds <= 0 || !std::isfinite(run.distance) || run.distance <= 0) return 0;
  return run.distance / static_cast<double>(seconds);
}

bool PointHasNoAltitude(const SGARMINSAMPLE& point) {
  const double altitude = std::isfinite(point.altitude) ? point.altitude : 0.0;
  return altitude == 0 && !IsValidPosition(point);
}

std::vector<std::int16_t> PointAltitudes(const SGARMINSAMPLE* points, std::size_t count) {
  std::vector<std::int16_t> altitudes(count);
  double altitude = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!PointHasNoAltitude(points[i]) || i == 0)
      altitude = std::isfinite(points[i].altitude) ? points[i].altitude : 0.0;
    altitudes[i] = static_cast<std::int16_t>(std::clamp(std::round(altitude), -32768.0, 32767.0));
  }
  return altitudes;
}

std::int64_t AscentOfAltitudes(const std::vector<std::int16_t>& altitudes, std::size_t first,
                               std::size_t end) {
  std::int64_t ascent = 0;
  end = std::min(end, altitudes.size());
  for (std::size_t i = first + 1; i < end; ++i)
    if (altitudes[i] > altitudes[i - 1]) ascent += altitudes[i] - altitudes[i - 1];
  return ascent;
}

int RunAscentOfPoints(const SGARMINSAMPLE* points, std::size_t count) {
  const std::int64_t ascent = AscentOfAltitudes(PointAltitudes(points, count), 0, count);
  return static_cast<int>(std::min<std::int64_t>(ascent, 1 << 30));
}

std::vector<SLapFigures> RunLapFigures(const SGARMINLAP* laps, std::size_t lapCount,
                                       const SGARMINSAMPLE* points, std::size_t pointCount) {
  std::vector<SLapFigures> figures(lapCount);
  if (lapCount == 0) return figures;
  // Each end is the running time rounded to tenths, not a sum of rounded laps.
  std::uint64_t end = 0;  // hundredths
  std::int64_t previousEnd = 0;
  for (std::size_t i = 0; i < lapCount; ++i) {
    end += laps[i].totalTime;
    figures[i].endTenths = static_cast<std::int64_t>((end + 5) / 10);
    figures[i].tenths = figures[i].endTenths - previousEnd;
    previousEnd = figures[i].endTenths;
  }

  // The points of each lap: [first, end).
  std::vector<std::size_t> firsts(lapCount, pointCount), ends(lapCount, pointCount);
  const std::int64_t firstTime = pointCount > 0 ? points[0].time : 0;
  std::size_t lap = 0;
  if (pointCount > 0) firsts[0] = 0;
  for (std::size_t i = 0; i < pointCount; ++i) {
    const std::int64_t elapsed = (static_cast<std::int64_t>(points[i].time) - firstTime) * 10;
    while (lap + 1 < lapCount && elapsed >= figures[lap].endTenths) {
      ends[lap] = i;
      ++lap;
      firsts[lap] = i;
    }
  }

  const std::vector<std::int16_t> altitudes = PointAltitudes(points, pointCount);
  bool hasDistanceBefore = false;
  double distanceBefore = 0;
  for (std::size_t i = 0; i < lapCount; ++i) {
    SLapFigures& f = figures[i];
    SSampleSums sums;
    bool hasLast = false;
    double lastDistance = 0;
    double firstDistance = 0;
    for (std::size_t p = firsts[i]; p < ends[i]; ++p) {
      sums.AddHeartRate(points[p].heartRate);
      const double distance = std::isfinite(points[p].distance) ? points[p].distance : 0.0;
      // A measured 0 m is a place only at the start: the first point with
      // a position, before any point had a distance (as the viewer reads
      // the track).
      const bool measured = distance > 0 || (!hasDistanceBefore && !hasLast && distance == 0 &&
                                             IsValidPosition(points[p]) &&
                                             !HasNoDistance(points[p].distance));
      if (measured) {
        if (!hasLast) firstDistance = distance;
        hasLast = true;
        lastDistance = distance;
      }
    }
    const double own = std::isfinite(laps[i].distance) ? laps[i].distance : 0.0;
    if (own > 0) {
      f.distance = own;
    } else if (hasLast) {
      const double start = hasDistanceBefore ? distanceBefore : firstDistance;
      f.distance = std::max(0.0, lastDistance - start);
    }
    if (hasLast) {
      hasDistanceBefore = true;
      distanceBefore = lastDistance;
    }
    f.speed =
        f.distance > 0 && laps[i].totalTime > 0 ? f.distance / (laps[i].totalTime / 100.0) : 0.0;
    // The lap's own average, with its own maximum when that is not below
    // it (else its points'); without one, its points'.
    const int ownAvg = laps[i].avgHeartRate;
    const int ownMax = laps[i].maxHeartRate >= ownAvg ? laps[i].maxHeartRate : 0;
    if (ownAvg > 0) {
      f.avgHR = ownAvg;
      f.maxHR = ownMax > 0 ? ownMax : std::max(sums.maxHR, ownAvg);
      f.minHR = sums.minHR;
    } else {
      TakeHeartRates(f, 0, 0, 0, sums);
    }
    f.ascent = static_cast<int>(
        std::min<std::int64_t>(AscentOfAltitudes(altitudes, firsts[i], ends[i]), 1 << 30));
    if (ends[i] > firsts[i]) f.altitude = altitudes[ends[i] - 1];
  }
  return figures;
}
