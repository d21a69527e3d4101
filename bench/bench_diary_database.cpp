// The diary data layer against SQLite itself: 10,000 typed names, 10,000
// health rows (one a day, through CZynDatabase::StampAndAddHealth) and the
// read of one year of health rows (CHealthRS::FindFirstHealthFromDate and
// ReadHealthByDateNext), each through the data layer and through the
// sqlite3 C API directly. The writes have two references: one statement
// prepared once and reused (the ceiling, with every value bound), and the
// data layer's own statement texts, numbers formatted in, each prepared,
// run and finalised in turn (the floor for statements that carry their
// numbers in the text). Every leg works on a fresh diary file in a
// temporary home, with the trace log closed; compare the rows per second of
// each data-layer leg with the references beside it.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/records/Health.h"
#include "core/db/RecordInserts.h"
#include "core/db/TypedName.h"
#include "bench/RatioMain.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "tests/support/TempHome.h"

namespace {

constexpr int kRows = 10000;
constexpr int kProfile = 1;

// A fresh diary file with every table.
class CBenchDiary {
 public:
  CBenchDiary() {
    const std::string folder = home_.Root() + "/diary";
    ::mkdir(folder.c_str(), 0700);
    g_currentProfileId = kProfile;
    db_ = std::make_unique<CZynDatabase>();
    db_->Open(folder);
    db_->CreateAllTables();
  }
  CZynDatabase& db() { return *db_; }
  sqlite3* handle() { return db_->GetHandle(); }

 private:
  CTempHome home_;
  std::unique_ptr<CZynDatabase> db_;
};

// One health record a day at 07:00 local time from 2000-01-01.
const std::vector<CHealth>& HealthInput() {
  static const std::vector<CHealth> rows = [] {
    CTempHome zone;  // Europe/Berlin, as in the tests
    std::vector<CHealth> out;
    out.reserve(kRows);
    const CTime first(2000, 1, 1, 12, 0, 0);
    for (int i = 0; i < kRows; ++i) {
      // Noon plus whole days never leaves the day across a clock change.
      const CTime noon = first + CTimeSpan(std::int64_t{i} * 86400);
      CHealth row;
      row.Date = CTime(noon.GetYear(), noon.GetMonth(), noon.GetDay(), 7, 0, 0);
      row.Sleep = 3;
      row.Sleep_Hours = 420;
      row.Activity_Level = 2;
      row.Mood = 4;
      row.BPM = 58;
      row.Weight = 80.0f + static_cast<float>(i % 50) * 0.1f;
      row.Body_Fat = 21.5f;
      row.Calorie_Intake = 2100;
      row.BP_Systolic = 120;
      row.BP_Diastolic = 80;
      row.Notes = "Morning weight " + std::to_string(i);
      for (std::size_t b = 0; b < 16; ++b) row.Blood_Markers.push_back(static_cast<BYTE>(i + b));
      for (std::size_t b = 0; b < 24; ++b)
        row.Body_Measurements.push_back(static_cast<BYTE>(i * 3 + b));
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

// The same statement as the data layer's, with every value a parameter,
// for the reference.
const char kHealthInsertBound[] =
    "INSERT INTO Health (ProfileID,Date,Health_Data,Sleep,Sleep_Hours,Activity_Level,Mood,"
    "Polar_OwnIndex,BPM,Weight,Body_Fat,Calorie_Intake,BP_Systolic,BP_Diastolic,Field_Int_1,"
    "Field_Double_1,Field_Int_2,Field_Double_2,Field_Int_3,Field_Double_3,Field_Int_4,"
    "Field_Double_4,Notes,Blood_Markers,Body_Measurements,Palm_Rec_ID,Palm_Rec_Attrib,"
    "Last_Modified) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// Last_Modified of the typed names.
constexpr DWORD kStamp = 1270800000;

// The records are the data layer's to stamp, so each leg gets its own copy.
void AddHealthRows(CZynDatabase& db, std::vector<CHealth>& rows) {
  db.BeginTransaction();
  for (CHealth& row : rows) db.StampAndAddHealth(row);
  db.CommitTransaction();
}

void AddHealthRowsDirect(sqlite3* handle) {
  sqlite3_exec(handle, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(handle, kHealthInsertBound, -1, &st, nullptr);
  for (const CHealth& row : HealthInput()) {
    const std::int64_t stamp = ClockNow();
    int i = 1;
    sqlite3_bind_int(st, i++, kProfile);
    sqlite3_bind_double(st, i++, COleDateTime(row.Date));
    sqlite3_bind_int(st, i++, static_cast<int>(row.Health_Data));
    for (const int v : {int{row.Sleep}, int{row.Sleep_Hours}, int{row.Activity_Level},
                        int{row.Mood}, int{row.Polar_OwnIndex}, int{row.BPM}})
      sqlite3_bind_int(st, i++, v);
    sqlite3_bind_double(st, i++, row.Weight);
    sqlite3_bind_double(st, i++, row.Body_Fat);
    sqlite3_bind_int(st, i++, row.Calorie_Intake);
    sqlite3_bind_int(st, i++, row.BP_Systolic);
    sqlite3_bind_int(st, i++, row.BP_Diastolic);
    for (int k = 0; k < 4; ++k) {
      sqlite3_bind_int(st, i++, 0);
      sqlite3_bind_double(st, i++, 0.0);
    }
    sqlite3_bind_text(st, i++, row.Notes.data(), static_cast<int>(row.Notes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, i++, row.Blood_Markers.data(), static_cast<int>(row.Blood_Markers.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, i++, row.Body_Measurements.data(),
                      static_cast<int>(row.Body_Measurements.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, i++, 0);
    sqlite3_bind_int(st, i++, 8);
    sqlite3_bind_int64(st, i++, static_cast<std::uint32_t>(stamp));
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

// One statement text, prepared, bound, run and finalised, as the floor for
// texts that carry their numbers.
struct SBlobParam {
  const void* data;
  int size;
};
void RunOnce(sqlite3* handle, const char* sql, int length,
             std::initializer_list<std::string_view> texts,
             std::initializer_list<SBlobParam> blobs) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(handle, sql, length, &st, nullptr);
  int i = 1;
  for (std::string_view t : texts)
    sqlite3_bind_text(st, i++, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  for (const SBlobParam& b : blobs) {
    if (b.size > 0) sqlite3_bind_blob(st, i++, b.data, b.size, SQLITE_TRANSIENT);
    else sqlite3_bind_null(st, i++);
  }
  sqlite3_step(st);
  sqlite3_finalize(st);
}

void AddHealthRowsSameText(sqlite3* handle) {
  sqlite3_exec(handle, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
  char sql[kStatementSize];
  for (const CHealth& row : HealthInput()) {
    const std::int64_t stamp = ClockNow();
    // The rows are in the older sleep form; the layer writes the newer one.
    const int hours = static_cast<WORD>(row.Sleep) >> 8;
    const int length = std::snprintf(
        sql, sizeof sql, kHealthInsert, unsigned{kProfile}, double(COleDateTime(row.Date)),
        int(row.Health_Data | 1), int(static_cast<std::int8_t>(row.Sleep & 0xFF)),
        hours <= 24 ? hours * 60 : 0, int{row.Activity_Level}, int{row.Mood},
        int{row.Polar_OwnIndex}, unsigned{row.BPM}, double{row.Weight}, double{row.Body_Fat},
        unsigned{row.Calorie_Intake}, unsigned{row.BP_Systolic}, unsigned{row.BP_Diastolic}, 0, 0.0,
        0, 0.0, 0, 0.0, 0, 0.0, 0, 8, static_cast<unsigned>(stamp));
    RunOnce(handle, sql, length + 1, {row.Notes},
            {{row.Blood_Markers.data(), static_cast<int>(row.Blood_Markers.size())},
             {row.Body_Measurements.data(), static_cast<int>(row.Body_Measurements.size())}});
  }
  sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

// Each iteration writes kRows rows into a fresh diary; only `write` is
// timed. `prepare` (untimed) makes what `write` takes besides the diary.
template <class Prepare, class Write>
void TimeWritesOnFreshDiaries(benchmark::State& state, const char* table, Prepare prepare,
                              Write write) {
  for (auto _ : state) {
    state.PauseTiming();
    auto diary = std::make_unique<CBenchDiary>();
    auto input = prepare();
    state.ResumeTiming();
    write(*diary, input);
    state.PauseTiming();
    if (diary->db().GetRecordCount(table) != kRows) state.SkipWithError("rows missing");
    diary.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

int NoInput() { return 0; }

// ---------------------------------------------------------------------------
// Typed names

CTypedName TypedNameRow(int i) {
  CTypedName r(kTypeExercise);
  r.Id = static_cast<WORD>(i);
  r.Name = "Exercise " + std::to_string(i);
  r.Notes = "Notes";
  r.Name_Flags = kNameFlagInUse;
  r.SetMaxWeight(40.0f + static_cast<float>(i % 100));
  r.Last_Modified = CTime(std::int64_t{kStamp});
  return r;
}

void BM_AddTypedName(benchmark::State& state) {
  TimeWritesOnFreshDiaries(state, "Typed_Name", NoInput, [](CBenchDiary& diary, int) {
    diary.db().BeginTransaction();
    for (int i = 1; i <= kRows; ++i) {
      CTypedName r = TypedNameRow(i);
      diary.db().AddTypedName(r, "Typed_Name");
    }
    diary.db().CommitTransaction();
  });
}
BENCHMARK(BM_AddTypedName)->Unit(benchmark::kMillisecond);

void BM_AddTypedName_SqliteDirect(benchmark::State& state) {
  TimeWritesOnFreshDiaries(state, "Typed_Name", NoInput, [](CBenchDiary& diary, int) {
    sqlite3* h = diary.handle();
    sqlite3_exec(h, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Typed_Name (Id,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,"
                       "Notes,Local,Blob,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
      const CTypedName r = TypedNameRow(i);
      sqlite3_bind_int(st, 1, r.Id);
      sqlite3_bind_int(st, 2, r.Type);
      sqlite3_bind_text(st, 3, r.Name.data(), static_cast<int>(r.Name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 4, static_cast<int>(r.Name_Flags));
      sqlite3_bind_int(st, 5, r.Name_Data);
      sqlite3_bind_int(st, 6, r.Name_Data_Ex);
      sqlite3_bind_text(st, 7, r.Notes.data(), static_cast<int>(r.Notes.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 8, r.Local.data(), static_cast<int>(r.Local.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(st, 9, r.Blob.data(), static_cast<int>(r.Blob.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 10, 0);
      sqlite3_bind_int(st, 11, 8);
      sqlite3_bind_int64(st, 12, r.Last_Modified.GetTime());
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  });
}
BENCHMARK(BM_AddTypedName_SqliteDirect)->Unit(benchmark::kMillisecond);

void BM_AddTypedName_SqliteSameText(benchmark::State& state) {
  TimeWritesOnFreshDiaries(state, "Typed_Name", NoInput, [](CBenchDiary& diary, int) {
    sqlite3* h = diary.handle();
    sqlite3_exec(h, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    char sql[kStatementSize];
    for (int i = 1; i <= kRows; ++i) {
      const CTypedName r = TypedNameRow(i);
      const int length = std::snprintf(
          sql, sizeof sql,
          "INSERT INTO %s (Id,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,"
          "Blob,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES "
          "(%u,%u,?,%d,%d,%d,?,?,?,%d,%d,%u)",
          "Typed_Name", unsigned{r.Id}, unsigned{r.Type}, int(r.Name_Flags), int{r.Name_Data},
          int{r.Name_Data_Ex}, 0, 8, static_cast<unsigned>(r.Last_Modified.GetTime()));
      RunOnce(h, sql, length + 1, {r.Name, r.Notes, r.Local},
              {{r.Blob.GetData(), static_cast<int>(r.Blob.size())}});
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  });
}
BENCHMARK(BM_AddTypedName_SqliteSameText)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Health rows

void BM_AddHealth(benchmark::State& state) {
  HealthInput();
  TimeWritesOnFreshDiaries(
      state, "Health", [] { return HealthInput(); },
      [](CBenchDiary& diary, std::vector<CHealth>& rows) { AddHealthRows(diary.db(), rows); });
}
BENCHMARK(BM_AddHealth)->Unit(benchmark::kMillisecond);

void BM_AddHealth_SqliteDirect(benchmark::State& state) {
  HealthInput();
  TimeWritesOnFreshDiaries(state, "Health", NoInput,
                           [](CBenchDiary& diary, int) { AddHealthRowsDirect(diary.handle()); });
}
BENCHMARK(BM_AddHealth_SqliteDirect)->Unit(benchmark::kMillisecond);

void BM_AddHealth_SqliteSameText(benchmark::State& state) {
  HealthInput();
  TimeWritesOnFreshDiaries(state, "Health", NoInput,
                           [](CBenchDiary& diary, int) { AddHealthRowsSameText(diary.handle()); });
}
BENCHMARK(BM_AddHealth_SqliteSameText)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Reading one year

constexpr int kDaysOf2010 = 365;

// Adds the input rows once for a reading leg.
void AddInputRows(CZynDatabase& db) {
  std::vector<CHealth> rows = HealthInput();
  AddHealthRows(db, rows);
}

void BM_ReadYear(benchmark::State& state) {
  CBenchDiary diary;
  AddInputRows(diary.db());
  const COleDateTime from(2010, 1, 1, 0, 0, 0);
  const CTime end(2011, 1, 1, 0, 0, 0);
  for (auto _ : state) {
    CHealthRS rs(diary.db());
    int rows = 0;
    CHealth row;
    for (BOOL ok = rs.FindFirstHealthFromDate(from, row); ok; ok = rs.ReadHealthByDateNext(row)) {
      if (row.Date >= end) break;
      ++rows;
    }
    rs.Close();
    if (rows != kDaysOf2010) state.SkipWithError("not one year of rows");
    benchmark::DoNotOptimize(row);
  }
  state.SetItemsProcessed(state.iterations() * kDaysOf2010);
}
BENCHMARK(BM_ReadYear)->Unit(benchmark::kMicrosecond);

void BM_ReadYear_SqliteDirect(benchmark::State& state) {
  CBenchDiary diary;
  AddInputRows(diary.db());
  const double from = COleDateTime(CTime(2010, 1, 1, 0, 0, 0));
  const double end = COleDateTime(CTime(2011, 1, 1, 0, 0, 0));
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(diary.handle(),
                     "SELECT * FROM Health WHERE ProfileID=? AND Date>=? ORDER BY Date", -1, &st,
                     nullptr);
  for (auto _ : state) {
    sqlite3_bind_int(st, 1, kProfile);
    sqlite3_bind_double(st, 2, from);
    int rows = 0;
    double values[29];
    std::string notes;
    std::vector<BYTE> blobs[2];
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 29; ++c) values[c] = sqlite3_column_double(st, c);
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 8));
      notes.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 8)));
      for (int b = 0; b < 2; ++b) {
        const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(st, 27 + b));
        blobs[b].assign(data, data + sqlite3_column_bytes(st, 27 + b));
      }
      if (values[1] >= end) break;
      ++rows;
    }
    sqlite3_reset(st);
    if (rows != kDaysOf2010) state.SkipWithError("not one year of rows");
    benchmark::DoNotOptimize(values);
  }
  sqlite3_finalize(st);
  state.SetItemsProcessed(state.iterations() * kDaysOf2010);
}
BENCHMARK(BM_ReadYear_SqliteDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

// The writes against the same statement texts prepared one by one (their
// floor) and against one statement reused; the year's read against SQLite's.
int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_AddTypedName", {"BM_AddTypedName_SqliteDirect", "BM_AddTypedName_SqliteSameText"},
        "add_typed_name_vs_reused_stmt"},
       {"BM_AddHealth", {"BM_AddHealth_SqliteDirect", "BM_AddHealth_SqliteSameText"},
        "add_health_vs_reused_stmt"},
       {"BM_ReadYear", {"BM_ReadYear_SqliteDirect"}, "read_health_year_vs_prepared_select"}});
}
