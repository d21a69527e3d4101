/*
 * Shows one day's records in three trees with summary tabs, and runs the record commands on the
 * selected one. SetDate stores the time, moves the date picker and calls Refresh, which has
 * ReadJournalDay refill the trees and m_day; tabs and band texts are taken from m_day. Clicks set
 * m_focusList; edit, cut, copy and delete take the time of that tree's selected root and look the
 * record up by it. Refresh resets the focus, so select only after it. m_viewFlags feeds
 * RecalcLayout, whose m_layout then places the trees and guides the painting.
 */
#include "views/QVJournal.h"

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "controls/MonthGrid.h"
#include "controls/NoBorderButton.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/db/MealRS.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "core/records/Workout.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/RecordPopupMenus.h"
#include "views/JournalTabs.h"
#include "views/ViewDrawing.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"

namespace {

constexpr unsigned kIdsNoInformation = 232;
constexpr int kIconMeal = 351;
constexpr int kIconHealth = 163;
constexpr int kIconPrevious = 218;
constexpr int kIconNext = 219;
constexpr int kIconToday = 220;

constexpr COLORREF kMealBand = RGB(255, 255, 204);
constexpr COLORREF kWorkoutBand = RGB(204, 204, 255);
constexpr COLORREF kHealthBand = RGB(255, 204, 204);
constexpr COLORREF kSummaryBand = RGB(196, 255, 228);
constexpr COLORREF kMealText = RGB(228, 80, 8);
constexpr COLORREF kWorkoutText = RGB(48, 76, 224);
constexpr COLORREF kHealthText = RGB(0, 0, 128);

// Root items: glyph, icon and text offsets from the row's left edge.
constexpr int kRootGlyphX = 4;
constexpr int kRootIconX = 21;

wxRect ToWxRect(const SJournalRect& r) { return RectLTRB(r.left, r.top, r.right, r.bottom); }

// wxRect holds a size, the layout holds edges, with right and bottom one past the last pixel: x 10
// and width 200 become left 10 and right 210.
SJournalRect FromWxRect(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Cuts spaces only, not tabs or line ends; a text of nothing but spaces becomes empty.
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// ---- the record trees -------------------------------------------------------------

CJournalTreeCtrl::CJournalTreeCtrl(wxWindow* parent, wxWindowID id)
    : CDrawnTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {}

// A root's data is its record's time as a number. GetSelectedRecordTime and SelectRecord read it
// back, so a root with any other value could not be matched to its record.
JournalItem CJournalTreeCtrl::AppendItem(JournalItem parent, const std::string& text, int image,
                                         std::int64_t data) {
  return CDrawnTreeCtrl::AppendItem(parent, text, image, image, data);
}

// Only items whose parent is 0 lose their trailing spaces, and only in the label: the stored text
// keeps them.
std::string CJournalTreeCtrl::GetItemLabel(Item item) const {
  const std::string text = GetItemText(item);
  return GetItemParent(item) == 0 ? TrimRight(text) : text;
}

// Child items use the control's own font, and so do roots until SetRootFont has given a usable
// one.
wxFont CJournalTreeCtrl::GetItemFont(Item item) const {
  return GetItemParent(item) == 0 && m_rootFont.IsOk() ? m_rootFont : GetFont();
}

void CJournalTreeCtrl::OnLeftDown(wxMouseEvent& event) {
  int hit = 0;
  const Item item = HitTest(event.GetPosition(), &hit);
  ClearSelection();
  // An item without children is not selected here; what becomes of it is left to the base handler
  // below.
  if (item && ItemHasChildren(item)) {
    SelectItem(item);
    if (hit == kTreeHitIcon) Toggle(item);
  }
  CDrawnTreeCtrl::OnLeftDown(event);
}

// The base handler is not called, so the double click does nothing in the tree itself; the view
// chooses between editing and adding in OnTreeDoubleClick.
void CJournalTreeCtrl::OnLeftDoubleClick(wxMouseEvent& event) {
  SendTreeEvent(EVT_ZOLM_TREE_DCLICK, event.GetPosition());
}

void CJournalTreeCtrl::OnRightDown(wxMouseEvent& event) {
  const Item item = HitTest(event.GetPosition(), nullptr);
  ClearSelection();
  // A child item under the pointer is not selected here; the view's OnContextMenu selects the item
  // hit, of whatever level, before it shows the menu.
  if (item && GetItemParent(item) == 0) SelectItem(item);
  CDrawnTreeCtrl::OnRightDown(event);
}

// ---- the view -------------------------------------------------------------------

CQVJournal::CQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel, CPNDatePickerWnd* datePicker)
    : CQVBaseWnd(document, kQVKindJournal), m_pDatePicker(datePicker), m_pPanel(panel) {
  m_date = CTime::GetCurrentTime();
  // The saved flags replace the member's default of 15 before OnCreate computes the first layout
  // from them.
  m_viewFlags = g_currentProfile.JournalView;
}

CQVJournal::~CQVJournal() = default;

// The order matters: the font and image lists come first because the trees take them, then the
// layout because the buttons take their first rectangles from it, then the trees and tabs. SetDate
// comes last, since Refresh returns early while a tree is missing. If the base class fails,
// nothing is built.
bool CQVJournal::OnCreate() {
  if (!CQVBaseWnd::OnCreate()) return false;
  if (!CreateBoldWindowFont(m_fontBold, this)) m_fontBold = GetFont();

  // The view owns the image lists and the trees get plain pointers to them below, so a list must
  // not be replaced or freed while its tree can still draw.
  m_glyphImages = std::make_unique<wxImageList>(kTreeGlyphSize, kTreeGlyphSize, true);
  CreateImageListFromBitmap(*m_glyphImages, kTreeGlyphSize, kTreeGlyphSize,
                            DrawBitmapResource(IDB_TREE_GLYPHS));
  m_mealImages = std::make_unique<wxImageList>(16, 16, true);
  CreateImageListFromBitmap(*m_mealImages, 16, 16, DrawBitmapResource(IDB_MEAL_TREE));
  wxImageList foodGroups(16, 16, true);
  // The food group pictures go behind the meal pictures in the same list: with n meal pictures,
  // food group i has index n + i. A picture added to the meal strip therefore shifts them all.
  if (CreateImageListFromBitmap(foodGroups, 16, 16, LoadBitmapResource(IDB_FOOD_GROUPS)))
    for (int i = 0; i < foodGroups.GetImageCount(); ++i) m_mealImages->Add(foodGroups.GetBitmap(i));
  m_workoutImages = std::make_unique<wxImageList>(16, 16, true);
  CreateImageListFromBitmap(*m_workoutImages, 16, 16, DrawBitmapResource(IDB_WORKOUT_TREE));
  m_healthImages = std::make_unique<wxImageList>(16, 16, true);
  CreateImageListFromBitmap(*m_healthImages, 16, 16, DrawBitmapResource(IDB_HEALTH_TREE));
  m_mealIcon = LoadSmallIcon(kIconMeal);
  m_healthIcon = LoadSmallIcon(kIconHealth);

  RecalcLayout();
  auto makeButton = [this](int id, int icon, const SJournalRect& rect) {
    auto* button = new CNoBorderButton(wxString(), 0, ToWxRect(rect), this, id);
    button->m_hIcon = LoadIconResource(icon, wxSize(24, 24));
    button->m_iconWidth = button->m_iconHeight = 24;
    button->SetFont(GetTextFont());
    return button;
  };
  m_wndPrevious = makeButton(kIdPreviousDay, kIconPrevious, m_layout.previous);
  m_wndNext = makeButton(kIdNextDay, kIconNext, m_layout.next);
  m_wndToday = makeButton(kIdToday, kIconToday, m_layout.today);
  // Bound to the buttons themselves: the trees share their numbers.
  m_wndPrevious->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDay(-1); });
  m_wndNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDay(1); });
  m_wndToday->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDay(0); });

  // The four arrays run in parallel: entry i gives the focus value, window id, images and member
  // pointer of the same tree, so a change of order must be made in all of them.
  const int focusOf[3] = {kFocusMeals, kFocusWorkouts, kFocusHealth};
  const int idOf[3] = {kIdMealTree, kIdWorkoutTree, kIdHealthTree};
  wxImageList* imagesOf[3] = {m_mealImages.get(), m_workoutImages.get(), m_healthImages.get()};
  CJournalTreeCtrl** treeOf[3] = {&m_wndMeals, &m_wndWorkouts, &m_wndHealth};
  for (int i = 0; i < 3; ++i) {
    // The tree is a child window of this view, and wxWidgets destroys it together with its parent;
    // the member is a plain pointer and must not be deleted.
    auto* tree = new CJournalTreeCtrl(this, idOf[i]);
    *treeOf[i] = tree;
    const int focus = focusOf[i];
    tree->SetImageList(imagesOf[i]);
    tree->SetGlyphList(m_glyphImages.get());
    tree->SetRootFont(m_fontBold);
    tree->SetDrawItemHook([this, focus](SDrawnTreeItemDraw& draw) { return DrawRootItem(focus, draw); });
    // The trees send their clicks to their parent, this view.
    Bind(EVT_ZOLM_TREE_CLICK, [this, tree, focus](CDrawnTreeEvent& event) {
      // The handlers of all three trees are bound to this view, so each one also sees the other
      // trees' events. Skipping passes the event on to the handler of the tree it came from.
      if (event.GetEventObject() != tree) return event.Skip();
      RunTracingExceptions("CQVJournal::OnTreeClick", [&] { OnTreeClick(focus, event.item); });
    });
    Bind(EVT_ZOLM_TREE_DCLICK, [this, tree, focus](CDrawnTreeEvent& event) {
      if (event.GetEventObject() != tree) return event.Skip();
      // The editors run once the mouse event is over.
      CallAfter([this, focus] {
        RunTracingExceptions("CQVJournal::OnTreeDoubleClick", [&] { OnTreeDoubleClick(focus); });
      });
    });
    // Delete on a selected record: the ribbon's Delete (Shift+Delete is Cut).
    tree->Bind(wxEVT_KEY_DOWN, [this, focus](wxKeyEvent& event) {
      const int key = event.GetKeyCode();
      if ((key != WXK_DELETE && key != WXK_NUMPAD_DELETE) || event.HasAnyModifiers()) return event.Skip();
      RunTracingExceptions("CQVJournal::OnDeleteKey", [&] { OnDeleteKey(focus); });
    });
    Bind(EVT_ZOLM_TREE_RCLICK, [this, tree](CDrawnTreeEvent& event) {
      if (event.GetEventObject() != tree) return event.Skip();
      // Copied out because the deferred call runs when the event object is already gone.
      const wxPoint point = event.point;
      CallAfter([this, tree, point] {
        RunTracingExceptions("CQVJournal::OnContextMenu", [&] { OnContextMenu(tree, point); });
      });
    });
  }
  // A right press on the view itself, outside the trees, takes the command focus away and shows no
  // menu.
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { OnContextMenu(nullptr, wxPoint()); });
  CreateSummaryTabs();

  // The id range includes both ends, 1553 to 1557, so one handler serves the four boxes and the
  // compact display.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    RunTracingExceptions("CQVJournal::OnViewBox", [&] { OnViewBox(event.GetId(), event.IsChecked()); });
  }, kIdFirstBox, kIdCompact);
  Bind(EVT_ZOLM_DATE_PICKED, [this](CMonthGridEvent& event) {
    RunTracingExceptions("CQVJournal::OnDatePicked", [&] { OnDatePicked(event); });
  });
  Bind(wxEVT_SIZE, &CQVJournal::OnSizeEvent, this);
  if (m_pPanel) m_pPanel->SetOptions(m_viewFlags);
  // The lowest three bits are meals, workouts and health. The summary bit, 8, is masked off
  // because it stands for no kind of record.
  if (m_pDatePicker) m_pDatePicker->SetRecordFilter(m_viewFlags & 7);
  ApplyColors();
  MoveTrees(false);
  SetDate(CTime::GetCurrentTime());
  return true;
}

void CQVJournal::CreateSummaryTabs() {
  m_tabWnd = CreateJournalTabs(this, kIdTabs, m_day.totals.dayNutrients, m_day.totals.dayFoodGroups);
}

// Only hands on what m_day holds, so it must run after ReadJournalDay. Without a tab window, or
// with one of another class, the cast gives null and nothing happens; a missing page is passed
// over.
void CQVJournal::UpdateSummaryTabs() {
  auto* tabs = dynamic_cast<CSummaryTabWnd*>(m_tabWnd);
  if (!tabs) return;
  if (CJournalTabNutrients* page = tabs->GetNutrientsPage()) {
    // The nutrients page is filled in a fixed order: reset, one AddMeal for each meal, and
    // AddTotals at the very end, after the other pages.
    page->ResetList();
    for (const CMeal& meal : m_day.meals) page->AddMeal(meal);
  }
  if (CJournalTabEnergyBalance* page = tabs->GetEnergyBalancePage())
    page->UpdateDay(m_date, m_day.totals.dayMealEnergy, m_day.totals.dayWorkoutEnergy, m_day.totals.dayNeed);
  if (CJournalTabEnergyBreakdown* page = tabs->GetEnergyBreakdownPage()) page->UpdateDay();
  if (CJournalTabNutrientTracking* page = tabs->GetNutrientTrackingPage()) page->UpdateDay(m_date);
  if (CJournalTabNutrients* page = tabs->GetNutrientsPage()) page->AddTotals();
}

// Only computes: the callers move the windows and repaint. It must run after a change of size or
// of the box flags and before m_layout is read again.
void CQVJournal::RecalcLayout() {
  RecalcHeaderLayout();
  // The boxes' bands as high as a line of their bold text, at least the
  // designed height.
  wxFont bold = GetTextFontBold();
  int bandText = 0;
  GetTextExtent("Ag", nullptr, &bandText, nullptr, nullptr, &bold);
  m_layout = ComputeJournalLayout(FromWxRect(m_rcHeader), FromWxRect(m_rcBody), m_viewFlags,
                                  std::max(kJournalBandHeight, bandText));
}

// A tree fills its box below the band. For a box from (10, 20) to (210, 300) and a band of 18 it
// spans (10, 38) to (210, 300), or with inset (11, 38) to (209, 299), which leaves one pixel free
// at the left, right and bottom.
void CQVJournal::MoveTrees(bool inset) {
  struct SPlace {
    CJournalTreeCtrl* tree;
    bool shown;
    const SJournalRect& box;
  };
  const SPlace places[] = {{m_wndMeals, m_layout.showMeals, m_layout.meals},
                           {m_wndWorkouts, m_layout.showWorkouts, m_layout.workouts},
                           {m_wndHealth, m_layout.showHealth, m_layout.health}};
  for (const SPlace& place : places) {
    if (!place.tree) continue;
    if (!place.shown) {
      // The hidden tree keeps its items, so showing its box again needs no new reading of the day.
      place.tree->Hide();
      continue;
    }
    const SJournalRect& b = place.box;
    const wxRect rect = inset ? RectLTRB(b.left + 1, b.top + m_layout.band, b.right - 1, b.bottom - 1)
                              : RectLTRB(b.left, b.top + m_layout.band, b.right, b.bottom);
    place.tree->SetSize(rect);
    place.tree->Show();
  }
  if (m_tabWnd) {
    m_tabWnd->Show(m_layout.showSummary);
    if (m_layout.showSummary) m_tabWnd->SetSize(ToWxRect(m_layout.tabArea));
  }
}

void CQVJournal::OnSizeEvent(wxSizeEvent& event) {
  CQVBaseWnd::OnSize(event);
  // Must come before the SetSize calls, which take their rectangles from the new layout.
  RecalcLayout();
  if (m_wndPrevious) m_wndPrevious->SetSize(ToWxRect(m_layout.previous));
  if (m_wndNext) m_wndNext->SetSize(ToWxRect(m_layout.next));
  if (m_wndToday) m_wndToday->SetSize(ToWxRect(m_layout.today));
  MoveTrees(false);
  Repaint();
}

// The focus values are 0, 2 and 3, not a running index. The value 1 and kFocusNone give null, so
// callers must check the result.
CJournalTreeCtrl* CQVJournal::GetTree(int focus) const {
  switch (focus) {
    case kFocusMeals: return m_wndMeals;
    case kFocusWorkouts: return m_wndWorkouts;
    case kFocusHealth: return m_wndHealth;
    default: return nullptr;
  }
}

// Goes by the members, not by a search for the window id: 102 and 103 are buttons here but are
// also the ids of the workout and health trees.
CNoBorderButton* CQVJournal::GetButton(int id) const {
  switch (id) {
    case kIdPreviousDay: return m_wndPrevious;
    case kIdNextDay: return m_wndNext;
    case kIdToday: return m_wndToday;
    default: return nullptr;
  }
}

// Falls back to the top-level window holding this view when there is no host or the host has no
// main window.
wxWindow* CQVJournal::MainWindow() {
  IQuickViewHost* host = GetQuickViewHost();
  return host && host->GetMainWindow() ? host->GetMainWindow() : wxGetTopLevelParent(this);
}

// ---- days ------------------------------------------------------------------------

void CQVJournal::SetDate(const CTime& time) {
  m_date = time;
  m_caption = FormatLongDate(m_date);
  // Before the window exists there is nothing to invalidate; the caption text is simply ready for
  // the first paint.
  if (IsCreated()) RefreshRect(ToWxRect(m_layout.caption), true);
  SyncDatePicker();
  Refresh();
}

void CQVJournal::MoveDay(int days) {
  RunTracingExceptions("CQVJournal::MoveDay", [&] {
    // Zero is not a step of no days: it jumps to the current time from whatever day is shown.
    SetDate(days == 0 ? CTime::GetCurrentTime() : TimePlusDays(m_date, days));
  });
}

void CQVJournal::SyncDatePicker() {
  if (!m_pDatePicker) return;
  int hour = 0;
  // Called for its result only: a time that cannot be split into its parts leaves the picker as it
  // is, and the hour is not used.
  if (!GetTimeOfDayParts(m_date, &hour, nullptr, nullptr)) return;
  const SGridDay day{m_date.GetYear(), m_date.GetMonth(), m_date.GetDay()};
  // Scrolls only when the day is out of sight. With 1 March to 30 April visible, 12 April is just
  // selected where it stands, while 2 May makes the picker scroll.
  if (day < m_pDatePicker->GetFirstVisibleDay() || m_pDatePicker->GetLastVisibleDay() < day)
    m_pDatePicker->ScrollToFirstDay(day.ToOleDate());
  m_pDatePicker->SetSelectedDay(day);
  m_pDatePicker->Refresh();
}

void CQVJournal::OnDatePicked(const CMonthGridEvent& event) {
  const SGridDay& day = event.GetDay();
  if (!day.ToOleDate().IsValid()) return;
  // A picked day is held as midnight, while the today button keeps the time of day. DoNew and
  // DoPaste hand this time on as it is.
  SetDate(CTime(day.year, day.month, day.day, 0, 0, 0));
}

// DeleteAllItems ends the life of the old item handles, so the context item and the focus are
// reset at the end. After that CanNew, CanEdit, CanCut, CanCopy and CanDelete are false until a
// tree gets the focus again.
void CQVJournal::Refresh() {
  if (!m_wndMeals || !m_wndWorkouts || !m_wndHealth) return;
  CJournalTreeCtrl* trees[3] = {m_wndMeals, m_wndWorkouts, m_wndHealth};
  for (CJournalTreeCtrl* tree : trees) {
    // Keeps the tree from repainting while it is emptied and refilled. wxWidgets counts these
    // calls, so each Freeze needs its Thaw.
    tree->Freeze();
    tree->DeleteAllItems();
  }
  ReadJournalDay(*GetDocument(), m_date, (m_viewFlags & kJournalCompact) != 0, *m_wndMeals,
                 *m_wndWorkouts, *m_wndHealth, m_day);
  UpdateSummaryTabs();
  for (CJournalTreeCtrl* tree : trees) tree->Thaw();
  // The bands show the day's counts and energy and are painted by the view, not by the trees, so
  // they are invalidated here. The summary band is left out because its text does not change with
  // the day.
  for (const SJournalRect* box : {&m_layout.meals, &m_layout.workouts, &m_layout.health}) {
    const wxRect band = RectLTRB(box->left, box->top, box->right, box->top + m_layout.band);
    if (!band.IsEmpty()) RefreshRect(band, false);
  }
  m_focusList = kFocusNone;
  m_contextItem = 0;
}

void CQVJournal::ApplyColors() {
  for (CNoBorderButton* button : {m_wndPrevious, m_wndNext, m_wndToday}) {
    if (!button) continue;
    ApplyViewHeaderColors(*button);
    button->Refresh(false);
  }
}

void CQVJournal::Reload() {
  if (m_pDatePicker) m_pDatePicker->Refresh();
  Refresh();
}

// ---- the panel's boxes -------------------------------------------------------------

void CQVJournal::OnViewBox(int id, bool checked) {
  if (id >= kIdFirstBox && id < kIdCompact) {
    // Each box owns one bit, by its distance from the first id: 1555 gives 1 << 2 = 4, so
    // unchecking health turns flags of 15 into 11.
    const int bit = 1 << (id - kIdFirstBox);
    m_viewFlags = checked ? (m_viewFlags | bit) : (m_viewFlags & ~bit);
    g_currentProfile.JournalView = m_viewFlags;
    StoreProfileValue("Runtime", "JournalView", m_viewFlags);
    // A box turned on or off needs no new reading, because Refresh hands all three trees to
    // ReadJournalDay whether they are shown or not. Only the places change.
    RecalcLayout();
    MoveTrees(true);
    Repaint();
    if (m_pDatePicker) m_pDatePicker->SetRecordFilter(m_viewFlags & 7);
  } else if (id == kIdCompact) {
    m_viewFlags = checked ? (m_viewFlags | kJournalCompact) : (m_viewFlags & ~kJournalCompact);
    g_currentProfile.JournalView = m_viewFlags;
    StoreProfileValue("Runtime", "JournalView", m_viewFlags);
    // The compact flag is an input of ReadJournalDay, so the day must be read again; the selection
    // and the focus are lost with it.
    Refresh();
  }
}

// ---- the record commands -------------------------------------------------------------

bool CQVJournal::GetSelectedRecordTime(CTime& time) const {
  const CJournalTreeCtrl* tree = GetTree(m_focusList);
  if (!tree) return false;
  // A selected child item stands for its whole record: the climb ends at the root, whose data is
  // the record's time.
  const CDrawnTreeCtrl::Item root = tree->GetTopmostAncestor(tree->GetSelection());
  if (!root) return false;
  time = CTime(tree->GetItemData(root));
  return true;
}

// The record is looked up afresh by its time, since the tree holds no meal itself. The focus is
// tested first, so that a time from another tree is not searched for among the meals. Workouts and
// health records work the same way.
bool CQVJournal::FindSelectedMeal(CMeal& meal) {
  CTime time;
  if (m_focusList != kFocusMeals || !GetSelectedRecordTime(time)) return false;
  return GetDocument()->m_MealRS.FindMealAtTime(time, meal) != 0;
}

bool CQVJournal::FindSelectedWorkout(CWorkout& workout) {
  CTime time;
  if (m_focusList != kFocusWorkouts || !GetSelectedRecordTime(time)) return false;
  return GetDocument()->m_WorkoutRS.FindExactWorkout(time, workout) != 0;
}

bool CQVJournal::FindSelectedHealth(CHealth& record) {
  CTime time;
  if (m_focusList != kFocusHealth || !GetSelectedRecordTime(time)) return false;
  return GetDocument()->m_HealthRS.FindHealthAtTime(time, record) != 0;
}

// Only the focused tree tells which kind of record to add; a selected record is not needed.
BOOL CQVJournal::CanNew() { return m_focusList != kFocusNone; }

void CQVJournal::DoNew() {
  switch (m_focusList) {
    case kFocusMeals: AddMeal(m_date, this); break;
    case kFocusWorkouts: AddWorkout(0, m_date, this); break;
    case kFocusHealth: AddHealth(m_date, this); break;
    default: break;
  }
}

// True as soon as a tree has the focus, even with nothing selected; the commands then find no
// record and do nothing. Cut, Copy and Delete go by this answer too.
BOOL CQVJournal::CanEdit() {
  return m_focusList == kFocusMeals || m_focusList == kFocusWorkouts || m_focusList == kFocusHealth;
}

void CQVJournal::DoEdit() {
  CMeal meal;
  CWorkout workout;
  CHealth record;
  // Each search fails at once unless its own tree has the focus, so at most one branch is taken
  // and the order of the tests does not matter.
  if (FindSelectedMeal(meal))
    EditMeal(meal, this);
  else if (FindSelectedWorkout(workout))
    EditWorkout(workout, this);
  else if (FindSelectedHealth(record))
    EditHealth(record, this);
}

BOOL CQVJournal::CanCut() { return CanEdit(); }

// Uses the same chain of searches as DoEdit, DoCopy and DoDelete; a further kind of record would
// need a branch in all four.
void CQVJournal::DoCut() {
  CMeal meal;
  CWorkout workout;
  CHealth record;
  if (FindSelectedMeal(meal))
    CutMeal(meal, this);
  else if (FindSelectedWorkout(workout))
    CutWorkout(workout, this);
  else if (FindSelectedHealth(record))
    CutHealth(record, this);
}

BOOL CQVJournal::CanCopy() { return CanCut(); }

void CQVJournal::DoCopy() {
  CMeal meal;
  CWorkout workout;
  CHealth record;
  if (FindSelectedMeal(meal))
    CopyMeal(meal, this);
  else if (FindSelectedWorkout(workout))
    CopyWorkout(workout, this);
  else if (FindSelectedHealth(record))
    CopyHealth(record, this);
}

// Paste takes what the clipboard holds whatever tree has the focus, so it is
// offered on a day without records and right after a Cut as well.
BOOL CQVJournal::CanPaste() { return ClipboardHoldsRecord(); }

void CQVJournal::DoPaste() {
  // Whatever the focus: the record the clipboard holds.
  CTime date;
  const EPastedKind kind = PasteRecord(m_date, this, date);
  if (kind == kPastedNone) return;
  // The journal goes to the pasted day, with the pasted record selected in
  // its tree and that tree focused: the next Paste, Copy or Edit acts there.
  SetDate(date);
  // Must follow SetDate, whose Refresh empties the trees and resets the focus. Any kind other than
  // a meal or a health record is taken as a workout here.
  SelectRecord(kind == kPastedMeal ? kFocusMeals : kind == kPastedHealth ? kFocusHealth : kFocusWorkouts, date);
}

// Searches the roots only, as the children of item 0, and compares the exact time, not just the
// day. The first match ends the search.
void CQVJournal::SelectRecord(int focus, const CTime& time) {
  CJournalTreeCtrl* tree = GetTree(focus);
  if (!tree) return;
  m_focusList = focus;
  for (const CDrawnTreeCtrl::Item item : tree->GetChildren(0))
    if (tree->GetItemData(item) == time.GetTime()) {
      tree->SelectItem(item);
      tree->EnsureVisible(item);
      return;
    }
}

BOOL CQVJournal::CanDelete() { return CanEdit(); }

std::string CQVJournal::GetPrintHint() const {
  return "The Journal itself is not printed. To print a meal, workout or health record, open it (double-click "
         "it or choose Edit) and choose Print in its window. To print several days, choose the Calendar, a "
         "report or a chart.";
}

void CQVJournal::DoDelete() {
  CMeal meal;
  CWorkout workout;
  CHealth record;
  if (FindSelectedMeal(meal))
    DeleteMeal(meal, this);
  else if (FindSelectedWorkout(workout))
    DeleteWorkout(workout, this);
  else if (FindSelectedHealth(record))
    DeleteHealth(record, this);
}

// ---- the trees' events -------------------------------------------------------------

void CQVJournal::OnTreeClick(int focus, CDrawnTreeCtrl::Item item) {
  // A click on empty space comes with item 0 and takes the focus away, which turns off the
  // commands that depend on it.
  m_focusList = item ? focus : kFocusNone;
}

void CQVJournal::OnDeleteKey(int focus) {
  const CJournalTreeCtrl* tree = GetTree(focus);
  if (!tree || !tree->GetSelection()) return;
  // DoDelete goes by m_focusList, which may still name another tree than the one the key came to.
  m_focusList = focus;
  if (CanDelete()) DoDelete();
}

void CQVJournal::OnTreeDoubleClick(int focus) {
  m_focusList = focus;
  CTime time;
  // With nothing selected, as after a double click on empty space, a new record of this tree's
  // kind is added for the day shown.
  if (GetSelectedRecordTime(time))
    DoEdit();
  else
    DoNew();
}

void CQVJournal::OnContextMenu(CJournalTreeCtrl* tree, const wxPoint& point) {
  const int focus = tree == m_wndMeals ? kFocusMeals
                    : tree == m_wndWorkouts ? kFocusWorkouts
                    : tree == m_wndHealth ? kFocusHealth
                                          : kFocusNone;
  m_focusList = focus;
  if (focus == kFocusNone || !tree) return;
  m_contextItem = tree->HitTest(point, nullptr);
  // The record commands work through the selection, so the item hit is selected before the menu
  // opens. Empty space gives item 0 and the short menu.
  if (m_contextItem) tree->SelectItem(m_contextItem);
  std::unique_ptr<wxMenu> menu = CreateRecordPopupMenu(m_contextItem ? kPopupFullRecord : kPopupShortRecord);
  if (menu) ShowRecordPopupMenu(*tree, *menu, point, MainWindow());
}

// ---- painting -----------------------------------------------------------------------

std::string CQVJournal::GetBandTitle(int box) const {
  // The box number is the position, 0 to 3, and not a focus value: workouts are 1 here, but
  // kFocusWorkouts is 2.
  switch (box) {
    case 0: return GetMealsBandTitle(m_day.mealCount);
    case 1: return GetWorkoutsBandTitle(m_day.workoutCount);
    case 2: return GetHealthBandTitle(m_day.healthCount);
    default: return "Summary";
  }
}

std::string CQVJournal::GetBandEnergy(int box) const {
  switch (box) {
    case 0:
      return GetMealsBandEnergy(m_day.totals.dayMealEnergy, g_currentProfile.UsePoints != 0,
                                m_day.totals.dayPoints);
    case 1: return GetWorkoutsBandEnergy(m_day.totals.dayWorkoutEnergy);
    case 2: return GetHealthBandEnergy(m_day.totals.dayNeed, g_currentProfile.HasBodyData() != 0);
    // The summary has no figure of its own, and DrawBand leaves out an empty right text.
    default: return {};
  }
}

// The colour fades from the top down to the window colour. Both texts share one line, 5 pixels in
// from each end: a band from 10 to 210 gives them 15 to 205.
void CQVJournal::DrawBand(wxDC& dc, const SJournalRect& box, COLORREF color, const std::string& left,
                          const std::string& right, COLORREF rightColor, bool centred) {
  const wxRect band = RectLTRB(box.left, box.top, box.right, box.top + m_layout.band);
  FillGradientRect(color, FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)), band, dc,
                   GRADIENT_FILL_RECT_V);
  dc.SetFont(GetTextFontBold());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxRect text = RectLTRB(band.x + 5, band.y, band.x + band.width - 5, band.y + band.height);
  // Through the drawing helper the layout check reads: a band lower than
  // its text is found.
  constexpr UINT kLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  dc.SetTextForeground(*wxBLACK);
  DrawText(dc, left, text, (centred ? DT_CENTER : DT_LEFT) | kLine);
  if (!right.empty()) {
    dc.SetTextForeground(ToWxColour(rightColor));
    DrawText(dc, right, text, DT_RIGHT | kLine);
  }
}

void CQVJournal::DrawView(wxDC& dc) {
  dc.SetFont(GetTitleFont());
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorWindowText)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawText(dc, m_caption, ToWxRect(m_layout.caption), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // With no box chosen the caption is still drawn, and the message stands in for the boxes.
  if (!(m_viewFlags & kJournalBoxMask)) {
    DrawEmptyMessage(kIdsNoInformation, dc);
    return;
  }
  struct SBox {
    bool shown;
    const SJournalRect& rect;
    COLORREF band;
    COLORREF text;
    int index;
  };
  // The rectangles are references into m_layout, which must not be recomputed during the loop. The
  // summary's text colour of 0 has no effect, since its right text is empty.
  const SBox boxes[] = {{m_layout.showMeals, m_layout.meals, kMealBand, kMealText, 0},
                        {m_layout.showWorkouts, m_layout.workouts, kWorkoutBand, kWorkoutText, 1},
                        {m_layout.showHealth, m_layout.health, kHealthBand, kHealthText, 2},
                        {m_layout.showSummary, m_layout.summary, kSummaryBand, 0, 3}};
  for (const SBox& box : boxes) {
    if (!box.shown) continue;
    DrawBand(dc, box.rect, box.band, GetBandTitle(box.index), GetBandEnergy(box.index), box.text,
             box.index == 3);
    // Drawn after the band, which fills the full width of the box and would otherwise cover the
    // frame's line.
    DrawViewFrame(dc, ToWxRect(box.rect));
  }
}

// The result tells the tree whether the row is finished: true when it was drawn here, false to
// have the tree draw it.
bool CQVJournal::DrawRootItem(int focus, SDrawnTreeItemDraw& draw) {
  if (draw.level != 0) return false;  // child items: the tree draws them
  CJournalTreeCtrl* tree = GetTree(focus);
  if (!tree) return false;
  wxDC& dc = draw.dc;
  const wxRect& rect = draw.rect;
  const int left = rect.x;
  const int top = rect.y;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  // The row is wiped first because the glyph and the workout icon are drawn with transparency over
  // it; the transparent pen keeps the rectangle without an outline.
  dc.DrawRectangle(rect);
  if (tree->ItemHasChildren(draw.item) && m_glyphImages)
    m_glyphImages->Draw(tree->IsExpanded(draw.item) ? 1 : 0, dc, left + kRootGlyphX, top + 1,
                        wxIMAGELIST_DRAW_TRANSPARENT);
  if (focus == kFocusMeals) {
    DrawSmallIcon(m_mealIcon, left + kRootIconX, top, dc);
  } else if (focus == kFocusHealth) {
    DrawSmallIcon(m_healthIcon, left + kRootIconX, top, dc);
  } else if (auto* list = dynamic_cast<CActivityImageList*>(GetDocument()->m_activityImages.GetList())) {
    // The image number stored in a workout's root is not an index into this list: the document
    // translates it first. A result outside the list leaves the icon's place empty.
    const int image = GetDocument()->GetActivityImage(tree->GetItemImage(draw.item), nullptr);
    if (image >= 0 && image < list->GetMaskedList().GetImageCount())
      list->GetMaskedList().Draw(image, dc, left + kRootIconX, top, wxIMAGELIST_DRAW_TRANSPARENT);
  }
  // The theme's title colour: the toolkit's caption colour is a pale grey on
  // GTK, unreadable on the window's white. The text and the selection's face
  // as the tree's own items have them, in the bold font, the face starting
  // at the text.
  dc.SetFont(m_fontBold);
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorTitleText)));
  tree->DrawItemLabel(dc, draw.item, rect, draw.selected, 0);
  return true;
}

// ---- the shell's entry points ------------------------------------------------------------

CQVBaseWnd* CreateQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel, CPNDatePickerWnd* datePicker) {
  // The constructor makes no child windows; OnCreate does. A SetDate before that only stores the
  // date and caption and moves the picker, as Refresh finds no trees.
  return new CQVJournal(document, panel, datePicker);
}

// A journal gives its date with whatever time of day it holds. Null or another kind of view gives
// today at midnight.
CTime JournalGetDate(CQVBaseWnd* journal) {
  if (auto* view = dynamic_cast<CQVJournal*>(journal)) return view->GetDate();
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

// Does nothing for null or for another kind of view, as the cast gives null in both cases.
void JournalSetDate(CQVBaseWnd* journal, const CTime& time) {
  if (auto* view = dynamic_cast<CQVJournal*>(journal))
    RunTracingExceptions("CQVJournal::SetDate", [&] { view->SetDate(time); });
}
