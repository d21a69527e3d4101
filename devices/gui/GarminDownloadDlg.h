// "Garmin Connection": connects to the GPS device and downloads its runs on
// a worker thread, showing the device's name and the progress. Ends with
// IDOK when the container holds the downloaded runs, IDCANCEL when the user
// cancelled.
//
// States: connecting (only "Cancel"), not connected (after the message,
// "Retry" and "Cancel"), downloading (only "Cancel"), failed (after the
// message, only "Cancel"), done (ends with IDOK). The open and the download
// run on one worker per start; "Cancel" asks the worker to stop, joins it
// and closes the device, so the dialog never waits on the device for longer
// than one transfer slice.
#pragma once

#include <wx/button.h>
#include <wx/event.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <string>

#include "controls/DialogEx.h"
#include "core/gui/WorkerChannel.h"
#include "devices/GarminData.h"

// The worker's messages to the dialog; GetInt() carries the number.
wxDECLARE_EVENT(EVT_GARMIN_RECORDCOUNT, wxThreadEvent);
wxDECLARE_EVENT(EVT_GARMIN_PROGRESS, wxThreadEvent);
wxDECLARE_EVENT(EVT_GARMIN_COMPLETE, wxThreadEvent);
wxDECLARE_EVENT(EVT_GARMIN_ERROR, wxThreadEvent);
// The open's result (GetInt(): a GarminOpenResult), before the download.
wxDECLARE_EVENT(EVT_GARMIN_CONNECTED, wxThreadEvent);

// The messages the dialog shows.
inline constexpr const char* kGarminConnectText = "Please connect your Garmin device and retry.";
inline constexpr const char* kGarminAccessText =
    "\n\nA Garmin device is connected, but this user is not allowed to open it.";
inline constexpr const char* kGarminErrorText =
    "An unexpected error ocurred while downloading data. Please try again.";
// The status line once a download failed, in place of the device's name.
inline constexpr const char* kGarminFailedStatus = "The download failed. Click Cancel and start it again.";

class CGarminDownloadDlg : public CDialogEx {
 public:
  enum { IDD = 364 };
  static constexpr int kIdStatus = 1627;
  static constexpr int kIdProgress = 1268;
  static constexpr int kIdRetry = 1626;

  enum class State { Connecting, NotConnected, Downloading, Failed, Done };

  CGarminDownloadDlg(CGarminData* data, wxWindow* parent);
  ~CGarminDownloadDlg() override;

  bool OnInitDialog() override;

  // Starts the worker: open, then download.
  void Start();
  void OnRetry();
  void OnCancel();

  State GetState() const { return m_state; }
  bool IsWorkerRunning() const { return m_workerRunning; }

  wxStaticText* m_wndStatus = nullptr;
  wxGauge* m_wndProgress = nullptr;
  wxButton* m_btnRetry = nullptr;
  wxButton* m_btnCancel = nullptr;

 private:
  void OnConnected(wxThreadEvent& event);
  void OnRecordCount(wxThreadEvent& event);
  void OnProgress(wxThreadEvent& event);
  void OnComplete(wxThreadEvent& event);
  void OnError(wxThreadEvent& event);
  // The status line's text; the dialog grows to show it.
  void ShowStatus(const wxString& text);
  // Stops and joins the worker, then closes the device.
  void StopWorker();
  void SetWaitCursor(bool on);

  CGarminData* m_pData;
  CWorkerChannel m_worker;
  State m_state = State::Connecting;
  bool m_workerRunning = false;
  bool m_waitCursor = false;
};
