// A plain stand-in of the route-map dialog until the map page lands: the
// dialog with its title only. Goes with the dialog's own source.
#include "devices/gui/GarminViewDlg.h"

CGarminViewDlg::CGarminViewDlg(int runIndex, const CGarminData& data, wxWindow* parent)
    : CDialogEx(IDD, parent, "Garmin View") {
  if (runIndex >= 0 && static_cast<std::size_t>(runIndex) < data.m_arrRuns.size())
    m_run = data.m_arrRuns[runIndex];
  m_pLaps = &data.m_arrLaps;
  m_pSamples = &data.m_arrSamples;
}

CGarminViewDlg::~CGarminViewDlg() = default;

bool CGarminViewDlg::OnInitDialog() { return CDialogEx::OnInitDialog(); }
