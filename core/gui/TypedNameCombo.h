// Fills a combo box (wxChoice, wxComboBox) with the in-use typed names of a
// type: text Name, item data Id, sorted without regard to case, after an
// empty item with data 0 when asked.
#pragma once

#include "platform/WinTypes.h"

class CZynDoc;
class wxItemContainer;

void FillTypedNameCombo(CZynDoc& document, wxItemContainer& combo, WORD type, bool addEmpty);
