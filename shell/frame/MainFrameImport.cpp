// The main window's exercise file imports (HRM, Polar XML, TCX) and the
// conversion of raw .hrb files into .hrm files.
#include <wx/utils.h>

#include <algorithm>
#include <memory>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/HrmProfile.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/HrbConversion.h"
#include "shell/frame/ImportProgressWnd.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/ProgressDlg.h"
#include "shell/frame/QVBaseWnd.h"

namespace {

struct SImportCommand {
  int id;
  const char* title;
  const char* filter;
  const char* extension;
};
constexpr SImportCommand kImportCommands[] = {
    {ID_IMPORT_HRM, "Import HRM Polar File(s)",
     "Polar HRM Files (*.hrm)|*.hrm|All Files (*.*)|*.*||", ".hrm"},
    {ID_IMPORT_XML, "Import Polar XML File(s)",
     "Polar XML Files (*.xml)|*.xml|All Files (*.*)|*.*||", ".tcx"},
    {ID_IMPORT_TCX, "Import TCX Garmin File(s)",
     "Garmin TCX Files (*.tcx)|*.tcx|All Files (*.*)|*.*||", ".tcx"},
};
constexpr const char* kOutputFolderSection = "Runtime";
// The lead of a refusal whose reason is known (the reason follows it).
constexpr const char* kNotAnalyzedLead = "The file could not be analyzed.";
constexpr const char* kOutputFolderValue = "HrmOutputFolder";

void RefreshActiveView(const CMainFrame& frame) {
  if (auto* window = dynamic_cast<CQVBaseWnd*>(frame.GetActiveQuickViewWindow())) window->Refresh();
}

// The progress window lives for one import and goes with it.
struct SProgressCloser {
  void operator()(CImportProgressWnd* window) const { window->Destroy(); }
};

}  // namespace

void CMainFrame::BindImportCommands() {
  auto bindCommand = [this](int id, const char* where, auto run) {
    Bind(wxEVT_MENU, [where, run](wxCommandEvent&) { RunTracingExceptions(where, run); }, id);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
  };
  for (const SImportCommand& command : kImportCommands) {
    const int id = command.id;
    bindCommand(id, "CMainFrame::OnImportFiles", [this, id] { OnImportFiles(id); });
  }
  bindCommand(ID_CONVERT_HRB, "CMainFrame::OnConvertHrbFiles", [this] { OnConvertHrbFiles(); });
}

void CMainFrame::OnImportFiles(int id) {
  const auto* command = std::find_if(std::begin(kImportCommands), std::end(kImportCommands),
                                     [id](const SImportCommand& c) { return c.id == id; });
  if (command == std::end(kImportCommands)) return;
  const std::size_t index = static_cast<std::size_t>(command - std::begin(kImportCommands));
  // The documents folder the first time in a run, later the picker's own.
  const std::string start = m_importUsed[index] ? std::string() : GetDocumentsFolder();
  m_importUsed[index] = true;
  std::vector<std::string> files;
  if (!BrowseForImportFiles(this, command->extension, files, command->title, command->filter,
                            start) ||
      files.empty())
    return;

  SImportOptions options;
  if (files.size() > 1) {
    std::int16_t activity = 0;
    int review = 0;
    if (Features().RunImportWizard(this, &m_doc, &activity, &review) == IDCANCEL) return;
    options.several = 1;
    options.activity = activity;
    options.noReview = review ? 0 : 1;
  }

  const bool hrm = id == ID_IMPORT_HRM;
  const int count = static_cast<int>(files.size());
  std::unique_ptr<CImportProgressWnd, SProgressCloser> progress;
  if (count > 1) {
    progress.reset(new CImportProgressWnd(this));
    progress->Show();
  }
  m_pImportProgress = progress.get();
  int imported = 0;
  bool refresh = true;
  for (int i = 0; i < count; ++i) {
    if (progress) {
      // Cancel is read before each file.
      wxSafeYield(progress.get(), true);
      if (progress->IsCancelled()) {
        refresh = imported > 0;
        break;
      }
      progress->ShowFile(files[i], i + 1, count);
      wxSafeYield(progress.get(), true);
    }
    const int done = hrm ? ImportHrmFile(files[i], options)
                         : ImportRunsFile(files[i], id == ID_IMPORT_XML, options);
    imported += done;
    if (!done && i + 1 < count &&
        UiMessageBox(LoadResString(IDS_IMPORT_CONTINUE), MB_YESNO | MB_ICONQUESTION, "", this) !=
            IDYES) {
      refresh = false;
      break;
    }
  }
  m_pImportProgress = nullptr;
  progress.reset();
  // An .hrm import refreshes after each stored file.
  if (!hrm && refresh) RefreshActiveView(*this);
}

int CMainFrame::ImportHrmFile(const std::string& path, SImportOptions& options) {
  CHrmFile file;
  if (!file.OpenExerciseFile(CExerciseFile::modeRead, path)) {
    UiMessageBox(path + "\n\nThe file cannot be opened.", MB_OK | MB_ICONERROR, "", this);
    return 0;
  }
  const bool read = file.ReadExerciseFile();
  file.Close();
  if (!read) {
    // Said plainly: a chosen file that did nothing would leave the user guessing.
    UiMessageBox(path + "\n\n" + kNotAnalyzedLead + "\n\n" +
                     CHrmFile::DescribeReadFailure(path, file.m_bRaw != 0),
                 MB_OK | MB_ICONERROR, "", this);
    return 0;
  }
  if (file.m_bIncomplete) {
    // A file cut short would give a workout of the header's length with the
    // heart rates of its first minutes: refused, and said why.
    UiMessageBox(path + "\n\n" + kIncompleteHrmText + " It was not imported.",
                 MB_OK | MB_ICONERROR, "", this);
    return 0;
  }
  // Said before the workout is shown: what the editor shows leaves them out.
  if (const std::string leftOut = file.DescribeLeftOutValues(); !leftOut.empty())
    UiMessageBox(path + "\n\n" + leftOut, MB_OK | MB_ICONWARNING, "", this);
  if (!Features().ImportHrmFileAsWorkout(options, &m_doc, file)) return 0;
  RefreshActiveView(*this);
  return 1;
}

int CMainFrame::ImportRunsFile(const std::string& path, bool polarXml, SImportOptions& options) {
  CGarminData data;
  const BOOL loaded = polarXml ? data.LoadPolarXmlFile(path) : data.LoadTcxFile(path);
  if (!loaded) {
    const std::string reason = data.m_strLoadError;
    UiMessageBox(path + "\n\n" +
                     (reason.empty() ? LoadResString(IDS_FILE_NOT_ANALYZED)
                                     : std::string(kNotAnalyzedLead) + "\n\n" + reason),
                 MB_OK | MB_ICONERROR, "", this);
    return 0;
  }
  // Said before the workouts are shown, in one box for the file: what the
  // editor shows leaves them out.
  if (const std::string leftOut = data.DescribeLeftOutValues(); !leftOut.empty())
    UiMessageBox(path + "\n\n" + leftOut, MB_OK | MB_ICONWARNING, "", this);
  // Every exercise of a Polar XML file, every activity of a TCX file.
  const int runs = static_cast<int>(data.m_arrRuns.size());
  bool stored = false;
  for (int run = 0; run < runs; ++run)
    stored = Features().SaveGarminRunAsWorkout(data, run, options, &m_doc) || stored;
  if (stored) RefreshActiveView(*this);
  return 1;
}

int CMainFrame::RunConversionProgress(SHrbConversion& conversion) {
  SProgressJob job;
  job.pFileChooser = &conversion;
  job.nMax = static_cast<int>(conversion.paths.size());
  CProgressDlg dialog(job, ConvertHrbFilesWorker, this);
  return dialog.ShowModal();
}

void CMainFrame::OnConvertHrbFiles() {
  SHrbConversion conversion;
  conversion.outputFolder =
      GetRegistryString(OpenAppUserKey(), kOutputFolderSection, kOutputFolderValue);
  if (Features().RunHrb2HrmDialog(this, conversion.outputFolder, &conversion.stopOnError,
                       &conversion.paths) != IDOK)
    return;
  if (HKEY key = OpenAppUserKey())
    WriteRegistryString(conversion.outputFolder, kOutputFolderSection, key, kOutputFolderValue);
  if (conversion.paths.empty()) return;
  // Read here: the worker must not touch the diary's connection.
  conversion.profile = GetProfileHrmValues();
  RunConversionProgress(conversion);
}
