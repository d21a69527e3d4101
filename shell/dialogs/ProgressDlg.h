// The progress dialog of the HRB-to-HRM file conversion: the conversion runs
// on a worker thread that reports its progress, asks its questions through
// the dialog and stops when the user cancels.
#pragma once

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <atomic>
#include <functional>
#include <string>

#include "controls/DialogEx.h"
#include "core/gui/WorkerChannel.h"

class CProgressDlg;

// The job the opener hands to the dialog and the dialog to its worker.
struct SProgressJob {
  CProgressDlg* pDlg = nullptr;  // written by the dialog's constructor
  void* pFileChooser = nullptr;  // the conversion's file chooser: output folder and files
  int nMin = 0;                  // progress range: 0 ...
  int nMax = 0;                  // ... the number of selected files
};

// The routine the worker thread runs with the job.
using ProgressWorkerProc = std::function<void(SProgressJob& job)>;

class CProgressDlg : public CDialogEx {
 public:
  enum { IDD = 326 };
  static constexpr int kIdText = 1522;
  static constexpr int kIdProgress = 1268;
  static constexpr int kIdCancel = 1523;

  CProgressDlg(SProgressJob& job, ProgressWorkerProc worker, wxWindow* parent);
  // Tells a worker still running to stop and waits for it.
  ~CProgressDlg() override;

  // Starts the worker; when it cannot start, says so and closes with
  // IDCANCEL.
  bool OnInitDialog() override;

  // --- for the worker (any thread) ---
  // 1 until the user cancelled.
  int IsRunning() const { return m_bRunning.load(); }
  void SetProgressRange(int lower, int upper);
  void SetProgressPos(int pos);
  // Shows a message box on the dialog's thread and returns its answer.
  int AskUser(const std::string& text, UINT type);
  // The worker's end notice; the dialog also notices the worker's return by
  // itself.
  void PostEnd();

  // --- UI thread ---
  // Cancel, Esc and the close box: only tell the worker to stop.
  void OnCancel();

  wxStaticText* m_wndText = nullptr;
  wxGauge* m_wndProgress = nullptr;
  wxButton* m_wndCancel = nullptr;

 private:
  void OnWorkerEnd();

  SProgressJob& m_job;
  ProgressWorkerProc m_worker;
  std::atomic<int> m_bRunning{1};
  bool m_bEnded = false;
  int m_nLower = 0;  // the range's lower end, on the UI thread
  CWorkerChannel m_channel;
};
