/*
 * Asks for the name of an item whose kind the caller sets beforehand. OnInitDialog builds the
 * prompt from the kind and shows the caller's name as the starting text; OnOK copies the typed
 * text back and closes with IDOK, while Cancel leaves the name as it was.
 */
#include "shell/dialogs/EnterNameDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

#include "platform/gui/WxText.h"

namespace {
constexpr int kPromptWidth = 260;
}

CEnterNameDlg::CEnterNameDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Enter Name") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndPrompt = new wxStaticText(this, kIdPrompt, wxEmptyString, wxDefaultPosition, wxSize(kPromptWidth, -1));
  top->Add(m_wndPrompt, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndName = new CEditEx(this, kIdName);
  top->Add(m_wndName, 0, wxEXPAND | wxALL, 10);
  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CEnterNameDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Lower case, character by character (the kind may hold any letter).
  const wxString kind = ToWx(m_strKind).Lower();
  m_wndPrompt->SetLabel("Enter a name for this " + kind + ":");
  // 260 pixels at least, wider for a longer prompt or a larger font.
  m_wndPrompt->SetMinSize(wxSize(std::max(kPromptWidth, m_wndPrompt->GetBestSize().x), -1));
  // The prompt gets its text only now, after the constructor sized the window, so the dialog is
  // fitted again to the new minimum width.
  Fit();
  m_wndName->ChangeValue(ToWx(m_strName));
  m_wndName->SetFocus();
  return true;
}

void CEnterNameDlg::OnOK() {
  // Taken as typed, without trimming; an empty name also closes with IDOK.
  m_strName = FromWx(m_wndName->GetValue());
  CloseDialog(IDOK);
}
