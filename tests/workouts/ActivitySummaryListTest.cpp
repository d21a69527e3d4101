// The activity summary list on a diary: the "Total" row of an empty period,
// the first fill's order and the header clicks with "Total" last, the
// energy header and number in kJ, the painted rows, and presses that count
// only on the activity names.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "tests/controls/RenderControl.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/tracking/ActivitySummaryList.h"

namespace {

// Drives the summary list with small sets of made-up workouts and checks the order, texts, colours
// and selection that come out. The fixture hosts the list in a shown frame, with activity images
// installed in the document and the energy unit set to 0. Tests refill the list through
// LoadWorkouts, read the rows back with Names and aim presses with RowPoint. The energy unit lives
// in the global profile, so a copy is saved before each test and put back afterwards.
class ActivitySummaryListTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile.EnergyUnit = 0;
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    frame_ = new wxFrame(nullptr, wxID_ANY, "summary", wxDefaultPosition, wxSize(640, 300));
    list_ = new CActivitySummaryList;
    list_->m_pDoc = &doc();
    ASSERT_TRUE(list_->Create(frame_, 1300, wxPoint(0, 0), wxSize(620, 260)));
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    // Destroying a frame is deferred, so the yield lets it and its child list go while the
    // document the list points to still exists.
    wxYield();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  static CWorkout Workout(int activity, int seconds, int kcal) {
    CWorkout w;
    w.Activity = static_cast<std::int16_t>(activity);
    w.Duration = CTimeSpan(seconds);
    w.Calories = static_cast<std::int16_t>(kcal);
    return w;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < list_->GetItemCount(); ++i) {
      const SACTIVITYINFO* info = list_->GetRowInfo(i);
      // A row without activity info stands for the sum row, so Names shows both its text and its
      // position.
      names.push_back(info ? info->strName : "Total");
    }
    return names;
  }
  wxPoint RowPoint(int row, int column) const {
    wxRect rect;
    list_->GetSubItemRect(row, column, LVIR_BOUNDS, rect);
    // The point lies 40 pixels inside the cell's left edge at half the row height.
    return wxPoint(rect.x + 40, rect.y + rect.height / 2);
  }

  CUserProfile saved_;
  wxFrame* frame_ = nullptr;
  CActivitySummaryList* list_ = nullptr;
};

}  // namespace

TEST_F(ActivitySummaryListTest, RowsSortedWithTotalLastAndTheEnergyUnit) {
  list_->LoadWorkouts({});
  EXPECT_EQ((std::vector<std::string>{"Total"}), Names());
  EXPECT_EQ(0, list_->GetTotals().nCount);
  EXPECT_EQ("Calories", list_->GetColumnText(3));

  list_->LoadWorkouts({Workout(7, 600, 40), Workout(4, 3600, 60), Workout(1, 1800, 0)});
  // Durations of 3600, 1800 and 600 seconds give this descending order. Calories of 60, 0 and 40
  // would have put Walking second, so the two sort keys cannot be confused.
  EXPECT_EQ((std::vector<std::string>{"Running", "Aerobics", "Walking", "Total"}), Names());
  list_->SortByColumn(2);
  EXPECT_EQ((std::vector<std::string>{"Walking", "Aerobics", "Running", "Total"}), Names());
  EXPECT_TRUE(list_->GetHeaderItemFormat(2) & HDF_SORTUP);
  list_->SortByColumn(0);
  EXPECT_EQ((std::vector<std::string>{"Aerobics", "Running", "Walking", "Total"}), Names());
  // Sorting by another column must clear the arrow from the one sorted before.
  EXPECT_EQ(0, list_->GetHeaderItemFormat(2) & (HDF_SORTUP | HDF_SORTDOWN));
  // A second click on the same column reverses its direction.
  list_->SortByColumn(0);
  EXPECT_EQ((std::vector<std::string>{"Walking", "Running", "Aerobics", "Total"}), Names());
  // A refill keeps the column and direction.
  list_->LoadWorkouts({Workout(4, 60, 0), Workout(1, 60, 0)});
  EXPECT_EQ((std::vector<std::string>{"Running", "Aerobics", "Total"}), Names());

  g_currentProfile.EnergyUnit = 1;
  list_->LoadWorkouts({Workout(4, 3600, 100)});
  EXPECT_EQ("kJ", list_->GetColumnText(3));
  // 100 kcal come to about 418 kJ; the total is converted here, not when it is summed.
  EXPECT_EQ(418u, GetActivitySummaryEnergy(list_->GetTotals().nCalories, true));
}

TEST_F(ActivitySummaryListTest, PaintedRowsAndPressesOnTheNamesOnly) {
  // The two Running workouts share one row, 5400 seconds against Walking's 1200, so row 0 is
  // Running, row 1 Walking and row 2 the total.
  list_->LoadWorkouts({Workout(4, 3600, 500), Workout(7, 1200, 90), Workout(4, 1800, 250)});
  PumpIdle();
  const wxImage image = Render(*list_);
  // The picture is written only when the variable names a folder; the checks below use the image
  // in memory either way.
  if (const char* dir = std::getenv("ZOLM_SHOT_DIR")) {
    image.SaveFile(std::string(dir) + "/activity-summary.bmp", wxBITMAP_TYPE_BMP);
  }
  wxRect first, total;
  ASSERT_TRUE(list_->GetItemRect(0, first, LVIR_BOUNDS));
  ASSERT_TRUE(list_->GetItemRect(2, total, LVIR_BOUNDS));
  // The colour band runs into the row's colour at its right end; "Total"
  // fades to pale yellow.
  const COLORREF band = Pixel(image, first.x + 15, first.y + 2);
  EXPECT_NEAR(GetRValue(band), 0xFF, 30);
  EXPECT_NEAR(GetGValue(band), 0x4C, 40);
  // The last pixel line of the total row is where the fade has reached its end colour.
  const COLORREF bottom = Pixel(image, first.x + 300, total.y + total.height - 1);
  EXPECT_NEAR(GetBValue(bottom), 0xCC, 12);
  EXPECT_EQ(255, GetRValue(bottom));

  int clicks = 0, selections = 0;
  frame_->Bind(EVT_ZOLM_LIST_CLICK, [&](CListViewEvent& e) { ++clicks; e.Skip(); });
  frame_->Bind(EVT_ZOLM_LIST_ITEMSELECTED, [&](CListViewEvent&) { ++selections; });
  EXPECT_TRUE(list_->IsOverName(RowPoint(1, 0)));
  EXPECT_FALSE(list_->IsOverName(RowPoint(1, 2)));
  EXPECT_FALSE(list_->IsOverName(RowPoint(2, 0)));  // "Total"
  auto press = [&](const wxPoint& point) {
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.SetPosition(point);
    up.SetPosition(point);
    // The handlers are called directly, down before up at the same point, so no real pointer is
    // needed.
    list_->OnLButtonDown(down);
    list_->OnLButtonUp(up);
  };
  // These two presses come before the valid one, so that a selection of -1 proves neither of them
  // selected anything.
  press(RowPoint(1, 2));
  press(RowPoint(2, 0));
  EXPECT_EQ(-1, list_->GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(0, selections);
  press(RowPoint(1, 0));
  EXPECT_EQ(1, list_->GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(1, selections);
  EXPECT_GE(clicks, 1);
}
