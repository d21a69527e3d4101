// The heart-rate text file (.hrm): reading and writing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cstddef>
#include <immintrin.h>
// Sample lines are written four at a time with 512-bit byte shuffles where
// the processor has them (checked when the program runs).
#define ZOLM_HRM_VECTOR_WRITER 1
#endif

#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/LapFigures.h"
#include "platform/LocaleProvider.h"
#include "platform/TextConv.h"

namespace {

// --- Numbers ---------------------------------------------------------------
// Numbers are read the way the format's own reader reads them: blanks
// skipped, then an optional sign and digits, and whatever follows left for
// the next step. A number that does not fit a 32-bit int fails the file.

enum class ENumber { None, Ok, TooLarge };

constexpr double kMetresPerMile = 1609.344;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

void SkipBlanks(std::string_view& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  text.remove_prefix(i);
}

ENumber TakeInt(std::string_view& text, int& value) {
  SkipBlanks(text);
  std::string_view rest = text;
  bool plus = false;
  if (!rest.empty() && rest.front() == '+') {
    plus = true;
    rest.remove_prefix(1);
  }
  if (rest.empty() || (plus && rest.front() == '-')) return ENumber::None;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
  if (end == rest.data()) return ENumber::None;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (ec == std::errc::result_out_of_range) return ENumber::TooLarge;
  value = parsed;
  return ENumber::Ok;
}

// TakeInt over one line of the samples, which are most of a file: the line
// runs from p to the next LF, and blanks before a number never reach past
// it. Numbers of up to 9 digits (all a sample holds) are read here, longer
// ones by TakeInt itself, so both read every text alike. p does not move
// when no number is there. kBounded: the line may end at `end` without an
// LF, so every read checks it; without it, an LF lies before `end` and
// stops every scan (an LF is neither a digit nor a blank here).
template <bool kBounded>
inline ENumber TakeLineInt(const char*& p, const char* end, int& value) {
  const char* q = p;
  while ((!kBounded || q < end) && *q != '\n' && IsBlank(*q)) ++q;
  if (kBounded && q == end) return ENumber::None;
  const char* const start = q;
  const bool negative = *q == '-';
  if (*q == '-' || *q == '+') ++q;
  const char* const digits = q;
  // Digits past the ninth only wrap this; such a number is read below.
  std::uint64_t magnitude = 0;
  while ((!kBounded || q < end) && static_cast<unsigned char>(*q - '0') < 10) {
    magnitude = magnitude * 10 + static_cast<unsigned>(*q - '0');
    ++q;
  }
  if (q == digits) return ENumber::None;
  if (q - digits > 9) {
    std::string_view rest(start, static_cast<std::size_t>(end - start));
    const ENumber r = TakeInt(rest, value);
    p = rest.data();
    return r;
  }
  value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
  p = q;
  return ENumber::Ok;
}

// Does text other than blanks follow p before the line's end? Where a
// number belongs, that is a column of text rather than a missing one.
template <bool kBounded>
inline bool TextBeforeLineEnd(const char* p, const char* end) {
  while ((!kBounded || p < end) && *p != '\n' && IsBlank(*p)) ++p;
  return (!kBounded || p < end) && *p != '\n';
}

// Past the LF that ends the line p is in (or `end`).
inline const char* SkipToNextLine(const char* p, const char* end) {
  // Most lines have only their line end left.
  for (int i = 0; i < 4 && p < end; ++i, ++p) {
    if (*p == '\n') return p + 1;
  }
  if (p >= end) return end;
  const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) + 1 : end;
}

// The LFs of `text`.
std::size_t CountBreaks(std::string_view text) {
  std::size_t breaks = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time, each lane counting its LFs in a byte; the
  // bytes are summed before any can pass 255.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  __m128i total = zero;
  while (end - p >= 16) {
    const std::ptrdiff_t blocks = std::min<std::ptrdiff_t>((end - p) / 16, 255);
    const char* const stop = p + blocks * 16;
    __m128i counts = zero;
    for (; p != stop; p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lf));
    }
    total = _mm_add_epi64(total, _mm_sad_epu8(counts, zero));
  }
  breaks = static_cast<std::size_t>(_mm_cvtsi128_si64(total)) +
           static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
#endif
  breaks += static_cast<std::size_t>(std::count(p, end, '\n'));
  return breaks;
}

// The lines of `text`: its LFs, and one more when the last line has none.
std::size_t CountLines(std::string_view text) {
  if (text.empty()) return 0;
  const std::size_t breaks = CountBreaks(text);
  return text.back() == '\n' ? breaks : breaks + 1;
}

// Which columns a sample line holds.
struct SSampleLayout {
  bool hr, speed, cadence, altitude, power, rr, powerPair;
  // The values every sample line holds (the power pair's column is not
  // always there).
  int Columns() const { return hr + speed + cadence + altitude + power; }
};

// The numbers at the start of a line, one after another (one too large to
// fit counts too: the read refuses it).
int CountValues(std::string_view line) {
  int count = 0;
  for (int v = 0; TakeInt(line, v) != ENumber::None;) ++count;
  return count;
}

// What the sample lines held that no sample keeps.
struct SLeftOut {
  int heartRates = 0;  // outside kLowestHeartRate-kHighestHeartRate
  int values = 0;      // other values outside their column's range
  int textLines = 0;   // lines with text where a number belongs
  std::int64_t pastLength = 0;  // lines past the samples kept (SSampleStop)
};

// Where the reader stops keeping samples: after `count` of them, or (an R-R
// recording) once the beats kept reach `endMs`. The lines after it are
// counted, never made samples.
struct SSampleStop {
  std::size_t count = SIZE_MAX;
  std::int64_t endMs = INT64_MAX;
  std::int64_t clockMs = 0;  // the R-R beats kept so far
};

// The sample lines of [p, end) appended to `samples`; kBounded as for
// TakeLineInt. False for a number that does not fit. A value its column
// cannot hold is read as missing (0, marked in the sample's `Missing`) and
// counted in `leftOut`, never wrapped into another value; so is every value
// from where a line holds text instead of a number, and a column the line
// lacks.
template <bool kBounded>
bool ReadSampleLines(const char* p, const char* const end, const SSampleLayout layout,
                     std::vector<SSAMPLE>& samples, SLeftOut& leftOut, SSampleStop& stop) {
  // Copies of the layout: stores of the samples' bytes could alias anything
  // reached through a pointer, and would make the loop read it again.
  const bool hr = layout.hr, speed = layout.speed, cadence = layout.cadence;
  const bool altitude = layout.altitude, power = layout.power, rr = layout.rr;
  const bool powerPair = layout.powerPair;
  while (p < end) {
    if (samples.size() >= stop.count || stop.clockMs >= stop.endMs) {
      leftOut.pastLength += static_cast<std::int64_t>(CountLines(std::string_view(p, static_cast<std::size_t>(end - p))));
      return true;
    }
    SSAMPLE sample;
    int v = 0;
    bool text = false;
    bool absent = false;  // the column just read is not there
    // A column not there leaves 0, marked missing; so does text where a
    // number belongs, which is counted once for its line.
    auto next = [&]() -> bool {
      v = 0;
      const ENumber r = TakeLineInt<kBounded>(p, end, v);
      absent = r == ENumber::None;
      if (absent && !text) text = TextBeforeLineEnd<kBounded>(p, end);
      return r != ENumber::TooLarge;
    };
    // The value when its column can hold it, else 0 marked missing (with
    // `mark`), counted.
    auto within = [&](int low, int high, std::uint8_t mark) {
      if (absent) {
        sample.Missing |= mark;
        return 0;
      }
      if (v >= low && v <= high) return v;
      ++leftOut.values;
      sample.Missing |= mark;
      return 0;
    };
    if (hr) {
      if (!next()) return false;
      int bpm = 0;
      if (rr) {
        const int interval = within(0, 65535, 0);
        sample.RR = static_cast<std::uint16_t>(interval);
        bpm = interval != 0 ? 60000 / interval : 0;
      } else {
        bpm = v;
      }
      // The heart rates a workout accepts, as for the TCX import.
      if (bpm != 0 && (bpm < kLowestHeartRate || bpm > kHighestHeartRate)) {
        ++leftOut.heartRates;
        bpm = 0;
      }
      sample.HR = static_cast<std::uint8_t>(bpm);
    }
    if (speed) {
      if (!next()) return false;
      sample.Speed = static_cast<std::uint16_t>(within(0, 65535, SSAMPLE::kNoSpeed));
    }
    if (cadence) {
      if (!next()) return false;
      sample.Cadence = static_cast<std::uint8_t>(within(0, 255, SSAMPLE::kNoCadence));
    }
    if (altitude) {
      if (!next()) return false;
      sample.Altitude = static_cast<std::int16_t>(within(-32768, 32767, SSAMPLE::kNoAltitude));
    }
    if (power) {
      if (!next()) return false;
      sample.Power = static_cast<std::uint16_t>(within(0, 65535, SSAMPLE::kNoPower));
      if (powerPair) {
        if (!next()) return false;
        const int pair = within(0, 65535, 0);
        sample.Balance = static_cast<std::uint8_t>(pair & 0xFF);
        sample.PedallingIndex = static_cast<std::uint8_t>((pair >> 8) & 0xFF);
      }
    }
    if (text) ++leftOut.textLines;
    stop.clockMs += sample.RR;
    samples.push_back(sample);
    // Whatever else the line holds is passed over.
    p = SkipToNextLine(p, end);
  }
  return true;
}

// Whitespace-separated integers in turn; values after the first that is not
// a number stay 0. False only for a number that does not fit.
bool TakeInts(std::string_view text, int* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    int v = 0;
    const ENumber r = TakeInt(text, v);
    if (r == ENumber::TooLarge) return false;
    if (r == ENumber::None) break;
    values[i] = v;
  }
  return true;
}

bool FitsInt(std::int64_t v) {
  return v >= INT_MIN && v <= INT_MAX;
}

// "h:m:s" with an optional ".t"; parts not present stay 0. False when a
// number does not fit; `complete` tells whether h, m and s were all there.
bool TakeClock(std::string_view& text, int parts[4], bool& complete) {
  complete = false;
  std::fill(parts, parts + 4, 0);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      const char sep = i == 3 ? '.' : ':';
      if (text.empty() || text.front() != sep) break;
      text.remove_prefix(1);
    }
    const ENumber r = TakeInt(text, parts[i]);
    if (r == ENumber::TooLarge) return false;
    if (r == ENumber::None) break;
    if (i == 2) complete = true;
  }
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Clock parts a time can have: minutes and seconds 0-59, tenths 0-9, no
// part negative ("99:99:99.9" is no length).
bool IsClockTime(const int parts[4]) {
  return parts[0] >= 0 && parts[1] >= 0 && parts[1] <= 59 && parts[2] >= 0 && parts[2] <= 59 &&
         parts[3] >= 0 && parts[3] <= 9;
}

// A Date value (yyyymmdd) that names a day of the calendar: month 1-12, the
// day within its month, a year from 1 on ("20141345" is no date).
bool IsCalendarDate(int date) {
  const int year = date / 10000, month = date / 100 % 100, day = date % 100;
  return date > 0 && year >= 1 && day >= 1 && day <= GetDaysInMonth(month, year);
}

// A StartTime's hours, minutes and seconds as a clock can show them
// ("25:61:00.0" is no time of day); the fraction is not read.
bool IsTimeOfDay(const int parts[4]) {
  return parts[0] >= 0 && parts[0] <= 23 && parts[1] >= 0 && parts[1] <= 59 && parts[2] >= 0 &&
         parts[2] <= 59;
}

// The value after the first "=", or false when the line has none.
bool ValueOf(std::string_view line, std::string_view& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  value = line.substr(eq + 1);
  return true;
}

// --- Lines -----------------------------------------------------------------

// The text's lines, split at LF with a CR before it dropped. A final line end
// does not start another line.
class CLineReader {
 public:
  explicit CLineReader(std::string_view text) : m_text(text) {}

  bool AtEnd() const { return m_pos >= m_text.size(); }
  bool Next(std::string_view& line) {
    if (AtEnd()) return false;
    std::size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos) end = m_text.size();
    line = m_text.substr(m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = end + 1;
    return true;
  }
  // The text still to come.
  std::string_view Rest() const { return AtEnd() ? std::string_view() : m_text.substr(m_pos); }
  // The next line without taking it.
  bool Peek(std::string_view& line) const {
    CLineReader copy = *this;
    return copy.Next(line);
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

// Does the next line end a section: the end, an empty line, or (a file whose
// sections run together) the next section's name? An empty line is taken.
bool SectionEnds(CLineReader& lines) {
  std::string_view line;
  if (!lines.Peek(line)) return true;
  if (line.empty()) {
    lines.Next(line);
    return true;
  }
  return line.front() == '[';
}

// --- Writing ---------------------------------------------------------------

// "h:mm:ss.t" parts of a time in tenths of a second.
struct SClock {
  explicit SClock(std::int64_t tenths)
      : h(tenths / 36000), m(tenths / 600 % 60), s(tenths / 10 % 60), t(tenths % 10) {}
  long long h, m, s, t;
};

// A sample's column and the tab after it. Every column is a 16-bit value:
// at most 7 characters with its sign and tab.
constexpr std::size_t kColumnRoom = 7;

// Columns of 0-9999 as the bytes of a little-endian 8-byte word: the digits,
// first digit lowest, then the tab, and in the top byte how many bytes that
// is. A column is then one load, one 8-byte store and one add, with no
// dependency between its store and the next column's load.
constexpr std::size_t kColumnWordValues = 10000;
constexpr std::array<std::uint64_t, kColumnWordValues> kColumnWords = [] {
  std::array<std::uint64_t, kColumnWordValues> words{};
  for (std::uint32_t v = 0; v < words.size(); ++v) {
    char digits[4];
    int count = 0;
    std::uint32_t rest = v;
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    std::uint64_t word = 0;
    for (int i = 0; i < count; ++i) {
      word |= static_cast<std::uint64_t>(static_cast<unsigned char>(digits[count - 1 - i])) << (8 * i);
    }
    word |= static_cast<std::uint64_t>('\t') << (8 * count);
    word |= static_cast<std::uint64_t>(count + 1) << 56;
    words[v] = word;
  }
  return words;
}();

// Room past a line's end that a column's 8-byte store may touch.
constexpr std::size_t kColumnStoreSlack = 8;

// The column of `value` and its tab at `out`; may store up to
// kColumnStoreSlack bytes but returns the end of what it wrote. A byte-sized
// column always has its word.
template <typename T>
inline char* PutColumn(char* out, T value) {
  const unsigned v = value;
  if (std::endian::native == std::endian::little && (sizeof(T) == 1 || v < kColumnWordValues)) {
    const std::uint64_t word = kColumnWords[v];
    std::memcpy(out, &word, sizeof word);
    return out + (word >> 56);
  }
  out = std::to_chars(out, out + kColumnRoom - 1, v).ptr;
  *out++ = '\t';
  return out;
}

inline char* PutSignedColumn(char* out, int value) {
  *out = '-';
  out += value < 0 ? 1 : 0;
  return PutColumn(out, value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value));
}

// The longest sample line: six columns and the line end.
constexpr std::size_t kSampleRoom = 6 * kColumnRoom + 2;

// One sample's line (its columns by the file's layout) and "\r\n".
inline char* PutSampleLine(char* out, const SSAMPLE& s, bool rr, bool hr, bool speed, bool cadence,
                           bool altitude, bool power) {
  char* const start = out;
  if (rr) {
    out = PutColumn(out, s.RR);
  } else {
    if (hr) out = PutColumn(out, s.HR);
    if (speed) out = PutColumn(out, s.Speed);
    if (cadence) out = PutColumn(out, s.Cadence);
    if (altitude) out = PutSignedColumn(out, s.Altitude);
    if (power) {
      out = PutColumn(out, s.Power);
      out = PutColumn(out, static_cast<unsigned>(s.PedallingIndex * 256u + s.Balance));
    }
  }
  // The last column's tab becomes the line end.
  if (out != start) --out;
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

// The columns a sample line holds, as bits of a mask.
constexpr unsigned kColumnHR = 1, kColumnSpeed = 2, kColumnCadence = 4, kColumnAltitude = 8,
                   kColumnPower = 16;
// How many masks there are.
constexpr unsigned kColumnLayouts = 32;

// The word of a signed column of -9999..9999: a '-' before the digits of a
// negative value, and its length one more.
inline std::uint64_t SignedColumnWord(int value) {
  const std::uint64_t word = kColumnWords[static_cast<unsigned>(value < 0 ? -value : value)];
  const std::uint64_t negative = (word << 8) | static_cast<unsigned char>('-');
  return value < 0 ? negative + (std::uint64_t{1} << 56) + ((word >> 56) << 56) : word;
}

// The sample lines of [s, end) at `out`, each column of kColumns and the
// line end, as PutSampleLine writes them (which a line with a column out of
// the word table's range is left to). Every column's place is its line's
// start plus the lengths before it, so no column waits for the one before
// it; only the line's start carries from line to line. Needs the same room
// as PutSampleLine for each line.
template <unsigned kColumns>
char* PutSampleLines(char* out, const SSAMPLE* s, const SSAMPLE* const end) {
  constexpr bool hr = (kColumns & kColumnHR) != 0, speed = (kColumns & kColumnSpeed) != 0;
  constexpr bool cadence = (kColumns & kColumnCadence) != 0;
  constexpr bool altitude = (kColumns & kColumnAltitude) != 0, power = (kColumns & kColumnPower) != 0;
  for (; s != end; ++s) {
    if constexpr (kColumns == 0) {
      std::memcpy(out, "\r\n", 2);
      out += 2;
      continue;
    } else {
      const unsigned pair = s->PedallingIndex * 256u + s->Balance;
      // One test for every column the table may not hold.
      bool wide = false;
      if constexpr (speed) wide = wide || s->Speed >= kColumnWordValues;
      if constexpr (altitude)
        wide = wide || static_cast<unsigned>(s->Altitude + 9999) > 2 * (kColumnWordValues - 1);
      if constexpr (power) wide = wide || s->Power >= kColumnWordValues || pair >= kColumnWordValues;
      if (wide) [[unlikely]] {
        out = PutSampleLine(out, *s, false, hr, speed, cadence, altitude, power);
        continue;
      }
      std::size_t at = 0;
      auto put = [&](std::uint64_t word) {
        std::memcpy(out + at, &word, sizeof word);
        at += word >> 56;
      };
      if constexpr (hr) put(kColumnWords[s->HR]);
      if constexpr (speed) put(kColumnWords[s->Speed]);
      if constexpr (cadence) put(kColumnWords[s->Cadence]);
      if constexpr (altitude) put(SignedColumnWord(s->Altitude));
      if constexpr (power) {
        put(kColumnWords[s->Power]);
        put(kColumnWords[pair]);
      }
      // The last column's tab becomes the line end.
      std::memcpy(out + at - 1, "\r\n", 2);
      out += at + 1;
    }
  }
  return out;
}

#if defined(ZOLM_HRM_VECTOR_WRITER)
// --- Sample lines four at a time --------------------------------------------
// Each line is first laid out in a 32-byte frame: every column's number as
// four digits (the altitude's sign before its own), the tab after it, and
// "\r\n" at the end. A 64-bit mask then says which bytes of two frames the
// lines hold (no leading zeros, a sign only when negative, no column the
// file does not have, no tab after the last column), and one compress packs
// them. Four samples fill two frames; their digits come from one division
// by 100 and two table lookups of the quotients and remainders.

static_assert(sizeof(SSAMPLE) == 14 && offsetof(SSAMPLE, Speed) == 2 &&
                  offsetof(SSAMPLE, Cadence) == 4 && offsetof(SSAMPLE, Altitude) == 6 &&
                  offsetof(SSAMPLE, Power) == 8 && offsetof(SSAMPLE, Balance) == 10 &&
                  offsetof(SSAMPLE, PedallingIndex) == 11,
              "the frame tables read the samples' bytes where these fields lie");

// Where a line's columns lie in its frame, in the order written: heart
// rate, speed, cadence, altitude, power, the balance/pedalling pair.
constexpr int kFrameColumns = 6;
constexpr int kFrameDigits[kFrameColumns] = {0, 5, 10, 16, 21, 26};
constexpr int kFrameSign = 15;
constexpr int kFrameBytes = 32;
// The 16-bit lanes holding four lines' columns.
constexpr int kFrameLanes = 4 * kFrameColumns;
// A threshold no key reaches: the byte is never written.
constexpr std::uint8_t kNeverWritten = 255;

struct SFrameTables {
  // A 64-byte block of four samples -> their columns in 16-bit lanes (the
  // high byte of heart rate and cadence left zero).
  std::uint8_t fieldIndex[64];
  std::uint64_t fieldBytes;
  // The quotients by 100 (bytes 0-23) and the remainders (24-47) in bytes.
  std::uint8_t packIndex[64];
  // x / 10 and x % 10 for x below 100, as table lookups.
  std::uint8_t tens[128];
  std::uint8_t ones[128];
  // The tens and ones digits -> the frames of lines 0-1 and of lines 2-3.
  std::uint8_t digitIndex[2][64];
  // The quotients (0-63) and the capped numbers (64-127) -> the key deciding
  // each frame byte.
  std::uint8_t keyIndex[2][64];
  // Added to the frames: '0' on digits, the tabs, the sign, the line ends.
  std::uint8_t frameChars[64];
};

constexpr SFrameTables MakeFrameTables() {
  SFrameTables t{};
  constexpr int kFieldOffset[kFrameColumns] = {0, 2, 4, 6, 8, 10};
  constexpr bool kWideField[kFrameColumns] = {false, true, false, true, true, true};
  for (int line = 0; line < 4; ++line) {
    for (int c = 0; c < kFrameColumns; ++c) {
      const int lane = kFrameColumns * line + c;
      const int at = static_cast<int>(sizeof(SSAMPLE)) * line + kFieldOffset[c];
      t.fieldIndex[2 * lane] = static_cast<std::uint8_t>(at);
      t.fieldBytes |= std::uint64_t{1} << (2 * lane);
      if (kWideField[c]) {
        t.fieldIndex[2 * lane + 1] = static_cast<std::uint8_t>(at + 1);
        t.fieldBytes |= std::uint64_t{1} << (2 * lane + 1);
      }
    }
  }
  for (std::uint8_t& index : t.packIndex) index = 2 * 31 + 1;  // a high byte: zero
  for (int lane = 0; lane < kFrameLanes; ++lane) {
    t.packIndex[lane] = static_cast<std::uint8_t>(2 * lane);
    t.packIndex[kFrameLanes + lane] = static_cast<std::uint8_t>(64 + 2 * lane);
  }
  for (int x = 0; x < 100; ++x) {
    t.tens[x] = static_cast<std::uint8_t>(x / 10);
    t.ones[x] = static_cast<std::uint8_t>(x % 10);
  }
  for (int half = 0; half < 2; ++half) {
    for (std::uint8_t& index : t.digitIndex[half]) index = 63;  // a zero byte of the tens
    for (int l = 0; l < 2; ++l) {
      const int line = 2 * half + l, base = kFrameBytes * l;
      for (int c = 0; c < kFrameColumns; ++c) {
        const int lane = kFrameColumns * line + c, at = base + kFrameDigits[c];
        t.digitIndex[half][at + 0] = static_cast<std::uint8_t>(lane);
        t.digitIndex[half][at + 1] = static_cast<std::uint8_t>(64 + lane);
        t.digitIndex[half][at + 2] = static_cast<std::uint8_t>(kFrameLanes + lane);
        t.digitIndex[half][at + 3] = static_cast<std::uint8_t>(64 + kFrameLanes + lane);
        t.keyIndex[half][at] = static_cast<std::uint8_t>(2 * lane);
        for (int j = 1; j < 4; ++j) t.keyIndex[half][at + j] = static_cast<std::uint8_t>(64 + 2 * lane);
        if (c == 3) t.keyIndex[half][base + kFrameSign] = static_cast<std::uint8_t>(64 + 2 * lane + 1);
      }
    }
  }
  for (int l = 0; l < 2; ++l) {
    const int base = kFrameBytes * l;
    for (int c = 0; c < kFrameColumns; ++c) {
      for (int j = 0; j < 4; ++j) t.frameChars[base + kFrameDigits[c] + j] = '0';
      if (c + 1 < kFrameColumns) t.frameChars[base + kFrameDigits[c] + 4] = '\t';
    }
    t.frameChars[base + kFrameSign] = '-';
    t.frameChars[base + 30] = '\r';
    t.frameChars[base + 31] = '\n';
  }
  return t;
}

constexpr SFrameTables kFrame = MakeFrameTables();

// What each byte's key must reach for two frames of lines with `columns`
// to hold it: the thousands digit when the quotient by 100 reaches 10, the
// hundreds and tens when the number reaches 100 and 10, the ones always,
// the sign when the altitude is negative, a tab after every column but the
// last, the line end always; kNeverWritten for the rest.
struct SFrameThresholds {
  std::uint8_t at[64];
  std::uint64_t written;  // the bytes whose threshold is not kNeverWritten
};

constexpr SFrameThresholds FrameThresholds(unsigned columns) {
  SFrameThresholds t{};
  const bool present[kFrameColumns] = {(columns & kColumnHR) != 0,       (columns & kColumnSpeed) != 0,
                                       (columns & kColumnCadence) != 0,  (columns & kColumnAltitude) != 0,
                                       (columns & kColumnPower) != 0,    (columns & kColumnPower) != 0};
  int last = -1;
  for (int c = 0; c < kFrameColumns; ++c) {
    if (present[c]) last = c;
  }
  for (int l = 0; l < 2; ++l) {
    const int base = kFrameBytes * l;
    for (int i = 0; i < kFrameBytes; ++i) t.at[base + i] = kNeverWritten;
    for (int c = 0; c < kFrameColumns; ++c) {
      if (!present[c]) continue;
      const int at = base + kFrameDigits[c];
      t.at[at] = 10;
      t.at[at + 1] = 100;
      t.at[at + 2] = 10;
      t.at[at + 3] = 0;
      if (c == 3) t.at[base + kFrameSign] = 1;
      if (c != last) t.at[at + 4] = 0;
    }
    t.at[base + 30] = t.at[base + 31] = 0;
  }
  for (int i = 0; i < 64; ++i) {
    if (t.at[i] != kNeverWritten) t.written |= std::uint64_t{1} << i;
  }
  return t;
}

template <std::size_t... kLayouts>
constexpr std::array<SFrameThresholds, sizeof...(kLayouts)> AllFrameThresholds(
    std::index_sequence<kLayouts...>) {
  return {FrameThresholds(static_cast<unsigned>(kLayouts))...};
}

constexpr std::array<SFrameThresholds, kColumnLayouts> kFrameThresholds =
    AllFrameThresholds(std::make_index_sequence<kColumnLayouts>());

#define ZOLM_VECTOR_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))

ZOLM_VECTOR_TARGET inline __m512i Load64(const void* p) {
  return _mm512_loadu_si512(p);
}

// Whether this processor runs PutSampleLinesVector, and the environment
// does not force the portable writer (ZOLM_HRM_PORTABLE_WRITER set to
// anything but "0", so a run on a processor that has the instructions can
// check the portable writer too). The variable is read at each write.
bool HasVectorWriter() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi") &&
                          __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
  const char* forced = std::getenv("ZOLM_HRM_PORTABLE_WRITER");
  return has && !(forced && *forced && std::strcmp(forced, "0") != 0);
}

// The sample lines of [s, end) with `columns` at `out`, as PutSampleLine
// writes them; four lines with a number out of -9999..9999 are left to it.
// Needs the same room as PutSampleLine for each line: a 64-byte store
// reaches at most 128 bytes past the lines before it while five or more
// remain.
ZOLM_VECTOR_TARGET
char* PutSampleLinesVector(char* out, const SSAMPLE* s, const SSAMPLE* const end, unsigned columns) {
  const bool hr = (columns & kColumnHR) != 0, speed = (columns & kColumnSpeed) != 0;
  const bool cadence = (columns & kColumnCadence) != 0, altitude = (columns & kColumnAltitude) != 0;
  const bool power = (columns & kColumnPower) != 0;
  const SFrameThresholds& thresholds = kFrameThresholds[columns];
  // The lanes of the columns the file has, for the range test.
  __mmask32 lanes = 0;
  for (int line = 0; line < 4; ++line) {
    const __mmask32 line_lanes = (hr ? 1u : 0u) | (speed ? 2u : 0u) | (cadence ? 4u : 0u) |
                                 (altitude ? 8u : 0u) | (power ? 0x30u : 0u);
    lanes |= line_lanes << (kFrameColumns * line);
  }
  constexpr __mmask32 kAltitudeLanes = (1u << 3) | (1u << 9) | (1u << 15) | (1u << 21);
  const __mmask64 fieldBytes = kFrame.fieldBytes, written = thresholds.written;
  const __m512i fieldIndex = Load64(kFrame.fieldIndex), packIndex = Load64(kFrame.packIndex);
  const __m512i tensLow = Load64(kFrame.tens), tensHigh = Load64(kFrame.tens + 64);
  const __m512i onesLow = Load64(kFrame.ones), onesHigh = Load64(kFrame.ones + 64);
  const __m512i digits0 = Load64(kFrame.digitIndex[0]), digits1 = Load64(kFrame.digitIndex[1]);
  const __m512i keys0 = Load64(kFrame.keyIndex[0]), keys1 = Load64(kFrame.keyIndex[1]);
  const __m512i chars = Load64(kFrame.frameChars), threshold = Load64(thresholds.at);
  const __m512i zero = _mm512_setzero_si512();
  __m512i limit = _mm512_set1_epi16(9999), by100 = _mm512_set1_epi16(5243);
  __m512i hundred = _mm512_set1_epi16(100), cap = _mm512_set1_epi16(254);
  __m512i sign = _mm512_set1_epi16(0x100);
  // Kept in registers: the compiler would otherwise rebuild each in the
  // loop, and turn the multiplication by 100 into five shifts and adds.
  asm("" : "+v"(limit), "+v"(by100), "+v"(hundred), "+v"(cap), "+v"(sign));
  // Four samples are 56 bytes: a 64-byte load needs a fifth after them.
  for (; end - s > 4; s += 4) {
    __m512i v = _mm512_maskz_permutexvar_epi8(fieldBytes, fieldIndex, Load64(s));
    const __mmask32 negative = _mm512_mask_cmplt_epi16_mask(kAltitudeLanes, v, zero);
    v = _mm512_mask_abs_epi16(v, kAltitudeLanes, v);
    if (_mm512_mask_cmpgt_epu16_mask(lanes, v, limit) != 0) [[unlikely]] {
      for (int i = 0; i < 4; ++i) out = PutSampleLine(out, s[i], false, hr, speed, cadence, altitude, power);
      continue;
    }
    // v = 100 * high + low; (v * 5243) >> 19 is v / 100 for v below 43699.
    const __m512i high = _mm512_srli_epi16(_mm512_mulhi_epu16(v, by100), 3);
    const __m512i low = _mm512_sub_epi16(v, _mm512_mullo_epi16(high, hundred));
    // The keys: the thousands digit is there when high reaches 10, the
    // hundreds and tens when v (capped below kNeverWritten) reaches 100 and
    // 10; a negative altitude's high byte is 1.
    const __m512i capped = _mm512_min_epu16(v, cap);
    const __m512i small = _mm512_mask_add_epi16(capped, negative, capped, sign);
    const __m512i packed = _mm512_permutex2var_epi8(high, packIndex, low);
    const __m512i tens = _mm512_permutex2var_epi8(tensLow, packed, tensHigh);
    const __m512i ones = _mm512_permutex2var_epi8(onesLow, packed, onesHigh);
    const __m512i frame0 = _mm512_add_epi8(_mm512_permutex2var_epi8(tens, digits0, ones), chars);
    const __m512i frame1 = _mm512_add_epi8(_mm512_permutex2var_epi8(tens, digits1, ones), chars);
    const __mmask64 keep0 =
        _mm512_mask_cmpge_epu8_mask(written, _mm512_permutex2var_epi8(high, keys0, small), threshold);
    const __mmask64 keep1 =
        _mm512_mask_cmpge_epu8_mask(written, _mm512_permutex2var_epi8(high, keys1, small), threshold);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep0, frame0));
    out += _mm_popcnt_u64(keep0);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep1, frame1));
    out += _mm_popcnt_u64(keep1);
  }
  for (; s != end; ++s) out = PutSampleLine(out, *s, false, hr, speed, cadence, altitude, power);
  return out;
}
#endif

using PutSampleLinesFn = char* (*)(char*, const SSAMPLE*, const SSAMPLE*);

template <std::size_t... kLayouts>
constexpr std::array<PutSampleLinesFn, sizeof...(kLayouts)> SampleLineWriters(
    std::index_sequence<kLayouts...>) {
  return {&PutSampleLines<static_cast<unsigned>(kLayouts)>...};
}

// PutSampleLines for each mask of columns.
constexpr std::array<PutSampleLinesFn, kColumnLayouts> kSampleLineWriters =
    SampleLineWriters(std::make_index_sequence<kColumnLayouts>());

// A line of numbers built without printf, for the laps' rows (five for every
// lap): what "%d", "%lld" and "%02lld" give, and "\r\n" at the end.
class CNumberLine {
 public:
  CNumberLine& Text(std::string_view text) {
    std::memcpy(m_data + m_size, text.data(), text.size());
    m_size += text.size();
    return *this;
  }
  CNumberLine& Number(long long value) {
    m_size = static_cast<std::size_t>(std::to_chars(m_data + m_size, m_data + sizeof m_data, value).ptr - m_data);
    return *this;
  }
  // Two digits at least, as "%02lld": a negative number has them already.
  CNumberLine& TwoDigits(long long value) {
    if (value >= 0 && value < 10) m_data[m_size++] = '0';
    return Number(value);
  }
  // At least `width` characters, zeros before the digits, as "%0*d": a
  // negative number's zeros come after its sign.
  CNumberLine& Digits(long long value, int width) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = digits;
    if (*first == '-') m_data[m_size++] = *first++;
    for (long long n = end - digits; n < width; ++n) m_data[m_size++] = '0';
    return Text(std::string_view(first, static_cast<std::size_t>(end - first)));
  }
  CNumberLine& TabNumber(long long value) { return Text("\t").Number(value); }
  std::string_view End() {
    Text("\r\n");
    return {m_data, m_size};
  }

 private:
  // The longest row: six numbers of up to 20 characters, their tabs and the
  // line end.
  char m_data[160];
  std::size_t m_size = 0;
};

// Line breaks inside a value would start new lines (and sections) in the
// file; they are written as blanks.
std::string OneLine(const std::string& value) {
  std::string text = value;
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

// The text being written: one block, grown when a guess was short, its
// bytes never cleared first.
class CHrmTextBuffer {
 public:
  explicit CHrmTextBuffer(std::size_t capacity)
      : m_data(new char[capacity]), m_capacity(capacity) {}

  void Append(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    m_size += text.size();
  }
  // Where up to `size` more bytes go; Commit tells where they ended.
  char* Room(std::size_t size) {
    if (m_capacity - m_size < size) {
      const std::size_t capacity = std::max(m_capacity * 2, m_size + size);
      std::unique_ptr<char[]> data(new char[capacity]);
      std::memcpy(data.get(), m_data.get(), m_size);
      m_data = std::move(data);
      m_capacity = capacity;
    }
    return m_data.get() + m_size;
  }
  void Commit(const char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }
  std::string_view Text() const { return {m_data.get(), m_size}; }

 private:
  std::unique_ptr<char[]> m_data;
  std::size_t m_capacity;
  std::size_t m_size = 0;
};

// --- Reading ---------------------------------------------------------------

// The lines after the last sample kept, as ReadSamples would count them in
// the text: blank lines at the end are none, and a last line without a line
// end that holds fewer values than the columns is what a cut file ends
// with. Fed a block at a time; holds only the head of the last line.
struct CHrmFile::SHrmTextTail {
  static constexpr std::size_t kHeadLimit = 4096;
  std::int64_t newlines = 0;
  std::int64_t newlinesBeforeFilled = -1;  // before the last non-blank byte
  bool lastLineFilled = false;             // a non-blank byte after the last LF
  std::string lastLineHead;
  char lastByte = '\n';

  void Add(std::string_view block) {
    if (block.empty()) return;
    const std::int64_t here = static_cast<std::int64_t>(CountBreaks(block));
    const std::size_t filled = block.find_last_not_of(" \t\v\f\r\n");
    const std::size_t lastBreak = block.rfind('\n');
    if (filled != std::string_view::npos)
      newlinesBeforeFilled =
          newlines + here - static_cast<std::int64_t>(std::count(block.begin() + static_cast<std::ptrdiff_t>(filled), block.end(), '\n'));
    if (lastBreak != std::string_view::npos) {
      lastLineHead.assign(block.substr(lastBreak + 1, kHeadLimit));
      lastLineFilled = filled != std::string_view::npos && filled > lastBreak;
    } else {
      if (lastLineHead.size() < kHeadLimit)
        lastLineHead.append(block.substr(0, kHeadLimit - lastLineHead.size()));
      lastLineFilled = lastLineFilled || filled != std::string_view::npos;
    }
    newlines += here;
    lastByte = block.back();
  }
  // Whether any line holds more than blanks.
  bool Filled() const { return newlinesBeforeFilled >= 0; }
  std::int64_t Lines(int columns) const {
    if (!Filled()) return 0;
    if (!lastLineFilled) return newlinesBeforeFilled + 1;
    const bool partLine = lastByte != '\r';
    return newlines + ((partLine && CountValues(lastLineHead) < columns) ? 0 : 1);
  }
};

bool CHrmFile::ReadHrm() {
  // Without the samples past the length, the text is held only up to the
  // last sample the length covers: a file of hours behind a header of
  // minutes costs the memory of its minutes.
  if (!m_bKeepSamplesPastLength) {
    const int fd = ::open(GetFilePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      bool read = false;
      try {
        read = ReadHrmUpToLength(fd);
      } catch (const std::bad_alloc&) {
        read = false;
      }
      ::close(fd);
      return read;
    }
  }
  std::string text;
  try {
    if (!ReadAll(text)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return ParseHrm(text);
}

bool CHrmFile::ReadHrmUpToLength(int fd) {
  constexpr std::size_t kBlock = std::size_t{256} << 10;
  std::unique_ptr<char[]> block(new char[kBlock]);
  bool atEnd = false;
  // The next block of the file; false on a read error.
  auto readBlock = [&](std::string_view& got) {
    for (;;) {
      const ssize_t n = ::read(fd, block.get(), kBlock);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      atEnd = n == 0;
      got = std::string_view(block.get(), static_cast<std::size_t>(n));
      return true;
    }
  };
  std::string text;
  std::string_view got;
  // The header, to the line end of its [HRData] line.
  std::size_t samplesAt = std::string::npos;
  std::size_t searched = 0;
  while (samplesAt == std::string::npos && !atEnd) {
    if (!readBlock(got)) return false;
    text.append(got);
    for (std::size_t at = text.find("[HRData]", searched); at != std::string::npos;
         at = text.find("[HRData]", at + 1)) {
      if (at > 0 && text[at - 1] != '\n') continue;
      const std::size_t lineEnd = text.find('\n', at);
      if (lineEnd != std::string::npos) samplesAt = lineEnd + 1;
      break;
    }
    if (samplesAt == std::string::npos) {
      const std::size_t lineStart = text.rfind('\n');
      searched = lineStart == std::string::npos ? 0 : lineStart;
    }
  }
  // The samples the length covers, from the header alone.
  std::size_t keep = SIZE_MAX;
  if (samplesAt != std::string::npos && ParseHrm(std::string_view(text).substr(0, samplesAt))) {
    const int recorded = GetRecordingEnd();
    if (recorded > 0 && m_nInterval > 0 && m_nInterval != kRRInterval)
      keep = static_cast<std::size_t>(IntervalSamplesCovering(recorded, m_nInterval));
  }
  if (keep == SIZE_MAX) {
    while (!atEnd) {
      if (!readBlock(got)) return false;
      text.append(got);
    }
    return ParseHrm(text);
  }
  // The sample lines kept; the text is cut after the last of them and the
  // rest only counted.
  std::size_t lines = 0;
  std::size_t at = samplesAt;
  std::size_t cut = std::string::npos;
  for (;;) {
    while (lines < keep) {
      const std::size_t lineEnd = text.find('\n', at);
      if (lineEnd == std::string::npos) break;
      ++lines;
      at = lineEnd + 1;
    }
    if (lines == keep) {
      cut = at;
      break;
    }
    if (atEnd) break;
    if (!readBlock(got)) return false;
    text.append(got);
  }
  SHrmTextTail tail;
  if (cut != std::string::npos) {
    tail.Add(std::string_view(text).substr(cut));
    text.resize(cut);
    while (!atEnd) {
      if (!readBlock(got)) return false;
      tail.Add(got);
    }
  }
  m_pTextTail = &tail;
  const bool read = ParseHrm(text);
  m_pTextTail = nullptr;
  return read;
}

bool CHrmFile::ParseHrm(std::string_view text) {
  try {
    ResetModel();
    CLineReader lines(text);
    std::string_view line;
    bool haveParams = false;
    while (lines.Next(line)) {
      if (line.empty() || line.front() != '[') continue;

      if (StartsWith(line, "[Params]")) {
        haveParams = true;
        while (!SectionEnds(lines)) {
          lines.Next(line);
          if (!ReadParamsLine(line)) return false;
        }
        m_strDate = FormatSystemTimeShortDate(m_stStart);
        std::string timeText;
        m_strStartTime = Locale().FormatTimeOfDay(m_stStart, true, timeText) ? timeText : "";
      } else if (StartsWith(line, "[HRZones]")) {
        while (!SectionEnds(lines)) {
          lines.Next(line);
          int v = 0;
          std::string_view rest = line;
          const ENumber r = TakeInt(rest, v);
          if (r == ENumber::TooLarge || (r == ENumber::Ok && v < 0)) return false;
          m_zoneLimits.push_back(static_cast<UINT>(v));
        }
      } else if (StartsWith(line, "[IntTimes]")) {
        m_laps.clear();
        m_lapMetres.clear();
        while (!SectionEnds(lines)) {
          std::string_view rows[5];
          for (std::string_view& row : rows) {
            // A lap is always five rows.
            if (!lines.Next(row) || row.empty()) return false;
          }
          if (!ReadLapRows(rows)) return false;
        }
      } else if (StartsWith(line, "[Trip]")) {
        int* const targets[8] = {&m_nTripDistance,    &m_nTripAscent,      nullptr,
                                 &m_nTripAvgAltitude, &m_nTripMaxAltitude, &m_nTripAvgSpeed,
                                 &m_nTripMaxSpeed,    &m_nTripOdometer};
        for (int* target : targets) {
          if (SectionEnds(lines)) break;
          lines.Next(line);
          if (target != nullptr && !TakeInts(line, target, 1)) return false;
        }
      } else if (StartsWith(line, "[HRData]")) {
        // Every line to the end is a sample, an empty one included.
        if (!ReadSamples(lines.Rest()) || !haveParams) return false;
        m_bIncomplete = SamplesEndBeforeLength(GetSampleTenths(), m_nInterval, m_nLength);
        return true;
      }
    }
    // No samples section: not a heart-rate file, or one cut short.
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CHrmFile::ReadParamsLine(std::string_view line) {
  std::string_view value;
  if (!ValueOf(line, value)) return true;
  int parts[4];
  bool complete = false;
  auto readInt = [&](int& target) { return TakeInts(value, &target, 1); };

  if (StartsWith(line, "Version")) {
    m_strVersion = LegacyToUtf8(value);
  } else if (StartsWith(line, "Monitor")) {
    return readInt(m_nMonitor);
  } else if (StartsWith(line, "Mode")) {
    m_bHR = 1;
    m_bCadence = !value.empty() && value[0] == '1';
  } else if (StartsWith(line, "SMode")) {
    auto digit = [&](std::size_t n) { return value.size() >= n && value[n - 1] == '1' ? 1 : 0; };
    m_bHR = 1;
    m_bSpeed = digit(1);
    m_bCadence = digit(2);
    m_bAltitude = digit(3);
    m_bPowerBalance = digit(5);
    m_bPedallingIndex = digit(6);
    m_bPower = m_bViewerLayout ? digit(4) : digit(4) || digit(5) || digit(6) ? 1 : 0;
    m_bUSUnits = digit(8);
  } else if (StartsWith(line, "Date")) {
    int date = 0;
    if (!readInt(date)) return false;
    // The year must fit the start's 16-bit member.
    if (date < 0 || date / 10000 > 65535) return false;
    // A start no calendar has would become a workout of another day.
    if (!IsCalendarDate(date)) return false;
    m_stStart.wYear = static_cast<WORD>(date / 10000);
    m_stStart.wMonth = static_cast<WORD>(date / 100 % 100);
    m_stStart.wDay = static_cast<WORD>(date % 100);
  } else if (StartsWith(line, "StartTime")) {
    if (!TakeClock(value, parts, complete)) return false;
    for (int i = 0; i < 3; ++i) {
      if (parts[i] < 0 || parts[i] > 65535) return false;
    }
    if (!IsTimeOfDay(parts)) return false;
    m_stStart.wHour = static_cast<WORD>(parts[0]);
    m_stStart.wMinute = static_cast<WORD>(parts[1]);
    m_stStart.wSecond = static_cast<WORD>(parts[2]);
  } else if (StartsWith(line, "Length")) {
    m_strLength = LegacyToUtf8(value);
    if (!TakeClock(value, parts, complete) || !IsClockTime(parts)) return false;
    const std::int64_t length =
        (static_cast<std::int64_t>(parts[0]) * 3600 + static_cast<std::int64_t>(parts[1]) * 60 +
         parts[2]) * 10 + parts[3];
    if (!FitsInt(length)) return false;
    m_nLength = static_cast<int>(length);
  } else if (StartsWith(line, "Interval")) {
    return readInt(m_nInterval);
  } else if (StartsWith(line, "Lower") || StartsWith(line, "Upper")) {
    std::string_view digits = line.substr(5);
    int pair = 0;
    // Only pairs 1-3 exist; a line naming another is ignored.
    if (TakeInt(digits, pair) != ENumber::Ok || pair < 1 || pair > 3) return true;
    SHRLIMIT& limit = m_limits[static_cast<std::size_t>(pair - 1)];
    return readInt(line[0] == 'L' ? limit.Lower : limit.Upper);
  } else if (StartsWith(line, "Timer")) {
    std::string_view digits = line.substr(5);
    int timer = 0;
    if (TakeInt(digits, timer) != ENumber::Ok || timer < 1 || timer > 3) return true;
    if (!TakeClock(value, parts, complete)) return false;
    const std::int64_t seconds = static_cast<std::int64_t>(parts[0]) * 3600 +
                                 static_cast<std::int64_t>(parts[1]) * 60 + parts[2];
    if (!FitsInt(seconds)) return false;
    m_nTimer[timer - 1] = static_cast<int>(seconds);
  } else if (StartsWith(line, "MaxHR")) {
    return readInt(m_nMaxHR);
  } else if (StartsWith(line, "RestHR")) {
    return readInt(m_nRestHR);
  } else if (StartsWith(line, "VO2max")) {
    return readInt(m_nVO2max);
  } else if (StartsWith(line, "Weight")) {
    return readInt(m_nWeight);
  } else if (StartsWith(line, "Calories")) {
    return readInt(m_nCalories);
  } else if (StartsWith(line, "Name")) {
    m_strName = LegacyToUtf8(value);
  }
  return true;
}

bool CHrmFile::ReadLapRows(const std::string_view (&rows)[5]) {
  SLAP lap;
  std::string_view text = rows[0];
  int parts[4];
  bool complete = false;
  if (!TakeClock(text, parts, complete) || !complete) return false;
  const std::int64_t end = parts[3] + static_cast<std::int64_t>(parts[2]) * 10 +
                           static_cast<std::int64_t>(parts[1]) * 600 +
                           static_cast<std::int64_t>(parts[0]) * 36000;
  if (!FitsInt(end)) return false;
  // Lap ends count from the start and never go back: a damaged file.
  if (end < 0 || (!m_laps.empty() && end < m_laps.back()[SLAP::kEndTime])) return false;
  lap[SLAP::kEndTime] = static_cast<int>(end);
  if (!TakeInts(text, &lap.e[1], 4) || !TakeInts(rows[1], &lap.e[5], 6) ||
      !TakeInts(rows[2], &lap.e[11], 5) || !TakeInts(rows[3], &lap.e[16], 5))
    return false;
  // The file holds the lap distance in metres in either unit system (a
  // monitor in US units writes its speeds in mph but this column in metres,
  // as its own speed samples show); the model keeps tenths of a km.
  m_lapMetres.push_back(lap[SLAP::kDistance]);
  lap[SLAP::kDistance] = RoundToInt(lap[SLAP::kDistance] / 100.0);
  m_laps.push_back(lap);
  return true;
}

std::string CHrmFile::DescribeReadFailure(const std::string& path, bool raw) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return "The file cannot be read.";
  std::string bytes;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return "The file cannot be read.";
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return "The file is empty.";
  if (raw)
    return "The file is not a raw monitor file (.hrb), or it is cut short or damaged.";
  if (bytes.find("[Params]") == std::string::npos)
    return "The file is not a heart-rate file (.hrm): it has no [Params] section.";
  if (bytes.find("[HRData]") == std::string::npos)
    return "The file is cut short: it ends before its samples ([HRData]).";
  // A length that is no time, or a start no calendar has, named as the
  // file writes it.
  CLineReader lines(bytes);
  std::string_view line;
  while (lines.Next(line) && !StartsWith(line, "[HRData]")) {
    std::string_view value;
    if (!ValueOf(line, value)) continue;
    std::string_view rest = value;
    int parts[4];
    bool complete = false;
    if (StartsWith(line, "Length")) {
      if (TakeClock(rest, parts, complete) && !IsClockTime(parts))
        return "The file's length (" + LegacyToUtf8(line) + ") is not a time.";
    } else if (StartsWith(line, "StartTime")) {
      if (TakeClock(rest, parts, complete) && !IsTimeOfDay(parts))
        return "The file's start time (" + LegacyToUtf8(line) + ") is not a time of day.";
    } else if (StartsWith(line, "Date")) {
      int date = 0;
      if (TakeInt(rest, date) == ENumber::Ok && !IsCalendarDate(date))
        return "The file's start date (" + LegacyToUtf8(line) + ") is not a day of the calendar.";
    }
  }
  return "The file holds a value that cannot be read or does not fit.";
}

std::string CHrmFile::DescribeLeftOutValues() const {
  std::string text;
  auto add = [&text](const std::string& sentence) {
    if (!text.empty()) text += '\n';
    text += sentence;
  };
  const std::string range =
      std::to_string(kLowestHeartRate) + " to " + std::to_string(kHighestHeartRate) + " bpm";
  if (m_nLeftOutHeartRates == 1)
    add("1 heart rate of the file lies outside " + range +
        ": it was read as missing and counts in no average.");
  else if (m_nLeftOutHeartRates > 1)
    add(std::to_string(m_nLeftOutHeartRates) + " heart rates of the file lie outside " + range +
        ": they were read as missing and count in no average.");
  if (m_nLeftOutValues == 1)
    add("1 sample value of the file lies outside what its column can hold: it was read as "
        "missing.");
  else if (m_nLeftOutValues > 1)
    add(std::to_string(m_nLeftOutValues) +
        " sample values of the file lie outside what their columns can hold: they were read as "
        "missing.");
  if (m_nTextSampleLines == 1)
    add("1 sample line of the file holds text instead of numbers: its values were read as "
        "missing.");
  else if (m_nTextSampleLines > 1)
    add(std::to_string(m_nTextSampleLines) +
        " sample lines of the file hold text instead of numbers: their values were read as "
        "missing.");
  if (const std::string rows = DescribeLapRowReadings(*this); !rows.empty()) add(rows);
  const std::int64_t past = GetSamplesPastEndToTell();
  if (past == 1)
    add("1 sample of the file lies past its length (" + m_strLength +
        "): it counts in no figure of the workout.");
  else if (past > 1)
    add(std::to_string(past) + " samples of the file lie past its length (" + m_strLength +
        "): they count in no figure of the workout.");
  return text;
}

bool CHrmFile::ReadSamples(std::string_view text) {
  const SSampleLayout layout{m_bHR != 0,
                             m_bSpeed != 0,
                             m_bCadence != 0,
                             m_bAltitude != 0,
                             m_bPower != 0,
                             m_nInterval == kRRInterval,
                             !m_bViewerLayout || (m_bPowerBalance && m_bPedallingIndex)};
  // Blank lines after the last sample are the file's end, no samples: the
  // text ends with the line end of its last line that holds anything.
  // (Not where lines that hold more follow the text held.)
  const bool tailFilled = m_pTextTail != nullptr && m_pTextTail->Filled();
  const std::size_t filled = text.find_last_not_of(" \t\v\f\r\n");
  if (tailFilled) {
    // The text held ends with the line end of the last sample kept.
  } else if (filled == std::string_view::npos) {
    text = {};
  } else if (const std::size_t lineEnd = text.find('\n', filled);
             lineEnd != std::string_view::npos) {
    text = text.substr(0, lineEnd + 1);
  }
  // Room for every line; where the reader stops at the length, for the
  // samples it keeps at most (counting the lines would read the whole
  // mapping; an R-R recording grows as it is read).
  if (m_bKeepSamplesPastLength)
    m_samples.reserve(CountLines(text));
  else if (m_nInterval > 0 && m_nInterval != kRRInterval && GetRecordingEnd() > 0)
    m_samples.reserve(std::min<std::size_t>(
        static_cast<std::size_t>(IntervalSamplesCovering(GetRecordingEnd(), m_nInterval)), text.size() / 2 + 1));
  // Up to the last LF the scans need no bounds; a last line without an LF
  // is read with them.
  const std::size_t lastBreak = text.rfind('\n');
  const std::size_t split = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  // A last line without a line end that holds fewer values than the
  // columns is what a cut file ends with: not a sample.
  const std::string_view last = text.substr(split);
  const bool partLine = last.empty() || last.back() != '\r';
  if (partLine && CountValues(last) < layout.Columns()) text = text.substr(0, split);
  const char* const begin = text.data();
  SLeftOut leftOut;
  // Where samples past the length are not kept, the reader stops at the
  // last one the length covers (GetCoveredSampleCount) and counts the rest.
  SSampleStop stop;
  if (const int recorded = GetRecordingEnd(); !m_bKeepSamplesPastLength && recorded > 0) {
    if (m_nInterval == kRRInterval)
      stop.endMs = std::int64_t{recorded} * 100;
    else if (m_nInterval > 0)
      stop.count = static_cast<std::size_t>(IntervalSamplesCovering(recorded, m_nInterval));
  }
  if (!ReadSampleLines<false>(begin, begin + split, layout, m_samples, leftOut, stop) ||
      !ReadSampleLines<true>(begin + split, begin + text.size(), layout, m_samples, leftOut, stop))
    return false;
  m_nLeftOutHeartRates = leftOut.heartRates;
  m_nLeftOutValues = leftOut.values;
  m_nTextSampleLines = leftOut.textLines;
  if (tailFilled) leftOut.pastLength += m_pTextTail->Lines(layout.Columns());
  m_nSamplesPastLength = leftOut.pastLength;
  // One that holds them all may still end inside its last number ("523" cut
  // to "5"): in a file whose samples end before its length, it is no sample
  // either.
  if (partLine && text.size() > split && leftOut.pastLength == 0 &&
      SamplesEndBeforeLength(GetSampleTenths(), m_nInterval, m_nLength))
    m_samples.pop_back();
  return true;
}

// --- Writing ---------------------------------------------------------------

bool CHrmFile::s_bVectorSampleWriter = true;

bool CHrmFile::HasVectorSampleWriter() {
#if defined(ZOLM_HRM_VECTOR_WRITER)
  return HasVectorWriter();
#else
  return false;
#endif
}

bool CHrmFile::WriteText(std::string_view text) {
  if (m_pTextOut != nullptr) {
    m_pTextOut->Append(text);
    return true;
  }
  return Write(text);
}

bool CHrmFile::WriteLine(const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  bool ok = length >= 0;
  if (ok && static_cast<std::size_t>(length) < sizeof small) {
    ok = WriteText(std::string_view(small, static_cast<std::size_t>(length)));
  } else if (ok) {
    // A long line (a long Name) is written whole.
    std::string big(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    big.resize(static_cast<std::size_t>(length));
    ok = WriteText(big);
  }
  va_end(again);
  return WriteText("\r\n") && ok;
}

bool CHrmFile::WriteHrm() {
  // The whole text is built in memory and handed to the file in one write
  // (writes in pieces cost the file system more than the copy they save).
  bool ok = false;
  try {
    CHrmTextBuffer text(TextSizeGuess());
    ok = FormatInto(text);
    ok = Write(text.Text()) && ok;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  // Close flushes, and tells whether anything since opening failed.
  const bool closed = Close();
  return ok && closed;
}

std::string CHrmFile::FormatHrm() {
  try {
    CHrmTextBuffer text(TextSizeGuess());
    FormatInto(text);
    return std::string(text.Text());
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}

std::size_t CHrmFile::TextSizeGuess() const {
  // The lines before the samples, a lap's five lines, the longest sample line.
  constexpr std::size_t kHeader = 2048, kLap = 160;
  return kHeader + m_laps.size() * kLap + m_samples.size() * kSampleRoom;
}

bool CHrmFile::FormatInto(CHrmTextBuffer& text) {
  m_pTextOut = &text;
  bool ok = false;
  try {
    ok = WriteBody();
  } catch (...) {
    // The pointer must not outlive the caller's text.
    m_pTextOut = nullptr;
    throw;
  }
  m_pTextOut = nullptr;
  return ok;
}

bool CHrmFile::WriteBody() {
  FillMissingLapStats();
  bool ok = true;
  // Every line is written even after a failure, as a caller reading the
  // result expects the whole attempt; the result says whether all of it went.
  auto line = [&](bool written) { ok = written && ok; };

  // The fixed lines and those of numbers are built without printf; only
  // the texts go through it.
  line(WriteText("[Params]\r\n"));
  line(WriteLine("Version=%s", OneLine(m_strVersion).c_str()));
  line(WriteText(CNumberLine().Text("Monitor=").Number(m_nMonitor).End()));
  const bool anyChannel = m_bSpeed || m_bCadence || m_bAltitude || m_bPower;
  const bool modes[8] = {m_bSpeed != 0, m_bCadence != 0, m_bAltitude != 0, m_bPower != 0,
                         m_bPower != 0, m_bPower != 0, anyChannel,      m_bUSUnits != 0};
  char modeText[8];
  for (std::size_t i = 0; i < 8; ++i) modeText[i] = modes[i] ? '1' : '0';
  line(WriteText(CNumberLine().Text("SMode=").Text(std::string_view(modeText, 8)).End()));
  // "Date=%04d%02d%02d"
  line(WriteText(CNumberLine()
                     .Text("Date=").Digits(m_stStart.wYear, 4).TwoDigits(m_stStart.wMonth)
                     .TwoDigits(m_stStart.wDay)
                     .End()));
  // "StartTime=%d:%02d:%02d.0"
  line(WriteText(CNumberLine()
                     .Text("StartTime=").Number(m_stStart.wHour).Text(":")
                     .TwoDigits(m_stStart.wMinute).Text(":").TwoDigits(m_stStart.wSecond)
                     .Text(".0")
                     .End()));
  const SClock length(m_nLength);
  // "Length=%lld:%02lld:%02lld.%lld"
  line(WriteText(CNumberLine()
                     .Text("Length=").Number(length.h).Text(":").TwoDigits(length.m).Text(":")
                     .TwoDigits(length.s).Text(".").Number(length.t)
                     .End()));
  line(WriteText(CNumberLine().Text("Interval=").Number(m_nInterval).End()));
  for (std::size_t n = 0; n < 3; ++n) {
    const SHRLIMIT limit = n < m_limits.size() ? m_limits[n] : SHRLIMIT();
    const long long pair = static_cast<long long>(n) + 1;
    line(WriteText(CNumberLine().Text("Upper").Number(pair).Text("=").Number(limit.Upper).End()));
    line(WriteText(CNumberLine().Text("Lower").Number(pair).Text("=").Number(limit.Lower).End()));
  }
  for (int n = 0; n < 3; ++n) {
    const std::int64_t t = m_nTimer[n];
    // "Timer%d=%lld:%02lld:%02lld.0"
    line(WriteText(CNumberLine()
                       .Text("Timer").Number(n + 1).Text("=").Number(t / 3600).Text(":")
                       .TwoDigits(t / 60 % 60).Text(":").TwoDigits(t % 60).Text(".0")
                       .End()));
  }
  line(WriteText("ActiveLimit=0\r\n"));
  line(WriteText(CNumberLine().Text("MaxHR=").Number(m_nMaxHR).End()));
  line(WriteText(CNumberLine().Text("RestHR=").Number(m_nRestHR).End()));
  line(WriteText("StartDelay=0\r\n"));
  line(WriteText(CNumberLine().Text("VO2max=").Number(m_nVO2max).End()));
  line(WriteText(CNumberLine().Text("Weight=").Number(m_nWeight).End()));
  line(WriteLine("Name=%s", OneLine(m_strName).c_str()));
  line(WriteText(CNumberLine().Text("Calories=").Number(m_nCalories).End()));

  line(WriteText("\r\n[Note]\r\n"));

  line(WriteText("\r\n[IntTimes]\r\n"));
  for (std::size_t i = 0; i < m_laps.size(); ++i) {
    const SLAP& lap = m_laps[i];
    const CSampleSetStats& stats = m_lapStats[i];
    const SClock end(lap[SLAP::kEndTime]);
    const long long minHR = lap[SLAP::kMinHR] != 0 ? lap[SLAP::kMinHR] : stats.MinHR;
    // "%lld:%02lld:%02lld.%lld\t%d\t%lld\t%d\t%d", without printf's cost
    // for every row of every lap.
    line(WriteText(CNumberLine()
                       .Number(end.h).Text(":").TwoDigits(end.m).Text(":").TwoDigits(end.s)
                       .Text(".").Number(end.t)
                       .TabNumber(lap[1]).TabNumber(minHR).TabNumber(lap[3]).TabNumber(lap[4])
                       .End()));
    // "%d\t%d\t%d\t%lld\t%d\t%d"
    line(WriteText(CNumberLine()
                       .Number(lap[5]).TabNumber(lap[6]).TabNumber(lap[7])
                       .TabNumber(static_cast<long long>(stats.AvgSpeed))
                       .TabNumber(lap[9]).TabNumber(lap[10])
                       .End()));
    // "%d\t%d\t%d\t%d\t%d"
    line(WriteText(CNumberLine()
                       .Number(lap[11]).TabNumber(lap[12]).TabNumber(lap[13])
                       .TabNumber(lap[14]).TabNumber(lap[15])
                       .End()));
    // Metres in either unit system (the statistics count miles in US units):
    // the row's own, to the metre, as it was read.
    const long long rowMetres = LapRowMetres(i);
    const long long distance =
        rowMetres != 0
            ? rowMetres
            : RoundToInt(static_cast<double>(stats.Distance) * (m_bUSUnits ? kMetresPerMile : 1000.0));
    // "%d\t%lld\t%d\t%d\t%d\t0"
    line(WriteText(CNumberLine()
                       .Number(lap[16]).TabNumber(distance).TabNumber(lap[18])
                       .TabNumber(lap[19]).TabNumber(lap[20]).Text("\t0")
                       .End()));
    line(WriteText("0\t0\t0\t0\t0\t0\r\n"));
  }

  line(WriteText("\r\n[IntNotes]\r\n"));
  line(WriteText("\r\n[ExtraData]\r\n"));

  const long long lastSample = static_cast<long long>(m_samples.size()) - 1;
  line(WriteText("\r\n[Summary-123]\r\n"));
  for (std::size_t n = 0; n < 3; ++n) {
    const SHRLIMIT limit = n < m_limits.size() ? m_limits[n] : SHRLIMIT();
    const long long total = static_cast<long long>(limit.Durations[0]) + limit.Durations[1] +
                            limit.Durations[2];
    // "%lld\t0\t%d\t%d\t%d\t0"
    line(WriteText(CNumberLine()
                       .Number(total).Text("\t0").TabNumber(limit.Durations[0])
                       .TabNumber(limit.Durations[1]).TabNumber(limit.Durations[2]).Text("\t0")
                       .End()));
    // "%d\t%d\t%d\t%d"
    line(WriteText(CNumberLine()
                       .Number(m_nMaxHR).TabNumber(limit.Upper).TabNumber(limit.Lower)
                       .TabNumber(m_nRestHR)
                       .End()));
  }
  line(WriteText(CNumberLine().Text("0").TabNumber(lastSample).End()));

  const bool rr = m_nInterval == kRRInterval;
  const long long span = rr ? m_nLength / 10 : static_cast<long long>(m_nInterval) * lastSample;
  line(WriteText("\r\n[Summary-TH]\r\n"));
  // "%lld\t0\t%lld\t0\t0\t0"
  line(WriteText(CNumberLine().Number(span).Text("\t0").TabNumber(span).Text("\t0\t0\t0").End()));
  // "%d\t0\t0\t%d"
  line(WriteText(CNumberLine().Number(m_nMaxHR).Text("\t0\t0").TabNumber(m_nRestHR).End()));
  line(WriteText(CNumberLine().Text("0").TabNumber(lastSample).End()));

  line(WriteText("\r\n[HRZones]\r\n"));
  for (UINT limit : m_zoneLimits) line(WriteText(CNumberLine().Number(limit).End()));
  for (std::size_t n = m_zoneLimits.size(); n < 11; ++n) line(WriteText("0\r\n"));

  line(WriteText("\r\n[SwapTimes]\r\n"));

  if (m_nMonitor == 12 || m_nMonitor == 22 || m_nMonitor == 23) {
    line(WriteText("\r\n[Trip]\r\n"));
    for (int v : {m_nTripDistance, m_nTripAscent, m_nLength / 10, m_nTripAvgAltitude,
                  m_nTripMaxAltitude, m_nTripAvgSpeed, m_nTripMaxSpeed, m_nTripOdometer})
      line(WriteText(CNumberLine().Number(v).End()));
  }

  line(WriteText("\r\n[HRData]\r\n"));
  // Samples are most of the file: their lines are built without printf,
  // straight into the text (WriteBody runs only under FormatInto). Stores
  // through the text's bytes could alias the members: the layout is read once.
  const bool hr = m_bHR != 0, speed = m_bSpeed != 0, cadence = m_bCadence != 0;
  const bool altitude = m_bAltitude != 0, power = m_bPower != 0;
  char* out = m_pTextOut->Room(m_samples.size() * kSampleRoom + kColumnStoreSlack);
  const unsigned columns = (hr ? kColumnHR : 0) | (speed ? kColumnSpeed : 0) |
                           (cadence ? kColumnCadence : 0) | (altitude ? kColumnAltitude : 0) |
                           (power ? kColumnPower : 0);
  const SSAMPLE* const first = m_samples.data();
  const SSAMPLE* const last = first + m_samples.size();
  if (rr || std::endian::native != std::endian::little) {
    for (const SSAMPLE& s : m_samples) {
      out = PutSampleLine(out, s, rr, hr, speed, cadence, altitude, power);
    }
#if defined(ZOLM_HRM_VECTOR_WRITER)
  } else if (s_bVectorSampleWriter && HasVectorWriter()) {
    out = PutSampleLinesVector(out, first, last, columns);
#endif
  } else {
    out = kSampleLineWriters[columns](out, first, last);
  }
  m_pTextOut->Commit(out);
  return ok;
}
