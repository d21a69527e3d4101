// The diary program: the shell's application object, started once every
// feature folder has registered with the shell's feature table.
#include "app/Features.h"
#include "platform/StartHeap.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/ZynApp.h"

// Outside an anonymous namespace: the toolkit's macro defines wxGetApp() for
// it, which would otherwise be an unused function of this file alone.
class CZolmApp : public CZynApp {
 public:
  // Made before the toolkit starts. The start's first 4 MB of new heap (it
  // takes some 6 MB on a ten-year diary) in huge pages: more left the last
  // one partly used, a larger peak for no measurable gain.
  CZolmApp() { ReserveStartHeap(kStartHeapBytes); }

  bool OnInit() override {
    RegisterAllFeatures(Features());
    return CZynApp::OnInit();
  }

 private:
  static constexpr std::size_t kStartHeapBytes = std::size_t{4} << 20;
};

wxIMPLEMENT_APP(CZolmApp);
