// The rows of the report catalogue, without a window: the four meal
// reports, "All Workouts" and one list per activity that has workouts in the
// period, and "Health Records", as the descriptors the main frame opens.
#pragma once

#include <string>
#include <vector>

#include "core/text/Period.h"
#include "core/text/Colors.h"
#include "platform/WinTypes.h"
#include "core/text/ViewDescriptors.h"
#include "workouts/items/ActivitySummaryRows.h"

class CZynDoc;

// Section bits of the catalogue's option word ("Runtime"/"ReportView"):
// bit n shows section n; bit 1 has no section.
inline constexpr int kReportFlagMeals = 1 << kSectionDiet;
inline constexpr int kReportFlagWorkouts = 1 << kSectionWorkouts;
inline constexpr int kReportFlagHealth = 1 << kSectionHealth;

// The report kinds of the catalogue's rows.
inline constexpr int kReportKindAllMeals = 0;
inline constexpr int kReportKindEnergy = 1;
inline constexpr int kReportKindDailyNutrients = 2;
inline constexpr int kReportKindNutrientSummary = 3;
inline constexpr int kReportKindHealth = 5;

inline constexpr COLORREF kReportColorMeals = RGB(255, 255, 204);
inline constexpr COLORREF kReportColorWorkouts = RGB(204, 204, 255);
inline constexpr COLORREF kReportColorHealth = RGB(255, 204, 204);

// One row of the fixed table; the table ends with section and kind -1.
struct SReportTableRow {
  int section;
  int kind;
  COLORREF color;
  const char* title;
  const char* description;  // kind 1's holds "%s" for the energy word
};
extern const SReportTableRow g_reportTable[7];

// The activities of the current profile's workouts from the period's first
// day up to (not including) its end, one entry each, by name without regard
// to case; ids and names only.
std::vector<SACTIVITYINFO> FindPeriodActivities(CZynDoc* doc, const CPeriod& period);

// The catalogue's rows for the section flags: meals, workouts (the table's
// row, then the period's activities), health records.
std::vector<SREPORTINFO> BuildReportCatalogue(CZynDoc* doc, const CPeriod& period, int sectionFlags);

// The second line of a row: the energy comparison's names the current
// profile's energy unit in lower case ("kilojoules" or "calories").
std::string GetReportRowDescription(const SREPORTINFO& row);

// The option word after a section box of the navigator panel (1585 meals,
// 1587 workouts, 1588 health records) was checked or cleared; other ids
// leave it as it is.
int ApplyReportSectionBox(int flags, int id, bool checked);
