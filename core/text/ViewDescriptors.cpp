#include "core/text/ViewDescriptors.h"

DWORD PackViewType(int section, int kind, std::int16_t param) {
  return (static_cast<DWORD>(section & 0xFF) << 24) | (static_cast<DWORD>(kind & 0xFF) << 16) |
         static_cast<DWORD>(static_cast<std::uint16_t>(param));
}

void UnpackViewType(DWORD type, std::int32_t& section, std::int32_t& kind, std::int16_t& param) {
  section = static_cast<std::int32_t>((type >> 24) & 0xFF);
  kind = static_cast<std::int32_t>((type >> 16) & 0xFF);
  param = static_cast<std::int16_t>(static_cast<std::uint16_t>(type & 0xFFFF));
}

bool IsSameChart(const SCHARTINFO& a, const SCHARTINFO& b) {
  if (a.nSection != b.nSection || a.nChart != b.nChart) return false;
  const int kind = a.nChart;
  if (kind == 7 || kind == 25 || kind == 26 || kind == 27)
    return a.nCustomFieldId == b.nCustomFieldId;
  return true;
}
