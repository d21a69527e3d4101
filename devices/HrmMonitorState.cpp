/*
 * Holds the state of the monitor link and its records in one global object, with the model, kind
 * and port kept both here and in the current profile: the setters write the two together, and
 * LoadFromProfile copies the profile's values in.
 */
#include "devices/HrmMonitorState.h"

#include "core/profile/UserProfile.h"

CHrmMonitorState g_hrmState;

void SHrmSettingsRecords::Reset() {
  User = SHRMUSER{};
  User.Size = sizeof(SHRMUSER);
  Watch = SHRMWATCH{};
  Watch.Size = sizeof(SHRMWATCH);
  Bikes = SHRMBIKES{};
  Bikes.Size = sizeof(SHRMBIKES);
  for (auto& r : Reminders) r = SHRMREMINDER{};
  Reminders[0].Size = sizeof(SHRMREMINDER);
}

CHrmMonitorState::CHrmMonitorState() {
  Settings.Reset();
  ResetExerciseSets();
}

void CHrmMonitorState::LoadFromProfile() {
  m_model = g_currentProfile.HrmModel;
  m_kind = g_currentProfile.HrmInterface;
  m_port = g_currentProfile.HrmPort;
}

void CHrmMonitorState::SetModel(int code) {
  m_model = code;
  g_currentProfile.HrmModel = code;
}

void CHrmMonitorState::SetKind(int kind) {
  m_kind = kind;
  g_currentProfile.HrmInterface = kind;
}

void CHrmMonitorState::SetPort(const std::string& port) {
  m_port = port;
  g_currentProfile.HrmPort = port;
}

void CHrmMonitorState::PrepareSoundLink(HRMWND owner) {
  // The whole block is cleared first so that nothing an earlier cable or infrared link left in it
  // reaches the sound link.
  Link = SHRMLINK{};
  Link.Size = sizeof(SHRMLINK);
  Link.Cable = 0;
  Link.Sound = 1;
  Link.SetWindow(owner);
}

void CHrmMonitorState::ResetExerciseSets() {
  for (auto& s : Sets) {
    s = SHRMEXERCISESET{};
    s.Size = sizeof(SHRMEXERCISESET);
  }
}
