// The advanced workout filter: up to three conditions on workout fields,
// combined with "all" or "any", on top of (or instead of) the activity
// filter. The report and chart catalogue views keep one block each in memory
// (it is never stored) and copy it as 88 raw bytes; the test below is what
// their views apply to every workout. The block's padding bytes are not part
// of its value: compare blocks with IsSameAdvFilter, field by field.
#pragma once

#include <cstddef>
#include <cstdint>

class CWorkout;
class CZynDoc;

// Field codes of a condition. A custom field is kAdvFieldCustom | its
// typed-name Id (negative as int; the low 16 bits are the Id).
constexpr int kAdvFieldNone = 0;
constexpr int kAdvFieldActivity = 1;
constexpr int kAdvFieldWorkoutType = 3;
constexpr int kAdvFieldDuration = 4;
constexpr int kAdvFieldDistance = 5;
constexpr int kAdvFieldCourse = 6;
constexpr int kAdvFieldAverageHR = 7;
constexpr int kAdvFieldMaximumHR = 8;
constexpr int kAdvFieldExertion = 9;
constexpr int kAdvFieldRating = 10;
constexpr int kAdvFieldEnergy = 11;
constexpr int kAdvFieldCustom = static_cast<int>(0x80000000u);

constexpr int MakeAdvCustomField(int id) { return kAdvFieldCustom | (id & 0xFFFF); }
constexpr bool IsAdvCustomField(int field) { return field < 0; }
constexpr int GetAdvCustomFieldId(int field) { return field & 0xFFFF; }

// Criteria codes. List fields offer only Is and Is not.
constexpr int kAdvCriteriaIs = 0;
constexpr int kAdvCriteriaIsNot = 1;
constexpr int kAdvCriteriaLess = 2;
constexpr int kAdvCriteriaLessOrEqual = 3;
constexpr int kAdvCriteriaMore = 4;
constexpr int kAdvCriteriaMoreOrEqual = 5;

constexpr int kAdvFilterRows = 3;

// One condition. The value: Activity a custom activity's Id or minus a
// built-in activity's number; Workout type, Exertion, Rating and Energy the
// list index; Duration seconds; Course the course's Id; a selection custom
// field its entry index + 1; the numeric fields the number.
struct SADVFILTERCOND {
  int bEmpty = 1;  // 1: the row holds no condition
  int nField = kAdvFieldNone;
  int nCriteria = kAdvCriteriaIs;
  double dValue = 0;
};

struct SADVFILTER {
  int bMatchAll = 1;              // 1: every condition; 0: at least one
  int bOnlyWithValues = 1;        // 1: a field the workout leaves empty fails
  int bIgnoreActivityFilter = 0;  // 1: the activity filter is not applied
  int nConditions = 0;            // conditions in use; only 0 or not is read
  SADVFILTERCOND aCond[kAdvFilterRows];
};

static_assert(sizeof(SADVFILTERCOND) == 24, "a filter condition is 24 bytes");
static_assert(sizeof(SADVFILTER) == 88, "the filter block is copied as 88 raw bytes");
static_assert(offsetof(SADVFILTER, aCond) == 16, "conditions start at 16");
static_assert(offsetof(SADVFILTERCOND, dValue) == 16, "a condition's value is at +16");

// 1 when the workout passes the filter, else 0. The document answers the
// activity filter.
int MatchWorkoutFilter(CZynDoc* doc, const CWorkout& workout, const SADVFILTER& filter);

// Field-by-field equality (the padding is not compared).
bool IsSameAdvFilter(const SADVFILTER& a, const SADVFILTER& b);
