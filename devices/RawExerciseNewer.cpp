// The newer monitors' block (monitor code 100): a fixed header, a table of
// 256-byte pages of interleaved streams, lap records newest first, a sample
// stream whose rate can change, and a difference-coded R-R stream.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/text/NumberHelpers.h"
#include "devices/RawBytes.h"
#include "devices/RawExercise.h"

namespace {

// Decodes a recording held in one memory block into laps, samples and beat intervals, and answers
// numbered queries about its header. ParseNewerHeader comes first: it sets the channel flags,
// sample size, lap size and lap area, and has GatherStream join the pages of streams 0 and 2 into
// m_sampleBlock and m_rrBlock. The decoders rely on those fields. DecodeNewerRR has to run before
// DecodeNewerSamples, because HeartRateAt takes heart rates from the beats it stored. Results are
// converted to metric or imperial units as they are read.
constexpr std::size_t kPageSize = 256;
// One byte less than a page, because the first byte of each page holds its stream number.
constexpr std::size_t kPagePayload = 255;
constexpr int kRates[] = {1, 5, 15, 60};  // seconds, by rate index
constexpr double kFeetPerMetre = 3.28084;
constexpr double kMilesPerKm = 0.6213712;

bool IsLongLapModel(int model) { return model == 173 || model == 174; }

// Takes a value already rounded in metric units, so imperial results are rounded twice: 200 tenths
// of a km/h become 124.
int ToMiles(int value, bool metric) { return metric ? value : RoundToInt(value * kMilesPerKm); }

}  // namespace

// Zero means that the model has no page table here, and ParseNewerHeader then refuses the block
// before reading anything.
int CRawExercise::PageTableOffset() const {
  switch (m_nModel) {
    case 164: return 138;
    case 166: return 146;
    case 172: return 111;
    case 173: return 132;
    default: return 0;  // no known layout (174 among them)
  }
}

// The calibration word counts thousandths, so 1000 gives 1.0. Models without such a word, or a
// block too short to hold it, also use 1.0.
double CRawExercise::SpeedFactor() const {
  std::optional<int> calibration;
  if (m_nModel == 172) calibration = RawWord(Block(), 66);
  if (m_nModel == 173) calibration = RawWord(Block(), 87);
  return calibration ? *calibration / 1000.0 : 1.0;
}

// Must agree byte for byte with what DecodeNewerSamples reads. Heart rate takes a byte only when
// there is no R-R stream, and speed grows from 3 to 4 bytes at rate indexes 2 and 3. Altitude,
// speed and heart rate together take 6 bytes at index 0 and 7 at index 2.
int CRawExercise::NewerSampleSize(int rateIndex) const {
  int size = Has(kRR) ? 0 : 1;
  if (Has(kAltitude)) size += 2;
  if (Has(kSpeed)) size += (rateIndex == 2 || rateIndex == 3) ? 4 : 3;
  // Model 173 has a cadence byte only alongside speed; the same condition guards cadence in both
  // decoders.
  if (Has(kCadence) && (m_nModel != 173 || Has(kSpeed))) size += 1;
  if (Has(kPower)) size += 4;
  return size;
}

bool CRawExercise::ParseNewerHeader() {
  const CByteReader block = Block();
  const std::size_t table = static_cast<std::size_t>(PageTableOffset());
  // The smallest table offset is 111, so passing this test guarantees at least 120 bytes. That is
  // why the fixed offsets and the nine table bytes below can be dereferenced without checking each
  // result.
  if (table == 0 || m_nBufferSize < table + 9) return false;
  m_nBlockLength = m_nBufferSize;

  const int channels = *RawByte(block, 13);
  const int recording = *RawByte(block, 14);
  // Clears flags from an earlier parse, since the lines below only add bits for the channels that
  // are present.
  m_flags &= ~(kRR | kSpeed | kAltitude | kCadence | kPower | kMetric | kLapExtra);
  if (channels & 0x08) m_flags |= kSpeed;
  if (channels & 0x01) m_flags |= kAltitude;
  if (channels & 0x02) m_flags |= kCadence;
  if (channels & 0x04) m_flags |= kPower;
  if (!(m_nOptions & 1)) m_flags |= kMetric;
  m_bHRFromRR = *RawByte(block, 24) != 0 || *RawByte(block, 25) != 0 || *RawByte(block, 26) != 0;
  // An R-R stream needs all three: a model that can record it, a nonzero heart-rate byte among 24
  // to 26, and the recording bit.
  if ((m_nModel == 166 || m_nModel == 173 || m_nModel == 174) && m_bHRFromRR &&
      (recording & 0x04))
    m_flags |= kRR;
  if (m_nModel == 172) m_flags &= ~kAltitude;
  if (m_nModel != 166) m_flags &= ~kPower;
  // Depends on the final flags, so it has to follow the lines that remove altitude and power by
  // model. The low two bits are the rate index.
  m_nSampleSize = NewerSampleSize(recording & 0x03);
  if (*RawByte(block, 38) != 0) m_flags |= kLapExtra;

  const bool longLaps = IsLongLapModel(m_nModel);
  // Adds up the bytes that DecodeNewerLaps consumes. With speed, cadence, altitude and power on
  // model 166 this is 13 + 2 + 7 + 8 = 30. Long records hold cadence within their 17 bytes, so
  // nothing is added for it.
  m_nLapSize = 6;
  if (Has(kSpeed)) m_nLapSize = longLaps ? 17 : 13;
  if (Has(kCadence) && !longLaps) m_nLapSize += 2;
  if (Has(kAltitude)) m_nLapSize += longLaps ? 4 : 7;
  if (Has(kPower) && !longLaps) m_nLapSize += 8;

  const int pages0 = *RawWord(block, table);
  const int pages1 = *RawWord(block, table + 2);
  const int pages2 = *RawWord(block, table + 4);
  const int used0 = *RawByte(block, table + 6);
  const int used2 = *RawByte(block, table + 8);
  // Stream 1 is never gathered, but its pages still count here because they take up room before
  // the lap area.
  const std::size_t pages = static_cast<std::size_t>(pages0) + pages1 + pages2;
  const std::size_t pageArea = table + 9;
  // Dividing the room left, instead of multiplying the page count, keeps the test free of
  // overflow. It also makes the subtraction from the buffer size below valid.
  if (pages > (m_nBufferSize - pageArea) / kPageSize) return false;
  m_nLapArea = pageArea + pages * kPageSize;
  // The low seven bits hold the count, so at most 127 laps.
  m_nLapCount = *RawByte(block, 41) & 0x7F;
  if (static_cast<std::size_t>(m_nLapCount) * static_cast<std::size_t>(m_nLapSize) >
      m_nBufferSize - m_nLapArea)
    return false;

  m_sampleBlock.clear();
  m_rrBlock.clear();
  if (pages == 0) return true;
  return GatherStream(0, pages0, used0, m_sampleBlock) &&
         GatherStream(2, pages2, used2, m_rrBlock);
}

// Joins the payloads of one stream's pages in block order, skipping pages of other streams. Uses
// m_nLapArea as the end of the pages, so ParseNewerHeader must set that first. Fails if fewer
// pages are found than the table promised.
bool CRawExercise::GatherStream(int stream, int pages, int lastUsed,
                                std::vector<std::uint8_t>& out) const {
  out.clear();
  if (pages == 0) return true;
  const CByteReader block = Block();
  const std::size_t pageArea = static_cast<std::size_t>(PageTableOffset()) + 9;
  out.reserve(static_cast<std::size_t>(pages) * kPagePayload);
  int found = 0;
  for (std::size_t page = pageArea; page < m_nLapArea && found < pages; page += kPageSize) {
    if (RawByte(block, page) != stream) continue;
    ++found;
    // Only the stream's last page may be partly filled. Three pages with 40 bytes used in the last
    // give 255 + 255 + 40 = 550 bytes.
    const std::size_t take = found == pages ? static_cast<std::size_t>(lastUsed) : kPagePayload;
    CByteReader payload = block;
    std::vector<std::uint8_t> bytes;
    if (!payload.Seek(page + 1) || !payload.ReadBytes(bytes, take)) return false;
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return found == pages;
}

bool CRawExercise::DecodeNewerLaps() {
  CByteReader area(m_pBlock, m_nBufferSize);
  if (!area.Seek(m_nLapArea)) return false;
  const bool metric = IsMetric();
  const double factor = SpeedFactor();
  const bool withTemperature = m_nModel == 164 || m_nModel == 166;
  m_laps.assign(static_cast<std::size_t>(m_nLapCount), SLAP{});
  // The first record is the last lap.
  for (int n = 0; n < m_nLapCount; ++n) {
    CByteReader record(nullptr, 0);
    // Each record gets its own bounded reader while the area moves on by the full lap size, so
    // fields left unread in one record cannot shift the next.
    if (!area.Sub(static_cast<std::size_t>(m_nLapSize), record) ||
        !area.Skip(static_cast<std::size_t>(m_nLapSize)))
      return false;
    SLAP& lap = m_laps[static_cast<std::size_t>(m_nLapCount - 1 - n)];
    std::uint8_t b[6];
    if (!record.ReadBytes(b, sizeof b)) return false;
    // Time in tenths of a second. The spare top bits of the minute and second bytes form the
    // tenths: bytes 0x45, 0x82, 0x01 are 5 s, 2 min and 1 h with tenths 2 * 4 + 1 = 9, giving
    // 37259.
    lap[SLAP::kEndTime] = ((b[2] & 0x7F) * 3600 + (b[1] & 0x3F) * 60 + (b[0] & 0x3F)) * 10 +
                          (b[1] >> 6) * 4 + (b[0] >> 6);
    lap[SLAP::kHR] = b[3];
    lap[SLAP::kMinHR] = 0;
    lap[SLAP::kAvgHR] = b[4];
    lap[SLAP::kMaxHR] = b[5];
    if (Has(kSpeed)) {
      std::uint16_t speed = 0, maxSpeed = 0;
      std::uint8_t d[3];
      if (!record.ReadU16(speed) || !record.ReadU16(maxSpeed) || !record.ReadBytes(d, sizeof d))
        return false;
      // The raw speed is in 256ths and the result in tenths: 5120 with factor 1 becomes 200.
      lap[21] = ToMiles(RoundToInt(speed * factor / 256 * 10), metric);
      lap[22] = ToMiles(RoundToInt(maxSpeed * factor / 256 * 10), metric);
      // The three bytes are one little-endian number counted in quarters. Bytes 2, 1, 1 give 64 +
      // 16384 + 0.5 = 16448.5, and dividing by 100 rounds to 164.
      lap[SLAP::kMonitorDistance] = ToMiles(
          RoundToInt(((d[0] >> 2) + d[1] * 64.0 + d[2] * 16384.0 + (d[0] & 3) * 0.25) * factor /
                     100),
          metric);
    }
    if (Has(kCadence) && (m_nModel != 173 || Has(kSpeed))) {
      // Two bytes lie between speed and cadence on this model, so cadence ends at byte 17: 6 + 7 +
      // 2 + 2.
      if (m_nModel == 173 && !record.Skip(2)) return false;
      std::uint8_t c[2];
      if (!record.ReadBytes(c, sizeof c)) return false;
      lap[SLAP::kCadence] = c[0];
      lap[23] = std::min<int>(c[1], 199);
    }
    // The long records keep 17 bytes for speed and cadence together.
    if (Has(kSpeed) && IsLongLapModel(m_nModel) && !record.Seek(17)) return false;
    if (Has(kAltitude)) {
      std::uint16_t altitude = 0, ascent = 0;
      if (!record.ReadU16(altitude)) return false;
      lap[SLAP::kAltitude] = altitude - 768;
      if (withTemperature) {
        std::uint8_t t = 0;
        if (!record.ReadU8(t)) return false;
        int degrees = 0;
        // Here the byte is already Celsius, with values above 79 standing for negatives: 246 is
        // -10. Otherwise it is Fahrenheit raised by 22, so 104 means 82 degrees and becomes 28
        // Celsius.
        if (m_nModel == 166 && m_nVersion < 5)
          degrees = t > 79 ? t - 256 : t;
        else
          degrees = RoundToInt((t - 22 - 32) * 0.5555556);
        if (!metric) degrees = RoundToInt(degrees * 1.8 + 32);
        // Kept in tenths of a degree, as the model holds every temperature.
        lap[SLAP::kTemperature] = degrees * 10;
      }
      if (!record.ReadU16(ascent)) return false;
      // Ascent is stored in feet, so it is the metric case that converts: 328 becomes 100.
      lap[SLAP::kAscent] = metric ? RoundToInt(ascent / kFeetPerMetre) : ascent;
      if (withTemperature && !record.Skip(2)) return false;
    }
    if (Has(kPower)) {
      std::uint8_t p[8];
      if (!record.ReadBytes(p, sizeof p)) return false;
      lap[SLAP::kPower] = p[0] | p[1] << 8;
      lap[26] = p[2] | p[3] << 8;
      lap[28] = p[5] / 2;
      lap[30] = RoundToInt((p[6] | p[7] << 8) * 10 / 256.0);
    }
  }
  return true;
}

// Takes n bits, lowest first, from a buffer shared between calls. Bytes 0x34, 0x12 read as 4 bits
// and then 12 give 0x4 and 0x123. At most 39 bits are ever held, well within the 64-bit buffer. A
// result of 0 can be real data, so callers must test ok.
std::uint32_t CRawExercise::ReadBits(int n, std::size_t& position, std::size_t end, bool& ok) {
  ok = false;
  if (n < 0 || n > 32) return 0;
  while (m_nBitCount < n) {
    if (position >= end || position >= m_rrBlock.size()) return 0;
    m_bitBuffer |= static_cast<std::uint64_t>(m_rrBlock[position++]) << m_nBitCount;
    m_nBitCount += 8;
  }
  const std::uint64_t mask = n == 32 ? 0xFFFFFFFFull : ((1ull << n) - 1);
  const auto value = static_cast<std::uint32_t>(m_bitBuffer & mask);
  m_bitBuffer >>= n;
  m_nBitCount -= n;
  ok = true;
  return value;
}

// Converts 1024ths of a second to milliseconds and derives beats per minute: 1024 becomes 1000 ms
// and 60. A zero interval gives a rate of 0 instead of a division by zero.
void CRawExercise::AddRRValue(int value) {
  SSAMPLE sample;
  const int rr = RoundToInt(value / 1.024);
  sample.RR = static_cast<std::uint16_t>(rr);
  sample.HR = static_cast<std::uint8_t>(rr != 0 ? 60000 / rr : 0);
  m_rrSamplesNewer.push_back(sample);
}

// The coded part is a run of groups, each a 4-bit code followed by up to 32 values. Running out of
// bits is the normal end, even within a group, and still returns true; only a bad length is an
// error.
bool CRawExercise::DecodeNewerRR() {
  m_bitBuffer = 0;
  m_nBitCount = 0;
  if (!Has(kRR) || m_rrBlock.empty()) return true;
  // A 24-bit length of the coded part, which must lie inside the stream.
  if (m_rrBlock.size() < 3) return false;
  const std::size_t coded = m_rrBlock[0] | m_rrBlock[1] << 8 | m_rrBlock[2] << 16;
  if (coded > m_rrBlock.size() - 3) return false;
  const std::size_t end = coded + 3;
  std::size_t position = 3;
  std::uint16_t previous = 0;
  bool ok = true;
  while (ok) {
    const std::uint32_t code = ReadBits(4, position, end, ok);
    if (!ok) break;
    for (int i = 0; i < 32; ++i) {
      // Code 9 marks a group of plain 12-bit values, with no differences at all.
      if (code == 9) {
        const std::uint32_t value = ReadBits(12, position, end, ok);
        if (!ok) break;
        previous = static_cast<std::uint16_t>(value);
      } else {
        const int width = static_cast<int>(code) + 3;
        // The pattern with only the top bit set is reserved to announce a 12-bit absolute value.
        // For code 2 the width is 5 and the escape 16: 3 means +3, 31 means 31 - 32 = -1, and 16
        // brings in an absolute value.
        const std::uint32_t escape = 1u << (code + 2);
        const std::uint32_t d = ReadBits(width, position, end, ok);
        if (!ok) break;
        if (d == escape) {
          const std::uint32_t value = ReadBits(12, position, end, ok);
          if (!ok) break;
          previous = static_cast<std::uint16_t>(value);
        } else {
          const int difference =
              d > escape ? static_cast<int>(d) - (1 << width) : static_cast<int>(d);
          previous = static_cast<std::uint16_t>(previous + difference);
        }
      }
      AddRRValue(previous);
    }
  }
  // Whole words after the coded part are absolute values.
  for (std::size_t b = end; b + 1 < m_rrBlock.size(); b += 2)
    AddRRValue(m_rrBlock[b] | m_rrBlock[b + 1] << 8);
  return true;
}

// Walks the beats forward, adding their intervals until they reach the requested second, and
// returns the rate of the last beat passed. The cursor never goes back, so calls must come with
// times that do not decrease. Once the beats run out, the last rate is repeated.
std::uint8_t CRawExercise::HeartRateAt(int seconds) {
  if (m_rrSamplesNewer.empty()) return 0;
  if (seconds == 0) return m_rrSamplesNewer.front().HR;
  const std::int64_t target = static_cast<std::int64_t>(seconds) * 1000;
  // An interval longer than the sampling step can already cover the target; no beat is then
  // consumed and the previous rate still holds.
  std::uint8_t hr = m_nRRCursor > 0 ? m_rrSamplesNewer[m_nRRCursor - 1].HR : 0;
  while (m_nRRTime < target && m_nRRCursor < m_rrSamplesNewer.size()) {
    m_nRRTime += m_rrSamplesNewer[m_nRRCursor].RR;
    hr = m_rrSamplesNewer[m_nRRCursor].HR;
    ++m_nRRCursor;
  }
  return hr;
}

bool CRawExercise::DecodeNewerSamples() {
  const bool metric = IsMetric();
  const double factor = SpeedFactor();
  const int initialRate = *RawByte(Block(), 14) & 0x03;
  int rate = initialRate;
  int repeat = 1;
  int size = NewerSampleSize(rate);
  m_nMinSpeed = 255;
  m_nMinCadence = 255;
  m_nMaxPower = 0;
  // HeartRateAt continues from these two, so each decoding has to restart them together.
  m_nRRCursor = 0;
  m_nRRTime = 0;
  m_nSampleCount = 0;
  m_nSpeedCount = 0;
  std::int64_t clock = 0;
  const bool hrFromRR = Has(kRR) && m_bHRFromRR;
  const bool cadence = Has(kCadence) && (m_nModel != 173 || Has(kSpeed));
  CByteReader stream(m_sampleBlock);
  // A sample of no bytes (R-R only, no other channel) would never advance.
  while (size > 0 && stream.Remaining() >= static_cast<std::size_t>(size)) {
    CByteReader raw(nullptr, 0);
    if (!stream.Sub(static_cast<std::size_t>(size), raw) ||
        !stream.Skip(static_cast<std::size_t>(size)))
      return false;
    const std::uint8_t* bytes = raw.Current();
    // A record of all 0xFF bytes is a marker, not data: it moves to the next slower rate, and the
    // sample size may change with it. At the slowest rate there is nowhere to go, so such a record
    // is read as a sample.
    if (rate < 3 && std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0xFF; })) {
      ++rate;
      // Keeps the output evenly spaced at the initial interval. Starting at 5 s, a sample at 15 s
      // is stored 3 times and one at 60 s 12 times.
      repeat = kRates[rate] / kRates[initialRate];
      size = NewerSampleSize(rate);
      continue;
    }
    SSAMPLE sample;
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    if (!Has(kRR)) {
      if (!raw.ReadU8(byte)) return false;
      sample.HR = byte;
    }
    if (Has(kAltitude)) {
      std::int16_t value = 0;
      if (!raw.ReadI16(value)) return false;
      // The raw value is in feet, but the 768 offset is in metres, so it comes off between the two
      // conversions. Raw 2848 gives 868 - 768 = 100 m, or 328 ft.
      int altitude = RoundToInt(value / kFeetPerMetre) - 768;
      if (!metric) altitude = RoundToInt(altitude * kFeetPerMetre);
      sample.Altitude = static_cast<std::int16_t>(altitude);
    }
    if (Has(kSpeed)) {
      // Skips the bytes ahead of the speed word, two at the slow rates and one otherwise, matching
      // the 4 or 3 bytes counted by NewerSampleSize.
      if (!raw.Skip(rate == 2 || rate == 3 ? 2 : 1) || !raw.ReadU16(word)) return false;
      const int speed = ToMiles(RoundToInt(word * factor / 256 * 10), metric);
      sample.Speed = static_cast<std::uint16_t>(std::clamp(speed, 0, 0xFFFF));
      if (sample.Speed != 0)
        m_nMinSpeed = std::min<std::uint16_t>(m_nMinSpeed, sample.Speed);
    }
    if (cadence) {
      if (!raw.ReadU8(byte)) return false;
      sample.Cadence = byte;
    }
    if (Has(kPower)) {
      std::uint8_t p[4];
      if (!raw.ReadBytes(p, sizeof p)) return false;
      sample.Power = static_cast<std::uint16_t>(p[0] | p[1] << 8);
      sample.Balance = static_cast<std::uint8_t>((p[2] + 1) / 2);
      sample.PedallingIndex = static_cast<std::uint8_t>(p[3] >= 2 ? p[3] / 2 : 0);
      m_nMaxPower = std::max(m_nMaxPower, sample.Power);
    }
    // Copies share every channel except heart rate, which is looked up again for each copy's own
    // time when it comes from the beats.
    for (int copy = 0; copy < repeat; ++copy) {
      if (hrFromRR)
        sample.HR = HeartRateAt(static_cast<int>(std::min<std::int64_t>(clock, INT32_MAX)));
      m_samplesNewer.push_back(sample);
      clock += kRates[initialRate];
    }
    // Counts stored copies, not records, to stay in step with m_nSampleCount.
    if (sample.Speed != 0) m_nSpeedCount += repeat;
  }
  m_nSampleCount = static_cast<int>(m_samplesNewer.size());
  if (m_nMinSpeed == 255) m_nMinSpeed = 0;
  if (m_nMinCadence == 255) m_nMinCadence = 0;
  return true;
}

// Whether the byte needs converting depends on model and version; otherwise it passes through
// unchanged.
int CRawExercise::NewerTemperature(int byte) const {
  const bool converted = (m_nModel == 166 && m_nVersion > 4) ||
                         (m_nModel == 164 && m_nVersion > 2) ||
                         (m_nModel == 173 && m_nVersion > 5);
  return converted ? RoundToInt((byte - 22 - 32) * 0.5555556) : byte;
}

// Looks up one header value by id. Unknown ids, fields the model does not have and bytes beyond
// the block all give 0, so a caller cannot tell these from a real zero.
int CRawExercise::NewerRecParam(int id) const {
  const CByteReader block = Block();
  const bool metric = IsMetric();
  const bool model164or166 = m_nModel == 164 || m_nModel == 166;
  const auto feet = [&](std::optional<int> metres) {
    if (!metres) return 0;
    return metric ? *metres : RoundToInt(*metres * kFeetPerMetre);
  };
  const auto temperature = [&](std::size_t b) {
    const auto byte = RawByte(block, b);
    if (!model164or166 || !byte) return 0;
    const int t = NewerTemperature(*byte);
    return metric ? t : RoundToInt(t * 1.8 + 32);
  };
  const auto speed = [&](std::size_t b) {
    const auto word = RawWord(block, b);
    if (!word) return 0;
    return ToMiles(RoundToInt(*word / 256.0 * 10), metric);
  };
  switch (id) {
    case 1: {
      const auto byte = RawByte(block, 12);
      return byte && (*byte & 0x80) ? 1 : 0;
    }
    case 8:
      return metric ? 0 : 1;
    case 9: {
      const auto word = RawWord(block, 16);
      if (!word) return 0;
      // Seven bits of year, four of month and five of day, returned as decimal yyyymmdd: 6863 is
      // 13, 6 and 15, giving 20130615.
      return (2000 + (*word >> 9)) * 10000 + (*word >> 5 & 0x0F) * 100 + (*word & 0x1F);
    }
    case 10:
      return RawBcdTime(block, 18).value_or(0);
    case 11: {
      const auto s = RawByte(block, 21), m = RawByte(block, 22), h = RawByte(block, 23);
      if (!s || !m || !h) return 0;
      // Milliseconds, with the tenths split over the top bits of minutes and seconds as in the lap
      // end times.
      return *h * 3600000 + (*m & 0x3F) * 60000 + (*s & 0x3F) * 1000 +
             ((*m >> 6) * 4 + (*s >> 6)) * 100;
    }
    case 12: {
      static constexpr int kIntervals[] = {1, 5, 15, 60, 238};
      const auto byte = RawByte(block, 14);
      if (!byte) return 0;
      const int index = *byte & 0x07;
      // Three bits can reach 7 but the table has five entries, so indexes 5 to 7 give 0.
      return index < 5 ? kIntervals[index] : 0;
    }
    case 35: return RawByte(block, 26).value_or(0);
    case 36: return RawByte(block, 24).value_or(0);
    case 37: return RawByte(block, 25).value_or(0);
    case 39: {
      std::optional<int> ascent;
      if (model164or166) ascent = RawWord(block, 71);
      if (m_nModel == 173) ascent = RawWord(block, 67);
      if (!ascent) return 0;
      return metric ? RoundToInt(*ascent / kFeetPerMetre) : *ascent;
    }
    case 41:
      if (model164or166) return feet(RawAltitude(block, 63, 62));
      if (m_nModel == 173) return feet(RawAltitude(block, 59, 58));
      return 0;
    case 42:
      if (model164or166) return feet(RawAltitude(block, 67, 66));
      if (m_nModel == 173) return feet(RawAltitude(block, 63, 62));
      return 0;
    case 101:
      if (model164or166) return feet(RawAltitude(block, 65, 64));
      if (m_nModel == 173) return feet(RawAltitude(block, 61, 60));
      return 0;
    case 43: return speed(49);
    case 44: return speed(47);
    case 45: {
      const auto flags = RawByte(block, 13);
      if (!model164or166 || !flags || !(*flags & 0x80)) return 0;
      const auto low = RawBcd6(block, 54), high = RawBcd(block, 57);
      if (!low || !high) return 0;
      return RoundToInt((*high * 1000000.0 + *low) / 100);
    }
    case 80: return RawWord(block, 27).value_or(0);
    case 81: return temperature(68);
    case 82: return temperature(70);
    case 99: return temperature(69);
    case 103: return RawByte(block, 90).value_or(0);
    case 104: return RawByte(block, 91).value_or(0);
    default:
      return 0;
  }
}
