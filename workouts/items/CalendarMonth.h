// The month of the workout calendar without a window: the 42 days around a
// month, each with its health record, meals and workouts as the calendar
// shows them (collected once per load, so drawing never reads the diary),
// the diet marks, and the calendar's geometry and hit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/Colors.h"
#include "core/profile/TrainingZones.h"
#include "core/records/Workout.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CZynDoc;

// The calendar option word (the profile's "CalendarView", default 150).
enum : int {
  kCalShowDistance = 1,
  kCalWeeklySummary = 2,
  kCalEffortColors = 4,
  kCalLongestWorkouts = 8,
  kCalHardestWorkouts = 16,
  kCalSixWeeks = 32,
  kCalWeightChange = 64,
  kCalWorkoutDuration = 128,
};
inline constexpr int kCalendarDefaultOptions = 150;

// A day's first flag word.
enum : int { kDayToday = 1, kDayInMonth = 2, kDaySelected = 4, kDayHasHealth = 8 };
// A day's second flag word.
enum : int { kDaySick = 1, kDayInDiet = 2, kDayHasHrm = 4, kDayHasMeals = 8 };

// The diet mark of a day (also its image in the face strip).
enum : int { kDietOnTarget = 9, kDietPast = 10, kDietShort = 11 };
inline constexpr COLORREF kDietEstimateTextColor = RGB(32, 64, 160);
COLORREF GetDietStateColor(int state);

// The text of a workout's row in a day: its distance in the profile's unit
// system (FormatShownDistance) with kCalShowDistance and a distance, else its
// duration.
std::string GetCalendarWorkoutText(const CWorkout& workout, int options);

// The mood that colours a day grey.
inline constexpr int kMoodSick = 4;

inline constexpr int kCalendarDays = 42;

struct SCALENDARDAY {
  CTime date;  // the day at 00:00
  int nColumn = 0, nRow = 0;
  int nDay = 0;     // day of the month
  int nFlagsA = 0;  // kDayToday ...
  BOOL bNotes = FALSE, bMarkers = FALSE, bMeasurements = FALSE;
  int nFlagsB = 0;  // kDaySick ...
  std::vector<std::unique_ptr<CWorkout>> workouts;  // the day's copies, by date
  std::vector<int> images;  // each workout's activity image (CZynDoc::GetActivityImage)
  // The times of the meals and of the health records behind the day's
  // meals and health rows, by date.
  std::vector<CTime> mealTimes, healthTimes;
  const CWorkout* pLongest = nullptr;
  const CWorkout* pHardest = nullptr;
  float fWeight = 0.0f;  // the day's last weight, 0 none
  int nMood = -1;
  float fDietWeight = 0.0f;
  COLORREF clrDietText = 0;
  int nDietState = 0;
  COLORREF clrDiet = 0;
  int nMealEnergy = 0;  // in the profile's energy unit
  std::int64_t nDuration = 0;
};

// The first day shown for the month of `date`: the start of the week (by
// firstWeekday: 0 Saturday, 1 Sunday, 2 Monday) that holds the 1st.
CTime GetCalendarFirstDay(const CTime& date, int firstWeekday);

// The weekly summary's text: with kCalWeightChange the week's weight change
// ("+" before a gain; "" for none), else the week's duration in the long
// form ("" for none).
std::string FormatWeekSummary(int options, float weightChange, std::int64_t seconds);

// The diet mark of a weight against the target of the day: on target within
// 1 %, else past or short of it in the diet's direction (dailyEnergy below 0
// is a losing diet).
int GetDietState(float weight, float target, int dailyEnergy);

class CCalendarMonth {
 public:
  CCalendarMonth();

  // Loads the 42 days around the date's month from the document's diary:
  // the selection stays when the month is the shown one and is cleared
  // otherwise.
  void Load(CZynDoc& doc, const CTime& date);
  // Deletes the day's workout copies.
  static void FreeDayItems(SCALENDARDAY& day);

  SCALENDARDAY& Day(int index) { return m_days[index]; }
  const SCALENDARDAY& Day(int index) const { return m_days[index]; }
  int GetSelected() const { return m_nSelected; }
  // Selects a day (-1 none); flags follow.
  void Select(int index);

  const CTime& GetShownDate() const { return m_shownDate; }
  const CTime& GetRangeStart() const { return m_rangeStart; }
  const CTime& GetRangeEnd() const { return m_rangeEnd; }
  const CTrainingZones& GetZones() const { return m_zones; }

 private:
  std::array<SCALENDARDAY, kCalendarDays> m_days;
  CTime m_shownDate;
  bool m_bLoaded = false;
  int m_nSelected = -1;
  CTrainingZones m_zones;
  CTime m_rangeStart, m_rangeEnd;
};

// --- Geometry -----------------------------------------------------------------

struct SCalRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  SCalRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
};

// The heights inside a day and the weekly summary strip's width: the
// designed 16-pixel band with the day's number, 19-pixel rows for the diet,
// the health record and the meals (a workout's row a pixel lower), each
// followed by a pixel's gap, and a 16-pixel strip; or what the texts drawn
// in them need in their fonts (CWorkoutCalendar measures them).
struct SCalendarMetrics {
  int band = 16;
  int row = 19;
  int strip = 16;
};

// The grid laid out in a client area of width x height.
struct SCalendarLayout {
  int nHeader = 14;
  int nRows = 5;
  float fCellWidth = 0, fCellHeight = 0;
  int nWidth = 0;  // the grid's width (the summary strip taken off)
  SCalendarMetrics metrics;

  SCalendarLayout() = default;
  SCalendarLayout(int width, int height, int header, int options, const SCalendarMetrics& metrics = {});
  SCalRect GetCellRect(int column, int row) const;
  SCalRect GetInnerRect(int column, int row) const { return GetCellRect(column, row).Inflated(-2, -2); }
  // The index of the drawn cell under the point; -1 above the grid, beside
  // it or in an undrawn week.
  int HitCell(int x, int y) const;
};

// What lies under a point of a day: kind 9 the diet row, 3 the health row,
// 0 the meals row, 2 a workout row (with the day's copy), 5 the arrow of a
// day whose workouts do not all show (16 x 16 at the inner rectangle's top
// right corner), -1 nothing.
inline constexpr int kHitNothing = -1, kHitMeals = 0, kHitWorkout = 2, kHitHealth = 3, kHitMore = 5,
                     kHitDiet = 9;
struct SCalendarHit {
  int nKind = kHitNothing;
  const CWorkout* pWorkout = nullptr;
};
SCalendarHit HitTestDay(const SCALENDARDAY& day, const SCalRect& inner, int x, int y,
                        const SCalendarMetrics& metrics = {});

// A day's rows as its cell shows them, from the band down: the diet, health
// and meal rows, then a row per workout while there is room. Where the rows
// at their height do not all fit, they close up (no line between them, each
// no higher than the room shared out, down to a text's or an icon's height)
// before any workout goes behind the cell's arrow.
struct SCalendarDayRow {
  int nKind = kHitNothing;  // kHitDiet, kHitHealth, kHitMeals or kHitWorkout
  int nWorkout = -1;        // the workout's index in the day, for kHitWorkout
  int top = 0, height = 0;  // what the row fills (a workout's line below it is the next row's)
};
struct SCalendarDayRows {
  std::vector<SCalendarDayRow> rows;
  bool bClosedUp = false;  // the rows share out a cell too low for them
  bool bHidden = false;    // workouts left out, behind the arrow
};
SCalendarDayRows LayoutDayRows(const SCALENDARDAY& day, const SCalRect& inner, const SCalendarMetrics& metrics = {});
