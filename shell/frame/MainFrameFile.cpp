// The main window's file commands: Backup and Restore, and the backup at
// the close of the window.
#include <wx/app.h>

#include "core/system/AppSettings.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/SyncJournal.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "shell/frame/AppValues.h"
#include "shell/dialogs/BackupDlg.h"
#include "shell/frame/FeatureTable.h"
#include "shell/dialogs/FindDlg.h"
#include "shell/frame/MainFrame.h"

namespace {

constexpr const char* kRestoreQuestion =
    "You are about to restore a previous backup. The current data will be erased and replaced "
    "with the backup data. Do you want to continue?\n\nClick Yes to restore the backup.\nClick No "
    "to cancel the operation (the current data will be left intact).";

void RecordBackupNow() { SetLastBackupTime(CTime::GetCurrentTime()); }

}  // namespace

void CMainFrame::BindFileCommands() {
  auto bindCommand = [this](int id, const char* where, auto run) {
    Bind(wxEVT_MENU, [where, run](wxCommandEvent&) { RunTracingExceptions(where, run); }, id);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
  };
  bindCommand(ID_FILE_BACKUP, "CMainFrame::OnBackup", [this] { OnBackup(); });
  bindCommand(ID_FILE_RESTORE, "CMainFrame::OnRestore", [this] { OnRestore(); });
  // The active view is not refreshed afterwards: the export changes nothing.
  bindCommand(ID_FILE_EXPORT, "CMainFrame::OnExport", [this] { Features().RunExportDlg(this, &m_doc); });
  bindCommand(ID_EDIT_FIND, "CMainFrame::OnFind", [this] {
    CFindDlg dialog(&m_doc, this);
    dialog.ShowModal();
  });
}

// --- Backup ------------------------------------------------------------------------

int CMainFrame::RunAutoBackupDlg() {
  CAutoBackupDlg dialog(this);
  return dialog.ShowModal() == IDOK ? IDOK : IDCANCEL;
}

int CMainFrame::RunBackupDlg(BOOL& succeeded) {
  CBackupDlg dialog(&m_doc, this);
  const int result = dialog.ShowModal() == IDOK ? IDOK : IDCANCEL;
  succeeded = dialog.GetBackupResult();
  return result;
}

void CMainFrame::OnBackup() {
  BOOL succeeded = FALSE;
  const int result = RunBackupDlg(succeeded);
  // A failed backup leaves the weekly reminder due: no copy exists.
  if (result != IDOK || succeeded) RecordBackupNow();
}

bool CMainFrame::AskBackupOnClose() {
  if (g_currentProfile.Id == -1) return false;
  // Nobody has given the password yet: a backup would copy every profile's
  // records past it.
  if (m_bStarting && g_securityEnabled) return false;
  // An unattended run (the start-up benchmark) is not stopped by a question.
  if (GetAppValues().exitWhenShown) return false;
  const std::int64_t now = CTime::GetCurrentTime().GetTime();
  const std::int64_t last = GetLastBackupTime().GetTime();
  if (!IsBackupReminderDue(now, last)) return false;
  if (RunAutoBackupDlg() == IDOK) return true;
  RecordBackupNow();
  return false;
}

void CMainFrame::RunBackupAndRecord() {
  BOOL succeeded = FALSE;
  const int result = RunBackupDlg(succeeded);
  if (result != IDOK || succeeded) RecordBackupNow();
}

// --- Restore -----------------------------------------------------------------------

void CMainFrame::OnRestore() {
  OpenFilesRequest request;
  request.filter = ConvertFileFilter("Data Files (*.db,*.mdb)|*.db;*.mdb||");
  request.defaultExtension = "db";
  request.initialFolder = GetBackupPath();
  request.multiple = false;
  request.mustExist = true;
  request.owner = this;
  std::vector<std::string> paths;
  if (!Ui().PickOpenFiles(request, paths) || paths.empty()) return;
  if (UiMessageBox(kRestoreQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;

  // The open reports and charts are saved with the profile they belong to
  // and come back after the restore, as when another profile is opened.
  SaveSavedViews();
  DestroyBuiltinViews();
  SaveProfileSettings();
  CloseProfileKey();
  int profileId = -1;
  // Set before the restore runs: a restore that fails may close the window
  // at once, and that close must neither ask nor save.
  m_bRestoreFailed = true;
  if (!m_doc.RestoreDatabase(paths.front(), profileId)) {
    g_traceLog.Trace("CMainFrame::OnRestore(): the restore failed\r\n");
    PostQuit();
    return;
  }
  m_bRestoreFailed = false;
  OpenUserProfile(profileId);
  LoadProfileSettings();
  ReloadSettingsRows();
  CheckProfileComplete();
  DeleteSyncPartnerships();
  LoadSavedViews();
  CreateBuiltinViews();
  ActivateActiveView();
}
