/*
 * Puts a live workout on screen and steers it by buttons and a one-second timer. The handlers pass
 * the current time to m_player, which does the timing, and ShowState then copies the player's
 * texts and flags into the controls, so the dialog keeps no timing state of its own. OnInitDialog
 * has to initialise the player before the first ShowState and the first tick. Stopping asks for
 * confirmation, ends the player and leaves the dialog open until Done or Cancel.
 */
#include "workouts/editor/KelvorDlg.h"

#include <wx/sizer.h>

#include "controls/Beep.h"
#include "core/system/TraceLog.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/frame/Themes.h"

namespace {

// The timer and its Bind below share this id; with different ids the ticks would not reach OnTick.
constexpr int kTimerId = 1;
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kYellow(255, 255, 0);

wxFont ArialPoints(int points, int weight = FW_NORMAL) {
  wxFont font(wxFontInfo(points).FaceName(ToWx(MapFaceName("Arial"))));
  if (weight >= FW_BOLD) font.MakeBold();
  return font;
}

// The play button's tooltip follows its sign: "||" pauses, ">" plays.
const char* PlayButtonTip(const std::string& label) { return label == "||" ? "Pause" : "Start or resume"; }

}  // namespace

CKelvorDlg::CKelvorDlg(const std::vector<CWorkoutSet>& sets, wxWindow* parent,
                       const std::vector<std::string>& names)
    : CDialogEx(IDD, parent, "Kelvor!"),
      m_sets(sets),
      m_player(MakeLiveItems(sets, names)),
      m_timer(this, kTimerId) {
  m_clrCaption = ToWxColour(GetThemeColor(kThemeColorLightCaption2));
  m_font24 = ArialPoints(24);
  m_font48 = ArialPoints(48);

  auto* top = new wxBoxSizer(wxVERTICAL);
  // The display: black fields under their captions.
  auto* display = new wxPanel(this, wxID_ANY);
  display->SetBackgroundColour(kBlack);
  auto* fields = new wxBoxSizer(wxVERTICAL);
  // The grid fills row by row, so both captions are added before the two fields that stand under
  // them.
  auto* times = new wxFlexGridSizer(2, 2, 0, 2);
  times->AddGrowableCol(0);
  times->AddGrowableCol(1);
  AddCaption(display, times, " Completed");
  AddCaption(display, times, " Remaining");
  m_wndCompleted = AddField(display, times, kIdCompleted, m_font24, -1);
  m_wndRemaining = AddField(display, times, kIdRemaining, m_font24, -1);
  fields->Add(times, 0, wxEXPAND);
  AddCaption(display, fields, " Now");
  auto* now = new wxBoxSizer(wxHORIZONTAL);
  m_wndCurrent = AddField(display, now, kIdCurrent, m_font24, -1);
  m_wndCountdown = AddField(display, now, kIdCountdown, m_font48, -1);
  // This replaces the least size set by AddField: 190 pixels wide for the large figures, with the
  // height left to the control.
  m_wndCountdown->SetMinSize(wxSize(190, -1));
  m_wndCountdown->SetWindowStyle(m_wndCountdown->GetWindowStyle() | wxALIGN_RIGHT);
  fields->Add(now, 0, wxEXPAND);
  AddCaption(display, fields, " Next");
  m_wndNextItem = AddField(display, fields, kIdNextItem, GetFont(), -1);
  display->SetSizer(fields);
  top->Add(display, 1, wxEXPAND | wxALL, 8);

  auto* transport = new wxBoxSizer(wxHORIZONTAL);
  // The transport's signs say what they do in their tooltips.
  auto button = [&](int id, const char* label, const char* tip) {
    auto* b = new CButtonEx(this, id, label, wxDefaultPosition, wxSize(48, -1));
    b->SetToolTip(tip);
    transport->Add(b, 0, wxRIGHT, 4);
    return b;
  };
  m_wndPrevious = button(kIdPrevious, "<<", "Back to the previous item");
  m_wndPlay = button(kIdPlay, ">", PlayButtonTip(">"));
  m_wndNext = button(kIdNext, ">>", "On to the next item");
  button(kIdRestart, "(>)", "Start the current item again");
  button(kIdStop, "[]", "Stop the workout");
  transport->AddStretchSpacer();
  for (auto [id, label] : {std::pair<int, const char*>{kIdAddExercise, "Add Exercise"},
                           {kIdAddSet, "Add Set"},
                           {kIdAddNote, "Add Note"}}) {
    auto* b = new CButtonEx(this, id, label);
    b->Disable();
    transport->Add(b, 0, wxLEFT, 4);
  }
  top->Add(transport, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(MakeOkCancelRow("Done"), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizer(top);

  // Binds a button to a member function. The inner lambda copies where and handler, because it
  // lives on in the binding after this call has returned.
  auto handle = [this](int id, const char* where, void (CKelvorDlg::*handler)()) {
    Bind(wxEVT_BUTTON, [this, where, handler](wxCommandEvent&) {
      RunTracingExceptions(where, [this, handler] { (this->*handler)(); });
    }, id);
  };
  handle(kIdPlay, "CKelvorDlg::OnPlayPause", &CKelvorDlg::OnPlayPause);
  handle(kIdNext, "CKelvorDlg::OnNext", &CKelvorDlg::OnNext);
  handle(kIdPrevious, "CKelvorDlg::OnPrevious", &CKelvorDlg::OnPrevious);
  handle(kIdRestart, "CKelvorDlg::OnRestart", &CKelvorDlg::OnRestart);
  handle(kIdStop, "CKelvorDlg::OnStop", &CKelvorDlg::OnStop);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RunTracingExceptions("CKelvorDlg::OnTick", [this] { OnTick(); }); },
       kTimerId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
}

// The timer stops first, so no tick reaches a dialog that is being torn down.
CKelvorDlg::~CKelvorDlg() { m_timer.Stop(); }

wxStaticText* CKelvorDlg::AddCaption(wxWindow* parent, wxSizer* sizer, const char* text) {
  auto* caption = new wxStaticText(parent, wxID_ANY, text);
  caption->SetBackgroundColour(m_clrCaption);
  caption->SetForegroundColour(kBlack);
  sizer->Add(caption, 0, wxEXPAND | wxTOP, 2);
  m_captions.push_back(caption);
  return caption;
}

wxStaticText* CKelvorDlg::AddField(wxWindow* parent, wxSizer* sizer, int id, const wxFont& font, int height) {
  // Without automatic resizing a new text does not change the field's size, so the layout stays
  // still while the times count.
  auto* field = new wxStaticText(parent, id, "", wxDefaultPosition, wxSize(-1, height),
                                 wxST_NO_AUTORESIZE);
  field->SetFont(font);
  field->SetBackgroundColour(kBlack);
  field->SetForegroundColour(kWhite);
  // Room for two lines of the item's name or one of a time.
  const int lines = id == kIdCurrent || id == kIdNextItem ? 2 : 1;
  // Measured after SetFont, as the character height is that of the field's own font: at a height
  // of 30, two lines need 66 pixels and one needs 36.
  field->SetMinSize(wxSize(id == kIdCurrent ? 300 : 140, field->GetCharHeight() * lines + 6));
  sizer->Add(field, id == kIdCurrent ? 1 : 0, wxEXPAND | wxALL, 2);
  return field;
}

bool CKelvorDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_player.Init(ClockNow());
  ShowState();
  Layout();
  Fit();
  m_timer.Start(1000);
  return true;
}

void CKelvorDlg::ShowState() {
  auto set = [](wxStaticText* field, const std::string& text) {
    const wxString label = ToWx(text);
    // An unchanged text is not set again, which spares the field a redraw on ticks that do not
    // alter it.
    if (field->GetLabel() != label) field->SetLabel(label);
  };
  set(m_wndCompleted, m_player.m_strCompleted);
  set(m_wndRemaining, m_player.m_strRemaining);
  set(m_wndCurrent, m_player.m_strCurrent);
  set(m_wndCountdown, m_player.m_strCountdown);
  set(m_wndNextItem, m_player.m_strNext);
  m_wndNextItem->Enable(m_player.m_bNextEnabled);
  // Yellow marks the next item while the player is at a rest. The Refresh below makes the new
  // colour show even when the text is the same.
  m_wndNextItem->SetForegroundColour(m_player.IsRest() ? kYellow : kWhite);
  m_wndNextItem->Refresh();
  m_wndPrevious->Enable(m_player.m_bPreviousEnabled);
  m_wndPlay->SetLabel(ToWx(m_player.m_strPlayLabel));
  m_wndPlay->SetToolTip(PlayButtonTip(m_player.m_strPlayLabel));
}

void CKelvorDlg::OnPlayPause() {
  m_player.PlayPause(ClockNow());
  ShowState();
}

void CKelvorDlg::OnNext() {
  m_player.Next(ClockNow());
  ShowState();
}

void CKelvorDlg::OnPrevious() {
  m_player.Previous(ClockNow());
  ShowState();
}

void CKelvorDlg::OnRestart() {
  m_player.Restart(ClockNow());
  ShowState();
}

void CKelvorDlg::OnStop() {
  if (m_player.IsFinished()) return;
  // The state is read before Pause changes it, as the Cancel branch needs to know whether to
  // resume.
  const bool wasRunning = m_player.IsRunning();
  // The player is paused while the question is open, but the timer runs on, so OnTick can still be
  // called with the player paused.
  m_player.Pause(ClockNow());
  ShowState();
  if (UiMessageBox("Do you want to terminate this workout?", MB_OKCANCEL | MB_ICONQUESTION, "", this) != IDOK) {
    // Only a running workout resumes: one paused or never started stays so.
    if (wasRunning) m_player.Resume(ClockNow());
    ShowState();
    return;
  }
  // With the timer stopped no tick comes in while the closing message is open.
  m_timer.Stop();
  m_player.Finish();
  UiMessageBox("Workout completed.", MB_OK, "", this);
}

void CKelvorDlg::OnTick() {
  // A workout that has finished takes no more ticks, though the timer may still be running.
  if (m_player.IsFinished()) return;
  const SPlayerTone tone = m_player.Tick(ClockNow());
  ShowState();
  if (tone.duration) Beep(tone.frequency, tone.duration);
}
