// The link to a GPS device on USB, below the packets: find and open the
// device, write to its bulk OUT pipe, read chunks from its interrupt IN or
// bulk IN pipe, close. The real link goes through libusb; the simulated
// device of devices/ answers behind the same interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

enum class GarminOpenResult { Ok, NoDevice, AccessDenied, Failed };
enum class GarminPipe { Interrupt, Bulk };

// Results of IGarminTransport::Read besides a byte count.
inline constexpr int kGarminReadFailed = -1;
inline constexpr int kGarminReadTimedOut = -2;

// How long the link waits. Transfers wait one slice at a time, so a stop
// request is seen within a slice; a read fails after `readMs` of silence;
// the greeting of the open ends within `openMs`. Tests lower them.
struct SGarminTimeouts {
  int sliceMs = 250;
  int readMs = 3000;
  int openMs = 10000;
};
SGarminTimeouts& GarminTimeouts();

class IGarminTransport {
 public:
  virtual ~IGarminTransport() = default;
  // Finds and opens the first device; on Ok the pipes are ready.
  virtual GarminOpenResult Open() = 0;
  // The bulk OUT pipe's maximum packet size (64 on full-speed devices).
  virtual std::uint32_t GetPacketSize() const = 0;
  // One bulk OUT transfer of `size` bytes (0 is a zero-length transfer).
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
  // One chunk of at most `capacity` bytes from the pipe, waiting at most
  // timeoutMs: the byte count (0 for a zero-length chunk), kGarminReadTimedOut
  // or kGarminReadFailed.
  virtual int Read(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity, int timeoutMs) = 0;
  virtual void Close() = 0;
  // What went wrong last, for the trace log ("" when nothing).
  virtual std::string LastError() const { return {}; }
};

// The libusb link: the first device of vendor 0x091E, product 0x0003.
// Where the program was built without libusb it finds no device.
std::unique_ptr<IGarminTransport> CreateUsbGarminTransport();
