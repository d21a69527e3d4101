// A simulated GPS device: it takes the host's packets and answers on its
// interrupt and bulk pipes from a description of its holdings. Tests, the
// USB-level test and a user without a device all use it.
//
// The description is a text of lines "keyword key=value ...", '#' starting a
// comment (docs/ARCHITECTURE.md shows a whole one):
//   product id=<n> version=<n>
//   description <the product description, to the end of the line>
//   protocols P000 L001 A1000 D1009 A906 D1015 A302 D311 D304 ...
//   option delay_ms=<n> bulk=1 stop_after=<packets> fail_read=<nth read>
//          session=never packet_size=<n> nul=0
//   run track=<n> first=<lap> last=<lap>
//   lap number=<n> start=<device time> time=<1/100 s> distance=<m>
//       maxspeed=<m/s> begin=<lat>,<lon> end=<lat>,<lon> calories=<n>
//       hr=<avg>/<max> cadence=<n>
//   header index=<n>
//   point lat=<deg> lon=<deg> time=<device time> alt=<m> distance=<m>
//         temp=<C> hr=<n> cadence=<n>
// Records take the data types of the protocols line; "type=D<n>" on a record
// overrides it and "size=<n>" cuts or pads its bytes. A position of "nofix"
// is the device's 0x7FFFFFFF. Numbers missing from a record are 0.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/GarminTransport.h"

class CGarminDeviceModel {
 public:
  // False with a message naming the line for a description we cannot read.
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);

  // The host's bulk OUT transfer (zero-length ones included).
  void HostWrite(const std::uint8_t* data, std::size_t size);
  // One chunk from a pipe, as IGarminTransport::Read.
  int Read(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity, int timeoutMs);
  std::uint32_t PacketSize() const { return m_packetSize; }

  // Every transfer the host wrote, in order.
  const std::vector<std::vector<std::uint8_t>>& HostWrites() const { return m_hostWrites; }

  struct Record {
    enum Kind { Run, Lap, Header, Point } kind = Run;
    std::uint16_t type = 0;  // 0: the announced type
    int size = -1;           // -1: the type's own size
    std::vector<std::pair<std::string, std::string>> fields;
  };

 private:
  struct Chunk {
    std::vector<std::uint8_t> bytes;
    std::chrono::steady_clock::time_point readyAt;
  };
  void Answer(std::uint8_t type, std::uint16_t id, std::vector<std::uint8_t> data);
  void AnswerAll(const std::vector<std::vector<std::uint8_t>>& packets);
  void QueuePacket(std::deque<Chunk>& pipe, const std::vector<std::uint8_t>& packet);
  std::vector<std::uint8_t> Encode(const Record& record) const;
  std::uint16_t AnnouncedType(Record::Kind kind) const;
  void Transfer(Record::Kind kind, Record::Kind second);

  std::uint16_t m_productId = 0;
  std::int16_t m_version = 0;
  std::string m_description;
  bool m_terminateDescription = true;
  std::vector<std::pair<char, std::uint16_t>> m_protocols;
  std::vector<Record> m_records;
  int m_delayMs = 0;
  bool m_bulk = false;
  int m_stopAfter = -1;
  int m_failRead = -1;
  bool m_neverSession = false;
  std::uint32_t m_packetSize = 64;

  bool m_session = false;
  int m_packetsSent = 0;
  int m_reads = 0;
  std::chrono::steady_clock::time_point m_lastReady{};
  std::deque<Chunk> m_interrupt;
  std::deque<Chunk> m_bulkPipe;
  std::vector<std::vector<std::uint8_t>> m_hostWrites;
};

// The transport over a device model in this process. The model is shared
// so that a test can look at it after the link is closed.
class CSimulatedGarminTransport : public IGarminTransport {
 public:
  explicit CSimulatedGarminTransport(std::shared_ptr<CGarminDeviceModel> model)
      : m_model(std::move(model)) {}
  GarminOpenResult Open() override;
  std::uint32_t GetPacketSize() const override;
  bool Write(const std::uint8_t* data, std::size_t size) override;
  int Read(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override;
  void Close() override { m_open = false; }
  std::string LastError() const override { return m_error; }

 private:
  std::shared_ptr<CGarminDeviceModel> m_model;
  bool m_open = false;
  std::string m_error;
};

// The description the "GarminSimulator" setting names ("" when none).
std::string GetGarminSimulatorSetting();
