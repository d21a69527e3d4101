// "Convert HRB Files": the raw monitor files to convert (existing files,
// several at once) and the folder the heart-rate files are written to,
// with "Stop on error". The conversion itself is the caller's.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filectrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "controls/DialogEx.h"

class CHrb2HrmDialog : public CDialogEx {
 public:
  static constexpr UINT IDD = 325;
  static constexpr int kIdFiles = 1000;
  static constexpr int kIdOutputFolder = 1237;
  static constexpr int kIdBrowse = 1508;
  static constexpr int kIdStopOnError = 1520;

  explicit CHrb2HrmDialog(wxWindow* parent);

  bool OnInitDialog() override;
  // The file list moved to another folder: an empty output folder takes it.
  void OnFolderChanged(const std::string& folder);
  // "&Browse...": the folder picker fills the output folder.
  void OnBrowse();
  // "Convert": the output folder must be given and exist; the dialog then
  // ends with IDOK, else it stays with the focus in the folder's edit.
  void OnFileOK();

  // The chosen files, in the list's order.
  std::vector<std::string> GetPaths() const;

  std::string m_strOutputFolder;
  BOOL m_bStopOnError = TRUE;
  std::vector<std::string> m_paths;  // after Convert: the chosen files

  wxFileCtrl* m_wndFiles = nullptr;
  wxTextCtrl* m_wndOutputFolder = nullptr;
  wxButton* m_wndBrowse = nullptr;
  wxCheckBox* m_wndStopOnError = nullptr;
  wxButton* m_wndConvert = nullptr;
};
