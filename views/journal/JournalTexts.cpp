/*
 * Turns the meals, workouts and health records of one calendar day into indented text lines and
 * sums the day's figures on the way. ReadJournalDay drives it: it collects the day's rows from
 * each recordset, closes that walk, then hands row after row to the matching builder. A builder
 * appends a root line, hangs detail lines below it for the fields that hold a value, and expands
 * the root last. Units and optional lines follow the global g_currentProfile, so it must be loaded
 * beforehand. The recording tree at the end implements the same sink in memory, using positions in
 * a vector as handles.
 */
#include "views/journal/JournalTexts.h"

#include <cmath>
#include <optional>

#include "core/food/EnergyNeed.h"
#include "core/food/FoodHelpers.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/MealRS.h"
#include "core/db/WorkoutRS.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/doc/ZynDoc.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// The typed-name type of a strength workout's location (kept in its course
// field); the other types are core/db/TypedName.h's.
constexpr WORD kTypeLocation = 5;

constexpr unsigned kIdsMinutes = 183;      // "Min"

// Both bits are tested in Workout_Data. The strength bit takes precedence: the laps bit is looked
// at only when the strength bit is clear.
constexpr DWORD kWorkoutStrength = 0x01;
constexpr DWORD kWorkoutLaps = 0x40;
// Tested in a set's Field_Int_2, not in the workout's own flags.
constexpr LONG kSetScratched = 0x01;

constexpr int kNotesLength = 40;
// The nutrient lines' order (indexes of the nutrient table).
constexpr int kNutrientOrder[] = {0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10};

// Indexed directly by the meal's Type, so the order is tied to the numbers in the records: an
// insertion in the middle would rename the meals already kept.
const char* const kMealTypeNames[16] = {
    "Breakfast", "Lunch",   "Dinner",      "Snack/Drink", "Other",         "Supplement",
    "Morning",   "Mid-morning", "Mid-afternoon", "Evening", "Meal 1",     "Meal 2",
    "Meal 3",    "Meal 4",  "Meal 5",      "Meal 6"};

std::string Text(const std::string& label, const std::string& value) { return label + ": " + value; }

std::string Int(long long value) { return std::to_string(value); }

// The first line shown in a group gets the group's icon, the others image 0.
class CGroupIcon {
 public:
  explicit CGroupIcon(int icon) : m_icon(icon) {}
  // Call this only when a line is really appended, because the first call uses up the icon. With
  // the heart rate icon 11 and no average, the "Max" line gets 11 and the "Min" line after it gets
  // 0.
  int Next() {
    const int image = m_first ? m_icon : 0;
    m_first = false;
    return image;
  }

 private:
  int m_icon;
  bool m_first = true;
};

std::int64_t DatumOf(const CTime& time) { return time.GetTime(); }

// Id 0 means that no name was chosen and is answered without a lookup. On failure the name is left
// untouched. The cast to WORD keeps the low 16 bits, so an id held as a signed -1 is looked up as
// 65535.
bool FindName(CZynDoc& document, int id, WORD type, std::string& name) {
  if (id == 0) return false;
  CTypedName record;
  if (!document.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(id), type, record)) return false;
  name = record.Name;
  return true;
}

// An id of 0 also ends in the fallback text, so callers that want no line for an unset id must
// test for 0 first, as the location and course lines do.
std::string NameOrUnknown(CZynDoc& document, int id, WORD type) {
  std::string name;
  return FindName(document, id, type, name) ? name : LoadResString(IDS_UNKNOWN_FOOD);
}

// Notes cut at their first line break and to 40 characters.
std::string NotesLine(const std::string& notes) {
  std::string text = notes;
  const std::size_t brk = text.find_first_of("\r\n");
  // A first break that is a bare "\n" is widened to "\r\n", so the text given to ShortenText has
  // "\r" at its first break in either case: "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it
  // is.
  if (brk != std::string::npos && text[brk] == '\n') text.insert(brk, "\r");
  return ShortenText(text, kNotesLength);
}

void AddNotes(IJournalTreeSink& tree, JournalItem root, const std::string& notes) {
  if (!notes.empty()) tree.AppendItem(root, NotesLine(notes), journal_image::kNotes, 0);
}

// A slot with id 0, or whose field definition is not found, gives no line and leaves the group
// icon for the next slot. The value itself is not tested, so a field with the value 0 is still
// listed. Ids and values are paired by position.
void AddCustomFields(CZynDoc& document, IJournalTreeSink& tree, JournalItem root,
                     const std::int16_t (&ids)[4], const float (&values)[4]) {
  CGroupIcon icon(journal_image::kCustomFields);
  for (int i = 0; i < 4; ++i) {
    if (ids[i] == 0) continue;
    CTypedName field;
    if (!document.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(ids[i]), kTypeCustomField, field))
      continue;
    tree.AppendItem(root, Text(field.Name, field.FormatCustomFieldValue(values[i])), icon.Next(), 0);
  }
}

std::string TimeOf(const CTime& time) { return FormatTimeOfDayShort(time); }

}  // namespace

// The range test protects the table access; callers may pass a raw type from a record.
std::string GetJournalMealTypeName(int type) {
  return type >= 0 && type < 16 ? kMealTypeNames[type] : std::string();
}

// ---- meals --------------------------------------------------------------------

void AddMealToTree(CZynDoc& document, IJournalTreeSink& tree, CMeal& meal, bool compact,
                   SJournalDayTotals& totals) {
  std::string rootText = TimeOf(meal.Date);
  // A type outside 0-15 leaves the time alone, without a dangling dash; type 2 adds " - Dinner".
  if (meal.Type >= 0 && meal.Type < 16) rootText += " - " + GetJournalMealTypeName(meal.Type);
  const JournalItem root = tree.AppendItem(0, rootText, 0, DatumOf(meal.Date));

  // EnergyUnit 1 stands for kJ, other values for calories. The same setting is passed to the
  // breakdown below, so the number and its unit word agree.
  const bool kj = g_currentProfile.EnergyUnit == 1;
  int energy = 0, points = 0;
  meal.GetEnergyBreakdown(&energy, nullptr, nullptr, nullptr, &points, g_currentProfile.EnergyUnit);
  tree.AppendItem(root, Int(energy) + " " + LoadResString(kj ? IDS_ENERGY_KJ : IDS_ENERGY_CAL),
                  journal_image::kEnergy, 0);

  // These two arrays serve twice: for the day's totals just below and, in the full display, for
  // the nutrient lines. The totals are taken before the compact test, so they come out the same in
  // both displays.
  float nutrients[kMealNutrientCount] = {};
  float groups[kMealFoodGroupCount] = {};
  meal.GetTotalNutrients(nutrients);
  meal.GetTotalFoodGroupServings(groups);
  totals.mealEnergy.Add(meal, g_currentProfile.EnergyUnit);
  // Assigned, not added to: the accumulator already holds the day's earlier meals, and rounding
  // happens on the total instead of meal by meal. The points are whole numbers and are simply
  // summed.
  totals.dayMealEnergy = totals.mealEnergy.Rounded();
  totals.dayPoints += points;
  // The journal and the meal record have their own array sizes; testing both limits keeps the loop
  // inside the shorter array should one of them change.
  for (int i = 0; i < kJournalNutrientCount && i < kMealNutrientCount; ++i)
    totals.dayNutrients[i] += nutrients[i];
  for (int i = 0; i < kJournalFoodGroupCount && i < kMealFoodGroupCount; ++i)
    totals.dayFoodGroups[i] += groups[i];

  if (g_currentProfile.UsePoints)
    tree.AppendItem(root, Int(points) + (points > 1 ? " points" : " point"), journal_image::kPoints, 0);

  if (!compact) {
    CMealItem item;
    if (document.m_MealItemRS.FindMealItemsOnDate(meal.Date, item)) {
      do {
        // Items belong to a meal through an identical date and time. The walk can run on into the
        // items of another meal, so the first differing date ends it.
        if (item.Date != meal.Date) break;
        int image = journal_image::kCustomFood;
        // A negative DBN_No marks a custom food with its own image. Otherwise the food group is
        // added to the base image 8: group 9 gives image 17, and a group above 25 falls back to
        // image 8.
        if (item.DBN_No >= 0)
          image = journal_image::kFoodGroupBase + (item.Food_Grp <= 25 ? item.Food_Grp : 0);
        tree.AppendItem(root, FormatMealItemSummary(item), image, 0);
      } while (document.m_MealItemRS.ReadMealItemNext(item));
      document.m_MealItemRS.Close();
    }
    if (meal.Water > 0)
      tree.AppendItem(root, "Water: " + FormatLocaleNumber(meal.Water, 0) + " servings",
                      journal_image::kWater, 0);
    for (int index : kNutrientOrder) {
      // Shown when the profile has the bit of this nutrient index set and the amount is positive;
      // index 12 tests bit 4096. Writing the test as a negated "greater than" also drops an amount
      // that is not a number. Indexes 4 and 5 are not in the order table, so they get no line here
      // although the totals include them.
      if (!(g_currentProfile.PrefNutrients & (1 << index)) || !(nutrients[index] > 0)) continue;
      tree.AppendItem(root,
                      Text(g_nutrientTable[index].longName, FormatNutrientAmount(index, nutrients[index])),
                      journal_image::kNutrient, 0);
    }
    // The record keeps the four fields as separate members; they are gathered in matching order,
    // since AddCustomFields pairs id and value by index.
    const std::int16_t ids[4] = {meal.Custom_Field_1, meal.Custom_Field_2, meal.Custom_Field_3,
                                 meal.Custom_Field_4};
    const float values[4] = {meal.Custom_Value_1, meal.Custom_Value_2, meal.Custom_Value_3,
                             meal.Custom_Value_4};
    AddCustomFields(document, tree, root, ids, values);
    AddNotes(tree, root, meal.Notes);
  }
  // Expanding comes after the children are in place, because a control such as the Windows tree
  // view does not expand an item that has no children yet.
  tree.ExpandItem(root);
}

// ---- workouts -----------------------------------------------------------------

void AddWorkoutToTree(CZynDoc& document, IJournalTreeSink& tree, const CWorkout& workout,
                      bool compact) {
  const std::string rootText =
      TimeOf(workout.Date) + " - " + document.GetActivityName(workout.Activity) + "     ";
  // The activity number doubles as the root's image index, unlike meal and health roots, which use
  // image 0.
  const JournalItem root = tree.AppendItem(0, rootText, workout.Activity, DatumOf(workout.Date));
  const bool metric = g_currentProfile.PrefUnits == 1;
  const bool strength = (workout.Workout_Data & kWorkoutStrength) != 0;

  const std::int64_t seconds = workout.Duration.GetTotalSeconds();
  if (seconds > 0)
    tree.AppendItem(root, "Duration: " + FormatWorkoutDuration(workout.Duration),
                    journal_image::kDuration, 0);
  // Calories are held in kcal and converted for display only; ReadJournalDay sums the unconverted
  // field.
  if (workout.Calories != 0)
    tree.AppendItem(root, Text(GetEnergyUnitLabel(), Int(KcalToEnergyUnitRounded(workout.Calories))),
                    journal_image::kEnergy, 0);

  if (!compact) {
    if (workout.Fat > 0) {
      // The amount is held in kilograms. For other units it is converted to pounds: 0.05 kg gives
      // 0.110 and is shown with two decimals as 0.11.
      const double fat = metric ? workout.Fat : workout.Fat * 2.20459;
      tree.AppendItem(root,
                      "Fat: " + FormatLocaleNumber(fat, 2) + " " +
                          LoadResString(metric ? IDS_WEIGHT_KG : IDS_WEIGHT_LB),
                      journal_image::kFat, 0);
    }
    // The Course field is read with a different name type in each branch: as a location for
    // strength workouts, as a course for the others. Looking it up with the wrong type would
    // search among the wrong names.
    if (strength) {
      CGroupIcon icon(journal_image::kLocation);
      if (workout.Course != 0)
        tree.AppendItem(root, Text("Location", NameOrUnknown(document, workout.Course, kTypeLocation)),
                        icon.Next(), 0);
      const std::string minutes = " " + LoadResString(kIdsMinutes);
      if (workout.Duration_Warmup != 0)
        tree.AppendItem(root, "Warmup: " + Int(workout.Duration_Warmup) + minutes, icon.Next(), 0);
      if (workout.Duration_Cooldown != 0)
        tree.AppendItem(root, "Cooldown: " + Int(workout.Duration_Cooldown) + minutes, icon.Next(), 0);
    } else {
      // Either kind of attached track file is enough for the GPS icon; it changes only the image
      // of the group's first line.
      const bool gps = (workout.Workout_Data & (kWorkoutGpsFile | kWorkoutGpbxFile)) != 0;
      CGroupIcon icon(gps ? journal_image::kGpsCourse : journal_image::kCourse);
      if (workout.Course != 0)
        tree.AppendItem(root, Text("Course", NameOrUnknown(document, workout.Course, kTypeCourse)),
                        icon.Next(), 0);
      if (workout.Distance > 0)
        tree.AppendItem(root, Text("Distance", FormatShownDistance(workout.Distance, workout.Distance_Unit)),
                        icon.Next(), 0);
      // Unit -1 means that no pace unit is set, so a pace needs both a positive value and a unit
      // to be shown.
      if (workout.Pace > 0 && workout.Pace_Unit != -1)
        tree.AppendItem(root, Text("Pace", FormatSpeed(ShownPaceUnit(workout.Pace_Unit), workout.Pace, true)),
                        icon.Next(), 0);
      // A default-constructed height stands for "no ascent"; comparing with it avoids relying on a
      // single member.
      if (const SKeptHeight ascent = workout.GetKeptAscent(); ascent != SKeptHeight{})
        tree.AppendItem(root, "Ascent: " + FormatAscent(ascent), icon.Next(), 0);
    }
    {
      // Each group has its own scope and its own CGroupIcon, so an empty group leaves no trace and
      // the next one starts again with its icon. Zero means "not recorded" in this group.
      CGroupIcon icon(journal_image::kHeartRate);
      if (workout.HR != 0) tree.AppendItem(root, "Avg: " + Int(workout.HR), icon.Next(), 0);
      if (workout.HR_Max != 0) tree.AppendItem(root, "Max: " + Int(workout.HR_Max), icon.Next(), 0);
      if (workout.HR_Min != 0) tree.AppendItem(root, "Min: " + Int(workout.HR_Min), icon.Next(), 0);
      if (workout.Zone != 0) {
        std::string zone = "Zone: " + Int(workout.Zone);
        // The percentage is only an addition to the zone line, as in "Zone: 3 (82.5%)"; without a
        // zone it is not shown at all.
        if (workout.Pct != 0) zone += " (" + FormatLocaleNumber(workout.Pct, 1) + "%)";
        tree.AppendItem(root, zone, icon.Next(), 0);
      }
    }
    {
      CGroupIcon icon(journal_image::kEffort);
      // The empty values differ within this group: exertion and rating use -1, so 0 is a real
      // choice there, while an energy level must be above 0.
      if (workout.Exertion != -1)
        tree.AppendItem(root, Text("Exertion", document.GetEffortName(workout.Exertion)), icon.Next(), 0);
      if (workout.Energy_Level > 0)
        tree.AppendItem(root, Text("Energy", document.GetEnergyLevelText(workout.Energy_Level)),
                        icon.Next(), 0);
      if (workout.Rating != -1)
        tree.AppendItem(root, Text("Rating", document.GetWorkoutRatingText(workout)), icon.Next(), 0);
    }
    if (!strength) {
      CGroupIcon icon(journal_image::kWeather);
      // Three choices are packed into one number, one per byte from the lowest: kind, wind,
      // humidity. For example, 0x030201 gives kind 1, wind 2 and humidity 3. A byte of 0 means
      // that nothing was chosen.
      const int kind = static_cast<int>(workout.Weather & 0xFF);
      const int wind = static_cast<int>((workout.Weather >> 8) & 0xFF);
      const int humidity = static_cast<int>((workout.Weather >> 16) & 0xFF);
      const SKeptTemperature temperature = workout.GetKeptTemperature();
      if (kind != 0) tree.AppendItem(root, Text("Weather", document.GetWeatherText(kind)), icon.Next(), 0);
      // Presence is a flag of its own rather than a nonzero test, since zero degrees is a valid
      // reading.
      if (temperature.present) tree.AppendItem(root, "Temp: " + FormatTemperature(temperature), icon.Next(), 0);
      if (humidity != 0)
        tree.AppendItem(root, Text("Humidity", document.GetHumidityText(humidity)), icon.Next(), 0);
      if (wind != 0) tree.AppendItem(root, Text("Wind", document.GetWindText(wind)), icon.Next(), 0);
    }
    {
      CGroupIcon icon(journal_image::kGear);
      for (int id : {workout.Gear_ID_1, workout.Gear_ID_2, workout.Gear_ID_3, workout.Gear_ID_4}) {
        std::string name;
        // An unset gear slot and one whose name is not found are both skipped, whereas a course
        // that is not found still gets a line with the fallback text.
        if (FindName(document, id, kTypeGear, name)) tree.AppendItem(root, name, icon.Next(), 0);
      }
    }
    const std::int16_t ids[4] = {workout.Field_Int_1, workout.Field_Int_2, workout.Field_Int_3,
                                 workout.Field_Int_4};
    const float values[4] = {workout.Field_Double_1, workout.Field_Double_2, workout.Field_Double_3,
                             workout.Field_Double_4};
    AddCustomFields(document, tree, root, ids, values);
    AddNotes(tree, root, workout.Notes);
  }

  // This stands outside the compact test, so exercises, laps or intervals are listed in both
  // displays.
  if (workout.Workout_Set_Count > 0) {
    std::vector<CWorkoutSet> sets;
    document.LoadWorkoutSets(workout, sets);
    const bool laps = !strength && (workout.Workout_Data & kWorkoutLaps) != 0;
    // The children need a parent handle before their number is known, so the group starts with an
    // empty text and is either titled or removed after the loop.
    const JournalItem group =
        tree.AppendItem(root, std::string(), strength ? journal_image::kExercises : journal_image::kIntervals, 0);
    int count = 0;
    for (const CWorkoutSet& set : sets) {
      if (set.Set_Index < 0 || (set.Field_Int_2 & kSetScratched)) continue;  // a gap, or scratched
      // Laps are shown by their duration and need no name. Other sets are looked up by id, as
      // exercises for a strength workout and as workout types otherwise; a set without a known
      // name still gets a line and is counted.
      const std::string text =
          laps ? FormatTimeSpanCompact(set.Duration.GetTotalSeconds())
               : NameOrUnknown(document, set.ID, strength ? kTypeExercise : kTypeWorkoutType);
      tree.AppendItem(group, text, 0, 0);
      ++count;
    }
    // Only the listed sets are counted: five sets with two scratched give "Exercises (3)". If none
    // is left, the still untitled group is deleted so that no blank line remains.
    if (count == 0) {
      tree.DeleteItem(group);
    } else {
      const char* word = strength ? "Exercises" : laps ? "Laps" : "Intervals";
      tree.SetItemText(group, std::string(word) + " (" + Int(count) + ")");
    }
  }
  tree.ExpandItem(root);
  // Done last, when the root has its final lines; the meal and health builders do not scroll.
  tree.EnsureItemVisible(root);
}

// ---- health records -----------------------------------------------------------

namespace {

// The class is derived from the same value that is printed. The table is indexed without a check,
// so it must have an entry for each result of GetBmiClass, which means 0-3 here.
std::string BmiText(double shownBmi) {
  static const char* const kClasses[] = {" (underweight)", " (normal)", " (overweight)", " (obese)"};
  return " - BMI: " + FormatLocaleNumber(shownBmi, -1) + kClasses[GetBmiClass(shownBmi)];
}

// A category outside 0-4 gives an empty text, so the pressure line then simply carries no class.
const char* BpClassText(int category) {
  static const char* const kTexts[5] = {" (low)", " (normal)", " (elevated)", " (high)", " (severe)"};
  return category >= 0 && category < 5 ? kTexts[category] : "";
}

}  // namespace

void AddHealthToTree(CZynDoc& document, IJournalTreeSink& tree, const CHealth& record,
                     bool compact) {
  const JournalItem root = tree.AppendItem(0, TimeOf(record.Date), 0, DatumOf(record.Date));
  if (record.Weight != 0) {
    std::string text = "Weight: " + FormatHealthWeight(record, true);
    // The BMI is optional. When it cannot be computed, the weight line stands without it.
    if (const std::optional<float> bmi = ComputeHealthBmi(record)) text += BmiText(*bmi);
    tree.AppendItem(root, text, journal_image::kWeight, 0);
  }
  if (record.Body_Fat != 0)
    tree.AppendItem(root, "Body Fat: " + FormatBodyFat(record.Body_Fat),
                    journal_image::kBodyFat, 0);
  if (!compact) {
    // The stored format asked for two numbers for this one value.
    if (record.Polar_OwnIndex != 0)
      tree.AppendItem(root, "OwnIndex: " + Int(record.Polar_OwnIndex), journal_image::kOwnIndex, 0);
    {
      CGroupIcon icon(journal_image::kVitalSigns);
      if (record.BPM != 0) tree.AppendItem(root, "HR rest: " + FormatHeartRate(record.BPM), icon.Next(), 0);
      // A pressure needs both of its values; a record with only one of them gets no line.
      if (record.BP_Systolic != 0 && record.BP_Diastolic != 0) {
        std::string bp = "BP: " + FormatBloodPressure(record.BP_Systolic, record.BP_Diastolic);
        if (g_currentProfile.ShowBpClass)
          bp += BpClassText(GetBloodPressureCategory(record.BP_Systolic, record.BP_Diastolic));
        tree.AppendItem(root, bp, icon.Next(), 0);
      }
      // Activity level and mood use negative numbers for "not set", because 0 is a valid choice in
      // both; a test against 0 would hide that choice.
      if (record.Activity_Level >= 0)
        tree.AppendItem(root, Text("Activity level", document.GetActivityLevelText(record.Activity_Level)),
                        icon.Next(), 0);
      if (record.Mood >= 0)
        tree.AppendItem(root, Text("Mood", document.GetMoodText(record.Mood)), icon.Next(), 0);
      const int quality = GetSleepQuality(record);
      // The upper limit comes from the document's own list of names, so a quality beyond its end
      // is left out instead of reading past the list.
      if (quality >= 0 && quality < static_cast<int>(document.m_astrSleepQualityNames.size()))
        tree.AppendItem(root, Text("Sleep Quality", document.m_astrSleepQualityNames[quality]),
                        icon.Next(), 0);
      const int minutes = GetSleepMinutes(record);
      // The formatter takes seconds, so minutes are multiplied by 60 in 64 bits: 450 minutes
      // become 27000 seconds, or seven and a half hours.
      if (minutes != 0)
        tree.AppendItem(root, Text("Sleep Hours", FormatTimeSpan(std::int64_t{minutes} * 60, false)),
                        icon.Next(), 0);
    }
    {
      CGroupIcon icon(journal_image::kMeasurements);
      for (int i = 0; i < kBodyMeasurementCount; ++i) {
        const std::optional<float> value = ReadShownBodyMeasurement(record.Body_Measurements, i);
        // A slot is skipped when it has no readable value, when it is 0, or when it is infinite or
        // not a number. The index i ties the value to its name, so the order of
        // kBodyMeasurementNames must match the slots.
        if (!value || *value == 0 || !std::isfinite(*value)) continue;
        tree.AppendItem(root, Text(kBodyMeasurementNames[i], FormatBodyMeasurement(*value)), icon.Next(), 0);
      }
    }
    {
      CGroupIcon icon(journal_image::kMarkers);
      // Lets ListBloodMarkers resolve user-defined marker names through the document without
      // knowing about it. The 16-bit id passes through FindName's int and back to WORD unchanged.
      const auto userName = [&](std::uint16_t id, std::string& name) {
        return FindName(document, id, kTypeBloodMarker, name);
      };
      for (const SShownMarker& marker : ListBloodMarkers(record.Blood_Markers, userName))
        tree.AppendItem(root, Text(marker.name, marker.value), icon.Next(), 0);
    }
    const std::int16_t ids[4] = {record.Field_Int_1, record.Field_Int_2, record.Field_Int_3,
                                 record.Field_Int_4};
    const float values[4] = {record.Field_Double_1, record.Field_Double_2, record.Field_Double_3,
                             record.Field_Double_4};
    AddCustomFields(document, tree, root, ids, values);
    AddNotes(tree, root, record.Notes);
  }
  tree.ExpandItem(root);
}

// ---- one day --------------------------------------------------------------------

void ReadJournalDay(CZynDoc& document, const CTime& date, bool compact, IJournalTreeSink& meals,
                    IJournalTreeSink& workouts, IJournalTreeSink& health, SJournalDay& day) {
  day = SJournalDay();
  std::pair<CTime, CTime> range;
  // The range is half-open: a record at the day's first midnight belongs to it, one at exactly the
  // next midnight belongs to the following day. The references below point into this pair, so it
  // must outlive the three walks.
  MakeDayRange(date, range);
  const CTime& start = range.first;
  const CTime& end = range.second;

  // Each walk is read whole before its records are built: the builders'
  // own reads (meal items, sets, names) then never meet an open walk.
  std::vector<CMeal> mealRows;
  CMeal meal;
  if (document.m_MealRS.FindFirstMealFromDay(start, meal)) {
    do {
      if (!(meal.Date < end)) break;
      // The walk starts at or near the day's beginning, so earlier rows are passed over while a
      // row at or past the end stops it. Stopping there relies on the rows coming in date order.
      if (!(meal.Date < start)) mealRows.push_back(meal);
    } while (document.m_MealRS.ReadMealByDateNext(meal));
    document.m_MealRS.Close();
  }
  for (CMeal& row : mealRows) {
    AddMealToTree(document, meals, row, compact, day.totals);
    ++day.mealCount;
  }
  // Moved only after the builders have run, as the rows are empty for further use from here on.
  day.meals = std::move(mealRows);

  std::vector<CWorkout> workoutRows;
  CWorkout workout;
  if (document.m_WorkoutRS.FindFirstWorkoutFromDay(start, workout)) {
    do {
      if (!(workout.Date < end)) break;
      // Templates are dropped while reading, so they reach neither the tree nor the count nor the
      // energy sum.
      if (!(workout.Date < start) && !(workout.Workout_Data & kWorkoutTemplate)) workoutRows.push_back(workout);
    } while (document.m_WorkoutRS.ReadWorkoutByDateNext(workout));
    document.m_WorkoutRS.Close();
  }
  for (const CWorkout& row : workoutRows) {
    // A workout outside the activity filter is skipped before its energy is added, so the day's
    // workout energy covers just the workouts that are listed.
    if (!document.IsActivityInFilter(row.Activity)) continue;
    AddWorkoutToTree(document, workouts, row, compact);
    day.totals.dayWorkoutEnergy += row.Calories;
    ++day.workoutCount;
  }

  std::vector<CHealth> healthRows;
  CHealth record;
  if (document.m_HealthRS.FindFirstHealthFromDay(start, record)) {
    do {
      if (!(record.Date < end)) break;
      if (!(record.Date < start)) healthRows.push_back(record);
    } while (document.m_HealthRS.ReadHealthByDateNext(record));
    document.m_HealthRS.Close();
  }
  for (const CHealth& row : healthRows) {
    AddHealthToTree(document, health, row, compact);
    ++day.healthCount;
  }
  day.totals.dayNeed = CalcShownEnergyNeedOnDate(date);
}

// ---- the recording tree --------------------------------------------------------

JournalItem CRecordingTreeSink::AppendItem(JournalItem parent, const std::string& text, int image,
                                           std::int64_t data) {
  SItem item;
  item.parent = parent;
  item.text = text;
  item.image = image;
  item.data = data;
  m_items.push_back(std::move(item));
  // The handle is the position plus one: the first item gets 1, which keeps 0 free for "no item".
  return m_items.size();
}

void CRecordingTreeSink::ExpandItem(JournalItem item) {
  if (item >= 1 && item <= m_items.size()) m_items[item - 1].expanded = true;
}

void CRecordingTreeSink::EnsureItemVisible(JournalItem item) {
  if (item >= 1 && item <= m_items.size()) m_items[item - 1].visible = true;
}

// Items are only marked, never erased, because erasing would shift the positions that serve as
// handles. Each child is deleted through the same method, which takes the whole subtree along.
// Handle 0 is refused, so the top level cannot be deleted this way.
void CRecordingTreeSink::DeleteItem(JournalItem item) {
  if (item < 1 || item > m_items.size()) return;
  m_items[item - 1].deleted = true;
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].parent == item && !m_items[i].deleted) DeleteItem(i + 1);
}

void CRecordingTreeSink::SetItemText(JournalItem item, const std::string& text) {
  if (item >= 1 && item <= m_items.size()) m_items[item - 1].text = text;
}

// The pointers lead into m_items and become invalid when a later AppendItem makes the vector grow
// or Clear empties it.
std::vector<const CRecordingTreeSink::SItem*> CRecordingTreeSink::Items() const {
  std::vector<const SItem*> out;
  for (const SItem& item : m_items)
    if (!item.deleted) out.push_back(&item);
  return out;
}

std::vector<const CRecordingTreeSink::SItem*> CRecordingTreeSink::Roots() const { return Children(0); }

std::vector<const CRecordingTreeSink::SItem*> CRecordingTreeSink::Children(JournalItem parent) const {
  std::vector<const SItem*> out;
  for (const SItem& item : m_items)
    if (!item.deleted && item.parent == parent) out.push_back(&item);
  return out;
}

// Only for pointers obtained from this same tree, since the handle is the distance from the start
// of m_items plus one: the third element gives 2 + 1 = 3.
JournalItem CRecordingTreeSink::HandleOf(const SItem* item) const {
  return static_cast<JournalItem>(item - m_items.data()) + 1;
}

// Walks depth first, so a line is followed by its own children before its next sibling. The indent
// grows by two blanks for each level.
void CRecordingTreeSink::Collect(JournalItem parent, const std::string& indent,
                                 std::vector<std::string>& out) const {
  for (const SItem* child : Children(parent)) {
    out.push_back(indent + child->text);
    Collect(HandleOf(child), indent + "  ", out);
  }
}

// The root's own text is not included; passing 0 lists the whole tree with the root items
// unindented.
std::vector<std::string> CRecordingTreeSink::Lines(JournalItem root) const {
  std::vector<std::string> out;
  Collect(root, std::string(), out);
  return out;
}
