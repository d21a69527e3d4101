/*
 * Turns rows of the legacy tables into typed members. A recordset lists its columns once, in
 * DoFieldExchange, and that list is run with exchanges of different modes: Open resets the members
 * with it, then collects the column names that it checks and selects, and Fetch runs it again per
 * row to copy values. Values are matched to members by position, so the calls must come in the
 * same order in every mode. Conversions are lenient: a value of an unsuitable kind becomes zero or
 * empty instead of stopping the walk, and cut or unreadable columns are collected per row.
 */
#include "core/legacy/LegacyRecordsets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/legacy/LegacySettings.h"
#include "platform/TextConv.h"

namespace {

// Integers as the old binding's types hold them: the low bits, two's
// complement.
std::int64_t AsInteger(const COdbcValue& v) {
  // Null, unreadable and timestamp values fall to the default and give 0. The result is 64 bits
  // wide; the callers narrow it to the member's type.
  switch (v.kind) {
    case COdbcValue::Integer:
      return v.integer;
    case COdbcValue::Real:
      // Casting NaN, an infinity or a number outside the 64-bit range to an integer is undefined
      // in C++, so these give 0 first. The bound lies just under 2^63, about 9.22e18. Within it
      // the fraction is dropped: -2.7 gives -2.
      if (!std::isfinite(v.real) || std::fabs(v.real) > 9.2e18) return 0;
      return static_cast<std::int64_t>(v.real);  // truncates, as the driver's conversion does
    case COdbcValue::Text:
      // Parsing stops at the first character that is no digit, so "12.9" gives 12, and text
      // without a leading number gives 0.
      return std::strtoll(v.bytes.c_str(), nullptr, 10);
    default:
      return 0;
  }
}

// The counterpart of AsInteger for doubles, with the same rule that other kinds give 0. Text is
// read up to where the number ends, with the decimal point of the current C locale.
double AsReal(const COdbcValue& v) {
  switch (v.kind) {
    case COdbcValue::Integer:
      return static_cast<double>(v.integer);
    case COdbcValue::Real:
      return v.real;
    case COdbcValue::Text:
      return std::strtod(v.bytes.c_str(), nullptr);
    default:
      return 0.0;
  }
}

// A date handed out as text ("YYYY-MM-DD HH:MM:SS") by a driver that does not
// know the column as a date.
bool ParseStampText(const std::string& text, COdbcValue::Stamp& stamp) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  // sscanf returns how many fields it filled: 3 is a date alone, whose time stays 00:00:00, and 6
  // is a full stamp. A time without seconds fills 5 and is refused, leaving stamp untouched. Text
  // after the sixth field, such as a fraction of a second, is ignored.
  if (n != 3 && n != 6) return false;
  stamp = {y, mo, d, h, mi, s};
  return true;
}

// The typed-name columns in the order both typed-name tables keep them (the
// custom foods keep another).
void ExchangeTypedNameColumns(CLegacyFieldExchange& fx, SLegacyTypedNameFields& f) {
  ExchangeTypedNameTextColumns(fx, f);
  fx.Binary("Blob", f.m_Blob);
  fx.Text("Local", f.m_Local, kLegacyShortText);
}

}  // namespace

// The call order is the column order of the select list, so moving a line here moves the column
// for both tables that use ExchangeTypedNameColumns.
void ExchangeTypedNameTextColumns(CLegacyFieldExchange& fx, SLegacyTypedNameFields& f) {
  fx.Int("Id", f.m_Id);
  fx.Byte("In_Use", f.m_In_Use);
  fx.Int("Type", f.m_Type);
  fx.Text("Name", f.m_Name, kLegacyShortText);
  fx.Long("Name_Flags", f.m_Name_Flags);
  fx.Long("Name_Data", f.m_Name_Data);
  fx.Long("Name_Data_Ex", f.m_Name_Data_Ex);
  fx.Text("Notes", f.m_Notes, kLegacyLongText);
  fx.Long("Last_Modified", f.m_Last_Modified);
  fx.Long("Palm_Rec_Id", f.m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", f.m_Palm_Rec_Attrib);
}

// ---- field exchange ----------------------------------------------------------

const COdbcValue* CLegacyFieldExchange::Next(const char* column, FieldRef member) {
  // An empty visitor is skipped, since calling an empty std::function throws.
  if (m_mode == Mode::Visit) {
    if (m_visitor) m_visitor(column, member);
    return nullptr;
  }
  // The two lists grow together, so entry i of both describes the same column; Open hands them to
  // the reader as a pair.
  if (m_mode == Mode::Describe) {
    m_columns.emplace_back(column);
    m_binary.push_back(std::holds_alternative<std::vector<BYTE>*>(member));
    return nullptr;
  }
  // Reset also ends here, which is why the typed methods clear their member before calling Next.
  // In Fetch, running past the reader's last column returns null too, and the member then keeps
  // its value.
  if (m_mode != Mode::Fetch || !m_reader || m_index >= m_reader->ColumnCount()) return nullptr;
  // The column name plays no part in the lookup: the third call gets the third column. The index
  // only moves forward, so one exchange serves one row.
  const COdbcValue* value = &m_reader->Value(m_index++);
  // The value is still returned after being recorded, so the caller overwrites the member with
  // zero or empty and nothing of the previous row remains.
  if (value->kind == COdbcValue::Unreadable) m_problems.emplace_back(column);
  return value;
}

// Values beyond 16 bits keep their low bits and are not recorded as problems: 70000 becomes 70000
// - 65536 = 4464.
void CLegacyFieldExchange::Int(const char* column, std::int16_t& member) {
  if (m_mode == Mode::Reset) member = 0;
  if (const COdbcValue* v = Next(column, &member)) member = static_cast<std::int16_t>(AsInteger(*v));
}

void CLegacyFieldExchange::Long(const char* column, LONG& member) {
  if (m_mode == Mode::Reset) member = 0;
  if (const COdbcValue* v = Next(column, &member)) member = static_cast<LONG>(AsInteger(*v));
}

// Keeps the low 8 bits: 300 becomes 44 and -1 becomes 255.
void CLegacyFieldExchange::Byte(const char* column, BYTE& member) {
  if (m_mode == Mode::Reset) member = 0;
  if (const COdbcValue* v = Next(column, &member)) member = static_cast<BYTE>(AsInteger(*v));
}

void CLegacyFieldExchange::Double(const char* column, double& member) {
  if (m_mode == Mode::Reset) member = 0.0;
  if (const COdbcValue* v = Next(column, &member)) member = AsReal(*v);
}

// Accepts a timestamp or text that ParseStampText can read. Null, numbers and other text set a
// default CTime, so the date of the previous row does not linger.
void CLegacyFieldExchange::Date(const char* column, CTime& member) {
  if (m_mode == Mode::Reset) member = CTime();
  const COdbcValue* v = Next(column, &member);
  if (!v) return;
  COdbcValue::Stamp stamp;
  if (v->kind == COdbcValue::Timestamp) {
    stamp = v->stamp;
  } else if (v->kind != COdbcValue::Text || !ParseStampText(v->bytes, stamp)) {
    member = CTime();
    return;
  }
  // Through the local calendar, as the old binding did, so a time inside a
  // daylight-saving gap becomes the key the program computes for it.
  member = CTime(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
}

void CLegacyFieldExchange::Text(const char* column, std::string& member, std::size_t maxChars) {
  if (m_mode == Mode::Reset) member.clear();
  const COdbcValue* v = Next(column, &member);
  if (!v) return;
  // Cleared before the null test, so a NULL in this row does not leave the text of the row before.
  member.clear();
  if (v->kind == COdbcValue::Null || v->kind == COdbcValue::Unreadable) return;
  // Converted before it is measured, because the limit applies to the UTF-8 text and not to the
  // driver's raw bytes. Reals and timestamps give an empty text.
  std::string text = v->kind == COdbcValue::Text || v->kind == COdbcValue::Binary
                         ? LegacyToUtf8(v->bytes)
                         : std::string();
  if (v->kind == COdbcValue::Integer) text = std::to_string(v->integer);
  // Text of exactly maxChars passes whole. A Name of 300 characters keeps its first 255, and the
  // column is recorded as a problem.
  if (Utf8Length(text) > maxChars) {
    member = Utf8Left(text, maxChars);
    m_problems.emplace_back(column);
  } else {
    member = std::move(text);
  }
}

void CLegacyFieldExchange::Binary(const char* column, std::vector<BYTE>& member) {
  if (m_mode == Mode::Reset) member.clear();
  const COdbcValue* v = Next(column, &member);
  if (!v) return;
  bool cut = false;
  // The returned length is not needed, as the array carries its own size. NULL leaves the array
  // empty, while a zero-length value leaves one byte.
  LegacyFetchLongBinary(*v, member, cut);
  // An unreadable value was recorded by Next already.
  if (cut && v->kind != COdbcValue::Unreadable) m_problems.emplace_back(column);
}

// Both outputs are cleared first, so each return path leaves them defined whatever they held
// before. With cut set, a return of 0 means no usable bytes, which differs from the -1 of NULL.
long LegacyFetchLongBinary(const COdbcValue& value, std::vector<BYTE>& member, bool& cut) {
  cut = false;
  member.clear();
  switch (value.kind) {
    case COdbcValue::Null:
      return -1;
    case COdbcValue::Unreadable:
      cut = true;
      return 0;
    case COdbcValue::Binary:
    case COdbcValue::Text:
      break;
    default:
      // A number where bytes were bound: nothing the program could use.
      cut = true;
      return 0;
  }
  if (value.bytes.empty()) {
    // The marker keeps a zero-length value apart from NULL, which yields an empty array.
    member.assign(1, 0xFF);
    return 1;
  }
  // Exactly 4096 bytes pass uncut; of 5000 bytes the first 4096 are kept, 4096 is returned and cut
  // is set.
  if (value.bytes.size() > kLegacyMaxBinary) {
    cut = true;
    LegacyCopyBinaryValue(value.bytes.substr(0, kLegacyMaxBinary), member);
  } else {
    LegacyCopyBinaryValue(value.bytes, member);
  }
  return static_cast<long>(member.size());
}

// Copies by iterator, so zero bytes inside the value are kept and do not end it.
void LegacyCopyBinaryValue(const std::string& bytes, std::vector<BYTE>& member) {
  member.assign(bytes.begin(), bytes.end());
}

// ---- CLegacyRecordset ----------------------------------------------------------

std::string CLegacyRecordset::GetDefaultConnect() const { return GetLegacyConnectString(); }

// Strips one outer pair of brackets, "[Meal_Item]" to "Meal_Item", and returns other text
// unchanged. It asks the virtual GetDefaultSQL, so an override there also changes the table that
// Open reads.
std::string CLegacyRecordset::GetTableName() const {
  std::string sql = GetDefaultSQL();
  if (sql.size() >= 2 && sql.front() == '[' && sql.back() == ']') return sql.substr(1, sql.size() - 2);
  return sql;
}

// Needs no open reader and leaves the members alone, since Describe only collects names.
std::vector<std::string> CLegacyRecordset::GetColumnNames() {
  CLegacyFieldExchange fx(CLegacyFieldExchange::Mode::Describe);
  DoFieldExchange(fx);
  return fx.Columns();
}

// Works in a fixed order: close, reset, describe, check the table, check the columns, open the
// reader, fetch. Every failure return comes after the reset, so a failed Open leaves the members
// at zero or empty and IsEOF() true.
bool CLegacyRecordset::Open(COdbcError* error) {
  Close();
  {
    CLegacyFieldExchange reset(CLegacyFieldExchange::Mode::Reset);
    DoFieldExchange(reset);
  }
  const std::string table = GetTableName();
  CLegacyFieldExchange describe(CLegacyFieldExchange::Mode::Describe);
  DoFieldExchange(describe);
  // A reference into describe, which must therefore live until the reader has been opened.
  const std::vector<std::string>& columns = describe.Columns();
  COdbcError local;
  COdbcError& e = error ? *error : local;

  // Some drivers never say that a table or column is missing; look first.
  const int exists = m_database.TableExists(table, &e);
  // A negative answer means the lookup itself failed; its diagnostics are already in e and are
  // passed on, not replaced by the missing-table state.
  if (exists < 0) return false;
  if (exists == 0) {
    // Starts from a blank error so that nothing from the lookup mixes with the state set here.
    // LegacyTestOpen compares the beginning of that state text.
    e = COdbcError{};
    e.state = kLegacyStateMissingTable;
    e.native = kLegacyNativeMissingTable;
    e.origin = "[ODBC layer]";
    e.message = e.origin + "table not found: " + table;
    return false;
  }
  std::vector<std::string> missing;
  if (!m_database.FindMissingColumns(table, columns, missing, &e)) return false;
  if (!missing.empty()) {
    e = COdbcError{};
    e.state = kLegacyStateMissingColumn;
    e.native = kLegacyNativeMissingColumn;
    e.origin = "[ODBC layer]";
    // Just the first missing column is named, even when several are absent.
    e.message = e.origin + "too few parameters, missing column: " + missing.front();
    return false;
  }
  if (!m_reader.Open(m_database, table, columns, &e, describe.BinaryColumns(),
                     m_filter.column.empty() ? nullptr : &m_filter))
    return false;
  // Must come before Fetch, which only ever sets the flag to true. An empty table therefore opens
  // successfully with IsEOF() already true. A first fetch that fails also returns true here, so
  // callers need FetchFailed() to tell the two apart.
  m_eof = false;
  Fetch();
  return true;
}

void CLegacyRecordset::MoveNext() {
  // Past the end this does nothing, so the row count, the failure flag and the last error stay as
  // the walk left them.
  if (m_eof) return;
  Fetch();
}

void CLegacyRecordset::Fetch() {
  m_rowProblems.clear();
  // The reader returns false both at the end of the rows and on an error; Failed() separates them.
  // The members still hold the last row's values then, so they are to be used only while IsEOF()
  // is false.
  if (!m_reader.Fetch(&m_lastError)) {
    m_fetchFailed = m_reader.Failed();
    m_eof = true;
    return;
  }
  ++m_rowsRead;
  // A new exchange per row restarts the column index at 0 and begins with an empty problem list.
  CLegacyFieldExchange fx(CLegacyFieldExchange::Mode::Fetch, &m_reader);
  DoFieldExchange(fx);
  m_rowProblems = fx.Problems();
}

// The filter and the members are left as they are, so a later Open applies the same filter until
// SetFilter changes it.
void CLegacyRecordset::Close() {
  m_reader.Close();
  m_eof = true;
  m_fetchFailed = false;
  m_rowsRead = 0;
  m_lastError = COdbcError{};
  m_rowProblems.clear();
}

// ---- the eight tables, in the old binding's order -------------------------------

void CODBC_Workout::DoFieldExchange(CLegacyFieldExchange& fx) {
  // Each column named here must exist in the table, or Open fails with 07001 before reading a row.
  // A new column thus needs both a line here and a layout that has it.
  fx.Int("ProfileID", m_ProfileID);
  fx.Date("Date", m_Date);
  fx.Int("Activity", m_Activity);
  fx.Long("Duration", m_Duration);
  fx.Long("Duration_Warmup", m_Duration_Warmup);
  fx.Long("Duration_Cooldown", m_Duration_Cooldown);
  fx.Double("Distance", m_Distance);
  fx.Int("Distance_Unit", m_Distance_Unit);
  fx.Int("Exertion", m_Exertion);
  fx.Int("Rating", m_Rating);
  fx.Int("Calories", m_Calories);
  fx.Double("Fat", m_Fat);
  fx.Int("HR", m_HR);
  fx.Int("HR_Min", m_HR_Min);
  fx.Int("HR_Max", m_HR_Max);
  fx.Int("Zone", m_Zone);
  fx.Double("Pct", m_Pct);
  fx.Text("Notes", m_Notes, kLegacyLongText);
  fx.Int("Course", m_Course);
  fx.Double("Speed_Max", m_Speed_Max);
  fx.Double("Pace", m_Pace);
  fx.Int("Pace_Unit", m_Pace_Unit);
  fx.Int("Workout_Set_Count", m_Workout_Set_Count);
  fx.Long("Workout_Data", m_Workout_Data);
  fx.Long("Weather", m_Weather);
  fx.Double("Field_Double_1", m_Field_Double_1);
  fx.Double("Field_Double_2", m_Field_Double_2);
  fx.Long("Field_Int_1", m_Field_Int_1);
  fx.Long("Field_Int_2", m_Field_Int_2);
  fx.Long("Last_Modified", m_Last_Modified);
  fx.Long("Palm_Rec_Id", m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", m_Palm_Rec_Attrib);
  fx.Int("Ascent", m_Ascent);
  fx.Double("Field_Double_3", m_Field_Double_3);
  fx.Double("Field_Double_4", m_Field_Double_4);
  fx.Long("Field_Int_3", m_Field_Int_3);
  fx.Long("Field_Int_4", m_Field_Int_4);
  fx.Int("Gear_ID_1", m_Gear_ID_1);
  fx.Int("Gear_ID_2", m_Gear_ID_2);
  fx.Int("Gear_ID_3", m_Gear_ID_3);
  fx.Int("Gear_ID_4", m_Gear_ID_4);
}

// Date comes before ProfileID here, the reverse of Workout; the position in this list decides, not
// the order of the members in the class.
void CODBC_Workout_Set::DoFieldExchange(CLegacyFieldExchange& fx) {
  fx.Date("Date", m_Date);
  fx.Int("ProfileID", m_ProfileID);
  fx.Int("Index", m_Index);
  fx.Int("ID", m_ID);
  fx.Int("Sets", m_Sets);
  fx.Int("Reps", m_Reps);
  fx.Double("Weight", m_Weight);
  fx.Long("Duration", m_Duration);
  fx.Long("Recovery", m_Recovery);
  fx.Text("Notes", m_Notes, kLegacyLongText);
  fx.Int("Weight_Unit", m_Weight_Unit);
  fx.Double("Field_Double_1", m_Field_Double_1);
  fx.Double("Field_Double_2", m_Field_Double_2);
  fx.Double("Field_Double_3", m_Field_Double_3);
  fx.Double("Field_Double_4", m_Field_Double_4);
  fx.Double("Field_Double_5", m_Field_Double_5);
  fx.Double("Field_Double_6", m_Field_Double_6);
  fx.Double("Field_Double_7", m_Field_Double_7);
  fx.Double("Field_Double_8", m_Field_Double_8);
  fx.Long("Field_Int_1", m_Field_Int_1);
  fx.Long("Field_Int_2", m_Field_Int_2);
  fx.Long("Field_Int_3", m_Field_Int_3);
  fx.Long("Field_Int_4", m_Field_Int_4);
  fx.Long("Last_Modified", m_Last_Modified);
  fx.Long("Palm_Rec_Id", m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", m_Palm_Rec_Attrib);
}

void CODBC_Meal::DoFieldExchange(CLegacyFieldExchange& fx) {
  fx.Int("ProfileID", m_ProfileID);
  fx.Date("Date", m_Date);
  // Held to 255 characters, while Notes below may reach 8192.
  fx.Text("Meal_Name", m_Meal_Name, kLegacyShortText);
  fx.Int("Meal_Item_Count", m_Meal_Item_Count);
  fx.Int("Type", m_Type);
  fx.Double("Starch", m_Starch);
  fx.Double("Protein", m_Protein);
  fx.Double("Fruit", m_Fruit);
  fx.Double("Vegetable", m_Vegetable);
  fx.Double("Dairy", m_Dairy);
  fx.Double("Fats", m_Fats);
  fx.Double("Water", m_Water);
  fx.Double("Other", m_Other);
  fx.Double("Extra", m_Extra);
  fx.Text("Notes", m_Notes, kLegacyLongText);
  fx.Binary("Nutrients", m_Nutrients);
  fx.Long("Last_Modified", m_Last_Modified);
  fx.Long("Palm_Rec_Id", m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", m_Palm_Rec_Attrib);
}

void CODBC_Meal_Item::DoFieldExchange(CLegacyFieldExchange& fx) {
  fx.Int("ProfileID", m_ProfileID);
  fx.Date("Date", m_Date);
  fx.Int("Index", m_Index);
  fx.Long("DBN_No", m_DBN_No);
  fx.Double("Serv_Qty", m_Serv_Qty);
  fx.Int("Serv_Unit", m_Serv_Unit);
  fx.Double("Food_Grp_Serv", m_Food_Grp_Serv);
  fx.Int("Calories", m_Calories);
  // Bound as a byte, unlike its 16-bit neighbours, so larger values wrap at 256.
  fx.Byte("Food_Grp", m_Food_Grp);
  fx.Int("Cals_From_Carbs", m_Cals_From_Carbs);
  fx.Int("Cals_From_Prot", m_Cals_From_Prot);
  fx.Int("Cals_From_Fat", m_Cals_From_Fat);
  fx.Binary("Nutrients", m_Nutrients);
  fx.Long("Last_Modified", m_Last_Modified);
  fx.Long("Palm_Rec_Id", m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", m_Palm_Rec_Attrib);
}

void CODBC_Health::DoFieldExchange(CLegacyFieldExchange& fx) {
  fx.Int("ProfileID", m_ProfileID);
  fx.Date("Date", m_Date);
  fx.Int("Sleep", m_Sleep);
  fx.Int("Sleep_Hours", m_Sleep_Hours);
  fx.Int("Mood", m_Mood);
  fx.Int("BPM", m_BPM);
  fx.Double("Weight", m_Weight);
  fx.Double("Height", m_Height);
  fx.Text("Notes", m_Notes, kLegacyLongText);
  fx.Double("Body_Fat", m_Body_Fat);
  fx.Int("Calorie_Intake", m_Calorie_Intake);
  fx.Int("BP_Systolic", m_BP_Systolic);
  fx.Int("BP_Diastolic", m_BP_Diastolic);
  fx.Double("Field_Double_1", m_Field_Double_1);
  fx.Double("Field_Double_2", m_Field_Double_2);
  fx.Long("Field_Int_1", m_Field_Int_1);
  fx.Long("Field_Int_2", m_Field_Int_2);
  fx.Long("Last_Modified", m_Last_Modified);
  fx.Long("Palm_Rec_Id", m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", m_Palm_Rec_Attrib);
  fx.Long("Health_Data", m_Health_Data);
  fx.Int("Activity_Level", m_Activity_Level);
  fx.Int("Polar_OwnIndex", m_Polar_OwnIndex);
  fx.Double("Field_Double_3", m_Field_Double_3);
  fx.Double("Field_Double_4", m_Field_Double_4);
  fx.Long("Field_Int_3", m_Field_Int_3);
  fx.Long("Field_Int_4", m_Field_Int_4);
  // The two byte arrays close the list. Describe flags them as binary by their member type, so
  // changing that type also changes what the reader is told.
  fx.Binary("Blood_Markers", m_Blood_Markers);
  fx.Binary("Body_Measurements", m_Body_Measurements);
}

void CODBC_Typed_Name::DoFieldExchange(CLegacyFieldExchange& fx) {
  ExchangeTypedNameColumns(fx, *this);
}

void CODBC_Typed_Name_Local::DoFieldExchange(CLegacyFieldExchange& fx) {
  // Comes first and shifts the shared columns by one: Id is the second column here but the first
  // in Typed_Name.
  fx.Int("ProfileID", m_ProfileID);
  ExchangeTypedNameColumns(fx, *this);
}

// Spelled out because the order differs from the shared helper: Name stands before Type, and Blob
// comes before Last_Modified. It still fills the same inherited members.
void CODBC_Custom_Food::DoFieldExchange(CLegacyFieldExchange& fx) {
  fx.Int("Id", m_Id);
  fx.Byte("In_Use", m_In_Use);
  fx.Text("Name", m_Name, kLegacyShortText);
  fx.Int("Type", m_Type);
  fx.Long("Name_Flags", m_Name_Flags);
  fx.Long("Name_Data", m_Name_Data);
  fx.Long("Name_Data_Ex", m_Name_Data_Ex);
  fx.Text("Notes", m_Notes, kLegacyLongText);
  fx.Binary("Blob", m_Blob);
  fx.Long("Last_Modified", m_Last_Modified);
  fx.Long("Palm_Rec_Id", m_Palm_Rec_Id);
  fx.Long("Palm_Rec_Attrib", m_Palm_Rec_Attrib);
  fx.Text("Local", m_Local, kLegacyShortText);
}
