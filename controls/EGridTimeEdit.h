// The program's one time field, in the grid and in every dialog: an h:mm or
// h:mm:ss field of our own (GTK's time picker cannot take the format). It
// shows hours 0-23, minutes and, where asked (SetShowSeconds), seconds 0-59
// in the pattern of GetTimeFieldPattern ("H:mm", "HH:mm:ss"...), one field
// active: Up and Down (or the arrows at the right) step the active field
// round its range, Left, Right and the separator switch fields, digits type
// into the active field (a field is full after two digits or when no
// further digit could fit, and the typing then moves on: "004500" is
// 0:45:00, "0045" 0:45; where the seconds are hidden, what the field shows
// is its value: "004500" is 0:45 and "00:32:15" 0:32 with no seconds, and
// digits typed on after the minutes type the minutes again, "0045" then
// "50" being 0:50), Backspace starts the field again from zero, and
// Ctrl+V or Shift+Insert pastes a time ("0:45:00", "004500"). A click on a
// field makes it active. Each change a user makes sends wxEVT_TIME_CHANGED
// (a wxDateEvent, as the toolkit's time picker sends) to the parent.
//
// The field keeps the seconds it was given while it does not show them:
// hiding or showing them, and stepping or typing the hours and minutes,
// never changes them; typing never adds hidden seconds. Leaving the field
// ends the typing in it.
//
// A duration counts hours on the 24-hour dial whatever the locale (at most
// 23:59:59), or, for a span that may last days (SetMaxHours), up to the
// hours it is given: a workout's 25 hours show "25:00". Hours past 99 are
// typed with the separator after their three digits ("125:30"), pasted, or
// stepped with Up and Down. A field that shows a time of day follows the locale's clock
// (UseTimeOfDayClock): on a 12-hour clock it shows "h:mm AM", with the
// marker as a last field that Up, Down, A and P switch; the hours field
// then shows and takes 1-12 and keeps the half of the day.
#pragma once

#include <wx/control.h>
#include <wx/dateevt.h>

#include <string>
#include <vector>

// The keys a field of parts answers (a time's or a date's), from a key
// code: Up and Down step the active part, Left and Right move between the
// parts, Backspace and Delete take back typing.
enum class EFieldKey { kNone, kUp, kDown, kLeft, kRight, kBackspace };
EFieldKey FieldKeyOf(int keyCode);
// The key applied to a field's rules (CTimeFields, CDateFields); false for
// a key they do not answer.
template <class Fields>
bool ApplyFieldKey(Fields& fields, EFieldKey key) {
  switch (key) {
    case EFieldKey::kUp: fields.Step(1); return true;
    case EFieldKey::kDown: fields.Step(-1); return true;
    case EFieldKey::kLeft: fields.SetActiveField(fields.ActiveField() - 1); return true;
    case EFieldKey::kRight: fields.SetActiveField(fields.ActiveField() + 1); return true;
    case EFieldKey::kBackspace: fields.Backspace(); return true;
    case EFieldKey::kNone: break;
  }
  return false;
}

// The typing and stepping rules, apart from the window so that they can be
// tested alone. The fields are numbered as shown: 0 the hours, 1 the minutes,
// then the seconds where they are shown, then the marker of a 12-hour clock.
class CTimeFields {
 public:
  int Hours() const { return m_hours; }
  int Minutes() const { return m_minutes; }
  int Seconds() const { return m_seconds; }
  int MinutesOfDay() const { return m_hours * 60 + m_minutes; }
  int TotalSeconds() const { return MinutesOfDay() * 60 + m_seconds; }
  // The 12-hour clock: a last field for the marker.
  void SetTwelveHour(bool twelveHour);
  bool IsTwelveHour() const { return m_twelveHour; }
  // A field of its own for the seconds (after the minutes). Hidden seconds
  // stay part of the value.
  void SetShowSeconds(bool show);
  bool ShowsSeconds() const { return m_showSeconds; }
  // Morning (false) or afternoon (true) on a 12-hour clock.
  void SetAfternoon(bool afternoon);
  // The most hours the field takes: 23 (a day, the default) or more for a
  // span of days; a 12-hour clock keeps to the day. Hours past a new most
  // are held at it.
  void SetMaxHours(int maxHours);
  int MaxHours() const { return m_maxHours; }
  // Clamped to 0-MaxHours and 0-59 (the seconds kept also while not shown);
  // ends any typing.
  void Set(int hours, int minutes, int seconds = 0);
  // Seconds from 0 to MaxHours:59:59 (clamped).
  void SetTotalSeconds(long long seconds);

  int ActiveField() const { return m_field; }  // as numbered above
  int FieldCount() const { return 2 + (m_showSeconds ? 1 : 0) + (m_twelveHour ? 1 : 0); }
  bool IsMarkerField(int field) const { return m_twelveHour && field == FieldCount() - 1; }
  void SetActiveField(int field);  // ends any typing; clamped to the fields shown
  // Up (+1) or down (-1) in the active field, round its range.
  void Step(int delta);
  // A digit typed into the active field: a field is full after two digits
  // (also hours that go past 99) or when no further digit could fit, and
  // the typing then moves on to the next number field.
  void TypeDigit(int digit);
  // Backspace: the active field's typing starts again from zero.
  void Backspace();
  // The time separator typed: on to the next number field (the marker is
  // reached with Right alone); none right after a digit that filled its
  // field and moved on. Where the hours go past 99, three digits typed from
  // the hours and then the separator are the hours ("125:" is 125 hours,
  // the minutes as they were, and the minutes active).
  void TypeSeparator();
  // A pasted text replaces the value: hours, minutes and seconds with the
  // separator (or ':') between them ("0:45", "125:30:00"; fields left out
  // are zero), or digits alone as they are typed, two to a field
  // ("004500", "0045"); blanks around it are ignored; where the seconds
  // are hidden the value takes none ("0:45:50" is 0:45). Anything else, or a
  // number out of its field's range, is refused: false, nothing changed.
  bool Paste(const std::string& text, const std::string& separator);

  // The text in the pattern ("H:mm" / "HH:mm", ":ss" where the seconds are
  // shown, with the time separator; on a 12-hour clock followed by a blank
  // and the marker).
  std::string Text(bool hourLeadingZero, const std::string& separator,
                   const std::string& am = "AM", const std::string& pm = "PM") const;

 private:
  int Limit() const { return m_field == 0 ? (m_twelveHour ? 12 : m_maxHours) : 59; }
  int& Field() { return m_field == 0 ? m_hours : m_field == 1 ? m_minutes : m_seconds; }

  int m_hours = 0;
  int m_minutes = 0;
  int m_seconds = 0;
  int m_field = 0;
  int m_maxHours = 23;
  int m_pending = -1;  // the digits typed into the field so far, -1 for none
  int m_typed = 0;     // how many digits that is
  bool m_twelveHour = false;
  bool m_showSeconds = false;
  bool m_handedOn = false;  // the last digit filled a field and moved on
  // Two digits typed into hours that may go past 99 and handed on to the
  // minutes: the hours typed, the minutes before, and the one digit typed
  // after them (-1 none yet); a separator after that digit makes the three
  // digits the hours. hours -1: no such typing.
  struct SLongHours {
    int hours = -1;
    int minutes = 0;
    int digit = -1;
  };
  SLongHours m_long;
  // The minutes were reached from the hours by typing (a full field or the
  // separator), and, once two digits of minutes or a separator followed
  // with the seconds hidden, how many digits of the hidden seconds are
  // typed (-1: none to type). Any other key or change ends both.
  bool m_fromHours = false;
  int m_hiddenSecondsTyped = -1;
  // The minutes just filled from the hours with the seconds hidden: 0, or
  // 1 once a zero was typed on (the first of an hhmmss duration's "00", or
  // the first digit of the minutes typed again); -1 otherwise.
  int m_afterMinutes = -1;
  void EndHhmmTyping();
};

class CEGridTimeEdit : public wxControl {
 public:
  CEGridTimeEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style = wxBORDER_SIMPLE);

  void SetTime(int hours, int minutes, int seconds = 0);
  // A span of seconds, clamped to 0-23:59:59 (or the most hours set).
  void SetTotalSeconds(long long seconds);
  // Hours past a day for a span that may last days (CTimeFields::SetMaxHours).
  void SetMaxHours(int maxHours);
  long long GetTotalSeconds() const { return m_fields.TotalSeconds(); }
  // Shows (and takes) the seconds as a field of their own.
  void SetShowSeconds(bool show);
  // Shows the time in the locale's clock (GetTimeOfDayPattern): a 12-hour
  // clock with the locale's markers where the locale has one.
  void UseTimeOfDayClock();
  // A clock chosen by its owner whatever the locale (a device's display):
  // 12-hour "h:mm AM" (the hours without a leading zero) or 24-hour
  // "H:mm"; the value stays.
  void SetTwelveHourClock(bool twelveHour);
  int GetHours() const { return m_fields.Hours(); }
  int GetMinutes() const { return m_fields.Minutes(); }
  int GetSeconds() const { return m_fields.Seconds(); }
  int GetMinutesOfDay() const { return m_fields.MinutesOfDay(); }
  const CTimeFields& Fields() const { return m_fields; }
  // The text as shown.
  std::string GetText() const;
  // A text pasted into the field (CTimeFields::Paste), as Ctrl+V pastes
  // the clipboard's; false (and a bell) when it is no time.
  bool PasteText(const std::string& text);

  // Paints the field on dc at the client size.
  void Draw(wxDC& dc);

  // Width of the arrows at the right, and the room left of the text.
  static constexpr int kArrowWidth = 14;
  static constexpr int kTextInset = 3;

  // The size given at its making is the least: the field is as wide as its
  // widest text ("00:00:00" with the seconds, the marker of a 12-hour
  // clock) needs at its font, and no narrower.
  wxSize GetMinSize() const override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnFocus(wxFocusEvent& event);
  // The fields as drawn: each part's text, and whether it is a field (and
  // which) or a separator.
  struct SPart {
    std::string text;
    int field;  // -1 for a separator
  };
  std::vector<SPart> Parts() const;
  // Where each part starts on dc (at the field's font), and past the last
  // where the text ends: the painting and a click's hit test both use it.
  static std::vector<int> PartLefts(wxDC& dc, const std::vector<SPart>& parts);
  // A key or click changed the value: repaint and tell the parent.
  void Changed(const CTimeFields& before);

  CTimeFields m_fields;
  bool m_hourLeadingZero = false;
  std::string m_separator = ":";
  std::string m_am = "AM";
  std::string m_pm = "PM";
};
