// A date field: the date in the locale's short format with a button that
// drops a month calendar down (our own month grid, which can start the week
// on any day). The field keeps the time of day of the value it was given
// and changes only its date.
//
// The date is typed as the toolkit's own date picker takes it: one part
// (day, month or year, in the locale's order) active and shown selected,
// digits type into it, Backspace takes back the last digit, Up and Down
// step it, Left, Right and the separator move between the parts, a click
// makes the part clicked the active one. A whole date typed with its
// separators from a later part is taken as the whole date; a pasted one
// too, and a pasted text that is no date is refused with a beep. The calendar moves by a month with
// its arrows and Page Up and Down, by a year with its year arrows and
// Ctrl+Page Up and Down.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/MonthGrid.h"
#include "platform/Time.h"

class wxButton;
class wxPopupTransientWindow;
class wxStaticText;
class wxTextCtrl;

// A month grid whose week starts on a day the owner sets (0 Monday ..
// 6 Sunday).
class CWeekStartMonthGrid : public CMonthGrid {
 public:
  CWeekStartMonthGrid(wxWindow* parent, wxWindowID id, int firstWeekday);
  void SetFirstWeekday(int firstWeekday);
  int GetFirstWeekday() const { return m_firstWeekday; }

 protected:
  int GetFirstDayOfWeek() const override { return m_firstWeekday; }

 private:
  int m_firstWeekday;
};

// The typing and stepping rules of the date's parts, apart from the window
// so that they can be tested alone. The parts are numbered as shown.
class CDateFields {
 public:
  enum EPart { kDay, kMonth, kYear };
  // The years a date may have.
  static constexpr int kFirstYear = 1971;
  static constexpr int kLastYear = 2999;

  // The order and separators from a short date picture ("dd.MM.yyyy",
  // "M/d/yyyy"); one with no day, month and year number each gives
  // "yyyy-MM-dd". Ends any typing.
  void SetPattern(const std::string& picture);
  void Set(int year, int month, int day);
  int Year() const { return m_year; }
  int Month() const { return m_month; }
  int Day() const;  // held to the month's last day

  int ActiveField() const { return m_field; }
  EPart PartOf(int field) const { return m_parts[static_cast<std::size_t>(field)].part; }
  // The part that shows the given kind.
  int FieldOf(EPart part) const;
  void SetActiveField(int field);  // ends any typing, clamped to 0-2
  // Up (+1) or down (-1) in the active part: the day and the month round
  // their range, the year within its bounds; a day past the month's end is
  // its last day.
  void Step(int delta);
  // A digit typed into the active part: a day or month is full after two
  // digits or when no further digit could fit, a year after four; a full
  // part hands on to the next one. The keys typed since the caret was put
  // into a part (a click, an arrow, Backspace, a step) are kept: when a
  // digit comes after the last part was done and those keys hold a
  // separator, they were a whole date typed from a later part, and they
  // are typed again from the first part. Otherwise a digit after the last
  // part types that part again.
  void TypeDigit(int digit);
  // Backspace: the last digit typed goes; with none typed the part starts
  // again empty and shows so (its value stays until a digit comes or the
  // part is left).
  void Backspace();
  // The separator typed: on to the next part (none right after a digit
  // that filled its part and moved on).
  void TypeSeparator();
  // True while a year is part typed (fewer than four digits).
  bool IsTyping() const { return m_typing; }
  // A whole date pasted: its three numbers in the pattern's order between
  // any separators (a two-digit year is this century's), or its eight
  // digits alone (two to a day and a month, four to the year). False,
  // changing nothing, for text that is no date of the years allowed.
  bool Paste(const std::string& text);

  // The text in the pattern; the part being typed shows what was typed.
  std::string Text() const;
  // Where each part starts and ends in Text() (in characters).
  std::pair<int, int> FieldRange(int field) const;
  // The part at a character position of Text(): the one it touches, or
  // the one before the separator it falls in.
  int FieldAt(int position) const;

 private:
  struct SPart {
    EPart part = kDay;
    bool leadingZero = false;
    std::string after;  // the separator that follows
  };
  std::string PartText(int field) const;
  int& Value(EPart part) { return part == kDay ? m_day : part == kMonth ? m_month : m_year; }
  void FinishTyping();
  void Next();
  void HandOn();  // Next after a digit filled the part
  // The keys typed start again from the active part as it stands.
  void RestartRun();
  // The keys typed and this digit as a whole date from the first part;
  // false where they were not one.
  bool RetypeFromFirstPart(int digit);

  std::vector<SPart> m_parts;
  std::string m_before;  // text before the first part
  int m_year = 2000;
  int m_month = 1;
  int m_day = 1;
  int m_field = 0;
  bool m_typing = false;
  bool m_handedOn = false;  // the last digit filled a part and moved on
  std::string m_typed;  // the digits typed into the active part
  // The keys typed since the caret was put into a part: digits, and ':'
  // for a separator; the part they began in and the date before them.
  std::string m_run;
  int m_runField = 0;
  int m_runYear = 2000, m_runMonth = 1, m_runDay = 1;
  bool m_lastDone = false;  // the last part was filled or left by a separator
};

class CDateField : public wxPanel {
 public:
  CDateField(wxWindow* parent, wxWindowID id);
  ~CDateField() override;

  void SetDate(const CTime& time);
  const CTime& GetDate() const { return m_time; }

  // Runs before the calendar drops down, so the owner can set its first
  // weekday.
  std::function<void(CWeekStartMonthGrid&)> onDropDown;
  // Runs after the user picked a day.
  std::function<void()> onChanged;
  // The last time a picked day may have: a later day is taken as that one.
  void SetLastDate(const CTime& last) { m_last = last; }
  // Drops the calendar down on the selected day (the button does it).
  void OpenDropDown();
  // The calendar while it is down, else null.
  CWeekStartMonthGrid* GetDropDownGrid() const { return m_grid; }
  // The calendar's year arrows while it is down (back a year, on a year).
  wxButton* GetYearButton(bool forward) const { return forward ? m_yearOn : m_yearBack; }
  // The year between them.
  wxStaticText* GetYearText() const { return m_yearText; }
  void CloseDropDown();

  bool Enable(bool enable = true) override;
  // The text shown.
  wxString GetText() const;
  // The typing rules as they stand.
  const CDateFields& Fields() const { return m_fields; }
  // The box the date is typed into.
  wxTextCtrl* GetTextBox() const { return m_text; }
  // A text pasted into the box (CDateFields::Paste), as Ctrl+V pastes the
  // clipboard's: false, with a beep, for text that is no date.
  bool PasteText(const std::string& text);

 private:
  // The box is never narrower than this, nor than its widest date text.
  static constexpr int kLeastTextWidth = 100;
  static constexpr int kCaretRoom = 2;
  // The date text of the field's picture at its widest in the box's font.
  wxString WidestText() const;
  void FitTextBox();
  void OnDayPicked(CMonthGridEvent& event);
  // The year of the calendar's month between its year arrows.
  void ShowDropDownYear();
  void ShowText();
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  // A key changed the parts: the date takes them when they make one.
  void TakeFields();
  // A day the user chose, held to the last date; tells the owner when it
  // changed (always when asked).
  void SetUserDate(int year, int month, int day, bool notifyAlways = false);

  CDateFields m_fields;

  CTime m_time;
  CTime m_last = CTime::Invalid();
  wxTextCtrl* m_text = nullptr;
  wxButton* m_button = nullptr;
  wxPopupTransientWindow* m_popup = nullptr;
  CWeekStartMonthGrid* m_grid = nullptr;
  wxButton* m_yearBack = nullptr;
  wxButton* m_yearOn = nullptr;
  wxStaticText* m_yearText = nullptr;
};
