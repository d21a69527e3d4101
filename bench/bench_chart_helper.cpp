// The chart series builder over a diary of ten years of daily records (3,653
// days; each a workout with three sets, three meals of four items and one
// health record), the whole period charted as a custom period (yearly
// buckets): workout hours, meal energy per day (each meal's totals computed
// from its items) and body weight. Beside each, the reference: SQLite
// computing the same bucket sums (or averages, and for the meals the
// distinct days) over the same rows in one statement, grouped by the same
// bucket bounds from a temporary table. Compare each builder's time with its
// reference.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioMain.h"
#include "bench/TenYearDiary.h"
#include "charts/ChartModel.h"
#include "platform/OleDateTime.h"
#include "views/chart/ChartHelper.h"

namespace {

// The diary, written once for every benchmark of the run, with the bucket
// bounds of its whole period.
class CTenYearDiary : public CBenchTenYearDiary {
 public:
  CTenYearDiary() {
    m_period.type = kPeriodCustom;
    m_period.from = m_from;
    m_period.to = m_to;
    // The builder's own bucket bounds.
    CChartModel chart;
    CChartHelper helper(&m_doc, &chart, m_period, nullptr);
    helper.PrepareSeries(0, 0);
    for (const auto& [start, end] : helper.GetBucketRanges())
      m_bounds.push_back({COleDateTime(start).m_dt, COleDateTime(end).m_dt});
  }
  bool Ok() const { return m_ok; }
  CZynDoc& Doc() { return m_doc; }
  const CPeriod& Period() const { return m_period; }
  sqlite3* Handle() { return m_doc.m_Database.GetHandle(); }

  // The bounds as a temporary table (i, s, e) on the diary's connection.
  void MakeBoundsTable() {
    sqlite3_exec(Handle(), "DROP TABLE IF EXISTS temp.bounds;"
                           "CREATE TEMP TABLE bounds (i INTEGER, s REAL, e REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Handle(), "INSERT INTO temp.bounds VALUES (?, ?, ?)", -1, &st, nullptr);
    for (std::size_t i = 0; i < m_bounds.size(); ++i) {
      sqlite3_bind_int(st, 1, static_cast<int>(i));
      sqlite3_bind_double(st, 2, m_bounds[i].first);
      sqlite3_bind_double(st, 3, m_bounds[i].second);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  // Runs the statement to its end; the sum of its second column.
  double RunAggregate(const char* sql) {
    sqlite3_stmt* st = nullptr;
    double total = 0;
    if (sqlite3_prepare_v2(Handle(), sql, -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) total += sqlite3_column_double(st, 1);
    sqlite3_finalize(st);
    return total;
  }

 private:
  CPeriod m_period;
  std::vector<std::pair<double, double>> m_bounds;
};

CTenYearDiary& Diary() {
  static CTenYearDiary diary;
  return diary;
}

double SumPoints(const CChartModel& chart) {
  double sum = 0;
  for (const CDataPoint& point : chart.m_series[0].m_points)
    if (!point.IsMissing()) sum += point.m_value;
  return sum;
}

template <class Build>
void RunBuilder(benchmark::State& state, Build build) {
  CTenYearDiary& diary = Diary();
  if (!diary.Ok()) {
    state.SkipWithError("the diary could not be written");
    return;
  }
  CChartModel chart;
  chart.m_series.SetSize(1);
  double sum = 0;
  int records = 0;
  for (auto _ : state) {
    CChartHelper helper(&diary.Doc(), &chart, diary.Period(), nullptr);
    helper.ClearSeries();
    build(helper);
    sum = SumPoints(chart);
    records = helper.m_nRecords;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["buckets"] = chart.m_series[0].m_points.GetSize();
  state.counters["records"] = records;
  state.counters["points_sum"] = sum;
}

void RunReference(benchmark::State& state, const char* sql) {
  CTenYearDiary& diary = Diary();
  if (!diary.Ok()) {
    state.SkipWithError("the diary could not be written");
    return;
  }
  diary.MakeBoundsTable();
  double sum = 0;
  for (auto _ : state) {
    sum = diary.RunAggregate(sql);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points_sum"] = sum;
}

void BM_BuilderWorkoutHours(benchmark::State& state) {
  RunBuilder(state, [](CChartHelper& helper) {
    helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0);
  });
}
void BM_SqliteWorkoutHours(benchmark::State& state) {
  RunReference(state,
               "SELECT b.i, SUM(w.Duration) / 3600.0 FROM temp.bounds b JOIN Workout w "
               "ON w.ProfileId = 1 AND w.Date >= b.s AND w.Date < b.e AND w.Duration > 0 "
               "GROUP BY b.i");
}

void BM_BuilderMealEnergyPerDay(benchmark::State& state) {
  RunBuilder(state, [](CChartHelper& helper) {
    helper.BuildMealSeries(0, &CChartHelper::CollectMealEnergy, kChartFlagPerDay, 0);
  });
}
void BM_SqliteMealEnergyPerDay(benchmark::State& state) {
  // The meals' energy is the sum of their items; per day over the distinct
  // days of the bucket's meals.
  RunReference(state,
               "SELECT b.i, SUM(mi.Calories) * 1.0 / COUNT(DISTINCT CAST(m.Date AS INTEGER)) "
               "FROM temp.bounds b JOIN Meal m ON m.ProfileId = 1 AND m.Date >= b.s AND m.Date < b.e "
               "JOIN Meal_Item mi ON mi.ProfileId = 1 AND mi.Date = m.Date GROUP BY b.i");
}

void BM_BuilderBodyWeight(benchmark::State& state) {
  RunBuilder(state, [](CChartHelper& helper) {
    helper.BuildHealthSeries(0, &CChartHelper::CollectBodyWeight, 0);
  });
}
void BM_SqliteBodyWeight(benchmark::State& state) {
  RunReference(state,
               "SELECT b.i, AVG(h.Weight) FROM temp.bounds b JOIN Health h "
               "ON h.ProfileId = 1 AND h.Date >= b.s AND h.Date < b.e AND h.Weight <> 0 "
               "GROUP BY b.i");
}

}  // namespace

BENCHMARK(BM_BuilderWorkoutHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteWorkoutHours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuilderMealEnergyPerDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteMealEnergyPerDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuilderBodyWeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteBodyWeight)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_BuilderMealEnergyPerDay", {"BM_SqliteMealEnergyPerDay"}, "chart_meal_energy_10y_vs_sql"},
       {"BM_BuilderWorkoutHours", {"BM_SqliteWorkoutHours"}, "chart_workout_hours_10y_vs_sql"},
       {"BM_BuilderBodyWeight", {"BM_SqliteBodyWeight"}, "chart_body_weight_10y_vs_sql"}});
}
