#include "diet/gui/SearchFoodDlg.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>

#include "controls/ButtonEx.h"
#include "controls/DrawnTexts.h"
#include "controls/TreeFit.h"
#include "core/text/DrawTextFlags.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "core/db/DiaryAccess.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/meals/MealEditorSink.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {

const char kNoMatch[] = "Sorry, no food item match!";
const char kSelectFood[] = "Please select a food item.";
constexpr int kNoWordsString = 283;

}  // namespace

// --- The result list ----------------------------------------------------------

CFoodResultList::CFoodResultList(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(360, 220), wxBORDER_SUNKEN | wxHSCROLL) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  // A name the list's width cuts ends in "..."; the pointer over it shows
  // the whole name.
  ShowRowTips(this, [this](int row) {
    return IsNameCut(static_cast<size_t>(row)) ? m_results[static_cast<size_t>(row)].text : std::string();
  });
  // The list's width is its window's, as the user sizes it: what a search
  // finds never widens it.
  KeepPaneInItsWindow(*this);
  // The selection's colour follows the focus. The list's own handler: the
  // focus leaves it while the dialog around it is being destroyed.
  auto redraw = [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  };
  Bind(wxEVT_SET_FOCUS, redraw);
  Bind(wxEVT_KILL_FOCUS, redraw);
  // The names of the rows that show whole, as they are drawn.
  SetDrawnTextHook(this, [this] {
    std::vector<SDrawnText> names;
    const int height = GetClientSize().y;
    for (size_t n = GetVisibleRowsBegin(); n < std::min(GetVisibleRowsEnd(), m_results.size()); ++n) {
      const wxRect row = GetItemRect(n);
      if (row.GetBottom() >= height) break;
      const std::string& name = m_results[n].text;
      names.push_back({name, TextRect(row), GetTextExtent(wxString::FromUTF8(name)), true,
                       IsNameCut(n) ? name : std::string()});
    }
    return names;
  });
}

wxRect CFoodResultList::TextRect(const wxRect& row) const {
  return wxRect(row.GetLeft() + 2, row.GetTop() + 1, std::max(0, row.GetWidth() - 4), row.GetHeight() - 1);
}

bool CFoodResultList::IsNameCut(size_t n) const {
  return n < m_results.size() && ShownNameAt(n) != m_results[n].text;
}

std::string CFoodResultList::ShownNameAt(size_t n) const {
  if (n >= m_results.size()) return std::string();
  const int width = TextRect(wxRect(GetClientSize())).GetWidth();
  if (width != m_shownWidth || m_shown.size() != m_results.size()) {
    std::vector<std::string> names;
    for (const SFoodSearchResult& result : m_results) names.push_back(result.text);
    m_shown = FitFoodNames(names, width, [this](std::string_view text) {
      return GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
    });
    m_shownWidth = width;
  }
  return m_shown[n];
}

void CFoodResultList::SetResults(std::vector<SFoodSearchResult> results) {
  m_results = std::move(results);
  m_shownWidth = -1;
  SetItemCount(m_results.size());
  SetSelection(wxNOT_FOUND);
  Refresh();
}

wxCoord CFoodResultList::OnMeasureItem(size_t) const { return GetCharHeight() + 4; }

void CFoodResultList::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  if (IsSelected(n))
    background = HasFocus() ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : wxColour(224, 224, 224);
  dc.SetBrush(wxBrush(background));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

void CFoodResultList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_results.size()) return;
  const SFoodSearchResult& result = m_results[n];
  wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  if (IsSelected(n))
    text = HasFocus() ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : text;
  else if (result.custom)
    text = wxColour(0, 0, 255);
  dc.SetFont(GetFont());
  dc.SetTextForeground(text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawText(dc, ShownNameAt(n), TextRect(rect), DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// --- The dialog ----------------------------------------------------------------

CSearchFoodDlg::CSearchFoodDlg(int mode, wxWindow* parent)
    : CResizableDialog(IDD, kPlacementKey, parent), m_nMode(mode) {
  SetTitle("Search Food");
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "Enter one or more words to search:"), 0, wxBOTTOM, 4);
  auto* wordsRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndWords = new wxTextCtrl(this, kIdWords, wxEmptyString, wxDefaultPosition, wxSize(260, -1),
                              wxTE_PROCESS_ENTER);
  wordsRow->Add(m_wndWords, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_wndTip = new wxStaticBitmap(this, kIdTip, LoadIconResource(400, wxSize(16, 16)));
  wordsRow->Add(m_wndTip, 0, wxALIGN_CENTER_VERTICAL);
  left->Add(wordsRow, 0, wxEXPAND | wxBOTTOM, 8);
  auto* countRow = new wxBoxSizer(wxHORIZONTAL);
  countRow->Add(new wxStaticText(this, 1328, "Matching food items:"), 0, wxRIGHT, 6);
  m_wndCount = new wxStaticText(this, kIdCount, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  wxFont bold;
  if (CreateBoldWindowFont(bold, this)) m_wndCount->SetFont(bold);
  m_wndCount->SetForegroundColour(wxColour(0, 0, 255));
  countRow->Add(m_wndCount, 0);
  left->Add(countRow, 0, wxBOTTOM, 4);
  m_wndResults = new CFoodResultList(this, kIdResults);
  left->Add(m_wndResults, 1, wxEXPAND);
  top->Add(left, 1, wxEXPAND | wxALL, 8);

  auto* side = new wxBoxSizer(wxVERTICAL);
  m_wndSearch = new CButtonEx(this, kIdSearch, "&Search");
  m_wndSearch->SetIconResource(614);
  side->Add(m_wndSearch, 0, wxEXPAND | wxBOTTOM, 4);
  m_wndFilter = new wxCheckBox(this, kIdFilter, "Apply &food filter");
  side->Add(m_wndFilter, 0, wxBOTTOM, 12);
  side->AddStretchSpacer();
  m_wndOK = new CButtonEx(this, wxID_OK, mode == 1 ? "&Add" : "Select");
  if (mode == 1) m_wndOK->SetIconResource(121);
  side->Add(m_wndOK, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxEXPAND);
  top->Add(side, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  m_wndSearch->SetDefault();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, kIdSearch);
  m_wndWords->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSearch(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  m_wndResults->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
  m_wndResults->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
  // Return on a chosen result takes it, as a double click does. It is
  // caught before the window's default button, Search, which would run the
  // search again and choose its first result instead.
  m_wndResults->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
        m_wndResults->GetSelection() == wxNOT_FOUND) {
      event.Skip();
      return;
    }
    OnOK();
  });
}

bool CSearchFoodDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  // Wide enough for the names it lists, as far as the screen lets it (a
  // stored size comes back over this): beside the text, the rows' margins,
  // the list's border and its scroll bar.
  OpenWideForPane(*m_wndResults,
                  WidestFoodNameExtent(GetFoodDatabase(), *m_wndResults, EFoodNameForm::kDisplayName) + 8 +
                      wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_wndResults));
  // No anchors: the sizer places every control at every size (anchoring two
  // of them left the buttons and the filter box where they were, over the
  // list).
  m_wndOK->Disable();
  // GTK tips have no title or icon: "Tips" leads the text.
  auto* tip = new wxToolTip(wxString("Tips\n\n") + wxString::FromUTF8(kTipText));
  m_wndTip->SetToolTip(tip);
  wxToolTip::SetDelay(250);
  wxToolTip::SetAutoPop(30000);
  m_bApplyFilter = TRUE;
  m_wndFilter->SetValue(true);
  m_wndWords->ChangeValue(wxString::FromUTF8(m_strWords));
  if (m_strWords.empty()) {
    m_wndWords->SetFocus();
    return true;
  }
  m_wndSearch->SetFocus();
  CallAfter([this] { OnSearch(); });
  return false;
}

void CSearchFoodDlg::OnSearch() {
  m_strWords = FromWx(m_wndWords->GetValue());
  m_bApplyFilter = m_wndFilter->GetValue() ? TRUE : FALSE;
  if (m_strWords.empty()) {
    UiMessageBox(LoadResString(kNoWordsString), MB_OK, "", this);
    m_wndWords->SetFocus();
    return;
  }
  std::vector<SFoodSearchResult> results;
  {
    wxBusyCursor wait;
    results = SearchFoods(SplitSearchWords(m_strWords), m_bApplyFilter != FALSE);
  }
  const std::size_t count = results.size();
  // Names longer than the list end in "...", the whole name as tooltip.
  m_wndResults->SetResults(std::move(results));
  m_wndCount->SetLabel(wxString::Format("%d", static_cast<int>(count)));
  if (count == 0) {
    m_wndOK->Disable();
    UiMessageBox(kNoMatch, MB_OK | MB_ICONINFORMATION, "", this);
    m_wndWords->SetFocus();
    return;
  }
  m_wndOK->Enable();
  m_wndResults->SetFocus();
  m_wndResults->SetSelection(0);
  m_nFoodNumber = m_wndResults->GetResults()[0].number;
}

void CSearchFoodDlg::OnSelectionChanged() {
  const int selection = m_wndResults->GetSelection();
  m_nFoodNumber = selection == wxNOT_FOUND
                      ? 0
                      : m_wndResults->GetResults()[static_cast<std::size_t>(selection)].number;
  m_wndOK->Enable();
}

void CSearchFoodDlg::OnOK() {
  if (m_nFoodNumber == 0) {
    UiMessageBox(kSelectFood, MB_OK, "", this);
    return;
  }
  if (m_nMode == 1) {
    if (m_pSink) m_pSink->AddFoodByNumber(m_nFoodNumber, nullptr);
    return;
  }
  CloseDialog(IDOK);
}
