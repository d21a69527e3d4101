// Finding a text in a record's note, as Find in notes and the export of
// notes search: UTF-8 throughout, case folded character by character, and
// the part of a note a list row shows before the match.
#pragma once

#include <functional>
#include <string>

#include "core/text/NoteText.h"

// The byte offset where a row starts showing a note whose match lies at
// [matchOffset, matchOffset + matchLength), for a column `width` pixels wide
// and a measure of a text's width. A match as wide as the column or wider
// starts the text; otherwise whole words before it are taken back one at a
// time while they fit in half of the width the match leaves, or while the
// text from there to the end of the note fits the column.
std::size_t GetNoteContextStart(const std::string& note, std::size_t matchOffset,
                                std::size_t matchLength, int width,
                                const std::function<int(const std::string&)>& measure);
