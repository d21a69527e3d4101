// Serial ports by their Windows-era names ("COM3:"): which device stands
// behind a name, and whether it can be opened for the monitor adapter.
#pragma once

#include <string>

// The number n of "COMn" or "COMn:" (any letter case), 0 for another name.
int ParseComPortNumber(const std::string& name);
// The device of COMn: the override when one is given, else /dev/ttyS<n-1>;
// "" for a name that is not a COM port.
std::string ComPortDevicePath(const std::string& name, const std::string& overridePath = "");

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
