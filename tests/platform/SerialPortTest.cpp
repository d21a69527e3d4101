#include <gtest/gtest.h>

#include <cerrno>

#include "platform/SerialPort.h"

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

}  // namespace
