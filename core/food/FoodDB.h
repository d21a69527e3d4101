// The built-in food table ("KwoFoodDB5.dat"): read into a byte block owned by
// CFoodDB and used in place. Records are read through little-endian
// accessors at their offsets (the compiler's struct layout plays no part), and
// names are resolved on access (block + 4 + stored offset), so the block is
// never rewritten. Open checks every count, table position, index and string
// offset against the block, so no accessor can read outside it afterwards.
//
// Open keeps the counts and the index but not the block (about 1 MB, which the
// diary's start does not need): it checks the file through a small window of
// reads, and the block is read from the file Open kept open at the first
// access to a record or a text, and kept until Close.
// That read must find the file Open checked (same size, modification time
// and layout); a file written over since gives no records, as a closed table.
//
// File layout: 4 unread bytes; the counts of groups, categories, foods and
// measures (u32 each); the group table (12 bytes a record), the category
// table (12), the food table (60), the measure table (16); the string area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fooddb_le {
inline std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace fooddb_le

// A food group record (12 bytes): first category index, 4 unread bytes, name.
struct SFOODGROUP {
  std::uint8_t raw[12];
  std::uint32_t FirstCategory() const { return fooddb_le::U32(raw); }
  std::uint32_t NameOffset() const { return fooddb_le::U32(raw + 8); }
};

// A category record (12 bytes): first food index, group number (first byte of
// a 32-bit field), name.
struct SFOODCATEGORY {
  std::uint8_t raw[12];
  std::uint32_t FirstFood() const { return fooddb_le::U32(raw); }
  std::uint8_t Group() const { return raw[4]; }
  std::uint32_t NameOffset() const { return fooddb_le::U32(raw + 8); }
};

// The per-100 g values of a food record, by their byte offset.
enum EFoodValue : int {
  kFoodCarbs = 30,         // 1/100 g
  kFoodProtein = 32,       // 1/100 g
  kFoodFat = 34,           // 1/100 g
  kFoodFiber = 36,         // 1/100 g
  kFoodSugars = 38,        // 1/100 g
  kFoodCalcium = 40,       // mg
  kFoodIron = 42,          // 1/100 mg
  kFoodPhosphorus = 44,    // mg
  kFoodPotassium = 46,     // mg
  kFoodSodium = 48,        // mg
  kFoodSatFat = 50,        // 1/100 g
  kFoodMonoFat = 52,       // 1/100 g
  kFoodPolyFat = 54,       // 1/100 g
  kFoodCholesterol = 56,   // mg
};

// Where each of the 14 values of a meal item's nutrient array comes from:
// amount of w grams = w x stored value / divisor.
struct SFoodNutrientSource {
  EFoodValue field;
  double divisor;
};
inline constexpr SFoodNutrientSource kFoodNutrientSources[14] = {
    {kFoodCarbs, 10000},      {kFoodProtein, 10000},    {kFoodFat, 10000},
    {kFoodSatFat, 10000},     {kFoodMonoFat, 10000},    {kFoodPolyFat, 10000},
    {kFoodCholesterol, 100},  {kFoodPhosphorus, 100},   {kFoodPotassium, 100},
    {kFoodFiber, 10000},      {kFoodSugars, 10000},     {kFoodSodium, 100},
    {kFoodCalcium, 100},      {kFoodIron, 10000},
};

inline constexpr std::uint8_t kFoodFlagNoServings = 0x01;   // counts no food-group servings
inline constexpr std::uint8_t kFoodFlagWholeGrams = 0x02;   // serving size in whole grams
inline constexpr std::uint16_t kNoFirstMeasure = 0xFFFF;

// A food record (60 bytes), in the file's byte order. Pointers returned by
// CFoodDB point into its block; a copy (SFOODENTRY e = *p) is a plain value.
// The record's name offset only means something inside the block it came
// from: a food entry that carries its own name is a CFoodEntry (below).
struct SFOODENTRY {
  std::uint8_t raw[60];

  std::int32_t Number() const { return static_cast<std::int32_t>(fooddb_le::U32(raw)); }
  std::uint8_t FoodGroup() const { return raw[4]; }  // the diary's Food_Grp
  std::uint8_t Flags() const { return raw[5]; }
  std::int32_t CategoryIndex() const { return static_cast<std::int32_t>(fooddb_le::U32(raw + 8)); }
  std::uint32_t NameOffset() const { return fooddb_le::U32(raw + 12); }
  std::uint16_t FirstMeasure() const { return fooddb_le::U16(raw + 16); }
  std::uint16_t ServingSize() const { return fooddb_le::U16(raw + 18); }
  float Energy() const {  // kcal per 100 g
    std::uint32_t bits = fooddb_le::U32(raw + 20);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // Energy shares in 1/10000.
  std::uint16_t CarbShare() const { return fooddb_le::U16(raw + 24); }
  std::uint16_t ProteinShare() const { return fooddb_le::U16(raw + 26); }
  std::uint16_t FatShare() const { return fooddb_le::U16(raw + 28); }
  std::uint16_t Value(EFoodValue field) const { return fooddb_le::U16(raw + field); }

  void SetNumber(std::int32_t v) { fooddb_le::Put32(raw, static_cast<std::uint32_t>(v)); }
  void SetFoodGroup(std::uint8_t v) { raw[4] = v; }
  void SetFlags(std::uint8_t v) { raw[5] = v; }
  void SetCategoryIndex(std::int32_t v) { fooddb_le::Put32(raw + 8, static_cast<std::uint32_t>(v)); }
  void SetNameOffset(std::uint32_t v) { fooddb_le::Put32(raw + 12, v); }
  void SetFirstMeasure(std::uint16_t v) { fooddb_le::Put16(raw + 16, v); }
  void SetServingSize(std::uint16_t v) { fooddb_le::Put16(raw + 18, v); }
  void SetEnergy(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    fooddb_le::Put32(raw + 20, bits);
  }
  void SetCarbShare(std::uint16_t v) { fooddb_le::Put16(raw + 24, v); }
  void SetProteinShare(std::uint16_t v) { fooddb_le::Put16(raw + 26, v); }
  void SetFatShare(std::uint16_t v) { fooddb_le::Put16(raw + 28, v); }
  void SetValue(EFoodValue field, std::uint16_t v) { fooddb_le::Put16(raw + field, v); }
};

// A measure record (16 bytes): food number, key (the diary's serving unit of
// the measure is minus the key), quantity in 1/1000, its weight in 1/10 g,
// 2 unread bytes, name.
struct SFOODMEASURE {
  std::uint8_t raw[16];
  std::int32_t FoodNumber() const { return static_cast<std::int32_t>(fooddb_le::U32(raw)); }
  std::int16_t Key() const { return static_cast<std::int16_t>(fooddb_le::U16(raw + 4)); }
  std::uint16_t Quantity() const { return fooddb_le::U16(raw + 6); }
  std::uint16_t Weight() const { return fooddb_le::U16(raw + 8); }
  std::uint32_t NameOffset() const { return fooddb_le::U32(raw + 12); }
};

static_assert(sizeof(SFOODGROUP) == 12 && alignof(SFOODGROUP) == 1);
static_assert(sizeof(SFOODCATEGORY) == 12 && alignof(SFOODCATEGORY) == 1);
static_assert(sizeof(SFOODENTRY) == 60 && alignof(SFOODENTRY) == 1);
static_assert(sizeof(SFOODMEASURE) == 16 && alignof(SFOODMEASURE) == 1);

// A node of the index by food number: the number and the record's position
// in the food table.
struct SINDEXNODE {
  std::int32_t number = 0;
  std::uint32_t position = 0;
};

// A food entry held by value with its name owned: a copy of a built-in food
// (name copied from the file) or one made from a custom food. Everything that
// reads only the record's fields takes `record`; names come from `name`.
struct CFoodEntry {
  SFOODENTRY record{};
  std::string name;
};

class CFoodDB {
 public:
  CFoodDB() = default;
  ~CFoodDB() { Close(); }
  CFoodDB(const CFoodDB&) = delete;
  CFoodDB& operator=(const CFoodDB&) = delete;

  // 1 when loaded; 0 when the file cannot be opened or read, or is damaged
  // (the caller treats a damaged file as missing). Closes what was open.
  int Open(const std::string& path);
  // Frees the block; every pointer into it is invalid afterwards.
  void Close();
  bool IsOpen() const { return open_; }
  // Whether the block is in memory (from the first access after Open).
  bool HoldsBlock() const { return data_.load(std::memory_order_acquire) != nullptr; }

  // Record in the block, or null.
  const SFOODENTRY* FindFood(std::int32_t number) const;
  // Position in the index sorted by number (the food filter's bit), or -1.
  int FindFoodIndex(std::int32_t number) const;

  std::string GetFoodName(const SFOODENTRY* food) const;
  // "<category>, <name>"; the name alone for a negative number, and for a
  // name that is its category's or opens with it as a word.
  std::string GetFoodDisplayName(const SFOODENTRY* food) const;
  std::string GetFoodName(const CFoodEntry& food) const { return food.name; }
  // As above; the category comes from this table for a number of 0 or more.
  std::string GetFoodDisplayName(const CFoodEntry& food) const;

  // The measure run of a food: its first measure (remembered for
  // GetNextMeasure), or null when it has none.
  const SFOODMEASURE* GetFirstMeasure(const SFOODENTRY* food);
  const SFOODMEASURE* GetNextMeasure();
  const SFOODMEASURE* FindMeasure(const SFOODENTRY* food, int key) const;
  // "<quantity> <measure name>", quantity with 2 decimals; empty when the
  // food has no measure of that key.
  std::string FormatMeasureAmount(const SFOODENTRY* food, double quantity, int key) const;
  // The first measure whose weight x 10 equals the serving size field, as
  // "<quantity / 1000> <name>"; empty when none.
  std::string GetServingMeasureText(const SFOODENTRY* food) const;

  // The tables, for the browsers that walk them directly. Indexes are
  // checked: out of range gives null.
  std::uint32_t GetGroupCount() const { return nGroups_; }
  std::uint32_t GetCategoryCount() const { return nCategories_; }
  std::uint32_t GetFoodCount() const { return nFoods_; }
  std::uint32_t GetMeasureCount() const { return nMeasures_; }
  const SFOODGROUP* GetGroup(std::uint32_t i) const;
  const SFOODCATEGORY* GetCategory(std::uint32_t i) const;
  const SFOODENTRY* GetFood(std::uint32_t i) const;  // table order
  const SFOODMEASURE* GetMeasure(std::uint32_t i) const;
  // The food at a position of the sorted index, or null.
  const SFOODENTRY* GetFoodByIndex(std::uint32_t position) const;
  const std::vector<SINDEXNODE>& GetIndex() const { return index_; }
  // The size of the reads Open checks the file with; any size reads the same
  // table.
  static constexpr std::size_t kReadWindow = 64 * 1024;
  static void SetReadWindowForTest(std::size_t bytes);
  // The text at a string offset ("" when outside the block).
  const char* GetString(std::uint32_t offset) const;

 private:
  // Where the tables of a block are: every count, position and the last
  // zero of the string area, checked against the file's bytes by CheckLayout.
  struct SLayout {
    std::uint32_t nGroups = 0, nCategories = 0, nFoods = 0, nMeasures = 0;
    std::size_t groupsAt = 0, categoriesAt = 0, foodsAt = 0, measuresAt = 0, stringsAt = 0;
    std::size_t lastZero = 0;
    bool operator==(const SLayout&) const = default;
  };
  template <class Bytes>
  static bool CheckLayout(Bytes& bytes, std::size_t size, SLayout& layout,
                          std::vector<SINDEXNODE>* index);
  // The block, read again at the first call after Open; null when closed or
  // when the file no longer holds what Open checked.
  const std::uint8_t* Block() const;
  const std::uint8_t* LoadBlock() const;
  // The measure at a position when it belongs to the food of that number.
  const SFOODMEASURE* MeasureRunAt(std::uint32_t position, std::int32_t number) const;
  std::string CategoryPrefixed(const SFOODENTRY& food, const std::string& name) const;

  bool open_ = false;
  int fd_ = -1;  // the file Open read, kept for the block's later read
  std::int64_t mtimeSec_ = 0, mtimeNsec_ = 0;
  mutable std::mutex blockMutex_;
  mutable std::unique_ptr<std::uint8_t[]> block_;
  mutable std::atomic<const std::uint8_t*> data_{nullptr};
  mutable bool loadFailed_ = false;
  std::size_t size_ = 0;
  std::uint32_t nGroups_ = 0, nCategories_ = 0, nFoods_ = 0, nMeasures_ = 0;
  std::size_t groupsAt_ = 0, categoriesAt_ = 0, foodsAt_ = 0, measuresAt_ = 0, stringsAt_ = 0;
  std::size_t lastZero_ = 0;  // the block's last zero byte in the string area
  std::vector<SINDEXNODE> index_;
  // The measure iteration: the food's number and the next position.
  std::int32_t iterFood_ = 0;
  std::uint32_t iterNext_ = 0;
  bool iterActive_ = false;
};

// The name of a group or category record of the table.
std::string GetFoodGroupName(const CFoodDB& db, const SFOODGROUP* group);
std::string GetFoodGroupName(const CFoodDB& db, const SFOODCATEGORY* category);
