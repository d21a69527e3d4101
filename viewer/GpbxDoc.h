// The GPS document: a .gpbx run file written by the diary (the flag, the
// run record, its laps and its track points; devices/GarminData.h has the
// layout), shown like a heart-rate workout: heart rate, speed worked out
// from distance and time, cadence and altitude, with laps.
//
// Speeds are tenths of km/h, or tenths of mph when the diary's profile
// prefers miles, so the laps table, the snapshot and the distance text all
// speak the profile's units. A track point's time counts for the lap split
// as the tenths of a second since the first point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/GarminData.h"
#include "viewer/FileDoc.h"

class CGpbxDoc : public CFileDoc {
 public:
  // Re-reads the viewer settings and reloads the shared training zones, as
  // the heart-rate document does.
  CGpbxDoc();

  // A file that cannot be opened, is cut short, or announces more laps or
  // points than it holds shows FormatOpenFailure(path) and the reason
  // (GetReadFailure) with the error icon and gives false; nothing is
  // allocated for an announced count that does not fit the bytes that
  // remain.
  bool OnOpenDocument(const std::string& path) override;
  // The same from bytes already read (path only names the document).
  bool ReadBytes(const std::vector<std::uint8_t>& bytes);
  // Why the last open or read refused the file: one sentence.
  const std::string& GetReadFailure() const { return m_strReadFailure; }

  BOOL HasHeartRate() const override { return m_run.avgHeartRate != 0 ? TRUE : FALSE; }
  BOOL HasSpeed() const override { return m_run.totalTime != 0 && m_run.distance > 0 ? TRUE : FALSE; }
  BOOL HasCadence() const override { return m_bHasCadence ? TRUE : FALSE; }
  BOOL HasAltitude() const override { return m_bHasAltitude ? TRUE : FALSE; }
  BOOL HasPower(BOOL* hasIndex, BOOL* hasBalance) const override;
  BOOL IsMetric() const override;
  std::string GetDateText() const override;
  std::string GetTimeText() const override;
  std::string GetDurationText() const override;
  std::string GetNameText() const override { return GetTitle(); }
  std::string GetDistanceText() const override { return m_strDistance; }
  int GetSampleCount() const override { return static_cast<int>(m_points.size()); }
  // Speed: the distance covered since the last point that had a distance
  // (a track's time-only pause and resume marks have none, nor has a point
  // whose distance is 0 after the start), over the time since that same
  // point; 0 where there is none (HasSpeedAt is false). A point without
  // altitude keeps the last altitude known (HasAltitudeAt is false). Worked
  // out once, at open, in one pass.
  void GetSample(int index, SSAMPLE& out) const override;
  bool HasAltitudeAt(int index) const override;
  // False where the speed is no value of the track (0 in the sample): at a
  // point without distance, at the first point with one (the start of the
  // steps), at one that steps back in distance or time from the last one
  // counted (the next step counts from it), or one in the same second as it.
  bool HasSpeedAt(int index) const override;
  // False for a point recorded without a cadence (kNoCadence) and for one
  // that holds nothing but its time (a pause mark); a cadence of 0 is one.
  bool HasCadenceAt(int index) const override;
  int GetInterval() const override { return 1; }
  // The points' own running distance (RunRangeDistance): the last one
  // known at the range's end less the last one known before its start, or
  // its own first one where none is known before it; every point, the
  // run's own distance, as the header shows it.
  double GetRangeDistance(int first, int last) const override;
  bool SampleIsStepIntoIt() const override { return true; }
  // The points' altitudes are metres: feet where the profile shows them.
  double AltitudeToShownHeight() const override;
  // The run's distance over its time (RunAverageSpeed) in tenths of km/h or
  // mph, converted as the diary converts its pace (ConvertSpeed); none
  // without speed.
  std::optional<int> GetAverageSpeed() const override;
  std::int64_t GetDuration() const override { return (std::int64_t{m_run.totalTime} + 50) / 100; }
  int GetLapCount() const override { return m_run.lastLap - m_run.firstLap + 1; }
  const std::vector<CSampleSetStats>* GetLapStats() const override { return &m_lapStats; }
  const std::vector<unsigned>* GetLapEndTimes() const override { return &m_lapEndTimes; }

  std::int32_t GetFlag() const { return m_flag; }
  const SGARMINRUN& GetRun() const { return m_run; }

 private:
  // What a point gives beyond its own fields.
  struct SDerivedPoint {
    double speed = 0;  // tenths of km/h, rounded
    std::int16_t altitude = 0;
    bool hasSpeed = false;
    bool nothingMeasured = false;
  };
  // The derived points of the track, in one pass.
  void DeriveSamples();
  void ComputeStatistics();

  std::int32_t m_flag = 0;
  SGARMINRUN m_run;
  std::vector<SGARMINLAP> m_laps;
  std::vector<SGARMINSAMPLE> m_points;
  std::vector<SDerivedPoint> m_derived;
  std::vector<unsigned> m_lapEndTimes;  // tenths of a second, cumulative
  std::vector<CSampleSetStats> m_lapStats;
  CSampleSetStats m_workout;
  std::string m_strDistance;
  std::string m_strReadFailure;
  bool m_bHasCadence = false;
  bool m_bHasAltitude = false;
};
