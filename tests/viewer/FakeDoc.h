// A workout document built in memory: the channels it has, its samples,
// duration and laps, for the chart's and the view's tests.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "viewer/FileDoc.h"

class CFakeDoc : public CFileDoc {
 public:
  bool OnOpenDocument(const std::string&) override { return true; }
  BOOL HasHeartRate() const override { return hr; }
  BOOL HasSpeed() const override { return speed; }
  BOOL HasCadence() const override { return cadence; }
  BOOL HasAltitude() const override { return altitude; }
  BOOL HasPower(BOOL* hasIndex, BOOL* hasBalance) const override {
    if (hasIndex) *hasIndex = power && index;
    if (hasBalance) *hasBalance = power && balance;
    return power;
  }
  BOOL IsMetric() const override { return metric; }
  std::string GetDateText() const override { return "1.6.2026"; }
  std::string GetTimeText() const override { return "7:30:00"; }
  std::string GetDurationText() const override { return "0:10:00.0"; }
  std::string GetNameText() const override { return "Ann"; }
  std::string GetDistanceText() const override { return distance; }
  int GetSampleCount() const override { return static_cast<int>(samples.size()); }
  void GetSample(int i, SSAMPLE& out) const override {
    if (i < 0 || i >= GetSampleCount()) throw std::out_of_range("sample");
    out = samples[static_cast<size_t>(i)];
  }
  int GetInterval() const override { return 1; }
  std::int64_t GetDuration() const override { return duration; }
  int GetLapCount() const override { return static_cast<int>(laps.size()); }
  const std::vector<CSampleSetStats>* GetLapStats() const override { return &lapStats; }
  const std::vector<unsigned>* GetLapEndTimes() const override { return &laps; }

  void SetTitle(const std::string& path) { SetPathName(path); }

  BOOL hr = TRUE, speed = FALSE, cadence = FALSE, altitude = FALSE, power = FALSE;
  BOOL index = FALSE, balance = FALSE, metric = TRUE;
  std::string distance;
  std::vector<SSAMPLE> samples;
  std::int64_t duration = 0;
  std::vector<unsigned> laps;
  std::vector<CSampleSetStats> lapStats;
};
