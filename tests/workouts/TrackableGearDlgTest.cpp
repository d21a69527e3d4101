// The gear editor: a new gear stored from the form, an existing gear shown
// and updated, and the refusals with the focus on the box to mend.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "tests/support/TestInput.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/TrackableGearDlg.h"

namespace {

// Shared by the usage and the lifespan refusals, so the text alone does not tell which box was
// refused; the tests check the focus for that.
constexpr char kPositive[] = "Please enter a positive value.";

// Holds one open editor at a time. The tests fill its controls, call its handlers directly and
// then read the labels, the recorded message boxes and the database row.
class GearEditor : public GearsTest {
 protected:
  // A wxWidgets dialog is deleted later, not inside Destroy; wxYield gives that deletion a turn
  // before the base fixture is torn down.
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  // Shows the dialog without a modal loop, so the test keeps control. The former pointer is
  // overwritten: a test that opens a second editor has to destroy the first itself.
  void Open(CTrackableGearDlg* dlg) {
    dlg_ = dlg;
    dlg_->Show();
  }
  // Focus changes may arrive late, so this polls for up to two seconds. A focused child of the
  // window counts too, as a composite control can hand the focus to an inner window.
  bool FocusOn(wxWindow* window) {
    return PumpUntil([window] {
      wxWindow* focus = wxWindow::FindFocus();
      return focus == window || (focus && focus->GetParent() == window);
    }, std::chrono::seconds(2));
  }

  CTrackableGearDlg* dlg_ = nullptr;
};

TEST_F(GearEditor, NewGearIsStoredStartingToday) {
  Open(new CTrackableGearDlg(&doc(), nullptr));
  EXPECT_EQ("Add Gear", FromWx(dlg_->GetTitle()));
  EXPECT_EQ(CTrackableGearDlg::IDD_NEW, static_cast<int>(dlg_->GetTemplateId()));
  // A new gear starts today, so there is no date to pick; the block compared below holds Today().
  EXPECT_FALSE(dlg_->m_wndStart->IsShown());
  EXPECT_EQ("Estimated usage as of today:\n(leave blank if new)", FromWx(dlg_->m_wndUsageLabel->GetLabel()));
  EXPECT_EQ(0, dlg_->m_wndTrack->GetSelection());
  // The upper bound is 2147483647, the largest signed 32-bit value. A wxSpinButton left at its
  // default range would stop at 100.
  for (wxSpinButton* spin : {dlg_->m_wndUsageSpin, dlg_->m_wndLifespanSpin}) {
    EXPECT_EQ(0, spin->GetMin());
    EXPECT_EQ(0x7FFFFFFF, spin->GetMax());
  }
  EXPECT_EQ("km", FromWx(dlg_->m_wndUsageUnit->GetLabel()));
  EXPECT_EQ("km", FromWx(dlg_->m_wndLifespanUnit->GetLabel()));
  g_currentProfile.PrefUnits = 0;
  // Changing the profile does not relabel an open dialog; UpdateUnits reads the preference again.
  dlg_->UpdateUnits();
  EXPECT_EQ("mi", FromWx(dlg_->m_wndLifespanUnit->GetLabel()));
  // SetSelection sends no event, hence the explicit UpdateUnits. Entry 1 tracks time, where the
  // unit is hours whatever the profile prefers.
  dlg_->m_wndTrack->SetSelection(1);
  dlg_->UpdateUnits();
  EXPECT_EQ("Hrs", FromWx(dlg_->m_wndUsageUnit->GetLabel()));
  EXPECT_EQ("Hrs", FromWx(dlg_->m_wndLifespanUnit->GetLabel()));
  // Back to distance, so that OK stores the figures as miles and not as hours.
  dlg_->m_wndTrack->SetSelection(0);

  // The blanks around the name are there to be trimmed: the row must read "Road shoes".
  dlg_->m_wndName->ChangeValue("  Road shoes ");
  dlg_->m_wndUsage->ChangeValue("120");
  dlg_->m_wndLifespan->ChangeValue("100");
  dlg_->m_wndNote->ChangeValue("Trail pair");
  dlg_->OnOK();
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_TRUE(ui().boxes.empty());

  // Type 29 marks the gear rows. The queries need no Id because this test stores a single gear.
  EXPECT_EQ(10001, QueryInt("SELECT Id FROM Typed_Name WHERE Type=29"));
  EXPECT_EQ("Road shoes", QueryText("SELECT Name FROM Typed_Name WHERE Type=29"));
  EXPECT_EQ("Trail pair", QueryText("SELECT Notes FROM Typed_Name WHERE Type=29"));
  // 4 is the in-use flag, the one that deleting a gear clears.
  EXPECT_EQ(4, QueryInt("SELECT Name_Flags FROM Typed_Name WHERE Type=29"));
  // Flags: a distance gear whose figures were typed in miles (the profile
  // was switched to English units above: the labels read "mi").
  EXPECT_EQ(Hex32(kGearUnitKnown | kGearInMiles) + Hex32(static_cast<std::uint32_t>(Today().GetTime())) +
                HexFloat(120.0f) + Hex32(100) + Hex32(0) + Hex32(0) + HexFloat(0.0f),
            QueryText("SELECT hex(Blob) FROM Typed_Name WHERE Type=29"));
  // After OK the dialog's own record carries the new row's Id, so a caller can find the gear
  // again.
  EXPECT_EQ(10001, dlg_->m_gear.Id);
}

TEST_F(GearEditor, ExistingGearIsShownAndUpdated) {
  // The true makes it a time gear, so 2.5 and 10 are hours and the tracking choice must show entry
  // 1.
  const CTypedName gear = StoreGear("Bike chain", true, 2.5f, 10, CTime(2024, 5, 1, 0, 0, 0));
  Open(new CTrackableGearDlg(&doc(), gear, nullptr));
  EXPECT_EQ("Gear", FromWx(dlg_->GetTitle()));
  EXPECT_TRUE(dlg_->m_wndStart->IsShown());
  EXPECT_EQ("Usage prior to tracking date:\n(leave blank if new then)",
            FromWx(dlg_->m_wndUsageLabel->GetLabel()));
  EXPECT_EQ(1, dlg_->m_wndTrack->GetSelection());
  EXPECT_EQ(CTime(2024, 5, 1, 0, 0, 0).GetTime(), dlg_->m_wndStart->GetDate().GetTime());
  EXPECT_EQ("2.5", FromWx(dlg_->m_wndUsage->GetValue()));
  EXPECT_EQ("10", FromWx(dlg_->m_wndLifespan->GetValue()));
  EXPECT_EQ("Hrs", FromWx(dlg_->m_wndUsageUnit->GetLabel()));

  // The calendar starts the week on the profile's first weekday (Saturday).
  g_currentProfile.PrefFirstWeekday = 0;
  dlg_->m_wndStart->OpenDropDown();
  ASSERT_NE(nullptr, dlg_->m_wndStart->GetDropDownGrid());
  // The profile counts from Saturday as 0, the grid from Monday as 0, so Saturday becomes 5.
  EXPECT_EQ(5, dlg_->m_wndStart->GetDropDownGrid()->GetFirstWeekday());
  dlg_->m_wndStart->CloseDropDown();

  // The spin steps the number in the box, whatever it shows.
  dlg_->m_wndLifespan->SetValue("19");
  // The box says 19 while the gear was loaded with 10. A step from the loaded value would give 11;
  // a step from the text gives 20.
  ASSERT_TRUE(SpinArrowClick(dlg_->m_wndLifespanSpin, true));
  EXPECT_EQ("20", FromWx(dlg_->m_wndLifespan->GetValue()));

  // The time of day is there to be dropped: the block below must hold midnight of 3 May.
  dlg_->m_wndStart->SetDate(CTime(2024, 5, 3, 14, 20, 0));
  dlg_->OnOK();
  ASSERT_EQ(IDOK, dlg_->GetReturnCode());
  const std::string where = " FROM Typed_Name WHERE Id=" + std::to_string(gear.Id);
  // Seven fields of four bytes: flags (1 for a time gear), start, usage, lifespan and three zeros.
  // The date and the 20 from the spin are new, the 2.5 is kept.
  EXPECT_EQ(Hex32(1) + Hex32(static_cast<std::uint32_t>(CTime(2024, 5, 3, 0, 0, 0).GetTime())) +
                HexFloat(2.5f) + Hex32(20) + Hex32(0) + Hex32(0) + HexFloat(0.0f),
            QueryText("SELECT hex(Blob)" + where));
  EXPECT_EQ(4, QueryInt("SELECT Name_Flags & 4" + where));

  // Zero values show as empty boxes.
  dlg_->Destroy();
  // The first editor was destroyed just above because Open replaces dlg_ and TearDown reaches only
  // the last one.
  Open(new CTrackableGearDlg(&doc(), StoreGear("Helmet", false, 0, 0, Today()), nullptr));
  EXPECT_EQ("", FromWx(dlg_->m_wndUsage->GetValue()));
  EXPECT_EQ("", FromWx(dlg_->m_wndLifespan->GetValue()));
}

TEST_F(GearEditor, RefusesBadValuesAndKeepsTheDialog) {
  const CTypedName gear = StoreGear("Road shoes", false, 120, 100, Today());
  Open(new CTrackableGearDlg(&doc(), gear, nullptr));
  // Each row spoils one field and leaves the other two valid, so the message and the focus can
  // come from that field alone. The table needs the open dialog for its focus pointers.
  struct Case {
    const char *name, *usage, *lifespan, *message;
    wxWindow* focus;
  } cases[] = {
      {"   ", "1", "1", "Please enter a name.", dlg_->m_wndName},
      {"Road shoes", "-1", "1", kPositive, dlg_->m_wndUsage},
      {"Road shoes", "1", "-5", kPositive, dlg_->m_wndLifespan},
      // Texts that are no whole number of 32 bits are refused, not misread.
      {"Road shoes", "1", "99999999999", kPositive, dlg_->m_wndLifespan},
      {"Road shoes", "1", "1e3", kPositive, dlg_->m_wndLifespan},
      {"Road shoes", "1", "12x", kPositive, dlg_->m_wndLifespan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.usage + "/" + c.lifespan);
    ui().boxes.clear();
    // The answer has to be queued first, because the box is raised inside OnOK.
    ui().QueueAnswer(IDOK);
    // Cleared for each case, so a 0 afterwards shows that OnOK did not end the dialog.
    dlg_->SetReturnCode(0);
    dlg_->m_wndName->ChangeValue(c.name);
    dlg_->m_wndUsage->ChangeValue(c.usage);
    dlg_->m_wndLifespan->ChangeValue(c.lifespan);
    dlg_->OnOK();
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(c.message, ui().boxes[0].text);
    EXPECT_EQ(0, dlg_->GetReturnCode());
    EXPECT_TRUE(FocusOn(c.focus));
  }
  // Nothing was stored.
  EXPECT_EQ(Hex32(0) + Hex32(static_cast<std::uint32_t>(Today().GetTime())) + HexFloat(120.0f) +
                Hex32(100) + Hex32(0) + Hex32(0) + HexFloat(0.0f),
            QueryText("SELECT hex(Blob) FROM Typed_Name WHERE Id=" + std::to_string(gear.Id)));
}

TEST(GearLifespanText, WholeNumbersOfThirtyTwoBitsOnly) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"", true, 0},     {"  ", true, 0},        {"100", true, 100},
               {" 7\t", true, 7}, {"2147483647", true, 0x7FFFFFFF},
               {"2147483648", false, 0}, {"99999999999", false, 0}, {"-5", false, 0},
               {"1e3", false, 0}, {"12x", false, 0},    {"0x10", false, 0}};
  for (const Case& c : cases) {
    // Starts at -1 so that a blank text, which is accepted as 0, is told apart from a value that
    // was not written.
    int value = -1;
    EXPECT_EQ(c.ok, ParseGearLifespan(c.text, value)) << c.text;
    // After a refusal the output is left unchecked; the 0 in those table rows is a filler. The
    // limit lies between 2147483647, accepted, and 2147483648, refused.
    if (c.ok) {
      EXPECT_EQ(c.value, value) << c.text;
    }
  }
}

}  // namespace
