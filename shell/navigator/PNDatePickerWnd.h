// The Journal page's column of month calendars. Days on which the current
// profile has a record of the kinds the journal shows are drawn bold. The
// records are read through a small source over the recordsets' date finds,
// so tests can replace it.
#pragma once

#include <memory>
#include <unordered_map>

#include "controls/MonthGrid.h"
#include "platform/OleDateTime.h"

class CZynDoc;

// One record found by a date walk: its moment and, for workouts, its
// activity.
struct SPickerRecord {
  COleDateTime date;
  int activity = 0;
};

// The three date walks the picker reads records through, each over the
// current profile's records in date order.
class IPickerRecordSource {
 public:
  enum Kind { kMeals = 0, kWorkouts = 1, kHealth = 2 };

  virtual ~IPickerRecordSource() = default;
  // Starts the walk of `kind` at 00:00 of `first`'s day; false (walk closed)
  // when there is no such record. `last` is the last day the picker wants;
  // records after it may still be returned, the picker ends the walk there.
  virtual bool FindFirstFromDate(Kind kind, const COleDateTime& first, const COleDateTime& last,
                                 SPickerRecord& record) = 0;
  // The next record of the open walk; false at its end.
  virtual bool ReadNext(Kind kind, SPickerRecord& record) = 0;
  // Ends the walk.
  virtual void Close(Kind kind) = 0;
  // Whether a workout of this activity is shown (the activity filter).
  virtual bool IsActivityInFilter(int activity) = 0;
};

// The source over the document's recordsets.
class CDocPickerRecordSource : public IPickerRecordSource {
 public:
  explicit CDocPickerRecordSource(CZynDoc* doc) : m_pDoc(doc) {}
  bool FindFirstFromDate(Kind kind, const COleDateTime& first, const COleDateTime& last,
                         SPickerRecord& record) override;
  bool ReadNext(Kind kind, SPickerRecord& record) override;
  void Close(Kind kind) override;
  bool IsActivityInFilter(int activity) override;

 private:
  CZynDoc* m_pDoc;
};

class CPNDatePickerWnd : public CMonthGrid {
 public:
  // Record filter bits.
  static constexpr int kFilterMeals = 1;
  static constexpr int kFilterWorkouts = 2;
  static constexpr int kFilterHealth = 4;

  // Empty map, invalid loaded range, filter -1, current-month-last on,
  // marking off. Create the window with CMonthGrid::Create.
  CPNDatePickerWnd();
  CPNDatePickerWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
  ~CPNDatePickerWnd() override;

  // The window picks and the notifications go to (not owned); null: the parent.
  void SetOwner(wxWindow* owner) { m_pOwner = owner; }
  wxWindow* GetOwner() const { return m_pOwner; }

  // Where records are read: the document's recordsets, or a source of the
  // caller's (not owned, tests). With neither, nothing is read.
  void SetDocument(CZynDoc* doc);
  void SetRecordSource(IPickerRecordSource* source);

  // Keeps the low three bits; when they equal the current filter nothing
  // happens. Otherwise stores them, empties the map, invalidates the loaded
  // range, marks the visible range and repaints at once.
  void SetRecordFilter(int flags);
  int GetRecordFilter() const { return m_nRecordFilter; }
  // Loads the records of the visible days not yet loaded into the map.
  // Does nothing while marking is off (the loaded range stays invalid then,
  // so turning marking on later loads the whole visible range).
  void MarkRecordDays();

  // Turns marking on (then marks the visible range and repaints) or off.
  void EnableMarking(bool on = true);
  bool IsMarkingEnabled() const { return m_nMarkingOn != 0; }
  // Scrolls so that `day`'s month is the first one shown.
  void ScrollToFirstDay(const COleDateTime& day);

  bool IsDayMarked(const COleDateTime& day) const;

  // --- State ---
  std::unordered_map<DATE, int> m_mapMarkedDays;  // day at 00:00 -> 1
  COleDateTime m_dtLoadedFirst;                    // invalid until loaded
  COleDateTime m_dtLoadedLast;
  int m_nRecordFilter = -1;
  int m_nCurrentMonthLast = 1;
  int m_nMarkingOn = 0;

  // --- The grid's hooks ---
  void RebuildMonths() override;
  int GetFirstDayOfWeek() const override;
  wxWindow* GetNotifyTarget() const override;
  void PaintBackground(wxDC& dc) override;
  wxFont GetDayFont(const SGridDay& day) const override;

 protected:
  bool IsAnchorLast() const override { return m_nCurrentMonthLast != 0; }

 private:
  void InitState();
  void LoadDays(const COleDateTime& first, const COleDateTime& last);
  IPickerRecordSource* Source() const;

  wxWindow* m_pOwner = nullptr;
  IPickerRecordSource* m_pSource = nullptr;
  std::unique_ptr<CDocPickerRecordSource> m_docSource;
};
