/*
 * Fills the serving combo boxes and moves the meal type between a combo box and a meal. Units and
 * meal types travel as integer item data, so the order and wording of the items can differ without
 * changing what is stored.
 */
#include "core/gui/FoodCombos.h"

#include <wx/ctrlsub.h>
#include <wx/window.h>

#include <cstdint>
#include <string>

#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DataExchange.h"

namespace {

struct SUnitChoice {
  const char* text;
  int unit;
};

// Must have as many entries as kUsUnits: the conditional in FillServingUnitCombo needs both arrays
// to be of one type.
constexpr SUnitChoice kMetricUnits[] = {
    {"g or ml", kServingUnitGram},     {"liter", kServingUnitLiter},
    {"tsp (5 ml)", kServingUnitTeaspoon}, {"tbsp (15 ml)", kServingUnitTablespoon},
    {"oz", kServingUnitOunce},         {"fl oz", kServingUnitFluidOunce},
    {"cup (8 oz)", kServingUnitCup},   {"pint (16 oz)", kServingUnitPint},
};

constexpr SUnitChoice kUsUnits[] = {
    {"fl oz", kServingUnitFluidOunce}, {"oz", kServingUnitOunce},
    {"cup (8 oz)", kServingUnitCup},   {"pint (16 oz)", kServingUnitPint},
    {"tsp (5 ml)", kServingUnitTeaspoon}, {"tbsp (15 ml)", kServingUnitTablespoon},
    {"g or ml", kServingUnitGram},     {"liter", kServingUnitLiter},
};

}  // namespace

// These items get no item data; only their text carries the quantity.
void FillServingQuantityCombo(wxItemContainer& combo) {
  for (const char* text : {"¼", "½", "¾", "1", "1½", "2", "2½", "3", "4", "5", "6"})
    combo.Append(wxString::FromUTF8(text));
}

void FillServingUnitCombo(bool select, wxItemContainer& combo) {
  // A preference other than 1 gives the US order.
  const bool metric = g_currentProfile.PrefUnits == 1;
  const unsigned first = combo.GetCount();
  for (const SUnitChoice& choice : metric ? kMetricUnits : kUsUnits) {
    const int index = combo.Append(wxString::FromUTF8(choice.text));
    SetComboItemData(combo, static_cast<unsigned>(index), choice.unit);
  }
  // Counts from the items already there and relies on the table order: with two earlier items, US
  // units select index 3, "oz".
  if (select) combo.SetSelection(static_cast<int>(first + (metric ? 0 : 1)));
}

void DDX_MealTypeCombo(CMeal& meal, CDataExchange& dx) {
  if (dx.IsFailed()) return;
  wxWindow* control = dx.PrepareCtrl(kMealTypeComboId);
  auto* combo = dynamic_cast<wxItemContainer*>(control);
  // A control that is missing or holds no items leaves the meal untouched.
  if (!combo) return;
  if (dx.IsSaving()) {
    const int selection = combo->GetSelection();
    // The -1 stored here loads as no selection again, provided no item has -1 as its data.
    meal.Type = selection == wxNOT_FOUND
                    ? static_cast<std::int16_t>(-1)
                    : static_cast<std::int16_t>(
                          GetComboItemData(*combo, static_cast<unsigned>(selection)));
  } else {
    combo->SetSelection(FindComboItemData(0, *combo, meal.Type));
  }
}
