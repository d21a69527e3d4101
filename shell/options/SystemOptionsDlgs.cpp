/*
 * Four small options dialogs that edit the current profile and the application's synchronisation
 * and security settings. Each constructor builds the controls and binds the events, OnInitDialog
 * then loads the stored settings into them, and OK writes the result back and ends through
 * CloseDialog. Where input can be wrong, OnOK shows a message, puts the focus on the faulty field
 * and returns without closing, so the user can correct it. The security dialog differs: its check
 * box acts at once, and OK merely closes. The dialogs share g_currentProfile, so the profile to
 * edit must be the current one before a dialog opens.
 */
#include "shell/options/SystemOptionsDlgs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "controls/FieldFit.h"
#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/ProfileSecurity.h"
#include "core/db/SyncJournal.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ResourceImages.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/options/ProfileDialogs.h"

namespace {

constexpr int kIconBrowse = 234;
constexpr int kIconSync = 2199;

// Belongs to the process, not to a dialog: a second start-up image dialog in the same run still
// counts the Browse of the first. It is not saved, so it is false again at the next start.
bool g_browsedImage = false;  // a Browse of the start-up image ran in this run

// Gives the four dialogs here the same button row; the caller decides only where it is aligned.
wxSizer* OkCancelRow(wxWindow* parent) { return MakeStdButtonRow(parent); }

// Sends the Cancel button and the close box the same way, so both return IDCANCEL and neither runs
// OnOK. The close event is not skipped, so ending the dialog is left to CloseDialog alone. The
// pointer captured by the handlers is the dialog they are bound to, so it does not outlive them.
void BindCancel(CDialogEx* dialog) {
  dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->CloseDialog(IDCANCEL); }, wxID_CANCEL);
  dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->CloseDialog(IDCANCEL); });
}

// True only for an existing ordinary file. stat follows symbolic links, so a link to a file
// passes, while a folder, a device or a broken link fails, as does a path that cannot be reached.
// The file's contents are not looked at.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// --- Start-up image -------------------------------------------------------------

CStartupImageDlg::CStartupImageDlg(wxWindow* parent)
    : CResizableDialog(IDD, kStartupImagePlacement, parent) {
  SetTitle("Start-up Image");
  SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
  auto* top = new wxBoxSizer(wxVERTICAL);
  // 440 pixels wide, or as wide as its caption.
  auto* bar = new CTitleBar(this, 1099, "Choose the image to show when the application starts.",
                            wxDefaultPosition, wxSize(440, 24));
  // The larger of the two widths wins: a caption needing 500 pixels gives 500, one needing 300
  // leaves 440. Set as a minimum, it also holds when the sizer fits the dialog.
  bar->SetMinSize(wxSize(std::max(440, bar->GetBestSize().x), bar->GetBestSize().y));
  top->Add(bar, 0, wxEXPAND);
  auto* body = new wxBoxSizer(wxVERTICAL);
  m_wndShow = new wxCheckBox(this, kIdShow, "Show &image when application starts");
  body->Add(m_wndShow, 0, wxBOTTOM, 6);
  // wxRB_GROUP starts the group and the next radio button joins it, so the two exclude each other.
  // Another radio button created in between would join the same group.
  m_wndDefault = new wxRadioButton(this, kIdDefault, "Use default image", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  m_wndUser = new wxRadioButton(this, kIdUser, "Use this image instead");
  body->Add(m_wndDefault, 0, wxLEFT | wxBOTTOM, 6);
  body->Add(m_wndUser, 0, wxLEFT | wxBOTTOM, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndPath = new wxTextCtrl(this, kIdPath);
  m_wndBrowse = new CButtonEx(this, kIdBrowse, "Browse");
  m_wndBrowse->SetIconResource(kIconBrowse);
  row->Add(m_wndPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_wndBrowse, 0, wxALIGN_CENTER_VERTICAL);
  body->Add(row, 0, wxEXPAND | wxLEFT, 24);
  top->Add(body, 1, wxEXPAND | wxALL, 10);
  top->Add(OkCancelRow(this), 0, wxALIGN_CENTER | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  BindCancel(this);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnShowClicked(); }, kIdShow);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDefaultClicked(); }, kIdDefault);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnUserClicked(); }, kIdUser);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CStartupImageDlg::OnBrowse", [this] { OnBrowse(); });
  }, kIdBrowse);
}

// Lets a test see the first Browse again, since the flag otherwise stays set until the program
// ends.
void CStartupImageDlg::ResetBrowseFolderForTest() { g_browsedImage = false; }

bool CStartupImageDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  // Two profile fields encode three states: the flag set means the default image, the flag clear
  // with a path means the user's image, and both clear means no image. The flag is tested first,
  // so it wins over a stored path. With no image, the default button is still selected, so that
  // ticking the box starts from a valid choice.
  const CUserProfile& p = g_currentProfile;
  if (p.DefaultStartupImage) {
    m_wndShow->SetValue(true);
    m_wndDefault->SetValue(true);
  } else if (!p.StartupImage.empty()) {
    m_wndShow->SetValue(true);
    m_wndUser->SetValue(true);
    m_wndPath->ChangeValue(ToWx(p.StartupImage));
  } else {
    m_wndShow->SetValue(false);
    m_wndDefault->SetValue(true);
  }
  // Setting the values from code sends no click events, so the enabling done by the click handlers
  // has to be repeated here.
  m_wndDefault->Enable(m_wndShow->GetValue());
  m_wndUser->Enable(m_wndShow->GetValue());
  EnablePath();

  // Anchors are percentages of the dialog's size. The caption and the path are tied to 0 and 100
  // across, so they stretch; Browse is tied to 100 only, so it moves with the right edge; OK and
  // Cancel keep their distance from the middle.
  AddAnchor(1099, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndPath, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndBrowse, wxPoint(100, 0));
  AddAnchor(wxID_OK, wxPoint(50, 100));
  AddAnchor(wxID_CANCEL, wxPoint(50, 100));
  // Only the width changes.
  const int height = GetSize().y;
  // The fitted size becomes the smallest width, and the same height is used as minimum and
  // maximum, which fixes it. This must follow the fitting in the constructor, as it reads the
  // resulting size.
  SetMinTrackSize(wxSize(GetSize().x, height));
  SetMaxTrackSize(wxSize(-1, height));
  return true;
}

void CStartupImageDlg::EnablePath() {
  // The path counts only when an image is shown and it is the user's own, so both conditions are
  // needed. Every change of the check box or the radio buttons ends up here.
  const bool on = m_wndShow->GetValue() && m_wndUser->GetValue();
  m_wndPath->Enable(on);
  m_wndBrowse->Enable(on);
}

void CStartupImageDlg::OnShowClicked() {
  const bool show = m_wndShow->GetValue();
  m_wndDefault->Enable(show);
  m_wndUser->Enable(show);
  EnablePath();
  // Only the user's image needs typing, so the focus moves only then, and only after EnablePath
  // has enabled the field.
  if (show && m_wndUser->GetValue()) m_wndPath->SetFocus();
}

void CStartupImageDlg::OnDefaultClicked() { EnablePath(); }

void CStartupImageDlg::OnUserClicked() {
  EnablePath();
  m_wndPath->SetFocus();
}

void CStartupImageDlg::OnBrowse() {
  OpenFilesRequest request;
  request.filter = ConvertFileFilter(kFilter);
  request.multiple = false;
  request.mustExist = true;
  request.owner = this;
  // Only the first request of the run names a folder; later ones leave the field unset. The flag
  // is set before the picker opens, so a cancelled first Browse counts as well.
  if (!g_browsedImage) request.initialFolder = GetPicturesFolder();
  g_browsedImage = true;
  std::vector<std::string> paths;
  // A cancelled picker or an empty result leaves the typed path as it was. The file is not checked
  // here but in OnOK, which also covers typed paths.
  if (Ui().PickOpenFiles(request, paths) && !paths.empty()) m_wndPath->SetValue(ToWx(paths.front()));
}

void CStartupImageDlg::OnOK() {
  CUserProfile& p = g_currentProfile;
  // Clearing both fields is what OnInitDialog reads back as no image. It returns before the path
  // is checked, so a wrong path left in the disabled field cannot keep the dialog open.
  if (!m_wndShow->GetValue()) {
    p.DefaultStartupImage = 0;
    p.StartupImage.clear();
    CloseDialog(IDOK);
    return;
  }
  const std::string path = FromWx(m_wndPath->GetValue());
  // The checks apply to the user's image only. Empty comes first, because an empty path would also
  // fail the file test and get the wrong message. Nothing has been stored yet when either check
  // returns.
  if (m_wndUser->GetValue()) {
    if (path.empty()) {
      UiMessageBox(LoadResString(IDS_STARTUP_IMAGE_EMPTY), MB_OK | MB_ICONEXCLAMATION, "", this);
      m_wndPath->SetFocus();
      return;
    }
    if (!IsRegularFile(path)) {
      UiMessageBox(LoadResString(IDS_STARTUP_IMAGE_MISSING), MB_OK | MB_ICONERROR, "", this);
      m_wndPath->SetFocus();
      return;
    }
  }
  p.DefaultStartupImage = m_wndDefault->GetValue() ? 1 : 0;
  p.StartupImage = path;
  CloseDialog(IDOK);
}

// --- Synchronisation ------------------------------------------------------------

CSyncOptionsDlg::CSyncOptionsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Synchronization") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* intro = new wxBoxSizer(wxHORIZONTAL);
  intro->Add(new wxStaticBitmap(this, wxID_ANY, LoadIconResource(kIconSync, wxSize(32, 32))), 0,
             wxRIGHT, 10);
  auto* text = new wxStaticText(this, wxID_ANY,
                                "Choose whether your data should synchronize when a Windows Mobile or "
                                "Palm OS device is connected to your computer.");
  text->Wrap(320);
  intro->Add(text, 1);
  top->Add(intro, 0, wxEXPAND | wxALL, 10);
  m_wndUseProfile = new wxCheckBox(this, kIdUseProfile, "Use my &profile when synchronizing.");
  top->Add(m_wndUseProfile, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndPastOnly = new wxCheckBox(this, kIdPastOnly, "Synchronize only the past");
  m_wndPeriod = new wxComboBox(this, kIdPeriod, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  // The list only offers usual values. The box stays editable, so OnOK has to parse its text and
  // cannot rely on the selection.
  for (const char* item : {"1", "2", "3", "6", "12", "18", "24", "36"}) m_wndPeriod->Append(item);
  m_wndMonths = new wxStaticText(this, kIdMonths, "month(s).");
  row->Add(m_wndPastOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_wndPeriod, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_wndMonths, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  top->Add(OkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 10);
  // Hidden before the sizer is fitted, since hidden controls take no room in it: the dialog opens
  // without a gap when no period can be set. OnInitDialog shows them and fits again.
  m_wndPastOnly->Hide();
  m_wndPeriod->Hide();
  m_wndMonths->Hide();
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  BindCancel(this);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePeriodControls(); }, kIdUseProfile);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePeriodControls(); }, kIdPastOnly);
}

bool CSyncOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The active sync id names a single profile, so the box is ticked only when that is the current
  // one.
  m_wndUseProfile->SetValue(GetActiveSyncId() == g_currentProfile.Id);
  m_bSyncSoftware = IsActiveSyncInstalled();
  m_bPeriodAvailable = m_bSyncSoftware || HasSyncPartnerships();
  if (m_bPeriodAvailable) {
    m_wndPastOnly->Show();
    m_wndPeriod->Show();
    m_wndMonths->Show();
    const int period = GetSyncPeriod();
    // Only a positive period is a limit. A stored 6 ticks the box and shows "6"; -1, which OnOK
    // stores for no limit, leaves the box clear and the text empty.
    m_wndPastOnly->SetValue(period > 0);
    m_wndPeriod->SetValue(period > 0 ? wxString::Format("%d", period) : wxString());
    GetSizer()->Fit(this);
  }
  UpdatePeriodControls();
  return true;
}

void CSyncOptionsDlg::UpdatePeriodControls() {
  // The period depends on three things in turn: the controls are available, this profile is used,
  // and only the past is wanted. The combo box therefore needs all three, the other two controls
  // just the first two.
  const bool on = m_bPeriodAvailable && m_wndUseProfile->GetValue();
  m_wndPastOnly->Enable(on);
  m_wndMonths->Enable(on);
  m_wndPeriod->Enable(on && m_wndPastOnly->GetValue());
}

void CSyncOptionsDlg::OnOK() {
  const int profile = g_currentProfile.Id;
  if (m_wndUseProfile->GetValue()) {
    SetActiveSyncId(profile);
    int period = -1;
    if (m_bSyncSoftware && m_wndPastOnly->GetValue()) {
      period = ParseSyncPeriod(FromWx(m_wndPeriod->GetValue()));
      // ParseSyncPeriod's 0 is treated as unusable text, so the dialog stays open and the period
      // is not stored.
      if (period == 0) {
        UiMessageBox(LoadResString(IDS_SYNC_PERIOD), MB_OK | MB_ICONEXCLAMATION, "", this);
        m_wndPeriod->SetFocus();
        return;
      }
    }
    SetSyncPeriod(period);
  } else if (GetActiveSyncId() == profile) {
    // Reached only when the current profile was the active one. If another profile is
    // synchronised, its setting is left alone, because an unticked box here says nothing about
    // that profile.
    SetActiveSyncId(-1);
  }
  CloseDialog(IDOK);
}

// --- Security -------------------------------------------------------------------

CSecurityOptionsDlg::CSecurityOptionsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Security") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxStaticText(this, wxID_ANY,
                                "Profiles data can be kept confidential by requiring each user to enter a "
                                "password when opening their profile.");
  text->Wrap(320);
  top->Add(text, 0, wxALL, 10);
  m_wndEnable = new wxCheckBox(this, kIdEnable, "Enable &security");
  top->Add(m_wndEnable, 0, wxLEFT | wxRIGHT, 10);
  top->Add(OkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  // Nothing is left to store at this point, as OnEnableClicked has already applied each change.
  // For the same reason Cancel does not undo one.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  BindCancel(this);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    RunTracingExceptions("CSecurityOptionsDlg::OnEnableClicked", [this] { OnEnableClicked(); });
  }, kIdEnable);
}

bool CSecurityOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndEnable->SetValue(g_securityEnabled);
  // While security is off, any profile may turn it on; once on, the box is usable only from the
  // administrator profile. With administrator 3, for example, profile 5 sees a ticked but disabled
  // box.
  m_wndEnable->Enable(!g_securityEnabled || GetAdminProfileId() == g_currentProfile.Id);
  return true;
}

int CSecurityOptionsDlg::RunPasswordPrompt() {
  // Virtual so that a test can replace the modal prompt with a fixed result. The prompt stores the
  // password itself; the caller needs only IDOK or something else.
  CEnterPasswordDlg dialog(g_currentProfile.Id, this);
  dialog.m_bCancelAllowed = true;
  return dialog.ShowModal();
}

void CSecurityOptionsDlg::OnEnableClicked() {
  // The box has already changed when its event arrives, so its value is the state being asked for.
  // A refusal must put the old state back by hand; SetValue sends no event, so this does not come
  // back here.
  if (m_wndEnable->GetValue()) {
    if (RunPasswordPrompt() != IDOK) {
      m_wndEnable->SetValue(false);
      return;
    }
    if (EnableProfileSecurity(g_currentProfile.Id)) {
      UiMessageBox(
          "Security is now enabled. It can be disabled by using this profile only.\n\nPasswords are "
          "now required to access workout data. Your profile is now the Administrator profile.",
          MB_OK | MB_ICONINFORMATION, "", this);
    }
    return;
  }
  // Turning security off needs the administrator's access, asked for before anything changes. If
  // it is refused, the tick returns and security stays on.
  if (!CheckProfileAccess(GetAdminProfileId())) {
    m_wndEnable->SetValue(true);
    return;
  }
  if (DisableProfileSecurity()) {
    UiMessageBox(
        "Security is now disabled.\n\nPasswords are no longer be required to access workout data, "
        "which is now accessible by anyone.",
        MB_OK | MB_ICONINFORMATION, "", this);
  }
}

// --- Heart-rate files location --------------------------------------------------

COptionsHrmFilesLocationDlg::COptionsHrmFilesLocationDlg(wxWindow* parent)
    : CResizableDialog(IDD, kHrmFilesPlacement, parent) {
  SetTitle("HRM Files Location");
  SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            "The HRM files being downloaded are stored in the following directory:"),
           0, wxALL, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndPath = new wxTextCtrl(this, kIdPath, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  m_wndBrowse = new CButtonEx(this, kIdBrowse, "Browse");
  m_wndBrowse->SetIconResource(kIconBrowse);
  row->Add(m_wndPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_wndBrowse, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdUseDefault, "Use &Default"), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(OkCancelRow(this));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("COptionsHrmFilesLocationDlg::OnOK", [this] { OnOK(); });
  }, wxID_OK);
  BindCancel(this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kIdBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUseDefault(); }, kIdUseDefault);
}

bool COptionsHrmFilesLocationDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  CUserProfile& p = g_currentProfile;
  // A blank folder stands for the data folder. It is filled in on the profile itself, not just in
  // the field, so it holds even if the dialog is then cancelled.
  if (p.HrmFiles.empty()) p.HrmFiles = p.GetDataFolder();
  ShowTextWhole(*m_wndPath, ToWx(p.HrmFiles));
  // The sizer places the children at every size (no anchors), the buttons'
  // height the toolkit knows only once they are shown included: the path
  // takes the width, the buttons keep to the right. Only the width changes.
  const int height = GetSize().y;
  SetMinTrackSize(wxSize(GetSize().x, height));
  SetMaxTrackSize(wxSize(-1, height));
  return true;
}

void COptionsHrmFilesLocationDlg::OnBrowse() {
  std::string path;
  // The picker gets the folder now in the field, typed or stored. Cancelling leaves the field
  // unchanged, and a chosen folder reaches the profile only through OnOK.
  if (Ui().PickFolder("Select a folder to store HRM files.", FromWx(m_wndPath->GetValue()), this, path))
    ShowTextWhole(*m_wndPath, ToWx(path));
}

void COptionsHrmFilesLocationDlg::OnUseDefault() {
  ShowTextWhole(*m_wndPath, ToWx(g_currentProfile.GetDataFolder()));
  m_wndPath->SetFocus();
}

void COptionsHrmFilesLocationDlg::OnOK() {
  const std::string path = FromWx(m_wndPath->GetValue());
  // A blank field skips the check and is stored blank; the next OnInitDialog turns it into the
  // data folder. An existing directory is accepted without a question.
  if (!path.empty() && !IsDirectory(path)) {
    if (UiMessageBox(path + "\n\nThe specified directory does not exist. Do you want to create it?",
                     MB_YESNO | MB_ICONQUESTION, "", this) != IDYES) {
      UiMessageBox(
          "A valid directory must be specified. You can also leave it blank for Halvetra to use a "
          "default directory.",
          MB_OK | MB_ICONEXCLAMATION, "", this);
      m_wndPath->SetFocus();
      return;
    }
    // mkdir creates only the last part of the path: for /a/b/c, /a/b must already exist, or the
    // call fails and the dialog stays open. Mode 0700 gives access to the owner alone.
    if (::mkdir(path.c_str(), 0700) != 0) {
      UiMessageBox("The directory could not be created. Please verify the spelling and the path location.",
                   MB_OK | MB_ICONERROR, "", this);
      m_wndPath->SetFocus();
      return;
    }
    UiMessageBox("The directory was successfulyl created.", MB_OK | MB_ICONINFORMATION, "", this);
  }
  g_currentProfile.HrmFiles = path;
  CloseDialog(IDOK);
}
