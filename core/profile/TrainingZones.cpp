#include "core/profile/TrainingZones.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "core/text/Colors.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedName.h"

namespace {

constexpr std::array<COLORREF, kPaletteSize> kZonePalette = {
    RGB(255, 255, 192), RGB(255, 255, 153), RGB(208, 255, 128), RGB(153, 255, 153),
    RGB(128, 255, 204), RGB(153, 204, 255), RGB(80, 153, 255),  RGB(255, 153, 204),
    RGB(255, 80, 153),  RGB(255, 51, 0),
};

struct DefaultZone {
  const char* name;
  int percent;
};
// Lowest first. Zones already stored keep the names they were stored with
// (older rows spell the fifth "Exausting"); new ones get these.
constexpr std::array<DefaultZone, 5> kDefaultZones = {{
    {"Recovery", 55},
    {"Moderate", 65},
    {"Sustained", 75},
    {"Strenuous", 85},
    {"Exhausting", 92},
}};

// The product is held in single precision before rounding, as the stored
// limits always were (65 % of 190 is 124 this way, 123 computed in float).
int RoundProduct(double product) { return RoundFloatToInt(static_cast<float>(product)); }

}  // namespace

COLORREF GetZonePaletteColor(int index) {
  return kZonePalette[static_cast<std::size_t>(std::clamp(index, 0, kPaletteSize - 1))];
}

std::vector<int> ComputeZonePaletteIndexes(int count) {
  std::vector<int> indexes;
  if (count < 1 || count > kMaxTrainingZones) return indexes;
  const float step = 10.0f / static_cast<float>(count);
  float position = static_cast<float>((10 / count) / 2);
  for (int i = 0; i < count - 1; ++i) {
    indexes.push_back(std::clamp(RoundFloatToInt(position), 0, kPaletteSize - 1));
    position += step;
  }
  indexes.push_back(kPaletteSize - 1);
  return indexes;
}

std::vector<COLORREF> ComputeZoneColors(int count) {
  std::vector<COLORREF> colors;
  for (int index : ComputeZonePaletteIndexes(count)) colors.push_back(GetZonePaletteColor(index));
  return colors;
}

COLORREF GetEffortColor(int level) { return GetZonePaletteColor(2 * std::clamp(level, 1, 5) - 1); }

void CTrainingZones::SetZoneCount(int count) {
  if (count < 0 || count > kMaxTrainingZones) return;
  const auto wanted = static_cast<std::size_t>(count);
  if (m_zones.size() == wanted) return;
  // New zones appear, and surplus zones go, at the bottom of the range.
  if (m_zones.size() < wanted)
    m_zones.insert(m_zones.begin(), wanted - m_zones.size(), STRAININGZONE{});
  else
    m_zones.erase(m_zones.begin(),
                  m_zones.begin() + static_cast<std::ptrdiff_t>(m_zones.size() - wanted));
  const std::vector<COLORREF> colors = ComputeZoneColors(count);
  for (std::size_t i = 0; i < m_zones.size(); ++i) m_zones[i].clrZone = colors[i];
}

BOOL CTrainingZones::ReadRecord(const CTypedName& row) {
  // A damaged count would empty or blow up the set; nothing writes more
  // than ten zones.
  const LONG count = row.Name_Data;
  if (count < 1 || count > kMaxTrainingZones) return FALSE;
  SetZoneCount(static_cast<int>(count));
  const auto ex = static_cast<std::uint32_t>(row.Name_Data_Ex);
  m_nMethod = static_cast<int>(ex >> 16);
  m_nParameter = static_cast<int>(ex & 0xFFFF);

  const std::string& text = row.Notes;
  if (text.empty() || text[0] != '"') return FALSE;

  // Entries run from the top zone down: "name",percent, with quotes in the
  // name doubled. A short or damaged text leaves the remaining zones as
  // they are; the text is never read past its end.
  std::size_t pos = 0;
  const std::size_t end = text.size();
  for (int i = static_cast<int>(count) - 1; i >= 0 && pos < end; --i) {
    STRAININGZONE& zone = m_zones[static_cast<std::size_t>(i)];
    ++pos;  // opening quote
    std::string name;
    while (pos < end) {
      if (text[pos] == '"') {
        if (pos + 1 < end && text[pos + 1] == '"') {
          name += '"';
          pos += 2;
          continue;
        }
        break;
      }
      name += text[pos++];
    }
    zone.strName = std::move(name);
    pos = std::min(end, pos + 2);  // closing quote and comma
    if (pos >= end) break;
    const char* start = text.c_str() + pos;
    char* stop = nullptr;
    const double value = std::strtod(start, &stop);
    zone.nPercent = RoundFloatToInt(static_cast<float>(value));
    pos += static_cast<std::size_t>(stop - start);
    pos = std::min(end, pos + 1);  // comma
  }
  return TRUE;
}

BOOL CTrainingZones::WriteRecord(CTypedName& row) const {
  row.Name_Data = static_cast<LONG>(m_zones.size());
  row.Name_Data_Ex = static_cast<LONG>((static_cast<std::uint32_t>(m_nMethod) << 16) |
                                       (static_cast<std::uint32_t>(m_nParameter) & 0xFFFF));
  std::string notes;
  for (auto zone = m_zones.rbegin(); zone != m_zones.rend(); ++zone) {
    notes += '"';
    for (char c : zone->strName) {
      if (c == '"') notes += '"';
      notes += c;
    }
    notes += "\",";
    notes += std::to_string(zone->nPercent);
    notes += ',';
  }
  row.Notes = std::move(notes);
  return TRUE;
}

void CTrainingZones::SetDefaults() {
  m_nMethod = kZoneMethodMaxHr;
  m_nParameter = 0;
  m_zones.clear();
  const std::vector<COLORREF> colors = ComputeZoneColors(static_cast<int>(kDefaultZones.size()));
  for (std::size_t i = 0; i < kDefaultZones.size(); ++i) {
    STRAININGZONE zone;
    zone.clrZone = colors[i];
    zone.strName = kDefaultZones[i].name;
    zone.nPercent = kDefaultZones[i].percent;
    m_zones.push_back(std::move(zone));
  }
}

void CTrainingZones::ComputeLimits(int maxHeartRate) {
  if (m_zones.empty()) return;
  int reference = maxHeartRate;
  if (m_nMethod == kZoneMethodThreshold)
    reference = RoundProduct(m_nParameter / 100.0 * maxHeartRate);

  for (STRAININGZONE& zone : m_zones) {
    switch (m_nMethod) {
      case kZoneMethodMaxHr:
      case kZoneMethodThreshold:
        zone.nLow = RoundProduct(zone.nPercent / 100.0 * reference);
        break;
      case kZoneMethodReserve: {
        const int resting = m_nParameter;
        zone.nLow = reference < resting
                        ? 0
                        : resting + RoundProduct((reference - resting) * (zone.nPercent / 100.0));
        break;
      }
      default:  // bpm as entered
        break;
    }
  }
  for (std::size_t j = 1; j < m_zones.size(); ++j) {
    const int nextLow = m_zones[j].nLow;
    m_zones[j - 1].nHigh = nextLow < 1 ? 0 : nextLow - 1;
  }
  m_zones.back().nHigh = reference;
}

int CTrainingZones::GetZoneOfHeartRate(int bpm) const {
  if (m_zones.empty()) return 1;
  const int count = GetZoneCount();
  for (int i = 0; i < count - 1; ++i)
    if (bpm <= m_zones[static_cast<std::size_t>(i)].nHigh) return i + 1;
  return count;
}

int CTrainingZones::FindZoneOfHeartRate(int bpm) const {
  const int count = GetZoneCount();
  for (int i = 0; i < count; ++i)
    if (bpm <= m_zones[static_cast<std::size_t>(i)].nHigh) return i + 1;
  return count + 1;
}

const STRAININGZONE* CTrainingZones::GetZoneByNumber(int n) const {
  if (m_zones.empty()) return nullptr;
  return &m_zones[static_cast<std::size_t>(std::clamp(n, 1, GetZoneCount()) - 1)];
}
