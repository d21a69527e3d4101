// The workout editor's GPX export of a .gpbx file: the run, laps and points
// the checked file holds are written as the device download writes them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/records/ByteStream.h"
#include "devices/GarminData.h"
#include "devices/gui/DeviceFeatures.h"
#include "workouts/items/GpbxRoute.h"

namespace {

TEST(WorkoutRouteCommands, GpxFileOfACheckedGpbxFile) {
  SGARMINRUN run{0, 0, 0, 0, 1, 52.5f, 13.4f, 52.625f, 13.5f};
  SGARMINLAP lap;
  lap.totalTime = 180000;
  lap.distance = 5000;
  lap.endLatitude = 52.55f;
  lap.endLongitude = 13.45f;
  std::vector<SGARMINSAMPLE> samples(2);
  samples[0].latitude = 52.5f;
  samples[0].longitude = 13.4f;
  samples[1].time = 60;
  samples[1].latitude = 52.625f;
  samples[1].longitude = 13.5f;
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  out.WriteI32(1);
  WriteGarminRun(out, run);
  WriteGarminLap(out, lap);
  for (const SGARMINSAMPLE& sample : samples) WriteGarminSample(out, sample);
  SGpbxRoute route;
  ASSERT_EQ(EGpbxCheck::kOk, CheckGpbxFile(bytes, route));

  char folder[] = "/tmp/zolm-route-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string path = std::string(folder) + "/2009-03-07_06-05-00.gpx";
  ASSERT_TRUE(WriteRouteGpxFile(route, path));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(FormatGpxText(run, {lap}, samples, "2009-03-07_06-05-00.gpx"), text.str());
  EXPECT_FALSE(WriteRouteGpxFile(SGpbxRoute(), path + ".none"));  // no run to read
  std::filesystem::remove_all(folder);
}

}  // namespace
