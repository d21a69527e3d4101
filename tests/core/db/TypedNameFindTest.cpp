/*
 * Exercises the finds of CTypedNameRS, CCustomFoodRS and CTypedNameLocalRS against real tables:
 * which row is matched, how it is read into a CTypedName, and whether the recordset is open
 * afterwards. Rows go in through the database's add functions or raw SQL, and a recordset built on
 * the same db() then looks them up. A walk is a first-find followed by next-finds on the same
 * recordset until one returns false, so the two must be called in that order. Finds by Id or by
 * name give a single row and leave the recordset closed.
 */
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "tests/core/DiaryTest.h"

namespace {

class TypedNameFindTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // The fixed time lies well after the 1600000000 that Add() puts in its rows, so a row that was
    // stamped can be told from one that was only added.
    SetClockForTest(1700000000);
  }

  // Adds an in-use item to Typed_Name (or another typed-name table).
  CTypedName Add(WORD id, WORD type, const std::string& name, const char* table = "Typed_Name") {
    // Non-fatal EXPECT is needed here: the ASSERT macros return without a value, which does not
    // compile in a function that returns a record.
    CTypedName r(type);
    r.Id = id;
    r.Name = name;
    r.Name_Flags = kNameFlagInUse;
    r.Last_Modified = CTime(1600000000);
    EXPECT_TRUE(db().AddTypedName(r, table)) << name;
    return r;
  }

  // Every typed-name find, each run on rs; the names of those that found a row.
  static std::vector<std::string> RunEveryFind(CTypedNameRS& rs) {
    // The order of the calls matters. "next" steps on the walk opened by the unordered first-find
    // just before it, so the table needs at least two dishes for it to succeed; the find by name
    // comes last because it ends that walk. The caller must also have a dish with Id 10001 and one
    // named "Soup".
    std::vector<std::string> found;
    CTypedName r;
    if (rs.FindExactTypedName(10001, 0, r)) found.push_back("exact");
    if (rs.FindExactTypedName(10001, kTypeDish, r)) found.push_back("exact with type");
    if (rs.FindFirstTypedNameByType(kTypeDish, "Name", r)) found.push_back("by type, ordered");
    if (rs.FindFirstTypedNameByType(kTypeDish, nullptr, r)) found.push_back("by type");
    if (rs.FindNextTypedName(r)) found.push_back("next");
    if (rs.FindTypedNameByTypeAndName("Soup", kTypeDish, r)) found.push_back("by name");
    return found;
  }
};

// IsDifferent() leaves out Local, the time stamp and the two handheld fields, so these are
// compared one by one to cover the whole record.
void ExpectSameRecord(const CTypedName& expected, const CTypedName& actual) {
  EXPECT_FALSE(expected.IsDifferent(actual));
  EXPECT_EQ(expected.Local, actual.Local);
  EXPECT_EQ(expected.Last_Modified, actual.Last_Modified);
  EXPECT_EQ(expected.Palm_Rec_ID, actual.Palm_Rec_ID);
  EXPECT_EQ(expected.Palm_Rec_Attrib, actual.Palm_Rec_Attrib);
}

// A full record reads back field for field, the high flag bit and a UTF-8
// name included.
TEST_F(TypedNameFindTest, ExactFindReadsTheWholeRecord) {
  CTypedName r(kTypeExercise);
  r.Id = 10001;
  // The literal is split before the last "e" because a hex escape takes in as many hex digits as
  // follow: "\xA9e" would be read as one oversized escape.
  r.Name = "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e";
  // With bit 31 set the column holds a negative number, -2147483628, which must come back as the
  // same unsigned flags.
  r.Name_Flags = 0x80000014;
  r.Name_Data = -5;
  r.Name_Data_Ex = 0x12345678;
  r.Notes = "line 1\nline 2";
  r.Local = "loc";
  r.SetMaxWeight(82.5f);
  r.Last_Modified = CTime(2100000000);  // after 2038
  ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
  // An add writes 0 to this column, so the value is put in by SQL and copied to r afterwards.
  // 4000000000 is above 2147483647 and would come back wrong if it were read as a signed 32-bit
  // number.
  ASSERT_EQ(0, Exec("UPDATE Typed_Name SET Palm_Rec_Id=4000000000 WHERE Id=10001"));
  r.Palm_Rec_ID = 4000000000u;

  CTypedNameRS rs(db());
  CTypedName found;
  ASSERT_TRUE(rs.FindExactTypedName(10001, 0, found));
  ExpectSameRecord(r, found);
  // 82.5 has an exact binary form, so comparing the floats with == is sound.
  EXPECT_EQ(82.5f, found.GetMaxWeight());
  EXPECT_FALSE(rs.IsOpen());
}

// Type 0 matches a row of whatever type; another type must match together with the Id, so 10001
// with kTypeActivity finds nothing although the Id is stored.
TEST_F(TypedNameFindTest, ExactFindByIdAndType) {
  Add(10001, kTypeDish, "Soup");
  Add(10002, kTypeActivity, "Rowing");
  CTypedNameRS rs(db());
  const struct {
    WORD id, type;
    int expected;  // the Id found, 0 for none
  } cases[] = {
      {10001, 0, 10001},          {10002, 0, 10002},     {10001, kTypeDish, 10001},
      {10001, kTypeActivity, 0},  {10002, kTypeDish, 0}, {10003, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " type " << c.type);
    // A new record for each case starts with Id 0, so the Id check below also shows that a failed
    // find does not fill in an Id.
    CTypedName r;
    EXPECT_EQ(c.expected != 0, rs.FindExactTypedName(c.id, c.type, r) != 0);
    EXPECT_EQ(c.expected, r.Id);
    // A single-row find leaves nothing to step on.
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(rs.FindNextTypedName(r));
  }
}

// Covers a walk from first to last row, with and without an order column, then a walk with no rows
// and one that is abandoned midway.
TEST_F(TypedNameFindTest, WalkByTypeInNameOrder) {
  Add(10001, kTypeDish, "soup");
  Add(10002, kTypeDish, "Apple pie");
  Add(10003, kTypeActivity, "Biking");
  Add(10004, kTypeDish, "Bread");
  CTypedNameRS rs(db());
  CTypedName r;
  std::vector<std::string> names;
  // The first-find already delivers a row, so the body runs before the first step. r is
  // overwritten by each step, and whatever is needed from it must be copied out in the body.
  for (BOOL ok = rs.FindFirstTypedNameByType(kTypeDish, "Name", r); ok;
       ok = rs.FindNextTypedName(r))
    names.push_back(r.Name);
  // ORDER BY compares bytes: upper-case letters first.
  EXPECT_EQ((std::vector<std::string>{"Apple pie", "Bread", "soup"}), names);
  // Running off the end closes the recordset by itself; a further step then returns false instead
  // of starting over.
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_FALSE(rs.FindNextTypedName(r));

  // Without an order column the sequence of rows is not promised, so the Ids are collected in a
  // set and compared without regard to order.
  std::set<int> ids;
  for (BOOL ok = rs.FindFirstTypedNameByType(kTypeDish, nullptr, r); ok;
       ok = rs.FindNextTypedName(r))
    ids.insert(r.Id);
  EXPECT_EQ((std::set<int>{10001, 10002, 10004}), ids);

  EXPECT_FALSE(rs.FindFirstTypedNameByType(kTypeGear, "Name", r));
  EXPECT_FALSE(rs.IsOpen());

  // A walk stopped early does not hold the next find back.
  ASSERT_TRUE(rs.FindFirstTypedNameByType(kTypeDish, "Name", r));
  // The walk still has "Bread" and "soup" to come when this find replaces it on the same
  // recordset.
  ASSERT_TRUE(rs.FindExactTypedName(10003, 0, r));
  EXPECT_EQ("Biking", r.Name);
}

// The name matches literally, ASCII letters without regard to case; '%',
// '_' and '\' in the name are no pattern.
TEST_F(TypedNameFindTest, FindByNameMatchesLiterally) {
  // Several names are baits for pattern matching. As a pattern "a_c" and "_BC" would hit "ABC",
  // and "Milk 2%" would hit "Milk 2 percent"; matched literally they find nothing.
  Add(10001, kTypeDish, "ABC");
  Add(10002, kTypeDish, "Milk 2 percent");
  Add(10003, kTypeDish, "%");
  Add(10004, kTypeDish, "back\\slash");
  Add(10005, kTypeDish, "50% off_sale");
  Add(10006, kTypeDish, "Cr\xC3\xA8me");
  Add(10007, kTypeActivity, "Rowing");
  // Traces of two cases: "50% OFF_SALE" finds 10005 because only the ASCII letters differ in case,
  // while "%%" finds nothing because the stored name is a single "%". "cr\xC3\xA8me" finds 10006,
  // as the C is folded and the two bytes of the accented letter are identical.
  const struct {
    const char* name;
    WORD type;
    int expected;  // the Id found, 0 for none
  } cases[] = {
      {"abc", kTypeDish, 10001},
      {"ABC", kTypeDish, 10001},
      {"abc", kTypeActivity, 0},
      {"Milk 2%", kTypeDish, 0},
      {"a_c", kTypeDish, 0},
      {"_BC", kTypeDish, 0},
      {"%", kTypeDish, 10003},
      {"%%", kTypeDish, 0},
      {"_", kTypeDish, 0},
      {"back\\slash", kTypeDish, 10004},
      {"back_slash", kTypeDish, 0},
      {"back\\", kTypeDish, 0},
      {"50% OFF_SALE", kTypeDish, 10005},
      {"cr\xC3\xA8me", kTypeDish, 10006},
      {"", kTypeDish, 0},
      {"rowing", kTypeActivity, 10007},
  };
  CTypedNameRS rs(db());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTypedName r;
    EXPECT_EQ(c.expected != 0, rs.FindTypedNameByTypeAndName(c.name, c.type, r) != 0);
    EXPECT_EQ(c.expected, r.Id);
    EXPECT_FALSE(rs.IsOpen());
  }
}

// Id 10001 is stored in both tables under different names, so the name read back tells which table
// was searched. Id 10002 is in Typed_Name alone and must stay out of reach of the custom food
// recordset, by Id and by name.
TEST_F(TypedNameFindTest, CustomFoodRecordsetReadsCustomFoodOnly) {
  Add(10001, kTypeCustomFood, "In custom foods", "Custom_Food");
  Add(10001, kTypeCustomFood, "In typed names");
  Add(10002, kTypeCustomFood, "Only in typed names");
  CCustomFoodRS foods(db());
  EXPECT_EQ("Custom_Food", foods.GetTableName());
  CTypedName r;
  ASSERT_TRUE(foods.FindExactTypedName(10001, kTypeCustomFood, r));
  EXPECT_EQ("In custom foods", r.Name);
  EXPECT_FALSE(foods.FindExactTypedName(10002, 0, r));
  EXPECT_FALSE(foods.FindTypedNameByTypeAndName("Only in typed names", kTypeCustomFood, r));
  int count = 0;
  for (BOOL ok = foods.FindFirstTypedNameByType(kTypeCustomFood, "Name", r); ok;
       ok = foods.FindNextTypedName(r))
    ++count;
  // A walk that strayed into Typed_Name would count more than one, since both rows there have the
  // same type.
  EXPECT_EQ(1, count);

  CTypedNameRS names(db());
  EXPECT_EQ("Typed_Name", names.GetTableName());
  ASSERT_TRUE(names.FindExactTypedName(10001, 0, r));
  EXPECT_EQ("In typed names", r.Name);
}

// The profile records of every profile, with their ProfileID.
TEST_F(TypedNameFindTest, ProfilesOfTheLocalTable) {
  CTypedName anna(kTypeProfile);
  anna.Id = 25007;
  anna.Local = "Anna";
  db().AddLocalTypedName(anna, 12);
  // Ben is a copy of Anna with the same Id and type. Both rows can be stored because the local
  // table tells them apart by ProfileID, so an Id alone does not identify a row there.
  CTypedName ben = anna;
  ben.Local = "Ben";
  db().AddLocalTypedName(ben, 3);
  // This row belongs to profile 12 as well but has another type, so the profile walk has to pass
  // over it.
  CTypedName zones(kTypeTrainingZones);
  zones.Id = 25000;
  db().AddLocalTypedName(zones, 12);

  CTypedNameLocalRS rs(db());
  EXPECT_EQ("Typed_Name_Local", rs.GetTableName());
  std::set<std::pair<int, std::string>> profiles;
  CTypedName r;
  // Starts at -1, which is no profile stored here, so a find that failed to set it would show up
  // in the set of pairs.
  int profileId = -1;
  for (BOOL ok = rs.FindFirstProfile(r, profileId); ok; ok = rs.FindNextProfile(r, profileId)) {
    EXPECT_EQ(kTypeProfile, r.Type);
    EXPECT_EQ(25007, r.Id);
    profiles.insert({profileId, r.Local});
  }
  EXPECT_EQ((std::set<std::pair<int, std::string>>{{3, "Ben"}, {12, "Anna"}}), profiles);
  EXPECT_FALSE(rs.IsOpen());

  // The shared finds work on the local table too.
  ASSERT_TRUE(rs.FindExactTypedName(25000, kTypeTrainingZones, r));
  EXPECT_EQ(kTypeTrainingZones, r.Type);
  EXPECT_FALSE(rs.IsOpen());
}

TEST_F(TypedNameFindTest, EachFindTracesItsLine) {
  Add(10001, kTypeDish, "Soup");
  Add(10002, kTypeDish, "Stew");
  CTypedNameRS rs(db());
  CTypedNameLocalRS local(db());
  CTypedName r;
  int profileId = 0;
  // The cases share one recordset and run in table order: the next-find steps on the walk opened
  // by the case before it, and two dishes are stored so that there is a row to step to.
  const struct {
    const char* expected;
    std::function<void()> find;
  } cases[] = {
      {"CTypedNameRS::FindExactTypedName(10001): ", [&] { rs.FindExactTypedName(10001, 0, r); }},
      {"CTypedNameRS::FindFirstTypedNameByType()\r\n",
       [&] { rs.FindFirstTypedNameByType(kTypeDish, "Name", r); }},
      {"CTypedNameRS::FindNextTypedName()\r\n", [&] { rs.FindNextTypedName(r); }},
      {"CTypedNameRS::FindTypedNameByTypeAndName()\r\n",
       [&] { rs.FindTypedNameByTypeAndName("soup", kTypeDish, r); }},
      {"", [&] { local.FindFirstProfile(r, profileId); }},
      {"", [&] { local.FindNextProfile(r, profileId); }},
  };
  // Tracing starts after the rows are added, so the INSERT statements are not in the text;
  // clearing it before each case then leaves the entry of one find.
  StartTrace();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ClearTrace();
    c.find();
    const std::string trace = TraceText();
    if (*c.expected == '\0') {
      EXPECT_EQ("", trace);
    } else {
      // One entry: the time stamp, then the line.
      const std::size_t at = trace.find(c.expected);
      ASSERT_NE(std::string::npos, at) << trace;
      // The expected text must reach the very end of the trace, which rules out a second entry
      // after it. What stands before it is left open because of the time stamp.
      EXPECT_EQ(trace.size(), at + std::string(c.expected).size()) << trace;
    }
  }
}

// A table of another shape is not read: every find fails and the recordset
// stays closed.
TEST_F(TypedNameFindTest, TableOfTwelveColumnsIsNotRead) {
  // This table lacks In_Use and otherwise has the same column names as the one built further down,
  // so the missing column alone must make the finds refuse it.
  ASSERT_EQ(0, Exec("DROP TABLE Typed_Name"));
  ASSERT_EQ(0, Exec("CREATE TABLE Typed_Name (Id INTEGER, Name TEXT, Type INTEGER, "
                    "Name_Flags INTEGER, Name_Data INTEGER, Name_Data_Ex INTEGER, Notes TEXT, "
                    "Local TEXT, Blob BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, "
                    "Palm_Rec_Attrib INTEGER, PRIMARY KEY (Id))"));
  // Type 10 is the number behind kTypeDish and flag 4 marks the item as in use. Two rows are
  // needed for the "next" step of RunEveryFind().
  ASSERT_EQ(0, Exec("INSERT INTO Typed_Name (Id, Name, Type, Name_Flags) "
                    "VALUES (10001, 'Soup', 10, 4), (10002, 'Stew', 10, 4)"));
  CTypedNameRS rs(db());
  EXPECT_EQ(std::vector<std::string>{}, RunEveryFind(rs));
  EXPECT_FALSE(rs.IsOpen());

  // The same rows in a table of the right shape are found by every find.
  ASSERT_EQ(0, Exec("DROP TABLE Typed_Name"));
  ASSERT_EQ(0, Exec("CREATE TABLE Typed_Name (Id INTEGER, In_Use INTEGER, Name TEXT, "
                    "Type INTEGER, Name_Flags INTEGER, Name_Data INTEGER, Name_Data_Ex INTEGER, "
                    "Notes TEXT, Local TEXT, Blob BLOB, Last_Modified INTEGER, "
                    "Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, PRIMARY KEY (Id))"));
  ASSERT_EQ(0, Exec("INSERT INTO Typed_Name (Id, Name, Type, Name_Flags) "
                    "VALUES (10001, 'Soup', 10, 4), (10002, 'Stew', 10, 4)"));
  // The same recordset object is used again, which shows that the failed finds left it usable and
  // that the shape is judged anew.
  EXPECT_EQ((std::vector<std::string>{"exact", "exact with type", "by type, ordered", "by type",
                                      "next", "by name"}),
            RunEveryFind(rs));
}

// Upgraded files have their columns in another order; rows are read by
// column name.
TEST_F(TypedNameFindTest, ColumnsInAnotherOrderReadTheSame) {
  // Here Id comes last and Palm_Rec_Attrib first. A reader that went by position would take
  // Name_Data_Ex for Type, for example.
  ASSERT_EQ(0, Exec("DROP TABLE Typed_Name"));
  ASSERT_EQ(0, Exec("CREATE TABLE Typed_Name (Palm_Rec_Attrib INTEGER, Blob BLOB, Notes TEXT, "
                    "Name_Data_Ex INTEGER, Type INTEGER, Last_Modified INTEGER, Local TEXT, "
                    "Name TEXT, In_Use INTEGER, Palm_Rec_Id INTEGER, Name_Data INTEGER, "
                    "Name_Flags INTEGER, Id INTEGER, PRIMARY KEY (Id))"));
  CTypedName r(kTypeCustomField);
  r.Id = 10009;
  r.Name = "Mood";
  r.Name_Flags = 0x34;
  // Name_Data and Name_Data_Ex get different numbers so that mixing up the two columns is noticed.
  r.Name_Data = 7;
  r.Name_Data_Ex = 8;
  r.Notes = "Low\nHigh";
  r.Local = "x";
  r.Blob = BLOBEX(std::vector<BYTE>{5, 6});
  r.Last_Modified = CTime(1500000000);
  ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
  ASSERT_EQ(0, Exec("UPDATE Typed_Name SET Palm_Rec_Id=31 WHERE Id=10009"));
  r.Palm_Rec_ID = 31;

  CTypedNameRS rs(db());
  CTypedName found;
  ASSERT_TRUE(rs.FindTypedNameByTypeAndName("mood", kTypeCustomField, found));
  ExpectSameRecord(r, found);
}

// A walk may stay open while each row it reads is written to.
TEST_F(TypedNameFindTest, WritesDuringAnOpenWalk) {
  // The numbers have equal length, so name order equals Id order. The activity added after them is
  // the row that neither the walk nor its writes may touch.
  for (WORD id = 10001; id <= 10020; ++id) Add(id, kTypeDish, "Dish " + std::to_string(id));
  Add(10021, kTypeActivity, "Rowing");
  SetClockForTest(1700000500);
  CTypedNameRS rs(db());
  CTypedName r;
  std::set<int> seen;
  for (BOOL ok = rs.FindFirstTypedNameByType(kTypeDish, "Name", r); ok;
       ok = rs.FindNextTypedName(r)) {
    // insert() reports false in second if the Id was there already, which would happen if an
    // update made the open walk meet a row again.
    EXPECT_TRUE(seen.insert(r.Id).second) << "row read twice: " << r.Id;
    r.Notes = "seen";
    // Mask 0x40 writes Notes, together with the stamp and handheld columns. Name, by which the
    // walk is ordered, is left alone.
    ASSERT_TRUE(db().StampAndUpdateTypedName(r, 0x40));
    // The in-use bit 4 combined with 0x100 gives 0x104, the 260 looked for below.
    ASSERT_TRUE(db().SetTypedNameFlags(r.Id, r.Name_Flags | 0x100));
  }
  EXPECT_EQ(20u, seen.size());
  // All three conditions must hold in one row, so this proves that both writes reached each of the
  // 20 dishes at the new clock time.
  EXPECT_EQ(20, RowCount("Typed_Name", "Notes='seen' AND Name_Flags=260 AND "
                                       "Last_Modified=1700000500"));
  EXPECT_EQ(1, RowCount("Typed_Name", "Notes=''"));
}

}  // namespace
