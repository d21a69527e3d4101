// The windowed side of the monitor link: ending it, waiting for a sound
// transfer, the connection progress window and the upload prelude.
#pragma once

#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/window.h>

#include <memory>

class CHrmPropertySheet;

// Ends the link, or tells the user how to end a sound model's transfer.
void CloseMonitorConnection();
// Polls the monitor every 500 ms until a sound transfer of the family
// arrived (true) or failed (false). A small window lets the user give up
// (false); events keep running meanwhile.
bool WaitForSonicLinkData(int family, wxWindow* window);
// That small window, over the top-level window of `window`, not yet shown:
// Cancel or its close box set `cancelled`, which must outlive it.
std::unique_ptr<wxDialog> MakeSonicLinkWait(wxWindow* window, bool& cancelled);

// The sheet's progress window, made (bar 0-4) and destroyed.
void ShowConnectProgress(CHrmPropertySheet* sheet);
void HideConnectProgress(CHrmPropertySheet* sheet);
// A progress bar's range: 0..n.
void SetProgressRange(wxGauge* bar, int n);

// Before sending to a monitor: with a cable or infrared link open the
// library shows "Writing..."; by sound the instructions run, and anything
// but "Connect" answers false.
bool RunHrmUploadPrelude(wxWindow* parent);

// The name of the sound wait's window (tests find it by name).
inline constexpr const char* kSonicLinkWaitName = "SonicLinkWait";
