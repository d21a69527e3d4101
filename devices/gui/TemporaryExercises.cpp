/*
 * Creates exercise files under random names in the temporary folder and keeps a note of them, one
 * absolute path per line. A path enters the note before its file is created and leaves it after
 * the file is deleted, so a stop between two steps leaves at worst a line without a file. Each
 * change of the note reads it, edits the list and writes it back under one mutex. The start's
 * clean-up works from the note and checks each name again before it deletes.
 */
#include "devices/gui/TemporaryExercises.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

#include "core/system/AppFolders.h"
#include "platform/AtomicFile.h"

namespace {

// The viewer's end is seen on a thread of its own: the note is changed
// under this lock.
std::mutex g_noteMutex;

// Called while g_noteMutex is free, so a hook may itself use the functions that take the lock.
std::function<void(const char*)> g_stepHook;

void StepReached(const char* step) {
  if (g_stepHook) g_stepHook(step);
}

// A note that is missing or cannot be opened gives an empty list. Lines that do not start with a
// slash are dropped, so the next rewrite loses them.
std::vector<std::string> ReadNote(const std::string& note) {
  std::vector<std::string> paths;
  std::ifstream in(note, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '/') paths.push_back(line);
  return paths;
}

// The caller holds g_noteMutex from its ReadNote to here; otherwise a line added in between would
// be lost. An empty list deletes the note rather than leaving an empty file.
void WriteNote(const std::string& note, const std::vector<std::string>& paths) {
  if (paths.empty()) {
    ::unlink(note.c_str());
    return;
  }
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  ReplaceFileContents(note, text.data(), text.size());
}

// What MakeTemporaryExerciseFile names: "ZYN", six characters, ".hrm".
bool IsTemporaryExerciseName(const std::string& path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.size() == 13 && name.compare(0, 3, "ZYN") == 0 && name.compare(9, 4, ".hrm") == 0;
}

// lstat looks at the entry itself, so a symbolic link or a folder under this name is not regular
// and stays.
void RemoveRegularFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

// A temporary of the note's own replacement: "TemporaryExercises.XXXXXX",
// a regular file whose lines are listed paths (the last one may be cut).
bool IsNoteTemporary(const std::filesystem::directory_entry& entry, const std::string& note) {
  const std::string name = entry.path().filename().string();
  const std::string prefix = std::filesystem::path(note).filename().string() + ".";
  std::error_code ec;
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
      !entry.is_regular_file(ec) || entry.is_symlink(ec))
    return false;
  std::ifstream in(entry.path(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    if (line.empty() || line[0] != '/') return false;
    // The cut may fall inside the name, so the name is not tested here; the clean-up tests it
    // before deleting.
    if (end == std::string::npos) break;  // cut by a kill mid-write
    if (!IsTemporaryExerciseName(line)) return false;
    start = end + 1;
  }
  return true;
}

// An unset or empty TMPDIR means /tmp. One closing slash is dropped ("/var/tmp/" becomes
// "/var/tmp"), but a lone "/" is kept.
std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string NewExerciseName(const std::string& folder) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 pick{std::random_device{}()};
  // sizeof counts the closing zero too: 63 bytes for 62 characters, so the last index is 61.
  std::uniform_int_distribution<int> index(0, static_cast<int>(sizeof kChars) - 2);
  std::string name = folder + "/ZYN";
  for (int i = 0; i < 6; ++i) name += kChars[index(pick)];
  return name + ".hrm";
}

}  // namespace

std::string GetTemporaryExercisesNotePath() {
  std::string folder;
  if (!GetDataFolder(folder)) return "";
  return folder + "/TemporaryExercises";
}

std::string MakeListedTemporaryExercise() {
  const std::string folder = TemporaryFolder();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = NewExerciseName(folder);
    ListTemporaryExercise(path);
    StepReached("listed");
    // O_EXCL makes the call fail with EEXIST when the name is taken, instead of opening that file;
    // that error alone leads to another of the 100 tries.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      StepReached("made");
      return path;
    }
    // Saved at once, because the file calls that rewrite the note can change errno.
    const int error = errno;
    // Somebody else's file of that name: its line goes, the file stays.
    {
      // The lock ends with this block: the next try calls ListTemporaryExercise, which takes the
      // same non-recursive mutex.
      std::lock_guard<std::mutex> lock(g_noteMutex);
      const std::string note = GetTemporaryExercisesNotePath();
      std::vector<std::string> paths = ReadNote(note);
      std::erase(paths, path);
      if (!note.empty()) WriteNote(note, paths);
    }
    if (error != EEXIST) {
      errno = error;
      return "";
    }
  }
  errno = EEXIST;
  return "";
}

void ListTemporaryExercise(const std::string& path) {
  // A path with a line break could not be read back as one line.
  if (!IsTemporaryExerciseName(path) || path.find('\n') != std::string::npos) return;
  std::lock_guard<std::mutex> lock(g_noteMutex);
  const std::string note = GetTemporaryExercisesNotePath();
  if (note.empty()) return;
  std::vector<std::string> paths = ReadNote(note);
  paths.push_back(path);
  WriteNote(note, paths);
}

// The file goes before its line. A stop in between leaves a line whose file is gone, which the
// clean-up passes over.
void RemoveTemporaryExercise(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_noteMutex);
  RemoveRegularFile(path);
  const std::string note = GetTemporaryExercisesNotePath();
  if (note.empty()) return;
  std::vector<std::string> paths = ReadNote(note);
  std::erase(paths, path);
  WriteNote(note, paths);
}

void RemoveTemporaryExercisesLeftBehind() {
  std::lock_guard<std::mutex> lock(g_noteMutex);
  const std::string note = GetTemporaryExercisesNotePath();
  if (note.empty()) return;
  // A kill while the note was replaced leaves its temporary beside it; what
  // that lists goes too (a file listed there is at most about to be made).
  std::vector<std::string> notes{note};
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(note).parent_path(), ec))
    if (IsNoteTemporary(entry, note)) notes.push_back(entry.path().string());
  // Each listing is deleted after the files it names, so a clean-up cut short can be repeated at
  // the next start.
  for (const std::string& listing : notes) {
    for (const std::string& path : ReadNote(listing))
      if (IsTemporaryExerciseName(path)) RemoveRegularFile(path);
    ::unlink(listing.c_str());
  }
}

void SetTemporaryExerciseStepHookForTest(std::function<void(const char* step)> hook) {
  g_stepHook = std::move(hook);
}
