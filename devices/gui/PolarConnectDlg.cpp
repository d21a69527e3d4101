/*
 * Shows a picture, a caption and a four-step gauge while a monitor connection is set up; the
 * caller moves the gauge as it gets further. The style asks for a caption but no close box.
 */
#include "devices/gui/PolarConnectDlg.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmMonitorPicture.h"

CPolarConnectDlg::CPolarConnectDlg(wxWindow* parent)
    : wxDialog(parent, 2200, "Polar Connection", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxFRAME_FLOAT_ON_PARENT) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, DrawHrmPicture(kHrmConnectPicture, "")), 0, wxALL, 10);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, "Connecting..."), 0, wxBOTTOM, 8);
  // A range of 4 gives five positions: 0 is an empty bar, 2 half, 4 full.
  m_progress = new wxGauge(this, 1268, 4, wxDefaultPosition, wxSize(220, -1));
  SetProgressRange(m_progress, 4);
  column->Add(m_progress, 0, wxEXPAND);
  row->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 10);
  SetSizerAndFit(row);
  CentreOnParent();
}

void CPolarConnectDlg::SetPosition(int position) {
  m_progress->SetValue(position);
  // The reads run on this thread: draw the step now.
  Update();
}
