#include "core/doc/DiaryPrecheck.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <future>
#include <mutex>

namespace {

// What tells one file from another, and a file from itself changed.
struct SFileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};

  bool operator==(const SFileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

bool ReadStamp(const std::string& path, SFileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  stamp = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  return true;
}

struct SVerdict {
  bool sound = false;
  SFileStamp stamp;  // the file as it was throughout the check
};

// Runs on the worker. Nothing here traces: the open traces what it finds.
SVerdict CheckFile(const std::string& path) {
  SVerdict verdict;
  SFileStamp before;
  // A missing file is a new diary: the open makes it, nothing to check ahead.
  if (!ReadStamp(path, before)) return verdict;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      verdict.sound = text && std::string(text) == "ok";
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  SFileStamp after;
  verdict.sound = verdict.sound && ReadStamp(path, after) && after == before;
  verdict.stamp = before;
  return verdict;
}

struct SPrecheck {
  std::mutex lock;
  std::future<SVerdict> verdict;
};

SPrecheck& Precheck() {
  static SPrecheck precheck;
  return precheck;
}

}  // namespace

void StartDiaryPrecheck(const std::string& path) {
  DropDiaryPrecheck();
  SPrecheck& precheck = Precheck();
  std::lock_guard<std::mutex> guard(precheck.lock);
  try {
    precheck.verdict = std::async(std::launch::async, CheckFile, path);
  } catch (const std::system_error&) {
    // No thread to be had: the open checks the file itself.
    precheck.verdict = {};
  }
}

bool TakeSoundDiaryPrecheck(const std::string& path) {
  SPrecheck& precheck = Precheck();
  std::lock_guard<std::mutex> guard(precheck.lock);
  if (!precheck.verdict.valid()) return false;
  const SVerdict verdict = precheck.verdict.get();
  // The file at the path is the one checked when its stamp is: however the
  // path was spelt when the check started.
  SFileStamp now;
  return verdict.sound && ReadStamp(path, now) && now == verdict.stamp;
}

void DropDiaryPrecheck() {
  SPrecheck& precheck = Precheck();
  std::lock_guard<std::mutex> guard(precheck.lock);
  if (precheck.verdict.valid()) precheck.verdict.wait();
  precheck.verdict = {};
}

void WaitForDiaryPrecheckForTest() {
  SPrecheck& precheck = Precheck();
  std::lock_guard<std::mutex> guard(precheck.lock);
  if (precheck.verdict.valid()) precheck.verdict.wait();
}
