// The writing side of the health blobs: measurements and built-in markers in
// place, the user-defined part rewritten with its count, fixed parts given to
// short blobs, and all-zero blobs emptied.
#include "core/records/HealthBlobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/db/TypedName.h"

namespace {

float FloatAt(const BLOBEX& blob, std::size_t offset) {
  float value = 0.0f;
  std::memcpy(&value, blob.data() + offset, 4);
  return value;
}

std::uint32_t U32At(const BLOBEX& blob, std::size_t offset) {
  return blob[offset] | (blob[offset + 1] << 8) | (blob[offset + 2] << 16) |
         (static_cast<std::uint32_t>(blob[offset + 3]) << 24);
}

TEST(HealthBlobWriteTest, MeasurementsAndBuiltinMarkersInPlace) {
  BLOBEX measurements;
  EXPECT_FALSE(WriteBodyMeasurement(measurements, 5, 81.5f));  // no fixed part yet
  EnsureBlobFixedPart(measurements, kBodyMeasurementsSize);
  ASSERT_EQ(44u, measurements.size());
  ASSERT_TRUE(WriteBodyMeasurement(measurements, 5, 81.5f));  // "Waist"
  EXPECT_EQ(81.5f, FloatAt(measurements, 24));
  EXPECT_EQ(81.5f, ReadBodyMeasurement(measurements, 5).value_or(-1));
  EXPECT_TRUE(WriteBodyMeasurement(measurements, 9, 22.0f));
  EXPECT_FALSE(WriteBodyMeasurement(measurements, 10, 1.0f));
  EXPECT_FALSE(WriteBodyMeasurement(measurements, -1, 1.0f));
  EXPECT_EQ(44u, measurements.size());

  BLOBEX markers(std::vector<BYTE>(100, 0));  // short blob from an old file: extended, not cut
  EnsureBlobFixedPart(markers, kBloodMarkersFixedSize);
  ASSERT_EQ(132u, markers.size());
  EXPECT_TRUE(WriteBuiltinMarker(markers, 21, 95.0f));
  EXPECT_TRUE(WriteBuiltinMarker(markers, 31, 1.0f));
  EXPECT_FALSE(WriteBuiltinMarker(markers, 32, 1.0f));
  EXPECT_EQ(95.0f, FloatAt(markers, 88));
  BLOBEX longer(std::vector<BYTE>(140, 7));
  EnsureBlobFixedPart(longer, kBloodMarkersFixedSize);
  EXPECT_EQ(140u, longer.size());
}

TEST(HealthBlobWriteTest, UserMarkersRewriteCountAndEntries) {
  BLOBEX markers;
  WriteUserMarkers(markers, {{10005, 3.5f}, {10006, 0.0f}});
  ASSERT_EQ(140u, markers.size());
  EXPECT_EQ(1u, U32At(markers, 0));
  EXPECT_EQ(0x15u, markers[132]);  // 10005 = 0x2715, little-endian
  EXPECT_EQ(0x27u, markers[133]);
  EXPECT_EQ(3.5f, FloatAt(markers, 136));
  EXPECT_EQ(3.5f, ReadUserMarker(markers, 10005).value_or(-1));

  // The built-in part survives a rewrite; removing every value leaves the
  // fixed part with a count of 0, which empties when it is all zeros.
  ASSERT_TRUE(WriteBuiltinMarker(markers, 0, 5.25f));
  WriteUserMarkers(markers, {{10005, 0.0f}});
  ASSERT_EQ(132u, markers.size());
  EXPECT_EQ(0u, U32At(markers, 0));
  EXPECT_EQ(5.25f, ReadBuiltinMarker(markers, 0).value_or(-1));
  EmptyBlobIfAllZero(markers);
  EXPECT_EQ(132u, markers.size());
  ASSERT_TRUE(WriteBuiltinMarker(markers, 0, 0.0f));
  EmptyBlobIfAllZero(markers);
  EXPECT_TRUE(markers.empty());

  // A stale, oversized count is replaced, never trusted.
  BLOBEX stale(std::vector<BYTE>(140, 0));
  stale[3] = 0x20;  // count 0x20000000
  WriteUserMarkers(stale, {{7, 1.0f}, {8, 2.0f}});
  ASSERT_EQ(148u, stale.size());
  EXPECT_EQ(2u, U32At(stale, 0));
  ASSERT_EQ(2u, ReadUserMarkers(stale).size());
  EXPECT_EQ(2.0f, ReadUserMarker(stale, 8).value_or(-1));
}

// Measurements are kept in centimetres (leading value 1) and read and typed
// in the profile's unit; a blob written before the unit was kept (leading
// value 0) holds them as typed, and is turned to centimetres when a value
// is typed into it.
TEST(HealthBlobWriteTest, MeasurementsKeptInCentimetresShownInEitherUnit) {
  constexpr int kWaist = 5, kHip = 6, kNeck = 0;
  BLOBEX blob;
  ASSERT_TRUE(WriteBodyMeasurementIn(blob, kWaist, 0.0f, true));
  EXPECT_TRUE(blob.empty());  // nothing typed, nothing stored
  ASSERT_TRUE(WriteBodyMeasurementIn(blob, kWaist, 74.0f, true));
  ASSERT_TRUE(WriteBodyMeasurementIn(blob, kHip, 98.0f, true));
  ASSERT_EQ(44u, blob.size());
  EXPECT_EQ(1u, U32At(blob, 0));
  EXPECT_EQ(74.0f, FloatAt(blob, 24));
  EXPECT_EQ(98.0f, FloatAt(blob, 28));
  // 74 cm / 2.54 = 29.1339 in, 98 cm = 38.5827 in: to the hundredth.
  EXPECT_EQ(29.13f, ReadBodyMeasurementIn(blob, kWaist, false).value_or(-1));
  EXPECT_EQ(38.58f, ReadBodyMeasurementIn(blob, kHip, false).value_or(-1));
  EXPECT_EQ(74.0f, ReadBodyMeasurementIn(blob, kWaist, true).value_or(-1));

  // The number shown in inches, committed again, leaves the centimetres.
  const BLOBEX before = blob;
  ASSERT_TRUE(WriteBodyMeasurementIn(blob, kWaist, 29.13f, false));
  EXPECT_TRUE(before == blob);
  // A new number in inches: 29.5 in = 74.93 cm, and reads back 29.5.
  ASSERT_TRUE(WriteBodyMeasurementIn(blob, kWaist, 29.5f, false));
  EXPECT_FLOAT_EQ(74.93f, FloatAt(blob, 24));
  EXPECT_EQ(29.5f, ReadBodyMeasurementIn(blob, kWaist, false).value_or(-1));
  EXPECT_EQ(98.0f, FloatAt(blob, 28));
  EXPECT_FALSE(WriteBodyMeasurementIn(blob, 10, 1.0f, true));

  // Typed in inches before the unit was kept: read as typed; a new value
  // turns every one to centimetres.
  BLOBEX inches(std::vector<BYTE>(44, 0));
  ASSERT_TRUE(WriteBodyMeasurement(inches, kWaist, 30.0f));
  ASSERT_TRUE(WriteBodyMeasurement(inches, kHip, 40.0f));
  EXPECT_EQ(30.0f, ReadBodyMeasurementIn(inches, kWaist, false).value_or(-1));
  EXPECT_EQ(30.0f, ReadBodyMeasurementIn(inches, kWaist, true).value_or(-1));
  ASSERT_TRUE(WriteBodyMeasurementIn(inches, kHip, 41.0f, false));
  EXPECT_EQ(1u, U32At(inches, 0));
  EXPECT_FLOAT_EQ(76.2f, FloatAt(inches, 24));
  EXPECT_FLOAT_EQ(104.14f, FloatAt(inches, 28));
  EXPECT_EQ(30.0f, ReadBodyMeasurementIn(inches, kWaist, false).value_or(-1));
  // Typed in centimetres: the values stay, the unit is written.
  BLOBEX centimetres(std::vector<BYTE>(44, 0));
  ASSERT_TRUE(WriteBodyMeasurement(centimetres, kWaist, 80.0f));
  ASSERT_TRUE(WriteBodyMeasurementIn(centimetres, kNeck, 38.0f, true));
  EXPECT_EQ(1u, U32At(centimetres, 0));
  EXPECT_EQ(80.0f, FloatAt(centimetres, 24));
  EXPECT_EQ(38.0f, FloatAt(centimetres, 4));

  // No value left: emptied, whatever the unit says.
  EmptyBodyMeasurementsIfNone(centimetres);
  EXPECT_EQ(44u, centimetres.size());
  ASSERT_TRUE(WriteBodyMeasurementIn(centimetres, kWaist, 0.0f, true));
  ASSERT_TRUE(WriteBodyMeasurementIn(centimetres, kNeck, 0.0f, true));
  EmptyBodyMeasurementsIfNone(centimetres);
  EXPECT_TRUE(centimetres.empty());
}

// A built-in marker keeps its value as typed and, beside it, the unit it was
// typed in (byte 92 + marker); a blob without one reads in the marker's usual
// unit, as it always did, and the values 0-21 never move.
TEST(HealthBlobWriteTest, MarkersKeepTheUnitTheyWereTypedIn) {
  constexpr int kGlucose = 0, kPotassium = 10, kCreatinine = 15, kHemoglobin = 7;
  BLOBEX old(std::vector<BYTE>(132, 0));
  ASSERT_TRUE(WriteBuiltinMarker(old, kGlucose, 99.0f));
  EXPECT_EQ(0, ReadBuiltinMarkerUnit(old, kGlucose));
  EXPECT_STREQ("mg/dL", GetStoredMarkerUnit(old, kGlucose));
  EXPECT_EQ(0, ReadBuiltinMarkerUnit(BLOBEX(), kGlucose));  // empty blob: no unit byte

  BLOBEX blob = old;
  ASSERT_TRUE(WriteBuiltinMarker(blob, kGlucose, 5.5f));
  ASSERT_TRUE(WriteBuiltinMarkerUnit(blob, kGlucose, 1));
  ASSERT_TRUE(WriteBuiltinMarker(blob, kCreatinine, 80.0f));
  ASSERT_TRUE(WriteBuiltinMarkerUnit(blob, kCreatinine, 1));
  EXPECT_EQ(1, blob[92]);
  EXPECT_EQ(1, blob[92 + kCreatinine]);
  EXPECT_EQ(5.5f, FloatAt(blob, 4));
  EXPECT_EQ(5.5f, ReadBuiltinMarker(blob, kGlucose).value_or(-1));
  EXPECT_STREQ("mmol/L", GetStoredMarkerUnit(blob, kGlucose));
  EXPECT_STREQ("\u00B5mol/L", GetStoredMarkerUnit(blob, kCreatinine));
  EXPECT_EQ(0u, U32At(blob, 0));  // no user markers claimed

  // Converted only on request (a chart of values typed in two units).
  const struct {
    int marker, unit;
    double expected;
  } conversions[] = {{kGlucose, 1, 5.5}, {kGlucose, 0, 5.5 * 18.016}, {kCreatinine, 0, 80.0 / 88.42}};
  for (const auto& c : conversions) {
    SCOPED_TRACE(c.marker * 10 + c.unit);
    EXPECT_NEAR(c.expected, ReadBuiltinMarkerIn(blob, c.marker, c.unit).value_or(-1), 1e-4);
  }
  EXPECT_FALSE(ReadBuiltinMarkerIn(blob, kGlucose, 2));

  // Refused: a unit the marker is not measured in, a marker out of range, a
  // blob without its fixed part.
  EXPECT_FALSE(WriteBuiltinMarkerUnit(blob, kPotassium, 1));
  EXPECT_FALSE(WriteBuiltinMarkerUnit(blob, kHemoglobin, 2));
  EXPECT_FALSE(WriteBuiltinMarkerUnit(blob, 22, 0));
  BLOBEX none;
  EXPECT_FALSE(WriteBuiltinMarkerUnit(none, kGlucose, 1));
  EXPECT_TRUE(none.empty());

  // A unit this program does not know: the value is shown bare, not
  // labelled with a guess.
  BLOBEX unknown = old;
  unknown[92] = 7;
  EXPECT_EQ(-1, ReadBuiltinMarkerUnit(unknown, kGlucose));
  EXPECT_STREQ("", GetStoredMarkerUnit(unknown, kGlucose));
  EXPECT_FALSE(ReadBuiltinMarkerIn(unknown, kGlucose, 0));

  // A unit chosen for a marker without a value is forgotten, so a blob of
  // no values empties.
  ASSERT_TRUE(WriteBuiltinMarker(blob, kGlucose, 0.0f));
  ASSERT_TRUE(WriteBuiltinMarker(blob, kCreatinine, 0.0f));
  ASSERT_TRUE(WriteBuiltinMarkerUnit(blob, kHemoglobin, 1));
  DropMarkerUnitsWithoutValue(blob);
  EmptyBlobIfAllZero(blob);
  EXPECT_TRUE(blob.empty());
}

}  // namespace
