#include "shell/frame/NoteSearch.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::size_t GetNoteContextStart(const std::string& note, std::size_t matchOffset,
                                std::size_t matchLength, int width,
                                const std::function<int(const std::string&)>& measure) {
  if (matchOffset > note.size()) return note.size();
  const int matchWidth = measure(note.substr(matchOffset, matchLength));
  if (matchWidth >= width) return matchOffset;
  const int budget = (width - matchWidth) / 2;
  std::size_t start = matchOffset;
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
