// Builds raw monitor blocks and .hrb files for the decoder's tests. Written
// from the monitors' byte layouts on its own: it shares no offset or size
// with the decoder, so a wrong position on either side shows as a failed
// case instead of a matching round trip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace hrbtest {

using Bytes = std::vector<std::uint8_t>;

// Packs two decimal digits into one byte, tens in the high nibble: 47 becomes 0x47. Hundreds are
// dropped, so 100 gives 0x00.
inline std::uint8_t Bcd(int value) {
  return static_cast<std::uint8_t>((value / 10 % 10) << 4 | value % 10);
}
// Writes low byte first at a fixed position, growing the block with zeros when it ends too early;
// bytes beyond those two stay as they are.
inline void PutWord(Bytes& out, std::size_t at, int value) {
  if (out.size() < at + 2) out.resize(at + 2);
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}
inline void AppendWord(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}
inline void AppendU32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A whole .hrb file: kind, monitor, model, block length, then the version
// (kinds 257 and 258) and the options (kind 258), then the block.
inline Bytes WrapHrb(std::uint32_t kind, int monitor, int model, const Bytes& block,
                     int version = 0, std::uint32_t options = 0) {
  Bytes file;
  AppendU32(file, kind);
  AppendWord(file, monitor);
  AppendWord(file, model);
  // The length counts the block alone, not the version or options that may follow it. The block
  // therefore starts at byte 12, at 14 for kind 257 and at 18 for kind 258.
  AppendU32(file, static_cast<std::uint32_t>(block.size()));
  if (kind == 257 || kind == 258) AppendWord(file, version);
  if (kind == 258) AppendU32(file, options);
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

// --- Older monitors (codes 11, 12, 13) ------------------------------------

struct SOlderLap {
  int hours = 0, minutes = 0, seconds = 0, tenths = 0;
  int hr = 0, avgHR = 0, maxHR = 0;
  // The lap's altitude word is written exactly as given, whereas AppendSample adds 512 to a
  // sample's altitude itself.
  int altitudeWord = 512, ascent = 0, temperatureByte = 10;    // with altitude
  int cadence = 0;                                             // with speed and cadence
  int power = 0, balanceByte = 0, pedallingByte = 0;           // with speed and power
  int monitorDistance = 0, extraLow = 0, extraHighNibble = 0;  // with speed
};

struct SOlderSample {
  int hr = 0;
  int altitude = 0;  // metres as the monitor counts them (stored 512 above)
  int speedRaw = 0;  // 11 bits: km/h x 16
  int cadence = 0;
  int power = 0, balanceByte = 0, pedallingByte = 0;
};

// Set the public fields, then call Build(). Speed and altitude add bytes only when Extended()
// holds, and cadence and power only together with speed, although their header bits are set
// without it.
class COlderBlock {
 public:
  int monitor = 12;
  int model = 34;
  bool speed = false, altitude = false, cadence = false, power = false;
  bool usUnits = false, lapExtra = false, rr = false;
  int intervalIndex = 1;
  std::vector<SOlderLap> laps;
  std::vector<SOlderSample> samples;          // oldest first
  // AppendRR stores differences, starting from 0: the values 800, 810, 790 become the steps 800,
  // 10 and -20.
  std::vector<int> rrValues;                  // monitor 13: each step of the running sum
  std::map<std::size_t, std::uint8_t> bytes;  // any further header bytes

  bool Extended() const { return monitor == 12 || (monitor == 11 && model == 19); }

  // Also the header's size, since the laps follow it directly. The smallest value, 78, still
  // covers the fixed header positions up to 27 that Build() writes without a bounds check.
  std::size_t LapOffset() const {
    if (monitor == 11) return model == 19 ? 130 : 78;
    if (monitor == 12) return model == 37 ? 120 : model == 38 ? 130 : 109;
    if (monitor == 13) return 121;
    return 78;
  }

  Bytes Build() const {
    Bytes block(LapOffset(), 0);
    // The lap count is BCD here, so 12 laps give 0x12 and the count holds up to 99.
    block[21] = Bcd(static_cast<int>(laps.size()));
    block[23] = lapExtra ? 1 : 0;
    block[25] = usUnits ? 0x02 : 0x00;
    if (Extended()) {
      block[26] = static_cast<std::uint8_t>((speed ? 0x20 : 0) | (altitude ? 0x02 : 0) |
                                            (cadence ? 0x04 : 0) | (power ? 0x08 : 0));
      block[27] = static_cast<std::uint8_t>(intervalIndex);
    } else {
      // With R-R on monitor 13 the value 3 takes the place of the interval index, so intervalIndex
      // has no effect then.
      block[26] = static_cast<std::uint8_t>(monitor == 13 && rr ? 3 : intervalIndex);
    }
    const bool alt = Extended() && altitude;
    const bool spd = Extended() && speed;
    for (const SOlderLap& lap : laps) {
      // The tenths are split over the top two bits of the seconds and minutes bytes, low bits
      // first. For 12 min 5.7 s, 7 is binary 0111: the seconds byte is 0x05 | 0xC0 = 0xC5 and the
      // minutes byte 0x0C | 0x40 = 0x4C. Seconds and minutes must stay below 64 or they run into
      // those bits.
      block.push_back(static_cast<std::uint8_t>(lap.seconds | (lap.tenths & 3) << 6));
      block.push_back(static_cast<std::uint8_t>(lap.minutes | (lap.tenths >> 2) << 6));
      block.push_back(static_cast<std::uint8_t>(lap.hours));
      block.push_back(static_cast<std::uint8_t>(lap.hr));
      block.push_back(static_cast<std::uint8_t>(lap.avgHR));
      block.push_back(static_cast<std::uint8_t>(lap.maxHR));
      if (alt) {
        AppendWord(block, lap.altitudeWord);
        AppendWord(block, lap.ascent);
        block.push_back(static_cast<std::uint8_t>(lap.temperatureByte));
      }
      if (spd) {
        // In a lap the cadence comes before the power bytes; in a sample it comes after them.
        if (cadence) block.push_back(static_cast<std::uint8_t>(lap.cadence));
        if (power) {
          AppendWord(block, lap.power);
          block.push_back(static_cast<std::uint8_t>(lap.balanceByte));
          block.push_back(static_cast<std::uint8_t>(lap.pedallingByte));
        }
        AppendWord(block, lap.monitorDistance);
        block.push_back(static_cast<std::uint8_t>(lap.extraLow));
        block.push_back(static_cast<std::uint8_t>(lap.extraHighNibble << 4));
      }
      // Extra bytes that close each lap, five for models 19 and 37 and four otherwise. Being
      // nonzero, they show up as odd values if a reader takes the wrong lap size.
      if (lapExtra) block.insert(block.end(), (model == 19 || model == 37) ? 5 : 4, 0xEE);
    }
    if (monitor == 13 && rr) {
      // Eight zero bytes separate the laps from the R-R code; the samples are left out of such a
      // block.
      block.insert(block.end(), 8, 0);
      AppendRR(block);
    } else {
      // The samples are stored newest first, so the oldest-first list is walked backwards.
      for (auto s = samples.rbegin(); s != samples.rend(); ++s) AppendSample(block, *s, alt, spd);
    }
    // Applied after the rest so that a test can override what was built, but before the length
    // word, which must count any growth. Entries for bytes 0 and 1 are therefore overwritten.
    for (const auto& [at, value] : bytes) {
      if (block.size() <= at) block.resize(at + 1);
      block[at] = value;
    }
    PutWord(block, 0, static_cast<int>(block.size()));
    return block;
  }

 private:
  void AppendSample(Bytes& block, const SOlderSample& s, bool alt, bool spd) const {
    block.push_back(static_cast<std::uint8_t>(s.hr));
    std::uint8_t shared = 0;  // altitude high bits and speed high bits
    if (alt) {
      // Altitude takes 13 bits: the low byte, then five bits in the shared byte, whose top three
      // bits belong to the speed. Altitude 300 is stored as 812 (0x32C), giving 0x2C and 0x03;
      // speedRaw 480 (0x1E0) adds 0x20, so the shared byte is 0x23 and the speed byte 0xE0.
      // Altitudes from -512 to 7679 fit.
      const int stored = s.altitude + 512;
      block.push_back(static_cast<std::uint8_t>(stored & 0xFF));
      shared = static_cast<std::uint8_t>(stored >> 8 & 0x1F);
    }
    if (spd) {
      shared = static_cast<std::uint8_t>(shared | (s.speedRaw >> 8 & 0x07) << 5);
      block.push_back(shared);
      block.push_back(static_cast<std::uint8_t>(s.speedRaw & 0xFF));
      if (power) {
        AppendWord(block, s.power);
        block.push_back(static_cast<std::uint8_t>(s.balanceByte));
        block.push_back(static_cast<std::uint8_t>(s.pedallingByte));
      }
      if (cadence) block.push_back(static_cast<std::uint8_t>(s.cadence));
    } else if (alt) {
      // Without speed the shared byte still has to follow, as it carries the altitude's high bits.
      block.push_back(shared);
    }
  }

  // The R-R values are read from the block's end backwards: the first value
  // lies last. Small steps are one signed byte; others an escape: the bytes
  // c, l and 0x80 in memory.
  void AppendRR(Bytes& block) const {
    std::vector<Bytes> groups;  // in reading order
    int previous = 0;
    for (int value : rrValues) {
      const int step = value - previous;
      previous = value;
      // -128 is excluded because its byte would be 0x80, the mark of an escape.
      if (step >= -127 && step <= 127) {
        groups.push_back({static_cast<std::uint8_t>(static_cast<std::int8_t>(step))});
        continue;
      }
      int c = 0, l = 0;
      if (step >= 0) {
        // The step is c * 125 + l - 2: for 800, c is 6 and l is 52.
        c = (step + 2) / 125;
        l = step + 2 - c * 125;
      } else {
        // Negative steps use c * 125 + l - 16001: for -200, c is 126 and l is 51.
        c = (step + 16001) / 125;
        l = step + 16001 - c * 125;
      }
      // The size of c tells the sign, below 64 for positive steps and from 64 up for negative
      // ones. That limits the steps to -8001 to 7997; others throw instead of being coded as a
      // different value.
      if ((step >= 0 && c >= 64) || (step < 0 && (c < 64 || c > 255)))
        throw std::invalid_argument("R-R step out of range");
      groups.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(l), 0x80});
    }
    // Groups are reversed but the bytes inside each are not, so a backward reader meets 0x80 first
    // and then knows that l and c follow.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
      block.insert(block.end(), g->begin(), g->end());
  }
};

// --- Newer monitors (code 100) --------------------------------------------

// LSB-first bit writer of the R-R code.
class CBitWriter {
 public:
  // Puts the value's lowest bit first, at the next free position, across byte borders. Put(5, 3)
  // then Put(1, 2) gives 0x0D. At most 32 bits per call, as a longer shift is undefined.
  void Put(std::uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) {
      // A byte is added when its first bit arrives, even a 0 bit; unused high bits of the last
      // byte stay 0.
      if (m_used % 8 == 0) m_bytes.push_back(0);
      if (value >> i & 1)
        m_bytes.back() = static_cast<std::uint8_t>(m_bytes.back() | 1 << (m_used % 8));
      ++m_used;
    }
  }
  const Bytes& Data() const { return m_bytes; }

 private:
  Bytes m_bytes;
  int m_used = 0;
};

// Stream 2: a 24-bit length of the coded part, the code, then whole words.
inline Bytes RRStream(const Bytes& coded, const std::vector<int>& words = {}) {
  // The length excludes these three bytes and the words, so it marks where the code ends and the
  // words begin.
  Bytes out{static_cast<std::uint8_t>(coded.size() & 0xFF),
            static_cast<std::uint8_t>(coded.size() >> 8 & 0xFF),
            static_cast<std::uint8_t>(coded.size() >> 16 & 0xFF)};
  out.insert(out.end(), coded.begin(), coded.end());
  for (int w : words) AppendWord(out, w);
  return out;
}

struct SNewerLap {
  int hours = 0, minutes = 0, seconds = 0, tenths = 0;
  int hr = 0, avgHR = 0, maxHR = 0;
  int speedWord = 0, maxSpeedWord = 0, distance = 0;  // distance: 24 bits, quarter units in 0-1
  int cadence = 0, maxCadence = 0;
  int altitudeWord = 768, temperatureByte = 0, ascentWord = 0;
  int power = 0, power2 = 0, pedallingByte = 0, powerWord6 = 0;
};

// Fill the flags and model first, since Sample() depends on them, then collect its output in
// stream0 and an RRStream() result in stream2. Build() cuts the streams into pages and puts them
// between header and laps. Unlike the older block, it writes no total length.
class CNewerBlock {
 public:
  int model = 164;
  bool speed = false, altitude = false, cadence = false, power = false, rr = false;
  int rateIndex = 1;
  int avgHR = 140, maxHR = 170, minHR = 100;
  std::vector<SNewerLap> laps;  // oldest first; stored newest first
  Bytes stream0, stream1, stream2;
  // The order of the pages by stream number; empty: stream 0's pages, then
  // 1's, then 2's.
  std::vector<int> pageOrder;
  std::map<std::size_t, std::uint8_t> bytes;  // any further header bytes

  std::size_t TableOffset() const {
    switch (model) {
      case 164:
        return 138;
      case 166:
        return 146;
      case 172:
        return 111;
      case 173:
        return 132;
      default:
        return 138;
    }
  }

  // Cuts a stream into payloads of 255 bytes, one less than a page, whose first byte is the stream
  // number. 600 bytes give 255, 255 and 90; an empty stream gives no pages.
  static std::vector<Bytes> Pages(const Bytes& stream) {
    std::vector<Bytes> pages;
    for (std::size_t at = 0; at < stream.size(); at += 255)
      pages.emplace_back(
          stream.begin() + static_cast<std::ptrdiff_t>(at),
          stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + 255)));
    return pages;
  }

  Bytes Build() const {
    const std::size_t table = TableOffset();
    // The table closes the header: three words with the page counts, then three bytes, of which
    // the middle one stays 0.
    Bytes block(table + 9, 0);
    block[13] = static_cast<std::uint8_t>((altitude ? 1 : 0) | (cadence ? 2 : 0) | (power ? 4 : 0) |
                                          (speed ? 8 : 0));
    block[14] = static_cast<std::uint8_t>((rateIndex & 3) | (rr ? 4 : 0));
    block[24] = static_cast<std::uint8_t>(avgHR);
    block[25] = static_cast<std::uint8_t>(maxHR);
    block[26] = static_cast<std::uint8_t>(minHR);
    block[41] = static_cast<std::uint8_t>(laps.size());

    const std::vector<Bytes> pages[3] = {Pages(stream0), Pages(stream1), Pages(stream2)};
    PutWord(block, table, static_cast<int>(pages[0].size()));
    PutWord(block, table + 2, static_cast<int>(pages[1].size()));
    PutWord(block, table + 4, static_cast<int>(pages[2].size()));
    // Pages are padded with zeros, so the used size of the last one is needed to tell data from
    // padding: 90 for a stream of 600 bytes.
    block[table + 6] = pages[0].empty() ? 0 : static_cast<std::uint8_t>(pages[0].back().size());
    block[table + 8] = pages[2].empty() ? 0 : static_cast<std::uint8_t>(pages[2].back().size());
    std::vector<int> order = pageOrder;
    if (order.empty())
      for (int s = 0; s < 3; ++s) order.insert(order.end(), pages[s].size(), s);
    std::size_t next[3] = {0, 0, 0};
    for (int s : order) {
      Bytes page(256, 0);
      page[0] = static_cast<std::uint8_t>(s);
      // Each stream's pages keep their own order however the streams are interleaved. A pageOrder
      // that names a stream more often than it has pages throws here; one that names it less often
      // leaves pages out while the table still counts them.
      const Bytes& payload = pages[s].at(next[s]++);
      std::copy(payload.begin(), payload.end(), page.begin() + 1);
      block.insert(block.end(), page.begin(), page.end());
    }
    for (auto lap = laps.rbegin(); lap != laps.rend(); ++lap) AppendLap(block, *lap);
    for (const auto& [at, value] : bytes) {
      if (block.size() <= at) block.resize(at + 1);
      block[at] = value;
    }
    return block;
  }

  // One sample of stream 0 at the given rate index, in the recorded order:
  // heart rate (without R-R), altitude word, speed (with 1 or 2 leading
  // bytes), cadence, power.
  Bytes Sample(int hr, int altitudeWord, int speedWord, int cad = 0, int pow = 0,
               int balanceByte = 0, int pedallingByte = 0, int rate = -1) const {
    // A negative rate means the block's own; passing another gives a sample whose layout differs
    // from the header's rate.
    if (rate < 0) rate = rateIndex;
    Bytes s;
    // With R-R on, the sample has no heart rate byte and begins with the next field.
    if (!rr) s.push_back(static_cast<std::uint8_t>(hr));
    if (altitude && model != 172) AppendWord(s, altitudeWord);
    if (speed) {
      s.insert(s.end(), (rate == 2 || rate == 3) ? 2 : 1, 0);
      AppendWord(s, speedWord);
    }
    // Model 173 has cadence bytes only together with speed; AppendLap keeps the same condition, so
    // samples and laps agree.
    if (cadence && (model != 173 || speed)) s.push_back(static_cast<std::uint8_t>(cad));
    if (power && model == 166) {
      AppendWord(s, pow);
      s.push_back(static_cast<std::uint8_t>(balanceByte));
      s.push_back(static_cast<std::uint8_t>(pedallingByte));
    }
    return s;
  }

 private:
  void AppendLap(Bytes& block, const SNewerLap& lap) const {
    const bool longLaps = model == 173 || model == 174;
    block.push_back(static_cast<std::uint8_t>(lap.seconds | (lap.tenths & 3) << 6));
    block.push_back(static_cast<std::uint8_t>(lap.minutes | (lap.tenths >> 2) << 6));
    block.push_back(static_cast<std::uint8_t>(lap.hours));
    block.push_back(static_cast<std::uint8_t>(lap.hr));
    block.push_back(static_cast<std::uint8_t>(lap.avgHR));
    block.push_back(static_cast<std::uint8_t>(lap.maxHR));
    // Counts the bytes written so far, for the padding of the long records below.
    std::size_t used = 6;
    if (speed) {
      AppendWord(block, lap.speedWord);
      AppendWord(block, lap.maxSpeedWord);
      block.push_back(static_cast<std::uint8_t>(lap.distance & 0xFF));
      block.push_back(static_cast<std::uint8_t>(lap.distance >> 8 & 0xFF));
      block.push_back(static_cast<std::uint8_t>(lap.distance >> 16 & 0xFF));
      used += 7;
    }
    if (cadence && (model != 173 || speed)) {
      if (model == 173) {
        block.insert(block.end(), 2, 0);
        used += 2;
      }
      block.push_back(static_cast<std::uint8_t>(lap.cadence));
      block.push_back(static_cast<std::uint8_t>(lap.maxCadence));
      used += 2;
    }
    if (speed && longLaps) {  // the long records are 17 bytes up to the altitude
      // Six time and heart rate bytes plus seven for speed make 13, so four zeros follow without
      // cadence. Model 174 with cadence has 15 and gets two; model 173 with cadence has 17 and
      // gets none. The sum cannot pass 17, so the unsigned subtraction does not wrap.
      block.insert(block.end(), 17 - used, 0);
      used = 17;
    }
    if (altitude && model != 172) {
      AppendWord(block, lap.altitudeWord);
      // Models 164 and 166 have seven altitude bytes, with the temperature between the words and
      // two zeros at the end; the others have four.
      if (model == 164 || model == 166)
        block.push_back(static_cast<std::uint8_t>(lap.temperatureByte));
      AppendWord(block, lap.ascentWord);
      if (model == 164 || model == 166) block.insert(block.end(), 2, 0);
    }
    if (power && model == 166) {
      AppendWord(block, lap.power);
      AppendWord(block, lap.power2);
      // A zero byte keeps the pedalling byte at offset 5 and the last word at offset 6 of these
      // eight power bytes.
      block.push_back(0);
      block.push_back(static_cast<std::uint8_t>(lap.pedallingByte));
      AppendWord(block, lap.powerWord6);
    }
  }
};

}  // namespace hrbtest
