// The welcome wizard: a new profile's name (at the first start), units,
// personal information, the diet pages, food points and workout
// preferences. Its pages write g_currentProfile and the diet records; the
// caller creates and saves the profile. At the first start it cannot be
// cancelled; for an added profile Cancel, Escape and the close box leave it,
// asking first once something was entered.
#pragma once

#include "diet/health/DietWizard.h"

class wxCheckBox;
class wxChoice;
class wxStaticBitmap;

class CWelcomeWizard;

class CWelcomeToZyn : public CWizPage {
 public:
  enum { IDD = 1025, IDC_PICTURE = 1287 };
  explicit CWelcomeToZyn(CWelcomeWizard* sheet);
  void OnSetActive() override;
};

class CWelcomeProfile : public CWizPage {
 public:
  enum { IDD = 1021, IDC_NAME = 1137, IDC_SYNC = 1345, IDC_SYNC_TEXT = 1346, IDC_SYNC_PICTURE = 1347 };
  explicit CWelcomeProfile(CWelcomeWizard* sheet);
  void OnSetActive() override;
  bool Validate() override;

  wxTextCtrl* m_wndName = nullptr;
  wxCheckBox* m_wndSync = nullptr;
  wxStaticText* m_wndSyncText = nullptr;
  wxStaticBitmap* m_wndSyncPicture = nullptr;

 protected:
  void OnFirstActivation() override;

 private:
  CWelcomeWizard* m_pWizard;
};

class CWelcomeUnits : public CWizPage {
 public:
  enum { IDD = 1022, IDC_ENGLISH = 1009, IDC_METRIC = 1339 };
  explicit CWelcomeUnits(CWelcomeWizard* sheet);
  void OnSetActive() override;
  bool Validate() override;

  wxRadioButton* m_wndEnglish = nullptr;
  wxRadioButton* m_wndMetric = nullptr;

 private:
  CWelcomeWizard* m_pWizard;
};

class CWelcomePersonalInfo : public CWizPage {
 public:
  enum {
    IDD = 1023,
    IDC_WEIGHT = 1015,
    IDC_YEAR = 1016,
    IDC_HEIGHT_MAJOR = 1023,
    IDC_HEIGHT_MINOR = 1026,
    IDC_GENDER = 1069,
    IDC_ONE_DECIMAL = 1313,
    IDC_ACTIVITY = 1499,
  };
  explicit CWelcomePersonalInfo(CWelcomeWizard* sheet);
  void OnSetActive() override;
  bool Validate() override;
  // The one-decimal box was clicked: the weight is rewritten.
  void OnOneDecimal();

  wxChoice* m_wndGender = nullptr;
  wxTextCtrl* m_wndYear = nullptr;
  wxTextCtrl* m_wndWeight = nullptr;
  wxStaticText* m_wndWeightUnit = nullptr;
  wxCheckBox* m_wndOneDecimal = nullptr;
  wxTextCtrl* m_wndHeightMajor = nullptr;
  wxTextCtrl* m_wndHeightMinor = nullptr;
  wxStaticText* m_wndMajorUnit = nullptr;
  wxStaticText* m_wndMinorUnit = nullptr;
  wxChoice* m_wndActivity = nullptr;

 private:
  bool Refuse(const std::string& message, wxWindow* focus);
  // The weight field's text as last written by the page, and the weight (kg)
  // it stands for: a text left as shown keeps the weight, not its rounding
  // to the field's decimals or its pounds converted back.
  wxString m_weightShown;
  float m_weightHeld = 0.0f;
};

class CWelcomePoints : public CWizPage {
 public:
  enum { IDD = 2188, IDC_USE_POINTS = 1654, IDC_POINTS = 1655, IDC_POINTS_LABEL = 1657 };
  explicit CWelcomePoints(CWelcomeWizard* sheet);
  void OnSetActive() override;
  // Back included: a missing target is asked for.
  bool OnKillActive() override;
  void EnableTarget();

  wxCheckBox* m_wndUsePoints = nullptr;
  wxTextCtrl* m_wndPoints = nullptr;
  wxStaticText* m_wndLabel = nullptr;
};

class CWelcomeWorkouts : public CWizPage {
 public:
  enum { IDD = 1024, IDC_FIRST_DAY = 1011, IDC_SECONDS = 1019, IDC_TWO_DECIMALS = 1021 };
  explicit CWelcomeWorkouts(CWelcomeWizard* sheet);
  void OnSetActive() override;
  bool OnWizardFinish() override;

  wxCheckBox* m_wndSeconds = nullptr;
  wxCheckBox* m_wndTwoDecimals = nullptr;
  wxChoice* m_wndFirstDay = nullptr;
};

class CWelcomeWizard : public CWizardSheet {
 public:
  // firstRun: the program's first start (m_bFirstRun), which refuses Cancel.
  explicit CWelcomeWizard(wxWindow* parent, bool firstRun = true);

  // Adds the pages (the first two only with m_bFirstRun) and runs the
  // wizard: kWizardSheetFinish on Finish.
  int DoModal();
  // Adds the pages and shows the first without a modal loop (tests).
  void StartPages();

  CWelcomeToZyn* m_pWelcome = nullptr;
  CWelcomeProfile* m_pProfile = nullptr;
  CWelcomeUnits* m_pUnits = nullptr;
  CWelcomePersonalInfo* m_pPersonal = nullptr;
  CDietUsage* m_pUsage = nullptr;
  CDietWeightGoal* m_pWeightGoal = nullptr;
  CDietDuration* m_pDuration = nullptr;
  CDietSummary* m_pSummary = nullptr;
  CDietPlan* m_pPlan = nullptr;
  CWelcomePoints* m_pPoints = nullptr;
  CWelcomeWorkouts* m_pWorkouts = nullptr;

  bool m_bSyncDevice = false;
  bool m_bFirstRun = true;

 protected:
  bool QueryCancel() override;
  // The first start's close box ends the wizard, and with it the program;
  // once something was entered it asks first.
  bool QueryQuit() override;

 private:
  void AddPages();
  bool m_bEdited = false;  // the user typed, ticked or picked something
};
