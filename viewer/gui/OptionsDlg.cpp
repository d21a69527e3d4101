/*
 * Edits a working copy of the viewer's options: OnInitDialog loads m_state from the profile and
 * ShowState passes it on to the controls. While the dialog is open, the handlers only enable or
 * preselect controls, except for colours, which no control holds and which therefore go straight
 * into m_state. ReadControls lays the control values over that state, and OnOK alone writes the
 * result to the profile, so any other way out drops the edits. The colour picker and the whole
 * dialog run can each be replaced by a stored function, which is asked first.
 */
#include "viewer/gui/OptionsDlg.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/gui/GdiCompat.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/ViewerDialogs.h"

namespace viewer {

namespace {

// The static lives inside the function, so it exists from the first call on, whichever of the
// setter and PickColour comes first. A default-constructed picker is empty and tests as false.
ColourPicker& Picker() {
  static ColourPicker picker;
  return picker;
}

// The colour is both the starting value and the result: it is written only after OK, so on false
// the caller's value is as it was.
bool PickColour(wxWindow* parent, COLORREF& colour) {
  if (Picker()) return Picker()(parent, colour);
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ToWxColour(colour));
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  colour = FromWxColour(dialog.GetColourData().GetColour());
  return true;
}

// The room beside the "Color" buttons' caption.
constexpr int kColorButtonMargin = 8;

// Keeps the order of the values, so the selection index of a list filled this way is also the
// index into the scale vector.
wxArrayString Numbers(const std::vector<int>& values) {
  wxArrayString texts;
  for (int v : values) texts.Add(wxString::Format("%d", v));
  return texts;
}

}  // namespace

void SetColourPickerForTest(ColourPicker picker) { Picker() = std::move(picker); }

COptionsDlg::COptionsDlg(wxWindow* parent) : CDialogEx(130, parent, "Options") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);

  auto* initial = new wxStaticBoxSizer(wxVERTICAL, this, " Initial display when opening a file ");
  // Controls inside a group take its static box as parent, not the dialog.
  wxWindow* initialBox = initial->GetStaticBox();
  m_smooth = new wxCheckBox(initialBox, kSmoothId, "Smooth curves");
  m_showLaps = new wxCheckBox(initialBox, kShowLapsId, "Show laps");
  initial->Add(m_smooth, 0, wxALL, 4);
  initial->Add(m_showLaps, 0, wxALL, 4);
  auto* backgroundRow = new wxBoxSizer(wxHORIZONTAL);
  backgroundRow->Add(new wxStaticText(initialBox, wxID_ANY, "Background: "), 0, wxALIGN_CENTER_VERTICAL);
  wxArrayString backgrounds;
  for (const std::string& name : BackgroundNames()) backgrounds.Add(name);
  m_background = new wxChoice(initialBox, kBackgroundId, wxDefaultPosition, wxDefaultSize, backgrounds);
  backgroundRow->Add(m_background, 1);
  initial->Add(backgroundRow, 0, wxEXPAND | wxALL, 4);
  left->Add(initial, 0, wxEXPAND | wxBOTTOM, 8);

  auto* magnification = new wxStaticBoxSizer(wxVERTICAL, this, " Magnification ");
  wxWindow* magBox = magnification->GetStaticBox();
  auto* speedRow = new wxBoxSizer(wxHORIZONTAL);
  m_magnify = new wxCheckBox(magBox, kMagnifyId, "Magnify speed by a factor of: ");
  m_factor = new wxSpinCtrl(magBox, kFactorId, "2", wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, SOptionsState::kMinFactor, SOptionsState::kMaxFactor, 2);
  // 110 pixels, or the least the toolkit's box with its two buttons takes.
  m_factor->SetInitialSize(wxSize(std::max(110, m_factor->GetBestSize().x), -1));
  speedRow->Add(m_magnify, 0, wxALIGN_CENTER_VERTICAL);
  speedRow->Add(m_factor, 0);
  magnification->Add(speedRow, 0, wxALL, 4);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  m_altitudeCheck = new wxCheckBox(magBox, kAltitudeCheckId, "Set altitude scale to:");
  m_altitudeList = new wxChoice(magBox, kAltitudeListId, wxDefaultPosition, wxDefaultSize,
                                Numbers(AltitudeScales()));
  m_powerCheck = new wxCheckBox(magBox, kPowerCheckId, "Set power scale to:");
  m_powerList = new wxChoice(magBox, kPowerListId, wxDefaultPosition, wxDefaultSize,
                             Numbers(PowerScales()));
  grid->Add(m_altitudeCheck, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_altitudeList);
  grid->Add(m_powerCheck, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_powerList);
  magnification->Add(grid, 0, wxALL, 4);
  left->Add(magnification, 0, wxEXPAND);
  top->Add(left, 1, wxEXPAND | wxALL, 8);

  auto* colors = new wxStaticBoxSizer(wxVERTICAL, this, " Colors ");
  wxWindow* colorBox = colors->GetStaticBox();
  auto* colorGrid = new wxFlexGridSizer(3, 4, 8);
  // The index ties four things together: label, swatch id, button id and entry in m_state.colors.
  // A new or moved colour has to change in all of them.
  const char* labels[] = {"HR: ", "Speed: ", "Cadence: ", "Altitude:", "Power:", "Power Index:", "Power L-R:"};
  for (int i = 0; i < kOptionColorCount; ++i) {
    colorGrid->Add(new wxStaticText(colorBox, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
    auto* swatch = new wxPanel(colorBox, kSwatchIds[static_cast<size_t>(i)], wxDefaultPosition,
                               wxSize(40, 18), wxBORDER_SIMPLE);
    // The handler captures the index by value, because the loop variable is gone when painting
    // happens, and reads the colour from m_state at each paint. A changed colour thus needs no
    // more than a refresh.
    swatch->Bind(wxEVT_PAINT, [this, i, swatch](wxPaintEvent&) {
      wxPaintDC dc(swatch);
      dc.SetBrush(wxBrush(ToWxColour(m_state.colors[static_cast<size_t>(i)])));
      dc.SetPen(*wxTRANSPARENT_PEN);
      const wxSize size = swatch->GetClientSize();
      dc.DrawRectangle(0, 0, size.x, size.y);
    });
    m_swatches[static_cast<size_t>(i)] = swatch;
    colorGrid->Add(swatch, 0, wxALIGN_CENTER_VERTICAL);
    // Button ids run on from the first: index 6 gives 1040 + 6 = 1046, the last one free before
    // kResetId at 1047.
    auto* button = new wxButton(colorBox, kFirstColorButtonId + i, "Color", wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    // Fitted exactly, the caption fills the face edge to edge and covers its
    // right border: 8 pixels beside it, as on the program's own buttons.
    button->SetInitialSize(wxSize(button->GetBestSize().x + 2 * kColorButtonMargin, -1));
    button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnColorButton(i); });
    colorGrid->Add(button);
  }
  colors->Add(colorGrid, 0, wxALL, 4);
  m_thickLines = new wxCheckBox(colorBox, kThickLinesId, "Use thick lines");
  colors->Add(m_thickLines, 0, wxALL, 4);
  auto* reset = new wxButton(colorBox, kResetId, "&Reset");
  reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); });
  colors->Add(reset, 0, wxALL, 4);
  top->Add(colors, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 1, wxEXPAND);
  sizer->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(sizer);

  // These events come from the user's clicks only; SetValue sends none. ShowState therefore has to
  // enable the dependent controls itself.
  m_magnify->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnMagnify(); });
  m_altitudeCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAltitudeCheck(); });
  m_powerCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPowerCheck(); });
  // The event is not skipped, so OnOK must close the dialog itself.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// The state must be loaded before ShowState, which reads nothing but m_state.
bool COptionsDlg::OnInitDialog() {
  m_state = OptionsFromProfile(ViewerState().Profile());
  ShowState();
  return CDialogEx::OnInitDialog();
}

// A scale that is off shows a disabled list with no selection, even if m_state holds an entry:
// with altitudeScale false and altitudeEntry 2 the list stays blank. An entry counts only together
// with its flag.
void COptionsDlg::ShowState() {
  m_background->SetSelection(m_state.background);
  m_smooth->SetValue(m_state.smooth);
  m_showLaps->SetValue(m_state.showLaps);
  m_altitudeCheck->SetValue(m_state.altitudeScale);
  m_altitudeList->SetSelection(m_state.altitudeScale ? m_state.altitudeEntry : wxNOT_FOUND);
  m_altitudeList->Enable(m_state.altitudeScale);
  m_powerCheck->SetValue(m_state.powerScale);
  m_powerList->SetSelection(m_state.powerScale ? m_state.powerEntry : wxNOT_FOUND);
  m_powerList->Enable(m_state.powerScale);
  m_magnify->SetValue(m_state.magnifySpeed);
  m_factor->SetValue(m_state.speedFactor);
  m_factor->Enable(m_state.magnifySpeed);
  m_thickLines->SetValue(m_state.thickLines);
  for (int i = 0; i < kOptionColorCount; ++i) ShowSwatch(i);
}

// Expects the new colour to be in m_state already. The refresh is what brings the swatch's paint
// handler to draw it.
void COptionsDlg::ShowSwatch(int index) {
  wxPanel* swatch = m_swatches[static_cast<size_t>(index)];
  swatch->SetBackgroundColour(ToWxColour(m_state.colors[static_cast<size_t>(index)]));
  swatch->Refresh();
}

// Starts from a copy of m_state because the colours have no control to be read from. A scale list
// without a selection yields wxNOT_FOUND (-1) as its entry, which can happen while its check box
// is off.
SOptionsState COptionsDlg::ReadControls() const {
  SOptionsState state = m_state;
  // No selection (-1) is read as background 0.
  state.background = m_background->GetSelection() < 0 ? 0 : m_background->GetSelection();
  state.smooth = m_smooth->GetValue();
  state.showLaps = m_showLaps->GetValue();
  state.magnifySpeed = m_magnify->GetValue();
  state.speedFactor = m_factor->GetValue();
  state.altitudeScale = m_altitudeCheck->GetValue();
  state.altitudeEntry = m_altitudeList->GetSelection();
  state.powerScale = m_powerCheck->GetValue();
  state.powerEntry = m_powerList->GetSelection();
  state.thickLines = m_thickLines->GetValue();
  return state;
}

void COptionsDlg::OnMagnify() { m_factor->Enable(m_magnify->GetValue()); }

// Ticking selects the first entry, so an enabled list has a selection, but a choice made before
// unticking is not brought back. Unticking leaves the selection in place and only disables the
// list.
void COptionsDlg::OnAltitudeCheck() {
  const bool on = m_altitudeCheck->GetValue();
  m_altitudeList->Enable(on);
  if (on) m_altitudeList->SetSelection(0);
}

void COptionsDlg::OnPowerCheck() {
  const bool on = m_powerCheck->GetValue();
  m_powerList->Enable(on);
  if (on) m_powerList->SetSelection(0);
}

// Works on a local copy, so Cancel in the picker leaves both m_state and the swatch alone. The
// choice reaches the profile only through OnOK.
void COptionsDlg::OnColorButton(int index) {
  COLORREF colour = m_state.colors[static_cast<size_t>(index)];
  if (!PickColour(this, colour)) return;
  m_state.colors[static_cast<size_t>(index)] = colour;
  ShowSwatch(index);
}

// Changes the working state and redraws the swatches; the profile keeps its colours until OK.
void COptionsDlg::OnReset() {
  ResetColors(m_state);
  for (int i = 0; i < kOptionColorCount; ++i) ShowSwatch(i);
}

// Reads the controls and saves before closing, so a caller that gets wxID_OK finds the profile
// already updated.
void COptionsDlg::OnOK() {
  CViewerProfile& profile = ViewerState().Profile();
  ApplyOptions(ReadControls(), profile);
  profile.SaveSettings();
  CloseDialog(wxID_OK);
}

namespace {
std::function<int(wxWindow*)>& OptionsRunner() {
  static std::function<int(wxWindow*)> runner;
  return runner;
}
}  // namespace

// An empty function brings the real dialog back.
void SetOptionsDialogForTest(std::function<int(wxWindow*)> runner) {
  OptionsRunner() = std::move(runner);
}

// Blocks until the dialog ends and returns its modal result, wxID_OK after OnOK. The dialog lives
// on the stack, so each run starts from the profile afresh.
int RunOptionsDialog(wxWindow* parent) {
  if (OptionsRunner()) return OptionsRunner()(parent);
  COptionsDlg dialog(parent);
  return dialog.ShowModal();
}

}  // namespace viewer
