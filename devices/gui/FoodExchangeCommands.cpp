// The food organizer's export and import (entries of the shell's feature table,
// since the diet dialogs cannot reach this folder).
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/ExchangeOperations.h"

int ExportFoodCategory(CZynDoc& document, const CTypedName& category, wxWindow* parent,
                       const std::vector<CTypedName>& foods) {
  return ExportFood(document, category, parent, foods);
}

int ImportFoodCategory(CZynDoc& document, CTypedName& category, wxWindow* parent) {
  return ImportFood(document, category, parent);
}
