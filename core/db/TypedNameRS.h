// The recordsets of the typed-name tables: Typed_Name, Custom_Food and
// Typed_Name_Local share one shape and one family of finds, told apart by
// the table name. Each find reads into the caller's record and returns 1,
// or 0 when the statement cannot open, the table has the wrong shape or no
// row matches.
#pragma once

#include <string>

#include "core/db/TypedName.h"
#include "core/db/ZynRecordset.h"
#include "platform/WinTypes.h"

class CTypedNameRS : public CZynRecordset {
 public:
  explicit CTypedNameRS(CZynDatabase& database);
  virtual ~CTypedNameRS() = default;

  virtual std::string GetTableName() const { return "Typed_Name"; }

  // Fills the record from the current row (the In_Use column is not read).
  void ReadRow(CTypedName& record) const;

  // The row with this Id; with a non-zero type, only when it has that Type.
  // The statement is closed afterwards.
  BOOL FindExactTypedName(WORD id, WORD type, CTypedName& record);
  // The rows of a Type, ordered by orderColumn when it is given (a column
  // name written in the code: it is formatted into the statement). Stays
  // open for FindNextTypedName.
  BOOL FindFirstTypedNameByType(WORD type, const char* orderColumn, CTypedName& record);
  BOOL FindNextTypedName(CTypedName& record);
  // The first row of the Type whose Name equals name, ASCII letters without
  // regard to case. The name is matched literally: '%' and '_' in it are
  // not wildcards. The statement is closed afterwards.
  BOOL FindTypedNameByTypeAndName(const std::string& name, WORD type, CTypedName& record);

 protected:
  CTypedNameRS(CZynDatabase& database, int columns);
};

class CCustomFoodRS : public CTypedNameRS {
 public:
  explicit CCustomFoodRS(CZynDatabase& database) : CTypedNameRS(database) {}
  std::string GetTableName() const override { return "Custom_Food"; }
};

// Each profile's copy of its settings rows and its profile record; the
// rows also carry their ProfileID.
class CTypedNameLocalRS : public CTypedNameRS {
 public:
  explicit CTypedNameLocalRS(CZynDatabase& database);
  std::string GetTableName() const override { return "Typed_Name_Local"; }

  // Fills the record and returns the row's ProfileID.
  int ReadRow(CTypedName& record) const;

  // The profile records (Type 7) of all profiles; stays open for
  // FindNextProfile.
  BOOL FindFirstProfile(CTypedName& record, int& profileId);
  BOOL FindNextProfile(CTypedName& record, int& profileId);
};

// Percent sign, underscore and backslash escaped with a backslash, for a
// LIKE ... ESCAPE '\' that matches the text literally.
std::string EscapeLikePattern(const std::string& text);

// Gives the record the next free user Id (the highest Id in 10000-14999
// plus one; 10001 in an empty table) and adds it to Typed_Name, marked in
// use and stamped. When 14999 is taken every further call computes 15000,
// so the table holds at most 4999 items numbered this way.
BOOL AddNewTypedName(CZynDatabase& database, CTypedName& record);
