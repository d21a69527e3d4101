// The health record: one row of the Health table (weight, body fat, intake,
// blood pressure, mood, sleep, activity level, resting heart rate, custom
// fields, notes, blood markers and body measurements at a date and time),
// and its recordset CHealthRS. Writes are CZynDatabase's (AddHealth ...).
//
// The packed form ("HEALTH" clipboard data), little-endian: 0 header size
// (64 when written), 4 Date (32-bit time), 8 Health_Data, 12 Weight,
// 16 Body_Fat (floats), 20 Calorie_Intake, 22 BP_Systolic, 24 BP_Diastolic,
// 26 Mood, 28 Activity_Level, 30 BPM, 32 Polar_OwnIndex, 34 Sleep,
// 36 Sleep_Hours, 38 Field_Int_1..4 (16-bit each), 46 two zero bytes,
// 48 Field_Double_1..4 (floats); then, at the header size, Blood_Markers and
// Body_Measurements (each a 32-bit length and the bytes padded to 4) and
// Notes (core/records/PackedText.h). ProfileId, Last_Modified and the
// handheld fields are not packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/db/ZynRecordset.h"
#include "platform/OleDateTime.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

// Health_Data bits. Bits 16-31 hold the weight as entered (the editor's);
// the record stores them unchanged.
inline constexpr DWORD kHealthSleepCurrentForm = 0x1;  // Sleep and Sleep_Hours are separate
inline constexpr DWORD kHealthIntakeEntered = 0x2;     // intake counts even when ignored

class CHealth {
 public:
  static constexpr std::uint32_t kHeaderSize = 64;  // as written; smaller is rejected

  // The members below start at the reset values.
  CHealth() = default;

  // Health_Data 1; Sleep, Mood and Activity_Level -1; the rest 0 or empty.
  void Reset();
  // 1 when everything the user enters is equal: Date, Health_Data, the
  // sleep pair, Mood, Activity_Level, BPM, Polar_OwnIndex, Weight, Body_Fat,
  // Calorie_Intake, both pressures, the custom fields (a value only where
  // its id is set), both blobs and Notes. ProfileId, Last_Modified and the
  // handheld fields are not compared.
  BOOL IsEqual(const CHealth& other) const;
  // 1 when nothing has been entered. With ignoreIntake non-zero an intake
  // counts only when Health_Data has kHealthIntakeEntered.
  BOOL IsEmpty(BOOL ignoreIntake) const;
  BOOL AreCustomFieldsEmpty() const;
  // Packs the weight as the user entered it into Health_Data: bits 0-15 are
  // kept, bits 16-30 take the weight x 10 rounded half away from zero
  // (clamped to 0-32767), bit 31 is set when it was entered in kilograms.
  void SetEnteredWeight(float weight, BOOL kilograms);

  // The packed form (see above).
  std::vector<BYTE> Pack() const;
  // Reads a packed record into this one, its ProfileId the current
  // profile's; malformed data gives 0 and changes nothing.
  BOOL Unpack(const BYTE* data, std::size_t size);

  // Registers "HEALTH" (once per process; GetClipboardFormat registers it
  // when nobody has yet).
  static void RegisterClipboardFormat();
  static UINT GetClipboardFormat();
  // 1 when the packed record was put on the clipboard.
  BOOL CopyToClipboard() const;
  // 0 without "HEALTH" data or with data that does not unpack.
  BOOL PasteFromClipboard();

  std::int16_t ProfileId = 0;
  CTime Date;
  DWORD Health_Data = kHealthSleepCurrentForm;
  float Weight = 0.0f;  // kg
  float Body_Fat = 0.0f;
  WORD Calorie_Intake = 0;
  WORD BP_Systolic = 0;
  WORD BP_Diastolic = 0;
  std::int16_t Mood = -1;
  std::int16_t Activity_Level = -1;
  WORD BPM = 0;
  WORD Polar_OwnIndex = 0;
  std::int16_t Field_Int_1 = 0;  // custom-field ids, 0 = unused slot
  std::int16_t Field_Int_2 = 0;
  std::int16_t Field_Int_3 = 0;
  std::int16_t Field_Int_4 = 0;
  float Field_Double_1 = 0.0f;
  float Field_Double_2 = 0.0f;
  float Field_Double_3 = 0.0f;
  float Field_Double_4 = 0.0f;
  std::string Notes;
  BLOBEX Blood_Markers;
  BLOBEX Body_Measurements;
  CTime Last_Modified;
  DWORD Palm_Rec_ID = 0;
  DWORD Palm_Rec_Attrib = 0;
  // Sleep quality, -1 = none, else 0-254. Rows of the older form packed the
  // quality in the low byte and the hours in the second byte.
  std::int16_t Sleep = -1;
  // Sleep duration in minutes (the Sleep_Hours column).
  std::int16_t Sleep_Hours = 0;
};

// The blood-pressure class: -1 when a value lies outside 30-250, else
// 4 severe, 3 high, 2 elevated, 0 low, 1 normal.
int GetBloodPressureCategory(int systolic, int diastolic);

// The recordset of the Health table. Every find reads the current
// profile's rows only, reads the first row into the caller's record and
// returns 1, or 0 (nothing read, recordset closed).
class CHealthRS : public CRecordsetOf<CHealthRS, CHealth> {
 public:
  explicit CHealthRS(CZynDatabase& database);

  // Fills the record from the current row and brings an older-form sleep
  // into the current form.
  void ReadRow(CHealth& record) const;

  // All rows by Date; stays open for ReadHealthByDateNext.
  BOOL FindFirstHealth(CHealth& record);
  // The row at exactly this moment; closed afterwards.
  BOOL FindHealthAtTime(const CTime& time, CHealth& record);
  BOOL FindHealthOnDate(const COleDateTime& date, CHealth& record);
  // Rows from 00:00:00 of the time's day on; 0 when the day cannot be
  // taken from the time. Stays open for ReadHealthByDateNext.
  BOOL FindFirstHealthFromDay(const CTime& time, CHealth& record);
  // Rows from 00:00:00 of the date's calendar day on, by Date.
  BOOL FindFirstHealthFromDate(const COleDateTime& date, CHealth& record);
  // Rows up to 23:59:59 of the time's day, newest first; stays open for
  // FindPrevHealthByDate.
  BOOL FindHealthUpToDate(const CTime& time, CHealth& record);
  // All rows newest first; stays open for FindPrevHealthByDate.
  BOOL FindLastHealthByDate(CHealth& record);

  // The next row of the open walk (in the walk's order).
  BOOL ReadHealthByDateNext(CHealth& record);
  BOOL FindPrevHealthByDate(CHealth& record);

 private:
};
