// The exercise-set wizard: nine pages that edit, in place, the set being
// edited of the program-wide table (g_hrmState.Sets[g_hrmState.EditedSet - 1]).
// A continuous set visits type, continuous training, recovery phase and
// settings completed; an interval set visits type, warm-up, work period,
// recovery period, interval count, cool-down and settings completed.
//
// Every page loads its controls from the record when it becomes active and
// stores them back when it is left (Next or Back); its leave test then checks
// the stored values (devices/HrmExerciseSets.h) and a failed check keeps it.
#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "controls/EGridTimeEdit.h"
#include "controls/WizardSheet.h"
#include "devices/HrmExerciseSets.h"
#include "platform/HrmCom.h"

class CButtonEx;
class wxMenu;
class wxSizer;

// The pages' dialog ids, in the wizard's order.
inline constexpr UINT kSetTypePageId = 206;
inline constexpr UINT kSetContinuousPageId = 200;
inline constexpr UINT kSetRecoveryPageId = 201;
inline constexpr UINT kSetWarmupPageId = 202;
inline constexpr UINT kSetWorkPageId = 203;
inline constexpr UINT kSetIntervalRecoPageId = 204;
inline constexpr UINT kSetCountPageId = 205;
inline constexpr UINT kSetCooldownPageId = 1016;
inline constexpr UINT kSetFinishPageId = 1035;

// The zone menu's command of zone 1; zone n has the command 1299 + n.
inline constexpr int kZoneMenuFirstCommand = 1300;
// The zone button's icon, and the warm-up page's start-button icon.
inline constexpr int IDI_ZONE_CHOICE = 184;
inline constexpr int IDI_HOLD_START = 1292;

// Fills the menu with one item per zone of g_trainingZones, the last zone
// first: "Use zone %d - %s", or "Use zone %d" for a zone without a name.
// An empty zone set gives no item.
void BuildZoneMenu(wxMenu& menu);

// The interval work page's distance up-down: a step of up to 9 changes the
// value by step / 10; a larger one first rounds it to a whole number (down
// for a negative step, up for a positive one), then adds step / 10 whole
// units. The result lies within 0-100.
double StepIntervalDistance(double value, int step);
// A distance text as tenths: the value x 10, truncated (1.25 gives 12); 0
// for a text that is no number.
int ParseDistanceTenths(const std::string& text);
// Tenths as the distance text with one decimal in the locale's form.
std::string FormatDistanceTenths(int tenths);

// What the nine pages share: the record, the heading, the controls' making
// and the heart-rate limit rows with their zone buttons.
class CHrmExerciseSetPage : public CWizardPage {
 public:
  CHrmExerciseSetPage(UINT templateId, CWizardSheet* sheet, const char* caption);

  void OnSetActive() override;
  bool OnKillActive() override;

  // The record being edited.
  static SHRMEXERCISESET& Set();

  // Enables the controls as the radios and checks say (also on their clicks).
  virtual void UpdateControls() {}

  // One heart-rate alarm row: the check, the lower and upper edits and the
  // zone button.
  struct SLimitRow {
    wxCheckBox* check = nullptr;
    wxTextCtrl* lower = nullptr;
    wxTextCtrl* upper = nullptr;
    wxWindow* lowerSpin = nullptr;
    wxWindow* upperSpin = nullptr;
    CButtonEx* zone = nullptr;
  };
  // Writes zone `zone` of g_trainingZones (clamped to the set; 0-0 for an
  // empty set) into the row's lower and upper edits.
  void ApplyZone(int row, int zone);
  const SLimitRow& GetLimitRow(int row) const { return m_rows.at(row); }

 protected:
  virtual void LoadRecord() {}
  virtual void SaveRecord() {}
  virtual bool CheckRecord() { return true; }

  wxSizer* Body() const { return m_body; }
  wxRadioButton* AddRadio(wxSizer* sizer, int id, const char* label, bool first = false);
  wxCheckBox* AddCheck(wxSizer* sizer, int id, const char* label);
  CEGridTimeEdit* AddPicker(wxSizer* sizer, int id);
  // "(H:mm:ss)": the pickers' pattern.
  wxStaticText* AddFormatLabel(wxSizer* sizer);
  // An integer edit with its up-down, which steps it within min-max.
  wxTextCtrl* AddNumberEdit(wxSizer* sizer, int editId, int spinId, int min, int max);
  // A distance edit (one decimal) with its up-down: whole: the up-down writes
  // whole numbers; otherwise it steps by tenths (StepIntervalDistance).
  wxTextCtrl* AddDistanceEdit(wxSizer* sizer, int editId, int spinId, bool whole);
  // A limit row's lower and upper edits and zone button, added to sizer;
  // smallIcon: the icon at 16 x 16. Returns the row's number.
  int AddLimitRow(wxSizer* sizer, wxCheckBox* check, int lowerId, int lowerSpin, int upperId,
                  int upperSpin, int zoneId, bool smallIcon);

  void LoadLimits(int row, int enabled, int lower, int upper);
  void SaveLimits(int row, std::int32_t& enabled, std::int32_t& lower, std::int32_t& upper) const;
  bool CheckLimits(int row) const;
  void EnableLimitRow(int row, bool enable);

  // The decimal text of an edit read as an integer (0 when none).
  static int ReadInt(const wxTextCtrl* edit);
  static void WriteInt(wxTextCtrl* edit, int value);
  // The focus (and the selection) for a value check.
  static HrmFocusControl FocusOn(wxWindow* control);
  // Whether the profile measures distances in kilometres.
  static bool UsesKilometres();
  // Whether the monitor offers the distance choices (families 12, 22, 23).
  static bool HasDistance();

 private:
  void OnZoneButton(int row);

  wxSizer* m_body;
  std::vector<SLimitRow> m_rows;
  int m_zoneRow = 0;
};

class CHrmExerciseTypePage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseTypePage(CWizardSheet* sheet);
  void OnSetActive() override;
  int OnWizardNext() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;

 private:
  wxTextCtrl* m_name;
  wxRadioButton* m_continuous;
  wxRadioButton* m_interval;
};

class CHrmExerciseContinuousPage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseContinuousPage(CWizardSheet* sheet);
  void UpdateControls() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;
  bool CheckRecord() override;

 private:
  wxCheckBox* m_timer[3];
  CEGridTimeEdit* m_picker[3];
  wxCheckBox* m_limit[3];
};

class CHrmExerciseContinuousRecoveryPage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseContinuousRecoveryPage(CWizardSheet* sheet);
  int OnWizardNext() override;
  void UpdateControls() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;
  bool CheckRecord() override;

 private:
  wxCheckBox* m_use;
  wxRadioButton* m_byTime;
  wxRadioButton* m_byHeartRate;
  CEGridTimeEdit* m_picker;
  wxTextCtrl* m_heartRate;
};

// The warm-up (Timer1, limit 1) and cool-down (Timer3, limit 3) pages.
class CHrmExercisePhasePage : public CHrmExerciseSetPage {
 public:
  CHrmExercisePhasePage(UINT templateId, CWizardSheet* sheet, const char* caption, bool warmup);
  void UpdateControls() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;
  bool CheckRecord() override;

 private:
  bool m_warmup;
  wxRadioButton* m_manual;
  wxRadioButton* m_lasts;
  CEGridTimeEdit* m_picker;
  wxCheckBox* m_limit;
  wxStaticBitmap* m_icon = nullptr;
  wxStaticText* m_hint = nullptr;
};

class CHrmExerciseWarmupPage : public CHrmExercisePhasePage {
 public:
  explicit CHrmExerciseWarmupPage(CWizardSheet* sheet);
  int OnWizardBack() override;
};

class CHrmExerciseIntervalRecoveryPage : public CHrmExercisePhasePage {
 public:
  explicit CHrmExerciseIntervalRecoveryPage(CWizardSheet* sheet);
};

class CHrmExerciseIntervalWorkPage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseIntervalWorkPage(CWizardSheet* sheet);
  void UpdateControls() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;
  bool CheckRecord() override;

 private:
  wxRadioButton* m_type[4];
  CEGridTimeEdit* m_picker;
  wxTextCtrl* m_heartRate;
  wxTextCtrl* m_distance;
  wxStaticText* m_unit;
  wxCheckBox* m_limit;
};

class CHrmExerciseIntervalRecoPage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseIntervalRecoPage(CWizardSheet* sheet);
  void UpdateControls() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;
  bool CheckRecord() override;

 private:
  wxRadioButton* m_type[4];  // none, time, heart rate, distance
  CEGridTimeEdit* m_picker;
  wxTextCtrl* m_heartRate;
  wxTextCtrl* m_distance;
  wxStaticText* m_unit;
};

class CHrmExerciseIntervalCountPage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseIntervalCountPage(CWizardSheet* sheet);
  void UpdateControls() override;

 protected:
  void LoadRecord() override;
  void SaveRecord() override;
  bool CheckRecord() override;

 private:
  wxRadioButton* m_count;
  wxRadioButton* m_manual;
  wxTextCtrl* m_edit;
};

class CHrmExerciseFinishPage : public CHrmExerciseSetPage {
 public:
  explicit CHrmExerciseFinishPage(CWizardSheet* sheet);
  void OnSetActive() override;
  int OnWizardBack() override;
};

// Adds the nine pages to the sheet in the wizard's order.
void AddExerciseSetPages(CWizardSheet* sheet);
