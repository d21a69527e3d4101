/*
 * Turns a workout set into packed bytes and back, carries it over the clipboard, and keeps lap
 * values in fields of an ordinary set. The Pack and Unpack variants end in two templates, PackSet
 * and UnpackSet, whose Wide flag changes only how the notes are encoded. PackSet writes the header
 * front to back while ReadSetHeader seeks to fixed offsets, so a change of layout has to be made
 * in both. The lap functions at the end share sub-sets 3 and 4, Duration and the first
 * custom-field slot.
 */
#include "core/records/WorkoutSet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "core/records/ByteStream.h"
#include "core/records/ClipboardHelpers.h"
#include "core/records/PackedText.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clipboard.h"

namespace {

// 0 stands for not registered yet; GetClipboardFormat registers on first use.
std::atomic<UINT> g_setFormat{0};

// Header offsets of the packed form.
constexpr std::size_t kOldRepsOffset = 14;     // sub-set 1 in headers below 52
constexpr std::size_t kOldWeightOffset = 16;
constexpr std::size_t kRepsOffset = 32;        // sub-sets 1-4
constexpr std::size_t kSubset5Offset = 52;
constexpr std::size_t kWeight5Offset = 56;
// Also the smallest header size from which sub-set 5 is read.
constexpr std::size_t kFlagsOffset = 72;
constexpr std::size_t kTempoOffset = 80;
constexpr std::size_t kCustomOffset = 84;

std::uint32_t Low32(const CTimeSpan& span) { return static_cast<std::uint32_t>(span.GetTimeSpan()); }
std::uint32_t Low32(const CTime& time) { return static_cast<std::uint32_t>(time.GetTime()); }

// The order and width of these writes are the layout. They must add up to kHeaderSize, because
// readers look for the notes at the size written first and GetPackedSize counts on it.
template <bool Wide>
void PackSet(const CWorkoutSet& set, CByteWriter& out) {
  out.WriteU32(CWorkoutSet::kHeaderSize);
  out.WriteU32(Low32(set.Date));
  out.WriteI16(set.ID);
  out.WriteI16(set.Set_Index);
  out.WriteU16(set.Sets);
  out.WriteZeros(2 + 4);  // the oldest layout's sub-set 1
  out.WriteI16(set.Weight_Unit);
  out.WriteZeros(2);
  out.WriteU32(Low32(set.Duration));
  out.WriteU32(Low32(set.Recovery));
  for (int i = 0; i < 4; ++i) out.WriteU8(set.Reps[i]);
  for (int i = 0; i < 4; ++i) out.WriteF32(set.Weights[i]);
  out.WriteU8(set.Reps[4]);
  out.WriteZeros(3);
  out.WriteF32(set.Weights[4]);
  out.WriteZeros(3 * 4);
  out.WriteI32(set.Field_Int_2);
  out.WriteZeros(4);
  out.WriteI32(set.Field_Int_3);
  out.WriteI16(set.Custom_Field_1);
  out.WriteI16(set.Custom_Field_2);
  out.WriteF32(set.Field_Double_5);
  out.WriteF32(set.Field_Double_6);
  if constexpr (Wide)
    WritePackedStringW(out, set.Notes);
  else
    WritePackedString(out, set.Notes);
}

// Reads the header fields present in `header` (exactly the header's bytes;
// every offset read lies below its size, so no read can fail).
void ReadSetHeader(CByteReader header, CWorkoutSet& set) {
  const std::size_t size = header.Size();
  std::uint32_t time = 0, duration = 0, recovery = 0;
  header.Seek(4);
  header.ReadU32(time);
  header.ReadI16(set.ID);
  header.ReadI16(set.Set_Index);
  header.ReadU16(set.Sets);
  // Headers of 32 to 51 bytes hold a single sub-set here. In longer ones this slot is skipped,
  // since PackSet fills it with zeros.
  if (size < kSubset5Offset) {
    std::uint16_t reps = 0;
    header.Seek(kOldRepsOffset);
    header.ReadU16(reps);
    // The old count has 16 bits and only its low byte is kept, so 300 would become 44.
    set.Reps[0] = static_cast<BYTE>(reps);
    header.Seek(kOldWeightOffset);
    header.ReadF32(set.Weights[0]);
  }
  // The reader stands at 14 or at 20 here, depending on the branch above, so the position is set
  // afresh.
  header.Seek(20);
  header.ReadI16(set.Weight_Unit);
  header.Seek(24);
  header.ReadU32(duration);
  header.ReadU32(recovery);
  set.Date = CTime(static_cast<std::int64_t>(time));
  set.Duration = CTimeSpan(duration);
  set.Recovery = CTimeSpan(recovery);
  if (size >= kSubset5Offset) {
    header.Seek(kRepsOffset);
    for (int i = 0; i < 4; ++i) header.ReadU8(set.Reps[i]);
    for (int i = 0; i < 4; ++i) header.ReadF32(set.Weights[i]);
  }
  // Sub-set 5 ends at byte 60 but is taken only from headers of 72 bytes or more; a 60-byte header
  // leaves it at zero.
  if (size >= kFlagsOffset) {
    header.Seek(kSubset5Offset);
    header.ReadU8(set.Reps[4]);
    header.Seek(kWeight5Offset);
    header.ReadF32(set.Weights[4]);
  }
  // The + 4 makes sure the whole field lies inside the header: at 76 bytes the flags are read, but
  // the tempo needs 84.
  if (size >= kFlagsOffset + 4) {
    header.Seek(kFlagsOffset);
    header.ReadI32(set.Field_Int_2);
  }
  if (size >= kTempoOffset + 4) {
    header.Seek(kTempoOffset);
    header.ReadI32(set.Field_Int_3);
  }
  if (size >= CWorkoutSet::kHeaderSize) {
    header.Seek(kCustomOffset);
    header.ReadI16(set.Custom_Field_1);
    header.ReadI16(set.Custom_Field_2);
    header.ReadF32(set.Field_Double_5);
    header.ReadF32(set.Field_Double_6);
  }
}

// Works on a copy of the reader and on a fresh set, and assigns both only after the notes were
// read. A failure at any point therefore leaves the caller's set and position as they were.
template <bool Wide>
bool UnpackSet(CByteReader& in, CWorkoutSet& result) {
  CByteReader probe = in;
  CByteReader header(nullptr, 0);
  if (!probe.ReadSizedHeader(CWorkoutSet::kMinHeaderSize, header)) return false;

  CWorkoutSet set;
  // The packed form carries no profile, so the set joins the current one.
  set.ProfileID = g_currentProfileId;
  ReadSetHeader(header, set);
  const bool notesRead = Wide ? ReadPackedStringW(probe, set.Notes) : ReadPackedString(probe, set.Notes);
  if (!notesRead) return false;
  result = std::move(set);
  in = probe;
  return true;
}

// On failure next is not written.
template <bool Wide>
BOOL UnpackBlock(CWorkoutSet& set, const BYTE* data, std::size_t size, std::size_t* next) {
  CByteReader in(data, size);
  if (!UnpackSet<Wide>(in, set)) return FALSE;
  if (next) *next = in.Position();
  return TRUE;
}

}  // namespace

CWorkoutSet::CWorkoutSet() = default;

void CWorkoutSet::Reset() { *this = CWorkoutSet(); }

BOOL CWorkoutSet::IsEmpty() const {
  for (int i = 0; i < kSubsetCount; ++i)
    if (Reps[i] != 0 || Weights[i] != 0) return FALSE;
  return ID == 0 && Sets == 0 && Weight_Unit == -1 && Duration.GetTimeSpan() == 0 &&
         Recovery.GetTimeSpan() == 0 && AreCustomFieldsEmpty() && Notes.empty();
}

BOOL CWorkoutSet::AreCustomFieldsEmpty() const { return Custom_Field_1 == 0 && Custom_Field_2 == 0; }

// 50 x 8 gives 400, a weight of 50 with no count gives 50, and 12 repetitions without weight give
// 12. An index outside 0-4 gives 0.
double CWorkoutSet::GetSubsetVolume(int subset) const {
  if (subset < 0 || subset >= kSubsetCount) return 0;
  const double weight = Weights[subset];
  const int count = Reps[subset];
  if (weight > 0 && count > 0) return weight * count;
  if (weight > 0) return weight;
  return count;
}

// The first match wins: the time-based flag, then the tempo flag, then seconds per repetition from
// Duration.
std::string CWorkoutSet::GetRepTimingText() const {
  if (Field_Int_2 & kSetFlagTimeBased) return "Time-based";
  if (Field_Int_2 & kSetFlagTempo) {
    std::string text;
    const auto tempo = static_cast<std::uint32_t>(Field_Int_3);
    // Phases run from the top byte down and zero bytes are left out: 0x00030102 gives "3-1-2", and
    // a tempo of 0 gives an empty text.
    for (int byte = 3; byte >= 0; --byte) {
      const unsigned phase = (tempo >> (8 * byte)) & 0xFF;
      if (phase == 0) continue;
      if (!text.empty()) text += '-';
      text += std::to_string(phase);
    }
    return text;
  }
  const std::uint32_t duration = Low32(Duration);
  // True exactly when the top byte is not zero: 0x0500003C gives "5 sec/rep".
  if (duration > 0xFFFFFF) {
    char text[32];
    std::snprintf(text, sizeof text, "%d sec/rep", static_cast<int>(duration >> 24));
    return text;
  }
  return std::string();
}

// Counts 10 and 8 give 10 + 8 * 256 = 2058; SetRepsFromColumns takes them apart again.
LONG CWorkoutSet::GetRepsColumn() const { return Reps[0] | (Reps[1] << 8); }

LONG CWorkoutSet::GetFieldInt1Column() const { return Reps[2] | (Reps[3] << 8) | (Reps[4] << 16); }

void CWorkoutSet::SetRepsFromColumns(LONG reps, LONG fieldInt1) {
  Reps[0] = static_cast<BYTE>(reps);
  Reps[1] = static_cast<BYTE>(reps >> 8);
  Reps[2] = static_cast<BYTE>(fieldInt1);
  Reps[3] = static_cast<BYTE>(fieldInt1 >> 8);
  Reps[4] = static_cast<BYTE>(fieldInt1 >> 16);
}

std::size_t CWorkoutSet::GetPackedSize() const { return kHeaderSize + GetPackedStringSize(Notes); }

std::size_t CWorkoutSet::GetPackedSizeW() const { return kHeaderSize + GetPackedStringSizeW(Notes); }

void CWorkoutSet::Pack(CByteWriter& out) const { PackSet<false>(*this, out); }

void CWorkoutSet::PackW(CByteWriter& out) const { PackSet<true>(*this, out); }

std::vector<BYTE> CWorkoutSet::Pack() const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  Pack(out);
  return bytes;
}

std::vector<BYTE> CWorkoutSet::PackW() const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  PackW(out);
  return bytes;
}

bool CWorkoutSet::Unpack(CByteReader& in) { return UnpackSet<false>(in, *this); }

bool CWorkoutSet::UnpackW(CByteReader& in) { return UnpackSet<true>(in, *this); }

BOOL CWorkoutSet::Unpack(const BYTE* data, std::size_t size, std::size_t* next) {
  return UnpackBlock<false>(*this, data, size, next);
}

BOOL CWorkoutSet::UnpackW(const BYTE* data, std::size_t size, std::size_t* next) {
  return UnpackBlock<true>(*this, data, size, next);
}

void CWorkoutSet::RegisterClipboardFormat() {
  g_setFormat = Clipboard().RegisterFormat("WORKOUT_SET");
}

UINT CWorkoutSet::GetClipboardFormat() {
  if (g_setFormat == 0) RegisterClipboardFormat();
  return g_setFormat;
}

BOOL CWorkoutSet::CopyToClipboard() const {
  const std::vector<BYTE> bytes = Pack();
  return CopyBytesToClipboard(bytes.size(), bytes.data(), GetClipboardFormat());
}

BOOL CWorkoutSet::PasteFromClipboard(CWorkoutSet& set) {
  std::vector<BYTE> block;
  if (!ReadClipboardBytes(GetClipboardFormat(), block)) return FALSE;
  // Bytes after the set are ignored, as no end offset is asked for.
  return set.Unpack(block.data(), block.size());
}

void SetLapHeights(CWorkoutSet& set, double altitude, double ascent) {
  // Clamped before the cast, which would otherwise wrap: 300 m is held at 255 and -5 m at 0, while
  // the weights keep the real value.
  const auto byte = [](double metres) { return static_cast<BYTE>(std::clamp<long>(std::lround(metres), 0, 255)); };
  set.Reps[2] = byte(altitude);
  set.Reps[3] = byte(ascent);
  set.Weights[2] = static_cast<float>(altitude);
  set.Weights[3] = static_cast<float>(ascent);
}

// A weight of 0 falls back to the byte. For a lap written by SetLapHeights at 0 m the byte is 0
// too, so the answer is the same.
double LapAltitudeMetres(const CWorkoutSet& set) {
  return set.Weights[2] != 0 ? double{set.Weights[2]} : set.Reps[2];
}

double LapAscentMetres(const CWorkoutSet& set) {
  return set.Weights[3] != 0 ? double{set.Weights[3]} : set.Reps[3];
}

int LapAltitudeOf(const CWorkoutSet& set) { return static_cast<int>(std::lround(LapAltitudeMetres(set))); }

int LapAscentOf(const CWorkoutSet& set) { return static_cast<int>(std::lround(LapAscentMetres(set))); }

std::int64_t RoundedHundredths(std::int64_t hundredths) {
  const std::int64_t shifted = hundredths + 50;
  const std::int64_t seconds = shifted / 100;
  // Division truncates toward zero, so a negative remainder needs one second less. 150 gives 200 /
  // 100 = 2; -151 gives -101 / 100 = -1 with remainder -1, hence -2.
  return shifted % 100 < 0 ? seconds - 1 : seconds;
}

void SetLapHundredths(CWorkoutSet& set, std::int64_t hundredths) {
  // With a field named in the slot, the value belongs to that field and must not be overwritten.
  if (set.Custom_Field_1 != 0) return;
  // Up to 2^24 a float holds every whole number exactly. Longer lengths, like zero and negative
  // ones, are stored as 0, which LapHundredthsOf reads as nothing kept.
  constexpr std::int64_t kWholeInFloat = std::int64_t{1} << 24;
  set.Field_Double_5 = hundredths > 0 && hundredths <= kWholeInFloat ? static_cast<float>(hundredths) : 0.0f;
}

std::int64_t LapHundredthsOf(const CWorkoutSet& set) {
  const std::int64_t seconds = set.Duration.GetTotalSeconds();
  if (set.Custom_Field_1 == 0 && set.Field_Double_5 > 0) {
    const auto kept = static_cast<std::int64_t>(set.Field_Double_5);
    // The value counts only if it is whole and still agrees with Duration. 9050 rounds to 91 s and
    // is returned while Duration is 91; once Duration is changed to 95, the result is 9500.
    if (static_cast<float>(kept) == set.Field_Double_5 && RoundedHundredths(kept) == seconds) return kept;
  }
  return seconds * 100;
}
