// An exercise file becoming a workout of the current profile: the same-time
// and back-to-back checks, the questions, the unit conversion, the copy into
// the profile's heart-rate folder, the merge with an existing workout's file,
// and the store (or the workout editor). The questions and the editor go
// through IHrmImportUi, so the whole decision runs without a window in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "platform/Time.h"

class CHrmFile;
class CZynDoc;

// One record for all files of one import command.
struct SHrmImportOptions {
  int useForAll = 0;          // the chosen activity stays for the following files
  std::int16_t activity = 0;  // 0: ask for each workout
  int review = 1;             // ask the back-to-back question and open the editor
};

// Results of ImportHrmFileAsWorkout.
enum : int { kHrmImportNothing = 0, kHrmImportMerged = 1, kHrmImportImported = 2 };

// What the import asks of the user and of the main frame.
class IHrmImportUi {
 public:
  virtual ~IHrmImportUi() = default;
  // The existing-workout question: choice in (preset) and out; IDOK or
  // IDCANCEL.
  virtual int AskExistingWorkout(CZynDoc& document, const CWorkout& existing,
                                 const std::string& header, int& choice) = 0;
  // The back-to-back question: answer 0 merge, 1 a different workout;
  // IDOK or IDCANCEL. Without canMerge (the files were recorded differently)
  // the merge is not offered.
  virtual int AskBackToBack(CZynDoc& document, const CWorkout& existing, int& answer,
                            bool canMerge) = 0;
  // The activity chooser for a workout at `date`: activity in (preselected)
  // and out, useForAll in and out; false on Cancel.
  virtual bool ChooseActivity(CZynDoc& document, const CTime& date, std::int16_t& activity,
                              int& useForAll) = 0;
  // The workout editor (isNew: added on OK); non-zero when it stored it.
  virtual long EditWorkout(const CWorkout& workout, BOOL isNew) = 0;
  virtual long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets,
                             BOOL isNew) = 0;
  // The same-day question of a run saved as a workout ("Existing
  // Workout"): choice out (0 add, 1 update, 2 attach only) and for 1 and 2
  // the chosen workout; IDOK or IDCANCEL. By default the dialog.
  virtual int AskRunExistingWorkout(CZynDoc& document, const CTime& start, int& choice,
                                    CWorkout& chosen);
};

// The dialogs and the main frame of the running program.
IHrmImportUi& GetHrmImportUi();
// Tests: answers in place of the dialogs (nullptr: the real ones again).
void SetHrmImportUiForTesting(IHrmImportUi* ui);
// The test's answers when set, else the running program's dialogs.
IHrmImportUi& GetActiveHrmImportUi();
// Tests: replaces the copy of an exercise file (source, destination) ->
// copied; a hook may leave a cut file behind.
void SetHrmImportCopyHookForTesting(std::function<bool(const std::string&, const std::string&)> hook);

// The file is read and closed; workout receives what was stored or handed
// to the editor. 0 nothing stored, 1 merged, 2 imported.
int ImportHrmFileAsWorkout(CHrmFile& file, SHrmImportOptions& options, CZynDoc& document,
                           CWorkout& workout);
// The same with the options of a monitor download {0, 0, 1}.
int ImportDownloadedFile(CHrmFile& file, CZynDoc& document, CWorkout& workout);
// The activity question for a new workout at date; false on Cancel.
bool ChooseImportActivity(SHrmImportOptions& options, std::int16_t& activity, CZynDoc& document,
                          const CTime& date);
// Adds (with the previous workout's sets when the profile asks for them) or
// updates the workout; false after the error box.
bool StoreImportedWorkout(CZynDoc& document, CWorkout& workout, bool add);
