/*
 * Builds a profile's fixed-size block from its registry values and turns the block into bytes and
 * back. ReadProfileRecord fills the struct from DWORDs, casting whole numbers and dividing
 * hundredths; Pack and Unpack move the same fields through a byte writer and reader. The bytes
 * carry no tags or version, so the two field orders must stay identical and change together.
 */
#include "core/profile/ProfileRecord.h"

#include "core/system/AppSettings.h"
#include "core/records/ByteStream.h"
#include "core/profile/UserProfile.h"

namespace {

constexpr char kProfileSection[] = "Profile";
constexpr char kZonesSection[] = "TrainingZones";

// The default travels through an unsigned DWORD and back, so -1 goes in as 0xFFFFFFFF and still
// comes out as -1.
std::int32_t ReadInt(const HKEY& key, const char* section, const char* name, std::int32_t def) {
  return static_cast<std::int32_t>(
      ReadRegistryDword(key, section, name, static_cast<DWORD>(def)));
}

// Stored in hundredths as an unsigned DWORD.
float ReadHundredths(const HKEY& key, const char* name) {
  // A stored 17550 gives 175.5; a missing value gives 0.
  return static_cast<float>(ReadRegistryDword(key, kProfileSection, name, 0)) / 100.0f;
}

}  // namespace

std::vector<std::uint8_t> SPROFILERECORD::Pack() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kProfileRecordSize);
  CByteWriter w(bytes);
  w.WriteI32(Gender);
  w.WriteF32(Height);
  w.WriteI32(Year);
  w.WriteI32(ActivityLevel);
  w.WriteI32(MaxHR);
  w.WriteF32(Weight);
  w.WriteI32(WeightDate);
  w.WriteI32(PrefUnits);
  w.WriteI32(EnergyUnit);
  w.WriteI32(Use1DecWithBodyWeight);
  w.WriteI32(PrefFirstWeekday);
  return bytes;
}

bool SPROFILERECORD::Unpack(const std::uint8_t* data, std::size_t size) {
  if (size != kProfileRecordSize) return false;
  CByteReader r(data, size);
  // The fields land in a scratch record first, so a read that fails midway leaves this object
  // untouched.
  SPROFILERECORD out;
  const bool ok = r.ReadI32(out.Gender) && r.ReadF32(out.Height) && r.ReadI32(out.Year) &&
                  r.ReadI32(out.ActivityLevel) && r.ReadI32(out.MaxHR) &&
                  r.ReadF32(out.Weight) && r.ReadI32(out.WeightDate) &&
                  r.ReadI32(out.PrefUnits) && r.ReadI32(out.EnergyUnit) &&
                  r.ReadI32(out.Use1DecWithBodyWeight) && r.ReadI32(out.PrefFirstWeekday);
  if (!ok) return false;
  *this = out;
  return true;
}

SPROFILERECORD ReadProfileRecord(const HKEY& key) {
  SPROFILERECORD p;
  p.Gender = ReadInt(key, kProfileSection, "Gender", -1);
  p.Height = ReadHundredths(key, "Height");
  p.Year = ReadInt(key, kProfileSection, "Year", 0);
  p.ActivityLevel = ReadInt(key, kProfileSection, "ActivityLevel", 0);
  // MaxHR comes from the zones section, not from the profile section like the other fields.
  p.MaxHR = ReadInt(key, kZonesSection, "MaxHR", 0);
  p.Weight = ReadHundredths(key, "Weight");
  p.WeightDate = ReadInt(key, kProfileSection, "WeightDate", 0);
  p.PrefUnits = ReadInt(key, kProfileSection, "PrefUnits", GetDefaultPrefUnits());
  p.EnergyUnit = ReadInt(key, kProfileSection, "EnergyUnit", 0);
  p.Use1DecWithBodyWeight = ReadInt(key, kProfileSection, "Use1DecWithBodyWeight", 0);
  p.PrefFirstWeekday = ReadInt(key, kProfileSection, "PrefFirstWeekday", 1);
  return p;
}
