#include "viewer/GpbxDoc.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "devices/LapFigures.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "viewer/ViewerState.h"

namespace {

constexpr double kMilesPerKm = 0.621371;

// A float from the file as a finite number; NaN and infinities read as 0.
double Finite(float value) { return std::isfinite(value) ? static_cast<double>(value) : 0.0; }

// The number of records between two inclusive indexes, or -1 when the range
// is refused (last below first - 1, or more records than the bytes hold).
long long RecordCount(std::int32_t first, std::int32_t last, std::size_t recordSize,
                      std::size_t remaining) {
  const long long count = static_cast<long long>(last) - first + 1;
  if (count < 0) return -1;
  if (static_cast<unsigned long long>(count) > remaining / recordSize) return -1;
  return count;
}

}  // namespace

CGpbxDoc::CGpbxDoc() {
  ViewerState().ReloadSettings();
  ViewerState().LoadTrainingZones();
}

bool CGpbxDoc::OnOpenDocument(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  bool read = false;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      read = !in.bad();
    }
  }  // the stream closes here, on every path
  // A file that is cut short or damaged is reported like one that cannot be
  // opened, with its reason, as a refused heart-rate file is: the user asked
  // for it.
  if (!read) m_strReadFailure = "The file cannot be read.";
  if (!read || !ReadBytes(bytes)) {
    Ui().MessageBox(FormatOpenFailure(path) + "\n\n" + m_strReadFailure, "", MB_OK | MB_ICONERROR,
                    nullptr);
    return false;
  }
  SetPathName(path);
  return true;
}

bool CGpbxDoc::ReadBytes(const std::vector<std::uint8_t>& bytes) {
  // Why a file is refused, in the words a refused heart-rate file gets.
  auto fail = [this](const std::string& reason) {
    m_strReadFailure = reason;
    return false;
  };
  const std::string damaged = "The file is not a GPS file (.gpbx), or it is cut short or damaged: ";
  if (bytes.empty()) return fail("The file is empty.");
  CByteReader in(bytes);
  std::int32_t flag = 0;
  SGARMINRUN run;
  if (!in.ReadI32(flag) || !ReadGarminRun(in, run)) return fail(damaged + "it ends inside its run.");
  // Files of the older format hold the total time in seconds.
  if (flag == 0) run.totalTime *= 100;

  const std::string noLaps = damaged + "it does not hold the laps its run names.";
  const long long lapCount = RecordCount(run.firstLap, run.lastLap, kGarminLapSize, in.Remaining());
  if (lapCount < 0) return fail(noLaps);
  std::vector<SGARMINLAP> laps(static_cast<std::size_t>(lapCount));
  for (SGARMINLAP& lap : laps)
    if (!ReadGarminLap(in, lap)) return fail(noLaps);
  const std::string noPoints = damaged + "it does not hold the track points its run names.";
  const long long pointCount =
      RecordCount(run.firstSample, run.lastSample, kGarminSampleSize, in.Remaining());
  if (pointCount < 0) return fail(noPoints);
  std::vector<SGARMINSAMPLE> points(static_cast<std::size_t>(pointCount));
  for (SGARMINSAMPLE& point : points)
    if (!ReadGarminSample(in, point)) return fail(noPoints);

  m_flag = flag;
  m_run = run;
  m_laps = std::move(laps);
  m_points = std::move(points);
  DeriveSamples();
  ComputeStatistics();
  // The distance text follows the profile's units and decimals: the whole
  // run's, as the snapshot of every point gives it.
  const double metres = RunRangeDistance(m_run, m_points.data(), m_points.size(), 0,
                                         m_points.empty() ? 0 : m_points.size() - 1);
  m_strDistance = FormatViewerDistance(IsMetric() ? metres / 1000.0 : metres * 0.000621371);
  return true;
}

void CGpbxDoc::ComputeStatistics() {
  m_lapEndTimes.clear();
  m_lapStats.clear();
  CDocumentStats workout;
  std::vector<CDocumentStats> laps;
  SSAMPLE sample;
  if (m_laps.size() < 2) {
    for (int i = 0; i < GetSampleCount(); ++i) {
      GetSample(i, sample);
      workout.Add(*this, i, sample);
    }
  } else {
    // Each end is the running time rounded to tenths, not a sum of rounded
    // laps.
    std::uint64_t end = 0;  // hundredths
    for (const SGARMINLAP& lap : m_laps) {
      end += lap.totalTime;
      m_lapEndTimes.push_back(static_cast<unsigned>((end + 5) / 10));
    }
    const std::size_t count = m_lapEndTimes.size();
    laps.assign(count, CDocumentStats());
    // Each lap's points as the diary's saved run cuts them.
    const std::vector<SLapPoints> ranges =
        RunLapPointRanges(m_laps.data(), m_laps.size(), m_points.data(), m_points.size());
    unsigned previousEnd = 0;
    for (std::size_t lap = 0; lap < count; ++lap) {
      for (std::size_t i = ranges[lap].first; i < ranges[lap].end; ++i) {
        GetSample(static_cast<int>(i), sample);
        workout.Add(*this, static_cast<int>(i), sample);
        laps[lap].Add(*this, static_cast<int>(i), sample);
      }
      laps[lap].Finish(static_cast<int>(m_lapEndTimes[lap] - previousEnd));
      previousEnd = m_lapEndTimes[lap];
    }
    for (const CDocumentStats& finished : laps) m_lapStats.push_back(finished.stats);
    // Distance, speed, heart rates and ascent by the one rule the diary's
    // saved run stores (devices/LapFigures.h), in the profile's units.
    const std::vector<SLapFigures> figures =
        RunLapFigures(m_laps.data(), m_laps.size(), m_points.data(), m_points.size());
    const double kmPerMetre = IsMetric() ? 0.001 : 0.000621371;
    const double speedFactor = IsMetric() ? 36.0 : 36.0 * kMilesPerKm;  // m/s -> tenths
    for (std::size_t i = 0; i < count; ++i) {
      CSampleSetStats& stats = m_lapStats[i];
      const SLapFigures& f = figures[i];
      stats.Distance = static_cast<float>(f.distance * kmPerMetre);
      stats.AvgSpeed = std::llround(f.speed * speedFactor);
      stats.AvgHR = f.avgHR;
      stats.MaxHR = f.maxHR;
      stats.MinHR = f.minHR;
      stats.Ascent = std::llround(f.ascent * AltitudeToShownHeight());
    }
  }
  // The run's total time is in hundredths; the record counts in tenths.
  workout.Finish(static_cast<int>(m_run.totalTime / 10));
  m_workout = workout.stats;
  // A cadence curve where some point holds a cadence above 0: the points
  // without one count for nothing, however many (a run with three cadences
  // in a thousand points has them), and a track of nothing but 0s (files
  // written before held 0 for "none") has none.
  m_bHasCadence = std::any_of(m_points.begin(), m_points.end(), [](const SGARMINSAMPLE& point) {
    return HasCadenceValue(point.cadence) && point.cadence > 0;
  });
  m_bHasAltitude = m_workout.MaxAltitude != 0;
}

std::optional<int> CGpbxDoc::GetAverageSpeed() const {
  const double metresPerSecond = RunAverageSpeed(m_run);
  if (!HasSpeed() || metresPerSecond <= 0) return std::nullopt;
  const float shown = ConvertSpeed(IsMetric() ? 1 : 0, static_cast<float>(metresPerSecond));
  return static_cast<int>(std::llround(static_cast<double>(shown) * 10.0));
}

BOOL CGpbxDoc::HasPower(BOOL* hasIndex, BOOL* hasBalance) const {
  if (hasIndex) *hasIndex = FALSE;
  if (hasBalance) *hasBalance = FALSE;
  return FALSE;
}

double CGpbxDoc::GetRangeDistance(int first, int last) const {
  const int count = GetSampleCount();
  first = std::max(first, 0);
  last = std::min(last, count - 1);
  if (last < first) return 0;
  const double metres = RunRangeDistance(m_run, m_points.data(), m_points.size(),
                                         static_cast<std::size_t>(first), static_cast<std::size_t>(last));
  return IsMetric() ? metres / 1000.0 : metres * 0.000621371;
}

double CGpbxDoc::AltitudeToShownHeight() const { return IsMetric() ? 1.0 : 1.0 / 0.3048; }

BOOL CGpbxDoc::IsMetric() const {
  return ViewerState().Profile().m_nPrefUnits == 1 ? TRUE : FALSE;
}

std::string CGpbxDoc::GetDateText() const { return FormatShortDate(CTime(m_run.startTime)); }

std::string CGpbxDoc::GetTimeText() const { return FormatTimeOfDay(CTime(m_run.startTime), true); }

std::string CGpbxDoc::GetDurationText() const { return FormatTimeSpan(GetDuration(), true); }

bool CGpbxDoc::HasAltitudeAt(int index) const {
  if (index < 0 || index >= GetSampleCount()) return false;
  return !PointHasNoAltitude(m_points[static_cast<std::size_t>(index)]);
}

void CGpbxDoc::DeriveSamples() {
  m_derived.assign(m_points.size(), SDerivedPoint());
  // The reference of the next step: the last point with a distance. The
  // first such point becomes it without a speed of its own; every step
  // divides its distance by the time since that same point, so a point
  // without a distance neither cuts the time short nor counts the whole
  // run for the step after it.
  bool hasReference = false;
  double referenceDistance = 0;
  std::uint32_t referenceTime = 0;
  // A point without altitude keeps the last one known, as the diary's
  // saved run counts its climbs.
  const std::vector<std::int16_t> altitudes = PointAltitudes(m_points.data(), m_points.size());
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    const SGARMINSAMPLE& point = m_points[i];
    SDerivedPoint& derived = m_derived[i];
    const double distance = Finite(point.distance);
    // A distance of 0 is a place only at the start: the first point with a
    // position, before any point had a distance, unless the point says it
    // has none (kNoDistance, what the diary writes for a point recorded
    // without one). Elsewhere 0 is what a file written before held for such
    // a point (a track with positions and no distances holds 0 at every
    // point), not a measured 0 m.
    const bool hasDistance =
        distance > 0 || (!hasReference && distance == 0 && IsValidPosition(point) &&
                         !HasNoDistance(point.distance));
    if (hasDistance) {
      if (hasReference && distance >= referenceDistance && point.time == referenceTime) {
        // A second shared with the reference gives no speed the track could
        // have: none, and the reference stays, so the next step spans the
        // time since it.
      } else {
        // Counted from the reference, unless this point is the first with a
        // distance or steps back in distance or time: then it has no speed
        // of its own, and the next step counts from it.
        if (hasReference && distance >= referenceDistance && point.time > referenceTime) {
          // Tenths of km/h.
          const double speed = (distance - referenceDistance) / (point.time - referenceTime) *
                               3600.0 / 1000.0 * 10.0;
          derived.speed = std::round(speed);
          derived.hasSpeed = true;
        }
        hasReference = true;
        referenceDistance = distance;
        referenceTime = point.time;
      }
    }
    derived.nothingMeasured = PointHasNoAltitude(point) && distance <= 0 && point.heartRate == 0 &&
                              point.cadence <= 0;
    derived.altitude = altitudes[i];
  }
}

void CGpbxDoc::GetSample(int index, SSAMPLE& out) const {
  if (index < 0 || index >= GetSampleCount())
    throw std::out_of_range("sample index " + std::to_string(index));
  const SGARMINSAMPLE& point = m_points[static_cast<std::size_t>(index)];
  const SDerivedPoint& derived = m_derived[static_cast<std::size_t>(index)];
  SSAMPLE s;
  double speed = derived.speed;
  if (!IsMetric()) speed = std::round(speed * kMilesPerKm);
  s.Speed = static_cast<std::uint16_t>(std::min(speed, 65535.0));
  s.HR = static_cast<std::uint8_t>(point.heartRate & 0xFF);
  s.Cadence = HasCadenceValue(point.cadence) ? static_cast<std::uint8_t>(point.cadence) : 0;
  s.Altitude = derived.altitude;
  out = s;
}

bool CGpbxDoc::HasSpeedAt(int index) const {
  return index >= 0 && index < GetSampleCount() && m_derived[static_cast<std::size_t>(index)].hasSpeed;
}

bool CGpbxDoc::HasCadenceAt(int index) const {
  return index >= 0 && index < GetSampleCount() &&
         HasCadenceValue(m_points[static_cast<std::size_t>(index)].cadence) &&
         !m_derived[static_cast<std::size_t>(index)].nothingMeasured;
}
