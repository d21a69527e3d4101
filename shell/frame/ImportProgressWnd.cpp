#include "shell/frame/ImportProgressWnd.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>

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
  const wxString text = ToWx(path);
  m_wndFile->SetLabel(text);
  m_wndFile->SetToolTip(text);
  m_wndCount->SetLabel(wxString::Format("%d of %d", index, count));
  // A longer path widens the window as far as its screen allows; it never
  // narrows while the files go by. What still does not fit is cut in the
  // middle, and the tooltip shows it whole.
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const int around = GetSize().x - m_wndFile->GetSize().x;
  const int width = std::min(m_wndFile->GetTextExtent(text).x, screen.width - around);
  if (width <= m_wndFile->GetMinSize().x) return;
  m_wndFile->SetMinSize(wxSize(width, -1));
  const wxPoint centre = GetScreenRect().GetPosition() + GetSize() / 2;
  Fit();
  // Grown about its middle, and kept on its screen.
  wxRect place(centre - GetSize() / 2, GetSize());
  place.x = std::clamp(place.x, screen.x, std::max(screen.x, screen.GetRight() - place.width));
  Move(place.GetPosition());
}

void CImportProgressWnd::OnCancel() {
  m_bCancelled = true;
  m_wndCancel->Disable();
}
