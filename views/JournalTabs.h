// The "Summary" box of the day journal: a tab window of four white pages
// built in code, "Energy Balance", "Energy Breakdown", "Nutrients Tracking"
// and "Nutrients". The pages compute only from what the journal gives them:
// the day's energy totals (UpdateDay's arguments), its nutrient amounts
// (14 floats in the nutrient table's order), its food-group servings (8
// floats; the seventh is water) and its meals.
//
// What the pages decide (the sentences, the prorated need, the nutrient
// advice, the columns of the nutrients list, the flags of its total row) is
// in views/journal/JournalTabFigures.h, tested without a window; the pages
// are thin over it.
#pragma once

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

#include "controls/ListCtrlEx.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"
#include "views/journal/JournalTabFigures.h"

class CDailyChart;
class CEnergyBreakdownCtrl;
class CMeal;
class CJournalTabEnergyBalance;
class CJournalTabEnergyBreakdown;
class CJournalTabNutrientTracking;
class CJournalTabNutrients;

// --- Ids of the pages and their controls --------------------------------------

inline constexpr int kJournalTabDefaultTemplate = 358;  // "Daily Journal"
inline constexpr int kJournalTabEnergyBalanceId = 2191;
inline constexpr int kJournalTabEnergyBreakdownId = 2154;
inline constexpr int kJournalTabNutrientTrackingId = 2155;
inline constexpr int kJournalTabNutrientsId = 2156;
inline constexpr int kJournalTabMessageId = 1559;
inline constexpr int kJournalTabChartId = 1;
inline constexpr int kJournalTabLegendId = 1048;
inline constexpr int kJournalTabBreakdownId = 1001;
inline constexpr int kJournalTabNutrientComboId = 1560;
inline constexpr int kJournalTabNutrientListId = 1277;

// --- Colours of the legend and the list -------------------------------------

inline constexpr COLORREF kLegendShadowColor = RGB(192, 192, 192);
inline constexpr COLORREF kLegendTextColor = RGB(0, 0, 96);
inline constexpr COLORREF kNutrientListBackColor = RGB(255, 255, 204);
inline constexpr COLORREF kNutrientOutOfPlanColor = RGB(255, 0, 0);

// --- Windows --------------------------------------------------------------------------

// The tab window. Its pages are added by CreateJournalTabs.
class CSummaryTabWnd : public wxNotebook {
 public:
  CSummaryTabWnd(wxWindow* parent, wxWindowID id);

  CJournalTabEnergyBalance* GetEnergyBalancePage() const { return m_energyBalance; }
  CJournalTabEnergyBreakdown* GetEnergyBreakdownPage() const { return m_energyBreakdown; }
  CJournalTabNutrientTracking* GetNutrientTrackingPage() const { return m_nutrientTracking; }
  CJournalTabNutrients* GetNutrientsPage() const { return m_nutrients; }

 private:
  friend CSummaryTabWnd* CreateJournalTabs(wxWindow*, wxWindowID, const float*, const float*);
  CJournalTabEnergyBalance* m_energyBalance = nullptr;
  CJournalTabEnergyBreakdown* m_energyBreakdown = nullptr;
  CJournalTabNutrientTracking* m_nutrientTracking = nullptr;
  CJournalTabNutrients* m_nutrients = nullptr;
};

// The tab window, a child of `parent`, with its four pages in order. The
// pages read the journal's `dayNutrients` (14 floats) and `dayFoodGroups`
// (8 floats) through the pointers, which must outlive the window.
CSummaryTabWnd* CreateJournalTabs(wxWindow* parent, wxWindowID id, const float* dayNutrients,
                                  const float* dayFoodGroups);

// A white page with a message line (static 1559) at its top.
class CJournalTab : public wxPanel {
 public:
  // messageAlign: wxALIGN_LEFT or wxALIGN_CENTRE_HORIZONTAL.
  CJournalTab(wxWindow* parent, wxWindowID templateId = kJournalTabDefaultTemplate,
              long messageAlign = wxALIGN_LEFT);

  std::string GetMessageText() const;
  void SetMessageText(const std::string& text);

  wxStaticText* m_message = nullptr;

 protected:
  // Paints a control of the page white, as the page is.
  static void MakeWhite(wxWindow* control);
  wxBoxSizer* m_sizer = nullptr;  // the message line first, then the page's own controls
};

// A small colour legend: each item is a colour square with a shadow and a
// text.
class CLegendCtrl : public wxVListBox {
 public:
  CLegendCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  void AddItem(COLORREF color, const std::string& text);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  COLORREF GetItemColor(int item) const;
  std::string GetItemText(int item) const;
  // Sets a bar as the base does, but none while the window is too short
  // (or narrow) for one.
  void SetScrollbar(int orientation, int position, int thumb, int range, bool refresh = true) override;

  // One item into rect (white, the 12 x 12 square over its shadow, the text).
  void DrawLegendItem(wxDC& dc, const wxRect& rect, size_t item) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  // Keeps a scroll bar off while the legend is too short for it.
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

 private:
  struct SItem {
    COLORREF color;
    std::string text;
  };
  std::vector<SItem> m_items;

  int ItemHeight() const;
  // Where an item's text starts in a row of the given height.
  static int TextLeft(int itemHeight);
};

// "Energy Balance": the day's meals, workouts and need as bars, the legend
// and the sentence against the active diet goal.
class CJournalTabEnergyBalance : public CJournalTab {
 public:
  explicit CJournalTabEnergyBalance(wxWindow* parent);

  // mealEnergy in the profile's unit, workoutEnergy and need in kcal.
  void UpdateDay(const CTime& day, int mealEnergy, int workoutEnergy, int need);
  // The same with the clock given (tests).
  void UpdateDayAt(const CTime& day, int mealEnergy, int workoutEnergy, int need,
                   const CTime& now);

  CDailyChart* m_chart = nullptr;
  CLegendCtrl* m_legend = nullptr;

 private:
  void OnInitDialog();
};

// "Energy Breakdown": the shares of carbohydrate, protein and fat in the
// day's energy, from the first three values of the journal's dayNutrients.
class CJournalTabEnergyBreakdown : public CJournalTab {
 public:
  CJournalTabEnergyBreakdown(wxWindow* parent, const float* dayNutrients);

  void UpdateDay();

  CEnergyBreakdownCtrl* m_breakdown = nullptr;

 private:
  void OnInitDialog();
  const float* m_dayNutrients;
};

// "Nutrients Tracking": one chosen nutrient of the day against the diet
// plan's limits, with the advice sentence. The combo's client data is the
// choice list's row.
class CJournalTabNutrientTracking : public CJournalTab {
 public:
  CJournalTabNutrientTracking(wxWindow* parent, const float* dayNutrients,
                              const float* dayFoodGroups);

  // Stores the day and updates the page.
  void UpdateDay(const CTime& day);
  // Updates the page for the stored day.
  void UpdateDay();

  // The row of the combo's selection (its first item when none).
  int GetSelectedRow() const;

  CDailyChart* m_chart = nullptr;
  wxChoice* m_combo = nullptr;
  CTime m_day;

 private:
  void OnInitDialog();
  void OnSelectionChange(wxCommandEvent& event);
  const float* m_dayNutrients;
  const float* m_dayFoodGroups;
};

// The nutrients list: the total row's flagged cells in red with an icon
// (361 below the minimum, 360 above the maximum), its first cell in bold.
class CNutrientListCtrl : public CListCtrlEx {
 public:
  CNutrientListCtrl(wxWindow* parent, wxWindowID id);

  int m_totalRow = -1;
  wxBitmap m_aboveIcon;  // icon 360
  wxBitmap m_belowIcon;  // icon 361
  wxFont m_boldFont;

  // Made public for the tests' probes.
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override;
  // Whether a cell of the total row is out of the plan (drawn with an icon).
  bool IsFlagged(int nItem, int nColumn) const;
  // Widens the columns to their titles and cells (never narrows them).
  void FitColumns();
};

// "Nutrients": the day's meals with their amounts of the profile's selected
// nutrients ("PrefNutrients") and a total row flagged against the diet plan.
class CJournalTabNutrients : public CJournalTab {
 public:
  CJournalTabNutrients(wxWindow* parent, const float* dayNutrients);

  // Deletes the rows and rebuilds the columns when the mask changed.
  void ResetList();
  void AddMeal(const CMeal& meal);
  void AddTotals();

  CNutrientListCtrl* m_list = nullptr;
  DWORD m_columnMask = 0;              // the mask the columns were built for
  bool m_columnsBuilt = false;         // "Time" and the nutrients' columns are there
  std::vector<int> m_columnNutrients;  // nutrient index per column after "Time"

 private:
  void OnInitDialog();
  void BuildColumns(DWORD mask);
  const float* m_dayNutrients;
};
