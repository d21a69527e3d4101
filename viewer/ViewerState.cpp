#include "viewer/ViewerState.h"

#include <exception>

#include "core/legacy/LegacySettings.h"
#include "core/db/TypedName.h"
#include "platform/Odbc.h"
#include "viewer/TypedNameRS.h"

namespace {

// The settings row of the training zones.
constexpr unsigned kTrainingZonesRowId = 25000;

// The zones of the legacy database; false on any failure. Nothing here is
// traced or shown: the connect string may hold the password.
bool ReadLegacyZones(CTrainingZones& zones) {
  COdbcConnection database;
  if (!database.Connect(GetLegacyConnectString())) return false;
  viewer::CTypedNameRS rs(database);
  CTypedName row;
  const bool found = rs.FindTypedNameById(kTrainingZonesRowId, row) && zones.ReadRecord(row);
  rs.Close();
  database.Close();
  return found;
}

}  // namespace

CViewerState& ViewerState() {
  static CViewerState state;
  return state;
}

void CViewerState::LoadProfile() {
  m_profile.Load(-1);
  m_profile.ReadSettings();
}

void CViewerState::ReloadSettings() { m_profile.ReadSettings(); }

void CViewerState::LoadTrainingZones() {
  bool loaded = false;
  try {
    loaded = ReadLegacyZones(m_zones);
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) m_zones.SetDefaults();
  m_zones.ComputeLimits(m_profile.GetMaxHeartRate());
}
