/*
 * Maps COM port names to device nodes and finds which of the ports 1 to 9 can be offered.
 * ListSerialPorts uses the prober set by SetSerialPortProberForTest when there is one, otherwise
 * ProbeSerialPorts, which first looks for a UART and then tries the node through
 * ProbeSerialDevice. Failures of open and of taking the port exclusively are reduced to outcomes
 * by ClassifySerialError.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

SerialPortProber& Prober() {
  static SerialPortProber prober;
  return prober;
}

// Whether the kernel reports a UART: the type file holds a number other than 0.
bool HasUart(const std::string& typePath) {
  std::ifstream in(typePath);
  int type = 0;
  // A missing file or text that is no number fails the extraction and counts as no UART.
  return static_cast<bool>(in >> type) && type != 0;
}

// The device node's name of COMn under /dev.
std::string TtyName(int number) { return "ttyS" + std::to_string(number - 1); }

}  // namespace

int ParseComPortNumber(const std::string& name) {
  if (name.size() < 4) return 0;
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
  std::size_t i = 3;
  int n = 0;
  // The bound keeps n from overflowing: COM10000 leaves the loop with n = 1000 and one digit over,
  // which the check below turns into 0.
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n < 1000)
    n = n * 10 + (name[i++] - '0');
  if (i == 3) return 0;
  if (i < name.size() && !(name[i] == ':' && i + 1 == name.size())) return 0;
  return n;
}

std::string ComPortDevicePath(const std::string& name, const std::string& overridePath) {
  int n = ParseComPortNumber(name);
  if (n <= 0) return {};
  if (!overridePath.empty()) return overridePath;
  return "/dev/" + TtyName(n);
}

std::string GetSerialPortName(int number) { return "COM" + std::to_string(number) + ":"; }

std::string GetSerialPortDevice(const std::string& name) {
  const int n = ParseComPortNumber(name);
  // Comparing with the listed form rejects spellings the parser accepts, such as com3: or COM03:.
  if (n < 1 || n > 9 || name != GetSerialPortName(n)) return "";
  return ComPortDevicePath(name);
}

SerialProbeOutcome ClassifySerialError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EBUSY:
      return SerialProbeOutcome::AccessDenied;
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return SerialProbeOutcome::NotFound;
    default:
      return SerialProbeOutcome::OtherError;
  }
}

SSerialProbe ProbeSerialDevice(const std::string& devicePath) {
  SSerialProbe result;
  // O_NONBLOCK keeps open from waiting for a carrier signal, and O_NOCTTY keeps the port from
  // becoming the controlling terminal.
  int fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    result.outcome = ClassifySerialError(result.error);
    return result;
  }
  if (ioctl(fd, TIOCEXCL) != 0) {
    // Saved before close, which may change errno.
    result.error = errno;
    close(fd);
    // A device that is no terminal cannot be taken exclusively: it is there.
    if (result.error == ENOTTY) result.error = 0;
    else {
      result.outcome = ClassifySerialError(result.error);
      return result;
    }
  } else {
    // Exclusive mode belongs to the terminal, not to the descriptor, so it would outlast the close
    // while another process has the port open.
    ioctl(fd, TIOCNXCL);
    close(fd);
  }
  result.outcome = SerialProbeOutcome::Opened;
  return result;
}

std::vector<std::string> ProbeSerialPorts(const std::string& sysRoot, const std::string& devRoot) {
  std::vector<std::string> ports;
  for (int n = 1; n <= 9; ++n) {
    const std::string tty = TtyName(n);
    if (!HasUart(sysRoot + "/" + tty + "/type")) continue;
    // Held by another program, or not ours: the port is still there.
    const SerialProbeOutcome outcome = ProbeSerialDevice(devRoot + "/" + tty).outcome;
    if (outcome == SerialProbeOutcome::Opened || outcome == SerialProbeOutcome::AccessDenied)
      ports.push_back(GetSerialPortName(n));
  }
  return ports;
}

std::vector<std::string> ListSerialPorts() {
  if (Prober()) return Prober()();
  return ProbeSerialPorts("/sys/class/tty", "/dev");
}

void SetSerialPortProberForTest(SerialPortProber prober) { Prober() = std::move(prober); }
