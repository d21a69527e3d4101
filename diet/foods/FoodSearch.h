// Finding foods by words: the words the user typed, the match test, and the
// pass over the built-in food table and the custom foods. Everything stays
// in memory: the words never reach SQL.
//
// Words are split at " ,.;" after the letters A-Z were lower-cased (other
// letters, multi-byte ones included, keep their case). A word starting with
// '-' excludes the rest of it; a lone '-' excludes the empty text, which
// every text contains, so nothing matches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SSearchWord {
  std::string text;
  bool excluded = false;
};

struct SFoodSearchResult {
  std::string text;      // "<category>, <name>"
  std::int32_t number;   // a built-in food's number, or custom id | 0x80000000
  bool custom = false;
};

// Only A-Z are lower-cased.
std::string LowerSearchText(const std::string& text);
std::vector<SSearchWord> SplitSearchWords(const std::string& words);
// `text` lower-cased as above; true when every plain word occurs in it and
// no excluded word does.
bool MatchesSearchWords(const std::string& text, const std::vector<SSearchWord>& words);

// The foods of the open diary's food database (less those the food filter
// hides when applyFilter) and its custom foods in use (by their Name only)
// that match, sorted by text without regard to case.
std::vector<SFoodSearchResult> SearchFoods(const std::vector<SSearchWord>& words, bool applyFilter);
