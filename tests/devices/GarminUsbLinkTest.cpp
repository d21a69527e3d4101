// The GPS device's USB link with its own code (platform/GarminUsbTransport.cpp)
// over a scripted device behind the libusb calls it makes: the bus lists the
// device with its descriptors, the open and claim answer as the test says,
// bulk and interrupt transfers reach the simulated device, and the device
// can be unplugged after a number of transfers. What the link opened it
// closes again, whatever failed.
#include <fstream>
#include <functional>

#include "tests/devices/GarminTestSupport.h"

#if defined(ZOLM_HAVE_LIBUSB)

#include "platform/GarminUsbCalls.h"

namespace {

class CScriptedUsbBus {
 public:
  std::shared_ptr<CGarminDeviceModel> model;
  bool plugged = true;
  int openAnswer = 0;   // what libusb_open answers (0: opened)
  int claimAnswer = 0;  // what libusb_claim_interface answers
  bool bulkOut = true;  // whether the interface has its bulk OUT endpoint
  int transfersLeft = -1;  // the device is unplugged after this many (-1: never)
  int transfers = 0;       // transfers made while plugged
  int contexts = 0, handles = 0, claims = 0, lists = 0, configs = 0;  // opened and not yet closed

  CScriptedUsbBus() {
    s_bus = this;
    SetGarminUsbCallsForTest(&kCalls);
  }
  ~CScriptedUsbBus() {
    SetGarminUsbCallsForTest(nullptr);
    s_bus = nullptr;
  }
  bool AllClosed() const { return contexts == 0 && handles == 0 && claims == 0 && lists == 0 && configs == 0; }

 private:
  static inline CScriptedUsbBus* s_bus = nullptr;
  int m_token = 0;  // the device's, the context's and the handle's address

  static libusb_device* Device() { return reinterpret_cast<libusb_device*>(&s_bus->m_token); }
  static int Init(libusb_context** context) {
    ++s_bus->contexts;
    *context = reinterpret_cast<libusb_context*>(&s_bus->m_token);
    return 0;
  }
  static void Exit(libusb_context*) { --s_bus->contexts; }
  static ssize_t GetDeviceList(libusb_context*, libusb_device*** list) {
    ++s_bus->lists;
    *list = new libusb_device* [2] { s_bus->plugged ? Device() : nullptr, nullptr };
    return s_bus->plugged ? 1 : 0;
  }
  static void FreeDeviceList(libusb_device** list, int) {
    --s_bus->lists;
    delete[] list;
  }
  static int GetDeviceDescriptor(libusb_device*, libusb_device_descriptor* descriptor) {
    *descriptor = {};
    descriptor->idVendor = 0x091E;
    descriptor->idProduct = 0x0003;
    return 0;
  }
  static int Open(libusb_device*, libusb_device_handle** handle) {
    if (s_bus->openAnswer != 0) return s_bus->openAnswer;
    ++s_bus->handles;
    *handle = reinterpret_cast<libusb_device_handle*>(&s_bus->m_token);
    return 0;
  }
  static void Close(libusb_device_handle*) { --s_bus->handles; }
  static int AutoDetach(libusb_device_handle*, int) { return 0; }
  static int Claim(libusb_device_handle*, int) {
    if (s_bus->claimAnswer != 0) return s_bus->claimAnswer;
    ++s_bus->claims;
    return 0;
  }
  static int Release(libusb_device_handle*, int) {
    --s_bus->claims;
    return 0;
  }
  // One interface: interrupt IN 0x81, bulk IN 0x82, bulk OUT 0x03 of 64 bytes.
  static int GetConfig(libusb_device*, libusb_config_descriptor** config) {
    auto* endpoints = new libusb_endpoint_descriptor[3]{};
    endpoints[0].bEndpointAddress = 0x81;
    endpoints[0].bmAttributes = LIBUSB_TRANSFER_TYPE_INTERRUPT;
    endpoints[1].bEndpointAddress = 0x82;
    endpoints[1].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    endpoints[2].bEndpointAddress = 0x03;
    endpoints[2].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    endpoints[2].wMaxPacketSize = 64;
    auto* alt = new libusb_interface_descriptor{};
    alt->bNumEndpoints = s_bus->bulkOut ? 3 : 2;
    alt->endpoint = endpoints;
    auto* interface = new libusb_interface{};
    interface->altsetting = alt;
    interface->num_altsetting = 1;
    auto* c = new libusb_config_descriptor{};
    c->bNumInterfaces = 1;
    c->interface = interface;
    *config = c;
    ++s_bus->configs;
    return 0;
  }
  static void FreeConfig(libusb_config_descriptor* config) {
    --s_bus->configs;
    delete[] config->interface->altsetting->endpoint;
    delete config->interface->altsetting;
    delete config->interface;
    delete config;
  }
  static int Transfer(GarminPipe pipe, unsigned char endpoint, unsigned char* data, int length, int* transferred,
                      unsigned timeout) {
    *transferred = 0;
    if (s_bus->transfersLeft == 0) s_bus->plugged = false;
    if (!s_bus->plugged) return LIBUSB_ERROR_NO_DEVICE;
    if (s_bus->transfersLeft > 0) --s_bus->transfersLeft;
    ++s_bus->transfers;
    if ((endpoint & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT) {
      s_bus->model->HostWrite(data, static_cast<std::size_t>(length));
      *transferred = length;
      return 0;
    }
    const int n = s_bus->model->Read(pipe, data, static_cast<std::size_t>(length), static_cast<int>(timeout));
    if (n == kGarminReadTimedOut) return LIBUSB_ERROR_TIMEOUT;
    if (n < 0) return LIBUSB_ERROR_IO;
    *transferred = n;
    return 0;
  }
  static int Bulk(libusb_device_handle*, unsigned char endpoint, unsigned char* data, int length, int* transferred,
                  unsigned timeout) {
    EXPECT_TRUE(endpoint == 0x82 || endpoint == 0x03) << int{endpoint};
    return Transfer(GarminPipe::Bulk, endpoint, data, length, transferred, timeout);
  }
  static int Interrupt(libusb_device_handle*, unsigned char endpoint, unsigned char* data, int length,
                       int* transferred, unsigned timeout) {
    EXPECT_EQ(0x81, endpoint);
    return Transfer(GarminPipe::Interrupt, endpoint, data, length, transferred, timeout);
  }

  static constexpr SGarminUsbCalls kCalls = {Init,  Exit,       GetDeviceList, FreeDeviceList, GetDeviceDescriptor,
                                             Open,  Close,      AutoDetach,    Claim,          Release,
                                             GetConfig, FreeConfig, Bulk,      Interrupt};
};

// The sample device installed with the program (two runs), without its
// pause between packets.
std::shared_ptr<CGarminDeviceModel> SampleDevice() {
  std::ifstream in(std::string(ZOLM_SOURCE_DIR) + "/data/garmin/GarminSample.txt");
  std::string text, line;
  while (std::getline(in, line))
    if (line.rfind("option delay_ms", 0) != 0) text += line + "\n";
  auto model = std::make_shared<CGarminDeviceModel>();
  std::string error;
  EXPECT_TRUE(model->Parse(text, error)) << error;
  return model;
}

class GarminUsbLinkTest : public GarminTest {
 protected:
  void SetUp() override {
    GarminTest::SetUp();
    SetGarminTransportFactoryForTest(&CreateUsbGarminTransport);
    bus_.model = SampleDevice();
  }
  CScriptedUsbBus bus_;
};

TEST_F(GarminUsbLinkTest, DownloadsTwoRunsAndClosesWhatItOpened) {
  {
    CGarminData data;
    ASSERT_TRUE(data.OpenDevice());
    EXPECT_EQ(data.GetDeviceName(), "Trail Runner 305 (simulated)");
    EXPECT_EQ(64u, data.m_nPacketSize);
    ASSERT_TRUE(data.DownloadRuns(nullptr));
    EXPECT_EQ(2u, data.m_arrRuns.size());
    EXPECT_FALSE(data.m_arrSamples.empty());
    data.CloseDevice();
  }
  EXPECT_TRUE(bus_.AllClosed());
  EXPECT_FALSE(bus_.model->HostWrites().empty());
}

TEST_F(GarminUsbLinkTest, OpenFailuresSayWhatTheUserMeets) {
  struct Case {
    const char* name;
    std::function<void(CScriptedUsbBus&)> set;
    GarminOpenResult result;
  } cases[] = {
      {"no device on the bus", [](CScriptedUsbBus& b) { b.plugged = false; }, GarminOpenResult::NoDevice},
      {"the device may not be opened by this user",
       [](CScriptedUsbBus& b) { b.openAnswer = LIBUSB_ERROR_ACCESS; }, GarminOpenResult::AccessDenied},
      {"its interface may not be claimed", [](CScriptedUsbBus& b) { b.claimAnswer = LIBUSB_ERROR_ACCESS; },
       GarminOpenResult::AccessDenied},
      {"the interface is busy", [](CScriptedUsbBus& b) { b.claimAnswer = LIBUSB_ERROR_BUSY; },
       GarminOpenResult::Failed},
      {"an endpoint is missing", [](CScriptedUsbBus& b) { b.bulkOut = false; }, GarminOpenResult::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptedUsbBus& bus = bus_;
    bus.plugged = true;
    bus.openAnswer = bus.claimAnswer = 0;
    bus.bulkOut = true;
    c.set(bus);
    CGarminData data;
    EXPECT_FALSE(data.OpenDevice());
    EXPECT_EQ(c.result, data.GetOpenResult());
    EXPECT_FALSE(data.IsDeviceOpen());
    EXPECT_TRUE(bus.AllClosed());
  }
}

// Unplugged in the middle of the download: the download fails, wherever it
// was, and the link closes what it had opened.
TEST_F(GarminUsbLinkTest, ADeviceUnpluggedDuringTheDownloadFailsIt) {
  auto fresh = [this] {
    bus_.model = SampleDevice();
    bus_.plugged = true;
    bus_.transfersLeft = -1;
  };
  // The transfers of a whole download, counted on a device left plugged.
  int whole = 0;
  {
    fresh();
    CGarminData data;
    ASSERT_TRUE(data.OpenDevice());
    bus_.transfers = 0;
    ASSERT_TRUE(data.DownloadRuns(nullptr));
    whole = bus_.transfers;
  }
  ASSERT_GT(whole, 8);
  for (int transfers : {1, whole / 4, whole / 2, whole - 2}) {
    SCOPED_TRACE(transfers);
    fresh();
    {
      CGarminData data;
      ASSERT_TRUE(data.OpenDevice());
      bus_.transfersLeft = transfers;
      EXPECT_FALSE(data.DownloadRuns(nullptr));
      data.CloseDevice();
    }
    EXPECT_FALSE(bus_.plugged);
    EXPECT_TRUE(bus_.AllClosed());
  }
}

}  // namespace

#endif
