#include "controls/ControlEvents.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_ZOLM_BUTTON_PRESSED, wxCommandEvent);
wxDEFINE_EVENT(EVT_ZOLM_SEARCH_ENTER, wxCommandEvent);

void QueueControlNotification(wxEvtHandler* target, wxWindow* source, wxEventType type) {
  if (target == nullptr) return;
  auto* event = new wxCommandEvent(type, source != nullptr ? source->GetId() : wxID_ANY);
  event->SetEventObject(source);
  wxQueueEvent(target, event);
}
