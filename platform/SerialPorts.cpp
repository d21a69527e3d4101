/*
 * Lists the COM ports present among 1 to 9 and maps their names to device nodes. A prober set for
 * tests takes the place of ProbeSerialPorts, which keeps a port when HasUart finds a UART and
 * DeviceAnswers then accepts its node.
 */
#include "platform/SerialPorts.h"

#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

SerialPortProber& Prober() {
  static SerialPortProber prober;
  return prober;
}

// Whether the kernel reports a UART: the type file holds a number other than 0.
bool HasUart(const std::string& typePath) {
  std::ifstream in(typePath);
  int type = 0;
  return static_cast<bool>(in >> type) && type != 0;
}

bool DeviceAnswers(const std::string& path) {
  // With O_NONBLOCK the open does not wait for a carrier signal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Held by another program, or not ours: the port is still there.
  return errno == EBUSY || errno == EACCES;
}

}  // namespace

std::string GetSerialPortName(int number) { return "COM" + std::to_string(number) + ":"; }

std::string GetSerialPortDevice(const std::string& name) {
  // The length is tested first, so the fixed indexes are in range.
  if (name.size() != 5 || name.compare(0, 3, "COM") != 0 || name[4] != ':' || name[3] < '1' ||
      name[3] > '9')
    return "";
  // Device numbers start at 0: COM3: gives '3' - '1' = 2, hence /dev/ttyS2.
  return "/dev/ttyS" + std::to_string(name[3] - '1');
}

std::vector<std::string> ProbeSerialPorts(const std::string& sysRoot, const std::string& devRoot) {
  std::vector<std::string> ports;
  for (int n = 1; n <= 9; ++n) {
    const std::string tty = "ttyS" + std::to_string(n - 1);
    if (HasUart(sysRoot + "/" + tty + "/type") && DeviceAnswers(devRoot + "/" + tty))
      ports.push_back(GetSerialPortName(n));
  }
  return ports;
}

std::vector<std::string> ListSerialPorts() {
  if (Prober()) return Prober()();
  return ProbeSerialPorts("/sys/class/tty", "/dev");
}

void SetSerialPortProberForTest(SerialPortProber prober) { Prober() = std::move(prober); }
