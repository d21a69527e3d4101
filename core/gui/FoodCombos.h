// The serving combo boxes of the food and meal editors and the meal-type
// combo box's data exchange. Combo boxes are any item container with integer
// item data (core/gui/ControlHelpers.h).
#pragma once

class CDataExchange;
class CMeal;
class wxItemContainer;

// The meal-type combo box of the meal editors.
inline constexpr int kMealTypeComboId = 1658;

// Adds the quantities ¼ ½ ¾ 1 1½ 2 2½ 3 4 5 6, in this order.
void FillServingQuantityCombo(wxItemContainer& combo);
// Adds the serving units with their unit codes as item data, in the order
// of the profile's units (metric or US); with `select` the first metric
// unit ("g or ml"), resp. "oz" for US units, is selected.
void FillServingUnitCombo(bool select, wxItemContainer& combo);
// Saving stores the selected item's data as the meal's Type (-1 with no
// selection); loading selects the first item whose data equals the Type, or
// nothing.
void DDX_MealTypeCombo(CMeal& meal, CDataExchange& dx);
