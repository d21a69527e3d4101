#include "devices/gui/TemporaryExercises.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <vector>

#include "core/system/AppFolders.h"
#include "platform/AtomicFile.h"

namespace {

// The viewer's end is seen on a thread of its own: the note is changed
// under this lock.
std::mutex g_noteMutex;

std::vector<std::string> ReadNote(const std::string& note) {
  std::vector<std::string> paths;
  std::ifstream in(note, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '/') paths.push_back(line);
  return paths;
}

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
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.size() == 13 && name.compare(0, 3, "ZYN") == 0 && name.compare(9, 4, ".hrm") == 0;
}

void RemoveRegularFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

}  // namespace

std::string GetTemporaryExercisesNotePath() {
  std::string folder;
  if (!GetDataFolder(folder)) return "";
  return folder + "/TemporaryExercises";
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
  for (const std::string& path : ReadNote(note))
    if (IsTemporaryExerciseName(path)) RemoveRegularFile(path);
  ::unlink(note.c_str());
}
