// One row of the Workout_Set table: an exercise (strength training) or an
// interval of a workout, hung under the workout by profile and Date and
// ordered by Set_Index. A set holds up to five sub-sets, each a repetition
// count and a weight.
//
// The packed form travels inside a packed workout, alone on the clipboard
// under "WORKOUT_SET", and with UTF-16 notes in exchange files:
//   0 header size (96 when written), 4 Date (32-bit time), 8 ID,
//   10 Set_Index, 12 Sets, 14 count and 16 weight of sub-set 1 in headers
//   below 52 bytes (0 when written), 20 Weight_Unit, 24 Duration,
//   28 Recovery, 32 counts of sub-sets 1-4 (a byte each), 36 weights 1-4,
//   52 count of sub-set 5 (+3 zero bytes), 56 weight of sub-set 5 (+3 zero
//   floats), 72 Field_Int_2, 76 zero, 80 Field_Int_3, 84 Custom_Field_1,
//   86 Custom_Field_2, 88 Field_Double_5, 92 Field_Double_6;
// then, at the header size, the notes (see core/records/PackedText.h). Fields an
// older, shorter header lacks keep their reset values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;

// Field_Int_2 flags.
constexpr LONG kSetFlagTempo = 0x8;         // Field_Int_3 holds a tempo
constexpr LONG kSetFlagTimeBased = 0x4000;  // the set is time-based

class CWorkoutSet {
 public:
  static constexpr int kSubsetCount = 5;
  static constexpr std::uint32_t kHeaderSize = 96;     // as written
  static constexpr std::uint32_t kMinHeaderSize = 32;  // below: rejected

  CWorkoutSet();
  void Reset();

  // 1 when the five sub-sets, ID, Sets, Weight_Unit, Duration, Recovery, the
  // custom-field ids and Notes hold their reset values (Set_Index and the
  // flags are not looked at).
  BOOL IsEmpty() const;
  BOOL AreCustomFieldsEmpty() const;
  // Sub-set 0-4: weight x count when both are positive, the weight when only
  // it is, else the count.
  double GetSubsetVolume(int subset) const;
  // "Time-based", the tempo ("3-1-2"), "%d sec/rep" or "".
  std::string GetRepTimingText() const;

  // The Reps and Field_Int_1 columns: counts 1 and 2 in the low two bytes of
  // Reps, counts 3-5 in the low three bytes of Field_Int_1.
  LONG GetRepsColumn() const;
  LONG GetFieldInt1Column() const;
  void SetRepsFromColumns(LONG reps, LONG fieldInt1);

  // Packed forms: GetPackedSize is the bytes Pack appends (100 + the notes'
  // UTF-8 bytes rounded up to 4), GetPackedSizeW the bytes PackW appends
  // (100 + twice the notes' UTF-16 units, rounded up to 4).
  std::size_t GetPackedSize() const;
  std::size_t GetPackedSizeW() const;
  void Pack(CByteWriter& out) const;
  void PackW(CByteWriter& out) const;
  std::vector<BYTE> Pack() const;
  std::vector<BYTE> PackW() const;

  // Read one packed set at the reader's position. On success the set is
  // replaced (ProfileID = the current profile, the high halves of Duration
  // and Recovery 0) and the reader stands after it. On malformed data
  // (header below 32 bytes or past the block, notes past the block) false is
  // returned and neither the set nor the reader's position changes.
  bool Unpack(CByteReader& in);
  bool UnpackW(CByteReader& in);
  // The same over a block; `next` (optional) gets the offset after the set.
  BOOL Unpack(const BYTE* data, std::size_t size, std::size_t* next = nullptr);
  BOOL UnpackW(const BYTE* data, std::size_t size, std::size_t* next = nullptr);

  // The "WORKOUT_SET" clipboard format: registered once for the process
  // (CopyToClipboard and PasteFromClipboard register it when nobody did).
  static void RegisterClipboardFormat();
  static UINT GetClipboardFormat();
  // 1 when the packed set was placed on the clipboard.
  BOOL CopyToClipboard() const;
  // 0, with `set` untouched, when the clipboard holds no valid
  // "WORKOUT_SET" data; else `set` is the pasted set and 1 is returned.
  static BOOL PasteFromClipboard(CWorkoutSet& set);

  std::int16_t ProfileID = 0;
  CTime Date;
  std::int16_t Set_Index = -1;
  std::int16_t ID = 0;            // exercise (type 3) or workout-type (type 4) id
  LONG Field_Int_2 = 0;           // flags
  LONG Field_Int_3 = 0;           // tempo: one phase in seconds per byte
  WORD Sets = 0;
  std::array<BYTE, kSubsetCount> Reps{};      // repetition count per sub-set
  std::array<float, kSubsetCount> Weights{};  // weight per sub-set
  std::int16_t Weight_Unit = -1;
  CTimeSpan Duration;  // top byte of the low 32 bits: seconds per repetition
  CTimeSpan Recovery;
  std::string Notes;
  std::int16_t Custom_Field_1 = 0;
  std::int16_t Custom_Field_2 = 0;
  float Field_Double_5 = 0;
  float Field_Double_6 = 0;
  CTime Last_Modified;
  DWORD Palm_Rec_ID = 0;
  DWORD Palm_Rec_Attrib = 0;
};

// A lap (a set of a workout with laps) keeps its altitude and ascent in
// metres, whatever the profile's units, in weights 3 and 4, with their
// fraction (a file's 100 ft are 30.48 m, and read as 100 ft again); the
// one-byte counts 3 and 4 hold them rounded, held at 0-255 (rows written
// before the weights were used have only those, and weights of 0).
void SetLapHeights(CWorkoutSet& set, double altitude, double ascent);
// The lap's altitude and ascent in metres: the weight, or the byte of an
// older row.
double LapAltitudeMetres(const CWorkoutSet& set);
double LapAscentMetres(const CWorkoutSet& set);
// The same in whole metres.
int LapAltitudeOf(const CWorkoutSet& set);
int LapAscentOf(const CWorkoutSet& set);
// A lap from a file keeps Duration in whole seconds, rounded, and its length
// in hundredths of a second in the value of its first custom-field slot
// while that slot names no field, so that a running total of laps adds the
// file's lengths and is rounded once. Lengths beyond what the float holds
// whole are not kept.
void SetLapHundredths(CWorkoutSet& set, std::int64_t hundredths);
// The lap's length in hundredths: the kept one while it still rounds to
// Duration (a lap retyped since has its new whole seconds), else Duration.
std::int64_t LapHundredthsOf(const CWorkoutSet& set);
// Hundredths of a second in whole seconds, halves up.
std::int64_t RoundedHundredths(std::int64_t hundredths);
