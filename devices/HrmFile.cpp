#include "devices/HrmFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <iterator>

#include "core/text/NumberHelpers.h"

// --- CSampleSetStats -------------------------------------------------------

void CSampleSetStats::AddSample(int hr, int cadence, int altitude, int speed, int power) {
  SSAMPLE sample;
  sample.HR = static_cast<std::uint8_t>(std::clamp(hr, 0, 255));
  sample.Cadence = static_cast<std::uint8_t>(std::clamp(cadence, 0, 255));
  sample.Altitude = static_cast<std::int16_t>(std::clamp(altitude, -32768, 32767));
  sample.Speed = static_cast<std::uint16_t>(std::clamp(speed, 0, 65535));
  sample.Power = static_cast<std::uint16_t>(std::clamp(power, 0, 65535));
  AddSample(sample);
}

void CSampleSetStats::AddSample(const SSAMPLE& s) {
  const int hr = s.HR;
  AvgHR += hr;
  MaxHR = std::max(MaxHR, hr);
  if (hr > 0) {
    MinHR = std::min(MinHR, hr);
    ++HRCount;
  }
  if (s.HasSpeed()) {
    AvgSpeed += s.Speed;
    MaxSpeed = std::max<int>(MaxSpeed, s.Speed);
    ++SpeedCount;
  }
  if (s.HasCadence()) {
    AvgCadence += s.Cadence;
    MaxCadence = std::max<int>(MaxCadence, s.Cadence);
    if (s.Cadence > 0) ++CadenceCount;
  }
  if (s.HasAltitude()) {
    MaxAltitude = std::max<int>(MaxAltitude, s.Altitude);
    Rises.Add(s.Altitude);
    Ascent = Rises.ascent;
  }
  if (s.HasPower()) {
    AvgPower += s.Power;
    ++PowerCount;
  }
  ++SampleCount;
}

void CSampleSetStats::Finish(int duration) {
  Duration = duration;
  // The samples' own distance takes their mean speed as it is; the
  // averages kept are rounded to the nearest, halves up, as every average
  // shown or stored.
  const double meanSpeed =
      SpeedCount > 0 ? static_cast<double>(AvgSpeed) / static_cast<double>(SpeedCount) : 0.0;
  AvgHR = RoundedAverage(AvgHR, HRCount);
  AvgCadence = RoundedAverage(AvgCadence, CadenceCount);
  AvgSpeed = RoundedAverage(AvgSpeed, SpeedCount);
  AvgPower = RoundedAverage(AvgPower, PowerCount);
  if (MaxSpeed > 0) {
    Distance = static_cast<float>(static_cast<double>(duration) / 10.0 / 3600.0 * (meanSpeed / 10.0));
  } else {
    Distance = 0;
  }
}

// --- CHrmFile --------------------------------------------------------------

CHrmFile::CHrmFile() : m_limits(3) {}

CHrmFile::~CHrmFile() = default;

std::int64_t CHrmFile::GetSampleTenths() const {
  if (m_nInterval != kRRInterval)
    return static_cast<std::int64_t>(m_samples.size()) * std::max(m_nInterval, 0) * 10;
  std::int64_t ms = 0;
  for (const SSAMPLE& sample : m_samples) ms += sample.RR;
  return ms / 100;
}

double CHrmFile::GetSamplesDistance() const {
  const bool rr = m_nInterval == kRRInterval;
  const double length = std::max(m_nLength, 0) / 10.0;
  double clock = 0;
  double distance = 0;  // tenths of km/h (mph) times seconds
  for (const SSAMPLE& s : m_samples) {
    if (clock >= length) break;
    const double step = rr ? s.RR / 1000.0 : std::max(m_nInterval, 0);
    distance += s.Speed * std::min(step, length - clock);
    clock += step;
  }
  return distance / 36000.0;
}

std::size_t CHrmFile::GetCoveredSampleCount() const {
  const int end = GetRecordingEnd();
  if (end <= 0) return m_samples.size();
  const bool rr = m_nInterval == kRRInterval;
  if (!rr && m_nInterval <= 0) return m_samples.size();
  if (!rr)
    return static_cast<std::size_t>(std::min<std::int64_t>(
        IntervalSamplesCovering(end, m_nInterval), static_cast<std::int64_t>(m_samples.size())));
  const std::int64_t endMs = std::int64_t{end} * 100;
  std::int64_t clock = 0;
  std::size_t n = 0;
  while (n < m_samples.size() && clock < endMs) clock += m_samples[n++].RR;
  return n;
}

std::int64_t CHrmFile::GetSamplesPastEndToTell() const {
  const std::int64_t past =
      static_cast<std::int64_t>(m_samples.size() - GetCoveredSampleCount()) + m_nSamplesPastLength;
  // One sample a monitor writes as it stops, starting within one interval
  // after the end (s410: from 54:30 behind 54:24.9), is no recording left
  // running: not worth a word.
  if (past == 1 && m_nInterval > 0 && m_nInterval != kRRInterval &&
      static_cast<std::int64_t>(GetCoveredSampleCount()) * m_nInterval * 10 <
          std::int64_t{GetRecordingEnd()} + std::int64_t{m_nInterval} * 10)
    return 0;
  return past;
}

int CHrmFile::GetRecordingEnd() const {
  // A lap the file states past its length (s710: a last lap to 1:13:34.3
  // behind a length of 1:13:15, with its one sample) is recorded time.
  int end = std::max(m_nLength, 0);
  if (m_nLength > 0)
    for (const SLAP& lap : m_laps) end = std::max(end, lap[SLAP::kEndTime]);
  return end;
}

std::int64_t IntervalSamplesCovering(int lengthTenths, int interval) {
  // A sample counts when it starts before the length: the last one may run
  // past it (54:24.9 at 30 s: 109 samples, the last from 54:00), one that
  // starts at or after it covers none of the workout (s410 writes a 110th
  // from 54:30; a monitor left running, hours of them).
  const std::int64_t step = std::int64_t{interval} * 10;
  const std::int64_t end = std::max<std::int64_t>(lengthTenths, 0);
  return (end + step - 1) / step;
}

bool SamplesEndBeforeLength(std::int64_t sampleTenths, int interval, std::int64_t lengthTenths) {
  const std::int64_t slack = interval == CHrmFile::kRRInterval ? 20 : std::int64_t{interval} * 10;
  return sampleTenths + slack < lengthTenths;
}

void CHrmFile::ResetModel() {
  m_bIncomplete = false;
  m_nLeftOutHeartRates = m_nLeftOutValues = m_nTextSampleLines = 0;
  m_nSamplesPastLength = 0;
  m_strVersion.clear();
  m_nMonitor = 0;
  m_bHR = m_bSpeed = m_bCadence = m_bAltitude = m_bPower = m_bUSUnits = 0;
  m_bPowerBalance = m_bPedallingIndex = 0;
  m_strDate.clear();
  m_stStart = SYSTEMTIME();
  m_strStartTime.clear();
  m_nLength = 0;
  m_strLength.clear();
  m_nInterval = 0;
  std::fill(std::begin(m_nTimer), std::end(m_nTimer), 0);
  m_limits.assign(3, SHRLIMIT());
  m_nMaxHR = m_nRestHR = 0;
  m_nVO2max = 45;
  m_nWeight = 0;
  m_strName.clear();
  m_nCalories = 0;
  m_nTemperature = 0;
  m_nTripDistance = m_nTripAscent = m_nTripAvgAltitude = m_nTripMaxAltitude = 0;
  m_nTripAvgSpeed = m_nTripMaxSpeed = m_nTripOdometer = 0;
  m_laps.clear();
  m_lapMetres.clear();
  m_zoneLimits.clear();
  m_samples.clear();
  m_lapStats.clear();
}

bool CHrmFile::OpenExerciseFile(unsigned flags, const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot inside a folder name is not an extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_bRaw = ext == "hrb" ? 1 : 0;
  }
  return Open(path, flags);
}

bool CHrmFile::ReadExerciseFile() {
  return m_bRaw ? ReadHrb() : ReadHrm();
}

namespace {

// The statistics count distance in km, or miles in US units.
CSampleSetStats StatsFromLap(const SLAP& lap, long long metres, bool usUnits) {
  CSampleSetStats stats;
  stats.MinHR = lap[SLAP::kMinHR];
  stats.Distance = static_cast<float>(static_cast<double>(metres) / (usUnits ? 1609.344 : 1000.0));
  stats.AvgSpeed = lap[SLAP::kSpeed];
  return stats;
}

}  // namespace

void CHrmFile::ComputeLapStatsFromLaps() {
  m_lapStats.clear();
  FillMissingLapStats();
}

void CHrmFile::FillMissingLapStats() {
  // Entries a caller computed (from samples) stay as they are.
  for (std::size_t i = m_lapStats.size(); i < m_laps.size(); ++i) {
    m_lapStats.push_back(StatsFromLap(m_laps[i], LapRowMetres(i), m_bUSUnits != 0));
  }
}

long long CHrmFile::LapRowMetres(std::size_t i) const {
  const long long tenths = m_laps[i][SLAP::kDistance];
  if (m_lapMetres.size() == m_laps.size()) {
    const int metres = m_lapMetres[i];
    // A row changed since it was read no longer holds the file's metres.
    if (RoundToInt(metres / 100.0) == tenths) return metres;
  }
  return tenths * 100;
}

void CHrmFile::ComputeLapStatsFromSamples() {
  m_lapStats.assign(m_laps.size(), CSampleSetStats());
  if (m_laps.empty()) return;

  // 64-bit clock: a long recording at a large interval must not overflow.
  const std::int64_t step = static_cast<std::int64_t>(m_nInterval) * 10;
  std::int64_t clock = 0;
  std::size_t lap = 0;
  std::int64_t lapEnd = m_laps[0][SLAP::kEndTime];
  std::int64_t prevEnd = 0;
  bool walking = true;
  for (const SSAMPLE& s : m_samples) {
    if (clock >= lapEnd) {
      m_lapStats[lap].Finish(static_cast<int>(lapEnd - prevEnd));
      if (lap + 1 >= m_laps.size()) {
        walking = false;
        break;
      }
      prevEnd = lapEnd;
      ++lap;
      lapEnd = m_laps[lap][SLAP::kEndTime];
    }
    m_lapStats[lap].AddSample(s);
    clock += step;
  }
  // The lap the walk ended in runs to the clock; laps after it got no
  // sample and no duration.
  const std::size_t firstOpen = walking ? lap : m_laps.size();
  for (std::size_t i = firstOpen; i < m_laps.size(); ++i) {
    const std::int64_t duration = i == firstOpen ? clock - prevEnd : 0;
    m_lapStats[i].Finish(static_cast<int>(std::clamp<std::int64_t>(duration, INT32_MIN, INT32_MAX)));
  }
}
