/*
 * Holds the personal-best keys in memory and stores the whole list again after each change.
 * LoadPersonalBests fills the record and the keys; adding and removing edit the keys and call
 * SavePersonalBests. Both walks stop early because they count on descending order, which loading
 * takes from the stored row without sorting.
 */
#include "core/profile/PersonalBests.h"

#include <utility>

#include "core/records/ByteStream.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"

CTypedName g_personalBestRecord(kTypePersonalBest);
std::vector<DWORD> g_personalBestKeys;

namespace {

const char kPersonalBestName[] = "Personal Best";

}  // namespace

DWORD PersonalBestKey(const CTime& date) { return static_cast<DWORD>(date.GetTime()); }

void InitPersonalBests() {
  g_personalBestRecord = CTypedName(kTypePersonalBest);
  g_personalBestKeys.clear();
}

void LoadPersonalBests() {
  g_personalBestKeys.clear();
  CTypedName row(kTypePersonalBest);
  CZynDatabase* database = GetSettingsRowsDiary();
  bool found = false;
  if (database) {
    CTypedNameRS rs(*database);
    found = rs.FindExactTypedName(kPersonalBestRowId, kTypePersonalBest, row) != 0;
  }
  if (!found || row.Blob.size() < 4) {
    // A row whose Blob is too short keeps its other columns but gets Id 0, which marks it as not
    // stored.
    g_personalBestRecord = found ? std::move(row) : CTypedName(kTypePersonalBest);
    g_personalBestRecord.Id = 0;
    return;
  }
  // The first word is written 0 and not read.
  CByteReader reader(row.Blob);
  reader.Skip(4);
  // The division drops an incomplete last key: a Blob of 14 bytes gives (14 - 4) / 4 = 2 keys.
  for (std::size_t n = (row.Blob.size() - 4) / 4; n > 0; --n) {
    std::uint32_t key = 0;
    reader.ReadU32(key);
    g_personalBestKeys.push_back(key);
  }
  g_personalBestRecord = std::move(row);
}

BOOL SavePersonalBests() {
  std::vector<BYTE> bytes;
  CByteWriter writer(bytes);
  writer.WriteU32(0);
  for (const DWORD key : g_personalBestKeys) writer.WriteU32(key);
  CTypedName& row = g_personalBestRecord;
  row.Blob = BLOBEX(bytes);
  const BOOL ok = StoreSettingsRow(row, kPersonalBestRowId, kTypePersonalBest, kPersonalBestName);
  if (!ok) g_traceLog.Trace("SavePersonalBests(): the list could not be stored\r\n");
  return ok;
}

void AddPersonalBest(const CTime& date) {
  const DWORD key = PersonalBestKey(date);
  auto it = g_personalBestKeys.begin();
  for (; it != g_personalBestKeys.end(); ++it) {
    if (*it == key) return;
    // With keys 300, 200, 100, adding 250 stops at 200 and goes in before it; adding 50 runs to
    // the end and is appended.
    if (*it < key) break;
  }
  g_personalBestKeys.insert(it, key);
  SavePersonalBests();
}

int RemovePersonalBest(const CTime& date) {
  const DWORD key = PersonalBestKey(date);
  const int count = static_cast<int>(g_personalBestKeys.size());
  for (int i = 0; i < count; ++i) {
    const DWORD k = g_personalBestKeys[static_cast<std::size_t>(i)];
    // Removing 250 from 300, 200, 100 returns 1 here, with nothing erased or stored.
    if (k < key) return i;
    if (k == key) {
      g_personalBestKeys.erase(g_personalBestKeys.begin() + i);
      SavePersonalBests();
      return i;
    }
  }
  return count;
}
