// Multi-string values: the lists of recently used entries are kept in them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "tests/support/TestEnv.h"

namespace {

const char* const kKey = "Software\\Quorvel\\ZOLM\\Settings\\LIST";

class RegistryMultiStringTest : public ZolmTest {
 protected:
  HKEY Key() {
    HKEY key;
    EXPECT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, kKey, key));
    return key;
  }
};

TEST_F(RegistryMultiStringTest, TextsRoundTripWithTheirTerminatorsAndAFinalNul) {
  const HKEY key = Key();
  ASSERT_EQ(0, RegSetMultiString(key, "CachedItems", {"Run", "Bike", "Gr\xC3\xBC\xC3\x9F" "e"}));

  RegValue raw;
  ASSERT_EQ(0, RegQueryValue(key, "CachedItems", raw));
  EXPECT_EQ(REG_MULTI_SZ, raw.type);
  const std::string bytes(raw.data.begin(), raw.data.end());
  EXPECT_EQ(std::string("Run\0Bike\0Gr\xC3\xBC\xC3\x9F" "e\0\0", 18), bytes);

  std::vector<std::string> texts{"stale"};
  EXPECT_EQ(RegRead::Ok, RegGetMultiString(key, "CachedItems", texts));
  EXPECT_EQ((std::vector<std::string>{"Run", "Bike", "Gr\xC3\xBC\xC3\x9F" "e"}), texts);
}

// Empty texts would end the list early for every reader: they are left out.
TEST_F(RegistryMultiStringTest, EmptyTextsAreLeftOutSoLaterTextsSurvive) {
  const HKEY key = Key();
  ASSERT_EQ(0, RegSetMultiString(key, "v", {"a", "", "b"}));
  std::vector<std::string> texts;
  EXPECT_EQ(RegRead::Ok, RegGetMultiString(key, "v", texts));
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), texts);

  ASSERT_EQ(0, RegSetMultiString(key, "none", {}));
  EXPECT_EQ(RegRead::Ok, RegGetMultiString(key, "none", texts));
  EXPECT_TRUE(texts.empty());
}

// Values written by other programs: the list ends at the first empty text,
// a missing last terminator still gives the last text, and other types or
// missing values are told apart.
TEST_F(RegistryMultiStringTest, ReadingStopsAtTheEndMarkerAndTellsMissingFromWrongType) {
  const HKEY key = Key();
  struct Case {
    std::string bytes;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {std::string("a\0b\0\0c\0\0", 8), {"a", "b"}},
      {std::string("a\0bc", 4), {"a", "bc"}},
      {std::string("\0", 1), {}},
      {std::string(), {}},
  };
  for (const Case& c : cases) {
    RegValue value;
    value.type = REG_MULTI_SZ;
    value.data.assign(c.bytes.begin(), c.bytes.end());
    ASSERT_EQ(0, RegSetValue(key, "raw", value));
    std::vector<std::string> texts{"stale"};
    EXPECT_EQ(RegRead::Ok, RegGetMultiString(key, "raw", texts));
    EXPECT_EQ(c.texts, texts) << c.bytes.size() << " bytes";
  }

  ASSERT_EQ(0, RegSetString(key, "text", "a"));
  std::vector<std::string> texts{"kept"};
  EXPECT_EQ(RegRead::WrongType, RegGetMultiString(key, "text", texts));
  EXPECT_EQ(RegRead::Missing, RegGetMultiString(key, "absent", texts));
  EXPECT_EQ((std::vector<std::string>{"kept"}), texts);
}

}  // namespace
