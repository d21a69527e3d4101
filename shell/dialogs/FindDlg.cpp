/*
 * Searches the notes of workouts and health records for a text and shows the hits in an
 * owner-drawn list. OnFind empties the list, runs the searching dialog, whose callback hands over
 * one hit at a time, then sorts the rows and fits the columns. The list owns the hits through raw
 * pointers kept as item data, so they are freed before rows go away. Drawing also records which
 * notes were cut, and the pointer handler reads that record to decide on a tooltip. A click passes
 * the hit's record to the main frame.
 */
#include "shell/dialogs/FindDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/OwnerDraw.h"
#include "controls/ReportListExtents.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/NoteSearch.h"

namespace {

constexpr int kHealthIcon = 163;
constexpr int kItemColumnWidth = 120;
constexpr int kTextLeft = 18;

// A COLORREF holds red in its lowest byte: RGB(255, 0, 0) is 0x0000FF and gives back 255, 0, 0
// here.
wxColour FromColorRef(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Returns -1 for the later record so that it sorts first. The times are compared rather than
// subtracted, because an unsigned difference would wrap and lose its sign.
int CompareNewestFirst(LPARAM a, LPARAM b, LPARAM) {
  const std::uint32_t ta = reinterpret_cast<const SFoundItem*>(a)->SortTime();
  const std::uint32_t tb = reinterpret_cast<const SFoundItem*>(b)->SortTime();
  return ta > tb ? -1 : ta < tb ? 1 : 0;
}

}  // namespace

// --- The list of hits ----------------------------------------------------------------

CFoundItemsListCtrl::CFoundItemsListCtrl(wxWindow* parent, wxWindowID id, CZynDoc* doc)
    : CReportList(parent, id, wxDefaultPosition, wxSize(460, 220),
                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED),
      m_pDoc(doc) {
  // The pointer over a note cut with "..." shows the whole note.
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    // Skipped first, so the list's own mouse handling still runs on every path through this
    // handler.
    event.Skip();
    const int row = HitTest(event.GetPosition());
    const SFoundItem* item = row >= 0 && IsNoteCut(row) ? GetFoundItem(row) : nullptr;
    const wxString tip = item ? ToWx(item->note) : wxString();
    // Motion events come in streams; an unchanged tip is left alone instead of being set again at
    // each move.
    if (tip == GetToolTipText()) return;
    if (tip.empty())
      UnsetToolTip();
    else
      SetToolTip(tip);
  });
}

// When the dialog closes, its destructor has already emptied the list, and this call then finds no
// rows. It matters for a list destroyed on its own.
CFoundItemsListCtrl::~CFoundItemsListCtrl() { DeleteAllFoundItems(); }

void CFoundItemsListCtrl::InsertFoundItem(std::unique_ptr<SFoundItem> item) {
  // Ownership leaves the unique_ptr before the insert, because the row can hold only a plain
  // number. A negative index means no row took the pointer, so it is deleted here.
  SFoundItem* raw = item.release();
  if (InsertItem(LVIF_TEXT | LVIF_PARAM, 0, FormatItemDay(*raw), 0, 0, 0,
                 reinterpret_cast<LPARAM>(raw)) < 0)
    delete raw;
}

void CFoundItemsListCtrl::DeleteAllFoundItems() {
  for (int i = 0; i < GetItemCount(); ++i) {
    delete GetFoundItem(i);
    // Cleared at once, so a redraw before DeleteAllItems meets a null item, which DrawItem skips,
    // and not a freed one.
    SetItemData(i, 0);
  }
  DeleteAllItems();
  m_cutRows.clear();
}

void CFoundItemsListCtrl::SortByDate() { SortItems(CompareNewestFirst, 0); }

SFoundItem* CFoundItemsListCtrl::GetFoundItem(int index) const {
  return reinterpret_cast<SFoundItem*>(GetItemData(index));
}

std::string CFoundItemsListCtrl::FormatItemDay(const SFoundItem& item) {
  const CTime& date = item.kind == 0 ? item.workout.Date : item.health.Date;
  const int day = date.GetDayOfWeek();
  // Days count from 1 for Sunday to 7 for Saturday and index the name table directly. A day
  // outside the table gives an empty name, and the text then starts with the space.
  const std::string name =
      day >= 1 && day < static_cast<int>(g_dayNames.size()) ? g_dayNames[day] : std::string();
  return name + " " + FormatShortDate(date);
}

// When other is set to true the returned 0 is no colour to use; the caller takes the window text
// colour instead.
COLORREF CFoundItemsListCtrl::GetDayColor(const SFoundItem& item, bool* other) {
  const CTime& date = item.kind == 0 ? item.workout.Date : item.health.Date;
  const int day = date.GetDayOfWeek();
  *other = false;
  if (day == 1) return RGB(255, 0, 0);
  if (day == 7) return RGB(0, 0, 255);
  *other = true;
  return 0;
}

void CFoundItemsListCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
  const SFoundItem* item = reinterpret_cast<const SFoundItem*>(draw->itemData);
  wxDC& dc = *draw->hDC;
  if (!item) return;
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  const wxColour windowText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxRect row = draw->rcItem;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
  dc.DrawRectangle(row);

  // The record's picture.
  if (item->kind == 0) {
    auto* images = m_pDoc ? dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()) : nullptr;
    // Without a document the image stays -1 and the row is drawn without a picture; the day and
    // note do not depend on it.
    const int image = m_pDoc ? m_pDoc->GetActivityImage(item->workout.Activity, nullptr) : -1;
    if (images && image >= 0 && image < images->GetList().GetImageCount())
      images->GetList().Draw(image, dc, row.x + 1, row.y + (row.height - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
  } else {
    const wxBitmap icon = LoadIconResource(kHealthIcon, wxSize(16, 16));
    if (icon.IsOk()) dc.DrawBitmap(icon, row.x + 1, row.y + (row.height - 16) / 2, true);
  }

  // The day.
  wxRect first;
  GetSubItemRect(draw->itemID, 0, LVIR_BOUNDS, first);
  // In a Win32 list view the bounds of subitem 0 cover the whole row. The width is therefore set
  // to that of the column, which keeps a long day text from running into the note.
  first.width = GetColumnWidth(0);
  bool other = false;
  const COLORREF dayColor = GetDayColor(*item, &other);
  dc.SetTextForeground(selected ? highlightText : other ? windowText : FromColorRef(dayColor));
  {
    // The block ends this clip before the note sets its own; the two together would leave only
    // their overlap to draw in.
    wxDCClipper clip(dc, first);
    dc.DrawText(ToWx(FormatItemDay(*item)), first.x + kTextLeft, first.y + 1);
  }

  // The note: the match in bold, the text around it in grey.
  if (item->note.empty()) return;
  wxRect cell;
  if (!GetSubItemRect(draw->itemID, 1, LVIR_BOUNDS, cell)) return;
  wxDCClipper clip(dc, cell);
  const wxFont normal = dc.GetFont();
  wxFont bold = normal;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  // Both values are held inside the note, since substr throws when it starts past the end. For the
  // note "run 5 km" (8 characters) with position 4 and length 10, the length becomes 4.
  const std::size_t position = std::min<std::size_t>(item->position, item->note.size());
  const std::size_t length = std::min<std::size_t>(item->length, item->note.size() - position);
  // Finds where the visible text begins, given the cell's width. The callback receives only a
  // string, so it recognises the match by comparing the text and measures it in bold. The start
  // must not lie beyond the match, because the first piece is position - start characters long.
  const std::size_t start = GetNoteContextStart(
      item->note, position, length, cell.width, [&](const std::string& text) {
        dc.SetFont(text == item->note.substr(position, length) ? bold : normal);
        return dc.GetTextExtent(ToWx(text)).x;
      });
  dc.SetFont(normal);
  const wxColour grey = selected ? highlightText : wxColour(128, 128, 128);
  int x = cell.x + 2;
  const int y = cell.y + 1;
  // The note's end that the column cuts ends in "...", the whole note then
  // the row's tooltip.
  const std::vector<std::string> pieces = {item->note.substr(start, position - start),
                                           item->note.substr(position, length),
                                           item->note.substr(position + length)};
  // Fonts and colours run parallel to the three pieces: text before the match, the match, text
  // after it.
  const wxFont* fonts[] = {&normal, &bold, &normal};
  const wxColour colours[] = {grey, selected ? highlightText : windowText, grey};
  const std::vector<std::string> shown =
      FitNotePieces(pieces, cell.width - 4, [&](std::size_t i, const std::string& text) {
        dc.SetFont(*fonts[i]);
        return dc.GetTextExtent(ToWx(text)).x;
      });
  // Fewer pieces than were passed in, or a last piece that differs from its source, means the
  // column was too narrow. If " in the park" comes back shortened, the count is still 3 but the
  // last piece differs, so the row counts as cut.
  const bool cut = shown.size() < pieces.size() || (!shown.empty() && shown.back() != pieces[shown.size() - 1]);
  if (cut)
    m_cutRows.insert(draw->itemID);
  else
    m_cutRows.erase(draw->itemID);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].empty()) continue;
    dc.SetFont(*fonts[i]);
    dc.SetTextForeground(colours[i]);
    const wxString text = ToWx(shown[i]);
    dc.DrawText(text, x, y);
    // Moves on by the width measured in this piece's own font, so the bold match and the grey text
    // join without a gap or overlap.
    x += dc.GetTextExtent(text).x;
  }
  // Gives the DC back with the font it came with.
  dc.SetFont(normal);
}

// --- The dialog -------------------------------------------------------------------------

CFindDlg::CFindDlg(CZynDoc* doc, wxWindow* parent) : CDialogEx(IDD, parent, "Find"), m_pDoc(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Enter the text to find:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndText = new wxTextCtrl(this, kIdText);
  row->Add(m_wndText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* find = new wxButton(this, kIdFind, "&Find");
  find->SetDefault();
  row->Add(find, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndMatchCase = new wxCheckBox(this, kIdMatchCase, "Perform a case sensitive search");
  top->Add(m_wndMatchCase, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndList = new CFoundItemsListCtrl(this, kIdList, doc);
  top->Add(m_wndList, 1, wxEXPAND | wxALL, 10);
  top->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  m_runSearch = [](CSearchingDlg& dialog) { return dialog.ShowModal(); };
  // Looks up the main frame at the time of the click; if the top window is not one, the result is
  // 0 and nothing opens.
  m_showRecord = [](int kind, const void* record) -> long {
    auto* frame = wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    return frame ? frame->ShowRecord(kind, record) : 0;
  };

  // Find is enabled only while there is text. OnInitDialog disables it by hand, because no text
  // event has come by then.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (wxWindow* button = FindWindow(kIdFind)) button->Enable(!m_wndText->GetValue().empty());
  }, kIdText);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CFindDlg::OnFind", [this] { OnFind(); });
  }, kIdFind);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  m_wndList->Bind(EVT_ZOLM_LIST_CLICK, [this](CListViewEvent& event) {
    RunTracingExceptions("CFindDlg::OnItemClick", [&] { OnItemClick(event.iItem); });
  });
}

CFindDlg::~CFindDlg() {
  // The list's image list is the document's: it is only detached.
  if (m_wndList) {
    m_wndList->SetImageList(nullptr, LVSIL_SMALL);
    m_wndList->DeleteAllFoundItems();
  }
}

bool CFindDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (wxWindow* button = FindWindow(kIdFind)) button->Disable();
  m_wndList->InsertColumn(0, "Item", LVCFMT_LEFT, kItemColumnWidth);
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // The note column takes what the day column and a vertical scroll bar leave, and at least 40
  // pixels. A client width of 460 with a bar of 17 gives 460 - 17 - 120 - 1 = 322.
  m_wndList->InsertColumn(1, "Note", LVCFMT_LEFT,
                          std::max(40, m_wndList->GetClientSize().x - scrollBar - kItemColumnWidth - 1));
  if (m_pDoc)
    if (auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()))
      m_wndList->SetImageList(&images->GetList(), LVSIL_SMALL);
  m_wndText->SetFocus();
  return true;
}

void CFindDlg::OnFind() {
  const std::string text = FromWx(m_wndText->GetValue());
  if (text.empty()) return;
  m_nFound = 0;
  m_wndList->DeleteAllFoundItems();
  m_strLastText = text;
  // Painting stays off while hits arrive one by one. Both ways out below must turn it on again, or
  // the list would stay frozen.
  m_wndList->SetRedraw(false);
  {
    CSearchingDlg searching(m_pDoc, text, m_wndMatchCase->GetValue() ? TRUE : FALSE, this,
                            [this](std::unique_ptr<SFoundItem> item) {
                              m_wndList->InsertFoundItem(std::move(item));
                              ++m_nFound;
                            });
    // The return value is not used: hits delivered before the search ended are shown, however it
    // ended.
    m_runSearch(searching);
  }
  if (m_nFound == 0) {
    m_wndList->SetRedraw(true);
    UiMessageBox("No matching items were found.", MB_OK | MB_ICONINFORMATION, "", this);
    m_wndText->SetFocus();
    return;
  }
  // Each hit was inserted at row 0, so the rows stand in reverse order of arrival until they are
  // sorted.
  m_wndList->SortByDate();
  // A day written longer than the column was made for (a locale's long
  // format, a larger font) widens it; the note takes the rest.
  FitReportColumns(*m_wndList, 1, 40);
  m_wndList->SetRedraw(true);
  m_wndList->SetFocus();
}

void CFindDlg::OnItemClick(int index) {
  const SFoundItem* item = m_wndList->GetFoundItem(index);
  if (!item) return;
  // Kind 0 is a workout and other kinds are health records, as in FormatItemDay. The pointer
  // passed on leads into the list's own item, which the next search frees.
  if (item->kind == 0)
    m_showRecord(kShowRecordWorkout, &item->workout);
  else
    m_showRecord(kShowRecordHealth, &item->health);
}
