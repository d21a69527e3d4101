// The main window's record, edit and print commands: they reach the active
// quick view's window.
#include "core/text/CalendarMath.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/TraceLog.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/NewDlg.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QVReportWnd.h"
#include "shell/frame/QuickView.h"

namespace {

CQVBaseWnd* ActiveWindow(const CMainFrame& frame) {
  return dynamic_cast<CQVBaseWnd*>(frame.GetActiveQuickViewWindow());
}

}  // namespace

void CMainFrame::OnAddMeal() { CQVBaseWnd::AddMeal(CTime::GetCurrentTime(), ActiveWindow(*this)); }

void CMainFrame::OnAddWorkout() {
  CQVBaseWnd::AddWorkout(0, CTime::GetCurrentTime(), ActiveWindow(*this));
}

void CMainFrame::OnAddHealth() {
  CQVBaseWnd::AddHealth(CTime::GetCurrentTime(), ActiveWindow(*this));
}

int CMainFrame::RunNewDlg(int& choice, int& activity, std::string& name) {
  CNewDlg dialog(this, &m_doc);
  dialog.m_nChoice = choice;
  const int result = dialog.ShowModal() == IDOK ? IDOK : IDCANCEL;
  choice = dialog.m_nChoice;
  activity = dialog.m_nActivity;
  name = dialog.m_strName;
  return result;
}

void CMainFrame::OnNew() {
  CQVBaseWnd* window = ActiveWindow(*this);
  if (window && window->CanNew()) {
    window->DoNew();
    return;
  }
  const int kind = window ? window->GetViewKind() : -1;
  // No view has kind 6 today: Meal is the usual start.
  int choice = kind == 6 ? kNewWorkout : kNewMeal;
  int activity = -1;
  std::string name;
  const int result = RunNewDlg(choice, activity, name);
  // A custom activity may have been added or edited in the dialog.
  window = ActiveWindow(*this);
  if (auto* report = dynamic_cast<CQVReportWnd*>(window);
      report && report->GetViewKind() == kQVKindWorkoutList &&
      report->GetReportInfo().nParam < 0)
    Features().RefreshWorkoutNames(report);
  if (result != IDOK) return;

  if (choice == kNewProfile) {
    AddUserProfile(name);
    return;
  }
  const CTime now = CTime::GetCurrentTime();
  CTime day = now;
  if (window && window->GetViewKind() == kQVKindJournal)
    CombineDateAndTime(Features().JournalGetDate(window), day, now);
  else if (window && window->GetViewKind() == kQVKindCalendar)
    CombineDateAndTime(Features().CalendarGetSelectedDate(window), day, now);
  switch (choice) {
    case kNewMeal: CQVBaseWnd::AddMeal(day, window); break;
    case kNewWorkout:
      CQVBaseWnd::AddWorkout(static_cast<std::int16_t>(activity & 0xFFFF), day, window);
      break;
    case kNewHealth: CQVBaseWnd::AddHealth(day, window); break;
    default: break;
  }
}

void CMainFrame::OnDietPlan() {
  const CTypedName copy = g_dietPlanRecord;
  Features().RunDietDlg(this);
  // The sheet changes the plan in place, whichever button closed it.
  if (!g_dietPlanRecord.IsDifferent(copy)) return;
  SaveDietPlan();
  ActivateActiveView();
}

int CMainFrame::RunDietGoals() { return Features().RunDietWizard(this); }

void CMainFrame::OnDietGoals() {
  const CTypedName copy = g_dietGoalsRecord;
  RunDietGoals();
  // The wizard changes the goals in place; leaving it without Finish puts
  // them back as they were.
  if (!g_dietGoalsRecord.IsDifferent(copy)) return;
  SaveDietGoals();
  ActivateActiveView();
}

void CMainFrame::BindRecordCommands() {
  auto bindCommand = [this](int id, const char* where, auto run) {
    Bind(wxEVT_MENU, [where, run](wxCommandEvent&) { RunTracingExceptions(where, run); }, id);
  };
  bindCommand(ID_FILE_NEW, "CMainFrame::OnNew", [this] { OnNew(); });
  bindCommand(ID_FILE_NEW_ALT, "CMainFrame::OnNew", [this] { OnNew(); });
  for (int id : {ID_FILE_NEW, ID_FILE_NEW_ALT})
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
  bindCommand(ID_ADD_MEAL, "CMainFrame::OnAddMeal", [this] { OnAddMeal(); });
  bindCommand(ID_ADD_WORKOUT, "CMainFrame::OnAddWorkout", [this] { OnAddWorkout(); });
  bindCommand(ID_ADD_HEALTH, "CMainFrame::OnAddHealth", [this] { OnAddHealth(); });
  bindCommand(ID_DIET_PLAN, "CMainFrame::OnDietPlan", [this] { OnDietPlan(); });
  // Diet > Food > Organizer: its result is not used and the view is not refreshed.
  bindCommand(ID_FOOD_ORGANIZER, "CMainFrame::OnFoodOrganizer", [this] { Features().RunFoodOrganizerDlg(this); });
  bindCommand(ID_DIET_GOALS, "CMainFrame::OnDietGoals", [this] { OnDietGoals(); });
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_DIET_GOALS);
  // Diet > Results: offered while a diet goal runs; it only reads, so
  // nothing is refreshed afterwards.
  bindCommand(ID_DIET_RESULTS, "CMainFrame::OnDietResults", [this] { Features().RunResultsDlg(this); });
  Bind(wxEVT_UPDATE_UI,
       [](wxUpdateUIEvent& event) { event.Enable(IsDietGoalRunningAt(CTime(ClockNow()))); },
       ID_DIET_RESULTS);

  // The edit commands: enabled by the active window's answer, run on it.
  struct SEditCommand {
    int ids[2];
    BOOL (CQVBaseWnd::*can)();
    void (CQVBaseWnd::*run)();
  };
  const SEditCommand editCommands[] = {
      {{ID_RECORD_EDIT, 0}, &CQVBaseWnd::CanEdit, &CQVBaseWnd::DoEdit},
      {{ID_RECORD_CUT, ID_RECORD_CUT_ALT}, &CQVBaseWnd::CanCut, &CQVBaseWnd::DoCut},
      {{ID_RECORD_COPY, ID_RECORD_COPY_ALT}, &CQVBaseWnd::CanCopy, &CQVBaseWnd::DoCopy},
      {{ID_RECORD_PASTE, ID_RECORD_PASTE_ALT}, &CQVBaseWnd::CanPaste, &CQVBaseWnd::DoPaste},
      {{ID_RECORD_DELETE, 0}, &CQVBaseWnd::CanDelete, &CQVBaseWnd::DoDelete},
  };
  for (const SEditCommand& command : editCommands) {
    for (int id : command.ids) {
      if (id == 0) continue;
      const auto can = command.can;
      const auto run = command.run;
      Bind(wxEVT_UPDATE_UI, [this, can](wxUpdateUIEvent& event) {
        CQVBaseWnd* window = ActiveWindow(*this);
        event.Enable(window != nullptr && (window->*can)());
      }, id);
      Bind(wxEVT_MENU, [this, can, run](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnEditCommand", [&] {
          CQVBaseWnd* window = ActiveWindow(*this);
          if (window && (window->*can)()) (window->*run)();
        });
      }, id);
    }
  }

  // Print and Print Preview (the toolkit's own preview of the active view's
  // pages) are offered where the view prints, and where it cannot but says
  // what to choose instead.
  const auto offerPrint = [this](wxUpdateUIEvent& event) {
    event.Enable(m_pActiveView != nullptr && m_pActiveView->GetWindow() != nullptr &&
                 (m_pActiveView->CanPrint() || !m_pActiveView->GetPrintHint().empty()));
  };
  const auto print = [this](bool preview) {
    if (!m_pActiveView) return;
    if (m_pActiveView->CanPrint()) {
      if (preview) m_pActiveView->FilePrintPreview();
      else m_pActiveView->FilePrint();
      return;
    }
    const std::string hint = m_pActiveView->GetPrintHint();
    if (!hint.empty()) UiMessageBox(hint, MB_OK | MB_ICONINFORMATION, "", this);
  };
  for (int id : {ID_FILE_PRINT_CMD, ID_FILE_PRINT_ALT}) {
    Bind(wxEVT_UPDATE_UI, offerPrint, id);
    Bind(wxEVT_MENU, [print](wxCommandEvent&) {
      RunTracingExceptions("CMainFrame::OnFilePrint", [print] { print(false); });
    }, id);
  }
  Bind(wxEVT_UPDATE_UI, offerPrint, ID_FILE_PRINT_PREVIEW_CMD);
  Bind(wxEVT_MENU, [print](wxCommandEvent&) {
    RunTracingExceptions("CMainFrame::OnFilePrintPreview", [print] { print(true); });
  }, ID_FILE_PRINT_PREVIEW_CMD);
}
