// The named-item record shared by the Typed_Name, Custom_Food and
// Typed_Name_Local tables, and BLOBEX, the byte array of every blob column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/WinTypes.h"

// A blob column's bytes. Equal when sizes and bytes are equal (two empty
// arrays are equal).
class BLOBEX : public std::vector<BYTE> {
 public:
  BLOBEX() = default;
  BLOBEX(const std::vector<BYTE>& bytes) : std::vector<BYTE>(bytes) {}
  BLOBEX(const BYTE* data, std::size_t size) : std::vector<BYTE>(data, data + size) {}
  virtual ~BLOBEX() = default;
  BLOBEX(const BLOBEX&) = default;
  BLOBEX(BLOBEX&&) = default;
  BLOBEX& operator=(const BLOBEX&) = default;
  BLOBEX& operator=(BLOBEX&&) = default;

  std::size_t GetSize() const { return size(); }
  // Grows with zero bytes or cuts.
  void SetSize(std::size_t n) { resize(n); }
  void RemoveAll() { clear(); }
  // Null when empty, so that an empty blob is bound as NULL.
  const BYTE* GetData() const { return empty() ? nullptr : data(); }
  BYTE* GetData() { return empty() ? nullptr : data(); }

  friend bool operator==(const BLOBEX& a, const BLOBEX& b) {
    return static_cast<const std::vector<BYTE>&>(a) == static_cast<const std::vector<BYTE>&>(b);
  }
};

// Name_Flags bits.
constexpr DWORD kNameFlagInUse = 0x04;        // clear = deleted
constexpr DWORD kCustomFieldList = 0x10;      // value chosen from the Notes list
constexpr DWORD kCustomFieldShowZero = 0x20;  // a value of 0 is shown

// Item types.
enum : WORD {
  kTypeActivity = 1,
  kTypeCourse = 2,
  kTypeExercise = 3,
  kTypeWorkoutType = 4,
  kTypeProfile = 7,
  kTypeCustomField = 8,
  kTypeDish = 10,
  kTypeCustomFood = 11,
  kTypeTrainingZones = 12,
  kTypeDietPlan = 13,
  kTypeFavouriteFoods = 22,
  kTypeFoodFilter = 23,
  kTypeDietGoals = 24,
  kTypeCustomFoodCategory = 25,
  kTypeActivityFilter = 27,
  kTypeMealSchedule = 28,
  kTypeGear = 29,
  kTypeConfiguration = 31,
  kTypeBloodMarker = 32,
};

class CTypedName {
 public:
  CTypedName();
  explicit CTypedName(WORD type);

  void Reset();
  // Non-zero when anything an editor saves differs: Id, Type, the flags and
  // data values, Name and Notes (case-sensitive) or the Blob bytes. Local,
  // Last_Modified and the handheld fields are not compared.
  BOOL IsDifferent(const CTypedName& other) const;
  BOOL IsActivity() const { return Type == kTypeActivity; }

  // An exercise's maximum weight: Blob starts with the 32-bit 1 and the
  // float, little-endian. 0 when Blob is shorter than 8 bytes.
  float GetMaxWeight() const;
  // Above 0 writes the layout (a longer Blob keeps its other bytes); 0 or
  // less empties Blob.
  void SetMaxWeight(float weight);

  // Appends the non-empty lines of Notes to items; the array's new size.
  int GetListItems(std::vector<std::string>& items) const;
  // A custom-field value as text under this definition.
  std::string FormatCustomFieldValue(float value) const;

  WORD Id = 0;
  WORD Type = 0;
  DWORD Name_Flags = 0;
  LONG Name_Data = 0;
  LONG Name_Data_Ex = 0;
  std::string Name;
  std::string Notes;
  std::string Local;
  BLOBEX Blob;
  CTime Last_Modified;
  DWORD Palm_Rec_ID = 0;
  DWORD Palm_Rec_Attrib = 0;
};

// Sort comparison by Name, ASCII letters without regard to case, other bytes
// as they are: < 0, 0, > 0.
int CompareTypedNamesByName(const CTypedName& a, const CTypedName& b);
