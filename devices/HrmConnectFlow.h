// What Next does on a connection page of the monitor wizard: wait for a
// sound transfer or open the link, read what the wizard's mode needs into
// g_hrmState, and name the page that follows. The windows it needs (the
// progress window, the sound wait, closing the link) come from the caller.
#pragma once

#include "platform/HrmCom.h"

class IHrmConnectUi {
 public:
  virtual ~IHrmConnectUi() = default;
  // The progress window, its bar running 0-4.
  virtual void ShowProgress() = 0;
  virtual void SetProgress(int position) = 0;
  virtual void HideProgress() = 0;
  // True when a sound transfer of the family arrived.
  virtual bool WaitForSonicLink(int family) = 0;
  // Ends the link (or tells the user how to).
  virtual void CloseConnection() = 0;
};

// The page to go to, or -1 to stay. mode: 1, 2 or 4; chosenFamily: the
// family picked on the monitor page, put back when the link does not open.
int RunHrmConnectNext(int mode, int chosenFamily, HRMWND wnd, IHrmConnectUi& ui);
