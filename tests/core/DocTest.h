// The fixture of the document tests: a temporary program folder holding the
// tiny food table as "KwoFoodDB5.dat" with "InstallDir" of the temporary
// machine hive pointing at it, the previous program version set, a current
// profile, and helpers that look into the diary file directly.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/db/DiaryAccess.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "data/food/FoodDbWriter.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "resources/StringTable.h"
#include "tests/core/CoreTest.h"
#include "tests/core/FoodFixture.h"
#include "tests/support/TempHome.h"

class DocTest : public CoreTest {
 protected:
  static constexpr int kProfile = 1;

  void SetUp() override {
    CoreTest::SetUp();
    programFolder_ = home().Root() + "/program";
    ::mkdir(programFolder_.c_str(), 0700);
    if (WithFoodTable()) {
      std::string error;
      ASSERT_TRUE(fooddb::WriteFoodDbFile(tinyfood::MakeModel(), FoodPath(), &error)) << error;
    }
    HKEY machine;
    ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, kAppKey, machine));
    ASSERT_EQ(0, RegSetString(machine, "InstallDir", programFolder_));
    SetPreviousProgramVersion(0);
    savedProfile_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = kProfile;
    g_currentProfile.Name = "Ann";
    g_currentProfileId = -1;
    // Built here, after the machine hive is set, as the program builds it.
    doc_ = std::make_unique<CZynDoc>();
  }
  void TearDown() override {
    if (doc_) doc_->OnCloseDocument();
    doc_.reset();
    SetConvertDatabaseHook(nullptr);
    SetDiaryOpenedHookForTest(nullptr);
    SetPreviousProgramVersion(256);
    SetDiaryDatabase(nullptr);
    SetFoodDatabase(nullptr);
    g_currentProfile = savedProfile_;
    g_currentProfileId = -1;
    ResetHiddenResStrings();
    CoreTest::TearDown();
  }

  // Fixtures that test a missing food table say no.
  virtual bool WithFoodTable() const { return true; }

  CZynDoc& doc() { return *doc_; }
  void ResetDoc() {
    if (doc_) doc_->OnCloseDocument();
    doc_ = std::make_unique<CZynDoc>();
  }

  std::string FoodPath() { return programFolder_ + "/KwoFoodDB5.dat"; }
  std::string DataFolder() { return home().DataHome() + "/Quorvel/ZOLM"; }
  std::string DbPath() { return DataFolder() + "/ZOLMDB.db"; }
  // The data folder made in advance, as a test that puts files there needs.
  void MakeDataFolder() { ASSERT_EQ(0, MakeFolders(DataFolder(), 0700)); }

  // One integer of a query on the document's connection (fallback when none).
  std::int64_t QueryInt(const std::string& sql, std::int64_t fallback = -999) {
    return QueryIntOn(doc_->m_Database.GetHandle(), sql, fallback);
  }
  // The same on a file, through a connection of its own.
  static std::int64_t QueryFileInt(const std::string& file, const std::string& sql,
                                   std::int64_t fallback = -999) {
    sqlite3* db = nullptr;
    std::int64_t value = fallback;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
      value = QueryIntOn(db, sql, fallback);
    sqlite3_close(db);
    return value;
  }
  std::string QueryText(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string value = "<none>";
    if (sqlite3_prepare_v2(doc_->m_Database.GetHandle(), sql.c_str(), -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      value = p ? p : "<null>";
    }
    sqlite3_finalize(st);
    return value;
  }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }


 private:
  static std::int64_t QueryIntOn(sqlite3* db, const std::string& sql, std::int64_t fallback) {
    sqlite3_stmt* st = nullptr;
    std::int64_t value = fallback;
    if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  }

  std::string programFolder_;
  CUserProfile savedProfile_;
  std::unique_ptr<CZynDoc> doc_;
};
