/*
 * Decides whether one workout passes the advanced filter, and compares two filter blocks.
 * MatchWorkoutFilter asks the document about the activity first, then combines the results of
 * TestCondition over the rows in use. TestCondition picks the workout's value for the field code
 * and passes it to a numeric or an equality test, in most cases after an emptiness check that
 * depends on the only-with-values flag.
 */
#include "core/records/AdvFilter.h"

#include <cstdint>

#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"

namespace {

// Criteria on a field whose value is one of a list: Is or Is not; any other
// code passes.
bool TestEquality(bool equal, int criteria) {
  switch (criteria) {
    case kAdvCriteriaIs: return equal;
    case kAdvCriteriaIsNot: return !equal;
    default: return true;
  }
}

bool TestNumeric(double w, double x, int criteria) {
  switch (criteria) {
    case kAdvCriteriaIs: return w == x;
    case kAdvCriteriaIsNot: return w != x;
    case kAdvCriteriaLess: return w < x;
    case kAdvCriteriaLessOrEqual: return w <= x;
    case kAdvCriteriaMore: return w > x;
    case kAdvCriteriaMoreOrEqual: return w >= x;
    default: return true;
  }
}

// The value of the workout's custom-field slot that carries `id`; false when
// none does.
bool FindCustomValue(const CWorkout& w, int id, double& value) {
  // Id 0 marks a slot without a field, so searching for it would match an unused slot.
  if (id == 0) return false;
  const std::int16_t ids[] = {w.Field_Int_1, w.Field_Int_2, w.Field_Int_3, w.Field_Int_4};
  const float values[] = {w.Field_Double_1, w.Field_Double_2, w.Field_Double_3, w.Field_Double_4};
  for (int i = 0; i < 4; ++i) {
    // Both sides are cut to 16 unsigned bits because the slot is signed: id 40000 is held as
    // -25536 and still matches.
    if (static_cast<std::uint16_t>(ids[i]) == static_cast<std::uint16_t>(id)) {
      value = values[i];
      return true;
    }
  }
  return false;
}

bool TestCondition(const CWorkout& w, const SADVFILTERCOND& c, bool onlyWithValues) {
  const int criteria = c.nCriteria;
  if (IsAdvCustomField(c.nField)) {
    double value = 0;
    // A workout without the field fails whatever the criteria, Is not included, and whatever the
    // only-with-values flag says.
    if (!FindCustomValue(w, GetAdvCustomFieldId(c.nField), value)) return false;
    return TestNumeric(value, c.dValue, criteria);
  }
  // A field the workout leaves empty fails at once when only workouts with
  // values are wanted.
  auto numeric = [&](double value, bool empty) {
    if (empty && onlyWithValues) return false;
    return TestNumeric(value, c.dValue, criteria);
  };
  auto equality = [&](bool equal, bool empty) {
    if (empty && onlyWithValues) return false;
    return TestEquality(equal, criteria);
  };
  const int stored = static_cast<int>(c.dValue);
  switch (c.nField) {
    case kAdvFieldActivity:
      // The workout holds the activity with the opposite sign: a stored -5 matches Activity 5, a
      // stored 12 matches Activity -12.
      return equality(w.Activity == -stored, w.Activity == 0);
    case kAdvFieldWorkoutType: {
      const bool strength = (w.Workout_Data & 1) != 0;
      // List index 0 is cardio and 1 strength, so Is 0 and Is not 1 both want cardio; every other
      // pair wants strength.
      const bool wantCardio = (criteria == kAdvCriteriaIs && stored == 0) ||
                              (criteria == kAdvCriteriaIsNot && stored == 1);
      return wantCardio ? !strength : strength;
    }
    case kAdvFieldDuration: {
      const std::int64_t seconds = w.Duration.GetTotalSeconds();
      return numeric(static_cast<double>(seconds), seconds == 0);
    }
    case kAdvFieldDistance:
      return numeric(w.Distance, w.Distance == 0);
    case kAdvFieldCourse:
      return equality(w.Course == stored, w.Course == 0);
    case kAdvFieldAverageHR:
      return numeric(w.HR, w.HR == 0);
    case kAdvFieldMaximumHR:
      return numeric(w.HR_Max, w.HR_Max == 0);
    case kAdvFieldExertion:
      return equality(w.Exertion == stored, w.Exertion == -1);
    case kAdvFieldRating:
      return equality(w.Rating == stored, w.Rating == -1);
    case kAdvFieldEnergy:
      // Energy_Level is one above the list index, with 0 for no entry: level 3 matches a stored 2.
      return equality(static_cast<int>(w.Energy_Level) - 1 == stored, w.Energy_Level == 0);
    default:
      return false;  // a code this program does not know
  }
}

}  // namespace

int MatchWorkoutFilter(CZynDoc* doc, const CWorkout& workout, const SADVFILTER& filter) {
  if (!filter.bIgnoreActivityFilter && (!doc || !doc->IsActivityInFilter(workout.Activity)))
    return 0;
  if (filter.nConditions == 0) return 1;
  const bool all = filter.bMatchAll != 0;
  // Start from the neutral value: true for all, false for any. If nConditions is nonzero but every
  // row is empty, all passes and any fails.
  bool result = all;
  for (const SADVFILTERCOND& c : filter.aCond) {
    if (c.bEmpty) continue;
    const bool pass = TestCondition(workout, c, filter.bOnlyWithValues != 0);
    result = all ? (result && pass) : (result || pass);
  }
  return result ? 1 : 0;
}

bool IsSameAdvFilter(const SADVFILTER& a, const SADVFILTER& b) {
  if (a.bMatchAll != b.bMatchAll || a.bOnlyWithValues != b.bOnlyWithValues ||
      a.bIgnoreActivityFilter != b.bIgnoreActivityFilter || a.nConditions != b.nConditions)
    return false;
  for (int i = 0; i < kAdvFilterRows; ++i) {
    const SADVFILTERCOND& x = a.aCond[i];
    const SADVFILTERCOND& y = b.aCond[i];
    if (x.bEmpty != y.bEmpty || x.nField != y.nField || x.nCriteria != y.nCriteria ||
        x.dValue != y.dValue)
      return false;
  }
  return true;
}
