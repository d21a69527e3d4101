/*
 * Builds the white option panels and the link button that some of them show. CreatePanel prepares
 * the window, font and sizer, has the derived class add its controls, and then fits the panel
 * around them. Flags travel inwards through SetOptions, which sets the controls without raising
 * events. Clicks travel outwards: a check box or radio event climbs to OnOptionClicked, which lets
 * BeforeForward adjust the panel and then hands a copy to the owner or parent. The link buttons
 * take a separate path, through OnLinkClicked to the top-level window as menu commands.
 */
#include "shell/navigator/NavigatorPanels.h"

#include <wx/dcbuffer.h>
#include <wx/statline.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {

// The user's own font: the options read as large as the rest of the
// desktop's text, whatever size it sets.
wxFont PanelFont() { return GetDefaultGuiFont(); }

// Both values are pixels. The options add 2 to kBorder at their sides, so a check box starts 5
// pixels from the panel's left edge.
constexpr int kBorder = 3;
constexpr int kRadioIndent = 16;

}  // namespace

// --- CPNHyperLinkButton -----------------------------------------------------

CPNHyperLinkButton::CPNHyperLinkButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                       const wxPoint& pos, const wxSize& size) {
  Create(parent, id, label, pos, size);
}

bool CPNHyperLinkButton::Create(wxWindow* parent, wxWindowID id, const wxString& label,
                                const wxPoint& pos, const wxSize& size) {
  // OnPaint draws through wxAutoBufferedPaintDC, which requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The font before the window: on a made window the toolkit first compares
  // it with the inherited one, and measures text in both fonts to do so.
  wxFont font = parent->GetFont();
  font.SetUnderlined(true);
  SetFont(font);
  // wxWANTS_CHARS lets Enter reach OnKeyDown instead of being taken by dialog navigation. When
  // creation fails, no handler has been bound yet.
  if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS)) return false;
  SetLabel(label);
  SetBackgroundColour(*wxWHITE);
  SetForegroundColour(m_linkColour);
  SetCursor(wxCursor(wxCURSOR_HAND));
  // This must follow the font and the label: a default width or height is filled in from
  // DoGetBestClientSize, which measures both.
  SetInitialSize(size);
  Bind(wxEVT_PAINT, &CPNHyperLinkButton::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_LEFT_UP, &CPNHyperLinkButton::OnLeftUp, this);
  Bind(wxEVT_KEY_DOWN, &CPNHyperLinkButton::OnKeyDown, this);
  return true;
}

wxSize CPNHyperLinkButton::DoGetBestClientSize() const {
  int width = 0, height = 0;
  GetTextExtent(GetLabel(), &width, &height);
  // The 4 extra pixels of width match the 2 that Draw trims from each side. A text of 60 x 15 asks
  // for 64 x 19.
  return {width + 4, height + 4};
}

void CPNHyperLinkButton::Draw(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(m_linkColour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawText(dc, FromWx(GetLabel()), wxRect(GetClientSize()).Deflate(2, 0),
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The dotted frame is drawn last, over the finished text, with a transparent brush so that it
  // does not fill the text in.
  if (HasFocus()) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(m_linkColour, 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
  }
}

// A command event climbs the parent chain when the button itself does not handle it, so a parent
// can bind to the button's id, as the Summary panel does.
void CPNHyperLinkButton::Click() {
  wxCommandEvent event(wxEVT_BUTTON, GetId());
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CPNHyperLinkButton::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CPNHyperLinkButton::OnLeftUp(wxMouseEvent& event) {
  // The place of release decides: letting go outside the client area sends nothing.
  if (wxRect(GetClientSize()).Contains(event.GetPosition())) Click();
}

void CPNHyperLinkButton::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    Click();
  else
    event.Skip();
}

// --- CPNCurViewDlgBase --------------------------------------------------------

wxWindow* CPNCurViewDlgBase::GetNotifyTarget() const {
  // Looked up at each click, so the owner may be set or changed after the panel has been created.
  return m_pOwner ? m_pOwner : GetParent();
}

bool CPNCurViewDlgBase::CreatePanel(wxWindow* parent, wxWindowID id) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxBORDER_NONE))
    return false;
  // Its own colour only: check boxes and radio buttons that inherited it
  // would have GTK paint their indicators white, ticks and dots included.
  // They draw no background of their own, so the panel's white shows.
  SetOwnBackgroundColour(*wxWHITE);
  // Set before the controls are made, so that they inherit it, and before the width is worked out,
  // because dialog units scale with the font.
  SetFont(PanelFont());
  // The Add helpers append to this sizer, so it has to exist before CreateControls runs. SetSizer
  // later gives it to the panel.
  m_sizer = new wxBoxSizer(wxVERTICAL);
  m_sizer->AddSpacer(kBorder);
  CreateControls();
  m_sizer->AddSpacer(kBorder);
  SetSizer(m_sizer);
  const int width = ConvertDialogToPixels(wxSize(kWidthDlu, 0)).x;
  // The wider of the two widths wins: if 131 dialog units come to 230 pixels and the longest label
  // needs 250, the panel is 250 wide.
  const wxSize client(std::max(width, m_sizer->GetMinSize().x), m_sizer->GetMinSize().y);
  // The minimum width of 0 lets the parent make the panel narrower, while the height still keeps
  // room for every row.
  SetMinClientSize(wxSize(0, client.y));
  SetClientSize(client);
  Layout();

  Bind(wxEVT_PAINT, &CPNCurViewDlgBase::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CPNCurViewDlgBase::OnEraseBackground, this);
  Bind(wxEVT_CHECKBOX, &CPNCurViewDlgBase::OnOptionClicked, this);
  Bind(wxEVT_RADIOBUTTON, &CPNCurViewDlgBase::OnOptionClicked, this);
  return true;
}

wxCheckBox* CPNCurViewDlgBase::AddCheckBox(int id, const wxString& label) {
  auto* box = new wxCheckBox(this, id, label);
  m_sizer->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, kBorder + 2);
  // OnOptionClicked forwards clicks of controls in this list, so an option left out of it would
  // not reach the owner.
  m_controls.push_back(box);
  return box;
}

wxRadioButton* CPNCurViewDlgBase::AddRadioButton(int id, const wxString& label, bool firstOfGroup,
                                                 int indent) {
  // wxRB_GROUP opens a new group, and later buttons without it join that group. The first button
  // of each set must therefore pass true, or choosing it would clear a button of the set above.
  auto* radio = new wxRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize,
                                  firstOfGroup ? wxRB_GROUP : 0);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(indent);
  // With an indent of 16 the button starts at 16 + 5 = 21 pixels, which places it visibly under
  // its check box.
  row->Add(radio, 0, wxLEFT | wxRIGHT, kBorder + 2);
  m_sizer->Add(row, 0, wxTOP, kBorder);
  m_controls.push_back(radio);
  return radio;
}

void CPNCurViewDlgBase::AddLine() {
  m_sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
               kBorder + 2);
}

void CPNCurViewDlgBase::SetCheck(int id, bool on) {
  // An id with no control gives null, both casts then fail, and the call does nothing.
  wxWindow* window = FindWindow(id);
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
    box->SetValue(on);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    // A radio button is cleared by setting its partner.
    if (on) radio->SetValue(true);
  }
}

bool CPNCurViewDlgBase::IsChecked(int id) const {
  const wxWindow* window = FindWindow(id);
  if (auto* box = dynamic_cast<const wxCheckBox*>(window)) return box->GetValue();
  if (auto* radio = dynamic_cast<const wxRadioButton*>(window)) return radio->GetValue();
  return false;
}

void CPNCurViewDlgBase::EnableControl(int id, bool on) {
  if (wxWindow* window = FindWindow(id)) window->Enable(on);
}

void CPNCurViewDlgBase::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
}

void CPNCurViewDlgBase::OnOptionClicked(wxCommandEvent& event) {
  const int id = event.GetId();
  const bool ours = std::any_of(m_controls.begin(), m_controls.end(),
                                [&](const wxWindow* control) { return control->GetId() == id; });
  // An event of ours is not skipped. If it were, a parent that is also the target would get the
  // click twice, once as the copy and once as the original climbing up.
  if (!ours) {
    event.Skip();
    return;
  }
  // Runs before the target hears of the click, so dependent controls are already enabled or
  // disabled when the view reacts.
  BeforeForward(id);
  wxWindow* target = GetNotifyTarget();
  if (!target) return;
  // Passed on unchanged: same type, id and source control.
  wxCommandEvent forwarded(event);
  target->GetEventHandler()->ProcessEvent(forwarded);
}

// --- Summary ------------------------------------------------------------------

void CPNSummaryCurViewDlg::CreateControls() {
  // The link buttons are not entered in m_controls, and their wxEVT_BUTTON is bound by id here, so
  // they bypass OnOptionClicked.
  m_btnSelectPicture = new CPNHyperLinkButton(this, kSelectPicture, "Select Picture");
  m_btnDefaultPicture = new CPNHyperLinkButton(this, kDefaultPicture, "Show Default Picture");
  m_sizer->Add(m_btnSelectPicture, 0, wxLEFT | wxRIGHT | wxTOP, kBorder + 2);
  m_sizer->Add(m_btnDefaultPicture, 0, wxLEFT | wxRIGHT | wxTOP, kBorder + 2);
  Bind(wxEVT_BUTTON, &CPNSummaryCurViewDlg::OnLinkClicked, this, kSelectPicture);
  Bind(wxEVT_BUTTON, &CPNSummaryCurViewDlg::OnLinkClicked, this, kDefaultPicture);
}

void CPNSummaryCurViewDlg::OnLinkClicked(wxCommandEvent& event) {
  // The command goes to the top-level window, whatever owner SetOwner has named.
  wxWindow* main = wxGetTopLevelParent(this);
  if (!main) return;
  wxCommandEvent command(wxEVT_MENU, event.GetId());
  command.SetEventObject(this);
  main->GetEventHandler()->ProcessEvent(command);
}

// --- Journal ------------------------------------------------------------------

void CPNJournalCurViewDlg::CreateControls() {
  // The ids must stay consecutive and in bit order, because SetOptions computes them as 1553 +
  // bit.
  AddCheckBox(1553, "Meals");
  AddCheckBox(1554, "Workouts");
  AddCheckBox(1555, "Health");
  AddCheckBox(1556, "Summary");
  AddLine();
  AddCheckBox(1557, "Compact Display");
}

void CPNJournalCurViewDlg::SetOptions(int flags) {
  // For example, flags 0x11 has bits 0 and 4 set, which checks Meals (1553) and Compact Display
  // (1557) and clears the other three.
  for (int bit = 0; bit < 5; ++bit) SetCheck(1553 + bit, (flags & 0xFF & (1 << bit)) != 0);
}

// --- Calendar -----------------------------------------------------------------

void CPNCalendarCurViewDlg::CreateControls() {
  AddCheckBox(1593, "Show &distance when available");
  AddCheckBox(1594, "Show &weekly summary:");
  // The two radio pairs are separate groups: 1599 and 1600 under the weekly summary, 1596 and 1597
  // under the effort colors.
  AddRadioButton(1599, "Weight change", true, kRadioIndent);
  AddRadioButton(1600, "Workout duration", false, kRadioIndent);
  AddCheckBox(1595, "Use effort colors based on:");
  AddRadioButton(1596, "&Longest workouts", true, kRadioIndent);
  AddRadioButton(1597, "&Hardest workouts", false, kRadioIndent);
  AddCheckBox(1598, "Show 6 weeks");
}

void CPNCalendarCurViewDlg::SetOptions(int flags) {
  flags &= 0xFF;
  static constexpr int kIdOfBit[8] = {1593, 1594, 1595, 1596, 1597, 1598, 1599, 1600};
  // Flags 0x42 (bits 1 and 6) checks 1594, selects 1599, and leaves 1596 and 1597 disabled. If
  // both bits of a pair are clear, its earlier choice stays; if both are set, the higher bit is
  // applied last and wins.
  for (int bit = 0; bit < 8; ++bit) SetCheck(kIdOfBit[bit], (flags & (1 << bit)) != 0);
  EnableControl(1599, (flags & 2) != 0);
  EnableControl(1600, (flags & 2) != 0);
  EnableControl(1596, (flags & 4) != 0);
  EnableControl(1597, (flags & 4) != 0);
}

void CPNCalendarCurViewDlg::BeforeForward(int id) {
  if (id == 1594 || id == 1595) UpdateDependents();
}

void CPNCalendarCurViewDlg::UpdateDependents() {
  // The check box already holds its new state when its click event arrives, so this reads the
  // value after the click.
  const bool weekly = IsChecked(1594);
  const bool effort = IsChecked(1595);
  EnableControl(1599, weekly);
  EnableControl(1600, weekly);
  EnableControl(1596, effort);
  EnableControl(1597, effort);
}

// --- Reports ------------------------------------------------------------------

void CPNReportCurViewDlg::CreateControls() {
  AddCheckBox(1585, "Meals");
  AddCheckBox(1587, "Workouts");
  AddCheckBox(1588, "Health Records");
}

void CPNReportCurViewDlg::SetOptions(int flags) {
  // The bits are not contiguous: bit 1 has no control here and is ignored, as id 1586 is skipped.
  // Flags 0x0D checks all three boxes.
  SetCheck(1585, (flags & 0x01) != 0);
  SetCheck(1587, (flags & 0x04) != 0);
  SetCheck(1588, (flags & 0x08) != 0);
}

// --- Graphs -------------------------------------------------------------------

void CPNGraphCurViewDlg::CreateControls() {
  AddCheckBox(1561, "Meals");
  AddCheckBox(1562, "Nutrients");
  AddCheckBox(1563, "Workouts");
  AddCheckBox(1564, "Health");
  AddCheckBox(1565, "Body Measurements");
  AddCheckBox(1566, "Markers");
  AddCheckBox(1567, "Custom Fields");
}

void CPNGraphCurViewDlg::SetOptions(int flags) {
  // Needs consecutive ids, as on the Journal page. Flags 0x41 checks Meals (1561) and Custom
  // Fields (1567).
  for (int bit = 0; bit < 7; ++bit) SetCheck(1561 + bit, (flags & 0xFF & (1 << bit)) != 0);
}
