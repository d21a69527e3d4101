// The built-in food table: loading the shipped file (one read, validation,
// index) and looking foods up by number in it, each beside a reference
// doing the least of that work: the file read whole into memory, and a
// binary search over the same numbers in a sorted array.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/RatioMain.h"
#include "core/food/FoodDB.h"
#include "tests/support/TempHome.h"

namespace {

const char kFoodFile[] = ZOLM_SOURCE_DIR "/data/KwoFoodDB5.dat";

void BM_Open(benchmark::State& state) {
  CTempHome home;  // the trace log looks at the settings
  for (auto _ : state) {
    CFoodDB db;
    if (!db.Open(kFoodFile)) {
      state.SkipWithError("cannot open the food table");
      return;
    }
    benchmark::DoNotOptimize(db.GetFoodCount());
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// The reference of the open: the file read whole, in one read.
void BM_ReadWholeFile(benchmark::State& state) {
  std::vector<char> bytes;
  for (auto _ : state) {
    std::FILE* f = std::fopen(kFoodFile, "rb");
    if (f == nullptr) {
      state.SkipWithError("cannot open the food table");
      return;
    }
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMillisecond);

void BM_FindFood(benchmark::State& state) {
  CTempHome home;
  CFoodDB db;
  if (!db.Open(kFoodFile)) {
    state.SkipWithError("cannot open the food table");
    return;
  }
  // Every number of the table, plus as many that are not in it.
  std::vector<std::int32_t> numbers;
  for (const SINDEXNODE& node : db.GetIndex()) {
    numbers.push_back(node.number);
    numbers.push_back(node.number + 1000000);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.FindFood(numbers[i]));
    if (++i == numbers.size()) i = 0;
  }
}
BENCHMARK(BM_FindFood);

// The reference of the look-up: the same numbers found by binary search in
// a sorted array of the table's numbers.
void BM_LowerBound(benchmark::State& state) {
  CTempHome home;
  CFoodDB db;
  if (!db.Open(kFoodFile)) {
    state.SkipWithError("cannot open the food table");
    return;
  }
  std::vector<std::int32_t> table, numbers;
  for (const SINDEXNODE& node : db.GetIndex()) {
    table.push_back(node.number);
    numbers.push_back(node.number);
    numbers.push_back(node.number + 1000000);
  }
  std::sort(table.begin(), table.end());
  std::size_t i = 0;
  for (auto _ : state) {
    const auto at = std::lower_bound(table.begin(), table.end(), numbers[i]);
    benchmark::DoNotOptimize(at != table.end() && *at == numbers[i]);
    if (++i == numbers.size()) i = 0;
  }
}
BENCHMARK(BM_LowerBound);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"BM_Open", {"BM_ReadWholeFile"}, "food_open_vs_read_file"},
                                  {"BM_FindFood", {"BM_LowerBound"}, "food_find_vs_lower_bound"}});
}
