// The summary dashboard, the diary's start page (quick-view kind 0): below
// the header band with its layout and period buttons, up to six framed
// slots in one of six layouts, each showing one summary chart pane under a
// title band whose small button opens the chart menu. Every refresh reads
// the meals, workouts and health records of the period once into three
// arrays; the visible panes compute from those arrays alone.
//
// The layout, the chart of each slot and the period type are the current
// profile's settings "SummaryLayouts", "SummaryLayout1".."SummaryLayout6"
// and "Period"/"TrainingSummary", written as soon as the user changes them.
#pragma once

#include <wx/event.h>
#include <wx/font.h>
#include <wx/window.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/text/Period.h"
#include "core/records/Workout.h"
#include "platform/WinTypes.h"
#include "shell/frame/QVBaseWnd.h"
#include "views/QVSummaryPanes.h"

class CNoBorderButton;
class CQVSummary;
class wxMenu;

inline constexpr int kSummarySlotCount = 6;
inline constexpr int kSummaryDefaultLayout = 4;

// --- The dashboard's rules, without a window ---

// A stored layout number, 1 to 6; anything else (an older or edited store)
// is the default layout 4.
int ValidSummaryLayout(int stored);
// A stored chart id, -1 to 14; anything else is an empty slot (-1).
int ValidSummaryChart(int stored);
// The frame rectangle of each slot of the layout (1 to 6) within the body
// rectangle; slots the layout does not show are empty rectangles.
std::array<wxRect, kSummarySlotCount> CalcSummarySlotRects(const wxRect& body, int layout);
// The title band's least height: the view makes it taller where its title
// font needs more.
inline constexpr int kSummaryTitleBandHeight = 18;
// Where a pane lies in its slot: below the title band, inset by 4 pixels
// unless the pane fills its frame.
wxRect SummaryPaneRect(const wxRect& slot, bool fillsFrame,
                       int titleBand = kSummaryTitleBandHeight);
// The slot's pane button, 16 pixels wide and as high as the title band, at
// the slot's top left corner.
wxRect SummaryPaneButtonRect(const wxRect& slot, int titleBand = kSummaryTitleBandHeight);
// The period button (220 pixels centred) and the layout button in the
// header band.
wxRect SummaryPeriodButtonRect(const wxRect& header);
wxRect SummaryLayoutButtonRect(const wxRect& header);
// The load period: the user period widened to whole units of at most seven
// buckets (a custom period stays as chosen).
CPeriod MakeSummaryLoadPeriod(const CPeriod& period);
// The pane buttons' normal colour from the title band's colour (its HLS
// lightness lowered by 0.1875, not below 0) and their hot colour (the
// channel-wise average of the hot gradient's two colours).
COLORREF SummaryPaneButtonNormalColor(COLORREF band);
COLORREF SummaryPaneButtonHotColor(COLORREF hotFrom, COLORREF hotTo);
// The chart menu with the slot's current chart checked (-1: none).
std::unique_ptr<wxMenu> BuildSummaryChartMenu(int currentChart);

// The layout chooser's pictures: the cell of layout n (1 to 6), the layout a
// click at `point` chooses within a client area of `client` (-1: none), and
// the selection after an arrow key (unchanged when it cannot move).
wxRect SummaryLayoutCell(int layout);
int SummaryLayoutAt(const wxPoint& point, const wxSize& client);
int MoveSummaryLayoutSelection(int selection, int keyCode);

// The chooser's answer to the dashboard: the layout (1 to 6) in GetInt(),
// or -1 when it was cancelled.
inline constexpr int WM_APP_SUMMARYLAYOUT = 0x8073;
wxDECLARE_EVENT(EVT_SUMMARY_LAYOUT, wxCommandEvent);

// The layout chooser: a small bordered child window at the layout button
// with the six layout pictures, the current one framed in blue. It holds
// the mouse capture and the focus; a click, Enter or Escape (or losing the
// capture) sends its one answer to the owner.
class CQVLayoutWnd : public wxWindow {
 public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 150;
  static constexpr int kId = 1000;

  CQVLayoutWnd(wxWindow* owner, const wxPoint& position, int selection);
  ~CQVLayoutWnd() override;

  bool AcceptsFocus() const override { return true; }

  // Paints the gradient, the pictures and the selection's frame.
  void Draw(wxDC& dc);
  // What the mouse and the keys do (the handlers call them).
  void OnLeftDown(const wxPoint& point);
  // False when the key is not the chooser's.
  bool OnKey(int keyCode);

  int GetSelection() const { return m_selection; }
  bool HasAnswered() const { return m_answered; }

 private:
  void Answer(int layout);
  void DrawSelectionFrame(wxDC& dc, int layout, bool selected);

  wxWindow* m_owner;
  int m_selection;
  bool m_answered = false;
};

class CQVSummary : public CQVBaseWnd, public ISummaryHost {
 public:
  static constexpr int kIdLayoutButton = 101;
  static constexpr int kIdPeriodButton = 102;
  static constexpr int kIdFirstPaneButton = 200;
  static constexpr int kIdFirstPane = 300;
  static constexpr int kIdFirstChartCommand = 300;
  static constexpr int kIdLastChartCommand = 314;
  static constexpr int kTitleBandHeight = kSummaryTitleBandHeight;

  explicit CQVSummary(CZynDoc* document);
  ~CQVSummary() override;

  // ISummaryHost.
  const CPeriod& GetUserPeriod() const override { return m_period; }
  const CPeriod& GetLoadPeriod() const override { return m_loadPeriod; }
  const std::vector<CMeal>& GetMeals() const override { return m_meals; }
  const std::vector<CWorkout>& GetWorkouts() const override { return m_workouts; }
  const std::vector<CHealth>& GetHealthRecords() const override { return m_healthRecords; }

  // Reads the period's records again and refreshes every visible pane.
  void Refresh() override;
  void ApplyColors() override;
  BOOL CanNew() override { return FALSE; }
  BOOL CanEdit() override { return FALSE; }
  BOOL CanCut() override { return FALSE; }
  BOOL CanCopy() override { return FALSE; }
  BOOL CanPaste() override { return FALSE; }
  BOOL CanDelete() override { return FALSE; }
  BOOL CanPrint() override { return FALSE; }

  // Fills the three arrays with the current profile's records of the load
  // period (the workouts of activities in the activity filter only), the
  // meals with their totals computed.
  void LoadPeriodRecords();
  // The pane of a chart id (null for -1 and ids outside -1 to 14) as a
  // child with the control id.
  virtual CQVSummaryChartWnd* CreatePane(int chartId, wxWindow* parent, int controlId);
  // slotRects for layoutCount within the body.
  void RecalcSlotRects();
  // One slot's frame, title band and title.
  void DrawPaneFrame(wxDC& dc, int slot);
  // The title bands' height: the least, or the title font's text height and
  // a pixel above and below it where that is more.
  int GetTitleBandHeight() const;

  // The commands: the layout chooser (101), the period chooser (102), a
  // pane button's chart menu (slot 0-5), a chart chosen for the menu's
  // slot, and the chooser's answer (1-6, or -1 when cancelled).
  void OnLayoutButton();
  void OnPeriodButton();
  void OnPaneButton(int slot);
  void OnChartChosen(int chartId);
  void OnLayoutChosen(int layout);

  // The chart menu is shown by the toolkit; tests put a runner in its
  // place that returns the chosen command (or wxID_NONE). Null restores
  // the toolkit's popup.
  using ChartMenuRunner = std::function<int(wxMenu& menu)>;
  static void SetChartMenuRunnerForTest(ChartMenuRunner runner);

  // Takes the period as it is (computed or custom) and shows its caption;
  // the caller refreshes.
  void SetPeriod(const CPeriod& period);

  int GetLayoutCount() const { return m_layoutCount; }
  CQVSummaryChartWnd* GetPane(int slot) const;
  int GetSlotChart(int slot) const;
  const wxRect& GetSlotRect(int slot) const { return m_slotRects[static_cast<std::size_t>(slot)]; }
  CNoBorderButton* GetPaneButton(int slot) const;
  CNoBorderButton* GetLayoutButton() const { return m_layoutButton; }
  CNoBorderButton* GetPeriodButton() const { return m_periodButton; }
  const wxRect& GetLayoutButtonRect() const { return m_rcLayoutButton; }
  const wxRect& GetPeriodButtonRect() const { return m_rcPeriodButton; }
  CQVLayoutWnd* GetLayoutWnd() const { return m_layoutWnd; }
  int GetMenuSlot() const { return m_menuSlot; }
  // How often the records were read (LoadPeriodRecords calls).
  int GetLoadCount() const { return m_loadCount; }

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;

 private:
  void PlaceControls();
  void PlacePane(int slot);
  void OnSizeEvent(wxSizeEvent& event);
  void OnLayoutEvent(wxCommandEvent& event);
  void DeletePanes();

  CPeriod m_period;
  CPeriod m_loadPeriod;
  CNoBorderButton* m_periodButton = nullptr;
  CNoBorderButton* m_layoutButton = nullptr;
  wxRect m_rcPeriodButton;
  wxRect m_rcLayoutButton;
  std::array<CQVSummaryChartWnd*, kSummarySlotCount> m_panes{};
  CQVLayoutWnd* m_layoutWnd = nullptr;
  int m_layoutCount = kSummaryDefaultLayout;
  std::array<wxRect, kSummarySlotCount> m_slotRects{};
  std::array<CNoBorderButton*, kSummarySlotCount> m_paneButtons{};
  int m_menuSlot = 0;
  wxFont m_fontSmall;  // "Arial" 8 point
  wxFont m_fontBold;   // bold, 11 pixels high
  std::vector<CMeal> m_meals;
  std::vector<CWorkout> m_workouts;
  std::vector<CHealth> m_healthRecords;
  int m_loadCount = 0;
};
