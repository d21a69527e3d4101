/*
 * Runs the queries on the Meal and Meal_Item tables and copies their rows into records. A find
 * opens a statement and reads its first row; the matching next call goes on through the same open
 * query. Items belong to a meal through the profile and the meal's exact date and time. Most
 * queries are limited to the current profile, but FindAllMealItems covers all of them.
 */
#include "core/db/MealRS.h"

#include "core/system/TraceLog.h"

namespace {

// Equal to the number of columns CMealRS::ReadRow reads, so a column added to the table concerns
// both places.
constexpr int kMealColumns = 27;
// Likewise matched by the 16 columns read in CMealItemRS::ReadRow.
constexpr int kMealItemColumns = 16;

// Unsigned to suit the %u in the statements; -1 would be printed as 4294967295.
unsigned CurrentProfile() { return static_cast<unsigned>(g_currentProfileId); }

}  // namespace

// ---------------------------------------------------------------------------
// CMealRS

CMealRS::CMealRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kMealColumns);
}

void CMealRS::ReadRow(CMeal& r) const {
  ReadIntColumn("ProfileID", r.ProfileId);
  r.Date = ReadDateColumn("Date");
  r.Meal_Name = ReadTextColumn("Meal_Name");
  ReadIntColumn("Meal_Item_Count", r.Meal_Item_Count);
  ReadIntColumn("Type", r.Type);
  r.Starch = ReadFloatColumn("Starch");
  r.Protein = ReadFloatColumn("Protein");
  r.Fruit = ReadFloatColumn("Fruit");
  r.Vegetable = ReadFloatColumn("Vegetable");
  r.Dairy = ReadFloatColumn("Dairy");
  r.Fats = ReadFloatColumn("Fats");
  r.Water = ReadFloatColumn("Water");
  r.Other = ReadFloatColumn("Other");
  r.Extra = ReadFloatColumn("Extra");
  ReadIntColumn("Custom_Field_1", r.Custom_Field_1);
  ReadIntColumn("Custom_Field_2", r.Custom_Field_2);
  ReadIntColumn("Custom_Field_3", r.Custom_Field_3);
  ReadIntColumn("Custom_Field_4", r.Custom_Field_4);
  r.Custom_Value_1 = ReadFloatColumn("Custom_Value_1");
  r.Custom_Value_2 = ReadFloatColumn("Custom_Value_2");
  r.Custom_Value_3 = ReadFloatColumn("Custom_Value_3");
  r.Custom_Value_4 = ReadFloatColumn("Custom_Value_4");
  r.Notes = ReadTextColumn("Notes");
  ReadBlobColumn("Nutrients", r.Nutrients);
  r.Last_Modified = ReadLastModified();
  ReadIntColumn("Palm_Rec_Id", r.Palm_Rec_Id);
  ReadIntColumn("Palm_Rec_Attrib", r.Palm_Rec_Attrib);
  // Comes last, once the new values are in place: a record reused along a walk must not keep
  // totals worked out from the row before.
  r.InvalidateTotals();
}

BOOL CMealRS::FindFirstMeal(CMeal& record) {
  g_traceLog.Trace("CMealRS::FindFirstMeal\r\n");
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM Meal WHERE ProfileID=%u ORDER BY Date", CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

// Looks for a meal at precisely this time; FindFirstMealFromDay is the one for a whole day.
BOOL CMealRS::FindMealAtTime(const CTime& time, CMeal& record) {
  return FindExactMeal(COleDateTime(time), record);
}

// The date is written with six decimals and compared for equality, so a meal at 12:00 on day 45356
// is found only as 45356.500000.
BOOL CMealRS::FindExactMeal(const COleDateTime& date, CMeal& record) {
  g_traceLog.Trace("CMealRS::FindExactMeal\r\n");
  CStatementText sql;
  const int length = FormatStatement(sql, "SELECT * FROM Meal WHERE ProfileID=%u AND Date=%f",
                                     CurrentProfile(), static_cast<double>(date));
  return OpenAndRead(length, sql, record, true);
}

// An invalid time returns 0 without touching the record. A valid one may lie anywhere in the day,
// as the search starts at its midnight.
BOOL CMealRS::FindFirstMealFromDay(const CTime& time, CMeal& record) {
  if (!time.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  return FindFirstMealFromDate(COleDateTime(time), record);
}

// Cuts the date down to midnight and walks upwards from there. Given day 45356 at 18:30, it also
// finds that day's breakfast at 07:00. The walk has no upper bound, so a caller who wants one day
// must check each meal's date.
BOOL CMealRS::FindFirstMealFromDate(const COleDateTime& date, CMeal& record) {
  g_traceLog.Trace("CMealRS::FindFirstMealFromDate\r\n");
  const COleDateTime dayStart(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
  if (!date.IsValid() || !dayStart.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM Meal WHERE ProfileID=%u AND Date>=%f ORDER BY Date",
                      CurrentProfile(), static_cast<double>(dayStart));
  return OpenAndRead(length, sql, record, false);
}

// Gives the next later meal, since both walks above sort by ascending Date.
BOOL CMealRS::ReadMealByDateNext(CMeal& record) {
  g_traceLog.Trace("CMealRS::ReadMealByDateNext\r\n");
  return ReadNext(record);
}

// ---------------------------------------------------------------------------
// CMealItemRS

CMealItemRS::CMealItemRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kMealItemColumns);
}

void CMealItemRS::ReadRow(CMealItem& r) const {
  ReadIntColumn("ProfileID", r.ProfileId);
  r.Date = ReadDateColumn("Date");
  ReadIntColumn("Item_Index", r.Item_Index);
  ReadIntColumn("DBN_No", r.DBN_No);
  r.Serv_Qty = ReadFloatColumn("Serv_Qty");
  ReadIntColumn("Serv_Unit", r.Serv_Unit);
  r.Food_Grp_Serv = ReadFloatColumn("Food_Grp_Serv");
  ReadIntColumn("Calories", r.Calories);
  ReadIntColumn("Food_Grp", r.Food_Grp);
  ReadIntColumn("Cals_From_Carbs", r.Cals_From_Carbs);
  ReadIntColumn("Cals_From_Prot", r.Cals_From_Prot);
  ReadIntColumn("Cals_From_Fat", r.Cals_From_Fat);
  ReadBlobColumn("Nutrients", r.Nutrients);
  r.Last_Modified = ReadLastModified();
  ReadIntColumn("Palm_Rec_Id", r.Palm_Rec_ID);
  ReadIntColumn("Palm_Rec_Attrib", r.Palm_Rec_Attrib);
  // Points are not stored but computed, so this must follow the reading of Nutrients and Calories.
  r.Points = ComputeFoodPoints(r.Nutrients, r.Calories);
}

// The one query here without a profile condition. The sort order keeps the items of one meal next
// to each other, profile by profile.
BOOL CMealItemRS::FindAllMealItems(CMealItem& record) {
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM Meal_Item ORDER BY ProfileID, Date, Item_Index");
  return OpenAndRead(length, sql, record);
}

// Despite the name it takes the meal's exact time, not a day: items of an 08:00 meal are not
// returned for 12:00. The statement sets no order, so callers cannot rely on Item_Index rising.
BOOL CMealItemRS::FindMealItemsOnDate(const CTime& mealDate, CMealItem& record) {
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM Meal_Item WHERE ProfileID=%u AND Date=%f",
                      CurrentProfile(), static_cast<double>(COleDateTime(mealDate)));
  return OpenAndRead(length, sql, record);
}

// Reads the items of several meals in one query, including those of the first and last meal. The
// order by Date, then Item_Index, lets a caller match them to meals walked in ascending order.
BOOL CMealItemRS::FindMealItemsOfMeals(const CTime& firstMeal, const CTime& lastMeal,
                                       CMealItem& record) {
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Meal_Item WHERE ProfileID=%u AND Date>=%f AND Date<=%f ORDER BY Date, Item_Index",
      CurrentProfile(), static_cast<double>(COleDateTime(firstMeal)),
      static_cast<double>(COleDateTime(lastMeal)));
  return OpenAndRead(length, sql, record);
}

// Steps through the rows of the item query opened last, whichever of the three it was.
BOOL CMealItemRS::ReadMealItemNext(CMealItem& record) { return ReadNext(record); }
