// Finding foods for a meal: the food search over the meal editor and the
// browser, the favourites dialog with its popup and options, the food
// amount dialog it opens for a favourite that asks for the amount, and the
// browser's details area with the nutrition label.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ControlEvents.h"
#include "controls/DrawnTexts.h"
#include "controls/MsgBox.h"
#include "controls/NumEdit.h"
#include "controls/SearchEdit.h"
#include "core/food/FavoriteFoods.h"
#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/FavoriteFoodDlg.h"
#include "diet/gui/FoodAmountDlg.h"
#include "diet/gui/FoodBrowserDlg.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/gui/NewFoodItemDlg.h"
#include "diet/gui/NutrientCellsCtrl.h"
#include "diet/foods/CustomFoodRecord.h"
#include "diet/gui/NutritionFactsDlg.h"
#include "charts/gui/EnergyBreakdownCtrl.h"
#include "controls/HtmlStatic.h"
#include "controls/ListCtrlEx.h"
#include "core/system/AppSettings.h"
#include "diet/foods/FoodDetails.h"
#include "diet/gui/SearchFoodDlg.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FoodFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"

namespace {

class FoodFindingTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    InitFoodFilterBlobs();
    LoadDietPlan();
    LoadMealSchedule();
    g_favoriteFoods.Load();
    g_currentProfile.LastFoodItem = 0;
    g_currentProfile.PrefUnits = 1;
    CMsgBox::SetAnswererForTest([this](CMsgBox& box) { msgBoxes_.push_back(box.m_strText); });
  }
  void TearDown() override {
    CMsgBox::SetAnswererForTest({});
    for (wxDialog* d : dialogs_) d->Destroy();
    wxYield();
    g_favoriteFoods.clear();
    g_favoriteFoodRecord.Reset();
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
  CDailyMealDlg* NewMeal() { return Open(new CDailyMealDlg(noon_, nullptr, &doc())); }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }
  static std::vector<std::string> Items(CDailyMealDlg* editor) {
    std::vector<std::string> items;
    for (unsigned i = 0; i < editor->m_wndItems->GetCount(); ++i)
      items.push_back(FromWx(editor->m_wndItems->GetString(i)));
    return items;
  }
  static std::vector<std::string> Results(CSearchFoodDlg* search) {
    std::vector<std::string> texts;
    for (const SFoodSearchResult& r : search->m_wndResults->GetResults()) texts.push_back(r.text);
    return texts;
  }
  // Return typed on a list as a user types it, the list holding the focus.
  static void ReturnOn(wxDialog* dialog, wxWindow* list) {
    dialog->Raise();
    list->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == list; }));
    CTestInput().Char(WXK_RETURN);
  }
  // Long enough for a press of a default button on the key's release or a
  // quarter of a second after it.
  static void PumpPastLatePresses() {
    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
  }
  std::string StoredFavorites() {
    CTypedName row;
    CTypedNameRS rs(db());
    return rs.FindExactTypedName(kFavoriteFoodRowId, kTypeFavouriteFoods, row) ? row.Notes : "<none>";
  }

  std::unique_ptr<CTinyFoodDb> food_;
  std::vector<wxDialog*> dialogs_;
  std::vector<std::string> msgBoxes_;
  const CTime noon_{2026, 6, 1, 12, 30, 17};
};

TEST_F(FoodFindingTest, SearchAddsToTheMealEditorAndStaysOpen) {
  CTypedName custom(kTypeCustomFood);
  MakeCustomFoodFromFoodEntry(food_->food(tinyfood::kTestFood), "Zorbo bar", custom);
  custom.Id = 10002;
  ASSERT_TRUE(db().AddCustomFood(custom));

  CDailyMealDlg* editor = NewMeal();
  // The editor's words are searched as soon as the dialog opens.
  auto* search = new CSearchFoodDlg(1, editor);
  search->m_pSink = editor;
  search->m_strWords = "salt";
  Open(search);
  ASSERT_TRUE(PumpUntil([&] { return !search->m_wndResults->GetResults().empty(); }));
  EXPECT_EQ("&Add", FromWx(search->m_wndOK->GetLabel()));
  EXPECT_EQ((std::vector<std::string>{"Butter, salted", "Spices, salt, table"}), Results(search));
  EXPECT_EQ("2", FromWx(search->m_wndCount->GetLabel()));
  EXPECT_EQ(0, search->m_wndResults->GetSelection());
  EXPECT_EQ(tinyfood::kButter, search->m_nFoodNumber);
  EXPECT_TRUE(search->m_wndOK->IsEnabled());
  EXPECT_TRUE(search->m_wndFilter->GetValue());

  // A custom food by its name, shown under "My Food" without a category.
  search->m_wndWords->SetValue("ZORBO");
  search->OnSearch();
  EXPECT_EQ(std::vector<std::string>{"My Food, Zorbo bar"}, Results(search));
  EXPECT_TRUE(search->m_wndResults->GetResults()[0].custom);
  EXPECT_EQ(CustomFoodNumber(10002), search->m_nFoodNumber);
  search->OnOK();
  search->OnOK();
  EXPECT_EQ((std::vector<std::string>{"My Food, Zorbo bar - 1 serving - 125 cal",
                                      "My Food, Zorbo bar - 1 serving - 125 cal"}),
            Items(editor));
  EXPECT_TRUE(search->IsShown());

  // No match, then no words.
  ui().QueueAnswer(IDOK);
  search->m_wndWords->SetValue("-");
  search->OnSearch();
  EXPECT_FALSE(search->m_wndOK->IsEnabled());
  EXPECT_EQ("0", FromWx(search->m_wndCount->GetLabel()));
  ui().QueueAnswer(IDOK);
  search->m_wndWords->SetValue("");
  search->OnSearch();
  EXPECT_EQ((std::vector<std::string>{"Sorry, no food item match!", "Please enter one or more words."}),
            Boxes());
  EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), ui().boxes[0].flags);

  // The filter box leaves hidden foods out while it is set.
  SetFoodHidden(tinyfood::kCheddar, TRUE);
  search->m_wndWords->SetValue("cheddar");
  ui().QueueAnswer(IDOK);
  search->OnSearch();
  EXPECT_TRUE(Results(search).empty());
  search->m_wndFilter->SetValue(false);
  search->OnSearch();
  EXPECT_EQ(std::vector<std::string>{"Cheese, cheddar"}, Results(search));
}

// Return on a chosen result does what a double click does, once: it adds
// the food to the meal and the search stays open, or from the browser it
// ends the search with that food. The search's default button is
// "Search", which ran the search again and chose its first result instead.
TEST_F(FoodFindingTest, ReturnOnAResultTakesItOnce) {
  CDailyMealDlg* editor = NewMeal();
  ASSERT_TRUE(PumpShown(editor));
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    auto* search = new CSearchFoodDlg(mode, editor);
    search->m_pSink = editor;
    search->m_strWords = "salt";
    Open(search);
    ASSERT_TRUE(PumpShown(search));
    ASSERT_TRUE(PumpUntil([&] { return search->m_wndResults->GetResults().size() == 2; }));
    search->m_wndResults->SetSelection(1);
    search->OnSelectionChanged();
    ReturnOn(search, search->m_wndResults);
    PumpPastLatePresses();
    EXPECT_EQ(tinyfood::kSalt, search->m_nFoodNumber);
    EXPECT_EQ(1, search->m_wndResults->GetSelection());
    if (mode == 1) {
      EXPECT_EQ(std::vector<std::string>{"Spices, salt, table - 1 serving - 0 cal"}, Items(editor));
      EXPECT_TRUE(search->IsShown());
      search->CloseDialog(IDCANCEL);
    } else {
      EXPECT_EQ(IDOK, search->GetReturnCode());
      EXPECT_FALSE(search->IsShown());
      EXPECT_EQ(1u, editor->m_wndItems->GetCount());
    }
  }
  EXPECT_TRUE(msgBoxes_.empty());
  EXPECT_TRUE(Boxes().empty());
}

// A name wider than the list ends in "..." and the pointer over it shows it
// whole; a name that fits has no tooltip.
TEST_F(FoodFindingTest, SearchNamesTheListCutsShowWholeUnderThePointer) {
  CDailyMealDlg* editor = NewMeal();
  auto* search = new CSearchFoodDlg(1, editor);
  search->m_pSink = editor;
  search->m_strWords = "salt";
  Open(search);
  ASSERT_TRUE(PumpUntil([&] { return search->m_wndResults->GetResults().size() == 2; }));
  CFoodResultList* list = search->m_wndResults;
  const auto pointAt = [&](int item) {
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(list);
    motion.m_x = 10;
    motion.m_y = list->GetItemRect(static_cast<size_t>(item)).GetTop() + 2;
    list->GetEventHandler()->ProcessEvent(motion);
    return FromWx(list->GetToolTipText());
  };
  list->SetSize(wxSize(50, list->GetSize().y));
  EXPECT_TRUE(list->IsNameCut(0));
  EXPECT_EQ("Butter, salted", pointAt(0));
  EXPECT_EQ("Spices, salt, table", pointAt(1));
  list->SetSize(wxSize(600, list->GetSize().y));
  EXPECT_FALSE(list->IsNameCut(1));
  EXPECT_EQ("", pointAt(1));
}

TEST_F(FoodFindingTest, TheEditorsSearchBoxAndTheBrowserOpenTheSearch) {
  CDailyMealDlg* editor = NewMeal();
  std::vector<std::string> seen;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* search = dynamic_cast<CSearchFoodDlg*>(dialog);
      if (!search) return static_cast<int>(wxID_NONE);
      seen.push_back(std::to_string(search->m_nMode) + " " + search->m_strWords);
      if (search->m_strWords == "salted") {
        // A second search in the window, for other words.
        search->Show();
        PumpIdle();
        search->m_wndWords->SetValue("basil");
        search->OnSearch();
      }
      return static_cast<int>(wxID_CANCEL);
    });
    editor->m_wndSearch->SetFocus();
    editor->m_wndSearch->SetValue("salted");
    editor->OnSearch();
    // The box names the second search's words, searched for already.
    EXPECT_EQ("basil", FromWx(editor->m_wndSearch->GetValue()));
    EXPECT_EQ("", editor->PendingSearchWords());
    // Return in the empty box opens the search to type the words in: no
    // message, which only a search without words gives.
    editor->m_wndSearch->SetFocus();
    editor->m_wndSearch->ChangeValue("");
    wxCommandEvent enter(EVT_ZOLM_SEARCH_ENTER, editor->m_wndSearch->GetId());
    enter.SetEventObject(editor->m_wndSearch);
    editor->GetEventHandler()->ProcessEvent(enter);
  }
  EXPECT_EQ((std::vector<std::string>{"1 salted", "1 "}), seen);
  EXPECT_TRUE(Boxes().empty());

  // From the browser: "Select" ends the search with the food, which the
  // browser then shows.
  auto* browser = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* search = dynamic_cast<CSearchFoodDlg*>(dialog);
      if (!search) return static_cast<int>(wxID_NONE);
      search->Show();
      PumpIdle();
      EXPECT_EQ("Select", FromWx(search->m_wndOK->GetLabel()));
      search->m_wndWords->SetValue("basil");
      search->OnSearch();
      search->OnOK();
      return search->GetReturnCode();
    });
    browser->OnSearch();
  }
  const int row = browser->GetSelectedRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(tinyfood::kBasil, browser->GetRowFood(row).record.Number());
}

TEST_F(FoodFindingTest, FavoritesAreListedAddedChangedAndSaved) {
  g_favoriteFoods.assign({tinyfood::kCheddar | kFavoritePinned,
                          static_cast<DWORD>(tinyfood::kButter) | kFavoriteAskAmount,
                          tinyfood::kBasil});
  CDailyMealDlg* editor = NewMeal();
  auto* favorites = new CFavoriteFoodDlg(1, editor);
  favorites->m_pSink = editor;
  Open(favorites);
  std::vector<std::string> rows;
  const auto& listRows = favorites->m_wndList->GetRows();
  for (std::size_t i = 0; i < listRows.size(); ++i) {
    const SFavoriteRow* food = favorites->m_wndList->GetFood(static_cast<int>(i));
    rows.push_back(food ? "  " + food->text : FavoriteGroupCaption(listRows[i].group));
  }
  EXPECT_EQ((std::vector<std::string>{"B", "  Butter, salted", "C", "  Cheese, cheddar", "S",
                                      "  Spices, basil, dried"}),
            rows);

  // OK without a food row.
  ui().QueueAnswer(IDOK);
  favorites->m_wndList->SetSelection(0);
  favorites->OnOK();
  EXPECT_EQ(std::vector<std::string>{"Please select a food item."}, Boxes());

  // Butter asks for the amount; ticking the box there clears its ask bit.
  favorites->m_wndList->SetSelection(1);
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* amount = dynamic_cast<CFoodAmountDlg*>(dialog);
      if (!amount) return static_cast<int>(wxID_NONE);
      amount->Show();
      PumpIdle();
      amount->m_wndAmount->SetValue(wxString::FromUTF8("1\xC2\xBD"));
      amount->m_wndOneServing->SetValue(true);
      amount->OnOK();
      return amount->GetReturnCode();
    });
    favorites->OnOK();
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(std::vector<std::string>{"Butter, salted - 1\xC2\xBD servings - 2441 cal"}, Items(editor));
  EXPECT_EQ(static_cast<DWORD>(tinyfood::kButter), g_favoriteFoods[1]);
  // Now one serving without asking.
  favorites->OnOK();
  EXPECT_EQ(2u, editor->m_wndItems->GetCount());

  // The popup: pinned cheddar reads "Unpin"; removing it asks first.
  favorites->m_wndList->SetSelection(3);
  wxMenu menu;
  favorites->BuildMenu(menu);
  EXPECT_EQ("Unpin", FromWx(menu.GetLabelText(CFavoriteFoodDlg::kCmdPin)));
  EXPECT_TRUE(menu.IsChecked(CFavoriteFoodDlg::kCmdOneServing));
  ui().QueueAnswer(IDYES);
  favorites->OnRemove();
  EXPECT_EQ(2u, g_favoriteFoods.size());
  // The group "C" went with its last food.
  EXPECT_EQ(4u, favorites->m_wndList->GetRows().size());
  favorites->OnClose();
  EXPECT_EQ(std::to_string(tinyfood::kButter) + "," + std::to_string(tinyfood::kBasil),
            StoredFavorites());
}

// Return on a favourite adds it once, as a double click does, and the
// window stays open for the next; on a group's row it adds nothing.
TEST_F(FoodFindingTest, ReturnOnAFavoriteAddsItOnce) {
  g_favoriteFoods.assign({tinyfood::kCheddar, tinyfood::kBasil});
  CDailyMealDlg* editor = NewMeal();
  ASSERT_TRUE(PumpShown(editor));
  auto* favorites = new CFavoriteFoodDlg(1, editor);
  favorites->m_pSink = editor;
  Open(favorites);
  ASSERT_TRUE(PumpShown(favorites));
  ASSERT_EQ(4u, favorites->m_wndList->GetRows().size());
  favorites->m_wndList->SetSelection(3);
  ReturnOn(favorites, favorites->m_wndList);
  PumpPastLatePresses();
  EXPECT_EQ(std::vector<std::string>{"Spices, basil, dried - 1 serving - 2 cal"}, Items(editor));
  EXPECT_TRUE(favorites->IsShown());
  EXPECT_EQ(0, favorites->GetReturnCode());

  favorites->m_wndList->SetSelection(0);
  ReturnOn(favorites, favorites->m_wndList);
  PumpPastLatePresses();
  EXPECT_EQ(1u, editor->m_wndItems->GetCount());
  EXPECT_TRUE(favorites->IsShown());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FoodFindingTest, ClosingWithoutAChangeWritesNothingAndOptionsTrim) {
  g_favoriteFoods.assign({tinyfood::kButter, tinyfood::kCheddar | kFavoritePinned, tinyfood::kBasil,
                          tinyfood::kSalt, tinyfood::kBeans});
  auto* favorites = Open(new CFavoriteFoodDlg(0, nullptr));
  EXPECT_EQ("Select", FromWx(favorites->m_wndOK->GetLabel()));
  // Select and Close are one row of buttons, one as tall as the other.
  const wxWindow* close = favorites->FindWindow(wxID_CANCEL);
  ASSERT_NE(nullptr, close);
  EXPECT_EQ(close->GetSize().y, favorites->m_wndOK->GetSize().y);
  favorites->OnClose();
  EXPECT_EQ("<none>", StoredFavorites());

  auto* options = Open(new CFavoriteListOptionsDlg(50, nullptr));
  options->m_wndMaximum->SetValue("201");
  ui().QueueAnswer(IDOK);
  options->OnOK();
  options->m_wndMaximum->SetValue("2");
  ui().QueueAnswer(IDCANCEL);
  options->OnOK();
  EXPECT_EQ(50, options->m_nMaximum);
  ui().QueueAnswer(IDOK);
  options->OnOK();
  EXPECT_EQ(2, options->m_nMaximum);
  ASSERT_EQ(3u, ui().boxes.size());
  EXPECT_EQ("Please enter a value between 1 and 200.", ui().boxes[0].text);
  EXPECT_EQ(
      "The list currently contains more items (5) than the maximum you specified. Choose OK to "
      "keep this maximum or Cancel to change it.\n\nIf you choose OK, items will be removed from "
      "the list.",
      ui().boxes[1].text);
}

TEST_F(FoodFindingTest, TheAmountDialogReadsAmountUnitAndFlag) {
  auto* amount = Open(new CFoodAmountDlg(nullptr));
  std::vector<std::string> units;
  for (unsigned i = 0; i < 3; ++i) units.push_back(FromWx(amount->m_wndUnit->GetString(i)));
  EXPECT_EQ((std::vector<std::string>{"serving", "g or ml", "liter"}), units);
  amount->OnOK();
  EXPECT_EQ(IDOK, amount->GetReturnCode());
  EXPECT_EQ(1.0f, amount->m_fAmount);
  EXPECT_EQ(0, amount->m_nUnit);
  EXPECT_FALSE(amount->m_bOneServing);

  g_currentProfile.PrefUnits = 0;
  auto* us = Open(new CFoodAmountDlg(nullptr));
  EXPECT_EQ("fl oz", FromWx(us->m_wndUnit->GetString(1)));
  for (const char* text : {"0", "some"}) {
    ui().QueueAnswer(IDOK);
    us->SetReturnCode(0);
    us->m_wndAmount->SetValue(text);
    us->OnOK();
    EXPECT_EQ(0, us->GetReturnCode()) << text;
  }
  EXPECT_EQ((std::vector<std::string>{"Please specify the amount you consumed.",
                                      "Please specify the amount you consumed."}),
            Boxes());
}

TEST_F(FoodFindingTest, TheDetailsAreaShowsTheFoodAndOpensTheLabel) {
  g_currentProfile.PrefNutrients = 15;
  g_currentProfile.EnergyUnit = 0;
  g_nutrientsInPercent = 0;
  CDailyMealDlg* editor = NewMeal();
  auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor);
  browser->m_pSink = editor;
  Open(browser);
  // "Facts" before any amount was computed does nothing.
  browser->OnFacts();
  EXPECT_FALSE(browser->IsDetailsAreaShown());
  const wxPoint position = browser->GetPosition();
  const int shortHeight = browser->GetSize().GetHeight();
  browser->OnDetailsToggle();
  PumpIdle();
  EXPECT_TRUE(browser->IsDetailsAreaShown());
  EXPECT_GT(browser->GetSize().GetHeight(), shortHeight);
  EXPECT_EQ(position, browser->GetPosition());

  ASSERT_TRUE(browser->SelectFood(tinyfood::kButter));
  browser->m_wndUnit->SetSelection(0);  // serving
  browser->UpdateAmount();
  EXPECT_EQ("<font color=\"#404040\">Butter, salted<br>1628 cal per serving of 227 g (1 cup)</font>",
            FromWx(browser->m_wndInfo->GetLabel()));
  EXPECT_EQ("Carbs: ", browser->m_wndNutrients->GetCellText(0).substr(0, 7));
  EXPECT_EQ("Sat. Fat: ", browser->m_wndNutrients->GetCellText(3).substr(0, 10));
  EXPECT_EQ("", browser->m_wndNutrients->GetCellText(4));

  // "%": the mode is shared with the program.
  browser->m_wndNutrientMode->SetSelection(1);
  browser->OnNutrientModeChange();
  EXPECT_EQ(1, g_nutrientsInPercent);
  EXPECT_NE(std::string::npos, browser->m_wndNutrients->GetCellText(2).find('%'));
  g_nutrientsInPercent = 0;

  // "Facts" opens the label for the shown amount, from the browser's own
  // copy of the food even when the list was cleared.
  browser->ClearFoodList();
  std::vector<std::string> titles;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* facts = dynamic_cast<CNutritionFactsDlg*>(dialog);
      if (!facts) return static_cast<int>(wxID_NONE);
      EXPECT_EQ(static_cast<wxWindow*>(browser), facts->GetParent());  // over the browser
      facts->Show();
      PumpIdle();
      titles.push_back(facts->m_strTitle);
      EXPECT_EQ(18u, facts->m_wndList->GetItemCount());
      EXPECT_EQ(1628, facts->m_nEnergy);  // 1627.59 kcal, rounded as the meal item reads
      EXPECT_NEAR(227.0f, facts->m_fGrams, 0.01f);
      EXPECT_EQ("Amount: 227 g", FromWx(facts->m_wndAmount->GetLabel()));
      const int top = facts->m_wndList->m_nTopRow;
      facts->m_wndList->ScrollByKey(false);
      EXPECT_EQ(top, facts->m_wndList->m_nTopRow);  // Up at row 0 stays
      return static_cast<int>(wxID_OK);
    });
    browser->OnFacts();
  }
  EXPECT_EQ(std::vector<std::string>{"Butter, salted"}, titles);
  // The label states its amount: a measure of the food (its key negated)
  // with its grams, another unit by its grams.
  // The serving's cup reads in one form in the browser's serving line and
  // on the label: the grams first in a metric profile, the measure first in
  // another.
  const SFOODENTRY& butter = *GetFoodDatabase()->FindFood(tinyfood::kButter);
  struct SForm {
    bool metric;
    const char* cup;
    const char* tablespoons;
  } const forms[] = {{true, "227 g (1 cup)", "36 g (2\u00BD tbsp)"}, {false, "1 cup (227 g)", "2\u00BD tbsp (36 g)"}};
  for (const SForm& form : forms) {
    SCOPED_TRACE(form.metric ? "metric" : "US units");
    EXPECT_EQ(std::string("1628 cal per serving of ") + form.cup,
              FormatServingLine(butter, GetFoodDatabase()->GetServingMeasureText(&butter), 1628, "cal", form.metric));
    EXPECT_EQ(std::string("Amount: ") + form.cup,
              FormatFactsAmount(GetFoodDatabase(), butter, 1.0f, -tinyfood::kButterCupKey,
                                ConvertServingToGrams(&butter, -tinyfood::kButterCupKey, 1.0f), form.metric));
    EXPECT_EQ(std::string("Amount: ") + form.tablespoons,
              FormatFactsAmount(GetFoodDatabase(), butter, 2.5f, -tinyfood::kButterTbspKey,
                                ConvertServingToGrams(&butter, -tinyfood::kButterTbspKey, 2.5f), form.metric));
    EXPECT_EQ("Amount: 100 g",
              FormatFactsAmount(GetFoodDatabase(), butter, 100.0f, kServingUnitGram, 100.0f, form.metric));
  }

  // Closing writes the area's state; the next browser opens with it.
  dialogs_.erase(std::find(dialogs_.begin(), dialogs_.end(), browser));
  browser->Destroy();
  PumpIdle();
  EXPECT_EQ(1u, ReadRegistryDword(OpenAppUserKey(),
                                  std::string("Settings\\") + CFoodBrowserDlg::kPlacementKey,
                                  "Settings", 0));
  auto* again = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  EXPECT_TRUE(again->IsDetailsAreaShown());
  EXPECT_TRUE(again->m_wndInfo->IsShown());
}

// Where the food table's names want more than the screen's width (the
// longest names at a larger font on a laptop's screen), the browser opens
// as wide as the work area. Opened at the foot of the screen, folding out
// the details area grows it only as far as the work area lets it, upwards,
// and folding it away leaves it no wider; opened again, it comes back on the
// work area, also from a placement stored past its edge. Every control the
// user works with is inside the window throughout.
TEST_F(FoodFindingTest, TheDetailsAreaKeepsTheBrowserOnTheWorkArea) {
  CDailyMealDlg* editor = NewMeal();
  auto* browser = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  ASSERT_TRUE(PumpShown(browser));
  ASSERT_FALSE(browser->IsDetailsAreaShown());
  const int display = wxDisplay::GetFromWindow(browser);
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  // The tiny table's names are short: the list asks for twice the screen.
  OpenWideForPane(*browser->m_wndList, 2 * work.width);
  PumpIdle();
  ASSERT_EQ(work.width, browser->GetSize().x);
  browser->Move(work.x, work.GetBottom() + 1 - browser->GetSize().y);
  PumpIdle();
  const wxSize folded = browser->GetSize();

  const auto expectInReach = [&](CFoodBrowserDlg* dialog, const char* when) {
    const wxRect rect = dialog->GetScreenRect();
    EXPECT_TRUE(work.Contains(rect)) << when << ": " << rect.x << "," << rect.y << " " << rect.width << "x"
                                     << rect.height << " on " << work.x << "," << work.y << " " << work.width
                                     << "x" << work.height;
    const wxRect client(dialog->GetClientSize());
    std::vector<int> ids{wxID_OK,
                         CFoodBrowserDlg::kIdSearch,
                         CFoodBrowserDlg::kIdFavorites,
                         CFoodBrowserDlg::kIdNewFood,
                         CFoodBrowserDlg::kIdCopyFood,
                         CFoodBrowserDlg::kIdEditFood,
                         CFoodBrowserDlg::kIdDeleteFood,
                         CFoodBrowserDlg::kIdDetails,
                         CFoodBrowserDlg::kIdAmount,
                         CFoodBrowserDlg::kIdUnit,
                         CFoodBrowserDlg::kIdAddToMeal};
    if (dialog->IsDetailsAreaShown()) ids.insert(ids.end(), {CFoodBrowserDlg::kIdNutrientMode, CFoodBrowserDlg::kIdFacts});
    for (int id : ids) {
      const wxWindow* control = dialog->FindWindow(id);
      ASSERT_NE(nullptr, control) << when << ": " << id;
      const wxRect at = control->GetRect();
      EXPECT_TRUE(client.Contains(at)) << when << ": " << FromWx(control->GetLabel()) << " (" << id << ") at "
                                       << at.x << "," << at.y << " " << at.width << "x" << at.height << " in "
                                       << client.width << "x" << client.height;
    }
  };

  browser->OnDetailsToggle();
  PumpIdle();
  ASSERT_TRUE(browser->IsDetailsAreaShown());
  EXPECT_GT(browser->GetSize().y, folded.y);  // the area's room
  EXPECT_EQ(work.x, browser->GetPosition().x);
  expectInReach(browser, "folded out");

  browser->OnDetailsToggle();
  PumpIdle();
  EXPECT_EQ(folded, browser->GetSize());
  expectInReach(browser, "folded away");

  // Closed with the area out, and opened again.
  browser->OnDetailsToggle();
  PumpIdle();
  dialogs_.erase(std::find(dialogs_.begin(), dialogs_.end(), browser));
  browser->Destroy();
  PumpIdle();
  auto* again = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  ASSERT_TRUE(PumpShown(again));
  ASSERT_TRUE(again->IsDetailsAreaShown());
  expectInReach(again, "reopened");

  // A placement an earlier opening stored past the foot of the work area.
  const wxSize size = again->GetClientSize();
  dialogs_.erase(std::find(dialogs_.begin(), dialogs_.end(), again));
  again->Destroy();
  PumpIdle();
  const std::string placement = std::string("Settings\\") + CFoodBrowserDlg::kPlacementKey;
  WriteRegistryDword(OpenAppUserKey(), placement, "x", static_cast<DWORD>(work.x));
  WriteRegistryDword(OpenAppUserKey(), placement, "y", static_cast<DWORD>(work.GetBottom() + 1 - size.y + 7));
  WriteRegistryDword(OpenAppUserKey(), placement, "cx", static_cast<DWORD>(size.x));
  WriteRegistryDword(OpenAppUserKey(), placement, "cy", static_cast<DWORD>(size.y));
  auto* stored = Open(new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor));
  ASSERT_TRUE(PumpShown(stored));
  expectInReach(stored, "reopened from a placement past the edge");
}

// The serving and energy boxes stand beside their -/+ buttons as tall as
// them, not shorter and at the row's top.
TEST_F(FoodFindingTest, TheLabelsEnergyFromFatIsInTheUnitOfTheEnergyBesideIt) {
  // 227 g of butter: 1627.59 kcal, 1628 as the meal item reads; its fat
  // 81.11 g a 100 g, 184.12 g, 1657 kcal at 9 kcal a gram. In kJ both
  // whole kcal x 4.184: 6811.6 and 6932.9.
  struct Case {
    const char* unit;
    int energyUnit;
    std::string energy, fromFat;
  };
  const SFOODENTRY& butter = *GetFoodDatabase()->FindFood(tinyfood::kButter);
  for (const Case& c : {Case{"kcal", 0, "1628", "1657"}, Case{"kJ", 1, "6812", "6933"}}) {
    SCOPED_TRACE(c.unit);
    g_currentProfile.EnergyUnit = c.energyUnit;
    auto* facts = Open(new CNutritionFactsDlg("Butter, salted", butter, 227.0f, kServingUnitGram, nullptr));
    std::vector<std::string> texts;
    for (const SDrawnText& t : GetDrawnTexts(facts->m_wndList)) texts.push_back(t.text);
    // The first row: "Calories", its energy, the fat's energy, "Calories from Fat".
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ("Calories", texts[0]);
    EXPECT_EQ(c.energy, texts[1]);
    const auto fromFat = std::find(texts.begin(), texts.end(), "Calories from Fat");
    ASSERT_NE(texts.end(), fromFat);
    EXPECT_EQ(c.fromFat, *(fromFat - 1));
  }
  g_currentProfile.EnergyUnit = 0;
}

TEST_F(FoodFindingTest, TheCustomFoodEditorsNumberBoxesMatchTheirButtons) {
  auto* editor = Open(new CNewFoodItemDlg(0, 0xFFFF, nullptr));
  for (auto [box, spin] : {std::pair<wxWindow*, int>{editor->m_wndServing, CNewFoodItemDlg::kIdServingSpin},
                           {editor->m_wndEnergy, CNewFoodItemDlg::kIdEnergySpin}}) {
    SCOPED_TRACE(spin);
    wxWindow* buttons = editor->FindWindow(spin);
    ASSERT_NE(nullptr, buttons);
    EXPECT_EQ(buttons->GetRect().GetTop(), box->GetRect().GetTop());
    EXPECT_EQ(buttons->GetRect().GetHeight(), box->GetRect().GetHeight());
  }
}

TEST_F(FoodFindingTest, TheCustomFoodEditorChecksAndStoresTheFood) {
  g_currentProfile.EnergyUnit = 0;
  g_nutrientsInPercent = 0;
  auto* editor = Open(new CNewFoodItemDlg(0, 0xFFFF, nullptr));
  editor->m_pDoc = &doc();
  EXPECT_EQ("&Calories:", FromWx(editor->m_wndEnergyLabel->GetLabel()));
  EXPECT_EQ("None", FromWx(editor->m_wndCategory->GetString(0)));

  // Each refused value keeps the editor open.
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  editor->m_wndName->SetValue("  Zorbo bar ");
  editor->m_wndServing->SetValue("1001");
  editor->m_wndUnit->SetStringSelection("g or ml");
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  editor->m_wndServing->SetValue("40");
  editor->m_wndEnergy->SetValue("10001");
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  EXPECT_EQ((std::vector<std::string>{"Please enter the name of the food item.",
                                      "Please enter a serving size of at most 1000.",
                                      "Please enter a calories value less than 10000."}),
            Boxes());
  EXPECT_EQ(0, editor->GetReturnCode());

  SetFoodGridValue(editor->m_food, 7, false, 27.0f);  // Total Carbs
  SetFoodGridValue(editor->m_food, 10, false, 4.0f);  // Protein
  SetFoodGridValue(editor->m_food, 0, false, 6.0f);   // Total Fat
  editor->OnCalculate();
  EXPECT_EQ("178", FromWx(editor->m_wndEnergy->GetValue()));
  // 140 is below 80 % of 178: Cancel goes back to the energy.
  editor->m_wndEnergy->SetValue("140");
  ui().QueueAnswer(IDCANCEL);
  editor->OnOK();
  EXPECT_EQ("Based on the nutrients, the calories value should be around 178, but it is 140. Choose OK "
            "to leave it to 140, or Cancel to modify it.",
            ui().boxes.back().text);
  // A blank category is refused; a new one is stored before the food.
  editor->m_wndEnergy->SetValue("180");
  editor->m_wndCategory->SetSelection(wxNOT_FOUND);
  editor->m_wndCategory->SetValue(" ");
  ui().QueueAnswer(IDOK);
  editor->OnOK();
  EXPECT_EQ("Please enter a category name.", ui().boxes.back().text);
  editor->m_wndCategory->SetValue("Treats");
  editor->OnOK();
  EXPECT_EQ(IDOK, editor->GetReturnCode());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Custom_Food WHERE Id=10001 AND Type=25 AND Name='Treats'"));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Custom_Food WHERE Id=10002 AND Type=11 AND "
                        "Name='Zorbo bar' AND Name_Flags=52 AND Name_Data=16777616 AND "
                        "Name_Data_Ex=655425716"));

  // A typed name that differs only in case takes the existing category.
  auto* second = Open(new CNewFoodItemDlg(0, 0xFFFF, nullptr));
  second->m_pDoc = &doc();
  second->m_wndName->SetValue("Zorbo drink");
  second->m_wndServing->SetValue("2.5");
  second->m_wndUnit->SetStringSelection("g or ml");
  second->m_wndCategory->SetSelection(wxNOT_FOUND);
  second->m_wndCategory->SetValue("treats");
  second->OnOK();  // the question about no values is left unanswered: No
  EXPECT_EQ("There is no calories nor nutrients for this item. Do you want to enter some values?",
            msgBoxes_.back());
  EXPECT_EQ(IDOK, second->GetReturnCode());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Custom_Food WHERE Type=25"));
  EXPECT_EQ(10001, static_cast<int>(static_cast<DWORD>(second->m_food.Name_Data_Ex) >> 16));
  EXPECT_EQ(25, second->m_food.Name_Data & 0xFFFF);

  // Opened again, the serving reads as typed.
  auto* edit = Open(new CNewFoodItemDlg(&second->m_food, nullptr));
  EXPECT_EQ("2.5", FromWx(edit->m_wndServing->GetValue()));
  EXPECT_EQ("Treats", FromWx(edit->m_wndCategory->GetValue()));
}

}  // namespace
