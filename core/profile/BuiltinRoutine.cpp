/*
 * Stores, reads and deletes one binary registry value per activity number below the open profile's
 * key. The three functions agree on the name that ValueName builds, such as "Activity3", and turn
 * away numbers below 1 or a missing profile key before they touch the registry.
 */
#include "core/profile/BuiltinRoutine.h"

#include <string>

#include "core/profile/UserProfile.h"
#include "platform/Registry.h"

namespace {

constexpr const char* kRoutinesKey = "Profile\\Routines";

std::string ValueName(std::int16_t activity) { return "Activity" + std::to_string(activity); }

}  // namespace

bool SetBuiltinActivityRoutine(std::int16_t activity, const std::vector<BYTE>& packed) {
  HKEY root = g_currentProfile.GetKey();
  if (activity <= 0 || !root) return false;
  HKEY key;
  if (RegCreateKey(root, kRoutinesKey, key) != 0) return false;
  return RegSetBinary(key, ValueName(activity), packed.data(), packed.size()) == 0;
}

bool GetBuiltinActivityRoutine(std::int16_t activity, std::vector<BYTE>& packed) {
  packed.clear();
  HKEY root = g_currentProfile.GetKey();
  if (activity <= 0 || !root) return false;
  HKEY key;
  if (RegOpenKey(root, kRoutinesKey, key, false) != 0) return false;
  std::vector<std::uint8_t> data;
  // An empty value counts as no routine, so an empty vector that was stored reads back as false.
  if (RegGetBinary(key, ValueName(activity), data) != RegRead::Ok || data.empty()) return false;
  packed.assign(data.begin(), data.end());
  return true;
}

void ClearBuiltinActivityRoutine(std::int16_t activity) {
  HKEY root = g_currentProfile.GetKey();
  if (activity <= 0 || !root) return;
  HKEY key;
  if (RegOpenKey(root, kRoutinesKey, key, true) != 0) return;
  RegDeleteValue(key, ValueName(activity));
}
