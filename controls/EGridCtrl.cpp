#include "controls/EGridCtrl.h"

#include <wx/settings.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>

#include "controls/EGridSpin.h"
#include "controls/EGridTimeEdit.h"
#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/gui/GdiCompat.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr int kSpinWidth = 16;

// Keeps Tab, Enter and Escape from the dialog (its char hook would close it
// or press its default button) and hands them to the grid as characters,
// after the current event: the grid closes the editor on them.
void ForwardDialogKeys(wxWindow* editor, wxWindow* grid) {
  editor->Bind(wxEVT_CHAR_HOOK, [grid](wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
      case WXK_TAB:
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
      case WXK_ESCAPE: {
        auto* key = new wxKeyEvent(event);
        key->SetEventType(wxEVT_CHAR);
        key->SetEventObject(grid);
        wxQueueEvent(grid->GetEventHandler(), key);
        return;
      }
      default:
        event.Skip();
    }
  });
}

// The whole number of a text as the spin reads it; false for no number.
bool WholeNumberOf(const wxString& text, int& value) {
  double number = 0.0;
  const std::string utf8 = text.utf8_string();
  if (utf8.find_first_not_of(" \t") == std::string::npos || !ParseLocaleDouble(utf8, number)) return false;
  number = std::trunc(number);
  value = number < INT32_MIN ? INT32_MIN : number > INT32_MAX ? INT32_MAX : static_cast<int>(number);
  return true;
}

}  // namespace

COLORREF TranslateOleColor(OLE_COLOR color) {
  if ((color & kOleSysColorBit) != 0) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

std::vector<std::string>& CEGridDataSource::GetCellList(int, int) { return m_list; }

// --- CEGridEditCtrl ----------------------------------------------------------

CEGridEditCtrl::CEGridEditCtrl(wxWindow* owner, wxWindowID id, const wxRect& rect, const wxFont& font)
    : wxTextCtrl(owner, id, wxEmptyString, rect.GetPosition(), rect.GetSize(),
                 wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER | wxBORDER_SIMPLE) {
#ifdef __WXGTK3__
  // GTK's entry asks for more height than a row has.
  GTKApplyCssStyle("* { min-height: 0; padding-top: 0; padding-bottom: 0; padding-left: 2px; padding-right: 2px; }");
#endif
  SetFont(font);
  SetSize(rect);
  ForwardDialogKeys(this, owner);
}

// --- CEGridCtrl --------------------------------------------------------------

CEGridCtrl::CEGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       DWORD listStyle, long style)
    : CReportList(parent, id, pos, size, listStyle | LVS_OWNERDRAWFIXED, style) {
  m_ctrlId = GetId();
  if (IsUserLanguageEnglish()) m_invalidText = "The value is not valid.";
  // A dialog that ends hides first: an open editor commits while the owner
  // and its data source still exist.
  m_topLevel = wxGetTopLevelParent(this);
  if (m_topLevel != nullptr && m_topLevel != this)
    m_topLevel->Bind(wxEVT_SHOW, &CEGridCtrl::OnTopLevelShow, this);
  else
    m_topLevel = nullptr;
}

CEGridCtrl::~CEGridCtrl() {
  if (m_topLevel != nullptr) m_topLevel->Unbind(wxEVT_SHOW, &CEGridCtrl::OnTopLevelShow, this);
  if (!m_editing) return;
  // When a window above is being deleted, its owner code (and the data
  // source with it) may already be gone: nothing is sent then.
  bool ownerGoing = false;
  for (wxWindow* window = GetParent(); window != nullptr; window = window->GetParent())
    ownerGoing = ownerGoing || window->IsBeingDeleted();
  if (ownerGoing) {
    g_traceLog.Trace("Grid %d: editor of row %d, column %d closed with its window", m_ctrlId,
                     m_editRow, m_editCol);
    DestroyEditors();
  } else {
    CloseEditor(false, false);
  }
}

// --- Columns and cells ---------------------------------------------------------

CEGridColumn* CEGridCtrl::GetColumn(int column) const {
  if (column < 0 || column >= GetColumnCount()) return nullptr;
  const LPARAM param = GetHeaderItemParam(column);
  for (const auto& object : m_columnObjects)
    if (reinterpret_cast<LPARAM>(object.get()) == param) return object.get();
  return nullptr;
}

CEGridColumn* CEGridCtrl::InitColumnCells(int column) {
  if (column < 0 || column >= GetColumnCount()) return nullptr;
  m_columnObjects.push_back(std::make_unique<CEGridColumn>());
  CEGridColumn* object = m_columnObjects.back().get();
  SetHeaderItemParam(column, reinterpret_cast<LPARAM>(object));
  return object;
}

BOOL CEGridCtrl::SetColumnFormat(int column, SEGRIDFORMAT* format) {
  CEGridColumn* object = GetColumn(column);
  if (object == nullptr) return FALSE;
  object->m_pFormat = format;
  Refresh();
  return TRUE;
}

BOOL CEGridCtrl::SetColumnEditor(int column, SEGRIDEDITOR* editor) {
  CEGridColumn* object = GetColumn(column);
  if (object == nullptr) return FALSE;
  object->m_pEditor = editor;
  return TRUE;
}

BOOL CEGridCtrl::InsertRowCells(int row) {
  if (row < 0) return FALSE;
  for (int column = 0; column < GetColumnCount(); ++column) {
    CEGridColumn* object = GetColumn(column);
    if (object == nullptr) continue;
    auto& cells = object->m_cells;
    if (static_cast<std::size_t>(row) > cells.size()) cells.resize(row, nullptr);
    cells.insert(cells.begin() + row, nullptr);
  }
  return TRUE;
}

BOOL CEGridCtrl::SetRowCell(int row, CEGridCell* cell) {
  CEGridColumn* first = GetColumn(0);
  if (first == nullptr || row < 0 || static_cast<std::size_t>(row) >= first->m_cells.size()) {
    g_traceLog.Trace("Grid %d: no cell slot for row %d", m_ctrlId, row);
    return FALSE;
  }
  first->m_cells[row] = cell;
  RedrawItems(row, row);
  return TRUE;
}

SEGRIDFORMAT* CEGridCtrl::GetCellFormat(int row, int column) {
  if (CEGridColumn* first = GetColumn(0); first != nullptr && row >= 0) {
    if (static_cast<std::size_t>(row) < first->m_cells.size()) {
      const CEGridCell* cell = first->m_cells[row];
      if (cell != nullptr && cell->pFormat != nullptr) return cell->pFormat;
    } else {
      TraceOnce(0, row, -1, "row has no cell slot; the column's format and editor apply");
    }
  }
  CEGridColumn* object = GetColumn(column);
  if (object != nullptr && object->m_pFormat != nullptr) return object->m_pFormat;
  return &m_defaultFormat;
}

SEGRIDEDITOR* CEGridCtrl::GetCellEditor(int row, int column) {
  if (CEGridColumn* first = GetColumn(0); first != nullptr && row >= 0) {
    if (static_cast<std::size_t>(row) < first->m_cells.size()) {
      const CEGridCell* cell = first->m_cells[row];
      if (cell != nullptr && cell->pEditor != nullptr) return cell->pEditor;
    } else {
      TraceOnce(0, row, -1, "row has no cell slot; the column's format and editor apply");
    }
  }
  CEGridColumn* object = GetColumn(column);
  if (object != nullptr && object->m_pEditor != nullptr) return object->m_pEditor;
  return &m_defaultEditor;
}

bool CEGridCtrl::GetCellBounds(int row, int column, wxRect& rect) const {
  if (!GetSubItemRect(row, column, LVIR_BOUNDS, rect)) return false;
  // Column 0's bounds are the whole row; its cell is its own width.
  if (column == 0) rect.width = GetColumnWidth(0);
  return true;
}

std::string CEGridCtrl::GetCellText(int row, int column) {
  if (m_pDataSource == nullptr || row < 0 || row >= GetItemCount() || column < 0 ||
      column >= GetColumnCount())
    return "";
  CGridValue value;
  m_pDataSource->GetCellValue(&value, column, row);
  if (GetCellEditor(row, column)->nKind == EGRID_EDIT_LIST) {
    const std::vector<std::string>& list = m_pDataSource->GetCellList(column, row);
    const LONG index = value.ChoiceIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[index];
    if (value.Type() != VT_EMPTY && value.Type() != VT_NULL)
      TraceOnce(1, row, column, "choice beyond the list shows nothing");
    return "";
  }
  const SEGRIDFORMAT* format = GetCellFormat(row, column);
  if (!format->bShowZero && value.IsZero()) return "";
  if (format->bDuration) {
    const double minutes = value.AsDouble();
    if (!std::isfinite(minutes) || std::fabs(minutes) > 1e12) return "";
    return FormatTimeSpan(static_cast<std::int64_t>(std::llround(minutes * 60.0)), false);
  }
  return FormatGridValue(value);
}

void CEGridCtrl::TraceOnce(int kind, int row, int column, const char* what) {
  if (m_traced.emplace(kind, row, column).second)
    g_traceLog.Trace("Grid %d: %s (row %d, column %d)", m_ctrlId, what, row, column);
}

// --- Painting ------------------------------------------------------------------

void CEGridCtrl::DrawItem(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const int row = dis->itemID;
  const wxFont listFont = GetFont();
  const bool enabled = IsEnabled();
  for (int column = 0; column < GetColumnCount(); ++column) {
    wxRect cell;
    if (!GetCellBounds(row, column, cell)) continue;
    const SEGRIDFORMAT* format = GetCellFormat(row, column);
    const std::string text = GetCellText(row, column);
    const COLORREF back = TranslateOleColor(format->crBack);
    {
      CAliasingOff aliasing(dc);
      if ((m_gridStyle & 1) != 0) {
        const wxRect frame(cell.x, cell.y, cell.width + 1, cell.height + 1);
        DrawRectangle(dc, frame, GetLightGreyPen(), wxBrush(ToWxColour(back)));
      } else {
        FillSolidRect(dc, cell, back);
      }
    }
    wxRect textRect = cell;
    textRect.Deflate(2, 0);
    if (text.empty() || textRect.width <= 0) continue;
    dc.SetTextForeground(ToWxColour(enabled ? TranslateOleColor(format->crText) : RGB(128, 128, 128)));
    dc.SetFont(format->pFont != nullptr && format->pFont->IsOk() ? *format->pFont : listFont);
    DrawText(dc, text, textRect, format->nFormat);
  }
  dc.SetFont(listFont);
}

// --- Editing -------------------------------------------------------------------

bool CEGridCtrl::BeginEdit(int row, int column) {
  if (m_pDataSource == nullptr || row < 0 || row >= GetItemCount() || column < 0 ||
      column >= GetColumnCount())
    return false;
  if (m_editing && !CloseEditor(true, false)) return false;
  // The owner's handlers of that commit may have removed rows or columns.
  if (m_pDataSource == nullptr || row >= GetItemCount() || column >= GetColumnCount()) return false;
  const int kind = GetCellEditor(row, column)->nKind;
  if (kind != EGRID_EDIT_NUMBER && kind != EGRID_EDIT_DURATION && kind != EGRID_EDIT_LIST) return false;
  // A list cell with nothing to choose between is shown, not edited.
  if (kind == EGRID_EDIT_LIST && m_pDataSource->GetCellList(column, row).size() < 2) return false;

  m_editRow = row;
  m_editCol = column;
  EnsureVisible(row, false);
  wxRect cell;
  GetCellBounds(row, column, cell);
  CGridValue value;
  m_pDataSource->GetCellValue(&value, column, row);
  wxWindow* editor = nullptr;
  switch (kind) {
    case EGRID_EDIT_NUMBER:
      OpenNumberEditor(cell, value);
      editor = m_edit;
      break;
    case EGRID_EDIT_DURATION:
      OpenDurationEditor(cell, value);
      editor = m_timePicker;
      break;
    default:
      OpenListEditor(cell, value);
      editor = m_combo;
      break;
  }
  m_editKind = kind;
  ++m_editSerial;
  editor->Raise();
  editor->SetFocus();
  if (kind == EGRID_EDIT_LIST && !m_listTouched) m_combo->SetSelection(wxNOT_FOUND);
  m_editing = TRUE;
  return true;
}

void CEGridCtrl::OpenNumberEditor(const wxRect& cell, const CGridValue& value) {
  // An empty cell is edited as a number of the widest kind.
  m_editType = value.Type() == VT_EMPTY || value.Type() == VT_NULL ? VT_R8 : value.Type();
  m_editText = FormatGridValue(value);
  // Over the grid line below the cell, within the column: the spin keeps to
  // the column it edits, never over the next one or the list's edge.
  wxRect area = cell;
  area.height += 1;
  // The spin sits inside the area's right edge and the field gives way.
  const int spinWidth = std::min(kSpinWidth, area.width / 2);
  wxRect field = area;
  field.width -= spinWidth;
  m_edit = new CEGridEditCtrl(this, kEditId, field, GetFont());
  m_spin = new CEGridSpin(this, kSpinId, wxRect(RectRight(field), area.y, spinWidth, area.height));
  m_spin->SetRange(0, kSpinMax);
  int whole = 0;
  m_spin->SetValue(WholeNumberOf(m_editText, whole) ? std::clamp(whole, 0, kSpinMax) : 0);
  m_edit->ChangeValue(wxString::FromUTF8(m_editText));
  m_edit->SelectAll();
  m_edit->Bind(wxEVT_TEXT, &CEGridCtrl::OnEditText, this);
  m_edit->Bind(wxEVT_KEY_DOWN, &CEGridCtrl::OnEditKeyDown, this);
  m_edit->Bind(wxEVT_KILL_FOCUS, &CEGridCtrl::OnEditorKillFocus, this);
  m_spin->Bind(wxEVT_SPIN, &CEGridCtrl::OnSpin, this);
  m_spin->Raise();
}

void CEGridCtrl::OpenDurationEditor(const wxRect& cell, const CGridValue& value) {
  // The editor shows the time of day of the value; the whole days stay.
  double minutes = value.AsDouble();
  if (!std::isfinite(minutes)) minutes = 0.0;
  const double days = std::floor(minutes / kMinutesPerDay) * kMinutesPerDay;
  const double rest = minutes - days;
  int ofDay = static_cast<int>(std::floor(rest));
  m_editFraction = rest - ofDay;
  m_editDays = days;
  if (ofDay >= 1440) ofDay = 1439;
  wxRect area = cell;
  area.Inflate(1);
  m_timePicker = new CEGridTimeEdit(this, kTimePickerId, area.GetPosition(), area.GetSize());
  m_timePicker->SetFont(GetFont());
  m_timePicker->SetTime(ofDay / 60, ofDay % 60);
  m_timePicker->Bind(wxEVT_KILL_FOCUS, &CEGridCtrl::OnEditorKillFocus, this);
  ForwardDialogKeys(m_timePicker, this);
}

void CEGridCtrl::OpenListEditor(const wxRect& cell, const CGridValue& value) {
  const std::vector<std::string>& list = m_pDataSource->GetCellList(m_editCol, m_editRow);
  wxArrayString choices;
  for (const std::string& text : list) choices.Add(wxString::FromUTF8(text));
  wxRect area = cell;
  area.height += 100;
  // As wide as its longest entry, where the cell is narrower: the list then
  // reaches left rather than past the grid's right edge.
  int widest = 0;
  for (const wxString& choice : choices) widest = std::max(widest, GetTextExtent(choice).x);
  const int wanted = widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 8;
  if (area.width < wanted) {
    area.width = wanted;
    area.x = std::max(0, std::min(area.x, GetClientSize().x - area.width));
  }
  m_combo = new wxListBox(this, kComboId, area.GetPosition(), area.GetSize(), choices,
                          wxLB_SINGLE | wxBORDER_SIMPLE);
  m_combo->SetFont(GetFont());
  const LONG index = value.ChoiceIndex();
  m_listTouched = index >= 0 && static_cast<std::size_t>(index) < list.size();
  if (m_listTouched) {
    m_combo->SetSelection(index);
  } else if (value.Type() != VT_EMPTY && value.Type() != VT_NULL) {
    TraceOnce(1, m_editRow, m_editCol, "choice beyond the list shows nothing");
  }
  m_combo->Bind(wxEVT_KILL_FOCUS, &CEGridCtrl::OnEditorKillFocus, this);
  ForwardDialogKeys(m_combo, this);
  // GTK's list box answers Return on a chosen row as a double click before any
  // key handler sees it, and then presses the dialog's default button, which
  // is held off while the list is open: the double click (Return or the
  // mouse) stores the choice and closes the list, as Return elsewhere in the
  // editor does.
  m_defaultHold = std::make_unique<CDefaultButtonHold>(this);
  m_combo->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    m_listTouched = true;
    const unsigned serial = m_editSerial;
    CallAfter([this, serial] {
      if (serial == m_editSerial && m_editing) CloseEditor(true, true);
    });
  });
  // GTK's list selects its cursor row when it takes the focus; a list
  // opened without a choice stays without one until the user makes it.
  auto touched = [this](auto& event) {
    m_listTouched = true;
    event.Skip();
  };
  m_combo->Bind(wxEVT_LEFT_DOWN, touched);
  m_combo->Bind(wxEVT_KEY_DOWN, touched);
  m_combo->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    const unsigned serial = m_editSerial;
    CallAfter([this, serial] {
      if (serial == m_editSerial && m_combo != nullptr && !m_listTouched) m_combo->SetSelection(wxNOT_FOUND);
    });
  });
}

bool CEGridCtrl::EndEdit(bool keepRefused) { return CloseEditor(keepRefused, true); }

bool CEGridCtrl::CloseEditor(bool keepRefused, bool refocus) {
  if (!m_editing || m_closing) return !m_editing;
  m_closing = true;
  const unsigned serial = m_editSerial;
  const bool hadFocus = EditorHasFocus();
  bool stored = true;
  switch (m_editKind) {
    case EGRID_EDIT_NUMBER:
      // A refusal here does not keep the editor.
      CommitNumberText();
      break;
    case EGRID_EDIT_LIST: {
      const int selection = m_listTouched ? m_combo->GetSelection() : wxNOT_FOUND;
      if (selection != wxNOT_FOUND) stored = Commit(CGridValue::I4(selection));
      break;
    }
    case EGRID_EDIT_DURATION: {
      const double minutes = m_editDays + m_timePicker->GetMinutesOfDay() + m_editFraction;
      stored = Commit(CGridValue::R4(static_cast<float>(minutes)));
      break;
    }
    default:
      break;
  }
  m_closing = false;
  // An owner's handler may have closed the editor or opened another.
  if (!m_editing || serial != m_editSerial) return true;
  if (!stored && keepRefused) {
    wxWindow* editor = m_editKind == EGRID_EDIT_LIST ? static_cast<wxWindow*>(m_combo) : m_timePicker;
    editor->SetFocus();
    return false;
  }
  if (hadFocus && refocus) SetFocus();
  DestroyEditors();
  return true;
}

void CEGridCtrl::DestroyEditors() {
  m_editing = FALSE;
  m_editKind = EGRID_EDIT_NONE;
  ++m_editSerial;
  auto destroy = [](auto*& window) {
    if (window == nullptr) return;
    wxWindow* doomed = window;
    window = nullptr;
    doomed->Destroy();
  };
  destroy(m_spin);
  destroy(m_edit);
  destroy(m_combo);
  destroy(m_timePicker);
  m_defaultHold.reset();
}

bool CEGridCtrl::EditorHasFocus() const {
  const wxWindow* focus = FindFocus();
  return focus != nullptr && (focus == m_edit || focus == m_spin || focus == m_combo || focus == m_timePicker);
}

bool CEGridCtrl::Notify(int code, const CGridValue& value) {
  CEGridEvent event(code == EGN_VALUECHANGING ? EVT_ZOLM_EGRID_VALUECHANGING : EVT_ZOLM_EGRID_VALUECHANGED,
                    m_ctrlId, code);
  event.SetEventObject(this);
  event.nColumn = m_editCol;
  event.nRow = m_editRow;
  event.value = value;
  GetEventHandler()->ProcessEvent(event);
  return event.IsAllowed();
}

bool CEGridCtrl::Commit(const CGridValue& value) {
  const int row = m_editRow;
  if (!Notify(EGN_VALUECHANGING, value)) return false;
  if (m_pDataSource != nullptr) m_pDataSource->SetCellValue(m_editCol, row, value);
  Notify(EGN_VALUECHANGED, value);
  RedrawItems(row, row);
  return true;
}

void CEGridCtrl::CommitNumberText() {
  if (m_edit == nullptr) return;
  CGridValue value;
  ParseGridValue(m_edit->GetValue().utf8_string(), m_editType, value);
  Commit(value);
}

void CEGridCtrl::OnEditText(wxCommandEvent& event) {
  event.Skip();
  if (!m_editing || m_editKind != EGRID_EDIT_NUMBER || m_edit == nullptr) return;
  int whole = 0;
  if (m_spin != nullptr && WholeNumberOf(m_edit->GetValue(), whole))
    m_spin->SetValue(std::clamp(whole, 0, kSpinMax));
  CommitNumberText();
}

void CEGridCtrl::StepSpin(int delta) {
  if (m_edit == nullptr) return;
  int whole = 0;
  if (!WholeNumberOf(m_edit->GetValue(), whole)) whole = m_spin != nullptr ? m_spin->GetValue() : 0;
  const int next = std::clamp(whole + delta, 0, kSpinMax);
  const wxString text = wxString::Format("%d", next);
  if (text == m_edit->GetValue()) return;
  m_edit->SetValue(text);
  m_edit->SetInsertionPointEnd();
}

void CEGridCtrl::OnSpin(wxSpinEvent& event) {
  // The spin's own position follows the editor's number, so the position
  // it reports is that number one step on.
  int whole = 0;
  if (m_edit == nullptr) return;
  const int current = WholeNumberOf(m_edit->GetValue(), whole) ? whole : event.GetPosition();
  StepSpin(event.GetPosition() - std::clamp(current, 0, kSpinMax));
}

void CEGridCtrl::OnEditKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
      StepSpin(1);
      break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      StepSpin(-1);
      break;
    default:
      event.Skip();
  }
}

void CEGridCtrl::OnEditorKillFocus(wxFocusEvent& event) {
  event.Skip();
  if (!m_editing) return;
  const wxWindow* to = event.GetWindow();
  if (to != nullptr && (to == m_edit || to == m_spin || to == m_combo || to == m_timePicker)) return;
  // Not inside the editor's own handler: the close destroys it.
  const unsigned serial = m_editSerial;
  CallAfter([this, serial] {
    if (!m_editing || serial != m_editSerial || EditorHasFocus()) return;
    CloseEditor(true, false);
  });
}

void CEGridCtrl::OnTopLevelShow(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown() && m_editing) CloseEditor(false, false);
}

// --- Keys, clicks and scrolling ---------------------------------------------------

bool CEGridCtrl::FindNextNumberCell(bool backwards, int& row, int& column) {
  const int columns = GetColumnCount();
  const long long total = static_cast<long long>(GetItemCount()) * columns;
  if (total == 0 || row < 0 || column < 0 || column >= columns) return false;
  const long long start = static_cast<long long>(row) * columns + column;
  for (long long step = 1; step < total; ++step) {
    long long index = (start + (backwards ? -step : step)) % total;
    if (index < 0) index += total;
    const int r = static_cast<int>(index / columns);
    const int c = static_cast<int>(index % columns);
    if (GetCellEditor(r, c)->nKind == EGRID_EDIT_NUMBER) {
      row = r;
      column = c;
      return true;
    }
  }
  return false;
}

void CEGridCtrl::OnChar(wxKeyEvent& event) {
  if (!m_editing) {
    CReportList::OnChar(event);
    return;
  }
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      CloseEditor(true, true);
      break;
    case WXK_ESCAPE:
      if (m_editKind == EGRID_EDIT_NUMBER && m_edit != nullptr) {
        // The starting text goes back and is committed again.
        m_edit->SetValue(wxString::FromUTF8(m_editText));
        CloseEditor(true, true);
      } else {
        // A list or duration stores only when it closes: leave it unstored.
        SetFocus();
        DestroyEditors();
      }
      break;
    case WXK_TAB: {
      int row = m_editRow;
      int column = m_editCol;
      if (!CloseEditor(true, true)) break;
      if (FindNextNumberCell(event.ShiftDown(), row, column)) BeginEdit(row, column);
      break;
    }
    default:
      break;  // other characters are ignored while editing
  }
}

void CEGridCtrl::OnLButtonDown(wxMouseEvent& event) {
  CReportList::OnLButtonDown(event);
  if (!IsEnabled() || !IsFocusWindow()) return;
  LVHITTESTINFO hit;
  hit.pt = event.GetPosition();
  if (SubItemHitTest(hit) >= 0 && hit.iSubItem >= 0 && hit.iSubItem < GetColumnCount())
    BeginEdit(hit.iItem, hit.iSubItem);
}

void CEGridCtrl::OnBeforeScroll() {
  // No editor may stay over a cell that moves.
  if (m_editing) CloseEditor(false, true);
}
