// The viewer's headless tests: a pinned locale (Germany, 24-hour time with
// ":" and no leading zero on hours), the public sample files, and the
// diary's profile keys written as the diary writes them; the legacy data
// source "ZOLM" names the test's own file (none unless a test makes one).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "tests/core/LegacyFixture.h"
#include "tests/devices/HrmTestSupport.h"
#include "tests/support/TestEnv.h"
#include "viewer/FileDoc.h"
#include "viewer/ToolWindowMath.h"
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

// What a person reads in one row of the laps table: heart rate, speed,
// distance and ascent, as shown ("" for none).
struct SLapCells {
  const char *hr, *speed, *distance, *ascent;
};

// The document's laps table against those rows, one trace per lap.
inline void ExpectLapCells(const CFileDoc& doc, const std::vector<SLapCells>& laps) {
  const std::vector<CSampleSetStats>& stats = *doc.GetLapStats();
  ASSERT_EQ(laps.size(), stats.size());
  for (std::size_t i = 0; i < stats.size(); ++i) {
    SCOPED_TRACE("lap " + std::to_string(i + 1));
    const std::vector<std::string> row =
        viewer::FormatLapRow(static_cast<int>(i), stats[i], (*doc.GetLapEndTimes())[i],
                             viewer::LapColumnsOf(doc));
    EXPECT_EQ(laps[i].hr, row[3]);
    EXPECT_EQ(laps[i].speed, row[4]);
    EXPECT_EQ(laps[i].distance, row[5]);
    EXPECT_EQ(laps[i].ascent, row[7]);
  }
}
