/*
 * Asks for a day and a time and hands them back as one CTime in m_time. The target day and the
 * pasted record have to be set before the dialog opens, because OnInitDialog turns them into the
 * calendar's selection, the checked radio and the starting time. Radio clicks and calendar picks
 * both pass through SelectRadio, so m_nSelection tells OnOK whether to use today or the calendar's
 * day. OnOK then looks that moment up in the document and stays open on a clash; without a
 * document it closes unchecked.
 */
#include "shell/dialogs/PasteToDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/DateField.h"
#include "controls/EGridTimeEdit.h"
#include "core/text/CalendarMath.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"

namespace {

// Also shown for a pasted meal that would land on a stored workout.
constexpr char kWorkoutExists[] =
    "A workout already exists at the exact same date and time. Please enter a different date "
    "and/or time.";
constexpr char kMealExists[] =
    "A meal already exists at the exact same date and time. Please enter a different date "
    "and/or time.";
constexpr char kHealthExists[] =
    "A health record already exists at the exact same date and time. Please enter a different "
    "date and/or time.";

}  // namespace

CPasteToDlg::CPasteToDlg(CZynDoc* document, wxWindow* parent)
    : CDialogEx(IDD, parent, "Paste To"), m_time(CTime::GetCurrentTime()), m_pDoc(document) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Specify when you want the item to be pasted."), 0,
           wxALL, 10);
  m_wndDatePrompt = new wxStaticText(this, kIdDatePrompt, "On what date?");
  top->Add(m_wndDatePrompt, 0, wxLEFT | wxRIGHT, 10);
  // wxRB_GROUP opens the group that the next two radios join, so checking the hidden one clears
  // both visible ones.
  m_wndToday = new wxRadioButton(this, kIdToday, "&Today", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
  top->Add(m_wndToday, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndOnDate = new wxRadioButton(this, kIdOnDate, "&On this date:");
  // Holds the group's check while neither is chosen (GTK always checks one).
  m_wndNone = new wxRadioButton(this, wxID_ANY, wxEmptyString);
  m_wndNone->Hide();
  top->Add(m_wndOnDate, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndCalendar = new CWeekStartMonthGrid(this, kIdCalendar, 0);
  m_wndCalendar->SetMinSize(m_wndCalendar->GetBestSize());
  top->Add(m_wndCalendar, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndTimePrompt = new wxStaticText(this, kIdTimePrompt, "At what time?");
  top->Add(m_wndTimePrompt, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndTime = new CEGridTimeEdit(this, kIdTime, wxDefaultPosition, wxDefaultSize);
  // The locale's clock, as every time-of-day field of the diary.
  m_wndTime->UseTimeOfDayClock();
  top->Add(m_wndTime, 0, wxLEFT | wxRIGHT | wxTOP, 10);

  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  m_wndToday->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectRadio(0); });
  m_wndOnDate->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SelectRadio(1); });
  Bind(EVT_ZOLM_DATE_PICKED, [this](CMonthGridEvent&) { OnDayPicked(); }, kIdCalendar);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

void CPasteToDlg::SetTargetDay(const CTime& day) {
  const CTime now = CTime::GetCurrentTime();
  // No day (invalid, or the empty time 0 of a caller without one): today.
  const bool today = !day.IsValid() || day.GetTime() <= 0 || (day.GetYear() == now.GetYear() && day.GetMonth() == now.GetMonth() &&
                                        day.GetDay() == now.GetDay());
  // Only year, month and day were compared, so a target at 08:15 of the current day counts as
  // today. It is then stored as invalid, and OnInitDialog takes the current date instead.
  m_day = today ? CTime::Invalid() : day;
  m_nSelection = today ? 0 : 1;
}

void CPasteToDlg::SetPastedRecord(const CTime& time, EKind kind) {
  m_pastedTime = time.IsValid() && time.GetTime() > 0 ? time : CTime::Invalid();
  m_kind = kind;
}

bool CPasteToDlg::OnInitDialog() {
  m_fontBold = GetFont().Bold();
  m_wndDatePrompt->SetFont(m_fontBold);
  m_wndTimePrompt->SetFont(m_fontBold);
  CDialogEx::OnInitDialog();
  m_wndCalendar->SetFirstWeekday(GetCalendarFirstWeekday());
  const CTime now = CTime::GetCurrentTime();
  const CTime day = m_day.IsValid() ? m_day : now;
  m_wndCalendar->SetAnchorMonth(SGridMonth{day.GetYear(), day.GetMonth()});
  m_wndCalendar->SetSelectedDay(SGridDay{day.GetYear(), day.GetMonth(), day.GetDay()});
  const CTime start = m_pastedTime.IsValid() ? m_pastedTime : now;
  m_wndTime->SetTime(start.GetHour(), start.GetMinute());
  SelectRadio(m_nSelection);
  // The bold prompts need more room than the constructor measured with the normal font, so the
  // dialog is laid out and sized again.
  Layout();
  Fit();
  return true;
}

void CPasteToDlg::SelectRadio(int selection) {
  m_nSelection = selection;
  // Any value but 0 and 1 checks the hidden radio; that is the case for the initial -1 when
  // SetTargetDay was not called.
  wxRadioButton* chosen = selection == 0 ? m_wndToday : selection == 1 ? m_wndOnDate : m_wndNone;
  // SetValue sends no wxEVT_RADIOBUTTON, so the radio handlers can call this method without
  // triggering themselves.
  chosen->SetValue(true);
}

void CPasteToDlg::OnDayPicked() { SelectRadio(1); }

void CPasteToDlg::OnOK() {
  // Read again here rather than kept from the opening: with Today chosen, a dialog left open past
  // midnight gives the new day.
  const CTime now = CTime::GetCurrentTime();
  int year = now.GetYear(), month = now.GetMonth(), day = now.GetDay();
  // A selection of -1 also takes the calendar's day. If the calendar has no selected day, today's
  // date stands.
  if (m_nSelection != 0) {
    if (const auto picked = m_wndCalendar->GetSelectedDay()) {
      year = picked->year;
      month = picked->month;
      day = picked->day;
    }
  }
  // Seconds are set to 0, so a record copied from 12:30:45 is looked up and pasted at 12:30:00.
  // m_time is overwritten before the checks and is therefore settled only once the dialog ends
  // with IDOK.
  m_time = CTime(year, month, day, m_wndTime->GetHours(), m_wndTime->GetMinutes(), 0);
  if (m_pDoc && m_kind == EKind::kHealth) {
    // A health record neither meets nor mixes with the day's workouts.
    CHealth existing;
    // The answer is kept in found so that the record set is closed on both outcomes, before a
    // message box opens.
    const BOOL found = m_pDoc->m_HealthRS.FindHealthAtTime(m_time, existing);
    m_pDoc->m_HealthRS.Close();
    if (found) {
      UiMessageBox(kHealthExists, MB_OK, "", this);
      return;
    }
  } else if (m_pDoc) {
    CWorkout existing;
    const BOOL found = m_pDoc->m_WorkoutRS.FindExactWorkout(m_time, existing);
    m_pDoc->m_WorkoutRS.Close();
    if (found) {
      UiMessageBox(kWorkoutExists, MB_OK, "", this);
      return;
    }
    CMeal meal;
    // The kind is tested first, so a pasted workout skips the meal lookup: a workout may go to
    // 12:00 beside a meal at 12:00, while a meal may not go there beside a workout.
    if (m_kind == EKind::kMeal && m_pDoc->m_MealRS.FindMealAtTime(m_time, meal)) {
      UiMessageBox(kMealExists, MB_OK, "", this);
      return;
    }
  }
  CloseDialog(IDOK);
}
