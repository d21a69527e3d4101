#include "devices/gui/ImportedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/profile/HrmFolders.h"
#include "core/profile/UserProfile.h"
#include "core/system/TraceLog.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "platform/FileIo.h"

namespace fs = std::filesystem;

namespace {

const char kTemporaryMark[] = ".new-";
const char kReplacedMark[] = ".replaced";
constexpr std::size_t kUniqueChars = 6;

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool IsTrackOrRecording(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  return extension == ".hrm" || extension == ".hrb" || extension == ".gpbx" ||
         extension == ".gpb";
}

// Two names of one folder: the same text, or the same folder on disk.
bool SameFolder(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

// Whether the start's clean-up looks in the file's folder: the GPS folder
// or a year folder of the heart-rate folder.
bool IsInImportFolders(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return SameFolder(folder.string(), GetGpsFolder()) ||
         SameFolder(folder.parent_path().string(), GetHrmFolder());
}

// The final name of a temporary import file of a .hrm, .gpb or .gpbx:
// "<final>.new-XXXXXX", or "<final>.new-XXXXXX.YYYYYY" that a writer
// replacing the temporary's contents makes beside it; else "".
std::string FinalNameOf(const std::string& path) {
  const std::size_t at = path.rfind(kTemporaryMark);
  if (at == std::string::npos) return "";
  const std::size_t unique = at + sizeof kTemporaryMark - 1;
  const std::size_t length = path.size() - unique;
  if (length != kUniqueChars &&
      (length != 2 * kUniqueChars + 1 || path[unique + kUniqueChars] != '.'))
    return "";
  const std::string final = path.substr(0, at);
  return IsTrackOrRecording(final) ? final : "";
}

// A track set aside by an update: its final name and the stamp its name
// carries (-1 for a name without one); false for any other name.
bool ParseReplacedName(const std::string& path, std::string& final, std::int64_t& stamp) {
  const std::size_t at = path.rfind(kReplacedMark);
  if (at == std::string::npos) return false;
  const std::string rest = path.substr(at + sizeof kReplacedMark - 1);
  stamp = -1;
  if (!rest.empty()) {
    if (rest.size() < 2 || rest.size() > 20 || rest[0] != '-' ||
        rest.find_first_not_of("0123456789", 1) != std::string::npos)
      return false;
    stamp = std::stoll(rest.substr(1));
  }
  final = path.substr(0, at);
  return IsTrackOrRecording(final);
}

// The files the diary's workouts name in the current profile's heart-rate
// and GPS folders, with the Last_Modified of the workout that names each.
// Every profile whose folder it is counts (two profiles may share one
// heart-rate folder), and so does a profile whose settings are gone, as
// nobody can tell its folders any more.
std::map<std::string, std::int64_t> NamedFiles(CZynDoc& document) {
  const std::string hrmFolder = GetHrmFolder();
  const std::string gpsFolder = GetGpsFolder();
  struct SShares {
    bool heartRate = true, gps = true;
  };
  std::map<int, SShares> shares;
  const auto sharesOf = [&](int id) {
    if (const auto it = shares.find(id); it != shares.end()) return it->second;
    SShares s;
    CUserProfile other;
    other.Id = id;
    if (id != g_currentProfileId && GetProfileName(id, other.Name)) {
      s.heartRate = SameFolder(GetHrmFolderOf(other), hrmFolder);
      s.gps = SameFolder(other.GetDataFolder() + "/GPS", gpsFolder);
    }
    return shares[id] = s;
  };
  std::map<std::string, std::int64_t> names;
  const auto name = [&](const CWorkout& w, int kind, const std::string& folder) {
    const std::string file = w.AttachedFileName(kind);
    if (!file.empty()) names[folder + "/" + file] = w.Last_Modified.GetTime();
  };
  CWorkoutRS workouts(document.m_Database);
  CWorkout w;
  for (BOOL found = workouts.FindFirstWorkoutOfAnyProfile(w); found;
       found = workouts.ReadWorkoutByDateNext(w)) {
    const SShares s = sharesOf(w.ProfileId);
    const std::string year = hrmFolder + "/" + std::to_string(w.Date.GetYear());
    if (s.heartRate && w.GetHeartRateFileKind() == 1) name(w, 0, year);
    if (s.heartRate && w.GetHeartRateFileKind() == 2) name(w, 1, year);
    if (s.gps && (w.Workout_Data & kWorkoutGpsFile)) name(w, 2, gpsFolder);
    if (s.gps && (w.Workout_Data & kWorkoutGpbxFile)) name(w, 3, gpsFolder);
  }
  workouts.Close();
  return names;
}

}  // namespace

std::string ReplacedTrackName(const std::string& path, std::int64_t diaryStamp) {
  return path + kReplacedMark + "-" + std::to_string(diaryStamp);
}

CFolderMadeForImport::CFolderMadeForImport(std::string path) : m_path(std::move(path)) {
  struct stat info {};
  m_existed = ::lstat(m_path.c_str(), &info) == 0;
}

// rmdir takes an empty folder only: whatever the import kept stays.
CFolderMadeForImport::~CFolderMadeForImport() {
  if (!m_existed) ::rmdir(m_path.c_str());
}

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

CReplacedFiles::CReplacedFiles(const CWorkout& replaced, const CWorkout& stored) {
  using Lookup = BOOL (CWorkout::*)(std::string&) const;
  for (Lookup lookup :
       {&CWorkout::GetHeartRateFilePath, &CWorkout::GetGpsFilePath, &CWorkout::GetGpbxFilePath}) {
    std::string path, kept;
    if (!(replaced.*lookup)(path)) continue;
    (stored.*lookup)(kept);
    if (path == kept) continue;
    auto mark = std::make_unique<CImportedFile>();
    if (!IsTrackOrRecording(path) || !IsInImportFolders(path) || !mark->Adopt(path))
      mark.reset();
    m_files.push_back({path, std::move(mark)});
  }
}

CReplacedFiles::~CReplacedFiles() {
  for (SFile& file : m_files)
    if (file.mark) file.mark->Commit();
}

void CReplacedFiles::Remove() {
  for (SFile& file : m_files) {
    if (file.mark) {
      file.mark->Abandon();
      file.mark.reset();
      continue;
    }
    // A folder of that name is not the file and stays.
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(file.path, ec))) fs::remove(file.path, ec);
  }
  m_files.clear();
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
  struct SAside {
    std::string path, final;
    std::int64_t stamp;
  };
  std::vector<SAside> asides;
  for (const std::string& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string path = entry.path().string();
      SAside aside{path, "", -1};
      if (!FinalNameOf(path).empty())
        temporaries.push_back(path);
      else if (ParseReplacedName(path, aside.final, aside.stamp))
        asides.push_back(aside);
    }
  if (temporaries.empty() && asides.empty()) return;

  const std::map<std::string, std::int64_t> named = NamedFiles(document);
  std::set<std::string> touched;
  // A track an update set aside: the diary says whether the update was
  // stored (the workout names the track with a stamp of its own since).
  for (const SAside& aside : asides) {
    touched.insert(fs::path(aside.final).parent_path().string());
    const auto it = named.find(aside.final);
    if (aside.stamp >= 0 && it != named.end() && it->second != aside.stamp) {
      g_traceLog.Trace("RemoveInterruptedImportFiles(): %s\r\n", aside.path.c_str());
      ::unlink(aside.path.c_str());
      continue;
    }
    for (const std::string& temporary : temporaries)
      if (FinalNameOf(temporary) == aside.final && SameFile(aside.final, temporary)) {
        g_traceLog.Trace("RemoveInterruptedImportFiles(): %s\r\n", aside.final.c_str());
        ::unlink(aside.final.c_str());
      }
    if (!fs::exists(fs::symlink_status(aside.final, ec)))
      ::rename(aside.path.c_str(), aside.final.c_str());
  }
  for (const std::string& temporary : temporaries) {
    const std::string final = FinalNameOf(temporary);
    touched.insert(fs::path(final).parent_path().string());
    if (SameFile(final, temporary) && named.count(final) == 0) {
      g_traceLog.Trace("RemoveInterruptedImportFiles(): %s\r\n", final.c_str());
      ::unlink(final.c_str());
    }
    ::unlink(temporary.c_str());
  }
  for (const std::string& folder : touched) SyncFolder(folder);
}
