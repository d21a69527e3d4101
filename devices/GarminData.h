// GPS runs downloaded from a device (or imported): the runs, their laps and
// track points, and the link state of the device they came from.
//
// Time base: laps and samples hold device time, unsigned seconds since
// 1989-12-31 00:00:00 UTC; Unix time = device time + 631065600. A run's
// start time holds Unix time.
//
// Positions are degrees as floats. The device sends semicircles
// (degrees = semicircles * 180 / 2^31); its no-fix value 0x7FFFFFFF becomes
// exactly 180.0, and a point at 180.0/180.0 has no position. 0.0/0.0 is a
// valid position.
//
// The records are at once the rows in memory and the records of a .gpbx
// file; their stored forms are little-endian, field by field:
//
// SGARMINRUN (64 bytes): 0 track index i32 (-1: no track), 4 first lap i32,
//   8 last lap i32 (inclusive; below the first lap: no laps), 12 first sample
//   i32, 16 last sample i32 (inclusive), 20 min latitude f32, 24 min
//   longitude f32, 28 max latitude f32, 32 max longitude f32, 36 start time
//   i32 (Unix), 40 total time u32 (1/100 s), 44 distance f32 (m), 48 min HR
//   i32, 52 max HR i32, 56 average HR i32, 60 calories i32.
// SGARMINLAP (40 bytes): 0 start time u32 (device), 4 total time u32 (1/100
//   s), 8 distance f32 (m; -0.0 for a lap the file gives none, see
//   kNoDistance; +0.0 is a lap of 0 m, such as a swim's rest), 12 max speed
//   f32 (m/s), 16 begin latitude, 20 begin longitude, 24 end latitude, 28
//   end longitude (f32), 32 lap number u16, 34 calories u16, 36 average HR
//   u8, 37 max HR u8, 38 average cadence u8, 39 reserved u8 (0).
// SGARMINSAMPLE (32 bytes): 0 time u32 (device), 4 latitude f32, 8
//   longitude f32, 12 altitude f32 (m; -0.0 for a point recorded without
//   one, see kNoAltitude), 16 distance f32 (m from the start; -0.0 for a
//   point recorded without one, see kNoDistance), 20 temperature f32, 24
//   heart rate i32, 28 cadence i32 (rpm; -1 for a point recorded without
//   one, see kNoCadence).
// SGPSRECORD (24 bytes, older .gpb tracks, read only): 0 latitude f64, 8
//   longitude f64, 16 eight unused bytes.
//
// A .gpbx file: i32 flag 1, the run rebased to its own file (track index 0,
// first lap and sample 0), its laps, then its samples; nothing else.
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "platform/GarminTransport.h"
#include "platform/WinTypes.h"

inline constexpr std::int64_t kGarminTimeOffset = 631065600;
// The heart rates a workout accepts (bpm); an imported one outside them is
// no value.
inline constexpr int kLowestHeartRate = 30;
inline constexpr int kHighestHeartRate = 240;

// The distance of a track point recorded without one (a TCX point without
// DistanceMeters, a device record without the field or with its no-value
// marker): -0.0 m. Every sum and comparison takes it as the 0 that stood
// for "none" in files written before, so a reader that knows nothing of it
// reads what it always read; the viewer tells it from a measured 0 m at the
// start (`HasNoDistance`). A file's own 0 is stored as +0.0.
inline constexpr float kNoDistance = -0.0f;
inline bool HasNoDistance(float distance) { return distance == 0 && std::signbit(distance); }

// The altitude of a track point recorded without one (a TCX point without
// AltitudeMeters, or with one no place on earth has): -0.0 m, in the same
// manner as kNoDistance. A file's own 0 m (sea level) is stored as +0.0. A
// point without a position whose altitude is 0, as files written before
// held a time-only point, has none either (`PointHasNoAltitude`).
inline constexpr float kNoAltitude = -0.0f;
inline bool HasNoAltitude(float altitude) { return altitude == 0 && std::signbit(altitude); }
// The cadence of a track point recorded without one (a TCX point without
// Cadence, or with one beyond 0-255; a device record's 0xFF): -1 rpm. A
// file's own 0 is a cadence (a stop, a coast). Files written before held 0
// for both; a reader takes a point's cadence only where `HasCadenceValue`.
inline constexpr std::int32_t kNoCadence = -1;
inline bool HasCadenceValue(std::int32_t cadence) { return cadence >= 0 && cadence <= 255; }

// The altitudes a place on earth can have, with room for a barometer's
// error: the shore of the lowest lake lies 430 m below the sea, the highest
// summit 8,849 m above it. A file's altitude outside them is no value.
inline constexpr double kLowestAltitude = -1000.0;
inline constexpr double kHighestAltitude = 9000.0;

struct SGARMINRUN {
  std::int32_t trackIndex = 0;
  std::int32_t firstLap = 0;
  std::int32_t lastLap = -1;
  std::int32_t firstSample = 0;
  std::int32_t lastSample = -1;
  float minLatitude = 0;
  float minLongitude = 0;
  float maxLatitude = 0;
  float maxLongitude = 0;
  std::int32_t startTime = 0;
  std::uint32_t totalTime = 0;
  float distance = 0;
  std::int32_t minHeartRate = 0;
  std::int32_t maxHeartRate = 0;
  std::int32_t avgHeartRate = 0;
  std::int32_t calories = 0;
  bool operator==(const SGARMINRUN&) const = default;
};

struct SGARMINLAP {
  std::uint32_t startTime = 0;
  std::uint32_t totalTime = 0;
  float distance = 0;
  float maxSpeed = 0;
  float beginLatitude = 0;
  float beginLongitude = 0;
  float endLatitude = 0;
  float endLongitude = 0;
  std::uint16_t lapNumber = 0;
  std::uint16_t calories = 0;
  std::uint8_t avgHeartRate = 0;
  std::uint8_t maxHeartRate = 0;
  std::uint8_t avgCadence = 0;
  std::uint8_t reserved = 0;
  bool operator==(const SGARMINLAP&) const = default;
};

struct SGARMINSAMPLE {
  std::uint32_t time = 0;
  float latitude = 0;
  float longitude = 0;
  float altitude = 0;
  float distance = 0;
  float temperature = 0;
  std::int32_t heartRate = 0;
  std::int32_t cadence = kNoCadence;
  bool operator==(const SGARMINSAMPLE&) const = default;
};

struct SGPSRECORD {
  double latitude = 0;
  double longitude = 0;
  std::uint8_t unused[8] = {};
};

inline constexpr std::size_t kGarminRunSize = 64;
inline constexpr std::size_t kGarminLapSize = 40;
inline constexpr std::size_t kGarminSampleSize = 32;
inline constexpr std::size_t kGpsRecordSize = 24;

// Field-by-field stored forms. A read that does not fit fails, reads nothing
// more and leaves the reader where the record began.
void WriteGarminRun(CByteWriter& out, const SGARMINRUN& run);
void WriteGarminLap(CByteWriter& out, const SGARMINLAP& lap);
void WriteGarminSample(CByteWriter& out, const SGARMINSAMPLE& sample);
bool ReadGarminRun(CByteReader& in, SGARMINRUN& run);
bool ReadGarminLap(CByteReader& in, SGARMINLAP& lap);
bool ReadGarminSample(CByteReader& in, SGARMINSAMPLE& sample);
bool ReadGpsRecord(CByteReader& in, SGPSRECORD& record);

// False only for latitude and longitude both 180.0.
bool IsValidPosition(const SGARMINSAMPLE& sample);
// degrees = semicircles * 180 / 2^31, in extended precision, then rounded
// to float: 0x7FFFFFFF gives exactly 180.0f.
float SemicirclesToDegrees(std::int32_t semicircles);
// Unix time of a device time.
inline std::int64_t GarminToUnixTime(std::uint32_t deviceTime) {
  return static_cast<std::int64_t>(deviceTime) + kGarminTimeOffset;
}

// A packet of the device link: type (0 USB protocol layer, 20 application
// layer), id and data. On the wire: u8 type, 3 reserved, u16 id, 2 reserved,
// u32 data size, data.
struct SGarminPacket {
  std::uint8_t type = 0;
  std::uint16_t id = 0;
  std::vector<std::uint8_t> data;
};
inline constexpr std::size_t kGarminPacketHeaderSize = 12;
// The largest data a packet may announce; a larger size fails the read.
inline constexpr std::uint32_t kGarminMaxPacketData = 64 * 1024;

std::vector<std::uint8_t> EncodeGarminPacket(const SGarminPacket& packet);
// The command packet: type 20, id 10, two data bytes holding the command.
SGarminPacket MakeCommandPacket(std::uint16_t command = 0);

// An application protocol the device announced, with its data types.
struct SGarminProtocol {
  std::uint16_t number = 0;
  std::vector<std::uint16_t> dataTypes;
};

// Receives the progress of a download; called on the downloading thread.
class IGarminDownloadSink {
 public:
  virtual ~IGarminDownloadSink() = default;
  virtual void OnRecordCount(std::uint32_t records) = 0;
  virtual void OnProgress(std::uint32_t packets) = 0;
  virtual void OnComplete(std::uint32_t packets) = 0;
};

// Makes the transport OpenDevice uses. By default: the simulated device when
// the "Devices" \ "GarminSimulator" setting of the application's user key
// names a description, else the USB link.
using GarminTransportFactory = std::unique_ptr<IGarminTransport> (*)();
std::unique_ptr<IGarminTransport> CreateConfiguredGarminTransport();
void SetGarminTransportFactoryForTest(GarminTransportFactory factory);  // null: the default

class CGarminData {
 public:
  CGarminData();
  ~CGarminData();
  CGarminData(const CGarminData&) = delete;
  CGarminData& operator=(const CGarminData&) = delete;

  std::string GetDeviceName() const { return m_strDeviceName; }

  // Fills the run's start time, totals and heart-rate figures from its laps
  // and samples. A range that lies outside the arrays counts as empty; a run
  // without samples starts at its first lap's start (0 without laps) and
  // gets heart-rate figures of 0.
  void CompleteRun(SGARMINRUN& run) const;

  // --- The device link --------------------------------------------------
  // Finds, opens and greets the first device: session start, then the
  // product request twice. TRUE sets the packet size, the device name and
  // the protocol table; FALSE leaves the device closed.
  BOOL OpenDevice();
  void CloseDevice();
  bool IsDeviceOpen() const { return m_device != nullptr; }
  // Why the last OpenDevice failed.
  GarminOpenResult GetOpenResult() const { return m_openResult; }
  // One packet, followed by a zero-length write when its size is a multiple
  // of the packet size.
  BOOL WritePacket(const SGarminPacket& packet);
  // The next packet, skipping data-available packets (whose followers come
  // from the bulk pipe). FALSE on a failed, timed-out or malformed read, or
  // when a stop was requested.
  BOOL ReadPacket(SGarminPacket& packet);
  // Makes waiting reads give up at their next slice (any thread).
  void RequestStop() { m_stopRequested = true; }
  void ClearStop() { m_stopRequested = false; }
  bool IsStopRequested() const { return m_stopRequested; }
  // Reads a protocol array packet's data into the table.
  void ParseProtocolArray(const std::vector<std::uint8_t>& data);

  // The data types the download uses (0 when the device did not announce
  // them).
  std::uint16_t GetRunType() const;
  std::uint16_t GetLapType() const;
  std::uint16_t GetTrackHeaderType() const;
  std::uint16_t GetTrackPointType() const;

  // --- The download -----------------------------------------------------
  // Runs, then laps, then tracks; every run completed. TRUE when all three
  // transfers completed; on FALSE what arrived so far stays.
  BOOL DownloadRuns(IGarminDownloadSink* sink);

  // --- Exercise files ---------------------------------------------------
  // The runs, laps, samples and device name emptied.
  void ClearRuns();
  // Every activity of a TCX file (those of a multisport session too), in
  // file order, as one completed run each, with the first creator's name as
  // the device name; an activity without a Lap is counted in
  // m_nSkippedActivities. FALSE, with m_strLoadError saying why, when the
  // file does not load as XML, is not a TCX file, or has no activity with
  // a Lap.
  BOOL LoadTcxFile(const std::string& path);
  // Every exercise of a Polar XML export as a run with its laps and
  // heart-rate samples (no positions). An exercise whose duration does not
  // read lasts as its laps, else as its samples at the recording rate.
  // FALSE, with m_strLoadError saying why, when the file does not load, is
  // not a Polar XML export, holds no exercise, or an exercise has no
  // readable time or has samples without any duration (the runs before it
  // stay).
  BOOL LoadPolarXmlFile(const std::string& path);
  // Why the last load returned FALSE: one or two sentences.
  std::string m_strLoadError;
  // Activities of the last TCX load that held no lap and gave no run.
  int m_nSkippedActivities = 0;
  // Heart rates of the last TCX or Polar XML load (of points, samples,
  // laps and exercise results) outside kLowestHeartRate-kHighestHeartRate:
  // read as no value (0), so they count in no average, minimum or maximum.
  int m_nLeftOutHeartRates = 0;
  // What the import tells of them: "" when none.
  std::string DescribeLeftOutHeartRates() const;
  // Figures of the last TCX or Polar XML load that cannot be right (a time
  // or distance below 0 or beyond its field, a number that does not read,
  // calories or a cadence beyond the lap's field, a lap's or an exercise's
  // heart rate outside kLowestHeartRate-kHighestHeartRate), in file order,
  // each with the file's text and what the run holds instead: worked out
  // from the points (samples) where they allow it, else nothing.
  struct SSetAsideFigure {
    std::string where;    // "Activity 1, lap 2", "Exercise 1"
    std::string what;     // "time", "distance", "calories", ...
    std::string text;     // as the file writes it
    std::string instead;  // what the run holds instead ("47:58 from its points"), "" for nothing
  };
  std::vector<SSetAsideFigure> m_arrSetAside;
  // What the import tells of them: "" when none.
  std::string DescribeSetAsideFigures() const;
  // Everything the last load left out, in one text for the file's one box:
  // the heart rates read as missing, the figures set aside and the
  // activities without a lap, a paragraph each; "" when nothing was.
  std::string DescribeLeftOutValues() const;

  std::vector<SGARMINRUN> m_arrRuns;
  std::vector<SGARMINLAP> m_arrLaps;
  std::vector<SGARMINSAMPLE> m_arrSamples;

  std::uint32_t m_nPacketSize = 0;
  std::string m_strDeviceName;
  // The device name is a file's creator, to be named as the file names it,
  // rather than the description a device gave of itself.
  bool m_bDeviceNamedByFile = false;
  std::uint16_t m_nPhysicalProtocol = 0;
  std::uint16_t m_nLinkProtocol = 0;
  std::vector<SGarminProtocol> m_arrProtocols;

 private:
  const SGarminProtocol* FindProtocol(std::uint16_t number) const;
  // One packet as it arrives on a pipe; `empty` tells a zero-length first
  // chunk (nothing arrived but the end mark).
  bool ReadRawPacket(GarminPipe pipe, SGarminPacket& packet, bool& empty);
  // One chunk, waiting in slices until it comes or readMs pass.
  int ReadChunk(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity);
  // Reads until a packet of type 20 and this id; the others are dropped.
  bool ReadUntil(std::uint16_t id, SGarminPacket& packet);

  std::unique_ptr<IGarminTransport> m_device;
  GarminOpenResult m_openResult = GarminOpenResult::NoDevice;
  bool m_readingBulk = false;
  std::atomic<bool> m_stopRequested{false};
};

// A TCX time stamp ("2009-06-01T10:00:00Z", with an optional fraction and a
// "+hh:mm"/"-hh:mm" offset in place of the Z; a leading '-' skipped) as
// device time. 0 without a zone designator, or for text that is not such a
// time.
std::uint32_t ParseIsoTime(const char* text);

// Writes run `runIndex` as a .gpbx file (replacing one, through a temporary
// file). FALSE without a file for a run without a track (index -1), an
// index or range outside the arrays (errno 0), or any failed write (errno
// the system's answer).
BOOL WriteGpbxFile(const CGarminData& data, const std::string& path, int runIndex);

// Writes a run with its laps and samples as a GPX 1.0 file (replacing one,
// through a temporary file). FALSE when the file could not be written whole.
BOOL WriteGpxFile(const SGARMINRUN& run, const std::vector<SGARMINLAP>& laps,
                  const std::vector<SGARMINSAMPLE>& samples, const std::string& path);
// The GPX text WriteGpxFile writes, for the file name `fileName`.
std::string FormatGpxText(const SGARMINRUN& run, const std::vector<SGARMINLAP>& laps,
                          const std::vector<SGARMINSAMPLE>& samples, const std::string& fileName);
