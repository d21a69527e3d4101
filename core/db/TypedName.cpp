/*
 * Holds one named item in memory and turns its packed parts into usable values. Notes doubles as a
 * newline-separated choice list, and Blob can carry a weight in a fixed byte layout. Formatting a
 * custom-field value goes through the flags first, then either the Notes list or a plain number.
 * The name comparison stands apart and gives a sort order.
 */
#include "core/db/TypedName.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace {

constexpr std::size_t kMaxWeightSize = 8;

DWORD ReadLe32(const BYTE* p) {
  return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void WriteLe32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

}  // namespace

CTypedName::CTypedName() { Reset(); }

CTypedName::CTypedName(WORD type) {
  Reset();
  Type = type;
}

void CTypedName::Reset() {
  Id = 0;
  Type = 0;
  Name_Flags = 0;
  Name_Data = 0;
  Name_Data_Ex = 0;
  Name.clear();
  Notes.clear();
  Local.clear();
  Blob.RemoveAll();
  Last_Modified = CTime(0);
  Palm_Rec_ID = 0;
  Palm_Rec_Attrib = 0;
}

BOOL CTypedName::IsDifferent(const CTypedName& o) const {
  return Id != o.Id || Type != o.Type || Name_Flags != o.Name_Flags || Name_Data != o.Name_Data ||
         Name_Data_Ex != o.Name_Data_Ex || Name != o.Name || Notes != o.Notes || !(Blob == o.Blob);
}

float CTypedName::GetMaxWeight() const {
  if (Blob.size() < kMaxWeightSize) return 0.0f;
  return std::bit_cast<float>(ReadLe32(Blob.data() + 4));
}

void CTypedName::SetMaxWeight(float weight) {
  // Written as a negated test so that NaN also ends here and empties Blob.
  if (!(weight > 0.0f)) {
    Blob.RemoveAll();
    return;
  }
  if (Blob.size() < kMaxWeightSize) Blob.SetSize(kMaxWeightSize);
  WriteLe32(Blob.data(), 1);
  WriteLe32(Blob.data() + 4, std::bit_cast<DWORD>(weight));
}

int CTypedName::GetListItems(std::vector<std::string>& items) const {
  std::size_t start = 0;
  // "a\n\nb" appends "a" and "b". Without a final newline, end becomes the size, so start passes
  // it and the loop stops.
  while (start <= Notes.size()) {
    std::size_t end = Notes.find('\n', start);
    if (end == std::string::npos) end = Notes.size();
    if (end > start) items.push_back(Notes.substr(start, end - start));
    start = end + 1;
  }
  return static_cast<int>(items.size());
}

std::string CTypedName::FormatCustomFieldValue(float value) const {
  if (!(Name_Flags & kNameFlagInUse)) return {};
  if (Name_Flags & kCustomFieldList) {
    std::vector<std::string> items;
    const int count = GetListItems(items);
    // The range test comes first so that a NaN or huge value never reaches
    // the integer conversion.
    if (!(value >= 1.0f && value < static_cast<float>(count) + 1.0f)) return {};
    return items[static_cast<std::size_t>(static_cast<int>(value) - 1)];
  }
  if (value == 0.0f && !(Name_Flags & kCustomFieldShowZero)) return {};
  // "%g" with a point whatever the process locale.
  char text[32];
  // Six significant digits hide the widening error: 69.6f, widened to 69.59999847, prints as 69.6.
  const auto r = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                               std::chars_format::general, 6);
  return std::string(text, r.ptr);
}

int CompareTypedNamesByName(const CTypedName& a, const CTypedName& b) {
  const std::size_t n = std::min(a.Name.size(), b.Name.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = FoldAscii(static_cast<unsigned char>(a.Name[i]));
    const unsigned char cb = FoldAscii(static_cast<unsigned char>(b.Name[i]));
    // Compared as unsigned, bytes from 0x80 up sort after every ASCII letter.
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.Name.size() == b.Name.size()) return 0;
  return a.Name.size() < b.Name.size() ? -1 : 1;
}
