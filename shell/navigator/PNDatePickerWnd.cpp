/*
 * Draws bold the calendar days that have records, reading those records lazily as months come into
 * view. RebuildMonths, a filter change or EnableMarking leads to MarkRecordDays, which compares
 * the visible days with the range already loaded and has LoadDays walk the missing part. LoadDays
 * fills m_mapMarkedDays from the record source, and GetDayFont looks days up there while painting.
 * The map and the loaded range belong together: whoever empties one must invalidate the other.
 */
#include "shell/navigator/PNDatePickerWnd.h"

#include <wx/dc.h>

#include <exception>

#include "core/text/CalendarMath.h"
#include "core/records/Health.h"
#include "core/db/MealRS.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"

// --- The document's recordsets ------------------------------------------------

bool CDocPickerRecordSource::FindFirstFromDate(Kind kind, const COleDateTime& first,
                                               const COleDateTime& /*last*/,
                                               SPickerRecord& record) {
  // The last day is ignored here, so the walk runs on past it and LoadDays has to stop it.
  if (!m_pDoc) return false;
  switch (kind) {
    case kMeals: {
      CMeal meal;
      if (!m_pDoc->m_MealRS.FindFirstMealFromDate(first, meal)) return false;
      record = {COleDateTime(meal.Date), 0};
      return true;
    }
    case kWorkouts: {
      CWorkout workout;
      if (!m_pDoc->m_WorkoutRS.FindFirstWorkoutFromDate(first, workout)) return false;
      // Workouts carry their activity along because LoadDays checks it against the activity
      // filter; the other kinds leave it at 0.
      record = {COleDateTime(workout.Date), workout.Activity};
      return true;
    }
    case kHealth: {
      CHealth health;
      if (!m_pDoc->m_HealthRS.FindFirstHealthFromDate(first, health)) return false;
      record = {COleDateTime(health.Date), 0};
      return true;
    }
  }
  return false;
}

// Continues the walk that FindFirstFromDate opened for the same kind, so that call must have
// succeeded first.
bool CDocPickerRecordSource::ReadNext(Kind kind, SPickerRecord& record) {
  if (!m_pDoc) return false;
  switch (kind) {
    case kMeals: {
      CMeal meal;
      if (!m_pDoc->m_MealRS.ReadMealByDateNext(meal)) return false;
      record = {COleDateTime(meal.Date), 0};
      return true;
    }
    case kWorkouts: {
      CWorkout workout;
      if (!m_pDoc->m_WorkoutRS.ReadWorkoutByDateNext(workout)) return false;
      record = {COleDateTime(workout.Date), workout.Activity};
      return true;
    }
    case kHealth: {
      CHealth health;
      if (!m_pDoc->m_HealthRS.ReadHealthByDateNext(health)) return false;
      record = {COleDateTime(health.Date), 0};
      return true;
    }
  }
  return false;
}

void CDocPickerRecordSource::Close(Kind kind) {
  if (!m_pDoc) return;
  switch (kind) {
    case kMeals: m_pDoc->m_MealRS.Close(); break;
    case kWorkouts: m_pDoc->m_WorkoutRS.Close(); break;
    case kHealth: m_pDoc->m_HealthRS.Close(); break;
  }
}

bool CDocPickerRecordSource::IsActivityInFilter(int activity) {
  return m_pDoc && m_pDoc->IsActivityInFilter(activity) != 0;
}

// --- The picker ---------------------------------------------------------------

namespace {

// The invalid status is what MarkRecordDays takes to mean that nothing has been loaded.
COleDateTime InvalidDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::invalid);
  return date;
}

}  // namespace

CPNDatePickerWnd::CPNDatePickerWnd() { InitState(); }

CPNDatePickerWnd::CPNDatePickerWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style) {
  InitState();
  Create(parent, id, pos, size, style);
}

CPNDatePickerWnd::~CPNDatePickerWnd() = default;

void CPNDatePickerWnd::InitState() {
  m_dtLoadedFirst = InvalidDate();
  m_dtLoadedLast = InvalidDate();
}

void CPNDatePickerWnd::SetDocument(CZynDoc* doc) {
  // Marks and the loaded range stay as they are. Set the source before turning marking on, since
  // visible days count as loaded even when there was no source to read.
  m_docSource = doc ? std::make_unique<CDocPickerRecordSource>(doc) : nullptr;
}

void CPNDatePickerWnd::SetRecordSource(IPickerRecordSource* source) { m_pSource = source; }

IPickerRecordSource* CPNDatePickerWnd::Source() const {
  // A source set by the caller takes precedence over the document's.
  if (m_pSource) return m_pSource;
  return m_docSource.get();
}

void CPNDatePickerWnd::SetRecordFilter(int flags) {
  // The result is 0 to 7, so it differs from the initial -1 and the first call takes effect
  // whatever it passes.
  flags &= 7;
  if (flags == m_nRecordFilter) return;
  m_nRecordFilter = flags;
  m_mapMarkedDays.clear();
  // Without this the visible days would still count as loaded, and after the map is emptied they
  // would stay plain.
  m_dtLoadedFirst = InvalidDate();
  m_dtLoadedLast = InvalidDate();
  MarkRecordDays();
  if (GetHandle()) {
    Refresh(false);
    Update();
  }
}

void CPNDatePickerWnd::EnableMarking(bool on) {
  m_nMarkingOn = on ? 1 : 0;
  // Turning marking off keeps the map and the range, so days already bold remain so.
  if (!on) return;
  MarkRecordDays();
  if (GetHandle()) Refresh(false);
}

void CPNDatePickerWnd::ScrollToFirstDay(const COleDateTime& day) {
  if (!day.IsValid()) return;
  const SGridMonth month{day.GetYear(), day.GetMonth()};
  // When the anchor is the last month shown, it must lie count - 1 months later: for a day in
  // March with three months shown, the anchor is May.
  SetAnchorMonth(IsAnchorLast() ? AddGridMonths(month, GetMonthCount() - 1) : month);
}

bool CPNDatePickerWnd::IsDayMarked(const COleDateTime& day) const {
  if (!day.IsValid()) return false;
  // Drops the time of day, as LoadDays does for its keys, so 15:30 finds the entry stored for
  // 00:00.
  const COleDateTime key = SGridDay::FromOleDate(day).ToOleDate();
  return m_mapMarkedDays.count(key.m_dt) != 0;
}

void CPNDatePickerWnd::MarkRecordDays() {
  // Marking off: nothing counts as loaded, so that turning it on (once the
  // diary is open) reads the whole visible range.
  if (!m_nMarkingOn) return;
  const COleDateTime firstVisible = GetFirstVisibleDay().ToOleDate();
  const COleDateTime lastVisible = GetLastVisibleDay().ToOleDate();
  COleDateTime from;
  COleDateTime to;
  // Nothing is loaded yet, or the visible days do not overlap the loaded ones: the visible range
  // replaces the loaded one. Marks from the old range stay in the map.
  if (!m_dtLoadedFirst.IsValid() || !m_dtLoadedLast.IsValid() || !(firstVisible < m_dtLoadedLast) ||
      !(lastVisible > m_dtLoadedFirst)) {
    from = firstVisible;
    to = lastVisible;
    m_dtLoadedFirst = firstVisible;
    m_dtLoadedLast = lastVisible;
  } else if (firstVisible < m_dtLoadedFirst) {
    from = firstVisible;
    // With 1 March to 31 May loaded and 1 February to 30 April visible, this reads 1 February to 1
    // March, and the range becomes 1 February to 31 May. If the view reaches past both ends, all
    // of it is read again.
    if (!(lastVisible > m_dtLoadedLast)) {
      to = m_dtLoadedFirst;
    } else {
      to = lastVisible;
      m_dtLoadedLast = lastVisible;
    }
    m_dtLoadedFirst = firstVisible;
  } else if (lastVisible > m_dtLoadedLast) {
    // With the same range loaded and 1 April to 30 June visible, this reads from 31 May. Reading
    // the boundary day twice does no harm, as its mark is just set again.
    from = m_dtLoadedLast;
    to = lastVisible;
    m_dtLoadedLast = lastVisible;
  } else {
    return;
  }
  // Reached from size and paint handlers: an escaping exception would end
  // the program.
  RunTracingExceptions("CPNDatePickerWnd::MarkRecordDays", [&] { LoadDays(from, to); });
}

void CPNDatePickerWnd::LoadDays(const COleDateTime& first, const COleDateTime& last) {
  IPickerRecordSource* source = Source();
  if (!source) return;
  // Compared as a day, not a moment, so a record at 18:00 on the last day still counts.
  const SGridDay lastDay = SGridDay::FromOleDate(last);
  static constexpr struct {
    int bit;
    IPickerRecordSource::Kind kind;
  } kKinds[] = {{kFilterMeals, IPickerRecordSource::kMeals},
                {kFilterWorkouts, IPickerRecordSource::kWorkouts},
                {kFilterHealth, IPickerRecordSource::kHealth}};
  for (const auto& k : kKinds) {
    if (!(m_nRecordFilter & k.bit)) continue;
    SPickerRecord record;
    if (source->FindFirstFromDate(k.kind, first, last, record)) {
      do {
        // In a do-while loop, continue goes to the condition, so the next record is still read.
        if (!record.date.IsValid()) continue;
        const SGridDay day = SGridDay::FromOleDate(record.date);
        // Records come in date order, so none after this one can fall within the range.
        if (day > lastDay) break;
        if (k.kind == IPickerRecordSource::kWorkouts && !source->IsActivityInFilter(record.activity))
          continue;
        m_mapMarkedDays[day.ToOleDate().m_dt] = 1;
      } while (source->ReadNext(k.kind, record));
    }
    // Also reached when the find failed or the loop stopped early, so no walk stays open.
    source->Close(k.kind);
  }
}

void CPNDatePickerWnd::RebuildMonths() {
  // The base class goes first, because the visible range depends on the months it sets up.
  CMonthGrid::RebuildMonths();
  if (m_nMarkingOn) MarkRecordDays();
}

int CPNDatePickerWnd::GetFirstDayOfWeek() const {
  // The setting counts 0 Saturday, 1 Sunday, 2 Monday; the grid 0 Monday.
  return GetCalendarFirstWeekday();
}

wxWindow* CPNDatePickerWnd::GetNotifyTarget() const {
  return m_pOwner ? m_pOwner : GetParent();
}

void CPNDatePickerWnd::PaintBackground(wxDC& dc) {
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
}

wxFont CPNDatePickerWnd::GetDayFont(const SGridDay& day) const {
  // Uses count so that painting a plain day adds no entry to the map.
  return m_mapMarkedDays.count(day.ToOleDate().m_dt) ? GetBoldFont() : GetNormalFont();
}
