// The monitor connection options: the interface and monitor lists, the
// ports a fake prober reports, the saved port, and the test through
// recording link operations.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/SerialPort.h"
#include "platform/gui/WxText.h"
#include "shell/options/OptionsPolarConnectionDlg.h"
#include "tests/shell/OptionsTestFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// Drives the monitor connection dialog with a made-up list of ports and without touching a real
// link. CRecordingConnectionDlg overrides the three link operations to note each call and to
// answer with its succeed flag, and the fixture replaces the serial port prober with one that
// returns ports_. A test fills the profile first, because the dialog reads it on opening. It then
// sets a control, calls the matching handler and compares the profile, the controls and the noted
// calls.
class CRecordingConnectionDlg : public COptionsPolarConnectionDlg {
 public:
  using COptionsPolarConnectionDlg::COptionsPolarConnectionDlg;
  std::vector<std::string> calls;
  bool succeed = true;

 protected:
  bool OpenConnection(const std::string& port, int interfaceIndex) override {
    calls.push_back("open " + port + " " + std::to_string(interfaceIndex));
    return succeed;
  }
  void CloseConnection() override { calls.push_back("close"); }
  bool WaitForSoundData(int modelCode) override {
    calls.push_back("sound " + std::to_string(modelCode));
    return succeed;
  }
};

class PolarConnectionDlgTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // The prober reads ports_ each time it is asked, so a test can change the list before it opens
    // a dialog.
    SetSerialPortProberForTest([this] { return ports_; });
  }
  void TearDown() override {
    // The installed prober captures this fixture, so it has to be removed before the fixture is
    // gone.
    SetSerialPortProberForTest({});
    OptionsTest::TearDown();
  }
  CRecordingConnectionDlg* OpenDlg() { return Open(new CRecordingConnectionDlg(nullptr)); }
  std::vector<std::string> ports_ = {"COM1:", "COM3:", "COM4:"};
};

constexpr char kSuccess[] =
    "A connection was successfully established!\n\nYour heart rate monitor can now be used. Press and "
    "hold the Back button to display the time of day.";

}  // namespace

TEST_F(PolarConnectionDlgTest, ListsInterfacesMonitorsAndPorts) {
  // 5 is outside the three interfaces. The dialog shows the first one but leaves the stored 5
  // alone until an interface is picked.
  profile().HrmInterface = 5;
  profile().HrmModel = 31;
  profile().HrmPort = "COM3:";
  auto* dlg = OpenDlg();
  ASSERT_EQ(3u, dlg->m_wndInterface->GetCount());
  EXPECT_EQ("Infrared (IrDA)", FromWx(dlg->m_wndInterface->GetString(0)));
  EXPECT_EQ("Polar IR Interface\u2122", FromWx(dlg->m_wndInterface->GetString(1)));
  EXPECT_EQ("Polar SonicLink", FromWx(dlg->m_wndInterface->GetString(2)));
  EXPECT_EQ(0, dlg->m_wndInterface->GetSelection());
  EXPECT_EQ(5, profile().HrmInterface);
  EXPECT_EQ(8u, dlg->m_wndMonitor->GetCount());
  EXPECT_EQ("CS200", FromWx(dlg->m_wndMonitor->GetStringSelection()));
  EXPECT_FALSE(dlg->m_wndMonitor->IsEnabled());
  EXPECT_FALSE(dlg->m_wndPort->IsEnabled());
  EXPECT_FALSE(dlg->m_wndSerial->IsEnabled());
  ASSERT_EQ(3u, dlg->m_wndPort->GetCount());
  EXPECT_EQ("COM4:", FromWx(dlg->m_wndPort->GetString(2)));
  EXPECT_EQ("COM3:", FromWx(dlg->m_wndPort->GetStringSelection()));
  EXPECT_TRUE(dlg->m_wndSerial->GetValue());

  // Each interface shows its instructions; picking one stores it at once.
  const struct {
    int index;
    const char* start;
    bool ports, monitor;
  } interfaces[] = {
      {1, "Select the CONNECT mode on the wristwatch, point the infrared window of your Polar wristwatch directly in front of the Polar IR Interface device", true, false},
      {2, "Select the CONNECT mode on the wristwatch, then bring and hold the back cover", false, true},
      {0, "Select the CONNECT mode on the wristwatch, point the infrared window of your Polar wristwatch directly in front of the computer infrared window", false, false},
  };
  // The order 1, 2, 0 makes every round a real change, as the dialog opens on 0, and leaves 0
  // stored for the check after the loop.
  for (const auto& i : interfaces) {
    SCOPED_TRACE(i.index);
    dlg->m_wndInterface->SetSelection(i.index);
    // SetSelection sends no event in wxWidgets, so the handler is called by hand.
    dlg->OnInterfaceChanged();
    EXPECT_EQ(i.index, profile().HrmInterface);
    std::string shown = FromWx(dlg->m_wndInstructions->GetLabel());
    std::replace(shown.begin(), shown.end(), '\n', ' ');  // wrapped at blanks
    EXPECT_EQ(0u, shown.find(i.start)) << shown;
    EXPECT_EQ(i.ports, dlg->m_wndPort->IsEnabled());
    EXPECT_EQ(i.ports, dlg->m_wndUsb->IsEnabled());
    EXPECT_EQ(i.monitor, dlg->m_wndMonitor->IsEnabled());
  }
  // Cancel does not take back what was stored: the profile still holds the last interface picked.
  dlg->CloseDialog(IDCANCEL);
  EXPECT_EQ(0, profile().HrmInterface);
}

TEST_F(PolarConnectionDlgTest, TheSavedPortDecidesTheRadios) {
  const char* kNotFound =
      "The port COM7: is not found. If you are using an external COM port, please connect it to your "
      "computer.";
  const struct {
    std::vector<std::string> ports;
    std::string saved;
    bool serial, usb;
    int selected;
    // A saved port that is missing keeps its stored name and the serial radio, with nothing
    // selected. An empty setting takes the first port and stores it, and with no ports at all
    // neither radio is set.
    std::string stored;
  } cases[] = {
      {{"COM1:", "COM3:"}, "COM7:", true, false, wxNOT_FOUND, "COM7:"},
      {{"COM1:", "COM3:"}, "USB", false, true, wxNOT_FOUND, "USB"},
      {{"COM1:", "COM3:"}, "", true, false, 0, "COM1:"},
      {{}, "", false, false, wxNOT_FOUND, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    ports_ = c.ports;
    profile().HrmInterface = 1;
    profile().HrmPort = c.saved;
    // Only the missing port raises a message box, so only that case needs an answer waiting.
    if (c.saved == "COM7:") ui().QueueAnswer(IDOK);
    auto* dlg = OpenDlg();
    EXPECT_EQ(c.serial, dlg->m_wndSerial->GetValue());
    EXPECT_EQ(c.usb, dlg->m_wndUsb->GetValue());
    EXPECT_EQ(c.selected, dlg->m_wndPort->GetSelection());
    EXPECT_EQ(c.stored, profile().HrmPort);
    if (c.saved == "USB") {
      EXPECT_FALSE(dlg->m_wndPort->IsEnabled());
    }
    // The notice comes once the dialog is on screen, and only once.
    EXPECT_TRUE(PumpUntil([&] { return c.saved != "COM7:" || !ui().boxes.empty(); },
                          std::chrono::seconds(5)));
    // One more round of events lets an unexpected or second notice appear before the boxes are
    // compared.
    wxYield();
    EXPECT_EQ(c.saved == "COM7:" ? std::vector<std::string>{kNotFound} : std::vector<std::string>{},
              TakeBoxes());
  }
}

TEST_F(PolarConnectionDlgTest, RadiosAndPortsStoreAtOnceAndTestUsesTheLink) {
  profile().HrmInterface = 1;
  profile().HrmPort = "COM3:";
  auto* dlg = OpenDlg();
  dlg->m_wndUsb->SetValue(true);
  dlg->OnUsbClicked();
  EXPECT_EQ("USB", profile().HrmPort);
  EXPECT_FALSE(dlg->m_wndPort->IsEnabled());
  // Going back to serial stores the first port, COM1:, and not the COM3: that was set before USB.
  dlg->OnSerialClicked();
  EXPECT_EQ("COM1:", profile().HrmPort);
  EXPECT_TRUE(dlg->m_wndPort->IsEnabled());
  dlg->m_wndPort->SetSelection(1);
  dlg->OnPortChanged();
  EXPECT_EQ("COM3:", profile().HrmPort);

  ui().QueueAnswer(IDOK);
  dlg->OnTest();
  // A successful test closes the link it opened. The failed one further down records the open
  // alone.
  EXPECT_EQ((std::vector<std::string>{"open COM3: 1", "close"}), dlg->calls);
  EXPECT_EQ(std::vector<std::string>{kSuccess}, TakeBoxes());

  // A failure adds no message of its own.
  dlg->calls.clear();
  dlg->succeed = false;
  dlg->OnTest();
  EXPECT_EQ(std::vector<std::string>{"open COM3: 1"}, dlg->calls);
  EXPECT_TRUE(TakeBoxes().empty());

  // Sound: the selected monitor's code, the first when none is selected.
  dlg->calls.clear();
  dlg->m_wndInterface->SetSelection(2);
  dlg->OnInterfaceChanged();
  // With nothing selected the first monitor's code, 9, is used, and index 7, the last of the
  // eight, gives 30. succeed is still false here, so no success box appears and no answer has to
  // be queued.
  dlg->m_wndMonitor->SetSelection(wxNOT_FOUND);
  dlg->OnTest();
  dlg->m_wndMonitor->SetSelection(7);
  dlg->OnTest();
  EXPECT_EQ((std::vector<std::string>{"sound 9", "sound 30"}), dlg->calls);
  dlg->CloseDialog(IDCANCEL);
  EXPECT_EQ(2, profile().HrmInterface);
  EXPECT_EQ("COM3:", profile().HrmPort);
}
