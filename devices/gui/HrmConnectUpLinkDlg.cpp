/*
 * Shows the steps for sending settings by sound and reports the user's choice through the modal
 * result; nothing is sent here.
 */
#include "devices/gui/HrmConnectUpLinkDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/gui/Drawing.h"

CHrmConnectUpLinkDlg::CHrmConnectUpLinkDlg(wxWindow* parent)
    : CDialogEx(1030, parent, "Polar SonicLink") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, 1167, "To establish a SonicLink connection:"), 0, wxALL, 12);
  const char* steps[] = {
      "1. Hold the wristwatch close to the computer's microphone.",
      "2. On the wristwatch, choose the connection mode and start it.",
      "3. Click Connect; the settings are sent as sound.",
  };
  for (const char* step : steps)
    column->Add(new wxStaticText(this, wxID_ANY, step), 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  column->Add(new wxStaticText(this, 1353, "Keep the wristwatch still until the transfer ends."), 0,
              wxALL, 12);
  column->Add(MakeStdButtonRow(this, "Connect"), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(column);
}

bool CHrmConnectUpLinkDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The two texts are found by the ids the constructor gave them, so 1167 and 1353 must stay the
  // same in both places, or FindWindow returns null. If no bold font can be made, they keep the
  // normal one.
  if (CreateBoldWindowFont(m_fontBold, this)) {
    FindWindow(1167)->SetFont(m_fontBold);
    FindWindow(1353)->SetFont(m_fontBold);
  }
  return true;
}
