// The health records report's cells, printed rows and row order, over
// records the tests make. TZ is Europe/Berlin; the locale answers use ":"
// between hours and minutes without a leading hour zero, "." as the decimal
// separator and US short dates.
#include "views/report/HealthListRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "platform/LocaleProvider.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FixedLocale.h"

namespace {

// 5 January 2010 was a Tuesday.
CHealth Record(int hour = 6, int minute = 45) {
  CHealth record;
  // All records share this moment by default, so two of them differ only in what a test fills in.
  record.Date = CTime(2010, 1, 5, hour, minute, 0);
  return record;
}

}  // namespace

// Cells and printed rows take the weight unit from the global profile and the date and time format
// from the locale, so both are fixed before each test.
class HealthListRowsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.emplace(CFixedLocale::UnitedStates24Hour());
    g_currentProfile.PrefUnits = 1;
  }
  // The locale is released before the base fixture is taken down, the reverse of SetUp.
  void TearDown() override {
    locale_.reset();
    DocDataTest::TearDown();
  }
  SHealthCellText Cell(const CHealth& record, int column) {
    return GetHealthCellText(doc(), record, column);
  }

  std::optional<CFixedLocale> locale_;
};

TEST_F(HealthListRowsTest, CellsShowWhatTheRecordHolds) {
  // The fill function changes a fresh record, so whatever a case does not set is missing from it.
  struct Case {
    const char* name;
    std::function<void(CHealth&)> fill;
    int column;
    const char* line1;
    const char* line2;
  };
  // Fat keeps its place on the second line when the weight is missing, but mood and pulse move up
  // when nothing stands above them. A pressure needs both of its values: 120 alone shows none.
  // Sleep_Hours counts minutes, so 450 reads 7:30, while the older form keeps whole hours in the
  // high byte of Sleep. A mood the list does not know leaves the cell empty.
  const Case cases[] = {
      {"weight and fat", [](CHealth& r) { r.Weight = 70.0f; r.Body_Fat = 21.5f; },
       kHealthColumnWeight, "70 kg", "Fat: 21.5 %"},
      {"fat without weight", [](CHealth& r) { r.Body_Fat = 21.5f; }, kHealthColumnWeight, "",
       "Fat: 21.5 %"},
      {"nothing", [](CHealth&) {}, kHealthColumnWeight, "", ""},
      {"sleep with quality", [](CHealth& r) { r.Sleep_Hours = 420; r.Sleep = 3; },
       kHealthColumnSleep, "7:00 (Not enough)", ""},
      {"quality alone", [](CHealth& r) { r.Sleep = 3; }, kHealthColumnSleep, "Not enough", ""},
      {"sleep without quality", [](CHealth& r) { r.Sleep_Hours = 450; }, kHealthColumnSleep,
       "7:30", ""},
      {"older sleep form", [](CHealth& r) { r.Health_Data = 0; r.Sleep = (7 << 8) | 3; },
       kHealthColumnSleep, "7:00 (Not enough)", ""},
      {"sleep and mood", [](CHealth& r) { r.Sleep = 3; r.Mood = 1; }, kHealthColumnSleep,
       "Not enough", "Great mood"},
      {"mood without sleep", [](CHealth& r) { r.Mood = 1; }, kHealthColumnSleep, "Great mood", ""},
      {"mood beyond the list", [](CHealth& r) { r.Mood = 200; }, kHealthColumnSleep, "", ""},
      {"pressure and pulse",
       [](CHealth& r) { r.BP_Systolic = 120; r.BP_Diastolic = 80; r.BPM = 58; }, kHealthColumnHR,
       "BP: 120/80 mmHg", "HR: 58 bpm"},
      {"pulse without pressure", [](CHealth& r) { r.BP_Systolic = 120; r.BPM = 58; },
       kHealthColumnHR, "HR: 58 bpm", ""},
      {"note", [](CHealth& r) { r.Notes = "Slept badly"; }, kHealthColumnNote, "Slept badly", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHealth record = Record();
    c.fill(record);
    const SHealthCellText cell = Cell(record, c.column);
    EXPECT_EQ(c.line1, cell.line1);
    EXPECT_EQ(c.line2, cell.line2);
  }
}

TEST_F(HealthListRowsTest, TheDateCellHasTheWeekdayTheDateAndTheIcons) {
  CHealth record = Record();
  SHealthCellText cell = Cell(record, kHealthColumnDate);
  EXPECT_EQ("Tue", cell.line1);
  EXPECT_EQ(FormatShortDate(record.Date), cell.date);
  EXPECT_FALSE(cell.measurements);
  EXPECT_FALSE(cell.markers);
  // The bytes are ones and not zeros, so the blobs have content as well as length. The cell has to
  // be fetched again because it is a finished copy of texts and flags.
  record.Body_Measurements.assign(44, 1);
  record.Blood_Markers.assign(132, 1);
  cell = Cell(record, kHealthColumnDate);
  EXPECT_TRUE(cell.measurements);
  EXPECT_TRUE(cell.markers);
}

TEST_F(HealthListRowsTest, ColumnsCompareAsTheUserSeesThem) {
  struct Case {
    const char* name;
    int column;
    std::function<void(CHealth&, CHealth&)> fill;
    int expected;  // ascending
  };
  // Weights of 70.0 and 70.6 tie, while 71.2 against 70.0 does not. The older sleep form is
  // converted before comparing: 8 hours are 480 minutes, more than 420. Notes ignore case; by
  // plain byte values "Banana" would come before "apple", as capitals have the lower codes.
  const Case cases[] = {
      {"older first", kHealthColumnDate, [](CHealth& a, CHealth&) { a.Date = CTime(2010, 1, 4, 6, 0, 0); }, -1},
      {"same moment", kHealthColumnDate, [](CHealth&, CHealth&) {}, 0},
      {"under 1 kg apart", kHealthColumnWeight, [](CHealth& a, CHealth& b) { a.Weight = 70.0f; b.Weight = 70.6f; }, 0},
      {"1 kg apart", kHealthColumnWeight, [](CHealth& a, CHealth& b) { a.Weight = 71.2f; b.Weight = 70.0f; }, 1},
      {"shorter sleep", kHealthColumnSleep, [](CHealth& a, CHealth& b) { a.Sleep_Hours = 400; b.Sleep_Hours = 420; }, -1},
      {"older sleep form", kHealthColumnSleep, [](CHealth& a, CHealth& b) { a.Health_Data = 0; a.Sleep = 8 << 8; b.Sleep_Hours = 420; }, 1},
      {"higher pulse", kHealthColumnHR, [](CHealth& a, CHealth& b) { a.BPM = 60; b.BPM = 58; }, 1},
      {"notes without case", kHealthColumnNote, [](CHealth& a, CHealth& b) { a.Notes = "apple"; b.Notes = "Banana"; }, -1},
      {"same note in other case", kHealthColumnNote, [](CHealth& a, CHealth& b) { a.Notes = "Run"; b.Notes = "rUN"; }, 0},
      {"empty note first", kHealthColumnNote, [](CHealth&, CHealth& b) { b.Notes = "a"; }, -1},
      {"two empty notes", kHealthColumnNote, [](CHealth&, CHealth&) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHealth a = Record();
    CHealth b = Record();
    c.fill(a, b);
    // The descending order and swapped arguments must both turn the sign exactly, and a tie must
    // stay 0. A sort needs this consistency to give a stable meaning to the order.
    EXPECT_EQ(c.expected, CompareHealthRecords(a, b, c.column, true));
    EXPECT_EQ(-c.expected, CompareHealthRecords(a, b, c.column, false));
    EXPECT_EQ(-c.expected, CompareHealthRecords(b, a, c.column, true));
  }
  // A weight that is no number compares equal rather than converting it.
  CHealth a = Record();
  CHealth b = Record();
  // Converting a NaN or a float beyond the integer range to an integer is undefined in C++, so the
  // comparison has to settle such weights before any conversion.
  a.Weight = std::numeric_limits<float>::quiet_NaN();
  b.Weight = 3.0e38f;
  a.Body_Fat = 0;
  EXPECT_EQ(0, CompareHealthRecords(a, b, kHealthColumnWeight, true));
  // The difference, -6.0e38, is larger than a float can hold, yet the lighter record must still
  // come first.
  a.Weight = -3.0e38f;
  EXPECT_EQ(-1, CompareHealthRecords(a, b, kHealthColumnWeight, true));
}

TEST_F(HealthListRowsTest, NewestFirstInsertIndex) {
  // The rows run from newest to oldest, and the result is the number of rows strictly newer than
  // the given time. For 4 January these are the 7th and the 5th, so the index is 2. An index of 3,
  // the size of the list, means adding at the end.
  const std::vector<CTime> rows = {CTime(2010, 1, 7, 8, 0, 0), CTime(2010, 1, 5, 8, 0, 0),
                                   CTime(2010, 1, 3, 8, 0, 0)};
  EXPECT_EQ(0, FindHealthInsertIndex(rows, CTime(2010, 1, 8, 8, 0, 0)));
  EXPECT_EQ(1, FindHealthInsertIndex(rows, CTime(2010, 1, 5, 8, 0, 0)));  // before its equal
  EXPECT_EQ(2, FindHealthInsertIndex(rows, CTime(2010, 1, 4, 8, 0, 0)));
  EXPECT_EQ(3, FindHealthInsertIndex(rows, CTime(2010, 1, 1, 8, 0, 0)));
  EXPECT_EQ(0, FindHealthInsertIndex({}, CTime(2010, 1, 1, 8, 0, 0)));
}

TEST_F(HealthListRowsTest, PrintedRowsAndTotals) {
  std::vector<std::string> titles;
  std::vector<int> positions;
  for (const SHealthPrintCell& cell : GetHealthPrintHeadings()) {
    titles.push_back(cell.text);
    positions.push_back(cell.x);
  }
  EXPECT_EQ((std::vector<std::string>{"Date", "Weight", "Body Fat", "Mood", "BP", "HR (rest)"}),
            titles);
  // Each printed cell carries its own x position, the same as its heading's, so a row can leave
  // out a cell without moving the others.
  EXPECT_EQ((std::vector<int>{0, 400, 600, 800, 1100, 1400}), positions);

  CHealth record = Record();
  record.Weight = 70.0f;
  record.Body_Fat = 21.5f;
  record.Mood = 1;
  record.BP_Systolic = 120;
  record.BP_Diastolic = 80;
  record.BPM = 58;
  std::vector<std::pair<int, std::string>> cells;
  // Turned into pairs so that position and text are compared together and a failure prints both.
  for (const SHealthPrintCell& cell : GetHealthPrintRow(doc(), record)) cells.push_back({cell.x, cell.text});
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "Tue " + FormatShortDate(record.Date) + " 6:45"}, {400, "70 kg"}, {600, "21.5 %"},
      {800, "Great"}, {1100, "120/80 mmHg"}, {1400, "58"}};
  EXPECT_EQ(expected, cells);

  // Only what the record has.
  EXPECT_EQ(1u, GetHealthPrintRow(doc(), Record()).size());
  record = Record();
  record.BP_Systolic = 120;
  EXPECT_EQ(1u, GetHealthPrintRow(doc(), record).size());

  EXPECT_EQ("1 Record", FormatHealthRecordCount(1));
  EXPECT_EQ("2 Records", FormatHealthRecordCount(2));
  // Zero takes the singular, so the plural starts at 2.
  EXPECT_EQ("0 Record", FormatHealthRecordCount(0));
}

TEST(HealthNoteLines, WrapsAtWordEndsAndCutsTheLastLineWithAnEllipsis) {
  // One pixel per byte.
  const auto measure = [](const std::string& text) { return static_cast<int>(text.size()); };
  using Lines = std::vector<std::string>;
  // The arguments after the text are the width and the largest number of lines. "one two three" is
  // 13 wide and breaks after "two" to fit into 10.
  EXPECT_EQ(Lines({"short"}), WrapNoteLines("short", 10, 2, measure));
  EXPECT_EQ(Lines({"one two", "three"}), WrapNoteLines("one two three", 10, 2, measure));
  // The last line gives up room for the three dots: "three f" is 7 wide, and 7 + 3 = 10. A word
  // longer than the width, as in the next case, is split at the width itself.
  EXPECT_EQ(Lines({"one two", "three f..."}), WrapNoteLines("one two three four five", 10, 2, measure));
  EXPECT_EQ(Lines({"abcdefghij", "klmnopq..."}), WrapNoteLines("abcdefghijklmnopqrstuvwxyz", 10, 2, measure));
  // A carriage return with a line feed counts as one break and leaves no empty line. In the next
  // case "b" would fit, but it gets the dots because a third line is dropped.
  EXPECT_EQ(Lines({"line", "two"}), WrapNoteLines("line\r\ntwo", 10, 2, measure));
  EXPECT_EQ(Lines({"a", "b..."}), WrapNoteLines("a\nb\nc", 10, 2, measure));
  EXPECT_EQ(Lines(), WrapNoteLines("", 10, 2, measure));
  // A width of zero returns no lines, as no character could ever fit and wrapping would make no
  // progress.
  EXPECT_EQ(Lines(), WrapNoteLines("text", 0, 2, measure));
  // A character of several bytes is never cut.
  const std::string a = "\xC3\xA4";  // two bytes
  // Three characters take 6 of the 7 bytes and a fourth would need 8, so the first line stops
  // short of the width. On the last line two characters and the dots make 4 + 3 = 7.
  EXPECT_EQ(Lines({a + a + a, a + a + "..."}), WrapNoteLines(a + a + a + a + a + a + a + a, 7, 2, measure));
}
