// The fixture of the document's data operations: an open document on a
// fresh diary (profile 1 "Ann", no legacy conversion), its profile folder,
// and helpers to store rows, force a statement to fail, and look at the
// HotSync log and the change journal.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/system/GlobalState.h"
#include "core/profile/PersonalBests.h"
#include "core/db/SyncJournal.h"
#include "core/doc/ZynDoc.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/core/DocTest.h"
#include "tests/core/StoredRows.h"

class DocDataTest : public DocTest {
 protected:
  static constexpr std::uint32_t kPartnership = 0x1a;

  void SetUp() override {
    DocTest::SetUp();
    ResetSyncState();
    InitPersonalBests();
    // The filter row belongs to a diary: one read from an earlier case's diary
    // would be updated in this one, where it does not exist.
    g_activityFilterRecord = CTypedName(kTypeActivityFilter);
    SetConvertDatabaseHook([](CZynDoc&, int&) { return 0; });
    int version = 0;
    ASSERT_EQ(1, doc().OpenDatabase(version));
    ASSERT_EQ(kProfile, g_currentProfileId);
    ASSERT_EQ(0, MakeFolders(ProfileFolder(), 0700));
  }
  void TearDown() override {
    ResetSyncState();
    InitPersonalBests();
    DocTest::TearDown();
  }

  static void ResetSyncState() {
    g_hotSyncEnabled = FALSE;
    g_hotSyncLogPath.clear();
    g_syncJournalProfileId = -1;
    g_syncJournalKey = HKEY();
    g_syncJournalEnabled = true;
  }

  CZynDatabase& db() { return doc().m_Database; }
  int Exec(const std::string& sql) {
    return sqlite3_exec(db().GetHandle(), sql.c_str(), nullptr, nullptr, nullptr);
  }
  // Makes every INSERT into (or DELETE from) `table` matching `when` fail.
  void FailOn(const std::string& event, const std::string& table, const std::string& when = "1") {
    ASSERT_EQ(SQLITE_OK, Exec("CREATE TRIGGER fail_" + table + " BEFORE " + event + " ON " + table +
                              " WHEN " + when + " BEGIN SELECT RAISE(ABORT, 'forced'); END"));
  }

  // The whole content of the diary rows, for "unchanged" checks.
  std::string Dump(const std::string& table) {
    std::string text;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT * FROM " + table + " ORDER BY 1, 2, 3";
    if (sqlite3_prepare_v2(db().GetHandle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      return "<error>";
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        text.append(p ? p : "<null>", p ? static_cast<std::size_t>(sqlite3_column_bytes(st, c)) : 6);
        text += '|';
      }
      text += '\n';
    }
    sqlite3_finalize(st);
    return text;
  }
  std::string DumpDiary() {
    std::string all;
    for (const char* t : {"Health", "Workout", "Workout_Set", "Meal", "Meal_Item", "Typed_Name"})
      all += std::string(t) + ":\n" + Dump(t);
    return all;
  }

  // The HotSync log in a folder of the home, switched on.
  void EnableHotSync() {
    g_hotSyncEnabled = TRUE;
    g_hotSyncLogPath = home().Root() + "/ZOLMHS.dat";
  }
  std::string HotSyncLog() { return ReadWholeFile(home().Root() + "/ZOLMHS.dat"); }
  // One partnership under the profile key, journaled.
  void EnableJournal() {
    HKEY key;
    char name[16];
    std::snprintf(name, sizeof name, "%x", kPartnership);
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER,
                              GetProfileKeyPath(kProfile) + "\\Partnerships\\" + name, key));
    ASSERT_TRUE(SetSyncJournalProfile(kProfile));
  }
  std::string Journal() const { return ReadWholeFile(GetSyncJournalPath(kPartnership)); }

  // The HotSync log's bytes: header, then (kind, id) records.
  static std::string LogBytes(std::initializer_list<std::pair<int, std::uint32_t>> records) {
    std::string s("\x00\x01\x00\x00", 4);
    for (const auto& [kind, id] : records) {
      s += static_cast<char>(kind & 0xFF);
      s += static_cast<char>(kind >> 8);
      for (int i = 0; i < 4; ++i) s += static_cast<char>((id >> (8 * i)) & 0xFF);
    }
    return s;
  }
  // The kinds and record times of the journal, as "W@<time>" tokens.
  std::string JournalKinds() const {
    const std::string bytes = Journal();
    std::string out;
    for (std::size_t at = 0; at + 12 <= bytes.size(); at += 12) {
      std::uint32_t time = 0;
      for (int i = 0; i < 4; ++i)
        time |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 4 + i])) << (8 * i);
      out += std::string(1, bytes[at + 3]) + "@" + std::to_string(time) + " ";
    }
    return out;
  }
  static std::uint32_t Time32(const CTime& t) { return static_cast<std::uint32_t>(t.GetTime()); }

  // Rows as the program stores them; a handheld id is set afterwards as a
  // synchronised row has it.
  CHealth StoreHealth(const CTime& date, DWORD palmId = 0) {
    CHealth h;
    h.Date = date;
    h.BPM = 60;
    EXPECT_TRUE(db().AddHealth(h));
    SetPalmId("Health", date, palmId);
    h.Palm_Rec_ID = palmId;
    return h;
  }
  CWorkout StoreWorkout(const CTime& date, DWORD palmId = 0, int sets = 0, DWORD data = 0) {
    CWorkout w;
    w.Date = date;
    w.Activity = 4;
    w.Duration = CTimeSpan(3600);
    w.Workout_Data = data;
    StoreWithSets(db(), w, sets, [](CWorkoutSet& s) {
      s.ID = static_cast<std::int16_t>(100 + s.Set_Index);
      s.Sets = static_cast<WORD>(s.Set_Index + 1);
    });
    SetPalmId("Workout", date, palmId);
    w.Palm_Rec_ID = palmId;
    return w;
  }
  CMeal StoreMeal(const CTime& date, DWORD palmId = 0, int items = 0) {
    CMeal m;
    m.Date = date;
    m.Type = 1;
    StoreWithItems(db(), m, items, [](CMealItem& item) { item.DBN_No = 1000 + item.Item_Index; });
    SetPalmId("Meal", date, palmId);
    m.Palm_Rec_Id = palmId;
    return m;
  }
  void SetPalmId(const std::string& table, const CTime& date, DWORD palmId) {
    if (palmId == 0) return;
    char sql[160];
    std::snprintf(sql, sizeof sql, "UPDATE %s SET Palm_Rec_ID=%u WHERE Date=%f", table.c_str(),
                  palmId, static_cast<double>(COleDateTime(date)));
    ASSERT_EQ(SQLITE_OK, Exec(sql));
  }
  // Rows of a table, of one profile when it is given.
  std::int64_t RowCount(const std::string& table, int profile = -1) {
    return QueryInt("SELECT COUNT(*) FROM " + table +
                    (profile < 0 ? std::string() : " WHERE ProfileID=" + std::to_string(profile)));
  }
  // Rows of the current profile at that time.
  std::int64_t CountAt(const std::string& table, const CTime& date) {
    char sql[160];
    std::snprintf(sql, sizeof sql, "SELECT COUNT(*) FROM %s WHERE ProfileID=%d AND Date=%f",
                  table.c_str(), kProfile, static_cast<double>(COleDateTime(date)));
    return QueryInt(sql);
  }

  std::string ProfileFolder() { return home().DocumentsDir() + "/Quorvel/Ann"; }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
};
