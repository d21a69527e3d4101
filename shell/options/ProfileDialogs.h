// The profile chooser and the three password dialogs, and the password
// dialogs as the access check of the password store asks for them.
//
// Results are the classic ones (IDOK 1, IDCANCEL 2). Every dialog ends
// through CDialogEx::CloseDialog, so tests can show it without a modal loop
// and read GetReturnCode().
#pragma once

#include <wx/font.h>

#include <memory>
#include <string>

#include "controls/DialogEx.h"
#include "core/profile/ProfileSecurity.h"
#include "platform/WinTypes.h"

class wxBoxSizer;
class wxButton;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;
class CButtonEx;
class CTitleBar;
class CZynDoc;

// Control ids of the four dialogs.
inline constexpr int IDC_PROFILE_TITLE = 1099;
inline constexpr int IDC_PROFILE_LIST = 1140;
inline constexpr int IDC_PROFILE_ADD = 1068;
inline constexpr int IDC_PROFILE_EDIT = 1141;
inline constexpr int IDC_PROFILE_DELETE = 1062;
inline constexpr int IDC_PROFILE_PASSWORD = 1063;
inline constexpr int IDC_PASSWORD_PROMPT = 1183;
inline constexpr int IDC_PASSWORD_PROFILE_NAME = 1388;
inline constexpr int IDC_PASSWORD = 1237;
inline constexpr int IDC_PASSWORD_VERIFY = 1238;
inline constexpr int IDC_PASSWORD_ACTUAL = 1239;

// Templates.
inline constexpr UINT IDD_OPEN_PROFILE = 152;
inline constexpr UINT IDD_AUTHENTICATION = 239;
inline constexpr UINT IDD_AUTHENTICATION_MESSAGE = 1033;
inline constexpr UINT IDD_ENTER_PASSWORD = 1032;
inline constexpr UINT IDD_CHANGE_PASSWORD = 1034;

// The profile chooser: lists the stored profiles, renames and deletes them,
// opens the password change, and returns the profile to make current.
class COpenUserProfileDlg : public CDialogEx {
 public:
  explicit COpenUserProfileDlg(wxWindow* parent = nullptr);
  ~COpenUserProfileDlg() override;

  bool OnInitDialog() override;

  // Set by the caller before the dialog runs: the diary (counts a profile's
  // workouts) and the current profile id. After IDOK m_nProfileId holds the
  // chosen profile.
  CZynDoc* m_pDoc = nullptr;
  int m_nProfileId = -1;

  // Handlers (also called by tests).
  void OnEdit();
  void OnDelete();
  void OnPassword();
  void OnOK();
  void OnCancel();
  // The label edit of an item: begin returns false when refused; end
  // returns true when the new label is accepted (cancelled: the edit was
  // abandoned).
  bool BeginLabelEdit(long item);
  bool EndLabelEdit(long item, const wxString& text, bool cancelled);

  // Selects an item (-1: none) and updates the buttons.
  void SelectItem(long item);
  long GetSelectedItem() const;
  void UpdateButtons();
  // Whether the chooser deleted the profile that was current: it can then be
  // left only by opening another.
  bool DeletedCurrentProfile() const { return m_bDeletedCurrent; }

  wxListCtrl* GetList() const { return m_list; }
  CButtonEx* GetEditButton() const { return m_btnEdit; }
  CButtonEx* GetDeleteButton() const { return m_btnDelete; }
  CButtonEx* GetPasswordButton() const { return m_btnPassword; }
  CButtonEx* GetAddButton() const { return m_btnAdd; }
  wxButton* GetOpenButton() const { return m_btnOpen; }
  CTitleBar* GetTitleBar() const { return m_title; }

 protected:
  // Runs the password change of a profile (a seam for tests).
  virtual int RunChangePassword(int profileId);

 private:
  void FillList();
  void OnBeginLabelEditEvent(wxListEvent& event);
  void OnEndLabelEditEvent(wxListEvent& event);

  CTitleBar* m_title = nullptr;
  wxListCtrl* m_list = nullptr;
  CButtonEx* m_btnAdd = nullptr;
  CButtonEx* m_btnEdit = nullptr;
  CButtonEx* m_btnDelete = nullptr;
  CButtonEx* m_btnPassword = nullptr;
  wxButton* m_btnOpen = nullptr;
  std::unique_ptr<wxImageList> m_imageList;
  int m_nCurrentId = -1;  // the current profile when the dialog opened
  bool m_bDeletedCurrent = false;
};

// The password prompt for a profile, or for the administrator (-1).
class CAuthenticationDlg : public CDialogEx {
 public:
  // Template 239: no message.
  explicit CAuthenticationDlg(int profileId, wxWindow* parent = nullptr);
  // Template 1033: the message shows two lines high at the top.
  CAuthenticationDlg(int profileId, const std::string& message, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK();
  void OnCancel();

  int GetProfileId() const { return m_nProfileId; }
  wxString GetMessageText() const;      // what static 1183 shows
  wxString GetProfileNameText() const;  // what static 1388 shows
  wxTextCtrl* GetPasswordEdit() const { return m_editPassword; }

 private:
  void Build();

  int m_nProfileId;
  std::string m_strMessage;
  wxFont m_fontBold;
  wxStaticText* m_prompt = nullptr;
  wxStaticText* m_name = nullptr;
  wxTextCtrl* m_editPassword = nullptr;
};

// Has the user type a new password twice and stores it for a profile.
class CEnterPasswordDlg : public CDialogEx {
 public:
  CEnterPasswordDlg(int profileId, wxWindow* parent);

  bool OnInitDialog() override;
  void OnOK();
  // Also Esc and the close box; ignored unless cancel is allowed.
  void OnCancel();

  // Set by the caller before the dialog runs.
  bool m_bCancelAllowed = false;

  wxString GetProfileNameText() const;
  wxTextCtrl* GetPasswordEdit() const { return m_editPassword; }
  wxTextCtrl* GetVerifyEdit() const { return m_editVerify; }
  wxButton* GetOkButton() const { return m_btnOk; }
  wxButton* GetCancelButton() const { return m_btnCancel; }

 private:
  int m_nProfileId;
  wxFont m_fontBold;
  wxStaticText* m_name = nullptr;
  wxTextCtrl* m_editPassword = nullptr;
  wxTextCtrl* m_editVerify = nullptr;
  wxBoxSizer* m_buttonRow = nullptr;
  wxButton* m_btnOk = nullptr;
  wxButton* m_btnCancel = nullptr;
};

// Replaces a profile's password after checking the actual one.
class CChangePasswordDlg : public CDialogEx {
 public:
  CChangePasswordDlg(int profileId, wxWindow* parent);

  bool OnInitDialog() override;
  void OnOK();
  void OnCancel();

  wxString GetProfileNameText() const;
  wxTextCtrl* GetActualEdit() const { return m_editActual; }
  wxTextCtrl* GetPasswordEdit() const { return m_editPassword; }
  wxTextCtrl* GetVerifyEdit() const { return m_editVerify; }

 private:
  int m_nProfileId;
  wxFont m_fontBold;
  wxStaticText* m_name = nullptr;
  wxTextCtrl* m_editActual = nullptr;
  wxTextCtrl* m_editPassword = nullptr;
  wxTextCtrl* m_editVerify = nullptr;
};

// The password dialogs behind CheckProfileAccess: the log-in runs
// CAuthenticationDlg, the new password CEnterPasswordDlg (cancel allowed
// unless the password is required). Dialogs open over `parent`, or over the
// main window when it is null.
class CProfileSecurityDialogs : public IProfileSecurityDialogs {
 public:
  explicit CProfileSecurityDialogs(wxWindow* parent = nullptr) : m_parent(parent) {}
  bool LogIn(int profileId, const std::string& message) override;
  bool CreatePassword(int profileId, bool required) override;

 private:
  wxWindow* m_parent;
};
