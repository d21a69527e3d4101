/*
 * Works out what a narrow list row shows of a note, taking all widths from the caller's measure
 * callbacks. One function steps back from the match to pick a start offset; the other walks the
 * pieces left to right and stops at the first it must cut. Neither keeps state between calls.
 */
#include "shell/frame/NoteSearch.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::size_t GetNoteContextStart(const std::string& note, std::size_t matchOffset,
                                std::size_t matchLength, int width,
                                const std::function<int(const std::string&)>& measure) {
  // substr throws for an offset past the end.
  if (matchOffset > note.size()) return note.size();
  const int matchWidth = measure(note.substr(matchOffset, matchLength));
  if (matchWidth >= width) return matchOffset;
  // Width 100 and match 40 leave a budget of 30 before the match.
  const int budget = (width - matchWidth) / 2;
  std::size_t start = matchOffset;
  // Each pass moves candidate back at least one byte, so the loop ends.
  while (start > 0) {
    // The start of the word before `start`, with the blanks after it.
    std::size_t candidate = start;
    while (candidate > 0 && IsBlank(note[candidate - 1])) --candidate;
    while (candidate > 0 && !IsBlank(note[candidate - 1])) --candidate;
    const bool precedingFits = measure(note.substr(candidate, matchOffset - candidate)) <= budget;
    const bool restFits = measure(note.substr(candidate)) <= width;
    if (!precedingFits && !restFits) break;
    start = candidate;
  }
  return start;
}

std::vector<std::string> FitNotePieces(const std::vector<std::string>& pieces, int width,
                                       const std::function<int(std::size_t, const std::string&)>& measure) {
  std::vector<std::string> fitted;
  int used = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int need = measure(i, pieces[i]);
    if (used + need <= width) {
      fitted.push_back(pieces[i]);
      used += need;
      continue;
    }
    // Characters off the end (never inside a UTF-8 sequence) until the
    // beginning and "..." fit.
    std::string cut = pieces[i];
    while (!cut.empty() && used + measure(i, cut + "...") > width) {
      while ((static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80 && cut.size() > 1) cut.pop_back();
      cut.pop_back();
    }
    fitted.push_back(cut + "...");
    break;
  }
  return fitted;
}
