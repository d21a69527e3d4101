// The four custom-field rows of an editor (meal, health record, workout):
// each row shows one user-defined field of the record, a number in its text
// box or a choice from its list, chosen from a menu under the row's button.
// The editor binds the rows' controls and the record's four ids and values,
// and gives its own full data exchange; the rows then load their
// definitions, show themselves, exchange the values and run the menu's
// commands: a listed definition, "Add Field" (104), "Edit %s" (105),
// "Delete %s" (106) and "Clear Field" (107).
//
// The menu's commands are taken from the menu itself and run here, so they
// never travel to the editor's other handlers nor to the main window (the
// definitions' ids may equal main-window commands). Definitions are stored
// or deleted at once; the record's ids and values only change through the
// data exchange, so they reach the file with the record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "workouts/items/CustomFieldRowRules.h"

class CZynDoc;
class wxChoice;
class wxMenu;
class wxPoint;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// One row's controls; the choice box and the number box lie on top of each
// other. A CButtonEx button is given the custom-field icon.
class wxSizer;

struct SCustomFieldRowControls {
  wxStaticText* label = nullptr;
  wxChoice* choice = nullptr;
  wxTextCtrl* number = nullptr;
  wxWindow* button = nullptr;
};

// Makes one row's controls on parent and adds them to the three columns of
// fields: the button, the label "<...>" and the choice box with the number
// box over it (hidden; one of the two shows), both disabled until loaded.
SCustomFieldRowControls CreateCustomFieldRowControls(wxWindow* parent, wxSizer* fields,
                                                     int buttonId, int labelId, int choiceId,
                                                     int numberId);

// What differs between the editors: the command ids of the listed
// definitions and the question "Delete %s" asks (one %s: the Name).
struct SCustomFieldRowsSetup {
  SCustomFieldIdRule idRule;
  std::string deleteQuestion;
};

class CCustomFieldRows {
 public:
  static constexpr int kRows = 4;
  static constexpr int kIconCustomField = 2134;

  CCustomFieldRows(CZynDoc* document, SCustomFieldRowsSetup setup);

  // Binds a row's controls; the button's click opens the row's menu.
  void BindRow(int row, const SCustomFieldRowControls& controls);
  // The record's four definition ids and values, owned by the editor and
  // living as long as the rows.
  void BindRecord(const std::array<std::int16_t*, kRows>& ids, const std::array<float*, kRows>& values);
  // The editor's whole data exchange (save: controls into the record), run
  // around "Add Field" and "Edit %s".
  std::function<void(bool save)> m_exchange;

  // The opening: reads each row's definition by the record's id (a missing
  // one leaves the row empty) and shows the row.
  void LoadDefinitions();
  // Shows a row by its definition: "<...>" and the empty, disabled choice
  // box without one; else "<Name>:" and the choice box (a blank entry, then
  // the choices, the blank one selected) or the number box, enabled and
  // focused.
  void ShowRow(int row);
  // The rows' part of the editor's data exchange. Saving writes each row's
  // id (0 for an empty row) and, for a row with a definition, its value: the
  // selected entry's index (-1 for none) or the number at the start of the
  // text. Loading sets the controls of the rows with a definition.
  void Exchange(bool save);

  // Whether a row shows the definition with this Id.
  bool IsShown(WORD id) const;
  int GetCurrentRow() const { return m_currentRow; }
  void SetCurrentRow(int row);
  const CTypedName& GetDefinition(int row) const { return m_definitions.at(row); }
  const SCustomFieldRowControls& GetControls(int row) const { return m_controls.at(row); }
  // The state of 104-107 for the current row.
  bool IsCommandEnabled(int id) const;

  // The current row's menu: the in-use definitions no row shows, then the
  // row's commands. Remembers the definitions offered for RunCommand.
  void BuildMenu(wxMenu& menu);
  // A row's button: the row becomes current and its menu opens at the
  // button's bottom-left corner; the chosen command runs.
  void OnRowButton(int row);
  // Runs a command of the current row's menu; false when the id is none of
  // its commands (or is disabled now).
  bool RunCommand(int id);

  // Replaceable by tests: shows the menu and returns the chosen id
  // (wxID_NONE when none), and runs the custom-field editor.
  std::function<int(wxWindow& window, wxMenu& menu, const wxPoint& at)> m_runPopupMenu;
  std::function<int(wxWindow* parent, CZynDoc* document, const std::string& caption, CTypedName& field)>
      m_runFieldDlg;

 private:
  void ChooseDefinition(const CTypedName& offered);
  void AddField();
  void EditField();
  void DeleteField();
  void ClearField();
  wxWindow* ParentWindow() const;

  CZynDoc* m_pDoc;
  SCustomFieldRowsSetup m_setup;
  std::array<SCustomFieldRowControls, kRows> m_controls{};
  std::array<std::int16_t*, kRows> m_ids{};
  std::array<float*, kRows> m_values{};
  std::array<CTypedName, kRows> m_definitions;
  std::vector<CTypedName> m_offered;
  int m_currentRow = -1;
};
