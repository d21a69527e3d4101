// What the viewer keeps for the whole run: the diary's current profile with
// the viewer's settings, and the one training-zone set every view, chart and
// window reads (through a pointer, never a copy). Free of window code.
#pragma once

#include "core/profile/TrainingZones.h"
#include "viewer/ViewerProfile.h"

class CViewerState {
 public:
  // Loads the diary's current profile and reads its settings (start-up).
  void LoadProfile();
  // Reads the profile's values again (each new document).
  void ReloadSettings();
  // The profile's zones from the legacy data source (Typed_Name row 25000),
  // or the five built-in zones on any failure, without a message; then the
  // limits from the profile's maximum heart rate.
  void LoadTrainingZones();

  CViewerProfile& Profile() { return m_profile; }
  CTrainingZones& Zones() { return m_zones; }

 private:
  CViewerProfile m_profile;
  CTrainingZones m_zones;
};

// The viewer's one state object.
CViewerState& ViewerState();
