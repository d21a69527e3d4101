// The training zones dialog (list modes, row colours, Customize, Close) and
// the calculation dialog (loading, count change, entry check and cascade,
// OK's checks, Reset, the resting heart rate's bound).
#include <gtest/gtest.h>
#include <wx/button.h>

#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "workouts/zones/TrainingZonesCalcDlg.h"
#include "workouts/zones/TrainingZonesDlg.h"

namespace {

// The zones dialog with the calculation dialog scripted.
class CZonesDlg : public CTrainingZonesDlg {
 public:
  using CTrainingZonesDlg::CTrainingZonesDlg;
  std::function<int(CTrainingZones&)> calc;
  int calcRuns = 0;
  // Stands in for the modal calculation dialog. Each call is counted, and without a script it acts
  // as a cancel, so nothing blocks the test.
  int RunCalcDlg(CTrainingZones& zones) override {
    ++calcRuns;
    return calc ? calc(zones) : IDCANCEL;
  }
};

// Fixes the profile settings the dialogs read, records the message boxes and keeps the opened
// dialogs until TearDown.
class TrainingZonesDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The profile is global, so a full copy is taken before the changes and put back in TearDown.
    // The maximum of 190 is the basis of the beats expected below.
    saved_ = g_currentProfile;
    g_currentProfile.MaxHR = 190;
    g_currentProfile.Use5BeatIncr = 0;
    g_currentProfile.ShowZonesPct = 0;
    g_currentProfile.CalendarView = 0;
    // The answerer captures this fixture, so TearDown has to remove it before the fixture goes.
    CMsgBox::SetAnswererForTest([this](CMsgBox& box) {
      msgBoxes_.push_back(box.m_strText + "|" + box.m_strKey);
      // Presses the first visible button, and only when answerOk_ is set. Otherwise no button is
      // pressed, which the caller must take as a cancel.
      for (int slot = 0; answerOk_ && slot < 5; ++slot) {
        wxButton* button = box.GetSlot(slot);
        if (!button || !button->IsShown()) continue;
        // Sent through the button itself, so the event travels up to the box's handler as a real
        // click does.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        break;
      }
    });
  }
  // The dialogs go before the profile is restored and the base fixture is torn down; wxYield gives
  // their delayed deletion a turn.
  void TearDown() override {
    CMsgBox::SetAnswererForTest({});
    for (wxDialog* dialog : dialogs_) dialog->Destroy();
    wxYield();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  // Returns the dialog as its own type, so a test can reach the scripted members. A dialog that
  // was closed stays in dialogs_ and is destroyed in TearDown.
  template <class T>
  T& Open(T* dialog) {
    dialogs_.push_back(dialog);
    dialog->Show();
    PumpIdle();
    return *dialog;
  }
  // Joins name, lower and upper value, as in "5 175-190"; column 1 is left out.
  std::vector<std::string> Rows(CTrainingZonesDlg& dlg) {
    std::vector<std::string> rows;
    for (int row = 0; row < dlg.m_wndList->GetItemCount(); ++row)
      rows.push_back(dlg.m_wndList->GetItemText(row, 0) + " " + dlg.m_wndList->GetItemText(row, 2) + "-" +
                     dlg.m_wndList->GetItemText(row, 3));
    return rows;
  }
  // ChangeValue sends no event, so the check of the entry is called by hand.
  static void SetLower(CTrainingZonesCalcDlg& dlg, int row, const char* text) {
    dlg.m_rows[static_cast<std::size_t>(row)].lower->ChangeValue(text);
    dlg.CheckLowerPercent(row);
  }
  // The upper value is a label, not an edit: it follows from the row above. The percent sign is
  // part of the label.
  static std::string RowText(CTrainingZonesCalcDlg& dlg, int row) {
    const auto& r = dlg.m_rows[static_cast<std::size_t>(row)];
    return FromWx(r.lower->GetValue()) + "-" + FromWx(r.upper->GetLabel());
  }

  std::vector<wxDialog*> dialogs_;
  std::vector<std::string> msgBoxes_;
  bool answerOk_ = false;
  CUserProfile saved_;
};

}  // namespace

TEST_F(TrainingZonesDlgTest, ListModesColoursCustomizeAndClose) {
  CZonesDlg& dlg = Open(new CZonesDlg(&doc()));
  EXPECT_EQ("190", FromWx(dlg.m_wndMaxHR->GetValue()));
  EXPECT_EQ("Zone", dlg.m_wndList->GetColumnText(0));
  // The lower bounds are percentages of 190, rounded: 92% is 174.8, shown as 175, and 85% is
  // 161.5, shown as 162. Each upper bound is one below the next zone's lower, so zone 4 ends at
  // 174.
  EXPECT_EQ((std::vector<std::string>{"5 175-190", "4 162-174", "3 143-161", "2 124-142", "1 105-123"}), Rows(dlg));
  EXPECT_TRUE(dlg.m_wndList->m_rowColors.empty());

  dlg.m_wndFiveBeat->SetValue(true);
  // Setting a check box from code sends no event, so the list is refilled by hand.
  dlg.FillList();
  EXPECT_EQ("1 105-125", Rows(dlg)[4]);
  dlg.m_wndPercent->SetValue(true);
  dlg.FillList();
  // The five-beat box is still checked here, yet the percentages are not rounded to fives.
  EXPECT_EQ((std::vector<std::string>{"5 92-100", "4 85-91", "3 75-84", "2 65-74", "1 55-64"}), Rows(dlg));
  dlg.m_wndPercent->SetValue(false);
  dlg.m_wndFiveBeat->SetValue(false);
  dlg.m_wndMaxHR->SetValue("200");  // refills at once
  // 92% of 200 is 184. SetValue sends the text event, so no FillList call is needed.
  EXPECT_EQ("5 184-200", Rows(dlg)[0]);

  // Cancelling the warning does not open the calculation; OK does, and its
  // OK stores the zones.
  dlg.OnCustomize();
  EXPECT_EQ(0, dlg.calcRuns);
  ASSERT_EQ(1u, msgBoxes_.size());
  EXPECT_EQ(LoadResString(223) + "|{57EFABEB-EDCF-46f5-BDBB-6CED1A3CD9A8}", msgBoxes_[0]);
  answerOk_ = true;
  dlg.calc = [](CTrainingZones&) { return IDCANCEL; };
  dlg.OnCustomize();
  EXPECT_EQ(1, dlg.calcRuns);
  EXPECT_EQ("<none>", QueryText("SELECT Name_Data FROM Typed_Name WHERE Id=25000"));
  // Changes the zones passed by reference, as the real dialog does on OK. Index 2 is the highest
  // of the three zones.
  dlg.calc = [](CTrainingZones& zones) {
    zones.SetZoneCount(3);
    zones.m_zones[2].nPercent = 85;
    return IDOK;
  };
  dlg.OnCustomize();
  EXPECT_EQ("3", QueryText("SELECT Name_Data FROM Typed_Name WHERE Id=25000"));
  EXPECT_EQ(3, dlg.m_wndList->GetItemCount());

  // Close keeps the three settings.
  dlg.m_wndFiveBeat->SetValue(true);
  dlg.OnClose();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(200, g_currentProfile.MaxHR);
  EXPECT_EQ(1, g_currentProfile.Use5BeatIncr);
  EXPECT_EQ(0, g_currentProfile.ShowZonesPct);

  // Percent stored: 1100 checked and 1099 disabled; the effort colours.
  g_currentProfile.ShowZonesPct = 1;
  // With 0 the first dialog had no row colours; 4 turns them on.
  g_currentProfile.CalendarView = 4;
  CZonesDlg& again = Open(new CZonesDlg(&doc()));
  EXPECT_TRUE(again.m_wndPercent->GetValue());
  EXPECT_FALSE(again.m_wndFiveBeat->IsEnabled());
  CTrainingZones zones;
  GetTrainingZones(zones);
  ASSERT_EQ(3u, again.m_wndList->m_rowColors.size());
  // The list runs from the highest zone down while m_zones runs from the lowest up, so row 0 pairs
  // with index 2.
  EXPECT_EQ(zones.m_zones[2].clrZone, again.m_wndList->m_rowColors[0]);

  // Escape keeps nothing.
  again.m_wndMaxHR->SetValue("150");
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&again);
  again.ProcessWindowEvent(escape);
  EXPECT_EQ(IDCANCEL, again.GetReturnCode());
  // Still the 200 kept by the first dialog's Close, not the 150 typed here.
  EXPECT_EQ(200, g_currentProfile.MaxHR);
}

TEST_F(TrainingZonesDlgTest, CalculationRowsCascadeChecksAndOk) {
  CTrainingZones zones;
  zones.SetDefaults();
  CTrainingZonesCalcDlg& dlg = Open(new CTrainingZonesCalcDlg(&zones));
  // The choice runs from larger to smaller counts: entry 5 is five zones, entry 7 below is three.
  EXPECT_EQ(5, dlg.m_wndCount->GetSelection());
  EXPECT_EQ("92-100%", RowText(dlg, 0));
  EXPECT_FALSE(dlg.m_wndRest->IsEnabled());
  EXPECT_FALSE(dlg.m_rows[5].name->IsShown());

  // Down to three zones: the two bottom rows go.
  dlg.m_wndCount->SetSelection(7);
  dlg.OnCountChanged();
  EXPECT_FALSE(dlg.m_rows[3].name->IsShown());
  EXPECT_TRUE(dlg.m_rows[2].name->IsShown());
  SetLower(dlg, 0, "75");
  EXPECT_EQ("75-100%", RowText(dlg, 0));
  SetLower(dlg, 1, "65");
  SetLower(dlg, 2, "55");
  EXPECT_EQ("65-74%", RowText(dlg, 1));
  // Row 1 must now end at 59, but its lower value of 65 lies above that, so it is pushed down to
  // 58. Row 2 then ends at 57, and its 55 still fits and stays.
  SetLower(dlg, 0, "60");
  EXPECT_EQ("58-59%", RowText(dlg, 1));
  EXPECT_EQ("55-57%", RowText(dlg, 2));

  // Above the row's upper value: the message and the clamp.
  ui().QueueAnswer(IDOK);
  // 59 is the row's own upper value; the highest lower value accepted is one less, 58.
  SetLower(dlg, 1, "59");
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Please enter a minimum value between 0 and 58", ui().boxes[0].text);
  EXPECT_EQ("58", FromWx(dlg.m_rows[1].lower->GetValue()));

  // OK's checks: a missing name, then the resting heart rate with "MaxHR"
  // unset (bounded by the age-based maximum).
  dlg.m_rows[2].name->ChangeValue("");
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  EXPECT_EQ("Please enter a name for each training zone.", ui().boxes.back().text);
  // All names are filled in, so the next refusal can only come from the resting heart rate.
  dlg.m_rows[0].name->ChangeValue("Hard");
  dlg.m_rows[1].name->ChangeValue("Steady");
  dlg.m_rows[2].name->ChangeValue("Easy");
  g_currentProfile.MaxHR = 0;
  g_currentProfile.Year = 1980;
  dlg.m_wndMethods[1]->SetValue(true);
  // Selecting the method from code sends no event; OnMethod is what enables the resting heart rate
  // box.
  dlg.OnMethod(1);
  EXPECT_TRUE(dlg.m_wndRest->IsEnabled());
  dlg.m_wndRest->ChangeValue("20");
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  // Computed from the profile because the age-based maximum changes with the current year; 240
  // caps it. The 20 typed above is below the floor of 30.
  const int limit = std::min(g_currentProfile.GetMaxHeartRate(), 240);
  ASSERT_GT(limit, 30);
  EXPECT_EQ("Please enter a value between 30 and " + std::to_string(limit) + " for the resting heart rate.",
            ui().boxes.back().text);
  dlg.m_wndRest->ChangeValue("60");
  EXPECT_EQ(5, zones.GetZoneCount());  // untouched until OK
  dlg.OnOK();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  ASSERT_EQ(3, zones.GetZoneCount());
  // Row 0 is the highest zone and is stored last: "Hard" with its 60% lands in index 2.
  EXPECT_EQ("Hard", zones.m_zones[2].strName);
  EXPECT_EQ(60, zones.m_zones[2].nPercent);
  EXPECT_EQ("Easy", zones.m_zones[0].strName);
  EXPECT_EQ(1, zones.m_nMethod);
  EXPECT_EQ(60, zones.m_nParameter);
}

TEST_F(TrainingZonesDlgTest, ResetShowsTheDefaultsAndEnterDoesNotClose) {
  CTrainingZones zones;
  zones.SetDefaults();
  // Two zones, so that the reset to five is visible in the controls while the caller's zones still
  // count two until OK.
  zones.SetZoneCount(2);
  CTrainingZonesCalcDlg& dlg = Open(new CTrainingZonesCalcDlg(&zones));
  ui().QueueAnswer(IDOK);
  dlg.OnReset();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("This will reset the training zones to their default values.\n\nClick OK to reset the values, or "
            "Cancel to keep the current values.",
            ui().boxes[0].text);
  EXPECT_EQ(5, dlg.m_wndCount->GetSelection());
  EXPECT_TRUE(dlg.m_rows[4].name->IsShown());
  EXPECT_EQ(2, zones.GetZoneCount());

  // Enter in a name edit is consumed.
  dlg.m_rows[0].name->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg.m_rows[0].name; }));
  wxKeyEvent enter(wxEVT_CHAR_HOOK);
  enter.m_keyCode = WXK_RETURN;
  // The event names the edit as its source but goes to the dialog, which sees the key before a
  // default button could act on it.
  enter.SetEventObject(dlg.m_rows[0].name);
  dlg.ProcessWindowEvent(enter);
  PumpIdle();
  EXPECT_TRUE(dlg.IsShown());
  EXPECT_EQ(2, zones.GetZoneCount());
}
