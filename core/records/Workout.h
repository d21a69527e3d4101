// One row of the Workout table: a training unit (or a workout template) of a
// profile at a date and time, with the files attached to it (heart-rate
// recording .hrm or raw .hrb, GPS track .gpb, GPS exchange track .gpbx).
//
// The packed form ("WORKOUT" clipboard data; with UTF-16 notes, routines in
// exchange files), little-endian, offsets from the start of the workout:
//   0 header size (120 when written), 4 Date (32-bit time), 8 Workout_Data,
//   12 Activity, 16 Duration, 20 Calories, 24 Fat, 28 Distance,
//   32 Distance_Unit, 36 Pace, 40 Pace_Unit, 42 Course, 44 HR, 46 Zone,
//   48 Pct, 52 Workout_Set_Count, 54 Exertion, 56 Rating (sign-extended);
//   from header 72: 60 HR_Min, 62 HR_Max, 64 Energy_Level, 66 Field_Int_1,
//   68 Field_Double_1; from 80: 72 Duration_Warmup, 76 Duration_Cooldown;
//   from 84: 80 Ascent; 84 zero; from 112: 88 Weather, 92 Field_Int_2,
//   94 Field_Int_3, 96 Field_Int_4, 100 Field_Double_2..4; from 120:
//   112 Gear_ID_1..4;
// then, at the header size, the notes (core/records/PackedText.h) and the packed
// sets (core/records/WorkoutSet.h). Bytes not named are reserved, written 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/WorkoutSet.h"
#include "core/text/Units.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;

// Workout_Data bits.
constexpr DWORD kWorkoutHrbFile = 0x00000004;       // raw heart-rate file (.hrb)
constexpr DWORD kWorkoutGpsFile = 0x00000010;       // GPS track (.gpb)
constexpr DWORD kWorkoutHrmNumberMask = 0x0000FF00; // number (1-99) of the day's .hrm file
constexpr DWORD kWorkoutTemplate = 0x00100000;      // a template, not a workout
constexpr DWORD kWorkoutGpbxFile = 0x01000000;      // GPS exchange track (.gpbx)
constexpr DWORD kWorkoutAttachedFilesMask = 0x0100FF14;
// The ascent's feet step (see SKeptHeight): 0 none, 1 to 5 the steps -2 to 2.
constexpr DWORD kWorkoutAscentFeetStepMask = 0x0E000000;
// The temperature's Fahrenheit step (see SKeptTemperature): 0 none, 1 a step
// of 1, 2 a step of -1, 3 a temperature of 0 °C (freezing, not none).
constexpr DWORD kWorkoutTemperatureStepMask = 0x30000000;

class CWorkout {
 public:
  static constexpr std::uint32_t kHeaderSize = 120;    // as written
  static constexpr std::uint32_t kMinHeaderSize = 60;  // below: rejected

  CWorkout();
  void Reset();

  // 1 when every stored field but ProfileId, Last_Modified and the handheld
  // fields is equal; a custom-field value counts only where its id is not 0.
  BOOL IsEqual(const CWorkout& other) const;
  // 1 when every field the user fills holds its reset value (Date, Activity
  // and Workout_Data's flags are not looked at; its ascent and temperature
  // steps are).
  BOOL IsEmpty() const;
  BOOL AreGearIdsEmpty() const;
  BOOL AreCustomFieldsEmpty() const;

  // The Rating column: (Energy_Level << 8) | (Rating & 0xFF).
  LONG GetRatingColumn() const;
  void SetRatingFromColumn(LONG column);
  // The temperature in Weather's top byte: whole degrees Celsius in either
  // unit system, signed; 0 none unless Workout_Data marks it freezing.
  int GetTemperature() const;
  // Puts `celsius` into Weather's top byte, held within -128..127, 0 none
  // (a file's), with no Fahrenheit step; the weather, wind and humidity
  // bytes stay.
  void SetTemperature(int celsius);
  // The temperature with what brings one typed in Fahrenheit back as typed
  // (kept in Workout_Data's bits, so Weather reads as it always did).
  SKeptTemperature GetKeptTemperature() const;
  void SetKeptTemperature(const SKeptTemperature& temperature);
  // The ascent with its feet step (Ascent holds the whole metres).
  SKeptHeight GetKeptAscent() const;
  void SetKeptAscent(const SKeptHeight& ascent);

  // Packed forms. At most min(Workout_Set_Count, sets.size()) sets are
  // packed, and that number is written as the count. GetPackedSize and
  // GetPackedSizeW are the bytes Pack and PackW append.
  std::size_t GetPackedSize(const std::vector<CWorkoutSet>& sets) const;
  std::size_t GetPackedSizeW(const std::vector<CWorkoutSet>& sets) const;
  void Pack(const std::vector<CWorkoutSet>& sets, CByteWriter& out) const;
  void PackW(const std::vector<CWorkoutSet>& sets, CByteWriter& out) const;
  std::vector<BYTE> Pack(const std::vector<CWorkoutSet>& sets) const;
  std::vector<BYTE> PackW(const std::vector<CWorkoutSet>& sets) const;

  // Read one packed workout with its sets at the reader's position. On
  // success the record and `sets` are replaced (ProfileId = the current
  // profile, the high half of Duration 0) and the reader stands after the
  // last set. Malformed data (header below 60 bytes or past the block, notes
  // past the block, sets that do not fit) gives false and changes neither
  // the record, nor `sets`, nor the reader's position.
  bool Unpack(CByteReader& in, std::vector<CWorkoutSet>& sets);
  bool UnpackW(CByteReader& in, std::vector<CWorkoutSet>& sets);
  BOOL Unpack(const BYTE* data, std::size_t size, std::vector<CWorkoutSet>& sets);
  BOOL UnpackW(const BYTE* data, std::size_t size, std::vector<CWorkoutSet>& sets);

  // The "WORKOUT" clipboard format: registered once for the process
  // (CopyToClipboard and PasteFromClipboard register it when nobody did).
  static void RegisterClipboardFormat();
  static UINT GetClipboardFormat();
  // 1 when the packed workout and its sets were placed on the clipboard.
  BOOL CopyToClipboard(const std::vector<CWorkoutSet>& sets) const;
  // 0, with the record and `sets` untouched, when the clipboard holds no
  // valid "WORKOUT" data. Else the pasted workout and sets, without the
  // attached-file bits (the files belong to the copied workout), and 1.
  BOOL PasteFromClipboard(std::vector<CWorkoutSet>& sets);

  // Attached files (core/records/WorkoutFiles.cpp). Paths are returned through
  // `path`; the results say whether the file was found.
  BOOL HasAttachedFiles() const;
  void ClearAttachedFiles();
  // 1: an .hrm number is set; else 2: the .hrb bit is set; else 0.
  int GetHeartRateFileKind() const;
  BOOL HasHeartRateFile() const;
  // Kind 0 .hrm, 1 .hrb (heart-rate year folder), 2 .gpb, 3 .gpbx (GPS
  // folder); whether the file exists. Other kinds: no path and 0.
  BOOL BuildAttachedFilePath(int kind, std::string& path) const;
  // The bare file name of that kind (kinds 0 and 1 in the heart-rate year
  // folder of the Date's year, 2 and 3 in the GPS folder); "" for another
  // kind or without a Date. Nothing is looked up or created.
  std::string AttachedFileName(int kind) const;
  // Kind 1 or 2 in the profile's data folder / year (the folder is created).
  BOOL GetProfileFilePath(int kind, std::string& path) const;
  // Kind 1 or 2 in the handheld synchronisation folder; the bare file name
  // and 0 when not found.
  BOOL GetHandheldSyncFilePath(int kind, std::string& path) const;
  BOOL GetHeartRateFilePath(std::string& path) const;
  BOOL GetGpsFilePath(std::string& path) const;
  BOOL GetGpbxFilePath(std::string& path) const;
  // Delete only files that their lookups found; a missing file is ignored.
  BOOL DeleteHeartRateFile() const;
  BOOL DeleteAttachedFiles() const;

  std::int16_t ProfileId = 0;
  CTime Date;
  DWORD Workout_Data = 0;
  CTimeSpan Duration;
  std::int16_t Activity = 0;  // activity typed-name id (user activities below 0)
  std::int16_t Calories = 0;
  float Fat = 0;
  float Distance = 0;
  std::int16_t Distance_Unit = -1;
  float Pace = 0;
  std::int16_t Pace_Unit = -1;
  std::int16_t Course = 0;
  std::int16_t Ascent = 0;  // whole metres, in either unit system (see GetKeptAscent)
  DWORD Weather = 0;  // bytes: weather, wind, humidity, temperature (see GetTemperature)
  DWORD Duration_Warmup = 0;
  DWORD Duration_Cooldown = 0;
  std::int16_t HR = 0;
  std::int16_t HR_Max = 0;
  std::int16_t HR_Min = 0;
  std::int16_t Zone = 0;
  float Pct = 0;
  std::int16_t Gear_ID_1 = 0;
  std::int16_t Gear_ID_2 = 0;
  std::int16_t Gear_ID_3 = 0;
  std::int16_t Gear_ID_4 = 0;
  std::int16_t Field_Int_1 = 0;  // custom-field ids
  std::int16_t Field_Int_2 = 0;
  std::int16_t Field_Int_3 = 0;
  std::int16_t Field_Int_4 = 0;
  float Field_Double_1 = 0;      // their values
  float Field_Double_2 = 0;
  float Field_Double_3 = 0;
  float Field_Double_4 = 0;
  std::int16_t Workout_Set_Count = 0;
  std::int16_t Exertion = -1;
  std::int8_t Rating = -1;  // bit 0x80: personal best
  BYTE Energy_Level = 0;
  std::string Notes;
  CTime Last_Modified;
  DWORD Palm_Rec_ID = 0;
  DWORD Palm_Rec_Attrib = 0;
};

// Whether a workout dated `date` has happened by `now`. Counts, totals and
// averages over a period up to now take only those: a workout planned for
// later, even later today, is not yet exercise. A list of a day's workouts
// still shows the planned ones.
bool HasWorkoutHappened(const CTime& date, const CTime& now);
