// The two blobs of a health record, read in one place: the body
// measurements (a 32-bit leading value that names the unit, then ten floats;
// measurement i at byte 4 + 4i) and the blood markers (a 32-bit count n of user markers, the
// 32 built-in marker values as floats from byte 4, of which 0-21 are used;
// from byte 92, where values 22-31 would be, one byte per built-in marker 0-21
// naming the unit its value was typed in, 0 the usual one; then from byte 132
// n entries of 8 bytes: 16-bit typed-name id, 2 bytes, float). Every read goes
// through the bounds-checked reader: a value the blob does not hold is "no
// value" (std::nullopt), never a read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/profile/ProfileOptions.h"

class BLOBEX;

inline constexpr int kBodyMeasurementCount = 10;
// "Neck", "Biceps", "Forearm", "Wrist", "Chest", "Waist", "Hip", "Thigh",
// "Calf", "Ankle" (measurement ids 0-9).
extern const char* const kBodyMeasurementNames[kBodyMeasurementCount];

// The marker table of the views: 22 rows of name and built-in marker index,
// alphabetical (the same list the tracked-markers options show).
inline constexpr const STrackedItem (&kMarkerTable)[22] = kBuiltinMarkers;

inline constexpr int kBuiltinMarkerValueCount = 32;
inline constexpr std::size_t kUserMarkerOffset = 132;

// Measurement 0-9 of a body-measurement blob, as stored.
std::optional<float> ReadBodyMeasurement(const BLOBEX& blob, int measurement);

// The leading value of a body-measurement blob says the unit of its values:
// kBodyMeasurementsInCm, centimetres, in every blob the health editor writes
// (one unit, as the weight is kept in kg); 0 in a blob written before the
// unit was kept, whose values are as they were typed, in the profile's unit
// of the time. The diary's upgrade to 3.74 turns every such blob to
// centimetres once, taking the profile's unit then as the typed one.
inline constexpr std::uint32_t kBodyMeasurementsInCm = 1;
inline constexpr float kCentimetresPerInch = 2.54f;
// Measurement 0-9 in the unit shown: centimetres when `metric`, else inches
// to the hundredth (74 cm reads 29.13 in); a blob of typed values reads as
// stored.
std::optional<float> ReadBodyMeasurementIn(const BLOBEX& blob, int measurement, bool metric);
// Turns a blob of typed values into centimetres: its values were typed in
// centimetres when `typedMetric`, else in inches (x 2.54); the blob gets its
// fixed part and the leading value kBodyMeasurementsInCm. A blob already in
// centimetres stays as it is.
void MarkBodyMeasurementsInCentimetres(BLOBEX& blob, bool typedMetric);
// Writes measurement 0-9 given in the unit shown. A value equal to the one
// shown leaves the blob as it is (a number shown converted never moves the
// stored one); otherwise a blob of typed values is turned to centimetres
// taken in the unit shown (as it read), and the value is stored in
// centimetres. False, and nothing written, for an index out of range.
bool WriteBodyMeasurementIn(BLOBEX& blob, int measurement, float value, bool metric);
// Empties a body-measurement blob whose ten values are all 0, whatever its
// leading value.
void EmptyBodyMeasurementsIfNone(BLOBEX& blob);
// Built-in marker value 0-31 of a blood-marker blob.
std::optional<float> ReadBuiltinMarker(const BLOBEX& blob, int marker);
// The units a built-in marker's value may be typed in, the marker's usual
// unit first: glucose, the cholesterols, triglyceride, BUN (urea), calcium
// and phosphorus in "mg/dL" or "mmol/L"; creatinine and uric acid in "mg/dL"
// or "µmol/L"; hemoglobin, albumin and globulin in "g/dL" or "g/L"; iron in
// "µg/dL" or "µmol/L"; estradiol in "pg/mL" or "pmol/L"; white blood count
// in "10³/µL" or "10⁹/L"; potassium, sodium, chloride and CO2 in "mmol/L",
// insulin in "µU/mL", hematocrit in "%". A value is kept as typed, and the
// unit it was typed in is kept beside it (below); nothing converts a stored
// value, only a chart that puts values of several units on one axis.
struct SMarkerUnit {
  const char* text = nullptr;
  double perUsual = 1.0;  // a value in this unit times this is in the usual unit
};
// How many units built-in marker 0-21 may be typed in (0 beyond).
int CountBuiltinMarkerUnits(int marker);
// The text of unit `unit` of built-in marker 0-21 (0, the usual one: "mg/dL"
// for glucose); "" for a marker or unit out of range.
const char* GetBuiltinMarkerUnit(int marker, int unit = 0);
// The unit built-in marker 0-21 of a blood-marker blob was typed in: byte
// 92 + marker, in the built-in slots 22-31 no value is kept in; 0, the usual
// unit, in a blob written before the unit was kept. -1 for a marker out of
// range or a unit this program does not know (its value is then shown bare).
int ReadBuiltinMarkerUnit(const BLOBEX& blob, int marker);
// Keeps the unit a marker's value was typed in; false, and nothing written,
// for a unit out of range or a blob without its fixed part.
bool WriteBuiltinMarkerUnit(BLOBEX& blob, int marker, int unit);
// The text of the unit a marker's value was typed in ("" when unknown).
const char* GetStoredMarkerUnit(const BLOBEX& blob, int marker);
// Built-in marker 0-21 converted into unit `unit`; none without a value or
// for a unit not known.
std::optional<double> ReadBuiltinMarkerIn(const BLOBEX& blob, int marker, int unit);
// Sets back to the usual unit every marker without a value, so a blob whose
// values are all gone is all zeros (and emptied).
void DropMarkerUnitsWithoutValue(BLOBEX& blob);

struct SUserMarkerValue {
  std::uint16_t id = 0;
  float value = 0.0f;
};
// The user markers of a blood-marker blob, in stored order; none unless the
// blob holds every one of the n entries its count claims (the test is made
// as n <= (size - 132) / 8, so a huge count cannot overflow it).
std::vector<SUserMarkerValue> ReadUserMarkers(const BLOBEX& blob);
// The value of the first user marker with this id.
std::optional<float> ReadUserMarker(const BLOBEX& blob, std::uint16_t id);

// The writing side, used by the health editor. The fixed parts are 44 bytes
// (body measurements) and 132 bytes (blood markers).
inline constexpr std::size_t kBodyMeasurementsSize = 44;
inline constexpr std::size_t kBloodMarkersFixedSize = kUserMarkerOffset;

// Extends a blob shorter than `fixedSize` with zero bytes (an empty blob
// becomes all zeros); a longer blob is left as it is.
void EnsureBlobFixedPart(BLOBEX& blob, std::size_t fixedSize);
// Writes measurement 0-9 or built-in marker 0-31; false, and nothing
// written, for an index out of range or a blob too short to hold it.
bool WriteBodyMeasurement(BLOBEX& blob, int measurement, float value);
bool WriteBuiltinMarker(BLOBEX& blob, int marker, float value);
// Replaces the user part of a blood-marker blob with the entries whose value
// is not 0, in the given order, and sets the count; the fixed part is kept
// (given zeros first when the blob is shorter).
void WriteUserMarkers(BLOBEX& blob, const std::vector<SUserMarkerValue>& markers);
// Empties a blob whose bytes are all zero (a record without values stores
// no blob).
void EmptyBlobIfAllZero(BLOBEX& blob);
