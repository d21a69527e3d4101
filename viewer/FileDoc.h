// A workout document of the viewer: one opened file. The chart view, the
// pane, the windows and printing read a document only through this
// interface, never a file format. Free of window code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devices/HrmFile.h"
#include "platform/WinTypes.h"

class CFileDoc {
 public:
  virtual ~CFileDoc() = default;

  // Opens and reads the file; false (after telling the user) when it cannot
  // be read. The path and title are set on success.
  virtual bool OnOpenDocument(const std::string& path) = 0;

  // The path as opened, and the title: the file name with its extension.
  const std::string& GetPathName() const { return m_path; }
  const std::string& GetTitle() const { return m_title; }

  // The workout, in the order later windows use.
  virtual BOOL HasHeartRate() const = 0;
  virtual BOOL HasSpeed() const = 0;
  virtual BOOL HasCadence() const = 0;
  virtual BOOL HasAltitude() const = 0;
  // Either out-parameter may be null.
  virtual BOOL HasPower(BOOL* hasIndex, BOOL* hasBalance) const = 0;
  virtual BOOL IsMetric() const = 0;
  virtual std::string GetDateText() const = 0;
  virtual std::string GetTimeText() const = 0;
  virtual std::string GetDurationText() const = 0;
  virtual std::string GetNameText() const = 0;
  virtual std::string GetDistanceText() const = 0;
  virtual int GetSampleCount() const = 0;
  // Throws std::out_of_range for an index outside 0..count-1.
  virtual void GetSample(int index, SSAMPLE& out) const = 0;
  // False for a sample that has no altitude of its own (a GPS track's
  // time-only point): the altitude curve leaves it out.
  virtual bool HasAltitudeAt(int index) const {
    (void)index;
    return true;
  }
  // False for a sample whose speed, or cadence, the file does not have (a
  // GPS track's point without distance, or its pause mark): the curve
  // leaves it out. A measured 0 is a value.
  virtual bool HasSpeedAt(int index) const {
    (void)index;
    return true;
  }
  virtual bool HasCadenceAt(int index) const {
    (void)index;
    return true;
  }
  // The samples, from the first, that the duration covers: the ones the
  // workout's figures (statistics, time in zones) come from. A .hrm file may
  // hold samples past its length.
  virtual int GetCoveredSampleCount() const { return GetSampleCount(); }
  virtual int GetInterval() const = 0;
  // The distance from the start of sample `first` to the end of sample
  // `last` (first <= last, both within the samples), in the unit shown (km
  // or mi): the distance at the range's end less the distance at its start.
  // By default each sample's speed for its own time (the interval, or an
  // R-R recording's beat), within the duration; a GPS run's points carry
  // their own running distance.
  virtual double GetRangeDistance(int first, int last) const;
  // Whether a sample stands for the step into it (a GPS point: its speed
  // and distance are of the way from the point before) rather than the time
  // after it: a range of such samples starts at the point before its first,
  // its distance and its ascent alike.
  virtual bool SampleIsStepIntoIt() const { return false; }
  // Sample `index`'s altitude in the file's own unit, and the factor from it
  // to the height unit shown (m, or ft where IsMetric is false): a climb is
  // added up in the file's unit and converted once, never summed from
  // altitudes each rounded in the other unit.
  virtual int GetFileAltitude(int index) const;
  virtual double AltitudeToShownHeight() const { return 1.0; }
  // The workout's average speed in tenths of the unit shown where it is not
  // the mean of the samples: a GPS run's distance over its time, the figure
  // the diary stores as the run's pace (RunAverageSpeed), since its points
  // lie at uneven steps. None: the samples' mean is the average (a .hrm
  // file's samples are evenly spaced).
  virtual std::optional<int> GetAverageSpeed() const { return std::nullopt; }
  // Seconds, rounded from the length in tenths.
  virtual std::int64_t GetDuration() const = 0;
  virtual int GetLapCount() const = 0;
  virtual const std::vector<CSampleSetStats>* GetLapStats() const = 0;
  virtual const std::vector<unsigned>* GetLapEndTimes() const = 0;
  // A file cut short: its samples end before its duration, after
  // GetSampleSeconds() seconds.
  virtual bool IsIncomplete() const { return false; }
  // The samples the file holds past its duration, which the document left
  // out (a .hrm file recorded on behind its length): shown nowhere, held
  // nowhere, told in the window's title.
  virtual std::int64_t GetSamplesLeftOut() const { return 0; }
  virtual std::int64_t GetSampleSeconds() const { return GetDuration(); }

  // Tools > Export to CSV File (owner: the main window). Documents that
  // have nothing to export do nothing, and say so by CanExportCsv: the frame
  // greys the command for them rather than offer one that does nothing.
  virtual void OnExportCsv(void* owner) { (void)owner; }
  virtual bool CanExportCsv() const { return false; }

 protected:
  void SetPathName(const std::string& path);

 private:
  std::string m_path;
  std::string m_title;
};

// Statistics of a document's samples in which a speed counts only where the
// document has one (`HasSpeedAt`): a point without distance is no stop, so
// it leaves the average speed, and the distance worked out from it, alone.
class CDocumentStats {
 public:
  void Add(const CFileDoc& document, int index, const SSAMPLE& sample);
  // CSampleSetStats::Finish with the average speed of the samples that have
  // one; duration in tenths of a second.
  void Finish(int duration);

  CSampleSetStats stats;

 private:
  std::int64_t m_speedSum = 0;
  int m_speedCount = 0;
  // Cadence likewise, where the document has one (`HasCadenceAt`): a
  // measured 0 is a value and counts.
  std::int64_t m_cadenceSum = 0;
  int m_cadenceCount = 0;
};

// A number the viewer shows: the user's decimal separator and exactly
// `decimals` decimals ("24,8", "3,0").
std::string FormatViewerNumber(double value, int decimals);

// A distance as the viewer shows it (the workout's, a lap's, a range's),
// already in the unit the document chose: FormatViewerNumber with the
// decimals of the diary's profile ("Use2DecWithDist": two, else one), so a
// file reads "8,35" in both programs and a whole one "3,0" beside "6,9".
// Without a unit.
std::string FormatViewerDistance(double value);

// The open-failure text of a path: "<path>\n\nThe file could not be opened."
std::string FormatOpenFailure(const std::string& path);

// What the window's title adds for a document that left samples out
// (GetSamplesLeftOut): " (1 sample past its length left out)", " (N samples
// past its length left out)"; "" for none.
std::string SamplesLeftOutTitle(std::int64_t samples);
