/*
 * Turns a key code into a focus change or a menu command processed before the call returns.
 */
#include "workouts/tracking/RecordListKeys.h"

#include <wx/event.h>
#include <wx/window.h>

#include "shell/frame/MainFrame.h"
#include "shell/frame/MainFramePN.h"
#include "shell/navigator/PageNavigatorEx.h"

namespace {

void SendCommand(wxWindow& list, wxWindow* target, int id) {
  if (target != nullptr) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&list);
    target->GetEventHandler()->ProcessEvent(command);
  }
  // Runs after the command's handlers have finished, so the focus also returns from a window they
  // opened and closed.
  list.SetFocus();
}

}  // namespace

bool HandleRecordListKey(wxWindow& list, int keyCode, wxWindow* target) {
  switch (keyCode) {
    case WXK_TAB:
      // In another kind of frame, or without a navigator, the focus stays put, yet Tab still
      // counts as handled.
      if (auto* frame = dynamic_cast<CMainFramePN*>(wxGetTopLevelParent(&list))) {
        if (CPageNavigatorEx* navigator = frame->GetPageNavigator()) navigator->SetFocus();
      }
      return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      SendCommand(list, target, ID_RECORD_EDIT);
      return true;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
      SendCommand(list, target, ID_FILE_NEW);
      return true;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      SendCommand(list, target, ID_RECORD_DELETE);
      return true;
    default:
      return false;
  }
}
