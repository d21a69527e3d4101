// "Export": writes the current profile's meals, workouts and health records
// of a chosen period into one CSV file (devices/CsvExportWriter.h), with a
// progress bar; during the export "Close" reads "Cancel" and stops it,
// deleting the partial file.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>

#include "controls/DateField.h"
#include "controls/ResizableDialog.h"
#include "devices/CsvExportWriter.h"

class CZynDoc;

// The file name proposed for today: "<data folder>/<profile name>_<yyyymmdd>.csv".
std::string GetDefaultExportPath(const std::string& dataFolder, const std::string& profileName,
                                 const CTime& today);
// The path with ".csv" appended unless it ends in exactly ".csv".
std::string AddCsvExtension(const std::string& path);
// The calendar's first weekday (0 Monday .. 6 Sunday) of the profile's
// first-day-of-week setting.
int GetExportFirstWeekday(int setting);
// The count condition of a period: "ProfileID=%d AND Date>=%f AND Date<=%f"
// with OLE dates written with '.'.
std::string FormatExportCountCondition(int profileId, const CTime& from, const CTime& to);

class CExportDlg : public CResizableDialog, public CExportWriter {
 public:
  enum { IDD = 1038 };
  static constexpr int kIdFile = 1237;
  static constexpr int kIdBrowse = 1508;
  static constexpr int kIdFrom = 1377;
  static constexpr int kIdTo = 1378;
  static constexpr int kIdMeals = 1527;
  static constexpr int kIdWorkouts = 1510;
  static constexpr int kIdSets = 1512;
  static constexpr int kIdHealth = 1242;
  static constexpr int kIdExport = 1511;
  static constexpr int kIdStatus = 1513;
  static constexpr int kIdProgress = 1268;

  explicit CExportDlg(CZynDoc* doc, wxWindow* parent = nullptr);

  bool OnInitDialog() override;

  // The work behind "&Export": TRUE when a file with at least one record was
  // written (the dialog then closes as with OK); FALSE leaves it open.
  BOOL DoExport();
  void OnBrowse();
  // "Close": closes, or during an export asks it to stop.
  void OnClose();
  bool IsExporting() const { return m_bExporting; }

  wxTextCtrl* m_wndFile = nullptr;
  CDateField* m_wndFrom = nullptr;
  CDateField* m_wndTo = nullptr;
  wxCheckBox* m_chkMeals = nullptr;
  wxCheckBox* m_chkWorkouts = nullptr;
  wxCheckBox* m_chkSets = nullptr;
  wxCheckBox* m_chkHealth = nullptr;
  wxButton* m_btnExport = nullptr;
  wxButton* m_btnClose = nullptr;
  wxButton* m_btnBrowse = nullptr;
  wxStaticText* m_wndStatus = nullptr;
  wxGauge* m_wndProgress = nullptr;
  // Keeps the buttons at the right edge while the progress is hidden; gone
  // while it shows, so that the bar runs up to the buttons.
  wxSizerItem* m_buttonsPush = nullptr;

  // Tests: called at each progress step during the export.
  std::function<void(int written)> m_onProgressForTest;

 private:
  // The export proper, from the created file to the outcome; -1 stopped,
  // -2 a write failed, else the records written.
  int RunSections(const CTime& from, const CTime& to);
  bool OnRecordWritten(int written);
  void SetExporting(bool on);
  // Yes to "Do you want to open the file?": the desktop's program, and a
  // message when none shows the file.
  void OpenExportedFile(const std::string& path);
  void SetStatus(const char* text);

  bool m_bExporting = false;
  bool m_bCancelRequested = false;
  std::chrono::steady_clock::time_point m_lastYield;
};
