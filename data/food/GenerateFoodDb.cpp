// Builds the built-in food table from the USDA SR24 food files (one XML file
// per food, listed in foods.index) and writes it through the shared writer.
//
//   generate_food_db <folder holding foods.index and the food files> <output>
//
// Run by hand (see make-food-db.sh); the output is committed and its food
// numbering is frozen, so every rule here must stay deterministic.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/food/FoodDbWriter.h"

namespace {

struct GroupInfo {
  int code;
  const char* name;
  std::uint8_t foodGroup;  // the diary's food group (1 Starch ... 8 Other)
  bool noServings;         // mixed dishes and seasonings count no servings
};

// The USDA food groups, in code order (their position is the file's group).
const GroupInfo kGroups[] = {
    {1, "Dairy and Egg Products", 5, false},
    {2, "Spices and Herbs", 8, true},
    {3, "Baby Foods", 8, false},
    {4, "Fats and Oils", 6, false},
    {5, "Poultry Products", 2, false},
    {6, "Soups, Sauces, and Gravies", 8, true},
    {7, "Sausages and Luncheon Meats", 2, false},
    {8, "Breakfast Cereals", 1, false},
    {9, "Fruits and Fruit Juices", 3, false},
    {10, "Pork Products", 2, false},
    {11, "Vegetables and Vegetable Products", 4, false},
    {12, "Nut and Seed Products", 2, false},
    {13, "Beef Products", 2, false},
    {14, "Beverages", 7, false},
    {15, "Finfish and Shellfish Products", 2, false},
    {16, "Legumes and Legume Products", 2, false},
    {17, "Lamb, Veal, and Game Products", 2, false},
    {18, "Baked Products", 1, false},
    {19, "Sweets", 6, false},
    {20, "Cereal Grains and Pasta", 1, false},
    {21, "Fast Foods", 8, true},
    {22, "Meals, Entrees, and Side Dishes", 8, true},
    {25, "Snacks", 8, false},
    {35, "American Indian/Alaska Native Foods", 8, false},
    {36, "Restaurant Foods", 8, true},
};
constexpr int kGroupCount = sizeof kGroups / sizeof kGroups[0];

int GroupIndexOfCode(int code) {
  for (int i = 0; i < kGroupCount; ++i)
    if (kGroups[i].code == code) return i;
  return -1;
}

// Foods whose number does not start with a group code: ranges first...
struct RangeRule {
  int first, last, group;
};
const RangeRule kRangeRules[] = {
    {23000, 23999, 13},  // new beef cuts
    {27000, 27999, 6},   // soups and sauces
    {31000, 31999, 11},  // vegetable and tomato juices, peppers
    {48000, 48999, 20},  // wheat gluten
    {80000, 93999, 15},  // frog legs, fish, shellfish, turtle
};
// ...then, for the mixed 42xxx-44xxx series, single foods...
const RangeRule kNumberRules[] = {
    {43130, 43130, 16},  // "Frankfurter, meatless"
};
// ...then their category (the description up to its first ", ").
struct CategoryRule {
  const char* category;
  int group;
};
const CategoryRule kCategoryRules[] = {
    {"AMARANTH FLAKES", 8},
    {"Alcoholic beverage", 14},
    {"Apple cider-flavored drink", 14},
    {"Babyfood", 3},
    {"Bacon bits", 16},
    {"Baked beans", 16},
    {"Bean beverage", 16},
    {"Beans", 16},
    {"Beef", 7},
    {"Beverage", 14},
    {"Bologna", 7},
    {"Breakfast bar", 18},
    {"Breakfast bars", 18},
    {"Butter replacement", 4},
    {"Cabbage", 11},
    {"Candies", 19},
    {"Celery flakes", 11},
    {"Cereal ready-to-eat", 8},
    {"Cereals", 8},
    {"Cereals ready-to-eat", 8},
    {"Cheese", 1},
    {"Cheese food", 1},
    {"Cheese product", 1},
    {"Cheese spread", 1},
    {"Chewing gum", 19},
    {"Chicken", 16},
    {"Chocolate-flavored drink", 14},
    {"Cocktail mix", 14},
    {"Coffee", 14},
    {"Coffee and cocoa (mocha) powder", 14},
    {"Corn beverage", 14},
    {"Cranberry juice", 9},
    {"Cranberry-apple juice drink", 14},
    {"Cream substitute", 1},
    {"Creamy dressing", 4},
    {"Dove", 5},
    {"Eggplant", 11},
    {"Eggs", 1},
    {"Ensure plus", 14},
    {"Fish sticks", 15},
    {"Fluid replacement", 14},
    {"Frankfurter", 7},
    {"Frozen novelites", 19},
    {"Frozen novelties", 19},
    {"Frozen yogurts", 19},
    {"Fruit-flavored drink", 14},
    {"Granola bar", 25},
    {"Ice creams", 19},
    {"Imitation cheese", 1},
    {"Jams and preserves", 19},
    {"Jellies", 19},
    {"Jellyfish", 15},
    {"Luncheon slices", 7},
    {"Margarine-like", 4},
    {"Mayonnaise", 4},
    {"Mayonnaise dressing", 4},
    {"Meatballs", 16},
    {"Milk", 1},
    {"Milk dessert", 19},
    {"Millet", 20},
    {"Oil", 4},
    {"Orange juice drink", 14},
    {"Orange-strawberry-banana juice", 9},
    {"Palm hearts", 11},
    {"Papad", 16},
    {"Peanut butter", 16},
    {"Pectin", 19},
    {"Pheasant", 5},
    {"Pie fillings", 19},
    {"Popcorn", 25},
    {"Pork", 10},
    {"Pork sausage rice links", 7},
    {"Potatoes", 11},
    {"Pretzels", 25},
    {"Puddings", 19},
    {"Quail", 5},
    {"Radishes", 11},
    {"Rice cake", 25},
    {"Rolls", 18},
    {"Salad Dressing", 4},
    {"Salad dressing", 4},
    {"Sandwich spread", 7},
    {"Sauerkraut", 11},
    {"Sausage", 7},
    {"Snacks", 25},
    {"Soybean", 16},
    {"Sweeteners", 19},
    {"Syrups", 19},
    {"Tofu yogurt", 16},
    {"Tomato and vegetable juice", 11},
    {"Tomato sauce", 11},
    {"Turkey", 5},
    {"Turkey and pork sausage", 7},
    {"Turkey bacon", 7},
    {"Turkey ham", 7},
    {"Turnip greens", 11},
    {"Vegetable oil-butter spread", 4},
    {"Vegetables", 11},
    {"Vegetarian fillets", 16},
    {"Vegetarian meatloaf or patties", 16},
    {"Vegetarian stew", 16},
    {"Vermicelli", 16},
    {"Whipped cream substitute", 1},
    {"Whipped topping", 1},
    {"Yeast extract spread", 16},
    {"Yogurt", 1},
};

// The USDA group code of a food, or -1 when no rule places it.
int PlaceFood(int number, const std::string& category) {
  int prefix = number / 1000;
  if (GroupIndexOfCode(prefix) >= 0) return prefix;
  for (const RangeRule& r : kRangeRules)
    if (number >= r.first && number <= r.last) return r.group;
  for (const RangeRule& r : kNumberRules)
    if (number >= r.first && number <= r.last) return r.group;
  if (prefix >= 42 && prefix <= 44)
    for (const CategoryRule& r : kCategoryRules)
      if (category == r.category) return r.group;
  return -1;
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (text == n) return true;
  return false;
}

// The diary's food group and the no-servings flag: by USDA group, with the
// overrides the food groups ask for (butter and oils are fats, eggs and nuts
// protein, water a drink that counts nothing).
void DiaryFoodGroup(int groupIndex, const std::string& category, std::uint8_t& foodGroup,
                    std::uint8_t& flags) {
  foodGroup = kGroups[groupIndex].foodGroup;
  flags = kGroups[groupIndex].noServings ? 1 : 0;
  if (IsOneOf(category, {"Butter", "Butter oil", "Butter replacement", "Oil"})) {
    foodGroup = 6;
  } else if (IsOneOf(category, {"Egg", "Eggs", "Egg substitute", "Egg Mix", "Nuts"})) {
    foodGroup = 2;
  } else if (IsOneOf(category, {"Water", "Water with added vitamins and minerals"})) {
    foodGroup = 7;
    flags = 1;
  }
}

// A decimal text times 10^power, rounded half away from zero, computed on
// the digits so that no binary fraction tips a half. False for anything but
// [-]digits[.digits].
bool ScaleDecimal(const char* text, int power, long long& out) {
  if (!text || !*text) return false;
  bool negative = false;
  const char* p = text;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  std::string intPart, fracPart;
  while (*p >= '0' && *p <= '9') intPart += *p++;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') fracPart += *p++;
  }
  if (*p || (intPart.empty() && fracPart.empty())) return false;
  // Shift the point right by power digits; the next digit decides rounding.
  std::string digits = intPart + fracPart.substr(0, std::min<std::size_t>(power, fracPart.size()));
  while (digits.size() < intPart.size() + static_cast<std::size_t>(power)) digits += '0';
  char next = fracPart.size() > static_cast<std::size_t>(power) ? fracPart[power] : '0';
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > 15) return false;
  long long value = digits.empty() ? 0 : std::stoll(digits);
  if (next >= '5') ++value;
  out = negative ? -value : value;
  return true;
}

std::uint16_t Clamp16(long long v) {
  return static_cast<std::uint16_t>(std::clamp<long long>(v, 0, 65535));
}

struct SourceFood {
  int groupIndex = -1;
  std::string category;
  fooddb::Food food;
};

bool Fail(const std::string& why) {
  std::cerr << "generate_food_db: " << why << "\n";
  return false;
}

// The 14 values: (nutrient name, model slot, power of ten of the file's unit).
struct NutrientRule {
  const char* name;
  fooddb::FoodValue slot;
  int power;
};
const NutrientRule kNutrients[] = {
    {"Carbs", fooddb::kCarbs, 2},         {"Protein", fooddb::kProtein, 2},
    {"Fat", fooddb::kFat, 2},             {"Fiber", fooddb::kFiber, 2},
    {"Sugars", fooddb::kSugars, 2},       {"Calcium", fooddb::kCalcium, 0},
    {"Iron", fooddb::kIron, 2},           {"Phosphorus", fooddb::kPhosphorus, 0},
    {"Potassium", fooddb::kPotassium, 0}, {"Sodium", fooddb::kSodium, 0},
    {"Saturated", fooddb::kSatFat, 2},    {"Monounsaturated", fooddb::kMonoFat, 2},
    {"Polyunsaturated", fooddb::kPolyFat, 2}, {"Cholesterol", fooddb::kCholesterol, 0},
};

// An attribute's value, null when the element has none.
class CAttribute {
 public:
  CAttribute(const xmlNode* element, const char* name)
      : m_value(xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(name))) {}
  ~CAttribute() { xmlFree(m_value); }
  CAttribute(const CAttribute&) = delete;
  CAttribute& operator=(const CAttribute&) = delete;
  const char* get() const { return reinterpret_cast<const char*>(m_value); }

 private:
  xmlChar* m_value;
};

// The element children of that name, in order.
std::vector<const xmlNode*> Children(const xmlNode* parent, const char* name) {
  std::vector<const xmlNode*> out;
  for (const xmlNode* n = parent->children; n != nullptr; n = n->next)
    if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0)
      out.push_back(n);
  return out;
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

double Factor(const xmlNode* root, const char* name, double fallback) {
  const CAttribute attribute(root, name);
  const char* text = attribute.get();
  if (!text || !*text) return fallback;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  return (end && *end == 0 && v > 0) ? v : fallback;
}

bool ReadFood(const std::string& folder, const std::string& uid, SourceFood& out) {
  // The number names the file: five digits only, so no path can be steered.
  if (uid.size() != 5 || uid.find_first_not_of("0123456789") != std::string::npos)
    return Fail("bad food number in foods.index: \"" + uid + "\"");
  const int number = std::atoi(uid.c_str());
  const std::string path = folder + "/" + uid + ".xml";
  const std::unique_ptr<xmlDoc, DocFree> doc(
      xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    return Fail(path + ": " + (error != nullptr && error->message ? error->message : "not read"));
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || std::strcmp(reinterpret_cast<const char*>(root->name), "food") != 0)
    return Fail(path + ": not a food");
  const CAttribute uidAttr(root, "uid");
  if (!uidAttr.get() || uid != uidAttr.get()) return Fail(path + ": its uid differs from its file name");
  const CAttribute descriptionAttr(root, "name");
  const char* description = descriptionAttr.get();
  if (!description || !*description) return Fail(path + ": no name");

  fooddb::Food& food = out.food;
  food.number = number;
  std::string text = description;
  std::size_t comma = text.find(", ");
  out.category = comma == std::string::npos ? text : text.substr(0, comma);
  food.name = comma == std::string::npos ? text : text.substr(comma + 2);

  int code = PlaceFood(number, out.category);
  out.groupIndex = code < 0 ? -1 : GroupIndexOfCode(code);
  if (out.groupIndex < 0) return Fail("no group for food " + uid + " \"" + text + "\"");
  DiaryFoodGroup(out.groupIndex, out.category, food.foodGroup, food.flags);

  // Nutrients, by name; energy and the three macro grams kept for the shares.
  std::map<std::string, std::string> values;
  for (const xmlNode* n : Children(root, "nutrient")) {
    const CAttribute name(n, "name"), amount(n, "amount");
    if (name.get() && amount.get()) values.emplace(name.get(), amount.get());
  }
  for (const NutrientRule& r : kNutrients) {
    auto it = values.find(r.name);
    long long v = 0;
    if (it != values.end() && !ScaleDecimal(it->second.c_str(), r.power, v))
      return Fail(path + ": bad amount of " + r.name);
    food.values[r.slot] = Clamp16(v);
  }
  double energy = 0;
  if (auto it = values.find("Energy"); it != values.end()) {
    char* end = nullptr;
    energy = std::strtod(it->second.c_str(), &end);
    if (!end || *end || !std::isfinite(energy) || energy < 0)
      return Fail(path + ": bad energy");
  }
  food.energy = static_cast<float>(energy);

  // Shares of the energy in 1/10000, by the food's own energy factors.
  if (energy > 0) {
    const double grams[3] = {food.values[fooddb::kCarbs] / 100.0,
                             food.values[fooddb::kProtein] / 100.0,
                             food.values[fooddb::kFat] / 100.0};
    const double factors[3] = {Factor(root, "ccf", 4), Factor(root, "pcf", 4),
                               Factor(root, "fcf", 9)};
    long long shares[3], sum = 0;
    for (int i = 0; i < 3; ++i) {
      shares[i] = std::llround(grams[i] * factors[i] / energy * 10000.0);
      sum += shares[i];
    }
    if (sum > 10000)
      for (long long& s : shares) s = s * 10000 / sum;  // rounds down: the sum stays <= 10000
    food.carbShare = Clamp16(shares[0]);
    food.proteinShare = Clamp16(shares[1]);
    food.fatShare = Clamp16(shares[2]);
  }

  // Measures: key = position in the listed order; one whose quantity or
  // weight does not fit 16 bits, or rounds to nothing, is left out.
  int key = 0;
  for (const xmlNode* m : Children(root, "measure")) {
    ++key;
    long long quantity = 0, weight = 0;
    const CAttribute nameAttr(m, "name"), amount(m, "amount"), grams(m, "grams");
    const char* name = nameAttr.get();
    if (!name || !ScaleDecimal(amount.get(), 3, quantity) || !ScaleDecimal(grams.get(), 1, weight))
      return Fail(path + ": bad measure " + std::to_string(key));
    if (quantity <= 0 || quantity > 65535 || weight <= 0 || weight > 65535) {
      std::cerr << "generate_food_db: food " << uid << ": measure \"" << name
                << "\" does not fit, left out\n";
      continue;
    }
    food.measures.push_back(fooddb::Measure{static_cast<std::int16_t>(key),
                                            static_cast<std::uint16_t>(quantity),
                                            static_cast<std::uint16_t>(weight), name});
  }

  // The serving: the first measure's weight as stored (so the serving text
  // finds it), in 1/100 g; whole grams with flag 2 above 655.35 g.
  long long hundredths = food.measures.empty() ? 10000 : food.measures[0].weight * 10LL;
  if (hundredths > 65535) {
    food.flags |= 2;
    food.serving = Clamp16((food.measures[0].weight + 5) / 10);
  } else {
    food.serving = static_cast<std::uint16_t>(hundredths);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate_food_db <usda_sr24 folder> <output file>\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::ifstream index(folder + "/foods.index");
  if (!index) {
    Fail("cannot read " + folder + "/foods.index");
    return 1;
  }
  std::vector<SourceFood> foods;
  std::map<int, bool> seen;
  std::string line;
  while (std::getline(index, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string uid = line.substr(0, line.find('|'));
    SourceFood food;
    if (!ReadFood(folder, uid, food)) return 1;
    if (!seen.emplace(food.food.number, true).second) {
      Fail("food " + uid + " listed twice");
      return 1;
    }
    foods.push_back(std::move(food));
  }

  // Groups in code order, categories by name, foods by number.
  std::vector<std::map<std::string, std::map<int, fooddb::Food>>> tree(kGroupCount);
  for (SourceFood& f : foods)
    tree[f.groupIndex][f.category].emplace(f.food.number, std::move(f.food));
  fooddb::Model model;
  std::size_t nCategories = 0, nFoods = 0, nMeasures = 0;
  for (int g = 0; g < kGroupCount; ++g) {
    fooddb::Group group{kGroups[g].name, {}};
    for (auto& [name, members] : tree[g]) {
      fooddb::Category category{name, {}};
      for (auto& [number, food] : members) {
        nMeasures += food.measures.size();
        category.foods.push_back(std::move(food));
      }
      nFoods += category.foods.size();
      group.categories.push_back(std::move(category));
    }
    nCategories += group.categories.size();
    model.groups.push_back(std::move(group));
  }

  std::string error;
  if (!fooddb::WriteFoodDbFile(model, argv[2], &error)) {
    Fail(error);
    return 1;
  }
  std::cerr << "generate_food_db: " << kGroupCount << " groups, " << nCategories
            << " categories, " << nFoods << " foods, " << nMeasures << " measures\n";
  return 0;
}
