// The heart-rate text file: reading and writing a long recording (10 hours
// at 1-second samples of heart rate, speed, cadence, altitude and power, a
// lap every 10 minutes), against a plain line-by-line read of the same file
// and one fwrite of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "devices/HrmFile.h"
#include "tests/support/TempHome.h"

namespace {

constexpr int kSeconds = 10 * 3600;
constexpr int kLapSeconds = 600;

// The generated file, written once for the whole run.
struct SBenchFile {
  SBenchFile() {
    path = home.Root() + "/long.hrm";
    CHrmFile model;
    model.m_strVersion = "106";
    model.m_nMonitor = 12;
    model.m_bHR = model.m_bSpeed = model.m_bCadence = model.m_bAltitude = model.m_bPower = 1;
    model.m_stStart = SYSTEMTIME{2010, 6, 0, 12, 7, 30, 0, 0};
    model.m_nInterval = 1;
    model.m_nLength = kSeconds * 10;
    model.m_strName = "Long ride";
    for (int t = kLapSeconds; t <= kSeconds; t += kLapSeconds) {
      SLAP lap;
      lap[SLAP::kEndTime] = t * 10;
      lap[SLAP::kHR] = 140;
      lap[SLAP::kDistance] = 50;
      model.m_laps.push_back(lap);
    }
    for (int i = 0; i < kSeconds; ++i) {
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
    if (!model.OpenExerciseFile(CExerciseFile::modeCreateWrite, path) || !model.WriteHrm())
      std::abort();
    struct stat st {};
    stat(path.c_str(), &st);
    size = static_cast<std::int64_t>(st.st_size);
  }

  CTempHome home;
  std::string path;
  std::int64_t size = 0;
};

SBenchFile& File() {
  static SBenchFile file;
  return file;
}

void BM_ReadHrm(benchmark::State& state) {
  SBenchFile& file = File();
  for (auto _ : state) {
    CHrmFile model;
    bool ok = model.OpenExerciseFile(CExerciseFile::modeRead, file.path) && model.ReadHrm();
    model.Close();
    if (!ok) state.SkipWithError("ReadHrm failed");
    benchmark::DoNotOptimize(model.m_samples.data());
  }
  state.SetBytesProcessed(state.iterations() * file.size);
}
BENCHMARK(BM_ReadHrm)->Unit(benchmark::kMillisecond);

void BM_WriteHrm(benchmark::State& state) {
  SBenchFile& file = File();
  CHrmFile model;
  if (!model.OpenExerciseFile(CExerciseFile::modeRead, file.path) || !model.ReadHrm()) {
    state.SkipWithError("ReadHrm failed");
    return;
  }
  model.Close();
  const std::string out = file.home.Root() + "/out.hrm";
  for (auto _ : state) {
    if (!model.OpenExerciseFile(CExerciseFile::modeCreateWrite, out) || !model.WriteHrm())
      state.SkipWithError("WriteHrm failed");
  }
  state.SetBytesProcessed(state.iterations() * file.size);
}
BENCHMARK(BM_WriteHrm)->Unit(benchmark::kMillisecond);

// The writer's baseline: the bytes WriteHrm writes, put out with one fwrite.
void BM_WriteHrm_FwriteBaseline(benchmark::State& state) {
  SBenchFile& file = File();
  CHrmFile model;
  if (!model.OpenExerciseFile(CExerciseFile::modeRead, file.path) || !model.ReadHrm()) {
    state.SkipWithError("ReadHrm failed");
    return;
  }
  model.Close();
  const std::string bytes = model.FormatHrm();
  const std::string out = file.home.Root() + "/out-baseline.hrm";
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
      state.SkipWithError("fwrite failed");
    if (f) std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * file.size);
}
BENCHMARK(BM_WriteHrm_FwriteBaseline)->Unit(benchmark::kMillisecond);

// The baseline: the same file read line by line, nothing parsed.
void BM_GetlineBaseline(benchmark::State& state) {
  SBenchFile& file = File();
  for (auto _ : state) {
    std::ifstream in(file.path, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * file.size);
}
BENCHMARK(BM_GetlineBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
