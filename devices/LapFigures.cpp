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
// with the laps before it past what the file's total leaves the laps
// (`total`, 0 when unknown), it is the lap's samples' own distance
// (`samples`, tenths of a km) where the file records speeds, else what the
// total leaves; one the fastest sample (km/h, 0 when the file has no
// speeds) could not cover in the lap's time is left empty (0).
double CheckedLapDistance(double lap, double before, double total, double fastestKmh,
                          double seconds, double samples) {
  if (lap <= 0) return lap;
  if (total > 0 && PassesWithSlack(before + lap, total))
    lap = fastestKmh > 0 ? samples : std::max(0.0, std::round(total - before));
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
  SRises rises;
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

// How a row's element 17 reads: tenths of a km as the rows' sum and its own
// samples allow (`tenths`), to the metre where the text gave it (`exactKm`).
struct SRowReading {
  ELapRowReading how = ELapRowReading::kMetres;
  double tenths = 0;
  double exactKm = 0;
};

// Whether a distance (km) matches what another of the file's numbers gives
// (`reference`, km), within the slack a row is allowed.
bool Matches(double km, double reference) {
  return std::abs(km - reference) <= reference * kLapDistanceSlack + kLapDistanceSlackTenths / 10.0;
}

// The unit of each row's element 17. Monitors write it in metres, or in
// thousandths of a mile (English-unit and metric ones alike), and the header
// does not tell which: each row is read in the unit its own samples'
// distance matches; a row whose samples match both, or that has no speeds
// to go by, in the unit the rows' sum matches the file's [Trip] total in
// (metres where that does not tell either); a row whose samples match
// neither takes their distance.
std::vector<SRowReading> ReadRowUnits(const CHrmFile& file, const std::vector<SLAP>& laps,
                                      bool haveMetres, bool runningTotals,
                                      const std::vector<SSampleSums>& sums, double fileUnit,
                                      double fileTotal, bool hasSpeeds) {
  std::vector<SRowReading> readings(laps.size());
  std::vector<double> raw(laps.size(), 0.0);        // the row's own number
  std::vector<double> rowTenths(laps.size(), 0.0);  // as the model's tenths of a km
  double previous = 0;
  int previousTenths = 0;
  double sum = 0;
  for (std::size_t i = 0; i < laps.size(); ++i) {
    const double row = haveMetres ? file.m_lapMetres[i] : laps[i][SLAP::kDistance] * 100.0;
    raw[i] = runningTotals ? row - previous : row;
    previous = row;
    rowTenths[i] = runningTotals ? laps[i][SLAP::kDistance] - previousTenths : laps[i][SLAP::kDistance];
    previousTenths = laps[i][SLAP::kDistance];
    if (laps[i][SLAP::kMonitorDistance] == 0) sum += std::max(raw[i], 0.0);
  }
  // The file-wide reading, from the [Trip] total alone.
  bool milesByTotal = false;
  if (file.m_nTripDistance != 0 && sum > 0) {
    const double tripKm = fileTotal / 10.0;
    milesByTotal = Matches(sum * kLapKmPerMile / 1000.0, tripKm) && !Matches(sum / 1000.0, tripKm);
  }
  for (std::size_t i = 0; i < laps.size(); ++i) {
    SRowReading& r = readings[i];
    const double metresKm = raw[i] / 1000.0, milesKm = raw[i] * kLapKmPerMile / 1000.0;
    const double samplesKm = sums[i].distance / 3600.0 * fileUnit / 10.0;
    bool miles = milesByTotal;
    if (hasSpeeds && samplesKm > 0 && raw[i] > 0) {
      const bool asMetres = Matches(metresKm, samplesKm), asMiles = Matches(milesKm, samplesKm);
      if (asMetres != asMiles) {
        miles = asMiles;
      } else if (!asMetres) {
        r.how = ELapRowReading::kSamples;
        continue;
      }
    }
    r.how = miles ? ELapRowReading::kThousandthsOfAMile : ELapRowReading::kMetres;
    const double km = miles ? milesKm : metresKm;
    // Metres as the model's rounded tenths of a km, kept to the metre where
    // the text gave them.
    r.tenths = miles ? km * 10.0 : rowTenths[i];
    r.exactKm = haveMetres ? km : 0.0;
  }
  return readings;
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
  // What the samples after the last lap's end cover (tenths of km/h, mph,
  // times seconds): the file's total counts it, no lap does.
  double afterLastLap = 0;
  for (const SSAMPLE& s : file.m_samples) {
    while (lap < laps.size() && clockMs >= figures[lap].endTenths * 100) ++lap;
    const std::int64_t stepMs =
        rr ? std::int64_t{s.RR} : std::int64_t{std::max(file.m_nInterval, 0)} * 1000;
    if (lap >= laps.size()) {
      afterLastLap += s.Speed * (static_cast<double>(stepMs) / 1000.0);
      continue;
    }
    SSampleSums& sum = sums[lap];
    sum.AddHeartRate(s.HR);
    // Each lap climbs from its own first altitude; one read as missing
    // climbs nothing.
    if (s.HasAltitude()) sum.rises.Add(s.Altitude);
    // Each speed for its own time, within the lap.
    const std::int64_t withinMs = std::min(stepMs, figures[lap].endTenths * 100 - clockMs);
    sum.distance += s.Speed * (static_cast<double>(withinMs) / 1000.0);
    clockMs += stepMs;
  }

  // What a lap row's distance (tenths of a km) is checked against: the
  // file's total, from [Trip] or else its samples, less what was recorded
  // after the last lap's end, and its fastest sample.
  const double fileUnit = file.m_bUSUnits ? kLapKmPerMile : 1.0;
  const double fileTotal =
      (file.m_nTripDistance != 0 ? file.m_nTripDistance : file.GetSamplesDistance() * 10.0) *
      fileUnit;
  const double total =
      fileTotal > 0 ? std::max(0.0, fileTotal - afterLastLap / 3600.0 * fileUnit) : 0.0;
  int fastest = 0;
  for (const SSAMPLE& s : file.m_samples) fastest = std::max<int>(fastest, s.Speed);
  const double fastestKmh = fastest / 10.0 * fileUnit;
  const bool runningTotals = RowsHoldRunningTotals(laps, fileTotal);

  // The rows' own numbers, where the file gave them: a lap row's tenths of
  // a km are rounded, and 64 m in 29 s would read as 100 m and 12 km/h.
  const bool haveMetres = file.m_lapMetres.size() == laps.size();
  const std::vector<SRowReading> readings =
      ReadRowUnits(file, laps, haveMetres, runningTotals, sums, fileUnit, fileTotal, fastest > 0);

  double before = 0;  // tenths of a km kept by the rows before
  for (std::size_t i = 0; i < laps.size(); ++i) {
    const SLAP& row = laps[i];
    SLapFigures& f = figures[i];
    const double seconds = f.tenths / 10.0;
    const double samplesTenths = sums[i].distance / 3600.0 * fileUnit;  // tenths of a km
    // Element 15 is in the monitor's unit (tenths of a mile in US units);
    // element 17 holds metres or thousandths of a mile (ReadRowUnits).
    if (row[SLAP::kMonitorDistance] != 0) {
      f.distance = row[SLAP::kMonitorDistance] / 10.0;
    } else if (row[SLAP::kDistance] != 0) {
      const SRowReading& reading = readings[i];
      f.rowReading = reading.how;
      const double own = reading.how == ELapRowReading::kSamples ? samplesTenths : reading.tenths;
      const double kept = CheckedLapDistance(own, before, total, fastestKmh, seconds, samplesTenths);
      before += kept;
      f.distance = kept / 10.0 / fileUnit;
      // A row kept as the file gave it keeps its figure whole.
      if (kept == own && reading.how != ELapRowReading::kSamples && reading.exactKm > 0)
        f.distance = reading.exactKm / fileUnit;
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
                   : static_cast<int>(std::min<std::int64_t>(sums[i].rises.ascent, 1 << 30));
  }
  return figures;
}

double RunAverageSpeed(const SGARMINRUN& run) {
  const std::int64_t seconds = RoundedSeconds(run.totalTime, 100);
  if (seconds <= 0 || !std::isfinite(run.distance) || run.distance <= 0) return 0;
  return run.distance / static_cast<double>(seconds);
}

bool PointHasNoAltitude(const SGARMINSAMPLE& point) {
  if (!std::isfinite(point.altitude) || HasNoAltitude(point.altitude)) return true;
  return point.altitude == 0 && !IsValidPosition(point);
}

namespace {

// A point's altitude in whole metres, as it is drawn and counted.
std::int16_t WholeMetres(double altitude) {
  return static_cast<std::int16_t>(std::clamp(std::round(altitude), -32768.0, 32767.0));
}

}  // namespace

std::vector<std::int16_t> PointAltitudes(const SGARMINSAMPLE* points, std::size_t count) {
  std::vector<std::int16_t> altitudes(count);
  // Points before the first with an altitude are drawn at its altitude:
  // the track neither starts at sea level nor climbs from it.
  std::size_t first = 0;
  while (first < count && PointHasNoAltitude(points[first])) ++first;
  if (first == count) return altitudes;
  std::int16_t altitude = WholeMetres(points[first].altitude);
  for (std::size_t i = 0; i < count; ++i) {
    if (!PointHasNoAltitude(points[i])) altitude = WholeMetres(points[i].altitude);
    altitudes[i] = altitude;
  }
  return altitudes;
}

std::int64_t AscentOfPoints(const SGARMINSAMPLE* points, std::size_t first, std::size_t end) {
  SRises rises;
  for (std::size_t i = first; i < end; ++i)
    if (!PointHasNoAltitude(points[i])) rises.Add(WholeMetres(points[i].altitude));
  return rises.ascent;
}

int RunAscentOfPoints(const SGARMINSAMPLE* points, std::size_t count) {
  return static_cast<int>(std::min<std::int64_t>(AscentOfPoints(points, 0, count), 1 << 30));
}

namespace {

// Whether each lap after the first has a start of its own, after the one
// before it: then the file's starts cut the track into laps.
bool LapsHaveTheirStarts(const SGARMINLAP* laps, std::size_t lapCount) {
  for (std::size_t i = 1; i < lapCount; ++i)
    if (laps[i].startTime == 0 || laps[i].startTime <= laps[i - 1].startTime) return false;
  return true;
}

// Each lap's end, tenths of a second of its running time: the running sum
// of the laps' times (hundredths) rounded to tenths, not a sum of rounded
// laps.
std::vector<std::int64_t> LapEndTenths(const SGARMINLAP* laps, std::size_t lapCount) {
  std::vector<std::int64_t> ends(lapCount);
  std::uint64_t end = 0;  // hundredths
  for (std::size_t i = 0; i < lapCount; ++i) {
    end += laps[i].totalTime;
    ends[i] = static_cast<std::int64_t>((end + 5) / 10);
  }
  return ends;
}

}  // namespace

std::vector<SLapPoints> RunLapPointRanges(const SGARMINLAP* laps, std::size_t lapCount,
                                          const SGARMINSAMPLE* points, std::size_t pointCount) {
  std::vector<SLapPoints> ranges(lapCount, SLapPoints{pointCount, pointCount});
  if (lapCount == 0) return ranges;
  ranges[0].first = 0;
  const bool ownStarts = LapsHaveTheirStarts(laps, lapCount);
  const std::vector<std::int64_t> ends = LapEndTenths(laps, lapCount);
  const std::int64_t firstTime = pointCount > 0 ? points[0].time : 0;
  std::size_t lap = 0;
  // Whether the point is past the lap's end: at or after the next lap's own
  // start, else past the lap's running time since the first point.
  auto pastTheLap = [&](const SGARMINSAMPLE& point) {
    if (ownStarts) return point.time >= laps[lap + 1].startTime;
    return (static_cast<std::int64_t>(point.time) - firstTime) * 10 >= ends[lap];
  };
  for (std::size_t i = 0; i < pointCount; ++i) {
    while (lap + 1 < lapCount && pastTheLap(points[i])) {
      ranges[lap].end = i;
      ++lap;
      ranges[lap].first = i;
    }
  }
  return ranges;
}

std::vector<SLapFigures> RunLapFigures(const SGARMINLAP* laps, std::size_t lapCount,
                                       const SGARMINSAMPLE* points, std::size_t pointCount) {
  std::vector<SLapFigures> figures(lapCount);
  if (lapCount == 0) return figures;
  const std::vector<std::int64_t> lapEnds = LapEndTenths(laps, lapCount);
  std::int64_t previousEnd = 0;
  for (std::size_t i = 0; i < lapCount; ++i) {
    figures[i].endTenths = lapEnds[i];
    figures[i].tenths = figures[i].endTenths - previousEnd;
    previousEnd = figures[i].endTenths;
  }

  const std::vector<SLapPoints> ranges = RunLapPointRanges(laps, lapCount, points, pointCount);
  // A lap's 0 m is its distance (a swim's rest) where another lap of the
  // run states one; where none does, the 0s are what files written before
  // held for "no distance", and the points give each lap's.
  bool lapsStateDistances = false;
  for (std::size_t i = 0; i < lapCount; ++i)
    lapsStateDistances = lapsStateDistances || (std::isfinite(laps[i].distance) && laps[i].distance > 0);
  const std::vector<std::int16_t> altitudes = PointAltitudes(points, pointCount);
  bool hasDistanceBefore = false;
  double distanceBefore = 0;
  for (std::size_t i = 0; i < lapCount; ++i) {
    SLapFigures& f = figures[i];
    const std::size_t first = ranges[i].first, end = ranges[i].end;
    SSampleSums sums;
    bool hasLast = false;
    double lastDistance = 0;
    double firstDistance = 0;
    for (std::size_t p = first; p < end; ++p) {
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
    // The lap's own distance where the file gives one, 0 m too; else its
    // points'.
    const float own = laps[i].distance;
    if (std::isfinite(own) && !HasNoDistance(own) && (own > 0 || lapsStateDistances)) {
      f.distance = std::max(0.0, static_cast<double>(own));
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
    f.ascent =
        static_cast<int>(std::min<std::int64_t>(AscentOfPoints(points, first, end), 1 << 30));
    if (end > first) f.altitude = altitudes[end - 1];
  }
  return figures;
}

namespace {

// A point's running distance above 0 (m); 0 for none.
double DistanceAbove0(const SGARMINSAMPLE& point) {
  return std::isfinite(point.distance) && point.distance > 0 ? point.distance : 0.0;
}

// A measured 0 m: a position, and a 0 the file wrote (not kNoDistance).
bool MeasuredZero(const SGARMINSAMPLE& point) {
  return point.distance == 0 && !HasNoDistance(point.distance) && IsValidPosition(point);
}

// The distance held at the last point at or before `index` that holds one.
bool DistanceUpTo(const SGARMINSAMPLE* points, std::size_t index, double& distance) {
  bool zero = false;
  for (std::size_t i = index + 1; i-- > 0;) {
    if (const double d = DistanceAbove0(points[i]); d > 0) {
      distance = d;
      return true;
    }
    zero = zero || MeasuredZero(points[i]);
  }
  distance = 0;
  return zero;
}

}  // namespace

double RunRangeDistance(const SGARMINRUN& run, const SGARMINSAMPLE* points, std::size_t count,
                        std::size_t first, std::size_t last) {
  if (count == 0 || (first == 0 && last >= count - 1))
    return std::isfinite(run.distance) ? std::max(0.0, static_cast<double>(run.distance)) : 0.0;
  if (first > last) return 0;
  last = std::min(last, count - 1);
  double end = 0;
  if (!DistanceUpTo(points, last, end)) return 0;
  double start = 0;
  if (first == 0 || !DistanceUpTo(points, first - 1, start)) {
    // Nothing held before the stretch: it starts at its own first distance.
    std::size_t i = first;
    while (i <= last && DistanceAbove0(points[i]) <= 0 && !MeasuredZero(points[i])) ++i;
    if (i > last) return 0;
    start = DistanceAbove0(points[i]);
  }
  return std::max(0.0, end - start);
}

std::string DescribeLapRowReadings(const CHrmFile& file) {
  const std::vector<SLapFigures> figures = HrmLapFigures(file);
  std::vector<std::size_t> miles, samples;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (file.m_laps[i][SLAP::kMonitorDistance] != 0 || file.m_laps[i][SLAP::kDistance] == 0) continue;
    if (figures[i].rowReading == ELapRowReading::kThousandthsOfAMile) miles.push_back(i + 1);
    if (figures[i].rowReading == ELapRowReading::kSamples) samples.push_back(i + 1);
  }
  auto laps = [](const std::vector<std::size_t>& numbers) {
    std::string text = numbers.size() == 1 ? "lap " : "laps ";
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      if (k > 0) text += k + 1 == numbers.size() ? " and " : ", ";
      text += std::to_string(numbers[k]);
    }
    return text;
  };
  std::string text;
  if (!miles.empty()) {
    const bool one = miles.size() == 1;
    text += std::string(one ? "The distance of " : "The distances of ") + laps(miles) +
            (one ? " matches" : " match") +
            " the file's other figures only as thousandths of a mile, not as metres: " +
            (one ? "it was" : "they were") + " read so.";
  }
  if (!samples.empty()) {
    const bool one = samples.size() == 1;
    if (!text.empty()) text += '\n';
    text += std::string(one ? "The distance of " : "The distances of ") + laps(samples) +
            (one ? " matches its" : " match their") +
            " samples neither as metres nor as thousandths of a mile: " +
            (one ? "the lap takes its" : "the laps take their") + " samples' distance.";
  }
  return text;
}
