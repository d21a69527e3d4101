// One heart-rate exercise in memory, and the file it is read from or written
// to: a heart-rate text file (.hrm) or a raw monitor file (.hrb).
//
// Readers: construct, OpenExerciseFile(modeRead, path), ReadExerciseFile (or
// ReadHrm / ReadHrb), Close. Writers: fill the members,
// OpenExerciseFile(modeCreateWrite, path), WriteHrm (which flushes and closes
// the file and says whether all of it was written).
//
// Units kept in the model:
//   length, lap end times (lap element 0)      tenths of a second
//   sample speed, lap speed (element 8)        tenths of km/h (of mph: US units)
//   lap distance (element 17)                  tenths of km, 0 = not given (the
//                                              file holds metres in both units)
//   lap temperature (element 19)               tenths of a degree
//   trip speeds                                in the unit of their producer
//   limit durations                            seconds
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devices/ExerciseFileIo.h"
#include "platform/SystemTime.h"
#include "platform/WinTypes.h"

// One sample of the recording.
struct SSAMPLE {
  // Marks of the columns a sample has no value in (`Missing`): a .hrm line
  // whose value its column cannot hold, a line of text, a column the line
  // lacks. Such a value holds 0 and is none: it draws no point, climbs
  // nothing and counts in no minimum, maximum or average. A heart rate of 0
  // is none without a mark.
  enum : std::uint8_t { kNoSpeed = 1, kNoCadence = 2, kNoAltitude = 4, kNoPower = 8 };

  std::uint8_t HR = 0;              // bpm; 0 = no value
  std::uint8_t Missing = 0;         // kNo... marks (the byte after HR: no field moves)
  std::uint16_t Speed = 0;          // tenths of km/h (of mph)
  std::uint8_t Cadence = 0;         // rpm
  std::int16_t Altitude = 0;        // m (ft)
  std::uint16_t Power = 0;          // W
  std::uint8_t Balance = 0;         // power left-right balance
  std::uint8_t PedallingIndex = 0;  // power pedalling index
  std::uint16_t RR = 0;             // ms, R-R recordings only

  bool HasSpeed() const { return (Missing & kNoSpeed) == 0; }
  bool HasCadence() const { return (Missing & kNoCadence) == 0; }
  bool HasAltitude() const { return (Missing & kNoAltitude) == 0; }
  bool HasPower() const { return (Missing & kNoPower) == 0; }

  bool operator==(const SSAMPLE&) const = default;
};

// One lap: element 0 the lap end time, 1-20 the four [IntTimes] rows, 21-30
// the raw decoder's and the download's extras (never written to a .hrm).
struct SLAP {
  static constexpr std::size_t kCount = 31;
  // Element numbers the program gives a meaning.
  enum : std::size_t {
    kEndTime = 0,
    kHR = 1,
    kMinHR = 2,
    kAvgHR = 3,
    kMaxHR = 4,
    kSpeed = 8,
    kCadence = 9,
    kAltitude = 10,
    kAscent = 14,
    kMonitorDistance = 15,
    kLapType = 16,
    kDistance = 17,
    kPower = 18,
    kTemperature = 19,
  };

  int e[kCount] = {};

  int& operator[](std::size_t i) { return e[i]; }
  int operator[](std::size_t i) const { return e[i]; }
  bool operator==(const SLAP&) const = default;
};

// One heart-rate limit pair and the time of the exercise below, within and
// above it.
struct SHRLIMIT {
  int Lower = 0;
  int Upper = 0;
  int Durations[3] = {};  // seconds

  bool operator==(const SHRLIMIT&) const = default;
};

// The ascent of a series of heights: each rise from the last height that
// holds a value to the next one that does. A height that is none (a sample
// read as missing, a track point without altitude) is passed over: nothing
// climbs to it or from it. One rule for the .hrm samples and the GPS points,
// in the diary and the viewer.
struct SRises {
  std::int64_t ascent = 0;
  bool started = false;
  int previous = 0;

  void Add(int height) {
    if (started && height > previous) ascent += height - previous;
    started = true;
    previous = height;
  }
};

// Statistics of a run of samples (one lap). The sums become averages when
// Finish runs; they are 64-bit so that no recording can overflow them.
class CHrmTextBuffer;
struct SHrmProfileValues;
class CWorkout;
class CWorkoutSet;

class CSampleSetStats {
 public:
  CSampleSetStats() = default;

  void AddSample(int hr, int cadence, int altitude, int speed, int power);
  // The sample's values; a value it marks as missing counts nowhere (no
  // climb to or from it, in no minimum, maximum or average).
  void AddSample(const SSAMPLE& sample);
  // duration in tenths of a second.
  void Finish(int duration);

  int SampleCount = 0;
  int SpeedCount = 0;        // samples with a speed (missing ones left out)
  int PowerCount = 0;        // samples with a power
  SRises Rises;              // the altitudes' climbs
  int MinHR = 250;           // only heart rates above 0 count
  int MaxHR = 0;
  std::int64_t AvgHR = 0;    // sum until Finish
  int HRCount = 0;
  std::int64_t AvgSpeed = 0; // sum until Finish
  int MaxSpeed = 0;
  std::int64_t AvgCadence = 0;  // sum until Finish
  int MaxCadence = 0;
  int CadenceCount = 0;
  std::int64_t Ascent = 0;
  int MaxAltitude = 0;
  std::int64_t AvgPower = 0; // sum until Finish
  int Duration = 0;          // tenths of a second
  float Distance = 0;        // km, or miles with US units
};

class CHrmFile : public CExerciseFile {
 public:
  // The interval value that marks an R-R recording (one beat per sample).
  static constexpr int kRRInterval = 238;

  CHrmFile();
  ~CHrmFile();

  // Sets the raw flag when the text after the path's last "." is "hrb" in
  // any letter case (clears it for any other extension; a path without "."
  // leaves it), then opens with modeRead or modeCreateWrite.
  bool OpenExerciseFile(unsigned flags, const std::string& path);
  // ReadHrb when the raw flag is set, else ReadHrm.
  bool ReadExerciseFile();

  // --- .hrm text (devices/HrmText.cpp) ---
  // Reads the opened file. False for a file that is not a heart-rate text
  // file, one cut before its samples, or a number that does not fit.
  bool ReadHrm();
  // The same over text in memory (lines end in LF, a CR before it is
  // dropped).
  bool ParseHrm(std::string_view text);
  // Why reading the file at path (a .hrb file when raw) failed, in one or
  // two sentences: it cannot be read, is empty, is no heart-rate file, is
  // cut before its samples, its length is no time, or it holds a value that
  // does not read.
  static std::string DescribeReadFailure(const std::string& path, bool raw);
  // What the reader took as missing (m_nLeftOutHeartRates and the two
  // counts after it) and the samples past the length, one sentence per kind
  // and line; "" for nothing.
  std::string DescribeLeftOutValues() const;
  // Writes the whole model to the opened file, filling missing lap
  // statistics from the laps first. False when any line, the flush or the
  // close failed; the file is closed either way.
  bool WriteHrm();
  // One formatted line and "\r\n"; false when the write failed.
  bool WriteLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The whole .hrm text of the model, as WriteHrm writes it (lap statistics
  // filled the same way); empty when memory ran out.
  std::string FormatHrm();
  // Whether sample lines may be written with the processor's wide vector
  // instructions when it has them (the default); the text is the same
  // either way, which tests check by turning it off.
  static bool s_bVectorSampleWriter;
  // Whether this build and processor have the vector sample writer (false
  // where ZOLM_HRM_PORTABLE_WRITER forces the portable one).
  static bool HasVectorSampleWriter();

  // --- the current profile (devices/HrmProfile.cpp) ---
  // Weight and zone limits from the current profile, then WriteHrm.
  bool WriteHrmForProfile();
  // The same from values read beforehand (GetProfileHrmValues): touches no
  // database and no profile global, so a worker thread may call it.
  bool WriteHrmFor(const SHrmProfileValues& profile);

  // --- .hrb raw files (devices/HrbFile.cpp) ---
  // Reads the opened raw file and fills the model; false for a short or
  // damaged file and whenever the block did not decode.
  bool ReadHrb();
  // The same over the bytes of a whole .hrb file in memory.
  bool ParseHrb(const std::uint8_t* data, std::size_t size);

  // --- workout values (devices/HrmWorkout.cpp) ---
  // Writes the exercise's summary values into workout (start, duration, heart
  // rates, zone, energy, distance, pace, ascent, temperature) and leaves its
  // other fields; with sets, appends one lap set per lap (its distance from
  // element 15, or element 17 where element 15 is 0). Distances and speeds
  // are in the profile's units whichever the file's (km and km/h, or miles
  // and mph); heights are stored in metres and temperatures in degrees C.
  // Values beyond a field's range are held at its end. Returns 1.
  int FillWorkout(CWorkout& workout, std::vector<CWorkoutSet>* sets);

  // --- lap statistics ---
  // One entry per lap from the lap records: minimum HR := element 2,
  // distance := the row's metres in km (in miles for US units), average
  // speed := element 8.
  void ComputeLapStatsFromLaps();
  // One entry per lap accumulated from the samples, walking a clock of
  // interval x 10 tenths per sample against the laps' end times. The raw
  // reader calls it after it has filled the laps, the samples and the
  // interval.
  void ComputeLapStatsFromSamples();
  // Entries beyond the current statistics, up to one per lap, filled from the
  // lap records (the .hrm reader computes none); a lap's distance is its
  // row's metres (LapRowMetres).
  void FillMissingLapStats();
  // The metres lap `i`'s distance column holds: the text file's own
  // (m_lapMetres) while the row still holds them as tenths of a km, else
  // its tenths of a km as metres; 0 for none. A file read and written back
  // keeps its lap distances to the metre.
  long long LapRowMetres(std::size_t i) const;

  // Everything but the raw flag, the reading layout and the file back to its
  // constructed value (the readers start from it).
  void ResetModel();

  // The viewer's reading of the same files: power present is SMode digit 4
  // alone, and the balance/pedalling-index column of [HRData] is read only
  // when both digits 5 and 6 are set; a raw file's trip distance comes from
  // CRawExercise::GetValue(1). The diary reads with the default layout,
  // where any of digits 4-6 means power with both columns.
  void SetViewerLayout(bool viewer) { m_bViewerLayout = viewer; }
  bool IsViewerLayout() const { return m_bViewerLayout; }
  // Whether the .hrm reader keeps the samples past the length (the
  // default: the diary keeps them in the model and a merge writes them
  // back). Without, it stops at the last sample the length covers and only
  // counts the lines after it (m_nSamplesPastLength): the viewer, which
  // shows what the length covers, holds no more than a file without them.
  void SetKeepSamplesPastLength(bool keep) { m_bKeepSamplesPastLength = keep; }

  // --- CSV export (devices/HrmCsv.cpp) ---
  // Writes the samples as CSV (UTF-8, "\r\n" line ends) under the wait
  // cursor: a header of the channels present ("HR", "Speed", "Cadence",
  // "Altimeter", "Power, PI %, LRB"), then one line per sample. A file that
  // cannot be created shows the export-file message; a failed write, flush
  // or close shows the path with the system's reason and removes the cut
  // file. False in both cases.
  bool ExportCsv(const std::string& path) const;
  // The CSV text itself.
  std::string FormatCsv() const;

  // Members, in the order of the model.
  int m_bRaw = 0;
  std::string m_strVersion;
  int m_nMonitor = 0;
  int m_bHR = 0;
  int m_bSpeed = 0;
  int m_bCadence = 0;
  int m_bAltitude = 0;
  int m_bPower = 0;           // diary: any power channel; viewer: SMode digit 4
  int m_bPowerBalance = 0;    // SMode digit 5 (raw files: 0)
  int m_bPedallingIndex = 0;  // SMode digit 6 (raw files: 0)
  int m_bUSUnits = 0;
  std::string m_strDate;       // locale short date of the start
  SYSTEMTIME m_stStart;        // date and time of day; the other members 0
  std::string m_strStartTime;  // locale time of day of the start
  int m_nLength = 0;           // tenths of a second
  std::string m_strLength;
  int m_nInterval = 0;         // seconds; kRRInterval: R-R recording
  int m_nTimer[3] = {};        // seconds
  std::vector<SHRLIMIT> m_limits;  // always 3 entries
  int m_nMaxHR = 0;
  int m_nRestHR = 0;
  int m_nVO2max = 45;
  int m_nWeight = 0;           // kg, or lb with US units
  std::string m_strName;
  int m_nCalories = 0;         // kcal
  int m_nTemperature = 0;      // degrees C, or F with US units
  int m_nTripDistance = 0;     // tenths of km (of mi)
  int m_nTripAscent = 0;       // m (ft)
  int m_nTripAvgAltitude = 0;
  int m_nTripMaxAltitude = 0;
  int m_nTripAvgSpeed = 0;
  int m_nTripMaxSpeed = 0;
  int m_nTripOdometer = 0;
  std::vector<SLAP> m_laps;
  // Each lap row's distance in metres as the text file wrote it, beside the
  // row's tenths of a km; empty (or of another length) where the laps came
  // from elsewhere. A lap's distance and speed are worked out from these.
  std::vector<int> m_lapMetres;
  std::vector<UINT> m_zoneLimits;
  std::vector<SSAMPLE> m_samples;  // oldest first
  std::vector<CSampleSetStats> m_lapStats;
  // Read from a file: its samples end before its length by more than one
  // recording interval (R-R: two seconds), as in a file cut short.
  bool m_bIncomplete = false;
  // Read from a .hrm file: sample values read as missing (0) rather than
  // wrapped into others. Heart rates outside kLowestHeartRate to
  // kHighestHeartRate (devices/GarminData.h: what a workout accepts);
  // other values outside their column's range (speed and power 0-65535,
  // cadence 0-255, altitude -32768-32767, an R-R interval 0-65535); sample
  // lines with text where a number belongs (each a sample without values).
  int m_nLeftOutHeartRates = 0;
  int m_nLeftOutValues = 0;
  int m_nTextSampleLines = 0;
  // Sample lines past the length the reader did not keep (see
  // SetKeepSamplesPastLength); 0 where it keeps them.
  std::int64_t m_nSamplesPastLength = 0;

  // The tenths of a second the samples cover: count x interval, or the sum
  // of the R-R intervals.
  std::int64_t GetSampleTenths() const;
  // The distance the samples cover within the length, in km (miles in US
  // units): each sample's speed for its own time (the interval, or its R-R
  // interval), the last one cut at the length.
  double GetSamplesDistance() const;
  // The time the file recorded, tenths of a second: its length, or its last
  // lap's end where a lap row ends past it; 0 without a length.
  int GetRecordingEnd() const;
  // The samples past the recording's end (kept or only counted) that the
  // import and the viewer tell of: all of them, but for a lone one that
  // starts within one interval after the end (a monitor's closing sample).
  std::int64_t GetSamplesPastEndToTell() const;
  // How many samples, from the first, start before the recording's end
  // (GetRecordingEnd): the ones the workout's figures come from (the last
  // may run past it). A file without a length has all of them
  // counted. Samples after them (a recording that ran on behind its header)
  // are kept in the model and told by DescribeLeftOutValues.
  std::size_t GetCoveredSampleCount() const;

 private:
  struct SHrmTextTail;
  bool ReadParamsLine(std::string_view line);
  bool ReadLapRows(const std::string_view (&rows)[5]);
  // The lines of [HRData] to the end of the text, each a sample.
  bool ReadSamples(std::string_view text);
  bool WriteBody();
  // The whole text into `text`; false when a line could not be formatted.
  bool FormatInto(CHrmTextBuffer& text);
  std::size_t TextSizeGuess() const;
  bool WriteText(std::string_view text);
  // Where WriteLine's text goes: the text being built, or (outside
  // FormatInto) the open file.
  CHrmTextBuffer* m_pTextOut = nullptr;
  bool m_bViewerLayout = false;
  bool m_bKeepSamplesPastLength = true;
  // Without the samples past the length, ReadHrm holds the text only up to
  // the last sample kept; the lines after it are counted as they are read
  // (ReadSamples adds them to the lines past the length).
  bool ReadHrmUpToLength(int fd);
  const SHrmTextTail* m_pTextTail = nullptr;
};

// The samples at a fixed interval (seconds, above 0) that start before a
// time (tenths of a second): those GetCoveredSampleCount counts.
std::int64_t IntervalSamplesCovering(int lengthTenths, int interval);

// Whether samples covering `sampleTenths` end before a length of
// `lengthTenths` by more than one recording interval (R-R, `interval` 238:
// two seconds): an exercise cut short.
bool SamplesEndBeforeLength(std::int64_t sampleTenths, int interval, std::int64_t lengthTenths);

// What the user is told of a file read as incomplete (m_bIncomplete).
inline constexpr const char* kIncompleteHrmText =
    "The file is incomplete: its samples end before the length of the exercise.";

// The type the import, conversion and download paths create.
class CHrmFileEx : public CHrmFile {};
