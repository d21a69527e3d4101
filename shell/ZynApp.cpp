// The diary's application object (interim start-up).
#include <wx/wx.h>

class CZynApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ZOLM");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(CZynApp);
