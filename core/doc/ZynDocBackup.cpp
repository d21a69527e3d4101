// Backup and restore of the diary file. The file is copied only while the
// connection is closed. Copies go to a temporary name in the target folder,
// are flushed and then renamed into place, so a copy that fails half way
// never stands under a good file's name; a restore keeps the current diary
// under a second name until its replacement has opened, and the diary's own
// name never stands empty.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/doc/DiaryLeftovers.h"
#include "core/legacy/LegacyConversion.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace fs = std::filesystem;

namespace {

const char* const kBackupFailed = "The backup failed because of the following error:";
const char* const kRestoreFailed = "The restore failed because of the following error:";

// Copies from into the open descriptor; 0 or the errno.
int CopyInto(const std::string& from, int out) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  int error = ::fstat(in, &st) != 0 ? errno : 0;
  // A folder, device or pipe is no file to copy.
  if (error == 0 && !S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (error) {
    ::close(in);
    return error;
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    error = WriteAll(out, buffer.data(), static_cast<std::size_t>(n));
    if (error) break;
  }
  ::close(in);
  if (error == 0 && ::fsync(out) != 0) error = errno;
  return error;
}

// Copies from to a new file "<base>-XXXXXX"; 0 and its name, or the errno
// with nothing left behind.
int CopyToUnique(const std::string& from, const std::string& base, std::string& copy) {
  int fd = -1;
  copy = MakeUniqueFile(base, &fd);
  if (copy.empty()) return errno;
  int error = CopyInto(from, fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error) {
    ::unlink(copy.c_str());
    copy.clear();
  }
  return error;
}

// Copies from to a new temporary file in the folder of `near` (named after
// it); 0 and the temporary's name, or the errno with nothing left behind.
int CopyToTemporary(const std::string& from, const std::string& near, std::string& temporary) {
  return CopyToUnique(from, near + ".new", temporary);
}

// Copies from over to by way of a temporary file and a rename; 0 or the
// errno, with to as it was on a failure.
int CopyFileSafely(const std::string& from, const std::string& to) {
  std::string temporary;
  if (const int error = CopyToTemporary(from, to, temporary)) return error;
  if (::rename(temporary.c_str(), to.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(fs::path(to).parent_path().string());
  return 0;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string TrimSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool HasLegacyExtension(const std::string& source) {
  std::string extension = fs::path(source).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".mdb";
}

void ShowRestoreError(const std::string& text) {
  Ui().MessageBox(std::string(kRestoreFailed) + "\n\n" + text, "System Error", MB_OK | MB_ICONHAND,
                  nullptr);
}

// A file moved aside while its replacement is tried.
struct SSideFile {
  std::string path;     // where it belongs
  std::string side;     // where it waits
  bool second = false;  // a second name: path still stands as it was
};

// Keeps a second name for path while it is replaced: a hard link, or a copy
// where the file system has none; path itself never goes away. 0 or the
// errno.
int KeepAside(const std::string& path, std::vector<SSideFile>& sides) {
  if (!FileExists(path)) return 0;
  // The link is made under its unique name at once: no empty file ever
  // stands there for a kill to leave behind.
  std::string side = LinkUnique(path, path + ".old");
  if (side.empty()) {
    if (const int error = CopyToUnique(path, path + ".old", side)) return error;
  }
  sides.push_back({path, side, true});
  return 0;
}

// Moves path aside when it exists: a second name first, then the first name
// goes, so a kill in between leaves one file under two names. 0 or the
// errno.
int MoveAside(const std::string& path, std::vector<SSideFile>& sides) {
  if (!FileExists(path)) return 0;
  std::string side = LinkUnique(path, path + ".old");
  if (!side.empty()) {
    RestoreStepReached("linked aside");
    if (::unlink(path.c_str()) != 0) {
      const int error = errno;
      ::unlink(side.c_str());
      return error;
    }
  } else {
    side = MakeUniqueFile(path + ".old");
    if (side.empty()) return errno;
    if (::rename(path.c_str(), side.c_str()) != 0) {
      const int error = errno;
      ::unlink(side.c_str());
      return error;
    }
  }
  sides.push_back({path, side});
  return 0;
}

}  // namespace

BOOL CZynDoc::BackupDatabase(const std::string& folder) {
  const CTime today = CTime::GetCurrentTime();
  char name[64];
  std::snprintf(name, sizeof name, "zolmdb_%04d-%02d-%02d.db", today.GetYear(), today.GetMonth(),
                today.GetDay());
  const std::string target = JoinPath(folder, name);

  if (FileExists(target)) {
    const std::string question = "A backup already exists in " + folder +
                                 ". Do you want to overwrite it?\n\nSelect Yes to override the "
                                 "previous backup (recommended).\n\nSelect No to cancel the backup.";
    if (Ui().MessageBox(question, "", MB_YESNO | MB_ICONQUESTION, nullptr) != IDYES) return 0;
  }

  int error = 0;
  {
    CWaitCursorGuard wait;
    // The default folder is made on first use; any other folder must exist.
    std::string defaultFolder;
    if (GetDefaultBackupFolder(defaultFolder) &&
        TrimSeparators(defaultFolder) == TrimSeparators(folder) && !IsDirectory(folder))
      error = MakeFolders(folder, 0700);

    const bool profileCurrent = g_currentProfile.Id != -1;
    const bool wasOpen = m_Database.IsOpen();
    if (error == 0 && profileCurrent) {
      if (wasOpen) {
        m_Database.SaveUserProfile();
      } else if (!m_strDataFolder.empty() && m_Database.Open(m_strDataFolder)) {
        // Closed already (the exit sequence closes the document first): the
        // current profile's settings rows still belong in the copy.
        m_Database.SaveUserProfile();
        m_Database.Close();
      }
    }
    std::string source = GetDatabasePath();
    if (source.empty() && !m_strDataFolder.empty())
      source = JoinPath(m_strDataFolder, kDatabaseFileName);
    if (error == 0) RemoveLeftoverCopies(target);
    if (error == 0 && !CloseDatabase()) {
      // The file is still in use: copying it now could copy half a change.
      error = EBUSY;
    } else if (error == 0) {
      error = source.empty() ? ENOENT : CopyFileSafely(source, target);
      if (profileCurrent && wasOpen) {
        int version = 0;
        OpenDatabase(version);
      }
    }
  }
  if (error != 0) {
    g_traceLog.Trace("CZynDoc::BackupDatabase(%s) failed: %d\r\n", target.c_str(), error);
    ShowSystemErrorMessage(kBackupFailed, error);
    return 0;
  }
  Ui().MessageBox("Backup completed", "", MB_OK | MB_ICONINFORMATION, nullptr);
  return 1;
}

int CZynDoc::RestoreDatabase(const std::string& source, int& profileId) {
  std::string folder = m_strDataFolder;
  if (folder.empty() && !::GetDataFolder(folder)) folder.clear();
  const bool legacy = HasLegacyExtension(source);
  const std::string database = JoinPath(folder, kDatabaseFileName);
  const std::string destination = legacy ? JoinPath(folder, kLegacyDiaryFileName) : database;

  std::string temporary;
  int error = 0;
  {
    CWaitCursorGuard wait;
    if (folder.empty())
      error = ENOENT;
    else if (!CloseDatabase())
      error = EBUSY;  // never copy over a file still in use
    else {
      // Copies an interrupted restore left behind; a diary it kept aside
      // stays for the next start to offer back.
      RemoveLeftoverCopies(database);
      if (legacy) RemoveLeftoverCopies(destination);
      error = CopyToTemporary(source, destination, temporary);
    }
  }
  if (error == 0) RestoreStepReached("copied");
  if (error != 0) {
    g_traceLog.Trace("CZynDoc::RestoreDatabase(%s): copy failed: %d\r\n", source.c_str(), error);
    ShowSystemErrorMessage(kRestoreFailed, error);
    Ui().CloseMainWindow();
    return 0;
  }

  // Puts everything back as it was and reopens the old diary.
  std::vector<SSideFile> sides;
  bool placed = false;  // the copy stands at destination
  auto undo = [&](const std::string& message) {
    if (!CloseDatabase()) m_Database.Close();
    if (!temporary.empty()) ::unlink(temporary.c_str());
    if (placed && legacy) {
      // The legacy copy and the file the open created for the conversion;
      // the old diary waits aside. A restored diary is replaced by the
      // rename below instead, so the diary's name never stands empty.
      ::unlink(destination.c_str());
      ::unlink(database.c_str());
    }
    for (auto it = sides.rbegin(); it != sides.rend(); ++it)
      if (it->second && !placed)
        ::unlink(it->side.c_str());
      else if (::rename(it->side.c_str(), it->path.c_str()) != 0)
        g_traceLog.Trace("CZynDoc::RestoreDatabase(): %s stays as %s\r\n", it->path.c_str(),
                         it->side.c_str());
    SyncFolder(folder);
    int version = 0;
    OpenDatabase(version);
    if (!message.empty()) ShowRestoreError(message);
    return 0;
  };

  if (!legacy && !IsDiaryFile(temporary)) return undo(LoadResString(IDS_ERR_NOT_DIARY_DB));

  // A restored diary replaces the old one in one rename while the old one
  // keeps a second name; a legacy copy needs the diary's name free for the
  // conversion, so the old diary is moved aside (the next start offers it
  // back if the restore is cut short).
  error = legacy ? MoveAside(database, sides) : KeepAside(database, sides);
  if (error == 0 && legacy) error = MoveAside(destination, sides);
  RestoreStepReached("kept aside");
  if (error == 0 && ::rename(temporary.c_str(), destination.c_str()) != 0) error = errno;
  if (error != 0) {
    g_traceLog.Trace("CZynDoc::RestoreDatabase(%s): replace failed: %d\r\n", source.c_str(), error);
    undo("");
    ShowSystemErrorMessage(kRestoreFailed, error);
    return 0;
  }
  temporary.clear();
  placed = true;
  SyncFolder(folder);
  RestoreStepReached("replaced");

  int version = 0;
  int opened = 0;
  {
    CConversionFailureReportedByCaller reportedHere;
    opened = OpenDatabase(version);
  }
  if (!opened) return undo("");
  if (legacy && GetLastConvertResult() != 1) return undo(LoadResString(IDS_ERR_CONVERT_DB));
  RestoreStepReached("opened");
  for (const SSideFile& side : sides) ::unlink(side.side.c_str());
  SyncFolder(folder);

  profileId = 1;
  if (version >= 0x300) {
    CTypedName record;
    int rowProfile = 0;
    int smallest = -1;
    HKEY profiles = OpenProfilesKey();
    for (BOOL found = m_TypedNameLocalRS.FindFirstProfile(record, rowProfile); found;
         found = m_TypedNameLocalRS.FindNextProfile(record, rowProfile)) {
      if (rowProfile <= 0) continue;
      char subkey[16];
      std::snprintf(subkey, sizeof subkey, "%04d", rowProfile);
      HKEY key;
      // A key that cannot be written is skipped; the profile still counts.
      if (profiles && RegCreateKey(profiles, subkey, key) == 0) {
        RegSetString(key, "Name", record.Local);
        RegCloseKey(key);
      }
      if (smallest == -1 || rowProfile < smallest) smallest = rowProfile;
    }
    m_TypedNameLocalRS.Close();
    if (profiles) RegCloseKey(profiles);
    if (smallest != -1) {
      profileId = smallest;
      if (version >= 0x302) m_Database.SetUserProfileID(smallest);
    }
  }
  g_currentProfileId = static_cast<std::int16_t>(profileId);
  Ui().MessageBox("Restore completed", "", MB_OK | MB_ICONINFORMATION, nullptr);
  return 1;
}
