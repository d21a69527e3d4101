// The custom-field rows' menu and number rules: which definitions a row
// offers, the menu's entries and states under both id rules, and numbers in
// the user's notation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "platform/LocaleProvider.h"
#include "workouts/items/CustomFieldRowRules.h"

namespace {

// Checks two things a custom-field row needs: its menu and its numbers. SelectOfferedCustomFields
// filters and sorts the definitions, BuildCustomFieldMenuEntries gives that list ids under a rule,
// and FindOfferedCustomField turns an id back into an index, which is valid only for the list the
// menu was built from. The number tests install a locale provider first, since reading and
// formatting take the decimal sign from it.
CTypedName Field(WORD id, const std::string& name, DWORD flags = kNameFlagInUse) {
  CTypedName field(kTypeCustomField);
  field.Id = id;
  field.Name = name;
  field.Name_Flags = flags;
  return field;
}

// The entries as "id:text" with "-" for a separator and "(off)" for a
// disabled entry, joined by "|".
std::string Describe(const std::vector<SCustomFieldMenuEntry>& entries) {
  std::string text;
  for (const SCustomFieldMenuEntry& entry : entries) {
    if (!text.empty()) text += "|";
    // Id 0 marks a separator, so its text and enabled state are not compared.
    text += entry.id == 0 ? "-" : std::to_string(entry.id) + ":" + entry.text + (entry.enabled ? "" : "(off)");
  }
  return text;
}

// By this rule an entry carries the definition's own Id, which must lie in the range.
const SCustomFieldIdRule kById{10000, 30000, false};
// Here the id is 6000 plus the position in the offered list, which leaves room for 100 entries.
const SCustomFieldIdRule kByPosition{6000, 6099, true};

TEST(CustomFieldMenu, EmptyRowWithoutDefinitionsHoldsOnlyTheRowCommands) {
  // "Edit " and "Delete " keep their trailing space because the empty name is appended to them.
  EXPECT_EQ("104:Add Field|105:Edit (off)|106:Delete (off)",
            Describe(BuildCustomFieldMenuEntries({}, CTypedName(kTypeCustomField), kById)));
  // The last argument, false here, turns off Add Field as well.
  EXPECT_EQ("104:Add Field(off)|105:Edit (off)|106:Delete (off)",
            Describe(BuildCustomFieldMenuEntries({}, CTypedName(kTypeCustomField), kById, false)));
}

TEST(CustomFieldMenu, OffersInUseDefinitionsNoRowShowsSortedWithoutRegardToCase) {
  const std::vector<CTypedName> all = {
      Field(10004, "mood"),          Field(10001, "Hunger"),    Field(10002, "Energy"),
      Field(10003, "Deleted", 0x10),  // marked deleted: not offered
      Field(10005, "Shown"),         Field(10006, "B&W"),
  };
  // Of six definitions, 10003 is not in use and 10005 is already shown by a row; the zeros match
  // none.
  const std::vector<CTypedName> offered = SelectOfferedCustomFields(all, {10005, 0, 0, 0}, kById);
  ASSERT_EQ(4u, offered.size());
  // The current row shows "Shown": Clear follows the list after a separator.
  EXPECT_EQ("10006:B&&W|10002:Energy|10001:Hunger|10004:mood|-|107:Clear Field|-|104:Add Field|"
            "105:Edit Shown|106:Delete Shown",
            Describe(BuildCustomFieldMenuEntries(offered, Field(10005, "Shown"), kById)));
  // The workout rows number the same list by position.
  EXPECT_EQ("6000:B&&W|6001:Energy|6002:Hunger|6003:mood|-|104:Add Field|105:Edit (off)|106:Delete (off)",
            Describe(BuildCustomFieldMenuEntries(offered, CTypedName(kTypeCustomField), kByPosition)));
  EXPECT_EQ(2, FindOfferedCustomField(offered, 10001, kById));
  // 6002 - 6000 = 2, the same "Hunger" that 10001 finds by its Id.
  EXPECT_EQ(2, FindOfferedCustomField(offered, 6002, kByPosition));
  // Inside the id range but not offered, so the range alone must not decide.
  EXPECT_EQ(-1, FindOfferedCustomField(offered, 10005, kById));
  // Four definitions take 6000 to 6003; 6004 is in the range but past the list.
  EXPECT_EQ(-1, FindOfferedCustomField(offered, 6004, kByPosition));
  EXPECT_EQ(-1, FindOfferedCustomField(offered, 107, kById));

  // A row with a definition and nothing else to offer: no leading separator.
  EXPECT_EQ("107:Clear Field|-|104:Add Field|105:Edit Shown|106:Delete Shown",
            Describe(BuildCustomFieldMenuEntries({}, Field(10005, "Shown"), kById)));
}

TEST(CustomFieldMenu, OnlyWhatTheIdRuleCanNumberIsOffered) {
  std::vector<CTypedName> all;
  // The names F1000 to F1119 have equal length, so sorting as text keeps them in number order.
  for (WORD i = 0; i < 120; ++i) all.push_back(Field(static_cast<WORD>(10001 + i), "F" + std::to_string(1000 + i)));
  all.push_back(Field(9999, "Below the range"));
  // 6099 - 6000 + 1 = 100 ids, so the rest of the list is cut.
  EXPECT_EQ(100u, SelectOfferedCustomFields(all, {}, kByPosition).size());
  const std::vector<CTypedName> byId = SelectOfferedCustomFields(all, {}, kById);
  EXPECT_EQ(120u, byId.size());
  EXPECT_EQ(-1, FindOfferedCustomField(byId, 9999, kById));
}

TEST(CustomFieldNumber, ReadsTheLeadingNumberInTheUsersNotation) {
  // Reading stops at the first character that does not fit: "2,5" gives 2 under a point locale and
  // "0x10" gives 0. A value too large for a float, such as 1e300, becomes 0, and of the 35 digits
  // only the first 31 count.
  struct Case {
    const char* text;
    float point;  // under a "." locale
    float comma;  // under a "," locale
  } const cases[] = {
      {"2.5", 2.5f, 2.5f},  {"2,5", 2.0f, 2.5f},   {" 7kg", 7.0f, 7.0f},  {"-1.5e2", -150.0f, -150.0f},
      {"abc", 0.0f, 0.0f},  {"", 0.0f, 0.0f},     {"inf", 0.0f, 0.0f},  {"nan", 0.0f, 0.0f},
      {"0x10", 0.0f, 0.0f}, {"1e300", 0.0f, 0.0f}, {"+3", 3.0f, 3.0f},   {".5", 0.5f, 0.5f},
      {"-", 0.0f, 0.0f},    {"12345678901234567890123456789012345", 1234567890123456789012345678901.0f,
                             1234567890123456789012345678901.0f},
  };
  for (const bool comma : {false, true}) {
    CFixedLocaleProvider locale(comma ? SLocaleAnswers::Germany() : SLocaleAnswers::UnitedStates());
    // The guard refers to the provider, so the provider is declared first and destroyed last.
    CLocaleProviderGuard guard(locale);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(comma ? c.comma : c.point, ReadCustomFieldNumber(c.text)) << c.text;
  }
}

TEST(CustomFieldNumber, ShowsTheValueInTheUsersNotationAndZeroOnlyWhenAsked) {
  const CTypedName plain = Field(10001, "Weight");
  const CTypedName showZero = Field(10001, "Weight", kNameFlagInUse | kCustomFieldShowZero);
  {
    CFixedLocaleProvider locale(SLocaleAnswers::UnitedStates());
    CLocaleProviderGuard guard(locale);
    EXPECT_EQ("2.5", FormatCustomFieldNumber(2.5f, plain));
    EXPECT_EQ("", FormatCustomFieldNumber(0.0f, plain));
    EXPECT_EQ("0", FormatCustomFieldNumber(0.0f, showZero));
    // 0.1f is slightly more than 0.1 once widened to double; those extra digits must not show.
    EXPECT_EQ("0.1", FormatCustomFieldNumber(0.1f, plain));
  }
  CFixedLocaleProvider locale(SLocaleAnswers::Germany());
  CLocaleProviderGuard guard(locale);
  EXPECT_EQ("2,5", FormatCustomFieldNumber(2.5f, plain));
  // The formatted "2,5" must read back unchanged under the same locale.
  EXPECT_FLOAT_EQ(2.5f, ReadCustomFieldNumber(FormatCustomFieldNumber(2.5f, plain)));
}

}  // namespace
