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

}  // namespace
