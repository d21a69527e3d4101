// The viewer's reading of exercise files (three power channels apart, the
// raw trip distance by value kind), the raw decoder's values and features by
// kind, and the CSV export of the samples.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "devices/HrmFile.h"
#include "devices/RawExercise.h"
#include "platform/Folders.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

using hrbtest::Bytes;
using hrbtest::COlderBlock;
using hrbtest::CNewerBlock;

// The data goes in unchanged, so the caller decides whether the last sample line ends with a
// newline. Cases here do both, and a line without one still counts as a sample.
std::string MakeHrm(const std::string& smode, const std::string& data) {
  return "[Params]\nVersion=106\nSMode=" + smode + "\nInterval=5\n\n[HRData]\n" + data;
}

class ViewerReader : public HrmTest {
 protected:
  static void Parse(CHrmFile& m, const std::string& text, bool viewer) {
    // The layout has to be set before the text is parsed, because it decides how the columns are
    // read.
    m.SetViewerLayout(viewer);
    EXPECT_TRUE(m.ParseHrm(text));
  }
};

// Each file read by the viewer's layout and by the diary's.
TEST_F(ViewerReader, PowerChannelsByLayout) {
  struct SExpect {
    // The first four are the flags taken from SMode, the next three the values of the single
    // sample.
    int power, balanceFlag, indexFlag, usUnits;
    int powerValue, balance, index;
  };
  struct SCase {
    const char* smode;
    const char* line;
    SExpect viewer, diary;
  };
  // In SMode the first digit stands for speed, the fourth for power, the fifth for balance, the
  // sixth for the pedalling index and the eighth for US units. The last column packs two values:
  // 770 = 3 * 256 + 2 gives index 3 from the high byte and balance 2 from the low byte.
  const SCase cases[] = {
      // Power alone: the viewer reads HR, speed, power; the diary still
      // expects the balance column and finds nothing there.
      {"10010000", "120\t250\t250", {1, 0, 0, 0, 250, 0, 0}, {1, 0, 0, 0, 250, 0, 0}},
      {"10011110", "120\t250\t250\t770", {1, 1, 1, 0, 250, 2, 3}, {1, 1, 1, 0, 250, 2, 3}},
      // Balance without pedalling index: no balance column for the viewer.
      {"10011000", "120\t250\t250\t770", {1, 1, 0, 0, 250, 0, 0}, {1, 1, 0, 0, 250, 2, 3}},
      {"00000001", "", {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
  };
  for (const SCase& c : cases) {
    for (bool viewer : {true, false}) {
      SCOPED_TRACE(std::string(c.smode) + (viewer ? " viewer" : " diary"));
      const SExpect& e = viewer ? c.viewer : c.diary;
      CHrmFile m;
      Parse(m, MakeHrm(c.smode, c.line), viewer);
      EXPECT_EQ(e.power, m.m_bPower);
      EXPECT_EQ(e.balanceFlag, m.m_bPowerBalance);
      EXPECT_EQ(e.indexFlag, m.m_bPedallingIndex);
      EXPECT_EQ(e.usUnits, m.m_bUSUnits);
      // The case without a data line checks the flags only, as there is no sample to look at.
      if (*c.line == '\0') continue;
      ASSERT_EQ(1u, m.m_samples.size());
      EXPECT_EQ(120, m.m_samples[0].HR);
      EXPECT_EQ(250, m.m_samples[0].Speed);
      EXPECT_EQ(e.powerValue, m.m_samples[0].Power);
      EXPECT_EQ(e.balance, m.m_samples[0].Balance);
      EXPECT_EQ(e.index, m.m_samples[0].PedallingIndex);
    }
  }
}

TEST_F(ViewerReader, RawFileByExtensionWithCleanedHeartRates) {
  const std::string raw = ReadBytes(SamplePath("s710-cycling-metric.srd"));
  // The sample file is a bare block. The wrapper adds monitor 12 and model 34, the same pair that
  // is passed to Init directly below.
  const Bytes file = hrbtest::WrapHrb(1, 12, 34, Bytes(raw.begin(), raw.end()));
  const std::string path = TempPath("s710.HRB");
  WriteBytes(path, std::string(file.begin(), file.end()));

  CHrmFile m;
  m.SetViewerLayout(true);
  ASSERT_TRUE(m.OpenExerciseFile(CExerciseFile::modeRead, path));
  // The raw flag is set by opening the file, before anything has been read from it. The extension
  // is in capitals here.
  EXPECT_EQ(1, m.m_bRaw);
  ASSERT_TRUE(m.ReadExerciseFile());
  m.Close();
  EXPECT_EQ(295u, m.m_samples.size());
  EXPECT_EQ(44143, m.m_nLength);
  EXPECT_EQ(299, m.m_nTripDistance);
  EXPECT_EQ(0, m.m_bPowerBalance);
  EXPECT_EQ(0, m.m_bPedallingIndex);
  EXPECT_EQ(135, m.m_samples[281].HR);  // stored 218, outside the valid range

  // Without the clean-up the stored value stays.
  const std::string block = raw;
  CRawExercise dirty;
  // The final false switches off the heart rate clean-up, so the same sample gives 218 here and
  // 135 above.
  ASSERT_TRUE(dirty.Init(12, 34, 0, reinterpret_cast<const std::uint8_t*>(block.data()),
                         block.size(), 0, false));
  EXPECT_EQ(218, dirty.Samples()[281].HR);
}

TEST_F(ViewerReader, NewerModel174IsRefused) {
  CNewerBlock b;
  b.model = 174;
  b.speed = true;
  b.stream0 = b.Sample(140, 0, 512);
  // The header and the block both say 174, so the refusal doesn't come from a mismatch between
  // them.
  const Bytes file = hrbtest::WrapHrb(1, 100, 174, b.Build());
  CHrmFile m;
  m.SetViewerLayout(true);
  EXPECT_FALSE(m.ParseHrb(file.data(), file.size()));
}

// Values and features of blocks of every kind the decoder knows.
TEST_F(ViewerReader, ValuesAndFeaturesByKind) {
  struct SCase {
    const char* what;
    // The block is handed back through the second parameter so that the caller owns the bytes and
    // they outlive Init while values are being queried.
    std::function<bool(CRawExercise&, Bytes&)> decode;
    std::vector<std::pair<int, int>> values;    // kind, value
    std::vector<std::pair<int, bool>> features;  // kind, present
  };
  // The builder is captured by copy, so each case keeps its own state, and the block is built only
  // when the case runs.
  auto older = [](COlderBlock b) {
    return [b](CRawExercise& raw, Bytes& block) {
      block = b.Build();
      return raw.Init(b.monitor, b.model, 0, block.data(), block.size(), 0);
    };
  };
  auto newer = [](CNewerBlock b) {
    return [b](CRawExercise& raw, Bytes& block) {
      block = b.Build();
      return raw.Init(100, b.model, 0, block.data(), block.size(), 0);
    };
  };
  COlderBlock plain;
  plain.monitor = 11;
  plain.model = 17;
  plain.intervalIndex = 0;  // every 5 s
  plain.samples.assign(100, hrbtest::SOlderSample{120});
  // Bytes 85 and 86 are filled although kind 1 must still give 0: this monitor has no trip
  // distance there. Likewise the 0x30 in byte 26 must not switch on feature 3. With 100 samples 5
  // s apart, kind 11 is 500 s, or 500000 ms.
  plain.bytes = {{12, 0x80}, {26, 0x30}, {85, 0x34}, {86, 0x12}};
  COlderBlock plainLow = plain;
  // Replaces all the bytes copied from plain. 0x7F has every bit but bit 7 set, so only that bit
  // can decide kind 20.
  plainLow.bytes = {{12, 0x7F}};
  COlderBlock extended;  // monitor 12: bits 4-5 of byte 26 are the speed channel
  extended.speed = true;
  extended.lapExtra = true;
  extended.samples.assign(4, hrbtest::SOlderSample{120, 0, 160});
  // The low byte comes first: 0x012B is 299, expected as kind 1.
  extended.bytes = {{85, 0x2B}, {86, 0x01}};
  auto newerModel = [](int model, std::size_t byte, bool stats) {
    CNewerBlock b;
    b.model = model;
    if (model == 172) b.bytes = {{66, 0xE8}, {67, 0x03}};
    if (model == 173) b.bytes = {{87, 0xE8}, {88, 0x03}};
    // The value of kind 8 sits at a different byte for different models. This entry has to follow
    // the assignments above, which replace the whole map.
    b.bytes[byte] = 2;
    // Seconds, minutes and hours are in bytes 21 to 23: 3600 + 2 * 60 + 5 = 3725 s, which kind 11
    // gives as 3725000 ms.
    b.bytes[21] = 5;  // 1:02:05 long
    b.bytes[22] = 2;
    b.bytes[23] = 1;
    // Zero for all three heart rate figures means there are no statistics, so feature 21 must be
    // absent.
    if (!stats) b.avgHR = b.maxHR = b.minHR = 0;
    b.stream0 = b.Sample(140, 0, 0);
    return b;
  };

  // Kind 99 is unknown and has to give 0 and false, not an error.
  const SCase cases[] = {
      {"older plain", older(plain),
       {{1, 0}, {2, 0}, {8, 0}, {11, 500000}, {20, 1}, {99, 0}},
       {{3, false}, {12, false}, {13, true}, {21, true}, {50, true}, {99, false}}},
      {"older plain, byte 12 bit 7 clear", older(plainLow), {{20, 0}}, {}},
      {"older extended", older(extended),
       {{1, 299}, {8, 2}},
       {{3, true}, {8, true}, {9, false}, {10, false}, {11, false}, {12, true}, {13, false},
        {50, true}}},
      {"newer 164", newer(newerModel(164, 79, true)),
       {{8, 2}, {11, 3725000}, {99, 0}},
       {{13, false}, {21, true}, {50, true}}},
      {"newer 166", newer(newerModel(166, 87, true)), {{8, 2}}, {{50, true}}},
      {"newer 172", newer(newerModel(172, 80, true)), {{8, 2}}, {{50, false}}},
      {"newer 173", newer(newerModel(173, 80, false)), {{8, 2}},
       {{50, false}, {21, false}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CRawExercise raw;
    Bytes block;
    ASSERT_TRUE(c.decode(raw, block));
    for (const auto& [kind, value] : c.values) EXPECT_EQ(value, raw.GetValue(kind)) << kind;
    for (const auto& [kind, present] : c.features)
      EXPECT_EQ(present, raw.HasFeature(kind)) << kind;
  }
}

class CsvExport : public HrmTest {};

TEST_F(CsvExport, HeaderAndLinesFollowTheChannels) {
  struct SCase {
    const char* smode;
    const char* line;
    std::string expected;
  };
  // A power channel always brings the PI and LRB columns, with zeros when the file has no such
  // data. The index is written before the balance, so 770 ends as 3,2.
  const SCase cases[] = {
      {"00010000", "120\t250", "HR,Power, PI %, LRB\r\n120,250,0,0\r\n"},
      {"11100000", "120\t250\t90\t-12", "HR,Speed,Cadence,Altimeter\r\n120,250,90,-12\r\n"},
      {"10011110", "120\t250\t250\t770", "HR,Speed,Power, PI %, LRB\r\n120,250,250,3,2\r\n"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.smode);
    CHrmFile m;
    m.SetViewerLayout(true);
    ASSERT_TRUE(m.ParseHrm(MakeHrm(c.smode, c.line)));
    const std::string path = TempPath("out.csv");
    ASSERT_TRUE(m.ExportCsv(path));
    EXPECT_EQ(c.expected, ReadBytes(path));
  }
  // A successful export shows no message.
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(0, ui().waitCursorDepth);
  // Without this check a depth of 0 would also pass if the wait cursor had never been used.
  EXPECT_GT(ui().waitCursorCalls, 0);
}

TEST_F(CsvExport, PublicSampleFile) {
  CHrmFile m;
  m.SetViewerLayout(true);
  ASSERT_TRUE(ReadHrmFile(SamplePath("s710-cycling-metric.hrm"), m));
  const std::string path = TempPath("s710.csv");
  ASSERT_TRUE(m.ExportCsv(path));
  const std::string text = ReadBytes(path);
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // beginning of the text.
  EXPECT_EQ(0u, text.rfind("HR,Speed,Altimeter\r\n101,42,240\r\n", 0));
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
    ++lines;
    EXPECT_EQ('\r', text[at - 1]);
  }
  // One header line and 294 samples.
  EXPECT_EQ(1u + 294u, lines);
  EXPECT_EQ(text.size(), text.rfind("\r\n") + 2);
}

TEST_F(CsvExport, FailuresAreReported) {
  CHrmFile m;
  m.SetViewerLayout(true);
  ASSERT_TRUE(m.ParseHrm(MakeHrm("00000000", "120\n")));
  const std::string cannotOpen =
      "The export file could not be opened. Make sure it is not being used in another "
      "application (such as Excel).";
  const std::string folder = TempPath("folder");
  ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
  // Two ways to fail on opening: the parent folder is missing, or the path is itself a folder.
  for (const std::string& path : {TempPath("missing/out.csv"), folder}) {
    SCOPED_TRACE(path);
    // Boxes pile up from one export to the next, so they are cleared before the count is checked.
    // The queued answer is for the message the export will show.
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(m.ExportCsv(path));
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(cannotOpen, ui().boxes[0].text);
    EXPECT_EQ(MB_ICONERROR, ui().boxes[0].flags & MB_ICONMASK);
    // The export must not create the missing folder.
    EXPECT_FALSE(PathExists(TempPath("missing")));
  }

  // A full disk: the write fails, and the user is told why.
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  // On Linux this device can be opened, but writes to it fail for lack of space, so the error
  // comes after opening and the message differs: the path, an empty line and the system's reason.
  EXPECT_FALSE(m.ExportCsv("/dev/full"));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(0u, ui().boxes[0].text.find("/dev/full\n\n"));
  EXPECT_NE(std::string::npos, ui().boxes[0].text.find("No space"));
  EXPECT_EQ(MB_ICONERROR, ui().boxes[0].flags & MB_ICONMASK);
  // The wait cursor has to be released on the failing paths too.
  EXPECT_EQ(0, ui().waitCursorDepth);
}

}  // namespace
