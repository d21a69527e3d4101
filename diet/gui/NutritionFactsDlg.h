// "Nutrition Facts": a nutrition label for one food and amount, drawn row by
// row: the energy and the energy from fat, the nutrients with their amounts
// and percentages of the daily values (what to limit in yellow, what to get
// enough of in light blue), a footnote and a legend.
#pragma once

#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/vlbox.h>

#include <array>
#include <string>
#include <vector>

#include "controls/ResizableDialog.h"
#include "core/food/FoodDB.h"
#include "diet/foods/NutritionLabel.h"

class CTitleBar;

class CNutritionLabelList : public wxVListBox {
 public:
  CNutritionLabelList(wxWindow* parent, wxWindowID id, const wxSize& size);

  std::vector<SNutritionLabelRow> m_rows;
  std::array<float, 14> m_values{};
  int m_nEnergy = 0;
  int m_nEnergyFromFat = 0;  // in the unit of m_nEnergy
  int m_nTopRow = 0;

  // Up and Down move the top row by one within its limits.
  void ScrollByKey(bool down);
  int GetGreatestTopRow() const;
  // The client size that shows every row whole: each row's texts side by
  // side at the label's fonts, the legend at its full wording.
  wxSize GetContentSize() const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  wxFont m_font9, m_font9Bold, m_font85, m_font85Bold, m_font75;
};

// The amount a label is of, as the dialog states it under its title:
// "Amount: 150 g (2.5 cup, chopped)" for a measure of the food in `foods`
// (unit: its key negated) in a metric profile, "Amount: 2.5 cup, chopped
// (150 g)" in another (FormatAmountWithMeasure, as the browser's serving
// line), "Amount: 150 g" for the other units.
std::string FormatFactsAmount(const CFoodDB* foods, const SFOODENTRY& food, float amount, int unit, float grams,
                              bool metric);

class CNutritionFactsDlg : public CResizableDialog {
 public:
  enum { IDD = 451 };
  enum : int { kIdTitle = 1099, kIdList = 1048 };
  static constexpr char kPlacementKey[] = "{96B2AAD8-078E-47dc-9BBA-0E8907A32BCA}";

  // Computes the grams, nutrients and energy of the amount at once; the
  // food is copied.
  CNutritionFactsDlg(const std::string& title, const SFOODENTRY& food, float amount, int unit,
                     wxWindow* parent);

  bool OnInitDialog() override;

  std::string m_strTitle;
  SFOODENTRY m_food;
  float m_fGrams = 0.0f;
  int m_nEnergy = 0;
  int m_nEnergyFromFat = 0;  // in the user's unit, as m_nEnergy
  std::array<float, 14> m_values{};
  CTitleBar* m_wndTitle = nullptr;
  wxStaticText* m_wndAmount = nullptr;  // what the label is of
  CNutritionLabelList* m_wndList = nullptr;
};
