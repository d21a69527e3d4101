// The fixture of the data-layer tests: a fresh diary file with every table
// in a temporary folder, the current profile set, and small helpers to look
// into the file and the trace log directly.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/ZynDatabase.h"
#include "tests/core/CoreTest.h"
#include "tests/support/TempHome.h"

class DiaryTest : public CoreTest {
 protected:
  static constexpr int kProfile = 1;

  void SetUp() override {
    CoreTest::SetUp();
    folder_ = home().Root() + "/diary";
    ::mkdir(folder_.c_str(), 0700);
    g_currentProfileId = kProfile;
    // Built here, not as a member, so the constructor reads the temporary
    // machine hive.
    db_ = std::make_unique<CZynDatabase>();
    ASSERT_TRUE(db_->Open(folder_));
    ASSERT_TRUE(db_->CreateAllTables());
  }
  void TearDown() override {
    db_.reset();
    g_currentProfileId = -1;
    CoreTest::TearDown();
  }

  CZynDatabase& db() { return *db_; }
  const std::string& folder() const { return folder_; }

  // Runs a statement on the diary connection directly; SQLite's result.
  int Exec(const std::string& sql) {
    return sqlite3_exec(db_->GetHandle(), sql.c_str(), nullptr, nullptr, nullptr);
  }
  // The first column of the first row as an integer (fallback when none).
  std::int64_t QueryInt(const std::string& sql, std::int64_t fallback = -999) {
    sqlite3_stmt* st = nullptr;
    std::int64_t value = fallback;
    if (sqlite3_prepare_v2(db_->GetHandle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  }
  // The first column of the first row as bytes ("<none>" when no row,
  // "<null>" for NULL).
  std::string QueryText(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string value = "<none>";
    if (sqlite3_prepare_v2(db_->GetHandle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
        value = "<null>";
      } else {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
        value.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      }
    }
    sqlite3_finalize(st);
    return value;
  }
  std::int64_t RowCount(const std::string& table, const std::string& where = "") {
    return QueryInt("SELECT COUNT(*) FROM " + table + (where.empty() ? "" : " WHERE " + where));
  }


 private:
  std::string folder_;
  std::unique_ptr<CZynDatabase> db_;
};
