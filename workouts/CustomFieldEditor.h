// The one way into the custom-field editor for the editors of other
// folders (meals, health records, the chart view): runs "Edit Custom Field"
// modally on a field and reports the result. The dialog itself is
// workouts/items/gui/TypedNameCustomFieldDlg.h.
#pragma once

#include <string>

#include "core/db/TypedName.h"

class CZynDoc;
class wxWindow;

// Edits the custom field field.Id (0: a new field) with the caption given
// (the dialog's own, "Edit Custom Field", when empty). IDOK when the user
// stored it, field then holds the stored row (its Id, Name and flags);
// IDCANCEL leaves field unchanged.
int RunCustomFieldDlg(wxWindow* parent, CZynDoc* doc, const std::string& caption, CTypedName& field);
