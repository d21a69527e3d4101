/*
 * Opens a Garmin device and downloads its runs on a worker thread, while a dialog shows the
 * progress and the outcome. Start launches the worker, which leaves the controls alone and posts
 * closures to the channel; each closure raises a wxThreadEvent whose handler updates the controls
 * and the state. Once a download has completed or failed, the handler joins the worker and then
 * closes the device. Cancelling, starting again and destroying the dialog go through StopWorker,
 * which keeps the same order: join first, close second.
 */
#include "devices/gui/GarminDownloadDlg.h"

#include <wx/dcbuffer.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>

#include <algorithm>

#include "platform/UiService.h"
#include "platform/gui/WxText.h"

wxDEFINE_EVENT(EVT_GARMIN_RECORDCOUNT, wxThreadEvent);
wxDEFINE_EVENT(EVT_GARMIN_PROGRESS, wxThreadEvent);
wxDEFINE_EVENT(EVT_GARMIN_COMPLETE, wxThreadEvent);
wxDEFINE_EVENT(EVT_GARMIN_ERROR, wxThreadEvent);
wxDEFINE_EVENT(EVT_GARMIN_CONNECTED, wxThreadEvent);

namespace {

// The band across the top: a sky gradient with a satellite over a track.
class CGarminBanner : public wxWindow {
 public:
  explicit CGarminBanner(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 56)) {
    // wxAutoBufferedPaintDC requires this background style; it also keeps the system from erasing
    // the window before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  }

 private:
  void Paint() {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.GradientFillLinear(wxRect(size), wxColour(32, 86, 160), wxColour(150, 200, 240), wxEAST);
    // A winding track with its points.
    dc.SetPen(wxPen(wxColour(255, 210, 60), 3));
    wxPoint points[] = {{20, 44}, {60, 30}, {95, 40}, {130, 22}, {170, 34}, {210, 18}};
    dc.DrawLines(6, points);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(wxColour(40, 40, 40)));
    for (const wxPoint& p : points) dc.DrawCircle(p, 3);
    // The satellite: a body and two panels.
    const int x = size.x - 60;
    dc.SetBrush(wxBrush(wxColour(220, 220, 230)));
    dc.DrawRectangle(x, 18, 14, 14);
    dc.SetBrush(wxBrush(wxColour(60, 90, 170)));
    dc.DrawRectangle(x - 22, 21, 18, 8);
    dc.DrawRectangle(x + 18, 21, 18, 8);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
    dc.DrawLine(x + 7, 34, x - 40, 50);
  }
};

// Carries the download's progress to the dialog through the channel; events
// still queued when the dialog goes are dropped with the channel.
class CDialogSink : public IGarminDownloadSink {
 public:
  CDialogSink(CWorkerChannel& channel, wxEvtHandler* dialog) : m_channel(channel), m_dialog(dialog) {}
  void OnRecordCount(std::uint32_t records) override { Send(EVT_GARMIN_RECORDCOUNT, records); }
  void OnProgress(std::uint32_t packets) override { Send(EVT_GARMIN_PROGRESS, packets); }
  void OnComplete(std::uint32_t packets) override { Send(EVT_GARMIN_COMPLETE, packets); }
  void Send(wxEventType type, std::uint32_t value) {
    // Copied to a local so that the closure captures the pointer and not the sink: the sink lives
    // on the worker's stack and may be gone by the time the closure runs.
    wxEvtHandler* dialog = m_dialog;
    m_channel.Post([dialog, type, value] {
      wxThreadEvent event(type);
      event.SetInt(static_cast<int>(value));
      dialog->ProcessEvent(event);
    });
  }

 private:
  CWorkerChannel& m_channel;
  wxEvtHandler* m_dialog;
};

}  // namespace

CGarminDownloadDlg::CGarminDownloadDlg(CGarminData* data, wxWindow* parent)
    : CDialogEx(IDD, parent, "Garmin Connection"), m_pData(data) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new CGarminBanner(this), 0, wxEXPAND);
  m_wndStatus = new wxStaticText(this, kIdStatus, "Connecting...", wxDefaultPosition, wxSize(320, -1),
                                 wxST_ELLIPSIZE_END);
  top->Add(m_wndStatus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  m_wndProgress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxSize(320, 18));
  top->Add(m_wndProgress, 0, wxEXPAND | wxALL, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  m_btnRetry = new wxButton(this, kIdRetry, "Retry");
  m_btnCancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(m_btnRetry, 0, wxRIGHT, 6);
  buttons->Add(m_btnCancel);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);

  BindCommand(kIdRetry, [this](wxCommandEvent&) { OnRetry(); });
  BindCommand(wxID_CANCEL, [this](wxCommandEvent&) { OnCancel(); });
  // Closing the window takes the same path as "Cancel", so the worker is joined either way.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(EVT_GARMIN_CONNECTED, &CGarminDownloadDlg::OnConnected, this);
  Bind(EVT_GARMIN_RECORDCOUNT, &CGarminDownloadDlg::OnRecordCount, this);
  Bind(EVT_GARMIN_PROGRESS, &CGarminDownloadDlg::OnProgress, this);
  Bind(EVT_GARMIN_COMPLETE, &CGarminDownloadDlg::OnComplete, this);
  Bind(EVT_GARMIN_ERROR, &CGarminDownloadDlg::OnError, this);
}

// Covers a dialog destroyed without OnCancel. After OnCancel both calls run a second time, so they
// have to stay repeatable.
CGarminDownloadDlg::~CGarminDownloadDlg() {
  StopWorker();
  SetWaitCursor(false);
}

bool CGarminDownloadDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  Start();
  return true;
}

// Keeps BeginWaitCursor and EndWaitCursor paired: a call that changes nothing returns early, so
// several exit paths may each switch the cursor off.
void CGarminDownloadDlg::SetWaitCursor(bool on) {
  if (on == m_waitCursor) return;
  m_waitCursor = on;
  if (on)
    Ui().BeginWaitCursor();
  else
    Ui().EndWaitCursor();
}

void CGarminDownloadDlg::Start() {
  // Ends a worker left from an earlier start, closes the device and clears the stop request, so
  // that a retry begins from the same point as the first attempt.
  StopWorker();
  m_state = State::Connecting;
  m_btnRetry->Enable(false);
  // The open runs on the worker, so the user may cancel it.
  m_btnCancel->Enable(true);
  m_wndStatus->SetLabel("Connecting...");
  m_wndProgress->SetValue(0);
  SetWaitCursor(true);

  // The worker uses these raw pointers until it returns, so the data object and the dialog must
  // outlive it; the destructor's join ensures this for the dialog.
  CGarminData* data = m_pData;
  wxEvtHandler* dialog = this;
  m_workerRunning = m_worker.Start([data, dialog](CWorkerChannel& channel) {
    data->ClearStop();
    const bool opened = data->OpenDevice();
    const GarminOpenResult result = opened ? GarminOpenResult::Ok : data->GetOpenResult();
    const std::string name = data->GetDeviceName();
    channel.Post([dialog, result, name] {
      wxThreadEvent event(EVT_GARMIN_CONNECTED);
      event.SetInt(static_cast<int>(result));
      event.SetString(ToWx(name));
      dialog->ProcessEvent(event);
    });
    if (!opened) return;
    CDialogSink sink(channel, dialog);
    // A download that ends because a stop was requested posts no error, so the user's own cancel
    // brings up no failure message.
    if (!data->DownloadRuns(&sink) && !data->IsStopRequested()) {
      channel.Post([dialog] {
        wxThreadEvent event(EVT_GARMIN_ERROR);
        dialog->ProcessEvent(event);
      });
    }
  });
  // Without a worker no event will ever arrive, so the wait cursor and the state are settled here.
  // "Retry" stays disabled and "Cancel" is the way out.
  if (!m_workerRunning) {
    SetWaitCursor(false);
    m_state = State::Failed;
    UiMessageBox(kGarminErrorText, MB_OK | MB_ICONERROR);
  }
}

void CGarminDownloadDlg::StopWorker() {
  // The order matters. The stop request comes before the join, which would otherwise last as long
  // as the download; the device is closed after the join, when the worker can no longer be using
  // it; the request is cleared last, so that it doesn't stop the next download.
  if (m_pData) m_pData->RequestStop();
  // Pending events are dropped; the worker ends within one transfer slice.
  m_worker.Shutdown();
  m_workerRunning = false;
  if (m_pData) {
    m_pData->CloseDevice();
    m_pData->ClearStop();
  }
}

void CGarminDownloadDlg::OnConnected(wxThreadEvent& event) {
  const auto result = static_cast<GarminOpenResult>(event.GetInt());
  if (result == GarminOpenResult::Ok) {
    m_state = State::Downloading;
    ShowStatus(event.GetString());
    return;
  }
  // The worker has returned: join it before the next start.
  m_worker.Join();
  m_workerRunning = false;
  SetWaitCursor(false);
  m_state = State::NotConnected;
  // The status line no longer says "Connecting...": it says what to do.
  ShowStatus(kGarminConnectText);
  std::string text = kGarminConnectText;
  if (result == GarminOpenResult::AccessDenied) text += kGarminAccessText;
  UiMessageBox(text, MB_OK);
  m_btnRetry->Enable(true);
  m_btnCancel->Enable(true);
}

void CGarminDownloadDlg::ShowStatus(const wxString& text) {
  m_wndStatus->SetLabel(text);
  // A device's description longer than the designed width widens the
  // dialog to show it whole, up to the screen's width; past that it ends
  // in "...".
  const int room = wxGetClientDisplayRect().width - (GetSize().x - m_wndStatus->GetSize().x);
  // The room is the screen's width less what the dialog needs around the status line. With a
  // screen of 1366, a dialog of 344 and a line of 320 it is 1366 - 24 = 1342: a text of 500 gets
  // 500, one of 2000 gets 1342.
  const int width = std::min(m_wndStatus->GetTextExtent(text).x, room);
  // The minimum width is the widest granted so far, so the dialog grows but doesn't shrink back
  // for a shorter text.
  if (width <= m_wndStatus->GetMinSize().x) return;
  m_wndStatus->SetMinSize(wxSize(width, -1));
  Fit();
}

void CGarminDownloadDlg::OnRecordCount(wxThreadEvent& event) {
  // At least 1, so that a device reporting no records doesn't give the gauge an empty range.
  m_wndProgress->SetRange(std::max(1, event.GetInt()));
}

void CGarminDownloadDlg::OnProgress(wxThreadEvent& event) {
  // The gauge accepts no value above its range: with a range of 50, packet 53 shows as 50.
  m_wndProgress->SetValue(std::min(event.GetInt(), m_wndProgress->GetRange()));
}

void CGarminDownloadDlg::OnComplete(wxThreadEvent& event) {
  m_wndProgress->SetValue(std::min(event.GetInt(), m_wndProgress->GetRange()));
  m_worker.Join();
  m_workerRunning = false;
  m_pData->CloseDevice();
  SetWaitCursor(false);
  m_state = State::Done;
  // IDOK is the result on which the wizard's connect page moves on.
  CloseDialog(IDOK);
}

void CGarminDownloadDlg::OnError(wxThreadEvent&) {
  m_worker.Join();
  m_workerRunning = false;
  m_pData->CloseDevice();
  SetWaitCursor(false);
  m_state = State::Failed;
  m_btnRetry->Enable(false);
  m_btnCancel->Enable(true);
  // The window says so too, once the message is gone.
  ShowStatus(kGarminFailedStatus);
  UiMessageBox(kGarminErrorText, MB_OK | MB_ICONERROR);
}

void CGarminDownloadDlg::OnRetry() {
  // Only a failed open can be retried here; after a failed download the state is Failed and the
  // dialog has to be closed first.
  if (m_state != State::NotConnected) return;
  Start();
}

void CGarminDownloadDlg::OnCancel() {
  StopWorker();
  SetWaitCursor(false);
  CloseDialog(IDCANCEL);
}
