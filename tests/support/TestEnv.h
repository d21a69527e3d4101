// The fixture every test starts from: a temporary home (CTempHome), the UI
// responder installed, the clock reset. Derive test fixtures from ZolmTest.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TempHome.h"
#include "tests/support/TestUi.h"

class ZolmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CTempHome& home() { return *home_; }
  CTestUi& ui() { return *ui_; }

 private:
  std::unique_ptr<CTempHome> home_;
  std::unique_ptr<CTestUi> ui_;
};
