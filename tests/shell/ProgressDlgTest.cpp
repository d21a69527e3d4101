// The conversion progress dialog with a scripted worker: what it shows,
// the gauge, a question answered on the UI thread, cancelling, the result,
// and a worker that cannot start.
#include <gtest/gtest.h>
#include <wx/thread.h>

#include <atomic>
#include <future>
#include <string>

#include "core/gui/WorkerChannel.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/ProgressDlg.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Answers as the test responder does and notes on which thread each box was
// asked for.
class CThreadCheckingUi : public CTestUi {
 public:
  int MessageBox(const std::string& text, const std::string& caption, UINT flags,
                 void* owner) override {
    onMainThread.push_back(wxIsMainThread());
    return CTestUi::MessageBox(text, caption, flags, owner);
  }
  std::vector<bool> onMainThread;
};

class ProgressDlgTest : public ZolmTest {
 protected:
  void TearDown() override {
    release_.set_value();  // a worker still waiting goes on
    if (dlg_) dlg_->Destroy();
    wxYield();
    CWorkerChannel::SetStartFailureForTest(false);
    ZolmTest::TearDown();
  }

  // Opens the dialog as the program does (without a modal loop).
  void Open(ProgressWorkerProc worker) {
    job_.nMax = 3;
    dlg_ = new CProgressDlg(job_, std::move(worker), nullptr);
    dlg_->Show();
  }
  // The worker waits here until the test lets it go on.
  void WaitForRelease() { released_.wait(); }
  bool Closed() { return !dlg_->IsShown(); }

  SProgressJob job_;
  CProgressDlg* dlg_ = nullptr;
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
};

TEST_F(ProgressDlgTest, ShowsCaptionTextAndTheWorkersProgress) {
  std::atomic<bool> sawDialog{false};
  Open([&](SProgressJob& job) {
    sawDialog = job.pDlg != nullptr;
    job.pDlg->SetProgressRange(0, job.nMax);
    job.pDlg->SetProgressPos(1);
    job.pDlg->SetProgressPos(2);
    WaitForRelease();
    job.pDlg->SetProgressPos(3);
    job.pDlg->PostEnd();
  });
  EXPECT_EQ(dlg_, job_.pDlg);
  EXPECT_EQ("HRB-to-HRM Conversion", FromWx(dlg_->GetTitle()));
  EXPECT_EQ("Converting the files, please wait...", FromWx(dlg_->m_wndText->GetLabel()));
  EXPECT_EQ("Cancel", FromWx(dlg_->m_wndCancel->GetLabel()));

  ASSERT_TRUE(PumpUntil([&] { return dlg_->m_wndProgress->GetValue() == 2; }, kWorkLimit));
  EXPECT_EQ(3, dlg_->m_wndProgress->GetRange());
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(dlg_->IsShown());

  release_.set_value();
  release_ = std::promise<void>();
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }, kWorkLimit));
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(3, dlg_->m_wndProgress->GetValue());
}

TEST_F(ProgressDlgTest, AQuestionIsShownOnTheUiThreadAndItsAnswerReachesTheWorker) {
  CThreadCheckingUi checking;
  SetUiService(&checking);
  checking.QueueAnswer(IDNO);
  checking.QueueAnswer(IDYES);
  std::vector<int> answers;
  Open([&](SProgressJob& job) {
    answers.push_back(job.pDlg->AskUser("The file a.hrm exists. Overwrite it?", MB_YESNO));
    answers.push_back(job.pDlg->AskUser("Second?", MB_YESNOCANCEL | MB_ICONQUESTION));
  });
  const bool closed = PumpUntil([&] { return Closed(); }, kWorkLimit);
  SetUiService(&ui());
  ASSERT_TRUE(closed);
  EXPECT_EQ((std::vector<int>{IDNO, IDYES}), answers);
  ASSERT_EQ(2u, checking.boxes.size());
  EXPECT_EQ("The file a.hrm exists. Overwrite it?", checking.boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO), checking.boxes[0].flags);
  EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION), checking.boxes[1].flags);
  EXPECT_EQ((std::vector<bool>{true, true}), checking.onMainThread);
  // The worker's return is its end notice too.
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
}

TEST_F(ProgressDlgTest, CancelEscAndTheCloseBoxOnlyStopTheWorker) {
  std::atomic<int> filesDone{0};
  std::atomic<bool> stopped{false};
  Open([&](SProgressJob& job) {
    while (job.pDlg->IsRunning()) {
      ++filesDone;
      wxMilliSleep(5);
    }
    stopped = true;
    WaitForRelease();  // the current file is still being finished
    job.pDlg->PostEnd();
  });
  ASSERT_TRUE(PumpUntil([&] { return filesDone > 0; }, kWorkLimit));

  // The close box is refused; Esc presses Cancel; Cancel clears the flag.
  EXPECT_FALSE(dlg_->Close());
  EXPECT_EQ(CProgressDlg::kIdCancel, dlg_->GetEscapeId());
  ASSERT_TRUE(PumpUntil([&] { return stopped.load(); }, kWorkLimit));
  EXPECT_EQ(0, dlg_->IsRunning());
  for (int i = 0; i < 5; ++i) wxYield();
  EXPECT_TRUE(dlg_->IsShown());  // until the worker reports its end

  release_.set_value();
  release_ = std::promise<void>();
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }, kWorkLimit));
  EXPECT_EQ(IDCANCEL, dlg_->GetReturnCode());
}

TEST_F(ProgressDlgTest, TheCancelButtonStopsTheWorkerAndTheResultIsCancel) {
  Open([&](SProgressJob& job) {
    while (job.pDlg->IsRunning()) wxMilliSleep(5);
  });
  wxCommandEvent click(wxEVT_BUTTON, CProgressDlg::kIdCancel);
  click.SetEventObject(dlg_->m_wndCancel);
  dlg_->m_wndCancel->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }, kWorkLimit));
  EXPECT_EQ(IDCANCEL, dlg_->GetReturnCode());
}

TEST_F(ProgressDlgTest, EscPressesCancel) {
  Open([&](SProgressJob& job) {
    while (job.pDlg->IsRunning()) wxMilliSleep(5);
  });
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(dlg_);
  dlg_->ProcessWindowEvent(esc);
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }, kWorkLimit));
  EXPECT_EQ(IDCANCEL, dlg_->GetReturnCode());
}

TEST_F(ProgressDlgTest, AQuestionAfterTheEndNoticeIsCancelledAndTheDialogCloses) {
  std::atomic<int> answer{0};
  Open([&](SProgressJob& job) {
    job.pDlg->PostEnd();
    answer = job.pDlg->AskUser("Asked on the way out", MB_YESNO);
  });
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }, kWorkLimit));
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(IDCANCEL, answer.load());  // the worker has been joined
  for (int i = 0; i < 5; ++i) wxYield();
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(ProgressDlgTest, AWorkerThatCannotStartIsReportedAndCancels) {
  CWorkerChannel::SetStartFailureForTest(true);
  bool ran = false;
  ui().QueueAnswer(IDOK);
  Open([&](SProgressJob&) { ran = true; });
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }, kWorkLimit));
  EXPECT_FALSE(ran);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The conversion could not be done due to an unexpected system error.", ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui().boxes[0].flags & MB_ICONMASK);
  EXPECT_EQ(IDCANCEL, dlg_->GetReturnCode());
}

TEST_F(ProgressDlgTest, ClosingTheDialogWhileTheWorkerWaitsForAnAnswerEndsTheWorker) {
  std::atomic<int> answer{0};
  std::atomic<bool> asking{false};
  Open([&](SProgressJob& job) {
    asking = true;
    answer = job.pDlg->AskUser("Never shown", MB_YESNO);
  });
  // Wait without running the UI's queue, which would show the question.
  while (!asking) wxMilliSleep(1);
  // The question is queued (or about to be) but not shown: the dialog goes first.
  delete dlg_;  // joins the worker
  dlg_ = nullptr;
  EXPECT_EQ(IDCANCEL, answer.load());
  for (int i = 0; i < 5; ++i) wxYield();  // the queued question is dropped
  EXPECT_TRUE(ui().boxes.empty());
}

}  // namespace
