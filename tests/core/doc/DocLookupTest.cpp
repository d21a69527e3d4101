// The document's lookups: activity names, sleep texts, energy estimates, the
// activity filter, and the icon cache through a fake image list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ActivityEnergy.h"
#include "core/records/ActivityImages.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/doc/ZynDoc.h"
#include "tests/core/DocDataFixture.h"

namespace {

class DocLookup : public DocDataTest {
 protected:
  // The energy estimates read the global profile, so a fixed weight and no adjustment make the
  // expected numbers repeatable.
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.Weight = 70.0f;
    g_currentProfile.WorkoutAdjustment = 0;
    LoadActivityFilter();
  }
  void TearDown() override {
    // The filter record is global. Replacing it keeps one test's mask from reaching the next.
    g_activityFilterRecord = CTypedName(kTypeActivityFilter);
    DocDataTest::TearDown();
  }
  // A custom activity; its activity number is minus the Id.
  int AddActivity(const std::string& name, LONG nameData, LONG nameDataEx, DWORD flags = 0) {
    // AddNewTypedName assigns the Id, so the activity number can only be formed after the call.
    CTypedName item(kTypeActivity);
    item.Name = name;
    item.Name_Data = nameData;
    item.Name_Data_Ex = nameDataEx;
    item.Name_Flags = flags;
    EXPECT_TRUE(doc().AddNewTypedName(item));
    return -static_cast<int>(item.Id);
  }
  // Turns the negative activity number back into its Id and reads the stored flags, not a copy in
  // memory.
  DWORD Flags(int activity) {
    DWORD flags = 0;
    EXPECT_TRUE(doc().GetTypedNameFlags(static_cast<WORD>(-activity), flags));
    return flags;
  }
};

TEST_F(DocLookup, ActivityNames) {
  const int custom = AddActivity("Canoe polo", 0, 0);
  // 30 is the last built-in name, so 31 and 0 are unknown. -14999 has no row. -70000 does not fit
  // a 16-bit Id; cut down, 70000 would become 4464 and might hit a different entry.
  struct Case {
    int activity;
    std::string name;
  } cases[] = {{4, "Running"}, {1, "Aerobics"}, {30, "Rowing"}, {31, "(Unknown)"},
               {0, "(Unknown)"}, {custom, "Canoe polo"}, {-14999, "(Unknown)"}, {-70000, "(Unknown)"}};
  for (const Case& c : cases) EXPECT_EQ(c.name, doc().GetActivityName(c.activity)) << c.activity;
}

TEST_F(DocLookup, SleepTexts) {
  // The high byte is the hours and the low byte picks a text: 0x0702 is 7 hours with text 2. A
  // part that is out of range is left out, so 0x1904, 25 hours, shows only the text and 0x0205
  // only the hours. With 0xFFFF nothing remains.
  struct Case {
    int value;
    std::string text;
  } cases[] = {{0x0702, "Disturbed (7 hours)"}, {0x01FF, "1 hour"},  {0x0003, "Not enough"},
               {0xFFFF, ""},                    {0x1800, "Peaceful (24 hours)"}, {0x1904, "Insomnia"},
               {0x0205, "2 hours"}};
  for (const Case& c : cases) EXPECT_EQ(c.text, doc().FormatSleep(c.value)) << std::hex << c.value;
}

TEST_F(DocLookup, EnergyEstimates) {
  const int withFactor = AddActivity("Paddling", 0, 75);           // 7.5
  const int highWord = AddActivity("Rafting", 0, 0x00030000 | 75);  // the high word is not the factor
  const int noFactor = AddActivity("Juggling", 0, 0);
  // The result for factor 7.5 with no effort correction. Effort 0 multiplies it by 1.3456, effort
  // 4 divides it by the same number, and the invalid effort 9 leaves it unchanged.
  const float base = ComputeActivityCalories(7.5f, 3600, false);
  struct Case {
    int activity, effort, adjustment;
    double expected;
  } cases[] = {
      {4, 2, 0, 805.77},
      {withFactor, 0, 0, base * 1.3456},
      {withFactor, 0, 10, base * 1.3456},  // a factor of its own: no adjustment
      {highWord, 4, 0, base / 1.3456},
      {withFactor, 9, 0, base},
      {noFactor, 2, 10, ComputeActivityCalories(382, 3600, false) * 1.1},
      // Outside the table: effort 2, row 0.
      {4, -1, 0, ComputeActivityCalories(731, 3600, false)},
      {4, 5, 0, ComputeActivityCalories(731, 3600, false)},
      {31, 0, 0, ComputeActivityCalories(514, 3600, false)},
      {1000, 4, 0, ComputeActivityCalories(270, 3600, false)},
  };
  for (const Case& c : cases) {
    // The estimate takes the adjustment from the profile, so it is set anew for each case. The
    // value 10 means ten percent more, seen as the factor 1.1 for the activity without a factor of
    // its own.
    g_currentProfile.WorkoutAdjustment = c.adjustment;
    EXPECT_NEAR(c.expected, doc().EstimateActivityCalories(c.activity, 3600, c.effort), 0.1)
        << c.activity << " effort " << c.effort;
  }
  EXPECT_EQ(984, GetActivityEnergyFactor(4, 0));
  EXPECT_EQ(224, GetActivityEnergyFactor(30, 4));
  // Both arguments are outside the table, so the answer is row 0 at effort 2, the same 382 that
  // the activity without a factor uses above.
  EXPECT_EQ(382, GetActivityEnergyFactor(-1, 7));
}

TEST_F(DocLookup, ActivityFilter) {
  const int shown = AddActivity("Shown", 0, 0, 0x2);
  const int strength = AddActivity("Lifting", 0, 0, 0x1);
  SACTIVITYFILTER filter;
  // Bit n stands for activity n: 0x10 is bit 4 and 0x80000000 is bit 31. The latter is the sign
  // bit of the 32-bit field, hence the cast.
  filter.nMask = static_cast<std::int32_t>(0x80000010u);  // activities 4 and 31
  WriteActivityFilter(filter, g_activityFilterRecord.Blob);
  struct Case {
    int activity;
    BOOL in;
  } cases[] = {{4, 1}, {5, 0}, {31, 1}, {32, 0}, {40, 0}, {shown, 1}, {strength, 0}, {-14999, 0}};
  // Activities 32 and 40 have no bit in the mask and must be refused before any shift, which could
  // otherwise wrap round to a lower bit. Custom activities are decided by their own flag 0x2.
  for (const Case& c : cases) EXPECT_EQ(c.in, doc().IsActivityInFilter(c.activity)) << c.activity;

  // Custom: shown sets in-use and shown; hidden clears only the shown bit.
  doc().SetActivityInFilter(FALSE, strength, TRUE);
  EXPECT_EQ(0x1u | 0x6u, Flags(strength));
  doc().SetActivityInFilter(FALSE, strength, FALSE);
  // 0x7 without the shown bit 0x2 leaves 0x5, so the activity stays in use and keeps its strength
  // flag.
  EXPECT_EQ(0x5u, Flags(strength));

  // Built-in with save: the filter row holds the mask.
  doc().SetActivityInFilter(TRUE, 5, TRUE);
  doc().SetActivityInFilter(TRUE, 31, FALSE);
  ASSERT_TRUE(doc().IsActivityInFilter(5));
  EXPECT_FALSE(doc().IsActivityInFilter(31));
  // Adding bit 5 to 0x80000010 and clearing bit 31 gives 0x30. The low byte is stored first, so
  // the text begins with 30 and eleven zero bytes follow.
  EXPECT_EQ("300000000000000000000000",
            QueryText("SELECT hex(Blob) FROM Typed_Name WHERE Id=25005 AND Type=27"));

  // A saved custom filter (two identifiers after the 12 bytes) survives a
  // change of the current filter; a short blob grows to 12 bytes.
  g_activityFilterRecord.Blob = BLOBEX(std::vector<BYTE>{0x20, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, 0, 0,
                                                         0xFF, 0xD8, 0xFE, 0xD8});
  doc().SetActivityInFilter(FALSE, 6, TRUE);
  // Only the mask may change: 0x20 with bit 6 added is 0x60. The remaining fifteen bytes,
  // including those past the fixed part, must come through untouched.
  EXPECT_EQ((std::vector<BYTE>{0x60, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xD8, 0xFE, 0xD8}),
            static_cast<const std::vector<BYTE>&>(g_activityFilterRecord.Blob));
  g_activityFilterRecord.Blob = BLOBEX(std::vector<BYTE>{1, 2});
  filter.nMask = 3;
  WriteActivityFilter(filter, g_activityFilterRecord.Blob);
  EXPECT_EQ(12u, g_activityFilterRecord.Blob.size());

  struct Strength {
    int activity;
    BOOL is;
  } strengths[] = {{8, 1}, {4, 0}, {strength, 1}, {shown, 0}, {-14999, 0}};
  // A custom activity is recognised by flag 0x1, which has survived the filter changes above; an
  // Id without a row counts as no.
  for (const Strength& c : strengths)
    EXPECT_EQ(c.is, doc().IsStrengthTrainingActivity(c.activity)) << c.activity;
}

// Records what the document asks of the image list.
class FakeImageList : public IActivityImageList {
 public:
  struct SAdd {
    int image;
    COLORREF color;
  };
  // Returns the new total, whereas AddTintedImage returns the index of the image it just added.
  int AddBuiltinStrip() override {
    count_ += kBuiltinActivityImages;
    ++strips;
    return count_;
  }
  int AddTintedImage(int image, COLORREF color) override {
    adds.push_back({image, color});
    return count_++;
  }
  int GetImageCount() const override { return count_; }

  int strips = 0;
  std::vector<SAdd> adds;

 private:
  int count_ = 0;
};

TEST_F(DocLookup, IconsComeFromTheCacheOrOneNewTintedImage) {
  auto owned = std::make_unique<FakeImageList>();
  // The document takes ownership on the next line, so this plain pointer is kept to inspect the
  // list and is valid only while the document holds it.
  FakeImageList* list = owned.get();
  doc().InstallActivityImageList(std::move(owned));
  EXPECT_EQ(1, list->strips);
  // The strip covers indexes 0 to 30, so the first tinted image gets 31.
  EXPECT_EQ(30, doc().m_activityImages.GetLastBuiltinImage());

  COLORREF color = 0;
  EXPECT_EQ(4, doc().GetActivityImage(4, &color));
  EXPECT_EQ(0xFF0000u, color);

  // The top byte is the icon, 5, and the lower three bytes are the colour, 00FF00.
  const int green = AddActivity("Green", 0x0500FF00, 0);
  EXPECT_EQ(31, doc().GetActivityImage(green, &color));
  EXPECT_EQ(0x00FF00u, color);
  // The second request is answered from the cache with the same index, and the colour pointer may
  // be null. The list still has a single added image.
  EXPECT_EQ(31, doc().GetActivityImage(green, nullptr));
  ASSERT_EQ(1u, list->adds.size());
  EXPECT_EQ(5, list->adds[0].image);
  EXPECT_EQ(0x00FF00u, list->adds[0].color);

  CTypedName course(kTypeCourse);
  course.Name_Data = 0x07123456;
  // A course ignores the icon and colour in its Name_Data and gets image 0 in grey.
  EXPECT_EQ(32, doc().GetTypedNameImage(course, &color));
  EXPECT_EQ(0x808080u, color);
  EXPECT_EQ(0, list->adds[1].image);

  // Icon 200 is beyond the strip: image 0 in its colour.
  const int beyond = AddActivity("Beyond", static_cast<LONG>(0xC8FF0000u), 0);
  EXPECT_EQ(33, doc().GetActivityImage(beyond, &color));
  EXPECT_EQ(0xFF0000u, color);
  EXPECT_EQ(0, list->adds[2].image);
  // One image each for the green activity, the course and the out-of-range icon; the built-in
  // activity added none.
  EXPECT_EQ(3u, list->adds.size());
}

}  // namespace

namespace {

TEST_F(DocLookup, DistanceAndPaceUnitNamesByIndex) {
  const char* const distance[] = {"mi", "km", "m", "f", "yd"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(doc().GetDistanceUnitText(i), distance[i]) << i;
  // An index just past either end gives an empty text instead of reading outside the table. The
  // pace names below have nine entries, so their first invalid index is 9.
  EXPECT_EQ(doc().GetDistanceUnitText(5), "");
  EXPECT_EQ(doc().GetDistanceUnitText(-1), "");
  EXPECT_EQ(doc().GetPaceUnitText(0), "mi/h");
  EXPECT_EQ(doc().GetPaceUnitText(8), "per 500m");
  EXPECT_EQ(doc().GetPaceUnitText(9), "");
  EXPECT_EQ(doc().GetPaceUnitText(-1), "");
}

}  // namespace
