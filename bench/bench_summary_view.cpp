// The summary dashboard over a diary of ten years of daily records (3,653
// days; each a workout with three sets, three meals of four items and one
// health record): creating the view and its first refresh (reading the load
// period's records and computing every visible pane), for the default
// layout (charts 6, 7, 4, 2) and for layout 6 with the charts 6, 7, 4, 2, 8,
// 1, over "Past 30 days", "Past 12 months" and a custom period over the ten
// years. Beside each period, two references: reading the same load
// period's meals with their items, workouts and health records through the
// recordsets, and nothing else; and the same rows read with one prepared
// range statement per table (every column of every row). Needs a display (xvfb-run -a); without one
// it says so and measures nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/RatioMain.h"
#include "bench/TenYearDiary.h"
#include "core/db/MealRS.h"
#include "platform/OleDateTime.h"
#include "platform/gui/WxAsserts.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "views/QVSummary.h"
#include "tests/support/QuickViewHostFrame.h"

namespace {

// Times the summary dashboard against two ways of reading the same records, all on one diary that
// main builds and shares through g_diary. Register makes four benchmarks for each period, and main
// then pairs them into ratios by name, so the names built in both places must agree.
// CreateAndRefresh times the whole view, ReadRecords goes through the recordsets and ReadRanges
// through plain SQL. Each reports its meal count, which shows whether they covered the same rows.
// The toolkit must be started and this host frame shown before the benchmarks run.
class CBenchHost : public CQuickViewHostFrame {
 public:
  CBenchHost() : CQuickViewHostFrame("bench", wxPoint(0, 0), wxSize(1000, 760), wxSize(1000, 760), false) {}
};

// Points at a local of main, so it is valid only while main runs. The benchmark functions test it
// before they call MakePeriod, which does not.
CBenchTenYearDiary* g_diary = nullptr;

// Both values go straight into CPeriod's type, and must stay non-negative because MakePeriod takes
// a negative number as the custom period.
constexpr int kPast30Days = 8;
constexpr int kPast12Months = 10;

CPeriod MakePeriod(int which) {
  CPeriod period;
  if (which < 0) {
    // A custom period takes its bounds from the diary and skips Compute, which serves the preset
    // types.
    period.type = kPeriodCustom;
    period.from = g_diary->m_from;
    period.to = g_diary->m_to;
  } else {
    period.type = which;
    period.Compute();
  }
  return period;
}

void CreateAndRefresh(benchmark::State& state, bool sixSlots, int which) {
  if (!g_diary || !g_diary->m_ok) {
    state.SkipWithError("the diary could not be written");
    return;
  }
  // The first number is the layout and the other six are its charts, so the first row means layout
  // 6 with charts 6, 7, 4, 2, 8, 1, and the second fills its two spare places with -1. The setting
  // is global and outlasts the run, so each run writes it again.
  g_currentProfile.SummaryLayouts = sixSlots ? std::array<std::int32_t, 7>{6, 6, 7, 4, 2, 8, 1}
                                             : std::array<std::int32_t, 7>{4, 6, 7, 4, 2, -1, -1};
  const CPeriod period = MakePeriod(which);
  std::size_t meals = 0;
  for (auto _ : state) {
    auto* view = new CQVSummary(&g_diary->m_doc);
    view->SetPeriod(period);
    // Lives for one iteration, so its destruction is timed along with the creation and the
    // refresh.
    CQuickView quick(view, "Summary", FALSE);
    quick.Activate();
    meals = view->GetMeals().size();
    benchmark::DoNotOptimize(meals);
  }
  state.counters["meals"] = static_cast<double>(meals);
}

void ReadRecords(benchmark::State& state, int which) {
  if (!g_diary || !g_diary->m_ok) {
    state.SkipWithError("the diary could not be written");
    return;
  }
  // Worked out before the loop, so that only the reading is timed.
  const CPeriod load = MakeSummaryLoadPeriod(MakePeriod(which));
  CZynDoc& doc = g_diary->m_doc;
  std::size_t meals = 0;
  for (auto _ : state) {
    std::vector<CMeal> mealRows;
    std::vector<CWorkout> workoutRows;
    std::vector<CHealth> healthRows;
    std::size_t items = 0;
    CMeal meal;
    // The end day is included. Stopping at the first later meal relies on the recordset returning
    // meals in date order.
    for (BOOL found = doc.m_MealRS.FindFirstMealFromDay(load.from, meal); found && meal.Date <= load.to;
         found = doc.m_MealRS.ReadMealByDateNext(meal))
      mealRows.push_back(meal);
    doc.m_MealRS.Close();
    CMealItem item;
    // One lookup per meal, unlike the single range statement in ReadRange: the whole diary has 3 x
    // 3,653 = 10,959 meals, hence as many lookups. The items are counted, not kept.
    for (const CMeal& row : mealRows) {
      for (BOOL found = doc.m_MealItemRS.FindMealItemsOnDate(row.Date, item); found;
           found = doc.m_MealItemRS.ReadMealItemNext(item))
        ++items;
      doc.m_MealItemRS.Close();
    }
    CWorkout workout;
    for (BOOL found = doc.m_WorkoutRS.FindFirstWorkoutFromDay(load.from, workout);
         found && workout.Date <= load.to; found = doc.m_WorkoutRS.ReadWorkoutByDateNext(workout))
      workoutRows.push_back(workout);
    doc.m_WorkoutRS.Close();
    CHealth health;
    for (BOOL found = doc.m_HealthRS.FindFirstHealthFromDay(load.from, health);
         found && health.Date <= load.to; found = doc.m_HealthRS.ReadHealthByDateNext(health))
      healthRows.push_back(health);
    doc.m_HealthRS.Close();
    meals = mealRows.size();
    benchmark::DoNotOptimize(items);
    benchmark::DoNotOptimize(workoutRows.size() + healthRows.size());
  }
  state.counters["meals"] = static_cast<double>(meals);
}

// Every column of every row of the table in [from, to], by one prepared
// statement; the number of rows.
std::size_t ReadRange(sqlite3* db, const char* table, double from, double to) {
  // The table name is joined into the text because SQL parameters can stand only for values;
  // callers pass fixed names.
  const std::string sql = std::string("SELECT * FROM ") + table +
                          " WHERE ProfileID=?1 AND Date>=?2 AND Date<=?3 ORDER BY Date";
  sqlite3_stmt* st = nullptr;
  // A statement that cannot be prepared gives 0, the same answer as an empty range.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return 0;
  sqlite3_bind_int(st, 1, 1);
  sqlite3_bind_double(st, 2, from);
  sqlite3_bind_double(st, 3, to);
  std::size_t rows = 0;
  double sum = 0;
  // Kept across rows so that its buffer is reused.
  std::string text;
  const int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      const int type = sqlite3_column_type(st, c);
      if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(st, c));
        // Copied because SQLite's pointer lasts only until the next step; it may be null for an
        // empty value, which becomes an empty string.
        text.assign(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
      } else {
        sum += sqlite3_column_double(st, c);
      }
    }
    ++rows;
  }
  sqlite3_finalize(st);
  // Makes the sum count as used, so the compiler cannot drop the numeric reads.
  benchmark::DoNotOptimize(sum);
  return rows;
}

void ReadRanges(benchmark::State& state, int which) {
  if (!g_diary || !g_diary->m_ok) {
    state.SkipWithError("the diary could not be written");
    return;
  }
  const CPeriod load = MakeSummaryLoadPeriod(MakePeriod(which));
  const double from = COleDateTime(load.from);
  const double to = COleDateTime(load.to);
  sqlite3* db = g_diary->m_doc.m_Database.GetHandle();
  std::size_t meals = 0;
  for (auto _ : state) {
    // One transaction around the four statements spares SQLite taking and releasing its read lock
    // for each.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    meals = ReadRange(db, "Meal", from, to);
    for (const char* table : {"Meal_Item", "Workout", "Health"})
      benchmark::DoNotOptimize(ReadRange(db, table, from, to));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.counters["meals"] = static_cast<double>(meals);
}

void Register() {
  struct Period {
    const char* name;
    int which;
  } periods[] = {{"Past30Days", kPast30Days}, {"Past12Months", kPast12Months}, {"TenYears", -1}};
  for (const Period& p : periods) {
    // Captured by value below, since the periods array is gone by the time the benchmarks run.
    const int which = p.which;
    benchmark::RegisterBenchmark((std::string("BM_SummaryDefault_") + p.name).c_str(),
                                 [which](benchmark::State& s) { CreateAndRefresh(s, false, which); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_SummarySixSlots_") + p.name).c_str(),
                                 [which](benchmark::State& s) { CreateAndRefresh(s, true, which); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_ReadRecords_") + p.name).c_str(),
                                 [which](benchmark::State& s) { ReadRecords(s, which); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_SqlRange_") + p.name).c_str(),
                                 [which](benchmark::State& s) { ReadRanges(s, which); })
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::printf("bench_summary_view: no display, nothing measured (run it under xvfb-run -a)\n");
    return 0;
  }
  CBenchTenYearDiary diary;
  g_diary = &diary;
  ::setenv("NO_AT_BRIDGE", "1", 1);
  wxApp::SetInstance(new wxApp());
  // The toolkit sees only the program name; the benchmark options stay in argc and argv for the
  // runner.
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::printf("bench_summary_view: the toolkit did not start, nothing measured\n");
    return 0;
  }
  // wxEntryStart does not call OnInit, so it is done by hand.
  wxTheApp->CallOnInit();
  AllowWideWindowIds();
  // Comes after the toolkit's start, which may set the locale from the environment and with it
  // another decimal sign.
  std::setlocale(LC_NUMERIC, "C");
  auto* host = new CBenchHost;
  host->Show();
  Register();
  std::vector<SBenchRatio> ratios;
  // Filled completely before any c_str() is taken below, because a growing vector moves its
  // strings and would leave those pointers dangling.
  static std::vector<std::string> names;
  const char* const periods[] = {"Past30Days", "Past12Months", "TenYears"};
  for (const char* p : periods)
    for (const char* kind : {"BM_SummaryDefault_", "BM_SummarySixSlots_", "BM_SqlRange_", "BM_ReadRecords_"})
      names.push_back(std::string(kind) + p);
  // Each period owns four names in the order of the inner loop above. For i = 8, i / 4 is 2, the
  // ten years: names 8 and 9 are the two views, 10 and 11 their references.
  for (std::size_t i = 0; i + 3 < names.size(); i += 4) {
    const bool tenYears = i / 4 == 2;
    ratios.push_back({names[i].c_str(), {names[i + 2].c_str(), names[i + 3].c_str()},
                      tenYears ? "summary_10y_vs_sql_range" : nullptr});
    ratios.push_back({names[i + 1].c_str(), {names[i + 2].c_str(), names[i + 3].c_str()}});
  }
  const int status = RunBenchmarksWithRatios(argc, argv, ratios);
  host->Destroy();
  // Destroy only queues a top-level window for deletion; this idle pass deletes it while the
  // toolkit still runs.
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  g_diary = nullptr;
  return status;
}
