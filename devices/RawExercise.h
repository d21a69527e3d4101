// The decoder of a raw monitor block (.hrb): the older monitors (codes 11,
// 12, 13) in RawExercise.cpp, the newer ones (code 100) in
// RawExerciseNewer.cpp. Every byte is read through the bounds-checked reader;
// a block whose counts, laps, samples, pages or streams do not fit is not
// decoded (flag kDecoded stays clear) and nothing past it is read.
//
// Steps: Init stores the block, ParseHeader reads its layout, Decode reads
// laps and samples, then (when asked to clean) cleans the heart rates. Each
// step can be run alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/ByteStream.h"
#include "devices/HrmFile.h"

class CRawExercise {
 public:
  // Bits of m_flags.
  enum : unsigned {
    kDecoded = 1u << 0,
    kStatistics = 1u << 1,
    kRR = 1u << 2,
    kSpeed = 1u << 3,
    kAltitude = 1u << 4,
    kCadence = 1u << 5,
    kPower = 1u << 6,
    kMetric = 1u << 7,
    kLapExtra = 1u << 8,
  };
  static constexpr int kNewerMonitor = 100;

  CRawExercise() = default;

  // Stores the block (not owned: it must outlive the decoder), parses the
  // header and decodes, cleaning the heart rates when clean is set. True
  // when the block decoded.
  bool Init(int monitor, int model, int version, const std::uint8_t* block, std::size_t length,
            std::uint32_t options, bool clean = true);
  // The layout of the block: flags, lap area and sizes, sample area or the
  // gathered streams. False when the block cannot hold what it announces.
  bool ParseHeader();
  // Laps and samples; on success sets kDecoded and, when clean is set,
  // cleans the heart rates. Memory that cannot be had fails the decode with
  // no laps and samples.
  bool Decode(bool clean = true);
  // Fills gaps of invalid heart rates, filters spikes of R-R recordings and
  // computes the minimum, maximum and average heart rate.
  void CleanHeartRate();

  // An exercise value by the monitor library's parameter id; 0 for an
  // unknown id or a value whose bytes lie past the block.
  int GetRecParam(int id) const;
  // Distance in tenths of km (of miles when not metric).
  int GetDistance() const;
  // A value by kind: 1 the distance, 2 the minimum cadence, 8 the newer
  // blocks' byte 79 (80 for models 172 and 173, 87 for model 166) or the
  // older extended blocks' bits 4-5 of byte 26, 11 the length in ms (older
  // blocks: interval x samples x 1000 unless R-R), 20 bit 7 of byte 12.
  // Other kinds, and every kind but 11 and 20 of an older plain block, 0.
  int GetValue(int kind) const;
  // A feature by kind: 3 any channel beside the heart rate, 8 speed, 9
  // altitude, 10 cadence, 11/18/19 power, 12 the lap extras, 13 laps
  // (older: no lap extras), 21 heart-rate statistics in bytes 24-26 (newer
  // blocks only can lack them), 50 models 164 and 166 and monitors 11 and
  // 12. Other kinds false.
  bool HasFeature(int kind) const;

  // Newer monitors: the heart rate at a time (seconds) from the R-R samples.
  // The cursor carries over from call to call, so times must not go back.
  std::uint8_t HeartRateAt(int seconds);
  // Newer monitors: n (at most 32) bits of the R-R block, least significant
  // bit first, from `position` up to `end`; ok false and 0 when they run out.
  std::uint32_t ReadBits(int n, std::size_t& position, std::size_t end, bool& ok);

  bool IsDecoded() const { return (m_flags & kDecoded) != 0; }
  bool IsMetric() const { return (m_flags & kMetric) != 0; }
  bool Has(unsigned flag) const { return (m_flags & flag) != 0; }
  // The decoded recording: the newer array for monitor code 100.
  const std::vector<SSAMPLE>& Samples() const {
    return m_nMonitor == kNewerMonitor ? m_samplesNewer : m_samples;
  }

  // Members, in the order of the decoder state.
  int m_nMonitor = 0;
  int m_nModel = 0;
  int m_nVersion = 0;
  const std::uint8_t* m_pBlock = nullptr;
  std::size_t m_nBlockLength = 0;  // the older block's own length once parsed
  std::uint32_t m_nOptions = 0;
  unsigned m_flags = 0;
  std::size_t m_nLapArea = 0;  // offset of the first lap record
  int m_nLapCount = 0;
  int m_nLapSize = 0;
  std::vector<std::uint8_t> m_sampleBlock;  // newer: stream 0
  std::vector<std::uint8_t> m_rrBlock;      // newer: stream 2
  int m_nSpeedCount = 0;
  int m_nSampleCount = 0;
  int m_nSampleSize = 0;
  std::uint16_t m_nMinSpeed = 255;
  std::uint16_t m_nMinCadence = 255;
  std::uint16_t m_nMaxPower = 0;
  std::uint8_t m_nMinHR = 0;
  std::uint8_t m_nMaxHR = 0;
  int m_nAvgHR = 0;
  std::vector<SLAP> m_laps;
  std::vector<SSAMPLE> m_samples;        // older monitors
  std::vector<SSAMPLE> m_samplesNewer;   // newer monitors
  std::vector<SSAMPLE> m_rrSamplesNewer; // newer monitors: one per beat
  std::size_t m_nRRCursor = 0;
  std::int64_t m_nRRTime = 0;  // ms

 private:
  CByteReader Block() const { return CByteReader(m_pBlock, m_nBufferSize); }
  std::vector<SSAMPLE>& ActiveSamples() {
    return m_nMonitor == kNewerMonitor ? m_samplesNewer : m_samples;
  }
  bool DecodeBlock();
  void ResetDecoded();

  // Older monitors (RawExercise.cpp).
  bool ParseOlderHeader();
  bool DecodeOlderLaps();
  bool DecodeOlderSamples();
  bool DecodeOlderRR();
  int OlderRecParam(int id) const;
  bool IsExtendedBlock() const;

  // Newer monitors (RawExerciseNewer.cpp).
  bool ParseNewerHeader();
  int NewerSampleSize(int rateIndex) const;
  bool GatherStream(int stream, int pages, int lastUsed, std::vector<std::uint8_t>& out) const;
  bool DecodeNewerLaps();
  bool DecodeNewerRR();
  bool DecodeNewerSamples();
  void AddRRValue(int value);
  double SpeedFactor() const;
  int NewerTemperature(int byte) const;
  int NewerRecParam(int id) const;
  int PageTableOffset() const;

  std::size_t m_nBufferSize = 0;   // bytes of the block as given
  std::size_t m_nSampleArea = 0;   // older: offset of the first sample
  bool m_bHRFromRR = false;        // newer: heart rates from the R-R samples
  std::uint64_t m_bitBuffer = 0;   // ReadBits
  int m_nBitCount = 0;
};
