// The workout editor's set lists: the exercises of a strength workout, the
// intervals or the laps of a cardio workout, each an owner-drawn report list
// whose rows hold the workout's set records in order and whose last row is
// always the clickable "Add" row.
//
// Row model: rows 0 .. n-2 each carry a heap CWorkoutSet as item data, which
// the list owns from InsertSet until DeleteRow with the free flag or
// DeleteAllSets; row n-1 is "Add" with item data 0. The owner numbers the
// sets from the row order when it stores them, and calls DeleteAllSets
// before the list goes away (the destructor frees what is left too).
//
// What the list tells its parent, queued: EVT_ZOLM_SET_ADDROW (a command
// event of the list, int kNotifySetAddRow) when the left button goes down on
// "Add" or Enter is pressed on it; the menu command kCmdEditSet on any left
// double-click and on Enter on a set. Besides: the commands of the
// "WorkoutSet" popup and the selection news of CListCtrlEx.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/font.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "controls/ListCtrlEx.h"
#include "core/records/WorkoutSet.h"
#include "workouts/items/ExerciseSetRules.h"

class CZynDoc;
class wxMenu;

// The notification code of a press on the "Add" row.
inline constexpr int kNotifySetAddRow = 100;
wxDECLARE_EVENT(EVT_ZOLM_SET_ADDROW, wxCommandEvent);

// The commands of the "WorkoutSet" popup.
inline constexpr int kCmdEditSet = 10110;
inline constexpr int kCmdChartSet = 10111;
inline constexpr int kCmdScratchSet = 10112;
inline constexpr int kCmdUnscratchSet = 10113;
inline constexpr int kCmdCutSet = 10114;
inline constexpr int kCmdCopySet = 10115;
inline constexpr int kCmdPasteSet = 10116;
inline constexpr int kCmdDeleteSet = 10117;
inline constexpr int kCmdMoveSetUp = 10118;
inline constexpr int kCmdMoveSetDown = 10119;

// Field_Int_2 bits the lists read.
inline constexpr LONG kSetFlagScratched = 0x1;  // struck through
// kSetFlagNoRest (0x4, a superset) comes with the exercise rules.

// The cell texts, one function per column kind; the name column reads the
// typed name through the document ("(Unknown)" when there is none).
std::string FormatSetCount(const CWorkoutSet& set);       // "%d", "" for 0
std::string FormatSetRepetitions(const CWorkoutSet& set);  // "10-8-6"
std::string FormatSetWeights(const CWorkoutSet& set);      // "60-70-80 kg"
std::string FormatSetRest(const CWorkoutSet& set);         // "45 sec", "2 min", ""
// m:ss or h:mm:ss; "" below one second.
std::string FormatSetSpan(std::int64_t seconds);
// The notes' first line, with "..." when more follows.
std::string FormatSetNotes(const std::string& notes);

class CWorkoutSetList : public CListCtrlEx {
 public:
  CWorkoutSetList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  ~CWorkoutSetList() override;

  // Inserts a row at nItem holding the set (the list owns it from now on)
  // and fills its cells; the row's index, -1 on failure (the set is then
  // freed).
  virtual int InsertSet(int nItem, CWorkoutSet* set);
  // Refills the cells of a row from its record.
  virtual void UpdateItem(int nItem) = 0;

  // Inserts the set just above "Add".
  int AppendSet(CWorkoutSet* set);
  // The record of the first selected row; null for none or "Add".
  CWorkoutSet* GetSelectedSet() const;
  // Selects and focuses only that row (none for -1 or a row past the end)
  // and records it as the current row.
  void SelectRow(int nItem);
  // Deletes a row, freeing its record when bFree is set.
  void DeleteRow(int nItem, BOOL bFree);
  // Frees every record, leaves only "Add", selected.
  BOOL DeleteAllSets();
  // Moves a set one row up or down, keeping its record, and selects it.
  void MoveSetUp(int nItem);
  void MoveSetDown(int nItem);

  // The records in row order, "Add" excluded.
  int GetSetCount() const;
  CWorkoutSet* GetSet(int index) const;
  int GetCurrentRow() const { return m_nCurrentRow; }
  bool IsAddRow(int nItem) const { return nItem >= 0 && nItem == GetItemCount() - 1; }

  // The "WorkoutSet" popup for the current selection, with "Scratch" or
  // "Un-scratch" removed; null over "Add" or without a selected set.
  std::unique_ptr<wxMenu> BuildContextMenu() const;
  // Shows a menu on the parent (whose handlers get its command); tests
  // replace it.
  std::function<void(wxMenu&, const wxPoint&)> m_showMenu;

  // The document the name columns read through; not owned.
  CZynDoc* m_pDoc = nullptr;

  // Mouse input as the window takes it (public for tests to replay).
  void OnLButtonDown(wxMouseEvent& event) override;
  void OnLButtonDblClk(wxMouseEvent& event) override;
  // Enter on a selected row: as a double click on a set, as a click on "Add".
  void OnKeyDown(wxKeyEvent& event) override;
  // The release of the right button opens the popup (the list takes the
  // press itself, so the toolkit sends no context-menu event for it).
  void OnRButtonUp(wxMouseEvent& event) override;
  void OnMouseMove(wxMouseEvent& event);
  void OnContextMenu(const wxPoint& screenPoint);

  // The underlined font of the "Add" row.
  const wxFont& GetAddFont() const { return m_fontAdd; }

 protected:
  // The set-up each list starts with: the font, the alternate colour.
  void InitList(COLORREF altRow);
  // The "Add" row, after the columns, selected.
  void InsertAddRow();
  // The header pictures: image i of the bitmap strip over column i.
  void SetHeaderImages(int bitmapId);
  // Typed name of a set's ID through the document; "(Unknown)" when there
  // is none.
  std::string LookupName(WORD type, const CWorkoutSet& set) const;
  CWorkoutSet* SetOfRow(int nItem) const;
  // Tells the owner, queued: a new set ("Add"), or Edit on the selected set.
  void QueueActivation(bool addRow);

  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

  wxFont m_font;
  wxFont m_fontAdd;
  int m_nCurrentRow = -1;
};

class CExerciseList : public CWorkoutSetList {
 public:
  static constexpr int kColumns = 6;
  static constexpr std::array<int, kColumns> kDefaultWidths{180, 30, 30, 60, 40, 0};

  CExerciseList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  ~CExerciseList() override;
  void UpdateItem(int nItem) override;

  // The widths the next exercise list of this run starts from (0: none).
  static std::array<int, kColumns>& RememberedWidths();

  const wxBitmap& GetSupersetIcon() const { return m_supersetIcon; }

 protected:
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override;

 private:
  wxBitmap m_supersetIcon;
};

class CIntervalList : public CWorkoutSetList {
 public:
  static constexpr int kColumns = 5;
  static constexpr std::array<int, kColumns> kDefaultWidths{180, 30, 40, 40, 0};

  CIntervalList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  ~CIntervalList() override;
  void UpdateItem(int nItem) override;

  static std::array<int, kColumns>& RememberedWidths();
};

// Columns: the lap's number, time, running total, average heart rate,
// altitude, ascent and notes.
class CLapList : public CWorkoutSetList {
 public:
  static constexpr int kLapAltitudeColumn = 4;
  static constexpr int kLapAscentColumn = 5;
  CLapList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  // Refills every row: the lap numbers and the running total follow the order.
  void UpdateItem(int nItem) override;
};
