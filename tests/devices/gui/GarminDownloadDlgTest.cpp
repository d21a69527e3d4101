// The download dialog over the simulated device: completion, the two
// failures, and a window that never waits on the device.
#include <wx/timer.h>

#include <chrono>

#include "devices/gui/GarminDownloadDlg.h"
#include "platform/gui/WxText.h"
#include "tests/devices/GarminTestSupport.h"
#include "tests/support/GuiPump.h"

namespace {

using Clock = std::chrono::steady_clock;
using State = CGarminDownloadDlg::State;

// Describes a simulated device with two runs: the first uses laps 0 to 1, the second lap 2. Each
// track is a header and 12 points, which makes 2 * (1 + 12) = 26 track records. Heart rate is
// given for the first run's points alone.
std::string Holdings() {
  std::string d = kGarminHeader;
  d += "run track=0 first=0 last=1\nrun track=1 first=2 last=2\n";
  d += "lap start=600000000 time=60000 calories=10\nlap start=600000600 time=60000\nlap start=600100000 time=1000\n";
  d += "header index=0\n";
  for (int i = 0; i < 12; ++i) d += "point lat=47 lon=8 time=" + std::to_string(600000000 + i) + " hr=120\n";
  d += "header index=1\n";
  for (int i = 0; i < 12; ++i) d += "point lat=47 lon=8 time=" + std::to_string(600100000 + i) + "\n";
  return d;
}

// A factory that yields no transport stands for a device that is not connected.
std::unique_ptr<IGarminTransport> NoDevice() { return nullptr; }

// A device that is there but that this user may not open.
class CRefusingTransport : public IGarminTransport {
 public:
  GarminOpenResult Open() override { return GarminOpenResult::AccessDenied; }
  std::uint32_t GetPacketSize() const override { return 64; }
  // Reading and writing fail as well, so a download that went on after the refused open would get
  // no data.
  bool Write(const std::uint8_t*, std::size_t) override { return false; }
  int Read(GarminPipe, std::uint8_t*, std::size_t, int) override { return kGarminReadFailed; }
  void Close() override {}
  std::string LastError() const override { return "libusb_open: LIBUSB_ERROR_ACCESS"; }
};
std::unique_ptr<IGarminTransport> Refusing() { return std::make_unique<CRefusingTransport>(); }

// Keeps the dialog and the data it fills. The dialog works from a pointer to data_, so it has to
// go before the fixture does.
class GarminDownloadDlgTest : public GarminTest {
 protected:
  // Destroy puts off the deletion of a top-level window, so the yield handles what is pending
  // before the base class takes its own set-up down.
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    dlg_ = nullptr;
    wxYield();
    GarminTest::TearDown();
  }
  // Showing the dialog is enough to start the download; no button is pressed. The simulated device
  // or the factory must therefore be set before this call.
  void Open() {
    dlg_ = new CGarminDownloadDlg(&data_, nullptr);
    dlg_->Show();
  }
  // Events have to be pumped while waiting, because the worker's results reach the dialog through
  // its event queue. False means that the state was not reached within the limit.
  bool WaitFor(State state) {
    return PumpUntil([&] { return dlg_->GetState() == state; }, kWorkLimit);
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }

  CGarminData data_;
  CGarminDownloadDlg* dlg_ = nullptr;
};

TEST_F(GarminDownloadDlgTest, CompletesAndEndsWithOk) {
  // The device is described first, since Open already begins to talk to it.
  Device(Holdings());
  Open();
  EXPECT_FALSE(dlg_->m_btnRetry->IsEnabled());
  EXPECT_TRUE(dlg_->m_btnCancel->IsEnabled());
  ASSERT_TRUE(WaitFor(State::Done));
  EXPECT_EQ(dlg_->GetReturnCode(), IDOK);
  // By the time the dialog reads Done, the worker has ended and the device is closed, so the
  // caller can use the data without either.
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_FALSE(data_.IsDeviceOpen());
  EXPECT_EQ(FromWx(dlg_->m_wndStatus->GetLabel()), "Trail Runner 305");
  // The range is the announced record count; the bar ends full.
  EXPECT_EQ(dlg_->m_wndProgress->GetRange(), 26);
  // 26 is the two track headers plus the 24 points; runs and laps are not part of the range.
  EXPECT_EQ(dlg_->m_wndProgress->GetValue(), 26);
  ASSERT_EQ(data_.m_arrRuns.size(), 2u);
  // Device times count from 31 December 1989 UTC, which is 631065600 in Unix time. The start is
  // thus stored as 600000000 + 631065600 = 1231065600.
  EXPECT_EQ(data_.m_arrRuns[0].startTime, 600000000 + 631065600);
  // All 12 points of the first run carry 120, so their average is 120 too.
  EXPECT_EQ(data_.m_arrRuns[0].avgHeartRate, 120);
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(ui().waitCursorDepth, 0);
}

TEST_F(GarminDownloadDlgTest, TheStatusLineShowsTheDevicesWholeDescription) {
  struct Case {
    const char* description;
    bool widens;
  };
  const Case cases[] = {
      {"Trail Runner 305", false},
      {"Trail Runner 305 Software Version 3.10 with the heart rate belt and foot pod", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::string device = Holdings();
    // 16 is the length of "Trail Runner 305", so the whole name is swapped and the rest of the
    // description stays as it was.
    device.replace(device.find("Trail Runner 305"), 16, c.description);
    Device(device);
    Open();
    // Taken right after showing, before the device's description arrives, so it is the width the
    // dialog has without it.
    const int designed = dlg_->GetSize().x;
    ASSERT_TRUE(WaitFor(State::Done));
    EXPECT_EQ(FromWx(dlg_->m_wndStatus->GetLabel()), c.description);
    const wxRect status = dlg_->m_wndStatus->GetRect();
    // The label must be at least as wide as its text and still end inside the window. The dialog
    // may grow for that, but the short name must leave its width alone.
    EXPECT_GE(status.width, dlg_->m_wndStatus->GetTextExtent(dlg_->m_wndStatus->GetLabel()).x);
    EXPECT_LE(status.GetRight(), dlg_->GetClientSize().x);
    EXPECT_EQ(dlg_->GetSize().x > designed, c.widens);
    dlg_->Destroy();
    dlg_ = nullptr;
  }
}

TEST_F(GarminDownloadDlgTest, NoDeviceOffersRetryAndCancel) {
  // The factory is replaced before Open, and the answer queued, because the error box appears
  // while WaitFor pumps events.
  SetGarminTransportFactoryForTest(&NoDevice);
  ui().QueueAnswer(IDOK);
  Open();
  ASSERT_TRUE(WaitFor(State::NotConnected));
  EXPECT_EQ(Boxes(), std::vector<std::string>{kGarminConnectText});
  EXPECT_EQ(FromWx(dlg_->m_wndStatus->GetLabel()), kGarminConnectText);  // no longer "Connecting..."
  EXPECT_TRUE(dlg_->m_btnRetry->IsEnabled());
  EXPECT_TRUE(dlg_->m_btnCancel->IsEnabled());
  EXPECT_EQ(ui().waitCursorDepth, 0);

  // Retry with the device now there.
  SetGarminTransportFactoryForTest(&MakeTestGarminTransport);
  Device(Holdings());
  // The same dialog starts over: the state goes from NotConnected to Done without a new window,
  // and the return code becomes IDOK.
  dlg_->OnRetry();
  ASSERT_TRUE(WaitFor(State::Done));
  EXPECT_EQ(dlg_->GetReturnCode(), IDOK);
}

TEST_F(GarminDownloadDlgTest, AccessRefusedSaysSo) {
  SetGarminTransportFactoryForTest(&Refusing);
  ui().QueueAnswer(IDOK);
  Open();
  ASSERT_TRUE(WaitFor(State::NotConnected));
  // A refused device ends in the same state as a missing one; the sentence added to the text is
  // what tells the user the difference.
  EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kGarminConnectText) + kGarminAccessText});
  dlg_->OnCancel();
  EXPECT_EQ(dlg_->GetReturnCode(), IDCANCEL);
}

TEST_F(GarminDownloadDlgTest, FailuresShowTheErrorAndOnlyCancelRemains) {
  struct Case {
    const char* name;
    std::string description;
  };
  const Case cases[] = {
      {"silence in the lap transfer", Holdings() + "option stop_after=12\n"},
      {"a run record shorter than its type", std::string(kGarminHeader) + "run track=0 size=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the count of 1 below refers to this download alone.
    ui().boxes.clear();
    Device(c.description);
    ui().QueueAnswer(IDOK);
    Open();
    ASSERT_TRUE(WaitFor(State::Failed));
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, kGarminErrorText);
    // The box may carry further flags, such as its buttons, so the icon is picked out with a mask.
    EXPECT_NE(ui().boxes[0].flags & MB_ICONERROR, 0u);
    EXPECT_EQ(kGarminFailedStatus, FromWx(dlg_->m_wndStatus->GetLabel()));
    // Unlike NotConnected, a download that failed midway offers no retry.
    EXPECT_FALSE(dlg_->m_btnRetry->IsEnabled());
    EXPECT_TRUE(dlg_->m_btnCancel->IsEnabled());
    dlg_->OnCancel();
    EXPECT_EQ(dlg_->GetReturnCode(), IDCANCEL);
    EXPECT_FALSE(data_.IsDeviceOpen());
    dlg_->Destroy();
    dlg_ = nullptr;
  }
}

TEST_F(GarminDownloadDlgTest, TheWindowNeverWaitsAndCancelEndsAtOnce) {
  GarminTimeouts() = SGarminTimeouts{50, 2000, 8000};
  // Each packet comes 100 ms after the one before.
  for (State cancelIn : {State::Connecting, State::Downloading}) {
    SCOPED_TRACE(static_cast<int>(cancelIn));
    Device(Holdings() + "option delay_ms=100\n");
    Open();
    int ticks = 0;
    // The timer belongs to the dialog and fires in the same event loop, so its ticks stop if the
    // window is ever held up by the device.
    wxTimer timer(dlg_);
    dlg_->Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(20);
    ASSERT_TRUE(WaitFor(cancelIn));
    // Two moments to cancel: with 10 of the 26 records in, or while still connecting, after 5
    // ticks of 20 ms, about 100 ms.
    if (cancelIn == State::Downloading) {
      // Well into the track transfer.
      ASSERT_TRUE(PumpUntil([&] { return dlg_->m_wndProgress->GetValue() >= 10; }, kWorkLimit));
    } else {
      ASSERT_TRUE(PumpUntil([&] { return ticks >= 5; }));
    }
    EXPECT_GE(ticks, 5);
    const auto start = Clock::now();
    dlg_->OnCancel();
    // With packets 100 ms apart, waiting for the 16 records still to come would take well over
    // this limit, so OnCancel must break off the transfer.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    timer.Stop();
    EXPECT_EQ(dlg_->GetReturnCode(), IDCANCEL);
    // Checked with no pumping in between: the worker has ended and the device is closed when
    // OnCancel returns.
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    EXPECT_FALSE(data_.IsDeviceOpen());
    EXPECT_EQ(ui().waitCursorDepth, 0);
    // Events the worker queued before it stopped never reach the dialog.
    dlg_->Destroy();
    dlg_ = nullptr;
    // Gives events still in the queue their chance to arrive after Destroy, before the next pass.
    wxYield();
  }
}

}  // namespace
