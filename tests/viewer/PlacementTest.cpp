// What leaving the viewer stores of its window, and what a start reads back.
#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "tests/support/TestEnv.h"
#include "viewer/Placement.h"

namespace {

using PlacementTest = ZolmTest;

// Saves window placements under the Position key and reads them back, both as raw values and
// through LoadPlacement. The state cases first store a known placement and then the one computed
// for the window, so a value the second save leaves alone shows up as the first one's. Creating
// the key here lets a test write to it before any save.
HKEY PositionKey() {
  HKEY key;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer\\Position", key);
  return key;
}

long long Stored(const char* name) {
  DWORD value = 0;
  // The cast brings back the sign a DWORD loses: 0xFFFFFFFF reads as -1.
  return RegGetDword(PositionKey(), name, value) == RegRead::Ok ? static_cast<int>(value) : -1;
}

TEST_F(PlacementTest, SavedValuesByWindowState) {
  const struct {
    const char* what;
    SWindowPlacement window;
    long long show, x, cx;  // -1: not stored (kept from before)
  } cases[] = {
      {"maximised", {true, false, 1, 2, 800, 600}, 3, 7, 700},
      {"minimised", {false, true, 1, 2, 800, 600}, 5, 7, 700},
      {"normal", {false, false, 10, 20, 800, 600}, 5, 10, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegDeleteTree(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer\\Position");
    // The earlier placement: a maximised or minimised window must leave its x of 7 and width of
    // 700 standing.
    ASSERT_EQ(0, SavePlacement({5, true, 7, 8, 700, 500}));
    ASSERT_EQ(0, SavePlacement(ComputePlacementToSave(c.window)));
    EXPECT_EQ(c.show, Stored("Show"));
    EXPECT_EQ(c.x, Stored("x"));
    EXPECT_EQ(c.cx, Stored("cx"));
  }
}

TEST_F(PlacementTest, OnlyAStoredThreeMaximises) {
  EXPECT_FALSE(LoadPlacement().maximize);
  EXPECT_FALSE(LoadPlacement().rect.has_value());
  for (DWORD show : {0u, 3u, 5u, 6u}) {
    RegSetDword(PositionKey(), "Show", show);
    EXPECT_EQ(show == 3, LoadPlacement().maximize) << show;
  }
  ASSERT_EQ(0, SavePlacement({5, true, -4, 8, 700, 500}));
  const SStoredPlacement stored = LoadPlacement();
  ASSERT_TRUE(stored.rect.has_value());
  EXPECT_EQ(-4, stored.rect->x);
  EXPECT_EQ(500, stored.rect->cy);
}

}  // namespace
