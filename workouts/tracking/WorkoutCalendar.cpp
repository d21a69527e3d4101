/*
 * Paints a month of day cells into an off-screen bitmap and turns mouse presses on them into
 * events for the owner. Create makes the fonts and measures them, LoadMonth fills m_month, and
 * Redraw draws the bitmap, which the paint handler merely copies to the window. Drawing and hit
 * testing both take their geometry from SCalendarLayout, so on screen a press meets the row that
 * is seen there. Draw visits the cells in date order, because DrawCell adds to week totals held in
 * members. Selecting a day redraws the bitmap, and clicks on items go out through Notify.
 */
#include "workouts/tracking/WorkoutCalendar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/dcps.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/DrawnTexts.h"
#include "core/text/Colors.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "shell/frame/RecordPopupMenus.h"
#include "shell/frame/Themes.h"

wxDEFINE_EVENT(EVT_WORKOUT_CALENDAR, CWorkoutCalendarEvent);

namespace {

// The icons, in the order of CWorkoutCalendar::m_icons.
enum { kIconHrm, kIconGps, kIconHealth, kIconMeals, kIconNotes, kIconMarkers, kIconMeasurements, kIconMore };
// Indexed by the enum above: Create loads entry i into m_icons[i]. A new icon needs its place in
// both lists, and room in m_icons.
constexpr int kIconIds[] = {110, 322, 163, 351, 111, 369, 370, 376};

constexpr COLORREF kRowGradientTop = RGB(153, 204, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSunday = RGB(255, 204, 204);
constexpr COLORREF kSaturday = RGB(204, 204, 255);
constexpr COLORREF kSick = RGB(224, 224, 224);
constexpr COLORREF kSummaryStrip = RGB(204, 255, 204);
constexpr COLORREF kOtherMonthIcon = RGB(128, 128, 128);

// Faces of the rating: personal best, then ratings 0..4.
constexpr int kFacePersonalBest = 13;
// Gives the image index in the face strip: 4 maps to 3 and 3 to 12, while 0 to 2 are their own
// index.
int RatingFace(int rating) {
  switch (rating) {
    case 4: return 3;
    case 3: return 12;
    default: return rating;
  }
}

wxFont ArialFont(int points, bool bold) {
  wxFont font(wxFontInfo(points).FaceName(ToWx(MapFaceName("Arial"))));
  if (bold) font.MakeBold();
  return font;
}

// A line of text in the font on the DC, as DrawText lays it out.
int LineHeight(wxDC& dc, const wxFont& font) {
  // The font stays selected on the DC, so MeasureMetrics puts the former one back when it is done.
  dc.SetFont(font);
  return dc.GetFontMetrics().height;
}

// A single line in the rectangle, through the drawing helper the layout check
// reads.
constexpr UINT kLineFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;

// The memory DC of Redraw is neither type and therefore counts as the screen.
bool IsPrinting(const wxDC& dc) {
  return dynamic_cast<const wxPrinterDC*>(&dc) != nullptr || dynamic_cast<const wxPostScriptDC*>(&dc) != nullptr;
}

// A rectangle with crossed edges, as in a very small window, becomes empty instead of getting a
// negative size.
wxRect ToWxRect(const SCalRect& r) { return wxRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)); }

void Fill(wxDC& dc, const wxRect& rect, COLORREF clr) {
  // With a visible pen the rectangle would get an outline in the pen's colour.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ToWxColour(clr)));
  dc.DrawRectangle(rect);
}

}  // namespace

CWorkoutCalendar::CWorkoutCalendar() = default;

// Goes through this class's FreeDayItems, which also drops a context pointer to a workout being
// freed.
CWorkoutCalendar::~CWorkoutCalendar() {
  for (int i = 0; i < kCalendarDays; ++i) FreeDayItems(i);
}

// Returns false before any setup when the window cannot be made. Otherwise fonts, images,
// measurements and the first drawing follow in that order, each relying on those before it.
bool CWorkoutCalendar::Create(CZynDoc* doc, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                              const wxSize& size) {
  if (!wxWindow::Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS)) return false;
  m_pDoc = doc;
  // The bitmap covers the whole client area, so the system need not erase the background first;
  // erasing would cause flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  m_fontHeader = ArialFont(9, true);
  m_fontDay = ArialFont(11, true);
  m_fontText = ArialFont(8, false);
  m_fontBold = ArialFont(8, true);
  m_fontTurned = ArialFont(8, true);
  for (std::size_t i = 0; i < m_icons.size(); ++i) m_icons[i] = LoadIconResource(kIconIds[i], wxSize(16, 16));
  m_faces = CutImageStrip(LoadBitmapResource(IDB_FACES), kFaceImageWidth, kFaceImageHeight);
  {
    // The fonts must exist by now, and the results must be there before Redraw, since GetLayout
    // builds on m_nHeader and m_metrics.
    wxClientDC dc(this);
    m_nHeader = MeasureHeader(dc);
    m_metrics = MeasureMetrics(dc);
  }
  m_client = GetClientSize();
  Redraw();
  // The texts of the header and the days answer the layout check as drawn.
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });

  // Copies the finished bitmap and computes nothing. A change to the month or the options
  // therefore shows up only after a Redraw.
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, 0, 0);
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    m_client = GetClientSize();
    Redraw();
    event.Skip();
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    RunTracingExceptions("CWorkoutCalendar::OnLeftDown", [&] { OnLeftDown(e.GetPosition()); });
    e.Skip();
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    RunTracingExceptions("CWorkoutCalendar::OnLeftDClick", [&] { OnLeftDClick(e.GetPosition()); });
  });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    RunTracingExceptions("CWorkoutCalendar::OnRightDown", [&] { OnRightDown(e.GetPosition()); });
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    OnMouseMove(e.GetPosition());
    e.Skip();
  });
  return true;
}

// Loads the month around the date and shows it at once. Without a document the old contents are
// drawn again.
void CWorkoutCalendar::LoadMonth(const CTime& date) {
  // The context workout points into the loaded month, so it is dropped before Load replaces the
  // days.
  m_pContextWorkout = nullptr;
  m_pContextHealth = nullptr;
  m_nContextKind = kHitNothing;
  if (m_pDoc) m_month.Load(*m_pDoc, date);
  Redraw();
  // Paints immediately instead of waiting for the event loop to deliver the paint event.
  Update();
}

// The context pointer is compared while the workouts still exist; afterwards it would dangle. An
// index outside the calendar is ignored.
void CWorkoutCalendar::FreeDayItems(int cell) {
  if (cell < 0 || cell >= kCalendarDays) return;
  SCALENDARDAY& day = m_month.Day(cell);
  for (const auto& workout : day.workouts)
    if (workout.get() == m_pContextWorkout) m_pContextWorkout = nullptr;
  CCalendarMonth::FreeDayItems(day);
}

const SCALENDARDAY* CWorkoutCalendar::GetSelectedCell() const {
  const int selected = m_month.GetSelected();
  return selected >= 0 ? &m_month.Day(selected) : nullptr;
}

// With redraw false the layout size changes but the bitmap does not, so that Draw can serve
// another surface. Hit testing follows the new size at once.
void CWorkoutCalendar::SetLayoutSize(const wxSize& size, bool redraw) {
  m_client = size;
  if (redraw) Redraw();
}

// Built afresh for each call, so a change of the profile's calendar options or of the size takes
// effect without any cached state to renew.
SCalendarLayout CWorkoutCalendar::GetLayout() const {
  return SCalendarLayout(m_client.x, m_client.y, m_nHeader, g_currentProfile.CalendarView, m_metrics);
}

// One day name stands for the whole row, as just the height counts. The height never falls below
// 14 pixels.
int CWorkoutCalendar::MeasureHeader(wxDC& dc) const {
  const wxFont previous = dc.GetFont();
  dc.SetFont(m_fontHeader);
  const int header = std::max(14, dc.GetTextExtent(ToWx(GetDayName(1, false))).y);
  if (previous.IsOk()) dc.SetFont(previous);
  return header;
}

SCalendarMetrics CWorkoutCalendar::MeasureMetrics(wxDC& dc) const {
  const wxFont font = dc.GetFont();
  SCalendarMetrics metrics;
  // The day's number, drawn from the band's top, may reach 2 pixels below
  // it, where the rows start.
  metrics.band = std::max(metrics.band, LineHeight(dc, m_fontDay) - 2);
  // A text row's text lies in the row less 2 pixels above and below (a
  // workout's row, a pixel lower, less 1 and its own 1 below).
  const int text = std::max(LineHeight(dc, m_fontText), LineHeight(dc, m_fontBold));
  // Measured text can enlarge the default sizes but not reduce them: a text 16 pixels high needs a
  // row of at least 20.
  metrics.row = std::max(metrics.row, text + 4);
  // The summary text runs upward, so its line height becomes the width of the strip.
  metrics.strip = std::max(metrics.strip, LineHeight(dc, m_fontTurned) + 2);
  dc.SetFont(font);
  return metrics;
}

void CWorkoutCalendar::Redraw() {
  if (m_client.x <= 0 || m_client.y <= 0) return;
  // The bitmap is reused while the size stays the same; a new one is made after a resize.
  if (!m_bitmap.IsOk() || m_bitmap.GetSize() != m_client) m_bitmap = wxBitmap(m_client.x, m_client.y, 24);
  {
    // The inner block ends the memory DC before the refresh, because a bitmap should not be drawn
    // while it is still selected into a DC.
    wxMemoryDC dc(m_bitmap);
    Draw(dc);
  }
  Refresh(false);
}

// --- Drawing --------------------------------------------------------------------

void CWorkoutCalendar::Draw(wxDC& dc) {
  // Serves the window's bitmap, the painted-text hook and a printer alike. The grid goes first,
  // since the cells are painted over its background and bands.
  const int options = g_currentProfile.CalendarView;
  const bool printing = IsPrinting(dc);
  SCalendarLayout layout = GetLayout();
  if (printing) {
    // A printer's fonts are measured on the page, the day names' row too: the
    // screen's height (m_nHeader) grows with its text scale, a page does not.
    layout = SCalendarLayout(m_client.x, m_client.y, MeasureHeader(dc), options, MeasureMetrics(dc));
  }
  DrawGrid(dc, layout, options, printing);
  // The previous weight is reset once per drawing, not per week, so a week's first weighing is
  // compared with the last one before it. With 80.0 on a Friday and 79.5 on the next Tuesday, the
  // second week shows a change of -0.5.
  m_fWeekWeightChange = 0.0f;
  m_fPrevWeight = 0.0f;
  for (int row = 0; row < layout.nRows; ++row) {
    m_nWeekDuration = 0;
    for (int column = 0; column < 7; ++column) DrawCell(dc, layout, row * 7 + column, options, printing);
    if (options & kCalWeeklySummary) {
      // Reads the totals the seven DrawCell calls of this row have just built up, so it cannot
      // move ahead of them.
      const std::string text = FormatWeekSummary(options, m_fWeekWeightChange, m_nWeekDuration);
      if (!text.empty()) {
        const SCalRect first = layout.GetCellRect(0, row);
        dc.SetFont(m_fontTurned);
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const int strip = layout.metrics.strip;
        DrawTextUpward(dc, text, RectLTRB(m_client.x - strip, first.top + layout.metrics.band, m_client.x, first.bottom));
      }
    }
    m_fWeekWeightChange = 0.0f;
  }
}

void CWorkoutCalendar::DrawBand(wxDC& dc, const wxRect& rect, COLORREF base) {
  COLORREF light96 = base, light32 = base;
  GetColorShades(&light96, nullptr, base, 96);
  GetColorShades(&light32, nullptr, base, 32);
  // An odd height gives its spare pixel to the lower half: 17 is split into 8 and 9, so no line of
  // the band stays unpainted.
  const int half = rect.height / 2;
  FillGradientRect(light32, light96, wxRect(rect.x, rect.y, rect.width, half), dc, GRADIENT_FILL_RECT_V);
  FillGradientRect(light32, base, wxRect(rect.x, rect.y + half, rect.width, rect.height - half), dc,
                   GRADIENT_FILL_RECT_V);
}

// Lays the ground for the cells: background, summary strip, week bands, then lines and day names.
// Later steps paint over earlier ones, so their order shows in the picture.
void CWorkoutCalendar::DrawGrid(wxDC& dc, const SCalendarLayout& layout, int options, bool printing) {
  const wxPen pen = printing ? wxPen(*wxBLACK, 2) : wxPen(ToWxColour(GetThemeColor(kThemeColorFrame)), 1);
  Fill(dc, wxRect(0, 0, m_client.x, m_client.y), GetThemeColor(kThemeColorLightCaption2));
  if (options & kCalWeeklySummary)
    Fill(dc, wxRect(m_client.x - layout.metrics.strip, layout.nHeader + 1, layout.metrics.strip,
                    m_client.y - layout.nHeader - 1),
         kSummaryStrip);
  COLORREF band = GetThemeColor(kThemeColorTitleBand);
  GetColorShades(nullptr, &band, band, 48);
  for (int row = 0; row < layout.nRows; ++row) {
    // Each edge is rounded from the exact product, so rounding errors do not add up: a cell height
    // of 90.4 puts the rows at 0, 90, 181 and 271 below the header.
    const int top = static_cast<int>(std::lround(row * layout.fCellHeight)) + layout.nHeader;
    DrawBand(dc, wxRect(0, top, layout.nWidth, layout.metrics.band), band);
  }
  dc.SetPen(pen);
  const int bottom = static_cast<int>(std::lround(layout.nRows * layout.fCellHeight)) + layout.nHeader;
  for (int k = 1; k < 7; ++k) {
    const int x = static_cast<int>(std::lround(k * layout.fCellWidth));
    dc.DrawLine(x, layout.nHeader, x, bottom);
  }
  // A page also gets the lines between weeks and an outer frame; on the screen the bands alone
  // separate the weeks.
  if (printing) {
    for (int row = 0; row <= layout.nRows; ++row) {
      const int y = static_cast<int>(std::lround(row * layout.fCellHeight)) + layout.nHeader;
      dc.DrawLine(0, y, layout.nWidth, y);
    }
    dc.DrawLine(0, layout.nHeader, 0, bottom);
    dc.DrawLine(layout.nWidth, layout.nHeader, layout.nWidth, bottom);
  }
  // The day names from the first day of the week on.
  dc.SetFont(m_fontHeader);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorWindowText)));
  for (int column = 0; column < 7; ++column) {
    // Weekdays count from 1 to 7 and wrap around: with a first weekday of 2, column 0 gets 2 and
    // column 6 gets (2 + 6 + 6) % 7 + 1 = 1.
    const int weekday = (g_currentProfile.PrefFirstWeekday + 6 + column) % 7 + 1;
    const wxString name = ToWx(GetDayName(weekday, printing));
    const SCalRect cell = layout.GetCellRect(column, 0);
    DrawText(dc, FromWx(name), RectLTRB(cell.left, 0, cell.right, layout.nHeader),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// The first match wins: selection, then effort colour, sickness and weekend, with the plain window
// colour last.
COLORREF CWorkoutCalendar::GetDayColor(const SCALENDARDAY& day, int options) const {
  if (day.nFlagsA & kDaySelected) return GetSysColor(COLOR_HIGHLIGHT);
  if (options & kCalEffortColors) {
    const CWorkout* workout = nullptr;
    // With both options on, the longest workout takes precedence over the hardest.
    if ((options & kCalLongestWorkouts) && day.pLongest)
      workout = day.pLongest;
    else if ((options & kCalHardestWorkouts) && day.pHardest)
      workout = day.pHardest;
    if (workout) {
      // The scale is turned round: exertion 0 asks for colour 5 and exertion 4 for colour 1. A
      // value outside that range leaves the choice to the training zone.
      if (workout->Exertion >= 0 && workout->Exertion <= 4) return GetEffortColor(5 - workout->Exertion);
      // Zone 0 stands for none. A number the zones do not know falls through to the sick and
      // weekday colours.
      if (workout->Zone != 0)
        if (const STRAININGZONE* zone = m_month.GetZones().GetZoneByNumber(workout->Zone)) return zone->clrZone;
    }
  }
  if (day.nFlagsB & kDaySick) return kSick;
  switch (day.date.GetDayOfWeek()) {
    case 1: return kSunday;
    case 7: return kSaturday;
    default: return GetSysColor(COLOR_WINDOW);
  }
}

// Returns the right end of the text, by which callers judge whether further icons fit. The 18
// pixels leave room for a 16-pixel icon and a small gap.
int CWorkoutCalendar::DrawRowText(wxDC& dc, const std::string& text, const wxRect& row) {
  // Right of the row's icon, centred in its height.
  const wxRect box = RectLTRB(row.x + 18, row.y, RectRight(row), RectBottom(row));
  DrawText(dc, text, box, kLineFormat | DT_VCENTER);
  // The full width is measured even if the row cuts the text off, so an overlong text yields a
  // position that leaves no room for icons.
  return box.x + dc.GetTextExtent(ToWx(text)).x;
}

void CWorkoutCalendar::DrawIcon(wxDC& dc, int icon, int x, int y) {
  if (m_icons[icon].IsOk()) dc.DrawBitmap(m_icons[icon], x, y, true);
}

void CWorkoutCalendar::DrawFace(wxDC& dc, int image, int x, int y) {
  // Callers pass stored values such as the diet state straight in; an index outside the strip
  // draws nothing.
  if (image >= 0 && image < static_cast<int>(m_faces.size())) dc.DrawBitmap(m_faces[image], x, y, true);
}

// Draws one day and also adds its weight change and workout time to the running week totals. It
// therefore has to run once for each cell, in date order, within one drawing.
void CWorkoutCalendar::DrawCell(wxDC& dc, const SCalendarLayout& layout, int index, int options, bool printing) {
  const SCALENDARDAY& day = m_month.Day(index);
  SCalRect inner = layout.GetInnerRect(day.nColumn, day.nRow);
  const int rowTop = layout.GetCellRect(day.nColumn, day.nRow).top;
  // Pulls the cell in from the thicker printed grid lines, which it would otherwise paint over.
  if (printing) {
    inner.left += 1;
    inner.top += 1;
    inner.right -= 2;
    inner.bottom -= 2;
  }
  const COLORREF background = GetDayColor(day, options);
  const int band = layout.metrics.band;
  // Other days keep the band DrawGrid painted for the whole week, which is why the fill below
  // starts under the band.
  if (day.nFlagsA & kDayToday) DrawBand(dc, wxRect(inner.left, rowTop, inner.right - inner.left, band), GetThemeColor(kThemeColorHotTo));
  Fill(dc, wxRect(inner.left, rowTop + band, inner.right - inner.left, std::max(0, inner.bottom - rowTop - band)), background);

  // The day number.
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(m_fontDay);
  wxColour numberColour(128, 128, 128);
  // Days of the neighbouring months keep the grey number, even on weekends; in the shown month
  // Sunday is red and Saturday blue.
  if (day.nFlagsA & kDayInMonth) {
    const int weekday = day.date.GetDayOfWeek();
    numberColour = weekday == 1   ? wxColour(255, 0, 0)
                   : weekday == 7 ? wxColour(0, 0, 255)
                                  : ToWxColour(GetSysColor(COLOR_WINDOWTEXT));
  }
  dc.SetTextForeground(numberColour);
  // From the band's top down to where the rows start.
  DrawText(dc, std::to_string(day.nDay), RectLTRB(inner.left - 1, rowTop, inner.right, inner.top + band),
           kLineFormat | DT_TOP);

  // Set after the day number, whose box starts one pixel left of the cell. From here on, long
  // texts and icons cannot spill into neighbouring days.
  CDcClipper clip(dc, ToWxRect(inner));
  const int x = inner.left, width = inner.right - inner.left;
  dc.SetFont(m_fontText);
  dc.SetTextForeground(*wxBLACK);

  // Rows closed up give their texts their whole height: no margin above
  // and below (a row a line apart keeps two pixels, a workout's one).
  const SCalendarDayRows rows = LayoutDayRows(day, inner, layout.metrics);
  const int inset = rows.bClosedUp ? 0 : 2;
  for (const SCalendarDayRow& placed : rows.rows) {
    wxRect row(x, placed.top, width, placed.height);
    if (placed.nKind == kHitWorkout) {
      DrawWorkoutRow(dc, day, placed.nWorkout, row, options, inset / 2);
    } else if (placed.nKind == kHitDiet) {
      Fill(dc, row.Deflate(1, inset / 2), day.clrDiet);
      row.Deflate(1, inset / 2);
      DrawFace(dc, day.nDietState, row.x, row.y);
      // A text colour of 0, black, is drawn bold; any other colour uses the normal weight.
      dc.SetFont(day.clrDietText == 0 ? m_fontBold : m_fontText);
      dc.SetTextForeground(ToWxColour(day.clrDietText));
      DrawRowText(dc, FormatBodyWeight(day.fDietWeight), row);
      // The rows after this one rely on the normal font and black text, so both are put back.
      dc.SetFont(m_fontText);
      dc.SetTextForeground(*wxBLACK);
    } else if (placed.nKind == kHitHealth) {
      row.Deflate(1, inset);
      FillGradientRect(kWhite, kRowGradientTop, row, dc, GRADIENT_FILL_RECT_V);
      DrawIcon(dc, kIconHealth, row.x, row.y);
      // Without a weight the text is taken to end right after the health icon, leaving the rest of
      // the row to the small icons.
      int textRight = row.x + 18;
      if (day.fWeight != 0.0f) textRight = DrawRowText(dc, FormatBodyWeight(day.fWeight), row);
      int iconX = row.GetRight() - 17;
      // Icons are set from the right edge inward, 17 pixels apart: with a right edge of 120 they
      // start at 103, 86 and 69. Once one would touch the text, the later ones are left out too,
      // since iconX no longer moves.
      auto room = [&] { return iconX > textRight; };
      if (day.bNotes && room()) {
        DrawIcon(dc, kIconNotes, iconX, row.y);
        iconX -= 17;
      }
      // The mood must have a name in the document; its number then serves directly as the face
      // index.
      if (g_currentProfile.UseEmoticons && day.nMood >= 0 && m_pDoc &&
          day.nMood < static_cast<int>(m_pDoc->m_astrMoodNames.size()) && room()) {
        DrawFace(dc, day.nMood, iconX, row.y - 1);
        iconX -= 17;
      }
      if (day.bMarkers && room()) {
        DrawIcon(dc, kIconMarkers, iconX, row.y);
        iconX -= 17;
      }
      if (day.bMeasurements && room()) DrawIcon(dc, kIconMeasurements, iconX, row.y);
    } else if (placed.nKind == kHitMeals) {
      row.Deflate(1, inset);
      FillGradientRect(kWhite, kRowGradientTop, row, dc, GRADIENT_FILL_RECT_V);
      DrawIcon(dc, kIconMeals, row.x, row.y);
      char text[64];
      std::snprintf(text, sizeof text, "%d %s", day.nMealEnergy, g_currentProfile.EnergyUnit == 1 ? "kJ" : "cal");
      DrawRowText(dc, text, row);
    }
  }
  // The week's summary counts every weighing and workout of the day, the
  // workouts behind the arrow too.
  if (day.fWeight != 0.0f && (day.nFlagsA & kDayHasHealth)) {
    // The first weighing just sets the base. Weights of 80.0, 79.4 and 79.7 within a week then add
    // up to -0.6 + 0.3 = -0.3.
    if (m_fPrevWeight != 0.0f) m_fWeekWeightChange += day.fWeight - m_fPrevWeight;
    m_fPrevWeight = day.fWeight;
  }
  for (const auto& workout : day.workouts) m_nWeekDuration += workout->Duration.GetTotalSeconds();
  if (rows.bHidden) DrawIcon(dc, kIconMore, inner.right - 16, inner.top);
}

void CWorkoutCalendar::DrawWorkoutRow(wxDC& dc, const SCALENDARDAY& day, int index, const wxRect& rect,
                                      int options, int inset) {
  const CWorkout& workout = *day.workouts[index];
  wxRect row(rect);
  // The gradient fills the whole row and an effort colour only the part inside the inset, so the
  // gradient remains visible as a thin edge.
  FillGradientRect(kWhite, kRowGradientTop, row, dc, GRADIENT_FILL_RECT_V);
  row.Deflate(1, inset);
  if (options & kCalEffortColors) {
    if (workout.Exertion >= 0 && workout.Exertion <= 4)
      Fill(dc, row, GetEffortColor(5 - workout.Exertion));
    else if (workout.Zone != 0)
      if (const STRAININGZONE* zone = m_month.GetZones().GetZoneByNumber(workout.Zone)) Fill(dc, row, zone->clrZone);
  }
  // The activity's icon: coloured in the shown month, plain on grey in others.
  CActivityImageList* images = m_pDoc ? dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()) : nullptr;
  if (images) {
    wxImageList& list = images->GetList();
    if (day.nFlagsA & kDayInMonth) {
      // The images run parallel to the workouts; a workout without an entry gets image 0.
      const int image = index < static_cast<int>(day.images.size()) ? day.images[index] : 0;
      if (image >= 0 && image < list.GetImageCount()) list.Draw(image, dc, row.x, row.y, wxIMAGELIST_DRAW_TRANSPARENT);
    } else {
      Fill(dc, wxRect(row.x, row.y, 16, 16), kOtherMonthIcon);
      // Here the activity number itself is the image index, and negative numbers become 0.
      const int image = workout.Activity > 0 ? workout.Activity : 0;
      if (image < list.GetImageCount()) list.Draw(image, dc, row.x, row.y, wxIMAGELIST_DRAW_TRANSPARENT);
    }
  }
  dc.SetFont(m_fontText);
  dc.SetTextForeground(*wxBLACK);
  const std::string text = GetCalendarWorkoutText(workout, options);
  const int textRight = DrawRowText(dc, text, row);
  int iconX = row.GetRight() - 17;
  // Follows the health row's scheme: icons from the right edge inward, each drawn while it stays
  // clear of the text.
  if (workout.HasHeartRateFile() && iconX > textRight) {
    DrawIcon(dc, kIconHrm, iconX, row.y);
    iconX -= 17;
  }
  if ((workout.Workout_Data & (kWorkoutGpsFile | kWorkoutGpbxFile)) && iconX > textRight) {
    DrawIcon(dc, kIconGps, iconX, row.y);
    iconX -= 17;
  }
  // The low seven bits hold the rating and bit 0x80 marks a personal best: 0x83 shows face 13, a
  // plain 3 shows face 12. A value of -1 means no rating and shows no face.
  const int rating = workout.Rating & 0x7F;
  if (g_currentProfile.UseEmoticons && workout.Rating != -1 && rating <= 4 && iconX > textRight)
    DrawFace(dc, (workout.Rating & 0x80) ? kFacePersonalBest : RatingFace(rating), iconX, row.y - 1);
}

// --- Mouse ----------------------------------------------------------------------

SCalendarHit CWorkoutCalendar::HitTest(const wxPoint& point, int* cell) const {
  // Uses the geometry Draw uses on the screen. A point outside the days sets the cell to -1 and
  // returns an empty hit, so callers check the cell before they use it.
  const SCalendarLayout layout = GetLayout();
  const int index = layout.HitCell(point.x, point.y);
  if (cell) *cell = index;
  if (index < 0) return {};
  const SCALENDARDAY& day = m_month.Day(index);
  return HitTestDay(day, layout.GetInnerRect(day.nColumn, day.nRow), point.x, point.y, layout.metrics);
}

void CWorkoutCalendar::SelectCell(int cell) {
  // Returning early for the selected day spares a full redraw on repeated clicks in it.
  if (cell < 0 || cell == m_month.GetSelected()) return;
  m_month.Select(cell);
  Redraw();
}

void CWorkoutCalendar::Notify(int code, const SCALENDARDAY& day, int kind, const CWorkout* item) {
  CWorkoutCalendarEvent event(EVT_WORKOUT_CALENDAR, GetId());
  event.SetEventObject(this);
  event.m_nCode = code;
  event.m_date = day.date;
  event.m_nKind = kind;
  event.m_pItem = item;
  // Handlers run before this returns, and one of them may load another month. Callers should
  // therefore not use the day or the workout after a notification.
  GetEventHandler()->ProcessEvent(event);
}

// Selects the day first, whatever was hit. A press on the diet row or on empty space does no more
// than that.
void CWorkoutCalendar::OnLeftDown(const wxPoint& point) {
  int cell = -1;
  const SCalendarHit hit = HitTest(point, &cell);
  if (cell < 0) return;
  SelectCell(cell);
  if (hit.nKind == kHitMore) {
    OpenFromDayMenu(cell);
    return;
  }
  if (hit.nKind == kHitMeals || hit.nKind == kHitWorkout || hit.nKind == kHitHealth)
    Notify(CWorkoutCalendarEvent::kCodeItemClicked, m_month.Day(cell), hit.nKind, hit.pWorkout);
}

void CWorkoutCalendar::OpenFromDayMenu(int cell) {
  // Every workout of the day, those the cell shows too, so the list reads
  // as the day does; the chosen one opens as a click on its row opens it.
  const SCALENDARDAY& day = m_month.Day(cell);
  if (day.workouts.empty()) return;
  wxMenu menu;
  // Ids start at 1, so a result of 0 turns into index -1 and is rejected below, while id 3 gives
  // the workout at index 2.
  constexpr int kFirstId = 1;
  for (std::size_t i = 0; i < day.workouts.size(); ++i) {
    const CWorkout& workout = *day.workouts[i];
    std::string label = m_pDoc ? m_pDoc->GetActivityName(workout.Activity) : std::string();
    const std::string figure = GetCalendarWorkoutText(workout, g_currentProfile.CalendarView);
    // The dash appears only after a name, so an activity without one is listed by its figure
    // alone.
    label += (label.empty() ? "" : " - ") + figure;
    // No mnemonic from a name's ampersand.
    wxString text = ToWx(label);
    text.Replace("&", "&&");
    menu.Append(kFirstId + static_cast<int>(i), text);
  }
  const int chosen = ShowChoicePopupMenu(*this, menu) - kFirstId;
  if (chosen < 0 || chosen >= static_cast<int>(day.workouts.size())) return;
  Notify(CWorkoutCalendarEvent::kCodeItemClicked, day, kHitWorkout, day.workouts[chosen].get());
}

void CWorkoutCalendar::OnLeftDClick(const wxPoint& point) {
  int cell = -1;
  const SCalendarHit hit = HitTest(point, &cell);
  // Rows already answered the first press of the pair, so a double click counts only on the free
  // part of a day. It is sent with a null item.
  if (cell < 0 || hit.nKind != kHitNothing) return;
  Notify(CWorkoutCalendarEvent::kCodeItemClicked, m_month.Day(cell), kHitNothing, nullptr);
}

void CWorkoutCalendar::OnRightDown(const wxPoint& point) {
  int cell = -1;
  const SCalendarHit hit = HitTest(point, &cell);
  if (cell < 0) return;
  SelectCell(cell);
  m_pContextHealth = nullptr;
  // The context fields are set before the notification, so that its handler and the menu's
  // commands can find what was clicked. The event itself carries no item.
  m_pContextWorkout = hit.nKind == kHitWorkout ? hit.pWorkout : nullptr;
  m_nContextKind = hit.nKind;
  Notify(CWorkoutCalendarEvent::kCodeDayRightClicked, m_month.Day(cell), kHitNothing, nullptr);
  std::unique_ptr<wxMenu> menu = CreateRecordPopupMenu(kPopupFullRecord);
  if (menu) ShowRecordPopupMenu(*this, *menu, point, wxGetTopLevelParent(this));
}

// Every kind of hit gets the hand, the diet row and the arrow for hidden workouts included. The
// null cursor brings back the window's default.
bool CWorkoutCalendar::OnMouseMove(const wxPoint& point) {
  const bool overItem = HitTest(point).nKind != kHitNothing;
  SetCursor(overItem ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  return overItem;
}
