// The packet layer over the device link: framing, the greeting of the open,
// and the protocol array.
#include <chrono>

#include "core/system/TraceLog.h"
#include "devices/GarminData.h"
#include "platform/TextConv.h"

namespace {

// ReadRawPacket takes a read shorter than this as the end of a packet, so the value decides where
// packets are cut, not just how big the buffer is.
constexpr std::size_t kChunkSize = 64;

// While this is null, OpenDevice takes its link from CreateConfiguredGarminTransport.
GarminTransportFactory g_factoryForTest = nullptr;

using Clock = std::chrono::steady_clock;

}  // namespace

void SetGarminTransportFactoryForTest(GarminTransportFactory factory) { g_factoryForTest = factory; }

// The header is 12 bytes: type, three zeros, 16-bit id, two zeros, 32-bit data size. ReadRawPacket
// reads the fields back in this order, so the two must change together.
std::vector<std::uint8_t> EncodeGarminPacket(const SGarminPacket& packet) {
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  out.WriteU8(packet.type);
  out.WriteZeros(3);
  out.WriteU16(packet.id);
  out.WriteZeros(2);
  out.WriteU32(static_cast<std::uint32_t>(packet.data.size()));
  out.WriteBytes(packet.data.data(), packet.data.size());
  return bytes;
}

// The command travels low byte first: 450 is 0x01C2 and goes out as C2 01.
SGarminPacket MakeCommandPacket(std::uint16_t command) {
  SGarminPacket packet;
  packet.type = 20;
  packet.id = 10;
  packet.data = {static_cast<std::uint8_t>(command & 0xFF), static_cast<std::uint8_t>(command >> 8)};
  return packet;
}

BOOL CGarminData::WritePacket(const SGarminPacket& packet) {
  if (!m_device) return FALSE;
  const std::vector<std::uint8_t> bytes = EncodeGarminPacket(packet);
  if (!m_device->Write(bytes.data(), bytes.size())) return FALSE;
  // A write that fills its last USB packet exactly does not show where it ends, so an empty write
  // follows. With 64-byte packets, 52 bytes of data plus the 12-byte header need one. The zero
  // test keeps the modulo from dividing by zero.
  if (m_nPacketSize != 0 && bytes.size() % m_nPacketSize == 0) {
    if (!m_device->Write(nullptr, 0)) return FALSE;
  }
  return TRUE;
}

// Waits up to readMs in slices of at most sliceMs, so a stop request is noticed between slices and
// not only after the whole wait.
int CGarminData::ReadChunk(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity) {
  const SGarminTimeouts& timeouts = GarminTimeouts();
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts.readMs);
  for (;;) {
    if (m_stopRequested) return kGarminReadFailed;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return kGarminReadTimedOut;
    const int slice = static_cast<int>(std::min<std::int64_t>(left.count(), timeouts.sliceMs));
    const int got = m_device->Read(pipe, buffer, capacity, slice);
    // Only a timed-out slice is retried. A count of zero is a real, empty transfer and goes back
    // to the caller.
    if (got != kGarminReadTimedOut) return got;
  }
}

bool CGarminData::ReadRawPacket(GarminPipe pipe, SGarminPacket& packet, bool& empty) {
  empty = false;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[kChunkSize];
  for (;;) {
    const int got = ReadChunk(pipe, chunk, kChunkSize);
    if (got < 0) return false;
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Without this limit, a device that keeps sending full chunks would grow the buffer without
    // end.
    if (bytes.size() > kGarminPacketHeaderSize + kGarminMaxPacketData + kChunkSize) return false;
    // A 100-byte packet arrives as 64 and 36 bytes. One of exactly 64 needs an empty read after it
    // to get here.
    if (static_cast<std::size_t>(got) < kChunkSize) break;
  }
  if (bytes.empty()) {
    empty = true;
    return true;
  }
  CByteReader in(bytes);
  std::uint32_t size = 0;
  if (!in.ReadU8(packet.type) || !in.Skip(3) || !in.ReadU16(packet.id) || !in.Skip(2) ||
      !in.ReadU32(size)) {
    return false;
  }
  // The size comes from the device, so it is checked before it is used as a length.
  if (size > kGarminMaxPacketData) return false;
  return in.ReadBytes(packet.data, size);
}

// The choice of pipe lasts between calls in m_readingBulk. The caller's packet is assigned only on
// success.
BOOL CGarminData::ReadPacket(SGarminPacket& packet) {
  if (!m_device) return FALSE;
  for (;;) {
    bool empty = false;
    const GarminPipe pipe = m_readingBulk ? GarminPipe::Bulk : GarminPipe::Interrupt;
    SGarminPacket read;
    if (!ReadRawPacket(pipe, read, empty)) {
      m_readingBulk = false;
      return FALSE;
    }
    if (empty) {
      // The end of what the bulk pipe held; an empty interrupt read is
      // nothing at all.
      if (m_readingBulk) {
        m_readingBulk = false;
        continue;
      }
      return FALSE;
    }
    // This packet announces data on the bulk pipe. It is consumed here and the caller gets the
    // first packet from that pipe.
    if (read.type == 0 && read.id == 2) {
      m_readingBulk = true;
      continue;
    }
    packet = std::move(read);
    return TRUE;
  }
}

void CGarminData::ParseProtocolArray(const std::vector<std::uint8_t>& data) {
  struct Entry {
    char tag;
    std::uint16_t number;
  };
  std::vector<Entry> entries;
  // Each entry is a tag and a little-endian number: 'A' 2E 01 is A302. One or two leftover bytes
  // at the end are ignored.
  for (std::size_t i = 0; i + 3 <= data.size(); i += 3) {
    entries.push_back({static_cast<char>(data[i]),
                       static_cast<std::uint16_t>(data[i + 1] | (data[i + 2] << 8))});
  }
  m_arrProtocols.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.tag == 'P') {
      m_nPhysicalProtocol = e.number;
    } else if (e.tag == 'L') {
      m_nLinkProtocol = e.number;
    } else if (e.tag == 'A') {
      std::size_t takes = 0;
      switch (e.number) {
        case 906:
        case 1000:
        case 300: takes = 1; break;
        case 301:
        case 302: takes = 2; break;
        default: break;
      }
      if (takes == 0) continue;
      SGarminProtocol protocol;
      protocol.number = e.number;
      // The D entries right after a protocol belong to it, so order matters: A302 D311 D304 gives
      // the types 311 and 304. Advancing i here consumes them.
      while (protocol.dataTypes.size() < takes && i + 1 < entries.size() && entries[i + 1].tag == 'D') {
        protocol.dataTypes.push_back(entries[++i].number);
      }
      // Missing types become 0, so dataTypes has the expected length for its protocol.
      protocol.dataTypes.resize(takes, 0);
      m_arrProtocols.push_back(std::move(protocol));
    }
  }
}

BOOL CGarminData::OpenDevice() {
  CloseDevice();
  ClearStop();
  m_device = g_factoryForTest ? g_factoryForTest() : CreateConfiguredGarminTransport();
  m_openResult = m_device ? m_device->Open() : GarminOpenResult::NoDevice;
  if (m_openResult != GarminOpenResult::Ok) {
    if (m_device && !m_device->LastError().empty()) {
      g_traceLog.Trace("GPS device: %s\r\n", m_device->LastError().c_str());
    }
    m_device.reset();
    return FALSE;
  }
  m_nPacketSize = m_device->GetPacketSize();
  m_readingBulk = false;
  m_strDeviceName.clear();
  m_bDeviceNamedByFile = false;
  m_arrProtocols.clear();

  // One deadline covers the whole greeting. It is tested between packets, so a read already under
  // way can run past it.
  const auto deadline = Clock::now() + std::chrono::milliseconds(GarminTimeouts().openMs);
  auto readUntil = [&](std::uint8_t type, std::uint16_t id, SGarminPacket& packet) {
    while (Clock::now() < deadline) {
      if (!ReadPacket(packet)) return false;
      if (packet.type == type && packet.id == id) return true;
      if (packet.type == 20 && packet.id == 253) ParseProtocolArray(packet.data);
    }
    return false;
  };

  bool ok = WritePacket(SGarminPacket{0, 5, {}});
  SGarminPacket packet;
  // Packets before the session started are dropped (a protocol array among
  // them would be stale).
  ok = ok && readUntil(0, 6, packet);
  if (ok) m_arrProtocols.clear();
  // When the protocol array follows the product answer, the first pass stops before reaching it.
  // The second request makes readUntil read on through that array, and parse it, on the way to the
  // next product answer.
  for (int pass = 0; ok && pass < 2; ++pass) {
    ok = WritePacket(SGarminPacket{20, 254, {}}) && readUntil(20, 255, packet);
    if (ok && pass == 0) {
      // uint16 product id, int16 software version, then the description up
      // to its NUL or the end of the data.
      std::string text;
      for (std::size_t i = 4; i < packet.data.size() && packet.data[i] != 0; ++i) {
        text += static_cast<char>(packet.data[i]);
      }
      m_strDeviceName = LegacyToUtf8(text);
    }
  }
  if (!ok) {
    // The error text has to be read before CloseDevice destroys the transport.
    if (!m_device->LastError().empty()) {
      g_traceLog.Trace("GPS device: %s\r\n", m_device->LastError().c_str());
    }
    m_openResult = GarminOpenResult::Failed;
    CloseDevice();
    return FALSE;
  }
  return TRUE;
}

// Works with no device open, which OpenDevice relies on when it calls this first.
void CGarminData::CloseDevice() {
  if (m_device) m_device->Close();
  m_device.reset();
  m_readingBulk = false;
}
