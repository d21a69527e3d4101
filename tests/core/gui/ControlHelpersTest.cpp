/*
 * Checks the helpers for combo boxes, trees, image lists and popup menus on real wxWidgets
 * controls. A fixture gives each test a dialog that is never shown and owns the controls placed in
 * it. The combo tests fill a control, attach a number to items by index, sort or search, and read
 * texts and numbers back through the two functions below. The others compare tree state, rendered
 * pixels and menu flags before or after one helper call.
 */
#include "core/gui/ControlHelpers.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/odcombo.h>
#include <wx/treectrl.h>

#include "platform/gui/WxText.h"
#include "tests/support/TestEnv.h"

namespace {

std::vector<std::string> Texts(const wxItemContainer& combo) {
  std::vector<std::string> texts;
  for (unsigned i = 0; i < combo.GetCount(); ++i) texts.push_back(FromWx(combo.GetString(i)));
  return texts;
}

// Reads through GetComboItemData, so an item without data shows up as 0.
std::vector<std::intptr_t> Data(const wxItemContainer& combo) {
  std::vector<std::intptr_t> data;
  for (unsigned i = 0; i < combo.GetCount(); ++i) data.push_back(GetComboItemData(combo, i));
  return data;
}

}  // namespace

// The dialog is the parent of the controls, so tests create them with new and don't delete them;
// Destroy takes them along.
class ControlHelpers : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    dialog_ = new wxDialog(nullptr, wxID_ANY, "Test");
  }
  void TearDown() override {
    dialog_->Destroy();
    ZolmTest::TearDown();
  }
  wxDialog* dialog_ = nullptr;
};

// The start index is included in the search and a negative one counts as 0. From 2 the second
// "Run" is found at 3, while a start past the end finds nothing. Case and full length must match.
TEST_F(ControlHelpers, FindComboStringIsExactAndStartsAtZeroForNegativeStart) {
  auto* combo = new wxComboBox(dialog_, wxID_ANY);
  FillComboStrings(*combo, {"run", "Run", "Bike", "Run"}, false);
  EXPECT_EQ(FindComboString(-5, *combo, "run"), 0);
  EXPECT_EQ(FindComboString(0, *combo, "Run"), 1);
  EXPECT_EQ(FindComboString(2, *combo, "Run"), 3);
  EXPECT_EQ(FindComboString(0, *combo, "RUN"), -1);
  EXPECT_EQ(FindComboString(0, *combo, "Bik"), -1);
  EXPECT_EQ(FindComboString(9, *combo, "Run"), -1);
}

TEST_F(ControlHelpers, FillComboStringsReplacesItemsAndPutsEmptyFirstOnRequest) {
  auto* choice = new wxChoice(dialog_, wxID_ANY);
  choice->Append("old");
  FillComboStrings(*choice, {"Grüße", "b"}, true);
  EXPECT_EQ(Texts(*choice), (std::vector<std::string>{"", "Grüße", "b"}));
  FillComboStrings(*choice, {"x"}, false);
  EXPECT_EQ(Texts(*choice), (std::vector<std::string>{"x"}));
}

// The same behaviour on each kind of combo box the dialogs use.
TEST_F(ControlHelpers, SortComboItemsKeepsEachItemsDataOnEveryComboKind) {
  std::vector<wxItemContainer*> combos = {
      new wxComboBox(dialog_, wxID_ANY), new wxChoice(dialog_, wxID_ANY),
      new wxOwnerDrawnComboBox(dialog_, wxID_ANY)};
  for (wxItemContainer* combo : combos) {
    // Each number is the item's place after sorting (A is 1, b is 2, c is 3), so the data read 1,
    // 2, 3 only if they moved with their texts.
    FillComboStrings(*combo, {"b", "A", "c"}, false);
    SetComboItemData(*combo, 0, 2);
    SetComboItemData(*combo, 1, 1);
    SetComboItemData(*combo, 2, 3);
    SortComboItems(*combo);
    EXPECT_EQ(Texts(*combo), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(Data(*combo), (std::vector<std::intptr_t>{1, 2, 3}));
    EXPECT_EQ(FindComboItemData(0, *combo, 3), 2);
    EXPECT_EQ(FindComboItemData(-1, *combo, 1), 0);
    // The match sits at 0, before the start, and the search doesn't wrap around.
    EXPECT_EQ(FindComboItemData(1, *combo, 1), -1);
  }
}

TEST_F(ControlHelpers, ItemsWithoutDataReadAsZero) {
  auto* combo = new wxComboBox(dialog_, wxID_ANY);
  FillComboStrings(*combo, {"a", "b"}, false);
  EXPECT_EQ(GetComboItemData(*combo, 1), 0);
  // Because missing data read as 0, a search for 0 stops at the first item without any.
  EXPECT_EQ(FindComboItemData(0, *combo, 0), 0);
  SortComboItems(*combo);
  EXPECT_EQ(Texts(*combo), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ControlHelpers, CollapseTreeRootsCollapsesEveryTopLevelItem) {
  auto* tree = new wxTreeCtrl(dialog_, wxID_ANY, wxDefaultPosition, wxSize(200, 200),
                              wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
  const wxTreeItemId root = tree->AddRoot("root");
  std::vector<wxTreeItemId> tops;
  for (const char* name : {"Workouts", "Meals", "Health"}) {
    const wxTreeItemId top = tree->AppendItem(root, name);
    const wxTreeItemId child = tree->AppendItem(top, "child");
    tree->AppendItem(child, "grandchild");
    tree->Expand(top);
    tops.push_back(top);
  }
  // Makes sure that Expand took effect; otherwise the check after the collapse would prove
  // nothing. The root itself is hidden, so the top-level items are its children.
  ASSERT_TRUE(tree->IsExpanded(tops[1]));
  CollapseTreeRoots(*tree);
  for (const wxTreeItemId& top : tops) EXPECT_FALSE(tree->IsExpanded(top));
}

TEST_F(ControlHelpers, ImageListMasksTealAndIconShowsTheBackgroundThere) {
  // A strip of two 16 x 16 images: red with a teal square, green all over.
  wxImage strip(32, 16);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 16; ++y) {
      if (x >= 16) strip.SetRGB(x, y, 0, 255, 0);
      else if (x < 4 && y < 4) strip.SetRGB(x, y, 0, 128, 128);
      else strip.SetRGB(x, y, 255, 0, 0);
    }
  wxImageList list;
  ASSERT_TRUE(CreateImageListFromBitmap(list, 16, 16, wxBitmap(strip)));
  EXPECT_EQ(list.GetImageCount(), 2);

  wxBitmap icon;
  // The background fills the masked teal square, so (1, 1) turns blue, while (10, 10) lies outside
  // it and stays red.
  ASSERT_TRUE(RenderImageListIcon(icon, list, 0, wxColour(0, 0, 255)));
  EXPECT_EQ(icon.GetWidth(), 16);
  EXPECT_EQ(icon.GetHeight(), 16);
  const wxImage shown = icon.ConvertToImage();
  EXPECT_EQ(wxColour(shown.GetRed(1, 1), shown.GetGreen(1, 1), shown.GetBlue(1, 1)),
            wxColour(0, 0, 255));
  EXPECT_EQ(wxColour(shown.GetRed(10, 10), shown.GetGreen(10, 10), shown.GetBlue(10, 10)),
            wxColour(255, 0, 0));

  ASSERT_TRUE(RenderImageListIcon(icon, list, 1, wxColour(0, 0, 255)));
  const wxImage second = icon.ConvertToImage();
  EXPECT_EQ(wxColour(second.GetRed(1, 1), second.GetGreen(1, 1), second.GetBlue(1, 1)),
            wxColour(0, 255, 0));
  // The list holds images 0 and 1, so 2 is the first index to fail.
  EXPECT_FALSE(RenderImageListIcon(icon, list, 2, wxColour(0, 0, 255)));
  EXPECT_FALSE(CreateImageListFromBitmap(list, 16, 16, wxNullBitmap));
}

TEST_F(ControlHelpers, PopupItemsFollowTheDialogsUpdateHandlers) {
  enum { kChecked = 1001, kDisabled, kPlain, kUnhandled };
  dialog_->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Check(true); }, kChecked);
  dialog_->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, kDisabled);
  wxMenu menu;
  menu.AppendCheckItem(kChecked, "Checked");
  menu.Append(kDisabled, "Disabled");
  menu.AppendSeparator();
  menu.Append(kPlain, "Plain");
  menu.Append(kUnhandled, "Unhandled");
  // The list names the commands that may stay enabled. kPlain is in it and has no update handler,
  // so it stays enabled; kUnhandled is left out and gets disabled.
  UpdatePopupMenuItems(*dialog_, menu, {kChecked, kDisabled, kPlain});
  EXPECT_TRUE(menu.IsChecked(kChecked));
  EXPECT_TRUE(menu.IsEnabled(kChecked));
  EXPECT_FALSE(menu.IsEnabled(kDisabled));
  EXPECT_TRUE(menu.IsEnabled(kPlain));
  EXPECT_FALSE(menu.IsEnabled(kUnhandled));
}
