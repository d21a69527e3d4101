/*
 * Finds one Typed_Name row by its Id through the legacy recordset and copies its bound fields into
 * a CTypedName, which is left untouched when nothing is found.
 */
#include "viewer/TypedNameRS.h"

#include <cstdint>

#include "core/db/TypedName.h"

namespace viewer {

void CTypedNameRS::DoFieldExchange(CLegacyFieldExchange& fx) {
  ExchangeTypedNameTextColumns(fx, *this);
}

BOOL CTypedNameRS::FindTypedNameById(unsigned id, CTypedName& row) {
  // The filter is set before Open, so that the query runs with it.
  SetFilter("Id", static_cast<std::uint16_t>(id));
  if (!Open() || IsEOF()) return FALSE;
  row.Id = static_cast<WORD>(m_Id);
  row.Type = static_cast<WORD>(m_Type);
  row.Name_Flags = static_cast<DWORD>(m_Name_Flags);
  row.Name_Data = m_Name_Data;
  row.Name_Data_Ex = m_Name_Data_Ex;
  row.Name = m_Name;
  row.Notes = m_Notes;
  row.Last_Modified = CTime(static_cast<std::int64_t>(m_Last_Modified));
  row.Palm_Rec_ID = static_cast<DWORD>(m_Palm_Rec_Id);
  row.Palm_Rec_Attrib = static_cast<DWORD>(m_Palm_Rec_Attrib);
  return TRUE;
}

}  // namespace viewer
