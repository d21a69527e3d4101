// Opening the link to a heart-rate monitor, and explaining why it did not
// open. The windowed side (closing, the SonicLink wait, the progress window)
// is in devices/gui/HrmConnection.h.
#pragma once

#include <functional>
#include <string>

#include "platform/HrmCom.h"
#include "platform/SerialPort.h"

// The library's progress texts, padded to their fixed width.
inline constexpr const char* kHrmTextConnecting = "Connecting...        ";
inline constexpr const char* kHrmTextReading = "Reading...           ";
inline constexpr const char* kHrmTextWriting = "Writing...           ";
inline constexpr const char* kHrmTextClosing = "Closing connection...";
inline constexpr const char* kHrmTextReadingUser = "Reading user settings...";
inline constexpr const char* kHrmTextReadingExercises = "Reading exercises...";

// Starts the link of the kind on the port into g_hrmState's link block and
// identity; true when the monitor answered and its model is supported.
// Every failure is explained in a box and leaves the link ended.
bool OpenMonitorConnection(const std::string& port, HRMWND wnd, int kind);
// Explains a failed start of the link.
void ShowConnectError(const std::string& port, int kind);
// The families a cable or infrared link supports.
bool IsLinkSupportedFamily(int family);

// The device behind "COMn:": the REG_SZ "COMn" under the devices settings
// key, else /dev/ttyS<n-1>.
std::string HrmComPortDevice(const std::string& port);
// Tests: the probe of a serial port by its name (an empty function restores
// the real one).
void SetSerialProbeForTesting(std::function<SSerialProbe(const std::string& port)> probe);
