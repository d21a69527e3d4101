// Stand-ins for the run importers of later folders that the shell calls:
// each stores nothing and fails, unless a test scripts its answer.
#include "platform/WinTypes.h"
#include "shell/BuiltInViews.h"
#include "shell/placeholders/DialogScripts.h"

SPlaceholderDialogScripts& PlaceholderDialogScripts() {
  static SPlaceholderDialogScripts scripts;
  return scripts;
}

void ClearPlaceholderDialogScripts() { PlaceholderDialogScripts() = SPlaceholderDialogScripts(); }

BOOL LoadTcxFile(CGarminData& data, const std::string& path) {
  auto& script = PlaceholderDialogScripts().loadRuns;
  return script ? script(data, path, false) : FALSE;
}
BOOL LoadPolarXmlFile(CGarminData& data, const std::string& path) {
  auto& script = PlaceholderDialogScripts().loadRuns;
  return script ? script(data, path, true) : FALSE;
}
BOOL SaveGarminRunAsWorkout(CGarminData& data, int run, const SImportOptions& options,
                            CZynDoc*) {
  auto& script = PlaceholderDialogScripts().saveRun;
  return script ? script(data, run, options) : FALSE;
}
