#include "core/text/NumberHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(NumberHelpers, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int rounded;
  };
  for (const Case& c : std::vector<Case>{{2.5, 3},
                                         {-2.5, -3},
                                         {2.49, 2},
                                         {-2.49, -2},
                                         {1e20, 2147483647},
                                         {-1e20, -2147483647 - 1},
                                         {std::nan(""), 0}}) {
    EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundFloatToInt(static_cast<float>(c.value)), c.rounded) << c.value;
  }
  // Adding 0.5 first would round these up.
  EXPECT_EQ(RoundToInt(0.49999999999999994), 0);
  EXPECT_EQ(RoundFloatToInt(0.49999997f), 0);
}

TEST(NumberHelpers, FormatNumberTextIsBounded) {
  char buffer[kNumberTextSize];
  EXPECT_EQ(FormatNumberText(buffer, "%04d", 7), 4);
  EXPECT_STREQ(buffer, "0007");
  EXPECT_EQ(FormatNumberText("%.4gK", 12.5), "12.5K");
  // 31 bytes at most, never half a character.
  const std::string longText = FormatNumberText("%s", std::string(30, 'a').append("\u00BD").c_str());
  EXPECT_EQ(longText, std::string(30, 'a'));
  EXPECT_EQ(FormatNumberText("%s", std::string(40, 'b').c_str()).size(), 31u);
}
