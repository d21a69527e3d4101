// Notifications the program's own controls send to their owner. Each carries the
// sending control's id (GetId()) and is queued, never sent from inside the
// control's own handler.
#pragma once

#include <wx/event.h>
#include <wx/treebase.h>

// Numbers of the notification codes, kept for code that compares them.
inline constexpr int kNotifyButtonPressed = 0x401;  // CButtonEx: mouse went down
inline constexpr int kNotifySearchEnter = 0x501;    // CSearchEdit: Enter pressed
inline constexpr int kNotifyHotSpot = 100;          // CHotSpotListBox: hot spot clicked
inline constexpr int kNotifyEditClick = 0x1000;     // CEditEx: click (caret already moved)
inline constexpr int kNotifyEditDblClick = 0x1001;  // CEditEx: double click
inline constexpr int kNotifyTreeCheck = 1;          // CTreeCtrlEx: check box toggled
inline constexpr int kNotifyLinkClicked = 0;        // CIExploreCtrl: clicked, notify-only mode

wxDECLARE_EVENT(EVT_ZOLM_BUTTON_PRESSED, wxCommandEvent);
wxDECLARE_EVENT(EVT_ZOLM_SEARCH_ENTER, wxCommandEvent);
wxDECLARE_EVENT(EVT_ZOLM_HOTSPOT, wxCommandEvent);
wxDECLARE_EVENT(EVT_ZOLM_EDIT_CLICK, wxCommandEvent);
wxDECLARE_EVENT(EVT_ZOLM_EDIT_DBLCLICK, wxCommandEvent);
wxDECLARE_EVENT(EVT_ZOLM_LINK_CLICKED, wxCommandEvent);

// Carries the item (GetItem) and the point in tree coordinates (GetPoint); for a
// toggle by Space the point is (0, 0).
wxDECLARE_EVENT(EVT_ZOLM_TREE_CHECK, wxTreeEvent);

// Queues a notification of `type` from `source` to `target` (the owner, or the
// parent when there is none). Does nothing when target is null.
void QueueControlNotification(wxEvtHandler* target, wxWindow* source, wxEventType type);

// --- Report lists and the editable grid --------------------------------------
// Sent at once (ProcessEvent), not queued: item changing and a grid value
// changing carry a veto the owner must give before the change. The event
// classes live with their controls.
class CListViewEvent;  // controls/ReportList.h
class CEGridEvent;     // controls/EGridCtrl.h

inline constexpr int kNotifyItemSelected = -200;  // CListCtrlEx: a row became selected
inline constexpr int EGN_VALUECHANGING = 1;       // CEGridCtrl: before storing, vetoable
inline constexpr int EGN_VALUECHANGED = 2;        // CEGridCtrl: after storing

wxDECLARE_EVENT(EVT_ZOLM_LIST_ITEMCHANGING, CListViewEvent);  // vetoable
wxDECLARE_EVENT(EVT_ZOLM_LIST_ITEMCHANGED, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_ITEMSELECTED, CListViewEvent);  // code -200
wxDECLARE_EVENT(EVT_ZOLM_LIST_CLICK, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_DBLCLK, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_RCLICK, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_HEADER_CLICK, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_BEGINLABELEDIT, CListViewEvent);  // vetoable
wxDECLARE_EVENT(EVT_ZOLM_LIST_ENDLABELEDIT, CListViewEvent);    // vetoable: the text is not taken
wxDECLARE_EVENT(EVT_ZOLM_LIST_KEYDOWN, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_SETFOCUS, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_LIST_KILLFOCUS, CListViewEvent);
wxDECLARE_EVENT(EVT_ZOLM_EGRID_VALUECHANGING, CEGridEvent);  // vetoable
wxDECLARE_EVENT(EVT_ZOLM_EGRID_VALUECHANGED, CEGridEvent);
