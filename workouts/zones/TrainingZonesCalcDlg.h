// "Training Zones Calculation": the number of zones, how they are computed
// (percent of the maximum heart rate, of the heart-rate reserve with the
// resting heart rate, or of the anaerobic threshold) and each zone's name
// and lower percentage. Row 0 is the highest zone; a lower percentage the
// user enters pushes the rows below it down (CascadeZoneRows). The caller's
// set changes only on OK.
#pragma once

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>
#include <vector>

#include "controls/DecSpinButtonCtrl.h"
#include "controls/DialogEx.h"
#include "controls/NumEdit.h"
#include "workouts/items/TrainingZoneRules.h"

class CTrainingZones;
class wxButton;

class CTrainingZonesCalcDlg : public CDialogEx {
 public:
  enum { IDD = 161 };
  static constexpr int kIdCount = 1420;
  static constexpr int kIdMethod0 = 1491;  // 1491..1493, 1494 hidden
  static constexpr int kIdRest = 1250;
  static constexpr int kIdRestSpin = 1251;
  static constexpr int kIdThreshold = 1252;
  static constexpr int kIdThresholdSpin = 1253;
  static constexpr int kIdReset = 1479;
  static constexpr int kIdSwatch0 = 1480;
  static constexpr int kIdNumber0 = 1425;
  static constexpr int kIdName0 = 1235;
  static constexpr int kIdLower0 = 1445;
  static constexpr int kIdLowerSpin0 = 1255;
  static constexpr int kIdUpper0 = 1465;
  static constexpr int kRows = 10;

  explicit CTrainingZonesCalcDlg(CTrainingZones* zones, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // A new number of zones chosen in 1420.
  void OnCountChanged();
  // A method radio clicked (0..2).
  void OnMethod(int method);
  // Row r's lower percent entered: checked, then cascaded or corrected.
  void CheckLowerPercent(int r);
  // "Reset...": asks, then shows the default zones.
  void OnReset();
  // OK: the checks, then the set takes the dialog's zones.
  void OnOK();

  // The rows' state as the controls show it.
  std::vector<SZoneCalcRow> ReadRows() const;

  struct SRow {
    wxPanel* swatch = nullptr;
    wxStaticText* number = nullptr;
    wxTextCtrl* name = nullptr;
    wxTextCtrl* lower = nullptr;
    CDecSpinButtonCtrl* spin = nullptr;
    wxStaticText* upper = nullptr;
  };

  CTrainingZones* m_pZones;
  int m_nCount = 0;
  int m_nMethod = 0;
  wxChoice* m_wndCount = nullptr;
  std::array<wxRadioButton*, 4> m_wndMethods{};
  CNumEdit* m_wndRest = nullptr;
  CDecSpinButtonCtrl* m_wndRestSpin = nullptr;
  CNumEdit* m_wndThreshold = nullptr;
  CDecSpinButtonCtrl* m_wndThresholdSpin = nullptr;
  std::array<SRow, kRows> m_rows;
  wxButton* m_wndOK = nullptr;
  wxButton* m_wndCancel = nullptr;

 private:
  void LoadZones(const CTrainingZones& zones);
  void ShowRow(int r, bool show);
  void EnableMethodFields();
  void SetUpper(int r, int value);
  void WriteRows(const std::vector<SZoneCalcRow>& rows, int from);
};
