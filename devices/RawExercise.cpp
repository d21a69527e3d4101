// The decoder's common steps, the clean-up and the older monitors' block.
#include "devices/RawExercise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/text/NumberHelpers.h"
#include "devices/RawBytes.h"

namespace {

// Both limits count as valid. A rate outside 30 to 210, a 0 included, is treated as a gap by
// CleanHeartRate and not as a reading.
constexpr int kMinValidHR = 30;
constexpr int kMaxValidHR = 210;
// The spike filter looks three samples back and four ahead.
constexpr std::size_t kSpikeFilterMinSamples = 8;

// Halves go towards positive infinity on both sides of zero: 2.5 gives 3 and -2.5 gives -2. The
// gap fill depends on this for falling heart rates, where the step is negative.
int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

bool ValidHR(int hr) { return hr >= kMinValidHR && hr <= kMaxValidHR; }

}  // namespace

// --- Steps -----------------------------------------------------------------

bool CRawExercise::Init(int monitor, int model, int version, const std::uint8_t* block,
                        std::size_t length, std::uint32_t options, bool clean) {
  m_nMonitor = monitor;
  m_nModel = model;
  m_nVersion = version;
  m_pBlock = block;
  m_nBlockLength = length;
  // A null block gets a size of 0 whatever length was passed, so every read through Block() comes
  // back empty and the header parse fails before anything is decoded.
  m_nBufferSize = block ? length : 0;
  m_nOptions = options;
  // The older header parse only ever sets kMetric and kLapExtra and does not clear them, so a
  // decoder used for a second block needs this reset to lose the first block's units and lap
  // layout.
  m_flags = 0;
  if (!ParseHeader()) return false;
  return Decode(clean);
}

bool CRawExercise::ParseHeader() {
  try {
    return m_nMonitor == kNewerMonitor ? ParseNewerHeader() : ParseOlderHeader();
  } catch (const std::bad_alloc&) {
    m_sampleBlock.clear();
    m_rrBlock.clear();
    return false;
  }
}

// Works from the layout ParseHeader left behind, so the header must have been parsed first. A
// failed decode also zeroes the three counts, so that they agree with the emptied vectors.
// Decoding again after a failure therefore needs a new header parse.
bool CRawExercise::Decode(bool clean) {
  bool decoded = false;
  try {
    decoded = DecodeBlock();
  } catch (const std::bad_alloc&) {
    decoded = false;
  }
  if (!decoded) {
    ResetDecoded();
    m_nSampleCount = 0;
    m_nSpeedCount = 0;
    m_nLapCount = 0;
    return false;
  }
  // Set before the clean-up, so a recording decoded with clean off still counts as decoded.
  // kStatistics then stays clear and GetRecParam takes the heart-rate figures from the block
  // instead.
  m_flags |= kDecoded;
  if (clean) CleanHeartRate();
  return true;
}

// Starts from empty vectors, so it can be run again on the same block without doubling the laps.
// For the newer monitor the R-R samples are decoded before the ordinary ones, since the latter may
// take their heart rates from them.
bool CRawExercise::DecodeBlock() {
  ResetDecoded();
  if (m_nMonitor == kNewerMonitor) {
    if (PageTableOffset() == 0) return false;
    return DecodeNewerLaps() && DecodeNewerRR() && DecodeNewerSamples();
  }
  if (!DecodeOlderLaps()) return false;
  if (m_nMonitor == 13 && Has(kRR)) return DecodeOlderRR();
  return DecodeOlderSamples();
}

// Leaves the lap and sample counts alone: they come from the header, and the older decoding loops
// run on them right after this call. The R-R cursor and time go back to 0 because HeartRateAt only
// moves forward.
void CRawExercise::ResetDecoded() {
  m_flags &= ~(kDecoded | kStatistics);
  m_laps.clear();
  m_samples.clear();
  m_samplesNewer.clear();
  m_rrSamplesNewer.clear();
  m_nRRCursor = 0;
  m_nRRTime = 0;
}

// --- Clean-up --------------------------------------------------------------

void CRawExercise::CleanHeartRate() {
  std::vector<SSAMPLE>& samples = ActiveSamples();
  const std::size_t count = samples.size();

  // Gaps of invalid heart rates are filled on the line from the last valid
  // sample before them to the first valid one after.
  bool inGap = false;
  // False for a gap that starts at the first sample. With no valid rate before it there is no line
  // to draw, so those samples keep their values, as do those of a gap that runs to the end of the
  // recording.
  bool hasAnchor = false;
  std::size_t anchor = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int hr = samples[i].HR;
    if (!ValidHR(hr)) {
      if (!inGap) {
        inGap = true;
        hasAnchor = i > 0;
        // The sample before a gap is valid whenever it exists, because an invalid one would
        // already have opened the gap.
        anchor = i > 0 ? i - 1 : 0;
      }
      continue;
    }
    if (inGap && hasAnchor) {
      const int from = samples[anchor].HR;
      // Rates 100, 0, 0, 130 have the anchor at 0 and i at 3, so the span is 3 and the gap becomes
      // 110 and 120. Step k = 0 writes the anchor's own value back.
      const double span = static_cast<double>(i - anchor);
      for (std::size_t k = 0; k < i - anchor; ++k)
        samples[anchor + k].HR = static_cast<std::uint8_t>(
            from + RoundHalfUp((hr - from) * static_cast<double>(k) / span));
    }
    inGap = false;
  }

  // R-R recordings: a beat far from its neighbours is replaced by their mean.
  if (Has(kRR) && count >= kSpikeFilterMinSamples) {
    // The reference is the previous beat as already filtered, so a replaced spike does not make
    // the normal beat after it look like a jump. The first three and the last four samples are
    // never replaced, as they lack the neighbours needed.
    int reference = samples[2].HR;
    for (std::size_t i = 3; i + 5 <= count; ++i) {
      const int hr = samples[i].HR;
      if (std::abs(hr - reference) > 4) {
        // The beat right after the suspect one is left out, so a spike two beats long does not
        // pull the mean towards itself. With 60 60 60 90 60 60 60 60 the fourth beat differs by
        // 30, the mean of the six is 60, and the beat becomes 60.
        const int sum = samples[i - 3].HR + samples[i - 2].HR + samples[i - 1].HR +
                        samples[i + 2].HR + samples[i + 3].HR + samples[i + 4].HR;
        const int average = RoundHalfUp(sum / 6.0);
        if (std::abs(hr - average) >= 5) samples[i].HR = static_cast<std::uint8_t>(average);
      }
      reference = samples[i].HR;
    }
  }

  // Taken over the cleaned samples. A rate of 0 counts for neither the minimum nor the average,
  // and 255 is the starting minimum, turned into 0 when no sample lowered it.
  int minHR = 255, maxHR = 0;
  std::int64_t sum = 0, counted = 0;
  for (const SSAMPLE& sample : samples) {
    maxHR = std::max<int>(maxHR, sample.HR);
    if (sample.HR > 0) {
      minHR = std::min<int>(minHR, sample.HR);
      sum += sample.HR;
      ++counted;
    }
  }
  m_nMaxHR = static_cast<std::uint8_t>(maxHR);
  m_nMinHR = static_cast<std::uint8_t>(minHR == 255 ? 0 : minHR);
  m_nAvgHR = RoundedAverage(sum, counted);
  m_flags |= kStatistics;
}

// --- Values ----------------------------------------------------------------

int CRawExercise::GetRecParam(int id) const {
  // Computed statistics take precedence. Without them the cases break out of the switch and the id
  // is looked up among the block's own header bytes, so the same id can give another figure before
  // and after the clean-up.
  switch (id) {
    case 5:
      return m_nMonitor;
    case 35:
      if (Has(kStatistics)) return m_nMinHR;
      break;
    case 36:
      if (Has(kStatistics)) return m_nAvgHR;
      break;
    case 37:
      if (Has(kStatistics)) return m_nMaxHR;
      break;
    case 46:
      return RoundToInt(m_nMinSpeed / 1.6);
    case 78:
      return m_nMaxPower;
    default:
      break;
  }
  return m_nMonitor == kNewerMonitor ? NewerRecParam(id) : OlderRecParam(id);
}

int CRawExercise::GetDistance() const {
  const CByteReader block = Block();
  if (m_nMonitor != kNewerMonitor) return IsExtendedBlock() ? RawWord(block, 85).value_or(0) : 0;
  const auto word = RawWord(block, 52);
  const auto low = RawByte(block, 51);
  if (!word || !low) return 0;
  // The three bytes form one count of quarter metres, low byte first. A word of 156 and a low byte
  // of 66 give 9984 + 16 + 0.5 = 10000.5 m, which is returned as 100 tenths of a km, or 62 tenths
  // of a mile.
  double km = (*word * 64.0 + (*low >> 2) + (*low & 3) * 0.25) / 1000.0;
  if (!IsMetric()) km *= 0.6213712;
  return RoundToInt(km * 10);
}

int CRawExercise::GetValue(int kind) const {
  const CByteReader block = Block();
  const bool newer = m_nMonitor == kNewerMonitor;
  const bool plain = !newer && !IsExtendedBlock();
  switch (kind) {
    case 11: {
      const int interval = GetRecParam(12);
      if (newer || interval == CHrmFile::kRRInterval) return GetRecParam(11);
      // Worked out in 64 bits and capped, since the product can exceed an int. An interval of 5 s
      // with 720 samples gives 3600000 ms; an interval code the table does not know gives 0.
      const std::int64_t ms = static_cast<std::int64_t>(interval) * m_nSampleCount * 1000;
      return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
    }
    case 20: {
      const auto byte = RawByte(block, 12);
      return byte && (*byte & 0x80) ? 1 : 0;
    }
    default:
      break;
  }
  // Must come after kinds 11 and 20, which a plain block can answer, and before the kinds below,
  // whose bytes have that meaning only in the other layouts.
  if (plain) return 0;
  switch (kind) {
    case 1:
      return GetDistance();
    case 2:
      return m_nMinCadence == 255 ? 0 : m_nMinCadence;
    case 8: {
      if (!newer) {
        const auto byte = RawByte(block, 26);
        // These are the same two bits that switch on the speed channel in ParseOlderHeader, so the
        // result is 0 exactly when an extended block has no speed.
        return byte ? (*byte >> 4) & 0x03 : 0;
      }
      const std::size_t at = m_nModel == 166 ? 87 : (m_nModel == 172 || m_nModel == 173) ? 80 : 79;
      return RawByte(block, at).value_or(0);
    }
    default:
      return 0;
  }
}

bool CRawExercise::HasFeature(int kind) const {
  const bool newer = m_nMonitor == kNewerMonitor;
  switch (kind) {
    case 3:
      return Has(kSpeed) || Has(kAltitude) || Has(kCadence) || Has(kPower);
    case 8:
      return Has(kSpeed);
    case 9:
      return Has(kAltitude);
    case 10:
      return Has(kCadence);
    case 11:
    case 18:
    case 19:
      return Has(kPower);
    case 12:
      return Has(kLapExtra);
    case 13:
      return newer ? m_nLapCount > 0 : !Has(kLapExtra);
    case 21: {
      if (!newer) return true;
      const CByteReader block = Block();
      for (std::size_t at : {24u, 25u, 26u})
        if (RawByte(block, at).value_or(0) != 0) return true;
      return false;
    }
    case 50:
      return (newer && (m_nModel == 164 || m_nModel == 166)) || m_nMonitor == 11 ||
             m_nMonitor == 12;
    default:
      return false;
  }
}

// --- Older monitors --------------------------------------------------------

bool CRawExercise::IsExtendedBlock() const {
  // Decides two things for the older monitors: whether byte 26 is read as channel bits, and
  // whether the header values from the interval on stand one byte later than in a plain block.
  return m_nMonitor == 12 || (m_nMonitor == 11 && m_nModel == 19);
}

bool CRawExercise::ParseOlderHeader() {
  const CByteReader block = Block();
  m_flags &= ~kRR;
  // The block states its own length in its first two bytes. Bytes after that length are ignored
  // for laps and samples, and a length beyond the buffer fails the parse.
  const auto ownLength = RawWord(block, 0);
  if (!ownLength || static_cast<std::size_t>(*ownLength) > m_nBufferSize) return false;
  m_nBlockLength = static_cast<std::size_t>(*ownLength);

  switch (m_nMonitor) {
    case 11:
      m_nLapArea = m_nModel == 19 ? 130 : 78;
      break;
    case 12:
      m_nLapArea = m_nModel == 37 ? 120 : m_nModel == 38 ? 130 : 109;
      break;
    case 13: {
      m_nLapArea = 121;
      const auto mode = RawByte(block, 26);
      if (!mode) return false;
      if (*mode == 3) m_flags |= kRR;
      break;
    }
    default:
      m_nLapArea = 78;
      break;
  }
  if (m_nBlockLength < m_nLapArea) return false;

  const auto lapCount = RawBcd(block, 21);
  const auto units = RawByte(block, 25);
  const auto channels = RawByte(block, 26);
  const auto lapFlags = RawByte(block, 23);
  if (!lapCount || !units || !channels || !lapFlags) return false;
  m_nLapCount = *lapCount;
  if (!(*units & 0x02)) m_flags |= kMetric;

  // A plain block keeps all four channels off, which leaves 6 bytes per lap and 1 byte per sample.
  m_flags &= ~(kSpeed | kAltitude | kCadence | kPower);
  if (IsExtendedBlock()) {
    if (*channels & 0x30) m_flags |= kSpeed;
    if (*channels & 0x02) m_flags |= kAltitude;
    if (*channels & 0x04) m_flags |= kCadence;
    if (*channels & 0x08) m_flags |= kPower;
    // Either of bits 4 and 5 gives speed, but on these models cadence also needs bit 5. Bits 2 and
    // 4 alone thus mean speed without cadence.
    const bool cadenceNeedsBit5 =
        (m_nMonitor == 11 && m_nModel == 19) || (m_nMonitor == 12 && m_nModel == 38);
    if (cadenceNeedsBit5 && !(*channels & 0x20)) m_flags &= ~kCadence;
  }
  if (*lapFlags & 0x01) m_flags |= kLapExtra;

  const bool speed = Has(kSpeed);
  const bool altitude = Has(kAltitude);
  // Must match the fields DecodeOlderLaps reads: 6 bytes of time and heart rates, 5 more with
  // altitude, then 4 for distance and speed, 1 for cadence and 4 for power. Cadence and power take
  // room only where there is speed. Model 37 with everything on has 11 + 4 + 1 + 4 + 5 = 25.
  m_nLapSize = altitude ? 11 : 6;
  if (speed) {
    m_nLapSize += 4;
    if (Has(kCadence)) m_nLapSize += 1;
    if (Has(kPower)) m_nLapSize += 4;
  }
  if (Has(kLapExtra)) m_nLapSize += (m_nModel == 19 || m_nModel == 37) ? 5 : 4;

  const std::size_t lapEnd =
      m_nLapArea + static_cast<std::size_t>(m_nLapCount) * static_cast<std::size_t>(m_nLapSize);
  if (lapEnd > m_nBlockLength) return false;
  // An R-R block of monitor 13 has eight bytes between its laps and its beats, which are stepped
  // over here.
  m_nSampleArea = lapEnd + (m_nMonitor == 13 && Has(kRR) ? 8 : 0);
  // Keeps the unsigned subtraction below from wrapping round to a huge sample count.
  if (m_nSampleArea > m_nBlockLength) return false;

  // With altitude the speed field starts on the altitude's third byte.
  m_nSampleSize = altitude ? 3 : 1;
  // Has to agree with the offsets in DecodeOlderSamples. With every channel on, a sample takes 3 +
  // 1 + 1 + 4 = 9 bytes; with speed alone it takes 3.
  if (speed) {
    m_nSampleSize += altitude ? 1 : 2;
    if (Has(kCadence)) m_nSampleSize += 1;
    if (Has(kPower)) m_nSampleSize += 4;
  }
  // The division drops an incomplete sample at the end of the block. For R-R recordings this count
  // is provisional and DecodeOlderRR replaces it.
  m_nSampleCount = static_cast<int>((m_nBlockLength - m_nSampleArea) /
                                    static_cast<std::size_t>(m_nSampleSize));
  return true;
}

bool CRawExercise::DecodeOlderLaps() {
  CByteReader area(m_pBlock, m_nBlockLength);
  if (!area.Seek(m_nLapArea)) return false;
  const bool metric = IsMetric();
  m_laps.reserve(static_cast<std::size_t>(m_nLapCount));
  for (int n = 0; n < m_nLapCount; ++n) {
    CByteReader record(nullptr, 0);
    // Each lap gets a reader limited to its own record. The lap extras at its end are not read,
    // and stepping by the full record size keeps them from shifting the next lap.
    if (!area.Sub(static_cast<std::size_t>(m_nLapSize), record) ||
        !area.Skip(static_cast<std::size_t>(m_nLapSize)))
      return false;
    std::uint8_t b[6];
    if (!record.ReadBytes(b, sizeof b)) return false;
    SLAP lap;
    // The tenths are split over the top two bits of the first two bytes, the high pair in the
    // second. Bytes 0x9E, 0x45, 1 give 30 s, 5 min, 1 h and 4 + 2 = 6 tenths, so 39306.
    lap[SLAP::kEndTime] =
        ((b[0] & 0x3F) + (b[1] & 0x3F) * 60 + b[2] * 3600) * 10 + (b[1] >> 6) * 4 + (b[0] >> 6);
    lap[SLAP::kHR] = b[3];
    lap[SLAP::kMinHR] = 0;
    lap[SLAP::kAvgHR] = b[4];
    lap[SLAP::kMaxHR] = b[5];
    if (Has(kAltitude)) {
      std::uint16_t altitude = 0, ascent = 0;
      std::uint8_t temperature = 0;
      if (!record.ReadU16(altitude) || !record.ReadU16(ascent) || !record.ReadU8(temperature))
        return false;
      // Altitudes are stored 512 above their value, and in steps of 5 when not metric: 612 means
      // 100 in a metric block and 500 otherwise.
      lap[SLAP::kAltitude] = (altitude - 512) * (metric ? 1 : 5);
      lap[SLAP::kAscent] = ascent;
      // Kept in tenths of a degree, as the model holds every temperature.
      lap[SLAP::kTemperature] = (metric ? temperature - 10 : temperature + 14) * 10;
    }
    if (Has(kSpeed)) {
      // In a lap record cadence comes before power, and distance and speed come last. A sample has
      // them in another order, so the two readers cannot share offsets.
      if (Has(kCadence)) {
        std::uint8_t cadence = 0;
        if (!record.ReadU8(cadence)) return false;
        lap[SLAP::kCadence] = cadence;
      }
      if (Has(kPower)) {
        std::uint8_t p[4];
        if (!record.ReadBytes(p, sizeof p)) return false;
        lap[SLAP::kPower] = p[0] + p[1] * 256;
        lap[29] = (p[2] + 1) / 2;
        lap[28] = p[3] / 2;
      }
      std::uint8_t g[4];
      if (!record.ReadBytes(g, sizeof g)) return false;
      lap[SLAP::kMonitorDistance] = g[0] + g[1] * 256;
      // A 12-bit value whose upper four bits are the high nibble of the last byte: 0x2C and 0x10
      // give 1 x 256 + 44 = 300. The low nibble is not used.
      lap[21] = (g[3] >> 4) * 256 + g[2];
    }
    m_laps.push_back(lap);
  }
  return true;
}

bool CRawExercise::DecodeOlderSamples() {
  const std::size_t count = static_cast<std::size_t>(m_nSampleCount);
  const std::size_t size = static_cast<std::size_t>(m_nSampleSize);
  CByteReader area(m_pBlock, m_nBlockLength);
  if (!area.Seek(m_nSampleArea)) return false;
  m_samples.assign(count, SSAMPLE{});
  // Starts at the full count and loses one for each sample with speed 0, so without a speed
  // channel it stays equal to the sample count.
  m_nSpeedCount = m_nSampleCount;
  m_nMinSpeed = 255;
  m_nMinCadence = 255;
  m_nMaxPower = 0;
  const bool metric = IsMetric();
  std::vector<std::uint8_t> raw(size);
  // Stored newest first.
  for (std::size_t k = 0; k < count; ++k) {
    if (!area.ReadBytes(raw.data(), size)) return false;
    // The first record read goes to the last place, which puts the samples in time order: of four
    // samples, record 0 becomes sample 3.
    SSAMPLE& sample = m_samples[count - 1 - k];
    sample.HR = raw[0];
    std::size_t field = 1;
    if (Has(kAltitude)) {
      // A 13-bit value stored 512 above the altitude, as in the laps; the 2 taken from the high
      // part is that 512. Bytes 100 and 2 give 100, and a high part of 0 or 1 lies below zero.
      const int altitude = ((raw[2] & 0x1F) - 2) * 256 + raw[1];
      sample.Altitude = static_cast<std::int16_t>(metric ? altitude : altitude * 5);
      field = 2;
    }
    if (Has(kSpeed)) {
      const std::uint8_t* s = raw.data() + field;
      // The low five bits of the first speed byte may belong to the altitude, so only its top
      // three are used, as bits 8 to 10. Bytes 0x22 and 64 give 256 + 64 = 320, stored as 320 /
      // 1.6 = 200.
      const int rawSpeed = s[1] | (s[0] >> 5) << 8;
      sample.Speed = static_cast<std::uint16_t>(RoundToInt(rawSpeed / 1.6));
      if (rawSpeed == 0)
        --m_nSpeedCount;
      else
        m_nMinSpeed = std::min<std::uint16_t>(m_nMinSpeed, static_cast<std::uint16_t>(rawSpeed));
      // Cadence follows the two speed bytes, or the four power bytes after them where there is
      // power.
      std::size_t next = field + 2;
      if (Has(kPower)) {
        sample.Power = static_cast<std::uint16_t>(s[2] | s[3] << 8);
        sample.Balance = static_cast<std::uint8_t>((s[4] + 1) / 2);
        sample.PedallingIndex = static_cast<std::uint8_t>(s[5] / 2);
        m_nMaxPower = std::max(m_nMaxPower, sample.Power);
        next = field + 6;
      }
      if (Has(kCadence)) {
        sample.Cadence = raw[next];
        if (sample.Cadence != 0)
          m_nMinCadence = std::min<std::uint16_t>(m_nMinCadence, sample.Cadence);
      }
    }
  }
  if (m_nMinSpeed == 255) m_nMinSpeed = 0;
  if (m_nMinCadence == 255) m_nMinCadence = 0;
  return true;
}

// Each stored value is the change from the previous beat's interval, and the running sum is the
// interval in ms. A failed read midway fails the whole decode, because every later beat builds on
// the sum.
bool CRawExercise::DecodeOlderRR() {
  const CByteReader block(m_pBlock, m_nBlockLength);
  m_nMinSpeed = 0;
  m_nMinCadence = 0;
  m_nMaxPower = 0;
  std::int64_t sum = 0;
  // Read backwards from the block's last byte down to the sample area.
  std::size_t end = m_nBlockLength;
  while (end > m_nSampleArea) {
    const std::size_t position = end - 1;
    const auto byte = RawByte(block, position);
    if (!byte) return false;
    int value = 0;
    // 0x80 would be -128 as a signed byte, so a one-byte change covers only -127 to 127 and larger
    // ones need the escape.
    if (*byte == 0x80) {
      // An escape takes the two bytes before it, which must lie in the area.
      if (position < m_nSampleArea + 2) return false;
      const auto c = RawByte(block, position - 2);
      const auto l = RawByte(block, position - 1);
      if (!c || !l) return false;
      // The first operand counts in steps of 125, and from 64 up it stands for a negative change.
      // Operands 6 and 52 give 750 + 52 - 2 = 800; operands 122 and 51 give 15250 + 51 - 16001 =
      // -700.
      value = *c >= 64 ? *l + *c * 125 - 16001 : *l + *c * 125 - 2;
      end = position - 2;
    } else {
      value = static_cast<std::int8_t>(*byte);
      end = position;
    }
    sum += value;
    SSAMPLE sample;
    sample.RR = static_cast<std::uint16_t>(sum);
    // An interval of 800 ms gives 75 bpm; a change of -10 then makes it 790, which still gives 75,
    // as the division drops the fraction. A sum of 0 is kept from dividing and gives a rate of 0,
    // which the clean-up sees as a gap.
    sample.HR = static_cast<std::uint8_t>(sum != 0 ? 60000 / sum : 0);
    m_samples.push_back(sample);
  }
  // The header counted bytes, but an escaped beat takes three of them, so the true count is known
  // only now.
  m_nSampleCount = static_cast<int>(m_samples.size());
  m_nSpeedCount = m_nSampleCount;
  return true;
}

int CRawExercise::OlderRecParam(int id) const {
  const CByteReader block = Block();
  const bool metric = IsMetric();
  const std::size_t early = IsExtendedBlock() ? 0 : 1;
  // Temperatures: sign and magnitude in one byte when metric.
  const auto temperature = [&](std::size_t b) {
    const auto byte = RawByte(block, b);
    if (!byte) return 0;
    if (!metric) return *byte;
    // Here a set bit 7 means positive: 0x94 is 20 and 0x14 is -20.
    return (*byte & 0x80) ? (*byte & 0x7F) : -(*byte & 0x7F);
  };
  const auto byteBit = [&](std::size_t b, int mask) {
    const auto byte = RawByte(block, b);
    return byte && (*byte & mask) ? 1 : 0;
  };
  switch (id) {
    case 1:
      return byteBit(12, 0x80);
    case 8:
      return byteBit(25, 0x02);
    case 9: {
      const auto year = RawBcd(block, 14), month = RawByte(block, 15), day = RawByte(block, 13);
      if (!year || !month || !day) return 0;
      // The result reads as yyyymmdd. Only the low nibble of byte 15 is the month; its high nibble
      // holds the tenths of the duration, used by id 11.
      return (2000 + *year) * 10000 + (*month & 0x0F) * 100 + (*day >> 4 & 0x07) * 10 +
             (*day & 0x0F);
    }
    case 10: {
      const auto h = RawByte(block, 12), m = RawBcd(block, 11), s = RawBcd(block, 10);
      if (!h || !m || !s) return 0;
      int hour = (*h >> 4 & 0x07) * 10 + (*h & 0x0F);
      // With bit 7 set, hour 3 becomes 15 while 12 stays 12. The result is in tenths of a second,
      // unlike id 11, which is in milliseconds.
      if ((*h & 0x80) && hour < 12) hour += 12;
      return (hour * 3600 + *m * 60 + *s) * 10;
    }
    case 11: {
      const auto tenths = RawByte(block, 15);
      const auto s = RawBcd(block, 16), m = RawBcd(block, 17), h = RawBcd(block, 18);
      if (!tenths || !s || !m || !h) return 0;
      // A duration of 1 h 2 min 3.4 s gives 3723 x 1000 + 4 x 100 = 3723400.
      return (*h * 3600 + *m * 60 + *s) * 1000 + (*tenths >> 4) * 100;
    }
    case 12: {
      static constexpr int kIntervals[] = {5, 15, 60, 238};
      const auto byte = RawByte(block, IsExtendedBlock() ? 27 : 26);
      if (!byte) return 0;
      // On monitor 13 a byte 26 equal to 3 selects the last entry here and is also what sets kRR
      // in the header parse.
      const int index = *byte & 0x0F;
      return index < 4 ? kIntervals[index] : 0;
    }
    // The heart-rate limits and their durations stand one byte earlier in
    // a block that is not extended, as the interval and the energy do.
    case 13: return RawByte(block, 30 - early).value_or(0);
    case 14: return RawByte(block, 29 - early).value_or(0);
    case 15: return RawByte(block, 32 - early).value_or(0);
    case 16: return RawByte(block, 31 - early).value_or(0);
    case 17: return RawByte(block, 34 - early).value_or(0);
    case 18: return RawByte(block, 33 - early).value_or(0);
    case 35: return 0;
    case 36: return RawByte(block, 19).value_or(0);
    case 37: return RawByte(block, 20).value_or(0);
    case 39: return RawWord(block, 101).value_or(0);
    case 41: return RawSignMagnitude(block, 95, 94).value_or(0);
    case 42: return RawSignMagnitude(block, 97, 96).value_or(0);
    // Ids 43 and 44 are two 12-bit values packed into bytes 87 to 89, sharing byte 88: its low
    // nibble tops the first value, its high nibble ends the second. Both are scaled by 1.6 like
    // the sample speeds.
    case 43: {
      const auto lo = RawByte(block, 87), mid = RawByte(block, 88);
      if (!lo || !mid) return 0;
      return RoundToInt(((*mid & 0x0F) * 256 + *lo) / 1.6);
    }
    case 44: {
      const auto mid = RawByte(block, 88), hi = RawByte(block, 89);
      if (!mid || !hi) return 0;
      return RoundToInt((*hi * 16 + (*mid >> 4)) / 1.6);
    }
    case 45: return RawBcd6(block, 82).value_or(0);
    // The nine times stand three bytes apart, from 38 to 62 in an extended block. Within each
    // group of three ids the offsets run downwards, so the ids do not follow the order in the
    // block.
    case 69: return RawBcdTime(block, 44 - early).value_or(0);
    case 70: return RawBcdTime(block, 41 - early).value_or(0);
    case 71: return RawBcdTime(block, 38 - early).value_or(0);
    case 72: return RawBcdTime(block, 53 - early).value_or(0);
    case 73: return RawBcdTime(block, 50 - early).value_or(0);
    case 74: return RawBcdTime(block, 47 - early).value_or(0);
    case 75: return RawBcdTime(block, 62 - early).value_or(0);
    case 76: return RawBcdTime(block, 59 - early).value_or(0);
    case 77: return RawBcdTime(block, 56 - early).value_or(0);
    // The integer division drops the last stored digit: 12345 gives 1234.
    case 80: return RawBcd6(block, IsExtendedBlock() ? 70 : 69).value_or(0) / 10;
    case 81: return temperature(99);
    case 82: return temperature(100);
    case 99: return temperature(98);
    case 101: return RawSignMagnitude(block, 93, 92).value_or(0);
    case 103: return RawByte(block, 90).value_or(0);
    case 104: return RawByte(block, 91).value_or(0);
    default:
      return 0;
  }
}
