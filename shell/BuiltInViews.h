// The views and dialogs of the later subsystems that the shell creates or
// runs, one function each, named after the class. A view's function makes
// the view (its window not yet created) and returns it as a CQVBaseWnd the
// caller owns through its CQuickView; a dialog's function runs the dialog
// and returns its result. Until a subsystem brings the real class, the
// functions are defined by stand-ins in shell/placeholders.
#pragma once

class CQVBaseWnd;
class CZynDoc;
class CPNDatePickerWnd;
class CPNJournalCurViewDlg;
class CPNCalendarCurViewDlg;
class CPNReportCurViewDlg;
class CPNGraphCurViewDlg;

// The summary dashboard (view kind 0).
CQVBaseWnd* CreateQVSummary(CZynDoc* document);
// The day journal (kind 9), with its option panel and the navigator's date
// picker.
CQVBaseWnd* CreateQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel,
                            CPNDatePickerWnd* datePicker);
// The calendar (kind 3), with its option panel.
CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel);
// The report catalogue "Report" (kind 7), with the report tree's panel.
CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg* panel, CZynDoc* document);
// The chart catalogue "Charts" (kind 7), with the chart tree's panel.
CQVBaseWnd* CreateQVGraphListWnd(CPNGraphCurViewDlg* panel, CZynDoc* document);

// --- Dialogs. Each runs its dialog modally and returns its result (IDOK,
// IDCANCEL, or kWizardFinish for a wizard). ---

class wxWindow;

// The result of a wizard that ended with Finish.
inline constexpr int kWizardFinish = 12325;

// The welcome wizard. firstRun: the program's first profile (else a profile
// added later). It fills the current profile's name and personal values;
// on Finish *handheldSync tells whether the profile is to become the
// handheld-sync profile (may be null).
int RunWelcomeWizard(wxWindow* parent, bool firstRun, bool* handheldSync);
// The profile's personal data (height, weight, birth year, units...).
int RunMyProfileDlg(wxWindow* parent);
