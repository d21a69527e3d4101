/*
 * Looks up resource strings by id against expected texts, then walks the whole table once to check
 * every entry's text.
 */
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include "platform/TextConv.h"

TEST(StringTable, KnownAndMissingIds) {
  EXPECT_EQ(LoadResString(105), "Halvetra");
  EXPECT_EQ(LoadResString(240),
            "The information could not be stored due to an unexpected system error.");
  EXPECT_EQ(LoadResString(241), "The information could not be deleted.");
  EXPECT_EQ(LoadResString(245),
            "The information could not be added due to an unexpected system error.");
  // An id with no entry, 0 included, gives an empty string, so a caller can't tell a wrong id by
  // an error.
  EXPECT_EQ(LoadResString(9999), "");
  EXPECT_EQ(LoadResString(0), "");
}

TEST(StringTable, EveryTextIsNonEmptyUtf8) {
  std::size_t n = 0;
  const SResString* table = GetStringTable(n);
  ASSERT_GT(n, 0u);
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_TRUE(table[i].text[0] != '\0') << table[i].id;
    EXPECT_TRUE(IsValidUtf8(table[i].text)) << table[i].id;
  }
}
