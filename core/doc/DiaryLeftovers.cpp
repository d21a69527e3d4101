#include "core/doc/DiaryLeftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/system/TraceLog.h"
#include "platform/FileIo.h"
#include "platform/UiService.h"

namespace fs = std::filesystem;

namespace {

std::function<void(const char*)> g_restoreStepHook;

// The "XXXXXX" of a unique name.
constexpr std::size_t kUniqueChars = 6;

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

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
  for (const std::string& copy : FindLeftoverCopies(target, ".new")) {
    g_traceLog.Trace("RemoveLeftoverCopies(): %s\r\n", copy.c_str());
    removed = ::unlink(copy.c_str()) == 0 || removed;
  }
  std::vector<std::string> kept;
  for (const std::string& side : FindLeftoverCopies(target, ".old")) {
    if (SameFile(side, target)) {
      g_traceLog.Trace("RemoveLeftoverCopies(): %s\r\n", side.c_str());
      removed = ::unlink(side.c_str()) == 0 || removed;
    } else {
      kept.push_back(side);
    }
  }
  if (removed) SyncFolder(fs::path(target).parent_path().string());
  return kept;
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
