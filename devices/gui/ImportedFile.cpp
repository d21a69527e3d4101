#include "devices/gui/ImportedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <vector>

#include "core/profile/HrmFolders.h"
#include "core/system/TraceLog.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "platform/FileIo.h"

namespace fs = std::filesystem;

namespace {

const char kTemporaryMark[] = ".new-";
constexpr std::size_t kUniqueChars = 6;

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The final name of a temporary import file "<final>.new-XXXXXX" of a .hrm
// or .gpbx, or "".
std::string FinalNameOf(const std::string& path) {
  const std::size_t at = path.rfind(kTemporaryMark);
  if (at == std::string::npos || path.size() != at + sizeof kTemporaryMark - 1 + kUniqueChars)
    return "";
  const std::string final = path.substr(0, at);
  const std::string extension = fs::path(final).extension().string();
  return extension == ".hrm" || extension == ".gpbx" ? final : "";
}

// The files the diary's workouts name.
std::set<std::string> NamedFiles(CZynDoc& document) {
  std::set<std::string> names;
  CWorkoutRS workouts(document.m_Database);
  CWorkout w;
  std::string path;
  for (BOOL found = workouts.FindFirstWorkout(w); found; found = workouts.ReadWorkoutByDateNext(w)) {
    if (w.GetHeartRateFilePath(path)) names.insert(path);
    if (w.GetGpbxFilePath(path)) names.insert(path);
  }
  workouts.Close();
  return names;
}

}  // namespace

CImportedFile::~CImportedFile() { Abandon(); }

std::string CImportedFile::Begin(const std::string& finalPath) {
  Abandon();
  m_final = finalPath;
  m_temporary = MakeUniqueFile(finalPath + ".new");
  return m_temporary;
}

bool CImportedFile::Publish() {
  if (m_temporary.empty() || ::link(m_temporary.c_str(), m_final.c_str()) != 0) return false;
  m_published = true;
  SyncFolder(fs::path(m_final).parent_path().string());
  return true;
}

bool CImportedFile::Adopt(const std::string& finalPath) {
  if (Begin(finalPath).empty()) return false;
  if (::unlink(m_temporary.c_str()) != 0 || ::link(finalPath.c_str(), m_temporary.c_str()) != 0) {
    m_temporary.clear();
    return false;
  }
  m_published = true;
  return true;
}

void CImportedFile::Commit() {
  if (!m_published) return;
  ::unlink(m_temporary.c_str());
  m_temporary.clear();
  m_published = false;
}

void CImportedFile::Abandon() {
  if (m_temporary.empty()) return;
  if (m_published && SameFile(m_final, m_temporary)) ::unlink(m_final.c_str());
  ::unlink(m_temporary.c_str());
  m_temporary.clear();
  m_published = false;
}

void RemoveInterruptedImportFiles(CZynDoc& document) {
  std::vector<std::string> folders{GetGpsFolder()};
  std::error_code ec;
  const fs::path profile = GetHrmFolder();
  for (const auto& entry : fs::directory_iterator(profile, ec)) {
    std::error_code typeError;
    if (entry.is_directory(typeError)) folders.push_back(entry.path().string());
  }
  std::vector<std::string> temporaries;
  for (const std::string& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (!FinalNameOf(entry.path().string()).empty()) temporaries.push_back(entry.path().string());
  if (temporaries.empty()) return;

  const std::set<std::string> named = NamedFiles(document);
  for (const std::string& temporary : temporaries) {
    const std::string final = FinalNameOf(temporary);
    const std::string aside = final + ".replaced";
    if (SameFile(final, temporary) && (named.count(final) == 0 || fs::exists(aside, ec))) {
      g_traceLog.Trace("RemoveInterruptedImportFiles(): %s\r\n", final.c_str());
      ::unlink(final.c_str());
    }
    // The track an update had set aside, back under its name.
    if (fs::exists(aside, ec) && !fs::exists(final, ec)) ::rename(aside.c_str(), final.c_str());
    ::unlink(temporary.c_str());
    SyncFolder(fs::path(final).parent_path().string());
  }
}
