// The small modeless window that shows the progress of a monitor
// connection ("Polar Connection", dialog 2200).
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>

class CPolarConnectDlg : public wxDialog {
 public:
  explicit CPolarConnectDlg(wxWindow* parent);

  // The bar (1268), 0 to 4.
  wxGauge* GetProgress() const { return m_progress; }
  void SetPosition(int position);

 private:
  wxGauge* m_progress = nullptr;
};
