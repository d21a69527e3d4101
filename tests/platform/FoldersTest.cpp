#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestEnv.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class Folders : public ZolmTest {
 protected:
  std::string Home() { return home().Home(); }
  void WriteUserDirs(const std::string& text) {
    ASSERT_TRUE(EnsureDirectory(home().ConfigHome()));
    WriteFile(home().ConfigHome() + "/user-dirs.dirs", text);
  }
};

}  // namespace

TEST_F(Folders, XdgVariablesAndTheirDefaults) {
  struct Case {
    const char* variable;
    std::string (*get)();
    const char* below;
  } cases[] = {
      {"XDG_DATA_HOME", GetXdgDataHome, "/.local/share"},
      {"XDG_STATE_HOME", GetXdgStateHome, "/.local/state"},
      {"XDG_CONFIG_HOME", GetXdgConfigHome, "/.config"},
      {"XDG_CACHE_HOME", GetXdgCacheHome, "/.cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    const std::string fallback = Home() + c.below;
    ::unsetenv(c.variable);
    EXPECT_EQ(c.get(), fallback);
    ::setenv(c.variable, "", 1);
    EXPECT_EQ(c.get(), fallback);
    ::setenv(c.variable, "relative/folder", 1);
    EXPECT_EQ(c.get(), fallback);
    // A change between two calls is seen by the second.
    ::setenv(c.variable, "/abs/one", 1);
    EXPECT_EQ(c.get(), "/abs/one");
    ::setenv(c.variable, "/abs/two", 1);
    EXPECT_EQ(c.get(), "/abs/two");
    ::setenv("HOME", "/other/home", 1);
    ::unsetenv(c.variable);
    EXPECT_EQ(c.get(), std::string("/other/home") + c.below);
    ::setenv("HOME", Home().c_str(), 1);
  }
}

TEST_F(Folders, RuntimeDirFallsBackToTmp) {
  EXPECT_EQ(GetXdgRuntimeDir(), home().RuntimeDir());
  ::setenv("XDG_RUNTIME_DIR", "run", 1);
  EXPECT_EQ(GetXdgRuntimeDir(), "/tmp");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(GetXdgRuntimeDir(), "/tmp");
}

TEST_F(Folders, HomeFromPasswordDatabaseWhenUnset) {
  struct passwd* pw = ::getpwuid(::getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(GetHomeFolder(), Home());
  ::unsetenv("HOME");
  EXPECT_EQ(GetHomeFolder(), pw->pw_dir);
  ::setenv("HOME", "", 1);
  EXPECT_EQ(GetHomeFolder(), pw->pw_dir);
}

TEST_F(Folders, DocumentsFromVariableThenUserDirsThenDefault) {
  WriteUserDirs(
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n");
  EXPECT_EQ(GetDocumentsFolder(), home().DocumentsDir());
  ::setenv("XDG_DOCUMENTS_DIR", "", 1);
  EXPECT_EQ(GetDocumentsFolder(), Home() + "/Meine Dokumente");
  ::unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(GetDocumentsFolder(), Home() + "/Meine Dokumente");
  ::remove((home().ConfigHome() + "/user-dirs.dirs").c_str());
  EXPECT_EQ(GetDocumentsFolder(), Home() + "/Documents");
}

TEST_F(Folders, PicturesFromVariableThenUserDirsThenDefault) {
  ::unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(GetPicturesFolder(), Home() + "/Pictures");
  WriteUserDirs(
      "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(GetPicturesFolder(), Home() + "/Bilder");
  ::setenv("XDG_PICTURES_DIR", "relative/ignored", 1);
  EXPECT_EQ(GetPicturesFolder(), Home() + "/Bilder");
  ::setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
  EXPECT_EQ(GetPicturesFolder(), "/srv/pictures");
  ::unsetenv("XDG_PICTURES_DIR");
}

TEST_F(Folders, UserDirsLines) {
  ::unsetenv("XDG_DOCUMENTS_DIR");
  struct Case {
    const char* file;
    std::string expected;
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
      {"  XDG_DOCUMENTS_DIR=\"$HOME/A \\\"q\\\"\"\n", Home() + "/A \"q\""},
      {"XDG_DOCUMENTS_DIR=$HOME/Plain\n", Home() + "/Plain"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", Home()},
      {"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/second\"\n", "/second"},
      // Not allowed by the format: ignored for the default.
      {"XDG_DOCUMENTS_DIR=\"Docs\"\n", Home() + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEDOCS\"\n", Home() + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"/unclosed\n", Home() + "/Documents"},
      {"#XDG_DOCUMENTS_DIR=\"/commented\"\n", Home() + "/Documents"},
      {"XDG_DOCUMENTS_DIRX=\"/other\"\n", Home() + "/Documents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteUserDirs(c.file);
    EXPECT_EQ(GetDocumentsFolder(), c.expected);
  }
  // The file is looked for in the configuration folder of the moment.
  ::setenv("XDG_CONFIG_HOME", (home().Root() + "/elsewhere").c_str(), 1);
  EXPECT_EQ(GetDocumentsFolder(), Home() + "/Documents");
}

TEST_F(Folders, JoinPath) {
  struct Case {
    const char *a, *b, *joined;
  } cases[] = {
      {"/a", "b", "/a/b"},    {"/a/", "b", "/a/b"},  {"/a", "/b", "/a/b"},  {"/a//", "//b/c", "/a/b/c"},
      {"/", "b", "/b"},       {"", "b", "b"},        {"/a", "", "/a"},      {"a", "b/", "a/b/"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST_F(Folders, EnsureDirectoryMakesOneLevel) {
  const std::string root = home().Root();
  const std::string dir = root + "/one";
  EXPECT_FALSE(PathExists(dir));
  EXPECT_TRUE(EnsureDirectory(dir, 0700));
  EXPECT_TRUE(IsDirectory(dir));
  struct stat st;
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(EnsureDirectory(dir));  // already there

  EXPECT_FALSE(EnsureDirectory(root + "/missing/two"));
  EXPECT_FALSE(PathExists(root + "/missing"));

  WriteFile(root + "/file", "x");
  EXPECT_TRUE(PathExists(root + "/file"));
  EXPECT_FALSE(IsDirectory(root + "/file"));
  EXPECT_FALSE(EnsureDirectory(root + "/file"));
  EXPECT_FALSE(EnsureDirectory(""));
}

TEST_F(Folders, ProgramFolderAndProgramFiles) {
  const std::string path = GetProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  EXPECT_EQ(::access(path.c_str(), X_OK), 0);
  EXPECT_EQ(JoinPath(GetProgramFolder(), path.substr(path.rfind('/') + 1)), path);
  EXPECT_EQ(FindProgramFile(path.substr(path.rfind('/') + 1)), path);
  EXPECT_EQ(FindProgramFile("no-such-file-of-zolm.dat"), "");

  // <prefix>/bin/zolm finds its files beside it, then in <prefix>/share/zolm.
  const std::string prefix = home().Root() + "/prefix";
  for (const char* dir : {"", "/bin", "/share", "/share/zolm"})
    ASSERT_TRUE(EnsureDirectory(prefix + dir));
  WriteFile(prefix + "/share/zolm/both.png", "s");
  WriteFile(prefix + "/bin/both.png", "b");
  WriteFile(prefix + "/share/zolm/shared.png", "s");
  EXPECT_EQ(FindProgramFileIn(prefix + "/bin", "both.png"), prefix + "/bin/both.png");
  EXPECT_EQ(FindProgramFileIn(prefix + "/bin", "shared.png"), prefix + "/share/zolm/shared.png");
  EXPECT_EQ(FindProgramFileIn(prefix + "/bin/", "shared.png"), prefix + "/share/zolm/shared.png");
  EXPECT_EQ(FindProgramFileIn(prefix + "/bin", "none.png"), "");

  // A loadable module: beside the program, then in <prefix>/lib/zolm.
  EXPECT_EQ(ProgramModulePlaces(prefix + "/bin", "libm.so"),
            (std::vector<std::string>{prefix + "/bin/libm.so", prefix + "/lib/zolm/libm.so"}));
  EXPECT_EQ(ProgramModulePlaces(prefix + "/bin/", "libm.so")[1], prefix + "/lib/zolm/libm.so");
  EXPECT_TRUE(ProgramModulePlaces("", "libm.so").empty());
}
