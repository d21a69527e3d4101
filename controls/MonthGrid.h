// A column of month calendars: one to twelve months stacked vertically, as
// many as fit the window's height. Any first weekday, a font per day, an
// anchor month (the first month shown, or the last one), scrolling by month,
// a day selected by click or keyboard and sent to a notify target.
//
// The arithmetic (which months show, the visible range, where a day sits,
// which day is under a point) is window-less in CMonthGridLayout, so it can
// be checked without a display.
#pragma once

#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <optional>
#include <vector>

#include "platform/OleDateTime.h"

class wxDC;

// A calendar month (month 1-12). Years run 100-9999, as OLE dates do.
struct SGridMonth {
  int year = 2000;
  int month = 1;

  bool operator==(const SGridMonth&) const = default;
  auto operator<=>(const SGridMonth&) const = default;
};

// A calendar day, without a time.
struct SGridDay {
  int year = 2000;
  int month = 1;
  int day = 1;

  bool operator==(const SGridDay&) const = default;
  auto operator<=>(const SGridDay&) const = default;

  // The day at 00:00 as an OLE date; invalid outside 100-9999.
  COleDateTime ToOleDate() const;
  // The calendar day of a date (its time dropped).
  static SGridDay FromOleDate(const COleDateTime& date);
};

// --- Calendar helpers ---------------------------------------------------------
inline constexpr int kGridFirstYear = 100;
inline constexpr int kGridLastYear = 9999;

int GridDaysInMonth(int year, int month);
// The month `delta` months away; years are not clamped.
SGridMonth AddGridMonths(SGridMonth month, int delta);
// The day `delta` days away (proleptic Gregorian calendar).
SGridDay AddGridDays(SGridDay day, int delta);
// 0 Monday .. 6 Sunday.
int GridWeekday(SGridDay day);

// --- Window-less layout -------------------------------------------------------

// The sizes one month block is drawn with, in pixels.
struct SMonthGridMetrics {
  int cellWidth = 24;   // one day column
  int cellHeight = 16;  // one week row
  int titleHeight = 20; // month name and year, with the scroll arrows
  int headerHeight = 16;// weekday letters
  int gap = 6;          // between two month blocks
  int margin = 4;       // around the column

  int MonthHeight() const { return titleHeight + headerHeight + 6 * cellHeight; }
  int MonthWidth() const { return 7 * cellWidth; }
};

// The metrics narrowed to a client width: when the seven day columns and
// their margins do not fit it, the columns narrow to what fits, never below
// `leastCellWidth` (the widest day number or weekday with a pixel either
// side). Other sizes are kept.
SMonthGridMetrics FitMonthGridToWidth(SMonthGridMetrics metrics, int clientWidth, int leastCellWidth);

// What one point of the grid is.
struct SGridHit {
  enum Kind { kNothing, kDay, kPrevArrow, kNextArrow };
  Kind kind = kNothing;
  SGridDay day;  // kDay only
};

class CMonthGridLayout {
 public:
  static constexpr int kMaxMonths = 12;

  // The first month shown: with `anchorLast` the anchor month is the last of
  // `count`, else the first; then the column is kept within January 100 and
  // December 9999 (a column passing December 9999 moves back so that
  // December 9999 is its last month).
  static SGridMonth FirstShownMonth(SGridMonth anchor, int count, bool anchorLast);
  // How many months fit `height` pixels, between minMonths and maxMonths
  // (both kept within 1-12).
  static int MonthsFitting(const SMonthGridMetrics& metrics, int height, int minMonths,
                           int maxMonths);

  CMonthGridLayout() = default;
  CMonthGridLayout(SGridMonth first, int count, int firstWeekday, const SMonthGridMetrics& metrics);

  SGridMonth FirstMonth() const { return m_first; }
  SGridMonth LastMonth() const { return AddGridMonths(m_first, m_count - 1); }
  int MonthCount() const { return m_count; }
  int FirstWeekday() const { return m_firstWeekday; }
  const SMonthGridMetrics& Metrics() const { return m_metrics; }
  // The left edge of the column (the metrics' margin unless set).
  void SetLeft(int x) { m_left = x; }

  // The first day of the first month and the last day of the last month.
  SGridDay FirstVisibleDay() const;
  SGridDay LastVisibleDay() const;
  bool IsVisible(SGridDay day) const;

  // The column (0-6) a weekday (0 Monday .. 6 Sunday) is drawn in.
  int ColumnOfWeekday(int weekday) const;
  // The weekday (0 Monday .. 6 Sunday) of a column.
  int WeekdayOfColumn(int column) const;
  // The rectangle of a month block, of its title, and of one day cell
  // (empty when the day is not shown).
  wxRect MonthRect(int index) const;
  wxRect TitleRect(int index) const;
  wxRect DayRect(SGridDay day) const;
  wxRect PrevArrowRect() const;  // in the first month's title
  wxRect NextArrowRect() const;  // in the last month's title
  SGridHit HitTest(wxPoint point) const;
  // The whole column's size.
  wxSize TotalSize() const;

 private:
  SGridMonth m_first{};
  int m_count = 1;
  int m_firstWeekday = 0;
  SMonthGridMetrics m_metrics;
  int m_left = -1;
};

// --- The window ---------------------------------------------------------------

// Sent to the notify target when a day is picked (click, or keyboard).
// GetId() is the grid's id, GetEventObject() the grid.
class CMonthGridEvent : public wxCommandEvent {
 public:
  CMonthGridEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
  wxEvent* Clone() const override { return new CMonthGridEvent(*this); }

  const SGridDay& GetDay() const { return m_day; }
  void SetDay(const SGridDay& day) { m_day = day; }

 private:
  SGridDay m_day;
};
wxDECLARE_EVENT(EVT_ZOLM_DATE_PICKED, CMonthGridEvent);

class CMonthGrid : public wxWindow {
 public:
  CMonthGrid();
  CMonthGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
  ~CMonthGrid() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // The anchor month (today's month at construction); rebuilds.
  void SetAnchorMonth(SGridMonth month);
  SGridMonth GetAnchorMonth() const { return m_anchor; }
  // The bounds on the number of months (kept within 1-12); rebuilds.
  void SetMonthCountRange(int minMonths, int maxMonths);
  int GetMonthCount() const { return m_layout.MonthCount(); }
  // Moves the anchor by `delta` months and rebuilds (Ctrl+Page Up and Page
  // Down move it by twelve).
  void ScrollMonths(int delta);

  // The visible range: first day of the first month, last day of the last.
  SGridDay GetFirstVisibleDay() const { return m_layout.FirstVisibleDay(); }
  SGridDay GetLastVisibleDay() const { return m_layout.LastVisibleDay(); }
  const CMonthGridLayout& GetLayout() const { return m_layout; }

  // The selected day (none at construction). Selecting from code neither
  // scrolls nor notifies.
  std::optional<SGridDay> GetSelectedDay() const { return m_selected; }
  void SetSelectedDay(std::optional<SGridDay> day);
  // Selects the day as the user does: scrolls it into view and notifies.
  void PickDay(SGridDay day);

  // The kit-like fonts the days are drawn with.
  const wxFont& GetNormalFont() const { return m_normalFont; }
  const wxFont& GetBoldFont() const { return m_boldFont; }

  // Draws the whole grid (the paint handler calls it; tests call it on a
  // memory DC).
  void Draw(wxDC& dc);

  // Rebuilds the layout from the anchor, the first weekday and the height.
  virtual void RebuildMonths();

  // The best client size of a column of `months` months that would be made
  // on `parent`, measured without making it: the grid sets fonts of its own,
  // and its text is measured as the parent's is (the same screen and text
  // resolution), so the size is the made grid's best client size.
  static wxSize MeasureBestClientSize(const wxWindow& parent, int months);

 protected:
  // 0 Monday .. 6 Sunday; Monday unless a subclass says otherwise.
  virtual int GetFirstDayOfWeek() const { return 0; }
  // Where picks go: the parent unless a subclass says otherwise.
  virtual wxWindow* GetNotifyTarget() const { return GetParent(); }
  // Fills the background (the window colour unless overridden).
  virtual void PaintBackground(wxDC& dc);
  // The font of one day.
  virtual wxFont GetDayFont(const SGridDay& day) const;
  // True when the anchor month is the last one shown (false: the first).
  virtual bool IsAnchorLast() const { return false; }

  wxSize DoGetBestClientSize() const override;

 private:
  void Init();
  // The grid's fonts, whatever its parent's.
  static wxFont MakeGridFont(bool bold);
  // The sizes of a month block with the bold font measured on `window`.
  static SMonthGridMetrics MeasureMetricsOn(const wxWindow& window, const wxFont& bold);
  SMonthGridMetrics MeasureMetrics() const;
  // The narrowest day column that still shows its texts whole.
  int LeastCellWidth() const;
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void MoveSelection(int days);

  SGridMonth m_anchor{};
  int m_minMonths = 1;
  int m_maxMonths = 1;
  std::optional<SGridDay> m_selected;
  CMonthGridLayout m_layout;
  wxFont m_normalFont;
  wxFont m_boldFont;

  wxDECLARE_DYNAMIC_CLASS(CMonthGrid);
};
