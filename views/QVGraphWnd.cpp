/*
 * Shows one chart in a quick view and keeps it in step with its period, filter and window size.
 * OnCreate makes the header buttons, looks up the custom field when the chart is of that kind and
 * sets up the chart control, then calls Refresh. Refresh hands the view to BuildChartKind, copies
 * the returned decor into the control and repaints. Dialog commands and SetPeriodAndFilter change
 * the shared state (period, chart info, custom field, pace unit) first and end in Refresh, which
 * does nothing until the chart control exists.
 */
#include "views/QVGraphWnd.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "controls/NoBorderButton.h"
#include "core/records/AdvFilter.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QuickViewHost.h"
#include "views/ChartCtrlEx.h"
#include "views/ViewDrawing.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "workouts/CustomFieldEditor.h"

namespace {

constexpr WORD kTypedNameCustomField = 8;
// Single bits of Name_Flags, tested with &. A field with flags 0x60 has both set: zero values are
// included and OnTitleLink gives the chart an nParam of 0.
constexpr DWORD kCustomFieldIncludeZero = 0x20;
constexpr DWORD kCustomFieldBars = 0x40;
constexpr int kListFieldLeftMargin = 96;
constexpr int kChartRightMargin = 48;
constexpr int kChartBackStyle = 11;

}  // namespace

// The helper base starts with a null chart because the control is made in OnCreate, which also
// sets m_pChart. The period is computed here, before OnCreate puts its caption on the period
// button.
CQVGraphWnd::CQVGraphWnd(CZynDoc* document, const SCHARTINFO& chart, const CPeriod& period,
                         const SADVFILTER* filter)
    : CQVBaseWnd(document, kQVKindChart),
      CChartHelper(document, nullptr, period, filter),
      m_chartInfo(chart),
      m_customField(kTypedNameCustomField) {
  m_period.Compute();
}

CQVGraphWnd::~CQVGraphWnd() = default;

// Decides who shows the caption. When true, OnCreate makes a button for it and RecalcLayout
// measures it; when false, DrawView paints it as text. These places must agree, or the caption
// appears twice or not at all.
bool CQVGraphWnd::HasTitleLink() const {
  return m_chartInfo.nChart == kChartKindPace || m_chartInfo.nChart == kChartKindCustomField;
}

// The filter arrives as void* and is cast unchecked, so it must point to an SADVFILTER or be null.
// A call before OnCreate just stores the values, since the button is missing and Refresh returns
// early.
void CQVGraphWnd::SetPeriodAndFilter(const CPeriod& period, const void* filter) {
  CChartHelper::SetPeriodAndFilter(period, static_cast<const SADVFILTER*>(filter));
  if (m_wndPeriod) m_wndPeriod->SetLabel(ToWx(m_period.caption));
  Refresh();
}

bool CQVGraphWnd::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  m_fontHeader = wxFont(wxFontInfo(8).FaceName(MapFaceName("Arial")));
  // The caption comes before the layout because RecalcLayout measures its text to size m_rcTitle,
  // which the title button is created with.
  m_strCaption = MakeChartCaption(GetDocument(), m_chartInfo, m_filter);
  RecalcLayout();
  if (HasTitleLink()) {
    m_wndTitle = new CNoBorderButton(ToWx(m_strCaption), 0, m_rcTitle, this, kIdTitleLink);
    m_wndTitle->SetFont(GetTitleFont());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      RunTracingExceptions("CQVGraphWnd::OnTitleLink", [this] { OnTitleLink(); });
    }, kIdTitleLink);
    RecordCommandId(kIdTitleLink);
  }
  m_wndPeriod = new CNoBorderButton(ToWx(m_period.caption), 0, m_rcPeriod, this, kIdPeriodButton);
  m_wndPeriod->SetFont(GetTitleFont());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVGraphWnd::OnPeriodButton", [this] { OnPeriodButton(); });
  }, kIdPeriodButton);
  RecordCommandId(kIdPeriodButton);
  ApplyColors();

  // If the field is not found, m_bCustomField stays false: Refresh then passes a null field to the
  // builder and the title link does nothing.
  if (m_chartInfo.nChart == kChartKindCustomField && GetDocument()) {
    m_bCustomField = GetDocument()->m_TypedNameRS.FindExactTypedName(
                         static_cast<WORD>(m_chartInfo.nCustomFieldId), kTypedNameCustomField,
                         m_customField) != FALSE;
    GetDocument()->m_TypedNameRS.Close();
  }

  m_wndChart = new CChartCtrlEx(this, kIdChart, m_rcChart.GetPosition(), m_rcChart.GetSize());
  m_pChart = m_wndChart;
  m_wndChart->m_pDoc = GetDocument();
  m_wndChart->m_title.m_pFont = &GetTextFontBold();
  m_wndChart->m_barStyle = g_currentProfile.Use3DEffect ? 1 : 0;
  m_wndChart->m_chartType = kChartGroupedBars;
  m_wndChart->m_backColor = GetThemeColor(kThemeColorLightCaption);
  m_wndChart->m_backStyle = kChartBackStyle;
  m_wndChart->m_series.SetSize(1);
  m_wndChart->m_series[0].m_color = RGB(0, 80, 160);
  m_wndChart->m_xAxis.m_pFont = &m_fontHeader;
  m_wndChart->m_xAxis.m_title.SetText(LoadResString(265));
  m_wndChart->m_yAxis.m_pFont = &m_fontHeader;
  m_wndChart->m_yAxis.m_title.SetText(LoadResString(264));
  m_wndChart->m_yAxis.m_showTicks = 1;
  m_wndChart->m_yAxis.m_showGrid = 1;
  // Replaces just the right margin. This must precede SetUpCustomField, which keeps that 48 for a
  // list field but resets the margins for a numeric one.
  const SChartRect margins = m_wndChart->m_margins;
  m_wndChart->SetMargins(margins.left, margins.top, kChartRightMargin, margins.bottom);
  if (m_bCustomField) SetUpCustomField();
  m_wndChart->RecalcLayout();
  Bind(wxEVT_SIZE, &CQVGraphWnd::OnSizeEvent, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  // Comes last because Refresh needs the finished control, and the custom field settings above
  // must be in place when the chart is built.
  Refresh();
  return true;
}

// Derives the helper's settings from the field's flags, so it runs again after an edit. With the
// list bit clear and 0x20 set, the field is numeric, zero values count and the margins are reset;
// with the list bit set, the left margin becomes 96 and the other three stay.
void CQVGraphWnd::SetUpCustomField() {
  m_nCustomFieldId = m_customField.Id;
  m_bCustomFieldNumeric = (m_customField.Name_Flags & kCustomFieldList) ? 0 : 1;
  m_bIncludeZeroValues = (m_customField.Name_Flags & kCustomFieldIncludeZero) ? 1 : 0;
  if (!m_wndChart) return;
  if (!m_bCustomFieldNumeric) {
    const SChartRect margins = m_wndChart->m_margins;
    m_wndChart->SetMargins(kListFieldLeftMargin, margins.top, margins.right, margins.bottom);
  } else {
    m_wndChart->ResetMargins();
  }
}

// Computes rectangles without moving windows; callers apply them with SetSize. The period button
// hangs on the right edge: with a header ending at 600 it spans 379 to 599. A title text 100
// pixels wide in a header starting at 0 gets 1 to 124.
void CQVGraphWnd::RecalcLayout() {
  RecalcHeaderLayout();
  m_rcHeaderCopy = m_rcHeader;
  m_rcChart = m_rcBody;
  const int left = m_rcHeader.x;
  const int top = m_rcHeader.y;
  const int right = RectRight(m_rcHeader);
  const int bottom = RectBottom(m_rcHeader);
  m_rcPeriod = RectLTRB(right - kPeriodButtonWidth - 1, top + 2, right - 1, bottom - 1);
  if (HasTitleLink()) {
    wxClientDC dc(this);
    dc.SetFont(GetTitleFont());
    const int width = dc.GetTextExtent(ToWx(m_strCaption)).GetWidth();
    m_rcTitle = RectLTRB(left + 1, top + 2, left + width + 24, bottom - 1);
  }
}

// Without a title button the new string is enough, because DrawView reads it at the next paint.
// With one, the layout must run before SetSize, as the button's width follows the text.
void CQVGraphWnd::UpdateCaption() {
  m_strCaption = MakeChartCaption(GetDocument(), m_chartInfo, m_filter);
  if (!m_wndTitle) return;
  RecalcLayout();
  m_wndTitle->SetLabel(ToWx(m_strCaption));
  m_wndTitle->SetSize(m_rcTitle);
}

// The rectangles are recomputed before the child windows take them, and the chart is laid out
// after it has its new size. Null checks cover a size event that comes before the children exist.
void CQVGraphWnd::OnSizeEvent(wxSizeEvent& event) {
  CQVBaseWnd::OnSize(event);
  RecalcLayout();
  if (m_wndTitle) m_wndTitle->SetSize(m_rcTitle);
  if (m_wndPeriod) m_wndPeriod->SetSize(m_rcPeriod);
  if (m_wndChart) {
    m_wndChart->SetSize(m_rcChart);
    m_wndChart->RecalcLayout();
    m_wndChart->UpdateChart(TRUE);
  }
  Repaint();
}

void CQVGraphWnd::Refresh() {
  if (!m_wndChart) return;
  UpdateCaption();
  SChartDecor decor;
  // The callback lets the builder ask for a pace unit. OK writes the choice to unit and returns
  // true; otherwise unit is untouched and false comes back. The builder's own result decides
  // further down whether the chart control is visible.
  const bool shown = BuildChartKind(
      *this, m_chartInfo, m_bCustomField ? &m_customField : nullptr, decor, [this](int& unit) {
        CPaceOptionsDlg dlg(GetDocument()->m_astrPaceUnitNames, this);
        dlg.m_nSelected = unit;
        if (dlg.ShowModal() != IDOK) return false;
        unit = dlg.m_nSelected;
        return true;
      });
  // The pace question may have set the unit.
  UpdateCaption();
  // Entries are appended, so the old ones must go first; otherwise two legend entries would become
  // four at the second refresh.
  m_wndChart->m_legend.clear();
  for (const auto& [color, text] : decor.legend) m_wndChart->m_legend.emplace_back(color, text);
  m_wndChart->m_fAverageLine = decor.averageLine;
  m_wndChart->m_fMinimumLine = decor.minimumLine;
  m_wndChart->m_fMaximumLine = decor.maximumLine;
  m_wndChart->m_nOverlay = decor.overlay;
  m_wndChart->Show(shown);
  m_wndChart->UpdateChart(TRUE);
  Repaint();
}

// OnCreate calls this before the chart exists, and charts without a link have no title button,
// hence the null checks. Comparing the colour first saves rebuilding the chart when the theme
// colour is unchanged.
void CQVGraphWnd::ApplyColors() {
  for (CNoBorderButton* button : {m_wndTitle, m_wndPeriod}) {
    if (!button) continue;
    ApplyViewHeaderColors(*button);
    button->Refresh(false);
  }
  // The chart's background takes the theme's caption colour too.
  if (m_wndChart && m_wndChart->m_backColor != GetThemeColor(kThemeColorLightCaption)) {
    m_wndChart->m_backColor = GetThemeColor(kThemeColorLightCaption);
    m_wndChart->UpdateChart(TRUE);
  }
}

std::string CQVGraphWnd::GetSubtitle() { return m_chartInfo.strTitle + " - " + m_period.caption; }

void CQVGraphWnd::DrawView(wxDC& dc) {
  // With no records the message replaces both the painted caption and the chart frame.
  if (m_nRecords == 0) {
    DrawEmptyMessage(IDS_NO_DATA_ADD, dc);
    return;
  }
  if (!HasTitleLink()) {
    const wxFont oldFont = dc.GetFont();
    dc.SetFont(GetTitleFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorWindowText)));
    // Left of the period button.
    DrawText(dc, m_strCaption,
             RectLTRB(m_rcHeader.x + 4, m_rcHeader.y, m_rcPeriod.x, RectBottom(m_rcHeader)),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont.IsOk()) dc.SetFont(oldFont);
  }
  DrawViewFrame(dc, m_rcChart);
}

void CQVGraphWnd::PrintPageBody(CPrintCanvas* pDC, int left, int top, int right, int bottom) {
  if (!pDC || !m_wndChart) return;
  wxDC* dc = pDC->GetDC();
  wxRect device;
  if (!dc || !MapRectToDevice(*pDC, left, top, right, bottom, device)) return;
  // The chart lays itself out in screen pixels with screen fonts: it is laid
  // out at the body's size in pixels of the screen's size and drawn scaled
  // up, so its labels print as large as the screen shows them.
  const double scale = ScreenToPrinterScale(*pDC, m_wndChart->GetLegendFont());
  if (!(scale > 0.0)) return;
  // The sizes are truncated and kept at 1 or more, so the divisions below cannot hit zero. A body
  // 2405 wide at scale 4 gives a layout of 601.
  const wxSize layout(std::max(1, static_cast<int>(device.width / scale)),
                      std::max(1, static_cast<int>(device.height / scale)));
  // Printers print solid bars: a GTK printer DC is true colour or
  // monochrome, and neither takes the shading.
  const int barStyle = m_wndChart->m_barStyle;
  // The early returns lie above this point, so from here on the changed control and DC state is
  // put back at the end.
  m_wndChart->m_barStyle = 0;
  m_wndChart->RecalcLayout(layout.x, layout.y);
  m_wndChart->ComputeChart();
  const wxPoint origin = dc->GetDeviceOrigin();
  double scaleX = 1.0, scaleY = 1.0;
  dc->GetUserScale(&scaleX, &scaleY);
  // The origin is in device units, so the body's offset is multiplied by the user scale in force.
  // The new scale divides by the truncated layout size, 2405 / 601 in the example, so the chart
  // still fills the whole body.
  dc->SetDeviceOrigin(origin.x + static_cast<int>(device.x * scaleX), origin.y + static_cast<int>(device.y * scaleY));
  dc->SetUserScale(scaleX * device.width / layout.x, scaleY * device.height / layout.y);
  m_wndChart->DrawChart(*dc);
  dc->SetUserScale(scaleX, scaleY);
  dc->SetDeviceOrigin(origin.x, origin.y);
  // The control was laid out for the page. Without the old bar style, a layout at the client size
  // and an update, the screen would keep the print geometry.
  m_wndChart->m_barStyle = barStyle;
  const wxSize size = m_wndChart->GetClientSize();
  m_wndChart->RecalcLayout(size.x, size.y);
  m_wndChart->UpdateChart(TRUE);
}

// The custom field is edited in a copy, so a cancelled dialog leaves the view unchanged. After OK,
// colour and nParam are derived again from the field: flags 0x40 give 0, flags 0x20 give 3. For
// pace, choosing the current unit again neither stores nor rebuilds; a new one goes to both the
// profile in memory and the stored value before Refresh.
void CQVGraphWnd::OnTitleLink() {
  if (m_chartInfo.nChart == kChartKindCustomField) {
    if (!m_bCustomField) return;
    CTypedName field = m_customField;
    if (RunCustomFieldDlg(GetDialogParent(this), GetDocument(), "Edit Custom Field", field) != IDOK) return;
    m_customField = field;
    m_chartInfo.colorSeries = static_cast<COLORREF>(field.Name_Data_Ex);
    m_chartInfo.nParam = static_cast<std::int16_t>((field.Name_Flags & kCustomFieldBars) ? 0 : 3);
    SetUpCustomField();
    Refresh();
  } else if (m_chartInfo.nChart == kChartKindPace) {
    CPaceOptionsDlg dlg(GetDocument()->m_astrPaceUnitNames, this);
    dlg.m_nSelected = g_currentProfile.PaceGraphUnit;
    if (dlg.ShowModal() != IDOK) return;
    const int unit = dlg.m_nSelected;
    if (unit == g_currentProfile.PaceGraphUnit) return;
    g_currentProfile.PaceGraphUnit = unit;
    StoreProfileValue("Profile", "PaceGraphUnit", unit);
    Refresh();
  }
}

// A result other than OK returns before the label, the saved views and the chart are touched.
void CQVGraphWnd::OnPeriodButton() {
  if (ChoosePeriod(GetDialogParent(this), m_period) != IDOK) return;
  if (m_wndPeriod) m_wndPeriod->SetLabel(ToWx(m_period.caption));
  // The open graph comes back with this period, even after a kill.
  if (CMainFrame* frame = FindMainFrame()) frame->StoreSavedViews();
  Refresh();
}

CQVBaseWnd* CreateQVGraphWnd(CZynDoc* document, const SCHARTINFO& chart, const CPeriod& period,
                             const void* filter) {
  return new CQVGraphWnd(document, chart, period, static_cast<const SADVFILTER*>(filter));
}
