/*
 * Defines the event types of the program's controls and the helper that queues the plain command
 * notifications.
 */
#include "controls/ControlEvents.h"

#include <wx/window.h>

// Each type gets its number at run time, so handlers are bound by these objects; the numbers
// cannot serve as case labels.
wxDEFINE_EVENT(EVT_ZOLM_BUTTON_PRESSED, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_SEARCH_ENTER, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_HOTSPOT, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_EDIT_CLICK, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_EDIT_DBLCLICK, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_LINK_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_TREE_CHECK, wxTreeEvent);

void QueueControlNotification(wxEvtHandler* target, wxWindow* source, wxEventType type) {
  if (target == nullptr) return;
  // Must be on the heap: wxQueueEvent takes ownership and deletes the event after handling, so it
  // is not touched once queued. Without a source the id is wxID_ANY.
  auto* event = new wxCommandEvent(type, source != nullptr ? source->GetId() : wxID_ANY);
  event->SetEventObject(source);
  wxQueueEvent(target, event);
}

// The forward declarations of the event classes are enough here, as the definitions only name them
// as type tags.
wxDEFINE_EVENT(EVT_ZOLM_LIST_ITEMCHANGING, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_BEGINLABELEDIT, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_ENDLABELEDIT, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_ITEMCHANGED, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_ITEMSELECTED, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_CLICK, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_DBLCLK, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_RCLICK, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_HEADER_CLICK, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_KEYDOWN, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_SETFOCUS, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_LIST_KILLFOCUS, CListViewEvent);
wxDEFINE_EVENT(EVT_ZOLM_EGRID_VALUECHANGING, CEGridEvent);
wxDEFINE_EVENT(EVT_ZOLM_EGRID_VALUECHANGED, CEGridEvent);
