// What identifies a report view and a chart view, and under which key such a
// view is saved per profile, without a window (the views' headless folders
// build these rows too). "Type" packs section << 24 | kind << 16 |
// parameter, the parameter as an unsigned 16-bit number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

// Report sections (also the category items of the trees, by number).
inline constexpr int kSectionDiet = 0;
inline constexpr int kSectionWorkouts = 2;
inline constexpr int kSectionHealth = 3;
inline constexpr int kSectionCount = 7;
// The per-activity workouts list.
inline constexpr int kReportKindActivity = 4;
// The colour of an activity report opened by drill-down.
inline constexpr COLORREF kActivityReportColor = 0xFFCCCC;
// The filter block of the report views (its meaning is theirs).
inline constexpr std::size_t kReportFilterSize = 88;

struct SREPORTINFO {
  std::int32_t nSection = 0;  // 0 diet, 2 workouts, 3 health
  std::int32_t nReport = 0;   // which report of the section
  std::int16_t nParam = 0;    // an activity id for the per-activity list; 0 all
  std::string strTitle;
  std::string strDesc;
  COLORREF color = 0;
};

struct SCHARTINFO {
  std::int32_t nSection = 0;
  std::int32_t nChart = 0;
  std::int16_t nParam = 0;
  std::string strTitle;
  std::string strDesc;
  COLORREF colorBkgnd = 0;
  COLORREF colorSeries = 0;
  std::int32_t nCustomFieldId = 0;
};

DWORD PackViewType(int section, int kind, std::int16_t param);
void UnpackViewType(DWORD type, std::int32_t& section, std::int32_t& kind, std::int16_t& param);

// Two charts are one view when section and kind agree and, for the kinds
// that chart a custom field (7, 25, 26, 27), the field too.
bool IsSameChart(const SCHARTINFO& a, const SCHARTINFO& b);
