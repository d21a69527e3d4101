// The chart series builder: cuts a period into buckets (hours, days, weeks,
// months, quarters or years; at most 15, or the owner's maximum), reads the
// period's workouts, meals or health records once, in date order, through
// the diary's recordsets, feeds each to a collector that keeps one value per
// bucket, and writes the buckets' points, the date labels and the run's
// statistics into a chart model. Window-less: it runs and is tested without
// a display, and the views, the summary panes and the goal dialog share it.
//
// A run: the owner calls ClearSeries, sets up its series, calls one or more
// builders (each writes its own series row), then reads the statistics.
// Nothing a run does throws: a period whose dates cannot be represented ends
// the run with no data (record count 0) and a line in the trace log.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/records/AdvFilter.h"
#include "core/text/Period.h"
#include "core/records/WorkoutSet.h"
#include "platform/Time.h"

class CChartModel;
class CHealth;
class CMeal;
class CWorkout;
class CZynDoc;

// Bucket units.
inline constexpr int kBucketDay = 0;
inline constexpr int kBucketWeek = 1;
inline constexpr int kBucketMonth = 2;
inline constexpr int kBucketQuarter = 3;
inline constexpr int kBucketYear = 4;
inline constexpr int kBucketHour = 24;

// One activity's total for the per-activity charts: whole seconds or a
// distance in the preferred unit.
struct SACTIVITYDATA {
  std::int16_t nActivity = 0;
  double value = 0;
};

// Run flags.
inline constexpr int kChartFlagClearWhenEmpty = 1;  // a workout run without workouts clears the statistics
inline constexpr int kChartFlagEnergyNeed = 2;      // add the daily energy need (workout runs)
inline constexpr int kChartFlagHours = 4;           // cumulative duration in hours
inline constexpr int kChartFlagHourly = 8;          // a one-day period in 24 hourly buckets
inline constexpr int kChartFlagPerDay = 16;         // per-day values
// Bits 16-31: the distance unit of the cumulative-distance collector.
inline constexpr int MakeChartDistanceFlags(int unit) { return unit << 16; }

// A bar is read by its length from 0: the value axis of bars (grouped or
// stacked) always holds 0. The profile's "ZoomGraphs" fits the axis to the
// points only for lines and points (a weight curve).
bool ZoomsValueAxis(int chartType);
// The value axis's range and step for points from low to high: fitted to
// them (CalcAxisRange) when ZoomsValueAxis or a value is negative, bars
// widened to hold 0; else from 0 to GetAxisScale's maximum.
void FitValueAxisRange(int chartType, double low, double high, double& minimum, double& maximum,
                       double& step);

// What AlignPeriodToUnit decided.
struct SAlignedUnit {
  int unit = kBucketDay;
  int count = 0;          // buckets of that unit in the widened period
  CTime labelStart;       // where the date labels start
  bool weeksAgain = false;  // a by-week period widened to weeks after its unit
};

// Widens the period's from and to to whole units of the first unit (day,
// week, month, quarter, year) that gives at most `maximum` buckets; a period
// longer than `maximum` years is charted by year all the same. By-week
// periods (types 12-14) whose unit is not the week are widened again to
// weeks and keep the unit's start for their labels. Throws
// std::invalid_argument or std::out_of_range for dates before 1900 or beyond
// what CTime holds (the builder catches them).
SAlignedUnit AlignPeriodToUnit(CPeriod& period, int maximum);
// 23:59:59 local time on the month's last day; throws as GetMonthStart.
CTime GetMonthEnd(int year, int month);

class CChartHelper {
 public:
  // A collector: step 0 starts a bucket (record null), step 1 adds a record
  // (a CWorkout, CMeal or CHealth; arg the walk's argument), step 2 ends
  // bucket `arg` and writes its point.
  using Collector = void (CChartHelper::*)(int step, const void* record, int arg);

  explicit CChartHelper(CZynDoc* document);
  CChartHelper(CZynDoc* document, CChartModel* chart);
  CChartHelper(CZynDoc* document, CChartModel* chart, const CPeriod& period,
               const SADVFILTER* filter);
  virtual ~CChartHelper() = default;

  // Copies the period (computed again) and the filter; without a filter, no
  // conditions and only workouts with values.
  void SetPeriodAndFilter(const CPeriod& period, const SADVFILTER* filter);
  // Statistics 0; every series of the chart loses its points and its
  // show-average flag.
  void ClearSeries();
  // Starts a run: the buckets, the date labels and the effective range.
  // False (no data) when the period cannot be cut into buckets.
  bool PrepareSeries(int row, int flags);

  void BuildWorkoutSeries(int row, Collector collector, int flags);
  // Over workouts the caller read (date order); only those dated from the
  // effective start's day on are counted.
  void BuildWorkoutSeriesFrom(int flags, int row, const std::vector<CWorkout>& workouts,
                              Collector collector);
  void BuildMealSeries(int row, Collector collector, int flags, int argument);
  void BuildMealSeriesFrom(std::vector<CMeal>& meals, Collector collector);
  void BuildHealthSeries(int row, Collector collector, int flags);
  // The health records of the effective period, in date order.
  std::vector<CHealth> ReadHealthInRange();
  // The builders of single chart kinds (views/chart/ChartKindBuilders.cpp).
  // Energy per hour of day over the period's own days: 24 points and 13
  // labels "0", "2" ... "24".
  void BuildHourlyEnergySeries();
  // One point per series 0-2: the shares of carbohydrate, protein and fat
  // in the energy of the period's meals, in percent.
  void BuildMacroShareSeries();
  // One series per meal-schedule entry (1-9 entries, else a message and
  // nothing built) with its share of the energy, the planned share in the
  // point's flags; an "Other" series for meals of unscheduled types.
  void BuildMealScheduleSeries();
  // Body measurement 0-9, averaged per bucket.
  void BuildBodyMeasurementSeries(int index);
  // A blood marker: a row of the marker table, or 0x80000000 + the id of a
  // user marker; averaged per bucket, a one-day period by the hour. A
  // built-in marker's values are drawn in the unit its newest value of the
  // period was typed in (m_markerUnit), older values of another unit
  // converted into it.
  void BuildMarkerSeries(int marker);
  // Per activity, largest first: hours, or the distance in the preferred
  // unit (activities with a distance only); the labels carry the ids.
  void BuildActivityDurationSeries();
  void BuildActivityDistanceSeries();

  // Fits the value axis to the points (FitValueAxisRange by the chart's
  // type; ten divisions, the fine table).
  void ScaleValueAxis();
  // The instants each bucket of the last PrepareSeries reads, [start, end),
  // cut to the effective range.
  std::vector<std::pair<CTime, CTime>> GetBucketRanges() const;

  // --- Collectors ---
  void CollectMealEnergy(int step, const void* record, int arg);
  void CollectMealPoints(int step, const void* record, int arg);
  void CollectMealWater(int step, const void* record, int arg);
  void CollectMealNutrient(int step, const void* record, int arg);
  void CollectMealCustomField(int step, const void* record, int arg);
  void CollectWorkoutEnergy(int step, const void* record, int arg);
  void CountWorkouts(int step, const void* record, int arg);
  void CollectWorkoutHours(int step, const void* record, int arg);
  void CollectWorkoutDuration(int step, const void* record, int arg);
  void CollectWorkoutIntensity(int step, const void* record, int arg);
  void CollectZoneExertionEnergy(int step, const void* record, int arg);
  void CollectWorkoutHeartRate(int step, const void* record, int arg);
  void CollectWorkoutDistance(int step, const void* record, int arg);
  void CollectCumulativeDistance(int step, const void* record, int arg);
  void CollectWorkoutPace(int step, const void* record, int arg);
  void CollectWorkoutAscent(int step, const void* record, int arg);
  void CollectWeightLifted(int step, const void* record, int arg);
  void CollectWorkoutTemperature(int step, const void* record, int arg);
  void CollectWorkoutCustomField(int step, const void* record, int arg);
  void CollectBodyWeight(int step, const void* record, int arg);
  void CollectBodyFat(int step, const void* record, int arg);
  void CollectRestingHeartRate(int step, const void* record, int arg);
  void CollectSleep(int step, const void* record, int arg);
  void CollectBloodPressure(int step, const void* record, int arg);
  void CollectBMI(int step, const void* record, int arg);
  void CollectHealthCustomField(int step, const void* record, int arg);
  // arg: the measurement index; the marker id.
  void CollectBodyMeasurement(int step, const void* record, int arg);
  void CollectMarker(int step, const void* record, int arg);

  // --- State (the owners read and set it directly) ---
  CZynDoc* m_pDoc = nullptr;
  CChartModel* m_pChart = nullptr;
  int m_nMaxBuckets = 15;
  int m_nSeriesRow = 0;
  int m_nFlags = 0;
  CPeriod m_period;
  SADVFILTER m_filter{};
  int m_nDays = 0;
  int m_nRecords = 0;
  float m_fTotal = 0;
  int m_markerUnit = 0;  // the unit index of a built-in marker's series
  float m_fFirst = 0;
  float m_fLast = 0;
  int m_nBuckets = 0;
  float m_fDaysPerBucket = 0;
  int m_nCustomFieldId = 0;
  int m_bCustomFieldNumeric = 1;
  int m_bIncludeZeroValues = 0;
  CPeriod m_alignedPeriod;
  int m_nBucketUnit = kBucketDay;
  CTime m_effectiveFrom;
  CTime m_effectiveTo;  // records are read while their date is before it

 private:
  void InitFilter(const SADVFILTER* filter);
  bool ComputeBuckets();
  void PutDateLabels(int unit, int count, const CTime& start);
  // Sizes every series to the bucket count, keeping existing points.
  void SizeSeries();
  // The end of bucket j (before the effective-end clamp).
  CTime GetBucketEnd(int j) const;
  void BuildActivitySeries(bool distance);
  // The workout columns the collector (and the filter) read of a row.
  std::uint64_t WorkoutColumnsFor(Collector collector) const;
  template <class Record>
  void Walk(const std::vector<Record>& records, Collector collector, int argument);
  // The need of the bucket's days from `firstDay` (the profile's first day;
  // invalid: every day) up to today.
  void AddEnergyNeed(int bucket, const CTime& start, const CTime& end, const CTime& firstDay, float& weight);
  // Room for the records of the effective period at `perDay` a day.
  std::size_t ExpectedRecords(int perDay) const;
  // The sets of the walked workouts, read in one walk for a collector that
  // needs them (by the workout's moment); empty otherwise.
  std::unordered_map<std::int64_t, std::vector<CWorkoutSet>> m_periodSets;

  // Writing points.
  void SetPoint(int row, int bucket, double value, bool present);
  void SetMissing(int row, int bucket) { SetPoint(row, bucket, 0, false); }
  // A sum collector's end: per-day with flag 16, else the sum; the total
  // grows by the sum.
  void EndSum(int bucket);
  void EndAverage(int bucket);
  void NoteFirstLast(float value);
  void StartBucket();
  // A counted record of a sum or average collector.
  void CountValue(double value, const CTime& date);
  void CountDay(const CTime& date);
  void AddCustomValue(float value);
  void EndCustom(int bucket);
  bool FindCustomValue(const std::int16_t (&ids)[4], const float (&values)[4], float& value) const;

  // The collectors' running values: reset at step 0 (the running totals at
  // the start of a run).
  double m_sum = 0, m_sum2 = 0, m_sum3 = 0;
  int m_count = 0, m_count2 = 0, m_count3 = 0;
  int m_distinctDays = 0;
  std::int64_t m_lastDayKey = -1;
  double m_running = 0;
  int m_listCounts[64] = {};
  // Walk state.
  CTime m_bucketStart;
};
