// The packed forms of workouts and sets, checked against byte tables: a
// round trip alone would pass even when both sides shared a wrong offset.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/records/ClipboardHelpers.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clipboard.h"
#include "tests/core/CoreTest.h"
#include "tests/core/WorkoutSamples.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bits of a float as the layout tables hold them: 12.5f gives 0x41480000. The result is 64
// bits wide so that it fits Field::value without a cast.
constexpr std::uint64_t F(float value) { return std::bit_cast<std::uint32_t>(value); }

// Reads size bytes, at most 8, lowest byte first: the bytes EB D8 give 0xD8EB. at() throws on an
// offset past the end, so a block that is too short fails the test.
std::uint64_t ValueAt(const Bytes& bytes, std::size_t offset, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes.at(offset + i)} << (8 * i);
  return value;
}

void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// One row of a layout table. Values are compared without sign extension, so a negative field is
// written as the bit pattern of its size: -1 in two bytes is 0xFFFF.
struct Field {
  std::size_t offset;
  std::size_t size;
  std::uint64_t value;
  const char* name;
};

void ExpectLayout(const Bytes& bytes, const std::vector<Field>& table) {
  for (const Field& f : table)
    EXPECT_EQ(ValueAt(bytes, f.offset, f.size), f.value) << f.name << " at " << f.offset;
}

// The header of a packed block cut to `size` bytes, with the size field
// saying so, followed by what stood after the full header.
Bytes WithHeaderSize(const Bytes& packed, std::uint32_t full, std::uint32_t size) {
  // size must not exceed full, nor full the packed length. With a packed block of 128 bytes and a
  // full header of 120, a size of 60 keeps the first 60 bytes and the last 8, 68 in all.
  Bytes block(packed.begin(), packed.begin() + size);
  block.insert(block.end(), packed.begin() + full, packed.end());
  PutU32(block, 0, size);
  return block;
}

// Runs each test under profile 7, which unpacked records take on because the packed layouts have
// no profile field, and with an in-memory clipboard. The service is given a pointer to the member,
// so TearDown has to clear it before the fixture is destroyed.
class WorkoutPackTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_currentProfileId = 7;
    SetClipboardService(&clipboard_);
  }
  void TearDown() override {
    SetClipboardService(nullptr);
    g_currentProfileId = -1;
    CoreTest::TearDown();
  }

  CMemoryClipboard clipboard_;
};

TEST_F(WorkoutPackTest, WorkoutHeaderLayout) {
  const CWorkout w = SampleWorkout();
  // No sets are passed, so the block is the 120-byte header, 4 bytes of notes length and the 3
  // letters of the notes padded to 4: 128.
  const Bytes packed = w.Pack({});
  ASSERT_EQ(packed.size(), 128u);
  const auto time = static_cast<std::uint32_t>(w.Date.GetTime());
  // The header size of 120 leaves out the notes length that follows the header. Activity -10005
  // appears as 0xD8EB, since 65536 - 10005 is 55531; the notes abc read as 0x00636261, first
  // letter lowest.
  ExpectLayout(packed, {
      {0, 4, 120, "header size"},         {4, 4, time, "Date"},
      {8, 4, 0x0110FF97, "Workout_Data"}, {12, 2, 0xD8EB, "Activity"},
      {14, 2, 0, "reserved"},             {16, 4, 3725, "Duration"},
      {20, 2, 650, "Calories"},           {22, 2, 0, "reserved"},
      {24, 4, F(12.5f), "Fat"},           {28, 4, F(10.25f), "Distance"},
      {32, 2, 1, "Distance_Unit"},        {34, 2, 0, "reserved"},
      {36, 4, F(5.5f), "Pace"},           {40, 2, 2, "Pace_Unit"},
      {42, 2, 7, "Course"},               {44, 2, 150, "HR"},
      {46, 2, 3, "Zone"},                 {48, 4, F(72.5f), "Pct"},
      {52, 2, 0, "Workout_Set_Count"},    {54, 2, 2, "Exertion"},
      {56, 2, 0xFFFF, "Rating"},          {58, 2, 0, "reserved"},
      {60, 2, 90, "HR_Min"},              {62, 2, 181, "HR_Max"},
      {64, 2, 4, "Energy_Level"},         {66, 2, 11, "Field_Int_1"},
      {68, 4, F(1.25f), "Field_Double_1"}, {72, 4, 300, "Duration_Warmup"},
      {76, 4, 600, "Duration_Cooldown"},  {80, 2, 420, "Ascent"},
      {82, 2, 0, "reserved"},             {84, 4, 0, "zero"},
      {88, 4, 0x00020003, "Weather"},     {92, 2, 12, "Field_Int_2"},
      {94, 2, 13, "Field_Int_3"},         {96, 2, 14, "Field_Int_4"},
      {98, 2, 0, "reserved"},             {100, 4, F(2.5f), "Field_Double_2"},
      {104, 4, F(3.75f), "Field_Double_3"}, {108, 4, F(-4.5f), "Field_Double_4"},
      {112, 2, 21, "Gear_ID_1"},          {114, 2, 22, "Gear_ID_2"},
      {116, 2, 23, "Gear_ID_3"},          {118, 2, 24, "Gear_ID_4"},
      {120, 4, 3, "notes length"},        {124, 4, 0x00636261, "notes"},
  });

  // The wide form differs only after byte 124: the length still says 3, counted in 16-bit units,
  // and the 6 bytes of text are padded to 8.
  const Bytes wide = w.PackW({});
  ASSERT_EQ(wide.size(), 132u);
  EXPECT_TRUE(std::equal(packed.begin(), packed.begin() + 124, wide.begin()));
  EXPECT_EQ(Bytes(wide.begin() + 124, wide.end()), (Bytes{0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
}

TEST_F(WorkoutPackTest, SetLayout) {
  const CWorkoutSet s = SampleSet(1);
  const Bytes packed = s.Pack();
  ASSERT_EQ(packed.size(), 104u);
  const auto time = static_cast<std::uint32_t>(s.Date.GetTime());
  // The first four counts take one byte each, the first lowest, so 10, 8, 6 and 4 make 0x0406080A;
  // the fifth stands alone at 52. The single count and weight at 14 and 16 belong to the oldest
  // layout and are written as zero.
  ExpectLayout(packed, {
      {0, 4, 96, "header size"},          {4, 4, time, "Date"},
      {8, 2, 31, "ID"},                   {10, 2, 1, "Set_Index"},
      {12, 2, 5, "Sets"},                 {14, 2, 0, "oldest count"},
      {16, 4, 0, "oldest weight"},        {20, 2, 1, "Weight_Unit"},
      {22, 2, 0, "reserved"},             {24, 4, 0x85000000, "Duration"},
      {28, 4, 90, "Recovery"},            {32, 4, 0x0406080A, "counts 1-4"},
      {36, 4, F(50), "weight 1"},         {40, 4, F(55), "weight 2"},
      {44, 4, F(60), "weight 3"},         {48, 4, F(62.5f), "weight 4"},
      {52, 4, 2, "count 5"},              {56, 4, F(65), "weight 5"},
      {60, 4, 0, "zero"},                 {64, 8, 0, "zero"},
      {72, 4, 0x0003000A, "Field_Int_2"}, {76, 4, 0, "zero"},
      {80, 4, 0x03010200, "Field_Int_3"}, {84, 2, 41, "Custom_Field_1"},
      {86, 2, 42, "Custom_Field_2"},      {88, 4, F(5.5f), "Field_Double_5"},
      {92, 4, F(-6.25f), "Field_Double_6"}, {96, 4, 2, "notes length"},
      {100, 4, 0x00006261, "notes"},
  });
  // Notes carry no terminator, only padding to a multiple of 4: ab takes 2 bytes or 4 and fills 4
  // in both forms, while abc takes 3 or 6 and fills 4 or 8.
  EXPECT_EQ(s.PackW().size(), 104u);
  EXPECT_EQ(ValueAt(s.PackW(), 100, 4), 0x00620061u);

  CWorkoutSet three = s;
  three.Notes = "abc";
  EXPECT_EQ(three.Pack().size(), 104u);
  EXPECT_EQ(three.PackW().size(), 108u);
}

TEST_F(WorkoutPackTest, PackedSizesMatchTheBytesWritten) {
  CWorkout w = SampleWorkout();
  const std::vector<CWorkoutSet> sets = {SampleSet(0), SampleSet(1)};
  w.Workout_Set_Count = 2;
  for (const char* notes : {"", "a", "abcd", "Z\xC3\xBC" "rich \xF0\x9F\x8F\x83"}) {
    SCOPED_TRACE(notes);
    w.Notes = notes;
    EXPECT_EQ(w.Pack(sets).size(), w.GetPackedSize(sets));
    EXPECT_EQ(w.PackW(sets).size(), w.GetPackedSizeW(sets));
    EXPECT_EQ(sets[0].Pack().size(), sets[0].GetPackedSize());
  }
  // w still has the 12-byte notes of the last pass, which need no padding. Each sample set takes
  // 104 bytes, so the total is 344.
  EXPECT_EQ(w.GetPackedSize(sets), 124u + 12 + 2 * 104);
}

// A count above the array's size must not read past the array.
TEST_F(WorkoutPackTest, CountAboveTheArrayPacksTheSetsThatExist) {
  CWorkout w = SampleWorkout();
  // The count claims one set more than the array has. Pack writes 2, the array's size, at offset
  // 52, so the block agrees with the sets in it and unpacks again.
  w.Workout_Set_Count = 3;
  const std::vector<CWorkoutSet> sets = {SampleSet(0), SampleSet(1)};
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "narrow");
    const Bytes packed = wide ? w.PackW(sets) : w.Pack(sets);
    EXPECT_EQ(packed.size(), wide ? w.GetPackedSizeW(sets) : w.GetPackedSize(sets));
    EXPECT_EQ(ValueAt(packed, 52, 2), 2u);
    CWorkout back;
    std::vector<CWorkoutSet> backSets;
    ASSERT_TRUE(wide ? back.UnpackW(packed.data(), packed.size(), backSets)
                     : back.Unpack(packed.data(), packed.size(), backSets));
    EXPECT_EQ(back.Workout_Set_Count, 2);
    ExpectSameSets(backSets, sets);
  }
}

TEST_F(WorkoutPackTest, RoundTripInBothForms) {
  // 12 bytes in UTF-8: the u umlaut takes two and the runner four. In UTF-16 it is 9 units, since
  // the runner needs a surrogate pair; these are the two lengths expected at offset 120.
  const std::string runner = "Z\xC3\xBCrich \xF0\x9F\x8F\x83";
  CWorkout w = SampleWorkout();
  w.Notes = runner;
  std::vector<CWorkoutSet> sets = {SampleSet(0), SampleSet(1)};
  sets[1].Notes = runner;
  sets[1].Date = CTime(2009, 4, 5, 10, 0, 1);
  w.Workout_Set_Count = 2;
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "narrow");
    const Bytes packed = wide ? w.PackW(sets) : w.Pack(sets);
    EXPECT_EQ(ValueAt(packed, 120, 4), wide ? 9u : 12u);
    CWorkout back;
    // The vector starts with five sets, which unpacking has to replace rather than add to.
    std::vector<CWorkoutSet> backSets(5);
    ASSERT_TRUE(wide ? back.UnpackW(packed.data(), packed.size(), backSets)
                     : back.Unpack(packed.data(), packed.size(), backSets));
    EXPECT_TRUE(back.IsEqual(w));
    EXPECT_EQ(back.Notes, runner);
    EXPECT_EQ(back.ProfileId, 7);
    ExpectSameSets(backSets, sets);
    for (const CWorkoutSet& s : backSets) EXPECT_EQ(s.ProfileID, 7);

    // The reader form stands after the last set, ready for the next record.
    Bytes two = packed;
    // With one record alone, a reader that ran to the end of the data would give the same
    // position; the second copy tells the two apart.
    two.insert(two.end(), packed.begin(), packed.end());
    CByteReader in(two);
    ASSERT_TRUE(wide ? back.UnpackW(in, backSets) : back.Unpack(in, backSets));
    EXPECT_EQ(in.Position(), packed.size());
  }
}

// Headers of older versions: the fields a header lacks keep their reset
// values.
TEST_F(WorkoutPackTest, OlderWorkoutHeaders) {
  const CWorkout full = SampleWorkout();
  const CWorkout reset;
  const Bytes packed = full.Pack({});
  // Each size ends just after a group of fields, so the cut never splits one: 60 ends before
  // HR_Min, 72 after Field_Double_1, 80 after Duration_Cooldown, 84 after Ascent and its padding,
  // 112 after Field_Double_4, 120 after the gear.
  for (std::uint32_t size : {60u, 72u, 80u, 84u, 112u, 120u}) {
    SCOPED_TRACE(size);
    const Bytes block = WithHeaderSize(packed, 120, size);
    CWorkout w;
    std::vector<CWorkoutSet> sets;
    ASSERT_TRUE(w.Unpack(block.data(), block.size(), sets));
    // Each reference picks where the expected values of its fields come from. With size 80, at72
    // and at80 are the full sample, the other three the reset record.
    const CWorkout& at72 = size >= 72 ? full : reset;
    const CWorkout& at80 = size >= 80 ? full : reset;
    const CWorkout& at84 = size >= 84 ? full : reset;
    const CWorkout& at112 = size >= 112 ? full : reset;
    const CWorkout& at120 = size >= 120 ? full : reset;
    EXPECT_EQ(w.Date, full.Date);
    EXPECT_EQ(w.Pct, full.Pct);
    EXPECT_EQ(w.Rating, full.Rating);
    EXPECT_EQ(w.Exertion, full.Exertion);
    EXPECT_EQ(w.HR_Min, at72.HR_Min);
    EXPECT_EQ(w.HR_Max, at72.HR_Max);
    EXPECT_EQ(w.Energy_Level, at72.Energy_Level);
    EXPECT_EQ(w.Field_Int_1, at72.Field_Int_1);
    EXPECT_EQ(w.Field_Double_1, at72.Field_Double_1);
    EXPECT_EQ(w.Duration_Warmup, at80.Duration_Warmup);
    EXPECT_EQ(w.Duration_Cooldown, at80.Duration_Cooldown);
    EXPECT_EQ(w.Ascent, at84.Ascent);
    EXPECT_EQ(w.Weather, at112.Weather);
    EXPECT_EQ(w.Field_Int_2, at112.Field_Int_2);
    EXPECT_EQ(w.Field_Int_4, at112.Field_Int_4);
    EXPECT_EQ(w.Field_Double_4, at112.Field_Double_4);
    EXPECT_EQ(w.Gear_ID_1, at120.Gear_ID_1);
    EXPECT_EQ(w.Gear_ID_4, at120.Gear_ID_4);
    // The notes start where the size field says the header ends, not at a fixed offset, so they
    // survive every cut.
    EXPECT_EQ(w.Notes, "abc");
  }
}

TEST_F(WorkoutPackTest, OlderSetHeaders) {
  const CWorkoutSet full = SampleSet(3);
  const CWorkoutSet reset;
  for (bool wide : {false, true}) {
    const Bytes packed = wide ? full.PackW() : full.Pack();
    // 32 is the smallest header accepted, and 51 and 52 sit on either side of the change from a
    // single sub-set to several.
    for (std::uint32_t size : {32u, 51u, 52u, 72u, 76u, 84u, 96u}) {
      SCOPED_TRACE(std::to_string(size) + (wide ? " wide" : " narrow"));
      Bytes block = WithHeaderSize(packed, 96, size);
      // The oldest layout's sub-set 1, which newer headers must ignore.
      block[14] = 9;
      PutU32(block, 16, static_cast<std::uint32_t>(F(42.5f)));
      CWorkoutSet s;
      std::size_t next = 0;
      ASSERT_TRUE(wide ? s.UnpackW(block.data(), block.size(), &next)
                       : s.Unpack(block.data(), block.size(), &next));
      EXPECT_EQ(next, block.size());
      EXPECT_EQ(s.ID, full.ID);
      EXPECT_EQ(s.Duration, full.Duration);
      EXPECT_EQ(s.Recovery, full.Recovery);
      EXPECT_EQ(s.Notes, "ab");
      // A 51-byte header already contains the four packed counts, yet is still read as the oldest
      // layout: sub-set 1 comes from offsets 14 and 16, and the second count stays zero.
      if (size < 52) {
        EXPECT_EQ(s.Reps[0], 9);
        EXPECT_EQ(s.Weights[0], 42.5f);
        EXPECT_EQ(s.Reps[1], 0);
      } else {
        EXPECT_EQ(s.Reps[0], full.Reps[0]);
        EXPECT_EQ(s.Weights[3], full.Weights[3]);
      }
      EXPECT_EQ(s.Reps[4], size >= 72 ? full.Reps[4] : reset.Reps[4]);
      EXPECT_EQ(s.Weights[4], size >= 72 ? full.Weights[4] : reset.Weights[4]);
      EXPECT_EQ(s.Field_Int_2, size >= 76 ? full.Field_Int_2 : 0);
      EXPECT_EQ(s.Field_Int_3, size >= 84 ? full.Field_Int_3 : 0);
      EXPECT_EQ(s.Custom_Field_2, size >= 96 ? full.Custom_Field_2 : 0);
      EXPECT_EQ(s.Field_Double_6, size >= 96 ? full.Field_Double_6 : 0);
    }
  }
}

// Data from the clipboard or a file may be anything. Each case must be
// refused without reading past the block and without touching the caller's
// record (the sanitizers watch the reads).
TEST_F(WorkoutPackTest, MalformedWorkoutsAreRefused) {
  CWorkout source = SampleWorkout();
  source.Workout_Set_Count = 2;
  const std::vector<CWorkoutSet> sets = {SampleSet(0), SampleSet(1)};
  for (bool wide : {false, true}) {
    const Bytes good = wide ? source.PackW(sets) : source.Pack(sets);
    // The first set follows the padded notes abc, 4 bytes narrow or 8 wide. The assertion below
    // reads the set's header size there, so the edits made relative to firstSet are known to hit
    // the intended fields.
    const std::size_t firstSet = 124 + (wide ? 8 : 4);
    ASSERT_EQ(ValueAt(good, firstSet, 4), 96u);
    const auto edited = [&](auto edit) {
      Bytes b = good;
      edit(b);
      return b;
    };
    // Rounding a length of 0xFFFFFFFE up to a multiple of 4 in 32 bits would wrap to 0, so that
    // case tests the arithmetic. Set counts are signed: FF FF is -1 and FF 7F is 32767. Cutting
    // the last 2 bytes takes only padding from the narrow form, and that is refused too.
    const struct {
      const char* name;
      Bytes block;
    } cases[] = {
        {"empty block", {}},
        {"shorter than 4 bytes", {120, 0, 0}},
        {"header only", Bytes(good.begin(), good.begin() + 120)},
        {"header size past the block", edited([&](Bytes& b) { PutU32(b, 0, static_cast<std::uint32_t>(b.size() + 4)); })},
        {"header size 0xFFFFFFFF", edited([](Bytes& b) { PutU32(b, 0, 0xFFFFFFFF); })},
        {"header below 60", edited([](Bytes& b) { PutU32(b, 0, 56); })},
        {"notes length past the end", edited([](Bytes& b) { PutU32(b, 120, 5000); })},
        {"notes length near 4 GB", edited([](Bytes& b) { PutU32(b, 120, 0xFFFFFFFE); })},
        {"set count above the sets", edited([](Bytes& b) { b[52] = 3; })},
        {"set count the bytes cannot hold", edited([](Bytes& b) { b[52] = 0xFF; b[53] = 0x7F; })},
        {"negative set count", edited([](Bytes& b) { b[52] = 0xFF; b[53] = 0xFF; })},
        {"set header below 32", edited([&](Bytes& b) { PutU32(b, firstSet, 28); })},
        {"set header past the block", edited([&](Bytes& b) { PutU32(b, firstSet, 0x10000); })},
        {"set notes past the end", edited([&](Bytes& b) { PutU32(b, firstSet + 96, 4000); })},
        {"last set cut short", Bytes(good.begin(), good.end() - 2)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (wide ? " wide" : " narrow"));
      // The target differs from the source in notes, profile and number of sets, so an unpack that
      // wrote some fields before it failed would show.
      CWorkout kept = SampleWorkout();
      kept.Notes = "kept";
      kept.ProfileId = 3;
      std::vector<CWorkoutSet> keptSets = {SampleSet(5)};
      CWorkout w = kept;
      std::vector<CWorkoutSet> ws = keptSets;
      CByteReader in(c.block.data(), c.block.size());
      EXPECT_FALSE(wide ? w.UnpackW(c.block.data(), c.block.size(), ws)
                        : w.Unpack(c.block.data(), c.block.size(), ws));
      EXPECT_FALSE(wide ? w.UnpackW(in, ws) : w.Unpack(in, ws));
      EXPECT_EQ(in.Position(), 0u);
      if (!wide) {
        ASSERT_TRUE(CopyBytesToClipboard(c.block.size(), c.block.data(), CWorkout::GetClipboardFormat()));
        EXPECT_FALSE(w.PasteFromClipboard(ws));
      }
      EXPECT_TRUE(w.IsEqual(kept));
      EXPECT_EQ(w.ProfileId, 3);
      EXPECT_EQ(w.Workout_Data, kept.Workout_Data);
      ExpectSameSets(ws, keptSets);
    }
  }
}

TEST_F(WorkoutPackTest, MalformedSetsAreRefused) {
  for (bool wide : {false, true}) {
    const Bytes good = wide ? SampleSet(1).PackW() : SampleSet(1).Pack();
    const auto edited = [&](auto edit) {
      Bytes b = good;
      edit(b);
      return b;
    };
    // The good block is 104 bytes long: 200 goes past it, 31 is one below the smallest header, and
    // a notes length of 9 needs more than the 4 bytes left. The last case ends right before the
    // length field.
    const struct {
      const char* name;
      Bytes block;
    } cases[] = {
        {"shorter than 4 bytes", {96, 0}},
        {"header size past the block", edited([](Bytes& b) { PutU32(b, 0, 200); })},
        {"header below 32", edited([](Bytes& b) { PutU32(b, 0, 31); })},
        {"notes length past the end", edited([](Bytes& b) { PutU32(b, 96, 9); })},
        {"no notes", Bytes(good.begin(), good.begin() + 96)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (wide ? " wide" : " narrow"));
      const CWorkoutSet kept = SampleSet(4);
      CWorkoutSet s = kept;
      // 77 cannot come from a successful unpack of this 104-byte block, so finding it unchanged
      // shows that a refused block leaves next alone.
      std::size_t next = 77;
      EXPECT_FALSE(wide ? s.UnpackW(c.block.data(), c.block.size(), &next)
                        : s.Unpack(c.block.data(), c.block.size(), &next));
      EXPECT_EQ(next, 77u);
      if (!wide) {
        ASSERT_TRUE(CopyBytesToClipboard(c.block.size(), c.block.data(), CWorkoutSet::GetClipboardFormat()));
        EXPECT_FALSE(CWorkoutSet::PasteFromClipboard(s));
      }
      ExpectSameSet(s, kept);
      EXPECT_EQ(s.ProfileID, kept.ProfileID);
    }
  }
}

}  // namespace
