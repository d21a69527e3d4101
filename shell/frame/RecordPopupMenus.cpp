#include "shell/frame/RecordPopupMenus.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "shell/frame/MainFrame.h"
#include "shell/frame/QVBaseWnd.h"

namespace {

RecordPopupRunner& PopupRunner() {
  static RecordPopupRunner runner;
  return runner;
}

void AppendRecordCommands(wxMenu& menu) {
  menu.Append(ID_FILE_NEW, "&New");
  menu.AppendSeparator();
  menu.Append(ID_RECORD_EDIT, "&Edit");
  menu.AppendSeparator();
  menu.Append(ID_RECORD_CUT, "Cu&t");
  menu.Append(ID_RECORD_COPY, "&Copy");
  menu.Append(ID_RECORD_PASTE, "&Paste");
  menu.AppendSeparator();
  menu.Append(ID_RECORD_DELETE, "&Delete");
}

CQVBaseWnd* HostingView(wxWindow* window) {
  for (; window != nullptr; window = window->GetParent()) {
    if (auto* view = dynamic_cast<CQVBaseWnd*>(window)) return view;
    if (window->IsTopLevel()) break;
  }
  return nullptr;
}

// The chosen id of a popup, 0 for none.
int RunPopup(wxWindow& owner, wxMenu& popup, const wxPoint& pos) {
  if (PopupRunner()) return PopupRunner()(owner, popup, pos);
  const int command = owner.GetPopupMenuSelectionFromUser(popup, pos);
  return command == wxID_NONE ? 0 : command;
}

}  // namespace

std::unique_ptr<wxMenu> CreateRecordPopupMenu(int popup) {
  auto menu = std::make_unique<wxMenu>();
  switch (popup) {
    case kPopupWorkout:
      menu->Append(ID_VIEW_HRM_DATA, "View &HRM Data");
      menu->Append(ID_VIEW_GPS_ROUTE, "View &GPS Route");
      menu->AppendSeparator();
      AppendRecordCommands(*menu);
      menu->AppendSeparator();
      menu->Append(ID_PRINT_WORKOUT, "&Print...");
      return menu;
    case kPopupFullRecord:
      AppendRecordCommands(*menu);
      return menu;
    case kPopupShortRecord:
      menu->Append(ID_FILE_NEW, "&New");
      menu->Append(ID_RECORD_PASTE, "&Paste");
      return menu;
    case kPopupHealth:
      menu->Append(ID_FILE_NEW, "&New");
      menu->Append(ID_RECORD_EDIT, "&Edit");
      menu->Append(ID_RECORD_DELETE, "&Delete");
      return menu;
    default:
      return nullptr;
  }
}

void TrimWorkoutPopupMenu(wxMenu& menu, bool hasHeartRateFile, bool hasGpsRoute) {
  if (!hasGpsRoute && menu.FindItem(ID_VIEW_GPS_ROUTE)) menu.Destroy(ID_VIEW_GPS_ROUTE);
  if (!hasHeartRateFile && menu.FindItem(ID_VIEW_HRM_DATA)) menu.Destroy(ID_VIEW_HRM_DATA);
  if (menu.GetMenuItemCount() > 0) {
    wxMenuItem* first = menu.FindItemByPosition(0);
    if (first->IsSeparator()) menu.Destroy(first);
  }
}

int ShowChoicePopupMenu(wxWindow& owner, wxMenu& popup) { return RunPopup(owner, popup, wxDefaultPosition); }

int ShowRecordPopupMenu(wxWindow& owner, wxMenu& popup, const wxPoint& pos, wxWindow* target) {
  if (CQVBaseWnd* view = HostingView(&owner)) view->UpdatePopupMenu(popup);
  const int command = RunPopup(owner, popup, pos);
  if (command > 0 && target != nullptr) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
  }
  return command;
}

void SetRecordPopupRunnerForTest(RecordPopupRunner runner) { PopupRunner() = std::move(runner); }
