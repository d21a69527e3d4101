/*
 * Checks how numbers are rounded and turned into text: to int, into a bounded buffer, and to fixed
 * decimals. Tables of edge cases run through paired functions, double beside float and text beside
 * rounded value, so that the two of a pair cannot drift apart.
 */
#include "core/text/NumberHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

TEST(NumberHelpers, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int rounded;
  };
  // Values beyond the range of int stop at its limits and NaN gives 0; a plain cast would be
  // undefined for both.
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
  // 30 letters and a two-byte character make 32 bytes. A cut at 31 would split the character, so
  // it is dropped whole and 30 bytes remain.
  EXPECT_EQ(longText, std::string(30, 'a'));
  EXPECT_EQ(FormatNumberText("%s", std::string(40, 'b').c_str()).size(), 31u);
}

// Shown decimals round half away from zero on the digits a person reads, not
// on the binary value printf sees (0.25 km is "0.3" km, not "0.2").
TEST(NumberHelpers, FixedDecimalsRoundHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The float 0.35 widens to about 0.349999994 and still counts as a tie, whereas 0.24999 is
  // really below one and goes down. A carry may add a digit, as 9.995 does to give 10.00, and
  // negative decimals act as 0.
  for (const Case& c : std::vector<Case>{{0.25, 1, "0.3"},
                                         {-0.25, 1, "-0.3"},
                                         {0.15, 1, "0.2"},  // binary 0.1499...
                                         {2.675, 2, "2.68"},
                                         {1.005, 2, "1.01"},
                                         {9.995, 2, "10.00"},
                                         {99.95, 1, "100.0"},
                                         {0.35f, 1, "0.4"},  // a float widened: 0.34999999...
                                         {69.6f, 1, "69.6"},
                                         {2.5, 0, "3"},
                                         {-2.5, 0, "-3"},
                                         {0.24999, 1, "0.2"},
                                         {-0.04, 1, "0.0"},  // no minus on a zero
                                         {7.0, 2, "7.00"},
                                         {123.456, -1, "123"},
                                         {1e21, 1, "1000000000000000000000.0"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFixedDecimals(c.value, c.decimals), c.text);
    // The rounded number shows the same digits through printf.
    char printed[64];
    // printf takes a negative precision as not given and would write six decimals, hence the lower
    // limit of 0.
    std::snprintf(printed, sizeof printed, "%.*f", std::max(c.decimals, 0), RoundToDecimals(c.value, c.decimals));
    // Rounding -0.04 may leave a negative zero, which printf shows with a minus; that is allowed
    // here, but not in the text from FormatFixedDecimals.
    EXPECT_EQ(std::string(printed) == "-0.0" ? "0.0" : std::string(printed), c.text);
  }
  EXPECT_EQ(FormatFixedDecimals(HUGE_VAL, 1), "inf");
}
