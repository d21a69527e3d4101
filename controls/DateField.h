// A date field: the date in the locale's short format with a button that
// drops a month calendar down (our own month grid, which can start the week
// on any day). The field keeps the time of day of the value it was given
// and changes only its date.
#pragma once

#include <wx/panel.h>

#include <functional>

#include "controls/MonthGrid.h"
#include "platform/Time.h"

class wxButton;
class wxPopupTransientWindow;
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
  void CloseDropDown();

  bool Enable(bool enable = true) override;
  // The text shown.
  wxString GetText() const;

 private:
  void OnDayPicked(CMonthGridEvent& event);
  void ShowText();

  CTime m_time;
  CTime m_last = CTime::Invalid();
  wxTextCtrl* m_text = nullptr;
  wxButton* m_button = nullptr;
  wxPopupTransientWindow* m_popup = nullptr;
  CWeekStartMonthGrid* m_grid = nullptr;
};
