// "New Activity" / "Edit Activitiy": a custom activity's name, kind, icon
// and icon colour, and how the energy burnt in it is computed (the default
// calculation, or the user's statement "I burn N cal when I exercise for M
// minutes" at an intensity, turned into a calorie factor). The caller fills
// the members, runs the dialog and stores the activity itself.
#pragma once

#include <wx/choice.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "controls/DecSpinButtonCtrl.h"
#include "controls/DialogEx.h"
#include "platform/WinTypes.h"

class CZynDoc;
class wxPanel;

class CNewActivityDlg : public CDialogEx {
 public:
  enum { IDD = 167 };
  static constexpr int kIdName = 1080;
  static constexpr int kIdCardio = 1077;
  static constexpr int kIdStrength = 1078;
  static constexpr int kIdPreview = 1082;
  static constexpr int kIdColor = 1083;
  static constexpr int kIdGrid = 1084;
  static constexpr int kIdDefaultCalc = 1107;
  static constexpr int kIdBurn = 1108;
  static constexpr int kIdEnergy = 1103;
  static constexpr int kIdEnergySpin = 1119;
  static constexpr int kIdEnergyLabel = 1612;
  static constexpr int kIdMinutes = 1105;
  static constexpr int kIdMinutesSpin = 1120;
  static constexpr int kIdIntensity = 1106;
  static constexpr int kIdIntensityText = 1109;
  static constexpr int kIconCount = 31;
  static constexpr int kIconSize = 16;

  explicit CNewActivityDlg(wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // OK: the checks, then the factor; IDCANCEL for an empty name.
  void OnOK();
  // A press in the icon grid at `point` (grid coordinates).
  void OnGridClick(const wxPoint& point);
  // "Color": the colour dialog; OK replaces the RGB and keeps the icon.
  void OnColor();
  // Switches the energy statement's fields on or off.
  void EnableEnergyFields(bool on);

  // The cell of icon i in grid coordinates.
  wxRect GetIconCell(int icon) const;
  // The icon under the point, -1 between cells.
  int HitTestIconCell(const wxPoint& point) const;

  // The preview's picture: the chosen icon on its colour, as the activity's
  // own tinted copy will show (the figure black on the colour); invalid
  // without the document's image list.
  wxImage GetPreviewImage() const;

  CZynDoc* m_pDoc = nullptr;
  short m_nEditing = 0;
  std::string m_strName;
  int m_nKind = 0;         // 0 cardio, 1 strength, -1 none chosen
  int m_nCalculation = 0;  // 0 default, 1 "I burn"
  COLORREF m_dwIconColor = 0xFF0000;  // icon index in the top byte, RGB below
  int m_nIcon = 0;
  float m_fFactor = 0.0f;

  wxTextCtrl* m_wndName = nullptr;
  wxRadioButton* m_wndNoKind = nullptr;  // hidden: no kind chosen
  wxRadioButton* m_wndCardio = nullptr;
  wxRadioButton* m_wndStrength = nullptr;
  wxPanel* m_wndPreview = nullptr;
  wxPanel* m_wndGrid = nullptr;
  wxRadioButton* m_wndDefaultCalc = nullptr;
  wxRadioButton* m_wndBurn = nullptr;
  wxTextCtrl* m_wndEnergy = nullptr;
  CDecSpinButtonCtrl* m_wndEnergySpin = nullptr;
  wxStaticText* m_wndEnergyLabel = nullptr;
  wxTextCtrl* m_wndMinutes = nullptr;
  CDecSpinButtonCtrl* m_wndMinutesSpin = nullptr;
  wxChoice* m_wndIntensity = nullptr;
  wxTextCtrl* m_wndIntensityText = nullptr;

 protected:
  // The colour dialog, starting on `color`; false when cancelled.
  virtual bool ChooseColor(COLORREF& color);

 private:
  void OnPaintPreview();
  void OnPaintGrid();
  void SelectBurn();
  wxRect GridRect() const;
};
