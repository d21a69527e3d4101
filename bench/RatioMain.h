// The main of a benchmark program whose subjects have references in the
// same program: after the usual table it prints each subject's CPU time as
// a multiple of its references' (the medians when repeated), e.g.
//   BM_WriteHrm: 1.21x BM_WriteHrm_FwriteBaseline
// and then one line per subject and reference for scripts to read:
//   RATIO <name> <subject/reference>
// named as the ratio says for its first reference, otherwise
// <subject>_vs_<reference> in lower case without the "BM_". No threshold:
// the figures are for reading (`make bench` gathers the lines at its end).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A subject and the references it is measured against.
struct SBenchRatio {
  const char* subject;
  std::vector<const char*> references;
  // The name of the RATIO line against the first reference, or null.
  const char* name = nullptr;
};

// "BM_ReadHrm", "BM_GetlineBaseline" -> "readhrm_vs_getlinebaseline".
inline std::string DefaultRatioName(const std::string& subject, const std::string& reference) {
  auto plain = [](std::string text) {
    if (text.rfind("BM_", 0) == 0) text.erase(0, 3);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  return plain(subject) + "_vs_" + plain(reference);
}

// The console's table, and the CPU time of every benchmark kept for the
// ratios: its "median" aggregate, or the median of its runs.
class CRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own main does by default.
  explicit CRatioReporter(std::vector<SBenchRatio> ratios)
      : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular),
        m_ratios(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") m_medians[name] = run.GetAdjustedCPUTime() * Scale(run);
      } else {
        m_runs[name].push_back(run.GetAdjustedCPUTime() * Scale(run));
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    bool any = false;
    std::vector<std::string> lines;
    for (const SBenchRatio& ratio : m_ratios) {
      double subject = 0;
      if (!CpuTime(ratio.subject, subject)) continue;
      std::string line = std::string(ratio.subject) + ":";
      bool have = false;
      for (const char* reference : ratio.references) {
        double base = 0;
        if (!CpuTime(reference, base) || base <= 0) continue;
        char text[160];
        std::snprintf(text, sizeof text, "%s %.2fx %s", have ? "," : "", subject / base, reference);
        line += text;
        const std::string name = ratio.name && reference == ratio.references.front()
                                     ? std::string(ratio.name)
                                     : DefaultRatioName(ratio.subject, reference);
        std::snprintf(text, sizeof text, " %.3f", subject / base);
        lines.push_back("RATIO " + name + text);
        have = true;
      }
      if (!have) continue;
      if (!any) std::printf("CPU time against the references (medians of the repetitions):\n");
      any = true;
      std::printf("  %s\n", line.c_str());
    }
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

 private:
  // Seconds per time unit of the run, so that units may differ.
  static double Scale(const Run& run) { return 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit); }

  bool CpuTime(const std::string& name, double& seconds) const {
    if (auto it = m_medians.find(name); it != m_medians.end()) {
      seconds = it->second;
      return true;
    }
    auto it = m_runs.find(name);
    if (it == m_runs.end() || it->second.empty()) return false;
    std::vector<double> times = it->second;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    seconds = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return true;
  }

  std::vector<SBenchRatio> m_ratios;
  std::map<std::string, double> m_medians;
  std::map<std::string, std::vector<double>> m_runs;
};

// Runs the benchmarks of this program and then prints the ratios.
inline int RunBenchmarksWithRatios(int argc, char** argv, std::vector<SBenchRatio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CRatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
