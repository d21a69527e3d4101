#include "charts/PolylineColumns.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using Points = std::vector<SChartPoint>;

// A polyline, and what the function under test makes of it.
struct SCase {
  const char* what;
  Points in, out;
};

TEST(MergeColumnRuns, KeepsEachColumnsEndsAndExtremesInOrder) {
  const SCase cases[] = {
      {"empty", {}, {}},
      {"one point", {{3, 4}}, {{3, 4}}},
      {"a column each", {{0, 5}, {1, 7}, {2, 3}}, {{0, 5}, {1, 7}, {2, 3}}},
      {"short run", {{0, 5}, {0, 9}, {0, 1}, {0, 6}}, {{0, 5}, {0, 9}, {0, 1}, {0, 6}}},
      {"long run, low first",
       {{0, 5}, {1, 6}, {1, 2}, {1, 4}, {1, 8}, {1, 7}, {1, 3}, {2, 9}},
       {{0, 5}, {1, 6}, {1, 2}, {1, 8}, {1, 3}, {2, 9}}},
      {"long run, high first",
       {{1, 5}, {1, 9}, {1, 6}, {1, 7}, {1, 0}, {1, 4}},
       {{1, 5}, {1, 9}, {1, 0}, {1, 4}}},
      {"extremes at the ends", {{1, 0}, {1, 3}, {1, 2}, {1, 4}, {1, 9}}, {{1, 0}, {1, 9}}},
      {"equal extremes: the first", {{1, 5}, {1, 9}, {1, 1}, {1, 9}, {1, 1}, {1, 5}},
       {{1, 5}, {1, 9}, {1, 1}, {1, 5}}},
      {"level run", {{1, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}}, {{1, 5}, {1, 5}}},
      // A column met again later is a run of its own.
      {"column again", {{1, 1}, {1, 2}, {1, 3}, {2, 0}, {1, 4}, {1, 5}, {1, 6}},
       {{1, 1}, {1, 3}, {2, 0}, {1, 4}, {1, 6}}},
  };
  for (const SCase& c : cases) EXPECT_EQ(c.out, MergeColumnRuns(c.in)) << c.what;
}

// Only the leading and trailing segments wholly outside the columns 10 to
// 20 go; a segment that crosses them keeps both its points.
TEST(CutToColumns, KeepsEverySegmentThatReachesTheColumns) {
  const SCase cases[] = {
      {"empty", {}, {}},
      {"one point", {{3, 4}}, {{3, 4}}},
      {"all inside", {{10, 1}, {15, 2}, {20, 3}}, {{10, 1}, {15, 2}, {20, 3}}},
      {"in from the left, out to the right",
       {{0, 1}, {5, 2}, {9, 3}, {12, 4}, {21, 5}, {25, 6}, {30, 7}},
       {{9, 3}, {12, 4}, {21, 5}}},
      {"a segment across", {{0, 1}, {2, 1}, {30, 2}, {40, 3}}, {{2, 1}, {30, 2}}},
      {"wholly left", {{0, 1}, {5, 2}, {9, 3}}, {{9, 3}}},
      {"wholly right", {{21, 1}, {25, 2}}, {{25, 2}}},
      // Leaving and coming back: what lies between stays.
      {"out and back", {{0, 0}, {12, 0}, {40, 0}, {50, 0}, {15, 0}, {0, 0}, {-5, 0}},
       {{0, 0}, {12, 0}, {40, 0}, {50, 0}, {15, 0}, {0, 0}}},
  };
  for (const SCase& c : cases) {
    const std::span<const SChartPoint> kept = CutToColumns(c.in, 10, 20);
    EXPECT_EQ(c.out, Points(kept.begin(), kept.end())) << c.what;
  }
}

}  // namespace
