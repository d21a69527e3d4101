// The day journal over a diary of ten years of daily records (3,653 days;
// each a workout with three sets, three meals of four items and one health
// record), on a day in the middle of the ten years: showing the day in the
// journal (SetDate: the trees rebuilt and drawn), the tree builders alone
// into recording trees, and beside them the reference: the same day's meals
// with their items, workouts with their sets and health records read
// through the recordsets alone. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/RatioMain.h"
#include "bench/TenYearDiary.h"
#include "core/text/CalendarMath.h"
#include "core/records/Health.h"
#include "core/db/MealRS.h"
#include "core/text/ViewHelpers.h"
#include "core/db/WorkoutRS.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "tests/support/QuickViewHostFrame.h"
#include "views/QVJournal.h"
#include "views/ViewFeatures.h"
#include "views/journal/JournalTexts.h"

namespace {

class CHostFrame : public CQuickViewHostFrame {
 public:
  CHostFrame() : CQuickViewHostFrame("Journal", wxPoint(0, 0), wxSize(1000, 760), wxSize(1000, 740), false) {}
};

struct SBench {
  SBench() : diary(0x1007) {
    g_currentProfile.JournalView = 15;
    day = diary.m_from;
    AddDays(day, CBenchTenYearDiary::kDays / 2);
    day = CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 12, 0, 0);
    frame = new CHostFrame;
    frame->Show();
    journal = static_cast<CQVJournal*>(CreateQVJournal(&diary.m_doc, nullptr, nullptr));
    view = std::make_unique<CQuickView>(journal, "Journal", FALSE);
    view->Activate();
  }
  ~SBench() {
    view.reset();
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  CBenchTenYearDiary diary;
  CTime day;
  CHostFrame* frame = nullptr;
  CQVJournal* journal = nullptr;
  std::unique_ptr<CQuickView> view;
};

SBench* g_bench = nullptr;

void BM_JournalSetDate(benchmark::State& state) {
  if (!g_bench || !g_bench->diary.m_ok) return state.SkipWithError("no diary");
  for (auto _ : state) {
    g_bench->journal->SetDate(g_bench->day);
    g_bench->journal->Update();
  }
  state.counters["records"] = g_bench->journal->GetMealCount() + g_bench->journal->GetWorkoutCount() +
                              g_bench->journal->GetHealthCount();
}
BENCHMARK(BM_JournalSetDate)->Unit(benchmark::kMillisecond);

void BM_JournalBuilders(benchmark::State& state) {
  if (!g_bench || !g_bench->diary.m_ok) return state.SkipWithError("no diary");
  for (auto _ : state) {
    CRecordingTreeSink meals, workouts, health;
    SJournalDay day;
    ReadJournalDay(g_bench->diary.m_doc, g_bench->day, false, meals, workouts, health, day);
    benchmark::DoNotOptimize(day.totals.dayMealEnergy);
  }
}
BENCHMARK(BM_JournalBuilders)->Unit(benchmark::kMillisecond);

// The reference: the day's rows through the recordsets, items and sets
// included, nothing built from them.
void BM_ReferenceDayRecordsets(benchmark::State& state) {
  if (!g_bench || !g_bench->diary.m_ok) return state.SkipWithError("no diary");
  CZynDoc& doc = g_bench->diary.m_doc;
  std::pair<CTime, CTime> range;
  MakeDayRange(g_bench->day, range);
  for (auto _ : state) {
    int rows = 0;
    std::vector<CMeal> meals;
    CMeal meal;
    for (BOOL found = doc.m_MealRS.FindFirstMealFromDay(range.first, meal); found && meal.Date < range.second;
         found = doc.m_MealRS.ReadMealByDateNext(meal))
      meals.push_back(meal);
    doc.m_MealRS.Close();
    for (const CMeal& m : meals) {
      CMealItem item;
      for (BOOL found = doc.m_MealItemRS.FindMealItemsOnDate(m.Date, item); found && item.Date == m.Date;
           found = doc.m_MealItemRS.ReadMealItemNext(item))
        ++rows;
      doc.m_MealItemRS.Close();
    }
    std::vector<CWorkout> workouts;
    CWorkout workout;
    for (BOOL found = doc.m_WorkoutRS.FindFirstWorkoutFromDay(range.first, workout);
         found && workout.Date < range.second; found = doc.m_WorkoutRS.ReadWorkoutByDateNext(workout))
      workouts.push_back(workout);
    doc.m_WorkoutRS.Close();
    for (const CWorkout& w : workouts) {
      std::vector<CWorkoutSet> sets;
      rows += doc.LoadWorkoutSets(w, sets);
    }
    CHealth record;
    for (BOOL found = doc.m_HealthRS.FindFirstHealthFromDay(range.first, record);
         found && record.Date < range.second; found = doc.m_HealthRS.ReadHealthByDateNext(record))
      ++rows;
    doc.m_HealthRS.Close();
    rows += static_cast<int>(meals.size() + workouts.size());
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_ReferenceDayRecordsets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::printf("bench_journal: no display, nothing measured (run it under xvfb-run -a)\n");
    return 0;
  }
  CTempHome home;
  ::setenv("NO_AT_BRIDGE", "1", 1);
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::printf("bench_journal: the toolkit did not start, nothing measured\n");
    return 0;
  }
  wxTheApp->CallOnInit();
  std::setlocale(LC_NUMERIC, "C");
  g_bench = new SBench();
  {
    CRatioReporter reporter({{"BM_JournalSetDate", {"BM_ReferenceDayRecordsets"}, "journal_day_vs_recordsets"},
                             {"BM_JournalBuilders", {"BM_ReferenceDayRecordsets"}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  delete g_bench;
  g_bench = nullptr;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
