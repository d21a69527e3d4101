#include <gtest/gtest.h>

#include "platform/gui/WxUiService.h"
#include "tests/support/TestEnv.h"

namespace {

class WxUiServiceSplashTest : public ZolmTest {};

// The data code closes the start-up picture through the UI service before
// it shows a message; the program's handler does the closing.
TEST_F(WxUiServiceSplashTest, CloseSplashRunsTheInstalledHandlerOnly) {
  CWxUiService service;
  service.CloseSplash();  // nothing installed: nothing happens
  int closed = 0;
  service.SetCloseSplashHandler([&] { ++closed; });
  IUiService& ui = service;
  ui.CloseSplash();
  ui.CloseSplash();
  EXPECT_EQ(closed, 2);
  service.SetCloseSplashHandler({});
  ui.CloseSplash();
  EXPECT_EQ(closed, 2);
}

}  // namespace
