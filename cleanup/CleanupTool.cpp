#include "cleanup/CleanupTool.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "platform/Folders.h"
#include "platform/UiService.h"

namespace {

constexpr std::array<CleanupKey, 5> kKeys = {{
    {RegRoot::CurrentUser, "Software\\Quorvel\\ZOLM", "HKCU\\Software\\Quorvel\\ZOLM"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Settings", "HKCU\\Software\\Quorvel\\Settings"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Quorvel GPS", "HKCU\\Software\\Quorvel\\Quorvel GPS"},
    {RegRoot::CurrentUser, "Software\\Quorvel\\Quorvel Polar",
     "HKCU\\Software\\Quorvel\\Quorvel Polar"},
    {RegRoot::LocalMachine, "Software\\Quorvel\\ZOLM", "HKLM\\Software\\Quorvel\\ZOLM"},
}};

HKEY RootKey(RegRoot root) {
  return root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

std::span<const CleanupKey> CleanupKeys() { return kKeys; }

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
std::string FormatCleanupMessage(std::string_view name, DWORD code, std::string_view reason) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(code));
  std::string text(name);
  text += "\n\nFile could not be removed (error ";
  text += hex;
  if (!reason.empty()) {
    text += ": ";
    text += reason;
  }
  text += ')';
  return text;
}

std::string FormatCleanupFailure(std::string_view name, int err) {
  return FormatCleanupMessage(name, static_cast<DWORD>(err), std::strerror(err));
}

std::string CleanupKeyDisplayName(const CleanupKey& key) {
  return std::string(key.key) + " in " + RegHivePath(key.root);
}

// A missing file, a missing folder on its way, or a missing key: nothing to
// remove.
bool IsAlreadyGone(int err) { return err == ENOENT || err == ENOTDIR; }

std::string LegacyDatabasePath(const std::string& appDataFolder) {
  if (appDataFolder.empty()) return "";
  return JoinPath(appDataFolder, std::string(kLegacyDatabaseTail));
}

// The folder comes from the environment, so the path is checked as a whole:
// whatever the folder says, only a file named like the legacy database in
// its own folder can go.
bool IsLegacyDatabasePath(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.size() <= kLegacyDatabaseTail.size()) return false;
  const std::size_t tail = path.size() - kLegacyDatabaseTail.size();
  if (path.substr(tail) != kLegacyDatabaseTail || path[tail - 1] != '/') return false;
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

int RemoveLegacyDatabase(const std::string& path) {
  if (!IsLegacyDatabasePath(path)) return EINVAL;
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

bool CUiCleanupReporter::Confirm(const std::string& question) {
  return UiMessageBox(question, MB_YESNO | MB_ICONQUESTION, kCleanupCaption) == IDYES;
}

void CUiCleanupReporter::ReportError(const std::string& text) {
  if (echo_) CConsoleCleanupReporter(echo_).ReportError(text);
  UiMessageBox(text, MB_OK | MB_ICONERROR, kCleanupCaption);
}

bool CConsoleCleanupReporter::Confirm(const std::string& question) {
  std::fprintf(out_,
               "%s: could not ask \"%s\" without a display; nothing was removed. "
               "Start with -q to remove without asking.\n",
               kCleanupCaption, question.c_str());
  std::fflush(out_);
  return false;
}

// One line per failure: the blank lines of the box become a colon.
void CConsoleCleanupReporter::ReportError(const std::string& text) {
  std::string line = text;
  if (const std::size_t gap = line.find("\n\n"); gap != std::string::npos) line.replace(gap, 2, ": ");
  std::fprintf(out_, "%s: %s\n", kCleanupCaption, line.c_str());
  std::fflush(out_);
}

int RunCleanup(std::string_view commandLine, ICleanupReporter& reporter) {
  if (!IsQuietCommandLine(commandLine) && !reporter.Confirm(kCleanupQuestion)) return 0;

  // Looked up without creating anything; a folder that does not exist
  // holds no legacy file.
  bool failed = false;
  const std::string appData = GetXdgDataHome();
  if (IsDirectory(appData)) {
    const std::string path = LegacyDatabasePath(appData);
    if (const int err = RemoveLegacyDatabase(path); err && !IsAlreadyGone(err)) {
      reporter.ReportError(FormatCleanupFailure(path, err));
      failed = true;
    }
  }

  for (const CleanupKey& key : CleanupKeys()) {
    if (const int err = RegDeleteTree(RootKey(key.root), key.key); err && err != ENOENT) {
      reporter.ReportError(FormatCleanupFailure(CleanupKeyDisplayName(key), err));
      failed = true;
    }
  }
  return failed ? 1 : 0;
}
