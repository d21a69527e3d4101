// The clean-up tool's steps: after asking (unless told to be quiet) it
// removes the diary's legacy database file and the settings keys of the
// diary and of two older viewers, reporting every failure and going on.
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
  const char* messageName;  // as the error text names it
};
// The keys in the order they are deleted.
std::span<const CleanupKey> CleanupKeys();

// The program's arguments (without the program name) joined by single blanks.
std::string JoinCommandLine(const std::vector<std::string>& args);
// Quiet: at least two characters, "/" or "-" first, "q" or "Q" second.
bool IsQuietCommandLine(std::string_view commandLine);

// "<name>\n\nFile could not be removed (error <code as %08x>)", whole at
// any length of name.
std::string FormatCleanupMessage(std::string_view name, DWORD code);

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
class CUiCleanupReporter : public ICleanupReporter {
 public:
  bool Confirm(const std::string& question) override;
  void ReportError(const std::string& text) override;
};

// For a start without a display: errors go to `out` (standard error), and
// since nobody can be asked, the question is answered No.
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
// program's exit code, always 0.
int RunCleanup(std::string_view commandLine, ICleanupReporter& reporter);
