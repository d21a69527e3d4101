// The GPS document's place among the viewer's documents. Until its reader
// exists it opens nothing: every file shows the open-failure text.
#pragma once

#include "viewer/FileDoc.h"

class CGpbxDoc : public CFileDoc {
 public:
  bool OnOpenDocument(const std::string& path) override;

  BOOL HasHeartRate() const override { return FALSE; }
  BOOL HasSpeed() const override { return FALSE; }
  BOOL HasCadence() const override { return FALSE; }
  BOOL HasAltitude() const override { return FALSE; }
  BOOL HasPower(BOOL* hasIndex, BOOL* hasBalance) const override;
  BOOL IsMetric() const override { return TRUE; }
  std::string GetDateText() const override { return {}; }
  std::string GetTimeText() const override { return {}; }
  std::string GetDurationText() const override { return {}; }
  std::string GetNameText() const override { return {}; }
  std::string GetDistanceText() const override { return {}; }
  int GetSampleCount() const override { return 0; }
  void GetSample(int index, SSAMPLE& out) const override;
  int GetInterval() const override { return 0; }
  std::int64_t GetDuration() const override { return 0; }
  int GetLapCount() const override { return 0; }
  const std::vector<CSampleSetStats>* GetLapStats() const override { return &m_lapStats; }
  const std::vector<unsigned>* GetLapEndTimes() const override { return &m_lapEndTimes; }

 private:
  std::vector<CSampleSetStats> m_lapStats;
  std::vector<unsigned> m_lapEndTimes;
};
