/*
 * Reads and edits the two byte blobs of a health record in place, by offset, without turning them
 * into objects. Reads yield no value where the blob is too short, and the plain writes refuse to
 * grow it, so a caller starting from an empty blob has to give it its fixed part first. Body
 * measurements share one unit for the whole blob, while each built-in marker has a unit byte of
 * its own. The clearing functions belong after an edit: marker units without a value are dropped
 * first, then a blob holding nothing is emptied.
 */
#include "core/records/HealthBlobs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/records/ByteStream.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedName.h"

// The position of a name is the measurement id and so its place in the blob; reordering the list
// would relabel values already stored.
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

// Gives the number as it lies in the blob, without looking at its unit. Waist, id 5, is read from
// byte 4 + 4 x 5 = 24.
std::optional<float> ReadBodyMeasurement(const BLOBEX& blob, int measurement) {
  if (measurement < 0 || measurement >= kBodyMeasurementCount) return std::nullopt;
  return ReadFloatAt(blob, 4 + 4 * static_cast<std::size_t>(measurement));
}

namespace {

// An empty blob has no leading value to read and so counts as not in centimetres.
bool IsInCentimetres(const BLOBEX& blob) {
  CByteReader reader(blob);
  std::uint32_t unit = 0;
  return reader.ReadU32(unit) && unit == kBodyMeasurementsInCm;
}

}  // namespace

// Converts only when the blob is marked as centimetres and inches are wanted. The rounding matters
// to WriteBodyMeasurementIn, which compares a typed number with exactly this result: 80 cm gives
// 31.496 and is returned as 31.5.
std::optional<float> ReadBodyMeasurementIn(const BLOBEX& blob, int measurement, bool metric) {
  const std::optional<float> stored = ReadBodyMeasurement(blob, measurement);
  if (!stored || metric || !IsInCentimetres(blob)) return stored;
  return static_cast<float>(std::round(static_cast<double>(*stored) / kCentimetresPerInch * 100.0) / 100.0);
}

void MarkBodyMeasurementsInCentimetres(BLOBEX& blob, bool typedMetric) {
  // Without this return a second call would multiply the values by 2.54 again.
  if (IsInCentimetres(blob)) return;
  // The writes below need all 44 bytes: WriteBodyMeasurement refuses a short blob, and the copy of
  // the unit assumes four bytes are there.
  EnsureBlobFixedPart(blob, kBodyMeasurementsSize);
  if (!typedMetric)
    for (int i = 0; i < kBodyMeasurementCount; ++i)
      WriteBodyMeasurement(blob, i, ReadBodyMeasurement(blob, i).value_or(0.0f) * kCentimetresPerInch);
  std::vector<std::uint8_t> unit;
  CByteWriter(unit).WriteU32(kBodyMeasurementsInCm);
  std::copy(unit.begin(), unit.end(), blob.begin());
}

bool WriteBodyMeasurementIn(BLOBEX& blob, int measurement, float value, bool metric) {
  // Checked before anything else, so that a bad index cannot turn the blob to centimetres as a
  // side effect.
  if (measurement < 0 || measurement >= kBodyMeasurementCount) return false;
  // A stored 74 cm shows as 29.13 in; converting that back would store 73.99, so an unchanged
  // number must not be written. A missing value counts as 0, which lets a 0 typed into an empty
  // blob leave it empty.
  if (ReadBodyMeasurementIn(blob, measurement, metric).value_or(0.0f) == value) return true;
  // A blob of typed values left by an older program (the diary's upgrade
  // turns those it holds to centimetres) is taken in the unit it shows in.
  MarkBodyMeasurementsInCentimetres(blob, metric);
  return WriteBodyMeasurement(blob, measurement, metric ? value : value * kCentimetresPerInch);
}

// The leading value has to be ignored here: a blob marked as centimetres starts with 1, so
// EmptyBlobIfAllZero would keep it even with ten zero values.
void EmptyBodyMeasurementsIfNone(BLOBEX& blob) {
  for (int i = 0; i < kBodyMeasurementCount; ++i)
    if (ReadBodyMeasurement(blob, i).value_or(0.0f) != 0.0f) return;
  blob.clear();
}

std::optional<float> ReadBuiltinMarker(const BLOBEX& blob, int marker) {
  if (marker < 0 || marker >= kBuiltinMarkerValueCount) return std::nullopt;
  return ReadFloatAt(blob, 4 + 4 * static_cast<std::size_t>(marker));
}

namespace {

// By blob index: the units each built-in marker's value may be typed in, its
// usual one first, each with the factor that turns a value in it into the
// usual unit (5.5 mmol/L of glucose x 18.016 = 99.1 mg/dL).
struct SMarkerUnits {
  // Unused places keep a null text, which is how CountBuiltinMarkerUnits finds the number of
  // units; they have to come last in a row.
  SMarkerUnit units[3];
};

constexpr SMarkerUnit kMgPerDl{"mg/dL", 1.0};
constexpr SMarkerUnit kGPerDl{"g/dL", 1.0};
// 140 g/L x 0.1 = 14 g/dL.
constexpr SMarkerUnit kGPerL{"g/L", 0.1};
// The factor 1 holds only where mmol/L is the usual unit; rows based on mg/dL spell out their own
// mmol/L factor.
constexpr SMarkerUnit kMmolPerL{"mmol/L", 1.0};

// Blobs store the position of a unit within its row, so new units go at the end of a row.
// Inserting or swapping them would change the unit of values already saved.
const SMarkerUnits kMarkerUnits[] = {
    {{kMgPerDl, {"mmol/L", 18.016}}},                      // 0 Glucose
    {{kMgPerDl, {"mmol/L", 38.67}}},                       // 1 Cholesterol
    {{kMgPerDl, {"mmol/L", 38.67}}},                       // 2 Cholesterol (HDL)
    {{kMgPerDl, {"mmol/L", 38.67}}},                       // 3 Cholesterol (LDL)
    {{kMgPerDl, {"mmol/L", 88.57}}},                       // 4 Triglyceride
    {{{"\u00B5U/mL", 1.0}}},                               // 5 Insulin
    {{{"pg/mL", 1.0}, {"pmol/L", 1.0 / 3.671}}},           // 6 Estradiol
    {{kGPerDl, kGPerL}},                                   // 7 Hemoglobin
    {{{"%", 1.0}}},                                        // 8 Hematocrit
    {{{"10\u00B3/\u00B5L", 1.0}, {"10\u2079/L", 1.0}}},    // 9 White Blood Count
    {{kMmolPerL}},                                         // 10 Potassium
    {{kMmolPerL}},                                         // 11 Sodium
    {{kMmolPerL}},                                         // 12 Chloride
    {{kMmolPerL}},                                         // 13 CO2
    {{kMgPerDl, {"mmol/L", 2.801}}},                       // 14 BUN (urea in mmol/L)
    {{kMgPerDl, {"\u00B5mol/L", 1.0 / 88.42}}},            // 15 Creatinine
    {{kMgPerDl, {"\u00B5mol/L", 1.0 / 59.48}}},            // 16 Uric Acid
    {{kGPerDl, kGPerL}},                                   // 17 Albumin
    {{kGPerDl, kGPerL}},                                   // 18 Globulin
    {{kMgPerDl, {"mmol/L", 4.008}}},                       // 19 Calcium
    {{kMgPerDl, {"mmol/L", 3.097}}},                       // 20 Phosphorus
    {{{"\u00B5g/dL", 1.0}, {"\u00B5mol/L", 5.585}}},        // 21 Iron
};
static_assert(std::size(kMarkerUnits) == std::size(kMarkerTable));

// Byte 92 + k holds the unit index of built-in marker k.
constexpr std::size_t kMarkerUnitOffset = 4 + 4 * std::size(kMarkerTable);
// The unit bytes run from 92 to 113 and have to end before the user entries at 132.
static_assert(kMarkerUnitOffset + std::size(kMarkerTable) <= kUserMarkerOffset);

bool IsBuiltinMarker(int marker) {
  return marker >= 0 && marker < static_cast<int>(std::size(kMarkerUnits));
}

}  // namespace

// The 0 for an unknown marker makes every `unit >= count` test in the functions below fail as
// well, so they need no marker check of their own before indexing the table.
int CountBuiltinMarkerUnits(int marker) {
  if (!IsBuiltinMarker(marker)) return 0;
  int count = 0;
  for (const SMarkerUnit& unit : kMarkerUnits[marker].units)
    if (unit.text != nullptr) ++count;
  return count;
}

const char* GetBuiltinMarkerUnit(int marker, int unit) {
  if (unit < 0 || unit >= CountBuiltinMarkerUnits(marker)) return "";
  return kMarkerUnits[marker].units[unit].text;
}

int ReadBuiltinMarkerUnit(const BLOBEX& blob, int marker) {
  if (!IsBuiltinMarker(marker)) return -1;
  const std::size_t at = kMarkerUnitOffset + static_cast<std::size_t>(marker);
  // A blob too short to have this byte is read as the usual unit.
  const int unit = at < blob.size() ? blob[at] : 0;
  return unit < CountBuiltinMarkerUnits(marker) ? unit : -1;
}

bool WriteBuiltinMarkerUnit(BLOBEX& blob, int marker, int unit) {
  if (unit < 0 || unit >= CountBuiltinMarkerUnits(marker)) return false;
  const std::size_t at = kMarkerUnitOffset + static_cast<std::size_t>(marker);
  // The blob is not grown here; EnsureBlobFixedPart has to come first for an empty one.
  if (at >= blob.size()) return false;
  blob[at] = static_cast<std::uint8_t>(unit);
  return true;
}

const char* GetStoredMarkerUnit(const BLOBEX& blob, int marker) {
  return GetBuiltinMarkerUnit(marker, ReadBuiltinMarkerUnit(blob, marker));
}

// Converts by way of the usual unit: glucose stored as 99.1 mg/dL and wanted in mmol/L is 99.1 x
// 1.0 / 18.016 = 5.5. A stored unit that is not in the table gives no value, since its factor is
// unknown.
std::optional<double> ReadBuiltinMarkerIn(const BLOBEX& blob, int marker, int unit) {
  const std::optional<float> value = ReadBuiltinMarker(blob, marker);
  const int stored = ReadBuiltinMarkerUnit(blob, marker);
  if (!value || stored < 0 || unit < 0 || unit >= CountBuiltinMarkerUnits(marker)) return std::nullopt;
  if (stored == unit) return *value;
  const SMarkerUnit* units = kMarkerUnits[marker].units;
  return static_cast<double>(*value) * units[stored].perUsual / units[unit].perUsual;
}

// Call this before EmptyBlobIfAllZero: a unit byte of 1 left beside a zero value would keep the
// blob from being emptied. On a blob too short for the unit bytes the write simply does nothing.
void DropMarkerUnitsWithoutValue(BLOBEX& blob) {
  for (int marker = 0; marker < static_cast<int>(std::size(kMarkerUnits)); ++marker)
    if (ReadBuiltinMarker(blob, marker).value_or(0.0f) == 0.0f) WriteBuiltinMarkerUnit(blob, marker, 0);
}

std::vector<SUserMarkerValue> ReadUserMarkers(const BLOBEX& blob) {
  std::vector<SUserMarkerValue> markers;
  CByteReader reader(blob);
  std::uint32_t count = 0;
  // The size test has to precede the subtraction on the next line, which is unsigned and would
  // wrap for a blob under 132 bytes.
  if (!reader.ReadU32(count) || count == 0 || blob.size() < kUserMarkerOffset) return markers;
  // A blob of 148 bytes has room for (148 - 132) / 8 = 2 entries, so a count of 3 gives an empty
  // list, not the first two.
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
  // The offset is compared first so that the unsigned subtraction cannot wrap.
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

// Leaves the unit byte alone; a value typed in another unit also needs WriteBuiltinMarkerUnit.
bool WriteBuiltinMarker(BLOBEX& blob, int marker, float value) {
  if (marker < 0 || marker >= kBuiltinMarkerValueCount) return false;
  return WriteFloatAt(blob, 4 + 4 * static_cast<std::size_t>(marker), value);
}

void WriteUserMarkers(BLOBEX& blob, const std::vector<SUserMarkerValue>& markers) {
  EnsureBlobFixedPart(blob, kBloodMarkersFixedSize);
  // Cuts off the old user entries, so the new list replaces them and is not appended to them.
  blob.resize(kBloodMarkersFixedSize);
  std::vector<std::uint8_t> tail;
  CByteWriter writer(tail);
  std::uint32_t count = 0;
  // Only entries actually written are counted, because ReadUserMarkers relies on the count
  // matching the tail. Three markers of which one is 0 give a count of 2 and a blob of 132 + 16 =
  // 148 bytes.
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
