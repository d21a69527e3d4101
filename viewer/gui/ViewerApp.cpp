#include "viewer/gui/ViewerApp.h"

#include <wx/image.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "core/text/LocaleFormat.h"
#include "platform/UiService.h"
#include "platform/gui/SingleInstance.h"
#include "platform/gui/FontsEarly.h"
#include "platform/gui/ToolkitGL.h"
#include "platform/gui/WxAsserts.h"
#include "platform/gui/WxUiService.h"
#include "viewer/HandOver.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/MainFrame.h"
#include "viewer/gui/ToolWindows.h"
#include "viewer/gui/ViewerIds.h"

namespace viewer {

namespace {

// A viewer started while the clean-up tool runs would write its settings
// back after the tool removed them.
constexpr const char* kCleanupRunningText =
    "Halvetra's clean-up tool (ZOLMClean) is running: it removes the viewer's settings with "
    "Halvetra's diary, its backups and its settings, so Quorvel Viewer does not start now.\n\n"
    "Start Quorvel Viewer again once the clean-up tool has ended.";

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path cwd = std::filesystem::current_path(error);
  return error ? std::string("/") : cwd.string();
}

}  // namespace

CHRMApp::CHRMApp() {
  // Before the toolkit connects to a display: X11 places windows and raises
  // them; Wayland does neither for a program.
  ::setenv("GDK_BACKEND", "x11,*", 0);
}

CHRMApp::~CHRMApp() = default;

bool CHRMApp::Initialize(int& argc, wxChar** argv) {
  {
    CToolkitStartWithoutGL noGL;
    if (!wxApp::Initialize(argc, argv)) return false;
  }
  StartLoadingFontsEarly();
  return true;
}

bool CHRMApp::OnInit() {
  AllowWideWindowIds();  // the command ids reach 57600 and above
  // The toolkit has just set the process locale from the environment.
  std::setlocale(LC_NUMERIC, "C");
  const std::string argument = argc > 1 ? argv[1].utf8_string() : std::string();

  // One viewer per user: the check comes first, and the endpoint listens
  // right after the lock is taken. Requests that arrive meanwhile wait for
  // the main loop.
  m_instance = std::make_unique<CSingleInstance>(kViewerWindowClass);
  if (m_instance->Acquire()) {
    m_instance->SetDataHandler(
        [this](const std::vector<std::uint8_t>& bytes) { HandleHandOver(bytes); });
    m_instance->Listen([this](const std::string& request) {
      if (request == kShowRequest && m_frame) m_frame->BringForward();
    });
  } else if (m_instance->IsAnotherRunning() && CSingleInstance::IsHeldElsewhere(kCleanupToolLockName)) {
    // The clean-up tool holds the viewer's lock: nothing is read or written.
    std::fprintf(stderr, "ZOLMviewer: %s\n", kCleanupRunningText);
    std::fflush(stderr);
    InstallWxUiService();
    SetAppTitle(kViewerTitle);
    UiMessageBox(kCleanupRunningText, MB_OK | MB_ICONEXCLAMATION);
    m_endEarly = true;
    m_exitCode = 1;
    return true;
  } else if (m_instance->IsAnotherRunning() && HandOverToRunningViewer(argument)) {
    m_endEarly = true;
    return true;
  }

  SetAppName(kViewerTitle);
  InstallWxUiService();
  SetAppTitle(kViewerTitle);
  InitLocaleFormats();
  wxInitAllImageHandlers();

  ViewerState().LoadProfile();
  RegisterViewerToolWindows();

  m_frame = new CMainFrame();
  SetTopWindow(m_frame);
  SetUiMainWindow(m_frame);

  if (!argument.empty() && !m_frame->OpenDocumentFile(argument)) {
    // The document told the user; a start for one file that cannot be read
    // ends there, with a failure status.
    m_frame->Destroy();
    m_frame = nullptr;
    SetUiMainWindow(nullptr);
    m_endEarly = true;
    m_exitCode = 1;
    return true;
  }
  m_frame->ShowWithStoredPlacement();
  return true;
}

bool CHRMApp::HandOverToRunningViewer(const std::string& argument) {
  if (argument.empty()) return m_instance->SendRequest(kShowRequest);
  const std::vector<std::uint8_t> message =
      EncodeCopyData(kHandOverTag, BuildHandOverText(argument, CurrentFolder()));
  bool accepted = false;
  return m_instance->SendData(message, accepted);
}

bool CHRMApp::HandleHandOver(const std::vector<std::uint8_t>& bytes) {
  std::string path;
  if (!DecodeCopyData(bytes.data(), bytes.size(), path) || !m_frame) return false;
  m_frame->BringForward();
  const bool opened = m_frame->OpenDocumentFile(path);
  m_frame->BringForward();
  return opened;
}

int CHRMApp::OnRun() {
  if (m_endEarly) {
    // The toolkit skips OnExit when the main loop never ran.
    OnExit();
    return m_exitCode;
  }
  return wxApp::OnRun();
}

int CHRMApp::OnExit() {
  if (m_instance) m_instance->StopListening();
  m_instance.reset();
  SetUiMainWindow(nullptr);
  return wxApp::OnExit();
}

bool CHRMApp::OnExceptionInMainLoop() {
  try {
    throw;
  } catch (const std::exception& e) {
    UiMessageBox(e.what(), MB_OK | MB_ICONERROR);
  } catch (...) {
    UiMessageBox("An unexpected error occurred.", MB_OK | MB_ICONERROR);
  }
  return true;
}

void CHRMApp::ReloadSettings() { ViewerState().ReloadSettings(); }

void CHRMApp::LoadTrainingZones() { ViewerState().LoadTrainingZones(); }

}  // namespace viewer
