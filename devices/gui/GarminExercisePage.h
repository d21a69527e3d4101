// "Exercise Files": the runs downloaded from the device, the latest first,
// with their date, time and duration.
#pragma once

#include <wx/stattext.h>

#include <string>

#include "controls/ReportList.h"
#include "controls/WizardSheet.h"
#include "devices/GarminData.h"

class CZynDoc;

// The run-count text for `count` runs.
std::string FormatGarminRunCount(std::size_t count);
// The start of a run as the page shows it: its first sample's time when it
// has samples, else its start-time field.
std::int64_t GetGarminRunStart(const CGarminData& data, const SGARMINRUN& run);

class CGarminExercisePage : public CWizardPage {
 public:
  enum { IDD = 2184 };
  static constexpr int kIdCount = 1099;
  static constexpr int kIdList = 1054;

  CGarminExercisePage(CWizardSheet* sheet, CGarminData* data, CZynDoc* doc);

  void OnSetActive() override;

  wxStaticText* m_wndCount = nullptr;
  CReportList* m_wndList = nullptr;

 private:
  void FillList();
  int FindRunImage(std::int64_t start);

  CGarminData* m_pData;
  CZynDoc* m_pDoc;
};
