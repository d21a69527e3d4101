// Simulated monitors in temporary folders for the monitor link tests.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "devices/HrmComFactory.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSimulatedMonitor.h"
#include "tests/devices/HrmTestSupport.h"

class HrmMonitorTest : public HrmTest {
 protected:
  void SetUp() override {
    HrmTest::SetUp();
    SetHrmSleepForTesting([this](int ms) { sleeps.push_back(ms); });
    g_hrmState = CHrmMonitorState();
  }
  void TearDown() override {
    SetHrmComForTesting(nullptr);
    SetHrmSleepForTesting(nullptr);
    HrmTest::TearDown();
  }

  // A monitor folder with the given "[Monitor]" lines (and more sections)
  // and the named sample files in exercises/.
  std::string MakeFolder(const std::string& name, const std::string& monitorIni,
                         const std::vector<std::pair<std::string, std::string>>& exercises = {}) {
    std::string folder = TempPath(name);
    mkdir(folder.c_str(), 0777);
    if (!monitorIni.empty()) WriteBytes(folder + "/monitor.ini", monitorIni);
    if (!exercises.empty()) {
      mkdir((folder + "/exercises").c_str(), 0777);
      for (const auto& [sample, as] : exercises)
        WriteBytes(folder + "/exercises/" + as, ReadBytes(SamplePath(sample)));
    }
    return folder;
  }
  // The two public samples, the S710 file first.
  std::string MakeSampleFolder(const std::string& monitorIni = "[Monitor]\nFamily=12\nVariant=34\n") {
    return MakeFolder("monitor", monitorIni,
                      {{"s710-cycling-metric.hrm", "a-s710.hrm"}, {"s410-sample.hrm", "b-s410.hrm"}});
  }
  // A simulated monitor installed as the back end.
  CHrmSimulatedMonitor& Install(const std::string& folder) {
    monitor_ = std::make_unique<CHrmSimulatedMonitor>(folder);
    SetHrmComForTesting(monitor_.get());
    return *monitor_;
  }
  static SHRMLINK InfraredLink() {
    SHRMLINK link;
    link.Size = sizeof link;
    link.Cable = 1;
    return link;
  }
  static bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
  }

  std::vector<int> sleeps;

 private:
  std::unique_ptr<CHrmSimulatedMonitor> monitor_;
};
