/*
 * Turns a period type into a first second, a last second and a caption, all relative to the
 * current time. Compute settles the diet and custom types first, since they need no calendar
 * arithmetic, and sends the others through one switch that sets both ends before a shared caption
 * lookup. Callers set type, and for a custom period also from and to, before calling Compute.
 */
#include "core/text/Period.h"

#include "core/text/CalendarMath.h"
#include "core/text/DayStart.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// String ids of the captions of types 0-14, in type order.
constexpr unsigned kCaptionIds[] = {192, 193, 194, 195, 196, 197, 198, 199,
                                    200, 205, 203, 201, 204, 202, 206};

CTime DayStart(int year, int month, int day) { return CTime(year, month, day, 0, 0, 0); }

// Takes the time by value because AddDays changes its argument, so today stays intact for later
// use.
CTime MovedDays(CTime time, int days) { return AddDays(time, days); }

// The month `back` months before (year, month), as (year, month).
void MonthsBack(int& year, int& month, int back) {
  month -= back;
  // Month 3 moved back 5 gives -2, which becomes month 10 of the year before.
  while (month < 1) {
    month += 12;
    --year;
  }
}

}  // namespace

std::string GetPeriodTypeCaption(int type) {
  if (type >= 0 && type < static_cast<int>(std::size(kCaptionIds)))
    return LoadResString(kCaptionIds[type]);
  // Type 15 gets the empty text here; Compute builds its caption from the two dates.
  if (type == kPeriodFromDietStart) return LoadResString(IDS_PERIOD_FROM_DIET_START);
  return {};
}

CTime GetDayEnd(const CTime& time) {
  // Counting 86,399 seconds from the day's start misses the day's end by an
  // hour on the two daylight-saving change days.
  CTime next = GetDayStart(time);
  AddDays(next, 1);
  return next - CTimeSpan(1);
}

CPeriod::CPeriod()
    : from(CTime::GetCurrentTime()), to(from), caption(LoadResString(IDS_PERIOD_TODAY)) {}

int CPeriod::Compute() {
  if (type < 0 || type >= kPeriodTypeCount) return 0;
  // Read once, so year, month and day cannot come from different sides of midnight.
  const CTime now = CTime::GetCurrentTime();
  const int year = now.GetYear();
  const int month = now.GetMonth();
  const int day = now.GetDay();
  const CTime today = DayStart(year, month, day);
  const CTime todayEnd = GetDayEnd(today);

  // A local copy: falling back to custom leaves type at 16, so a later call tries the diet start
  // again.
  int kind = type;
  if (kind == kPeriodFromDietStart) {
    CTime start;
    if (IsDietGoalActiveOn(now) && GetDietPlanStartDate(&start)) {
      from = start;
      to = now;
      caption = GetPeriodTypeCaption(kind);
      return 1;
    }
    kind = kPeriodCustom;
  }
  if (kind == kPeriodCustom) {
    caption = FormatShortDate(from) + " - " + FormatShortDate(to);
    return 1;
  }

  switch (kind) {
    case 0:
      from = today;
      to = todayEnd;
      break;
    case 1:
    case 4: {
      const int first = g_currentProfile.PrefFirstWeekday;
      int weekday = now.GetDayOfWeek();
      AdjustWeekdayForFirstDay(weekday, first);
      from = today;
      to = todayEnd;
      // Needs weekday within first to first + 6. With first 2 and weekday 4, from moves back 2
      // days and to forward 4, seven days in all.
      if (weekday > first) AddDays(from, first - weekday);
      if (weekday < first + 6) AddDays(to, first + 6 - weekday);
      if (kind == 4) {
        AddDays(from, -7);
        AddDays(to, -7);
      }
      break;
    }
    case 2:
      from = DayStart(year, month, 1);
      to = GetDayEnd(DayStart(year, month, GetDaysInMonth(month, year)));
      break;
    case 3:
      from = DayStart(year, 1, 1);
      to = GetDayEnd(DayStart(year, 12, 31));
      break;
    case 5: {
      int y = year, m = month;
      MonthsBack(y, m, 1);
      from = DayStart(y, m, 1);
      to = GetDayEnd(DayStart(y, m, GetDaysInMonth(m, y)));
      break;
    }
    case 6:
      from = DayStart(year - 1, 1, 1);
      to = GetDayEnd(DayStart(year - 1, 12, 31));
      break;
    case 7:
      // Today is the seventh day.
      from = MovedDays(today, -6);
      to = todayEnd;
      break;
    case 8:
    case 11: {
      // The same day of the previous month, rolled over when that month is
      // shorter, and the day after it.
      int y = year, m = month;
      MonthsBack(y, m, 1);
      // On 31 March after a 28-day February, 31 February rolls to 3 March, so from is 4 March.
      from = MovedDays(DayStart(y, m, day), 1);
      to = todayEnd;
      break;
    }
    case 9:
    case 12:
    case 13: {
      int y = year, m = month;
      // The current month counts as one, so going back 2 covers three calendar months.
      MonthsBack(y, m, kind == 12 ? 2 : 5);
      from = DayStart(y, m, 1);
      to = GetDayEnd(DayStart(year, month, GetDaysInMonth(month, year)));
      break;
    }
    case 10:
    case 14:
      from = MovedDays(DayStart(year - 1, month, day), 1);
      to = todayEnd;
      break;
    default:
      return 0;
  }
  caption = GetPeriodTypeCaption(kind);
  return 1;
}
