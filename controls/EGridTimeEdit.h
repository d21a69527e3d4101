// The duration editor of the grid: an h:mm field of our own (GTK's time
// picker cannot take the format). It shows hours 0-23 and minutes 0-59 in
// the pattern of GetTimeFieldPattern without seconds ("H:mm" or "HH:mm"),
// one field active: Up and Down (or the arrows at the right) step the active
// field round its range, Left, Right and the separator switch fields, and
// digits type into the active field (a field is full after two digits or
// when no further digit could fit, and the hours then move on to the
// minutes). A click on a field makes it active.
//
// A field that shows a time of day can follow the locale's clock instead
// (UseTimeOfDayClock): on a 12-hour clock it shows "h:mm AM", with the
// marker as a third field that Up, Down, A and P switch; the hours field
// then shows and takes 1-12 and keeps the half of the day.
#pragma once

#include <wx/control.h>

#include <string>

// The typing and stepping rules, apart from the window so that they can be
// tested alone.
class CTimeFields {
 public:
  int Hours() const { return m_hours; }
  int Minutes() const { return m_minutes; }
  int MinutesOfDay() const { return m_hours * 60 + m_minutes; }
  // The 12-hour clock: a third field (2) for the marker.
  void SetTwelveHour(bool twelveHour);
  bool IsTwelveHour() const { return m_twelveHour; }
  // Morning (false) or afternoon (true) on a 12-hour clock.
  void SetAfternoon(bool afternoon);
  // Clamped to 0-23 and 0-59; ends any typing.
  void Set(int hours, int minutes);

  int ActiveField() const { return m_field; }  // 0 hours, 1 minutes, 2 the marker
  void SetActiveField(int field);              // ends any typing
  // Up (+1) or down (-1) in the active field, round its range.
  void Step(int delta);
  // A digit typed into the active field.
  void TypeDigit(int digit);

  // The text in the pattern ("H:mm" / "HH:mm" with the time separator;
  // on a 12-hour clock followed by a blank and the marker).
  std::string Text(bool hourLeadingZero, const std::string& separator,
                   const std::string& am = "AM", const std::string& pm = "PM") const;

 private:
  int Limit() const { return m_field == 0 ? (m_twelveHour ? 12 : 23) : 59; }
  int& Field() { return m_field == 0 ? m_hours : m_minutes; }

  int m_hours = 0;
  int m_minutes = 0;
  int m_field = 0;
  int m_pending = -1;  // the first digit typed into the field, -1 for none
  bool m_twelveHour = false;
};

class CEGridTimeEdit : public wxControl {
 public:
  CEGridTimeEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style = wxBORDER_SIMPLE);

  void SetTime(int hours, int minutes);
  // Shows the time in the locale's clock (GetTimeOfDayPattern): a 12-hour
  // clock with the locale's markers where the locale has one.
  void UseTimeOfDayClock();
  int GetHours() const { return m_fields.Hours(); }
  int GetMinutes() const { return m_fields.Minutes(); }
  int GetMinutesOfDay() const { return m_fields.MinutesOfDay(); }
  const CTimeFields& Fields() const { return m_fields; }
  // The text as shown.
  std::string GetText() const;

  // Paints the field on dc at the client size.
  void Draw(wxDC& dc);

  // Width of the arrows at the right.
  static constexpr int kArrowWidth = 14;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnFocus(wxFocusEvent& event);
  // The x where the minutes begin in client coordinates, with the text as drawn.
  int MinutesLeft(wxDC& dc) const;

  CTimeFields m_fields;
  bool m_hourLeadingZero = false;
  std::string m_separator = ":";
  std::string m_am = "AM";
  std::string m_pm = "PM";
};
