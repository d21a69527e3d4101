// The writes of the typed-name tables: Typed_Name, Custom_Food and
// Typed_Name_Local. Typed names are deleted softly by clearing the in-use
// bit of Name_Flags, so records that refer to them keep valid ids.
#include <cstdint>
#include <string>

#include "core/db/TypedName.h"
#include "core/db/ZynDatabase.h"

namespace {

constexpr int kAttribNew = 8;      // Palm_Rec_Attrib of a row made here
constexpr int kAttribChanged = 4;  // ORed in by every update

// Columns of UpdateTypedName's mask.
constexpr int kMaskType = 0x002;
constexpr int kMaskName = 0x008;
constexpr int kMaskNameFlags = 0x010;
constexpr int kMaskNameData = 0x020;
constexpr int kMaskNotes = 0x040;
constexpr int kMaskNameDataEx = 0x080;
constexpr int kMaskBlob = 0x100;
constexpr int kMaskLocal = 0x200;

// Last_Modified as stored: the low 32 bits of the time.
unsigned Stamp(const CTime& t) { return static_cast<std::uint32_t>(t.GetTime()); }
unsigned Now() { return Stamp(CTime::GetCurrentTime()); }

}  // namespace

BOOL CZynDatabase::AddTypedName(CTypedName& r, const std::string& table) {
  r.Palm_Rec_ID = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  CStatementText sql;
  if (FormatStatement(sql,
                      "INSERT INTO %s (Id,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,"
                      "Blob,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES "
                      "(%u,%u,?,%d,%d,%d,?,?,?,%d,%d,%u)",
                      table.c_str(), unsigned{r.Id}, unsigned{r.Type}, int(r.Name_Flags),
                      int{r.Name_Data}, int{r.Name_Data_Ex}, int(r.Palm_Rec_ID),
                      int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified)) < 0)
    return 0;
  AddTextParameter(r.Name, kSqlTypeName);
  AddTextParameter(r.Notes);
  AddTextParameter(r.Local);
  AddBlobParameter(r.Blob.GetData(), r.Blob.size());
  return ExecuteSQL("CZynDatabase::AddTypedName", sql);
}

BOOL CZynDatabase::StampAndAddTypedName(CTypedName& r) {
  r.Name_Flags |= kNameFlagInUse;
  r.Last_Modified = CTime::GetCurrentTime();
  return AddTypedName(r, "Typed_Name");
}

BOOL CZynDatabase::AddCustomFood(CTypedName& r) {
  r.Name_Flags |= kNameFlagInUse;
  r.Last_Modified = CTime::GetCurrentTime();
  return AddTypedName(r, "Custom_Food");
}

void CZynDatabase::AddLocalTypedName(CTypedName& r, int profileId) {
  r.Palm_Rec_ID = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  CStatementText sql;
  if (FormatStatement(sql,
                      "INSERT INTO Typed_Name_Local (ProfileID,Id,Type,Name,Name_Flags,Name_Data,"
                      "Name_Data_Ex,Notes,Local,Blob,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) "
                      "VALUES (%u,%u,%u,?,%d,%d,%d,?,?,?,%d,%d,%u)",
                      profileId, unsigned{r.Id}, unsigned{r.Type}, int(r.Name_Flags),
                      int{r.Name_Data}, int{r.Name_Data_Ex}, int(r.Palm_Rec_ID),
                      int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified)) < 0)
    return;
  AddTextParameter(r.Name, kSqlTypeName);
  AddTextParameter(r.Notes);
  AddTextParameter(r.Local);
  AddBlobParameter(r.Blob.GetData(), r.Blob.size());
  ExecuteSQL("CZynDatabase::AddTypedName", sql);
}

BOOL CZynDatabase::UpdateTypedName(int mask, const std::string& table, CTypedName& r) {
  r.Palm_Rec_Attrib |= kAttribChanged;
  // The chosen columns in the order of the mask table; only numbers are
  // written into the text, the texts and the blob are '?' in that order.
  std::string columns;
  if (mask & kMaskType) columns += "Type=" + std::to_string(unsigned{r.Type}) + ",";
  if (mask & kMaskName) columns += "Name=?,";
  if (mask & kMaskNameFlags) columns += "Name_Flags=" + std::to_string(int(r.Name_Flags)) + ",";
  if (mask & kMaskNameData) columns += "Name_Data=" + std::to_string(int{r.Name_Data}) + ",";
  if (mask & kMaskNameDataEx)
    columns += "Name_Data_Ex=" + std::to_string(int{r.Name_Data_Ex}) + ",";
  if (mask & kMaskNotes) columns += "Notes=?,";
  if (mask & kMaskLocal) columns += "Local=?,";
  if (mask & kMaskBlob) columns += "Blob=?,";
  CStatementText sql;
  if (FormatStatement(sql,
                      "UPDATE %s SET %sPalm_Rec_ID=%d, Palm_Rec_Attrib=%d, Last_Modified=%u "
                      "WHERE Id=%u",
                      table.c_str(), columns.c_str(), int(r.Palm_Rec_ID), int(r.Palm_Rec_Attrib),
                      Stamp(r.Last_Modified), unsigned{r.Id}) < 0)
    return 0;
  if (mask & kMaskName) AddTextParameter(r.Name, kSqlTypeName);
  if (mask & kMaskNotes) AddTextParameter(r.Notes);
  if (mask & kMaskLocal) AddTextParameter(r.Local);
  if (mask & kMaskBlob) AddBlobParameter(r.Blob.GetData(), r.Blob.size());
  return ExecuteSQL("CZynDatabase::UpdateTypedName", sql) && GetChanges() > 0;
}

BOOL CZynDatabase::StampAndUpdateTypedName(CTypedName& r, int mask) {
  r.Last_Modified = CTime::GetCurrentTime();
  return UpdateTypedName(mask, "Typed_Name", r);
}

BOOL CZynDatabase::UpdateCustomFood(CTypedName& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return UpdateTypedName(-1, "Custom_Food", r);
}

namespace {
// The bit is cleared, not subtracted: subtracting 4 from a row already
// deleted would set every high bit and the in-use bit again.
BOOL SoftDelete(CZynDatabase& db, const char* table, const char* label, WORD id,
                unsigned now) {
  CStatementText sql;
  if (FormatStatement(sql, "UPDATE %s SET Name_Flags = Name_Flags & ~%d, Last_Modified=%u WHERE Id=%u",
                      table, int(kNameFlagInUse), now, unsigned{id}) < 0)
    return 0;
  return db.ExecuteSQL(label, sql);
}
}  // namespace

BOOL CZynDatabase::DeleteTypedName(WORD id) {
  return SoftDelete(*this, "Typed_Name", "CZynDatabase::DeleteTypedName", id, Now());
}

BOOL CZynDatabase::DeleteCustomFood(WORD id) {
  return SoftDelete(*this, "Custom_Food", "CZynDatabase::DeleteCustomFood", id, Now());
}

BOOL CZynDatabase::EraseTypedName(CTypedName& r) {
  CStatementText sql;
  if (FormatStatement(sql, "DELETE FROM Typed_Name WHERE Id=%u", unsigned{r.Id}) < 0) return 0;
  if (!ExecuteSQL("CZynDatabase::DeleteTypedName", sql)) return 0;
  LogDeletion(kHotSyncTypedName, r.Palm_Rec_ID);
  return 1;
}

BOOL CZynDatabase::SetTypedNameFlags(WORD id, DWORD flags) {
  CStatementText sql;
  if (FormatStatement(sql, "UPDATE Typed_Name SET Name_Flags=%d, Last_Modified=%u WHERE Id=%u",
                      int(flags), Now(), unsigned{id}) < 0)
    return 0;
  return ExecuteSQL("CZynDatabase::SetTypedNameFlags", sql);
}
