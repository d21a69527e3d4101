// The viewer program: one running viewer per user (a second start hands its
// file over and ends), the diary's current profile read at start, the main
// frame, and the file of the command line.
#pragma once

#include <wx/app.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSingleInstance;

namespace viewer {

class CMainFrame;

// The single-instance name: the old main window's class.
inline constexpr const char* kViewerWindowClass = "FileViewER";

class CHRMApp : public wxApp {
 public:
  CHRMApp();
  ~CHRMApp() override;

  // The toolkit starts without its OpenGL set-up (platform/gui/ToolkitGL.h).
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;
  // An exception that escapes a handler is shown; the program goes on.
  bool OnExceptionInMainLoop() override;

  // The settings re-read from the diary's profile, and the zones reloaded
  // (each new document does both).
  void ReloadSettings();
  void LoadTrainingZones();

  CMainFrame* GetFrame() const { return m_frame; }

  // A data block of the hand-over: the path it names is opened and the
  // frame comes forward. False when the block is refused or the file could
  // not be opened.
  bool HandleHandOver(const std::vector<std::uint8_t>& bytes);

 private:
  // The second start: hands the command line over. True when the running
  // viewer took it (this start then ends).
  bool HandOverToRunningViewer(const std::string& argument);

  std::unique_ptr<CSingleInstance> m_instance;
  CMainFrame* m_frame = nullptr;
  bool m_endEarly = false;
  int m_exitCode = 0;
};

}  // namespace viewer
