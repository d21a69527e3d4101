// "Import Multiple Files": asked once before several exercise files are
// imported: the activity all workouts get (or one question per workout),
// and whether each workout is reviewed in the editor as it is imported.
#pragma once

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <cstdint>

#include "controls/WizardSheet.h"

class CZynDoc;
class CActivityListCtrl;

class CImportActivityPage : public CWizardPage {
 public:
  static constexpr UINT IDD = 257;
  static constexpr int kIdTitle = 1099;
  static constexpr int kIdYes = 1038;
  static constexpr int kIdNo = 1039;
  static constexpr int kIdList = 1085;
  static constexpr int kIdApplyFilter = 1069;

  CImportActivityPage(CWizardSheet* sheet, CZynDoc* document);

  bool OnInitDialog() override;
  void OnSetActive() override;
  // With "Yes", a selected row is required; it gives the activity.
  bool OnKillActive() override;
  void OnChoice();
  void OnApplyFilter();

  CZynDoc* m_pDoc;
  int m_nChoice = 0;
  std::int16_t m_nActivity = 0;
  wxStaticText* m_wndTitle = nullptr;
  wxRadioButton* m_wndYes = nullptr;
  wxRadioButton* m_wndNo = nullptr;
  CActivityListCtrl* m_wndList = nullptr;
  wxCheckBox* m_wndApplyFilter = nullptr;
};

class CImportEditPage : public CWizardPage {
 public:
  static constexpr UINT IDD = 1037;
  static constexpr int kIdTitle = 1099;
  static constexpr int kIdYes = 1038;
  static constexpr int kIdNo = 1039;

  explicit CImportEditPage(CWizardSheet* sheet);

  bool OnInitDialog() override;
  void OnSetActive() override;
  bool OnKillActive() override;

  int m_nChoice = 1;
  wxStaticText* m_wndTitle = nullptr;
  wxRadioButton* m_wndYes = nullptr;
  wxRadioButton* m_wndNo = nullptr;
};

class CImportWizard : public CWizardSheet {
 public:
  CImportWizard(wxWindow* parent, CZynDoc* document);

  CImportActivityPage* m_pActivityPage;
  CImportEditPage* m_pEditPage;
};
