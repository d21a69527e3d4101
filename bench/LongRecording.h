// The long recording the exercise-file benchmarks read and draw: 10 hours at
// 1-second samples of heart rate, speed, cadence, altitude and power, a lap
// every 10 minutes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "devices/HrmFile.h"

inline constexpr int kLongRecordingSeconds = 10 * 3600;
inline constexpr int kLongRecordingLapSeconds = 600;

// The recording in memory, its lap statistics computed.
inline void MakeLongRecording(CHrmFile& model) {
  model.m_strVersion = "106";
  model.m_nMonitor = 12;
  model.m_bHR = model.m_bSpeed = model.m_bCadence = model.m_bAltitude = model.m_bPower = 1;
  model.m_stStart = SYSTEMTIME{2010, 6, 0, 12, 7, 30, 0, 0};
  model.m_nInterval = 1;
  model.m_nLength = kLongRecordingSeconds * 10;
  model.m_strName = "Long ride";
  for (int t = kLongRecordingLapSeconds; t <= kLongRecordingSeconds; t += kLongRecordingLapSeconds) {
    SLAP lap;
    lap[SLAP::kEndTime] = t * 10;
    lap[SLAP::kHR] = 140;
    lap[SLAP::kDistance] = 50;
    model.m_laps.push_back(lap);
  }
  for (int i = 0; i < kLongRecordingSeconds; ++i) {
    SSAMPLE s;
    s.HR = static_cast<std::uint8_t>(110 + i % 60);
    s.Speed = static_cast<std::uint16_t>(250 + i % 100);
    s.Cadence = static_cast<std::uint8_t>(80 + i % 20);
    s.Altitude = static_cast<std::int16_t>(200 + (i % 700) - 350);
    s.Power = static_cast<std::uint16_t>(180 + i % 150);
    s.Balance = 50;
    s.PedallingIndex = 30;
    model.m_samples.push_back(s);
  }
  model.ComputeLapStatsFromSamples();
}

// Writes the recording as a .hrm file at `path`; a failure ends the program,
// since no measurement means anything without it.
inline void WriteLongRecording(const std::string& path) {
  CHrmFile model;
  MakeLongRecording(model);
  if (!model.OpenExerciseFile(CExerciseFile::modeCreateWrite, path) || !model.WriteHrm())
    std::abort();
}
