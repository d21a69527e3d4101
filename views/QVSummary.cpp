/*
 * Builds the diary's dashboard from fixed layout rules, a pop-up chooser for the layouts and a
 * window that owns the chart panes. The free functions compute rectangles, ids and colours from
 * their arguments, so they work without a window. On creation the dashboard reads its layout and
 * charts from the current profile, makes the panes, places them and then refreshes. A refresh
 * first fills the shared record arrays for the load period and then has each visible pane compute
 * from them. Slot rectangles depend on the body and the layout, so they are recalculated before
 * controls are placed. The chooser answers with a queued event, and user choices go back to the
 * profile at once.
 */
#include "views/QVSummary.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <exception>

#include "controls/DrawnTexts.h"
#include "controls/NoBorderButton.h"
#include "core/text/Colors.h"
#include "core/text/DrawTextFlags.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/QuickViewHost.h"
#include "views/PrintHelper.h"
#include "views/ViewDrawing.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"

wxDEFINE_EVENT(EVT_SUMMARY_LAYOUT, wxCommandEvent);

namespace {

constexpr int kLayoutIcon = 412;
constexpr int kPaneButtonIcon = 367;
constexpr int kLayoutBitmap = 411;
constexpr int kMaximumLoadBuckets = 7;
constexpr int kPeriodButtonWidth = 220;
constexpr int kPaneButtonWidth = 16;
constexpr int kChooserCell = 60;
constexpr COLORREF kChooserSelection = RGB(0, 0, 255);
constexpr COLORREF kChooserErase = RGB(255, 255, 255);
constexpr const char* kLayoutSection = "Layout";
// Indexed like the profile's SummaryLayouts: entry 0 is the layout itself and entry slot + 1 is
// the chart of that slot, so slot 2 is stored under "SummaryLayout3".
constexpr const char* kLayoutNames[kSummarySlotCount + 1] = {
    "SummaryLayouts", "SummaryLayout1", "SummaryLayout2", "SummaryLayout3",
    "SummaryLayout4", "SummaryLayout5", "SummaryLayout6"};

// One runner shared by all dashboards. It starts empty, and OnPaneButton then uses the toolkit's
// popup.
CQVSummary::ChartMenuRunner& ChartMenuRunnerForTest() {
  static CQVSummary::ChartMenuRunner runner;
  return runner;
}

}  // namespace

// --- The rules without a window ------------------------------------------------

int ValidSummaryLayout(int stored) {
  return stored >= 1 && stored <= kSummarySlotCount ? stored : kSummaryDefaultLayout;
}

int ValidSummaryChart(int stored) {
  return stored >= kSummaryChartNone && stored <= kSummaryChartLast ? stored : kSummaryChartNone;
}

// Neighbouring slots are kept 6 pixels apart by moving each inner edge 3 pixels away from its
// dividing line. Slots that the layout doesn't fill keep their value-initialised empty rectangle,
// which DrawPaneFrame skips.
std::array<wxRect, kSummarySlotCount> CalcSummarySlotRects(const wxRect& body, int layout) {
  std::array<wxRect, kSummarySlotCount> slots{};
  const int left = body.x, top = body.y, right = RectRight(body), bottom = RectBottom(body);
  const int height = bottom - top;
  // With left 0 and right 400 the middle is 200, so the two columns run from 0 to 197 and from 203
  // to 400.
  const int middle = left + (right - left) / 2;
  // The three row bands and the two columns.
  const int rowTop[3] = {top, top + height / 3 + 3, top + (2 * height) / 3 + 3};
  // With top 0 and height 300 the rows are 0 to 97, 103 to 197 and 203 to 300. The last row ends
  // at the bottom itself, so it takes up whatever the division by three leaves over.
  const int rowBottom[3] = {top + height / 3 - 3, top + (2 * height) / 3 - 3, bottom};
  auto band = [&](int row) { return RectLTRB(left, rowTop[row], right, rowBottom[row]); };
  auto half = [&](int row, int column) {
    return column == 0 ? RectLTRB(left, rowTop[row], middle - 3, rowBottom[row])
                       : RectLTRB(middle + 3, rowTop[row], right, rowBottom[row]);
  };
  // The number is made valid first, so an unknown layout is drawn as the default one and the
  // default branch below is reached by layout 6 alone.
  switch (ValidSummaryLayout(layout)) {
    case 1:
      slots[0] = RectLTRB(left, top, right, bottom);
      break;
    case 2:
      slots[0] = RectLTRB(left, top, right, top + height / 2 - 3);
      slots[1] = RectLTRB(left, top + height / 2 + 3, right, bottom);
      break;
    case 3:
      for (int row = 0; row < 3; ++row) slots[static_cast<std::size_t>(row)] = band(row);
      break;
    case 4:
      slots[0] = half(0, 0);
      slots[1] = half(0, 1);
      slots[2] = band(1);
      slots[3] = band(2);
      break;
    case 5:
      slots[0] = half(0, 0);
      slots[1] = half(0, 1);
      slots[2] = half(1, 0);
      slots[3] = half(1, 1);
      slots[4] = band(2);
      break;
    default:
      // Slots run row by row: slot 3 is row 1, right column, and slot 5 is row 2, right column.
      for (int slot = 0; slot < kSummarySlotCount; ++slot)
        slots[static_cast<std::size_t>(slot)] = half(slot / 2, slot % 2);
      break;
  }
  return slots;
}

wxRect SummaryPaneRect(const wxRect& slot, bool fillsFrame, int titleBand) {
  const int left = slot.x, top = slot.y, right = RectRight(slot), bottom = RectBottom(slot);
  // With a band of 18, a slot from y 0 to 100 gives a filling pane y 18 to 100, and any other pane
  // y 19 to 96.
  if (fillsFrame) return RectLTRB(left, top + titleBand, right, bottom);
  return RectLTRB(left + 4, top + titleBand + 1, right - 4, bottom - 4);
}

wxRect SummaryPaneButtonRect(const wxRect& slot, int titleBand) {
  return wxRect(slot.x + 1, slot.y, kPaneButtonWidth, titleBand);
}

wxRect SummaryPeriodButtonRect(const wxRect& header) {
  // For a header at x 0 and 800 wide the centre is 400, and the button runs from 290 to 510.
  const int centre = header.x + header.width / 2;
  return RectLTRB(centre - kPeriodButtonWidth / 2, header.y + 2, centre + kPeriodButtonWidth / 2,
                  RectBottom(header) - 1);
}

wxRect SummaryLayoutButtonRect(const wxRect& header) {
  return RectLTRB(header.x + 2, header.y + 2, header.x + 25, RectBottom(header) - 1);
}

// The result sets what is read from the database, while the user's own period stays unchanged in
// m_period. Panes can ask the host for either one.
CPeriod MakeSummaryLoadPeriod(const CPeriod& period) {
  CPeriod load = period;
  if (load.type == kPeriodCustom) return load;
  try {
    AlignPeriodToUnit(load, kMaximumLoadBuckets);
  } catch (const std::exception& e) {
    // Dates the calendar cannot hold: the period is read as it stands.
    g_traceLog.Trace("CQVSummary: the period could not be widened: %s\r\n", e.what());
    // The alignment works on load in place and may have changed part of it before throwing, so the
    // whole copy is restored.
    load = period;
  }
  return load;
}

COLORREF SummaryPaneButtonNormalColor(COLORREF band) {
  float hue = 0, saturation = 0, lightness = 0;
  RGBToHLS(band, hue, saturation, lightness);
  // Hue and saturation are kept, so the button stays a darker tone of its band. A lightness of 0.5
  // becomes 0.3125, and 0.1 stops at 0.
  return HLSToRGB(hue, saturation, std::max(0.0f, lightness - 0.1875f));
}

COLORREF SummaryPaneButtonHotColor(COLORREF hotFrom, COLORREF hotTo) {
  // Integer division rounds down: channels 255 and 0 give 127.
  return RGB((GetRValue(hotFrom) + GetRValue(hotTo)) / 2, (GetGValue(hotFrom) + GetGValue(hotTo)) / 2,
             (GetBValue(hotFrom) + GetBValue(hotTo)) / 2);
}

std::unique_ptr<wxMenu> BuildSummaryChartMenu(int currentChart) {
  auto menu = std::make_unique<wxMenu>();
  auto add = [currentChart](wxMenu& to, int chart, const char* text) {
    // OnCreate's menu handler subtracts the same base to get the chart back, so each chart offered
    // here must stay within kIdFirstChartCommand and kIdLastChartCommand.
    const int id = CQVSummary::kIdFirstChartCommand + chart;
    // Only the current chart becomes a check item. An empty slot has chart -1, which matches no
    // entry, so nothing is checked.
    if (chart == currentChart) {
      to.AppendCheckItem(id, text);
      to.Check(id, true);
    } else {
      to.Append(id, text);
    }
  };
  add(*menu, kSummaryChartDiet, "Diet Summary");
  add(*menu, kSummaryChartWeight, "Weight");
  // The submenus are made with plain new because AppendSubMenu hands them to the parent menu,
  // which deletes them.
  auto* calories = new wxMenu;
  add(*calories, kSummaryChartEnergySummary, "Daily Calorie Summary");
  add(*calories, kSummaryChartEnergyBreakdown, "Daily Calorie Breakdown");
  add(*calories, kSummaryChartEnergyBalance, "Calorie Balance");
  add(*calories, kSummaryChartCaloriesNet, "Net Calories");
  menu->AppendSubMenu(calories, "Calories");
  auto* food = new wxMenu;
  add(*food, kSummaryChartPoints, "Points");
  menu->AppendSubMenu(food, "Food");
  auto* workouts = new wxMenu;
  add(*workouts, kSummaryChartWorkout, "Workout Summary");
  add(*workouts, kSummaryChartDuration, "Workout Duration");
  add(*workouts, kSummaryChartWorkoutCount, "Workout Count");
  add(*workouts, kSummaryChartDistance, "Workout Distance");
  add(*workouts, kSummaryChartWeightLifted, "Weight Lifted");
  menu->AppendSubMenu(workouts, "Workouts");
  return menu;
}

wxRect SummaryLayoutCell(int layout) {
  const int n = std::clamp(layout, 1, kSummarySlotCount);
  // Three cells to a row at a pitch of 70 pixels: layout 5 lies at x 80, y 80. SummaryLayoutAt has
  // the same positions written out, so the two must change together.
  return wxRect(10 + ((n - 1) % 3) * 70, n <= 3 ? 10 : 80, kChooserCell, kChooserCell);
}

int SummaryLayoutAt(const wxPoint& point, const wxSize& client) {
  // While the chooser holds the capture, it also gets clicks made outside its area. Those return
  // -1, which closes it without a change.
  if (point.x < 0 || point.y < 0 || point.x >= client.x || point.y >= client.y) return -1;
  int layout = -1;
  if (point.x >= 10 && point.x <= 70) {
    layout = 1;
  } else if (point.x >= 80 && point.x <= 140) {
    layout = 2;
  } else if (point.x >= 150 && point.x <= 210) {
    layout = 3;
  }
  if (layout == -1) return -1;
  // The column gives layouts 1 to 3 and the lower row adds 3: a click at (100, 100) is in column 2
  // and chooses layout 5.
  if (point.y >= 80 && point.y <= 140) layout += 3;
  return layout;
}

// The layouts form a grid of three columns and two rows, and the selection stops at the edges
// instead of wrapping. From 5, Left gives 4 and Up gives 2, while Right from 3 stays at 3. The
// selection passed in must already be 1 to 6, which OnKey sees to by clamping.
int MoveSummaryLayoutSelection(int selection, int keyCode) {
  switch (keyCode) {
    case WXK_LEFT:
      return selection == 1 || selection == 4 ? selection : selection - 1;
    case WXK_RIGHT:
      return selection == 3 || selection == 6 ? selection : selection + 1;
    case WXK_UP:
      return selection >= 4 ? selection - 3 : selection;
    case WXK_DOWN:
      return selection <= 3 ? selection + 3 : selection;
    default:
      return selection;
  }
}

// --- The layout chooser ------------------------------------------------------------

CQVLayoutWnd::CQVLayoutWnd(wxWindow* owner, const wxPoint& position, int selection)
    : wxWindow(owner, kId, position, wxSize(kWidth, kHeight), wxBORDER_SIMPLE | wxWANTS_CHARS),
      m_owner(owner),
      m_selection(selection) {
  // All painting happens in the paint handler, so the system must not erase the background first;
  // wxWidgets asks for this style in that case.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw(dc);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    RunTracingExceptions("CQVLayoutWnd::OnLButtonDown", [&] { OnLeftDown(event.GetPosition()); });
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    bool handled = false;
    RunTracingExceptions("CQVLayoutWnd::OnKeyDown", [&] { handled = OnKey(event.GetKeyCode()); });
    // Keys the chooser doesn't use go on to the default handling.
    if (!handled) event.Skip();
  });
  // GTK can take the capture away; the chooser must not stay open without it.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Answer(-1); });
  SetFocus();
  // The capture brings clicks elsewhere to this window too, which is how a click outside can
  // dismiss it.
  CaptureMouse();
}

CQVLayoutWnd::~CQVLayoutWnd() {
  // The chooser can be destroyed before it has answered, as when the dashboard closes with it
  // open, and a window must not go away while it holds the capture.
  if (HasCapture()) ReleaseMouse();
}

void CQVLayoutWnd::Draw(wxDC& dc) {
  CAliasingOff aliasing(dc);
  const wxSize client = GetClientSize();
  FillGradientRect(GetThemeColor(kThemeColorWindow), GetThemeColor(kThemeColorLightCaption),
                   wxRect(0, 0, client.x, client.y), dc, GRADIENT_FILL_RECT_V);
  const wxBitmap pictures = LoadBitmapResource(kLayoutBitmap);
  if (pictures.IsOk()) DrawTransparentBitmap(pictures, dc, wxPoint(0, 0));
  // The selection came from the owner unchecked, so it is brought into 1 to 6 before a cell is
  // framed. The frame comes last, or the pictures would cover it.
  m_selection = std::clamp(m_selection, 1, kSummarySlotCount);
  DrawSelectionFrame(dc, m_selection, true);
}

void CQVLayoutWnd::DrawSelectionFrame(wxDC& dc, int layout, bool selected) {
  // Layout 1's cell at (10, 10), 60 pixels square, gets a frame at (5, 5), 70 pixels square. It
  // ends just where the frame of layout 2 begins, so neighbouring frames don't overlap.
  const wxRect frame = SummaryLayoutCell(layout).Inflate(5);
  DrawRectangle(dc, frame, wxPen(ToWxColour(selected ? kChooserSelection : kChooserErase), 1),
                *wxTRANSPARENT_BRUSH);
}

// A click between two columns, such as x 75, yields -1 and so cancels.
void CQVLayoutWnd::OnLeftDown(const wxPoint& point) { Answer(SummaryLayoutAt(point, GetClientSize())); }

bool CQVLayoutWnd::OnKey(int keyCode) {
  switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      Answer(m_selection);
      return true;
    case WXK_ESCAPE:
      Answer(-1);
      return true;
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
      // Arrow keys move only the frame. The dashboard learns of the choice when Enter sends it.
      m_selection = MoveSummaryLayoutSelection(std::clamp(m_selection, 1, kSummarySlotCount), keyCode);
      wxWindow::Refresh(false);
      return true;
    default:
      return false;
  }
}

void CQVLayoutWnd::Answer(int layout) {
  // One answer only: a capture lost after a click must not cancel it.
  if (m_answered) return;
  // Set before the capture is released and never cleared, so a later click, key or capture event
  // stops at the check above.
  m_answered = true;
  // After a lost capture there may be nothing left to release, hence the test.
  if (HasCapture()) ReleaseMouse();
  // wxQueueEvent takes ownership of the event, so it isn't deleted here. The event object lets
  // OnLayoutEvent check that the answer comes from the chooser now open.
  auto* event = new wxCommandEvent(EVT_SUMMARY_LAYOUT, kId);
  event->SetInt(layout);
  event->SetEventObject(this);
  // Queued: the owner destroys the chooser, which must not happen inside
  // the chooser's own handler.
  wxQueueEvent(m_owner, event);
}

// --- The dashboard -----------------------------------------------------------------

CQVSummary::CQVSummary(CZynDoc* document) : CQVBaseWnd(document, kQVKindSummary) {
  m_period.type = g_currentProfile.PeriodTrainingSummary;
  if (!m_period.Compute()) {
    // A type the chooser does not know: the default "Past 30 days".
    m_period.type = kPeriodPast30Days;
    m_period.Compute();
  }
  // Both periods start out equal; the first LoadPeriodRecords, run by the refresh at the end of
  // OnCreate, widens this one.
  m_loadPeriod = m_period;
  m_meals.reserve(8);
  m_workouts.reserve(8);
  m_healthRecords.reserve(8);
}

// Child windows left to the base class destructor would outlive this class's members, so the panes
// and an open chooser are destroyed here by hand.
CQVSummary::~CQVSummary() {
  // The panes read this window's arrays: they go before the arrays do.
  DeletePanes();
  if (m_layoutWnd) {
    m_layoutWnd->Destroy();
    m_layoutWnd = nullptr;
  }
}

void CQVSummary::DeletePanes() {
  for (CQVSummaryChartWnd*& pane : m_panes) {
    if (!pane) continue;
    pane->Destroy();
    pane = nullptr;
  }
}

void CQVSummary::SetChartMenuRunnerForTest(ChartMenuRunner runner) {
  ChartMenuRunnerForTest() = std::move(runner);
}

// Null means either a slot number out of range or a slot without a chart, so callers must test the
// result.
CQVSummaryChartWnd* CQVSummary::GetPane(int slot) const {
  return slot >= 0 && slot < kSummarySlotCount ? m_panes[static_cast<std::size_t>(slot)] : nullptr;
}

CNoBorderButton* CQVSummary::GetPaneButton(int slot) const {
  return slot >= 0 && slot < kSummarySlotCount ? m_paneButtons[static_cast<std::size_t>(slot)]
                                               : nullptr;
}

int CQVSummary::GetSlotChart(int slot) const {
  if (slot < 0 || slot >= kSummarySlotCount) return kSummaryChartNone;
  // Read from the profile on each call and checked there, so there is no second copy of the chart
  // ids to keep in step.
  return ValidSummaryChart(g_currentProfile.SummaryLayouts[static_cast<std::size_t>(slot) + 1]);
}

CQVSummaryChartWnd* CQVSummary::CreatePane(int chartId, wxWindow* parent, int controlId) {
  // The leading :: selects the free function; without it the method would call itself.
  return ::CreatePane(ValidSummaryChart(chartId), parent, controlId);
}

// The base window must exist before child controls can be made. After that the order counts:
// header layout, buttons, event handlers, panes, then colours, rectangles, placement and the first
// refresh, which needs the panes in place to fill them.
bool CQVSummary::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  m_fontSmall = wxFont(wxFontInfo(8).FaceName(MapFaceName("Arial")));
  LogFont bold = GetLogFont(GetTextFont());
  bold.height = -11;
  bold.weight = FW_BOLD;
  m_fontBold = CreateFontIndirect(bold);

  RecalcHeaderLayout();
  m_rcLayoutButton = SummaryLayoutButtonRect(m_rcHeader);
  m_rcPeriodButton = SummaryPeriodButtonRect(m_rcHeader);
  m_layoutButton = new CNoBorderButton(wxString(), 0, m_rcLayoutButton, this, kIdLayoutButton);
  m_layoutButton->SetFont(GetTextFont());
  m_layoutButton->m_hIcon = LoadIconResource(kLayoutIcon, wxSize(16, 16));
  m_layoutButton->m_iconWidth = 16;
  m_layoutButton->m_iconHeight = 16;
  m_periodButton = new CNoBorderButton(ToWx(m_period.caption), 0, m_rcPeriodButton, this,
                                       kIdPeriodButton);
  m_periodButton->SetFont(GetTitleFont());
  const wxBitmap arrow = LoadIconResource(kPaneButtonIcon, wxSize(7, 4));
  // All six buttons are made at once and hidden, whatever the layout. PlaceControls later gives
  // them their real size and shows those in use, so a layout change never has to create one.
  for (int slot = 0; slot < kSummarySlotCount; ++slot) {
    auto* button = new CNoBorderButton(wxString(), 0, wxRect(0, 0, kPaneButtonWidth, kTitleBandHeight),
                                       this, kIdFirstPaneButton + slot);
    button->m_hIcon = arrow;
    button->m_iconWidth = 7;
    button->m_iconHeight = 4;
    button->Hide();
    m_paneButtons[static_cast<std::size_t>(slot)] = button;
  }
  // Only the buttons' clicks are commands here: the panes and their
  // controls send events of other kinds under colliding ids.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    const wxObject* source = event.GetEventObject();
    if (source == m_layoutButton) {
      RunTracingExceptions("CQVSummary::OnLayoutButton", [this] { OnLayoutButton(); });
    } else if (source == m_periodButton) {
      RunTracingExceptions("CQVSummary::OnPeriodButton", [this] { OnPeriodButton(); });
    } else {
      const auto it = std::find(m_paneButtons.begin(), m_paneButtons.end(), source);
      if (it == m_paneButtons.end()) {
        event.Skip();
        return;
      }
      // The position in the array is the slot number: the fourth button gives slot 3.
      const int slot = static_cast<int>(it - m_paneButtons.begin());
      RunTracingExceptions("CQVSummary::OnPaneButton", [this, slot] { OnPaneButton(slot); });
    }
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    // Only the chart menu's choices.
    if (!dynamic_cast<wxMenu*>(event.GetEventObject())) {
      event.Skip();
      return;
    }
    // Command 306 becomes chart 6.
    const int chart = event.GetId() - kIdFirstChartCommand;
    RunTracingExceptions("CQVSummary::OnChartChosen", [this, chart] { OnChartChosen(chart); });
  }, kIdFirstChartCommand, kIdLastChartCommand);
  Bind(EVT_SUMMARY_LAYOUT, &CQVSummary::OnLayoutEvent, this);
  Bind(wxEVT_SIZE, &CQVSummary::OnSizeEvent, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });

  // The layout number is also the number of visible slots: layout 4 fills slots 0 to 3. Code that
  // loops up to m_layoutCount relies on this.
  m_layoutCount = ValidSummaryLayout(g_currentProfile.SummaryLayouts[0]);
  for (int slot = 0; slot < m_layoutCount; ++slot)
    m_panes[static_cast<std::size_t>(slot)] = CreatePane(GetSlotChart(slot), this, kIdFirstPane + slot);
  ApplyColors();
  RecalcSlotRects();
  PlaceControls();
  Refresh();
  return true;
}

// Must run after each change of m_rcBody or m_layoutCount and before PlaceControls, which reads
// the result.
void CQVSummary::RecalcSlotRects() { m_slotRects = CalcSummarySlotRects(m_rcBody, m_layoutCount); }

void CQVSummary::PlacePane(int slot) {
  CQVSummaryChartWnd* pane = GetPane(slot);
  if (!pane) return;
  wxRect rect = SummaryPaneRect(GetSlotRect(slot), pane->FillsFrame(), GetTitleBandHeight());
  // A view smaller than its header and frames leaves no room: no negative sizes.
  rect.width = std::max(rect.width, 0);
  rect.height = std::max(rect.height, 0);
  pane->SetSize(rect);
  pane->Show();
}

// Slots beyond the layout have their button and pane hidden but not destroyed, so a pane is still
// there when a larger layout shows its slot again.
void CQVSummary::PlaceControls() {
  m_rcLayoutButton = SummaryLayoutButtonRect(m_rcHeader);
  m_rcPeriodButton = SummaryPeriodButtonRect(m_rcHeader);
  if (m_layoutButton) m_layoutButton->SetSize(m_rcLayoutButton);
  if (m_periodButton) m_periodButton->SetSize(m_rcPeriodButton);
  for (int slot = 0; slot < kSummarySlotCount; ++slot) {
    CNoBorderButton* button = GetPaneButton(slot);
    CQVSummaryChartWnd* pane = GetPane(slot);
    if (slot < m_layoutCount) {
      if (button) {
        button->SetSize(SummaryPaneButtonRect(GetSlotRect(slot), GetTitleBandHeight()));
        button->Show();
      }
      PlacePane(slot);
    } else {
      if (button) button->Hide();
      if (pane) pane->Hide();
    }
  }
}

void CQVSummary::OnSizeEvent(wxSizeEvent& event) {
  // The base class goes first, because the slot and button rectangles below are taken from its
  // body and header.
  CQVBaseWnd::OnSize(event);
  RecalcSlotRects();
  PlaceControls();
  Repaint();
}

void CQVSummary::Refresh() {
  CWaitCursorGuard wait;
  // Must come before the panes' refresh, since they compute from the arrays it fills. Hidden panes
  // are left out and catch up in OnLayoutChosen when they come into view.
  LoadPeriodRecords();
  for (int slot = 0; slot < m_layoutCount; ++slot)
    if (CQVSummaryChartWnd* pane = GetPane(slot)) pane->Refresh();
  if (IsCreated()) Repaint();
}

void CQVSummary::ApplyColors() {
  for (CNoBorderButton* button : {m_layoutButton, m_periodButton})
    if (button) ApplyViewHeaderColors(*button);
  const COLORREF normal = SummaryPaneButtonNormalColor(GetThemeColor(kThemeColorTitleBand));
  const COLORREF hot = SummaryPaneButtonHotColor(GetThemeColor(3006), GetThemeColor(3007));
  for (CNoBorderButton* button : m_paneButtons) {
    if (!button) continue;
    button->SetBaseColors(normal, hot);
    button->Refresh(false);
  }
  if (IsCreated()) Repaint();
}

// Replaces the contents of all three arrays. Each walk starts at the first record from the load
// period's start and ends at the first one past its end, so it counts on records coming in date
// order.
void CQVSummary::LoadPeriodRecords() {
  ++m_loadCount;
  m_loadPeriod = MakeSummaryLoadPeriod(m_period);
  // Cleared before the document is tested, so without a document the panes find empty arrays and
  // not the previous records.
  m_meals.clear();
  m_workouts.clear();
  m_healthRecords.clear();
  CZynDoc* doc = GetDocument();
  if (!doc) return;
  const CTime& from = m_loadPeriod.from;
  const CTime& to = m_loadPeriod.to;

  // The period's rows in one read transaction, the meals' items in one walk.
  CReadTransaction reads(doc->m_Database);
  CMeal meal;
  for (BOOL found = doc->m_MealRS.FindFirstMealFromDay(from, meal); found && meal.Date <= to;
       found = doc->m_MealRS.ReadMealByDateNext(meal))
    m_meals.push_back(meal);
  doc->m_MealRS.Close();
  // Each meal's totals once per read, so that no pane reads the items again.
  CMeal::ComputeTotalsOfMeals(m_meals, doc->m_MealItemRS);

  // Every pane counts, sums or averages the workouts: only those that
  // happened, so a run planned for later today is not yet in them.
  const CTime now = CTime::GetCurrentTime();
  CWorkout workout;
  // The first workout still to come ends the walk, as those after it are later still. The activity
  // filter is tested in the body instead, so a filtered-out workout is passed over without ending
  // the walk.
  for (BOOL found = doc->m_WorkoutRS.FindFirstWorkoutFromDay(from, workout);
       found && workout.Date <= to && HasWorkoutHappened(workout.Date, now);
       found = doc->m_WorkoutRS.ReadWorkoutByDateNext(workout))
    if (doc->IsActivityInFilter(workout.Activity)) m_workouts.push_back(workout);
  doc->m_WorkoutRS.Close();

  CHealth health;
  for (BOOL found = doc->m_HealthRS.FindFirstHealthFromDay(from, health); found && health.Date <= to;
       found = doc->m_HealthRS.ReadHealthByDateNext(health))
    m_healthRecords.push_back(health);
  doc->m_HealthRS.Close();
}

// Draws only frames, bands and titles; the charts are child windows lying on top.
void CQVSummary::DrawView(wxDC& dc) {
  for (int slot = 0; slot < m_layoutCount; ++slot) DrawPaneFrame(dc, slot);
}

void CQVSummary::DrawPaneFrame(wxDC& dc, int slot) {
  // GetSlotRect indexes without a check, so the range is tested first.
  if (slot < 0 || slot >= kSummarySlotCount) return;
  const wxRect& rect = GetSlotRect(slot);
  if (rect.IsEmpty()) return;
  CAliasingOff aliasing(dc);
  // The white inside, the frame one pixel outside and the shadow.
  FillSolidRect(dc, rect, RGB(255, 255, 255));
  DrawViewFrame(dc, rect);
  // The title band: a lighter upper half over a darker lower half.
  const COLORREF band = GetThemeColor(kThemeColorTitleBand);
  const int bandHeight = GetTitleBandHeight();
  const int half = bandHeight / 2;
  const wxRect upper(rect.x, rect.y, rect.width, half);
  // The lower part takes the odd pixel: a band of 19 splits into 9 and 10, leaving no gap.
  const wxRect lower(rect.x, rect.y + half, rect.width, bandHeight - half);
  FillGradientRect(band, GetLighterShade(band, 64), upper, dc, GRADIENT_FILL_RECT_V);
  FillGradientRect(GetLighterShade(band, 24), GetDarkerShade(band, 16), lower, dc,
                   GRADIENT_FILL_RECT_V);
  // The pane button is a child window: the toolkit draws it over the band
  // after this paint. Refreshing it from here would invalidate the band again
  // and repaint the view without end.
  CQVSummaryChartWnd* pane = GetPane(slot);
  // An empty slot still gets its frame and band, only no title; its button remains the way to
  // choose a chart.
  if (!pane) return;
  dc.SetFont(GetTextFontBold());
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorTitleText)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The title starts 18 pixels in, clear of the pane button, which covers pixels 1 to 16.
  const wxRect text = RectLTRB(rect.x + kTitleBandHeight, rect.y + 1, RectRight(rect) - 2,
                               rect.y + bandHeight - 1);
  DrawText(dc, pane->GetTitle(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

int CQVSummary::GetTitleBandHeight() const {
  int width = 0, height = 0;
  // "Ay" has a capital and a descender, so it measures the full text height. A height of 20 gives
  // a band of 22, while 15 stays at the least height of 18.
  GetTextExtent(wxS("Ay"), &width, &height, nullptr, nullptr, &GetTextFontBold());
  return std::max(kTitleBandHeight, height + 2);
}

// --- Commands ---------------------------------------------------------------------

void CQVSummary::OnLayoutButton() {
  if (m_layoutWnd) return;  // already open
  m_layoutWnd = new CQVLayoutWnd(this, wxPoint(m_rcLayoutButton.x, RectBottom(m_rcLayoutButton)),
                                 m_layoutCount);
}

void CQVSummary::OnLayoutEvent(wxCommandEvent& event) {
  // Drops an answer that was still queued when its chooser had already been closed or replaced.
  if (!m_layoutWnd || event.GetEventObject() != m_layoutWnd) return;
  OnLayoutChosen(event.GetInt());
}

// A cancel (-1) skips the change of layout but still closes the chooser below.
void CQVSummary::OnLayoutChosen(int layout) {
  if (layout != -1) {
    const int count = ValidSummaryLayout(layout);
    const int oldCount = m_layoutCount;
    m_layoutCount = count;
    g_currentProfile.SummaryLayouts[0] = count;
    StoreProfileValue(kLayoutSection, kLayoutNames[0], count);
    // A slot that comes into view with a stored chart but without its pane
    // (the view started with fewer slots) gets it now.
    for (int slot = oldCount; slot < count; ++slot) {
      auto& pane = m_panes[static_cast<std::size_t>(slot)];
      if (!pane) pane = CreatePane(GetSlotChart(slot), this, kIdFirstPane + slot);
    }
    RecalcSlotRects();
    PlaceControls();
    // Panes that were hidden missed any refresh in the meantime. They recompute from the arrays
    // already loaded, without reading the database again.
    for (int slot = oldCount; slot < count; ++slot)
      if (CQVSummaryChartWnd* pane = GetPane(slot)) pane->Refresh();
    Repaint();
  }
  if (CQVLayoutWnd* chooser = m_layoutWnd) {
    // Forgotten first, so the layout button can open a new chooser while the old one, already
    // hidden, waits to be destroyed.
    m_layoutWnd = nullptr;
    chooser->Hide();
    CallAfter([chooser] { chooser->Destroy(); });
  }
}

void CQVSummary::OnPeriodButton() {
  // The dialog edits a copy, so cancelling leaves the current period as it was.
  CPeriod chosen = m_period;
  if (ChoosePeriod(GetDialogParent(this), chosen) != IDOK) return;
  SetPeriod(chosen);
  // Only the type is stored. The constructor computes the dates from it again at the next start.
  g_currentProfile.PeriodTrainingSummary = m_period.type;
  StoreProfileValue("Period", "TrainingSummary", m_period.type);
  Refresh();
}

void CQVSummary::SetPeriod(const CPeriod& period) {
  m_period = period;
  if (m_periodButton) m_periodButton->SetLabel(ToWx(m_period.caption));
}

void CQVSummary::OnPaneButton(int slot) {
  if (slot < 0 || slot >= m_layoutCount) return;
  // A menu command carries just the chart id, so the slot is remembered here for OnChartChosen.
  m_menuSlot = slot;
  std::unique_ptr<wxMenu> menu = BuildSummaryChartMenu(GetSlotChart(slot));
  if (ChartMenuRunnerForTest()) {
    const int id = ChartMenuRunnerForTest()(*menu);
    if (id == wxID_NONE) return;
    wxCommandEvent event(wxEVT_MENU, id);
    // The menu handler accepts only events whose object is a wxMenu, so the test's choice has to
    // name the menu as its source. The event is handled before the menu is freed on return.
    event.SetEventObject(menu.get());
    ProcessWindowEvent(event);
    return;
  }
  const wxRect button = SummaryPaneButtonRect(GetSlotRect(slot), GetTitleBandHeight());
  PopupMenu(menu.get(), wxPoint(button.x, RectBottom(button)));
}

void CQVSummary::OnChartChosen(int chartId) {
  const int slot = m_menuSlot;
  if (slot < 0 || slot >= kSummarySlotCount) return;
  const int chart = ValidSummaryChart(chartId);
  // A reference to the array entry, so that clearing and setting it below change the member
  // itself.
  auto& pane = m_panes[static_cast<std::size_t>(slot)];
  if (pane) {
    // The old pane goes before the new one is made, as both use the same control id.
    pane->Destroy();
    pane = nullptr;
  }
  pane = CreatePane(chart, this, kIdFirstPane + slot);
  g_currentProfile.SummaryLayouts[static_cast<std::size_t>(slot) + 1] = chart;
  StoreProfileValue(kLayoutSection, kLayoutNames[slot + 1], chart);
  // The slot's frame and title at once.
  RefreshRect(wxRect(GetSlotRect(slot)).Inflate(4));
  if (!pane) return;
  // A slot outside the present layout keeps its new pane unplaced until OnLayoutChosen brings it
  // into view.
  if (slot < m_layoutCount) PlacePane(slot);
  pane->Refresh();
}

CQVBaseWnd* CreateQVSummary(CZynDoc* document) { return new CQVSummary(document); }

// The shell always reaches this file: the record printers register with the
// editors here, as the program starts.
namespace {
// The comma expression makes the call and yields true for the constant. It runs during static
// initialisation, whose order between source files C++ leaves open, so the call must not depend on
// another file's globals.
const bool g_recordPrintersRegistered = (RegisterRecordPrinters(), true);
}  // namespace
