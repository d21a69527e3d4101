/*
 * Reads the three registry values into a settings record and builds the ODBC connect string from
 * that record. The record starts with its defaults, and ReadString replaces one only after a
 * successful string read, so a missing key or value leaves the default in place.
 */
#include "core/legacy/LegacySettings.h"

#include "platform/Odbc.h"
#include "platform/Registry.h"

namespace {

void ReadString(const HKEY& key, const char* name, std::string& value) {
  std::string stored;
  if (RegGetString(key, name, stored) == RegRead::Ok) value = stored;
}

}  // namespace

SLegacySettings ReadLegacySettings() {
  SLegacySettings settings;
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, kLegacySettingsKey, key, false) != ERROR_SUCCESS) return settings;
  ReadString(key, "DataSource", settings.dataSource);
  ReadString(key, "User", settings.user);
  ReadString(key, "Password", settings.password);
  // A stored empty string replaces the default in ReadString; only the data source is set back.
  if (settings.dataSource.empty()) settings.dataSource = kLegacyDefaultDataSource;
  return settings;
}

std::string BuildLegacyConnectString(const SLegacySettings& settings) {
  return "DSN=" + OdbcBraceValue(settings.dataSource) + ";UID=" + OdbcBraceValue(settings.user) +
         ";PWD=" + OdbcBraceValue(settings.password) + ";";
}

std::string GetLegacyConnectString() { return BuildLegacyConnectString(ReadLegacySettings()); }

std::string GetMaskedLegacyConnectString() {
  return MaskConnectStringPassword(GetLegacyConnectString());
}
