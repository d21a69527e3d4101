/*
 * Checks CTypedName and BLOBEX in memory, without a database: construction and reset, the weight
 * kept inside the Blob, comparison, name order, and the list items and value texts of custom
 * fields. The starting record with all fields set comes from Filled(), from which tests reset or
 * change one thing at a time. The locale test alters a setting of the whole process and must put
 * it back before it ends.
 */
#include "core/db/TypedName.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

using TypedNameTest = ZolmTest;

// No field is left at its empty value, so a field that Reset() forgot would show.
CTypedName Filled() {
  CTypedName r(kTypeExercise);
  r.Id = 10004;
  r.Name_Flags = kNameFlagInUse | 0x100;
  r.Name_Data = 2;
  r.Name_Data_Ex = -7;
  r.Name = "Bench press";
  r.Notes = "flat";
  r.Local = "local";
  r.Blob = BLOBEX(std::vector<BYTE>{1, 2, 3});
  r.Last_Modified = CTime(1700000000);
  r.Palm_Rec_ID = 55;
  r.Palm_Rec_Attrib = 12;
  return r;
}

// Constructor and Reset() share this check; after Reset() the expected type is 0, because the type
// is cleared too.
void ExpectEmptyExceptType(const CTypedName& r, WORD type) {
  EXPECT_EQ(0, r.Id);
  EXPECT_EQ(type, r.Type);
  EXPECT_EQ(0u, r.Name_Flags);
  EXPECT_EQ(0, r.Name_Data);
  EXPECT_EQ(0, r.Name_Data_Ex);
  EXPECT_EQ("", r.Name);
  EXPECT_EQ("", r.Notes);
  EXPECT_EQ("", r.Local);
  EXPECT_TRUE(r.Blob.empty());
  EXPECT_EQ(0, r.Last_Modified.GetTime());
  EXPECT_EQ(0u, r.Palm_Rec_ID);
  EXPECT_EQ(0u, r.Palm_Rec_Attrib);
}

TEST_F(TypedNameTest, ConstructionAndResetLeaveOnlyTheType) {
  ExpectEmptyExceptType(CTypedName(), 0);
  const CTypedName exercise(kTypeExercise);
  ExpectEmptyExceptType(exercise, 3);
  EXPECT_EQ(0.0f, exercise.GetMaxWeight());

  CTypedName r = Filled();
  r.Reset();
  ExpectEmptyExceptType(r, 0);
  EXPECT_TRUE(CTypedName(kTypeActivity).IsActivity());
  EXPECT_FALSE(CTypedName(kTypeCourse).IsActivity());
}

// The weight takes 8 bytes: 01 00 00 00, then the float with its lowest byte first. 82.5 is
// 0x42A50000 and is therefore stored as 00 00 A5 42.
TEST_F(TypedNameTest, MaxWeightLayout) {
  CTypedName r(kTypeExercise);
  r.SetMaxWeight(82.5f);
  EXPECT_EQ((std::vector<BYTE>{0x01, 0, 0, 0, 0x00, 0x00, 0xA5, 0x42}),
            static_cast<const std::vector<BYTE>&>(r.Blob));
  EXPECT_EQ(82.5f, r.GetMaxWeight());

  // A weight of zero or less is stored as no Blob at all, which reads back as 0.
  r.SetMaxWeight(0.0f);
  EXPECT_TRUE(r.Blob.empty());
  EXPECT_EQ(0.0f, r.GetMaxWeight());
  r.SetMaxWeight(82.5f);
  r.SetMaxWeight(-3.0f);
  EXPECT_TRUE(r.Blob.empty());
  // NaN compares false with every number, so a plain "weight <= 0" test would let it through.
  r.SetMaxWeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(r.Blob.empty());

  // A longer Blob keeps the bytes after the weight.
  r.Blob = BLOBEX(std::vector<BYTE>{9, 9, 9, 9, 9, 9, 9, 9, 0xDE, 0xAD, 0xBE, 0xEF});
  // The leading bytes are overwritten whatever they held: the eight 9s become 1 and 10.0
  // (0x41200000), and the four bytes behind stay.
  r.SetMaxWeight(10.0f);
  EXPECT_EQ((std::vector<BYTE>{1, 0, 0, 0, 0x00, 0x00, 0x20, 0x41, 0xDE, 0xAD, 0xBE, 0xEF}),
            static_cast<const std::vector<BYTE>&>(r.Blob));
  EXPECT_EQ(10.0f, r.GetMaxWeight());

  // Fewer than 8 bytes hold no weight.
  r.Blob = BLOBEX(std::vector<BYTE>{1, 0, 0, 0, 0, 0, 0xA5});
  // Seven bytes cut off the last byte of the float, so reading it would run past the end.
  EXPECT_EQ(0.0f, r.GetMaxWeight());
}

TEST_F(TypedNameTest, IsDifferentComparesWhatEditorsSave) {
  const CTypedName base = Filled();
  CTypedName same = base;
  same.Local = "other";
  same.Last_Modified = CTime(1);
  same.Palm_Rec_ID = 1;
  same.Palm_Rec_Attrib = 4;
  EXPECT_FALSE(base.IsDifferent(same));

  // Each entry alters one thing in a copy of the same base, and the check runs in both directions
  // because the comparison must be symmetric.
  const struct {
    const char* what;
    void (*change)(CTypedName&);
  } changes[] = {
      {"Id", [](CTypedName& r) { r.Id++; }},
      {"Type", [](CTypedName& r) { r.Type++; }},
      {"Name_Flags", [](CTypedName& r) { r.Name_Flags ^= 0x20; }},
      {"Name_Data", [](CTypedName& r) { r.Name_Data++; }},
      {"Name_Data_Ex", [](CTypedName& r) { r.Name_Data_Ex++; }},
      {"case of one letter", [](CTypedName& r) { r.Name = "Bench Press"; }},
      {"Notes", [](CTypedName& r) { r.Notes = "Flat"; }},
      {"one Blob byte", [](CTypedName& r) { r.Blob[2] = 4; }},
      {"Blob size", [](CTypedName& r) { r.Blob.push_back(0); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    CTypedName other = base;
    c.change(other);
    EXPECT_TRUE(base.IsDifferent(other));
    EXPECT_TRUE(other.IsDifferent(base));
  }
}

// The size counts as well as the bytes: {1} and {1, 0} differ although one begins with the other.
// An empty Blob gives a null data pointer.
TEST_F(TypedNameTest, BlobexEquality) {
  EXPECT_TRUE(BLOBEX() == BLOBEX());
  EXPECT_TRUE(BLOBEX(std::vector<BYTE>{1, 2}) == BLOBEX(std::vector<BYTE>{1, 2}));
  EXPECT_FALSE(BLOBEX(std::vector<BYTE>{1, 2}) == BLOBEX(std::vector<BYTE>{1, 3}));
  EXPECT_FALSE(BLOBEX(std::vector<BYTE>{1}) == BLOBEX(std::vector<BYTE>{1, 0}));
  EXPECT_EQ(nullptr, BLOBEX().GetData());
}

// Only A-Z and a-z are folded, and a name that is the beginning of another sorts first, as "app"
// does before "Apple".
TEST_F(TypedNameTest, CompareByNameFoldsAsciiOnly) {
  auto name = [](const char* n) {
    CTypedName r;
    r.Name = n;
    return r;
  };
  EXPECT_LT(CompareTypedNamesByName(name("apple"), name("Banana")), 0);
  EXPECT_GT(CompareTypedNamesByName(name("Banana"), name("apple")), 0);
  EXPECT_EQ(0, CompareTypedNamesByName(name("APPLE"), name("apple")));
  EXPECT_LT(CompareTypedNamesByName(name("app"), name("Apple")), 0);
  // Bytes above ASCII compare as they are (unsigned): "É" is not "é".
  EXPECT_NE(0, CompareTypedNamesByName(name("\xC3\x89"), name("\xC3\xA9")));
  // 'z' is 0x7A and the accented letter starts with 0xC3. As signed chars 0xC3 would be negative
  // and sort first, hence the unsigned comparison.
  EXPECT_LT(CompareTypedNamesByName(name("zebra"), name("\xC3\xA9tude")), 0);

  std::vector<CTypedName> list{name("cherry"), name("Banana"), name("apple")};
  // Plain byte order would put "Banana" before "apple"; folding gives apple, Banana, cherry.
  std::sort(list.begin(), list.end(),
            [](const CTypedName& a, const CTypedName& b) { return CompareTypedNamesByName(a, b) < 0; });
  EXPECT_EQ("apple", list[0].Name);
  EXPECT_EQ("Banana", list[1].Name);
  EXPECT_EQ("cherry", list[2].Name);
}

TEST_F(TypedNameTest, ListItemsAppendNonEmptyLines) {
  CTypedName r(kTypeCustomField);
  r.Notes = "Low\n\nHigh";
  std::vector<std::string> items{"kept"};
  // The result is the size of the whole vector, not the number added: one item kept plus two lines
  // makes 3, and the empty line between them is dropped.
  EXPECT_EQ(3, r.GetListItems(items));
  EXPECT_EQ((std::vector<std::string>{"kept", "Low", "High"}), items);

  r.Notes = "\nOne\n";
  items.clear();
  EXPECT_EQ(1, r.GetListItems(items));
  r.Notes = "";
  EXPECT_EQ(1, r.GetListItems(items));
}

// Bit 4 must be set for any text to appear. With 0x10 the value is a one-based position among the
// non-empty lines, cut to a whole number: 2.9 gives 2, "High", while 0.5 gives 0 and no text.
// Without 0x10 it prints with six significant digits, and zero is blank unless 0x20 is set. NaN
// and 1e30 must be caught before the conversion to an integer, which is undefined for them.
TEST_F(TypedNameTest, FormatCustomFieldValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    DWORD flags;
    float value;
    const char* expected;
  } cases[] = {
      {4 | 0x10, 1.0f, "Low"},     {4 | 0x10, 2.0f, "High"},   {4 | 0x10, 2.9f, "High"},
      {4 | 0x10, 3.0f, ""},        {4 | 0x10, 0.0f, ""},       {4 | 0x10, -1.0f, ""},
      {4 | 0x10, 0.5f, ""},        {4 | 0x10, nan, ""},        {4 | 0x10, 1e30f, ""},
      {4, 1.5f, "1.5"},            {4, 0.0f, ""},              {4, 12345678.0f, "1.23457e+07"},
      {4, -2.25f, "-2.25"},        {4 | 0x20, 0.0f, "0"},      {4 | 0x20, 3.0f, "3"},
      {0, 1.5f, ""},               {0x10, 2.0f, ""},           {0x20, 0.0f, ""},
  };
  CTypedName r(kTypeCustomField);
  r.Notes = "Low\n\nHigh";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " value " << c.value);
    r.Name_Flags = c.flags;
    EXPECT_EQ(c.expected, r.FormatCustomFieldValue(c.value));
  }
}

// The value text keeps its point whatever the process locale says.
TEST_F(TypedNameTest, FormatCustomFieldValueIgnoresTheLocale) {
  // German uses a decimal comma, so formatting that follows the locale would give "1,5". Where the
  // locale cannot be set the test has nothing to show and is skipped.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  CTypedName r(kTypeCustomField);
  r.Name_Flags = kNameFlagInUse;
  const std::string text = r.FormatCustomFieldValue(1.5f);
  // Put back before the check, so the tests that run later in this process see the "C" locale
  // again.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ("1.5", text);
}

}  // namespace
