// The settings store: single reads, a single write (lock, re-read when
// changed, replace) and seventy writes in one batch, on a hive of some
// hundreds of values in a temporary home.
#include <benchmark/benchmark.h>

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/RatioMain.h"
#include "platform/Registry.h"
#include "tests/support/TempHome.h"

namespace {

constexpr int kKeys = 8;
constexpr int kValuesPerKey = 50;  // 400 values in all

std::string Name(const char* prefix, int i) { return prefix + std::to_string(1000 + i).substr(1); }

// A hive shaped like the program's: a few keys of DWORDs and texts.
HKEY FillHive() {
  HKEY app;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", app);
  CRegWriteBatch batch;
  for (int k = 0; k < kKeys; ++k) {
    HKEY key;
    RegCreateKey(app, Name("Section", k), key);
    for (int i = 0; i < kValuesPerKey; i += 2) {
      RegSetDword(key, Name("Number", i), static_cast<DWORD>(i * 7919));
      RegSetString(key, Name("Text", i), "/home/user/Documents/Quorvel/some setting " + std::to_string(i));
    }
  }
  batch.End();
  HKEY key;
  RegOpenKey(app, Name("Section", kKeys / 2), key, true);
  return key;
}

void BM_ReadDword(benchmark::State& state) {
  CTempHome home;
  const HKEY key = FillHive();
  for (auto _ : state) {
    DWORD value = 0;
    benchmark::DoNotOptimize(RegGetDword(key, "Number024", value));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ReadDword);

void BM_ReadString(benchmark::State& state) {
  CTempHome home;
  const HKEY key = FillHive();
  std::string value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RegGetString(key, "Text024", value));
    benchmark::DoNotOptimize(value.data());
  }
}
BENCHMARK(BM_ReadString);

// A read after another process replaced the hive: the whole file is parsed
// again. (The file's time is moved instead of writing it, to time the parse only.)
void BM_ReadDwordAfterChange(benchmark::State& state) {
  CTempHome home;
  const HKEY key = FillHive();
  const std::string hive = RegHivePath(RegRoot::CurrentUser);
  long tick = 0;
  for (auto _ : state) {
    const timespec times[2] = {{1000000000 + ++tick, 0}, {1000000000 + tick, 0}};
    ::utimensat(AT_FDCWD, hive.c_str(), times, 0);
    DWORD value = 0;
    benchmark::DoNotOptimize(RegGetDword(key, "Number024", value));
  }
}
BENCHMARK(BM_ReadDwordAfterChange);

void BM_WriteOneValue(benchmark::State& state) {
  CTempHome home;
  const HKEY key = FillHive();
  DWORD n = 0;
  for (auto _ : state) {
    if (RegSetDword(key, "Number024", ++n) != 0) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteOneValue)->Unit(benchmark::kMicrosecond);

void BM_WriteSeventyInOneBatch(benchmark::State& state) {
  CTempHome home;
  const HKEY key = FillHive();
  DWORD n = 0;
  for (auto _ : state) {
    CRegWriteBatch batch;
    ++n;
    for (int i = 0; i < 70; ++i) RegSetDword(key, Name("Profile", i), n + static_cast<DWORD>(i));
    if (batch.End() != 0) state.SkipWithError("batch failed");
  }
}
BENCHMARK(BM_WriteSeventyInOneBatch)->Unit(benchmark::kMicrosecond);

// Reference for the batch: the same seventy writes, each a write of its own
// (lock, replace, flush). The batch should cost about one of these.
void BM_WriteSeventySeparately(benchmark::State& state) {
  CTempHome home;
  const HKEY key = FillHive();
  DWORD n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < 70; ++i)
      if (RegSetDword(key, Name("Profile", i), n + static_cast<DWORD>(i)) != 0)
        state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteSeventySeparately)->Unit(benchmark::kMicrosecond);

// Reference for a single write: the floor any atomic replace pays, writing a
// file of the hive's size to a temporary name, flushing it, renaming it over
// the old one and flushing the folder.
void BM_ReferenceAtomicReplace(benchmark::State& state) {
  CTempHome home;
  FillHive();
  const std::string hive = RegHivePath(RegRoot::CurrentUser);
  const std::string text = ReadWholeFile(hive);
  const std::string target = home.Root() + "/reference.reg";
  const std::string temp = target + ".tmp";
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    if (fd >= 0) ::close(fd);
    ::rename(temp.c_str(), target.c_str());
    int dir = ::open(home.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
}
BENCHMARK(BM_ReferenceAtomicReplace)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_WriteOneValue", {"BM_ReferenceAtomicReplace"}, "settings_write_vs_atomic_replace"},
       {"BM_WriteSeventyInOneBatch", {"BM_ReferenceAtomicReplace"}}});
}
