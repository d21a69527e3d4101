// ZOLMClean: removes the diary's data folder, its default backups and its
// settings keys.
// It has no window of its own: the toolkit is started only for its message
// boxes, and without a display the same steps report on standard error; a
// quiet run shows no box at all: it writes each failure there and its
// closing note on standard output. While the diary or the viewer runs it
// removes nothing. The exit code is 1 when anything could not be removed,
// else 0.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "cleanup/CleanupTool.h"
#include "platform/UiService.h"
#include "platform/gui/SingleInstance.h"
#include "platform/gui/ToolkitGL.h"
#include "platform/gui/WxUiService.h"

namespace {

// The programs' own single-instance locks, taken as they take them.
class CInstanceLocks : public IProgramLocks {
 public:
  ~CInstanceLocks() override {
    // The run may have removed the lock files' folder already: the
    // checker's complaint that its file is gone is no news.
    wxLogNull quiet;
    held_.clear();
  }
  bool Take(const std::string& lockName) override {
    auto instance = std::make_unique<CSingleInstance>(lockName);
    if (instance->Acquire()) {
      held_.push_back(std::move(instance));
      return true;
    }
    return !instance->IsAnotherRunning();
  }

 private:
  std::vector<std::unique_ptr<CSingleInstance>> held_;
};

// Starts the toolkit without handing it our arguments, so that neither it
// nor GTK takes "-q" or anything else for an option of theirs.
bool StartToolkit(char* programName) {
  wxApp::SetInstance(new wxApp());
  int argc = 1;
  char* argv[] = {programName, nullptr};
  CToolkitStartWithoutGL noGL;
  if (!wxEntryStart(argc, argv)) return false;
  // The toolkit set the process locale as it started.
  std::setlocale(LC_NUMERIC, "C");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string commandLine =
      JoinCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  SetAppTitle(kCleanupCaption);

  int code = 0;
  if (IsQuietCommandLine(commandLine)) {
    // Quiet: nothing is asked and no box waits; failures and the closing
    // note are printed.
    CConsoleCleanupReporter reporter(stderr, stdout);
    CInstanceLocks locks;
    code = RunCleanup(commandLine, reporter, &locks);
  } else if (StartToolkit(argc > 0 ? argv[0] : const_cast<char*>("ZOLMClean"))) {
    {
      CWxUiService ui;
      SetUiService(&ui);
      CUiCleanupReporter reporter;
      CInstanceLocks locks;
      code = RunCleanup(commandLine, reporter, &locks);
      SetUiService(nullptr);
    }
    wxEntryCleanup();
  } else {
    CConsoleCleanupReporter reporter(stderr);
    CInstanceLocks locks;
    code = RunCleanup(commandLine, reporter, &locks);
  }
  return code;
}
