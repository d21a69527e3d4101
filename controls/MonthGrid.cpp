/*
 * Shows a column of months in which a day is picked by mouse or keyboard. The layout class does
 * the geometry without a window: it places months and days and maps a point back to a day. The
 * window rebuilds that layout in RebuildMonths whenever its size, anchor month or month limits
 * change, and both Draw and the mouse handler read it, so what is painted and what is hit agree.
 * Day clicks and selection keys end in PickDay, which stores the day, scrolls it into view and
 * queues the event for the owner.
 */
#include "controls/MonthGrid.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

#include "controls/DrawnTexts.h"
#include "core/text/CalendarMath.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "platform/LocaleProvider.h"

wxDEFINE_EVENT(EVT_ZOLM_DATE_PICKED, CMonthGridEvent);
wxIMPLEMENT_DYNAMIC_CLASS(CMonthGrid, wxWindow);

namespace {

// Months as one running number make adding and comparing plain integer work: March 2024 is 2024 *
// 12 + 2 = 24290, and back 24290 / 12 = 2024 with remainder 2, so month 3. The way back holds for
// numbers of zero or more.
int MonthIndex(SGridMonth m) { return m.year * 12 + (m.month - 1); }
SGridMonth MonthFromIndex(int index) { return {index / 12, index % 12 + 1}; }

constexpr SGridMonth kFirstGridMonth{kGridFirstYear, 1};
constexpr SGridMonth kLastGridMonth{kGridLastYear, 12};

SGridMonth ClampMonth(SGridMonth m) {
  return std::clamp(m, kFirstGridMonth, kLastGridMonth);
}

wxString MonthTitle(SGridMonth m) {
  std::string name;
  // The English name stands in when the locale gives none.
  if (!Locale().MonthName(m.month, true, name) || name.empty())
    name = EnglishMonthName(m.month, true);
  return wxString::FromUTF8(name) + wxString::Format(" %d", m.year);
}

wxString WeekdayLetters(int weekday) {  // 0 Monday .. 6 Sunday
  // The locale counts from Sunday: Monday 0 becomes 1 and Sunday 6 becomes 0.
  const int sundayBased = (weekday + 1) % 7;
  std::string name;
  if (!Locale().DayName(sundayBased, false, name) || name.empty())
    name = EnglishDayName(sundayBased, false);
  // Cut after decoding, so a letter of several UTF-8 bytes is not split.
  return wxString::FromUTF8(name).Left(2);
}

}  // namespace

// --- Days and months ----------------------------------------------------------

COleDateTime SGridDay::ToOleDate() const { return COleDateTime(year, month, day, 0, 0, 0); }

SGridDay SGridDay::FromOleDate(const COleDateTime& date) {
  return {date.GetYear(), date.GetMonth(), date.GetDay()};
}

int GridDaysInMonth(int year, int month) { return GetDaysInMonth(month, year); }

SGridMonth AddGridMonths(SGridMonth month, int delta) {
  return MonthFromIndex(MonthIndex(month) + delta);
}

SGridDay AddGridDays(SGridDay day, int delta) {
  // Going through a day number takes care of month ends and leap years: 28 February 2024 plus 2 is
  // 1 March 2024.
  const SCivilDate date = CivilFromDays(DaysFromCivil(day.year, day.month, day.day) + delta);
  return {date.year, date.month, date.day};
}

int GridWeekday(SGridDay day) {
  // 1970-01-01 was a Thursday (3 counted from Monday).
  const std::int64_t days = DaysFromCivil(day.year, day.month, day.day);
  // The added 7 keeps days before 1970 from giving a negative result: day -1 gives (-1 + 7 + 3) %
  // 7 = 2, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

// --- Layout -------------------------------------------------------------------

SGridMonth CMonthGridLayout::FirstShownMonth(SGridMonth anchor, int count, bool anchorLast) {
  count = std::clamp(count, 1, kMaxMonths);
  // With anchorLast the anchor is the bottom month: March 2024 and a count of 3 start at January
  // 2024.
  int first = MonthIndex(ClampMonth(anchor)) - (anchorLast ? count - 1 : 0);
  // Holds the column back so that its last month stays within the calendar; the lower limit comes
  // second and wins if the two should conflict.
  first = std::min(first, MonthIndex(kLastGridMonth) - (count - 1));
  first = std::max(first, MonthIndex(kFirstGridMonth));
  return MonthFromIndex(first);
}

int CMonthGridLayout::MonthsFitting(const SMonthGridMetrics& metrics, int height, int minMonths,
                                    int maxMonths) {
  minMonths = std::clamp(minMonths, 1, kMaxMonths);
  // Limited from below by minMonths, as std::clamp needs a lower bound no greater than the upper
  // one.
  maxMonths = std::clamp(maxMonths, minMonths, kMaxMonths);
  const int step = metrics.MonthHeight() + metrics.gap;
  // n months have n - 1 gaps between them, so one gap is added to make the room divisible by whole
  // steps. With months 130 high, a gap of 10, margins of 5 and a height of 420, usable is 420 and
  // 420 / 140 gives 3 months, which fill the height exactly.
  const int usable = height - 2 * metrics.margin + metrics.gap;
  const int fitting = step > 0 && usable > 0 ? usable / step : 0;
  return std::clamp(fitting, minMonths, maxMonths);
}

// Brings the count and the first weekday into range (-1 becomes 6, Sunday), so the later column
// arithmetic can rely on 0 to 6.
CMonthGridLayout::CMonthGridLayout(SGridMonth first, int count, int firstWeekday,
                                   const SMonthGridMetrics& metrics)
    : m_first(first),
      m_count(std::clamp(count, 1, kMaxMonths)),
      m_firstWeekday(((firstWeekday % 7) + 7) % 7),
      m_metrics(metrics) {}

SGridDay CMonthGridLayout::FirstVisibleDay() const { return {m_first.year, m_first.month, 1}; }

SGridDay CMonthGridLayout::LastVisibleDay() const {
  const SGridMonth last = LastMonth();
  return {last.year, last.month, GridDaysInMonth(last.year, last.month)};
}

bool CMonthGridLayout::IsVisible(SGridDay day) const {
  return day >= FirstVisibleDay() && day <= LastVisibleDay();
}

// With weeks starting on Sunday (6), Monday (0) gives -6 + 7 = 1, the second column.
// WeekdayOfColumn is the reverse for columns 0 to 6.
int CMonthGridLayout::ColumnOfWeekday(int weekday) const {
  return ((weekday - m_firstWeekday) % 7 + 7) % 7;
}

int CMonthGridLayout::WeekdayOfColumn(int column) const { return (m_firstWeekday + column) % 7; }

wxRect CMonthGridLayout::MonthRect(int index) const {
  // A negative m_left means that no left edge was set, and the margin serves instead.
  const int left = m_left >= 0 ? m_left : m_metrics.margin;
  return {left, m_metrics.margin + index * (m_metrics.MonthHeight() + m_metrics.gap),
          m_metrics.MonthWidth(), m_metrics.MonthHeight()};
}

wxRect CMonthGridLayout::TitleRect(int index) const {
  wxRect rc = MonthRect(index);
  rc.height = m_metrics.titleHeight;
  return rc;
}

// Empty for a day outside the months shown. In a month whose 1st falls in column 3, the 10th is
// cell 3 + 10 - 1 = 12: column 5 of the second row.
wxRect CMonthGridLayout::DayRect(SGridDay day) const {
  if (!IsVisible(day)) return {};
  const int index = MonthIndex({day.year, day.month}) - MonthIndex(m_first);
  const int offset = ColumnOfWeekday(GridWeekday({day.year, day.month, 1}));
  const int cell = offset + day.day - 1;
  const wxRect month = MonthRect(index);
  return {month.x + (cell % 7) * m_metrics.cellWidth,
          month.y + m_metrics.titleHeight + m_metrics.headerHeight + (cell / 7) * m_metrics.cellHeight,
          m_metrics.cellWidth, m_metrics.cellHeight};
}

wxRect CMonthGridLayout::PrevArrowRect() const {
  wxRect rc = TitleRect(0);
  rc.width = m_metrics.cellWidth;
  return rc;
}

// Lies over the last title, while the back arrow lies over the first; with a single month both
// share one title.
wxRect CMonthGridLayout::NextArrowRect() const {
  wxRect rc = TitleRect(m_count - 1);
  rc.x += rc.width - m_metrics.cellWidth;
  rc.width = m_metrics.cellWidth;
  return rc;
}

SGridHit CMonthGridLayout::HitTest(wxPoint point) const {
  // The arrows come first because they lie inside the title rows, where the month loop finds
  // nothing.
  if (PrevArrowRect().Contains(point)) return {SGridHit::kPrevArrow, {}};
  if (NextArrowRect().Contains(point)) return {SGridHit::kNextArrow, {}};
  for (int i = 0; i < m_count; ++i) {
    const wxRect month = MonthRect(i);
    if (!month.Contains(point)) continue;
    const int top = month.y + m_metrics.titleHeight + m_metrics.headerHeight;
    if (point.y < top) return {};
    const int row = (point.y - top) / m_metrics.cellHeight;
    const int column = (point.x - month.x) / m_metrics.cellWidth;
    const SGridMonth m = AddGridMonths(m_first, i);
    const int offset = ColumnOfWeekday(GridWeekday({m.year, m.month, 1}));
    // The reverse of DayRect: second row (1), column 5, offset 3 gives 7 + 5 - 3 + 1 = 10. The
    // blank cells before the 1st and after the last day fall out of range and count as no hit.
    const int day = row * 7 + column - offset + 1;
    if (day < 1 || day > GridDaysInMonth(m.year, m.month)) return {};
    return {SGridHit::kDay, {m.year, m.month, day}};
  }
  return {};
}

// Narrows the day cells to the room there is and leaves them alone when they fit. With a client
// width of 150 and margins of 4, room is 142 / 7 = 20, so cells of 24 become 20, or 22 if that is
// the least allowed; the column is then wider than the window.
SMonthGridMetrics FitMonthGridToWidth(SMonthGridMetrics metrics, int clientWidth, int leastCellWidth) {
  const int room = (clientWidth - 2 * metrics.margin) / 7;
  if (room < metrics.cellWidth) metrics.cellWidth = std::max(room, std::max(leastCellWidth, 1));
  return metrics;
}

wxSize CMonthGridLayout::TotalSize() const {
  const int left = m_left >= 0 ? m_left : m_metrics.margin;
  return {left + m_metrics.MonthWidth() + m_metrics.margin,
          2 * m_metrics.margin + m_count * m_metrics.MonthHeight() + (m_count - 1) * m_metrics.gap};
}

// --- The window ---------------------------------------------------------------

CMonthGrid::CMonthGrid() { Init(); }

CMonthGrid::CMonthGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style) {
  Init();
  Create(parent, id, pos, size, style);
}

CMonthGrid::~CMonthGrid() = default;

// Gives the grid a valid anchor and layout before there is a window. It has to run before Create,
// whose RebuildMonths starts from the anchor.
void CMonthGrid::Init() {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  m_anchor = ClampMonth({now.GetYear(), now.GetMonth()});
  m_layout = CMonthGridLayout(m_anchor, 1, 0, SMonthGridMetrics{});
}

bool CMonthGrid::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style) {
  // Needed by wxAutoBufferedPaintDC in OnPaint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // wxWANTS_CHARS lets the arrow keys and Return reach OnKeyDown instead of moving the focus
  // through a dialog.
  if (!wxWindow::Create(parent, id, pos, size, style | wxWANTS_CHARS)) return false;
  // Both fonts must exist before RebuildMonths below, which measures with them.
  m_normalFont = MakeGridFont(false);
  m_boldFont = MakeGridFont(true);
  SetFont(m_normalFont);
  Bind(wxEVT_PAINT, &CMonthGrid::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_SIZE, &CMonthGrid::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CMonthGrid::OnLeftDown, this);
  Bind(wxEVT_KEY_DOWN, &CMonthGrid::OnKeyDown, this);
  RebuildMonths();
  return true;
}

wxFont CMonthGrid::MakeGridFont(bool bold) {
  LogFont lf;
  lf.height = -11;
  lf.faceName = "MS Sans Serif";
  if (bold) lf.weight = FW_BOLD;
  return CreateFontIndirect(lf);
}

SMonthGridMetrics CMonthGrid::MeasureMetricsOn(const wxWindow& window, const wxFont& bold) {
  SMonthGridMetrics metrics;
  // Text cannot be measured without a created window, so the default metrics are returned.
  if (!window.GetHandle()) return metrics;
  int width = 0, height = 0;
  // Measured in bold, so that days drawn bold fit too. If "00" takes 14 x 13 pixels, a cell is 24
  // x 16, a title 21 high and the weekday row 17 high.
  window.GetTextExtent("00", &width, &height, nullptr, nullptr, &bold);
  metrics.cellWidth = width + 10;
  metrics.cellHeight = height + 3;
  metrics.titleHeight = height + 8;
  metrics.headerHeight = height + 4;
  return metrics;
}

SMonthGridMetrics CMonthGrid::MeasureMetrics() const { return MeasureMetricsOn(*this, m_boldFont); }

wxSize CMonthGrid::MeasureBestClientSize(const wxWindow& parent, int months) {
  // As DoGetBestClientSize: the column of that many months at its margin.
  const CMonthGridLayout layout(SGridMonth{}, months, 0, MeasureMetricsOn(parent, MakeGridFont(true)));
  return layout.TotalSize();
}

// The narrowest cell that still shows a bold two-digit day and the weekday letters of the current
// locale, with 2 pixels to spare.
int CMonthGrid::LeastCellWidth() const {
  if (!GetHandle()) return SMonthGridMetrics{}.cellWidth;
  int widest = 0, width = 0, height = 0;
  GetTextExtent("00", &width, &height, nullptr, nullptr, &m_boldFont);
  widest = width;
  for (int weekday = 0; weekday < 7; ++weekday) {
    GetTextExtent(WeekdayLetters(weekday), &width, &height, nullptr, nullptr, &m_normalFont);
    widest = std::max(widest, width);
  }
  return widest + 2;
}

void CMonthGrid::SetAnchorMonth(SGridMonth month) {
  m_anchor = ClampMonth(month);
  RebuildMonths();
}

void CMonthGrid::SetMonthCountRange(int minMonths, int maxMonths) {
  m_minMonths = std::clamp(minMonths, 1, CMonthGridLayout::kMaxMonths);
  m_maxMonths = std::clamp(maxMonths, m_minMonths, CMonthGridLayout::kMaxMonths);
  RebuildMonths();
}

void CMonthGrid::ScrollMonths(int delta) {
  // From the months shown: at the calendar's ends the column is held back and
  // no longer starts (or ends) with the anchor.
  const SGridMonth shown = IsAnchorLast() ? m_layout.LastMonth() : m_layout.FirstMonth();
  m_anchor = ClampMonth(AddGridMonths(shown, delta));
  RebuildMonths();
}

// Works out the layout anew from the client size, the anchor and the month limits, so a change to
// one of these has to be followed by this call. Before the window has a size, the least number of
// months is laid out.
void CMonthGrid::RebuildMonths() {
  const wxSize client = GetHandle() ? GetClientSize() : wxSize();
  // A column narrower than the grid's own size narrows the days rather than
  // cut the last of them.
  SMonthGridMetrics metrics = MeasureMetrics();
  // Done before the layout is built, as painting and hit tests both take their cell width from it.
  if (client.x > 0) metrics = FitMonthGridToWidth(metrics, client.x, LeastCellWidth());
  const int count = client.y > 0
                        ? CMonthGridLayout::MonthsFitting(metrics, client.y, m_minMonths, m_maxMonths)
                        : m_minMonths;
  const SGridMonth first = CMonthGridLayout::FirstShownMonth(m_anchor, count, IsAnchorLast());
  m_layout = CMonthGridLayout(first, count, GetFirstDayOfWeek(), metrics);
  // Centres the column, but not closer to the edge than the margin: a column of 168 in a width of
  // 300 starts at 66.
  m_layout.SetLeft(std::max(metrics.margin, (client.x - metrics.MonthWidth()) / 2));
  if (GetHandle()) Refresh(false);
}

// Marks the day without scrolling to it or telling the owner, unlike PickDay; an empty value
// clears the mark.
void CMonthGrid::SetSelectedDay(std::optional<SGridDay> day) {
  m_selected = day;
  if (GetHandle()) Refresh(false);
}

void CMonthGrid::PickDay(SGridDay day) {
  // A day outside the grid's years is dropped: the selection stays and no event is sent, so the
  // keys stop at the calendar's ends.
  if (day.year < kGridFirstYear || day.year > kGridLastYear) return;
  m_selected = day;
  const SGridMonth month{day.year, day.month};
  // Scrolls just far enough to show the month. With March to May shown, January moves the column
  // by -2 to January to March, and July by 2 to May to July.
  if (month < m_layout.FirstMonth())
    ScrollMonths(MonthIndex(month) - MonthIndex(m_layout.FirstMonth()));
  else if (month > m_layout.LastMonth())
    ScrollMonths(MonthIndex(month) - MonthIndex(m_layout.LastMonth()));
  Refresh(false);
  wxWindow* target = GetNotifyTarget();
  if (!target) return;
  auto* event = new CMonthGridEvent(EVT_ZOLM_DATE_PICKED, GetId());
  event->SetEventObject(this);
  event->SetDay(day);
  // The queue owns the event and delivers it after the current handler returns. Picking the
  // selected day again sends another one.
  wxQueueEvent(target->GetEventHandler(), event);
}

void CMonthGrid::MoveSelection(int days) {
  // Without a selection the step starts at the first day shown, so the right arrow key picks the
  // 2nd of that month.
  const SGridDay from = m_selected.value_or(m_layout.FirstVisibleDay());
  PickDay(AddGridDays(from, days));
}

wxSize CMonthGrid::DoGetBestClientSize() const {
  // Measures afresh instead of using the layout's metrics, which may have been narrowed to the
  // present width; otherwise a narrowed grid would ask for no more than it has.
  CMonthGridLayout layout(m_layout.FirstMonth(), m_minMonths, 0, MeasureMetrics());
  return layout.TotalSize();
}

void CMonthGrid::PaintBackground(wxDC& dc) {
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
}

wxFont CMonthGrid::GetDayFont(const SGridDay& /*day*/) const { return m_normalFont; }

void CMonthGrid::Draw(wxDC& dc) {
  // Each text centred in its rectangle, through the drawing helper the
  // layout check reads.
  constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  PaintBackground(dc);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const SMonthGridMetrics& m = m_layout.Metrics();
  // Read at each painting, so after midnight the mark for today moves with the next repaint.
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const SGridDay today{now.GetYear(), now.GetMonth(), now.GetDay()};
  const wxColour text = *wxBLACK;
  const wxColour grey(128, 128, 128);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);

  for (int i = 0; i < m_layout.MonthCount(); ++i) {
    const SGridMonth month = AddGridMonths(m_layout.FirstMonth(), i);
    const wxRect title = m_layout.TitleRect(i);
    dc.SetFont(m_boldFont);
    dc.SetTextForeground(text);
    DrawText(dc, FromWx(MonthTitle(month)), title, kCentred);

    dc.SetFont(m_normalFont);
    dc.SetTextForeground(grey);
    for (int column = 0; column < 7; ++column) {
      // wxRect::GetBottom is the last row inside the title, hence the + 1 for the row below it.
      const wxRect cell(title.x + column * m.cellWidth, title.GetBottom() + 1, m.cellWidth,
                        m.headerHeight);
      DrawText(dc, FromWx(WeekdayLetters(m_layout.WeekdayOfColumn(column))), cell, kCentred);
    }
    dc.SetPen(wxPen(grey));
    // The bottom pixel row of the weekday letters. DrawLine leaves out its end point, so the end
    // is one past GetRight.
    const int lineY = title.GetBottom() + m.headerHeight;
    dc.DrawLine(title.x, lineY, title.GetRight() + 1, lineY);

    for (int d = 1; d <= GridDaysInMonth(month.year, month.month); ++d) {
      const SGridDay day{month.year, month.month, d};
      const wxRect cell = m_layout.DayRect(day);
      const bool selected = m_selected && *m_selected == day;
      if (selected) {
        dc.SetBrush(wxBrush(highlight));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(cell);
      }
      // Drawn after the selection and with a transparent brush, so a selected today keeps its
      // highlight inside the red frame; the number comes last, on top of both.
      if (day == today) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(192, 0, 0)));
        dc.DrawRectangle(cell);
      }
      dc.SetFont(GetDayFont(day));
      dc.SetTextForeground(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : text);
      DrawText(dc, std::to_string(d), cell, kCentred);
    }
  }

  // The scroll arrows: left in the first title, right in the last.
  dc.SetBrush(wxBrush(text));
  dc.SetPen(*wxTRANSPARENT_PEN);
  const wxRect prev = m_layout.PrevArrowRect();
  const wxRect next = m_layout.NextArrowRect();
  // A quarter of the smaller side, at least 2 pixels: a 24 x 21 arrow area gives 5, so the
  // triangle reaches 5 up and down and 3 to each side of the centre.
  const int half = std::max(2, std::min(prev.width, prev.height) / 4);
  const wxPoint pc(prev.x + prev.width / 2, prev.y + prev.height / 2);
  const wxPoint nc(next.x + next.width / 2, next.y + next.height / 2);
  const wxPoint left[3] = {{pc.x - half / 2 - 1, pc.y}, {pc.x + half / 2 + 1, pc.y - half},
                           {pc.x + half / 2 + 1, pc.y + half}};
  const wxPoint right[3] = {{nc.x + half / 2 + 1, nc.y}, {nc.x - half / 2 - 1, nc.y - half},
                            {nc.x - half / 2 - 1, nc.y + half}};
  dc.DrawPolygon(3, left);
  dc.DrawPolygon(3, right);
}

void CMonthGrid::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CMonthGrid::OnSize(wxSizeEvent& event) {
  // A new height can change how many months fit, and a new width the cells and the left edge.
  RebuildMonths();
  event.Skip();
}

void CMonthGrid::OnLeftDown(wxMouseEvent& event) {
  // Takes the keyboard focus first, so the keys go on from the day just clicked.
  SetFocus();
  const SGridHit hit = m_layout.HitTest(event.GetPosition());
  switch (hit.kind) {
    case SGridHit::kPrevArrow: ScrollMonths(-1); break;
    case SGridHit::kNextArrow: ScrollMonths(1); break;
    case SGridHit::kDay: PickDay(hit.day); break;
    case SGridHit::kNothing: break;
  }
}

void CMonthGrid::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT: MoveSelection(-1); break;
    case WXK_RIGHT: MoveSelection(1); break;
    case WXK_UP: MoveSelection(-7); break;
    case WXK_DOWN: MoveSelection(7); break;
    case WXK_PAGEUP:
    case WXK_PAGEDOWN: {
      // With Ctrl a year back or on: the months shown move, nothing is picked.
      if (event.ControlDown()) {
        ScrollMonths(event.GetKeyCode() == WXK_PAGEUP ? -12 : 12);
        break;
      }
      // Without Ctrl the selection moves by a month and keeps its day number where it can: from 31
      // March, Page Down picks 30 April.
      const SGridDay from = m_selected.value_or(m_layout.FirstVisibleDay());
      const SGridMonth to =
          AddGridMonths({from.year, from.month}, event.GetKeyCode() == WXK_PAGEUP ? -1 : 1);
      PickDay({to.year, to.month, std::min(from.day, GridDaysInMonth(to.year, to.month))});
      break;
    }
    case WXK_RETURN:
    case WXK_SPACE:
      // Confirms the current day by picking it again, which sends the event though the selection
      // stays the same.
      PickDay(m_selected.value_or(m_layout.FirstVisibleDay()));
      break;
    // Keys not used here are passed on for default handling.
    default: event.Skip(); break;
  }
}
