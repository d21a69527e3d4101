// The workout editor's "General" page: the activity, date, time and
// duration, energy and fat, exertion, rating and energy level, the place
// with warm-up and cool-down of a strength workout or the course, distance,
// pace, ascent and weather of a cardio workout, the heart rates and zone,
// and the note. The page owns and paints its controls; the editor
// (CDailyWorkoutDlg) fills them, exchanges them with the workout and
// handles their events, which reach it as they propagate.
#pragma once

#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>

#include "core/gui/GdiCompat.h"

class CAccelSpinButtonCtrl;
class CButtonEx;
class CCachedComboBox;
class CDateField;
class CDecSpinButtonCtrl;
class CEGridTimeEdit;
class CIExploreCtrl;
class CNumEdit;
class CSeparatorCtrl;
class CStaticEx;
class wxPopupWindow;

// The most hours the duration field takes (41 days and more).
constexpr int kMaxWorkoutDurationHours = 999;

class CWorkoutGeneralDlg : public wxPanel {
 public:
  enum { IDD = 1005 };
  enum : int {
    kIdHeadingActivity = 1636,
    kIdHeadingCourse = 1635,
    kIdHeadingHeartRate = 1634,
    kIdHeadingFiles = 1637,
    kIdHeadingNote = 1633,
    kIdDate = 1033,
    kIdTime = 1057,
    kIdActivityLink = 1516,
    kIdActivityName = 1001,
    kIdEditActivity = 1110,
    kIdDuration = 1059,
    kIdDurationLabel = 1018,
    kIdEnergyLabel = 1025,
    kIdEnergy = 1004,
    kIdFat = 1012,
    kIdFatUnit = 1027,
    kIdPace = 1034,
    kIdExertion = 1008,
    kIdRating = 1009,
    kIdRatingPictures = 1478,
    kIdEnergyLevel = 1010,
    kIdCourse = 1036,
    kIdPlace = 1121,
    kIdWarmup = 1318,
    kIdCooldown = 1321,
    kIdDistance = 1003,
    kIdDistanceUnit = 1007,
    kIdDistanceSpin = 1060,
    kIdAscent = 1005,
    kIdAscentUnit = 1371,  // shown and hidden with the ascent
    kIdWeather = 1011,
    kIdWind = 1013,
    kIdHumidity = 1014,
    kIdTemperature = 1237,
    kIdTemperatureUnit = 1570,
    kIdGps = 1076,
    kIdCalculatePace = 1075,
    kIdEditCourse = 1052,
    kIdLocation = 1122,
    kIdHeartRate = 1113,
    kIdHeartRateSpin = 1116,
    kIdMaxHeartRate = 1058,
    kIdMaxHeartRateSpin = 1101,
    kIdRecoveryHeartRate = 1061,
    kIdRecoveryHeartRateSpin = 1049,
    kIdZone = 1114,
    kIdZoneSpin = 1117,
    kIdPercent = 1115,
    kIdPercentSpin = 1118,
    kIdShowZone = 1064,
    kIdCalculator = 1053,
    kIdFiles = 2207,
    kIdTipIcon = 1362,
    kIdNote = 1006,
    kIdHeartRatePercent = 1629,
    kIdMaxHeartRatePercent = 1630,
    kIdRecoveryHeartRatePercent = 1631,
    kIdViewHrm = 1062,
    kIdMailHrm = 1063,
  };
  static constexpr char kCourseCache[] = "{8AD70519-68DE-4055-80C7-82F957EA4127}";
  static constexpr char kPlaceCache[] = "{925E214D-A71A-41ED-9E6F-E90C9D83E354}";
  static constexpr COLORREF kNoteColor = RGB(255, 255, 192);
  static constexpr COLORREF kOverMaxColor = RGB(255, 0, 0);
  static constexpr int kNoteLimit = 8192;
  static constexpr char kTipTitle[] = "Tips";
  static constexpr char kTipText[] =
      "Exercise files attached to this workout are listed below.\n\n"
      "Right-click on any to see a list of actions.";

  explicit CWorkoutGeneralDlg(wxWindow* parent);
  ~CWorkoutGeneralDlg() override;

  // The page's own set-up: the note's colour, the headings' colour, the
  // energy label, the tip, the text limits.
  void OnInitDialog();

  // The label right of a heart-rate box: "90% MHR" or empty, red above the
  // profile's "MaxHR".
  void ShowPercentOfMaxHR(int heartRateId, int labelId);
  // Shows the activity's name, 150 pixels wide at least and as wide as the
  // name in the name's (bold) font.
  void SetActivityName(const wxString& name);

  // The tip popup over the tip icon: opened after 250 ms over it, closed
  // after 30 s; its title and text, or "" while it is closed.
  void ShowTip();
  void HideTip();
  std::string GetTipTitle() const;
  std::string GetTipText() const;

  // The heading colour: the theme colour 3029 darkened by 128/256 of its
  // lightness.
  static COLORREF GetHeadingColor();

  CSeparatorCtrl* m_wndHeadings[5] = {};  // 1636, 1635, 1634, 1637, 1633
  CSeparatorCtrl* m_wndCourseHeading = nullptr;
  CDateField* m_wndDate = nullptr;
  CEGridTimeEdit* m_wndTime = nullptr;
  CIExploreCtrl* m_wndActivityLink = nullptr;
  wxStaticText* m_wndActivityName = nullptr;
  CButtonEx* m_wndEditActivity = nullptr;
  CEGridTimeEdit* m_wndDuration = nullptr;  // a span, in hours up to kMaxWorkoutDurationHours
  wxStaticText* m_wndDurationLabel = nullptr;
  wxStaticText* m_wndEnergyLabel = nullptr;
  CStaticEx* m_wndEnergy = nullptr;
  CStaticEx* m_wndFat = nullptr;
  wxStaticText* m_wndFatUnit = nullptr;
  CStaticEx* m_wndPace = nullptr;
  wxChoice* m_wndExertion = nullptr;
  wxChoice* m_wndRating = nullptr;
  wxBitmapComboBox* m_wndRatingPictures = nullptr;
  wxChoice* m_wndEnergyLevel = nullptr;
  CCachedComboBox* m_wndCourse = nullptr;
  CCachedComboBox* m_wndPlace = nullptr;
  wxComboBox* m_wndWarmup = nullptr;
  wxComboBox* m_wndCooldown = nullptr;
  CNumEdit* m_wndDistance = nullptr;
  wxChoice* m_wndDistanceUnit = nullptr;
  CAccelSpinButtonCtrl* m_wndDistanceSpin = nullptr;
  CNumEdit* m_wndAscent = nullptr;
  wxStaticText* m_wndAscentUnit = nullptr;  // "m" or "ft", the profile's height unit
  wxBitmapComboBox* m_wndWeather = nullptr;
  wxChoice* m_wndWind = nullptr;
  wxChoice* m_wndHumidity = nullptr;
  CNumEdit* m_wndTemperature = nullptr;
  wxStaticText* m_wndTemperatureUnit = nullptr;
  wxChoice* m_wndPaceUnit = nullptr;
  CButtonEx* m_wndGps = nullptr;
  CButtonEx* m_wndCalculatePace = nullptr;
  CButtonEx* m_wndEditCourse = nullptr;
  CButtonEx* m_wndLocation = nullptr;
  CNumEdit* m_wndHeartRate = nullptr;
  CDecSpinButtonCtrl* m_wndHeartRateSpin = nullptr;
  CNumEdit* m_wndMaxHeartRate = nullptr;
  CDecSpinButtonCtrl* m_wndMaxHeartRateSpin = nullptr;
  CNumEdit* m_wndRecoveryHeartRate = nullptr;
  CDecSpinButtonCtrl* m_wndRecoveryHeartRateSpin = nullptr;
  CNumEdit* m_wndZone = nullptr;
  CDecSpinButtonCtrl* m_wndZoneSpin = nullptr;
  CNumEdit* m_wndPercent = nullptr;
  CDecSpinButtonCtrl* m_wndPercentSpin = nullptr;
  CButtonEx* m_wndShowZone = nullptr;
  CButtonEx* m_wndCalculator = nullptr;
  wxWindow* m_wndFiles = nullptr;
  CStaticEx* m_wndTipIcon = nullptr;
  wxTextCtrl* m_wndNote = nullptr;
  wxStaticText* m_wndPercentLabels[3] = {};  // 1629, 1630, 1631

 private:
  wxTimer m_tipDelay;
  wxTimer m_tipClose;
  wxPopupWindow* m_tip = nullptr;
  std::string m_tipTitle;
  std::string m_tipText;
};
