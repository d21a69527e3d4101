// The fixture of the gear dialogs: an open diary of profile 1, a metric
// profile, the clock pinned to 10 May 2024, 15:30, and gears stored as the
// editor stores them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/profile/GearUsage.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/editor/WorkoutSetList.h"

class GearsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(Now().GetTime());
    g_currentProfile.PrefUnits = 1;
    // The set lists' column widths live for the run: each case starts from the
    // defaults, whatever an earlier case in this process left.
    CExerciseList::RememberedWidths() = {};
    CIntervalList::RememberedWidths() = {};
  }

  static CTime Now() { return CTime(2024, 5, 10, 15, 30, 0); }
  static CTime Today() { return CTime(2024, 5, 10, 0, 0, 0); }

  CTypedName StoreGear(const std::string& name, bool duration, float initial, std::int32_t lifespan,
                       const CTime& start, DWORD flags = kNameFlagInUse) {
    SGEARDATA data;
    data.Flags = duration ? kGearTracksDuration : 0;
    data.Start = static_cast<std::uint32_t>(start.GetTime());
    data.BaseAmount = initial;
    data.Lifespan = lifespan;
    CTypedName gear(kTypeGear);
    gear.Name = name;
    gear.Blob = BLOBEX(data.Pack());
    EXPECT_TRUE(doc().AddNewTypedName(gear));
    if (flags != kNameFlagInUse) {
      gear.Name_Flags = flags;
      EXPECT_TRUE(db().StampAndUpdateTypedName(gear, 0x010));
    }
    return gear;
  }
  // A named item (exercise, interval, course...) stored as its editor stores
  // it; with inUse false it is then taken out of use, as a soft delete does.
  std::int16_t StoreItem(WORD type, const std::string& name, bool inUse = true) {
    CTypedName item(type);
    item.Name = name;
    EXPECT_TRUE(doc().AddNewTypedName(item));
    if (!inUse) {
      item.Name_Flags &= ~kNameFlagInUse;
      EXPECT_TRUE(db().StampAndUpdateTypedName(item, 0x010));
    }
    return static_cast<std::int16_t>(item.Id);
  }
  // The hex of a little-endian 32-bit value, as SQLite's hex() shows blobs.
  static std::string Hex32(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF, value >> 24);
    return text;
  }
  static std::string HexFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Hex32(bits);
  }
};
