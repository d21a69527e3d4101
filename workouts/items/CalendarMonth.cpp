/*
 * Gathers the diary around a month into 42 day entries and works out where each day and its rows
 * lie in the grid. Load walks three record sets, read by date, beside the days in one pass,
 * deriving the diet mark of a day once its health records are in. The geometry reads no diary:
 * SCalendarLayout maps between cells and points, LayoutDayRows places the rows inside a cell, and
 * HitTestDay asks LayoutDayRows again, so a hit agrees with the rows only for the same rectangle
 * and metrics. Workout pointers handed out belong to the day entries and end with the next Load.
 */
#include "workouts/items/CalendarMonth.h"

#include <algorithm>
#include <cmath>

#include "core/text/CalendarMath.h"
#include "core/text/DayStart.h"
#include "core/food/EnergyNeed.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/Clock.h"

// State 0, which a day outside the diet keeps, falls to the default and gives 0.
COLORREF GetDietStateColor(int state) {
  switch (state) {
    case kDietOnTarget: return RGB(51, 204, 153);
    case kDietPast: return RGB(255, 255, 128);
    case kDietShort: return RGB(204, 51, 51);
    default: return 0;
  }
}

// Weekdays count from 1 for Sunday to 7 for Saturday, so the plain difference leaves 0..6 in two
// cases. With Monday first (2), a 1st on Sunday gives 1 - 2 = -1, which means 6 days back; with
// Saturday first (0), a 1st on Saturday gives 7, which means none.
CTime GetCalendarFirstDay(const CTime& date, int firstWeekday) {
  const CTime first(date.GetYear(), date.GetMonth(), 1, 12, 0, 0);
  int offset = first.GetDayOfWeek() - firstWeekday;
  if (offset < 0) offset = 6;
  if (offset > 6) offset = 0;
  CTime day(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
  return AddDays(day, -offset);
}

std::string FormatWeekSummary(int options, float weightChange, std::int64_t seconds) {
  if (options & kCalWeightChange)
    return weightChange == 0.0f ? std::string() : (weightChange > 0 ? "+" : "") + FormatBodyWeight(weightChange);
  // A clock even below an hour, with the seconds when the profile shows them.
  return seconds == 0 ? std::string() : FormatWorkoutDuration(CTimeSpan(seconds));
}

// Example for a target of 80: 80.5 is on target either way. At 82 a losing diet (dailyEnergy below
// 0) is short of it and a gaining one past it; at 78 it is the reverse. A dailyEnergy of 0 counts
// as gaining.
int GetDietState(float weight, float target, int dailyEnergy) {
  if (weight >= target - 0.01f * target && weight <= target + 0.01f * target) return kDietOnTarget;
  if (dailyEnergy >= 0) return weight >= target ? kDietPast : kDietShort;
  return weight < target ? kDietPast : kDietShort;
}

CCalendarMonth::CCalendarMonth() = default;

// pLongest and pHardest point into the workouts' copies, so they must be cleared together with
// them.
void CCalendarMonth::FreeDayItems(SCALENDARDAY& day) {
  day.workouts.clear();
  day.images.clear();
  day.pLongest = day.pHardest = nullptr;
}

// An index outside the 42 days selects nothing. The old day's flag goes first, so selecting the
// same day twice leaves it set.
void CCalendarMonth::Select(int index) {
  if (m_nSelected >= 0) m_days[m_nSelected].nFlagsA &= ~kDaySelected;
  m_nSelected = index >= 0 && index < kCalendarDays ? index : -1;
  if (m_nSelected >= 0) m_days[m_nSelected].nFlagsA |= kDaySelected;
}

void CCalendarMonth::Load(CZynDoc& doc, const CTime& date) {
  // The selection is an index into the grid, which means another date once the month changes. The
  // comparison has to come before m_shownDate is overwritten.
  if (!m_bLoaded || date.GetMonth() != m_shownDate.GetMonth() || date.GetYear() != m_shownDate.GetYear())
    m_nSelected = -1;
  m_bLoaded = true;
  m_shownDate = date;
  // Cut to midnight, because the days below are compared with it for equality.
  const CTime today = GetDayStart(CTime(ClockNow()));

  for (int i = 0; i < kCalendarDays; ++i) {
    SCALENDARDAY& day = m_days[i];
    FreeDayItems(day);
    // The reset also drops kDaySelected, which is why Load ends by selecting again.
    day = SCALENDARDAY();
    day.nColumn = i % 7;
    day.nRow = i / 7;
  }

  const SDIETGOALS goals = GetDietGoals();
  GetTrainingZones(m_zones);

  m_rangeStart = GetCalendarFirstDay(date, g_currentProfile.PrefFirstWeekday);
  // The end is midnight of the calendar day 42 days on (never 42 x 24 hours,
  // which ends an hour early when the range holds the end of summer time).
  CTime end = m_rangeStart;
  m_rangeEnd = AddDays(end, kCalendarDays);

  CWorkout workout;
  CHealth health;
  CMeal meal;
  // Each flag says whether its record variable holds a record not yet given to a day.
  bool haveWorkout = doc.m_WorkoutRS.FindFirstWorkoutFromDay(m_rangeStart, workout) != FALSE;
  bool haveHealth = doc.m_HealthRS.FindFirstHealthFromDay(m_rangeStart, health) != FALSE;
  bool haveMeal = doc.m_MealRS.FindFirstMealFromDay(m_rangeStart, meal) != FALSE;

  // The three record sets advance in step with the days. A record dated at or after the day's end
  // stops its loop and stays in its variable for a later day, so no record is read twice.
  for (int i = 0; i < kCalendarDays; ++i) {
    SCALENDARDAY& day = m_days[i];
    CTime start = m_rangeStart;
    // AddDays moves the variable it is given, so start and next each begin as a copy of
    // m_rangeStart. Day i's next equals day i + 1's start, leaving no gap between days.
    AddDays(start, i);
    CTime next = m_rangeStart;
    AddDays(next, i + 1);
    day.date = start;
    day.nDay = start.GetDay();
    if (start == today) day.nFlagsA |= kDayToday;
    if (start.GetMonth() == date.GetMonth() && start.GetYear() == date.GetYear()) day.nFlagsA |= kDayInMonth;
    // Days after today get no diet mark, even while the goal is still running.
    if (IsDietGoalActiveOn(start) && start <= today) day.nFlagsB |= kDayInDiet;

    // Workouts of the day whose activity passes the filter.
    while (haveWorkout && workout.Date < next) {
      // A workout failing the filter is still read past, but adds nothing to the day's list,
      // duration or flags.
      if (workout.Date >= start && doc.IsActivityInFilter(workout.Activity)) {
        // Each copy has its own allocation, so pLongest and pHardest stay valid while the vector
        // grows and while workout is overwritten by the next read.
        day.workouts.push_back(std::make_unique<CWorkout>(workout));
        const CWorkout* copy = day.workouts.back().get();
        day.images.push_back(doc.GetActivityImage(copy->Activity, nullptr));
        const std::int64_t longest = day.pLongest ? day.pLongest->Duration.GetTotalSeconds() : 0;
        if (copy->Duration.GetTotalSeconds() > longest) day.pLongest = copy;
        // The lowest exertion from 0 to 4 wins and the earlier workout keeps a tie. Other values
        // are ignored, so pHardest can stay null on a day with workouts.
        if (copy->Exertion >= 0 && copy->Exertion < 5 && (!day.pHardest || copy->Exertion < day.pHardest->Exertion))
          day.pHardest = copy;
        day.nDuration += copy->Duration.GetTotalSeconds();
        if (copy->HasHeartRateFile()) day.nFlagsB |= kDayHasHrm;
      }
      haveWorkout = doc.m_WorkoutRS.ReadWorkoutByDateNext(workout) != FALSE;
    }
    // Workouts of zero length never beat the starting 0 above; the first one then stands in, so a
    // day with workouts always has a pLongest.
    if (!day.workouts.empty() && !day.pLongest) day.pLongest = day.workouts.front().get();

    // Health records (one holding only a calorie intake counts as none).
    bool weighed = false;
    while (haveHealth && health.Date < next) {
      if (health.Date >= start && !health.IsEmpty(TRUE)) {
        day.nFlagsA |= kDayHasHealth;
        day.healthTimes.push_back(health.Date);
        // Records come by date, so the last weight above 0 stands; a record without one does not
        // erase it.
        if (health.Weight > 0) {
          day.fWeight = health.Weight;
          weighed = true;
        }
        if (health.Mood != -1) day.nMood = health.Mood;
        if (!health.Notes.empty()) day.bNotes = TRUE;
        if (!health.Blood_Markers.empty()) day.bMarkers = TRUE;
        if (!health.Body_Measurements.empty()) day.bMeasurements = TRUE;
        // Unlike nMood, which a later record replaces, this flag stays once any record of the day
        // sets it.
        if (health.Mood == kMoodSick) day.nFlagsB |= kDaySick;
      }
      haveHealth = doc.m_HealthRS.ReadHealthByDateNext(health) != FALSE;
    }

    // Needs the day's weight, so it must follow the health loop.
    if (day.nFlagsB & kDayInDiet) {
      day.fDietWeight = weighed ? day.fWeight : 0.0f;
      day.clrDietText = 0;
      const float target = GetDietGoalWeightOnDate(start);
      // Without a weighing that day the trend since the diet's start is used, or the goal's
      // starting weight if there is no trend, and the text colour marks the figure as an estimate.
      if (day.fDietWeight == 0.0f) {
        float trend = 0.0f;
        if (!CalcWeightTrend(start, CTime(static_cast<std::int64_t>(goals.nStartDate)), trend))
          trend = goals.fStartWeight;
        day.fDietWeight = trend;
        day.clrDietText = kDietEstimateTextColor;
      }
      day.nDietState = GetDietState(day.fDietWeight, target, goals.nDailyEnergy);
      day.clrDiet = GetDietStateColor(day.nDietState);
    }

    CMealEnergyTotal mealEnergy;
    while (haveMeal && meal.Date < next) {
      if (meal.Date >= start) {
        day.nFlagsB |= kDayHasMeals;
        day.mealTimes.push_back(meal.Date);
        mealEnergy.Add(meal, g_currentProfile.EnergyUnit);
        // Replaced rather than added to: mealEnergy already holds the day's running total.
        day.nMealEnergy = mealEnergy.Rounded();
      }
      haveMeal = doc.m_MealRS.ReadMealByDateNext(meal) != FALSE;
    }
  }
  doc.m_WorkoutRS.Close();
  doc.m_HealthRS.Close();
  doc.m_MealRS.Close();
  // Puts the flag back on the kept selection, since the days were reset above.
  Select(m_nSelected);
}

// --- Geometry -----------------------------------------------------------------

SCalendarLayout::SCalendarLayout(int width, int height, int header, int options, const SCalendarMetrics& sizes)
    : nHeader(header), nRows(options & kCalSixWeeks ? 6 : 5), metrics(sizes) {
  nWidth = width - (options & kCalWeeklySummary ? metrics.strip : 0);
  // Cell sizes stay fractional so that rounding errors do not add up across the grid: 484 pixels
  // over 7 columns give 69.14 each.
  fCellHeight = static_cast<float>(height - header) / nRows;
  fCellWidth = static_cast<float>(nWidth) / 7;
}

// Edges are rounded from the grid's origin. With cells 69.14 wide, column 0 ends before pixel 69
// and column 1 starts at 70, leaving one pixel for the line between them; rows meet without such a
// pixel.
SCalRect SCalendarLayout::GetCellRect(int column, int row) const {
  SCalRect rect;
  rect.left = static_cast<int>(std::lround(column * fCellWidth)) + (column > 0 ? 1 : 0);
  rect.top = static_cast<int>(std::lround(row * fCellHeight)) + nHeader;
  rect.right = static_cast<int>(std::lround((column + 1) * fCellWidth));
  rect.bottom = static_cast<int>(std::lround((row + 1) * fCellHeight)) + nHeader;
  return rect;
}

// Negative x is refused first because the cast truncates toward zero and would turn -5 into column
// 0. The pixel between two columns still counts as a cell here, though GetCellRect leaves it out.
int SCalendarLayout::HitCell(int x, int y) const {
  if (y < nHeader || x < 0 || fCellWidth <= 0 || fCellHeight <= 0) return -1;
  const int column = static_cast<int>(x / fCellWidth);
  const int row = static_cast<int>((y - nHeader) / fCellHeight);
  if (column > 6 || row >= nRows) return -1;
  return row * 7 + column;
}

SCalendarDayRows LayoutDayRows(const SCALENDARDAY& day, const SCalRect& inner, const SCalendarMetrics& metrics) {
  SCalendarDayRows layout;
  std::vector<int> kinds;
  if (day.nFlagsB & kDayInDiet) kinds.push_back(kHitDiet);
  if (day.nFlagsA & kDayHasHealth) kinds.push_back(kHitHealth);
  if (day.nFlagsB & kDayHasMeals) kinds.push_back(kHitMeals);
  const int fixed = static_cast<int>(kinds.size());
  const int workouts = static_cast<int>(day.workouts.size());
  const int first = inner.top + metrics.band;
  // At their height the diet, health and meal rows are a line apart and a
  // workout's row keeps a line below it; the last workout's line must fall
  // inside the cell.
  int pitch = metrics.row, gap = 1, line = 1;
  // This is the same limit as the test in the workout loop, so workouts can only be hidden after
  // closing up. With the default metrics, inner.top 0, two fixed rows and two workouts, the sum is
  // 16 + 40 + 38 = 94: a bottom of 100 keeps full height, 80 closes up.
  if (workouts > 0 && first + fixed * (metrics.row + 1) + workouts * metrics.row >= inner.bottom) {
    // Closed up: the room shared out among every row, no line between any
    // two, and no row lower than its text (a row is 4 pixels higher than its
    // font's line) or a 16-pixel icon.
    const int least = std::max(16, metrics.row - 4);
    // The divisor is above 0 because workouts is. For a bottom of 80 the share is 64 / 4 = 16 and
    // all four rows fit; for 70 it is 13, raised to 16, and the second workout is hidden.
    // std::clamp requires metrics.row to be at least 16.
    const int share = (inner.bottom - first) / (fixed + workouts);
    pitch = std::clamp(share, least, metrics.row);
    gap = 0;
    line = 0;
    layout.bClosedUp = true;
  }
  int top = first;
  for (const int kind : kinds) {
    layout.rows.push_back({kind, -1, top, pitch});
    top += pitch + gap;
  }
  for (int i = 0; i < workouts; ++i) {
    if (top + pitch + line > inner.bottom) {
      layout.bHidden = true;
      break;
    }
    layout.rows.push_back({kHitWorkout, i, top, pitch - line});
    top += pitch;
  }
  return layout;
}

SCalendarHit HitTestDay(const SCALENDARDAY& day, const SCalRect& inner, int x, int y,
                        const SCalendarMetrics& metrics) {
  SCalendarHit hit;
  if (x < inner.left || x >= inner.right) return hit;
  const SCalendarDayRows layout = LayoutDayRows(day, inner, metrics);
  // Tested before the rows, so the arrow wins wherever the two overlap.
  if (layout.bHidden && x >= inner.right - 16 && y >= inner.top && y < inner.top + 16) {
    hit.nKind = kHitMore;
    return hit;
  }
  for (const SCalendarDayRow& row : layout.rows) {
    if (y < row.top || y >= row.top + row.height) continue;
    hit.nKind = row.nKind;
    if (row.nKind == kHitWorkout) hit.pWorkout = day.workouts[row.nWorkout].get();
    break;
  }
  return hit;
}

std::string GetCalendarWorkoutText(const CWorkout& workout, int options) {
  return (options & kCalShowDistance) && workout.Distance > 0
             ? FormatShownDistance(workout.Distance, workout.Distance_Unit)
             : FormatWorkoutDuration(workout.Duration);
}
