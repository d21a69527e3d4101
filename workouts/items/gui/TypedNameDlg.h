// The editor of a named item (dialog 166 "Names"): its name and notes. It
// edits locations (Type 5) and interval kinds (Type 4) as it stands, and is
// the base of the course, exercise and custom-field editors, which add their
// rows between the name and the notes.
//
// The record is read once, when the dialog opens; every later showing of
// the controls uses the record in memory, so nothing the user typed is lost
// to a reload. OK stores a new record with the next free user Id, and an
// existing one when it changed or when it had been deleted (the in-use bit
// is set before the update, so the reactivation reaches the file).
#pragma once

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/DialogEx.h"
#include "core/db/TypedName.h"

class CZynDoc;

class CTypedNameDlg : public CDialogEx {
 public:
  enum { IDD = 166 };
  static constexpr int kIdName = 1120;
  static constexpr int kIdNotes = 1006;
  static constexpr int kMaxName = 50;

  // The plain editor of a Type; id 0 adds a new item.
  CTypedNameDlg(UINT templateId, WORD type, WORD id, CZynDoc* doc, wxWindow* parent);

  bool OnInitDialog() override;
  // Takes the controls, checks them and stores the record; IDOK when
  // stored, else the dialog stays open.
  void OnOK();

  // Shows the record in memory in the controls.
  virtual void ShowData();
  // Takes the controls into the record; false (a message shown, the focus
  // on the control to mend) stops OK.
  virtual bool SaveData();

  UINT m_nIDD;
  WORD m_nType;
  WORD m_nId;
  CZynDoc* m_pDoc;
  CTypedName m_typedName;  // after IDOK: the stored row
  int m_bModified = 0;
  wxTextCtrl* m_wndName = nullptr;
  wxTextCtrl* m_wndNotes = nullptr;

 protected:
  struct SDeferLayout {};
  // For derived editors: the name row is made, the caller adds its rows and
  // ends with FinishLayout().
  CTypedNameDlg(UINT templateId, WORD type, WORD id, CZynDoc* doc, wxWindow* parent,
                const wxString& title, const wxString& nameLabel, SDeferLayout);
  void AddRow(const wxString& label, wxWindow* control, int flags = 0);
  void AddRow(const wxString& label, wxSizer* row);
  // Adds the notes row (hidden when showNotes is false) and OK/Cancel.
  void FinishLayout(bool showNotes = true);
  // A refusal: the message, then the focus on the control.
  void Refuse(const std::string& text, wxWindow* focus);

  wxFlexGridSizer* m_grid = nullptr;
  wxBoxSizer* m_top = nullptr;

 private:
  void Build(const wxString& nameLabel);
  void LoadRecord();
  bool m_loaded = false;
};

// Blanks (spaces and tabs) removed at both ends.
std::string TrimBlanks(const std::string& text);
