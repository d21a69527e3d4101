/*
 * Shows the nutrients of one food and amount as a nutrition label. The dialog's constructor turns
 * the amount into grams, then into nutrient values and energies, and builds the controls;
 * OnInitDialog makes the rows and hands the list its own copies of the figures. A row's data holds
 * its kind in the low 16 bits and, for a nutrient row, the nutrient's index above them. OnDrawItem
 * and GetContentSize both switch on that kind and repeat the same gaps and fonts, so a change of
 * spacing in one must be made in the other.
 */
#include "diet/gui/NutritionFactsDlg.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/DrawnTexts.h"
#include "controls/TitleBar.h"
#include "controls/TreeFit.h"
#include "core/db/DiaryAccess.h"
#include "core/gui/GdiCompat.h"
#include "core/records/MealItem.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "diet/foods/FoodDetails.h"
#include "platform/gui/WxText.h"

namespace {

const wxColour kLimit(243, 223, 134);
const wxColour kEnough(171, 197, 237);
const wxColour kPercent(207, 167, 191);

wxFont LabelFont(double points, bool bold) {
  wxFont font(wxFontInfo(10).FaceName("Liberation Sans"));
  // The fractional size replaces the 10 points given above, since the label needs sizes such as
  // 8.5 and 7.5.
  font.SetFractionalPointSize(points);
  if (bold) font.SetWeight(wxFONTWEIGHT_BOLD);
  return font;
}

// These helpers take the index packed into a nutrient row's data, which also indexes m_values. The
// limit and enough sets share no index, so a row has one background whichever is tested first.
bool IsLimitNutrient(int n) { return n == 2 || n == 3 || n == 6 || n == 11; }
bool IsEnoughNutrient(int n) { return n == 9 || n == 12 || n == 13; }
bool IsBoldNutrient(int n) { return n == 0 || n == 1 || n == 2 || n == 6 || n == 11; }
// The conditions bind before the "?": indexes 3 to 5, 9 and 10 are indented by 11 pixels, the
// others by 0.
int IndentOf(int n) { return (n >= 3 && n <= 5) || n == 9 || n == 10 ? 11 : 0; }

// Right and bottom are exclusive. An empty or inverted area is skipped, as happens when a row is
// narrower than the column taken off its right side.
void Fill(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour) {
  if (right <= left || bottom <= top) return;
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(left, top, right - left, bottom - top);
}

void Line(wxDC& dc, int x1, int y, int x2) {
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(x1, y, x2, y);
}

// A text of a row from (x, y), in what is left of the row: through the
// drawing helper the layout check reads, which finds a row too low or too
// narrow for it.
void PutText(wxDC& dc, const wxString& text, int x, int y, int right, int bottom) {
  DrawText(dc, FromWx(text), RectLTRB(x, y, right, bottom), DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// --- The label -------------------------------------------------------------------

CNutritionLabelList::CNutritionLabelList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN),
      m_font9(LabelFont(9, false)),
      m_font9Bold(LabelFont(9, true)),
      m_font85(LabelFont(8.5, false)),
      m_font85Bold(LabelFont(8.5, true)),
      m_font75(LabelFont(7.5, false)) {
  SetBackgroundColour(*wxWHITE);
  // The rows shown, as the label draws them, answer the layout check.
  SetPaintedRowsHook(this, [this](wxDC& dc, const wxRect& row, size_t item) { OnDrawItem(dc, row, item); });
}

// Every row gets the same height, from the largest font the label uses plus 4 pixels.
// GetGreatestTopRow and GetContentSize ask for row 0 only and rely on this. The cast is there
// because wxClientDC wants a non-const window.
wxCoord CNutritionLabelList::OnMeasureItem(size_t) const {
  wxClientDC dc(const_cast<CNutritionLabelList*>(this));
  dc.SetFont(m_font9Bold);
  return dc.GetCharHeight() + 4;
}

int CNutritionLabelList::GetGreatestTopRow() const {
  // Counts whole rows only: 380 pixels at 20 a row show 19, so 24 rows give a greatest top row of
  // 5. The inner max guards the division, the outer one a list lower than one row.
  const int perPage = std::max(1, GetClientSize().GetHeight() / std::max(1, OnMeasureItem(0)));
  return std::max(0, static_cast<int>(m_rows.size()) - perPage);
}

wxSize CNutritionLabelList::GetContentSize() const {
  wxClientDC dc(const_cast<CNutritionLabelList*>(this));
  // Leaves its font selected in the dc, so each measurement has to name its own font.
  const auto width = [&dc](const wxFont& font, const wxString& text) {
    dc.SetFont(font);
    return dc.GetTextExtent(text).GetWidth();
  };
  // The percent column and the gaps beside the texts, as the rows draw them.
  constexpr int kPercentColumn = 44;
  int widest = 0;
  for (const SNutritionLabelRow& row : m_rows) {
    const wxString text = wxString::FromUTF8(row.text);
    switch (static_cast<int>(row.data & 0xFFFF)) {
      case kLabelEnergy: {
        const int tab = text.Find('\t');
        const wxString calories = tab == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(tab));
        const wxString fromFat = tab == wxNOT_FOUND ? wxString() : text.Mid(static_cast<size_t>(tab) + 1);
        // Follows the energy row from left to right with the gaps OnDrawItem uses; the 12 is the
        // least space between the left pair and the right pair.
        widest = std::max(widest, 2 + width(m_font9Bold, calories) + 6 +
                                      width(m_font9, wxString::Format("%d", m_nEnergy)) + 12 +
                                      width(m_font9, fromFat) + 4 +
                                      width(m_font9, wxString::Format("%d", m_nEnergyFromFat)) + 2);
        break;
      }
      case kLabelHeader:
        widest = std::max(widest, width(m_font85Bold, text) + 16);
        break;
      case kLabelNutrient: {
        const int nutrient = static_cast<int>(row.data >> 16);
        const float amount = m_values[static_cast<std::size_t>(nutrient)];
        const wxString shown = wxString::FromUTF8(FormatNutrientAmount(nutrient, amount, -1));
        // The name is measured in the weight it is drawn in, the amount always in the regular one;
        // 8 pixels keep the amount clear of the percent column.
        widest = std::max(widest, 2 + IndentOf(nutrient) +
                                      width(IsBoldNutrient(nutrient) ? m_font85Bold : m_font85, text) + 4 +
                                      width(m_font85, shown) + 8 + kPercentColumn);
        break;
      }
      case kLabelFootnote:
        widest = std::max(widest, 2 + width(m_font75, text) + 2);
        break;
      case kLabelLegend: {
        // Two halves: a box and "Get enough of these"; a box, "Limit these"
        // and the percent column's box with "%DV".
        const int left = 18 + width(m_font75, "Get enough of these") + 8;
        const int right = 16 + width(m_font75, "Limit these") + 8 + kPercentColumn;
        // OnDrawItem starts the second half at the middle of the row, so the wider half counts
        // twice: halves of 126 and 128 need 256.
        widest = std::max(widest, 2 * std::max(left, right));
        break;
      }
      default:
        break;
    }
  }
  return wxSize(widest, static_cast<int>(m_rows.size()) * OnMeasureItem(0));
}

// When all rows fit, the greatest top row is 0 and neither key moves anything.
void CNutritionLabelList::ScrollByKey(bool down) {
  if (down) {
    if (m_nTopRow < GetGreatestTopRow()) ++m_nTopRow;
  } else if (m_nTopRow > 0) {
    --m_nTopRow;
  }
  ScrollToRow(static_cast<size_t>(m_nTopRow));
}

void CNutritionLabelList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  // The item count is set separately from m_rows, so an index beyond the rows draws nothing.
  if (n >= m_rows.size()) return;
  const SNutritionLabelRow& row = m_rows[n];
  // wxRect's right and bottom are the last pixels inside; adding 1 gives the exclusive edges Fill
  // expects. A row at 0 that is 300 wide has R = 300.
  const int L = rect.GetLeft(), T = rect.GetTop(), R = rect.GetRight() + 1, B = rect.GetBottom() + 1;
  // The dc is the caller's, so its font is put back after the switch.
  const wxFont previous = dc.GetFont();
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  const int kind = static_cast<int>(row.data & 0xFFFF);
  switch (kind) {
    case kLabelEnergy: {
      Fill(dc, L, T, R, B, *wxWHITE);
      // The tab parts the left label from the right one. Without it the whole text stands at the
      // left and the right label is empty.
      const std::size_t tab = row.text.find('\t');
      const wxString calories = row.text.substr(0, tab);
      const wxString fromFat = tab == std::string::npos ? "" : row.text.substr(tab + 1);
      dc.SetFont(m_font9Bold);
      PutText(dc, calories, L + 2, T, R, B);
      const int w1 = dc.GetTextExtent(calories).GetWidth();
      dc.SetFont(m_font9);
      PutText(dc, wxString::Format("%d", m_nEnergy), L + w1 + 6, T, R, B);
      const wxString fat = wxString::Format("%d", m_nEnergyFromFat);
      const int w2 = dc.GetTextExtent(fat).GetWidth();
      const int w3 = dc.GetTextExtent(fromFat).GetWidth();
      // The right pair is placed back from the right edge. With R = 300, a number 20 wide and a
      // label 70 wide, the number starts at 278 and the label at 204, ending 4 pixels before it.
      // Both widths are taken while m_font9 is still selected.
      PutText(dc, fat, R - w2 - 2, T, R, B);
      PutText(dc, fromFat, R - w2 - w3 - 6, T, R, B);
      Fill(dc, L + 2, B - 2, R - 2, B, *wxBLACK);
      break;
    }
    case kLabelHeader: {
      dc.SetFont(m_font85Bold);
      const int w = dc.GetTextExtent(wxString::FromUTF8(row.text)).GetWidth();
      // The coloured box is the text's width plus 8, with the text 4 pixels inside it: a text 70
      // wide in a row 300 wide gives a box from 222 and text from 226.
      Fill(dc, L, T, R - w - 8, B, *wxWHITE);
      Fill(dc, R - w - 8, T, R, B, kPercent);
      PutText(dc, wxString::FromUTF8(row.text), R - w - 4, T, R, B);
      Line(dc, L + 2, B - 1, R - 2);
      break;
    }
    case kLabelNutrient: {
      const int nutrient = static_cast<int>(row.data >> 16);
      const wxColour background =
          IsLimitNutrient(nutrient) ? kLimit : (IsEnoughNutrient(nutrient) ? kEnough : *wxWHITE);
      const int indent = IndentOf(nutrient);
      Fill(dc, L, T, R - 44, B, background);
      dc.SetFont(IsBoldNutrient(nutrient) ? m_font85Bold : m_font85);
      const wxString name = wxString::FromUTF8(row.text);
      PutText(dc, name, L + 2 + indent, T, R, B);
      const int wn = dc.GetTextExtent(name).GetWidth();
      dc.SetFont(m_font85);
      const float amount = m_values[static_cast<std::size_t>(nutrient)];
      PutText(dc, wxString::FromUTF8(FormatNutrientAmount(nutrient, amount, -1)), L + 2 + indent + wn + 4, T, R, B);
      // Painted after the name and amount, so that a text running into the last 44 pixels is
      // covered and the percentage stays readable.
      Fill(dc, R - 44, T, R, B, kPercent);
      const int percent = GetDailyValuePercent(nutrient, amount);
      // A negative percentage means there is none to show; the column keeps its colour and stays
      // empty.
      if (percent >= 0) {
        dc.SetFont(m_font85Bold);
        const wxString text = wxString::Format("%d%%", percent);
        PutText(dc, text, R - dc.GetTextExtent(text).GetWidth() - 4, T, R, B);
      }
      // Index 1 closes with a bar two pixels thick, like the energy row. The other nutrients get a
      // thin line that starts further right when the name is indented.
      if (nutrient == 1)
        Fill(dc, L + 2, B - 2, R - 2, B, *wxBLACK);
      else
        Line(dc, L + 4 + indent, B - 1, R - 2);
      break;
    }
    case kLabelFootnote:
      Fill(dc, L, T, R, B, *wxWHITE);
      dc.SetFont(m_font75);
      PutText(dc, wxString::FromUTF8(row.text), L + 2, T, R, B);
      break;
    case kLabelLegend: {
      // Up to 240 pixels the shorter wording is used, because each text has only its half of the
      // row. GetContentSize measures the long wording.
      const bool narrow = R - L <= 240;
      Fill(dc, L, T, R, B, *wxWHITE);
      dc.SetFont(m_font75);
      const int middle = L + (R - L) / 2;
      Fill(dc, L + 2, T, L + 16, T + 14, kEnough);
      PutText(dc, wxString(narrow ? "Get enough" : "Get enough of these"), L + 18, T, R, B);
      Fill(dc, middle, T, middle + 14, T + 14, kLimit);
      PutText(dc, wxString(narrow ? "To limit" : "Limit these"), middle + 16, T, R, B);
      // The percent box starts where the percent column of the nutrient rows does, 44 pixels from
      // the right edge.
      Fill(dc, R - 44, T, R - 30, T + 14, kPercent);
      PutText(dc, wxString("%DV"), R - 28, T, R, B);
      break;
    }
    default:
      break;
  }
  dc.SetFont(previous);
}

// --- The dialog ------------------------------------------------------------------

std::string FormatFactsAmount(const CFoodDB* foods, const SFOODENTRY& food, float amount, int unit, float grams,
                              bool metric) {
  // Rounds to whole grams and never shows less than zero: 149.6 reads "150 g".
  const std::string weight = std::to_string(std::max(0, static_cast<int>(std::lround(grams)))) + " g";
  // A measure of the food is its key negated (ConvertServingToGrams).
  const std::string measure = foods && unit < 0 ? foods->FormatMeasureAmount(&food, amount, -unit) : std::string();
  return "Amount: " + FormatAmountWithMeasure(weight, measure, metric);
}

CNutritionFactsDlg::CNutritionFactsDlg(const std::string& title, const SFOODENTRY& food, float amount,
                                       int unit, wxWindow* parent)
    : CResizableDialog(IDD, kPlacementKey, parent), m_strTitle(title), m_food(food) {
  // The grams come first because the nutrients are computed from them.
  m_fGrams = ConvertServingToGrams(&m_food, unit, amount);
  float values[kMealNutrientCount] = {};
  GetFoodNutrients(values, m_food, m_fGrams);
  // The copy checks no bounds: m_values has 14 places, so kMealNutrientCount must not be greater.
  std::copy(std::begin(values), std::end(values), m_values.begin());
  // The energy reads as a meal item of this food and amount does everywhere
  // (the meal editor, the Journal, the reports): whole kcal rounded, then the
  // user's unit. Its fraction dropped, 148.8 kcal of milk read 148 here and
  // 149 in the meal.
  CMealItem item;
  item.SetFromFood(unit, m_food, amount);
  m_nEnergy = KcalToEnergyUnitRounded(item.Calories);
  // One label, one unit: the fat's share in the unit of the energy beside it.
  m_nEnergyFromFat = KcalToEnergyUnitRounded(GetEnergyFromFat(m_values[kNutrientFat]));

  SetTitle("Nutrition Facts");
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = new CTitleBar(this, kIdTitle, wxString::FromUTF8(title), wxDefaultPosition, wxSize(300, 24));
  top->Add(m_wndTitle, 0, wxEXPAND | wxALL, 6);
  m_wndAmount = new wxStaticText(
      this, wxID_ANY, wxString::FromUTF8(FormatFactsAmount(GetFoodDatabase(), m_food, amount, unit, m_fGrams,
                                                       g_currentProfile.PrefUnits == 1)));
  top->Add(m_wndAmount, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  m_wndList = new CNutritionLabelList(this, kIdList, wxSize(300, 380));
  top->Add(m_wndList, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  top->Add(close, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);
  // The food's name whole in the title, the window as wide as the screen
  // allows; a longer name ends in "..." and shows whole in its tooltip.
  WidenPaneWithItsWindow(*m_wndTitle, m_wndTitle->GetBestSize().x);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  // The hook sees keys before the focused control does, so the arrows scroll the label even while
  // the Close button has the focus. They are not skipped, which keeps the control from acting on
  // them too.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_DOWN)
      m_wndList->ScrollByKey(event.GetKeyCode() == WXK_DOWN);
    else if (event.GetKeyCode() == WXK_ESCAPE)
      CloseDialog(IDCANCEL);
    else
      event.Skip();
  });
}

bool CNutritionFactsDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  AddAnchor(m_wndTitle, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndAmount, wxPoint(0, 0));
  AddAnchor(wxID_OK, wxPoint(100, 0));
  // The rows depend on the plan's daily energy, read when the dialog opens.
  m_wndList->m_rows = MakeNutritionLabelRows(GetDietPlan().nDailyEnergy);
  m_wndList->m_values = m_values;
  m_wndList->m_nEnergy = m_nEnergy;
  m_wndList->m_nEnergyFromFat = m_nEnergyFromFat;
  // The count is set after the rows and figures are in place, so whatever the list draws from here
  // on finds them.
  m_wndList->SetItemCount(m_wndList->m_rows.size());
  m_wndList->m_nTopRow = 0;
  // The label whole at the dialog's font: its first size is only a least size,
  // and a larger font widens the legend and lengthens every row.
  const wxSize frame = m_wndList->GetSize() - m_wndList->GetClientSize();
  // The minimum applies to the whole window while the content is measured for the client area, so
  // the difference between the two is added. A window 300 wide with a client of 296 adds 4, and
  // content of 310 then needs 314.
  const wxSize content = m_wndList->GetContentSize() + frame;
  const wxSize least = m_wndList->GetMinSize();
  // Width and height are compared separately, so either can grow without shrinking the other.
  m_wndList->SetMinSize(wxSize(std::max(least.x, content.x), std::max(least.y, content.y)));
  return true;
}
