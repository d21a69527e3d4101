// The gear manager: which gears it lists, their cells and colours, and the
// add, edit and delete commands with their menu.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controls/ReportListExtents.h"
#include "core/text/Units.h"
#include "platform/gui/WxText.h"
#include "tests/workouts/GearsFixture.h"
#include "core/records/Workout.h"
#include "workouts/TrackableGearDlg.h"
#include "workouts/TrackableGearsDlg.h"

namespace {

class GearManager : public GearsTest {
 protected:
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  void Open() {
    dlg_ = new CTrackableGearsDlg(&doc(), nullptr);
    dlg_->Show();
  }
  std::string Cell(int item, int column) { return dlg_->m_wndList->GetItemText(item, column); }
  int Rows() { return dlg_->m_wndList->GetItemCount(); }
  void Select(int item) {
    dlg_->m_wndList->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  static std::string Hours(std::int64_t seconds) { return FormatDurationHours(CTimeSpan(seconds)); }

  CTrackableGearsDlg* dlg_ = nullptr;
};

TEST_F(GearManager, ListsInUseGearsByNameWithTheirUsage) {
  StoreGear("Road shoes", false, 120, 100, Today());
  StoreGear("bike chain", true, 2, 10, Today());
  StoreGear("Helmet", false, 3, 0, Today());
  StoreGear("Old saddle", false, 3, 0, Today(), 0);  // deleted
  CTypedName old = StoreGear("Old pedals", false, 3, 0, Today());
  old.Blob.resize(36);
  ASSERT_TRUE(db().StampAndUpdateTypedName(old, 0x100));
  Open();

  EXPECT_EQ("Gears", FromWx(dlg_->GetTitle()));
  CGearListCtrl& list = *dlg_->m_wndList;
  ASSERT_EQ(3, list.GetColumnCount());
  EXPECT_EQ("Name", list.GetColumnText(0));
  EXPECT_EQ("Current", list.GetColumnText(1));
  EXPECT_EQ("Remaining", list.GetColumnText(2));
  // The values' columns: 70 pixels, or their titles' width where wider.
  for (int column : {1, 2}) {
    EXPECT_EQ(std::max(70, ReportHeadingExtent(list, column)), list.GetColumnWidth(column))
        << list.GetColumnText(column);
  }
  ASSERT_EQ(3, Rows());
  EXPECT_TRUE(list.IsShown());

  EXPECT_EQ("bike chain", Cell(0, 0));
  EXPECT_EQ(Hours(7200), Cell(0, 1));
  EXPECT_EQ(Hours(28800), Cell(0, 2));
  EXPECT_EQ(0x208000u, list.GetCellTextColor(0, 2));
  EXPECT_EQ("Helmet", Cell(1, 0));
  EXPECT_EQ("3 km", Cell(1, 1));
  EXPECT_EQ("", Cell(1, 2));
  EXPECT_EQ("Road shoes", Cell(2, 0));
  EXPECT_EQ("120 km", Cell(2, 1));
  EXPECT_EQ("0 km", Cell(2, 2));
  EXPECT_EQ(0x0000FFu, list.GetCellTextColor(2, 2));
}

TEST_F(GearManager, EditAndDeleteNeedARowDeleteAsksAndClearsInUse) {
  const CTypedName shoes = StoreGear("Road shoes", false, 120, 100, Today());
  Open();
  ASSERT_EQ(1, Rows());
  for (const bool edit : {true, false}) {
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    if (edit)
      dlg_->OnEdit();
    else
      dlg_->OnDelete();
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ("Please select a gear.", ui().boxes[0].text);
  }
  std::unique_ptr<wxMenu> menu(dlg_->CreateGearsMenu());
  EXPECT_TRUE(menu->IsEnabled(CTrackableGearsDlg::kIdAdd));
  EXPECT_FALSE(menu->IsEnabled(CTrackableGearsDlg::kIdEdit));
  EXPECT_FALSE(menu->IsEnabled(CTrackableGearsDlg::kIdDelete));
  EXPECT_EQ("&New", FromWx(menu->GetLabel(CTrackableGearsDlg::kIdAdd)));

  Select(0);
  menu.reset(dlg_->CreateGearsMenu());
  EXPECT_TRUE(menu->IsEnabled(CTrackableGearsDlg::kIdEdit));
  EXPECT_TRUE(menu->IsEnabled(CTrackableGearsDlg::kIdDelete));

  // No keeps the gear.
  ui().boxes.clear();
  ui().QueueAnswer(IDNO);
  dlg_->OnDelete();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Are you sure you want to delete \"Road shoes\"?", ui().boxes[0].text);
  EXPECT_EQ(1, Rows());

  ui().QueueAnswer(IDYES);
  dlg_->OnDelete();
  EXPECT_EQ(0, Rows());
  // Without a gear: the headings, a hint, and nothing to edit or delete.
  EXPECT_TRUE(dlg_->m_wndList->IsShown());
  EXPECT_EQ("No gear yet: click Add to track the shoes, bike or other gear you use.",
            FromWx(dlg_->m_wndHint->GetLabel()));
  EXPECT_FALSE(dlg_->m_wndEdit->IsEnabled());
  EXPECT_FALSE(dlg_->m_wndDelete->IsEnabled());
  EXPECT_TRUE(dlg_->m_wndAdd->IsEnabled());
  EXPECT_EQ(0, QueryInt("SELECT Name_Flags & 4 FROM Typed_Name WHERE Id=" + std::to_string(shoes.Id)));
  // Only the flags were written: the gear's block is kept.
  EXPECT_EQ(28, QueryInt("SELECT length(Blob) FROM Typed_Name WHERE Id=" + std::to_string(shoes.Id)));

  // Add shows the list again, with the stored gear's row.
  dlg_->m_runEditor = [this](CTypedName& gear, bool isNew) {
    EXPECT_TRUE(isNew);
    gear = StoreGear("Bike chain", true, 2, 10, Today());
    return IDOK;
  };
  dlg_->OnAdd();
  ASSERT_EQ(1, Rows());
  EXPECT_TRUE(dlg_->m_wndList->IsShown());
  EXPECT_EQ("", FromWx(dlg_->m_wndHint->GetLabel()));
  EXPECT_TRUE(dlg_->m_wndEdit->IsEnabled());
  EXPECT_TRUE(dlg_->m_wndDelete->IsEnabled());
  EXPECT_EQ("Bike chain", Cell(0, 0));
  EXPECT_EQ(Hours(28800), Cell(0, 2));
}

TEST_F(GearManager, EditShowsTheStoredGearsNewValues) {
  const CTypedName chain = StoreGear("Bike chain", true, 2, 10, Today());
  Open();
  Select(0);
  dlg_->m_runEditor = [this, chain](CTypedName& gear, bool isNew) {
    EXPECT_FALSE(isNew);
    EXPECT_EQ(chain.Id, gear.Id);
    SGEARDATA data;
    EXPECT_TRUE(data.Unpack(gear.Blob.data(), gear.Blob.size()));
    data.Lifespan = 20;
    gear.Blob = BLOBEX(data.Pack());
    EXPECT_TRUE(db().StampAndUpdateTypedName(gear, -1));
    return IDOK;
  };
  dlg_->OnEdit();
  EXPECT_EQ(Hours(7200), Cell(0, 1));
  EXPECT_EQ(Hours(20 * 3600 - 7200), Cell(0, 2));
  EXPECT_EQ(0x208000u, dlg_->m_wndList->GetCellTextColor(0, 2));
  EXPECT_EQ(20, [&] {
    SGEARDATA data;
    data.Unpack(dlg_->m_gears[0].Blob.data(), dlg_->m_gears[0].Blob.size());
    return data.Lifespan;
  }());
}

TEST_F(GearManager, LifespanBeyondThirtyTwoBitsOfSeconds) {
  // 2,000,000 hours and 1 hour used: 7,199,996,400 seconds remain.
  StoreGear("Frame", true, 1, 2000000, Today());
  Open();
  ASSERT_EQ(1, Rows());
  EXPECT_EQ(Hours(7199996400LL), Cell(0, 2));
  EXPECT_EQ(0x208000u, dlg_->m_wndList->GetCellTextColor(0, 2));
}

// Shoes typed in kilometres read in miles after a switch to English units
// as their runs do: 110.5 km before tracking and 10 km run are 74.9 mi of a
// life of 800 km (497.1 mi), 422.2 mi left; the editor keeps what was typed.
// The runs counted are those of the diary the manager shows.
TEST_F(GearManager, GearTypedInKilometresReadsInMilesAfterASwitch) {
  auto* editor = new CTrackableGearDlg(&doc(), nullptr);
  editor->Show();
  editor->m_wndName->ChangeValue("Road shoes");
  editor->m_wndUsage->ChangeValue("110.5");
  editor->m_wndLifespan->ChangeValue("800");
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetReturnCode());
  const CTypedName shoes = editor->m_gear;
  editor->Destroy();
  CWorkout run;
  run.Date = CTime(2024, 5, 10, 7, 0, 0);
  run.Activity = 1;
  run.Distance = 10;
  run.Distance_Unit = kDistanceKm;
  run.Duration = CTimeSpan(3000);
  run.Gear_ID_1 = static_cast<std::int16_t>(shoes.Id);
  ASSERT_TRUE(db().StampAndAddWorkout(run));

  const struct {
    int units;
    const char *current, *left;
  } cases[] = {{1, "120.5 km", "679.5 km"}, {0, "74.9 mi", "422.2 mi"}, {1, "120.5 km", "679.5 km"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    g_currentProfile.PrefUnits = c.units;
    Open();
    ASSERT_EQ(1, Rows());
    EXPECT_EQ(c.current, Cell(0, 1));
    EXPECT_EQ(c.left, Cell(0, 2));
    dlg_->Destroy();
    dlg_ = nullptr;
    // The editor shows the figures as typed, in the unit they were typed in.
    auto* shown = new CTrackableGearDlg(&doc(), shoes, nullptr);
    shown->Show();
    EXPECT_EQ("110.5", FromWx(shown->m_wndUsage->GetValue()));
    EXPECT_EQ("800", FromWx(shown->m_wndLifespan->GetValue()));
    EXPECT_EQ("km", FromWx(shown->m_wndUsageUnit->GetLabel()));
    EXPECT_EQ("km", FromWx(shown->m_wndLifespanUnit->GetLabel()));
    shown->Destroy();
  }
}

// A row added or edited shows its texts whole, as the rows listed on opening.
TEST_F(GearManager, AddedAndEditedRowsShowTheirFiguresWhole) {
  g_currentProfile.Use2DecWithDist = 1;
  Open();
  const float bases[] = {123456.75f, 654321.25f};
  int step = 0;
  dlg_->m_runEditor = [&](CTypedName& gear, bool isNew) {
    if (isNew)
      gear = StoreGear("Touring bike", false, bases[0], 999999999, Today());
    else
      gear = StoreGear("Touring bike", false, bases[1], 999999999, Today());
    ++step;
    return IDOK;
  };
  dlg_->OnAdd();
  Select(0);
  dlg_->OnEdit();
  ASSERT_EQ(2, step);
  CGearListCtrl& list = *dlg_->m_wndList;
  for (int column : {1, 2})
    EXPECT_LE(ReportCellExtent(list, 0, column), list.GetColumnWidth(column)) << Cell(0, column);
}

}  // namespace
