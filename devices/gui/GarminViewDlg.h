// "Garmin View": a run's route map in the embedded browser, with its export
// as an HTML page (with its library folder) or a GPX file, and printing.
// The page is written into a private folder of the temporary folder that
// closing the dialog removes. Runs without laps or samples show their track
// without markers, or an empty line.
#pragma once

#include <wx/button.h>

#include <string>
#include <vector>

#include "controls/DialogEx.h"
#include "controls/Explorer.h"
#include "devices/GarminData.h"

class CGarminViewDlg : public CDialogEx {
 public:
  enum { IDD = 2183 };
  static constexpr int kIdBrowser = 1001;
  static constexpr int kIdExportHtml = 1628;
  static constexpr int kIdExportGpx = 1242;
  static constexpr int kIdPrint = 1241;

  // The run with the arrays its lap and sample ranges index (not owned;
  // they outlive the dialog).
  CGarminViewDlg(const SGARMINRUN& run, const std::vector<SGARMINLAP>& laps,
                 const std::vector<SGARMINSAMPLE>& samples, wxWindow* parent = nullptr);
  // Run `runIndex` of the container (an index outside it shows an empty
  // run).
  CGarminViewDlg(int runIndex, const CGarminData& data, wxWindow* parent = nullptr);
  ~CGarminViewDlg() override;

  // Title, temporary page, navigation.
  bool OnInitDialog() override;

  void OnExportHtml();
  void OnExportGpx();
  void OnPrint();
  // Removes the temporary page's folder (also on close and destruction).
  void RemoveTemporaryPage();

  // "Garmin Run on <short date> at <time with seconds>" of the run's local
  // start, and "yyyy-mm-dd_hh-mm-ss" of it.
  std::string FormatTitle() const;
  std::string FormatExportName() const;
  // The run's local start (its first sample's time, else the run's start).
  std::int64_t GetStartUnixTime() const;

  const std::string& GetTemporaryPage() const { return m_strTempPage; }
  const std::string& GetTemporaryFolder() const { return m_strTempFolder; }

  CExplorer* m_wndBrowser = nullptr;
  wxButton* m_btnExportHtml = nullptr;
  wxButton* m_btnExportGpx = nullptr;
  wxButton* m_btnPrint = nullptr;

 private:
  void BuildControls();
  void ShowExportResult(bool ok, const std::string& path);

  SGARMINRUN m_run;
  const std::vector<SGARMINLAP>* m_pLaps = nullptr;
  const std::vector<SGARMINSAMPLE>* m_pSamples = nullptr;
  std::vector<SGARMINLAP> m_noLaps;
  std::vector<SGARMINSAMPLE> m_noSamples;
  std::string m_strTempFolder;
  std::string m_strTempPage;
};
