// The record commands the quick views and the main frame share: add, edit,
// cut, copy, paste and delete meals, workouts and health records.
#include <vector>

#include "core/text/CalendarMath.h"
#include "core/food/EnergyNeed.h"
#include "core/food/FoodHelpers.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "platform/Clipboard.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickViewHost.h"

namespace {

constexpr char kClipboardFailed[] = "The record could not be placed on the clipboard.";

wxWindow* DialogParent(CQVBaseWnd* view) {
  IQuickViewHost* host = GetQuickViewHost();
  if (host && host->GetMainWindow()) return host->GetMainWindow();
  // A view whose window was never made cannot own a dialog.
  return view && view->IsCreated() ? view : nullptr;
}

CMainFrame* MainFrame() {
  IQuickViewHost* host = GetQuickViewHost();
  return host ? dynamic_cast<CMainFrame*>(host->GetMainWindow()) : nullptr;
}

CZynDoc* DocumentOf(CQVBaseWnd* view) {
  if (view && view->GetDocument()) return view->GetDocument();
  CMainFrame* frame = MainFrame();
  return frame ? &frame->GetDocument() : nullptr;
}

void RefreshView(CQVBaseWnd* view) {
  if (view) view->Refresh();
}

void ShowError(unsigned id, CQVBaseWnd* view) {
  UiMessageBox(LoadResString(id), MB_OK | MB_ICONERROR, "", DialogParent(view));
}

// The day's date at the current time of day.
CTime AtTimeOfDayNow(const CTime& day) {
  CTime result;
  return CombineDateAndTime(day, result, CTime::GetCurrentTime());
}

// The Paste To dialog on the view's day (today when it has none), its time
// on the pasted record's own; the chosen moment, or false on Cancel.
bool AskPasteTime(CZynDoc* doc, CQVBaseWnd* view, const CTime& day, const CTime& pasted,
                  CPasteToDlg::EKind kind, CTime& time) {
  CPasteToDlg dlg(doc, DialogParent(view));
  dlg.SetTargetDay(day);
  dlg.SetPastedRecord(pasted, kind);
  if (dlg.ShowModal() != IDOK) return false;
  time = dlg.m_time;
  return true;
}

}  // namespace

// ---- meals ---------------------------------------------------------------------

BOOL CQVBaseWnd::AddMeal(const CTime& day, CQVBaseWnd* view) {
  if (Features().RunDailyMealDlg(DialogParent(view), AtTimeOfDayNow(day)) != IDOK) return FALSE;
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::EditMeal(const CMeal& meal, CQVBaseWnd* view) {
  if (Features().RunDailyMealDlg(DialogParent(view), meal) != IDOK) return FALSE;
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::CopyMeal(const CMeal& meal, CQVBaseWnd* view) {
  std::vector<CMealItem> items;
  LoadMealItems(items, meal);
  if (!meal.CopyToClipboard(items)) {
    UiMessageBox(kClipboardFailed, MB_OK | MB_ICONERROR, "", DialogParent(view));
    return FALSE;
  }
  return TRUE;
}

BOOL CQVBaseWnd::CutMeal(CMeal& meal, CQVBaseWnd* view) {
  // A record that is not on the clipboard must not be deleted: it would be lost.
  if (!CopyMeal(meal, view)) return FALSE;
  CZynDoc* doc = DocumentOf(view);
  if (!doc || !doc->m_Database.DeleteMealAndJournal(meal)) ShowError(IDS_ERR_DELETE_FAILED, view);
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::PasteMeal(CMeal& meal, const CTime& day, CQVBaseWnd* view) {
  CZynDoc* doc = DocumentOf(view);
  CMeal pasted;
  std::vector<CMealItem> items;
  if (!doc || !pasted.PasteFromClipboard(items)) return FALSE;
  CTime time;
  if (!AskPasteTime(doc, view, day, pasted.Date, CPasteToDlg::EKind::kMeal, time)) return FALSE;
  // The items and the meal together or nothing: a meal already at that
  // moment keeps its own items untouched.
  CDiaryChange change(doc->m_Database, "paste_meal");
  bool ok = change.IsStarted();
  for (CMealItem& item : items) {
    if (!ok) break;
    item.Date = time;
    ok = doc->m_Database.StampAndAddMealItem(item) != 0;
  }
  pasted.Date = time;
  ok = ok && doc->m_Database.StampAndAddMeal(pasted) && change.Commit();
  if (!ok) {
    change.Rollback();
    ShowError(IDS_ERR_ADD_FAILED, view);
    return FALSE;
  }
  meal = pasted;
  return TRUE;
}

BOOL CQVBaseWnd::DeleteMeal(const CMeal& meal, CQVBaseWnd* view) {
  const std::string question = "Do you want to delete the meal on " + FormatShortDate(meal.Date) +
                               " at " + FormatTimeOfDayShort(meal.Date) + "?";
  if (UiMessageBox(question, MB_YESNO | MB_DEFBUTTON2, "", DialogParent(view)) == IDNO) return FALSE;
  CZynDoc* doc = DocumentOf(view);
  CMeal record = meal;
  if (!doc || !doc->m_Database.DeleteMealAndJournal(record)) {
    ShowError(IDS_ERR_DELETE_FAILED, view);
    return FALSE;
  }
  RefreshView(view);
  return TRUE;
}

// ---- workouts ------------------------------------------------------------------

BOOL CQVBaseWnd::AddWorkout(std::int16_t activity, const CTime& day, CQVBaseWnd* view) {
  CZynDoc* doc = DocumentOf(view);
  if (activity == 0) {
    CMainFrame* frame = MainFrame();
    std::int16_t chosen = 0;
    if (Features().RunChooseActivityDlg(DialogParent(view), frame ? &frame->GetDocument() : doc, &chosen) !=
            IDOK ||
        chosen == 0)
      return FALSE;
    activity = chosen;
  }
  std::int16_t stored = activity;
  if (Features().RunDailyWorkoutDlg(DialogParent(view), AtTimeOfDayNow(day), activity, &stored) != IDOK)
    return FALSE;
  if (doc) doc->SetActivityInFilter(TRUE, stored, TRUE);
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::EditWorkout(const CWorkout& workout, CQVBaseWnd* view) {
  if (Features().RunDailyWorkoutDlg(DialogParent(view), workout, FALSE) != IDOK) return FALSE;
  RefreshView(view);
  return TRUE;
}

namespace {

// The workout and its sets on the clipboard; false, after saying so, when
// the clipboard did not take them.
bool PutWorkoutOnClipboard(const CWorkout& workout, CQVBaseWnd* view) {
  CZynDoc* doc = DocumentOf(view);
  std::vector<CWorkoutSet> sets;
  if (doc) doc->LoadWorkoutSets(workout, sets);
  if (workout.CopyToClipboard(sets)) return true;
  UiMessageBox(kClipboardFailed, MB_OK | MB_ICONERROR, "", DialogParent(view));
  return false;
}

}  // namespace

BOOL CQVBaseWnd::CopyWorkout(const CWorkout& workout, CQVBaseWnd* view) {
  if (!PutWorkoutOnClipboard(workout, view)) return FALSE;
  if (workout.HasAttachedFiles())
    UiMessageBox(LoadResString(IDS_FILES_NOT_COPIED), MB_OK | MB_ICONINFORMATION, "",
                 DialogParent(view));
  return TRUE;
}

BOOL CQVBaseWnd::CutWorkout(CWorkout& workout, CQVBaseWnd* view) {
  if (workout.HasHeartRateFile() &&
      UiMessageBox(LoadResString(IDS_CUT_HRM_LOST), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "",
                   DialogParent(view)) != IDYES)
    return FALSE;
  if (!PutWorkoutOnClipboard(workout, view)) return FALSE;
  CZynDoc* doc = DocumentOf(view);
  if (!doc || !doc->DeleteWorkout(workout, TRUE)) ShowError(IDS_ERR_DELETE_FAILED, view);
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::PasteWorkout(CWorkout& workout, const CTime& day, CQVBaseWnd* view) {
  CZynDoc* doc = DocumentOf(view);
  CWorkout pasted;
  std::vector<CWorkoutSet> sets;
  if (!doc || !pasted.PasteFromClipboard(sets)) return FALSE;
  CTime time;
  if (!AskPasteTime(doc, view, day, pasted.Date, CPasteToDlg::EKind::kWorkout, time)) return FALSE;
  pasted.Date = time;
  // The sets and the workout together or nothing: no orphan sets stay
  // behind for a later workout at that moment.
  CDiaryChange change(doc->m_Database, "paste_workout");
  bool ok = change.IsStarted();
  for (CWorkoutSet& set : sets) {
    if (!ok) break;
    set.Date = time;
    ok = doc->m_Database.StampAndAddWorkoutSet(set) != 0;
  }
  ok = ok && doc->AddWorkout(pasted) && change.Commit();
  if (!ok) {
    change.Rollback();
    ShowError(IDS_ERR_ADD_FAILED, view);
    return FALSE;
  }
  workout = pasted;
  return TRUE;
}

bool CQVBaseWnd::ClipboardHolds(UINT format) { return format != 0 && Clipboard().HasFormat(format); }

bool CQVBaseWnd::ClipboardHoldsRecord() {
  return ClipboardHolds(CWorkout::GetClipboardFormat()) || ClipboardHolds(CMeal::GetClipboardFormat()) ||
         ClipboardHolds(CHealth::GetClipboardFormat());
}

CQVBaseWnd::EPastedKind CQVBaseWnd::PasteRecord(const CTime& day, CQVBaseWnd* view, CTime& date) {
  if (ClipboardHolds(CWorkout::GetClipboardFormat())) {
    CWorkout workout;
    if (!PasteWorkout(workout, day, view)) return kPastedNone;
    date = workout.Date;
    return kPastedWorkout;
  }
  if (ClipboardHolds(CMeal::GetClipboardFormat())) {
    CMeal meal;
    if (!PasteMeal(meal, day, view)) return kPastedNone;
    date = meal.Date;
    return kPastedMeal;
  }
  if (ClipboardHolds(CHealth::GetClipboardFormat())) {
    CHealth record;
    if (!PasteHealth(record, day, view)) return kPastedNone;
    date = record.Date;
    return kPastedHealth;
  }
  return kPastedNone;
}

BOOL CQVBaseWnd::DeleteWorkout(const CWorkout& workout, CQVBaseWnd* view) {
  CZynDoc* doc = DocumentOf(view);
  BOOL deleteFiles = FALSE;
  if (Features().RunDeleteWorkoutDlg(DialogParent(view), doc, &workout, &deleteFiles) != IDOK) return FALSE;
  CWorkout record = workout;
  if (!doc || !doc->DeleteWorkout(record, deleteFiles)) {
    ShowError(IDS_ERR_DELETE_FAILED, view);
    return FALSE;
  }
  RefreshView(view);
  return TRUE;
}

// ---- health records ------------------------------------------------------------

BOOL CQVBaseWnd::AddHealth(const CTime& day, CQVBaseWnd* view) {
  if (Features().RunDailyHealthDlg(DialogParent(view), AtTimeOfDayNow(day)) != IDOK) return FALSE;
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::EditHealth(const CHealth& record, CQVBaseWnd* view) {
  if (Features().RunDailyHealthDlg(DialogParent(view), record) != IDOK) return FALSE;
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::CopyHealth(const CHealth& record, CQVBaseWnd* view) {
  if (record.CopyToClipboard()) return TRUE;
  UiMessageBox(kClipboardFailed, MB_OK | MB_ICONERROR, "", DialogParent(view));
  return FALSE;
}

BOOL CQVBaseWnd::CutHealth(const CHealth& record, CQVBaseWnd* view) {
  // A record that is not on the clipboard must not be deleted: it would be lost.
  if (!CopyHealth(record, view)) return FALSE;
  CZynDoc* doc = DocumentOf(view);
  CHealth copy = record;
  if (!doc || !doc->m_Database.DeleteHealthAndJournal(copy)) ShowError(IDS_ERR_DELETE_FAILED, view);
  FollowNewestWeighing({record.Date});
  RefreshView(view);
  return TRUE;
}

BOOL CQVBaseWnd::PasteHealth(CHealth& record, const CTime& day, CQVBaseWnd* view) {
  CZynDoc* doc = DocumentOf(view);
  CHealth pasted;
  if (!doc || !pasted.PasteFromClipboard()) return FALSE;
  CTime time;
  if (!AskPasteTime(doc, view, day, pasted.Date, CPasteToDlg::EKind::kHealth, time)) return FALSE;
  pasted.Date = time;
  if (!doc->m_Database.StampAndAddHealth(pasted)) {
    ShowError(IDS_ERR_ADD_FAILED, view);
    return FALSE;
  }
  // A pasted weighing counts as one typed in the editor.
  FollowNewestWeighing({pasted.Date});
  record = pasted;
  return TRUE;
}

BOOL CQVBaseWnd::DeleteHealth(const CHealth& record, CQVBaseWnd* view) {
  if (UiMessageBox("Are you sure you want to delete this health record?",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", DialogParent(view)) != IDYES)
    return FALSE;
  CZynDoc* doc = DocumentOf(view);
  CHealth copy = record;
  if (!doc || !doc->m_Database.DeleteHealthAndJournal(copy)) {
    ShowError(IDS_ERR_DELETE_FAILED, view);
    return FALSE;
  }
  // A deleted newest weighing hands the profile's weight to the one before.
  FollowNewestWeighing({record.Date});
  RefreshView(view);
  return TRUE;
}
