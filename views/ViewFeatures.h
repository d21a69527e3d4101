// The views' entry points that the shell reaches through its feature table
// (shell/frame/FeatureTable.h, where each is described), and the function that
// fills the table's view slots.
#pragma once

#include "shell/frame/FeatureTable.h"

CQVBaseWnd* CreateQVSummary(CZynDoc* document);
CQVBaseWnd* CreateQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel,
                            CPNDatePickerWnd* datePicker);
CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel);
CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg* panel, CZynDoc* document);
CQVBaseWnd* CreateQVGraphListWnd(CPNGraphCurViewDlg* panel, CZynDoc* document);
CQVBaseWnd* CreateQVActivityWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock);
CQVBaseWnd* CreateQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock);
CQVBaseWnd* CreateQVMealListWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock);
CQVBaseWnd* CreateQVGraphWnd(CZynDoc* document, const SCHARTINFO& chart, const CPeriod& period,
                             const void* filter);
void SelectWorkoutAt(CQVBaseWnd* activityReport, const CTime& time);
void RefreshWorkoutNames(CQVBaseWnd* activityReport);
CTime JournalGetDate(CQVBaseWnd* journal);
void JournalSetDate(CQVBaseWnd* journal, const CTime& time);
CTime CalendarGetSelectedDate(CQVBaseWnd* calendar);

// Fills the view slots.
void RegisterViewFeatures(CFeatureTable& table);
