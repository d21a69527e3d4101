#include "shell/dialogs/AboutDlg.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "controls/ControlEvents.h"
#include "core/system/AppFolders.h"
#include "core/system/Mail.h"
#include "core/system/TraceLog.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ResourceImages.h"
#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "platform/gui/KeyState.h"
#include "platform/gui/WxText.h"
#include "shell/frame/ProgramInfo.h"

namespace {

constexpr const char* kCopyName = "ZOLMDB.db";

std::mutex g_copyMutex;
std::string g_copyFolder;  // guarded by g_copyMutex

// Whether path is still the private folder mkdtemp made: a real folder (not
// a link), ours, closed to others. A folder removed by a clean-up of the
// temporary folder may have its name taken by someone else's folder or link.
bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// The private folder of this run's support copy, made on first use.
bool GetOrMakeCopyFolder(std::string& folder, std::string& error) {
  std::lock_guard lock(g_copyMutex);
  if (!g_copyFolder.empty() && IsPrivateFolder(g_copyFolder)) {
    folder = g_copyFolder;
    return true;
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  std::string pattern = JoinPath(base, "zolm-support-XXXXXX");
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with mode 0700 and a name nobody could have
  // planted beforehand.
  if (mkdtemp(name.data()) == nullptr) {
    error = base + ": " + std::strerror(errno);
    return false;
  }
  g_copyFolder = name.data();
  folder = g_copyFolder;
  // The program's exit removes it; this covers an exit that skips that.
  static const bool registered = std::atexit(RemoveSupportCopyFolder) == 0;
  (void)registered;
  return true;
}

// Closes the connection whatever happened on it.
struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Writes the whole database file of `db` (which holds a read lock) to fd,
// reading through SQLite's own file handle: opening and closing the file
// ourselves would drop the process's locks on it.
bool CopyLockedFile(sqlite3* db, int fd, std::string& error) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr) {
    error = "the diary file cannot be read";
    return false;
  }
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
    error = "the diary file cannot be read";
    return false;
  }
  std::vector<char> buffer(64 * 1024);
  for (sqlite3_int64 offset = 0; offset < size;) {
    const int chunk = static_cast<int>(std::min<sqlite3_int64>(size - offset, buffer.size()));
    if (file->pMethods->xRead(file, buffer.data(), chunk, offset) != SQLITE_OK) {
      error = "the diary file cannot be read";
      return false;
    }
    if (const int rc = WriteAll(fd, buffer.data(), static_cast<std::size_t>(chunk)); rc != 0) {
      error = std::strerror(rc);
      return false;
    }
    offset += chunk;
  }
  return true;
}

}  // namespace

std::string MakeSupportMailSubject(const std::string& version) {
  return "About Halvetra " + version + "...";
}

bool MakeSupportCopy(const std::string& diaryPath, std::string* copyPath, std::string* error) {
  std::string reason;
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (diaryPath.empty() || !PathExists(diaryPath)) return fail(diaryPath + ": no such file");

  std::string folder;
  if (!GetOrMakeCopyFolder(folder, reason)) return fail(reason);
  const std::string target = JoinPath(folder, kCopyName);

  sqlite3* raw = nullptr;
  const int openResult =
      sqlite3_open_v2(diaryPath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, SqliteCloser> db(raw);
  if (openResult != SQLITE_OK) return fail(diaryPath + ": " + sqlite3_errstr(openResult));
  sqlite3_busy_timeout(db.get(), 1000);
  // The read lock lasts until COMMIT: a writer cannot change the file while
  // it is copied, and a write that is being committed makes this wait.
  if (sqlite3_exec(db.get(), "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr,
                   nullptr) != SQLITE_OK)
    return fail(diaryPath + ": " + sqlite3_errmsg(db.get()));

  ::unlink(target.c_str());  // an older copy of this run
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool copied = false;
  if (fd < 0) {
    reason = target + ": " + std::strerror(errno);
  } else {
    copied = CopyLockedFile(db.get(), fd, reason);
    if (::close(fd) != 0 && copied) {
      reason = target + ": " + std::strerror(errno);
      copied = false;
    }
  }
  sqlite3_exec(db.get(), "COMMIT;", nullptr, nullptr, nullptr);
  if (!copied) {
    ::unlink(target.c_str());
    return fail(reason);
  }
  if (copyPath != nullptr) *copyPath = target;
  return true;
}

std::string GetSupportCopyFolder() {
  std::lock_guard lock(g_copyMutex);
  return g_copyFolder;
}

void RemoveSupportCopyFolder() {
  std::lock_guard lock(g_copyMutex);
  if (g_copyFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(g_copyFolder, ec);
  g_copyFolder.clear();
}

// ---- CAboutDlg ---------------------------------------------------------------

CAboutDlg::CAboutDlg(wxWindow* parent, const CZynDoc* doc)
    : CDialogEx(IDD, parent, "About Halvetra"), m_strVersion(kVersionText), m_pDoc(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticBitmap(this, wxID_ANY, LoadIconResource(IDR_APPICON)), 0,
            wxALL | wxALIGN_TOP, 10);
  auto* names = new wxBoxSizer(wxVERTICAL);
  m_wndProduct = new wxStaticText(this, kIdProduct, "Halvetra");
  m_wndProduct->SetFont(m_wndProduct->GetFont().Bold());
  names->Add(m_wndProduct, 0, wxBOTTOM, 4);
  m_wndVersion = new wxStaticText(this, kIdVersion, wxEmptyString);
  names->Add(m_wndVersion, 0, wxBOTTOM, 8);
  m_wndMakerLink = new CIExploreCtrl(this, kIdMakerLink, kMakerWebSite);
  m_wndMakerLink->m_strTarget = kMakerWebSite;
  names->Add(m_wndMakerLink, 0, wxEXPAND | wxBOTTOM, 8);

  auto* pictures = new wxBoxSizer(wxHORIZONTAL);
  pictures->Add(new wxStaticText(this, wxID_ANY, "Exercise pictures from"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_wndPicturesLink = new CIExploreCtrl(this, kIdPicturesLink, kPicturesWebSite);
  m_wndPicturesLink->m_strTarget = kPicturesWebSite;
  pictures->Add(m_wndPicturesLink, 1, wxALIGN_CENTER_VERTICAL);
  names->Add(pictures, 0, wxEXPAND | wxBOTTOM, 4);

  auto* support = new wxBoxSizer(wxHORIZONTAL);
  support->Add(new wxStaticText(this, wxID_ANY, "Contact "), 0, wxALIGN_CENTER_VERTICAL);
  m_wndSupportLink = new CIExploreCtrl(this, kIdSupportLink, "Technical Support");
  m_wndSupportLink->m_bNotifyOnly = TRUE;
  support->Add(m_wndSupportLink, 1, wxALIGN_CENTER_VERTICAL);
  names->Add(support, 0, wxEXPAND);

  head->Add(names, 1, wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  top->Add(head, 1, wxEXPAND);

  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(EVT_ZOLM_LINK_CLICKED, &CAboutDlg::OnLinkClicked, this, kIdSupportLink);
}

bool CAboutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndVersion->SetLabel(ToWx(m_strVersion));
  // The box grows to hold the version text (it was empty when laid out).
  GetSizer()->SetSizeHints(this);
  Layout();
  return true;
}

void CAboutDlg::OnLinkClicked(wxCommandEvent&) {
  RunTracingExceptions("CAboutDlg::OnSupportLink", [this] { OnSupportLink(); });
}

std::string CAboutDlg::GetDiaryPath() const {
  std::string path = m_pDoc != nullptr ? m_pDoc->GetDatabasePath() : std::string();
  if (path.empty()) {
    std::string folder;
    if (GetDataFolder(folder)) path = JoinPath(folder, kCopyName);
  }
  return path;
}

void CAboutDlg::OnSupportLink() {
  CWaitCursorGuard wait;
  const std::string subject = MakeSupportMailSubject(m_strVersion);
  std::vector<std::string> attachments;
  if (IsCtrlKeyDown(CtrlKey::Right)) {
    std::string copy;
    std::string error;
    if (MakeSupportCopy(GetDiaryPath(), &copy, &error)) {
      attachments.push_back(copy);
    } else {
      g_traceLog.Trace("CAboutDlg: support copy failed: %s\r\n", error.c_str());
      UiMessageBox("The diary file could not be copied for the support mail:\n" + error +
                       "\n\nThe mail is composed without it.",
                   MB_OK | MB_ICONEXCLAMATION, "", GetHandle() != nullptr ? this : nullptr);
    }
    if (g_traceLog.IsOpen()) attachments.push_back(CTraceLog::GetTraceFilePath());
  }
  SendMailWithAttachments(kSupportAddress, subject, attachments);
}
