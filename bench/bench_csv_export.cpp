// The CSV export over a diary of ten years of daily records (3,653 days;
// each a workout with three sets, three meals of four items and one health
// record), all kinds and the set lines, into a temporary file; beside it
// the reference, the sqlite3 tool in CSV mode writing the same tables' rows
// of that profile and period (Meal, Meal_Item, Workout, Workout_Set,
// Health) into a temporary file. Both report records per second (a meal, a
// workout or a health record each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/TenYearDiary.h"
#include "devices/CsvExportWriter.h"
#include "platform/OleDateTime.h"

namespace {

// The diary with every nutrient chosen, and the file the export writes.
class CTenYearDiary : public CBenchTenYearDiary {
 public:
  CTenYearDiary() : CBenchTenYearDiary(0x3FFF) { m_out = m_home.Root() + "/export.csv"; }

  std::string m_out;
};

CTenYearDiary& Diary() {
  static CTenYearDiary diary;
  return diary;
}

void BM_CsvExportWriters(benchmark::State& state) {
  CTenYearDiary& diary = Diary();
  if (!diary.m_ok) return state.SkipWithError("the diary could not be written");
  int records = 0;
  for (auto _ : state) {
    CExportWriter writer(&diary.m_doc);
    writer.OpenOutput(diary.m_out);
    writer.WriteFileHeader(CTime::GetCurrentTime());
    writer.WriteMealsSection(diary.m_from, diary.m_to);
    writer.WriteWorkoutsSection(diary.m_from, diary.m_to, true);
    writer.WriteHealthSection(diary.m_from, diary.m_to);
    if (!writer.CloseOutput()) return state.SkipWithError("the file could not be written");
    records = writer.m_nRecordsWritten;
  }
  state.counters["records"] = records;
  state.SetItemsProcessed(state.iterations() * records);
}

void BM_SqliteCsvReference(benchmark::State& state) {
  CTenYearDiary& diary = Diary();
  if (!diary.m_ok) return state.SkipWithError("the diary could not be written");
  char period[128];
  std::snprintf(period, sizeof period, "ProfileID=1 AND Date>=%.6f AND Date<=%.6f",
                static_cast<double>(COleDateTime(diary.m_from)), static_cast<double>(COleDateTime(diary.m_to)));
  std::string sql;
  for (const char* table : {"Meal", "Meal_Item", "Workout", "Workout_Set", "Health"})
    sql += std::string("SELECT * FROM ") + table + " WHERE " + period + ";";
  const std::string script = diary.m_home.Root() + "/reference.sql";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(sql.c_str(), f);
    std::fclose(f);
  }
  const std::string command = "sqlite3 -csv '" + diary.m_doc.GetDatabasePath() + "' < '" + script + "' > '" +
                              diary.m_home.Root() + "/reference.csv'";
  const int records = diary.m_doc.m_Database.GetRecordCount("Meal", period) +
                      diary.m_doc.m_Database.GetRecordCount("Workout", period) +
                      diary.m_doc.m_Database.GetRecordCount("Health", period);
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) return state.SkipWithError("sqlite3 failed");
  state.counters["records"] = records;
  state.SetItemsProcessed(state.iterations() * records);
}

}  // namespace

BENCHMARK(BM_CsvExportWriters)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time: the reference runs in a child process.
BENCHMARK(BM_SqliteCsvReference)->Unit(benchmark::kMillisecond)->UseRealTime();
