// The recordsets of the legacy database, one per legacy table, read only by
// the one-time conversion. Each binds every column of its table to a member
// through its field exchange; Open reads the table forward-only over that
// column list (platform/Odbc.h) and fetches the first row, MoveNext the
// next one.
//
// Values are held to the old binding's bounds (texts of 8192 or 255
// characters, byte arrays of 4096 bytes); a longer value is cut, and so is
// reported, as is a value the driver could not hand over. Texts that are
// not valid UTF-8 are taken as Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Odbc.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

// The states the Access driver raised for a missing column ("too few
// parameters") and a missing table; the conversion's schema tests look for
// them, and drivers that do not raise them get them from Open.
inline constexpr const char* kLegacyStateMissingColumn = "07001";
inline constexpr long kLegacyNativeMissingColumn = -3010;
inline constexpr const char* kLegacyStateMissingTable = "S0002";
inline constexpr long kLegacyNativeMissingTable = -1305;

inline constexpr std::size_t kLegacyLongText = 8192;
inline constexpr std::size_t kLegacyShortText = 255;
inline constexpr std::size_t kLegacyMaxBinary = 4096;

// What a field exchange does with the members it is shown.
class CLegacyFieldExchange {
 public:
  enum class Mode { Describe, Reset, Fetch, Visit };
  using FieldRef = std::variant<std::int16_t*, LONG*, BYTE*, double*, CTime*, std::string*,
                                std::vector<BYTE>*>;
  using Visitor = std::function<void(const char* column, FieldRef member)>;

  // Describe: collects the column names. Reset: sets every member to 0,
  // empty. Fetch: copies the reader's current row into the members.
  explicit CLegacyFieldExchange(Mode mode, const COdbcReader* reader = nullptr)
      : m_mode(mode), m_reader(reader) {}
  // Visit: shows each column and its member to the visitor (traces, checks).
  explicit CLegacyFieldExchange(Visitor visitor)
      : m_mode(Mode::Visit), m_reader(nullptr), m_visitor(std::move(visitor)) {}

  void Int(const char* column, std::int16_t& member);
  void Long(const char* column, LONG& member);
  void Byte(const char* column, BYTE& member);
  void Double(const char* column, double& member);
  void Date(const char* column, CTime& member);
  void Text(const char* column, std::string& member, std::size_t maxChars);
  void Binary(const char* column, std::vector<BYTE>& member);

  const std::vector<std::string>& Columns() const { return m_columns; }
  // Describe: true for the columns bound as byte arrays.
  const std::vector<bool>& BinaryColumns() const { return m_binary; }
  // Fetch: the columns whose value was cut or could not be read.
  const std::vector<std::string>& Problems() const { return m_problems; }

 private:
  // Fetch: the next column's value, or null outside Fetch.
  const COdbcValue* Next(const char* column, FieldRef member);

  Mode m_mode;
  const COdbcReader* m_reader;
  std::size_t m_index = 0;
  std::vector<std::string> m_columns;
  std::vector<bool> m_binary;
  std::vector<std::string> m_problems;
  Visitor m_visitor;
};

// The byte-array fix-up of a fetched blob value. NULL: the array is emptied
// and the length is -1. Otherwise a zero-length value becomes the single
// byte 0xFF (the conversion turns it back into an empty array), any other is
// copied, at most kLegacyMaxBinary bytes; the length copied is returned.
// cut is set when the value was longer or could not be read.
long LegacyFetchLongBinary(const COdbcValue& value, std::vector<BYTE>& member, bool& cut);
void LegacyCopyBinaryValue(const std::string& bytes, std::vector<BYTE>& member);

// The common part of the eight recordsets.
class CLegacyRecordset {
 public:
  // The connection stays the caller's and must outlive the open recordset;
  // defaultSql is the bracketed table name, a literal.
  CLegacyRecordset(COdbcConnection& database, const char* defaultSql)
      : m_database(database), m_defaultSql(defaultSql) {}
  virtual ~CLegacyRecordset() = default;
  CLegacyRecordset(const CLegacyRecordset&) = delete;
  CLegacyRecordset& operator=(const CLegacyRecordset&) = delete;

  // The stored settings' connect string (core/legacy/LegacySettings.h).
  virtual std::string GetDefaultConnect() const;
  // The bracketed table name, "[Workout]".
  virtual std::string GetDefaultSQL() const { return m_defaultSql; }
  virtual void DoFieldExchange(CLegacyFieldExchange& fx) = 0;

  // The table name without brackets, the bound columns and their count.
  std::string GetTableName() const;
  std::vector<std::string> GetColumnNames();
  int GetFieldCount() { return static_cast<int>(GetColumnNames().size()); }

  // Opens forward-only and fetches the first row. A missing table fails with
  // state S0002 (native -1305), a missing column with 07001 (-3010); other
  // failures carry the driver's diagnostics. The members are reset first.
  bool Open(COdbcError* error = nullptr);
  // Rows of later Opens: only those whose column equals the value (bound as
  // a parameter); an empty column reads the whole table again.
  void SetFilter(const std::string& column, std::int32_t value) {
    m_filter = COdbcFilter{column, value};
  }
  bool IsOpen() const { return m_reader.IsOpen(); }
  // True past the last row (and when not open).
  bool IsEOF() const { return m_eof; }
  // Fetches the next row. A failed fetch ends the walk: IsEOF() turns true
  // and FetchFailed() tells it, with the error in LastError().
  void MoveNext();
  void Close();

  bool FetchFailed() const { return m_fetchFailed; }
  const COdbcError& LastError() const { return m_lastError; }
  // Rows fetched since Open.
  int GetRowsRead() const { return m_rowsRead; }
  // The current row's columns whose value was cut or could not be read.
  const std::vector<std::string>& GetRowProblems() const { return m_rowProblems; }

 private:
  void Fetch();

  COdbcConnection& m_database;
  const char* m_defaultSql;
  COdbcReader m_reader;
  COdbcFilter m_filter;
  bool m_eof = true;
  bool m_fetchFailed = false;
  int m_rowsRead = 0;
  COdbcError m_lastError;
  std::vector<std::string> m_rowProblems;
};

class CODBC_Workout : public CLegacyRecordset {
 public:
  explicit CODBC_Workout(COdbcConnection& database) : CLegacyRecordset(database, "[Workout]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  std::int16_t m_ProfileID = 0;
  CTime m_Date;
  std::int16_t m_Activity = 0;
  LONG m_Duration = 0, m_Duration_Warmup = 0, m_Duration_Cooldown = 0;
  double m_Distance = 0;
  std::int16_t m_Distance_Unit = 0, m_Exertion = 0, m_Rating = 0, m_Calories = 0;
  double m_Fat = 0;
  std::int16_t m_HR = 0, m_HR_Min = 0, m_HR_Max = 0, m_Zone = 0;
  double m_Pct = 0;
  std::string m_Notes;
  std::int16_t m_Course = 0;
  double m_Speed_Max = 0, m_Pace = 0;
  std::int16_t m_Pace_Unit = 0, m_Workout_Set_Count = 0;
  LONG m_Workout_Data = 0, m_Weather = 0;
  double m_Field_Double_1 = 0, m_Field_Double_2 = 0;
  LONG m_Field_Int_1 = 0, m_Field_Int_2 = 0;
  LONG m_Last_Modified = 0, m_Palm_Rec_Id = 0, m_Palm_Rec_Attrib = 0;
  std::int16_t m_Ascent = 0;
  double m_Field_Double_3 = 0, m_Field_Double_4 = 0;
  LONG m_Field_Int_3 = 0, m_Field_Int_4 = 0;
  std::int16_t m_Gear_ID_1 = 0, m_Gear_ID_2 = 0, m_Gear_ID_3 = 0, m_Gear_ID_4 = 0;
};

class CODBC_Workout_Set : public CLegacyRecordset {
 public:
  explicit CODBC_Workout_Set(COdbcConnection& database)
      : CLegacyRecordset(database, "[Workout_Set]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  CTime m_Date;
  std::int16_t m_ProfileID = 0, m_Index = 0, m_ID = 0, m_Sets = 0, m_Reps = 0;
  double m_Weight = 0;
  LONG m_Duration = 0, m_Recovery = 0;
  std::string m_Notes;
  std::int16_t m_Weight_Unit = 0;
  double m_Field_Double_1 = 0, m_Field_Double_2 = 0, m_Field_Double_3 = 0, m_Field_Double_4 = 0;
  double m_Field_Double_5 = 0, m_Field_Double_6 = 0, m_Field_Double_7 = 0, m_Field_Double_8 = 0;
  LONG m_Field_Int_1 = 0, m_Field_Int_2 = 0, m_Field_Int_3 = 0, m_Field_Int_4 = 0;
  LONG m_Last_Modified = 0, m_Palm_Rec_Id = 0, m_Palm_Rec_Attrib = 0;
};

class CODBC_Meal : public CLegacyRecordset {
 public:
  explicit CODBC_Meal(COdbcConnection& database) : CLegacyRecordset(database, "[Meal]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  std::int16_t m_ProfileID = 0;
  CTime m_Date;
  std::string m_Meal_Name;
  std::int16_t m_Meal_Item_Count = 0, m_Type = 0;
  double m_Starch = 0, m_Protein = 0, m_Fruit = 0, m_Vegetable = 0, m_Dairy = 0, m_Fats = 0;
  double m_Water = 0, m_Other = 0, m_Extra = 0;
  std::string m_Notes;
  std::vector<BYTE> m_Nutrients;
  LONG m_Last_Modified = 0, m_Palm_Rec_Id = 0, m_Palm_Rec_Attrib = 0;
};

class CODBC_Meal_Item : public CLegacyRecordset {
 public:
  explicit CODBC_Meal_Item(COdbcConnection& database) : CLegacyRecordset(database, "[Meal_Item]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  std::int16_t m_ProfileID = 0;
  CTime m_Date;
  std::int16_t m_Index = 0;
  LONG m_DBN_No = 0;
  double m_Serv_Qty = 0;
  std::int16_t m_Serv_Unit = 0;
  double m_Food_Grp_Serv = 0;
  std::int16_t m_Calories = 0;
  BYTE m_Food_Grp = 0;
  std::int16_t m_Cals_From_Carbs = 0, m_Cals_From_Prot = 0, m_Cals_From_Fat = 0;
  std::vector<BYTE> m_Nutrients;
  LONG m_Last_Modified = 0, m_Palm_Rec_Id = 0, m_Palm_Rec_Attrib = 0;
};

class CODBC_Health : public CLegacyRecordset {
 public:
  explicit CODBC_Health(COdbcConnection& database) : CLegacyRecordset(database, "[Health]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  std::int16_t m_ProfileID = 0;
  CTime m_Date;
  std::int16_t m_Sleep = 0, m_Sleep_Hours = 0, m_Mood = 0, m_BPM = 0;
  double m_Weight = 0, m_Height = 0;
  std::string m_Notes;
  double m_Body_Fat = 0;
  std::int16_t m_Calorie_Intake = 0, m_BP_Systolic = 0, m_BP_Diastolic = 0;
  double m_Field_Double_1 = 0, m_Field_Double_2 = 0;
  LONG m_Field_Int_1 = 0, m_Field_Int_2 = 0;
  LONG m_Last_Modified = 0, m_Palm_Rec_Id = 0, m_Palm_Rec_Attrib = 0;
  LONG m_Health_Data = 0;
  std::int16_t m_Activity_Level = 0, m_Polar_OwnIndex = 0;
  double m_Field_Double_3 = 0, m_Field_Double_4 = 0;
  LONG m_Field_Int_3 = 0, m_Field_Int_4 = 0;
  std::vector<BYTE> m_Blood_Markers, m_Body_Measurements;
};

// The columns the three typed-name tables share.
struct SLegacyTypedNameFields {
  std::int16_t m_Id = 0;
  BYTE m_In_Use = 0;
  std::int16_t m_Type = 0;
  std::string m_Name;
  LONG m_Name_Flags = 0, m_Name_Data = 0, m_Name_Data_Ex = 0;
  std::string m_Notes;
  LONG m_Last_Modified = 0, m_Palm_Rec_Id = 0, m_Palm_Rec_Attrib = 0;
  std::vector<BYTE> m_Blob;
  std::string m_Local;
};

// The eleven columns of a typed name before Blob and Local, in table order.
void ExchangeTypedNameTextColumns(CLegacyFieldExchange& fx, SLegacyTypedNameFields& fields);

class CODBC_Typed_Name : public CLegacyRecordset, public SLegacyTypedNameFields {
 public:
  explicit CODBC_Typed_Name(COdbcConnection& database)
      : CLegacyRecordset(database, "[Typed_Name]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;
};

class CODBC_Typed_Name_Local : public CLegacyRecordset, public SLegacyTypedNameFields {
 public:
  explicit CODBC_Typed_Name_Local(COdbcConnection& database)
      : CLegacyRecordset(database, "[Typed_Name_Local]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  std::int16_t m_ProfileID = 0;
};

class CODBC_Custom_Food : public CLegacyRecordset, public SLegacyTypedNameFields {
 public:
  explicit CODBC_Custom_Food(COdbcConnection& database)
      : CLegacyRecordset(database, "[Custom_Food]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;
};
