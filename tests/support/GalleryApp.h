// What the galleries share: a program whose frame a developer looks at and
// that, given --screenshot <file.png>, writes a picture of it and exits
// (status 0 when the file was written); the event pump and the PNG writer
// their tests use too. Header only: galleries are programs, not libraries.
#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <clocale>
#include <cstdio>

#include "tests/support/GuiPump.h"

namespace gallery_support {

// Runs the events until the program is idle with every shown top-level
// window painted (see GuiPump.h); `milliseconds` bounds a wait that does not
// get there, which only a busy program reaches.
inline void PumpEvents(int milliseconds) {
  const std::chrono::milliseconds limit(milliseconds < 1000 ? 1000 : milliseconds);
  PumpIdle(limit);
  for (wxWindow* window : wxTopLevelWindows)
    if (window->IsShownOnScreen()) window->Update();
  PumpIdle(limit);
}

// Writes the picture as a PNG file; false when it cannot be written.
inline bool SavePng(const wxImage& image, const wxString& path) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// The gallery program over a frame that has ShowAll() and Capture().
template <class Frame>
class CGalleryApp : public wxApp {
 public:
  void OnInitCmdLine(wxCmdLineParser& parser) override {
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("", "screenshot", "write a screenshot to this PNG file and exit");
  }
  bool OnCmdLineParsed(wxCmdLineParser& parser) override {
    parser.Found("screenshot", &m_screenshot);
    return wxApp::OnCmdLineParsed(parser);
  }

  bool OnInit() override {
    if (!wxApp::OnInit()) return false;
    // Taking a screenshot nobody watches: a failed assertion is reported on
    // standard error instead of waiting in a message box.
    if (!m_screenshot.empty()) wxSetAssertHandler(ReportAssert);
    std::setlocale(LC_NUMERIC, "C");
    m_frame = new Frame();
    m_frame->ShowAll();
    return true;
  }

  int OnRun() override {
    if (m_screenshot.empty()) return wxApp::OnRun();
    // Every window painted before the screen is read.
    PumpEvents(5000);
    const bool saved = SavePng(m_frame->Capture(), m_screenshot);
    if (!saved) std::fprintf(stderr, "cannot write %s\n", m_screenshot.utf8_str().data());
    m_frame->Destroy();
    PumpEvents(50);
    return saved ? 0 : 1;
  }

 private:
  static void ReportAssert(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg) {
    std::fprintf(stderr, "%s(%d): assert \"%s\" failed in %s(): %s\n", file.utf8_str().data(),
                 line, cond.utf8_str().data(), func.utf8_str().data(), msg.utf8_str().data());
  }

  wxString m_screenshot;
  Frame* m_frame = nullptr;
};

}  // namespace gallery_support
