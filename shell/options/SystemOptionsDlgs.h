// The system options: the start-up image, the handheld synchronisation, the
// profile passwords and the folder of downloaded heart-rate files.
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "controls/ResizableDialog.h"
#include "controls/TitleBar.h"

inline constexpr char kStartupImagePlacement[] = "{8E86A31C-CD6A-46be-8B10-73529569FFDA}";
inline constexpr char kHrmFilesPlacement[] = "{A0259D67-2C0D-4ab5-9A15-DBDDAC21B09E}";

class CStartupImageDlg : public CResizableDialog {
 public:
  enum { IDD = 2193 };
  static constexpr int kIdShow = 1371;
  static constexpr int kIdDefault = 1038;
  static constexpr int kIdUser = 1039;
  static constexpr int kIdPath = 1237;
  static constexpr int kIdBrowse = 1372;
  static constexpr char kFilter[] = "Image Files (*.jpg;*.gif)|*.jpg;*.gif|All Files (*.*)|*.*||";

  explicit CStartupImageDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnShowClicked();
  void OnDefaultClicked();
  void OnUserClicked();
  void OnBrowse();
  // Checks the user's image and stores the choice; closes with IDOK.
  void OnOK();

  // The first Browse of a run starts in the pictures folder.
  static void ResetBrowseFolderForTest();

  wxCheckBox* m_wndShow = nullptr;
  wxRadioButton* m_wndDefault = nullptr;
  wxRadioButton* m_wndUser = nullptr;
  wxTextCtrl* m_wndPath = nullptr;
  CButtonEx* m_wndBrowse = nullptr;

 private:
  void EnablePath();
};

class CSyncOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 2194 };
  static constexpr int kIdUseProfile = 1093;
  static constexpr int kIdPastOnly = 1390;
  static constexpr int kIdPeriod = 1391;
  static constexpr int kIdMonths = 1392;

  explicit CSyncOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  // The enabling rule of the period controls.
  void UpdatePeriodControls();
  void OnOK();

  wxCheckBox* m_wndUseProfile = nullptr;
  wxCheckBox* m_wndPastOnly = nullptr;
  wxComboBox* m_wndPeriod = nullptr;
  wxStaticText* m_wndMonths = nullptr;
  bool m_bPeriodAvailable = false;  // the period controls are shown
  bool m_bSyncSoftware = false;     // the mobile sync software is installed
};

class CSecurityOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 2195 };
  static constexpr int kIdEnable = 1386;

  explicit CSecurityOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  // The box's click: enables security (after a password) or disables it
  // (after the administrator's access).
  void OnEnableClicked();

  wxCheckBox* m_wndEnable = nullptr;

 protected:
  // The current profile's password prompt, with Cancel allowed.
  virtual int RunPasswordPrompt();
};

class COptionsHrmFilesLocationDlg : public CResizableDialog {
 public:
  enum { IDD = 2196 };
  static constexpr int kIdPath = 1237;
  static constexpr int kIdBrowse = 1515;
  static constexpr int kIdUseDefault = 3;

  explicit COptionsHrmFilesLocationDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnBrowse();
  void OnUseDefault();
  // Checks (and on request creates) the folder; stores it when the dialog
  // closes with IDOK.
  void OnOK();

  wxTextCtrl* m_wndPath = nullptr;
  CButtonEx* m_wndBrowse = nullptr;
};
