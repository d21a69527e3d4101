// "Exercise Files": the runs downloaded from the device, the latest first,
// with their date, time and duration.
#pragma once

#include <wx/button.h>
#include <wx/font.h>
#include <wx/stattext.h>

#include <string>

#include "charts/gui/HRChartCtrl.h"
#include "controls/HtmlStatic.h"
#include "controls/ReportList.h"
#include "controls/WizardSheet.h"
#include "core/profile/TrainingZones.h"
#include "devices/GarminData.h"

class CZynDoc;

// The run-count text for `count` runs.
std::string FormatGarminRunCount(std::size_t count);
// The start of a run as the page shows it: its first sample's time when it
// has samples, else its start-time field.
std::int64_t GetGarminRunStart(const CGarminData& data, const SGARMINRUN& run);

// Whether a run holds the bounds of its GPS positions, which a map needs.
bool GarminRunHasRoute(const SGARMINRUN& run);
// The hint beside View: what View does, or, for a selected run without GPS
// positions, why View is greyed.
std::string GarminViewHint(bool routeShown);

class CGarminExercisePage : public CWizardPage {
 public:
  enum { IDD = 2184 };
  static constexpr int kIdCount = 1099;
  static constexpr int kIdList = 1054;
  static constexpr int kIdChart = 1287;
  static constexpr int kIdSave = 1171;
  static constexpr int kIdView = 1170;
  static constexpr int kIdViewHint = 1350;
  static constexpr int kIdSaveHint = 1351;

  CGarminExercisePage(CWizardSheet* sheet, CGarminData* data, CZynDoc* doc);

  void OnSetActive() override;

  // The run of the selected row, -1 when none is selected.
  int GetSelectedRun() const;
  // The run's heart rate with its lap marks in the chart, and the buttons'
  // states; -1 empties the chart and disables both buttons.
  void ShowRun(int runIndex);
  // The hint beside View for a run whose route shows, or one without it.
  void ShowViewHint(bool routeShown);
  // The selected run's route map.
  void OnView();
  // The selected run saved as a workout (through the workout editor); the
  // row then shows the workout's activity image.
  void OnSave();

  wxStaticText* m_wndCount = nullptr;
  CReportList* m_wndList = nullptr;
  diary::CHRChartCtrl* m_wndChart = nullptr;
  wxButton* m_btnSave = nullptr;
  wxButton* m_btnView = nullptr;
  CHtmlStatic* m_wndViewHint = nullptr;
  CHtmlStatic* m_wndSaveHint = nullptr;

 private:
  void FillList();
  int FindRunImage(std::int64_t start);
  void OnSelectionChanged();

  CTrainingZones m_zones;
  wxFont m_chartFont;

  CGarminData* m_pData;
  CZynDoc* m_pDoc;
};
