#include "controls/DialogEx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include <algorithm>

#include "core/gui/ControlHelpers.h"
#include "platform/gui/WxUiService.h"

// ---- CToolTipCtrl ----------------------------------------------------------

bool CToolTipCtrl::Create(wxWindow* owner) {
  if (owner == nullptr) return false;
  m_created = true;
  Apply();
  return true;
}

bool CToolTipCtrl::AddTool(wxWindow* tool, const wxString& text) {
  if (tool == nullptr) return false;
  DelTool(tool);
  m_tools.push_back({tool, text});
  Apply();
  return true;
}

void CToolTipCtrl::UpdateTipText(const wxString& text, wxWindow* tool) {
  for (Tool& t : m_tools)
    if (t.window.get() == tool) t.text = text;
  Apply();
}

void CToolTipCtrl::DelTool(wxWindow* tool) {
  if (tool == nullptr) return;
  std::erase_if(m_tools, [tool](const Tool& t) { return t.window.get() == tool; });
  tool->UnsetToolTip();
}

void CToolTipCtrl::SetTitle(int, const wxString& title) {
  m_title = title;
  Apply();
}

void CToolTipCtrl::SetDelayTime(DWORD which, int milliseconds) {
  switch (which) {
    case TTDT_INITIAL:
      wxToolTip::SetDelay(milliseconds);
      break;
    case TTDT_AUTOPOP:
      wxToolTip::SetAutoPop(milliseconds);
      break;
    case TTDT_RESHOW:
      wxToolTip::SetReshow(milliseconds);
      break;
    default:  // automatic: the usual proportions of one delay
      wxToolTip::SetDelay(milliseconds);
      wxToolTip::SetAutoPop(milliseconds * 10);
      wxToolTip::SetReshow(milliseconds / 5);
      break;
  }
}

void CToolTipCtrl::Activate(bool active) {
  m_active = active;
  Apply();
}

wxString CToolTipCtrl::GetTipText(const wxWindow* tool) const {
  return tool != nullptr ? tool->GetToolTipText() : wxString();
}

void CToolTipCtrl::Apply() {
  std::erase_if(m_tools, [](const Tool& t) { return t.window.get() == nullptr; });
  for (const Tool& t : m_tools) {
    if (m_created && m_active)
      t.window->SetToolTip(m_title.empty() ? t.text : m_title + "\n" + t.text);
    else
      t.window->UnsetToolTip();
  }
}

// ---- CDialogEx -------------------------------------------------------------

CDialogEx::CDialogEx() { CommonConstruct(); }

CDialogEx::CDialogEx(UINT templateId, wxWindow* parent, const wxString& title, long style)
    : m_nIDTemplate(templateId) {
  CommonConstruct();
  Create(parent, title, style);
}

bool CDialogEx::Create(wxWindow* parent, const wxString& title, long style) {
  m_pParentWnd = parent;
  if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style))
    return false;
  Bind(wxEVT_INIT_DIALOG, &CDialogEx::OnInitDialogEvent, this);
  Bind(wxEVT_MENU_OPEN, &CDialogEx::OnMenuOpen, this);
  return true;
}

void CDialogEx::CommonConstruct() { m_bUpdateMenuUI = true; }

void CDialogEx::SetTitle(const wxString& title) {
  m_strCaption = title;
  if (GetHandle() != nullptr) wxDialog::SetTitle(title);
}

wxStdDialogButtonSizer* MakeStdButtonRow(wxWindow* parent, const wxString& okLabel, const wxString& cancelLabel,
                                         bool makeDefault) {
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(parent, wxID_OK, okLabel);
  if (makeDefault) ok->SetDefault();
  buttons->AddButton(ok);
  if (!cancelLabel.empty()) buttons->AddButton(new wxButton(parent, wxID_CANCEL, cancelLabel));
  buttons->Realize();
  // Tab takes the buttons in the order the toolkit placed them (GTK: Cancel
  // left of OK), not in the order they were made.
  wxWindow* previous = nullptr;
  for (wxSizerItem* item : buttons->GetChildren()) {
    wxWindow* button = item->GetWindow();
    if (button == nullptr) continue;
    if (previous != nullptr) button->MoveAfterInTabOrder(previous);
    previous = button;
  }
  return buttons;
}

wxBoxSizer* CDialogEx::MakeOkCancelRow(const wxString& okLabel) { return MakeStdButtonRow(this, okLabel); }

bool CDialogEx::OnInitDialog() {
  // What the toolkit's own opening does: load the controls, update them.
  TransferDataToWindow();
  UpdateWindowUI(wxUPDATE_UI_RECURSE);

  CentreOverOwner();

  if (!m_strCaption.empty()) wxDialog::SetTitle(m_strCaption);
  return true;
}

void CDialogEx::CentreOverOwner() {
  wxWindow* over = m_pParentWnd;
  if (over == nullptr) over = FindDialogOwner();
  if (over == this) over = nullptr;
  CentreWindowOver(*this, over);
  m_centredRect = GetRect();
}

void CDialogEx::RunInitDialog() { OnInitDialog(); }

bool CDialogEx::Show(bool show) {
  // The opening runs before the window maps, so that it appears where the
  // opening puts it; the init event the toolkit sends from Show is passed
  // over.
  if (show && !IsShown()) InitDialog();
  m_insideShow = true;
  const bool result = wxDialog::Show(show);
  m_insideShow = false;
  return result;
}

void CDialogEx::CloseDialog(int result) {
  SetReturnCode(result);
  if (IsModal())
    EndModal(result);
  else
    Hide();
}

void CDialogEx::OnInitDialogEvent(wxInitDialogEvent&) {
  if (!m_insideShow) RunInitDialog();
}

void CDialogEx::OnMenuOpen(wxMenuEvent& event) {
  if (event.GetMenu() != nullptr) OnInitMenuPopup(*event.GetMenu());
  event.Skip();
}

void CDialogEx::OnInitMenuPopup(wxMenu& popup) {
  if (m_bUpdateMenuUI) UpdateDialogPopupMenu(*this, popup, m_commandIds);
}

void UpdateDialogPopupMenu(wxWindow& owner, wxMenu& popup, const std::set<int>& commandIds) {
  // The toolkit cannot say whether a handler exists: an update handler shows
  // by handling its event, a command handler by its recorded id.
  std::set<int> handled = commandIds;
  for (wxMenuItem* item : popup.GetMenuItems()) {
    const int id = item->GetId();
    if (item->IsSeparator() || item->IsSubMenu() || id == 0 || handled.count(id)) continue;
    wxUpdateUIEvent probe(id);
    probe.SetEventObject(&owner);
    if (owner.GetEventHandler()->ProcessEvent(probe)) handled.insert(id);
  }
  UpdatePopupMenuItems(owner, popup, handled);
}

// ---- centring --------------------------------------------------------------

wxWindow* FindDialogOwner() { return ChooseModalParent(nullptr); }

wxRect WorkAreaOfWindow(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

wxPoint OntoWorkArea(wxPoint at, const wxSize& size, const wxRect& work) {
  at.x = std::max(work.x, std::min(at.x, work.GetRight() + 1 - size.x));
  at.y = std::max(work.y, std::min(at.y, work.GetBottom() + 1 - size.y));
  return at;
}

void CentreWindowOver(wxTopLevelWindow& window, const wxWindow* over) {
  const bool useOver = over != nullptr && over->IsShown();
  const wxRect work = WorkAreaOfWindow(useOver ? *over : window);
  const wxRect target = useOver ? over->GetScreenRect() : work;

  const wxSize size = window.GetSize();
  const wxPoint centred(target.x + (target.width - size.x) / 2, target.y + (target.height - size.y) / 2);
  const wxPoint at = OntoWorkArea(centred, size, work);
  window.Move(at.x, at.y, wxSIZE_ALLOW_MINUS_ONE);
}

void KeepOnWorkArea(wxTopLevelWindow& window) {
  if (!window.IsShown()) return;
  const wxRect rect = window.GetScreenRect();
  const wxPoint at = OntoWorkArea(rect.GetPosition(), rect.GetSize(), WorkAreaOfWindow(window));
  if (at != rect.GetPosition()) window.Move(at.x, at.y, wxSIZE_ALLOW_MINUS_ONE);
}
