// The monitor settings editors of the general settings page: user, watch,
// reminders, monitor functions and bicycles, each a panel inside the page
// that loads its controls from g_hrmState's records when shown, writes them
// back when the page collects them, and checks them before the upload; and
// the modal reminder editor.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/timer.h>

#include <string>

#include "controls/DialogEx.h"
#include "controls/EGridTimeEdit.h"
#include "controls/NumEdit.h"
#include "controls/ReportList.h"
#include "platform/HrmCom.h"
#include "platform/Time.h"

// A settings problem: the message and the control to focus ("" none).
struct SHrmSettingsProblem {
  std::string text;
  int control = 0;
  explicit operator bool() const { return !text.empty(); }
};

// "The name contains invalid characters..." when the monitor cannot show
// the text (the link's own check).
bool CheckHrmName(const std::string& name);
std::string FormatInvalidNameMessage();
// The user record's first problem, in the order the user dialog checks.
SHrmSettingsProblem CheckUserSettings(const SHRMUSER& user);
// One bicycle's first problem.
SHrmSettingsProblem CheckBikeSettings(const SHRMBIKE& bike);
// The reminder editor's first problem.
SHrmSettingsProblem CheckReminderEntry(const std::string& name, const CTime& when);

// The tyres of the bicycle dialog: text and circumference (mm).
struct SHrmTyre {
  const char* text;
  int circumference;
};
extern const SHrmTyre kHrmTyres[11];

// What every settings panel shares: Enter is swallowed; Load fills the
// controls from the records, Save writes them back, ValidateSettings
// answers whether they may be uploaded (and, with show, explains the first
// problem and focuses its control).
class CHrmSettingsDlg : public wxPanel {
 public:
  CHrmSettingsDlg(wxWindow* parent, int id);

  virtual void Load() {}
  virtual void Save() {}
  virtual bool ValidateSettings(bool show);

 protected:
  // Shows the problem when asked to; true when there is none.
  bool Report(const SHrmSettingsProblem& problem, bool show);
  // A numeric edit with its up-down (lo..hi) in the sizer row.
  CNumEdit* AddNumber(wxSizer* row, int editId, int spinId, int lo, int hi, int width = 50);
  void SetSpinRange(int spinId, int lo, int hi);
};

class CHrmUserSettingsDlg : public CHrmSettingsDlg {
 public:
  static constexpr int IDD = 192;
  enum {
    kIdName = 1120, kIdBirth = 1226, kIdGender = 1069, kIdWeight = 1015, kIdWeightSpin = 1067,
    kIdWeightUnit = 1230, kIdCm = 1186, kIdCmSpin = 1223, kIdCmLabel = 1231, kIdFeet = 1187,
    kIdFeetSpin = 1232, kIdFeetLabel = 1233, kIdInches = 1190, kIdInchesSpin = 1234,
    kIdInchesLabel = 1235, kIdLevel = 1227, kIdHRMax = 1228, kIdHRMaxSpin = 1224, kIdVO2 = 1184,
    kIdVO2Spin = 1225, kIdID = 1188, kIdIDSpin = 1229, kIdUnits = 1189
  };
  explicit CHrmUserSettingsDlg(wxWindow* parent);
  void Load() override;
  void Save() override;
  bool ValidateSettings(bool show) override;
  // The units choice changed: the weight range and label, the height fields.
  void OnUnitsChanged();

  wxTextCtrl* m_wndName;
  wxDatePickerCtrl* m_wndBirth;
  wxChoice* m_wndGender;
  wxChoice* m_wndLevel;
  wxChoice* m_wndUnits;
  CNumEdit *m_wndWeight, *m_wndCm, *m_wndFeet, *m_wndInches, *m_wndHRMax, *m_wndVO2, *m_wndID;
};

class CHrmWatchSettingsDlg : public CHrmSettingsDlg {
 public:
  static constexpr int IDD = 195;
  enum {
    kIdDate = 1203, kIdTime1 = 1205, kIdFormat1 = 1206, kIdSync1 = 1207, kIdTime2 = 1055,
    kIdFormat2 = 1182, kIdSync2 = 1208, kIdDisplayed = 1231, kIdAlarmOn = 1204, kIdAlarm = 1056,
    kIdCaption1 = 1232, kIdCaption2 = 1233
  };
  explicit CHrmWatchSettingsDlg(wxWindow* parent);
  void Load() override;
  void Save() override;
  // The timer's work: the current time into each synchronised picker.
  void OnTick();
  void OnDisplayedChanged();
  void OnFormatChanged();
  void OnAlarmToggled();
  // The picker's display: "H:mm" (24h) or "h:mm tt" (12h). The pickers
  // show the hours and minutes in their time's format (the alarm in the
  // displayed time's), as the watch does; a time keeps its seconds unshown
  // (the monitor sets them to zero on upload).
  static const char* FormatOf(int hourMode) { return hourMode ? "h:mm tt" : "H:mm"; }

  wxDatePickerCtrl* m_wndDate;
  CEGridTimeEdit *m_wndTime1, *m_wndTime2, *m_wndAlarm;
  wxChoice *m_wndFormat1, *m_wndFormat2, *m_wndDisplayed;
  wxCheckBox *m_wndSync1, *m_wndSync2, *m_wndAlarmOn;
  wxStaticText *m_wndCaption1, *m_wndCaption2, *m_wndAlarmFormat;
  wxTimer m_timer;
};

// A reminder's texts, the same in the reminder list and in the reminder
// editor's choices: the repeat ("None", "Hourly" ... "Yearly"; "" outside
// 0-5) and the exercise ("None" for 0, else the name of set 1-5 as the
// exercise lists show it; "" beyond).
std::string ReminderRepeatText(int repeat);
std::string ReminderExerciseText(int exercise);

class CHrmReminderSettingsDlg : public CHrmSettingsDlg {
 public:
  static constexpr int IDD = 1014;
  static constexpr int kIdList = 1048;
  static constexpr int kIdEdit = 1141;
  explicit CHrmReminderSettingsDlg(wxWindow* parent);
  void Load() override;
  void Save() override;
  // "&Edit" or a double click: the reminder editor on the selected row.
  void OnEdit();
  // The row's texts from its reminder.
  void ShowRow(int row);

  CReportList* m_wndList;
};

// "Reminder": name, date, time, repeat and exercise of one reminder.
class CHrmReminderDlg : public CDialogEx {
 public:
  static constexpr UINT IDD = 196;
  enum { kIdName = 1120, kIdDate = 1033, kIdTime = 1057, kIdRepeat = 1181, kIdExercise = 1183 };
  CHrmReminderDlg(SHRMREMINDER& reminder, wxWindow* parent);
  // Checks and stores into the reminder; false keeps the dialog.
  bool OnOK();

  SHRMREMINDER& m_reminder;
  wxTextCtrl* m_wndName;
  wxDatePickerCtrl* m_wndDate;
  wxTimePickerCtrl* m_wndTime;
  wxChoice *m_wndRepeat, *m_wndExercise;
};

class CHrmFctSettingsDlg : public CHrmSettingsDlg {
 public:
  static constexpr int IDD = 193;
  enum { kIdOwnCal = 1188, kIdOwnIndex = 1189, kIdAltimeter = 1190, kIdHRMaxP = 1191,
         kIdButtonSound = 1192, kIdHelp = 1193 };
  explicit CHrmFctSettingsDlg(wxWindow* parent);
  void Load() override;
  void Save() override;

  wxCheckBox* m_wndBoxes[6];
};

class CHrmBikeSettingsDlg : public CHrmSettingsDlg {
 public:
  static constexpr int IDD = 194;
  enum {
    kIdBike1 = 1202, kIdBike2 = 1203, kIdName = 1120, kIdDiameter = 1209, kIdCircumference = 1210,
    kIdTyres = 1216, kIdWheel = 1217, kIdWheelSpin = 1196, kIdAutostart = 1211, kIdCadence = 1212,
    kIdPower = 1213, kIdChainWeight = 1214, kIdChainWeightSpin = 1197, kIdChainLength = 1215,
    kIdChainLengthSpin = 1198, kIdSpan = 1191, kIdSpanSpin = 1199
  };
  explicit CHrmBikeSettingsDlg(wxWindow* parent);
  void Load() override;
  void Save() override;
  bool ValidateSettings(bool show) override;
  void LoadBike(int bike);
  void SaveBike(int bike);
  // A bicycle radio chosen: the shown one saved and checked first.
  void OnBikeChosen(int bike);
  void UpdateEnabling();

  int m_nBike = 0;
  wxRadioButton *m_wndBike1, *m_wndBike2, *m_wndDiameter, *m_wndCircumference;
  wxTextCtrl* m_wndName;
  wxChoice* m_wndTyres;
  CNumEdit *m_wndWheel, *m_wndChainWeight, *m_wndChainLength, *m_wndSpan;
  wxCheckBox *m_wndAutostart, *m_wndCadence, *m_wndPower;
};
