// The record popup menus the views and their controls share: "Workout" (a
// workout row of a list) and "FullRecordMenu" (any record of a calendar day
// or a tree). They are built here in one place so that every view offers the
// same labels and command ids, and shown through one call that enables the
// items by the hosting view's command routing and sends the chosen command
// to a target window.
#pragma once

#include <functional>
#include <memory>

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

// Popup numbers of the record menus.
inline constexpr int kPopupWorkout = 0;
inline constexpr int kPopupFullRecord = 5;
inline constexpr int kPopupShortRecord = 6;  // "ShortRecordMenu": New, Paste
inline constexpr int kPopupHealth = 2;       // "Health": New, Edit, Delete

// Command ids of the workout popup beyond the record commands (which carry
// the main frame's numbers: New 57600, Edit 10007, Cut 57635, Copy 57634,
// Paste 57637, Delete 10014).
inline constexpr int ID_VIEW_HRM_DATA = 10063;   // "View &HRM Data"
inline constexpr int ID_VIEW_GPS_ROUTE = 10064;  // "View &GPS Route"
inline constexpr int ID_PRINT_WORKOUT = 10035;   // "&Print...": the selected workout

// A new popup with its items and separators, or null for an unknown number.
// "Workout": View HRM Data, View GPS Route, separator, New, separator, Edit,
// separator, Cut, Copy, Paste, separator, Delete, separator, Print.
// "FullRecordMenu": New,
// separator, Edit, separator, Cut, Copy, Paste, separator, Delete.
std::unique_ptr<wxMenu> CreateRecordPopupMenu(int popup);

// Shapes the workout popup for one workout: removes "View &GPS Route" unless
// the workout has a .gpb track, "View &HRM Data" unless it has a heart-rate
// file, and then a separator left leading the menu.
void TrimWorkoutPopupMenu(wxMenu& menu, bool hasHeartRateFile, bool hasGpsRoute);

// Shows popup at pos (client coordinates of owner) and returns the chosen
// command id, or 0 when the user chose nothing. Before it opens, the items are
// enabled by the command routing of the quick view that hosts owner (owner
// itself or its nearest such parent); without one they stay as built. The
// chosen command is sent as a menu event to target (nothing is sent when
// target is null).
int ShowRecordPopupMenu(wxWindow& owner, wxMenu& popup, const wxPoint& pos, wxWindow* target);

// Shows a popup of choices at the pointer, its items as built (no command
// routing), and returns the chosen id, or 0 when the user chose nothing.
// The test runner below answers it as it answers the record menus.
int ShowChoicePopupMenu(wxWindow& owner, wxMenu& popup);

// Tests replace the toolkit's popup: the runner gets the owner, the enabled
// menu and the position, and returns the chosen id (0 for none). An empty
// function restores the toolkit's popup.
using RecordPopupRunner = std::function<int(wxWindow&, wxMenu&, const wxPoint&)>;
void SetRecordPopupRunnerForTest(RecordPopupRunner runner);
