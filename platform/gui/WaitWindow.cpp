#include "platform/gui/WaitWindow.h"

#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

long WaitFrameStyle(wxWindow* parent) {
  // A caption but no close box, no system menu, no resize border; not in
  // the task bar. Over its parent only, or over everything when it has none
  // (so it is not lost behind other windows).
  long style = wxCAPTION | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;
  style |= parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP;
  return style;
}

}  // namespace

CWaitFrame::CWaitFrame(wxWindow* parent, const wxString& caption, const wxString& line1,
                       const wxString& line2)
    : wxFrame(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
              WaitFrameStyle(parent)) {
  auto* panel = new wxPanel(this);
  line1_ = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            kLine1Name);
  line2_ = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            kLine2Name);
  const int border = FromDIP(16);
  // Both lines at the same margins; the second half a margin below the
  // first, the gap going with it when it is hidden.
  auto* lines = new wxBoxSizer(wxVERTICAL);
  lines->Add(line1_, 0, wxEXPAND | wxTOP, border);
  lines->Add(line2_, 0, wxEXPAND | wxTOP, border / 2);
  lines->AddSpacer(border);
  auto* margins = new wxBoxSizer(wxVERTICAL);
  margins->Add(lines, 1, wxEXPAND | wxLEFT | wxRIGHT, border);
  margins->SetMinSize(FromDIP(wxSize(320, -1)));
  panel->SetSizer(margins);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  SetSizer(frameSizer);

  // Only the program closes the window.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    else event.Skip();
  });

  SetLines(line1, line2);
  SetClientSize(GetSizer()->ComputeFittingClientSize(this));
  if (parent) CentreOnParent();
  else CentreOnScreen();
}

void CWaitFrame::SetLines(const wxString& line1, const wxString& line2) {
  // Label text, not markup: an '&' in a file name is shown, not taken as a
  // mnemonic.
  line1_->SetLabelText(line1);
  line2_->SetLabelText(line2);
  line2_->GetContainingSizer()->Show(line2_, !line2.empty());
  FitToText();
}

void CWaitFrame::FitToText() {
  // Grow for longer text but never shrink, so the window does not jitter
  // while its lines change.
  GetSizer()->Layout();
  const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
  const wxSize current = GetClientSize();
  const wxSize wanted(std::max(fitting.x, current.x), std::max(fitting.y, current.y));
  if (wanted != current) SetClientSize(wanted);
  Layout();
}

void CWaitFrame::PaintNow() {
  Update();
  // Repaint without handling user input, also during start-up, before
  // the main loop runs.
  wxEventLoopGuarantor loopDuringStartUp;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop && !loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_UI);
}
