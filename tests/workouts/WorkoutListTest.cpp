// The two-line workout list on a diary: rows and the totals row as
// workouts come and go, names read again, the quiet selection by time,
// sorting by the headers, the painted rows, the popup menu shaped by the
// workout's files and the keys that send commands to the notify target.
#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "shell/frame/RecordPopupMenus.h"
#include "tests/controls/RenderControl.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/tracking/WorkoutList.h"

namespace {

class WorkoutListTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.ShowNamesDaily = 1;
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    frame_ = new wxFrame(nullptr, wxID_ANY, "workouts", wxDefaultPosition, wxSize(1000, 400));
    list_ = new CWorkoutList;
    ASSERT_TRUE(list_->Create(0, wxRect(0, 0, 980, 360), frame_, 1200, &doc()));
    frame_->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands_.push_back(e.GetId()); });
    frame_->Show();
  }
  void TearDown() override {
    SetRecordPopupRunnerForTest(nullptr);
    frame_->Destroy();
    wxYield();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  static CWorkout Workout(const CTime& date, int seconds, int activity = 4) {
    CWorkout w;
    w.Date = date;
    w.Activity = static_cast<std::int16_t>(activity);
    w.Duration = CTimeSpan(seconds);
    return w;
  }
  std::vector<int> Durations() const {
    std::vector<int> out;
    for (int i = 0; i < list_->GetItemCount(); ++i) {
      const SWorkoutRow* row = list_->GetRow(i);
      out.push_back(row ? static_cast<int>(row->workout.Duration.GetTotalSeconds()) : -1);
    }
    return out;
  }
  void SaveShot(const wxImage& image, const char* name) {
    if (const char* dir = std::getenv("ZOLM_SHOT_DIR")) {
      image.SaveFile(std::string(dir) + "/" + name, wxBITMAP_TYPE_BMP);
    }
  }

  CUserProfile saved_;
  wxFrame* frame_ = nullptr;
  CWorkoutList* list_ = nullptr;
  std::vector<int> commands_;
};

// Made when used, after the fixture has pinned the time zone.
CTime Mon() { return CTime(2026, 3, 2, 7, 0, 0); }
CTime Tue() { return CTime(2026, 3, 3, 18, 0, 0); }
CTime Wed() { return CTime(2026, 3, 4, 12, 0, 0); }

}  // namespace

TEST_F(WorkoutListTest, RowsTotalsNamesAndQuietSelection) {
  int notified = 0;
  frame_->Bind(EVT_ZOLM_LIST_ITEMSELECTED, [&](CListViewEvent&) { ++notified; });

  CWorkout first = Workout(Mon(), 1800);
  first.Course = 321;  // a course that was deleted
  EXPECT_EQ(0, list_->AddWorkout(first, FALSE));
  EXPECT_EQ(2, list_->GetItemCount());
  EXPECT_EQ(nullptr, list_->GetRow(1));
  EXPECT_EQ("1 workout", GetWorkoutTotalsText(list_->GetTotals(), 1, "cal").line1);
  EXPECT_EQ("", list_->GetRow(0)->place);
  EXPECT_EQ("Running", list_->GetRow(0)->activity);

  EXPECT_EQ(0, list_->AddWorkout(Workout(Wed(), 600), TRUE));
  EXPECT_EQ(0, list_->AddWorkout(Workout(Tue(), 900), FALSE));
  EXPECT_EQ(4, list_->GetItemCount());
  EXPECT_EQ((std::vector<int>{900, 600, 1800, -1}), Durations());  // newest added on top
  EXPECT_EQ("3 workouts", GetWorkoutTotalsText(list_->GetTotals(), 1, "cal").line1);

  list_->RefreshNames();
  EXPECT_EQ("(Unknown)", list_->GetRow(2)->place);
  EXPECT_EQ("", list_->GetRow(0)->place);

  // A longer workout in place: the totals follow.
  list_->UpdateWorkout(0, Workout(Tue(), 2700));
  EXPECT_EQ(2700 + 600 + 1800, list_->GetTotals().duration);

  // The first row not earlier than the time, quietly.
  list_->SelectWorkoutAt(CTime(2026, 3, 3, 0, 0, 0));
  EXPECT_EQ(0, list_->GetNextItem(-1, LVNI_SELECTED));
  list_->SelectWorkoutAt(CTime(2026, 3, 4, 0, 0, 0));
  EXPECT_EQ(1, list_->GetNextItem(-1, LVNI_SELECTED));
  list_->SelectWorkoutAt(CTime(2027, 1, 1, 0, 0, 0));  // none: the selection stays
  EXPECT_EQ(1, list_->GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(0, notified);

  // Deleting: the totals shrink; the last workout takes the totals row along.
  list_->DeleteWorkout(1);
  EXPECT_EQ((std::vector<int>{2700, 1800, -1}), Durations());
  EXPECT_EQ(2700 + 1800, list_->GetTotals().duration);
  list_->DeleteWorkout(0);
  list_->DeleteWorkout(0);
  EXPECT_EQ(0, list_->GetItemCount());
  EXPECT_EQ(0, list_->GetTotals().count);
  EXPECT_EQ(0, notified);
}

TEST_F(WorkoutListTest, HeadersSortWithTheTotalsRowLast) {
  const int temperatures[] = {20, -5, 0};
  int day = 0;
  for (int t : temperatures) {
    ++day;
    CWorkout w = Workout(Mon() + CTimeSpan(86400 * day), 600 * day);
    w.Weather = static_cast<DWORD>(static_cast<std::uint8_t>(t)) << 24;
    list_->AddWorkout(w, FALSE);
  }
  EXPECT_EQ((std::vector<int>{1800, 1200, 600, -1}), Durations());
  EXPECT_EQ(1, list_->GetSortColumn());

  list_->SortByColumn(4);  // Weather ascending: -5, 0, 20
  EXPECT_TRUE(list_->IsSortAscending());
  EXPECT_EQ((std::vector<int>{1200, 1800, 600, -1}), Durations());
  EXPECT_TRUE(list_->GetHeaderItemFormat(4) & HDF_SORTUP);
  list_->SortByColumn(4);
  EXPECT_EQ((std::vector<int>{600, 1800, 1200, -1}), Durations());
  EXPECT_TRUE(list_->GetHeaderItemFormat(4) & HDF_SORTDOWN);

  // "Sets" and the custom fields only lose the arrow.
  for (int column : {7, 9}) {
    list_->SortByColumn(4);
    list_->SortByColumn(column);
    EXPECT_EQ(0, list_->GetHeaderItemFormat(4) & (HDF_SORTUP | HDF_SORTDOWN));
    EXPECT_EQ(0, list_->GetHeaderItemFormat(column) & (HDF_SORTUP | HDF_SORTDOWN));
    EXPECT_EQ(-1, Durations().back());
  }
  list_->SortByColumn(2);  // another column starts ascending
  EXPECT_EQ((std::vector<int>{600, 1200, 1800, -1}), Durations());
}

TEST_F(WorkoutListTest, PaintedRowsMenuAndKeys) {
  CWorkout hrm = Workout(Mon(), 3600);
  hrm.Workout_Data = 0x0100 | kWorkoutGpsFile;  // heart-rate file and .gpb track
  hrm.Calories = 450;
  hrm.Distance = 10;
  hrm.Distance_Unit = 1;
  hrm.HR = 150;
  hrm.HR_Max = 172;
  hrm.Zone = 3;
  hrm.Weather = 0x14020301;
  hrm.Exertion = 2;
  hrm.Rating = 3;
  CWorkout gpbx = Workout(Tue(), 1800, 8);
  gpbx.Workout_Data = 0x1 | kWorkoutGpbxFile;
  gpbx.Duration_Warmup = 10;
  gpbx.Workout_Set_Count = 3;
  list_->AddWorkout(hrm, FALSE);
  list_->AddWorkout(gpbx, FALSE);
  PumpIdle();
  EXPECT_EQ(CWorkoutList::kRowHeight, list_->GetRowHeight());

  const wxImage image = Render(*list_);
  SaveShot(image, "workout-list.bmp");
  wxRect odd, totals;
  ASSERT_TRUE(list_->GetItemRect(1, odd, LVIR_BOUNDS));
  ASSERT_TRUE(list_->GetItemRect(2, totals, LVIR_BOUNDS));
  // An odd row in the alternate colour (style 5 shades it a little), and the
  // totals row from light yellow at the top.
  const COLORREF oddPixel = Pixel(image, odd.x + 1, odd.y + 1);
  EXPECT_NEAR(GetBValue(oddPixel), 255, 12);
  EXPECT_LT(GetRValue(oddPixel), 235);
  EXPECT_EQ(RGB(255, 255, 204), Pixel(image, 900, totals.y));
  EXPECT_GT(GetBValue(Pixel(image, 900, totals.y + totals.height - 1)), 215);

  // The menu: both files for the first row, only the record commands for a
  // .gpbx track without heart-rate data; none on the totals row.
  auto labels = [](const wxMenu& menu) {
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems()) ids.push_back(item->GetId());
    return ids;
  };
  list_->SelectSingleItem(1);
  auto menu = list_->CreateContextMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(ID_VIEW_HRM_DATA, labels(*menu)[0]);
  EXPECT_TRUE(menu->FindItem(ID_VIEW_GPS_ROUTE));
  list_->SelectSingleItem(0);
  menu = list_->CreateContextMenu();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->FindItem(ID_VIEW_GPS_ROUTE));
  EXPECT_FALSE(menu->FindItem(ID_VIEW_HRM_DATA));
  EXPECT_EQ(57600, labels(*menu)[0]);
  int shown = 0;
  SetRecordPopupRunnerForTest([&](wxWindow&, wxMenu&, const wxPoint&) { ++shown; return 10007; });
  auto rightClick = [&](int y) {
    wxMouseEvent down(wxEVT_RIGHT_DOWN), up(wxEVT_RIGHT_UP);
    down.SetPosition(wxPoint(300, y));
    up.SetPosition(wxPoint(300, y));
    list_->OnRButtonDown(down);
    list_->OnRButtonUp(up);
  };
  rightClick(totals.y + 5);
  EXPECT_EQ(0, shown);  // the totals row has no menu
  rightClick(odd.y - 5);
  EXPECT_EQ(1, shown);
  EXPECT_EQ((std::vector<int>{10007}), commands_);

  // Enter, Insert and Delete go to the notify target; the focus stays.
  commands_.clear();
  list_->SetFocus();
  for (int key : {WXK_RETURN, WXK_INSERT, WXK_DELETE}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    list_->OnKeyDown(press);
  }
  EXPECT_EQ((std::vector<int>{10007, 57600, 10014}), commands_);
}

// A large font: the rows hold two lines of it and the second line is drawn
// whole inside its row, not cut at the least row height.
TEST_F(WorkoutListTest, RowsGrowToTwoLinesOfTheListsFont) {
  list_->SetFont(wxFont(wxFontInfo(20)));
  CWorkout workout = Workout(Mon(), 3600);
  workout.Calories = 450;
  list_->AddWorkout(workout, FALSE);
  PumpIdle();
  const int line = list_->GetCharHeight();
  ASSERT_GT(line, CWorkoutList::kLineSpacing);
  EXPECT_GE(list_->GetLineSpacing(), line);
  EXPECT_GE(list_->GetRowHeight(), 2 * line);

  const wxImage image = Render(*list_);
  wxRect row;
  ASSERT_TRUE(list_->GetItemRect(0, row, LVIR_BOUNDS));
  // The second lines' navy ink reaches below the least row height and ends
  // inside the row.
  int lowest = -1;
  for (int y = row.y; y < row.y + row.height && y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const COLORREF p = Pixel(image, x, y);
      if (GetRValue(p) < 60 && GetGValue(p) < 60 && GetBValue(p) > 90) lowest = y;
    }
  }
  ASSERT_GE(lowest, 0) << "no second line drawn";
  EXPECT_GT(lowest, row.y + CWorkoutList::kRowHeight);
  EXPECT_LT(lowest, row.y + row.height);
}
