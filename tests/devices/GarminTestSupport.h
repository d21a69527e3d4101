// Shared pieces of the GPS tests: a fixture with the pinned locale, and a
// simulated device written in its description format.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/LocaleFormat.h"
#include "devices/GarminData.h"
#include "devices/GarminSimulator.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

// The device model the next OpenDevice talks to.
inline std::shared_ptr<CGarminDeviceModel>& TestGarminModel() {
  static std::shared_ptr<CGarminDeviceModel> model;
  return model;
}

inline std::unique_ptr<IGarminTransport> MakeTestGarminTransport() {
  return std::make_unique<CSimulatedGarminTransport>(TestGarminModel());
}

class GarminTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    saved_ = GarminTimeouts();
    GarminTimeouts() = SGarminTimeouts{10, 300, 1500};
    SetGarminTransportFactoryForTest(&MakeTestGarminTransport);
  }
  void TearDown() override {
    SetGarminTransportFactoryForTest(nullptr);
    TestGarminModel().reset();
    GarminTimeouts() = saved_;
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }

  // Installs a device with this description for the next open.
  std::shared_ptr<CGarminDeviceModel> Device(const std::string& description) {
    auto model = std::make_shared<CGarminDeviceModel>();
    std::string error;
    EXPECT_TRUE(model->Parse(description, error)) << error;
    TestGarminModel() = model;
    return model;
  }

  CFixedLocaleProvider locale_;
  SGarminTimeouts saved_;
};

// A device that announces the usual data types, without holdings.
inline const char* kGarminHeader =
    "product id=484 version=310\n"
    "description Trail Runner 305\n"
    "protocols P000 L001 A010 A100 D100 A1000 D1009 A906 D1015 A302 D311 D304\n";
