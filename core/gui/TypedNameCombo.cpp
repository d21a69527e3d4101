#include "core/gui/TypedNameCombo.h"

#include <wx/ctrlsub.h>

#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "platform/gui/WxText.h"

void FillTypedNameCombo(CZynDoc& document, wxItemContainer& combo, WORD type, bool addEmpty) {
  combo.Clear();
  for (const CZynDoc::STypedNameComboItem& item : document.GetTypedNameComboItems(type, addEmpty)) {
    const int index = combo.Append(ToWx(item.text));
    SetComboItemData(combo, static_cast<unsigned>(index), item.data);
  }
  SortComboItems(combo);
}
