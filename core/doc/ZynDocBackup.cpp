// Backup and restore of the diary file. The file is copied only while the
// connection is closed. Copies go to a temporary name in the target folder,
// are flushed and then renamed into place, so a copy that fails half way
// never stands under a good file's name. A restore makes its diary whole
// under the temporary name (copied or converted, upgraded, checked, its
// journal gone, flushed) and only then puts it in place with one rename,
// the current diary kept under a second name its note marks until the
// restored one has opened; the diary's own name never stands empty or half
// made.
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

// Copies from to a new file "<base>-XXXXXX"; 0 and its name, or the errno
// with nothing left behind.
int CopyToUnique(const std::string& from, const std::string& base, std::string& copy) {
  int fd = -1;
  copy = MakeUniqueFile(base, &fd);
  if (copy.empty()) return errno;
  int error = CopyFileInto(from, fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error) {
    ::unlink(copy.c_str());
    copy.clear();
  }
  return error;
}

// Copies from to the new file `to` (made here, mode 0600); 0, or the errno
// with nothing left behind.
int CopyToNewFile(const std::string& from, const std::string& to) {
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = CopyFileInto(from, fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error) ::unlink(to.c_str());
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

// Removes a diary file under its temporary name with the journal SQLite may
// have left beside it.
void RemoveTemporaryDiary(const std::string& path) {
  if (path.empty()) return;
  ::unlink((path + "-journal").c_str());
  ::unlink(path.c_str());
}

}  // namespace

BOOL CZynDoc::BackupDatabase(const std::string& folder) {
  const CTime today = CTime::GetCurrentTime();
  char name[64];
  std::snprintf(name, sizeof name, "zolmdb_%04d-%02d-%02d.db", today.GetYear(), today.GetMonth(),
                today.GetDay());
  const std::string target = JoinPath(folder, name);

  if (FileExists(target)) {
    // Each answer is said in the question's own words: No keeps the earlier
    // copy and makes none today.
    const std::string question = "Today's backup already exists:\n" + target +
                                 "\n\nDo you want to replace it with a backup of the diary as it is "
                                 "now?\n\nSelect Yes to replace it.\n\nSelect No to keep it; no new "
                                 "backup is made.";
    if (Ui().MessageBox(question, "", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, nullptr) != IDYES) return 0;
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
  const std::string legacyPath = JoinPath(folder, kLegacyDiaryFileName);

  std::string copy;  // the source's copy under its temporary name
  std::string note;  // names what the restore makes and keeps aside
  int error = 0;
  {
    CWaitCursorGuard wait;
    if (folder.empty())
      error = ENOENT;
    else if (!CloseDatabase())
      error = EBUSY;  // never copy over a file still in use
    else {
      // The note comes first: every file the restore makes is named after
      // it, so the next start knows them from files of the user's.
      note = WriteRestoreNote(database, legacy && !FileExists(legacyPath)
                                            ? RestoreNoteKind::NoLegacyBefore
                                            : RestoreNoteKind::LegacyKept);
      if (note.empty()) {
        error = errno;
      } else {
        copy = legacy ? RestoredLegacyCopyPath(note) : RestoredDiaryPath(note);
        error = CopyToNewFile(source, copy);
        if (error != 0) {
          copy.clear();
          ::unlink(note.c_str());
          SyncFolder(folder);
        }
      }
    }
  }
  if (error == 0) RestoreStepReached("copied");
  if (error != 0) {
    g_traceLog.Trace("CZynDoc::RestoreDatabase(%s): copy failed: %d\r\n", source.c_str(), error);
    ShowSystemErrorMessage(kRestoreFailed, error);
    Ui().CloseMainWindow();
    return 0;
  }

  std::string prepared = legacy ? "" : copy;  // the restored diary, made whole before it is placed
  bool legacyPlaced = false;                  // the legacy copy stands at legacyPath
  bool placed = false;                        // the restored diary stands at database
  // Puts everything back as it was and reopens the old diary.
  auto undo = [&](const std::string& message) {
    if (!CloseDatabase()) m_Database.Close();
    if (legacy) ::unlink(copy.c_str());
    RemoveTemporaryDiary(prepared);
    {
      const std::string kept = KeptDiaryPath(note);
      if (!placed)
        ::unlink(kept.c_str());  // the diary's second name
      else if (FileExists(kept) &&
               (!SettleDiaryJournal(database) || ::rename(kept.c_str(), database.c_str()) != 0))
        // Back over the restored file once its own journal is settled; else
        // the note stays, for the next start.
        g_traceLog.Trace("CZynDoc::RestoreDatabase(): %s stays as %s\r\n", database.c_str(),
                         kept.c_str());
      if (legacyPlaced && !FileExists(KeptLegacyPath(note))) ::unlink(legacyPath.c_str());
      PutKeptLegacyBack(note, legacyPath);
      if (!FileExists(kept)) ::unlink(note.c_str());
    }
    SyncFolder(folder);
    int version = 0;
    OpenDatabase(version);
    if (!message.empty()) ShowRestoreError(message);
    return 0;
  };
  auto fail = [&](int failure) {
    g_traceLog.Trace("CZynDoc::RestoreDatabase(%s): replace failed: %d\r\n", source.c_str(),
                     failure);
    undo("");
    ShowSystemErrorMessage(kRestoreFailed, failure);
    return 0;
  };

  if (!legacy && !IsDiaryFile(prepared)) return undo(LoadResString(IDS_ERR_NOT_DIARY_DB));

  if (legacy) {
    // The conversion reads the legacy file at its own name: the legacy file
    // there is kept under the note while the copy takes its place, and the
    // diary is converted into a new file beside the diary.
    if (FileExists(legacyPath)) error = KeepUnder(legacyPath, KeptLegacyPath(note));
    if (error != 0) return fail(error);
    RestoreStepReached("legacy kept aside");
    if (::rename(copy.c_str(), legacyPath.c_str()) != 0) return fail(errno);
    copy.clear();
    legacyPlaced = true;
    RestoreStepReached("legacy placed");
    prepared = RestoredDiaryPath(note);
    const int fd =
        ::open(prepared.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int failure = errno;
      prepared.clear();  // not ours to remove
      return fail(failure);
    }
    ::close(fd);
  }

  int version = 0;
  {
    CWaitCursorGuard wait;
    std::string message;
    if (!PrepareRestoredDiary(prepared, legacy, version, message)) return undo(message);
  }
  RestoreStepReached("prepared");

  // The old diary keeps a second name under the note, its own journal played
  // back into it first; then one rename puts the whole restored diary in its
  // place.
  if (!SettleDiaryJournal(database)) return fail(EBUSY);
  if (FileExists(database)) error = KeepUnder(database, KeptDiaryPath(note));
  if (error != 0) return fail(error);
  RestoreStepReached("kept aside");
  if (::rename(prepared.c_str(), database.c_str()) != 0) return fail(errno);
  prepared.clear();
  placed = true;
  SyncFolder(folder);
  RestoreStepReached("replaced");

  int opened = 0;
  {
    const int converted = m_nLastConvertResult;
    int reopened = 0;
    CConversionFailureReportedByCaller reportedHere;
    opened = OpenDatabase(reopened);
    // The open finds the file converted already; the result stays the restore's.
    m_nLastConvertResult = converted;
  }
  if (!opened) return undo("");
  RestoreStepReached("opened");
  ::unlink(KeptDiaryPath(note).c_str());
  ::unlink(KeptLegacyPath(note).c_str());
  ::unlink(note.c_str());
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
