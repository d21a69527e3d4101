// The clean-up tool's steps: after asking (unless told to be quiet) it
// removes the diary's legacy database file and the settings keys of the
// diary and of two older viewers, reporting every failure and going on.
// Something that does not exist is already gone, which is the goal: it is
// no failure and shows nothing.
//
// It deletes nothing else: the one file path it forms is checked before it
// is removed, it is removed with unlink alone, no stored value is read, and
// keys go only as the fixed subtrees of CleanupKeys().
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/WinTypes.h"

// Caption of every box, the question, and the error text's format.
inline constexpr const char* kCleanupCaption = "Halvetra";
inline constexpr const char* kCleanupQuestion =
    "Do you want to remove all the data you entered in Halvetra?";

// The legacy database, below the application-data folder.
inline constexpr std::string_view kLegacyDatabaseTail = "Quorvel/ZOLM/zolmdb.mdb";

struct CleanupKey {
  RegRoot root;
  const char* key;          // below the root
  const char* messageName;  // the key's registry-style name
};
// The keys in the order they are deleted.
std::span<const CleanupKey> CleanupKeys();

// The program's arguments (without the program name) joined by single blanks.
std::string JoinCommandLine(const std::vector<std::string>& args);
// Quiet: at least two characters, "/" or "-" first, "q" or "Q" second.
bool IsQuietCommandLine(std::string_view commandLine);

// "<name>\n\nFile could not be removed (error <code as %08x>)", whole at
// any length of name; with a reason, "(error <code>: <reason>)".
std::string FormatCleanupMessage(std::string_view name, DWORD code, std::string_view reason = {});
// The text of a failure to remove `name` with the errno `err`: the format
// above with the system's description of the error.
std::string FormatCleanupFailure(std::string_view name, int err);
// A key as the user finds it: its path in the settings store and the store's
// file, "Software\Quorvel\ZOLM in /home/u/.config/Quorvel/user.reg".
std::string CleanupKeyDisplayName(const CleanupKey& key);
// Whether a removal's errno means the item was not there (nothing to do).
bool IsAlreadyGone(int err);

// The legacy file below an application-data folder ("" for no folder).
std::string LegacyDatabasePath(const std::string& appDataFolder);
// Whether path may be removed: absolute, no "." or ".." component, and
// ending in exactly "/Quorvel/ZOLM/zolmdb.mdb".
bool IsLegacyDatabasePath(std::string_view path);
// Removes the checked path with unlink(2) (a directory is never removed, a
// symbolic link goes itself, never its target). 0, EINVAL for a path the
// check refuses (nothing removed), or unlink's errno.
int RemoveLegacyDatabase(const std::string& path);

// Where the tool asks and reports.
class ICleanupReporter {
 public:
  virtual ~ICleanupReporter() = default;
  // True when the user answered Yes.
  virtual bool Confirm(const std::string& question) = 0;
  virtual void ReportError(const std::string& text) = 0;
};

// Through the UI service: the question with Yes and No and the question
// icon, each error with OK and the error icon, all captioned "Halvetra".
// With an echo stream (a quiet run), each error is also written there.
class CUiCleanupReporter : public ICleanupReporter {
 public:
  explicit CUiCleanupReporter(std::FILE* echo = nullptr) : echo_(echo) {}
  bool Confirm(const std::string& question) override;
  void ReportError(const std::string& text) override;

 private:
  std::FILE* echo_;
};

// For a start without a display: errors go to `out` (standard error), one
// line each, and since nobody can be asked, the question is answered No.
class CConsoleCleanupReporter : public ICleanupReporter {
 public:
  explicit CConsoleCleanupReporter(std::FILE* out = stderr) : out_(out) {}
  bool Confirm(const std::string& question) override;
  void ReportError(const std::string& text) override;

 private:
  std::FILE* out_;
};

// Runs the steps in order: the question unless quiet, the legacy file (skipped
// when the application-data folder does not exist), the keys. Returns the
// program's exit code: 0 when everything is gone (or the user answered No),
// 1 when anything could not be removed.
int RunCleanup(std::string_view commandLine, ICleanupReporter& reporter);
