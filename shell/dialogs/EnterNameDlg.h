// "Enter Name": the name of a new item of a kind ("Category", "Dish"...).
#pragma once

#include <wx/stattext.h>

#include <string>

#include "controls/DialogEx.h"
#include "controls/EditEx.h"

class CEnterNameDlg : public CDialogEx {
 public:
  enum { IDD = 1264 };
  static constexpr int kIdName = 1301;
  static constexpr int kIdPrompt = 1099;

  explicit CEnterNameDlg(wxWindow* parent);

  // "Enter a name for this <kind, lower case>:".
  bool OnInitDialog() override;
  // OK: the typed name is kept; IDOK.
  void OnOK();

  std::string m_strKind = "Category";
  std::string m_strName;
  wxStaticText* m_wndPrompt = nullptr;
  CEditEx* m_wndName = nullptr;
};
