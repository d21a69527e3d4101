// The set editors' item list (Add, Edit and Delete on the spot, the
// recently used block, bold user items) and the interval and lap editors
// writing their record.
#include <gtest/gtest.h>

#include <string>

#include "core/text/LocaleFormat.h"
#include "core/records/PredefinedExercises.h"
#include "core/gui/ControlHelpers.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"
#include "tests/support/TimeFieldInput.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/editor/IntervalWorkoutDlg.h"
#include "workouts/items/SetRules.h"
#include "workouts/items/gui/TypedNameDlg.h"

namespace {

class SetEditors : public GearsTest {
 protected:
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  template <class Dialog>
  Dialog* Open(Dialog* dlg) {
    Close();
    dlg_ = dlg;
    dlg_->Show();
    return dlg;
  }
  void Close() {
    if (dlg_) dlg_->Destroy();
    dlg_ = nullptr;
    wxYield();
  }
  static int IndexOf(CWorkoutSetDlg* dlg, const std::string& text) {
    return FindComboString(0, *dlg->m_wndItem, text);
  }

  CDialogEx* dlg_ = nullptr;
};

TEST_F(SetEditors, ItemListAddsEditsDeletesAndRemembersTheChoice) {
  CTypedName hills(kTypeWorkoutType);
  hills.Name = "Hill repeats";
  ASSERT_TRUE(doc().AddNewTypedName(hills));
  CWorkoutSet set;
  auto* dlg = Open(new CIntervalWorkoutDlg(&doc(), &set));
  EXPECT_EQ("Intervals", FromWx(dlg->GetTitle()));
  EXPECT_EQ(wxNOT_FOUND, dlg->m_wndItem->GetSelection());
  EXPECT_FALSE(dlg->m_wndEdit->IsEnabled());
  EXPECT_FALSE(dlg->m_wndDelete->IsEnabled());
  EXPECT_TRUE(dlg->m_wndItem->m_bShowNone);
  EXPECT_EQ("Add Interval|Edit Interval|Delete Interval",
            FromWx(dlg->m_wndAdd->GetToolTipText() + "|" + dlg->m_wndEdit->GetToolTipText() + "|" +
                   dlg->m_wndDelete->GetToolTipText()));
  // User items bold; built-in ones and the empty entry plain.
  EXPECT_TRUE(dlg->m_wndItem->IsBoldItem(IndexOf(dlg, "Hill repeats"), 0));
  EXPECT_FALSE(dlg->m_wndItem->IsBoldItem(IndexOf(dlg, g_predefinedWorkoutTypes[0]), 0));
  EXPECT_FALSE(dlg->m_wndItem->IsBoldItem(IndexOf(dlg, ""), 0));
  EXPECT_FALSE(dlg->m_wndItem->IsBoldItem(IndexOf(dlg, "Hill repeats"), wxODCB_PAINTING_CONTROL));

  // Add: the new kind is stored, listed sorted, chosen.
  std::string caption;
  std::string newName = "Ladder";
  dlg->m_runItemDlg = [&](CTypedNameDlg& item) {
    caption = FromWx(item.GetTitle());
    item.Show();
    item.m_wndName->ChangeValue(ToWx(newName));
    item.OnOK();
    item.Hide();
    return item.GetReturnCode();
  };
  dlg->OnAdd();
  EXPECT_EQ("Add Interval", caption);
  const int added = dlg->m_wndItem->GetSelection();
  ASSERT_EQ(IndexOf(dlg, "Ladder"), added);
  const auto ladderId = GetComboItemData(*dlg->m_wndItem, added);
  EXPECT_EQ(4, QueryInt("SELECT Type FROM Typed_Name WHERE Id=" + std::to_string(ladderId)));
  EXPECT_TRUE(dlg->m_wndEdit->IsEnabled());
  EXPECT_LT(IndexOf(dlg, "Hill repeats"), added);  // sorted

  // Edit: a new name moves the entry with the same Id; the same name changes nothing.
  newName = "Ladder up";
  dlg->OnEdit();
  EXPECT_EQ("Edit Ladder Interval", caption);
  EXPECT_EQ(wxNOT_FOUND, IndexOf(dlg, "Ladder"));
  EXPECT_EQ(IndexOf(dlg, "Ladder up"), dlg->m_wndItem->GetSelection());
  EXPECT_EQ(ladderId, GetComboItemData(*dlg->m_wndItem, dlg->m_wndItem->GetSelection()));

  // Delete: asked, soft-deleted, no selection left.
  ui().QueueAnswer(IDYES);
  dlg->OnDelete();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Are you sure you want to delete \"Ladder up\"?", ui().boxes[0].text);
  EXPECT_EQ(0, QueryInt("SELECT Name_Flags & 4 FROM Typed_Name WHERE Id=" + std::to_string(ladderId)));
  EXPECT_EQ(wxNOT_FOUND, IndexOf(dlg, "Ladder up"));
  EXPECT_EQ(wxNOT_FOUND, dlg->m_wndItem->GetSelection());
  EXPECT_FALSE(dlg->m_wndEdit->IsEnabled());
  EXPECT_FALSE(dlg->m_wndDelete->IsEnabled());

  // The kind chosen heads the list in the next run of the profile.
  dlg->m_wndItem->SetSelection(IndexOf(dlg, "Hill repeats"));
  dlg->OnSelChange();
  Close();
  dlg = Open(new CIntervalWorkoutDlg(&doc(), &set));
  EXPECT_EQ("Hill repeats", FromWx(dlg->m_wndItem->GetString(0)));
  EXPECT_EQ(1, dlg->m_wndItem->m_nCachedCount);
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(g_currentProfile.GetKey(),
                                      "Settings\\{B2CAA381-0881-4DB8-A3BC-FFA40B94476A}", key));
  RegCloseKey(key);
}

TEST_F(SetEditors, IntervalAndLapWriteTheirRecord) {
  const std::string pattern = GetTimeFieldPattern(true);
  CWorkoutSet set;
  set.Field_Int_2 = 0x81;
  auto* interval = Open(new CIntervalWorkoutDlg(&doc(), &set));
  EXPECT_EQ(0, interval->m_wndSetsSpin->GetMin());
  EXPECT_EQ(1000, interval->m_wndSetsSpin->GetMax());
  EXPECT_EQ(pattern, FromWx(interval->m_wndDurationLabel->GetLabel()));
  EXPECT_EQ(pattern, FromWx(interval->m_wndRecoveryLabel->GetLabel()));
  EXPECT_EQ("Maximum", FromWx(interval->m_wndEffort->GetString(1)));
  EXPECT_EQ("Nothing at all", FromWx(interval->m_wndEffort->GetString(9)));
  TypeIntoTimeField(interval->m_wndDuration, "0:01:30");
  TypeIntoTimeField(interval->m_wndRecovery, "0:0:45");
  interval->m_wndSets->ChangeValue("4");
  interval->m_wndEffort->SetSelection(1);
  interval->OnOK();
  ASSERT_EQ(IDOK, interval->GetReturnCode());
  EXPECT_EQ(90, set.Duration.GetTotalSeconds());
  EXPECT_EQ(45, set.Recovery.GetTotalSeconds());
  EXPECT_EQ(4, set.Sets);
  EXPECT_EQ(0, set.ID);  // no kind chosen: accepted
  EXPECT_EQ(static_cast<LONG>(0x81 | 18 << 16), set.Field_Int_2);

  // Shown again as stored, with seconds; a field holds no time that cannot
  // be read ("99" seconds is 9, then full).
  interval = Open(new CIntervalWorkoutDlg(&doc(), &set));
  EXPECT_EQ(45, interval->m_wndRecovery->GetTotalSeconds());
  EXPECT_TRUE(interval->m_wndRecovery->Fields().ShowsSeconds());
  EXPECT_EQ(1, interval->m_wndEffort->GetSelection());
  EXPECT_EQ("4", FromWx(interval->m_wndSets->GetValue()));
  TypeIntoTimeField(interval->m_wndDuration, "0:01:99");
  interval->OnOK();
  EXPECT_EQ(IDOK, interval->GetReturnCode());
  EXPECT_EQ(69, set.Duration.GetTotalSeconds());

  CWorkoutSet lap;
  lap.ID = 7;
  lap.Duration = CTimeSpan(25 * 3600);
  auto* dlg = Open(new CLapWorkoutDlg(&doc(), &lap));
  EXPECT_EQ("Lap", FromWx(dlg->GetTitle()));
  EXPECT_EQ(30, dlg->m_wndHeartRateSpin->GetMin());
  EXPECT_EQ(240, dlg->m_wndHeartRateSpin->GetMax());
  EXPECT_EQ("", FromWx(dlg->m_wndHeartRate->GetValue()));
  EXPECT_EQ(3600, dlg->m_wndTime->GetTotalSeconds());  // a time of day
  EXPECT_EQ(pattern, FromWx(dlg->m_wndTimeLabel->GetLabel()));
  dlg->m_wndHeartRate->ChangeValue("150");
  dlg->m_wndNotes->ChangeValue("windy");
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(150, lap.Reps[0]);
  EXPECT_EQ(0, lap.ID);
  EXPECT_EQ(3600, lap.Duration.GetTotalSeconds());
  EXPECT_EQ("windy", lap.Notes);
}

// The lap's heart-rate arrows step on from the rate shown: one click up
// from 172 gives 173 (a spin left at its minimum of 30 gave 31).
TEST_F(SetEditors, LapArrowsStepFromTheRateShown) {
  CWorkoutSet lap;
  lap.Reps[0] = 172;
  auto* dlg = Open(new CLapWorkoutDlg(&doc(), &lap));
  ASSERT_TRUE(SpinArrowClick(dlg->m_wndHeartRateSpin, true));
  EXPECT_EQ("173", FromWx(dlg->m_wndHeartRate->GetValue()));
  ASSERT_TRUE(SpinArrowClick(dlg->m_wndHeartRateSpin, false));
  ASSERT_TRUE(SpinArrowClick(dlg->m_wndHeartRateSpin, false));
  EXPECT_EQ("171", FromWx(dlg->m_wndHeartRate->GetValue()));
}

}  // namespace
