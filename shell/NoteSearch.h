// Finding a text in a record's note, as Find in notes and the export of
// notes search: UTF-8 throughout, case folded character by character, and
// the part of a note a list row shows before the match.
#pragma once

#include <functional>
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

// The byte offset where a row starts showing a note whose match lies at
// [matchOffset, matchOffset + matchLength), for a column `width` pixels wide
// and a measure of a text's width. A match as wide as the column or wider
// starts the text; otherwise whole words before it are taken back one at a
// time while they fit in half of the width the match leaves, or while the
// text from there to the end of the note fits the column.
std::size_t GetNoteContextStart(const std::string& note, std::size_t matchOffset,
                                std::size_t matchLength, int width,
                                const std::function<int(const std::string&)>& measure);
