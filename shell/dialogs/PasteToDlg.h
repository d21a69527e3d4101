// "Paste To": asks on which day (today, or a day picked in the calendar)
// and at what time a pasted meal, workout or health record goes; the time
// starts at the pasted record's own. OK is refused while the current profile
// has a record of the pasted kind at exactly that moment, and, for a meal,
// also a workout there (a meal there: its items would mix with the pasted
// ones).
#pragma once

#include <wx/font.h>

#include "controls/DialogEx.h"
#include "platform/Time.h"

class wxRadioButton;
class wxStaticText;
class CEGridTimeEdit;
class CWeekStartMonthGrid;
class CZynDoc;
class CMonthGridEvent;

class CPasteToDlg : public CDialogEx {
 public:
  enum class EKind { kWorkout, kMeal, kHealth };
  enum { IDD = 158 };
  static constexpr int kIdCalendar = 1087;
  static constexpr int kIdTime = 1057;
  static constexpr int kIdToday = 1088;
  static constexpr int kIdOnDate = 1089;
  static constexpr int kIdDatePrompt = 1074;
  static constexpr int kIdTimePrompt = 1081;

  explicit CPasteToDlg(CZynDoc* document, wxWindow* parent = nullptr);

  // The day the paste aims at (the day the view shows or that was
  // clicked): the calendar opens on it, with "On this date:" chosen unless
  // it is today. An invalid day or time 0 means today.
  void SetTargetDay(const CTime& day);
  // The record being pasted: the time field starts at its time of day (an
  // invalid time: now), and its kind says which stored records refuse OK.
  void SetPastedRecord(const CTime& time, EKind kind);

  // Bold prompts, the calendar's week from the profile's first day, the
  // target day (else today) selected in it, the time field on the pasted
  // record's time of day (else now), hours and minutes only.
  bool OnInitDialog() override;
  // A day picked in the calendar chooses "On this date:".
  void OnDayPicked();
  // Sets the radios: 0 Today, 1 On this date.
  void SelectRadio(int selection);
  // Takes the date and time; stays open when a record that refuses the
  // paste is at that moment.
  void OnOK();

  CWeekStartMonthGrid* m_wndCalendar = nullptr;
  CEGridTimeEdit* m_wndTime = nullptr;
  wxRadioButton* m_wndToday = nullptr;
  wxRadioButton* m_wndOnDate = nullptr;
  wxRadioButton* m_wndNone = nullptr;
  int m_nSelection = -1;
  CTime m_time;  // the chosen date-time after OK
  CTime m_day = CTime::Invalid();  // the target day; invalid: today
  CTime m_pastedTime = CTime::Invalid();  // the pasted record's own time; invalid: now
  EKind m_kind = EKind::kWorkout;  // what is pasted
  wxFont m_fontBold;
  CZynDoc* m_pDoc = nullptr;
  wxStaticText* m_wndDatePrompt = nullptr;
  wxStaticText* m_wndTimePrompt = nullptr;
};
