/*
 * Runs the common course of the named-item editors: load the record, show it, take the controls
 * back, store it. OnInitDialog loads before it calls the virtual ShowData, and OnOK stores only if
 * the virtual SaveData agrees, so derived editors extend those two and leave the storing here.
 * m_nId chooses between adding (0) and updating, and m_bModified, set while saving, tells whether
 * an existing row needs writing.
 */
#include "workouts/items/gui/TypedNameDlg.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "core/system/TraceLog.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {
constexpr int kMaskAllColumns = -1;
}  // namespace

// Text of blanks alone gives an empty string, which SaveData then refuses as a missing name. For a
// space, a tab, "Run" and a space, first is 2 and last is 4, so 3 characters are kept. Blanks
// inside the text stay.
std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

CTypedNameDlg::CTypedNameDlg(UINT templateId, WORD type, WORD id, CZynDoc* doc, wxWindow* parent)
    : CDialogEx(templateId, parent, "Names"),
      m_nIDD(templateId),
      m_nType(type),
      m_nId(id),
      m_pDoc(doc),
      m_typedName(type) {
  Build("&Name:");
  FinishLayout();
}

CTypedNameDlg::CTypedNameDlg(UINT templateId, WORD type, WORD id, CZynDoc* doc, wxWindow* parent,
                             const wxString& title, const wxString& nameLabel, SDeferLayout)
    : CDialogEx(templateId, parent, title),
      m_nIDD(templateId),
      m_nType(type),
      m_nId(id),
      m_pDoc(doc),
      m_typedName(type) {
  Build(nameLabel);
}

void CTypedNameDlg::Build(const wxString& nameLabel) {
  m_top = new wxBoxSizer(wxVERTICAL);
  // Two columns, label and control: each row must add exactly two cells, or the rows after it slip
  // sideways. Column 1 takes the spare width.
  m_grid = new wxFlexGridSizer(2, 6, 8);
  m_grid->AddGrowableCol(1);
  m_wndName = new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
  m_wndName->SetMaxLength(kMaxName);
  AddRow(nameLabel, m_wndName, wxEXPAND);
}

void CTypedNameDlg::AddRow(const wxString& label, wxWindow* control, int flags) {
  m_grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  m_grid->Add(control, 0, flags | wxALIGN_CENTER_VERTICAL);
}

void CTypedNameDlg::AddRow(const wxString& label, wxSizer* row) {
  m_grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  m_grid->Add(row, 0, wxEXPAND);
}

void CTypedNameDlg::FinishLayout(bool showNotes) {
  auto* notesLabel = new wxStaticText(this, wxID_ANY, "&Notes:");
  m_wndNotes = new wxTextCtrl(this, kIdNotes, wxEmptyString, wxDefaultPosition, wxSize(240, 60),
                              wxTE_MULTILINE);
  m_grid->Add(notesLabel, 0, wxALIGN_TOP);
  m_grid->Add(m_wndNotes, 1, wxEXPAND);
  // The notes box is hidden, not left out, so ShowData and SaveData still pass the record's notes
  // through it.
  if (!showNotes) {
    notesLabel->Hide();
    m_wndNotes->Hide();
  }
  m_top->Add(m_grid, 1, wxEXPAND | wxALL, 10);
  m_top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // Comes after all rows are in, since the window's size is taken from them.
  SetSizerAndFit(m_top);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CTypedNameDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

// Marked as loaded before the lookup, so a second call cannot overwrite edits in memory. With Id 0
// or no document, m_typedName stays as the constructor or a derived editor prepared it.
void CTypedNameDlg::LoadRecord() {
  if (m_loaded) return;
  m_loaded = true;
  if (m_nId == 0 || m_pDoc == nullptr) return;
  CTypedName record;
  if (m_pDoc->m_TypedNameRS.FindExactTypedName(m_nId, 0, record)) {
    m_typedName = record;
  } else {
    // The row has gone: what the user enters becomes a new item.
    g_traceLog.Trace("CTypedNameDlg: no typed name %u; adding a new one\r\n", static_cast<unsigned>(m_nId));
    m_nId = 0;
  }
}

bool CTypedNameDlg::OnInitDialog() {
  LoadRecord();
  CDialogEx::OnInitDialog();
  ShowData();
  m_wndName->SetFocus();
  return true;
}

void CTypedNameDlg::ShowData() {
  // ChangeValue sends no text event, so filling the box is not mistaken for typing.
  m_wndName->ChangeValue(ToWx(m_typedName.Name));
  if (m_wndNotes) m_wndNotes->ChangeValue(ToWx(m_typedName.Notes));
}

// Takes name and notes into the record before it checks the name, so a refused save leaves them
// there and m_bModified stays set for the next OK. The name is compared after trimming: a blank
// added at its end is no change.
bool CTypedNameDlg::SaveData() {
  const std::string name = TrimBlanks(FromWx(m_wndName->GetValue()));
  if (name != m_typedName.Name) {
    m_typedName.Name = name;
    m_bModified = 1;
  }
  if (m_wndNotes) {
    const std::string notes = FromWx(m_wndNotes->GetValue());
    if (notes != m_typedName.Notes) {
      m_typedName.Notes = notes;
      m_bModified = 1;
    }
  }
  if (m_typedName.Name.empty()) {
    Refuse(LoadResString(IDS_ENTER_NAME), m_wndName);
    return false;
  }
  return true;
}

void CTypedNameDlg::Refuse(const std::string& text, wxWindow* focus) {
  UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION, "", this);
  if (focus) focus->SetFocus();
}

void CTypedNameDlg::OnOK() {
  if (!SaveData()) return;
  // Stays TRUE when an existing, in-use record is unchanged: nothing is written and the dialog
  // closes with IDOK.
  BOOL stored = TRUE;
  if (m_pDoc == nullptr) {
    stored = FALSE;
  } else if (m_nId == 0) {
    stored = m_pDoc->AddNewTypedName(m_typedName);
    // From here on the editor stands for an existing row.
    if (stored) m_nId = m_typedName.Id;
  } else if (m_bModified || (m_typedName.Name_Flags & kNameFlagInUse) == 0) {
    // The in-use bit goes in before the update, so that a deleted item
    // comes back in the file, not only in memory.
    m_typedName.Name_Flags |= kNameFlagInUse;
    stored = m_pDoc->m_Database.StampAndUpdateTypedName(m_typedName, kMaskAllColumns);
  }
  if (!stored) {
    UiMessageBox(LoadResString(IDS_ERR_STORE_FAILED), MB_OK | MB_ICONERROR, "", this);
    // The dialog stays open after a failed store, so what was typed is not lost.
    return;
  }
  CloseDialog(IDOK);
}
