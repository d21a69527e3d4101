// A tiny food table for every test that needs a food database: built by the
// shared writer, written to a temporary file, opened into a CFoodDB and set
// as the open diary's food database (DiaryAccess) while it lives.
//
// Use CTinyFoodDb as a member of a fixture that already has a temporary
// folder (e.g. in a DiaryTest), or derive from FoodDbTest.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/text/LocaleFormat.h"
#include "data/food/FoodDbWriter.h"
#include "platform/LocaleProvider.h"
#include "tests/core/CoreTest.h"

namespace tinyfood {

// Groups (table order): 0 "Dairy and Egg Products", 1 "Spices and Herbs",
// 2 "Vegetables and Vegetable Products".
// Categories: 0 "Butter", 1 "Cheese" (group 0); 2 "Spices" (group 1);
// 3 "Beans", 4 "Test foods" (group 2).
inline constexpr int kGroups = 3;
inline constexpr int kCategories = 5;

// "Butter, salted": the values of the real food 1001; Food_Grp 6, serving
// 22700; measures 1 "cup" 1000/2270, 2 "tbsp" 1000/142, 3 "pat" 1000/50.
inline constexpr std::int32_t kButter = 1001;
// "Cheese, cheddar": 403 kcal, 1.28 g carbohydrate, 24.90 g protein and
// 33.14 g fat per 100 g; serving field 2400; measures 1 "cup, diced"
// 1000/1320, 2 "slice (1 oz)" 1000/240, 3 "cubes" 2000/240 (same weight,
// later key). Its energy shares are the real table's, by the food's own
// factors (3.87, 4.27 and 8.79 kcal a gram): 1.23, 26.41 and 72.36 %, where
// 4, 4 and 9 kcal a gram give 1.27, 24.72 and 74.01 %.
inline constexpr std::int32_t kCheddar = 1009;
// "Spices, basil, dried": flag 1 (no servings), Food_Grp 255; measures
// 1 "tsp, leaves" 1000/7, 2 "tbsp" 1000/21.
inline constexpr std::int32_t kBasil = 2003;
// "Spices, salt, table": no measures, first-measure index 0xFFFF.
inline constexpr std::int32_t kSalt = 2047;
// "Beans, snap, green": flag 2, serving 1000 whole grams; measure
// 1 "package (1 kg)" 1000/10000.
inline constexpr std::int32_t kBeans = 11052;
// Category "Test foods", in number order:
inline constexpr std::int32_t kLowest = -2000000000;  // no measures (0xFFFF)
inline constexpr std::int32_t kMinusTwelve = -12;     // name "minus twelve"; "piece" 1000/300
// "Test foods, test food": 250 kcal per 100 g, shares carbohydrate 4000,
// protein 2000, fat 4000; Food_Grp 3; serving 5000 (50 g); measures
// 1 "tbsp" 1000/150, 2 "cup" 1000/2400, 3 "pieces" 2000/600.
inline constexpr std::int32_t kTestFood = 90001;
// No measures; its first-measure index equals nMeasures.
inline constexpr std::int32_t kPastEnd = 90002;
inline constexpr std::int32_t kHighest = 2000000000;  // "highest"; "box" 1000/5000

inline constexpr int kFoods = 10;
inline constexpr int kMeasures = 14;

// Keys of the measures named above.
inline constexpr int kButterCupKey = 1, kButterTbspKey = 2;
inline constexpr int kCheddarSliceKey = 2;
inline constexpr int kBasilTbspKey = 2;
inline constexpr int kTestFoodTbspKey = 1, kTestFoodCupKey = 2, kTestFoodPiecesKey = 3;

inline fooddb::Measure M(int key, int quantity, int weight, const char* name) {
  return fooddb::Measure{static_cast<std::int16_t>(key), static_cast<std::uint16_t>(quantity),
                         static_cast<std::uint16_t>(weight), name};
}

inline fooddb::Model MakeModel() {
  using namespace fooddb;
  Model model;

  Food butter;
  butter.number = kButter;
  butter.foodGroup = 6;
  butter.serving = 22700;
  butter.energy = 717;
  butter.carbShare = 3;
  butter.proteinShare = 51;
  butter.fatShare = 9944;
  const std::uint16_t butterValues[kFoodValueCount] = {6,  85,  8111, 0,    6,    24,  2,
                                                       24, 24,  714,  5137, 2099, 304, 215};
  std::copy(std::begin(butterValues), std::end(butterValues), butter.values);
  butter.name = "salted";
  butter.measures = {M(1, 1000, 2270, "cup"), M(2, 1000, 142, "tbsp"),
                     M(3, 1000, 50, "pat (1\" sq, 1/3\" high)")};

  Food cheddar;
  cheddar.number = kCheddar;
  cheddar.foodGroup = 1;
  cheddar.serving = 2400;
  cheddar.energy = 403;
  cheddar.carbShare = 123;
  cheddar.proteinShare = 2641;
  cheddar.fatShare = 7236;
  cheddar.values[kCarbs] = 128;
  cheddar.values[kProtein] = 2490;
  cheddar.values[kFat] = 3314;
  cheddar.values[kCalcium] = 721;
  cheddar.values[kSodium] = 621;
  cheddar.name = "cheddar";
  cheddar.measures = {M(1, 1000, 1320, "cup, diced"), M(2, 1000, 240, "slice (1 oz)"),
                      M(3, 2000, 240, "cubes")};

  Food basil;
  basil.number = kBasil;
  basil.foodGroup = 255;
  basil.flags = 1;
  basil.serving = 70;
  basil.energy = 233;
  basil.name = "basil, dried";
  basil.measures = {M(1, 1000, 7, "tsp, leaves"), M(2, 1000, 21, "tbsp")};

  Food salt;
  salt.number = kSalt;
  salt.foodGroup = 255;
  salt.flags = 1;
  salt.serving = 10000;
  salt.values[kSodium] = 38758;
  salt.name = "salt, table";

  Food beans;
  beans.number = kBeans;
  beans.foodGroup = 4;
  beans.flags = 2;
  beans.serving = 1000;
  beans.energy = 31;
  beans.name = "snap, green";
  beans.measures = {M(1, 1000, 10000, "package (1 kg)")};

  Food lowest;
  lowest.number = kLowest;
  lowest.foodGroup = 8;
  lowest.serving = 10000;
  lowest.name = "lowest";

  Food minusTwelve;
  minusTwelve.number = kMinusTwelve;
  minusTwelve.foodGroup = 8;
  minusTwelve.serving = 3000;
  minusTwelve.energy = 100;
  minusTwelve.name = "minus twelve";
  minusTwelve.measures = {M(1, 1000, 300, "piece")};

  Food test;
  test.number = kTestFood;
  test.foodGroup = 3;
  test.serving = 5000;
  test.energy = 250;
  test.carbShare = 4000;
  test.proteinShare = 2000;
  test.fatShare = 4000;
  const std::uint16_t testValues[kFoodValueCount] = {2500, 1250, 1111, 600, 1000, 100, 150,
                                                     200,  300,  400,  500, 300,  200, 50};
  std::copy(std::begin(testValues), std::end(testValues), test.values);
  test.name = "test food";
  test.measures = {M(1, 1000, 150, "tbsp"), M(2, 1000, 2400, "cup"), M(3, 2000, 600, "pieces")};

  Food pastEnd;
  pastEnd.number = kPastEnd;
  pastEnd.foodGroup = 8;
  pastEnd.serving = 10000;
  pastEnd.name = "past end";
  pastEnd.noMeasureMark = NoMeasureMark::kPastEnd;

  Food highest;
  highest.number = kHighest;
  highest.foodGroup = 8;
  highest.serving = 10000;
  highest.name = "highest";
  highest.measures = {M(1, 1000, 5000, "box")};

  model.groups = {
      Group{"Dairy and Egg Products",
            {Category{"Butter", {butter}}, Category{"Cheese", {cheddar}}}},
      Group{"Spices and Herbs", {Category{"Spices", {basil, salt}}}},
      Group{"Vegetables and Vegetable Products",
            {Category{"Beans", {beans}},
             Category{"Test foods", {lowest, minusTwelve, test, pastEnd, highest}}}},
  };
  return model;
}

}  // namespace tinyfood

// Writes the tiny table to <folder>/TinyFood.dat, opens it and sets it as the
// diary's food database; clears that again when destroyed.
class CTinyFoodDb {
 public:
  explicit CTinyFoodDb(const std::string& folder) : path_(folder + "/TinyFood.dat") {
    std::string error;
    written_ = fooddb::WriteFoodDbFile(tinyfood::MakeModel(), path_, &error);
    EXPECT_TRUE(written_) << error;
    opened_ = written_ && db_.Open(path_) == 1;
    EXPECT_TRUE(opened_) << path_;
    SetFoodDatabase(&db_);
  }
  ~CTinyFoodDb() {
    if (GetFoodDatabase() == &db_) SetFoodDatabase(nullptr);
  }
  CTinyFoodDb(const CTinyFoodDb&) = delete;
  CTinyFoodDb& operator=(const CTinyFoodDb&) = delete;

  CFoodDB& db() { return db_; }
  const std::string& path() const { return path_; }
  bool ok() const { return opened_; }
  // A food of the table (fails the test when absent).
  const SFOODENTRY& food(std::int32_t number) const {
    const SFOODENTRY* f = db_.FindFood(number);
    EXPECT_NE(nullptr, f) << number;
    static const SFOODENTRY kEmpty{};
    return f ? *f : kEmpty;
  }

 private:
  std::string path_;
  CFoodDB db_;
  bool written_ = false;
  bool opened_ = false;
};

// A core test with the tiny food table open. Quantity texts follow fixed US
// locale answers (a point before the decimals), not the machine's locale.
class FoodDbTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    locale_.answers = SLocaleAnswers::UnitedStates();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    ASSERT_TRUE(food_->ok());
  }
  void TearDown() override {
    food_.reset();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    CoreTest::TearDown();
  }
  CTinyFoodDb& tiny() { return *food_; }
  CFoodDB& foods() { return food_->db(); }

 private:
  CFixedLocaleProvider locale_;
  std::unique_ptr<CTinyFoodDb> food_;
};
