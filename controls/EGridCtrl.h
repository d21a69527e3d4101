// The editable grid: a report list turned into a small spreadsheet. Every
// cell shows a value it asks of a data source; each column (and optionally
// each row) has a display format and an editor, and a click on a cell opens
// an in-place editor: a number edit with a spin button, a list to choose
// from, or an h:mm duration editor. A committed value goes to the data
// source, with an event to the owner before (which may refuse the value)
// and one after.
//
// The grid sends EVT_ZOLM_EGRID_VALUECHANGING (code EGN_VALUECHANGING, Veto()
// refuses the value) and EVT_ZOLM_EGRID_VALUECHANGED (EGN_VALUECHANGED) at
// once, with the grid's id; both travel up to its parent.
//
// Editors close on their own loss of focus through a queued call, never
// inside their own handlers. Any scroll of the grid, its window hiding (a
// dialog ending) and its destruction close an open editor first,
// committing its value, so no editor is left over a moved cell.
//
// Tab, Enter and Escape in an editor never reach the dialog: Enter closes
// it (committing), Escape puts the number editor's starting text back and
// commits that (a list or duration editor closes without storing), Tab and
// Shift+Tab move to the next or previous number cell.
#pragma once

#include <wx/font.h>
#include <wx/textctrl.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "controls/GridValue.h"
#include "controls/ReportList.h"
#include "platform/gui/DefaultButtonHold.h"

class CEGridTimeEdit;
class wxListBox;
class CEGridSpin;
class wxSpinEvent;
class wxShowEvent;
class wxTextCtrl;

// A system colour as an OLE colour (0x80000000 | index); any other value is
// an RGB colour.
using OLE_COLOR = DWORD;
inline constexpr OLE_COLOR kOleSysColorBit = 0x80000000;
constexpr OLE_COLOR OleSysColor(int index) { return kOleSysColorBit | static_cast<OLE_COLOR>(index); }
// The RGB of an OLE colour (a system colour's current value).
COLORREF TranslateOleColor(OLE_COLOR color);

// The value interface of a grid; the owner's data sources derive from it.
class CEGridDataSource {
 public:
  virtual ~CEGridDataSource() = default;
  virtual void GetCellValue(CGridValue* value, int column, int row) = 0;
  virtual void SetCellValue(int column, int row, const CGridValue& value) = 0;
  // The choices of a list cell; the base answers its own m_list.
  virtual std::vector<std::string>& GetCellList(int column, int row);

  std::vector<std::string> m_list;
};

// How a cell shows its value.
struct SEGRIDFORMAT {
  wxFont* pFont = nullptr;  // null: the grid's font
  OLE_COLOR crText = OleSysColor(COLOR_WINDOWTEXT);
  OLE_COLOR crSelText = OleSysColor(COLOR_HIGHLIGHTTEXT);  // not used in painting
  OLE_COLOR crBack = OleSysColor(COLOR_WINDOW);
  OLE_COLOR crSelBack = OleSysColor(COLOR_HIGHLIGHT);  // not used in painting
  UINT nFormat = 0;                                     // DrawText flags
  BOOL bShowZero = FALSE;  // a zero value shows; otherwise it is blank
  BOOL bDuration = FALSE;  // the value is minutes, shown as h:mm
};

// Editor kinds.
inline constexpr int EGRID_EDIT_NONE = 0;      // read-only
inline constexpr int EGRID_EDIT_NUMBER = 1;    // number edit with spin
inline constexpr int EGRID_EDIT_DURATION = 2;  // h:mm editor
inline constexpr int EGRID_EDIT_LIST = 3;      // choice list

// Which editor a cell opens.
struct SEGRIDEDITOR {
  int nReserved = 0;  // not read by the grid
  int nKind = EGRID_EDIT_NUMBER;
  wxFont font;
};

// A row's override; a null field falls back to the column's default.
// Owned by the caller.
struct CEGridCell {
  SEGRIDFORMAT* pFormat = nullptr;
  SEGRIDEDITOR* pEditor = nullptr;
};

// The per-column object: one cell slot per row (null for none) and the
// column's defaults, which start as the default format and editor.
class CEGridColumn {
 public:
  CEGridColumn() = default;
  CEGridColumn(const CEGridColumn&) = delete;
  CEGridColumn& operator=(const CEGridColumn&) = delete;

  std::vector<CEGridCell*> m_cells;
  SEGRIDFORMAT* m_pFormat = &m_defaultFormat;
  SEGRIDEDITOR* m_pEditor = &m_defaultEditor;

 private:
  SEGRIDFORMAT m_defaultFormat;
  SEGRIDEDITOR m_defaultEditor;
};

// The grid's notification: the cell (nColumn, nRow) and a copy of the value.
class CEGridEvent : public wxNotifyEvent {
 public:
  CEGridEvent(wxEventType type = wxEVT_NULL, int id = 0, int code = 0)
      : wxNotifyEvent(type, id), m_code(code) {}
  wxEvent* Clone() const override { return new CEGridEvent(*this); }

  int GetCode() const { return m_code; }

  int nColumn = 0;
  int nRow = 0;
  CGridValue value;

 private:
  int m_code;
};

// The number editor: a text field that keeps Tab, Enter and Escape from the
// dialog and passes them to the grid as characters, after the current
// event (the grid closes this editor on them).
class CEGridEditCtrl : public wxTextCtrl {
 public:
  CEGridEditCtrl(wxWindow* owner, wxWindowID id, const wxRect& rect, const wxFont& font);
};

class CEGridCtrl : public CReportList {
 public:
  CEGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize,
             DWORD listStyle = LVS_REPORT | LVS_OWNERDRAWFIXED, long style = wxBORDER_SUNKEN);
  ~CEGridCtrl() override;

  // --- Owner operations (columns are header positions) ---
  // Creates the column's object and keeps it in the header item; null for
  // a column beyond the header.
  CEGridColumn* InitColumnCells(int column);
  // The column defaults; a null pointer puts the default back. FALSE for a
  // column beyond the header or without its object.
  BOOL SetColumnFormat(int column, SEGRIDFORMAT* format);
  BOOL SetColumnEditor(int column, SEGRIDEDITOR* editor);
  // An empty cell slot at row in every column (after an item was inserted
  // there); FALSE for a negative row.
  BOOL InsertRowCells(int row);
  // The row's override, which applies to every column of the row; FALSE for
  // a row beyond the first column's cell slots.
  BOOL SetRowCell(int row, CEGridCell* cell);
  // The cell's editor, else the column's (the default editor for a column
  // without its object).
  SEGRIDEDITOR* GetCellEditor(int row, int column);
  // The cell's format, likewise.
  SEGRIDFORMAT* GetCellFormat(int row, int column);
  // The column's object; null when none.
  CEGridColumn* GetColumn(int column) const;

  // The text a cell shows (what DrawItem draws).
  std::string GetCellText(int row, int column);
  // The cell's rectangle in client coordinates (column 0 its own width).
  bool GetCellBounds(int row, int column, wxRect& rect) const;

  // Opens the cell's editor (a read-only cell, or a list cell with fewer
  // than two choices, opens nothing); an open editor
  // is committed and closed first. False when nothing opened.
  bool BeginEdit(int row, int column);
  // Commits the open editor's value and closes it. A refused list or
  // duration value keeps its editor open and focused when keepRefused
  // (false returned); otherwise the editor closes without storing.
  bool EndEdit(bool keepRefused = true);

  // The open editors (null when closed), for the owner and tests.
  wxTextCtrl* GetNumberEditor() const { return m_edit; }
  CEGridSpin* GetSpinButton() const { return m_spin; }
  wxListBox* GetListEditor() const { return m_combo; }
  CEGridTimeEdit* GetDurationEditor() const { return m_timePicker; }

  DWORD m_gridStyle = 0;  // bit 0: cells get a 1-pixel border
  int m_ctrlId = 0;       // id of the notifications
  CEGridDataSource* m_pDataSource = nullptr;  // not owned
  BOOL m_editing = FALSE;
  int m_editRow = -1;
  int m_editCol = -1;
  VARTYPE m_editType = VT_EMPTY;
  std::string m_editText;     // the text the number editor started with
  std::string m_invalidText;  // "The value is not valid." for English users

  static constexpr int kEditId = 101;
  static constexpr int kComboId = 102;
  static constexpr int kTimePickerId = 103;
  static constexpr int kSpinId = 104;
  static constexpr int kSpinMax = 1000;

 protected:
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnBeforeScroll() override;

 public:
  void OnLButtonDown(wxMouseEvent& event) override;
  void OnChar(wxKeyEvent& event) override;

 private:
  // Sends EGN_VALUECHANGING, stores, sends EGN_VALUECHANGED; false when the
  // owner refused the value.
  bool Commit(const CGridValue& value);
  bool Notify(int code, const CGridValue& value);
  void CommitNumberText();
  void OpenNumberEditor(const wxRect& cell, const CGridValue& value);
  void OpenDurationEditor(const wxRect& cell, const CGridValue& value);
  void OpenListEditor(const wxRect& cell, const CGridValue& value);
  void DestroyEditors();
  bool EditorHasFocus() const;
  void OnEditorKillFocus(wxFocusEvent& event);
  void OnEditText(wxCommandEvent& event);
  void OnSpin(wxSpinEvent& event);
  void OnEditKeyDown(wxKeyEvent& event);
  void OnTopLevelShow(wxShowEvent& event);
  bool CloseEditor(bool keepRefused, bool refocus);
  void StepSpin(int delta);
  // The next (or previous) number cell after the current one in reading
  // order, wrapping; false when the current one is the only one.
  bool FindNextNumberCell(bool backwards, int& row, int& column);
  void TraceOnce(int kind, int row, int column, const char* what);

  wxTextCtrl* m_edit = nullptr;
  CEGridSpin* m_spin = nullptr;
  wxListBox* m_combo = nullptr;
  // The dialog's default button, held off while the list is open.
  std::unique_ptr<CDefaultButtonHold> m_defaultHold;
  CEGridTimeEdit* m_timePicker = nullptr;
  int m_editKind = EGRID_EDIT_NONE;
  double m_editDays = 0.0;  // whole days of the duration being edited, in minutes
  double m_editFraction = 0.0;  // the part of a minute the duration editor does not show
  unsigned m_editSerial = 0;  // counts openings and closings; stale queued closes skip
  bool m_closing = false;
  bool m_listTouched = false;  // the list's selection was made, not left by GTK's focus
  std::vector<std::unique_ptr<CEGridColumn>> m_columnObjects;
  SEGRIDFORMAT m_defaultFormat;
  SEGRIDEDITOR m_defaultEditor;
  wxWindow* m_topLevel = nullptr;
  std::set<std::tuple<int, int, int>> m_traced;
};
