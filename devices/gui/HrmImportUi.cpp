// The import's questions as the running program asks them, and the shell's
// entry to the import.
#include <wx/app.h>

#include "core/doc/ZynDoc.h"
#include "devices/HrmFile.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/ExistingWorkoutDlg.h"
#include "devices/gui/HrmExistingWorkoutDlg.h"
#include "devices/gui/HrmImport.h"
#include "shell/frame/MainFrame.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/activity/ChooseActivityDlg.h"

namespace {

// Null when there is no application object or when the top window is of another class, so the
// editor methods below test the result before using it.
CMainFrame* GetMainFrame() {
  return wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

class CGuiHrmImportUi : public IHrmImportUi {
 public:
  // The dialog starts from the caller's preset choice, and the user's pick is copied back only on
  // OK, so a cancelled question leaves `choice` as it was. Any result other than IDOK is reported
  // as IDCANCEL.
  int AskExistingWorkout(CZynDoc& document, const CWorkout& existing, const std::string& header,
                         int& choice) override {
    CHrmExistingWorkoutDlg dialog(&document, existing, FindDialogOwner());
    dialog.m_strHeader = header;
    dialog.m_nChoice = choice;
    const int result = dialog.ShowModal();
    if (result == IDOK) choice = dialog.m_nChoice;
    return result == IDOK ? IDOK : IDCANCEL;
  }
  int AskBackToBack(CZynDoc& document, const CWorkout& existing, int& answer,
                    bool canMerge) override {
    return RunBackToBackWorkoutDlg(FindDialogOwner(), &document, existing, &answer, canMerge) ==
                   IDOK
               ? IDOK
               : IDCANCEL;
  }
  bool ChooseActivity(CZynDoc& document, const CTime& date, std::int16_t& activity,
                      int& useForAll) override {
    // Over the window that asks (the monitor's download dialog after its Save).
    CChooseActivityDlg dialog(date, &document, FindDialogOwner());
    dialog.m_nActivity = activity;
    dialog.m_nUseForFollowing = useForAll;
    // An OK with activity 0 counts as a cancel, because 0 means "no activity yet" to the import.
    // Both outputs then keep their old values.
    if (dialog.ShowModal() != IDOK || dialog.m_nActivity == 0) return false;
    activity = dialog.m_nActivity;
    useForAll = dialog.m_nUseForFollowing;
    return true;
  }
  long EditWorkout(const CWorkout& workout, BOOL isNew) override {
    // The frame's own result is passed on when there is one; otherwise the dialog runs without an
    // owner and its IDOK becomes 1, the non-zero value that tells the import the workout was
    // stored.
    if (CMainFrame* frame = GetMainFrame()) return frame->EditWorkoutMessage(workout, isNew);
    return RunDailyWorkoutDlg(nullptr, workout, isNew) == IDOK ? 1 : 0;
  }
  long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets,
                     BOOL isNew) override {
    if (CMainFrame* frame = GetMainFrame())
      return frame->EditWorkoutExMessage({&workout, &sets, isNew});
    return RunDailyWorkoutDlg(nullptr, workout, &sets, isNew) == IDOK ? 1 : 0;
  }
};

}  // namespace

// A default in the interface itself, so an implementation that answers only the import's questions
// need not override it.
int IHrmImportUi::AskRunExistingWorkout(CZynDoc& document, const CTime& start, int& choice,
                                        CWorkout& chosen) {
  return RunExistingWorkoutDlg(GetMainFrame(), document, start, choice, chosen);
}

IHrmImportUi& GetHrmImportUi() {
  static CGuiHrmImportUi ui;
  return ui;
}

BOOL ImportHrmFileAsWorkout(SImportOptions& options, CZynDoc* document, CHrmFile& file) {
  if (!document) return FALSE;
  SHrmImportOptions import;
  import.useForAll = options.several;
  import.activity = options.activity;
  // A single file is always reviewed in the editor; several files as the
  // wizard's review page says.
  import.review = options.several && options.noReview ? 0 : 1;
  CWorkout workout;
  const int result = ImportHrmFileAsWorkout(file, import, *document, workout);
  // The activity chosen for the following files stays for them.
  options.activity = import.activity;
  // Written back even when nothing was imported. The chooser may have changed useForAll, and in
  // the next call `several` also decides whether noReview counts: 1 with noReview set skips the
  // editor, 0 opens it.
  options.several = import.useForAll;
  return result != kHrmImportNothing ? TRUE : FALSE;
}
