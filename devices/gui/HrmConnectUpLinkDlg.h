// The instructions shown before sending settings to a monitor by sound
// (dialog 1030); "Connect" goes ahead.
#pragma once

#include "controls/DialogEx.h"

class CHrmConnectUpLinkDlg : public CDialogEx {
 public:
  explicit CHrmConnectUpLinkDlg(wxWindow* parent);
  bool OnInitDialog() override;

  wxFont m_fontBold;
};
