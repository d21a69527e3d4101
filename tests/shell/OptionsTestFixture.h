// The fixture of the option dialogs: an open diary on profile 1 "Ann", the
// clock on 15 June 2026, a locale with a decimal point, and helpers to show a
// dialog without a modal loop and to read the message boxes.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "platform/Time.h"
#include "tests/core/DocDataFixture.h"

class OptionsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(CTime(2026, 6, 15, 12, 0, 0).GetTime());
    provider_.answers = SLocaleAnswers::UnitedStates();
    provider_.answers.decimalSeparator = ".";
    SetLocaleProvider(&provider_);
    InitLocaleFormats();
    g_currentProfile.LoadSettings();
  }
  void TearDown() override {
    for (wxWindow* window : windows_) window->Destroy();
    wxYield();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }

  // Shows a dialog without a modal loop (its opening runs); destroyed at the end.
  template <class Dialog>
  Dialog* Open(Dialog* dialog) {
    windows_.push_back(dialog);
    dialog->Show();
    return dialog;
  }

  // The texts of the message boxes shown so far, and forgets them.
  std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    ui().boxes.clear();
    return texts;
  }

  // A number from the diary.
  long long Query(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db().GetHandle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  }

  // A health record holding only a weight.
  void StoreHealthWeight(const CTime& date, float kg) {
    CHealth h;
    h.Date = date;
    h.Weight = kg;
    EXPECT_TRUE(db().AddHealth(h));
  }

  static CUserProfile& profile() { return g_currentProfile; }

  CFixedLocaleProvider provider_;
  std::vector<wxWindow*> windows_;
};
