// The main window's option commands: the Profile tab's options and the
// Fitness tab's option buttons, each opening its dialog.
#include <wx/dialog.h>

#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "shell/frame/MainFrame.h"
#include "shell/options/MyProfileDlg.h"
#include "shell/options/OptionsPolarConnectionDlg.h"
#include "shell/options/SystemOptionsDlgs.h"
#include "shell/options/TrackedItemsDlgs.h"

namespace {

// These ids tie three places together: the two sets below and the switch in CreateOptionDialog.
// They must stay distinct, since two equal values would be duplicate case labels and would not
// compile.
constexpr int ID_CALCULATORS = 10041;
constexpr int ID_MY_PROFILE = 10131;
constexpr int ID_NUTRIENTS = 10132;
constexpr int ID_MARKERS = 10133;
constexpr int ID_WORKOUT_OPTIONS = 10134;
constexpr int ID_ENERGY_OPTIONS = 10135;
constexpr int ID_CHART_OPTIONS = 10137;
constexpr int ID_STARTUP_IMAGE = 10138;
constexpr int ID_SECURITY = 10140;
constexpr int ID_SYNC_OPTIONS = 10141;
constexpr int ID_CONNECTION = 10142;
constexpr int ID_HRM_FILES = 10143;
constexpr int ID_MEAL_OPTIONS = 10144;
constexpr int ID_HEALTH_OPTIONS = 10145;

}  // namespace

// The list that BindOptionCommands binds from. A new option needs its id here and a case in
// CreateOptionDialog: without the first its command is not bound here, without the second it does
// nothing.
const std::set<int>& CMainFrame::GetOptionCommandIds() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::set<int> ids = {ID_CALCULATORS,     ID_MY_PROFILE,    ID_NUTRIENTS,    ID_MARKERS,
                                    ID_WORKOUT_OPTIONS, ID_ENERGY_OPTIONS, ID_CHART_OPTIONS,
                                    ID_STARTUP_IMAGE,   ID_SECURITY,      ID_SYNC_OPTIONS, ID_CONNECTION,
                                    ID_HRM_FILES,       ID_MEAL_OPTIONS,  ID_HEALTH_OPTIONS};
  return ids;
}

// The subset of options after whose OK the active view is activated again. An id left out, such as
// ID_SECURITY, ends once its dialog closes.
const std::set<int>& CMainFrame::GetRefreshingOptionCommandIds() {
  static const std::set<int> ids = {ID_MY_PROFILE,      ID_NUTRIENTS,     ID_MARKERS,
                                    ID_WORKOUT_OPTIONS, ID_ENERGY_OPTIONS, ID_CHART_OPTIONS,
                                    ID_MEAL_OPTIONS,    ID_HEALTH_OPTIONS};
  return ids;
}

void CMainFrame::BindOptionCommands() {
  for (const int id : GetOptionCommandIds()) {
    // The id is captured by value, so each handler keeps its own after the loop has moved on.
    Bind(
        wxEVT_MENU,
        [this, id](wxCommandEvent&) {
          RunTracingExceptions("CMainFrame::OnOptionCommand", [this, id] { OnOptionCommand(id); });
        },
        id);
    // The options edit the current profile: they wait for one.
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(g_currentProfile.Id >= 0); }, id);
  }
}

// The caller owns the returned dialog, which has not been shown yet. An id with no case gives
// null, so the result must be tested before use.
std::unique_ptr<wxDialog> CMainFrame::CreateOptionDialog(int id) {
  switch (id) {
    case ID_CALCULATORS:
      return std::make_unique<CCalculatorsDlg>(&m_doc, this);
    case ID_MY_PROFILE:
      return std::make_unique<CMyProfileDlg>(this);
    case ID_NUTRIENTS:
      return std::make_unique<CNutrientsDlg>(this);
    case ID_MARKERS:
      return std::make_unique<CMarkersDlg>(&m_doc, this);
    case ID_WORKOUT_OPTIONS:
      return std::make_unique<CWktOptionsDlg>(this);
    case ID_ENERGY_OPTIONS:
      return std::make_unique<CEnergyCalcOptionsDlg>(this);
    case ID_CHART_OPTIONS:
      return std::make_unique<CDisplayOptionsDlg>(this);
    case ID_STARTUP_IMAGE:
      return std::make_unique<CStartupImageDlg>(this);
    case ID_SECURITY:
      return std::make_unique<CSecurityOptionsDlg>(this);
    case ID_SYNC_OPTIONS:
      return std::make_unique<CSyncOptionsDlg>(this);
    case ID_CONNECTION:
      return std::make_unique<COptionsPolarConnectionDlg>(this);
    case ID_HRM_FILES:
      return std::make_unique<COptionsHrmFilesLocationDlg>(this);
    case ID_MEAL_OPTIONS:
      return std::make_unique<CMealOptionsDlg>(this);
    case ID_HEALTH_OPTIONS:
      return std::make_unique<CHltOptionsDlg>(this);
    default:
      return nullptr;
  }
}

int CMainFrame::RunOptionDialog(wxDialog& dialog) { return dialog.ShowModal(); }

void CMainFrame::OnOptionCommand(int id) {
  std::unique_ptr<wxDialog> dialog = CreateOptionDialog(id);
  if (!dialog) return;
  const int result = RunOptionDialog(*dialog);
  // The dialog is destroyed here, before the profile is saved and the view activated, and not at
  // the end of the method.
  dialog.reset();
  // With OK, ID_MARKERS (10133) passes this test and goes on to the view, while ID_SYNC_OPTIONS
  // (10141) returns. Any result other than IDOK returns for every id.
  if (result != IDOK || !GetRefreshingOptionCommandIds().count(id)) return;
  // Comes before the activation, so the profile's settings are saved by the time the view is
  // activated.
  if (id == ID_MY_PROFILE) g_currentProfile.SaveSettings();
  ActivateActiveView();
}
