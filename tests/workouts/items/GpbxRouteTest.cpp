// The .gpbx check the workout editor runs before a route goes anywhere: a
// file is taken only when it holds every lap and point its header counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/records/ByteStream.h"
#include "workouts/items/GpbxRoute.h"

namespace {

// A file of the flag, a run header with the counts and bounds given, and
// `laps` x 40 + `points` x 32 bytes after it (or `extra` bytes fewer).
std::vector<std::uint8_t> MakeFile(std::int32_t lastLap, std::int32_t lastPoint, std::size_t laps,
                                   std::size_t points, float bound, std::size_t cut = 0) {
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  out.WriteI32(1);
  out.WriteI32(0);          // track index
  out.WriteI32(0);          // first lap
  out.WriteI32(lastLap);
  out.WriteI32(0);          // first point
  out.WriteI32(lastPoint);
  for (int i = 0; i < 4; ++i) out.WriteF32(i < 2 ? bound : bound + 1);
  while (bytes.size() < 68) out.WriteU8(0);
  bytes.resize(bytes.size() + laps * 40 + points * 32, 0xAB);
  bytes.resize(bytes.size() - cut);
  return bytes;
}

TEST(GpbxRoute, TakesOnlyFilesThatHoldWhatTheirHeaderCounts) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    EGpbxCheck result;
    std::size_t laps, points;
  };
  const Case cases[] = {
      {"empty", {}, EGpbxCheck::kEmpty, 0, 0},
      {"shorter than the header", std::vector<std::uint8_t>(67, 0), EGpbxCheck::kDamaged, 0, 0},
      {"one lap, two points", MakeFile(0, 1, 1, 2, 45.5f), EGpbxCheck::kOk, 1, 2},
      {"longer than needed", MakeFile(0, 1, 2, 3, 45.5f), EGpbxCheck::kOk, 1, 2},
      {"negative counts are none", MakeFile(-1, -5, 0, 0, 1.0f), EGpbxCheck::kOk, 0, 0},
      {"a point short", MakeFile(0, 1, 1, 2, 45.5f, 1), EGpbxCheck::kDamaged, 0, 0},
      {"lap count past the end", MakeFile(3, 0, 1, 1, 45.5f), EGpbxCheck::kDamaged, 0, 0},
      {"point count past the end", MakeFile(0, 0x7FFFFFFF, 1, 1, 45.5f), EGpbxCheck::kDamaged, 0, 0},
      {"both counts at their limit", MakeFile(0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 45.5f), EGpbxCheck::kDamaged, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SGpbxRoute route;
    route.laps = 9;
    EXPECT_EQ(c.result, CheckGpbxFile(c.file, route));
    EXPECT_EQ(c.laps, route.laps);
    EXPECT_EQ(c.points, route.points);
    EXPECT_EQ(c.result == EGpbxCheck::kOk ? c.file.size() : 0u, route.file.size());
  }
}

TEST(GpbxRoute, BoundsTellWhetherThereIsARoute) {
  SGpbxRoute route;
  ASSERT_EQ(EGpbxCheck::kOk, CheckGpbxFile(MakeFile(0, 1, 1, 2, 45.5f), route));
  EXPECT_TRUE(route.HasRoute());
  EXPECT_FLOAT_EQ(45.5f, route.bounds[0]);
  EXPECT_FLOAT_EQ(46.5f, route.bounds[3]);
  EXPECT_EQ(68u, route.LapsOffset());
  EXPECT_EQ(108u, route.PointsOffset());
  ASSERT_EQ(EGpbxCheck::kOk, CheckGpbxFile(MakeFile(0, 1, 1, 2, 0.0f), route));
  EXPECT_TRUE(route.HasRoute());  // the maxima are 1
  std::vector<std::uint8_t> flat = MakeFile(0, 1, 1, 2, 0.0f);
  for (std::size_t i = 24; i < 40; ++i) flat[i] = 0;
  ASSERT_EQ(EGpbxCheck::kOk, CheckGpbxFile(flat, route));
  EXPECT_FALSE(route.HasRoute());
}

}  // namespace
