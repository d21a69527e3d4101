// The display and calculation options of the profile: meals, workouts,
// health records, charts, the energy calculation and the pace chart's unit.
// OK stores the controls into g_currentProfile (the store is written at the
// next settings save); Cancel stores nothing.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "controls/DialogEx.h"
#include "controls/NumEdit.h"
#include "controls/TitleBar.h"
#include "shell/options/OptionControls.h"

// Declares six option dialogs on top of CDialogEx, each with an OnInitDialog override that runs as
// the dialog opens and an OnOK for accepting it. Five of them take just a parent window; the pace
// dialog also takes the caller's list of names and exchanges an index with it through a public
// member. The control members are raw pointers that start null, so nothing may use one before it
// has been assigned.
class CMealOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 2197 };
  static constexpr int kIdUsePoints = 1654;
  static constexpr int kIdTarget = 1655;
  static constexpr int kIdTargetSpin = 1656;
  static constexpr int kIdTargetLabel = 1657;

  explicit CMealOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnUsePointsClicked();
  void OnOK();

  wxCheckBox* m_wndUsePoints = nullptr;
  wxStaticText* m_wndTargetLabel = nullptr;
  CNumEdit* m_wndTarget = nullptr;
  // A CIntSpin keeps a plain pointer to the edit it steps and looks at it again whenever the
  // window is idle, so the edit has to live as long as its spin.
  CIntSpin* m_wndTargetSpin = nullptr;

 private:
  void EnableTarget(bool enable);
};

class CWktOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 169 };
  static constexpr int kIdFirstWeekday = 1011;

  explicit CWktOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnOK();

  wxChoice* m_wndFirstWeekday = nullptr;
  wxCheckBox* m_wndUseSeconds = nullptr;    // 1019
  wxCheckBox* m_wndUsePrevSets = nullptr;   // 1020
  wxCheckBox* m_wndUse2Dec = nullptr;       // 1021
  wxCheckBox* m_wndShowNames = nullptr;     // 1129
};

class CHltOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 2198 };
  explicit CHltOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnOK();

  wxCheckBox* m_wndShowBMI = nullptr;       // 2200
  wxCheckBox* m_wndShowBpClass = nullptr;   // 2201
  wxCheckBox* m_wndEmoticons = nullptr;     // 1475
};

class CDisplayOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 170 };
  explicit CDisplayOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnOK();

  wxCheckBox* m_wnd3DEffect = nullptr;  // 1124
  wxCheckBox* m_wndZoom = nullptr;      // 1128
  wxCheckBox* m_wndShowAvg = nullptr;   // 1524
  wxStaticText* m_wndNote = nullptr;    // 1342
};

class CEnergyCalcOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 2192 };
  static constexpr int kIdBmr = 1237;
  static constexpr int kIdWorkouts = 1238;
  static constexpr int kIdBmrSpin = 1240;
  static constexpr int kIdWorkoutsSpin = 1241;
  static constexpr int kIdAdjustBmr = 1666;

  explicit CEnergyCalcOptionsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  void OnOK();

  CNumEdit* m_wndBmr = nullptr;
  CIntSpin* m_wndBmrSpin = nullptr;
  CNumEdit* m_wndWorkouts = nullptr;
  CIntSpin* m_wndWorkoutsSpin = nullptr;
  wxCheckBox* m_wndAdjustBmr = nullptr;
};

class CPaceOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 1039 };
  static constexpr int kIdUnit = 1517;

  // The caller's unit names, in order.
  CPaceOptionsDlg(const std::vector<std::string>& unitNames, wxWindow* parent);
  bool OnInitDialog() override;
  void OnOK();

  // An index into the caller's names: with three names 0 to 2 are usable, and -1, the value of
  // wxNOT_FOUND, means none is chosen.
  int m_nSelected = -1;  // set by the caller before, read after IDOK
  wxChoice* m_wndUnit = nullptr;

 private:
  // A reference, not a copy: the caller's vector must outlive the dialog. A list built as a
  // temporary in the constructor call would be gone before a later ShowModal.
  const std::vector<std::string>& m_unitNames;
};
