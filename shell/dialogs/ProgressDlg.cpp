/*
 * Runs a conversion on a worker thread while the dialog shows its progress. The worker's calls for
 * range, position and end are posted through the channel, so the controls are touched on the UI
 * thread. Cancelling just clears m_bRunning, which the worker has to poll through IsRunning; the
 * dialog closes later, in OnWorkerEnd.
 */
#include "shell/dialogs/ProgressDlg.h"

#include <wx/sizer.h>

#include <algorithm>

#include "platform/UiService.h"

CProgressDlg::CProgressDlg(SProgressJob& job, ProgressWorkerProc worker, wxWindow* parent)
    : CDialogEx(IDD, parent, "HRB-to-HRM Conversion", wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_job(job),
      m_worker(std::move(worker)) {
  // The job is held by reference and must outlive the dialog.
  m_job.pDlg = this;

  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndText = new wxStaticText(this, kIdText, "Converting the files, please wait...");
  top->Add(m_wndText, 0, wxALL, 10);
  m_wndProgress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxSize(300, -1));
  top->Add(m_wndProgress, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  m_wndCancel = new wxButton(this, kIdCancel, "Cancel");
  top->Add(m_wndCancel, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  SetEscapeId(kIdCancel);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, kIdCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // The window has to stay until the worker has ended, so closing becomes a request to stop.
    if (event.CanVeto()) event.Veto();
    OnCancel();
  });

  m_channel.SetQuestionHandler([this](const std::string& text, UINT type) {
    return UiMessageBox(text, type, "", this);
  });
}

CProgressDlg::~CProgressDlg() {
  // Cleared before Shutdown, so that a polling worker can leave while it is waited for.
  m_bRunning = 0;
  m_channel.Shutdown();
  if (m_job.pDlg == this) m_job.pDlg = nullptr;
}

bool CProgressDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_bEnded = false;
  SProgressJob* job = &m_job;
  const bool started = m_channel.Start(
      [this, job](CWorkerChannel&) {
        if (m_worker) m_worker(*job);
      },
      [this] { OnWorkerEnd(); });
  if (!started) {
    m_bEnded = true;
    UiMessageBox("The conversion could not be done due to an unexpected system error.",
                 MB_OK | MB_ICONERROR, "", this);
    // A modal loop starts only after the opening: the close waits for it.
    SetReturnCode(IDCANCEL);
    CallAfter([this] { CloseDialog(IDCANCEL); });
  }
  return true;
}

void CProgressDlg::SetProgressRange(int lower, int upper) {
  m_channel.Post([this, lower, upper] {
    // The gauge starts at 0, so the range is shifted: 5 to 25 becomes 20, and position 15 shows as
    // 10. An empty range becomes 1.
    m_wndProgress->SetRange(std::max(upper - lower, 1));
    m_wndProgress->SetValue(0);
    m_nLower = lower;
  });
}

void CProgressDlg::SetProgressPos(int pos) {
  m_channel.Post([this, pos] {
    const int value = pos - m_nLower;
    m_wndProgress->SetValue(std::clamp(value, 0, m_wndProgress->GetRange()));
  });
}

int CProgressDlg::AskUser(const std::string& text, UINT type) { return m_channel.Ask(text, type); }

void CProgressDlg::PostEnd() {
  m_channel.Post([this] { OnWorkerEnd(); });
}

void CProgressDlg::OnCancel() { m_bRunning = 0; }

void CProgressDlg::OnWorkerEnd() {
  // PostEnd and the worker's return both lead here; the first one closes the dialog.
  if (m_bEnded) return;
  m_bEnded = true;
  // The worker returns soon after its end notice. Should it still ask
  // something on its way out, the answer is Cancel: a plain join would wait
  // for it while the question waits for this thread.
  m_channel.Shutdown();
  // IDOK means that the user did not cancel, not that the conversion succeeded.
  CloseDialog(m_bRunning ? IDOK : IDCANCEL);
}
