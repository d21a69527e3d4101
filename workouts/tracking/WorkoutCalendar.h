// The month calendar of the calendar view: six weeks of seven days, each day
// listing its health record, meals and workouts as small rows with icons,
// coloured by effort or training zone, with the running diet's marks and a
// weekly summary strip. It draws into a bitmap once per change and copies it
// on paint, so painting never reads the diary. A left click selects a day
// and reports the item under the mouse; a right click selects the day and
// opens the record menu, whose commands go to the main frame.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/window.h>

#include <array>
#include <vector>

#include "workouts/items/CalendarMonth.h"

class CZynDoc;
class CHealth;
class wxImageList;

// The calendar's notifications: code 1 a day was right-clicked (kind -1, no
// item), code 2 an item was clicked (kind 0 meals, 2 a workout with the
// day's copy as item, 3 health, -1 nothing on a double click).
class CWorkoutCalendarEvent : public wxCommandEvent {
 public:
  static constexpr int kCodeDayRightClicked = 1;
  static constexpr int kCodeItemClicked = 2;

  CWorkoutCalendarEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
  wxEvent* Clone() const override { return new CWorkoutCalendarEvent(*this); }

  int m_nCode = 0;
  CTime m_date;
  int m_nKind = kHitNothing;
  const CWorkout* m_pItem = nullptr;
};
wxDECLARE_EVENT(EVT_WORKOUT_CALENDAR, CWorkoutCalendarEvent);

class CWorkoutCalendar : public wxWindow {
 public:
  CWorkoutCalendar();
  ~CWorkoutCalendar() override;
  bool Create(CZynDoc* doc, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Loads the 42 days around the date's month and redraws.
  void LoadMonth(const CTime& date);
  // Draws header, grid and cells laid out in the client area as of the last
  // creation or resize; a printer or PostScript context gets the printing
  // variants (full day names, 2-pixel black grid).
  void Draw(wxDC& dc);
  // Deletes the copies of a day's workouts.
  void FreeDayItems(int cell);
  // The size the grid is laid out in: the client size, unless a caller set
  // another. A printing view lays the grid out at its page body and back
  // without resizing the window (which would repaint it); redraw: draw the
  // screen bitmap again at the new size.
  wxSize GetLayoutSize() const { return m_client; }
  void SetLayoutSize(const wxSize& size, bool redraw);

  // The selected day (null when none), the workout and health record under
  // the last right click (null when none), and the kind of row it hit
  // (kHitNothing ... kHitDiet). They are set before the right click's
  // notice goes out.
  const SCALENDARDAY* GetSelectedCell() const;
  const CWorkout* GetContextWorkout() const { return m_pContextWorkout; }
  const CHealth* GetContextHealth() const { return m_pContextHealth; }
  int GetContextKind() const { return m_nContextKind; }

  // The mouse, in client coordinates. A left click on a day's arrow (its
  // workouts do not all show) lists the day's workouts in a menu; the one
  // chosen is notified as a click on its row.
  void OnLeftDown(const wxPoint& point);
  void OnLeftDClick(const wxPoint& point);
  void OnRightDown(const wxPoint& point);
  // True when the hand cursor was set (an item under the point).
  bool OnMouseMove(const wxPoint& point);

  // The item under a point: its cell (-1 none) and hit.
  SCalendarHit HitTest(const wxPoint& point, int* cell = nullptr) const;

  const CCalendarMonth& GetMonth() const { return m_month; }
  const wxBitmap& GetBitmap() const { return m_bitmap; }
  SCalendarLayout GetLayout() const;
  int GetHeaderHeight() const { return m_nHeader; }

 private:
  void Redraw();
  void Notify(int code, const SCALENDARDAY& day, int kind, const CWorkout* item);
  void SelectCell(int cell);
  void OpenFromDayMenu(int cell);
  void DrawGrid(wxDC& dc, const SCalendarLayout& layout, int options, bool printing);
  void DrawBand(wxDC& dc, const wxRect& rect, COLORREF base);
  void DrawCell(wxDC& dc, const SCalendarLayout& layout, int index, int options, bool printing);
  // `inset`: the pixels kept above and below the row's icon and text.
  void DrawWorkoutRow(wxDC& dc, const SCALENDARDAY& day, int index, const wxRect& row, int options, int inset = 1);
  // A row's text right of its icon, centred in its height; returns where it
  // ends.
  int DrawRowText(wxDC& dc, const std::string& text, const wxRect& row);
  void DrawIcon(wxDC& dc, int id, int x, int y);
  void DrawFace(wxDC& dc, int image, int x, int y);
  COLORREF GetDayColor(const SCALENDARDAY& day, int options) const;
  // The band, rows and strip as high as their texts in the calendar's fonts
  // measured on the DC.
  // The day names' row: 14 pixels or their height in the header's font.
  int MeasureHeader(wxDC& dc) const;
  SCalendarMetrics MeasureMetrics(wxDC& dc) const;

  CZynDoc* m_pDoc = nullptr;
  CCalendarMonth m_month;
  wxBitmap m_bitmap;
  wxSize m_client;
  int m_nHeader = 14;
  SCalendarMetrics m_metrics;
  const CWorkout* m_pContextWorkout = nullptr;
  const CHealth* m_pContextHealth = nullptr;
  int m_nContextKind = kHitNothing;
  // The week's running numbers while drawing.
  float m_fWeekWeightChange = 0.0f, m_fPrevWeight = 0.0f;
  std::int64_t m_nWeekDuration = 0;

  wxFont m_fontHeader, m_fontDay, m_fontText, m_fontBold, m_fontTurned;
  std::array<wxBitmap, 8> m_icons;  // 110, 322, 163, 351, 111, 369, 370, 376
  std::vector<wxBitmap> m_faces;    // the 16 x 18 strip of bitmap 253
};
