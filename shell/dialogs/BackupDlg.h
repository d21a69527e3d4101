// The two backup dialogs: CBackupDlg asks for the backup folder and copies
// the diary there; CAutoBackupDlg is the weekly reminder shown when the main
// window closes, and only returns the user's choice.
#pragma once

#include <wx/textctrl.h>

#include <cstdint>
#include <string>

#include "controls/DialogEx.h"
#include "controls/ResizableDialog.h"
#include "platform/WinTypes.h"

class CZynDoc;
class CStaticEx;

// Whether the close of the main window reminds the user of a backup: none
// recorded yet (0), or 7 whole days or more since the last one. A last
// backup time in the future is not due. Times are 32-bit seconds.
bool IsBackupReminderDue(std::int64_t now, std::int64_t lastBackup);

class CBackupDlg : public CResizableDialog {
 public:
  enum { IDD = 172 };
  static constexpr int kIdIntro = 1099;
  static constexpr int kIdFolder = 1095;
  static constexpr int kIdBrowse = 1071;
  static constexpr int kIdDefault = 3;
  static constexpr const char* kPlacement = "{B7F1C8D0-2465-43D5-8062-7CD0A08CEC3F}";

  // The document whose diary is copied.
  CBackupDlg(CZynDoc* doc, wxWindow* parent);

  bool OnInitDialog() override;

  // "...": the folder picker; a chosen folder replaces the text.
  void OnBrowse();
  // "Default Location": the default backup folder in the edit.
  void OnDefaultLocation();
  // OK: an empty folder is refused with a message; otherwise the folder is
  // stored as "BackupPath", the backup runs, and the dialog closes (IDOK).
  void OnOK();

  // The result of the backup OK ran (FALSE when none ran or it failed).
  BOOL GetBackupResult() const { return m_bBackupResult; }

  std::string m_strFolder;
  wxTextCtrl* m_wndFolder = nullptr;
  CStaticEx* m_wndIntro = nullptr;

 private:
  CZynDoc* m_pDoc = nullptr;
  BOOL m_bBackupResult = FALSE;
};

class CAutoBackupDlg : public CDialogEx {
 public:
  enum { IDD = 223 };
  static constexpr int kIdPicture = 224;

  explicit CAutoBackupDlg(wxWindow* parent);
};
