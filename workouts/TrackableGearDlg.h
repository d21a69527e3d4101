// The gear editor: a new gear ("Add Gear", started today) or an existing one
// ("Gear", with the day its tracking started). The gear is a Type 29 typed
// name with a 28-byte block (core/profile/GearUsage.h); OK stores it.
#pragma once

#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "controls/DateField.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/DialogEx.h"
#include "controls/NumEdit.h"
#include "core/db/TypedName.h"

class CZynDoc;

// The lifespan box's text as a whole number of at least 0; false for a
// text that is no whole number, does not fit 32 bits or is negative. An
// empty text (or blanks) is no lifespan: 0.
bool ParseGearLifespan(const std::string& text, int& lifespan);

class CTrackableGearDlg : public CDialogEx {
 public:
  enum { IDD_NEW = 2114, IDD_EDIT = 2112 };
  static constexpr int kIdName = 1120;
  static constexpr int kIdTrack = 1299;
  static constexpr int kIdUsage = 1004;
  static constexpr int kIdUsageSpin = 1061;
  static constexpr int kIdUsageUnit = 1472;
  static constexpr int kIdLifespan = 1473;
  static constexpr int kIdLifespanSpin = 1474;
  static constexpr int kIdLifespanUnit = 1471;
  static constexpr int kIdNote = 1006;
  static constexpr int kIdStart = 1203;
  static constexpr int kSpinMax = 0x7FFFFFFF;

  // A new gear.
  CTrackableGearDlg(CZynDoc* doc, wxWindow* parent);
  // An existing gear (a copy of its record is edited).
  CTrackableGearDlg(CZynDoc* doc, const CTypedName& gear, wxWindow* parent);

  bool OnInitDialog() override;
  // Checks and stores the gear; IDOK when stored, else the dialog stays.
  void OnOK();
  // The unit labels for the kind chosen.
  void UpdateUnits();
  bool IsNewGear() const { return m_bNew; }

  // After IDOK: the stored record.
  CTypedName m_gear;

  wxTextCtrl* m_wndName = nullptr;
  wxChoice* m_wndTrack = nullptr;
  wxStaticText* m_wndUsageLabel = nullptr;
  CNumEdit* m_wndUsage = nullptr;
  CDecSpinButtonCtrl* m_wndUsageSpin = nullptr;
  wxStaticText* m_wndUsageUnit = nullptr;
  CNumEdit* m_wndLifespan = nullptr;
  CDecSpinButtonCtrl* m_wndLifespanSpin = nullptr;
  wxStaticText* m_wndLifespanUnit = nullptr;
  wxTextCtrl* m_wndNote = nullptr;
  wxStaticText* m_wndStartLabel = nullptr;
  CDateField* m_wndStart = nullptr;

 private:
  void Build();
  void ShowGear();
  void Refuse(const std::string& text, wxWindow* focus);

  CZynDoc* m_pDoc;
  bool m_bNew;
  // The distance unit of a gear that says it (its figures are shown and
  // stored in it); -1: the profile's.
  int m_amountUnit = -1;
};
