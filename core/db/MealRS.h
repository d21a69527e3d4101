// The recordsets of the Meal and Meal_Item tables. Every find reads the
// current profile's rows only (FindAllMealItems: every profile's), reads the
// first row into the caller's record and returns 1, or 0 (nothing read,
// recordset closed).
#pragma once

#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/ZynRecordset.h"
#include "platform/OleDateTime.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CMealRS : public CRecordsetOf<CMealRS, CMeal> {
 public:
  explicit CMealRS(CZynDatabase& database);

  // Every stored field from its column; the totals are left invalid.
  void ReadRow(CMeal& record) const;

  // All meals by Date; stays open for ReadMealByDateNext.
  BOOL FindFirstMeal(CMeal& record);
  // The meal at exactly this moment; closed afterwards.
  BOOL FindMealAtTime(const CTime& time, CMeal& record);
  BOOL FindExactMeal(const COleDateTime& date, CMeal& record);
  // Meals from 00:00:00 of the time's day, resp. of the date's calendar
  // day, by Date; stay open for ReadMealByDateNext.
  BOOL FindFirstMealFromDay(const CTime& time, CMeal& record);
  BOOL FindFirstMealFromDate(const COleDateTime& date, CMeal& record);
  BOOL ReadMealByDateNext(CMeal& record);

 private:
};

class CMealItemRS : public CRecordsetOf<CMealItemRS, CMealItem> {
 public:
  explicit CMealItemRS(CZynDatabase& database);

  // Every stored field from its column, then Points from the nutrients.
  void ReadRow(CMealItem& record) const;

  // Every profile's items by profile, Date and Item_Index.
  BOOL FindAllMealItems(CMealItem& record);
  // The items of the current profile's meal at this moment, in the order
  // the file holds them.
  BOOL FindMealItemsOnDate(const CTime& mealDate, CMealItem& record);
  // The items of the current profile's meals from `firstMeal` to `lastMeal`
  // (both meal moments, included) in one walk, by Date and Item_Index: each
  // meal's items in the order FindMealItemsOnDate gives them.
  BOOL FindMealItemsOfMeals(const CTime& firstMeal, const CTime& lastMeal, CMealItem& record);
  BOOL ReadMealItemNext(CMealItem& record);

 private:
};
