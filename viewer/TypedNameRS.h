// The viewer's reading of one settings row of the legacy database (the
// training zones) through the ODBC layer: the Typed_Name table's eleven
// columns, one row found by its Id. The diary has a class of the same name
// over its own database; this one lives in the viewer's namespace.
#pragma once

#include <string>

#include "core/legacy/LegacyRecordsets.h"

class CTypedName;

namespace viewer {

class CTypedNameRS : public CLegacyRecordset, public SLegacyTypedNameFields {
 public:
  explicit CTypedNameRS(COdbcConnection& database) : CLegacyRecordset(database, "[Typed_Name]") {}
  void DoFieldExchange(CLegacyFieldExchange& fx) override;

  // The row whose Id is id (as a 16-bit unsigned number, bound as a
  // parameter) copied into row; false when the query fails or finds none.
  BOOL FindTypedNameById(unsigned id, CTypedName& row);
};

}  // namespace viewer
