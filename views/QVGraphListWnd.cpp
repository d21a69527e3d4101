/*
 * Lists the charts that can be opened and starts the chosen one for the period on the header
 * button. Refresh builds the rows from the section flags; the list box holds only an index and a
 * pointer for each, while m_rows owns the data. A double click, Enter, the row's buttons and the
 * menu commands all end in Open, which passes chart, period and an optional workout filter to the
 * main frame. Changes of section or period are kept in the profile as they are made.
 */
#include "views/QVGraphListWnd.h"

#include <wx/checkbox.h>
#include <wx/dc.h>

#include "controls/ControlEvents.h"
#include "controls/HotSpotListBox.h"
#include "controls/NoBorderButton.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/QuickViewHost.h"
#include "views/CatalogueRow.h"
#include "views/ViewDrawing.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "workouts/AdvFilterDlg.h"

namespace {

constexpr unsigned kIdsSelectCharts = 231;
constexpr int kSectionBoxCount = 7;
// The focused row's buttons.
const char* const kFilterAndOpen = "Filter and Open";
const char* const kOpen = "Open";

}  // namespace

CQVGraphListWnd::CQVGraphListWnd(CZynDoc* document, CPNGraphCurViewDlg* panel)
    : CQVBaseWnd(document, kQVKindCatalogue), m_pPanel(panel) {
  // Only the period's type is remembered between sessions; Compute works out the rest from it.
  // This has to happen before OnCreate, which takes the button's text from the caption.
  m_period.type = g_currentProfile.PeriodGraphs;
  m_period.Compute();
  m_filter.bOnlyWithValues = 1;
  m_filter.nConditions = 0;
  m_nSectionFlags = g_currentProfile.GraphView;
}

CQVGraphListWnd::~CQVGraphListWnd() = default;

// Fonts and images are prepared before the list, whose row height and button widths are measured
// from those fonts. Refresh comes last, when the list and the period button it relies on are in
// place.
bool CQVGraphListWnd::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  m_font = wxFont(wxFontInfo(9).FaceName(MapFaceName("MS Sans Serif")));
  if (!CreateBoldFont(m_fontBold, m_font)) m_fontBold = m_font;
  m_images = std::make_unique<wxImageList>(16, 16, true);
  CreateImageListFromBitmap(*m_images, 16, 16, LoadBitmapResource(IDB_TREE_IMAGES));
  RecalcLayout();
  m_wndList = new CHotSpotListBox(this, kIdList, m_rcList.GetPosition(), m_rcList.GetSize(),
                                  wxVSCROLL | wxBORDER_NONE);
  m_wndList->SetOwner(this);
  m_wndList->SetItemHeight(CatalogueRowHeight(*m_wndList, m_font, m_fontBold));
  // "Filter and Open" and "Open", 120 and 60 pixels or as wide as their captions.
  m_wndList->m_hotSpots = CatalogueButtonSpots(*m_wndList, m_fontBold, {{kFilterAndOpen, 120}, {kOpen, 60}});
  ReportCatalogueTexts(*m_wndList, [this](int row, const wxRect& rect) {
    return RowLook(row, rect, m_wndList->IsSelected(static_cast<size_t>(row)));
  }, m_font, m_fontBold);
  m_wndList->SetDrawItemHandler([this](const SListBoxDrawItem& item) { DrawRow(item); });
  m_wndList->Bind(wxEVT_KEY_DOWN, &CQVGraphListWnd::OnKeyDown, this);
  // A row shows its buttons only while the list has the focus, so gaining or losing it changes
  // what is drawn and the rows are repainted both times.
  m_wndList->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    m_wndList->RefreshAll();
  });
  m_wndList->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    m_wndList->RefreshAll();
  });
  Bind(EVT_ZOLM_HOTSPOT, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVGraphListWnd::OnHotSpot", [this] {
      if (m_wndList->m_pressedHotSpot == 0)
        OnFilterAndOpen();
      else if (m_wndList->m_pressedHotSpot == 1)
        OnOpen();
    });
  }, kIdList);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVGraphListWnd::OnDoubleClick", [this] { OnOpen(); });
  }, kIdList);
  m_wndPeriod = new CNoBorderButton(ToWx(m_period.caption), 0, m_rcPeriod, this, kIdPeriodButton);
  m_wndPeriod->SetFont(GetTitleFont());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVGraphListWnd::OnPeriodButton", [this] { OnPeriodButton(); });
  }, kIdPeriodButton);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOpen(); }, kIdOpen);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilterAndOpen(); }, kIdFilterAndOpen);
  Bind(wxEVT_CHECKBOX, &CQVGraphListWnd::OnCheckBox, this, kIdFirstSection,
       kIdFirstSection + kSectionBoxCount - 1);
  RecordCommandId(kIdPeriodButton);
  RecordCommandId(kIdOpen);
  RecordCommandId(kIdFilterAndOpen);
  Bind(wxEVT_SIZE, &CQVGraphListWnd::OnSizeEvent, this);
  if (m_pPanel) m_pPanel->SetOptions(m_nSectionFlags);
  ApplyColors();
  Refresh();
  return true;
}

void CQVGraphListWnd::RecalcLayout() {
  RecalcHeaderLayout();
  m_rcList = m_rcBody;
  const int left = m_rcHeader.x + (m_rcHeader.width - kPeriodButtonWidth) / 2;
  m_rcPeriod = RectLTRB(left, m_rcHeader.y + 2, left + kPeriodButtonWidth, RectBottom(m_rcHeader) - 1);
}

void CQVGraphListWnd::OnSizeEvent(wxSizeEvent& event) {
  CQVBaseWnd::OnSize(event);
  RecalcLayout();
  if (m_wndList) m_wndList->SetSize(m_rcList);
  if (m_wndPeriod) m_wndPeriod->SetSize(m_rcPeriod);
  Repaint();
}

void CQVGraphListWnd::Refresh() {
  if (!m_wndList) return;
  // The list is emptied before the rows are freed, because its item data are bare pointers into
  // them.
  m_wndList->ResetContent();
  m_rows.clear();
  for (SCHARTINFO& row : BuildChartCatalogue(GetDocument(), m_nSectionFlags)) {
    // Each row is allocated on its own, so its address stays the same while the vector grows and
    // the pointer given to the list stays good. Rows go into both in step, which makes a list
    // index an index into m_rows too.
    m_rows.push_back(std::make_unique<SCHARTINFO>(std::move(row)));
    const int index = m_wndList->AddString(wxString());
    m_wndList->SetItemData(index, reinterpret_cast<std::intptr_t>(m_rows.back().get()));
  }
  if (!m_rows.empty()) {
    RecalcLayout();
    m_wndList->SetSize(m_rcList);
    // The row last opened, while it still exists.
    if (m_nLastOpened >= 0 && m_nLastOpened < m_wndList->GetCount())
      m_wndList->SetSelection(m_nLastOpened);
    else
      m_wndList->SetSelection(wxNOT_FOUND);
    m_wndList->Show();
  } else {
    // The hidden list uncovers the window, where DrawView then writes its message.
    m_wndList->Hide();
  }
  Repaint();
}

void CQVGraphListWnd::ApplyColors() {
  m_separator = GetThemeColor(kThemeColorLightCaption);
  if (m_wndPeriod) {
    ApplyViewHeaderColors(*m_wndPeriod);
    m_wndPeriod->Refresh(false);
  }
  if (m_wndList) m_wndList->RefreshAll();
}

// Accepts any index, including the -1 the list gives for no selection, and answers null outside
// the rows. The callers count on this instead of testing the range themselves.
const SCHARTINFO* CQVGraphListWnd::GetRow(int index) const {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return nullptr;
  return m_rows[static_cast<std::size_t>(index)].get();
}

int CQVGraphListWnd::GetSelectedSection() const {
  if (!m_wndList) return -1;
  const SCHARTINFO* row = GetRow(m_wndList->GetSelection());
  return row ? row->nSection : -1;
}

void CQVGraphListWnd::Open(const SADVFILTER* filter) {
  if (!m_wndList) return;
  const int index = m_wndList->GetSelection();
  // Remembered even when nothing is selected: the index is then -1, and the next Refresh leaves
  // the list without a selection.
  m_nLastOpened = index;
  const SCHARTINFO* row = GetRow(index);
  if (!row) return;
  // Opening works on a copy, so the chart data stay valid even if the rows are rebuilt during the
  // call.
  const SCHARTINFO chart = *row;
  OpenChartView(chart, m_period, filter);
}

void CQVGraphListWnd::OpenChartView(const SCHARTINFO& chart, const CPeriod& period,
                                    const SADVFILTER* filter) {
  if (CMainFrame* frame = FindMainFrame())
    frame->OpenChartView(chart, period, filter);
}

void CQVGraphListWnd::OnOpen() { Open(nullptr); }

void CQVGraphListWnd::OnFilterAndOpen() {
  // The menu command can arrive with any row selected, and spot 0 is defined for the whole list,
  // so the section is tested here and not only when the button is drawn.
  if (GetSelectedSection() != kChartSectionWorkouts) return;
  CAdvFilterDlg dlg(GetDocument(), GetDialogParent(this));
  // The dialog starts from the last accepted filter and edits its own copy, so Cancel leaves the
  // earlier conditions as they were.
  dlg.m_filter = m_filter;
  if (dlg.ShowModal() != IDOK) return;
  m_filter = dlg.m_filter;
  Open(&m_filter);
}

// The rows do not depend on the period, so only the caption changes here; charts opened from now
// on get the new one.
void CQVGraphListWnd::OnPeriodButton() {
  if (ChoosePeriod(GetDialogParent(this), m_period) != IDOK) return;
  g_currentProfile.PeriodGraphs = m_period.type;
  StoreProfileValue("Period", "Graphs", m_period.type);
  if (m_wndPeriod) m_wndPeriod->SetLabel(ToWx(m_period.caption));
}

void CQVGraphListWnd::OnSectionBox(int id, bool checked) {
  // The boxes' ids follow the bits: the third box, kIdFirstSection + 2, stands for bit 2 with the
  // value 4. Ids outside the seven boxes are ignored.
  const int bit = id - kIdFirstSection;
  if (bit < 0 || bit >= kSectionBoxCount) return;
  if (checked)
    m_nSectionFlags |= 1 << bit;
  else
    m_nSectionFlags &= ~(1 << bit);
  g_currentProfile.GraphView = m_nSectionFlags;
  StoreProfileValue("Runtime", "GraphView", m_nSectionFlags);
  Refresh();
}

void CQVGraphListWnd::OnCheckBox(wxCommandEvent& event) {
  RunTracingExceptions("CQVGraphListWnd::OnSectionBox",
                       [&] { OnSectionBox(event.GetId(), event.IsChecked()); });
}

void CQVGraphListWnd::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // Taken here: nothing else sees it.
    RunTracingExceptions("CQVGraphListWnd::OnEnter", [this] { OnOpen(); });
    return;
  }
  event.Skip();
}

void CQVGraphListWnd::DrawRow(const SListBoxDrawItem& item) {
  if (!GetRow(item.itemId)) return;
  DrawCatalogueRow(item.dc, RowLook(item.itemId, item.rcItem, (item.itemState & ODS_SELECTED) != 0),
                   m_images.get(), m_font, m_fontBold, m_separator);
}

// Describes a row without drawing it, for both DrawRow and the texts reported for the list, so the
// two cannot disagree. An index without a row gives an empty look.
SCatalogueRowLook CQVGraphListWnd::RowLook(int index, const wxRect& rect, bool selected) const {
  SCatalogueRowLook look;
  const SCHARTINFO* row = GetRow(index);
  if (!row) return look;
  look.rect = rect;
  look.color = row->colorBkgnd;
  look.image = row->nSection;
  look.title = row->strTitle;
  look.description = row->strDesc;
  look.focused = selected && m_wndList && m_wndList->HasFocus();
  if (look.focused) {
    // A button looks pressed only while the mouse is being tracked on that very spot and is still
    // inside it; dragging off releases the look.
    auto pressed = [&](int spot) {
      return m_wndList->m_tracking && m_wndList->m_pressedHotSpot == spot && m_wndList->m_pressedInside;
    };
    // The spots are the same for every row, and PlaceHotSpot sets them into this row's rectangle.
    // A row outside the workouts section shows only "Open", still at its usual place as spot 1.
    const std::vector<wxRect>& spots = m_wndList->m_hotSpots;
    if (row->nSection == kChartSectionWorkouts)
      look.buttons.push_back({PlaceHotSpot(spots[0], rect), kFilterAndOpen, pressed(0) != 0});
    look.buttons.push_back({PlaceHotSpot(spots[1], rect), kOpen, pressed(1) != 0});
  }
  return look;
}

void CQVGraphListWnd::DrawView(wxDC& dc) {
  if (m_rows.empty()) {
    DrawEmptyMessage(kIdsSelectCharts, dc);
    return;
  }
  DrawViewFrame(dc, m_rcList);
}

// The arguments come in the opposite order to the constructor's.
CQVBaseWnd* CreateQVGraphListWnd(CPNGraphCurViewDlg* panel, CZynDoc* document) {
  return new CQVGraphListWnd(document, panel);
}
