#include "workouts/editor/WorkoutSetList.h"

#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdio>

#include "controls/ReportListExtents.h"
#include "core/text/Colors.h"
#include "core/text/LocaleFormat.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

wxDEFINE_EVENT(EVT_ZOLM_SET_ADDROW, wxCommandEvent);

namespace {

constexpr unsigned kStrAdd = 148;
constexpr unsigned kStrInterval = 360;
constexpr unsigned kStrExercise = 361;
constexpr unsigned kStrLaps = 371;
constexpr unsigned kStrUnknown = 576;
constexpr int kSupersetIconId = 1673;

constexpr COLORREF kAddTextColor = RGB(0, 0, 255);
constexpr int kAddIndent = 4;

std::string FormatInt(long value) { return std::to_string(value); }

std::string FormatG(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// How many sub-sets after the first the repetition and weight columns show:
// only when sub-set 1 has repetitions and there is more than one set, then
// while the repetitions last, below Sets and below five.
int ExtraSubsets(const CWorkoutSet& set) {
  if (set.Reps[1] == 0 || set.Sets <= 1) return 0;
  int count = 0;
  for (int i = 1; i < CWorkoutSet::kSubsetCount && i < set.Sets && set.Reps[i] != 0; ++i) ++count;
  return count;
}

}  // namespace

// --- Cell texts -------------------------------------------------------------------------

std::string FormatSetCount(const CWorkoutSet& set) {
  return set.Sets != 0 ? FormatInt(set.Sets) : std::string();
}

std::string FormatSetRepetitions(const CWorkoutSet& set) {
  std::string text = set.Reps[0] != 0 ? FormatInt(set.Reps[0]) : std::string();
  const int extra = ExtraSubsets(set);
  for (int i = 1; i <= extra; ++i) text += "-" + FormatInt(set.Reps[i]);
  return text;
}

std::string FormatSetWeights(const CWorkoutSet& set) {
  std::string text = set.Weights[0] != 0 ? FormatG(set.Weights[0]) : std::string();
  const int extra = ExtraSubsets(set);
  for (int i = 1; i <= extra; ++i) {
    if (!text.empty() || set.Weights[i] != 0) text += "-" + FormatG(set.Weights[i]);
  }
  if (!text.empty()) text += " " + GetWeightUnitText(GetSetWeightUnit(set));
  return text;
}

std::string FormatSetRest(const CWorkoutSet& set) { return FormatShortDuration(set.Recovery); }

std::string FormatSetSpan(std::int64_t seconds) {
  return seconds < 1 ? std::string() : FormatTimeSpanCompact(seconds);
}

std::string FormatSetNotes(const std::string& notes) {
  // Notes typed here break lines with "\n"; notes of the handheld era with "\r\n".
  const std::size_t lineBreak = notes.find_first_of("\r\n");
  if (lineBreak == std::string::npos) return notes;
  return notes.substr(0, lineBreak) + "...";
}

// --- CWorkoutSetList --------------------------------------------------------------------

CWorkoutSetList::CWorkoutSetList(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size)
    : CListCtrlEx(parent, id, pos, size, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS) {
  m_cxLastWidth = 0;
  m_clrAltRow = 0;
  m_nFillStyle = 1;
  m_bNotifySelect = TRUE;
  m_bProportional = FALSE;
  SetExtendedStyle(0);  // full-row selection is the only way this list selects
  // The notes column cuts its texts on purpose.
  SetReportCellHook(this, {nullptr, nullptr, [this](int column) { return column + 1 == GetColumnCount(); }});
  m_showMenu = [this](wxMenu& menu, const wxPoint& point) {
    wxWindow* parent = GetParent();
    parent->PopupMenu(&menu, parent->ScreenToClient(ClientToScreen(point)));
  };
  Bind(wxEVT_MOTION, &CWorkoutSetList::OnMouseMove, this);
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { OnContextMenu(event.GetPosition()); });
}

CWorkoutSetList::~CWorkoutSetList() {
  for (int i = 0; i < GetItemCount(); ++i) delete SetOfRow(i);
}

void CWorkoutSetList::InitList(COLORREF altRow) {
  // Eight points: the toolkit draws them at the screen's text resolution,
  // so the rows grow with a larger font as the dialog's text does.
  m_font = wxFont(wxFontInfo(8).FaceName(MapFaceName("Tahoma")));
  m_fontAdd = m_font;
  m_fontAdd.SetUnderlined(true);
  SetFont(m_font);
  m_clrAltRow = altRow;
  m_nFillStyle = 1;
  Refresh();
}

void CWorkoutSetList::InsertAddRow() {
  InsertItem(GetItemCount(), LoadResString(kStrAdd));
  SelectRow(GetItemCount() - 1);
}

void CWorkoutSetList::SetHeaderImages(int bitmapId) {
  const wxBitmap strip = DrawBitmapResource(bitmapId);
  if (!strip.IsOk()) return;
  const wxImage image = strip.ConvertToImage();
  for (int column = 0; column < GetColumnCount(); ++column) {
    const wxRect cell(column * kSetHeaderImageWidth, 0, kSetHeaderImageWidth, kSetHeaderImageHeight);
    if (cell.GetRight() >= image.GetWidth()) break;
    wxImage piece = image.GetSubImage(cell);
    piece.SetMaskColour(GetRValue(kTransparentColor), GetGValue(kTransparentColor),
                        GetBValue(kTransparentColor));
    SetColumnBitmap(column, wxBitmap(piece));
  }
}

CWorkoutSet* CWorkoutSetList::SetOfRow(int nItem) const {
  return reinterpret_cast<CWorkoutSet*>(GetItemData(nItem));
}

std::string CWorkoutSetList::LookupName(WORD type, const CWorkoutSet& set) const {
  if (set.ID != 0 && m_pDoc != nullptr) {
    CTypedNameRS names(m_pDoc->m_Database);
    CTypedName item;
    if (names.FindExactTypedName(static_cast<WORD>(set.ID), type, item)) return item.Name;
  }
  return LoadResString(kStrUnknown);
}

int CWorkoutSetList::InsertSet(int nItem, CWorkoutSet* set) {
  const int row = InsertItem(LVIF_TEXT | LVIF_PARAM, nItem, std::string(), 0, 0, 0,
                             reinterpret_cast<LPARAM>(set));
  if (row < 0) {
    delete set;
    return -1;
  }
  UpdateItem(row);
  // Every column but the notes (cut on purpose, ending in "...") holds its
  // picture, title and texts; the notes keep the rest, at least 60 pixels.
  FitReportColumns(*this, GetColumnCount() - 1, 60);
  return row;
}

int CWorkoutSetList::AppendSet(CWorkoutSet* set) {
  return InsertSet(std::max(GetItemCount() - 1, 0), set);
}

CWorkoutSet* CWorkoutSetList::GetSelectedSet() const {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  return row < 0 ? nullptr : SetOfRow(row);
}

void CWorkoutSetList::SelectRow(int nItem) {
  SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (nItem >= 0 && nItem < GetItemCount()) {
    SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(nItem, false);
  }
  m_nCurrentRow = nItem;
}

void CWorkoutSetList::DeleteRow(int nItem, BOOL bFree) {
  if (nItem < 0 || nItem >= GetItemCount()) return;
  CWorkoutSet* set = SetOfRow(nItem);
  SetItemData(nItem, 0);
  if (bFree) delete set;
  DeleteItem(nItem);
  // Later rows may show running values (the laps' total).
  if (GetSetCount() > 0) UpdateItem(std::min(nItem, GetSetCount() - 1));
}

BOOL CWorkoutSetList::DeleteAllSets() {
  for (int i = 0; i < GetItemCount(); ++i) {
    delete SetOfRow(i);
    SetItemData(i, 0);
  }
  DeleteAllItems();
  InsertAddRow();
  return TRUE;
}

void CWorkoutSetList::MoveSetUp(int nItem) {
  CWorkoutSet* set = SetOfRow(nItem);
  if (set == nullptr || nItem < 1) return;
  SetItemData(nItem, 0);
  DeleteItem(nItem);
  SelectRow(InsertSet(nItem - 1, set));
}

void CWorkoutSetList::MoveSetDown(int nItem) {
  CWorkoutSet* set = SetOfRow(nItem);
  if (set == nullptr || nItem + 2 >= GetItemCount()) return;
  SetItemData(nItem, 0);
  DeleteItem(nItem);
  SelectRow(InsertSet(nItem + 1, set));
}

int CWorkoutSetList::GetSetCount() const { return std::max(GetItemCount() - 1, 0); }

CWorkoutSet* CWorkoutSetList::GetSet(int index) const {
  return index >= 0 && index < GetSetCount() ? SetOfRow(index) : nullptr;
}

// --- Drawing ----------------------------------------------------------------------------

void CWorkoutSetList::DrawItem(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  if (IsAddRow(dis->itemID)) {
    // Never highlighted: the row keeps the list's background.
    FillStyledBackground(1, dis->rcItem, dc, GetBkColor());
    dc.SetFont(m_fontAdd);
    dc.SetTextForeground(ToWxColour(kAddTextColor));
    wxRect rect = dis->rcItem;
    rect = RectLTRB(rect.x + kAddIndent, rect.y, RectRight(rect), RectBottom(rect));
    DrawText(dc, GetItemText(dis->itemID, 0), rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Never highlighted, but selected in the focused list it shows the
    // focus: a dotted frame around its text.
    if (HasFocus() && (dis->itemState & ODS_SELECTED) != 0) {
      const wxSize text = dc.GetTextExtent(wxString::FromUTF8(GetItemText(dis->itemID, 0)));
      DrawFocusRect(dc, wxRect(rect.x - 2, rect.y + (rect.height - text.y) / 2 - 1, text.x + 4, text.y + 2));
    }
    dc.SetFont(m_font);
    return;
  }
  dc.SetFont(m_font);
  CListCtrlEx::DrawItem(dis);
  const CWorkoutSet* set = SetOfRow(dis->itemID);
  if (set != nullptr && (set->Field_Int_2 & kSetFlagScratched) != 0) {
    const wxRect& r = dis->rcItem;
    const int top = r.GetTop();
    const int bottom = r.GetTop() + r.GetHeight();
    const int y = top + (bottom - top) / 2 + 1;
    // A one-pixel rectangle: a line would be smoothed over two rows.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(r.GetLeft() + 2, y, r.GetWidth() - 4, 1);
  }
}

// --- Mouse and menu -----------------------------------------------------------------------

void CWorkoutSetList::OnMouseMove(wxMouseEvent& event) {
  const int row = HitTest(event.GetPosition());
  bool overText = false;
  if (IsAddRow(row)) {
    wxRect rect;
    GetItemRect(row, rect, LVIR_BOUNDS);
    wxClientDC dc(this);
    dc.SetFont(m_fontAdd);
    const int width = dc.GetTextExtent(ToWx(GetItemText(row, 0))).x;
    const int x = event.GetPosition().x;
    overText = x >= rect.x + kAddIndent && x < rect.x + kAddIndent + width;
  }
  SetCursor(overText ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  event.Skip();
}

void CWorkoutSetList::OnLButtonDown(wxMouseEvent& event) {
  CListCtrlEx::OnLButtonDown(event);
  if (IsAddRow(HitTest(event.GetPosition()))) QueueActivation(true);
}

void CWorkoutSetList::OnLButtonDblClk(wxMouseEvent& /*event*/) { QueueActivation(false); }

void CWorkoutSetList::OnKeyDown(wxKeyEvent& event) {
  // Enter on a row opens it as the mouse does, rather than pressing the
  // dialog's default button: the set's editor, or a new set on "Add". With
  // no row selected it goes on to the dialog.
  const int key = event.GetKeyCode();
  // Ctrl+PgUp and Ctrl+PgDn turn the pages of the notebook the list lies
  // on, as they do from the page's other fields, rather than moving the
  // selection.
  if ((key == WXK_PAGEUP || key == WXK_PAGEDOWN) && event.GetModifiers() == wxMOD_CONTROL) {
    for (wxWindow* parent = GetParent(); parent != nullptr && !parent->IsTopLevel(); parent = parent->GetParent()) {
      if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
        book->AdvanceSelection(key == WXK_PAGEDOWN);
        book->SetFocus();
        return;
      }
    }
  }
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() && IsEnabled() && row >= 0) {
    QueueActivation(IsAddRow(row));
    return;
  }
  CListCtrlEx::OnKeyDown(event);
}

void CWorkoutSetList::QueueActivation(bool addRow) {
  // Queued, as the lists' news are: the owner opens an editor, which must
  // not run inside the toolkit's button press or key press.
  if (addRow) {
    auto* notify = new wxCommandEvent(EVT_ZOLM_SET_ADDROW, GetId());
    notify->SetEventObject(this);
    notify->SetInt(kNotifySetAddRow);
    wxQueueEvent(this, notify);
    return;
  }
  if (GetParent() == nullptr) return;
  auto* edit = new wxCommandEvent(wxEVT_MENU, kCmdEditSet);
  edit->SetEventObject(this);
  wxQueueEvent(GetParent()->GetEventHandler(), edit);
}

void CWorkoutSetList::OnRButtonUp(wxMouseEvent& event) {
  CListCtrlEx::OnRButtonUp(event);
  if (IsEnabled()) OnContextMenu(ClientToScreen(event.GetPosition()));
}

std::unique_ptr<wxMenu> CWorkoutSetList::BuildContextMenu() const {
  const CWorkoutSet* set = GetSelectedSet();
  if (set == nullptr) return nullptr;
  auto menu = std::make_unique<wxMenu>();
  menu->Append(kCmdEditSet, "Edit");
  menu->Append(kCmdChartSet, "Chart");
  if ((set->Field_Int_2 & kSetFlagScratched) == 0) {
    menu->Append(kCmdScratchSet, "Scratch");
  } else {
    menu->Append(kCmdUnscratchSet, "Un-scratch");
  }
  menu->AppendSeparator();
  menu->Append(kCmdCutSet, "Cut");
  menu->Append(kCmdCopySet, "Copy");
  menu->Append(kCmdPasteSet, "Paste");
  menu->Append(kCmdDeleteSet, "Delete");
  menu->AppendSeparator();
  menu->Append(kCmdMoveSetUp, "Move Up");
  menu->Append(kCmdMoveSetDown, "Move Down");
  return menu;
}

void CWorkoutSetList::OnContextMenu(const wxPoint& screenPoint) {
  std::unique_ptr<wxMenu> menu = BuildContextMenu();
  if (!menu) return;
  wxPoint point;
  if (screenPoint == wxDefaultPosition) {  // from the keyboard: beside the selected row
    wxRect rect;
    GetItemRect(GetNextItem(-1, LVNI_SELECTED), rect, LVIR_BOUNDS);
    point = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
  } else {
    point = ScreenToClient(screenPoint);
  }
  m_showMenu(*menu, point);
}

// --- Exercise list ----------------------------------------------------------------------

std::array<int, CExerciseList::kColumns>& CExerciseList::RememberedWidths() {
  static std::array<int, kColumns> widths{};
  return widths;
}

namespace {

// Columns of a list whose widths live for the run: each but the last at
// least its default, the last as remembered or the rest of the client width.
template <std::size_t N>
void InsertRememberedColumns(CWorkoutSetList& list, const std::string& title,
                             const std::array<int, N>& defaults, std::array<int, N>& remembered) {
  int used = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const bool last = i + 1 == N;
    int width = 0;
    if (!last) {
      width = std::max(defaults[i], remembered[i]);
      used += width;
    } else if (remembered[i] > 0) {
      width = remembered[i];
    } else {
      width = std::max(list.GetClientSize().x - used, 0);
      remembered[i] = width;
    }
    const int format = i == 0 || last ? LVCFMT_LEFT : LVCFMT_CENTER;
    list.InsertColumn(static_cast<int>(i), i == 0 ? title : std::string(), format, width);
  }
}

template <std::size_t N>
void RememberWidths(const CWorkoutSetList& list, std::array<int, N>& remembered) {
  if (list.GetColumnCount() != static_cast<int>(N)) return;
  for (std::size_t i = 0; i < N; ++i) remembered[i] = list.GetColumnWidth(static_cast<int>(i));
}

}  // namespace

CExerciseList::CExerciseList(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size)
    : CWorkoutSetList(parent, id, pos, size) {
  m_supersetIcon = LoadIconResource(kSupersetIconId, wxSize(16, 16));
  InitList(RGB(255, 153, 153));
  InsertRememberedColumns(*this, LoadResString(kStrExercise), kDefaultWidths, RememberedWidths());
  SetHeaderImages(IDB_EXERCISE_HEADER);
  InsertAddRow();
  FitReportColumns(*this, GetColumnCount() - 1, 60);
}

CExerciseList::~CExerciseList() { RememberWidths(*this, RememberedWidths()); }

void CExerciseList::UpdateItem(int nItem) {
  const CWorkoutSet* set = SetOfRow(nItem);
  if (set == nullptr) return;
  SetItemText(nItem, 0, LookupName(kTypeExercise, *set));
  SetItemText(nItem, 1, FormatSetCount(*set));
  SetItemText(nItem, 2, FormatSetRepetitions(*set));
  SetItemText(nItem, 3, FormatSetWeights(*set));
  SetItemText(nItem, 4, FormatSetRest(*set));
  SetItemText(nItem, 5, FormatSetNotes(set->Notes));
}

void CExerciseList::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) {
  const CWorkoutSet* set = SetOfRow(nItem);
  if (nColumn == 4 && set != nullptr && (set->Field_Int_2 & kSetFlagNoRest) != 0) {
    wxRect cell;
    if (!GetSubItemRect(nItem, nColumn, LVIR_BOUNDS, cell)) return;
    if (m_supersetIcon.IsOk()) {
      dc.DrawBitmap(m_supersetIcon, cell.x + (cell.width - 16) / 2,
                    cell.y + (cell.height - 16) / 2, true);
    }
    return;
  }
  CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
}

// --- Interval list ----------------------------------------------------------------------

std::array<int, CIntervalList::kColumns>& CIntervalList::RememberedWidths() {
  static std::array<int, kColumns> widths{};
  return widths;
}

CIntervalList::CIntervalList(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size)
    : CWorkoutSetList(parent, id, pos, size) {
  InitList(RGB(153, 204, 255));
  InsertRememberedColumns(*this, LoadResString(kStrInterval), kDefaultWidths, RememberedWidths());
  SetHeaderImages(IDB_INTERVAL_HEADER);
  InsertAddRow();
  FitReportColumns(*this, GetColumnCount() - 1, 60);
}

CIntervalList::~CIntervalList() { RememberWidths(*this, RememberedWidths()); }

void CIntervalList::UpdateItem(int nItem) {
  const CWorkoutSet* set = SetOfRow(nItem);
  if (set == nullptr) return;
  SetItemText(nItem, 0, LookupName(kTypeWorkoutType, *set));
  SetItemText(nItem, 1, FormatSetCount(*set));
  SetItemText(nItem, 2, FormatSetSpan(set->Duration.GetTotalSeconds()));
  SetItemText(nItem, 3, FormatSetSpan(set->Recovery.GetTotalSeconds()));
  SetItemText(nItem, 4, FormatSetNotes(set->Notes));
}

// --- Lap list ---------------------------------------------------------------------------

CLapList::CLapList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CWorkoutSetList(parent, id, pos, size) {
  InitList(RGB(153, 255, 204));
  const int notes =
      GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 261;
  InsertColumn(0, LoadResString(kStrLaps), LVCFMT_LEFT, 100);
  InsertColumn(1, std::string(), LVCFMT_CENTER, 60);
  InsertColumn(2, std::string(), LVCFMT_CENTER, 60);
  InsertColumn(3, std::string(), LVCFMT_CENTER, 40);
  InsertColumn(4, std::string(), LVCFMT_LEFT, std::max(notes, 0));
  SetHeaderImages(IDB_LAP_HEADER);
  // The lap's heights (of a monitor's file), before the notes: titles of
  // their own, as the pictures of the header have none for them, with the
  // profile's height unit, as the workout's own ascent shows it beside its
  // field.
  const std::string unit = " (" + GetHeightUnitText() + ")";
  InsertColumn(kLapAltitudeColumn, "Altitude" + unit, LVCFMT_CENTER, 50);
  InsertColumn(kLapAscentColumn, "Ascent" + unit, LVCFMT_CENTER, 50);
  InsertAddRow();
  FitReportColumns(*this, GetColumnCount() - 1, 60);
}

void CLapList::UpdateItem(int /*nItem*/) {
  // The laps' lengths as the file has them, added, and the total rounded
  // once: 46:51.2 reads 46:51 as in the viewer, not a second off.
  std::int64_t hundredths = 0;
  for (int row = 0; row < GetSetCount(); ++row) {
    const CWorkoutSet* set = SetOfRow(row);
    if (set == nullptr) continue;
    const std::int64_t lap = set->Duration.GetTotalSeconds();
    if (lap >= 1) hundredths += LapHundredthsOf(*set);
    SetItemText(row, 0, FormatInt(row + 1));
    SetItemText(row, 1, FormatSetSpan(lap));
    SetItemText(row, 2, FormatTimeSpanCompact(RoundedHundredths(hundredths)));
    SetItemText(row, 3, set->Reps[0] != 0 ? FormatInt(set->Reps[0]) : std::string());
    // Whole heights (a lap above 255 m too); a lap without them shows none.
    const int altitude = LapAltitudeOf(*set), ascent = LapAscentOf(*set);
    const bool heights = altitude != 0 || ascent != 0;
    SetItemText(row, kLapAltitudeColumn, heights ? FormatInt(ShownHeight(LapAltitudeMetres(*set))) : std::string());
    SetItemText(row, kLapAscentColumn, heights ? FormatInt(ShownHeight(LapAscentMetres(*set))) : std::string());
    SetItemText(row, kLapAscentColumn + 1, FormatSetNotes(set->Notes));
  }
}
