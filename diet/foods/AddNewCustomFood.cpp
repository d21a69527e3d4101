/*
 * Numbers the record one past the highest user Id, stores it and returns the store's result.
 */
#include "diet/foods/AddNewCustomFood.h"

#include "core/db/TypedName.h"
#include "core/doc/ZynDoc.h"

BOOL AddNewCustomFood(CZynDoc& document, CTypedName& record) {
  CZynDatabase& database = document.m_Database;
  record.Id = static_cast<WORD>(database.GetMaxUserTypedNameId("Custom_Food") + 1);
  return database.AddCustomFood(record);
}
