// Every key the programs write in the settings store, read from their
// sources, is one the clean-up tool removes: each place that creates a key
// below a store's root, or opens one there for writing, is listed here with
// the key it names, and that key lies in one of the tool's keys or holds
// one of its values. A new place that writes fails the test until it is
// listed, so the tool's list follows the programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cleanup/CleanupTool.h"

namespace fs = std::filesystem;

namespace {

// A place that writes: the file, the key's expression as the code reads,
// and the key it names ("*" for a profile's number); `value`: the only
// value written there, for a key the programs share with others.
struct SSettingsWrite {
  const char* file;
  const char* expression;
  RegRoot root;
  const char* key;
  const char* value = nullptr;
};
constexpr const char* kProfile = "Software\\Quorvel\\ZOLM\\Profiles\\*";
const SSettingsWrite kWrites[] = {
    {"core/system/AppSettings.cpp", "AppKeyPath()", RegRoot::CurrentUser, "SOFTWARE\\Quorvel\\ZOLM"},
    {"core/system/AppSettings.cpp", "AppKeyPath()", RegRoot::LocalMachine, "SOFTWARE\\Quorvel\\ZOLM"},
    {"core/profile/UserProfile.cpp", "kProfilesKeyPath", RegRoot::CurrentUser, "Software\\Quorvel\\ZOLM\\Profiles"},
    {"core/profile/UserProfile.cpp", "GetProfileKeyPath(Id)", RegRoot::CurrentUser, kProfile},
    {"core/profile/UserProfile.cpp", "GetProfileKeyPath(id)", RegRoot::CurrentUser, kProfile},
    {"core/profile/ProfileSecurity.cpp", "GetSecurityKeyPath()", RegRoot::CurrentUser,
     "Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}"},
    {"core/db/SyncJournal.cpp", "path", RegRoot::CurrentUser, kProfile},
    {"viewer/ViewerProfile.cpp", "GetProfileKeyPath(id)", RegRoot::CurrentUser, kProfile},
    {"viewer/ViewerProfile.cpp", "GetProfileKeyPath(m_nId)", RegRoot::CurrentUser, kProfile},
    {"viewer/gui/MainFrame.cpp", "kRecentKey", RegRoot::CurrentUser,
     "Software\\Quorvel\\Quorvel Viewer\\Recent File List"},
    {"viewer/ToolWindowMath.cpp", "std::string(kViewerKey) + \"\\\\\" + section", RegRoot::CurrentUser,
     "Software\\Quorvel\\Quorvel Viewer\\*"},
    {"viewer/Placement.cpp", "kPositionKey", RegRoot::CurrentUser, "Software\\Quorvel\\Quorvel Viewer\\Position"},
    {"controls/MsgBox.cpp", "FlagPath(key)", RegRoot::CurrentUser, "Software\\Quorvel\\Settings\\*"},
    {"controls/MsgBox.cpp", "FlagPath(m_strKey)", RegRoot::CurrentUser, "Software\\Quorvel\\Settings\\*"},
    {"shell/frame/MainFramePN.cpp", "kKitStateKey", RegRoot::CurrentUser, "Software\\Quorvel\\ZOLM\\ProfUIS"},
    {"shell/frame/Themes.cpp", "kKitStateKey", RegRoot::CurrentUser, "Software\\Quorvel\\ZOLM\\ProfUIS"},
    {"shell/frame/MainFrameSync.cpp", "kRunKey", RegRoot::CurrentUser,
     "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Quorvel Tandrel"},
};

struct SFoundWrite {
  std::string file;
  RegRoot root;
  std::string expression;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Each call that creates a key below a root, or opens one there writable
// (a fourth argument that is not false), with the key's expression.
std::vector<SFoundWrite> FoundWrites(const std::string& root) {
  const std::regex call(
      R"(\b(RegCreateKey|RegOpenKey)\(\s*(HKEY_CURRENT_USER|HKEY_LOCAL_MACHINE)\s*,\s*((?:[^;(),]|\([^()]*\))+?)\s*,\s*\w+\s*(?:,\s*(\w+)\s*)?\))");
  std::vector<SFoundWrite> found;
  for (const char* folder : {"app", "charts", "cleanup", "controls", "core", "devices", "diet", "platform",
                             "resources", "shell", "viewer", "views", "workouts"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string file = fs::relative(entry.path(), root).string();
      // The store itself and the clean-up tool, which removes.
      if (file.rfind("platform/Registry", 0) == 0 || file.rfind("cleanup/", 0) == 0) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[1] == "RegOpenKey" && (!m[4].matched || m[4] == "false")) continue;
        const RegRoot rootKey = m[2] == "HKEY_LOCAL_MACHINE" ? RegRoot::LocalMachine : RegRoot::CurrentUser;
        found.push_back({file, rootKey, m[3].str()});
      }
    }
  }
  return found;
}

// Whether the clean-up removes the key (or, for a shared key, the value):
// it lies at or below one of the tool's keys, compared as the store
// compares, without regard to case.
bool CleanedUp(const SSettingsWrite& write) {
  const std::string key = Lower(write.key);
  for (const CleanupKey& k : CleanupKeys()) {
    const std::string removed = Lower(k.key);
    if (k.root == write.root && (key == removed || key.rfind(removed + "\\", 0) == 0)) return !write.value;
  }
  for (const CleanupValue& v : CleanupValues())
    if (v.root == write.root && Lower(v.key) == key && write.value && Lower(v.value) == Lower(write.value))
      return true;
  return false;
}

}  // namespace

TEST(SettingsWrites, EveryKeyTheProgramsWriteIsOneTheCleanUpRemoves) {
  const std::vector<SFoundWrite> found = FoundWrites(ZOLM_SOURCE_DIR);
  ASSERT_GE(found.size(), 15u);
  std::map<std::size_t, int> listedUsed;
  for (const SFoundWrite& w : found) {
    bool listed = false;
    for (std::size_t k = 0; k < std::size(kWrites); ++k)
      if (w.file == kWrites[k].file && w.expression == kWrites[k].expression && w.root == kWrites[k].root) {
        listed = true;
        ++listedUsed[k];
      }
    EXPECT_TRUE(listed) << w.file << ": a key written below "
                        << (w.root == RegRoot::LocalMachine ? "the machine's" : "the user's")
                        << " store's root, " << w.expression
                        << ": list it here with the key it names, and let the clean-up remove it";
  }
  for (std::size_t k = 0; k < std::size(kWrites); ++k) {
    SCOPED_TRACE(std::string(kWrites[k].file) + ": " + kWrites[k].key);
    EXPECT_GE(listedUsed[k], 1) << "no longer written there";
    EXPECT_TRUE(CleanedUp(kWrites[k])) << "left behind by the clean-up";
  }
}
