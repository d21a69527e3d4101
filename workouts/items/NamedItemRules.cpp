/*
 * Translates courses and custom fields between their packed typed-name records and the values an
 * editor works with. The functions change only the record passed in; storing it is left to the
 * caller. SetCourseData writes just the distance layout flagged by kCourseDistanceEx, while
 * GetCourseDistance reads both layouts, so reading a course and writing it back converts an older
 * one. ReadCustomField and WriteCustomField mirror each other through SCustomFieldForm, with Notes
 * carrying a selection's values.
 */
#include "workouts/items/NamedItemRules.h"

#include <cmath>

double GetCourseDistance(const CTypedName& course) {
  if (course.Name_Flags & kCourseDistanceEx) return course.Name_Data_Ex / 1000.0;
  // The mask drops the unit and pace bits above the low word; 123 there reads as 12.3.
  return (static_cast<DWORD>(course.Name_Data) & 0xFFFF) / 10.0;
}

int GetCourseUnit(const CTypedName& course) { return (static_cast<DWORD>(course.Name_Data) >> 16) & 0xF; }

int GetCoursePace(const CTypedName& course) { return (static_cast<DWORD>(course.Name_Data) >> 20) & 0xF; }

void SetCourseData(CTypedName& course, double distance, int unit, int pace) {
  const DWORD data = (static_cast<DWORD>(unit & 0xF) | static_cast<DWORD>(pace & 0xF) << 4) << 16;
  course.Name_Data = static_cast<LONG>(data);
  // A tiny allowance so that 12.3 (12.2999...) keeps its 12300.
  const double scaled = distance * 1000.0;
  double whole = std::trunc(scaled + (scaled >= 0 ? 1e-6 : -1e-6));
  // Held within a LONG before the cast, because converting a double outside its range is
  // undefined.
  if (whole > 2147483647.0) whole = 2147483647.0;
  if (whole < 0) whole = 0;
  course.Name_Data_Ex = static_cast<LONG>(whole);
  course.Name_Flags |= kCourseDistanceEx;
}

double StepCourseDistance(double distance, int delta) {
  double next;
  if (std::abs(delta) < 100) {
    next = distance + delta / 100.0;
  } else {
    // Hundredths that stand for whole numbers: 12.999999 counts as 13.
    const double rounded = delta > 0 ? std::ceil(distance - 1e-9) : std::floor(distance + 1e-9);
    // Integer division leaves whole steps: 12.3 with 100 goes to 13 and then 14, with -100 to 12
    // and then 11.
    next = rounded + delta / 100;
  }
  next = std::round(next * 100.0) / 100.0;
  return next < 0 ? 0 : next;
}

std::vector<std::string> GetCustomFieldValues(const CTypedName& field) {
  std::vector<std::string> values;
  field.GetListItems(values);
  return values;
}

SCustomFieldForm ReadCustomField(const CTypedName& field) {
  SCustomFieldForm form;
  form.selection = (field.Name_Flags & kCustomFieldList) != 0;
  // The stored bit means "show zeros", so it is inverted here; a selection field reads as not
  // hiding them.
  form.hideZero = !form.selection && (field.Name_Flags & kCustomFieldShowZero) == 0;
  form.columns = (field.Name_Flags & kCustomFieldColumns) != 0;
  form.color = static_cast<COLORREF>(field.Name_Data_Ex);
  if (form.selection) form.values = GetCustomFieldValues(field);
  return form;
}

void WriteCustomField(CTypedName& field, const SCustomFieldForm& form) {
  if (form.selection) {
    field.Name_Flags |= kCustomFieldList;
    field.Notes.clear();
    for (const std::string& value : form.values) field.Notes += value + "\n";
  } else {
    field.Name_Flags &= ~kCustomFieldList;
    if (form.hideZero)
      field.Name_Flags &= ~kCustomFieldShowZero;
    else
      field.Name_Flags |= kCustomFieldShowZero;
    field.Notes.clear();
  }
  field.Name_Data_Ex = static_cast<LONG>(form.color);
  // Both chart bits are cleared first, so that changing the style cannot leave the two set
  // together.
  field.Name_Flags = (field.Name_Flags & ~(kCustomFieldColumns | kCustomFieldLine)) |
                     (form.columns ? kCustomFieldColumns : kCustomFieldLine);
}
