// Prints every value the readers give for every exercise file under a folder
// (tests/data by default), one line per value, so that the output before and
// after a change to a reader can be compared with diff:
//   reader_values [folder] > values.txt
// For each .hrm (and raw .srd/.hrb) file: the diary's model (parameters,
// every lap row element, trip, samples), the workout and lap rows built
// from it for a metric and a US-unit profile, and the viewer's document
// (samples as shown, laps table, distance text) for both profiles. For each
// TCX or Polar XML file: the runs, laps and track points read, the workout
// and lap rows a run gives, and the viewer's document of the .gpbx the run
// is saved as. For each .gpbx file: the viewer's document.
//
// Runs in a throw-away home with a pinned time zone, so the values do not
// depend on the machine.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/profile/UserProfile.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/GarminRunSave.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TempHome.h"
#include "viewer/FileDoc.h"
#include "viewer/GpbxDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/ViewerState.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ExtensionOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : Lower(path.substr(dot + 1));
}

void Files(const std::string& folder, std::vector<std::string>& out) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode))
      Files(path, out);
    else
      out.push_back(path);
  }
  closedir(dir);
}

void PrintStats(const std::string& prefix, const CSampleSetStats& s) {
  std::printf("%s samples %d hr %lld/%d/%d speed %lld/%d cadence %lld/%d ascent %lld maxalt %d "
              "power %lld duration %d distance %.4f\n",
              prefix.c_str(), s.SampleCount, static_cast<long long>(s.AvgHR), s.MinHR, s.MaxHR,
              static_cast<long long>(s.AvgSpeed), s.MaxSpeed, static_cast<long long>(s.AvgCadence),
              s.MaxCadence, static_cast<long long>(s.Ascent), s.MaxAltitude,
              static_cast<long long>(s.AvgPower), s.Duration, static_cast<double>(s.Distance));
}

void PrintWorkout(const std::string& prefix, const CWorkout& w) {
  std::printf("%s duration %lld calories %d fat %.4f distance %.4f unit %d pace %.4f paceunit %d "
              "ascent %d weather %08x hr %d/%d/%d zone %d pct %.3f exertion %d notes \"%s\"\n",
              prefix.c_str(), static_cast<long long>(w.Duration.GetTotalSeconds()), w.Calories,
              static_cast<double>(w.Fat), static_cast<double>(w.Distance), w.Distance_Unit,
              static_cast<double>(w.Pace), w.Pace_Unit, w.Ascent, static_cast<unsigned>(w.Weather),
              w.HR, w.HR_Min, w.HR_Max, w.Zone, static_cast<double>(w.Pct), w.Exertion,
              w.Notes.c_str());
}

void PrintSets(const std::string& prefix, const std::vector<CWorkoutSet>& sets) {
  for (const CWorkoutSet& s : sets) {
    std::printf("%s lap %d duration %lld reps %d %d %d %d %d weights %.4f %.4f %.4f %.4f %.4f "
                "altitude %d ascent %d\n",
                prefix.c_str(), s.Set_Index + 1, static_cast<long long>(s.Duration.GetTotalSeconds()),
                s.Reps[0], s.Reps[1], s.Reps[2], s.Reps[3], s.Reps[4],
                static_cast<double>(s.Weights[0]), static_cast<double>(s.Weights[1]),
                static_cast<double>(s.Weights[2]), static_cast<double>(s.Weights[3]),
                static_cast<double>(s.Weights[4]), LapAltitudeOf(s), LapAscentOf(s));
  }
}

// What every window of the viewer reads of a document.
void PrintDocument(const std::string& prefix, const CFileDoc& doc) {
  BOOL index = FALSE, balance = FALSE;
  const BOOL power = doc.HasPower(&index, &balance);
  std::printf("%s flags hr %d speed %d cadence %d altitude %d power %d/%d/%d metric %d\n",
              prefix.c_str(), doc.HasHeartRate(), doc.HasSpeed(), doc.HasCadence(),
              doc.HasAltitude(), power, index, balance, doc.IsMetric());
  std::printf("%s date \"%s\" time \"%s\" duration \"%s\" %lld s distance \"%s\" interval %d "
              "incomplete %d sampleseconds %lld\n",
              prefix.c_str(), doc.GetDateText().c_str(), doc.GetTimeText().c_str(),
              doc.GetDurationText().c_str(), static_cast<long long>(doc.GetDuration()),
              doc.GetDistanceText().c_str(), doc.GetInterval(), doc.IsIncomplete() ? 1 : 0,
              static_cast<long long>(doc.GetSampleSeconds()));
  for (int i = 0; i < doc.GetSampleCount(); ++i) {
    SSAMPLE s;
    doc.GetSample(i, s);
    std::printf("%s sample %d hr %d speed %d%s cadence %d%s altitude %d%s power %d rr %d\n",
                prefix.c_str(), i, s.HR, s.Speed, doc.HasSpeedAt(i) ? "" : " (none)", s.Cadence,
                doc.HasCadenceAt(i) ? "" : " (none)", s.Altitude,
                doc.HasAltitudeAt(i) ? "" : " (none)", s.Power, s.RR);
  }
  std::printf("%s lapcount %d\n", prefix.c_str(), doc.GetLapCount());
  const std::vector<CSampleSetStats>& laps = *doc.GetLapStats();
  const std::vector<unsigned>& ends = *doc.GetLapEndTimes();
  for (std::size_t i = 0; i < laps.size(); ++i) {
    PrintStats(prefix + " lap " + std::to_string(i + 1), laps[i]);
    const std::vector<std::string> row =
        viewer::FormatLapRow(static_cast<int>(i), laps[i], i < ends.size() ? ends[i] : 0,
                             viewer::LapColumnsOf(doc));
    std::string text;
    for (const std::string& cell : row) text += " | " + cell;
    std::printf("%s lap %zu row%s\n", prefix.c_str(), i + 1, text.c_str());
  }
  if (doc.GetSampleCount() > 0) {
    const viewer::SSnapshotTexts all = viewer::ComputeSnapshot(doc, 0, doc.GetSampleCount() - 1);
    std::printf("%s snapshot duration \"%s\" distance \"%s\" ascent \"%s\" hr %s/%s/%s\n",
                prefix.c_str(), all.duration.c_str(), all.distance.c_str(), all.ascent.c_str(),
                all.minHR.c_str(), all.avgHR.c_str(), all.maxHR.c_str());
  }
}

void PrintHrmModel(const std::string& prefix, const CHrmFile& f) {
  std::printf("%s monitor %d version \"%s\" hr %d speed %d cadence %d altitude %d power %d/%d/%d "
              "us %d\n",
              prefix.c_str(), f.m_nMonitor, f.m_strVersion.c_str(), f.m_bHR, f.m_bSpeed,
              f.m_bCadence, f.m_bAltitude, f.m_bPower, f.m_bPowerBalance, f.m_bPedallingIndex,
              f.m_bUSUnits);
  std::printf("%s start %04d-%02d-%02d %02d:%02d:%02d length %d \"%s\" interval %d incomplete %d "
              "calories %d weight %d maxhr %d resthr %d vo2 %d temperature %d name \"%s\"\n",
              prefix.c_str(), f.m_stStart.wYear, f.m_stStart.wMonth, f.m_stStart.wDay,
              f.m_stStart.wHour, f.m_stStart.wMinute, f.m_stStart.wSecond, f.m_nLength,
              f.m_strLength.c_str(), f.m_nInterval, f.m_bIncomplete ? 1 : 0, f.m_nCalories,
              f.m_nWeight, f.m_nMaxHR, f.m_nRestHR, f.m_nVO2max, f.m_nTemperature,
              f.m_strName.c_str());
  std::printf("%s trip distance %d ascent %d altitude %d/%d speed %d/%d odometer %d\n",
              prefix.c_str(), f.m_nTripDistance, f.m_nTripAscent, f.m_nTripAvgAltitude,
              f.m_nTripMaxAltitude, f.m_nTripAvgSpeed, f.m_nTripMaxSpeed, f.m_nTripOdometer);
  for (std::size_t i = 0; i < f.m_laps.size(); ++i) {
    std::string text;
    for (std::size_t e = 0; e < SLAP::kCount; ++e) text += " " + std::to_string(f.m_laps[i][e]);
    std::printf("%s lap %zu%s\n", prefix.c_str(), i + 1, text.c_str());
  }
  for (std::size_t i = 0; i < f.m_lapStats.size(); ++i)
    PrintStats(prefix + " lapstats " + std::to_string(i + 1), f.m_lapStats[i]);
  for (std::size_t i = 0; i < f.m_samples.size(); ++i) {
    const SSAMPLE& s = f.m_samples[i];
    std::printf("%s sample %zu hr %d speed %d cadence %d altitude %d power %d balance %d pi %d "
                "rr %d\n",
                prefix.c_str(), i, s.HR, s.Speed, s.Cadence, s.Altitude, s.Power, s.Balance,
                s.PedallingIndex, s.RR);
  }
}

// Reads a .hrm file, or a raw file (.srd, .hrb) from its bytes.
bool ReadHrmModel(const std::string& path, bool raw, CHrmFile& file) {
  if (raw) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return file.ParseHrb(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  if (!file.OpenExerciseFile(CExerciseFile::modeRead, path)) return false;
  const bool read = file.ReadExerciseFile();
  file.Close();
  return read;
}

void PrintHrmFile(const std::string& path) {
  const std::string ext = ExtensionOf(path);
  const bool raw = ext == "srd" || ext == "hrb";
  {
    CHrmFile file;
    const bool read = ReadHrmModel(path, raw, file);
    std::printf("diary read %d\n", read ? 1 : 0);
    if (!read) return;
    PrintHrmModel("diary", file);
  }
  for (int units : {1, 0}) {
    g_currentProfile.PrefUnits = static_cast<std::int16_t>(units);
    CHrmFile file;
    ReadHrmModel(path, raw, file);
    CWorkout workout;
    std::vector<CWorkoutSet> sets;
    file.FillWorkout(workout, &sets);
    const std::string prefix = units ? "diary metric workout" : "diary us workout";
    PrintWorkout(prefix, workout);
    PrintSets(prefix, sets);
  }
  if (raw && ext != "hrb") return;  // the viewer opens .hrm and .hrb files
  for (int units : {1, 0}) {
    CHRMDoc doc;
    ViewerState().Profile().m_nPrefUnits = units;
    const std::string prefix = units ? "viewer metric" : "viewer us";
    if (!doc.OnOpenDocument(path)) {
      std::printf("%s open 0\n", prefix.c_str());
      continue;
    }
    PrintDocument(prefix, doc);
  }
}

void PrintGpbxDocument(const std::string& prefix, const std::string& path) {
  for (int units : {1, 0}) {
    CGpbxDoc doc;
    ViewerState().Profile().m_nPrefUnits = units;
    const std::string shown = prefix + (units ? " metric" : " us");
    if (!doc.OnOpenDocument(path)) {
      std::printf("%s open 0\n", shown.c_str());
      continue;
    }
    PrintDocument(shown, doc);
  }
}

void PrintGarminFile(const std::string& path, bool tcx, const std::string& scratch) {
  CGarminData data;
  const BOOL loaded = tcx ? data.LoadTcxFile(path) : data.LoadPolarXmlFile(path);
  std::printf("import loaded %d error \"%s\" skipped %d device \"%s\"\n", loaded,
              data.m_strLoadError.c_str(), data.m_nSkippedActivities,
              data.GetDeviceName().c_str());
  // What the import set aside (an empty list before it did so).
  for (const CGarminData::SSetAsideFigure& f : data.m_arrSetAside)
    std::printf("import setaside %s: %s \"%s\" instead \"%s\"\n", f.where.c_str(),
                f.what.c_str(), f.text.c_str(), f.instead.c_str());
  if (!loaded) return;
  for (std::size_t r = 0; r < data.m_arrRuns.size(); ++r) {
    const SGARMINRUN& run = data.m_arrRuns[r];
    const std::string prefix = "import run " + std::to_string(r + 1);
    std::printf("%s laps %d-%d samples %d-%d bounds %.6f %.6f %.6f %.6f start %d time %u "
                "distance %.3f hr %d/%d/%d calories %d\n",
                prefix.c_str(), run.firstLap, run.lastLap, run.firstSample, run.lastSample,
                static_cast<double>(run.minLatitude), static_cast<double>(run.minLongitude),
                static_cast<double>(run.maxLatitude), static_cast<double>(run.maxLongitude),
                run.startTime, run.totalTime, static_cast<double>(run.distance), run.minHeartRate,
                run.avgHeartRate, run.maxHeartRate, run.calories);
    for (std::int32_t i = run.firstLap; i <= run.lastLap; ++i) {
      const SGARMINLAP& lap = data.m_arrLaps[static_cast<std::size_t>(i)];
      std::printf("%s lap %d start %u time %u distance %.3f maxspeed %.3f begin %.6f %.6f end "
                  "%.6f %.6f number %d calories %d hr %d/%d cadence %d\n",
                  prefix.c_str(), i - run.firstLap + 1, lap.startTime, lap.totalTime,
                  static_cast<double>(lap.distance), static_cast<double>(lap.maxSpeed),
                  static_cast<double>(lap.beginLatitude), static_cast<double>(lap.beginLongitude),
                  static_cast<double>(lap.endLatitude), static_cast<double>(lap.endLongitude),
                  lap.lapNumber, lap.calories, lap.avgHeartRate, lap.maxHeartRate, lap.avgCadence);
    }
    for (std::int32_t i = run.firstSample; i <= run.lastSample; ++i) {
      const SGARMINSAMPLE& s = data.m_arrSamples[static_cast<std::size_t>(i)];
      char distance[32];
      if (HasNoDistance(s.distance))
        std::snprintf(distance, sizeof distance, "none");
      else
        std::snprintf(distance, sizeof distance, "%.3f", static_cast<double>(s.distance));
      std::printf("%s point %d time %u position %.6f %.6f altitude %.3f distance %s hr %d "
                  "cadence %d\n",
                  prefix.c_str(), i - run.firstSample, s.time, static_cast<double>(s.latitude),
                  static_cast<double>(s.longitude), static_cast<double>(s.altitude), distance,
                  s.heartRate, s.cadence);
    }
    for (int units : {1, 0}) {
      g_currentProfile.PrefUnits = static_cast<std::int16_t>(units);
      CWorkout workout;
      FillWorkoutFromRun(data, static_cast<int>(r), workout);
      const std::string shown = prefix + (units ? " metric workout" : " us workout");
      PrintWorkout(shown, workout);
      PrintSets(shown, BuildRunLapRows(data, static_cast<int>(r), workout));
    }
    const std::string gpbx = scratch + "/run.gpbx";
    if (WriteGpbxFile(data, gpbx, static_cast<int>(r)))
      PrintGpbxDocument(prefix + " viewer", gpbx);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : std::string(ZOLM_SOURCE_DIR) + "/tests/data";
  CTempHome home;
  // Dates day-first, times with ":" on a 24-hour clock, whatever the machine's locale.
  const CFixedLocaleProvider locale(SLocaleAnswers::Germany());
  SetLocaleProvider(&locale);
  InitLocaleFormats();
  ViewerState().Profile().m_nPrefUnits = 1;
  std::vector<std::string> files;
  Files(folder, files);
  std::sort(files.begin(), files.end());
  for (const std::string& path : files) {
    const std::string ext = ExtensionOf(path);
    const std::string name = path.substr(folder.size() + 1);
    if (ext == "hrm" || ext == "srd" || ext == "hrb") {
      std::printf("== %s\n", name.c_str());
      PrintHrmFile(path);
    } else if (ext == "tcx" || ext == "xml") {
      std::printf("== %s\n", name.c_str());
      PrintGarminFile(path, ext == "tcx", home.Root());
    } else if (ext == "gpbx") {
      std::printf("== %s\n", name.c_str());
      PrintGpbxDocument("viewer", path);
    }
  }
  ResetLocaleFormats();
  SetLocaleProvider(nullptr);
  return 0;
}
