// The start-up reference: the toolkit opens one empty frame and the program
// ends at its first idle event, as the diary does under --exit-when-shown
// once its window shows. Timed beside the diary by run-startup-bench.sh.
#include <wx/app.h>
#include <wx/frame.h>

// Outside an anonymous namespace: the toolkit's macro defines wxGetApp() for
// it, which would otherwise be an unused function of this file alone.
class CEmptyFrameApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ZOLM", wxDefaultPosition, wxSize(1024, 768));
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
