// The diary program: the shell's application object, started once every
// feature folder has registered with the shell's feature table.
#include "app/Features.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/ZynApp.h"

namespace {

class CZolmApp : public CZynApp {
 public:
  bool OnInit() override {
    RegisterAllFeatures(Features());
    return CZynApp::OnInit();
  }
};

}  // namespace

wxIMPLEMENT_APP(CZolmApp);
