// Every workout file under tests/data through both programs' own paths: the
// diary's import (the workout and its lap rows as stored) and the viewer's
// document of the same file (or of the .gpbx track the diary saved), its
// laps table and its figures of the whole workout. For the workout and each
// lap, the duration, distance, heart rates and ascent must be the same in
// both, and the same as the file's own figures, read here without the
// program's readers: a TCX lap's stated time and distance (0 m too), the
// climb of the points that hold an altitude, the points between the lap's
// own start and the next lap's; a .hrm lap's time from its [IntTimes] row.
// No lap shows a figure a device could not have measured: a heart rate
// outside what a workout accepts, an altitude no place on earth has, a .hrm
// lap longer than its own fastest sample covers in its time. And every
// figure a file's samples (a GPS run's points) give, read here by hand from
// the values they hold within the file's length, is the same on every path
// that shows it: the diary's workout and lap rows, the viewer's statistics
// rows, laps table, time in zones and snapshot of the whole run; each lap
// against its own samples, and the laps adding up to the run. The files'
// other numbers are read off by hand in the tests of each reader
// (HrmWorkoutTest, GarminRunSaveTest, GpbxDocTest, HRMDocTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>

#include "core/db/WorkoutRS.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/profile/TrainingZones.h"
#include "core/records/WorkoutSet.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/GarminRunSave.h"
#include "devices/gui/HrmImport.h"
#include "shell/frame/FeatureTable.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/ImportUiStandIn.h"
#include "workouts/editor/WorkoutSetList.h"
#include "viewer/ChartMath.h"
#include "viewer/FileDoc.h"
#include "viewer/GpbxDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerState.h"

namespace {

// Stores what the import hands over, as the editor's OK would.
class CStoringUi : public CImportUiStandIn {
 public:
  bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int&) override {
    activity = 4;
    return true;
  }
  long EditWorkout(const CWorkout&, BOOL) override {
    ADD_FAILURE() << "unexpected editor";
    return 0;
  }
  // The editor's OK: the workout and its lap rows in one change.
  long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets, BOOL isNew) override {
    CWorkout stored = workout;
    CDiaryChange change(document->m_Database, "ScriptedEditor");
    bool ok = isNew != 0 && document->AddWorkout(stored);
    for (std::size_t i = 0; ok && i < sets.size(); ++i) {
      CWorkoutSet row = sets[i];
      row.ProfileID = stored.ProfileId;
      row.Date = stored.Date;
      ok = document->m_Database.StampAndAddWorkoutSet(row) != 0;
    }
    ok = ok && change.Commit();
    if (!ok) change.Rollback();
    return ok ? 1 : 0;
  }
  CZynDoc* document = nullptr;
};

// A number of the file's text, as a person reads it: none where there is
// no number or one that is not finite.
std::optional<double> NumberIn(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The text of the first <name>...</name> in [from, to), none without one.
std::optional<std::string> ElementText(const std::string& text, std::size_t from, std::size_t to,
                                       const std::string& name) {
  const std::size_t open = text.find("<" + name + ">", from);
  if (open == std::string::npos || open >= to) return std::nullopt;
  const std::size_t begin = open + name.size() + 2;
  const std::size_t close = text.find("</" + name + ">", begin);
  if (close == std::string::npos || close > to) return std::nullopt;
  return text.substr(begin, close - begin);
}

// The [from, to) of each <name ...>...</name> in [from, to).
std::vector<std::pair<std::size_t, std::size_t>> Elements(const std::string& text,
                                                          std::size_t from, std::size_t to,
                                                          const std::string& name) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t at = text.find("<" + name, from); at != std::string::npos && at < to;
       at = text.find("<" + name, at + 1)) {
    const char next = text[at + name.size() + 1];
    if (next != ' ' && next != '>') continue;
    const std::size_t close = text.find("</" + name + ">", at);
    if (close == std::string::npos || close > to) break;
    found.emplace_back(at, close + name.size() + 3);
  }
  return found;
}

// Seconds since 1970 of an ISO time ("2009-06-02T08:02:00Z", or with an
// offset "+01:00"); none when it does not read.
std::optional<long long> IsoSeconds(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  int read = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf%n", &year, &month, &day, &hour, &minute,
                  &second, &read) < 6)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = static_cast<int>(second);
  long long seconds = timegm(&tm);
  int offsetHours = 0, offsetMinutes = 0;
  const std::string zone = text.substr(static_cast<std::size_t>(read));
  if (!zone.empty() && (zone[0] == '+' || zone[0] == '-') &&
      std::sscanf(zone.c_str() + 1, "%d:%d", &offsetHours, &offsetMinutes) >= 1)
    seconds += (zone[0] == '+' ? -1 : 1) * (offsetHours * 3600LL + offsetMinutes * 60LL);
  return seconds;
}

// A TCX lap as its file states it, with its points: those from its own
// start to the next lap's (the first lap also those before its start, the
// last the rest).
struct SFileLap {
  std::optional<long long> start;  // StartTime
  std::optional<double> seconds;   // TotalTimeSeconds
  std::optional<double> metres;    // DistanceMeters of the lap, 0 too
  // Each point's altitude: none without one, or with one no place on
  // earth has (below the deepest shore, above the highest summit).
  std::vector<std::optional<double>> altitudes;
  // The lap's stated heart rates where a workout accepts them, and each
  // point's heart rate where it holds such a one.
  std::optional<int> avgHR, maxHR;
  std::vector<std::optional<int>> heartRates;
};

// Each activity with laps of a TCX file, in the file's order.
std::vector<std::vector<SFileLap>> TcxFileRuns(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<SFileLap>> runs;
  for (const auto& [activityFrom, activityTo] : Elements(text, 0, text.size(), "Activity")) {
    std::vector<SFileLap> laps;
    struct SPoint {
      std::optional<long long> time;
      std::optional<double> altitude;
      std::optional<int> hr;
    };
    std::vector<SPoint> points;
    for (const auto& [lapFrom, lapTo] : Elements(text, activityFrom, activityTo, "Lap")) {
      SFileLap lap;
      const std::size_t quote = text.find("StartTime=\"", lapFrom);
      if (quote < text.find('>', lapFrom)) lap.start = IsoSeconds(text.substr(quote + 11, 40));
      const std::size_t track = std::min(text.find("<Track", lapFrom), lapTo);
      if (auto t = ElementText(text, lapFrom, track, "TotalTimeSeconds")) lap.seconds = NumberIn(*t);
      if (auto m = ElementText(text, lapFrom, track, "DistanceMeters")) lap.metres = NumberIn(*m);
      if (lap.metres && (*lap.metres < 0 || *lap.metres > 3.4e38)) lap.metres.reset();
      auto statedHR = [&](const std::string& name) -> std::optional<int> {
        for (const auto& [from, to] : Elements(text, lapFrom, track, name))
          if (auto v = ElementText(text, from, to, "Value"))
            if (auto bpm = NumberIn(*v); bpm && *bpm >= kLowestHeartRate && *bpm <= kHighestHeartRate)
              return static_cast<int>(std::lround(*bpm));
        return std::nullopt;
      };
      lap.avgHR = statedHR("AverageHeartRateBpm");
      lap.maxHR = statedHR("MaximumHeartRateBpm");
      for (const auto& [pointFrom, pointTo] : Elements(text, lapFrom, lapTo, "Trackpoint")) {
        std::optional<double> altitude;
        if (auto a = ElementText(text, pointFrom, pointTo, "AltitudeMeters")) altitude = NumberIn(*a);
        if (altitude && (*altitude < -1000 || *altitude > 9000)) altitude.reset();
        std::optional<long long> time;
        if (auto t = ElementText(text, pointFrom, pointTo, "Time")) time = IsoSeconds(*t);
        std::optional<int> hr;
        for (const auto& [hrFrom, hrTo] : Elements(text, pointFrom, pointTo, "HeartRateBpm"))
          if (auto v = ElementText(text, hrFrom, hrTo, "Value"))
            if (auto bpm = NumberIn(*v); bpm && *bpm >= kLowestHeartRate && *bpm <= kHighestHeartRate)
              hr = static_cast<int>(std::lround(*bpm));
        points.push_back({time, altitude, hr});
      }
      laps.push_back(lap);
    }
    if (laps.empty()) continue;
    std::size_t lap = 0;
    for (const SPoint& point : points) {
      while (lap + 1 < laps.size() && point.time && laps[lap + 1].start &&
             *point.time >= *laps[lap + 1].start)
        ++lap;
      laps[lap].altitudes.push_back(point.altitude);
      laps[lap].heartRates.push_back(point.hr);
    }
    runs.push_back(laps);
  }
  return runs;
}

// The climb of the points that hold an altitude, in whole metres.
int ClimbOf(const std::vector<std::optional<double>>& altitudes) {
  int climb = 0;
  std::optional<long> previous;
  for (const std::optional<double>& altitude : altitudes) {
    if (!altitude) continue;
    const long metres = std::lround(*altitude);
    if (previous && metres > *previous) climb += static_cast<int>(metres - *previous);
    previous = metres;
  }
  return climb;
}

// The end of each lap of a .hrm file, tenths of a second: the time that
// opens each lap's rows in [IntTimes] ("h:mm:ss.t").
std::vector<long long> HrmFileLapEnds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<long long> ends;
  std::string line;
  bool inTimes = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inTimes = line == "[IntTimes]";
      continue;
    }
    const std::string first = line.substr(0, line.find('\t'));
    if (!inTimes || first.find(':') == std::string::npos) continue;
    int h = 0, m = 0;
    double sec = 0;
    if (std::sscanf(first.c_str(), "%d:%d:%lf", &h, &m, &sec) == 3)
      ends.push_back((h * 3600LL + m * 60LL) * 10 + std::llround(sec * 10));
  }
  return ends;
}

// A whole number of the file's text: none where the text is not one.
std::optional<long long> WholeNumberIn(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

// The tab- or space-separated fields of a line.
std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
    fields.push_back(line.substr(begin, end - begin));
    at = end;
  }
  return fields;
}

// "h:mm:ss.t" in tenths of a second; none when it does not read.
std::optional<long long> ClockTenths(const std::string& text) {
  int h = 0, m = 0;
  double sec = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%lf", &h, &m, &sec) != 3 || h < 0) return std::nullopt;
  return (h * 3600LL + m * 60LL) * 10 + std::llround(sec * 10);
}

// A .hrm file as a person reads it: the [Params] it needs, each sample line
// of [HRData] with the values a monitor can have measured (a heart rate of
// 30-240 bpm, a speed of 0-65535 tenths, a cadence of 0-255, an altitude of
// -32768-32767; none else, and none at all on a line with text), each lap
// of [IntTimes] and the [Trip]'s distance and ascent.
struct SHrmFileSample {
  std::optional<int> hr, speed, cadence, altitude;
};
struct SHrmFileLap {
  long long endTenths = 0;
  int minHR = 0, avgHR = 0, maxHR = 0;  // the row's own
  int ascent = 0;                       // the row's own
};
struct SHrmFileData {
  int interval = 0;
  long long lengthTenths = 0;
  bool us = false, speed = false, cadence = false, altitude = false;
  std::size_t columns = 1;
  std::vector<SHrmFileSample> samples;
  std::vector<SHrmFileLap> laps;
  int tripDistance = 0;  // tenths of a km (mi)
  int tripAscent = 0;    // m (ft)

  // The samples the recording covers: those that start before its end, the
  // length or the last lap's end where a lap row runs past it.
  std::size_t Covered() const {
    if (lengthTenths <= 0 || interval <= 0) return samples.size();
    long long recorded = lengthTenths;
    for (const SHrmFileLap& lap : laps) recorded = std::max(recorded, lap.endTenths);
    const long long step = interval * 10LL;
    const long long starts = (recorded + step - 1) / step;
    return std::min(samples.size(), static_cast<std::size_t>(starts));
  }
  // The seconds of sample k within the length: its interval, cut at the length.
  double SecondsWithinLength(std::size_t k) const {
    if (lengthTenths <= 0) return interval;
    return std::clamp(lengthTenths / 10.0 - double(k) * interval, 0.0, double(interval));
  }
  // The covered samples whose start lies in [from, to) tenths.
  std::pair<std::size_t, std::size_t> SamplesIn(long long from, long long to) const {
    const long long step = interval * 10LL;
    std::size_t first = static_cast<std::size_t>(std::max(0LL, (from + step - 1) / step));
    std::size_t end = static_cast<std::size_t>(std::max(0LL, (to + step - 1) / step));
    first = std::min(first, Covered());
    end = std::min(end, Covered());
    return {first, std::max(first, end)};
  }
};

std::optional<SHrmFileData> ReadHrmByHand(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  SHrmFileData file;
  std::string section, line;
  bool lastLineEnds = true;
  std::vector<std::string> dataLines, timeLines, tripLines;
  while (std::getline(in, line)) {
    lastLineEnds = !in.eof();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      section = line;
      continue;
    }
    if (section == "[Params]") {
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "Interval") file.interval = static_cast<int>(WholeNumberIn(value).value_or(0));
      if (key == "Length") file.lengthTenths = ClockTenths(value).value_or(0);
      if (key == "SMode" && value.size() >= 8) {
        file.speed = value[0] == '1';
        file.cadence = value[1] == '1';
        file.altitude = value[2] == '1';
        file.us = value[7] == '1';
        file.columns = 1 + file.speed + file.cadence + file.altitude + (value[3] == '1') +
                       (value[4] == '1' || value[5] == '1');
      }
    } else if (section == "[HRData]") {
      dataLines.push_back(line);
    } else if (section == "[IntTimes]") {
      if (!FieldsOf(line).empty()) timeLines.push_back(line);
    } else if (section == "[Trip]") {
      if (!FieldsOf(line).empty()) tripLines.push_back(line);
    }
  }
  // R-R recordings and files without a sample step are not read here.
  if (file.interval <= 0 || file.interval == 238) return std::nullopt;
  // A file cut off inside its last sample line: a line without its end
  // that lacks columns, or ends a file whose samples stop short of its
  // length, may have lost digits ("523" cut to "5") and is no sample.
  if (section == "[HRData]" && !lastLineEnds && !dataLines.empty()) {
    const long long samplesTenths = static_cast<long long>(dataLines.size()) * file.interval * 10;
    if (FieldsOf(dataLines.back()).size() < file.columns ||
        samplesTenths + file.interval * 10LL < file.lengthTenths)
      dataLines.pop_back();
  }
  while (!dataLines.empty() && FieldsOf(dataLines.back()).empty()) dataLines.pop_back();
  for (const std::string& text : dataLines) {
    SHrmFileSample sample;
    const std::vector<std::string> fields = FieldsOf(text);
    std::vector<std::optional<long long>> numbers;
    bool allNumbers = !fields.empty();
    for (const std::string& field : fields) {
      numbers.push_back(WholeNumberIn(field));
      allNumbers = allNumbers && numbers.back().has_value();
    }
    auto column = [&](std::size_t at, long long low, long long high) -> std::optional<int> {
      if (!allNumbers || at >= numbers.size() || *numbers[at] < low || *numbers[at] > high)
        return std::nullopt;
      return static_cast<int>(*numbers[at]);
    };
    std::size_t at = 0;
    sample.hr = column(at++, 30, 240);
    if (file.speed) sample.speed = column(at++, 0, 65535);
    if (file.cadence) sample.cadence = column(at++, 0, 255);
    if (file.altitude) sample.altitude = column(at++, -32768, 32767);
    file.samples.push_back(sample);
  }
  // Five lines a lap: the end and heart rates first, the ascent third.
  for (std::size_t i = 0; i < timeLines.size(); i += 5) {
    const std::vector<std::string> first = FieldsOf(timeLines[i]);
    SHrmFileLap lap;
    lap.endTenths = ClockTenths(first[0]).value_or(0);
    if (first.size() >= 5) {
      lap.minHR = static_cast<int>(WholeNumberIn(first[2]).value_or(0));
      lap.avgHR = static_cast<int>(WholeNumberIn(first[3]).value_or(0));
      lap.maxHR = static_cast<int>(WholeNumberIn(first[4]).value_or(0));
    }
    if (i + 2 < timeLines.size()) {
      const std::vector<std::string> third = FieldsOf(timeLines[i + 2]);
      if (third.size() >= 4) lap.ascent = static_cast<int>(WholeNumberIn(third[3]).value_or(0));
    }
    file.laps.push_back(lap);
  }
  if (tripLines.size() >= 2) {
    file.tripDistance = static_cast<int>(WholeNumberIn(FieldsOf(tripLines[0])[0]).value_or(0));
    file.tripAscent = static_cast<int>(WholeNumberIn(FieldsOf(tripLines[1])[0]).value_or(0));
  }
  return file;
}

// The figures of one value over the samples that hold it.
struct SFigures {
  int count = 0;
  int min = 0, max = 0;
  double sum = 0;
  void Add(double value) {
    const int whole = static_cast<int>(std::lround(value));
    min = count == 0 ? whole : std::min(min, whole);
    max = count == 0 ? whole : std::max(max, whole);
    sum += value;
    ++count;
  }
  double Mean() const { return count > 0 ? sum / count : 0; }
  // The mean as every average is shown: to the nearest, halves up.
  int Average() const { return static_cast<int>(std::floor(Mean() + 0.5)); }
};

// What one of a file's distance (speed) and height units is in the unit
// shown: km and m where `metric`, else mi and ft.
struct SShownUnits {
  double distance = 1, height = 1;
  bool converted = false;  // the file's values are converted, and rounded again
};
SShownUnits ShownUnits(const SHrmFileData& file, bool metric) {
  SShownUnits units;
  units.converted = file.us == metric;
  if (units.converted) {
    units.distance = metric ? 1.609344 : 1 / 1.609344;
    units.height = metric ? 0.3048 : 1 / 0.3048;
  }
  return units;
}

// A .hrm file's figures over samples [first, end), in the units shown
// (tenths of km/h or mi/h, km or mi, m or ft): the values held, the climb
// between samples that hold an altitude, and the distance of each speed
// over its own interval, cut at `untilTenths`.
struct SSampleFigures {
  SFigures hr, speed, cadence, altitude;
  double climb = 0;
  double distance = 0;
};
SSampleFigures FiguresOfSamples(const SHrmFileData& file, std::size_t first, std::size_t end,
                                long long untilTenths, bool metric) {
  const double mile = ShownUnits(file, metric).distance;
  const double foot = ShownUnits(file, metric).height;
  SSampleFigures f;
  std::optional<int> previous;
  for (std::size_t k = first; k < end; ++k) {
    const SHrmFileSample& s = file.samples[k];
    if (s.hr) f.hr.Add(*s.hr);
    if (s.speed) {
      f.speed.Add(*s.speed * mile);
      const double from = static_cast<double>(k) * file.interval;
      const double seconds = std::clamp(untilTenths / 10.0 - from, 0.0, double(file.interval));
      f.distance += *s.speed / 10.0 * mile * seconds / 3600.0;
    }
    if (s.cadence) f.cadence.Add(*s.cadence);
    if (s.altitude) {
      f.altitude.Add(*s.altitude * foot);
      if (previous && *s.altitude > *previous) f.climb += (*s.altitude - *previous) * foot;
      previous = s.altitude;
    }
  }
  return f;
}

// Each point of a TCX run with the values it holds: a heart rate a
// workout accepts, a cadence (0 too), an altitude some place has.
struct SFilePoint {
  std::optional<int> hr, cadence;
  std::optional<double> altitude;
};

// The points of each activity of a TCX file, in the file's order.
std::vector<std::vector<SFilePoint>> TcxFilePoints(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<SFilePoint>> runs;
  for (const auto& [activityFrom, activityTo] : Elements(text, 0, text.size(), "Activity")) {
    if (Elements(text, activityFrom, activityTo, "Lap").empty()) continue;
    std::vector<SFilePoint> points;
    for (const auto& [pointFrom, pointTo] : Elements(text, activityFrom, activityTo, "Trackpoint")) {
      SFilePoint point;
      for (const auto& [hrFrom, hrTo] : Elements(text, pointFrom, pointTo, "HeartRateBpm"))
        if (auto v = ElementText(text, hrFrom, hrTo, "Value"))
          if (auto bpm = NumberIn(*v); bpm && *bpm >= kLowestHeartRate && *bpm <= kHighestHeartRate)
            point.hr = static_cast<int>(std::lround(*bpm));
      if (auto c = ElementText(text, pointFrom, pointTo, "Cadence"))
        if (auto rpm = NumberIn(*c); rpm && *rpm >= 0 && *rpm <= 254)
          point.cadence = static_cast<int>(std::lround(*rpm));
      if (auto a = ElementText(text, pointFrom, pointTo, "AltitudeMeters")) point.altitude = NumberIn(*a);
      if (point.altitude && (*point.altitude < -1000 || *point.altitude > 9000)) point.altitude.reset();
      points.push_back(point);
    }
    runs.push_back(points);
  }
  return runs;
}

// The heart rates of a Polar XML exercise's HEARTRATE samples, each run in
// the file's order.
std::vector<std::vector<SFilePoint>> PolarFilePoints(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<SFilePoint>> runs;
  for (const auto& [from, to] : Elements(text, 0, text.size(), "exercise")) {
    std::vector<SFilePoint> points;
    for (const auto& [sampleFrom, sampleTo] : Elements(text, from, to, "sample")) {
      if (ElementText(text, sampleFrom, sampleTo, "type") != std::optional<std::string>("HEARTRATE"))
        continue;
      const std::string values = ElementText(text, sampleFrom, sampleTo, "values").value_or("");
      for (std::size_t at = 0; at <= values.size();) {
        const std::size_t comma = std::min(values.find(',', at), values.size());
        SFilePoint point;
        if (auto bpm = NumberIn(values.substr(at, comma - at)); bpm && *bpm >= 30 && *bpm <= 240)
          point.hr = static_cast<int>(std::lround(*bpm));
        points.push_back(point);
        at = comma + 1;
      }
    }
    runs.push_back(points);
  }
  return runs;
}

// A shown number ("8,5 km", "12.9"): the number before its unit, with
// either decimal separator; none when there is none.
std::optional<double> ShownNumber(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return NumberIn(text);
}

std::vector<std::string> WorkoutFiles() {
  std::vector<std::string> paths;
  for (const char* folder : {"hrm", "tcx", "polar"}) {
    const std::string root = std::string(ZOLM_SOURCE_DIR) + "/tests/data/" + folder;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".hrm" || ext == ".tcx" || ext == ".xml") paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

class LapsInBothProgramsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.UsePrevSets = 0;
    SetHrmImportUiForTesting(&ui_);
    ui_.document = &doc();
    ViewerState().Profile().m_nPrefUnits = 1;
  }
  void TearDown() override {
    SetHrmImportUiForTesting(nullptr);
    DocDataTest::TearDown();
  }
  std::vector<CWorkoutSet> StoredSets(const CTime& date) {
    std::vector<CWorkoutSet> sets;
    CWorkoutSetRS rs(doc().m_Database);
    CWorkoutSet set;
    for (BOOL ok = rs.FindWorkoutSets(date, set); ok; ok = rs.ReadWorkoutSetNext(set))
      sets.push_back(set);
    rs.Close();
    return sets;
  }
  CWorkout Stored(const CTime& date) {
    CWorkoutRS rs(doc().m_Database);
    CWorkout workout;
    EXPECT_TRUE(rs.FindExactWorkout(date, workout));
    rs.Close();
    return workout;
  }

  // The run saved as the diary's GPS import saves it (without review), as
  // stored; messages the import gives are answered.
  CWorkout SaveRun(CGarminData& data, int run) {
    for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
    SImportOptions options;
    options.several = 1;
    options.activity = 4;
    options.noReview = 1;
    CWorkout workout;
    EXPECT_TRUE(SaveGarminRunAsWorkout(options, data, run, workout, doc()));
    return Stored(workout.Date);
  }

  // Removes the workout, its lap rows and files: the next file may start
  // at the same time.
  void Forget(CWorkout& stored) {
    doc().m_Database.DeleteWorkoutSets(stored.Date);
    ASSERT_TRUE(doc().DeleteWorkout(stored, TRUE));
  }

  // The stored workout and its laps against the viewer's document.
  // `lapMetresPerUnit`: what a stored lap distance is in metres (a .hrm
  // lap row holds tenths of a km, a GPS lap row metres).
  void Compare(const CWorkout& stored, const std::vector<CWorkoutSet>& sets,
               const CFileDoc& viewer, double lapMetresPerUnit, bool compareAscent) {
    EXPECT_EQ(stored.Duration.GetTotalSeconds(), viewer.GetDuration());
    if (stored.Distance != 0) {
      EXPECT_EQ(FormatShownDistance(stored.Distance, stored.Distance_Unit, false), viewer.GetDistanceText());
    }
    // The whole workout: the samples its length covers (a file may hold
    // more, recorded on behind it).
    if (viewer.GetCoveredSampleCount() > 0) {
      const viewer::SSnapshotTexts all =
          viewer::ComputeSnapshot(viewer, 0, viewer.GetCoveredSampleCount() - 1);
      if (stored.HR != 0) {
        EXPECT_EQ(FormatHeartRate(stored.HR), all.avgHR);
        EXPECT_EQ(FormatHeartRate(stored.HR_Max), all.maxHR);
      }
      // (A Polar XML exercise stores no minimum yet.)
      if (stored.HR_Min != 0) {
        EXPECT_EQ(FormatHeartRate(stored.HR_Min), all.minHR);
      }
      if (compareAscent) {
        EXPECT_EQ(FormatHeight(stored.Ascent, true), all.ascent);
      }
    }
    const std::vector<CSampleSetStats>& laps = *viewer.GetLapStats();
    const std::vector<unsigned>& ends = *viewer.GetLapEndTimes();
    ASSERT_EQ(sets.size(), laps.size());
    ASSERT_EQ(sets.size(), ends.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      // The viewer's lap time (tenths) rounded to the second, halves up.
      EXPECT_EQ(sets[i].Duration.GetTotalSeconds(), RoundedSeconds(laps[i].Duration, 10));
      EXPECT_NEAR(sets[i].Weights[1] * lapMetresPerUnit / 1000.0, laps[i].Distance, 1e-3);
      EXPECT_EQ(sets[i].Reps[0], std::clamp<std::int64_t>(laps[i].AvgHR, 0, 255));
      EXPECT_EQ(sets[i].Reps[1], std::clamp(laps[i].MaxHR, 0, 255));
      EXPECT_EQ(LapAscentOf(sets[i]), laps[i].Ascent);
    }
  }

  // No figure a device could not have measured, in the workout and its
  // rows as the diary stores them (the viewer shows the same, above).
  void ExpectPossible(const CWorkout& stored, const std::vector<CWorkoutSet>& sets) {
    auto possibleHeartRate = [](int bpm) {
      return bpm == 0 || (bpm >= kLowestHeartRate && bpm <= kHighestHeartRate);
    };
    EXPECT_TRUE(possibleHeartRate(stored.HR)) << stored.HR;
    EXPECT_TRUE(possibleHeartRate(stored.HR_Max)) << stored.HR_Max;
    EXPECT_GE(stored.Ascent, 0);
    for (std::size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      EXPECT_TRUE(possibleHeartRate(sets[i].Reps[0])) << sets[i].Reps[0];
      EXPECT_TRUE(possibleHeartRate(sets[i].Reps[1])) << sets[i].Reps[1];
      EXPECT_GE(LapAltitudeOf(sets[i]), kLowestAltitude);
      EXPECT_LE(LapAltitudeOf(sets[i]), kHighestAltitude);
      EXPECT_GE(LapAscentOf(sets[i]), 0);
      EXPECT_TRUE(std::isfinite(sets[i].Weights[0]) && sets[i].Weights[0] >= 0);
      EXPECT_TRUE(std::isfinite(sets[i].Weights[1]) && sets[i].Weights[1] >= 0);
    }
  }

  // A GPS run against its TCX file's own figures (metric profile: the
  // workout's distance in km, a lap row's in metres).
  void CompareWithFile(const CWorkout& stored, const std::vector<CWorkoutSet>& sets,
                       const CFileDoc& viewer, const std::vector<SFileLap>& laps) {
    std::vector<std::optional<double>> altitudes;
    bool allStated = true;
    double statedMetres = 0;
    for (const SFileLap& lap : laps) {
      altitudes.insert(altitudes.end(), lap.altitudes.begin(), lap.altitudes.end());
      allStated = allStated && lap.metres.has_value();
      statedMetres += lap.metres.value_or(0);
    }
    EXPECT_EQ(ClimbOf(altitudes), stored.Ascent);
    if (allStated) {
      EXPECT_NEAR(statedMetres / 1000.0, stored.Distance, 1e-3);
    }
    if (sets.empty()) return;  // a run of one lap stores no rows
    ASSERT_EQ(laps.size(), sets.size());
    const std::vector<CSampleSetStats>& shown = *viewer.GetLapStats();
    for (std::size_t i = 0; i < laps.size(); ++i) {
      SCOPED_TRACE("the file's lap " + std::to_string(i + 1));
      if (laps[i].seconds && *laps[i].seconds >= 0) {
        EXPECT_EQ(static_cast<long long>(std::floor(*laps[i].seconds + 0.5)),
                  sets[i].Duration.GetTotalSeconds());
      }
      if (laps[i].metres) {
        EXPECT_NEAR(*laps[i].metres, sets[i].Weights[1], 0.01);
      }
      EXPECT_EQ(ClimbOf(laps[i].altitudes), LapAscentOf(sets[i]));
      // The points from the lap's own start to the next lap's.
      EXPECT_EQ(static_cast<int>(laps[i].altitudes.size()), shown[i].SampleCount);
    }
  }

  // A .hrm file's laps against its own figures: each lap's time from its
  // [IntTimes] row, and no lap longer than its own fastest sample covers
  // in its time (the slack of a monitor's whole metres: 5 % and 100 m).
  void CompareWithFile(const std::string& path, const CHrmFile& file,
                       const std::vector<CWorkoutSet>& sets) {
    const std::vector<long long> ends = HrmFileLapEnds(path);
    ASSERT_EQ(ends.size(), sets.size());
    const bool rr = file.m_nInterval == CHrmFile::kRRInterval;
    const double unit = file.m_bUSUnits ? 1.609344 : 1.0;
    long long previous = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      SCOPED_TRACE("the file's lap " + std::to_string(i + 1));
      EXPECT_EQ((ends[i] - previous + 5) / 10, sets[i].Duration.GetTotalSeconds());
      if (!rr && file.m_nInterval > 0) {
        int fastest = 0;
        bool hasSamples = false;
        for (std::size_t k = 0; k < file.m_samples.size(); ++k) {
          const long long at = static_cast<long long>(k) * file.m_nInterval * 10;
          if (at < previous || at >= ends[i]) continue;
          hasSamples = true;
          fastest = std::max<int>(fastest, file.m_samples[k].Speed);
        }
        if (hasSamples && fastest > 0) {
          const double tenthsOfKm = fastest / 10.0 * unit * ((ends[i] - previous) / 10.0) / 360.0;
          EXPECT_LE(sets[i].Weights[1], tenthsOfKm * 1.05 + 1.0);
        }
      }
      previous = ends[i];
    }
  }

  // The statistics row of each curve the file has: the count of samples
  // that hold a value, their least, greatest and average (`slack`: for a
  // value converted to the unit shown).
  void ExpectStatisticsRow(const CFileDoc& viewer, int kind, const SFigures& f, double slack) {
    SCOPED_TRACE("statistics row " + std::to_string(kind));
    std::vector<viewer::SCURVEPARAMS> curves = viewer::MakeCurveTable();
    CDataSeriesColl series;
    series.SetSize(viewer::kCurveCount);
    viewer::ComputeCurves(viewer, ViewerState().Profile(), 0, curves, series);
    const viewer::SCURVEPARAMS& curve = curves[static_cast<std::size_t>(kind)];
    EXPECT_EQ(f.count, curve.nCount);
    if (f.count == 0 || curve.nCount == 0) return;
    EXPECT_NEAR(f.min, curve.nMin, slack);
    EXPECT_NEAR(f.max, curve.nMax, slack);
    EXPECT_NEAR(f.Average(), curve.nAvg, slack);
  }

  // The time in zones: each zone's samples that hold a heart rate, each
  // for its `seconds` (its time within the length; empty: a GPS run's
  // points, each an even share), below the first zone in entry 0; and the
  // shares add up to no more than the whole.
  void ExpectZones(const CFileDoc& viewer, const std::vector<std::optional<int>>& rates,
                   const std::vector<double>& seconds) {
    SCOPED_TRACE("time in zones");
    const CTrainingZones& zones = ViewerState().Zones();
    const int count = zones.GetZoneCount();
    ASSERT_GT(count, 0);
    std::vector<int> samples(static_cast<std::size_t>(count) + 2, 0);
    std::vector<double> time(samples.size(), 0.0);
    int measured = 0;
    for (std::size_t k = 0; k < rates.size(); ++k) {
      const std::optional<int>& hr = rates[k];
      if (!hr) continue;
      ++measured;
      int zone = count + 1;
      if (*hr < zones.m_zones.front().nLow) {
        zone = 0;
      } else {
        for (int z = 0; z < count; ++z)
          if (*hr <= zones.m_zones[static_cast<std::size_t>(z)].nHigh) {
            zone = z + 1;
            break;
          }
      }
      ++samples[static_cast<std::size_t>(zone)];
      if (k < seconds.size()) time[static_cast<std::size_t>(zone)] += seconds[k];
    }
    const viewer::STimeInZones t = viewer::ComputeTimeInZones(viewer, zones);
    ASSERT_EQ(samples.size(), t.seconds.size());
    double whole = 0;
    // (The time above the top zone is in no row and not counted.)
    for (std::size_t z = 0; z + 1 < samples.size(); ++z) {
      SCOPED_TRACE("zone " + std::to_string(z));
      if (!seconds.empty()) {
        EXPECT_EQ(std::lround(time[z]), t.seconds[z]);
      } else if (measured > 0) {
        EXPECT_NEAR(double(samples[z]) / measured, t.shares[z], 1e-4);
      }
      whole += t.shares[z];
    }
    EXPECT_LE(whole, 1.0 + 1e-4);
  }

  // A .hrm file's samples that hold a value and lie within its recording,
  // read by hand, against every place that shows a figure of them: the
  // diary's workout and lap rows (`stored`, `sets`: the metric profile's),
  // the viewer's statistics rows, laps table, time in zones and snapshot of
  // the whole run, in the units the viewer shows (`metric`: km, km/h, m;
  // else mi, mi/h, ft). A sample's distance is its speed over its own
  // interval; against a lap's own samples a lap's distance may be off by a
  // monitor's whole metres and its 1 s samples under the file's coarser
  // ones (5 % and 100 m). A value converted from the file's units may be
  // one off in its last digit.
  void CompareWithSamples(const SHrmFileData& file, const CWorkout* stored,
                          const std::vector<CWorkoutSet>* sets, const CFileDoc& viewer,
                          bool metric) {
    SCOPED_TRACE(metric ? "metric" : "English units");
    ASSERT_EQ(metric, viewer.IsMetric() != FALSE);
    const std::size_t covered = file.Covered();
    const SSampleFigures all = FiguresOfSamples(file, 0, covered, file.lengthTenths, metric);
    const SShownUnits units = ShownUnits(file, metric);
    const double unitSlack = units.converted ? 1.0 : 0.0;
    auto near = [](double distance) { return 0.05 * distance + 0.1; };
    // The run's distance: the [Trip]'s where it has one, else its samples'.
    const double runDistance =
        file.tripDistance > 0 ? file.tripDistance / 10.0 * units.distance : all.distance;
    if (stored != nullptr) {
      SCOPED_TRACE("the diary's workout");
      if (all.hr.count > 0) {
        EXPECT_EQ(all.hr.max, stored->HR_Max);
        EXPECT_EQ(all.hr.min, stored->HR_Min);
        EXPECT_EQ(all.hr.Average(), stored->HR);
      }
      if (file.tripAscent != 0) {
        EXPECT_NEAR(file.tripAscent * units.height, stored->Ascent, 1.0);
      } else if (file.altitude) {
        EXPECT_NEAR(all.climb, stored->Ascent, 1.0 + unitSlack);
      }
      if (file.speed || file.tripDistance > 0) {
        EXPECT_NEAR(runDistance, stored->Distance, near(runDistance));
      }
    }

    ExpectStatisticsRow(viewer, viewer::kCurveHR, all.hr, 0);
    if (file.speed) ExpectStatisticsRow(viewer, viewer::kCurveSpeed, all.speed, unitSlack);
    if (file.cadence) ExpectStatisticsRow(viewer, viewer::kCurveCadence, all.cadence, 0);
    if (file.altitude) ExpectStatisticsRow(viewer, viewer::kCurveAltitude, all.altitude, unitSlack);

    std::vector<std::optional<int>> rates;
    std::vector<double> seconds;
    for (std::size_t k = 0; k < covered; ++k) {
      rates.push_back(file.samples[k].hr);
      seconds.push_back(file.SecondsWithinLength(k));
    }
    ExpectZones(viewer, rates, seconds);

    if (viewer.GetSampleCount() > 0) {
      SCOPED_TRACE("the snapshot of the whole run");
      const viewer::SSnapshotTexts whole =
          viewer::ComputeSnapshot(viewer, 0, viewer.GetSampleCount() - 1);
      // The run's length, or the time its samples stand for where they
      // stop short of it (a file cut short).
      const long long samplesSeconds = static_cast<long long>(covered) * file.interval;
      EXPECT_EQ(FormatTimeSpan(std::min((file.lengthTenths + 5) / 10, samplesSeconds), true),
                whole.duration);
      if (all.hr.count > 0) {
        EXPECT_EQ(FormatHeartRate(all.hr.min), whole.minHR);
        EXPECT_EQ(FormatHeartRate(all.hr.max), whole.maxHR);
        EXPECT_EQ(FormatHeartRate(all.hr.Average()), whole.avgHR);
      }
      if (file.altitude) {
        // The climb in the file's unit converted once: rises of altitudes
        // each rounded in the other unit drift a foot or so a rise
        // (s710-cut.hrm: its 92 m are 302 ft, not 304).
        EXPECT_NEAR(all.climb, ShownNumber(whole.ascent).value_or(-1), units.converted ? 0.5 : 1.0);
      }
      // Its samples' distance, and the run's where they cover its length.
      if (file.speed) {
        EXPECT_NEAR(all.distance, ShownNumber(whole.distance).value_or(-1), 0.05);
        if (samplesSeconds * 10 >= file.lengthTenths) {
          EXPECT_NEAR(runDistance, ShownNumber(whole.distance).value_or(-1), near(runDistance));
        }
      }
    }

    const std::vector<CSampleSetStats>& laps = *viewer.GetLapStats();
    ASSERT_EQ(file.laps.size(), laps.size());
    if (sets != nullptr) {
      ASSERT_EQ(file.laps.size(), sets->size());
    }
    long long previous = 0, lapTenths = 0, rowSeconds = 0;
    double lapDistance = 0;
    for (std::size_t i = 0; i < file.laps.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1) + " against its own samples");
      const SHrmFileLap& row = file.laps[i];
      const auto [first, end] = file.SamplesIn(previous, row.endTenths);
      const SSampleFigures own =
          FiguresOfSamples(file, first, end, std::min(row.endTenths, file.lengthTenths), metric);
      // The row's heart rates where they are in order, else the samples'.
      const bool sound = row.minHR > 0 && row.minHR <= row.avgHR && row.avgHR <= row.maxHR;
      if (sound || own.hr.count > 0) {
        const int avg = sound ? row.avgHR : own.hr.Average();
        const int max = sound ? row.maxHR : own.hr.max;
        EXPECT_EQ(avg, laps[i].AvgHR);
        EXPECT_EQ(max, laps[i].MaxHR);
        if (sets != nullptr) {
          EXPECT_EQ(avg, (*sets)[i].Reps[0]);
          EXPECT_EQ(max, (*sets)[i].Reps[1]);
        }
      }
      if (file.speed && own.speed.count > 0) {
        EXPECT_NEAR(own.distance, laps[i].Distance, near(own.distance));
        // (A lap row holds tenths of a km.)
        if (sets != nullptr) {
          EXPECT_NEAR(own.distance, (*sets)[i].Weights[1] / 10.0, near(own.distance));
        }
      }
      // The row's ascent where not 0, else the climbs of its own samples.
      if (row.ascent != 0 || file.altitude) {
        const double ascent = row.ascent != 0 ? row.ascent * units.height : own.climb;
        EXPECT_NEAR(ascent, static_cast<double>(laps[i].Ascent), 1.0 + unitSlack);
        if (sets != nullptr) {
          EXPECT_NEAR(ascent, LapAscentOf((*sets)[i]), 1.0 + unitSlack);
        }
      }
      lapTenths += laps[i].Duration;
      if (sets != nullptr) rowSeconds += (*sets)[i].Duration.GetTotalSeconds();
      lapDistance += laps[i].Distance;
      previous = row.endTenths;
    }
    SCOPED_TRACE("the laps against the run");
    if (file.laps.empty()) return;
    // The viewer's lap times add up to the last lap's end; the diary's
    // rows, each rounded to its second, within half a second a row.
    EXPECT_EQ(file.laps.back().endTenths, lapTenths);
    if (sets != nullptr) {
      EXPECT_NEAR((file.laps.back().endTenths + 5) / 10, rowSeconds, (file.laps.size() + 1) / 2.0);
    }
    if (file.speed || file.tripDistance > 0) {
      if (file.laps.back().endTenths >= file.lengthTenths) {
        EXPECT_NEAR(runDistance, lapDistance, near(runDistance));
      } else {
        EXPECT_LE(lapDistance, runDistance + 0.1);
      }
    }
  }

  // A GPS run's points that hold a value, read by hand from its file,
  // against the diary's workout and lap rows and the viewer's statistics
  // rows, time in zones, laps table and snapshot of the whole run (`laps`:
  // the file's laps, none for a Polar XML exercise).
  void CompareWithPoints(const std::vector<SFilePoint>& points, const std::vector<SFileLap>& laps,
                         const CWorkout& stored, const std::vector<CWorkoutSet>& sets,
                         const CFileDoc& viewer) {
    ASSERT_EQ(static_cast<int>(points.size()), viewer.GetSampleCount());
    SFigures hr, cadence, altitude;
    std::vector<std::optional<int>> rates;
    std::vector<std::optional<double>> altitudes;
    for (const SFilePoint& p : points) {
      if (p.hr) hr.Add(*p.hr);
      if (p.cadence) cadence.Add(*p.cadence);
      if (p.altitude) altitude.Add(*p.altitude);
      rates.push_back(p.hr);
      altitudes.push_back(p.altitude);
    }
    if (hr.count > 0) {
      SCOPED_TRACE("the diary's workout");
      EXPECT_EQ(hr.max, stored.HR_Max);
      // (A Polar XML exercise stores no minimum yet.)
      if (stored.HR_Min != 0) {
        EXPECT_EQ(hr.min, stored.HR_Min);
      }
      EXPECT_EQ(hr.Average(), stored.HR);
    }
    ExpectStatisticsRow(viewer, viewer::kCurveHR, hr, 0);
    if (viewer.HasCadence() || cadence.count > 0)
      ExpectStatisticsRow(viewer, viewer::kCurveCadence, cadence, 0);
    // Altitudes in whole metres, either way of rounding.
    if (viewer.HasAltitude() || altitude.count > 0)
      ExpectStatisticsRow(viewer, viewer::kCurveAltitude, altitude, 1.0);
    ExpectZones(viewer, rates, {});
    if (!points.empty()) {
      SCOPED_TRACE("the snapshot of the whole run");
      const viewer::SSnapshotTexts whole = viewer::ComputeSnapshot(viewer, 0, viewer.GetSampleCount() - 1);
      EXPECT_EQ(viewer.GetDurationText(), whole.duration);
      if (hr.count > 0) {
        EXPECT_EQ(FormatHeartRate(hr.min), whole.minHR);
        EXPECT_EQ(FormatHeartRate(hr.max), whole.maxHR);
        EXPECT_EQ(FormatHeartRate(hr.Average()), whole.avgHR);
      }
      EXPECT_EQ(FormatHeight(ClimbOf(altitudes), true), whole.ascent);
      if (!viewer.GetDistanceText().empty()) {
        EXPECT_EQ(viewer.GetDistanceText() + " km", whole.distance);
      }
    }
    if (laps.empty() || sets.empty()) return;  // a run of one lap stores no rows
    const std::vector<CSampleSetStats>& shown = *viewer.GetLapStats();
    ASSERT_EQ(laps.size(), shown.size());
    ASSERT_EQ(laps.size(), sets.size());
    int lapTenths = 0;
    double lapKm = 0;
    for (std::size_t i = 0; i < laps.size(); ++i) {
      SCOPED_TRACE("the file's lap " + std::to_string(i + 1) + " against its own points");
      SFigures own;
      for (const std::optional<int>& rate : laps[i].heartRates)
        if (rate) own.Add(*rate);
      // The lap's stated heart rates where a workout accepts them, else its points'.
      if (laps[i].avgHR || own.count > 0) {
        const int avg = laps[i].avgHR.value_or(own.Average());
        EXPECT_EQ(avg, shown[i].AvgHR);
        EXPECT_EQ(avg, sets[i].Reps[0]);
      }
      if (laps[i].maxHR || own.count > 0) {
        EXPECT_EQ(laps[i].maxHR.value_or(own.max), shown[i].MaxHR);
        EXPECT_EQ(laps[i].maxHR.value_or(own.max), sets[i].Reps[1]);
      }
      lapTenths += shown[i].Duration;
      lapKm += shown[i].Distance;
    }
    SCOPED_TRACE("the laps against the run");
    // The lap times add up to the run's, each within its tenth.
    EXPECT_NEAR(stored.Duration.GetTotalSeconds(), lapTenths / 10.0, 0.5 + 0.05 * laps.size());
    EXPECT_NEAR(stored.Distance, lapKm, 0.001 * laps.size());
  }

  // The same GPS run in the viewer of a profile in English units: the
  // snapshot of the whole run gives the run's distance as the header does,
  // in miles, and its points' climb in feet (one off for the rounding);
  // each lap the metric lap's distance in miles.
  void CompareInEnglishUnits(const std::vector<SFilePoint>& points, const CFileDoc& metric,
                             const CFileDoc& english) {
    SCOPED_TRACE("English units");
    ASSERT_FALSE(english.IsMetric());
    ASSERT_EQ(static_cast<int>(points.size()), english.GetSampleCount());
    if (points.empty()) return;
    std::vector<std::optional<double>> altitudes;
    for (const SFilePoint& p : points) altitudes.push_back(p.altitude);
    const viewer::SSnapshotTexts whole = viewer::ComputeSnapshot(english, 0, english.GetSampleCount() - 1);
    EXPECT_NEAR(ClimbOf(altitudes) / 0.3048, ShownNumber(whole.ascent).value_or(-1), 1.0);
    if (!english.GetDistanceText().empty()) {
      EXPECT_EQ(ShownNumber(english.GetDistanceText()), ShownNumber(whole.distance));
    }
    const std::vector<CSampleSetStats>& metricLaps = *metric.GetLapStats();
    const std::vector<CSampleSetStats>& laps = *english.GetLapStats();
    ASSERT_EQ(metricLaps.size(), laps.size());
    for (std::size_t i = 0; i < laps.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      EXPECT_NEAR(metricLaps[i].Distance / 1.609344, laps[i].Distance, 1e-3);
    }
  }

  CStoringUi ui_;
};

TEST_F(LapsInBothProgramsTest, EveryFileGivesTheSameFiguresInTheDiaryAndTheViewer) {
  int compared = 0;
  for (const std::string& path : WorkoutFiles()) {
    SCOPED_TRACE(path);
    const bool hrm = path.size() > 4 && path.compare(path.size() - 4, 4, ".hrm") == 0;
    // Messages an import gives about a cut or damaged file are answered.
    for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
    if (hrm) {
      CHrmFileEx file;
      if (!file.OpenExerciseFile(CExerciseFile::modeRead, path) || !file.ReadExerciseFile()) {
        file.Close();
        continue;  // no workout: the import refuses it
      }
      file.Close();
      // Through the editor, which stores the lap rows with the workout.
      SHrmImportOptions options{1, 4, 1};
      CWorkout imported;
      ASSERT_EQ(kHrmImportImported, ImportHrmFileAsWorkout(file, options, doc(), imported));
      CWorkout stored = Stored(imported.Date);
      const std::vector<CWorkoutSet> sets = StoredSets(imported.Date);
      CHRMDoc viewer;
      ASSERT_TRUE(viewer.OnOpenDocument(path));
      // The diary keeps the file's [Trip] ascent where it has one; the
      // viewer shows its samples' climbs.
      Compare(stored, sets, viewer, 100.0, file.m_nTripAscent == 0);
      ExpectPossible(stored, sets);
      CompareWithFile(path, file, sets);
      const std::optional<SHrmFileData> byHand = ReadHrmByHand(path);
      if (byHand) {
        CompareWithSamples(*byHand, &stored, &sets, viewer, true);
        // The viewer in a profile of the other units.
        ViewerState().Profile().m_nPrefUnits = 0;
        CHRMDoc english;
        ASSERT_TRUE(english.OnOpenDocument(path));
        CompareWithSamples(*byHand, nullptr, nullptr, english, false);
        ViewerState().Profile().m_nPrefUnits = 1;
      }
      ++compared;
      Forget(stored);
      continue;
    }
    CGarminData data;
    const bool tcx = path.compare(path.size() - 4, 4, ".tcx") == 0;
    if (!(tcx ? data.LoadTcxFile(path) : data.LoadPolarXmlFile(path))) continue;
    const std::vector<std::vector<SFileLap>> fileRuns =
        tcx ? TcxFileRuns(path) : std::vector<std::vector<SFileLap>>();
    if (tcx) {
      ASSERT_EQ(fileRuns.size(), data.m_arrRuns.size());
    }
    const std::vector<std::vector<SFilePoint>> filePoints =
        tcx ? TcxFilePoints(path) : PolarFilePoints(path);
    ASSERT_EQ(filePoints.size(), data.m_arrRuns.size());
    for (int run = 0; run < static_cast<int>(data.m_arrRuns.size()); ++run) {
      SCOPED_TRACE("run " + std::to_string(run + 1));
      CWorkout stored = SaveRun(data, run);
      const std::vector<CWorkoutSet> sets = StoredSets(stored.Date);
      std::string track;
      ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
      CGpbxDoc viewer;
      ASSERT_TRUE(viewer.OnOpenDocument(track));
      Compare(stored, sets, viewer, 1.0, true);
      ExpectPossible(stored, sets);
      if (tcx) CompareWithFile(stored, sets, viewer, fileRuns[static_cast<std::size_t>(run)]);
      CompareWithPoints(filePoints[static_cast<std::size_t>(run)],
                        tcx ? fileRuns[static_cast<std::size_t>(run)] : std::vector<SFileLap>(),
                        stored, sets, viewer);
      ViewerState().Profile().m_nPrefUnits = 0;
      CGpbxDoc english;
      ASSERT_TRUE(english.OnOpenDocument(track));
      CompareInEnglishUnits(filePoints[static_cast<std::size_t>(run)], viewer, english);
      ViewerState().Profile().m_nPrefUnits = 1;
      ++compared;
      Forget(stored);
    }
  }
  // Each reader's files: six .hrm files that read, five runs of TCX and
  // Polar XML files.
  EXPECT_GE(compared, 8);
}

// A lap's time is its own length rounded to the second, halves up, in the
// workout editor's laps as the diary stores them from the import, and the
// viewer's laps table shows the same lap to its tenth, read off the files'
// [IntTimes]: s410-sample.hrm's lap 3 from 0:10:53.6 to 0:16:12.3 lasts
// 5:18.7, lap 4 (0:16:12.3 to 0:21:31.8) 5:19.5, lap 6 (0:23:12.3 to
// 0:28:34.6) 5:22.3; s710-cycling-metric.hrm's lap 3 (0:25:42.4 to
// 0:40:18.8) 14:36.4. The editor's running total adds up its rows; the
// viewer's split is the file's end time.
TEST_F(LapsInBothProgramsTest, ALapsTimeIsItsOwnLengthRoundedInTheEditorAndTheViewer) {
  const struct {
    const char* file;
    std::size_t lap;  // from 0
    const char* editor;
    const char* viewer;
  } cases[] = {
      {"s410-sample.hrm", 2, "5:19", "0:05:18.7"},
      {"s410-sample.hrm", 3, "5:20", "0:05:19.5"},
      {"s410-sample.hrm", 5, "5:22", "0:05:22.3"},
      {"s710-cycling-metric.hrm", 2, "14:36", "0:14:36.4"},
  };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "laps", wxDefaultPosition, wxSize(700, 400));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " lap " + std::to_string(c.lap + 1));
    const std::string path = std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + c.file;
    CHrmFileEx file;
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path) && file.ReadExerciseFile());
    file.Close();
    for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
    SHrmImportOptions options{1, 4, 1};
    CWorkout imported;
    ASSERT_EQ(kHrmImportImported, ImportHrmFileAsWorkout(file, options, doc(), imported));
    CWorkout stored = Stored(imported.Date);
    // The editor's lap list over the stored rows.
    auto* list = new CLapList(frame, 1065, wxPoint(0, 0), wxSize(640, 300));
    list->m_pDoc = &doc();
    for (const CWorkoutSet& row : StoredSets(imported.Date)) list->AppendSet(new CWorkoutSet(row));
    ASSERT_GT(list->GetSetCount(), static_cast<int>(c.lap));
    EXPECT_EQ(c.editor, list->GetItemText(static_cast<int>(c.lap), 1));
    list->Destroy();

    CHRMDoc viewer;
    ASSERT_TRUE(viewer.OnOpenDocument(path));
    const std::vector<std::string> row = viewer::FormatLapRow(
        static_cast<int>(c.lap), viewer.GetLapStats()->at(c.lap), viewer.GetLapEndTimes()->at(c.lap),
        viewer::LapColumnsOf(viewer));
    EXPECT_EQ(c.viewer, row[1]);
    Forget(stored);
  }
  frame->Destroy();
}

// A GPS run saved by the diary (Forerunner305-Running-NoHeartrate-1Lap.tcx:
// 8348.5039 m in 2325.02 s) and its .gpbx opened in the viewer: the
// distance with the profile's decimals and the average speed, the run's
// distance over its 2325 s (3.5908 m/s), in both programs and both unit
// systems. 8348.5039 m are 8.35 km or 5.19 mi (x 0.000621371 = 5.1875); the
// speed 12.93 km/h or 8.03 mph (x 3600 / 1609.344). The mean of the
// track's unevenly spaced point speeds (14.8 km/h) is none of them.
TEST_F(LapsInBothProgramsTest, AGpsRunsDistanceAndAverageSpeedReadTheSameInBothPrograms) {
  CGarminData data;
  ASSERT_TRUE(data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                               "/tests/data/tcx/Forerunner305-Running-NoHeartrate-1Lap.tcx"));
  const struct {
    int units;  // PrefUnits: 1 metric, 0 English
    int twoDecimals;
    const char* distance;  // the diary's, with its unit
    const char* number;    // the viewer's "Distance", before its unit
    const char* pace;      // the diary's, with its unit
    const char* average;   // the viewer's Speed "Avg"
  } cases[] = {
      {1, 1, "8.35 km", "8.35", "12.9 km/h", "12.9"},
      {1, 0, "8.3 km", "8.3", "12.9 km/h", "12.9"},
      {0, 1, "5.19 mi", "5.19", "8.0 mi/h", "8.0"},
      {0, 0, "5.2 mi", "5.2", "8.0 mi/h", "8.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.distance) + ", " + c.pace);
    g_currentProfile.PrefUnits = c.units;
    g_currentProfile.Use2DecWithDist = c.twoDecimals;
    ViewerState().Profile().m_nPrefUnits = c.units;
    ViewerState().Profile().m_bUse2DecWithDist = c.twoDecimals;
    CWorkout stored = SaveRun(data, 0);
    EXPECT_EQ(2325, stored.Duration.GetTotalSeconds());
    EXPECT_EQ(c.distance, FormatShownDistance(stored.Distance, stored.Distance_Unit));
    EXPECT_EQ(c.pace, FormatSpeed(ShownPaceUnit(stored.Pace_Unit), stored.Pace, true));

    std::string track;
    ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
    CGpbxDoc viewer;
    ASSERT_TRUE(viewer.OnOpenDocument(track));
    EXPECT_EQ(c.number, viewer.GetDistanceText());
    std::vector<viewer::SCURVEPARAMS> curves = viewer::MakeCurveTable();
    CDataSeriesColl series;
    series.SetSize(viewer::kCurveCount);
    viewer::ComputeCurves(viewer, ViewerState().Profile(), 0, curves, series);
    EXPECT_EQ(c.average, viewer::FormatCurveStats(curves[viewer::kCurveSpeed])[2]);
    Forget(stored);
  }
  g_currentProfile.Use2DecWithDist = 0;
}

// A cadence on every path of a ride saved by the diary
// (ride-with-few-cadences.tcx: three cadences in seven points, 0 and 80 in
// lap 1, 90 in lap 2; no lap states one): the diary's lap rows, the .gpbx it
// saves and the viewer's curve, statistics row and laps table take the
// points that hold one, the 0 among them, and none of the four without one.
TEST_F(LapsInBothProgramsTest, ACadenceIsTakenOnlyWhereAPointHoldsOneOnEveryPath) {
  CGarminData data;
  ASSERT_TRUE(data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                               "/tests/data/tcx/ride-with-few-cadences.tcx"));
  ASSERT_EQ(2u, data.m_arrLaps.size());
  EXPECT_EQ(40, data.m_arrLaps[0].avgCadence);
  EXPECT_EQ(90, data.m_arrLaps[1].avgCadence);
  g_currentProfile.PrefUnits = 1;
  ViewerState().Profile().m_nPrefUnits = 1;
  CWorkout stored = SaveRun(data, 0);
  const std::vector<CWorkoutSet> rows = StoredSets(stored.Date);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(40, rows[0].Reps[4]);
  EXPECT_EQ(90, rows[1].Reps[4]);

  std::string track;
  ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
  CGpbxDoc viewer;
  ASSERT_TRUE(viewer.OnOpenDocument(track));
  ASSERT_EQ(7, viewer.GetSampleCount());
  EXPECT_TRUE(viewer.HasCadence());
  std::vector<viewer::SCURVEPARAMS> curves = viewer::MakeCurveTable();
  CDataSeriesColl series;
  series.SetSize(viewer::kCurveCount);
  viewer::ComputeCurves(viewer, ViewerState().Profile(), 0, curves, series);
  const bool holds[] = {false, true, true, false, true, false, false};
  const int cadences[] = {0, 0, 80, 0, 90, 0, 0};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("point " + std::to_string(i + 1));
    EXPECT_EQ(holds[i], viewer.HasCadenceAt(i));
    const auto& point = series[viewer::kCurveCadence].m_points[static_cast<std::size_t>(i)];
    EXPECT_EQ(!holds[i], point.IsMissing());
    if (holds[i]) {
      EXPECT_EQ(cadences[i], point.m_value);
    }
  }
  EXPECT_EQ((std::vector<std::string>{"0", "90", "57"}),
            viewer::FormatCurveStats(curves[viewer::kCurveCadence]));
  const std::vector<CSampleSetStats>& laps = *viewer.GetLapStats();
  ASSERT_EQ(2u, laps.size());
  const char* lapCadences[] = {"40", "90"};
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(lapCadences[i], viewer::FormatLapRow(static_cast<int>(i), laps[i],
                                                   viewer.GetLapEndTimes()->at(i),
                                                   viewer::LapColumnsOf(viewer))[6]);
  Forget(stored);
}
