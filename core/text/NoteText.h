// Finding a text in a record's note: UTF-8 throughout, case folded
// character by character. The shell's find in notes and the exports share it.
#pragma once

#include <string>

#include "platform/WinTypes.h"

// The text with each character lower-cased (one character for one, so that
// character positions stay where they were).
std::string LowerCaseText(const std::string& text);

// The first occurrence of text in note: its byte offset in note and its
// length in note's own bytes (a folded match may differ in bytes from the
// text). Without matchCase the note is lower-cased first and text must be
// lower case already. False when absent or when text is empty.
bool FindTextInNote(const std::string& note, BOOL matchCase, const std::string& text,
                    int& offset, int& length);
// The byte offset of the first occurrence, -1 when absent or when text is
// null.
int FindTextInNote(const std::string& note, BOOL matchCase, const char* text);
