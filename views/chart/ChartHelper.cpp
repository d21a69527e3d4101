/*
 * Turns diary records (workouts, meals, health entries) into chart points. A Build method first
 * calls PrepareSeries, which aligns the period to whole weeks, months, quarters or years, picks
 * the bucket size and writes the date labels. Walk then passes the date-ordered records through a
 * collector bucket by bucket: step 0 clears the bucket's sums, step 1 takes one record and step 2
 * writes the point. The collectors share the m_sum and m_count members and also keep run-wide
 * figures such as m_fTotal, m_nDays and m_nRecords. Those figures carry over from one build to the
 * next until ClearSeries zeroes them.
 */
#include "views/chart/ChartHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <type_traits>

#include "charts/ChartModel.h"
#include "core/text/CalendarMath.h"
#include "core/food/EnergyNeed.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "resources/StringTable.h"

namespace {

// Average days in a day, week, month, quarter and year, indexed by the bucket unit. The averages
// only choose a unit and count buckets; month and quarter boundaries come from the calendar.
constexpr double kUnitLengths[5] = {1.0, 7.0, 30.4375, 91.3125, 365.25};
constexpr int kHoursTitleId = 264;  // "Hours"

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(double value) {
  return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// The month `offset` months after year/month, as (year, month 1-12).
void AddMonths(int& year, int& month, int offset) {
  // Months are numbered from year 0 with January as 0, so that division carries the year. November
  // 2023 plus 3 is 2023 * 12 + 10 + 3 = 24289, which splits into year 2024 and remainder 1,
  // February.
  const int index = year * 12 + (month - 1) + offset;
  year = index / 12;
  month = index % 12 + 1;
}

CTime StartOfDay(const CTime& time) {
  return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}

// Works on a copy, so the caller's time stays as it was.
CTime PlusDays(const CTime& time, int days) {
  CTime copy = time;
  return AddDays(copy, days);
}

// These period types get seven-day buckets in ComputeBuckets, whatever unit the alignment picked
// for the labels.
bool IsByWeekType(int type) { return type >= 11 && type <= 14; }

// The user's weight unit for charts: kg with metric units, else lb.
bool UsesKilograms() { return g_currentProfile.PrefUnits == 1; }

}  // namespace

// --- Free functions ------------------------------------------------------------

CTime GetMonthEnd(int year, int month) {
  // Checked before GetDaysInMonth is asked, so a bad month is reported as an invalid argument.
  // PrepareSeries catches this exception and the one below, and turns them into a chart without
  // data.
  if (year < 1900 || month < 1 || month > 12)
    throw std::invalid_argument("GetMonthEnd: year before 1900 or month outside 1..12");
  // The end is the last second of the month, so adding one second gives the exclusive end that the
  // walks compare against.
  const CTime end(year, month, GetDaysInMonth(month, year), 23, 59, 59);
  if (!end.IsValid()) throw std::out_of_range("GetMonthEnd: date not representable");
  return end;
}

// Picks the finest unit that needs no more than `maximum` buckets, then widens the caller's period
// in place to whole units. The returned count is the one from before the widening. Throws if a
// date is invalid, is before 1900 or leaves the representable range when widened.
SAlignedUnit AlignPeriodToUnit(CPeriod& period, int maximum) {
  if (!period.from.IsValid() || !period.to.IsValid() || period.from.GetYear() < 1900 ||
      period.to.GetYear() < 1900)
    throw std::invalid_argument("AlignPeriodToUnit: a date the calendar cannot represent");
  // Both end days count, so a period within one day is 1 day long.
  const int days = DaysBetween(period.from, period.to) + 1;
  SAlignedUnit result;
  // A period too long even for yearly buckets is charted by year all the
  // same, one bucket per year.
  result.unit = kBucketYear;
  result.count = RoundHalfAway(days / kUnitLengths[kBucketYear]);
  // Tried from fine to coarse, and the first fit wins. With 90 days and a maximum of 12, days give
  // 90 and weeks 13, both too many; months give 90 / 30.4375, rounded to 3, and are taken.
  for (int unit = kBucketDay; unit <= kBucketYear; ++unit) {
    const int count = RoundHalfAway(days / kUnitLengths[unit]);
    if (count <= maximum) {
      result.unit = unit;
      result.count = count;
      break;
    }
  }
  CTime& from = period.from;
  CTime& to = period.to;
  switch (result.unit) {
    case kBucketWeek:
      from = GetStartOfWeek(from);
      to = PlusDays(GetStartOfWeek(to), 6);
      break;
    case kBucketMonth:
      from = GetMonthStart(from.GetYear(), from.GetMonth());
      to = GetMonthEnd(to.GetYear(), to.GetMonth());
      break;
    case kBucketQuarter: {
      // Integer division finds the quarter. For May, (5 - 1) / 3 * 3 is 3, so the first month is 4
      // and the last one below is 6.
      const int firstMonth = (from.GetMonth() - 1) / 3 * 3 + 1;
      const int lastMonth = (to.GetMonth() - 1) / 3 * 3 + 3;
      from = GetMonthStart(from.GetYear(), firstMonth);
      to = GetMonthEnd(to.GetYear(), lastMonth);
      break;
    }
    case kBucketYear:
      from = GetMonthStart(from.GetYear(), 1);
      to = GetMonthEnd(to.GetYear(), 12);
      break;
    default:
      break;
  }
  // Kept before the week widening below can move `from`: the labels start at the unit's own
  // boundary, not at the start of the week around it.
  result.labelStart = from;
  // These types are drawn in week buckets, so a period aligned to another unit is widened once
  // more to whole weeks. weeksAgain tells ComputeBuckets that the period's length no longer
  // matches the label unit.
  if (period.type >= 12 && period.type <= 14 && result.unit != kBucketWeek) {
    result.weeksAgain = true;
    from = GetStartOfWeek(from);
    to = PlusDays(GetStartOfWeek(to), 6);
  }
  if (!from.IsValid() || !to.IsValid())
    throw std::out_of_range("AlignPeriodToUnit: date not representable");
  return result;
}

// --- Construction ----------------------------------------------------------------

CChartHelper::CChartHelper(CZynDoc* document) : m_pDoc(document) { InitFilter(nullptr); }

// Leaves the period at its default; SetPeriodAndFilter supplies one before a series is built.
CChartHelper::CChartHelper(CZynDoc* document, CChartModel* chart)
    : m_pDoc(document), m_pChart(chart) {
  InitFilter(nullptr);
}

// Takes the period's dates as given, whereas SetPeriodAndFilter also calls Compute on its copy.
CChartHelper::CChartHelper(CZynDoc* document, CChartModel* chart, const CPeriod& period,
                           const SADVFILTER* filter)
    : m_pDoc(document), m_pChart(chart) {
  m_period.type = period.type;
  m_period.from = period.from;
  m_period.to = period.to;
  m_period.caption = period.caption;
  InitFilter(filter);
}

// Without a filter, the default has no conditions and sets bOnlyWithValues.
void CChartHelper::InitFilter(const SADVFILTER* filter) {
  if (filter) {
    m_filter = *filter;
    return;
  }
  m_filter = SADVFILTER{};
  m_filter.bOnlyWithValues = 1;
  m_filter.bIgnoreActivityFilter = 0;
  m_filter.nConditions = 0;
}

void CChartHelper::SetPeriodAndFilter(const CPeriod& period, const SADVFILTER* filter) {
  m_period.type = period.type;
  m_period.from = period.from;
  m_period.to = period.to;
  m_period.caption = period.caption;
  m_period.Compute();
  if (filter) {
    m_filter = *filter;
  } else {
    // Just these two fields go back to their defaults. The rest of m_filter, bIgnoreActivityFilter
    // included, stays as the last filter left it.
    m_filter.nConditions = 0;
    m_filter.bOnlyWithValues = 1;
  }
}

// Starts the run-wide figures afresh. PrepareSeries does not do this, so several rows can add to
// one total, and a caller who wants new totals has to call this first. The figures are reset even
// when there is no chart.
void CChartHelper::ClearSeries() {
  m_fTotal = m_fFirst = m_fLast = 0;
  m_nDays = m_nRecords = 0;
  if (!m_pChart) return;
  for (CDataSeries& series : m_pChart->m_series) {
    series.m_showAverage = 0;
    series.m_points.RemoveAll();
  }
}

// --- Buckets and labels ----------------------------------------------------------

bool CChartHelper::PrepareSeries(int row, int flags) {
  // The row and flags are kept in members because the collectors, called through a member pointer
  // with a fixed signature, have no other way to learn them.
  m_nSeriesRow = row;
  m_nFlags = flags;
  // The alignment rewrites the period it is given, so it works on this copy and m_period keeps the
  // dates that were asked for.
  m_alignedPeriod.type = m_period.type;
  m_alignedPeriod.from = m_period.from;
  m_alignedPeriod.to = m_period.to;
  m_alignedPeriod.caption = m_period.caption;
  // The cumulative collectors carry this sum across buckets, so it has to be zero when a series
  // starts.
  m_running = 0;
  try {
    if (!ComputeBuckets()) return false;
  } catch (const std::exception& e) {
    // A period the calendar cannot hold (the date pickers reach 1850): no
    // data, so the views show their empty text.
    g_traceLog.Trace("Chart series: %s\r\n", e.what());
    m_nBuckets = 0;
    m_nRecords = 0;
    return false;
  }
  // A single day can be split by the hour. This comes after ComputeBuckets, because only then is
  // it known that the period came down to one day bucket, and its date label is replaced by hour
  // marks.
  if ((m_nFlags & kChartFlagHourly) && m_nBuckets == 1 && m_nBucketUnit == kBucketDay) {
    m_nBuckets = 24;
    m_nBucketUnit = kBucketHour;
    if (m_pChart) {
      m_pChart->m_labels.RemoveAll();
      // Five marks for 24 buckets: one every six hours, with both ends of the day included.
      for (const char* text : {"0", "6", "12", "18", "24"}) {
        CLabel label;
        label.SetText(text);
        m_pChart->m_labels.Add(label);
      }
      m_pChart->m_xAxis.m_title.SetText(LoadResString(kHoursTitleId));
    }
  }
  // A custom period counts records only within the exact dates asked for, though its buckets cover
  // the widened period. From 10 March to 20 May in months, the March bucket is drawn but holds
  // records from the 10th on. Other types use the whole aligned range.
  if (m_period.type == kPeriodCustom) {
    m_effectiveFrom = m_period.from;
    // CTimeSpan counts seconds, so this turns the inclusive end of the period into an exclusive
    // one: 23:59:59 becomes the next midnight.
    m_effectiveTo = m_period.to + CTimeSpan(1);
  } else {
    m_effectiveFrom = m_alignedPeriod.from;
    m_effectiveTo = m_alignedPeriod.to + CTimeSpan(1);
  }
  return true;
}

// Sets the number, unit and length of the buckets from the aligned period. The buckets and the
// labels are worked out separately, since a chart in weeks may carry month labels.
bool CChartHelper::ComputeBuckets() {
  const SAlignedUnit aligned = AlignPeriodToUnit(m_alignedPeriod, m_nMaxBuckets);
  // Counted again, because the alignment has just moved both ends.
  const int days = DaysBetween(m_alignedPeriod.from, m_alignedPeriod.to) + 1;
  if (days <= 0) throw std::invalid_argument("ComputeBuckets: the period ends before it starts");
  // After a second widening to weeks, the extra days could round up to one label too many, so the
  // count from the alignment is used instead.
  const int labels =
      aligned.weeksAgain ? aligned.count : RoundHalfAway(days / kUnitLengths[aligned.unit]);
  int span = days;
  const int type = m_period.type;
  if (type == 7 || type == kPeriodPast30Days) {
    m_nBuckets = days;
    m_nBucketUnit = kBucketDay;
  } else if (IsByWeekType(type)) {
    // Rounds up, so a partial last week still gets a bucket. 30 days give (30 + 6) / 7 = 5 buckets
    // and a span of 35 days, which keeps every bucket exactly 7 days wide.
    m_nBuckets = (days + 6) / 7;
    span = 7 * m_nBuckets;
    m_nBucketUnit = kBucketWeek;
  } else {
    // A short period can round to 0 units; at least one bucket also keeps the division below from
    // dividing by zero.
    m_nBuckets = std::max(labels, 1);
    m_nBucketUnit = aligned.unit;
  }
  m_fDaysPerBucket = static_cast<float>(span) / static_cast<float>(m_nBuckets);
  PutDateLabels(aligned.unit, std::max(labels, 1), aligned.labelStart);
  // The share of the axis that lies before the first label. If the widening to weeks moved the
  // start back 3 days and the span is 35 days, the labels begin 3 / 35, about 0.086, into the
  // axis.
  if (m_pChart)
    m_pChart->m_xAxis.m_startOffset =
        static_cast<float>(DaysBetween(m_alignedPeriod.from, aligned.labelStart)) /
        static_cast<float>(span);
  return true;
}

void CChartHelper::PutDateLabels(int unit, int count, const CTime& start) {
  if (!m_pChart) return;
  CLabelColl& labels = m_pChart->m_labels;
  labels.RemoveAll();
  // Day labels name the buckets, one for each. The labels of longer units mark boundaries, so one
  // more closes the last unit: 3 months from January are labelled January to April.
  const int total = unit == kBucketDay ? count : count + 1;
  // Six hours into the day, so that no label falls on the wrong day across
  // a daylight-saving change.
  const CTime at = start + CTimeSpan(6 * 3600);
  int year = at.GetYear(), month = at.GetMonth();
  for (int i = 0; i < total; ++i) {
    std::string text;
    switch (unit) {
      case kBucketDay:
      case kBucketWeek: {
        const CTime day = PlusDays(at, unit == kBucketDay ? i : 7 * i);
        text = FormatDayMonth(day.GetDay(), day.GetMonth());
        break;
      }
      case kBucketMonth:
      case kBucketQuarter: {
        int y = year, m = month;
        // Computed from the first month each time rather than by adding days, so months of
        // different lengths cannot make the labels drift.
        AddMonths(y, m, i * (unit == kBucketMonth ? 1 : 3));
        text = FormatMonthYear(m, y % 100);
        break;
      }
      default: {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d", year + i);
        text = buffer;
        break;
      }
    }
    CLabel label;
    label.SetText(text);
    labels.Add(label);
  }
}

// The exclusive end of bucket j, which is also the start of bucket j + 1. It is measured from the
// aligned start and not clipped to the effective end; Walk and GetBucketRanges do that themselves.
CTime CChartHelper::GetBucketEnd(int j) const {
  const CTime& from = m_alignedPeriod.from;
  switch (m_nBucketUnit) {
    case kBucketMonth:
    case kBucketQuarter: {
      int year = from.GetYear(), month = from.GetMonth();
      // Real month boundaries, since months differ in length: with a start in January, bucket 0
      // ends on 1 February and bucket 1 on 1 March.
      AddMonths(year, month, (j + 1) * (m_nBucketUnit == kBucketMonth ? 1 : 3));
      return GetMonthStart(year, month);
    }
    case kBucketHour:
      return from + CTimeSpan(static_cast<std::int64_t>(j + 1) * 3600);
    default:
      // The last bucket ends exactly where the period does, so rounding the average bucket length
      // cannot drop or add a day there.
      if (j == m_nBuckets - 1) return m_alignedPeriod.to + CTimeSpan(1);
      return PlusDays(from, RoundHalfAway((j + 1) * static_cast<double>(m_fDaysPerBucket)));
  }
}

// Gives the same buckets as half-open date ranges, each starting where the one before ended. The
// first starts at the effective start, so for a custom period it can be shorter than the bucket
// drawn. Needs a successful PrepareSeries beforehand.
std::vector<std::pair<CTime, CTime>> CChartHelper::GetBucketRanges() const {
  std::vector<std::pair<CTime, CTime>> ranges;
  CTime start = m_effectiveFrom;
  for (int j = 0; j < m_nBuckets; ++j) {
    CTime end = GetBucketEnd(j);
    if (end > m_effectiveTo) end = m_effectiveTo;
    ranges.emplace_back(start, end);
    start = end;
  }
  return ranges;
}

void CChartHelper::SizeSeries() {
  if (!m_pChart) return;
  // Rows are only ever lengthened, and all of them together, so collectors that write several rows
  // find a point for each bucket.
  for (CDataSeries& series : m_pChart->m_series) {
    const int old = series.m_points.GetSize();
    if (old < m_nBuckets) series.m_points.SetSize(m_nBuckets);  // new points: 0, flags 0
  }
}

// --- Walks -------------------------------------------------------------------------

template <class Record>
void CChartHelper::Walk(const std::vector<Record>& records, Collector collector, int argument) {
  // Feeds the records to the collector bucket by bucket. The last argument changes its meaning
  // with the step: at step 1 it is the caller's `argument`, at step 2 the bucket number.
  constexpr bool kWorkouts = std::is_same_v<Record, CWorkout>;
  const bool energyNeed = kWorkouts && (m_nFlags & kChartFlagEnergyNeed);
  // Without records the points are left as they are. A series with the energy need goes on
  // regardless, as days without a workout still have a need.
  if (records.empty() && !energyNeed) {
    if (kWorkouts && (m_nFlags & kChartFlagClearWhenEmpty)) {
      m_nDays = m_nRecords = 0;
      m_fTotal = 0;
    }
    return;
  }
  CWaitCursorGuard wait;
  SizeSeries();
  // Records of a wider array (read for another period) before the effective
  // start's day are not this run's.
  const CTime firstDay = StartOfDay(m_effectiveFrom);
  // The index only moves forward, through the skipping here and through all the buckets, so the
  // records have to be in ascending date order. One out of order would end up in a later bucket.
  std::size_t next = 0;
  while (next < records.size() && records[next].Date < firstDay) ++next;

  // The weight known at the start. AddEnergyNeed replaces it when it finds a newer weighing, so a
  // bucket without one uses the last weight found before it.
  float weight = energyNeed ? GetWeightOnDate(m_alignedPeriod.from) : 0.0f;
  // No energy was burnt in the diary before it began.
  const CTime profileFirstDay = energyNeed ? GetProfileFirstDay() : CTime::Invalid();
  int neededDays = 0;
  CTime start = m_alignedPeriod.from;
  for (int j = 0; j < m_nBuckets; ++j) {
    (this->*collector)(0, nullptr, 0);
    CTime end = GetBucketEnd(j);
    // Stops records after a custom period's last day from being counted in its last bucket.
    if (end > m_effectiveTo) end = m_effectiveTo;
    while (next < records.size() && records[next].Date < end) {
      (this->*collector)(1, &records[next], argument);
      ++next;
    }
    (this->*collector)(2, nullptr, j);
    // Runs after the collector's step 2, because that step overwrites the point, and the need is
    // added on top of what it wrote.
    if (energyNeed) {
      // The need's days are tallied apart from those the collector counts. After the loop they
      // replace the day and record counts, so an average of the total is taken over days with a
      // need, not days with a workout.
      const int before = m_nDays;
      AddEnergyNeed(j, start, end, profileFirstDay, weight);
      neededDays += m_nDays - before;
      m_nDays = before;
    }
    start = end;
  }
  if (energyNeed) m_nDays = m_nRecords = neededDays;
}

// Adds the need of the bucket's days that lie between the profile's first day and today. An
// invalid firstDay sets no lower limit. `weight` is updated for the buckets that follow.
void CChartHelper::AddEnergyNeed(int bucket, const CTime& bucketStart, const CTime& end, const CTime& firstDay,
                                 float& weight) {
  const CTime tomorrow = PlusDays(StartOfDay(CTime::GetCurrentTime()), 1);
  // Leaves out buckets that start after today or end before the profile's first day; their points
  // and the totals stay unchanged.
  if (!(bucketStart < tomorrow) || (firstDay.IsValid() && !(firstDay < end))) return;
  const CTime start = firstDay.IsValid() && bucketStart < firstDay ? firstDay : bucketStart;
  // Today counts as a whole day and later days do not. In a week bucket that began on Monday, with
  // today a Wednesday, `until` is Thursday at midnight and 3 days are counted.
  const CTime until = end < tomorrow ? end : tomorrow;
  const int days = std::max(1, DaysBetween(start, until));
  CHealth record;
  int need = 0;
  if (days == 1) {
    // A day's need is the one the Journal, the meals report and the Summary
    // show for that day: the latest weighing up to it with its activity
    // level, and the age in the day's year.
    if (FindWeightRecordOnDay(record, start)) weight = record.Weight;
    need = CalcShownEnergyNeedOnDate(start);
  } else {
    // The search takes an inclusive end, hence the second less. A longer bucket uses one daily
    // need for all its days, from this weight and the profile's current activity level.
    if (FindWeightRecordInPeriod(start, record, until - CTimeSpan(1))) weight = record.Weight;
    need = CalcDailyEnergyNeed(g_currentProfile.ActivityLevel, weight);
  }
  if (m_pChart && m_nSeriesRow >= 0 && m_nSeriesRow < m_pChart->m_series.GetSize()) {
    CDataPointColl& points = m_pChart->m_series[m_nSeriesRow].m_points;
    if (bucket < points.GetSize()) {
      CDataPoint& point = points[bucket];
      // A bucket without workouts was marked missing, so its value is cleared before adding, and
      // the flags below make it a visible point.
      if (point.IsMissing()) point.m_value = 0;
      // With the per-day flag the point rises by one day's need, otherwise by that of all its
      // days: a need of 2000 over 3 days adds 2000 or 6000. The total below takes the 6000 in both
      // cases.
      point.m_value += (m_nFlags & kChartFlagPerDay) ? need : static_cast<double>(days) * need;
      point.m_flags = 0;
    }
  }
  m_fTotal += static_cast<float>(days) * static_cast<float>(need);
  m_nDays += days;
}

std::size_t CChartHelper::ExpectedRecords(int perDay) const {
  // Records are copied into the array: grown step by step, a long period's
  // would be copied again at every step.
  const int days = std::max(0, DaysBetween(m_effectiveFrom, m_effectiveTo)) + 1;
  // Only a size to reserve, so a wrong guess costs memory or a copy, never records. 30 days at 3 a
  // day reserve (30 + 1) * 3 = 93, and the cap keeps very long periods from reserving too much.
  return static_cast<std::size_t>(std::min(days * perDay, 100000));
}

// Names the columns a collector needs, so that the query can leave out the others. A collector
// that starts to use another workout field needs its column added to the table here, or it would
// work with a field that was not read.
std::uint64_t CChartHelper::WorkoutColumnsFor(Collector collector) const {
  using RS = CWorkoutRS;
  // A condition of the filter may test any field.
  if (m_filter.nConditions != 0) return RS::kAllColumns;
  // Date and Workout_Data are always read; the activity filter reads Activity.
  std::uint64_t columns = RS::ColumnBit(RS::kActivity);
  const struct {
    Collector collector;
    std::uint64_t columns;
  } kColumns[] = {
      {&CChartHelper::CountWorkouts, 0},
      {&CChartHelper::CollectWorkoutHours, RS::ColumnBit(RS::kDuration)},
      {&CChartHelper::CollectWorkoutDuration, RS::ColumnBit(RS::kDuration)},
      {&CChartHelper::CollectWorkoutEnergy, RS::ColumnBit(RS::kCalories)},
      {&CChartHelper::CollectWorkoutIntensity, RS::ColumnBit(RS::kExertion) | RS::ColumnBit(RS::kZone)},
      {&CChartHelper::CollectZoneExertionEnergy,
       RS::ColumnBit(RS::kExertion) | RS::ColumnBit(RS::kZone) | RS::ColumnBit(RS::kRating)},
      {&CChartHelper::CollectWorkoutHeartRate, RS::ColumnBit(RS::kHR)},
      {&CChartHelper::CollectWorkoutDistance, RS::ColumnBit(RS::kDistance) | RS::ColumnBit(RS::kDistanceUnit)},
      {&CChartHelper::CollectCumulativeDistance, RS::ColumnBit(RS::kDistance) | RS::ColumnBit(RS::kDistanceUnit)},
      {&CChartHelper::CollectWorkoutPace, RS::ColumnBit(RS::kPace) | RS::ColumnBit(RS::kPaceUnit)},
      {&CChartHelper::CollectWorkoutAscent, RS::ColumnBit(RS::kAscent)},
      {&CChartHelper::CollectWorkoutTemperature, RS::ColumnBit(RS::kWeather)},
      {&CChartHelper::CollectWeightLifted, RS::ColumnBit(RS::kWorkoutSetCount)},
      {&CChartHelper::CollectWorkoutCustomField,
       RS::ColumnBit(RS::kFieldInt1) | RS::ColumnBit(RS::kFieldInt2) | RS::ColumnBit(RS::kFieldInt3) |
           RS::ColumnBit(RS::kFieldInt4) | RS::ColumnBit(RS::kFieldDouble1) |
           RS::ColumnBit(RS::kFieldDouble2) | RS::ColumnBit(RS::kFieldDouble3) |
           RS::ColumnBit(RS::kFieldDouble4)},
  };
  // Member pointers can be compared for equality but have no order, so the table is simply
  // searched.
  for (const auto& entry : kColumns)
    if (entry.collector == collector) return columns | entry.columns;
  return RS::kAllColumns;  // a collector not listed reads the whole row
}

// PrepareSeries is tested first, so the buckets and labels are set up even when there is no
// document to read from.
void CChartHelper::BuildWorkoutSeries(int row, Collector collector, int flags) {
  if (!PrepareSeries(row, flags) || !m_pDoc) return;
  std::vector<CWorkout> workouts;
  workouts.reserve(ExpectedRecords(1));
  CReadTransaction reads(m_pDoc->m_Database);
  CWorkoutRS& rs = m_pDoc->m_WorkoutRS;
  CWorkout workout;
  // The rows arrive in date order, so the first one at or past the effective end finishes the
  // reading.
  for (BOOL found = rs.FindFirstWorkoutFromDay(m_effectiveFrom, WorkoutColumnsFor(collector), workout);
       found && workout.Date < m_effectiveTo; found = rs.ReadWorkoutByDateNext(workout)) {
    if (workout.Workout_Data & kWorkoutTemplate) continue;
    if (MatchWorkoutFilter(m_pDoc, workout, m_filter)) workouts.push_back(workout);
  }
  rs.Close();
  m_periodSets.clear();
  // The sets of all the workouts are loaded together, so that CollectWeightLifted does not query
  // once for each workout. They are filed under the workout's moment, the key it looks them up by,
  // and dropped after the walk.
  if (collector == &CChartHelper::CollectWeightLifted) {
    std::vector<std::vector<CWorkoutSet>> sets;
    m_pDoc->LoadWorkoutSetsOfWorkouts(workouts, sets);
    for (std::size_t i = 0; i < workouts.size(); ++i)
      m_periodSets.emplace(workouts[i].Date.GetTime(), std::move(sets[i]));
  }
  Walk(workouts, collector, 0);
  m_periodSets.clear();
}

// For workouts the caller has already read. Neither the filter nor the template test is applied
// here, and the list has to be in date order for Walk.
void CChartHelper::BuildWorkoutSeriesFrom(int flags, int row, const std::vector<CWorkout>& workouts,
                                          Collector collector) {
  if (!PrepareSeries(row, flags)) return;
  Walk(workouts, collector, 0);
}

void CChartHelper::BuildMealSeries(int row, Collector collector, int flags, int argument) {
  if (!PrepareSeries(row, flags) || !m_pDoc) return;
  std::vector<CMeal> meals;
  // Three meals a day is the estimate used for the reservation.
  meals.reserve(ExpectedRecords(3));
  {
    CReadTransaction reads(m_pDoc->m_Database);
    CMealRS& rs = m_pDoc->m_MealRS;
    CMeal meal;
    for (BOOL found = rs.FindFirstMealFromDay(m_effectiveFrom, meal);
         found && meal.Date < m_effectiveTo; found = rs.ReadMealByDateNext(meal))
      meals.push_back(meal);
    rs.Close();
    // The meals' totals from their items in one walk, not one query a meal.
    CMeal::ComputeTotalsOfMeals(meals, m_pDoc->m_MealItemRS);
  }
  Walk(meals, collector, argument);
}

void CChartHelper::BuildMealSeriesFrom(std::vector<CMeal>& meals, Collector collector) {
  if (!PrepareSeries(0, kChartFlagPerDay)) return;
  // The walk hands the caller's meals on, so the totals they compute stay
  // cached in the caller's array.
  Walk(meals, collector, 0);
}

// Uses the effective range that PrepareSeries set and reads through m_pDoc without testing it, so
// the caller checks both first, as BuildHealthSeries does.
std::vector<CHealth> CChartHelper::ReadHealthInRange() {
  std::vector<CHealth> records;
  records.reserve(ExpectedRecords(1));
  CReadTransaction reads(m_pDoc->m_Database);
  CHealthRS& rs = m_pDoc->m_HealthRS;
  CHealth record;
  for (BOOL found = rs.FindFirstHealthFromDay(m_effectiveFrom, record);
       found && record.Date < m_effectiveTo; found = rs.ReadHealthByDateNext(record))
    records.push_back(record);
  rs.Close();
  return records;
}

void CChartHelper::BuildHealthSeries(int row, Collector collector, int flags) {
  if (!PrepareSeries(row, flags) || !m_pDoc) return;
  const std::vector<CHealth> records = ReadHealthInRange();
  Walk(records, collector, 0);
}

// Bars are left out whatever the profile says, because a bar's length shows its value only on an
// axis that starts at 0.
bool ZoomsValueAxis(int chartType) {
  return g_currentProfile.ZoomGraphs != 0 && chartType != kChartGroupedBars &&
         chartType != kChartStackedBars;
}

// Chooses between two scales. A zoomed chart, or one with negative values, gets an axis around its
// own range; any other starts at 0 and takes just its top from the data.
void FitValueAxisRange(int chartType, double low, double high, double& minimum, double& maximum,
                       double& step) {
  step = 1;
  if (ZoomsValueAxis(chartType) || low < 0 || high < 0) {
    // Bars get here only through negative values, and their range is stretched to include 0:
    // values from -3 to -1 are scaled as -3 to 0.
    if (chartType == kChartGroupedBars || chartType == kChartStackedBars) {
      low = std::min(low, 0.0);
      high = std::max(high, 0.0);
    }
    int axisLow = 0, axisHigh = 0;
    // Rounded outwards to whole numbers, so the lowest and highest values stay inside: 61.4 to
    // 63.2 is passed on as 61 to 64.
    CalcAxisRange(static_cast<int>(std::floor(low)), static_cast<int>(std::ceil(high)), axisLow,
                  axisHigh, step, false);
    minimum = axisLow;
    maximum = axisHigh;
  } else {
    GetAxisScale(std::ceil(high), minimum, maximum, step, false);
    minimum = 0;
  }
}

void CChartHelper::ScaleValueAxis() {
  if (!m_pChart) return;
  // Comes first, because the m_min and m_max read below as the data's range are taken from the
  // axis after this call.
  m_pChart->AutoScaleValueAxis();
  CAxisY& axis = m_pChart->m_yAxis;
  double minimum = 0, maximum = 0, step = 1;
  FitValueAxisRange(m_pChart->m_chartType, axis.m_min, axis.m_max, minimum, maximum, step);
  // A step below 1 is raised to 1, so the axis marks are never closer than one unit.
  axis.SetRange(std::floor(minimum), maximum, std::max(step, 1.0));
  axis.m_originLabel = minimum != 0 ? 1 : 0;
}

// --- Points and statistics -------------------------------------------------------

void CChartHelper::SetPoint(int row, int bucket, double value, bool present) {
  if (!m_pChart || row < 0 || row >= m_pChart->m_series.GetSize()) return;
  CDataPointColl& points = m_pChart->m_series[row].m_points;
  if (bucket < 0 || bucket >= points.GetSize()) return;
  CDataPoint& point = points[bucket];
  // A value of 0 is stored as missing even when `present` is set. Collectors for which 0 is a real
  // result, such as EndCustom, write the point themselves.
  if (present && value != 0) {
    point.m_value = value;
    point.m_flags = 0;
  } else {
    point.m_value = 0;
    point.m_flags = kMissingPointFlags;
  }
}

void CChartHelper::EndSum(int bucket) {
  double value = m_sum;
  // The average is over days that have a value, not over calendar days. Meals of 600 and 700 on
  // Monday and 500 on Wednesday give 1800 / 2 = 900 for the week, while the total below still
  // grows by 1800.
  if ((m_nFlags & kChartFlagPerDay) && m_distinctDays > 0) {
    value = m_sum / m_distinctDays;
    m_nDays += m_distinctDays;
  }
  m_fTotal += static_cast<float>(m_sum);
  SetPoint(m_nSeriesRow, bucket, value, m_count > 0);
}

// The mean over the counted values, so two weighings on one day weigh twice as much as one on
// another. m_fTotal is left alone.
void CChartHelper::EndAverage(int bucket) {
  SetPoint(m_nSeriesRow, bucket, m_count > 0 ? m_sum / m_count : 0, m_count > 0);
}

void CChartHelper::NoteFirstLast(float value) {
  if (!(value > 0)) return;
  // 0 stands for "none noted yet", which is why values that are not positive are turned away
  // above. ClearSeries sets it back.
  if (m_fFirst == 0) m_fFirst = value;
  m_fLast = value;
}

void CChartHelper::CountDay(const CTime& date) {
  // The local day from one split of the moment (a record's every value
  // passes here); an invalid moment's components are -1 each, as CTime
  // answers them.
  int year = -1, month = -1, day = -1;
  if (!date.IsValid() || !SplitLocalDate(date.GetTime(), year, month, day)) year = month = day = -1;
  // Different days get different keys although a month takes 32 and a year only 400: within a year
  // the keys run from 33 to 415, and the next year's begin at 433.
  const std::int64_t key = static_cast<std::int64_t>(year) * 400 + month * 32 + day;
  // Only a change from the previous day is noticed, so the count is right only for records in date
  // order.
  if (key != m_lastDayKey) {
    m_lastDayKey = key;
    ++m_distinctDays;
  }
}

// Clears what belongs to one bucket. m_running and the run-wide figures are left alone, as they
// reach across buckets.
void CChartHelper::StartBucket() {
  m_sum = m_sum2 = m_sum3 = 0;
  m_count = m_count2 = m_count3 = 0;
  m_distinctDays = 0;
  m_lastDayKey = -1;
  std::fill(std::begin(m_listCounts), std::end(m_listCounts), 0);
}

void CChartHelper::CountValue(double value, const CTime& date) {
  m_sum += value;
  ++m_count;
  ++m_nRecords;
  CountDay(date);
}

// --- Meal collectors ----------------------------------------------------------------

void CChartHelper::CollectMealEnergy(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  // Const is cast away because a meal stores its computed totals in itself. This is allowed since
  // both meal builders walk a vector that is not const, and a new caller of Walk has to keep to
  // that.
  auto& meal = *const_cast<CMeal*>(static_cast<const CMeal*>(record));
  // A day's bar is its meals' total as the Journal and the Calendar show
  // it: the unrounded energies added, rounded where the figure shows.
  CMealEnergyTotal energy;
  if (energy.Add(meal, g_currentProfile.EnergyUnit) != 0) CountValue(energy.Exact(), meal.Date);
}

void CChartHelper::CollectMealPoints(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  auto& meal = *const_cast<CMeal*>(static_cast<const CMeal*>(record));
  int energy = 0;
  const int points =
      meal.GetEnergyBreakdown(&energy, nullptr, nullptr, nullptr, nullptr, g_currentProfile.EnergyUnit);
  // The energy decides, not the points, so a meal worth 0 points still counts towards the days of
  // the average.
  if (energy != 0) CountValue(points, meal.Date);
}

void CChartHelper::CollectMealWater(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  auto& meal = *const_cast<CMeal*>(static_cast<const CMeal*>(record));
  float servings[kMealFoodGroupCount] = {};
  meal.GetTotalFoodGroupServings(servings);
  const float water = servings[6];
  if (water > 0) CountValue(water, meal.Date);
}

void CChartHelper::CollectMealNutrient(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  auto& meal = *const_cast<CMeal*>(static_cast<const CMeal*>(record));
  float nutrients[kMealNutrientCount] = {};
  meal.GetTotalNutrients(nutrients);
  // At step 1 `arg` is the nutrient's index, handed through from BuildMealSeries. An index outside
  // 0 to 13 reads as 0, and the meal is not counted.
  const float value = arg >= 0 && arg <= 13 ? nutrients[arg] : 0.0f;
  if (value > 0) CountValue(value, meal.Date);
}

// --- Workout collectors -------------------------------------------------------------

void CChartHelper::CollectWorkoutEnergy(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  const float energy = KcalToEnergyUnit(workout.Calories);
  if (energy > 0) CountValue(energy, workout.Date);
}

void CChartHelper::CountWorkouts(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  // The point is the bare number of workouts. m_fTotal is not touched; the number for the whole
  // run is in m_nRecords.
  if (step == 2) return SetPoint(m_nSeriesRow, arg, m_count, m_count > 0);
  const auto& workout = *static_cast<const CWorkout*>(record);
  CountValue(1, workout.Date);
}

void CChartHelper::CollectWorkoutHours(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    // The total stays in seconds while the point is in hours: 5400 seconds draw 1.5 and add 5400.
    m_fTotal += static_cast<float>(m_sum);
    return SetPoint(m_nSeriesRow, arg, m_sum / 3600.0, m_count > 0);
  }
  const auto& workout = *static_cast<const CWorkout*>(record);
  const auto seconds = workout.Duration.GetTotalSeconds();
  if (seconds > 0) CountValue(static_cast<double>(seconds), workout.Date);
}

void CChartHelper::CollectWorkoutDuration(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    // A running total: 30 minutes, nothing, then 45 minutes draw 30, 30 and 75. Buckets before the
    // first workout are missing, later empty ones repeat the level.
    m_running += m_sum;
    const double value = m_running / ((m_nFlags & kChartFlagHours) ? 3600.0 : 60.0);
    // Assigned rather than added, since the value already includes the earlier buckets.
    m_fTotal = static_cast<float>(value);
    NoteFirstLast(static_cast<float>(value));
    return SetPoint(m_nSeriesRow, arg, value, m_running > 0);
  }
  const auto& workout = *static_cast<const CWorkout*>(record);
  const auto seconds = workout.Duration.GetTotalSeconds();
  if (seconds > 0) CountValue(static_cast<double>(seconds), workout.Date);
}

void CChartHelper::CollectWorkoutIntensity(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  ++m_nRecords;
  // The exertion comes first and the zone is used only without one; a negative exertion means none
  // was entered. The scale is turned round, so an exertion of 1 counts as 4, and together with a
  // workout of zone 3 the average is 3.5.
  if (workout.Exertion >= 0) {
    m_sum += 5 - workout.Exertion;
    ++m_count;
  } else if (workout.Zone != 0) {
    m_sum += workout.Zone;
    ++m_count;
  }
}

// Fills rows 0, 1 and 2 in one walk, whatever row was passed to PrepareSeries. Each row has its
// own sum and count, so a workout that lacks one of the three values does not lower that row's
// average.
void CChartHelper::CollectZoneExertionEnergy(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    SetPoint(0, arg, m_count ? m_sum / m_count : 0, m_count > 0);
    SetPoint(1, arg, m_count2 ? m_sum2 / m_count2 : 0, m_count2 > 0);
    // The energy row shows 0 for a bucket without a rating.
    if (m_pChart && m_pChart->m_series.GetSize() > 2 && arg < m_pChart->m_series[2].m_points.GetSize()) {
      CDataPoint& point = m_pChart->m_series[2].m_points[arg];
      point.m_value = m_count3 ? m_sum3 / m_count3 : 0;
      point.m_flags = 0;
    }
    return;
  }
  const auto& workout = *static_cast<const CWorkout*>(record);
  const bool zone = workout.Zone != 0;
  const bool exertion = workout.Exertion >= 0;
  const bool energy = workout.Energy_Level > 0;
  if (!zone && !exertion && !energy) return;
  ++m_nRecords;
  if (zone) m_sum += workout.Zone, ++m_count;
  if (exertion) m_sum2 += 5 - workout.Exertion, ++m_count2;
  // Turned round like the exertion, but starting from 1: level 1 counts as 5 and level 5 as 1.
  // Zero means no level was entered.
  if (energy) m_sum3 += 6 - workout.Energy_Level, ++m_count3;
}

void CChartHelper::CollectWorkoutHeartRate(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  if (workout.HR != 0) CountValue(workout.HR, workout.Date);
}

void CChartHelper::CollectWorkoutDistance(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  if (workout.Distance != 0)
    CountValue(ConvertDistanceToPreferredUnit(workout.Distance_Unit, workout.Distance), workout.Date);
}

void CChartHelper::CollectCumulativeDistance(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    m_running += m_sum;
    // The conversion below takes only the unit, so the metres have to be in this global before the
    // call. The unit sits in the upper 16 bits of the flags: unit 2 is passed as 2 << 16.
    g_distanceTotalMetres = m_running;
    const double value = GetDistanceTotalInUnit((m_nFlags >> 16) & 0xFFFF);
    m_fTotal = static_cast<float>(value);
    NoteFirstLast(static_cast<float>(value));
    return SetPoint(m_nSeriesRow, arg, value, m_running > 0);
  }
  const auto& workout = *static_cast<const CWorkout*>(record);
  if (workout.Distance != 0)
    CountValue(ConvertDistanceToMeters(workout.Distance, workout.Distance_Unit), workout.Date);
}

void CChartHelper::CollectWorkoutPace(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  if (workout.Pace == 0) return;
  // A graph unit of -1 means that each workout keeps the unit it was entered in.
  const int unit = g_currentProfile.PaceGraphUnit == -1 ? workout.Pace_Unit : g_currentProfile.PaceGraphUnit;
  double value = ConvertSpeed(unit, workout.Pace);
  // Values in units 4 to 8 are drawn as sixtieths, so 330 becomes 5.5.
  if (unit >= 4 && unit <= 8) value /= 60.0;
  CountValue(value, workout.Date);
}

void CChartHelper::CollectWorkoutAscent(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndSum(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  // Each ascent as typed, unrounded: the total is rounded once, where it is
  // shown (11 x 45 m are 1,624 ft, not 11 x 148 ft).
  if (const SKeptHeight ascent = workout.GetKeptAscent(); ascent != SKeptHeight{})
    CountValue(ExactShownHeight(ascent), workout.Date);
}

void CChartHelper::CollectWeightLifted(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    // Drawn in tons of the user's system: 1000 kg or 2000 lb. Three sets of 10 at 50 kg are 1500
    // kg and draw 1.5. The total is added up in tons too.
    const double value = m_sum / (UsesKilograms() ? 1000.0 : 2000.0);
    m_fTotal += static_cast<float>(value);
    return SetPoint(m_nSeriesRow, arg, value, m_count > 0);
  }
  const auto& workout = *static_cast<const CWorkout*>(record);
  if (!(workout.Workout_Data & 1) || workout.Workout_Set_Count <= 0 || !m_pDoc) return;
  std::vector<CWorkoutSet> sets;
  // BuildWorkoutSeries has filled this map. In a walk started by BuildWorkoutSeriesFrom it is
  // empty, so the sets are read here workout by workout.
  if (const auto it = m_periodSets.find(workout.Date.GetTime()); it != m_periodSets.end())
    sets = it->second;
  else
    m_pDoc->LoadWorkoutSets(workout, sets);
  const int userUnit = UsesKilograms() ? kWeightKilograms : kWeightPounds;
  double total = 0;
  for (const CWorkoutSet& set : sets) {
    if (set.Field_Int_2 & 1) continue;  // scratched
    double weight = 0;
    // A second entry with repetitions means the set lists its parts separately, ending at the
    // first part with none: 10 at 50 and 8 at 60 give 500 + 480 = 980.
    if (set.Reps[1] > 0) {
      for (int i = 0; i < CWorkoutSet::kSubsetCount && set.Reps[i] > 0; ++i)
        weight += static_cast<double>(set.Reps[i]) * set.Weights[i];
    } else {
      weight = static_cast<double>(set.Reps[0]) * set.Weights[0];
      // A set count of 0 leaves the weight as it is, so it counts as one set.
      if (set.Sets != 0) weight *= set.Sets;
    }
    // The set's unit as the exercise editor reads it, else its exercise's;
    // a weight with neither is taken as in the user's unit.
    int unit = GetSetWeightUnit(set);
    // The exercise is looked up only when the set itself has no unit, which saves a query for the
    // others.
    if (unit == 0) {
      CTypedName exercise;
      const bool known = m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(set.ID), 0, exercise);
      unit = GetSetWeightUnit(set, known ? &exercise : nullptr);
    }
    total += ConvertWeight(unit == 0 ? userUnit : unit, userUnit, static_cast<float>(weight));
  }
  if (total > 0) CountValue(total, workout.Date);
}

void CChartHelper::CollectWorkoutTemperature(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& workout = *static_cast<const CWorkout*>(record);
  // Stored in °C, drawn in the profile's unit.
  if (const SKeptTemperature temperature = workout.GetKeptTemperature(); temperature.present)
    CountValue(ShownTemperature(temperature), workout.Date);
}

// --- Health collectors ----------------------------------------------------------------

void CChartHelper::CollectBodyWeight(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& health = *static_cast<const CHealth*>(record);
  if (health.Weight == 0) return;
  // Weights are stored in kilograms: 80 kg are drawn as 176.4 lb.
  const float value = UsesKilograms() ? health.Weight : health.Weight * 2.20459f;
  CountValue(value, health.Date);
  // Noted for each record, so the first and last figures are single weighings, not bucket
  // averages.
  NoteFirstLast(value);
}

void CChartHelper::CollectBodyFat(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& health = *static_cast<const CHealth*>(record);
  if (health.Body_Fat == 0) return;
  CountValue(health.Body_Fat, health.Date);
  NoteFirstLast(health.Body_Fat);
}

void CChartHelper::CollectRestingHeartRate(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& health = *static_cast<const CHealth*>(record);
  if (health.BPM != 0) CountValue(health.BPM, health.Date);
}

void CChartHelper::CollectSleep(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    // First and last are noted in minutes, like the total, while the point is in hours. Nights of
    // 420 and 480 minutes draw 7.5 and note 450.
    if (m_count > 0) NoteFirstLast(static_cast<float>(m_sum / m_count));
    return SetPoint(m_nSeriesRow, arg, m_count ? m_sum / 60.0 / m_count : 0, m_count > 0);
  }
  const auto& health = *static_cast<const CHealth*>(record);
  const int minutes = GetSleepMinutes(health);
  // Lengths of zero or less, or of a full day and more, are not counted.
  if (minutes < 1 || minutes > 1439) return;
  CountValue(minutes, health.Date);
  m_fTotal += static_cast<float>(minutes);
}

void CChartHelper::CollectBloodPressure(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) {
    SetPoint(0, arg, m_count ? m_sum / m_count : 0, m_count > 0);
    // Both rows divide by the same count, as every counted record adds to both sums: diastolic in
    // row 0, systolic in row 1.
    SetPoint(1, arg, m_count ? m_sum2 / m_count : 0, m_count > 0);
    return;
  }
  const auto& health = *static_cast<const CHealth*>(record);
  if (health.BP_Diastolic == 0 && health.BP_Systolic == 0) return;
  CountValue(health.BP_Diastolic, health.Date);
  m_sum2 += health.BP_Systolic;
}

void CChartHelper::CollectBMI(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndAverage(arg);
  const auto& health = *static_cast<const CHealth*>(record);
  // Without a height the index is infinite: such records do not count.
  if (health.Weight == 0 || !(g_currentProfile.Height > 0)) return;
  // Each record's point is the BMI its Journal line and editor show.
  const float value = static_cast<float>(ComputeShownBmi(health.Weight, g_currentProfile.Height));
  CountValue(value, health.Date);
  NoteFirstLast(value);
}

// --- Custom fields --------------------------------------------------------------------

bool CChartHelper::FindCustomValue(const std::int16_t (&ids)[4], const float (&values)[4],
                                   float& value) const {
  for (int i = 0; i < 4; ++i) {
    // An id of 0 marks an unused slot, so it never matches, even while no field is chosen. The
    // first slot that matches wins.
    if (ids[i] != 0 && ids[i] == m_nCustomFieldId) {
      value = values[i];
      return true;
    }
  }
  return false;
}

// A numeric field adds to the sum for an average; a list field counts how often each entry was
// chosen. Neither counts days.
void CChartHelper::AddCustomValue(float value) {
  if (m_bCustomFieldNumeric) {
    if (value < 0) value = 0;
    // Negative values were just raised to 0, so they too are dropped here unless zeros are to be
    // included, in which case they lower the average.
    if (value == 0 && !m_bIncludeZeroValues) return;
    m_sum += value;
    ++m_count;
    ++m_nRecords;
    return;
  }
  // The value is the index of the list entry. The clamp keeps it inside the 64 counters, so an
  // index of 70 is counted under 63.
  const int index = std::clamp(static_cast<int>(value), 0, 63);
  ++m_listCounts[index];
  ++m_count;
  ++m_nRecords;
}

void CChartHelper::EndCustom(int bucket) {
  if (m_bCustomFieldNumeric) return EndAverage(bucket);
  // A list field's point is the entry chosen most often, since an average of list indexes would
  // mean nothing: choices 2, 5 and 5 give 5.
  const int index = m_count > 0 ? FindMaxIndexOf64(m_listCounts) : -1;
  if (index < 0) return SetMissing(m_nSeriesRow, bucket);
  // A list entry's index is the point even when it is 0.
  if (!m_pChart || m_nSeriesRow < 0 || m_nSeriesRow >= m_pChart->m_series.GetSize()) return;
  CDataPointColl& points = m_pChart->m_series[m_nSeriesRow].m_points;
  if (bucket < 0 || bucket >= points.GetSize()) return;
  points[bucket].m_value = index;
  points[bucket].m_flags = 0;
}

void CChartHelper::CollectWorkoutCustomField(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndCustom(arg);
  const auto& w = *static_cast<const CWorkout*>(record);
  // The ids and values are paired by position, so both arrays have to list the slots in the same
  // order. The meal and health versions below do the same with their own fields.
  const std::int16_t ids[4] = {w.Field_Int_1, w.Field_Int_2, w.Field_Int_3, w.Field_Int_4};
  const float values[4] = {w.Field_Double_1, w.Field_Double_2, w.Field_Double_3, w.Field_Double_4};
  float value = 0;
  if (FindCustomValue(ids, values, value)) AddCustomValue(value);
}

void CChartHelper::CollectMealCustomField(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndCustom(arg);
  const auto& m = *static_cast<const CMeal*>(record);
  const std::int16_t ids[4] = {m.Custom_Field_1, m.Custom_Field_2, m.Custom_Field_3, m.Custom_Field_4};
  const float values[4] = {m.Custom_Value_1, m.Custom_Value_2, m.Custom_Value_3, m.Custom_Value_4};
  float value = 0;
  if (FindCustomValue(ids, values, value)) AddCustomValue(value);
}

void CChartHelper::CollectHealthCustomField(int step, const void* record, int arg) {
  if (step == 0) return StartBucket();
  if (step == 2) return EndCustom(arg);
  const auto& h = *static_cast<const CHealth*>(record);
  const std::int16_t ids[4] = {h.Field_Int_1, h.Field_Int_2, h.Field_Int_3, h.Field_Int_4};
  const float values[4] = {h.Field_Double_1, h.Field_Double_2, h.Field_Double_3, h.Field_Double_4};
  float value = 0;
  if (FindCustomValue(ids, values, value)) AddCustomValue(value);
}

// Walk's body is in a .cpp file, so its instances are created here for use from other source
// files. A new record type needs a line of its own.
template void CChartHelper::Walk<CWorkout>(const std::vector<CWorkout>&, Collector, int);
template void CChartHelper::Walk<CMeal>(const std::vector<CMeal>&, Collector, int);
template void CChartHelper::Walk<CHealth>(const std::vector<CHealth>&, Collector, int);
