// The rules of an editor's four custom-field rows that need no window: which
// definitions a row's menu offers and in what order, the menu's entries and
// their states, and how a number field's text and value pass to and fro in
// the user's notation. The rows themselves are workouts/CustomFieldRows.h.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/TypedName.h"
#include "platform/WinTypes.h"

// The commands of a row's menu other than the definitions it offers.
inline constexpr int kIdCustomFieldAdd = 104;     // "Add Field"
inline constexpr int kIdCustomFieldEdit = 105;    // "Edit %s"
inline constexpr int kIdCustomFieldDelete = 106;  // "Delete %s"
inline constexpr int kIdCustomFieldClear = 107;   // "Clear Field"

// The command ids of the offered definitions: either the definition's own Id
// (which must lie in first..last to be offered) or first + its position in
// the menu (at most last - first + 1 definitions are offered).
struct SCustomFieldIdRule {
  int first = 10000;
  int last = 30000;
  bool byPosition = false;
};

// One entry of a row's menu; id 0 is a separator.
struct SCustomFieldMenuEntry {
  int id = 0;
  std::string text;
  bool enabled = true;
};

// The definitions a row's menu offers, out of every definition of Type 8:
// those in use that no row shows (shownIds: the four rows' Ids, 0 for an
// empty row), sorted by Name without regard to case, and only as many as the
// id rule can number.
std::vector<CTypedName> SelectOfferedCustomFields(std::vector<CTypedName> definitions,
                                                  const std::array<WORD, 4>& shownIds,
                                                  const SCustomFieldIdRule& rule);

// The menu of the current row (current: its definition, Id 0 for none): one
// entry per offered definition; "Clear Field" after a separator when the row
// has a definition (the separator only when definitions were listed); a
// separator when anything is above; then "Add Field", "Edit <name>" and
// "Delete <name>". Edit, Delete and Clear are enabled only with a definition;
// Add is enabled when addEnabled is.
std::vector<SCustomFieldMenuEntry> BuildCustomFieldMenuEntries(const std::vector<CTypedName>& offered,
                                                               const CTypedName& current,
                                                               const SCustomFieldIdRule& rule,
                                                               bool addEnabled = true);

// The offered definition a menu command names: its index in offered, or -1.
int FindOfferedCustomField(const std::vector<CTypedName>& offered, int commandId,
                           const SCustomFieldIdRule& rule);

// The number at the start of a number field's text (at most its first 31
// characters), with the locale's decimal separator or a point; 0 when the
// text does not begin with a number or the number does not fit a float.
float ReadCustomFieldNumber(std::string_view text);
// A number field's value as shown: "%g" with the locale's decimal separator,
// or the empty text for 0 unless the definition shows zero (0x20).
std::string FormatCustomFieldNumber(float value, const CTypedName& definition);
