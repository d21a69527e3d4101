// The rules of the named-item editors that need no window: how a course
// keeps its distance and units in a typed name, how the course spin steps
// the distance, and how a custom field keeps its kind, chart style and
// selection values.
#pragma once

#include <string>
#include <vector>

#include "core/db/TypedName.h"

// A course's Name_Flags bit: the distance is in Name_Data_Ex (x 1000).
// Records of older versions keep it x 10 in the low word of Name_Data.
constexpr DWORD kCourseDistanceEx = 0x10;

// The course's distance in its unit: Name_Data_Ex / 1000 with 0x10, else
// the low word of Name_Data / 10.
double GetCourseDistance(const CTypedName& course);
int GetCourseUnit(const CTypedName& course);  // bits 16-19 of Name_Data
int GetCoursePace(const CTypedName& course);  // bits 20-23 of Name_Data
// Writes the course's form: Name_Data = (unit | pace << 4) << 16 (low word
// 0), Name_Data_Ex = distance x 1000 truncated, Name_Flags | 0x10.
void SetCourseData(CTypedName& course, double distance, int unit, int pace);

// One step of the course spin: delta in hundredths. Below 100 (either way)
// the distance moves by delta / 100; from 100 it first goes to a whole
// number (up for a positive delta, down otherwise) and moves by whole
// numbers. Never below 0.
double StepCourseDistance(double distance, int delta);

// Custom fields (Type 8): Name_Flags bits beside the in-use flag.
constexpr DWORD kCustomFieldColumns = 0x40;  // charted as clustered columns
constexpr DWORD kCustomFieldLine = 0x80;     // charted as a line with markers

// The selection values of a custom field, in order (Notes' non-empty lines).
std::vector<std::string> GetCustomFieldValues(const CTypedName& field);

struct SCustomFieldForm {
  bool selection = false;           // a choice among values, else a number
  bool hideZero = false;            // a number field: "Do not display if 0"
  bool columns = true;              // clustered columns, else a line
  COLORREF color = 0xFF0000;
  std::vector<std::string> values;  // a selection field's values
};

// The form as the editor shows a stored field.
SCustomFieldForm ReadCustomField(const CTypedName& field);
// Writes the form into the field: the kind (0x10), the zero rule (0x20, for
// numbers only), exactly one of 0x40 and 0x80, the colour in Name_Data_Ex
// and Notes (each value followed by "\n"; empty for a number field).
void WriteCustomField(CTypedName& field, const SCustomFieldForm& form);
