// The viewer's GUI tests: a pinned locale (Germany unless the fixture names
// another) and the viewer's state
// as a fresh start has it, put back after the case.
#pragma once

#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"
#include "viewer/ViewerState.h"

class ViewerGuiTest : public ZolmTest {
 protected:
  explicit ViewerGuiTest(const SLocaleAnswers& answers = SLocaleAnswers::Germany()) : locale_(answers) {}
  void SetUp() override {
    ZolmTest::SetUp();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    ViewerState() = CViewerState();
  }
  void TearDown() override {
    ViewerState() = CViewerState();
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }

  CFixedLocaleProvider locale_;
};
