/*
 * Lets the user pick raw .hrb files and an output folder, and hands both back without converting
 * anything. RunHrb2HrmDialog seeds the folder, runs the dialog modally and copies the results out
 * only after IDOK, so a cancel leaves the caller's values as they were. Fields and controls are
 * kept in step by hand: OnInitDialog pushes the fields into the controls, and the handlers read
 * the edit back before they use the folder. The Convert button and a double click in the list
 * share OnFileOK, which alone accepts the input.
 */
#include "devices/gui/Hrb2HrmDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>
#include <system_error>

#include "core/system/AppFolders.h"
#include "devices/gui/DeviceFeatures.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

// The documents folder; the home folder while it does not exist.
std::string StartFolder() {
  // With an error_code, is_directory reports a missing or unreadable folder as false instead of
  // throwing.
  std::error_code ec;
  const std::string documents = GetDocumentsFolder();
  return std::filesystem::is_directory(documents, ec) ? documents : GetHomeFolder();
}

}  // namespace

CHrb2HrmDialog::CHrb2HrmDialog(wxWindow* parent)
    : CDialogEx(IDD, parent, "Open", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The filter's case variants: "*.hrb" matches whatever the letter case.
  // Sized in dialog units, so that at any font the list shows a dated file
  // name beside its size, type and date, and the folder's path above it.
  // The list opens in the documents folder, as the other file windows do,
  // never in the folder the program was started from.
  m_wndFiles = new wxFileCtrl(this, kIdFiles, ToWx(StartFolder()), "*.hrb",
                              ToWx(ConvertFileFilter("Pelvanto HRB Files (*.hrb)|*.hrb||")),
                              wxFC_OPEN | wxFC_MULTIPLE, wxDefaultPosition,
                              ConvertDialogToPixels(wxSize(420, 180)));
  top->Add(m_wndFiles, 1, wxEXPAND | wxALL, 8);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Output &folder:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndOutputFolder = new wxTextCtrl(this, kIdOutputFolder, "");
  row->Add(m_wndOutputFolder, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndBrowse = new wxButton(this, kIdBrowse, "&Browse...");
  row->Add(m_wndBrowse, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  m_wndStopOnError = new wxCheckBox(this, kIdStopOnError, "&Stop on error");
  top->Add(m_wndStopOnError, 0, wxALL, 8);
  top->Add(MakeOkCancelRow("Convert"), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  // MakeOkCancelRow creates the button, so it is looked up by its id afterwards.
  m_wndConvert = dynamic_cast<wxButton*>(FindWindow(wxID_OK));

  // File control events are command events and rise from the list to the dialog, so they can be
  // bound here.
  Bind(wxEVT_FILECTRL_FOLDERCHANGED,
       [this](wxFileCtrlEvent& event) { OnFolderChanged(FromWx(event.GetDirectory())); });
  // A double click on a file chooses it as Convert does.
  Bind(wxEVT_FILECTRL_FILEACTIVATED, [this](wxFileCtrlEvent&) { OnFileOK(); });
  BindCommand(kIdBrowse, [this](wxCommandEvent&) { OnBrowse(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFileOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CHrb2HrmDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // ChangeValue, unlike SetValue, sends no text event for a change made by the program.
  m_wndOutputFolder->ChangeValue(ToWx(m_strOutputFolder));
  m_wndStopOnError->SetValue(m_bStopOnError != 0);
  return true;
}

void CHrb2HrmDialog::OnFolderChanged(const std::string& folder) {
  // The edit is read first, so a typed folder survives moves in the list. With an empty edit,
  // moving to /data/hrb fills that in; from then on the edit is not empty and further moves leave
  // it alone.
  m_strOutputFolder = FromWx(m_wndOutputFolder->GetValue());
  if (!m_strOutputFolder.empty()) return;
  m_strOutputFolder = folder;
  m_wndOutputFolder->ChangeValue(ToWx(m_strOutputFolder));
}

void CHrb2HrmDialog::OnBrowse() {
  // The string goes in holding the typed folder, and the edit then shows whatever the picker left
  // in it.
  m_strOutputFolder = FromWx(m_wndOutputFolder->GetValue());
  BrowseForOutputFolder(m_strOutputFolder, this);
  m_wndOutputFolder->ChangeValue(ToWx(m_strOutputFolder));
}

void CHrb2HrmDialog::OnFileOK() {
  m_strOutputFolder = FromWx(m_wndOutputFolder->GetValue());
  m_bStopOnError = m_wndStopOnError->GetValue() ? TRUE : FALSE;
  const char* problem = nullptr;
  std::error_code ec;
  // Empty input is tested first to get its own message. A failing exists() call returns false
  // through ec, so it is refused like a missing folder.
  if (m_strOutputFolder.empty())
    problem = "Please specify an output directory to store the HRM files.";
  else if (!std::filesystem::exists(m_strOutputFolder, ec))
    problem = "Please specify an existing output directory to store the HRM files.";
  if (problem) {
    UiMessageBox(problem, MB_OK, "", this);
    m_wndOutputFolder->SetFocus();
    return;
  }
  // The paths are copied while the list still exists. Their number is not checked, so the caller
  // must expect an empty vector.
  m_paths = GetPaths();
  CloseDialog(IDOK);
}

std::vector<std::string> CHrb2HrmDialog::GetPaths() const {
  wxArrayString paths;
  m_wndFiles->GetPaths(paths);
  std::vector<std::string> out;
  for (const wxString& path : paths) out.push_back(FromWx(path));
  return out;
}

// Both pointers may be null when the caller does not want that value. Only outputFolder is also an
// input; the check box starts from the dialog's own default, TRUE.
int RunHrb2HrmDialog(wxWindow* parent, std::string& outputFolder, BOOL* stopOnError,
                     std::vector<std::string>* paths) {
  CHrb2HrmDialog dialog(parent);
  dialog.m_strOutputFolder = outputFolder;
  if (dialog.ShowModal() != IDOK) return IDCANCEL;
  outputFolder = dialog.m_strOutputFolder;
  if (stopOnError) *stopOnError = dialog.m_bStopOnError;
  if (paths) *paths = dialog.m_paths;
  return IDOK;
}
