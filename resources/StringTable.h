// The string table: the program's user-visible texts by id.
#pragma once

#include <cstddef>
#include <string>

// The text of an id; "" when the table has no such id.
std::string LoadResString(unsigned id);

// The raw table, sorted by id (for checks).
struct SResString {
  unsigned id;
  const char* text;
};
const SResString* GetStringTable(std::size_t& count);
