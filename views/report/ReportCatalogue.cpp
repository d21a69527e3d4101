#include "views/report/ReportCatalogue.h"

#include <algorithm>
#include <cstdio>

#include "core/text/TextHelpers.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

const SReportTableRow g_reportTable[7] = {
    {kSectionDiet, kReportKindAllMeals, kReportColorMeals, "All Meals", "List of your meals."},
    {kSectionDiet, kReportKindEnergy, kReportColorMeals, "Calorie Intake and Expenditure",
     "Comparison between the %s you consumed vs burned, per day."},
    {kSectionDiet, kReportKindDailyNutrients, kReportColorMeals, "Daily Nutrients",
     "Daily nutrients consumption, per day."},
    {kSectionDiet, kReportKindNutrientSummary, kReportColorMeals, "Nutrient Summary",
     "Average nutrient consumption summary, per nutrient."},
    {kSectionWorkouts, kReportKindActivity, kReportColorWorkouts, "All Workouts",
     "List of your workouts."},
    {kSectionHealth, kReportKindHealth, kReportColorHealth, "Health Records", "List of your health records."},
    {-1, -1, 0, nullptr, nullptr},
};

namespace {

SREPORTINFO FromTable(const SReportTableRow& row) {
  SREPORTINFO report;
  report.nSection = row.section;
  report.nReport = row.kind;
  report.nParam = 0;
  report.strTitle = row.title;
  report.strDesc = row.description;
  report.color = row.color;
  return report;
}

// The table's rows of one section; `next` walks on from where the previous
// section stopped, as the table lists the sections in the catalogue's order.
void AddTableRows(std::vector<SREPORTINFO>& rows, const SReportTableRow*& next, int section, bool shown) {
  for (; next->section == section; ++next)
    if (shown) rows.push_back(FromTable(*next));
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string FormatWithText(const std::string& format, const std::string& text) {
  // The format is one of the table's, with a single "%s".
  const std::size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + text + format.substr(at + 2);
}

}  // namespace

std::vector<SACTIVITYINFO> FindPeriodActivities(CZynDoc* doc, const CPeriod& period) {
  std::vector<SACTIVITYINFO> activities;
  if (!doc) return activities;
  CWorkoutRS& rs = doc->m_WorkoutRS;
  CWorkout workout;
  for (BOOL found = rs.FindFirstWorkoutFromDay(period.from, workout); found && workout.Date < period.to;
       found = rs.ReadWorkoutByDateNext(workout)) {
    // Kept in id order while it is built: one entry per activity.
    auto at = std::find_if(activities.begin(), activities.end(),
                           [&](const SACTIVITYINFO& entry) { return entry.nActivity >= workout.Activity; });
    if (at != activities.end() && at->nActivity == workout.Activity) continue;
    SACTIVITYINFO entry;
    entry.nActivity = workout.Activity;
    activities.insert(at, entry);
  }
  rs.Close();
  for (SACTIVITYINFO& entry : activities) entry.strName = doc->GetActivityName(entry.nActivity);
  std::stable_sort(activities.begin(), activities.end(), [](const SACTIVITYINFO& a, const SACTIVITYINFO& b) {
    return CompareNoCase(a.strName, b.strName) < 0;
  });
  return activities;
}

std::vector<SREPORTINFO> BuildReportCatalogue(CZynDoc* doc, const CPeriod& period, int sectionFlags) {
  std::vector<SREPORTINFO> rows;
  const SReportTableRow* next = g_reportTable;
  AddTableRows(rows, next, kSectionDiet, (sectionFlags & kReportFlagMeals) != 0);
  const bool workouts = (sectionFlags & kReportFlagWorkouts) != 0;
  AddTableRows(rows, next, kSectionWorkouts, workouts);
  if (workouts) {
    for (const SACTIVITYINFO& activity : FindPeriodActivities(doc, period)) {
      SREPORTINFO report;
      report.nSection = kSectionWorkouts;
      report.nReport = kReportKindActivity;
      report.nParam = activity.nActivity;
      report.strTitle = activity.strName;
      report.strDesc = FormatWithText("List of %s workouts", activity.strName);
      report.color = kReportColorWorkouts;
      rows.push_back(std::move(report));
    }
  }
  AddTableRows(rows, next, kSectionHealth, (sectionFlags & kReportFlagHealth) != 0);
  return rows;
}

std::string GetReportRowDescription(const SREPORTINFO& row) {
  if (row.nSection != kSectionDiet || row.nReport != kReportKindEnergy) return row.strDesc;
  const std::string word = LoadResString(g_currentProfile.EnergyUnit == 1 ? IDS_KILOJOULES : IDS_CALORIES);
  return FormatWithText(row.strDesc, Lower(word));
}

int ApplyReportSectionBox(int flags, int id, bool checked) {
  const int bit = id - 1585;
  if (bit < 0 || bit > 3) return flags;
  return checked ? flags | (1 << bit) : flags & ~(1 << bit);
}
