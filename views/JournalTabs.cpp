/*
 * Builds the journal's notebook of four white pages: a chart of the day's energy balance, its
 * energy breakdown, a chart of one chosen nutrient and a table of nutrients per meal with a total
 * row. The shared page base puts a message on top, and each page's constructor adds its content
 * below it through OnInitDialog. Pages keep pointers to the caller's day arrays instead of copies,
 * so the arrays must outlive the pages and new values appear at the next update. The table is
 * filled in order: ResetList, AddMeal for each meal, then AddTotals.
 */
#include "views/JournalTabs.h"

#include <wx/dc.h>

#include <algorithm>
#include <cstdint>

#include "charts/gui/BaseChart.h"
#include "charts/gui/EnergyBreakdownCtrl.h"
#include "controls/DrawnTexts.h"
#include "controls/ReportListExtents.h"
#include "controls/ScrollbarRoom.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "core/gui/TextOut.h"
#include "views/chart/ChartKinds.h"
#include "views/chart/NutrientChoices.h"

namespace {

constexpr int kMargin = 4;
// The charts keep their width; the pages give them the height they have.
constexpr int kChartWidth = 260;
constexpr int kBreakdownWidth = 300;
constexpr int kLegendWidth = 90;
constexpr int kLegendHeight = 52;
constexpr int kLegendItemHeight = 17;
constexpr int kLegendSquare = 12;
constexpr int kTimeColumnWidth = 60;
constexpr int kNutrientColumnWidth = 60;
constexpr int kNutrientColumnWidthPctDV = 80;
constexpr int kIconSize = 8;
constexpr int kIconGap = 2;     // between a flagged amount and its icon
constexpr int kCellMargin = 6;  // each side of a cell's text, as the list paints it
constexpr const char* kBreakdownMessage =
    "This chart shows the source of energy from carbs, proteins and fat you consumed for the day.";
constexpr const char* kNutrientsMessage = "This chart shows the nutrients you consumed for the day.";

const wxColour kWhite(255, 255, 255);

// A chart beside an optional control, both centred across the page: the
// chart stretches with the height, the control stays vertically centred.
wxBoxSizer* CentredRow(wxWindow* chart, wxWindow* side, int sideHeight) {
  // The two stretch spacers share the spare width equally, which centres what stands between them.
  // The caller must add the returned sizer to its own, which then owns it.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer(1);
  row->Add(chart, 0, wxEXPAND);
  if (side) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer(1);
    column->Add(side, 0, wxLEFT, kMargin);
    column->AddStretchSpacer(1);
    // Raises the control's minimum height and never lowers it: with 52 asked for, a legend that
    // already needs 68 keeps 68. Zero leaves the control its natural height.
    if (sideHeight > 0)
      side->SetMinSize(wxSize(side->GetMinSize().x, std::max(sideHeight, side->GetMinSize().y)));
    row->Add(column, 0, wxEXPAND);
  }
  row->AddStretchSpacer(1);
  return row;
}

}  // namespace

// --- The tab window --------------------------------------------------------------------

CSummaryTabWnd::CSummaryTabWnd(wxWindow* parent, wxWindowID id)
    : wxNotebook(parent, id, wxDefaultPosition, wxDefaultSize, wxNB_TOP) {
  SetBackgroundColour(kWhite);
}

// The notebook is the parent of its pages and destroys them with itself; the m_ pointers set here
// are for access, not ownership. Either array may be null as far as the pages' own reads go of
// dayNutrients, which then count as zero.
CSummaryTabWnd* CreateJournalTabs(wxWindow* parent, wxWindowID id, const float* dayNutrients,
                                  const float* dayFoodGroups) {
  auto* tabs = new CSummaryTabWnd(parent, id);
  tabs->m_energyBalance = new CJournalTabEnergyBalance(tabs);
  tabs->m_energyBreakdown = new CJournalTabEnergyBreakdown(tabs, dayNutrients);
  tabs->m_nutrientTracking = new CJournalTabNutrientTracking(tabs, dayNutrients, dayFoodGroups);
  tabs->m_nutrients = new CJournalTabNutrients(tabs, dayNutrients);
  tabs->AddPage(tabs->m_energyBalance, "Energy Balance", true);
  tabs->AddPage(tabs->m_energyBreakdown, "Energy Breakdown");
  tabs->AddPage(tabs->m_nutrientTracking, "Nutrients Tracking");
  tabs->AddPage(tabs->m_nutrients, "Nutrients");
  return tabs;
}

// --- The page base ---------------------------------------------------------------------

CJournalTab::CJournalTab(wxWindow* parent, wxWindowID templateId, long messageAlign)
    : wxPanel(parent, templateId) {
  SetBackgroundColour(kWhite);
  // Derived pages append their chart or list to this sizer with proportion 1, so the message keeps
  // its own height and the content takes the rest.
  m_sizer = new wxBoxSizer(wxVERTICAL);
  // Without wxST_NO_AUTORESIZE the control would shrink to its text at each change, and a centred
  // message would no longer be centred across the page.
  m_message = new wxStaticText(this, kJournalTabMessageId, "", wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | messageAlign);
  MakeWhite(m_message);
  m_sizer->Add(m_message, 0, wxEXPAND | wxALL, kMargin);
  SetSizer(m_sizer);
}

std::string CJournalTab::GetMessageText() const {
  return m_message->GetLabel().utf8_string();
}

void CJournalTab::SetMessageText(const std::string& text) {
  const wxString label = wxString::FromUTF8(text);
  // An unchanged text needs no new layout, which keeps repeated updates of the same day cheap.
  if (m_message->GetLabel() == label) return;
  // The text is the program's own: no mnemonics.
  m_message->SetLabelText(label);
  // A sentence of two lines needs the room of two.
  const int lines = static_cast<int>(label.Freq('\n')) + 1;
  // The control does not size itself, so its height is set by hand: one line break in the text
  // gives two character heights. Layout then moves the content below to match.
  m_message->SetMinSize(wxSize(-1, m_message->GetCharHeight() * lines));
  Layout();
}

void CJournalTab::MakeWhite(wxWindow* control) { control->SetBackgroundColour(kWhite); }

// --- The legend ------------------------------------------------------------------------

CLegendCtrl::CLegendCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_NONE) {
  SetBackgroundColour(kWhite);
  // The items shown answer the layout check as drawn.
  SetPaintedRowsHook(this, [this](wxDC& dc, const wxRect& row, size_t item) { DrawLegendItem(dc, row, item); });
}

void CLegendCtrl::AddItem(COLORREF color, const std::string& text) {
  m_items.push_back({color, text});
  // The count must follow m_items, since the box asks for heights and drawing by index up to it.
  SetItemCount(m_items.size());
  // The designed 90 x 52 is the least; a larger font widens and lengthens
  // the legend to show every item whole.
  const int item = ItemHeight();
  // Starts again from the designed width and looks at all items, so the order of adding does not
  // matter. With rows of 17 a text of 80 needs 18 + 80 + 2 = 100 pixels. Three such rows need 51,
  // so the height stays at 52; three rows of 20 need 60.
  int width = kLegendWidth;
  for (const SItem& shown : m_items)
    width = std::max(width, TextLeft(item) + GetTextExtent(wxString::FromUTF8(shown.text)).x + 2);
  const wxSize least(width, std::max(kLegendHeight, item * GetItemCount()));
  SetMinSize(least);
  // Setting the minimum does not resize the window, so a size below it in either direction is
  // replaced here by the least size.
  SetSize(GetSize().x < least.x || GetSize().y < least.y ? least : GetSize());
  Refresh();
}

// Used both for measuring a row and for the legend's total height, so the two agree.
int CLegendCtrl::ItemHeight() const { return std::max(kLegendItemHeight, GetCharHeight()); }

// Repeats the inset DrawLegendItem gives the square, then adds the square and a gap of 4. A row of
// 17 gives (17 - 12) / 2 + 12 + 4 = 18. Both must change together, or texts would be measured from
// the wrong place.
int CLegendCtrl::TextLeft(int itemHeight) { return (itemHeight - kLegendSquare) / 2 + kLegendSquare + 4; }

// Out of range gives 0, which is also the value of black, so a caller that must tell them apart
// has to check the index itself.
COLORREF CLegendCtrl::GetItemColor(int item) const {
  return item >= 0 && item < GetItemCount() ? m_items[static_cast<std::size_t>(item)].color : 0;
}

void CLegendCtrl::SetScrollbar(int orientation, int position, int thumb, int range, bool refresh) {
  // The box's own scrolling passes through here too; the range is the one argument changed on the
  // way to the base.
  wxVListBox::SetScrollbar(orientation, position, thumb, ScrollRangeForRoom(*this, orientation, range),
                   refresh);
}

void CLegendCtrl::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
  // Judged by the size about to be set, not the current one, and done before the base applies it.
  HideScrollbarsWithoutRoom(*this, wxSize(width, height));
  wxVListBox::DoSetSize(x, y, width, height, sizeFlags);
}

std::string CLegendCtrl::GetItemText(int item) const {
  return item >= 0 && item < GetItemCount() ? m_items[static_cast<std::size_t>(item)].text
                                            : std::string();
}

void CLegendCtrl::DrawLegendItem(wxDC& dc, const wxRect& rect, size_t item) const {
  // Filled before the index check, so a row without an item is left white and shows no old pixels.
  FillSolidRect(dc, rect, RGB(255, 255, 255));
  if (item >= m_items.size()) return;
  const int h = rect.height;
  const int x = rect.x + (h - kLegendSquare) / 2;
  const int y = rect.y + (h - kLegendSquare) / 2;
  // The shadow goes first, one pixel right and down; the square then covers it except for an edge
  // at the right and the bottom. In a row of 17 the square starts 2 pixels in and its shadow 3.
  FillSolidRect(dc, wxRect(x + 1, y + 1, kLegendSquare, kLegendSquare), kLegendShadowColor);
  FillSolidRect(dc, wxRect(x, y, kLegendSquare, kLegendSquare), m_items[item].color);
  dc.SetFont(GetFont());
  dc.SetTextForeground(ToWxColour(kLegendTextColor));
  dc.SetTextBackground(kWhite);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  // The text's line centred in the row, as the square is.
  TextOutString(dc, rect.x + TextLeft(h), rect.y + std::max(0, (h - dc.GetCharHeight()) / 2),
                m_items[item].text);
  // The context may be used for more drawing after this row, so it is left with a transparent text
  // background.
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void CLegendCtrl::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const {
  DrawLegendItem(dc, rect, item);
}

void CLegendCtrl::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t /*item*/) const {
  // A legend has no selection to show.
  FillSolidRect(dc, rect, RGB(255, 255, 255));
}

// The designed 17 pixels, or a line of the legend's font where that is higher.
wxCoord CLegendCtrl::OnMeasureItem(size_t /*item*/) const { return ItemHeight(); }

// --- Energy balance --------------------------------------------------------------------

CJournalTabEnergyBalance::CJournalTabEnergyBalance(wxWindow* parent)
    : CJournalTab(parent, kJournalTabEnergyBalanceId, wxALIGN_CENTRE_HORIZONTAL) {
  // The base constructor has already made m_sizer and the message by now, and both are needed
  // there.
  OnInitDialog();
}

void CJournalTabEnergyBalance::OnInitDialog() {
  m_chart = new CDailyChart(this, kJournalTabChartId, wxDefaultPosition, wxSize(kChartWidth, 80));
  // Fixes the width alone; the height comes from the page's sizer, so the 80 given above is just a
  // starting size.
  m_chart->SetMinSize(wxSize(kChartWidth, -1));
  m_legend = new CLegendCtrl(this, kJournalTabLegendId, wxDefaultPosition,
                             wxSize(kLegendWidth, kLegendHeight));
  // The items go in before the row is built, because AddItem sets the minimum size that CentredRow
  // then reads.
  m_legend->AddItem(kJournalMealsColor, "Meals");
  m_legend->AddItem(kJournalWorkoutsColor, "Workouts");
  m_legend->AddItem(kJournalNeedColor, "BMR");
  m_sizer->Add(CentredRow(m_chart, m_legend, kLegendHeight), 1, wxEXPAND | wxBOTTOM, kMargin);
  Layout();
}

void CJournalTabEnergyBalance::UpdateDay(const CTime& day, int mealEnergy, int workoutEnergy,
                                         int need) {
  // The clock is read here and passed on, so UpdateDayAt can make the same update for any chosen
  // moment.
  UpdateDayAt(day, mealEnergy, workoutEnergy, need, CTime::GetCurrentTime());
}

void CJournalTabEnergyBalance::UpdateDayAt(const CTime& day, int mealEnergy, int workoutEnergy,
                                           int need, const CTime& now) {
  const SEnergyBalanceFigures figures =
      ComputeEnergyBalance(day, mealEnergy, workoutEnergy, need, now);
  // A day without figures hides the chart, which would otherwise still show the previous day's
  // bars. The legend stays, and Layout closes the gap.
  if (figures.IsEmpty()) {
    SetMessageText(GetEnergyBalanceNoDataText());
    m_chart->Hide();
    Layout();
    return;
  }
  // The new figures go in before the chart is shown again, so the old ones do not flash up.
  m_chart->SetEnergyBalance(figures.goal, figures.meals, figures.need, figures.workouts);
  // A layout is needed just when the chart comes back; while it stays visible its place does not
  // change.
  if (!m_chart->IsShown()) {
    m_chart->Show();
    Layout();
  }
  SetMessageText(FormatEnergyBalanceSentence(figures.goal, figures.Net(), figures.unit));
}

// --- Energy breakdown ------------------------------------------------------------------

CJournalTabEnergyBreakdown::CJournalTabEnergyBreakdown(wxWindow* parent, const float* dayNutrients)
    : CJournalTab(parent, kJournalTabEnergyBreakdownId), m_dayNutrients(dayNutrients) {
  OnInitDialog();
}

void CJournalTabEnergyBreakdown::OnInitDialog() {
  SetMessageText(kBreakdownMessage);
  m_breakdown = new CEnergyBreakdownCtrl(this, kJournalTabBreakdownId, wxDefaultPosition,
                                         wxSize(kBreakdownWidth, 80));
  m_breakdown->SetLabel("Energy Breakdown");
  // As with the charts, the width is the minimum and the sizer gives the height.
  m_breakdown->SetMinSize(wxSize(kBreakdownWidth, -1));
  m_breakdown->m_backColor = GetSysColor(COLOR_WINDOW);
  m_sizer->Add(CentredRow(m_breakdown, nullptr, 0), 1, wxEXPAND | wxBOTTOM, kMargin);
  Layout();
}

void CJournalTabEnergyBreakdown::UpdateDay() {
  // The first three entries of the day array are carbs, protein and fat in grams; a null array
  // counts as a day without food.
  const float carbs = m_dayNutrients ? m_dayNutrients[0] : 0.0f;
  const float protein = m_dayNutrients ? m_dayNutrients[1] : 0.0f;
  const float fat = m_dayNutrients ? m_dayNutrients[2] : 0.0f;
  // Unit 1 turns the flag off; any other value asks for kcal.
  const BOOL kcal = g_currentProfile.EnergyUnit == 1 ? 0 : 1;
  // At 4, 4 and 9 kcal per gram, 250 g of carbs, 100 g of protein and 70 g of fat make 1000 + 400
  // + 630 = 2030 kcal. The sum just tells whether there is anything to show; the control is given
  // the grams.
  const float energy = KcalToEnergyUnit(carbs * 4.0f + protein * 4.0f + fat * 9.0f);
  if (energy != 0.0f) {
    m_breakdown->SetNutrientGrams(-1, kcal, 0.0f, carbs, protein, fat);
  } else {
    // A day without them shows the control's no-data text, never the
    // previous day's shares.
    m_breakdown->SetNutrientGrams(-1, kcal, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  m_breakdown->Redraw();
  m_breakdown->Refresh(false);
}

// --- Nutrient tracking -----------------------------------------------------------------

CJournalTabNutrientTracking::CJournalTabNutrientTracking(wxWindow* parent,
                                                         const float* dayNutrients,
                                                         const float* dayFoodGroups)
    : CJournalTab(parent, kJournalTabNutrientTrackingId),
      m_day(CTime::GetCurrentTime()),
      m_dayNutrients(dayNutrients),
      m_dayFoodGroups(dayFoodGroups) {
  OnInitDialog();
}

void CJournalTabNutrientTracking::OnInitDialog() {
  m_combo = new wxChoice(this, kJournalTabNutrientComboId);
  const int start = GetTrackedNutrientRow(g_currentProfile.DailyNutrient);
  // The first two table rows are not offered, so list positions and table rows differ. Each item
  // carries its row as client data: item 0 holds 2, item 5 holds 7. The value is a number in a
  // pointer's place and must not be dereferenced or freed.
  for (int row = 2; row < kNutrientChoiceCount; ++row) {
    const int item = m_combo->Append(wxString::FromUTF8(kNutrientChoices[row].name),
                                     reinterpret_cast<void*>(static_cast<std::intptr_t>(row)));
    if (row == start) m_combo->SetSelection(item);
  }
  // A stored choice that matches no offered row falls back to the first item.
  if (m_combo->GetSelection() == wxNOT_FOUND) m_combo->SetSelection(0);
  m_chart = new CDailyChart(this, kJournalTabChartId, wxDefaultPosition, wxSize(kChartWidth, 80));
  m_chart->SetMinSize(wxSize(kChartWidth, -1));
  m_sizer->Add(CentredRow(m_chart, m_combo, 0), 1, wxEXPAND | wxBOTTOM, kMargin);
  // Selecting an item from code sends no choice event, so this setup does not start an update; the
  // owner's first UpdateDay does.
  m_combo->Bind(wxEVT_CHOICE, &CJournalTabNutrientTracking::OnSelectionChange, this);
  Layout();
}

int CJournalTabNutrientTracking::GetSelectedRow() const {
  int item = m_combo->GetSelection();
  if (item == wxNOT_FOUND) item = 0;
  // Reached with an empty combo, where no client data exists to read; 2 is the first row offered.
  if (item >= static_cast<int>(m_combo->GetCount())) return 2;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(m_combo->GetClientData(item)));
}

void CJournalTabNutrientTracking::UpdateDay(const CTime& day) {
  m_day = day;
  UpdateDay();
}

void CJournalTabNutrientTracking::UpdateDay() {
  const int row = GetSelectedRow();
  // Written to the profile store on a change alone, not at each day update. If the stored choice
  // was not on offer, the first update replaces it with the fallback.
  if (g_currentProfile.DailyNutrient != row) {
    g_currentProfile.DailyNutrient = row;
    StoreProfileValue("Runtime", "DailyNutrient", row);
  }
  const SNutrientChoice& choice = kNutrientChoices[row];
  // The axis reads in the nutrient's unit ("g", "mg", "glasses").
  m_chart->SetValueUnit(choice.unit);
  const float amount = GetTrackedNutrientAmount(row, m_dayNutrients, m_dayFoodGroups);
  // Unlike the energy balance page, the chart stays visible and gets zeros under the nutrient's
  // name, which clears the previous amount and limits.
  if (amount == 0.0f) {
    SetMessageText(GetNutrientTrackingNoDataText(row));
    m_chart->SetNutrientData(choice.name, 0.0f, 0.0f, 0.0f, 0, kNutrientBarColor);
    return;
  }
  const float minimum = GetTrackedNutrientMinimum(row);
  const float maximum = GetTrackedNutrientMaximum(row);
  const int dailyValue = GetTrackedNutrientDailyValue(row);
  SetMessageText(FormatNutrientTrackingSentence(row, amount, minimum, maximum, dailyValue));
  m_chart->SetNutrientData(choice.name, amount, minimum, maximum, dailyValue,
                           GetTrackedNutrientColor(row));
}

// A new choice takes the same path as a new day: it is stored, then message and chart are rebuilt
// from the day arrays.
void CJournalTabNutrientTracking::OnSelectionChange(wxCommandEvent& /*event*/) { UpdateDay(); }

// --- The nutrients list ----------------------------------------------------------------

CNutrientListCtrl::CNutrientListCtrl(wxWindow* parent, wxWindowID id)
    : CListCtrlEx(parent, id, wxDefaultPosition, wxDefaultSize,
                  LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL) {
  m_aboveIcon = LoadIconResource(360, wxSize(kIconSize, kIconSize));
  m_belowIcon = LoadIconResource(361, wxSize(kIconSize, kIconSize));
  m_boldFont = GetFont().Bold();
  // The total row's cells as DrawSubItem paints them: "Total" in bold, a
  // flagged amount with its icon beside it.
  SReportCellHook hook;
  // A result of -1 means that this hook has no width of its own for the cell. For a flagged amount
  // 30 pixels wide it gives 30 + 2 + 8 + 12 = 52.
  hook.extent = [this](int row, int column) {
    // While there is no total row m_totalRow is -1, so the second test keeps a row of -1 from
    // matching it.
    if (row != m_totalRow || row < 0) return -1;
    const wxString text = wxString::FromUTF8(GetItemText(row, column));
    int width = 0;
    if (column == 0) {
      GetTextExtent(text, &width, nullptr, nullptr, nullptr, &m_boldFont);
      return width + 2 * kCellMargin;
    }
    if (!IsFlagged(row, column)) return -1;
    GetTextExtent(text, &width, nullptr, nullptr, nullptr);
    return width + kIconGap + kIconSize + 2 * kCellMargin;
  };
  SetReportCellHook(this, std::move(hook));
}

bool CNutrientListCtrl::IsFlagged(int nItem, int nColumn) const {
  // Two sets of 16 bits share the item data: bit n marks column n as below the plan, bit 16 + n as
  // above it. Column 3 uses 0x8 and 0x80000. That leaves room for columns 1 to 15; later ones are
  // not flagged.
  const std::intptr_t flags = GetItemData(nItem);
  return nColumn > 0 && nColumn < 16 &&
         (flags & ((std::intptr_t{1} << nColumn) | (std::intptr_t{1} << (16 + nColumn)))) != 0;
}

void CNutrientListCtrl::FitColumns() {
  // Run after a row's texts, flags and total mark are set, since the measuring hook reads them.
  for (int column = 0; column < GetColumnCount(); ++column) WidenReportColumn(*this, column);
}

void CNutrientListCtrl::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) {
  if (nItem != m_totalRow || nItem < 0) {
    CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
    return;
  }
  if (nColumn == 0) {
    // The same context may go on to paint other cells, so the regular font is put back after the
    // bold one.
    const wxFont font = dc.GetFont();
    dc.SetFont(m_boldFont);
    CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
    dc.SetFont(font);
    return;
  }
  const std::intptr_t flags = GetItemData(nItem);
  const wxBitmap* icon = nullptr;
  // The lower bit set is looked at first, so a column with both bits would show the below icon.
  if (nColumn < 16 && (flags & (std::intptr_t{1} << nColumn)) != 0)
    icon = &m_belowIcon;
  else if (nColumn < 16 && (flags & (std::intptr_t{1} << (16 + nColumn))) != 0)
    icon = &m_aboveIcon;
  wxRect rect;
  // An amount within the plan, or a cell without a rectangle, is painted like any other cell.
  if (icon == nullptr || !GetSubItemRect(nItem, nColumn, LVIR_BOUNDS, rect)) {
    CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
    return;
  }
  const std::string text = GetItemText(nItem, nColumn);
  const int textWidth = dc.GetTextExtent(wxString::FromUTF8(text)).x;
  // Centres the amount and its icon as one block, counting 9 pixels for the icon part. In a cell
  // of 60 with a text of 30 the text starts at (60 - 30 - 9) / 2 = 10 and the icon at 10 + 30 + 2
  // = 42.
  const int x = rect.x + (rect.width - textWidth - 9) / 2;
  const wxColour previous = dc.GetTextForeground();
  dc.SetTextForeground(ToWxColour(kNutrientOutOfPlanColor));
  TextOutString(dc, x, rect.y, text);
  dc.SetTextForeground(previous);
  // Without a loaded picture the amount still appears in the out-of-plan colour.
  if (icon->IsOk()) dc.DrawBitmap(*icon, x + textWidth + 2, rect.y + 4, true);
}

// --- Nutrients -------------------------------------------------------------------------

CJournalTabNutrients::CJournalTabNutrients(wxWindow* parent, const float* dayNutrients)
    : CJournalTab(parent, kJournalTabNutrientsId), m_dayNutrients(dayNutrients) {
  OnInitDialog();
}

void CJournalTabNutrients::OnInitDialog() {
  SetMessageText(kNutrientsMessage);
  // The list has no columns yet; the first ResetList, AddMeal or AddTotals builds them from the
  // profile.
  m_list = new CNutrientListCtrl(this, kJournalTabNutrientListId);
  m_sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
  Layout();
}

void CJournalTabNutrients::BuildColumns(DWORD mask) {
  m_list->SetBkColor(kNutrientListBackColor);
  m_list->m_nFillStyle = 1;
  m_list->ModifyListStyle(0, LVS_OWNERDRAWFIXED);
  while (m_list->GetColumnCount() > 0) m_list->DeleteColumn(0);
  m_list->InsertColumn(0, "Time", LVCFMT_CENTER, kTimeColumnWidth);
  const int width = g_currentProfile.UsePctDV ? kNutrientColumnWidthPctDV : kNutrientColumnWidth;
  // Kept as the map from columns to nutrients: entry i fills column i + 1, after "Time". AddMeal
  // and AddTotals walk it in the same order, so cells stay under their headings.
  m_columnNutrients = GetNutrientListColumns(mask);
  int column = 1;
  for (int nutrient : m_columnNutrients)
    m_list->InsertColumn(column++, g_nutrientTable[nutrient].shortName, LVCFMT_CENTER, width);
  // Remembered so that ResetList rebuilds the columns when the profile's choice differs, and
  // otherwise leaves them alone.
  m_columnMask = mask;
  m_columnsBuilt = true;
  m_list->Refresh();
}

void CJournalTabNutrients::ResetList() {
  m_list->DeleteAllItems();
  // Must be cleared with the rows, or the next day's meal at the old index would be painted as the
  // total.
  m_list->m_totalRow = -1;
  const DWORD mask = static_cast<DWORD>(g_currentProfile.PrefNutrients);
  // The first reset builds them whatever the mask, so that "Time" is there
  // even when no nutrient is chosen.
  if (!m_columnsBuilt || mask != m_columnMask) BuildColumns(mask);
}

void CJournalTabNutrients::AddMeal(const CMeal& meal) {
  // Allows a meal to be added before any reset.
  if (!m_columnsBuilt) BuildColumns(static_cast<DWORD>(g_currentProfile.PrefNutrients));
  CMeal copy = meal;  // the totals are computed on a copy; the journal's meal stays as it is
  float nutrients[kMealNutrientCount] = {};
  copy.GetTotalNutrients(nutrients);
  // Appended at the end, so the meals stand in the order of the calls.
  const int row = m_list->InsertItem(m_list->GetItemCount(), FormatTimeOfDayShort(meal.Date));
  if (row < 0) return;
  int column = 1;
  for (int nutrient : m_columnNutrients)
    m_list->SetItemText(row, column++, FormatNutrientAmountShort(nutrient, nutrients[nutrient]));
  // No flag bits: out-of-plan marks belong to the total row.
  m_list->SetItemData(row, 0);
  m_list->FitColumns();
}

// Call it after the last meal, as the row goes to the end of the list. The amounts come from the
// day array, not from adding up the meal rows, and a null array shows as zeros.
void CJournalTabNutrients::AddTotals() {
  if (!m_columnsBuilt) BuildColumns(static_cast<DWORD>(g_currentProfile.PrefNutrients));
  const int row = m_list->InsertItem(m_list->GetItemCount(), "Total");
  if (row < 0) return;
  int column = 1;
  for (int nutrient : m_columnNutrients) {
    const float amount = m_dayNutrients ? m_dayNutrients[nutrient] : 0.0f;
    m_list->SetItemText(row, column++, FormatNutrientAmountShort(nutrient, amount));
  }
  // Flags and m_totalRow have to be in place before FitColumns, which otherwise would leave out
  // the bold text and the icons.
  m_list->SetItemData(row, GetNutrientTotalFlags(m_columnNutrients, m_dayNutrients));
  m_list->m_totalRow = row;
  m_list->FitColumns();
  // The row was inserted before it was known as the total; this repaints it with its bold label
  // and icons.
  m_list->Refresh();
}
