// The day journal's tree texts, without a window: each meal, workout and
// health record of a day becomes one root item (its time of day, and the
// record's date as the item's datum) with detail lines below it. The
// builders write through a small tree interface, so that they fill the
// journal's tree controls and, in tests and benchmarks, a recording tree
// alike. The meal builder also sums the day's totals the journal's tabs read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/Meal.h"

class CZynDoc;
class CMeal;
class CWorkout;
class CHealth;
class CTime;

// An item of a tree; 0 is "no item" (as parent: the tree's top level).
using JournalItem = std::uintptr_t;

class IJournalTreeSink {
 public:
  virtual ~IJournalTreeSink() = default;
  // Adds an item at the end of the parent's children; text, image and
  // selected image as given. Its handle.
  virtual JournalItem AppendItem(JournalItem parent, const std::string& text, int image,
                                 std::int64_t data) = 0;
  virtual void ExpandItem(JournalItem item) = 0;
  virtual void EnsureItemVisible(JournalItem item) = 0;
  // Removes the item and its children.
  virtual void DeleteItem(JournalItem item) = 0;
  virtual void SetItemText(JournalItem item, const std::string& text) = 0;
};

// What the tabs read of a day; zeroed at each refresh.
inline constexpr int kJournalNutrientCount = 14;
inline constexpr int kJournalFoodGroupCount = 8;
struct SJournalDayTotals {
  int dayNeed = 0;            // in the profile's energy unit
  int dayWorkoutEnergy = 0;   // kcal
  int dayMealEnergy = 0;      // in the profile's energy unit: mealEnergy rounded
  CMealEnergyTotal mealEnergy;
  int dayPoints = 0;
  float dayNutrients[kJournalNutrientCount] = {};
  float dayFoodGroups[kJournalFoodGroupCount] = {};
  void Reset() { *this = SJournalDayTotals(); }
};

// The images of the three trees' detail lines.
namespace journal_image {
inline constexpr int kEnergy = 1, kNotes = 2, kCustomFields = 3;
// meals
inline constexpr int kWater = 4, kNutrient = 5, kPoints = 6, kCustomFood = 7, kFoodGroupBase = 8;
// workouts
inline constexpr int kDuration = 4, kFat = 5, kEffort = 6, kCourse = 7, kLocation = 8,
                     kIntervals = 9, kExercises = 10, kHeartRate = 11, kGpsCourse = 13, kGear = 14,
                     kWeather = 15;
// health records
inline constexpr int kWeight = 4, kBodyFat = 5, kMarkers = 6, kVitalSigns = 7, kOwnIndex = 10,
                     kMeasurements = 11;
}  // namespace journal_image

// The builders. `compact` keeps only the lines the compact display shows.
// The meal builder reads the meal's items through the document's meal-item
// recordset and adds the meal to `totals`.
void AddMealToTree(CZynDoc& document, IJournalTreeSink& tree, CMeal& meal, bool compact,
                   SJournalDayTotals& totals);
void AddWorkoutToTree(CZynDoc& document, IJournalTreeSink& tree, const CWorkout& workout,
                      bool compact);
void AddHealthToTree(CZynDoc& document, IJournalTreeSink& tree, const CHealth& record,
                     bool compact);

// One day as the journal lists it: the counts of the records listed, the
// totals, and the meals (for the nutrients tab), in time order.
struct SJournalDay {
  int mealCount = 0, workoutCount = 0, healthCount = 0;
  SJournalDayTotals totals;
  std::vector<CMeal> meals;
};
// Reads the local calendar day of `date` (from its midnight to the next
// one) into the three trees: the meals, the workouts whose activity passes
// the activity filter (templates never), the health records; then the
// day's energy need. `day` is reset first. A date whose day cannot be
// represented reads the range MakeDayRange gives for it.
void ReadJournalDay(CZynDoc& document, const CTime& date, bool compact, IJournalTreeSink& meals,
                    IJournalTreeSink& workouts, IJournalTreeSink& health, SJournalDay& day);

// The name of meal type 0-15 ("" for another type).
std::string GetJournalMealTypeName(int type);

// A tree kept in memory: what the builders wrote, for tests and benchmarks.
class CRecordingTreeSink : public IJournalTreeSink {
 public:
  struct SItem {
    JournalItem parent = 0;
    std::string text;
    int image = 0;
    std::int64_t data = 0;
    bool expanded = false;
    bool visible = false;
    bool deleted = false;
  };
  JournalItem AppendItem(JournalItem parent, const std::string& text, int image,
                         std::int64_t data) override;
  void ExpandItem(JournalItem item) override;
  void EnsureItemVisible(JournalItem item) override;
  void DeleteItem(JournalItem item) override;
  void SetItemText(JournalItem item, const std::string& text) override;

  void Clear() { m_items.clear(); }
  // The items not deleted, in insertion order: handles 1..n are m_items[0..n-1].
  std::vector<const SItem*> Items() const;
  std::vector<const SItem*> Roots() const;
  std::vector<const SItem*> Children(JournalItem parent) const;
  JournalItem HandleOf(const SItem* item) const;
  // The texts of the root's children in order (grandchildren follow their
  // parent, indented by two blanks).
  std::vector<std::string> Lines(JournalItem root) const;
  const SItem& Item(JournalItem item) const { return m_items[item - 1]; }

 private:
  void Collect(JournalItem parent, const std::string& indent, std::vector<std::string>& out) const;
  std::vector<SItem> m_items;
};
