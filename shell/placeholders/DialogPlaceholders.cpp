// Stand-ins for the dialogs of later folders that the shell runs.
#include "platform/WinTypes.h"
#include "shell/BuiltInViews.h"

int RunWelcomeWizard(wxWindow*, bool, bool* handheldSync) {
  if (handheldSync) *handheldSync = false;
  return IDCANCEL;
}

int RunMyProfileDlg(wxWindow*) { return IDCANCEL; }
