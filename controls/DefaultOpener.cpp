#include "controls/DefaultOpener.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <cstring>

#include "platform/Launcher.h"
#include "platform/UiService.h"

namespace {

constexpr int kPollMilliseconds = 100;

// One started xdg-open: asked every tenth of a second until it has ended,
// then gone.
class COpenerWatch : public wxTimer {
 public:
  COpenerWatch(long watch, std::function<void(int)> onFailed)
      : m_watch(watch), m_onFailed(std::move(onFailed)) {}
  ~COpenerWatch() override { EndBusy(); }

  // True once xdg-open has ended (its failure reported).
  bool Poll() {
    int status = 0;
    if (!PollWatchedProgram(m_watch, &status)) {
      if (m_busy && m_clock.Time() >= kOpenerBusyMilliseconds) EndBusy();
      return false;
    }
    EndBusy();
    if (status != 0 && m_onFailed) m_onFailed(status);
    return true;
  }
  void BeginBusy() {
    Ui().BeginWaitCursor();
    m_busy = true;
    m_clock.Start();
  }
  void Notify() override {
    if (!Poll()) return;
    Stop();
    // Not deleted inside its own notification.
    if (wxTheApp) wxTheApp->CallAfter([this] { delete this; });
  }

 private:
  void EndBusy() {
    if (!m_busy) return;
    m_busy = false;
    Ui().EndWaitCursor();
  }

  long m_watch;
  std::function<void(int)> m_onFailed;
  bool m_busy = false;
  wxStopWatch m_clock;
};

}  // namespace

bool OpenWithDefaultProgram(const std::string& path, std::function<void(int status)> onFailed, int* error) {
  long watch = 0;
  if (!LaunchDefaultWatched(path, &watch, error)) return false;
  auto* opener = new COpenerWatch(watch, std::move(onFailed));
  // Most desktops' xdg-open ends at once: asked now first.
  if (opener->Poll()) {
    delete opener;
    return true;
  }
  if (!wxTheApp) {  // no loop to ask in: it runs on unwatched
    ReleaseWatchedProgram(watch);
    delete opener;
    return true;
  }
  opener->BeginBusy();
  opener->Start(kPollMilliseconds);
  return true;
}

std::string DescribeOpenFailure(const std::string& path, int status, int startError) {
  std::string text = path + "\n\nThe file could not be opened: ";
  if (startError != 0)
    return text + "the program that opens files (xdg-open) could not be started (" + std::strerror(startError) +
           ").\n\nInstall xdg-utils, then try again.";
  if (status == kOpenerFoundNoProgram)
    return text + "no program that opens this kind of file is installed.";
  return text + "the program that opens it failed (status " + std::to_string(status) + ").";
}
