#include "core/db/ZynDatabase.h"

#include <locale.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/db/RecordInserts.h"
#include "core/system/TraceLog.h"
#include "platform/Registry.h"

std::int16_t g_currentProfileId = -1;

double TypedDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double decimal = value;
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, decimal);
  return decimal;
}
BOOL g_hotSyncEnabled = FALSE;
std::string g_hotSyncLogPath;

namespace {

const char kHotSyncFileName[] = "ZOLMHS.dat";
const char kMachineKey[] = "Software\\Quorvel\\ZOLM";
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;  // 6
// A connection is only ever used by one thread at a time (a worker gets a
// connection of its own), so SQLite's per-connection lock, taken on every
// column read, is left out; the trace keeps showing the flags above.
constexpr int kOpenFlagsUnlocked = kOpenFlags | SQLITE_OPEN_NOMUTEX;
constexpr int kBusyTimeoutMs = 3000;
const char kCopySavepoint[] = "ProfileCopy";
// Enough for the statements a view or an import repeats in turn.
constexpr std::size_t kStatementCacheSize = 16;

// A statement that may change the schema leaves prepared statements with
// the old columns until they step; they are dropped instead. A rollback
// may undo such a change.
bool MayChangeSchema(const char* sql) {
  while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n') ++sql;
  for (const char* word : {"CREATE", "ALTER", "DROP", "ROLLBACK"}) {
    const std::size_t n = std::strlen(word);
    if (sqlite3_strnicmp(sql, word, static_cast<int>(n)) == 0) return true;
  }
  return false;
}

std::size_t HashStatement(std::string_view sql) { return std::hash<std::string_view>{}(sql); }

// Statement keys are compared as the text that wrote them, so every number
// must format with a point even when some library has called setlocale.
locale_t NumericCLocale() {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return c;
}

// A cut statement can still be valid SQL (a DELETE that lost its WHERE), so
// a text that does not fit is refused rather than cut.
int FormatBounded(char* buffer, std::size_t size, const char* format, va_list args) {
  const locale_t c = NumericCLocale();
  const locale_t previous = c ? ::uselocale(c) : locale_t(nullptr);
  const int length = std::vsnprintf(buffer, size, format, args);
  if (c) ::uselocale(previous);
  if (length < 0 || static_cast<std::size_t>(length) >= size) {
    buffer[0] = '\0';
    g_traceLog.Trace("FormatStatement: a text of %d bytes does not fit %zu bytes; refused\r\n",
                     length, size - 1);
    return -1;
  }
  return length;
}

// "HotSyncCorePath" of the machine key: only a folder name turns the HotSync
// log on; an empty value would put the log at the root of the file system.
void ReadHotSyncSettings() {
  g_hotSyncEnabled = FALSE;
  g_hotSyncLogPath.clear();
  HKEY key;
  if (RegOpenKey(HKEY_LOCAL_MACHINE, kMachineKey, key, false) != 0) return;
  std::string folder;
  if (RegGetString(key, "HotSyncCorePath", folder) != RegRead::Ok || folder.empty()) return;
  g_hotSyncEnabled = TRUE;
  g_hotSyncLogPath = (std::filesystem::path(folder) / kHotSyncFileName).string();
}

// How many of the eight tables of the schema the file holds.
const char kCountSchemaTables[] =
    "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN ('Typed_Name',"
    "'Custom_Food','Typed_Name_Local','Health','Workout','Workout_Set','Meal','Meal_Item')";
constexpr int kSchemaTableCount = 8;

// The schema of a new diary file, in creation order.
const char* const kCreateTables[] = {
    "CREATE TABLE Typed_Name (Id INTEGER, In_Use INTEGER, Name TEXT, Type INTEGER, "
    "Name_Flags INTEGER, Name_Data INTEGER, Name_Data_Ex INTEGER, Notes TEXT, Local TEXT, "
    "Blob BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, "
    "PRIMARY KEY (Id))",

    "CREATE TABLE Custom_Food (Id INTEGER, In_Use INTEGER, Name TEXT, Type INTEGER, "
    "Name_Flags INTEGER, Name_Data INTEGER, Name_Data_Ex INTEGER, Notes TEXT, Local TEXT, "
    "Blob BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, "
    "PRIMARY KEY (Id))",

    "CREATE TABLE Typed_Name_Local (ProfileID INTEGER, Id INTEGER, In_Use INTEGER, Name TEXT, "
    "Type INTEGER, Name_Flags INTEGER, Name_Data INTEGER, Name_Data_Ex INTEGER, Notes TEXT, "
    "Local TEXT, Blob BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, "
    "Palm_Rec_Attrib INTEGER, PRIMARY KEY (ProfileId, Id))",

    "CREATE TABLE Health (ProfileId INTEGER, Date REAL, Sleep INTEGER, Sleep_Hours INTEGER, "
    "Mood INTEGER, BPM INTEGER, Weight REAL, Height REAL, Notes TEXT, Body_Fat REAL, "
    "Calorie_Intake INTEGER, BP_Systolic INTEGER, BP_Diastolic INTEGER, Field_Double_1 REAL, "
    "Field_Double_2 REAL, Field_Int_1 INTEGER, Field_Int_2 INTEGER, Last_Modified INTEGER, "
    "Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, Health_Data INTEGER, "
    "Activity_Level INTEGER, Polar_OwnIndex INTEGER, Field_Double_3 REAL, "
    "Field_Double_4 REAL, Field_Int_3 INTEGER, Field_Int_4 INTEGER, Blood_Markers BLOB, "
    "Body_Measurements BLOB, PRIMARY KEY (ProfileId, Date))",

    "CREATE TABLE Workout (ProfileId INTEGER, Date REAL, Activity INTEGER, Duration INTEGER, "
    "Duration_Warmup INTEGER, Duration_Cooldown INTEGER, Distance REAL, "
    "Distance_Unit INTEGER, Exertion INTEGER, Rating INTEGER, Calories INTEGER, Fat REAL, "
    "HR INTEGER, HR_Min INTEGER, HR_Max INTEGER, Zone INTEGER, Pct REAL, Notes TEXT, "
    "Course INTEGER, Speed_Max REAL, Pace REAL, Pace_Unit INTEGER, "
    "Workout_Set_Count INTEGER, Workout_Data INTEGER, Template INTEGER, Weather INTEGER, "
    "Field_Double_1 REAL, Field_Double_2 REAL, Field_Int_1 INTEGER, Field_Int_2 INTEGER, "
    "Last_Modified INTEGER, Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, Ascent INTEGER, "
    "Field_Double_3 REAL, Field_Double_4 REAL, Field_Int_3 INTEGER, Field_Int_4 INTEGER, "
    "Gear_ID_1 INTEGER, Gear_ID_2 INTEGER, Gear_ID_3 INTEGER, Gear_ID_4 INTEGER, "
    "PRIMARY KEY (ProfileId, Date))",

    "CREATE TABLE Workout_Set (ProfileId INTEGER, Date REAL, Set_Index INTEGER, ID INTEGER, "
    "Sets INTEGER, Reps INTEGER, Weight REAL, Duration INTEGER, Recovery INTEGER, Notes TEXT, "
    "Weight_Unit INTEGER, Field_Double_1 REAL, Field_Double_2 REAL, Field_Double_3 REAL, "
    "Field_Double_4 REAL, Field_Double_5 REAL, Field_Double_6 REAL, Field_Double_7 REAL, "
    "Field_Double_8 REAL, Field_Int_1 INTEGER, Field_Int_2 INTEGER, Field_Int_3 INTEGER, "
    "Field_Int_4 INTEGER, Custom_Field_1 INTEGER, Custom_Field_2 INTEGER, "
    "Last_Modified INTEGER, Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, "
    "PRIMARY KEY (ProfileId, Date, Set_Index))",

    "CREATE TABLE Meal (ProfileId INTEGER, Date REAL, Meal_Name TEXT, "
    "Meal_Item_Count INTEGER, Type INTEGER, Starch REAL, Protein REAL, Fruit REAL, "
    "Vegetable REAL, Dairy REAL, Fats REAL, Water REAL, Other REAL, Extra REAL, "
    "Custom_Field_1 INTEGER, Custom_Field_2 INTEGER, Custom_Field_3 INTEGER, "
    "Custom_Field_4 INTEGER, Custom_Value_1 REAL, Custom_Value_2 REAL, Custom_Value_3 REAL, "
    "Custom_Value_4 REAL, Notes TEXT, Nutrients BLOB, Last_Modified INTEGER, "
    "Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, PRIMARY KEY (ProfileID, Date))",

    "CREATE TABLE Meal_Item (ProfileId INTEGER, Date REAL, Item_Index INTEGER, "
    "DBN_No INTEGER, Serv_Qty REAL, Serv_Unit INTEGER, Food_Grp_Serv REAL, Calories INTEGER, "
    "Food_Grp INTEGER, Cals_From_Carbs INTEGER, Cals_From_Prot INTEGER, "
    "Cals_From_Fat INTEGER, Nutrients BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, "
    "Palm_Rec_Attrib INTEGER, PRIMARY KEY (ProfileID, Date, Item_Index))",
};

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

int FormatStatement(char (&buffer)[kStatementSize], const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = FormatBounded(buffer, sizeof buffer, format, args);
  va_end(args);
  return length;
}

int FormatShortText(char (&buffer)[kShortTextSize], const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = FormatBounded(buffer, sizeof buffer, format, args);
  va_end(args);
  return length;
}

namespace {

// A number's text as SQL reads a numeric literal: digits, one point at
// most, an exponent; a sign before it. "nan" and "inf" are not.
bool IsNumericLiteral(const std::string& text) {
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

// One conversion of the format (from '%' to its letter) with its argument
// taken from `args`; false for a conversion this does not take ('%n').
bool FormatConversion(const std::string& conversion, char letter, const std::string& lengthModifier,
                      int starCount, va_list& args, std::string& out) {
  int stars[2] = {0, 0};
  for (int k = 0; k < starCount; ++k) stars[k] = va_arg(args, int);
  bool printed = false;
  // Printed into `out` at its length (a long %s is no exception).
  auto print = [&](auto value) {
    auto once = [&](char* buffer, std::size_t size) {
      if (starCount == 2) return std::snprintf(buffer, size, conversion.c_str(), stars[0], stars[1], value);
      if (starCount == 1) return std::snprintf(buffer, size, conversion.c_str(), stars[0], value);
      return std::snprintf(buffer, size, conversion.c_str(), value);
    };
    char text[128];
    const int n = once(text, sizeof text);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof text) {
      out.assign(text, static_cast<std::size_t>(n));
    } else {
      out.assign(static_cast<std::size_t>(n) + 1, '\0');
      once(out.data(), out.size());
      out.resize(static_cast<std::size_t>(n));
    }
    printed = true;
  };
  switch (letter) {
    case 'd':
    case 'i':
    case 'c':
      if (lengthModifier == "ll" || lengthModifier == "j") print(va_arg(args, long long));
      else if (lengthModifier == "l" || lengthModifier == "z" || lengthModifier == "t") print(va_arg(args, long));
      else print(va_arg(args, int));
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      if (lengthModifier == "ll" || lengthModifier == "j") print(va_arg(args, unsigned long long));
      else if (lengthModifier == "l" || lengthModifier == "z" || lengthModifier == "t") print(va_arg(args, unsigned long));
      else print(va_arg(args, unsigned));
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (lengthModifier == "L") print(va_arg(args, long double));
      else print(va_arg(args, double));
      break;
    case 's':
      print(va_arg(args, const char*));
      break;
    case 'p':
      print(va_arg(args, void*));
      break;
    default:
      return false;
  }
  return printed;
}

}  // namespace

namespace {

// The text of a plain conversion ("%d", "%u" or "%f": no flags, width,
// precision or length) without printf: the same characters printf writes
// (std::to_chars of a double at six decimals is its exact value rounded as
// printf rounds it), always a numeric literal, and for a whole number its
// value. False for any other conversion, and for a double that is no
// finite number; then nothing is taken from `args`.
bool FormatPlainConversion(char letter, va_list& args, std::string& out, std::int64_t& whole) {
  char text[400];  // the longest "%f" of a double has 317 characters
  std::to_chars_result r{};
  if (letter == 'd' || letter == 'i') {
    whole = va_arg(args, int);
    r = std::to_chars(text, text + sizeof text, whole);
  } else if (letter == 'u') {
    whole = va_arg(args, unsigned);
    r = std::to_chars(text, text + sizeof text, whole);
  } else if (letter == 'f') {
    va_list peek;
    va_copy(peek, args);
    const double value = va_arg(peek, double);
    va_end(peek);
    if (!std::isfinite(value)) return false;
    static_cast<void>(va_arg(args, double));
    r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  } else {
    return false;
  }
  if (r.ec != std::errc()) return false;
  out.assign(text, r.ptr);
  return true;
}

bool IsOneOf(char c, std::string_view set) {
  for (const char member : set)
    if (c == member) return true;
  return false;
}

// The integer a whole number's text reads as ("05", "+5", "-0"), when it
// fits 64 bits; SQLite reads the literal as that integer.

bool ReadWholeNumber(const std::string& text, std::int64_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  if (first == last) return false;
  const std::from_chars_result r = std::from_chars(first, last, value);
  return r.ec == std::errc() && r.ptr == last;
}

}  // namespace

namespace {

// A format taken apart once: each piece is a run of the format's own text
// and the conversion after it. Statements repeat their formats, so the
// pieces are kept per format text (a few per thread, the most recent).
struct SFormatPiece {
  std::size_t runStart = 0, runLength = 0;
  // The run's '?' marks outside quotes when it starts outside them [0] or
  // inside [1], and whether it ends on the other side of a quote.
  int marks[2] = {0, 0};
  bool togglesQuote = false;
  // What follows the run: nothing (the end of the format), "%%", a
  // conversion, or a conversion this cannot take (the text is refused).
  enum Kind { kEnd, kPercent, kConversion, kBroken } kind = kEnd;
  std::string conversion;           // from '%' to the letter
  std::string lengthModifier;
  char letter = 0;
  int stars = 0;
  bool plain = false;          // "%d", "%i", "%u" or "%f"
  bool number = false;         // a conversion that writes a number
  bool whole = false;          // %d, %i or %u
};

struct SFormatPlan {
  std::string format;
  std::vector<SFormatPiece> pieces;
  // A conversion printf writes (any but the plain ones).
  bool needsLocale = false;
};

SFormatPlan ParseFormat(const char* format) {
  SFormatPlan plan;
  plan.format = format;
  const char* f = format;
  for (;;) {
    SFormatPiece piece;
    const char* percent = std::strchr(f, '%');
    piece.runStart = static_cast<std::size_t>(f - format);
    piece.runLength = percent ? static_cast<std::size_t>(percent - f) : std::strlen(f);
    for (int startQuoted = 0; startQuoted < 2; ++startQuoted) {
      bool quoted = startQuoted != 0;
      for (std::size_t i = 0; i < piece.runLength; ++i) {
        if (f[i] == '\'') quoted = !quoted;
        else if (f[i] == '?' && !quoted) ++piece.marks[startQuoted];
      }
      if (startQuoted == 0) piece.togglesQuote = quoted;
    }
    if (!percent) {
      plan.pieces.push_back(std::move(piece));
      break;
    }
    f = percent;
    if (f[1] == '%') {
      piece.kind = SFormatPiece::kPercent;
      plan.pieces.push_back(std::move(piece));
      f += 2;
      continue;
    }
    // The conversion: flags, width, precision, length, letter.
    const char* start = f++;
    while (IsOneOf(*f, "-+ #0'")) ++f;
    if (*f == '*') ++piece.stars, ++f;
    while (std::isdigit(static_cast<unsigned char>(*f))) ++f;
    if (*f == '.') {
      ++f;
      if (*f == '*') ++piece.stars, ++f;
      while (std::isdigit(static_cast<unsigned char>(*f))) ++f;
    }
    const char* lengthStart = f;
    while (IsOneOf(*f, "hlLqjzt")) ++f;
    piece.lengthModifier.assign(lengthStart, f);
    piece.letter = *f;
    if (!piece.letter) {
      piece.kind = SFormatPiece::kBroken;
      plan.pieces.push_back(std::move(piece));
      break;
    }
    piece.kind = SFormatPiece::kConversion;
    piece.conversion.assign(start, f + 1);
    piece.plain = f == start + 1 && IsOneOf(piece.letter, "diuf");
    piece.number = IsOneOf(piece.letter, "diufFeEgG");
    piece.whole = IsOneOf(piece.letter, "diu");
    if (!piece.plain) plan.needsLocale = true;
    plan.pieces.push_back(std::move(piece));
    ++f;
  }
  return plan;
}

const SFormatPlan& FormatPlan(const char* format) {
  constexpr std::size_t kKept = 32;
  thread_local std::vector<SFormatPlan> kept;
  thread_local std::size_t next = 0;
  for (const SFormatPlan& plan : kept)
    if (std::strncmp(plan.format.c_str(), format, plan.format.size() + 1) == 0) return plan;
  if (kept.size() < kKept) {
    kept.push_back(ParseFormat(format));
    return kept.back();
  }
  SFormatPlan& slot = kept[next];
  next = (next + 1) % kKept;
  slot = ParseFormat(format);
  return slot;
}

}  // namespace

namespace {

// The thread's spare statement storage: 0 not made yet, 1 there, 2 gone
// (the thread is ending).
thread_local int t_spareState = 0;

}  // namespace

CStatementText& CStatementText::Spare() {
  thread_local struct SHolder {
    CStatementText text;
    SHolder() { t_spareState = 1; }
    ~SHolder() { t_spareState = 2; }
  } holder;
  return holder.text;
}

// Statements are formatted and dropped one after the other; the storage of
// the last one gone serves the next, so a statement allocates nothing once
// a few of its size have run.
CStatementText::~CStatementText() {
  if (t_spareState != 1) return;
  CStatementText& spare = Spare();
  if (&spare == this) return;
  if (m_sql.capacity() > spare.m_sql.capacity()) m_sql.swap(spare.m_sql);
  if (m_numberText.capacity() > spare.m_numberText.capacity()) m_numberText.swap(spare.m_numberText);
  if (m_numbers.capacity() > spare.m_numbers.capacity()) m_numbers.swap(spare.m_numbers);
  if (m_slots.capacity() > spare.m_slots.capacity()) m_slots.swap(spare.m_slots);
  if (m_traced.capacity() > spare.m_traced.capacity()) m_traced.swap(spare.m_traced);
}

void CStatementText::TakeSpareBuffers() {
  if (t_spareState == 2) return;
  CStatementText& spare = Spare();
  if (&spare == this) return;
  if (spare.m_sql.capacity() > m_sql.capacity()) m_sql.swap(spare.m_sql);
  if (spare.m_numberText.capacity() > m_numberText.capacity()) m_numberText.swap(spare.m_numberText);
  if (spare.m_numbers.capacity() > m_numbers.capacity()) m_numbers.swap(spare.m_numbers);
  if (spare.m_slots.capacity() > m_slots.capacity()) m_slots.swap(spare.m_slots);
  if (spare.m_traced.capacity() > m_traced.capacity()) m_traced.swap(spare.m_traced);
}

void CStatementText::Clear() {
  m_sql.clear();
  m_numberText.clear();
  m_numbers.clear();
  m_slots.clear();
  m_traced.clear();
  m_tracedBuilt = false;
}

const std::string& CStatementText::Traced() const {
  if (m_tracedBuilt) return m_traced;
  m_traced.clear();
  m_traced.reserve(TracedLength());
  std::size_t from = 0;
  for (const SNumber& number : m_numbers) {
    m_traced.append(m_sql, from, number.sqlAt - from);
    m_traced.append(m_numberText, number.textAt, number.textLength);
    from = number.sqlAt + 1;
  }
  m_traced.append(m_sql, from, std::string::npos);
  m_tracedBuilt = true;
  return m_traced;
}

int FormatStatement(CStatementText& statement, const char* format, ...) {
  statement.TakeSpareBuffers();
  statement.Clear();
  const SFormatPlan& plan = FormatPlan(format);
  statement.m_sql.reserve(plan.format.size() + 16);
  statement.m_numberText.reserve(plan.pieces.size() * 12);
  statement.m_numbers.reserve(plan.pieces.size());
  statement.m_slots.reserve(plan.pieces.size() + 8);
  // Plain conversions are written without printf, which no locale touches.
  const locale_t c = plan.needsLocale ? NumericCLocale() : locale_t(nullptr);
  const locale_t previous = c ? ::uselocale(c) : locale_t(nullptr);
  va_list args;
  va_start(args, format);
  bool quoted = false;
  bool ok = true;
  // A conversion's text that stays in the statement (a list of columns with
  // their '?' marks).
  auto keep = [&](const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      if (text[i] == '\'') quoted = !quoted;
      else if (text[i] == '?' && !quoted) statement.m_slots.push_back(-1);
    }
    statement.m_sql.append(text, length);
  };
  std::string text;
  for (const SFormatPiece& piece : plan.pieces) {
    // The format's own text up to the conversion.
    statement.m_sql.append(plan.format, piece.runStart, piece.runLength);
    statement.m_slots.insert(statement.m_slots.end(), static_cast<std::size_t>(piece.marks[quoted ? 1 : 0]), -1);
    if (piece.togglesQuote) quoted = !quoted;
    if (piece.kind == SFormatPiece::kEnd) break;
    if (piece.kind == SFormatPiece::kBroken) {
      ok = false;
      break;
    }
    if (piece.kind == SFormatPiece::kPercent) {
      statement.m_sql += '%';
      continue;
    }
    std::int64_t whole = 0;
    const bool plain = piece.plain && FormatPlainConversion(piece.letter, args, text, whole);
    if (!plain && !FormatConversion(piece.conversion, piece.letter, piece.lengthModifier, piece.stars, args, text)) {
      ok = false;
      break;
    }
    if (piece.number && !quoted && (plain || IsNumericLiteral(text))) {
      statement.m_slots.push_back(static_cast<int>(statement.m_numbers.size()));
      CStatementText::SNumber bound;
      bound.integer = whole;
      bound.isInteger = piece.whole && (plain || ReadWholeNumber(text, bound.integer));
      bound.textAt = statement.m_numberText.size();
      bound.textLength = text.size();
      bound.sqlAt = statement.m_sql.size();
      statement.m_numberText += text;
      statement.m_sql += '?';
      statement.m_numbers.push_back(bound);
    } else {
      keep(text.data(), text.size());
    }
  }
  va_end(args);
  if (c) ::uselocale(previous);
  const std::size_t tracedLength = statement.TracedLength();
  if (!ok || tracedLength >= kStatementSize) {
    g_traceLog.Trace("FormatStatement: a text of %zu bytes does not fit %zu bytes; refused\r\n",
                     tracedLength, kStatementSize - 1);
    statement.Clear();
    return -1;
  }
  return static_cast<int>(tracedLength);
}

SPARAMLIST CStatementText::MergeParameters(const SPARAMLIST& callers) const {
  SPARAMLIST merged;
  MergeParameters(callers, merged);
  return merged;
}

void CStatementText::MergeParameters(const SPARAMLIST& callers, SPARAMLIST& merged) const {
  merged.clear();
  merged.reserve(m_slots.size() + callers.size());
  std::size_t next = 0;
  for (const int slot : m_slots) {
    if (slot >= 0) {
      const SNumber& number = m_numbers[static_cast<std::size_t>(slot)];
      if (number.isInteger)
        merged.push_back({kParamInteger, kSqlTypeInteger, &number.integer,
                          static_cast<int>(sizeof number.integer)});
      else
        merged.push_back({kParamText, kSqlTypeText, m_numberText.data() + number.textAt,
                          static_cast<int>(number.textLength)});
    } else if (next < callers.size()) {
      merged.push_back(callers[next++]);
    }
  }
  // More of the caller's than the text has marks: bound past them, as the
  // buffer form does (the statement then fails to bind).
  for (; next < callers.size(); ++next) merged.push_back(callers[next]);
}

// SQLITE_TRANSIENT: SQLite copies each value, so a parameter may point into
// a temporary that is gone before the statement steps.
int BindParameterList(sqlite3_stmt* statement, const SPARAMLIST& parameters, bool copy) {
  const sqlite3_destructor_type lifetime = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;
  int index = 1;
  for (const SPARAMINFO& p : parameters) {
    int rc;
    if (p.ValueType == kParamText) {
      // An empty text stays a text ('' rather than NULL).
      const char* text = p.Data ? static_cast<const char*>(p.Data) : "";
      rc = sqlite3_bind_text(statement, index, text, p.Data ? p.Length : 0, lifetime);
    } else if (p.ValueType == kParamInteger && p.Data && p.Length == sizeof(std::int64_t)) {
      std::int64_t value;
      std::memcpy(&value, p.Data, sizeof value);
      rc = sqlite3_bind_int64(statement, index, value);
    } else if (p.ValueType == kParamBlob) {
      // An empty array has no data and is stored as NULL.
      rc = p.Data && p.Length > 0
               ? sqlite3_bind_blob(statement, index, p.Data, p.Length, lifetime)
               : sqlite3_bind_null(statement, index);
    } else {
      rc = -1;
    }
    if (rc != SQLITE_OK) return rc;
    ++index;
  }
  return SQLITE_OK;
}

// ---------------------------------------------------------------------------
// Connection

CZynDatabase::CZynDatabase() { ReadHotSyncSettings(); }

CZynDatabase::~CZynDatabase() {
  if (m_db) Close();
}

BOOL CZynDatabase::Open(const std::string& folder) {
  g_traceLog.Trace("CZynDatabase::Open(%s,0x%x)...", folder.c_str(), kOpenFlags);
  return OpenPath((std::filesystem::path(folder) / kDatabaseFileName).string());
}

BOOL CZynDatabase::OpenFile(const std::string& path) {
  g_traceLog.Trace("CZynDatabase::OpenFile(%s,0x%x)...", path.c_str(), kOpenFlags);
  return OpenPath(path);
}

BOOL CZynDatabase::OpenPath(const std::string& path) {
  if (m_db) Close();
  // Paths are UTF-8 already; SQLite takes them as they stand.
  m_path = path;
  const int rc = sqlite3_open_v2(m_path.c_str(), &m_db, kOpenFlagsUnlocked, nullptr);
  if (rc != SQLITE_OK) {
    const char* message = m_db ? sqlite3_errmsg(m_db) : nullptr;
    g_traceLog.Trace("error: [%s]\r\n", message ? message : "(Unknown)");
    sqlite3_close(m_db);
    m_db = nullptr;
    return FALSE;
  }
  g_traceLog.Trace("done\r\n");
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
  return TRUE;
}

BOOL CZynDatabase::Close() {
  if (m_db) {
    FinalizeStatement();
    ClearStatementCache();
    // A recordset still open keeps the connection until it is finalised,
    // instead of leaving a busy handle behind that nobody closes.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// Statements

void CZynDatabase::AddTextParameter(const std::string& text, std::int16_t sqlType) {
  m_parameters.push_back({kParamText, sqlType, text.data(), static_cast<int>(text.size())});
}

void CZynDatabase::AddBlobParameter(const void* data, std::size_t size) {
  m_parameters.push_back({kParamBlob, kSqlTypeBlob, size ? data : nullptr, static_cast<int>(size)});
}

BOOL CZynDatabase::Prepare(int length, const char* sql) {
  const int rc = m_db ? sqlite3_prepare_v2(m_db, sql, length, &m_statement, nullptr)
                      : SQLITE_MISUSE;
  // A text with no statement in it prepares to nothing: nothing to run.
  if (rc != SQLITE_OK || !m_statement) {
    FinalizeStatement();
    m_parameters.clear();
    return FALSE;
  }
  return TRUE;
}

int CZynDatabase::BindParameters(sqlite3_stmt* statement) {
  return BindParameterList(statement, m_parameters);
}

int CZynDatabase::FinalizeStatement() {
  if (!m_statement) return 0;
  const int rc = sqlite3_finalize(m_statement);
  m_statement = nullptr;
  return rc;
}

int CZynDatabase::ExecuteWithParameters(const char* sql) {
  FinalizeStatement();
  sqlite3_stmt* statement = TakeStatement(sql, -1);
  if (!statement) {
    m_parameters.clear();
    return 1;
  }
  // Stepped at once and reset before the caller's values can go: SQLite
  // reads them where they are instead of copying each one first.
  int rc = BindParameterList(statement, m_parameters, false);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // The step's error stays readable through sqlite3_errmsg: the reset that
  // gives the statement back returns it again but leaves the message.
  ReturnStatement(statement);
  m_parameters.clear();
  if (MayChangeSchema(sql)) ClearStatementCache();
  return rc;
}

sqlite3_stmt* CZynDatabase::TakeStatement(const char* sql, int length) {
  if (!m_db || !sql) return nullptr;
  const std::string_view text(sql, length < 0 ? std::strlen(sql) : static_cast<std::size_t>(length));
  const std::size_t hash = HashStatement(text);
  for (std::size_t i = m_cache.size(); i-- > 0;) {
    if (m_cache[i].hash != hash || m_cache[i].sql != text) continue;
    // Another program may have changed the schema: a statement prepared
    // before would still answer with the old columns until it steps. Only
    // a statement about to be reused needs the check, and only one that
    // answers with columns: a write without any is prepared again by
    // SQLite when it steps under a changed schema.
    if (sqlite3_column_count(m_cache[i].statement) > 0 && SchemaVersion() != m_cacheSchema) {
      ClearStatementCache();
      break;
    }
    SCachedStatement taken = std::move(m_cache[i]);
    m_cache.erase(m_cache.begin() + static_cast<std::ptrdiff_t>(i));
    sqlite3_stmt* statement = taken.statement;
    m_taken.push_back({std::move(taken), m_cacheGeneration});
    return statement;
  }
  // The version the statements about to be kept are prepared under; read
  // now, since a read after a failed step would replace its error message.
  if (m_cacheSchema < 0) m_cacheSchema = SchemaVersion();
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(m_db, text.data(), static_cast<int>(text.size()),
                         SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  if (statement) m_taken.push_back({{hash, std::string(text), statement}, m_cacheGeneration});
  return statement;  // null for a text with no statement in it
}

void CZynDatabase::ReturnStatement(sqlite3_stmt* statement) {
  if (!statement) return;
  bool current = false;
  SCachedStatement kept;
  for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it) {
    if (it->entry.statement == statement) {
      current = it->generation == m_cacheGeneration;
      kept = std::move(it->entry);
      m_taken.erase(std::next(it).base());
      break;
    }
  }
  if (!current) {
    sqlite3_finalize(statement);
    return;
  }
  // A statement of another connection (the diary was closed and opened
  // again while it was out) is not kept.
  if (!m_db || sqlite3_db_handle(statement) != m_db) {
    sqlite3_finalize(statement);
    return;
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // One copy of a text is enough: a second one came back from a caller that
  // ran the same text while the first was out.
  for (const SCachedStatement& cached : m_cache) {
    if (cached.hash == kept.hash && cached.sql == kept.sql) {
      sqlite3_finalize(statement);
      return;
    }
  }
  // Prepared under a schema not known (the cache was emptied meanwhile).
  if (m_cacheSchema < 0) {
    sqlite3_finalize(statement);
    return;
  }
  if (m_cache.size() >= kStatementCacheSize) {
    sqlite3_finalize(m_cache.front().statement);
    m_cache.erase(m_cache.begin());
  }
  m_cache.push_back(std::move(kept));
}

void CZynDatabase::ClearStatementCache() {
  for (SCachedStatement& cached : m_cache) sqlite3_finalize(cached.statement);
  m_cache.clear();
  ++m_cacheGeneration;
  sqlite3_finalize(m_schemaQuery);
  m_schemaQuery = nullptr;
  m_cacheSchema = -1;
}

// Reading the schema cookie is one step of a statement kept prepared.
int CZynDatabase::SchemaVersion() {
  if (!m_db) return -1;
  if (!m_schemaQuery &&
      sqlite3_prepare_v3(m_db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &m_schemaQuery, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_schemaQuery);
    m_schemaQuery = nullptr;
    return -1;
  }
  int version = -1;
  if (sqlite3_step(m_schemaQuery) == SQLITE_ROW) version = sqlite3_column_int(m_schemaQuery, 0);
  sqlite3_reset(m_schemaQuery);
  return version;
}

BOOL CZynDatabase::ExecuteSQL(const char* label, const char* sql) {
  return ExecuteTraced(label, sql, sql);
}

BOOL CZynDatabase::ExecuteSQL(const char* label, const CStatementText& statement) {
  // A refused text is empty and fails as the buffer form's does.
  if (statement.Length() > 0) {
    statement.MergeParameters(m_parameters, m_mergedParameters);
    m_parameters.swap(m_mergedParameters);
  }
  // The text with its values is put together only for an open trace log.
  return ExecuteTraced(label, g_traceLog.IsOpen() ? statement.Traced().c_str() : "", statement.Sql());
}

BOOL CZynDatabase::ExecuteTraced(const char* label, const char* traced, const char* sql) {
  g_traceLog.Trace("%s: SQL=[%s]", label, traced ? traced : "");
  int rc;
  char* message = nullptr;
  const char* error = nullptr;
  if (!m_db) {
    rc = SQLITE_MISUSE;
    error = "the diary file is not open";
  } else if (!sql || !*sql) {
    // What FormatStatement leaves of a text it refused.
    rc = SQLITE_MISUSE;
    error = "empty statement";
  } else if (m_parameters.empty()) {
    rc = sqlite3_exec(m_db, sql, &CZynDatabase::PrintRowCallback, nullptr, &message);
    error = message;
    if (MayChangeSchema(sql)) ClearStatementCache();
  } else {
    rc = ExecuteWithParameters(sql);
    if (rc != SQLITE_OK && sqlite3_errcode(m_db) != SQLITE_OK) error = sqlite3_errmsg(m_db);
  }
  m_parameters.clear();
  if (rc != SQLITE_OK) {
    if (error) g_traceLog.Trace("%s: ExecuteSQL() error: %s\r\n", label, error);
    else g_traceLog.Trace("%s: ExecuteSQL() error: %d\r\n", label, rc);
    sqlite3_free(message);
    return FALSE;
  }
  g_traceLog.Trace("OK\r\n");
  sqlite3_free(message);
  return TRUE;
}

int CZynDatabase::PrintRowCallback(void*, int columns, char** values, char** names) {
  for (int i = 0; i < columns; ++i)
    std::printf("%s = %s\n", names[i], values[i] ? values[i] : "NULL");
  std::printf("\n");
  return 0;
}

int CZynDatabase::GetChanges() const { return m_db ? sqlite3_changes(m_db) : 0; }

CReadTransaction::CReadTransaction(CZynDatabase& database) {
  sqlite3* db = database.GetHandle();
  if (db && sqlite3_get_autocommit(db) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
    m_db = db;
}

CReadTransaction::~CReadTransaction() {
  // Still the transaction begun here: a statement inside may have ended it.
  if (m_db && !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

BOOL CZynDatabase::BeginTransaction() {
  return ExecuteSQL("CZynDatabase::BeginTransaction()", "BEGIN TRANSACTION");
}

BOOL CZynDatabase::CommitTransaction() {
  return ExecuteSQL("CZynDatabase::CommitTransaction()", "COMMIT");
}

void CZynDatabase::RollbackTransaction() {
  ExecuteSQL("CZynDatabase::RollbackTransaction()", "ROLLBACK");
}

// ---------------------------------------------------------------------------
// One-value queries

int CZynDatabase::QueryInt(const char* sql, int fallback) {
  FinalizeStatement();
  if (!*sql || !Prepare(-1, sql)) return fallback;
  int value = fallback;
  if (sqlite3_step(m_statement) == SQLITE_ROW && sqlite3_column_type(m_statement, 0) != SQLITE_NULL)
    value = sqlite3_column_int(m_statement, 0);
  FinalizeStatement();
  return value;
}

int CZynDatabase::TypedNameTableExists() {
  char sql[kStatementSize];
  const int length = FormatStatement(sql, "SELECT * FROM %s", "Typed_Name");
  FinalizeStatement();
  if (length < 0 || !Prepare(length + 1, sql)) return 0;
  sqlite3_step(m_statement);
  const int columns = sqlite3_column_count(m_statement);
  FinalizeStatement();
  return columns;
}

bool CZynDatabase::HasColumn(const char* table, const char* column) {
  sqlite3_stmt* st = nullptr;
  bool found = false;
  const std::string sql = std::string("PRAGMA table_info(") + table + ")";
  if (m_db && sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (!found && sqlite3_step(st) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      found = name && sqlite3_stricmp(name, column) == 0;
    }
  }
  sqlite3_finalize(st);
  return found;
}

int CZynDatabase::GetRecordCount(const std::string& table, const char* condition) {
  char sql[kStatementSize];
  if (condition && *condition)
    FormatStatement(sql, "SELECT COUNT(*) FROM %s WHERE %s", table.c_str(), condition);
  else
    FormatStatement(sql, "SELECT COUNT(*) FROM %s", table.c_str());
  return QueryInt(sql, 0);
}

int CZynDatabase::GetMaxUserTypedNameId(const std::string& table) {
  constexpr int kNoUserItem = 10000;
  char sql[kStatementSize];
  FormatStatement(sql, "SELECT MAX(Id) FROM %s WHERE Id >= 10000 AND Id < 15000", table.c_str());
  const int max = QueryInt(sql, kNoUserItem);
  return max > 9999 ? max : kNoUserItem;
}

int CZynDatabase::GetProfileRecordCount(int profileId, const std::string& table) {
  char sql[kStatementSize];
  FormatStatement(sql, "SELECT COUNT(*) FROM %s WHERE ProfileID=%d", table.c_str(), profileId);
  return QueryInt(sql, 0);
}

// ---------------------------------------------------------------------------
// Profile settings copies

// A DELETE followed by an INSERT that failed would lose the profile's
// settings rows, so the pair is all or nothing.
BOOL CZynDatabase::RunCopy(const char* label, const char* first, const char* second) {
  return RunInSavepoint(kCopySavepoint, label, {{label, first}, {label, second}});
}

// A SAVEPOINT nests inside a caller's transaction; outside one it is a
// transaction of its own.
BOOL CZynDatabase::RunInSavepoint(const char* savepoint, const char* label,
                                  const std::vector<SStatementStep>& steps) {
  char sql[kShortTextSize];
  const bool outermost = m_db && sqlite3_get_autocommit(m_db);
  FormatShortText(sql, "SAVEPOINT %s", savepoint);
  if (!ExecuteSQL(label, sql)) return FALSE;
  BOOL ok = TRUE;
  for (const SStatementStep& step : steps) {
    if (!(step.statement ? ExecuteSQL(step.label, *step.statement) : ExecuteSQL(step.label, step.sql))) {
      ok = FALSE;
      break;
    }
  }
  if (!ok) {
    // ROLLBACK TO keeps the savepoint (and the transaction) open; RELEASE
    // ends it. Should the rollback itself fail, a transaction we began is
    // rolled back whole rather than released with half the change in it.
    FormatShortText(sql, "ROLLBACK TO %s", savepoint);
    if (!ExecuteSQL(label, sql) && outermost && !sqlite3_get_autocommit(m_db)) {
      ExecuteSQL(label, "ROLLBACK");
      return FALSE;
    }
  }
  FormatShortText(sql, "RELEASE %s", savepoint);
  const BOOL released = ExecuteSQL(label, sql);
  return ok && released;
}

BOOL CZynDatabase::SaveUserProfile() {
  const int profile = g_currentProfileId;
  char remove[kStatementSize];
  char insert[kStatementSize];
  FormatStatement(remove,
                  "DELETE FROM Typed_Name_Local WHERE ProfileID=%d AND (Id>=25000 AND Id<=25099)",
                  profile);
  FormatStatement(insert,
                  "INSERT INTO Typed_Name_Local (ProfileID,Id,In_Use,Type,Name,Name_Flags,Name_Data,"
                  "Name_Data_Ex,Notes,Local,Blob,Last_Modified,Palm_Rec_Id,Palm_rec_Attrib) SELECT "
                  "%d,Id,In_Use,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,Blob,"
                  "Last_Modified,Palm_Rec_Id,Palm_rec_Attrib FROM Typed_Name  WHERE "
                  "(Typed_Name.Id >= 25000 AND Typed_Name.Id <= 25099)",
                  profile);
  return RunCopy("CZynDatabase::SaveUserProfile()", remove, insert);
}

BOOL CZynDatabase::SetUserProfileID(int profileId) {
  g_currentProfileId = static_cast<std::int16_t>(profileId);
  const int profile = g_currentProfileId;
  char insert[kStatementSize];
  FormatStatement(insert,
                  "INSERT INTO Typed_Name (Id,In_Use,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,"
                  "Notes,Local,Blob,Last_Modified,Palm_Rec_Id,Palm_rec_Attrib) SELECT Id,In_Use,"
                  "Type,Name,Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,Blob,Last_Modified,"
                  "Palm_Rec_Id,Palm_rec_Attrib FROM Typed_Name_Local WHERE "
                  "Typed_Name_Local.ProfileID=%d AND (Typed_Name_Local.Id>=25000 AND "
                  "Typed_Name_Local.Id<=25099)",
                  profile);
  return RunCopy("CZynDatabase::SetUserProfileID()",
                 "DELETE FROM Typed_Name WHERE (Id>=25000 AND Id<=25099)", insert);
}

// 1 only when both copies succeeded. When the save fails, nothing is loaded
// and the current profile stays: loading would replace the settings rows of
// Typed_Name, whose latest state then exists nowhere else.
BOOL CZynDatabase::SwitchUserProfile(int profileId) {
  if (!SaveUserProfile()) return 0;
  return SetUserProfileID(profileId);
}

// ---------------------------------------------------------------------------
// Schema

BOOL CZynDatabase::CreateAllTables() {
  g_traceLog.Trace("CZynDatabase::CreateAllTables()... ");
  const bool began = BeginTransaction();
  // A statement that fails is traced and the next one still runs, so a file
  // that already holds some of the tables gets the rest. But a file left with
  // only some of them would pass TypedNameTableExists at the next start and
  // never be completed: unless all eight stand at the end, nothing is kept.
  for (const char* statement : kCreateTables) ExecuteSQL("...", statement);
  BOOL result = FALSE;
  if (began && QueryInt(kCountSchemaTables, 0) == kSchemaTableCount) {
    result = CommitTransaction();
  } else if (began) {
    RollbackTransaction();
  }
  g_traceLog.Trace(result ? "done\r\n" : "failed\r\n");
  return result;
}
