// The series builders that serve one chart kind each: energy per hour, the
// macronutrient shares, the meal schedule, body measurements, blood markers
// and the per-activity totals.
#include <algorithm>
#include <iterator>
#include <optional>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "charts/ChartModel.h"
#include "core/text/Colors.h"
#include "core/records/AdvFilter.h"
#include "core/system/GlobalState.h"
#include "core/food/FoodHelpers.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/records/Meal.h"
#include "core/food/MealSchedule.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "resources/StringTable.h"
#include "views/chart/ChartHelper.h"

namespace {

// Fills the chart model and the run statistics for the chart kinds that need more than the general
// walk. The hourly, macro, schedule and activity builders read meals or workouts from the
// document's recordsets in date order, tally them in local variables and write points and labels
// themselves. The body measurement and marker builders call PrepareSeries, read the health records
// and hand them to Walk, which drives the matching collector here. Results for the owner go into
// m_fTotal and m_nRecords, whose unit depends on the builder, so they have to be read before
// another builder runs.
constexpr COLORREF kScheduleColors[9] = {RGB(255, 76, 76),  RGB(240, 224, 16), RGB(64, 240, 16),
                                         RGB(16, 208, 240), RGB(48, 16, 240),  RGB(208, 16, 240),
                                         RGB(224, 112, 32), RGB(208, 224, 32), RGB(32, 224, 112)};
constexpr COLORREF kOtherMealColor = RGB(128, 128, 128);
// Used only to look up the name of the extra series. That series gathers meals of any type the
// schedule lacks, not just meals of this type.
constexpr int kOtherMealType = 4;

// The meals dated from `from` while before `to`, in date order.
std::vector<CMeal> ReadMeals(CZynDoc* doc, const CTime& from, const CTime& to) {
  // The walk uses the document's own recordset, so it must not be started while another walk over
  // m_MealRS is still in progress. It stops at the first meal at or after `to`, which is correct
  // only because rows arrive in date order. Without a document the result is empty.
  std::vector<CMeal> meals;
  if (!doc) return meals;
  CMealRS& rs = doc->m_MealRS;
  CMeal meal;
  for (BOOL found = rs.FindFirstMealFromDay(from, meal); found && meal.Date < to;
       found = rs.ReadMealByDateNext(meal))
    meals.push_back(meal);
  rs.Close();
  return meals;
}

// A meal type's name; "" for a type the list does not hold.
std::string MealTypeName(int type) {
  // Both bounds matter: the name list is filled at run time and may be shorter than
  // kMealTypeCount. The negative test must come before the cast to an unsigned index.
  if (type < 0 || type >= kMealTypeCount || static_cast<std::size_t>(type) >= g_mealTypeNames.size())
    return {};
  return g_mealTypeNames[static_cast<std::size_t>(type)];
}

// Whole energy units of the current profile, so sums of several meals need no further conversion.
int MealEnergy(CMeal& meal) {
  int energy = 0;
  meal.GetEnergyBreakdown(&energy, nullptr, nullptr, nullptr, nullptr, g_currentProfile.EnergyUnit);
  return energy;
}

// Distinct for each calendar day and rising with the date. Month and day add 33 to 415, and the
// next year starts 400 higher: 31 December 2023 gives 809615, 1 January 2024 gives 809633.
std::int64_t DayKey(const CTime& date) {
  return static_cast<std::int64_t>(date.GetYear()) * 400 + date.GetMonth() * 32 + date.GetDay();
}

}  // namespace

// Each point is the mean over the days that had a meal in that hour, not over all days of the
// period. Meals of 400 and 200 at 8:10 and 8:40 on Monday and one of 300 on Tuesday at 8:00 give
// 900 / 2 = 450 for hour 8.
void CChartHelper::BuildHourlyEnergySeries() {
  m_fTotal = 0;
  m_nDays = m_nRecords = 0;
  // The period's end is its last included moment while ReadMeals excludes its bound, hence the
  // added span.
  std::vector<CMeal> meals = ReadMeals(m_pDoc, m_period.from, m_period.to + CTimeSpan(1));
  if (meals.empty() || !m_pChart) return;
  double energy[24] = {};
  int occurrences[24] = {};
  std::int64_t lastDay = -1;
  int lastHour = -1, days = 0;
  for (CMeal& meal : meals) {
    const int hour = meal.Date.GetHour();
    if (hour < 0 || hour > 23) continue;
    const int value = MealEnergy(meal);
    energy[hour] += value;
    const std::int64_t day = DayKey(meal.Date);
    // Counts a day's hour once however many meals fall into it. Comparing with the previous meal
    // alone is enough because date order keeps meals of the same hour together.
    if (day != lastDay || hour != lastHour) ++occurrences[hour];
    if (day != lastDay) ++days;
    lastDay = day;
    lastHour = hour;
    m_fTotal += static_cast<float>(value);
    ++m_nRecords;
  }
  m_nDays = days;
  // PrepareSeries is not called here, so the bucket count and unit, the size of row 0 and the
  // labels are all set by hand.
  m_nBuckets = 24;
  m_nBucketUnit = kBucketHour;
  if (m_pChart->m_series.IsEmpty()) m_pChart->m_series.SetSize(1);
  CDataPointColl& points = m_pChart->m_series[0].m_points;
  points.RemoveAll();
  points.SetSize(24);
  for (int hour = 0; hour < 24; ++hour) {
    // An hour without energy becomes a missing point rather than a zero, which also keeps the
    // division away from a zero count.
    const bool present = energy[hour] != 0 && occurrences[hour] != 0;
    SetPoint(0, hour, present ? energy[hour] / occurrences[hour] : 0, present);
  }
  m_pChart->m_labels.RemoveAll();
  m_pChart->m_xAxis.m_startOffset = 0;
  for (int hour = 0; hour <= 24; hour += 2) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", hour);
    CLabel label;
    label.SetText(text);
    m_pChart->m_labels.Add(label);
  }
}

void CChartHelper::BuildMacroShareSeries() {
  if (!PrepareSeries(0, kChartFlagPerDay) || !m_pChart) return;
  std::vector<CMeal> meals = ReadMeals(m_pDoc, m_effectiveFrom, m_effectiveTo);
  if (meals.empty()) {
    m_fTotal = 0;
    m_nDays = m_nRecords = 0;
    return;
  }
  // The shares of the summed grams, as the meal editor shows a meal's.
  float grams[3] = {};
  for (CMeal& meal : meals) {
    float nutrients[kMealNutrientCount];
    meal.GetTotalNutrients(nutrients);
    grams[0] += nutrients[kNutrientCarbs];
    grams[1] += nutrients[kNutrientProtein];
    grams[2] += nutrients[kNutrientFat];
    ++m_nRecords;
  }
  // Summing grams first lets a large meal weigh more than a small one; averaging the meals'
  // percentages would not.
  const SMacroShares shares = CalcMacroShares(grams[0], grams[1], grams[2]);
  const float percents[3] = {shares.carbs, shares.protein, shares.fat};
  // The total is the energy CalcMacroShares returns for the grams, not the sum of MealEnergy used
  // by the hourly and schedule builders.
  m_fTotal = KcalToEnergyUnit(shares.kcal);
  if (m_pChart->m_series.GetSize() < 3) m_pChart->m_series.SetSize(3);
  // The string ids must stay in the order of `percents`: carbohydrate, protein, fat.
  const unsigned names[3] = {573, 574, 575};
  for (int i = 0; i < 3; ++i) {
    CDataSeries& series = m_pChart->m_series[i];
    series.m_name.SetText(LoadResString(names[i]));
    series.m_points.RemoveAll();
    CDataPoint point;
    point.m_value = percents[i];
    series.m_points.Add(point);
  }
  // Drops the date labels PrepareSeries wrote, since the single point of each series stands for
  // the whole period.
  m_pChart->m_labels.RemoveAll();
}

void CChartHelper::BuildMealScheduleSeries() {
  std::vector<SMEALSCHEDULEENTRY> schedule;
  GetMealSchedule(schedule);
  // The upper limit is the size of kScheduleColors, which is indexed by schedule entry below; a
  // longer schedule would read past its end.
  if (schedule.empty() || schedule.size() > 9) {
    UiMessageBox("Not enough/too many scheduled meals.", MB_OK);
    return;
  }
  std::vector<CMeal> meals = ReadMeals(m_pDoc, m_period.from, m_period.to + CTimeSpan(1));
  if (meals.empty() || !m_pChart) {
    m_fTotal = 0;
    m_nDays = m_nRecords = 0;
    return;
  }
  std::vector<double> slots(schedule.size(), 0.0);
  double extra = 0, total = 0;
  for (CMeal& meal : meals) {
    const int energy = MealEnergy(meal);
    // The first entry of a type takes all its meals. If a type is scheduled twice, the later entry
    // keeps 0 and gets a missing point.
    auto entry = std::find_if(schedule.begin(), schedule.end(), [&](const SMEALSCHEDULEENTRY& e) {
      return e.nMealType == meal.Type;
    });
    if (entry != schedule.end())
      slots[static_cast<std::size_t>(entry - schedule.begin())] += energy;
    else
      extra += energy;
    total += energy;
    ++m_nRecords;
  }
  m_fTotal = static_cast<float>(total);
  m_pChart->m_labels.RemoveAll();
  // Must precede `fill`, which divides by the total. A record count of 0 tells the owner there is
  // no data.
  if (total == 0) {
    m_nRecords = 0;
    return;
  }
  // The extra series exists only when unscheduled meals have energy, and it is then the last one,
  // at count - 1.
  const int count = static_cast<int>(schedule.size()) + (extra != 0 ? 1 : 0);
  m_pChart->m_series.SetSize(count);
  auto fill = [&](int index, const std::string& name, COLORREF color, double slot, DWORD planned) {
    CDataSeries& series = m_pChart->m_series[index];
    series.m_name.SetText(name);
    series.m_color = color;
    series.m_points.RemoveAll();
    CDataPoint point;
    // A slot of 600 in a total of 2400 gives 25 percent. The planned percentage travels in
    // m_flags, and only for a slot with energy, because a missing point needs that field for its
    // own marker.
    if (slot != 0) {
      point.m_value = slot * 100.0 / total;
      point.m_flags = planned;
    } else {
      point.m_flags = kMissingPointFlags;
    }
    series.m_points.Add(point);
  };
  for (std::size_t i = 0; i < schedule.size(); ++i)
    fill(static_cast<int>(i), MealTypeName(schedule[i].nMealType), kScheduleColors[i], slots[i],
         static_cast<DWORD>(schedule[i].nPercent));
  if (extra != 0)
    fill(count - 1, MealTypeName(kOtherMealType), kOtherMealColor, extra, 0);
}

void CChartHelper::BuildBodyMeasurementSeries(int index) {
  if (!PrepareSeries(0, kChartFlagClearWhenEmpty) || !m_pDoc) return;
  const std::vector<CHealth> records = ReadHealthInRange();
  if (records.empty()) {
    m_fTotal = 0;
    m_nDays = m_nRecords = 0;
    return;
  }
  Walk(records, &CChartHelper::CollectBodyMeasurement, index);
}

void CChartHelper::BuildMarkerSeries(int marker) {
  if (!PrepareSeries(0, kChartFlagClearWhenEmpty | kChartFlagHourly) || !m_pDoc) return;
  const std::vector<CHealth> records = ReadHealthInRange();
  if (records.empty()) {
    m_fTotal = 0;
    m_nDays = m_nRecords = 0;
    return;
  }
  // The unit has to be settled before Walk, as CollectMarker converts every built-in value into
  // it. The search runs from the back, where the newest records are, and skips those without a
  // value; a negative unit index becomes 0. User marker ids have the top bit set, so as unsigned
  // numbers they fail the table test and keep unit 0.
  m_markerUnit = 0;
  const auto id = static_cast<std::uint32_t>(marker);
  if (id < std::size(kMarkerTable))
    for (auto record = records.rbegin(); record != records.rend(); ++record)
      if (ReadBuiltinMarker(record->Blood_Markers, kMarkerTable[id].bit).value_or(0.0f) != 0.0f) {
        m_markerUnit = std::max(0, ReadBuiltinMarkerUnit(record->Blood_Markers, kMarkerTable[id].bit));
        break;
      }
  Walk(records, &CChartHelper::CollectMarker, marker);
}

void CChartHelper::CollectBodyMeasurement(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    // Adds the bucket's sum, not its average, so the total covers the single values. m_sum
    // restarts at step 0, so no value is added twice.
    m_fTotal += static_cast<float>(m_sum);
    return EndAverage(arg);
  }
  const auto& health = *static_cast<const CHealth*>(record);
  const std::optional<float> value = ReadShownBodyMeasurement(health.Body_Measurements, arg);
  // Zero counts as not measured. Readings of 80, 0 and 82 average 81; counting the zero would give
  // 54.
  if (value && *value != 0) CountValue(*value, health.Date);
}

void CChartHelper::CollectMarker(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    m_fTotal += static_cast<float>(m_sum);
    return EndAverage(arg);
  }
  const auto& health = *static_cast<const CHealth*>(record);
  const auto id = static_cast<std::uint32_t>(arg);
  std::optional<double> value;
  // The low 16 bits are the user marker's id: 0x80000005 reads user marker 5. An id that is
  // neither this nor a table row yields no value, so its buckets count nothing.
  if (id & 0x80000000u) {
    value = ReadUserMarker(health.Blood_Markers, static_cast<std::uint16_t>(id & 0xFFFF));
  } else if (id < std::size(kMarkerTable)) {
    value = ReadBuiltinMarkerIn(health.Blood_Markers, kMarkerTable[id].bit, m_markerUnit);
  }
  if (value && *value != 0) CountValue(*value, health.Date);
}

void CChartHelper::BuildActivityDurationSeries() { BuildActivitySeries(false); }

void CChartHelper::BuildActivityDistanceSeries() { BuildActivitySeries(true); }

void CChartHelper::BuildActivitySeries(bool distance) {
  m_fTotal = 0;
  m_nDays = m_nRecords = 0;
  if (!m_pDoc || !m_pChart) return;
  std::vector<SACTIVITYDATA> activities;
  CReadTransaction reads(m_pDoc->m_Database);
  CWorkoutRS& rs = m_pDoc->m_WorkoutRS;
  CWorkout workout;
  const CTime to = m_period.to + CTimeSpan(1);
  // The fields of the distance, resp. hours chart of the same workouts.
  const std::uint64_t columns = WorkoutColumnsFor(distance ? &CChartHelper::CollectWorkoutDistance
                                                           : &CChartHelper::CollectWorkoutHours);
  // Only the columns asked for are requested from the recordset. A further workout field used in
  // this loop must also be covered by WorkoutColumnsFor.
  for (BOOL found = rs.FindFirstWorkoutFromDay(m_period.from, columns, workout); found && workout.Date < to;
       found = rs.ReadWorkoutByDateNext(workout)) {
    if (workout.Workout_Data & kWorkoutTemplate) continue;
    if (!MatchWorkoutFilter(m_pDoc, workout, m_filter)) continue;
    double value = 0;
    if (distance) {
      value = ConvertDistanceToPreferredUnit(workout.Distance_Unit, workout.Distance);
    } else {
      value = static_cast<double>(workout.Duration.GetTotalSeconds());
    }
    auto entry = std::find_if(activities.begin(), activities.end(), [&](const SACTIVITYDATA& a) {
      return a.nActivity == workout.Activity;
    });
    if (entry == activities.end()) {
      if (distance && !(value > 0)) continue;
      activities.push_back(SACTIVITYDATA{workout.Activity, 0});
      // push_back may move the vector's storage, so the iterator has to be taken anew.
      entry = activities.end() - 1;
    }
    entry->value += value;
    m_fTotal += static_cast<float>(value);
    ++m_nRecords;
  }
  rs.Close();
  // Activities with equal totals keep the order in which they first appear in the period.
  std::stable_sort(activities.begin(), activities.end(),
                   [](const SACTIVITYDATA& a, const SACTIVITYDATA& b) { return a.value > b.value; });
  // Also reached when no workout matched, so an empty result clears the old points and labels.
  if (m_pChart->m_series.IsEmpty()) m_pChart->m_series.SetSize(1);
  CDataPointColl& points = m_pChart->m_series[0].m_points;
  points.RemoveAll();
  m_pChart->m_labels.RemoveAll();
  m_pChart->m_xAxis.m_startOffset = 0;
  for (const SACTIVITYDATA& activity : activities) {
    CDataPoint point;
    // Durations are summed in seconds and drawn in hours: 5400 becomes 1.5. m_fTotal stays in
    // seconds.
    point.m_value = distance ? activity.value : activity.value / 3600.0;
    points.Add(point);
    CLabel label;
    label.SetText(m_pDoc->GetActivityName(activity.nActivity));
    // Holds the activity id, not an icon handle. Points and labels are added in pairs, so the same
    // index names the same activity in both.
    label.m_hIcon = activity.nActivity;
    m_pChart->m_labels.Add(label);
  }
  m_nBuckets = static_cast<int>(activities.size());
}
