// A key sequence typed into a field's rules (CTimeFields, CDateFields), for
// tables of cases: digits, ':' a separator, U and D Up and Down, L and R Left
// and Right, B Backspace.
#pragma once

#include <string>

#include "controls/EGridTimeEdit.h"

template <class Fields>
void TypeKeys(Fields& fields, const std::string& keys) {
  for (char key : keys) {
    if (key >= '0' && key <= '9') fields.TypeDigit(key - '0');
    else if (key == ':') fields.TypeSeparator();
    else if (key == 'U') ApplyFieldKey(fields, EFieldKey::kUp);
    else if (key == 'D') ApplyFieldKey(fields, EFieldKey::kDown);
    else if (key == 'L') ApplyFieldKey(fields, EFieldKey::kLeft);
    else if (key == 'R') ApplyFieldKey(fields, EFieldKey::kRight);
    else if (key == 'B') ApplyFieldKey(fields, EFieldKey::kBackspace);
  }
}
