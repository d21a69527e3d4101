/*
 * Converts workouts with their sets to and from the packed form, compares them, keeps small values
 * inside shared bit fields, and moves workouts over the clipboard. The narrow and wide variants
 * share one packing and one unpacking template, which differ only in how the notes and sets are
 * stored. Unpacking builds a new workout and set list and hands them over after everything has
 * been read, so malformed data leaves the caller's objects alone. The writer, the header reader
 * and the size methods describe the same layout and have to change together.
 */
#include "core/records/Workout.h"

#include <algorithm>
#include <atomic>

#include "core/records/ByteStream.h"
#include "core/records/ClipboardHelpers.h"
#include "core/records/PackedText.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clipboard.h"

namespace {

// 0 means not registered yet; GetClipboardFormat registers the format when it sees that.
std::atomic<UINT> g_workoutFormat{0};

// The smallest packed set: a 32-byte header and an empty string.
constexpr std::size_t kMinPackedSetSize = CWorkoutSet::kMinHeaderSize + 4;

// Packing and both size methods take their number of sets from here, so they agree: a count of 5
// with 3 sets gives 3, and a negative count gives 0.
std::size_t PackedSetCount(const CWorkout& workout, const std::vector<CWorkoutSet>& sets) {
  // A count above the array's size packs only the sets that exist.
  const std::size_t count = workout.Workout_Set_Count > 0 ? workout.Workout_Set_Count : 0;
  return std::min(count, sets.size());
}

// The order of the writes is the format, as no field is tagged. The fixed part must add up to
// kHeaderSize, because the notes are expected directly after it.
template <bool Wide>
void PackWorkout(const CWorkout& w, const std::vector<CWorkoutSet>& sets, CByteWriter& out) {
  const std::size_t setCount = PackedSetCount(w, sets);
  out.WriteU32(CWorkout::kHeaderSize);
  // Only the low 32 bits are kept. The reader widens them as an unsigned number, so dates from
  // 1970 into 2106 come back unchanged.
  out.WriteU32(static_cast<std::uint32_t>(w.Date.GetTime()));
  out.WriteU32(w.Workout_Data);
  out.WriteI16(w.Activity);
  // Fills the gap after a 16-bit field so that the next 4-byte field starts at a multiple of 4:
  // Activity ends at 14 and Duration starts at 16.
  out.WriteZeros(2);
  out.WriteU32(static_cast<std::uint32_t>(w.Duration.GetTimeSpan()));
  out.WriteI16(w.Calories);
  out.WriteZeros(2);
  out.WriteF32(w.Fat);
  out.WriteF32(w.Distance);
  out.WriteI16(w.Distance_Unit);
  out.WriteZeros(2);
  out.WriteF32(w.Pace);
  out.WriteI16(w.Pace_Unit);
  out.WriteI16(w.Course);
  out.WriteI16(w.HR);
  out.WriteI16(w.Zone);
  out.WriteF32(w.Pct);
  // Writes the number of sets that really follow, not Workout_Set_Count, or the reader would look
  // for sets that are not there. It cannot exceed 32767, the largest value of that member, so the
  // cast loses nothing.
  out.WriteU16(static_cast<std::uint16_t>(setCount));
  out.WriteI16(w.Exertion);
  out.WriteI16(w.Rating);  // sign-extended
  out.WriteZeros(2);
  out.WriteI16(w.HR_Min);  // 60
  out.WriteI16(w.HR_Max);
  // One byte in the record but 16 bits in the packed form; the reader narrows it again.
  out.WriteU16(w.Energy_Level);
  out.WriteI16(w.Field_Int_1);
  out.WriteF32(w.Field_Double_1);
  out.WriteU32(w.Duration_Warmup);  // 72
  out.WriteU32(w.Duration_Cooldown);
  out.WriteI16(w.Ascent);  // 80
  // Two bytes fill up Ascent's slot and four are the reserved ones at 84, which brings Weather to
  // 88.
  out.WriteZeros(2 + 4);
  out.WriteU32(w.Weather);  // 88
  out.WriteI16(w.Field_Int_2);
  out.WriteI16(w.Field_Int_3);
  out.WriteI16(w.Field_Int_4);
  out.WriteZeros(2);
  out.WriteF32(w.Field_Double_2);  // 100
  out.WriteF32(w.Field_Double_3);
  out.WriteF32(w.Field_Double_4);
  out.WriteI16(w.Gear_ID_1);  // 112
  out.WriteI16(w.Gear_ID_2);
  out.WriteI16(w.Gear_ID_3);
  out.WriteI16(w.Gear_ID_4);
  if constexpr (Wide) {
    WritePackedStringW(out, w.Notes);
    for (std::size_t i = 0; i < setCount; ++i) sets[i].PackW(out);
  } else {
    WritePackedString(out, w.Notes);
    for (std::size_t i = 0; i < setCount; ++i) sets[i].Pack(out);
  }
}

// Reads the header fields present in `header` (exactly the header's bytes;
// every offset read lies below its size, so no read can fail).
void ReadWorkoutHeader(CByteReader header, CWorkout& w) {
  // The header's own size tells which groups of fields it holds. A group that is missing leaves
  // its members as the caller set them up, which for UnpackWorkout means the reset values.
  const std::size_t size = header.Size();
  std::uint32_t time = 0, duration = 0;
  std::int16_t rating = -1;
  // Steps over the header size. The reader was passed by value, so moving it here does not move
  // the caller's.
  header.Seek(4);
  header.ReadU32(time);
  header.ReadU32(w.Workout_Data);
  header.ReadI16(w.Activity);
  header.Skip(2);
  header.ReadU32(duration);
  header.ReadI16(w.Calories);
  header.Skip(2);
  header.ReadF32(w.Fat);
  header.ReadF32(w.Distance);
  header.ReadI16(w.Distance_Unit);
  header.Skip(2);
  header.ReadF32(w.Pace);
  header.ReadI16(w.Pace_Unit);
  header.ReadI16(w.Course);
  header.ReadI16(w.HR);
  header.ReadI16(w.Zone);
  header.ReadF32(w.Pct);
  header.ReadI16(w.Workout_Set_Count);
  header.ReadI16(w.Exertion);
  header.ReadI16(rating);
  w.Date = CTime(static_cast<std::int64_t>(time));
  w.Duration = CTimeSpan(duration);
  // Keeps the low byte, which undoes the sign extension: 0xFFFF becomes -1 again.
  w.Rating = static_cast<std::int8_t>(rating);
  // Each threshold is at or past the end of the last field in its group; here Field_Double_1 takes
  // up 68 to 71.
  if (size >= 72) {
    std::uint16_t energy = 0;
    header.Seek(60);
    header.ReadI16(w.HR_Min);
    header.ReadI16(w.HR_Max);
    header.ReadU16(energy);
    header.ReadI16(w.Field_Int_1);
    header.ReadF32(w.Field_Double_1);
    w.Energy_Level = static_cast<BYTE>(energy);
  }
  if (size >= 80) {
    header.Seek(72);
    header.ReadU32(w.Duration_Warmup);
    header.ReadU32(w.Duration_Cooldown);
  }
  if (size >= 84) {
    header.Seek(80);
    header.ReadI16(w.Ascent);
  }
  if (size >= 112) {
    header.Seek(88);
    header.ReadU32(w.Weather);
    header.ReadI16(w.Field_Int_2);
    header.ReadI16(w.Field_Int_3);
    header.ReadI16(w.Field_Int_4);
    // Jumps over the two padding bytes after Field_Int_4, which ends at 98.
    header.Seek(100);
    header.ReadF32(w.Field_Double_2);
    header.ReadF32(w.Field_Double_3);
    header.ReadF32(w.Field_Double_4);
  }
  // A longer header passes this test too; whatever it holds from offset 120 on is not read here.
  if (size >= CWorkout::kHeaderSize) {
    header.Seek(112);
    header.ReadI16(w.Gear_ID_1);
    header.ReadI16(w.Gear_ID_2);
    header.ReadI16(w.Gear_ID_3);
    header.ReadI16(w.Gear_ID_4);
  }
}

// Reads in the order of packing: header, notes, sets. Each part starts where the one before it
// ended, so none can be skipped or read early.
template <bool Wide>
bool UnpackWorkout(CByteReader& in, CWorkout& result, std::vector<CWorkoutSet>& resultSets) {
  CByteReader probe = in;
  CByteReader header(nullptr, 0);
  if (!probe.ReadSizedHeader(CWorkout::kMinHeaderSize, header)) return false;

  // A new workout, not `result`, so that fields absent from a short header get their reset values
  // and not those of the record being replaced.
  CWorkout workout;
  // The packed form has no profile, so the workout goes to the current one.
  workout.ProfileId = g_currentProfileId;
  ReadWorkoutHeader(header, workout);
  const bool notesRead =
      Wide ? ReadPackedStringW(probe, workout.Notes) : ReadPackedString(probe, workout.Notes);
  if (!notesRead) return false;

  // A count the remaining bytes cannot hold is refused before any set is
  // made, so a forged count costs nothing.
  if (workout.Workout_Set_Count < 0) return false;
  const std::size_t setCount = static_cast<std::size_t>(workout.Workout_Set_Count);
  // Dividing avoids an overflow that multiplying could bring. With a smallest set of 36 bytes, 100
  // remaining bytes allow a count of 2 at most.
  if (setCount > probe.Remaining() / kMinPackedSetSize) return false;
  std::vector<CWorkoutSet> sets(setCount);
  for (CWorkoutSet& set : sets) {
    if (!(Wide ? set.UnpackW(probe) : set.Unpack(probe))) return false;
  }
  // All reads have succeeded by now, so the record, the sets and the position change together.
  result = std::move(workout);
  resultSets = std::move(sets);
  in = probe;
  return true;
}

template <bool Wide>
BOOL UnpackBlock(CWorkout& workout, const BYTE* data, std::size_t size,
                 std::vector<CWorkoutSet>& sets) {
  CByteReader in(data, size);
  // The end position is not looked at, so a block with extra bytes after the last set still
  // unpacks.
  return UnpackWorkout<Wide>(in, workout, sets) ? TRUE : FALSE;
}

}  // namespace

CWorkout::CWorkout() = default;

// Takes the values from the member initialisers in the class, so a new member is reset without a
// change here. ProfileId and Last_Modified are reset as well.
void CWorkout::Reset() { *this = CWorkout(); }

BOOL CWorkout::IsEqual(const CWorkout& o) const {
  // Two unused slots with id 0 are equal even if they hold 3 and 7. For a used slot the floats
  // must match exactly.
  const auto customEqual = [](std::int16_t id, std::int16_t otherId, float value, float otherValue) {
    return id == otherId && (id == 0 || value == otherValue);
  };
  return Date == o.Date && Duration == o.Duration && Workout_Data == o.Workout_Data &&
         Activity == o.Activity && Calories == o.Calories && Fat == o.Fat &&
         Distance == o.Distance && Distance_Unit == o.Distance_Unit && Pace == o.Pace &&
         Pace_Unit == o.Pace_Unit && Course == o.Course && Ascent == o.Ascent &&
         Weather == o.Weather && Duration_Warmup == o.Duration_Warmup &&
         Duration_Cooldown == o.Duration_Cooldown && HR == o.HR && HR_Max == o.HR_Max &&
         HR_Min == o.HR_Min && Zone == o.Zone && Pct == o.Pct && Gear_ID_1 == o.Gear_ID_1 &&
         Gear_ID_2 == o.Gear_ID_2 && Gear_ID_3 == o.Gear_ID_3 && Gear_ID_4 == o.Gear_ID_4 &&
         Workout_Set_Count == o.Workout_Set_Count && Exertion == o.Exertion &&
         Rating == o.Rating && Energy_Level == o.Energy_Level && Notes == o.Notes &&
         customEqual(Field_Int_1, o.Field_Int_1, Field_Double_1, o.Field_Double_1) &&
         customEqual(Field_Int_2, o.Field_Int_2, Field_Double_2, o.Field_Double_2) &&
         customEqual(Field_Int_3, o.Field_Int_3, Field_Double_3, o.Field_Double_3) &&
         customEqual(Field_Int_4, o.Field_Int_4, Field_Double_4, o.Field_Double_4);
}

// Unset is not 0 for every field: the units, Exertion and Rating use -1. The step bits are tested
// because a temperature of 0 °C leaves Weather at 0 and shows only there.
BOOL CWorkout::IsEmpty() const {
  return Duration.GetTimeSpan() == 0 && Calories == 0 && Fat == 0 && Distance == 0 &&
         Distance_Unit == -1 && Pace == 0 && Pace_Unit == -1 && Course == 0 && Ascent == 0 &&
         Weather == 0 && (Workout_Data & (kWorkoutAscentFeetStepMask | kWorkoutTemperatureStepMask)) == 0 &&
         Duration_Warmup == 0 && Duration_Cooldown == 0 && HR == 0 &&
         HR_Max == 0 && HR_Min == 0 && Zone == 0 && Pct == 0 && Workout_Set_Count == 0 &&
         Exertion == -1 && Rating == -1 && Energy_Level == 0 && AreGearIdsEmpty() &&
         AreCustomFieldsEmpty() && Notes.empty();
}

BOOL CWorkout::AreGearIdsEmpty() const {
  return Gear_ID_1 == 0 && Gear_ID_2 == 0 && Gear_ID_3 == 0 && Gear_ID_4 == 0;
}

// Looks at the ids alone, since a value without an id does not count in IsEqual either.
BOOL CWorkout::AreCustomFieldsEmpty() const {
  return Field_Int_1 == 0 && Field_Int_2 == 0 && Field_Int_3 == 0 && Field_Int_4 == 0;
}

// Rating is signed, so without the mask a negative one would set all the bits above it and wipe
// out the energy level. Energy 3 with Rating -1 gives 0x3FF, or 1023.
LONG CWorkout::GetRatingColumn() const {
  return (static_cast<LONG>(Energy_Level) << 8) | (static_cast<LONG>(Rating) & 0xFF);
}

// The reverse of GetRatingColumn: 1023 gives Rating -1 and Energy_Level 3. Bits above the low 16
// are dropped.
void CWorkout::SetRatingFromColumn(LONG column) {
  Rating = static_cast<std::int8_t>(column & 0xFF);
  Energy_Level = static_cast<BYTE>((column >> 8) & 0xFF);
}

// The cast to a signed byte restores negative degrees: a top byte of 0xFB reads as -5.
int CWorkout::GetTemperature() const { return static_cast<std::int8_t>((Weather >> 24) & 0xFF); }

void CWorkout::SetTemperature(int celsius) {
  // Goes through the unsigned type so that the shift gets a plain byte: -5 becomes 0xFB, with no
  // sign bits above it.
  const auto byte = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(celsius, -128, 127)));
  Weather = (Weather & 0x00FFFFFFu) | (static_cast<DWORD>(byte) << 24);
  // The old step belonged to the old temperature. SetKeptTemperature relies on these bits being 0
  // when it adds its own code.
  Workout_Data &= ~kWorkoutTemperatureStepMask;
}

namespace {
// Both shifts must match the lowest bit of their masks in the header: 0x30000000 starts at bit 28
// and 0x0E000000 at bit 25.
constexpr int kTemperatureStepShift = 28;
constexpr int kAscentStepShift = 25;
}  // namespace

// Any code marks a temperature as present even at 0 degrees. Code 3 does just that and gives a
// step of 0, while code 2 gives -1.
SKeptTemperature CWorkout::GetKeptTemperature() const {
  const DWORD code = (Workout_Data & kWorkoutTemperatureStepMask) >> kTemperatureStepShift;
  const int celsius = GetTemperature();
  return {celsius != 0 || code != 0, celsius, code == 1 ? 1 : code == 2 ? -1 : 0};
}

void CWorkout::SetKeptTemperature(const SKeptTemperature& temperature) {
  // Must come before the code is set, because SetTemperature clears the step bits. An absent
  // temperature ends up as 0 with no code.
  SetTemperature(temperature.present ? temperature.celsius : 0);
  if (!temperature.present) return;
  // Code 3 is needed only for 0 degrees without a step, which would otherwise read as none; with a
  // step, code 1 or 2 already marks it. The test uses the stored, clamped value.
  const DWORD code = temperature.fahrenheitStep > 0   ? 1
                     : temperature.fahrenheitStep < 0 ? 2
                     : GetTemperature() == 0          ? 3
                                                      : 0;
  Workout_Data |= code << kTemperatureStepShift;
}

// Codes 1 to 5 become -2 to 2. Code 0 and the unused 6 and 7 give no step.
SKeptHeight CWorkout::GetKeptAscent() const {
  const DWORD code = (Workout_Data & kWorkoutAscentFeetStepMask) >> kAscentStepShift;
  return {Ascent, code >= 1 && code <= 5 ? static_cast<int>(code) - 3 : 0};
}

void CWorkout::SetKeptAscent(const SKeptHeight& ascent) {
  Ascent = static_cast<std::int16_t>(std::clamp(ascent.metres, -32768, 32767));
  Workout_Data &= ~kWorkoutAscentFeetStepMask;
  // Stored with 3 added, so -2 becomes 1 and 2 becomes 5. A step of 0 is left as code 0, and one
  // out of range is dropped while the metres stay.
  if (ascent.feetStep != 0 && ascent.feetStep >= -2 && ascent.feetStep <= 2)
    Workout_Data |= static_cast<DWORD>(ascent.feetStep + 3) << kAscentStepShift;
}

// Mirrors PackWorkout part by part: the fixed header, the notes, then the same sets.
std::size_t CWorkout::GetPackedSize(const std::vector<CWorkoutSet>& sets) const {
  std::size_t size = kHeaderSize + GetPackedStringSize(Notes);
  for (std::size_t i = 0, n = PackedSetCount(*this, sets); i < n; ++i) size += sets[i].GetPackedSize();
  return size;
}

std::size_t CWorkout::GetPackedSizeW(const std::vector<CWorkoutSet>& sets) const {
  std::size_t size = kHeaderSize + GetPackedStringSizeW(Notes);
  for (std::size_t i = 0, n = PackedSetCount(*this, sets); i < n; ++i) size += sets[i].GetPackedSizeW();
  return size;
}

void CWorkout::Pack(const std::vector<CWorkoutSet>& sets, CByteWriter& out) const {
  PackWorkout<false>(*this, sets, out);
}

void CWorkout::PackW(const std::vector<CWorkoutSet>& sets, CByteWriter& out) const {
  PackWorkout<true>(*this, sets, out);
}

std::vector<BYTE> CWorkout::Pack(const std::vector<CWorkoutSet>& sets) const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  Pack(sets, out);
  return bytes;
}

std::vector<BYTE> CWorkout::PackW(const std::vector<CWorkoutSet>& sets) const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  PackW(sets, out);
  return bytes;
}

bool CWorkout::Unpack(CByteReader& in, std::vector<CWorkoutSet>& sets) {
  return UnpackWorkout<false>(in, *this, sets);
}

bool CWorkout::UnpackW(CByteReader& in, std::vector<CWorkoutSet>& sets) {
  return UnpackWorkout<true>(in, *this, sets);
}

BOOL CWorkout::Unpack(const BYTE* data, std::size_t size, std::vector<CWorkoutSet>& sets) {
  return UnpackBlock<false>(*this, data, size, sets);
}

BOOL CWorkout::UnpackW(const BYTE* data, std::size_t size, std::vector<CWorkoutSet>& sets) {
  return UnpackBlock<true>(*this, data, size, sets);
}

void CWorkout::RegisterClipboardFormat() { g_workoutFormat = Clipboard().RegisterFormat("WORKOUT"); }

UINT CWorkout::GetClipboardFormat() {
  // As long as the stored value is 0, each call tries to register again.
  if (g_workoutFormat == 0) RegisterClipboardFormat();
  return g_workoutFormat;
}

BOOL CWorkout::CopyToClipboard(const std::vector<CWorkoutSet>& sets) const {
  // The clipboard gets the narrow form, which PasteFromClipboard reads with the matching Unpack.
  const std::vector<BYTE> bytes = Pack(sets);
  return CopyBytesToClipboard(bytes.size(), bytes.data(), GetClipboardFormat());
}

BOOL CWorkout::PasteFromClipboard(std::vector<CWorkoutSet>& sets) {
  std::vector<BYTE> block;
  if (!ReadClipboardBytes(GetClipboardFormat(), block)) return FALSE;
  if (!Unpack(block.data(), block.size(), sets)) return FALSE;
  // The files stay with the copied workout; the pasted one has none.
  Workout_Data &= ~kWorkoutAttachedFilesMask;
  return TRUE;
}

// A workout dated exactly `now` counts as happened.
bool HasWorkoutHappened(const CTime& date, const CTime& now) { return !(now < date); }
