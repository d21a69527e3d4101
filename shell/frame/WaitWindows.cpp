#include "shell/frame/WaitWindows.h"

#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "controls/WaitWnd.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"

namespace {

// The popup's place: its size over the main window, centred when shown.
const wxRect kWaitRect(0, 0, 125, 50);

// Lets a window paint without handling the user's input, also during
// start-up (the diary's upgrade), before the main loop runs.
void YieldForPaint() {
  wxEventLoopGuarantor loopDuringStartUp;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop && !loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

wxTopLevelWindow* OpenWaitWindow(wxWindow* parent, const std::string& caption,
                                 const std::string& line1, const std::string& line2) {
  if (!caption.empty()) {
    auto* window = new CDatabaseCheckWnd(parent, caption, line1, line2);
    window->Show();
    window->PaintNow();
    return window;
  }
  // Shown by its own timer once the work lasts, or by the work's updates.
  auto* wait = new CWaitWnd;
  if (!line1.empty()) wait->m_strText = line1;
  if (!wait->CreateWaitWindow(parent, kWaitRect)) {
    delete wait;
    return nullptr;
  }
  return wait;
}

void UpdateWaitWindow(wxTopLevelWindow* window, const std::string& line1,
                      const std::string& line2) {
  if (auto* check = dynamic_cast<CDatabaseCheckWnd*>(window)) {
    check->SetLines(line1, line2);
    check->PaintNow();
  } else if (auto* wait = dynamic_cast<CWaitWnd*>(window)) {
    if (!line1.empty() && line1 != wait->m_strText) {
      wait->m_strText = line1;
      wait->GetClientWindow()->Refresh();
    }
    if (wait->ShowIfDue()) YieldForPaint();
  }
}

}  // namespace

CDatabaseCheckWnd::CDatabaseCheckWnd(wxWindow* parent, const std::string& caption,
                                     const std::string& line1, const std::string& line2)
    : wxDialog(parent, wxID_ANY, ToWx(caption), wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  auto* icon = new wxStaticBitmap(this, wxID_ANY, LoadIconResource(kIconId));
  line1_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            kLine1Name);
  line2_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            kLine2Name);
  const int border = FromDIP(14);
  auto* lines = new wxBoxSizer(wxVERTICAL);
  lines->Add(line1_, 0, wxEXPAND);
  lines->AddSpacer(border / 2);
  lines->Add(line2_, 0, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  row->Add(lines, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, border);
  row->SetMinSize(FromDIP(wxSize(300, -1)));
  SetSizer(row);
  // Only the program closes it.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    else event.Skip();
  });
  // Opens at the size of its lines (not the toolkit's default size of a
  // window); SetLines only grows it from there.
  line1_->SetLabelText(ToWx(line1));
  line2_->SetLabelText(ToWx(line2));
  Fit();
  CentreOnParent();
}

void CDatabaseCheckWnd::SetLines(const std::string& line1, const std::string& line2) {
  line1_->SetLabelText(ToWx(line1));
  line2_->SetLabelText(ToWx(line2));
  // Grows for longer lines, never shrinks while they change.
  const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
  const wxSize current = GetClientSize();
  const wxSize wanted(std::max(fitting.x, current.x), std::max(fitting.y, current.y));
  if (wanted != current) SetClientSize(wanted);
  Layout();
}

void CDatabaseCheckWnd::PaintNow() {
  Update();
  YieldForPaint();
}

SWaitWindowMaker ProgramWaitWindowMaker() { return {&OpenWaitWindow, &UpdateWaitWindow}; }
