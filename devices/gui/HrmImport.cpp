#include "devices/gui/HrmImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/db/WriteFailure.h"
#include "core/system/SystemError.h"
#include "core/system/GlobalState.h"
#include "core/profile/HrmFolders.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/db/WorkoutStoreRider.h"
#include "core/doc/ZynDoc.h"
#include "devices/FileIdentity.h"
#include "devices/HrmFile.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/ImportedFile.h"
#include "platform/UiService.h"

namespace {

constexpr const char* kNotMergedText =
    "The workouts could not be merged because they contain information that was recorded "
    "differently.";

constexpr std::int64_t kSameTimeWindow = 300;  // seconds either side of the start
constexpr DWORD kHeartRateData = 0x02;
constexpr DWORD kStrengthWorkout = 0x01;
constexpr DWORD kLapsInsteadOfIntervals = 0x40;

IHrmImportUi*& TestUi() {
  static IHrmImportUi* ui = nullptr;
  return ui;
}

std::function<bool(const std::string&, const std::string&)>& CopyHook() {
  static std::function<bool(const std::string&, const std::string&)> hook;
  return hook;
}

CTime StartOf(const CHrmFile& file) {
  const SYSTEMTIME& st = file.m_stStart;
  return CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// Why a file's start cannot be a workout's, its path first and the Date
// line as the file writes it.
std::string StartOutOfRangeText(const CHrmFile& file) {
  const SYSTEMTIME& st = file.m_stStart;
  char date[16];
  std::snprintf(date, sizeof date, "%04u%02u%02u", unsigned{st.wYear}, unsigned{st.wMonth},
                unsigned{st.wDay});
  const std::string field = st.wYear == 0 ? "The file has no start date (Date)."
                                          : std::string("The file's start date (Date=") + date +
                                                ") lies outside the years 1900 to 3000 the diary keeps.";
  const std::string& path = file.GetFilePath();
  return (path.empty() ? std::string() : path + "\n\n") + field + " It was not imported.";
}

// A file the import made and may remove again.
struct SCopiedFile {
  std::string path;
  SFileId id;
  void Remove() const { RemoveIfSame(path, id); }
};

// The exercise into its heart-rate folder name: the file's bytes for a
// .hrm, the exercise written as .hrm text for a raw monitor file. False
// (nothing left behind) when it could not be completed.
bool CopyExercise(CHrmFile& file, const std::string& destination, SCopiedFile& copied,
                  int& error) {
  copied.path = destination;
  const bool existed = IdOf(destination).valid;
  bool ok;
  errno = 0;
  if (CopyHook()) {
    ok = CopyHook()(file.GetFilePath(), destination);
    error = ok ? 0 : errno;
  } else if (file.m_bRaw) {
    ok = file.OpenExerciseFile(CExerciseFile::modeCreateWrite, destination) &&
         file.WriteHrmForProfile();
    error = ok ? 0 : errno;
    // The raw flag belongs to the source: the writer's open cleared it.
    file.m_bRaw = 1;
  } else {
    std::error_code ec;
    ok = std::filesystem::copy_file(file.GetFilePath(), destination,
                                    std::filesystem::copy_options::overwrite_existing, ec) &&
         !ec;
    error = ok ? 0 : ec.value();
  }
  copied.id = IdOf(destination);
  if (!ok) {
    // A file that stood there before belongs to nobody here; it was
    // overwritten only when the copy had begun, which then owns it.
    if (!existed || CopyHook() || file.m_bRaw) copied.Remove();
    return false;
  }
  return true;
}

// A store that failed; where the disk said no, what it said and where.
std::string StoreFailureText(const CWorkout& workout, bool add, const std::string& reason) {
  std::string text = "The workout on " + FormatLongDate(workout.Date) + " could not be " +
                     (add ? "added" : "updated") + " due to an unexpected system error.";
  if (!reason.empty()) text += "\n\n" + reason;
  return text;
}

// A heart-rate file that could not be made or written: its path, then
// what the system said where it said something.
std::string FileFailureText(const std::string& path, int error) {
  if (error == 0) return path + "\n\nThe file could not be opened.";
  return path + "\n\nThe file could not be written: " + SystemErrorText(error) + ".";
}

int PrefUnits() { return g_currentProfile.PrefUnits; }

// A metric exercise of the older monitors for a profile in US units: its
// miles (FillWorkout gives every file's distance in the profile's units)
// cut to the decimals the profile shows. Its ascent stays in metres and its
// temperature in degrees Celsius, the units every ascent and temperature are
// stored in.
void CutToShownDecimals(CWorkout& workout, bool twoDecimals) {
  const double g = twoDecimals ? 100.0 : 10.0;
  workout.Distance = static_cast<float>(std::trunc(workout.Distance * g + 1e-6) / g);
}

bool HandOverOrStore(CZynDoc& document, IHrmImportUi& ui, const SHrmImportOptions& options,
                     CWorkout& workout, std::vector<CWorkoutSet>& sets, bool add,
                     const std::function<bool()>& alsoInChange) {
  // What replaces goes with the store, in its change: by this import or by
  // the editor.
  bool failedAlongside = false;
  CWorkoutStoreRider rider([&](CWorkout&) {
    failedAlongside = alsoInChange && !alsoInChange();
    return !failedAlongside;
  });
  if (!options.review) {
    CDiaryChange change(document.m_Database, "ImportWorkout");
    bool ok = change.IsStarted() && StoreImportedWorkout(document, workout, add);
    ok = ok && RunWorkoutStoreRider(workout);
    if (failedAlongside)
      UiMessageBox(StoreFailureText(workout, add, DescribeDiaryWriteFailure(document.m_Database)),
                   MB_OK | MB_ICONERROR);
    ok = ok && change.Commit();
    if (!ok) change.Rollback();
    return ok;
  }
  // The editor shows handed-over sets as laps when the workout says so.
  if (!sets.empty()) workout.Workout_Data |= kLapsInsteadOfIntervals;
  const long stored = sets.empty() ? ui.EditWorkout(workout, add ? TRUE : FALSE)
                                   : ui.EditWorkoutEx(workout, sets, add ? TRUE : FALSE);
  return stored != 0;
}

// Copies a workout's GPS tracks to the names of another date, each under a
// temporary name that then takes the final one too (kept or removed as the
// store goes); the old files stay for the deletion of their workout. False
// (after a message naming the file) when one could not be made.
bool CopyGpsTracks(const CWorkout& from, const CTime& to,
                   std::vector<std::unique_ptr<CImportedFile>>& copies) {
  CWorkout target = from;
  target.Date = to;
  std::string source, destination;
  for (int kind : {2, 3}) {
    if (!(kind == 2 ? from.GetGpsFilePath(source) : from.GetGpbxFilePath(source))) continue;
    target.BuildAttachedFilePath(kind, destination);
    auto copy = std::make_unique<CImportedFile>();
    std::error_code ec;
    const bool copied =
        !copy->Begin(destination).empty() &&
        std::filesystem::copy_file(source, copy->TemporaryPath(),
                                   std::filesystem::copy_options::overwrite_existing, ec) &&
        !ec && copy->Publish();
    if (!copied) {
      copy->Abandon();
      UiMessageBox(destination + "\n\nThe GPS file could not be copied. The workouts were not "
                                 "merged.",
                   MB_OK | MB_ICONERROR);
      return false;
    }
    copies.push_back(std::move(copy));
  }
  return true;
}

}  // namespace

void SetHrmImportUiForTesting(IHrmImportUi* ui) { TestUi() = ui; }

IHrmImportUi& GetActiveHrmImportUi() { return TestUi() ? *TestUi() : GetHrmImportUi(); }

void SetHrmImportCopyHookForTesting(
    std::function<bool(const std::string&, const std::string&)> hook) {
  CopyHook() = std::move(hook);
}

bool ChooseImportActivity(SHrmImportOptions& options, std::int16_t& activity, CZynDoc& document,
                          const CTime& date) {
  IHrmImportUi& ui = TestUi() ? *TestUi() : GetHrmImportUi();
  int useForAll = options.useForAll;
  std::int16_t chosen = activity;
  if (!ui.ChooseActivity(document, date, chosen, useForAll)) return false;
  options.useForAll = useForAll;
  activity = chosen;
  return activity != 0;
}

bool StoreImportedWorkout(CZynDoc& document, CWorkout& workout, bool add) {
  bool ok;
  std::string reason;  // what the disk said, when it said no
  if (!add) {
    ok = document.UpdateWorkout(workout) != 0;
    if (!ok) reason = DescribeDiaryWriteFailure(document.m_Database);
  } else {
    if (document.IsStrengthTrainingActivity(workout.Activity))
      workout.Workout_Data |= kStrengthWorkout;
    else
      workout.Workout_Data &= ~kStrengthWorkout;
    CWorkout previous;
    std::vector<CWorkoutSet> sets;
    if (g_currentProfile.UsePrevSets && !(workout.Workout_Data & kLapsInsteadOfIntervals) &&
        document.GetLastWorkoutOfActivity(workout.Activity, previous)) {
      if (previous.Workout_Data & kLapsInsteadOfIntervals)
        workout.Workout_Data |= kLapsInsteadOfIntervals;
      document.LoadWorkoutSets(previous, sets);
    }
    // The sets and the row as one change: none of them without the others.
    CDiaryChange change(document.m_Database, "StoreImportedWorkout");
    ok = change.IsStarted();
    if (ok && !sets.empty()) {
      ok = document.m_Database.DeleteWorkoutSets(workout.Date) != 0;
      workout.Workout_Set_Count = static_cast<std::int16_t>(sets.size());
      for (std::size_t i = 0; ok && i < sets.size(); ++i) {
        CWorkoutSet set = sets[i];
        set.ProfileID = workout.ProfileId;
        set.Date = workout.Date;
        set.Set_Index = static_cast<std::int16_t>(i);
        ok = document.m_Database.StampAndAddWorkoutSet(set) != 0;
      }
    }
    ok = ok && document.AddWorkout(workout) != 0;
    ok = ok && change.Commit();
    if (!ok) reason = DescribeDiaryWriteFailure(document.m_Database);
    if (!ok) change.Rollback();
  }
  if (!ok) {
    UiMessageBox(StoreFailureText(workout, add, reason), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

int ImportDownloadedFile(CHrmFile& file, CZynDoc& document, CWorkout& workout) {
  SHrmImportOptions options;
  return ImportHrmFileAsWorkout(file, options, document, workout);
}

int ImportHrmFileAsWorkout(CHrmFile& file, SHrmImportOptions& options, CZynDoc& document,
                           CWorkout& workout) {
  IHrmImportUi& ui = TestUi() ? *TestUi() : GetHrmImportUi();
  RemoveInterruptedImportFiles(document);
  if (const std::string cut = DescribeCutCalories(file.m_nCalories); !cut.empty())
    UiMessageBox(cut, MB_OK | MB_ICONWARNING);
  const CTime start = StartOf(file);
  if (!start.IsValid()) {
    // No Date, or a year the diary cannot keep: a workout of no day would
    // be stored under 1899 and its copy named after it.
    UiMessageBox(StartOutOfRangeText(file), MB_OK | MB_ICONERROR);
    return kHrmImportNothing;
  }
  const CTimeSpan duration(RoundedSeconds(file.m_nLength, 10));
  std::vector<CWorkoutSet> sets;
  std::int16_t activity = 0;
  bool add = true;
  bool merge = false;
  bool existingFirst = false;
  bool askActivity = false;
  CWorkout existing;      // the same-time workout W
  bool haveExisting = false;
  CWorkout backToBack;
  CTime replacedDate;     // invalid: nothing replaced

  auto fillNew = [&] {
    workout = CWorkout();
    sets.clear();
    file.FillWorkout(workout, &sets);
  };

  // Same time: the first workout from 300 s before the start on.
  CWorkout found;
  const BOOL any = document.m_WorkoutRS.FindFirstWorkoutFromDateTime(
      start - CTimeSpan(kSameTimeWindow), found);
  document.m_WorkoutRS.Close();
  if (any && found.Date < start + CTimeSpan(kSameTimeWindow)) {
    existing = found;
    haveExisting = true;
  }

  if (!haveExisting) {
    if (document.FindMatchingWorkout(start, start + duration, backToBack)) {
      // Checked before the question, so that it offers only what can be done.
      const bool canMerge =
          !backToBack.HasHeartRateFile() || HrmFileMergesWithWorkout(backToBack, file);
      int answer = 1;
      if (options.review) {
        answer = canMerge ? 0 : 1;
        if (ui.AskBackToBack(document, backToBack, answer, canMerge) != IDOK)
          return kHrmImportNothing;
      }
      activity = backToBack.Activity;
      // Files recorded differently cannot be merged: the user may still
      // have the other choice of the question, a workout of its own.
      if (answer == 0 && !canMerge) {
        if (UiMessageBox(std::string(kNotMergedText) + "\n\nCreate a different workout instead?",
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
          return kHrmImportNothing;
        answer = 1;
      }
      if (answer != 0) {
        fillNew();
        add = true;
        askActivity = true;
      } else if (backToBack.HasHeartRateFile()) {
        merge = true;
        existingFirst = !(backToBack.Date > start);
      } else {
        workout = backToBack;
        sets.clear();
        file.FillWorkout(workout, &sets);
        workout.Date = backToBack.Date;
        for (CWorkoutSet& set : sets) set.Date = workout.Date;
        add = false;
      }
    } else {
      fillNew();
      add = true;
      askActivity = true;
    }
  } else {
    const bool hasFile = existing.HasHeartRateFile() != 0;
    int choice = hasFile ? 2 : 3;
    const std::string header = hasFile ? "An exercise file already exists for this exercise."
                                       : "A workout already exists for this exercise.";
    if (ui.AskExistingWorkout(document, existing, header, choice) != IDOK)
      return kHrmImportNothing;
    switch (choice) {
      case 0:
        fillNew();
        add = true;
        activity = existing.Activity;
        break;
      case 1:
        fillNew();
        if (workout.Date != existing.Date) {
          add = true;
          replacedDate = existing.Date;
        } else {
          add = false;
        }
        activity = existing.Activity;
        askActivity = true;
        break;
      case 2:
        workout = existing;
        sets.clear();
        file.FillWorkout(workout, &sets);
        workout.Date = existing.Date;
        for (CWorkoutSet& set : sets) set.Date = workout.Date;
        activity = existing.Activity;
        add = false;
        break;
      case 3:
        workout = existing;
        activity = existing.Activity;
        add = false;
        break;
      default:
        return kHrmImportNothing;
    }
  }

  if (askActivity) {
    if (options.activity != 0) {
      activity = options.activity;
    } else {
      if (!ChooseImportActivity(options, activity, document, workout.Date))
        return kHrmImportNothing;
      if (options.useForAll) options.activity = activity;
    }
  }

  // Units: the older monitors' metric files for a profile in US units.
  if (!merge && PrefUnits() == 0 && !file.m_bUSUnits && file.m_nMonitor >= 33 &&
      file.m_nMonitor <= 38)
    CutToShownDecimals(workout, g_currentProfile.Use2DecWithDist != 0);

  // The copy is named after the Date the stored workout carries (for a
  // merge, after the exercise's start: the copy goes once merged).
  CWorkout named;
  named.Date = merge ? start : workout.Date;
  // The year folder the copy goes to is made for it: an import that ends
  // with nothing kept there takes the folder away again.
  const CFolderMadeForImport yearFolder(GetHrmFolder() + "/" + std::to_string(named.Date.GetYear()));
  int number = 0;
  const std::string destination = GetNextHrmFileNameForWorkout(named, number);
  if (number < 1) {
    UiMessageBox(GetHrmYearFolder(named.Date.GetYear()) +
                     "\n\nThe directory contains too many HRM files. Please delete unused files "
                     "and retry the operation.",
                 MB_OK | MB_ICONEXCLAMATION);
    return kHrmImportNothing;
  }
  // The copy waits under a temporary name: the workout's name follows only
  // while the workout is stored.
  CImportedFile imported;
  SCopiedFile copy;
  int copyError = 0;
  if (imported.Begin(destination).empty()) copyError = errno;
  if (copyError != 0 || !CopyExercise(file, imported.TemporaryPath(), copy, copyError)) {
    imported.Abandon();
    UiMessageBox(FileFailureText(destination, copyError), MB_OK | MB_ICONERROR);
    return kHrmImportNothing;
  }

  if (merge) {
    workout = backToBack;
    std::string mergedPath;
    // The merged file too waits under a temporary name until the store.
    CImportedFile mergedFile;
    auto writeUnder = [&mergedFile](const std::string& name) { return mergedFile.Begin(name); };
    if (!MergeWorkoutFiles(workout, imported.TemporaryPath(), existingFirst, mergedPath,
                           writeUnder)) {
      // The merge told why a file could not be read or written; files
      // found recorded differently only now (changed since the question)
      // are told here.
      if (!HrmFileMergesWithWorkout(backToBack, file)) UiMessageBox(kNotMergedText, MB_OK | MB_ICONERROR);
      imported.Abandon();
      mergedFile.Abandon();
      workout = backToBack;
      return kHrmImportNothing;
    }
    // The copy is merged; the merged file is the one to keep or remove.
    imported.Abandon();
    workout.Calories = WorkoutCaloriesOf(std::int64_t{file.m_nCalories} + backToBack.Calories);
    add = !existingFirst;
    sets.clear();
    // The old workout's tracks move to the names of the merged workout's
    // Date before the old workout goes with its files; without them nothing
    // is merged and nothing deleted.
    std::vector<std::unique_ptr<CImportedFile>> tracks;
    auto abandon = [&] {
      for (auto& track : tracks) track->Abandon();
      mergedFile.Abandon();
      workout = backToBack;
      return kHrmImportNothing;
    };
    if (!mergedFile.Publish()) {
      UiMessageBox(mergedPath + "\n\nThe file could not be opened.", MB_OK | MB_ICONERROR);
      return abandon();
    }
    if (add && !CopyGpsTracks(backToBack, workout.Date, tracks)) return abandon();
    CWorkout old = backToBack;
    std::function<bool()> replace;
    if (add) replace = [&document, &old] { return document.DeleteWorkout(old, FALSE) != 0; };
    // The old workout's files the merged one does not name: all of them
    // with a new Date, else its heart-rate file.
    CReplacedFiles replaced(backToBack, workout);
    if (!HandOverOrStore(document, ui, options, workout, sets, add, replace)) return abandon();
    // Stored: only now do the old workout's files go.
    mergedFile.Commit();
    for (auto& track : tracks) track->Commit();
    replaced.Remove();
    return kHrmImportMerged;
  }

  workout.Workout_Data = (workout.Workout_Data & ~kWorkoutHrmNumberMask) |
                         (static_cast<DWORD>(number) << 8) | kHeartRateData;
  workout.ProfileId = static_cast<std::int16_t>(g_currentProfileId);
  workout.Activity = activity;
  std::function<bool()> replace;
  if (haveExisting && add && replacedDate.IsValid() && replacedDate == existing.Date)
    replace = [&document, &existing] { return document.DeleteWorkout(existing, FALSE) != 0; };
  if (!imported.Publish()) {
    UiMessageBox(FileFailureText(destination, errno), MB_OK | MB_ICONERROR);
    return kHrmImportNothing;
  }
  // W deleted or overwritten: its files the new workout does not name go
  // with it.
  std::optional<CReplacedFiles> replaced;
  if (haveExisting && (!add || replace)) replaced.emplace(existing, workout);
  if (!HandOverOrStore(document, ui, options, workout, sets, add, replace)) {
    imported.Abandon();
    return kHrmImportNothing;
  }
  imported.Commit();
  if (replaced) replaced->Remove();
  return kHrmImportImported;
}
