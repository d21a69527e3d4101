#include <thread>

#include "tests/devices/GarminTestSupport.h"

namespace {

struct RecordingSink : IGarminDownloadSink {
  std::vector<std::string> events;
  void OnRecordCount(std::uint32_t n) override { events.push_back("count " + std::to_string(n)); }
  void OnProgress(std::uint32_t n) override { events.push_back("progress " + std::to_string(n)); }
  void OnComplete(std::uint32_t n) override { events.push_back("complete " + std::to_string(n)); }
};

std::string Points(int count, std::uint32_t start, const std::string& extra = "") {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "point lat=" + std::to_string(47.0 + i * 0.001) + " lon=" + std::to_string(8.0 + i * 0.002) +
           " time=" + std::to_string(start + i) + " alt=400 distance=" + std::to_string(i * 10) +
           " hr=" + std::to_string(120 + i) + " cadence=80" + extra + "\n";
  }
  return out;
}

class GarminDownloadTest : public GarminTest {
 protected:
  // Opens the device of this description and downloads.
  bool Download(const std::string& description, CGarminData& data, IGarminDownloadSink* sink = nullptr) {
    device_ = Device(description);
    if (!data.OpenDevice()) return false;
    return data.DownloadRuns(sink);
  }
  std::shared_ptr<CGarminDeviceModel> device_;
};

TEST_F(GarminDownloadTest, RunsLapsAndTracksOfATypicalDevice) {
  std::string d = kGarminHeader;
  d += "run track=0 first=0 last=1\n";
  d += "run track=0xFFFF first=2 last=2\n";
  d += "lap number=0x10000 start=600000000 time=60000 distance=1000 begin=47,8 end=47.01,8.02 calories=50 hr=130/150 cadence=85\n";
  d += "lap number=1 start=600000600 time=60000 distance=1000 calories=60 hr=140/160 cadence=86\n";
  d += "lap number=2 start=600100000 time=30000 distance=500 calories=20 cadence=255\n";
  d += "header index=0\n";
  d += "point lat=nofix lon=nofix time=599999999 hr=0\n";
  d += Points(17, 600000000);
  d += "point lat=47.5 lon=8.5 time=600000100 alt=1.0e25 hr=100\n";
  d += "point lat=nofix lon=nofix time=600000101\n";
  d += "header index=7\n";
  d += Points(5, 600200000);
  CGarminData data;
  RecordingSink sink;
  ASSERT_TRUE(Download(d, data, &sink));

  // The three commands, 14-byte packets of type 20, id 10 and two data bytes.
  std::vector<int> commands;
  for (const auto& w : device_->HostWrites()) {
    if (w.size() == 14 && w[0] == 20 && w[4] == 10 && w[8] == 2) commands.push_back(w[12] | (w[13] << 8));
  }
  EXPECT_EQ(commands, (std::vector<int>{450, 117, 6}));

  ASSERT_EQ(data.m_arrRuns.size(), 2u);
  const SGARMINRUN& a = data.m_arrRuns[0];
  const SGARMINRUN& b = data.m_arrRuns[1];
  EXPECT_EQ(a.firstLap, 0);
  EXPECT_EQ(a.lastLap, 1);
  EXPECT_EQ(a.firstSample, 0);
  EXPECT_EQ(a.lastSample, 19);
  EXPECT_EQ(b.trackIndex, 0xFFFF);
  EXPECT_EQ(b.firstLap, 2);
  EXPECT_EQ(b.lastLap, 2);
  EXPECT_LT(b.lastSample, b.firstSample);
  // The points after the header that matches no run stay outside every run.
  ASSERT_EQ(data.m_arrSamples.size(), 25u);

  // Bounds from the valid points only.
  EXPECT_FLOAT_EQ(a.minLatitude, 47.0f);
  EXPECT_FLOAT_EQ(a.maxLatitude, 47.5f);
  EXPECT_FLOAT_EQ(a.minLongitude, 8.0f);
  EXPECT_FLOAT_EQ(a.maxLongitude, 8.5f);

  // Completed: run A from its samples, run B from its lap.
  EXPECT_EQ(a.startTime, 599999999 + 631065600);
  EXPECT_EQ(a.calories, 110);
  EXPECT_EQ(a.totalTime, 120000u);
  EXPECT_EQ(b.startTime, 600100000 + 631065600);
  EXPECT_EQ(b.avgHeartRate, 0);

  // Laps: the low 16 bits of the number, cadence from byte 41, 0xFF as 0.
  EXPECT_EQ(data.m_arrLaps[0].lapNumber, 0);
  EXPECT_EQ(data.m_arrLaps[0].avgCadence, 85);
  EXPECT_EQ(data.m_arrLaps[1].avgCadence, 86);
  EXPECT_EQ(data.m_arrLaps[2].avgCadence, 0);
  EXPECT_EQ(data.m_arrLaps[0].avgHeartRate, 130);
  EXPECT_EQ(data.m_arrLaps[0].maxHeartRate, 150);
  EXPECT_NEAR(data.m_arrLaps[0].endLongitude, 8.02f, 1e-5);
  // The altitude 1.0e25 is the device's "none": no altitude, not sea level.
  EXPECT_TRUE(HasNoAltitude(data.m_arrSamples[18].altitude));
  EXPECT_EQ(data.m_arrSamples[18].heartRate, 100);
  EXPECT_EQ(data.m_arrSamples[1].altitude, 400.0f);
  EXPECT_EQ(data.m_arrSamples[1].cadence, 80);

  // Progress: the announced count, every tenth packet, then the total.
  EXPECT_EQ(sink.events, (std::vector<std::string>{"count 27", "progress 10", "progress 20", "complete 27"}));
}

TEST_F(GarminDownloadTest, DataTypes) {
  struct Case {
    const char* name;
    std::string protocols;
    std::string records;
    std::size_t runs;
    void (*check)(const CGarminData&);
  };
  const std::vector<Case> cases = {
      {"D1000 and D1010 drop a run without a track",
       "A1000 D1000 A906 D1001 A302 D311 D301",
       "run track=0xFFFFFFFF first=0 last=0\nrun track=3 first=0 last=0\nrun type=D1010 track=0xFFFFFFFF\n",
       1,
       [](const CGarminData& d) { EXPECT_EQ(d.m_arrRuns[0].trackIndex, 3); }},
      {"D1009 keeps 0xFFFF", "A1000 D1009", "run track=0xFFFF first=0 last=0\n", 1,
       [](const CGarminData& d) { EXPECT_EQ(d.m_arrRuns[0].trackIndex, 0xFFFF); }},
      {"D1001 laps take no cadence", "A1000 D1009 A906 D1001",
       "lap number=0x20003 cadence=90 calories=7\n", 0,
       [](const CGarminData& d) {
         ASSERT_EQ(d.m_arrLaps.size(), 1u);
         EXPECT_EQ(d.m_arrLaps[0].avgCadence, 0);
         EXPECT_EQ(d.m_arrLaps[0].lapNumber, 3);
         EXPECT_EQ(d.m_arrLaps[0].calories, 7);
       }},
      {"D1011 laps take the cadence", "A906 D1011", "lap cadence=91\n", 0,
       [](const CGarminData& d) { EXPECT_EQ(d.m_arrLaps[0].avgCadence, 91); }},
      {"point types take their own fields", "A1000 D1009 A302 D311 D300",
       "run track=1 first=0 last=0\nheader index=1\n"
       "point lat=10 lon=20 time=5 alt=99 hr=140\n"
       "point type=D301 lat=10 lon=20 time=6 alt=99 hr=140\n"
       "point type=D302 lat=10 lon=20 time=7 alt=99 temp=21.5 hr=140\n"
       "point type=D303 lat=10 lon=20 time=8 alt=99 hr=140 temp=3\n"
       "point type=D304 lat=10 lon=20 time=9 alt=99 distance=123 hr=140 cadence=70 temp=3\n",
       1,
       [](const CGarminData& d) {
         ASSERT_EQ(d.m_arrSamples.size(), 5u);
         // Every point declared D300 here: the device's announced type rules.
         for (const SGARMINSAMPLE& s : d.m_arrSamples) {
           EXPECT_FLOAT_EQ(s.latitude, 10.0f);
           EXPECT_TRUE(HasNoAltitude(s.altitude));
           EXPECT_EQ(s.heartRate, 0);
         }
       }},
      {"D302", "A1000 D1009 A302 D311 D302",
       "run track=1\nheader index=1\npoint lat=10 lon=20 time=7 alt=99 temp=21.5\n", 1,
       [](const CGarminData& d) {
         EXPECT_EQ(d.m_arrSamples[0].altitude, 99.0f);
         EXPECT_EQ(d.m_arrSamples[0].temperature, 21.5f);
         EXPECT_EQ(d.m_arrSamples[0].time, 7u);
       }},
      {"D303", "A1000 D1009 A302 D311 D303",
       "run track=1\nheader index=1\npoint lat=10 lon=20 time=7 alt=99 hr=141\n", 1,
       [](const CGarminData& d) {
         EXPECT_EQ(d.m_arrSamples[0].heartRate, 141);
         EXPECT_EQ(d.m_arrSamples[0].distance, 0.0f);
       }},
      {"D304", "A1000 D1009 A302 D311 D304",
       "run track=1\nheader index=1\npoint lat=10 lon=20 time=7 alt=99 distance=123 hr=142 cadence=70\n", 1,
       [](const CGarminData& d) {
         EXPECT_EQ(d.m_arrSamples[0].distance, 123.0f);
         EXPECT_EQ(d.m_arrSamples[0].heartRate, 142);
         EXPECT_EQ(d.m_arrSamples[0].cadence, 70);
         EXPECT_EQ(d.m_arrSamples[0].temperature, 0.0f);
       }},
      {"an unknown point type has no position", "A1000 D1009 A302 D311 D399",
       "run track=1\nheader index=1\npoint lat=10 lon=20 time=7 hr=142\n", 1,
       [](const CGarminData& d) {
         EXPECT_FALSE(IsValidPosition(d.m_arrSamples[0]));
         EXPECT_EQ(d.m_arrSamples[0].time, 0u);
         EXPECT_EQ(d.m_arrRuns[0].minLatitude, 0.0f);
       }},
      {"a D310 header keeps the track index", "A1000 D1009 A301 D310 D304",
       "run track=1\nrun track=2\nheader\npoint lat=10 lon=20 time=7\n", 2,
       [](const CGarminData& d) {
         // The index is still -1 from the start: no run takes the point.
         EXPECT_LT(d.m_arrRuns[0].lastSample, d.m_arrRuns[0].firstSample);
         EXPECT_LT(d.m_arrRuns[1].lastSample, d.m_arrRuns[1].firstSample);
         EXPECT_EQ(d.m_arrSamples.size(), 1u);
       }},
      {"a lap range outside the laps is emptied", "A1000 D1009 A906 D1015",
       "run track=1 first=0 last=5\nlap calories=3\n", 1,
       [](const CGarminData& d) {
         EXPECT_LT(d.m_arrRuns[0].lastLap, d.m_arrRuns[0].firstLap);
         EXPECT_EQ(d.m_arrRuns[0].calories, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGarminData data;
    ASSERT_TRUE(Download("description X\nprotocols P000 L001 " + c.protocols + "\n" + c.records, data));
    EXPECT_EQ(data.m_arrRuns.size(), c.runs);
    c.check(data);
  }
}

TEST_F(GarminDownloadTest, Failures) {
  std::string holdings = "run track=0 first=0 last=1\nlap\nlap\nlap\nheader index=0\n" + Points(3, 600000000);
  struct Case {
    const char* name;
    std::string description;
  };
  // The open takes 4 packets (session, product data and protocols); the
  // second protocol array, the run transfer (4) and two packets of the lap
  // transfer follow.
  const Case cases[] = {
      {"silence in the middle of the lap transfer", std::string(kGarminHeader) + "option stop_after=12\n" + holdings},
      {"a run record shorter than its type", std::string(kGarminHeader) + "run track=0 size=3\n"},
      {"a point record shorter than its type",
       std::string(kGarminHeader) + "run track=0\nheader index=0\npoint lat=1 lon=1 size=10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGarminData data;
    device_ = Device(c.description);
    ASSERT_TRUE(data.OpenDevice());
    EXPECT_FALSE(data.DownloadRuns(nullptr));
  }

  // A device without runs passes through all three transfers.
  CGarminData empty;
  RecordingSink sink;
  ASSERT_TRUE(Download(kGarminHeader, empty, &sink));
  EXPECT_TRUE(empty.m_arrRuns.empty());
  EXPECT_EQ(sink.events, (std::vector<std::string>{"count 0", "complete 0"}));
}

TEST_F(GarminDownloadTest, StopRequestEndsAWaitingRead) {
  // The device falls silent after the greeting; a read would wait 5 s.
  Device(std::string(kGarminHeader) + "option stop_after=5\n");
  GarminTimeouts().readMs = 5000;
  CGarminData data;
  ASSERT_TRUE(data.OpenDevice());
  SGarminPacket p;
  ASSERT_TRUE(data.ReadPacket(p));  // the second protocol array
  const auto start = std::chrono::steady_clock::now();
  std::thread stopper([&] { data.RequestStop(); });
  EXPECT_FALSE(data.ReadPacket(p));
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace

namespace {

// The description installed with the program downloads as it says.
TEST_F(GarminDownloadTest, TheInstalledSampleDevice) {
  auto model = std::make_shared<CGarminDeviceModel>();
  std::string error;
  ASSERT_TRUE(model->LoadFile(std::string(ZOLM_SOURCE_DIR) + "/data/garmin/GarminSample.txt", error)) << error;
  TestGarminModel() = model;
  CGarminData data;
  ASSERT_TRUE(data.OpenDevice());
  EXPECT_EQ(data.GetDeviceName(), "Trail Runner 305 (simulated)");
  ASSERT_TRUE(data.DownloadRuns(nullptr));
  ASSERT_EQ(data.m_arrRuns.size(), 2u);
  const SGARMINRUN& first = data.m_arrRuns[0];
  const SGARMINRUN& second = data.m_arrRuns[1];
  EXPECT_EQ(first.lastLap - first.firstLap, 1);
  EXPECT_EQ(second.lastLap - second.firstLap, 0);
  EXPECT_GE(first.lastSample - first.firstSample + 1, 200);
  EXPECT_GT(first.avgHeartRate, 100);
  EXPECT_EQ(second.avgHeartRate, 0);
  EXPECT_GT(second.startTime, first.startTime);
  EXPECT_NE(first.minLatitude, 0.0f);
}

}  // namespace
