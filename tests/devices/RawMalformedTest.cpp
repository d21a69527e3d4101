// Damaged, cut and hostile raw files: every one is refused or decoded, and
// none is read past its end (the sanitizer build watches the reads).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devices/HrmFile.h"
#include "devices/RawExercise.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

using hrbtest::Bytes;

class RawMalformedTest : public HrmTest {
 protected:
  void SetUp() override {
    HrmTest::SetUp();
    const std::string raw = ReadBytes(SamplePath("s710-cycling-metric.srd"));
    block_.assign(raw.begin(), raw.end());
    ASSERT_EQ(block_.size(), 1364u);
    file_ = hrbtest::WrapHrb(1, 12, 34, block_);
  }

  // Parses a copy holding exactly the given bytes, so that the sanitizer
  // sees any read past them.
  static bool Parse(const Bytes& bytes, std::size_t size) {
    std::vector<std::uint8_t> exact(bytes.begin(),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(size));
    CHrmFile model;
    return model.ParseHrb(exact.empty() ? nullptr : exact.data(), exact.size());
  }
  static bool Parse(const Bytes& bytes) { return Parse(bytes, bytes.size()); }

  static hrbtest::CNewerBlock NewerBlock() {
    hrbtest::CNewerBlock b;
    b.model = 166;
    b.speed = b.altitude = b.cadence = b.power = b.rr = true;
    hrbtest::SNewerLap lap;
    lap.minutes = 5;
    lap.hr = 120;
    b.laps = {lap, lap};
    for (int i = 0; i < 60; ++i) {  // 600 bytes: three pages
      const Bytes s = b.Sample(0, 3000 + i, 512 + i, 80, 200, 100, 20);
      b.stream0.insert(b.stream0.end(), s.begin(), s.end());
    }
    hrbtest::CBitWriter bits;
    bits.Put(9, 4);
    for (int i = 0; i < 32; ++i) bits.Put(800 + i, 12);
    b.stream2 = hrbtest::RRStream(bits.Data(), {900, 950});
    b.pageOrder = {0, 2, 0, 0};
    return b;
  }

  Bytes block_;
  Bytes file_;
};

TEST_F(RawMalformedTest, EveryCutOfTheSampleIsRefused) {
  ASSERT_TRUE(Parse(file_));
  for (std::size_t cut = 0; cut < file_.size(); ++cut) EXPECT_FALSE(Parse(file_, cut)) << cut;
}

// A length beyond the bytes present is refused before anything is taken.
TEST_F(RawMalformedTest, HeaderLengthBeyondTheFile) {
  for (std::uint32_t length : {1365u, 0x10000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Bytes file = file_;
    for (int i = 0; i < 4; ++i) file[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    EXPECT_FALSE(Parse(file)) << length;
  }
  // A newer block announced with length 0 whose own length is huge is read
  // no further than the file: its 300 zero bytes hold no sample.
  Bytes file = hrbtest::WrapHrb(1, 100, 166, {});
  hrbtest::AppendU32(file, 0xFFFFFFFFu);
  hrbtest::AppendU32(file, 0);
  file.resize(file.size() + 300);
  CHrmFile hrm;
  if (hrm.ParseHrb(file.data(), file.size())) {
    EXPECT_TRUE(hrm.m_samples.empty());
  }
  // With nothing after the 8 bytes there is no block at all.
  file.resize(file.size() - 300);
  EXPECT_FALSE(Parse(file));
}

TEST_F(RawMalformedTest, OlderBlockCountsThatDoNotFit) {
  struct SCase {
    const char* what;
    std::size_t at;
    std::uint8_t low, high;  // the word at `at` (high unused when at is 21)
  };
  for (const SCase& c :
       {SCase{"own length beyond the block", 0, 0x55, 0x05},
        SCase{"own length below the lap area", 0, 108, 0}, SCase{"own length 0", 0, 0, 0},
        SCase{"laps beyond the block", 21, 0x99, 0}}) {
    Bytes block = block_;
    block[c.at] = c.low;
    if (c.at == 0) block[1] = c.high;
    EXPECT_FALSE(Parse(hrbtest::WrapHrb(1, 12, 34, block))) << c.what;
  }
  // A shorter own length is honoured: the samples end there.
  Bytes block = block_;
  block[0] = 0x50;  // 1360: one sample less
  CHrmFile model;
  ASSERT_TRUE(model.ParseHrb(hrbtest::WrapHrb(1, 12, 34, block).data(), block.size() + 12));
  EXPECT_EQ(model.m_samples.size(), 294u);
}

TEST_F(RawMalformedTest, EscapeInTheFirstTwoBytesOfTheRRArea) {
  hrbtest::COlderBlock b;
  b.monitor = 13;
  b.rr = true;
  b.rrValues = {100, 105, 110};
  const Bytes good = b.Build();
  ASSERT_TRUE(Parse(hrbtest::WrapHrb(1, 13, 1, good)));
  const std::size_t area = good.size() - 3;
  for (std::size_t at : {area, area + 1}) {
    Bytes block = good;
    block[at] = 0x80;
    EXPECT_FALSE(Parse(hrbtest::WrapHrb(1, 13, 1, block))) << at - area;
  }
  Bytes block = good;
  block[area + 2] = 0x80;  // the last byte: its escape bytes lie in the area
  EXPECT_TRUE(Parse(hrbtest::WrapHrb(1, 13, 1, block)));
}

TEST_F(RawMalformedTest, NewerBlocksThatDoNotFit) {
  const hrbtest::CNewerBlock b = NewerBlock();
  const Bytes good = b.Build();
  ASSERT_TRUE(Parse(hrbtest::WrapHrb(258, 100, 166, good, 5, 0)));
  const std::size_t t = b.TableOffset();
  const auto refused = [&](const Bytes& block) {
    return !Parse(hrbtest::WrapHrb(258, 100, 166, block, 5, 0));
  };
  // Shorter than the page table.
  EXPECT_TRUE(refused(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(t + 8))));
  // Page counts beyond the block.
  for (std::size_t at : {t, t + 2, t + 4}) {
    Bytes block = good;
    block[at + 1] = 0x7F;
    EXPECT_TRUE(refused(block)) << at - t;
  }
  // Fewer pages marked 0 than stream 0 counts.
  {
    Bytes block = good;
    block[t + 9 + 2 * 256] = 1;
    EXPECT_TRUE(refused(block));
  }
  // The R-R length beyond stream 2.
  {
    Bytes block = good;
    block[t + 9 + 256 + 1 + 2] = 0x10;
    EXPECT_TRUE(refused(block));
  }
  // Lap records beyond the block.
  {
    Bytes block = good;
    block[41] = 0x7F;
    EXPECT_TRUE(refused(block));
  }
  // The last lap cut short.
  EXPECT_TRUE(refused(Bytes(good.begin(), good.end() - 1)));
}

// Each byte of the header area set in turn to 0x00, 0x7F, 0x80 and 0xFF:
// the decoder answers true or false, and reads nothing outside.
TEST_F(RawMalformedTest, MutationSweepOfTheOlderBlock) {
  int decoded = 0, refused = 0;
  for (std::size_t at = 0; at < 140; ++at) {
    for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
      Bytes block = block_;
      block[at] = value;
      (Parse(hrbtest::WrapHrb(1, 12, 34, block)) ? decoded : refused)++;
    }
  }
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(RawMalformedTest, MutationSweepOfTheNewerBlock) {
  const hrbtest::CNewerBlock b = NewerBlock();
  const Bytes good = b.Build();
  // Every header byte, each page's stream number, and a spread of payload.
  const std::size_t pages = b.TableOffset() + 9;
  std::vector<std::size_t> positions;
  for (std::size_t at = 0; at < pages; ++at) positions.push_back(at);
  for (std::size_t page = 0; page < 4; ++page) positions.push_back(pages + page * 256);
  for (std::size_t at = pages + 1; at < pages + 4 * 256; at += 17) positions.push_back(at);
  int decoded = 0, refused = 0;
  for (std::size_t at : positions) {
    for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
      Bytes block = good;
      block[at] = value;
      (Parse(hrbtest::WrapHrb(258, 100, 166, block, 5, 0)) ? decoded : refused)++;
    }
  }
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

// The decoder alone, handed blocks of every small size. A block shorter
// than its header (the older blocks' lap area, the newer blocks' page
// table) is refused: nothing is decoded, no lap or sample is added, and the
// exercise file made of it is refused with an empty model. Larger blocks of
// zeros only must be read without a read past their end.
TEST_F(RawMalformedTest, TinyBlocks) {
  struct SCase {
    int monitor, model;
    std::size_t header;  // the first size that can hold the header
  };
  const SCase cases[] = {
      {11, 17, 78}, {11, 19, 130}, {12, 34, 109}, {12, 37, 120}, {12, 38, 130},
      {13, 1, 121}, {14, 19, 78},  {100, 164, 147}, {100, 166, 155}, {100, 172, 120},
      {100, 173, 141}, {100, 174, 200},  // no known layout: never decoded
  };
  const Bytes zeros(200, 0);
  for (const SCase& c : cases) {
    for (std::size_t size = 0; size < zeros.size(); ++size) {
      SCOPED_TRACE(testing::Message() << "monitor " << c.monitor << ", model " << c.model
                                      << ", " << size << " bytes");
      std::vector<std::uint8_t> block(zeros.begin(),
                                      zeros.begin() + static_cast<std::ptrdiff_t>(size));
      // The older blocks' own length is the whole block.
      if (c.monitor != 100 && size >= 2) {
        block[0] = static_cast<std::uint8_t>(size);
        block[1] = static_cast<std::uint8_t>(size >> 8);
      }
      CRawExercise raw;
      const bool decoded = raw.Init(c.monitor, c.model, 0, block.empty() ? nullptr : block.data(),
                                    block.size(), 0);
      for (int id = 0; id < 110; ++id) raw.GetRecParam(id);
      raw.GetDistance();
      if (size >= c.header) continue;
      EXPECT_FALSE(decoded);
      EXPECT_FALSE(raw.IsDecoded());
      EXPECT_TRUE(raw.m_laps.empty());
      EXPECT_TRUE(raw.Samples().empty());
      EXPECT_EQ(raw.m_nLapCount, 0);
      EXPECT_EQ(raw.m_nSampleCount, 0);

      const Bytes file = hrbtest::WrapHrb(1, c.monitor, c.model, block);
      CHrmFile model;
      model.m_laps.resize(2);  // what an earlier read left
      EXPECT_FALSE(model.ParseHrb(file.data(), file.size()));
      EXPECT_TRUE(model.m_laps.empty());
      EXPECT_TRUE(model.m_samples.empty());
      EXPECT_EQ(model.m_nLength, 0);
    }
  }
}

}  // namespace
