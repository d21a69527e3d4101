// The meal editor and the food browser on a real diary with the tiny food
// table: adding a food from the browser and storing the meal, the type from
// the schedule, the plan's warning, a meal deleted meanwhile, Cancel's
// question, and the browser's tree, list and amount checks.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/EGridTimeEdit.h"
#include "controls/ListCtrlEx.h"
#include "controls/MsgBox.h"
#include "controls/ReportListExtents.h"
#include "controls/SearchEdit.h"
#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/gui/DishDialogs.h"
#include "diet/meals/Dish.h"
#include "workouts/CustomFieldRows.h"
#include "diet/gui/FoodAmountDlg.h"
#include "diet/gui/FoodBrowserDlg.h"
#include "diet/gui/NutrientCellsCtrl.h"
#include "diet/gui/SearchFoodDlg.h"
#include "platform/gui/WxText.h"
#include "shell/frame/Themes.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FoodFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestInput.h"

namespace {

class MealEditorTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    InitFoodFilterBlobs();
    LoadDietPlan();
    LoadMealSchedule();
    g_currentProfile.LastFoodItem = 0;
    CMsgBox::SetAnswererForTest([this](CMsgBox& box) { msgBoxes_.push_back(box.m_strText); });
  }
  void TearDown() override {
    CMsgBox::SetAnswererForTest({});
    for (wxDialog* d : dialogs_) d->Destroy();
    wxYield();
    food_.reset();
    DocDataTest::TearDown();
  }
  template <typename T>
  T* Open(T* dialog) {
    dialogs_.insert(dialogs_.begin(), dialog);
    dialog->Show();
    PumpIdle();
    return dialog;
  }
  CDailyMealDlg* NewMeal(const CTime& time) { return Open(new CDailyMealDlg(time, nullptr, &doc())); }
  // The browser over the editor, showing the food with amount and unit text.
  CFoodBrowserDlg* BrowseTo(CDailyMealDlg* editor, std::int32_t food, const char* amount,
                            const char* unit) {
    auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor);
    browser->m_pSink = editor;
    Open(browser);
    EXPECT_TRUE(browser->SelectFood(food));
    browser->m_wndAmount->SetValue(wxString::FromUTF8(amount));
    browser->m_wndUnit->SetStringSelection(unit);
    browser->UpdateAmount();
    return browser;
  }
  // What the layout check finds of `window` that names `text`: a control
  // that cuts it (with `shown`, only where the text shows: an entry's text
  // area).
  static std::vector<std::string> FaultsNaming(wxWindow* window, const std::string& text, const char* shown = "") {
    PumpUntilEntriesPlaced(window);
    std::vector<std::string> named;
    for (const std::string& fault : FindLayoutFaults(window))
      if (fault.find("\"" + text + "\"") != std::string::npos && fault.find(shown) != std::string::npos)
        named.push_back(fault);
    return named;
  }
  // The browser over the editor as its Edit opens it, on an item of
  // `quantity` of the food's measure `measureKey`.
  CFoodBrowserDlg* EditItem(CDailyMealDlg* editor, std::int32_t food, int quantity, int measureKey) {
    auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeEdit, editor);
    browser->m_item.DBN_No = food;
    browser->m_item.Serv_Qty = quantity;
    browser->m_item.Serv_Unit = -measureKey;
    browser->m_pSink = editor;
    return Open(browser);
  }
  // Two tablespoons of butter.
  CFoodBrowserDlg* EditButterItem(CDailyMealDlg* editor) {
    return EditItem(editor, tinyfood::kButter, 2, tinyfood::kButterTbspKey);
  }
  // A slice of cheddar, on screen and in front.
  CFoodBrowserDlg* EditCheddarItem(CDailyMealDlg* editor) {
    CFoodBrowserDlg* browser = EditItem(editor, tinyfood::kCheddar, 1, tinyfood::kCheddarSliceKey);
    EXPECT_TRUE(PumpShown(browser));
    browser->Raise();
    PumpIdle();
    return browser;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }

  std::unique_ptr<CTinyFoodDb> food_;
  std::vector<wxDialog*> dialogs_;
  std::vector<std::string> msgBoxes_;
  const CTime noon_{2026, 6, 1, 12, 30, 17};
};

TEST_F(MealEditorTest, AFoodFromTheBrowserIsStoredWithTheMeal) {
  CDailyMealDlg* editor = NewMeal(noon_);
  EXPECT_EQ("Meal", FromWx(editor->GetTitle()));
  EXPECT_EQ("Lunch", FromWx(editor->m_wndMealType->GetStringSelection()));
  EXPECT_FALSE(editor->m_wndEdit->IsEnabled());

  CFoodBrowserDlg* browser = BrowseTo(editor, tinyfood::kButter, "1", "cup");
  EXPECT_EQ("Salted", browser->m_wndList->GetItemText(browser->GetSelectedRow(), 0));
  EXPECT_EQ("Butter", FromWx(browser->m_wndTree->GetItemText(browser->m_wndTree->GetSelection())));
  EXPECT_EQ(tinyfood::kButter, g_currentProfile.LastFoodItem);
  browser->OnAddToMeal();
  EXPECT_EQ(std::vector<std::string>{"Food item added!"}, msgBoxes_);
  ASSERT_EQ(1u, editor->m_wndItems->GetCount());
  EXPECT_EQ("Butter, salted - 1 cup - 1628 cal", FromWx(editor->m_wndItems->GetString(0)));
  EXPECT_EQ(0, editor->m_wndItems->GetSelection());
  EXPECT_TRUE(editor->m_wndEdit->IsEnabled());
  EXPECT_EQ(1628.0f, editor->GetSummary().energy);
  EXPECT_EQ("", editor->GetSummary().caption);  // the default plan never warns

  editor->OnOK();
  EXPECT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(1, CountAt("Meal", noon_));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Meal_Item WHERE DBN_No=1001 AND Serv_Qty=1 AND "
                        "Serv_Unit=-1 AND Item_Index=0"));
  EXPECT_EQ(1, CountAt("Meal_Item", noon_));
}

TEST_F(MealEditorTest, AnItemCutToTheListsWidthShowsItsWholeLineAsTooltip) {
  CDailyMealDlg* editor = NewMeal(noon_);
  BrowseTo(editor, tinyfood::kButter, "1", "cup")->OnAddToMeal();
  const std::string whole = "Butter, salted - 1 cup - 1628 cal";
  ASSERT_EQ(whole, FromWx(editor->m_wndItems->GetString(0)));
  EXPECT_EQ("", FromWx(editor->ItemToolTip(0)));  // shown whole: no tooltip

  // A list too narrow for the line: the name ends in "...", the amount and
  // energy stay, and the tooltip gives the whole line.
  wxListBox* list = editor->m_wndItems;
  list->SetSize(wxSize(list->GetTextExtent("Butt... - 1 cup - 1628 cal").x + 8 +
                           wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) + 4,
                       100));
  editor->AddItemToList(editor->GetItems()[0], false);
  const std::string cut = FromWx(list->GetString(1));
  EXPECT_NE(std::string::npos, cut.find("... - 1 cup - 1628 cal")) << cut;
  EXPECT_EQ(whole, FromWx(editor->ItemToolTip(1)));
  // The row listed before is fitted to the narrower list as well.
  EXPECT_EQ(cut, FromWx(list->GetString(0)));
  EXPECT_EQ(whole, FromWx(editor->ItemToolTip(0)));
  for (int none : {-1, 2}) EXPECT_EQ("", FromWx(editor->ItemToolTip(none))) << none;
}

// A line longer than the list leaves the list and its window as wide as they
// are, though the screen has room (the window's width is the user's): the
// name ends in "...", the amount and energy stay, the tooltip gives the
// whole line.
TEST_F(MealEditorTest, AnAddedItemLongerThanTheListKeepsTheEditorsWidth) {
  CDailyMealDlg* editor = NewMeal(noon_);
  wxListBox* list = editor->m_wndItems;
  const int listWidth = list->GetSize().x;
  const int editorWidth = editor->GetSize().x;
  const std::string whole = "Butter, salted - 1 cup - 1628 cal";
  // A font the opened list is a third too narrow for.
  const float scale = 1.33f * static_cast<float>(listWidth) / static_cast<float>(list->GetTextExtent(whole).x);
  list->SetFont(list->GetFont().Scaled(scale));
  ASSERT_GT(list->GetTextExtent(whole).x, listWidth);
  ASSERT_LT(editorWidth + list->GetTextExtent(whole).x, wxDisplay(0u).GetClientArea().width);

  BrowseTo(editor, tinyfood::kButter, "1", "cup")->OnAddToMeal();
  PumpIdle();
  const std::string cut = FromWx(list->GetString(0));
  EXPECT_NE(std::string::npos, cut.find("... - 1 cup - 1628 cal")) << cut;
  EXPECT_EQ(whole, FromWx(editor->ItemToolTip(0)));
  EXPECT_EQ(listWidth, list->GetSize().x);
  EXPECT_EQ(editorWidth, editor->GetSize().x);
}

// The lines follow the list's width: a list narrowed cuts the name (the
// amount and energy stay), and widening the dialog gives the extra width to
// the list, whose name shows whole again, the selection kept, while the
// buttons and the right column move with the right edge.
TEST_F(MealEditorTest, ResizingTheEditorFitsTheItemNamesAgain) {
  CDailyMealDlg* editor = NewMeal(noon_);
  BrowseTo(editor, tinyfood::kButter, "1", "cup")->OnAddToMeal();
  const std::string whole = "Butter, salted - 1 cup - 1628 cal";
  wxListBox* list = editor->m_wndItems;
  ASSERT_EQ(whole, FromWx(list->GetString(0)));
  list->SetSelection(0);

  const wxSize opened = list->GetSize();
  list->SetSize(wxSize(list->GetTextExtent("Butt... - 1 cup - 1628 cal").x + 8 +
                           wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) + 4,
                       opened.y));
  PumpIdle();
  const std::string cut = FromWx(list->GetString(0));
  EXPECT_NE(std::string::npos, cut.find("... - 1 cup - 1628 cal")) << cut;
  EXPECT_EQ(whole, FromWx(editor->ItemToolTip(0)));

  const wxRect cancel = editor->FindWindow(wxID_CANCEL)->GetRect();
  wxWindow* summaryBox = editor->FindWindow(CDailyMealDlg::kIdSummary);
  ASSERT_NE(nullptr, summaryBox);
  const wxRect summary = summaryBox->GetRect();
  editor->SetClientSize(editor->GetClientSize() + wxSize(200, 0));
  ASSERT_TRUE(PumpUntil([&] { return list->GetSize().x > opened.x; }));
  PumpIdle();
  EXPECT_EQ(opened.x + 200, list->GetSize().x);
  EXPECT_EQ(cancel.GetPosition() + wxPoint(200, 0), editor->FindWindow(wxID_CANCEL)->GetPosition());
  EXPECT_EQ(summary.GetPosition() + wxPoint(200, 0), summaryBox->GetPosition());
  EXPECT_EQ(whole, FromWx(list->GetString(0)));
  EXPECT_EQ("", FromWx(editor->ItemToolTip(0)));
  EXPECT_EQ(0, list->GetSelection());
}

TEST_F(MealEditorTest, TheTypeFollowsTheTimeUntilTheUserPicksOne) {
  CDailyMealDlg* editor = NewMeal(CTime(2026, 6, 1, 13, 0, 0));
  EXPECT_EQ("Other", FromWx(editor->m_wndMealType->GetStringSelection()));
  editor->m_wndTime->SetTime(12, 30);
  editor->OnTimeChanged();
  EXPECT_EQ("Lunch", FromWx(editor->m_wndMealType->GetStringSelection()));
  editor->m_wndMealType->SetStringSelection("Dinner");
  wxCommandEvent pick(wxEVT_CHOICE, editor->m_wndMealType->GetId());
  editor->m_wndMealType->GetEventHandler()->ProcessEvent(pick);
  editor->m_wndTime->SetTime(6, 30);
  editor->OnTimeChanged();
  EXPECT_EQ("Dinner", FromWx(editor->m_wndMealType->GetStringSelection()));
  // The field shows no seconds; the meal keeps them.
  editor->SaveControls();
  EXPECT_EQ(CTime(2026, 6, 1, 6, 30, 0), editor->GetMeal().Date);
}

TEST_F(MealEditorTest, TheLowFatPlanWarnsOfButter) {
  SDIETPLAN plan = GetDietPlan();
  plan.nDietType = 6;
  WriteDietPlan(plan, g_dietPlanRecord.Blob);
  CDailyMealDlg* editor = NewMeal(noon_);
  CFoodBrowserDlg* browser = BrowseTo(editor, tinyfood::kButter, "1", "cup");
  browser->OnAddToMeal();
  EXPECT_EQ("High fat", editor->GetSummary().caption);
}

TEST_F(MealEditorTest, AStoredMealKeepsItsSecondsAndAsksBeforeCancelling) {
  StoreMeal(noon_, 0, 2);
  CMeal meal;
  meal.Date = noon_;
  CDailyMealDlg* editor = Open(new CDailyMealDlg(meal, nullptr, &doc()));
  EXPECT_EQ(2u, editor->m_wndItems->GetCount());
  // OK without a change stores it where it was.
  editor->SaveControls();
  EXPECT_EQ(noon_, editor->GetMeal().Date);

  editor->m_wndServings[0]->SetValue("2");
  ui().QueueAnswer(IDCANCEL);
  editor->OnCancel();
  EXPECT_EQ(std::vector<std::string>{"Do you want to save the changes made to this meal?"}, Boxes());
  EXPECT_EQ(0, editor->GetResult());  // still open
  ui().QueueAnswer(IDNO);
  editor->OnCancel();
  EXPECT_EQ(IDCANCEL, editor->GetResult());
  EXPECT_EQ(0, QueryInt("SELECT Starch FROM Meal"));
}

// Two foods whose names run alike further than the list shows them: each
// row shows the words where its name parts from the other's, after the
// name's first part ("Milk, reduced fat, fl..." read the same on both rows),
// with the whole line as its tooltip. Once one is deleted, the other shows
// its beginning again.
TEST_F(MealEditorTest, FoodsCutAlikeShowWhereTheirNamesDiffer) {
  CTypedName milk(kTypeCustomFoodCategory);
  milk.Id = 7;
  milk.Name = "Milk";
  milk.Name_Flags = 0x04;
  ASSERT_TRUE(db().AddCustomFood(milk));
  const char* const names[] = {
      "reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D",
      "reduced fat, fluid, 2% milkfat, protein fortified, with added vitamin A and vitamin D"};
  for (WORD id : {10003, 10004}) {
    CTypedName food(kTypeCustomFood);
    MakeCustomFoodFromFoodEntry(food_->food(tinyfood::kTestFood), names[id - 10003], food);
    food.Id = id;
    food.Name_Data_Ex = static_cast<LONG>(static_cast<std::uint32_t>(milk.Id) << 16 |
                                          (static_cast<std::uint32_t>(food.Name_Data_Ex) & 0xFFFF));
    ASSERT_TRUE(db().AddCustomFood(food));
  }
  CDailyMealDlg* editor = NewMeal(noon_);
  editor->AddFoodByNumber(CustomFoodNumber(10003), nullptr);
  editor->AddFoodByNumber(CustomFoodNumber(10004), nullptr);
  editor->AddFoodByNumber(tinyfood::kCheddar, nullptr);
  ASSERT_EQ(3u, editor->m_wndItems->GetCount());
  ASSERT_EQ("Milk, reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D",
            editor->GetItems()[0].GetFoodText());
  const auto line = [editor](int row) { return FromWx(editor->m_wndItems->GetString(row)); };
  EXPECT_EQ(0u, line(0).rfind("Milk, ...with added", 0)) << line(0);
  EXPECT_EQ(0u, line(1).rfind("Milk, ...protein fortified", 0)) << line(1);
  for (int row : {0, 1}) {
    EXPECT_NE(std::string::npos, line(row).find(" - 1 serving - ")) << line(row);
    EXPECT_EQ(FormatMealItemSummary(editor->GetItems()[row]), FromWx(editor->ItemToolTip(row)));
  }
  EXPECT_EQ("Cheese, cheddar - 1 serving - 97 cal", line(2));

  editor->m_wndItems->SetSelection(1);
  ui().QueueAnswer(IDYES);
  editor->OnDeleteItem();
  ASSERT_EQ(2u, editor->m_wndItems->GetCount());
  EXPECT_EQ(0u, line(0).rfind("Milk, reduced fat", 0)) << line(0);
  EXPECT_NE(std::string::npos, line(0).find("... - 1 serving - ")) << line(0);
}

// The name a row shows, with a width of a pixel a letter: whole when it
// fits, else its beginning, unless another listed food begins alike. Every
// list of foods shows its rows so.
TEST(FoodNameTest, ANameCutAlikeWithAnothersShowsWhereTheyDiffer) {
  const auto letters = [](std::string_view text) { return static_cast<int>(text.size()); };
  const std::string plain = "Milk, reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D";
  const std::string fortified =
      "Milk, reduced fat, fluid, 2% milkfat, protein fortified, with added vitamin A and vitamin D";
  struct SCase {
    const char* name;
    std::string food;
    std::vector<std::string> listed;
    int width;
    std::string shown;
  } const cases[] = {
      {"fits", "Cheese, cheddar", {"Cheese, cheddar"}, 16, "Cheese, cheddar"},
      {"like no other", "Cheese, cheddar", {"Cheese, cheddar", "Butter, salted"}, 10, "Cheese..."},
      {"the same food twice", plain, {plain, plain}, 40, "Milk, reduced fat, fluid, 2% milkfat..."},
      {"plain beside fortified", plain, {plain, fortified}, 40, "Milk, ...with added vitamin A and vi..."},
      {"fortified beside plain", fortified, {plain, fortified}, 40, "Milk, ...protein fortified, with add..."},
      {"parted within the beginning shown", plain, {plain, fortified}, 44,
       "Milk, reduced fat, fluid, 2% milkfat, wi..."},
      {"another food of its kind", "Milk, whole, 3.25% milkfat", {"Milk, whole, 3.25% milkfat", "Milk, reduced fat"},
       12, "Milk, wh..."},
      {"too narrow for the parting words", plain, {plain, fortified}, 12, "Milk, re..."},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t row = static_cast<std::size_t>(std::find(c.listed.begin(), c.listed.end(), c.food) - c.listed.begin());
    ASSERT_LT(row, c.listed.size());
    EXPECT_EQ(c.shown, FitFoodNames(c.listed, c.width, letters)[row]);
  }
}

// The food table's look-alikes listed together, 40 letters wide: the five
// 2 % milks, and five frozen New Zealand lambs whose names part at several
// places. Each row reads apart from every other; where the words where a
// lamb parts from its nearest ("raw") read as another's, it shows those
// where it parts from the next nearest ("and fat, raw").
TEST(FoodNameTest, LookAlikesOfTheFoodTableReadApart) {
  const auto letters = [](std::string_view text) { return static_cast<int>(text.size()); };
  const std::string milk = "Milk, reduced fat, fluid, 2% milkfat, ";
  const std::string lamb = "Lamb, New Zealand, imported, frozen, ";
  struct SRow {
    std::string name;
    std::string shown;
  };
  const std::vector<std::vector<SRow>> lists = {
      {{milk + "with added vitamin A and vitamin D", "Milk, ...vitamin A and vitamin D"},
       {milk + "with added nonfat milk solids and vitamin A and vitamin D", "Milk, ...solids and vitamin A and vi..."},
       {milk + "protein fortified, with added vitamin A and vitamin D", "Milk, ...protein fortified, with add..."},
       {milk + "with added nonfat milk solids, without added vitamin A", "Milk, ...solids, without added vitam..."},
       {milk + "without added vitamin A and vitamin D", "Milk, ...without added vitamin A and..."}},
      {{lamb + "composite of trimmed retail cuts, separable lean and fat, raw", "Lamb, ...and fat, raw"},
       {lamb + "composite of trimmed retail cuts, separable lean only, raw", "Lamb, ...only, raw"},
       {lamb + "composite of trimmed retail cuts, separable lean and fat, cooked", "Lamb, ...cooked"},
       {lamb + "foreshank, separable lean and fat, raw", "Lamb, ...raw"},
       {lamb + "foreshank, separable lean and fat, cooked, braised", "Lamb, ...cooked, braised"}},
  };
  for (const std::vector<SRow>& list : lists) {
    SCOPED_TRACE(list[0].name);
    std::vector<std::string> names, expected;
    for (const SRow& row : list) {
      names.push_back(row.name);
      expected.push_back(row.shown);
    }
    EXPECT_EQ(expected, FitFoodNames(names, 40, letters));
  }
}

// A stored meal whose items changed asks before Cancel closes it, as a
// serving typed does: an amount edited in the browser ("Update Item" or
// "Close" answered Yes), an item added, one deleted, one replaced by another
// food (the count unchanged). An item opened and closed as it was asks
// nothing. Yes stores the items as edited, No keeps the stored meal, Cancel
// keeps the editor open.
TEST_F(MealEditorTest, CancelAsksOnceTheItemsChanged) {
  // Edit on a row: the browser opens on its item; `amount` typed is applied
  // by "Update Item", or with "Close" answered Yes; null closes it untouched.
  const auto editItem = [this](CDailyMealDlg* editor, int row, const char* amount, bool byClose) {
    editor->m_wndItems->SetSelection(row);
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* browser = dynamic_cast<CFoodBrowserDlg*>(dialog);
      if (!browser) return static_cast<int>(wxID_NONE);
      browser->Show();
      PumpIdle();
      if (amount) browser->m_wndAmount->SetValue(amount);
      if (amount && byClose) ui().QueueAnswer(IDYES);
      const int id = amount && !byClose ? static_cast<int>(CFoodBrowserDlg::kIdAddToMeal) : wxID_OK;
      wxCommandEvent click(wxEVT_BUTTON, id);
      click.SetEventObject(browser->FindWindow(id));
      browser->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
      return browser->GetReturnCode();
    });
    editor->OnEditItem();
    EXPECT_EQ(1, answer.calls);
  };
  const auto addButter = [this](CDailyMealDlg* editor) {
    CFoodBrowserDlg* browser = BrowseTo(editor, tinyfood::kButter, "1", "serving");
    browser->OnAddToMeal();
    browser->OnCancel();
  };
  const auto deleteRow = [this](CDailyMealDlg* editor, int row) {
    editor->m_wndItems->SetSelection(row);
    ui().QueueAnswer(IDYES);
    editor->OnDeleteItem();
  };
  struct SCase {
    const char* name;
    std::function<void(CDailyMealDlg*)> change;
    int answer;         // to the question; 0: none asked
    int result;         // the editor's result; 0: still open
    int storedItems;    // the meal's items in the diary afterwards
    int cheddarQty;     // the stored cheddar's amount afterwards; 0: none
  };
  const SCase cases[] = {
      {"amount by Update Item, Yes", [&](CDailyMealDlg* e) { editItem(e, 1, "3", false); }, IDYES, IDOK, 2, 3},
      {"amount by Close, No", [&](CDailyMealDlg* e) { editItem(e, 1, "3", true); }, IDNO, IDCANCEL, 2, 2},
      {"amount, Cancel", [&](CDailyMealDlg* e) { editItem(e, 1, "3", false); }, IDCANCEL, 0, 2, 2},
      {"opened and closed as it was", [&](CDailyMealDlg* e) { editItem(e, 1, nullptr, false); }, 0, IDCANCEL, 2, 2},
      {"item added, No", addButter, IDNO, IDCANCEL, 2, 2},
      {"item deleted, Yes", [&](CDailyMealDlg* e) { deleteRow(e, 1); }, IDYES, IDOK, 1, 0},
      {"item replaced, Yes",
       [&](CDailyMealDlg* e) {
         deleteRow(e, 1);
         addButter(e);
       },
       IDYES, IDOK, 2, 0},
  };
  int minute = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A meal of 2 tbsp butter and 2 servings of cheddar, as the editor
    // stores them.
    const CTime time(2026, 6, 1, 12, minute++, 17);
    CMeal meal;
    meal.Date = time;
    meal.Type = 1;
    StoreWithItems(db(), meal, 2, [](CMealItem& item) {
      const bool butter = item.Item_Index == 0;
      CFoodEntry food;
      ASSERT_TRUE(GetFoodEntry(butter ? tinyfood::kButter : tinyfood::kCheddar, food));
      item.DBN_No = butter ? tinyfood::kButter : tinyfood::kCheddar;
      item.Food_Grp = food.record.FoodGroup();
      item.SetFromFood(butter ? -tinyfood::kButterTbspKey : kServingUnitServing, food.record, 2);
    });
    CDailyMealDlg* editor = Open(new CDailyMealDlg(meal, nullptr, &doc()));
    ASSERT_EQ(2u, editor->GetItems().size());

    c.change(editor);
    ui().boxes.clear();
    if (c.answer != 0) ui().QueueAnswer(c.answer);
    editor->OnCancel();
    std::vector<std::string> expected;
    if (c.answer != 0) expected.push_back("Do you want to save the changes made to this meal?");
    EXPECT_EQ(expected, Boxes());
    EXPECT_EQ(c.result, editor->GetResult());
    EXPECT_EQ(c.storedItems, CountAt("Meal_Item", time));
    char sql[200];
    std::snprintf(sql, sizeof sql,
                  "SELECT COALESCE(MAX(Serv_Qty), 0) FROM Meal_Item WHERE DBN_No=%d AND Date=%f",
                  tinyfood::kCheddar, static_cast<double>(COleDateTime(time)));
    EXPECT_EQ(c.cheddarQty, QueryInt(sql));
  }
}

// A food's name typed with the focus in the empty item list goes on in the
// search box, and Return searches for it: the meal window stays open. Return
// in the list searches for words typed and never searched for, and with
// nothing typed opens the food browser. OK and Cancel with such words ask
// before the window closes.
TEST_F(MealEditorTest, ReturnInTheItemListStartsOrFinishesTheEntry) {
  CDailyMealDlg* editor = NewMeal(noon_);
  ASSERT_TRUE(PumpShown(editor));
  std::vector<std::string> opened;  // what Return opened, with the search's words
  CAnswerDialogs answer([&](wxDialog* dialog) {
    if (auto* search = dynamic_cast<CSearchFoodDlg*>(dialog))
      opened.push_back("search " + search->m_strWords);
    else if (dynamic_cast<CFoodBrowserDlg*>(dialog))
      opened.push_back("browser");
    else
      return static_cast<int>(wxID_NONE);
    return static_cast<int>(wxID_CANCEL);
  });
  const auto focusList = [&] {
    editor->m_wndItems->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor->m_wndItems; }));
  };
  const auto searchText = [&] { return FromWx(editor->m_wndSearch->GetValue()); };
  CTestInput input;

  focusList();
  input.Text("apple");
  EXPECT_TRUE(PumpUntil([&] { return searchText() == "apple"; })) << searchText();
  input.Char(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(std::vector<std::string>{"search apple"}, opened);
  ASSERT_EQ(0, editor->GetResult()) << "the meal window closed";
  EXPECT_TRUE(editor->IsShown());

  // The words were searched for: Return in the empty list starts the entry.
  focusList();
  input.Char(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return opened.size() == 2; }));
  EXPECT_EQ((std::vector<std::string>{"search apple", "browser"}), opened);

  // New words replace those searched for; back in the list, Return finishes
  // the entry with them.
  focusList();
  input.Text("pear");
  EXPECT_TRUE(PumpUntil([&] { return searchText() == "pear"; })) << searchText();
  focusList();
  input.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return opened.size() == 3; }));
  EXPECT_EQ("search pear", opened.back());
  EXPECT_EQ(0, editor->GetResult());

  // Words typed and never searched for: OK and Cancel ask first.
  focusList();
  input.Text("plum");
  EXPECT_TRUE(PumpUntil([&] { return searchText() == "plum"; })) << searchText();
  const char* const question =
      "You typed \"plum\" but did not search for it, so no food was added for it.\n\nDo you "
      "want to close the meal without it?";
  ui().QueueAnswer(IDNO);
  editor->OnOK();
  EXPECT_EQ(std::vector<std::string>{question}, Boxes());
  EXPECT_EQ(0, editor->GetResult());
  ui().boxes.clear();
  ui().QueueAnswer(IDYES);
  editor->OnCancel();
  EXPECT_EQ(std::vector<std::string>{question}, Boxes());
  EXPECT_EQ(IDCANCEL, editor->GetResult());
  EXPECT_EQ(0, CountAt("Meal", noon_));
}

// The search box's grey "Search..." is a placeholder, never words: the box
// taking the focus takes it away and what is typed stands alone, and the box
// left empty shows it again. Typed after it, "Search...milk 2%" found nothing.
TEST_F(MealEditorTest, TheSearchPlaceholderIsNeverSearchedFor) {
  CDailyMealDlg* editor = NewMeal(noon_);
  ASSERT_TRUE(PumpShown(editor));
  editor->Raise();
  const auto searchText = [&] { return FromWx(editor->m_wndSearch->GetValue()); };
  CTestInput input;
  for (const char* words : {"reduced fat milk", "cheddar"}) {
    SCOPED_TRACE(words);
    editor->m_wndItems->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor->m_wndItems; }));
    EXPECT_EQ("Search...", searchText());
    editor->m_wndSearch->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor->m_wndSearch; }));
    EXPECT_EQ("", searchText()) << "the placeholder stays in the box";
    input.Char('A', wxMOD_CONTROL);
    input.Text(words);
    EXPECT_TRUE(PumpUntil([&] { return searchText() == words; })) << searchText();
    // Emptied and left: the placeholder again, and nothing to search for.
    input.Char('A', wxMOD_CONTROL);
    input.Char(WXK_BACK);
    ASSERT_TRUE(PumpUntil([&] { return searchText().empty(); })) << searchText();
    editor->m_wndItems->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return searchText() == "Search..."; })) << searchText();
    EXPECT_EQ("", editor->PendingSearchWords());
  }
}

// Return on a listed item opens it in the food browser, as a double click
// does; backing out there leaves the meal window open, where the same Return
// then went on to the meal's OK and closed it.
TEST_F(MealEditorTest, ReturnOnAListedItemOpensItAndTheMealStaysOpen) {
  CDailyMealDlg* editor = NewMeal(noon_);
  ASSERT_TRUE(PumpShown(editor));
  CFoodBrowserDlg* browser = BrowseTo(editor, tinyfood::kButter, "1", "serving");
  browser->OnAddToMeal();
  browser->OnCancel();
  ASSERT_EQ(1u, editor->m_wndItems->GetCount());
  editor->m_wndItems->SetSelection(0);
  int edited = 0;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    auto* opened = dynamic_cast<CFoodBrowserDlg*>(dialog);
    if (!opened) return static_cast<int>(wxID_NONE);
    if (opened->m_nMode == CFoodBrowserDlg::kModeEdit) ++edited;
    return static_cast<int>(wxID_CANCEL);
  });
  editor->Raise();
  editor->m_wndItems->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor->m_wndItems; }));
  CTestInput().Char(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return edited == 1; }));
  // The toolkit presses a default button on the key's release or a quarter
  // of a second later.
  EXPECT_FALSE(PumpUntil([&] { return editor->GetResult() != 0; }, std::chrono::milliseconds(600)));
  EXPECT_EQ(0, editor->GetResult()) << "the meal window closed";
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(0, CountAt("Meal", noon_));
}

TEST_F(MealEditorTest, AMealDeletedMeanwhileCannotBeOpened) {
  CMeal meal;
  meal.Date = noon_;
  ui().QueueAnswer(IDOK);
  CDailyMealDlg* editor = Open(new CDailyMealDlg(meal, nullptr, &doc()));
  EXPECT_EQ(std::vector<std::string>{"The meal cannot be found."}, Boxes());
  EXPECT_EQ(IDCANCEL, editor->GetResult());
}

TEST_F(MealEditorTest, DeletingItemsAsksAndKeepsTheButtonsTrue) {
  CDailyMealDlg* editor = NewMeal(noon_);
  CFoodBrowserDlg* browser = BrowseTo(editor, tinyfood::kButter, "1", "serving");
  browser->OnAddToMeal();
  browser->OnAddToMeal();  // twice: two items
  ASSERT_EQ(2u, editor->m_wndItems->GetCount());
  ui().QueueAnswer(IDNO);
  editor->OnDeleteItem();
  EXPECT_EQ(2u, editor->m_wndItems->GetCount());
  EXPECT_EQ(Boxes()[0], FromWx(editor->m_wndItems->GetString(1)) +
                            "\n\nAre you sure you want to delete this item?");
  ui().QueueAnswer(IDYES);
  editor->OnDeleteItem();
  EXPECT_EQ(0, editor->m_wndItems->GetSelection());  // the new last entry
  ui().QueueAnswer(IDYES);
  editor->OnDeleteItem();
  EXPECT_EQ(0u, editor->m_wndItems->GetCount());
  EXPECT_FALSE(editor->m_wndEdit->IsEnabled());
  EXPECT_FALSE(editor->m_wndDelete->IsEnabled());
  // Nothing left: OK stores nothing.
  editor->OnOK();
  EXPECT_EQ(IDCANCEL, editor->GetResult());
  EXPECT_EQ(0, RowCount("Meal"));
}

TEST_F(MealEditorTest, TheBrowserChecksTheAmountAndItsTree) {
  CDailyMealDlg* editor = NewMeal(noon_);
  auto* browser = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  browser->m_pSink = editor;
  // No custom food: "My Food" has no child and the list is empty.
  wxTreeItemIdValue cookie;
  const wxTreeItemId myFood = browser->GetMyFoodNode();
  EXPECT_EQ("My Food", FromWx(browser->m_wndTree->GetItemText(myFood)));
  EXPECT_EQ(0u, browser->m_wndTree->GetChildrenCount(myFood, false));
  EXPECT_EQ(0, browser->GetRowCount());
  EXPECT_EQ("Dairy and Egg Products",
            FromWx(browser->m_wndTree->GetItemText(browser->GetGroupNode(0))));
  EXPECT_FALSE(browser->m_wndTree->GetFirstChild(browser->GetGroupNode(2), cookie).IsOk());
  // "My Food" takes image 0, group g image g + 1, of 28 images.
  ASSERT_NE(nullptr, browser->m_wndTree->GetImageList());
  EXPECT_EQ(28, browser->m_wndTree->GetImageList()->GetImageCount());
  EXPECT_EQ(0, browser->m_wndTree->GetItemImage(myFood));
  EXPECT_EQ(3, browser->m_wndTree->GetItemImage(browser->GetGroupNode(2)));
  // The details area is there, closed (nothing stored opens it).
  for (int id : {1651, 1652, 1653, 1076, 1001, 1357, 1052}) {
    wxWindow* control = browser->FindWindow(id);
    ASSERT_NE(nullptr, control) << id;
    EXPECT_FALSE(control->IsShown()) << id;
  }
  EXPECT_TRUE(browser->m_wndFacts->IsShown());  // "Facts" stays, as "+" does
  EXPECT_TRUE(browser->m_wndFacts->IsEnabled());
  EXPECT_EQ(4, browser->m_wndNutrients->GetItemCount());

  ui().QueueAnswer(IDOK);
  browser->OnAddToMeal();
  EXPECT_EQ(std::vector<std::string>{"Please select an item."}, Boxes());
  ASSERT_TRUE(browser->SelectFood(tinyfood::kCheddar));
  browser->m_wndAmount->SetValue("0");
  ui().QueueAnswer(IDOK);
  browser->OnAddToMeal();
  EXPECT_EQ("Please specify the amount you consumed.", Boxes().back());
  browser->m_wndAmount->SetValue(wxString::FromUTF8("1½"));
  browser->m_wndUnit->SetStringSelection("g or ml");
  browser->OnAddToMeal();
  ASSERT_EQ(1u, editor->GetItems().size());
  EXPECT_EQ(1.5f, editor->GetItems()[0].Serv_Qty);
  EXPECT_EQ(1, editor->GetItems()[0].Serv_Unit);
  EXPECT_TRUE(browser->IsShown());  // the browser stays open

  // A category all of whose foods are hidden has no node, until one of its
  // foods is asked for.
  g_currentProfile.LastFoodItem = 0;
  SetFoodCategoryHidden(food_->db(), 1, TRUE);  // "Cheese"
  auto* second = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  second->FillTreeNode(second->GetGroupNode(0), false);
  EXPECT_EQ(1u, second->m_wndTree->GetChildrenCount(second->GetGroupNode(0), false));
  auto* third = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  EXPECT_TRUE(third->SelectFood(tinyfood::kCheddar));
  EXPECT_FALSE(IsFoodHidden(food_->db(), tinyfood::kCheddar));
  EXPECT_EQ(2u, third->m_wndTree->GetChildrenCount(third->GetGroupNode(0), false));
}

// The browser's "Food Information" caption beside "+" is an enabled label:
// it reads as the dialog's ordinary text does, not as a greyed-out one.
TEST_F(MealEditorTest, TheFoodInformationCaptionReadsAsEnabledText) {
  auto* browser = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, NewMeal(noon_)));
  wxWindow* caption = browser->FindWindow(CFoodBrowserDlg::kIdFoodInfo);
  ASSERT_NE(nullptr, caption);
  EXPECT_TRUE(caption->IsEnabled());
  EXPECT_GE(ContrastRatio(caption->GetForegroundColour(), browser->GetBackgroundColour()), 4.5)
      << FromWx(caption->GetForegroundColour().GetAsString(wxC2S_HTML_SYNTAX)) << " on "
      << FromWx(browser->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX));
}

// Editing an item, "Close" unchanged ends as before; "Close" after a change
// asks, and only Yes applies it: No backs out as Escape does, Cancel stays.
// An emptied amount applied is refused and the browser stays open.
TEST_F(MealEditorTest, CloseAsksBeforeApplyingAnEditedItem) {
  struct SCase {
    const char* name;
    const char* amount;  // typed into the amount box; null: left as opened
    int answer;          // to the question; 0: no question asked
    bool open;           // the browser still open afterwards
    int result;          // its return code when closed
    float quantity;      // the item's amount afterwards
  } const cases[] = {
      {"unchanged", nullptr, 0, false, IDOK, 2.0f},
      {"changed, Yes", "3", IDYES, false, IDOK, 3.0f},
      {"changed, No", "3", IDNO, false, IDCANCEL, 2.0f},
      {"changed, Cancel", "3", IDCANCEL, true, 0, 2.0f},
      {"emptied, Yes", "", IDYES, true, 0, 2.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui().boxes.clear();
    CFoodBrowserDlg* browser = EditButterItem(NewMeal(noon_));
    EXPECT_EQ("2", FromWx(browser->m_wndAmount->GetValue()));
    EXPECT_EQ("tbsp", FromWx(browser->m_wndUnit->GetStringSelection()));
    if (c.amount != nullptr) browser->m_wndAmount->SetValue(c.amount);
    if (c.answer != 0) ui().QueueAnswer(c.answer);
    if (c.amount != nullptr && *c.amount == '\0') ui().QueueAnswer(IDOK);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    browser->ProcessWindowEvent(click);
    std::vector<std::string> expected;
    if (c.answer != 0) expected.push_back("Do you want to apply the changes made to this item?");
    if (c.amount != nullptr && *c.amount == '\0') expected.push_back("Please specify the amount you consumed.");
    EXPECT_EQ(expected, Boxes());
    EXPECT_EQ(c.open, browser->IsShown());
    if (!c.open) {
      EXPECT_EQ(c.result, browser->GetReturnCode());
    }
    // Unless applied, the caller's item is untouched.
    EXPECT_EQ(c.quantity, browser->m_item.Serv_Qty);
    EXPECT_EQ(-tinyfood::kButterTbspKey, browser->m_item.Serv_Unit);
  }
  // Another unit is a change too.
  ui().boxes.clear();
  CFoodBrowserDlg* browser = EditButterItem(NewMeal(noon_));
  browser->m_wndUnit->SetStringSelection("cup");
  ui().QueueAnswer(IDNO);
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  browser->ProcessWindowEvent(click);
  EXPECT_EQ(std::vector<std::string>{"Do you want to apply the changes made to this item?"}, Boxes());
  EXPECT_EQ(IDCANCEL, browser->GetReturnCode());
  EXPECT_EQ(-tinyfood::kButterTbspKey, browser->m_item.Serv_Unit);
}

// Editing an item of the meal, the button beside the amount says that it
// applies the edit, and does: the item takes the new amount and unit and
// the browser ends as "Close" ends it. Adding the item again is not offered.
TEST_F(MealEditorTest, AnEditedItemIsAppliedByAButtonThatSaysSo) {
  CDailyMealDlg* editor = NewMeal(noon_);
  CFoodBrowserDlg* browser = EditButterItem(editor);
  EXPECT_EQ("&Update Item", FromWx(browser->m_wndAddToMeal->GetLabel()));
  ASSERT_TRUE(browser->m_wndAddToMeal->IsEnabled());
  browser->m_wndAmount->SetValue("3");
  browser->m_wndUnit->SetStringSelection("cup");
  wxCommandEvent click(wxEVT_BUTTON, CFoodBrowserDlg::kIdAddToMeal);
  click.SetEventObject(browser->m_wndAddToMeal);
  browser->m_wndAddToMeal->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(IDOK, browser->GetReturnCode());
  EXPECT_FALSE(browser->IsShown());
  EXPECT_EQ(3.0f, browser->m_item.Serv_Qty);
  EXPECT_EQ(-tinyfood::kButterCupKey, browser->m_item.Serv_Unit);
  EXPECT_TRUE(editor->GetItems().empty());  // changed in place, not added
  EXPECT_TRUE(msgBoxes_.empty());

  // Adding, the button says so.
  auto* adding = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  EXPECT_EQ("&Add to Meal", FromWx(adding->m_wndAddToMeal->GetLabel()));
}

// Where a click on `node`'s line lands on `part` of it (its expander, its
// name), in screen pixels.
wxPoint PointOnNode(wxTreeCtrl* tree, const wxTreeItemId& node, int part) {
  wxRect line;
  tree->GetBoundingRect(node, line, false);
  for (int x = line.GetLeft(); x < line.GetRight(); ++x) {
    int flags = 0;
    const wxPoint at(x, line.y + line.height / 2);
    if (tree->HitTest(at, flags) == node && (flags & part) != 0) return tree->ClientToScreen(at);
  }
  ADD_FAILURE() << "no such part of " << FromWx(tree->GetItemText(node));
  return wxPoint();
}

void ClickOn(wxTreeCtrl* tree, const wxTreeItemId& node, int part) {
  CTestInput input;
  input.MouseMove(PointOnNode(tree, node, part));
  input.MouseClick();
}

// Closing the open food group, whichever way, only closes it: the cheddar
// being edited stays, and Close keeps it without asking. The tree moved the
// hidden selection onto the closed group, which chose the group: it opened
// again on "Butter", whose first food replaced the cheddar.
TEST_F(MealEditorTest, ClosingTheOpenFoodGroupKeepsTheFoodBeingEdited) {
  CDailyMealDlg* editor = NewMeal(noon_);
  const auto keys = [](wxTreeCtrl* tree, std::vector<int> codes) {
    tree->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == tree; }));
    for (int code : codes) CTestInput().Char(code);
  };
  struct SWay {
    const char* name;
    std::function<void(wxTreeCtrl*, const wxTreeItemId&)> close;
  };
  const SWay ways[] = {
      {"the tree's Collapse", [](wxTreeCtrl* tree, const wxTreeItemId& group) { tree->Collapse(group); }},
      {"a click on its expander",
       [](wxTreeCtrl* tree, const wxTreeItemId& group) { ClickOn(tree, group, wxTREE_HITTEST_ONITEMBUTTON); }},
      {"Left twice", [&](wxTreeCtrl* tree, const wxTreeItemId&) { keys(tree, {WXK_LEFT, WXK_LEFT}); }},
      {"Left, then -", [&](wxTreeCtrl* tree, const wxTreeItemId&) { keys(tree, {WXK_LEFT, '-'}); }},
  };
  for (const SWay& way : ways) {
    SCOPED_TRACE(way.name);
    ui().boxes.clear();
    CFoodBrowserDlg* browser = EditCheddarItem(editor);
    wxTreeCtrl* tree = browser->m_wndTree;
    const wxTreeItemId dairy = browser->GetGroupNode(0);
    ASSERT_TRUE(tree->IsExpanded(dairy));
    ASSERT_EQ("Cheese", FromWx(tree->GetItemText(tree->GetSelection())));

    way.close(tree, dairy);
    PumpIdle();
    EXPECT_FALSE(tree->IsExpanded(dairy));
    EXPECT_EQ(tinyfood::kCheddar, browser->GetCurrentFood().record.Number());
    const int row = browser->GetSelectedRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(tinyfood::kCheddar, browser->GetRowFood(row).record.Number());
    EXPECT_FALSE(browser->IsEditChanged());

    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    browser->ProcessWindowEvent(click);
    EXPECT_EQ(std::vector<std::string>{}, Boxes());
    EXPECT_EQ(IDOK, browser->GetReturnCode());
    EXPECT_EQ(tinyfood::kCheddar, browser->m_item.DBN_No);
    EXPECT_EQ(-tinyfood::kCheddarSliceKey, browser->m_item.Serv_Unit);
  }
}

// A click on a group's name chooses it: it opens alone and its first
// category shows its foods, also where the group was closed holding the
// selection (a click on the tree's selected item did nothing).
TEST_F(MealEditorTest, AClickOnAGroupsNameOpensItAloneOnItsFirstCategory) {
  CDailyMealDlg* editor = NewMeal(noon_);
  CFoodBrowserDlg* browser = EditCheddarItem(editor);
  wxTreeCtrl* tree = browser->m_wndTree;
  const wxTreeItemId dairy = browser->GetGroupNode(0);
  const wxTreeItemId spices = browser->GetGroupNode(1);
  const auto shown = [&] {
    return FromWx(tree->GetItemText(tree->GetSelection())) + ": " + browser->GetCurrentFood().name;
  };
  ClickOn(tree, dairy, wxTREE_HITTEST_ONITEMBUTTON);
  ASSERT_FALSE(tree->IsExpanded(dairy));
  EXPECT_EQ(tinyfood::kCheddar, browser->GetCurrentFood().record.Number());

  ClickOn(tree, dairy, wxTREE_HITTEST_ONITEMLABEL);
  EXPECT_TRUE(tree->IsExpanded(dairy));
  EXPECT_EQ("Butter: Salted", shown());

  ClickOn(tree, spices, wxTREE_HITTEST_ONITEMLABEL);
  EXPECT_TRUE(tree->IsExpanded(spices));
  EXPECT_FALSE(tree->IsExpanded(dairy));
  EXPECT_EQ("Spices: Basil, dried", shown());
}

// The amount boxes hold an amount of four digits whole (what "250" or
// "1000" grams of a food take), whatever the font: not the designed 80
// pixels that showed "25(" at a larger font.
TEST_F(MealEditorTest, TheAmountBoxesHoldAFourDigitAmount) {
  CDailyMealDlg* editor = NewMeal(noon_);
  struct SAmountBox {
    const char* name;
    std::function<wxComboBox*()> open;
  };
  const SAmountBox boxes[] = {
      {"food browser", [&] { return BrowseTo(editor, tinyfood::kButter, "1", "cup")->m_wndAmount; }},
      {"food amount", [&] { return Open(new CFoodAmountDlg(editor))->m_wndAmount; }},
  };
  for (const SAmountBox& row : boxes) {
    SCOPED_TRACE(row.name);
    wxComboBox* amount = row.open();
    for (const char* text : {"250", "1000", "8888"}) {
      SCOPED_TRACE(text);
      amount->SetValue(text);
      EXPECT_EQ(std::vector<std::string>{}, FaultsNaming(wxGetTopLevelParent(amount), text, "its text area"));
    }
  }
}

// Custom foods of the browser's "My Food": the children in their order and
// looks, and the deletes, which keep the row or node when the store fails.
class MyFoodTest : public MealEditorTest {
 protected:
  void SetUp() override {
    MealEditorTest::SetUp();
    AddCustom(kTypeCustomFoodCategory, 40, "Snacks", 0, 0);
    AddCustom(kTypeCustomFood, 1, "Crisps", 2, 40);
    AddCustom(kTypeCustomFood, 2, "apple pie", 2, 40);
    AddCustom(kTypeCustomFood, 3, "Loose", 2, 0xFFFF);
    AddCustom(kTypeCustomFood, 4, "Grape", 2, 0);
    editor_ = NewMeal(noon_);
    browser_ = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor_));
    browser_->m_pSink = editor_;
  }
  void AddCustom(WORD type, WORD id, const char* name, int group, WORD category) {
    CTypedName record(type);
    record.Id = id;
    record.Name = name;
    record.Name_Flags = type == kTypeCustomFood ? 0x34 : 0x04;
    record.Name_Data = static_cast<LONG>(static_cast<std::uint32_t>(group) << 16 | 10);
    record.Name_Data_Ex = static_cast<LONG>(static_cast<std::uint32_t>(category) << 16 | 100);
    ASSERT_TRUE(db().AddCustomFood(record));
  }
  std::vector<std::string> Children(const wxTreeItemId& node) {
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = browser_->m_wndTree->GetFirstChild(node, cookie); c.IsOk();
         c = browser_->m_wndTree->GetNextChild(node, cookie))
      texts.push_back(FromWx(browser_->m_wndTree->GetItemText(c)));
    return texts;
  }
  wxTreeItemId Child(int index) {
    wxTreeItemIdValue cookie;
    wxTreeItemId c = browser_->m_wndTree->GetFirstChild(browser_->GetMyFoodNode(), cookie);
    while (index-- > 0) c = browser_->m_wndTree->GetNextChild(browser_->GetMyFoodNode(), cookie);
    return c;
  }
  CDailyMealDlg* editor_ = nullptr;
  CFoodBrowserDlg* browser_ = nullptr;
};

TEST_F(MyFoodTest, CustomFoodsSitInTheirChildrenSortedWithoutCase) {
  EXPECT_EQ((std::vector<std::string>{"Snacks", "No category", "Fruit"}),
            Children(browser_->GetMyFoodNode()));
  EXPECT_TRUE(browser_->m_wndTree->IsBold(Child(0)));
  EXPECT_EQ(wxColour(128, 128, 128), browser_->m_wndTree->GetItemTextColour(Child(1)));
  browser_->SelectTreeItemQuietly(Child(0));
  ASSERT_EQ(2, browser_->FillFoodList(Child(0), true));
  EXPECT_EQ(26, browser_->m_wndTree->GetItemImage(Child(0)));
  EXPECT_EQ(27, browser_->m_wndTree->GetItemImage(Child(0), wxTreeItemIcon_Selected));
  EXPECT_EQ("apple pie", browser_->m_wndList->GetItemText(0, 0));
  EXPECT_EQ("Crisps", browser_->m_wndList->GetItemText(1, 0));

  // The current food is a copy of its own: clearing the list leaves it whole.
  EXPECT_EQ("apple pie", browser_->GetCurrentFood().name);
  browser_->ClearFoodList();
  EXPECT_EQ("apple pie", browser_->GetCurrentFood().name);
  EXPECT_EQ(CustomFoodNumber(2), browser_->GetCurrentFood().record.Number());
}

// A name longer than the list: the window and its panes keep their widths,
// and the list ends the name in "..." with the whole name as its tooltip.
TEST_F(MyFoodTest, ANameLongerThanTheListEndsInItWithoutWideningTheWindow) {
  const std::string longName = "Sandwich " + std::string(150, 'x');
  AddCustom(kTypeCustomFood, 5, longName.c_str(), 2, 40);
  const wxSize window = browser_->GetSize();
  const int tree = browser_->m_wndTree->GetSize().x;
  const int list = browser_->m_wndList->GetSize().x;
  browser_->SelectTreeItemQuietly(Child(0));
  ASSERT_EQ(3, browser_->FillFoodList(Child(0), true));
  PumpIdle();
  EXPECT_EQ(window, browser_->GetSize());
  EXPECT_EQ(tree, browser_->m_wndTree->GetSize().x);
  EXPECT_EQ(list, browser_->m_wndList->GetSize().x);
  // Stored as long as a name may be, 63 characters.
  int row = 0;
  while (row < browser_->GetRowCount() && browser_->GetRowFood(row).name.rfind("Sandwich ", 0) != 0) ++row;
  ASSERT_LT(row, browser_->GetRowCount());
  EXPECT_EQ(longName.substr(0, 63), browser_->GetRowFood(row).name);
  EXPECT_EQ(browser_->m_wndList->GetRowAreaRect().width, browser_->m_wndList->GetColumnWidth(0));
  EXPECT_EQ(longName.substr(0, 63), ReportCellTip(*browser_->m_wndList, row, 0));
  // A name the list shows whole has no tooltip.
  EXPECT_EQ("", ReportCellTip(*browser_->m_wndList, row == 0 ? 1 : 0, 0));
}

// Opened on a food of long names in a category of a long name, the browser
// opens as wide as it opens on none: the tree scrolls to the category's
// name, and the list ends the food's in "...".
TEST_F(MyFoodTest, OpenedOnLongNamesItOpensAtItsOwnWidth) {
  const int screen = wxDisplay(0u).GetClientArea().width;
  // Names measured against the screen, in wide capitals to stay within the
  // 63 characters a name holds: the list's near half of it, the category's
  // near two fifths.
  const auto nameOf = [&](std::string name, int width) {
    while (name.size() < 63 && browser_->m_wndList->GetTextExtent(wxString::FromUTF8(name)).x < width) name += "W";
    EXPECT_GE(browser_->m_wndList->GetTextExtent(wxString::FromUTF8(name)).x, width) << name;
    return name;
  };
  const std::string category = nameOf("CATEGORY ", screen * 2 / 5);
  const std::string food = nameOf("MILK, REDUCED FAT, 2% ", screen * 9 / 20);
  AddCustom(kTypeCustomFoodCategory, 41, category.c_str(), 0, 0);
  AddCustom(kTypeCustomFood, 6, food.c_str(), 2, 41);
  g_currentProfile.LastFoodItem = CustomFoodNumber(6);
  auto* browser = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor_));
  PumpIdle();
  ASSERT_EQ(1, browser->GetRowCount());
  ASSERT_EQ(food, browser->GetRowFood(0).name);
  EXPECT_EQ(browser_->GetSize(), browser->GetSize());
  EXPECT_EQ(food, ReportCellTip(*browser->m_wndList, 0, 0));
}

TEST_F(MyFoodTest, AFailedDeleteKeepsTheFoodAndSaysSo) {
  browser_->SelectTreeItemQuietly(Child(0));
  browser_->FillFoodList(Child(0), true);
  FailOn("UPDATE", "Custom_Food");
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  browser_->OnDeleteFood();
  EXPECT_EQ((std::vector<std::string>{"apple pie\n\nAre you sure you want to delete this food item?",
                                      "The food item could not be deleted due to an unexpected "
                                      "database error."}),
            Boxes());
  EXPECT_EQ(2, browser_->GetRowCount());
  EXPECT_EQ(4, QueryInt("SELECT Name_Flags & 4 FROM Custom_Food WHERE Id=2"));

  // The category goes with its foods or not at all.
  browser_->m_wndTree->SelectItem(Child(0));
  browser_->m_wndTree->SetFocus();
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  browser_->OnDeleteCategory();
  EXPECT_EQ("Do you want to delete this category and all its food items?", Boxes()[2]);
  EXPECT_EQ("The category could not be deleted due to an unexpected database error.", Boxes()[3]);
  EXPECT_EQ(3u, Children(browser_->GetMyFoodNode()).size());
  EXPECT_EQ(3, QueryInt("SELECT COUNT(*) FROM Custom_Food WHERE Id IN (1, 2, 40) AND Name_Flags & 4"));

  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_Custom_Food"));
  ui().QueueAnswer(IDYES);
  browser_->OnDeleteCategory();
  EXPECT_EQ((std::vector<std::string>{"No category", "Fruit"}), Children(browser_->GetMyFoodNode()));
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Custom_Food WHERE Id IN (1, 2, 40) AND Name_Flags & 4"));
}


// The custom-field rows: a list field chosen from a row's menu is stored with
// the meal as its id and the chosen line's number; Add Field through the
// editor's stand-in puts the new definition into the row with the value 0.
TEST_F(MealEditorTest, CustomFieldRowsStoreTheirDefinitionsWithTheMeal) {
  CTypedName hunger(kTypeCustomField);
  hunger.Name = "Hunger";
  hunger.Notes = "Low\nHigh";
  ASSERT_TRUE(doc().AddNewTypedName(hunger));
  hunger.Name_Flags = 0x14;
  ASSERT_TRUE(db().StampAndUpdateTypedName(hunger, 0x010));

  CDailyMealDlg* editor = NewMeal(noon_);
  CCustomFieldRows& rows = editor->GetCustomFields();
  std::string menu;
  int answer = hunger.Id;
  rows.m_runPopupMenu = [&](wxWindow&, wxMenu& popup, const wxPoint&) {
    menu.clear();
    for (wxMenuItem* item : popup.GetMenuItems())
      menu += (item->IsSeparator() ? std::string("-") : FromWx(item->GetItemLabel())) +
              (item->IsEnabled() ? "" : "(off)") + "|";
    return answer;
  };
  wxCommandEvent click(wxEVT_BUTTON, CDailyMealDlg::kIdFieldButton[0]);
  rows.GetControls(0).button->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ("Hunger|-|Add Field|Edit (off)|Delete (off)|", menu);
  EXPECT_EQ("Hunger:", FromWx(rows.GetControls(0).label->GetLabel()));
  rows.GetControls(0).choice->SetSelection(2);  // "High"

  // Add Field on row 2: the stand-in stores a number field.
  rows.m_runFieldDlg = [&](wxWindow*, CZynDoc*, const std::string& caption, CTypedName& field) {
    EXPECT_EQ("Add Custom Field", caption);
    field.Name = "Glasses";
    EXPECT_TRUE(doc().AddNewTypedName(field));
    return IDOK;
  };
  answer = kIdCustomFieldAdd;
  rows.OnRowButton(1);
  EXPECT_EQ("Add Field|Edit (off)|Delete (off)|", menu);  // Hunger is shown in row 1
  EXPECT_EQ("Glasses:", FromWx(rows.GetControls(1).label->GetLabel()));
  EXPECT_EQ(2, rows.GetControls(0).choice->GetSelection());  // row 1 kept its choice
  rows.GetControls(1).number->ChangeValue("3");

  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());
  EXPECT_EQ(std::to_string(hunger.Id) + "|2.0|" + std::to_string(rows.GetDefinition(1).Id) + "|3.0|0",
            QueryText("SELECT Custom_Field_1||'|'||Custom_Value_1||'|'||Custom_Field_2||'|'||"
                      "Custom_Value_2||'|'||Custom_Field_3 FROM Meal"));
}


// Dishes: New Dish stores the meal's items and servings with the name dialog's
// values, a new editor adds half of it after asking, the menu's states follow
// the selection and the content, and Delete takes it out of use.
TEST_F(MealEditorTest, DishesAreSavedAddedByServingsAndDeleted) {
  CDailyMealDlg* editor = NewMeal(noon_);
  EXPECT_FALSE(editor->m_wndDish->IsEnabled());   // only the blank entry
  EXPECT_FALSE(editor->m_wndDishes->IsEnabled());  // nothing to save
  std::string menu;
  int answer = wxID_NONE;
  auto runMenu = [&](wxWindow&, wxMenu& popup, const wxPoint&) {
    menu.clear();
    for (wxMenuItem* item : popup.GetMenuItems())
      menu += FromWx(item->GetItemLabel()) + (item->IsEnabled() ? "" : "(off)") + "|";
    return answer;
  };
  editor->m_runDishMenu = runMenu;
  BrowseTo(editor, tinyfood::kButter, "1", "cup")->OnAddToMeal();
  editor->m_wndServings[0]->SetValue("2");  // Starch
  EXPECT_TRUE(editor->m_wndDishes->IsEnabled());
  editor->OnDishes();
  EXPECT_EQ("&Add Dish(off)|&New Dish|&Update Dish(off)|&Edit Dish(off)|&Delete Dish(off)|", menu);

  editor->m_runNameDlg = [](CMealNameDlg& dlg) {
    dlg.Show();
    dlg.m_wndName->ChangeValue("  Toast ");
    dlg.m_wndServingSize->ChangeValue("2 slices");
    dlg.m_wndServings->SetValue("2");
    dlg.OnOK();
    return dlg.GetReturnCode();
  };
  ui().QueueAnswer(IDOK);
  answer = CDailyMealDlg::kCmdNewDish;
  editor->OnDishes();
  EXPECT_EQ("The dish has been saved.", ui().boxes.back().text);
  EXPECT_EQ("Toast", FromWx(editor->m_wndDish->GetStringSelection()));
  const std::string row = QueryText("SELECT Name||'|'||Notes||'|'||Name_Data||'|'||Name_Flags||'|'||length(Blob)"
                                    " FROM Typed_Name WHERE Type=10");
  EXPECT_EQ("Toast|2 slices|200|" + std::to_string(0x1F4) + "|", row.substr(0, row.rfind('|') + 1));
  answer = wxID_NONE;
  editor->OnDishes();
  EXPECT_EQ("&Add Dish|&New Dish|&Update Dish|&Edit Dish|&Delete Dish|", menu);
  editor->OnOK();
  ASSERT_EQ(IDOK, editor->GetResult());

  // A new meal adds one of the two servings: half the butter, one Starch.
  CDailyMealDlg* next = NewMeal(CTime(2026, 6, 2, 8, 0, 0));
  next->m_runDishMenu = runMenu;
  ASSERT_EQ(2u, next->m_wndDish->GetCount());
  next->m_wndDish->SetSelection(1);
  wxCommandEvent pick(wxEVT_CHOICE, CDailyMealDlg::kIdDish);
  next->m_wndDish->GetEventHandler()->ProcessEvent(pick);
  std::string caption, size;
  next->m_runAddDlg = [&](CMealAddDlg& dlg) {
    dlg.Show();
    caption = FromWx(dlg.GetTitle());
    size = dlg.m_strServingSize;
    EXPECT_EQ("1", FromWx(dlg.m_wndServings->GetValue()));
    dlg.m_wndServings->SetValue("11");
    ui().QueueAnswer(IDOK);
    dlg.OnOK();
    EXPECT_EQ("Please enter a serving value between \u00bc (0.25) and 10.", ui().boxes.back().text);
    dlg.m_wndServings->SetValue("1");
    dlg.OnOK();
    return dlg.GetReturnCode();
  };
  answer = CDailyMealDlg::kCmdAddDish;
  next->OnDishes();
  EXPECT_EQ("Add Meal", caption);
  EXPECT_EQ("2 slices", size);
  ASSERT_EQ(1u, next->m_wndItems->GetCount());
  EXPECT_EQ("Butter, salted - \u00bd cup - 814 cal", FromWx(next->m_wndItems->GetString(0)));
  EXPECT_EQ("1", FromWx(next->m_wndServings[0]->GetValue()));

  // Delete asks, takes the dish out of use and selects the blank entry.
  ui().QueueAnswer(IDYES);
  answer = CDailyMealDlg::kCmdDeleteDish;
  next->OnDishes();
  EXPECT_EQ("Toast\n\nDo you want to delete this dish?", ui().boxes.back().text);
  EXPECT_EQ(0, next->m_wndDish->GetSelection());
  EXPECT_EQ(1u, next->m_wndDish->GetCount());
  EXPECT_EQ(std::to_string(0x1F0), QueryText("SELECT Name_Flags FROM Typed_Name WHERE Type=10"));
}

// An older dish (items as meal-item rows under the date in Name_Data, the
// servings as text) is added as it was, and Edit Dish moves its items into
// the blob before Name_Data takes the servings count.
// The dish box holds its longest dish whole, at every font: no fixed 120
// pixels cutting "Banana muffins with walnuts" to "Banana m...".
TEST_F(MealEditorTest, TheDishBoxIsAsWideAsItsLongestDish) {
  CTypedName dish(kTypeDish);
  dish.Name = "Banana muffins with walnuts";
  ASSERT_TRUE(doc().AddNewTypedName(dish));
  dish.Name_Flags = kNameFlagInUse;
  ASSERT_TRUE(db().StampAndUpdateTypedName(dish, kDishAllColumns));
  CDailyMealDlg* editor = NewMeal(noon_);
  PumpIdle();
  const int text = editor->m_wndDish->GetTextExtent("Banana muffins with walnuts").x;
  EXPECT_GE(editor->m_wndDish->GetSize().x, text + 30);  // the name and the box's arrow
  // The Dishes button beside it stays whole and inside the window.
  EXPECT_LE(editor->m_wndDishes->GetRect().GetRight(), editor->GetClientSize().x);
  EXPECT_GT(editor->m_wndDishes->GetPosition().x, editor->m_wndDish->GetRect().GetRight());
}

// A dish saved or renamed in the open editor shows whole in its box, the
// editor widened with it: no "Oat bar wi..." until the next opening.
TEST_F(MealEditorTest, TheDishBoxShowsTheDishJustSavedWhole) {
  CDailyMealDlg* editor = NewMeal(noon_);
  BrowseTo(editor, tinyfood::kButter, "1", "cup")->OnAddToMeal();
  std::string name = "Oat bar with almonds";
  editor->m_runNameDlg = [&](CMealNameDlg& dlg) {
    dlg.Show();
    dlg.m_wndName->ChangeValue(wxString::FromUTF8(name));
    dlg.m_wndServings->SetValue("1");
    dlg.OnOK();
    return dlg.GetReturnCode();
  };
  editor->m_runDishMenu = [](wxWindow&, wxMenu&, const wxPoint&) { return wxID_NONE; };
  for (const int command : {CDailyMealDlg::kCmdNewDish, CDailyMealDlg::kCmdEditDish}) {
    SCOPED_TRACE(command);
    if (command == CDailyMealDlg::kCmdNewDish) ui().QueueAnswer(IDOK);  // "The dish has been saved."
    editor->OnDishCommand(command);
    PumpIdle();
    ASSERT_EQ(name, FromWx(editor->m_wndDish->GetStringSelection()));
    EXPECT_EQ(std::vector<std::string>{}, FaultsNaming(editor, name));
    EXPECT_LE(editor->m_wndDishes->GetRect().GetRight(), editor->GetClientSize().x);
    name += ", honey and dried cranberries";  // the next round renames it longer
  }
}

TEST_F(MealEditorTest, AnOlderDishKeepsItsItemsThroughEditDish) {
  const CTime rowsDate(2010, 1, 2, 3, 4, 5);
  StoreMeal(rowsDate, 0, 1);  // one item row under that date
  Exec("DELETE FROM Meal");
  CTypedName dish(kTypeDish);
  dish.Name = "Old";
  ASSERT_TRUE(doc().AddNewTypedName(dish));
  dish.Name_Flags = kNameFlagInUse;
  dish.Name_Data = static_cast<LONG>(static_cast<std::uint32_t>(rowsDate.GetTime() + kOldDishDateOffset));
  dish.Notes = "1.000000,0.500000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000";
  ASSERT_TRUE(db().StampAndUpdateTypedName(dish, kDishAllColumns));

  auto run = [&](int command) {
    CDailyMealDlg* editor = NewMeal(noon_);
    editor->m_wndDish->SetSelection(1);
    wxCommandEvent pick(wxEVT_CHOICE, CDailyMealDlg::kIdDish);
    editor->m_wndDish->GetEventHandler()->ProcessEvent(pick);
    editor->m_runDishMenu = [command](wxWindow&, wxMenu&, const wxPoint&) { return command; };
    editor->m_runNameDlg = [](CMealNameDlg& dlg) {
      dlg.Show();
      EXPECT_EQ("Old", FromWx(dlg.m_wndName->GetValue()));
      dlg.m_wndServingSize->ChangeValue("1 cup");
      dlg.OnOK();
      return dlg.GetReturnCode();
    };
    editor->OnDishes();
    return std::to_string(editor->GetItems().size()) + "|" + FromWx(editor->m_wndServings[0]->GetValue()) + "|" +
           FromWx(editor->m_wndServings[1]->GetValue());
  };
  const std::string added = run(CDailyMealDlg::kCmdAddDish);
  EXPECT_EQ("1|1|\u00bd", added);
  run(CDailyMealDlg::kCmdEditDish);
  EXPECT_EQ(std::to_string(kNameFlagInUse | kDishItemsInBlob | kDishServingCount | kDishServingsInBlob) +
                "|1 cup|100",
            QueryText("SELECT Name_Flags||'|'||Notes||'|'||Name_Data FROM Typed_Name WHERE Type=10"));
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Meal_Item"));
  EXPECT_EQ(added, run(CDailyMealDlg::kCmdAddDish));
}

}  // namespace

// "&Print" waits for a registered printer, which gets the meal as edited and
// copies of its items in list order, or no items for an empty list.
TEST_F(MealEditorTest, PrintRunsTheRegisteredPrinterWithTheEditedMeal) {
  CDailyMealDlg::SetPrintFunction({});
  CDailyMealDlg* plain = NewMeal(noon_);
  EXPECT_FALSE(plain->m_wndPrint->IsEnabled());

  std::vector<std::string> calls;
  CDailyMealDlg::SetPrintFunction(
      [&](wxWindow* parent, CZynDoc* doc, const CMeal& meal, const std::vector<CMealItem>* items) {
        EXPECT_EQ(&this->doc(), doc);
        EXPECT_NE(nullptr, parent);
        std::string call = std::to_string(meal.Type) + ":";
        if (items)
          for (const CMealItem& item : *items) call += std::to_string(item.DBN_No) + ",";
        else
          call += "none";
        calls.push_back(call);
      });
  CDailyMealDlg* editor = NewMeal(noon_);
  EXPECT_TRUE(editor->m_wndPrint->IsEnabled());
  editor->OnPrint();
  BrowseTo(editor, tinyfood::kButter, "1", "serving")->OnAddToMeal();
  BrowseTo(editor, tinyfood::kCheddar, "1", "serving")->OnAddToMeal();
  editor->OnPrint();
  CDailyMealDlg::SetPrintFunction({});
  const std::string type = std::to_string(editor->GetMeal().Type);
  const std::vector<std::string> expected = {
      type + ":none",
      type + ":" + std::to_string(tinyfood::kButter) + "," + std::to_string(tinyfood::kCheddar) + ","};
  EXPECT_EQ(expected, calls);
}
