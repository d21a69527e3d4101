// The string table: the program's user-visible texts by id.
#pragma once

#include <cstddef>
#include <string>

// The text of an id; "" when the table has no such id.
std::string LoadResString(unsigned id);

// Tests only: make LoadResString answer "" for an id, as if the table lacked it,
// until ResetHiddenResStrings.
void HideResStringForTest(unsigned id);
void ResetHiddenResStrings();

// The raw table, sorted by id (for checks).
struct SResString {
  unsigned id;
  const char* text;
};
const SResString* GetStringTable(std::size_t& count);
