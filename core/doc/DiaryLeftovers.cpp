#include "core/doc/DiaryLeftovers.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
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
bool g_hardLinksRefused = false;

// The "XXXXXX" of a unique name.
constexpr std::size_t kUniqueChars = 6;

constexpr int kDiaryTypedNameColumns = 13;

constexpr char kJournalSuffix[] = "-journal";

// What a restore writes into its note, and all it writes there.
constexpr char kRestoreStamp[] =
    "Halvetra keeps the files named as this note with .db and .mdb added while it restores "
    "the diary: the diary and the legacy file as they were before the restore. The next start "
    "puts them back or removes them, with this note.\n";
// The same, for a legacy restore that found no legacy file to keep.
constexpr char kRestoreStampNoLegacy[] =
    "Halvetra keeps the files named as this note with .db and .mdb added while it restores "
    "the diary: the diary and the legacy file as they were before the restore. The next start "
    "puts them back or removes them, with this note.\n"
    "There was no legacy file before this restore: zolmdb.mdb is the restore's copy until the "
    "restored diary takes its place.\n";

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

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// What a note that holds one of the restore's stamps and nothing else says;
// nothing for any other file.
std::optional<RestoreNoteKind> ReadRestoreNote(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[std::max(sizeof kRestoreStamp, sizeof kRestoreStampNoLegacy) + 1];
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, text + got, sizeof text - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got == sizeof text) break;
  }
  ::close(fd);
  const std::string_view read(text, got);
  if (read == std::string_view(kRestoreStamp)) return RestoreNoteKind::LegacyKept;
  if (read == std::string_view(kRestoreStampNoLegacy)) return RestoreNoteKind::NoLegacyBefore;
  return std::nullopt;
}

// The last resort, when the file in place is no sound diary: whether the
// user takes the kept diary back.
bool OfferKeptDiaryBack(const std::string& database, const std::string& kept) {
  std::error_code ec;
  const bool fileThere = fs::exists(database, ec);
  std::string text = "A restore of the diary was interrupted. The diary as it was before the "
                     "restore was kept as:\n" +
                     kept + "\n\n";
  if (fileThere) text += "The file now in its place is not a sound diary:\n" + database + "\n\n";
  text += "Do you want to use it again?\n\nSelect Yes to put it back in place.\n\n";
  text += fileThere ? "Select No to leave both files as they are; the earlier diary stays where "
                      "it is."
                    : "Select No to start with an empty diary; the earlier file stays where it "
                      "is.";
  return Ui().MessageBox(text, "", MB_YESNO | MB_ICONQUESTION, nullptr) == IDYES;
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

std::vector<std::string> FindLeftoverCopies(const std::string& target, const char* kind,
                                            const std::string& suffix) {
  const fs::path path(target);
  const std::string prefix = path.filename().string() + kind + "-";
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code typeError;
    if (name.size() != prefix.size() + kUniqueChars + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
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

void RemoveLeftoverCopies(const std::string& target) {
  bool removed = false;
  auto remove = [&removed](const std::string& path) {
    g_traceLog.Trace("RemoveLeftoverCopies(): %s\r\n", path.c_str());
    removed = ::unlink(path.c_str()) == 0 || removed;
  };
  // The journal first: a kill in between leaves no journal without its file.
  for (const std::string& journal : FindLeftoverCopies(target, ".new", kJournalSuffix))
    remove(journal);
  for (const std::string& copy : FindLeftoverCopies(target, ".new")) remove(copy);
  if (removed) SyncFolder(fs::path(target).parent_path().string());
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

std::string WriteRestoreNote(const std::string& database, RestoreNoteKind kind) {
  int fd = -1;
  const std::string note = MakeUniqueFile(database + ".restore", &fd);
  if (note.empty()) return note;
  const std::string_view stamp =
      kind == RestoreNoteKind::NoLegacyBefore ? kRestoreStampNoLegacy : kRestoreStamp;
  int error = WriteAll(fd, stamp.data(), stamp.size());
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) error = SyncFolder(fs::path(database).parent_path().string());
  if (error == 0) return note;
  ::unlink(note.c_str());
  errno = error;
  return "";
}

std::string KeptDiaryPath(const std::string& note) { return note + ".db"; }
std::string KeptLegacyPath(const std::string& note) { return note + ".mdb"; }
std::string RestoredDiaryPath(const std::string& note) { return note + ".new"; }
std::string RestoredLegacyCopyPath(const std::string& note) { return note + ".mdb.new"; }

std::string KeptCopyPath(const std::string& kept) { return kept + ".part"; }

void RemoveRestoreTemporaries(const std::string& note) {
  // The journal first: a kill in between leaves no journal without its file.
  for (const std::string& path :
       {RestoredDiaryPath(note) + kJournalSuffix, RestoredDiaryPath(note),
        RestoredLegacyCopyPath(note), KeptCopyPath(KeptDiaryPath(note)),
        KeptCopyPath(KeptLegacyPath(note))})
    if (::unlink(path.c_str()) == 0) g_traceLog.Trace("RemoveRestoreTemporaries(): %s\r\n", path.c_str());
}

int KeepUnder(const std::string& path, const std::string& kept) {
  if (!g_hardLinksRefused && ::link(path.c_str(), kept.c_str()) == 0) return 0;
  if (!g_hardLinksRefused && (errno == EEXIST || errno == ENOENT || errno == EACCES)) return errno;
  // A copy half written under the kept name would be put back at the next
  // start as the file it keeps: it gets that name only once it is whole.
  const std::string copy = KeptCopyPath(kept);
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  RestoreStepReached("kept copy begun");
  int error = CopyFileInto(path, fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) RestoreStepReached("kept copy written");
  if (error == 0 && ::rename(copy.c_str(), kept.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(copy.c_str());
    return error;
  }
  SyncFolder(fs::path(kept).parent_path().string());
  return 0;
}

void PutKeptLegacyBack(const std::string& note, const std::string& legacy) {
  const std::string kept = KeptLegacyPath(note);
  if (!Exists(kept)) {
    // Nothing of the user's was kept: a legacy file in place is the
    // restore's copy when the note says the user had none.
    if (ReadRestoreNote(note) == RestoreNoteKind::NoLegacyBefore && ::unlink(legacy.c_str()) == 0)
      g_traceLog.Trace("PutKeptLegacyBack(): the restore's copy %s removed\r\n", legacy.c_str());
    return;
  }
  if (SameFile(kept, legacy))
    ::unlink(kept.c_str());
  else if (::rename(kept.c_str(), legacy.c_str()) != 0)
    g_traceLog.Trace("PutKeptLegacyBack(): %s stays as %s\r\n", legacy.c_str(), kept.c_str());
}

bool SettleDiaryJournal(const std::string& database) {
  const std::string journal = database + kJournalSuffix;
  if (!Exists(journal)) return true;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    // The first read finds the journal hot and plays it back into its file.
    sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  const bool settled = !Exists(journal);
  g_traceLog.Trace("SettleDiaryJournal(%s): %s\r\n", database.c_str(),
                   settled ? "settled" : "still there");
  return settled;
}

void TidyDiaryLeftoversAtStart(const std::string& database) {
  // A copy or conversion of a restore beside the diary is known by its note:
  // a file merely named like one ("ZOLMDB.db.new-mine01") is the user's.
  std::set<std::string> folders{GetBackupPath()};
  std::string folder;
  if (GetDefaultBackupFolder(folder)) folders.insert(folder);
  for (const std::string& backups : folders)
    if (!backups.empty()) RemoveLeftoverBackupCopies(backups);
  SettleInterruptedRestores(database);
}

void SettleInterruptedRestores(const std::string& database) {
  const std::string folder = fs::path(database).parent_path().string();
  const std::string legacy = fs::path(database).replace_filename(kLegacyDiaryFileName).string();
  for (const std::string& note : FindLeftoverCopies(database, ".restore")) {
    const std::string kept = KeptDiaryPath(note);
    if (!ReadRestoreNote(note)) {
      // An empty note is a kill before its stamp, before anything was made
      // or kept; any other file of that name is none of the restore's.
      if (IsEmptyFile(note) && !Exists(kept) && !Exists(KeptLegacyPath(note)) &&
          !Exists(RestoredDiaryPath(note)) && !Exists(RestoredLegacyCopyPath(note)))
        ::unlink(note.c_str());
      continue;
    }
    g_traceLog.Trace("SettleInterruptedRestores(): %s\r\n", note.c_str());
    RemoveRestoreTemporaries(note);
    SettleDiaryJournal(database);
    // The kept diary is the diary in place under a second name (or its
    // copy) until the restore's rename.
    const bool replaced = Exists(kept) && !SameFile(kept, database) && !SameBytes(kept, database);
    if (!replaced) {
      ::unlink(kept.c_str());
      PutKeptLegacyBack(note, legacy);
    } else if (IsDiaryFile(database)) {
      // The restored diary was whole before its rename: the restore is done.
      ::unlink(kept.c_str());
      ::unlink(KeptLegacyPath(note).c_str());
    } else if (IsDiaryFile(kept) && OfferKeptDiaryBack(database, kept)) {
      // The journal of the file replaced would be played into the kept diary.
      if (!SettleDiaryJournal(database)) ::unlink((database + kJournalSuffix).c_str());
      if (::rename(kept.c_str(), database.c_str()) == 0)
        PutKeptLegacyBack(note, legacy);
      else
        g_traceLog.Trace("SettleInterruptedRestores(): %s stays as %s\r\n", database.c_str(),
                         kept.c_str());
    } else {
      // Refused, or no diary either: the kept file stays where it is, no
      // longer the restore's.
      ::unlink(KeptLegacyPath(note).c_str());
    }
    ::unlink(note.c_str());
    SyncFolder(folder);
  }
}

void SetRestoreStepHookForTest(std::function<void(const char* step)> hook) {
  g_restoreStepHook = std::move(hook);
}

void RestoreStepReached(const char* step) {
  if (g_restoreStepHook) g_restoreStepHook(step);
}

void SetHardLinksRefusedForTest(bool refused) { g_hardLinksRefused = refused; }
