/*
 * Translates between a view's values and the property grid, with the caption as the key. ShowIn
 * uses it as both label and name of a property, and ApplyChange looks the value up by it when a
 * change comes back. SetChecked and SetChoice then store the new value and run its apply function.
 */
#include "viewer/gui/PropertyStore.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace viewer {

// Searches in category order and returns the first match, so captions should be unique across the
// whole store. The pointer lasts only until the vectors change.
CPropertyStore::SValue* CPropertyStore::Find(const std::string& caption) {
  for (SCategory& category : m_categories)
    for (SValue& value : category.values)
      if (value.caption == caption) return &value;
  return nullptr;
}

// Rebuilds the grid from nothing; freezing it meanwhile avoids a repaint for each property added.
void CPropertyStore::ShowIn(wxPropertyGrid& grid) const {
  grid.Freeze();
  grid.Clear();
  for (const SCategory& category : m_categories) {
    wxPGProperty* head = grid.Append(
        new wxPropertyCategory(wxString::FromUTF8(category.caption), wxString::FromUTF8(category.caption)));
    grid.SetPropertyHelpString(head, wxString::FromUTF8(category.description));
    for (const SValue& value : category.values) {
      const wxString label = wxString::FromUTF8(value.caption);
      wxPGProperty* property = nullptr;
      switch (value.kind) {
        case EKind::Text:
          property = new wxStringProperty(label, label, wxString::FromUTF8(value.text));
          break;
        case EKind::Check:
          property = new wxBoolProperty(label, label, value.checked);
          break;
        case EKind::Choice: {
          wxPGChoices choices;
          for (const auto& [text, number] : value.choices)
            choices.Add(wxString::FromUTF8(text), number);
          // The last argument is the number paired with a label, not its position in the list.
          property = new wxEnumProperty(label, label, choices, value.choice);
          break;
        }
      }
      grid.Append(property);
      grid.SetPropertyHelpString(property, wxString::FromUTF8(value.description));
      if (value.kind == EKind::Check) grid.SetPropertyAttribute(property, wxPG_BOOL_USE_CHECKBOX, true);
      // A value without an apply function has nothing to act on, so it cannot be edited.
      if (!value.apply) grid.SetPropertyReadOnly(property, true);
    }
  }
  grid.Thaw();
}

// Text values are refused even if they have an apply function.
bool CPropertyStore::ApplyChange(const std::string& caption, const wxVariant& variant) {
  SValue* value = Find(caption);
  if (value == nullptr || !value->apply) return false;
  switch (value->kind) {
    case EKind::Check: return SetChecked(caption, variant.GetBool());
    case EKind::Choice: return SetChoice(caption, static_cast<int>(variant.GetLong()));
    case EKind::Text: return false;
  }
  return false;
}

bool CPropertyStore::SetChecked(const std::string& caption, bool checked) {
  SValue* value = Find(caption);
  if (value == nullptr || value->kind != EKind::Check || !value->apply) return false;
  // Stored first, because apply is handed the whole value and must see the new state.
  value->checked = checked;
  value->apply(*value);
  return true;
}

bool CPropertyStore::SetChoice(const std::string& caption, int number) {
  SValue* value = Find(caption);
  if (value == nullptr || value->kind != EKind::Choice || !value->apply) return false;
  value->choice = number;
  value->apply(*value);
  return true;
}

}  // namespace viewer
