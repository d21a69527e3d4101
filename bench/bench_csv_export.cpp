// The CSV export over a diary of ten years of daily records (3,653 days;
// each a workout with three sets, three meals of four items and one health
// record), all kinds and the set lines, into a temporary file; beside it
// the reference, the sqlite3 tool in CSV mode writing the same tables' rows
// of that profile and period (Meal, Meal_Item, Workout, Workout_Set,
// Health) into a temporary file; and the in-process reference: the same
// rows read with one prepared statement per table and written as CSV lines
// (every column, numbers and quoted texts) into a temporary file. Each
// reports records per second (a meal, a workout or a health record each).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/RatioMain.h"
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

// Every row of the period of one table as CSV lines: one prepared
// statement, every column written as it reads (texts quoted, blobs by
// their size).
int WriteTableDirect(sqlite3* db, FILE* out, const char* table, double from, double to) {
  const std::string sql = std::string("SELECT * FROM ") + table +
                          " WHERE ProfileID=?1 AND Date>=?2 AND Date<=?3 ORDER BY Date";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
  sqlite3_bind_int(st, 1, 1);
  sqlite3_bind_double(st, 2, from);
  sqlite3_bind_double(st, 3, to);
  int rows = 0;
  const int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) std::fputc(',', out);
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
          std::fprintf(out, "%lld", static_cast<long long>(sqlite3_column_int64(st, c)));
          break;
        case SQLITE_FLOAT:
          std::fprintf(out, "%.2f", sqlite3_column_double(st, c));
          break;
        case SQLITE_TEXT: {
          std::fputc('"', out);
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          for (const char* p = text; *p; ++p) {
            if (*p == '"') std::fputc('"', out);
            std::fputc(*p, out);
          }
          std::fputc('"', out);
          break;
        }
        case SQLITE_BLOB:
          std::fprintf(out, "%d", sqlite3_column_bytes(st, c));
          break;
        default:
          break;
      }
    }
    std::fputs("\r\n", out);
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

void BM_DirectCsvExport(benchmark::State& state) {
  CTenYearDiary& diary = Diary();
  if (!diary.m_ok) return state.SkipWithError("the diary could not be written");
  const double from = COleDateTime(diary.m_from);
  const double to = COleDateTime(diary.m_to);
  sqlite3* db = diary.m_doc.m_Database.GetHandle();
  const std::string path = diary.m_home.Root() + "/direct.csv";
  int records = 0;
  for (auto _ : state) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return state.SkipWithError("the file could not be written");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    records = 0;
    for (const char* table : {"Meal", "Meal_Item", "Workout", "Workout_Set", "Health"}) {
      const int rows = WriteTableDirect(db, out, table, from, to);
      if (std::string(table) != "Meal_Item" && std::string(table) != "Workout_Set") records += rows;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    std::fclose(out);
  }
  state.counters["records"] = records;
  state.SetItemsProcessed(state.iterations() * records);
}

}  // namespace

BENCHMARK(BM_DirectCsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvExportWriters)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time: the reference runs in a child process.
BENCHMARK(BM_SqliteCsvReference)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_CsvExportWriters", {"BM_DirectCsvExport"}, "csv_export_10y_vs_direct"}});
}
