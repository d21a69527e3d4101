#include "devices/GarminData.h"

#include <cerrno>
#include <cmath>

#include "core/text/NumberHelpers.h"
#include "platform/AtomicFile.h"

// --- Stored forms -----------------------------------------------------------

void WriteGarminRun(CByteWriter& out, const SGARMINRUN& run) {
  out.WriteI32(run.trackIndex);
  out.WriteI32(run.firstLap);
  out.WriteI32(run.lastLap);
  out.WriteI32(run.firstSample);
  out.WriteI32(run.lastSample);
  out.WriteF32(run.minLatitude);
  out.WriteF32(run.minLongitude);
  out.WriteF32(run.maxLatitude);
  out.WriteF32(run.maxLongitude);
  out.WriteI32(run.startTime);
  out.WriteU32(run.totalTime);
  out.WriteF32(run.distance);
  out.WriteI32(run.minHeartRate);
  out.WriteI32(run.maxHeartRate);
  out.WriteI32(run.avgHeartRate);
  out.WriteI32(run.calories);
}

void WriteGarminLap(CByteWriter& out, const SGARMINLAP& lap) {
  out.WriteU32(lap.startTime);
  out.WriteU32(lap.totalTime);
  out.WriteF32(lap.distance);
  out.WriteF32(lap.maxSpeed);
  out.WriteF32(lap.beginLatitude);
  out.WriteF32(lap.beginLongitude);
  out.WriteF32(lap.endLatitude);
  out.WriteF32(lap.endLongitude);
  out.WriteU16(lap.lapNumber);
  out.WriteU16(lap.calories);
  out.WriteU8(lap.avgHeartRate);
  out.WriteU8(lap.maxHeartRate);
  out.WriteU8(lap.avgCadence);
  out.WriteU8(lap.reserved);
}

void WriteGarminSample(CByteWriter& out, const SGARMINSAMPLE& sample) {
  out.WriteU32(sample.time);
  out.WriteF32(sample.latitude);
  out.WriteF32(sample.longitude);
  out.WriteF32(sample.altitude);
  out.WriteF32(sample.distance);
  out.WriteF32(sample.temperature);
  out.WriteI32(sample.heartRate);
  out.WriteI32(sample.cadence);
}

bool ReadGarminRun(CByteReader& in, SGARMINRUN& run) {
  CByteReader r(nullptr, 0);
  if (!in.Sub(kGarminRunSize, r)) return false;
  SGARMINRUN v;
  r.ReadI32(v.trackIndex);
  r.ReadI32(v.firstLap);
  r.ReadI32(v.lastLap);
  r.ReadI32(v.firstSample);
  r.ReadI32(v.lastSample);
  r.ReadF32(v.minLatitude);
  r.ReadF32(v.minLongitude);
  r.ReadF32(v.maxLatitude);
  r.ReadF32(v.maxLongitude);
  r.ReadI32(v.startTime);
  r.ReadU32(v.totalTime);
  r.ReadF32(v.distance);
  r.ReadI32(v.minHeartRate);
  r.ReadI32(v.maxHeartRate);
  r.ReadI32(v.avgHeartRate);
  r.ReadI32(v.calories);
  in.Skip(kGarminRunSize);
  run = v;
  return true;
}

bool ReadGarminLap(CByteReader& in, SGARMINLAP& lap) {
  CByteReader r(nullptr, 0);
  if (!in.Sub(kGarminLapSize, r)) return false;
  SGARMINLAP v;
  r.ReadU32(v.startTime);
  r.ReadU32(v.totalTime);
  r.ReadF32(v.distance);
  r.ReadF32(v.maxSpeed);
  r.ReadF32(v.beginLatitude);
  r.ReadF32(v.beginLongitude);
  r.ReadF32(v.endLatitude);
  r.ReadF32(v.endLongitude);
  r.ReadU16(v.lapNumber);
  r.ReadU16(v.calories);
  r.ReadU8(v.avgHeartRate);
  r.ReadU8(v.maxHeartRate);
  r.ReadU8(v.avgCadence);
  r.ReadU8(v.reserved);
  in.Skip(kGarminLapSize);
  lap = v;
  return true;
}

bool ReadGarminSample(CByteReader& in, SGARMINSAMPLE& sample) {
  CByteReader r(nullptr, 0);
  if (!in.Sub(kGarminSampleSize, r)) return false;
  SGARMINSAMPLE v;
  r.ReadU32(v.time);
  r.ReadF32(v.latitude);
  r.ReadF32(v.longitude);
  r.ReadF32(v.altitude);
  r.ReadF32(v.distance);
  r.ReadF32(v.temperature);
  r.ReadI32(v.heartRate);
  r.ReadI32(v.cadence);
  in.Skip(kGarminSampleSize);
  sample = v;
  return true;
}

bool ReadGpsRecord(CByteReader& in, SGPSRECORD& record) {
  CByteReader r(nullptr, 0);
  if (!in.Sub(kGpsRecordSize, r)) return false;
  SGPSRECORD v;
  r.ReadF64(v.latitude);
  r.ReadF64(v.longitude);
  r.ReadBytes(v.unused, sizeof v.unused);
  in.Skip(kGpsRecordSize);
  record = v;
  return true;
}

// --- Positions --------------------------------------------------------------

bool IsValidPosition(const SGARMINSAMPLE& sample) {
  return !(sample.latitude == 180.0f && sample.longitude == 180.0f);
}

float SemicirclesToDegrees(std::int32_t semicircles) {
  const long double degrees = static_cast<long double>(semicircles) * 180.0L / 2147483648.0L;
  return static_cast<float>(degrees);
}

// --- The container ----------------------------------------------------------

CGarminData::CGarminData() = default;

CGarminData::~CGarminData() { CloseDevice(); }

namespace {

// The range [first, last] inside an array of `size`; false when it is empty
// or reaches outside.
bool RangeInside(std::int32_t first, std::int32_t last, std::size_t size) {
  return first >= 0 && last >= first && static_cast<std::size_t>(last) < size;
}

}  // namespace

void CGarminData::CompleteRun(SGARMINRUN& run) const {
  const bool hasLaps = RangeInside(run.firstLap, run.lastLap, m_arrLaps.size());
  const bool hasSamples = RangeInside(run.firstSample, run.lastSample, m_arrSamples.size());

  if (hasSamples) {
    run.startTime = static_cast<std::int32_t>(GarminToUnixTime(m_arrSamples[run.firstSample].time));
  } else if (hasLaps) {
    run.startTime = static_cast<std::int32_t>(GarminToUnixTime(m_arrLaps[run.firstLap].startTime));
  } else {
    run.startTime = 0;
  }

  run.distance = 0;
  run.totalTime = 0;
  run.calories = 0;
  if (hasLaps) {
    for (std::int32_t i = run.firstLap; i <= run.lastLap; ++i) {
      const SGARMINLAP& lap = m_arrLaps[i];
      run.calories += lap.calories;
      run.totalTime += lap.totalTime;
      run.distance += lap.distance;
    }
  }

  run.minHeartRate = 0;
  run.maxHeartRate = 0;
  run.avgHeartRate = 0;
  if (!hasSamples) return;
  std::int64_t sum = 0;
  std::int64_t count = 0;
  std::int32_t minimum = 240;
  std::int32_t maximum = 30;
  for (std::int32_t i = run.firstSample; i <= run.lastSample; ++i) {
    const std::int32_t hr = m_arrSamples[i].heartRate;
    if (hr == 0) continue;
    sum += hr;
    ++count;
    if (hr < minimum) minimum = hr;
    if (hr > maximum) maximum = hr;
  }
  if (sum != 0 && count != 0) {
    run.minHeartRate = minimum;
    run.maxHeartRate = maximum;
    run.avgHeartRate = RoundedAverage(sum, count);
  }
}

const SGarminProtocol* CGarminData::FindProtocol(std::uint16_t number) const {
  for (const SGarminProtocol& protocol : m_arrProtocols) {
    if (protocol.number == number) return &protocol;
  }
  return nullptr;
}

namespace {
std::uint16_t DataType(const SGarminProtocol* protocol, std::size_t index) {
  if (!protocol || index >= protocol->dataTypes.size()) return 0;
  return protocol->dataTypes[index];
}
}  // namespace

std::uint16_t CGarminData::GetRunType() const { return DataType(FindProtocol(1000), 0); }
std::uint16_t CGarminData::GetLapType() const { return DataType(FindProtocol(906), 0); }

std::uint16_t CGarminData::GetTrackHeaderType() const {
  if (const SGarminProtocol* p = FindProtocol(302)) return DataType(p, 0);
  if (const SGarminProtocol* p = FindProtocol(301)) return DataType(p, 0);
  return 0;
}

std::uint16_t CGarminData::GetTrackPointType() const {
  if (const SGarminProtocol* p = FindProtocol(302)) return DataType(p, 1);
  if (const SGarminProtocol* p = FindProtocol(301)) return DataType(p, 1);
  return DataType(FindProtocol(300), 0);
}

// --- The .gpbx file ---------------------------------------------------------

BOOL WriteGpbxFile(const CGarminData& data, const std::string& path, int runIndex) {
  // A run the data cannot give is no answer of the disk.
  errno = 0;
  if (runIndex < 0 || static_cast<std::size_t>(runIndex) >= data.m_arrRuns.size()) return FALSE;
  const SGARMINRUN& run = data.m_arrRuns[runIndex];
  if (run.trackIndex == -1) return FALSE;
  // A non-empty range must lie inside its array.
  const bool hasLaps = run.lastLap >= run.firstLap;
  const bool hasSamples = run.lastSample >= run.firstSample;
  if (hasLaps && !RangeInside(run.firstLap, run.lastLap, data.m_arrLaps.size())) return FALSE;
  if (hasSamples && !RangeInside(run.firstSample, run.lastSample, data.m_arrSamples.size())) {
    return FALSE;
  }

  SGARMINRUN stored = run;
  stored.trackIndex = 0;
  stored.firstLap = 0;
  stored.lastLap = run.lastLap - run.firstLap;
  stored.firstSample = 0;
  stored.lastSample = run.lastSample - run.firstSample;
  if (!hasLaps) stored.lastLap = -1;
  if (!hasSamples) stored.lastSample = -1;

  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  out.WriteI32(1);
  WriteGarminRun(out, stored);
  if (hasLaps) {
    for (std::int32_t i = run.firstLap; i <= run.lastLap; ++i) WriteGarminLap(out, data.m_arrLaps[i]);
  }
  if (hasSamples) {
    for (std::int32_t i = run.firstSample; i <= run.lastSample; ++i) {
      WriteGarminSample(out, data.m_arrSamples[i]);
    }
  }
  if (const int error = ReplaceFileContents(path, bytes.data(), bytes.size())) {
    errno = error;
    return FALSE;
  }
  return TRUE;
}
