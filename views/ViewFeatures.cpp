#include "views/ViewFeatures.h"

void RegisterViewFeatures(CFeatureTable& table) {
  table.createQVSummary = &CreateQVSummary;
  table.createQVJournal = &CreateQVJournal;
  table.createQVCalendar = &CreateQVCalendar;
  table.createQVReportListWnd = &CreateQVReportListWnd;
  table.createQVGraphListWnd = &CreateQVGraphListWnd;
  table.createQVActivityWnd = &CreateQVActivityWnd;
  table.createQVHealthListWnd = &CreateQVHealthListWnd;
  table.createQVMealListWnd = &CreateQVMealListWnd;
  table.createQVGraphWnd = &CreateQVGraphWnd;
  table.selectWorkoutAt = &SelectWorkoutAt;
  table.refreshWorkoutNames = &RefreshWorkoutNames;
  table.journalGetDate = &JournalGetDate;
  table.journalSetDate = &JournalSetDate;
  table.calendarGetSelectedDate = &CalendarGetSelectedDate;
}
