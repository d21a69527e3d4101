/*
 * Drives the opening of a monitor link and the explanation of a failed one against a simulated
 * monitor. Each case describes a monitor in a temporary folder, installs it as the back end, calls
 * OpenMonitorConnection or ShowConnectError, then checks the recorded calls, the shared g_hrmState
 * and the message box. The answer to a box has to be queued before the call that shows it, and
 * TakeBox empties the list afterwards so that the next count starts at zero. Serial ports are
 * replaced by a probe function, except in the last test, which opens a pseudo terminal.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/system/AppSettings.h"
#include "devices/HrmMonitorLink.h"
#include "tests/devices/HrmMonitorTestSupport.h"

namespace {

// Expected for kind 0. The comparison is exact, including the space before the line breaks, which
// the adapter text below does not have.
const char kNoDataIrDA[] =
    "The infrared port is accessible, but no data could be read. \n\nMake sure the wristwatch is "
    "directly in front of the infrared window, within 8\" / 20 cm and at a reception angle of "
    "± 15 degrees.";
const char kNoDataAdapter[] =
    "The connection port is accessible, but no data could be read. Please verify that the IR "
    "Interface is properly connected.\n\nAlso make sure the wristwatch is directly in front of "
    "the IR interface, within 8\" / 20 cm and at a reception angle of ± 15 degrees.";

class HrmMonitorLinkTest : public HrmMonitorTest {
 protected:
  // The probe set by a test captures that test's local variables by reference, so it must not
  // outlive the test. The base class then removes the simulated monitor and the sleep hook.
  void TearDown() override {
    SetSerialProbeForTesting(nullptr);
    HrmMonitorTest::TearDown();
  }
  // The one box shown since the last call (answered OK).
  std::string TakeBox() {
    // A function that returns a value cannot use ASSERT, so a wrong count is recorded as a failure
    // and an empty text returned, which then fails the caller's comparison too.
    if (ui().boxes.size() != 1) {
      ADD_FAILURE() << ui().boxes.size() << " boxes";
      return {};
    }
    std::string text = ui().boxes[0].text;
    ui().boxes.clear();
    return text;
  }
};

// The kind decides how the port text is used: kind 0 starts "IR" although the case names COM1:,
// while kind 1 passes its port on, with 18 for USB1 and 2 for COM3:.
TEST_F(HrmMonitorLinkTest, OpeningStartsTheKindsLinkAndReadsTheMonitor) {
  struct Case {
    int kind;
    const char* port;
    const char* start;
  } cases[] = {{0, "COM1:", "StartIRCommunication(34, \"IR\")"},
               {1, "USB1", "StartIRCommunication(18, \"USB1\")"},
               {1, "COM3:", "StartIRCommunication(2, \"COM3:\")"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    // Install destroys the monitor of the case before, so a reference obtained from an earlier
    // Install must not be used after this line.
    CHrmSimulatedMonitor& m = Install(MakeFolder("open", "[Monitor]\nFamily=12\nVariant=35\n"));
    // The fixture collects sleeps for the whole test; without this the second case would see two
    // entries of 250.
    sleeps.clear();
    ASSERT_TRUE(OpenMonitorConnection(c.port, reinterpret_cast<HRMWND>(0x1234), c.kind));
    // Fixed indexes pin the order: the reset comes first and the start directly after it.
    EXPECT_EQ(m.calls[0], "ResetIRCommunication(0)");
    EXPECT_EQ(m.calls[1], c.start);
    EXPECT_EQ(sleeps, std::vector<int>{250});
    EXPECT_EQ(g_hrmState.Link.Size, 364);
    EXPECT_EQ(g_hrmState.Link.Cable, 1);
    EXPECT_EQ(g_hrmState.Link.Sound, 0);
    EXPECT_EQ(g_hrmState.Link.GetWindow(), reinterpret_cast<HRMWND>(0x1234));
    // Family 12 and variant 35 stand only in the folder's monitor.ini, so finding them here shows
    // that the monitor was read after the link started.
    EXPECT_EQ(g_hrmState.Family(), 12);
    EXPECT_EQ(g_hrmState.Ident.Variant, 35);
    // Status texts are padded with spaces to 21 characters: "Connecting..." has 13 and gets 8,
    // "Reading..." has 10 and gets 11.
    EXPECT_EQ(m.texts[2], (std::vector<std::string>{"Connecting...        ", "Reading...           "}));
    EXPECT_EQ(m.texts[5], std::vector<std::string>{"Reading...           "});
    EXPECT_EQ(m.texts[2][0].size(), 21u);
    EXPECT_TRUE(ui().boxes.empty());
  }
}

TEST_F(HrmMonitorLinkTest, AFailedResetIsRetriedOnce) {
  CHrmSimulatedMonitor& m = Install(MakeFolder("reset", ""));
  // Just the next reset fails; the second one succeeds, which is why opening still returns true
  // below.
  m.FailNext("ResetIRCommunication");
  ASSERT_TRUE(OpenMonitorConnection("", nullptr, 0));
  // Between the two resets the link is ended once. Calls after the fourth are left open, so
  // reading the monitor may change without breaking this check.
  EXPECT_EQ(std::vector<std::string>(m.calls.begin(), m.calls.begin() + 4),
            (std::vector<std::string>{"ResetIRCommunication(0)", "EndIRCommunication(0)",
                                      "ResetIRCommunication(0)", "StartIRCommunication(34, \"IR\")"}));
}

TEST_F(HrmMonitorLinkTest, RefusedLinksAreExplainedAndEnded) {
  // An unsupported model over infrared.
  CHrmSimulatedMonitor& rs = Install(MakeFolder("rs200", "[Monitor]\nFamily=30\n"));
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(OpenMonitorConnection("", nullptr, 0));
  EXPECT_EQ(TakeBox(), "This model is not supported.");
  // Ending the link must be the last call made to the refused monitor.
  EXPECT_EQ(rs.calls.back(), "EndIRCommunication(0)");
  EXPECT_FALSE(rs.LinkStarted());

  // No answer from the monitor.
  for (int kind : {0, 1}) {
    // The same silent monitor is tried with both kinds, because the advice differs: kind 0 speaks
    // of the infrared port, kind 1 of the IR interface, whatever port text was passed.
    CHrmSimulatedMonitor& m = Install(MakeFolder("silent", ""));
    m.FailNext("ReadMonitorInfo");
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(OpenMonitorConnection("USB1", nullptr, kind));
    EXPECT_EQ(TakeBox(), kind == 0 ? kNoDataIrDA : kNoDataAdapter);
    EXPECT_FALSE(m.LinkStarted());
  }

  // A refused start ends the link and explains the port.
  CHrmSimulatedMonitor& noUsb = Install(MakeFolder("nousb", "[Monitor]\nLinks=IrDA\n"));
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(OpenMonitorConnection("USB1", nullptr, 1));
  EXPECT_EQ(TakeBox(), "The Polar USB device is not available.");
  // Here the end call may stand anywhere in the list, unlike in the first block, where it has to
  // be the last one.
  EXPECT_NE(std::find(noUsb.calls.begin(), noUsb.calls.end(), "EndIRCommunication(0)"), noUsb.calls.end());
}

// Calls ShowConnectError directly, without trying to open a link first. The message then depends
// on the kind, the port text, the links the simulated monitor offers and, for a COM port, the
// outcome of the probe.
TEST_F(HrmMonitorLinkTest, ConnectErrorsNameThePortAndTheCause) {
  struct Case {
    const char* name;
    const char* monitorIni;
    const char* port;
    int kind;
    SSerialProbe probe;
    // A std::string because one case appends strerror(EIO) at run time, so the test does not
    // depend on the C library's wording.
    std::string expected;
  };
  const Case cases[] = {
      {"infrared partner", "[Monitor]\nLinks=IrDA\n", "", 0, {},
       "The Polar heart rate monitor is connected via infrared, but could not be accessed. Please retry."},
      {"no infrared", "[Monitor]\nLinks=USB\n", "", 0, {}, "The infrared port can not be accessed."},
      {"port not found", "", "COM3:", 1, {SerialProbeOutcome::NotFound, ENOENT},
       "The Polar IR Interface cannot be accessed via the COM3: serial port, because the port "
       "cannot be found on this system.\n\nIf you are using an external COM port, please connect "
       "it to your computer."},
      {"port in use", "", "COM3:", 1, {SerialProbeOutcome::AccessDenied, EBUSY},
       "The Polar IR Interface cannot be accessed via the COM3: serial port, because the port is "
       "being used by another application (such as ActiveSync, Hyper Terminal, etc.)\nPlease "
       "close that application and try again."},
      {"port other error", "", "COM3:", 1, {SerialProbeOutcome::OtherError, EIO},
       std::string("The COM3: serial port is not available.\n") + std::strerror(EIO)},
      {"port opened", "", "COM3:", 1, {SerialProbeOutcome::Opened, 0},
       "The COM3: serial port is not available due to a unexpected system error."},
      {"USB present", "[Monitor]\nLinks=USB\n", "USB1", 1, {},
       "The Polar USB device is available, but it could not be accessed. Please retry."},
      {"USB unsupported", "[Monitor]\nLinks=IrDA\nTestUSBPort=-10\n", "USB1", 1, {},
       "USB is not supported by this system."},
      {"USB absent", "[Monitor]\nLinks=IrDA\n", "USB1", 1, {}, "The Polar USB device is not available."},
      {"empty port", "", "", 1, {},
       "There is a communication error. Please review the Heart Rate Monitor settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(MakeFolder("err", c.monitorIni));
    std::string probed;
    // Captures the case and "probed" by reference; the next case replaces the function before
    // another box is shown.
    SetSerialProbeForTesting([&](const std::string& port) {
      probed = port;
      return c.probe;
    });
    ui().QueueAnswer(IDOK);
    ShowConnectError(c.port, c.kind);
    EXPECT_EQ(TakeBox(), c.expected);
    // The probe must get the port name with its colon. Nothing is demanded of it in the infrared,
    // USB and empty port cases.
    if (std::string(c.port) == "COM3:") {
      EXPECT_EQ(probed, "COM3:");
    }
  }
}

TEST_F(HrmMonitorLinkTest, RealProbesOfAMissingPortAndAPseudoTerminal) {
  SetAppRegistryNames("Quorvel", "ZOLM");
  Install(MakeFolder("probe", ""));
  HKEY devices;
  // Entries of this registry key map a port name without its colon to a device path. A port
  // without an entry falls back to the ttyS device numbered one lower, so COM4: becomes
  // /dev/ttyS3.
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Devices", devices), 0);
  ASSERT_EQ(RegSetString(devices, "COM3", TempPath("no-such-tty")), 0);
  EXPECT_EQ(HrmComPortDevice("COM3:"), TempPath("no-such-tty"));
  EXPECT_EQ(HrmComPortDevice("COM4:"), "/dev/ttyS3");
  ui().QueueAnswer(IDOK);
  // No probe function is set in this test, so the path from the registry is really opened and
  // found missing.
  ShowConnectError("COM3:", 1);
  EXPECT_NE(TakeBox().find("because the port cannot be found"), std::string::npos);

  // A pseudo terminal gives a device that opens without serial hardware. O_NOCTTY keeps it from
  // becoming the controlling terminal of the test process, and the other side can be opened only
  // after grantpt and unlockpt.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ASSERT_EQ(RegSetString(devices, "COM3", ptsname(master)), 0);
  ui().QueueAnswer(IDOK);
  ShowConnectError("COM3:", 1);
  // A port that opens normally offers no cause to name, hence the general text, as in the "port
  // opened" case above.
  EXPECT_EQ(TakeBox(), "The COM3: serial port is not available due to a unexpected system error.");
  // The probe closed the port again: it can be taken once more.
  EXPECT_EQ(ProbeSerialDevice(ptsname(master)).outcome, SerialProbeOutcome::Opened);
  // The master side has to stay open until the last probe, since closing it hangs up the device
  // that ptsname names.
  close(master);
}

}  // namespace
