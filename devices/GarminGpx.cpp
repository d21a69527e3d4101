// The GPX 1.0 writer: a header with the run's name, local start and bounds,
// a waypoint at the end of each lap that has a position, and one track
// segment of the positioned points.
#include <locale.h>
#include <time.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/system/ProgramInfo.h"
#include "devices/GarminData.h"
#include "platform/AtomicFile.h"

namespace {

// Numbers with a point whatever the thread's locale.
class CCNumericScope {
 public:
  // The locale object is switched in for the calling thread only, so other threads keep their own
  // number format.
  CCNumericScope() : m_c(newlocale(LC_ALL_MASK, "C", nullptr)) {
    // The previous locale is kept for the destructor. If newlocale fails, nothing is switched and
    // the thread formats as before.
    if (m_c) m_old = uselocale(m_c);
  }
  ~CCNumericScope() {
    if (m_c) {
      // The old locale goes back first, since a locale object must not be freed while a thread
      // still uses it.
      uselocale(m_old);
      freelocale(m_c);
    }
  }
  // A copy would restore and free the same locale a second time.
  CCNumericScope(const CCNumericScope&) = delete;
  CCNumericScope& operator=(const CCNumericScope&) = delete;

 private:
  locale_t m_c;
  locale_t m_old = LC_GLOBAL_LOCALE;
};

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats twice: once to measure, once to write. The measuring pass works on a copy because it
// uses up its va_list. An empty or failed result leaves the string unchanged.
void Append(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    const std::size_t old = out.size();
    // The extra byte is room for vsnprintf's terminating zero and is cut off again below: 10
    // characters plus 5 grow to 16, then shrink to 15.
    out.resize(old + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + old, static_cast<std::size_t>(length) + 1, format, args);
    out.resize(old + static_cast<std::size_t>(length));
  }
  va_end(args);
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The pattern must take exactly six ints, from year down to second, and carries the surrounding
// tag too.
void AppendUtc(std::string& out, const char* pattern, std::int64_t unixTime) {
  const time_t t = static_cast<time_t>(unixTime);
  struct tm utc {};
  gmtime_r(&t, &utc);
  Append(out, pattern, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
         utc.tm_sec);
}

// An elevation as a plain decimal: "%g" unless that needs an exponent.
std::string FormatElevation(float altitude) {
  // "%g" keeps six significant digits, so 123.456 stays as it is, while 1234567 would become
  // 1.23457e+06 and is written as 1234567.0 instead.
  char text[64];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(altitude));
  if (std::string(text).find_first_of("eE") != std::string::npos) {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(altitude));
  }
  return text;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Inside(std::int32_t index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

// The run's lap and sample fields are indexes into the two vectors, both ends included, so a last
// index below the first means an empty range.
std::string FormatGpxText(const SGARMINRUN& run, const std::vector<SGARMINLAP>& laps,
                          const std::vector<SGARMINSAMPLE>& samples, const std::string& fileName) {
  CCNumericScope numeric;
  std::string out;
  out += "<?xml version=\"1.0\" ?>\n";
  Append(out,
         "<gpx version=\"1.0\" creator=\"Quorvel - %s\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns=\"http://www.topografix.com/GPX/1/0\" "
         "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 "
         "http://www.topografix.com/GPX/1/0/gpx.xsd\">\n",
         EscapeXml(kMakerWebSite).c_str());

  // The start: the first sample's time, or the start-time field of a run
  // without samples.
  std::int64_t start = run.startTime;
  if (run.lastSample >= run.firstSample && Inside(run.firstSample, samples.size())) {
    start = GarminToUnixTime(samples[run.firstSample].time);
  }
  const time_t t = static_cast<time_t>(start);
  struct tm local {};
  localtime_r(&t, &local);
  // Reading the local clock fields back as if they were UTC gives the zone's offset, daylight
  // saving included: 12:00 UTC shown as 14:00 gives 7200 seconds.
  const std::int64_t offset = static_cast<std::int64_t>(timegm(&local)) - start;
  // Rounds to the nearest minute on either side of zero, as the division truncates: -12600 becomes
  // -12630 / 60 = -210, printed as -03:30.
  const std::int64_t offsetMinutes = (offset >= 0 ? offset + 30 : offset - 30) / 60;
  const std::int64_t absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  Append(out, "  <name>%s</name>\n", EscapeXml(fileName).c_str());
  Append(out, "  <desc>Recorded on %04d-%02d-%02d at %02d:%02d:%02d %c%02d:%02d</desc>\n",
         local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
         local.tm_sec, offsetMinutes < 0 ? '-' : '+', static_cast<int>(absMinutes / 60),
         static_cast<int>(absMinutes % 60));
  AppendUtc(out, "  <time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>\n", start);
  // The bounds are taken from the run, not worked out from the points written below.
  Append(out, "  <bounds minlat=\"%f\" minlon=\"%f\" maxlat=\"%f\" maxlon=\"%f\"/>\n",
         static_cast<double>(run.minLatitude), static_cast<double>(run.minLongitude),
         static_cast<double>(run.maxLatitude), static_cast<double>(run.maxLongitude));

  int number = 0;
  for (std::int32_t i = run.firstLap; i <= run.lastLap; ++i) {
    if (!Inside(i, laps.size())) break;
    const SGARMINLAP& lap = laps[i];
    // Counted before the position check, so names keep the lap's place: if the second of three
    // laps has no position, the waypoints are Lap 1 and Lap 3.
    ++number;
    // A lap end without a position has no place in GPX.
    if (lap.endLatitude == 180.0f && lap.endLongitude == 180.0f) continue;
    // Lap times are in hundredths, rounded here to whole seconds: 12350 adds 124.
    const std::int64_t end = GarminToUnixTime(lap.startTime) + (lap.totalTime + 50) / 100;
    Append(out, "<wpt lat=\"%f\" lon=\"%f\">\n", static_cast<double>(lap.endLatitude),
           static_cast<double>(lap.endLongitude));
    AppendUtc(out, "  <time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>\n", end);
    Append(out, "  <name>Lap %d</name>\n", number);
    // The description keeps the hundredths instead of rounding: 372345 gives 1:02:03.45.
    const std::uint32_t s = lap.totalTime / 100;
    const std::uint32_t hours = s / 3600;
    const std::uint32_t minutes = s / 60 - hours * 60;
    const std::uint32_t seconds = s - (s / 60) * 60;
    std::string desc;
    Append(desc, "%u:%02u:%02u.%02u", hours, minutes, seconds, lap.totalTime % 100);
    if (lap.avgHeartRate != 0) Append(desc, "\n%d/%d bpm", lap.avgHeartRate, lap.maxHeartRate);
    Append(out, "  <desc><![CDATA[%s]]></desc>\n</wpt>\n", desc.c_str());
  }

  out += "<trk>\n  <trkseg>\n";
  for (std::int32_t i = run.firstSample; i <= run.lastSample; ++i) {
    if (!Inside(i, samples.size())) break;
    const SGARMINSAMPLE& sample = samples[i];
    // A skipped point does not split the segment; its neighbours follow each other directly.
    if (!IsValidPosition(sample)) continue;
    Append(out, "    <trkpt lat=\"%f\" lon=\"%f\">\n", static_cast<double>(sample.latitude),
           static_cast<double>(sample.longitude));
    // A point without an altitude gets no elevation, never sea level.
    if (std::isfinite(sample.altitude) && !HasNoAltitude(sample.altitude))
      Append(out, "      <ele>%s</ele>\n", FormatElevation(sample.altitude).c_str());
    AppendUtc(out, "      <time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>\n",
              GarminToUnixTime(sample.time));
    out += "    </trkpt>\n";
  }
  out += "  </trkseg>\n</trk>\n</gpx>\n";
  return out;
}

BOOL WriteGpxFile(const SGARMINRUN& run, const std::vector<SGARMINLAP>& laps,
                  const std::vector<SGARMINSAMPLE>& samples, const std::string& path) {
  // The whole text is built before the file is replaced, and only the last part of the path
  // becomes the GPX name.
  const std::string text = FormatGpxText(run, laps, samples, BaseName(path));
  return ReplaceFileContents(path, text.data(), text.size()) == 0 ? TRUE : FALSE;
}
