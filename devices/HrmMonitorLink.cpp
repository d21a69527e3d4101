/*
 * Opens the connection to a heart-rate monitor and tells the user why when that fails.
 * OpenMonitorConnection clears the shared link and identity records, resets and starts the
 * communication, reads the monitor's identity and checks its family. Its failure paths end the
 * communication and show a message. On success the communication stays open for the caller, with
 * the results in g_hrmState. ShowConnectError examines the port only after a failed start, to
 * choose its message.
 */
#include "devices/HrmMonitorLink.h"

#include <cstring>

#include "core/system/AppSettings.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmMonitorState.h"
#include "platform/UiService.h"

namespace {

// Empty unless a test sets it; ShowConnectError then probes the real device.
std::function<SSerialProbe(const std::string&)> g_probe;

void ErrorBox(const std::string& text) {
  // The message box of the link holds 512 characters at most.
  UiMessageBox(text.substr(0, 511), MB_OK | MB_ICONERROR);
}

// A format with a single %s is fine, because printf ignores surplus arguments. Text beyond 1023
// bytes is cut.
std::string Format(const char* format, const std::string& a, const std::string& b = "") {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format, a.c_str(), b.c_str());
  return buffer;
}

// The space after the second hex escape ends it; without it the digits of 15 would be read as part
// of the escape.
const char kNoDataIrDA[] =
    "The infrared port is accessible, but no data could be read. \n\nMake sure the wristwatch is "
    "directly in front of the infrared window, within 8\" / 20 cm and at a reception angle of "
    "\xC2\xB1 15 degrees.";
const char kNoDataAdapter[] =
    "The connection port is accessible, but no data could be read. Please verify that the IR "
    "Interface is properly connected.\n\nAlso make sure the wristwatch is directly in front of "
    "the IR interface, within 8\" / 20 cm and at a reception angle of \xC2\xB1 15 degrees.";

}  // namespace

// Of the families in the model table, this leaves out exactly those GroupOf puts in the Sound
// group: 6, 9, 10, 25, 26, 30, 31 and 32.
bool IsLinkSupportedFamily(int f) {
  return (f >= 11 && f <= 13) || (f >= 20 && f <= 23) || f == 27 || (f >= 33 && f <= 38);
}

bool OpenMonitorConnection(const std::string& port, HRMWND wnd, int kind) {
  IHrmCom& com = GetHrmCom();
  SHRMLINK& link = g_hrmState.Link;
  SHRMIDENT& ident = g_hrmState.Ident;
  // Both names are references into g_hrmState, so clearing them here keeps an earlier monitor's
  // data from outlasting a failed attempt.
  link = SHRMLINK{};
  ident = SHRMIDENT{};
  // A failed reset is repeated once after ending the communication. The second result is not
  // examined; StartIRCommunication decides whether to go on.
  if (!com.ResetIRCommunication(0)) {
    com.EndIRCommunication(0);
    com.ResetIRCommunication(0);
  }
  int libraryKind;
  std::string libraryPort;
  if (kind == 0) {
    libraryKind = 0x22;
    libraryPort = "IR";
  } else {
    // The test is for a prefix: a port named USB gives 0x12, while COM3 gives 2.
    libraryKind = port.rfind("USB", 0) == 0 ? 0x12 : 2;
    libraryPort = port;
  }
  if (!com.StartIRCommunication(libraryKind, libraryPort.c_str())) {
    // Ending comes before ShowConnectError because that may probe the same serial port, which this
    // program should no longer hold.
    com.EndIRCommunication(0);
    ShowConnectError(port, kind);
    return false;
  }
  HrmSleep(250);
  link.Size = sizeof(SHRMLINK);
  link.Cable = 1;
  link.Sound = 0;
  link.SetWindow(wnd);
  com.SetComText(2, kHrmTextConnecting);
  if (!com.ReadMonitorInfo(&link, &ident)) {
    com.EndIRCommunication(0);
    ErrorBox(kind == 0 ? kNoDataIrDA : kNoDataAdapter);
    return false;
  }
  link.Sound = 0;
  if (!IsLinkSupportedFamily(ident.Family)) {
    ErrorBox("This model is not supported.");
    com.EndIRCommunication(0);
    return false;
  }
  com.SetComText(5, kHrmTextReading);
  com.SetComText(2, kHrmTextReading);
  return true;
}

std::string HrmComPortDevice(const std::string& port) {
  // A name without a positive port number gives an empty path. For COM3 the value COM3 under
  // Devices is looked up, and the override stays empty when the key cannot be opened.
  int n = ParseComPortNumber(port);
  if (n <= 0) return {};
  std::string override;
  if (HKEY app = OpenAppUserKey())
    override = GetRegistryString(app, "Devices", "COM" + std::to_string(n));
  return ComPortDevicePath(port, override);
}

void SetSerialProbeForTesting(std::function<SSerialProbe(const std::string&)> probe) {
  g_probe = std::move(probe);
}

void ShowConnectError(const std::string& port, int kind) {
  IHrmCom& com = GetHrmCom();
  if (kind == 0) {
    ErrorBox(com.IsIrDAConnected()
                 ? "The Polar heart rate monitor is connected via infrared, but could not be "
                   "accessed. Please retry."
                 : "The infrared port can not be accessed.");
    return;
  }
  if (port.rfind("COM", 0) == 0) {
    SSerialProbe probe = g_probe ? g_probe(port) : ProbeSerialDevice(HrmComPortDevice(port));
    switch (probe.outcome) {
      case SerialProbeOutcome::AccessDenied:
        ErrorBox(Format("The Polar IR Interface cannot be accessed via the %s serial port, because "
                        "the port is being used by another application (such as ActiveSync, Hyper "
                        "Terminal, etc.)\nPlease close that application and try again.",
                        port));
        return;
      case SerialProbeOutcome::NotFound:
        ErrorBox(Format("The Polar IR Interface cannot be accessed via the %s serial port, because "
                        "the port cannot be found on this system.\n\nIf you are using an external "
                        "COM port, please connect it to your computer.",
                        port));
        return;
      case SerialProbeOutcome::OtherError:
        ErrorBox(Format("The %s serial port is not available.\n%s", port, std::strerror(probe.error)));
        return;
      // The port opens now although the start failed, so the probe offers no specific cause to
      // report.
      case SerialProbeOutcome::Opened:
        ErrorBox(Format("The %s serial port is not available due to a unexpected system error.", port));
        return;
    }
  }
  if (port.rfind("USB", 0) == 0) {
    // Zero or more means the device is present, -10 that the system lacks USB support, and other
    // negative results that the device is unavailable.
    int usb = com.TestUSBPort();
    if (usb >= 0)
      ErrorBox("The Polar USB device is available, but it could not be accessed. Please retry.");
    else if (usb == -10)
      ErrorBox("USB is not supported by this system.");
    else
      ErrorBox("The Polar USB device is not available.");
    return;
  }
  // Reached for port names that begin with neither COM nor USB.
  ErrorBox("There is a communication error. Please review the Heart Rate Monitor settings.");
}
