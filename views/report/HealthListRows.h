// What the health records report shows of a record, without a window: the
// texts of its two-line cells and of its printed row, the order of its rows
// when a column is sorted, and the totals line. CHealthList (views/) draws
// them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Time.h"

class CHealth;
class CZynDoc;

// Columns of the list.
inline constexpr int kHealthColumnDate = 0;
inline constexpr int kHealthColumnWeight = 1;
inline constexpr int kHealthColumnSleep = 2;
inline constexpr int kHealthColumnHR = 3;
inline constexpr int kHealthColumnNote = 4;
inline constexpr int kHealthListColumns = 5;

// The column titles "Date", "Weight", "Sleep", "HR", "Note".
const char* GetHealthListHeading(int column);

// One cell's two lines (empty: nothing drawn). The Date cell's first line is
// the weekday's short name, `date` the short date drawn beside it, and its
// second line the icons of a record with body measurements and with blood
// markers. The Note cell has the notes in line1, wrapped over both lines.
struct SHealthCellText {
  std::string line1;
  std::string line2;
  std::string date;
  bool measurements = false;
  bool markers = false;
};
SHealthCellText GetHealthCellText(const CZynDoc& document, const CHealth& record, int column);

// Two records by a column, below 0 when a comes first, the result negated
// when not ascending. Weights less than 1 kg apart compare equal, which is
// not an ordering: sort with CReportList::SortItems, never a standard sort.
// Notes compare without regard to case, an empty note before any other.
int CompareHealthRecords(const CHealth& a, const CHealth& b, int column, bool ascending);

// Where a record goes in rows that run newest first: the first row whose
// date is not later than its date.
int FindHealthInsertIndex(const std::vector<CTime>& rowDates, const CTime& date);

// One text of a printed row at its distance from the left origin, in tenths
// of a millimetre.
struct SHealthPrintCell {
  int x = 0;
  std::string text;
};
// The printed column titles: "Date" 0, "Weight" 400, "Body Fat" 600, "Mood"
// 800, "BP" 1100, "HR (rest)" 1300.
std::vector<SHealthPrintCell> GetHealthPrintHeadings();
// A record's printed row: weekday, short date and time of day at 0, then
// weight, body fat, mood, blood pressure and resting heart rate at the
// titles' positions, each only when the record has it.
std::vector<SHealthPrintCell> GetHealthPrintRow(const CZynDoc& document, const CHealth& record);
// "1 Record", "2 Records" (and "0 Record", as below 2).
std::string FormatHealthRecordCount(int count);

// The note as the Note cell shows it: wrapped at word ends (a word wider
// than the width is broken), at most maxLines lines, the last one ending in
// "..." when the note goes on beyond it. measure gives a text's width.
std::vector<std::string> WrapNoteLines(const std::string& note, int width, int maxLines,
                                       const std::function<int(const std::string&)>& measure);
