// The heart-rate document: a .hrm text file or a raw .hrb file read with the
// viewer's layout, turned into samples, laps with per-lap statistics,
// whole-workout figures and a distance text.
#pragma once

#include "viewer/FileDoc.h"

// The name the CSV export proposes for a file: the text after the last "/"
// up to its first ".".
std::string DefaultCsvName(const std::string& path);

class CHRMDoc : public CFileDoc {
 public:
  // Re-reads the viewer settings and reloads the shared training zones, so
  // every document sees the diary's profile as it is now.
  CHRMDoc();

  // A file that cannot be opened, or that the reader refuses, shows
  // FormatOpenFailure(path) with the error icon and gives false.
  bool OnOpenDocument(const std::string& path) override;

  BOOL HasHeartRate() const override { return m_file.m_bHR ? TRUE : FALSE; }
  BOOL HasSpeed() const override { return m_file.m_bSpeed ? TRUE : FALSE; }
  BOOL HasCadence() const override { return m_file.m_bCadence ? TRUE : FALSE; }
  BOOL HasAltitude() const override { return m_file.m_bAltitude ? TRUE : FALSE; }
  BOOL HasPower(BOOL* hasIndex, BOOL* hasBalance) const override;
  // The profile's units: a file in the other units is shown converted.
  BOOL IsMetric() const override { return m_file.m_bUSUnits == m_convert ? TRUE : FALSE; }
  std::string GetDateText() const override { return m_file.m_strDate; }
  std::string GetTimeText() const override { return m_file.m_strStartTime; }
  std::string GetDurationText() const override { return m_file.m_strLength; }
  // The file's name, or the diary's current profile's when it has none.
  std::string GetNameText() const override;
  std::string GetDistanceText() const override { return m_strDistance; }
  int GetSampleCount() const override { return static_cast<int>(m_file.m_samples.size()); }
  void GetSample(int index, SSAMPLE& out) const override;
  // A value the reader set aside as missing (a line of text, a value its
  // column cannot hold) is none: a gap in its curve, in no figure.
  bool HasAltitudeAt(int index) const override { return SampleAt(index).HasAltitude(); }
  bool HasSpeedAt(int index) const override { return SampleAt(index).HasSpeed(); }
  bool HasCadenceAt(int index) const override { return SampleAt(index).HasCadence(); }
  int GetFileAltitude(int index) const override { return SampleAt(index).Altitude; }
  double AltitudeToShownHeight() const override;
  int GetCoveredSampleCount() const override {
    return static_cast<int>(m_file.GetCoveredSampleCount());
  }
  int GetInterval() const override { return m_file.m_nInterval; }
  std::int64_t GetDuration() const override { return (std::int64_t{m_file.m_nLength} + 5) / 10; }
  int GetLapCount() const override { return static_cast<int>(m_file.m_laps.size()); }
  const std::vector<CSampleSetStats>* GetLapStats() const override { return &m_lapStats; }
  const std::vector<unsigned>* GetLapEndTimes() const override { return &m_lapEndTimes; }
  bool IsIncomplete() const override { return m_file.m_bIncomplete; }
  std::int64_t GetSamplesLeftOut() const override { return m_file.GetSamplesPastEndToTell(); }
  std::int64_t GetSampleSeconds() const override { return (m_file.GetSampleTenths() + 5) / 10; }

  // Asks for a file name (the file's own name, ".csv"), writes the samples
  // there and offers to open the file with the default application.
  void OnExportCsv(void* owner) override;
  bool CanExportCsv() const override { return true; }

  // The whole-workout statistics made at open.
  const CSampleSetStats& GetWorkoutStats() const { return m_workout; }
  // The file read (the CSV export writes its samples).
  const CHrmFile& GetFile() const { return m_file; }

 private:
  void ComputeStatistics();
  // A sample of the file in the units shown.
  SSAMPLE Shown(const SSAMPLE& sample) const;
  // The file's sample at index; an index outside the samples has every
  // value (it draws nothing either way).
  SSAMPLE SampleAt(int index) const {
    return index >= 0 && index < GetSampleCount() ? m_file.m_samples[static_cast<std::size_t>(index)]
                                                  : SSAMPLE();
  }

  CHrmFile m_file;
  std::vector<unsigned> m_lapEndTimes;  // tenths of a second, cumulative
  std::vector<CSampleSetStats> m_lapStats;
  CSampleSetStats m_workout;
  std::string m_strDistance;
  bool m_convert = false;  // the file's units are not the profile's
};
