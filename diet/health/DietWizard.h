// The diet wizard ("Diet Goals") and its five pages, which the welcome
// wizard also shows: whether a diet is followed, the weight goal with the
// BMI chart, the duration with its chart, the daily energy summary and the
// diet plan. The pages write g_dietGoalsRecord as they are left with Next;
// the callers save it. The diet wizard can be left on any page (Cancel,
// Escape, the close box): once the user changed a field it asks first, and
// the goals are put back as they were when it opened.
#pragma once

#include <map>
#include <string>

#include <wx/string.h>

#include "core/db/TypedName.h"
#include "diet/plan/DietGoalMath.h"
#include "platform/Time.h"
#include "diet/health/WizPage.h"

class CBMIChart;
class CDateField;
class CDietDurationChart;
class CHtmlStatic;
class CButtonEx;
class wxComboBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// The weight goal page's two weights in the preferred unit, read again by
// the duration and summary pages.
extern float g_initialWeight;
extern float g_targetWeight;

// Checks a typed body weight (preferred unit) into kg, showing the refusal;
// emptyMessageId is the text for an empty value.
bool ValidateBodyWeight(float& kg, float typed, unsigned emptyMessageId);

// The end date the duration page shows under "On this date": the end given
// where it lies a day or more after the start; else (a diary without goals
// starts both on today, which the page refuses) the start plus the range's
// shortest duration, at least a day, and no later than lastDay.
CTime PreselectedDietEnd(const CTime& start, const CTime& end, const SDietDurationRange& range,
                         const CTime& lastDay);

class CDietUsage : public CWizPage {
 public:
  enum { IDD = 1296, IDC_FOLLOW = 1036, IDC_TRACK_ONLY = 1038 };
  // mode 1 in the diet wizard, 0 in the welcome wizard.
  CDietUsage(CWizardSheet* sheet, int mode);
  void OnSetActive() override;
  int OnWizardNext() override;
  bool Validate() override;

  wxRadioButton* m_wndFollow = nullptr;
  wxRadioButton* m_wndTrackOnly = nullptr;
  int m_nMode;
};

class CDietWeightGoal : public CWizPage {
 public:
  enum {
    IDD = 2170,
    IDC_TARGET = 1026,
    IDC_CHART = 1031,
    IDC_IDEAL_TEXT = 1032,
    IDC_TARGET_UNIT = 1054,
    IDC_INITIAL = 1055,
    IDC_INITIAL_UNIT = 1193,
  };
  explicit CDietWeightGoal(CWizardSheet* sheet);
  void OnSetActive() override;
  bool Validate() override;

  wxTextCtrl* m_wndInitial = nullptr;
  wxTextCtrl* m_wndTarget = nullptr;
  wxStaticText* m_wndInitialUnit = nullptr;
  wxStaticText* m_wndTargetUnit = nullptr;
  wxStaticText* m_wndIdeal = nullptr;
  CBMIChart* m_pChart = nullptr;

 protected:
  void OnFirstActivation() override;

 private:
  // The weights (kg) and texts the fields showed first: a text left as it
  // was keeps its weight, not the weight rounded as shown.
  float m_shownInitialKg = 0, m_shownTargetKg = 0;
  wxString m_shownInitial, m_shownTarget;
};

class CDietDuration : public CWizPage {
 public:
  enum {
    IDD = 1273,
    IDC_ON_DATE = 1036,
    IDC_END = 1037,
    IDC_IN = 1038,
    IDC_DURATION = 1039,
    IDC_RANGE_TEXT = 1032,
    IDC_CHART = 1035,
    IDC_PERIOD = 1042,
    IDC_START = 1044,
  };
  explicit CDietDuration(CWizardSheet* sheet);
  void OnSetActive() override;
  bool Validate() override;
  // Keeps the chart's marker and the end date in step with the choice;
  // trigger is the id of the control that changed.
  void UpdateDurationChoice(int trigger);
  void OnRadio();
  // The chart's line over the plan the date fields show, from the start to
  // the end day, in days or weeks with a part of a week kept.
  void ShowPlanOnChart();

  wxRadioButton* m_wndOnDate = nullptr;
  wxRadioButton* m_wndIn = nullptr;
  CDateField* m_wndStart = nullptr;
  CDateField* m_wndEnd = nullptr;
  wxComboBox* m_wndDuration = nullptr;
  wxStaticText* m_wndRange = nullptr;
  wxStaticText* m_wndPeriod = nullptr;
  CDietDurationChart* m_pChart = nullptr;
  bool m_bWeeks = false;

 protected:
  void OnFirstActivation() override;
};

class CDietSummary : public CWizPage {
 public:
  enum { IDD = 1274, IDC_SUMMARY = 1559 };
  CDietSummary(CWizardSheet* sheet, int mode);
  void OnSetActive() override;

  CHtmlStatic* m_wndSummary = nullptr;
  int m_nMode;
};

class CDietPlan : public CWizPage {
 public:
  enum { IDD = 1294, IDC_DIET = 1526 };
  CDietPlan(CWizardSheet* sheet, int mode);
  void OnSetActive() override;
  int OnWizardBack() override;
  // The Diet button: the Diet Plan sheet, whose plan is saved on OK.
  void OnDiet();

  CButtonEx* m_wndDiet = nullptr;
  int m_nMode;

 protected:
  // Runs the Diet Plan sheet (tests answer for it).
  virtual int RunDietPlanSheet();
};

class CDietWizard : public CWizardSheet {
 public:
  explicit CDietWizard(wxWindow* parent);

  CDietUsage* m_pUsage;
  CDietWeightGoal* m_pWeightGoal;
  CDietDuration* m_pDuration;
  CDietSummary* m_pSummary;
  CDietPlan* m_pPlan;

 protected:
  bool QueryCancel() override;
  void OnWizardCancelled() override;
  void OnPageShown(CWizardPage* page) override;

 private:
  // What the user can change on a page, as one text (empty for a page
  // without fields).
  std::string Entries(CWizardPage* page) const;
  // True once a page's fields differ from what they showed when the page
  // was first shown. The goals themselves are no witness: the pages store
  // what they show as they are left (the profile's weight as the initial
  // one, the daily energy of the summary), typed or not.
  bool HasChanges() const;

  CTypedName m_goalsBefore;
  std::map<CWizardPage*, std::string> m_shownEntries;
};
