#include "core/gui/WorkerChannel.h"

#include <wx/app.h>

#include <atomic>
#include <future>
#include <mutex>
#include <system_error>

#include "core/system/TraceLog.h"

namespace {
std::atomic<bool> g_failStart{false};
}  // namespace

// What the worker and the UI callbacks share; it outlives the channel while
// callbacks queued on the UI thread still refer to it.
struct CWorkerChannel::State {
  // UI thread only.
  bool open = true;
  QuestionHandler handler;

  // Shared with the worker, under mutex.
  std::mutex mutex;
  bool closing = false;
  std::shared_ptr<std::promise<int>> pendingAnswer;

  // Answers the pending question once; later answers to it are dropped.
  void Answer(const std::shared_ptr<std::promise<int>>& promise, int answer) {
    std::lock_guard lock(mutex);
    if (pendingAnswer != promise || !promise) return;
    pendingAnswer.reset();
    promise->set_value(answer);
  }
};

namespace {
// Queues fn on the UI thread; the toolkit's queue is safe to use from any
// thread.
void RunOnUiThread(std::function<void()> fn) {
  if (wxTheApp != nullptr) wxTheApp->CallAfter(std::move(fn));
}
}  // namespace

CWorkerChannel::CWorkerChannel() : m_state(std::make_shared<State>()) {}

CWorkerChannel::~CWorkerChannel() { Shutdown(); }

void CWorkerChannel::SetQuestionHandler(QuestionHandler handler) {
  m_state->handler = std::move(handler);
}

bool CWorkerChannel::Start(Work work, std::function<void()> finished) {
  if (m_thread.joinable() || g_failStart) return false;
  // A fresh state: notices still queued from an earlier worker stay dropped.
  auto state = std::make_shared<State>();
  state->handler = m_state->handler;
  m_state = std::move(state);
  try {
    m_thread = std::thread([this, work = std::move(work), finished = std::move(finished)] {
      RunTracingExceptions("CWorkerChannel worker", [&] { work(*this); });
      if (finished) Post(finished);
    });
  } catch (const std::system_error& e) {
    g_traceLog.Trace("CWorkerChannel: the worker could not start: %s\r\n", e.what());
    return false;
  }
  return true;
}

void CWorkerChannel::Join() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void CWorkerChannel::Shutdown() {
  m_state->open = false;
  std::shared_ptr<std::promise<int>> pending;
  {
    std::lock_guard lock(m_state->mutex);
    m_state->closing = true;
    pending = std::move(m_state->pendingAnswer);
  }
  if (pending) pending->set_value(IDCANCEL);
  Join();
}

int CWorkerChannel::Ask(const std::string& text, UINT type) {
  auto promise = std::make_shared<std::promise<int>>();
  std::future<int> answer = promise->get_future();
  {
    std::lock_guard lock(m_state->mutex);
    if (m_state->closing || wxTheApp == nullptr) return IDCANCEL;
    m_state->pendingAnswer = promise;
  }
  RunOnUiThread([state = m_state, promise, text, type] {
    int result = IDCANCEL;
    if (state->open && state->handler) result = state->handler(text, type);
    state->Answer(promise, result);
  });
  return answer.get();
}

void CWorkerChannel::Post(std::function<void()> notice) {
  if (!notice) return;
  RunOnUiThread([state = m_state, notice = std::move(notice)] {
    if (state->open) notice();
  });
}

void CWorkerChannel::SetStartFailureForTest(bool fail) { g_failStart = fail; }
