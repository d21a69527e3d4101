/*
 * Shows one workout document as a zoomable chart with a scroll bar, feeds the statistics list,
 * runs the laps, snapshot and time-in-zones windows, and prints the page. OnUpdate turns the
 * document and profile into curves, axes and list rows; the display setters then change single
 * chart properties. m_zoom is the one source of scroll position and zoom, from which both bar and
 * chart are set. Each tool window has a toggle and a pointer under the same index. Printing
 * borrows the screen chart: it is laid out for paper, drawn, and laid out for the window again.
 */
#include "viewer/gui/FileView.h"

#include <wx/event.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdio>

#include "core/gui/GdiCompat.h"
#include "devices/HrmFile.h"
#include "viewer/FileDoc.h"
#include "viewer/PrintLayout.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/StatsListCtrl.h"
#include "viewer/gui/ViewerDialogs.h"
#include "viewer/gui/ViewerIds.h"

namespace viewer {

namespace {

// The static inside the function is built at first use, so the setter works however early it is
// called. Until a factory is set it is empty, and OpenWindow then opens nothing.
ToolWindowFactory& Factory() {
  static ToolWindowFactory factory;
  return factory;
}

SnapshotHook& Hook() {
  static SnapshotHook hook;
  return hook;
}

constexpr int kSmoothingWindow = 11;

// The result is the index into m_toggles and m_windows; -1 marks a command without a tool window,
// which callers must test before indexing.
int CommandKind(int id) {
  switch (id) {
    case ID_SHOW_LAPS: return static_cast<int>(EToolWindow::Laps);
    case ID_SNAPSHOT: return static_cast<int>(EToolWindow::Snapshot);
    case ID_TIME_IN_ZONES: return static_cast<int>(EToolWindow::TimeInZones);
    default: return -1;
  }
}

}  // namespace

void SetToolWindowFactory(ToolWindowFactory factory) { Factory() = std::move(factory); }
const ToolWindowFactory& GetToolWindowFactory() { return Factory(); }
void SetSnapshotHook(SnapshotHook hook) { Hook() = std::move(hook); }
const SnapshotHook& GetSnapshotHook() { return Hook(); }

CFileView::CFileView(wxWindow* parent, CFileDoc* document) : CFileView(parent, document, true) {}

// With withChart false the constructor stops before BuildChart and the first OnUpdate. The other
// methods therefore test m_chart before they use it.
CFileView::CFileView(wxWindow* parent, CFileDoc* document, bool withChart)
    : wxPanel(parent, wxID_ANY), m_document(document), m_curves(MakeCurveTable()) {
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  // Ten labels, "10" to "100", one for each step of 10 on the value axis; OnUpdate uses them when
  // heart rates are shown in percent.
  for (int i = 1; i <= 10; ++i) m_valueLabels.push_back(std::to_string(i * 10));
  const CViewerProfile& profile = ViewerState().Profile();
  m_bSmoothCurves = profile.m_bCorrectCurves != 0;
  m_bShowLaps = profile.m_bShowLaps != 0;
  m_nBackground = profile.m_nBackground;
  m_nCurveToFill = profile.m_nCurveToFill;
  if (!withChart) return;
  BuildChart();
  // The initial update: the application's zone set, then a full update.
  m_chart->SetTrainingZones(&ViewerState().Zones());
  OnUpdate(0);
}

CFileView::~CFileView() {
  for (int kind = 0; kind < 3; ++kind) {
    IViewerToolWindow* window = m_windows[static_cast<size_t>(kind)];
    if (window == nullptr) continue;
    // The slot is emptied before the window is destroyed, so nothing that reaches back into the
    // view meanwhile finds a dying window. The position has to be stored while the window still
    // exists.
    m_windows[static_cast<size_t>(kind)] = nullptr;
    window->StorePosition();
    window->Destroy();
  }
}

void CFileView::BuildChart() {
  m_axisFont = wxFont(wxFontInfo(8).FaceName(MapFaceName("Arial")));
  const CViewerProfile& profile = ViewerState().Profile();
  const wxSize client = GetClientSize();
  // The size is only provisional, with 16 pixels allowed for the bar and at least 1 x 1;
  // LayoutChart at the end sets the real one from the bar's best height.
  m_chart = new CHRChartCtrl(this, kChartId, wxPoint(0, 0), wxSize(std::max(client.x, 1), std::max(client.y - 16, 1)));
  m_chart->SetCursorSink(this);
  CHRChartCtrl& chart = *m_chart;
  // The designed margins, grown to the lap numbers and caption in their font.
  const SChartRect margins = LapBandMargins({30, 15, 30, 20}, chart.LapTextSize());
  chart.SetMargins(margins.left, margins.top, margins.right, margins.bottom);
  chart.m_chartType = kChartLines;
  chart.m_markerSize = 0;
  chart.m_lineWidth = profile.m_bUseThickLines ? 2 : 1;
  // Smoothing is a window of 11 when on and 0 when off; SetSmoothCurves uses the same pair.
  chart.m_smoothing = m_bSmoothCurves ? kSmoothingWindow : 0;
  chart.m_series.SetSize(kCurveCount);
  for (int kind = 0; kind < kCurveCount; ++kind)
    chart.m_series[kind].m_color = CurveColorSetting(profile, kind);
  // The curves' points change only in OnUpdate, which says so: resizes,
  // scrolls and zooms place the kept values.
  chart.KeepPlotValues(true);
  chart.m_bShowLaps = m_bShowLaps ? TRUE : FALSE;
  chart.m_nBackground = m_nBackground;
  chart.m_xAxis.m_pFont = &m_axisFont;
  chart.m_yAxis.m_pFont = &m_axisFont;
  // The time axis: ticks and labels from the duration; the value axis in
  // steps of 10 with a label on every tick.
  chart.m_xAxis.m_auto = 0;
  chart.m_xAxis.m_showTicks = 1;
  chart.m_xAxis.m_showTickLabels = 1;
  chart.m_yAxis.m_auto = 0;
  chart.m_yAxis.m_showTicks = 1;
  chart.m_yAxis.m_showTickLabels = 1;

  m_scrollBar = new wxScrollBar(this, kScrollBarId, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  // The bar stays disabled until ApplyScrollBar finds that the zoom gives it something to scroll.
  m_scrollBar->Disable();
  for (const wxEventTypeTag<wxScrollEvent>& type :
       {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE})
    m_scrollBar->Bind(type, &CFileView::OnScrollEvent, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skip lets the panel's own size handling run as well.
    event.Skip();
    wxBusyCursor wait;
    LayoutChart();
  });
  LayoutChart();
}

// Translates the toolkit's scroll events into the codes of CZoomScroll. Dragging the thumb and
// letting it go both count as Thumb, so the chart follows during the drag and ends at the released
// position.
void CFileView::OnScrollEvent(wxScrollEvent& event) {
  using S = CZoomScroll::EScroll;
  const wxEventType type = event.GetEventType();
  S code = S::Other;
  if (type == wxEVT_SCROLL_LINEUP) code = S::LineLeft;
  else if (type == wxEVT_SCROLL_LINEDOWN) code = S::LineRight;
  else if (type == wxEVT_SCROLL_PAGEUP) code = S::PageLeft;
  else if (type == wxEVT_SCROLL_PAGEDOWN) code = S::PageRight;
  else if (type == wxEVT_SCROLL_TOP) code = S::LeftEnd;
  else if (type == wxEVT_SCROLL_BOTTOM) code = S::RightEnd;
  else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE) code = S::Thumb;
  OnScroll(code, event.GetPosition());
}

void CFileView::OnScroll(CZoomScroll::EScroll code, int thumb) {
  if (!m_chart) return;
  // m_zoom decides the new position first; the bar and the chart then both take it from there
  // rather than from the raw thumb value, so they cannot disagree.
  m_zoom.Scroll(code, thumb);
  ApplyScrollBar();
  m_chart->SetScrollX(m_zoom.Position(), TRUE);
}

void CFileView::ApplyScrollBar() {
  if (!m_scrollBar) return;
  if (m_zoom.BarEnabled()) {
    // The visible width serves as both thumb size and page size, so a page step moves by one view
    // of the chart.
    m_scrollBar->SetScrollbar(m_zoom.Position(), m_zoom.Width(), m_zoom.BarRange(), m_zoom.Width());
    m_scrollBar->Enable();
  } else {
    // A thumb of 1 in a range of 1 fills the bar: there is nowhere to scroll.
    m_scrollBar->SetScrollbar(0, 1, 1, 1);
    m_scrollBar->Disable();
  }
}

void CFileView::LayoutChart() {
  if (!m_chart) return;
  const wxSize client = GetClientSize();
  const int barHeight = m_scrollBar ? std::max(m_scrollBar->GetBestSize().y, 1) : 16;
  // The bar's height is taken off the bottom: a client area of 600 x 400 with a bar of 17 leaves a
  // chart of 600 x 383. A tiny window gives 0, never a negative size.
  const wxSize chartSize(std::max(client.x, 0), std::max(client.y - barHeight, 0));
  // The layout and the scroll position first: a chart whose size changes
  // then draws itself once, at both, as it handles its new size; otherwise
  // it is drawn here.
  LayoutChart(chartSize);
  const long draws = m_chart->GetBufferDrawCount();
  m_chart->SetSize(0, 0, chartSize.x, chartSize.y);
  if (m_scrollBar) m_scrollBar->SetSize(0, chartSize.y, chartSize.x, barHeight);
  if (m_zoom.Level() > 0) ApplyScrollBar();
  // An unchanged draw count means that SetSize caused no drawing, for example because the size
  // stayed the same, so the chart is painted here.
  if (m_chart->GetBufferDrawCount() == draws) m_chart->SetScrollX(m_zoom.Position(), TRUE);
}

void CFileView::LayoutChart(const wxSize& chartSize) {
  if (!m_chart) return;
  // Only the chart's layout: printing lays it out to its page this way and
  // back again, with no window moved or redrawn.
  m_chartRect = wxRect(0, 0, chartSize.x, chartSize.y);
  m_chart->RecalcLayout(m_chartRect.width, m_chartRect.height);
  // The zoom needs the new plot width before its position is read, since a resize may change that
  // position. A plot from 30 to 770 passes 739.
  m_zoom.Resize(m_chart->m_plotRect.right - m_chart->m_plotRect.left - 1);
  // The qualified call runs the base model's version with no update, so the position is set
  // without painting.
  m_chart->CChartModel::SetScrollX(m_zoom.Position(), FALSE);
}

// Takes the colours from the profile into both the curve table and the chart series. The second
// loop indexes m_curves by kind, so the table must stay in curve order. Nothing is redrawn here;
// callers do that.
void CFileView::ApplyCurveColors() {
  const CViewerProfile& profile = ViewerState().Profile();
  for (SCURVEPARAMS& curve : m_curves) curve.clrColor = CurveColorSetting(profile, curve.nKind);
  if (!m_chart) return;
  for (int kind = 0; kind < kCurveCount; ++kind) {
    CDataSeries& series = m_chart->m_series[kind];
    series.m_color = m_curves[static_cast<size_t>(kind)].clrColor;
    // Only the curve chosen for filling gets a lightened fill colour; with -1 no kind matches and
    // none does.
    series.m_fillColor = kind == m_nCurveToFill ? LightenColor(series.m_color) : kChartAutoColor;
  }
  m_chart->m_lineWidth = profile.m_bUseThickLines ? 2 : 1;
}

// Rebuilds all that depends on the document or the profile. A hint of 1 means that only options
// changed: unticked curves stay hidden and the list keeps its rows. Other hints start afresh.
void CFileView::OnUpdate(int hint) {
  if (!m_chart || !m_document) return;
  wxBusyCursor wait;
  const CViewerProfile& profile = ViewerState().Profile();
  ApplyCurveColors();
  // The samples of a file cut short are drawn at their own times.
  m_timeAxis =
      ComputeTimeAxis(m_document->GetDuration(), m_document->GetSampleCount(),
                      m_document->IsIncomplete() ? m_document->GetSampleSeconds() : -1);
  const STimeAxis& axis = m_timeAxis;
  m_nFillers = axis.fillers;
  CHRChartCtrl& chart = *m_chart;
  chart.m_nTotalTime = axis.total;
  const std::vector<unsigned>* laps = m_document->GetLapEndTimes();
  chart.m_lapEndTimes = laps ? *laps : std::vector<unsigned>();

  // Rows and visibility come from the channels; after Options the rows the
  // user unticked stay unticked, so the visibility is kept then.
  std::vector<BOOL> visible(kCurveCount);
  // Saved before ComputeCurves, which sets the visibility anew from the channels. With hint 1 an
  // unticked curve that comes back visible is hidden again, while one without a channel stays
  // hidden whatever was saved.
  for (int kind = 0; kind < kCurveCount; ++kind) visible[kind] = chart.m_series[kind].m_visible;
  ComputeCurves(*m_document, profile, m_nFillers, m_curves, chart.m_series);
  // The chart keeps its plotted values between draws (KeepPlotValues), so without this call it
  // would go on drawing the old ones.
  chart.PlotValuesChanged();
  if (hint == 1)
    for (int kind = 0; kind < kCurveCount; ++kind)
      if (chart.m_series[kind].m_visible) chart.m_series[kind].m_visible = visible[kind];

  chart.m_xAxis.m_min = 0;
  chart.m_xAxis.m_max = axis.maxHours;
  chart.m_xAxis.m_step = axis.stepHours;
  ApplyTimeLabels();
  if (profile.m_bHRinPct) {
    chart.m_yAxis.SetTextLabels(m_valueLabels);
  } else {
    chart.m_yAxis.SetTextLabels({});
  }
  // Text labels must not move the scale the curves are drawn on.
  chart.m_yAxis.m_auto = 0;
  chart.m_yAxis.m_min = 0;
  chart.m_yAxis.m_max = kChartValueMax;
  chart.m_yAxis.m_step = 10;
  chart.UpdateChart(TRUE);

  if (hint != 1 && m_stats) FillStatsList();
  // The texts are rewritten even when the rows are kept, because the units and figures may have
  // changed with the options.
  for (const SCURVEPARAMS& curve : m_curves) SetStatsRow(curve);
  if (m_stats) m_stats->FitColumns();
}

// The store is built at the first request and then kept, so it shows the values of that moment.
CPropertyStore* CFileView::GetPropertyStore() {
  if (!m_store) BuildStore();
  return m_store.get();
}

void CFileView::BuildStore() {
  m_store = std::make_unique<CPropertyStore>();
  using EKind = CPropertyStore::EKind;
  CPropertyStore::SCategory workout{"Workout", "Workout description.", {}};
  auto text = [&](const char* caption, const char* description, std::string value) {
    CPropertyStore::SValue v;
    v.caption = caption;
    v.description = description;
    v.kind = EKind::Text;
    v.text = std::move(value);
    workout.values.push_back(std::move(v));
  };
  if (m_document) {
    m_store->m_name = m_document->GetTitle();
    std::string distance = m_document->GetDistanceText();
    // A workout without a distance keeps an empty text, not a lone unit.
    if (!distance.empty()) distance += m_document->IsMetric() ? " km" : " mi";
    const int lapCount = m_document->GetLapCount();
    text("Name", "Profile name.", m_document->GetNameText());
    text("Date", "Workout date.", m_document->GetDateText());
    text("Time", "Workout time.", m_document->GetTimeText());
    text("Duration", "Workout duration.", m_document->GetDurationText());
    text("Distance", "Workout distance.", distance);
    // A single lap is the whole workout, so the count appears only from 2 upwards.
    text("Laps", "Workout laps.", lapCount < 2 ? std::string("None") : std::to_string(lapCount));
  }
  m_store->m_categories.push_back(std::move(workout));

  CPropertyStore::SCategory display{"Display", "Display options.", {}};
  CPropertyStore::SValue smooth;
  smooth.caption = "Smooth Curves";
  smooth.description = "Specifies whether the curves are smoothen.";
  smooth.kind = EKind::Check;
  smooth.checked = m_bSmoothCurves;
  // The apply functions hold a bare pointer to this view, so the store must not be used after the
  // view is gone.
  smooth.apply = [this](const CPropertyStore::SValue& v) { SetSmoothCurves(v.checked); };
  display.values.push_back(std::move(smooth));
  CPropertyStore::SValue laps;
  laps.caption = "Show Laps";
  laps.description = "Specifies whether the laps are shown.";
  laps.kind = EKind::Check;
  laps.checked = m_bShowLaps;
  laps.apply = [this](const CPropertyStore::SValue& v) { SetShowLaps(v.checked); };
  display.values.push_back(std::move(laps));
  CPropertyStore::SValue background;
  background.caption = "Background";
  background.description = "Specifies the chart background.";
  background.kind = EKind::Choice;
  background.choices = {{"None", 0}, {"Lines", 1}, {"Training zones", 2}};
  background.choice = m_nBackground;
  background.apply = [this](const CPropertyStore::SValue& v) { SetBackground(v.choice); };
  display.values.push_back(std::move(background));
  CPropertyStore::SValue fill;
  fill.caption = "Fill Curve";
  fill.description = "Specifies which curve to fill under.";
  fill.kind = EKind::Choice;
  fill.choices = {{"None", -1},    {"Heart Rate", 0}, {"Speed", 1},
                  {"Cadence", 2},  {"Altitude", 3},   {"Power", 4}};
  // The stored number may lie outside the offered choices: 7, say, is presented as "None", while
  // the field itself keeps its value.
  fill.choice = m_nCurveToFill >= -1 && m_nCurveToFill <= 4 ? m_nCurveToFill : -1;
  fill.apply = [this](const CPropertyStore::SValue& v) { SetFillCurve(v.choice); };
  display.values.push_back(std::move(fill));
  m_store->m_categories.push_back(std::move(display));
}

// Like the three setters after it, this changes the view and its chart but not the profile.
// Without a chart only the field is kept.
void CFileView::SetSmoothCurves(bool on) {
  m_bSmoothCurves = on;
  if (!m_chart) return;
  m_chart->m_smoothing = on ? kSmoothingWindow : 0;
  m_chart->UpdateChart(TRUE);
}

void CFileView::SetShowLaps(bool on) {
  m_bShowLaps = on;
  if (!m_chart) return;
  m_chart->m_bShowLaps = on ? TRUE : FALSE;
  m_chart->UpdateChart(TRUE);
}

void CFileView::SetBackground(int kind) {
  // Values outside the three backgrounds are pulled to the nearest one: 5 becomes 2 and -1 becomes
  // 0.
  m_nBackground = std::clamp(kind, 0, 2);
  if (!m_chart) return;
  m_chart->m_nBackground = m_nBackground;
  m_chart->UpdateChart(TRUE);
}

void CFileView::SetFillCurve(int kind) {
  m_nCurveToFill = kind;
  if (!m_chart) return;
  // The fill colours are set by ApplyCurveColors from m_nCurveToFill, so the field must be set
  // before this call and the redraw must follow it.
  ApplyCurveColors();
  m_chart->UpdateChart(TRUE);
}

// Attaches the view to a statistics list it does not own, or lets go of it. After show is false
// m_stats is null, so later updates and cursor moves leave the list alone for another view to use.
void CFileView::UpdateStatsPane(bool show, CStatsListCtrl* list) {
  if (!show) {
    if (list) list->DeleteAllItems();
    m_stats = nullptr;
    return;
  }
  m_stats = list;
  if (!m_stats) return;
  FillStatsList();
  for (const SCURVEPARAMS& curve : m_curves) SetStatsRow(curve);
  m_stats->FitColumns();
}

void CFileView::FillStatsList() {
  if (!m_stats) return;
  m_stats->DeleteAllItems();
  for (SCURVEPARAMS& curve : m_curves) {
    // A negative row marks a curve that has no line in the list.
    if (curve.nRow < 0) continue;
    const int row = m_stats->InsertItem(curve.nRow, CurveLabel(curve, m_document && m_document->IsMetric()));
    if (row < 0) continue;
    // The tick says whether the series is shown, also after switching windows.
    const bool shown = !m_chart || m_chart->m_series[curve.nKind].m_visible;
    m_stats->SetCheck(row, shown);
    // The item keeps the address of the entry in m_curves, which ShowCurrentValues reads back. The
    // table must therefore not be reallocated while the list is filled.
    m_stats->SetItemData(row, reinterpret_cast<LPARAM>(&curve));
  }
}

void CFileView::SetStatsRow(const SCURVEPARAMS& curve) {
  // The row is checked against the list because the curve table may already be renumbered while
  // the list still has its old rows.
  if (!m_stats || curve.nRow < 0 || curve.nRow >= m_stats->GetItemCount()) return;
  m_stats->SetItemText(curve.nRow, 0, CurveLabel(curve, m_document && m_document->IsMetric()));
  const std::vector<std::string> texts = FormatCurveStats(curve);
  for (int column = 1; column <= 3; ++column)
    m_stats->SetItemText(curve.nRow, column, texts[static_cast<size_t>(column - 1)]);
}

void CFileView::ShowCurrentValues(const SSAMPLE& sample) {
  if (!m_stats) return;
  for (int row = 0; row < m_stats->GetItemCount(); ++row) {
    const auto* curve = reinterpret_cast<const SCURVEPARAMS*>(m_stats->GetItemData(row));
    if (curve == nullptr) continue;
    // Column 4 holds the value under the cursor; SetStatsRow fills columns 1 to 3, so the two
    // never overwrite each other.
    m_stats->SetItemText(row, 4, FormatCurrentValue(curve->nKind, sample));
  }
}

void CFileView::OnCurveChecked(int kind, int state) {
  if (!m_chart || kind < 0 || kind >= kCurveCount) return;
  m_chart->m_series[kind].m_visible = state ? TRUE : FALSE;
  m_chart->UpdateChart(TRUE);
}

// In snapshot mode pressing the button fixes the start, and each drag reports the range from there
// to the current index through the hook. Otherwise the values at the cursor go to the statistics
// list.
void CFileView::OnChartCursor(int index, int phase) {
  if (m_chart && m_chart->GetSnapshotMode()) {
    if (phase == kCursorDown) {
      m_nSnapshotStart = index;
    } else if (phase == kCursorDrag) {
      if (const SnapshotHook& hook = GetSnapshotHook()) hook(*this, m_nSnapshotStart, index);
    }
    return;
  }
  // An index outside the samples leaves the default sample, so the list does not keep showing the
  // last position.
  SSAMPLE sample;
  if (m_document && index >= 0 && index < m_document->GetSampleCount())
    m_document->GetSample(index, sample);
  ShowCurrentValues(sample);
}

bool CFileView::HandlesCommand(int id) const {
  if (!m_chart) return false;
  switch (id) {
    case ID_SHOW_LAPS:
    case ID_SNAPSHOT:
    case ID_TIME_IN_ZONES:
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_FILE_PRINT: return true;
    default: return false;
  }
}

bool CFileView::IsCommandEnabled(int id) const {
  // A command the view does not handle counts as disabled, which covers a view without a chart
  // too.
  if (!HandlesCommand(id)) return false;
  switch (id) {
    case ID_SHOW_LAPS: return m_document && m_document->GetLapCount() >= 1;
    case ID_ZOOM_IN: return m_zoom.CanZoomIn();
    case ID_ZOOM_OUT: return m_zoom.CanZoomOut();
    default: return true;
  }
}

bool CFileView::IsCommandChecked(int id) const {
  const int kind = CommandKind(id);
  return kind >= 0 && m_toggles[static_cast<size_t>(kind)];
}

void CFileView::UpdateCommandUI(wxUpdateUIEvent& event) const {
  event.Enable(IsCommandEnabled(event.GetId()));
  // Only the three tool window commands carry a tick, so the others are not given a check state.
  if (CommandKind(event.GetId()) >= 0) event.Check(IsCommandChecked(event.GetId()));
}

void CFileView::OnCommand(int id) {
  // The state is tested again here, so a command that arrives while disabled does nothing.
  if (!IsCommandEnabled(id)) return;
  switch (id) {
    case ID_SHOW_LAPS: OnShowLaps(); break;
    case ID_SNAPSHOT: OnSnapshot(); break;
    case ID_TIME_IN_ZONES: OnTimeInZones(); break;
    case ID_ZOOM_IN: OnZoomIn(); break;
    case ID_ZOOM_OUT: OnZoomOut(); break;
    default: break;
  }
}

void CFileView::OnZoomIn() {
  if (!m_chart || !m_zoom.CanZoomIn()) return;
  m_zoom.ZoomIn();
  ApplyZoom();
}

void CFileView::OnZoomOut() {
  if (!m_chart || !m_zoom.CanZoomOut()) return;
  m_zoom.ZoomOut();
  ApplyZoom();
}

void CFileView::ApplyZoom() {
  // The label step depends on the zoom, so it is set before SetZoom draws the chart.
  ApplyTimeLabels();
  // The scroll position first, unpainted: the zoom's update then draws the
  // chart once, at both.
  m_chart->CChartModel::SetScrollX(m_zoom.Position(), FALSE);
  m_chart->SetZoom(m_zoom.ZoomPercent(), 100, TRUE);
  ApplyScrollBar();
}

void CFileView::ApplyTimeLabels() {
  // The axis divides its step by the zoom (in whole times): the step given
  // is the readable one times that.
  const int zoom = std::max(m_zoom.ZoomPercent(), 100) / 100;
  // For example, at 200 % zoom is 2: a readable step of 300 seconds is given as 300 x 2 / 3600 =
  // 0.167 hours, and the axis halves it to 300 seconds again.
  m_chart->m_xAxis.m_step = ZoomedTimeStep(m_timeAxis, m_zoom.ZoomPercent()) * zoom / 3600.0;
  const bool seconds = TimeLabelsNeedSeconds(m_timeAxis, m_zoom.ZoomPercent());
  // Exactly one of the two label formats is on at a time.
  m_chart->m_xAxis.m_hmsLabels = seconds ? 1 : 0;
  m_chart->m_xAxis.m_hmLabels = seconds ? 0 : 1;
}

void CFileView::ComputeSnapshot(int index1, int index2) {
  IViewerToolWindow* window = m_windows[static_cast<size_t>(EToolWindow::Snapshot)];
  if (window == nullptr || m_document == nullptr) return;
  // The qualifier is needed because this method has the same name and would hide the free function
  // that does the calculation.
  window->SetSnapshot(viewer::ComputeSnapshot(*m_document, index1, index2));
}

void CFileView::OnShowLaps() { ToggleWindow(EToolWindow::Laps); }

void CFileView::OnSnapshot() { ToggleWindow(EToolWindow::Snapshot); }

void CFileView::OnTimeInZones() { ToggleWindow(EToolWindow::TimeInZones); }

// Flips the command's tick, then opens or closes the window to match. For the snapshot the chart's
// mode changes along with it, so that dragging selects a range only while the tick is set.
void CFileView::ToggleWindow(EToolWindow kind) {
  const auto k = static_cast<size_t>(kind);
  m_toggles[k] = !m_toggles[k];
  if (kind == EToolWindow::Snapshot && m_chart) m_chart->SetSnapshotMode(m_toggles[k] ? TRUE : FALSE);
  if (m_toggles[k])
    OpenWindow(kind);
  else
    CloseWindow(kind);
}

void CFileView::OpenWindow(EToolWindow kind) {
  const auto k = static_cast<size_t>(kind);
  if (m_windows[k] != nullptr) {
    m_windows[k]->BringForward();
    return;
  }
  const ToolWindowFactory& factory = GetToolWindowFactory();
  if (!factory) return;
  const std::string caption = m_document ? m_document->GetTitle() : std::string();
  // The user's own close: the window goes, the command is no longer ticked
  // and the next use opens it again.
  wxWeakRef<CFileView> self(this);
  // The callback may run after the view is gone, so it holds a weak reference and returns when
  // that is empty. Otherwise it clears the tick and the snapshot mode before CloseWindow, as
  // ToggleWindow would.
  IViewerToolWindow* window = factory(kind, *this, caption, [self, kind] {
    if (!self) return;
    const auto index = static_cast<size_t>(kind);
    self->m_toggles[index] = false;
    if (kind == EToolWindow::Snapshot && self->m_chart) self->m_chart->SetSnapshotMode(FALSE);
    self->CloseWindow(kind);
  });
  m_windows[k] = window;
  // While the tool windows are hidden a new one is only created; ShowToolWindows shows it later.
  if (window && m_toolWindowsShown) window->Show();
}

void CFileView::ShowToolWindows(bool shown) {
  if (shown == m_toolWindowsShown) return;
  // The flag is kept even when no window is open, because OpenWindow consults it.
  m_toolWindowsShown = shown;
  for (IViewerToolWindow* window : m_windows) {
    if (window == nullptr) continue;
    if (shown)
      window->Show();
    else
      window->Hide();
  }
}

void CFileView::CloseWindow(EToolWindow kind) {
  const auto k = static_cast<size_t>(kind);
  IViewerToolWindow* window = m_windows[k];
  if (window == nullptr) return;
  // Emptied first, so a second close during the destruction finds nothing to do.
  m_windows[k] = nullptr;
  window->StorePosition();
  window->Destroy();
}

}  // namespace viewer

// ---- printing ----------------------------------------------------------------

namespace viewer {

namespace {
// Character heights of 2.2 and 2.8 mm, in tenths of a point.
constexpr int kPrintSmallPoints10 = 62;
// 2.8 mm are 2.8 / 25.4 x 72 = 7.9 points, hence 79; 2.2 mm give 6.2 points and 62 the same way.
constexpr int kPrintLargePoints10 = 79;
}  // namespace

bool CFileView::OnFilePrint(bool prompt) {
  // Print Setup's paper and printer; what the dialog chose is kept for the
  // next job and the next Print Setup.
  GetPrintDialogData().SetPrintData(ViewerPrintData());
  GetPrintDialogData().SetMinPage(1);
  GetPrintDialogData().SetMaxPage(1);
  GetPrintDialogData().SetFromPage(1);
  GetPrintDialogData().SetToPage(1);
  const std::string title = m_document ? m_document->GetTitle() : std::string();
  const bool printed = PrintWithToolkit(*this, wxGetTopLevelParent(this), wxString::FromUTF8(title), prompt);
  // The printer and paper are taken over only after a successful print; a cancelled one leaves the
  // page setup as it was.
  if (printed) ViewerPrintData() = GetPrintDialogData().GetPrintData();
  return printed;
}

bool CFileView::OnPreparePrinting(CPrintInfo* pInfo) {
  if (pInfo == nullptr) return false;
  pInfo->SetMaxPage(1);
  // Printing needs both the document for the texts and the chart for the picture.
  return m_document != nullptr && m_chart != nullptr;
}

void CFileView::OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo*) {
  if (pDC == nullptr) return;
  m_printFont = pDC->CreatePointFont(kPrintSmallPoints10, "MS Sans Serif");
  m_printFontLarge = pDC->CreatePointFont(kPrintLargePoints10, "MS Sans Serif");
  // The bold font is derived from the large one, which must exist first.
  m_printFontBold = m_printFontLarge->Derive(FW_BOLD, false);
}

void CFileView::OnPrepareDC(CPrintCanvas*, CPrintInfo*) {}

void CFileView::OnEndPrinting(CPrintCanvas*, CPrintInfo*) {
  // With the fonts gone, OnPrint returns at once until OnBeginPrinting creates them again.
  m_printFont.reset();
  m_printFontLarge.reset();
  m_printFontBold.reset();
}

void CFileView::OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || m_document == nullptr || !m_printFontLarge) return;
  // Selected before anything is measured: the widths and heights passed to the layout hold only
  // for this font.
  const CPrintFont* oldFont = pDC->SelectFont(m_printFontLarge.get());
  const COLORREF oldColour = pDC->GetTextColor();

  SPrintPage page;
  page.name = m_document->GetNameText();
  page.date = m_document->GetDateText();
  page.time = m_document->GetTimeText();
  page.duration = m_document->GetDurationText();
  page.curves = m_curves;
  page.metric = m_document->IsMetric() != FALSE;
  page.shown.assign(kCurveCount, false);
  if (m_chart)
    for (int kind = 0; kind < kCurveCount; ++kind)
      page.shown[static_cast<size_t>(kind)] = m_chart->m_series[kind].m_visible != FALSE;
  // The row names are printed in the regular font, selected above.
  for (const SCURVEPARAMS& curve : page.curves)
    if (curve.nRow >= 0)
      page.labelWidth =
          std::max(page.labelWidth, pDC->GetTextExtent(CurveLabel(curve, page.metric)).cx);
  const PrintSize mm = pDC->GetPageSizeMM();
  const PrintRect draw = pInfo ? pInfo->m_rectDraw : pDC->GetDrawRect();
  // Page positions are tenths of a millimetre, so a page 190 mm wide is 1900.
  page.pageWidth = mm.cx * 10;
  page.drawBottom = draw.bottom;
  const PrintSize web = pDC->GetTextExtent(kViewerWebAddress);
  page.footerHeight = web.cy;
  page.webWidth = web.cx;
  // The web address is centred on the drawing area.
  const std::vector<SPrintOp> ops = LayoutPrintPage(page);
  // The operations are carried out in the order the layout gives them, and each text sets its own
  // font and colour, so none depends on the one before.
  for (const SPrintOp& op : ops) {
    if (op.kind == SPrintOp::EKind::Chart) {
      PrintChart(*pDC, op.x, op.y, op.cx, op.cy);
      continue;
    }
    pDC->SelectFont(op.font == EPrintFont::Bold ? m_printFontBold.get() : m_printFontLarge.get());
    pDC->SetTextColor(op.colour);
    int x = op.x;
    // The address is recognised by its text and its x replaced: in an area from 0 to 1900 a width
    // of 500 starts at 700.
    if (op.text == kViewerWebAddress) x = (draw.right - draw.left - web.cx) / 2;
    pDC->TextOut(x, op.y, op.text);
  }
  pDC->SetTextColor(oldColour);
  // The earlier font goes back in, so the canvas is not left with one that OnEndPrinting frees.
  pDC->SelectFont(oldFont);
}

// Draws the screen's own chart control into a rectangle on paper by changing the DC's scale and
// origin, then restores both and the chart's window layout.
void CFileView::PrintChart(CPrintCanvas& canvas, int x, int y, int cx, int cy) {
  wxDC* dc = canvas.GetDC();
  if (m_chart == nullptr || dc == nullptr) return;
  double oldScaleX = 1, oldScaleY = 1;
  dc->GetUserScale(&oldScaleX, &oldScaleY);
  const wxPoint oldOrigin = dc->GetDeviceOrigin();
  const wxPoint origin = dc->LogicalToDevice(0, 0);
  // Page units to the DC's logical units, through the canvas's mapping.
  auto* wxCanvas = dynamic_cast<CWxPrintCanvas*>(&canvas);
  if (wxCanvas == nullptr) return;
  const wxPoint topLeft = wxCanvas->ToDevice(x, y);
  // Page y is negative downwards, so the bottom edge is y - cy.
  const wxPoint bottomRight = wxCanvas->ToDevice(x + cx, y - cy);
  // For example, a rectangle 1600 units wide gives 1600 / 800 = 2, and a height of 600 gives 600 /
  // 400 = 1.5. The two differ, so the chart is stretched to fit.
  const double sx = static_cast<double>(bottomRight.x - topLeft.x) / kPrintChartWidth;
  const double sy = static_cast<double>(bottomRight.y - topLeft.y) / kPrintChartHeight;
  // The factors multiply the scale already set, so a scaled preview stays in proportion.
  dc->SetUserScale(oldScaleX * sx, oldScaleY * sy);
  dc->SetDeviceOrigin(origin.x + static_cast<int>(topLeft.x * oldScaleX),
                      origin.y + static_cast<int>(topLeft.y * oldScaleY));
  // The chart's own 800 x 400 space stretched over its rectangle on paper,
  // its lap band as high as the printer writes the lap numbers there.
  const SChartRect screenMargins = m_chart->m_margins;
  const SChartRect margins = LapBandMargins({30, 15, 30, 20}, m_chart->LapTextSize(*dc));
  // The margins go in before LayoutChart, which works out the plot area from them.
  m_chart->SetMargins(margins.left, margins.top, margins.right, margins.bottom);
  LayoutChart(wxSize(kPrintChartWidth, kPrintChartHeight));
  m_chart->ComputeChart();  // the curves' positions for that size, nothing redrawn
  {
    // The clipping lasts only for this block, so it is removed before the origin and scale change
    // back.
    CDcClipper clip(*dc, wxRect(0, 0, kPrintChartWidth, kPrintChartHeight));
    m_chart->DrawChart(*dc);
  }
  dc->SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
  dc->SetUserScale(oldScaleX, oldScaleY);
  // Back to the window, redrawn.
  m_chart->SetMargins(screenMargins.left, screenMargins.top, screenMargins.right, screenMargins.bottom);
  // LayoutChart with no argument takes the window's size again, which also gives the zoom its
  // screen width back.
  LayoutChart();
  m_chart->UpdateChart(TRUE);
}

}  // namespace viewer
