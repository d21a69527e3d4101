// Writes .gpbx run files byte by byte from the file's layout: an int32 flag,
// the 64-byte run, 40-byte laps, 32-byte track points, all little-endian.
// Shares nothing with the readers, so a test sees an offset either gets
// wrong.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct SGpbxTestPoint {
  std::uint32_t time = 0;  // device seconds
  float altitude = 0;
  float distance = 0;
  std::int32_t heartRate = 0;
  std::int32_t cadence = 0;
  float latitude = 0, longitude = 0;  // 180/180: no position
};

struct SGpbxTestRun {
  std::int32_t flag = 1;
  std::int32_t firstLap = 0, lastLap = -1, firstPoint = 0, lastPoint = -1;  // -1: from the arrays
  bool explicitIndexes = false;
  std::int32_t startTime = 0;  // Unix
  std::uint32_t totalTime = 0;  // hundredths (flag 1) or seconds (flag 0)
  float distance = 0;
  std::int32_t avgHeartRate = 0;
  std::vector<std::uint32_t> lapTimes;  // hundredths
  std::vector<SGpbxTestPoint> points;
};

class CGpbxBuilder {
 public:
  static std::string Build(const SGpbxTestRun& recording) {
    std::string out;
    I32(out, recording.flag);
    std::string run(64, '\0');
    const std::int32_t lastLap =
        recording.explicitIndexes ? recording.lastLap : static_cast<std::int32_t>(recording.lapTimes.size()) - 1;
    const std::int32_t lastPoint =
        recording.explicitIndexes ? recording.lastPoint : static_cast<std::int32_t>(recording.points.size()) - 1;
    Put(run, 4, recording.explicitIndexes ? recording.firstLap : 0);
    Put(run, 8, lastLap);
    Put(run, 12, recording.explicitIndexes ? recording.firstPoint : 0);
    Put(run, 16, lastPoint);
    Put(run, 36, recording.startTime);
    Put(run, 40, recording.totalTime);
    Put(run, 44, recording.distance);
    Put(run, 56, recording.avgHeartRate);
    out += run;
    for (std::uint32_t time : recording.lapTimes) {
      std::string lap(40, '\0');
      Put(lap, 4, time);
      out += lap;
    }
    for (const SGpbxTestPoint& p : recording.points) {
      std::string point(32, '\0');
      Put(point, 0, p.time);
      Put(point, 4, p.latitude);
      Put(point, 8, p.longitude);
      Put(point, 12, p.altitude);
      Put(point, 16, p.distance);
      Put(point, 24, p.heartRate);
      Put(point, 28, p.cadence);
      out += point;
    }
    return out;
  }

 private:
  template <typename T>
  static void Put(std::string& record, std::size_t offset, T value) {
    std::uint32_t bits = 0;
    static_assert(sizeof(T) == 4);
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) record[offset + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  static void I32(std::string& out, std::int32_t value) {
    std::string bytes(4, '\0');
    Put(bytes, 0, value);
    out += bytes;
  }
};
