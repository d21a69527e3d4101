// The viewer opening a long .hrm recording (10 hours at 1-second samples,
// bench/LongRecording.h) that ran on for 500,000 samples past its length,
// against the same file without them: the viewer shows what the length
// covers, so the samples past it may cost it no more than reading past them.
// Two RATIO lines, each to be at most 1.5: the time to open the document,
// and the process's peak memory while it opens (each measured in a process
// of its own, forked before the file is opened, its peak reset first).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/LongRecording.h"
#include "bench/RatioMain.h"
#include "tests/support/TempHome.h"
#include "viewer/HRMDoc.h"

namespace {

constexpr int kSamplesPastLength = 500'000;

std::string g_without;  // the recording as written
std::string g_with;     // the same with the samples past its length

// The recording, and a copy of it whose last sample line is repeated
// kSamplesPastLength times after it: a monitor left running behind its
// header.
void WriteFiles(const std::string& folder) {
  g_without = folder + "/long-without.hrm";
  g_with = folder + "/long-past-length.hrm";
  WriteLongRecording(g_without);
  std::ifstream in(g_without, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
  const std::string line = text.substr(lastLine);
  std::string past;
  past.reserve(line.size() * kSamplesPastLength);
  for (int i = 0; i < kSamplesPastLength; ++i) past += line;
  std::ofstream out(g_with, std::ios::binary);
  out << text << past;
  if (!out) std::abort();
}

void Open(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    CHRMDoc document;
    if (!document.OnOpenDocument(path)) {
      state.SkipWithError("the file did not open");
      return;
    }
    benchmark::DoNotOptimize(document.GetSampleCount());
  }
}

void BM_OpenPastLength(benchmark::State& state) { Open(state, g_with); }
BENCHMARK(BM_OpenPastLength)->Unit(benchmark::kMillisecond);

void BM_OpenWithoutPastSamples(benchmark::State& state) { Open(state, g_without); }
BENCHMARK(BM_OpenWithoutPastSamples)->Unit(benchmark::kMillisecond);

// A kB figure of /proc/self/status ("VmHWM", "VmRSS").
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == std::string(field) + ":") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

// The peak resident memory (kB) of a process that opens the file: forked
// from this one, its peak reset to what it holds then.
long PeakWhileOpening(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    long peak = -1;
    {
      CHRMDoc document;
      if (document.OnOpenDocument(path)) peak = StatusKb("VmHWM");
    }
    (void)!::write(fds[1], &peak, sizeof peak);
    ::_exit(0);
  }
  ::close(fds[1]);
  long peak = -1;
  if (::read(fds[0], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) peak = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  CTempHome home;  // the viewer's settings go here, not to the real home
  WriteFiles(home.Root());
  const int result = RunBenchmarksWithRatios(
      argc, argv, {{"BM_OpenPastLength", {"BM_OpenWithoutPastSamples"}, "viewer_open_500k_past_length_vs_without"}});
  const long with = PeakWhileOpening(g_with), without = PeakWhileOpening(g_without);
  if (with > 0 && without > 0) {
    std::printf("Peak memory opening: %ld kB with the samples past the length, %ld kB without\n", with, without);
    std::printf("RATIO viewer_open_500k_past_length_peak_memory_vs_without %.3f\n",
                static_cast<double>(with) / static_cast<double>(without));
  }
  return result;
}
