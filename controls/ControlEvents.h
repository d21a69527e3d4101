// Notifications the program's own controls send to their owner. Each carries the
// sending control's id (GetId()) and is queued, never sent from inside the
// control's own handler.
#pragma once

#include <wx/event.h>

// Numbers of the notification codes, kept for code that compares them.
inline constexpr int kNotifyButtonPressed = 0x401;  // CButtonEx: mouse went down
inline constexpr int kNotifySearchEnter = 0x501;    // CSearchEdit: Enter pressed

wxDECLARE_EVENT(EVT_ZOLM_BUTTON_PRESSED, wxCommandEvent);
wxDECLARE_EVENT(EVT_ZOLM_SEARCH_ENTER, wxCommandEvent);

// Queues a notification of `type` from `source` to `target` (the owner, or the
// parent when there is none). Does nothing when target is null.
void QueueControlNotification(wxEvtHandler* target, wxWindow* source, wxEventType type);
