// The viewer's headless tests: a pinned locale (Germany, 24-hour time with
// ":" and no leading zero on hours), the public sample files, and the
// diary's profile keys written as the diary writes them; the legacy data
// source "ZOLM" names the test's own file (none unless a test makes one).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "tests/core/LegacyFixture.h"
#include "tests/devices/HrmTestSupport.h"
#include "tests/support/TestEnv.h"
#include "viewer/ViewerState.h"

class ViewerTest : public HrmTest {
 protected:
  void SetUp() override {
    HrmTest::SetUp();
    ViewerState() = CViewerState();
    // Every document reaches for the legacy data source: the driver
    // manager reads the tests' own configuration from the first try, and
    // it stays the same file (the manager may not see a rewrite made
    // within the same second). The data source's file is the test's own.
    WriteLegacyOdbcIni(true);
    PointLegacyDataSourceAt(home().Root() + "/legacy.mdb");
  }
  void TearDown() override {
    ViewerState() = CViewerState();
    HrmTest::TearDown();
  }

  // The diary's key of profile id ("Software\Quorvel\ZOLM\Profiles\<%04d>").
  static HKEY ProfileKey(int id) {
    char sub[16];
    std::snprintf(sub, sizeof sub, "%04d", id);
    HKEY key;
    RegCreateKey(HKEY_CURRENT_USER, std::string("Software\\Quorvel\\ZOLM\\Profiles\\") + sub, key);
    return key;
  }
  static void SetCurrentProfile(int id) {
    HKEY profiles;
    RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", profiles);
    RegSetDword(profiles, "ProfileID", static_cast<DWORD>(id));
  }
  static void SetValue(int id, const std::string& section, const std::string& name, DWORD value) {
    HKEY sectionKey;
    RegCreateKey(ProfileKey(id), section, sectionKey);
    RegSetDword(sectionKey, name, value);
  }
  // A stored REG_DWORD, or -12345 when missing.
  static long long StoredValue(int id, const std::string& section, const std::string& name) {
    HKEY key = ProfileKey(id);
    HKEY sectionKey;
    if (RegOpenKey(key, section, sectionKey) != 0) return -12345;
    DWORD value = 0;
    return RegGetDword(sectionKey, name, value) == RegRead::Ok ? static_cast<std::int32_t>(value)
                                                              : -12345;
  }
  // Profile 3, "Ann", made current as the diary leaves it.
  static void MakeAnn() {
    SetCurrentProfile(3);
    RegSetString(ProfileKey(3), "Name", "Ann");
  }
};
