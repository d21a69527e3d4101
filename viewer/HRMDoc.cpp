#include "viewer/HRMDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "devices/LapFigures.h"
#include "platform/Launcher.h"
#include "platform/UiService.h"
#include "viewer/ViewerState.h"

void CFileDoc::SetPathName(const std::string& path) {
  m_path = path;
  const std::size_t slash = path.rfind('/');
  m_title = slash == std::string::npos ? path : path.substr(slash + 1);
}

void CDocumentStats::Add(const CFileDoc& document, int index, const SSAMPLE& sample) {
  // What the document has no value of counts nowhere.
  SSAMPLE marked = sample;
  if (!document.HasSpeedAt(index)) marked.Missing |= SSAMPLE::kNoSpeed;
  if (!document.HasCadenceAt(index)) marked.Missing |= SSAMPLE::kNoCadence;
  if (!document.HasAltitudeAt(index)) marked.Missing |= SSAMPLE::kNoAltitude;
  stats.AddSample(marked);
  if (document.HasCadenceAt(index)) {
    m_cadenceSum += sample.Cadence;
    ++m_cadenceCount;
  }
  if (!document.HasSpeedAt(index)) return;
  m_speedSum += sample.Speed;
  ++m_speedCount;
}

void CDocumentStats::Finish(int duration) {
  // Finish divides the speed sum by the samples with a speed.
  stats.AvgSpeed = std::int64_t{RoundedAverage(m_speedSum, m_speedCount)} * stats.SpeedCount;
  stats.Finish(duration);
  stats.AvgCadence = RoundedAverage(m_cadenceSum, m_cadenceCount);
}

int CFileDoc::GetFileAltitude(int index) const {
  SSAMPLE sample;
  GetSample(index, sample);
  return sample.Altitude;
}

double CFileDoc::GetRangeDistance(int first, int last) const {
  const int count = GetSampleCount();
  first = std::max(first, 0);
  last = std::min(last, count - 1);
  const bool rr = GetInterval() == CHrmFile::kRRInterval;
  const double duration = static_cast<double>(GetDuration());
  // The clock at the range's first sample.
  double clock = 0;
  SSAMPLE sample;
  if (rr) {
    for (int i = 0; i < first; ++i) {
      GetSample(i, sample);
      clock += sample.RR / 1000.0;
    }
  } else {
    clock = static_cast<double>(first) * std::max(GetInterval(), 0);
  }
  double distance = 0;  // tenths of km/h (mph) times seconds
  for (int i = first; i <= last && clock < duration; ++i) {
    GetSample(i, sample);
    const double step = rr ? sample.RR / 1000.0 : std::max(GetInterval(), 0);
    if (HasSpeedAt(i)) distance += sample.Speed * std::min(step, duration - clock);
    clock += step;
  }
  return distance / 36000.0;
}

std::string FormatViewerNumber(double value, int decimals) {
  return FormatLocaleNumber(value, std::max(decimals, 0));
}

std::string FormatViewerDistance(double value) {
  return FormatViewerNumber(value, ViewerState().Profile().m_bUse2DecWithDist != 0 ? 2 : 1);
}

std::string FormatOpenFailure(const std::string& path) {
  return path + "\n\nThe file could not be opened.";
}

std::string SamplesLeftOutTitle(std::int64_t samples) {
  if (samples <= 0) return "";
  return " (" + std::to_string(samples) + (samples == 1 ? " sample" : " samples") +
         " past its length left out)";
}

namespace {

constexpr double kHrmDocKmPerMile = 1.609344;
constexpr double kHrmDocMetresPerFoot = 0.3048;

// What a distance or speed of the file is multiplied by to be shown.
double DistanceFactor(const CHrmFile& file, bool convert) {
  if (!convert) return 1.0;
  return file.m_bUSUnits ? kHrmDocKmPerMile : 1.0 / kHrmDocKmPerMile;
}

template <typename T>
T RoundedInto(double value) {
  const double r = std::round(value);
  return static_cast<T>(std::clamp(r, static_cast<double>(std::numeric_limits<T>::min()),
                                   static_cast<double>(std::numeric_limits<T>::max())));
}

}  // namespace

CHRMDoc::CHRMDoc() {
  m_file.SetViewerLayout(true);
  // The viewer shows what the length covers: samples recorded past it are
  // counted, never held (a file of hours behind a header of minutes).
  m_file.SetKeepSamplesPastLength(false);
  ViewerState().ReloadSettings();
  ViewerState().LoadTrainingZones();
}

bool CHRMDoc::OnOpenDocument(const std::string& path) {
  bool read = false;
  if (m_file.OpenExerciseFile(CExerciseFile::modeRead, path)) {
    read = m_file.ReadExerciseFile();
    m_file.Close();
  }
  // A file the reader refuses (empty, foreign, undecodable) is reported
  // like one that cannot be opened: the user asked for it. The reason is
  // the one the diary's import gives.
  if (!read) {
    Ui().MessageBox(FormatOpenFailure(path) + "\n\n" +
                        CHrmFile::DescribeReadFailure(path, m_file.m_bRaw != 0),
                    "", MB_OK | MB_ICONERROR, nullptr);
    return false;
  }
  m_convert = m_file.m_bUSUnits == (ViewerState().Profile().m_nPrefUnits == 1);
  ComputeStatistics();
  SetPathName(path);
  return true;
}

void CHRMDoc::ComputeStatistics() {
  m_lapEndTimes.clear();
  m_lapStats.clear();
  m_workout = CSampleSetStats();
  const std::vector<SSAMPLE>& samples = m_file.m_samples;
  auto add = [this](CSampleSetStats& stats, const SSAMPLE& sample) { stats.AddSample(Shown(sample)); };

  // The workout's figures from what its length covers (the reader keeps
  // no sample past it but the one interval of slack).
  const std::size_t covered = m_file.GetCoveredSampleCount();
  // A file of one lap shows that lap, as the diary's lap rows do.
  if (m_file.m_laps.empty()) {
    for (std::size_t i = 0; i < covered; ++i) add(m_workout, samples[i]);
  } else {
    // The file's laps, no more: the time after the last lap's end (a
    // monitor stopped after its last lap) is no lap, as the diary's lap
    // rows and the lap count say; its samples count for the workout only.
    for (const SLAP& lap : m_file.m_laps)
      m_lapEndTimes.push_back(static_cast<unsigned>(lap[SLAP::kEndTime]));
    const std::size_t count = m_lapEndTimes.size();
    m_lapStats.assign(count, CSampleSetStats());

    // An R-R recording's clock is each beat's own interval (milliseconds);
    // otherwise every sample is "Interval" seconds long. Times compare in
    // milliseconds.
    const bool rr = m_file.m_nInterval == CHrmFile::kRRInterval;
    std::int64_t elapsedMs = 0;
    std::int64_t previousEnd = 0;  // tenths
    std::size_t lap = 0;
    std::size_t index = 0;
    // A lap's cadence averages every sample that has one, a 0 (a stop)
    // included.
    std::vector<std::int64_t> cadenceSums(count, 0);
    std::vector<int> cadenceCounts(count, 0);
    for (const SSAMPLE& s : samples) {
      if (lap < count && elapsedMs >= std::int64_t{m_lapEndTimes[lap]} * 100) {
        m_lapStats[lap].Finish(static_cast<int>(m_lapEndTimes[lap] - previousEnd));
        previousEnd = m_lapEndTimes[lap];
        ++lap;
      }
      if (index++ < covered) add(m_workout, s);
      if (lap < count) {
        add(m_lapStats[lap], s);
        if (s.HasCadence()) {
          cadenceSums[lap] += s.Cadence;
          ++cadenceCounts[lap];
        }
      }
      elapsedMs += rr ? std::int64_t{s.RR} : std::int64_t{m_file.m_nInterval} * 1000;
    }
    // The laps the samples did not finish last from the previous end to
    // their own, as every other lap: the lap times add up to the split,
    // whatever time the last samples cover.
    for (std::size_t i = lap; i < count; ++i) {
      m_lapStats[i].Finish(static_cast<int>(m_lapEndTimes[i] - previousEnd));
      previousEnd = m_lapEndTimes[i];
    }
    // Distance, speed, heart rates and ascent by the one rule the diary's
    // import stores (devices/LapFigures.h), in the units shown.
    const std::vector<SLapFigures> figures = HrmLapFigures(m_file);
    const double length = DistanceFactor(m_file, m_convert);
    const double height =
        !m_convert ? 1.0 : m_file.m_bUSUnits ? kHrmDocMetresPerFoot : 1.0 / kHrmDocMetresPerFoot;
    for (std::size_t i = 0; i < count; ++i) {
      CSampleSetStats& stats = m_lapStats[i];
      const SLapFigures& f = figures[i];
      stats.Distance = static_cast<float>(f.distance * length);
      stats.AvgSpeed = RoundedInto<std::uint16_t>(f.speed * 10.0 * length);
      stats.AvgHR = f.avgHR;
      stats.MaxHR = f.maxHR;
      stats.MinHR = f.minHR;
      stats.Ascent = RoundedInto<std::int32_t>(f.ascent * height);
      stats.AvgCadence = RoundedAverage(cadenceSums[i], cadenceCounts[i]);
    }
  }
  m_workout.Finish(m_file.m_nLength);

  // Without [Trip], the samples' own distance, as the diary's workout has
  // it: each speed for its own time, within the length (a file cut short
  // has no speeds for the rest of it).
  const double recorded = m_file.GetSamplesDistance() * DistanceFactor(m_file, m_convert);
  m_strDistance.clear();
  if (m_file.m_nTripDistance != 0)
    m_strDistance = FormatViewerDistance(m_file.m_nTripDistance / 10.0 * DistanceFactor(m_file, m_convert));
  else if (recorded != 0)
    m_strDistance = FormatViewerDistance(recorded);
}

std::string DefaultCsvName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void CHRMDoc::OnExportCsv(void* owner) {
  SaveFileRequest request;
  request.title = "Export to CSV File";
  request.filter = ConvertFileFilter("CSV (comma-delimited) Files (*.csv)|*.csv|All Files (*.*)|*.*||");
  request.defaultExtension = ".csv";
  request.fileName = DefaultCsvName(GetPathName());
  request.overwritePrompt = true;
  request.owner = owner;
  std::string path;
  if (!Ui().PickSaveFile(request, path)) return;
  // The export tells the user itself when it fails.
  if (!m_file.ExportCsv(path)) return;
  if (UiMessageBox("The file was successfully exported. Do you want to open it now?",
                   MB_YESNO | MB_ICONQUESTION, "", owner) == IDYES)
    LaunchDefault(path);
}

BOOL CHRMDoc::HasPower(BOOL* hasIndex, BOOL* hasBalance) const {
  if (hasIndex) *hasIndex = m_file.m_bPedallingIndex ? TRUE : FALSE;
  if (hasBalance) *hasBalance = m_file.m_bPowerBalance ? TRUE : FALSE;
  return m_file.m_bPower ? TRUE : FALSE;
}

std::string CHRMDoc::GetNameText() const {
  if (!m_file.m_strName.empty()) return m_file.m_strName;
  return ViewerState().Profile().m_strName;
}

void CHRMDoc::GetSample(int index, SSAMPLE& out) const {
  if (index < 0 || index >= GetSampleCount())
    throw std::out_of_range("sample index " + std::to_string(index));
  out = Shown(m_file.m_samples[static_cast<std::size_t>(index)]);
}

double CHRMDoc::AltitudeToShownHeight() const {
  if (!m_convert) return 1.0;
  return m_file.m_bUSUnits ? kHrmDocMetresPerFoot : 1.0 / kHrmDocMetresPerFoot;
}

SSAMPLE CHRMDoc::Shown(const SSAMPLE& sample) const {
  if (!m_convert) return sample;
  SSAMPLE out = sample;
  out.Speed = RoundedInto<std::uint16_t>(sample.Speed * DistanceFactor(m_file, true));
  const double height = m_file.m_bUSUnits ? kHrmDocMetresPerFoot : 1.0 / kHrmDocMetresPerFoot;
  out.Altitude = RoundedInto<std::int16_t>(sample.Altitude * height);
  return out;
}
