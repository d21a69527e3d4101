// The serial ports the heart-rate monitor's infrared interface can use.
// "COMn:" (n = 1-9) names the port /dev/ttyS(n-1), the name the settings
// keep. A port is present when the kernel reports a UART behind it
// (/sys/class/tty/ttySk/type not 0) and its device node opens, is held by
// another program (EBUSY) or is not ours to open (EACCES).
#pragma once

#include <functional>
#include <string>
#include <vector>

// The port's name for n = 1-9: "COM1:" ... "COM9:".
std::string GetSerialPortName(int number);
// The device node of a port name "COMn:"; "" for any other text.
std::string GetSerialPortDevice(const std::string& name);

// Lists the names of the ports 1-9 that are present, in order.
using SerialPortProber = std::function<std::vector<std::string>()>;
std::vector<std::string> ListSerialPorts();
// Tests replace the prober; an empty function restores the real one.
void SetSerialPortProberForTest(SerialPortProber prober);
// The real probe, reading sysRoot ("/sys/class/tty") and devRoot ("/dev").
std::vector<std::string> ProbeSerialPorts(const std::string& sysRoot, const std::string& devRoot);
