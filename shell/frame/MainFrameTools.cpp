// The main window's remaining tools: Purge, Show All Messages, the manual
// behind Help, and the Summary pane's picture links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <cerrno>
#include <string>
#include <vector>

#include "controls/DefaultOpener.h"
#include "controls/MsgBox.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/dialogs/PurgeDlg.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/Startup.h"

namespace {

// The information messages a user can silence with "Do not show this
// message again", in the order they are shown again.
constexpr const char* kSilenceableMessages[] = {
    "{2F489554-3577-4158-8276-2CABD8DADF74}", "{517C622C-2DE1-4cc4-9653-FC428FC65A81}",
    "{57EFABEB-EDCF-46f5-BDBB-6CED1A3CD9A8}", "{6CE2C730-A5EB-45CA-BAFD-00934DB54E16}",
    "{A5C20582-F775-4BE5-BF51-7436BC34F128}", "{ADDDB3CF-C129-4178-984D-28F373BE9149}",
    "{F195646F-8814-41DF-82D5-867EA6F72869}", "{FA10A365-FF34-4C87-9923-C22C86FFF325}",
    "{FED5505E-B293-4781-A2F0-0509FCFF34F6}", "{181F5B05-11F6-4d2c-858D-2A2F2E595E9C}",
    "{ADAF7BAE-7186-4eb1-A14A-FDFC34F6573C}"};

constexpr char kAllMessagesShown[] = "All information messages will now be shown.";
// The manual could not be read (an errno).
constexpr char kHelpNotAccessible[] = "%s\n\nThe file is not accessible (error %d).";
// xdg-open found no program for PDF files (its exit status 3).
constexpr char kHelpNoViewer[] =
    "The manual %s cannot be shown: no program that opens PDF files is installed.\n\n"
    "Install a PDF viewer, then choose Help again.";
// xdg-open could not be started (an errno), or it or the viewer failed
// (another exit status).
constexpr char kHelpOpenerMissing[] =
    "The manual %s cannot be shown: the program that opens files (xdg-open) could not be started "
    "(error %d).\n\nInstall xdg-utils and a PDF viewer, then choose Help again.";
constexpr char kHelpViewerFailed[] =
    "The manual %s cannot be shown: the program that opens PDF files failed (status %d).";
// The picker's filter as users know it (the GIF entry's label included).
constexpr char kPictureFilter[] =
    "JPG Files (*.jpg)|*.jpg|JPG Files (*.gif)|*.gif|All Files (*.*)|*.*||";

// 0 when the file can be opened for reading, else the errno (ENOENT for a
// missing file, EACCES for one the user may not read, EISDIR for a folder).
int CheckReadableFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  ::close(fd);
  return folder ? EISDIR : 0;
}

void RefreshActiveWindow(const CMainFrame& frame) {
  if (auto* window = dynamic_cast<CQVBaseWnd*>(frame.GetActiveQuickViewWindow())) window->Refresh();
}

}  // namespace

void CMainFrame::BindToolCommands() {
  auto bindCommand = [this](int id, const char* where, auto run) {
    Bind(wxEVT_MENU, [where, run](wxCommandEvent&) { RunTracingExceptions(where, run); }, id);
  };
  bindCommand(ID_FILE_PURGE, "CMainFrame::OnPurge", [this] { OnPurge(); });
  bindCommand(ID_SHOW_ALL_MESSAGES, "CMainFrame::OnShowAllMessages", [this] { OnShowAllMessages(); });
  for (int id : {ID_HELP_FINDER, ID_HELP_CONTENTS})
    bindCommand(id, "CMainFrame::OnHelpContents", [this] { OnHelpContents(); });
  bindCommand(CPNSummaryCurViewDlg::kSelectPicture, "CMainFrame::OnSelectPicture",
              [this] { OnSelectPicture(); });
  bindCommand(CPNSummaryCurViewDlg::kDefaultPicture, "CMainFrame::OnDefaultPicture",
              [this] { OnDefaultPicture(); });
}

void CMainFrame::OnPurge() {
  CPurgeDlg dialog(&m_doc, this);
  if (dialog.ShowModal() == IDOK) RefreshActiveWindow(*this);
}

void CMainFrame::OnShowAllMessages() {
  for (const char* key : kSilenceableMessages) CMsgBox::SetMessageEnabled(key, TRUE);
  // The Garmin connection page's "Do not show this screen anymore".
  g_currentProfile.QuickGarminDownload = 0;
  UiMessageBox(kAllMessagesShown, MB_OK | MB_ICONINFORMATION, "", this);
}

void CMainFrame::OnHelpContents() {
  const std::string& path = GetHelpFilePath();
  // xdg-open tells no more than that it could not show the file: the file
  // is checked first, for its error number.
  int error = CheckReadableFile(path);
  if (error != 0) {
    ReportHelpFailure(path, wxString::Format(kHelpNotAccessible, wxString::FromUTF8(path), error));
    return;
  }
  // xdg-open ends with 0 when the file was shown; otherwise it found no
  // program to show it (3) or the program failed (4). The file was read
  // just before: a failure there is the opener's, not the file's. The busy
  // cursor shows while it looks for a program.
  // It may end after this window has gone: then it is not asked about.
  wxWeakRef<CMainFrame> self(this);
  const auto failed = [self, path](int status) {
    if (!self) return;
    const wxString file = wxString::FromUTF8(path);
    self->ReportHelpFailure(path, status == kOpenerFoundNoProgram ? wxString::Format(kHelpNoViewer, file)
                                                            : wxString::Format(kHelpViewerFailed, file, status));
  };
  if (!OpenWithDefaultProgram(path, failed, &error))
    ReportHelpFailure(path, wxString::Format(kHelpOpenerMissing, wxString::FromUTF8(path), error));
}

void CMainFrame::ReportHelpFailure(const std::string& path, const wxString& text) {
  g_traceLog.Trace("CMainFrame::OnHelpContents: %s: %s\r\n", path.c_str(), text.utf8_string().c_str());
  UiMessageBox(text.utf8_string(), MB_OK | MB_ICONERROR, "", this);
}

void CMainFrame::OnSelectPicture() {
  OpenFilesRequest request;
  request.filter = ConvertFileFilter(kPictureFilter);
  request.multiple = false;
  request.mustExist = true;
  request.owner = this;
  // The first time in a run the picker starts among the user's pictures,
  // later where it was left.
  if (!m_bPictureBrowsed) request.initialFolder = GetPicturesFolder();
  m_bPictureBrowsed = true;
  std::vector<std::string> paths;
  if (!Ui().PickOpenFiles(request, paths) || paths.empty()) return;
  g_currentProfile.SummaryImage = paths.front();
  LoadSummaryPicture();
}

void CMainFrame::OnDefaultPicture() {
  g_currentProfile.SummaryImage.clear();
  LoadSummaryPicture();
}
