/*
 * Checks how CGarminData opens a device, frames packets and picks protocol numbers, using devices
 * made from text descriptions instead of hardware. The link tests pass a description to Device,
 * let OpenDevice get its transport from the current factory, then exchange packets and compare
 * them with the writes the device recorded. The parser test needs no link and feeds bytes straight
 * to ParseProtocolArray. Where exact wire bytes matter, a small scripted transport replaces the
 * described device. The transport factory is set outside the link object, so a test that swaps it
 * puts the usual one back before going on.
 */
#include <chrono>

#include "tests/devices/GarminTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// One write as the host sent it. The size is what the header claims and bytes is the length of the
// whole write, so the two can be checked apart.
struct HostPacket {
  std::uint8_t type;
  std::uint16_t id;
  std::uint32_t size;
  std::size_t bytes;
};

// Picks the little-endian fields out of the 12-byte header: type at byte 0, id at 4 and 5, size at
// 8 to 11. A write too short for a header, such as a zero-length one, comes back as type 0xFF with
// its true length instead of being indexed past its end.
HostPacket Decode(const std::vector<std::uint8_t>& b) {
  if (b.size() < 12) return {0xFF, 0, 0, b.size()};
  return {b[0], static_cast<std::uint16_t>(b[4] | (b[5] << 8)),
          static_cast<std::uint32_t>(b[8] | (b[9] << 8) | (b[10] << 16) | (b[11] << 24)), b.size()};
}

class GarminLinkTest : public GarminTest {};

TEST_F(GarminLinkTest, OpenGreetsTheDeviceAndReadsItsProtocols) {
  auto device = Device(kGarminHeader);
  CGarminData data;
  ASSERT_TRUE(data.OpenDevice());
  EXPECT_EQ(data.GetDeviceName(), "Trail Runner 305");
  EXPECT_EQ(data.m_nPacketSize, 64u);
  EXPECT_EQ(data.m_nPhysicalProtocol, 0);
  EXPECT_EQ(data.m_nLinkProtocol, 1);
  EXPECT_EQ(data.GetRunType(), 1009);
  EXPECT_EQ(data.GetLapType(), 1015);
  EXPECT_EQ(data.GetTrackHeaderType(), 311);
  EXPECT_EQ(data.GetTrackPointType(), 304);

  // Session start, then the product request twice.
  const auto& writes = device->HostWrites();
  // This has to stop the test on failure, since the loop below indexes three writes without a
  // further check.
  ASSERT_EQ(writes.size(), 3u);
  const HostPacket expected[] = {{0, 5, 0, 12}, {20, 254, 0, 12}, {20, 254, 0, 12}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const HostPacket p = Decode(writes[i]);
    EXPECT_EQ(p.type, expected[i].type);
    EXPECT_EQ(p.id, expected[i].id);
    EXPECT_EQ(p.size, 0u);
    EXPECT_EQ(p.bytes, 12u);
  }

  // The second protocol array still waits; a download straight after the
  // open drops it and succeeds.
  EXPECT_TRUE(data.DownloadRuns(nullptr));
  data.CloseDevice();
  EXPECT_FALSE(data.IsDeviceOpen());
}

TEST_F(GarminLinkTest, DescriptionWithoutNulEndsWithItsData) {
  // With nul=0 the name has no terminating zero, so the end of the packet's data has to bound it.
  Device(std::string(kGarminHeader) + "option nul=0\n");
  CGarminData data;
  ASSERT_TRUE(data.OpenDevice());
  EXPECT_EQ(data.GetDeviceName(), "Trail Runner 305");
}

TEST_F(GarminLinkTest, Framing) {
  // 52 data bytes make a packet of 64: a zero-length write follows; 51 do not.
  auto device = Device(kGarminHeader);
  CGarminData data;
  ASSERT_TRUE(data.OpenDevice());
  // The open has already written packets of its own, so the framing checks count from here.
  const std::size_t before = device->HostWrites().size();
  SGarminPacket packet{20, 1234, std::vector<std::uint8_t>(52, 7)};
  ASSERT_TRUE(data.WritePacket(packet));
  // 12 + 51 = 63 is shorter than a full chunk, so its length alone marks the end. Together the two
  // packets make three writes: 64, 0 and 63 bytes.
  packet.data.resize(51);
  ASSERT_TRUE(data.WritePacket(packet));
  const auto& writes = device->HostWrites();
  ASSERT_EQ(writes.size(), before + 3);
  EXPECT_EQ(writes[before].size(), 64u);
  EXPECT_EQ(writes[before + 1].size(), 0u);
  EXPECT_EQ(writes[before + 2].size(), 63u);

  // Packets of 150 bytes (64 + 64 + 22) and of exactly 64 (then an empty
  // chunk), on the interrupt pipe and after a data-available packet on the
  // bulk pipe.
  for (const char* bulk : {"0", "1"}) {
    SCOPED_TRACE(bulk);
    std::string description = std::string(kGarminHeader) + "option bulk=" + bulk + "\n";
    description += "run track=1 first=0 last=0 size=138\n";  // 12 + 138 = 150
    description += "run track=2 first=0 last=0 size=52\n";   // 12 + 52 = 64
    description += "run track=3 first=0 last=0\n";
    Device(description);
    CGarminData link;
    ASSERT_TRUE(link.OpenDevice());
    ASSERT_TRUE(link.WritePacket(MakeCommandPacket(450)));
    std::vector<std::pair<std::uint16_t, std::size_t>> got;
    SGarminPacket p;
    while (link.ReadPacket(p)) {
      // The data size leaves out the 12 header bytes, so the packet of 150 is recorded as 138.
      got.emplace_back(p.id, p.data.size());
      // Id 12 ends the download. Without the break the loop would ask for another packet and sit
      // out the read's silence.
      if (p.id == 12) break;
    }
    // The second protocol array, the record count, three runs and the end;
    // never a data-available packet.
    const std::vector<std::pair<std::uint16_t, std::size_t>> expected = {
        {253, 36}, {27, 2}, {990, 138}, {990, 52}, {990, 24}, {12, 2}};
    EXPECT_EQ(got, expected);
  }
}

// The meaning of a D number depends on the A entry it follows: the run type after A1000, the lap
// type after A906, the track header type after A302 and the track point type after A300. Whatever
// an array does not supply is expected to stay 0.
TEST_F(GarminLinkTest, ProtocolArray) {
  // Builds three-byte entries, the tag and then the number with its low byte first: D 1009 becomes
  // 'D', 0xF1, 0x03. The extra bytes are 'D' as well, so a cut last entry begins with a plausible
  // tag and must still be ignored.
  auto entries = [](std::vector<std::pair<char, int>> list, std::size_t extra) {
    std::vector<std::uint8_t> bytes;
    for (auto [tag, number] : list) {
      bytes.push_back(static_cast<std::uint8_t>(tag));
      bytes.push_back(static_cast<std::uint8_t>(number & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(number >> 8));
    }
    bytes.resize(bytes.size() + extra, 'D');
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::uint16_t run, lap, header, point, physical, link;
  };
  const std::vector<Case> cases = {
      {"four entries and two bytes", entries({{'P', 0}, {'L', 1}, {'A', 1000}, {'D', 1009}}, 2),
       1009, 0, 0, 0, 0, 1},
      {"A302 with only one D", entries({{'A', 302}, {'D', 311}}, 0), 0, 0, 311, 0, 0, 0},
      {"stray D and other A passed over",
       entries({{'D', 1015}, {'A', 100}, {'D', 1010}, {'A', 906}, {'D', 1001}, {'P', 2}}, 0), 0, 1001, 0,
       0, 2, 0},
      {"A300 takes the point type", entries({{'A', 300}, {'D', 301}, {'L', 2}}, 0), 0, 0, 0, 301, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case keeps numbers from an earlier array out of the next one.
    CGarminData data;
    data.ParseProtocolArray(c.data);
    EXPECT_EQ(data.GetRunType(), c.run);
    EXPECT_EQ(data.GetLapType(), c.lap);
    EXPECT_EQ(data.GetTrackHeaderType(), c.header);
    EXPECT_EQ(data.GetTrackPointType(), c.point);
    EXPECT_EQ(data.m_nPhysicalProtocol, c.physical);
    EXPECT_EQ(data.m_nLinkProtocol, c.link);
  }
}

// A factory that yields no transport. OpenDevice must report this at once instead of waiting out
// its deadline.
std::unique_ptr<IGarminTransport> NoDevice() { return nullptr; }

// Chunks of at most 64 bytes handed out in order on the interrupt pipe.
std::vector<std::vector<std::uint8_t>>& ScriptedChunks() {
  // Factories take no arguments, so the script reaches the transport through this static. It must
  // be filled before OpenDevice, because Open copies it.
  static std::vector<std::vector<std::uint8_t>> chunks;
  return chunks;
}

class CScriptedTransport : public IGarminTransport {
 public:
  GarminOpenResult Open() override {
    for (const auto& packet : ScriptedChunks()) {
      // A packet of 150 bytes becomes chunks of 64, 64 and 22. One whose length is a multiple of
      // 64 gets an empty chunk after it, as no short chunk would mark its end.
      for (std::size_t at = 0; at < packet.size(); at += 64) {
        m_chunks.emplace_back(packet.begin() + static_cast<std::ptrdiff_t>(at),
                              packet.begin() + static_cast<std::ptrdiff_t>(std::min(packet.size(), at + 64)));
      }
      if (packet.size() % 64 == 0) m_chunks.emplace_back();
    }
    return GarminOpenResult::Ok;
  }
  std::uint32_t GetPacketSize() const override { return 64; }
  bool Write(const std::uint8_t*, std::size_t) override { return true; }
  int Read(GarminPipe, std::uint8_t* buffer, std::size_t capacity, int) override {
    // An exhausted script reports a timeout without sleeping; the pipe and the timeout asked for
    // play no part.
    if (m_chunks.empty()) return kGarminReadTimedOut;
    // Copied because the erase invalidates a reference to the front. The whole chunk is removed
    // even if the buffer takes only part of it.
    const auto chunk = m_chunks.front();
    m_chunks.erase(m_chunks.begin());
    const std::size_t n = std::min(capacity, chunk.size());
    std::copy(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    return static_cast<int>(n);
  }
  void Close() override {}

 private:
  std::vector<std::vector<std::uint8_t>> m_chunks;
};

std::unique_ptr<IGarminTransport> MakeScripted() { return std::make_unique<CScriptedTransport>(); }

TEST_F(GarminLinkTest, EveryWaitEnds) {
  // The open's deadline is 1.5 s and a read's silence 0.3 s in these tests.
  const auto limit = std::chrono::seconds(3);

  SetGarminTransportFactoryForTest(&NoDevice);
  {
    CGarminData data;
    const auto start = Clock::now();
    EXPECT_FALSE(data.OpenDevice());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(data.GetOpenResult(), GarminOpenResult::NoDevice);
  }
  SetGarminTransportFactoryForTest(&MakeTestGarminTransport);

  struct Case {
    const char* name;
    const char* options;
  };
  const Case cases[] = {
      {"silent after the session start", "option stop_after=1\n"},
      {"never starts its session", "option session=never\n"},
      {"a read fails", "option fail_read=1\n"},
      {"silent at once", "option stop_after=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device(std::string(kGarminHeader) + c.options);
    CGarminData data;
    const auto start = Clock::now();
    EXPECT_FALSE(data.OpenDevice());
    // Twice the open's deadline leaves room for a slow machine and still shows a wait that runs
    // well past it.
    EXPECT_LT(Clock::now() - start, limit);
    EXPECT_FALSE(data.IsDeviceOpen());
  }

  // A packet whose size is larger than what arrived, or than the limit,
  // fails the read.
  for (std::uint32_t size : {100u, kGarminMaxPacketData + 1}) {
    SCOPED_TRACE(size);
    SGarminPacket forged{20, 990, std::vector<std::uint8_t>(20, 1)};
    std::vector<std::uint8_t> bytes = EncodeGarminPacket(forged);
    // Overwrites only the size field, bytes 8 to 11 with the low byte first. With 100 the header
    // promises 112 bytes in all while 12 + 20 = 32 arrive; the other value is one above the
    // accepted maximum.
    for (int b = 0; b < 4; ++b) bytes[8 + b] = static_cast<std::uint8_t>(size >> (8 * b));
    // The first three packets carry OpenDevice through its session start and its two product
    // requests. The forged one comes last.
    ScriptedChunks() = {EncodeGarminPacket({0, 6, {}}), EncodeGarminPacket({20, 255, {1, 0, 1, 0, 'X', 0}}),
                        EncodeGarminPacket({20, 255, {1, 0, 1, 0, 'X', 0}}), bytes};
    SetGarminTransportFactoryForTest(&MakeScripted);
    CGarminData data;
    ASSERT_TRUE(data.OpenDevice());
    SGarminPacket p;
    EXPECT_FALSE(data.ReadPacket(p));
    SetGarminTransportFactoryForTest(&MakeTestGarminTransport);
  }
}

}  // namespace
