/*
 * Finds foods by typed words. SplitSearchWords turns the input into lower-case words, and
 * SearchFoods tests them first against the built-in table and then against the diary's custom
 * foods, merging both into one sorted list. Names must be lower-cased with the same
 * LowerSearchText before the match, because MatchesSearchWords compares bytes exactly.
 */
#include "diet/foods/FoodSearch.h"

#include <algorithm>

#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"

namespace {

constexpr char kSeparators[] = " ,.;";
constexpr char kMyFood[] = "My Food";

}  // namespace

std::string LowerSearchText(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::vector<SSearchWord> SplitSearchWords(const std::string& words) {
  std::vector<SSearchWord> result;
  const std::string lower = LowerSearchText(words);
  std::size_t at = 0;
  while (at < lower.size()) {
    // "Milk, -skim" gives the plain word "milk" and the excluded word "skim"; runs of separators
    // give no empty words.
    const std::size_t start = lower.find_first_not_of(kSeparators, at);
    if (start == std::string::npos) break;
    std::size_t end = lower.find_first_of(kSeparators, start);
    if (end == std::string::npos) end = lower.size();
    SSearchWord word;
    word.text = lower.substr(start, end - start);
    // The word holds at least one character, so reading the first is valid. Only a leading dash
    // excludes: "low-fat" stays one plain word.
    if (word.text[0] == '-') {
      word.excluded = true;
      word.text.erase(0, 1);
    }
    result.push_back(word);
    at = end;
  }
  return result;
}

bool MatchesSearchWords(const std::string& text, const std::vector<SSearchWord>& words) {
  for (const SSearchWord& word : words) {
    const bool found = text.find(word.text) != std::string::npos;
    // Fails for a plain word that is missing and for an excluded word that is present. An empty
    // word list matches every text.
    if (found == word.excluded) return false;
  }
  return true;
}

std::vector<SFoodSearchResult> SearchFoods(const std::vector<SSearchWord>& words,
                                           bool applyFilter) {
  std::vector<SFoodSearchResult> results;
  if (const CFoodDB* foods = GetFoodDatabase()) {
    for (std::uint32_t i = 0; i < foods->GetFoodCount(); ++i) {
      const SFOODENTRY* food = foods->GetFood(i);
      if (!food) continue;
      if (applyFilter && IsFoodHidden(*foods, food->Number())) continue;
      // The food's name as every list shows it: its category first only
      // where the name does not already say it.
      const std::string text = foods->GetFoodDisplayName(food);
      // The display name is searched, so a word can also match the category where that name
      // includes it.
      if (MatchesSearchWords(LowerSearchText(text), words))
        results.push_back({text, food->Number(), false});
    }
  }
  if (CZynDatabase* database = GetDiaryDatabase()) {
    // Matches are collected first, and the record set goes out of scope before the category
    // lookups below open their own.
    std::vector<CTypedName> customFoods;
    {
      CCustomFoodRS rs(*database);
      CTypedName record;
      for (BOOL ok = rs.FindFirstTypedNameByType(kTypeCustomFood, nullptr, record); ok;
           ok = rs.FindNextTypedName(record))
        if ((record.Name_Flags & kNameFlagInUse) && MatchesSearchWords(LowerSearchText(record.Name), words))
          customFoods.push_back(record);
    }
    for (const CTypedName& food : customFoods) {
      const auto categoryId = static_cast<WORD>((static_cast<DWORD>(food.Name_Data_Ex) >> 16) & 0xFFFF);
      std::string category = kMyFood;
      // Neither value names a category record, so the food stays under "My Food", as it does when
      // the category's record is not found.
      if (categoryId != 0 && categoryId != 0xFFFF) {
        CCustomFoodRS rs(*database);
        CTypedName record;
        if (rs.FindExactTypedName(categoryId, kTypeCustomFoodCategory, record)) category = record.Name;
      }
      results.push_back({category + ", " + food.Name, CustomFoodNumber(food.Id), true});
    }
  }
  // Being stable, the sort keeps a built-in food ahead of a custom food with the same text.
  std::stable_sort(results.begin(), results.end(),
                   [](const SFoodSearchResult& a, const SFoodSearchResult& b) {
                     return CompareNoCase(a.text, b.text) < 0;
                   });
  return results;
}
