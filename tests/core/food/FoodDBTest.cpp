// The food table loader on the tiny fixture table, and its refusal of
// damaged files.
#include "core/food/FoodDB.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/system/AppSettings.h"
#include "data/food/FoodDbWriter.h"
#include "tests/core/FoodFixture.h"

using namespace tinyfood;

namespace {

// Checks a small food table through its lookups, then through byte images that are written,
// damaged and opened again. A lookup goes from a food number through the sorted index to a record,
// and from there by offsets to names and by a first index to a run of measures. The numbers listed
// here ascend, so a place in the list is also the expected place in the index. The file tests
// share one layout worked out from the table counts and overwrite bytes at those places. Opening
// yields counts and index only; the last test relies on the records coming later.
std::vector<std::int32_t> AllNumbers() {
  return {kLowest, kMinusTwelve, kButter, kCheddar, kBasil, kSalt, kBeans, kTestFood, kPastEnd,
          kHighest};
}

}  // namespace

TEST_F(FoodDbTest, FindsEveryFoodAndNumbersTheIndexInNumberOrder) {
  ASSERT_EQ(static_cast<std::uint32_t>(kFoods), foods().GetFoodCount());
  std::vector<std::int32_t> numbers = AllNumbers();  // already ascending
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const SFOODENTRY* food = foods().FindFood(numbers[i]);
    // Stops the test on null, because the next line reads through the pointer.
    ASSERT_NE(nullptr, food) << numbers[i];
    EXPECT_EQ(numbers[i], food->Number());
    EXPECT_EQ(static_cast<int>(i), foods().FindFoodIndex(numbers[i])) << numbers[i];
    // Both routes must end at the same record address: number to record directly, and number to
    // index position to record.
    EXPECT_EQ(food, foods().GetFoodByIndex(static_cast<std::uint32_t>(i)));
  }
  // Numbers 4e9 apart: a comparison by difference would overflow here.
  for (std::int32_t absent : {-1, 0, 1000, 90003, -2000000001, 2000000001, INT32_MIN, INT32_MAX}) {
    // INT32_MIN and INT32_MAX lie beyond both ends of the index, so the search has to stop there
    // without stepping outside it.
    EXPECT_EQ(nullptr, foods().FindFood(absent)) << absent;
    EXPECT_EQ(-1, foods().FindFoodIndex(absent)) << absent;
  }
  EXPECT_EQ(nullptr, foods().GetFoodByIndex(kFoods));
}

TEST_F(FoodDbTest, ReadsTheRecordFieldsInPlace) {
  const SFOODENTRY& butter = tiny().food(kButter);
  EXPECT_EQ(6, butter.FoodGroup());
  EXPECT_EQ(0, butter.Flags());
  EXPECT_EQ(0, butter.CategoryIndex());
  // Hundredths of a gram: 22700 is 227 g, the same weight a measure holds as 2270 tenths.
  EXPECT_EQ(22700, butter.ServingSize());
  EXPECT_FLOAT_EQ(717.0f, butter.Energy());
  // The shares are parts of 10000. Here 3 + 51 + 9944 = 9998, so a sum just short of the whole is
  // normal.
  EXPECT_EQ(3, butter.CarbShare());
  EXPECT_EQ(51, butter.ProteinShare());
  EXPECT_EQ(9944, butter.FatShare());
  EXPECT_EQ(8111, butter.Value(kFoodFat));
  EXPECT_EQ(5137, butter.Value(kFoodSatFat));
  EXPECT_EQ(714, butter.Value(kFoodSodium));
  EXPECT_EQ(215, butter.Value(kFoodCholesterol));
  EXPECT_EQ(2, butter.Value(kFoodIron));
  EXPECT_EQ(kFoodFlagWholeGrams, tiny().food(kBeans).Flags());
  // With the whole-grams flag this is 1000 g. In hundredths it would be 100000, more than the
  // 65535 the serving field can hold.
  EXPECT_EQ(1000, tiny().food(kBeans).ServingSize());
  // Two ways to have no measures: the marker 0xFFFF, and on the next line an index equal to the
  // measure count, which is an empty run at the table's end.
  EXPECT_EQ(kNoFirstMeasure, tiny().food(kSalt).FirstMeasure());
  EXPECT_EQ(static_cast<std::uint32_t>(kMeasures), tiny().food(kPastEnd).FirstMeasure());
}

TEST_F(FoodDbTest, NamesComeFromTheCategoryAndTheFood) {
  EXPECT_EQ("salted", foods().GetFoodName(&tiny().food(kButter)));
  EXPECT_EQ("Butter, salted", foods().GetFoodDisplayName(&tiny().food(kButter)));
  EXPECT_EQ("Spices, basil, dried", foods().GetFoodDisplayName(&tiny().food(kBasil)));
  EXPECT_EQ("minus twelve", foods().GetFoodDisplayName(&tiny().food(kMinusTwelve)));
  EXPECT_EQ("lowest", foods().GetFoodDisplayName(&tiny().food(kLowest)));
  EXPECT_EQ("", foods().GetFoodDisplayName(static_cast<const SFOODENTRY*>(nullptr)));

  // A copy of a record still resolves through the table it came from.
  SFOODENTRY copy = tiny().food(kCheddar);
  EXPECT_EQ("Cheese, cheddar", foods().GetFoodDisplayName(&copy));

  // An entry that owns its name: custom foods (negative) show it alone.
  CFoodEntry custom;
  custom.record.SetNumber(static_cast<std::int32_t>(0x80000005u));
  // An entry built in memory may have no category, while a record with a negative category index
  // makes Open refuse the file.
  custom.record.SetCategoryIndex(-1);
  custom.name = "Oat bar";
  EXPECT_EQ("Oat bar", foods().GetFoodDisplayName(custom));
  CFoodEntry builtIn{tiny().food(kButter), "salted"};
  EXPECT_EQ("Butter, salted", foods().GetFoodDisplayName(builtIn));

  // The category only where it adds something: never "Butter, Butter".
  const std::pair<const char*, const char*> names[] = {
      {"Butter", "Butter"},
      {"BUTTER", "BUTTER"},
      {"Butter, whipped", "Butter, whipped"},
      {"Buttermilk", "Butter, Buttermilk"},
      {"Butter oil", "Butter oil"},
      {"whipped", "Butter, whipped"},
  };
  // The category is left out when the name already starts with it as a whole word, whatever the
  // case. "Butter oil" therefore stays as it is, while "Buttermilk" only shares the letters and
  // gets the prefix.
  for (const auto& [name, shown] : names) {
    CFoodEntry entry{tiny().food(kButter), name};
    EXPECT_EQ(shown, foods().GetFoodDisplayName(entry)) << name;
  }

  const char* groups[] = {"Dairy and Egg Products", "Spices and Herbs",
                          "Vegetables and Vegetable Products"};
  ASSERT_EQ(static_cast<std::uint32_t>(kGroups), foods().GetGroupCount());
  for (std::uint32_t g = 0; g < 3; ++g)
    EXPECT_EQ(groups[g], GetFoodGroupName(foods(), foods().GetGroup(g)));
  // Categories are counted through the whole table, not within a group: number 4 belongs to group
  // 2, as the next line confirms.
  EXPECT_EQ("Test foods", GetFoodGroupName(foods(), foods().GetCategory(4)));
  EXPECT_EQ(2, foods().GetCategory(4)->Group());
  EXPECT_EQ(nullptr, foods().GetGroup(3));
  EXPECT_EQ(nullptr, foods().GetCategory(kCategories));
  EXPECT_EQ(nullptr, foods().GetMeasure(kMeasures));
}

TEST_F(FoodDbTest, MeasureRunsStayWithinTheirFood) {
  // GetFirstMeasure also sets the place from which GetNextMeasure goes on. That place is kept in
  // the table object, so a second run started before this one is finished would take it over.
  const SFOODMEASURE* m = foods().GetFirstMeasure(&tiny().food(kButter));
  std::vector<std::string> names;
  for (; m; m = foods().GetNextMeasure()) {
    EXPECT_EQ(kButter, m->FoodNumber());
    names.push_back(foods().GetString(m->NameOffset()));
  }
  // Cheddar's measures follow butter's in the table: the run stops there.
  EXPECT_EQ((std::vector<std::string>{"cup", "tbsp", "pat (1\" sq, 1/3\" high)"}), names);
  // Asking again after the end still gives null; the run does not move on into cheddar's measures.
  EXPECT_EQ(nullptr, foods().GetNextMeasure());

  EXPECT_EQ(nullptr, foods().GetFirstMeasure(&tiny().food(kSalt)));     // 0xFFFF
  EXPECT_EQ(nullptr, foods().GetFirstMeasure(&tiny().food(kPastEnd)));  // nMeasures
  // A food without measures leaves no run behind, so there is nothing to continue, not even
  // butter's earlier one.
  EXPECT_EQ(nullptr, foods().GetNextMeasure());

  // The last food of the table ends its run at the table's end.
  const SFOODMEASURE* box = foods().GetFirstMeasure(&tiny().food(kHighest));
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(nullptr, foods().GetNextMeasure());

  // FindMeasure looks for the measure's own key within the food's run; the key is not a position
  // in the table.
  const SFOODMEASURE* slice = foods().FindMeasure(&tiny().food(kCheddar), kCheddarSliceKey);
  ASSERT_NE(nullptr, slice);
  // Tenths of a gram: 240 is 24 g, which equals a serving of 2400 hundredths.
  EXPECT_EQ(240, slice->Weight());
  EXPECT_EQ(1000, slice->Quantity());
  EXPECT_EQ(nullptr, foods().FindMeasure(&tiny().food(kCheddar), 4));
  EXPECT_EQ(nullptr, foods().FindMeasure(&tiny().food(kSalt), 1));
  EXPECT_EQ(nullptr, foods().FindMeasure(&tiny().food(kPastEnd), 1));
}

TEST_F(FoodDbTest, MeasureTexts) {
  struct Case {
    std::int32_t food;
    double quantity;
    int key;
    const char* text;
  } cases[] = {
      {kTestFood, 2, kTestFoodTbspKey, "2 tbsp"},
      {kButter, 1, kButterCupKey, "1 cup"},
      {kButter, 0.5, kButterCupKey, "½ cup"},
      {kButter, 2.37, kButterTbspKey, "2.37 tbsp"},
      {kButter, 1, 9, ""},       // key the food lacks
      {kSalt, 1, 1, ""},         // no measures
      {kBasil, 3, kBasilTbspKey, "3 tbsp"},
  };
  // The cases cover whole numbers, a fraction with its own sign (0.5 becomes ½) and a plain
  // decimal (2.37). A key that finds no measure gives an empty text rather than a bare number.
  for (const Case& c : cases)
    EXPECT_EQ(c.text, foods().FormatMeasureAmount(&tiny().food(c.food), c.quantity, c.key))
        << c.food << " key " << c.key;

  // Serving 2400 (24 g): the first measure weighing 240 tenths, not the later one.
  EXPECT_EQ("1 slice (1 oz)", foods().GetServingMeasureText(&tiny().food(kCheddar)));
  // The serving is matched by weight after a change of unit: 22700 hundredths are 2270 tenths, the
  // weight of the cup.
  EXPECT_EQ("1 cup", foods().GetServingMeasureText(&tiny().food(kButter)));
  EXPECT_EQ("", foods().GetServingMeasureText(&tiny().food(kSalt)));
  EXPECT_EQ("", foods().GetServingMeasureText(&tiny().food(kTestFood)));  // no 50 g measure
}

TEST_F(FoodDbTest, CloseReleasesEverything) {
  foods().Close();
  EXPECT_FALSE(foods().IsOpen());
  EXPECT_EQ(nullptr, foods().FindFood(kButter));
  EXPECT_EQ(0u, foods().GetFoodCount());
  EXPECT_EQ(nullptr, foods().GetFood(0));
  // A closed table still returns a readable empty C string, so callers can use the result without
  // a null check.
  EXPECT_STREQ("", foods().GetString(0));
  EXPECT_EQ(1, foods().Open(tiny().path()));  // and opens again
  EXPECT_NE(nullptr, foods().FindFood(kButter));
}

// Damaged files: each is refused as a whole, with nothing read outside the
// block (the sanitizer build catches any stray read).
class FoodDbFileTest : public CoreTest {
 protected:
  // Layout of the tiny table.
  static constexpr std::size_t kGroupsAt = 20;
  // Each table starts where the one before it ends. The header takes 20 bytes, four unread and
  // four counts of 4 bytes, so with 3 groups of 12 bytes the categories start at 20 + 36 = 56. A
  // change to a record size must be made here too, or the damage cases hit the wrong fields.
  static constexpr std::size_t kCategoriesAt = kGroupsAt + 12 * kGroups;
  static constexpr std::size_t kFoodsAt = kCategoriesAt + 12 * kCategories;
  static constexpr std::size_t kMeasuresAt = kFoodsAt + 60 * kFoods;
  static constexpr std::size_t kStringsAt = kMeasuresAt + 16 * kMeasures;

  // Builds the image afresh on each call, so a caller may change its copy freely. A failure is
  // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
  std::vector<std::uint8_t> TinyBytes() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(fooddb::WriteFoodDb(MakeModel(), bytes, &error)) << error;
    return bytes;
  }
  // Uses the same file name on each call and writes over what is there. A test that must keep an
  // earlier file has to rename it first.
  std::string Write(const std::vector<std::uint8_t>& bytes) {
    std::string path = home().Root() + "/food.dat";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, f);
    // An empty vector may have a null data pointer, so nothing is written and the file stays at
    // zero length, which is what the "empty" case needs.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  // Overwrites four bytes in place without a range check or growth: at + 4 must not exceed the
  // size of the vector.
  static void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    fooddb_le::Put32(b.data() + at, v);
  }
  static void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    fooddb_le::Put16(b.data() + at, v);
  }
};

TEST_F(FoodDbFileTest, TheWriterKeepsTheLayout) {
  std::vector<std::uint8_t> bytes = TinyBytes();
  // The checks below index into the header and tables and take iterators at kStringsAt, so a
  // shorter image has to end the test here.
  ASSERT_GT(bytes.size(), kStringsAt);
  EXPECT_EQ(0u, fooddb_le::U32(bytes.data()));  // the unread first four bytes
  EXPECT_EQ(static_cast<std::uint32_t>(kGroups), fooddb_le::U32(&bytes[4]));
  EXPECT_EQ(static_cast<std::uint32_t>(kCategories), fooddb_le::U32(&bytes[8]));
  EXPECT_EQ(static_cast<std::uint32_t>(kFoods), fooddb_le::U32(&bytes[12]));
  EXPECT_EQ(static_cast<std::uint32_t>(kMeasures), fooddb_le::U32(&bytes[16]));
  // The first string sits at the string area's start, offset counted from 4.
  EXPECT_EQ(kStringsAt - 4, fooddb_le::U32(&bytes[kGroupsAt + 8]));
  EXPECT_EQ(0, bytes.back());
  // "tbsp" names three measures and is stored once.
  std::string area(bytes.begin() + kStringsAt, bytes.end());
  // The length 5 takes in the closing zero, so a longer text that merely begins with "tbsp" does
  // not count as a second copy.
  std::string tbsp("tbsp", 5);
  std::size_t first = area.find(tbsp);
  ASSERT_NE(std::string::npos, first);
  EXPECT_EQ(std::string::npos, area.find(tbsp, first + 1));
  EXPECT_EQ(bytes, TinyBytes());  // same model, same bytes
}

TEST_F(FoodDbFileTest, TheWriterRefusesWhatTheLayoutCannotHold) {
  std::string error;
  std::vector<std::uint8_t> out;
  fooddb::Model model = MakeModel();
  // Seven characters with a zero in the middle. Names in the file end at their first zero, so this
  // one would be read back as "salt".
  model.groups[0].categories[0].foods[0].name = std::string("salt\0ed", 7);
  EXPECT_FALSE(fooddb::WriteFoodDb(model, out, &error));
  EXPECT_FALSE(error.empty());

  // 0xFFFF is "no measure", so 65535 measures is the most an index can name.
  model = MakeModel();
  fooddb::Food& big = model.groups[2].categories[1].foods[4];
  // assign replaces the single measure this food had, so the total becomes (kMeasures - 1) +
  // (65537 - kMeasures) = 65536, one too many. Taking one away below leaves 65535, which fits.
  big.measures.assign(0x10000 - kMeasures + 1, fooddb::Measure{1, 1000, 10, "x"});
  EXPECT_FALSE(fooddb::WriteFoodDb(model, out, &error));
  big.measures.pop_back();
  EXPECT_TRUE(fooddb::WriteFoodDb(model, out, &error)) << error;
}

TEST_F(FoodDbFileTest, RefusesDamagedFiles) {
  const std::vector<std::uint8_t> good = TinyBytes();
  const std::size_t size = good.size();
  using Damage = std::function<void(std::vector<std::uint8_t>&)>;
  // Each damage changes one thing in a good image. Name offsets count from byte 4, so size - 4
  // points just past the last byte, 0xFFFFFFFF plus 4 wraps to byte 3, and 0 points at the group
  // count. With a count of 0x80000000, 12 bytes per record come to 0 in 32 bits, so a size sum in
  // that width would seem to fit.
  struct Case {
    const char* what;
    Damage damage;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"19 bytes", [](auto& b) { b.resize(19); }},
      {"header only, tables announced", [](auto& b) { b.resize(20); }},
      {"cut inside the measure table", [](auto& b) { b.resize(kMeasuresAt + 8); }},
      {"cut before the strings", [](auto& b) { b.resize(kStringsAt); }},
      {"huge food count", [](auto& b) { Put32(b, 12, 0xFFFFFFFFu); }},
      {"huge counts that wrap 32 bits",
       [](auto& b) {
         Put32(b, 4, 0x80000000u);
         Put32(b, 8, 0x80000000u);
       }},
      {"last string without its zero", [](auto& b) { b.pop_back(); }},
      {"group name outside the file", [size](auto& b) { Put32(b, kGroupsAt + 8, size - 4); }},
      {"food name offset wraps", [](auto& b) { Put32(b, kFoodsAt + 12, 0xFFFFFFFFu); }},
      {"measure name inside the tables", [](auto& b) { Put32(b, kMeasuresAt + 12, 0); }},
      {"category name outside",
       [size](auto& b) { Put32(b, kCategoriesAt + 12 + 8, size + 100); }},
      {"first category outside", [](auto& b) { Put32(b, kGroupsAt + 12, kCategories + 1); }},
      {"first food outside", [](auto& b) { Put32(b, kCategoriesAt + 12 * 4, kFoods + 1); }},
      {"category index outside", [](auto& b) { Put32(b, kFoodsAt + 60 + 8, kCategories); }},
      {"negative category index", [](auto& b) { Put32(b, kFoodsAt + 8, 0xFFFFFFFFu); }},
      {"first measure outside", [](auto& b) { Put16(b, kFoodsAt + 16, kMeasures + 1); }},
  };
  // Open reads the file a window at a time: windows smaller than a record,
  // and ones that end inside one, refuse the same files.
  struct SDefaultWindowAfter {
    // The window is set for the class, not for one object, so it is put back however the test
    // ends; otherwise later tests would run with the last size tried.
    ~SDefaultWindowAfter() { CFoodDB::SetReadWindowForTest(CFoodDB::kReadWindow); }
  } restore;
  // 13 and 61 are one more than the 12-byte and 60-byte records, so a window does not hold a whole
  // number of them.
  for (std::size_t window : {CFoodDB::kReadWindow, std::size_t{1}, std::size_t{13}, std::size_t{61}}) {
    CFoodDB::SetReadWindowForTest(window);
    for (const Case& c : cases) {
      // A fresh copy for each case keeps the damages from adding up.
      std::vector<std::uint8_t> bytes = good;
      c.damage(bytes);
      CFoodDB db;
      EXPECT_EQ(0, db.Open(Write(bytes))) << c.what << ", window " << window;
      EXPECT_FALSE(db.IsOpen()) << c.what;
      EXPECT_EQ(nullptr, db.FindFood(kButter)) << c.what;
      EXPECT_EQ(0u, db.GetFoodCount()) << c.what;
    }
    CFoodDB db;
    // The undamaged image must open with the same window, which shows that the refusals above come
    // from the damage and not from the window size.
    EXPECT_EQ(1, db.Open(Write(good))) << "window " << window;
    EXPECT_EQ(3, db.FindFoodIndex(kCheddar)) << "window " << window;
  }
  CFoodDB::SetReadWindowForTest(CFoodDB::kReadWindow);
  // The limits themselves are fine: an empty run at a table's end.
  std::vector<std::uint8_t> bytes = good;
  // A first index equal to the count is allowed and count + 1 is refused, so the range check must
  // not be tightened to "less than the count".
  Put32(bytes, kCategoriesAt + 12 * 4, kFoods);
  Put16(bytes, kFoodsAt + 16, kMeasures);
  CFoodDB db;
  EXPECT_EQ(1, db.Open(Write(bytes)));
  EXPECT_EQ(nullptr, db.GetFirstMeasure(db.FindFood(kButter)));
}

TEST_F(FoodDbFileTest, ADamagedFileReplacesNothingAndAMissingOneIsTraced) {
  std::string tracePath = home().Root() + "/trace.txt";
  // Has to come before the log is opened, since the log takes its file name from this setting.
  ASSERT_EQ(0, WriteRegistryString(tracePath, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
  g_traceLog.Open(true);
  ASSERT_TRUE(g_traceLog.IsOpen());

  CFoodDB db;
  ASSERT_EQ(1, db.Open(Write(TinyBytes())));
  std::string missing = home().Root() + "/nowhere/KwoFoodDB5.dat";
  EXPECT_EQ(0, db.Open(missing));
  // A failed Open leaves the object closed: the table opened just before is gone too, and its
  // foods are no longer found.
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(nullptr, db.FindFood(kButter));
  // Read while the log is still open, so a line has to reach the file as soon as it is traced.
  std::string trace = ReadWholeFile(tracePath);
  EXPECT_NE(std::string::npos, trace.find("Opening food database: " + missing + "\r\n")) << trace;
  EXPECT_NE(std::string::npos, trace.find(missing + ": No such file or directory\r\n")) << trace;

  // A folder is not a food file either.
  EXPECT_EQ(0, db.Open(home().Root()));
}

// Open keeps the counts and the index; the records are read again from the
// file it opened at their first use. A file put in its place or removed since
// changes nothing; the file itself written over gives no records, never
// records read through a layout that no longer holds.
TEST_F(FoodDbFileTest, TheRecordsAreReadAtTheirFirstUseFromTheFileOpened) {
  const std::vector<std::uint8_t> good = TinyBytes();
  using Change = std::function<void(const std::string& path)>;
  struct Case {
    const char* what;
    Change change;
    bool recordsKept;
  } cases[] = {
      {"untouched", [](const std::string&) {}, true},
      {"removed", [](const std::string& path) { ASSERT_EQ(0, ::unlink(path.c_str())); }, true},
      {"another file put in its place",
       [this](const std::string& path) {
         std::vector<std::uint8_t> other = TinyBytes();
         Put32(other, kFoodsAt, 424242);  // butter renumbered
         // Write puts this under food.dat, not under the opened path. The rename then changes only
         // what the path names, and the file already open keeps its old contents.
         const std::string aside = Write(other);
         ASSERT_EQ(0, std::rename(aside.c_str(), path.c_str()));
       },
       true},
      {"cut short in place",
       [&good](const std::string& path) { ASSERT_EQ(0, ::truncate(path.c_str(), good.size() / 2)); },
       false},
      {"a name offset written over in place",
       [](const std::string& path) {
         // "r+b" changes bytes in the opened file itself without cutting it, so its length stays
         // the same and only the contents can give the change away.
         std::FILE* f = std::fopen(path.c_str(), "r+b");
         ASSERT_NE(nullptr, f);
         const std::uint8_t bad[4] = {0xFF, 0xFF, 0xFF, 0xFF};
         std::fseek(f, static_cast<long>(kFoodsAt + 12), SEEK_SET);
         std::fwrite(bad, 1, sizeof bad, f);
         std::fclose(f);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = home().Root() + "/opened.dat";
    {
      // Moved away from food.dat so that a later Write does not overwrite the file the table has
      // open.
      const std::string written = Write(good);
      ASSERT_EQ(0, std::rename(written.c_str(), path.c_str()));
    }
    CFoodDB db;
    ASSERT_EQ(1, db.Open(path));
    EXPECT_FALSE(db.HoldsBlock());
    // The counts and the index need no records.
    EXPECT_EQ(static_cast<std::uint32_t>(kFoods), db.GetFoodCount());
    EXPECT_EQ(3, db.FindFoodIndex(kCheddar));
    // Still no block: the two calls above answered from what Open had kept.
    EXPECT_FALSE(db.HoldsBlock());
    c.change(path);
    // The first call that needs a record, so the block is read and checked here, after the change.
    const SFOODENTRY* butter = db.FindFood(kButter);
    // The table counts as open even when its records cannot be read; callers must still test the
    // returned pointer.
    EXPECT_TRUE(db.IsOpen());
    if (c.recordsKept) {
      ASSERT_NE(nullptr, butter);
      EXPECT_EQ(kButter, butter->Number());
      EXPECT_TRUE(db.HoldsBlock());
      EXPECT_EQ("salted", db.GetFoodName(butter));
      EXPECT_EQ(butter, db.FindFood(kButter));  // read once, then kept
    } else {
      EXPECT_EQ(nullptr, butter);
      EXPECT_FALSE(db.HoldsBlock());
      EXPECT_EQ(nullptr, db.GetFood(0));
      EXPECT_EQ(nullptr, db.GetCategory(0));
      // This offset named the first string when the file was opened, so the empty text comes from
      // the refused records and not from a bad offset.
      EXPECT_STREQ("", db.GetString(static_cast<std::uint32_t>(kStringsAt - 4)));
    }
    db.Close();
    EXPECT_FALSE(db.HoldsBlock());
    EXPECT_EQ(nullptr, db.FindFood(kButter));
  }
}
