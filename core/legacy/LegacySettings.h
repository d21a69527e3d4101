// Where the legacy database is reached: the ODBC data source, user and
// password of the settings key "Software\Quorvel\ZOLM\Legacy" (HKEY_CURRENT_USER),
// read by the diary's one-time conversion and by the viewer alike. The old
// programs had these built in; the defaults are those values.
#pragma once

#include <string>

inline constexpr const char* kLegacySettingsKey = "Software\\Quorvel\\ZOLM\\Legacy";
inline constexpr const char* kLegacyDefaultDataSource = "ZOLM";
inline constexpr const char* kLegacyDefaultUser = "admin";
inline constexpr const char* kLegacyDefaultPassword = "";

struct SLegacySettings {
  std::string dataSource = kLegacyDefaultDataSource;
  std::string user = kLegacyDefaultUser;
  std::string password = kLegacyDefaultPassword;
};

// The three REG_SZ values "DataSource", "User" and "Password"; a missing
// value, or one of another type, gives its default. An empty data source
// names nothing, so it gives the default too.
SLegacySettings ReadLegacySettings();

// "DSN=%s;UID=%s;PWD=%s;" with each value braced by the ODBC rule, so a ';'
// in a setting cannot add a keyword.
std::string BuildLegacyConnectString(const SLegacySettings& settings);
// The connect string of the stored settings.
std::string GetLegacyConnectString();
// The same with the password shown as "***", for traces.
std::string GetMaskedLegacyConnectString();
