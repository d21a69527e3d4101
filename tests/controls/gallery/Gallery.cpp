// The gallery program: shows the painted controls in one frame for a
// developer to look at. With --screenshot <file.png> it writes a picture of
// the frame and its dialog and exits (status 0 when the file was written).
#include <wx/app.h>
#include <wx/cmdline.h>

#include <clocale>
#include <cstdio>

#include "tests/controls/gallery/GalleryFrame.h"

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
    m_frame = new gallery::CGalleryFrame();
    m_frame->ShowAll();
    return true;
  }

  int OnRun() override {
    if (m_screenshot.empty()) return wxApp::OnRun();
    // Let every window paint before the screen is read.
    gallery::PumpEvents(800);
    const bool saved = gallery::SavePng(m_frame->Capture(), m_screenshot);
    if (!saved) std::fprintf(stderr, "cannot write %s\n", m_screenshot.utf8_str().data());
    m_frame->Destroy();
    gallery::PumpEvents(50);
    return saved ? 0 : 1;
  }

 private:
  static void ReportAssert(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg) {
    std::fprintf(stderr, "%s(%d): assert \"%s\" failed in %s(): %s\n", file.utf8_str().data(),
                 line, cond.utf8_str().data(), func.utf8_str().data(), msg.utf8_str().data());
  }

  wxString m_screenshot;
  gallery::CGalleryFrame* m_frame = nullptr;
};

wxIMPLEMENT_APP(CGalleryApp);
