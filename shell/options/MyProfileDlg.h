// My Profile: the current profile's gender, birth year, weight, height,
// units, energy unit and activity level, checked in a fixed order; OK
// recomputes the daily energy need and the maximum heart rate and rewrites
// the profile's personal-data row.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <string>

#include "controls/DecSpinButtonCtrl.h"
#include "controls/DialogEx.h"
#include "controls/NumEdit.h"
#include "shell/options/OptionControls.h"

class CMyProfileDlg : public CDialogEx {
 public:
  enum { IDD = 168 };
  static constexpr int kIdWeight = 1015;
  static constexpr int kIdYear = 1016;
  static constexpr int kIdHeight1 = 1023;
  static constexpr int kIdHeight1Spin = 1024;
  static constexpr int kIdHeight2 = 1026;
  static constexpr int kIdUnitLabel = 1027;
  static constexpr int kIdHeight2Spin = 1028;
  static constexpr int kIdWeightSpin = 1067;
  static constexpr int kIdYearSpin = 1068;
  static constexpr int kIdGender = 1069;
  static constexpr int kIdUnits = 1009;
  static constexpr int kIdEnergyUnit = 1010;
  static constexpr int kIdActivity = 1499;
  static constexpr int kIdOneDecimal = 1313;

  explicit CMyProfileDlg(wxWindow* parent);

  bool OnInitDialog() override;
  // Checks and stores the controls; on success sets the weight date when
  // the weight changed, the energy need and the maximum heart rate, rewrites
  // the personal row and closes with IDOK.
  void OnOK();
  // Puts back what the dialog changed, except the units, and closes.
  void OnCancel();
  // The units combo's selection change.
  void OnUnitsChanged();
  // The one-decimal box's click.
  void OnOneDecimalClicked();

  // Loads the controls from the profile.
  void LoadControls();
  // Checks the controls in order and stores each accepted value into the
  // profile; the first refusal shows its message, focuses its control and
  // gives false.
  bool StoreControls();

  wxChoice* m_wndGender = nullptr;
  CNumEdit* m_wndYear = nullptr;
  CIntSpin* m_wndYearSpin = nullptr;
  CNumEdit* m_wndWeight = nullptr;
  CDecSpinButtonCtrl* m_wndWeightSpin = nullptr;
  wxStaticText* m_wndUnitLabel = nullptr;
  CNumEdit* m_wndHeight1 = nullptr;
  CIntSpin* m_wndHeight1Spin = nullptr;
  CNumEdit* m_wndHeight2 = nullptr;
  CIntSpin* m_wndHeight2Spin = nullptr;
  wxStaticText* m_wndHeight1Unit = nullptr;
  wxStaticText* m_wndHeight2Unit = nullptr;
  wxChoice* m_wndUnits = nullptr;
  wxChoice* m_wndEnergyUnit = nullptr;
  wxChoice* m_wndActivity = nullptr;
  wxCheckBox* m_wndOneDecimal = nullptr;

 private:
  // The profile's members the dialog edits, as they were at opening.
  struct SEdited {
    int gender, year, activity, maxHR, weightDate, energyUnit, oneDecimal, bmr;
    float weight, height;
  };
  bool English() const;
  void ShowWeight(float kg);
  // Shows the height in the profile's units and notes what it was made from.
  void ShowHeight(float cm);
  // True while the height fields hold the text ShowHeight made.
  bool HeightUntouched() const;
  void SetHeightRanges();
  void Refuse(const std::string& message, wxWindow* control);
  // The weight the edit holds in kilograms: the loaded weight while its text
  // is untouched, else the text in the display unit converted.
  float WeightInEditKg() const;

  SEdited m_atOpen{};
  float m_fWeightAtOpen = 0;    // kg shown when the dialog opened
  float m_fLoadedWeight = 0;    // kg the weight text was made from
  std::string m_strLoadedWeight;
  // The stored height the fields were made from: the BMI and the energy
  // need are computed from it, not from the rounded feet and inches shown.
  float m_fLoadedHeight = 0;
  std::string m_strLoadedHeight[2];
};

// My Profile on its parent; its result.
int RunMyProfileDlg(wxWindow* parent);
