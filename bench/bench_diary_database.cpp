// The diary data layer against SQLite itself: 10,000 typed names, 10,000
// health rows (one a day) and the read of one year of health rows, each
// through the data layer and through the sqlite3 C API directly (one
// statement prepared once). Every leg works on a fresh diary file in a
// temporary home, with the trace log closed; compare the rows per second of
// each data-layer leg with the reference beside it.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/TypedName.h"
#include "core/ZynDatabase.h"
#include "core/ZynRecordset.h"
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

// One health row a day at 07:00 local time from 2000-01-01.
struct SHealthInput {
  double date;
  double weight;
  std::string notes;
  std::array<BYTE, 16> markers;
  std::array<BYTE, 24> measurements;
};

const std::vector<SHealthInput>& HealthInput() {
  static const std::vector<SHealthInput> rows = [] {
    CTempHome zone;  // Europe/Berlin, as in the tests
    std::vector<SHealthInput> out;
    out.reserve(kRows);
    const CTime first(2000, 1, 1, 12, 0, 0);
    for (int i = 0; i < kRows; ++i) {
      // Noon plus whole days never leaves the day across a clock change.
      const CTime noon = first + CTimeSpan(std::int64_t{i} * 86400);
      const CTime seven(noon.GetYear(), noon.GetMonth(), noon.GetDay(), 7, 0, 0);
      SHealthInput row{static_cast<double>(COleDateTime(seven)), 80.0 + (i % 50) * 0.1,
                       "Morning weight " + std::to_string(i), {}, {}};
      for (std::size_t b = 0; b < row.markers.size(); ++b) row.markers[b] = static_cast<BYTE>(i + b);
      for (std::size_t b = 0; b < row.measurements.size(); ++b)
        row.measurements[b] = static_cast<BYTE>(i * 3 + b);
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

const char kHealthInsert[] =
    "INSERT INTO Health (ProfileID,Date,Health_Data,Sleep,Sleep_Hours,Activity_Level,Mood,"
    "Polar_OwnIndex,BPM,Weight,Body_Fat,Calorie_Intake,BP_Systolic,BP_Diastolic,Field_Int_1,"
    "Field_Double_1,Field_Int_2,Field_Double_2,Field_Int_3,Field_Double_3,Field_Int_4,"
    "Field_Double_4,Notes,Blood_Markers,Body_Measurements,Palm_Rec_ID,Palm_Rec_Attrib,"
    "Last_Modified) VALUES (%u,%f,%d,%d,%d,%d,%d,%d,%u,%f,%f,%u,%u,%u,%d,%f,%d,%f,%d,%f,%d,%f,"
    "?,?,?,%d,%d,%u)";

// The same statement with every value a parameter, for the reference.
const char kHealthInsertBound[] =
    "INSERT INTO Health (ProfileID,Date,Health_Data,Sleep,Sleep_Hours,Activity_Level,Mood,"
    "Polar_OwnIndex,BPM,Weight,Body_Fat,Calorie_Intake,BP_Systolic,BP_Diastolic,Field_Int_1,"
    "Field_Double_1,Field_Int_2,Field_Double_2,Field_Int_3,Field_Double_3,Field_Int_4,"
    "Field_Double_4,Notes,Blood_Markers,Body_Measurements,Palm_Rec_ID,Palm_Rec_Attrib,"
    "Last_Modified) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

constexpr DWORD kStamp = 1270800000;

void AddHealthRows(CZynDatabase& db) {
  db.BeginTransaction();
  for (const SHealthInput& row : HealthInput()) {
    char sql[kStatementSize];
    FormatStatement(sql, kHealthInsert, kProfile, row.date, 1, 3, 420, 2, 4, 0, 58u, row.weight,
                    21.5, 2100u, 120u, 80u, 0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0, 0, 8, kStamp);
    db.AddTextParameter(row.notes);
    db.AddBlobParameter(row.markers.data(), row.markers.size());
    db.AddBlobParameter(row.measurements.data(), row.measurements.size());
    db.ExecuteSQL("CZynDatabase::AddHealth", sql);
  }
  db.CommitTransaction();
}

void AddHealthRowsDirect(sqlite3* handle) {
  sqlite3_exec(handle, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(handle, kHealthInsertBound, -1, &st, nullptr);
  for (const SHealthInput& row : HealthInput()) {
    const int ints[] = {kProfile, 0, 1, 3, 420, 2, 4, 0, 58};
    int i = 1;
    sqlite3_bind_int(st, i++, ints[0]);
    sqlite3_bind_double(st, i++, row.date);
    for (int k = 2; k < 9; ++k) sqlite3_bind_int(st, i++, ints[k]);
    sqlite3_bind_double(st, i++, row.weight);
    sqlite3_bind_double(st, i++, 21.5);
    sqlite3_bind_int(st, i++, 2100);
    sqlite3_bind_int(st, i++, 120);
    sqlite3_bind_int(st, i++, 80);
    for (int k = 0; k < 4; ++k) {
      sqlite3_bind_int(st, i++, 0);
      sqlite3_bind_double(st, i++, 0.0);
    }
    sqlite3_bind_text(st, i++, row.notes.data(), static_cast<int>(row.notes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, i++, row.markers.data(), static_cast<int>(row.markers.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, i++, row.measurements.data(), static_cast<int>(row.measurements.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(st, i++, 0);
    sqlite3_bind_int(st, i++, 8);
    sqlite3_bind_int64(st, i++, kStamp);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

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
  for (auto _ : state) {
    state.PauseTiming();
    auto diary = std::make_unique<CBenchDiary>();
    state.ResumeTiming();
    diary->db().BeginTransaction();
    for (int i = 1; i <= kRows; ++i) {
      CTypedName r = TypedNameRow(i);
      diary->db().AddTypedName(r, "Typed_Name");
    }
    diary->db().CommitTransaction();
    state.PauseTiming();
    if (diary->db().GetRecordCount("Typed_Name") != kRows) state.SkipWithError("rows missing");
    diary.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddTypedName)->Unit(benchmark::kMillisecond);

void BM_AddTypedName_SqliteDirect(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto diary = std::make_unique<CBenchDiary>();
    state.ResumeTiming();
    sqlite3* h = diary->handle();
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
    state.PauseTiming();
    diary.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddTypedName_SqliteDirect)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Health rows

void BM_AddHealth(benchmark::State& state) {
  HealthInput();
  for (auto _ : state) {
    state.PauseTiming();
    auto diary = std::make_unique<CBenchDiary>();
    state.ResumeTiming();
    AddHealthRows(diary->db());
    state.PauseTiming();
    if (diary->db().GetRecordCount("Health") != kRows) state.SkipWithError("rows missing");
    diary.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddHealth)->Unit(benchmark::kMillisecond);

void BM_AddHealth_SqliteDirect(benchmark::State& state) {
  HealthInput();
  for (auto _ : state) {
    state.PauseTiming();
    auto diary = std::make_unique<CBenchDiary>();
    state.ResumeTiming();
    AddHealthRowsDirect(diary->handle());
    state.PauseTiming();
    diary.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddHealth_SqliteDirect)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Reading one year

// Every column of a health row, as the health record will hold them.
struct SHealthRow {
  std::int16_t profileId = 0;
  CTime date;
  int sleep = 0, sleepHours = 0, mood = 0, bpm = 0;
  float weight = 0, height = 0, bodyFat = 0;
  std::string notes;
  int calorieIntake = 0, bpSystolic = 0, bpDiastolic = 0;
  float fieldDouble[4] = {};
  int fieldInt[4] = {};
  CTime lastModified;
  DWORD palmRecId = 0, palmRecAttrib = 0, healthData = 0;
  int activityLevel = 0, ownIndex = 0;
  std::vector<BYTE> bloodMarkers, bodyMeasurements;
};

class CBenchHealthRS : public CZynRecordset {
 public:
  explicit CBenchHealthRS(CZynDatabase& db) : CZynRecordset(db) { SetExpectedColumnCount(29); }
  void ReadRow(SHealthRow& r) {
    ReadIntColumn("ProfileId", r.profileId);
    r.date = ReadDateColumn("Date");
    ReadIntColumn("Sleep", r.sleep);
    ReadIntColumn("Sleep_Hours", r.sleepHours);
    ReadIntColumn("Mood", r.mood);
    ReadIntColumn("BPM", r.bpm);
    r.weight = ReadFloatColumn("Weight");
    r.height = ReadFloatColumn("Height");
    r.notes = ReadTextColumn("Notes");
    r.bodyFat = ReadFloatColumn("Body_Fat");
    ReadIntColumn("Calorie_Intake", r.calorieIntake);
    ReadIntColumn("BP_Systolic", r.bpSystolic);
    ReadIntColumn("BP_Diastolic", r.bpDiastolic);
    r.fieldDouble[0] = ReadFloatColumn("Field_Double_1");
    r.fieldDouble[1] = ReadFloatColumn("Field_Double_2");
    r.fieldDouble[2] = ReadFloatColumn("Field_Double_3");
    r.fieldDouble[3] = ReadFloatColumn("Field_Double_4");
    ReadIntColumn("Field_Int_1", r.fieldInt[0]);
    ReadIntColumn("Field_Int_2", r.fieldInt[1]);
    ReadIntColumn("Field_Int_3", r.fieldInt[2]);
    ReadIntColumn("Field_Int_4", r.fieldInt[3]);
    r.lastModified = ReadLastModified();
    ReadIntColumn("Palm_Rec_Id", r.palmRecId);
    ReadIntColumn("Palm_Rec_Attrib", r.palmRecAttrib);
    ReadIntColumn("Health_Data", r.healthData);
    ReadIntColumn("Activity_Level", r.activityLevel);
    ReadIntColumn("Polar_OwnIndex", r.ownIndex);
    ReadBlobColumn("Blood_Markers", r.bloodMarkers);
    ReadBlobColumn("Body_Measurements", r.bodyMeasurements);
  }
};

constexpr int kDaysOf2010 = 365;

void BM_ReadYear(benchmark::State& state) {
  CBenchDiary diary;
  AddHealthRows(diary.db());
  const double from = COleDateTime(CTime(2010, 1, 1, 0, 0, 0));
  const CTime end(2011, 1, 1, 0, 0, 0);
  for (auto _ : state) {
    CBenchHealthRS rs(diary.db());
    char sql[kStatementSize];
    const int length = FormatStatement(
        sql, "SELECT * FROM Health WHERE ProfileID=%u AND Date>=%f ORDER BY Date", kProfile, from);
    int rows = 0;
    SHealthRow row;
    if (rs.Open(length, sql)) {
      while (rs.MoveNext()) {
        rs.ReadRow(row);
        if (row.date >= end) break;
        ++rows;
      }
      rs.Close();
    }
    if (rows != kDaysOf2010) state.SkipWithError("not one year of rows");
    benchmark::DoNotOptimize(row);
  }
  state.SetItemsProcessed(state.iterations() * kDaysOf2010);
}
BENCHMARK(BM_ReadYear)->Unit(benchmark::kMicrosecond);

void BM_ReadYear_SqliteDirect(benchmark::State& state) {
  CBenchDiary diary;
  AddHealthRows(diary.db());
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
