// Typing into the program's time field (controls/EGridTimeEdit.h) through its
// own key handlers, as the keyboard delivers keys: the first field is made
// active with Left, then each character is typed (digits and the separator
// ':'). Every change sends the field's notice, as a user's typing does.
#pragma once

#include <wx/event.h>

#include <string>

#include "controls/EGridTimeEdit.h"

inline void TypeIntoTimeField(CEGridTimeEdit* field, const std::string& keys) {
  auto send = [field](wxEventType type, int code) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.m_uniChar = static_cast<wxChar>(code);
    key.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(key);
  };
  for (int i = 0; i < 4; ++i) send(wxEVT_KEY_DOWN, WXK_LEFT);
  for (char c : keys) send(wxEVT_CHAR, static_cast<unsigned char>(c));
}
