// The health editor on a real diary: the weight as entered in either unit,
// the checks, storing, moving and deleting (with forced failures), Cancel's
// question, the BMI and blood-pressure indications, sleep in the old form,
// and the Details page's grids over the two blobs.
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include "diet/health/DailyHealthDlg.h"

#include <gtest/gtest.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/choice.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/DateField.h"
#include "controls/EGridSpin.h"
#include "controls/EGridTimeEdit.h"
#include "controls/EditEx.h"
#include "controls/NumEdit.h"
#include "controls/StaticEx.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/food/EnergyNeed.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/records/HealthBlobs.h"
#include "platform/OleDateTime.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"

namespace {

class DailyHealthDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 175;
    g_currentProfile.Weight = 80;
    g_currentProfile.Year = 1986;
    g_currentProfile.ShowBMI = 1;
    g_currentProfile.ShowBpClass = 1;
    g_currentProfile.PrefMarkers = (1 << 22) - 1;  // every built-in marker tracked
    g_currentProfile.UseEmoticons = 0;
    g_currentProfile.WeightDate = 0;
  }
  void TearDown() override {
    for (wxDialog* d : dialogs_) d->Destroy();
    wxYield();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  CDailyHealthDlg* Open(CDailyHealthDlg* dialog) {
    dialogs_.push_back(dialog);
    dialog->Show();
    PumpIdle();
    return dialog;
  }
  CDailyHealthDlg* New() { return Open(new CDailyHealthDlg(when_, nullptr, &doc())); }
  CDailyHealthDlg* Edit(const CHealth& record) {
    return Open(new CDailyHealthDlg(record, nullptr, &doc()));
  }
  CHealth Stored(const CTime& time) {
    CHealth record;
    EXPECT_TRUE(doc().m_HealthRS.FindHealthAtTime(time, record));
    doc().m_HealthRS.Close();
    return record;
  }
  CHealth StoreRecord(const CTime& time, float weight) {
    CHealth record;
    record.Reset();
    record.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
    record.Date = time;
    record.Weight = weight;
    EXPECT_TRUE(db().StampAndAddHealth(record));
    return Stored(time);
  }
  // Closes an editor at once (its pending focus follow-up goes with it).
  void Discard(CDailyHealthDlg* dialog) {
    dialogs_.erase(std::find(dialogs_.begin(), dialogs_.end(), dialog));
    delete dialog;
  }
  static void Type(wxTextCtrl* edit, const char* text) { edit->SetValue(text); }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }
  std::string HexAt(const char* column, const CTime& time) {
    return QueryText("SELECT hex(" + std::string(column) + ") FROM Health WHERE Date=" +
                     std::to_string(static_cast<double>(COleDateTime(time))));
  }

  CUserProfile saved_;
  std::vector<wxDialog*> dialogs_;
  const CTime when_{2026, 6, 1, 7, 30, 12};
};

TEST(HealthEditorRulesTest, WeightBmiAndIcons) {
  CHealth pounds;
  pounds.Weight = 75.0f / 2.20459f;
  pounds.SetEnteredWeight(75.0f, FALSE);
  EXPECT_EQ("75", FormatEditorWeight(pounds, false, false));
  EXPECT_EQ("34", FormatEditorWeight(pounds, true, false));
  // To the profile's one decimal: 75 lb is 34.02 kg.
  EXPECT_EQ("75.0", FormatEditorWeight(pounds, false, true));
  EXPECT_EQ("34.0", FormatEditorWeight(pounds, true, true));
  CHealth kilos;
  kilos.Weight = 79.5f;
  EXPECT_EQ("79.5", FormatEditorWeight(kilos, true, false));  // no entered weight: Weight in kg
  EXPECT_EQ("175.3", FormatEditorWeight(kilos, false, false));
  kilos.Weight = 0;
  EXPECT_EQ("", FormatEditorWeight(kilos, true, false));
  EXPECT_EQ("", FormatEditorWeight(kilos, true, true));

  CUserProfile p;
  p.Gender = 1;
  p.Height = 175;
  p.Weight = 80;
  p.Year = 1986;
  const struct {
    float weight;
    bool metric;
    float bmi;  // -1: hidden
    int icon;
  } cases[] = {{70, true, 22.9f, 375}, {95, true, 31.0f, 359}, {55, true, 18.0f, 361},
               {85, true, 27.8f, 360}, {34, true, -1, 0},      {226, true, -1, 0},
               {154, false, 22.8f, 375}, {74, false, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    const auto bmi = ComputeWeightBmi(c.weight, c.metric, p);
    if (c.bmi < 0) {
      EXPECT_FALSE(bmi);
      continue;
    }
    ASSERT_TRUE(bmi);
    EXPECT_NEAR(c.bmi, *bmi, 0.001);
    EXPECT_EQ(c.icon, GetBmiIconId(*bmi));
  }
  // Female is any gender but 1 and -1: her BMI is shown as a man's is, as the
  // Journal shows it.
  for (const int gender : {0, 2}) {
    CUserProfile q = p;
    q.Gender = gender;
    const auto bmi = ComputeWeightBmi(70, true, q);
    ASSERT_TRUE(bmi) << gender;
    EXPECT_NEAR(22.9f, *bmi, 0.001) << gender;
  }
  for (int missing = 0; missing < 4; ++missing) {
    CUserProfile q = p;
    if (missing == 0) q.Gender = -1;
    if (missing == 1) q.Height = 0;
    if (missing == 2) q.Weight = 0;
    if (missing == 3) q.Year = 0;
    EXPECT_FALSE(ComputeWeightBmi(70, true, q)) << missing;
  }
}

TEST_F(DailyHealthDlgTest, ANewRecordIsStoredWithTheWeightAsEntered) {
  // The program registers the views' printer as it starts: without one the
  // button waits.
  const CDailyHealthDlg::PrintFunction none;
  CDailyHealthDlg::SetPrintFunction(none);
  CDailyHealthDlg* editor = New();
  EXPECT_EQ("Health", FromWx(editor->GetTitle()));
  EXPECT_EQ(0, editor->m_wndTabs->GetSelection());
  EXPECT_FALSE(editor->m_wndPrint->IsEnabled());  // no print function
  EXPECT_EQ("kg", FromWx(editor->m_General.m_wndWeightUnit->GetLabel()));
  // The custom-field rows wait for their definitions.
  auto* field = dynamic_cast<wxChoice*>(editor->FindWindow(CHealthGeneralDlg::kIdFieldChoice[0]));
  ASSERT_TRUE(field);
  EXPECT_FALSE(field->IsEnabled());

  CHealthGeneralDlg& g = editor->m_General;
  Type(g.m_wndWeight, "79.5");
  EXPECT_TRUE(g.m_wndBmiValue->IsShown());
  EXPECT_EQ("26", FromWx(g.m_wndBmiValue->GetLabel()));  // 175 cm: 25.96, shown 26.0
  EXPECT_EQ("icon 360", FromWx(g.m_wndBmiIcon->GetName()));
  Type(g.m_wndSystolic, "115");
  Type(g.m_wndDiastolic, "75");
  EXPECT_TRUE(g.m_wndBpClass->IsShown());
  EXPECT_EQ("Normal", FromWx(g.m_wndBpClass->GetLabel()));
  EXPECT_EQ(RGB(1, 164, 109), g.m_wndBpClass->m_backColor);
  g.m_wndMood->SetSelection(3);  // "Fine"
  g.m_wndSleepQuality->SetSelection(2);
  g.m_wndSleep->SetTime(7, 15);

  // Leaving the weight field follows the profile's weight up (in memory),
  // but not from a record older than the profile's weight. The BMR the
  // welcome wizard stored, the need from the profile's 80 kg, follows it, so
  // the calculators show the need the Journal uses; one the user typed stays.
  g_currentProfile.ActivityLevel = 1;
  const int wizardBmr = CalcDailyEnergyNeed(1, 80.0f);
  g_currentProfile.BMR = wizardBmr;
  g_currentProfile.WeightDate = static_cast<std::int32_t>(when_.GetTime()) + 60;
  Type(g.m_wndWeight, "79.4");
  editor->OnKillfocusWeight();
  EXPECT_FLOAT_EQ(80.0f, g_currentProfile.Weight);
  EXPECT_EQ(wizardBmr, g_currentProfile.BMR);
  Type(g.m_wndWeight, "79.5");
  g_currentProfile.WeightDate = static_cast<std::int32_t>(when_.GetTime());
  editor->OnKillfocusWeight();
  EXPECT_FLOAT_EQ(79.5f, g_currentProfile.Weight);
  EXPECT_NE(wizardBmr, g_currentProfile.BMR);
  EXPECT_EQ(CalcDailyEnergyNeedOnDate(CTime::GetCurrentTime()), GetProfileBmr());
  g_currentProfile.BMR = 1800;
  for (const char* weight : {"79.6", "79.5"}) {
    Type(g.m_wndWeight, weight);
    editor->OnKillfocusWeight();
  }
  EXPECT_FLOAT_EQ(79.5f, g_currentProfile.Weight);
  EXPECT_EQ(1800, g_currentProfile.BMR);

  // Details: "Waist" 81.5.
  editor->m_wndTabs->SetSelection(1);
  editor->m_Details.m_measureData.SetCellValue(1, 5, CGridValue::R4(81.5f));

  editor->OnOK();
  EXPECT_EQ(IDOK, editor->GetResult());
  EXPECT_TRUE(Boxes().empty());
  const CHealth row = Stored(when_);
  EXPECT_FLOAT_EQ(79.5f, row.Weight);
  EXPECT_EQ(795u, (row.Health_Data >> 16) & 0x7FFFu);
  EXPECT_NE(0u, row.Health_Data & 0x80000000u);
  EXPECT_NE(0u, row.Health_Data & 1u);
  EXPECT_EQ(115, row.BP_Systolic);
  EXPECT_EQ(75, row.BP_Diastolic);
  EXPECT_EQ(2, row.Mood);
  EXPECT_EQ(1, row.Sleep);
  EXPECT_EQ(435, row.Sleep_Hours);
  EXPECT_EQ(when_, row.Date);  // the seconds survive
  ASSERT_EQ(44u, row.Body_Measurements.size());
  float waist = 0;
  std::memcpy(&waist, row.Body_Measurements.data() + 24, 4);
  EXPECT_EQ(81.5f, waist);
  EXPECT_TRUE(row.Blood_Markers.empty());  // all zeros: stored empty

  // A new record left empty stores nothing.
  CDailyHealthDlg* empty = Open(new CDailyHealthDlg(CTime(2026, 6, 2, 8, 0, 0), nullptr, &doc()));
  empty->OnOK();
  EXPECT_EQ(IDCANCEL, empty->GetResult());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Health"));
}

TEST_F(DailyHealthDlgTest, PoundsAreKeptAsEnteredAndShownInEitherUnit) {
  g_currentProfile.PrefUnits = 0;
  CDailyHealthDlg* editor = New();
  EXPECT_EQ("lb", FromWx(editor->m_General.m_wndWeightUnit->GetLabel()));
  editor->Record().Health_Data |= 0x0004;  // a flag bit of another part
  Type(editor->m_General.m_wndWeight, "75");
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  const CHealth row = Stored(when_);
  EXPECT_NEAR(34.0199f, row.Weight, 0.0001);
  EXPECT_EQ(750u, (row.Health_Data >> 16) & 0x7FFFu);
  EXPECT_EQ(0u, row.Health_Data & 0x80000000u);
  EXPECT_EQ(0x4u, row.Health_Data & 0x4u);
  // OK straight from the weight field: the weighing is the profile's weight
  // all the same.
  EXPECT_FLOAT_EQ(row.Weight, g_currentProfile.Weight);
  EXPECT_EQ(when_.GetTime(), g_currentProfile.WeightDate);

  EXPECT_EQ("75", FromWx(Edit(row)->m_General.m_wndWeight->GetValue()));
  g_currentProfile.PrefUnits = 1;
  EXPECT_EQ("34", FromWx(Edit(row)->m_General.m_wndWeight->GetValue()));
}

TEST_F(DailyHealthDlgTest, EachRefusedValueKeepsTheEditorOpenOnItsField) {
  const struct {
    const char* weight;
    const char* fat;
    const char* bpm;
    const char* systolic;
    const char* diastolic;
    const char* message;  // null: accepted
    int focus;
  } cases[] = {
      {"", "100", "", "", "", "Please enter a body fat value between 0 and 100%.",
       CHealthGeneralDlg::kIdBodyFat},
      {"", "99.9", "", "", "", nullptr, 0},
      {"", "0", "30", "", "", nullptr, 0},
      {"", "", "240", "", "", nullptr, 0},
      {"", "", "29", "", "", "Please enter a resting heart rate value between 30 and 240.",
       CHealthGeneralDlg::kIdBpm},
      {"", "", "", "29", "20", "Please enter blood pressure values between 30 and 250.",
       CHealthGeneralDlg::kIdSystolic},
      {"", "", "", "125", "0", "Please enter both blood pressure values.",
       CHealthGeneralDlg::kIdDiastolic},
      {"", "", "", "120", "120",
       "The blood pressure systolic value must be greater than the diastolic value (e.g. \"125 "
       "over 75\").",
       CHealthGeneralDlg::kIdSystolic},
      {"", "", "", "125", "75", nullptr, 0},
      {"30", "", "", "", "", "Please enter a weight between 35 and 225 kg.",
       CHealthGeneralDlg::kIdWeight},
  };
  int minute = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "accepted");
    ui().boxes.clear();
    CDailyHealthDlg* editor =
        Open(new CDailyHealthDlg(CTime(2026, 6, 1, 9, minute++, 0), nullptr, &doc()));
    CHealthGeneralDlg& g = editor->m_General;
    Type(g.m_wndWeight, c.weight);
    Type(g.m_wndBodyFat, c.fat);
    Type(g.m_wndBpm, c.bpm);
    Type(g.m_wndSystolic, c.systolic);
    Type(g.m_wndDiastolic, c.diastolic);
    PumpIdle();
    if (c.message) ui().QueueAnswer(IDOK);
    const bool saved = editor->SaveControls();
    if (!c.message) {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(Boxes().empty());
      Discard(editor);
      continue;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(std::vector<std::string>{c.message}, Boxes());
    PumpIdle();
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus && focus->GetId() == c.focus) << (focus ? focus->GetId() : -1);
    ui().QueueAnswer(IDOK);
    editor->OnOK();
    EXPECT_EQ(0, editor->GetResult());
    Discard(editor);
  }
}

// A blood pressure typed as a user types it: a new weight typed and left
// for the systolic field, whose value is selected and typed over at once,
// "1", "2", "0", then Tab and "84", which land in the diastolic field (the
// systolic field's arrows are no Tab stop). Nothing is refused while the
// digits come (the weight's follow-up, which runs once the focus has moved
// on, checks the weight only) and the record takes 120 over 84; a value out
// of range typed the same way passes the field and is refused on OK, on its
// field.
TEST_F(DailyHealthDlgTest, BloodPressureIsCheckedOnOKNotWhileTyped) {
  CHealth record;
  record.Reset();
  record.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  record.Date = when_;
  record.Weight = 80;
  record.BP_Systolic = 130;
  record.BP_Diastolic = 80;
  ASSERT_TRUE(db().StampAndAddHealth(record));
  CDailyHealthDlg* editor = Edit(Stored(when_));
  PumpShown(editor);
  editor->Raise();
  CTestInput input;
  const auto focus = [&](wxTextCtrl* field) {
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
  };
  const struct {
    const char* weight;
    const char* systolic;
    const char* refused;  // on OK; null: stored
  } cases[] = {
      {"81", "120", nullptr},
      {"82", "25", "Please enter blood pressure values between 30 and 250."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.systolic);
    CHealthGeneralDlg& g = editor->m_General;
    ui().boxes.clear();
    focus(g.m_wndWeight);
    input.Char('A', wxMOD_CONTROL);
    input.Text(c.weight);
    // Into the systolic field, and the digits typed before the program has
    // caught up with the move.
    g.m_wndSystolic->SetFocus();
    g.m_wndSystolic->SelectAll();
    input.Text(c.systolic);
    input.Char(WXK_TAB);
    // Tab goes on to the diastolic field, past the systolic field's arrows,
    // and the next digits land there.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == g.m_wndDiastolic; }))
        << "Tab to the diastolic field";
    input.Char('A', wxMOD_CONTROL);
    input.Text("84");
    PumpIdle();
    EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes().front());
    EXPECT_EQ(c.systolic, FromWx(g.m_wndSystolic->GetValue()));
    EXPECT_FLOAT_EQ(std::stof(c.weight), g_currentProfile.Weight);  // the weight was followed up
    g_currentProfile.Weight = 80;
    if (c.refused) {
      ui().QueueAnswer(IDOK);
      editor->OnOK();
      EXPECT_EQ(0, editor->GetResult());
      EXPECT_EQ(std::vector<std::string>{c.refused}, Boxes());
      PumpIdle();
      EXPECT_EQ(g.m_wndSystolic, wxWindow::FindFocus());
      continue;
    }
    editor->OnOK();
    ASSERT_EQ(IDOK, editor->GetResult());
    EXPECT_EQ(120, Stored(when_).BP_Systolic);
    EXPECT_EQ(84, Stored(when_).BP_Diastolic);
    Discard(editor);
    editor = Edit(Stored(when_));
    PumpShown(editor);
    editor->Raise();
  }
}

TEST_F(DailyHealthDlgTest, ClearingDeletesAndAFailedDeletionStaysOpen) {
  const CTime at(2026, 6, 3, 8, 0, 0);
  const CHealth stored = StoreRecord(at, 80.0f);

  // The deletion fails: the row stays, the editor says so and stays open.
  FailOn("DELETE", "Health");
  CDailyHealthDlg* editor = Edit(stored);
  Type(editor->m_General.m_wndWeight, "");
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  EXPECT_EQ(0, editor->GetResult());
  EXPECT_EQ(std::vector<std::string>{
                "The information could not be stored due to an unexpected system error."},
            Boxes());
  EXPECT_EQ(1, CountAt("Health", at));

  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_Health"));
  editor->OnOK();
  EXPECT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(0, CountAt("Health", at));
}

TEST_F(DailyHealthDlgTest, MovingARecordChecksTheNewTime) {
  const CTime first(2026, 6, 4, 8, 0, 0);
  const CTime second(2026, 6, 4, 9, 0, 0);
  const CHealth record = StoreRecord(first, 80.0f);
  StoreRecord(second, 81.0f);

  CDailyHealthDlg* editor = Edit(record);
  editor->m_General.m_wndTime->SetTime(9, 0);
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  EXPECT_EQ(0, editor->GetResult());
  EXPECT_EQ(std::vector<std::string>{"A health record already exists on the same time. Please "
                                     "enter a different time."},
            Boxes());
  PumpIdle();
  wxWindow* focus = wxWindow::FindFocus();
  EXPECT_TRUE(focus && (focus == editor->m_General.m_wndDate ||
                        focus->GetParent() == editor->m_General.m_wndDate));

  // A failed move leaves the old row as it was.
  ui().boxes.clear();
  editor->m_General.m_wndTime->SetTime(10, 0);
  FailOn("INSERT", "Health");
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  EXPECT_EQ(0, editor->GetResult());
  EXPECT_EQ(std::vector<std::string>{
                "The information could not be stored due to an unexpected system error."},
            Boxes());
  EXPECT_EQ(1, CountAt("Health", first));
  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_Health"));

  editor->OnOK();
  EXPECT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(0, CountAt("Health", first));
  EXPECT_EQ(1, CountAt("Health", CTime(2026, 6, 4, 10, 0, 0)));
}

TEST_F(DailyHealthDlgTest, CancelAsksOnlyAboutRealChanges) {
  const CTime at(2026, 6, 5, 8, 0, 0);
  const CHealth record = StoreRecord(at, 80.0f);

  // Only the time changed: no question.
  CDailyHealthDlg* editor = Edit(record);
  editor->m_General.m_wndTime->SetTime(11, 0);
  editor->OnCancel();
  EXPECT_EQ(IDCANCEL, editor->GetResult());
  EXPECT_TRUE(Boxes().empty());

  // A built-in marker changed: asked; Cancel stays, Yes stores.
  editor = Edit(record);
  editor->m_Details.m_markerData.SetValue(0, 5.5f);  // "Glucose"
  ui().QueueAnswer(IDCANCEL);
  editor->OnCancel();
  EXPECT_EQ(0, editor->GetResult());
  EXPECT_EQ(std::vector<std::string>{"Do you want to save the changes made to this health record?"},
            Boxes());
  ui().QueueAnswer(IDYES);
  editor->OnCancel();
  EXPECT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(5.5f, ReadBuiltinMarker(Stored(at).Blood_Markers, 0).value_or(-1));

  // A weight entered in kg, opened in pounds to one decimal: 68.5 kg shows
  // as 151.0 lb (151.0 lb would be 68.49 kg). Untouched, nothing is asked
  // and OK keeps 68.5 kg as entered; typed again, the pounds are kept.
  ui().boxes.clear();
  g_currentProfile.PrefUnits = 0;
  g_currentProfile.Use1DecWithBodyWeight = 1;
  const CTime kiloAt(2026, 6, 6, 8, 0, 0);
  CHealth kilo = StoreRecord(kiloAt, 68.5f);
  kilo.SetEnteredWeight(68.5f, TRUE);
  ASSERT_TRUE(db().StampAndUpdateHealth(kilo));
  kilo = Stored(kiloAt);
  editor = Edit(kilo);
  EXPECT_EQ("151.0", FromWx(editor->m_General.m_wndWeight->GetValue()));
  editor->OnCancel();
  EXPECT_EQ(IDCANCEL, editor->GetResult());
  EXPECT_TRUE(Boxes().empty());
  editor = Edit(kilo);
  editor->m_General.m_wndBpm->SetValue("61");
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(68.5f, Stored(kiloAt).Weight);
  EXPECT_EQ(kilo.Health_Data >> 16, Stored(kiloAt).Health_Data >> 16);
  editor = Edit(Stored(kiloAt));
  Type(editor->m_General.m_wndWeight, "150.0");
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(1500u, (Stored(kiloAt).Health_Data >> 16) & 0x7FFFu);  // 150.0 lb as typed
  EXPECT_EQ(0u, Stored(kiloAt).Health_Data & 0x80000000u);
  g_currentProfile.PrefUnits = 1;

  // A new record with a value: No closes without a row.
  ui().boxes.clear();
  CDailyHealthDlg* fresh = New();
  Type(fresh->m_General.m_wndBpm, "60");
  ui().QueueAnswer(IDNO);
  fresh->OnCancel();
  EXPECT_EQ(IDCANCEL, fresh->GetResult());
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_EQ(0, CountAt("Health", when_));
}

TEST_F(DailyHealthDlgTest, IndicationsFollowTheSettingsAndTheValues) {
  CDailyHealthDlg* editor = New();
  CHealthGeneralDlg& g = editor->m_General;
  const struct {
    const char* systolic;
    const char* diastolic;
    const char* name;  // null: hidden
    COLORREF color;
  } cases[] = {{"115", "75", "Normal", RGB(1, 164, 109)},
               {"165", "85", "Severe", RGB(236, 62, 64)},
               {"85", "70", "Low", RGB(55, 127, 199)},
               {"260", "80", nullptr, 0}};
  // The badge shown or not, the date field keeps its own width and the
  // page does not move; the badge holds its name whole.
  const wxRect date = g.m_wndDate->GetRect();
  EXPECT_LE(date.width, g.m_wndDate->GetBestSize().x);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.systolic);
    Type(g.m_wndSystolic, c.systolic);
    Type(g.m_wndDiastolic, c.diastolic);
    EXPECT_EQ(c.name != nullptr, g.m_wndBpClass->IsShown());
    EXPECT_EQ(date, g.m_wndDate->GetRect());
    if (!c.name) continue;
    EXPECT_EQ(c.name, FromWx(g.m_wndBpClass->GetLabel()));
    EXPECT_EQ(c.color, g.m_wndBpClass->m_backColor);
    EXPECT_GE(g.m_wndBpClass->GetSize().x, g.m_wndBpClass->GetTextExtent("Elevated").x);
  }
  Type(g.m_wndWeight, "95");
  EXPECT_EQ("31", FromWx(g.m_wndBmiValue->GetLabel()));
  EXPECT_EQ("icon 359", FromWx(g.m_wndBmiIcon->GetName()));
  Type(g.m_wndWeight, "300");
  EXPECT_FALSE(g.m_wndBmiValue->IsShown());

  g_currentProfile.ShowBMI = 0;
  g_currentProfile.ShowBpClass = 0;
  CDailyHealthDlg* off = New();
  Type(off->m_General.m_wndWeight, "70");
  Type(off->m_General.m_wndSystolic, "115");
  Type(off->m_General.m_wndDiastolic, "75");
  EXPECT_FALSE(off->m_General.m_wndBmiValue->IsShown());
  EXPECT_FALSE(off->m_General.m_wndBpClass->IsShown());
}

TEST_F(DailyHealthDlgTest, SleepInTheOldFormAndMoodWithPictures) {
  g_currentProfile.UseEmoticons = 1;
  CHealth old;
  old.Reset();
  old.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  old.Date = CTime(2026, 6, 6, 7, 0, 0);
  old.Health_Data = 0;  // the old form
  old.Sleep = 0x0702;
  old.Mood = 4;
  old.Weight = 70;
  CDailyHealthDlg* editor = Edit(old);
  CHealthGeneralDlg& g = editor->m_General;
  EXPECT_EQ("Disturbed", FromWx(g.m_wndSleepQuality->GetStringSelection()));
  EXPECT_EQ(7, g.m_wndSleep->GetHours());
  EXPECT_EQ(0, g.m_wndSleep->GetMinutes());
  EXPECT_TRUE(g.m_wndMoodPictures->IsShown());
  EXPECT_FALSE(g.m_wndMood->IsShown());
  EXPECT_EQ(5, g.m_wndMoodPictures->GetSelection());
  EXPECT_EQ("Sick", FromWx(g.m_wndMoodPictures->GetStringSelection()));
  // Each face shows on the list's own background: the strip's transparent
  // colour around it is masked out, not drawn as a teal square.
  for (unsigned item = 1; item < g.m_wndMoodPictures->GetCount(); ++item) {
    const wxImage face = g.m_wndMoodPictures->GetItemBitmap(item).ConvertToImage();
    ASSERT_TRUE(face.IsOk()) << item;
    EXPECT_TRUE(face.IsTransparent(0, 17)) << item;
    EXPECT_FALSE(face.IsTransparent(kFaceImageWidth / 2, kFaceImageHeight / 2)) << item;
  }
  ASSERT_TRUE(editor->SaveControls());
  EXPECT_EQ(2, editor->GetRecord().Sleep);
  EXPECT_EQ(420, editor->GetRecord().Sleep_Hours);
  EXPECT_EQ(1u, editor->GetRecord().Health_Data & 1u);
  EXPECT_EQ(4, editor->GetRecord().Mood);
  const std::string pattern = "(" + GetTimeFieldPattern(false) + ")";
  EXPECT_EQ(pattern, FromWx(g.m_wndSleepFormat->GetLabel()));
}

// Profile > Markers chooses the built-in markers the editor lists; one the
// record holds a value of is listed all the same, its value kept.
TEST_F(DailyHealthDlgTest, MarkersListTheTrackedOnesAndThoseWithAValue) {
  CHealth record;
  record.Reset();
  record.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  record.Date = CTime(2026, 6, 8, 7, 0, 0);
  record.BPM = 60;
  EnsureBlobFixedPart(record.Blood_Markers, kBloodMarkersFixedSize);
  WriteBuiltinMarker(record.Blood_Markers, 21, 80.0f);  // Iron, not tracked
  ASSERT_TRUE(db().StampAndAddHealth(record));
  const struct {
    int bits;
    std::vector<std::string> names;
  } cases[] = {
      {3, {"Cholesterol", "Glucose", "Iron"}},  // the default: Glucose and Cholesterol
      {(1 << 4) | (1 << 21), {"Iron", "Triglyceride"}},
      {0, {"Iron"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    g_currentProfile.PrefMarkers = c.bits;
    CDailyHealthDlg* editor = Edit(Stored(record.Date));
    CEGridCtrl* markers = editor->m_Details.m_wndMarkers;
    std::vector<std::string> names;
    for (int row = 0; row < markers->GetItemCount(); ++row) names.push_back(markers->GetItemText(row, 0));
    EXPECT_EQ(c.names, names);
    CGridValue value;
    const int iron = static_cast<int>(std::find(names.begin(), names.end(), "Iron") - names.begin());
    editor->m_Details.m_markerData.GetCellValue(&value, 1, iron);
    EXPECT_EQ(80.0f, value.GetR4());
    editor->OnCancel();
  }
}

TEST_F(DailyHealthDlgTest, DetailsGridsAndUserMarkers) {
  CTypedName ferritin;
  ferritin.Type = 32;
  ferritin.Name = "Ferritin";
  ASSERT_TRUE(AddNewTypedName(db(), ferritin));
  CTypedName retired;
  retired.Type = 32;
  retired.Name = "Retired";
  ASSERT_TRUE(AddNewTypedName(db(), retired));
  ASSERT_EQ(SQLITE_OK, Exec("UPDATE Typed_Name SET Name_Flags=0 WHERE Name='Retired'"));

  // A stored blob with a value of the retired marker and a short blob of
  // measurements.
  CHealth record;
  record.Reset();
  record.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  record.Date = CTime(2026, 6, 7, 7, 0, 0);
  record.BPM = 60;
  std::vector<BYTE> markers(148, 0);
  markers[0] = 2;
  std::memcpy(&markers[132], &ferritin.Id, 2);
  const float ferritinValue = 3.5f, retiredValue = 9.0f;
  std::memcpy(&markers[136], &ferritinValue, 4);
  std::memcpy(&markers[140], &retired.Id, 2);
  std::memcpy(&markers[144], &retiredValue, 4);
  record.Blood_Markers = BLOBEX(markers);
  record.Body_Measurements = BLOBEX(std::vector<BYTE>(10, 0));
  ASSERT_TRUE(db().StampAndAddHealth(record));

  CDailyHealthDlg* editor = Edit(Stored(record.Date));
  EXPECT_EQ(44u, editor->GetRecord().Body_Measurements.size());  // given its fixed part
  CHealthDetailsDlg& d = editor->m_Details;
  ASSERT_EQ(10, d.m_wndMeasures->GetItemCount());
  EXPECT_EQ("Neck", d.m_wndMeasures->GetItemText(0, 0));
  EXPECT_EQ("Ankle", d.m_wndMeasures->GetItemText(9, 0));
  ASSERT_EQ(23, d.m_wndMarkers->GetItemCount());  // 22 built-in and Ferritin
  int row = 0;
  while (d.m_wndMarkers->GetItemText(row, 0) != "Ferritin") ++row;
  EXPECT_EQ("Estradiol", d.m_wndMarkers->GetItemText(row - 1, 0));
  EXPECT_EQ("Globulin", d.m_wndMarkers->GetItemText(row + 1, 0));
  EXPECT_EQ("CO2", d.m_wndMarkers->GetItemText(7, 0));
  CGridValue value;
  d.m_markerData.GetCellValue(&value, 1, row);
  EXPECT_EQ(3.5f, value.GetR4());

  // Stored again: the retired entry is dropped; clearing Ferritin leaves the
  // count at 0, and a record of zeros stores both blobs empty.
  ASSERT_TRUE(editor->SaveControls());
  d.m_markerData.StoreCustomMarkers();
  const BLOBEX& blob = editor->GetRecord().Blood_Markers;
  ASSERT_EQ(140u, blob.size());
  EXPECT_EQ(1u, blob[0]);
  EXPECT_EQ(3.5f, ReadUserMarker(blob, static_cast<std::uint16_t>(ferritin.Id)).value_or(-1));
  d.m_markerData.SetCellValue(1, row, CGridValue::R4(0.0f));
  d.m_markerData.StoreCustomMarkers();
  EXPECT_EQ(132u, editor->GetRecord().Blood_Markers.size());
  EXPECT_EQ(0u, editor->GetRecord().Blood_Markers[0]);
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  const CHealth after = Stored(record.Date);
  EXPECT_TRUE(after.Blood_Markers.empty());
  EXPECT_TRUE(after.Body_Measurements.empty());

  // A count beyond the blob shows no user values.
  for (const std::uint32_t count : {3u, 0x20000000u}) {
    SCOPED_TRACE(count);
    CHealth bad = after;
    std::vector<BYTE> bytes(140, 0);
    std::memcpy(&bytes[0], &count, 4);
    std::memcpy(&bytes[132], &ferritin.Id, 2);
    std::memcpy(&bytes[136], &ferritinValue, 4);
    bad.Blood_Markers = BLOBEX(bytes);
    CDailyHealthDlg* shown = Edit(bad);
    ASSERT_EQ(1u, shown->m_Details.m_markerData.m_aMarkers.size());
    EXPECT_EQ(0.0f, shown->m_Details.m_markerData.m_aMarkers[0].Value);
  }
}

// Body measurements are kept in centimetres and shown and typed in the
// profile's unit: a waist of 74 cm and a hip of 98 cm read 29.13 and 38.58
// in English units (/ 2.54), not "74 in"; opened and cancelled in either
// unit, or the shown number committed again, nothing is asked and nothing
// moves; 30 typed in inches is stored as 76.2 cm.
TEST_F(DailyHealthDlgTest, MeasurementsKeepTheirNumbersInEitherUnit) {
  constexpr int kWaist = 5, kHip = 6;
  CHealth record;
  record.Reset();
  record.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  record.Date = CTime(2026, 6, 8, 7, 0, 0);
  ASSERT_TRUE(WriteBodyMeasurementIn(record.Body_Measurements, kWaist, 74.0f, true));
  ASSERT_TRUE(WriteBodyMeasurementIn(record.Body_Measurements, kHip, 98.0f, true));
  ASSERT_TRUE(db().StampAndAddHealth(record));
  const std::string stored = HexAt("Body_Measurements", record.Date);
  auto shown = [](CDailyHealthDlg* editor, int row) {
    CGridValue value;
    editor->m_Details.m_measureData.GetCellValue(&value, 1, row);
    return value.GetR4();
  };

  for (const int metric : {0, 1, 0}) {
    SCOPED_TRACE(metric);
    g_currentProfile.PrefUnits = metric;
    CDailyHealthDlg* editor = Edit(Stored(record.Date));
    EXPECT_EQ(metric ? 74.0f : 29.13f, shown(editor, kWaist));
    EXPECT_EQ(metric ? 98.0f : 38.58f, shown(editor, kHip));
    editor->m_Details.m_measureData.SetCellValue(1, kWaist, CGridValue::R4(shown(editor, kWaist)));
    editor->OnCancel();
    EXPECT_EQ(IDCANCEL, editor->GetResult());
    EXPECT_TRUE(Boxes().empty());
  }
  EXPECT_EQ(stored, HexAt("Body_Measurements", record.Date));

  CDailyHealthDlg* editor = Edit(Stored(record.Date));
  editor->m_Details.m_measureData.SetCellValue(1, kWaist, CGridValue::R4(30.0f));
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  const CHealth after = Stored(record.Date);
  EXPECT_FLOAT_EQ(76.2f, ReadBodyMeasurement(after.Body_Measurements, kWaist).value_or(-1));
  EXPECT_EQ(98.0f, ReadBodyMeasurement(after.Body_Measurements, kHip).value_or(-1));
  EXPECT_EQ(30.0f, shown(Edit(after), kWaist));
}

// The Details grids' value editor (a field with its spin arrows) lies
// within the value column it edits, in both grids, the markers' one
// scrolling and the measurements' one not, and within the grid's client
// area.
// The Details grids have column titles, the measurements' value column
// titled with the profile's length unit; each blood marker's row names the
// unit its value is typed in, the same in either unit system, and a marker
// of the user's own names none.
TEST_F(DailyHealthDlgTest, DetailsColumnsSayWhatTheValuesAre) {
  CTypedName ferritin;
  ferritin.Type = 32;
  ferritin.Name = "Ferritin";
  ASSERT_TRUE(AddNewTypedName(db(), ferritin));
  const std::vector<std::pair<std::string, std::string>> markerUnits = {
      {"Cholesterol", "mg/dL"}, {"Glucose", "mg/dL"}, {"Potassium", "mmol/L"},
      {"Hemoglobin", "g/dL"},   {"Hematocrit", "%"},  {"Ferritin", ""},
  };
  struct {
    int metric;
    const char* unit;
  } cases[] = {{1, "cm"}, {0, "in"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    g_currentProfile.PrefUnits = c.metric;
    CHealthDetailsDlg& d = New()->m_Details;
    EXPECT_EQ("Measurement", d.m_wndMeasures->GetColumnText(0));
    EXPECT_EQ(c.unit, d.m_wndMeasures->GetColumnText(1));
    EXPECT_EQ("Marker", d.m_wndMarkers->GetColumnText(0));
    EXPECT_EQ("Value", d.m_wndMarkers->GetColumnText(1));
    EXPECT_EQ("Unit", d.m_wndMarkers->GetColumnText(2));
    for (const auto& [name, unit] : markerUnits) {
      int row = 0;
      while (row < d.m_wndMarkers->GetItemCount() && d.m_wndMarkers->GetItemText(row, 0) != name) ++row;
      ASSERT_LT(row, d.m_wndMarkers->GetItemCount()) << name;
      EXPECT_EQ(unit, d.m_wndMarkers->GetCellText(row, 2)) << name;
    }
    EXPECT_GT(d.m_wndMeasures->GetHeaderHeight(), 0);
    EXPECT_GT(d.m_wndMarkers->GetHeaderHeight(), 0);
    // Every unit a marker may be typed in fits its column ("mmol/L" read
    // "mmol/l" cut at the larger font).
    for (const char* unit : {"mmol/L", "\u00B5mol/L", "10\u2079/L"})
      EXPECT_GT(d.m_wndMarkers->GetColumnWidth(2), d.m_wndMarkers->GetTextExtent(wxString::FromUTF8(unit)).x + 4)
          << unit;
  }
}

// A marker measured in more than one unit is typed in the unit chosen on its
// row: 5.5 typed as glucose in mmol/L is stored as 5.5 with its unit, and
// reads "5.5 mmol/L" when reopened and in every list of the record; a unit
// chosen for a marker left empty is not kept; a record stored before units
// were kept reads in the usual units and is not changed by opening it.
TEST_F(DailyHealthDlgTest, AMarkerKeepsTheUnitItWasTypedIn) {
  CTypedName ferritin;
  ferritin.Type = 32;
  ferritin.Name = "Ferritin";
  ASSERT_TRUE(AddNewTypedName(db(), ferritin));
  auto rowOf = [](CEGridCtrl* grid, const std::string& name) {
    int row = 0;
    while (row < grid->GetItemCount() && grid->GetItemText(row, 0) != name) ++row;
    return row;
  };
  CDailyHealthDlg* editor = New();
  editor->m_wndTabs->SetSelection(1);
  PumpIdle();
  CEGridCtrl* grid = editor->m_Details.m_wndMarkers;
  const int glucose = rowOf(grid, "Glucose");
  ASSERT_TRUE(grid->BeginEdit(glucose, 1));
  Type(grid->GetNumberEditor(), "5.5");
  ASSERT_TRUE(grid->EndEdit());
  // One unit, or the user's own marker: nothing to choose.
  for (const char* name : {"Potassium", "Ferritin"}) {
    EXPECT_FALSE(grid->BeginEdit(rowOf(grid, name), 2)) << name;
    EXPECT_EQ(nullptr, grid->GetListEditor()) << name;
  }
  const int creatinine = rowOf(grid, "Creatinine");
  ASSERT_TRUE(grid->BeginEdit(creatinine, 2));
  grid->GetListEditor()->SetSelection(1);
  ASSERT_TRUE(grid->EndEdit());
  EXPECT_EQ("\u00B5mol/L", grid->GetCellText(creatinine, 2));
  ASSERT_TRUE(grid->BeginEdit(glucose, 2));
  wxListBox* units = grid->GetListEditor();
  ASSERT_NE(nullptr, units);
  ASSERT_EQ(2u, units->GetCount());
  EXPECT_EQ("mg/dL", FromWx(units->GetString(0)));
  EXPECT_EQ(0, units->GetSelection());
  units->SetSelection(1);
  // OK while the list is still open: the choice is part of the record.
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());

  const CHealth stored = Stored(when_);
  EXPECT_EQ(5.5f, ReadBuiltinMarker(stored.Blood_Markers, 0).value_or(-1));
  EXPECT_EQ(0, ReadBuiltinMarkerUnit(stored.Blood_Markers, 15));  // no creatinine value
  const std::vector<SShownMarker> shown = ListBloodMarkers(stored.Blood_Markers, nullptr);
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("5.5 mmol/L", shown[0].value);
  CDailyHealthDlg* reopened = Edit(stored);
  EXPECT_EQ("5.5", reopened->m_Details.m_wndMarkers->GetCellText(glucose, 1));
  EXPECT_EQ("mmol/L", reopened->m_Details.m_wndMarkers->GetCellText(glucose, 2));
  reopened->OnCancel();
  EXPECT_EQ(IDCANCEL, reopened->GetResult());

  // Stored before units were kept: the usual unit, and nothing to save.
  const CTime oldAt(2026, 6, 2, 7, 0, 0);
  CHealth old = StoreRecord(oldAt, 80.0f);
  old.Blood_Markers = BLOBEX(std::vector<BYTE>(132, 0));
  WriteBuiltinMarker(old.Blood_Markers, 0, 95.0f);
  ASSERT_TRUE(db().StampAndUpdateHealth(old));
  CDailyHealthDlg* oldEditor = Edit(Stored(oldAt));
  EXPECT_EQ("95", oldEditor->m_Details.m_wndMarkers->GetCellText(glucose, 1));
  EXPECT_EQ("mg/dL", oldEditor->m_Details.m_wndMarkers->GetCellText(glucose, 2));
  oldEditor->OnCancel();
  EXPECT_EQ(IDCANCEL, oldEditor->GetResult());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(old.Blood_Markers, Stored(oldAt).Blood_Markers);
}

// A unit chosen in its list and confirmed with Return closes the list and
// stays on its row: the editor stays open for the value still to type, and
// OK stores both. The toolkit's list box pressed the dialog's default button
// after every Return on a row, and closed the editor half typed.
TEST_F(DailyHealthDlgTest, ReturnInAUnitListChoosesItAndKeepsTheEditorOpen) {
  CDailyHealthDlg* editor = New();
  PumpShown(editor);
  editor->Raise();
  editor->m_wndTabs->SetSelection(1);
  PumpIdle();
  auto* ok = dynamic_cast<wxButton*>(editor->FindWindow(wxID_OK));
  ASSERT_NE(nullptr, ok);
  ok->SetDefault();
  CEGridCtrl* grid = editor->m_Details.m_wndMarkers;
  int glucose = 0;
  while (glucose < grid->GetItemCount() && grid->GetItemText(glucose, 0) != "Glucose") ++glucose;
  ASSERT_LT(glucose, grid->GetItemCount());
  CTestInput input;
  // mmol/L chosen, then mg/dL again.
  for (const auto& [key, unit] : {std::pair{WXK_DOWN, "mmol/L"}, std::pair{WXK_UP, "mg/dL"}}) {
    SCOPED_TRACE(unit);
    ASSERT_TRUE(grid->BeginEdit(glucose, 2));
    ASSERT_TRUE(PumpUntil([&] { return grid->GetListEditor() != nullptr && wxWindow::FindFocus() == grid->GetListEditor(); }));
    input.Char(key);
    ASSERT_TRUE(PumpUntil([&] {
      return grid->GetListEditor() != nullptr && grid->GetListEditor()->GetStringSelection() == unit;
    }));
    input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return grid->GetListEditor() == nullptr; }));
    PumpIdle();
    EXPECT_TRUE(editor->IsShown()) << "Return closed the editor";
    EXPECT_EQ(0, editor->GetResult());
    EXPECT_EQ(unit, grid->GetCellText(glucose, 2));
  }
  // The default button is OK again once the list is closed.
  EXPECT_EQ(ok, editor->GetDefaultItem());
}

// The Details page shows every built-in blood marker and every measurement
// without scrolling, at the default font and at a 1.25 times larger one
// (its rows grow with the font).
TEST_F(DailyHealthDlgTest, DetailsShowEveryBuiltInRowAtEitherFont) {
  for (const float scale : {1.0f, 1.25f}) {
    SCOPED_TRACE(scale);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Details");
    frame->SetFont(frame->GetFont().Scaled(scale));
    CHealth record;
    record.Reset();
    auto* page = new CHealthDetailsDlg(&record);
    ASSERT_TRUE(page->Create(frame, &doc()));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    PumpIdle();
    const struct {
      CEGridCtrl* grid;
      int rows;
    } grids[] = {{page->m_wndMeasures, 10}, {page->m_wndMarkers, 22}};
    for (const auto& g : grids) {
      EXPECT_EQ(g.rows, g.grid->GetItemCount());
      EXPECT_GE(g.grid->GetRowAreaRect().height, g.rows * g.grid->GetRowHeight());
    }
    frame->Destroy();
    PumpIdle();
  }
}

TEST_F(DailyHealthDlgTest, DetailsValueEditorStaysWithinItsColumn) {
  CDailyHealthDlg* editor = New();
  editor->m_wndTabs->SetSelection(1);
  PumpIdle();
  CHealthDetailsDlg& d = editor->m_Details;
  for (CEGridCtrl* grid : {d.m_wndMeasures, d.m_wndMarkers}) {
    SCOPED_TRACE(grid == d.m_wndMeasures ? "measurements" : "markers");
    ASSERT_TRUE(grid->BeginEdit(0, 1));
    PumpIdle();
    wxRect cell;
    ASSERT_TRUE(grid->GetCellBounds(0, 1, cell));
    const wxRect area = grid->GetRowAreaRect();
    for (wxWindow* part : {static_cast<wxWindow*>(grid->GetNumberEditor()),
                           static_cast<wxWindow*>(grid->GetSpinButton())}) {
      ASSERT_NE(nullptr, part);
      const wxRect rect = part->GetRect();
      EXPECT_GE(rect.x, cell.x);
      EXPECT_LE(rect.GetRight(), cell.GetRight());
      EXPECT_LE(rect.GetRight(), area.GetRight());
    }
    EXPECT_LE(cell.GetRight(), area.GetRight());
    grid->EndEdit(false);
  }
}

}  // namespace

namespace {

// The custom-field rows of the General page: the menu of a row offers the
// in-use definitions, a choice is stored with the record, a missing
// definition's id goes back to 0, and deleting asks the editor's question.
TEST_F(DailyHealthDlgTest, CustomFieldRowsStoreTheirDefinitionsAndValues) {
  CTypedName hunger(kTypeCustomField);
  hunger.Name = "Hunger";
  hunger.Notes = "Low\nHigh";
  ASSERT_TRUE(doc().AddNewTypedName(hunger));
  hunger.Name_Flags |= kCustomFieldList;
  ASSERT_TRUE(db().StampAndUpdateTypedName(hunger, 0x010));

  CDailyHealthDlg* editor = New();
  CCustomFieldRows& rows = editor->GetCustomFields();
  std::string menu;
  rows.m_runPopupMenu = [&](wxWindow&, wxMenu& popup, const wxPoint&) {
    for (wxMenuItem* item : popup.GetMenuItems())
      menu += (item->IsSeparator() ? std::string("-") : FromWx(item->GetItemLabel())) + "|";
    return static_cast<int>(hunger.Id);
  };
  // The row's button opens the menu.
  wxCommandEvent click(wxEVT_BUTTON, CHealthGeneralDlg::kIdFieldEdit[0]);
  editor->m_General.m_fieldRows[0].button->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ("Hunger|-|Add Field|Edit |Delete |", menu);
  EXPECT_EQ("Hunger:", FromWx(editor->m_General.m_fieldRows[0].label->GetLabel()));
  EXPECT_EQ(1, editor->IsCustomFieldShown(hunger.Id));
  editor->m_General.m_fieldRows[0].choice->SetSelection(1);  // "Low"
  editor->m_General.m_wndWeight->ChangeValue("80");
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  CHealth stored = Stored(when_);
  EXPECT_EQ(static_cast<std::int16_t>(hunger.Id), stored.Field_Int_1);
  EXPECT_FLOAT_EQ(1.0f, stored.Field_Double_1);

  // A record naming a missing definition shows the row empty and stores 0.
  stored.Field_Int_2 = 4321;
  stored.Field_Double_2 = 3.0f;
  ASSERT_TRUE(db().StampAndUpdateHealth(stored));
  CDailyHealthDlg* again = Edit(stored);
  EXPECT_EQ("Hunger:", FromWx(again->m_General.m_fieldRows[0].label->GetLabel()));
  EXPECT_EQ(1, again->m_General.m_fieldRows[0].choice->GetSelection());
  EXPECT_EQ("<...>", FromWx(again->m_General.m_fieldRows[1].label->GetLabel()));
  // Delete asks the health editor's own question.
  again->GetCustomFields().SetCurrentRow(0);
  ui().QueueAnswer(IDNO);
  again->GetCustomFields().RunCommand(kIdCustomFieldDelete);
  ASSERT_FALSE(ui().boxes.empty());
  EXPECT_EQ("Are you sure you want to delete the field \"Hunger\"?", ui().boxes.back().text);
  again->OnOK();
  ASSERT_EQ(IDOK, again->GetResult());
  stored = Stored(when_);
  EXPECT_EQ(0, stored.Field_Int_2);
  EXPECT_FLOAT_EQ(3.0f, stored.Field_Double_2);
}

}  // namespace
