// The health record's blob readers built in one unit with the byte reader,
// as the optimised build's unity groups put them, and run: a compiler that
// mixes up the value ranges of the measurement and marker readers turns the
// loop over the markers into one that never ends (support/OptimisedCodegen.cmake
// builds it with the optimised build's flags and gives it a few seconds).
#include "core/records/ByteStream.cpp"
#include "core/records/HealthBlobs.cpp"

#include <cstdio>

int main() {
  // Glucose typed in mmol/L, creatinine in µmol/L and then emptied, as the
  // health editor leaves them before it stores the record.
  BLOBEX blob;
  WriteUserMarkers(blob, {});
  if (!WriteBuiltinMarker(blob, 0, 5.5f) || !WriteBuiltinMarkerUnit(blob, 0, 1) ||
      !WriteBuiltinMarkerUnit(blob, 15, 1)) {
    std::puts("the markers could not be written");
    return 1;
  }
  DropMarkerUnitsWithoutValue(blob);
  const std::optional<float> glucose = ReadBuiltinMarker(blob, 0);
  if (!glucose || *glucose != 5.5f || ReadBuiltinMarkerUnit(blob, 0) != 1) {
    std::puts("glucose lost its value or its unit");
    return 1;
  }
  if (ReadBuiltinMarkerUnit(blob, 15) != 0) {
    std::puts("creatinine keeps a unit without a value");
    return 1;
  }
  // The readers of the last marker and of the last measurement keep their
  // own ranges.
  if (!WriteBuiltinMarker(blob, 21, 80.0f) || ReadBuiltinMarker(blob, 21).value_or(0.0f) != 80.0f) {
    std::puts("iron reads back other than written");
    return 1;
  }
  if (ReadBodyMeasurement(blob, 10)) {
    std::puts("a measurement past the last one reads a value");
    return 1;
  }
  std::puts("the marker loop ends and keeps what was typed");
  return 0;
}
