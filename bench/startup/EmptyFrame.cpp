// The start-up reference: the toolkit opens one empty frame and the program
// ends at its first idle event, as the diary does under --exit-when-shown
// once its window shows. Timed beside the diary by run-startup-bench.sh.
// With --size WxH the frame has that size (the diary's window's), else
// 1024 x 768.
//
// With --hold it opens no window and stays until it is ended, after saying
// "ready" once the toolkit has connected: the script's stand-in for the
// programs of a desktop session, which keep the X server from resetting
// between the timed runs, as a session does.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstring>

namespace {

// "WxH" with both in 1..10000, else the default size.
wxSize FrameSize(int argc, const wxCmdLineArgsArray& argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i].utf8_str(), "--size") != 0) continue;
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(argv[i + 1].utf8_str(), "%dx%d%c", &width, &height, &end) == 2 &&
        width > 0 && height > 0 && width <= 10000 && height <= 10000)
      return {width, height};
  }
  return {1024, 768};
}

}  // namespace

// Outside an anonymous namespace: the toolkit's macro defines wxGetApp() for
// it, which would otherwise be an unused function of this file alone.
class CEmptyFrameApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc > 1 && std::strcmp(argv[1].utf8_str(), "--hold") == 0) {
      std::printf("ready\n");
      std::fflush(stdout);
      return true;  // no window: the main loop runs until the process is ended
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ZOLM", wxDefaultPosition, FrameSize(argc, argv));
    frame->Show();
    Bind(wxEVT_IDLE, [frame, this](wxIdleEvent&) {
      if (m_closing) return;
      m_closing = true;
      frame->Update();
      frame->Close();
    });
    return true;
  }

 private:
  bool m_closing = false;
};

wxIMPLEMENT_APP_NO_MAIN(CEmptyFrameApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
