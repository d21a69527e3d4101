#include "cleanup/CleanupTool.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Folders.h"
#include "platform/UiService.h"

namespace {

// The viewer writes its own settings under "Quorvel Viewer"; "Quorvel
// Polar" and "Quorvel GPS" are the keys of the two older viewers. The class
// key holds the diary's profile-password switch: left without the password
// file (which goes with the data folder), it would refuse the next diary's
// start as tampered with.
constexpr std::array<CleanupKey, 7> kKeys = {{
    {RegRoot::CurrentUser, "Software\\Quorvel\\ZOLM", "HKCU\\Software\\Quorvel\\ZOLM"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Settings", "HKCU\\Software\\Quorvel\\Settings"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Quorvel GPS", "HKCU\\Software\\Quorvel\\Quorvel GPS"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Quorvel Polar",
     "HKCU\\Software\\Quorvel\\Quorvel Polar"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Quorvel Viewer",
     "HKCU\\Software\\Quorvel\\Quorvel Viewer"},
    {RegRoot::CurrentUser, "Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}",
     "HKCU\\Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}"},
    {RegRoot::LocalMachine, "Software\\Quorvel\\ZOLM", "HKLM\\Software\\Quorvel\\ZOLM"},
}};

// Values the programs write into keys that are not theirs: the diary's sync
// commands register the sync program to start with the session.
constexpr std::array<CleanupValue, 1> kValues = {{
    {RegRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Quorvel Tandrel"},
}};

// The diary's main window class and the viewer's, which name their locks.
constexpr std::array<SGuardedProgram, 2> kGuardedPrograms = {{
    {"Halvetra", "ZOLM_Class"},
    {"Quorvel Viewer", "FileViewER"},
}};

HKEY RootKey(RegRoot root) {
  return root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

const char* ItemWord(ECleanupItem item) {
  switch (item) {
    case ECleanupItem::Folder: return "Folder";
    case ECleanupItem::SettingsKey: return "Settings key";
    case ECleanupItem::SettingsValue: return "Settings value";
    case ECleanupItem::File: break;
  }
  return "File";
}

// What keeps the folders' walk on one file system and notes its first
// failure.
struct SFolderRemoval {
  dev_t device = 0;
  int error = 0;
  std::string failedPath;
  bool failedIsFolder = false;

  void Failed(int err, const std::string& path, bool folder) {
    if (error) return;
    error = err;
    failedPath = path;
    failedIsFolder = folder;
  }
};

// Removes everything in the open folder `fd` (whose path is `path`), each
// entry by its name relative to the folder, so that nothing is reached
// through a link.
void RemoveFolderEntries(int fd, const std::string& path, SFolderRemoval& removal) {
  const int listFd = ::dup(fd);
  DIR* dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
  if (!dir) {
    if (listFd >= 0) ::close(listFd);
    removal.Failed(errno, path, true);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string entryPath = path + "/" + name;
    struct stat info {};
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (!IsAlreadyGone(errno)) removal.Failed(errno, entryPath, false);
      continue;
    }
    const bool folder = S_ISDIR(info.st_mode);
    if (folder) {
      // Another file system mounted here is not the program's to empty.
      if (info.st_dev != removal.device) {
        removal.Failed(EXDEV, entryPath, true);
        continue;
      }
      const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) {
        removal.Failed(errno, entryPath, true);
        continue;
      }
      RemoveFolderEntries(sub, entryPath, removal);
      ::close(sub);
    }
    if (::unlinkat(fd, name.c_str(), folder ? AT_REMOVEDIR : 0) != 0 && !IsAlreadyGone(errno))
      removal.Failed(errno, entryPath, folder);
  }
  ::closedir(dir);
}

// The keys above a removed one that it leaves holding nothing (no value,
// no subkey) go too, nearest first, so the store keeps no empty header of
// the program's; the first that still holds something ends the walk.
void RemoveEmptiedParentKeys(const HKEY& root, std::string_view removed) {
  std::string path(removed);
  for (std::size_t cut = path.rfind('\\'); cut != std::string::npos; cut = path.rfind('\\')) {
    path.resize(cut);
    HKEY parent;
    std::string name;
    if (RegOpenKey(root, path, parent) != 0 || RegEnumKey(parent, 0, name) == 0 ||
        RegEnumValue(parent, 0, name) == 0 || RegDeleteTree(root, path) != 0)
      return;
  }
}

// A box's text as one line: its first blank line becomes firstGap, every
// other line break a blank.
std::string AsOneLine(std::string line, const char* firstGap) {
  if (const std::size_t gap = line.find("\n\n"); gap != std::string::npos) line.replace(gap, 2, firstGap);
  for (std::size_t gap = line.find("\n\n"); gap != std::string::npos; gap = line.find("\n\n", gap))
    line.replace(gap, 2, " ");
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

std::span<const CleanupKey> CleanupKeys() { return kKeys; }

std::span<const CleanupValue> CleanupValues() { return kValues; }

int RemoveCleanupValue(const CleanupValue& value) {
  const HKEY root = RootKey(value.root);
  HKEY key;
  if (int err = RegOpenKey(root, value.key, key, true); err != 0) return err;
  if (int err = RegDeleteValue(key, value.value); err != 0) return err;
  // The key left holding nothing goes, with the keys above it it emptied.
  std::string name;
  if (RegEnumKey(key, 0, name) != 0 && RegEnumValue(key, 0, name) != 0 &&
      RegDeleteTree(root, value.key) == 0)
    RemoveEmptiedParentKeys(root, value.key);
  return 0;
}

std::span<const SGuardedProgram> GuardedPrograms() { return kGuardedPrograms; }

std::string FormatProgramsRunning(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  text += names.size() > 1 ? " are running. Close them first" : " is running. Close it first";
  text += ", then run the clean-up again: nothing was removed.";
  return text;
}

std::string JoinCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) line += ' ';
    line += args[i];
  }
  return line;
}

bool IsQuietCommandLine(std::string_view commandLine) {
  return commandLine.size() >= 2 && (commandLine[0] == '/' || commandLine[0] == '-') &&
         (commandLine[1] == 'q' || commandLine[1] == 'Q');
}

// The name goes in as it is; only the code is formatted, so a long path is
// never cut.
std::string FormatCleanupMessage(std::string_view name, DWORD code, std::string_view reason,
                                 ECleanupItem item) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(code));
  std::string text(name);
  text += "\n\n";
  text += ItemWord(item);
  text += " could not be removed (error ";
  text += hex;
  if (!reason.empty()) {
    text += ": ";
    text += reason;
  }
  text += ')';
  return text;
}

std::string FormatCleanupFailure(std::string_view name, int err, ECleanupItem item) {
  return FormatCleanupMessage(name, static_cast<DWORD>(err), std::strerror(err), item);
}

std::string FormatKeyFailure(const CleanupKey& key, int err) {
  std::string text =
      FormatCleanupFailure(CleanupKeyDisplayName(key), err, ECleanupItem::SettingsKey);
  if (key.root == RegRoot::LocalMachine && (err == EACCES || err == EPERM || err == EROFS))
    text += "\n\nThese are the settings of all users: only an administrator can remove them.";
  return text;
}

std::string CleanupKeyDisplayName(const CleanupKey& key) {
  return std::string(key.key) + " in " + RegHivePath(key.root);
}

// A missing file, a missing folder on its way, or a missing key: nothing to
// remove.
bool IsAlreadyGone(int err) { return err == ENOENT || err == ENOTDIR; }

std::string CleanupFolderPath(const std::string& base, std::string_view tail) {
  if (base.empty()) return "";
  return JoinPath(base, std::string(tail));
}

// The base comes from the environment, so the path is checked as a whole:
// whatever the variable says, only a folder of the program's fixed name can
// go.
bool IsCleanupFolderPath(std::string_view path, std::string_view tail) {
  if (path.empty() || path[0] != '/' || tail.empty()) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.size() <= tail.size()) return false;
  const std::size_t at = path.size() - tail.size();
  if (path.substr(at) != tail || path[at - 1] != '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

int RemoveCleanupFolder(const std::string& path, std::string_view tail, std::string& failedPath,
                        bool& failedIsFolder) {
  if (!IsCleanupFolderPath(path, tail)) return EINVAL;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return IsAlreadyGone(errno) ? 0 : errno;
  if (S_ISLNK(info.st_mode)) {
    // A link goes itself; where it points is left.
    if (::unlink(path.c_str()) == 0 || IsAlreadyGone(errno)) return 0;
    failedPath = path;
    failedIsFolder = false;
    return errno;
  }
  if (!S_ISDIR(info.st_mode)) return 0;
  SFolderRemoval removal;
  removal.device = info.st_dev;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    removal.Failed(errno, path, true);
  } else {
    RemoveFolderEntries(fd, path, removal);
    ::close(fd);
    if (!removal.error && ::rmdir(path.c_str()) != 0 && !IsAlreadyGone(errno))
      removal.Failed(errno, path, true);
  }
  if (removal.error) {
    failedPath = removal.failedPath;
    failedIsFolder = removal.failedIsFolder;
  }
  return removal.error;
}

namespace {

// "a", "a and b", "a, b and c".
std::string JoinAsList(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// Phrases that may hold lists of their own: "a", "a and b", "a, b, and c".
std::string JoinPhrases(const std::vector<std::string>& phrases) {
  if (phrases.size() < 3) return JoinAsList(phrases);
  std::string text;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    if (i) text += i + 1 == phrases.size() ? ", and " : ", ";
    text += phrases[i];
  }
  return text;
}

// What was found, one phrase each, in the order the question names them.
std::vector<std::string> FoundPhrases(const SCleanupFound& found, const char* diary) {
  std::vector<std::string> phrases;
  if (!found.dataFolder.empty())
    phrases.push_back(std::string(diary) + " with everything the program keeps in " + found.dataFolder);
  if (!found.backupFolder.empty()) phrases.push_back("its backups in " + found.backupFolder);
  if (!found.settingsFiles.empty()) phrases.push_back("its settings in " + JoinAsList(found.settingsFiles));
  if (!found.webViewFolders.empty())
    phrases.push_back("what its web pages stored in " + JoinAsList(found.webViewFolders));
  return phrases;
}

}  // namespace

std::string FormatCleanupQuestion(const SCleanupFound& found, const std::string& ownFilesFolder) {
  std::string text = kCleanupQuestion;
  text += "\n\nThis removes " + JoinPhrases(FoundPhrases(found, "the diary")) + ".";
  if (!ownFilesFolder.empty())
    text += "\n\nYour own files (workout files and what you saved for your profiles) stay "
            "in:\n" + ownFilesFolder;
  text += "\n\nBackups you saved in other folders stay there.";
  return text;
}

std::string FormatCleanupNote(ECleanupOutcome outcome, const SCleanupFound& found,
                              const std::string& backupFolder, const std::string& ownFilesFolder) {
  std::string text;
  switch (outcome) {
    case ECleanupOutcome::Failed:
      text = "Not all of Halvetra's data could be removed: the messages before named what was "
             "left.";
      break;
    case ECleanupOutcome::NothingThere:
      text = "There was nothing to remove: Halvetra's diary, its backups in " + backupFolder +
             " and its settings are not there.";
      break;
    case ECleanupOutcome::Removed: {
      std::vector<std::string> phrases = FoundPhrases(found, "Halvetra's diary");
      if (phrases.empty())
        phrases.push_back("Halvetra's data");
      else if (found.dataFolder.empty())
        phrases[0].replace(phrases[0].find("its "), 4, "Halvetra's ");
      text = JoinPhrases(phrases) + (phrases.size() > 1 ? " were removed." : " was removed.");
      break;
    }
  }
  if (!ownFilesFolder.empty())
    text += "\n\nYour own files (workout files and what you saved for your profiles) were left "
            "in:\n" + ownFilesFolder;
  text += "\n\nBackups you saved in other folders were left there.";
  return text;
}

namespace {

// "ZYN", six characters, ".hrm": what the diary names its exercise files.
bool IsTemporaryExercisePath(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  return path.size() > name.size() && path[0] == '/' && name.size() == 13 &&
         name.compare(0, 3, "ZYN") == 0 && name.compare(9, 4, ".hrm") == 0;
}

std::string ReadSmallFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < (1u << 20);)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// Whether something stands at the path (a link counts: it would go).
bool IsThere(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// The files of the settings store that hold any of the tool's keys or
// values, the user's first.
std::vector<std::string> SettingsFilesThere() {
  bool there[2] = {false, false};  // the user's, the machine's
  for (const CleanupKey& key : CleanupKeys()) {
    HKEY opened;
    if (RegOpenKey(RootKey(key.root), key.key, opened) == 0) there[key.root == RegRoot::LocalMachine] = true;
  }
  for (const CleanupValue& value : CleanupValues()) {
    HKEY opened;
    RegValue stored;
    if (RegOpenKey(RootKey(value.root), value.key, opened) == 0 && RegQueryValue(opened, value.value, stored) == 0)
      there[value.root == RegRoot::LocalMachine] = true;
  }
  std::vector<std::string> files;
  if (there[0]) files.push_back(RegHivePath(RegRoot::CurrentUser));
  if (there[1]) files.push_back(RegHivePath(RegRoot::LocalMachine));
  return files;
}

}  // namespace

void RemoveListedTemporaryExercises(const std::string& dataFolder,
                                    std::vector<std::pair<std::string, int>>& failures) {
  const std::string note(kTemporaryExercisesNote);
  std::vector<std::string> notes;
  if (DIR* dir = ::opendir(dataFolder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == note || (name.size() == note.size() + 7 && name.compare(0, note.size(), note) == 0 &&
                           name[note.size()] == '.'))
        notes.push_back(dataFolder + "/" + name);
    }
    ::closedir(dir);
  }
  for (const std::string& listing : notes) {
    const std::string text = ReadSmallFile(listing);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string path = text.substr(start, end - start);
      start = end + 1;
      if (!IsTemporaryExercisePath(path)) continue;
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::unlink(path.c_str()) != 0 && !IsAlreadyGone(errno)) failures.emplace_back(path, errno);
    }
  }
}

bool CUiCleanupReporter::Confirm(const std::string& question) {
  return UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, kCleanupCaption) == IDYES;
}

void CUiCleanupReporter::ReportError(const std::string& text) {
  if (echo_) CConsoleCleanupReporter(echo_).ReportError(text);
  UiMessageBox(text, MB_OK | MB_ICONERROR, kCleanupCaption);
}

void CUiCleanupReporter::ReportDone(const std::string& text) {
  UiMessageBox(text, MB_OK | MB_ICONINFORMATION, kCleanupCaption);
}

bool CConsoleCleanupReporter::Confirm(const std::string& question) {
  std::fprintf(out_,
               "%s: could not ask \"%s\" without a display; nothing was removed. "
               "Start with -q to remove without asking.\n",
               kCleanupCaption, AsOneLine(question, " ").c_str());
  std::fflush(out_);
  return false;
}

// One line per failure: the first blank line of the box becomes a colon.
void CConsoleCleanupReporter::ReportError(const std::string& text) {
  std::fprintf(out_, "%s: %s\n", kCleanupCaption, AsOneLine(text, ": ").c_str());
  std::fflush(out_);
}

void CConsoleCleanupReporter::ReportDone(const std::string& text) {
  std::fprintf(out_, "%s: %s\n", kCleanupCaption, AsOneLine(text, " ").c_str());
  std::fflush(out_);
}

void CConsoleCleanupReporter::ReportQuietDone(const std::string& text) {
  if (!note_) return;
  std::fprintf(note_, "%s: %s\n", kCleanupCaption, AsOneLine(text, " ").c_str());
  std::fflush(note_);
}

int RunCleanup(std::string_view commandLine, ICleanupReporter& reporter, IProgramLocks* locks) {
  const bool quiet = IsQuietCommandLine(commandLine);
  // A running diary would write its settings back as it closes and find
  // its diary gone; the locks stay taken, so none starts while the tool runs.
  if (locks) {
    if (!locks->Take(kCleanupLockName)) {
      reporter.ReportError(kCleanupAlreadyRunning);
      return 1;
    }
    std::vector<std::string> running;
    for (const SGuardedProgram& program : GuardedPrograms())
      if (!locks->Take(program.lockName)) running.push_back(program.name);
    if (!running.empty()) {
      reporter.ReportError(FormatProgramsRunning(running));
      return 1;
    }
  }
  const std::string dataFolder = CleanupFolderPath(GetXdgDataHome(), kDataFolderTail);
  const std::string backupFolder = CleanupFolderPath(GetXdgStateHome(), kBackupFolderTail);
  const std::string ownFiles = CleanupFolderPath(GetDocumentsFolder(), kOwnFilesTail);
  const std::string ownFilesShown = IsDirectory(ownFiles) ? ownFiles : "";
  // The question and the note name only what is there: a backup folder the
  // diary never made is no backup removed.
  SCleanupFound found;
  if (IsThere(dataFolder)) found.dataFolder = dataFolder;
  if (IsThere(backupFolder)) found.backupFolder = backupFolder;
  found.settingsFiles = SettingsFilesThere();
  for (const std::string& base : {GetXdgDataHome(), GetXdgCacheHome()})
    if (const std::string folder = CleanupFolderPath(base, kWebViewFolderTail);
        !folder.empty() && IsDirectory(folder))
      found.webViewFolders.push_back(folder);
  // On a home cleaned before there is nothing to ask about: the note says
  // so at once.
  const bool anythingThere = !found.webViewFolders.empty() || !found.dataFolder.empty() ||
                             !found.backupFolder.empty() || !found.settingsFiles.empty();
  if (!quiet && anythingThere && !reporter.Confirm(FormatCleanupQuestion(found, ownFilesShown)))
    return 0;

  bool failed = false;
  // Whether anything of the program's was there to remove: a run on a home
  // cleaned before says there was nothing.
  bool removedAny = false;
  // Looked up without creating anything; a base folder that does not exist
  // holds nothing of the program's. The program's folders above a removed
  // one go too where nothing else is left in them. `counts`: whether the
  // folder is something of the diary's the note speaks of (the lock folder
  // is not: this run's own locks may have made it).
  const auto removeFolder = [&](const std::string& base, std::string_view tail,
                                bool onlyWhenThere = false, bool counts = true) {
    if (!IsDirectory(base)) return;
    const std::string path = CleanupFolderPath(base, tail);
    struct stat there {};
    const bool looked = ::lstat(path.c_str(), &there) == 0;
    if (onlyWhenThere && !looked && IsAlreadyGone(errno)) return;
    // What RemoveCleanupFolder removes: a folder, or a link in its place.
    const bool present = looked && (S_ISDIR(there.st_mode) || S_ISLNK(there.st_mode));
    std::string failedPath = path;
    bool failedIsFolder = true;
    if (const int err = RemoveCleanupFolder(path, tail, failedPath, failedIsFolder)) {
      reporter.ReportError(FormatCleanupFailure(
          failedPath, err, failedIsFolder ? ECleanupItem::Folder : ECleanupItem::File));
      failed = true;
      return;
    }
    if (present && counts) removedAny = true;
    for (std::string parent = path.substr(0, path.rfind('/')); parent.size() > base.size();
         parent = parent.substr(0, parent.rfind('/')))
      if (::rmdir(parent.c_str()) != 0) break;
  };
  // The exercise files a killed diary left in the temporary folder go
  // before the note that lists them.
  if (IsCleanupFolderPath(dataFolder, kDataFolderTail)) {
    std::vector<std::pair<std::string, int>> failures;
    RemoveListedTemporaryExercises(dataFolder, failures);
    for (const auto& [path, err] : failures) {
      reporter.ReportError(FormatCleanupFailure(path, err));
      failed = true;
    }
  }
  removeFolder(GetXdgDataHome(), kDataFolderTail);
  removeFolder(GetXdgStateHome(), kBackupFolderTail);
  // The toolkit's folders are made only once a page was shown: one that
  // is not there is no failure, whatever its base.
  removeFolder(GetXdgDataHome(), kWebViewFolderTail, true);
  removeFolder(GetXdgCacheHome(), kWebViewFolderTail, true);

  for (const CleanupKey& key : CleanupKeys()) {
    const int err = RegDeleteTree(RootKey(key.root), key.key);
    if (err == 0) {
      removedAny = true;
      RemoveEmptiedParentKeys(RootKey(key.root), key.key);
    } else if (err != ENOENT) {
      reporter.ReportError(FormatKeyFailure(key, err));
      failed = true;
    }
  }
  for (const CleanupValue& value : CleanupValues()) {
    const int err = RemoveCleanupValue(value);
    if (err == 0) {
      removedAny = true;
    } else if (!IsAlreadyGone(err)) {
      reporter.ReportError(FormatCleanupFailure(
          std::string(value.value) + " in " + value.key + " in " + RegHivePath(value.root), err,
          ECleanupItem::SettingsValue));
      failed = true;
    }
  }
  // The user's settings file goes with its lock file once the keys above
  // leave it holding nothing (other programs' keys keep it), and the
  // program's folder it stood in when nothing else is left there. It is
  // removed under its lock, as every writer takes it.
  if (const int err = RegRemoveHiveIfEmpty(RegRoot::CurrentUser); err != 0 && err != ENOTEMPTY) {
    reporter.ReportError(FormatCleanupFailure(RegHivePath(RegRoot::CurrentUser), err));
    failed = true;
  } else if (const std::string hive = RegHivePath(RegRoot::CurrentUser); !err && !hive.empty()) {
    ::rmdir(hive.substr(0, hive.rfind('/')).c_str());
  }
  // The diary's single-instance lock and socket, where it kept them there:
  // last, since the locks this run holds may be in it.
  removeFolder(GetXdgCacheHome(), kRunFolderTail, true, false);

  const ECleanupOutcome outcome = failed       ? ECleanupOutcome::Failed
                                  : removedAny ? ECleanupOutcome::Removed
                                               : ECleanupOutcome::NothingThere;
  const std::string note =
      FormatCleanupNote(outcome, found, backupFolder, IsDirectory(ownFiles) ? ownFiles : "");
  if (quiet)
    reporter.ReportQuietDone(note);
  else
    reporter.ReportDone(note);
  return failed ? 1 : 0;
}
