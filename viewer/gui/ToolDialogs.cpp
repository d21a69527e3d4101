/*
 * Builds the small windows a workout view opens beside its chart and draws the time-in-zones bars.
 * MakeViewerToolWindow picks the dialog class for a kind, gives it the document's data and returns
 * the dialog's handle, through which the view shows, hides, fills and destroys it. Constructors
 * create the controls and end with Finish, because the placement done in OnInitDialog needs the
 * fitted size. The user's ways of closing meet in EndByUser, which calls back into the view; the
 * view answers with DestroyByView, and m_ending keeps the two from running into each other. The
 * chart derives its layout from its fonts, texts and client size at each call, so painting and
 * measuring agree.
 */
#include "viewer/gui/ToolDialogs.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

#include "controls/ListCtrlEx.h"
#include "core/text/Colors.h"
#include "core/profile/TrainingZones.h"
#include "core/gui/DrawnTextRecording.h"
#include "core/gui/GdiCompat.h"
#include "devices/HrmFile.h"
#include "viewer/FileDoc.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"

namespace viewer {

// ---- the common window -----------------------------------------------------

CToolDialog::CToolDialog(UINT templateId, CFileView& view, const std::string& caption,
                         std::string section, std::function<void()> closedByUser, long style)
    : CDialogEx(templateId, &view, caption, style),
      m_section(std::move(section)),
      m_closedByUser(std::move(closedByUser)) {
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // The view decides: it stores the position and destroys the window.
    if (event.CanVeto()) event.Veto();
    EndByUser();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndByUser(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndByUser(); }, wxID_CANCEL);
  // The hook sees a key before the focused child does, so Enter closes the window even while the
  // list has the focus. Other keys are skipped on to their control.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
      EndByUser();
      return;
    }
    event.Skip();
  });
}

// Call it last in a constructor: the fit measures the children that the sizer holds by then, and
// the fitted size also becomes the window's least size.
void CToolDialog::Finish(wxSizer* body) {
  SetSizerAndFit(body);
}

bool CToolDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  PlaceAtOpening();
  return true;
}

namespace {

SScreenRect ToScreenRect(const wxRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

bool CToolDialog::Show(bool show) {
  // The corner is read before the base class hides the window. A second hide finds the window not
  // shown and leaves the remembered corner alone.
  if (!show && IsShown()) m_hiddenAt = GetPosition();
  return CDialogEx::Show(show);
}

void CToolDialog::PlaceAtOpening() {
  // Every show opens the window anew (the view hides its windows while
  // another view is active).
  if (m_hiddenAt) {
    // The toolkit reads a coordinate of -1 as "leave unchanged"; the flag makes it a real
    // position, which a window partly off the left or top edge, or on a display to the left, can
    // have.
    Move(*m_hiddenAt, wxSIZE_ALLOW_MINUS_ONE);
    return;
  }
  const SStoredPosition stored = LoadWindowPosition(m_section);
  if (stored.IsSet()) {
    Move(stored.x, stored.y, wxSIZE_ALLOW_MINUS_ONE);
    return;
  }
  // The view's other tool windows on show stay uncovered.
  wxWindow* view = GetParent();
  std::vector<SScreenRect> open;
  if (view != nullptr)
    for (wxWindow* sibling : view->GetChildren())
      if (sibling != this && dynamic_cast<CToolDialog*>(sibling) != nullptr && sibling->IsShown())
        open.push_back(ToScreenRect(sibling->GetScreenRect()));
  // The view decides the display while it is on show, otherwise this window does. A window that
  // lies on no display falls back to the first one, since wxDisplay needs a valid index.
  int display = wxDisplay::GetFromWindow(view != nullptr && view->IsShown() ? view : this);
  if (display == wxNOT_FOUND) display = 0;
  const wxRect work = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  // With no visible view to centre over, the work area takes its place.
  const wxRect over = view != nullptr && view->IsShown() ? view->GetScreenRect() : work;
  const wxSize size = GetSize();
  const SScreenRect place = PlaceToolWindow(ToScreenRect(over), ToScreenRect(work), size.x, size.y, open);
  Move(place.x, place.y, wxSIZE_ALLOW_MINUS_ONE);
}

void CToolDialog::StorePosition() {
  const wxPoint corner = GetScreenPosition();
  SaveWindowPosition(m_section, corner.x, corner.y);
}

// Runs once per close: a second key or button press during the callback returns at once. With a
// callback m_ending stays set, as the window is on its way out; without one it is cleared, so that
// the hidden window can be shown and closed again.
void CToolDialog::EndByUser() {
  if (m_ending) return;
  m_ending = true;
  // The view stores the position and destroys the window; without a view
  // the window only stores its position and hides.
  if (m_closedByUser) {
    // A copy is called because the view may reach DestroyByView from inside the callback, and that
    // clears m_closedByUser. Calling the member itself would destroy the function while it runs.
    std::function<void()> closed = m_closedByUser;
    closed();
  } else {
    StorePosition();
    Hide();
    m_ending = false;
  }
}

// The window lives on until the toolkit's idle time, so the callback is dropped and m_ending set
// first: a late key or close event then does not reach the view a second time.
void CToolDialog::DestroyByView() {
  m_closedByUser = nullptr;
  m_ending = true;
  Hide();
  Destroy();  // deferred: the toolkit deletes top-level windows when idle
}

// ---- laps ------------------------------------------------------------------

CLapsDlg::CLapsDlg(const std::vector<unsigned>& lapEndTimes,
                   const std::vector<CSampleSetStats>& lapStats, bool metric,
                   const SLapColumns& columns, CFileView& view, const std::string& caption,
                   std::function<void()> closedByUser)
    : CToolDialog(134, view, caption, "LapWnd", std::move(closedByUser),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_lapEndTimes(lapEndTimes),
      m_lapStats(lapStats),
      m_metric(metric),
      m_columns(columns) {
  m_list = new CListCtrlEx(this, kListId, wxDefaultPosition, wxSize(490, 160));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 7);
  sizer->Add(new wxStaticText(this, wxID_ANY,
                              "Heart Rate (HR), Speed and Cadence display average values."),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 7);
  Finish(sizer);
}

bool CLapsDlg::OnInitDialog() {
  CToolDialog::OnInitDialog();
  m_list->m_clrAltRow = kAltRowColor;
  m_list->m_nFillStyle = 1;
  // A first column without width is taken to mean that no columns exist yet. A repeated
  // initialisation so keeps the columns and only refills the rows.
  if (m_list->GetColumnWidth(0) == 0) {
    const std::vector<std::string> headings = LapHeadings(m_metric);
    for (int column = 0; column < static_cast<int>(headings.size()); ++column)
      m_list->InsertColumn(column, headings[static_cast<std::size_t>(column)],
                           column == 0 ? LVCFMT_LEFT : LVCFMT_CENTER, column == 0 ? 24 : column < 3 ? 70 : 60);
  }
  // Emptied first, or a repeated initialisation would list the laps twice.
  m_list->DeleteAllItems();
  for (std::size_t i = 0; i < m_lapStats.size(); ++i) AddLapRow(static_cast<int>(i));
  FitListToLaps();
  return true;
}

// Sizes the list from its content, then the window from the list. With a 24-pixel header, ten rows
// of 20 and a frame of 4, the height is 24 + 200 + 4 + 2 = 230; a work area 900 high would cap it
// at 600. An empty list is given the room of one row, and the width includes a scroll bar whether
// or not it is needed.
void CLapsDlg::FitListToLaps() {
  m_list->WidenColumnsToContent();
  const wxSize frame = m_list->GetSize() - m_list->GetClientSize();
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
  const int rows = std::max(m_list->GetItemCount(), 1);
  int display = wxDisplay::GetFromWindow(this);
  if (display == wxNOT_FOUND) display = 0;
  const int most = wxDisplay(static_cast<unsigned>(display)).GetClientArea().height * 2 / 3;
  const int height = std::min(m_list->GetHeaderHeight() + rows * m_list->GetRowHeight() + frame.y + 2, most);
  const wxSize best(m_list->GetTotalColumnWidth() + frame.x + scrollBar, height);
  // Opens showing it all; the user may make it lower down to a few rows,
  // never narrower than its columns.
  m_list->SetMinSize(best);
  // The sizer works from the list's least size at the moment of the call, so the opening size must
  // be set before that least size is lowered to 120, and the window's own minimum after it.
  SetClientSize(GetSizer()->ComputeFittingClientSize(this));
  m_list->SetMinSize(wxSize(best.x, std::min(best.y, 120)));
  SetMinClientSize(GetSizer()->ComputeFittingClientSize(this));
  Layout();
  // The base class placed the window at its size before the fit; the place is worked out again for
  // the new one.
  PlaceAtOpening();
}

void CLapsDlg::AddLapRow(int index) {
  const auto i = static_cast<std::size_t>(index);
  // A lap that has figures but no end time is formatted with an end of 0; the number of rows
  // follows m_lapStats alone.
  const unsigned end = i < m_lapEndTimes.size() ? m_lapEndTimes[i] : 0;
  const std::vector<std::string> cells = FormatLapRow(index, m_lapStats[i], end, m_columns);
  const int row = m_list->InsertItem(m_list->GetItemCount(), cells[0]);
  for (std::size_t column = 1; column < cells.size(); ++column)
    m_list->SetItemText(row, static_cast<int>(column), cells[column]);
}

// ---- snapshot --------------------------------------------------------------

CSnapshotDlg::CSnapshotDlg(CFileView& view, const std::string& caption,
                           std::function<void()> closedByUser)
    : CToolDialog(138, view, caption, "SnapshotWnd", std::move(closedByUser)) {
  auto* grid = new wxFlexGridSizer(2, 6, 12);
  const std::pair<const char*, int> rows[] = {{"Duration:", kDurationId}, {"Distance:", kDistanceId},
                                              {"Ascent:", kAscentId},     {"Min HR:", kMinHRId},
                                              {"Max HR:", kMaxHRId},      {"Avg HR:", kAvgHRId}};
  for (const auto& [label, id] : rows) {
    grid->Add(new wxStaticText(this, wxID_ANY, label));
    // The fixed width without automatic resizing keeps the layout steady when SetSnapshot puts in
    // longer or shorter texts. The id is how SetSnapshot and GetFigure find the control.
    grid->Add(new wxStaticText(this, id, "", wxDefaultPosition, wxSize(90, -1),
                               wxST_NO_AUTORESIZE));
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 10);
  Finish(sizer);
}

// An id that no child has gives an empty string.
std::string CSnapshotDlg::GetFigure(int id) const {
  const wxWindow* text = FindWindow(id);
  return text ? text->GetLabel().utf8_string() : std::string();
}

void CSnapshotDlg::SetSnapshot(const SSnapshotTexts& texts) {
  const std::pair<int, const std::string*> figures[] = {
      {kAscentId, &texts.ascent}, {kAvgHRId, &texts.avgHR},   {kDistanceId, &texts.distance},
      {kDurationId, &texts.duration}, {kMaxHRId, &texts.maxHR}, {kMinHRId, &texts.minHR}};
  for (const auto& [id, value] : figures)
    if (wxWindow* text = FindWindow(id)) text->SetLabel(wxString::FromUTF8(*value));
}

// ---- time in zones ---------------------------------------------------------

namespace {
constexpr int kLeastWidth = 300;  // the chart's designed width
constexpr int kLabelArea = 64;    // the designed room for the row texts
constexpr int kBarAreaLeft = 24;  // the bars' designed left edge
const char* const kCaption = "Training Zones";
constexpr UINT kLabelFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;
}  // namespace

CTimeInZoneChartCtrl::CTimeInZoneChartCtrl(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE) {
  m_labelFont = wxFont(wxFontInfo(8).FaceName(MapFaceName("Arial")));
  // Designed 11 pixels high; in points, so that it grows with the desktop's
  // font as the labels do (a pixel size stayed at a few pixels' letters).
  m_verticalFont = wxFont(wxFontInfo(11 * 72.0 / 96).FaceName(MapFaceName("Tahoma")));
  // wxAutoBufferedPaintDC requires this style: the background is not erased separately, so Draw
  // has to clear the whole client area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
  });
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
}

// Measures through the window rather than a paint DC, so the layout can be asked for outside
// painting, as SetData does.
wxSize CTimeInZoneChartCtrl::TextExtent(const wxString& text, const wxFont& font) const {
  int width = 0, height = 0;
  GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return {width, height};
}

// The zones are kept as a pointer and must outlive the chart, while the times are copied. Both are
// stored before measuring because the row texts and bounds come from them.
void CTimeInZoneChartCtrl::SetData(const CTrainingZones* zones, const STimeInZones& times) {
  m_zones = zones;
  m_times = times;
  // Room for the row texts, the caption and the numbers in a larger font
  // than the designed one; the caption's length in height.
  const int height = std::max(GetMinSize().y, TextExtent(kCaption, m_verticalFont).x + 8);
  // Only the room beyond the designed areas is added: a label area of 80 and bars starting at 90
  // give 300 + 16 + 66 = 382. The height does not shrink on a later call, as the old minimum
  // enters the maximum above.
  SetMinSize(wxSize(kLeastWidth + LabelAreaWidth() - kLabelArea + BarAreaLeft() - kBarAreaLeft, height));
  Refresh();
}

int CTimeInZoneChartCtrl::NumberLeft() const {
  return std::max(17, TextExtent(kCaption, m_verticalFont).y + 3);
}

// Numbers are measured in the label font and followed by a 6-pixel gap. BarAreaLeft builds on this
// edge, which itself builds on NumberLeft, so a change here shifts everything to the right of it.
int CTimeInZoneChartCtrl::BoundsLeft() const {
  const int count = m_zones ? m_zones->GetZoneCount() : 0;
  int widest = 0;
  for (int zone = 1; zone <= count; ++zone)
    widest = std::max(widest, TextExtent(wxString::Format("%d", zone), m_labelFont).x);
  return NumberLeft() + widest + 6;
}

std::string CTimeInZoneChartCtrl::BoundsText(int zone) const {
  const STRAININGZONE* z = m_zones ? m_zones->GetZoneByNumber(zone) : nullptr;
  return z ? FormatZoneBounds(z->nLow, z->nHigh) : std::string();
}

int CTimeInZoneChartCtrl::BarAreaLeft() const {
  const int count = m_zones ? m_zones->GetZoneCount() : 0;
  int widest = 0;
  for (int zone = 1; zone <= count; ++zone)
    widest = std::max(widest, TextExtent(wxString::FromUTF8(BoundsText(zone)), m_labelFont).x);
  return std::max(kBarAreaLeft, BoundsLeft() + widest + 4);
}

// A bar of 30 pixels puts the text 15 - 6 = 9 below the row's top. Text 14 high would sit at (30 -
// 14) / 2 = 8, and the smaller value wins, so a larger font stays centred instead of sinking.
int CTimeInZoneChartCtrl::LabelTop(int zone) const {
  const int bar = RowHeight() - 4;
  return RowTop(zone) + std::min(bar / 2 - 6, (bar - TextExtent("0", m_labelFont).y) / 2);
}

int CTimeInZoneChartCtrl::BarAreaRight() const { return GetClientSize().x - LabelAreaWidth(); }

// A widest text of 70 pixels takes 76; one of 50 stays at the designed 64. Draw uses the same
// 2-pixel gap when it places the text.
int CTimeInZoneChartCtrl::LabelAreaWidth() const {
  int widest = 0;
  const int count = m_zones ? m_zones->GetZoneCount() : 0;
  for (int zone = 1; zone <= count; ++zone) {
    int width = 0, height = 0;
    GetTextExtent(wxString::FromUTF8(RowText(zone)), &width, &height, nullptr, nullptr, &m_labelFont);
    widest = std::max(widest, width);
  }
  return std::max(kLabelArea, widest + 2 + 4);
}

// Whole pixels per row, the remainder being left over; without zones the result is 0 rather than a
// division by zero.
int CTimeInZoneChartCtrl::RowHeight() const {
  const int count = m_zones ? m_zones->GetZoneCount() : 0;
  return count > 0 ? GetClientSize().y / count : 0;
}

// Five zones in a client height of 170 have rows of 34: zone 5 starts at 4 and zone 1 at 4 + 4 *
// 34 = 140. The bar is 4 less than the row, so zone 1's ends at 170.
int CTimeInZoneChartCtrl::RowTop(int zone) const {
  const int count = m_zones ? m_zones->GetZoneCount() : 0;
  return 4 + (count - zone) * RowHeight();
}

// Shares are indexed by zone number, and a zone beyond them has no bar. A share of 0.25 in an area
// of 200 gives 50 pixels. The area is held at 0 or more for a control narrower than its texts.
int CTimeInZoneChartCtrl::BarWidth(int zone) const {
  const auto z = static_cast<std::size_t>(zone);
  if (z >= m_times.shares.size()) return 0;
  const int area = std::max(BarAreaRight() - BarAreaLeft(), 0);
  return static_cast<int>(std::lround(area * static_cast<double>(m_times.shares[z])));
}

std::string CTimeInZoneChartCtrl::RowText(int zone) const {
  const auto z = static_cast<std::size_t>(zone);
  if (z >= m_times.seconds.size()) return FormatZoneRow(0, 0);
  return FormatZoneRow(m_times.seconds[z], m_times.shares[z]);
}

void CTimeInZoneChartCtrl::Draw(wxDC& dc) {
  const wxSize client = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));

  // "Training Zones" turned to read upwards, centred vertically.
  dc.SetFont(m_verticalFont);
  const wxSize extent = dc.GetTextExtent(kCaption);
  // Text turned by 90 degrees runs upwards from its starting point, so that point is the caption's
  // lower end: 80 pixels of text in a height of 170 start at 125 and end at 45.
  dc.DrawRotatedText(kCaption, 0, (client.y + extent.x) / 2, 90);
  // Turned upwards: as wide as the text is high, as high as it is long.
  if (CDrawnTextRecording* recording = CDrawnTextRecording::Current())
    recording->NoteInked(dc, kCaption, wxRect(0, (client.y - extent.x) / 2, extent.y, extent.x), nullptr);

  // Without zones the chart shows just its caption.
  const int count = m_zones ? m_zones->GetZoneCount() : 0;
  if (count <= 0) return;
  const int h = RowHeight();
  const int b = h - 4;
  dc.SetFont(m_labelFont);
  for (int zone = count; zone >= 1; --zone) {
    const int top = RowTop(zone);
    const int labelY = LabelTop(zone);
    // The number left of the bars, the row's text right of them.
    const int textHeight = dc.GetFontMetrics().height;
    DrawText(dc, std::to_string(zone), wxRect(NumberLeft(), labelY, BoundsLeft() - NumberLeft(), textHeight),
             kLabelFormat);
    DrawText(dc, BoundsText(zone), wxRect(BoundsLeft(), labelY, BarAreaLeft() - BoundsLeft(), textHeight),
             kLabelFormat);
    const int width = BarWidth(zone);
    // Rows of 4 pixels or less leave no height for a bar; the texts are still drawn.
    if (width > 0 && b > 0) {
      const STRAININGZONE* z = m_zones->GetZoneByNumber(zone);
      const COLORREF color = z ? z->clrZone : 0;
      COLORREF dark = 0;
      GetBevelColors(color, nullptr, &dark);
      const wxRect bar(BarAreaLeft(), top, width, b);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(ToWxColour(color)));
      dc.DrawRectangle(bar);
      dc.SetPen(wxPen(ToWxColour(dark)));
      // DrawLine leaves out its end point, hence the + 1 to reach the bar's last column. The line
      // down the right edge stops one pixel short, where this one has already painted the corner.
      dc.DrawLine(bar.GetLeft(), bar.GetBottom(), bar.GetRight() + 1, bar.GetBottom());
      dc.DrawLine(bar.GetRight(), bar.GetTop(), bar.GetRight(), bar.GetBottom());
    }
    const int left = BarAreaRight() + 2;
    DrawText(dc, RowText(zone), wxRect(left, labelY, client.x - left, textHeight), kLabelFormat);
  }
}

CTimeInZonesDlg::CTimeInZonesDlg(const CFileDoc& document, CFileView& view,
                                 const std::string& caption, std::function<void()> closedByUser)
    : CToolDialog(139, view, caption, "TimeInZonesWnd", std::move(closedByUser)) {
  // Filled once, before the window opens.
  m_times = ComputeTimeInZones(document, ViewerState().Zones());
  m_chart = new CTimeInZoneChartCtrl(this, kChartId, wxSize(kLeastWidth, 170));
  // The chart points at the zones held by ViewerState, so that object has to stay in place while
  // the window exists.
  m_chart->SetData(&ViewerState().Zones(), m_times);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_chart, 1, wxEXPAND | wxALL, 7);
  Finish(sizer);
}

// ---- registration ----------------------------------------------------------

IViewerToolWindow* MakeViewerToolWindow(EToolWindow kind, CFileView& view,
                                        const std::string& caption,
                                        std::function<void()> closedByUser) {
  CFileDoc* document = view.GetDocument();
  if (document == nullptr) return nullptr;
  CToolDialog* dialog = nullptr;
  switch (kind) {
    case EToolWindow::Laps: {
      // Stand in for laps the document does not have, giving the references something to bind to.
      // The dialog copies the vectors, so it does not depend on the document's own afterwards.
      static const std::vector<unsigned> kNoEnds;
      static const std::vector<CSampleSetStats> kNoStats;
      const std::vector<unsigned>* ends = document->GetLapEndTimes();
      const std::vector<CSampleSetStats>* stats = document->GetLapStats();
      dialog = new CLapsDlg(ends ? *ends : kNoEnds, stats ? *stats : kNoStats, document->IsMetric() != FALSE,
                            LapColumnsOf(*document), view, caption, std::move(closedByUser));
      break;
    }
    case EToolWindow::Snapshot:
      dialog = new CSnapshotDlg(view, caption, std::move(closedByUser));
      break;
    case EToolWindow::TimeInZones:
      dialog = new CTimeInZonesDlg(*document, view, caption, std::move(closedByUser));
      break;
  }
  // The handle is a member of the dialog and goes with it; a caller must not use the pointer after
  // Destroy. A kind outside the cases gives null.
  return dialog ? dialog->GetHandle() : nullptr;
}

// Has to run before a view first asks for a tool window, as views find the factory and the hook
// only once they are set. The hook passes the range on unsorted, and the view computes the
// figures.
void RegisterViewerToolWindows() {
  SetToolWindowFactory(&MakeViewerToolWindow);
  SetSnapshotHook([](CFileView& view, int start, int end) { view.ComputeSnapshot(start, end); });
}

}  // namespace viewer
