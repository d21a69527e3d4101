/*
 * Plays a GPS device in memory from a text description, so that the host's packet code can run
 * without hardware. Parse fills the model with protocols, options and records; HostWrite decodes
 * what the host sends and queues the answers as timed chunks on an interrupt and a bulk queue, and
 * Read hands those chunks out. The host must start a session first, since other packets are
 * dropped until then. The transport passes calls to the model only after it has been opened.
 * CreateConfiguredGarminTransport decides from a user setting whether the host gets this device or
 * the USB one.
 */
#include "devices/GarminSimulator.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "core/system/AppSettings.h"
#include "core/records/ByteStream.h"
#include "core/system/TraceLog.h"
#include "devices/GarminData.h"
#include "platform/Folders.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the host's own encoder, so both directions share one framing.
std::vector<std::uint8_t> Packet(std::uint8_t type, std::uint16_t id, const std::vector<std::uint8_t>& data) {
  SGarminPacket packet;
  packet.type = type;
  packet.id = id;
  packet.data = data;
  return EncodeGarminPacket(packet);
}

// The first of duplicate keys wins. The pointer leads into the record, so it lasts only as long as
// the record's fields stay unchanged.
const std::string* Field(const CGarminDeviceModel::Record& record, const std::string& key) {
  for (const auto& [k, v] : record.fields) {
    if (k == key) return &v;
  }
  return nullptr;
}

// A missing key and text that is not a number both give 0.
double Number(const CGarminDeviceModel::Record& record, const std::string& key) {
  const std::string* value = Field(record, key);
  return value ? std::strtod(value->c_str(), nullptr) : 0.0;
}

// Base 0 lets a description use hex: 0x10 reads as 16. A leading zero means octal, so 010 reads as
// 8.
std::uint32_t Unsigned(const CGarminDeviceModel::Record& record, const std::string& key) {
  const std::string* value = Field(record, key);
  return value ? static_cast<std::uint32_t>(std::strtoul(value->c_str(), nullptr, 0)) : 0;
}

// Maps 180 degrees to 2^31 units, so 90 becomes 1073741824. The word "nofix" gives the largest
// value, which stands for a missing position.
std::int32_t Semicircles(const std::string& degrees) {
  if (degrees == "nofix") return 0x7FFFFFFF;
  const long double value = std::strtold(degrees.c_str(), nullptr) * 2147483648.0L / 180.0L;
  // Exactly 180 degrees would be 2147483648, one more than 32 signed bits hold. The other end,
  // -180, just fits.
  if (value >= 2147483647.0L) return 0x7FFFFFFF;
  return static_cast<std::int32_t>(std::llround(static_cast<double>(value)));
}

// "a,b" or "a/b".
std::pair<std::string, std::string> Pair(const CGarminDeviceModel::Record& record, const std::string& key) {
  // "120/150" gives 120 and 150. A lone value is paired with "0", and a missing key gives two
  // zeros.
  const std::string* value = Field(record, key);
  if (!value) return {"0", "0"};
  const auto split = value->find_first_of(",/");
  if (split == std::string::npos) return {*value, "0"};
  return {value->substr(0, split), value->substr(split + 1)};
}

// The size of a record of each data type the model writes.
int TypeSize(std::uint16_t type) {
  // Encode starts from a zeroed buffer of this size, so fields it does not write are still sent,
  // as zeros.
  switch (type) {
    case 1000: case 1010: return 36;
    case 1009: return 24;
    case 1001: return 41;
    case 1011: case 1015: return 44;
    case 300: return 13;
    case 301: return 21;
    case 302: return 25;
    case 303: return 17;
    case 304: return 24;
    case 310: case 312: return 4;
    case 311: return 2;
    default: return 24;
  }
}

}  // namespace

// Stops at the first bad line and names it in error. What earlier lines set stays in the model, so
// a model that failed to parse should not be used.
bool CGarminDeviceModel::Parse(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // LoadFile reads in binary mode, so lines from a CRLF file still carry their carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The cut comes before any keyword is looked at, so a description cannot contain a hash sign.
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    if (keyword == "description") {
      // The description is the rest of the line, not key=value words, so that it can hold spaces.
      // Leading blanks are dropped and trailing ones kept.
      std::string rest;
      std::getline(words, rest);
      const auto start = rest.find_first_not_of(" \t");
      m_description = start == std::string::npos ? "" : rest.substr(start);
      continue;
    }
    if (keyword == "protocols") {
      std::string entry;
      while (words >> entry) {
        if (entry.size() < 2) {
          error = "line " + std::to_string(number) + ": protocol entry \"" + entry + "\"";
          return false;
        }
        // "A302" becomes the tag 'A' and the number 302. The written order is kept because
        // AnnouncedType finds data types by their place after a protocol.
        m_protocols.emplace_back(entry[0],
                                 static_cast<std::uint16_t>(std::strtoul(entry.c_str() + 1, nullptr, 10)));
      }
      continue;
    }
    Record record;
    std::string pair;
    while (words >> pair) {
      // Splits at the first equals sign, so a value may contain more of them. It cannot contain
      // blanks, since those separate the pairs.
      const auto eq = pair.find('=');
      if (eq == std::string::npos) {
        error = "line " + std::to_string(number) + ": \"" + pair + "\" is not key=value";
        return false;
      }
      record.fields.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
    if (const std::string* type = Field(record, "type")) {
      // Both "D304" and "304" are accepted. A type of 0 makes Encode use the announced one.
      record.type = static_cast<std::uint16_t>(std::strtoul(type->c_str() + (type->size() && (*type)[0] == 'D' ? 1 : 0), nullptr, 10));
    }
    if (const std::string* size = Field(record, "size")) {
      // A record is one packet's data: no more than the protocol allows.
      const unsigned long long bytes = std::strtoull(size->c_str(), nullptr, 0);
      // strtoull accepts a minus sign and wraps the result, so the sign is looked for in the text
      // itself.
      if (size->find('-') != std::string::npos || bytes > kGarminMaxPacketData) {
        error = "line " + std::to_string(number) + ": record size " + *size +
                " is larger than a packet's " + std::to_string(kGarminMaxPacketData) + " bytes";
        return false;
      }
      record.size = static_cast<int>(bytes);
    }
    if (keyword == "product") {
      m_productId = static_cast<std::uint16_t>(Unsigned(record, "id"));
      const double version = Number(record, "version");
      // Written as a negated range so that "nan", which strtod accepts, is refused too. A missing
      // version reads as 0 and passes, so the error text below always has a field to quote.
      if (!(version >= std::numeric_limits<std::int16_t>::min() &&
            version <= std::numeric_limits<std::int16_t>::max())) {
        error = "line " + std::to_string(number) + ": version " + *Field(record, "version") +
                " does not fit 16 bits";
        return false;
      }
      m_version = static_cast<std::int16_t>(version);
    } else if (keyword == "option") {
      // Option numbers are decimal, unlike most record fields. For session, only the word "never"
      // has an effect.
      for (const auto& [k, v] : record.fields) {
        const long value = std::strtol(v.c_str(), nullptr, 10);
        if (k == "delay_ms") m_delayMs = static_cast<int>(value);
        else if (k == "bulk") m_bulk = value != 0;
        else if (k == "stop_after") m_stopAfter = static_cast<int>(value);
        else if (k == "fail_read") m_failRead = static_cast<int>(value);
        else if (k == "session") m_neverSession = v == "never";
        else if (k == "packet_size") m_packetSize = static_cast<std::uint32_t>(value);
        else if (k == "nul") m_terminateDescription = value != 0;
        else {
          error = "line " + std::to_string(number) + ": unknown option \"" + k + "\"";
          return false;
        }
      }
    } else if (keyword == "run" || keyword == "lap" || keyword == "header" || keyword == "point") {
      record.kind = keyword == "run"      ? Record::Run
                    : keyword == "lap"    ? Record::Lap
                    : keyword == "header" ? Record::Header
                                          : Record::Point;
      m_records.push_back(std::move(record));
    } else {
      error = "line " + std::to_string(number) + ": unknown keyword \"" + keyword + "\"";
      return false;
    }
  }
  if (m_packetSize == 0) m_packetSize = 64;
  return true;
}

bool CGarminDeviceModel::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

// Gives 0 when no suitable protocol is announced.
std::uint16_t CGarminDeviceModel::AnnouncedType(Record::Kind kind) const {
  // The data types that follow the protocol of each transfer.
  auto after = [&](std::uint16_t protocol, std::size_t nth) -> std::uint16_t {
    // With A302 D311 D304, nth 0 gives 311 and nth 1 gives 304. Only the first entry for the
    // protocol is looked at.
    for (std::size_t i = 0; i < m_protocols.size(); ++i) {
      if (m_protocols[i].first != 'A' || m_protocols[i].second != protocol) continue;
      const std::size_t at = i + 1 + nth;
      if (at < m_protocols.size() && m_protocols[at].first == 'D') return m_protocols[at].second;
      return 0;
    }
    return 0;
  };
  switch (kind) {
    case Record::Run: return after(1000, 0);
    case Record::Lap: return after(906, 0);
    // 302 is preferred over 301 here and for points, so a device announcing both sends the layouts
    // of 302.
    case Record::Header: return after(302, 0) ? after(302, 0) : after(301, 0);
    case Record::Point:
      if (after(302, 1)) return after(302, 1);
      if (after(301, 1)) return after(301, 1);
      return after(300, 0);
  }
  return 0;
}

// A type given on the record overrides the announced one, so a description can send data that
// differs from its protocol array.
std::vector<std::uint8_t> CGarminDeviceModel::Encode(const Record& r) const {
  const std::uint16_t type = r.type ? r.type : AnnouncedType(r.kind);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(TypeSize(type)), 0);
  auto put = [&](std::size_t offset, const void* value, std::size_t size) {
    // Writing past the end grows the record, so a field placed beyond a type's size would silently
    // lengthen it.
    if (offset + size > bytes.size()) bytes.resize(offset + size, 0);
    std::vector<std::uint8_t> le;
    CByteWriter out(le);
    out.WriteBytes(value, size);
    std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  auto u8 = [&](std::size_t o, std::uint32_t v) { const std::uint8_t b = static_cast<std::uint8_t>(v); put(o, &b, 1); };
  auto u16 = [&](std::size_t o, std::uint32_t v) { const std::uint16_t b = static_cast<std::uint16_t>(v); put(o, &b, 2); };
  auto u32 = [&](std::size_t o, std::uint32_t v) { put(o, &v, 4); };
  auto f32 = [&](std::size_t o, double v) { const float f = static_cast<float>(v); put(o, &f, 4); };
  auto position = [&](std::size_t o, const std::string& lat, const std::string& lon) {
    u32(o, static_cast<std::uint32_t>(Semicircles(lat)));
    u32(o + 4, static_cast<std::uint32_t>(Semicircles(lon)));
  };
  switch (r.kind) {
    case Record::Run:
      // Type 1009 packs the three indexes into 16 bits each; the other run types use 32.
      if (type == 1009) {
        u16(0, Unsigned(r, "track"));
        u16(2, Unsigned(r, "first"));
        u16(4, Unsigned(r, "last"));
      } else {
        u32(0, Unsigned(r, "track"));
        u32(4, Unsigned(r, "first"));
        u32(8, Unsigned(r, "last"));
      }
      break;
    case Record::Lap: {
      u32(0, Unsigned(r, "number"));
      u32(4, Unsigned(r, "start"));
      u32(8, Unsigned(r, "time"));
      f32(12, Number(r, "distance"));
      f32(16, Number(r, "maxspeed"));
      const auto begin = Pair(r, "begin");
      const auto end = Pair(r, "end");
      position(20, begin.first, begin.second);
      position(28, end.first, end.second);
      u16(36, Unsigned(r, "calories"));
      const auto hr = Pair(r, "hr");
      u8(38, static_cast<std::uint32_t>(std::strtoul(hr.first.c_str(), nullptr, 0)));
      u8(39, static_cast<std::uint32_t>(std::strtoul(hr.second.c_str(), nullptr, 0)));
      // Type 1001 is 41 bytes long, offsets 0 to 40, so a write at 41 would make it 42.
      if (type != 1001) u8(41, Unsigned(r, "cadence"));
      break;
    }
    case Record::Header:
      // Other header types stay all zeros at their listed size.
      if (type == 311) u16(0, Unsigned(r, "index"));
      break;
    case Record::Point: {
      const std::string* lat = Field(r, "lat");
      const std::string* lon = Field(r, "lon");
      position(0, lat ? *lat : "0", lon ? *lon : "0");
      u32(8, Unsigned(r, "time"));
      // Type 300 has only 13 bytes, and an altitude at offset 12 would stretch it to 16.
      if (type >= 301) f32(12, Number(r, "alt"));
      if (type == 302) f32(20, Number(r, "temp"));
      if (type == 303) u8(16, Unsigned(r, "hr"));
      // Types outside 300 to 304 get these fields at the same offsets as 304, which matches the 24
      // bytes that TypeSize gives an unknown type.
      if (type == 304 || type < 300 || type > 304) {
        f32(16, Number(r, "distance"));
        u8(20, Unsigned(r, "hr"));
        u8(21, Unsigned(r, "cadence"));
      }
      break;
    }
  }
  // Applied last, so a given size cuts the finished record or pads it with zeros. A negative size
  // leaves the length alone.
  if (r.size >= 0) bytes.resize(static_cast<std::size_t>(r.size), 0);
  return bytes;
}

void CGarminDeviceModel::QueuePacket(std::deque<Chunk>& pipe, const std::vector<std::uint8_t>& packet) {
  // With stop_after=3, three packets go out and later ones vanish, as if the device fell silent.
  // The count covers both pipes; a negative limit turns this off.
  if (m_stopAfter >= 0 && m_packetsSent >= m_stopAfter) return;
  ++m_packetsSent;
  const auto now = Clock::now();
  // Each packet becomes ready one delay after the one before it. Three queued together with
  // delay_ms=100 are ready after 100, 200 and 300 ms.
  m_lastReady = std::max(now, m_lastReady) + std::chrono::milliseconds(m_delayMs);
  for (std::size_t offset = 0; offset < packet.size(); offset += 64) {
    const std::size_t end = std::min(packet.size(), offset + 64);
    pipe.push_back({std::vector<std::uint8_t>(packet.begin() + static_cast<std::ptrdiff_t>(offset),
                                              packet.begin() + static_cast<std::ptrdiff_t>(end)),
                    m_lastReady});
  }
  // The host ends a packet at a read shorter than 64 bytes, so a packet of 64 or 128 bytes needs
  // an empty chunk behind it.
  if (packet.size() % 64 == 0) pipe.push_back({{}, m_lastReady});
}

void CGarminDeviceModel::AnswerAll(const std::vector<std::vector<std::uint8_t>>& packets) {
  if (!m_bulk) {
    for (const auto& packet : packets) QueuePacket(m_interrupt, packet);
    return;
  }
  // Data available on the interrupt pipe, the answers on the bulk pipe, then
  // the zero-length transfer that ends them.
  QueuePacket(m_interrupt, Packet(0, 2, {}));
  for (const auto& packet : packets) QueuePacket(m_bulkPipe, packet);
  // Pushed directly, so it is not counted against m_stopAfter and still arrives when the packets
  // before it were dropped. It sends the host back to the interrupt pipe.
  m_bulkPipe.push_back({{}, m_lastReady});
}

void CGarminDeviceModel::Answer(std::uint8_t type, std::uint16_t id, std::vector<std::uint8_t> data) {
  AnswerAll({Packet(type, id, data)});
}

// A transfer is a count, the matching records, then a closing packet. To send a single kind, pass
// it twice.
void CGarminDeviceModel::Transfer(Record::Kind kind, Record::Kind second) {
  std::vector<std::vector<std::uint8_t>> packets;
  std::uint16_t count = 0;
  // Counted in a pass of its own because the count is sent ahead of the records.
  for (const Record& r : m_records) {
    if (r.kind == kind || r.kind == second) ++count;
  }
  packets.push_back(Packet(20, 27, {static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)}));
  // Records keep the order of the description, so each header stays in front of the points written
  // after it.
  for (const Record& r : m_records) {
    if (r.kind != kind && r.kind != second) continue;
    const std::uint16_t id = r.kind == Record::Run      ? 990
                             : r.kind == Record::Lap    ? 149
                             : r.kind == Record::Header ? 99
                                                        : 34;
    packets.push_back(Packet(20, id, Encode(r)));
  }
  packets.push_back(Packet(20, 12, {0, 0}));
  AnswerAll(packets);
}

// Treats one write as one whole packet; nothing is joined across writes. Each write is recorded
// first, even if it is then ignored.
void CGarminDeviceModel::HostWrite(const std::uint8_t* data, std::size_t size) {
  m_hostWrites.emplace_back(data, data + size);
  // This also skips the empty write that WritePacket adds after some packets.
  if (size < kGarminPacketHeaderSize) return;
  CByteReader in(data, size);
  std::uint8_t type = 0;
  std::uint16_t id = 0;
  std::uint32_t dataSize = 0;
  in.ReadU8(type);
  in.Skip(3);
  in.ReadU16(id);
  in.Skip(2);
  in.ReadU32(dataSize);
  std::vector<std::uint8_t> payload;
  // A header that claims more data than was written yields what is there: a claim of 10 with 2
  // bytes present gives 2.
  if (!in.ReadBytes(payload, std::min<std::size_t>(dataSize, in.Remaining()))) return;

  // With session=never, m_session stays false and each request ends here.
  if (!m_session) {
    if (type == 0 && id == 5 && !m_neverSession) {
      m_session = true;
      Answer(0, 6, {0x01, 0x00, 0x00, 0x00});
    }
    return;  // the device drops everything before its session
  }
  if (type == 20 && id == 254) {
    std::vector<std::uint8_t> product;
    CByteWriter out(product);
    out.WriteU16(m_productId);
    out.WriteI16(m_version);
    out.WriteBytes(m_description.data(), m_description.size());
    if (m_terminateDescription) out.WriteU8(0);
    std::vector<std::uint8_t> protocols;
    CByteWriter p(protocols);
    for (const auto& [tag, number] : m_protocols) {
      p.WriteU8(static_cast<std::uint8_t>(tag));
      p.WriteU16(number);
    }
    // The product goes first, so a host that stops reading at it has not yet seen the protocols.
    // OpenDevice asks twice for that reason.
    AnswerAll({Packet(20, 255, product), Packet(20, 253, protocols)});
  } else if (type == 20 && id == 10 && payload.size() >= 2) {
    const std::uint16_t command = static_cast<std::uint16_t>(payload[0] | (payload[1] << 8));
    // Other commands get no answer, and the host's read then times out.
    if (command == 450) Transfer(Record::Run, Record::Run);
    else if (command == 117) Transfer(Record::Lap, Record::Lap);
    else if (command == 6) Transfer(Record::Header, Record::Point);
  }
}

int CGarminDeviceModel::Read(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
  ++m_reads;
  // Counted from 1 over both pipes, timed-out reads included: fail_read=3 fails the third read and
  // no other. Zero or less turns it off.
  if (m_failRead > 0 && m_reads == m_failRead) return kGarminReadFailed;
  std::deque<Chunk>& queue = pipe == GarminPipe::Interrupt ? m_interrupt : m_bulkPipe;
  // Keeps the interrupt pipe supplied, so the host's wait for a session is ended by its overall
  // deadline and not by a silent read. The queue variable refers to m_interrupt, so the new packet
  // is seen just below.
  if (queue.empty() && m_neverSession && pipe == GarminPipe::Interrupt) {
    // A device that chatters and never starts its session.
    QueuePacket(m_interrupt, Packet(0, 7, {}));
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  if (queue.empty()) {
    // Sleeps out the whole timeout, as an idle device would, so that the retry loop in ReadChunk
    // does not spin.
    std::this_thread::sleep_until(deadline);
    return kGarminReadTimedOut;
  }
  Chunk& chunk = queue.front();
  if (chunk.readyAt > Clock::now()) {
    // Waits for whichever comes first. A chunk that is not ready in time stays queued for a later
    // read.
    std::this_thread::sleep_until(std::min(deadline, chunk.readyAt));
    if (chunk.readyAt > Clock::now()) return kGarminReadTimedOut;
  }
  // With a small buffer, the rest of the chunk stays at the front for the next read. An empty
  // chunk returns 0, which the host tells apart from a timeout, and is then removed.
  const std::size_t n = std::min(capacity, chunk.bytes.size());
  std::copy(chunk.bytes.begin(), chunk.bytes.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  chunk.bytes.erase(chunk.bytes.begin(), chunk.bytes.begin() + static_cast<std::ptrdiff_t>(n));
  if (chunk.bytes.empty()) queue.pop_front();
  return static_cast<int>(n);
}

// --- The in-process transport -------------------------------------------------

GarminOpenResult CSimulatedGarminTransport::Open() {
  // m_open is set only once a model is known to exist, which is why Write and Read test m_open
  // alone before using it.
  if (!m_model) return GarminOpenResult::NoDevice;
  m_open = true;
  return GarminOpenResult::Ok;
}

std::uint32_t CSimulatedGarminTransport::GetPacketSize() const { return m_model ? m_model->PacketSize() : 64; }

bool CSimulatedGarminTransport::Write(const std::uint8_t* data, std::size_t size) {
  if (!m_open) return false;
  m_model->HostWrite(data, size);
  return true;
}

int CSimulatedGarminTransport::Read(GarminPipe pipe, std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
  if (!m_open) return kGarminReadFailed;
  return m_model->Read(pipe, buffer, capacity, timeoutMs);
}

// --- Which link ---------------------------------------------------------------

std::string GetGarminSimulatorSetting() {
  // Any failure on the way gives an empty string, which the caller takes as no simulator being
  // set.
  HKEY app = OpenAppUserKey();
  if (!app) return {};
  HKEY devices;
  if (RegOpenKey(app, "Devices", devices, false) != 0) return {};
  std::string value;
  if (RegGetString(devices, "GarminSimulator", value) != RegRead::Ok) return {};
  return value;
}

namespace {
// A simulated device whose description could not be read: no device.
class CBrokenSimulator : public IGarminTransport {
 public:
  // Carries the load error to OpenDevice, which traces LastError before it drops the device.
  explicit CBrokenSimulator(std::string error) : m_error(std::move(error)) {}
  GarminOpenResult Open() override { return GarminOpenResult::NoDevice; }
  std::uint32_t GetPacketSize() const override { return 64; }
  bool Write(const std::uint8_t*, std::size_t) override { return false; }
  int Read(GarminPipe, std::uint8_t*, std::size_t, int) override { return kGarminReadFailed; }
  void Close() override {}
  std::string LastError() const override { return m_error; }

 private:
  std::string m_error;
};
}  // namespace

std::unique_ptr<IGarminTransport> CreateConfiguredGarminTransport() {
  std::string path = GetGarminSimulatorSetting();
  if (path.empty()) return CreateUsbGarminTransport();
  // A relative path is tried as given first, then among the program's files. If neither exists,
  // the path stays as it was and LoadFile reports it.
  if (path[0] != '/' && !PathExists(path)) {
    const std::string installed = FindProgramFile(path);
    if (!installed.empty()) path = installed;
  }
  auto model = std::make_shared<CGarminDeviceModel>();
  std::string error;
  if (!model->LoadFile(path, error)) {
    // A bad description does not fall back to USB: the open fails with a traced reason, and no
    // real device is used by mistake.
    return std::make_unique<CBrokenSimulator>("simulated device: " + error);
  }
  return std::make_unique<CSimulatedGarminTransport>(std::move(model));
}
