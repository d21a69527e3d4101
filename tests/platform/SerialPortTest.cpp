// The serial-port names, the errors a probe tells apart, and the list of
// ports over a made-up /sys and /dev tree.
#include "platform/SerialPort.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <sys/stat.h>

#include "platform/Folders.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(SerialPortTest, NamesAndErrors) {
  EXPECT_EQ(ParseComPortNumber("COM3:"), 3);
  EXPECT_EQ(ParseComPortNumber("com12"), 12);
  EXPECT_EQ(ParseComPortNumber("COM"), 0);
  EXPECT_EQ(ParseComPortNumber("COM3:x"), 0);
  EXPECT_EQ(ParseComPortNumber("USB1"), 0);
  EXPECT_EQ(ComPortDevicePath("COM1:"), "/dev/ttyS0");
  EXPECT_EQ(ComPortDevicePath("USB1"), "");
  for (int e : {EACCES, EPERM, EBUSY}) EXPECT_EQ(ClassifySerialError(e), SerialProbeOutcome::AccessDenied);
  for (int e : {ENOENT, ENODEV, ENXIO}) EXPECT_EQ(ClassifySerialError(e), SerialProbeOutcome::NotFound);
  EXPECT_EQ(ClassifySerialError(EIO), SerialProbeOutcome::OtherError);
}

class SerialPorts : public ZolmTest {
 protected:
  void AddPort(int index, const char* type, bool node) {
    const std::string dir = sys_ + "/ttyS" + std::to_string(index);
    ASSERT_EQ(0, MakeFolders(dir));
    std::ofstream(dir + "/type") << type << "\n";
    if (node) std::ofstream(dev_ + "/ttyS" + std::to_string(index)) << "";
  }
  void SetUp() override {
    ZolmTest::SetUp();
    sys_ = home().Home() + "/sys";
    dev_ = home().Home() + "/dev";
  }
  std::string sys_, dev_;
};

}  // namespace

TEST_F(SerialPorts, NamesAndDevices) {
  EXPECT_EQ("COM1:", GetSerialPortName(1));
  EXPECT_EQ("COM9:", GetSerialPortName(9));
  const struct {
    const char* name;
    const char* device;
  } cases[] = {{"COM1:", "/dev/ttyS0"}, {"COM9:", "/dev/ttyS8"}, {"COM0:", ""},
               {"COM10:", ""},          {"USB", ""},           {"COM3", ""},
               {"COM/:", ""},           {"com3:", ""},
               {"COM03:", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.device, GetSerialPortDevice(c.name));
  }
}

TEST_F(SerialPorts, ListsPortsWithAUartWhoseNodeAnswers) {
  ASSERT_EQ(0, MakeFolders(dev_));
  AddPort(0, "4", true);   // COM1: a UART, node opens
  AddPort(1, "0", true);   // COM2: no UART behind it
  AddPort(2, "4", true);   // COM3:
  AddPort(3, "4", false);  // COM4: no device node
  AddPort(8, "17", true);  // COM9:
  // An unreadable node is still listed when it is not ours (EACCES), unless
  // the test runs as root and opens it anyway.
  AddPort(4, "4", true);
  ::chmod((dev_ + "/ttyS4").c_str(), 0);
  const std::vector<std::string> expected = {"COM1:", "COM3:", "COM5:", "COM9:"};
  EXPECT_EQ(expected, ProbeSerialPorts(sys_, dev_));
}

TEST_F(SerialPorts, TheProberCanBeReplaced) {
  SetSerialPortProberForTest([] { return std::vector<std::string>{"COM4:"}; });
  EXPECT_EQ(std::vector<std::string>{"COM4:"}, ListSerialPorts());
  SetSerialPortProberForTest({});
}
