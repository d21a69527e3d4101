// The keys of the record lists the views host (the workout list, the health
// list), handled in one place so that every list answers them alike.
#pragma once

class wxWindow;

// Tab gives the focus to the page navigator's tree; Enter, Insert and Delete
// send the Edit, New and Delete commands (10007, 57600, 10014) as menu events
// to target (nothing is sent when it is null) and then give the focus back to
// the list. True when keyCode was one of these keys; the caller gives any
// other key its default handling.
bool HandleRecordListKey(wxWindow& list, int keyCode, wxWindow* target);
