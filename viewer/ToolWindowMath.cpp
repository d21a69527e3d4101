#include "viewer/ToolWindowMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/profile/TrainingZones.h"
#include "devices/HrmFile.h"
#include "platform/Registry.h"
#include "viewer/FileDoc.h"
#include "viewer/GpbxDoc.h"
#include "viewer/Placement.h"

namespace viewer {

double SecondsPerSample(const CFileDoc& document) {
  const int count = document.GetSampleCount();
  if (count <= 0) return 0;
  if (document.GetInterval() == CHrmFile::kRRInterval || dynamic_cast<const CGpbxDoc*>(&document))
    return static_cast<double>(document.GetDuration()) / count;
  return document.GetInterval();
}

std::string FormatTenths(long long tenths) {
  if (tenths < 0) tenths = 0;
  return FormatTimeSpan(tenths / 10, true) + "." + std::to_string(tenths % 10);
}

std::vector<std::string> LapHeadings(bool metric) {
  const auto with = [](const char* name, const std::string& unit) { return std::string(name) + " (" + unit + ")"; };
  return {"#",
          "Lap Time",
          "Split Time",
          with("HR", "bpm"),
          with("Speed", GetSpeedUnitName(metric ? 1 : 0)),
          with("Distance", GetDistanceUnitName(metric ? 1 : 0)),
          with("Cadence", "rpm"),
          with("Ascent", metric ? "m" : "ft")};
}

SLapColumns LapColumnsOf(const CFileDoc& document) {
  return {document.HasSpeed() != FALSE, document.HasAltitude() != FALSE};
}

std::vector<std::string> FormatLapRow(int index, const CSampleSetStats& lap, unsigned endTime,
                                      const SLapColumns& columns) {
  auto number = [&](long long value) { return value != 0 ? std::to_string(value) : std::string(); };
  const bool distance = columns.distance || lap.Distance != 0 || lap.AvgSpeed != 0;
  std::vector<std::string> row;
  row.push_back(std::to_string(index + 1));
  row.push_back(FormatTenths(lap.Duration));
  row.push_back(FormatTenths(endTime));
  row.push_back(number(lap.AvgHR));
  // The speed with the separator the distance beside it has.
  row.push_back(distance ? FormatViewerNumber(static_cast<double>(lap.AvgSpeed) / 10.0, 1) : "");
  row.push_back(distance ? FormatViewerDistance(lap.Distance) : "");
  row.push_back(number(lap.AvgCadence));
  row.push_back(columns.ascent || lap.Ascent != 0 ? std::to_string(lap.Ascent) : "");
  return row;
}

SSnapshotTexts ComputeSnapshot(const CFileDoc& document, int start, int end) {
  const int count = document.GetSampleCount();
  int b = std::min(start, end);
  int c = std::max(start, end);
  b = std::clamp(b, 0, std::max(count - 1, 0));
  c = std::clamp(c, 0, std::max(count - 1, 0));
  CDocumentStats range;
  SSAMPLE sample;
  // The ascent starts where the distance does: at the point before the
  // first where a sample is the step into it (GetRangeDistance).
  // A sample without an altitude climbs nothing, to it or from it. (A GPS
  // point before the range is drawn at the last altitude known.)
  SRises rises;
  if (count > 0 && b > 0 && document.SampleIsStepIntoIt()) {
    rises.Add(document.GetFileAltitude(b - 1));
  }
  for (int i = b; count > 0 && i <= c; ++i) {
    document.GetSample(i, sample);
    range.Add(document, i, sample);
    if (document.HasAltitudeAt(i)) rises.Add(document.GetFileAltitude(i));
  }
  const std::int64_t ascent = rises.ascent;
  const int samples = count > 0 ? c - b + 1 : 0;
  // From the range's first sample to the end of its last, within the
  // duration: the last sample, which may run past the length, adds no time
  // the workout did not last.
  const double perSample = SecondsPerSample(document);
  const double duration = document.GetDuration() > 0 ? static_cast<double>(document.GetDuration())
                                                     : perSample * count;
  const double from = std::min(perSample * b, duration);
  const double to = std::min(perSample * (b + samples), duration);
  const long long tenths = samples > 0 ? std::llround((to - from) * 10.0) : 0;
  range.Finish(static_cast<int>(tenths));
  const CSampleSetStats& stats = range.stats;

  SSnapshotTexts texts;
  // Heights in the unit shown: a GPS run's altitudes are metres whatever
  // the profile shows.
  texts.ascent = FormatHeight(
      static_cast<int>(std::llround(static_cast<double>(ascent) * document.AltitudeToShownHeight())),
      document.IsMetric());
  // The distance at the range's end less its start, as a lap's.
  const double distance = samples > 0 ? document.GetRangeDistance(b, c) : 0.0;
  texts.distance =
      FormatViewerDistance(distance) + " " + GetDistanceUnitName(document.IsMetric() ? 1 : 0);
  texts.duration = FormatTimeSpan(stats.Duration / 10, true);
  // A range without heart rates has none: no 250 for a minimum.
  if (stats.HRCount > 0) {
    texts.avgHR = FormatHeartRate(stats.AvgHR);
    texts.maxHR = FormatHeartRate(stats.MaxHR);
    texts.minHR = FormatHeartRate(stats.MinHR);
  }
  return texts;
}

STimeInZones ComputeTimeInZones(const CFileDoc& document, const CTrainingZones& zones) {
  const int zoneCount = zones.GetZoneCount();
  STimeInZones result;
  result.seconds.assign(static_cast<std::size_t>(zoneCount) + 2, 0);
  result.shares.assign(static_cast<std::size_t>(zoneCount) + 2, 0.0f);
  // Samples past the duration (a .hrm file recorded on behind its length)
  // are in no zone and not in the whole.
  const int count = document.GetCoveredSampleCount();
  const double duration = static_cast<double>(document.GetDuration());
  // No samples or no duration: nothing to share out, and nothing to divide by.
  if (count <= 0 || duration <= 0) return result;
  const double perSample = SecondsPerSample(document);
  // Each sample's time, within the duration: the last sample, which may
  // run past the length, is in its zone only up to it (a share never passes
  // 100 %).
  std::vector<double> times(static_cast<std::size_t>(zoneCount) + 2, 0.0);
  SSAMPLE sample;
  // A heart rate of 0 (a pause or a dropout) is no time in any zone, nor in the whole.
  double pauses = 0;
  for (int i = 0; i < count; ++i) {
    const double time = std::clamp(duration - perSample * i, 0.0, perSample);
    document.GetSample(i, sample);
    if (sample.HR == 0) {
      pauses += time;
      continue;
    }
    const bool below = zoneCount > 0 && sample.HR < zones.m_zones.front().nLow;
    const int zone = below ? 0 : std::clamp(zones.FindZoneOfHeartRate(sample.HR), 1, zoneCount + 1);
    times[static_cast<std::size_t>(zone)] += time;
  }
  const double measured = duration - pauses;
  for (int z = 0; z <= zoneCount; ++z) {
    const double seconds = times[static_cast<std::size_t>(z)];
    result.seconds[static_cast<std::size_t>(z)] = static_cast<int>(std::lround(seconds));
    result.shares[static_cast<std::size_t>(z)] = measured > 0 ? static_cast<float>(seconds / measured) : 0.0f;
  }
  return result;
}

std::string FormatZoneRow(int seconds, float share) {
  char text[96];
  std::snprintf(text, sizeof text, "%s (%d%%)", FormatTimeSpan(seconds, false).c_str(),
                static_cast<int>(std::lround(share * 100.0)));
  return text;
}

std::string FormatZoneBounds(int low, int high) {
  return std::to_string(low) + "-" + FormatHeartRate(high);
}

SStoredPosition LoadWindowPosition(const std::string& section) {
  SStoredPosition position;
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, std::string(kViewerKey) + "\\" + section, key) != 0) return position;
  DWORD value = 0;
  if (RegGetDword(key, "x", value) == RegRead::Ok) position.x = static_cast<std::int32_t>(value);
  if (RegGetDword(key, "y", value) == RegRead::Ok) position.y = static_cast<std::int32_t>(value);
  return position;
}

void SaveWindowPosition(const std::string& section, int x, int y) {
  HKEY key;
  if (RegCreateKey(HKEY_CURRENT_USER, std::string(kViewerKey) + "\\" + section, key) != 0) return;
  RegSetDword(key, "x", static_cast<DWORD>(x));
  RegSetDword(key, "y", static_cast<DWORD>(y));
}

namespace {

// The rectangle moved onto the work area, its top-left corner first.
SScreenRect KeptOnWorkArea(SScreenRect rect, const SScreenRect& work) {
  rect.x = std::max(work.x, std::min(rect.x, work.Right() - rect.width));
  rect.y = std::max(work.y, std::min(rect.y, work.Bottom() - rect.height));
  return rect;
}

}  // namespace

SScreenRect PlaceToolWindow(const SScreenRect& over, const SScreenRect& work, int width, int height,
                            const std::vector<SScreenRect>& open) {
  const SScreenRect centred = KeptOnWorkArea(
      {over.x + (over.width - width) / 2, over.y + (over.height - height) / 2, width, height}, work);
  const auto free = [&](const SScreenRect& rect) {
    return std::none_of(open.begin(), open.end(), [&](const SScreenRect& o) { return rect.Overlaps(o); });
  };
  if (free(centred)) return centred;
  // Beside each open window, level with the centre on the other axis (kept
  // on the work area along that axis alone); the free place nearest the
  // centre wins, the first found among equals.
  std::optional<SScreenRect> best;
  long long bestDistance = 0;
  for (const SScreenRect& o : open) {
    const struct {
      SScreenRect rect;
      bool sideways;
    } beside[] = {{{o.Right() + kToolWindowGap, centred.y, width, height}, true},
                  {{o.x - kToolWindowGap - width, centred.y, width, height}, true},
                  {{centred.x, o.Bottom() + kToolWindowGap, width, height}, false},
                  {{centred.x, o.y - kToolWindowGap - height, width, height}, false}};
    for (const auto& candidate : beside) {
      const SScreenRect rect = KeptOnWorkArea(candidate.rect, work);
      if (candidate.sideways ? rect.x != candidate.rect.x : rect.y != candidate.rect.y) continue;
      if (!free(rect)) continue;
      const long long dx = rect.x - centred.x, dy = rect.y - centred.y;
      const long long distance = dx * dx + dy * dy;
      if (!best || distance < bestDistance) {
        best = rect;
        bestDistance = distance;
      }
    }
  }
  if (best) return *best;
  const int step = 24 * static_cast<int>(open.size());
  return KeptOnWorkArea({centred.x + step, centred.y + step, width, height}, work);
}

}  // namespace viewer
