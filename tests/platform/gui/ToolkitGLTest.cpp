#include "platform/gui/ToolkitGL.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/TestEnv.h"

namespace {

class ToolkitGL : public ZolmTest {};

std::optional<std::string> GdkGL() {
  const char* value = std::getenv("GDK_GL");
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// This program's toolkit started as the programs start it (tests/support/
// gui_main.cpp): no GL driver came in with the display, a window still draws,
// and the variable did not stay behind for the programs it starts.
TEST_F(ToolkitGL, TheToolkitStartedWithoutTheGLDriver) {
  // A value the user set was kept, and the toolkit did as it says.
  if (GdkGL().value_or("disable") != "disable") GTEST_SKIP() << "GDK_GL set to " << *GdkGL();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "no GL");
  frame->Show();
  frame->Update();
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libGLX"), std::string::npos) << line;
    EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
  }
  frame->Destroy();
  EXPECT_EQ(GdkGL(), std::nullopt);
}

// The guard sets the variable only while it lives, and never over the user's.
TEST_F(ToolkitGL, TheUsersSettingStandsAndTheEnvironmentComesBack) {
  const struct {
    std::optional<std::string> before, during;
  } cases[] = {{std::nullopt, "disable"}, {"always", "always"}, {"", ""}};
  for (const auto& c : cases) {
    if (c.before) {
      ::setenv("GDK_GL", c.before->c_str(), 1);
    } else {
      ::unsetenv("GDK_GL");
    }
    {
      CToolkitStartWithoutGL noGL;
      EXPECT_EQ(GdkGL(), c.during) << c.before.value_or("(unset)");
    }
    EXPECT_EQ(GdkGL(), c.before) << c.before.value_or("(unset)");
  }
  ::unsetenv("GDK_GL");
}
