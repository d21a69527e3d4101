// The download of runs, laps and track points, and the readers of the
// device's data types.
#include <cmath>

#include "core/system/TraceLog.h"
#include "devices/GarminData.h"

namespace {

constexpr std::uint16_t kCommandRuns = 450;
constexpr std::uint16_t kCommandLaps = 117;
constexpr std::uint16_t kCommandTracks = 6;
constexpr std::uint16_t kIdRecords = 27;
constexpr std::uint16_t kIdComplete = 12;
constexpr std::uint16_t kIdRun = 990;
constexpr std::uint16_t kIdLap = 149;
constexpr std::uint16_t kIdTrackHeader = 99;
constexpr std::uint16_t kIdTrackPoint = 34;

// Field readers at fixed offsets; each fails when the field lies beyond the
// record.
struct CRecord {
  const std::vector<std::uint8_t>& bytes;
  bool ok = true;

  template <typename T, typename Read>
  T At(std::size_t offset, Read read) {
    CByteReader in(bytes);
    T value{};
    if (!in.Seek(offset) || !(in.*read)(value)) ok = false;
    return value;
  }
  std::uint8_t U8(std::size_t o) { return At<std::uint8_t>(o, &CByteReader::ReadU8); }
  std::uint16_t U16(std::size_t o) { return At<std::uint16_t>(o, &CByteReader::ReadU16); }
  std::uint32_t U32(std::size_t o) { return At<std::uint32_t>(o, &CByteReader::ReadU32); }
  std::int32_t I32(std::size_t o) { return At<std::int32_t>(o, &CByteReader::ReadI32); }
  float F32(std::size_t o) { return At<float>(o, &CByteReader::ReadF32); }
  // A float the device marks as missing (1.0e25) or that is not finite is 0.
  float Measure(std::size_t o) {
    const float value = F32(o);
    return (!std::isfinite(value) || std::fabs(value) >= 1.0e24f) ? 0.0f : value;
  }
  // An altitude the device marks as missing, or that no place on earth
  // has, is none (kNoAltitude), never sea level.
  float Altitude(std::size_t o) {
    const float value = F32(o);
    if (!std::isfinite(value) || value < kLowestAltitude || value > kHighestAltitude)
      return kNoAltitude;
    return value + 0.0f;
  }
  // A lap distance the device marks as missing is none (kNoDistance).
  float LapDistance(std::size_t o) {
    const float value = F32(o);
    return (!std::isfinite(value) || std::fabs(value) >= 1.0e24f || value < 0) ? kNoDistance
                                                                               : value + 0.0f;
  }
  // A cadence of 0xFF is the device's "none".
  std::uint8_t Cadence(std::size_t o) {
    const std::uint8_t value = U8(o);
    return value == 0xFF ? 0 : value;
  }
  float Degrees(std::size_t o) { return SemicirclesToDegrees(I32(o)); }
};

// The run of a run packet; false for a record shorter than its type. `keep`
// is false for a run the type drops and for an unknown type.
bool ReadRun(std::uint16_t type, const std::vector<std::uint8_t>& bytes, SGARMINRUN& run, bool& keep) {
  CRecord r{bytes};
  run = SGARMINRUN{};
  run.lastSample = run.firstSample - 1;  // no samples until its track comes
  keep = true;
  switch (type) {
    case 1000:
    case 1010: {
      const std::uint32_t track = r.U32(0);
      run.trackIndex = static_cast<std::int32_t>(track);
      run.firstLap = static_cast<std::int32_t>(r.U32(4));
      run.lastLap = static_cast<std::int32_t>(r.U32(8));
      keep = track != 0xFFFFFFFFu;
      break;
    }
    case 1009:
      run.trackIndex = r.U16(0);
      run.firstLap = r.U16(2);
      run.lastLap = r.U16(4);
      break;
    default:
      keep = false;
      return true;
  }
  return r.ok;
}

bool ReadLap(std::uint16_t type, const std::vector<std::uint8_t>& bytes, SGARMINLAP& lap, bool& keep) {
  keep = type == 1001 || type == 1011 || type == 1015;
  if (!keep) return true;
  CRecord r{bytes};
  lap = SGARMINLAP{};
  lap.lapNumber = static_cast<std::uint16_t>(r.U32(0) & 0xFFFF);
  lap.startTime = r.U32(4);
  lap.totalTime = r.U32(8);
  lap.distance = r.LapDistance(12);
  lap.maxSpeed = r.Measure(16);
  lap.beginLatitude = r.Degrees(20);
  lap.beginLongitude = r.Degrees(24);
  lap.endLatitude = r.Degrees(28);
  lap.endLongitude = r.Degrees(32);
  lap.calories = r.U16(36);
  lap.avgHeartRate = r.U8(38);
  lap.maxHeartRate = r.U8(39);
  if (type != 1001) lap.avgCadence = r.Cadence(41);
  return r.ok;
}

bool ReadPoint(std::uint16_t type, const std::vector<std::uint8_t>& bytes, SGARMINSAMPLE& sample) {
  sample = SGARMINSAMPLE{};
  // Only type 304 carries a distance, and there the device may mark it
  // missing.
  sample.distance = kNoDistance;
  if (type < 300 || type > 304) {
    // A type we cannot read has no position.
    sample.latitude = 180.0f;
    sample.longitude = 180.0f;
    return true;
  }
  CRecord r{bytes};
  // Type 300 carries no altitude.
  sample.altitude = kNoAltitude;
  sample.latitude = r.Degrees(0);
  sample.longitude = r.Degrees(4);
  sample.time = r.U32(8);
  switch (type) {
    case 301: sample.altitude = r.Altitude(12); break;
    case 302:
      sample.altitude = r.Altitude(12);
      sample.temperature = r.Measure(20);
      break;
    case 303:
      sample.altitude = r.Altitude(12);
      sample.heartRate = r.U8(16);
      break;
    case 304:
      sample.altitude = r.Altitude(12);
      if (const float distance = r.F32(16); std::isfinite(distance) && std::fabs(distance) < 1.0e24f)
        sample.distance = distance + 0.0f;
      sample.heartRate = r.U8(20);
      // A point's "none" is none (kNoCadence); a lap's average has no such
      // value and keeps 0.
      if (const std::uint8_t cadence = r.U8(21); cadence != 0xFF) sample.cadence = cadence;
      break;
    default: break;
  }
  return r.ok;
}

}  // namespace

bool CGarminData::ReadUntil(std::uint16_t id, SGarminPacket& packet) {
  for (;;) {
    if (!ReadPacket(packet)) return false;
    if (packet.type == 20 && packet.id == id) return true;
  }
}

BOOL CGarminData::DownloadRuns(IGarminDownloadSink* sink) {
  m_arrRuns.clear();
  m_arrLaps.clear();
  m_arrSamples.clear();
  SGarminPacket packet;

  // Runs.
  if (!WritePacket(MakeCommandPacket(kCommandRuns)) || !ReadUntil(kIdRecords, packet)) return FALSE;
  const std::uint16_t runType = GetRunType();
  for (;;) {
    if (!ReadPacket(packet)) return FALSE;
    if (packet.type == 20 && packet.id == kIdComplete) break;
    if (packet.id != kIdRun) continue;
    SGARMINRUN run;
    bool keep = false;
    if (!ReadRun(runType, packet.data, run, keep)) {
      g_traceLog.Trace("GPS download: a run record of %zu bytes is too short\r\n", packet.data.size());
      return FALSE;
    }
    if (keep) m_arrRuns.push_back(run);
  }

  // Laps.
  if (!WritePacket(MakeCommandPacket(kCommandLaps)) || !ReadUntil(kIdRecords, packet)) return FALSE;
  const std::uint16_t lapType = GetLapType();
  for (;;) {
    if (!ReadPacket(packet)) return FALSE;
    if (packet.type == 20 && packet.id == kIdComplete) break;
    if (packet.id != kIdLap) continue;
    SGARMINLAP lap;
    bool keep = false;
    if (!ReadLap(lapType, packet.data, lap, keep)) return FALSE;
    if (keep) m_arrLaps.push_back(lap);
  }
  // A lap range from the device that does not fit the laps is emptied.
  for (SGARMINRUN& run : m_arrRuns) {
    if (run.lastLap < run.firstLap) continue;
    if (run.firstLap < 0 || static_cast<std::size_t>(run.lastLap) >= m_arrLaps.size()) {
      g_traceLog.Trace("GPS download: laps %d-%d of a run lie outside the %zu laps\r\n", run.firstLap,
                       run.lastLap, m_arrLaps.size());
      run.firstLap = 0;
      run.lastLap = -1;
    }
  }

  // Tracks.
  if (!WritePacket(MakeCommandPacket(kCommandTracks)) || !ReadUntil(kIdRecords, packet)) return FALSE;
  {
    CByteReader in(packet.data);
    std::uint16_t records = 0;
    in.ReadU16(records);
    if (sink) sink->OnRecordCount(records);
  }
  const std::uint16_t headerType = GetTrackHeaderType();
  const std::uint16_t pointType = GetTrackPointType();
  std::int64_t trackIndex = -1;
  SGARMINRUN* current = nullptr;
  bool firstPoint = true;
  std::uint32_t counter = 0;
  for (;;) {
    if (!ReadPacket(packet)) return FALSE;
    if (packet.type == 20 && packet.id == kIdComplete) break;
    ++counter;
    if (counter % 10 == 0 && sink) sink->OnProgress(counter);
    if (packet.id == kIdTrackHeader) {
      if (headerType == 311) {
        CRecord r{packet.data};
        const std::uint16_t index = r.U16(0);
        if (!r.ok) return FALSE;
        trackIndex = index;
      }
      // A header that matches no run leaves no run current: its points stay
      // outside every run's range.
      current = nullptr;
      for (SGARMINRUN& run : m_arrRuns) {
        if (run.trackIndex == trackIndex) {
          current = &run;
          break;
        }
      }
      if (current) {
        current->firstSample = static_cast<std::int32_t>(m_arrSamples.size());
        current->lastSample = current->firstSample - 1;
      }
      firstPoint = true;
    } else if (packet.id == kIdTrackPoint) {
      SGARMINSAMPLE sample;
      if (!ReadPoint(pointType, packet.data, sample)) return FALSE;
      m_arrSamples.push_back(sample);
      if (!current) continue;
      current->lastSample = static_cast<std::int32_t>(m_arrSamples.size()) - 1;
      if (!IsValidPosition(sample)) continue;
      if (firstPoint) {
        current->minLatitude = current->maxLatitude = sample.latitude;
        current->minLongitude = current->maxLongitude = sample.longitude;
        firstPoint = false;
      } else {
        current->minLatitude = std::min(current->minLatitude, sample.latitude);
        current->maxLatitude = std::max(current->maxLatitude, sample.latitude);
        current->minLongitude = std::min(current->minLongitude, sample.longitude);
        current->maxLongitude = std::max(current->maxLongitude, sample.longitude);
      }
    }
  }
  for (SGARMINRUN& run : m_arrRuns) CompleteRun(run);
  if (sink) sink->OnComplete(counter);
  return TRUE;
}
