// What the galleries share: a program whose frame a developer looks at and
// that, given --screenshot <file.png>, writes a picture of it and exits
// (status 0 when the file was written); the event pump and the PNG writer
// their tests use too. Header only: galleries are programs, not libraries.
#pragma once

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/graphics.h>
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

// What the screen shows in a rectangle (screen coordinates): the pixels as
// the X server holds them, not a drawing made again off-screen. The screen's
// drawing surface keeps a copy of what it last gave out, as if nothing but
// its own drawing could change it; it is told that the screen has changed,
// so that every read gets the pixels of now. (Found at run time: the
// toolkit has the drawing library loaded, and the gallery needs nothing of
// it at build time.)
inline wxImage CaptureScreen(const wxRect& rect) {
  wxBitmap bitmap(rect.width, rect.height, 24);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    using GetTarget = void* (*)(void*);
    using MarkDirty = void (*)(void*);
    static const auto target = reinterpret_cast<GetTarget>(dlsym(RTLD_DEFAULT, "cairo_get_target"));
    static const auto dirty = reinterpret_cast<MarkDirty>(dlsym(RTLD_DEFAULT, "cairo_surface_mark_dirty"));
    wxGraphicsContext* context = screen.GetGraphicsContext();
    if (context != nullptr && context->GetNativeContext() != nullptr && target != nullptr &&
        dirty != nullptr)
      dirty(target(context->GetNativeContext()));
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  return bitmap.ConvertToImage();
}

// A shown window as the screen shows it, written as a PNG file.
inline bool SaveWindowPng(wxWindow* window, const wxString& path) {
  window->Raise();
  PumpEvents(1000);
  return SavePng(CaptureScreen(window->GetScreenRect()), path);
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
