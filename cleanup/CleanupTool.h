// The clean-up tool's steps: after asking (unless told to be quiet) it
// removes the diary's data folder (the diary, the legacy database file, the
// program's leftovers), the backups in their default folder, what the
// diary's web view stored and cached, and the
// settings keys of the diary (with its profile-password switch), of its
// viewer and of two older viewers,
// reporting every failure and going on. Something that does not exist is
// already gone, which is the goal: it is no failure and shows nothing. A run
// that asked ends with a note of what was removed and which folders holding
// the user's own files were left.
//
// It deletes nothing else: the folders are formed from the XDG variables
// and fixed names and checked before anything in them is removed, links
// are removed themselves and never followed, no stored value is read, and
// keys go only as the fixed subtrees of CleanupKeys().
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Registry.h"
#include "platform/WinTypes.h"

// Caption of every box, the question, and the error text's format.
inline constexpr const char* kCleanupCaption = "Halvetra";
// Its first line names what goes: the tool keeps the user's own files.
inline constexpr const char* kCleanupQuestion =
    "Do you want to remove Halvetra's diary, its settings and the backups in its own backup "
    "folder?";

// The diary's data folder, below the application-data folder (it holds the
// legacy database "zolmdb.mdb" too), and the default backup folder, below
// the state folder.
inline constexpr std::string_view kDataFolderTail = "Quorvel/ZOLM";
inline constexpr std::string_view kBackupFolderTail = "Quorvel/ZOLM/Backup";
// The folder of the profiles' own files, below the documents folder.
inline constexpr std::string_view kOwnFilesTail = "Quorvel";
// The folders the diary's web view keeps its stored data and its cache in,
// below the application-data folder and the cache folder: named after the
// program, as the toolkit names them.
inline constexpr std::string_view kWebViewFolderTail = "zolm";
// The folder of the diary's single-instance lock, below the cache folder
// (used where no private runtime folder exists).
inline constexpr std::string_view kRunFolderTail = "Quorvel/zolm-run";
// The note in the data folder that lists the exercise files the diary made
// in the temporary folder for the viewer ("/.../ZYN??????.hrm", one a line);
// a killed diary leaves it, and the files with it.
inline constexpr std::string_view kTemporaryExercisesNote = "TemporaryExercises";

// Removes the files the note (and its temporaries "<note>.XXXXXX", left by
// a kill while it was replaced) in the data folder lists: regular files
// named "ZYN??????.hrm" only, never through a link. Their paths, one per
// file that could not be removed (with its errno), go to `failures`.
void RemoveListedTemporaryExercises(const std::string& dataFolder,
                                    std::vector<std::pair<std::string, int>>& failures);

struct CleanupKey {
  RegRoot root;
  const char* key;          // below the root
  const char* messageName;  // the key's registry-style name
};
// The keys in the order they are deleted.
std::span<const CleanupKey> CleanupKeys();

// A value the programs write into a key that is not theirs alone: only the
// value goes, and the key with it when nothing else is left in it.
struct CleanupValue {
  RegRoot root;
  const char* key;
  const char* value;
};
std::span<const CleanupValue> CleanupValues();
// Removes the value, then its key and the keys above it that this left
// empty. 0, or the errno (ENOENT when the value or its key is not there).
int RemoveCleanupValue(const CleanupValue& value);

// The program's arguments (without the program name) joined by single blanks.
std::string JoinCommandLine(const std::vector<std::string>& args);
// Quiet: at least two characters, "/" or "-" first, "q" or "Q" second.
bool IsQuietCommandLine(std::string_view commandLine);

// What could not be removed, as the message names it.
enum class ECleanupItem { File, Folder, SettingsKey, SettingsValue };

// "<name>\n\nFile could not be removed (error <code as %08x>)", whole at
// any length of name; with a reason, "(error <code>: <reason>)". A folder
// reads "Folder could not be removed", a key "Settings key could not be
// removed", a value "Settings value could not be removed".
std::string FormatCleanupMessage(std::string_view name, DWORD code, std::string_view reason = {},
                                 ECleanupItem item = ECleanupItem::File);
// The text of a failure to remove `name` with the errno `err`: the format
// above with the system's description of the error.
std::string FormatCleanupFailure(std::string_view name, int err,
                                 ECleanupItem item = ECleanupItem::File);
// The text of a failure to remove a key: a settings key, and where the
// machine-wide store refused the change, that only an administrator can
// remove the settings of all users.
std::string FormatKeyFailure(const CleanupKey& key, int err);
// A key as the user finds it: its path in the settings store and the store's
// file, "Software\Quorvel\ZOLM in /home/u/.config/Quorvel/user.reg".
std::string CleanupKeyDisplayName(const CleanupKey& key);
// Whether a removal's errno means the item was not there (nothing to do).
bool IsAlreadyGone(int err);

// base + "/" + tail ("" for no base).
std::string CleanupFolderPath(const std::string& base, std::string_view tail);
// Whether path may be removed as the folder `tail` names: absolute, no "."
// or ".." component, and ending in exactly "/" + tail.
bool IsCleanupFolderPath(std::string_view path, std::string_view tail);
// Removes the checked folder with everything in it. Links are removed
// themselves, never followed, and nothing on another file system is
// touched; a path that is no folder is left alone. 0 (also when nothing
// was there), EINVAL for a path the check refuses (nothing removed), or
// the errno of the first entry that could not be removed, whose path goes
// to failedPath (and whether it is a folder to failedIsFolder); the rest is
// removed all the same.
int RemoveCleanupFolder(const std::string& path, std::string_view tail, std::string& failedPath,
                        bool& failedIsFolder);

// What of the program's a run found where it looks: each path empty (or
// the list empty) where nothing is there.
struct SCleanupFound {
  std::string dataFolder;
  std::string backupFolder;
  std::vector<std::string> settingsFiles;  // the files holding the program's settings
  std::vector<std::string> webViewFolders;
};

// The question before anything goes: kCleanupQuestion, then what goes, as
// far as it is there (the data folder, the backup folder, the settings with
// their file, the web view's folders), and what stays: the folder of the
// profiles' own files when it exists, and backups saved elsewhere.
std::string FormatCleanupQuestion(const SCleanupFound& found, const std::string& ownFilesFolder);

// What a run that asked found to remove.
enum class ECleanupOutcome {
  Removed,      // everything there went
  NothingThere, // nothing of the program's was there (a home cleaned before)
  Failed,       // something could not be removed
};
// The note that ends a run: what was there and removed (`found`), that
// there was nothing to remove (naming the default backup folder looked in),
// or that not all could be; then the folder of the profiles' own files when
// it exists, which the tool leaves.
std::string FormatCleanupNote(ECleanupOutcome outcome, const SCleanupFound& found,
                              const std::string& backupFolder, const std::string& ownFilesFolder);

// Where the tool asks and reports.
class ICleanupReporter {
 public:
  virtual ~ICleanupReporter() = default;
  // True when the user answered Yes.
  virtual bool Confirm(const std::string& question) = 0;
  virtual void ReportError(const std::string& text) = 0;
  // The note at the end of a run that asked.
  virtual void ReportDone(const std::string& text) = 0;
  // The same note at the end of a quiet run: nothing waits for the user.
  virtual void ReportQuietDone(const std::string&) {}
};

// Through the UI service: the question with Yes and No (No the default,
// so Return keeps everything) and the question icon, each error with OK and the error icon, the note with OK and the
// information icon, all captioned "Halvetra". With an echo stream (a quiet
// run), each error is also written there.
class CUiCleanupReporter : public ICleanupReporter {
 public:
  explicit CUiCleanupReporter(std::FILE* echo = nullptr) : echo_(echo) {}
  bool Confirm(const std::string& question) override;
  void ReportError(const std::string& text) override;
  void ReportDone(const std::string& text) override;

 private:
  std::FILE* echo_;
};

// For a start without a display, and for every quiet run: errors go to
// `out` (standard error), one line each, and since nobody can be asked, the
// question is answered No. A quiet run's closing note goes to `note`
// (standard output) as one line.
class CConsoleCleanupReporter : public ICleanupReporter {
 public:
  explicit CConsoleCleanupReporter(std::FILE* out = stderr, std::FILE* note = stdout)
      : out_(out), note_(note) {}
  bool Confirm(const std::string& question) override;
  void ReportError(const std::string& text) override;
  void ReportDone(const std::string& text) override;
  void ReportQuietDone(const std::string& text) override;

 private:
  std::FILE* out_;
  std::FILE* note_;
};

// A program whose running copy keeps the tool from removing anything: its
// name as the user knows it, and the name of its single-instance lock (its
// main window's class).
struct SGuardedProgram {
  const char* name;
  const char* lockName;
};
// The diary and the viewer: each keeps its settings, and the diary its
// files, open while it runs and writes them back as it closes.
std::span<const SGuardedProgram> GuardedPrograms();

// The programs' single-instance locks, taken for the whole run as each
// program takes its own at its start: a program started meanwhile finds its
// lock held and does not start over what is being removed.
class IProgramLocks {
 public:
  virtual ~IProgramLocks() = default;
  // Takes the lock named `lockName` and holds it until the object ends.
  // False only when a live process holds it (a lock that cannot be made at
  // all keeps no program from starting either, so it stops nothing here).
  virtual bool Take(const std::string& lockName) = 0;
};

// The tool's own lock, taken before the programs' and held to the end: a
// program started meanwhile finds it held and says that the clean-up runs,
// and so does a second run of the tool.
inline constexpr const char* kCleanupLockName = "ZOLMClean";
// A second run's refusal while the first one runs.
inline constexpr const char* kCleanupAlreadyRunning =
    "Halvetra's clean-up tool is running already: answer its question, or wait until it has "
    "ended. This one removed nothing.";

// The refusal while programs run: "<name> is running. Close it first, then
// run the clean-up again: nothing was removed." (two names: "<a> and <b>
// are running. Close them first, ...").
std::string FormatProgramsRunning(const std::vector<std::string>& names);

// Runs the steps in order: the question unless quiet, the exercise files
// the data folder's note lists, the data folder (skipped when the
// application-data folder does not exist), the default backup folder, the
// web view's folders, the keys, the single-instance lock's folder, then the
// note (ReportDone, or ReportQuietDone when quiet; it says there was
// nothing to remove when none of it was there). With `locks`, the tool's
// own lock and then the guarded programs' locks are taken first and held to
// the end: while another run of the tool or any of the programs runs,
// nothing is asked or removed, the refusal is reported (one line when
// quiet) and the result is 1. Returns the program's exit code: 0 when
// everything is gone (or the user answered No), 1 when anything could not be
// removed.
int RunCleanup(std::string_view commandLine, ICleanupReporter& reporter,
               IProgramLocks* locks = nullptr);
