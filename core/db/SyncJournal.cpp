#include "core/db/SyncJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/system/GlobalState.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"

namespace {

constexpr char kPartnerships[] = "Partnerships";
// Longest partnership subkey name read, as the sync program writes them.
constexpr std::size_t kMaxPartnershipName = 64;

void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The partnership id a subkey name stands for: its leading hexadecimal
// digits (an optional "0x" first). 0 for a name that does not read as a
// number, or as one too large for an id: such a name is no partnership.
std::uint32_t ParsePartnershipId(const std::string& name) {
  std::size_t i = 0;
  while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
  if (i + 1 < name.size() && name[i] == '0' && (name[i + 1] == 'x' || name[i + 1] == 'X') &&
      i + 2 < name.size() && HexDigit(name[i + 2]) >= 0)
    i += 2;
  std::uint64_t value = 0;
  for (; i < name.size() && HexDigit(name[i]) >= 0; ++i) {
    value = value * 16 + static_cast<std::uint64_t>(HexDigit(name[i]));
    if (value > 0xFFFFFFFFu) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

// Appends the record to one journal file. The partner opens the file with
// an exclusive lock while it reads it; then this append fails and the file
// is skipped. A short write is taken back, so the file stays a whole number
// of records.
bool AppendToJournalFile(const std::string& path, const std::uint8_t (&bytes)[12]) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end >= 0) {
      std::size_t written = 0;
      while (written < sizeof bytes) {
        const ssize_t n = ::write(fd, bytes + written, sizeof bytes - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
      }
      ok = written == sizeof bytes;
      if (!ok && written > 0 && ::ftruncate(fd, end) != 0) {
        // Nothing more can be done; the file is skipped like a locked one.
      }
    }
  }
  ::close(fd);  // also releases the lock
  return ok;
}

}  // namespace

void EncodeSyncJournalRecord(const SSYNCJOURNALRECORD& record, std::uint8_t (&bytes)[12]) {
  PutU16(bytes, record.Reserved);
  bytes[2] = record.Action;
  bytes[3] = record.Kind;
  PutU32(bytes + 4, record.RecordTime);
  PutU32(bytes + 8, record.DeleteTime);
}

bool SetSyncJournalProfile(int profileId, const HKEY& key) {
  g_syncJournalProfileId = profileId;
  g_syncJournalKey = key;
  if (!g_syncJournalKey) {
    // Writable, so DeleteSyncPartnerships can remove the subtree; a hive that
    // cannot be written still lets the journal be written.
    const std::string path = GetProfileKeyPath(profileId);
    HKEY opened;
    if (RegOpenKey(HKEY_CURRENT_USER, path, opened, true) != 0)
      RegOpenKey(HKEY_CURRENT_USER, path, opened, false);
    g_syncJournalKey = opened;
  }
  g_syncJournalEnabled = HasSyncPartnerships();
  return g_syncJournalEnabled;
}

bool HasSyncPartnerships() {
  if (!g_syncJournalKey) return false;
  HKEY partnerships;
  if (RegOpenKey(g_syncJournalKey, kPartnerships, partnerships, false) != 0) return false;
  std::string name;
  return RegEnumKey(partnerships, 0, name) == ERROR_SUCCESS;
}

void JournalDeletion(std::uint32_t recordTime, SyncJournalKind kind) {
  AppendSyncJournalRecord(kind, recordTime);
}

void AppendSyncJournalRecord(SyncJournalKind kind, std::uint32_t recordTime) {
  if (!g_syncJournalEnabled || !g_syncJournalKey) return;
  HKEY partnerships;
  if (RegOpenKey(g_syncJournalKey, kPartnerships, partnerships, false) != 0) return;

  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    std::string name;
    const int rc = RegEnumKey(partnerships, index, name);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return;  // the key went away meanwhile
    names.push_back(std::move(name));
  }
  if (names.empty()) {
    g_syncJournalEnabled = false;
    return;
  }

  SSYNCJOURNALRECORD record;
  record.Kind = static_cast<std::uint8_t>(kind);
  record.RecordTime = recordTime;
  record.DeleteTime = static_cast<std::uint32_t>(CTime::GetCurrentTime().GetTime());
  std::uint8_t bytes[12];
  EncodeSyncJournalRecord(record, bytes);

  for (const std::string& name : names) {
    if (name.size() > kMaxPartnershipName) continue;
    const std::uint32_t id = ParsePartnershipId(name);
    if (id == 0) continue;
    const std::string path = GetSyncJournalPath(id);
    if (path.empty() || !AppendToJournalFile(path, bytes)) continue;
    g_traceLog.Trace("[%s] [%c] [%c] [%d]\r\n", path.c_str(), static_cast<char>(record.Action),
                     static_cast<char>(kind), static_cast<int>(recordTime));
  }
}

bool DeleteSyncPartnerships() {
  if (!g_syncJournalKey) return false;
  const int rc = RegDeleteTree(g_syncJournalKey, kPartnerships);
  return rc == ERROR_SUCCESS || rc == ENOENT;
}

std::string GetSyncJournalPath(std::uint32_t partnershipId) {
  std::string folder;
  if (!GetDataFolder(folder)) return {};
  char name[32];
  std::snprintf(name, sizeof name, "/zolmcl_%08x.dat", partnershipId);
  return folder + name;
}

bool IsSyncJournalEnabled() { return g_syncJournalEnabled; }
