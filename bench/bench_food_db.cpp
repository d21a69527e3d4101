// The built-in food table: loading the shipped file (one read, validation,
// index) and looking foods up by number in it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

}  // namespace
