/*
 * Shows one month of the diary in a child grid under four header buttons and carries the record
 * commands for whatever the grid has under the last right click. Each change of month goes through
 * ShowMonth, which has the grid load its data and then renews the caption. Mouse notices from the
 * grid arrive as events: a right click is handled at once, so that the popup menu finds its record
 * chosen, while other notices are queued until the grid has finished with the mouse. The selected
 * day, the context record and the option word are the state shared between these paths. Printing
 * borrows the same grid, laid out for a moment at page size.
 */
#include "views/QVCalendar.h"

#include <wx/dc.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/NoBorderButton.h"
#include "core/db/MealRS.h"
#include "core/doc/ZynDoc.h"
#include "core/text/DayStart.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Clipboard.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/ChooseMonthDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/RecordPopupMenus.h"
#include "views/ViewDrawing.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "views/journal/JournalTexts.h"
#include "workouts/tracking/WorkoutCalendar.h"

namespace {

constexpr int kIconPrevious = 218;
constexpr int kIconNext = 219;
constexpr int kIconToday = 220;
constexpr int kCaptionWidth = 200;  // the least
constexpr int kCaptionMargin = 16;

// The static inside the function is built on first use, so the hook can be set at any time. It
// starts empty, and an empty hook means that ShowJournalDay turns to the main frame.
CQVCalendar::ShowJournalDayFn& ShowJournalDayHook() {
  static CQVCalendar::ShowJournalDayFn hook;
  return hook;
}

CTime TodayMidnight() { return GetDayStart(CTime::GetCurrentTime()); }

}  // namespace

// Works on a single running month count and splits it again at the end. January 2026 with delta
// -1: 2026 * 12 + 0 - 1 = 24311, which gives year 2025 and month 24311 - 24300 + 1 = 12. The
// caller must pass a month of 1 to 12; both references are overwritten.
void ShiftCalendarMonth(int delta, int& year, int& month) {
  // Months counted from year 0, so that a step crosses years either way.
  const long long index = static_cast<long long>(year) * 12 + (month - 1) + delta;
  // Integer division rounds toward zero, so a negative index is moved down first to round to the
  // lower year. Index -1 gives (-1 - 11) / 12 = -1 and then month -1 + 12 + 1 = 12; plain division
  // would give year 0 and month 0.
  const long long y = index >= 0 ? index / 12 : (index - 11) / 12;
  year = static_cast<int>(y);
  month = static_cast<int>(index - y * 12) + 1;
}

int ApplyCalendarOption(int options, int id, bool checked) {
  if (id < CQVCalendar::kIdFirstOption || id > CQVCalendar::kIdLastOption) return options;
  // The ids run in the order of the bits: 1593 sets bit 0, 1596 sets bit 3 (value 8) and 1600 sets
  // bit 7 (value 128).
  const int bit = 1 << (id - CQVCalendar::kIdFirstOption);
  options = checked ? (options | bit) : (options & ~bit);
  // Only choosing a control touches its partner's bit. Clearing one leaves the partner as it is,
  // so both bits of a pair can end up 0.
  if (checked) {
    // The radio pairs: longest or hardest workouts, weight change or
    // workout duration.
    switch (id) {
      case 1596: options &= ~kCalHardestWorkouts; break;
      case 1597: options &= ~kCalLongestWorkouts; break;
      case 1599: options &= ~kCalWorkoutDuration; break;
      case 1600: options &= ~kCalWeightChange; break;
      default: break;
    }
  }
  return options;
}

// The month must hold a valid date before OnCreate runs, because the first layout already measures
// captions for its year. The option word starts as the one kept in the profile.
CQVCalendar::CQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel)
    : CQVBaseWnd(document, kQVKindCalendar), m_pPanel(panel), m_options(g_currentProfile.CalendarView) {
  m_selectedDay = TodayMidnight();
  const CTime now = CTime::GetCurrentTime();
  m_month = CTime(now.GetYear(), now.GetMonth(), 1, 12, 0, 0);
}

CQVCalendar::~CQVCalendar() = default;

void CQVCalendar::SetShowJournalDayForTest(ShowJournalDayFn fn) { ShowJournalDayHook() = std::move(fn); }

// The order matters: the layout comes first because the buttons and the grid are created at its
// rectangles, and ShowMonth comes last because it needs both the grid and the caption button. A
// false result means that the base window or the grid could not be created.
bool CQVCalendar::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  RecalcLayout();
  // An icon number of 0 makes a button without an image; the caption button uses this and gets its
  // text later from ShowMonth.
  auto makeButton = [this](int id, int icon, const wxRect& rect, const wxFont& font) {
    auto* button = new CNoBorderButton(wxString(), 0, rect, this, id);
    if (icon != 0) {
      button->m_hIcon = LoadIconResource(icon, wxSize(24, 24));
      button->m_iconWidth = button->m_iconHeight = 24;
    }
    button->SetFont(font);
    return button;
  };
  m_wndPrevious = makeButton(kIdPrevious, kIconPrevious, m_rcPrevious, GetTextFont());
  m_wndCaption = makeButton(kIdCaption, 0, m_rcCaption, GetTitleFont());
  m_wndNext = makeButton(kIdNext, kIconNext, m_rcNext, GetTextFont());
  m_wndToday = makeButton(kIdToday, kIconToday, m_rcToday, GetTextFont());
  // Bound to the buttons themselves, so that a command of the same number
  // passing through this window from elsewhere never moves the month.
  m_wndPrevious->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveMonth(-1); });
  m_wndNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveMonth(1); });
  m_wndToday->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveMonth(0); });
  m_wndCaption->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The dialog runs once the button's click is over.
    CallAfter([this] { RunTracingExceptions("CQVCalendar::ChooseMonth", [this] { ChooseMonth(); }); });
  });

  m_selectedDay = TodayMidnight();
  m_wndCalendar = new CWorkoutCalendar;
  if (!m_wndCalendar->Create(GetDocument(), this, kIdGrid, m_rcGrid.GetPosition(), m_rcGrid.GetSize())) {
    // A grid that failed to create is deleted by hand, and the pointer is cleared because the
    // other methods take null to mean that there is no grid.
    delete m_wndCalendar;
    m_wndCalendar = nullptr;
    return false;
  }
  Bind(EVT_WORKOUT_CALENDAR, [this](CWorkoutCalendarEvent& event) {
    // The binding is on this window for the event type as a whole, so notices from any other
    // sender are passed on untouched.
    if (event.GetEventObject() != m_wndCalendar) return event.Skip();
    const CTime day = event.m_date;
    if (event.m_nCode == CWorkoutCalendarEvent::kCodeDayRightClicked) {
      // At once: the record menu opens next and its New reads the day.
      RunTracingExceptions("CQVCalendar::OnCalendarNotice", [&] { OnCalendarNotice(1, day, event.m_nKind, nullptr); });
      return;
    }
    // The editor or the journal once the grid's mouse event is over; the
    // grid's copy of the workout goes when the month is read again.
    const int code = event.m_nCode, kind = event.m_nKind;
    // The queued call runs after the event object is gone, so it needs a workout of its own. The
    // shared pointer lets the lambda be copied without copying the workout again, and it stays
    // null when the notice carries none.
    std::shared_ptr<CWorkout> workout;
    if (event.m_pItem) workout = std::make_shared<CWorkout>(*event.m_pItem);
    // Set now and not only in the queued call, so that a command arriving in between already works
    // on the clicked day.
    m_selectedDay = GetDayStart(day);
    CallAfter([this, code, day, kind, workout] {
      RunTracingExceptions("CQVCalendar::OnCalendarNotice",
                           [&] { OnCalendarNotice(code, day, kind, workout.get()); });
    });
  });
  // A left click selects a day without a notice when it hits no item: the
  // day the grid shows selected is the one New takes.
  m_wndCalendar->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    event.Skip();
    CallAfter([this] { FollowGridSelection(); });
  });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    RunTracingExceptions("CQVCalendar::OnOption", [&] { OnOption(event.GetId(), event.IsChecked()); });
  }, kIdFirstOption, kIdLastOption);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    RunTracingExceptions("CQVCalendar::OnOption", [&] { OnOption(event.GetId(), event.IsChecked()); });
  }, kIdFirstOption, kIdLastOption);
  Bind(wxEVT_SIZE, &CQVCalendar::OnSizeEvent, this);
  if (m_pPanel) m_pPanel->SetOptions(m_options);
  ApplyColors();
  const CTime now = CTime::GetCurrentTime();
  ShowMonth(now.GetMonth(), now.GetYear());
  return true;
}

// The three icon buttons start 26 pixels apart from the header's left edge (1, 27, 53), and the
// caption is centred on the whole header, not on the space the buttons leave. With a header 600
// wide and a caption of 200 it starts 200 pixels in.
void CQVCalendar::RecalcLayout() {
  RecalcHeaderLayout();
  const int left = m_rcHeader.GetLeft(), right = m_rcHeader.GetLeft() + m_rcHeader.GetWidth();
  const int top = m_rcHeader.GetTop() + 2, bottom = m_rcHeader.GetTop() + m_rcHeader.GetHeight() - 1;
  m_rcPrevious = RectLTRB(left + 1, top, left + 25, bottom);
  m_rcNext = RectLTRB(left + 27, top, left + 51, bottom);
  m_rcToday = RectLTRB(left + 53, top, left + 77, bottom);
  const int captionWidth = CaptionWidth();
  const int captionLeft = left + (right - left - captionWidth) / 2;
  m_rcCaption = RectLTRB(captionLeft, top, captionLeft + captionWidth, bottom);
  m_rcGrid = m_rcBody;
}

// Measuring all twelve names keeps the button's width the same from month to month within a year.
// A widest text of 170 pixels needs 186 and gets the minimum of 200; one of 210 gets 226.
int CQVCalendar::CaptionWidth() const {
  // As wide as the widest month of the year shown needs in the title font,
  // with the button's margins: the caption never cuts "September 2026".
  const int year = m_month.IsValid() ? m_month.GetYear() : CTime::GetCurrentTime().GetYear();
  const wxFont font = GetTitleFont();
  int widest = 0;
  for (int month = 1; month <= 12; ++month) {
    int width = 0, height = 0;
    const wxString caption = ToWx(GetMonthName(month, true) + " " + std::to_string(year));
    GetTextExtent(caption, &width, &height, nullptr, nullptr, &font);
    widest = std::max(widest, width);
  }
  return std::max(kCaptionWidth, widest + kCaptionMargin);
}

// The base handles the event first; then the rectangles are worked out afresh and the child
// windows moved to them. Nothing else moves the children when the window changes size.
void CQVCalendar::OnSizeEvent(wxSizeEvent& event) {
  CQVBaseWnd::OnSize(event);
  RecalcLayout();
  if (m_wndPrevious) m_wndPrevious->SetSize(m_rcPrevious);
  if (m_wndCaption) m_wndCaption->SetSize(m_rcCaption);
  if (m_wndNext) m_wndNext->SetSize(m_rcNext);
  if (m_wndToday) m_wndToday->SetSize(m_rcToday);
  if (m_wndCalendar) m_wndCalendar->SetSize(m_rcGrid);
  Repaint();
}

// Only the frame is drawn here, since the grid is a child window that paints its own contents. An
// empty rectangle has nothing to frame.
void CQVCalendar::DrawView(wxDC& dc) {
  if (m_rcGrid.IsEmpty()) return;
  DrawViewFrame(dc, m_rcGrid);
}

CNoBorderButton* CQVCalendar::GetButton(int id) const {
  switch (id) {
    case kIdPrevious: return m_wndPrevious;
    case kIdCaption: return m_wndCaption;
    case kIdNext: return m_wndNext;
    case kIdToday: return m_wndToday;
    default: return nullptr;
  }
}

std::string CQVCalendar::GetCaption() const {
  char text[128];
  std::snprintf(text, sizeof text, "%s %d", GetMonthName(m_month.GetMonth(), true).c_str(), m_month.GetYear());
  return text;
}

// ---- months ----------------------------------------------------------------------

bool CQVCalendar::ShowMonth(int month, int year) {
  // The date is built and tested before any member changes, which is what leaves the view
  // untouched on failure. Noon on the 1st is the form m_month has everywhere.
  const CTime first(year, month, 1, 12, 0, 0);
  if (!first.IsValid()) return false;
  CWaitCursorGuard wait;
  m_month = first;
  if (m_wndCalendar) m_wndCalendar->LoadMonth(m_month);
  if (m_wndCaption) {
    m_wndCaption->SetLabel(ToWx(GetCaption()));
    m_wndCaption->Refresh(false);
  }
  return true;
}

// Zero jumps to the current month whatever month is shown; other steps count from the shown month.
// ShowMonth's result is dropped, so a step beyond what the time type can hold simply leaves the
// month where it was.
void CQVCalendar::MoveMonth(int delta) {
  RunTracingExceptions("CQVCalendar::MoveMonth", [&] {
    if (delta == 0) {
      const CTime now = CTime::GetCurrentTime();
      ShowMonth(now.GetMonth(), now.GetYear());
      return;
    }
    int year = m_month.GetYear(), month = m_month.GetMonth();
    ShiftCalendarMonth(delta, year, month);
    ShowMonth(month, year);
  });
}

void CQVCalendar::ChooseMonth() {
  CChooseMonthDlg dlg(this);
  // The dialog counts months from 0 and the view from 1, so September goes in as 8 and comes back
  // as 8 + 1 = 9. An index outside 0 to 11 after OK is ignored.
  dlg.m_nMonth = m_month.GetMonth() - 1;
  dlg.m_nYear = m_month.GetYear();
  if (dlg.ShowModal() != IDOK) return;
  if (dlg.m_nMonth < 0 || dlg.m_nMonth > 11) return;
  ShowMonth(dlg.m_nMonth + 1, dlg.m_nYear);
}

// Has the grid load the shown month again; the month, the caption and the selected day stay.
// Pointers to the grid's workouts must not be kept across this call.
void CQVCalendar::Refresh() {
  if (m_wndCalendar && m_month.IsValid()) m_wndCalendar->LoadMonth(m_month);
}

void CQVCalendar::ApplyColors() {
  for (CNoBorderButton* button : {m_wndPrevious, m_wndCaption, m_wndNext, m_wndToday}) {
    if (!button) continue;
    ApplyViewHeaderColors(*button);
    button->Refresh(false);
  }
}

// The new word goes to the member, the profile and the stored settings before the reload. Refresh
// has to come last, or the grid would load the month under the old options.
void CQVCalendar::OnOption(int id, bool checked) {
  if (id < kIdFirstOption || id > kIdLastOption) return;
  m_options = ApplyCalendarOption(m_options, id, checked);
  // The grid reads the profile's word.
  g_currentProfile.CalendarView = m_options;
  StoreProfileValue("Runtime", "CalendarView", m_options);
  Refresh();
}

// ---- the grid's notices ------------------------------------------------------------------

void CQVCalendar::OnCalendarNotice(int code, const CTime& day, int kind, const CWorkout* workout) {
  // Done before the code is looked at, so every notice with a valid day moves the day that a later
  // paste starts from.
  if (day.IsValid()) m_selectedDay = GetDayStart(day);
  if (code == CWorkoutCalendarEvent::kCodeDayRightClicked) ChooseContextRecord();
  if (code != CWorkoutCalendarEvent::kCodeItemClicked) return;
  // A workout opens only when the notice carries one. Any other item, or a workout notice without
  // its record, leads to the journal of that day.
  if (kind == kHitWorkout && workout) {
    const CWorkout copy = *workout;
    EditWorkout(copy, this);
  } else {
    ShowJournalDay(day);
  }
}

// Without a selected cell, or with one that has no valid date, the earlier selected day is kept,
// so New and Paste still have a day to work on.
void CQVCalendar::FollowGridSelection() {
  const SCALENDARDAY* cell = m_wndCalendar ? m_wndCalendar->GetSelectedCell() : nullptr;
  if (cell && cell->date.IsValid()) m_selectedDay = GetDayStart(cell->date);
}

// The replaceable hook takes precedence over the main frame. With neither of them the request is
// dropped.
void CQVCalendar::ShowJournalDay(const CTime& day) {
  if (!day.IsValid()) return;
  const std::int64_t time = day.GetTime();
  if (ShowJournalDayHook()) {
    ShowJournalDayHook()(time);
    return;
  }
  if (CMainFrame* frame = FindMainFrame())
    frame->PostShowJournalDay(time);
}

// ---- the record commands -------------------------------------------------------------

void CQVCalendar::ChooseContextRecord() {
  // Cleared first, so that leaving early or dismissing the popup cannot leave the record of an
  // earlier right click in force.
  m_contextRecord = CTime::Invalid();
  const SCALENDARDAY* cell = m_wndCalendar ? m_wndCalendar->GetSelectedCell() : nullptr;
  if (!cell) return;
  const int kind = m_wndCalendar->GetContextKind();
  // Workouts have no list here, because the commands get them straight from the grid's
  // GetContextWorkout. For them, and for a click on anything else, the context time stays invalid.
  const std::vector<CTime>* times = kind == kHitMeals    ? &cell->mealTimes
                                    : kind == kHitHealth ? &cell->healthTimes
                                                         : nullptr;
  if (!times || times->empty()) return;
  if (times->size() == 1) {
    m_contextRecord = times->front();
    return;
  }
  // One row for several records: the user says which, by its time (and a
  // meal by its type).
  wxMenu chooser;
  for (std::size_t i = 0; i < times->size(); ++i) {
    std::string label = FormatTimeOfDayShort((*times)[i]);
    CMeal meal;
    // The lookup is only for the label: a meal that is not found is still listed, by its time
    // alone.
    if (kind == kHitMeals && GetDocument()->m_MealRS.FindMealAtTime((*times)[i], meal)) {
      const std::string type = GetJournalMealTypeName(meal.Type);
      if (!type.empty()) label += "  " + type;
    }
    chooser.Append(static_cast<int>(i) + 1, ToWx(label));
  }
  // Menu ids are the list index plus 1, so the third record has id 3 and is read back as element
  // 2. A result below 1 or above the count means that nothing was chosen.
  const int chosen = ShowChoicePopupMenu(*m_wndCalendar, chooser);
  if (chosen >= 1 && static_cast<std::size_t>(chosen) <= times->size()) m_contextRecord = (*times)[chosen - 1];
}

bool CQVCalendar::FindContextMeal(CMeal& meal) {
  // The context time alone does not say which table it belongs to, so the kind under the click
  // must match as well. This test is what keeps a health record's time from being looked up among
  // the meals.
  if (!m_wndCalendar || m_wndCalendar->GetContextKind() != kHitMeals || !m_contextRecord.IsValid()) return false;
  return GetDocument()->m_MealRS.FindMealAtTime(m_contextRecord, meal) != 0;
}

bool CQVCalendar::FindContextHealth(CHealth& record) {
  if (!m_wndCalendar || m_wndCalendar->GetContextKind() != kHitHealth || !m_contextRecord.IsValid()) return false;
  return GetDocument()->m_HealthRS.FindHealthAtTime(m_contextRecord, record) != 0;
}

// Every record of a day offers what the Journal offers on it.
BOOL CQVCalendar::CanEdit() {
  // Judges by the click alone and does not read the diary. The record itself is looked up when the
  // command runs, and a meal or health record that has gone by then is not acted on.
  if (!m_wndCalendar) return FALSE;
  const int kind = m_wndCalendar->GetContextKind();
  return m_wndCalendar->GetContextWorkout() ||
         ((kind == kHitMeals || kind == kHitHealth) && m_contextRecord.IsValid());
}

// Cut, Copy and Delete follow the same order: health, meal, then workout. At most one of the first
// two can match, since each demands its own context kind.
void CQVCalendar::DoEdit() {
  if (!m_wndCalendar) return;
  CMeal meal;
  CHealth record;
  // Copies: the record command reads the month again on success.
  if (FindContextHealth(record)) {
    EditHealth(record, this);
  } else if (FindContextMeal(meal)) {
    EditMeal(meal, this);
  } else if (const CWorkout* workout = m_wndCalendar->GetContextWorkout()) {
    const CWorkout copy = *workout;
    EditWorkout(copy, this);
  }
}

BOOL CQVCalendar::CanCut() { return CanEdit(); }

void CQVCalendar::DoCut() {
  if (!m_wndCalendar) return;
  CMeal meal;
  CHealth record;
  if (FindContextHealth(record)) {
    CutHealth(record, this);
  } else if (FindContextMeal(meal)) {
    CutMeal(meal, this);
  } else if (const CWorkout* workout = m_wndCalendar->GetContextWorkout()) {
    CWorkout copy = *workout;
    CutWorkout(copy, this);
  }
}

BOOL CQVCalendar::CanCopy() { return CanCut(); }

void CQVCalendar::DoCopy() {
  if (!m_wndCalendar) return;
  CMeal meal;
  CHealth record;
  if (FindContextHealth(record)) {
    CopyHealth(record, this);
  } else if (FindContextMeal(meal)) {
    CopyMeal(meal, this);
  } else if (const CWorkout* workout = m_wndCalendar->GetContextWorkout()) {
    const CWorkout copy = *workout;
    CopyWorkout(copy, this);
  }
}

// The grid lists every kind of record: each pastes.
BOOL CQVCalendar::CanPaste() { return ClipboardHoldsRecord(); }

void CQVCalendar::DoPaste() { PasteFromClipboard(); }

// The day the record went to comes back in the third argument and may differ from the selected day
// passed in. Refresh reloads the month on show, so a record pasted into another month moves the
// selected day but does not turn the page.
BOOL CQVCalendar::PasteFromClipboard() {
  CTime pasted;
  if (PasteRecord(m_selectedDay, this, pasted) == kPastedNone) return FALSE;
  const CTime day = GetDayStart(pasted);
  if (day.IsValid()) m_selectedDay = day;
  Refresh();
  return TRUE;
}

BOOL CQVCalendar::CanDelete() { return CanEdit(); }

void CQVCalendar::DoDelete() {
  if (!m_wndCalendar) return;
  CMeal meal;
  CHealth record;
  if (FindContextHealth(record)) {
    DeleteHealth(record, this);
  } else if (FindContextMeal(meal)) {
    DeleteMeal(meal, this);
  } else if (const CWorkout* workout = m_wndCalendar->GetContextWorkout()) {
    const CWorkout copy = *workout;
    DeleteWorkout(copy, this);
  }
}

// ---- printing ------------------------------------------------------------------------

void CQVCalendar::PrintPageBody(CPrintCanvas* pDC, int left, int top, int right, int bottom) {
  if (!pDC || !m_wndCalendar) return;
  wxDC* dc = pDC->GetDC();
  wxRect device;
  if (!dc || !MapRectToDevice(*pDC, left, top, right, bottom, device)) return;
  // The absolute values give a positive size even on a canvas whose vertical axis runs upward,
  // where bottom is less than top.
  const wxSize body(std::abs(right - left), std::abs(bottom - top));
  if (body.x <= 0 || body.y <= 0 || device.IsEmpty()) return;
  // The grid on the screen and the printed one are the same object, so its layout size is kept
  // here and put back at the end.
  const wxSize screen = m_wndCalendar->GetLayoutSize();
  m_wndCalendar->SetLayoutSize(body, false);
  const wxPoint origin = dc->GetDeviceOrigin();
  double scaleX = 1.0, scaleY = 1.0;
  dc->GetUserScale(&scaleX, &scaleY);
  // The origin is in the DC's own pixels: a preview's DC scales the
  // printer's dots down to the screen, so the body's place scales with them.
  dc->SetDeviceOrigin(origin.x + static_cast<int>(device.x * scaleX), origin.y + static_cast<int>(device.y * scaleY));
  // Stretches the grid's layout units over the device rectangle, on top of the scale already in
  // force. A body 700 wide on a device width of 1400 in a preview at 0.5 gets 0.5 * 1400 / 700 =
  // 1.0.
  dc->SetUserScale(scaleX * device.width / body.x, scaleY * device.height / body.y);
  RunTracingExceptions("CQVCalendar::PrintPageBody", [&] { m_wndCalendar->Draw(*dc); });
  // Scale and origin go back to the values read above, so that whatever is drawn next on this page
  // uses the caller's coordinates.
  dc->SetUserScale(scaleX, scaleY);
  dc->SetDeviceOrigin(origin.x, origin.y);
  m_wndCalendar->SetLayoutSize(screen, false);
}

// ---- the shell's entry points ------------------------------------------------------------

CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel) {
  return new CQVCalendar(document, panel);
}

CTime CalendarGetSelectedDate(CQVBaseWnd* calendar) {
  // The cast also yields null for a null pointer or another kind of view, and the caller then gets
  // today's midnight.
  if (auto* view = dynamic_cast<CQVCalendar*>(calendar)) return view->GetSelectedDay();
  return TodayMidnight();
}
