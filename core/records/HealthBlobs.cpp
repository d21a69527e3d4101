#include "core/records/HealthBlobs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/records/ByteStream.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedName.h"

const char* const kBodyMeasurementNames[kBodyMeasurementCount] = {
    "Neck", "Biceps", "Forearm", "Wrist", "Chest", "Waist", "Hip", "Thigh", "Calf", "Ankle"};

namespace {

std::optional<float> ReadFloatAt(const BLOBEX& blob, std::size_t offset) {
  CByteReader reader(blob);
  float value = 0.0f;
  if (!reader.Seek(offset) || !reader.ReadF32(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ReadBodyMeasurement(const BLOBEX& blob, int measurement) {
  if (measurement < 0 || measurement >= kBodyMeasurementCount) return std::nullopt;
  return ReadFloatAt(blob, 4 + 4 * static_cast<std::size_t>(measurement));
}

namespace {

bool IsInCentimetres(const BLOBEX& blob) {
  CByteReader reader(blob);
  std::uint32_t unit = 0;
  return reader.ReadU32(unit) && unit == kBodyMeasurementsInCm;
}

}  // namespace

std::optional<float> ReadBodyMeasurementIn(const BLOBEX& blob, int measurement, bool metric) {
  const std::optional<float> stored = ReadBodyMeasurement(blob, measurement);
  if (!stored || metric || !IsInCentimetres(blob)) return stored;
  return static_cast<float>(std::round(static_cast<double>(*stored) / kCentimetresPerInch * 100.0) / 100.0);
}

void MarkBodyMeasurementsInCentimetres(BLOBEX& blob, bool typedMetric) {
  if (IsInCentimetres(blob)) return;
  EnsureBlobFixedPart(blob, kBodyMeasurementsSize);
  if (!typedMetric)
    for (int i = 0; i < kBodyMeasurementCount; ++i)
      WriteBodyMeasurement(blob, i, ReadBodyMeasurement(blob, i).value_or(0.0f) * kCentimetresPerInch);
  std::vector<std::uint8_t> unit;
  CByteWriter(unit).WriteU32(kBodyMeasurementsInCm);
  std::copy(unit.begin(), unit.end(), blob.begin());
}

bool WriteBodyMeasurementIn(BLOBEX& blob, int measurement, float value, bool metric) {
  if (measurement < 0 || measurement >= kBodyMeasurementCount) return false;
  if (ReadBodyMeasurementIn(blob, measurement, metric).value_or(0.0f) == value) return true;
  // A blob of typed values left by an older program (the diary's upgrade
  // turns those it holds to centimetres) is taken in the unit it shows in.
  MarkBodyMeasurementsInCentimetres(blob, metric);
  return WriteBodyMeasurement(blob, measurement, metric ? value : value * kCentimetresPerInch);
}

void EmptyBodyMeasurementsIfNone(BLOBEX& blob) {
  for (int i = 0; i < kBodyMeasurementCount; ++i)
    if (ReadBodyMeasurement(blob, i).value_or(0.0f) != 0.0f) return;
  blob.clear();
}

std::optional<float> ReadBuiltinMarker(const BLOBEX& blob, int marker) {
  if (marker < 0 || marker >= kBuiltinMarkerValueCount) return std::nullopt;
  return ReadFloatAt(blob, 4 + 4 * static_cast<std::size_t>(marker));
}

const char* GetBuiltinMarkerUnit(int marker) {
  // By blob index.
  static const char* const kUnits[] = {
      "mg/dL",               // 0 Glucose
      "mg/dL",               // 1 Cholesterol
      "mg/dL",               // 2 Cholesterol (HDL)
      "mg/dL",               // 3 Cholesterol (LDL)
      "mg/dL",               // 4 Triglyceride
      "\u00B5U/mL",          // 5 Insulin
      "pg/mL",               // 6 Estradiol
      "g/dL",                // 7 Hemoglobin
      "%",                   // 8 Hematocrit
      "10\u00B3/\u00B5L",    // 9 White Blood Count
      "mmol/L",              // 10 Potassium
      "mmol/L",              // 11 Sodium
      "mmol/L",              // 12 Chloride
      "mmol/L",              // 13 CO2
      "mg/dL",               // 14 BUN
      "mg/dL",               // 15 Creatinine
      "mg/dL",               // 16 Uric Acid
      "g/dL",                // 17 Albumin
      "g/dL",                // 18 Globulin
      "mg/dL",               // 19 Calcium
      "mg/dL",               // 20 Phosphorus
      "\u00B5g/dL",          // 21 Iron
  };
  static_assert(std::size(kUnits) == std::size(kMarkerTable));
  if (marker < 0 || marker >= static_cast<int>(std::size(kUnits))) return "";
  return kUnits[marker];
}

std::vector<SUserMarkerValue> ReadUserMarkers(const BLOBEX& blob) {
  std::vector<SUserMarkerValue> markers;
  CByteReader reader(blob);
  std::uint32_t count = 0;
  if (!reader.ReadU32(count) || count == 0 || blob.size() < kUserMarkerOffset) return markers;
  if (count > (blob.size() - kUserMarkerOffset) / 8) return markers;
  if (!reader.Seek(kUserMarkerOffset)) return markers;
  markers.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    SUserMarkerValue entry;
    if (!reader.ReadU16(entry.id) || !reader.Skip(2) || !reader.ReadF32(entry.value)) {
      markers.clear();
      break;
    }
    markers.push_back(entry);
  }
  return markers;
}

std::optional<float> ReadUserMarker(const BLOBEX& blob, std::uint16_t id) {
  for (const SUserMarkerValue& entry : ReadUserMarkers(blob))
    if (entry.id == id) return entry.value;
  return std::nullopt;
}

namespace {

bool WriteFloatAt(BLOBEX& blob, std::size_t offset, float value) {
  if (offset > blob.size() || blob.size() - offset < 4) return false;
  std::vector<std::uint8_t> bytes;
  CByteWriter writer(bytes);
  writer.WriteF32(value);
  std::copy(bytes.begin(), bytes.end(), blob.begin() + static_cast<std::ptrdiff_t>(offset));
  return true;
}

}  // namespace

void EnsureBlobFixedPart(BLOBEX& blob, std::size_t fixedSize) {
  if (blob.size() < fixedSize) blob.resize(fixedSize, 0);
}

bool WriteBodyMeasurement(BLOBEX& blob, int measurement, float value) {
  if (measurement < 0 || measurement >= kBodyMeasurementCount) return false;
  return WriteFloatAt(blob, 4 + 4 * static_cast<std::size_t>(measurement), value);
}

bool WriteBuiltinMarker(BLOBEX& blob, int marker, float value) {
  if (marker < 0 || marker >= kBuiltinMarkerValueCount) return false;
  return WriteFloatAt(blob, 4 + 4 * static_cast<std::size_t>(marker), value);
}

void WriteUserMarkers(BLOBEX& blob, const std::vector<SUserMarkerValue>& markers) {
  EnsureBlobFixedPart(blob, kBloodMarkersFixedSize);
  blob.resize(kBloodMarkersFixedSize);
  std::vector<std::uint8_t> tail;
  CByteWriter writer(tail);
  std::uint32_t count = 0;
  for (const SUserMarkerValue& entry : markers) {
    if (entry.value == 0.0f) continue;
    writer.WriteU16(entry.id);
    writer.WriteZeros(2);
    writer.WriteF32(entry.value);
    ++count;
  }
  std::vector<std::uint8_t> head;
  CByteWriter(head).WriteU32(count);
  std::copy(head.begin(), head.end(), blob.begin());
  blob.insert(blob.end(), tail.begin(), tail.end());
}

void EmptyBlobIfAllZero(BLOBEX& blob) {
  if (!blob.empty() && IsZeroByteArray(blob)) blob.clear();
}
