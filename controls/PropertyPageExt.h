// The base of the wizard pages: a bold copy of the page's font for headings,
// a caption taken as the page's title, tool tips, and popup menus that are
// always updated from the page's handlers (see CDialogEx).
//
// OnInitDialog() runs once, when the wizard first shows the page (or on an
// init-dialog event); pages do their opening work there after calling it.
#pragma once

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/wizard.h>

#include <set>

#include "controls/DialogEx.h"

class CPropertyPageExt : public wxWizardPageSimple {
 public:
  // templateId names the page's design.
  CPropertyPageExt(UINT templateId, wxWizard* parent);

  // Loads the controls, makes m_fontBold and takes m_strCaption as the
  // page's title. Derived pages call it first.
  virtual bool OnInitDialog();
  bool IsInitialised() const { return m_initialised; }

  void OnInitMenuPopup(wxMenu& popup) { UpdateDialogPopupMenu(*this, popup, m_commandIds); }

  template <typename Functor>
  void BindCommand(int id, Functor functor) {
    Bind(wxEVT_MENU, functor, id);
    Bind(wxEVT_BUTTON, functor, id);
    RecordCommandId(id);
  }
  void RecordCommandId(int id) { m_commandIds.insert(id); }

  UINT GetTemplateId() const { return m_nIDTemplate; }

  wxBrush m_brBackground;
  wxString m_strCaption;
  CToolTipCtrl m_wndToolTip;
  wxFont m_fontBold;

 private:
  void OnInitDialogEvent(wxInitDialogEvent& event);
  void OnPageChanged(wxWizardEvent& event);
  void OnMenuOpen(wxMenuEvent& event);

  UINT m_nIDTemplate;
  std::set<int> m_commandIds;
  bool m_initialised = false;
};
