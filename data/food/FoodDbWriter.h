// The one writer of the built-in food table's layout: an in-memory model of
// groups, categories, foods and measures turned into the file's bytes. Used by
// the generator and by the tests' fixture builder; the diary itself only reads.
//
// The model is nested, so the categories of a group, the foods of a category
// and the measures of a food come out consecutive by construction; the writer
// keeps the model's order (sorting is the caller's business).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fooddb {

// The per-100 g values in the order of the food record (offsets 30..56).
enum FoodValue : int {
  kCarbs,        // 1/100 g
  kProtein,      // 1/100 g
  kFat,          // 1/100 g
  kFiber,        // 1/100 g
  kSugars,       // 1/100 g
  kCalcium,      // mg
  kIron,         // 1/100 mg
  kPhosphorus,   // mg
  kPotassium,    // mg
  kSodium,       // mg
  kSatFat,       // 1/100 g
  kMonoFat,      // 1/100 g
  kPolyFat,      // 1/100 g
  kCholesterol,  // mg
  kFoodValueCount
};

struct Measure {
  std::int16_t key = 0;
  std::uint16_t quantity = 0;  // 1/1000 of a unit
  std::uint16_t weight = 0;    // 1/10 g
  std::string name;
};

// How a food without measures marks that in its first-measure index.
enum class NoMeasureMark { kNone /* 0xFFFF */, kPastEnd /* nMeasures */ };

struct Food {
  std::int32_t number = 0;
  std::uint8_t foodGroup = 0;   // the diary's Food_Grp (1-8, 255)
  std::uint8_t flags = 0;       // 1 no food-group servings, 2 serving in whole grams
  std::uint16_t serving = 0;    // 1/100 g, or whole grams with flag 2
  float energy = 0;             // kcal per 100 g
  std::uint16_t carbShare = 0, proteinShare = 0, fatShare = 0;  // 1/10000
  std::uint16_t values[kFoodValueCount] = {};
  std::string name;
  std::vector<Measure> measures;
  NoMeasureMark noMeasureMark = NoMeasureMark::kNone;
};

struct Category {
  std::string name;
  std::vector<Food> foods;
};

struct Group {
  std::string name;
  std::vector<Category> categories;
};

struct Model {
  std::vector<Group> groups;
};

// The file's bytes. Strings are stored once each, in first-use order.
// Fails (false, with the reason) when a table outgrows the 16-bit measure
// index or a name holds a zero byte.
bool WriteFoodDb(const Model& model, std::vector<std::uint8_t>& out, std::string* error);
// Writes the bytes to a file (replacing it).
bool WriteFoodDbFile(const Model& model, const std::string& path, std::string* error);

}  // namespace fooddb
