// The diary's application object: the start-up sequence before the main
// loop, the exit steps after it, and the two commands the application
// answers itself (About and Print Setup).
#pragma once

#include <wx/app.h>

#include <memory>

class CStartup;
class CWxClipboard;

class CZynApp : public wxApp {
 public:
  CZynApp();
  ~CZynApp() override;

  // The toolkit starts without its OpenGL set-up (platform/gui/ToolkitGL.h).
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

  // About (57664) and Print Setup (57606).
  void OnAppAbout();
  void OnFilePrintSetup();

 private:
  std::unique_ptr<CWxClipboard> m_clipboard;
  std::unique_ptr<CStartup> m_startup;
  // Start-up ended before the main loop: OnRun returns at once with
  // m_exitCode (1 when the start was refused or failed) and OnExit still
  // runs the exit steps.
  bool m_endEarly = false;
  int m_exitCode = 0;
};
