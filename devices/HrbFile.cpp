// The raw exercise file (.hrb): a small header and the monitor block, which
// CRawExercise decodes into the model.
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "devices/HrmFile.h"
#include "devices/RawExercise.h"
#include "platform/LocaleProvider.h"

namespace {

// File kinds whose header carries more than the 12 common bytes.
constexpr std::uint32_t kKindWithVersion = 257;
constexpr std::uint32_t kKindWithOptions = 258;

struct SHrbHeader {
  std::uint32_t kind = 0;
  std::uint16_t monitor = 0;
  std::uint16_t model = 0;
  std::uint32_t length = 0;
  std::uint16_t version = 0;
  std::uint32_t options = 0;
};

bool ReadHeader(CByteReader& file, SHrbHeader& header) {
  if (!file.ReadU32(header.kind) || !file.ReadU16(header.monitor) ||
      !file.ReadU16(header.model) || !file.ReadU32(header.length))
    return false;
  if (header.kind == kKindWithVersion || header.kind == kKindWithOptions) {
    if (!file.ReadU16(header.version)) return false;
  }
  if (header.kind == kKindWithOptions) {
    if (!file.ReadU32(header.options)) return false;
  }
  return true;
}

// The monitor block after the header. The length is checked against the
// bytes present before anything is taken, so a hostile length costs nothing.
// A newer block announced with length 0 carries its own length and options
// in its first 8 bytes; the block is then the rest of the file. Whether that
// length counts its own 8 bytes is not known, so it only ever shortens the
// block, never reaches past the bytes present.
bool LocateBlock(CByteReader& file, SHrbHeader& header, CByteReader& block) {
  if (header.length == 0 && header.monitor == CRawExercise::kNewerMonitor) {
    std::uint32_t ownLength = 0;
    if (!file.ReadU32(ownLength) || !file.ReadU32(header.options)) return false;
    const std::size_t rest = file.Remaining();
    if (rest > 0xFFFFFFFFu) return false;
    header.length = static_cast<std::uint32_t>(
        ownLength != 0 && ownLength < rest ? ownLength : rest);
    if (header.length == 0) return false;
  }
  if (header.length > file.Remaining()) return false;
  return file.Sub(header.length, block);
}

std::string TimeOfDayText(const SYSTEMTIME& start, bool withSeconds) {
  std::string text;
  return Locale().FormatTimeOfDay(start, withSeconds, text) ? text : std::string();
}

}  // namespace

bool CHrmFile::ReadHrb() {
  std::vector<std::uint8_t> bytes;
  try {
    if (!ReadAll(bytes)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return ParseHrb(bytes.data(), bytes.size());
}

bool CHrmFile::ParseHrb(const std::uint8_t* data, std::size_t size) {
  try {
    // Nothing of an earlier read survives, a failed one included.
    ResetModel();
    CByteReader file(data, data ? size : 0);
    SHrbHeader header;
    CByteReader block(nullptr, 0);
    if (!ReadHeader(file, header) || !LocateBlock(file, header, block)) return false;

    CRawExercise raw;
    if (!raw.Init(header.monitor, header.model, header.version, block.Current(), block.Size(),
                  header.options, true))
      return false;

    m_strVersion = "106";
    m_nMonitor = header.monitor;
    m_bHR = raw.m_nMaxHR != 0;
    m_bSpeed = raw.Has(CRawExercise::kSpeed);
    m_bCadence = raw.Has(CRawExercise::kCadence);
    m_bAltitude = raw.Has(CRawExercise::kAltitude);
    m_bPower = raw.Has(CRawExercise::kPower);
    m_bUSUnits = !raw.IsMetric();

    const int date = raw.GetRecParam(9);
    const int startTenths = raw.GetRecParam(10);
    m_stStart = SYSTEMTIME{};
    m_stStart.wYear = static_cast<WORD>(date / 10000);
    m_stStart.wMonth = static_cast<WORD>(date / 100 % 100);
    m_stStart.wDay = static_cast<WORD>(date % 100);
    const int startSeconds = startTenths / 10;
    m_stStart.wHour = static_cast<WORD>(startSeconds / 3600);
    m_stStart.wMinute = static_cast<WORD>(startSeconds / 60 % 60);
    m_stStart.wSecond = static_cast<WORD>(startSeconds % 60);
    m_strDate = FormatSystemTimeShortDate(m_stStart);
    m_strStartTime = TimeOfDayText(m_stStart, false);

    const int lengthMs = raw.GetRecParam(11);
    m_nLength = lengthMs / 100;
    m_strLength = FormatTimeSpan(lengthMs / 1000, true);
    if (lengthMs % 1000 != 0) m_strLength += "." + std::to_string(lengthMs % 1000 / 100);

    m_nInterval = raw.GetRecParam(12);
    m_nRestHR = raw.m_nMinHR;
    m_nMaxHR = raw.m_nMaxHR;
    m_nCalories = raw.GetRecParam(80);
    m_nTripDistance = m_bViewerLayout ? raw.GetValue(1) : raw.GetDistance();
    m_nTripAscent = raw.GetRecParam(39);
    m_nTripAvgAltitude = raw.GetRecParam(41);
    m_nTripMaxAltitude = raw.GetRecParam(42);
    m_nTripAvgSpeed = raw.GetRecParam(43);
    m_nTripMaxSpeed = raw.GetRecParam(44);
    m_nTripOdometer = raw.GetRecParam(45);

    m_limits.assign(3, SHRLIMIT{});
    for (int pair = 0; pair < 3; ++pair) {
      SHRLIMIT& limit = m_limits[static_cast<std::size_t>(pair)];
      limit.Upper = raw.GetRecParam(13 + pair * 2);
      limit.Lower = raw.GetRecParam(14 + pair * 2);
      for (int part = 0; part < 3; ++part)
        limit.Durations[part] = RoundToInt(raw.GetRecParam(69 + pair * 3 + part) / 10.0);
    }

    m_laps = raw.m_laps;
    m_samples = raw.Samples();
    m_lapStats.clear();
    if (!m_laps.empty()) ComputeLapStatsFromSamples();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
