// The editors' Print buttons reach the record printouts through the
// registrations they declare (diet/ and workouts/ do not include views/):
// the views register the three printers when the program starts.
#include <wx/window.h>

#include <vector>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/system/TraceLog.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/health/DailyHealthDlg.h"
#include "views/PrintHelper.h"
#include "workouts/WorkoutServices.h"

void RegisterRecordPrinters() {
  CDailyHealthDlg::SetPrintFunction([](CZynDoc* doc, const CHealth& record) {
    RunTracingExceptions("health print", [&] {
      CHealthPrintHelper helper(doc);
      helper.SetParent(wxGetActiveWindow());
      helper.PrintRecord(record);
    });
  });
  CDailyMealDlg::SetPrintFunction(
      [](wxWindow* parent, CZynDoc* doc, const CMeal& meal, const std::vector<CMealItem>* items) {
        RunTracingExceptions("meal print", [&] {
          CMealPrintHelper helper(doc);
          helper.SetParent(parent);
          if (items && !items->empty())
            helper.PrintRecordWithDetails(meal, *items);
          else
            helper.PrintRecord(meal);
        });
      });
  RegisterWorkoutPrinter([](wxWindow* parent, CZynDoc& doc, const CWorkout& workout,
                            const std::vector<CWorkoutSet>* sets) {
    RunTracingExceptions("workout print", [&] {
      CWorkoutPrintHelper helper(&doc);
      helper.SetParent(parent);
      if (sets && !sets->empty())
        helper.PrintRecordWithDetails(workout, *sets);
      else
        helper.PrintRecord(workout);
    });
  });
}
