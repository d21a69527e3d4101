/*
 * Lists the reports that can be opened for a period and opens the chosen one through the main
 * frame. Refresh builds the catalogue from the document, the period and the section flags, keeps
 * the rows in m_rows and adds one blank list item for each, so list index and row index agree.
 * RowLook turns a row into what is drawn, and both the painting and the list's text hooks use it.
 * Changing the period or a section box stores the choice in the profile and refreshes. Double
 * click, Enter, the "Open" spot and the commands all end in Open.
 */
#include "views/QVReportListWnd.h"

#include <wx/checkbox.h>
#include <wx/dc.h>

#include "controls/ControlEvents.h"
#include "controls/HotSpotListBox.h"
#include "controls/NoBorderButton.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/QuickViewHost.h"
#include "views/CatalogueRow.h"
#include "views/ViewDrawing.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "views/report/ReportCatalogue.h"
#include "workouts/AdvFilterDlg.h"

namespace {

constexpr unsigned kIdsSelectReports = 230;

}  // namespace

CQVReportListWnd::CQVReportListWnd(CZynDoc* document, CPNReportCurViewDlg* panel)
    : CQVBaseWnd(document, kQVKindCatalogue), m_pPanel(panel) {
  m_period.type = g_currentProfile.PeriodGraphs;
  // Compute has to follow the change of type, since the period's other values depend on it; the
  // caption is shown on the period button later.
  m_period.Compute();
  m_filter.bOnlyWithValues = 1;
  m_filter.bIgnoreActivityFilter = 0;
  m_filter.nConditions = 0;
  m_nSectionFlags = g_currentProfile.ReportView;
}

CQVReportListWnd::~CQVReportListWnd() = default;

bool CQVReportListWnd::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  m_font = wxFont(wxFontInfo(9).FaceName(MapFaceName("MS Sans Serif")));
  // Without a bold font the normal one takes its place, so the measuring and drawing code always
  // has two fonts to work with.
  if (!CreateBoldFont(m_fontBold, m_font)) m_fontBold = m_font;
  m_images = std::make_unique<wxImageList>(16, 16, true);
  CreateImageListFromBitmap(*m_images, 16, 16, LoadBitmapResource(IDB_TREE_IMAGES));
  // The rectangles must be set before the list and the period button are created, as both take
  // their place from them.
  RecalcLayout();
  m_wndList = new CHotSpotListBox(this, kIdList, m_rcList.GetPosition(), m_rcList.GetSize(),
                                  wxVSCROLL | wxBORDER_NONE);
  m_wndList->SetOwner(this);
  m_wndList->SetItemHeight(CatalogueRowHeight(*m_wndList, m_font, m_fontBold));
  // "Open", 60 pixels or as wide as its caption.
  m_wndList->m_hotSpots = CatalogueButtonSpots(*m_wndList, m_fontBold, {{"Open", 60}});
  ReportCatalogueTexts(*m_wndList, [this](int row, const wxRect& rect) {
    return RowLook(row, rect, m_wndList->IsSelected(static_cast<size_t>(row)));
  }, m_font, m_fontBold);
  m_wndList->SetDrawItemHandler([this](const SListBoxDrawItem& item) { DrawRow(item); });
  m_wndList->Bind(wxEVT_KEY_DOWN, &CQVReportListWnd::OnKeyDown, this);
  // The selected row shows its button only while the list has the focus, so gaining and losing the
  // focus both need a repaint.
  m_wndList->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    m_wndList->RefreshAll();
  });
  m_wndList->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    m_wndList->RefreshAll();
  });
  Bind(EVT_ZOLM_HOTSPOT, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVReportListWnd::OnHotSpot", [this] {
      // The view has the one hot spot "Open"; any other runs Filter and Open.
      if (m_wndList->m_pressedHotSpot == 0)
        OnOpen();
      else
        OnFilterAndOpen();
    });
  }, kIdList);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVReportListWnd::OnDoubleClick", [this] { OnOpen(); });
  }, kIdList);
  m_wndPeriod = new CNoBorderButton(ToWx(m_period.caption), 0, m_rcPeriod, this, kIdPeriodButton);
  m_wndPeriod->SetFont(GetTitleFont());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVReportListWnd::OnPeriodButton", [this] { OnPeriodButton(); });
  }, kIdPeriodButton);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVReportListWnd::OnOpen", [this] { OnOpen(); });
  }, kIdOpen);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVReportListWnd::OnFilterAndOpen", [this] { OnFilterAndOpen(); });
  }, kIdFilterAndOpen);
  Bind(wxEVT_CHECKBOX, &CQVReportListWnd::OnCheckBox, this, kIdFirstSection, kIdLastSection);
  RecordCommandId(kIdPeriodButton);
  RecordCommandId(kIdOpen);
  RecordCommandId(kIdFilterAndOpen);
  Bind(wxEVT_SIZE, &CQVReportListWnd::OnSizeEvent, this);
  // The panel's boxes are set from the flags restored from the profile, so they agree with the
  // sections Refresh is about to list.
  if (m_pPanel) m_pPanel->SetOptions(m_nSectionFlags);
  ApplyColors();
  // Comes last, because it needs the list, its handlers and the period in place.
  Refresh();
  return true;
}

void CQVReportListWnd::RecalcLayout() {
  RecalcHeaderLayout();
  m_rcList = m_rcBody;
  // Centres the button in the header: in a header 600 wide at x 0, a button of 200 would start at
  // 200.
  const int left = m_rcHeader.x + (m_rcHeader.width - kPeriodButtonWidth) / 2;
  m_rcPeriod = RectLTRB(left, m_rcHeader.y + 2, left + kPeriodButtonWidth, RectBottom(m_rcHeader) - 1);
}

void CQVReportListWnd::OnSizeEvent(wxSizeEvent& event) {
  CQVBaseWnd::OnSize(event);
  RecalcLayout();
  // A size event can come before the children are created, hence the null checks.
  if (m_wndList) m_wndList->SetSize(m_rcList);
  if (m_wndPeriod) m_wndPeriod->SetSize(m_rcPeriod);
  Repaint();
}

void CQVReportListWnd::Refresh() {
  if (!m_wndList) return;
  // The items hold plain pointers into m_rows, so the list is emptied before the rows are freed.
  m_wndList->ResetContent();
  m_rows.clear();
  {
    CWaitCursorGuard wait;
    for (SREPORTINFO& row : BuildReportCatalogue(GetDocument(), m_period, m_nSectionFlags)) {
      // Each row is allocated on its own, so its address stays the same when the vector grows and
      // the pointer in the item data stays valid.
      m_rows.push_back(std::make_unique<SREPORTINFO>(std::move(row)));
      // The text is blank because DrawRow paints the row from its SREPORTINFO.
      const int index = m_wndList->AddString(wxString());
      m_wndList->SetItemData(index, reinterpret_cast<std::intptr_t>(m_rows.back().get()));
    }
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
    // With the list hidden, DrawView's message shows in its place.
    m_wndList->Hide();
  }
  Repaint();
}

void CQVReportListWnd::ApplyColors() {
  m_separator = GetThemeColor(kThemeColorLightCaption);
  if (m_wndPeriod) {
    ApplyViewHeaderColors(*m_wndPeriod);
    m_wndPeriod->Refresh(false);
  }
  if (m_wndList) m_wndList->RefreshAll();
  Repaint();
}

// Returns null for an index outside the rows, including the -1 of no selection, so callers test
// the result instead of the index. The pointer holds only until the next Refresh.
const SREPORTINFO* CQVReportListWnd::GetRow(int index) const {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return nullptr;
  return m_rows[static_cast<std::size_t>(index)].get();
}

void CQVReportListWnd::Open(const SADVFILTER* filter) {
  if (!m_wndList) return;
  const int index = m_wndList->GetSelection();
  // Remembered by position, so a refresh selects that place again even if another report stands
  // there by then. With nothing selected it becomes -1, and the next refresh selects nothing.
  m_nLastOpened = index;
  const SREPORTINFO* row = GetRow(index);
  if (!row) return;
  // A copy: opening may refresh this view, which frees its rows.
  const SREPORTINFO report = *row;
  OpenReportView(report, m_period, filter);
}

void CQVReportListWnd::OpenReportView(const SREPORTINFO& report, const CPeriod& period,
                                      const SADVFILTER* filter) {
  if (CMainFrame* frame = FindMainFrame())
    frame->OpenReportView(report, period, filter);
}

void CQVReportListWnd::OnOpen() { Open(nullptr); }

void CQVReportListWnd::OnFilterAndOpen() {
  CAdvFilterDlg dlg(GetDocument(), GetDialogParent(this));
  // The dialog starts from the last accepted filter and works on its own copy, so cancelling
  // leaves m_filter as it was.
  dlg.m_filter = m_filter;
  if (dlg.ShowModal() != IDOK) return;
  m_filter = dlg.m_filter;
  Open(&m_filter);
}

void CQVReportListWnd::OnPeriodButton() {
  // Anything but OK leaves the profile, the caption and the rows alone.
  if (ChoosePeriod(GetDialogParent(this), m_period) != IDOK) return;
  // Both the profile in memory and the stored value are set, so the constructor of the next such
  // view starts with this period type.
  g_currentProfile.PeriodGraphs = m_period.type;
  StoreProfileValue("Period", "Graphs", m_period.type);
  if (m_wndPeriod) m_wndPeriod->SetLabel(ToWx(m_period.caption));
  // The catalogue is built for the period, so its rows have to be made again.
  Refresh();
}

void CQVReportListWnd::OnSectionBox(int id, bool checked) {
  // Ids outside the section boxes are ignored, so the flags change only for a section.
  if (id < kIdFirstSection || id > kIdLastSection) return;
  m_nSectionFlags = ApplyReportSectionBox(m_nSectionFlags, id, checked);
  g_currentProfile.ReportView = m_nSectionFlags;
  StoreProfileValue("Runtime", "ReportView", m_nSectionFlags);
  Refresh();
}

void CQVReportListWnd::OnCheckBox(wxCommandEvent& event) {
  RunTracingExceptions("CQVReportListWnd::OnSectionBox",
                       [&] { OnSectionBox(event.GetId(), event.IsChecked()); });
}

void CQVReportListWnd::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // Taken here: nothing else sees it.
    RunTracingExceptions("CQVReportListWnd::OnEnter", [this] { OnOpen(); });
    return;
  }
  // Other keys go on to the list, which needs them to move the selection.
  event.Skip();
}

void CQVReportListWnd::DrawRow(const SListBoxDrawItem& item) {
  if (!GetRow(item.itemId)) return;
  const SCatalogueRowLook look = RowLook(item.itemId, item.rcItem, (item.itemState & ODS_SELECTED) != 0);
  wxImageList* images = m_images.get();
  // RowLook chooses the image number by the same test, so the number and the image list drawn from
  // have to change together.
  if (GetRow(item.itemId)->nSection == kSectionWorkouts && GetDocument()) {
    // The activity's own icon from the document's list.
    auto* activities = dynamic_cast<CActivityImageList*>(GetDocument()->m_activityImages.GetList());
    images = activities ? &activities->GetList() : nullptr;
  }
  DrawCatalogueRow(item.dc, look, images, m_font, m_fontBold, m_separator);
}

SCatalogueRowLook CQVReportListWnd::RowLook(int index, const wxRect& rect, bool selected) const {
  SCatalogueRowLook look;
  const SREPORTINFO* row = GetRow(index);
  // A missing row gives a default look, so the list may ask about a row that is gone.
  if (!row) return look;
  look.rect = rect;
  look.color = row->color;
  look.title = row->strTitle;
  look.description = GetReportRowDescription(*row);
  look.focused = selected && m_wndList && m_wndList->HasFocus();
  look.image = row->nSection;
  if (row->nSection == kSectionWorkouts && GetDocument()) {
    auto* activities = dynamic_cast<CActivityImageList*>(GetDocument()->m_activityImages.GetList());
    // Without the activity list there is no icon to point at, so the image is -1, matching the
    // null list in DrawRow.
    look.image = activities ? GetDocument()->GetActivityImage(row->nParam, nullptr) : -1;
  }
  if (look.focused) {
    // The button looks pressed only while the mouse is held on it and still inside; dragging off
    // releases the look.
    const bool pressed = m_wndList->m_tracking && m_wndList->m_pressedHotSpot == 0 && m_wndList->m_pressedInside;
    // Relies on the single spot set in OnCreate. PlaceHotSpot fits it to this row's rectangle, so
    // the button moves with the row.
    look.buttons.push_back({PlaceHotSpot(m_wndList->m_hotSpots[0], rect), "Open", pressed});
  }
  return look;
}

void CQVReportListWnd::DrawView(wxDC& dc) {
  // Goes by the rows rather than the list's visibility; Refresh keeps the two in step and repaints
  // after changing them.
  if (m_rows.empty()) {
    DrawEmptyMessage(kIdsSelectReports, dc);
    return;
  }
  DrawViewFrame(dc, m_rcList);
}

CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg* panel, CZynDoc* document) {
  return new CQVReportListWnd(document, panel);
}
