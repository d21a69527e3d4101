// The activity list: its rows and their item data with and without the
// activity filter, the recently used block kept per profile, the check box
// press, the fitted height and the drawing of a disabled list.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/gui/ActivityImageList.h"
#include "platform/Registry.h"
#include "tests/controls/RenderControl.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/activity/ActivityListCtrl.h"

namespace {

const char kRecentKey[] =
    "Software\\Quorvel\\ZOLM\\Profiles\\0001\\Settings\\{1DD976DD-285B-4BBA-B1F7-136FC634A1D0}";

class ActivityListTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    frame_ = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 500));
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    DocDataTest::TearDown();
  }
  CActivityListCtrl* Make(BOOL recentFirst, BOOL showAll = TRUE) {
    auto* list = new CActivityListCtrl(recentFirst);
    list->m_pDoc = &doc();
    list->m_bShowAll = showAll;
    EXPECT_TRUE(list->Create(frame_, 1085, wxPoint(0, 0), wxSize(240, 300)));
    return list;
  }
  CTypedName AddActivity(const std::string& name, DWORD flags) {
    CTypedName activity(kTypeActivity);
    activity.Name = name;
    activity.Name_Flags = flags;
    EXPECT_TRUE(doc().AddNewTypedName(activity));
    return activity;
  }
  static std::vector<std::string> Texts(const CActivityListCtrl& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, 0));
    return texts;
  }
  static int RowOf(const CActivityListCtrl& list, const std::string& text) {
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0) == text) return row;
    return -1;
  }
  void FilterOnly(std::initializer_list<int> builtIns) {
    for (int activity = 1; activity <= 30; ++activity) doc().SetActivityInFilter(FALSE, activity, FALSE);
    for (int activity : builtIns) doc().SetActivityInFilter(FALSE, activity, TRUE);
  }
  static wxPoint RowPoint(const CActivityListCtrl& list, int row, int x) {
    wxRect rect;
    list.GetItemRect(row, rect, LVIR_BOUNDS);
    return wxPoint(x, rect.y + rect.height / 2);
  }

  wxFrame* frame_ = nullptr;
};

TEST_F(ActivityListTest, RowsAndItemDataWithAndWithoutTheFilter) {
  // The item data of a custom activity, from its record alone.
  CTypedName sample(kTypeActivity);
  sample.Id = 10001;
  sample.Name_Flags = 0x0007;
  EXPECT_EQ(0x0007D8EFu, MakeCustomActivityData(sample));
  EXPECT_EQ(-10001, ActivityFromItemData(0x0007D8EF));

  const CTypedName lower = AddActivity("running", 0x04);
  const CTypedName kettle = AddActivity("Kettlebells", 0x07);
  AddActivity("Gone", 0x07);
  // Deleted: never listed.
  ASSERT_EQ(SQLITE_OK, Exec("UPDATE Typed_Name SET Name_Flags = 3 WHERE Name = 'Gone'"));

  CActivityListCtrl& list = *Make(FALSE);
  const std::vector<std::string> texts = Texts(list);
  ASSERT_EQ(32u, texts.size());  // 30 built-in and the two in use
  EXPECT_EQ("Strength Training", texts[0]);
  EXPECT_EQ(0x00010008, list.GetItemData(0));
  for (std::size_t i = 2; i < texts.size(); ++i)
    EXPECT_LT(wxString::FromUTF8(texts[i - 1]).CmpNoCase(wxString::FromUTF8(texts[i])), 1)
        << texts[i - 1] << " / " << texts[i];
  EXPECT_EQ(-1, RowOf(list, "Gone"));
  const int running = RowOf(list, "Running");
  EXPECT_EQ(running - 1, RowOf(list, "running"));
  EXPECT_EQ(running, list.FindActivityItem(4));
  EXPECT_EQ(4, list.GetItemData(running));

  const int kettleRow = RowOf(list, "Kettlebells");
  const DWORD data = list.GetRowData(kettleRow);
  EXPECT_EQ(MakeCustomActivityData(kettle), data);
  EXPECT_EQ(-static_cast<int>(kettle.Id), ActivityFromItemData(data));
  EXPECT_TRUE(IsStrengthItemData(data));
  EXPECT_FALSE(IsStrengthItemData(list.GetRowData(RowOf(list, "running"))));
  EXPECT_EQ(kettleRow, list.FindActivityItem(static_cast<std::int16_t>(-kettle.Id)));
  EXPECT_EQ(-1, list.FindActivityItem(-14999));

  // An edited custom activity rewrites its row.
  CTypedName edited = lower;
  edited.Name = "Trail running";
  edited.Name_Flags = 0x15;
  const int lowerRow = RowOf(list, "running");
  EXPECT_EQ(lowerRow, list.UpdateActivityItem(edited, lowerRow));
  EXPECT_EQ("Trail running", list.GetItemText(lowerRow, 0));
  EXPECT_EQ(MakeCustomActivityData(edited), list.GetRowData(lowerRow));

  // The filter's members only: built-in bits, custom flag 2.
  FilterOnly({4, 7});
  list.SetShowAll(FALSE);
  list.LoadActivities();
  EXPECT_EQ((std::vector<std::string>{"Kettlebells", "Running", "Walking"}), Texts(list));
  EXPECT_EQ(-1, list.AddCustomActivity(lower));  // not in the filter
  // Whole rows only.
  list.SetSize(240, 301);
  list.FitHeightToRows();
  EXPECT_EQ(0, list.GetRowAreaRect().height % list.GetRowHeight());

  // An empty filter: no row, and the height stays.
  FilterOnly({});
  ASSERT_EQ(SQLITE_OK, Exec("UPDATE Typed_Name SET Name_Flags = Name_Flags & ~2"));
  list.LoadActivities();
  EXPECT_EQ(0, list.GetItemCount());
  list.SetSize(240, 301);
  list.FitHeightToRows();
  EXPECT_EQ(301, list.GetSize().y);
}

TEST_F(ActivityListTest, RecentBlockComesFirstAndIsSavedWhenTheWindowGoes) {
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kRecentKey, key));
  ASSERT_EQ(0, RegSetMultiString(key, "CachedItems", {"Walking", "Nowhere", "Running"}));
  key.Close();

  CActivityListCtrl* list = Make(TRUE);
  EXPECT_EQ(2, list->m_nCachedCount);
  std::vector<std::string> texts = Texts(*list);
  EXPECT_EQ((std::vector<std::string>{"Walking", "Running", "Strength Training", "Aerobics"}),
            std::vector<std::string>(texts.begin(), texts.begin() + 4));

  list->CacheItem(RowOf(*list, "Swimming"));
  list->Destroy();
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, kRecentKey, key));
  std::vector<std::string> saved;
  EXPECT_EQ(RegRead::Ok, RegGetMultiString(key, "CachedItems", saved));
  EXPECT_EQ((std::vector<std::string>{"Swimming", "Walking", "Running"}), saved);

  // A list without the block neither loads nor saves it.
  list = Make(FALSE);
  EXPECT_EQ("Strength Training", list->GetItemText(0, 0));
  list->CacheItem(RowOf(*list, "Golf"));
  list->Destroy();
  saved.clear();
  EXPECT_EQ(RegRead::Ok, RegGetMultiString(key, "CachedItems", saved));
  EXPECT_EQ((std::vector<std::string>{"Swimming", "Walking", "Running"}), saved);
}

TEST_F(ActivityListTest, CheckBoxPressAndDisabledDrawing) {
  CActivityListCtrl& list = *Make(FALSE);
  list.SetExtendedStyle(LVS_EX_CHECKBOXES);
  for (int row = 0; row < list.GetItemCount(); ++row) list.SetCheck(row, false);

  // A press in the box toggles without a prior selection, then selects.
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(RowPoint(list, 2, 5));
  list.OnLButtonDown(press);
  EXPECT_TRUE(list.GetCheck(2));
  EXPECT_EQ(2, list.GetSelectedRow());
  list.OnLButtonDown(press);
  EXPECT_FALSE(list.GetCheck(2));
  // A press on the text does not.
  press.SetPosition(RowPoint(list, 3, 60));
  list.OnLButtonDown(press);
  EXPECT_FALSE(list.GetCheck(3));
  EXPECT_EQ(3, list.GetSelectedRow());

  // The strength icon at the right end of row 0: in colour, then greyed.
  const auto reddish = [&](const wxImage& image) {
    int count = 0;
    const int right = list.GetClientSize().x;
    for (int x = right - 16; x < right; ++x)
      for (int y = 0; y < list.GetRowHeight(); ++y)
        if (image.GetRed(x, y) > 100 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60)
          ++count;
    return count;
  };
  EXPECT_GT(reddish(Render(list)), 0);
  list.Enable(false);
  const wxImage disabled = Render(list);
  EXPECT_EQ(0, reddish(disabled));
  // The icon square after the check box stands on the grey-text colour
  // where the picture leaves it.
  int grey = 0;
  const wxColour greyText = ToWxColour(GetSysColor(COLOR_GRAYTEXT));
  for (int x = 17; x < 33; ++x)
    for (int y = 0; y < 16; ++y)
      if (wxColour(disabled.GetRed(x, y), disabled.GetGreen(x, y), disabled.GetBlue(x, y)) ==
          greyText)
        ++grey;
  EXPECT_GT(grey, 0);
  // Presses do nothing on a disabled list.
  press.SetPosition(RowPoint(list, 4, 5));
  list.OnLButtonDown(press);
  EXPECT_FALSE(list.GetCheck(4));
}

}  // namespace
