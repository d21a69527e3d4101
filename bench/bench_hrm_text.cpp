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

#include "bench/LongRecording.h"
#include "bench/RatioMain.h"
#include "devices/HrmFile.h"
#include "tests/support/TempHome.h"

namespace {

// The generated file, written once for the whole run.
struct SBenchFile {
  SBenchFile() {
    path = home.Root() + "/long.hrm";
    WriteLongRecording(path);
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

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"BM_ReadHrm", {"BM_GetlineBaseline"}, "hrm_read_vs_getline"},
                                  {"BM_WriteHrm", {"BM_WriteHrm_FwriteBaseline"}, "hrm_write_vs_fwrite"}});
}
