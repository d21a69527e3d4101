// The desktop entry and the file types the install puts in place: valid,
// and, installed into a fresh data folder, the three kinds of workout file
// are recognised by name and open in the viewer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int rc = ::pclose(pipe);
    if (status) *status = rc;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool) != ""; }

const std::string kSource = std::string(ZOLM_SOURCE_DIR) + "/viewer/desktop/";

using DesktopFilesTest = ZolmTest;

TEST_F(DesktopFilesTest, EntryIsValidAndOpensTheThreeFileKinds) {
  for (const char* tool : {"desktop-file-validate", "update-mime-database",
                           "update-desktop-database", "xdg-mime", "gio"})
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  int status = -1;
  const std::string report = Shell("desktop-file-validate " + kSource + "ZOLMviewer.desktop", &status);
  EXPECT_EQ(0, status) << report;
  EXPECT_EQ("", report);

  const std::string data = home().Root() + "/xdg-data";
  fs::create_directories(data + "/applications");
  fs::create_directories(data + "/mime/packages");
  fs::copy_file(kSource + "ZOLMviewer.desktop", data + "/applications/ZOLMviewer.desktop");
  fs::copy_file(kSource + "zolm-viewer.xml", data + "/mime/packages/zolm-viewer.xml");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (home().Root() + "/none:/usr/share").c_str(), 1);
  // A desktop whose file types follow the shared database (not `file`).
  ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  Shell("update-mime-database " + data + "/mime");
  Shell("update-desktop-database " + data + "/applications");

  const struct {
    const char* name;
    const char* content;
    const char* type;
  } kinds[] = {{"a.hrm", "[Params]\n", "application/x-zolm-hrm"},
               {"b.HRB", "\x01\x02", "application/x-zolm-hrb"},
               {"c.gpbx", "<x/>\n", "application/x-zolm-gpbx"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string file = home().Root() + "/" + k.name;
    std::ofstream(file) << k.content;
    EXPECT_EQ(k.type, Shell("xdg-mime query filetype " + file));
    EXPECT_EQ("ZOLMviewer.desktop", Shell(std::string("xdg-mime query default ") + k.type));
  }
  ::unsetenv("XDG_CURRENT_DESKTOP");
}

}  // namespace
