/*
 * Does the visible part of a monitor link: ending it, waiting for a sound transfer, showing
 * progress and preparing an upload. The family in g_hrmState decides whether the program ends the
 * link itself or asks the user to do it on the watch. The sheet's m_pProgress is null whenever no
 * progress window is up, and showing and hiding both test it, so repeated calls do no harm.
 */
#include "devices/gui/HrmConnection.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/app.h>

#include "controls/MsgBox.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmMonitorLink.h"
#include "devices/HrmMonitorState.h"
#include "devices/gui/HrmConnectUpLinkDlg.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/PolarConnectDlg.h"
#include "platform/WinTypes.h"

void CloseMonitorConnection() {
  IHrmCom& com = GetHrmCom();
  const int family = g_hrmState.Family();
  // These families, and 6, 9 and 10 below, get only a message; no closing command is sent to them.
  if (family == 25 || family == 26 || (family >= 30 && family <= 32)) {
    ShowMsgBox("Press and hold the Back button on your wristwatch to display the time of day.",
               MB_OK | MB_ICONINFORMATION, "{19803DE6-D515-435A-A11C-3DD3434E93EF}", -1);
    return;
  }
  if (family == 6 || family == 9 || family == 10) {
    ShowMsgBox("Press the stop button on your wristwatch to terminate the connection.",
               MB_OK | MB_ICONINFORMATION, "{78E36668-9E9B-4471-A76E-AB98704BCFE7}", -1);
    return;
  }
  // The closing texts are set before the commands they belong to and reset last, so they do not
  // linger into the next operation.
  com.SetComText(7, kHrmTextClosing);
  com.SetComText(2, kHrmTextClosing);
  com.SendMonitorToWatchMode(&g_hrmState.Link);
  com.EndIRCommunication(0);
  com.ResetComTexts();
}

std::unique_ptr<wxDialog> MakeSonicLinkWait(wxWindow* window, bool& cancelled) {
  auto wait = std::make_unique<wxDialog>(window ? wxGetTopLevelParent(window) : nullptr, wxID_ANY,
                                         "Polar SonicLink", wxDefaultPosition, wxDefaultSize, wxCAPTION,
                                         kSonicLinkWaitName);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(wait.get(), wxID_ANY, "Waiting for the data sent by the wristwatch..."), 0,
              wxALL, 12);
  auto* cancel = new wxButton(wait.get(), wxID_CANCEL, "Cancel");
  column->Add(cancel, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  wait->SetSizerAndFit(column);
  // Neither handler skips its event, so the window does not close itself; it only raises the flag
  // that the waiting loop tests.
  wait->Bind(wxEVT_BUTTON, [&cancelled](wxCommandEvent&) { cancelled = true; }, wxID_CANCEL);
  wait->Bind(wxEVT_CLOSE_WINDOW, [&cancelled](wxCloseEvent&) { cancelled = true; });
  wait->CentreOnParent();
  return wait;
}

bool WaitForSonicLinkData(int family, wxWindow* window) {
  IHrmCom& com = GetHrmCom();
  // An answer of 2 means keep waiting, 1 means the data arrived, and anything else is a failure.
  // Asking once first avoids opening a window when the answer is already known.
  int answer = com.ReadSonicLinkData(window, family, 0, 1, 0);
  if (answer != 2) return answer == 1;
  // The transfer takes a while: a window to give up, with events running.
  bool cancelled = false;
  const std::unique_ptr<wxDialog> wait = MakeSonicLinkWait(window, cancelled);
  wait->Show();
  while (answer == 2 && !cancelled) {
    HrmSleep(500);
    // Clicks are handled in here, so the flag is tested again before another read is started.
    wxYield();
    if (cancelled) break;
    answer = com.ReadSonicLinkData(window, family, 0, 1, 0);
  }
  wait->Hide();
  return !cancelled && answer == 1;
}

void SetProgressRange(wxGauge* bar, int n) {
  if (bar) bar->SetRange(n);
}

void ShowConnectProgress(CHrmPropertySheet* sheet) {
  // A window already up is kept, with its position.
  if (!sheet || sheet->m_pProgress) return;
  sheet->m_pProgress = new CPolarConnectDlg(sheet);
  SetProgressRange(sheet->m_pProgress->GetProgress(), 4);
  sheet->m_pProgress->Show();
  // Paints the window at once, without waiting for the event loop.
  sheet->m_pProgress->Update();
}

void HideConnectProgress(CHrmPropertySheet* sheet) {
  if (!sheet || !sheet->m_pProgress) return;
  sheet->m_pProgress->Destroy();
  // Others test this pointer before using the window, so it must not outlive it.
  sheet->m_pProgress = nullptr;
}

bool RunHrmUploadPrelude(wxWindow* parent) {
  // A zero Cable means the settings go by sound, and only then do the instructions appear.
  if (g_hrmState.Link.Cable != 0) {
    IHrmCom& com = GetHrmCom();
    com.SetComText(5, kHrmTextWriting);
    com.SetComText(7, kHrmTextWriting);
    return true;
  }
  CHrmConnectUpLinkDlg dlg(parent);
  const int result = dlg.ShowModal();
  return result == wxID_OK || result == IDOK;
}
