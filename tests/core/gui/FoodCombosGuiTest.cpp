// The serving combo boxes and the meal-type combo box's data exchange.
#include "core/gui/FoodCombos.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records/Meal.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DataExchange.h"
#include "tests/support/TestEnv.h"

namespace {

// Gives each test a dialog with a read-only combo box and a choice, and puts the global profile
// back to its defaults afterwards, so that a unit preference set by one test does not reach the
// next.
class FoodCombosGuiTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    dialog_ = new wxDialog(nullptr, wxID_ANY, "Meal");
    combo_ = new wxComboBox(dialog_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxCB_READONLY);
    // DDX_MealTypeCombo is handed no control, only the meal and the exchange, so the choice must
    // carry this id to be found.
    mealType_ = new wxChoice(dialog_, kMealTypeComboId);
  }
  void TearDown() override {
    // Destroying a top-level window only marks it for deletion; the idle processing that follows
    // deletes it together with its child controls.
    dialog_->Destroy();
    wxTheApp->ProcessIdle();
    g_currentProfile = CUserProfile();
    ZolmTest::TearDown();
  }

  // Pairs each item's text with the number stored on it, in display order, so one comparison
  // checks wording, order and codes.
  std::vector<std::pair<std::string, std::intptr_t>> Items() const {
    std::vector<std::pair<std::string, std::intptr_t>> items;
    for (unsigned i = 0; i < combo_->GetCount(); ++i)
      items.emplace_back(combo_->GetString(i).utf8_string(), GetComboItemData(*combo_, i));
    return items;
  }

  wxDialog* dialog_ = nullptr;
  wxComboBox* combo_ = nullptr;
  wxChoice* mealType_ = nullptr;
};

TEST_F(FoodCombosGuiTest, ServingQuantities) {
  FillServingQuantityCombo(*combo_);
  std::vector<std::string> texts;
  for (const auto& item : Items()) texts.push_back(item.first);
  EXPECT_EQ(std::vector<std::string>({"¼", "½", "¾", "1", "1½", "2", "2½", "3", "4", "5", "6"}),
            texts);
}

TEST_F(FoodCombosGuiTest, ServingUnitsByProfile) {
  using Items_t = std::vector<std::pair<std::string, std::intptr_t>>;
  // With 1 the metric units lead, and the first item is the one selected.
  g_currentProfile.PrefUnits = 1;
  FillServingUnitCombo(true, *combo_);
  EXPECT_EQ(Items_t({{"g or ml", 1}, {"liter", 5}, {"tsp (5 ml)", 3}, {"tbsp (15 ml)", 4},
                     {"oz", 2}, {"fl oz", 6}, {"cup (8 oz)", 7}, {"pint (16 oz)", 8}}),
            Items());
  EXPECT_EQ(0, combo_->GetSelection());

  combo_->Clear();
  // With 0 the ounces lead. Each text keeps its code, only the order changes, and the selected
  // item is now the second.
  g_currentProfile.PrefUnits = 0;
  FillServingUnitCombo(true, *combo_);
  EXPECT_EQ(Items_t({{"fl oz", 6}, {"oz", 2}, {"cup (8 oz)", 7}, {"pint (16 oz)", 8},
                     {"tsp (5 ml)", 3}, {"tbsp (15 ml)", 4}, {"g or ml", 1}, {"liter", 5}}),
            Items());
  EXPECT_EQ("oz", combo_->GetStringSelection().utf8_string());

  combo_->Clear();
  // The first argument decides whether a unit gets selected; the list is filled either way.
  FillServingUnitCombo(false, *combo_);
  EXPECT_EQ(wxNOT_FOUND, combo_->GetSelection());
}

TEST_F(FoodCombosGuiTest, MealTypeExchange) {
  // The types skip 2 and 4, so index and type part from the third item on: "Snack/Drink" has index
  // 2 but type 3. Mixing the two up would show.
  for (const auto& [text, type] : {std::pair{"Breakfast", 0}, std::pair{"Lunch", 1},
                                   std::pair{"Snack/Drink", 3}, std::pair{"Supplement", 5}}) {
    const int index = mealType_->Append(text);
    SetComboItemData(*mealType_, static_cast<unsigned>(index), type);
  }
  CMeal meal;
  meal.Type = 3;
  // False carries the meal's value to the control, true carries the selection back to the meal.
  EXPECT_TRUE(RunDataExchange(dialog_, false, [&](CDataExchange& dx) { DDX_MealTypeCombo(meal, dx); }));
  EXPECT_EQ(2, mealType_->GetSelection());
  meal.Type = 9;  // no item carries it
  RunDataExchange(dialog_, false, [&](CDataExchange& dx) { DDX_MealTypeCombo(meal, dx); });
  EXPECT_EQ(wxNOT_FOUND, mealType_->GetSelection());

  // Index 3 is "Supplement", whose type is 5.
  mealType_->SetSelection(3);
  EXPECT_TRUE(RunDataExchange(dialog_, true, [&](CDataExchange& dx) { DDX_MealTypeCombo(meal, dx); }));
  EXPECT_EQ(5, meal.Type);
  // Having no selection is a result too: it overwrites the 5 with -1.
  mealType_->SetSelection(wxNOT_FOUND);
  RunDataExchange(dialog_, true, [&](CDataExchange& dx) { DDX_MealTypeCombo(meal, dx); });
  EXPECT_EQ(-1, meal.Type);
}

}  // namespace
