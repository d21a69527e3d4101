// A worker thread and its line to the UI thread. The worker asks questions
// that the UI thread answers (the worker waits for the answer) and posts
// notices and progress that the UI thread runs later. Message boxes and
// windows are touched only on the UI thread.
//
// The UI thread owns the channel: it starts the worker, answers through the
// question handler, and joins the worker before the channel goes. A thread
// is never killed: a worker that should stop is told so by its own flag.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/WinTypes.h"

class CWorkerChannel {
 public:
  // Answers a question on the UI thread: text and MB_* type in, ID* out.
  using QuestionHandler = std::function<int(const std::string& text, UINT type)>;
  using Work = std::function<void(CWorkerChannel& channel)>;

  CWorkerChannel();
  // Shuts the channel down and joins the worker.
  ~CWorkerChannel();
  CWorkerChannel(const CWorkerChannel&) = delete;
  CWorkerChannel& operator=(const CWorkerChannel&) = delete;

  // --- UI thread ---
  void SetQuestionHandler(QuestionHandler handler);
  // Runs work on a new thread; when work returns, finished (if any) runs on
  // the UI thread. False when the thread could not be started (nothing runs
  // then), also while an earlier worker has not been joined.
  bool Start(Work work, std::function<void()> finished = {});
  // Waits for the worker to return; nothing when none runs. A worker that
  // may still ask a question needs Shutdown instead: the UI thread cannot
  // answer while it waits here.
  void Join();
  // Stops delivering to the UI: notices not yet run are dropped, a pending
  // question and every later one is answered IDCANCEL. Then joins.
  void Shutdown();

  // --- worker thread ---
  // Shows the question on the UI thread and waits for its answer; IDCANCEL
  // once the channel is shut down or without a question handler.
  int Ask(const std::string& text, UINT type);
  // Runs notice on the UI thread later (dropped after Shutdown).
  void Post(std::function<void()> notice);

  // Tests: make the next starts fail as if the system had no thread left.
  static void SetStartFailureForTest(bool fail);

 private:
  struct State;
  std::shared_ptr<State> m_state;
  std::thread m_thread;
};
