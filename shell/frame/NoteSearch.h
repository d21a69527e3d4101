// Finding a text in a record's note, as Find in notes and the export of
// notes search: UTF-8 throughout, case folded character by character, and
// the part of a note a list row shows before the match.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// A row's pieces of a note (the text before the match, the match, the text
// after it) fitted to a column `width` pixels wide, measure(piece, text)
// giving a text's width in that piece's font: the pieces that fit whole,
// then the first that reaches past the width cut to its longest beginning
// that fits with "..." after it (only "..." when none does), and none after
// it. Pieces that fit are returned as they are.
std::vector<std::string> FitNotePieces(const std::vector<std::string>& pieces, int width,
                                       const std::function<int(std::size_t, const std::string&)>& measure);
