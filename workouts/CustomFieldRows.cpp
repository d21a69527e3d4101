/*
 * Keeps four rows in step between three places: the definition each row shows, its controls, and
 * the id and value in the editor's record. LoadDefinitions goes from record ids to definitions,
 * ShowRow from a definition to the controls, and Exchange moves ids and values between rows and
 * record. A click on a row's button makes that row current, builds its menu and passes the chosen
 * id to RunCommand, whose helpers all work on m_currentRow. BindRow and BindRecord must come
 * before LoadDefinitions, since unbound rows are skipped or stay empty.
 */
#include "workouts/CustomFieldRows.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "controls/ButtonEx.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/CustomFieldEditor.h"

SCustomFieldRowControls CreateCustomFieldRowControls(wxWindow* parent, wxSizer* fields,
                                                     int buttonId, int labelId, int choiceId,
                                                     int numberId) {
  SCustomFieldRowControls row;
  auto* button =
      new CButtonEx(parent, buttonId, wxEmptyString, wxDefaultPosition, wxSize(30, 24));
  button->SetToolTip("Edit Field");
  row.button = button;
  fields->Add(button, 0, wxALIGN_CENTER_VERTICAL);
  // The label keeps its fixed width when ShowRow sets a longer name; the end is then cut with an
  // ellipsis, so the columns do not shift.
  row.label = new wxStaticText(parent, labelId, "<...>", wxDefaultPosition, wxSize(100, -1),
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  fields->Add(row.label, 0, wxALIGN_CENTER_VERTICAL);
  // Both value controls share one cell. A hidden window takes no room in a sizer, so whichever one
  // ShowRow shows stands in the same place.
  auto* value = new wxBoxSizer(wxHORIZONTAL);
  row.choice = new wxChoice(parent, choiceId, wxDefaultPosition, wxSize(110, -1));
  row.choice->Disable();
  row.number = new wxTextCtrl(parent, numberId, wxEmptyString, wxDefaultPosition, wxSize(110, -1));
  row.number->Hide();
  row.number->Disable();
  value->Add(row.choice, 0);
  value->Add(row.number, 0);
  fields->Add(value, 0, wxALIGN_CENTER_VERTICAL);
  return row;
}

namespace {

constexpr char kEmptyRow[] = "<...>";

}  // namespace

CCustomFieldRows::CCustomFieldRows(CZynDoc* document, SCustomFieldRowsSetup setup)
    : m_pDoc(document), m_setup(std::move(setup)) {
  for (CTypedName& definition : m_definitions) definition = CTypedName(kTypeCustomField);
  m_runPopupMenu = [](wxWindow& window, wxMenu& menu, const wxPoint& at) {
    return window.GetPopupMenuSelectionFromUser(menu, at);
  };
  m_runFieldDlg = RunCustomFieldDlg;
}

void CCustomFieldRows::BindRow(int row, const SCustomFieldRowControls& controls) {
  SCustomFieldRowControls& bound = m_controls.at(row);
  bound = controls;
  if (auto* button = dynamic_cast<CButtonEx*>(bound.button)) {
    button->SetIconResource(kIconCustomField);
    button->Enable();
  }
  if (bound.button) {
    bound.button->Enable();
    // The handler holds a pointer to this object, so the rows must stay at the same address for as
    // long as the button can send clicks.
    bound.button->Bind(wxEVT_BUTTON, [this, row](wxCommandEvent&) {
      RunTracingExceptions("custom-field menu", [&] { OnRowButton(row); });
    });
  }
}

void CCustomFieldRows::BindRecord(const std::array<std::int16_t*, kRows>& ids,
                                  const std::array<float*, kRows>& values) {
  // Only the pointers are kept. A null id pointer counts as id 0 when loading, and Exchange skips
  // a row that lacks either pointer.
  m_ids = ids;
  m_values = values;
}

void CCustomFieldRows::LoadDefinitions() {
  for (int row = 0; row < kRows; ++row) {
    CTypedName& definition = m_definitions[row];
    definition.Reset();
    definition.Type = kTypeCustomField;
    // The record holds the id as a signed 16-bit number, but definitions use an unsigned one.
    // Going through uint16_t keeps the bits: a stored -25536 is looked up as 40000.
    const auto id = static_cast<WORD>(m_ids[row] ? static_cast<std::uint16_t>(*m_ids[row]) : 0);
    if (id != 0 && m_pDoc) {
      CTypedNameRS rs(m_pDoc->m_Database);
      // The search fills a separate object, so a failed one leaves the row with the definition
      // that was just reset.
      CTypedName found(kTypeCustomField);
      if (rs.FindExactTypedName(id, kTypeCustomField, found)) definition = found;
    }
    ShowRow(row);
  }
}

void CCustomFieldRows::ShowRow(int row) {
  const SCustomFieldRowControls& controls = m_controls.at(row);
  const CTypedName& definition = m_definitions.at(row);
  if (!controls.label || !controls.choice || !controls.number) return;
  if (definition.Id == 0) {
    controls.label->SetLabel(kEmptyRow);
    controls.number->Hide();
    controls.number->Disable();
    controls.choice->Clear();
    controls.choice->Show();
    controls.choice->Disable();
    return;
  }
  // The label's text is shown as it is, '&' included.
  std::string label = definition.Name + ":";
  controls.label->SetLabelText(ToWx(label));
  if (definition.Name_Flags & kCustomFieldList) {
    controls.choice->Clear();
    // The blank entry takes index 0, so the list's own items count from 1: with "Low" and "High",
    // choosing "High" is saved as 2.0.
    controls.choice->Append(wxString());
    std::vector<std::string> items;
    definition.GetListItems(items);
    for (const std::string& item : items) controls.choice->Append(ToWx(item));
    controls.number->Hide();
    controls.choice->Show();
    controls.choice->Enable();
    controls.choice->SetSelection(0);
    controls.choice->SetFocus();
  } else {
    controls.choice->Hide();
    controls.number->Show();
    controls.number->Enable();
    controls.number->SetFocus();
  }
  // Swapping the choice box and the number box changes which of them takes up room, so the parent
  // is laid out again.
  if (controls.label->GetParent()) controls.label->GetParent()->Layout();
}

void CCustomFieldRows::Exchange(bool save) {
  for (int row = 0; row < kRows; ++row) {
    const SCustomFieldRowControls& controls = m_controls[row];
    const CTypedName& definition = m_definitions[row];
    if (!m_ids[row] || !m_values[row] || !controls.choice || !controls.number) continue;
    const bool list = (definition.Name_Flags & kCustomFieldList) != 0;
    if (save) {
      *m_ids[row] = static_cast<std::int16_t>(definition.Id);
      // An empty row has just stored id 0; the record's old value is left untouched.
      if (definition.Id == 0) continue;
      *m_values[row] = list ? static_cast<float>(controls.choice->GetSelection())
                            : ReadCustomFieldNumber(FromWx(controls.number->GetValue()));
    } else {
      if (definition.Id == 0) continue;
      if (list) {
        const float value = *m_values[row];
        // The index is stored as a float and checked before the cast. With three entries 2.0
        // selects the last one, while 3.0, the -1.0 saved for no selection, and NaN all give
        // wxNOT_FOUND.
        const int index = value >= 0.0f && value < static_cast<float>(controls.choice->GetCount())
                              ? static_cast<int>(value)
                              : wxNOT_FOUND;
        controls.choice->SetSelection(index);
      } else {
        // ChangeValue sends no text event, unlike SetValue, so loading does not look like typing
        // to the editor's handlers.
        controls.number->ChangeValue(ToWx(FormatCustomFieldNumber(*m_values[row], definition)));
      }
    }
  }
}

bool CCustomFieldRows::IsShown(WORD id) const {
  // Empty rows hold Id 0, so without this test a search for 0 would match them.
  if (id == 0) return false;
  for (const CTypedName& definition : m_definitions)
    if (definition.Id == id) return true;
  return false;
}

void CCustomFieldRows::SetCurrentRow(int row) {
  // -1 means no current row; a number outside the range is ignored and the current row stays.
  if (row >= -1 && row < kRows) m_currentRow = row;
}

bool CCustomFieldRows::IsCommandEnabled(int id) const {
  const bool hasField = m_currentRow >= 0 && m_definitions[m_currentRow].Id != 0;
  switch (id) {
    case kIdCustomFieldAdd:
      return m_currentRow >= 0;
    case kIdCustomFieldEdit:
    case kIdCustomFieldDelete:
    case kIdCustomFieldClear:
      return hasField;
    default:
      return false;
  }
}

void CCustomFieldRows::BuildMenu(wxMenu& menu) {
  // The definitions are read again for each menu, so one added, renamed or deleted since the last
  // opening is taken into account.
  std::vector<CTypedName> all;
  if (m_pDoc) {
    CTypedNameRS rs(m_pDoc->m_Database);
    CTypedName record(kTypeCustomField);
    if (rs.FindFirstTypedNameByType(kTypeCustomField, "Name", record)) {
      do {
        all.push_back(record);
      } while (rs.FindNextTypedName(record));
    }
  }
  std::array<WORD, kRows> shown{};
  for (int row = 0; row < kRows; ++row) shown[row] = m_definitions[row].Id;
  // RunCommand looks ids up in this same list, so it must match the menu on screen.
  m_offered = SelectOfferedCustomFields(std::move(all), shown, m_setup.idRule);
  // Stands in for the current definition when no row is current. It is static so that the
  // reference below stays valid.
  static const CTypedName kNone(kTypeCustomField);
  const CTypedName& current = m_currentRow >= 0 ? m_definitions[m_currentRow] : kNone;
  for (const SCustomFieldMenuEntry& entry :
       BuildCustomFieldMenuEntries(m_offered, current, m_setup.idRule, m_currentRow >= 0)) {
    if (entry.id == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.Append(entry.id, ToWx(entry.text));
    menu.Enable(entry.id, entry.enabled);
  }
}

void CCustomFieldRows::OnRowButton(int row) {
  if (row < 0 || row >= kRows || !m_controls[row].button) return;
  // Must come before BuildMenu, which takes the current row's definition and the enabled states
  // from m_currentRow.
  SetCurrentRow(row);
  wxMenu menu;
  BuildMenu(menu);
  // The states set here stand: the hosting dialog's own update of popup
  // menus does not see this menu open.
  menu.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent&) {});
  wxWindow* button = m_controls[row].button;
  // GetRect gives the button's position in its parent's coordinates, so the menu has to be opened
  // on the parent for the corner to fit.
  wxWindow* parent = button->GetParent() ? button->GetParent() : button;
  const wxRect rect = button->GetRect();
  const int command = m_runPopupMenu(*parent, menu, wxPoint(rect.GetLeft(), rect.GetBottom()));
  if (command != wxID_NONE) RunCommand(command);
}

bool CCustomFieldRows::RunCommand(int id) {
  if (m_currentRow < 0) return false;
  // Offered definitions are tried before the fixed commands, so an id that belongs to both would
  // choose the definition.
  const int offered = FindOfferedCustomField(m_offered, id, m_setup.idRule);
  if (offered >= 0) {
    // A copy is needed because clearing the list destroys the element. Once it is cleared, the
    // same id cannot choose a definition again until another menu is built.
    const CTypedName chosen = m_offered[offered];
    m_offered.clear();
    ChooseDefinition(chosen);
    return true;
  }
  if (!IsCommandEnabled(id)) return false;
  switch (id) {
    case kIdCustomFieldAdd:
      AddField();
      return true;
    case kIdCustomFieldEdit:
      EditField();
      return true;
    case kIdCustomFieldDelete:
      DeleteField();
      return true;
    case kIdCustomFieldClear:
      ClearField();
      return true;
    default:
      return false;
  }
}

void CCustomFieldRows::ChooseDefinition(const CTypedName& offered) {
  if (!m_pDoc) return;
  CTypedNameRS rs(m_pDoc->m_Database);
  CTypedName definition(kTypeCustomField);
  // The definition is read afresh from the database; if it is gone by now, the row keeps what it
  // had.
  if (!rs.FindExactTypedName(offered.Id, kTypeCustomField, definition)) return;
  m_definitions[m_currentRow] = definition;
  ShowRow(m_currentRow);
}

void CCustomFieldRows::AddField() {
  CTypedName field(kTypeCustomField);
  if (m_runFieldDlg(ParentWindow(), m_pDoc, "Add Custom Field", field) != IDOK) return;
  m_definitions[m_currentRow] = field;
  if (field.Id != 0) {
    // Saving first puts what the user has typed in the whole editor into the record, so the load
    // below brings it back instead of losing it.
    if (m_exchange) m_exchange(true);
    // That save read this row's value through the new definition while the controls still showed
    // the old one, so the value is set to zero. A list field then loads with its blank entry.
    if (m_values[m_currentRow]) *m_values[m_currentRow] = 0.0f;
    ShowRow(m_currentRow);
    if (m_exchange) m_exchange(false);
  } else {
    ShowRow(m_currentRow);
  }
}

void CCustomFieldRows::EditField() {
  CTypedName field = m_definitions[m_currentRow];
  if (m_runFieldDlg(ParentWindow(), m_pDoc, "Edit Custom Field", field) != IDOK) return;
  // The save must run while the row still has its old definition. If a number field has become a
  // list, saving later would read the choice box instead of the typed number.
  if (m_exchange) m_exchange(true);
  m_definitions[m_currentRow] = field;
  ShowRow(m_currentRow);
  if (m_exchange) m_exchange(false);
}

void CCustomFieldRows::DeleteField() {
  const CTypedName& definition = m_definitions[m_currentRow];
  char question[768];
  // The text is used as a format with the name as its one argument, and a question longer than 767
  // bytes is cut.
  std::snprintf(question, sizeof question, m_setup.deleteQuestion.c_str(), definition.Name.c_str());
  if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", ParentWindow()) != IDYES) return;
  // The row is cleared only after the database has deleted the definition; on failure it goes on
  // showing it.
  if (!m_pDoc || !m_pDoc->m_Database.DeleteTypedName(definition.Id)) {
    UiMessageBox(LoadResString(IDS_ERR_DELETE_FAILED), MB_OK | MB_ICONERROR, "", ParentWindow());
    return;
  }
  ClearField();
}

void CCustomFieldRows::ClearField() {
  // Reset comes first and the type is set again after it, as in LoadDefinitions. The record keeps
  // its old id until the next saving Exchange writes 0.
  m_definitions[m_currentRow].Reset();
  m_definitions[m_currentRow].Type = kTypeCustomField;
  ShowRow(m_currentRow);
}

wxWindow* CCustomFieldRows::ParentWindow() const {
  // The first bound button leads to the hosting window; with none bound, dialogs and messages get
  // a null parent.
  for (const SCustomFieldRowControls& controls : m_controls)
    if (controls.button) return wxGetTopLevelParent(controls.button);
  return nullptr;
}
