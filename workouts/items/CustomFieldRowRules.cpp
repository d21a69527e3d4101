/*
 * Chooses the custom fields a row's menu may offer, builds that menu and translates a chosen
 * command back to a field; it also converts number fields between text and value. The list from
 * SelectOfferedCustomFields feeds BuildCustomFieldMenuEntries and later FindOfferedCustomField.
 * Both must get the same list in the same order and the same id rule, since an id by position
 * means nothing without them.
 */
#include "workouts/items/CustomFieldRowRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/text/LocaleFormat.h"

namespace {

// A menu item's text shows '&' as it is rather than as a mnemonic.
std::string MenuText(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Doubled, so "Run & Bike" becomes "Run && Bike" in the menu.
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

}  // namespace

std::vector<CTypedName> SelectOfferedCustomFields(std::vector<CTypedName> definitions,
                                                  const std::array<WORD, 4>& shownIds,
                                                  const SCustomFieldIdRule& rule) {
  auto notOffered = [&](const CTypedName& definition) {
    // Id 0 stands for an empty row and a separator, so no definition may be offered under it.
    if (definition.Type != kTypeCustomField || definition.Id == 0) return true;
    if ((definition.Name_Flags & kNameFlagInUse) == 0) return true;
    if (std::find(shownIds.begin(), shownIds.end(), definition.Id) != shownIds.end()) return true;
    // An Id outside the range would be taken for another command.
    return !rule.byPosition && (definition.Id < rule.first || definition.Id > rule.last);
  };
  // Unfit definitions go before the sort and the cut below, so they take up none of the limited
  // places.
  definitions.erase(std::remove_if(definitions.begin(), definitions.end(), notOffered), definitions.end());
  std::stable_sort(definitions.begin(), definitions.end(), [](const CTypedName& a, const CTypedName& b) {
    return CompareTypedNamesByName(a, b) < 0;
  });
  if (rule.byPosition) {
    // A rule whose last is below first gives room for none; without the max the negative count
    // would become a huge size. First 200 and last 209 leave room for 10, the first ten by name.
    const auto room = static_cast<std::size_t>(std::max(0, rule.last - rule.first + 1));
    if (definitions.size() > room) definitions.resize(room);
  }
  return definitions;
}

std::vector<SCustomFieldMenuEntry> BuildCustomFieldMenuEntries(const std::vector<CTypedName>& offered,
                                                               const CTypedName& current,
                                                               const SCustomFieldIdRule& rule,
                                                               bool addEnabled) {
  std::vector<SCustomFieldMenuEntry> entries;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    // By position, the third entry under first 200 gets id 202; FindOfferedCustomField reverses
    // this.
    const int id = rule.byPosition ? rule.first + static_cast<int>(i) : offered[i].Id;
    entries.push_back({id, MenuText(offered[i].Name), true});
  }
  const bool hasField = current.Id != 0;
  if (hasField) {
    if (!entries.empty()) entries.push_back({0, std::string(), true});
    entries.push_back({kIdCustomFieldClear, "Clear Field", true});
  }
  // Checked after "Clear Field" was added, so that entry alone also brings the separator.
  if (!entries.empty()) entries.push_back({0, std::string(), true});
  const std::string name = hasField ? MenuText(current.Name) : std::string();
  entries.push_back({kIdCustomFieldAdd, "Add Field", addEnabled});
  entries.push_back({kIdCustomFieldEdit, "Edit " + name, hasField});
  entries.push_back({kIdCustomFieldDelete, "Delete " + name, hasField});
  return entries;
}

int FindOfferedCustomField(const std::vector<CTypedName>& offered, int commandId,
                           const SCustomFieldIdRule& rule) {
  // Keeps the menu's own commands, such as kIdCustomFieldAdd, from being taken for a definition as
  // long as their ids lie outside the range.
  if (commandId < rule.first || commandId > rule.last) return -1;
  if (rule.byPosition) {
    const int index = commandId - rule.first;
    // An id within the range but past the end of the list names nothing.
    return index < static_cast<int>(offered.size()) ? index : -1;
  }
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i].Id == commandId) return static_cast<int>(i);
  return -1;
}

float ReadCustomFieldNumber(std::string_view text) {
  std::string number = LocaleDecimalToPoint(text.substr(0, 31));
  std::size_t at = number.find_first_not_of(" \t");
  if (at == std::string::npos) return 0.0f;
  // std::from_chars does not accept a leading plus.
  if (number[at] == '+') ++at;
  // Digits, a point and an exponent only: no "inf", "nan" or hexadecimal.
  const char* begin = number.data() + at;
  const char* end = number.data() + number.size();
  if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.' || *begin == '-'))
    return 0.0f;
  // A minus must be followed by a digit or a point, which keeps out "-inf" and "-nan".
  if (*begin == '-' && (begin + 1 == end || !(std::isdigit(static_cast<unsigned char>(begin[1])) || begin[1] == '.')))
    return 0.0f;
  double value = 0.0;
  // Parsing stops at the first character that does not belong, so "12 kg" reads as 12 and "0x10"
  // as 0.
  const auto result = std::from_chars(begin, end, value, std::chars_format::general);
  // 1e39 fits a double but not a float and gives 0; the check must precede the cast, which is
  // undefined for such a value.
  if (result.ec != std::errc() || !std::isfinite(value) ||
      std::fabs(value) > std::numeric_limits<float>::max())
    return 0.0f;
  return static_cast<float>(value);
}

std::string FormatCustomFieldNumber(float value, const CTypedName& definition) {
  if (value == 0.0f && (definition.Name_Flags & kCustomFieldShowZero) == 0) return std::string();
  return FormatLocaleNumber(value, 0);
}
