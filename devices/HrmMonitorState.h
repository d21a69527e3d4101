// What the program holds of a heart-rate monitor during one run: the link
// (model, connection kind, port, link block, identity), the general settings
// records and the five exercise sets. One object, shared by every page of
// the monitor wizard.
#pragma once

#include <string>

#include "platform/HrmCom.h"

// The connection kinds.
enum : int { kHrmKindIrDA = 0, kHrmKindAdapter = 1, kHrmKindSonicLink = 2 };

// The general settings records.
struct SHrmSettingsRecords {
  SHRMUSER User;
  SHRMWATCH Watch;
  SHRMBIKES Bikes;
  SHRMREMINDER Reminders[SHRMREMINDER::kCount];

  // Everything zero; the sizes of the user, watch and bicycle records and of
  // the first reminder set.
  void Reset();
};

class CHrmMonitorState {
 public:
  CHrmMonitorState();

  // Model, kind and port from the current profile (a wizard starts).
  void LoadFromProfile();
  // Each of these also stores the value in the current profile.
  void SetModel(int code);
  void SetKind(int kind);
  void SetPort(const std::string& port);

  int Model() const { return m_model; }
  int Kind() const { return m_kind; }
  const std::string& Port() const { return m_port; }
  // The current family: the identity's second int.
  int Family() const { return Ident.Family; }

  // The link block cleared and prepared for a link by sound.
  void PrepareSoundLink(HRMWND owner);
  // The exercise sets zeroed with their sizes set.
  void ResetExerciseSets();

  SHRMLINK Link;
  SHRMIDENT Ident;
  SHrmSettingsRecords Settings;
  SHRMEXERCISESET Sets[SHRMEXERCISESET::kCount];
  int EditedSet = 0;  // the number (1-5) of the set being edited, 0 none

 private:
  int m_model = 0;
  int m_kind = 0;
  std::string m_port;
};

extern CHrmMonitorState g_hrmState;

// The model code's parts.
inline int HrmCodeFamily(int code) { return code & 0xFFFF; }
inline int HrmCodeVariant(int code) { return (code >> 16) & 0xFFFF; }
inline int HrmModelCode(int family, int variant) { return (variant << 16) | family; }
