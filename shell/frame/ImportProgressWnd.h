// The modeless window over the main frame while several exercise files are
// imported: the file being imported, "<i> of <n>" and Cancel, which stops
// the import before its next file.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <string>

class CImportProgressWnd : public wxDialog {
 public:
  explicit CImportProgressWnd(wxWindow* parent);

  // File `index` (from 1) of `count` is being imported.
  void ShowFile(const std::string& path, int index, int count);
  // Cancel: the import stops before its next file.
  void OnCancel();
  bool IsCancelled() const { return m_bCancelled; }

  wxStaticText* m_wndFile = nullptr;
  wxStaticText* m_wndCount = nullptr;
  wxButton* m_wndCancel = nullptr;

 private:
  bool m_bCancelled = false;
};
