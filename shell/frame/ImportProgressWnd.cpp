#include "shell/frame/ImportProgressWnd.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include "platform/gui/WxText.h"

CImportProgressWnd::CImportProgressWnd(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Importing Files", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxFRAME_FLOAT_ON_PARENT) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndFile = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, -1),
                               wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
  top->Add(m_wndFile, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  m_wndCount = new wxStaticText(this, wxID_ANY, wxEmptyString);
  top->Add(m_wndCount, 0, wxEXPAND | wxALL, 12);
  m_wndCancel = new wxButton(this, wxID_CANCEL, "Cancel");
  top->Add(m_wndCancel, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

void CImportProgressWnd::ShowFile(const std::string& path, int index, int count) {
  m_wndFile->SetLabel(ToWx(path));
  m_wndCount->SetLabel(wxString::Format("%d of %d", index, count));
}

void CImportProgressWnd::OnCancel() {
  m_bCancelled = true;
  m_wndCancel->Disable();
}
