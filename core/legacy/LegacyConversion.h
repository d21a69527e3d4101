// The one-time conversion of the legacy database (CZynDoc::ConvertLegacyDatabase
// in core/legacy/LegacyConversion.cpp) and the repairs it makes to old legacy
// layouts before copying. Each repair is a fixed sequence of statements run
// on the legacy connection; a statement that fails is ignored, and what it
// left undone shows when the recordsets open.
#pragma once

#include <functional>

#include "platform/Odbc.h"
#include "platform/WinTypes.h"

class CLegacyRecordset;

// Runs one statement on the legacy database: 1 on success, 0 on failure
// (traced).
BOOL LegacyDbExecute(COdbcConnection& database, const char* sql);

// The repairs of older legacy layouts.
void LegacyAddPalmColumns(COdbcConnection& database);
void LegacyAddColumns(COdbcConnection& database);
void LegacyAddGearColumns(COdbcConnection& database);
void LegacyCreateMealTables(COdbcConnection& database);
void LegacyCreateTypedNameLocal(COdbcConnection& database);

// Opens the recordset to test the legacy layout. 1 when it opened (it stays
// open), or when it failed with a state text beginning with `expectedState`
// (compared without regard to case; matched is then 1). 0 for any other
// failure: a database error, or a system error, which shows string 2096.
int LegacyTestOpen(CLegacyRecordset& recordset, const char* expectedState, int& matched);

// The rows of a legacy table ("SELECT COUNT(*)"), or -1 when they cannot be
// counted.
long CountLegacyRows(COdbcConnection& database, const char* table);

// The wait after new legacy tables were made, in milliseconds. The default
// sleeps; tests install their own (empty: the default).
void SetLegacyWaitForTest(std::function<void(int milliseconds)> wait);

// A conversion that failed returns this; 0 means there was nothing to
// convert, 1 a conversion that succeeded.
constexpr int kConversionFailed = -1;

// While one lives, a conversion that fails is left to the caller to report
// (a restore does, and puts the diary back); otherwise the start asks
// whether to go on without it.
class CConversionFailureReportedByCaller {
 public:
  CConversionFailureReportedByCaller();
  ~CConversionFailureReportedByCaller();
  CConversionFailureReportedByCaller(const CConversionFailureReportedByCaller&) = delete;
  CConversionFailureReportedByCaller& operator=(const CConversionFailureReportedByCaller&) = delete;
};
bool ConversionFailureReportedByCaller();
