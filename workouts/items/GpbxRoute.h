// A workout's .gpbx file as the editor reads it before handing its route on:
// the whole file in memory, checked against the counts its run header
// gives. Layout: a 32-bit flag, the 64-byte run header (its last lap at
// header offset 8, its last track point at 16, both inclusive; the route's
// bounds as four floats at 20 to 32), then the laps (40 bytes each) from
// file offset 68 and the track points (32 bytes each) after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SGpbxRoute {
  static constexpr std::size_t kHeaderEnd = 68;  // the flag and the run header
  static constexpr std::size_t kRunOffset = 4;
  static constexpr std::size_t kLapSize = 40;
  static constexpr std::size_t kPointSize = 32;

  std::vector<std::uint8_t> file;
  std::size_t laps = 0;
  std::size_t points = 0;
  float bounds[4] = {};  // min latitude, min longitude, max latitude, max longitude

  // False when the four bounds are 0: the run has no route.
  bool HasRoute() const { return bounds[0] != 0 || bounds[1] != 0 || bounds[2] != 0 || bounds[3] != 0; }
  std::size_t LapsOffset() const { return kHeaderEnd; }
  std::size_t PointsOffset() const { return kHeaderEnd + kLapSize * laps; }
};

enum class EGpbxCheck { kOk, kEmpty, kDamaged };

// Takes `bytes` into `route` when the file holds at least its header and
// every lap and point the header counts (a negative count is none); kEmpty
// for a file of no bytes, kDamaged otherwise (route left empty).
EGpbxCheck CheckGpbxFile(std::vector<std::uint8_t> bytes, SGpbxRoute& route);

// The message after the path for each failure of reading a .gpbx file.
inline constexpr char kGpbxNotFound[] = "\n\nThe file could not be located for this workout.";
inline constexpr char kGpbxNotOpened[] = "\n\nThe file could not be opened due to an unexpected error.";
inline constexpr char kGpbxEmpty[] = "\n\nThe file does not contain any data.";
inline constexpr char kGpbxUnreadable[] = "\n\nThe file could not be read due to an unexpected error.";
