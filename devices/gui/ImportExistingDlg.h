// "Import": asked when an imported routine, exercise, interval, food or
// category has the name of one the diary holds. Merge (IDYES) uses the
// existing item, Copy (IDNO) creates a numbered copy, Cancel (IDCANCEL)
// stops the import; the check box applies the choice to the rest of the
// import.
#pragma once

#include <wx/checkbox.h>

#include <string>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "controls/HtmlStatic.h"
#include "core/db/TypedName.h"

// The kind word and the plural word the texts are filled with, by the
// existing item's Type (and, for an activity, its strength flag): empty
// texts for any other type.
void GetImportExistingWords(const CTypedName& existing, std::string& kind, std::string& plural);

class CImportExistingDlg : public CDialogEx {
 public:
  enum { IDD = 461 };
  static constexpr int kIdQuestion = 1099;
  static constexpr int kIdMerge = 2215;
  static constexpr int kIdMergeTitle = 2216;
  static constexpr int kIdMergeText = 2217;
  static constexpr int kIdCopy = 2218;
  static constexpr int kIdCopyTitle = 2219;
  static constexpr int kIdCopyText = 2220;
  static constexpr int kIdCancel = 2221;
  static constexpr int kIdCancelTitle = 2222;
  static constexpr int kIdCancelText = 2223;
  static constexpr int kIdApplyToAll = 2225;
  // The buttons' drawn icons.
  static constexpr int kIconMerge = 462;
  static constexpr int kIconCopy = 463;
  static constexpr int kIconCancel = 464;

  CImportExistingDlg(const CTypedName& existing, wxWindow* parent = nullptr);

  bool OnInitDialog() override;

  // Merge and Copy read the box and end with IDYES / IDNO; Cancel (and Esc)
  // ends with IDCANCEL and leaves m_bApplyToAll as it was.
  void OnMerge();
  void OnCopy();
  void OnCancel();

  BOOL m_bApplyToAll = TRUE;

  CHtmlStatic* m_wndQuestion = nullptr;
  CHtmlStatic* m_wndMergeText = nullptr;
  CHtmlStatic* m_wndCopyText = nullptr;
  CHtmlStatic* m_wndCancelText = nullptr;
  CButtonEx* m_btnMerge = nullptr;
  CButtonEx* m_btnCopy = nullptr;
  CButtonEx* m_btnCancel = nullptr;
  wxCheckBox* m_wndApplyToAll = nullptr;

 private:
  const CTypedName& m_existing;
};

// The dialog's button icons (24 x 24), drawn by code: 462 Merge, 463 Copy,
// 464 Cancel; invalid for any other id.
wxBitmap DrawImportExistingIcon(int id);
