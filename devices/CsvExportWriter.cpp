/*
 * Turns the meals, workouts and health records of a date range into comma-separated text and
 * streams it to a file. Each section writes its header just before the first record, so an empty
 * period leaves no trace, then one or more lines per record, and asks Record() whether to go on.
 * All text passes through Write() into one buffer that Flush() empties into the file opened by
 * OpenOutput(). A run ends with CloseOutput(), which reports a failure at any earlier write, or
 * with DiscardOutput(), which removes the file. Units and optional columns follow
 * g_currentProfile, which must stay unchanged during a section.
 */
#include "devices/CsvExportWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <cstdio>
#include <vector>

#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/db/MealRS.h"
#include "core/profile/ProfileOptions.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "core/db/WorkoutRS.h"
#include "core/records/WorkoutSet.h"
#include "core/doc/ZynDoc.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// The order in which the nutrients are shown; 4 and 5 never are.
constexpr int kDisplayOrder[] = {0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10};
constexpr const char* kUnknown = "(Unknown)";
constexpr std::size_t kFlushSize = 1 << 16;

// Bits of Workout_Data. The strength bit wins: 0x41 has both bits set and is written as a strength
// workout, not as laps.
constexpr DWORD kWorkoutStrength = 0x01;
constexpr DWORD kWorkoutLaps = 0x40;
// Bit of a set's Field_Int_2: the weights are percentages and get " %" instead of a weight unit.
constexpr LONG kSetWeightInPercent = 0x2;
constexpr DWORD kHealthSleepWide = 0x1;
constexpr WORD kTypeLocation = 5;
constexpr float kPoundsPerKg = 2.20459f;

// PrefNutrients holds one bit per nutrient number: 0x5 shows nutrients 0 and 2. Header, item and
// total lines must all use this same test, or the values slip out from under their headers.
bool IsShown(int nutrient) { return (g_currentProfile.PrefNutrients >> nutrient) & 1; }
bool UsesPoints() { return g_currentProfile.UsePoints != 0; }
bool UsesKj() { return g_currentProfile.EnergyUnit == 1; }

// A cast alone cuts toward zero, so the half is added on the side of the sign first: 2.5 gives
// floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
int RoundHalfAway(double value) {
  return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// Converts before rounding, so there is only one rounding: 100 kcal is 418.4 kJ and gives 418.
int EnergyInUnit(double kcal) { return RoundHalfAway(UsesKj() ? kcal * 4.184 : kcal); }

// The first line of a note, "..." after it when more follow.
std::string NotesField(const std::string& notes) { return ShortenText(notes, -1); }

// The headers of the four custom-field slots a workout or health line ends
// with (CustomFieldSlots): a name and a value each.
constexpr const char* kCustomFieldHeaders =
    "Custom Field 1,Value 1,Custom Field 2,Value 2,Custom Field 3,Value 3,Custom Field 4,Value 4";

}  // namespace

// Quotes even where it isn't needed, so free text looks the same in every line and an empty text
// becomes a pair of quotes.
std::string CsvQuoted(const std::string& text) { return "\"" + EscapeByDoubling(text, '"') + "\""; }

// Quotes only when the text would break the line apart: "1.5" stays bare, while "1,5" from a
// locale with a decimal comma must be quoted or it would count as two fields.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  return CsvQuoted(text);
}

// The document is only borrowed: the destructor doesn't delete it, so it must outlive the writer.
CExportWriter::CExportWriter(CZynDoc* doc) : m_pDoc(doc) {}

// Closes the file but does not write out what is still buffered; only CloseOutput() delivers the
// last part and tells whether it arrived.
CExportWriter::~CExportWriter() {
  if (m_file != nullptr) std::fclose(m_file);
}

// Binary mode, because Write() makes the CR LF line ends itself and a text-mode stream could add a
// second CR. Opening again drops buffered text and clears the failure of the previous file.
bool CExportWriter::OpenOutput(const std::string& path) {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = std::fopen(path.c_str(), "wb");
  m_path = path;
  m_writeFailed = false;
  m_strOutput.clear();
  return m_file != nullptr;
}

// A failure sticks: the buffer is emptied even after a short write, so nothing is tried twice, and
// each later call keeps returning false until OpenOutput() resets the flag.
bool CExportWriter::Flush() {
  if (m_file == nullptr || m_strOutput.empty()) return !m_writeFailed;
  if (std::fwrite(m_strOutput.data(), 1, m_strOutput.size(), m_file) != m_strOutput.size())
    m_writeFailed = true;
  m_strOutput.clear();
  return !m_writeFailed;
}

// The results of fflush and fclose count too, since a full disk may show up only there. Without an
// open file the answer is false, so a second call in a row also returns false.
bool CExportWriter::CloseOutput() {
  if (m_file == nullptr) return false;
  bool ok = Flush();
  if (std::fflush(m_file) != 0) ok = false;
  if (std::fclose(m_file) != 0) ok = false;
  m_file = nullptr;
  return ok && !m_writeFailed;
}

// The file is closed before it is removed because some systems refuse to delete an open file. The
// path is kept after CloseOutput(), so a finished file can still be discarded.
void CExportWriter::DiscardOutput() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  m_strOutput.clear();
  if (!m_path.empty()) std::remove(m_path.c_str());
}

// Callers pass line ends as a bare \n, which becomes CR LF here, inside quoted fields as well; a
// \r passed in would be kept and followed by a second one.
void CExportWriter::Write(const std::string& text) {
  for (const char c : text) {
    if (c == '\n') m_strOutput += '\r';
    m_strOutput += c;
  }
  // Writes in blocks of at least 65536 bytes. The result can be ignored here because m_writeFailed
  // remembers it. With no file open the text just gathers in m_strOutput.
  if (m_file != nullptr && m_strOutput.size() >= kFlushSize) Flush();
}

// The count runs across all sections and already includes the record just written when the
// callback sees it. A false answer makes the section stop and return -1; without a callback the
// export goes on.
bool CExportWriter::Record() {
  ++m_nRecordsWritten;
  return !m_onRecord || m_onRecord(m_nRecordsWritten);
}

// The values are indexed by nutrient number but written in display order. Each field brings its
// own leading comma, so a hidden nutrient leaves no empty column and the result can be appended to
// any line.
std::string CExportWriter::NutrientFields(const float (&values)[kMealNutrientCount]) const {
  std::string text;
  for (const int n : kDisplayOrder)
    if (IsShown(n)) text += "," + CsvField(FormatNutrientValue(n, values[n]));
  return text;
}

// The typed names a section has looked up, by id and type; gone when the
// section ends, so lines written outside a section read the table anew.
class CExportWriter::CSectionNames {
 public:
  // Registers itself as the writer's current cache and keeps the one before it, which the
  // destructor puts back. It must therefore live on the stack of the section and end before the
  // writer does.
  explicit CSectionNames(CExportWriter& writer) : m_writer(writer), m_outer(writer.m_names) {
    writer.m_names = this;
  }
  ~CSectionNames() { m_writer.m_names = m_outer; }
  CSectionNames(const CSectionNames&) = delete;
  CSectionNames& operator=(const CSectionNames&) = delete;

  // An entry without a value records that the table has no such name, so a miss is looked up only
  // once too.
  std::map<std::pair<WORD, WORD>, std::optional<CTypedName>> m_found;

 private:
  CExportWriter& m_writer;
  CSectionNames* m_outer;
};

// Leaves item untouched when nothing is found. Within a section the answer comes from the cache,
// so a name changed meanwhile in the table would not show.
bool CExportWriter::FindTypedName(WORD id, WORD type, CTypedName& item) {
  if (m_names == nullptr) return m_pDoc->m_TypedNameRS.FindExactTypedName(id, type, item) != 0;
  // try_emplace adds an empty entry only for a new key, so added is true exactly once per id and
  // type, and that is when the table is read.
  auto [entry, added] = m_names->m_found.try_emplace({id, type});
  if (added) {
    CTypedName found;
    if (m_pDoc->m_TypedNameRS.FindExactTypedName(id, type, found)) entry->second = std::move(found);
  }
  if (!entry->second) return false;
  item = *entry->second;
  return true;
}

// Id 0 means that no name was chosen; it is answered with the same text as an id the table doesn't
// know, without a lookup.
std::string CExportWriter::TypedNameText(WORD type, int id) {
  CTypedName item;
  if (id != 0 && FindTypedName(static_cast<WORD>(id), type, item)) return item.Name;
  return kUnknown;
}

// Always yields four pairs of fields. An id of 0, an unknown field or one no longer in use gives
// ",,", which keeps the following slots under their headers.
std::string CExportWriter::CustomFieldSlots(const std::int16_t (&ids)[4], const float (&values)[4]) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    CTypedName field;
    if (ids[i] != 0 && FindTypedName(static_cast<WORD>(ids[i]), kTypeCustomField, field) &&
        (field.Name_Flags & kNameFlagInUse))
      text += "," + CsvQuoted(field.Name + ":") + "," + CsvQuoted(field.FormatCustomFieldValue(values[i]));
    else
      text += ",,";
  }
  return text;
}

void CExportWriter::WriteFileHeader(const CTime& today) {
  Write("Halvetra 3.7.3\n" + FormatShortDate(today) + "\n");
}

// --- Meals ---------------------------------------------------------------

void CExportWriter::WriteMealsHeader() {
  // The energy, points and nutrient columns depend on the profile; the item and total lines repeat
  // the same conditions in the same order. The leading line break sets the section apart from what
  // came before.
  std::string text = "\nMeals\nDate,Time,Food Items,Amount,";
  text += LoadResString(UsesKj() ? IDS_KILOJOULES : IDS_CALORIES);
  if (UsesPoints()) text += ",Points";
  for (const int n : kDisplayOrder)
    if (IsShown(n)) text += "," + std::string(g_nutrientTable[n].longName) + " (" + g_nutrientTable[n].unit + ")";
  Write(text + ",Notes\n");
}

// Must run before the first meal of each day, as WriteMealTotals() only ever adds to these sums.
void CExportWriter::ResetDayTotals() {
  m_dayEnergy = CMealEnergyTotal();
  m_nDayPoints = 0;
  for (float& value : m_afDayNutrients) value = 0;
}

void CExportWriter::WriteMealLine(const CMeal& meal, bool firstOfDay) {
  std::string time = FormatTimeOfDayShort(meal.Date);
  // The type comes from stored data, so it is checked against both the loaded names and the known
  // count before it is used as an index; any other type shows the time alone.
  if (meal.Type >= 0 && static_cast<std::size_t>(meal.Type) < g_mealTypeNames.size() &&
      meal.Type < kMealTypeCount)
    time += " (" + g_mealTypeNames[static_cast<std::size_t>(meal.Type)] + ")";
  // The date appears only on a day's first meal, after a blank line; later meals start with an
  // empty date field.
  std::string text = firstOfDay ? "\n" + CsvField(FormatShortDate(meal.Date)) : std::string();
  text += "," + CsvField(time);
  if (!meal.Notes.empty()) text += "," + CsvQuoted(NotesField(meal.Notes));
  Write(text + "\n");
}

// The two leading commas skip Date and Time. If the nutrients can't be read, the line simply ends
// after the energy or points.
void CExportWriter::WriteMealItemLine(const CMealItem& item) {
  std::string text = ",," + CsvQuoted(item.GetFoodText()) + "," + CsvField(item.GetAmountText()) + "," +
                     std::to_string(KcalToEnergyUnitRounded(item.Calories));
  if (UsesPoints()) text += "," + std::to_string(item.Points);
  float values[kMealNutrientCount];
  if (GetNutrientValues(item.Nutrients, values)) text += NutrientFields(values);
  Write(text + "\n");
}

// Writes the servings and energy entered without a food item, then the meal's total, and adds that
// total to the day. It must run once per meal, after ResetDayTotals() for a new day and
// ComputeTotals() for the meal; a second call would count the meal twice.
void CExportWriter::WriteMealTotals(CMeal& meal) {
  float servings[kMealFoodGroupCount];
  const float extra = meal.GetFoodGroupServings(servings);
  if (meal.HasFoodGroupServings()) {
    for (int g = 0; g < kMealFoodGroupCount; ++g) {
      const float count = servings[g];
      if (count == 0) continue;
      const SMEALFOODGROUP& group = g_mealFoodGroups[g];
      std::string text = ",," + CsvQuoted(std::string("Extra ") + group.Name) + "," +
                         CsvField(FormatQuantity(count, 1, -1) + (count <= 1 ? " serving" : " servings")) +
                         ", " + std::to_string(EnergyInUnit(static_cast<double>(count) * group.Energy));
      // An empty points field keeps the nutrients under their headers.
      if (UsesPoints()) text += ",";
      // Energy back to grams, at 4 kcal per gram of carbohydrate and protein and 9 per gram of
      // fat: 2 servings with 60 kcal from carbohydrate each give 2 * 60 * 0.25 = 30 g.
      const float grams[3] = {count * group.FromCarbs * 0.25f, count * group.FromProt * 0.25f,
                              count * group.FromFat / 9.0f};
      // Nutrients 0, 1 and 2 also lead kDisplayOrder, so these fields fall under the right headers
      // and the rest of the line can be left off.
      for (int n = 0; n < 3; ++n)
        if (IsShown(n)) text += "," + CsvField(FormatNutrientValue(n, grams[n]));
      Write(text + "\n");
    }
  }
  if (extra != 0)
    Write(",,Extra " + LoadResString(UsesKj() ? IDS_ENERGY_KJ : IDS_ENERGY_CAL) + ",," +
          std::to_string(RoundHalfAway(extra)) + "\n");

  int points = 0;
  meal.GetEnergyBreakdown(nullptr, nullptr, nullptr, nullptr, &points, g_currentProfile.EnergyUnit);
  // One call both adds the meal to the day and returns the energy printed on its own line.
  const int energy = m_dayEnergy.Add(meal, g_currentProfile.EnergyUnit);
  float totals[kMealNutrientCount] = {};
  meal.GetTotalNutrients(totals);
  m_nDayPoints += points;
  for (const int n : kDisplayOrder)
    if (IsShown(n)) m_afDayNutrients[n] += totals[n];
  std::string text = ",,Total,," + std::to_string(energy);
  if (UsesPoints()) text += "," + std::to_string(points);
  Write(text + NutrientFields(totals) + "\n");
}

// The label stands in the Time column, with food and amount left empty, so the sums line up with
// those of the meals.
void CExportWriter::WriteDailyTotal() {
  std::string text = ",Daily Total,,," + std::to_string(m_dayEnergy.Rounded());
  if (UsesPoints()) text += "," + std::to_string(m_nDayPoints);
  Write(text + NutrientFields(m_afDayNutrients) + "\n");
}

// Returns the number of meals written, 0 for an empty period, or -1 when the callback stopped the
// export.
int CExportWriter::WriteMealsSection(const CTime& from, const CTime& to) {
  const int before = m_nRecordsWritten;
  // The period's meals, then their items in one walk.
  std::vector<CMeal> meals;
  std::vector<std::vector<CMealItem>> itemsOf;
  {
    // Covers both walks and ends with this block, so the lines are written and the callback runs
    // after the reading is over.
    CReadTransaction reads(m_pDoc->m_Database);
    meals = ReadPeriodRecords(m_pDoc->m_MealRS, &CMealRS::FindFirstMealFromDay, &CMealRS::ReadMealByDateNext,
                              from, to);
    itemsOf.resize(meals.size());
    if (!meals.empty()) {
      // Merges two lists in date order with one index that only moves forward. With meals at 8:00
      // and 12:00, items at 8:00 go to meal 0; an item at 10:00 moves the index to meal 1, matches
      // nothing and is dropped; items at 12:00 then go to meal 1.
      std::size_t next = 0;
      CMealItem item;
      CMealItemRS& items = m_pDoc->m_MealItemRS;
      for (BOOL has = items.FindMealItemsOfMeals(meals.front().Date, meals.back().Date, item); has;
           has = items.ReadMealItemNext(item)) {
        // Both walks are by Date.
        while (next < meals.size() && meals[next].Date < item.Date) ++next;
        if (next < meals.size() && item.Date == meals[next].Date) itemsOf[next].push_back(item);
      }
      items.Close();
    }
  }
  bool any = false, stopped = false;
  CTime previous;
  for (std::size_t i = 0; i < meals.size(); ++i) {
    CMeal& meal = meals[i];
    if (!any) WriteMealsHeader();
    const bool firstOfDay = !any || CompareTimeDates(meal.Date, previous) != 0;
    // On a change of day the finished day's total has to be written before the sums are cleared.
    // The very first meal has no day before it and only clears them.
    if (firstOfDay) {
      if (any) WriteDailyTotal();
      ResetDayTotals();
    }
    any = true;
    previous = meal.Date;
    WriteMealLine(meal, firstOfDay);
    for (const CMealItem& item : itemsOf[i]) WriteMealItemLine(item);
    // The totals from the items just read, not read again.
    meal.ComputeTotals(itemsOf[i]);
    WriteMealTotals(meal);
    if (!Record()) {
      stopped = true;
      break;
    }
  }
  // A stopped export leaves the current day incomplete, so no daily total is written for it.
  if (stopped) return -1;
  if (any) WriteDailyTotal();
  return m_nRecordsWritten - before;
}

// --- Workouts ------------------------------------------------------------

void CExportWriter::WriteWorkoutsHeader() {
  Write("\nWorkouts\nDate,Activity,Duration," + GetEnergyUnitLabel() +
        ",Fat,Exertion,Energy,Rating,Course/Location,Distance,Unit,Pace,Unit,Ascent,Warmup,"
        "Cooldown,Avg HR,Max HR,Reco HR,Zone,Pct,Notes," + kCustomFieldHeaders + "\n");
}

// The duration is written to the second, as stored: rounded to minutes it
// would disagree with the editor, which drops the seconds it does not show.
void CExportWriter::WriteWorkoutLine(const CWorkout& w, bool withSets) {
  const bool strength = (w.Workout_Data & kWorkoutStrength) != 0;
  // The factor is applied unless PrefUnits is 1, so the stored value is in kilograms: 0.5 becomes
  // about 1.10 pounds.
  const float fat = g_currentProfile.PrefUnits == 1 ? w.Fat : w.Fat * kPoundsPerKg;
  std::string course;
  // The same id field points into different name lists: locations for strength workouts, courses
  // for all others.
  if (w.Course != 0) course = TypedNameText(strength ? kTypeLocation : static_cast<WORD>(kTypeCourse), w.Course);
  std::string text = CsvField(FormatShortDate(w.Date)) + "," + CsvQuoted(m_pDoc->GetActivityName(w.Activity)) +
                     "," + CsvField(FormatTimeSpan(w.Duration.GetTotalSeconds(), true)) +
                     "," + FormatIntOrEmpty(KcalToEnergyUnitRounded(w.Calories)) + "," +
                     CsvQuoted(FormatDecimalOrEmpty(fat, 2)) + "," + CsvField(m_pDoc->GetEffortName(w.Exertion)) +
                     "," + CsvField(m_pDoc->GetEnergyLevelText(w.Energy_Level)) + "," +
                     CsvField(m_pDoc->GetWorkoutRatingText(w)) + "," + CsvQuoted(course) + ",";
  if (strength) {
    // Both branches must fill the seven columns from Distance to Cooldown. Here five stay empty
    // before the warmup and cooldown; the other branch fills the first five and leaves those two
    // empty.
    text += ",,,,," + FormatIntOrEmpty(static_cast<int>(w.Duration_Warmup)) + "," +
            FormatIntOrEmpty(static_cast<int>(w.Duration_Cooldown));
  } else {
    // A workout without a distance (a heart-rate file without speed, a run
    // typed without one) has empty fields, as its pace has: "0.00" would be
    // a distance of nothing to whoever reads the file.
    // Distance and pace in the profile's unit system, as the diary shows
    // them; each names its unit in the column after it.
    const bool distance = w.Distance != 0.0f;
    // Used for both the pace and its unit column, so number and unit can't disagree.
    const int paceUnit = ShownPaceUnit(w.Pace_Unit);
    text += CsvQuoted(distance ? FormatDistance(g_currentProfile.Use2DecWithDist ? 2 : 1,
                                                ShownDistance(w.Distance, w.Distance_Unit), -1)
                               : std::string()) +
            "," + CsvField(distance ? m_pDoc->GetDistanceUnitText(ShownDistanceUnit(w.Distance_Unit)) : std::string()) +
            "," + CsvQuoted(FormatSpeed(paceUnit, w.Pace, false)) + "," + CsvField(m_pDoc->GetPaceUnitText(paceUnit)) +
            "," + FormatIntOrEmpty(ShownHeight(w.GetKeptAscent())) + ",,";
  }
  // HR_Min goes under the "Reco HR" header.
  text += "," + FormatIntOrEmpty(w.HR) + "," + FormatIntOrEmpty(w.HR_Max) + "," + FormatIntOrEmpty(w.HR_Min) +
          "," + FormatIntOrEmpty(w.Zone) + "," + CsvQuoted(FormatDecimalOrEmpty(w.Pct, 1)) + "," +
          CsvQuoted(NotesField(w.Notes));
  const std::int16_t ids[4] = {w.Field_Int_1, w.Field_Int_2, w.Field_Int_3, w.Field_Int_4};
  const float values[4] = {w.Field_Double_1, w.Field_Double_2, w.Field_Double_3, w.Field_Double_4};
  Write(text + CustomFieldSlots(ids, values) + "\n");
  if (withSets) WriteWorkoutSetLines(w);
}

// For callers that have already read the sets: passing false keeps the other overload from loading
// and writing them a second time.
void CExportWriter::WriteWorkoutLine(const CWorkout& workout, const std::vector<CWorkoutSet>& sets) {
  WriteWorkoutLine(workout, false);
  WriteWorkoutSetLines(workout, sets);
}

void CExportWriter::WriteWorkoutSetLines(const CWorkout& w) {
  std::vector<CWorkoutSet> sets;
  if (m_pDoc->LoadWorkoutSets(w, sets) <= 0) return;
  WriteWorkoutSetLines(w, sets);
}

void CExportWriter::WriteWorkoutSetLines(const CWorkout& w, const std::vector<CWorkoutSet>& sets) {
  if (sets.empty()) return;
  const bool strength = (w.Workout_Data & kWorkoutStrength) != 0;
  const bool laps = !strength && (w.Workout_Data & kWorkoutLaps) != 0;
  // The label stands only on the first set's line. Both forms of lead hold two commas, so the set
  // data starts in the third column either way.
  std::string lead = strength ? ",Exercises:," : laps ? ",Laps:," : ",Intervals:,";
  // Sum of the lap times in hundredths of a second: three laps of 60.40 s make 18120, shown as 181
  // s, where adding laps rounded to 60 s would give 180.
  std::int64_t running = 0;
  int lap = 0;
  for (const CWorkoutSet& set : sets) {
    std::string text = lead;
    lead = ",,";
    if (strength) {
      text += CsvField(TypedNameText(kTypeExercise, set.ID));
      if (set.Sets != 0) {
        text += "," + std::to_string(set.Sets) + (set.Sets > 1 ? " sets" : " set");
        // No repetitions in the second slot means that all sets are alike, so one entry stands for
        // them: 3 sets with {10, 0} give "3 sets" and a single "10". With {10, 8, 6} each set gets
        // its own entry, up to the number of slots.
        const int entries = set.Reps[1] == 0 ? 1 : std::min<int>(set.Sets, CWorkoutSet::kSubsetCount);
        for (int slot = 0; slot < entries; ++slot) {
          std::string entry = std::to_string(set.Reps[slot]);
          if (set.Weights[slot] != 0) {
            entry += "x" + FormatLocaleNumber(set.Weights[slot], -1);
            if (set.Field_Int_2 & kSetWeightInPercent)
              entry += " %";
            else if (const std::string unit = GetWeightUnitText(GetSetWeightUnit(set)); !unit.empty())
              entry += " " + unit;
          }
          text += "," + CsvField(entry);
        }
      }
      // Recovery and notes are added only when present, so strength lines vary in length and a
      // field's position doesn't tell its meaning.
      if (set.Recovery.GetTotalSeconds() != 0) text += "," + CsvField(FormatShortDuration(set.Recovery));
      if (!set.Notes.empty()) text += "," + CsvQuoted(NotesField(set.Notes));
    } else if (laps) {
      // The file's lap lengths added, the total rounded once.
      running += LapHundredthsOf(set);
      text += std::to_string(++lap) + "," + CsvField(FormatTimeSpan(set.Duration.GetTotalSeconds(), true)) + "," +
              CsvField(FormatTimeSpan(RoundedHundredths(running), true)) + "," + FormatIntOrEmpty(set.Reps[0]) + "," +
              CsvQuoted(NotesField(set.Notes));
      // A lap with heights (a monitor's file) adds its whole altitude and
      // ascent after the notes; lines of laps without them stay as they were.
      const int altitude = LapAltitudeOf(set), ascent = LapAscentOf(set);
      // Either height being present writes both, so the ascent always comes second, even after an
      // altitude of 0.
      if (altitude != 0 || ascent != 0)
        text += "," + std::to_string(ShownHeight(LapAltitudeMetres(set))) + "," +
                std::to_string(ShownHeight(LapAscentMetres(set)));
    } else {
      text += CsvField(TypedNameText(kTypeWorkoutType, set.ID)) + "," + std::to_string(set.Sets) + "," +
              CsvField(FormatTimeSpanCompact(set.Duration.GetTotalSeconds())) + "," +
              CsvField(FormatTimeSpanCompact(set.Recovery.GetTotalSeconds())) + "," +
              CsvQuoted(NotesField(set.Notes));
    }
    Write(text + "\n");
  }
}

int CExportWriter::WriteWorkoutsSection(const CTime& from, const CTime& to, bool withSets) {
  const int before = m_nRecordsWritten;
  // The period's workouts, then their sets in one walk.
  std::vector<CWorkout> workouts;
  std::vector<std::vector<CWorkoutSet>> setsOf;
  {
    CReadTransaction reads(m_pDoc->m_Database);
    workouts = ReadPeriodRecords(m_pDoc->m_WorkoutRS, &CWorkoutRS::FindFirstWorkoutFromDay,
                                 &CWorkoutRS::ReadWorkoutByDateNext, from, to);
    // Loads the sets of all workouts at once. setsOf runs parallel to workouts and is filled, and
    // later indexed, only when withSets is true.
    if (withSets) m_pDoc->LoadWorkoutSetsOfWorkouts(workouts, setsOf);
  }
  // Exercises, courses and custom fields repeat from workout to workout; this cache saves reading
  // the table for each line.
  CSectionNames names(*this);
  bool any = false, stopped = false;
  for (std::size_t i = 0; i < workouts.size(); ++i) {
    if (!any) WriteWorkoutsHeader();
    any = true;
    if (withSets)
      WriteWorkoutLine(workouts[i], setsOf[i]);
    else
      WriteWorkoutLine(workouts[i], false);
    if (!Record()) {
      stopped = true;
      break;
    }
  }
  return stopped ? -1 : m_nRecordsWritten - before;
}

// --- Health records ------------------------------------------------------

void CExportWriter::WriteHealthHeader() {
  Write("\nHealth Records\nDate,Sleep,Mood," + GetEnergyUnitLabel() +
        ",Weight,Body Fat,HR rest,BP (Systolic),BP (Diastolic),Markers,Notes," + kCustomFieldHeaders +
        "\n");
}

// Joins the markers as "name:value" pairs with ";" between them, so they share one column. The
// lambda supplies names from the typed-name table and returns false when an id has none.
std::string CExportWriter::FormatMarkers(const BLOBEX& markers) {
  const auto userName = [this](std::uint16_t id, std::string& name) {
    CTypedName item;
    if (!FindTypedName(id, kTypeBloodMarker, item)) return false;
    name = item.Name;
    return true;
  };
  std::string text;
  for (const SShownMarker& marker : ListBloodMarkers(markers, userName)) {
    if (!text.empty()) text += ";";
    text += marker.name + ":" + marker.value;
  }
  return text;
}

void CExportWriter::WriteHealthLine(const CHealth& h) {
  // Without the wide bit only the low byte of Sleep counts. A stored 0x01E0 is read as 480 with
  // the bit set and as 0xE0 = 224 without it.
  const int sleep = (h.Health_Data & kHealthSleepWide) ? (h.Sleep & 0xFFFF) : (h.Sleep & 0xFF);
  // A weight of 0 means none was entered and leaves the field empty instead of showing a zero.
  std::string text = CsvField(FormatShortDate(h.Date)) + "," + CsvField(m_pDoc->FormatSleep(sleep)) + "," +
                     CsvField(m_pDoc->GetMoodText(h.Mood)) + "," +
                     FormatIntOrEmpty(KcalToEnergyUnitRounded(h.Calorie_Intake)) + "," +
                     CsvQuoted(h.Weight == 0 ? std::string() : FormatHealthWeightExact(h)) + "," +
                     CsvQuoted(FormatDecimalOrEmpty(h.Body_Fat, 2)) + "," + FormatIntOrEmpty(h.BPM) + "," +
                     FormatIntOrEmpty(h.BP_Systolic) + "," + FormatIntOrEmpty(h.BP_Diastolic) + "," +
                     CsvQuoted(FormatMarkers(h.Blood_Markers)) + "," + CsvQuoted(NotesField(h.Notes));
  const std::int16_t ids[4] = {h.Field_Int_1, h.Field_Int_2, h.Field_Int_3, h.Field_Int_4};
  const float values[4] = {h.Field_Double_1, h.Field_Double_2, h.Field_Double_3, h.Field_Double_4};
  Write(text + CustomFieldSlots(ids, values) + "\n");
}

int CExportWriter::WriteHealthSection(const CTime& from, const CTime& to) {
  const int before = m_nRecordsWritten;
  // Records are written as they are read here, so the read transaction stays open through the
  // writing and the callback, unlike in the other two sections.
  CReadTransaction reads(m_pDoc->m_Database);
  CSectionNames names(*this);
  CHealth health;
  CHealthRS& records = m_pDoc->m_HealthRS;
  bool any = false, stopped = false;
  // The walk is in date order, so the first record later than the end of the period finishes it;
  // one dated exactly at the end is still included.
  for (BOOL found = records.FindFirstHealthFromDay(from, health); found && health.Date <= to;
       found = records.ReadHealthByDateNext(health)) {
    if (!any) WriteHealthHeader();
    any = true;
    WriteHealthLine(health);
    if (!Record()) {
      stopped = true;
      break;
    }
  }
  // Reached after a stop as well, which is why the loop breaks instead of returning.
  records.Close();
  return stopped ? -1 : m_nRecordsWritten - before;
}
