// Serial ports by their Windows-era names ("COM3:"): which device stands
// behind a name, which ports are present for the heart-rate monitor's
// infrared interface, and whether a port can be opened.
// "COMn:" (n = 1-9) is the name the settings keep and the list offers; it
// names /dev/ttyS(n-1) unless the caller gives another device.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The number n of "COMn" or "COMn:" (any letter case), 0 for another name.
int ParseComPortNumber(const std::string& name);
// The device of COMn: the override when one is given, else /dev/ttyS<n-1>;
// "" for a name that is not a COM port.
std::string ComPortDevicePath(const std::string& name, const std::string& overridePath = "");
// The port's name for n = 1-9: "COM1:" ... "COM9:".
std::string GetSerialPortName(int number);
// The device node of a listed port name "COMn:" (exactly as GetSerialPortName
// writes it); "" for any other text.
std::string GetSerialPortDevice(const std::string& name);

enum class SerialProbeOutcome {
  Opened,        // the port opened (and was closed again)
  AccessDenied,  // in use or not permitted: EACCES, EPERM, EBUSY
  NotFound,      // ENOENT, ENODEV, ENXIO
  OtherError,    // any other errno
};
struct SSerialProbe {
  SerialProbeOutcome outcome = SerialProbeOutcome::OtherError;
  int error = 0;  // the errno, 0 when opened
};

// Opens the device O_RDWR | O_NOCTTY | O_NONBLOCK and takes it exclusively
// (TIOCEXCL), then closes it.
SSerialProbe ProbeSerialDevice(const std::string& devicePath);
// The outcome an errno stands for.
SerialProbeOutcome ClassifySerialError(int error);

// Lists the names of the ports 1-9 that are present, in order. A port is
// present when the kernel reports a UART behind it (/sys/class/tty/ttySk/type
// not 0) and the probe of its device node opens it or finds it held by
// another program or not ours to open (AccessDenied).
using SerialPortProber = std::function<std::vector<std::string>()>;
std::vector<std::string> ListSerialPorts();
// Tests replace the prober; an empty function restores the real one.
void SetSerialPortProberForTest(SerialPortProber prober);
// The real probe, reading sysRoot ("/sys/class/tty") and devRoot ("/dev").
std::vector<std::string> ProbeSerialPorts(const std::string& sysRoot, const std::string& devRoot);
