// "Training Zones": the current profile's zones as bpm ranges for a maximum
// heart rate the user types (or in five-beat steps, or as percentages),
// three profile settings kept on Close, and "Customize..." to change the
// zones themselves (CTrainingZonesCalcDlg), stored as soon as that ends
// with OK.
#pragma once

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <vector>

#include "controls/DecSpinButtonCtrl.h"
#include "controls/DialogEx.h"
#include "controls/ListCtrlEx.h"
#include "core/profile/TrainingZones.h"

class CZynDoc;

// The zone list: each row, when colours are on, on its zone's colour.
class CZoneListCtrl : public CListCtrlEx {
 public:
  using CListCtrlEx::CListCtrlEx;
  std::vector<COLORREF> m_rowColors;  // empty: the plain colours
  COLORREF GetItemBkColor(int nItem, int* pnFillStyle) override;
};

class CTrainingZonesDlg : public CDialogEx {
 public:
  enum { IDD = 160 };
  static constexpr int kIdMaxHr = 1097;
  static constexpr int kIdMaxHrSpin = 1098;
  static constexpr int kIdPercent = 1100;
  static constexpr int kIdFiveBeat = 1099;
  static constexpr int kIdList = 1048;
  static constexpr int kIdCustomize = 1490;
  static constexpr char kCustomizeKey[] = "{57EFABEB-EDCF-46f5-BDBB-6CED1A3CD9A8}";

  explicit CTrainingZonesDlg(CZynDoc* doc, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // Refills the list from the controls.
  void FillList();
  // "&Customize...": the warning, then the calculation dialog; its OK saves
  // the zones and refills the list.
  void OnCustomize();
  // "Close": keeps the maximum heart rate and both display choices.
  void OnClose();

  CZynDoc* m_pDoc;
  bool m_bInitialized = false;
  CTrainingZones m_zones;
  int m_nMaxHR;
  wxTextCtrl* m_wndMaxHR = nullptr;
  CDecSpinButtonCtrl* m_wndMaxHRSpin = nullptr;
  wxCheckBox* m_wndPercent = nullptr;
  wxCheckBox* m_wndFiveBeat = nullptr;
  CZoneListCtrl* m_wndList = nullptr;

 protected:
  // Runs the calculation dialog on the set; its result.
  virtual int RunCalcDlg(CTrainingZones& zones);
};
