/*
 * Hands a workout's attached heart-rate or GPS file to an external viewer, or the heart-rate file
 * to the mail program. The workout functions first ask CWorkout for the path, and its answer
 * decides between going on and showing an error box. Both viewers start through StartViewer, which
 * finds the program and reports a failed start itself, so callers need no message of their own.
 */
#include "core/records/WorkoutFileActions.h"

#include <unistd.h>

#include <vector>

#include "core/system/AppFolders.h"
#include "core/system/Mail.h"
#include "core/records/Workout.h"
#include "platform/Launcher.h"
#include "platform/UiService.h"

namespace {

// The program beside the installation when it is there, else its bare name
// for the launcher's PATH search.
std::string FindProgram(const std::string& name) {
  std::string folder;
  GetInstallFolder(folder);
  if (!folder.empty()) {
    const std::string path = folder + "/" + name;
    // Being there is not enough: a file without execute permission falls through to the bare name
    // as well.
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return name;
}

bool StartViewer(const std::string& program, const std::string& path, const char* failure,
                 std::function<void()> onEnd = {}) {
  const std::vector<std::string> args{path};
  // An empty onEnd tests false and takes the plain launch, so RunHrmViewer can leave it out.
  const bool started = onEnd ? LaunchProgramThen(FindProgram(program), args, std::move(onEnd))
                             : LaunchProgram(FindProgram(program), args);
  if (!started) UiMessageBox(failure, MB_OK | MB_ICONERROR);
  return started;
}

const char kHrmViewerFailure[] = "Quorvel Viewer could not be opened. Please re-install Halvetra.";

}  // namespace

void RunHrmViewer(const std::string& path) { StartViewer("ZOLMviewer", path, kHrmViewerFailure); }

bool RunHrmViewerThen(const std::string& path, std::function<void()> onEnd) {
  return StartViewer("ZOLMviewer", path, kHrmViewerFailure, std::move(onEnd));
}

void ViewWorkoutHrmFile(const CWorkout& workout) {
  std::string path;
  if (workout.GetHeartRateFilePath(path))
    RunHrmViewer(path);
  else
    UiMessageBox(path + "\n\nThe workout file could not be found.", MB_OK | MB_ICONERROR);
}

void RunGpsViewer(const std::string& path) {
  StartViewer("ZOLMgps", path, "Quorvel GPS could not be opened. Please re-install Halvetra.");
}

void ViewWorkoutGpsFile(const CWorkout& workout) {
  std::string path;
  if (workout.GetGpsFilePath(path))
    RunGpsViewer(path);
  else
    UiMessageBox("The GPS file could not be found.", MB_OK | MB_ICONERROR);
}

void MailWorkoutHrmFile(const CWorkout& workout) {
  std::string path;
  // A failed lookup can still fill path: with the full .hrm path, or with the bare name for a
  // .hrb. It stays empty when the workout has no heart-rate file or no valid date, which picks the
  // message below.
  if (workout.GetHeartRateFilePath(path)) {
    SendMailWithAttachments("", "HRM exercise file", {path});
  } else if (!path.empty()) {
    UiMessageBox(path + "\n\nThe workout file does not exist.", MB_OK | MB_ICONERROR);
  } else {
    UiMessageBox("The workout file could not be found.", MB_OK | MB_ICONERROR);
  }
}
