// The fixture of the profile tests: a diary file reachable through the
// diary accessor with the data layer on profile 1, a metric locale, and the
// current profile emptied (and restored afterwards); helpers that look into
// the settings store and the personal-data row directly.
#pragma once

#include <optional>
#include <string>

#include "core/db/DiaryAccess.h"
#include "core/profile/UserProfile.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "tests/core/DiaryTest.h"

class ProfileTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    SetDiaryDatabase(&db());
    SetMeasurement(EMeasurement::Metric);
  }
  void TearDown() override {
    SetLocaleProvider(nullptr);
    SetDiaryDatabase(nullptr);
    g_currentProfile = saved_;
    DiaryTest::TearDown();
  }

  static CUserProfile& profile() { return g_currentProfile; }

  void SetMeasurement(EMeasurement measurement) {
    locale_.answers = SLocaleAnswers::Germany();
    locale_.answers.measurement = measurement;
    SetLocaleProvider(&locale_);
  }

  // A key below HKEY_CURRENT_USER, or null.
  static HKEY Key(const std::string& path) {
    HKEY key;
    return RegOpenKey(HKEY_CURRENT_USER, path, key, false) == 0 ? key : HKEY();
  }
  static bool KeyExists(const std::string& path) { return static_cast<bool>(Key(path)); }
  // A DWORD of a profile's section ("" for the profile key itself).
  static std::optional<DWORD> Dword(int id, const std::string& section, const std::string& name) {
    const std::string path = GetProfileKeyPath(id) + (section.empty() ? "" : "\\" + section);
    DWORD value = 0;
    HKEY key = Key(path);
    if (!key || RegGetDword(key, name, value) != RegRead::Ok) return std::nullopt;
    return value;
  }
  static void SetDword(int id, const std::string& section, const std::string& name,
                       DWORD value) {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER,
                              GetProfileKeyPath(id) + (section.empty() ? "" : "\\" + section),
                              key));
    ASSERT_EQ(0, RegSetDword(key, name, value));
  }
  static std::optional<DWORD> ProfilesDword(const std::string& name) {
    DWORD value = 0;
    HKEY key = Key("Software\\Quorvel\\ZOLM\\Profiles");
    if (!key || RegGetDword(key, name, value) != RegRead::Ok) return std::nullopt;
    return value;
  }

  // The personal-data row's Blob ("<none>" without the row).
  std::string PersonalBlob() {
    return QueryText("SELECT Blob FROM Typed_Name WHERE Id=25007 AND Type=7");
  }

 private:
  CUserProfile saved_;
  CFixedLocaleProvider locale_;
};
