// A walk over the committed food table: its structure, the generator's
// content rules, and the known values of one food.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/food/FoodDB.h"
#include "tests/core/CoreTest.h"

namespace {

const char kFoodFile[] = ZOLM_SOURCE_DIR "/data/KwoFoodDB5.dat";

// The USDA group codes in file order.
const int kGroupCodes[25] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                             14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 35, 36};

// Structure only (lead byte, continuation bytes), which is what a cut or
// foreign single-byte text breaks.
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra == 1 && c < 0xC2)) return false;
    if (i + extra >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

class FoodDataFileTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    bytes_ = ReadWholeFile(kFoodFile);
    ASSERT_EQ(1, db_.Open(kFoodFile)) << kFoodFile;
  }
  // The text at a string offset, checked against the raw file.
  std::string Text(std::uint32_t offset) {
    std::size_t at = 4u + offset;
    EXPECT_LT(at, bytes_.size());
    if (at >= bytes_.size()) return "";
    std::size_t zero = bytes_.find('\0', at);
    EXPECT_NE(std::string::npos, zero) << "no zero after offset " << offset;
    std::string text = bytes_.substr(at, zero - at);
    EXPECT_TRUE(IsValidUtf8(text)) << text;
    EXPECT_EQ(text, db_.GetString(offset));
    return text;
  }

  std::string bytes_;
  CFoodDB db_;
};

// The index Open builds, read through windows of any size, against the
// numbers in the file's own bytes.
TEST_F(FoodDataFileTest, TheIndexHoldsEveryFoodOfTheFileInNumberOrder) {
  auto U32At = [this](std::size_t at) {
    return fooddb_le::U32(reinterpret_cast<const std::uint8_t*>(bytes_.data()) + at);
  };
  const std::size_t foodsAt = 20 + 12 * (U32At(4) + U32At(8));
  std::vector<std::pair<std::int32_t, std::uint32_t>> expected;
  for (std::uint32_t i = 0; i < U32At(12); ++i)
    expected.emplace_back(static_cast<std::int32_t>(U32At(foodsAt + 60 * i)), i);
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(7907u, expected.size());
  struct SDefaultWindowAfter {
    ~SDefaultWindowAfter() { CFoodDB::SetReadWindowForTest(CFoodDB::kReadWindow); }
  } restore;

  for (std::size_t window : {CFoodDB::kReadWindow, std::size_t{4096}, std::size_t{59},
                             bytes_.size() + 1}) {
    CFoodDB::SetReadWindowForTest(window);
    CFoodDB db;
    ASSERT_EQ(1, db.Open(kFoodFile)) << "window " << window;
    std::vector<std::pair<std::int32_t, std::uint32_t>> index;
    for (const SINDEXNODE& node : db.GetIndex()) index.emplace_back(node.number, node.position);
    EXPECT_TRUE(index == expected) << "window " << window;
    EXPECT_FALSE(db.HoldsBlock());
  }
}

TEST_F(FoodDataFileTest, TheTablesAreWhole) {
  ASSERT_EQ(25u, db_.GetGroupCount());
  ASSERT_EQ(7907u, db_.GetFoodCount());
  EXPECT_LE(db_.GetFoodCount(), 9872u);  // the food filter's 1238-byte bit field
  EXPECT_EQ(std::string(4, '\0'), bytes_.substr(0, 4));

  // Groups: consecutive categories carrying the group's number.
  std::uint32_t nextCategory = 0;
  for (std::uint32_t g = 0; g < 25; ++g) {
    const SFOODGROUP* group = db_.GetGroup(g);
    EXPECT_EQ(nextCategory, group->FirstCategory()) << g;
    Text(group->NameOffset());
    std::uint32_t c = group->FirstCategory();
    std::string previous;
    for (; c < db_.GetCategoryCount() && db_.GetCategory(c)->Group() == g; ++c) {
      std::string name = Text(db_.GetCategory(c)->NameOffset());
      EXPECT_LT(previous, name) << "categories sorted by name in group " << g;
      previous = name;
    }
    EXPECT_GT(c, group->FirstCategory()) << "group " << g << " has no category";
    nextCategory = c;
  }
  EXPECT_EQ(db_.GetCategoryCount(), nextCategory);

  // Categories: consecutive foods, by number.
  std::uint32_t nextFood = 0;
  for (std::uint32_t c = 0; c < db_.GetCategoryCount(); ++c) {
    const SFOODCATEGORY* category = db_.GetCategory(c);
    EXPECT_EQ(nextFood, category->FirstFood()) << c;
    std::uint32_t f = category->FirstFood();
    for (; f < db_.GetFoodCount() && db_.GetFood(f)->CategoryIndex() == static_cast<int>(c); ++f) {
      if (f > category->FirstFood()) {
        EXPECT_LT(db_.GetFood(f - 1)->Number(), db_.GetFood(f)->Number());
      }
    }
    EXPECT_GT(f, category->FirstFood()) << "category " << c << " has no food";
    nextFood = f;
  }
  EXPECT_EQ(db_.GetFoodCount(), nextFood);

  // Foods: numbers, fields and their measure runs.
  std::set<std::int32_t> numbers;
  std::uint32_t nextMeasure = 0;
  for (std::uint32_t i = 0; i < db_.GetFoodCount(); ++i) {
    const SFOODENTRY* food = db_.GetFood(i);
    const std::int32_t n = food->Number();
    EXPECT_TRUE(numbers.insert(n).second) << "number twice: " << n;
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 0x08000000);
    EXPECT_FALSE(Text(food->NameOffset()).empty()) << n;
    EXPECT_GT(food->ServingSize(), 0) << n;
    EXPECT_LE(food->CarbShare() + food->ProteinShare() + food->FatShare(), 10000) << n;
    EXPECT_TRUE((food->FoodGroup() >= 1 && food->FoodGroup() <= 8) || food->FoodGroup() == 255)
        << n;
    EXPECT_EQ(0, food->Flags() & ~3) << n;

    // The group of a number whose first two digits are a group code.
    const SFOODCATEGORY* category = db_.GetCategory(food->CategoryIndex());
    const int prefix = n / 1000;
    for (int g = 0; g < 25; ++g) {
      if (kGroupCodes[g] == prefix) {
        EXPECT_EQ(g, category->Group()) << n;
      }
    }

    if (food->FirstMeasure() == kNoFirstMeasure) {
      EXPECT_EQ(10000, food->ServingSize()) << "100 g without measures: " << n;
      continue;
    }
    ASSERT_EQ(nextMeasure, food->FirstMeasure()) << n;
    std::uint32_t m = food->FirstMeasure();
    int lastKey = 0;
    for (; m < db_.GetMeasureCount() && db_.GetMeasure(m)->FoodNumber() == n; ++m) {
      const SFOODMEASURE* measure = db_.GetMeasure(m);
      EXPECT_GT(measure->Key(), lastKey) << n;
      lastKey = measure->Key();
      EXPECT_GT(measure->Quantity(), 0) << n;
      EXPECT_GT(measure->Weight(), 0) << n;
      EXPECT_FALSE(Text(measure->NameOffset()).empty()) << n;
    }
    EXPECT_GT(m, food->FirstMeasure()) << "first measure of another food: " << n;
    nextMeasure = m;
    // The serving is the first measure's weight: in 1/100 g, or whole grams
    // (flag 2) when that does not fit.
    const std::uint32_t weight = db_.GetMeasure(food->FirstMeasure())->Weight();
    if (food->Flags() & kFoodFlagWholeGrams) {
      EXPECT_GT(weight * 10, 65535u) << n;
      EXPECT_EQ((weight + 5) / 10, food->ServingSize()) << n;
    } else {
      EXPECT_EQ(weight * 10, food->ServingSize()) << n;
    }
  }
  EXPECT_EQ(db_.GetMeasureCount(), nextMeasure);
  EXPECT_EQ(bytes_.size() - 1, bytes_.rfind('\0'));  // the last text ends the file
}

TEST_F(FoodDataFileTest, ButterSalted) {
  const SFOODENTRY* butter = db_.FindFood(1001);
  ASSERT_NE(nullptr, butter);
  EXPECT_EQ("Butter, salted", db_.GetFoodDisplayName(butter));
  EXPECT_EQ("salted", db_.GetFoodName(butter));
  EXPECT_EQ("Butter", GetFoodGroupName(db_, db_.GetCategory(butter->CategoryIndex())));
  EXPECT_EQ("Dairy and Egg Products",
            GetFoodGroupName(db_, db_.GetGroup(db_.GetCategory(butter->CategoryIndex())->Group())));
  EXPECT_FLOAT_EQ(717.0f, butter->Energy());
  EXPECT_EQ(3, butter->CarbShare());
  EXPECT_EQ(51, butter->ProteinShare());
  EXPECT_EQ(9944, butter->FatShare());
  EXPECT_EQ(8111, butter->Value(kFoodFat));
  EXPECT_EQ(5137, butter->Value(kFoodSatFat));
  EXPECT_EQ(714, butter->Value(kFoodSodium));
  EXPECT_EQ(215, butter->Value(kFoodCholesterol));
  EXPECT_EQ(2, butter->Value(kFoodIron));
  EXPECT_EQ(6, butter->FoodGroup());  // butter counts as a fat
  EXPECT_EQ(0, butter->Flags());
  EXPECT_EQ(22700, butter->ServingSize());

  const SFOODMEASURE* cup = db_.GetFirstMeasure(butter);
  ASSERT_NE(nullptr, cup);
  EXPECT_EQ("cup", std::string(db_.GetString(cup->NameOffset())));
  EXPECT_EQ(1, cup->Key());
  EXPECT_EQ(1000, cup->Quantity());
  EXPECT_EQ(2270, cup->Weight());
  EXPECT_EQ("1 cup", db_.GetServingMeasureText(butter));
  EXPECT_EQ(0, db_.FindFoodIndex(1001));  // the smallest number
}

TEST_F(FoodDataFileTest, DiaryFoodGroupsFollowTheKeywordRules) {
  struct Case {
    std::int32_t number;
    int foodGroup;
    int flags;
  } cases[] = {
      {1123, 2, 0},   // Egg, whole, raw: protein
      {4053, 6, 0},   // Oil, olive: fat
      {12061, 2, 0},  // Nuts, almonds: protein
      {16069, 2, 0},  // Lentils: legume, protein
      {2003, 8, 1},   // Spices, basil: no servings
      {14411, 7, 1},  // Water, tap: a drink that counts nothing
      {9003, 3, 0},   // Apples: fruit
      {23999, 2, 0},  // beef from the hand-made table, no nutrient data at all
  };
  for (const Case& c : cases) {
    const SFOODENTRY* food = db_.FindFood(c.number);
    ASSERT_NE(nullptr, food) << c.number;
    EXPECT_EQ(c.foodGroup, food->FoodGroup()) << db_.GetFoodDisplayName(food);
    EXPECT_EQ(c.flags, food->Flags() & 1) << db_.GetFoodDisplayName(food);
  }
  const SFOODENTRY* empty = db_.FindFood(23999);
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0, empty->CarbShare() + empty->ProteinShare() + empty->FatShare());
}

}  // namespace
