// Shared pieces of the exercise-file tests: a fixture with a pinned locale,
// the sample files, and member-by-member comparison of two models.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "core/text/LocaleFormat.h"
#include "devices/HrmFile.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

// Times with ":" and no leading zero on hours, 24-hour clock; dates
// day-first with "." and leading zeros ("20.11.2002").
inline SLocaleAnswers HrmTestLocale() {
  // Answers not overridden below stay as Germany() gives them, so a change there reaches the tests
  // built on HrmTest.
  SLocaleAnswers a = SLocaleAnswers::Germany();
  a.timeSeparator = ":";
  a.hourLeadingZero = false;
  return a;
}

// A sample of the given values, each cast to its field as the reader stores it.
inline SSAMPLE MakeHrmSample(int hr, int speed = 0, int cadence = 0, int altitude = 0, int power = 0,
                             int balance = 0, int pi = 0, int rr = 0) {
  SSAMPLE s;
  // The casts narrow without complaint: an hr of 300 is stored as 300 - 256 = 44. Missing has no
  // parameter and keeps what SSAMPLE itself gives it.
  s.HR = static_cast<std::uint8_t>(hr);
  s.Speed = static_cast<std::uint16_t>(speed);
  s.Cadence = static_cast<std::uint8_t>(cadence);
  s.Altitude = static_cast<std::int16_t>(altitude);
  s.Power = static_cast<std::uint16_t>(power);
  s.Balance = static_cast<std::uint8_t>(balance);
  s.PedallingIndex = static_cast<std::uint8_t>(pi);
  s.RR = static_cast<std::uint16_t>(rr);
  return s;
}

class HrmTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // locale_ is installed before InitLocaleFormats runs, so the formats are set up under the
    // pinned answers.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
  }
  // Undoes SetUp in reverse. The provider pointer is cleared while locale_ still exists; left set,
  // it would dangle once the fixture is destroyed. A derived fixture that overrides this must
  // still call it.
  void TearDown() override {
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }

  static std::string SamplePath(const std::string& name) {
    return std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + name;
  }
  static std::string ReadBytes(const std::string& path) {
    // Binary mode keeps CR LF as two bytes, so comparisons are exact. A file that cannot be opened
    // gives "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes can be read back as
    // soon as the call returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string TempPath(const std::string& name) { return home().Root() + "/" + name; }

  // Opens, reads and closes a .hrm file; the reader's result.
  static bool ReadHrmFile(const std::string& path, CHrmFile& model) {
    // False means either that the file did not open or that ReadHrm refused its content.
    if (!model.OpenExerciseFile(CExerciseFile::modeRead, path)) return false;
    const bool ok = model.ReadHrm();
    model.Close();
    return ok;
  }
  // Writes the model to the path; the file's bytes ("" when writing failed).
  static std::string WriteHrmFile(const std::string& path, CHrmFile& model) {
    if (!model.OpenExerciseFile(CExerciseFile::modeCreateWrite, path)) return "";
    if (!model.WriteHrm()) return "";
    // The bytes come from disk, not from the model, so they are what a later ReadHrmFile on this
    // path parses.
    return ReadBytes(path);
  }

 protected:
  CFixedLocaleProvider locale_{HrmTestLocale()};
};

// googletest finds these overloads by the argument's type and uses them in failure messages.
// Elements 1, 2, 3 would print as {1,2,3}.
inline void PrintTo(const SLAP& lap, std::ostream* os) {
  for (std::size_t i = 0; i < SLAP::kCount; ++i) *os << (i ? "," : "{") << lap[i];
  *os << "}";
}
// int() makes the 8-bit fields print as numbers; streamed directly, a heart rate of 65 would show
// as the letter A.
inline void PrintTo(const SSAMPLE& s, std::ostream* os) {
  *os << "{HR " << int(s.HR) << " speed " << s.Speed << " cad " << int(s.Cadence) << " alt "
      << s.Altitude << " pow " << s.Power << " bal " << int(s.Balance) << " pi "
      << int(s.PedallingIndex) << " rr " << s.RR << " missing " << int(s.Missing) << "}";
}
inline void PrintTo(const SHRLIMIT& l, std::ostream* os) {
  *os << "{" << l.Lower << "-" << l.Upper << " " << l.Durations[0] << "/" << l.Durations[1]
      << "/" << l.Durations[2] << "}";
}

// Header values: everything the [Params] and [Trip] sections carry.
inline void ExpectHeadersEqual(const CHrmFile& a, const CHrmFile& b) {
  EXPECT_EQ(a.m_strVersion, b.m_strVersion);
  EXPECT_EQ(a.m_nMonitor, b.m_nMonitor);
  EXPECT_EQ(a.m_bHR, b.m_bHR);
  EXPECT_EQ(a.m_bSpeed, b.m_bSpeed);
  EXPECT_EQ(a.m_bCadence, b.m_bCadence);
  EXPECT_EQ(a.m_bAltitude, b.m_bAltitude);
  EXPECT_EQ(a.m_bPower, b.m_bPower);
  // Values are compared raw, without converting units: one ride's trip distance is 161 in a metric
  // file and 100 in a US one, and would fail here.
  EXPECT_EQ(a.m_bUSUnits, b.m_bUSUnits);
  EXPECT_EQ(a.m_stStart.wYear, b.m_stStart.wYear);
  EXPECT_EQ(a.m_stStart.wMonth, b.m_stStart.wMonth);
  EXPECT_EQ(a.m_stStart.wDay, b.m_stStart.wDay);
  EXPECT_EQ(a.m_stStart.wHour, b.m_stStart.wHour);
  EXPECT_EQ(a.m_stStart.wMinute, b.m_stStart.wMinute);
  EXPECT_EQ(a.m_stStart.wSecond, b.m_stStart.wSecond);
  // Length is in tenths of a second, interval in seconds: 30 minutes at 5 s is 18000 and 5. An R-R
  // recording holds kRRInterval instead.
  EXPECT_EQ(a.m_nLength, b.m_nLength);
  EXPECT_EQ(a.m_nInterval, b.m_nInterval);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.m_nTimer[i], b.m_nTimer[i]) << "timer " << i + 1;
  EXPECT_EQ(a.m_nMaxHR, b.m_nMaxHR);
  EXPECT_EQ(a.m_nRestHR, b.m_nRestHR);
  EXPECT_EQ(a.m_nVO2max, b.m_nVO2max);
  EXPECT_EQ(a.m_nWeight, b.m_nWeight);
  EXPECT_EQ(a.m_strName, b.m_strName);
  EXPECT_EQ(a.m_nCalories, b.m_nCalories);
  EXPECT_EQ(a.m_nTripDistance, b.m_nTripDistance);
  EXPECT_EQ(a.m_nTripAscent, b.m_nTripAscent);
  EXPECT_EQ(a.m_nTripAvgAltitude, b.m_nTripAvgAltitude);
  EXPECT_EQ(a.m_nTripMaxAltitude, b.m_nTripMaxAltitude);
  // Speeds here are in 1/128 km/h for a metric file: 10.0 km in 50 minutes is 12 km/h, held as
  // 1536.
  EXPECT_EQ(a.m_nTripAvgSpeed, b.m_nTripAvgSpeed);
  EXPECT_EQ(a.m_nTripMaxSpeed, b.m_nTripMaxSpeed);
  EXPECT_EQ(a.m_nTripOdometer, b.m_nTripOdometer);
}

// Limit pairs (lower, upper; durations too when asked).
inline void ExpectLimitsEqual(const CHrmFile& a, const CHrmFile& b, bool durations) {
  // ASSERT keeps the loop from indexing past the shorter list. It leaves only this helper; the
  // caller carries on with its next comparison.
  ASSERT_EQ(a.m_limits.size(), b.m_limits.size());
  for (std::size_t i = 0; i < a.m_limits.size(); ++i) {
    EXPECT_EQ(a.m_limits[i].Lower, b.m_limits[i].Lower) << "pair " << i + 1;
    EXPECT_EQ(a.m_limits[i].Upper, b.m_limits[i].Upper) << "pair " << i + 1;
    if (durations) {
      // Compares whole pairs, so a differing Lower is reported here as well as above.
      EXPECT_EQ(a.m_limits[i], b.m_limits[i]) << "pair " << i + 1;
    }
  }
}

// Laps in elements [0, last].
inline void ExpectLapsEqual(const CHrmFile& a, const CHrmFile& b, std::size_t last = 30) {
  // last is used directly as an index and is included, so it must stay below SLAP::kCount.
  ASSERT_EQ(a.m_laps.size(), b.m_laps.size());
  for (std::size_t i = 0; i < a.m_laps.size(); ++i)
    for (std::size_t k = 0; k <= last; ++k)
      EXPECT_EQ(a.m_laps[i][k], b.m_laps[i][k]) << "lap " << i << " element " << k;
}

// Everything a .hrm file carries: header, limits, laps 0-20, zone limits and
// samples.
inline void ExpectHrmModelsEqual(const CHrmFile& a, const CHrmFile& b) {
  ExpectHeadersEqual(a, b);
  EXPECT_EQ(a.m_strDate, b.m_strDate);
  EXPECT_EQ(a.m_strStartTime, b.m_strStartTime);
  EXPECT_EQ(a.m_strLength, b.m_strLength);
  ExpectLimitsEqual(a, b, true);
  ExpectLapsEqual(a, b, 20);
  EXPECT_EQ(a.m_zoneLimits, b.m_zoneLimits);
  EXPECT_EQ(a.m_samples.size(), b.m_samples.size());
  // EXPECT_TRUE reports only that the samples differ, without printing them; the size check above
  // tells a different count from different values.
  EXPECT_TRUE(a.m_samples == b.m_samples);
}
