#include "core/doc/DiaryLeftovers.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "core/text/TextHelpers.h"
#include "platform/FileIo.h"
#include "platform/UiService.h"

namespace fs = std::filesystem;

namespace {

std::function<void(const char*)> g_restoreStepHook;

// The "XXXXXX" of a unique name.
constexpr std::size_t kUniqueChars = 6;

constexpr int kDiaryTypedNameColumns = 13;

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Two files with the same bytes (false when either cannot be read).
bool SameBytes(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0 || sa.st_size != sb.st_size)
    return false;
  const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
  const int fb = fa < 0 ? -1 : ::open(b.c_str(), O_RDONLY | O_CLOEXEC);
  bool same = fa >= 0 && fb >= 0;
  std::vector<char> ba(1 << 16), bb(1 << 16);
  while (same) {
    const ssize_t na = ::read(fa, ba.data(), ba.size());
    if (na <= 0) {
      same = na == 0;
      break;
    }
    ssize_t got = 0;
    while (got < na) {
      const ssize_t nb = ::read(fb, bb.data() + got, static_cast<std::size_t>(na - got));
      if (nb <= 0) break;
      got += nb;
    }
    same = got == na && std::equal(ba.begin(), ba.begin() + na, bb.begin());
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

bool IsEmptyFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_size == 0;
}

// "file:" URI of a path, for opening with URI parameters.
std::string FileUri(const std::string& path) {
  return "file:" + PercentEncode(path, "/-_.~");
}

// A copy a backup left on its way in: "zolmdb_<date>.db.new-XXXXXX".
bool IsBackupCopyName(const std::string& name) {
  static const std::string kStart = "zolmdb_";
  static const std::string kEnd = ".db.new-";
  return name.size() > kStart.size() + kEnd.size() + kUniqueChars &&
         name.compare(0, kStart.size(), kStart) == 0 &&
         name.compare(name.size() - kUniqueChars - kEnd.size(), kEnd.size(), kEnd) == 0;
}

}  // namespace

bool IsDiaryFile(const std::string& path) {
  sqlite3* db = nullptr;
  const std::string uri = FileUri(path) + "?immutable=1";
  bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  if (ok) {
    ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
         sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      ok = text && std::string(text) == "ok";
    }
    sqlite3_finalize(st);
    st = nullptr;
  }
  if (ok) {
    int columns = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(Typed_Name)", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) ++columns;
    sqlite3_finalize(st);
    ok = columns == kDiaryTypedNameColumns;
  }
  sqlite3_close(db);
  return ok;
}

std::vector<std::string> FindLeftoverCopies(const std::string& target, const char* kind) {
  const fs::path path(target);
  const std::string prefix = path.filename().string() + kind + "-";
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code typeError;
    if (name.size() != prefix.size() + kUniqueChars || name.compare(0, prefix.size(), prefix) != 0 ||
        !entry.is_regular_file(typeError))
      continue;
    std::error_code timeError;
    found.emplace_back(entry.last_write_time(timeError), entry.path().string());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> paths;
  for (auto& [time, name] : found) paths.push_back(std::move(name));
  return paths;
}

std::vector<std::string> RemoveLeftoverCopies(const std::string& target) {
  bool removed = false;
  auto remove = [&removed](const std::string& path) {
    g_traceLog.Trace("RemoveLeftoverCopies(): %s\r\n", path.c_str());
    removed = ::unlink(path.c_str()) == 0 || removed;
  };
  for (const std::string& copy : FindLeftoverCopies(target, ".new")) remove(copy);
  std::vector<std::string> kept;
  int targetIsDiary = -1;  // asked only when needed: it reads the whole file
  for (const std::string& side : FindLeftoverCopies(target, ".old")) {
    // The target under a second name, an empty name a kill left before
    // anything was kept there, or the same bytes: nothing to give back.
    if (SameFile(side, target) || IsEmptyFile(side) || SameBytes(side, target)) {
      remove(side);
    } else if (IsDiaryFile(side)) {
      kept.push_back(side);
    } else {
      // A cut copy or a file of some other kind: gone only while a sound
      // diary stands at the target, never in its stead.
      if (targetIsDiary < 0) targetIsDiary = IsDiaryFile(target) ? 1 : 0;
      if (targetIsDiary == 1) remove(side);
    }
  }
  if (removed) SyncFolder(fs::path(target).parent_path().string());
  return kept;
}

void RemoveLeftoverBackupCopies(const std::string& folder) {
  bool removed = false;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (!IsBackupCopyName(entry.path().filename().string()) || !entry.is_regular_file(typeError))
      continue;
    g_traceLog.Trace("RemoveLeftoverBackupCopies(): %s\r\n", entry.path().c_str());
    removed = ::unlink(entry.path().c_str()) == 0 || removed;
  }
  if (removed) SyncFolder(folder);
}

void TidyDiaryLeftoversAtStart(const std::string& database) {
  RemoveLeftoverCopies(fs::path(database).replace_filename(kLegacyDiaryFileName).string());
  std::set<std::string> folders{GetBackupPath()};
  std::string folder;
  if (GetDefaultBackupFolder(folder)) folders.insert(folder);
  for (const std::string& backups : folders)
    if (!backups.empty()) RemoveLeftoverBackupCopies(backups);
  OfferKeptDiaryBack(database);
}

void OfferKeptDiaryBack(const std::string& database) {
  const std::vector<std::string> kept = RemoveLeftoverCopies(database);
  if (kept.empty()) return;
  const std::string& side = kept.front();
  std::error_code ec;
  const bool diaryThere = fs::exists(database, ec);
  std::string text = "A restore of the diary was interrupted. The diary as it was before the "
                     "restore was kept as:\n" +
                     side + "\n\nDo you want to use it again?\n\n";
  text += diaryThere
              ? "Select Yes to put it back in place of the restored diary.\n\nSelect No to keep "
                "the restored diary; the earlier file is then deleted."
              : "Select Yes to put it back in place.\n\nSelect No to start with an empty diary; "
                "the earlier file stays where it is.";
  const int answer = Ui().MessageBox(text, "", MB_YESNO | MB_ICONQUESTION, nullptr);
  const std::string folder = fs::path(database).parent_path().string();
  if (answer == IDYES) {
    // One rename: the diary's name never stands empty.
    if (::rename(side.c_str(), database.c_str()) != 0)
      g_traceLog.Trace("OfferKeptDiaryBack(): %s stays as %s\r\n", database.c_str(), side.c_str());
    SyncFolder(folder);
  } else if (diaryThere) {
    ::unlink(side.c_str());
    SyncFolder(folder);
  }
}

void SetRestoreStepHookForTest(std::function<void(const char* step)> hook) {
  g_restoreStepHook = std::move(hook);
}

void RestoreStepReached(const char* step) {
  if (g_restoreStepHook) g_restoreStepHook(step);
}
