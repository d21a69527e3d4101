/*
 * Builds the dialogs that pick, rename and delete user profiles and that ask for, create and
 * change their passwords. Each dialog lays out its controls in its constructor, fills in the texts
 * that depend on a profile in OnInitDialog, and ends through CloseDialog with IDOK or IDCANCEL.
 * The selection dialog reads the registry into a list whose item data holds the profile id, and
 * each later action takes the id from there, not from the row number. Deleting also touches the
 * shared g_currentProfile, which must not go on naming a deleted profile. CProfileSecurityDialogs
 * turns the modal results into a plain yes or no.
 */
#include "shell/options/ProfileDialogs.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>

#include "controls/ButtonEx.h"
#include "controls/TitleBar.h"
#include "core/system/AppSettings.h"
#include "core/text/Colors.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"
#include "platform/UiService.h"

namespace {

constexpr int kSyncIcon = 2199;
constexpr char kProfilesPath[] = "Software\\Quorvel\\ZOLM\\Profiles";
constexpr int kGap = 7;

wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }
// The buffer from utf8_str() may be a temporary, so its bytes are copied into the string before
// the statement ends.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

void Message(wxWindow* owner, const std::string& text, UINT icon = MB_ICONEXCLAMATION) {
  UiMessageBox(text, MB_OK | icon, "", owner);
}

// The name of a profile as the store holds it ("" when it has none).
wxString StoredProfileName(int id) {
  std::string name;
  if (!GetProfileName(id, name)) return {};
  return Wx(name);
}

// Esc and the close box end a dialog the way its Cancel does.
template <class Dialog>
void BindCancelPaths(Dialog* dialog) {
  // The key hook sees a key before the focused control does, so Esc works from inside an edit
  // field too. With a modifier held, Esc is passed on like other keys.
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
      dialog->OnCancel();
    else
      event.Skip();
  });
  // The event is not skipped, so the default close handling does not run and OnCancel alone
  // decides. An OnCancel that refuses leaves the dialog shown, and the close is then vetoed where
  // the event permits it.
  dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent& event) {
    dialog->OnCancel();
    if (dialog->IsShown() && event.CanVeto()) event.Veto();
  });
}

wxTextCtrl* MakePasswordEdit(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                        wxTE_PASSWORD);
}

// "Profile: " and the name in bold.
wxSizer* MakeNameRow(wxWindow* parent, wxStaticText*& name, const wxFont& bold) {
  // The name label is created empty and handed back through the reference; each OnInitDialog sets
  // its text once the profile id can be looked up.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, "Profile: "), 0, wxALIGN_CENTER_VERTICAL);
  name = new wxStaticText(parent, IDC_PASSWORD_PROFILE_NAME, wxEmptyString);
  name->SetFont(bold);
  row->Add(name, 1, wxALIGN_CENTER_VERTICAL);
  return row;
}

// Adds one label and one edit, which fills exactly one row of the two-column grid. The edit widens
// with the dialog only because the callers make column 1 growable.
void AddLabelledEdit(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxTextCtrl* edit) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(edit, 1, wxEXPAND);
}

// Cancel and OK at the bottom right, in the toolkit's order as every other
// dialog has them (OK last), and Tab takes them in that order: Cancel is
// made first. The spacers around them let OK move to the centre when Cancel
// is hidden.
wxBoxSizer* MakeButtonRow(wxWindow* parent, wxButton*& ok, wxButton*& cancel) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  cancel = new wxButton(parent, IDCANCEL, "Cancel");
  ok = new wxButton(parent, IDOK, "OK");
  // The row has five items: room, Cancel, gap, OK, room. CEnterPasswordDlg::OnInitDialog steps
  // through them by position, so an item added or moved here must be matched there.
  row->AddStretchSpacer(1);
  row->Add(cancel);
  row->AddSpacer(kGap);
  row->Add(ok);
  // With proportion 0 this spacer takes no room and the buttons sit at the right edge. It is added
  // anyway so that its proportion can be raised to 1 later, which centres OK.
  row->AddStretchSpacer(0);
  ok->SetDefault();
  return row;
}

void FinishLayout(wxDialog* dialog, wxSizer* content) {
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(content, 1, wxEXPAND | wxALL, 11);
  // Fits the dialog to its contents and makes that size its minimum, so all controls must be in
  // the sizer before this is called. The dialog owns the sizer from here on.
  dialog->SetSizerAndFit(outer);
}

}  // namespace

// ---- COpenUserProfileDlg ----------------------------------------------------

COpenUserProfileDlg::COpenUserProfileDlg(wxWindow* parent)
    : CDialogEx(IDD_OPEN_PROFILE, parent, "Select") {
  m_strCaption = "Select";
  m_title = new CTitleBar(this, IDC_PROFILE_TITLE, "Select the profile to use.", wxDefaultPosition,
                          wxSize(-1, 24));
  m_list = new wxListCtrl(
      this, IDC_PROFILE_LIST, wxDefaultPosition, wxSize(240, 160),
      wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxBORDER_SUNKEN);
  m_btnAdd = new CButtonEx(this, IDC_PROFILE_ADD, "(Add)");
  m_btnEdit = new CButtonEx(this, IDC_PROFILE_EDIT, "Edit");
  m_btnDelete = new CButtonEx(this, IDC_PROFILE_DELETE, "Delete");
  m_btnPassword = new CButtonEx(this, IDC_PROFILE_PASSWORD, "Password");
  m_btnOpen = new wxButton(this, IDOK, "Open");
  // A sizer gives hidden windows no room, so the column starts with Edit although this button is
  // added to it first.
  m_btnAdd->Hide();

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (CButtonEx* button : {m_btnAdd, m_btnEdit, m_btnDelete, m_btnPassword})
    buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(m_list, 1, wxEXPAND);
  middle->Add(buttons, 0, wxLEFT, kGap);

  auto* sync = new wxBoxSizer(wxHORIZONTAL);
  // Pixels of kTransparentColor become see-through by the mask. When the bitmap cannot be loaded,
  // a 16 by 16 placeholder keeps the text beside it in the same position.
  wxBitmap syncBitmap = LoadBitmapResource(IDB_SYNC_PROFILE);
  if (syncBitmap.IsOk())
    syncBitmap.SetMask(new wxMask(syncBitmap, ToWxColour(kTransparentColor)));
  else
    syncBitmap = wxBitmap(16, 16);
  sync->Add(new wxStaticBitmap(this, wxID_ANY, syncBitmap), 0, wxALIGN_TOP);
  auto* syncText = new wxStaticText(this, wxID_ANY,
                                    "     This symbol identifies the profile used with the "
                                    "synchronization with Windows "
                                    "Mobile and Palm OS devices. You can select the profile "
                                    "to synchronize in Profile menu.");
  syncText->Wrap(330);
  sync->Add(syncText, 1, wxLEFT, 2);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->AddStretchSpacer(1);
  bottom->Add(m_btnOpen);

  auto* content = new wxBoxSizer(wxVERTICAL);
  content->Add(m_title, 0, wxEXPAND | wxBOTTOM, kGap);
  content->Add(middle, 1, wxEXPAND | wxBOTTOM, kGap);
  content->Add(
      new wxStaticText(this, wxID_ANY, "To create a profile, select Add from the Home toolbar."), 0,
      wxBOTTOM, kGap);
  content->Add(sync, 0, wxEXPAND | wxBOTTOM, kGap);
  content->Add(bottom, 0, wxEXPAND);
  FinishLayout(this, content);
  m_btnOpen->SetDefault();

  BindCommand(IDC_PROFILE_EDIT, [this](wxCommandEvent&) { OnEdit(); });
  BindCommand(IDC_PROFILE_DELETE, [this](wxCommandEvent&) { OnDelete(); });
  BindCommand(IDC_PROFILE_PASSWORD, [this](wxCommandEvent&) { OnPassword(); });
  BindCommand(IDOK, [this](wxCommandEvent&) { OnOK(); });
  // Both events are needed: moving the selection raises the first, while clearing it raises only
  // the second, and the buttons must be disabled then.
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
  m_list->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &COpenUserProfileDlg::OnBeginLabelEditEvent, this);
  m_list->Bind(wxEVT_LIST_END_LABEL_EDIT, &COpenUserProfileDlg::OnEndLabelEditEvent, this);
  // Enter in the list presses Open, the default button, as anywhere else in
  // the dialog: the list would take it for an activation and do nothing. A
  // name being edited in the list keeps its Enter.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    bool inList = false;
    // The key may come from a child window of the list, so the parents are walked up until the
    // list is met or there are none left.
    for (wxWindow* w = source; w && !inList; w = w->GetParent()) inList = w == m_list;
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE &&
        inList && !dynamic_cast<wxTextCtrl*>(source) && m_btnOpen->IsEnabled()) {
      // The press is sent as the button's own command event, so Enter takes the same way to OnOK
      // as a click. The IsEnabled test above keeps a disabled button from being pressed by key.
      wxCommandEvent press(wxEVT_BUTTON, IDOK);
      press.SetEventObject(m_btnOpen);
      m_btnOpen->ProcessWindowEvent(press);
    } else {
      event.Skip();
    }
  });
  // Handlers bound later are called first, so this key hook runs before the one for Enter. It
  // skips whatever is not a plain Esc, which is how Enter still gets to the other hook.
  BindCancelPaths(this);
}

// Members are destroyed before the window base class destroys the child windows. Without this step
// m_imageList would be freed while the list control still pointed to it.
COpenUserProfileDlg::~COpenUserProfileDlg() {
  // The list goes first: it must not outlive its image list.
  if (m_list) m_list->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

bool COpenUserProfileDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Keeps the id the dialog was opened with, because OnOK overwrites m_nProfileId. OnDelete
  // compares against this copy, so the caller must set m_nProfileId before the dialog is shown.
  m_nCurrentId = m_nProfileId;
  m_btnAdd->SetIconResource(IDI_ADD);
  m_btnEdit->SetIconResource(IDI_EDIT);
  m_btnDelete->SetIconResource(IDI_DELETE);
  m_btnPassword->SetIconResource(IDI_PASSWORD);
  m_list->ClearAll();
  // The single column spans the list, less one pixel so that it stays inside the client area. The
  // lower bound of 1 keeps the width positive when the client area has no width yet.
  m_list->InsertColumn(0, "Names", wxLIST_FORMAT_LEFT,
                       std::max(1, m_list->GetClientSize().GetWidth() - 1));

  // The image list must be ready before FillList, which looks at its image count to decide whether
  // a row can show the sync icon.
  m_imageList = std::make_unique<wxImageList>(16, 16, true, 1);
  const wxBitmap syncIcon = LoadIconResource(kSyncIcon, wxSize(16, 16));
  if (syncIcon.IsOk()) m_imageList->Add(syncIcon);
  // SetImageList does not take ownership, unlike AssignImageList; the dialog keeps the image list
  // in m_imageList and has to detach it in its destructor.
  m_list->SetImageList(m_imageList.get(), wxIMAGE_LIST_SMALL);

  FillList();
  m_list->SetFocus();
  // The password button appears only with profile security switched on. Layout follows because
  // showing or hiding it changes the room the column needs.
  m_btnPassword->Show(g_securityEnabled);
  Layout();
  return true;
}

// Rebuilds the list from the numbered subkeys of the profiles key, then selects the row of
// m_nProfileId. If the key cannot be opened the list stays empty, and OnOK then does nothing.
void COpenUserProfileDlg::FillList() {
  CWaitCursorGuard wait;
  m_list->DeleteAllItems();
  HKEY profiles;
  if (RegOpenKey(HKEY_CURRENT_USER, kProfilesPath, profiles) == 0) {
    const int syncId = GetActiveSyncId();
    std::string subkey;
    for (DWORD index = 0; RegEnumKey(profiles, index, subkey) == 0; ++index) {
      // Only numbered keys are profiles: another name has no id to open.
      int id = 0;
      const char* end = subkey.data() + subkey.size();
      auto [ptr, ec] = std::from_chars(subkey.data(), end, id);
      // The whole name must parse as a number. "12" gives id 12; "12a" stops at the "a", so ptr is
      // not end and the key is skipped; a name without leading digits fails with an error code.
      if (ec != std::errc() || ptr != end || subkey.size() > 31) continue;
      HKEY key;
      if (RegOpenKey(profiles, subkey, key) != 0) continue;
      std::string name;
      // A key without a readable Name is left out of the list, so the row count can be lower than
      // the number of subkeys. GetItemCount, not index, therefore gives the row to insert at.
      if (RegGetString(key, "Name", name) != RegRead::Ok) continue;
      // Image 0 is the sync icon, the only one in the image list, and -1 means no image. If the
      // icon could not be loaded, the synchronized profile gets -1 as well.
      const long item =
          m_list->InsertItem(m_list->GetItemCount(), Wx(name),
                             id == syncId && m_imageList->GetImageCount() > 0 ? 0 : -1);
      // The id travels with the row. Rows shift when one is deleted and need not match the ids, so
      // a row number must never be used as a profile id.
      m_list->SetItemData(item, id);
    }
  }
  long current = -1;
  // When no row has the id, current stays -1 and SelectItem leaves the list without a selection.
  for (long i = 0; i < m_list->GetItemCount(); ++i)
    if (static_cast<int>(m_list->GetItemData(i)) == m_nProfileId) current = i;
  SelectItem(current);
}

long COpenUserProfileDlg::GetSelectedItem() const {
  return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Selects one row, or none when item is -1 or out of range. It ends in UpdateButtons itself, so
// the buttons are right even when the selection did not change and the list raised no event.
void COpenUserProfileDlg::SelectItem(long item) {
  const long selected = GetSelectedItem();
  // The old selection is cleared by hand because with item -1 no other row gets selected that
  // would replace it.
  if (selected != -1 && selected != item) m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  if (item >= 0 && item < m_list->GetItemCount()) {
    m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(item);
  }
  UpdateButtons();
}

void COpenUserProfileDlg::UpdateButtons() {
  const long item = GetSelectedItem();
  const bool selected = item != -1;
  m_btnEdit->Enable(selected);
  // The last profile cannot be deleted, so the button needs at least two rows. OnDelete tests the
  // count again for itself.
  m_btnDelete->Enable(selected && m_list->GetItemCount() >= 2);
  // The && matters: with nothing selected item is -1, and no item data may be read for that row.
  // The button is enabled only for a profile that already has a password entry to change.
  m_btnPassword->Enable(selected &&
                        FindPasswordEntry(static_cast<int>(m_list->GetItemData(item))) != nullptr);
}

void COpenUserProfileDlg::OnEdit() {
  const long item = GetSelectedItem();
  if (item == -1 || !CheckProfileAccess(-1)) return;
  // The click left the focus on the Edit button, and the native Windows list control edits a label
  // only while it has the focus.
  m_list->SetFocus();
  m_list->EditLabel(item);
}

// Runs for each label edit, including one started by clicking the name in the list, which does not
// pass through OnEdit. A refusal becomes a veto and the editor does not open.
bool COpenUserProfileDlg::BeginLabelEdit(long) { return CheckProfileAccess(-1); }

// Checks and stores a new name; false makes the event handler veto, so the row keeps its old text.
// The name is stored before the row is changed, so the list does not show a name the store
// refused.
bool COpenUserProfileDlg::EndLabelEdit(long item, const wxString& text, bool cancelled) {
  if (cancelled || text.empty() || item < 0 || item >= m_list->GetItemCount()) return false;
  const std::string name = Utf8(text);
  // A name that cannot be a folder name is the user's to fix, not a system
  // error; the item keeps its old name.
  const std::string problem = DescribeProfileNameProblem(name);
  if (!problem.empty()) {
    Message(this, problem);
    return false;
  }
  const int id = static_cast<int>(m_list->GetItemData(item));
  if (!g_currentProfile.RenameProfile(name, id)) {
    Message(this, "The profile could not be renamed due to a system error.", MB_ICONERROR);
    return false;
  }
  m_list->SetItemText(item, text);
  UpdateButtons();
  return true;
}

void COpenUserProfileDlg::OnBeginLabelEditEvent(wxListEvent& event) {
  if (!BeginLabelEdit(event.GetIndex())) event.Veto();
}

void COpenUserProfileDlg::OnEndLabelEditEvent(wxListEvent& event) {
  if (!EndLabelEdit(event.GetIndex(), event.GetLabel(), event.IsEditCancelled())) event.Veto();
}

// Asks once, and a second time when the profile has workouts. Only after that is the store
// changed, and the row goes last, so a refusal or a failed delete leaves the list as it was.
void COpenUserProfileDlg::OnDelete() {
  const long item = GetSelectedItem();
  if (item == -1) return;
  if (m_list->GetItemCount() == 1) {
    Message(this,
            "At least one profile must remain.\n\nIf you want to delete "
            "this profile, another "
            "must first be created.");
    return;
  }
  if (!CheckProfileAccess(-1)) return;
  const std::string name = Utf8(m_list->GetItemText(item));
  // The second button, No, is the default, so a hasty Enter deletes nothing. No, Cancel and
  // closing the box all end the deletion, since only IDYES goes on.
  if (UiMessageBox("The profile " + name +
                       " is about to be deleted. The data associated with this "
                       "profile will no "
                       "longer be accessible.\n\nAre you sure you want to "
                       "remove this profile?",
                   MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;

  const int id = static_cast<int>(m_list->GetItemData(item));
  // Without a document there is no database to ask; the count is then 0 and the second question is
  // left out.
  const int workouts =
      m_pDoc ? m_pDoc->m_Database.GetProfileRecordCount(static_cast<WORD>(id), "Workout") : 0;
  if (workouts > 0) {
    const std::string count = workouts == 1
                                  ? std::string("there is 1 workout record")
                                  : "there are " + std::to_string(workouts) + " workout records";
    if (UiMessageBox("Please confirm that you want to remove the profile " + name + ", since " +
                         count +
                         " for this profile.\n\nAre you sure you want to "
                         "remove this profile?",
                     MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
      return;
  }

  // Worked out before DeleteProfile, which can reset g_currentProfile.Id to -1; afterwards the
  // comparison could miss. Both ids are tested because the profile the dialog was opened with need
  // not be the one in g_currentProfile.
  const bool current = id == m_nCurrentId || id == g_currentProfile.Id;
  const int currentId = g_currentProfile.Id;
  if (!g_currentProfile.DeleteProfile(id)) {
    // The store lets go of the current profile before it deletes: when the
    // delete then fails, that profile still exists and stays current.
    if (currentId == id && g_currentProfile.Id == -1) {
      // The id is put back first, because GetKey takes no argument and has to work from the
      // object's own state.
      g_currentProfile.Id = id;
      g_currentProfile.GetKey();
    }
    Message(this, "The profile could not be revoved due to a system error.", MB_ICONERROR);
    return;
  }
  if (current) {
    // No save may bring the deleted key back (nameless), and leaving now
    // would keep the program on a profile that no longer exists.
    if (g_currentProfile.Id == id) g_currentProfile.Id = -1;
    // From now on OnCancel refuses, so the dialog can be left only by opening one of the remaining
    // profiles.
    m_bDeletedCurrent = true;
  }
  m_list->DeleteItem(item);
  const long count = m_list->GetItemCount();
  // The selection stays at the same position, where the following row has moved up. With three
  // rows, deleting row 0 selects row 0 again; deleting row 2 leaves two rows, and min(2, 1)
  // selects row 1.
  SelectItem(count == 0 ? -1 : std::min(item, count - 1));
}

int COpenUserProfileDlg::RunChangePassword(int profileId) {
  CChangePasswordDlg dialog(profileId, this);
  return dialog.ShowModal();
}

void COpenUserProfileDlg::OnPassword() {
  const long item = GetSelectedItem();
  if (item == -1) return;
  RunChangePassword(static_cast<int>(m_list->GetItemData(item)));
  // The change may have altered the password entry that the state of the Password button depends
  // on.
  UpdateButtons();
}

void COpenUserProfileDlg::OnOK() {
  const long count = m_list->GetItemCount();
  // With no profile listed there is nothing to open: an id taken from
  // nowhere would name a profile that does not exist.
  if (count == 0) return;
  long item = GetSelectedItem();
  if (item == -1) {
    if (count > 1) {
      Message(this,
              "Please select a profile to be the current before closing "
              "this window.");
      return;
    }
    // With a single profile there is no choice to make, so it is opened even when its row is not
    // selected.
    item = 0;
  }
  const int id = static_cast<int>(m_list->GetItemData(item));
  m_nProfileId = id;
  // When access is refused the dialog stays open and another profile can be picked. m_nProfileId
  // already holds the refused id then, so a caller should rely on it only after IDOK.
  if (CheckProfileAccess(id)) CloseDialog(IDOK);
}

// Reached by Esc and the close box. After the current profile was deleted it does nothing, the
// dialog stays shown, and the close handler vetoes the close.
void COpenUserProfileDlg::OnCancel() {
  if (m_bDeletedCurrent) return;
  CloseDialog(IDCANCEL);
}

// ---- CAuthenticationDlg -----------------------------------------------------

CAuthenticationDlg::CAuthenticationDlg(int profileId, wxWindow* parent)
    : CDialogEx(IDD_AUTHENTICATION, parent, "Enter Password"), m_nProfileId(profileId) {
  Build();
}

// An empty message gives the same dialog as the shorter constructor; a text selects the other
// dialog id and, in Build, a taller prompt.
CAuthenticationDlg::CAuthenticationDlg(int profileId, const std::string& message, wxWindow* parent)
    : CDialogEx(message.empty() ? IDD_AUTHENTICATION : IDD_AUTHENTICATION_MESSAGE, parent,
                "Enter Password"),
      m_nProfileId(profileId),
      m_strMessage(message) {
  Build();
}

void CAuthenticationDlg::Build() {
  m_strCaption = "Enter Password";
  m_fontBold = GetFont().Bold();
  auto* content = new wxBoxSizer(wxVERTICAL);
  m_prompt = new wxStaticText(this, IDC_PASSWORD_PROMPT, "Enter your password.");
  if (!m_strMessage.empty()) {
    // Two lines high at the top.
    const int lineHeight = GetCharHeight();
    // The width of 300 set here is read back by OnInitDialog as the wrapping width, so the two
    // belong together.
    m_prompt->SetMinSize(wxSize(300, 2 * lineHeight + 2));
  }
  content->Add(m_prompt, 0, wxEXPAND | wxBOTTOM, kGap);
  content->Add(MakeNameRow(this, m_name, m_fontBold), 0, wxEXPAND | wxBOTTOM, kGap);
  auto* grid = new wxFlexGridSizer(2, kGap, kGap);
  grid->AddGrowableCol(1);
  m_editPassword = MakePasswordEdit(this, IDC_PASSWORD);
  AddLabelledEdit(grid, this, "Password:", m_editPassword);
  content->Add(grid, 0, wxEXPAND | wxBOTTOM, 11);
  wxButton* ok = nullptr;
  wxButton* cancel = nullptr;
  content->Add(MakeButtonRow(this, ok, cancel), 0, wxEXPAND);
  FinishLayout(this, content);

  BindCommand(IDOK, [this](wxCommandEvent&) { OnOK(); });
  BindCommand(IDCANCEL, [this](wxCommandEvent&) { OnCancel(); });
  BindCancelPaths(this);
}

bool CAuthenticationDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!m_strMessage.empty()) {
    // Broken to the room the prompt was given, or the end of the line is cut.
    m_prompt->SetLabel(Wx(m_strMessage));
    m_prompt->Wrap(m_prompt->GetMinSize().GetWidth());
    // The wrapped message can need more lines than the two reserved in Build, so the window is
    // fitted to its contents again.
    GetSizer()->SetSizeHints(this);
  }
  // An id of -1 stands for the administrator's profile here and is replaced only to show a name.
  // OnOK passes m_nProfileId on unchanged, so the password check receives the -1 itself.
  const int shown = m_nProfileId == -1 ? GetAdminProfileId() : m_nProfileId;
  m_name->SetLabel(StoredProfileName(shown));
  Layout();
  m_editPassword->SetFocus();
  return true;
}

wxString CAuthenticationDlg::GetMessageText() const {
  // The line breaks of the wrapping stand for spaces of the message.
  wxString text = m_prompt->GetLabel();
  // Only for a message without line breaks of its own is each "\n" known to come from wrapping. A
  // message that has some is returned as shown, with both kinds of break in it.
  if (!m_strMessage.empty() && m_strMessage.find('\n') == std::string::npos) text.Replace("\n", " ");
  return text;
}
wxString CAuthenticationDlg::GetProfileNameText() const { return m_name->GetLabel(); }

void CAuthenticationDlg::OnOK() {
  const std::string password = Utf8(m_editPassword->GetValue());
  if (password.empty()) {
    Message(this, "Please enter a password.");
    m_editPassword->SetFocus();
    return;
  }
  if (VerifyProfilePassword(password, m_nProfileId)) {
    CloseDialog(IDOK);
    return;
  }
  // A wrong password does not end the dialog: it stays open for another try, and only Cancel or a
  // correct password closes it.
  Message(this, "Incorrect password.", MB_ICONERROR);
  m_editPassword->SetFocus();
}

void CAuthenticationDlg::OnCancel() { CloseDialog(IDCANCEL); }

// ---- CEnterPasswordDlg ------------------------------------------------------

CEnterPasswordDlg::CEnterPasswordDlg(int profileId, wxWindow* parent)
    : CDialogEx(IDD_ENTER_PASSWORD, parent, "Create Password"), m_nProfileId(profileId) {
  m_strCaption = "Create Password";
  m_fontBold = GetFont().Bold();
  auto* content = new wxBoxSizer(wxVERTICAL);
  content->Add(new wxStaticText(this, wxID_ANY, "Create a password for your profile."), 0, wxBOTTOM,
               kGap);
  content->Add(MakeNameRow(this, m_name, m_fontBold), 0, wxEXPAND | wxBOTTOM, kGap);
  auto* grid = new wxFlexGridSizer(2, kGap, kGap);
  grid->AddGrowableCol(1);
  // Tab follows the order in which controls are created, so the edits are made from top to bottom
  // and before the buttons.
  m_editPassword = MakePasswordEdit(this, IDC_PASSWORD);
  m_editVerify = MakePasswordEdit(this, IDC_PASSWORD_VERIFY);
  AddLabelledEdit(grid, this, "Password:", m_editPassword);
  AddLabelledEdit(grid, this, "Verify:", m_editVerify);
  content->Add(grid, 0, wxEXPAND | wxBOTTOM, 11);
  // The row and both buttons are kept as members because OnInitDialog rearranges them when
  // cancelling is not allowed.
  m_buttonRow = MakeButtonRow(this, m_btnOk, m_btnCancel);
  content->Add(m_buttonRow, 0, wxEXPAND);
  FinishLayout(this, content);

  BindCommand(IDOK, [this](wxCommandEvent&) { OnOK(); });
  BindCommand(IDCANCEL, [this](wxCommandEvent&) { OnCancel(); });
  BindCancelPaths(this);
}

bool CEnterPasswordDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_name->SetLabel(StoredProfileName(m_nProfileId));
  // m_bCancelAllowed is read here to lay out the buttons, so it must be set between construction
  // and showing the dialog.
  if (!m_bCancelAllowed) {
    // OK alone, centred: equal room on both sides of it.
    m_btnCancel->Hide();
    wxSizerItemList& items = m_buttonRow->GetChildren();
    auto it = items.begin();
    (*it)->SetProportion(1);  // leading room
    ++it;                     // Cancel
    ++it;
    (*it)->Show(false);  // the gap after Cancel
    ++it;                // OK
    ++it;
    (*it)->SetProportion(1);  // trailing room
  }
  Layout();
  m_editPassword->SetFocus();
  return true;
}

wxString CEnterPasswordDlg::GetProfileNameText() const { return m_name->GetLabel(); }

// Tests the fields from top to bottom and stops at the first problem, with the focus on the field
// to correct.
void CEnterPasswordDlg::OnOK() {
  const std::string password = Utf8(m_editPassword->GetValue());
  const std::string verify = Utf8(m_editVerify->GetValue());
  if (password.empty()) {
    Message(this, "Please enter your password.");
    m_editPassword->SetFocus();
    return;
  }
  if (verify.empty()) {
    Message(this, "Please enter your password again in order to verify it.");
    m_editVerify->SetFocus();
    return;
  }
  if (password != verify) {
    Message(this, "The passwords are different. Please verify your password again.");
    // Only the repeated password is cleared. The first one stays, so a slip in the second field
    // does not mean typing both again.
    m_editVerify->Clear();
    m_editVerify->SetFocus();
    return;
  }
  if (!SetProfilePassword(password, m_nProfileId))
    Message(this,
            "The password could not be stored due to an unexpected error "
            "(tampering?)",
            MB_ICONERROR);
  CloseDialog(IDOK);
}

void CEnterPasswordDlg::OnCancel() {
  // When cancelling is not allowed, hiding the button is not enough, since Esc and the close box
  // also arrive here. Nothing happens then, and the close handler sees the dialog still shown and
  // vetoes.
  if (m_bCancelAllowed) CloseDialog(IDCANCEL);
}

// ---- CChangePasswordDlg -----------------------------------------------------

CChangePasswordDlg::CChangePasswordDlg(int profileId, wxWindow* parent)
    : CDialogEx(IDD_CHANGE_PASSWORD, parent, "Change Password"), m_nProfileId(profileId) {
  m_strCaption = "Change Password";
  m_fontBold = GetFont().Bold();
  auto* content = new wxBoxSizer(wxVERTICAL);
  content->Add(new wxStaticText(this, wxID_ANY, "Enter your actual and new passwords."), 0,
               wxBOTTOM, kGap);
  content->Add(MakeNameRow(this, m_name, m_fontBold), 0, wxEXPAND | wxBOTTOM, kGap);
  auto* grid = new wxFlexGridSizer(2, kGap, kGap);
  grid->AddGrowableCol(1);
  m_editActual = MakePasswordEdit(this, IDC_PASSWORD_ACTUAL);
  m_editPassword = MakePasswordEdit(this, IDC_PASSWORD);
  m_editVerify = MakePasswordEdit(this, IDC_PASSWORD_VERIFY);
  AddLabelledEdit(grid, this, "Actual Password:", m_editActual);
  AddLabelledEdit(grid, this, "New Password:", m_editPassword);
  AddLabelledEdit(grid, this, "Verify:", m_editVerify);
  content->Add(grid, 0, wxEXPAND | wxBOTTOM, 11);
  wxButton* ok = nullptr;
  wxButton* cancel = nullptr;
  content->Add(MakeButtonRow(this, ok, cancel), 0, wxEXPAND);
  FinishLayout(this, content);

  BindCommand(IDOK, [this](wxCommandEvent&) { OnOK(); });
  BindCommand(IDCANCEL, [this](wxCommandEvent&) { OnCancel(); });
  BindCancelPaths(this);
}

bool CChangePasswordDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_name->SetLabel(StoredProfileName(m_nProfileId));
  Layout();
  m_editActual->SetFocus();
  return true;
}

wxString CChangePasswordDlg::GetProfileNameText() const { return m_name->GetLabel(); }

// The empty fields are caught first, then the actual password is verified, and only then are the
// two new ones compared. Nothing is stored until all of these have passed.
void CChangePasswordDlg::OnOK() {
  const std::string actual = Utf8(m_editActual->GetValue());
  const std::string password = Utf8(m_editPassword->GetValue());
  const std::string verify = Utf8(m_editVerify->GetValue());
  if (actual.empty()) {
    Message(this, "Please enter your password.");
    m_editActual->SetFocus();
    return;
  }
  if (password.empty()) {
    Message(this, "Please enter your new password.");
    m_editPassword->SetFocus();
    return;
  }
  if (verify.empty()) {
    Message(this, "Please enter your new password again in order to verify it.");
    m_editVerify->SetFocus();
    return;
  }
  if (!VerifyProfilePassword(actual, m_nProfileId)) {
    Message(this, "Incorrect password.", MB_ICONERROR);
    m_editActual->SetFocus();
    return;
  }
  if (password != verify) {
    Message(this,
            "The new passwords are different. Please verify your new "
            "password again.");
    m_editVerify->Clear();
    m_editVerify->SetFocus();
    return;
  }
  if (!SetProfilePassword(password, m_nProfileId)) {
    Message(this,
            "The password could not be stored due to an unexpected error "
            "(tampering?)",
            MB_ICONERROR);
    // The dialog stays open when storing fails, so IDOK from it means that the new password was
    // stored.
    return;
  }
  Message(this, "your password has been updated.", MB_ICONINFORMATION);
  CloseDialog(IDOK);
}

void CChangePasswordDlg::OnCancel() { CloseDialog(IDCANCEL); }

// ---- CProfileSecurityDialogs ------------------------------------------------

bool CProfileSecurityDialogs::LogIn(int profileId, const std::string& message) {
  // The message may be empty; the constructor then falls back to the plain password prompt. Any
  // result other than IDOK counts as not logged in.
  CAuthenticationDlg dialog(profileId, message, m_parent);
  return dialog.ShowModal() == IDOK;
}

bool CProfileSecurityDialogs::CreatePassword(int profileId, bool) {
  // The access check lets the user back out of the new password: access is
  // then refused, and nothing is stored.
  CEnterPasswordDlg dialog(profileId, m_parent);
  // Set before ShowModal because both the button layout in OnInitDialog and OnCancel depend on it.
  dialog.m_bCancelAllowed = true;
  return dialog.ShowModal() == IDOK;
}
