// The writes of the meal records (Meal, Meal_Item) and their variants that
// feed the handheld synchronisation.
#include <cstdint>
#include <vector>

#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/RecordInserts.h"
#include "core/db/SyncJournal.h"
#include "core/db/ZynDatabase.h"
#include "platform/OleDateTime.h"

namespace {

constexpr int kAttribNew = 8;      // Palm_Rec_Attrib of a row made here
constexpr int kAttribChanged = 4;  // ORed in by every update
const char kDeleteMealSavepoint[] = "DeleteMeal";

unsigned Stamp(const CTime& t) { return static_cast<std::uint32_t>(t.GetTime()); }
double OleDate(const CTime& t) { return static_cast<double>(COleDateTime(t)); }
unsigned ProfileU() { return static_cast<unsigned>(g_currentProfileId); }
int ProfileD() { return g_currentProfileId; }

const char kMealInsert[] =
    "INSERT INTO Meal (ProfileID,Date,Meal_Name,Meal_Item_Count,Type,Starch,Protein,Fruit,"
    "Vegetable,Dairy,Fats,Water,Other,Extra,Custom_Field_1,Custom_Value_1,Custom_Field_2,"
    "Custom_Value_2,Custom_Field_3,Custom_Value_3,Custom_Field_4,Custom_Value_4,Notes,Nutrients,"
    "Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES (%u,%f,?,%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,"
    "%f,%d,%f,%d,%f,%d,%f,%d,%f,?,?,%d,%d,%u)";

const char kMealUpdate[] =
    "UPDATE Meal SET Meal_Name=?,Meal_Item_Count=%d,Type=%d,Starch=%f,Protein=%f,Fruit=%f,"
    "Vegetable=%f,Dairy=%f,Fats=%f,Water=%f,Other=%f,Extra=%f,Custom_Field_1=%d,"
    "Custom_Value_1=%f,Custom_Field_2=%d,Custom_Value_2=%f,Custom_Field_3=%d,Custom_Value_3=%f,"
    "Custom_Field_4=%d,Custom_Value_4=%f,Notes=?,Nutrients=?,Palm_Rec_ID=%d,Palm_Rec_Attrib=%d,"
    "Last_Modified=%u WHERE ProfileID=%u AND Date=%f";

}  // namespace

BOOL CZynDatabase::AddMeal(CMeal& r) {
  r.ProfileId = g_currentProfileId;
  r.Palm_Rec_Id = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  CStatementText sql;
  if (FormatStatement(sql, kMealInsert, ProfileU(), OleDate(r.Date), int{r.Meal_Item_Count},
                      int{r.Type}, TypedDecimal(r.Starch), TypedDecimal(r.Protein), TypedDecimal(r.Fruit),
                      TypedDecimal(r.Vegetable), TypedDecimal(r.Dairy), TypedDecimal(r.Fats), TypedDecimal(r.Water),
                      TypedDecimal(r.Other), TypedDecimal(r.Extra), int{r.Custom_Field_1},
                      TypedDecimal(r.Custom_Value_1), int{r.Custom_Field_2}, TypedDecimal(r.Custom_Value_2),
                      int{r.Custom_Field_3}, TypedDecimal(r.Custom_Value_3), int{r.Custom_Field_4},
                      TypedDecimal(r.Custom_Value_4), int(r.Palm_Rec_Id), int(r.Palm_Rec_Attrib),
                      Stamp(r.Last_Modified)) < 0)
    return 0;
  AddTextParameter(r.Meal_Name);
  AddTextParameter(r.Notes);
  AddBlobParameter(r.Nutrients.GetData(), r.Nutrients.size());
  return ExecuteSQL("CZynDatabase::AddMeal", sql);
}

BOOL CZynDatabase::StampAndAddMeal(CMeal& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return AddMeal(r);
}

BOOL CZynDatabase::UpdateMeal(CMeal& r) {
  r.Palm_Rec_Attrib |= kAttribChanged;
  CStatementText sql;
  if (FormatStatement(sql, kMealUpdate, int{r.Meal_Item_Count}, int{r.Type}, TypedDecimal(r.Starch),
                      TypedDecimal(r.Protein), TypedDecimal(r.Fruit), TypedDecimal(r.Vegetable), TypedDecimal(r.Dairy),
                      TypedDecimal(r.Fats), TypedDecimal(r.Water), TypedDecimal(r.Other), TypedDecimal(r.Extra),
                      int{r.Custom_Field_1}, TypedDecimal(r.Custom_Value_1), int{r.Custom_Field_2},
                      TypedDecimal(r.Custom_Value_2), int{r.Custom_Field_3}, TypedDecimal(r.Custom_Value_3),
                      int{r.Custom_Field_4}, TypedDecimal(r.Custom_Value_4), int(r.Palm_Rec_Id),
                      int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified), ProfileU(),
                      OleDate(r.Date)) < 0)
    return 0;
  AddTextParameter(r.Meal_Name);
  AddTextParameter(r.Notes);
  AddBlobParameter(r.Nutrients.GetData(), r.Nutrients.size());
  return ExecuteSQL("CZynDatabase::UpdateMeal", sql) && GetChanges() > 0;
}

BOOL CZynDatabase::StampAndUpdateMeal(CMeal& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return UpdateMeal(r);
}

// The items go with their meal or not at all: items left behind would count
// in the totals of any later meal at the same moment.
BOOL CZynDatabase::DeleteMeal(CMeal& r) {
  const double date = OleDate(r.Date);
  CStatementText row;
  CStatementText items;
  if (FormatStatement(row, "DELETE FROM Meal WHERE ProfileID=%d AND Date=%f", ProfileD(), date) <
          0 ||
      FormatStatement(items, "DELETE FROM Meal_Item WHERE ProfileID=%d AND Date=%f", ProfileD(),
                      date) < 0)
    return 0;
  if (!RunInSavepoint(kDeleteMealSavepoint, "CZynDatabase::DeleteMeal()",
                      {{"CZynDatabase::DeleteMeal()", nullptr, &row},
                       {"CZynDatabase::DeleteAllMealItems()", nullptr, &items}}))
    return 0;
  LogDeletion(kHotSyncMeal, r.Palm_Rec_Id);
  return 1;
}

BOOL CZynDatabase::DeleteMealAndJournal(CMeal& r) {
  if (!DeleteMeal(r)) return 0;
  JournalRecordDeletion(r.Date, SyncJournalKind::Meal);
  return 1;
}

BOOL CZynDatabase::AddMealItem(CMealItem& r) {
  r.ProfileId = g_currentProfileId;
  r.Palm_Rec_ID = 0;
  r.Palm_Rec_Attrib = kAttribNew;
  // The unit as its low 16 bits, sign-extended (-3 stays -3), the group as
  // 0-255.
  const int unit = static_cast<std::int16_t>(static_cast<WORD>(r.Serv_Unit & 0xFFFF));
  CStatementText sql;
  if (FormatStatement(sql, kMealItemInsert, ProfileU(), OleDate(r.Date), int{r.Item_Index},
                      int{r.DBN_No}, TypedDecimal(r.Serv_Qty), unit, TypedDecimal(r.Food_Grp_Serv),
                      int{r.Calories}, int{r.Food_Grp}, int{r.Cals_From_Carbs},
                      int{r.Cals_From_Prot}, int{r.Cals_From_Fat}, int(r.Palm_Rec_ID),
                      int(r.Palm_Rec_Attrib), Stamp(r.Last_Modified)) < 0)
    return 0;
  AddBlobParameter(r.Nutrients.GetData(), r.Nutrients.size());
  return ExecuteSQL("CZynDatabase::AddMealItem", sql);
}

BOOL CZynDatabase::StampAndAddMealItem(CMealItem& r) {
  r.Last_Modified = CTime::GetCurrentTime();
  return AddMealItem(r);
}

BOOL CZynDatabase::DeleteMealItems(const CTime& date) {
  CStatementText sql;
  if (FormatStatement(sql, "DELETE FROM [Meal_Item] WHERE ProfileID=%d AND Date=%f", ProfileD(),
                      OleDate(date)) < 0)
    return 0;
  return ExecuteSQL("CZynDatabase::DeleteMealItems", sql);
}

BOOL CZynDatabase::DeleteMealItemsAndLog(const CTime& date, const std::vector<DWORD>& ids) {
  if (!DeleteMealItems(date)) return 0;
  for (const DWORD id : ids) LogDeletion(kHotSyncMealItem, id);
  return 1;
}
