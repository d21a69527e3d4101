// The heart-rate monitor models the wizard offers, and how each is reached.
#pragma once

#include <string>
#include <vector>

// Dialog ids of the monitor wizard's pages.
enum : int {
  kHrmMonitorPageId = 184,
  kHrmGeneralSettingsPageId = 198,
  kHrmExerciseSettingsPageId = 199,
  kHrmConnectInterfacePageId = 1009,
  kHrmMultiExercisePageId = 1012,
  kHrmConnectIrDAPageId = 1019,
  kHrmConnectSonicLinkPageId = 1027,
  kHrmSingleExercisePageId = 1029,
};

struct SHrmModel {
  int family;
  int variant;
  const char* name;
  int picture;  // bitmap id
  int mask;     // 1 general settings, 2 exercise sets, 4 download
  int Code() const { return (variant << 16) | family; }
};

// The 27 models in the order the list shows them.
const std::vector<SHrmModel>& GetHrmModels();
// The models offering the mode's operation.
std::vector<const SHrmModel*> GetHrmModelsForMode(int mode);
// The model of a code, or null.
const SHrmModel* FindHrmModel(int code);

// The connection page for a model and the current kind, the kind it takes,
// and the "must be downloaded via" name to tell the user ("" for none).
struct SHrmConnectionChoice {
  int page = kHrmConnectIrDAPageId;
  int kind = 0;
  std::string via;
};
SHrmConnectionChoice ChooseHrmConnection(int family, int variant, int currentKind);
