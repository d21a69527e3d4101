// Finding foods by words: the split of the typed words, the match test, and
// the pass over a food table and the diary's custom foods.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "data/food/FoodDbWriter.h"
#include "diet/foods/FoodSearch.h"
#include "tests/core/DocDataFixture.h"

namespace {

// A small food table of its own: milks, cheeses, and a category whose name
// starts with an accented capital.
fooddb::Model SearchModel() {
  using fooddb::Category;
  using fooddb::Food;
  using fooddb::Group;
  auto food = [](std::int32_t number, const char* name) {
    Food f;
    f.number = number;
    f.foodGroup = 1;
    f.serving = 10000;
    f.energy = 50;
    f.name = name;
    return f;
  };
  fooddb::Model model;
  model.groups = {
      Group{"Dairy and Egg Products",
            {Category{"Milk", {food(1, "reduced fat, 1% milkfat"), food(2, "whole, 3.25% milkfat"),
                               food(3, "lowfat, 1%, with cheese flavour")}},
             Category{"Cheese", {food(4, "cottage, lowfat, 1% MILKFAT")}},
             Category{"Buttermilk", {food(5, "cultured, low-fat")}}}},
      Group{"Beverages", {Category{"\xC3\x89" "clair drinks", {food(6, "plain")}},
                          Category{"Eggnog", {food(7, "Eggnog"), food(8, "Eggnog, light")}}}},
  };
  return model;
}

class FoodSearchTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    path_ = home().Root() + "/SearchFood.dat";
    std::string error;
    ASSERT_TRUE(fooddb::WriteFoodDbFile(SearchModel(), path_, &error)) << error;
    ASSERT_EQ(1, foods_.Open(path_));
    SetFoodDatabase(&foods_);
    InitFoodFilterBlobs();
    LoadFoodFilter();
  }
  void TearDown() override {
    InitFoodFilterBlobs();
    SetFoodDatabase(nullptr);
    DocDataTest::TearDown();
  }
  WORD AddCustom(WORD type, const std::string& name, WORD category) {
    CTypedName record(type);
    record.Id = nextId_++;
    record.Name = name;
    record.Name_Flags = 0x34;
    record.Name_Data_Ex = static_cast<LONG>(static_cast<DWORD>(category) << 16 | 100);
    EXPECT_TRUE(db().AddCustomFood(record));
    return record.Id;
  }
  static std::vector<std::string> Texts(const std::string& words, bool filter = true) {
    std::vector<std::string> texts;
    for (const SFoodSearchResult& r : SearchFoods(SplitSearchWords(words), filter))
      texts.push_back(r.text);
    return texts;
  }
  std::string path_;
  CFoodDB foods_;
  WORD nextId_ = 10001;
};

TEST(FoodSearchWordsTest, SplitAndMatch) {
  struct Case {
    const char* words;
    const char* text;  // as lower-cased by the search
    bool match;
  } cases[] = {
      {"milk 1% -cheese", "milk, reduced fat, 1% milkfat", true},
      {"milk 1% -cheese", "milk, lowfat, 1%, with cheese flavour", false},
      {"MILK", "buttermilk, cultured", true},
      {"1.5", "a 5 and a 1", true},
      {"1.5", "1.5 only as one", true},
      {"low-fat", "low fat", false},
      {"low-fat", "cultured, low-fat", true},
      {" ", "anything", true},
      {"-", "anything", false},
      {"\xC3\x89" "clair", "\xC3\xA9" "clair", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.words) + " / " + c.text);
    EXPECT_EQ(c.match, MatchesSearchWords(c.text, SplitSearchWords(c.words)));
  }
  const std::vector<SSearchWord> words = SplitSearchWords("Milk,1.5;-Cheese");
  ASSERT_EQ(4u, words.size());
  EXPECT_EQ("milk", words[0].text);
  EXPECT_EQ("5", words[2].text);
  EXPECT_TRUE(words[3].excluded);
  EXPECT_EQ("cheese", words[3].text);
  EXPECT_EQ("\xC3\x89" "a", LowerSearchText("\xC3\x89" "A"));  // only A-Z change
}

TEST_F(FoodSearchTest, FindsBuiltInAndCustomFoods) {
  EXPECT_EQ((std::vector<std::string>{"Cheese, cottage, lowfat, 1% MILKFAT", "Milk, reduced fat, 1% milkfat"}),
            Texts("milk 1% -flavour"));
  EXPECT_EQ(std::vector<std::string>{"Milk, reduced fat, 1% milkfat"}, Texts("milk 1% -cheese"));
  // A word of the category alone finds a built-in food; an accented capital
  // does not match small letters.
  EXPECT_EQ(std::vector<std::string>{"\xC3\x89" "clair drinks, plain"}, Texts("\xC3\x89" "clair"));
  EXPECT_TRUE(Texts("\xC3\xA9" "clair").empty());
  EXPECT_EQ(8u, Texts(" ").size());
  // A food whose name already says its category shows it once, as the food
  // browser and the favourites show it.
  EXPECT_EQ((std::vector<std::string>{"Eggnog", "Eggnog, light"}), Texts("eggnog"));
  // The meal's food text names it the same way.
  EXPECT_EQ("Eggnog", GetFoodFullName(7));
  EXPECT_EQ("Eggnog, light", GetFoodFullName(8));
  EXPECT_EQ("Milk, whole, 3.25% milkfat", GetFoodFullName(2));
  EXPECT_TRUE(Texts("-").empty());

  // Custom foods: by their Name only, under their category or "My Food".
  const WORD treats = AddCustom(kTypeCustomFoodCategory, "Treats", 0);
  const WORD bar = AddCustom(kTypeCustomFood, "Zorbo bar", treats);
  AddCustom(kTypeCustomFood, "zorbo drink", 0);
  AddCustom(kTypeCustomFood, "Zorbo chips", 0xFFFF);
  AddCustom(kTypeCustomFood, "Zorbo lost", 10999);
  const WORD gone = AddCustom(kTypeCustomFood, "Zorbo gone", 0);
  ASSERT_TRUE(db().DeleteCustomFood(gone));
  const std::vector<SFoodSearchResult> found = SearchFoods(SplitSearchWords("zorbo"), true);
  std::vector<std::string> texts;
  for (const SFoodSearchResult& r : found) texts.push_back(r.text);
  EXPECT_EQ((std::vector<std::string>{"My Food, Zorbo chips", "My Food, zorbo drink",
                                      "My Food, Zorbo lost", "Treats, Zorbo bar"}),
            texts);
  EXPECT_TRUE(found[3].custom);
  EXPECT_EQ(CustomFoodNumber(bar), found[3].number);
  EXPECT_EQ(static_cast<std::int32_t>(0x80000000u | bar), found[3].number);
  EXPECT_TRUE(Texts("treats").empty());
  EXPECT_EQ(1u, Texts("zorbo -drink -chips -lost").size());
  EXPECT_TRUE(Texts("my food").empty());

  // The food filter: hidden foods are left out only while it applies.
  SetFoodHidden(foods_, 1, TRUE);
  EXPECT_TRUE(Texts("reduced").empty());
  EXPECT_EQ(1u, Texts("reduced", false).size());
}

}  // namespace
