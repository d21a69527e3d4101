/*
 * Turns workout sets into chart points and gathers the history of one exercise or interval.
 * CollectSetHistory converts the given sets first, then walks older sets in the database; both go
 * through GetSetPoint, which decides whether a set yields a point at all. The first given set
 * supplies the item ID and the date where the walk starts.
 */
#include "workouts/items/SetHistory.h"

#include <algorithm>

#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"

namespace {
constexpr LONG kSetFlagScratched = 0x1;
}  // namespace

bool GetSetPoint(CZynDoc& doc, const CWorkoutSet& set, bool strength, SSETDATA& point) {
  point = SSETDATA();
  point.date = set.Date;
  if (!strength) {
    // A set count of 0 is taken as 1, so the totals in value3 and value4 are not wiped out.
    const int n = set.Sets ? set.Sets : 1;
    point.value1 = set.Duration.GetTotalSeconds() / 60.0;
    point.value2 = set.Recovery.GetTotalSeconds() / 60.0;
    point.value3 = point.value1 * n;
    point.value4 = point.value2 * n;
    return point.value1 != 0 || point.value2 != 0;
  }
  CTypedName exercise;
  if (!doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(set.ID), kTypeExercise, exercise)) return false;
  double average = 0, maximum = 0, volume = 0;
  // A subset without a weight is valued by its repetitions: no weight and 12 repetitions count as
  // 12.
  auto valueOf = [&](int i) { return set.Weights[i] > 0 ? set.Weights[i] : static_cast<double>(set.Reps[i]); };
  // Without a second subset, the first one stands for all the sets, so its volume is multiplied by
  // Sets. Otherwise the subsets are added up to the first one without repetitions.
  if (set.Reps[1] == 0) {
    volume = set.GetSubsetVolume(0) * set.Sets;
    average = maximum = valueOf(0);
  } else {
    double sum = 0;
    int count = 0;
    for (int i = 0; i < CWorkoutSet::kSubsetCount && set.Reps[i] != 0; ++i) {
      volume += set.GetSubsetVolume(i);
      sum += valueOf(i);
      maximum = std::max(maximum, valueOf(i));
      ++count;
    }
    average = count ? sum / count : 0;
  }
  if (maximum == 0) return false;
  const int unit = GetSetWeightUnit(set);
  point.value1 = ConvertWeightToExerciseUnit(unit, exercise, static_cast<float>(average));
  point.value2 = ConvertWeightToExerciseUnit(unit, exercise, static_cast<float>(maximum));
  point.value3 = ConvertWeightToExerciseUnit(unit, exercise, static_cast<float>(volume));
  return true;
}

std::vector<SSETDATA> CollectSetHistory(CZynDoc& doc, const std::vector<CWorkoutSet>& templates, bool strength) {
  std::vector<SSETDATA> points;
  if (templates.empty()) return points;
  SSETDATA point;
  for (const CWorkoutSet& set : templates)
    if (GetSetPoint(doc, set, strength, point)) points.push_back(point);
  const std::int16_t id = templates.front().ID;
  // One second earlier keeps the first given set itself out of the walk.
  const CTime before(templates.front().Date.GetTime() - 1);
  CWorkoutSetRS sets(doc.m_Database);
  CWorkoutSet set;
  for (BOOL found = sets.FindWorkoutSetsBeforeDate(before, set);
       found && static_cast<int>(points.size()) < kMaxHistoryPoints; found = sets.ReadWorkoutSetNext(set)) {
    // Skipped sets do not use up any of the kMaxHistoryPoints.
    if (set.ID != id || (set.Field_Int_2 & kSetFlagScratched)) continue;
    if (GetSetPoint(doc, set, strength, point)) points.push_back(point);
  }
  sets.Close();
  return points;
}
