// My Profile: the checks in their order, what the controls show, the units
// switch, OK's recomputations and the personal row, Cancel's restore.
#include <gtest/gtest.h>

#include "core/food/EnergyNeed.h"
#include "platform/gui/WxText.h"
#include "shell/options/MyProfileDlg.h"
#include "tests/shell/OptionsTestFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// Drives a real profile dialog without a user: a test fills the fixture's current profile, opens
// the dialog on it, changes controls, then calls the dialog's handlers by hand and compares both
// the fields and the profile afterwards. The profile is shared state, so each test or table row
// starts from Complete() and overrides single values before opening, because the fields are filled
// from the profile at that moment. Message boxes are answered through a queue that must be loaded
// before the handler that raises them, and TakeBoxes() then yields the texts shown.
class MyProfileDlgTest : public OptionsTest {
 protected:
  // A complete metric profile: female, 1985, 70 kg, 175 cm, moderate.
  void Complete() {
    profile().Gender = 0;
    profile().Year = 1985;
    profile().Weight = 70;
    profile().Height = 175;
    profile().ActivityLevel = 1;
    // 1 is metric and 0 English. This only picks the units shown: Weight and Height stay in kg and
    // cm either way.
    profile().PrefUnits = 1;
  }
  CMyProfileDlg* OpenDlg() { return Open(new CMyProfileDlg(nullptr)); }
  // ChangeValue sends no text event, so a handler called next has to read the new text from the
  // field itself.
  static void Type(CNumEdit* edit, const std::string& text) { edit->ChangeValue(ToWx(text)); }
  static std::string Text(wxTextCtrl* edit) { return FromWx(edit->GetValue()); }
};

}  // namespace

// Each rejected row must raise exactly one message and leave the dialog open; each accepted row
// must close it with IDOK and store the year.
TEST_F(MyProfileDlgTest, ChecksRunInOrderAndKeepTheDialogOpen) {
  struct Case {
    int gender;
    const char* year;
    const char* weight;
    const char* h1;
    const char* h2;
    int units;
    int activity;
    const char* message;  // "" accepted
    int stored = 0;       // accepted: the year stored
  };
  const char* kGender = "Please specify your gender.";
  const char* kNoYear = "Please enter your birth year.";
  const char* kBadYear = "Please enter a valid year.";
  const char* kLb = "Please enter a weight between 75 and 500 lb.";
  const char* kKg = "Please enter a weight between 35 and 225 kg.";
  const char* kFeet = "Please specify your height (between 4' and 8')";
  const char* kMetres = "Please specify your height (between 1m 30cm and 2m 60cm)";
  const char* kActivity = "Please specify your activity level.";
  // The rows sit on both sides of each limit: 75 lb passes and 74.9 fails, 2 m 60 passes and 2 m
  // 61 fails. A year of "0" counts as missing, and two digits are expanded, "85" to 1985 and "05"
  // to 2005. An empty weight gets the range message, not one of its own. The year limits 1926 and
  // 2026 depend on the current date the test runs under.
  const Case cases[] = {
      {-1, "1925", "70", "1", "75", 1, 1, kGender},  // the first check wins
      {0, "", "70", "1", "75", 1, 1, kNoYear},
      {0, "0", "70", "1", "75", 1, 1, kNoYear},
      {0, "85", "70", "1", "75", 1, 1, "", 1985},
      {0, "05", "70", "1", "75", 1, 1, "", 2005},
      {0, "1926", "70", "1", "75", 1, 1, "", 1926},
      {0, "1925", "70", "1", "75", 1, 1, kBadYear},
      {0, "2027", "70", "1", "75", 1, 1, kBadYear},
      {1, "1985", "75", "5", "9", 0, 1, "", 1985},
      {1, "1985", "500", "5", "9", 0, 1, "", 1985},
      {1, "1985", "74.9", "5", "9", 0, 1, kLb},
      {1, "1985", "", "5", "9", 0, 1, kLb},
      {1, "1985", "35", "1", "75", 1, 1, "", 1985},
      {1, "1985", "225", "1", "75", 1, 1, "", 1985},
      {1, "1985", "34", "1", "75", 1, 1, kKg},
      {1, "1985", "154", "4", "0", 0, 1, "", 1985},
      {1, "1985", "154", "8", "0", 0, 1, "", 1985},
      {1, "1985", "154", "8", "1", 0, 1, kFeet},
      {1, "1985", "154", "3", "11", 0, 1, kFeet},
      {1, "1985", "70", "1", "30", 1, 1, "", 1985},
      {1, "1985", "70", "2", "60", 1, 1, "", 1985},
      {1, "1985", "70", "2", "61", 1, 1, kMetres},
      {1, "1985", "70", "1", "75", 1, -1, kActivity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.weight + "/" + c.h1 + "'" + c.h2);
    // An accepted row has written its values into the profile, so it is filled afresh before the
    // next one.
    Complete();
    profile().PrefUnits = c.units;
    CMyProfileDlg* dlg = OpenDlg();
    dlg->m_wndGender->SetSelection(c.gender);
    Type(dlg->m_wndYear, c.year);
    Type(dlg->m_wndWeight, c.weight);
    Type(dlg->m_wndHeight1, c.h1);
    Type(dlg->m_wndHeight2, c.h2);
    dlg->m_wndActivity->SetSelection(c.activity);
    // Zero stands for "not closed": a rejected OK must leave it, an accepted one replaces it with
    // IDOK.
    dlg->SetReturnCode(0);
    // Queued before OnOK, since the box opens inside that call, and only for rows that expect one.
    if (*c.message) ui().QueueAnswer(IDOK);
    dlg->OnOK();
    if (*c.message) {
      // Comparing the whole list also proves that checking stops at the first failure: the first
      // row has both no gender and a bad year, yet only the gender message may appear.
      EXPECT_EQ(std::vector<std::string>{c.message}, TakeBoxes());
      EXPECT_EQ(0, dlg->GetReturnCode());
    } else {
      EXPECT_TRUE(TakeBoxes().empty());
      EXPECT_EQ(IDOK, dlg->GetReturnCode());
      EXPECT_EQ(c.stored, profile().Year);
    }
  }
}

TEST_F(MyProfileDlgTest, ShowsWeightAndHeightInTheProfilesUnits) {
  // 70 kg is 154.32 lb, shown as "154" or, with one decimal, "154.3". 175 cm is 68.9 in, which
  // rounds to 69 in, so 5 ft 9 in. A stored 0 means not given and leaves the fields empty instead
  // of showing "0".
  const struct {
    int units;
    int oneDecimal;
    float kg, cm;
    const char* weight;
    const char* h1;
    const char* h2;
    const char* unit;
  } cases[] = {
      {1, 0, 70, 175, "70", "1", "75", "kg"},    {0, 0, 70, 175, "154", "5", "9", "lb"},
      {0, 1, 70, 175, "154.3", "5", "9", "lb"},  {1, 0, 0, 0, "", "", "", "kg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    Complete();
    profile().PrefUnits = c.units;
    profile().Use1DecWithBodyWeight = c.oneDecimal;
    profile().Weight = c.kg;
    profile().Height = c.cm;
    CMyProfileDlg* dlg = OpenDlg();
    EXPECT_EQ(c.weight, Text(dlg->m_wndWeight));
    EXPECT_EQ(c.h1, Text(dlg->m_wndHeight1));
    EXPECT_EQ(c.h2, Text(dlg->m_wndHeight2));
    EXPECT_EQ(c.unit, FromWx(dlg->m_wndUnitLabel->GetLabel()));
    EXPECT_EQ(c.units == 0 ? "ft" : "m", FromWx(dlg->m_wndHeight1Unit->GetLabel()));
    EXPECT_EQ(c.units == 0 ? "in" : "cm", FromWx(dlg->m_wndHeight2Unit->GetLabel()));
    EXPECT_EQ(c.oneDecimal, dlg->m_wndWeightSpin->m_nDecimals);
    // The feet arrows start at 3 although the check refuses anything under 4 ft, so the spin's
    // range is wider than what OK accepts.
    EXPECT_EQ(c.units == 0 ? 3 : 0, dlg->m_wndHeight1Spin->GetMin());
  }
}

TEST_F(MyProfileDlgTest, AStoredGenderShowsAsFemaleUnlessMaleOrNotGiven) {
  // Stored: -1 not given, 1 male, any other value female. A woman's profile
  // opens as "Female" and OK keeps her female without asking again.
  const struct {
    int stored;
    int shown;  // wxNOT_FOUND: nothing chosen
  } cases[] = {{-1, wxNOT_FOUND}, {0, 0}, {1, 1}, {2, 0}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Complete();
    profile().Gender = c.stored;
    CMyProfileDlg* dlg = OpenDlg();
    EXPECT_EQ(c.shown, dlg->m_wndGender->GetSelection());
    // OK would stop here to ask for the gender, and no answer is queued for that box.
    if (c.shown == wxNOT_FOUND) continue;
    dlg->SetReturnCode(0);
    dlg->OnOK();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(IDOK, dlg->GetReturnCode());
    // OK writes back the choice shown, so a stored 2 or 7 comes out as 0.
    EXPECT_EQ(c.shown, profile().Gender);
  }
}

TEST_F(MyProfileDlgTest, TheUnitsComboConvertsAndStaysChangedAfterCancel) {
  Complete();
  CMyProfileDlg* dlg = OpenDlg();
  dlg->m_wndUnits->SetSelection(0);
  // SetSelection sends no event, so the handler is called directly after it, here and in the later
  // switches.
  dlg->OnUnitsChanged();
  EXPECT_EQ("154", Text(dlg->m_wndWeight));
  EXPECT_EQ("5", Text(dlg->m_wndHeight1));
  EXPECT_EQ("9", Text(dlg->m_wndHeight2));
  EXPECT_EQ("lb", FromWx(dlg->m_wndUnitLabel->GetLabel()));
  EXPECT_EQ("ft", FromWx(dlg->m_wndHeight1Unit->GetLabel()));
  EXPECT_EQ("in", FromWx(dlg->m_wndHeight2Unit->GetLabel()));
  EXPECT_EQ(3, dlg->m_wndHeight1Spin->GetMin());
  EXPECT_EQ(8, dlg->m_wndHeight1Spin->GetMax());
  EXPECT_EQ(11, dlg->m_wndHeight2Spin->GetMax());
  // The switch writes the new units into the profile at once, without waiting for OK.
  EXPECT_EQ(0, profile().PrefUnits);

  // 5 ft 10 in becomes 1 m 78 cm, and back.
  Type(dlg->m_wndHeight1, "5");
  Type(dlg->m_wndHeight2, "10");
  // An empty weight must survive the conversion as empty, not turn into "0".
  Type(dlg->m_wndWeight, "");
  dlg->m_wndUnits->SetSelection(1);
  dlg->OnUnitsChanged();
  // 70 in is 177.8 cm, shown as 1 m 78; going back, 178 cm is 70.08 in and rounds to 5 ft 10
  // again.
  EXPECT_EQ("1", Text(dlg->m_wndHeight1));
  EXPECT_EQ("78", Text(dlg->m_wndHeight2));
  EXPECT_EQ("", Text(dlg->m_wndWeight));
  EXPECT_EQ(2, dlg->m_wndHeight1Spin->GetMax());
  EXPECT_EQ(99, dlg->m_wndHeight2Spin->GetMax());
  EXPECT_EQ("m", FromWx(dlg->m_wndHeight1Unit->GetLabel()));
  EXPECT_EQ("cm", FromWx(dlg->m_wndHeight2Unit->GetLabel()));
  dlg->m_wndUnits->SetSelection(0);
  dlg->OnUnitsChanged();
  EXPECT_EQ("5", Text(dlg->m_wndHeight1));
  EXPECT_EQ("10", Text(dlg->m_wndHeight2));

  dlg->OnCancel();
  // The profile was opened as metric, so 0 shows that Cancel leaves the units switched, while
  // weight and height return to their opening values despite the edits above.
  EXPECT_EQ(0, profile().PrefUnits);
  EXPECT_EQ(70.0f, profile().Weight);
  EXPECT_EQ(175.0f, profile().Height);
}

// Feet and inches are rounded for display: the BMI and the energy need of
// an English profile come from the stored height, which only a typed
// height replaces.
TEST_F(MyProfileDlgTest, OkKeepsTheStoredHeightUnlessTheHeightWasTyped) {
  // Reading the rounded fields back would shift the height: 181 cm shows as 5 ft 11 in, which is
  // only 180.34 cm, and 175 cm as 5 ft 9 in, which is 175.26 cm. A typed height is taken as whole
  // inches times 2.54.
  const struct {
    const char* name;
    float stored;
    int unitsAtOpen;
    bool switchToEnglish;
    const char* feet;  // typed, or null
    const char* inches;
    float expected;
  } cases[] = {
      {"metric profile switched to English", 175.0f, 1, true, nullptr, nullptr, 175.0f},
      {"English profile", 181.0f, 0, false, nullptr, nullptr, 181.0f},
      {"English profile, height typed", 181.0f, 0, false, "5", "10", 70 * 2.54f},
      {"switched, then typed", 175.0f, 1, true, "6", "0", 72 * 2.54f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Complete();
    profile().Height = c.stored;
    profile().PrefUnits = c.unitsAtOpen;
    CMyProfileDlg* dlg = OpenDlg();
    if (c.switchToEnglish) {
      dlg->m_wndUnits->SetSelection(0);
      dlg->OnUnitsChanged();
    }
    if (c.feet) {
      Type(dlg->m_wndHeight1, c.feet);
      Type(dlg->m_wndHeight2, c.inches);
    }
    dlg->OnOK();
    EXPECT_EQ(IDOK, dlg->GetReturnCode());
    EXPECT_FLOAT_EQ(c.expected, profile().Height);
    // The expected need is worked out after OnOK, when the profile already holds the height that
    // was kept or typed.
    EXPECT_EQ(CalcDailyEnergyNeed(1, 70), profile().BMR);
  }
}

TEST_F(MyProfileDlgTest, OkKeepsTheWeightDateUnlessTheWeightChanged) {
  Complete();
  // An old date that can't be mistaken for the current time, so any rewrite shows.
  profile().WeightDate = 1000;
  profile().MaxHR = 180;
  CMyProfileDlg* dlg = OpenDlg();
  // Through a units switch and back, the untouched weight stays 70 kg.
  dlg->m_wndUnits->SetSelection(0);
  dlg->OnUnitsChanged();
  dlg->m_wndUnits->SetSelection(1);
  dlg->OnUnitsChanged();
  dlg->OnOK();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  // An exact comparison: 154 lb read back would give about 69.85 kg and count as a changed weight.
  EXPECT_EQ(70.0f, profile().Weight);
  EXPECT_EQ(1000, profile().WeightDate);
  EXPECT_EQ(CalcDailyEnergyNeed(1, 70), profile().BMR);
  EXPECT_EQ(180, profile().MaxHR);

  // OK kept the non-zero 180 above; with 0 it fills in 220 minus the age, which is 41 for a birth
  // year of 1985.
  profile().MaxHR = 0;
  dlg = OpenDlg();
  Type(dlg->m_wndWeight, "72.5");
  dlg->OnOK();
  EXPECT_EQ(72.5f, profile().Weight);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), profile().WeightDate);
  EXPECT_EQ(CalcDailyEnergyNeed(1, 72.5f), profile().BMR);
  EXPECT_EQ(220 - 41, profile().MaxHR);
  // The personal row holds the new values.
  EXPECT_EQ(44, Query("SELECT length(Blob) FROM Typed_Name WHERE Type=7 AND Id=25007"));
  // Loaded into a separate profile with the same Id, so the values must come from the stored row
  // and not from the profile in memory.
  CUserProfile reread;
  reread.Id = profile().Id;
  ASSERT_TRUE(reread.LoadPersonalData());
  EXPECT_EQ(72.5f, reread.Weight);
  EXPECT_EQ(179, reread.MaxHR);
}

TEST_F(MyProfileDlgTest, TheOneDecimalBoxStoresReloadsAndCancelPutsItBack) {
  Complete();
  profile().PrefUnits = 0;
  profile().WeightDate = 1000;
  CMyProfileDlg* dlg = OpenDlg();
  dlg->m_wndGender->SetSelection(1);
  dlg->m_wndOneDecimal->SetValue(true);
  // The click first stores the controls in the profile, which is why the gender chosen above is
  // already 1 before any OK, and then reloads the weight with the new number of decimals.
  dlg->OnOneDecimalClicked();
  EXPECT_EQ("154.3", Text(dlg->m_wndWeight));
  EXPECT_EQ(1, dlg->m_wndWeightSpin->m_nDecimals);
  EXPECT_EQ(1, profile().Gender);
  EXPECT_EQ(1, profile().Use1DecWithBodyWeight);

  // A failing field shows its message; the click still takes effect.
  Type(dlg->m_wndHeight1, "9");
  ui().QueueAnswer(IDOK);
  dlg->m_wndOneDecimal->SetValue(false);
  dlg->OnOneDecimalClicked();
  EXPECT_EQ(std::vector<std::string>{"Please specify your height (between 4' and 8')"}, TakeBoxes());
  EXPECT_EQ("154", Text(dlg->m_wndWeight));
  EXPECT_EQ(0, dlg->m_wndWeightSpin->m_nDecimals);

  // Cancel goes back to the values from opening, not to those the first click stored, so the
  // gender returns to 0 and the weight to exactly 70 kg.
  dlg->OnCancel();
  EXPECT_EQ(0, profile().Gender);
  EXPECT_EQ(0, profile().Use1DecWithBodyWeight);
  EXPECT_EQ(70.0f, profile().Weight);
  EXPECT_EQ(1000, profile().WeightDate);
}

// The arrows step on from the value their field shows: each spin holds its
// field's value (the toolkit greys an arrow at the end of its range, so a
// spin left at its minimum would offer no "-" beside 1985).
TEST_F(MyProfileDlgTest, ArrowsStepFromTheValuesShown) {
  Complete();
  CMyProfileDlg* dlg = OpenDlg();
  // The spins take over their fields' values during idle time, so idle events must run before
  // reading a spin, both after opening and after typing.
  PumpIdle();
  EXPECT_EQ(1985, dlg->m_wndYearSpin->GetValue());
  EXPECT_EQ(1, dlg->m_wndHeight1Spin->GetValue());
  EXPECT_EQ(75, dlg->m_wndHeight2Spin->GetValue());
  // A step on the spin must write its result into the field too, not only move the spin.
  dlg->m_wndYearSpin->Step(-1);
  EXPECT_EQ("1984", Text(dlg->m_wndYear));
  Type(dlg->m_wndHeight2, "80");
  PumpIdle();
  EXPECT_EQ(1984, dlg->m_wndYearSpin->GetValue());
  EXPECT_EQ(80, dlg->m_wndHeight2Spin->GetValue());
}
