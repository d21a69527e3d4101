/*
 * Lets the user choose how a heart rate monitor is connected and try the connection out. The
 * interface index decides what is active: 1 uses the port controls and 2 the monitor list. Changes
 * of interface and port are written to g_currentProfile at once, not at OK. OnInitDialog fills the
 * lists and sets the controls from the profile, the change handlers carry choices back to it, and
 * OnTest takes the port from the profile but the interface and monitor from the controls.
 */
#include "shell/options/OptionsPolarConnectionDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmMonitorLink.h"
#include "platform/SerialPort.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/FeatureTable.h"

namespace {

struct SInterface {
  const char* name;
  unsigned help;  // string id of its instructions
};
// The position is the HrmInterface value stored in the profile, and the code below tests it as a
// bare number, so the entries must keep their places.
constexpr SInterface kInterfaces[] = {{"Infrared (IrDA)", IDS_HRM_IRDA_HELP},
                                      {"Polar IR Interface\u2122", IDS_HRM_IR_INTERFACE_HELP},
                                      {"Polar SonicLink", IDS_HRM_SONICLINK_HELP}};

}  // namespace

COptionsPolarConnectionDlg::COptionsPolarConnectionDlg(wxWindow* parent)
    : CDialogEx(IDD, parent, "Polar Connection") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, "&Interface:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndInterface = new wxChoice(this, kIdInterface);
  grid->Add(m_wndInterface, 0, wxEXPAND);
  // One group; the toolkit keeps one radio of a group checked, so a hidden
  // third one stands for "no port chosen".
  m_wndSerial = new wxRadioButton(this, kIdSerial, "&Serial:", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
  m_wndPort = new wxChoice(this, kIdPort);
  grid->Add(m_wndSerial, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndPort, 0, wxEXPAND);
  m_wndUsb = new wxRadioButton(this, kIdUsb, "&USB");
  m_wndNoPort = new wxRadioButton(this, wxID_ANY, "");
  m_wndNoPort->Hide();
  grid->Add(m_wndUsb, 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(0);
  m_wndMonitorLabel = new wxStaticText(this, kIdMonitorLabel, "Select your &monitor:");
  m_wndMonitor = new wxComboBox(this, kIdMonitor);
  grid->Add(m_wndMonitorLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndMonitor, 0, wxEXPAND);
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  m_wndInstructions = new wxStaticText(this, kIdInstructions, "", wxDefaultPosition, wxSize(360, 70));
  top->Add(m_wndInstructions, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_wndTest = new wxButton(this, kIdTest, "&Test");
  buttons->Add(m_wndTest);
  buttons->AddStretchSpacer();
  buttons->Add(MakeStdButtonRow(this));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnInterfaceChanged(); }, kIdInterface);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPortChanged(); }, kIdPort);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSerialClicked(); }, kIdSerial);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnUsbClicked(); }, kIdUsb);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("COptionsPolarConnectionDlg::OnTest", [this] { OnTest(); });
  }, kIdTest);
}

bool COptionsPolarConnectionDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndInterface->Clear();
  for (const SInterface& item : kInterfaces) m_wndInterface->Append(ToWx(item.name));
  m_wndMonitor->Clear();
  int selected = 0;
  for (const SMonitorModel& model : kMonitorModels) {
    // Appended in table order, as OnTest uses the selection as an index into kMonitorModels. If no
    // code matches the profile's, the first model stays selected.
    const int index = m_wndMonitor->Append(model.name);
    if (model.code == g_currentProfile.HrmModel) selected = index;
  }
  m_wndMonitor->SetSelection(selected);
  InitConnectionControls();
  return true;
}

// Serial wins if both are asked for; with neither, the hidden radio takes the check, which clears
// the two visible ones. Setting a radio from code runs no click handler, so the stored port is
// unchanged.
void COptionsPolarConnectionDlg::SetSerialChecked(bool serial, bool usb) {
  if (serial)
    m_wndSerial->SetValue(true);
  else if (usb)
    m_wndUsb->SetValue(true);
  else
    m_wndNoPort->SetValue(true);
}

// Reads the USB radio, so the radios have to be set first. With USB checked and enable true the
// two radios are active but the port list stays grey.
void COptionsPolarConnectionDlg::EnablePortControls(bool enable) {
  m_wndSerial->Enable(enable);
  m_wndUsb->Enable(enable);
  m_wndPort->Enable(enable && !m_wndUsb->GetValue());
}

// The index picks from kInterfaces unchecked, so callers pass only 0 to 2.
void COptionsPolarConnectionDlg::ShowInterface(int index) {
  m_wndInterface->SetSelection(index);
  m_wndInstructions->SetLabel(ToWx(LoadResString(kInterfaces[index].help)));
  m_wndInstructions->Wrap(360);
  // Its lines whole at any font: at least 70 pixels, or as high as they are.
  const int height = std::max(70, m_wndInstructions->GetBestSize().y);
  // The dialog is fitted again only when the height changes: text 95 pixels high raises it from 70
  // to 95, and a later one of 40 brings it back to 70.
  if (m_wndInstructions->GetMinSize().y != height) {
    m_wndInstructions->SetMinSize(wxSize(360, height));
    if (GetSizer() != nullptr) GetSizer()->SetSizeHints(this);
  }
  m_wndMonitorLabel->Enable(index == 2);
  m_wndMonitor->Enable(index == 2);
}

void COptionsPolarConnectionDlg::InitConnectionControls() {
  CUserProfile& p = g_currentProfile;
  // A stored value outside 0 to 2 is shown as entry 0; the profile keeps it until the user
  // chooses.
  const int index = p.HrmInterface >= 0 && p.HrmInterface <= 2 ? p.HrmInterface : 0;
  ShowInterface(index);
  {
    CWaitCursorGuard wait;
    m_ports = ListSerialPorts();
  }
  m_wndPort->Clear();
  for (const std::string& port : m_ports) m_wndPort->Append(ToWx(port));
  SetSerialChecked(false, false);
  // A stored COM name missing from the list stays in the profile with nothing selected, so it is
  // found again once the device is back. Anything that is neither a COM name nor USB, such as an
  // empty string, is replaced at once by the first port found.
  if (p.HrmPort.compare(0, 3, "COM") == 0) {
    const auto found = std::find(m_ports.begin(), m_ports.end(), p.HrmPort);
    m_wndPort->SetSelection(found == m_ports.end() ? wxNOT_FOUND
                                                   : static_cast<int>(found - m_ports.begin()));
    SetSerialChecked(true, false);
    if (found == m_ports.end()) {
      m_strPendingNotice = "The port " + p.HrmPort +
                           " is not found. If you are using an external COM port, please connect it to "
                           "your computer.";
      // Put off until the event loop runs again, so that the box does not come up in the middle of
      // initialisation.
      CallAfter([this] { ShowPendingNotice(); });
    }
  } else if (p.HrmPort == "USB") {
    SetSerialChecked(false, true);
  } else if (!m_ports.empty()) {
    SetSerialChecked(true, false);
    m_wndPort->SetSelection(0);
    p.HrmPort = m_ports.front();
  }
  EnablePortControls(index == 1);
}

void COptionsPolarConnectionDlg::ShowPendingNotice() {
  if (m_strPendingNotice.empty()) return;
  // Taken and cleared before the box opens: the box runs its own event loop, and a second call in
  // that time finds nothing to show.
  const std::string text = std::move(m_strPendingNotice);
  m_strPendingNotice.clear();
  UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION, "", this);
}

void COptionsPolarConnectionDlg::OnInterfaceChanged() {
  const int index = m_wndInterface->GetSelection();
  // No selection gives -1, which must reach neither the profile nor kInterfaces.
  if (index < 0 || index > 2) return;
  g_currentProfile.HrmInterface = index;
  ShowInterface(index);
  EnablePortControls(index == 1);
}

void COptionsPolarConnectionDlg::OnPortChanged() {
  const int index = m_wndPort->GetSelection();
  if (index >= 0) g_currentProfile.HrmPort = FromWx(m_wndPort->GetString(index));
}

// Selects the first port and stores it in the same step, so that the list and the profile name the
// same one.
void COptionsPolarConnectionDlg::OnSerialClicked() {
  SetSerialChecked(true, false);
  m_wndPort->Enable(true);
  if (!m_ports.empty()) {
    m_wndPort->SetSelection(0);
    g_currentProfile.HrmPort = m_ports.front();
  }
}

void COptionsPolarConnectionDlg::OnUsbClicked() {
  SetSerialChecked(false, true);
  // The same word InitConnectionControls looks for when the dialog is opened.
  g_currentProfile.HrmPort = "USB";
  m_wndPort->Enable(false);
}

bool COptionsPolarConnectionDlg::OpenConnection(const std::string& port, int interfaceIndex) {
  return OpenMonitorConnection(port, this, interfaceIndex);
}
void COptionsPolarConnectionDlg::CloseConnection() { Features().CloseMonitorConnection(); }
bool COptionsPolarConnectionDlg::WaitForSoundData(int modelCode) {
  return Features().WaitForSonicLinkData(modelCode, this);
}

// Entry 2 waits for data from the chosen monitor model and uses no port; the others open the
// stored port and close it again at once, as only success matters. With no selection the first
// entry is used. A failure shows no message from this method.
void COptionsPolarConnectionDlg::OnTest() {
  const int index = std::max(m_wndInterface->GetSelection(), 0);
  bool connected = false;
  if (index == 2) {
    const int monitor = m_wndMonitor->GetSelection();
    connected = WaitForSoundData(kMonitorModels[monitor >= 0 ? monitor : 0].code);
  } else {
    connected = OpenConnection(g_currentProfile.HrmPort, index);
    if (connected) CloseConnection();
  }
  if (connected) {
    UiMessageBox(
        "A connection was successfully established!\n\nYour heart rate monitor can now be used. Press "
        "and hold the Back button to display the time of day.",
        MB_OK | MB_ICONINFORMATION, "", this);
  }
}

int RunOptionsPolarConnectionDlg(wxWindow* parent) {
  COptionsPolarConnectionDlg dialog(parent);
  return dialog.ShowModal();
}
