// Runs read from exercise files instead of a device: every activity of a
// TCX file, and every exercise of a Polar XML export.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>
#include <strings.h>

#include "core/text/NumberHelpers.h"
#include "devices/GarminData.h"
#include "devices/LapFigures.h"
#include "devices/XmlInput.h"
#include "platform/UiService.h"

namespace {

constexpr float kNoPosition = 180.0f;

// A scanner in the manner of sscanf's %hd, %d, %c and literals, with every
// number checked against its type.
class CScan {
 public:
  explicit CScan(const char* text) : m_p(text) {}

  // An optionally signed decimal number within [low, high], leading blanks
  // skipped. False (nothing read) when none is there; `overflow` is set
  // when one is there but does not fit.
  bool Number(long low, long high, long& value) {
    const char* p = m_p;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
      if (v < 1'000'000'000'000LL) v = v * 10 + (*p - '0');
      ++p;
    }
    if (negative) v = -v;
    m_p = p;
    if (v < low || v > high) {
      m_overflow = true;
      return false;
    }
    value = static_cast<long>(v);
    return true;
  }
  bool Short(long& value) { return Number(std::numeric_limits<short>::min(), std::numeric_limits<short>::max(), value); }
  bool Int(long& value) { return Number(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value); }
  bool Literal(char c) {
    if (*m_p != c) return false;
    ++m_p;
    return true;
  }
  bool Char(char& c) {
    if (*m_p == '\0') return false;
    c = *m_p++;
    return true;
  }
  bool Overflow() const { return m_overflow; }

 private:
  const char* m_p;
  bool m_overflow = false;
};

bool ValidDateTime(long year, long month, long day, long hour, long minute, long second) {
  return year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 60;
}

std::tm MakeTm(long year, long month, long day, long hour, long minute, long second) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(year - 1900);
  tm.tm_mon = static_cast<int>(month - 1);
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  return tm;
}

// "h:m:s.ms", "h:m" or "h" into hundredths of a second; false when the text
// is missing, does not start with a number, or does not fit.
bool ParsePolarDuration(const char* text, std::uint32_t& duration) {
  if (text == nullptr) return false;
  CScan scan(text);
  long h = 0, m = 0, s = 0, ms = 0;
  if (!scan.Int(h)) return false;
  if (scan.Literal(':') && scan.Int(m) && scan.Literal(':') && scan.Int(s) && scan.Literal('.'))
    scan.Int(ms);
  if (scan.Overflow() || h < 0 || m < 0 || s < 0 || ms < 0) return false;
  const long long hundredths = (static_cast<long long>(h) * 3600 + m * 60LL + s) * 100 + ms / 10;
  if (hundredths > std::numeric_limits<std::uint32_t>::max()) return false;
  duration = static_cast<std::uint32_t>(hundredths);
  return true;
}

// A Polar XML start "y-m-d h:m:s.f" as local time; false when it does not
// read as a date and time.
bool ParsePolarStart(const char* text, std::int64_t& unixTime) {
  CScan scan(text);
  long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  if (!(scan.Short(year) && scan.Literal('-') && scan.Short(month) && scan.Literal('-') &&
        scan.Int(day) && scan.Short(hour) && scan.Literal(':') && scan.Short(minute) &&
        scan.Literal(':') && scan.Short(second)))
    return false;
  if (scan.Literal('.')) scan.Short(fraction);
  if (scan.Overflow() || !ValidDateTime(year, month, day, hour, minute, second)) return false;
  std::tm tm = MakeTm(year, month, day, hour, minute, second);
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  unixTime = t;
  return true;
}

std::uint32_t ToDeviceTime(std::int64_t unixTime) {
  return static_cast<std::uint32_t>(unixTime - kGarminTimeOffset);
}

std::uint32_t HundredthsOf(double seconds) {
  const double h = std::round(seconds * 100.0);
  if (!(h >= 0) || h > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(h);
}

// A figure of the file: missing (no element, or no text), read, or there
// and impossible: no number, or one outside [low, high] or not finite.
enum class EFigure { kMissing, kRead, kImpossible };

const char* SkipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  return text;
}

// The number at the start of the text, as ReadLeadingReal reads it.
EFigure ReadRealFigure(const char* text, double low, double high, double& value) {
  value = 0;
  if (text == nullptr) return EFigure::kMissing;
  const char* p = SkipBlanks(text);
  if (*p == '\0') return EFigure::kMissing;
  if (*p == '+' && p[1] != '-') ++p;
  double v = 0;
  const auto result = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(v) || v < low || v > high)
    return EFigure::kImpossible;
  value = v;
  return EFigure::kRead;
}

// A whole number at the start of the text, as ReadLeadingInt reads it.
EFigure ReadWholeFigure(const char* text, long long low, long long high, long long& value) {
  value = 0;
  if (text == nullptr) return EFigure::kMissing;
  const char* p = SkipBlanks(text);
  if (*p == '\0') return EFigure::kMissing;
  if (*p == '+' && p[1] != '-') ++p;
  long long v = 0;
  const auto result = std::from_chars(p, p + std::strlen(p), v);
  if (result.ec != std::errc() || v < low || v > high) return EFigure::kImpossible;
  value = v;
  return EFigure::kRead;
}

// A lap's or an exercise's heart rate: 0 when missing or 0, impossible
// outside what a workout accepts.
EFigure ReadHeartRateFigure(const char* text, int& value) {
  long long v = 0;
  EFigure figure = ReadWholeFigure(text, std::numeric_limits<long long>::min(),
                                   std::numeric_limits<long long>::max(), v);
  if (figure == EFigure::kRead && v != 0 && (v < kLowestHeartRate || v > kHighestHeartRate))
    figure = EFigure::kImpossible;
  value = figure == EFigure::kRead ? static_cast<int>(v) : 0;
  return figure;
}

// The file's text of a figure as the message quotes it.
std::string QuotedText(const char* text) {
  std::string quoted = text != nullptr ? SkipBlanks(text) : "";
  while (!quoted.empty() && (quoted.back() == ' ' || quoted.back() == '\n' ||
                             quoted.back() == '\r' || quoted.back() == '\t'))
    quoted.pop_back();
  if (quoted.size() > 40) quoted = quoted.substr(0, 40) + "...";
  return quoted;
}

// Hundredths of a second as "m:ss" (or "h:mm:ss"), whole seconds rounded.
std::string FormatHundredths(std::uint32_t hundredths) {
  const std::uint32_t seconds = (hundredths + 50) / 100;
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
  return text;
}

// A device time as a TCX file writes it, in UTC: "2011-07-02T18:00:00Z".
std::string FormatIsoTime(std::uint32_t deviceTime) {
  const std::time_t unixTime = static_cast<std::time_t>(GarminToUnixTime(deviceTime));
  std::tm tm{};
  gmtime_r(&unixTime, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// A start the file writes that reads as no time (a date no calendar has,
// or text of another kind); a missing one is no figure.
bool IsImpossibleStart(const char* text) { return text != nullptr && ParseIsoTime(text) == 0; }

std::string FormatMetres(double metres) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f m", RoundToDecimals(metres, 1));
  return text;
}

// What a range of samples gives for a lap's or an exercise's figures.
struct SPointFigures {
  int avgHeartRate = 0;  // rounded; 0 without heart rates
  int maxHeartRate = 0;
  int minHeartRate = 0;  // 0 without heart rates
  int avgCadence = 0;    // rounded; 0 without cadences
  int cadenceCount = 0;  // the points that hold one, a 0 too
};
SPointFigures FiguresOfPoints(const std::vector<SGARMINSAMPLE>& samples, std::size_t first,
                              std::size_t end) {
  SPointFigures figures;
  long long heartSum = 0, heartCount = 0, cadenceSum = 0;
  int cadenceCount = 0;
  for (std::size_t i = first; i < end; ++i) {
    if (const int hr = samples[i].heartRate; hr > 0) {
      heartSum += hr;
      ++heartCount;
      figures.maxHeartRate = std::max(figures.maxHeartRate, hr);
      if (figures.minHeartRate == 0 || hr < figures.minHeartRate) figures.minHeartRate = hr;
    }
    // A point's 0 is a cadence (a stop); a point without one has none.
    if (const int cadence = samples[i].cadence; HasCadenceValue(cadence)) {
      cadenceSum += cadence;
      ++cadenceCount;
    }
  }
  if (heartCount > 0)
    figures.avgHeartRate = static_cast<int>(std::lround(static_cast<double>(heartSum) / heartCount));
  if (cadenceCount > 0)
    figures.avgCadence =
        static_cast<int>(std::lround(static_cast<double>(cadenceSum) / cadenceCount));
  figures.cadenceCount = cadenceCount;
  return figures;
}

const CXmlElement* Child(const CXmlElement* parent, const char* name) {
  return FindChildNoCase(parent, name);
}
const char* Text(const CXmlElement* parent, const char* name) { return ChildTextNoCase(parent, name); }
const char* Text(const CXmlElement* parent, const char* name, const char* inner) {
  return ChildTextNoCase(Child(parent, name), inner);
}

// A heart rate of the file: 0 (no value) when missing or outside what a
// workout accepts, counting those left out.
int HeartRateOf(const char* text, int& leftOut) {
  const long value = ReadLeadingInt(text);
  if (value == 0) return 0;
  if (value < kLowestHeartRate || value > kHighestHeartRate) {
    ++leftOut;
    return 0;
  }
  return static_cast<int>(value);
}

// A track point of a TCX file. An altitude no place on earth has is left
// out (kNoAltitude) and its text kept in `impossibleAltitude` for the
// message; otherwise that is emptied.
SGARMINSAMPLE ReadTrackpoint(const CXmlElement* point, int& leftOut,
                             std::string& impossibleAltitude) {
  SGARMINSAMPLE sample;
  if (const char* time = Text(point, "Time")) sample.time = ParseIsoTime(time);
  const CXmlElement* position = Child(point, "Position");
  const char* latitude = Text(position, "LatitudeDegrees");
  const char* longitude = Text(position, "LongitudeDegrees");
  sample.latitude = latitude ? static_cast<float>(ReadLeadingReal(latitude)) : kNoPosition;
  sample.longitude = longitude ? static_cast<float>(ReadLeadingReal(longitude)) : kNoPosition;
  // A point without AltitudeMeters has no altitude, which is not sea level
  // (a file's "-0" is its 0).
  const char* altitudeText = Text(point, "AltitudeMeters");
  double altitude = 0;
  const EFigure altitudeFigure =
      ReadRealFigure(altitudeText, kLowestAltitude, kHighestAltitude, altitude);
  sample.altitude =
      altitudeFigure == EFigure::kRead ? static_cast<float>(altitude) + 0.0f : kNoAltitude;
  impossibleAltitude =
      altitudeFigure == EFigure::kImpossible ? QuotedText(altitudeText) : std::string();
  // A point without DistanceMeters has no distance, which the saved run
  // keeps apart from a measured 0 m (a file's "-0" is its 0).
  const char* distance = Text(point, "DistanceMeters");
  sample.distance =
      distance ? static_cast<float>(ReadLeadingReal(distance)) + 0.0f : kNoDistance;
  sample.heartRate = HeartRateOf(Text(point, "HeartRateBpm", "Value"), leftOut);
  // A point without Cadence has none (kNoCadence); the file's 0 is a
  // cadence, one beyond what a cadence can be is none.
  long long cadence = 0;
  if (ReadWholeFigure(Text(point, "Cadence"), 0, 255, cadence) == EFigure::kRead)
    sample.cadence = static_cast<std::int32_t>(cadence);
  return sample;
}

void ExtendBounds(SGARMINRUN& run, const SGARMINSAMPLE& sample, bool& first) {
  if (!IsValidPosition(sample)) return;
  if (first) {
    run.minLatitude = run.maxLatitude = sample.latitude;
    run.minLongitude = run.maxLongitude = sample.longitude;
    first = false;
    return;
  }
  if (sample.latitude < run.minLatitude) run.minLatitude = sample.latitude;
  if (sample.latitude > run.maxLatitude) run.maxLatitude = sample.latitude;
  if (sample.longitude < run.minLongitude) run.minLongitude = sample.longitude;
  if (sample.longitude > run.maxLongitude) run.maxLongitude = sample.longitude;
}

// Whether each element is in its list (see NextInList): the first child of
// its parent with its name, or one of the run of equally named siblings that
// follows it. Asked of the elements of one name in document order, it looks
// at each sibling once.
class CListCursor {
 public:
  explicit CListCursor(const char* name) : m_name(name) {}
  bool InList(const CXmlElement& element) {
    const CXmlElement* parent = element.Parent();
    if (parent == nullptr) return false;
    if (parent != m_parent) {
      m_parent = parent;
      m_next = 0;
      m_state = kBefore;
    }
    for (; m_next <= element.Index(); ++m_next) {
      const bool same = strcasecmp(parent->Child(m_next).Name().c_str(), m_name) == 0;
      if (m_state == kBefore && same)
        m_state = kIn;
      else if (m_state == kIn && !same)
        m_state = kAfter;
    }
    return m_state == kIn;
  }

 private:
  enum { kBefore, kIn, kAfter };
  const char* m_name;
  const CXmlElement* m_parent = nullptr;
  std::size_t m_next = 0;
  int m_state = kBefore;
};

// What a document of another kind is, by its root element, for the
// message that refuses it.
std::string KindOfXmlRoot(const CXmlElement& root) {
  const char* name = root.Name().c_str();
  if (strcasecmp(name, "gpx") == 0) return "a GPX track";
  if (strcasecmp(name, "TrainingCenterDatabase") == 0) return "a TCX file";
  if (strcasecmp(name, "polar-exercise-data") == 0) return "a Polar XML export";
  return "<" + root.Name() + ">";
}

// The activity's place in a TCX document: directly in the root's
// Activities, or in a FirstSport or NextSport of a MultiSportSession there.
// Null for an element that is no such activity.
const CXmlElement* ActivitiesOfTcxActivity(const CXmlElement* activity) {
  const CXmlElement* parent = activity != nullptr ? activity->Parent() : nullptr;
  if (parent == nullptr) return nullptr;
  if (strcasecmp(parent->Name().c_str(), "FirstSport") == 0 ||
      strcasecmp(parent->Name().c_str(), "NextSport") == 0) {
    const CXmlElement* session = parent->Parent();
    if (session == nullptr || strcasecmp(session->Name().c_str(), "MultiSportSession") != 0)
      return nullptr;
    parent = session->Parent();
  }
  if (parent == nullptr || strcasecmp(parent->Name().c_str(), "Activities") != 0 ||
      parent->Parent() == nullptr || parent->Parent()->Parent() != nullptr)
    return nullptr;
  return parent;
}

// The track points the runs are made of, as they end: those in the list of
// a Track in the list of a Lap of an Activity of the root's Activities
// (plain, or one sport of a multisport session).
class CTcxPointFilter {
 public:
  // The point's lap, or null when the point is not one of the runs'.
  const CXmlElement* LapOf(const CXmlElement& point) {
    const CXmlElement* track = point.Parent();
    const CXmlElement* lap = track != nullptr ? track->Parent() : nullptr;
    const CXmlElement* activity = lap != nullptr ? lap->Parent() : nullptr;
    if (activity == nullptr || strcasecmp(track->Name().c_str(), "Track") != 0 ||
        strcasecmp(lap->Name().c_str(), "Lap") != 0 ||
        strcasecmp(activity->Name().c_str(), "Activity") != 0)
      return nullptr;
    // Asked once for each activity.
    if (activity != m_activity) {
      m_activity = activity;
      m_isActivity = ActivitiesOfTcxActivity(activity) != nullptr;
    }
    if (!m_isActivity) return nullptr;
    if (!m_points.InList(point) || !m_tracks.InList(*track) || !m_laps.InList(*lap)) return nullptr;
    return lap;
  }

 private:
  CListCursor m_points{"Trackpoint"};
  CListCursor m_tracks{"Track"};
  CListCursor m_laps{"Lap"};
  const CXmlElement* m_activity = nullptr;
  bool m_isActivity = false;
};

}  // namespace

std::uint32_t ParseIsoTime(const char* text) {
  if (text == nullptr) return 0;
  if (*text == '-') ++text;
  CScan scan(text);
  long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  long offsetHours = 0, offsetMinutes = 0;
  char designator = 0;
  int items = 0;
  // "%hd-%hd-%dT%hd:%hd:%hd%c%hd:%hd", counting the items read.
  if (scan.Short(year) && ++items && scan.Literal('-') && scan.Short(month) && ++items &&
      scan.Literal('-') && scan.Int(day) && ++items && scan.Literal('T') && scan.Short(hour) &&
      ++items && scan.Literal(':') && scan.Short(minute) && ++items && scan.Literal(':') &&
      scan.Short(second) && ++items && scan.Char(designator) && ++items &&
      scan.Short(offsetHours) && ++items && scan.Literal(':') && scan.Short(offsetMinutes)) {
    ++items;
  }
  // The fraction of a second is not used: any number of digits passes.
  if (scan.Overflow() && designator != '.') return 0;
  if (items >= 7 && designator == '.') {
    // "%hd%c%d:%d" after the first '.': fraction, designator, offset.
    const char* p = std::strchr(text, '.') + 1;
    if (*p < '0' || *p > '9') return 0;
    while (*p >= '0' && *p <= '9') ++p;
    CScan rest(p);
    designator = 0;
    offsetHours = offsetMinutes = 0;
    if (rest.Char(designator) && rest.Int(offsetHours) && rest.Literal(':')) rest.Int(offsetMinutes);
    if (rest.Overflow()) return 0;
  }
  if (items < 7 || !ValidDateTime(year, month, day, hour, minute, second)) return 0;
  std::tm tm = MakeTm(year, month, day, hour, minute, second);
  std::int64_t unixTime = timegm(&tm);
  const std::int64_t offset = (static_cast<std::int64_t>(offsetHours) * 60 + offsetMinutes) * 60;
  switch (designator) {
    case 'Z':
      break;
    case '+':
      unixTime -= offset;
      break;
    case '-':
      unixTime += offset;
      break;
    default:
      return 0;
  }
  const std::int64_t device = unixTime - kGarminTimeOffset;
  if (device < 0 || device > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(device);
}

void CGarminData::ClearRuns() {
  m_arrRuns.clear();
  m_arrLaps.clear();
  m_arrSamples.clear();
  m_strDeviceName.clear();
  m_bDeviceNamedByFile = false;
}

std::string CGarminData::DescribeLeftOutHeartRates() const {
  if (m_nLeftOutHeartRates <= 0) return "";
  const std::string range =
      std::to_string(kLowestHeartRate) + " to " + std::to_string(kHighestHeartRate) + " bpm";
  if (m_nLeftOutHeartRates == 1)
    return "1 heart rate of the file lies outside " + range +
           ": it was read as missing and counts in no average.";
  return std::to_string(m_nLeftOutHeartRates) + " heart rates of the file lie outside " + range +
         ": they were read as missing and count in no average.";
}

std::string CGarminData::DescribeSetAsideFigures() const {
  if (m_arrSetAside.empty()) return "";
  std::string text = "Figures of the file that cannot be right were set aside:";
  constexpr std::size_t kShown = 10;
  for (std::size_t i = 0; i < m_arrSetAside.size() && i < kShown; ++i) {
    const SSetAsideFigure& f = m_arrSetAside[i];
    text += "\n" + f.where + ": " + f.what + " \"" + f.text + "\", " +
            (f.instead.empty() ? std::string("left empty.") : f.instead + " used instead.");
  }
  if (m_arrSetAside.size() > kShown)
    text += "\n... and " + std::to_string(m_arrSetAside.size() - kShown) + " more.";
  return text;
}

std::string CGarminData::DescribeLeftOutValues() const {
  std::string skipped;
  if (m_nSkippedActivities > 0)
    skipped = std::to_string(m_nSkippedActivities) + " of the " +
              std::to_string(m_nSkippedActivities + static_cast<int>(m_arrRuns.size())) +
              " activities in the file were not imported: they hold no lap.";
  std::string text;
  for (const std::string& part : {DescribeLeftOutHeartRates(), DescribeSetAsideFigures(), skipped})
    if (!part.empty()) text += (text.empty() ? "" : "\n\n") + part;
  return text;
}

BOOL CGarminData::LoadTcxFile(const std::string& path) {
  CWaitCursorGuard wait;
  ClearRuns();
  m_strLoadError.clear();
  m_nSkippedActivities = 0;
  m_nLeftOutHeartRates = 0;
  m_arrSetAside.clear();
  // Track points are read as each one ends and then freed, so the document
  // held in memory is the laps without their points.
  CTcxPointFilter filter;
  // Each lap's samples: first and one past the last.
  std::unordered_map<const CXmlElement*, std::pair<std::size_t, std::size_t>> lapSamples;
  // The points whose altitude no place has, with the file's text, in order.
  std::vector<std::pair<std::size_t, std::string>> impossibleAltitudes;
  CXmlDocument doc;
  std::string failure;
  const bool loaded = LoadXmlInputFile(path, doc, [&](CXmlElement& element) {
    if (strcasecmp(element.Name().c_str(), "Trackpoint") != 0) return;
    if (const CXmlElement* lap = filter.LapOf(element)) {
      std::string impossibleAltitude;
      m_arrSamples.push_back(ReadTrackpoint(&element, m_nLeftOutHeartRates, impossibleAltitude));
      if (!impossibleAltitude.empty())
        impossibleAltitudes.emplace_back(m_arrSamples.size() - 1, std::move(impossibleAltitude));
      auto& range = lapSamples.try_emplace(lap, m_arrSamples.size() - 1, 0).first->second;
      range.second = m_arrSamples.size();
    }
    element.Clear();
  }, &failure);
  if (!loaded) {
    ClearRuns();
    m_strLoadError = "The file " + failure + ".";
    return FALSE;
  }
  const CXmlElement* root = doc.RootElement();
  if (strcasecmp(root->Name().c_str(), "TrainingCenterDatabase") != 0) {
    ClearRuns();
    m_strLoadError = "The file is an XML file of another kind (" + KindOfXmlRoot(*root) +
                     "), not a TCX file.";
    return FALSE;
  }

  // Every activity in document order: the plain ones and the sports of a
  // multisport session. Their points were read in the same order.
  std::vector<const CXmlElement*> activities;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    const CXmlElement& list = root->Child(i);
    if (strcasecmp(list.Name().c_str(), "Activities") != 0) continue;
    for (std::size_t j = 0; j < list.ChildCount(); ++j) {
      const CXmlElement& item = list.Child(j);
      if (strcasecmp(item.Name().c_str(), "Activity") == 0) {
        activities.push_back(&item);
      } else if (strcasecmp(item.Name().c_str(), "MultiSportSession") == 0) {
        for (std::size_t k = 0; k < item.ChildCount(); ++k)
          if (const CXmlElement* sport = Child(&item.Child(k), "Activity");
              sport != nullptr && ActivitiesOfTcxActivity(sport) != nullptr)
            activities.push_back(sport);
      }
    }
  }
  if (activities.empty()) {
    ClearRuns();
    m_strLoadError = Child(root, "Courses") != nullptr
                         ? "The file is a TCX course file: it holds no activity."
                         : "The file holds no activity.";
    return FALSE;
  }

  int activityNumber = 0;
  for (const CXmlElement* activity : activities) {
    ++activityNumber;
    const CXmlElement* lapElement = Child(activity, "Lap");
    // A run without laps has no time and no totals.
    if (lapElement == nullptr) {
      ++m_nSkippedActivities;
      continue;
    }
    SGARMINRUN run;
    // The lap figures taken from the lap's points (a heart rate that cannot
    // be right, a cadence the lap does not state or that cannot be right),
    // worked out once the run's laps are read: from the points the lap holds
    // on every other path (`RunLapPointRanges`: a point at the next lap's
    // own start is that lap's), not from those its element nests, so that
    // the lap row, the viewer's laps table and the lap's own points agree.
    enum class EFromPoints { kAverageHeartRate, kMaximumHeartRate, kCadence };
    struct SFromPoints {
      std::size_t lap;      // in m_arrLaps
      EFromPoints what;
      std::size_t setAside; // its entry in m_arrSetAside, npos for none
    };
    std::vector<SFromPoints> fromPoints;
    // The run starts at its first point; an Id that names no time is told,
    // with that point's time used instead once the laps gave the points.
    std::size_t impossibleId = std::string::npos;
    if (const char* id = Text(activity, "Id"); IsImpossibleStart(id)) {
      impossibleId = m_arrSetAside.size();
      m_arrSetAside.push_back(
          {"Activity " + std::to_string(activityNumber), "start time", QuotedText(id), ""});
    }
    bool firstPoint = true;
    run.firstLap = static_cast<std::int32_t>(m_arrLaps.size());
    std::size_t firstSample = m_arrSamples.size();
    std::size_t endSample = 0;
    std::uint16_t lapNumber = 0;
    // The last distance of the points before this lap's, for a lap
    // distance worked out from its points.
    bool hasDistanceBefore = false;
    double distanceBefore = 0;
    for (; lapElement != nullptr; lapElement = NextInList(lapElement)) {
      SGARMINLAP lap;
      if (const char* start = lapElement->Attribute("StartTime")) lap.startTime = ParseIsoTime(start);
      // This lap's own points (they follow the previous lap's).
      std::size_t first = 0, end = 0;
      if (const auto samples = lapSamples.find(lapElement); samples != lapSamples.end())
        std::tie(first, end) = samples->second;
      const std::string where =
          "Activity " + std::to_string(activityNumber) + ", lap " + std::to_string(lapNumber + 1);
      auto setAside = [&](const char* what, const char* text, std::string instead) {
        m_arrSetAside.push_back({where, what, QuotedText(text), std::move(instead)});
      };
      // A start no calendar has cuts no lap: the lap takes its points'
      // times, from its first point.
      if (const char* start = lapElement->Attribute("StartTime"); IsImpossibleStart(start))
        setAside("start time", start,
                 end > first ? FormatIsoTime(m_arrSamples[first].time) + " from its points" : "");
      // A figure that cannot be right is set aside and, where the points
      // allow it, worked out from them.
      const char* timeText = Text(lapElement, "TotalTimeSeconds");
      double seconds = 0;
      if (ReadRealFigure(timeText, 0, std::numeric_limits<std::uint32_t>::max() / 100.0, seconds) ==
          EFigure::kImpossible) {
        if (end > first) {
          const std::uint32_t firstTime = m_arrSamples[first].time;
          const std::uint32_t begin =
              lap.startTime != 0 && lap.startTime <= firstTime ? lap.startTime : firstTime;
          const std::uint32_t last = m_arrSamples[end - 1].time;
          if (last > begin) lap.totalTime = (last - begin) * 100;
        }
        setAside("time", timeText,
                 lap.totalTime != 0 ? FormatHundredths(lap.totalTime) + " from its points" : "");
      } else {
        lap.totalTime = HundredthsOf(seconds);
      }
      // Distances count from the start: the lap's is its last one less the
      // last one before it (the first lap: less its first one).
      bool hasLast = false;
      double lastDistance = 0, reference = distanceBefore;
      bool hasReference = hasDistanceBefore;
      for (std::size_t i = first; i < end; ++i) {
        if (HasNoDistance(m_arrSamples[i].distance) || !std::isfinite(m_arrSamples[i].distance))
          continue;
        if (!hasReference) {
          hasReference = true;
          reference = m_arrSamples[i].distance;
        }
        hasLast = true;
        lastDistance = m_arrSamples[i].distance;
      }
      // The file's 0 m (a swim's rest) is the lap's distance; a lap
      // without one has none (kNoDistance), and its points give it.
      const char* distanceText = Text(lapElement, "DistanceMeters");
      double metres = 0;
      lap.distance = kNoDistance;
      switch (ReadRealFigure(distanceText, 0, std::numeric_limits<float>::max(), metres)) {
        case EFigure::kImpossible: {
          const bool worked = hasLast && lastDistance >= reference;
          if (worked) lap.distance = static_cast<float>(lastDistance - reference) + 0.0f;
          setAside("distance", distanceText,
                   worked ? FormatMetres(lastDistance - reference) + " from its points" : "");
          break;
        }
        case EFigure::kRead:
          lap.distance = static_cast<float>(metres) + 0.0f;
          break;
        case EFigure::kMissing:
          break;
      }
      if (hasLast) {
        hasDistanceBefore = true;
        distanceBefore = lastDistance;
      }
      const char* speedText = Text(lapElement, "MaximumSpeed");
      double speed = 0;
      if (ReadRealFigure(speedText, 0, std::numeric_limits<float>::max(), speed) ==
          EFigure::kImpossible)
        setAside("maximum speed", speedText, "");
      lap.maxSpeed = static_cast<float>(speed);
      const char* caloriesText = Text(lapElement, "Calories");
      long long calories = 0;
      if (ReadWholeFigure(caloriesText, 0, std::numeric_limits<std::uint16_t>::max(), calories) ==
          EFigure::kImpossible)
        setAside("calories", caloriesText, "");
      lap.calories = static_cast<std::uint16_t>(calories);
      // Set aside now, worked out from the lap's points below.
      auto fromItsPoints = [&](EFromPoints what, const char* name, const char* text) {
        std::size_t entry = std::string::npos;
        if (name != nullptr) {
          entry = m_arrSetAside.size();
          setAside(name, text, "");
        }
        fromPoints.push_back({m_arrLaps.size(), what, entry});
      };
      const char* averageText = Text(lapElement, "AverageHeartRateBpm", "Value");
      int average = 0;
      if (ReadHeartRateFigure(averageText, average) == EFigure::kImpossible)
        fromItsPoints(EFromPoints::kAverageHeartRate, "average heart rate", averageText);
      lap.avgHeartRate = static_cast<std::uint8_t>(average);
      const char* maximumText = Text(lapElement, "MaximumHeartRateBpm", "Value");
      int maximum = 0;
      if (ReadHeartRateFigure(maximumText, maximum) == EFigure::kImpossible)
        fromItsPoints(EFromPoints::kMaximumHeartRate, "maximum heart rate", maximumText);
      lap.maxHeartRate = static_cast<std::uint8_t>(maximum);
      // A lap without Cadence takes its points' average, as the viewer's
      // laps table shows it.
      const char* cadenceText = Text(lapElement, "Cadence");
      long long cadence = 0;
      switch (ReadWholeFigure(cadenceText, 0, 255, cadence)) {
        case EFigure::kImpossible:
          fromItsPoints(EFromPoints::kCadence, "cadence", cadenceText);
          break;
        case EFigure::kMissing:
          fromItsPoints(EFromPoints::kCadence, nullptr, nullptr);
          break;
        case EFigure::kRead:
          break;
      }
      lap.avgCadence = static_cast<std::uint8_t>(cadence);
      // The lap's points whose altitude no place on earth has: their
      // altitude is none.
      for (const auto& [index, text] : impossibleAltitudes)
        if (index >= first && index < end)
          setAside(("altitude of point " + std::to_string(index - first + 1)).c_str(),
                   text.c_str(), "");
      // Begin and end from this lap's own points; a lap without any (an
      // indoor lap) has no position.
      lap.beginLatitude = lap.beginLongitude = lap.endLatitude = lap.endLongitude = kNoPosition;
      if (end > first) {
        if (endSample == 0) firstSample = first;
        endSample = end;
        lap.beginLatitude = m_arrSamples[first].latitude;
        lap.beginLongitude = m_arrSamples[first].longitude;
        lap.endLatitude = m_arrSamples[end - 1].latitude;
        lap.endLongitude = m_arrSamples[end - 1].longitude;
        for (std::size_t i = first; i < end; ++i) ExtendBounds(run, m_arrSamples[i], firstPoint);
      }
      lap.lapNumber = lapNumber++;
      m_arrLaps.push_back(lap);
    }
    if (endSample == 0) endSample = firstSample;
    if (endSample > firstSample)
      run.startTime = static_cast<std::int32_t>(GarminToUnixTime(m_arrSamples[firstSample].time));
    if (impossibleId != std::string::npos && endSample > firstSample)
      m_arrSetAside[impossibleId].instead =
          FormatIsoTime(m_arrSamples[firstSample].time) + " from its points";
    if (!fromPoints.empty()) {
      const std::size_t firstLap = static_cast<std::size_t>(run.firstLap);
      const std::vector<SLapPoints> ranges =
          RunLapPointRanges(m_arrLaps.data() + firstLap, m_arrLaps.size() - firstLap,
                            m_arrSamples.data() + firstSample, endSample - firstSample);
      for (const SFromPoints& figure : fromPoints) {
        SGARMINLAP& lap = m_arrLaps[figure.lap];
        const SLapPoints& range = ranges[figure.lap - firstLap];
        const SPointFigures points =
            FiguresOfPoints(m_arrSamples, firstSample + range.first, firstSample + range.end);
        int value = 0;
        bool worked = false;
        switch (figure.what) {
          case EFromPoints::kAverageHeartRate:
            value = lap.avgHeartRate = static_cast<std::uint8_t>(points.avgHeartRate);
            worked = value != 0;
            break;
          case EFromPoints::kMaximumHeartRate:
            value = lap.maxHeartRate = static_cast<std::uint8_t>(points.maxHeartRate);
            worked = value != 0;
            break;
          case EFromPoints::kCadence:
            value = lap.avgCadence = static_cast<std::uint8_t>(points.avgCadence);
            worked = points.cadenceCount > 0;
            break;
        }
        if (figure.setAside != std::string::npos && worked)
          m_arrSetAside[figure.setAside].instead = std::to_string(value) + " from its points";
      }
    }
    run.lastLap = static_cast<std::int32_t>(m_arrLaps.size()) - 1;
    run.firstSample = static_cast<std::int32_t>(firstSample);
    run.lastSample = static_cast<std::int32_t>(endSample) - 1;
    CompleteRun(run);
    m_arrRuns.push_back(run);
    if (m_strDeviceName.empty())
      if (const char* name = Text(activity, "Creator", "Name")) {
        m_strDeviceName = name;
        m_bDeviceNamedByFile = true;
      }
  }
  if (m_arrRuns.empty()) {
    m_strLoadError = "The file holds no activity with laps.";
    return FALSE;
  }
  return TRUE;
}

BOOL CGarminData::LoadPolarXmlFile(const std::string& path) {
  CWaitCursorGuard wait;
  ClearRuns();
  m_strLoadError.clear();
  m_nLeftOutHeartRates = 0;
  m_arrSetAside.clear();
  CXmlDocument doc;
  std::string failure;
  if (!LoadXmlInputFile(path, doc, {}, &failure)) {
    m_strLoadError = "The file " + failure + ".";
    return FALSE;
  }
  const CXmlElement* items = Child(doc.RootElement(), "calendar-items");
  if (items == nullptr && strcasecmp(doc.RootElement()->Name().c_str(), "polar-exercise-data") == 0) {
    m_strLoadError = "The file holds no exercise.";
    return FALSE;
  }
  if (items == nullptr) {
    m_strLoadError = "The file is an XML file of another kind (" +
                     KindOfXmlRoot(*doc.RootElement()) + "), not a Polar XML export.";
    return FALSE;
  }
  if (Child(items, "exercise") == nullptr) {
    m_strLoadError = "The file holds no exercise.";
    return FALSE;
  }

  for (const CXmlElement* exercise = Child(items, "exercise"); exercise != nullptr;
       exercise = NextInList(exercise)) {
    SGARMINRUN run;
    run.firstLap = static_cast<std::int32_t>(m_arrLaps.size());
    run.firstSample = static_cast<std::int32_t>(m_arrSamples.size());
    const char* time = Text(exercise, "time");
    std::int64_t start = 0;
    // A start that is missing, or does not read as a date, ends the file.
    if (time == nullptr || !ParsePolarStart(time, start)) {
      m_strLoadError = "Exercise " + std::to_string(m_arrRuns.size() + 1) +
                       " of the file has no start time that can be read.";
      return FALSE;
    }
    run.startTime = static_cast<std::int32_t>(start);
    const std::uint32_t deviceStart = ToDeviceTime(start);

    const CXmlElement* result = Child(exercise, "result");
    const std::string exerciseName = "Exercise " + std::to_string(m_arrRuns.size() + 1);
    auto setAside = [this](const std::string& where, const char* what, const char* text,
                           std::string instead) {
      m_arrSetAside.push_back({where, what, QuotedText(text), std::move(instead)});
    };
    // The exercise's figures that cannot be right are set aside: its heart
    // rates are worked out from its samples below, the others stay empty.
    const char* distanceText = Text(result, "distance");
    double metres = 0;
    const EFigure distanceFigure =
        ReadRealFigure(distanceText, 0, std::numeric_limits<float>::max(), metres);
    if (distanceFigure == EFigure::kImpossible)
      setAside(exerciseName, "distance", distanceText, "");
    run.distance = static_cast<float>(metres);
    const char* caloriesText = Text(result, "calories");
    long long calories = 0;
    if (ReadWholeFigure(caloriesText, 0, std::numeric_limits<std::int32_t>::max(), calories) ==
        EFigure::kImpossible)
      setAside(exerciseName, "calories", caloriesText, "");
    run.calories = static_cast<std::int32_t>(calories);
    const char* durationText = Text(result, "duration");
    const bool timed = ParsePolarDuration(durationText, run.totalTime);
    const char* averageText = Text(result, "heart-rate", "average");
    const char* maximumText = Text(result, "heart-rate", "maximum");
    const bool averageImpossible =
        ReadHeartRateFigure(averageText, run.avgHeartRate) == EFigure::kImpossible;
    const bool maximumImpossible =
        ReadHeartRateFigure(maximumText, run.maxHeartRate) == EFigure::kImpossible;

    const CXmlElement* lapElement = Child(Child(result, "laps"), "lap");
    const bool hasOwnLaps = lapElement != nullptr;
    if (hasOwnLaps) {
      // Each lap starts at the laps' running time before it, rounded to
      // the second.
      std::uint64_t lapStart = 0;  // hundredths
      for (; lapElement != nullptr; lapElement = NextInList(lapElement)) {
        SGARMINLAP lap;
        lap.startTime = deviceStart + static_cast<std::uint32_t>((lapStart + 50) / 100);
        // The export gives a lap no distance.
        lap.distance = kNoDistance;
        const std::string where = exerciseName + ", lap " +
                                  std::to_string(m_arrLaps.size() - static_cast<std::size_t>(run.firstLap) + 1);
        const char* lapDuration = Text(lapElement, "duration");
        if (!ParsePolarDuration(lapDuration, lap.totalTime) && lapDuration != nullptr)
          setAside(where, "time", lapDuration, "");
        int heartRate = 0;
        const char* lapAverage = Text(lapElement, "heart-rate", "average");
        if (ReadHeartRateFigure(lapAverage, heartRate) == EFigure::kImpossible)
          setAside(where, "average heart rate", lapAverage, "");
        lap.avgHeartRate = static_cast<std::uint8_t>(heartRate);
        const char* lapMaximum = Text(lapElement, "heart-rate", "maximum");
        if (ReadHeartRateFigure(lapMaximum, heartRate) == EFigure::kImpossible)
          setAside(where, "maximum heart rate", lapMaximum, "");
        lap.maxHeartRate = static_cast<std::uint8_t>(heartRate);
        m_arrLaps.push_back(lap);
        lapStart += lap.totalTime;
      }
      // An exercise whose own duration does not read lasts as its laps.
      if (!timed)
        for (std::size_t i = static_cast<std::size_t>(run.firstLap); i < m_arrLaps.size(); ++i)
          run.totalTime += m_arrLaps[i].totalTime;
    } else {
      SGARMINLAP lap;
      lap.startTime = deviceStart;
      lap.totalTime = run.totalTime;
      lap.distance = distanceFigure == EFigure::kRead ? run.distance + 0.0f : kNoDistance;
      lap.calories = static_cast<std::uint16_t>(
          std::min<std::int32_t>(run.calories, std::numeric_limits<std::uint16_t>::max()));
      lap.avgHeartRate = static_cast<std::uint8_t>(run.avgHeartRate);
      lap.maxHeartRate = static_cast<std::uint8_t>(run.maxHeartRate);
      m_arrLaps.push_back(lap);
    }

    const CXmlElement* sample = Child(Child(result, "samples"), "sample");
    const char* type = Text(sample, "type");
    if (type != nullptr && std::strcmp(type, "HEARTRATE") == 0) {
      const std::size_t first = m_arrSamples.size();
      if (const char* values = Text(sample, "values")) {
        for (const char* p = values;;) {
          SGARMINSAMPLE heart;
          heart.heartRate = HeartRateOf(p, m_nLeftOutHeartRates);
          // Heart rate only: no position, no distance.
          heart.latitude = heart.longitude = kNoPosition;
          heart.distance = kNoDistance;
          m_arrSamples.push_back(heart);
          p = std::strchr(p, ',');
          if (p == nullptr) break;
          ++p;
        }
      }
      const std::size_t count = m_arrSamples.size() - first;
      // Samples without any duration last as their recording rate says.
      if (count > 0 && run.totalTime == 0) {
        const long rate = ReadLeadingInt(Text(result, "recording-rate"));
        if (rate <= 0) {
          m_strLoadError = "Exercise " + std::to_string(m_arrRuns.size() + 1) +
                           " of the file has heart-rate samples but no duration that can be read.";
          m_arrSamples.resize(first);
          m_arrLaps.resize(static_cast<std::size_t>(run.firstLap));
          return FALSE;
        }
        run.totalTime = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(rate) * 100,
            std::numeric_limits<std::uint32_t>::max()));
        if (m_arrLaps.size() == static_cast<std::size_t>(run.firstLap) + 1 &&
            m_arrLaps.back().totalTime == 0)
          m_arrLaps.back().totalTime = run.totalTime;
      }
      if (count > 0) {
        const long interval = std::lround(static_cast<double>(run.totalTime / 100) / count);
        if (interval != 0) {
          for (std::size_t i = 0; i < count; ++i)
            m_arrSamples[first + i].time = deviceStart + static_cast<std::uint32_t>(i * interval);
        }
      }
    }
    if (durationText != nullptr && !timed)
      setAside(exerciseName, "duration", durationText,
               run.totalTime != 0 ? FormatHundredths(run.totalTime) + " from its laps or samples"
                                  : "");
    const SPointFigures samples = FiguresOfPoints(
        m_arrSamples, static_cast<std::size_t>(run.firstSample), m_arrSamples.size());
    auto fromSamples = [](int value) {
      return value != 0 ? std::to_string(value) + " from its samples" : std::string();
    };
    if (averageImpossible) {
      run.avgHeartRate = samples.avgHeartRate;
      setAside(exerciseName, "average heart rate", averageText, fromSamples(samples.avgHeartRate));
    }
    if (maximumImpossible) {
      run.maxHeartRate = samples.maxHeartRate;
      setAside(exerciseName, "maximum heart rate", maximumText, fromSamples(samples.maxHeartRate));
    }
    // The file names no minimum; its samples hold one.
    run.minHeartRate = samples.minHeartRate;
    // The one lap of an exercise without laps carries the exercise's.
    if (!hasOwnLaps) {
      m_arrLaps.back().avgHeartRate = static_cast<std::uint8_t>(run.avgHeartRate);
      m_arrLaps.back().maxHeartRate = static_cast<std::uint8_t>(run.maxHeartRate);
    }
    run.lastLap = static_cast<std::int32_t>(m_arrLaps.size()) - 1;
    run.lastSample = static_cast<std::int32_t>(m_arrSamples.size()) - 1;
    m_arrRuns.push_back(run);
  }
  return TRUE;
}
