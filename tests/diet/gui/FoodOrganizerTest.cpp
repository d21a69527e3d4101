// The food organizer on a real diary with the tiny food table: the filter's
// ticks with OK and Cancel, custom categories and foods (new, rename,
// delete, move), and the exchange results it reports.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "diet/foods/AddNewCustomFood.h"
#include "diet/foods/CustomFoodRecord.h"
#include "diet/gui/FoodOrganizerDlg.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/EnterNameDlg.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FoodFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"

namespace {

// Drives a real food organizer dialog by calling its handlers directly, then checks the tree, the
// list, the food filter and the rows in the diary. SetUp prepares the tiny food table and the
// filter before a dialog exists, and Open() puts the dialog into organizer_, which Rows(),
// MyFoodChildren() and TearDown read, so Open() has to come before the first two. Questions are
// answered in two ways: a CMsgBox gets a click chosen by msgAnswer_, while the boxes of ui() take
// answers queued ahead of the call that raises them.
class FoodOrganizerTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    InitFoodFilterBlobs();
    LoadFoodFilter();
    // Plays the user: notes the text, then clicks the button whose result equals msgAnswer_. The
    // member is read when the box appears, so a test can change the answer between steps. If no
    // button matches, nothing is clicked.
    CMsgBox::SetAnswererForTest([this](CMsgBox& box) {
      msgBoxes_.push_back(box.m_strText);
      for (int i = 0; i < 5; ++i) {
        if (box.m_nResults[static_cast<std::size_t>(i)] != msgAnswer_ || !box.GetSlot(i)) continue;
        wxCommandEvent click(wxEVT_BUTTON, box.GetSlot(i)->GetId());
        click.SetEventObject(box.GetSlot(i));
        box.GetSlot(i)->GetEventHandler()->ProcessEvent(click);
        return;
      }
    });
  }
  void TearDown() override {
    // The answerer holds this fixture's pointer, so it is removed before the fixture goes away.
    CMsgBox::SetAnswererForTest({});
    if (organizer_) organizer_->Destroy();
    // Destroy() on a top-level window only queues the deletion; yielding lets it happen while the
    // food table and the document still exist.
    wxYield();
    InitFoodFilterBlobs();
    food_.reset();
    DocDataTest::TearDown();
  }
  CFoodOrganizerDlg* Open() {
    organizer_ = new CFoodOrganizerDlg(nullptr);
    organizer_->m_pDoc = &doc();
    organizer_->Show();
    PumpIdle();
    return organizer_;
  }
  WORD AddCustom(WORD type, const std::string& name, WORD category) {
    CTypedName record(type);
    record.Name = name;
    // Bit 4 is left clear here, yet the tests count these records by Name_Flags & 4, so they rely
    // on the add to set it.
    record.Name_Flags = 0x30;
    record.Name_Data = EncodeServing(1.0f, 1);
    // The category sits in the high 16 bits and 50 in the low ones: 0xFFFF, "No category", gives
    // 0xFFFF0032. The shift is done unsigned so that such a value does not run into a sign bit.
    record.Name_Data_Ex = static_cast<LONG>(static_cast<DWORD>(category) << 16 | 50);
    EXPECT_TRUE(AddNewCustomFood(doc(), record));
    return record.Id;
  }
  std::int64_t Count(const std::string& table, const std::string& where) {
    return QueryInt("SELECT COUNT(*) FROM " + table + " WHERE " + where);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& row : organizer_->GetRows()) rows.push_back(row.text);
    return rows;
  }
  // Lists the direct children in tree order; the cookie carries the position from one call to the
  // next, and an invalid item ends the loop.
  std::vector<std::string> MyFoodChildren() {
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    const wxTreeItemId myFood = organizer_->GetMyFoodNode();
    for (wxTreeItemId child = organizer_->m_wndTree->GetFirstChild(myFood, cookie); child.IsOk();
         child = organizer_->m_wndTree->GetNextChild(myFood, cookie))
      texts.push_back(FromWx(organizer_->m_wndTree->GetItemText(child)));
    return texts;
  }

  std::unique_ptr<CTinyFoodDb> food_;
  // Not owned by the fixture: wxWidgets frees the window after Destroy().
  CFoodOrganizerDlg* organizer_ = nullptr;
  std::vector<std::string> msgBoxes_;
  int msgAnswer_ = IDYES;
};

TEST_F(FoodOrganizerTest, TicksChangeTheFilterUntilOkOrCancel) {
  CFoodOrganizerDlg* organizer = Open();
  const wxTreeItemId dairy = organizer->GetGroupNode(0);
  EXPECT_TRUE(organizer->m_wndTree->GetCheck(dairy));
  // Creates the category nodes, which FindChild needs further down.
  organizer->FillNode(dairy);
  organizer->m_wndTree->Expand(dairy);

  // No keeps the group ticked and the filter as it was.
  msgAnswer_ = IDNO;
  // A user's click changes the tick first and the handler reacts to it, so each step sets the tick
  // and then calls OnTreeCheck.
  organizer->m_wndTree->SetCheck(dairy, false);
  organizer->OnTreeCheck(dairy);
  EXPECT_TRUE(organizer->m_wndTree->GetCheck(dairy));
  EXPECT_FALSE(IsFoodHidden(food_->db(), tinyfood::kButter));
  EXPECT_EQ(std::vector<std::string>{"Do you want to unselect all categories and food items under that group?"},
            msgBoxes_);
  // Yes hides the group's foods and unticks its categories.
  msgAnswer_ = IDYES;
  organizer->m_wndTree->SetCheck(dairy, false);
  organizer->OnTreeCheck(dairy);
  EXPECT_TRUE(IsFoodHidden(food_->db(), tinyfood::kButter));
  EXPECT_TRUE(IsFoodHidden(food_->db(), tinyfood::kCheddar));
  const wxTreeItemId butter = organizer->FindChild(dairy, 0);
  ASSERT_TRUE(butter.IsOk());
  EXPECT_FALSE(organizer->m_wndTree->GetCheck(butter));

  // Ticking one food of a hidden category ticks the category and its group.
  organizer->m_wndTree->SelectItem(butter);
  organizer->OnTreeSelection(butter);
  EXPECT_EQ(std::vector<std::string>{"Salted"}, Rows());
  organizer->OnListCheck(0, true);
  EXPECT_FALSE(IsFoodHidden(food_->db(), tinyfood::kButter));
  // Cheddar stays hidden although its group is ticked again: a group's tick means that some of its
  // foods show, not that all do.
  EXPECT_TRUE(IsFoodHidden(food_->db(), tinyfood::kCheddar));
  EXPECT_TRUE(organizer->m_wndTree->GetCheck(butter));
  EXPECT_TRUE(organizer->m_wndTree->GetCheck(dairy));

  // Cancel puts the filter back as it was at opening.
  organizer->OnCancel();
  EXPECT_FALSE(IsFoodHidden(food_->db(), tinyfood::kCheddar));
  // The ticks so far changed the filter in memory; no record was written for it.
  EXPECT_EQ(0, Count("Typed_Name", "Id=25008"));

  // OK stores it.
  organizer_->Destroy();
  // Open() overwrites organizer_, and TearDown destroys just the dialog held there, so the first
  // one had to be destroyed before this call.
  organizer = Open();
  msgAnswer_ = IDYES;
  organizer->m_wndTree->SetCheck(organizer->GetGroupNode(1), false);
  organizer->OnTreeCheck(organizer->GetGroupNode(1));
  organizer->OnOK();
  EXPECT_EQ(1, Count("Typed_Name", "Id=25008 AND Type=23 AND Name_Flags=5 AND length(Blob)=1238"));
  EXPECT_TRUE(IsFoodHidden(food_->db(), tinyfood::kBasil));
}

TEST_F(FoodOrganizerTest, CustomCategoriesAndFoods) {
  const WORD snacks = AddCustom(kTypeCustomFoodCategory, "Snacks", 0);
  const WORD bar = AddCustom(kTypeCustomFood, "Zorbo bar", 0xFFFF);
  AddCustom(kTypeCustomFood, "Zorbo chips", snacks);
  CFoodOrganizerDlg* organizer = Open();
  organizer->FillMyFood();
  EXPECT_EQ((std::vector<std::string>{"No category", "Snacks"}), MyFoodChildren());

  // "&New Category": a blank name creates nothing; "Treats" is added and selected.
  std::vector<std::string> names{"  ", "Treats"};
  {
    // Answers the name prompt while this block lasts, taking one entry of names per prompt, so the
    // two calls below use up both. Other dialogs get wxID_NONE.
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* prompt = dynamic_cast<CEnterNameDlg*>(dialog);
      if (!prompt) return static_cast<int>(wxID_NONE);
      prompt->m_strName = names.front();
      names.erase(names.begin());
      return static_cast<int>(IDOK);
    });
    organizer->OnNewCategory();
    // Still just "Snacks".
    EXPECT_EQ(1, Count("Custom_Food", "Type=25"));
    organizer->OnNewCategory();
  }
  EXPECT_EQ((std::vector<std::string>{"No category", "Snacks", "Treats"}), MyFoodChildren());
  EXPECT_EQ("Treats", FromWx(organizer->m_wndTree->GetItemText(organizer->m_wndTree->GetSelection())));

  // Moving "Zorbo bar" from "No category" onto "Snacks".
  const wxTreeItemId none = organizer->FindChild(organizer->GetMyFoodNode(), 0xFFFF);
  organizer->m_wndTree->SelectItem(none);
  organizer->OnTreeSelection(none);
  EXPECT_EQ(std::vector<std::string>{"Zorbo bar"}, Rows());
  EXPECT_FALSE(organizer->m_wndExport->IsEnabled());  // "No category" has no record to export
  // The food is already in this category, so the move is refused.
  EXPECT_FALSE(organizer->MoveFood(0, none));
  const wxTreeItemId snacksNode = organizer->FindCategoryNode(snacks);
  EXPECT_TRUE(organizer->MoveFood(0, snacksNode));
  EXPECT_EQ(1, Count("Custom_Food", "Id=" + std::to_string(bar) + " AND (Name_Data_Ex>>16)=" +
                                            std::to_string(snacks)));
  // The list now holds the foods of "Snacks", so the selection followed the moved food to its new
  // category.
  EXPECT_EQ((std::vector<std::string>{"Zorbo bar", "Zorbo chips"}), Rows());
  EXPECT_TRUE(organizer->m_wndExport->IsEnabled());

  // Rename a food; a failed store keeps the old name.
  EXPECT_TRUE(organizer->RenameFood(0, "Zorbo bar XL"));
  EXPECT_EQ(1, Count("Custom_Food", "Name='Zorbo bar XL'"));
  // The trigger set here stays until it is dropped below, so it also fails the category's delete,
  // which updates the records instead of removing them.
  FailOn("UPDATE", "Custom_Food");
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(organizer->RenameFood(0, "Other"));
  // A failed delete of the category keeps the node, the rows and the file.
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  organizer->OnDeleteCategory(snacksNode);
  // One box from the failed rename, then the delete's question and its error.
  ASSERT_EQ(3u, ui().boxes.size());
  EXPECT_EQ("The custom food item could not be updated due to an exepected database error.", ui().boxes[0].text);
  EXPECT_EQ("Do you want to delete this category and all its food items?", ui().boxes[1].text);
  EXPECT_EQ("The category could not be deleted due to an unexpected database error.", ui().boxes[2].text);
  EXPECT_EQ(2u, organizer->GetRows().size());
  // "Snacks", its two foods and "Treats": the failed delete left no record half changed.
  EXPECT_EQ(4, Count("Custom_Food", "Name_Flags & 4"));
  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_Custom_Food"));
  // Deleting it then clears the in-use bit of the category and its foods.
  ui().QueueAnswer(IDYES);
  organizer->OnDeleteCategory(organizer->FindCategoryNode(snacks));
  EXPECT_EQ(1, Count("Custom_Food", "Name_Flags & 4"));  // "Treats" is left
  // "No category" keeps its node although its one food was moved away and then deleted.
  EXPECT_EQ((std::vector<std::string>{"No category", "Treats"}), MyFoodChildren());

  // The popups' states.
  wxMenu menu;
  // An invalid item stands for a popup opened on no category: there is nothing to delete, but a
  // new category can still be made.
  organizer->m_contextNode = wxTreeItemId();
  organizer->BuildCategoryMenu(menu);
  EXPECT_FALSE(menu.IsEnabled(CFoodOrganizerDlg::kCmdDeleteCategory));
  EXPECT_TRUE(menu.IsEnabled(CFoodOrganizerDlg::kCmdNewCategory));
}

}  // namespace
