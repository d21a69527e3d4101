// A reporting period: its type, the first and last second it covers and the
// caption shown on period buttons and printed subtitles, computed from the
// type relative to today. Types:
//   -1 none             0 today              1 this week
//    2 this month        3 this year          4 last week
//    5 last month        6 last year          7 past 7 days
//    8 past 30 days      9 past 6 months     10 past 12 months
//   11 past 30 days (by week)   12 past 3 months (by week)
//   13 past 6 months (by week)  14 past 12 months (by week)
//   15 custom (from and to as set)   16 from the start of the diet goal
// The by-week types cover the days of their plain twins; the views group
// them by week.
#pragma once

#include <string>

#include "platform/Time.h"

inline constexpr int kPeriodNone = -1;
inline constexpr int kPeriodToday = 0;
inline constexpr int kPeriodPast30Days = 8;
inline constexpr int kPeriodCustom = 15;
inline constexpr int kPeriodFromDietStart = 16;
inline constexpr int kPeriodTypeCount = 17;

class CPeriod {
 public:
  // Type 0, from = to = now, caption "Today"; not computed.
  CPeriod();

  // Sets from, to and caption by the type, relative to today and the
  // current profile's first weekday. Every period but type 16 ends at
  // 23:59:59 local time of its last day, also on daylight-saving change
  // days. Type 16 without an active diet goal is computed as type 15. Type
  // -1 (or an unknown type) changes nothing and gives 0; else 1.
  int Compute();

  int type = kPeriodToday;
  CTime from;
  CTime to;
  std::string caption;
};

// The caption of a type 0-14 or 16 from the string table; "" for others.
std::string GetPeriodTypeCaption(int type);
// 23:59:59 local time of the time's day (the next day's start less a second).
CTime GetDayEnd(const CTime& time);
