// The diary program: the shell's application object, started once every
// feature folder has registered with the shell's feature table.
#include "app/Features.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/ZynApp.h"

// Outside an anonymous namespace: the toolkit's macro defines wxGetApp() for
// it, which would otherwise be an unused function of this file alone.
class CZolmApp : public CZynApp {
 public:
  bool OnInit() override {
    RegisterAllFeatures(Features());
    return CZynApp::OnInit();
  }
};

wxIMPLEMENT_APP(CZolmApp);
