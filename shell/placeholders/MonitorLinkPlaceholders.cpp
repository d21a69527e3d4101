// Stand-ins for the heart-rate monitor link until the simulated monitor is
// built: every operation reports a communication error and fails.
#include <wx/window.h>

#include "platform/UiService.h"
#include "shell/BuiltInViews.h"

namespace {

void ReportLinkError(wxWindow* window) {
  UiMessageBox("There is a communication error. Please review the Heart Rate Monitor settings.",
               MB_OK | MB_ICONERROR, "", window);
}

}  // namespace

bool OpenMonitorConnection(const std::string&, wxWindow* window, int) {
  ReportLinkError(window);
  return false;
}

void CloseMonitorConnection() {}

bool WaitForSonicLinkData(int, wxWindow* window) {
  ReportLinkError(window);
  return false;
}
