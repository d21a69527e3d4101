/*
 * Turns each chosen input file into an .hrm file in the output folder, on the progress dialog's
 * worker thread. The worker entry wraps the dialog in a small adapter and runs the loop, which
 * reads an input, derives its output path, asks before overwriting, then writes through the same
 * file object. Messages and progress go through the host interface, so the loop does not depend on
 * the dialog class. A replaceable path map, empty by default, can redirect outputs.
 */
#include "shell/frame/HrbConversion.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "devices/HrmFile.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/ProgressDlg.h"

namespace {

// The static is built on the first call and returned by reference, so the setter can replace it in
// place.
std::function<std::string(const std::string&)>& OutputPathMap() {
  static std::function<std::string(const std::string&)> map;
  return map;
}

bool Exists(const std::string& path) {
  // With an error code the check does not throw; a path that cannot be examined counts as absent,
  // and opening it for writing then decides.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Removes what a failed write left; only an ordinary file is removed.
void RemovePartialOutput(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
}

class CProgressDlgHost : public IConversionHost {
 public:
  explicit CProgressDlgHost(CProgressDlg& dlg) : m_dlg(dlg) {}
  bool IsRunning() override { return m_dlg.IsRunning() != 0; }
  void SetProgressRange(int lower, int upper) override { m_dlg.SetProgressRange(lower, upper); }
  void SetProgressPos(int pos) override { m_dlg.SetProgressPos(pos); }
  int AskUser(const std::string& text, UINT type) override { return m_dlg.AskUser(text, type); }

 private:
  CProgressDlg& m_dlg;
};

}  // namespace

// Only the bare name is searched for a dot: "/my.data/run.1.hrb" with folder "out" gives
// "out/run.1.hrm", and "run" gives "out/run.hrm". An empty folder yields the name alone. Inputs of
// the same name from different folders share one output path.
std::string MakeHrmOutputPath(const std::string& outputFolder, const std::string& input) {
  const std::size_t slash = input.find_last_of("/\\");
  std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    name += ".hrm";
  else
    name = name.substr(0, dot + 1) + "hrm";
  std::string folder = outputFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

void SetHrmOutputPathMapForTest(std::function<std::string(const std::string&)> map) {
  OutputPathMap() = std::move(map);
}

int ConvertHrbFiles(const SHrbConversion& conversion, IConversionHost& host) {
  const int count = static_cast<int>(conversion.paths.size());
  host.SetProgressRange(0, count);
  int handled = 0;
  // A file that failed: reported; true when the run goes on.
  auto fail = [&](const std::string& text) {
    host.AskUser(text, MB_OK | MB_ICONERROR);
    return !conversion.stopOnError;
  };
  for (const std::string& input : conversion.paths) {
    // Cancelling takes effect between files; one already begun is finished first.
    if (!host.IsRunning()) break;
    CHrmFile file;
    if (!file.OpenExerciseFile(CExerciseFile::modeRead, input)) {
      if (!fail(input + "\n\nThe file cannot be opened.")) break;
      continue;
    }
    const bool read = file.ReadExerciseFile();
    // The input is closed on success and failure alike, because the same object is reopened below
    // for the output.
    file.Close();
    if (!read) {
      // A file that does not decode would become an empty exercise.
      if (!fail(input + "\n\n" + LoadResString(IDS_FILE_NOT_ANALYZED))) break;
      continue;
    }
    std::string output = MakeHrmOutputPath(conversion.outputFolder, input);
    if (OutputPathMap()) output = OutputPathMap()(output);
    if (Exists(output)) {
      const int answer = host.AskUser(
          output + "\n\nThe file already exists. Do you want to overwrite it?",
          MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
      // Cancel leaves the loop only, so files handled earlier are still reported and returned.
      if (answer == IDCANCEL) break;
      if (answer == IDNO) {
        host.SetProgressPos(++handled);
        continue;
      }
    }
    if (!file.OpenExerciseFile(CExerciseFile::modeCreateWrite, output)) {
      if (!fail(output + "\n\nThe file cannot be opened.")) break;
      continue;
    }
    if (!file.WriteHrmFor(conversion.profile)) {
      // A file written in part is no conversion.
      RemovePartialOutput(output);
      if (!fail(output + "\n\nThe file cannot be opened.")) break;
      continue;
    }
    host.SetProgressPos(++handled);
  }
  if (handled == 1) {
    host.AskUser("1 file was successfully converted.", MB_OK | MB_ICONINFORMATION);
  } else if (handled > 1) {
    // The text needs at most 41 bytes, with a ten-digit count and the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%d files successfully converted.", handled);
    host.AskUser(text, MB_OK | MB_ICONINFORMATION);
  }
  return handled;
}

void ConvertHrbFilesWorker(SProgressJob& job) {
  if (job.pDlg && job.pFileChooser) {
    CProgressDlgHost host(*job.pDlg);
    // The cast is unchecked: the chooser pointer must address an SHrbConversion that lives until
    // the loop returns.
    ConvertHrbFiles(*static_cast<const SHrbConversion*>(job.pFileChooser), host);
  }
  // Posted even when there was no chooser, so the dialog still gets its end notice.
  if (job.pDlg) job.pDlg->PostEnd();
}
