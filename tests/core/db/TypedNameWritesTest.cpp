/*
 * Runs the typed-name writes of CZynDatabase and reads the stored columns back with plain SQL
 * instead of the recordset finds. Adds store a whole record, updates store the columns chosen by a
 * mask, a soft delete clears a flag bit and an erase removes the row. The plain forms write the
 * record's own Last_Modified, while the stamping forms take it from the clock set by the fixture.
 * Adds and updates also change the handheld fields of the record passed in, so it matters which
 * record a test goes on using.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "tests/core/DiaryTest.h"

namespace {

constexpr std::int64_t kNow = 1700000000;  // 2023-11-14 23:13:20 CET

class TypedNameWritesTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    SetClockForTest(kNow);
  }

  // The values are chosen to betray a wrong write. The in-use bit is absent, the stamp differs
  // from kNow, and the handheld fields 77 and 1 differ from the 0 and 8 that an add must store.
  // The Blob ends in a zero byte, which is lost if it is handled as text.
  static CTypedName Sample(WORD id) {
    CTypedName r(kTypeExercise);
    r.Id = id;
    r.Name = "Squat";
    r.Name_Flags = 0x100;
    r.Name_Data = -3;
    r.Name_Data_Ex = 70000;
    r.Notes = "deep";
    r.Local = "local text";
    r.Blob = BLOBEX(std::vector<BYTE>{1, 2, 3, 0});
    r.Last_Modified = CTime(1234567890);
    r.Palm_Rec_ID = 77;
    r.Palm_Rec_Attrib = 1;
    return r;
  }

  // One column of the row with this Id, as SQL text (quote()).
  std::string Column(const std::string& table, const char* column, int id) {
    // quote() keeps the kinds of value apart: text comes back in quotes, a Blob as X'..', a
    // missing value as NULL and a number bare. An empty text and NULL can thus be told from each
    // other.
    return QueryText("SELECT quote(" + std::string(column) + ") FROM " + table +
                     " WHERE Id=" + std::to_string(id));
  }
  // For values to be compared as numbers, in 64 bits so that time stamps are not cut.
  std::int64_t IntColumn(const std::string& table, const char* column, int id) {
    return QueryInt("SELECT " + std::string(column) + " FROM " + table + " WHERE Id=" +
                    std::to_string(id));
  }
};

// Plain add: the record's values as they are, the handheld fields of a new
// row, each text in its own column (so the bind order is right).
TEST_F(TypedNameWritesTest, AddTypedNameWritesTheRecordAsItIs) {
  // Id 10005 is stored once and then offered again at the end, so the first row must still be
  // there unchanged.
  CTypedName r = Sample(10005);
  ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
  // The add sets the handheld fields in the caller's record as well as in the row: 77 becomes 0
  // and 1 becomes 8. The flags and the stamp are left as they were, since this form neither marks
  // nor stamps.
  EXPECT_EQ(0u, r.Palm_Rec_ID);
  EXPECT_EQ(8u, r.Palm_Rec_Attrib);
  EXPECT_EQ(0x100u, r.Name_Flags);
  EXPECT_EQ(1234567890, r.Last_Modified.GetTime());

  const std::string t = "Typed_Name";
  EXPECT_EQ("3", Column(t, "Type", 10005));
  EXPECT_EQ("'Squat'", Column(t, "Name", 10005));
  EXPECT_EQ("256", Column(t, "Name_Flags", 10005));
  EXPECT_EQ("-3", Column(t, "Name_Data", 10005));
  EXPECT_EQ("70000", Column(t, "Name_Data_Ex", 10005));
  EXPECT_EQ("'deep'", Column(t, "Notes", 10005));
  EXPECT_EQ("'local text'", Column(t, "Local", 10005));
  EXPECT_EQ("X'01020300'", Column(t, "Blob", 10005));
  EXPECT_EQ("1234567890", Column(t, "Last_Modified", 10005));
  EXPECT_EQ("0", Column(t, "Palm_Rec_Id", 10005));
  EXPECT_EQ("8", Column(t, "Palm_Rec_Attrib", 10005));
  // The INSERT does not name In_Use, so the column stays NULL; being in use is recorded in
  // Name_Flags instead.
  EXPECT_EQ("NULL", Column(t, "In_Use", 10005));

  // Empty texts stay texts; an empty Blob is NULL.
  CTypedName empty(kTypeActivity);
  empty.Id = 10006;
  ASSERT_TRUE(db().AddTypedName(empty, "Typed_Name"));
  EXPECT_EQ("''", Column(t, "Name", 10006));
  EXPECT_EQ("''", Column(t, "Notes", 10006));
  EXPECT_EQ("''", Column(t, "Local", 10006));
  EXPECT_EQ("NULL", Column(t, "Blob", 10006));

  // The same Id again fails on the primary key and changes nothing.
  CTypedName again = Sample(10005);
  again.Name = "Other";
  EXPECT_FALSE(db().AddTypedName(again, "Typed_Name"));
  EXPECT_EQ("'Squat'", Column(t, "Name", 10005));
}

// The stamping adds mark the item in use and stamp it; each writes its own
// table only.
TEST_F(TypedNameWritesTest, StampingAddsSetInUseAndStamp) {
  // Both tables are served by the same checks through a function pointer. The second name is the
  // table that must stay untouched.
  const struct {
    const char* table;
    const char* other;
    BOOL (*add)(CZynDatabase&, CTypedName&);
  } cases[] = {
      {"Typed_Name", "Custom_Food",
       [](CZynDatabase& d, CTypedName& r) { return d.StampAndAddTypedName(r); }},
      {"Custom_Food", "Typed_Name", [](CZynDatabase& d, CTypedName& r) { return d.AddCustomFood(r); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    CTypedName r = Sample(10010);
    ASSERT_TRUE(c.add(db(), r));
    // The in-use bit is added to the flags already there, 0x100 | 4 = 0x104, and not put in their
    // place.
    EXPECT_EQ(0x104u, r.Name_Flags);
    EXPECT_EQ(kNow, r.Last_Modified.GetTime());
    EXPECT_EQ(8u, r.Palm_Rec_Attrib);
    EXPECT_EQ(0x104, IntColumn(c.table, "Name_Flags", 10010));
    EXPECT_EQ(kNow, IntColumn(c.table, "Last_Modified", 10010));
    EXPECT_EQ("'deep'", Column(c.table, "Notes", 10010));
    EXPECT_EQ(0, RowCount(c.other, "Id=10010"));
    // Empties the table for the next case, which expects to find no row 10010 in it.
    Exec(std::string("DELETE FROM ") + c.table);
  }
}

TEST_F(TypedNameWritesTest, AddLocalTypedNameKeepsTheProfile) {
  // One Id stored under profiles 12 and 3 must give two rows. The counts below stand in for a
  // check of the calls themselves, so a failed or overwritten add shows as a wrong number.
  CTypedName r = Sample(25000);
  r.Type = kTypeTrainingZones;
  db().AddLocalTypedName(r, 12);
  db().AddLocalTypedName(r, 3);
  EXPECT_EQ(8u, r.Palm_Rec_Attrib);
  EXPECT_EQ(2, RowCount("Typed_Name_Local", "Id=25000"));
  // The stamp is still that of the record, not kNow: the local add does not stamp.
  EXPECT_EQ(1, RowCount("Typed_Name_Local", "Id=25000 AND ProfileID=12 AND Name='Squat' AND "
                                            "Notes='deep' AND Local='local text' AND "
                                            "hex(Blob)='01020300' AND Last_Modified=1234567890"));
  EXPECT_EQ(0, RowCount("Typed_Name"));
}

// The statement of mask 0x48 exactly, with Name bound before Notes.
TEST_F(TypedNameWritesTest, UpdateNameAndNotesStatement) {
  // Mask 0x48 is 0x08 for Name plus 0x40 for Notes.
  CTypedName r = Sample(10020);
  ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
  r.Name = "Front squat";
  r.Notes = "high bar";
  // Local and Type are changed in the record but not named by the mask, so their stored values
  // must survive.
  r.Local = "changed";
  r.Type = kTypeActivity;
  r.Last_Modified = CTime(1300000000);
  // Started after the add, so the trace holds the update without the INSERT.
  StartTrace();
  ASSERT_TRUE(db().UpdateTypedName(0x48, "Typed_Name", r));
  // An update moves the attribute from the 8 of a new row to 12, in the record and in the row.
  EXPECT_EQ(12u, r.Palm_Rec_Attrib);
  // Texts appear as question marks because they are bound, while numbers are written into the
  // statement. The text alone cannot show the order of binding; the column checks that follow do.
  EXPECT_NE(std::string::npos,
            TraceText().find("CZynDatabase::UpdateTypedName: SQL=[UPDATE Typed_Name SET "
                             "Name=?,Notes=?,Palm_Rec_ID=0, Palm_Rec_Attrib=12, "
                             "Last_Modified=1300000000 WHERE Id=10020]"))
      << TraceText();
  EXPECT_EQ("'Front squat'", Column("Typed_Name", "Name", 10020));
  EXPECT_EQ("'high bar'", Column("Typed_Name", "Notes", 10020));
  EXPECT_EQ("'local text'", Column("Typed_Name", "Local", 10020));
  EXPECT_EQ("3", Column("Typed_Name", "Type", 10020));
  EXPECT_EQ("12", Column("Typed_Name", "Palm_Rec_Attrib", 10020));
  EXPECT_EQ("1300000000", Column("Typed_Name", "Last_Modified", 10020));
}

// Each mask bit writes its column and no other; -1 and 0xFFFF write all;
// bits outside the table write none. The handheld and stamp columns are
// always written.
TEST_F(TypedNameWritesTest, UpdateMaskChoosesTheColumns) {
  // The order of this list has no meaning for the database; it is the set of columns that a mask
  // can choose, and so also what the write-all cases expect.
  const std::vector<const char*> columns = {"Type",  "Name",  "Name_Flags", "Name_Data",
                                            "Name_Data_Ex", "Notes", "Local", "Blob"};
  // The combined masks are sums of the single bits: 0x148 = 0x100 + 0x40 + 0x08 gives Blob, Notes
  // and Name. The case with an empty list sets 0x001, 0x004, 0x400 and 0x800, to which no column
  // belongs, and the update must still succeed. A write-all case has to stay last, because the
  // checks after the loop read its row.
  const struct {
    int mask;
    std::vector<const char*> changed;
  } cases[] = {
      {0x002, {"Type"}},
      {0x008, {"Name"}},
      {0x010, {"Name_Flags"}},
      {0x020, {"Name_Data"}},
      {0x080, {"Name_Data_Ex"}},
      {0x040, {"Notes"}},
      {0x200, {"Local"}},
      {0x100, {"Blob"}},
      {0x148, {"Name", "Notes", "Blob"}},
      {0x308, {"Name", "Local", "Blob"}},
      {0x401 | 0x004 | 0x800, {}},
      {-1, columns},
      {0xFFFF, columns},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << c.mask);
    // Each case starts from a fresh copy of the sample row, so nothing written by an earlier mask
    // can pass for a change.
    Exec("DELETE FROM Typed_Name");
    CTypedName r = Sample(10030);
    ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
    std::vector<std::string> before;
    for (const char* col : columns) before.push_back(Column("Typed_Name", col, 10030));

    // Every column of the list gets a value unlike the sample's, so an unchanged column can only
    // mean that it was not written.
    r.Type = kTypeGear;
    r.Name = "Changed name";
    r.Name_Flags = 0x80000004;
    r.Name_Data = 41;
    r.Name_Data_Ex = -42;
    r.Notes = "changed notes";
    r.Local = "changed local";
    r.Blob = BLOBEX(std::vector<BYTE>{9});
    r.Last_Modified = CTime(1400000000);
    ASSERT_TRUE(db().UpdateTypedName(c.mask, "Typed_Name", r));

    for (std::size_t i = 0; i < columns.size(); ++i) {
      // A column must differ exactly when it is listed, which catches both a bit that writes too
      // little and one that writes too much.
      const bool expectChange =
          std::find(c.changed.begin(), c.changed.end(), columns[i]) != c.changed.end();
      EXPECT_EQ(expectChange, before[i] != Column("Typed_Name", columns[i], 10030)) << columns[i];
    }
    EXPECT_EQ(1400000000, IntColumn("Typed_Name", "Last_Modified", 10030));
    EXPECT_EQ(12, IntColumn("Typed_Name", "Palm_Rec_Attrib", 10030));
  }
  // The new values themselves, as the last case wrote them.
  EXPECT_EQ("29", Column("Typed_Name", "Type", 10030));
  EXPECT_EQ("'Changed name'", Column("Typed_Name", "Name", 10030));
  // 0x80000004 as a signed 32-bit number: the flags are stored signed.
  EXPECT_EQ("-2147483644", Column("Typed_Name", "Name_Flags", 10030));
  EXPECT_EQ("41", Column("Typed_Name", "Name_Data", 10030));
  EXPECT_EQ("-42", Column("Typed_Name", "Name_Data_Ex", 10030));
  EXPECT_EQ("'changed notes'", Column("Typed_Name", "Notes", 10030));
  EXPECT_EQ("'changed local'", Column("Typed_Name", "Local", 10030));
  EXPECT_EQ("X'09'", Column("Typed_Name", "Blob", 10030));
}

// The same Id lives in both tables, so an update that went to the wrong table would alter the
// other row.
TEST_F(TypedNameWritesTest, UpdatesStampAndMarkChanged) {
  CTypedName r = Sample(10040);
  ASSERT_TRUE(db().StampAndAddTypedName(r));
  ASSERT_TRUE(db().AddCustomFood(r));
  // The clock moves on before each update, so the stamp shows which call wrote it.
  SetClockForTest(kNow + 60);
  r.Notes = "typed";
  // The mask covers Notes alone; the stamp and the attribute come along without being asked for.
  ASSERT_TRUE(db().StampAndUpdateTypedName(r, 0x40));
  EXPECT_EQ(kNow + 60, IntColumn("Typed_Name", "Last_Modified", 10040));
  EXPECT_EQ(12, IntColumn("Typed_Name", "Palm_Rec_Attrib", 10040));
  EXPECT_EQ("'deep'", Column("Custom_Food", "Notes", 10040));

  SetClockForTest(kNow + 120);
  r.Notes = "food";
  r.Name = "Custom";
  // This update takes no mask, and the new Name and the new Notes both arrive in one call.
  ASSERT_TRUE(db().UpdateCustomFood(r));
  // The new time is put into the caller's record too, so it agrees with the row.
  EXPECT_EQ(kNow + 120, r.Last_Modified.GetTime());
  EXPECT_EQ("'food'", Column("Custom_Food", "Notes", 10040));
  EXPECT_EQ("'Custom'", Column("Custom_Food", "Name", 10040));
  EXPECT_EQ(kNow + 120, IntColumn("Custom_Food", "Last_Modified", 10040));
  EXPECT_EQ("'typed'", Column("Typed_Name", "Notes", 10040));
}

// An update of an Id that is not stored fails and inserts nothing.
TEST_F(TypedNameWritesTest, UpdateOfAMissingIdFails) {
  // Row 10050 is stored in Typed_Name alone. It is therefore missing for UpdateCustomFood(), just
  // as 10051 is missing for the other two calls.
  CTypedName stored = Sample(10050);
  ASSERT_TRUE(db().AddTypedName(stored, "Typed_Name"));
  CTypedName r = Sample(10051);
  EXPECT_FALSE(db().UpdateTypedName(-1, "Typed_Name", r));
  EXPECT_FALSE(db().StampAndUpdateTypedName(r, 0x48));
  EXPECT_FALSE(db().UpdateCustomFood(stored));
  // The counts show that a failed update did not turn into an insert in either table.
  EXPECT_EQ(1, RowCount("Typed_Name"));
  EXPECT_EQ(0, RowCount("Custom_Food"));
  // The next statement still runs clean.
  stored.Name = "After";
  EXPECT_TRUE(db().UpdateTypedName(0x08, "Typed_Name", stored));
  EXPECT_EQ("'After'", Column("Typed_Name", "Name", 10050));
}

// The soft delete clears the in-use bit and keeps every other bit, however
// often it runs; the row stays.
TEST_F(TypedNameWritesTest, SoftDeleteClearsTheInUseBit) {
  const struct {
    const char* table;
    BOOL (*remove)(CZynDatabase&, WORD);
  } cases[] = {
      {"Typed_Name", [](CZynDatabase& d, WORD id) { return d.DeleteTypedName(id); }},
      {"Custom_Food", [](CZynDatabase& d, WORD id) { return d.DeleteCustomFood(id); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    Exec("DELETE FROM Typed_Name");
    Exec("DELETE FROM Custom_Food");
    // Three rows with separate tasks: one with just the in-use bit, one with further bits to be
    // kept, and one that no delete names.
    CTypedName plain = Sample(10060);
    plain.Name_Flags = 4;
    CTypedName flagged = Sample(10061);
    flagged.Name_Flags = 0x80000034;
    CTypedName bystander = Sample(10062);
    bystander.Name_Flags = 4;
    // The loop goes through pointers because each add changes the record it is given. Each record
    // is stored in both tables, so the table not under test can be checked as well.
    for (CTypedName* r : {&plain, &flagged, &bystander}) {
      ASSERT_TRUE(db().AddTypedName(*r, "Typed_Name"));
      ASSERT_TRUE(db().AddTypedName(*r, "Custom_Food"));
    }
    const std::string other = std::string(c.table) == "Typed_Name" ? "Custom_Food" : "Typed_Name";

    ASSERT_TRUE(c.remove(db(), 10060));
    EXPECT_EQ(0, IntColumn(c.table, "Name_Flags", 10060));
    EXPECT_EQ(kNow, IntColumn(c.table, "Last_Modified", 10060));
    // The second delete finds the bit cleared already. It must leave it at 0, where toggling would
    // set it again, and it still writes a new stamp.
    SetClockForTest(kNow + 5);
    ASSERT_TRUE(c.remove(db(), 10060));
    EXPECT_EQ(0, IntColumn(c.table, "Name_Flags", 10060));
    EXPECT_EQ(kNow + 5, IntColumn(c.table, "Last_Modified", 10060));
    // The clock goes back to kNow because the next table expects that time after its first delete.
    SetClockForTest(kNow);

    ASSERT_TRUE(c.remove(db(), 10061));
    ASSERT_TRUE(c.remove(db(), 10061));
    // 0x80000034 without bit 4 is 0x80000030. The cast makes it negative, as the column holds it.
    EXPECT_EQ(static_cast<std::int32_t>(0x80000030), IntColumn(c.table, "Name_Flags", 10061));

    EXPECT_EQ(3, RowCount(c.table));
    // The third row and the same Id in the other table keep their in-use bit, so the delete is
    // bound to one Id in one table.
    EXPECT_EQ(4, IntColumn(c.table, "Name_Flags", 10062));
    EXPECT_EQ(4, IntColumn(other, "Name_Flags", 10060));
    // A missing Id is not an error.
    EXPECT_TRUE(c.remove(db(), 10099));
  }
}

TEST_F(TypedNameWritesTest, EraseAndSetFlags) {
  // Two rows in Typed_Name and a copy of the first in Custom_Food let the test see that an erase
  // takes out one row of one table.
  CTypedName a = Sample(10070);
  CTypedName b = Sample(10071);
  ASSERT_TRUE(db().AddTypedName(a, "Typed_Name"));
  ASSERT_TRUE(db().AddTypedName(b, "Typed_Name"));
  ASSERT_TRUE(db().AddCustomFood(a));

  // Unlike DeleteTypedName(), this removes the row itself, so it cannot be brought back by setting
  // a flag.
  ASSERT_TRUE(db().EraseTypedName(a));
  EXPECT_EQ(0, RowCount("Typed_Name", "Id=10070"));
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=10071"));
  EXPECT_EQ(1, RowCount("Custom_Food", "Id=10070"));

  // The flags are replaced as a whole: the 0x100 of the sample is gone afterwards, and the row
  // gets the clock's time.
  ASSERT_TRUE(db().SetTypedNameFlags(10071, 0x80000014));
  EXPECT_EQ(static_cast<std::int32_t>(0x80000014), IntColumn("Typed_Name", "Name_Flags", 10071));
  EXPECT_EQ(kNow, IntColumn("Typed_Name", "Last_Modified", 10071));
}

// The statements and trace labels of the writes that take no record text.
TEST_F(TypedNameWritesTest, TraceLabelsAndStatements) {
  // The labels do not always carry the name of the function called: the local add traces as
  // AddTypedName and the erase as DeleteTypedName. Anyone searching a trace has to tell them apart
  // by the statement.
  CTypedName r = Sample(10080);
  StartTrace();
  ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
  db().AddLocalTypedName(r, 5);
  ASSERT_TRUE(db().DeleteTypedName(10080));
  // Custom_Food has no row 10080, yet the call succeeds and its statement is traced.
  ASSERT_TRUE(db().DeleteCustomFood(10080));
  ASSERT_TRUE(db().SetTypedNameFlags(10080, 4));
  ASSERT_TRUE(db().EraseTypedName(r));
  const std::string trace = TraceText();
  // Each text must occur somewhere in the trace; their order is not checked.
  for (const char* expected : {
           "CZynDatabase::AddTypedName: SQL=[INSERT INTO Typed_Name (Id,Type,Name,Name_Flags,"
           "Name_Data,Name_Data_Ex,Notes,Local,Blob,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) "
           "VALUES (10080,3,?,256,-3,70000,?,?,?,0,8,1234567890)]",
           "CZynDatabase::AddTypedName: SQL=[INSERT INTO Typed_Name_Local (ProfileID,Id,Type,Name,"
           "Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,Blob,Palm_Rec_ID,Palm_Rec_Attrib,"
           "Last_Modified) VALUES (5,10080,3,?,256,-3,70000,?,?,?,0,8,1234567890)]",
           "CZynDatabase::DeleteTypedName: SQL=[UPDATE Typed_Name SET Name_Flags = Name_Flags & "
           "~4, Last_Modified=1700000000 WHERE Id=10080]",
           "CZynDatabase::DeleteCustomFood: SQL=[UPDATE Custom_Food SET Name_Flags = Name_Flags & "
           "~4, Last_Modified=1700000000 WHERE Id=10080]",
           "CZynDatabase::SetTypedNameFlags: SQL=[UPDATE Typed_Name SET Name_Flags=4, "
           "Last_Modified=1700000000 WHERE Id=10080]",
           "CZynDatabase::DeleteTypedName: SQL=[DELETE FROM Typed_Name WHERE Id=10080]",
       }) {
    EXPECT_NE(std::string::npos, trace.find(expected)) << expected << "\n" << trace;
  }
}

// The next user Id: one above the highest in 10000-14999.
TEST_F(TypedNameWritesTest, NewUserIds) {
  // ASSERT_TRUE inside a lambda leaves the lambda only, so after a failed add the test goes on and
  // reports the case as well.
  auto add = [this](WORD id) {
    CTypedName r(kTypeDish);
    r.Id = id;
    ASSERT_TRUE(db().AddTypedName(r, "Typed_Name"));
  };
  // The highest Id counts, not the first free one: 10001 and 10007 lead to 10008 and the gap
  // stays. Ids outside the range, such as 9999 or 20200, are ignored, and with none inside it the
  // first Id is 10001, the same as when 10000 itself is taken.
  const struct {
    const char* what;
    std::vector<WORD> present;
    int expected;
  } cases[] = {
      {"empty table", {}, 10001},
      {"gap below the highest", {10001, 10007}, 10008},
      {"only ids outside the range", {9999, 20200, 25000, 25100}, 10001},
      {"10000 itself", {10000}, 10001},
      {"14998 taken", {14998}, 14999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Exec("DELETE FROM Typed_Name");
    for (WORD id : c.present) add(id);
    CTypedName r(kTypeDish);
    r.Name = "New dish";
    ASSERT_TRUE(AddNewTypedName(db(), r));
    EXPECT_EQ(c.expected, r.Id);
    // The record is given flags of 0 here, so the 4 comes from the in-use mark that
    // AddNewTypedName() sets along with the stamp.
    EXPECT_EQ(4u, r.Name_Flags);
    EXPECT_EQ(kNow, r.Last_Modified.GetTime());
    EXPECT_EQ(1, RowCount("Typed_Name", "Id=" + std::to_string(c.expected) +
                                            " AND Name='New dish' AND Name_Flags=4"));
  }

  // With 14999 taken the next is 15000; after that the rule keeps giving
  // 15000 and the insert fails.
  Exec("DELETE FROM Typed_Name");
  // 15000 lies outside the range that is searched, so once it is stored the highest Id found is
  // still 14999 and the next add arrives at 15000 again, where the primary key refuses it.
  add(14999);
  CTypedName first(kTypeDish);
  ASSERT_TRUE(AddNewTypedName(db(), first));
  EXPECT_EQ(15000, first.Id);
  CTypedName second(kTypeDish);
  second.Name = "one too many";
  EXPECT_FALSE(AddNewTypedName(db(), second));
  // The Id is assigned before the insert, so the record keeps 15000 although no row was written
  // for it; callers must go by the return value.
  EXPECT_EQ(15000, second.Id);
  EXPECT_EQ(2, RowCount("Typed_Name"));
}

}  // namespace
